/*
 * Translates between the user's choice of line style, line weight or marker and the code a series
 * stores, by searching constant tables. An entry's position in styles or weights is the number
 * lineCode takes, so reordering either list means reordering lineCodes with it.
 */
#include "KorvantCore/displays/ChartLineStyles.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

constexpr std::array<std::string_view, ChartLineStyles::styleCount> styles = {
    "_________", "_ _ _ _ _ _", ". . . . . . . . .", "_ . _ . _ . _", "_ . . _ . . _"};

constexpr std::array<std::string_view, ChartLineStyles::weightCount> weights = {
    "Hairline", "Thin", "Medium", "Thick", "Heavy", "Extra heavy"};

// By style within weight.
constexpr std::array<std::int32_t, ChartLineStyles::styleCount* ChartLineStyles::weightCount>
    lineCodes = {0,  1,  2,  3,  4,  9, 16, 17, 18, 19, 5,  20, 21, 22, 23,
                 10, 24, 25, 26, 27, 6, 28, 29, 30, 31, 11, 32, 33, 34, 35};

// Each value is one above the stored code: Square has 3 and is stored as 2. Names must stay
// unique, as markerCode returns the first match.
constexpr std::array<ChartLineStyles::Marker, 22> markerRows = {{
    {"Square", 3},
    {"Circle", 5},
    {"Triangle", 7},
    {"Diamond", 9},
    {"Star", 11},
    {"Filled square", 4},
    {"Filled circle", 6},
    {"Filled triangle", 8},
    {"Filled diamond", 10},
    {"Filled star", 12},
    {"None", 1},
    {"Point", 2},
    {"Cross", 93},
    {"Plus", 97},
    {"Triangle down", 99},
    {"Filled triangle down", 95},
    {"Dash", 100},
    {"Vertical dash", 94},
    {"Triangle left", 98},
    {"Triangle right", 96},
    {"Hexagon", 74},
    {"Filled hexagon", 73},
}};

} // namespace

std::span<const std::string_view> ChartLineStyles::styleNames() {
    return styles;
}

std::span<const std::string_view> ChartLineStyles::weightNames() {
    return weights;
}

std::span<const ChartLineStyles::Marker> ChartLineStyles::markers() {
    return markerRows;
}

std::int32_t ChartLineStyles::lineCode(int style, int weight) {
    // Choices out of range go to the nearest end, so the index stays within the table. Style 2
    // with weight 3 gives 2 + 5 × 3 = 17, and lineCodes[17] is 25.
    const int index =
        std::clamp(style, 0, styleCount - 1) + styleCount * std::clamp(weight, 0, weightCount - 1);
    return lineCodes[static_cast<std::size_t>(index)];
}

std::optional<int> ChartLineStyles::choiceOf(std::int32_t lineCode) {
    // The position is the choice: code 25 stands at 17, so style 17 % 5 = 2 and weight 17 / 5 = 3.
    // Code 7 is not in the table and gives none.
    const auto* found = std::find(lineCodes.begin(), lineCodes.end(), lineCode);
    if (found == lineCodes.end())
        return std::nullopt;
    return static_cast<int>(std::distance(lineCodes.begin(), found));
}

std::string_view ChartLineStyles::markerName(std::int32_t markerCode) {
    for (const Marker& marker : markerRows)
        if (marker.value == markerCode + 1)
            return marker.name;
    return {};
}

std::optional<std::int32_t> ChartLineStyles::markerCode(std::string_view name) {
    for (const Marker& marker : markerRows)
        if (marker.name == name)
            return marker.value - 1;
    return std::nullopt;
}
