#include "KorvantCore/lists/ColumnStore.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"

#include <cmath>
#include <limits>

namespace TableMember {
enum Id : std::int32_t {
    cutColumn = 1,
    cutRow = 2,
    insertColumn = 3,
    insertRow = 4,
    columnIndex = 7,
    rowIndex = 8,
    writeRow = 9,
    appendRow = 10,
    getColumnNo = 11,
    getRowNo = 12,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(cutColumn, "cutColumn", english, dtBoolean).method().args({dtAny}, 1).help("Column:any"),
    member(cutColumn, "entferneSpalte", german, dtBoolean).method().args({dtAny}, 1).help("Spalte:any"),
    member(cutRow, "cutRow", english, dtBoolean).method().args({dtAny}, 1).help("Row:any"),
    member(cutRow, "entferneZeile", german, dtBoolean).method().args({dtAny}, 1).help("Zeile:any"),
    member(insertColumn, "insertColumn", english, dtBoolean).method().args({dtAny}, 1).help("Column:any"),
    member(insertColumn, "einfügeSpalte", german, dtBoolean).method().args({dtAny}, 1).help("Spalte:any"),
    member(insertRow, "insertRow", english, dtBoolean).method().args({dtAny}, 1).help("Row:any"),
    member(insertRow, "einfügeZeile", german, dtBoolean).method().args({dtAny}, 1).help("Zeile:any"),
    member(writeRow, "writeRow", english, dtVoid).method().args({dtAny, dtAny, dtRepeat, dtAny}, openArgumentCount, 3).help("Column:any, Row:any, Value:any [, Value:any, ...]"),
    member(writeRow, "schreibeZeile", german, dtVoid).method().args({dtAny, dtAny, dtRepeat, dtAny}, openArgumentCount, 3).help("Spalte:any, Zeile:any, Wert:any [, Wert:any, ...]"),
    member(appendRow, "appendRow", english, dtVoid).method().args({dtRepeat, dtAny}, openArgumentCount, 1).help("Value:any [, Value:any, ...]"),
    member(appendRow, "anhängeZeile", german, dtVoid).method().args({dtRepeat, dtAny}, openArgumentCount, 1).help("Wert:any [, Wert:any, ...]"),
    member(getColumnNo, "getColumnNo", english, dtInteger).method().args({dtAny}, 1).help("ColumnIndex:any"),
    member(getColumnNo, "holeSpaltenNummer", german, dtInteger).method().args({dtAny}, 1).help("SpaltenIndex:any"),
    member(getRowNo, "getRowNo", english, dtInteger).method().args({dtAny}, 1).help("RowIndex:any"),
    member(getRowNo, "holeZeilenNummer", german, dtInteger).method().args({dtAny}, 1).help("ZeilenIndex:any"),
    member(columnIndex, "ColumnIndex", english, dtBoolean).writable(),
    member(columnIndex, "SpaltenIndex", german, dtBoolean).writable(),
    member(rowIndex, "RowIndex", english, dtBoolean).writable(),
    member(rowIndex, "ZeilenIndex", german, dtBoolean).writable(),
    endOfRows(Table::members),
};
// clang-format on
} // namespace TableMember

constinit MemberTable Table::members("Table", TableMember::rows);

namespace {

using Value = TransientObject;

constexpr std::uint32_t wrongCountMessage = 8040;

const char* memberName(const MemberAccess& request) {
    return request.name ? request.name->getText() : "";
}

bool isNumber(const Value& value) {
    return value.getKind() == Value::kindInteger || value.getKind() == Value::kindReal;
}

} // namespace

std::unique_ptr<MemberList> Table::memberTable() {
    return members.collectVisibleMembers(List2D::memberTable());
}

int Table::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return List2D::memberKind(name); });
}

std::int32_t Table::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return List2D::memberId(name); });
}

bool Table::accessMember(MemberAccess& request) {
    if (!request.name) {
        // Index access: a column and a row.
        Value& result = *request.result;
        if (request.argumentCount != 2 || !request.arguments) {
            result.setErrorIdArgs3(wrongCountMessage,
                                   MsgArg::fromString(getPath().value_or("").c_str()),
                                   MsgArg::fromInt(request.argumentCount), MsgArg::fromInt(2));
            return true;
        }
        if (request.mode == MemberAccess::assignment)
            setCellByIndices(result, *request.arguments[0], *request.arguments[1],
                             *request.assigned);
        else
            getCellForLanguage(result, *request.arguments[0], *request.arguments[1],
                               request.mode == readWithDefault ||
                                   request.mode == MemberAccess::readForUpdate);
        return true;
    }
    return members.accessMember(
        request, [&](std::int32_t id) { return performMember(request, id); },
        [&] { return List2D::accessMember(request); });
}

std::optional<std::int32_t> Table::lineOf(const TransientObject& argument, bool column) {
    if (argument.getKind() == Value::kindInteger)
        return argument.getInteger();
    if (argument.getKind() == Value::kindReal) {
        double number = std::trunc(argument.getNumber());
        if (!(number >= std::numeric_limits<std::int32_t>::min() &&
              number <= std::numeric_limits<std::int32_t>::max()))
            return std::nullopt;
        return static_cast<std::int32_t>(number);
    }
    return lineByName(argument, column);
}

std::optional<std::int32_t> Table::lineByName(const TransientObject& argument, bool column) {
    if (!store())
        return std::nullopt;
    // A number names a line by its text.
    Value name;
    if (isNumber(argument))
        name.setString(cellConversionText(argument));
    else
        name.assign(argument);
    if (column)
        return store()->findColumnByName(name, owner());
    std::optional<ColumnStore::Cell> found = store()->findRowByName(0, name, owner());
    if (!found)
        return std::nullopt;
    return found->second;
}

void Table::accessIndexLine(MemberAccess& request, bool columnNames) {
    std::uint8_t flag = columnNames ? ListFormat::columnIndexFlag : ListFormat::rowIndexFlag;
    if (request.mode != MemberAccess::assignment) {
        request.result->setBoolean(format() && (format()->flags() & flag));
        request.ownership = ownsFormat() ? 1 : 0;
        return;
    }
    makeOwnContents();
    makeOwn(formatPart);
    bool had = format()->flags() & flag;
    bool on = request.assigned->getBoolean();
    if (had && !on) {
        // Names of a line switched off are gone; switched on again, it starts without names.
        if (columnNames) {
            ExtendListVector* old = store()->header();
            dropColumnIndex();
            if (owner() && !format()->columnIndexInContents())
                owner()->propagateShared(this, old, nullptr, headerReplaced);
        } else
            store()->clearRange(0, 1, 1, rowExtent());
    }
    format()->setFlags(
        static_cast<std::uint8_t>(on ? format()->flags() | flag : format()->flags() & ~flag));
    if (had != on)
        cellsChanged(beyondEveryDimension, beyondEveryDimension, cellWriteKinds);
}

bool Table::writable(MemberAccess& request) {
    if (!format() || format()->interfacePermission() != 2)
        return true;
    request.result->setErrorIdArg(illegalWriteMessage, MsgArg::fromString(memberName(request)));
    return false;
}

void Table::writeValues(TransientObject& error, std::int32_t column, std::int32_t row,
                        TransientObject* const* values, std::int32_t count) {
    if (row == 0 && headerShared())
        makeOwn(formatPart);
    makeOwnContents();
    Value copy;
    for (std::int32_t i = 0; i < count; ++i, ++column) {
        const Value& value = *values[i];
        if (value.getKind() == Value::kindVoid) {
            store()->takeCell(column, row, copy);
            copy.setVoid();
            continue;
        }
        if (!checkValueForCell(error, value, column, row))
            break;
        copy.assign(value);
        store()->putCell(column, row, copy);
        copy.setVoid();
    }
    cellsChanged(1, row, changedKind | dimKind | yDimKind);
}

bool Table::performMember(MemberAccess& request, std::int32_t id) {
    Value& result = *request.result;
    TransientObject* const* arguments = request.arguments;
    switch (id) {
    case TableMember::cutColumn:
    case TableMember::insertColumn:
    case TableMember::cutRow:
    case TableMember::insertRow: {
        bool column = id == TableMember::cutColumn || id == TableMember::insertColumn;
        std::optional<std::int32_t> line = lineOf(*arguments[0], column);
        if (!line) {
            result.setBoolean(false);
            return true;
        }
        if (*line < 1) {
            result.setErrorIdArg(beyondDimensionsMessage,
                                 MsgArg::fromString(name() ? name() : dataTypeName(dataType())));
            return true;
        }
        makeOwnContents();
        if (column)
            makeOwn(formatPart);
        if (id == TableMember::cutColumn)
            removeColumn(*line);
        else if (id == TableMember::insertColumn)
            List2D::insertColumn(*line);
        else if (id == TableMember::cutRow)
            removeRow(*line);
        else
            List2D::insertRow(*line);
        result.setBoolean(true);
        return true;
    }
    case TableMember::columnIndex:
    case TableMember::rowIndex:
        accessIndexLine(request, id == TableMember::columnIndex);
        return true;
    case TableMember::writeRow: {
        std::int32_t column = 0;
        std::int32_t row = 0;
        if (!writable(request) ||
            !resolveIndices(result, *arguments[0], *arguments[1], column, row))
            return true;
        writeValues(result, column, row, arguments + 2, request.argumentCount - 2);
        return true;
    }
    case TableMember::appendRow: {
        if (!writable(request))
            return true;
        std::int32_t first = format() && format()->hasRowIndex() ? 0 : 1;
        writeValues(result, first, lastUsedRow() + 1, arguments, request.argumentCount);
        return true;
    }
    case TableMember::getColumnNo:
    case TableMember::getRowNo: {
        std::optional<std::int32_t> line =
            lineByName(*arguments[0], id == TableMember::getColumnNo);
        result.setInteger(line ? *line : -1);
        return true;
    }
    default:
        return false;
    }
}
