// The entries users give a list's context menu: the table view's menu shows them after its own,
// and choosing one queues its method with the node that carries the list as self and, for a
// method with parameters, the editor's marked block and current cell as arguments.
#include "KorvantCore/tableedit/ListContextMenu.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/reports/BaseMenu.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/tableedit/ui/ListEditorFrame.h"
#include "KorvantUI/grid/CListViewFrame.h"
#include "KorvantUI/grid/ListView.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"
#include "tests/support/GenericRibbon.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using T = TransientObject;

// Opens a table carried by the node "Orders" in an editor window and follows its own menu entries
// from the shown QMenu to the interpreter's queue. SetUp builds the node, the table, the menu and
// the methods that the tests share. Entries are chosen through the QAction, through the facade
// with a link, or directly with ListContextMenu::run; the queued call is then read from
// Interpreter without being run. The facade counts entries from 1 and run counts them from 0, so
// the same number means different entries on the two ways.
class ListContextMenuTest : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        orders = new TestNode("Orders");
        ASSERT_TRUE(root->adopt(orders, false));
        // The table pointer stays usable after setCarrier takes the unique_ptr, but it is borrowed
        // from then on: the node owns the table and the fixture must not delete it.
        table = new Table(nullptr, List::copyMode);
        table->setOwner(orders);
        orders->setCarrier(std::unique_ptr<TolvaneObject>(table));
        // Counted from 1 the entries are Report 1, the separator 2, the one without text 3, Mark 4
        // and Gone 5. The tests rely on these positions, so an entry added in between shifts their
        // numbers.
        auto menu = std::make_unique<BaseMenu>();
        menu->addEntry(u"Report", "report");
        menu->addEntry(u"-", "");
        menu->addEntry(u"", "hidden");
        menu->addEntry(u"Mark", "mark");
        menu->addEntry(u"Gone", "missing");
        // Entries are shown for an active menu alone; the last test switches this off in a copy
        // and gets none.
        menu->setActive(true);
        table->setOwnContextMenu(std::move(menu));
        // Both methods hang at the root and not at "Orders", yet the calls run with "Orders" as
        // self. No method "missing" is made, which the test of the error message depends on.
        method(root, "report");
        // The kinds follow the order of the arguments: the marked range, then the current column
        // and the current row.
        method(root, "mark", {T::kindListRange, T::kindInteger, T::kindInteger});
    }

    // Resizing and processing the events gives the view its layout before a test clicks at a fixed
    // point in it.
    ListEditor& openEditor() {
        ListEditor* editor = ListEditor::open(*table);
        EXPECT_NE(editor, nullptr);
        ListEditorFrame* window = ListEditorFrame::of(*editor);
        window->resize(500, 400);
        QCoreApplication::processEvents();
        return *editor;
    }
    // The event goes straight to the view with the reason Mouse, and sendEvent returns after it
    // was handled, so the menu can be read at once. The menu is still open then and the caller
    // closes it.
    static QMenu* rightClick(ListEditor& editor) {
        ListView* view = ListEditorFrame::of(editor)->view();
        const QPoint at(100, 40);
        QContextMenuEvent mouse(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
        QApplication::sendEvent(view, &mouse);
        return view->contextMenu();
    }
    // An integer bound of a range, or none for a void one.
    static std::optional<std::int32_t> bound(const T* value) {
        // A null pointer is how a range stores an open end. Turning it into nullopt keeps it apart
        // from every integer, so an open end cannot pass for a bound of 0.
        if (!value)
            return std::nullopt;
        return value->getInteger();
    }

    TestNode* orders = nullptr;
    Table* table = nullptr;
};

TEST_F(ListContextMenuTest, TheViewsMenuEndsWithTheListsEntriesEachCarryingItsCommand) {
    ListEditor& editor = openEditor();
    QMenu* menu = rightClick(editor);
    ASSERT_NE(menu, nullptr);
    struct Item {
        std::string text;
        bool separator;
        unsigned command;
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> tail;
    const QList<QAction*> actions = menu->actions();
    // Five is one separator in front plus the four entries that are shown. The size is checked
    // first because the loop starts at size minus 5.
    ASSERT_GE(actions.size(), 5);
    for (qsizetype i = actions.size() - 5; i < actions.size(); ++i)
        tail.push_back({actions[i]->text().toStdString(), actions[i]->isSeparator(),
                        actions[i]->data().toUInt()});
    // Commands run on from 34629 for entry 1, so Mark, entry 4, has 34629 + 3 = 34632. The entry
    // without text would have 34631, and that number is left unused instead of moving the later
    // ones up. The separator in front belongs to no entry and carries 0.
    EXPECT_EQ(tail, (std::vector<Item>{{"", true, 0},
                                       {"Report", false, 34629},
                                       {"", true, 34630},
                                       {"Mark", false, 34632},
                                       {"Gone", false, 34633}}))
        << "a separator before them; an entry without text is left out, the others keep their "
           "numbers";
    EXPECT_EQ(actions.front()->text().remove('&').toStdString(), "Open Object")
        << "the view's own items come first";
    menu->close();
}

TEST_F(ListContextMenuTest, TheMenuComesWithTheTableEditorsToolbar) {
    ListEditor& editor = openEditor();
    GenericRibbon ribbon;
    shell->ribbon = &ribbon;
    QMenu* menu = rightClick(editor);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(shownPopupToolbar(), (std::vector<unsigned>{33210, 33211, 33212, 0, 33229, 33227,
                                                          33228, 0, 33231, 0, 33226}));
    menu->close();
    // No event loop runs here, so the deferred deletes are delivered by hand; the toolbar is
    // checked after that and not right after close().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shownPopupToolbar().empty());
    // The ribbon is a local of this test, so the shell's pointer to it is taken back before it
    // goes.
    shell->ribbon = nullptr;
}

TEST_F(ListContextMenuTest, ChoosingAnEntryWithoutParametersQueuesItsMethodOnTheNode) {
    ListEditor& editor = openEditor();
    QMenu* menu = rightClick(editor);
    ASSERT_NE(menu, nullptr);
    QAction* report = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == "Report")
            report = action;
    ASSERT_NE(report, nullptr);
    report->trigger();
    // Triggering the action puts the call in the queue and does not run it, which is why it can
    // still be inspected here.
    EXPECT_EQ(queuedCalls(), std::vector<std::string>{"report(Orders)"});
    ASSERT_EQ(Interpreter::pendingCount(), 1u);
    // An editor with a current cell is open, but a method without parameters gets nothing of it.
    EXPECT_TRUE(Interpreter::pendingAt(0)->arguments().empty());
    menu->close();
}

TEST_F(ListContextMenuTest, AMethodWithParametersGetsTheMarkedBlockAndTheCurrentCell) {
    ListEditor& editor = openEditor();
    VantrixAPI* facade = VantrixAPI::Vantrix();
    // The link names the editor, not the table, and is given back with forgetIt after the last
    // case.
    ObjLink* link = editor.getObjLink();
    using Bound = std::optional<std::int32_t>;
    // Column and row serve twice: they set the current cell and are the second and third argument
    // expected. The bounds are in the order first column, first row, last column, last row.
    struct Case {
        const char* what;
        CellBlock marked;
        std::uint8_t kind;
        std::int32_t column;
        std::int32_t row;
        Bound bounds[4];
    };
    // A block holds its first column and row and then how many columns and rows it spans, while
    // the range holds the last ones, inclusive. The block {1, 2, 3, 4} therefore ends at column 1
    // + 3 - 1 = 3 and row 2 + 4 - 1 = 5. A span of toEnd gives a void bound.
    const Case cases[] = {
        {"nothing marked: the current cell", {}, ListEditor::cellsMarked, 2, 3, {2, 3, 2, 3}},
        {"a block of cells", {1, 2, 3, 4}, ListEditor::cellsMarked, 1, 2, {1, 2, 3, 5}},
        {"whole columns: no end row",
         {2, 1, 2, CellBlock::toEnd},
         ListEditor::columnsMarked,
         2,
         1,
         {2, 1, 3, std::nullopt}},
        {"whole rows: no end column",
         {1, 4, CellBlock::toEnd, 2},
         ListEditor::rowsMarked,
         1,
         4,
         {1, 4, std::nullopt, 5}},
        {"all: neither",
         {1, 1, CellBlock::toEnd, CellBlock::toEnd},
         ListEditor::allMarked,
         1,
         1,
         {1, 1, std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        // The mark of the case before must go first, or the case with nothing marked would still
        // find one. The new block is set after the current cell, and an empty block is not set at
        // all.
        editor.clearSelection(false);
        editor.setCurrent(c.column, c.row);
        if (!c.marked.empty())
            editor.setSelection(c.marked, c.kind);
        // Counted from 1, entry 4 is Mark.
        EXPECT_TRUE(facade->ListHandleContextMenu(link, 4)) << c.what;
        ASSERT_EQ(Interpreter::pendingCount(), 1u) << c.what;
        const CallFrame* call = Interpreter::pendingAt(0);
        EXPECT_EQ(queuedCalls(), std::vector<std::string>{"mark(Orders)"}) << c.what;
        ASSERT_EQ(call->arguments().size(), 3u) << c.what;
        const T& range = *call->arguments()[0];
        ASSERT_EQ(range.getKind(), T::kindListRange) << c.what;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(bound(range.rangeBounds()[i]), c.bounds[i]) << c.what << ", bound " << i;
        EXPECT_EQ(call->arguments()[1]->getInteger(), c.column) << c.what;
        EXPECT_EQ(call->arguments()[2]->getInteger(), c.row) << c.what;
        // Each case expects exactly one waiting call, so this one is dropped before the next
        // round; otherwise the count would be 2.
        Interpreter::discardPending();
    }
    link->forgetIt();
}

TEST_F(ListContextMenuTest, APathNamingNoMethodSays8580AndCallsNothing) {
    // With message boxes off the text can be looked up in the console's output. No editor is
    // opened in this test; run is called on the lists directly.
    CommandLineOptions::setNoMessageBox(true);
    struct Case {
        const char* what;
        bool carried;
        const char* named;
    };
    const Case cases[] = {
        {"a list its node carries", true, "Orders: The method 'missing' does not exist."},
        {"a list no node carries", false, "void: The method 'missing' does not exist."},
    };
    auto loose = std::make_unique<Table>(nullptr, List::copyMode);
    // The loose table gets a copy of the same menu, so both cases choose the same entry and differ
    // just in whether a node carries the list.
    loose->setOwnContextMenu(std::make_unique<BaseMenu>(*table->contextMenu()));
    for (const Case& c : cases) {
        // The output is emptied for each case, so that a message from the first cannot satisfy the
        // second.
        console.output.clear();
        const List& list = c.carried ? static_cast<const List&>(*table) : *loose;
        // Here 4 is the fifth entry, Gone, since run counts from 0. The result is true although
        // nothing could be called: the entry exists, and the message has dealt with it.
        EXPECT_TRUE(ListContextMenu::run(list, c.carried ? orders : nullptr, 4)) << c.what;
        EXPECT_NE(console.output.find(c.named), std::string::npos) << c.what << console.output;
        EXPECT_EQ(Interpreter::pendingCount(), 0u) << c.what;
    }
}

TEST_F(ListContextMenuTest, ThereIsNothingToRunPastTheEntriesOrWithoutAMenu) {
    VantrixAPI* facade = VantrixAPI::Vantrix();
    ObjLink* node = orders->getObjLink();
    // No editor is open in this test, so the node's link alone has to lead to the table and its
    // menu.
    EXPECT_TRUE(facade->ListHandleContextMenu(node, 1)) << "a node's link names its list";
    EXPECT_EQ(queuedCalls(), std::vector<std::string>{"report(Orders)"});
    Interpreter::discardPending();
    // The five entries are numbered 1 to 5, which makes 6 and 0 the nearest numbers outside on
    // either side.
    EXPECT_FALSE(facade->ListHandleContextMenu(node, 6)) << "past the entries";
    EXPECT_FALSE(facade->ListHandleContextMenu(node, 0));
    table->setOwnContextMenu(nullptr);
    EXPECT_FALSE(facade->ListHandleContextMenu(node, 1)) << "no menu";
    EXPECT_EQ(Interpreter::pendingCount(), 0u);
    node->forgetIt();
}

TEST_F(ListContextMenuTest, AnInactiveMenuAddsNothingToTheView) {
    // The copy keeps all entries and differs in the active flag alone, so an empty result comes
    // from the flag and not from an empty menu.
    auto menu = std::make_unique<BaseMenu>(*table->contextMenu());
    menu->setActive(false);
    table->setOwnContextMenu(std::move(menu));
    EXPECT_TRUE(ListContextMenu::shownEntries(*table, orders).empty());
    ListEditor& editor = openEditor();
    QMenu* shown = rightClick(editor);
    ASSERT_NE(shown, nullptr);
    // The last action being one of the view's own shows that the separator in front of the entries
    // is left out too.
    EXPECT_EQ(shown->actions().back()->text(), "Sort Descending");
    shown->close();
}

} // namespace
