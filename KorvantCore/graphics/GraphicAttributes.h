// The drawing attributes the graphic settings dialog exchanges with the vector-graphics editor:
// for one element all of them, for several entries only colour, weight and layer, where
// `unchanged` leaves an entry's own value.
#pragma once

#include <cstdint>
#include <string>

struct GraphicAttributes {
    static constexpr std::int32_t unchanged = -9999;
    // The kinds besides the elements' own codes (NwGraphicBase::Kind).
    static constexpr std::int32_t defaultsKind = -1;
    static constexpr std::int32_t severalKind = 0;

    std::int32_t kind = defaultsKind;
    std::int32_t color = 0;
    // A pen width; -1 fills a rectangle or an ellipse.
    std::int32_t weight = 0;
    std::int32_t layer = 0;
    // A pen style 0 to 4, or minus an arrow head for lines.
    std::int32_t style = 0;
    std::int32_t textSize = 8;
    std::u16string text;
    std::int32_t gradient = 0;
};
