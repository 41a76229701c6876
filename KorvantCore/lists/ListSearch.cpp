// Searching, sorting and statistics of lists: range arguments, the search cursor of `find`, the
// aggregation over ranges, the stable row sort and the multiset intersection of two lists.
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Value = TransientObject;

namespace SearchMember {
// Ids by which performSearchMember picks a handler. findMember also looks at them to tell its
// variants apart.
enum Id : std::int32_t {
    find = 12,
    findAttr = 13,
    findFloor = 14,
    findCeil = 15,
    getCursorY = 16,
    determineRange = 17,
    minMember = 26,
    maxMember = 27,
    sumMember = 28,
    minAttr = 29,
    maxAttr = 30,
    sumAttr = 31,
    sortMember = 36,
    intersection = 43,
    inOrder = 49,
    meanValue = 53,
    standardDeviationAttr = 56,
    standardDeviation = 57,
    meanValueAttr = 58,
};
} // namespace SearchMember

// What aggregateRanges is to answer. The deviation has no case of its own there but is the default
// branch, so a new kind needs its own case or it would return a deviation.
enum searchAggregate : int {
    searchSumOf = 1,
    searchMinimumOf = 2,
    searchMaximumOf = 3,
    searchMeanOf = 4,
    searchDeviationOf = 5
};

constexpr std::uint32_t searchWrongCountMessage = 8040;
constexpr std::uint32_t searchIncompatibleTypesMessage = 8044;
constexpr std::uint32_t searchDifferentTypesMessage = 8284;
constexpr std::uint32_t searchIllegalIndexMessage = 8476;
constexpr std::uint32_t searchIllegalDimensionMessage = 8542;
constexpr std::uint32_t searchValueMessage = 8545;
constexpr std::uint32_t searchBeyondDimensionsMessage = 8550;
constexpr std::uint32_t searchRangeBeyondMessage = 8830;
constexpr std::uint32_t searchUnknownIndexMessage = 9181;
constexpr std::uint32_t searchUnknownKeywordMessage = 9182;
constexpr std::uint32_t searchNotAVariableMessage = 8189;

// Gives error messages a member name that can be printed even when the request carries none.
const char* searchMemberText(const MemberAccess& request) {
    return request.name ? request.name->getText() : "";
}

// "up"/"auf" 1, "down"/"ab" 2, else 0; ASCII letters folded.
int searchDirectionOf(const char* text) {
    // No text counts as no keyword. The callers treat 0 differently: sortMember reports an error,
    // while inOrderMember takes the text for the column of the next group unless it is empty.
    if (!text)
        return 0;
    if (compareNamesNoCase(text, "up") == 0 || compareNamesNoCase(text, "auf") == 0)
        return 1;
    if (compareNamesNoCase(text, "down") == 0 || compareNamesNoCase(text, "ab") == 0)
        return 2;
    return 0;
}

// Dates count as numbers here, so they can be summed and compared as plain cells.
bool searchIsNumber(const Value& value) {
    return Value::isNumberKind(value.getKind()) || Value::isDateKind(value.getKind());
}

// The sort key of one row.
struct searchSortKey {
    // The row's number before sorting; once the keys are sorted, these numbers in sequence are the
    // new order. Of the two fields below, the one belonging to the column's key kind is compared,
    // the other stays at 0 or empty.
    std::int32_t row;
    double number;
    std::string text;
};

enum class searchKeyKind { text, number, display };

// Decides for a whole column how its rows are compared. Types not listed are ordered by the text
// they display, so among them "10" comes before "9", as it does for strings.
searchKeyKind searchKeyKindOf(std::uint8_t dataType) {
    switch (dataType) {
    case ldtString:
        return searchKeyKind::text;
    case ldtBoolean:
    case ldtInteger:
    case ldtReal:
    case ldtTime:
    case ldtDate:
    case ldtMoney:
    case ldtLength:
    case ldtWeight:
    case ldtDateTime:
    case ldtSpeed:
    case ldtAcceleration:
        return searchKeyKind::number;
    default:
        return searchKeyKind::display;
    }
}

// The first column and row a range may name (0 where the index line is in use, else 1), and the
// fixed counts (-1 for none), as the format holds them.
List::Range admittedArea(const ListFormat* format) {
    // The index lines in use, not the sorted-index flags of their columns.
    std::uint8_t flags = format ? format->flags() : 0;
    // In the field order of Range: column1, row1, column2, row2. Without a format this is {1, 1,
    // -1, -1}; a row index line opens column 0, and a column index line opens row 0.
    return {flags & ListFormat::rowIndexFlag ? 0 : 1, flags & ListFormat::columnIndexFlag ? 0 : 1,
            format ? format->maxColumn() : -1, format ? format->maxRow() : -1};
}

} // namespace

bool List::resolveColumnNumber(TransientObject& result, const TransientObject& value,
                               std::int32_t& column) {
    switch (value.getKind()) {
    case Value::kindInteger:
        column = value.getInteger();
        return true;
    case Value::kindReal: {
        double number = std::trunc(value.getNumber());
        // Tested before the cast, because converting a double beyond the integer range is
        // undefined.
        if (!Value::fitsInteger(number)) {
            result.setErrorId(CommonMessages::outOfRange);
            return false;
        }
        column = static_cast<std::int32_t>(number);
        return true;
    }
    default: {
        const char* name = value.getKind() == Value::kindString ? value.getString() : nullptr;
        column = name ? findIndexByName(0, 0, name) : -1;
        if (column >= 0)
            return true;
        result.setErrorIdArg(searchUnknownIndexMessage,
                             MsgArg::fromString(getPath().value_or("").c_str()));
        return false;
    }
    }
}

// Reads range arguments into out, filling missing coordinates from the format or the used area. On
// false the error is in result, and ranges read before the failing argument remain in out. Without
// strict, arguments that are not ranges are skipped silently. The ends are not put in order; a
// range running backwards makes the scanning loops do nothing.
bool List::parseRanges(const char* memberName, TransientObject& result, std::vector<Range>& out,
                       TransientObject* const* arguments, std::int32_t count, bool strict) {
    const auto [firstColumn, firstRow, maxColumn, maxRow] = admittedArea(format_);
    if (count == 0) {
        // An end without a fixed count stays -1 here, whereas the ranges read below replace it
        // with the last used column or row.
        out.push_back({firstColumn, firstRow, maxColumn, maxRow});
        return true;
    }
    // One-column lists have rows alone to choose from, so they take a single coordinate per corner
    // and do not accept index names.
    bool oneColumn = isKindOf(List_1D::Class());
    std::string path = getPath().value_or("");
    // A coordinate: a number, or an index name of the column or row line.
    auto coordinate = [&](const Value* value, bool column, std::int32_t& out) {
        if (value->getKind() == Value::kindInteger) {
            out = value->getInteger();
            return true;
        }
        if (Value::isNumberKind(value->getKind())) {
            // Cut to the whole part, so 2.9 names row 2. The range check before the cast keeps the
            // conversion defined.
            double number = std::trunc(value->numericValue());
            out = Value::fitsInteger(number) ? static_cast<std::int32_t>(number) : 0;
            return true;
        }
        const char* name = value->getKind() == Value::kindString ? value->getString() : nullptr;
        out = name && !oneColumn ? findIndexByName(0, column ? 0 : 1, name) : -1;
        if (out >= 0)
            return true;
        result.setErrorIdArg(oneColumn ? searchIllegalIndexMessage : searchUnknownIndexMessage,
                             MsgArg::fromString(path.c_str()));
        return false;
    };
    for (std::int32_t i = 0; i < count; ++i) {
        // Four pointers in the order column, row, column, row; a coordinate the script left out is
        // null.
        TransientObject* const* bounds = arguments[i]->rangeBounds();
        if (!bounds) {
            if (!strict)
                continue;
            result.setErrorIdArgs3(searchIncompatibleTypesMessage, MsgArg::fromString(memberName),
                                   MsgArg::fromInt(i + 1), MsgArg::fromString("listrange"));
            return false;
        }
        Range range{};
        // Worked out for each argument from the fixed count if there is one, otherwise from the
        // cells in use, so that an open end becomes a real number.
        std::int32_t lastColumn = maxColumn < 0 ? lastUsedColumn() : maxColumn;
        std::int32_t lastRow = maxRow < 0 ? lastUsedRow() : maxRow;
        if (oneColumn) {
            if ((bounds[0] && bounds[1]) || (bounds[2] && bounds[3])) {
                result.setErrorIdArg(searchIllegalDimensionMessage,
                                     MsgArg::fromString(path.c_str()));
                return false;
            }
            // The one coordinate may stand in either place of its corner. With a start of 3 and no
            // end, to is from and the range is row 3 alone; with an end and no start it begins at
            // the first row; with neither it covers all rows.
            const Value* from = bounds[0] ? bounds[0] : bounds[1];
            const Value* to = bounds[2] ? bounds[2] : bounds[3] ? bounds[3] : from;
            range.column1 = range.column2 = 1;
            range.row1 = firstRow;
            range.row2 = lastRow;
            if ((from && !coordinate(from, false, range.row1)) ||
                (to && !coordinate(to, false, range.row2)))
                return false;
        } else {
            // A complete first corner with no second one means a single cell: column 2, row 3
            // becomes (2,3) to (2,3). With the column alone, the range runs from that column to
            // the last one over all rows.
            bool singleCell = bounds[0] && bounds[1] && !bounds[2] && !bounds[3];
            range = {firstColumn, firstRow, lastColumn, lastRow};
            if ((bounds[0] && !coordinate(bounds[0], true, range.column1)) ||
                (bounds[1] && !coordinate(bounds[1], false, range.row1)) ||
                (bounds[2] && !coordinate(bounds[2], true, range.column2)) ||
                (bounds[3] && !coordinate(bounds[3], false, range.row2)))
                return false;
            if (singleCell) {
                range.column2 = range.column1;
                range.row2 = range.row1;
            }
        }
        // Checked after the defaults are filled in, with the argument's position counted from 1
        // for the message.
        if (!admitsRange(range, i + 1, result))
            return false;
        out.push_back(range);
    }
    return true;
}

// Tests each coordinate on its own against the index lines, the fixed counts and the general
// bounds. It does not compare the start of a range with its end.
bool List::admitsRange(const Range& range, std::int32_t position, TransientObject& result) {
    const auto [firstColumn, firstRow, maxColumn, maxRow] = admittedArea(format_);
    // Against the fixed count unsigned, so that no fixed count (-1) admits every value.
    auto admitted = [](std::int32_t value, std::int32_t first, std::int32_t max,
                       std::int32_t bound) {
        // A coordinate of -1 passes whatever the limits are, which is why aggregateRanges tests
        // for negative starts itself. With a fixed count of 10, 11 is refused; with -1 the
        // unsigned limit is 4294967295 and bound alone decides.
        return value == -1 ||
               (value >= first &&
                static_cast<std::uint32_t>(value) <= static_cast<std::uint32_t>(max) &&
                value <= bound);
    };
    if (admitted(range.column1, firstColumn, maxColumn, ListBounds::maxColumn) &&
        admitted(range.column2, firstColumn, maxColumn, ListBounds::maxColumn) &&
        admitted(range.row1, firstRow, maxRow, ListBounds::maxRow) &&
        admitted(range.row2, firstRow, maxRow, ListBounds::maxRow))
        return true;
    result.setErrorIdArgs2(searchRangeBeyondMessage, MsgArg::fromInt(position),
                           MsgArg::fromString(getPath().value_or("").c_str()));
    return false;
}

// Follows the path in a cell to its object and reads one attribute of it. False covers a cell that
// holds no path, a path that leads to no object and an attribute that cannot be read, so callers
// can pass over such cells without an error.
bool List::readCellAttribute(const TransientObject& cell, const ZYQ_TableStringEntry* attribute,
                             TransientObject& out) {
    // Cleared first, so that a cell without an object does not leave the previous cell's attribute
    // in out.
    out.setVoid();
    if (cell.getKind() != Value::kindPathVar)
        return false;
    Value object;
    object.setObjectFromPath(cell.getPathVar(), ownerFrame());
    auto* named = static_cast<NwObj*>(object.getPointer());
    if (object.getKind() != Value::kindObject || !named)
        return false;
    MemberAccess read;
    read.result = &out;
    read.name = attribute;
    return named->accessMember(read) && out.getKind() != Value::kindError;
}

// Continues the search from the cursor through the ranges in the order given, column by column and
// down each column. The state between calls is the cursor and searchCount_: a hit stores its cell
// and raises the count, a miss puts both back, so the call after a miss starts over. A cursor in
// none of the ranges counts as a miss, which is why findMember moves it into the first one
// beforehand.
bool List::findNext(const TransientObject& value, const std::vector<Range>& ranges,
                    const ZYQ_TableStringEntry* attribute, bool exactCase) {
    std::size_t i = 0;
    while (i < ranges.size() && !ranges[i].contains(cursorColumn_, cursorRow_))
        ++i;
    bool oneColumn = isKindOf(List_1D::Class());
    bool found = false;
    if (i < ranges.size()) {
        // A cursor coordinate of -1 stands for no position yet and starts at the edge of the
        // range.
        std::int32_t column = cursorColumn_ == -1 ? ranges[i].column1 : cursorColumn_;
        std::int32_t row = cursorRow_ == -1 ? ranges[i].row1 : cursorRow_;
        bool started = true;
        // With no hit so far the cursor's own cell is still to be tested. After one, the search
        // steps on: in the range (1,1) to (2,3) a hit at column 1, row 3 leads to column 2, row 1,
        // and a hit at (2,3) leads to the first corner of the next range.
        if (searchCount_ > 0) {
            // Go on behind the last hit.
            if (++row > ranges[i].row2) {
                row = ranges[i].row1;
                if (++column > ranges[i].column2) {
                    started = ++i < ranges.size();
                    if (started) {
                        column = ranges[i].column1;
                        row = ranges[i].row1;
                    }
                }
            }
            setCursor(column, row);
        }
        // Row 0 of a one-column list is not searched from the starting position, even if the range
        // begins there.
        if (oneColumn) {
            column = std::max(column, 1);
            row = std::max(row, 1);
        }
        Value cell;
        Value attributeValue;
        // Only a search for void finds a cell beyond the extents.
        bool voidMatches = !attribute && value.getKind() == Value::kindVoid;
        // Just the first range visited begins at the resumed cell; the ranges after it begin at
        // their own corner.
        for (bool first = true; started && !found && i < ranges.size(); ++i, first = false) {
            // Cutting the range to the list's extents keeps a range with far ends from visiting
            // cells that do not exist.
            const Range range = voidMatches ? ranges[i] : cellsIn(ranges[i]);
            std::int32_t startColumn = first ? column : range.column1;
            for (std::int32_t c = startColumn; !found && c <= range.column2; ++c) {
                // The column's type is looked at once, at the first row above 0, and a type that
                // cannot hold the value ends the whole column. A cell in row 0 is compared before
                // that check.
                bool typeChecked = false;
                for (std::int32_t r = first && c == startColumn ? row : range.row1; r <= range.row2;
                     ++r) {
                    if (!typeChecked && r > 0 &&
                        (attribute || value.getKind() != Value::kindVoid)) {
                        typeChecked = true;
                        CellFormat format;
                        getFormat(format, c, r);
                        // Attributes are searched in object columns only.
                        if (attribute ? format.dataType != ldtObject
                                      : !valueFitsType(value, format.dataType))
                            break;
                    }
                    getEvaluatedCell(c, r, cell);
                    bool match = false;
                    if (attribute) {
                        // Void finds every object whose attribute can be read.
                        match = readCellAttribute(cell, attribute, attributeValue) &&
                                (value.getKind() == Value::kindVoid ||
                                 cellEquals(value, attributeValue, exactCase));
                        attributeValue.setVoid();
                    } else if (value.getKind() == Value::kindVoid) {
                        match = cell.getKind() == Value::kindVoid;
                    } else if (value.getKind() == Value::kindString &&
                               cell.getKind() == Value::kindListVar) {
                        // A cell holding a nested list matches a string by the list's name; a
                        // missing name is compared as an empty text.
                        const char* name = static_cast<const ListVar*>(cell.getPointer())->name();
                        name = name ? name : "";
                        match = exactCase ? std::strcmp(name, value.getString()) == 0
                                          : compareNamesNoCase(name, value.getString()) == 0;
                    } else {
                        match = cellEquals(value, cell, exactCase);
                    }
                    cell.setVoid();
                    if (match) {
                        // These two are what the next call resumes from, and the cursor is also
                        // what getCursorY reports.
                        ++searchCount_;
                        setCursor(c, r);
                        found = true;
                        break;
                    }
                }
            }
        }
    }
    if (!found) {
        // Back to the start of the search area with no hits, so a script loop that calls find
        // until it fails can be run again.
        setCursor(searchStartColumn_, searchStartRow_);
        searchCount_ = 0;
    }
    return found;
}

// Cuts the far ends to the list's extents and leaves the near ones alone. With 5 columns and 10
// rows, (3,1) to (8,20) becomes (3,1) to (5,10); a range starting at column 7 ends up with column2
// below column1 and is not entered by the loops.
List::Range List::cellsIn(Range range) const {
    range.column2 = std::min(range.column2, columnExtent());
    range.row2 = std::min(range.row2, rowExtent());
    return range;
}

// Gathers sum, squares, extreme value and count in one pass and picks the answer by kind
// afterwards. Cells without a number are skipped and do not count towards the mean. A cell lying
// in two of the ranges counts twice.
bool List::aggregateRanges(const std::vector<Range>& ranges, TransientObject& result, int kind,
                           const ZYQ_TableStringEntry* attribute) {
    double sum = 0;
    double squares = 0;
    double kept = 0;
    std::int32_t n = 0;
    std::int32_t keptColumn = 0;
    std::int32_t keptRow = 0;
    Value cell;
    Value attributeValue;
    for (const Range& given : ranges) {
        // A start of -1 gets through admitsRange but names no cell, so it is refused before the
        // loops could read with it.
        if (given.column1 < 0 || given.row1 < 0) {
            result.setErrorIdArg(searchBeyondDimensionsMessage,
                                 MsgArg::fromString(getPath().value_or("").c_str()));
            return false;
        }
        const Range range = cellsIn(given);
        for (std::int32_t c = range.column1; c <= range.column2; ++c)
            for (std::int32_t r = range.row1; r <= range.row2; ++r) {
                getEvaluatedCell(c, r, cell);
                const Value* number = &cell;
                if (attribute) {
                    // Attributes count as plain numbers only; dates do not.
                    if (!readCellAttribute(cell, attribute, attributeValue) ||
                        !Value::isNumberKind(attributeValue.getKind()))
                        continue;
                    number = &attributeValue;
                } else if (!searchIsNumber(cell)) {
                    continue;
                }
                double x = number->numericValue();
                // The first number is taken whatever its value, so the initial 0 of kept cannot
                // pass for a minimum or maximum. The strict comparisons leave the first of several
                // equal extremes in place.
                bool better = n == 0 || (kind == searchMinimumOf && x < kept) ||
                              (kind == searchMaximumOf && x > kept);
                if (better) {
                    kept = x;
                    keptColumn = c;
                    keptRow = r;
                }
                ++n;
                sum += x;
                squares += x * x;
            }
    }
    double answer = 0;
    switch (kind) {
    case searchSumOf:
        answer = sum;
        break;
    case searchMinimumOf:
    case searchMaximumOf:
        // Minimum and maximum also move the cursor to their cell, so a script can ask for its row
        // afterwards. Without a number the answer is 0 and the cursor stays.
        answer = n > 0 ? kept : 0;
        if (n > 0)
            setCursor(keptColumn, keptRow);
        break;
    case searchMeanOf:
        answer = n >= 1 ? sum / n : 0;
        break;
    default: {
        // Sample deviation, divided by n - 1. For 2, 4 and 6 the sum is 12, the squares 56 and the
        // mean 4, so (56 - 96 + 48) / 2 = 4 and the answer is 2. Fewer than two numbers give 0.
        double mean = n > 0 ? sum / n : 0;
        double quotient = n > 1 ? (squares - 2 * mean * sum + mean * mean * n) / (n - 1) : 0;
        // Rounding can push the quotient of nearly equal numbers slightly below zero, where the
        // root would not be a number.
        answer = quotient > 0 ? std::sqrt(quotient) : 0;
        break;
    }
    }
    // The answer is a real for every kind, even when the cells hold integers.
    result.setNumber(Value::kindReal, answer);
    return true;
}

// Moves nothing at this level. sortByColumn passes the new order, in which entry i, counted from
// 0, is the old number of the row that comes to stand at i + 1.
void List::reorderRows(const std::int32_t*, std::int32_t) {}

// Does nothing here. insertSorted calls it to open an empty row at the given number and then fills
// that row through putCell.
void List::insertRow(std::int32_t) {}

// Does nothing here. It is the counterpart of insertRow, called by insertSorted when a value for
// the new row is refused.
void List::removeRow(std::int32_t) {}

// Sorts rows 1 to the last used one by a single column, leaving row 0 in place. The keys are
// evaluated once beforehand, so formulas do not run during comparisons. Rows with equal keys keep
// their order in both directions, and sortMember builds its sort over several columns on that.
void List::sortByColumn(std::int32_t column, int direction) {
    std::int32_t n = lastUsedRow();
    if (n < 2)
        return;
    // The type found at row 1 decides the kind of key for the entire column.
    std::uint8_t dataType = cellFormatType(column, 1);
    searchKeyKind kind = searchKeyKindOf(dataType);
    std::vector<searchSortKey> keys;
    keys.reserve(static_cast<std::size_t>(n));
    Value cell;
    for (std::int32_t row = 1; row <= n; ++row) {
        searchSortKey key{row, 0, {}};
        getEvaluatedCell(column, row, cell);
        // An empty cell is sorted as if it held the default value of the column's type, not apart
        // from the others.
        if (cell.getKind() == Value::kindVoid)
            defaultValue(cell, dataType);
        if (cell.getKind() == Value::kindError) {
            // A formula that fails sorts as the empty key.
        } else if (kind == searchKeyKind::text) {
            key.text = cell.getKind() == Value::kindString ? cell.getString() : "";
        } else if (kind == searchKeyKind::number) {
            // False sorts as 0 and true as 1; a value that is no number in a number column counts
            // as 0.
            key.number = cell.getKind() == Value::kindBoolean ? (cell.getBoolean() ? 1 : 0)
                         : searchIsNumber(cell)               ? cell.numericValue()
                                                              : 0;
        } else {
            CellFormat format;
            getFormat(format, column, row);
            key.text = cellDisplayText(cell, format.formatString);
        }
        cell.setVoid();
        keys.push_back(std::move(key));
    }
    bool ascending = direction == 1;
    auto before = [&](const searchSortKey& a, const searchSortKey& b) {
        // Descending swaps the operands instead of negating the result: equal keys must compare
        // false both ways, as stable_sort requires, and so keep their order.
        if (kind == searchKeyKind::number)
            return ascending ? a.number < b.number : b.number < a.number;
        return ascending ? a.text < b.text : b.text < a.text;
    };
    std::stable_sort(keys.begin(), keys.end(), before);
    // Values 30, 10, 20 in rows 1 to 3, sorted ascending, give the order 2, 3, 1.
    std::vector<std::int32_t> order;
    order.reserve(keys.size());
    for (const searchSortKey& key : keys)
        order.push_back(key.row);
    makeOwn(contentsPart);
    reorderRows(order.data(), n);
    // The formats travel with their rows, in the same order as the contents. format_ is read after
    // this call, so the reordering goes to the format that makeOwn leaves in place.
    makeOwn(formatPart);
    if (format_)
        format_->reorderRows(order.data(), n);
}

// Appends the non-empty values of the range to target, which must be a List_1D because it is cast
// to one. The columns must share the data type of the first; a different one returns false,
// possibly after some values have been added, so the caller has to discard target.
bool List::collectRangeValues(const Range& range, List& target) {
    std::uint8_t dataType = format_ ? format_->getColumnDataType(range.column1) : 0;
    target.setDataType(dataType);
    auto& entries = static_cast<List_1D&>(target);
    Value cell;
    for (std::int32_t c = range.column1; c <= range.column2; ++c) {
        if ((format_ ? format_->getColumnDataType(c) : 0) != dataType)
            return false;
        for (std::int32_t r = range.row1; r <= range.row2; ++r) {
            getCell(c, r, cell);
            resolveCellValue(cell);
            if (cell.getKind() != Value::kindVoid) {
                cell.makeOwned();
                // Inserted behind the last used row, so the values close up and empty cells leave
                // no gaps.
                entries.insertAt(entries.usedRows() + 1, cell, true);
            }
            cell.setVoid();
        }
    }
    return true;
}

// Without range arguments the members work on the used cells from (1,1), which leaves out the
// index lines. parseRanges with no arguments would include those and could leave the ends open.
bool List::rangesOrUsedArea(MemberAccess& request, std::vector<Range>& ranges, std::int32_t count) {
    if (count == 0) {
        ranges.push_back({1, 1, lastUsedColumn(), lastUsedRow()});
        return true;
    }
    return parseRanges(searchMemberText(request), *request.result, ranges, request.arguments, count,
                       true);
}

// Arguments are the ranges, then for findAttr the attribute name, then the value, so request must
// bring at least one argument, or two for findAttr. Having no ranges means the used area. The
// answer is a boolean, with the place of the hit left in the cursor.
void List::findMember(MemberAccess& request, std::int32_t id) {
    std::int32_t count = request.argumentCount;
    const Value& value = *request.arguments[count - 1];
    // A range in last place means that the value to look for is absent.
    if (value.getKind() == Value::kindListRange) {
        request.result->setErrorIdArg(searchValueMessage,
                                      MsgArg::fromString(searchMemberText(request)));
        return;
    }
    bool byAttribute = id == SearchMember::findAttr;
    std::int32_t rangeCount = count - (byAttribute ? 2 : 1);
    const char* attributeName = byAttribute ? request.arguments[count - 2]->getString() : nullptr;
    std::vector<Range> ranges;
    if (!rangesOrUsedArea(request, ranges, rangeCount))
        return;
    // Plain find goes on from wherever the cursor stands, which is how repeated calls step through
    // the hits; the other variants first return to the start of the search area.
    if (id != SearchMember::find)
        setCursor(searchStartColumn_, searchStartRow_);
    // A cursor outside the given ranges, for instance after a search elsewhere, would make
    // findNext give up at once. It is moved to the first corner with the count at 0, so that this
    // corner cell is tested too.
    if (std::none_of(ranges.begin(), ranges.end(), [&](const Range& range) {
            return range.contains(cursorColumn_, cursorRow_);
        })) {
        setCursor(ranges[0].column1, ranges[0].row1);
        searchCount_ = 0;
    }
    bool found = false;
    if (byAttribute) {
        ZYQ_TableString attribute(attributeName ? attributeName : "");
        found = findNext(value, ranges, attribute.getEntry(), false);
    } else {
        // exactCase is false in both calls of findNext, so names of nested lists are matched
        // without regard to case.
        found = id == SearchMember::find        ? findNext(value, ranges, nullptr, false)
                : id == SearchMember::findFloor ? findFloor(value, ranges)
                                                : findCeil(value, ranges);
    }
    request.result->setBoolean(found);
}

// If the ranges cannot be read, their error is already in the result and nothing more is done.
void List::statisticsMember(MemberAccess& request, int kind) {
    std::vector<Range> ranges;
    if (rangesOrUsedArea(request, ranges, request.argumentCount))
        aggregateRanges(ranges, *request.result, kind, nullptr);
}

// The attribute name is the last argument and whatever precedes it are ranges, so at least one
// argument is needed. With no others the used area is taken.
void List::attributeStatisticsMember(MemberAccess& request, int kind) {
    std::int32_t count = request.argumentCount;
    const char* attributeName = request.arguments[count - 1]->getString();
    if (request.arguments[count - 1]->getKind() != Value::kindString) {
        request.result->setErrorIdArgs3(searchIncompatibleTypesMessage,
                                        MsgArg::fromString(searchMemberText(request)),
                                        MsgArg::fromInt(count), MsgArg::fromString("string"));
        return;
    }
    std::vector<Range> ranges;
    if (!rangesOrUsedArea(request, ranges, count - 1))
        return;
    ZYQ_TableString attribute(attributeName);
    aggregateRanges(ranges, *request.result, kind, attribute.getEntry());
}

// Expects a range followed by four variables. It shows how parseRanges fills in a range: with 4
// columns and 9 rows in use, no index lines and no fixed counts, a range naming just its first
// column 2 writes 2, 1, 4 and 9.
void List::determineRangeMember(MemberAccess& request) {
    std::vector<Range> ranges;
    if (!parseRanges(searchMemberText(request), *request.result, ranges, request.arguments, 1,
                     true))
        return;
    const Range& range = ranges[0];
    const std::int32_t coordinates[] = {range.column1, range.row1, range.column2, range.row2};
    // Each end goes into a variable of the caller; a missing variable stops the method, and the
    // others are still written.
    for (int i = 0; i < 4; ++i) {
        Value& target = *request.arguments[i + 1];
        // A variable of another number kind than integer receives the coordinate through
        // writeRealResult; the remaining variables are given an integer.
        if (!target.isVariable())
            Interpreter::raiseErrorId(searchNotAVariableMessage);
        else if (Value::isNumberKind(target.getKind()) && target.getKind() != Value::kindInteger)
            target.writeRealResult(coordinates[i]);
        else
            target.setInteger(coordinates[i]);
    }
    request.result->setVoid();
}

// Reads groups of column, value and optional direction, then inserts one row holding all the
// values. The arguments 2, "Oak", "up", 3, 5 make two groups: column 2 with "Oak" ascending, and
// column 3 with 5 and no direction. All groups are read and checked before insertSorted runs, so a
// wrong argument leaves the list unchanged.
void List::inOrderMember(MemberAccess& request) {
    Value& result = *request.result;
    std::int32_t count = request.argumentCount;
    TransientObject* const* arguments = request.arguments;
    std::vector<SortedGroup> groups;
    // The loop head does not advance i; the body does, by two or three arguments per group.
    for (std::int32_t i = 0; i < count;) {
        SortedGroup group{};
        if (!resolveColumnNumber(result, *arguments[i], group.column))
            return;
        // The new row gets a cell in every group's column.
        if (group.column < 0 || !ListBounds::admitsColumn(group.column)) {
            result.setErrorIdArg(searchBeyondDimensionsMessage,
                                 MsgArg::fromString(getPath().value_or("").c_str()));
            return;
        }
        // A column without a value is reported with the count that would be needed: a single
        // argument stops here with i at 1 and names 2.
        if (++i >= count) {
            result.setErrorIdArgs3(searchWrongCountMessage,
                                   MsgArg::fromString(searchMemberText(request)),
                                   MsgArg::fromInt(count), MsgArg::fromInt(i + 1));
            return;
        }
        group.value = arguments[i++];
        // An empty value is not checked, since insertSorted does not write it and leaves the cell
        // as the new row has it.
        if (group.value->getKind() != Value::kindVoid &&
            !checkValueForCell(result, *group.value, group.column, 1))
            return;
        // A direction keyword closes the group, so does an empty text; anything else is the
        // next group's column.
        if (i < count && arguments[i]->getKind() == Value::kindString) {
            // A text that is neither keyword nor empty is not consumed, so the next round looks it
            // up as an index name.
            const char* text = arguments[i]->getString();
            group.direction = searchDirectionOf(text);
            if (group.direction != 0 || !text || !*text)
                ++i;
        }
        groups.push_back(group);
    }
    insertSorted(result, searchMemberText(request), groups);
}

// Accepts every row at this level. insertSorted asks before it changes anything, with the row's
// number, and takes false as a reason to stop.
bool List::admitsInsertedRow(TransientObject&, const char*, std::int32_t) const {
    return true;
}

// Narrows the window from j to last group by group. If "Oak" fits rows 2 and 3 equally, the next
// group searches those two rows alone. A row equal in all directed groups is placed in front of
// its equals. Without a directed group j stays 1 and the new row goes to the top.
void List::insertSorted(TransientObject& error, const char* memberName,
                        const std::vector<SortedGroup>& groups) {
    std::int32_t j = 1;
    std::int32_t last = lastUsedRow();
    if (format_ && format_->hasRowIndex())
        last = std::max(rowExtent() - 1, 0);
    Value cell;
    for (const SortedGroup& group : groups) {
        // A group without direction has no say in the position; it just supplies a value.
        if (group.direction == 0)
            continue;
        std::int32_t r = j;
        int order = 2;
        for (; r <= last; ++r) {
            getEvaluatedCell(group.column, r, cell);
            order = compareForSearch(*group.value, cell);
            cell.setVoid();
            // An order of 2 does not stop the scan, so rows answering with it are passed over.
            if (order != 2 && (group.direction == 1 ? order >= 0 : order <= 0))
                break;
        }
        // No row in the window stops the new one, so it goes right behind the window. Later groups
        // have no equal keys left to decide between.
        if (r > last) {
            j = last + 1;
            break;
        }
        j = r;
        // The new key falls strictly before this row, so the position is settled and the remaining
        // groups need no look.
        if (order != 0)
            break;
        // Equal keys: the next group decides within their run.
        std::int32_t end = r;
        while (end + 1 <= last) {
            getEvaluatedCell(group.column, end + 1, cell);
            int next = compareForSearch(*group.value, cell);
            cell.setVoid();
            if (next != 0)
                break;
            ++end;
        }
        last = end;
    }
    if (!admitsInsertedRow(error, memberName, j))
        return;
    // In a full list the inserted row pushes the last one out; a refusal brings it back with
    // its looks.
    const std::int32_t pushedRow = lastUsedRow();
    std::vector<Value> pushedOut;
    std::vector<FormatChange> pushedLooks;
    // Taken before insertRow, which is when the last row would be lost. The copies start at column
    // 0, hence one more than the last used column, and makeOwned detaches them from the cells
    // about to move.
    if (j <= pushedRow && exceedsFixedSize(1, pushedRow + 1)) {
        pushedOut = std::vector<Value>(static_cast<std::size_t>(lastUsedColumn()) + 1);
        for (std::size_t c = 0; c < pushedOut.size(); ++c) {
            getCell(static_cast<std::int32_t>(c), pushedRow, pushedOut[c]);
            pushedOut[c].makeOwned();
        }
        if (format_)
            pushedLooks = format_->ownEntriesOfRow(pushedRow);
    }
    makeOwn(contentsPart);
    insertRow(j);
    // A refused value takes the new row back out: a failed insertion leaves no empty row.
    for (const SortedGroup& group : groups)
        if (group.value->getKind() != Value::kindVoid &&
            !putCell(error, group.column, j, *group.value)) {
            // The new row goes first, which moves the rows behind it up again and frees the last
            // place for the saved cells and looks. The error set by putCell stays for the script.
            removeRow(j);
            for (std::size_t c = 0; c < pushedOut.size(); ++c)
                if (pushedOut[c].getKind() != Value::kindVoid)
                    setCell(static_cast<std::int32_t>(c), pushedRow, pushedOut[c], false);
            for (const FormatChange& look : pushedLooks)
                format_->applyChange(look);
            return;
        }
}

// The last argument is the direction for all columns, the ones before it are the columns by rank.
// With 2, 1, "up" the rows are sorted by column 1 and then by column 2, so rows equal in column 2
// remain ordered by column 1.
void List::sortMember(MemberAccess& request) {
    std::int32_t count = request.argumentCount;
    Value& result = *request.result;
    int direction = searchDirectionOf(request.arguments[count - 1]->getString());
    if (direction == 0) {
        result.setErrorIdArgs2(searchUnknownKeywordMessage,
                               MsgArg::fromString(getPath().value_or("").c_str()),
                               MsgArg::fromInt(count));
        return;
    }
    // All columns are resolved before the first sort, so an unknown name leaves the rows as they
    // were.
    std::vector<std::int32_t> columns;
    for (std::int32_t i = 0; i < count - 1; ++i) {
        std::int32_t column = 0;
        if (!resolveColumnNumber(result, *request.arguments[i], column))
            return;
        columns.push_back(column);
    }
    // A direction alone sorts by the first column.
    if (columns.empty())
        columns.push_back(1);
    makeOwn(contentsPart);
    // Stable sorts from the last key to the first leave the first key the primary one.
    for (auto column = columns.rbegin(); column != columns.rend(); ++column)
        sortByColumn(*column, direction);
}

// Accepts a list with an optional range in it, a range of this list followed by a list and an
// optional range in that, or two ranges of this list. The values of the first area are collected
// into a new one-column list and sorted, then reduced to what the second area also contains.
// Neither area's cells are changed.
void List::intersectionMember(MemberAccess& request) {
    Value& result = *request.result;
    std::int32_t count = request.argumentCount;
    TransientObject* const* arguments = request.arguments;
    const char* name = searchMemberText(request);
    auto tooMany = [&] {
        result.setErrorIdArgs3(searchWrongCountMessage, MsgArg::fromString(name),
                               MsgArg::fromInt(count), MsgArg::fromInt(2));
    };
    std::vector<Range> ownRange;
    std::vector<Range> otherRange;
    // Null when the first argument is no list, in which case it has to be a range of this one.
    List* other = arguments[0]->getList();
    if (!other) {
        if (!parseRanges(name, result, ownRange, arguments, 1, true))
            return;
        if (count < 2) {
            result.setErrorIdArgs3(searchWrongCountMessage, MsgArg::fromString(name),
                                   MsgArg::fromInt(count), MsgArg::fromInt(2));
            return;
        }
        other = arguments[1]->getList();
        if (!other) {
            // Two ranges and no list: the list is intersected with itself.
            other = this;
            if (count > 2)
                return tooMany();
            if (!parseRanges(name, result, otherRange, arguments + 1, 1, true))
                return;
        } else if (count > 3) {
            return tooMany();
        } else if (count == 3 &&
                   !other->parseRanges(name, result, otherRange, arguments + 2, 1, true)) {
            return;
        }
    } else if (count > 2) {
        return tooMany();
    } else if (count == 2 &&
               !other->parseRanges(name, result, otherRange, arguments + 1, 1, true)) {
        return;
    }
    // A range left out means the used area of its list, without the index lines.
    if (ownRange.empty())
        ownRange.push_back({1, 1, lastUsedColumn(), lastUsedRow()});
    if (otherRange.empty())
        otherRange.push_back({1, 1, other->lastUsedColumn(), other->lastUsedRow()});
    // Held by a plain pointer until constructForList receives it, so a return in between has to
    // delete it, as the type mismatch below does.
    auto* made = new List_1D(nullptr, copyMode, ldtList);
    if (!collectRangeValues(ownRange[0], *made)) {
        delete made;
        result.setErrorIdArg(searchDifferentTypesMessage,
                             MsgArg::fromString(getPath().value_or("").c_str()));
        return;
    }
    // Brings equal values together; the count of j below relies on them standing in consecutive
    // rows.
    made->sortByColumn(1, 1);
    const Range& searched = otherRange[0];
    // A lasting effect on the other list: its cursor and search start now lie at this range's
    // first corner, where its next search will begin unless moved.
    other->searchStartColumn_ = searched.column1;
    other->searchStartRow_ = searched.row1;
    other->setCursor(searched.column1, searched.row1);
    other->searchCount_ = 0;
    // Each value stays as often as it occurs in both ranges.
    Value value;
    Value cell;
    // o is the first row of a run of equal values. It moves on by the rows kept, not by the length
    // of the run, because the surplus rows are deleted under it.
    for (std::int32_t o = 1; o <= made->usedRows();) {
        made->getCell(1, o, value);
        value.makeOwned();
        std::int32_t j = 0;
        for (std::int32_t r = o; r <= made->usedRows(); ++r, ++j) {
            made->getCell(1, r, cell);
            if (!made->cellEquals(value, cell, true))
                break;
        }
        // The other range is read in full for each distinct value, so the work grows with the
        // number of values times the size of that range.
        std::int32_t k = 0;
        for (std::int32_t c = searched.column1; c <= searched.column2; ++c)
            for (std::int32_t r = searched.row1; r <= searched.row2; ++r) {
                other->getEvaluatedCell(c, r, cell);
                if (cell.getKind() != Value::kindVoid && other->cellEquals(value, cell, true))
                    ++k;
            }
        cell.setVoid();
        // Rows are deleted when j exceeds k, so o + k is the first surplus one, and later rows
        // move up into its place. A value found 3 times here and once there loses 2 rows at o + 1;
        // one not found there loses all 3 at o, and o stays.
        for (std::int32_t extra = j - std::min(j, k); extra > 0; --extra)
            made->deleteRow(o + k);
        o += std::min(j, k);
        value.setVoid();
    }
    // The new list gets the same owner as this one, and the variable around it is named after the
    // member called.
    made->setOwner(owner_);
    ListVar* variable = ListVar::constructForList(made, true);
    variable->setText(name, 0);
    result.setOwnedObject(Value::kindListVar, variable, true);
}

// Returns whether the id belongs to this group, not whether the call succeeded; a handler's error
// is in the request's result. Argument counts are not checked here, while several handlers read
// the last argument straight away, so the caller must have ensured them.
bool List::performSearchMember(MemberAccess& request, std::int32_t id) {
    switch (id) {
    case SearchMember::find:
    case SearchMember::findFloor:
    case SearchMember::findCeil:
        findMember(request, id);
        return true;
    case SearchMember::getCursorY:
        // The row of the last hit, or of the last minimum or maximum; after a failed search it is
        // the row where the search area starts.
        request.result->setInteger(cursorRow_);
        return true;
    case SearchMember::sumMember:
        statisticsMember(request, searchSumOf);
        return true;
    case SearchMember::minMember:
        statisticsMember(request, searchMinimumOf);
        return true;
    case SearchMember::maxMember:
        statisticsMember(request, searchMaximumOf);
        return true;
    case SearchMember::meanValue:
        statisticsMember(request, searchMeanOf);
        return true;
    case SearchMember::standardDeviation:
        statisticsMember(request, searchDeviationOf);
        return true;
    case SearchMember::sumAttr:
        attributeStatisticsMember(request, searchSumOf);
        return true;
    case SearchMember::minAttr:
        attributeStatisticsMember(request, searchMinimumOf);
        return true;
    case SearchMember::maxAttr:
        attributeStatisticsMember(request, searchMaximumOf);
        return true;
    case SearchMember::meanValueAttr:
        attributeStatisticsMember(request, searchMeanOf);
        return true;
    case SearchMember::standardDeviationAttr:
        attributeStatisticsMember(request, searchDeviationOf);
        return true;
    case SearchMember::findAttr:
        findMember(request, id);
        return true;
    case SearchMember::determineRange:
        determineRangeMember(request);
        return true;
    case SearchMember::inOrder:
        inOrderMember(request);
        return true;
    case SearchMember::sortMember:
        sortMember(request);
        return true;
    case SearchMember::intersection:
        intersectionMember(request);
        return true;
    default:
        // The result is left untouched, so the caller can still handle the id elsewhere.
        return false;
    }
}
