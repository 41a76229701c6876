/*
 * Connects the script language to tables: registered names lead to member ids, and the ids lead to
 * the code that reads or changes the table. A request without a name is a cell access by column
 * and row; names not found here go on to the two-dimensional list. Errors are put into the
 * request's result while the access still counts as handled. Most changing members first check
 * arguments and bounds, then make shared contents or format their own, write, and report the
 * changed area. Column 0 holds row names and row 0 holds column names.
 */
#include "KorvantCore/lists/TableMembers.h"

#include "KorvantCore/lists/ColumnStore.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/ListFormula.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace TableMember {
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
    member(initialize, "initialize", english, dtVoid).method().args({dtRepeat, dtListRange, dtAny}, openArgumentCount, 1).help("[Range:listrange,...,] Value:any"),
    member(initialize, "initialisieren", german, dtVoid).method().args({dtRepeat, dtListRange, dtAny}, openArgumentCount, 1).help("[Bereich:listrange,...,] Wert:any"),
    member(insertList, "insertList", english, dtVoid).method().args({dtAny, dtAny, dtAny}, 3).help("Column:any, Row:any, Source:list"),
    member(insertList, "einfügeListe", german, dtVoid).method().args({dtAny, dtAny, dtAny}, 3).help("Spalte:any, Zeile:any, Quelle:list"),
    member(calculateList, "calculateList", english, dtVoid).method().args({dtRepeat, dtListRange}, openArgumentCount, 0).help("[Range:listrange, ...]"),
    member(calculateList, "berechneListe", german, dtVoid).method().args({dtRepeat, dtListRange}, openArgumentCount, 0).help("[Bereich:listrange, ...]"),
    member(setFormula, "setFormula", english, dtVoid).method().args({dtRepeat, dtListRange, dtString}, openArgumentCount, 1).help("[Range:listrange, ...,] Formula:string"),
    member(setFormula, "setzeFormel", german, dtVoid).method().args({dtRepeat, dtListRange, dtString}, openArgumentCount, 1).help("[Bereich:listrange, ...,] Formel:string"),
    member(getFormula, "getFormula", english, dtString).method().args({dtAny, dtAny}, 2).help("Column:any, Row:any"),
    member(getFormula, "holeFormel", german, dtString).method().args({dtAny, dtAny}, 2).help("Spalte:any, Zeile:any"),
    member(getDataType, "getDataType", english, dtString).method().args({dtAny}, 1).help("Column:any"),
    member(getDataType, "holeDatenTyp", german, dtString).method().args({dtAny}, 1).help("Spalte:any"),
    member(getCommonFormat, "getCommonFormat", english, dtBoolean).method().args({dtAny}, 1).help("Column:any"),
    member(getCommonFormat, "holeGemeinsamesFormat", german, dtBoolean).method().args({dtAny}, 1).help("Spalte:any"),
    member(setDataType, "setDataType", english, dtVoid).method().args({dtRepeat, dtAny, dtString}, openArgumentCount, 2).help("Column:any, [Column2:any, ...,] DataType:string"),
    member(setDataType, "setzeDatenTyp", german, dtVoid).method().args({dtRepeat, dtAny, dtString}, openArgumentCount, 2).help("Spalte:any, [Spalte2:any, ...,] Datentyp:string"),
    member(setDataTypeDefault, "setDataTypeDefault", english, dtVoid).method().args({dtRepeat, dtAny}, openArgumentCount, 0).help("[Column:any, ...]"),
    member(setDataTypeDefault, "setzeDatenTypStandard", german, dtVoid).method().args({dtRepeat, dtAny}, openArgumentCount, 0).help("[Spalte:any, ...]"),
    member(setCommonFormat, "setCommonFormat", english, dtVoid).method().args({dtRepeat, dtAny, dtBoolean}, openArgumentCount, 2).help("Column:any, [Column2:any, ...,] CommonFormat:boolean"),
    member(setCommonFormat, "setzeGemeinsamesFormat", german, dtVoid).method().args({dtRepeat, dtAny, dtBoolean}, openArgumentCount, 2).help("Spalte:any, [Spalte2:any, ...,] GemeinsamesFormat:boolean"),
    member(dataTypeColumnIndex, "DataTypeColumnIndex", english, dtString).writable(),
    member(dataTypeColumnIndex, "DatenTypSpaltenIndex", german, dtString).writable(),
    member(commonFormatColumnIndex, "CommonFormatColumnIndex", english, dtBoolean).writable(),
    member(commonFormatColumnIndex, "GemeinsamesFormatSpaltenIndex", german, dtBoolean).writable(),
    member(formatStringColumnIndex, "FormatstringColumnIndex", english, dtString).writable(),
    member(formatStringColumnIndex, "FormatstringSpaltenIndex", german, dtString).writable(),
    member(fastAccessColumnIndex, "FastAccessColumnIndex", english, dtBoolean).writable(),
    member(fastAccessColumnIndex, "SchnellerZugriffSpaltenIndex", german, dtBoolean).writable(),
    member(uniqueKeyColumnIndex, "UniqueKeyColumnIndex", english, dtBoolean).writable(),
    member(uniqueKeyColumnIndex, "EindeutigerSchlüsselSpaltenIndex", german, dtBoolean).writable(),
    member(fastAccessRowIndex, "FastAccessRowIndex", english, dtBoolean).writable(),
    member(fastAccessRowIndex, "SchnellerZugriffZeilenIndex", german, dtBoolean).writable(),
    member(uniqueKeyRowIndex, "UniqueKeyRowIndex", english, dtBoolean).writable(),
    member(uniqueKeyRowIndex, "EindeutigerSchlüsselZeilenIndex", german, dtBoolean).writable(),
    member(columnIndexContents, "ColumnIndexContents", english, dtBoolean).writable(),
    member(columnIndexContents, "SpaltenIndexInhalt", german, dtBoolean).writable(),
    member(cutColumn, "entfernenSpalte", outdated, dtBoolean).method().args({dtAny}, 1),
    member(cutRow, "entfernenZeile", outdated, dtBoolean).method().args({dtAny}, 1),
    member(insertColumn, "pasteColumn", outdated, dtBoolean).method().args({dtAny}, 1),
    member(insertColumn, "einfuegenSpalte", outdated, dtBoolean).method().args({dtAny}, 1),
    member(insertColumn, "einfuegeSpalte", outdated, dtBoolean).method().args({dtAny}, 1),
    member(insertRow, "pasteRow", outdated, dtBoolean).method().args({dtAny}, 1),
    member(insertRow, "einfuegenZeile", outdated, dtBoolean).method().args({dtAny}, 1),
    member(insertRow, "einfuegeZeile", outdated, dtBoolean).method().args({dtAny}, 1),
    member(insertList, "paste", outdated, dtVoid).method().args({dtAny, dtAny, dtAny}, 3),
    member(insertList, "einfuegeListe", outdated, dtVoid).method().args({dtAny, dtAny, dtAny}, 3),
    member(insertList, "einfuegen", outdated, dtVoid).method().args({dtAny, dtAny, dtAny}, 3),
    member(getColumnNo, "getColumnNumber", outdated, dtInteger).method().args({dtAny}, 1),
    member(getColumnNo, "holeSpaltenNr", outdated, dtInteger).method().args({dtAny}, 1),
    member(getRowNo, "getRowNumber", outdated, dtInteger).method().args({dtAny}, 1),
    member(getRowNo, "holeZeilenNr", outdated, dtInteger).method().args({dtAny}, 1),
    member(uniqueKeyColumnIndex, "eindeutigerSchluesselSpaltenIndex", outdated, dtBoolean).writable(),
    member(uniqueKeyRowIndex, "eindeutigerSchluesselZeilenIndex", outdated, dtBoolean).writable(),
    member(setDim, "setDim", outdated, dtVoid).method().args({dtInteger, dtInteger}, 2),
    member(setDim, "setzeDim", outdated, dtVoid).method().args({dtInteger, dtInteger}, 2),
    member(columnIndex, "ColumnIndex", english, dtBoolean).writable(),
    member(columnIndex, "SpaltenIndex", german, dtBoolean).writable(),
    member(rowIndex, "RowIndex", english, dtBoolean).writable(),
    member(rowIndex, "ZeilenIndex", german, dtBoolean).writable(),
    endOfRows(Table::members),
};
// clang-format on
} // namespace TableMember

// Several names may share one id, such as "cutColumn", "entferneSpalte" and the outdated
// "entfernenSpalte", so behaviour is written once per id. The constant initialisation makes the
// table ready before any start-up code that runs constructors could look up a name.
constinit MemberTable Table::members("Table", TableMember::rows);

namespace {

using Value = TransientObject;

constexpr std::uint32_t wrongCountMessage = 8040;
constexpr std::uint32_t incompatibleTypesMessage = 8044;
constexpr std::uint32_t invalidValueMessage = 8523;
constexpr std::uint32_t initialValueLastMessage = 8548;
constexpr std::uint32_t noLimitMessage = 8553;

// An index access has no name; the empty text lets error messages be built without testing for it.
const char* memberName(const MemberAccess& request) {
    return request.name ? request.name->getText() : "";
}

bool isNumber(const Value& value) {
    return value.getKind() == Value::kindInteger || value.getKind() == Value::kindReal;
}

} // namespace

// The base class's members are collected first and passed in, so the result covers both classes.
std::unique_ptr<MemberList> Table::memberTable() {
    return members.collectVisibleMembers(List2D::memberTable());
}

int Table::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return List2D::memberKind(name); });
}

// The base class is asked only through the callback, when the name is not one of the table's own.
std::int32_t Table::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return List2D::memberId(name); });
}

// A name that tables define themselves hides an extent of the same name in the base class, so it
// answers none here.
List2D::Extent Table::extentNamed(const ZYQ_TableStringEntry* name) {
    return members.find(name) ? Extent::none : List2D::extentNamed(name);
}

bool Table::accessMember(MemberAccess& request) {
    if (!request.name) {
        // Index access: a column and a row.
        Value& result = *request.result;
        // Exactly two indices are needed; the message names the table's path, the count passed and
        // the 2 expected.
        if (request.argumentCount != 2 || !request.arguments) {
            result.setErrorIdArgs3(wrongCountMessage,
                                   MsgArg::fromString(getPath().value_or("").c_str()),
                                   MsgArg::fromInt(request.argumentCount), MsgArg::fromInt(2));
            return true;
        }
        // Index arguments go on unresolved, since a column or row may be given by name as well as
        // by number. On a read, the mode decides whether a void cell comes back as its type's
        // default.
        if (request.mode == MemberAccess::assignment)
            setCellByIndices(result, *request.arguments[0], *request.arguments[1],
                             *request.assigned);
        else
            getCellForLanguage(result, *request.arguments[0], *request.arguments[1],
                               readsByDefault(request.mode));
        return true;
    }
    // Both callbacks capture the request by reference, which holds because they are used during
    // this call. The second one passes names unknown to tables on to the base class.
    return members.accessMember(
        request, [&](std::int32_t id) { return performMember(request, id); },
        [&] { return List2D::accessMember(request); });
}

// Numbers are positions here and anything else is a name. That differs from lineByName, where a
// number is a name too: with a third column called "12", cutting column 12 means position 12, but
// getColumnNo(12) gives 3.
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
    // Without a store there are no names to search, so the answer is the same as for an unknown
    // name.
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
    // Row names are searched in column 0; the hit is a cell position, of which the second part is
    // the row.
    std::optional<ColumnStore::Cell> found = store()->findRowByName(0, name, owner());
    if (!found)
        return std::nullopt;
    return found->second;
}

// A read does not create a format: a table without one reports the line as off. An assignment
// leaves all changes to setIndexLine.
void Table::accessIndexLine(MemberAccess& request, bool columnNames) {
    std::uint8_t flag = columnNames ? ListFormat::columnIndexFlag : ListFormat::rowIndexFlag;
    if (request.mode != MemberAccess::assignment) {
        request.result->setBoolean(format() && (format()->flags() & flag));
        request.ownership = ownsFormat() ? 1 : 0;
        return;
    }
    setIndexLine(columnNames, request.assigned->getBoolean());
}

void Table::setIndexLine(bool columnNames, bool on) {
    std::uint8_t flag = columnNames ? ListFormat::columnIndexFlag : ListFormat::rowIndexFlag;
    // Own parts come before the flag is read, because the code below uses the format without a
    // null check and changes both parts.
    makeOwnContents();
    makeOwn(formatPart);
    bool had = format()->flags() & flag;
    if (had && !on) {
        // Names of a line switched off are gone; switched on again, it starts without names.
        if (columnNames) {
            // The header is fetched before the drop, since the store no longer has it afterwards,
            // and lists sharing it must be told which header was replaced. They are told only when
            // the column names belong to the format rather than to the contents.
            ExtendListVector* old = store()->header();
            dropColumnIndex();
            if (owner() && !format()->columnIndexInContents())
                owner()->propagateShared(this, old, nullptr, headerReplaced);
        } else
            store()->clearRange(0, 1, 1, rowExtent());
    }
    // Only the one flag is set or cleared; the other flags keep their values.
    format()->setFlags(
        static_cast<std::uint8_t>(on ? format()->flags() | flag : format()->flags() & ~flag));
    // Setting a line to the state it already has reports no change.
    if (had != on)
        cellsChanged(beyondEveryDimension, beyondEveryDimension, cellWriteKinds);
}

bool Table::writable(MemberAccess& request) {
    return admitsLanguageWrite(*request.result, memberName(request));
}

// Writes from left to right and stops at the first refused value, so values before it stay
// written. Callers have already checked that the whole strip fits into the list.
void Table::writeValues(TransientObject& error, std::int32_t column, std::int32_t row,
                        TransientObject* const* values, std::int32_t count) {
    // Row 0 holds the column names, which may be shared through the format; writing there must not
    // change the names of other lists.
    if (row == 0 && headerShared())
        makeOwn(formatPart);
    makeOwnContents();
    Value copy;
    for (std::int32_t i = 0; i < count; ++i, ++column) {
        const Value& value = *values[i];
        if (value.getKind() == Value::kindVoid) {
            // A void value empties the cell by taking its content out; voiding the copy then lets
            // go of that content.
            store()->takeCell(column, row, copy);
            copy.setVoid();
            continue;
        }
        if (!checkValueForCell(error, value, column, row))
            break;
        // The store gets a copy, so the caller's argument keeps its value whatever the store does
        // with what it is given.
        copy.assign(value);
        bool stored = store()->putCell(column, row, copy);
        copy.setVoid();
        // A value can pass the type check and still not be stored, for which the error is set
        // separately.
        if (!stored) {
            refuseUnstoredValue(error, value, column, row);
            break;
        }
    }
    // Runs after a stop as well, since earlier values of the row may already have changed cells.
    cellsChanged(1, row, changedKind | dimKind | yDimKind);
}

// True means the member was handled, also when the result holds an error; false is left for ids
// that have no case here.
bool Table::performMember(MemberAccess& request, std::int32_t id) {
    Value& result = *request.result;
    TransientObject* const* arguments = request.arguments;
    switch (id) {
    case TableMember::cutColumn:
    case TableMember::insertColumn:
    case TableMember::cutRow:
    case TableMember::insertRow: {
        bool column = id == TableMember::cutColumn || id == TableMember::insertColumn;
        // An unknown name is not an error for these four members: they answer false and change
        // nothing.
        std::optional<std::int32_t> line = lineOf(*arguments[0], column);
        if (!line) {
            result.setBoolean(false);
            return true;
        }
        if (*line < 1) {
            result.setErrorIdArg(beyondDimensionsMessage, MsgArg::fromString(displayName()));
            return true;
        }
        // An insertion moves the last line on by one, which must stay within the bound; within
        // full fixed counts the line pushed beyond them is trimmed off instead.
        std::int32_t last = column ? lastUsedColumn() : lastUsedRow();
        bool inserting = id == TableMember::insertColumn || id == TableMember::insertRow;
        // With 10 used columns, inserting at 4 pushes column 10 to 11, so cell (11, 1) must be
        // admitted. Inserting behind the last used line moves nothing and needs no check. The test
        // runs before any part is made own, so a refusal changes nothing.
        if (inserting && *line <= last &&
            !admitsInsertion(result, memberName(request), column ? last + 1 : 1,
                             column ? 1 : last + 1, 1, 1, InsertionLimit::listBound))
            return true;
        // A cut or inserted column affects the format as well as the cells, so both parts are made
        // own; for rows only the contents are.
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
    // The first two arguments are the position, so five arguments carry three values. The order of
    // the tests matters: resolveIndices fills column and row, which the bounds check then uses,
    // and the write permission is asked before either.
    case TableMember::writeRow: {
        std::int32_t column = 0;
        std::int32_t row = 0;
        std::int32_t count = request.argumentCount - 2;
        if (!writable(request) ||
            !resolveIndices(result, *arguments[0], *arguments[1], column, row) ||
            !admitsInsertion(result, memberName(request), column, row, count, 1,
                             InsertionLimit::listBound))
            return true;
        writeValues(result, column, row, arguments + 2, count);
        return true;
    }
    case TableMember::appendRow: {
        // With a row index the first value becomes the name of the new row: appending "a", 5, 6
        // puts "a" into column 0 and 5 into column 1. Without one, "a" goes into column 1.
        std::int32_t first = format() && format()->hasRowIndex() ? 0 : 1;
        // The new row follows the last used one, not the fixed row count: after 7 used rows it is
        // row 8.
        std::int32_t row = lastUsedRow() + 1;
        if (!writable(request) ||
            !admitsInsertion(result, memberName(request), first, row, request.argumentCount, 1,
                             InsertionLimit::listBound))
            return true;
        writeValues(result, first, row, arguments, request.argumentCount);
        return true;
    }
    case TableMember::initialize:
        initializeRanges(request);
        return true;
    case TableMember::insertList:
        insertListAt(request);
        return true;
    case TableMember::setDim:
        setFixedCounts(request);
        return true;
    case TableMember::calculateList: {
        // Formulas are evaluated when their cells are read: the ranges are only checked, since
        // no display keeps computed texts.
        std::vector<Range> ranges;
        if (request.argumentCount > 0)
            parseRanges(memberName(request), result, ranges, arguments, request.argumentCount,
                        true);
        return true;
    }
    case TableMember::setFormula:
        setFormulaInRanges(request);
        return true;
    case TableMember::getFormula: {
        std::int32_t column = 0;
        std::int32_t row = 0;
        if (!resolveIndices(result, *arguments[0], *arguments[1], column, row))
            return true;
        Value cell;
        getCell(column, row, cell);
        // The pointer is read as a formula only after the kind was checked. A cell without a
        // formula gives an empty string, not an error.
        const auto* formula = cell.getKind() == Value::kindFormula
                                  ? static_cast<const ListFormula*>(cell.getPointer())
                                  : nullptr;
        result.setString(formula && formula->text() ? formula->text() : "");
        return true;
    }
    case TableMember::getDataType:
        getLineAttribute(request, FormatChange::dataType, false);
        return true;
    case TableMember::getCommonFormat:
        getLineAttribute(request, FormatChange::prototype, false);
        return true;
    case TableMember::setDataType:
    case TableMember::setDataTypeDefault:
        // Both members share this path; the last argument is true only for setDataTypeDefault,
        // which is registered without a type name to read.
        setLineAttribute(request, FormatChange::dataType, false,
                         id == TableMember::setDataTypeDefault);
        return true;
    case TableMember::setCommonFormat:
        setLineAttribute(request, FormatChange::prototype, false, false);
        return true;
    case TableMember::dataTypeColumnIndex:
    case TableMember::commonFormatColumnIndex:
    case TableMember::formatStringColumnIndex:
    case TableMember::fastAccessColumnIndex:
    case TableMember::uniqueKeyColumnIndex:
    case TableMember::fastAccessRowIndex:
    case TableMember::uniqueKeyRowIndex:
    case TableMember::columnIndexContents:
        accessIndexLineFormat(request, id);
        return true;
    case TableMember::getColumnNo:
    case TableMember::getRowNo: {
        std::optional<std::int32_t> line =
            lineByName(*arguments[0], id == TableMember::getColumnNo);
        // An unknown name gives -1 instead of an error, so a script can test for it.
        result.setInteger(line ? *line : -1);
        return true;
    }
    default:
        return false;
    }
}

// Turns the leading arguments into rectangles for the members that fill cells. With no range
// given, both fixed counts must be at least 1, since otherwise there is no bounded area to fill; a
// count of -1 in one direction is enough to fail. On false the error is already in the result.
bool Table::rangesOrFixedArea(MemberAccess& request, std::int32_t count,
                              std::vector<Range>& ranges) {
    if (count == 0 && (!format() || format()->maxColumn() < 1 || format()->maxRow() < 1)) {
        request.result->setErrorIdArg(noLimitMessage, MsgArg::fromString(displayName()));
        return false;
    }
    return parseRanges(memberName(request), *request.result, ranges, request.arguments, count,
                       true);
}

void Table::initializeRanges(MemberAccess& request) {
    Value& result = *request.result;
    // The last argument is the value and those before it are ranges; two ranges and a value give a
    // count of 2.
    std::int32_t count = request.argumentCount - 1;
    const Value& value = *request.arguments[count];
    // A range in last place means the value was left out, so it is reported before any range is
    // parsed.
    if (value.getKind() == Value::kindListRange) {
        result.setErrorIdArg(initialValueLastMessage, MsgArg::fromString(displayName()));
        return;
    }
    std::vector<Range> ranges;
    if (!rangesOrFixedArea(request, count, ranges))
        return;
    // A range may start at -1, which names no cell.
    if (std::any_of(ranges.begin(), ranges.end(),
                    [](const Range& range) { return range.column1 < 0 || range.row1 < 0; })) {
        result.setErrorIdArg(beyondDimensionsMessage, MsgArg::fromString(displayName()));
        return;
    }
    makeOwnContents();
    std::int32_t lastColumn = 0;
    std::int32_t lastRow = 0;
    Value cell;
    // The range is taken by value because its start is adjusted below.
    for (Range range : ranges) {
        // The index lines are filled only by a rectangle of one of them alone: a strip of row 0
        // over several columns, or column 0 over several rows.
        std::int32_t width = range.column2 - range.column1 + 1;
        // Columns 0 to 3 by rows 0 to 5 becomes columns 1 to 3 by rows 1 to 5. Column 0 alone over
        // rows 0 to 5 keeps its column but starts at row 1.
        if (range.row1 == 0 && (width == 1 || range.row2 > range.row1))
            range.row1 = 1;
        std::int32_t height = range.row2 - range.row1 + 1;
        // The height is computed after row 0 was cut off, so this test sees the adjusted
        // rectangle. A strip of row 0 over columns 0 to 3 stays whole, corner included. The single
        // cell (0, 3) gets a start column of 1 behind its end column 0, so the loops below do not
        // run for it.
        if (range.column1 == 0 && (height == 1 || width > 1) && (range.row1 != 0 || height > 1))
            range.column1 = 1;
        // Filling column names changes the header, which must not be one that other lists also
        // use.
        if (range.row1 == 0 && headerShared())
            makeOwn(formatPart);
        for (std::int32_t c = range.column1; c <= range.column2; ++c)
            for (std::int32_t r = range.row1; r <= range.row2; ++r) {
                // The cell is read first because formulas must survive the filling, even when the
                // value is void.
                getCell(c, r, cell);
                if (cell.getKind() == Value::kindFormula)
                    continue;
                if (value.getKind() == Value::kindVoid) {
                    store()->takeCell(c, r, cell);
                    continue;
                }
                // A refused value ends the filling. Cells filled before it keep the new value, so
                // the change is reported up to this cell before returning.
                if (!checkValueForCell(result, value, c, r)) {
                    cellsChanged(c, r, cellWriteKinds);
                    return;
                }
                // The value is copied afresh for each cell, as the store is handed the working
                // variable and not the argument.
                cell.assign(value);
                store()->putCell(c, r, cell);
            }
        // Releases what the last read or taken cell left in the working variable.
        cell.setVoid();
        lastColumn = std::max(lastColumn, range.column2);
        lastRow = std::max(lastRow, range.row2);
    }
    // One report for all ranges, reaching to the largest column and row among them: 2 by 9 and 5
    // by 3 give 5 by 9.
    cellsChanged(lastColumn, lastRow, cellWriteKinds);
}

void Table::insertListAt(MemberAccess& request) {
    Value& result = *request.result;
    // An argument that holds no list gives null, reported as argument 3 not being a list.
    List* source = request.arguments[2]->getList();
    if (!source) {
        result.setErrorIdArgs3(incompatibleTypesMessage, MsgArg::fromString(memberName(request)),
                               MsgArg::fromInt(3), MsgArg::fromString("list"));
        return;
    }
    std::int32_t column = 0;
    std::int32_t row = 0;
    if (!resolveIndices(result, *request.arguments[0], *request.arguments[1], column, row))
        return;
    const ListFormat* sourceFormat = source->format();
    // Index lines that the source has switched on are copied with the data. With 3 used columns
    // and a row index the width is 3 - 0 + 1 = 4, without it 3 - 1 + 1 = 3. The lower bound of 0
    // keeps an empty source from giving a negative size.
    std::int32_t firstColumn = sourceFormat && sourceFormat->hasRowIndex() ? 0 : 1;
    std::int32_t firstRow = sourceFormat && sourceFormat->hasColumnIndex() ? 0 : 1;
    std::int32_t width = std::max(source->lastUsedColumn() - firstColumn + 1, 0);
    std::int32_t height = std::max(source->lastUsedRow() - firstRow + 1, 0);
    // The whole target rectangle is tested at once, so a list that does not fit is not copied in
    // part.
    if (!admitsInsertion(result, memberName(request), column, row, width, height))
        return;
    if (!format())
        makeOwn(formatPart);
    // Types are compared for all columns before any cell is written, using row 1 as the place of a
    // column's data type. A mismatch therefore leaves the cells unchanged.
    for (std::int32_t c = 0; c < width; ++c)
        if (!checkColumnTypes(result, source->cellFormatType(firstColumn + c, 1),
                              cellFormatType(column + c, 1), column + c, displayName()))
            return;
    // Column names are compared only when they land on column names. Inserted at row 1, the
    // source's row 0 becomes ordinary data and the next source row goes to row 2. The -1 stands
    // for the names row in place of a column number.
    if (firstRow == 0 && row == 0 &&
        !checkColumnTypes(result, source->cellFormatType(1, 0), cellFormatType(1, 0), -1,
                          displayName()))
        return;
    // A table inserted into itself is read from a copy, so that no cell is read after it was
    // overwritten.
    std::unique_ptr<List> snapshot(source == this ? clone(copyMode) : nullptr);
    // The snapshot is taken before the contents are made own and lives until the copying ends.
    const List& from = snapshot ? *snapshot : *source;
    makeOwnContents();
    Value cell;
    for (std::int32_t c = 0; c < width; ++c)
        for (std::int32_t r = 0; r < height; ++r) {
            from.getCell(firstColumn + c, firstRow + r, cell);
            // The target position is the start cell plus the offset, whereas the source position
            // counts from its first copied line, so the two sides may start at different numbers.
            setCellConverted(column + c, row + r, cell);
            cell.setVoid();
        }
}

void Table::setFormulaInRanges(MemberAccess& request) {
    std::int32_t count = request.argumentCount - 1;
    const char* text = request.arguments[count]->getString();
    std::vector<Range> ranges;
    // Nothing has been changed up to here, so bad ranges leave existing formulas in place.
    if (!rangesOrFixedArea(request, count, ranges))
        return;
    makeOwnContents();
    std::int32_t lastColumn = 0;
    std::int32_t lastRow = 0;
    Value formula;
    for (const Range& range : ranges) {
        // Starting at 1 leaves both index lines out: a range over columns 0 to 3 sets formulas in
        // columns 1 to 3, and a range lying only in row 0 sets none. A start of -1 is raised in
        // the same way and needs no error.
        for (std::int32_t c = std::max(range.column1, 1); c <= range.column2; ++c)
            for (std::int32_t r = std::max(range.row1, 1); r <= range.row2; ++r) {
                // Each cell gets its own formula object, built with the data type of that cell;
                // the flag makes the value its owner.
                formula.setOwnedObject(Value::kindFormula,
                                       new ListFormula(text, cellFormatType(c, r)), true);
                setCell(c, r, formula, true);
            }
        lastColumn = std::max(lastColumn, range.column2);
        lastRow = std::max(lastRow, range.row2);
    }
    // Reported once after all ranges, with the largest column and row as the extent.
    cellsChanged(lastColumn, lastRow, cellWriteKinds);
}

void Table::setFixedCounts(MemberAccess& request) {
    Value& result = *request.result;
    std::int32_t counts[2] = {};
    // The used extent is read once up front, as the lower limit for the new counts.
    const std::int32_t used[2] = {lastUsedColumn(), lastUsedRow()};
    const std::int32_t bounds[2] = {ListBounds::maxColumn, ListBounds::maxRow};
    for (int i = 0; i < 2; ++i) {
        // Fractions are cut off, so 7.9 counts as 7. A number that does not fit an integer becomes
        // 0, which the next test refuses.
        double count = std::trunc(request.arguments[i]->numericValue());
        counts[i] = Value::fitsInteger(count) ? static_cast<std::int32_t>(count) : 0;
        // With 5 used columns, 5 is accepted and 4 is refused, since it would cut off used cells;
        // -1 passes whatever is in use. The error carries the argument's position, 1 or 2. Both
        // counts are tested before either is applied.
        if (counts[i] != -1 && (counts[i] < 1 || counts[i] < used[i] || counts[i] > bounds[i])) {
            result.setErrorIdArgs2(invalidValueMessage, MsgArg::fromString(displayName()),
                                   MsgArg::fromInt(i + 1));
            return;
        }
    }
    // Unchanged counts end here, so a shared format and shared contents stay shared.
    if (format() && counts[0] == format()->maxColumn() && counts[1] == format()->maxRow())
        return;
    makeOwn(formatPart);
    makeOwnContents();
    setDimensions(counts[0], counts[1]);
}
