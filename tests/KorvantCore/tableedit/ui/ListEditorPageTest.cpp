// A list shown on a dialog's "Contents" page: the page's group view shows the list through an
// editor of its own, as a table window paints it; what is typed reaches the list, also when the
// page goes; the dialog's table view has its own keys and context menu, and the page's menu bar
// hands its commands to the editor.
#include "KorvantUI/grid/ListEditorPage.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/tableedit/ui/ListEditorFrame.h"
#include "KorvantUI/framework/CDialogMenu.h"
#include "KorvantUI/framework/CTestCmdUI.h"
#include "KorvantUI/grid/ListEditBox.h"
#include "KorvantUI/grid/ListViewDia.h"
#include "KorvantUI/grid/ListViewGroupe.h"
#include "platform/ui/UiMailbox.h"
#include "platform/ui/WindowMessage.h"
#include "tests/KorvantCore/lists/CellText.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The facade as the page reaches it, noting the commands, state requests and messages.
class PageCallsFacade : public VantrixAPI {
public:
    // The call is noted and then passed to the real facade, so a command still takes effect on the
    // list and a test can check both the number and the result.
    void OnListCommand(ObjLink* link, int code) override {
        commands.push_back(code);
        VantrixAPI::OnListCommand(link, code);
    }
    void OnListUpdateMenu(ObjLink* link, int code, CTestCmdUI* probe) override {
        // Just the number of requests is kept; the tests ask whether the menu bar was refreshed,
        // not for which command.
        ++stateRequests;
        VantrixAPI::OnListUpdateMenu(link, code, probe);
    }
    void ListEvent(ObjLink* link, std::uint32_t message, std::uint64_t wParam,
                   std::int64_t lParam) override {
        messages.push_back(message);
        VantrixAPI::ListEvent(link, message, wParam, lParam);
    }
    bool contains(std::uint32_t message) const {
        return std::find(messages.begin(), messages.end(), message) != messages.end();
    }

    std::vector<int> commands;
    int stateRequests = 0;
    std::vector<std::uint32_t> messages;
};

// An integer and a text column: 5 "five" in row 1, 6 in row 2.
class ListEditorPageTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        table = std::make_unique<Table>(nullptr, List::copyMode);
        table->setColumnDataType(1, ldtInteger);
        table->setColumnDataType(2, ldtString);
        table->setColumnWidth(1, 10);
        table->setColumnWidth(2, 10);
        // One value object fills all three cells. The table keeps what it was given: cell (1, 1)
        // still reads "5" after the object was set to "five" and then to 6.
        TransientObject value;
        value.setInteger(5);
        table->setCell(1, 1, value, false);
        value.setString("five");
        table->setCell(2, 1, value, false);
        value.setInteger(6);
        table->setCell(1, 2, value, false);
        link = table->getObjLink();
    }
    // The page goes first, because its close can still write pending text into the list. The
    // standard facade is put back before the noting one, a member of this fixture, ends. The link
    // and the editors go before the table they refer to.
    void TearDown() override {
        page.reset();
        DialogIF::Initialize(VantrixAPI::Vantrix());
        // The link is null when a test has already given it back together with its table.
        if (link)
            link->forgetIt();
        closeEditors();
        table.reset();
        EditorWindowTest::TearDown();
    }

    // The page made as its sheet makes it, shown at a size that holds the cells.
    ListEditorPage& openPage() {
        // The page gets a link to the list and not the table itself, so the fixture stays the
        // owner.
        page = std::make_unique<ListEditorPage>(link);
        EXPECT_TRUE(page->createPage());
        page->resize(500, 400);
        page->show();
        QCoreApplication::processEvents();
        return *page;
    }
    // Both pointers are followed unchecked, so openPage must have run.
    ListViewDia& view() { return *page->groupView()->dialogView(); }
    // Called after openPage in the tests, so the calls made while the page opens are not among the
    // noted ones. TearDown undoes it.
    void noteCalls() { DialogIF::Initialize(&facade); }

    PageCallsFacade facade;
    std::unique_ptr<Table> table;
    ObjLink* link = nullptr;
    std::unique_ptr<ListEditorPage> page;
};

TEST_F(ListEditorPageTest, ThePageShowsTheListAsATableWindowPaintsIt) {
    ListEditor* windowEditor = ListEditor::open(*table);
    ASSERT_NE(windowEditor, nullptr);
    ListView* windowView = ListEditorFrame::of(*windowEditor)->view();
    // Both views get the same fixed size, 300 by 200, as the two pictures are compared whole.
    windowView->setFixedSize(300, 200);
    QCoreApplication::processEvents();
    const QImage inWindow = windowView->grab().toImage();
    // The window's editor has to be closed before the page opens: a list that is open in a window
    // would leave the page empty.
    closeEditors();

    ListEditorPage& shown = openPage();
    EXPECT_EQ(shown.windowTitle(), "Contents");
    ListViewGroupe* group = shown.groupView();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->showsList());
    ListEditor* editor = ListEditor::findForList(table.get());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->inDialogView());
    EXPECT_EQ(ListEditorFrame::of(*editor), nullptr) << "no table window";
    EXPECT_EQ(group->editLine()->text().toStdString(), "5") << "the current cell's text";
    view().setFixedSize(300, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->clientWidth(), 300) << "the view told the core its size";
    EXPECT_EQ(view().grab().toImage(), inWindow) << "the same cells, painted alike";
    EXPECT_GT(group->y(), shown.getMenu()->y()) << "the group view lies below the menu bar";
    // The group view reaches down to the page's lower edge: its top plus its height is the page's
    // height.
    EXPECT_EQ(group->height(), shown.height() - group->y());
}

TEST_F(ListEditorPageTest, TypedTextReachesTheListWhenTheCellIsLeftAndWhenThePageGoes) {
    ListEditorPage& shown = openPage();
    ListEditBox* line = shown.groupView()->editLine();
    ListEditBox* field = view().cellEditBox();
    // The line shows the current cell's "5", which is cleared so that the typed digits are the
    // whole text.
    line->clear();
    QTest::keyClicks(line, "42");
    EXPECT_EQ(field->text().toStdString(), "42") << "the edit field follows the edit line";
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(cellText(*table, 1, 1), "5") << "not written while the cell is current";
    // Moving down leaves cell (1, 1), and leaving it is what writes the text; the current cell is
    // then (1, 2).
    QTest::keyClick(&view(), Qt::Key_Down);
    EXPECT_EQ(cellText(*table, 1, 1), "42");

    ListEditor* editor = ListEditor::findForList(table.get());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->currentRow(), 2);
    field->setFocus();
    // Selecting all lets the typing replace the 6 that the cell holds.
    field->selectAll();
    QTest::keyClicks(field, "77");
    EXPECT_EQ(line->text().toStdString(), "77") << "the edit line follows the edit field";
    EXPECT_EQ(editor->editText(), u"77");
    // The current cell was not left, so "77" is still pending and the page's destruction alone
    // must write it.
    page.reset();
    EXPECT_EQ(cellText(*table, 1, 2), "77") << "the page's close writes the pending text";
    EXPECT_EQ(ListEditor::findForList(table.get()), nullptr) << "its editor went with it";
}

TEST_F(ListEditorPageTest, AListOpenInAWindowLeavesThePageEmptyAndTheWindowAlone) {
    ListEditor* windowEditor = ListEditor::open(*table);
    ASSERT_NE(windowEditor, nullptr);
    ListEditorPage& shown = openPage();
    EXPECT_FALSE(shown.groupView()->showsList());
    EXPECT_EQ(shown.groupView()->listLink(), nullptr) << "the page's view calls nobody";
    // The page never got an editor for this list, so its end must not close the one that belongs
    // to the window.
    page.reset();
    EXPECT_EQ(ListEditor::findForList(table.get()), windowEditor) << "the window's editor stays";
}

TEST_F(ListEditorPageTest, TheDialogViewsKeysAreListCommandsAndMoves) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int code;
    };
    // Several keys can share a code, as Delete and Ctrl+D do with 150. Code 0 means that the key
    // is no list command, as for U without Ctrl.
    const Case cases[] = {
        {Qt::Key_U, Qt::ControlModifier, 155}, {Qt::Key_Delete, Qt::NoModifier, 150},
        {Qt::Key_D, Qt::ControlModifier, 150}, {Qt::Key_X, Qt::ControlModifier, 147},
        {Qt::Key_A, Qt::ControlModifier, 152}, {Qt::Key_F4, Qt::NoModifier, 177},
        {Qt::Key_O, Qt::ControlModifier, 141}, {Qt::Key_U, Qt::NoModifier, 0},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(ListViewDia::commandCodeOfKey(entry.key, entry.modifiers), entry.code)
            << entry.key;

    openPage();
    noteCalls();
    QTest::keyClick(&view(), Qt::Key_U, Qt::ControlModifier);
    QTest::keyClick(&view(), Qt::Key_Delete);
    // The commands are compared before the arrow key is sent, so just the two command keys count.
    EXPECT_EQ(facade.commands, (std::vector<int>{155, 150}));
    EXPECT_EQ(cellText(*table, 1, 1), "void") << "Delete cleared the current cell";
    QTest::keyClick(&view(), Qt::Key_Right);
    ListEditor* editor = ListEditor::findForList(table.get());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->currentColumn(), 2) << "an arrow moves the current cell";
}

TEST_F(ListEditorPageTest, TheRightButtonShowsThePagesMenuAfterTheCoreSawItAndReportsItsRelease) {
    openPage();
    noteCalls();
    // A plain press of the right button is enough here; no context menu event is sent as for the
    // view in a table window.
    QTest::mousePress(&view(), Qt::RightButton, Qt::NoModifier, QPoint(100, 40));
    EXPECT_TRUE(facade.contains(WindowMessage::rightButtonDown));
    QMenu* menu = view().contextMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> items;
    for (QAction* action : menu->actions())
        items.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    EXPECT_EQ(items, (std::vector<std::string>{"Cut", "Copy", "Paste", "-", "Insert Column", "-",
                                               "Format"}));
    menu->close();
    // The release is sent after the menu is closed and still reaches the core. The view of a table
    // window differs: it keeps this release to itself.
    QTest::mouseRelease(&view(), Qt::RightButton, Qt::NoModifier, QPoint(100, 40));
    EXPECT_TRUE(facade.contains(WindowMessage::rightButtonUp));
}

TEST_F(ListEditorPageTest, TheMenuBarSendsItsCommandsAndRefreshesAfterCutButNotAfterInsertColumn) {
    struct Case {
        int item;
        int code;
    };
    // The codes do not follow from the items by a fixed distance: 34079 gives 147, 33932 less,
    // while 34085 gives 154, 33931 less. An item without a list command, such as 34082, gives 0.
    const Case codes[] = {{34079, 147}, {34080, 148}, {34081, 149}, {34085, 154},
                          {34087, 156}, {34088, 157}, {34090, 159}, {34094, 168},
                          {34096, 170}, {34015, 175}, {34082, 0}};
    for (const Case& entry : codes)
        EXPECT_EQ(ListEditorPage::menuItemIDToID(entry.item), entry.code) << entry.item;

    ListEditorPage& shown = openPage();
    noteCalls();
    QAction* cut = shown.getMenu()->findCommand(34079);
    QAction* insertColumn = shown.getMenu()->findCommand(34085);
    ASSERT_NE(cut, nullptr);
    ASSERT_NE(insertColumn, nullptr);
    // Insert Column comes first because its check needs a count of state requests that is still 0;
    // Cut raises it afterwards.
    insertColumn->trigger();
    EXPECT_EQ(facade.commands, std::vector<int>{154});
    EXPECT_EQ(facade.stateRequests, 0) << "no refresh after Insert Column";
    // The current cell was in column 1, so the new column takes that place and the 5 moves to
    // column 2.
    EXPECT_EQ(cellText(*table, 2, 1), "5") << "a column came in before the current one";
    cut->trigger();
    EXPECT_EQ(facade.commands, (std::vector<int>{154, 147}));
    EXPECT_GT(facade.stateRequests, 0) << "a refresh after Cut";
}

TEST_F(ListEditorPageTest, TheModelsChangesRefreshThePageAndADeletedListTakesItsEditorAlong) {
    ListEditorPage& shown = openPage();
    ListEditor* editor = ListEditor::findForList(table.get());
    ASSERT_NE(editor, nullptr);
    TransientObject value;
    value.setInteger(9);
    // The last argument is true here, unlike in SetUp, and the change leads to a refresh. It is
    // posted and not done at once: the flag stays set until the mailbox is drained.
    table->setCell(1, 3, value, true);
    EXPECT_TRUE(editor->state() & ListEditor::refreshPostedState) << "as in a window";
    UiMailbox::drain();
    EXPECT_FALSE(editor->state() & ListEditor::refreshPostedState);

    ASSERT_NE(ListEditor::findForList(table.get()), nullptr);
    const std::size_t editors = ListEditor::openCount();
    link->forgetIt();
    // The link was given back by the test, so it is set to null to keep TearDown from giving it
    // back a second time.
    link = nullptr;
    // The table goes while the page is still open. Its editor must go with it, and the page has to
    // drop the list by itself.
    table.reset();
    EXPECT_EQ(ListEditor::openCount(), editors - 1) << "no editor of a list that is gone";
    EXPECT_FALSE(shown.groupView()->showsList());
    // The page is closed here with its list already gone, so this close has no editor and no text
    // left to write.
    page.reset();
}

} // namespace
