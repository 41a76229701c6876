// The window of a user-defined dialog under the offscreen platform: what the user types and
// clicks reaches the callback method with the items' arguments, OK applies and closes, and the
// window opens again with the values.
#include "KorvantCore/userdialogs/ui/CUserDialog.h"

#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/userdialogs/NwDialog.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Builds a dialog with a text box, a check box and a button that share one callback method. It
// prints the argument it got and the text box's value at that moment, so a queued call shows what
// was sent and whether the typed text had reached the model.
class CUserDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        dialog = add<NwDialog>("Dlg");
        add<Method>("Cb")->core().setSource(
            "param a: string\nprint a, \" \", .Model.Dlg.getValue(\"Name\")");
        ASSERT_EQ(runText(".Model.Dlg.callbackMethod := \"Cb\"\n"
                          ".Model.Dlg.ArgumentForOpen := \"Open\"\n"
                          ".Model.Dlg.ArgumentForApply := \"Apply\"\n"
                          "print .Model.Dlg.createEditTextBox(\"Name\", 1, 1, 12)\n"
                          ".Model.Dlg.setCallbackArgument(\"Name\", \"NameTyped\")\n"
                          ".Model.Dlg.setCaption(\"Name\", \"\")\n"
                          "print .Model.Dlg.createCheckBox(\"Fast\", 1, 2)\n"
                          "print .Model.Dlg.createButton(\"Go\", 1, 3, 8)\n"
                          ".Model.Dlg.setCallbackArgument(\"Go\", \"GoPressed\")"),
                  Lines(3, "true"));
    }
    // The window goes before the model it works on. Qt carries out deleteLater() only when the
    // DeferredDelete event is delivered, so the events are sent by hand here, where no event loop
    // runs.
    void TearDown() override {
        dialog->closeWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    // The open window, or null.
    static CUserDialog* window() {
        // A closed window stays among the top-level widgets until it is deleted, so only a visible
        // one counts.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = dynamic_cast<CUserDialog*>(widget); found && found->isVisible())
                return found;
        return nullptr;
    }
    CUserDialog& openWindow() {
        EXPECT_EQ(runText("print .Model.Dlg.open"), Lines{"true"});
        CUserDialog* open = window();
        EXPECT_NE(open, nullptr);
        // Qt sends focus events only within the active window, and the text box depends on losing
        // the focus to send its argument.
        QApplication::setActiveWindow(open);
        return *open;
    }

    NwDialog* dialog = nullptr;
};

TEST_F(CUserDialogTest, TypingAndPressingAButtonCallBackWithTheItemsArguments) {
    CUserDialog& open = openWindow();
    // Runs the call queued by opening, so that the later check holds only what typing and clicking
    // caused. The box is still empty, hence nothing between the blank and "@0".
    EXPECT_EQ(runQueuedCalls(), Lines{"Open @0"});
    auto* edit = open.findChild<QLineEdit*>("Name");
    auto* button = open.findChild<QPushButton*>("Go");
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(button, nullptr);
    // The items were created in rows 1 and 3, so the box must stand above the button.
    EXPECT_LT(edit->geometry().top(), button->geometry().top());
    edit->setFocus();
    QTest::keyClicks(edit, "Anna");
    // Pressing the button takes the focus from the box, which sends its argument first.
    button->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(button, Qt::LeftButton);
    // Both calls run after the click, when the model already holds the whole text; typing four
    // letters queued one call, not four.
    EXPECT_EQ(runQueuedCalls(), (Lines{"NameTyped Anna@0", "GoPressed Anna@0"}));
}

TEST_F(CUserDialogTest, OkAppliesAndClosesAndTheWindowReopensWithTheValues) {
    CUserDialog& open = openWindow();
    QTest::keyClicks(open.findChild<QLineEdit*>("Name"), "Bob");
    QTest::mouseClick(open.findChild<QCheckBox*>("Fast"), Qt::LeftButton);
    // OK belongs to the standard buttons and not to the dialog's items, so it is found by its
    // text.
    auto buttons = open.findChildren<QPushButton*>();
    QPushButton* ok = nullptr;
    for (QPushButton* candidate : buttons)
        if (candidate->text() == "OK")
            ok = candidate;
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    // After this the reference to the first window must not be used any more; the window opened
    // below is a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(dialog->view(), nullptr);
    const Lines calls = runQueuedCalls();
    ASSERT_FALSE(calls.empty());
    // Opening and leaving the text box may queue calls too, so only the last one is compared:
    // apply comes at the end and already sees "Bob".
    EXPECT_EQ(calls.back(), "Apply Bob@0");
    EXPECT_EQ(runText("print .Model.Dlg.getValue(\"Name\")\nprint .Model.Dlg.getValue(\"Fast\")"),
              (Lines{"Bob", "true"}));
    CUserDialog& again = openWindow();
    EXPECT_EQ(again.findChild<QLineEdit*>("Name")->text(), "Bob");
    EXPECT_TRUE(again.findChild<QCheckBox*>("Fast")->isChecked());
}

} // namespace

namespace {

TEST_F(CUserDialogTest, AMenuOfTheMenuBarCallsBackWithItsEntrysArgument) {
    // The second argument names the parent: "File" goes into the menu bar itself and "Save" into
    // its menu, so each level holds one action.
    ASSERT_EQ(runText("print .Model.Dlg.createMenu(\"File\")\n"
                      "print .Model.Dlg.createMenu(\"Save\", \"File\")\n"
                      ".Model.Dlg.setCallbackArgument(\"Save\", \"Saved\")"),
              Lines(2, "true"));
    CUserDialog& open = openWindow();
    EXPECT_EQ(runQueuedCalls(), Lines{"Open @0"});
    auto* bar = open.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    QMenu* file = bar->actions()[0]->menu();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->actions().size(), 1);
    EXPECT_EQ(file->actions()[0]->text(), "Save");
    // The controls stand below the menu bar.
    EXPECT_GE(open.findChild<QLineEdit*>("Name")->mapTo(&open, QPoint(0, 0)).y(), bar->height());
    // Triggering the action does what choosing the entry would, without opening the menu on
    // screen.
    file->actions()[0]->trigger();
    EXPECT_EQ(runQueuedCalls(), Lines{"Saved @0"});
}

} // namespace
