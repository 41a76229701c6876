// The section of a frame's contents that its icon shows: position and size in pixels, as the
// frame keeps it and its representation dialog edits it.
#pragma once

#include <cstdint>

struct ContentRectangle {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;

    bool operator==(const ContentRectangle&) const = default;
};
