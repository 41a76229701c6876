// The event controller's dialog: its Controls page's buttons, its menu of random-number
// settings with the variant prompt, and F10 from anywhere in it.
#include "KorvantUI/objectdialogs/CEventCtlDialog.h"

#include "KorvantBase/OLObject.h"
#include "KorvantUI/objectdialogs/CEventCtlControls.h"
#include "KorvantUI/objectdialogs/CEventCtlSettings.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Opens the event controller's dialog on a variant number owned by the fixture, then works its
// menu, buttons, keys and slider. Menu items are fetched through shownItem, which makes their menu
// refresh them first, and the variant prompt is answered from a timer while it is open. What the
// dialog sends to the core is read from the recording facade, which the tests clear just before
// the input they check.
class CEventCtlDialogTest : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        // The dialog gets the address of the variant and writes through it. The dialog is declared
        // after the variant, so it is destroyed first and the pointer stays valid.
        dialog = std::make_unique<CEventCtlDialog>(controller.getObjLink(), &variant);
        ASSERT_EQ(dialog->CreateDlg(), 1);
        dialog->show();
    }

    // The menu item of the command as its pop-up shows it.
    QAction* shownItem(int command) {
        QAction* item = dialog->GetDlgMenu()->findCommand(command);
        // The signal is emitted by hand on the menu that holds the item, so texts and check marks
        // are brought up to date without a pop-up on the screen. An unknown command gives a null
        // item, which no menu contains, and null is returned.
        for (QAction* top : dialog->GetDlgMenu()->actions())
            if (top->menu() && top->menu()->actions().contains(item))
                Q_EMIT top->menu()->aboutToShow();
        return item;
    }
    // Answers the prompt that the command opens with the input.
    QString answerPrompt(const QString& input) {
        QString shownInput;
        // Must be queued before the command runs: the prompt blocks OnCommand in an event loop of
        // its own, and the timer fires inside that loop. The captured locals are still alive then,
        // as this method has not returned.
        QTimer::singleShot(0, [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* prompt = qobject_cast<QInputDialog*>(window);
                    prompt && prompt->isVisible()) {
                    promptText = prompt->labelText();
                    shownInput = prompt->textValue();
                    prompt->setTextValue(input);
                    prompt->accept();
                }
        });
        dialog->OnCommand(CEventCtlDialog::variantCommand);
        // The text the prompt showed before the input replaced it. It stays empty if no visible
        // prompt was found.
        return shownInput;
    }

    RecordingFacade facade;
    OLObject controller;
    std::int32_t variant = 7;
    QString promptText;
    std::unique_ptr<CEventCtlDialog> dialog;
};

TEST_F(CEventCtlDialogTest, TheVariantItemShowsTheNumberAndThePromptSetsIt) {
    EXPECT_EQ(shownItem(CEventCtlDialog::variantCommand)->text(),
              QStringLiteral("&Random Numbers Variant:  7"));
    EXPECT_EQ(answerPrompt(QStringLiteral("12")), QStringLiteral("7"));
    EXPECT_EQ(promptText, QStringLiteral("Random Numbers Variant:  "));
    EXPECT_EQ(variant, 12);
    EXPECT_EQ(shownItem(CEventCtlDialog::variantCommand)->text(),
              QStringLiteral("&Random Numbers Variant:  12"));

    // The two inputs that are not numbers differ: an empty one leaves 12 in place, while "many" is
    // taken as 0.
    answerPrompt(QString());
    EXPECT_EQ(variant, 12) << "an empty input keeps the variant";
    answerPrompt(QStringLiteral("many"));
    EXPECT_EQ(variant, 0) << "no leading digits";
}

TEST_F(CEventCtlDialogTest, TheRandomNumberSwitchesShowTheCoresFlags) {
    // The two flags always get opposite values, so items that showed each other's flag would fail
    // in both rounds.
    for (bool increment : {true, false}) {
        dialog->incrementVariantOnReset = increment;
        dialog->antitheticNumbers = !increment;
        EXPECT_EQ(shownItem(CEventCtlDialog::incrementVariantCommand)->isChecked(), increment);
        EXPECT_EQ(shownItem(CEventCtlDialog::antitheticCommand)->isChecked(), !increment);
    }
    // Showing the item asks the core for the menu's states; the click alone acts.
    QAction* antithetic = shownItem(CEventCtlDialog::antitheticCommand);
    // Cleared after shownItem, because refreshing the menu records calls too.
    facade.clearCalls();
    antithetic->trigger();
    EXPECT_EQ(facade.calls(), (std::vector<RecordingFacade::Call>{
                                  {"InvokeAttribute", dialog->getObjLink(), 3430}}));
}

TEST_F(CEventCtlDialogTest, TheTimeButtonAndTheSummaryReportGoToTheController) {
    auto* time = qobject_cast<QAbstractButton*>(dialog->control(CEventCtlDialog::timeButtonId));
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->text(), "Time");
    // Fetched before the facade is cleared, so that only the two clicks below are compared, in
    // their order.
    QAction* summary = shownItem(CEventCtlDialog::summaryReportCommand);
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->isEnabled());
    facade.clearCalls();
    time->click();
    summary->trigger();
    EXPECT_EQ(facade.calls(), (std::vector<RecordingFacade::Call>{
                                  {"InvokeAttribute", dialog->getObjLink(), 7},
                                  {"InvokeAttribute", dialog->getObjLink(), 34575}}));
}

TEST_F(CEventCtlDialogTest, F10StepsOnceAlsoWithTheFocusInThePage) {
    QAbstractButton* start = dialog->button(CEventCtlDialog::actionStartStop);
    ASSERT_NE(start, nullptr);
    start->setFocus();
    facade.clearCalls();
    // The key goes to the focused start button, not to the dialog. Exactly one call, 230, must
    // result, so the button must not add its own action.
    QTest::keyClick(start, Qt::Key_F10);
    EXPECT_EQ(facade.calls(),
              (std::vector<RecordingFacade::Call>{{"InvokeAttribute", dialog->getObjLink(), 230}}));
    facade.clearCalls();
    dialog->button(CEventCtlDialog::actionReset)->click();
    EXPECT_EQ(facade.calls(),
              (std::vector<RecordingFacade::Call>{{"InvokeAttribute", dialog->getObjLink(), 4}}));
}

TEST_F(CEventCtlDialogTest, EveryStepOfTheSliderGoesToTheControllerButTheCoresPositionDoesNot) {
    CEventCtlControls* controls = dialog->GetEventCtlControlsPage();
    ASSERT_NE(controls, nullptr);
    QSlider* slider = controls->speedSlider();
    ASSERT_NE(slider, nullptr);
    controls->showSpeedPosition(50);
    EXPECT_EQ(slider->value(), 50);
    facade.clearCalls();
    slider->setFocus();
    // Two steps to the left take the slider from 50 to 48. A recorded call holds the action but
    // not the position, so the two entries are equal, and the value is checked separately.
    QTest::keyClick(slider, Qt::Key_Left);
    QTest::keyClick(slider, Qt::Key_Left);
    const RecordingFacade::Call speed{"InvokeAttribute", dialog->getObjLink(),
                                      CEventCtlControls::actionSpeed};
    EXPECT_EQ(facade.calls(), (std::vector<RecordingFacade::Call>{speed, speed}));
    EXPECT_EQ(slider->value(), 48);
}

TEST_F(CEventCtlDialogTest, TheSettingsPageFollowsTheControlsAndTheStepButtonSaysItsKeys) {
    CEventCtlSettings* settings = dialog->GetEventCtlSettingsPage();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->windowTitle(), "Settings");
    for (int id : {CEventCtlSettings::dateFieldId, CEventCtlSettings::endFieldId,
                   CEventCtlSettings::statisticsFieldId})
        EXPECT_NE(settings->field(id), nullptr) << id;
    // Set and read back through the page by the box's id, without going through the facade.
    settings->setChecked(CEventCtlSettings::summaryReportBoxId, true);
    EXPECT_TRUE(settings->isChecked(CEventCtlSettings::summaryReportBoxId));
    EXPECT_EQ(dialog->button(CEventCtlDialog::actionSingleStep)->toolTip(),
              "Process a single event (F10),\nor debug a single event (F11)");
}

} // namespace
