#include "KorvantBase/PhysDate.h"

#include "tests/KorvantBase/DateSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

namespace {

using PhysDateTest = DateSettings;
using Rule = PhysDate::DayLightRule;

// Reaches the window test of the calendar.
struct DayLight : PhysDate {
    using PhysDate::isDayLightTime;
};

struct Clock {
    int year, month, day, hour, minute;
    double seconds;
};

Clock clockOf(double value) {
    const PhysDate::dtStruct& time = PhysDate::mkTmStruct(value);
    return {time.year, time.month, time.day, time.hour, time.minute, time.seconds};
}

bool operator==(const Clock& a, const Clock& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.seconds == b.seconds;
}

std::ostream& operator<<(std::ostream& out, const Clock& c) {
    return out << c.year << '-' << c.month << '-' << c.day << ' ' << c.hour << ':' << c.minute
               << ':' << c.seconds;
}

} // namespace

TEST_F(PhysDateTest, DayNumbersCountFromTheBaseYear) {
    struct Case {
        Clock clock;
        double value;
    };
    for (Case c : {
             Case{{1970, 1, 1, 0, 0, 0}, 0},
             Case{{2000, 1, 1, 0, 0, 0}, 946684800},
             Case{{2024, 2, 29, 0, 0, 0}, 1709164800},
             Case{{2038, 1, 19, 3, 14, 7}, 2147483647},
             Case{{1969, 12, 31, 23, 59, 59.5}, -0.5},
             Case{{1900, 1, 1, 0, 0, 0}, -2208988800},
             Case{{2099, 12, 31, 0, 0, 0}, 4102358400},
         }) {
        const Clock& k = c.clock;
        EXPECT_EQ(at(k.year, k.month, k.day, k.hour, k.minute, k.seconds), c.value) << k;
        EXPECT_EQ(clockOf(c.value), k) << c.value;
    }
    // Before the base date the time of day counts forward from the previous midnight.
    EXPECT_EQ(clockOf(-86400.5), (Clock{1969, 12, 30, 23, 59, 59.5}));
}

TEST_F(PhysDateTest, BaseYear) {
    EXPECT_EQ(PhysDate::getBaseYear(), 1970);
    PhysDate stored(0);
    PhysDate::setBaseYear(2000);
    EXPECT_EQ(PhysDate::baseYear, 2000);
    EXPECT_EQ(at(2000, 1, 1), 0);
    EXPECT_EQ(at(2024, 1, 1), 1704067200 - 946684800);
    // Stored values are not converted: the same number is now a date in 2000.
    EXPECT_EQ(stored.inqYear(), 100);
    for (int refused : {1969, 2100, -1, 0}) {
        PhysDate::setBaseYear(refused);
        EXPECT_EQ(PhysDate::getBaseYear(), 2000) << refused;
    }
    PhysDate::setBaseYear(2099);
    EXPECT_EQ(PhysDate::getBaseYear(), 2099);
}

TEST_F(PhysDateTest, LeapYearsAndMonthLengths) {
    struct Case {
        int year;
        bool leap;
        int february;
    };
    for (Case c : {Case{1900, false, 28}, Case{2000, true, 29}, Case{2023, false, 28},
                   Case{2024, true, 29}, Case{2100, false, 28}}) {
        EXPECT_EQ(PhysDate::isLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(PhysDate::inqDaysOfYear(c.year), c.leap ? 366 : 365) << c.year;
        EXPECT_EQ(PhysDate::inqDaysOfMonth(c.year, 1), c.february) << c.year;
    }
    EXPECT_EQ(PhysDate::inqDaysOfMonth(2024, 0), 31);
    EXPECT_EQ(PhysDate::inqDaysOfMonth(2024, 3), 30);
    EXPECT_EQ(PhysDate::inqDaysOfMonth(2024, 11), 31);
    EXPECT_EQ(PhysDate::inqDaysOfMonth(2024, 12), 0);
    EXPECT_EQ(PhysDate::inqDaysOfMonth(2024, -1), 0);
}

TEST_F(PhysDateTest, CalendarQueries) {
    struct Case {
        int year, month, day;
        int dayOfWeek, dayOfYear, week, calendarWeek;
    };
    for (Case c : {
             Case{2024, 1, 1, 1, 0, 1, 1},
             Case{2024, 1, 2, 2, 1, 1, 1},
             Case{2024, 1, 7, 0, 6, 1, 1},
             Case{2024, 1, 8, 1, 7, 2, 2},
             Case{2024, 12, 30, 1, 364, 53, 1},
             Case{2023, 1, 1, 0, 0, 1, 52},
             Case{2023, 1, 2, 1, 1, 2, 1},
             Case{2021, 1, 3, 0, 2, 1, 53},
             Case{2021, 1, 4, 1, 3, 2, 1},
             Case{2020, 12, 31, 4, 365, 53, 53},
             Case{1969, 12, 31, 3, 364, 53, 1},
         }) {
        PhysDate date(at(c.year, c.month, c.day, 13, 45, 30.25));
        std::string where =
            std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day);
        EXPECT_EQ(date.inqYear(), c.year - 1900) << where;
        EXPECT_EQ(date.inqMonth(), c.month) << where;
        EXPECT_EQ(date.inqDay(), c.day) << where;
        EXPECT_EQ(date.inqDayOfWeek(), c.dayOfWeek) << where;
        EXPECT_EQ(date.inqDayOfYear(), c.dayOfYear) << where;
        EXPECT_EQ(date.inqWeek(), c.week) << where;
        EXPECT_EQ(date.inqCalendarWeek(), c.calendarWeek) << where;
        EXPECT_EQ(date.inqTime(), 13 * 3600 + 45 * 60 + 30.25) << where;
        EXPECT_EQ(date.inqDate(), at(c.year, c.month, c.day)) << where;
    }
}

TEST_F(PhysDateTest, ShiftedDateAndTime) {
    PhysDate date(at(2024, 2, 28, 22, 30, 15.75));
    int year = 0, month = 0, day = 0;
    date.inqShiftDate(2 * 3600, year, month, day);
    EXPECT_EQ(year, 2024);
    EXPECT_EQ(month, 2);
    EXPECT_EQ(day, 29);
    date.inqShiftDate(86400 + 2 * 3600, year, month, day);
    EXPECT_EQ(month, 3);
    EXPECT_EQ(day, 1);
    int hour = 0, minute = 0, second = 0;
    date.inqShiftTime(90, &hour, &minute, &second);
    EXPECT_EQ(hour, 22);
    EXPECT_EQ(minute, 31);
    EXPECT_EQ(second, 45); // truncated
    hour = 99;
    date.inqShiftTime(0, nullptr, &minute, nullptr);
    EXPECT_EQ(minute, 30);
    EXPECT_EQ(hour, 99);
}

TEST_F(PhysDateTest, DaylightSavingOf2024RunsFrom31MarchTo27October) {
    // The window in stored (standard) time: from 02:00 on the last Sunday of March to 02:00
    // (03:00 on the daylight clock) on the last Sunday of October, both ends included.
    struct Case {
        Clock standard;
        bool inWindow;
    };
    ASSERT_TRUE(PhysDate::setDayLight(true, defaultRule));
    PhysDate::setDayLight(false, defaultRule); // the window test does not need it switched on
    for (Case c : {
             Case{{2024, 3, 30, 12, 0, 0}, false},
             Case{{2024, 3, 31, 1, 59, 59}, false},
             Case{{2024, 3, 31, 2, 0, 0}, true},
             Case{{2024, 7, 1, 12, 0, 0}, true},
             Case{{2024, 10, 27, 2, 0, 0}, true},
             Case{{2024, 10, 27, 2, 0, 1}, false},
             Case{{2024, 12, 1, 12, 0, 0}, false},
             // 2027: from 28 March to 31 October.
             Case{{2027, 3, 28, 2, 0, 0}, true},
             Case{{2027, 3, 27, 12, 0, 0}, false},
             Case{{2027, 10, 31, 1, 0, 0}, true},
             Case{{2027, 11, 1, 0, 0, 0}, false},
         }) {
        const Clock& k = c.standard;
        double value = at(k.year, k.month, k.day, k.hour, k.minute, k.seconds);
        EXPECT_EQ(DayLight::isDayLightTime(k.year, value), c.inWindow) << k;
    }
}

TEST_F(PhysDateTest, DaylightSavingStoresStandardTime) {
    double summerStandard = at(2024, 7, 1, 12);
    double winter = at(2024, 1, 15, 12);
    double lateAugust = at(2024, 8, 31, 23, 30);
    double newYearsEve = at(2024, 12, 31, 23);
    PhysDate::setDayLight(true, defaultRule);
    EXPECT_TRUE(PhysDate::isDayLightSaving());
    EXPECT_EQ(at(2024, 7, 1, 12), summerStandard - 3600);
    EXPECT_EQ(at(2024, 1, 15, 12), winter);
    // And reads back as the clock reading.
    PhysDate summer(summerStandard - 3600);
    EXPECT_EQ(clockOf(summer), (Clock{2024, 7, 1, 12, 0, 0}));
    EXPECT_EQ(summer.inqTime(), 12 * 3600);
    // The midnight of a summer day is stored one hour before the standard midnight.
    EXPECT_EQ(summer.inqDate(), summerStandard - 12 * 3600 - 3600);
    // The hour added on the clock rolls over into the next day, month and year.
    EXPECT_EQ(clockOf(lateAugust), (Clock{2024, 9, 1, 0, 30, 0}));
    PhysDate::setDayLight(true, {3, -1, 0, 2, 12, -1, 2, 24}); // to the last Tuesday, 24:00
    EXPECT_EQ(clockOf(newYearsEve), (Clock{2025, 1, 1, 0, 0, 0}));
}

TEST_F(PhysDateTest, DaylightRuleVariants) {
    struct Case {
        Rule rule;
        Clock standard;
        bool inWindow;
    };
    for (Case c : {
             // The second-last Sunday of October 2024 is the 20th.
             Case{{3, -1, 0, 2, 10, -2, 0, 3}, {2024, 10, 20, 1, 0, 0}, true},
             Case{{3, -1, 0, 2, 10, -2, 0, 3}, {2024, 10, 20, 3, 0, 0}, false},
             // The first Sunday of April 2024 is the 7th.
             Case{{4, 1, 0, 2, 10, -1, 0, 3}, {2024, 4, 6, 12, 0, 0}, false},
             Case{{4, 1, 0, 2, 10, -1, 0, 3}, {2024, 4, 7, 2, 0, 0}, true},
             // A second Saturday: 9 March 2024.
             Case{{3, 2, 6, 0, 11, 1, 6, 1}, {2024, 3, 9, 0, 0, 0}, true},
             Case{{3, 2, 6, 0, 11, 1, 6, 1}, {2024, 11, 2, 0, 0, 0}, true},
             Case{{3, 2, 6, 0, 11, 1, 6, 1}, {2024, 11, 2, 0, 0, 1}, false},
             // February 2024 has no fifth Sunday: no daylight saving that year at all.
             Case{{2, 5, 0, 2, 10, -1, 0, 3}, {2024, 7, 1, 12, 0, 0}, false},
             // ... but March 2024 has one, the 31st.
             Case{{3, 5, 0, 2, 10, -1, 0, 3}, {2024, 7, 1, 12, 0, 0}, true},
             // From the first Sunday of October over the turn of the year to the first Sunday
             // of April: in 2024 the 6th of October and the 7th of April.
             Case{{10, 1, 0, 2, 4, 1, 0, 3}, {2024, 1, 15, 12, 0, 0}, true},
             Case{{10, 1, 0, 2, 4, 1, 0, 3}, {2024, 4, 7, 2, 0, 0}, true},
             Case{{10, 1, 0, 2, 4, 1, 0, 3}, {2024, 4, 7, 2, 0, 1}, false},
             Case{{10, 1, 0, 2, 4, 1, 0, 3}, {2024, 7, 1, 12, 0, 0}, false},
             Case{{10, 1, 0, 2, 4, 1, 0, 3}, {2024, 10, 6, 1, 59, 59}, false},
             Case{{10, 1, 0, 2, 4, 1, 0, 3}, {2024, 10, 6, 2, 0, 0}, true},
             Case{{10, 1, 0, 2, 4, 1, 0, 3}, {2024, 12, 31, 23, 0, 0}, true},
         }) {
        ASSERT_TRUE(PhysDate::setDayLight(true, c.rule));
        PhysDate::setDayLight(false, c.rule);
        const Clock& k = c.standard;
        double value = at(k.year, k.month, k.day, k.hour, k.minute, k.seconds);
        EXPECT_EQ(DayLight::isDayLightTime(k.year, value), c.inWindow) << k;
    }
}

// Daylight saving over the turn of the year stores the new year's first hour in the old year and
// reads it back as the clock showed it.
TEST_F(PhysDateTest, ARuleOverTheTurnOfTheYearKeepsTheClockReading) {
    const double newYear = at(2025, 1, 1, 0, 30);
    PhysDate::setDayLight(true, {10, 1, 0, 2, 4, 1, 0, 3});
    EXPECT_EQ(at(2025, 1, 1, 0, 30), newYear - 3600);
    EXPECT_EQ(clockOf(newYear - 3600), (Clock{2025, 1, 1, 0, 30, 0}));
    EXPECT_EQ(PhysDate(newYear).inqDate(), newYear - 1800 - 3600);
}

// Where daylight saving starts at midnight the clock runs from 23:59:59 on to 01:00: that day
// begins at 01:00 on its clock, and a reading in the skipped hour counts as standard time.
TEST_F(PhysDateTest, ADayWhoseDaylightSavingStartsAtMidnightBeginsOnThatDay) {
    const double plainMidnight = at(2024, 3, 9);
    PhysDate::setDayLight(true, {3, 2, 6, 0, 11, 1, 6, 1}); // from the second Saturday, 9 March
    const PhysDate noon(at(2024, 3, 9, 12));
    EXPECT_EQ(noon.inqValue(), plainMidnight + 11 * 3600);
    EXPECT_EQ(noon.inqDate(), plainMidnight);
    EXPECT_EQ(PhysDate(noon.inqDate()).inqDay(), 9);
    double midnight = noon.inqValue();
    PhysDate::makeDate_adjustDaylightSaving(midnight);
    EXPECT_EQ(midnight, plainMidnight);
    EXPECT_EQ(at(2024, 3, 9, 1), plainMidnight);
    EXPECT_EQ(clockOf(at(2024, 3, 9, 0, 30)), (Clock{2024, 3, 9, 1, 30, 0}));
    // The hour before the switch keeps standard time.
    EXPECT_EQ(clockOf(at(2024, 3, 8, 23, 30)), (Clock{2024, 3, 8, 23, 30, 0}));
}

TEST_F(PhysDateTest, ChangingRuleOrBaseYearNeverUsesAStaleWindow) {
    double june = at(2024, 6, 1, 12);
    EXPECT_TRUE(DayLight::isDayLightTime(2024, june));
    PhysDate::setDayLight(true, {7, 1, 0, 2, 10, -1, 0, 3}); // from July
    EXPECT_FALSE(DayLight::isDayLightTime(2024, june));
    // Written directly, as the preferences may do.
    PhysDate::dlMonthFrom = 3;
    EXPECT_TRUE(DayLight::isDayLightTime(2024, june));
    PhysDate::setBaseYear(2000);
    EXPECT_FALSE(DayLight::isDayLightTime(2024, june));
    EXPECT_TRUE(DayLight::isDayLightTime(2024, june - 946684800));
}

TEST_F(PhysDateTest, SetDayLightAnswersWhetherSomethingChanged) {
    const Rule other{4, 1, 0, 2, 9, -1, 0, 3};
    struct Step {
        bool on;
        Rule rule;
        bool answer;
        bool onAfter;
    };
    for (Step s : {
             Step{false, defaultRule, false, false},
             Step{true, defaultRule, true, true},
             Step{true, defaultRule, false, true},
             Step{true, other, true, true},
             Step{true, {13, -1, 0, 2, 10, -1, 0, 3}, false, false},
             Step{true, other, true, true},
             Step{true, {3, -6, 0, 2, 10, -1, 0, 3}, false, false},
             Step{true, {3, -1, 7, 2, 10, -1, 0, 3}, false, false},
             Step{true, {3, -1, 0, 2, 10, -1, 0, 25}, false, false},
             Step{true, {3, -5, 0, 0, 10, 5, 6, 24}, true, true},
             Step{false, other, true, false},
         }) {
        EXPECT_EQ(PhysDate::setDayLight(s.on, s.rule), s.answer) << int(s.rule.monthFrom);
        EXPECT_EQ(PhysDate::isDayLightSaving(), s.onAfter) << int(s.rule.monthFrom);
    }
    Rule rule{};
    PhysDate::getDayLight(rule);
    EXPECT_EQ(rule, (Rule{3, -5, 0, 0, 10, 5, 6, 24}));
}

TEST_F(PhysDateTest, MidnightOfTheDayShortlyAhead) {
    struct Case {
        Clock clock;
        Clock midnight;
    };
    for (bool dayLight : {false, true}) {
        PhysDate::setDayLight(dayLight, defaultRule);
        for (Case c : {
                 Case{{2024, 1, 1, 23, 0, 0}, {2024, 1, 2, 0, 0, 0}},
                 Case{{2024, 1, 1, 22, 53, 20}, {2024, 1, 2, 0, 0, 0}},
                 Case{{2024, 1, 1, 22, 53, 19}, {2024, 1, 1, 0, 0, 0}},
                 Case{{2024, 7, 1, 23, 0, 0}, {2024, 7, 2, 0, 0, 0}},
                 Case{{2024, 7, 1, 12, 0, 0}, {2024, 7, 1, 0, 0, 0}},
             }) {
            const Clock& k = c.clock;
            double value = at(k.year, k.month, k.day, k.hour, k.minute, k.seconds);
            PhysDate::makeDate_adjustDaylightSaving(value);
            EXPECT_EQ(value, at(c.midnight.year, c.midnight.month, c.midnight.day)) << k;
            EXPECT_EQ(clockOf(value), c.midnight) << k;
        }
    }
}

TEST_F(PhysDateTest, DatesOfAFileWithAnotherBaseYear) {
    PhysDate::setObjFileBaseYear(2000, nullptr);
    EXPECT_EQ(PhysDate::diskRunningDayOffset, 946684800);
    EXPECT_EQ(PhysDate::readFromDisk(86400), 946684800 + 86400);
    PhysDate::resetObjFileBaseYear();
    EXPECT_EQ(PhysDate::readFromDisk(86400), 86400);

    PhysDate::setBaseYear(2000);
    PhysDate::setObjFileBaseYear(1970, nullptr);
    EXPECT_EQ(PhysDate::readFromDisk(946684800), 0);
}

// A block with its own base year and rule inside a file with others: inside, the block's
// correction; behind it, the file's again, its daylight rule included; behind the file, none.
TEST_F(PhysDateTest, ACorrectionHoldsUntilItsScopeEnds) {
    const Rule none{0, 0, 0, 0, 0, 0, 0, 0};
    const Rule aprilToSeptember{4, 1, 0, 2, 9, -1, 0, 3};
    PhysDate::setDayLight(true, defaultRule);
    // In both windows: the file's rule takes the hour back that the current one takes off.
    const double july = at(2024, 7, 1, 12);
    const double plain = PhysDate::readFromDisk(july);
    const double year = 365 * 86400.0;
    {
        PhysDate::DiskCorrectionScope file;
        PhysDate::setObjFileBaseYear(1971, &aprilToSeptember);
        const double inFile = PhysDate::readFromDisk(july);
        EXPECT_EQ(inFile, plain + year);
        {
            PhysDate::DiskCorrectionScope block(2000, &none);
            EXPECT_EQ(PhysDate::diskRunningDayOffset, 946684800);
            EXPECT_EQ(PhysDate::readFromDisk(july), plain + 946684800 - 3600);
        }
        EXPECT_EQ(PhysDate::diskRunningDayOffset, year);
        EXPECT_EQ(PhysDate::readFromDisk(july), inFile);
    }
    EXPECT_EQ(PhysDate::diskRunningDayOffset, 0);
    EXPECT_FALSE(PhysDate::mustAdjustReadDaylight);
    EXPECT_EQ(PhysDate::readFromDisk(july), plain);
}

TEST_F(PhysDateTest, DatesOfAFileWithAnotherDaylightRuleKeepTheirClockReading) {
    const Rule none{0, 0, 0, 0, 0, 0, 0, 0};
    const Rule aprilToSeptember{4, 1, 0, 2, 9, -1, 0, 3};
    struct Case {
        bool currentOn;
        Rule currentRule;
        Rule fileRule;
        bool corrected;
    };
    // Clock readings the file meant; each is stored as the file's settings stored it and must
    // read back as the same clock reading under the current settings.
    const Clock readings[] = {{2024, 1, 15, 12, 0, 0},  {2024, 3, 31, 12, 0, 0},
                              {2024, 4, 10, 12, 0, 0},  {2024, 7, 1, 12, 0, 0},
                              {2024, 10, 15, 12, 0, 0}, {2024, 12, 1, 12, 0, 0}};
    for (Case c : {
             Case{false, defaultRule, none, false},
             Case{false, defaultRule, defaultRule, true},
             Case{true, defaultRule, none, true},
             Case{true, defaultRule, defaultRule, false},
             Case{true, defaultRule, aprilToSeptember, true},
             Case{true, aprilToSeptember, defaultRule, true},
         }) {
        for (const Clock& k : readings) {
            // Store as the file did.
            PhysDate::setDayLight(c.fileRule.monthFrom != 0, c.fileRule);
            double stored = at(k.year, k.month, k.day, k.hour, k.minute, k.seconds);
            PhysDate::setDayLight(false, defaultRule);
            PhysDate::setDayLight(c.currentOn, c.currentRule);

            PhysDate::setObjFileBaseYear(1970, &c.fileRule);
            EXPECT_EQ(PhysDate::mustAdjustReadDaylight, c.corrected);
            double read = PhysDate::readFromDisk(stored);
            PhysDate::resetObjFileBaseYear();
            EXPECT_EQ(clockOf(read), k) << k << " file rule from " << int(c.fileRule.monthFrom)
                                        << ", current " << c.currentOn;
            PhysDate::setDayLight(false, defaultRule);
        }
    }
}

TEST_F(PhysDateTest, ValueAccessAndPlainPrinting) {
    PhysDate date(1234.5);
    EXPECT_EQ(date.inqValue(), 1234.5);
    date.setValue(2.0 / 3.0);
    EXPECT_EQ(double(date), 2.0 / 3.0);
    std::ostringstream out;
    out << std::setprecision(4) << date;
    EXPECT_EQ(out.str(), "0.6667");
    char buffer[32];
    date.printOn(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "0.666666666666667");
    date.printOn(buffer, 5);
    EXPECT_STREQ(buffer, "0.66");
    PhysDate& assigned = (date = 99.0);
    EXPECT_EQ(&assigned, &date);
    EXPECT_EQ(date.inqValue(), 99.0);
    EXPECT_EQ(date.copy(), nullptr);
    EXPECT_EQ(date.getClass(), Object::Class());
    EXPECT_EQ(date.memUsage(), sizeof(Object));

    PhysDate::setDTValue(5);
    EXPECT_EQ(PhysDate::inqDTValue(), 5);
    date.setDTValueToValue();
    EXPECT_EQ(date.inqValue(), 5);
}

// The Gregorian calendar runs on before the first Julian day, down to the lowest day that
// prints: each value's day has its place in the calendar, weekday and day of the year, prints
// so and comes from that clock reading again.
TEST_F(PhysDateTest, DatesLongBeforeTheFirstJulianDayKeepTheCalendar) {
    struct Case {
        Clock clock;
        double days; // since the base date
        int dayOfWeek, dayOfYear;
        const char* printed;
    };
    for (Case c : {
             Case{{-4713, 11, 24, 0, 0, 0}, -2440588, 1, 327, "-4713/11/24"},
             Case{{-4845, 3, 27, 0, 0, 0}, -2489043, 0, 85, "-4845/03/27"},
             Case{{-8952, 5, 16, 0, 0, 0}, -3989043, 2, 136, "-8952/05/16"},
             Case{{-1093163, 3, 13, 0, 0, 0}, -399989043, 5, 71, "-1093163/03/13"},
             Case{{-5877641, 6, 24, 0, 0, 0}, -2147483647, 3, 174, "-5877641/06/24"},
         }) {
        const Clock& k = c.clock;
        const double value = c.days * 86400;
        EXPECT_EQ(at(k.year, k.month, k.day), value) << k;
        EXPECT_EQ(clockOf(value), k) << c.days;
        PhysDate date(value);
        EXPECT_EQ(date.inqDayOfWeek(), c.dayOfWeek) << k;
        EXPECT_EQ(date.inqDayOfYear(), c.dayOfYear) << k;
        char text[40];
        date.printOnAbs(text, false, sizeof text);
        EXPECT_STREQ(text, c.printed);
    }
}

TEST_F(PhysDateTest, NonsenseValuesStayDefined) {
    for (double value : {1e300, -1e300, std::nan("")}) {
        PhysDate date(value);
        int year = 0, month = 0, day = 0;
        date.inqShiftDate(0, year, month, day);
        EXPECT_GE(date.inqDayOfWeek(), 0);
        EXPECT_LE(date.inqDayOfWeek(), 6);
        EXPECT_GE(date.inqTime(), 0);
    }
}
