// The table editor: its window shows a list, a typed text reaches the list when the cell is
// left or the window closes, and the editors go with their windows when the model closes.
#include "KorvantCore/tableedit/ListEditor.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/tableedit/ui/ListEditorFrame.h"
#include "KorvantUI/listeditor/CListViewFrame.h"
#include "tests/KorvantCore/lists/CellText.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using T = TransientObject;

int closeCallbacks = 0;
void countClose(List&, void*) {
    ++closeCallbacks;
}

// An integer and a text column: 5 "five" in row 1, 6 in row 2; message boxes on, so that
// windows show.
class ListEditorTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        table = makeTable();
        closeCallbacks = 0;
    }
    void TearDown() override {
        closeEditors();
        table.reset();
        EditorWindowTest::TearDown();
    }

    static std::unique_ptr<Table> makeTable() {
        auto made = std::make_unique<Table>(nullptr, List::copyMode);
        made->setColumnDataType(1, ldtInteger);
        made->setColumnDataType(2, ldtString);
        T value;
        value.setInteger(5);
        made->setCell(1, 1, value, false);
        value.setString("five");
        made->setCell(2, 1, value, false);
        value.setInteger(6);
        made->setCell(1, 2, value, false);
        return made;
    }

    ListEditor* openTable() {
        ListEditor* editor = ListEditor::open(*table);
        EXPECT_NE(editor, nullptr);
        return editor;
    }

    VantrixAPI& api = *VantrixAPI::Vantrix();
    std::unique_ptr<Table> table;
};

TEST_F(ListEditorTest, AWindowShowsTheListAndOpeningAgainBringsTheSameEditorForward) {
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(ListEditor::openCount(), 1u);
    CListViewFrame* window = ListEditorFrame::of(*editor);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->grid()->columnCount(), 2);
    EXPECT_EQ(window->grid()->rowCount(), 3) << "the used rows and one to write into";
    EXPECT_EQ(window->cellText(1, 1), u"5");
    EXPECT_EQ(window->cellText(2, 1), u"five");
    EXPECT_EQ(window->cellText(1, 2), u"6");
    EXPECT_EQ(window->cellText(2, 2), u"");
    EXPECT_EQ(window->columnTitle(2), u"2");
    EXPECT_EQ(editor->currentColumn(), 1);
    EXPECT_EQ(editor->currentRow(), 1);
    EXPECT_EQ(editor->editText(), u"5");
    EXPECT_EQ(window->editLine()->text().toStdString(), "5");
    EXPECT_TRUE(table->stateFlags() & List::gridDialogFlag);

    window->hide();
    EXPECT_EQ(ListEditor::open(*table), editor);
    EXPECT_EQ(ListEditor::openCount(), 1u) << "one editor per list";
    EXPECT_TRUE(window->isVisible()) << "the open window comes forward";

    EXPECT_EQ(ListEditor::findForList(table.get()), editor);
    ObjLink* editorLink = editor->getObjLink();
    ObjLink* listLink = table->getObjLink();
    EXPECT_EQ(ListEditor::fromLink(editorLink), editor);
    EXPECT_EQ(ListEditor::fromLink(listLink), editor);
    EXPECT_EQ(ListEditor::fromLink(nullptr), nullptr);
    editorLink->forgetIt();
    listLink->forgetIt();
}

TEST_F(ListEditorTest, ATypedTextReachesTheListWhenTheCellIsLeft) {
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    ObjLink* link = editor->getObjLink();

    api.SetCurrentBoxValue(link, u"42");
    EXPECT_EQ(cellText(*table, 1, 1), "5") << "not written while the cell is current";
    EXPECT_TRUE(editor->editPending());
    EXPECT_EQ(ListEditorFrame::of(*editor)->editLine()->text().toStdString(), "42");
    EXPECT_FALSE(table->ownershipFlags() & List::modifiedInEditorFlag);

    api.SelectListCell(link, 2, 2);
    EXPECT_EQ(cellText(*table, 1, 1), "42");
    EXPECT_TRUE(table->ownershipFlags() & List::modifiedInEditorFlag);
    EXPECT_EQ(ListEditorFrame::of(*editor)->cellText(1, 1), u"42");
    EXPECT_EQ(editor->currentColumn(), 2);
    EXPECT_EQ(editor->currentRow(), 2);
    EXPECT_EQ(editor->editText(), u"");

    // The same text again leaves the list unchanged.
    table->setOwnershipFlag(List::modifiedInEditorFlag, false);
    api.SelectListCell(link, 1, 1);
    api.SetCurrentBoxValue(link, u"42");
    api.SelectListCell(link, 1, 2);
    EXPECT_FALSE(table->ownershipFlags() & List::modifiedInEditorFlag);

    // Return writes and goes down, into a row the grid makes room beyond.
    api.SelectListCell(link, 2, 2);
    api.SetCurrentBoxValue(link, u"six");
    api.MoveBox(link, ListEditor::keyReturn, false, false);
    EXPECT_EQ(cellText(*table, 2, 2), "six");
    EXPECT_EQ(editor->currentRow(), 3);
    api.SetCurrentBoxValue(link, u"seven");
    api.MoveBox(link, ListEditor::keyTab, true, false);
    EXPECT_EQ(cellText(*table, 2, 3), "seven");
    EXPECT_EQ(editor->currentColumn(), 1);
    EXPECT_EQ(ListEditorFrame::of(*editor)->grid()->rowCount(), 4);
    link->forgetIt();
}

TEST_F(ListEditorTest, TheWindowHandsItsEditsAndItsCloseToTheEditor) {
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    table->setChangeCallback(countClose, nullptr);
    QPointer<CListViewFrame> window = ListEditorFrame::of(*editor);

    window->grid()->setCurrentCell(1, 0);
    EXPECT_EQ(editor->currentColumn(), 1);
    EXPECT_EQ(editor->currentRow(), 2);
    EXPECT_EQ(editor->editText(), u"6");
    window->grid()->item(1, 0)->setText("77");
    EXPECT_EQ(editor->editText(), u"77") << "a text typed into the cell itself";
    EXPECT_EQ(cellText(*table, 1, 2), "6");
    Q_EMIT window->editLine()->returnPressed();
    EXPECT_EQ(cellText(*table, 1, 2), "77");
    EXPECT_EQ(editor->currentRow(), 3);

    window->grid()->setCurrentCell(0, 1);
    window->grid()->item(0, 1)->setText("new");
    window->close();
    EXPECT_EQ(cellText(*table, 2, 1), "new") << "the close writes the pending text";
    EXPECT_EQ(closeCallbacks, 1);
    EXPECT_EQ(ListEditor::openCount(), 0u);
    EXPECT_FALSE(table->stateFlags() & List::gridDialogFlag);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(ListEditorTest, ClosingAllDeletesEveryEditorWithItsWindowAndTheListsKeptForThem) {
    ListEditor* first = openTable();
    ASSERT_NE(first, nullptr);
    QPointer<CListViewFrame> firstWindow = ListEditorFrame::of(*first);
    // A list kept for its window alone.
    Table* temporary = makeTable().release();
    temporary->setOwnershipFlag(List::releaseOnCloseFlag, true);
    ObjLink* temporaryLink = temporary->getObjLink();
    ListEditor* second = ListEditor::open(*temporary);
    ASSERT_NE(second, nullptr);
    QPointer<CListViewFrame> secondWindow = ListEditorFrame::of(*second);
    EXPECT_EQ(ListEditor::openCount(), 2u);

    ListEditor::closeAll();
    EXPECT_EQ(ListEditor::openCount(), 0u);
    EXPECT_TRUE(firstWindow.isNull());
    EXPECT_TRUE(secondWindow.isNull());
    EXPECT_EQ(temporaryLink->getOLObject(), nullptr) << "the kept list was released";
    EXPECT_FALSE(table->stateFlags() & List::gridDialogFlag);
    EXPECT_EQ(closeCallbacks, 0) << "a model that closes runs no close callback";
    temporaryLink->forgetIt();
}

TEST_F(ListEditorTest, AListDeletedWhileItIsShownTakesItsEditorAndWindowWithIt) {
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    QPointer<CListViewFrame> window = ListEditorFrame::of(*editor);
    table.reset();
    EXPECT_EQ(ListEditor::openCount(), 0u);
    EXPECT_TRUE(window.isNull());
}

TEST_F(ListEditorTest, WithoutBoxesNoWindowOpens) {
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_EQ(ListEditor::open(*table), nullptr);
    EXPECT_EQ(ListEditor::openCount(), 0u);
}

} // namespace
