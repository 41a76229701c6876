// The find, replace, go-to, print set-up and text-file dialogs offscreen: what they show when they
// open, and their fields and buttons reaching the table editor.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/tableedit/ListEditorDialogs.h"
#include "KorvantCore/tableedit/ui/ListFileFormatDlg.h"
#include "KorvantCore/tableedit/ui/ListGoToDlg.h"
#include "KorvantCore/tableedit/ui/ListPrintFormatDlg.h"
#include "KorvantCore/tableedit/ui/ListSearchDlg.h"
#include "tests/KorvantCore/lists/CellText.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Finds an open dialog by its type, since the editor's commands hand none back. Hidden ones, such
// as a closed dialog still awaiting deletion, are passed over; null when none is visible.
template <class Dialog> Dialog* openDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = dynamic_cast<Dialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Every test opens an editor on the fixture's table, gives it a command and works the dialog that
// appears by key or mouse. The commands return while their dialog is still open, so the test can
// go on driving it.
class TableEditorDialogsTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        table = std::make_unique<Table>(nullptr, List::copyMode);
        table->setDataType(ldtString);
        table->format()->setFlags(0);
        const char* texts[] = {"red", "blue", "dark red", "green"};
        // Rows start at 1, the array at 0: row 1 gets "red", row 4 "green".
        for (std::int32_t row = 1; row <= 4; ++row) {
            TransientObject value;
            value.setString(texts[row - 1]);
            table->setCell(1, row, value, false);
        }
    }
    void TearDown() override {
        // Dialogs a test left open are deleted by hand before the editors, since a search dialog
        // stays when its editor closes. A new dialog type used in these tests has to be added to
        // this list.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (dynamic_cast<ListSearchDlg*>(widget) || dynamic_cast<ListGoToDlg*>(widget) ||
                dynamic_cast<ListPrintFormatDlg*>(widget) ||
                dynamic_cast<ListFileFormatDlg*>(widget))
                delete widget;
        // The editors refer to the table, so it must outlive them.
        ListEditor::closeAll();
        table.reset();
        EditorWindowTest::TearDown();
    }

    std::unique_ptr<Table> table;
};

TEST_F(TableEditorDialogsTest,
       TheReplaceCommandOpensTheDialogWithTheEditorsSettingsAndItsButtonsReplace) {
    ListEditor* editor = ListEditor::open(*table);
    ASSERT_NE(editor, nullptr);
    // A direction set through the editor, not the dialog, shows that the dialog opens with the
    // editor's own settings.
    ListFinder::Settings kept;
    kept.direction = ListFinder::byColumns;
    // Besides storing the settings this makes row 2 the current cell, so the dialog's first search
    // starts below "red" in row 1.
    ASSERT_TRUE(editor->findNext(kept, u"blue"));
    editor->onCommand(ListEditor::replaceCommand);
    ListSearchDlg* dialog = openDialog<ListSearchDlg>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->directionBox().currentText(), "Columns");
    EXPECT_EQ(dialog->criterionBox().currentText(), "Find");
    EXPECT_FALSE(dialog->replaceEdit().isHidden());

    QTest::keyClicks(&dialog->findEdit(), "RED");
    QTest::keyClicks(&dialog->replaceEdit(), "pink");
    QTest::mouseClick(&dialog->findNextButton(), Qt::LeftButton);
    EXPECT_EQ(editor->currentRow(), 3);
    // Replace acts on the match in row 3 and moves on to the next, which is row 1 after the search
    // wraps round at the end.
    QTest::mouseClick(&dialog->replaceButton(), Qt::LeftButton);
    EXPECT_EQ(cellText(*table, 1, 3), "dark pink");
    EXPECT_EQ(editor->currentRow(), 1);

    // Only "red" in row 1 is left to replace; "dark pink" no longer matches.
    QTest::mouseClick(&dialog->replaceAllButton(), Qt::LeftButton);
    EXPECT_EQ(cellText(*table, 1, 1), "pink");
    EXPECT_EQ(editor->findSettings().direction, ListFinder::byColumns);
}

TEST_F(TableEditorDialogsTest, TheFindCommandHidesTheReplacePartAndOutlivesItsEditor) {
    ListEditor* editor = ListEditor::open(*table);
    ASSERT_NE(editor, nullptr);
    editor->onCommand(ListEditor::findCommand);
    QPointer<ListSearchDlg> dialog = openDialog<ListSearchDlg>();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->replaceEdit().isHidden());
    EXPECT_TRUE(dialog->replaceAllButton().isHidden());
    ListEditor::closeAll();
    // The editor closed above, yet the dialog must still take text and clicks, and the table must
    // stay as it was.
    QTest::keyClicks(&dialog->findEdit(), "blue");
    QTest::mouseClick(&dialog->findNextButton(), Qt::LeftButton);
    EXPECT_EQ(cellText(*table, 1, 2), "blue");
}

TEST_F(TableEditorDialogsTest, TheGoToDialogShowsTheCountsAndItsOkMovesTheGridAndCloses) {
    ListEditor* editor = ListEditor::open(*table);
    ASSERT_NE(editor, nullptr);
    editor->onCommand(ListEditor::goToCommand);
    QPointer<ListGoToDlg> dialog = openDialog<ListGoToDlg>();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(dialog->occupiedColumns().text(), "1");
    EXPECT_EQ(dialog->occupiedRows().text(), "4");
    EXPECT_EQ(dialog->columnEdit().text(), "1");
    // Without this the typed 3 would join the text already there and name another row.
    dialog->rowEdit().clear();
    QTest::keyClicks(&dialog->rowEdit(), "3");
    // Return in the field works as the dialog's OK.
    QTest::keyClick(&dialog->rowEdit(), Qt::Key_Return);
    EXPECT_EQ(editor->firstRow(), 3);
    EXPECT_FALSE(editor->goToOpen());
    // The editor forgets the dialog as soon as it closes, but the object goes only with its
    // deferred deletion, which has to be delivered here because no event loop runs.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());

    editor->onCommand(ListEditor::goToCommand);
    dialog = openDialog<ListGoToDlg>();
    ASSERT_FALSE(dialog.isNull());
    dialog->rowEdit().setText("abc");
    QTest::keyClick(&dialog->rowEdit(), Qt::Key_Return);
    EXPECT_EQ(editor->firstRow(), 3);
    // The command is given again whatever the refused text did to the dialog before; a visible one
    // must be there afterwards for Escape to cancel.
    editor->onCommand(ListEditor::goToCommand);
    dialog = openDialog<ListGoToDlg>();
    ASSERT_FALSE(dialog.isNull());
    QTest::keyClick(dialog.data(), Qt::Key_Escape);
    EXPECT_FALSE(editor->goToOpen());
}

TEST_F(TableEditorDialogsTest, PrintSetupShowsEachFlagAndItsOkStoresThemButTheHiddenBit) {
    // The flags the table starts with, the boxes to switch, and the flags expected after OK.
    struct Case {
        std::uint8_t before;
        std::uint8_t toggled;
        std::uint8_t after;
    };
    // The expected value is before with the toggled bits flipped. Bit 0x08 has no box, so no case
    // toggles it and it must come through unchanged: 0x08 with 0x10 and 0x80 switched on gives
    // 0x98, and 0x9B without 0x01 gives 0x9A, both still holding it.
    const Case cases[] = {
        {0x9B, 0x01, 0x9A}, {0x08, 0x10 | 0x80, 0x98}, {0xF7, 0xF7, 0x00}, {0x00, 0x20, 0x20}};
    for (const Case& test : cases) {
        table->setPrintFlags(test.before);
        ListEditor* editor = ListEditor::open(*table);
        ASSERT_NE(editor, nullptr);
        editor->onCommand(ListEditor::printFormatCommand);
        // Given twice, the command must still leave a single dialog to deal with: one Return below
        // ends it for the editor.
        editor->onCommand(ListEditor::printFormatCommand);
        QPointer<ListPrintFormatDlg> dialog = openDialog<ListPrintFormatDlg>();
        ASSERT_FALSE(dialog.isNull());
        EXPECT_EQ(dialog->checkedFlags(), test.before & ListEditor::printDialogFlags);
        // Visits the eight bits from 0x01 to 0x80; the next shift gives 0x100, which the cast cuts
        // to 0 and so ends the loop. Space switches the check box of each bit to toggle.
        for (std::uint8_t flag = 1; flag != 0; flag = static_cast<std::uint8_t>(flag << 1))
            if (test.toggled & flag)
                QTest::keyClick(dialog->boxOf(flag), Qt::Key_Space);
        QTest::keyClick(dialog.data(), Qt::Key_Return);
        EXPECT_EQ(table->printFlags(), test.after) << int(test.before);
        EXPECT_FALSE(editor->printFormatOpen());
        // The next case sets other flags on the same table and needs a new editor and dialog to
        // show them.
        closeEditors();
    }
}

TEST_F(TableEditorDialogsTest, TheTextFileDialogShowsTheListsSettingsAndItsOkStoresTheChosenOnes) {
    // The low two bits choose the separator. They are cleared before 2 is set, so that the old
    // value cannot mix with it.
    table->setDisplayFlags(static_cast<std::uint8_t>((table->displayFlags() & ~0x03) | 0x02));
    table->setTimeFormat(2);
    table->setDecimalComma(false);
    // The bits above 0x1F are not the dialog's to change. They are noted after the setters have
    // run and compared again after OK.
    const std::uint8_t others = table->displayFlags() & ~0x1F;
    ListEditor* editor = ListEditor::open(*table);
    ASSERT_NE(editor, nullptr);
    editor->onCommand(ListEditor::fileFormatCommand);
    QPointer<ListFileFormatDlg> dialog = openDialog<ListFileFormatDlg>();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(dialog->separatorBox().currentText(), "Space");
    EXPECT_EQ(dialog->decimalBox().currentText(), ".");
    EXPECT_EQ(dialog->timeFormatBox().currentText(), "M:S");

    // Each key moves its box by one entry from the value shown: the separator from 2 to 3, the
    // decimal sign from point to comma, the time format back from 2 to 1. Nothing is checked in
    // the table until Return confirms.
    QTest::keyClick(&dialog->separatorBox(), Qt::Key_Down);
    QTest::keyClick(&dialog->decimalBox(), Qt::Key_Down);
    QTest::keyClick(&dialog->timeFormatBox(), Qt::Key_Up);
    QTest::keyClick(dialog.data(), Qt::Key_Return);
    EXPECT_EQ(table->displayFlags() & 0x03, 3);
    EXPECT_TRUE(table->decimalComma());
    EXPECT_EQ(table->timeFormat(), 1);
    EXPECT_EQ(table->displayFlags() & ~0x1F, others);
    EXPECT_FALSE(editor->fileFormatOpen());
}

// Deleting a dialog directly runs neither OK nor cancel, so the editor has to learn of it from the
// destruction itself. Otherwise it would go on reporting the dialog as open.
TEST_F(TableEditorDialogsTest, ADialogDeletedWithoutItsButtonsIsForgottenByItsEditor) {
    ListEditor* editor = ListEditor::open(*table);
    ASSERT_NE(editor, nullptr);
    editor->onCommand(ListEditor::goToCommand);
    // The three dialogs are open side by side, each tracked by the editor on its own.
    editor->onCommand(ListEditor::printFormatCommand);
    editor->onCommand(ListEditor::fileFormatCommand);
    delete openDialog<ListGoToDlg>();
    delete openDialog<ListPrintFormatDlg>();
    delete openDialog<ListFileFormatDlg>();
    EXPECT_FALSE(editor->goToOpen());
    EXPECT_FALSE(editor->printFormatOpen());
    EXPECT_FALSE(editor->fileFormatOpen());
    // The editor must also be able to open a new dialog in place of the deleted one.
    editor->onCommand(ListEditor::goToCommand);
    EXPECT_NE(openDialog<ListGoToDlg>(), nullptr);
}

} // namespace
