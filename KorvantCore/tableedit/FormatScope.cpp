/*
 * Turns the editor's marking into one of six scopes and writes a scope as a range text. The scope
 * chosen by `of` then decides the text and whether the data-type and dimension pages appear.
 * Nothing is kept between calls, so they may come in any order.
 */
#include "KorvantCore/tableedit/FormatScope.h"

#include "KorvantCore/tableedit/ListEditor.h"

#include <string>

FormatScope::Kind FormatScope::of(std::uint8_t selectionKind, const CellBlock& block,
                                  bool oneColumnList) {
    switch (selectionKind) {
    case ListEditor::allMarked:
        return wholeList;
    case ListEditor::columnsMarked:
        // Asked before the index case, so in a one-column list even a marked column 0 means the
        // whole list.
        if (oneColumnList)
            return wholeList;
        // Column 0 alone is the row index; a block that starts at 0 but is wider stays a block of
        // columns.
        return block.column == 0 && block.columns == 1 ? rowIndex : columns;
    case ListEditor::rowsMarked:
        return block.row == 0 && block.rows == 1 ? columnIndex : rows;
    default:
        return cells;
    }
}

std::string FormatScope::rangeText(Kind kind, const CellBlock& block) {
    const std::string firstColumn = std::to_string(block.column);
    const std::string firstRow = std::to_string(block.row);
    const std::string lastColumn = std::to_string(block.lastColumn());
    const std::string lastRow = std::to_string(block.lastRow());
    std::string text;
    switch (kind) {
    case wholeList:
        text = "{1,1}..{*,*}";
        break;
    case columns:
        text = "{" + firstColumn + ",1}..{" + lastColumn + ",*}";
        break;
    case rows:
        text = "{1," + firstRow + "}..{*," + lastRow + "}";
        break;
    case cells:
        text = "{" + firstColumn + "," + firstRow + "}";
        // A single cell is written once, as {3,4}; a larger block also gets its far corner.
        if (block.columns != 1 || block.rows != 1)
            text += "..{" + lastColumn + "," + lastRow + "}";
        break;
    case columnIndex:
        text = "{0,0}..{*,0}";
        break;
    case rowIndex:
        text = "{0,0}..{0,*}";
        break;
    }
    if (text.size() > maxRangeText)
        text.resize(maxRangeText);
    return text;
}

bool FormatScope::hasDataType(Kind kind) {
    return kind == wholeList || kind == columns || kind == columnIndex || kind == rowIndex;
}

bool FormatScope::hasDimension(Kind kind) {
    return kind == wholeList || kind == columns || kind == rowIndex;
}
