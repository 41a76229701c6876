/*
 * Turns a list into printed pages by splitting it both ways: its columns are measured and packed
 * into groups that fit the page width, then its rows are taken in blocks that fit the page height,
 * and each block is printed group by group. The groups also yield the column stops, which must
 * reach the printer before a row is printed, since cells are placed by stop number. Nested lists
 * follow once the table's font and stops are gone. Each of them runs through the same path with
 * its own print settings, so lists inside nested lists are reached too.
 */
#include "KorvantCore/lists/ListPrintout.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/script/TransientObject.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr std::size_t nestedLineBreaks = 2;

} // namespace

void ListPrintout::print(List& list) {
    const std::uint8_t flags = list.printFlags();
    const ListFormat* format = list.format();
    const bool rowNames = format && format->hasRowIndex();
    const bool header = format && format->hasColumnIndex() && (flags & headerRow);
    const int leading = (flags & rowNumbers) ? characterWidth(rowNumberCharacters) : 0;
    const Groups groups = groupColumns(columnsOf(list, flags, rowNames),
                                       rowNames && (flags & repeatRowNames), leading);
    const int groupCount = static_cast<int>(groups.size());
    printer_.setColumnStops(stopsFor(groups, leading));
    printer_.selectFont(DocumentationPrinter::fixedFont);
    const int pitch = printer_.lineHeight() + printer_.lineGap();
    const int headingLines =
        ((flags & columnNumbers) ? 1 : 0) + ((flags & columnNames) ? 1 : 0) + (header ? 1 : 0);
    const std::int32_t lastRow = list.lastUsedRow();
    std::int32_t row = 1;
    // An empty list still gets one pass: with lastRow 0 the block ends at 0, the headings are
    // printed, no row follows and the loop ends.
    do {
        // Asked again after a page change, because the printer's position has moved. With 1000
        // units left, a pitch of 20 and 2 heading lines there is room for 1000 / 20 - 2 = 48 rows.
        const auto rowsRoom = [&] {
            return (printer_.pageHeight() - printer_.bottomMargin() - printer_.y()) / pitch -
                   headingLines;
        };
        if (rowsRoom() <= 0) {
            printer_.newPage();
            printer_.startPage();
        }
        // A block holds at least one row even when the headings take up the page; with none, row
        // would not advance and the loop would not end.
        const std::int32_t blockEnd = std::min(lastRow, row + std::max(rowsRoom(), 1) - 1);
        for (int group = 0; group < groupCount; ++group) {
            printer_.setColumnGroups(groupCount);
            const std::vector<Column>& columns = groups[static_cast<std::size_t>(group)];
            // Stops count from 1, and row numbers take the first one when they are printed.
            // printRow numbers its stops the same way, which keeps headings above their cells.
            const int first = leading > 0 ? 2 : 1;
            if (flags & columnNumbers) {
                for (std::size_t i = 0; i < columns.size(); ++i) {
                    printer_.tabToColumn(first + static_cast<int>(i));
                    printer_.printUtf8Piece(std::to_string(columns[i].index).c_str());
                }
                printer_.newLine();
            }
            if (flags & columnNames) {
                for (std::size_t i = 0; i < columns.size(); ++i) {
                    printer_.tabToColumn(first + static_cast<int>(i));
                    printer_.printUtf8Piece(
                        cellText(list, columns[i].index, 0, columns[i].characters - 1, false)
                            .c_str());
                }
                printer_.newLine();
            }
            if (header) {
                printRow(list, 0, columns, flags, leading > 0);
            }
            for (std::int32_t r = row; r <= blockEnd; ++r) {
                printRow(list, r, columns, flags, leading > 0);
            }
            // A page is started after every group except the last group of the last block, so the
            // printer stays on the final page for whatever follows.
            if (group + 1 < groupCount || blockEnd < lastRow) {
                printer_.newPage();
                printer_.startPage();
            }
        }
        row = blockEnd + 1;
    } while (row <= lastRow);
    // Undone before the nested lists, whose paths are printed ahead of their own tables and must
    // not meet this table's font or stops.
    printer_.selectFont(DocumentationPrinter::bodyFont);
    printer_.removeColumnStops();
    if (flags & nestedLists) {
        printNestedLists(list);
    }
}

int ListPrintout::characterWidth(int characters) const {
    // Multiplies before dividing to lose less to integer division: 5 characters at a line height
    // of 34 give 5 * 34 * 10 / 17 = 100.
    return characters * printer_.lineHeight() * 10 / charactersPerTenLineHeights;
}

std::vector<ListPrintout::Column> ListPrintout::columnsOf(List& list, std::uint8_t flags,
                                                          bool rowNames) const {
    std::vector<Column> columns;
    ListFormat* format = list.format();
    for (std::int32_t column = rowNames ? 0 : 1; column <= list.columnCount(); ++column) {
        int characters = format ? format->getColumnWidth(column) : ListFormat::typeWidth(0);
        // Cell texts are cut to one character less than their column. The extra character makes up
        // for it: a format width of 10 shows 10 characters with this flag and 9 without.
        if (flags & displayWidths) {
            ++characters;
        }
        characters = std::max(characters, 1);
        columns.push_back({column, characters, characterWidth(characters)});
    }
    return columns;
}

// Fills groups from left to right. With 100 usable, no leading, repeated row names of 20 and three
// columns of 40, the first group takes 20 + 40 + 40 and the second 20 + 40.
ListPrintout::Groups ListPrintout::groupColumns(const std::vector<Column>& columns,
                                                bool repeatFirst, int leading) const {
    const int usable = printer_.pageWidth() - printer_.leftMargin() - printer_.rightMargin();
    Groups groups(1);
    int used = leading;
    bool repeating = repeatFirst;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        Column column = columns[i];
        std::vector<Column>* group = &groups.back();
        const std::size_t leadingColumns = repeating && groups.size() > 1 ? 1 : 0;
        if (group->size() > leadingColumns && used + column.width > usable) {
            groups.emplace_back();
            group = &groups.back();
            used = leading;
            // The row names stand again in front while they leave room for a column.
            if (repeating && used + columns.front().width < usable) {
                group->push_back(columns.front());
                used += columns.front().width;
            } else {
                repeating = false;
            }
        }
        if (used + column.width > usable) {
            // A column too wide even for a fresh group is cut to the room left, and its character
            // count is worked back from the new width by the inverse of characterWidth.
            column.width = std::max(usable - used, 0);
            column.characters = column.width * charactersPerTenLineHeights /
                                std::max(printer_.lineHeight() * 10, 1);
        }
        group->push_back(column);
        used += column.width;
    }
    return groups;
}

std::unique_ptr<DocumentationPrinter::ColumnStops> ListPrintout::stopsFor(const Groups& groups,
                                                                          int leading) const {
    std::size_t widest = 0;
    for (const std::vector<Column>& group : groups) {
        widest = std::max(widest, group.size());
    }
    auto stops = std::make_unique<DocumentationPrinter::ColumnStops>();
    // The row numbers' column, the group's columns and the end of the last of them.
    stops->columns = static_cast<int>(widest) + (leading > 0 ? 1 : 0) + 1;
    stops->groups = static_cast<int>(groups.size());
    for (const std::vector<Column>& group : groups) {
        std::vector<std::int32_t> offsets;
        if (leading > 0) {
            offsets.push_back(0);
        }
        std::int32_t x = leading;
        for (const Column& column : group) {
            offsets.push_back(x);
            x += column.width;
        }
        offsets.push_back(x);
        // Groups share one flat table of offsets, so shorter ones are filled up with -1 to the
        // common length. With leading 30 and a widest group of two, a group with a single column
        // of 50 becomes 0, 30, 80, -1.
        offsets.resize(static_cast<std::size_t>(stops->columns), -1);
        stops->offsets.insert(stops->offsets.end(), offsets.begin(), offsets.end());
    }
    return stops;
}

void ListPrintout::printRow(List& list, std::int32_t row, const std::vector<Column>& group,
                            std::uint8_t flags, bool numbered) {
    printer_.drawTableRules(1);
    // Row 0 holds the column names and goes without a number, though its cells still start at stop
    // 2.
    if (numbered && row > 0) {
        printer_.printUtf8Piece(std::to_string(row).c_str());
    }
    const int first = numbered ? 2 : 1;
    for (std::size_t i = 0; i < group.size(); ++i) {
        printer_.tabToColumn(first + static_cast<int>(i));
        printer_.printUtf8Piece(cellText(list, group[i].index, row, group[i].characters - 1,
                                         (flags & displayWidths) != 0)
                                    .c_str());
    }
    printer_.newLine();
}

void ListPrintout::printNestedLists(List& list) {
    list.visitNestedLists([this](List& nested, std::int32_t, std::int32_t) {
        if (!printer_.atTopOfPage()) {
            printer_.newPage();
            printer_.startPage();
        }
        for (std::size_t i = 0; i < nestedLineBreaks; ++i) {
            printer_.newLine();
        }
        printer_.printUtf8(nested.getPath().value_or(std::string()).c_str());
        for (std::size_t i = 0; i < nestedLineBreaks; ++i) {
            printer_.newLine();
        }
        print(nested);
    });
}

std::string ListPrintout::cellText(List& list, std::int32_t column, std::int32_t row,
                                   int characters, bool keepEnd) {
    List::CellText record;
    record.column = column;
    record.row = row;
    TransientObject value;
    list.getCellText(record, false, value);
    std::u16string text = BaseDLL::toUnicodeString(record.text ? record.text : "");
    const std::size_t room = static_cast<std::size_t>(std::max(characters, 0));
    if (text.size() > room) {
        // With room for 3, "12345" becomes "345" when the end is kept and "123" otherwise. The cut
        // is made on UTF-16 units, so it does not split the bytes of a UTF-8 character such as an
        // umlaut.
        text = keepEnd ? text.substr(text.size() - room) : text.substr(0, room);
    }
    return BaseDLL::toUtf8String(text);
}
