// A dashboard element as a row of its panel's element table, which the panel's members and its
// dialog exchange.
#include "KorvantCore/displays/DashboardElementRows.h"

#include "KorvantCore/displays/DashboardElement.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/script/TransientObject.h"

#include <algorithm>

namespace {

using T = TransientObject;

} // namespace

namespace DashboardElementRows {

// Null for a value outside the list, so callers must be ready for it.
const char* nameOf(std::span<const char* const> names, int value) {
    return value >= 0 && static_cast<std::size_t>(value) < names.size() ? names[value] : nullptr;
}

// Answers -1 for no match because 0 is a valid index. Null entries are passed over, as comparing
// with a null pointer would be undefined.
int valueOf(std::span<const char* const> names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] && name == names[i])
            return static_cast<int>(i);
    return -1;
}

// Takes an integer cell alone; a real one is refused, not rounded. Table calls name the column
// before the row.
std::optional<std::int32_t> integerCell(const List& table, std::int32_t column, std::int32_t row) {
    T cell;
    table.getCell(column, row, cell);
    if (cell.getKind() != T::kindInteger)
        return std::nullopt;
    return cell.getInteger();
}

// Accepts integers as well as reals, so a maximum may be entered as 2 or as 2.0.
std::optional<double> numberCell(const List& table, std::int32_t column, std::int32_t row) {
    T cell;
    table.getCell(column, row, cell);
    if (cell.getKind() == T::kindInteger)
        return cell.getInteger();
    if (cell.getKind() == T::kindReal)
        return cell.getNumber();
    return std::nullopt;
}

std::optional<bool> booleanCell(const List& table, std::int32_t column, std::int32_t row) {
    T cell;
    table.getCell(column, row, cell);
    if (cell.getKind() != T::kindBoolean)
        return std::nullopt;
    return cell.getBoolean();
}

std::optional<std::string> stringCell(const List& table, std::int32_t column, std::int32_t row) {
    T cell;
    table.getCell(column, row, cell);
    const char* text = cell.getKind() == T::kindString ? cell.getString() : nullptr;
    if (!text)
        return std::nullopt;
    // Returned as a copy, because the text may belong to the local cell, which ends here.
    return std::string(text);
}

void setInteger(List& table, std::int32_t column, std::int32_t row, std::int32_t value) {
    T cell;
    cell.setInteger(value);
    table.setCell(column, row, cell, false);
}

void setReal(List& table, std::int32_t column, std::int32_t row, double value) {
    T cell;
    cell.setNumber(T::kindReal, value);
    table.setCell(column, row, cell, false);
}

void setBoolean(List& table, std::int32_t column, std::int32_t row, bool value) {
    T cell;
    cell.setBoolean(value);
    table.setCell(column, row, cell, false);
}

// Null becomes an empty string, which lets writeRow pass the result of nameOf directly.
void setString(List& table, std::int32_t column, std::int32_t row, const char* text) {
    T cell;
    cell.setString(text ? text : "");
    table.setCell(column, row, cell, false);
}

} // namespace DashboardElementRows

using namespace DashboardElementRows;

const char* DashboardElement::typeName(int type) {
    return nameOf(typeNames, type);
}

// Turns the -1 of an unknown name into 0, the answer for no type.
int DashboardElement::typeOfName(std::string_view name) {
    return std::max(valueOf(typeNames, name), 0);
}

// Writes the common cells, then lets the kind add its own. Cells that do not apply are left
// untouched: the alignment of bars and lamps, and the transparency of lamps.
void DashboardElement::writeRow(List& table, std::int32_t row) const {
    const DashboardElementData& d = *data_;
    setInteger(table, xColumn, row, d.x);
    setInteger(table, yColumn, row, d.y);
    // The cast to signed keeps the bits; readRow casts back.
    setInteger(table, colorColumn, row, static_cast<std::int32_t>(d.color));
    const char* type = typeName(elementType());
    setString(table, typeColumn, row, type ? type : "");
    setString(table, valueColumn, row, getText().c_str());
    if (elementType() == staticType || elementType() == textType)
        setString(table, alignColumn, row, nameOf(alignNames, d.align));
    if (elementType() != ledType)
        setBoolean(table, transparentColumn, row, d.transparent);
    writeKindCells(table, row);
}

// Changes the record in place, so elements sharing it change too; call makeOwnCopy first where
// that is not wanted. Position values are clamped and never count as faults.
int DashboardElement::readRow(const List& table, std::int32_t row) {
    DashboardElementData& d = *data_;
    // A value cell that is no string empties the text, whereas the cells below leave their fields
    // alone when the kind does not fit.
    setTextNoFree(stringCell(table, valueColumn, row).value_or(""));
    const auto byte = [](std::int32_t value) {
        return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
    };
    if (auto x = integerCell(table, xColumn, row))
        d.x = byte(*x);
    if (auto y = integerCell(table, yColumn, row))
        d.y = byte(*y);
    if (auto color = integerCell(table, colorColumn, row))
        d.color = static_cast<std::uint32_t>(*color);
    if (auto transparent = booleanCell(table, transparentColumn, row))
        d.transparent = *transparent;
    // An unknown alignment name keeps the old alignment and reports its column, while a cell that
    // is no string is passed over without a fault. The remaining cells are still read.
    int fault = 0;
    if (auto align = stringCell(table, alignColumn, row)) {
        if (const int value = valueOf(alignNames, *align); value >= 0)
            d.align = static_cast<std::uint8_t>(value);
        else
            fault = alignColumn;
    }
    // The fault so far goes along, so that the kind can keep it ahead of its own.
    return readKindCells(table, row, fault);
}
