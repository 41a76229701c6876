// The find, replace and go-to dialogs offscreen: what they show when they open, and their
// fields and buttons reaching the table editor.
#include "KorvantCore/tableedit/ui/ListSearchDlg.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/tableedit/ListEditorDialogs.h"
#include "KorvantCore/tableedit/ui/ListGoToDlg.h"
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

// Returns the first visible top-level widget of the given type, or null. A closed dialog lives on
// hidden until its deferred deletion is delivered, so the visibility test keeps it from being
// taken for the new one.
template <class Dialog> Dialog* openDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = dynamic_cast<Dialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Each test gets a one-column table of four texts, two of which contain "red". The fixture owns
// the table; the editors opened on it only refer to it.
class ListSearchDlgTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        table = std::make_unique<Table>(nullptr, List::copyMode);
        table->setDataType(ldtString);
        table->format()->setFlags(0);
        const char* texts[] = {"red", "blue", "dark red", "green"};
        // Table rows count from 1 and the array from 0, so row 3 holds texts[2], "dark red".
        for (std::int32_t row = 1; row <= 4; ++row) {
            TransientObject value;
            value.setString(texts[row - 1]);
            table->setCell(1, row, value, false);
        }
    }
    void TearDown() override {
        // The search dialog can outlive its editor, so closing the editors would not remove it.
        // The widget list is a copy, which lets the loop delete while it runs.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (dynamic_cast<ListSearchDlg*>(widget) || dynamic_cast<ListGoToDlg*>(widget))
                delete widget;
        // The editors work on this table, so they close before it is destroyed.
        ListEditor::closeAll();
        table.reset();
        EditorWindowTest::TearDown();
    }

    std::unique_ptr<Table> table;
};

TEST_F(ListSearchDlgTest,
       TheReplaceCommandOpensTheDialogWithTheEditorsSettingsAndItsButtonsReplace) {
    ListEditor* editor = ListEditor::open(*table);
    ASSERT_NE(editor, nullptr);
    ListFinder::Settings kept;
    kept.direction = ListFinder::byColumns;
    // This search leaves its settings in the editor, where the dialog picks up "Columns", and
    // moves the current cell to row 2, the starting point of the next search.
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
    // From row 2 the next match is row 3: "RED" finds "dark red", so neither case nor the rest of
    // the cell's text matters.
    EXPECT_EQ(editor->currentRow(), 3);
    QTest::mouseClick(&dialog->replaceButton(), Qt::LeftButton);
    EXPECT_EQ(cellText(*table, 1, 3), "dark pink");
    // Replace changes only the matched part of the cell and then searches on: past "green" in row
    // 4 and round to "red" in row 1.
    EXPECT_EQ(editor->currentRow(), 1);

    QTest::mouseClick(&dialog->replaceAllButton(), Qt::LeftButton);
    EXPECT_EQ(cellText(*table, 1, 1), "pink");
    EXPECT_EQ(editor->findSettings().direction, ListFinder::byColumns);
}

TEST_F(ListSearchDlgTest, TheFindCommandHidesTheReplacePartAndOutlivesItsEditor) {
    ListEditor* editor = ListEditor::open(*table);
    ASSERT_NE(editor, nullptr);
    editor->onCommand(ListEditor::findCommand);
    QPointer<ListSearchDlg> dialog = openDialog<ListSearchDlg>();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->replaceEdit().isHidden());
    EXPECT_TRUE(dialog->replaceAllButton().isHidden());
    ListEditor::closeAll();
    // The dialog is still there with its editor gone, so the keys and the click must get by
    // without one.
    QTest::keyClicks(&dialog->findEdit(), "blue");
    QTest::mouseClick(&dialog->findNextButton(), Qt::LeftButton);
    EXPECT_EQ(cellText(*table, 1, 2), "blue");
}

TEST_F(ListSearchDlgTest, TheGoToDialogShowsTheCountsAndItsOkMovesTheGridAndCloses) {
    ListEditor* editor = ListEditor::open(*table);
    ASSERT_NE(editor, nullptr);
    editor->onCommand(ListEditor::goToCommand);
    QPointer<ListGoToDlg> dialog = openDialog<ListGoToDlg>();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(dialog->occupiedColumns().text(), "1");
    EXPECT_EQ(dialog->occupiedRows().text(), "4");
    EXPECT_EQ(dialog->columnEdit().text(), "1");
    // Typed keys add to the text already in the field, so it is emptied first to make the row
    // exactly 3.
    dialog->rowEdit().clear();
    QTest::keyClicks(&dialog->rowEdit(), "3");
    QTest::keyClick(&dialog->rowEdit(), Qt::Key_Return);
    EXPECT_EQ(editor->firstRow(), 3);
    EXPECT_FALSE(editor->goToOpen());
    // No event loop runs here, so the closed dialog's deferred deletion is delivered by hand; only
    // then does the QPointer turn null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());

    editor->onCommand(ListEditor::goToCommand);
    dialog = openDialog<ListGoToDlg>();
    ASSERT_FALSE(dialog.isNull());
    dialog->rowEdit().setText("abc");
    QTest::keyClick(&dialog->rowEdit(), Qt::Key_Return);
    // A row that is no number leaves the grid where the first dialog put it.
    EXPECT_EQ(editor->firstRow(), 3);
    editor->onCommand(ListEditor::goToCommand);
    dialog = openDialog<ListGoToDlg>();
    ASSERT_FALSE(dialog.isNull());
    QTest::keyClick(dialog.data(), Qt::Key_Escape);
    EXPECT_FALSE(editor->goToOpen());
}

} // namespace
