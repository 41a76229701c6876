/*
 * Checks a weekly table of shifts and turns its valid rows into on and off switches on a timeline
 * of seconds from Monday 0:00. The table itself carries the state: check tidies and sorts the rows
 * and writes a flag number into each, and buildWeek runs just the rows whose flags read 0, so
 * check has to come first. An end before its start means a shift past midnight. shiftNameAt reads
 * the table directly and pays no heed to the flags.
 */
#include "KorvantCore/infoflow/ShiftPlan.h"

#include "KorvantBase/Date.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/infoflow/TimeSequence.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/TrimmedText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using Value = TransientObject;

constexpr std::int32_t weekdays = 7;
// Rows with one of these bits take no part in the overlap search. The pause bits are not among
// them, so a row with a bad pause text is still compared.
constexpr std::uint32_t notRunFlags =
    ShiftPlan::startAfterDay | ShiftPlan::endAfterDay | ShiftPlan::emptyShift;

// A cell's number when it holds one (booleans and texts do not).
bool numberOfCell(const Table& plan, std::int32_t column, std::int32_t row, double& number) {
    Value cell;
    plan.getCell(column, row, cell);
    if (!Value::isNumberKind(cell.getKind()))
        return false;
    number = cell.numericValue();
    return true;
}

std::string textOfCell(const Table& plan, std::int32_t column, std::int32_t row) {
    Value cell;
    plan.getCell(column, row, cell);
    const char* text = cell.getString();
    return text ? text : "";
}

void setNumberCell(Table& plan, std::int32_t column, std::int32_t row, Value::Kind kind,
                   double number) {
    Value cell;
    cell.setNumber(kind, number);
    plan.setCell(column, row, cell, false);
}

// hours:minutes read as a time of day; blanks around it are no part of it (a blank before the
// appended seconds would make hours of the minutes).
double timeOfText(const std::string& text) {
    return static_cast<double>(PhysTime((trimmedText(text) + ":0").c_str()));
}

// Passing false keeps switches already at the same time; the new one goes after them and valueAt
// reads the last. With shifts 6:00-14:00 and 14:00-22:00, 50400 gets first an off and then an on,
// so it reads on.
void writeSwitch(TimeSequence& sequence, double time, bool on) {
    Value value;
    value.setBoolean(on);
    sequence.insertAt(time - sequence.reference(), value, false);
}

// The end of a shift on the week's timeline of its start day: a day later when it runs on past
// midnight.
double endAfter(double from, double to) {
    return to < from ? to + ShiftPlan::day : to;
}

} // namespace

double ShiftPlan::mondayOf(double date) {
    const Date midnight(date);
    // Sunday counts as the seventh day of its week.
    const int sinceMonday = (midnight.inqDayOfWeek() + 6) % weekdays;
    return midnight.inqValue() - sinceMonday * day;
}

bool ShiftPlan::isCalendarDate(double date) {
    constexpr double lastDay = 2147483647.0 * day;
    return std::fabs(date) <= lastDay;
}

Table* ShiftPlan::create() {
    auto* plan = new Table(nullptr, List::copyMode);
    format(*plan);
    return plan;
}

void ShiftPlan::format(Table& plan) {
    plan.setDimensions(columnCount, -1);
    plan.setColumnDataType(fromColumn, ldtTime);
    plan.setColumnDataType(toColumn, ldtTime);
    for (std::int32_t d = 0; d < weekdays; ++d)
        plan.setColumnDataType(mondayColumn + d, ldtBoolean);
    plan.setColumnDataType(pausesColumn, ldtString);
    plan.setColumnDataType(flagsColumn, ldtInteger);
}

// Each piece between semicolons is tested by itself, and an empty piece, as in ";;", counts as a
// range without a dash. Null or empty text is no error and gives no ranges. For a shift 22:00-6:00
// the upper bound 21600 becomes 108000; a pause 23:30-0:15 then reads 84600 to 900, and the 900
// moves to 87300, inside the shift.
std::uint32_t ShiftPlan::parseTimeRanges(double lower, double upper, const char* text,
                                         std::vector<Range>& ranges) {
    ranges.clear();
    if (!text || !*text)
        return 0;
    const bool overnight = upper < lower;
    if (overnight)
        upper += day;
    std::string all = text;
    if (all.back() != ';')
        all += ';';
    std::uint32_t bits = 0;
    std::size_t begin = 0;
    for (std::size_t end = all.find(';'); end != std::string::npos;
         begin = end + 1, end = all.find(';', begin)) {
        const std::string range = all.substr(begin, end - begin);
        const std::size_t dash = range.find('-');
        if (dash == std::string::npos) {
            bits |= rangeWithoutDash;
            continue;
        }
        const std::string from = range.substr(0, dash);
        const std::string to = range.substr(dash + 1);
        if (from.find(':') == std::string::npos || to.find(':') == std::string::npos) {
            bits |= timeWithoutColon;
            continue;
        }
        double start = timeOfText(from);
        double stop = timeOfText(to);
        if (overnight) {
            start = start < lower ? start + day : start;
            stop = stop < lower ? stop + day : stop;
        }
        // Asked as what holds, so that a time that reads as no number lies outside too.
        if (!(start < stop && start >= lower && stop <= upper))
            bits |= rangeOutside;
        ranges.push_back({start, stop});
    }
    // With no error bit set, no NaN has passed the test above, so the comparison gives a proper
    // order. buildWeek leans on it when it stops at midnight.
    if (bits == 0)
        std::stable_sort(ranges.begin(), ranges.end(),
                         [](const Range& a, const Range& b) { return a.end < b.end; });
    return bits;
}

std::string ShiftPlan::normaliseTimeRanges(const char* text) {
    std::string out = text ? text : "";
    for (std::size_t colon = out.find(':'); colon != std::string::npos;
         colon = out.find(':', colon + 1)) {
        const auto isDigit = [&](std::size_t at) {
            return at < out.size() && std::isdigit(static_cast<unsigned char>(out[at]));
        };
        // For ":5" the minutes become "05" first and then the hour "0", giving "0:05"; "7:" gives
        // "7:00".
        if (!isDigit(colon + 1))
            out.insert(colon + 1, "00");
        else if (!isDigit(colon + 2))
            out.insert(colon + 1, "0");
        if (colon == 0 || !std::isdigit(static_cast<unsigned char>(out[colon - 1]))) {
            out.insert(colon, "0");
            ++colon;
        }
    }
    return out;
}

double ShiftPlan::fromOf(const Table& plan, std::int32_t row) {
    double value = 0;
    return numberOfCell(plan, fromColumn, row, value) ? value : 0;
}

double ShiftPlan::toOf(const Table& plan, std::int32_t row) {
    double value = 0;
    return numberOfCell(plan, toColumn, row, value) ? value : 0;
}

// A flags cell without a number reads as 0, the same as a valid row, so a plan that was never
// checked passes as faultless.
std::uint32_t ShiftPlan::flagsOf(const Table& plan, std::int32_t row) {
    double value = 0;
    if (!numberOfCell(plan, flagsColumn, row, value))
        return 0;
    // A negative number gives its 32-bit pattern; one beyond every pattern, or NaN, sets none.
    const double whole = std::trunc(value);
    // The test comes before the cast because converting a double that is out of range is
    // undefined. Going through 64 bits lets -1 become 0xFFFFFFFF.
    return whole > -2147483649.0 && whole < 4294967296.0
               ? static_cast<std::uint32_t>(static_cast<std::int64_t>(whole))
               : 0;
}

std::uint32_t ShiftPlan::dayMask(const Table& plan, std::int32_t row) {
    std::uint32_t mask = 0;
    Value cell;
    for (std::int32_t d = 0; d < weekdays; ++d) {
        plan.getCell(mondayColumn + d, row, cell);
        if (cell.getKind() == Value::kindBoolean && cell.getBoolean())
            mask |= 1u << d;
    }
    return mask;
}

void ShiftPlan::check(Table& plan) {
    const std::int32_t rows = plan.lastUsedRow();
    for (std::int32_t row = 1; row <= rows; ++row) {
        double value = 0;
        // Bounds are tidied before the sort, since a start of 24:00 moved to 0:00 changes its
        // row's place. A cell without a number is left alone, unlike one holding 0:00: a shift
        // 0:00-0:00 becomes 0:00-24:00, while two empty cells stay equal and get emptyShift.
        if (numberOfCell(plan, fromColumn, row, value) && value == day)
            setNumberCell(plan, fromColumn, row, Value::kindTime, 0);
        if (numberOfCell(plan, toColumn, row, value) && value == 0)
            setNumberCell(plan, toColumn, row, Value::kindTime, day);
    }
    plan.sortByColumn(fromColumn, 1);
    std::vector<Range> ranges;
    for (std::int32_t row = 1; row <= rows; ++row) {
        const double from = fromOf(plan, row);
        const double to = toOf(plan, row);
        // Flags start from 0 for each row, which also drops an old overlaps bit; markOverlaps
        // would otherwise skip the row and keep it.
        std::uint32_t flags = 0;
        if (from > day)
            flags |= startAfterDay;
        if (to > day)
            flags |= endAfterDay;
        if (from == to)
            flags |= emptyShift;
        const std::string pauses = textOfCell(plan, pausesColumn, row);
        const std::uint32_t rangeBits = parseTimeRanges(from, to, pauses.c_str(), ranges);
        flags |= rangeBits;
        if (rangeBits == 0 && !pauses.empty()) {
            Value text;
            text.setString(normaliseTimeRanges(pauses.c_str()).c_str());
            plan.setCell(pausesColumn, row, text, false);
        }
        Value cell;
        cell.setInteger(static_cast<std::int32_t>(flags));
        plan.setCell(flagsColumn, row, cell, false);
    }
    markOverlaps(plan);
}

// Each row is compared with the others for itself, so both rows of a pair get the bit, even when
// the first one has it already. Monday 22:00-6:00 gives h = 79200 and g = 108000. A Tuesday shift
// 5:00-13:00 is met with shift -1: its day bit moves to Monday, its offset is 86400, and 104400 <
// 108000 marks an overlap.
void ShiftPlan::markOverlaps(Table& plan) {
    const std::int32_t rows = plan.lastUsedRow();
    for (std::int32_t i = 1; i <= rows; ++i) {
        const std::uint32_t flags = flagsOf(plan, i);
        if (flags & (notRunFlags | overlaps))
            continue;
        const double h = fromOf(plan, i);
        const double g = endAfter(h, toOf(plan, i));
        const std::uint32_t days = dayMask(plan, i);
        bool overlapping = false;
        for (std::int32_t j = 1; j <= rows && !overlapping; ++j) {
            if (j == i || (flagsOf(plan, j) & notRunFlags))
                continue;
            const double f = fromOf(plan, j);
            const double e = endAfter(f, toOf(plan, j));
            const std::uint32_t other = dayMask(plan, j);
            // The other shift on the same day, and on the days before and after, so that a
            // shift running past midnight meets the next day's shifts too.
            for (int shift = -1; shift <= 1 && !overlapping; ++shift) {
                const std::uint32_t moved = shift == 0  ? other
                                            : shift > 0 ? ((other << 1) | (other >> 6)) & 0x7f
                                                        : ((other >> 1) | (other << 6)) & 0x7f;
                // Days moved forward belong to shifts that started a day earlier.
                const double offset = -shift * day;
                // Both comparisons are strict, so a shift that starts at 14:00 does not overlap
                // one that ends at 14:00.
                overlapping = (days & moved) != 0 && h < e + offset && f + offset < g;
            }
        }
        if (overlapping) {
            Value cell;
            cell.setInteger(static_cast<std::int32_t>(flags | overlaps));
            plan.setCell(flagsColumn, i, cell, false);
        }
    }
}

// Switches are added to what the sequences already hold, since neither is emptied here.
void ShiftPlan::buildWeek(const Table& plan, TimeSequence& shifts, TimeSequence& pauses) {
    Value off;
    off.setBoolean(false);
    shifts.setDefaultValue(off);
    const std::int32_t rows = plan.lastUsedRow();
    constexpr std::uint32_t sunday = 1u << 6;
    // The Sunday shift that runs on into Monday begins the week.
    std::int32_t sundayNight = 0;
    for (std::int32_t row = rows; row >= 1 && !sundayNight; --row)
        if (flagsOf(plan, row) == 0 && (dayMask(plan, row) & sunday) &&
            toOf(plan, row) < fromOf(plan, row))
            sundayNight = row;
    std::vector<Range> ranges;
    if (sundayNight) {
        const double from = fromOf(plan, sundayNight);
        const double to = toOf(plan, sundayNight);
        writeSwitch(shifts, to, false);
        Value on;
        on.setBoolean(true);
        shifts.setDefaultValue(on);
        parseTimeRanges(from, to, textOfCell(plan, pausesColumn, sundayNight).c_str(), ranges);
        // Only the part after midnight belongs to this Monday. A pause 23:45-0:15 ends at 87300,
        // so it leaves just an off switch at 900; its on switch is written with Sunday below.
        for (const Range& range : ranges) {
            if (range.start >= day)
                writeSwitch(pauses, range.start - day, true);
            if (range.end >= day)
                writeSwitch(pauses, range.end - day, false);
        }
    }
    for (std::int32_t d = 0; d < weekdays; ++d) {
        const double g = d * day;
        const bool lastDay = d == weekdays - 1;
        for (std::int32_t row = 1; row <= rows; ++row) {
            if (flagsOf(plan, row) != 0 || !(dayMask(plan, row) & (1u << d)))
                continue;
            const double s = fromOf(plan, row);
            double e = toOf(plan, row);
            const bool overnight = e < s;
            // A Sunday shift past midnight gets its on switch, at 518400 + 79200 = 597600 for
            // 22:00, but no off switch: the rest of it was laid at the start of the week.
            const bool wrapped = overnight && lastDay && sundayNight;
            if (overnight && !wrapped)
                e += day;
            if (s != 0 || e != 0)
                writeSwitch(shifts, g + s, true);
            if (!wrapped)
                writeSwitch(shifts, g + e, false);
            // The end goes in as the table has it, not as e: an end already raised would hide that
            // the shift runs overnight, and pause times after midnight would read as before its
            // start.
            parseTimeRanges(s, toOf(plan, row), textOfCell(plan, pausesColumn, row).c_str(),
                            ranges);
            for (const Range& range : ranges) {
                if (wrapped && range.start >= day)
                    break;
                writeSwitch(pauses, g + range.start, true);
                if (wrapped && range.end >= day)
                    break;
                writeSwitch(pauses, g + range.end, false);
            }
        }
    }
    // Where there are switches, the time before the first one must read as its opposite. A first
    // off switch means that a pause begun on Sunday is still running on Monday 0:00.
    Value first;
    if (pauses.rowCount() > 0)
        pauses.getCell(2, 1, first);
    Value opposite;
    opposite.setBoolean(pauses.rowCount() == 0 || !first.getBoolean());
    pauses.setDefaultValue(opposite);
}

// The end is exclusive. At 1:00 on Monday a shift 22:00-6:00 is looked up under the day before, (0
// + 6) % 7 = 6, so the Sunday cell decides.
std::string ShiftPlan::shiftNameAt(const Table& plan, int weekday, double time) {
    const std::int32_t rows = plan.lastUsedRow();
    for (std::int32_t row = 1; row <= rows; ++row) {
        const double s = fromOf(plan, row);
        const double e = toOf(plan, row);
        int matchDay = -1;
        if (s <= e) {
            if (s <= time && time < e)
                matchDay = weekday;
        } else if (time >= s) {
            matchDay = weekday;
        } else if (time < e) {
            matchDay = (weekday + weekdays - 1) % weekdays;
        }
        if (matchDay >= 0 && (dayMask(plan, row) & (1u << matchDay)))
            return textOfCell(plan, nameColumn, row);
    }
    return "";
}
