// The choices a chart's series are drawn with, as the user picks them: five line styles, six
// line weights and the marker kinds. A series stores a line code, which the style and weight
// together give, and a marker code, which is a marker's value less one.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

class KORVANT_CORE_API ChartLineStyles {
public:
    static constexpr int styleCount = 5;
    static constexpr int weightCount = 6;

    struct Marker {
        std::string_view name;
        std::int32_t value;
    };

    static std::span<const std::string_view> styleNames();
    static std::span<const std::string_view> weightNames();
    static std::span<const Marker> markers();
    // The line code of a style and a weight, counted from 0.
    static std::int32_t lineCode(int style, int weight);
    // Style + 5 × weight of a line code; none for a code no style and weight give.
    static std::optional<int> choiceOf(std::int32_t lineCode);
    // The marker's name, empty for a code no marker has.
    static std::string_view markerName(std::int32_t markerCode);
    // The code of the named marker; none for an unknown name.
    static std::optional<std::int32_t> markerCode(std::string_view name);
};
