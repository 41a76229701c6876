// A bar's dates split into the item dialog's date and time fields and joined again, and its
// duration as days and a time of day.
#include "gantt/ChartDateFields.h"

#include <gtest/gtest.h>

namespace gantt {
namespace {

struct SplitCase {
    const char* text;
    const char* date;
    const char* time;
};

TEST(ChartDateFields, SplittingClampsTheTextAndPutsItsFieldsInRange) {
    // An out-of-range field drops to its lowest value, not the nearest one: month 13 and day 32
    // give 01, hour 25 gives 00. The bounds include 24 hours, 60 minutes and 60 seconds, so
    // 24:60:60 passes unchanged. Beyond 1990 to 2035 the limit replaces date and time alike.
    const SplitCase cases[] = {
        {"5.13.2000;25:61:00;", "05.01.2000", "00:00:00"},
        {"31.12.2040;10:00:00;", "31.12.2035", "23:59:59"},
        {"01.01.1980;10:00:00;", "01.01.1990", "00:00:00"},
        {"0.5.2000;24:60:60;", "01.05.2000", "24:60:60"},
        {"32.0.2000", "01.01.2000", "00:00:00"}, // missing time fields count as 0
        {"7.8.2001;9:5:3;", "07.08.2001", "09:05:03"},
    };
    for (const SplitCase& c : cases) {
        const DateAndTime split = splitDateTime(c.text);
        EXPECT_EQ(split.date, c.date) << c.text;
        EXPECT_EQ(split.time, c.time) << c.text;
    }
}

TEST(ChartDateFields, JoiningKeepsTheDateAndWritesTheTimeWithTwoDigits) {
    EXPECT_EQ(joinDateTime("05.03.2001", "8:5:0"), "05.03.2001;08:05:00;");
    EXPECT_EQ(joinDateTime("05.03.2001", "13"), "05.03.2001;13:00:00;");
    // The date text is passed through without padding, unlike the time, where an empty text counts
    // as three zeros.
    EXPECT_EQ(joinDateTime("5.3.2001", ""), "5.3.2001;00:00:00;");
}

TEST(ChartDateFields, DurationsAreDaysAndATimeOfDay) {
    // 93630 = 86400 + 2 * 3600 + 30, hence one day and 02:00:30.
    const DurationFields fields = durationText(93630);
    EXPECT_EQ(fields.days, "1");
    EXPECT_EQ(fields.time, "02:00:30");
    EXPECT_EQ(durationText(59).time, "00:00:59");
    EXPECT_EQ(parseDuration("1", "02:00:30"), 93630);
    EXPECT_EQ(parseDuration("0", "00:00:59"), 59);
    // An empty day field or a time lacking its seconds voids the whole duration; the valid part is
    // not counted.
    EXPECT_EQ(parseDuration("", "02:00:30"), 0);
    EXPECT_EQ(parseDuration("1", "02:00"), 0);
    EXPECT_EQ(parseDuration(durationText(400000).days, durationText(400000).time), 400000);
}

TEST(ChartDateFields, ANumberBeyondIntIsNoDuration) {
    struct Case {
        const char* days;
        const char* time;
        long long seconds;
    };
    // 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, so 0 shows it is refused. Blanks and
    // a plus may precede a number, but no blank may follow it.
    const Case cases[] = {
        {"2147483647", "00:00:00", 2147483647LL * 86400},
        {" +2", " 1: 2: 3", 2 * 86400 + 3723},
        {"4294967297", "00:00:00", 0},
        {"99999999999", "00:00:00", 0},
        {"1", "4294967297:00:00", 0},
        {"1", "00:99999999999:00", 0},
        {"1", "00:00:-99999999999", 0},
        {"1", "00 :00:00", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseDuration(c.days, c.time), c.seconds) << c.days << " " << c.time;
}

} // namespace
} // namespace gantt
