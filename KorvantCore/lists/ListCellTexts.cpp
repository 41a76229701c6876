/*
 * Turns one cell into a string of its own: the value of a string cell, or the text getCellText
 * answers, copied before the next call overwrites its shared buffer.
 */
#include "KorvantCore/lists/ListCellTexts.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/script/TransientObject.h"

std::string ListCellTexts::stringText(const List& list, std::int32_t column, std::int32_t row) {
    TransientObject cell;
    list.getCell(column, row, cell);
    return cell.getKind() == TransientObject::kindString && cell.getString() ? cell.getString()
                                                                             : "";
}

std::string ListCellTexts::shownText(List& list, std::int32_t column, std::int32_t row) {
    List::CellText record{column, row};
    TransientObject value;
    list.getCellText(record, false, value);
    return record.text ? record.text : "";
}
