// The table editor's window: an MDI child that paints nothing itself and hands its paint
// requests, input, edits and close to the editor; one editor per list, whose window comes
// forward when the list opens again; editors go with their windows when the model closes.
#include "KorvantCore/tableedit/ListEditor.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/tableedit/ui/ListEditorFrame.h"
#include "KorvantUI/grid/CListViewFrame.h"
#include "KorvantUI/grid/ListComboBox.h"
#include "KorvantUI/grid/ListEditBox.h"
#include "KorvantUI/grid/ListView.h"
#include "KorvantUI/grid/ListViewGrp.h"
#include "platform/ui/WindowMessage.h"
#include "tests/KorvantCore/lists/CellText.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using T = TransientObject;

// Opens a small table in an MDI window and follows what passes between the window's widgets, the
// facade and the editor. Some tests call the facade directly with a link, others send Qt events to
// the widgets and look at the editor and the list afterwards. Where the calls themselves matter,
// noteInput puts a noting facade in place, and TearDown puts the standard one back. The counter is
// shared by the whole file because the list's callback is a plain function, so SetUp sets it to 0
// for each test.
int closeCallbacks = 0;
// Its parameters are those that setChangeCallback asks for. The list and the context pointer are
// not used; just the number of calls counts.
void countClose(List&, void*) {
    ++closeCallbacks;
}

// The facade as the window reaches it, noting what the window hands on.
class NotingFacade : public VantrixAPI {
public:
    struct Move {
        int key;
        bool shift;
        bool ctrl;
    };
    void ListEvent(ObjLink* link, std::uint32_t message, std::uint64_t wParam,
                   std::int64_t lParam) override {
        // The message is noted first and then passed on, so the editor still reacts as it does
        // with the standard facade.
        messages.push_back(message);
        VantrixAPI::ListEvent(link, message, wParam, lParam);
    }
    void MoveBox(ObjLink* link, int key, bool shift, bool ctrl) override {
        moves.push_back({key, shift, ctrl});
        VantrixAPI::MoveBox(link, key, shift, ctrl);
    }
    // Unlike the other two this one is not passed on. It answers true for any item, so the numbers
    // can be checked with a table that was given no menu.
    bool ListHandleContextMenu(ObjLink*, int item) override {
        menuItems.push_back(item);
        return true;
    }

    std::vector<std::uint32_t> messages;
    std::vector<Move> moves;
    std::vector<int> menuItems;
};

// An integer and a text column: 5 "five" in row 1, 6 in row 2.
class ListEditorTest : public EditorWindowTest {
protected:
    // The counter outlives a test, so it starts at 0 again each time.
    void SetUp() override {
        EditorWindowTest::SetUp();
        table = makeTable();
        closeCallbacks = 0;
    }
    // The standard facade comes back first, so that the closing editors do not call the noting
    // one. The editors are closed before the table they show is deleted; a test may have deleted
    // it already, and then the reset does nothing.
    void TearDown() override {
        DialogIF::Initialize(VantrixAPI::Vantrix());
        closeEditors();
        table.reset();
        EditorWindowTest::TearDown();
    }

    // Static and independent of the fixture's table, so a test can make a second list with the
    // same cells.
    static std::unique_ptr<Table> makeTable() {
        auto made = std::make_unique<Table>(nullptr, List::copyMode);
        made->setColumnDataType(1, ldtInteger);
        made->setColumnDataType(2, ldtString);
        made->setColumnWidth(1, 10);
        made->setColumnWidth(2, 10);
        T value;
        value.setInteger(5);
        made->setCell(1, 1, value, false);
        value.setString("five");
        made->setCell(2, 1, value, false);
        value.setInteger(6);
        made->setCell(1, 2, value, false);
        return made;
    }

    // A failed opening is reported here but does not stop the test, so the callers assert the
    // result before they use it.
    ListEditor* openTable() {
        ListEditor* editor = ListEditor::open(*table);
        EXPECT_NE(editor, nullptr);
        return editor;
    }
    // The table view, large enough for the tests' cells.
    static ListView* viewOf(ListEditor& editor) {
        // Sizing the window and processing the events lays out the grid, and the points and pixels
        // of the tests count on that. Some tests call this for the layout alone and drop the
        // result. It needs an editor that has a table window.
        ListEditorFrame* window = ListEditorFrame::of(editor);
        window->resize(500, 400);
        QCoreApplication::processEvents();
        return window->view();
    }
    // The centre of a data cell of ten units at scale 1, in the view.
    static QPoint cellPoint(int column, int row) {
        // The headers take 38 pixels on the left and 25 at the top; a cell is 80 wide and 20 high,
        // and the last terms go to its middle. Cell (2, 1) gives x = 38 + 80 + 40 = 158 and y = 25
        // + 0 + 10 = 35. Columns and rows count from 1.
        return {38 + (column - 1) * 80 + 40, 25 + (row - 1) * 20 + 10};
    }
    // Calls made before this are not noted, so the tests open the window first and then start
    // noting.
    void noteInput() { DialogIF::Initialize(&facade); }

    VantrixAPI& api = *VantrixAPI::Vantrix();
    NotingFacade facade;
    std::unique_ptr<Table> table;
};

TEST_F(ListEditorTest, AWindowShowsTheListAndOpeningAgainBringsTheSameEditorForward) {
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(ListEditor::openCount(), 1u);
    ListEditorFrame* window = ListEditorFrame::of(*editor);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->mdiArea(), shell->area) << "an MDI child of the main window";
    EXPECT_GE(window->width(), 240);
    EXPECT_GE(window->height(), 200);
    EXPECT_EQ(editor->currentColumn(), 1);
    EXPECT_EQ(editor->currentRow(), 1);
    EXPECT_EQ(editor->editText(), u"5");
    EXPECT_EQ(window->group()->editLine()->text().toStdString(), "5");
    EXPECT_TRUE(table->stateFlags() & List::gridDialogFlag);

    // The window is hidden first, so that its being visible afterwards can come just from the
    // second open.
    window->hide();
    EXPECT_EQ(ListEditor::open(*table), editor);
    EXPECT_EQ(ListEditor::openCount(), 1u) << "one editor per list";
    EXPECT_TRUE(window->isVisible()) << "the open window comes forward";
    EXPECT_EQ(shell->area->activeSubWindow(), window);

    EXPECT_EQ(ListEditor::findForList(table.get()), editor);
    ObjLink* editorLink = editor->getObjLink();
    ObjLink* listLink = table->getObjLink();
    // Either link leads to the same editor, the editor's own and the list's, so callers of the
    // facade may hold whichever they have. A null link gives no editor.
    EXPECT_EQ(ListEditor::fromLink(editorLink), editor);
    EXPECT_EQ(ListEditor::fromLink(listLink), editor);
    EXPECT_EQ(ListEditor::fromLink(nullptr), nullptr);
    // Both links were obtained by this test and are given back by it.
    editorLink->forgetIt();
    listLink->forgetIt();
}

TEST_F(ListEditorTest, TheViewShowsWhatTheCorePaints) {
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    ListView* view = viewOf(*editor);
    EXPECT_EQ(editor->clientWidth(), view->width()) << "the view told the core its size";
    const QImage shown = view->grab().toImage();
    // The point (5, 5) lies left of 38 and above 25, where the row header and the column header
    // meet.
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(240, 240, 240)) << "the corner of the headers";
    // Column 1 covers x from 38 to 117, so 118 is the first pixel after it. The height 60 falls
    // into row 2, which runs from 45 to 64.
    EXPECT_EQ(shown.pixelColor(38 + 80, 60), QColor(170, 170, 170)) << "left of column 2";
}

TEST_F(ListEditorTest, ATypedTextReachesTheListWhenTheCellIsLeft) {
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    ObjLink* link = editor->getObjLink();

    // This changes the editor's text alone. The list keeps the old value, and the text counts as
    // pending until the current cell changes.
    api.SetCurrentBoxValue(link, u"42");
    EXPECT_EQ(cellText(*table, 1, 1), "5") << "not written while the cell is current";
    EXPECT_TRUE(editor->editPending());
    EXPECT_EQ(ListEditorFrame::of(*editor)->group()->editLine()->text().toStdString(), "42");
    EXPECT_FALSE(table->ownershipFlags() & List::modifiedInEditorFlag);

    // Selecting another cell writes the pending text into the cell that is left, and that is also
    // when the list is marked as modified.
    api.SelectListCell(link, 2, 2);
    EXPECT_EQ(cellText(*table, 1, 1), "42");
    EXPECT_TRUE(table->ownershipFlags() & List::modifiedInEditorFlag);
    EXPECT_EQ(editor->currentColumn(), 2);
    EXPECT_EQ(editor->currentRow(), 2);
    EXPECT_EQ(editor->editText(), u"");

    // The same text again leaves the list unchanged.
    table->setOwnershipFlag(List::modifiedInEditorFlag, false);
    api.SelectListCell(link, 1, 1);
    // Cell (1, 1) already holds 42, so there is nothing to write on leaving it. The flag was
    // cleared beforehand and must stay so.
    api.SetCurrentBoxValue(link, u"42");
    api.SelectListCell(link, 1, 2);
    EXPECT_FALSE(table->ownershipFlags() & List::modifiedInEditorFlag);

    // Return writes and goes down, into the row below the used ones.
    api.SelectListCell(link, 2, 2);
    api.SetCurrentBoxValue(link, u"six");
    // Rows 1 and 2 are the used ones, so Return leads from row 2 to a row that has no cells yet,
    // and text can be entered there as well.
    api.MoveBox(link, ListEditor::keyReturn, false, false);
    EXPECT_EQ(cellText(*table, 2, 2), "six");
    EXPECT_EQ(editor->currentRow(), 3);
    api.SetCurrentBoxValue(link, u"seven");
    // The third argument is Shift, so Tab goes left, from column 2 to 1. The text is written to
    // the cell that was left, not to the new one.
    api.MoveBox(link, ListEditor::keyTab, true, false);
    EXPECT_EQ(cellText(*table, 2, 3), "seven");
    EXPECT_EQ(editor->currentColumn(), 1);
    link->forgetIt();
}

TEST_F(ListEditorTest, TheWindowHandsItsClicksEditsAndItsCloseToTheEditor) {
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    table->setChangeCallback(countClose, nullptr);
    // The QPointer turns null when the window is deleted, so it can be asked at the end, when a
    // plain pointer would dangle.
    QPointer<ListEditorFrame> window = ListEditorFrame::of(*editor);
    ListView* view = viewOf(*editor);

    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, cellPoint(1, 2));
    EXPECT_EQ(editor->currentColumn(), 1);
    EXPECT_EQ(editor->currentRow(), 2);
    EXPECT_EQ(editor->editText(), u"6");
    ListEditBox* line = window->group()->editLine();
    // The line shows the cell's "6"; without the clearing the typed digits would be added to it.
    line->clear();
    QTest::keyClicks(line, "77");
    EXPECT_EQ(editor->editText(), u"77") << "a text typed into the edit line";
    EXPECT_EQ(cellText(*table, 1, 2), "6");
    // Return in the edit line does what it does in the grid: it writes the text and goes one row
    // down, from 2 to 3.
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(cellText(*table, 1, 2), "77");
    EXPECT_EQ(editor->currentRow(), 3);

    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, cellPoint(2, 2));
    QTest::keyClicks(view, "n");
    EXPECT_EQ(editor->editText(), u"n") << "typing into the grid starts the in-place edit";
    // The cell is not left before the close, so the "n" is still pending and the close has to
    // write it. The callback runs once for this.
    window->close();
    EXPECT_EQ(cellText(*table, 2, 2), "n") << "the close writes the pending text";
    EXPECT_EQ(closeCallbacks, 1);
    EXPECT_EQ(ListEditor::openCount(), 0u);
    EXPECT_FALSE(table->stateFlags() & List::gridDialogFlag);
    // The editor is gone as soon as close() returns, but the window object waits for its deferred
    // delete. No event loop runs here, so that is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(ListEditorTest, OneWheelNotchScrollsOneLineWhateverItsSize) {
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    ListView* view = viewOf(*editor);
    // Qt reports 120 for one notch, so -360 is three notches in a single event. The grid still
    // moves by one line, from row 1 to 2, and the event with 120 moves it back by one.
    QWheelEvent wheel(QPointF(100, 100), view->mapToGlobal(QPointF(100, 100)), QPoint(),
                      QPoint(0, -360), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    EXPECT_EQ(editor->firstRow(), 2);
    QWheelEvent back(QPointF(100, 100), view->mapToGlobal(QPointF(100, 100)), QPoint(),
                     QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &back);
    EXPECT_EQ(editor->firstRow(), 1);
}

TEST_F(ListEditorTest, TheScrollBarsMoveTheGridAndShowWhereItIs) {
    T value;
    value.setInteger(7);
    // Sixty rows of 20 pixels are far more than a window 400 high can show, so the grid has
    // something to scroll.
    for (std::int32_t row = 3; row <= 60; ++row)
        table->setCell(1, row, value, false);
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    viewOf(*editor);
    QScrollBar* vertical = ListEditorFrame::of(*editor)->group()->scrollBar(true);
    // The action has the same effect as a click on the bar's arrow. The bar's value is the first
    // visible row, counted from 1, so one step makes both 2.
    vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(editor->firstRow(), 2);
    EXPECT_EQ(vertical->value(), 2);
    vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // How many rows a page has depends on the height of the view, so the test asks just for more
    // than a single line; bar and grid must agree exactly.
    EXPECT_GT(editor->firstRow(), 3);
    EXPECT_EQ(vertical->value(), editor->firstRow());
}

TEST_F(ListEditorTest, TheCommentBoxShowsTheListsCommentAndHandsItsEditsOn) {
    // The three bytes in front are the UTF-8 byte order mark. The last escape ends at the "S",
    // which is no hex digit. The box must show the text without the mark.
    table->setOwnComment("\xEF\xBB\xBFSeeds of the run");
    // The comment flag is added to the flags already set, so the list's other display settings
    // stay as they are.
    table->setDisplayFlags(table->displayFlags() | List::showCommentFlag);
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    viewOf(*editor);
    ListViewGrp* group = ListEditorFrame::of(*editor)->group();
    QPlainTextEdit* box = group->commentBox();
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->toPlainText().toStdString(), "Seeds of the run") << "without its mark";
    EXPECT_GE(group->editLine()->y(), box->height()) << "the edit line lies below it";
    // The box needs the focus first, because its losing the focus is what hands the changed text
    // to the list.
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, ", changed");
    group->editLine()->setFocus();
    // The list now holds the box's text, so the mark that was in front of the old comment is gone.
    EXPECT_STREQ(table->comment(), "Seeds of the run, changed");
}

TEST_F(ListEditorTest, WithoutACommentTheBoxIsHidden) {
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    viewOf(*editor);
    ListViewGrp* group = ListEditorFrame::of(*editor)->group();
    EXPECT_FALSE(group->commentBox()->isVisible());
    // With the box hidden the edit line moves up to the top edge and leaves no gap.
    EXPECT_EQ(group->editLine()->y(), 0);
}

TEST_F(ListEditorTest, ShowCommentSwitchesTheCommentBoxAndTheListsFlag) {
    table->setOwnComment("Seeds of the run");
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    viewOf(*editor);
    ListEditorFrame* window = ListEditorFrame::of(*editor);
    ListViewGrp* group = window->group();
    constexpr unsigned showComment = 34135;
    EXPECT_FALSE(group->commentBox()->isVisible()) << "a comment alone does not show the box";
    // The first value says whether the command is enabled, the second whether it is checked. It
    // can be used now and shows no check mark while the flag is off.
    EXPECT_EQ(window->commandState(showComment), (CViewChildFrame::CommandState{true, false}));
    // The height is taken before the box appears, so the loss can be compared exactly: the grid
    // gives up just what the box needs.
    const int gridHeight = group->view()->height();
    window->onCommand(showComment, false);
    EXPECT_NE(table->displayFlags() & List::showCommentFlag, 0);
    EXPECT_TRUE(group->commentBox()->isVisible());
    EXPECT_EQ(group->commentBox()->toPlainText().toStdString(), "Seeds of the run");
    EXPECT_EQ(group->editLine()->y(), group->commentBox()->height());
    EXPECT_EQ(group->view()->height(), gridHeight - group->commentBox()->height());
    EXPECT_EQ(window->commandState(showComment), (CViewChildFrame::CommandState{true, true}));
    // The same command switches back: flag, box and the place of the edit line return to what they
    // were at the start.
    window->onCommand(showComment, false);
    EXPECT_EQ(table->displayFlags() & List::showCommentFlag, 0);
    EXPECT_FALSE(group->commentBox()->isVisible());
    EXPECT_EQ(group->editLine()->y(), 0);
}

TEST_F(ListEditorTest, AnEmptyCommentBoxIsShownWhenTheListSaysSo) {
    // The flag alone decides whether the box is shown; this list has it set and was given no
    // comment.
    table->setDisplayFlags(table->displayFlags() | List::showCommentFlag);
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    viewOf(*editor);
    ListViewGrp* group = ListEditorFrame::of(*editor)->group();
    EXPECT_TRUE(group->commentBox()->isVisible()) << "so that a comment can be written";
    EXPECT_TRUE(group->commentBox()->toPlainText().isEmpty());
}

TEST_F(ListEditorTest, TheChoiceBoxOffersTheColumnsChoicesAndHandsTheChosenOneOn) {
    // The column's format string is a list of choices separated by semicolons, three in this case.
    table->setColumnFormatString(2, "red;green;blue");
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    ListView* view = viewOf(*editor);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, cellPoint(2, 2));
    QTest::keyClicks(view, "g");
    // Unlike update(), repaint() paints before it returns, so the checks that follow see the view
    // after it was drawn with the started edit.
    view->repaint();
    ListComboBox* box = view->choiceBox();
    ASSERT_TRUE(box->isVisible());
    // A column with choices is edited in the choice box, so the plain edit field must not show at
    // the same place.
    EXPECT_FALSE(view->cellEditBox()->isVisible());
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(2).toStdString(), "blue");
    // The signal is sent as if the user had picked an entry. Index 1 counts from 0 and is "green",
    // which replaces the typed "g" as pending text; Return in the box then writes it.
    Q_EMIT box->activated(1);
    EXPECT_EQ(editor->editText(), u"green");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(cellText(*table, 2, 2), "green");
    EXPECT_EQ(editor->currentRow(), 3);
}

TEST_F(ListEditorTest, TheRightButtonsReleaseIsNotHandedOn) {
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    ListView* view = viewOf(*editor);
    noteInput();
    QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, cellPoint(2, 1));
    QTest::mouseRelease(view, Qt::RightButton, Qt::NoModifier, cellPoint(2, 1));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, cellPoint(2, 1));
    // The right button's release is sent between these two messages and must be missing. The left
    // button's release shows that releases as such do get through.
    const std::vector<std::uint32_t> expected = {WindowMessage::rightButtonDown,
                                                 WindowMessage::leftButtonUp};
    std::vector<std::uint32_t> buttons;
    // Mouse moves are left out, as the test is about the buttons and does not fix how many moves
    // come along.
    for (std::uint32_t message : facade.messages)
        if (message != WindowMessage::mouseMove)
            buttons.push_back(message);
    EXPECT_EQ(buttons, expected);
    // The press may have opened a popup, and one left open would reach into the next test. Popups
    // can be stacked, so they are closed until none is active.
    for (QWidget* popup = QApplication::activePopupWidget(); popup;
         popup = QApplication::activePopupWidget())
        popup->close();
}

TEST_F(ListEditorTest, CtrlTabIsLeftToTheMdiAreaShiftTabMovesBack) {
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    ListView* view = viewOf(*editor);
    noteInput();
    QTest::keyClick(view, Qt::Key_Tab, Qt::ControlModifier);
    // Noting began after the window was open, so an empty list means that Ctrl+Tab caused no move
    // at all.
    EXPECT_TRUE(facade.moves.empty());
    QTest::keyClick(view, Qt::Key_Tab);
    // Qt reports Shift+Tab as a key of its own, Key_Backtab. The view turns it into keyTab with
    // shift set, so the core knows one Tab key and a direction.
    QTest::keyClick(view, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(facade.moves.size(), 2u);
    EXPECT_EQ(facade.moves[0].key, ListEditor::keyTab);
    EXPECT_FALSE(facade.moves[0].shift);
    EXPECT_EQ(facade.moves[1].key, ListEditor::keyTab);
    EXPECT_TRUE(facade.moves[1].shift);
    EXPECT_EQ(editor->currentColumn(), 1) << "right and back again";
}

// Leaves out the separators and the "&" that marks a mnemonic, so the lists compared below hold
// the plain words.
std::vector<std::string> menuTexts(const QMenu& menu) {
    std::vector<std::string> texts;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            texts.push_back(action->text().remove('&').toStdString());
    return texts;
}

TEST_F(ListEditorTest, ARightClickShowsTheMenuWithoutTheClipboardShiftF10WithIt) {
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    ListView* view = viewOf(*editor);
    QContextMenuEvent mouse(QContextMenuEvent::Mouse, cellPoint(1, 1),
                            view->mapToGlobal(cellPoint(1, 1)));
    QApplication::sendEvent(view, &mouse);
    ASSERT_NE(view->contextMenu(), nullptr);
    const std::vector<std::string> mouseOpened = {"Open Object",    "Insert Row", "Insert Column",
                                                  "Format...",      "Find...",    "Sort Ascending",
                                                  "Sort Descending"};
    EXPECT_EQ(menuTexts(*view->contextMenu()), mouseOpened);
    view->contextMenu()->close();

    // The keyboard's menu has eleven items and the mouse's seven: Cut, Copy, Paste and Delete are
    // the difference. The first menu is closed before, so contextMenu() gives the one that was
    // opened last.
    QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_NE(view->contextMenu(), nullptr);
    const std::vector<std::string> keyboardOpened = {
        "Open Object",   "Cut",       "Copy",    "Paste",          "Delete",         "Insert Row",
        "Insert Column", "Format...", "Find...", "Sort Ascending", "Sort Descending"};
    EXPECT_EQ(menuTexts(*view->contextMenu()), keyboardOpened);
    view->contextMenu()->close();
}

TEST_F(ListEditorTest, CtrlCAndCtrlVCopyAndPasteTheMarkedCells) {
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    ListView* view = viewOf(*editor);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, cellPoint(1, 1));
    // The click with Shift extends the mark from cell (1, 1) to (1, 2), so two cells are copied.
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, cellPoint(1, 2));
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // Just the cell where the block starts is chosen. The two values go to rows 4 and 5, one below
    // the other as they were copied.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, cellPoint(1, 4));
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cellText(*table, 1, 4), "5");
    EXPECT_EQ(cellText(*table, 1, 5), "6");
    // After the paste the current cell is (1, 4), the one that was clicked, and Delete clears it.
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(cellText(*table, 1, 4), "void") << "Delete clears the current cell";
}

TEST_F(ListEditorTest, ATextDroppedOnTheViewIsPastedAtTheCellUnderIt) {
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    ListView* view = viewOf(*editor);
    // The drag events hold just a pointer to these data, so the object has to live as long as the
    // events do.
    QMimeData data;
    data.setText("x");
    QDragEnterEvent enter(cellPoint(2, 3), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    EXPECT_TRUE(enter.isAccepted());
    // The place of the drop decides, not the current cell: that is still (1, 1) from the opening
    // and becomes (2, 3) with the drop.
    QDropEvent drop(QPointF(cellPoint(2, 3)), Qt::CopyAction | Qt::MoveAction, &data,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(cellText(*table, 2, 3), "x");
    EXPECT_EQ(editor->currentColumn(), 2);
    EXPECT_EQ(editor->currentRow(), 3);

    QMimeData picture;
    picture.setImageData(QImage(4, 4, QImage::Format_RGB32));
    QDragEnterEvent refused(cellPoint(1, 3), Qt::CopyAction, &picture, Qt::LeftButton,
                            Qt::NoModifier);
    QApplication::sendEvent(view, &refused);
    EXPECT_FALSE(refused.isAccepted()) << "neither cells nor text";
}

TEST_F(ListEditorTest, ADragOverTheViewCopiesWhileCtrlIsHeldAndMovesOtherwise) {
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    ListView* view = viewOf(*editor);
    QMimeData data;
    data.setText("x");
    // The drag comes in first, so that the view is the drag's target.
    QDragEnterEvent enter(cellPoint(2, 3), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    struct Case {
        Qt::KeyboardModifiers keys;
        Qt::DropAction action;
    };
    // Both actions are offered each time, so the difference in the result comes from the Ctrl key
    // alone.
    for (const Case& c :
         {Case{Qt::ControlModifier, Qt::CopyAction}, Case{Qt::NoModifier, Qt::MoveAction}}) {
        QDragMoveEvent over(cellPoint(2, 3), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                            c.keys);
        QApplication::sendEvent(view, &over);
        EXPECT_TRUE(over.isAccepted());
        EXPECT_EQ(over.dropAction(), c.action);
    }
    // Edits are switched off after the drag was accepted on entering, so the view has to ask the
    // list again on each move.
    table->setEditMode(0);
    QDragMoveEvent refused(cellPoint(2, 3), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                           Qt::NoModifier);
    QApplication::sendEvent(view, &refused);
    EXPECT_FALSE(refused.isAccepted()) << "the list takes no edits";
}

TEST_F(ListEditorTest, F2AndAShiftDoubleClickInTheEditLineOpenTheCurrentCell) {
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    ListView* view = viewOf(*editor);
    ListEditBox* line = ListEditorFrame::of(*editor)->group()->editLine();
    // Each case holds the input as a function and says whether it must start an edit in the cell.
    struct Case {
        const char* what;
        std::function<void()> act;
        bool opens;
    };
    const Case cases[] = {
        {"F2", [line] { QTest::keyClick(line, Qt::Key_F2); }, true},
        {"a double click with Shift",
         [line] { QTest::mouseDClick(line, Qt::LeftButton, Qt::ShiftModifier); }, true},
        {"a double click without Shift", [line] { QTest::mouseDClick(line, Qt::LeftButton); },
         false},
    };
    for (const Case& c : cases) {
        // Drops the edit that the case before has started. Without it the next case would begin
        // with a pending edit, and the assertion below would stop the test.
        editor->resetBoxContents();
        ASSERT_FALSE(editor->editPending()) << c.what;
        c.act();
        // Input may have posted events, so these are handled before the editor and the view are
        // asked.
        QCoreApplication::processEvents();
        EXPECT_EQ(editor->editPending(), c.opens) << c.what << ": a plain cell is edited in place";
        EXPECT_EQ(view->cellEditBox()->isVisible(), c.opens) << c.what;
    }
}

TEST_F(ListEditorTest, TheWindowShowsTheStatesTheEditorGivesItsCommands) {
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    ListEditorFrame* window = ListEditorFrame::of(*editor);
    using State = CViewChildFrame::CommandState;
    constexpr unsigned insertColumn = 34121;
    constexpr unsigned showDataType = 34137;
    constexpr unsigned sortAscending = 34375;
    EXPECT_EQ(window->commandState(insertColumn), (State{true, false}));
    EXPECT_EQ(window->commandState(sortAscending), (State{false, false}))
        << "no whole column marked";
    // The state is worked out when it is asked for: setting the format's flag is enough to show
    // the command as checked, with nothing refreshed in between.
    table->format()->setFlags(table->format()->flags() | ListFormat::showTypeFlag);
    EXPECT_EQ(window->commandState(showDataType), (State{true, true}));
    // With edit mode 0 the command that was enabled above is refused, though neither the cell nor
    // the mark has changed.
    table->setEditMode(0);
    EXPECT_EQ(window->commandState(insertColumn), (State{false, false}))
        << "a list that may not be edited";
}

TEST_F(ListEditorTest, TheMenusItemsAreEnabledAsTheEditorSays) {
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    ListView* view = viewOf(*editor);
    QContextMenuEvent mouse(QContextMenuEvent::Mouse, cellPoint(1, 1),
                            view->mapToGlobal(cellPoint(1, 1)));
    QApplication::sendEvent(view, &mouse);
    ASSERT_NE(view->contextMenu(), nullptr);
    std::vector<std::pair<std::string, bool>> items;
    // Text and enabled state are compared as pairs in their order, so a moved item fails the test
    // as well as a wrongly enabled one.
    for (const QAction* action : view->contextMenu()->actions())
        if (!action->isSeparator())
            items.emplace_back(action->text().remove('&').toStdString(), action->isEnabled());
    const std::vector<std::pair<std::string, bool>> expected = {
        {"Open Object", false},    {"Insert Row", true}, {"Insert Column", true},
        {"Format...", true},       {"Find...", true},    {"Sort Ascending", false},
        {"Sort Descending", false}};
    EXPECT_EQ(items, expected) << "an integer cell opens nothing; no whole column is marked";
    view->contextMenu()->close();
}

TEST_F(ListEditorTest, TheCoresMenuItemsReachItCountedFromOne) {
    ListEditor* editor = openTable();
    ASSERT_NE(editor, nullptr);
    noteInput();
    ListEditorFrame* window = ListEditorFrame::of(*editor);
    // Runs one command past the last, 16 in all. Commands 34629 to 34643 become items 1 to 15,
    // that is the command less 34628, and 34644 must not turn into an item 16.
    for (unsigned command = CListViewFrame::firstCoreMenuItem;
         command <= CListViewFrame::lastCoreMenuItem + 1; ++command)
        window->onCommand(command, false);
    std::vector<int> expected;
    for (int item = 1; item <= 15; ++item)
        expected.push_back(item);
    EXPECT_EQ(facade.menuItems, expected) << "34644 is none of the core's";
}

TEST_F(ListEditorTest, ClosingAllDeletesEveryEditorWithItsWindowAndTheListsKeptForThem) {
    ListEditor* first = openTable();
    ASSERT_NE(first, nullptr);
    QPointer<ListEditorFrame> firstWindow = ListEditorFrame::of(*first);
    // A list kept for its window alone.
    Table* temporary = makeTable().release();
    // The table was released from its unique_ptr, so the fixture does not delete it. This flag
    // makes the end of its window release it.
    temporary->setOwnershipFlag(List::releaseOnCloseFlag, true);
    // The link outlives its list and then gives null, so it can tell afterwards that the list is
    // gone; the table pointer must not be used by then.
    ObjLink* temporaryLink = temporary->getObjLink();
    ListEditor* second = ListEditor::open(*temporary);
    ASSERT_NE(second, nullptr);
    QPointer<ListEditorFrame> secondWindow = ListEditorFrame::of(*second);
    EXPECT_EQ(ListEditor::openCount(), 2u);

    ListEditor::closeAll();
    EXPECT_EQ(ListEditor::openCount(), 0u);
    // Both windows are gone right after closeAll, with no deferred deletes delivered, whereas a
    // window closed by itself waits for those.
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
    QPointer<ListEditorFrame> window = ListEditorFrame::of(*editor);
    // The list goes before its editor here, the reverse of the order in TearDown. Editor and
    // window must be gone when the reset returns, as they would refer to a deleted list.
    table.reset();
    EXPECT_EQ(ListEditor::openCount(), 0u);
    EXPECT_TRUE(window.isNull());
}

TEST_F(ListEditorTest, WithoutBoxesNoWindowOpens) {
    // Switching off message boxes also keeps table windows from opening: open gives null, and no
    // editor is registered for the list.
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_EQ(ListEditor::open(*table), nullptr);
    EXPECT_EQ(ListEditor::openCount(), 0u);
}

TEST_F(ListEditorTest, WithoutAnMdiAreaNoEditorIsLeftBehind) {
    // Without shell services there is no main window to hold an MDI child. The opening fails and
    // must leave nothing on the list, so its flag for an open grid is off too.
    DialogIF::setShellServices(nullptr);
    EXPECT_EQ(ListEditor::open(*table), nullptr);
    EXPECT_EQ(ListEditor::openCount(), 0u);
    EXPECT_FALSE(table->stateFlags() & List::gridDialogFlag);
}

} // namespace
