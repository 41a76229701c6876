// The facade's tables: the 3D engine makes, formats, checks, reads and writes the method
// language's tables through these, without the core's table classes in its view.
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/graphics/PolycurveTable.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"

#include <climits>
#include <cmath>

namespace {

using T = TransientObject;

// "The table indices are ambiguous: The index in row % was already defined.", "The table
// index in row % is empty.", "%: No valid table specified.", "The passed table does not have
// the expected format."
constexpr std::uint32_t ambiguousIndexMessage = 8319;
// Like the ambiguous index message, it takes the row number for its placeholder.
constexpr std::uint32_t emptyIndexMessage = 8320;
constexpr std::uint32_t noValidTableMessage = 8755;
constexpr std::uint32_t wrongTableFormatMessage = 9766;

// A list variable named like the table, taking over the caller's hold on it.
ListVar* variableFor(Table& table) {
    ListVar* variable = ListVar::constructForList(&table, true);
    // A table without a name leaves the variable's text as construction set it.
    if (const char* name = table.name())
        variable->setText(name, 0);
    return variable;
}

const char* typeName(std::uint8_t code) {
    const char* name = List::dataTypeName(code);
    // A code with a null or empty name becomes "unknown", so the error text never has a gap where
    // a type belongs.
    return name && *name ? name : "unknown";
}

// The arguments fill the message in the order column, passed type, expected type. Callers without
// an error object pass null and get only the false result.
void setWrongColumnType(T* error, std::int32_t column, const char* passed, const char* expected) {
    if (error)
        error->setErrorIdArgs3(TableColumnSpec::wrongColumnTypeMessage, MsgArg::fromInt(column),
                               MsgArg::fromString(passed), MsgArg::fromString(expected));
}

// An expected type of 0 accepts everything. The exception for lengths works one way only: a column
// expected to be real does not accept a length.
bool typeFits(std::uint8_t passed, std::uint8_t expected) {
    // A length column takes reals too.
    return expected == 0 || passed == expected || (expected == ldtLength && passed == ldtReal);
}

// The cell as the method language reads it: formulas evaluated, error cells void.
bool readCell(Table* table, int column, int row, T& cell) {
    // False covers a missing table, a cell that cannot be read and a cell holding an error. The
    // cell may have been written by then, so callers look at it only after true.
    return table && table->getCellForLanguage(cell, column, row, false) &&
           cell.getKind() != T::kindError;
}

} // namespace

// A type of 0 leaves the new table's data type alone. With out given, the list variable stored
// there takes over the hold on the table, and the returned pointer is only a view of it; without
// out, the hold stays with the caller.
Table* VantrixAPI::createTable(std::uint8_t type, const char* name, TransientObject* out) {
    auto* table = new Table(nullptr, List::copyMode);
    table->setName(name);
    if (type != 0)
        table->setDataType(type);
    // This has to follow setName, since the variable copies its text from the table's name at this
    // point.
    if (out)
        out->setOwnedObject(T::kindListVar, variableFor(*table), true);
    return table;
}

void VantrixAPI::setTableColumnFormat(Table* table, int column, std::uint8_t type,
                                      const char* name) {
    if (!table)
        return;
    // Type 0 means "keep the type", so a call can set just the name. Column -1 addresses the whole
    // table instead of one column.
    if (type != 0) {
        if (column == -1)
            table->setDataType(type);
        else
            table->setColumnDataType(column, type);
    }
    // Column names are stored as cells of row 0. A name passed along with column -1 is ignored, as
    // there is no single column to carry it.
    if (name && column >= 0) {
        T header;
        header.setString(name);
        table->setCell(column, 0, header, false);
    }
}

// The types hold either one entry for all columns or one per column, with column 1 at position 0.
// A positive indexMode demands row names, a negative one forbids them and 0 accepts both. On
// success error is set to void; a mismatch in the table fills it with column, passed and expected
// type.
bool VantrixAPI::checkTableFormat(const Table* table, int columns,
                                  const std::vector<std::uint8_t>& types, int indexMode,
                                  TransientObject* error) {
    // This refusal, like the one for too few types below, leaves error untouched, so the result
    // and not error tells whether the check passed.
    if (!table || types.empty())
        return false;
    const bool rowIndex = table->format() && table->format()->hasRowIndex();
    // A table without used rows passes at once if row names are demanded, before its columns or
    // its row index are looked at.
    if (indexMode > 0 && table->lastUsedRow() == 0) {
        if (error)
            error->setVoid();
        return true;
    }
    const auto expectedAt = [&](int column) {
        return types.size() == 1 ? types.front() : types[std::size_t(column - 1)];
    };
    // The comparison catches both contradictions: indexMode -1 with row names gives true == true,
    // and indexMode 1 without them gives false == false. The error names column 0, where the row
    // names stand.
    if (indexMode != 0 && (indexMode < 1) == rowIndex) {
        // The table's row names contradict what the caller expects of them.
        setWrongColumnType(error, 0, indexMode < 1 ? "string" : "void",
                           indexMode < 1 ? "void" : "string");
        return false;
    }
    // A columns value of 0 accepts any number of columns, and the table's own count is used from
    // here on.
    const int count = columns != 0 ? columns : table->columnCount();
    // Must stay ahead of the calls to expectedAt, which would read past the end of types
    // otherwise: two types cannot describe three columns.
    if (types.size() != 1 && std::size_t(count) > types.size())
        return false;
    // The error names the last expected column. With 4 expected and 3 present, it reports column 4
    // as void where its type was expected.
    if (columns != 0 && columns != table->columnCount()) {
        setWrongColumnType(error, columns, "void", typeName(expectedAt(columns)));
        return false;
    }
    for (int column = 1; column <= count; ++column) {
        // The type is taken from the format at row 1 and stands for the whole column; further rows
        // are not looked at. The first column that does not fit ends the check.
        const std::uint8_t passed = table->cellFormatType(column, 1);
        if (!typeFits(passed, expectedAt(column))) {
            setWrongColumnType(error, column, typeName(passed), typeName(expectedAt(column)));
            return false;
        }
    }
    if (error)
        error->setVoid();
    return true;
}

void VantrixAPI::setTableDimensions(Table* table, int columns, int rows) {
    // Counts of 0 or less are handed on as -1, never as 0.
    if (table)
        table->setDimensions(columns > 0 ? columns : -1, rows > 0 ? rows : -1);
}

void VantrixAPI::clearTable(Table* table) {
    // The row names go with the rows they name.
    if (table)
        table->clearRowsAndNames();
}

void VantrixAPI::setTableHeadersActive(Table* table, bool columnIndex, bool rowIndex) {
    if (!table)
        return;
    // The table needs a format part of its own before the flags change. The reference below also
    // relies on it, since format() can be null, as checkTableFormat allows for.
    table->makeOwn(List::formatPart);
    ListFormat& format = *table->format();
    std::uint8_t flags = format.flags();
    // Only the two index flags are set or removed; the other bits of the format keep their state.
    flags =
        columnIndex ? flags | ListFormat::columnIndexFlag : flags & ~ListFormat::columnIndexFlag;
    flags = rowIndex ? flags | ListFormat::rowIndexFlag : flags & ~ListFormat::rowIndexFlag;
    format.setFlags(flags);
}

bool VantrixAPI::readValueFromTable(Table* table, int column, int row, int& value) {
    T cell;
    if (!readCell(table, column, row, cell))
        return false;
    if (cell.getKind() == T::kindInteger) {
        value = cell.getInteger();
        return true;
    }
    // Other number kinds are cut toward zero, so 2.9 reads as 2 and -2.9 as -2. Strings are not
    // converted.
    if (!T::isNumberKind(cell.getKind()))
        return false;
    const double number = cell.numericValue();
    // Converting a real outside the range of int is undefined, so it is refused first. The negated
    // form also catches NaN, for which both comparisons are false. Only this failure sets value to
    // 0; the others leave it as it was.
    if (!(number >= INT_MIN && number <= INT_MAX)) {
        value = 0;
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

bool VantrixAPI::readValueFromTable(Table* table, int column, int row, double& value) {
    T cell;
    // Only number kinds are taken; for anything else value keeps what the caller had in it.
    if (!readCell(table, column, row, cell) || !T::isNumberKind(cell.getKind()))
        return false;
    value = cell.numericValue();
    return true;
}

bool VantrixAPI::readValueFromTable(Table* table, int column, int row, std::string& value) {
    T cell;
    if (!readCell(table, column, row, cell) || cell.getKind() != T::kindString)
        return false;
    value = cell.getString();
    return true;
}

bool VantrixAPI::readValueFromTable(Table* table, int column, int row, Table*& value) {
    T cell;
    if (!readCell(table, column, row, cell) || cell.getKind() != T::kindListVar)
        return false;
    // A list variable without a table sets value to null and gives false, while the failures above
    // leave value unchanged.
    value = cell.getTable();
    return value != nullptr;
}

void VantrixAPI::writeValueToTable(Table* table, int column, int row, int value) {
    T cell;
    cell.setInteger(value);
    if (table)
        table->setCellConverted(column, row, cell);
}

void VantrixAPI::writeValueToTable(Table* table, int column, int row, double value) {
    T cell;
    cell.setNumber(T::kindReal, value);
    if (table)
        table->setCellConverted(column, row, cell);
}

void VantrixAPI::writeValueToTable(Table* table, int column, int row, const char* value) {
    T cell;
    // Null is written as an empty string and still fills the cell; writeVoidToTable is the way to
    // empty it.
    cell.setString(value ? value : "");
    if (table)
        table->setCellConverted(column, row, cell);
}

void VantrixAPI::writeValueToTable(Table* table, int column, int row, Table* value) {
    // If either table is null, nothing is taken over and the hold on value stays with the caller.
    if (!table || !value)
        return;
    T cell;
    // The variable in the cell takes over the caller's hold on value, so the caller must not
    // release that hold afterwards.
    cell.setOwnedObject(T::kindListVar, variableFor(*value), true);
    table->setCell(column, row, cell, false);
}

void VantrixAPI::writeVoidToTable(Table* table, int column, int row) {
    if (table)
        table->clearCell(column, row, false);
}

void VantrixAPI::setAmbiguousIndexErrorToTransientObject(TransientObject* value, int row) {
    if (value)
        value->setErrorIdArg(ambiguousIndexMessage, MsgArg::fromInt(row));
}

void VantrixAPI::setEmptyIndexErrorToTransientObject(TransientObject* value, int row) {
    if (value)
        value->setErrorIdArg(emptyIndexMessage, MsgArg::fromInt(row));
}

void VantrixAPI::setNoValidTableErrorToTransientObject(TransientObject* value, const Table* table) {
    // Without a table the message is still set, with an empty name in its placeholder.
    if (value)
        value->setErrorIdString(noValidTableMessage, table ? table->displayName() : "");
}

// The table parameter stays unnamed because this message has no placeholder to fill.
void VantrixAPI::setWrongTableFormatErrorToTransientObject(TransientObject* value, const Table*) {
    if (value)
        value->setErrorId(wrongTableFormatMessage);
}

bool VantrixAPI::setAnimationPolycurveFromTable(Table* table, PolycurveData& curve,
                                                std::vector<double>& times,
                                                TransientObject* error) {
    // The conversion needs an object to report into; without one from the caller, the reason lands
    // here and is dropped, leaving only the result.
    T refusal;
    return PolycurveTable::segmentsFromTable(table, nullptr, curve, &times,
                                             error ? *error : refusal);
}

void VantrixAPI::getAnimationPolycurveAsTable(Table* table, const PolycurveData& curve,
                                              const std::vector<double>& times) {
    if (table)
        PolycurveTable::segmentsToTable(table, curve, &times, 0, {}, 0, {0, 0, -1}, {1, 1, 1}, 0);
}
