// The grid's mouse: clicks and drags that select, borders that resize and auto-size, a header
// click that sorts, double clicks that edit, the wheel, and what the owner hears of it all.
#include "KorvantUI/grid/CGridCell.h"
#include "KorvantUI/grid/CGridCellCheck.h"
#include "KorvantUI/grid/CGridCtrl.h"
#include "tests/KorvantUI/grid/TestGrids.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using GridMouseTest = GridWindowTest;

// The mouse over the grid's cells, as the user moves it there first.
void hover(CGridCtrl& grid, QPoint point) {
    // Sent with no button held, so the grid can settle what lies under the mouse before a press
    // arrives. Hovering over the selection's border, for example, already puts it in PrepareDrag,
    // and the press then acts on that mode.
    QTest::mouseMove(grid.viewport(), point);
}

// Hovers first, so that a press on a border finds the grid ready to resize. With from equal to to,
// this is a click without movement, which lets one table hold both clicks and drags.
void drag(CGridCtrl& grid, QPoint from, QPoint to) {
    hover(grid, from);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(grid.viewport(), to);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, to);
}

// The modifiers go with the press and release and not with the hover before them.
void click(CGridCtrl& grid, QPoint point, Qt::KeyboardModifiers modifiers = {}) {
    hover(grid, point);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, point);
}

// Qt's order: a click, the second press, the double click, the release.
void doubleClick(CGridCtrl& grid, QPoint point) {
    // The helper's own press and release make up the first click; the three calls after it add the
    // second half. A cell therefore hears two presses, one double click and two releases.
    click(grid, point);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, point);
}

// Keeps the order of arrival but drops codes outside the five listed, such as FocusChanged, so a
// test can compare the exact sequence of selection and click codes without depending on the rest.
std::vector<int> selectionCodes(const RecordingOwner& owner) {
    std::vector<int> codes;
    for (int code : owner.Codes())
        if (code == GridNotify::SelChanging || code == GridNotify::SelChanged ||
            code == GridNotify::Click || code == GridNotify::DoubleClick ||
            code == GridNotify::KillFocus)
            codes.push_back(code);
    return codes;
}

// 10 rows and 4 columns of 20 × 100 pixels, one fixed row and column.
TEST_F(GridMouseTest, ClicksAndDragsSelectCellsRowsColumnsOrAll) {
    // A point maps to a cell by dividing by the cell size: (150, 50) is column 150 / 100 = 1 and
    // row 50 / 20 = 2, and (250, 90) is column 2, row 4. The ranges read first row, first column,
    // last row, last column. Ten rows end at y 199, so a drag to y 390 stops at row 9. Header, row
    // number and corner clicks leave the fixed row and column out, hence ranges that start at 1.
    const struct {
        const char* what;
        bool listMode;
        QPoint from, to;
        CCellRange selected;
        CCellID focus;
    } cases[] = {
        {"a click selects the cell", false, {150, 50}, {150, 50}, {2, 1, 2, 1}, {2, 1}},
        {"a drag selects the cells", false, {150, 50}, {250, 90}, {2, 1, 4, 2}, {2, 1}},
        {"a drag past the last row ends there", false, {150, 50}, {150, 390}, {2, 1, 9, 1}, {2, 1}},
        {"a click in a list selects the row", true, {150, 50}, {150, 50}, {2, 1, 2, 3}, {2, 1}},
        {"a header click selects the column", false, {150, 10}, {150, 10}, {1, 1, 9, 1}, {1, 1}},
        {"a drag along the header selects columns",
         false,
         {150, 10},
         {250, 10},
         {1, 1, 9, 2},
         {1, 1}},
        {"a click on a row number selects the row",
         false,
         {50, 50},
         {50, 50},
         {2, 1, 2, 3},
         {2, 1}},
        {"the corner selects all", false, {50, 10}, {50, 10}, {1, 1, 9, 3}, {1, 1}},
    };
    for (const auto& c : cases) {
        // A new grid for each case, because selection, focus cell and list mode would otherwise
        // carry over into the next one.
        auto grid = MakeGrid(10, 4, 1, 1, CGridCtrl::s_dwDefaultStyle);
        if (c.listMode)
            grid->SetListMode(true);
        drag(*grid, c.from, c.to);
        const CCellRange selected = grid->GetSelectedCellRange();
        // Compares the four bounds of the reported range, put back together in the order the table
        // uses.
        EXPECT_EQ((CCellRange{selected.minRow, selected.minCol, selected.maxRow, selected.maxCol}),
                  c.selected)
            << c.what;
        EXPECT_EQ(grid->GetFocusCell(), c.focus) << c.what;
        // The release must end the selecting mode; if it stayed on, later moves without a button
        // would go on changing the selection.
        EXPECT_EQ(grid->GetMouseMode(), GridMouseMode::Nothing) << c.what;
    }
}

TEST_F(GridMouseTest, CtrlAddsToTheSelectionAndShiftExtendsItFromTheStart) {
    auto grid = MakeGrid(10, 4, 1, 1, CGridCtrl::s_dwDefaultStyle);
    // (150, 50) is cell (2, 1), and (250, 110) in the next click is cell (5, 2), so the two
    // selected cells do not touch and a count of 2 shows that nothing between them was taken in.
    click(*grid, {150, 50});
    click(*grid, {250, 110}, Qt::ControlModifier);
    EXPECT_EQ(grid->GetSelectedCount(), 2);
    EXPECT_TRUE(grid->IsCellSelected(2, 1));
    EXPECT_TRUE(grid->IsCellSelected(5, 2));
    // A plain click drops the pair selected above and makes (2, 1) the start again. The Shift
    // click on (4, 2) then spans 3 rows by 2 columns, 6 cells; a leftover (5, 2) would make it 7.
    click(*grid, {150, 50});
    click(*grid, {250, 90}, Qt::ShiftModifier);
    EXPECT_EQ(grid->GetSelectedCount(), 6) << "rows 2 to 4, columns 1 and 2";
}

TEST_F(GridMouseTest, TheOwnerHearsOfClicksSelectionsAndTheLostFocus) {
    auto grid = MakeGrid(10, 4, 1, 1, CGridCtrl::s_dwDefaultStyle);
    RecordingOwner owner;
    grid->SetOwner(&owner);
    click(*grid, {150, 50});
    EXPECT_EQ(selectionCodes(owner), (std::vector<int>{GridNotify::SelChanging,
                                                       GridNotify::SelChanged, GridNotify::Click}));
    // back() needs at least one element, so an empty record has to stop the test here.
    ASSERT_FALSE(owner.received.empty());
    EXPECT_EQ((CCellID{owner.received.back().row, owner.received.back().col}), (CCellID{2, 1}));

    // Forgets the click, so that the comparison below sees what losing the focus causes and
    // nothing older.
    owner.received.clear();
    // The event is handed straight to the grid, so the test does not depend on the platform really
    // moving the keyboard focus.
    QFocusEvent lost(QEvent::FocusOut);
    QCoreApplication::sendEvent(grid.get(), &lost);
    EXPECT_EQ(selectionCodes(owner), std::vector<int>{GridNotify::KillFocus});
    // Losing the focus concerns no cell, which the notification says with -1 for both row and
    // column, although (2, 1) was clicked just before.
    EXPECT_EQ((CCellID{owner.received.back().row, owner.received.back().col}), (CCellID{-1, -1}));
}

TEST_F(GridMouseTest, AClickOnACheckBoxTogglesItBeforeTheOwnerHearsOfTheClickAndKeysEditNothing) {
    auto grid = MakeGrid(10, 4, 1, 1, CGridCtrl::s_dwDefaultStyle);
    // The cast holds because SetCellType was given CGridCellCheck's own class, so the cell it
    // returns is one of those.
    auto* check =
        static_cast<CGridCellCheck*>(grid->SetCellType(2, 1, CGridCellCheck::GetThisClass()));
    // The window is exposed and then painted at once with repaint(), which does not wait for the
    // event loop as update() would, so the placement read below comes from a cell that has been
    // drawn.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    grid->viewport()->repaint();
    // Reads the box at the moment the Click notification arrives. Looking at it after the click
    // could not tell whether the toggle came before or after the owner was told.
    struct CheckWatcher : RecordingOwner {
        CGridCellCheck* check = nullptr;
        std::vector<bool> checkedAtClick;
        int OnGridNotify(GridNotification& notification) override {
            if (notification.hdr.code == GridNotify::Click)
                checkedAtClick.push_back(check->GetCheck());
            // Passes the notification on, so that the base still records it and gives its reply.
            return RecordingOwner::OnGridNotify(notification);
        }
    } owner;
    owner.check = check;
    grid->SetOwner(&owner);
    const GridRect box = check->GetCheckPlacement();
    // The middle of the box, as far from its edges as possible, so rounding cannot put the click
    // beside it.
    const QPoint onTheBox((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    GridRect cell;
    ASSERT_TRUE(grid->GetCellRect(2, 1, &cell));
    // The second click goes 5 pixels in from the cell's right edge and must miss the box; in a
    // cell too narrow for that it would toggle the box and prove nothing.
    ASSERT_GT(cell.right - 5, box.right) << "room for the text beside the box";

    click(*grid, onTheBox);
    EXPECT_TRUE(check->GetCheck());
    EXPECT_TRUE(grid->GetModified(2, 1));
    click(*grid, {cell.right - 5, onTheBox.y()});
    EXPECT_TRUE(check->GetCheck()) << "beside the box";
    click(*grid, onTheBox);
    EXPECT_FALSE(check->GetCheck());
    // Three clicks, three notifications: the first finds the box just checked, the one beside it
    // finds it unchanged, and the third finds it just cleared.
    EXPECT_EQ(owner.checkedAtClick, (std::vector<bool>{true, true, false}));

    // The third click left the box clear, so a key that toggled it would show as checked, and one
    // that opened an editor would show as a non-null in-place edit.
    for (Qt::Key key : {Qt::Key_F2, Qt::Key_Space, Qt::Key_T}) {
        QTest::keyClick(grid.get(), key);
        EXPECT_EQ(grid->GetInPlaceEdit(), nullptr) << key;
        EXPECT_FALSE(check->GetCheck()) << key;
    }
}

// The box is where the cell is now: a scroll or a wider column since the last painting moves it
// before the window paints again.
TEST_F(GridMouseTest, ACheckBoxMovedSinceItsLastPaintingTakesTheClickWhereItIsNow) {
    // Both moves make the painted place out of date. Column 4 starts at x 400 until EnsureVisible
    // scrolls it. Widening column 1 from 100 to 180 moves the middle of its centred box from 50 to
    // 90 pixels right of the cell's left edge.
    const struct {
        const char* what;
        int col;
        std::uint32_t format;
        void (*move)(CGridCtrl& grid, int col);
    } cases[] = {
        {"scrolled into view", 4, GridFormat::SingleLine,
         [](CGridCtrl& grid, int col) { grid.EnsureVisible(2, col); }},
        {"its column widened", 1, GridFormat::SingleLine | GridFormat::Centre,
         [](CGridCtrl& grid, int col) { grid.SetColumnWidth(col, 180); }},
    };
    for (const auto& c : cases) {
        auto grid = MakeGrid(10, 6, 1, 1, CGridCtrl::s_dwDefaultStyle | kBothBars);
        auto* check = static_cast<CGridCellCheck*>(
            grid->SetCellType(2, c.col, CGridCellCheck::GetThisClass()));
        check->SetFormat(c.format);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get())) << c.what;
        // Paints the cell in its old place first; without this there would be no outdated position
        // for the click to be confused by.
        grid->viewport()->repaint();
        c.move(*grid, c.col);
        GridRect cell;
        ASSERT_TRUE(grid->GetCellRect(2, c.col, &cell)) << c.what;
        // If part of the cell lay outside the viewport, the point worked out below might too, and
        // the click would not test the box.
        ASSERT_LT(cell.right, grid->viewport()->width()) << c.what << ": the whole cell in view";
        // Left or centred, the box's middle is the cell's middle row, at the margin or centred.
        const int size = static_cast<const GridModel&>(*grid).CheckMarkSize();
        const int middleX = (c.format & GridFormat::Centre)
                                ? cell.left + (cell.right - cell.left) / 2
                                : cell.left + static_cast<int>(check->GetMargin()) + size / 2;
        const QPoint onTheBox(middleX, (cell.top + cell.bottom) / 2);
        // Pressed without the hover that the click helper adds, and without asking for a paint, so
        // the grid has to find the box from the present layout.
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, onTheBox);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, onTheBox);
        EXPECT_TRUE(check->GetCheck()) << c.what;
    }
}

TEST_F(GridMouseTest, ReleasingOnTheSelectionsBorderWithoutMovingClearsTheSelection) {
    auto grid = MakeGrid(10, 4, 1, 1, CGridCtrl::s_dwDefaultStyle);
    RecordingOwner owner;
    grid->SetOwner(&owner);
    click(*grid, {150, 50});
    ASSERT_EQ(grid->GetSelectedCount(), 1);
    // Row 2 starts at y 40: its top two pixels are the selection's border.
    hover(*grid, {150, 41});
    EXPECT_EQ(grid->GetMouseMode(), GridMouseMode::PrepareDrag);
    // Drops what the first click reported, leaving the second click's notifications to be
    // compared.
    owner.received.clear();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, {150, 41});
    EXPECT_EQ(grid->GetSelectedCount(), 0);
    // The order is the reverse of an ordinary click, where the selection pair comes before Click:
    // here the press leaves the selection alone, as a drag might follow, and it is cleared on the
    // release.
    EXPECT_EQ(selectionCodes(owner), (std::vector<int>{GridNotify::Click, GridNotify::SelChanging,
                                                       GridNotify::SelChanged}));
    EXPECT_EQ(grid->GetMouseMode(), GridMouseMode::Nothing);
}

TEST_F(GridMouseTest, DraggingAColumnBorderResizesTheColumnOrHidesIt) {
    // Column 1 spans x 100 to 199, and its new width is the drop point less its left edge: 250 -
    // 100 = 150 and 160 - 100 = 60. Dropping at 50 would give -50, which becomes 0 when columns
    // may be hidden and 1 when not. Without movement the width stays 100 and is not recomputed as
    // 199 - 100 = 99.
    const struct {
        const char* what;
        bool hide;
        QPoint from, to;
        int sized;
        int width;
    } cases[] = {
        {"its right border wider", true, {199, 10}, {250, 10}, 1, 150},
        {"the next one's left border", true, {201, 10}, {160, 10}, 1, 60},
        {"past its left edge hides it", true, {199, 10}, {50, 10}, 1, 0},
        {"past its left edge without hiding", false, {199, 10}, {50, 10}, 1, 1},
        {"a click without moving", true, {199, 10}, {199, 10}, 1, 100},
    };
    for (const auto& c : cases) {
        auto grid = MakeGrid(10, 4, 1, 1, CGridCtrl::s_dwDefaultStyle);
        grid->EnableColumnHide(c.hide);
        drag(*grid, c.from, c.to);
        EXPECT_EQ(grid->GetColumnWidth(c.sized), c.width) << c.what;
        // The column to the right is moved along, not squeezed: it keeps its 100 pixels whatever
        // the dragged one gains or loses.
        EXPECT_EQ(grid->GetColumnWidth(c.sized + 1), 100) << c.what;
        // The press lands in the header, where it would select a column, so an empty selection
        // shows that the border took it.
        EXPECT_EQ(grid->GetSelectedCount(), 0) << c.what;
    }
}

TEST_F(GridMouseTest, DraggingARowBorderResizesTheRowOrHidesIt) {
    // The new height is the drop point less the row's top at y 40: 70 - 40 = 30. Dropping at y 10
    // gives -30, which becomes 0 with hiding on and 1 with it off. With row resizing off the
    // height stays at 20.
    const struct {
        const char* what;
        bool hide;
        bool resize;
        QPoint to;
        int height;
    } cases[] = {
        {"taller", true, true, {50, 70}, 30},
        {"above its top hides it", true, true, {50, 10}, 0},
        {"above its top without hiding", false, true, {50, 10}, 1},
        {"not while rows do not resize", true, false, {50, 70}, 20},
    };
    for (const auto& c : cases) {
        auto grid = MakeGrid(10, 4, 1, 1, CGridCtrl::s_dwDefaultStyle);
        grid->EnableRowHide(c.hide);
        grid->SetRowResize(c.resize);
        // Row 2 spans y 40 to 59.
        drag(*grid, {50, 59}, c.to);
        EXPECT_EQ(grid->GetRowHeight(2), c.height) << c.what;
    }
}

TEST_F(GridMouseTest, ADoubleClickOnAHeaderBorderAutoSizesTheColumnLeftOfIt) {
    const struct {
        const char* what;
        int hiddenCol;
        QPoint point;
        int autoSized; // -1: none
    } cases[] = {
        {"the column's right border", -1, {199, 10}, 1},
        {"the next column's left border", -1, {201, 10}, 1},
        // Column 3 starts at x 200 when column 2 is hidden.
        {"the border past a hidden column", 2, {201, 10}, 1},
        {"all hidden left of it", 0, {1, 10}, -1},
    };
    for (const auto& c : cases) {
        auto grid = MakeGrid(5, 4, 1, 0, CGridCtrl::s_dwDefaultStyle, 400);
        // Every header gets a text that needs more than 100 pixels, so whichever column is
        // auto-sized shows it by growing, even if it is the wrong one.
        for (int col = 0; col < 4; ++col)
            grid->SetItemText(0, col, L"A header title far wider than a hundred pixels");
        if (c.hiddenCol >= 0)
            grid->SetColumnWidth(c.hiddenCol, 0);
        doubleClick(*grid, c.point);
        for (int col = 0; col < 4; ++col) {
            const int width = grid->GetColumnWidth(col);
            if (col != c.autoSized) {
                // Columns that are not the target must be untouched, and a hidden one must stay at
                // 0 and not be opened by the double click.
                EXPECT_EQ(width, col == c.hiddenCol ? 0 : 100) << c.what << ", column " << col;
                continue;
            }
            EXPECT_GT(width, 100) << c.what;
            // Sets the width back and auto-sizes by a direct call, which gives the expected width
            // without fixing a number that would change with the font.
            grid->SetColumnWidth(col, 100);
            ASSERT_TRUE(grid->AutoSizeColumn(col));
            EXPECT_EQ(width, grid->GetColumnWidth(col)) << c.what;
        }
    }
}

TEST_F(GridMouseTest, ADoubleClickInTheTopOfARowNumberAutoSizesTheRowAbove) {
    auto grid = MakeGrid(10, 4, 1, 1, CGridCtrl::s_dwDefaultStyle);
    grid->SetRowHeight(1, 5);
    // Row 1 spans y 20 to 24, row 2 y 25 to 44.
    doubleClick(*grid, {50, 26});
    const int height = grid->GetRowHeight(1);
    EXPECT_NE(height, 5);
    EXPECT_EQ(grid->GetRowHeight(2), 20);
    // As with columns, the expected height comes from a direct AutoSizeRow after putting the row
    // back to 5.
    grid->SetRowHeight(1, 5);
    ASSERT_TRUE(grid->AutoSizeRow(1));
    EXPECT_EQ(height, grid->GetRowHeight(1));
}

// Starts after the fixed rows, so the header, which sorting leaves in place, is not part of the
// result.
std::vector<std::wstring> columnTexts(CGridCtrl& grid, int col) {
    std::vector<std::wstring> texts;
    for (int row = grid.GetFixedRowCount(); row < grid.GetRowCount(); ++row)
        texts.push_back(grid.GetItemText(row, col));
    return texts;
}

TEST_F(GridMouseTest, AHeaderClickSortsAscendingThenDescendingWithHeaderSortOn) {
    for (bool headerSort : {true, false}) {
        auto grid = MakeGrid(4, 2, 1, 0, CGridCtrl::s_dwDefaultStyle);
        grid->SetHeaderSort(headerSort);
        const wchar_t* const texts[] = {L"b", L"c", L"a"};
        // Column 1 holds each row's original number. Sorting b, c, a by column 0 gives a, b, c,
        // and the numbers then read 3, 1, 2 if whole rows moved; they would still read 1, 2, 3 if
        // just the texts of one column had.
        for (int row = 1; row <= 3; ++row) {
            grid->SetItemText(row, 0, texts[row - 1]);
            grid->SetItemText(row, 1, std::to_wstring(row).c_str());
        }
        click(*grid, {50, 10});
        if (!headerSort) {
            EXPECT_EQ(columnTexts(*grid, 0), (std::vector<std::wstring>{L"b", L"c", L"a"}));
            // -1 stands for no sort column, so the click has neither moved rows nor marked the
            // header.
            EXPECT_EQ(grid->GetSortColumn(), -1);
            continue;
        }
        EXPECT_EQ(columnTexts(*grid, 0), (std::vector<std::wstring>{L"a", L"b", L"c"}));
        EXPECT_EQ(columnTexts(*grid, 1), (std::vector<std::wstring>{L"3", L"1", L"2"}))
            << "rows move whole";
        EXPECT_EQ(grid->GetSortColumn(), 0);
        EXPECT_TRUE(grid->GetSortAscending());
        // Waits longer than the double-click interval, so that the next click on the same header
        // cannot be taken for the second half of a double click.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        click(*grid, {50, 10});
        EXPECT_EQ(columnTexts(*grid, 0), (std::vector<std::wstring>{L"c", L"b", L"a"}));
        EXPECT_FALSE(grid->GetSortAscending());
    }
}

TEST_F(GridMouseTest, AWheelNotchScrollsItsLinesOrAPage) {
    // A notch is 120 units and the top row starts at 1: 3 lines for -120 give row 4, and -240
    // gives 7. Half a notch is 1.5 lines, cut to 1, giving row 2. Scrolling up at the top stays at
    // 1, and a line count of -1 means a page, here 19 rows.
    const struct {
        int lines;
        int delta;
        int topRow;
    } cases[] = {
        {3, -120, 4}, {3, -240, 7}, {3, -60, 2}, {3, 120, 1}, {1, -120, 2}, {-1, -120, 20},
    };
    for (const auto& c : cases) {
        auto grid = MakeGrid(60, 3, 1, 1, CGridCtrl::s_dwDefaultStyle | kBothBars);
        grid->SetWheelScrollLines(c.lines);
        const QPointF point(150, 150);
        // The two braced arguments are the pixel delta, left empty, and the angle delta, whose
        // vertical part carries the notch.
        QWheelEvent wheel(point, grid->viewport()->mapToGlobal(point), {}, {0, c.delta},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid->viewport(), &wheel);
        EXPECT_EQ(grid->GetTopleftNonFixedCell(true).row, c.topRow)
            << c.lines << " lines, delta " << c.delta;
    }
}

TEST_F(GridMouseTest, ADoubleClickEditsTheCellsTheFixedSwitchesAllow) {
    // Each switch opens its own kind of fixed cell: the header needs the one for rows, column 0
    // the one for columns. Shown row numbers win over the column switch, so (50, 50) can be edited
    // only after they are turned off.
    const struct {
        const char* what;
        bool fixedRowsEditable, fixedColsEditable, rowNumbers;
        QPoint point;
        bool edits;
    } cases[] = {
        {"a scrolled cell", false, false, true, {150, 50}, true},
        {"a header cell", false, false, true, {150, 10}, false},
        {"a header cell with fixed rows editable", true, false, true, {150, 10}, true},
        {"a row number with fixed columns editable", false, true, true, {50, 50}, false},
        {"a fixed column without row numbers", false, true, false, {50, 50}, true},
    };
    for (const auto& c : cases) {
        auto grid = MakeGrid(5, 3, 1, 1, CGridCtrl::s_dwDefaultStyle);
        RecordingOwner owner;
        grid->SetOwner(&owner);
        grid->SetFixedRowsEditable(c.fixedRowsEditable);
        grid->SetFixedColsEditable(c.fixedColsEditable);
        grid->setShowRowNumber(c.rowNumbers);
        doubleClick(*grid, c.point);
        EXPECT_EQ(grid->GetInPlaceEdit() != nullptr, c.edits) << c.what;
        const std::vector<int> codes = owner.Codes();
        // The owner is told of the double click whether or not an editor opens, so this is checked
        // in every case.
        EXPECT_NE(std::find(codes.begin(), codes.end(), GridNotify::DoubleClick), codes.end())
            << c.what;
    }
}

TEST_F(GridMouseTest, WhileSelectingTheTimerExtendsTheSelectionTowardAMouseBelowTheCells) {
    auto grid = MakeGrid(60, 3, 1, 1, CGridCtrl::s_dwDefaultStyle | kBothBars, 300, 200);
    const QPoint start(150, 50);
    hover(*grid, start);
    // Pressed and not released: the grid must still be selecting when the timer runs.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, start);
    // A timer tick brings no mouse position with it, so the real cursor has to be moved. y 260
    // lies below a grid 200 pixels high.
    QCursor::setPos(grid->viewport()->mapToGlobal(QPoint(150, 260)));
    // Some platforms ignore setPos; reading the position back finds this out, and the test is
    // skipped, since the ticks would then see some other place.
    if (grid->viewport()->mapFromGlobal(QCursor::pos()).y() != 260)
        GTEST_SKIP() << "the platform does not move the mouse";
    // Called directly instead of waiting for the clock, so exactly two ticks happen and the focus
    // goes from row 2 to row 4.
    grid->OnTimer();
    grid->OnTimer();
    EXPECT_EQ(grid->GetFocusCell(), (CCellID{4, 1})) << "two rows down";
    const CCellRange selected = grid->GetSelectedCellRange();
    EXPECT_EQ(selected.minRow, 2);
    EXPECT_EQ(selected.maxRow, grid->GetVisibleNonFixedCellRange(nullptr, true).maxRow);
    // Ends the selecting that the press began before the grid goes away.
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, start);
}

// A cell that notes what the mouse did on it, and where from its top left.
class MouseNotingCell : public CGridCell {
public:
    static const GridCellClass* GetThisClass() {
        // A function-local static, so repeated calls return the same address and the descriptor
        // outlives the cells made from it. The lambda is how the grid creates a cell of this type
        // by itself.
        static const GridCellClass cellClass{
            "MouseNotingCell", [] { return std::unique_ptr<CGridCellBase>(new MouseNotingCell); }};
        return &cellClass;
    }
    // The three overrides note the call and do not pass it on to CGridCell, so nothing the base
    // might do mixes into the record.
    void OnClickDown(GridPoint point) override { heard.push_back({"down", point}); }
    void OnClick(GridPoint point) override { heard.push_back({"click", point}); }
    void OnDblClick(GridPoint point) override { heard.push_back({"double", point}); }
    struct Heard {
        std::string what;
        GridPoint point;
        bool operator==(const Heard&) const = default;
    };
    // Shared by all cells of this class, because the grid creates the cell and the test holds no
    // pointer to it. It lasts beyond one grid, so a test must clear it first.
    inline static std::vector<Heard> heard;
};

struct CommandCountingOwner : RecordingOwner {
    std::vector<int> commands;
    void OnGridCommand(int controlId) override { commands.push_back(controlId); }
};

TEST_F(GridMouseTest, TheClickedCellHearsItsPointsAndTheOwnerGetsACommandAfterEachClick) {
    auto grid = MakeGrid(10, 4, 1, 1, CGridCtrl::s_dwDefaultStyle);
    CommandCountingOwner owner;
    grid->SetOwner(&owner);
    grid->SetCellType(2, 1, MouseNotingCell::GetThisClass());
    MouseNotingCell::heard.clear();
    // Cell (2, 1) starts at (100, 40).
    doubleClick(*grid, {130, 47});
    using Heard = MouseNotingCell::Heard;
    // Points are relative to the cell: (130, 47) less (100, 40) is (30, 7). The first click gives
    // down and click, the second press gives down, then come the double click and the click of the
    // last release.
    EXPECT_EQ(MouseNotingCell::heard, (std::vector<Heard>{{"down", {30, 7}},
                                                          {"click", {30, 7}},
                                                          {"down", {30, 7}},
                                                          {"double", {30, 7}},
                                                          {"click", {30, 7}}}));
    // The command waits in the event queue, so the owner has none until processEvents delivers
    // them, after the mouse handling has finished.
    EXPECT_TRUE(owner.commands.empty()) << "posted, not sent";
    QCoreApplication::processEvents();
    // 7 is the grid's control id. The double click adds no command of its own.
    EXPECT_EQ(owner.commands, (std::vector<int>{7, 7})) << "one for each release";
}

} // namespace
