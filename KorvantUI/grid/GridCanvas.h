// What a cell draws on: the grid's paint surface without the toolkit behind it, so that cells and
// their colour rules stay free of the window system.
#pragma once

#include "KorvantUI/grid/GridImageList.h"
#include "KorvantUI/grid/GridItem.h"

#include <string_view>

struct GridPoint {
    int x = 0;
    int y = 0;
    bool operator==(const GridPoint&) const = default;
};

// Right and bottom are one past the last pixel, as the fill of a cell leaves its grid lines free.
struct GridRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const GridRect&) const = default;
};

class GridCanvas {
public:
    virtual ~GridCanvas() = default;
    virtual void FillRect(const GridRect& rect, GridColour colour) = 0;
    virtual void FrameRect(const GridRect& rect, GridColour colour) = 0;
    // A raised button border: light top and left, dark right and bottom.
    virtual void DrawRaisedEdge(const GridRect& rect) = 0;
    // A sunken inner edge: dark top and left, light right and bottom.
    virtual void DrawSunkenEdge(const GridRect& rect) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2, GridColour colour) = 0;
    virtual void DrawImage(const GridImage& image, int left, int top) = 0;
    // A triangle filling `bounds`, its tip up or down, in the light and dark of a button.
    virtual void DrawSortMark(const GridRect& bounds, bool up) = 0;
    // A check box as a button shows it, ticked or not, filling `box`.
    virtual void DrawCheckBox(const GridRect& box, bool checked) = 0;
    // The height of a capital M in the font (null: the window's font).
    virtual int CapitalHeight(const GridLogFont* font) = 0;
    virtual void DrawText(const GridRect& rect, std::wstring_view text, std::uint32_t format,
                          GridColour colour, const GridLogFont* font) = 0;
};
