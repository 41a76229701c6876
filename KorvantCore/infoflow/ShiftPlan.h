// The weekly shift plan of a shift calendar: a table of named shifts, each with its start and end
// time of day, the weekdays it applies on and its pauses as a time-range text. The check turns the
// entries into error flags per row; the week build turns the valid rows into the shift and pause
// switches of one week, Monday 0:00 to Sunday 24:00.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>
#include <vector>

class Table;
class TimeSequence;

class KORVANT_CORE_API ShiftPlan {
public:
    static constexpr double day = 86400;
    static constexpr double week = 7 * day;

    enum Column : std::int32_t {
        nameColumn = 1,
        fromColumn = 2,
        toColumn = 3,
        mondayColumn = 4,
        pausesColumn = 11,
        flagsColumn = 13,
        columnCount = 13,
    };
    enum Flag : std::uint32_t {
        rangeWithoutDash = 0x01,
        timeWithoutColon = 0x02,
        rangeOutside = 0x04,
        startAfterDay = 0x08,
        endAfterDay = 0x10,
        emptyShift = 0x20,
        overlaps = 0x40,
    };

    struct Range {
        double start;
        double end;
    };

    // The Monday 0:00 of the week of the date.
    static double mondayOf(double date);
    // Whether the date lies within the days the calendar numbers, 2147483647 either side of
    // its base date; false for no number.
    static bool isCalendarDate(double date);

    // A new empty plan with the plan's format.
    static Table* create();
    static void format(Table& plan);

    // Reads "h:mm-h:mm;..." into ranges inside [lower, upper] (upper raised by a day when it lies
    // before lower, and so the times before lower); the error bits 0x01, 0x02 and 0x04. Without
    // an error the ranges are sorted by their ends.
    static std::uint32_t parseTimeRanges(double lower, double upper, const char* text,
                                         std::vector<Range>& ranges);
    // Minutes with two digits and hours with at least one: "9:5-9:15" gives "9:05-9:15".
    static std::string normaliseTimeRanges(const char* text);

    // 24:00 starts become 0:00 and 0:00 ends 24:00, the rows are sorted by start, and every row
    // gets its flags; pause texts that read are written back normalised.
    static void check(Table& plan);
    // Bit k for weekday k (Monday 0) on which the row applies.
    static std::uint32_t dayMask(const Table& plan, std::int32_t row);
    static std::uint32_t flagsOf(const Table& plan, std::int32_t row);
    // Start and end of the row's shift in seconds of the day; 0 for a cell without a number.
    static double fromOf(const Table& plan, std::int32_t row);
    static double toOf(const Table& plan, std::int32_t row);

    // The switches of one week of the valid rows: `shifts` true inside a shift, `pauses` true
    // inside a pause, both relative to Monday 0:00.
    static void buildWeek(const Table& plan, TimeSequence& shifts, TimeSequence& pauses);
    // The name of the first row whose shift holds the time of day on the weekday (Monday 0),
    // a shift from the day before running on past midnight included; "" for none.
    static std::string shiftNameAt(const Table& plan, int weekday, double time);

private:
    static void markOverlaps(Table& plan);
};
