/*
 * Checks the length, speed, acceleration and weight classes, which store a value in a base unit
 * and use a static factor per class to show and read it in a display unit. Printing divides by the
 * factor and parsing multiplies by it, while numeric conversion and assignment leave the value
 * alone. As the factors outlive a test, the fixture sets all four back to 1 before and after each
 * one.
 */
#include "KorvantBase/PhysAcceleration.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantBase/PhysSpeed.h"
#include "KorvantBase/PhysWeight.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The factors are process-wide: every test starts from metres and kilograms and leaves them so.
class PhysUnitTest : public ::testing::Test {
protected:
    void SetUp() override { setAll(1); }
    void TearDown() override { setAll(1); }
    // Weight takes no multiplier for a user-defined unit, unlike the other three.
    static void setAll(double factor) {
        PhysLength::setSystemUnit(factor, 1);
        PhysSpeed::setSystemUnit(factor, 1);
        PhysAcceleration::setSystemUnit(factor, 1);
        PhysWeight::setSystemUnit(factor);
    }
};

template <class Unit> std::string printed(const Unit& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The size must not exceed the 64 bytes of the local buffer; a smaller one tests the cut. The text
// is copied into the returned string before the buffer goes away.
template <class Unit> std::string printedInBuffer(const Unit& value, std::size_t size = 64) {
    char buffer[64];
    value.printOn(buffer, size);
    return buffer;
}

} // namespace

TEST_F(PhysUnitTest, PrintsInTheDisplayUnit) {
    // One display unit is 1000 stored units, so 1500 prints as 1500 / 1000 = 1.5.
    PhysLength::setSystemUnit(1000, 1); // km
    PhysLength length(1500.0);
    EXPECT_EQ(printed(length), "1.5");
    EXPECT_EQ(printedInBuffer(length), "1.5");
    char16_t wide[16];
    length.printOn(wide, 16);
    EXPECT_EQ(std::u16string(wide), u"1.5");

    // 10 / 0.2777777777777778 = 36; rounding to fifteen digits hides the inexact factor.
    PhysSpeed::setSystemUnit(0.2777777777777778, 1); // km/h
    EXPECT_EQ(printed(PhysSpeed(10.0)), "36");
    PhysWeight::setSystemUnit(0.001); // g
    EXPECT_EQ(printedInBuffer(PhysWeight(0.25)), "250");
    PhysAcceleration::setSystemUnit(0.01, 1); // cm/s²
    EXPECT_EQ(printed(PhysAcceleration(-9.81)), "-981");
    // Fifteen significant digits, and cut to a small buffer.
    EXPECT_EQ(printed(PhysLength(2.0 / 3.0 * 1000)), "0.666666666666667");
    // The length factor is still 1000, so the full text would be "1234.567"; size 4 leaves room
    // for three characters and the terminator.
    EXPECT_EQ(printedInBuffer(PhysLength(1234567.0), 4), "123");
}

TEST_F(PhysUnitTest, TextReadsTheLeadingNumberInTheDisplayUnit) {
    struct Case {
        const char* text;
        double expected; // in display units
    };
    // The unit written after the number is ignored and only the current factor counts: with
    // 0.3048, "12.5 km" is stored as 12.5 * 0.3048 = 3.81. Text that does not begin with a number,
    // apart from leading spaces, gives 0.
    for (double factor : {1.0, 1000.0, 0.3048}) {
        PhysLength::setSystemUnit(factor, 1);
        PhysWeight::setSystemUnit(factor);
        for (Case c : {Case{"2", 2}, Case{"12.5 km", 12.5}, Case{"12.5km", 12.5},
                       Case{"  -3.25e1", -32.5}, Case{"abc", 0}, Case{"", 0}, Case{"m 5", 0}}) {
            EXPECT_DOUBLE_EQ(double(PhysLength(c.text)), c.expected * factor) << c.text;
            EXPECT_DOUBLE_EQ(double(PhysWeight(c.text)), c.expected * factor) << c.text;
        }
    }
}

TEST_F(PhysUnitTest, SystemUnitAppliesTheMultiplierOfTheUserDefinedUnit) {
    struct Case {
        double factor;
        double multiplier;
        double expected;
    };
    // The stored factor is the product of both arguments, 0.3048 * 2 = 0.6096. A multiplier of
    // zero or below is left out, so the factor 2 stays 2 and later divisions by it remain valid.
    for (Case c : {Case{1000, 1, 1000}, Case{0.3048, 2, 0.6096}, Case{2, 0, 2}, Case{2, -3, 2},
                   Case{0.5, 0.5, 0.25}}) {
        PhysLength::setSystemUnit(c.factor, c.multiplier);
        PhysSpeed::setSystemUnit(c.factor, c.multiplier);
        PhysAcceleration::setSystemUnit(c.factor, c.multiplier);
        EXPECT_DOUBLE_EQ(PhysLength::getCalcPropFactor(), c.expected);
        EXPECT_DOUBLE_EQ(PhysSpeed::calcPropFactor, c.expected);
        EXPECT_DOUBLE_EQ(PhysAcceleration::getCalcPropFactor(), c.expected);
    }
    // Each class keeps its own factor.
    PhysLength::setSystemUnit(1000, 1);
    PhysWeight::setSystemUnit(0.45359237);
    EXPECT_EQ(PhysLength::calcPropFactor, 1000);
    EXPECT_EQ(PhysWeight::getCalcPropFactor(), 0.45359237);
    // Still 0.5 * 0.5 = 0.25 from the last case of the loop, untouched by the length and weight
    // calls.
    EXPECT_EQ(PhysSpeed::calcPropFactor, 0.25);
}

TEST_F(PhysUnitTest, FactorSetHereIsTheOneTheLibraryPrintsWith) {
    // The factor is one variable for every deliverable, not a copy per library.
    PhysLength::calcPropFactor = 0.001;
    // The public variable takes effect without setSystemUnit: 1 / 0.001 = 1000 when printing, 3 *
    // 0.001 when reading.
    EXPECT_EQ(printedInBuffer(PhysLength(1.0)), "1000");
    EXPECT_DOUBLE_EQ(double(PhysLength("3")), 0.003);
}

TEST_F(PhysUnitTest, ValuesConvertAndAssignUnchanged) {
    PhysLength::setSystemUnit(1000, 1);
    // The factor is 1000 here, yet 1.5 comes back as 1.5: numbers are taken in stored units, and
    // only text is converted.
    PhysLength length(1.5f);
    EXPECT_EQ(double(length), 1.5);
    EXPECT_EQ(float(length), 1.5f);
    length = 2500.0;
    EXPECT_EQ(double(length), 2500.0);
    PhysLength other;
    EXPECT_EQ(double(other), 0.0);
    other = length;
    EXPECT_EQ(double(other), 2500.0);
}

TEST_F(PhysUnitTest, LengthsAndWeightsCopyOntoTheFastHeap) {
    PhysLength length(7.0);
    // The caller owns the copy and deletes it through the Object pointer.
    Object* copy = length.copy();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(dynamic_cast<PhysLength*>(copy), nullptr);
    EXPECT_EQ(double(*dynamic_cast<PhysLength*>(copy)), 7.0);
    EXPECT_EQ(BaseDLL::FastBlockSize(copy), sizeof(PhysLength));
    delete copy;

    PhysWeight weight(3.0);
    copy = weight.copy();
    ASSERT_NE(dynamic_cast<PhysWeight*>(copy), nullptr);
    EXPECT_EQ(double(*dynamic_cast<PhysWeight*>(copy)), 3.0);
    delete copy;

    // Speed and acceleration give null instead of a copy, so code copying through Object must
    // check the result.
    EXPECT_EQ(PhysSpeed(1.0).copy(), nullptr);
    EXPECT_EQ(PhysAcceleration(1.0).copy(), nullptr);
}

// All four answer with the class record, name and size of Object, so these calls cannot tell the
// unit classes apart; the tests above use dynamic_cast for that.
TEST_F(PhysUnitTest, NoClassRecordOfTheirOwn) {
    PhysLength length;
    PhysSpeed speed;
    EXPECT_EQ(length.getClass(), Object::Class());
    EXPECT_EQ(speed.getClass(), Object::Class());
    EXPECT_EQ(PhysWeight().memUsage(), sizeof(Object));
    EXPECT_STREQ(PhysAcceleration().getClassName(), "Object");
}
