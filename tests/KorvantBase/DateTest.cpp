/*
 * Checks that a Date drops the time of day however it gets its value: from a stored number of
 * seconds, from day, month and year, from text, or by assignment through its base class. Expected
 * values come from the fixture's at(), which converts a clock reading under the settings in force
 * at that moment, so the order of at() and setDayLight matters. Format and daylight saving are
 * process-wide, and the fixture resets them around each test.
 */
#include "KorvantBase/Date.h"

#include "tests/KorvantBase/DateSettings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using DateTest = DateSettings;

// A smaller size tests truncation; it must not exceed 40, the length of the buffer.
std::string printed(const Date& date, std::size_t size = 40) {
    char buffer[40];
    date.printOn(buffer, size);
    return buffer;
}

} // namespace

TEST_F(DateTest, AlwaysHoldsAMidnight) {
    EXPECT_EQ(Date().inqValue(), 0);
    EXPECT_EQ(Date(at(2024, 7, 1, 13, 30)).inqValue(), at(2024, 7, 1));
    // The value is rounded down, not towards zero: 13:30 on that day is -37800 seconds, which
    // belongs to the day starting at -86400, not to the one starting at 0.
    EXPECT_EQ(Date(at(1969, 12, 31, 13, 30)).inqValue(), -86400);
    Date date;
    PhysDate& assigned = (date = at(2024, 3, 5, 23, 59, 59.9));
    EXPECT_EQ(&assigned, &date);
    EXPECT_EQ(date.inqValue(), at(2024, 3, 5));
    // Through the base class too.
    PhysDate& base = date;
    base = at(2024, 3, 6, 0, 0, 1);
    EXPECT_EQ(date.inqValue(), at(2024, 3, 6));

    // In summer the midnight of the clock is stored one hour earlier.
    PhysDate::setDayLight(true, defaultRule);
    EXPECT_EQ(Date(at(2024, 7, 1, 13, 30)).inqValue(), at(2024, 7, 1, 0, 0));
    // Half past midnight in summer is stored as 23:30 of 30 June, so rounding the stored value
    // without the daylight hour would land on the wrong day.
    EXPECT_EQ(Date(at(2024, 7, 1, 0, 30)).inqDay(), 1);
}

// The year is an offset from 1900, so 69 means 1969 here, while the text "1.1.69" is read as 2069.
TEST_F(DateTest, FromDayMonthAndYearsSince1900) {
    EXPECT_EQ(Date(1, 1, 124).inqValue(), at(2024, 1, 1));
    EXPECT_EQ(Date(31, 12, 69).inqValue(), -86400);
    // Not validated: day 31 of February lies that many days after the month's start.
    EXPECT_EQ(Date(31, 2, 124).inqValue(), at(2024, 3, 2));
    // Thirty days after 1 February is 3 March in a common year and 2 March in a leap year.
    EXPECT_EQ(Date(31, 2, 123).inqValue(), at(2023, 3, 3));
}

TEST_F(DateTest, TextWithoutTimeOfDay) {
    struct Case {
        const char* text;
        bool valid;
    };
    // A time of day is accepted if it is exactly midnight, in either clock style; half a second is
    // already too much. Rejected text sets the date to 0 instead of leaving the old value, which
    // is why each case starts from a date in 2000.
    for (Case c :
         {Case{"31.12.2023", true}, Case{"2023/12/31", true}, Case{"31.12.23", true},
          Case{"31.12.2023 00:00", true}, Case{"31.12.2023 0:00:00,0", true},
          Case{"31.12.2023 12:00:00 am", true}, Case{"1.1.2024 10:30", false},
          Case{"1.1.2024 00:00:00.5", false}, Case{"31/12/2023", false}, Case{"", false}}) {
        EXPECT_EQ(Date::isValidString(c.text), c.valid) << c.text;
        Date date(at(2000, 1, 1));
        EXPECT_EQ(date.setToString(c.text), c.valid) << c.text;
        EXPECT_EQ(date.inqValue(), c.valid ? at(2023, 12, 31) : 0) << c.text;
        EXPECT_EQ(Date(c.text).inqValue(), c.valid ? at(2023, 12, 31) : 0) << c.text;
    }
}

TEST_F(DateTest, PrintsTheDateInEachFormat) {
    Date date(at(2024, 3, 5, 18));
    struct Case {
        PhysDate::DateFormat format;
        const char* expected;
    };
    for (Case c : {Case{PhysDate::YearMonthDay12Hour, "2024/03/05"},
                   Case{PhysDate::YearMonthDay24Hour, "2024/03/05"},
                   Case{PhysDate::DayMonthYear24Hour, "05.03.2024"}}) {
        PhysDate::setDateFormat(c.format);
        EXPECT_EQ(PhysDate::getDateFormat(), c.format);
        EXPECT_EQ(printed(date), c.expected);
        std::ostringstream out;
        out << date;
        EXPECT_EQ(out.str(), c.expected);
        // What is printed reads back.
        EXPECT_EQ(Date(c.expected).inqValue(), date.inqValue());
    }
    // The loop left the day-first format in force. Six characters hold five of text and the
    // terminator.
    EXPECT_EQ(printed(date, 6), "05.03");
    char16_t wide[16];
    date.printOn(wide, 16);
    EXPECT_EQ(std::u16string(wide), u"05.03.2024");
}

TEST_F(DateTest, CopiesOntoTheFastHeap) {
    Date date(at(2024, 3, 5));
    Object* copy = date.copy();
    ASSERT_NE(dynamic_cast<Date*>(copy), nullptr);
    EXPECT_EQ(dynamic_cast<Date*>(copy)->inqValue(), date.inqValue());
    EXPECT_EQ(BaseDLL::FastBlockSize(copy), sizeof(Date));
    delete copy;
    // Date has no runtime class record of its own and reports Object's, so the copy's type has to
    // be checked with dynamic_cast.
    EXPECT_EQ(date.getClass(), Object::Class());
}
