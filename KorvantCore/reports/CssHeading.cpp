/*
 * Writes the rule for one heading level, with the colours first, then the font and the borders.
 * Borders keep the order they were given in, so in CSS a later one overrides an earlier one for
 * the same side.
 */
#include "KorvantCore/reports/CssHeading.h"

#include "KorvantCore/reports/HtmlTextBuffer.h"

#include <algorithm>

namespace {
// rgb(20, 115, 145) with red in the low byte.
constexpr std::int32_t headingTextColour = 20 | (115 << 8) | (145 << 16);
constexpr std::size_t maxBorders = 5;
} // namespace

CssHeading::CssHeading(int level, CssFontStyle font, std::vector<CssBorderStyle> borders)
    : level_(std::clamp(level, 1, 6)), color_("", headingTextColour), font_(std::move(font)),
      borders_(std::move(borders)) {
    // Drops the borders at the end and keeps the first five.
    if (borders_.size() > maxBorders)
        borders_.resize(maxBorders);
}

void CssHeading::appendCss(HtmlTextBuffer& buffer) const {
    buffer.append("h").appendDecimal(level_).append(" {\n");
    color_.appendCss(buffer);
    background_.appendCss(buffer);
    font_.appendCss(buffer);
    for (const CssBorderStyle& border : borders_)
        border.appendCss(buffer);
    buffer.append("}\n");
}
