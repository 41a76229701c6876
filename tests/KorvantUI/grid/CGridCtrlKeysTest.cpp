// The grid's keys: where they move the focus cell, how the selection follows, what the owner is
// told and how a negative reply keeps a key from the grid.
#include "KorvantUI/grid/CGridCtrl.h"
#include "tests/KorvantUI/grid/TestGrids.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

namespace {

using GridKeysTest = GridWindowTest;
using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;

TEST_F(GridKeysTest, KeysMoveTheFocusCellAndTheSelectionFollows) {
    const struct {
        const char* what;
        bool listMode;
        int hiddenRow;
        CCellID from;
        Keys keys;
        CCellID focus;
        CCellRange selected;
        int selectedCount;
    } cases[] = {
        {"down", false, -1, {2, 1}, {{Qt::Key_Down, kNone}}, {3, 1}, {3, 1, 3, 1}, 1},
        {"shift extends from the start",
         false,
         -1,
         {2, 1},
         {{Qt::Key_Down, kNone}, {Qt::Key_Down, kShift}, {Qt::Key_Right, kShift}},
         {4, 2},
         {3, 1, 4, 2},
         4},
        {"up stops at the first scrolled row",
         false,
         -1,
         {1, 1},
         {{Qt::Key_Up, kNone}},
         {1, 1},
         {10, 4, -1, -1},
         0},
        {"right stops at the last column",
         false,
         -1,
         {2, 3},
         {{Qt::Key_Right, kNone}},
         {2, 3},
         {10, 4, -1, -1},
         0},
        {"tab wraps to the next row",
         false,
         -1,
         {2, 3},
         {{Qt::Key_Tab, kNone}},
         {3, 1},
         {3, 1, 3, 1},
         1},
        {"shift tab wraps to the row above",
         false,
         -1,
         {3, 1},
         {{Qt::Key_Backtab, kShift}},
         {2, 3},
         {2, 3, 2, 3},
         1},
        {"a row of height 0 is passed over",
         false,
         3,
         {2, 1},
         {{Qt::Key_Down, kNone}},
         {4, 1},
         {4, 1, 4, 1},
         1},
        {"list mode selects the row",
         true,
         -1,
         {2, 1},
         {{Qt::Key_Down, kNone}},
         {3, 1},
         {3, 1, 3, 3},
         3},
        {"ctrl end", false, -1, {2, 1}, {{Qt::Key_End, kCtrl}}, {9, 3}, {9, 3, 9, 3}, 1},
        {"ctrl home", false, -1, {5, 2}, {{Qt::Key_Home, kCtrl}}, {1, 1}, {1, 1, 1, 1}, 1},
        {"end keeps the row", false, -1, {5, 1}, {{Qt::Key_End, kNone}}, {5, 3}, {5, 3, 5, 3}, 1},
    };
    for (const auto& c : cases) {
        auto grid = MakeGrid(10, 4, 1, 1, CGridCtrl::s_dwDefaultStyle, 500, 400);
        grid->SetListMode(c.listMode);
        if (c.hiddenRow >= 0)
            grid->SetRowHeight(c.hiddenRow, 0);
        grid->SetFocusCell(c.from);
        for (const auto& [key, modifiers] : c.keys)
            QTest::keyClick(grid.get(), key, modifiers);
        EXPECT_EQ(grid->GetFocusCell(), c.focus) << c.what;
        EXPECT_EQ(grid->GetSelectedCellRange(), c.selected) << c.what;
        EXPECT_EQ(grid->GetSelectedCount(), c.selectedCount) << c.what;
        EXPECT_TRUE(grid->GetItemState(c.focus.row, c.focus.col) & GridState::Focused) << c.what;
    }
}

TEST_F(GridKeysTest, TheOwnerHearsOfTheKeyTheSelectionAndTheFocusAndMayKeepTheKey) {
    for (int reply : {0, -1}) {
        auto grid = MakeGrid(10, 4, 1, 1, CGridCtrl::s_dwDefaultStyle);
        RecordingOwner owner;
        grid->SetOwner(&owner);
        grid->SetFocusCell({2, 1});
        owner.received.clear();
        owner.replies[GridNotify::KeyDown] = reply;
        QTest::keyClick(grid.get(), Qt::Key_Down);
        if (reply < 0) {
            EXPECT_EQ(owner.Codes(), std::vector<int>{GridNotify::KeyDown});
            EXPECT_EQ(grid->GetFocusCell(), (CCellID{2, 1}));
            continue;
        }
        EXPECT_EQ(owner.Codes(),
                  (std::vector<int>{GridNotify::KeyDown, GridNotify::SelChanging,
                                    GridNotify::SelChanged, GridNotify::FocusChanged}));
        for (std::size_t i = 1; i < owner.received.size(); ++i)
            EXPECT_EQ((CCellID{owner.received[i].row, owner.received[i].col}), (CCellID{3, 1}));
    }
}

// Tab moves between the cells only while the grid handles it and Ctrl is not held; any other
// Tab is its window's, a tab widget around the grid turning its page with Ctrl.
TEST_F(GridKeysTest, OnlyATabTheGridHandlesMovesTheFocusCellAndCtrlTabTurnsThePage) {
    const struct {
        const char* what;
        bool handlesTab;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        CCellID focus;
        int page;
    } cases[] = {
        {"tab", true, Qt::Key_Tab, kNone, {2, 2}, 0},
        {"ctrl tab", true, Qt::Key_Tab, kCtrl, {2, 1}, 1},
        {"ctrl shift tab", true, Qt::Key_Backtab, kCtrl | kShift, {2, 1}, 2},
        {"ctrl tab, tab not handled", false, Qt::Key_Tab, kCtrl, {2, 1}, 1},
    };
    for (const auto& c : cases) {
        QTabWidget tabs;
        auto* grid = new CGridCtrl(5, 4, 1, 1);
        tabs.addTab(grid, QStringLiteral("grid"));
        tabs.addTab(new QWidget, QStringLiteral("second"));
        tabs.addTab(new QWidget, QStringLiteral("third"));
        grid->SetHandleTabKey(c.handlesTab);
        grid->SetFocusCell({2, 1});
        tabs.show();
        grid->setFocus();
        QTest::keyClick(grid, c.key, c.modifiers);
        EXPECT_EQ(grid->GetFocusCell(), c.focus) << c.what;
        EXPECT_EQ(tabs.currentIndex(), c.page) << c.what;
    }
}

// A Tab the grid does not handle is its window's, to move the focus along; one the window leaves
// to the grid moves the focus cell and, typed, edits the cell it moved to with all its text
// selected. A Tab the grid handles only moves the focus cell.
TEST_F(GridKeysTest, ATabTheGridDoesNotHandleEditsTheCellItMovedToWhenTheWindowLeavesIt) {
    const struct {
        const char* what;
        bool handlesTab;
        bool otherField;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        CCellID focus;
        bool edits;
        bool gridKeepsFocus;
    } cases[] = {
        {"handled", true, true, Qt::Key_Tab, kNone, {2, 3}, false, true},
        {"handled, alone", true, false, Qt::Key_Tab, kNone, {2, 3}, false, true},
        {"not handled, to the other field", false, true, Qt::Key_Tab, kNone, {2, 2}, false, false},
        {"not handled, alone", false, false, Qt::Key_Tab, kNone, {2, 3}, true, false},
        {"shift tab not handled, alone",
         false,
         false,
         Qt::Key_Backtab,
         kShift,
         {2, 1},
         true,
         false},
    };
    for (const auto& c : cases) {
        QWidget window;
        auto* grid = new CGridCtrl(10, 4, 1, 1, &window);
        grid->resize(450, 300);
        if (c.otherField)
            (new QLineEdit(&window))->move(0, 310);
        grid->SetHandleTabKey(c.handlesTab);
        for (int col = 1; col < 4; ++col)
            grid->SetItemText(2, col, L"text");
        grid->SetFocusCell({2, 2});
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << c.what;
        grid->setFocus();
        QTest::keyClick(grid, c.key, c.modifiers);
        EXPECT_EQ(grid->GetFocusCell(), c.focus) << c.what;
        EXPECT_EQ(grid->hasFocus(), c.gridKeepsFocus) << c.what;
        CInPlaceEdit* editor = grid->GetInPlaceEdit();
        ASSERT_EQ(editor != nullptr, c.edits) << c.what;
        if (editor) {
            EXPECT_TRUE(editor->Edits(c.focus.row, c.focus.col)) << c.what;
            EXPECT_TRUE(editor->hasFocus()) << c.what;
            EXPECT_EQ(editor->selectedText(), QStringLiteral("text")) << c.what;
        }
    }
}

// A window that records the keys its children leave to it.
struct KeyRecordingWindow : QWidget {
    std::vector<int> keys;
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

// A key held with Alt alone is the window's, for its menus: the grid neither reports it to its
// owner nor moves, edits or clears with it. With Ctrl too it is the grid's again.
TEST_F(GridKeysTest, AKeyHeldWithAltAloneIsTheWindowsAndNotTheGrids) {
    constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
    const struct {
        Qt::Key key;
        const char* text;
        Qt::KeyboardModifiers modifiers;
        bool grids;
    } keys[] = {
        {Qt::Key_Down, "", kAlt, false},
        {Qt::Key_Right, "", kAlt, false},
        {Qt::Key_Up, "", kAlt, false},
        {Qt::Key_Left, "", kAlt, false},
        {Qt::Key_Home, "", kAlt, false},
        {Qt::Key_End, "", kAlt, false},
        {Qt::Key_PageDown, "", kAlt, false},
        {Qt::Key_Tab, "\t", kAlt, false},
        {Qt::Key_Down, "", kAlt | kShift, false},
        {Qt::Key_Return, "\r", kAlt, false},
        {Qt::Key_F2, "", kAlt, false},
        {Qt::Key_G, "g", kAlt, false},
        {Qt::Key_Delete, "", kAlt, false},
        {Qt::Key_Down, "", kAlt | kCtrl, true},
    };
    for (const auto& key : keys) {
        KeyRecordingWindow window;
        auto* grid = new CGridCtrl(10, 4, 1, 1, &window);
        RecordingOwner owner;
        grid->SetOwner(&owner);
        grid->SetItemText(2, 2, L"text");
        grid->SetFocusCell({2, 2});
        window.show();
        grid->setFocus();
        owner.received.clear();
        // The key alone, without the presses of its modifier keys.
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key.key, key.modifiers, QString::fromLatin1(key.text));
            QApplication::sendEvent(grid, &event);
        }
        EXPECT_EQ(owner.Codes().empty(), !key.grids) << key.key << " " << key.modifiers;
        EXPECT_EQ(grid->GetFocusCell(), (CCellID{key.grids ? 3 : 2, 2}))
            << key.key << " " << key.modifiers;
        EXPECT_EQ(grid->GetInPlaceEdit(), nullptr) << key.key << " " << key.modifiers;
        EXPECT_EQ(grid->GetItemText(2, 2), L"text") << key.key << " " << key.modifiers;
        EXPECT_EQ(window.keys, key.grids ? std::vector<int>{} : std::vector<int>{key.key})
            << key.key << " " << key.modifiers;
    }
}

using ColRowCalls = std::vector<std::pair<int, int>>;

TEST_F(GridKeysTest, ShiftF10AsksForTheMenuAndF10AloneIsReportedAsAKey) {
    auto grid = MakeGrid(10, 4, 1, 1, CGridCtrl::s_dwDefaultStyle);
    RecordingOwner owner;
    grid->SetOwner(&owner);
    grid->SetFocusCell({2, 1});
    owner.received.clear();
    QTest::keyClick(grid.get(), Qt::Key_F10, kShift);
    ASSERT_FALSE(owner.received.empty());
    EXPECT_EQ(owner.received.back().hdr.code, GridNotify::RightClick);
    // The Shift key itself goes down as a key; F10 with it does not.
    for (const GridNotification& n : owner.received) {
        if (n.hdr.code == GridNotify::KeyDown) {
            EXPECT_EQ(n.virtualKey, 0x10);
        }
    }
    owner.received.clear();
    QTest::keyClick(grid.get(), Qt::Key_F10);
    ASSERT_EQ(owner.Codes(), std::vector<int>{GridNotify::KeyDown});
    EXPECT_EQ(owner.received[0].virtualKey, 0x79);
}

int RecordColRowCall(int code, int index, std::int64_t calls) {
    reinterpret_cast<ColRowCalls*>(calls)->push_back({code, index});
    return 1;
}

TEST_F(GridKeysTest, EnterInTheLastRowAppendsARowWhenTheGridAllowsIt) {
    for (bool appends : {true, false}) {
        auto grid = MakeGrid(5, 3, 1, 1, CGridCtrl::s_dwDefaultStyle);
        ColRowCalls calls;
        grid->SetColRowCallbackFunc(RecordColRowCall, reinterpret_cast<std::int64_t>(&calls));
        grid->SetReturnAppendsRow(appends);
        grid->SetFocusCell({4, 2});
        QTest::keyClick(grid.get(), Qt::Key_Return);
        EXPECT_EQ(grid->GetRowCount(), appends ? 6 : 5);
        EXPECT_EQ(grid->GetFocusCell(), (CCellID{appends ? 5 : 4, 2}));
        const ColRowCalls expected = appends ? ColRowCalls{{2, 5}} : ColRowCalls{};
        EXPECT_EQ(calls, expected);
    }
}

TEST_F(GridKeysTest, PageDownMovesTheFocusByTheRowsTheViewMoved) {
    auto grid = MakeGrid(100, 2, 1, 1, CGridCtrl::s_dwDefaultStyle | kBothBars, 300, 200);
    grid->SetFocusCell({3, 1});
    const int top = grid->GetTopleftNonFixedCell(true).row;
    QTest::keyClick(grid.get(), Qt::Key_PageDown);
    const int moved = grid->GetTopleftNonFixedCell(true).row - top;
    EXPECT_GT(moved, 0);
    EXPECT_EQ(grid->GetFocusCell(), (CCellID{3 + moved, 1}));
    QTest::keyClick(grid.get(), Qt::Key_End, kCtrl);
    EXPECT_EQ(grid->GetFocusCell(), (CCellID{99, 1}));
    EXPECT_TRUE(grid->IsCellVisible(99, 1));
}

} // namespace
