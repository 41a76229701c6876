// The window of a dialog with elements under the offscreen platform: what the user types and
// clicks reaches the elements' callbacks with their names, OK applies and closes, and the
// inputs stand behind their labels in character units.
#include "KorvantCore/userdialogs/ui/CUserDlg.h"

#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/userdialogs/UserDialog.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class CUserDlgTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        dialog = add<UserDialog>("Dlg");
        add<Method>("Cb")->core().setSource(
            "param a: string\nprint a, \" \", .Model.Dlg.getValue(\"Name\")");
        add<Method>("Applied")->core().setSource(
            "print \"applied \", .Model.Dlg.getValue(\"Name\")");
        DialogElement& input = dialog->appendElement();
        input.setKind(DialogElement::input);
        input.setName("Name");
        input.setText("Name:");
        input.setPosition(2, 1);
        input.ownCallback().assignText("Cb");
        DialogElement& button = dialog->appendElement();
        button.setKind(DialogElement::button);
        button.setName("Go");
        button.setText("Go");
        button.setPosition(2, 3);
        button.ownCallback().assignText("Cb");
        ASSERT_EQ(runText(".Model.Dlg.ApplyCallback := \"Applied\""), Lines{});
    }
    void TearDown() override {
        dialog->closeWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    static CUserDlg* window() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = dynamic_cast<CUserDlg*>(widget); found && found->isVisible())
                return found;
        return nullptr;
    }
    CUserDlg& openWindow() {
        EXPECT_EQ(runText("print .Model.Dlg.mapAt"), Lines{"true"});
        CUserDlg* open = window();
        EXPECT_NE(open, nullptr);
        QApplication::setActiveWindow(open);
        return *open;
    }

    UserDialog* dialog = nullptr;
};

TEST_F(CUserDlgTest, TypingAndPressingAButtonCallBackWithTheElementsNames) {
    CUserDlg& open = openWindow();
    auto* edit = open.findChild<QLineEdit*>("Name");
    auto* button = open.findChild<QPushButton*>("Go");
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(button, nullptr);
    edit->setFocus();
    QTest::keyClicks(edit, "Anna");
    // Pressing the button takes the focus from the input, which calls its callback first.
    button->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(runQueuedCalls(), (Lines{"Name Anna@0", "Go Anna@0"}));
}

TEST_F(CUserDlgTest, OkAppliesAndClosesAndTheWindowReopensWithTheValue) {
    CUserDlg& open = openWindow();
    QTest::keyClicks(open.findChild<QLineEdit*>("Name"), "Bob");
    auto* ok = open.findChild<QPushButton*>();
    for (QPushButton* candidate : open.findChildren<QPushButton*>())
        if (candidate->text() == QStringLiteral("OK"))
            ok = candidate;
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(runQueuedCalls(), Lines{"applied Bob@0"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(dialog->window(), nullptr);
    CUserDlg& again = openWindow();
    EXPECT_EQ(again.findChild<QLineEdit*>("Name")->text(), QStringLiteral("Bob"));
}

TEST_F(CUserDlgTest, AnInputStandsBehindItsLabelInAverageCharacters) {
    CUserDlg& open = openWindow();
    const QFontMetrics font = open.fontMetrics();
    const int avg = (font.horizontalAdvance(
                         QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                         26 +
                     1) /
                    2;
    const QLabel* label = open.findChild<QLabel*>("NameLabel");
    const QLineEdit* edit = open.findChild<QLineEdit*>("Name");
    ASSERT_TRUE(label && edit);
    EXPECT_EQ(label->geometry().width(), 24 * avg);
    EXPECT_EQ(label->geometry().left(), 2 * avg + static_cast<int>(7 * avg * 0.25 + 0.5));
    EXPECT_EQ(edit->geometry().left(), label->geometry().right() + 1);
    EXPECT_EQ(edit->geometry().width(), 24 * avg);
    EXPECT_EQ(label->text(), QStringLiteral("Name:"));
}

TEST_F(CUserDlgTest, ListAndTextMembersReachTheOpenWindow) {
    DialogElement& list = dialog->appendElement();
    list.setKind(DialogElement::dropDownList);
    list.setName("Pick");
    list.setText("a\xC3\xB7"
                 "b\xC3\xB7"
                 "c\xC3\xB7");
    list.setValueIndex(2);
    list.setPosition(2, 5);
    CUserDlg& open = openWindow();
    auto* box = open.findChild<QComboBox*>("Pick");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(runText("print .Model.Dlg.setPopIndex(\"Pick\", 3)\n"
                      "print .Model.Dlg.setPopIndex(\"Pick\", 4)\n"
                      "print .Model.Dlg.getPopIndex(\"Pick\")\n"
                      "print .Model.Dlg.getValue(\"Pick\")\n"
                      "print .Model.Dlg.setText(\"Go\", \"Run\")"),
              (Lines{"true", "false", "3", "c", "true"}));
    EXPECT_EQ(open.findChild<QPushButton*>("Go")->text(), QStringLiteral("Run"));
    // Without a window no entry can be selected.
    dialog->closeWindow();
    EXPECT_EQ(runText("print .Model.Dlg.setPopIndex(\"Pick\", 1)"), Lines{"false"});
}

TEST_F(CUserDlgTest, MapAtTakesTwoCoordinatesOrNone) {
    EXPECT_EQ(runText("print .Model.Dlg.mapAt(5)").back(),
              "error: Wrong number of parameters in mapAt: 1 passed, 2 expected.");
    EXPECT_EQ(window(), nullptr);
}

} // namespace
