// The find and replace dialog: its process-wide histories, the whole-word option that a regular
// expression turns off, the buttons of each mode and the commands they hand to the creator, and
// the picker of regular-expression pieces.
#include "KorvantUI/tooldialogs/CFind_Dialog.h"

#include "KorvantUI/tooldialogs/CRegularExpressionDialog.h"
#include "platform/ui/UiApplication.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives the dialog with simulated clicks and key presses, looks its child widgets up by object
// name and reads the outcome back through GetValues(), history() and a recorded list of commands.
// Most tests build a dialog on the stack; the one about the modes goes through create(), whose
// dialog belongs to the process, so TearDown() destroys it. The picker tests share pickWith(),
// which acts inside the picker's modal loop. The searched texts are process-wide too, so a test
// either looks at the history's front or fills the history itself before comparing it.
class CFind_DialogTest : public testing::Test {
protected:
    // Widgets need an application object, so a failure here is fatal and the test body is skipped.
    void SetUp() override { ASSERT_TRUE(UiApplication::ensure()); }
    void TearDown() override { CFind_Dialog::destroy(); }

    // Finds a child at any depth by type and object name. The result is null when the mode built
    // no such widget, which some tests expect, so a test that dereferences it relies on the widget
    // being there.
    template <class Widget> static Widget* part(QWidget& dialog, const char* name) {
        return dialog.findChild<Widget*>(QString::fromLatin1(name));
    }
};

// Thirty texts from "text A" to "text ^" ('A' + 29) fill the history, newest first, so nothing
// left by an earlier test remains. Using "text C" again returns false and moves nothing, yet it
// becomes the text the next dialog shows. "new" returns true, goes to the front and pushes "text
// A" off the end.
TEST_F(CFind_DialogTest, AKnownTextKeepsTheHistorysOrderAndTheThirtyFirstPushesTheOldestOut) {
    for (int i = 0; i < 30; ++i)
        CFind_Dialog::SetSearchString(u"text " + std::u16string(1, char16_t(u'A' + i)));
    const std::vector<std::u16string> before = CFind_Dialog::history();
    // Fatal on failure, because the index before.size() - 2 further down needs at least two
    // entries.
    ASSERT_EQ(before.size(), CFind_Dialog::historySize);
    EXPECT_FALSE(CFind_Dialog::SetSearchString(u"text C"));
    EXPECT_EQ(CFind_Dialog::history(), before);
    CFind_Dialog dialog(nullptr, nullptr, nullptr, CFind_Dialog::findMode);
    dialog.show();
    EXPECT_EQ(part<QComboBox>(dialog, "find")->currentText(), QStringLiteral("text C"))
        << "the last used text fills the find box";
    EXPECT_TRUE(CFind_Dialog::SetSearchString(u"new"));
    ASSERT_EQ(CFind_Dialog::history().size(), CFind_Dialog::historySize);
    EXPECT_EQ(CFind_Dialog::history().front(), u"new");
    // With 30 entries before, index 28 holds "text B", the second oldest, which one push turns
    // into the last.
    EXPECT_EQ(CFind_Dialog::history().back(), before[before.size() - 2]);
}

TEST_F(CFind_DialogTest, WithARegularExpressionTheOptionsReportNoWholeWord) {
    CFind_Dialog dialog(nullptr, nullptr, nullptr, CFind_Dialog::replaceMode);
    dialog.SetValues(true, true, true, false);
    // Each variable starts as the opposite of the expected value, so one that GetValues() failed
    // to write would be noticed.
    bool matchCase = false, wholeWord = true, regularExpression = false, down = true;
    dialog.GetValues(matchCase, wholeWord, regularExpression, down);
    EXPECT_TRUE(matchCase);
    EXPECT_FALSE(wholeWord);
    EXPECT_TRUE(regularExpression);
    EXPECT_FALSE(down);
    // The whole-word box is disabled as well as left out of the report, and clearing the other box
    // gives it back at once. Neither needs the dialog to be shown.
    EXPECT_FALSE(part<QCheckBox>(dialog, "wholeWord")->isEnabled());
    part<QCheckBox>(dialog, "regularExpression")->setChecked(false);
    EXPECT_TRUE(part<QCheckBox>(dialog, "wholeWord")->isEnabled());
}

TEST_F(CFind_DialogTest, EachModesButtonsHandTheirCommandsToTheCreator) {
    // Keeps the commands in the order of the clicks, each with the widget it is meant for, so a
    // single comparison at the end covers both modes.
    std::vector<std::pair<unsigned, QWidget*>> received;
    QWidget editor;
    auto record = [&](unsigned command, QWidget* to) { received.emplace_back(command, to); };
    CFind_Dialog* find = CFind_Dialog::create(record, &editor, CFind_Dialog::findMode);
    find->show();
    EXPECT_EQ(find->windowTitle(), QStringLiteral("Find"));
    // In find mode the replacement box exists but is hidden, while the Replace All button is not
    // built at all, hence one check of visibility and one for null. isVisible() is true only once
    // the parents are shown, so show() has to come first.
    EXPECT_FALSE(part<QComboBox>(*find, "replaceBy")->isVisible());
    EXPECT_EQ(part<QPushButton>(*find, "replaceAll"), nullptr);
    QTest::mouseClick(part<QPushButton>(*find, "findNext"), Qt::LeftButton);
    QTest::mouseClick(part<QPushButton>(*find, "markAll"), Qt::LeftButton);
    EXPECT_EQ(part<QPushButton>(*find, "markAll")->text(), QStringLiteral("Mark &All"));

    // The second create() makes its dialog the process's instance in place of the first, so find
    // is not used from here on.
    CFind_Dialog* replace = CFind_Dialog::create(record, &editor, CFind_Dialog::replaceMode);
    EXPECT_EQ(CFind_Dialog::instance(), replace) << "one dialog for the process";
    replace->show();
    part<QComboBox>(*replace, "find")->setEditText(QStringLiteral("old"));
    part<QComboBox>(*replace, "replaceBy")->setEditText(QStringLiteral("new text"));
    QTest::mouseClick(part<QPushButton>(*replace, "replace"), Qt::LeftButton);
    QTest::mouseClick(part<QPushButton>(*replace, "replaceAll"), Qt::LeftButton);
    // The first dialog's clicks give 23 for findNext and 24 for markAll, the second's 253 for
    // replace and 254 for replaceAll, each with the editor handed to create().
    const std::vector<std::pair<unsigned, QWidget*>> expected = {
        {23, &editor}, {24, &editor}, {253, &editor}, {254, &editor}};
    EXPECT_EQ(received, expected);
    std::u16string searched, replaceBy;
    bool matchCase, wholeWord, regularExpression, down;
    replace->GetValues(searched, replaceBy, matchCase, wholeWord, regularExpression, down);
    EXPECT_EQ(searched, u"old");
    EXPECT_EQ(replaceBy, u"new text");
    EXPECT_TRUE(down);
    // The test only typed this text into the box and never passed it to SetSearchString(), so the
    // dialog entered it in the history itself.
    EXPECT_EQ(CFind_Dialog::history().front(), u"old");
}

TEST_F(CFind_DialogTest, ReplacingInSelectedMethodsShowsOnlyTheTextsOptionsAndReplaceAll) {
    std::vector<unsigned> received;
    // A recording callback is given although no command is expected: the list staying empty is
    // what shows that this mode sends none.
    CFind_Dialog dialog(
        nullptr, [&](unsigned command, QWidget*) { received.push_back(command); }, nullptr,
        CFind_Dialog::replaceInMethodsMode);
    dialog.setFindText(u"old");
    dialog.SetValues(true, true, false, true);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Replace in Selected Methods"));
    EXPECT_EQ(part<QPushButton>(dialog, "findNext"), nullptr);
    EXPECT_EQ(part<QPushButton>(dialog, "replace"), nullptr);
    EXPECT_EQ(part<QPushButton>(dialog, "markAll"), nullptr);
    EXPECT_FALSE(part<QRadioButton>(dialog, "up")->isVisible());
    EXPECT_FALSE(part<QRadioButton>(dialog, "down")->isVisible());
    EXPECT_TRUE(part<QComboBox>(dialog, "replaceBy")->isVisible());
    EXPECT_TRUE(part<QCheckBox>(dialog, "matchCase")->isVisible());
    // focusWidget() names the child that has the focus within its own window, so the check holds
    // even if the test window is not the active one.
    EXPECT_EQ(dialog.focusWidget(), part<QComboBox>(dialog, "replaceBy"))
        << "the text to find is given, the replacement is asked for";
    part<QComboBox>(dialog, "replaceBy")->setEditText(QStringLiteral("new"));
    QPushButton* replaceAll = part<QPushButton>(dialog, "replaceAll");
    ASSERT_NE(replaceAll, nullptr);
    EXPECT_TRUE(replaceAll->isDefault());
    QTest::mouseClick(replaceAll, Qt::LeftButton);
    // Here the button accepts the dialog, where in replace mode it sent command 254. The texts are
    // then fetched with GetValues().
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(received.empty()) << "the creator replaces after OK";
    std::u16string find, replaceBy;
    bool matchCase = false, wholeWord = false, regularExpression = true, down = false;
    dialog.GetValues(find, replaceBy, matchCase, wholeWord, regularExpression, down);
    EXPECT_EQ(find, u"old");
    EXPECT_EQ(replaceBy, u"new");
    EXPECT_TRUE(matchCase);
    // Whole word is reported this time because the regular expression is off.
    EXPECT_TRUE(wholeWord);
    EXPECT_FALSE(regularExpression);
    EXPECT_EQ(CFind_Dialog::history().front(), u"old");
}

// Clicks "->" and lets `choose` act on the picker while it is open.
void pickWith(CFind_Dialog& dialog, const std::function<void(QListWidget&)>& choose) {
    // The click on "expression" runs the picker's modal loop and returns only when the picker
    // closes. The step is therefore queued before the click and fires inside that loop, while
    // these locals are still alive. The flag is set once picker and list are found, so it shows
    // that the step really ran.
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto* picker = dynamic_cast<CRegularExpressionDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        auto* list = picker->findChild<QListWidget*>(QStringLiteral("pieces"));
        ASSERT_NE(list, nullptr);
        opened = true;
        choose(*list);
        // A choice has already closed the picker. Otherwise it is rejected here, as the click that
        // opened it would not return.
        if (picker->isVisible())
            picker->reject();
    });
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("expression")), Qt::LeftButton);
    EXPECT_TRUE(opened);
}

void clickRow(QListWidget& list, int row) {
    // An item view takes mouse events on its viewport, and visualItemRect() is in viewport
    // coordinates too.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(row)).center());
}

// The cases build on each other, each piece being added to the text left by the one before. After
// "ab.[^]" the caret is at 5, before the bracket, yet the next piece goes to the end and gives
// "ab.[^]\<" with the caret at 8. A piece with an inside gets the caret there: "()" ends at 10 and
// the caret stands at 9.
TEST_F(CFind_DialogTest, ThePickedPieceIsAppendedWithTheCaretInsideAndTicksRegularExpression) {
    CFind_Dialog dialog(nullptr, nullptr, nullptr, CFind_Dialog::findMode);
    dialog.setFindText(u"ab");
    // Whole word starts ticked and regular expression clear, so the pick has to change both.
    dialog.SetValues(false, true, false, true);
    dialog.show();
    QLineEdit* line = part<QComboBox>(dialog, "find")->lineEdit();
    const struct {
        int row;
        const char* label;
        const char* text;
        int caret;
    } cases[] = {
        {0, "Any single character", "ab.", 3},
        {10, "Any one character not in the set", "ab.[^]", 5},
        {3, "Beginning of word", "ab.[^]\\<", 8},
        {5, "Group", "ab.[^]\\<()", 9},
        {11, "Or", "ab.[^]\\<()|", 11},
    };
    for (const auto& c : cases) {
        pickWith(dialog, [&](QListWidget& list) {
            // A fatal check leaves only this lambda; pickWith() still closes the picker
            // afterwards.
            ASSERT_EQ(list.count(), CRegularExpressionDialog::pieceCount);
            EXPECT_EQ(list.item(c.row)->text(), QString::fromLatin1(c.label));
            clickRow(list, c.row);
            EXPECT_FALSE(list.window()->isVisible()) << "choosing closes the picker";
        });
        EXPECT_EQ(line->text(), QString::fromLatin1(c.text)) << c.label;
        EXPECT_EQ(line->cursorPosition(), c.caret) << c.label;
    }
    EXPECT_TRUE(part<QCheckBox>(dialog, "regularExpression")->isChecked());
    // The box itself has lost its tick, so whole word is not merely hidden from the report.
    EXPECT_FALSE(part<QCheckBox>(dialog, "wholeWord")->isChecked());
    EXPECT_FALSE(part<QCheckBox>(dialog, "wholeWord")->isEnabled());
    EXPECT_EQ(dialog.focusWidget(), part<QComboBox>(dialog, "find"));
}

// Row 7 appends "*" and the reopened picker starts on row 7. The Down key moves to row 8, which
// counts as a choice and appends "+". The third opening starts on row 8 and is closed without a
// choice.
TEST_F(CFind_DialogTest, ThePickerOpensOnTheLastChoiceAndClosingItChangesNothing) {
    CFind_Dialog dialog(nullptr, nullptr, nullptr, CFind_Dialog::replaceMode);
    dialog.setFindText(u"x");
    dialog.show();
    QLineEdit* line = part<QComboBox>(dialog, "find")->lineEdit();
    pickWith(dialog, [](QListWidget& list) { clickRow(list, 7); });
    EXPECT_EQ(line->text(), QStringLiteral("x*"));
    pickWith(dialog, [](QListWidget& list) {
        EXPECT_EQ(list.currentRow(), 7);
        QTest::keyClick(&list, Qt::Key_Down);
    });
    EXPECT_EQ(line->text(), QStringLiteral("x*+")) << "moving the selection chooses";
    // Cleared first, so that the last check can tell whether merely opening the picker, with row 8
    // preselected, ticks the box again.
    part<QCheckBox>(dialog, "regularExpression")->setChecked(false);
    pickWith(dialog, [](QListWidget& list) { EXPECT_EQ(list.currentRow(), 8); });
    EXPECT_EQ(line->text(), QStringLiteral("x*+"));
    EXPECT_FALSE(part<QCheckBox>(dialog, "regularExpression")->isChecked());
}

} // namespace
