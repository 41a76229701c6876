// The up-down control of a number field: what it answers without a buddy and with one of
// another kind, how it hands range, step and value to its CNumEdit, how a press of an arrow, a
// key or a step steps the buddy while its own position stays clear of both ends, and how it
// attaches to a field.
#include "Korvant3D/pages/CNumSpinCtrl.h"

#include "Korvant3D/pages/CNumEdit.h"
#include "platform/ui/UiApplication.h"
#include "tests/Korvant3D/pages/ModifierKeys.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

// Released modifiers matter here too, since the steps end in the number field, which looks at
// them.
class CNumSpinCtrlTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        releaseModifierKeys();
    }
};

// Runs once with no buddy and once with a plain line edit. GetBuddyEdit returns either as it is,
// but the number calls work on a CNumEdit alone, so the setters do nothing and the getters give 0.
TEST_F(CNumSpinCtrlTest, WithoutANumberFieldAsBuddyItAnswersNothingAndChangesNothing) {
    QLineEdit plain;
    plain.setText("4.5");
    for (QWidget* buddy : {static_cast<QWidget*>(nullptr), static_cast<QWidget*>(&plain)}) {
        CNumSpinCtrl spin;
        spin.SetBuddyEdit(buddy);
        EXPECT_EQ(spin.GetBuddyEdit(), buddy);
        spin.SetStep(2);
        spin.SetValueRange(1, 2);
        spin.SetValue(3);
        spin.step(1);
        EXPECT_EQ(spin.GetStep(), 0);
        EXPECT_EQ(spin.GetValue(), 0);
        // Start values that no range in this test has, so they show that GetValueRange leaves its
        // arguments untouched.
        double minimum = -7, maximum = 7;
        spin.GetValueRange(minimum, maximum);
        EXPECT_EQ(minimum, -7);
        EXPECT_EQ(maximum, 7);
        EXPECT_EQ(plain.text(), QString("4.5"));
    }
}

TEST_F(CNumSpinCtrlTest, StartsInTheMiddleOfItsOwnRange) {
    CNumSpinCtrl spin;
    EXPECT_EQ(spin.lower(), 0);
    EXPECT_EQ(spin.upper(), 1000);
    EXPECT_EQ(spin.position(), 500);
}

// SetBuddyEdit overwrites the number in the field, here 12, with 0. attachToEdit is the call that
// keeps it.
TEST_F(CNumSpinCtrlTest, ANumberFieldMadeTheBuddyStartsAtZero) {
    CNumEdit edit;
    edit.setText("12");
    CNumSpinCtrl spin;
    spin.SetBuddyEdit(&edit);
    EXPECT_EQ(spin.GetBuddyEdit(), &edit);
    EXPECT_EQ(edit.text(), QString("0"));
}

// The minimum picks the valid set: 0 or above allows no sign, below 0 does. The control's own 0 to
// 1000 is a separate count of clicks and stays as it is whatever the value range.
TEST_F(CNumSpinCtrlTest, RangeStepAndValueLiveInTheBuddy) {
    struct RangeCase {
        double minimum;
        double maximum;
        ValidSyntax::Set set;
    };
    for (const RangeCase& c : std::vector<RangeCase>{{0, 10, ValidSyntax::nonNegativeFloat},
                                                     {2, 3, ValidSyntax::nonNegativeFloat},
                                                     {-5, 5, ValidSyntax::floatingPoint}}) {
        CNumEdit edit;
        CNumSpinCtrl spin;
        spin.SetBuddyEdit(&edit);
        spin.SetValueRange(c.minimum, c.maximum);
        EXPECT_EQ(spin.lower(), 0);
        EXPECT_EQ(spin.upper(), 1000);
        EXPECT_EQ(edit.minimum(), c.minimum);
        EXPECT_EQ(edit.maximum(), c.maximum);
        EXPECT_EQ(edit.GetValidSet(), c.set) << c.minimum;
        double minimum = 0, maximum = 0;
        spin.GetValueRange(minimum, maximum);
        EXPECT_EQ(minimum, c.minimum);
        EXPECT_EQ(maximum, c.maximum);

        spin.SetStep(0.25);
        EXPECT_EQ(edit.step(), 0.25);
        EXPECT_EQ(spin.GetStep(), 0.25);
        // Moved off the middle first, so that the return to 500 in SetValue can be seen.
        spin.setPosition(20);
        spin.SetValue(2.5);
        EXPECT_EQ(spin.position(), 500);
        EXPECT_EQ(edit.text(), QString("2.5"));
        EXPECT_EQ(spin.GetValue(), 2.5);
    }
}

// One step from a given position; after is the control's own position, not the value of the field.
struct DeltaCase {
    int position;
    int delta;
    int after;
    const char* text; // the buddy showed "1" with the step 0.5
};

TEST_F(CNumSpinCtrlTest, EachStepStepsTheBuddyAndKeepsThePositionAwayFromTheEnds) {
    const std::vector<DeltaCase> cases = {
        {500, 1, 501, "1.5"},  {500, -1, 499, "0.5"}, {998, 1, 999, "1.5"}, {999, 1, 501, "1.5"},
        {1000, 1, 501, "1.5"}, {999, -1, 499, "0.5"}, {2, -1, 1, "0.5"},    {1, -1, 499, "0.5"},
        {0, -1, 499, "0.5"},   {1, 1, 501, "1.5"},
    };
    for (const DeltaCase& c : cases) {
        CNumEdit edit;
        CNumSpinCtrl spin;
        spin.SetBuddyEdit(&edit);
        spin.SetValueRange(-10, 10);
        spin.SetStep(0.5);
        edit.SetValue(1);
        spin.setPosition(c.position);
        spin.step(c.delta);
        EXPECT_EQ(spin.position(), c.after) << c.position << " by " << c.delta;
        EXPECT_EQ(edit.text(), QString(c.text)) << c.position << " by " << c.delta;
    }
}

// The step stays at the field's default of 0.1. At the maximum a further press changes nothing,
// and the next one down starts from 1. Shift makes ten steps, 0.7 + 1 = 1.7, which is clamped to
// 1.
TEST_F(CNumSpinCtrlTest, TheArrowsAndTheArrowKeysStepTheBuddyWithinItsRange) {
    CNumEdit edit;
    CNumSpinCtrl spin;
    spin.resize(16, 24);
    spin.SetBuddyEdit(&edit);
    spin.SetValueRange(0, 1);
    spin.SetValue(0.9);
    QTest::mouseClick(spin.upButton(), Qt::LeftButton);
    EXPECT_EQ(edit.text(), QString("1"));
    QTest::mouseClick(spin.upButton(), Qt::LeftButton);
    EXPECT_EQ(edit.text(), QString("1")) << "clamped to the maximum";
    QTest::mouseClick(spin.downButton(), Qt::LeftButton);
    EXPECT_EQ(edit.text(), QString("0.9"));
    QTest::keyClick(&spin, Qt::Key_Down);
    QTest::keyClick(&spin, Qt::Key_Down);
    EXPECT_EQ(edit.text(), QString("0.7"));
    QTest::keyClick(&spin, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(edit.text(), QString("1"));
}

// The field's step of 5 and minimum of 0 give way to 0.1 and the full range, while the 3.5 in it
// survives.
TEST_F(CNumSpinCtrlTest, AttachingKeepsTheFieldsNumberOverEveryFiniteNumber) {
    CNumEdit edit;
    edit.setStep(5);
    edit.setMinimum(0);
    edit.setText("3.5");
    CNumSpinCtrl spin;
    EXPECT_TRUE(spin.attachToEdit(edit));
    EXPECT_EQ(spin.GetBuddyEdit(), &edit);
    EXPECT_EQ(edit.text(), QString("3.5"));
    EXPECT_EQ(edit.step(), 0.1);
    EXPECT_EQ(edit.minimum(), std::numeric_limits<double>::lowest());
    EXPECT_EQ(edit.maximum(), std::numeric_limits<double>::max());
    EXPECT_EQ(edit.GetValidSet(), ValidSyntax::floatingPoint);

    CNumEdit other;
    other.setText("8");
    // A control that already has a buddy refuses a second one and leaves both its buddy and the
    // other field as they were.
    EXPECT_FALSE(spin.attachToEdit(other));
    EXPECT_EQ(spin.GetBuddyEdit(), &edit);
    EXPECT_EQ(other.text(), QString("8"));
    EXPECT_EQ(other.step(), 0.1);
    EXPECT_EQ(other.GetValidSet(), ValidSyntax::floatingPoint);
}

// The control doesn't own its buddy and notices when it is destroyed. From then on it answers as
// if it had none.
TEST_F(CNumSpinCtrlTest, ABuddyThatWentIsNoBuddy) {
    CNumSpinCtrl spin;
    auto edit = std::make_unique<CNumEdit>();
    spin.SetBuddyEdit(edit.get());
    spin.SetValue(4);
    edit.reset();
    EXPECT_EQ(spin.GetBuddyEdit(), nullptr);
    EXPECT_EQ(spin.GetValue(), 0);
    spin.step(1);
    // The position still counts: SetValue had put it at 500, and the step moves it on with no
    // field to change.
    EXPECT_EQ(spin.position(), 501);
}

} // namespace
