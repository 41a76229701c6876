// A digital display's dialog: its pages show the display's settings with their own states,
// applying them sets the display, a derived display keeps following what it did not change,
// and the reset button forgets the smallest and largest value.
#include "KorvantCore/displays/ui/NwDigitDpyDialog.h"

#include "KorvantCore/displays/NwDigitDpy.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/objectdialogs/CNwDigitDpyDialog.h"
#include "KorvantUI/objectdialogs/pages/CDigitDpy_Data.h"
#include "KorvantUI/objectdialogs/pages/CDigitDpy_Display.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps one digital display that is a class and remembers each object whose dialog was opened,
// because TearDown has to close those dialogs before the model goes.
class NwDigitDpyDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        display = add<NwDigitDpy>("Display");
        display->setClass(true);
    }
    void TearDown() override {
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        // Runs the deletes that Qt has put off, since no event loop does it here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    CNwDigitDpyDialog& openDialog(NwDigitDpy& of) {
        EXPECT_TRUE(of.openDialog(false));
        opened.push_back(&of);
        auto* dialog = dynamic_cast<CNwDigitDpyDialog*>(ObjectDialogs::dialogOf(of));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }

    NwDigitDpy* display = nullptr;
    std::vector<NwObj*> opened;
};

TEST_F(NwDigitDpyDialogTest, ThePagesShowTheDisplayAndApplyWhatTheUserChanged) {
    CNwDigitDpyDialog& dialog = openDialog(*display);
    CDigitDpy_Data& data = *dialog.GetDataPage();
    CDigitDpy_Display& look = *dialog.GetDisplayPage();
    EXPECT_FALSE(data.active.GetCheckBox());
    EXPECT_EQ(data.expression.GetEditFieldUtf8(), "0");
    // The lists count from 0 while the choices and modes count from 1. That is why 1 is added when
    // reading a position and subtracted when setting one.
    EXPECT_EQ(data.sampling.GetCurSel() + 1, CDigitDpy_Data::samplerChoice);
    EXPECT_EQ(look.type.GetCurSel() + 1, NwDigitDpy::digital);

    data.active.SetCheckBox(true);
    data.expression.SetEditField(u"6 * 7");
    data.comment.SetEditField(u"answer: ");
    // Choosing the observer has to clear the sampler flag, which is checked after Apply.
    data.sampling.SetCurSel(CDigitDpy_Data::observerChoice - 1);
    look.type.SetCurSel(NwDigitDpy::bar - 1);
    look.minimum.SetEditField(u"40");
    look.maximum.SetEditField(u"50");
    // Apply also evaluates the new expression, so the display holds 6 * 7 = 42 right away, a value
    // within the bounds of 40 and 50.
    ObjectDialogs::invoke(*display, NwDigitDpyDialog::actionApply);
    EXPECT_TRUE(display->hasDisplayFlag(NwDigitDpy::active));
    EXPECT_FALSE(display->hasDisplayFlag(NwDigitDpy::sampler));
    EXPECT_EQ(display->expression(), "6 * 7");
    EXPECT_STREQ(display->comment(), "answer: ");
    EXPECT_EQ(display->mode(), NwDigitDpy::bar);
    EXPECT_EQ(display->minValue(), 40.0);
    EXPECT_EQ(display->maxValue(), 50.0);
    EXPECT_EQ(display->currentValue(), 42.0) << "shown at once";
}

TEST_F(NwDigitDpyDialogTest, TheFontShowsInDigitalModeAndTheBoundsInTheOthers) {
    CNwDigitDpyDialog& dialog = openDialog(*display);
    dialog.show();
    CDigitDpy_Display& look = *dialog.GetDisplayPage();
    CDigitDpy_Data& data = *dialog.GetDataPage();
    // isHidden is asked because it tells whether the widget itself was hidden. isVisible would
    // also be false for a field on a page that is not the active one, and this test looks at two
    // pages.
    EXPECT_FALSE(look.font.isHidden());
    EXPECT_TRUE(look.minimum.isHidden());
    EXPECT_FALSE(data.interval.isHidden()) << "in sampler mode";
    NwDigitDpy::Settings bar = display->settings();
    bar.mode = NwDigitDpy::pie;
    bar.sampler = false;
    // This changes the display behind the dialog's back. The Fill that follows makes the pages
    // read the new mode and swap the font for the bounds.
    display->applySettings(bar);
    ObjectDialogs::invoke(*display, NwDigitDpyDialog::actionFill);
    EXPECT_TRUE(look.font.isHidden());
    EXPECT_FALSE(look.minimum.isHidden());
    EXPECT_TRUE(data.interval.isHidden());
}

TEST_F(NwDigitDpyDialogTest, ADerivedDisplayAppliedUnchangedKeepsFollowingItsOrigin) {
    auto* derived = static_cast<NwDigitDpy*>(NwObj::cloneAndRepair(display, NwObj::modeDerive));
    place(derived, "Derived");
    CNwDigitDpyDialog& dialog = openDialog(*derived);
    EXPECT_FALSE(dialog.GetDataPage()->expression.GetChangeFlag());
    ObjectDialogs::invoke(*derived, NwDigitDpyDialog::actionApply);
    // No own bit at all may be set. Apply sent every value back, but with the flags off the
    // display must not take any of them as its own.
    EXPECT_EQ(derived->flags() & NwDigitDpy::allOwn, 0u);
    NwDigitDpy::Settings changed = display->settings();
    changed.font = 3;
    changed.expression = "5";
    // The class is changed after the derived display was applied, so the new font and expression
    // arrive only if both are still inherited.
    display->applySettings(changed);
    EXPECT_EQ(derived->font(), 3);
    EXPECT_EQ(derived->expression(), "5");
}

TEST_F(NwDigitDpyDialogTest, TheResetButtonForgetsTheSmallestAndLargestValue) {
    display->setClass(false);
    // The expression's value lies between the two values set below, so evaluating it cannot shift
    // the smallest value, 3, or the largest, 8.
    display->setExpression("5");
    display->setActive(true);
    display->setCurrentValue(3);
    display->setCurrentValue(8);
    CNwDigitDpyDialog& dialog = openDialog(*display);
    CDigitDpy_Data& data = *dialog.GetDataPage();
    EXPECT_EQ(data.minimumText(), "3");
    EXPECT_EQ(data.maximumText(), "8");
    ASSERT_NE(data.resetButton(), nullptr);
    // The button acts on the display at once, without Apply, and the page shows a dash instead of
    // 3 straight away.
    QTest::mouseClick(data.resetButton(), Qt::LeftButton);
    EXPECT_TRUE(display->hasDisplayFlag(NwDigitDpy::minUndefined));
    EXPECT_TRUE(display->hasDisplayFlag(NwDigitDpy::maxUndefined));
    EXPECT_EQ(data.minimumText(), " -");
}

} // namespace
