// The number field: the texts it shows and refuses, its steps by key, wheel and count with
// their modifiers, clamping and rounding, magnitude stepping, lengths in the model's unit and
// the selection a double click makes.
#include "Korvant3D/pages/CNumEdit.h"

#include "KorvantBase/PhysLength.h"
#include "platform/ui/UiApplication.h"
#include "tests/Korvant3D/pages/ModifierKeys.h"
#include "tests/support/ScopedSetting.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Steps depend on the modifiers the keyboard is seen to hold, so each test starts with them
// released. A Shift left over from an earlier test would turn one step into ten.
class CNumEditTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        releaseModifierKeys();
    }
};

std::string shown(const CNumEdit& edit) {
    return edit.text().toStdString();
}

TEST_F(CNumEditTest, StartsAsASignedDecimalOverEveryFiniteNumberWithTheStepOneTenth) {
    CNumEdit edit;
    EXPECT_EQ(edit.GetValidSet(), ValidSyntax::floatingPoint);
    EXPECT_EQ(edit.step(), 0.1);
    // The lower limit is lowest(), the most negative double; min() would be the smallest positive
    // one and shut out zero and every negative number.
    EXPECT_EQ(edit.minimum(), std::numeric_limits<double>::lowest());
    EXPECT_EQ(edit.maximum(), std::numeric_limits<double>::max());
    EXPECT_FALSE(edit.magnitudeStepping());
}

// One call of SetValue: the range, the value, whether it is taken and the text left behind.
struct SetCase {
    double minimum;
    double maximum;
    double value;
    bool taken;
    const char* text; // after the call; the field showed "7" before
};

// Both ends belong to the range, so 10 is taken from 0 to 10. Infinity lies above the largest
// double and NaN lies in no range, so both are refused even with the widest limits. Negative zero
// shows without its sign.
TEST_F(CNumEditTest, ShowsAValueInItsRangeWithFifteenDigitsAndRefusesOthers) {
    const double lowest = std::numeric_limits<double>::lowest();
    const double highest = std::numeric_limits<double>::max();
    const std::vector<SetCase> cases = {
        {lowest, highest, 1.0 / 3, true, "0.333333333333333"},
        {lowest, highest, -0.0, true, "0"},
        {lowest, highest, 1e20, true, "1e+20"},
        {lowest, highest, -2.5, true, "-2.5"},
        {0, 10, 10, true, "10"},
        {0, 10, 10.5, false, "7"},
        {0, 10, -1, false, "7"},
        {lowest, highest, std::numeric_limits<double>::infinity(), false, "7"},
        {lowest, highest, std::numeric_limits<double>::quiet_NaN(), false, "7"},
    };
    for (const SetCase& c : cases) {
        CNumEdit edit;
        // Every range below contains 7, so this text is valid in each case and shows whether a
        // refused value left the field alone.
        edit.setText("7");
        edit.setMinimum(c.minimum);
        edit.setMaximum(c.maximum);
        EXPECT_EQ(edit.SetValue(c.value), c.taken) << c.value;
        EXPECT_EQ(shown(edit), c.text) << c.value;
    }
}

// Text without digits reads as 0, and a trailing point is ignored, so half-typed input still has a
// value.
TEST_F(CNumEditTest, ReadsTheLeadingNumberOfItsText) {
    CNumEdit edit;
    for (const auto& [text, value] : std::vector<std::pair<const char*, double>>{
             {"2.5", 2.5}, {"-1e3", -1000}, {".", 0}, {"", 0}, {"3.", 3}}) {
        edit.setText(text);
        EXPECT_EQ(edit.GetValue(), value) << text;
    }
}

// Just the single character "." counts; with a sign or a digit beside it, it doesn't.
TEST_F(CNumEditTest, ALonePointIsNoNumberYet) {
    CNumEdit edit;
    for (const auto& [text, lone] : std::vector<std::pair<const char*, bool>>{
             {".", true}, {"", false}, {"0.", false}, {"-.", false}, {".5", false}}) {
        edit.setText(text);
        EXPECT_EQ(edit.IsLonePoint(), lone) << text;
    }
}

enum class Held { nothing, control, shift };

// The fields with defaults come last, so an ordinary case names just its start, count, modifier
// and result.
struct StepCase {
    const char* start;
    int count;
    Held held;
    const char* stepped;
    double step = 0.1;
    bool magnitude = false;
    double minimum = std::numeric_limits<double>::lowest();
    double maximum = std::numeric_limits<double>::max();
};

// Steps by the arrow keys, one key a step, with the modifier held.
void stepByKeys(CNumEdit& edit, int count, Held held) {
    const Qt::KeyboardModifiers modifiers = held == Held::control ? Qt::ControlModifier
                                            : held == Held::shift ? Qt::ShiftModifier
                                                                  : Qt::NoModifier;
    // The sign of count picks the arrow and its size the number of presses; each press steps from
    // the result of the one before.
    const Qt::Key key = count > 0 ? Qt::Key_Up : Qt::Key_Down;
    // QTest presses the modifier before the arrow, so the keyboard is seen to hold it.
    for (int i = 0; i < std::abs(count); ++i)
        QTest::keyClick(&edit, key, modifiers);
}

// An ordinary step adds and then rounds to a tenth of the step: 0.33 + 0.5 = 0.83 goes to the
// nearest 0.05, which is 0.85. A magnitude step is a tenth of the number's power of ten: 250 moves
// by 10 and 0.5 by 0.01. At a power of ten the direction decides: away from zero 1 moves by 0.1,
// towards zero by the 0.01 of the decade below. Zero has no power of ten and moves by the plain
// step.
const std::vector<StepCase>& stepCases() {
    static const std::vector<StepCase> cases = {
        {"0.3", 1, Held::nothing, "0.4"},
        {"0.3", -1, Held::nothing, "0.2"},
        {"0.3", 3, Held::nothing, "0.6"},
        // Ctrl a tenth of the step, Shift ten steps.
        {"0.3", 1, Held::control, "0.31"},
        {"0.3", -1, Held::control, "0.29"},
        {"0.3", 1, Held::shift, "1.3"},
        // Rounded to a tenth of the step.
        {"0.33", 1, Held::nothing, "0.85", 0.5},
        {"0.123", 1, Held::nothing, "0.22"},
        // Clamped to the range.
        {"0.95", 1, Held::nothing, "1", 0.1, false, 0, 1},
        {"0.05", -1, Held::nothing, "0", 0.1, false, 0, 1},
        {"5", 1, Held::shift, "5.5", 0.1, false, 0, 5.5},
        // Magnitude stepping follows the power of ten and does not round.
        {"1", 1, Held::nothing, "1.1", 0.1, true},
        {"1", -1, Held::nothing, "0.99", 0.1, true},
        {"0", 1, Held::nothing, "0.1", 0.1, true},
        {"0.5", 1, Held::nothing, "0.51", 0.1, true},
        {"250", 1, Held::nothing, "260", 0.1, true},
        {"-1", 1, Held::nothing, "-0.99", 0.1, true},
        {"-1", -1, Held::nothing, "-1.1", 0.1, true},
        {"0.123", 1, Held::nothing, "0.133", 0.1, true},
        {"1", 1, Held::control, "1.01", 0.1, true},
    };
    return cases;
}

TEST_F(CNumEditTest, ArrowKeysStepByTheStepWithinTheRange) {
    for (const StepCase& c : stepCases()) {
        CNumEdit edit;
        edit.setStep(c.step);
        edit.setMinimum(c.minimum);
        edit.setMaximum(c.maximum);
        edit.setMagnitudeStepping(c.magnitude);
        // The start text goes in after the limits, so it is the last thing to touch the field
        // before the keys.
        edit.setText(c.start);
        stepByKeys(edit, c.count, c.held);
        EXPECT_EQ(shown(edit), c.stepped) << c.start << " by " << c.count << " step " << c.step
                                          << (c.magnitude ? " by magnitude" : "");
    }
}

// The valid set filters typing: "x" can't be part of a signed decimal and is dropped, while the
// characters before it stay.
TEST_F(CNumEditTest, OtherKeysTypeAsInAnyField) {
    CNumEdit edit;
    QTest::keyClicks(&edit, "-1.5x");
    EXPECT_EQ(shown(edit), "-1.5");
}

// Qt gives the angle in eighths of a degree, and 120 is one notch of a usual wheel. The event must
// be accepted even when the turn is too small to step, so that it doesn't pass on to the parent.
void turnWheel(CNumEdit& edit, int angle) {
    QWheelEvent turn(QPointF(2, 2), QPointF(2, 2), QPoint(), QPoint(0, angle), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&edit, &turn);
    EXPECT_TRUE(turn.isAccepted());
}

// The angle is divided by 120 and cut towards zero: -150 is one step down, not two, and 60 is
// none.
TEST_F(CNumEditTest, TheWheelStepsOnceForEachWholeNotch) {
    const std::vector<std::pair<int, const char*>> cases = {
        {120, "1.1"}, {360, "1.3"}, {-240, "0.8"}, {-150, "0.9"}, {60, "1"}};
    for (const auto& [angle, stepped] : cases) {
        CNumEdit edit;
        edit.setText("1");
        turnWheel(edit, angle);
        EXPECT_EQ(shown(edit), stepped) << angle;
    }
}

// The text has a sign, a point and an exponent, so a selection that stopped at such a character
// would fall short.
TEST_F(CNumEditTest, ADoubleClickSelectsTheWholeText) {
    CNumEdit edit;
    edit.resize(120, 24);
    edit.setText("-12.75e3");
    QTest::mouseDClick(&edit, Qt::LeftButton, Qt::NoModifier, QPoint(10, 12));
    EXPECT_EQ(edit.selectedText(), QString("-12.75e3"));
}

// The length in metres is divided by the metres in a unit: 1.23456 / 0.001 = 1234.56. The value
// 0.0625 is exact in binary and so a true tie at three decimals; it goes to 0.063, where rounding
// to even would give 0.062. The tiny negative length shows as 0 without a minus sign.
TEST_F(CNumEditTest, ALengthShowsInTheModelsUnitToThreeDecimalsRoundedAwayFromZero) {
    struct LengthCase {
        double metresPerUnit;
        double metres;
        const char* text;
    };
    const std::vector<LengthCase> cases = {
        {1, 1.23456, "1.235"},       {1, 0.0625, "0.063"}, {1, -0.0625, "-0.063"},
        {0.001, 1.23456, "1234.56"}, {1000, 2500, "2.5"},  {1, -0.0001, "0"},
    };
    for (const LengthCase& c : cases) {
        // The factor is shared by the whole program, so it is set through an object that lives for
        // one pass. It has to be in place before SetLengthValue reads it.
        const ScopedSetting unit(PhysLength::calcPropFactor, c.metresPerUnit);
        CNumEdit edit;
        edit.SetLengthValue(c.metres);
        EXPECT_EQ(shown(edit), c.text) << c.metres << " m in units of " << c.metresPerUnit;
    }
}

} // namespace
