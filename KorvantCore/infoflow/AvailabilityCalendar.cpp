/*
 * Turns a table of dated rows into the times at which work is allowed, either as spans of days or
 * as the on and off switches of one week. check has to run first: it sorts the rows by first day,
 * which isNormalDay and spans rely on, and stores the faults in a flags column. buildWeek walks
 * seven days with a cursor that isNormalDay leaves on the row ruling the day. It writes switches
 * only where the state changes, and windowsInForce replays the same rule so that spans shows the
 * hours the week really has.
 */
#include "KorvantCore/infoflow/AvailabilityCalendar.h"

#include "KorvantBase/Date.h"
#include "KorvantCore/infoflow/ShiftPlan.h"
#include "KorvantCore/infoflow/TimeSequence.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using Value = TransientObject;

constexpr std::int32_t weekdays = 7;

// The day a date cell names; none for an empty cell, a cell of another kind is `bad`.
std::optional<double> dayOfCell(const Table& calendar, std::int32_t column, std::int32_t row,
                                bool& bad) {
    // An empty cell gives no day but is no fault. A cell of another kind gives no day either, and
    // only `bad` tells the two apart; it is reset on every call, so callers must test it before
    // the next one.
    Value cell;
    calendar.getCell(column, row, cell);
    bad = false;
    switch (cell.getKind()) {
    case Value::kindVoid:
        return std::nullopt;
    case Value::kindDate:
    case Value::kindDateTime:
        return Date(cell.getNumber()).inqValue();
    default:
        bad = true;
        return std::nullopt;
    }
}

// The switches of a day that starts at t with the windows: off from the day's start unless a
// window opens there, then each window on at its start and off at its end, in the order of the
// windows (by their ends).
template <class Write>
void writeDay(const std::vector<ShiftPlan::Range>& windows, double t, Write&& write) {
    if (windows.empty() || windows.front().start > 0)
        write(t, false);
    for (const ShiftPlan::Range& window : windows) {
        write(t + window.start, true);
        // A window that reaches midnight stays on, and the next day writes its own state at that
        // same instant.
        if (window.end < ShiftPlan::day)
            write(t + window.end, false);
    }
}

// The ranges of a day the windows leave working as the run's week has them: a switch is written
// only when it changes the value written before it, and of the switches of one time the last
// written holds. Overlapping windows thus count once, or less.
std::vector<ShiftPlan::Range> windowsInForce(const std::vector<ShiftPlan::Range>& windows) {
    struct Switch {
        double time;
        bool on;
    };
    std::vector<Switch> switches;
    // Starts as working, like buildWeek, so a window from 0:00 writes no switch.
    bool current = true;
    writeDay(windows, 0, [&](double time, bool on) {
        if (on == current)
            return;
        switches.push_back({time, on});
        current = on;
    });
    // Must be stable: the order of writing decides between switches of the same time in the loop
    // below.
    std::stable_sort(switches.begin(), switches.end(),
                     [](const Switch& a, const Switch& b) { return a.time < b.time; });
    std::vector<ShiftPlan::Range> inForce;
    bool on = true;
    double begin = 0;
    for (std::size_t i = 0; i < switches.size(); ++i) {
        const Switch& next = switches[i];
        // Of several switches at one time only the last counts. Windows 8-12 and 12-16 therefore
        // join to 8-16, as the off at 12 is passed over for the on.
        if (i + 1 < switches.size() && switches[i + 1].time == next.time)
            continue;
        // A range opens only when work was off and closes only when it was on. The test against
        // begin keeps an off at 0:00 from giving an empty range.
        if (next.on && !on)
            begin = next.time;
        else if (!next.on && on && next.time > begin)
            inForce.push_back({begin, next.time});
        on = next.on;
    }
    // No switch off followed, so the last range runs to the end of the day.
    if (on)
        inForce.push_back({begin, ShiftPlan::day});
    return inForce;
}

std::string windowsOf(const Table& calendar, std::int32_t row) {
    Value cell;
    calendar.getCell(AvailabilityCalendar::windowsColumn, row, cell);
    const char* text = cell.getString();
    return text ? text : "";
}

// A cell without an integer counts as no faults, so a row that was never checked is judged by its
// window text alone.
std::uint32_t flagsOf(const Table& calendar, std::int32_t row) {
    Value cell;
    calendar.getCell(AvailabilityCalendar::flagsColumn, row, cell);
    return cell.getKind() == Value::kindInteger ? static_cast<std::uint32_t>(cell.getInteger()) : 0;
}

void writeSwitch(TimeSequence& sequence, double time, bool on) {
    Value value;
    value.setBoolean(on);
    // The time given is absolute and the sequence stores offsets, so its reference must be set
    // before the first switch is written.
    sequence.insertAt(time - sequence.reference(), value, false);
}

} // namespace

// The caller receives a newly allocated table and has to take care of its release.
Table* AvailabilityCalendar::create() {
    auto* calendar = new Table(nullptr, List::copyMode);
    format(*calendar);
    return calendar;
}

void AvailabilityCalendar::format(Table& calendar) {
    calendar.setDimensions(columnCount, -1);
    calendar.headColumn(fromColumn, ldtDate, fromHeading);
    calendar.headColumn(toColumn, ldtDate, toHeading);
    calendar.headColumn(windowsColumn, ldtString, windowsHeading);
    calendar.headColumn(commentColumn, ldtString, commentHeading);
    // This column gets a type but no heading, unlike the four before it.
    calendar.setColumnDataType(flagsColumn, ldtInteger);
}

void AvailabilityCalendar::check(Table& calendar) {
    // Sorting comes first because the flags are written by row number.
    calendar.sortByColumn(fromColumn, 1);
    std::vector<ShiftPlan::Range> windows;
    for (std::int32_t row = 1; row <= calendar.lastUsedRow(); ++row) {
        std::uint32_t flags = 0;
        bool bad = false;
        const std::optional<double> first = dayOfCell(calendar, fromColumn, row, bad);
        if (bad)
            flags |= badFirstDay;
        const std::optional<double> last = dayOfCell(calendar, toColumn, row, bad);
        if (bad)
            flags |= badLastDay;
        // Compared only when both days are present; a single day stands for both ends in
        // isNormalDay and spans.
        if (first && last && *first > *last)
            flags |= reversedDays;
        const std::string text = windowsOf(calendar, row);
        const std::uint32_t bits =
            ShiftPlan::parseTimeRanges(0, ShiftPlan::day, text.c_str(), windows);
        // The parser's bits share the cell with the day flags 0x08, 0x10 and 0x20. Readers mask
        // with 0x07, so a faulty day alone does not void the windows.
        flags |= bits;
        // A text with faults stays as typed, so the user's input is not lost.
        if (bits == 0 && !text.empty()) {
            Value normalised;
            normalised.setString(ShiftPlan::normaliseTimeRanges(text.c_str()).c_str());
            calendar.setCell(windowsColumn, row, normalised, false);
        }
        Value cell;
        cell.setInteger(static_cast<std::int32_t>(flags));
        calendar.setCell(flagsColumn, row, cell, false);
    }
}

// Days must be asked in ascending order, since rows passed over are not visited again. When the
// result is false, the cursor stands on the row that rules the day, and buildWeek reads its
// windows from there.
bool AvailabilityCalendar::isNormalDay(const Table& calendar, double dayStart,
                                       std::int32_t& cursor) {
    for (; cursor <= calendar.lastUsedRow(); ++cursor) {
        bool bad = false;
        std::optional<double> first = dayOfCell(calendar, fromColumn, cursor, bad);
        std::optional<double> last = dayOfCell(calendar, toColumn, cursor, bad);
        if (!first && !last)
            continue;
        // A row with one date covers just that day, whichever column holds it.
        first = first ? first : last;
        last = last ? last : first;
        // The last day counts in full. With rows for days 1 to 3 and day 5, day 4 moves the cursor
        // to the second row and is normal because 4 < 5; day 5 then stops at the same row and is
        // not.
        if (*last + ShiftPlan::day > dayStart)
            return dayStart < *first;
    }
    return true;
}

std::vector<AvailabilityCalendar::Span> AvailabilityCalendar::spans(const Table& calendar) {
    std::vector<Span> result;
    double covered = -std::numeric_limits<double>::max();
    for (std::int32_t row = 1; row <= calendar.lastUsedRow(); ++row) {
        bool bad = false;
        std::optional<double> first = dayOfCell(calendar, fromColumn, row, bad);
        std::optional<double> last = dayOfCell(calendar, toColumn, row, bad);
        if (!first && !last)
            continue;
        first = first ? first : last;
        last = last ? last : first;
        // Days already taken by an earlier row are cut off. Rows for days 1-5 and 3-8 give spans
        // from 1 to 6 and from 6 to 9, the end being the midnight after the last day.
        const double from = std::max(*first, covered);
        const double to = *last + ShiftPlan::day;
        covered = std::max(covered, to);
        // Drops rows that lie wholly within earlier ones, and rows whose last day is before the
        // first.
        if (from >= to)
            continue;
        Span span{from, to, {}};
        const std::string text = windowsOf(calendar, row);
        // Faulty windows are emptied rather than used in part, so windowsInForce leaves no working
        // time and the days are blocked.
        if (ShiftPlan::parseTimeRanges(0, ShiftPlan::day, text.c_str(), span.windows) != 0 ||
            (flagsOf(calendar, row) & 0x07) != 0)
            span.windows.clear();
        span.windows = windowsInForce(span.windows);
        result.push_back(std::move(span));
    }
    return result;
}

void AvailabilityCalendar::buildWeek(const Table& calendar, TimeSequence& week, double weekStart,
                                     std::int32_t& cursor) {
    // A week already present is kept as it is, so changes to the calendar do not show until the
    // sequence is set to another week or made non-absolute.
    if (week.isAbsolute() && week.referenceDate() >= weekStart &&
        week.referenceDate() < weekStart + ShiftPlan::week)
        return;
    week.setAbsolute(true);
    // Has to precede the first switch, because writeSwitch subtracts the reference.
    week.setReferenceDate(weekStart);
    week.deleteContents();
    // Matches the default value true set at the end. A week without calendar rows thus gets no
    // switches at all, and a blocked Tuesday gets two: off on Tuesday 0:00 and on at Wednesday
    // 0:00.
    bool current = true;
    const auto write = [&](double time, bool on) {
        if (on == current)
            return;
        writeSwitch(week, time, on);
        current = on;
    };
    std::vector<ShiftPlan::Range> windows;
    for (std::int32_t d = 0; d < weekdays; ++d) {
        const double t = weekStart + d * ShiftPlan::day;
        if (isNormalDay(calendar, t, cursor)) {
            write(t, true);
            continue;
        }
        // Only the windows of the row work; a row without valid windows blocks the day.
        const std::string text = windowsOf(calendar, cursor);
        const bool valid =
            ShiftPlan::parseTimeRanges(0, ShiftPlan::day, text.c_str(), windows) == 0 &&
            (flagsOf(calendar, cursor) & 0x07) == 0;
        if (!valid)
            windows.clear();
        writeDay(windows, t, write);
    }
    // Closes a week that ends blocked: with Sunday blocked, work is on again from the next Monday
    // 0:00 instead of staying off after the last switch.
    if (week.rowCount() > 0 && !current)
        writeSwitch(week, weekStart + ShiftPlan::week, true);
    // Holds where no switch applies, which includes the time before the first one.
    Value on;
    on.setBoolean(true);
    week.setDefaultValue(on);
}
