/*
 * Tells the older query table layout from the current one and rewrites the older in place. isOld
 * only reads; convert assumes an older table and does not check, so isOld has to be asked first. A
 * second convert would take the parentheses for depth 0 and shift the columns again.
 */
#include "KorvantCore/attributes/QueryTableLayout.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::int32_t depthColumn = 1;
constexpr std::int32_t conditionColumn = 3;
constexpr std::int32_t valueColumn = 4;
constexpr std::int32_t closingColumn = 5;
constexpr std::int32_t columns = 7;
// The seven headers: opening parentheses, attribute, condition, value, closing parentheses,
// operator, comment.
constexpr std::uint32_t headings[columns] = {9041, 8956, 8977, 9161, 9041, 9081, 8974};

// The view may point into cell, so it must be used before cell is filled again. Cells without text
// give an empty view.
std::string_view textOf(const List& table, std::int32_t column, std::int32_t row,
                        TransientObject& cell) {
    table.getCell(column, row, cell);
    return cell.getKind() == TransientObject::kindString && cell.getString()
               ? std::string_view(cell.getString())
               : std::string_view();
}

void setText(List& table, std::int32_t column, std::int32_t row, const std::string& text) {
    if (text.empty()) {
        table.clearCell(column, row, false);
        return;
    }
    TransientObject cell;
    cell.setString(text.c_str());
    table.setCell(column, row, cell, false);
}

// A value the older layout compared with "=" that the tolerant "==" compares now.
bool isNumberLike(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == ' ' || c == '+' || c == ',' || c == '-' || c == '.' ||
              c == '/' || c == ':'))
            return false;
    return true;
}

// The mask keeps the depth within 0 to 127, so it can serve as a string length: "3" gives 3, "130"
// gives 2, and text without a leading number 0.
std::int32_t depthOf(std::string_view text) {
    return text.empty() ? 0 : std::atoi(std::string(text).c_str()) & 0x7F;
}

} // namespace

bool QueryTableLayout::isOld(const List& table) {
    TransientObject cell;
    for (std::int32_t row = table.lastUsedRow(); row >= 1; --row) {
        const std::string_view opening = textOf(table, depthColumn, row, cell);
        if (opening.starts_with('('))
            return false;
        if (!opening.empty() && opening[0] >= '0' && opening[0] <= '9')
            return true;
        const std::string_view closing = textOf(table, closingColumn, row, cell);
        if (closing.starts_with(')'))
            return false;
        // In the older layout this column holds the operator, so "and" or "|" marks a table as
        // old.
        if (!closing.empty() && closing[0] < '}')
            return true;
    }
    return false;
}

void QueryTableLayout::convert(List& table) {
    for (std::int32_t column = 1; column <= columns; ++column)
        table.headColumn(column, table.cellFormatType(column, 1), headings[column - 1]);
    const std::int32_t rows = table.lastUsedRow();
    std::int32_t base = 0;
    std::int32_t previous = 0;
    TransientObject cell;
    for (std::int32_t row = 1; row <= rows; ++row) {
        // Both reads share cell, which works because the comparison with "=" is finished before
        // the second read starts.
        if (textOf(table, conditionColumn, row, cell) == "=" &&
            isNumberLike(textOf(table, valueColumn, row, cell)))
            setText(table, conditionColumn, row, "==");
        // Column 6 must move to 7 before 5 moves to 6, or the operator would overwrite the
        // comment.
        for (std::int32_t column : {6, 5}) {
            table.getCell(column, row, cell);
            if (cell.getKind() == TransientObject::kindVoid)
                table.clearCell(column + 1, row, false);
            else
                table.setCell(column + 1, row, cell, false);
        }
        table.clearCell(closingColumn, row, false);
        const std::int32_t depth = depthOf(textOf(table, depthColumn, row, cell));
        // A first row at depth 1 makes 1 the base level, which needs no parentheses; otherwise the
        // base is 0. Depths 1, 2, 1 thus put "(" and ")" both in row 2, while depths 2, 2 put "(("
        // in row 1 and "))" in row 2.
        if (row == 1) {
            base = depth == 1 ? 1 : 0;
            previous = base;
        }
        setText(table, depthColumn, row,
                depth > previous ? std::string(depth - previous, '(') : std::string());
        // The drop shows only one row later, so the closings go into the row before, whose column
        // 5 its own pass has already cleared.
        if (depth < previous)
            setText(table, closingColumn, row - 1, std::string(previous - depth, ')'));
        previous = depth;
    }
    // No further row follows to reveal a drop, so groups still open are closed in the last row.
    if (rows >= 1 && previous > base)
        setText(table, closingColumn, rows, std::string(previous - base, ')'));
}
