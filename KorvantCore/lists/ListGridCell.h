// A cell of a grid that shows a list, in the list's own columns and rows: a list that hides its
// row-index column starts the grid at its column 1, one that hides its header row at its row 1.
// A grid column or row at the last an int holds has no list cell, as the list may count one
// further.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>

class List;

struct KORVANT_CORE_API ListGridCell {
    static std::optional<ListGridCell> of(const List& list, int gridColumn, int gridRow);

    std::int32_t column = 0;
    std::int32_t row = 0;
};
