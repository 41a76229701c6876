/*
 * Sets up a template cell's starting colours, format and margin, and keeps the size that goes with
 * its font.
 */
#include "KorvantUI/grid/CGridDefaultCell.h"

namespace {
constexpr GridColour kDefaultText = 0x1E1E1E;
constexpr GridColour kDefaultBack = 0xFFFFFF;
constexpr GridColour kDefaultSelectionBack = 0xD2C38C;
constexpr std::uint32_t kDefaultFormat =
    GridFormat::SingleLine | GridFormat::VCentre | GridFormat::EndEllipsis | GridFormat::NoPrefix;
} // namespace

CGridDefaultCell::CGridDefaultCell()
    : spareColour_(kDefaultText), selBkColour_(kDefaultSelectionBack),
      selTextColour_(ContrastTextColour(kDefaultSelectionBack)) {
    CGridCell::SetFormat(kDefaultFormat);
    SetTextClr(kDefaultText);
    SetBackClr(kDefaultBack);
    SetMargin(3);
}

void CGridDefaultCell::SetFont(const GridLogFont* font) {
    if (!font)
        return;
    CGridCell::SetFont(font);
    // Overwrites any size measured before, so SetMeasuredSize has to follow SetFont; a null font
    // leaves both font and size alone.
    SetMeasuredSize(3, 40, 16);
}

void CGridDefaultCell::SetMeasuredSize(unsigned margin, int width, int height) {
    SetMargin(margin);
    width_ = width;
    height_ = height;
}

GridColour CGridDefaultCell::ContrastTextColour(GridColour background) {
    const unsigned red = background & 0xFF, green = (background >> 8) & 0xFF,
                   blue = (background >> 16) & 0xFF;
    // Weighted brightness out of 255000, red being the low byte: 0xD2C38C gives 140 * 299 + 195 *
    // 587 + 210 * 114 = 180265, hence black text.
    return red * 299 + green * 587 + blue * 114 > 128000 ? 0x000000 : 0xFFFFFF;
}
