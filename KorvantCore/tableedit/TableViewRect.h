// A rectangle of a table window's grid view in client pixels. In a paint request a width or
// height of 0 stands for the whole client width or height.
#pragma once

#include <cstdint>

struct TableViewRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool meets(const TableViewRect& other) const {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
               other.y < y + height;
    }
    bool operator==(const TableViewRect&) const = default;
};
