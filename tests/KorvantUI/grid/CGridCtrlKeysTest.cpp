// The grid's keys: where they move the focus cell, how the selection follows, what the owner is
// told and how a negative reply keeps a key from the grid.
#include "KorvantUI/grid/CGridCtrl.h"
#include "tests/KorvantUI/grid/TestGrids.h"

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
