// How large a text is in a font, without the toolkit behind the grid.
#pragma once

#include "KorvantUI/grid/GridItem.h"

#include <string_view>

struct GridSize {
    int width = 0;
    int height = 0;
    bool operator==(const GridSize&) const = default;
};

class GridTextMeasure {
public:
    virtual ~GridTextMeasure() = default;
    // On one line, or (`wrapWidth` >= 0) broken into lines no wider than that; a null font is the
    // window's.
    virtual GridSize TextExtent(std::wstring_view text, const GridLogFont* font,
                                int wrapWidth) const = 0;
};
