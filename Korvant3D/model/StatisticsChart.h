// The bar chart the core puts on top of an object to show a vector of values against a scale of
// 0 to 1: a base plate, two walls and a top bar as its frame, and one bar per value that is not
// zero, each bar's colour taken by its index from a cycle of eight.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class KORVANT_3D_API StatisticsChart {
public:
    static constexpr const char* objectName = "StatisticObj";
    // 0x00BBGGRR, by value index modulo 8.
    static constexpr std::array<std::uint32_t, 8> barColors{0x00F500, 0x328EBE, 0xBEBEBE, 0x00EBF5,
                                                            0xFF1EBE, 0x0000FF, 0xAA9BFF, 0xFF0000};
    static constexpr std::uint32_t frameColor = 0xCCCCCC;
    static constexpr double wallTransparency = 0.7;
    static constexpr double frameHeight = 1.005;

    // A box centred in x and y with its base at z = 0 (a negative height reaches down), moved by
    // the offset.
    struct Box {
        DCoordinate3d size;
        DCoordinate3d offset;
        std::uint32_t color;
        double transparency;
    };

    // The frame from the first to the last positive value, then the bars; nothing when no
    // value is positive.
    static std::vector<Box> layout(std::span<const double> values);
};
