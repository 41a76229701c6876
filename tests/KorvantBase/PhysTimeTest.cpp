/*
 * Checks how a PhysTime turns seconds into text and back, and how the static time scale changes
 * both directions. Printing multiplies by the scale and splits the result into days, hours,
 * minutes and seconds; parsing goes the other way. The rounded time format, the exact format and
 * the plain number share one text buffer per character width, so a returned pointer is compared or
 * copied before the next print. The fixture resets the scale and the format switch around each
 * test, because both are static state that would leak into the next one.
 */
#include "KorvantBase/PhysTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// The time scale is process-wide: every test starts from and leaves the default.
class PhysTimeTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Resets the format switch as well as the scale, since one test turns the time format off.
    // Running it in both SetUp and TearDown also protects tests of other fixtures in the same
    // process.
    static void reset() {
        PhysTime::setTimeScale(24, 60, 60, 1);
        PhysTime::disablePrintingInTimeFormat(false);
    }
};

// Builds the expected UTF-16 text. Bytes are widened one by one, which is right only for ASCII, so
// a trailing three-byte infinity sign is cut off first and appended as one unit: "-" plus the sign
// becomes widened("-") plus U+221E.
std::u16string widened(const std::string& utf8) {
    if (utf8.ends_with("\xE2\x88\x9E"))
        return widened(utf8.substr(0, utf8.size() - 3)) + u"\u221E";
    return std::u16string(utf8.begin(), utf8.end());
}

struct Printed {
    double seconds;
    const char* expected;
};

// Every way of printing in the time format gives the same text.
void expectTimeFormat(const Printed& c) {
    PhysTime time(c.seconds);
    EXPECT_STREQ(time.getTimeString(), c.expected) << c.seconds;
    EXPECT_EQ(std::u16string(time.getTimeStringW()), widened(c.expected)) << c.seconds;
    // The longest expected text, "3000000000:00:00:00.0000", has 24 characters and so fits with
    // its terminator.
    char buffer[32];
    time.printTime(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.expected);
    time.printOn(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.expected);
    std::ostringstream out;
    out << time;
    EXPECT_EQ(out.str(), c.expected);
}

} // namespace

TEST_F(PhysTimeTest, TimeFormat) {
    // Rounding to four decimals comes before the split into fields, so a carry reaches the higher
    // ones: 59.99994 stays "59.9999", but 59.99996 becomes 60.0000 and prints as "1:00.0000".
    // Leading fields that are zero are left out, the first one shown is not padded and the later
    // ones have two digits. 93784.5 is 86400 + 2 * 3600 + 3 * 60 + 4.5, hence "1:02:03:04.5000".
    for (const Printed& c : {
             Printed{0, "0.0000"},
             Printed{5, "5.0000"},
             Printed{12.25, "12.2500"},
             Printed{9.99994, "9.9999"},
             Printed{9.99996, "10.0000"},
             Printed{59.99994, "59.9999"},
             Printed{59.99996, "1:00.0000"},
             Printed{65.5, "1:05.5000"},
             Printed{600, "10:00.0000"},
             Printed{3599.99996, "1:00:00.0000"},
             Printed{3600, "1:00:00.0000"},
             Printed{36000, "10:00:00.0000"},
             Printed{86399.99996, "1:00:00:00.0000"},
             Printed{93784.5, "1:02:03:04.5000"},
             Printed{-90, "-1:30.0000"},
             Printed{-0.25, "-0.2500"},
             Printed{864000000000.0, "10000000:00:00:00.0000"},
             // Day counts beyond 32 bits print in full ...
             Printed{86400.0 * 3e9, "3000000000:00:00:00.0000"},
             // ... until they would not fit the buffer.
             Printed{1e30, "#Ovrfl#"},
             Printed{std::nan(""), "NaN"},
             Printed{infinity, "\xE2\x88\x9E"},
             Printed{-infinity, "-\xE2\x88\x9E"},
         })
        expectTimeFormat(c);
}

TEST_F(PhysTimeTest, TimeFormatFollowsTheTimeScale) {
    // A day now has 8 * 3600 = 28800 seconds, so 9 hours are one day and one hour.
    PhysTime::setTimeScale(8, 60, 60, 1); // a working day
    expectTimeFormat({9 * 3600, "1:01:00:00.0000"});
    // An hour now has 100 * 100 = 10000 seconds. The value 19999.99996 rounds up to 20000, and the
    // carry runs through seconds and minutes to give two hours.
    PhysTime::setTimeScale(24, 100, 100, 1);
    expectTimeFormat({10000 + 100 * 99 + 99.99996, "2:00:00.0000"});
    // The scale multiplies before the split: 1.5 * 60 = 90, which is one minute and thirty.
    PhysTime::setTimeScale(24, 60, 60, 60); // one second shown as a minute
    expectTimeFormat({1.5, "1:30.0000"});
}

// The size counts the terminator: size 5 keeps four characters of "1:00.0000" and size 2 keeps
// one. The value is rounded before the cut, otherwise the text would start with "59". Size 0
// writes nothing, not even a terminator, so the "1" of the call before is still there.
TEST_F(PhysTimeTest, PrintTimeCutsToTheBuffer) {
    PhysTime time(59.99996);
    char buffer[8] = "xxxxxxx";
    time.printTime(buffer, 5);
    EXPECT_STREQ(buffer, "1:00");
    time.printOn(buffer, 2);
    EXPECT_STREQ(buffer, "1");
    time.printTime(buffer, 0);
    EXPECT_STREQ(buffer, "1");
}

TEST_F(PhysTimeTest, ScaleOutOfRangeIsIgnored) {
    struct Scale {
        int hoursPerDay;
        int minutesPerHour;
        int secondsPerMinute;
        double scale;
    };
    // Start from values that differ from those in the calls below, so that a partly applied call
    // would show.
    PhysTime::setTimeScale(8, 30, 20, 2);
    // Each set has exactly one value out of range, and that one must make the whole call a no-op.
    // Rejected are 1 and 101 for the counts, and 0, negative, NaN and anything above 86400 for the
    // scale.
    for (Scale s : {Scale{24, 1, 60, 1}, Scale{24, 60, 60, 0}, Scale{24, 60, 60, 86400.5},
                    Scale{24, 60, 60, -1}, Scale{1, 60, 60, 1}, Scale{24, 60, 101, 1},
                    Scale{101, 60, 60, 1}, Scale{24, 60, 60, std::nan("")}}) {
        PhysTime::setTimeScale(s.hoursPerDay, s.minutesPerHour, s.secondsPerMinute, s.scale);
        Scale now{};
        PhysTime::getTimeScale(now.hoursPerDay, now.minutesPerHour, now.secondsPerMinute,
                               now.scale);
        EXPECT_EQ(now.hoursPerDay, 8);
        EXPECT_EQ(now.minutesPerHour, 30);
        EXPECT_EQ(now.secondsPerMinute, 20);
        EXPECT_EQ(now.scale, 2);
        EXPECT_EQ(PhysTime::scale_seconds, 2);
    }
    // The limits themselves are accepted: 2 and 100 for the counts, 86400 for the scale.
    PhysTime::setTimeScale(100, 2, 100, 86400);
    Scale now{};
    PhysTime::getTimeScale(now.hoursPerDay, now.minutesPerHour, now.secondsPerMinute, now.scale);
    EXPECT_EQ(now.hoursPerDay, 100);
    EXPECT_EQ(now.minutesPerHour, 2);
    EXPECT_EQ(now.secondsPerMinute, 100);
    EXPECT_EQ(now.scale, 86400);
}

TEST_F(PhysTimeTest, SplitIntoDaysHoursMinutesSeconds) {
    struct Case {
        double seconds;
        int days, hours, minutes;
        double rest;
    };
    // The split drops the sign, so -90 gives 1 minute and 30 seconds, and it rounds like the time
    // format, so 59.99996 gives a full minute. A day count that does not fit an int is reported as
    // -1 with the other fields zero; 2147483647 days still fit.
    for (Case c :
         {Case{93784.5, 1, 2, 3, 4.5}, Case{59.99996, 0, 0, 1, 0}, Case{-90, 0, 0, 1, 30},
          Case{86400.0 * 3e9, -1, 0, 0, 0}, Case{86400.0 * 2147483647, 2147483647, 0, 0, 0}}) {
        // Start from a value no case expects in all fields, so an output left unwritten is
        // noticed.
        int days = 7, hours = 7, minutes = 7;
        double rest = 7;
        PhysTime(c.seconds).getDHMSC(days, hours, minutes, rest);
        EXPECT_EQ(days, c.days) << c.seconds;
        EXPECT_EQ(hours, c.hours) << c.seconds;
        EXPECT_EQ(minutes, c.minutes) << c.seconds;
        EXPECT_NEAR(rest, c.rest, 1e-9) << c.seconds;
    }
    // Infinity takes the same way out as too many days: -1, and hours overwritten with 0.
    int days = 0, hours = 7, minutes = 7;
    double rest = 0;
    PhysTime(infinity).getDHMSC(days, hours, minutes, rest);
    EXPECT_EQ(days, -1);
    EXPECT_EQ(hours, 0);
}

TEST_F(PhysTimeTest, ExactFormat) {
    // Fractions keep up to fifteen significant digits without trailing zeros, and minutes are
    // shown even when zero, so 3 gives "0:03"; only zero itself is a bare "0". 1234567.891 is 14
    // days (1209600), 6 hours (21600), 56 minutes (3360) and 7.891 seconds.
    for (const Printed& c : {
             Printed{0, "0"},
             Printed{3, "0:03"},
             Printed{65.5, "1:05.5"},
             Printed{3600, "1:00:00"},
             Printed{86400, "1:00:00:00"},
             Printed{-90, "-1:30"},
             Printed{0.1, "0:00.1"},
             Printed{1.0 / 3.0, "0:00.333333333333333"},
             Printed{1234567.891, "14:06:56:07.891"},
             Printed{36000.25, "10:00:00.25"},
             // Rounding on the first dropped decimal carries through every field.
             Printed{59.99999999999999, "1:00"},
             Printed{863999.9999999999, "10:00:00:00"},
             Printed{86400.0 * 3e9, "3000000000:00:00:00"},
             Printed{std::nan(""), "NaN"},
             Printed{-infinity, "-\xE2\x88\x9E"},
         }) {
        PhysTime time(c.seconds);
        EXPECT_STREQ(time.printExactTime(), c.expected) << c.seconds;
        EXPECT_EQ(std::u16string(time.printExactTimeW()), widened(c.expected)) << c.seconds;
    }
}

TEST_F(PhysTimeTest, ExactFormatCanBeDisabled) {
    // With this scale 90 would print as 5400 seconds, "1:30:00". The switch affects only the exact
    // text, which becomes the unscaled "90"; getTimeString still applies scale and fields.
    PhysTime::setTimeScale(24, 60, 60, 60); // not applied to the plain number
    PhysTime::disablePrintingInTimeFormat(true);
    EXPECT_TRUE(PhysTime::printTimeFormatDisabled);
    EXPECT_STREQ(PhysTime(90).printExactTime(), "90");
    EXPECT_EQ(std::u16string(PhysTime(1.0 / 3.0).printExactTimeW()), u"0.333333333333333");
    // The time format stays.
    EXPECT_STREQ(PhysTime(90).getTimeString(), "1:30:00.0000");
}

TEST_F(PhysTimeTest, TextsAreReadRightToLeft) {
    struct Case {
        const char* text;
        double expected;
    };
    // The last field is seconds, and each field to its left takes the next larger unit. Fields are
    // not limited to their usual range ("0:90" is 90) and may have fractions ("1.5:00:00:00" is a
    // day and a half). A leading sign covers the whole text, text after the number is ignored, and
    // input without a number gives 0.
    for (Case c : {
             Case{"90", 90},
             Case{"1:30", 90},
             Case{"1:00:00", 3600},
             Case{"2:03:04:05.5", 2 * 86400 + 3 * 3600 + 4 * 60 + 5.5},
             Case{"-0:30", -30},
             Case{"-90", -90},
             Case{"  1:30", 90},
             Case{"1:30 min", 90},
             Case{"0:90", 90},
             Case{"1.5:00:00:00", 1.5 * 86400},
             Case{"1e3", 1000},
             Case{":", 0},
             Case{"", 0},
             Case{"abc", 0},
         })
        EXPECT_DOUBLE_EQ(double(PhysTime(c.text)), c.expected) << c.text;

    PhysTime::setTimeScale(8, 60, 60, 1);
    EXPECT_EQ(double(PhysTime("1:00:00:00")), 8 * 3600);
    // Parsing divides by the scale, the inverse of printing: "1:30" is 90 shown seconds, and 90 /
    // 60 = 1.5.
    PhysTime::setTimeScale(24, 60, 60, 60);
    EXPECT_EQ(double(PhysTime("1:30")), 1.5);
}

TEST_F(PhysTimeTest, ParsingLeavesTheTextAlone) {
    // A writable array, so that a parser splitting the fields in place would be caught.
    char text[] = "-2:03:04:05.5";
    PhysTime time(text);
    EXPECT_STREQ(text, "-2:03:04:05.5");
}

TEST_F(PhysTimeTest, ExactTextReadsBackToTheSameValue) {
    for (double seconds : {1.0 / 3.0, 12345.678, 3 * 86400 + 0.25, -90.5, 7.0e-6}) {
        PhysTime time(seconds);
        std::string text = time.printExactTime();
        // Fifteen significant digits cost a relative error of up to 5e-15, so the values are
        // compared with a relative tolerance instead of exactly.
        EXPECT_NEAR(double(PhysTime(text.c_str())), seconds, std::fabs(seconds) * 1e-14) << text;
    }
}

TEST_F(PhysTimeTest, ArithmeticAndAssignment) {
    PhysTime time(10);
    time += 5.5;
    time += PhysTime(4.5);
    EXPECT_EQ(double(time), 20);
    time -= 1;
    time -= PhysTime(9);
    EXPECT_EQ(double(time), 10);
    time = 3.25;
    EXPECT_EQ(double(time), 3.25);
    PhysTime other;
    EXPECT_EQ(double(other), 0);
    other = time;
    EXPECT_EQ(double(other), 3.25);
}

TEST_F(PhysTimeTest, CopiesOntoTheFastHeapWithoutAClassRecord) {
    PhysTime time(42);
    // The copy comes back as an Object the caller must delete. Its block has the size of a
    // PhysTime, while getClass and memUsage still answer for the Object base.
    Object* copy = time.copy();
    ASSERT_NE(dynamic_cast<PhysTime*>(copy), nullptr);
    EXPECT_EQ(double(*dynamic_cast<PhysTime*>(copy)), 42);
    EXPECT_EQ(BaseDLL::FastBlockSize(copy), sizeof(PhysTime));
    delete copy;
    EXPECT_EQ(time.getClass(), Object::Class());
    EXPECT_EQ(time.memUsage(), sizeof(Object));
}

TEST_F(PhysTimeTest, TextBuffersAreSharedPerWidth) {
    PhysTime one(1), two(2);
    const char* first = one.getTimeString();
    // Both formats and both objects write to the same buffer, so after this call the pointer taken
    // from the first object shows the text of the second.
    EXPECT_EQ(two.printExactTime(), first);
    EXPECT_STREQ(first, "0:02");
    const char16_t* wide = one.getTimeStringW();
    EXPECT_EQ(two.printExactTimeW(), wide);
}
