/*
 * Builds the default report style and writes a whole setup as CSS. The file's constants and
 * heading rows feed createDefaultReportStyle, which numbers the rows as heading levels and joins
 * them with a body. appendCss then hands the buffer to the body and to the headings in order.
 */
#include "KorvantCore/reports/CssSetup.h"

#include "KorvantCore/reports/HtmlTextBuffer.h"

namespace {

// rgb(40, 130, 160) with red in the low byte: "#2882a0".
constexpr std::int32_t frame = 40 | (130 << 8) | (160 << 16);
constexpr std::int32_t unsetColour = CssColor::none;
constexpr std::int8_t italic = 1;

using B = CssBorderStyle;

// The size goes in negated because CssFontStyle takes negative sizes as pixels: 15 becomes "15px".
// The weight 0 leaves it unset.
CssFontStyle reportFont(std::int32_t pixels, std::int8_t style) {
    return CssFontStyle({"Calibri", "Tahoma", "Arial", "Arial Unicode", "Segoe UI Symbol"}, -pixels,
                        0, style);
}

struct HeadingRow {
    int pixels;
    std::vector<CssBorderStyle> borders;
};

// The position in the list gives the level. A zero width with the frame colour is written as
// "border-top: none", but with unsetColour as "border-top-style: none".
std::vector<HeadingRow> headingRows() {
    return {
        {21, {B(B::whole, 2, B::solid, frame)}},
        {19,
         {B(B::top, 0, B::none, frame), B(B::right, 0, B::none, frame),
          B(B::bottom, 1, B::solid, frame), B(B::left, 8, B::solid, frame)}},
        {17,
         {B(B::top, 0, B::none, unsetColour), B(B::right, 0, B::none, unsetColour),
          B(B::bottom, 1, B::solid, frame), B(B::left, 8, B::solid, frame)}},
        {16,
         {B(B::top, 0, B::none, unsetColour), B(B::right, 0, B::none, unsetColour),
          B(B::bottom, 1, B::solid, frame), B(B::left, 1, B::solid, frame)}},
        {15,
         {B(B::top, 0, B::none, unsetColour), B(B::right, 0, B::none, unsetColour),
          B(B::bottom, 1, B::dotted, frame), B(B::left, 1, B::dotted, frame)}},
        {15,
         {B(B::top, 0, B::none, unsetColour), B(B::right, 0, B::none, unsetColour),
          B(B::bottom, 1, B::dotted, frame), B(B::left, 0, B::none, unsetColour)}},
    };
}

} // namespace

CssSetup CssSetup::createDefaultReportStyle() {
    // Built once, on the first call; callers get their own copies and cannot change the prototype.
    static const CssSetup prototype = [] {
        CssBody body(0x000000, 0xFFFFFF, CssImageStyle(), reportFont(15, -1));
        std::vector<CssHeading> headings;
        int level = 1;
        for (HeadingRow& row : headingRows())
            headings.emplace_back(level++, reportFont(row.pixels, italic), std::move(row.borders));
        return CssSetup(std::move(body), std::move(headings));
    }();
    return prototype;
}

// For the default style this is "#2882a0", from the whole border of the first row.
std::string CssSetup::frameColour() const {
    if (headings_.empty() || headings_.front().borders().empty())
        return {};
    return headings_.front().borders().front().color().text();
}

void CssSetup::appendCss(HtmlTextBuffer& buffer) const {
    body_.appendCss(buffer);
    for (const CssHeading& heading : headings_)
        heading.appendCss(buffer);
}
