#include "KorvantCore/tableedit/ListFinder.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/script/TransientObject.h"

#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <string>
#include <utility>

namespace {

std::u16string lowerCase(std::u16string text) {
    // Unit by unit, so that positions in the copy are positions in the text.
    for (char16_t& unit : text)
        unit = static_cast<char16_t>(std::towlower(static_cast<wint_t>(unit)));
    return text;
}

// The cells of the area one after the other in the direction, wrapping from the last to the
// first.
ListFinder::Cell nextInArea(const ListFinder::Area& area, int direction, ListFinder::Cell cell) {
    if (direction == ListFinder::byColumns) {
        if (++cell.row > area.y1) {
            cell.row = area.y0;
            if (++cell.column > area.x1)
                cell.column = area.x0;
        }
    } else if (++cell.column > area.x1) {
        cell.column = area.x0;
        if (++cell.row > area.y1)
            cell.row = area.y0;
    }
    return cell;
}

} // namespace

ListFinder::ListFinder(List& list, const Settings& settings, std::u16string what)
    : list_(list), settings_(settings), what_(std::move(what)) {
    if (numeric()) {
        std::string text = BaseDLL::toUtf8String(what_);
        for (char& character : text)
            if (character == ',')
                character = '.';
        // A text that is no number searches for 0.
        number_ = std::strtod(text.c_str(), nullptr);
    } else if (!settings_.caseSensitive) {
        what_ = lowerCase(std::move(what_));
    }
}

ListFinder::Cell ListFinder::startFrom(const Area& area, int direction, Cell current) {
    if ((current.column == area.x1 && current.row == area.y1) ||
        !area.contains(current.column, current.row))
        return {area.x0, area.y0};
    return nextInArea(area, direction, current);
}

std::optional<ListFinder::Cell> ListFinder::find(const Area& area, Cell current) const {
    if (area.x1 < area.x0 || area.y1 < area.y0)
        return std::nullopt;
    const auto count = static_cast<std::int64_t>(area.x1 - area.x0 + 1) * (area.y1 - area.y0 + 1);
    Cell cell = startFrom(area, settings_.direction, current);
    std::optional<Cell> best;
    double bestDistance = 0;
    for (std::int64_t visited = 0; visited < count;
         ++visited, cell = nextInArea(area, settings_.direction, cell)) {
        if (!numeric()) {
            if (matches(cell))
                return cell;
            continue;
        }
        const std::optional<double> value = cellNumber(cell);
        if (!value || (settings_.criterion == findCeil ? *value < number_ : *value > number_))
            continue;
        const double distance = std::fabs(*value - number_);
        // Among equal values the first visited stays.
        if (!best || distance < bestDistance) {
            best = cell;
            bestDistance = distance;
        }
    }
    return best;
}

bool ListFinder::matches(Cell cell) const {
    if (numeric()) {
        const std::optional<double> value = cellNumber(cell);
        return value && (settings_.criterion == findCeil ? *value >= number_ : *value <= number_);
    }
    std::u16string text = cellText(cell);
    if (!settings_.caseSensitive)
        text = lowerCase(std::move(text));
    if (settings_.wholeCells)
        return text == what_;
    return text.find(what_) != std::u16string::npos;
}

bool ListFinder::replaceInCell(Cell cell, const std::u16string& replacement) const {
    std::u16string result;
    if (numeric() || settings_.wholeCells) {
        result = replacement;
    } else {
        if (what_.empty())
            return false;
        const std::u16string text = cellText(cell);
        const std::u16string searched = settings_.caseSensitive ? text : lowerCase(text);
        std::size_t from = 0;
        for (std::size_t found = searched.find(what_); found != std::u16string::npos;
             found = searched.find(what_, from)) {
            result.append(text, from, found - from).append(replacement);
            from = found + what_.size();
        }
        if (from == 0)
            return false;
        result.append(text, from, std::u16string::npos);
    }
    const std::string utf8 = BaseDLL::toUtf8String(result);
    List::CellText record{cell.column, cell.row};
    record.text = utf8.c_str();
    return list_.setCellText(record, false, true);
}

std::u16string ListFinder::cellText(Cell cell) const {
    List::CellText record{cell.column, cell.row};
    TransientObject value;
    list_.getCellText(record, false, value);
    return BaseDLL::toUnicodeString(record.text);
}

std::optional<double> ListFinder::cellNumber(Cell cell) const {
    TransientObject value;
    list_.getEvaluatedCell(cell.column, cell.row, value);
    // Dates are no numbers to compare with.
    if (!TransientObject::isNumberKind(value.getKind()))
        return std::nullopt;
    return value.numericValue();
}
