// The list members that empty a list or ranges of it, copy its cells into a new or another list,
// read one cell as a text or as the object it names and give the list as HTML.
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListHtmlTable.h"
#include "KorvantCore/lists/ListMembers.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A cell given as a text is cut to this many bytes.
constexpr std::size_t maxCellTextBytes = 4000;

// The name goes into error texts and becomes the name of a list variable made by copyMember; a
// request without a name gives an empty text.
const char* contentMemberName(const MemberAccess& request) {
    return request.name ? request.name->getText() : "";
}

} // namespace

// False means only that the id belongs to none of these members. A member that fails still gives
// true and leaves its error in the request's result, as copyContentMember does for a wrong
// argument type.
bool List::performContentMember(MemberAccess& request, std::int32_t id) {
    switch (id) {
    case ListMember::deleteContents:
        makeOwn(contentsPart);
        deleteContents();
        return true;
    case ListMember::deleteMember:
        deleteMember(request);
        return true;
    case ListMember::copyMember:
        copyMember(request);
        return true;
    case ListMember::copyContentTo:
        copyContentMember(request);
        return true;
    case ListMember::asString:
    case ListMember::asObject:
        cellAsMember(request, id == ListMember::asString);
        return true;
    case ListMember::getHTMLCode:
        ListHtmlTable::member(*this, request);
        return true;
    default:
        return false;
    }
}

// Without arguments the whole contents go. With ranges, a two-dimensional list has the cells
// cleared in place, while a one-column list loses the rows themselves.
void List::deleteMember(MemberAccess& request) {
    TransientObject& result = *request.result;
    if (request.argumentCount == 0) {
        makeOwn(contentsPart);
        deleteContents();
        return;
    }
    std::vector<Range> ranges;
    if (!parseRanges(contentMemberName(request), result, ranges, request.arguments,
                     request.argumentCount, true))
        return;
    // Reached only once the ranges have parsed, so a bad range leaves the list as it was.
    makeOwn(contentsPart);
    const bool twoDimensional = isTwoDimensional();
    const std::int32_t firstColumn = twoDimensional ? 0 : 1;
    for (const Range& range : ranges) {
        // An open bound (-1) reaches to the list's first or last used line.
        const std::int32_t lastRow = lastUsedRow();
        // An open start means row 1, so the index row 0 is cleared only when a range names it. The
        // end is cut to the last used row: rows -1 to 50 in a list used to row 12 become 1 to 12.
        // The last row is read anew for each range because an earlier range may have shortened the
        // list.
        const std::int32_t row1 = std::max(range.row1 < 0 ? 1 : range.row1, 0);
        const std::int32_t row2 = std::min(range.row2 < 0 ? lastRow : range.row2, lastRow);
        // Removal runs from the bottom up so that the row numbers still to come stay valid: rows 2
        // to 4 go as 4, 3, 2. Counting upwards would skip rows as they move up.
        if (!twoDimensional) {
            // The rows below the range move up.
            for (std::int32_t row = row2; row >= std::max(row1, 1); --row)
                removeRow(row);
            continue;
        }
        const std::int32_t lastColumn = lastUsedColumn();
        const std::int32_t column1 = std::max(range.column1 < 0 ? 1 : range.column1, firstColumn);
        const std::int32_t column2 =
            std::min(range.column2 < 0 ? lastColumn : range.column2, lastColumn);
        for (std::int32_t column = column1; column <= column2; ++column)
            for (std::int32_t row = row1; row <= row2; ++row)
                clearCell(column, row, false);
        notifyChanged(-1, -1, cellWriteKinds);
    }
}

// Only the first argument is parsed as a range. The new list goes to the result inside a list
// variable that the result then owns.
void List::copyMember(MemberAccess& request) {
    TransientObject& result = *request.result;
    std::vector<Range> ranges;
    const bool ranged = request.argumentCount > 0;
    if (ranged &&
        !parseRanges(contentMemberName(request), result, ranges, request.arguments, 1, true))
        return;
    const Range used{1, 1, lastUsedColumn(), lastUsedRow()};
    // Without a range the area starts at column and row 1, so index lines are left out. An area of
    // columns -1 to -1 and rows 3 to 8, in a list with five used columns, becomes columns 1 to 5
    // and rows 3 to 8.
    Range area = ranged ? ranges.front() : used;
    // An open bound reaches to the first or last used line.
    area = {area.column1 < 0 ? used.column1 : area.column1, area.row1 < 0 ? used.row1 : area.row1,
            area.column2 < 0 ? used.column2 : area.column2, area.row2 < 0 ? used.row2 : area.row2};
    if (!isTwoDimensional()) {
        // A one-column list keeps its kind and entry type: a copy without the rows outside.
        List* copy = clone(copyMode);
        // The rows after the area go first, while area.row2 still names the right row. For rows 3
        // to 5 of 8, this loop removes 8, 7 and 6, and the next removes row 1 twice, leaving the
        // old rows 3 to 5 as 1 to 3.
        for (std::int32_t row = copy->lastUsedRow(); row > area.row2; --row)
            copy->removeRow(row);
        for (std::int32_t row = 1; row < area.row1; ++row)
            copy->removeRow(1);
        copy->setOwner(owner_);
        ListVar* variable = ListVar::constructForList(copy, true);
        variable->setText(contentMemberName(request), 0);
        result.setOwnedObject(TransientObject::kindListVar, variable, true);
        return;
    }
    // A range, or a list of class Table, gives a new table. Another two-dimensional class copied
    // whole is cloned to keep its class, and the loops below then write its used cells to the
    // places they already have.
    ListVar* variable = ranged || getClass() == Table::Class()
                            ? ListVar::withNewList(ldtTable, contentMemberName(request))
                            : ListVar::constructForList(clone(copyMode), true);
    List& copy = *variable->list();
    copy.setOwner(owner_);
    // Lines from 0 stay lines from 0: the copy then uses its index there.
    const std::int32_t firstColumn = area.column1 == 0 ? 0 : 1;
    // A source line lands at its number minus the area's first line plus this one: rows 4 to 6
    // become 1 to 3, while rows 0 to 2 stay 0 to 2.
    const std::int32_t firstRow = area.row1 == 0 ? 0 : 1;
    if (ListFormat* format = copy.format(); format && copy.isTwoDimensional()) {
        // Column 0 holds the row index and row 0 the column index, hence the crossed names of line
        // and flag.
        if (firstColumn == 0)
            format->setFlags(format->flags() | ListFormat::rowIndexFlag);
        if (firstRow == 0)
            format->setFlags(format->flags() | ListFormat::columnIndexFlag);
    }
    // Each column's data type comes along; widths, colours, fonts and rights do not.
    for (std::int32_t column = std::max(area.column1, 1); column <= area.column2; ++column) {
        CellFormat cell;
        if (format_)
            format_->getColumnFormat(cell, column, false);
        if (!cell.dataType)
            continue;
        const std::int32_t target = column - area.column1 + firstColumn;
        if (copy.isTwoDimensional())
            copy.formatColumn(target, cell.dataType, false, false);
    }
    TransientObject cell;
    for (std::int32_t column = area.column1; column <= area.column2; ++column)
        for (std::int32_t row = area.row1; row <= area.row2; ++row) {
            getCell(column, row, cell);
            // Empty cells are passed over, so they stay unset in the copy.
            if (cell.getKind() != TransientObject::kindVoid)
                copy.setCell(column - area.column1 + firstColumn, row - area.row1 + firstRow, cell,
                             false);
        }
    // The index column does not count as a data column: an area of columns 0 to 3 gives 3, columns
    // 2 to 4 also give 3, and column 0 alone gives 0.
    if (ListFormat* format = copy.format(); format && copy.isTwoDimensional())
        format->setMaxColumn(std::max(area.column2 - std::max(area.column1, 1) + 1, 0));
    result.setOwnedObject(TransientObject::kindListVar, variable, true);
}

// Reads its first argument without looking at the count, so the caller must have made sure that
// there is one.
void List::copyContentMember(MemberAccess& request) {
    const TransientObject& argument = *request.arguments[0];
    List* destination = argument.getListForAccess(request, 0);
    if (!destination) {
        request.result->setArgumentTypeError(contentMemberName(request), 1, "list");
        return;
    }
    // Copying a list onto itself must stop here, because the destination is emptied before the
    // source is read.
    if (destination == this)
        return;
    destination->makeOwn(contentsPart);
    destination->deleteContents();
    // The data cells, from column and row 1: the index lines belong to each list's own layout.
    const ListFormat* target = destination->format();
    // Covers the larger of the source's used columns and the destination format's column limit: 3
    // used columns against a limit of 5 gives 5. A one-column destination asks for just 1 from the
    // source.
    const std::int32_t lastColumn = std::max(destination->isTwoDimensional() ? lastUsedColumn() : 1,
                                             target ? target->maxColumn() : 0);
    const std::int32_t lastRow = std::max(lastUsedRow(), target ? target->maxRow() : 0);
    TransientObject cell;
    for (std::int32_t column = 1; column <= lastColumn; ++column)
        for (std::int32_t row = 1; row <= lastRow; ++row) {
            getCell(column, row, cell);
            if (cell.getKind() == TransientObject::kindVoid)
                continue;
            if (auto* cells = dynamic_cast<List2D*>(destination))
                cells->setCellConverted(column, row, cell);
            else
                destination->setCell(column, row, cell, false);
        }
    destination->notifyChanged(-1, -1, cellWriteKinds);
}

// Without arguments the cell at the cursor is meant. One argument is the row, with the column
// starting out as the cursor's; two arguments are column and row.
void List::cellAsMember(MemberAccess& request, bool asText) {
    TransientObject& result = *request.result;
    std::int32_t column = cursorColumn();
    std::int32_t row = cursorRow();
    if (request.argumentCount > 0) {
        const bool both = request.argumentCount > 1;
        if (!resolveCellArguments(result, both ? request.arguments[0] : nullptr,
                                  *request.arguments[both ? 1 : 0], column, row))
            return;
    }
    TransientObject cell;
    getEvaluatedCell(column, row, cell);
    if (asText) {
        switch (cell.getKind()) {
        // A string cell is passed on at full length; the byte limit applies only to values printed
        // in the default branch.
        case TransientObject::kindString:
            result.setString(cell.getString());
            return;
        case TransientObject::kindListVar:
        case TransientObject::kindDetachedListVar: {
            const auto* variable = static_cast<const ListVar*>(cell.getPointer());
            result.setString(variable && variable->name() ? variable->name() : "");
            return;
        }
        default: {
            std::string text;
            cell.printOn(text);
            if (text.size() > maxCellTextBytes) {
                // Cut before a character, not inside one.
                std::size_t end = maxCellTextBytes;
                // UTF-8 bytes of the form 10xxxxxx continue a character. If a three-byte character
                // starts at byte 3999, byte 4000 is such a byte, so the end steps back to 3999 and
                // the whole character is dropped.
                while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                    --end;
                text.resize(end);
            }
            result.setString(text.c_str());
            return;
        }
        }
    }
    // A text cell may name an object, so it is read as a path. The path is built in a second
    // object because the text being read still belongs to the cell.
    if (cell.getKind() == TransientObject::kindString) {
        TransientObject path;
        path.setPathFromText(cell.getString());
        cell.moveFrom(path);
    }
    // A value that is not a path by now leaves the result untouched.
    if (cell.getKind() != TransientObject::kindPathVar)
        return;
    resolveCellValue(cell);
    result.moveFrom(cell);
}
