// What the format dialog changes, derived from the editor's marking: the list, whole columns,
// whole rows, cells, or the index row or column; and the range text the dialog shows for it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/tableedit/CellBlock.h"

#include <cstdint>
#include <string>

class KORVANT_CORE_API FormatScope {
public:
    enum Kind : int {
        wholeList = 1,
        columns = 2,
        rows = 3,
        cells = 4,
        columnIndex = 5,
        rowIndex = 6,
    };
    // The range texts are cut to this many characters.
    static constexpr std::size_t maxRangeText = 63;

    // `selectionKind` as the editor keeps it (ListEditor::SelectionKind); `oneColumnList` for
    // the editor of a one-column list.
    static Kind of(std::uint8_t selectionKind, const CellBlock& block, bool oneColumnList);
    static std::string rangeText(Kind kind, const CellBlock& block);
    // Whether the scope has a data-type page, and a dimension page.
    static bool hasDataType(Kind kind);
    static bool hasDimension(Kind kind);
};
