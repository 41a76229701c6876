// Every rule of the viewer's date-time texts: the valid range and its ends, the reading of the
// fields, normalised dates and the snap units.
#include "gantt/DateTimeText.h"

#include <gtest/gtest.h>

#include <string>

namespace gantt {
namespace {

struct ValidityCase {
    const char* text;
    bool valid;
};

TEST(DateTimeText, ValidTextsLieWithinTheRangeBothEndsIncluded) {
    const ValidityCase cases[] = {
        {"01.01.1990;00:00:00;", true},
        {"31.12.2035;23:59:59;", true},
        {"31.12.1989;23:59:59;", false},
        {"01.01.2036;00:00:00;", false},
        {"01.01.1990", false},         // a date alone
        {"01.01.1990;00:00", false},   // five fields
        {"5.3.2001;13:47:12;", true},  // single digits read as numbers
        {"5.3.2001;13:47:12", true},   // the last separator is not needed
        {"45.3.2001;10:00:00;", true}, // fields have no ranges of their own
        {"1.1.1990;0:0:-1;", false},   // read unsigned, compared signed: before 1990
        {"abc", false},
        {"", false},
        {"31.12.2035;23:59:60;", false},
    };
    for (const ValidityCase& c : cases) {
        EXPECT_EQ(isValidDateTime(std::string(c.text)), c.valid) << c.text;
        const std::u16string wide(c.text, c.text + std::char_traits<char>::length(c.text));
        EXPECT_EQ(isValidDateTime(wide), c.valid) << c.text;
    }
}

struct ComparisonCase {
    const char* a;
    const char* b;
    int result;
};

TEST(DateTimeText, ComparisonGoesFromTheYearDownToTheSecondAsNumbers) {
    const ComparisonCase cases[] = {
        {"1.2.2000;0:0:0;", "01.02.2000;00:00:00;", 0},
        {"01.02.2000;00:00:00;", "02.01.2000;00:00:00;", -1}, // February is later than January
        {"02.01.2000;00:00:00;", "01.02.2000;00:00:00;", 1},
        {"31.12.1999;23:59:59;", "01.01.2000;00:00:00;", 1},
        {"01.01.2000;10:00:00;", "01.01.2000;09:59:59;", -1},
        {"01.01.2000;10:00:01;", "01.01.2000;10:00:02;", 1},
        {"9.1.2000;00:00:00;", "10.1.2000;00:00:00;", 1}, // as numbers, not as text
        {"garbage", "0.0.0;0:0:0;", 0},                   // nothing reads: all fields 0
        {"garbage", "01.01.1990;00:00:00;", 1},
        {"01.01.2000", "01.01.2000;00:00:00;", 0}, // missing time fields count as 0
    };
    for (const ComparisonCase& c : cases) {
        EXPECT_EQ(compareDateTime(std::string(c.a), std::string(c.b)), c.result)
            << c.a << " / " << c.b;
        const std::u16string a(c.a, c.a + std::char_traits<char>::length(c.a));
        const std::u16string b(c.b, c.b + std::char_traits<char>::length(c.b));
        EXPECT_EQ(compareDateTime(a, b), c.result) << c.a << " / " << c.b;
    }
}

struct TextCase {
    const char* text;
    const char* expected;
};

TEST(DateTimeText, NormalisedDatesAreDayMonthYearWithLeadingZeros) {
    const TextCase cases[] = {
        {"2003/2/1", "01.02.2003"},
        {"5.3.2001", "05.03.2001"},
        {"2001-03-05", "2001-03-05"},
        {"5.3", "5.3"},
        {"", ""},
        {"1.1.90", "01.01.0090"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(normaliseDate(c.text), c.expected) << c.text;
}

struct SnapCase {
    const char* text;
    int unit;
    const char* expected;
};

TEST(DateTimeText, SnappingSetsTheFieldsBelowTheUnitToZero) {
    const SnapCase cases[] = {
        {"05.03.2001;13:47:12;", snapToHour, "05.03.2001;13:00:00;"},
        {"05.03.2001;13:47:12;", snapToDay, "05.03.2001;00:00:00;"},
        {"05.03.2001;13:47:12;", snapToMinute, "05.03.2001;13:47:00;"},
        {"05.03.2001;13:47:12;", 8, "05.03.2001;13:47:12;"},
        {"5.3.2001;1:2:3;", 8, "05.03.2001;01:02:03;"},
        {"5.3.2001", 8, "05.03.2001;00:00:00;"},
        {"5.3.201", snapToDay, "5.3.201"}, // shorter than 8 characters
    };
    for (const SnapCase& c : cases)
        EXPECT_EQ(snapDateTime(c.text, c.unit), c.expected) << c.text << " unit " << c.unit;
}

TEST(DateTimeText, AnOverlongTextIsReadWithoutRunningPastIt) {
    const std::string longText = "05.03.2001;13:47:12;" + std::string(100000, 'x');
    EXPECT_TRUE(isValidDateTime(longText));
    EXPECT_EQ(snapDateTime(longText, snapToHour), "05.03.2001;13:00:00;");
}

} // namespace
} // namespace gantt
