// The availability calendar of a shift calendar: dated ranges of days on which working time is
// reduced to given time windows of the day, or to nothing. The check sorts the rows and flags
// faulty ones; the week build writes the availability of one week as switches.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/infoflow/ShiftPlan.h"

#include <cstdint>
#include <vector>

class Table;
class TimeSequence;

class KORVANT_CORE_API AvailabilityCalendar {
public:
    enum Column : std::int32_t {
        fromColumn = 1,
        toColumn = 2,
        windowsColumn = 3,
        commentColumn = 4,
        flagsColumn = 6,
        columnCount = 7,
    };
    enum Flag : std::uint32_t {
        badFirstDay = 0x08,
        badLastDay = 0x10,
        reversedDays = 0x20,
    };
    // "Date From", "Date To", "Reduce Time To", "Comment".
    static constexpr std::uint32_t fromHeading = 8539;
    static constexpr std::uint32_t toHeading = 8540;
    static constexpr std::uint32_t windowsHeading = 8538;
    static constexpr std::uint32_t commentHeading = 8974;

    // Days from `from` to `to` (midnights) that one row rules: only its windows work, as the
    // ranges of the day they leave working in the run, or nothing when it has none (or faulty
    // ones).
    struct Span {
        double from;
        double to;
        std::vector<ShiftPlan::Range> windows;
    };

    static Table* create();
    static void format(Table& calendar);
    // Sorts the rows by their first day and gives every row its flags; window texts that read
    // are written back normalised.
    static void check(Table& calendar);

    // Whether the day that starts at the date lies outside every calendar row; the cursor, from
    // 1, moves on past the rows that ended before the day and never back.
    static bool isNormalDay(const Table& calendar, double dayStart, std::int32_t& cursor);
    // The ranges of days the rows rule, in order and without overlaps: a day belongs to the first
    // row that has not ended before it, as in the run.
    static std::vector<Span> spans(const Table& calendar);
    // The availability of the week from its Monday 0:00 into the sequence (absolute, true where
    // work is allowed), unless the sequence already holds that week.
    static void buildWeek(const Table& calendar, TimeSequence& week, double weekStart,
                          std::int32_t& cursor);
};
