/*
 * Checks parsing, printing and value behaviour of DateTime, which keeps seconds in standard time
 * and adds the daylight hour when it shows a clock reading. Each parse case goes through
 * isValidString, setToString and the text constructor, which must agree. Printing depends on the
 * process-wide date format and daylight setting, so tests set these before they print and take
 * care on which side of setDayLight they call at().
 */
#include "KorvantBase/DateTime.h"

#include "tests/KorvantBase/DateSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

using DateTimeTest = DateSettings;

std::string printed(const DateTime& dateTime, std::size_t size = 40) {
    char buffer[40];
    dateTime.printOn(buffer, size);
    return buffer;
}

struct Parsed {
    const char* text;
    bool valid;
    double expected; // the stored value when valid
};

void expectParsed(const Parsed& c) {
    // isValidString also leaves the parsed value in a process-wide slot. The -1 put there first
    // shows that rejected text does not touch it.
    PhysDate::setDTValue(-1);
    EXPECT_EQ(DateTime::isValidString(c.text), c.valid) << c.text;
    EXPECT_EQ(PhysDate::inqDTValue(), c.valid ? c.expected : -1) << c.text;
    // Starts away from 0 to show that a failed setToString resets the object instead of keeping
    // its old value.
    DateTime dateTime(12345.0);
    EXPECT_EQ(dateTime.setToString(c.text), c.valid) << c.text;
    EXPECT_EQ(dateTime.inqValue(), c.valid ? c.expected : 0) << c.text;
    EXPECT_EQ(DateTime(c.text).inqValue(), c.valid ? c.expected : 0) << c.text;
}

} // namespace

TEST_F(DateTimeTest, ParsesDatesAndTimes) {
    const double newYear = at(2024, 1, 1);
    // The seconds may be at most 31 characters long: "1." with 29 zeros passes, one more zero is
    // refused even though the number is the same.
    const std::string longestSeconds = "1.1.2024 10:30:1." + std::string(29, '0');
    const std::string tooLongSeconds = "1.1.2024 10:30:1." + std::string(30, '0');
    // The separator decides the order: dots mean day first, slashes year first, and mixing them
    // fails. An a.m. or p.m. mark needs seconds before it and an hour from 1 to 12, so "10:30 pm"
    // and "0:00:00 am" are refused. Blanks may follow the seconds or the mark, but not a date
    // standing alone. Days are checked against the month, leap years included, and years from 100
    // to 1899 are rejected.
    for (const Parsed& c : {
             Parsed{"31.12.2023", true, at(2023, 12, 31)},
             Parsed{"2023/12/31", true, at(2023, 12, 31)},
             Parsed{"31.12.23", true, at(2023, 12, 31)},
             Parsed{"31/12/2023", false, 0},
             Parsed{"29.2.2023", false, 0},
             Parsed{"29.2.2024", true, at(2024, 2, 29)},
             Parsed{"1.1.2024 12:00:00 am", true, newYear},
             Parsed{"1.1.2024 12:00:00 p.m.", true, newYear + 12 * 3600},
             Parsed{"1.1.2024 13:00:00 pm", false, 0},
             Parsed{"1.1.2024 10:30 pm", false, 0},
             Parsed{"1.1.2024 10:30", true, newYear + 10.5 * 3600},
             Parsed{"1.1.2024 10:30:15,5", true, newYear + 10.5 * 3600 + 15.5},
             Parsed{"1.1.2024 10:30:15.25  ", true, newYear + 10.5 * 3600 + 15.25},
             Parsed{"1.1.2024 01:00:00am", true, newYear + 3600},
             Parsed{"1.1.2024 11:59:59 A.M", true, newYear + 12 * 3600 - 1},
             Parsed{"1.1.2024 10:30:15  P.M.  ", true, newYear + 22.5 * 3600 + 15},
             Parsed{"1.1.2024 0:00:00 am", false, 0},
             Parsed{"1.1.2024 10:30:15 xm", false, 0},
             Parsed{"1.1.2024 10:30:15 a.m. x", false, 0},
             Parsed{"1.1.2024 10:30:15 an", false, 0},
             Parsed{"1.1.2024\t23:59", true, newYear + 86400 - 60},
             Parsed{" \t1.1.2024", true, newYear},
             Parsed{"1.1.2024 24:00", false, 0},
             Parsed{"1.1.2024 10:60", false, 0},
             Parsed{"1.1.2024 10:30:60", false, 0},
             Parsed{"1.1.2024 10:30:59,99", true, newYear + 10.5 * 3600 + 59.99},
             Parsed{"1.1.2024 10:30:", false, 0},
             Parsed{"1.1.2024 10:30:1.2.3", false, 0},
             Parsed{"1.1.2024 10:30:-1", false, 0},
             Parsed{"1.1.2024 10", false, 0},
             Parsed{"1.1.2024 ", false, 0},
             Parsed{"1.1.202410:30", false, 0},
             Parsed{longestSeconds.c_str(), true, newYear + 10.5 * 3600 + 1},
             Parsed{tooLongSeconds.c_str(), false, 0},
             // Two-digit years: below 70 in this century.
             Parsed{"1.1.69", true, at(2069, 1, 1)},
             Parsed{"1.1.70", true, 0},
             Parsed{"1.1.99", true, at(1999, 1, 1)},
             Parsed{"1.1.0", true, at(2000, 1, 1)},
             Parsed{"1.1.100", false, 0},
             Parsed{"1.1.1899", false, 0},
             Parsed{"1.1.1900", true, at(1900, 1, 1)},
             Parsed{"0.1.2024", false, 0},
             Parsed{"32.1.2024", false, 0},
             Parsed{"1.13.2024", false, 0},
             Parsed{"1.0.2024", false, 0},
             Parsed{"99999999999.1.2024", false, 0},
             Parsed{"1.1", false, 0},
             Parsed{"1.1.2024.1", false, 0},
             Parsed{"1.1/2024", false, 0},
             Parsed{"2024/1.1", false, 0},
             Parsed{"-1.1.2024", false, 0},
             Parsed{"+1.1.2024", false, 0},
             Parsed{"", false, 0},
             Parsed{"today", false, 0},
         })
        expectParsed(c);
}

TEST_F(DateTimeTest, ParsedClockReadingsAreStoredInStandardTime) {
    PhysDate::setDayLight(true, defaultRule);
    DateTime summer("1.7.2024 12:00");
    // Daylight saving goes off again so that at() gives plain standard time; the value already
    // parsed stays as it is, one hour earlier.
    PhysDate::setDayLight(false, defaultRule);
    EXPECT_EQ(summer.inqValue(), at(2024, 7, 1, 12) - 3600);
}

TEST_F(DateTimeTest, PrintsInEachFormat) {
    struct Case {
        PhysDate::DateFormat format;
        double value;
        const char* expected;
    };
    const double newYear = at(2024, 1, 1);
    // Seconds are rounded to four decimals before the fields are split, so 59.99996 carries into
    // the minute and, just before midnight on 31 December, into the next year. The largest value
    // that prints is midnight of day 2147483647, or 185542587100800 seconds; 100 seconds later it
    // overflows.
    for (Case c : {
             Case{PhysDate::YearMonthDay12Hour, newYear + 12 * 3600,
                  "2024/01/01 12:00:00.0000 p.m."},
             Case{PhysDate::YearMonthDay12Hour, newYear, "2024/01/01 12:00:00.0000 a.m."},
             Case{PhysDate::YearMonthDay12Hour, newYear + 13 * 3600 + 5 * 60 + 7.25,
                  "2024/01/01 01:05:07.2500 p.m."},
             Case{PhysDate::YearMonthDay12Hour, newYear + 11 * 3600 + 59 * 60 + 59.5,
                  "2024/01/01 11:59:59.5000 a.m."},
             Case{PhysDate::YearMonthDay24Hour, newYear + 13 * 3600 + 5 * 60 + 7.25,
                  "2024/01/01 13:05:07.2500"},
             Case{PhysDate::DayMonthYear24Hour, newYear + 13 * 3600 + 5 * 60 + 7.25,
                  "01.01.2024 13:05:07.2500"},
             // Seconds that round up to the next minute show it, not "60.0000".
             Case{PhysDate::YearMonthDay24Hour, newYear + 10 * 3600 + 30 * 60 + 59.99996,
                  "2024/01/01 10:31:00.0000"},
             Case{PhysDate::YearMonthDay24Hour, newYear - 0.00004, "2024/01/01 00:00:00.0000"},
             Case{PhysDate::YearMonthDay24Hour, newYear - 0.0001, "2023/12/31 23:59:59.9999"},
             Case{PhysDate::YearMonthDay24Hour, -0.5, "1969/12/31 23:59:59.5000"},
             // Beyond 2147483647 days either way, and nonsense.
             Case{PhysDate::YearMonthDay24Hour, 1.855425871008e14, "5881580/07/11 00:00:00.0000"},
             Case{PhysDate::YearMonthDay24Hour, 1.855425871009e14, "#Ovrfl#"},
             Case{PhysDate::YearMonthDay24Hour, -1.9e14, "#Ovrfl#"},
             Case{PhysDate::YearMonthDay24Hour, std::nan(""), "#Ovrfl#"},
         }) {
        PhysDate::setDateFormat(c.format);
        DateTime dateTime(c.value);
        EXPECT_EQ(printed(dateTime), c.expected) << c.value;
        std::ostringstream out;
        out << dateTime;
        EXPECT_EQ(out.str(), c.expected);
        char buffer[40];
        // With true, printOnAbs gives the same text as printOn; with false it stops after the
        // date.
        dateTime.printOnAbs(buffer, true, sizeof buffer);
        EXPECT_STREQ(buffer, c.expected);
    }
    PhysDate::setDateFormat(PhysDate::DayMonthYear24Hour);
    char buffer[40];
    DateTime(newYear + 3600).printOnAbs(buffer, false, sizeof buffer);
    EXPECT_STREQ(buffer, "01.01.2024");
    // Ten characters of date and the terminator fill the 11, so the time is cut off.
    EXPECT_EQ(printed(DateTime(newYear), 11), "01.01.2024");
}

// The values cover winter and summer, and their fractions of .5 and .25 are exact in binary and
// fit in four decimals, so the comparison can demand equality.
TEST_F(DateTimeTest, PrintedTextReadsBack) {
    PhysDate::setDayLight(true, defaultRule);
    for (auto format : {PhysDate::YearMonthDay12Hour, PhysDate::YearMonthDay24Hour,
                        PhysDate::DayMonthYear24Hour}) {
        PhysDate::setDateFormat(format);
        for (double value : {at(2024, 1, 1), at(2024, 7, 1, 12), at(2024, 7, 1, 0, 0, 0.5),
                             at(2024, 12, 31, 23, 59, 59.25), at(2024, 3, 31, 3, 15)}) {
            std::string text = printed(DateTime(value));
            EXPECT_EQ(DateTime(text.c_str()).inqValue(), value) << text;
        }
    }
}

TEST_F(DateTimeTest, DaylightSavingPrintsTheClockReading) {
    PhysDate::setDateFormat(PhysDate::YearMonthDay24Hour);
    // Taken while daylight saving is off, so this is noon in standard time. Once it is on, that
    // moment reads 13:00 and the one an hour earlier reads 12:00.
    double standardNoon = at(2024, 7, 1, 12);
    PhysDate::setDayLight(true, defaultRule);
    EXPECT_EQ(printed(DateTime(standardNoon - 3600)), "2024/07/01 12:00:00.0000");
    EXPECT_EQ(printed(DateTime(standardNoon)), "2024/07/01 13:00:00.0000");
}

TEST_F(DateTimeTest, PrintsWithTheWeekdayOfTheUserLocale) {
    // The names are taken from the locale once per process; the "C" locale's are known.
    const char* userLocale = std::getenv("LC_ALL");
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::string savedLocale = userLocale ? userLocale : "";
    // Must happen before the first weekday is printed in this process, as a later change of locale
    // is not noticed.
    setenv("LC_ALL", "C", 1);
    DateTime monday(at(2024, 1, 1, 12));
    struct Case {
        std::size_t size;
        std::u16string expected;
    };
    // The size counts the terminator: 4 leaves room for "Mon", 1 for an empty string. The full
    // text uses the twelve-hour format that the fixture sets.
    for (const Case& c : {Case{64, u"Mon, 2024/01/01 12:00:00.0000 p.m."}, Case{4, u"Mon"},
                          Case{6, u"Mon, "}, Case{10, u"Mon, 2024"}, Case{1, u""}}) {
        char16_t buffer[64];
        monday.printWithWeekday(buffer, c.size);
        EXPECT_EQ(std::u16string(buffer), c.expected) << c.size;
    }
    char16_t buffer[64] = u"untouched";
    // With size 0 not even a terminator is written.
    monday.printWithWeekday(buffer, 0);
    EXPECT_EQ(std::u16string(buffer), u"untouched");
    DateTime(at(2024, 1, 7)).printWithWeekday(buffer, 64);
    EXPECT_EQ(std::u16string(buffer).substr(0, 5), u"Sun, ");
    // 1e15 seconds are over 11 billion days, past the printable range. The overflow text differs
    // from printOn's "#Ovrfl#" and is truncated like any other.
    DateTime(1e15).printWithWeekday(buffer, 64);
    EXPECT_EQ(std::u16string(buffer), u"#Overflow#");
    DateTime(1e15).printWithWeekday(buffer, 4);
    EXPECT_EQ(std::u16string(buffer), u"#Ov");
    // The environment is shared by the whole process, so a variable that was not set before is
    // removed, not left empty.
    if (userLocale)
        setenv("LC_ALL", savedLocale.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST_F(DateTimeTest, ValueSemantics) {
    DateTime a(100.5), b(100.5), c(200);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a != c);
    a = 300.25;
    EXPECT_EQ(a.inqValue(), 300.25);
    c = a;
    EXPECT_TRUE(c == a);
    EXPECT_EQ(DateTime().inqValue(), 0);

    // copy() returns a new object as Object*, which the caller deletes; its block is exactly as
    // large as a DateTime.
    Object* copy = a.copy();
    ASSERT_NE(dynamic_cast<DateTime*>(copy), nullptr);
    EXPECT_TRUE(*dynamic_cast<DateTime*>(copy) == a);
    EXPECT_EQ(BaseDLL::FastBlockSize(copy), sizeof(DateTime));
    delete copy;
}
