// The layout of a dashboard element: where it stands on its panel and how it looks. Elements
// cloned from one another share one record until one of them takes its own copy.
#pragma once

#include <cstdint>
#include <string>

struct DashboardElementData {
    enum Align : std::uint8_t { left = 0, centre = 1, right = 2 };
    // Where a bar starts and the way it grows.
    enum Direction : std::uint8_t { toRight = 0, toLeft = 1, upwards = 2, downwards = 3 };
    // A text shows as many decimal places as it needs from this many on.
    static constexpr std::uint8_t placesAsNeeded = 10;

    // Pixels from the panel's top-left corner.
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    std::uint8_t align = left;
    // A text without background; a bar without its white ground.
    bool transparent = false;
    std::uint32_t color = 0;
    // A fixed text's text.
    std::string text;
    // A value text's decimal places, and whether it shows a share as a percentage.
    std::uint8_t places = 1;
    bool percent = false;
    // A bar's extent along and across its direction, and the value that fills it.
    std::uint8_t length = 20;
    std::uint8_t width = 2;
    std::uint8_t direction = toRight;
    double maxValue = 1.0;
    // A lamp's size.
    std::uint8_t diameter = 6;
};
