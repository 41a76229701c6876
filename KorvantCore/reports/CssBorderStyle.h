// One border of a heading: a side (or the whole border), a width in pixels, a line style and a
// colour, each of which may be unset.
#pragma once

#include "KorvantCore/reports/CssColor.h"

class KORVANT_CORE_API CssBorderStyle {
public:
    enum Side : std::int32_t { noSide = -1, top = 0, right = 1, bottom = 2, left = 3, whole = 4 };
    enum LineStyle : std::int32_t {
        unset = -1,
        none = 0,
        hidden,
        dotted,
        dashed,
        solid,
        doubled,
        groove,
        ridge,
        inset,
        outset,
    };

    CssBorderStyle() = default;
    // A border of no width or no colour draws no line.
    CssBorderStyle(std::int32_t side, std::int32_t width, std::int32_t lineStyle,
                   std::int32_t colour);

    std::int32_t side() const { return side_; }
    void setSide(std::int32_t side) { side_ = side; }
    const CssColor& color() const { return color_; }
    void appendCss(HtmlTextBuffer& buffer) const;

private:
    CssColor color_;
    std::int32_t side_ = noSide;
    std::int32_t lineStyle_ = unset;
    std::int32_t width_ = -1;
};
