// Dragging the selection by its border: when the drag starts, where a drop lands and what it
// writes, where a drop is refused, and what a move leaves in the cells it came from.
#include "KorvantUI/grid/CGridCtrl.h"
#include "tests/KorvantUI/grid/TestGrids.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QImage>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Where the mouse goes while the button is held, with the keys held there.
struct DragStep {
    CGridCtrl* over;
    QPoint point;
    Qt::KeyboardModifiers keys = {};
};

// A grid whose drag loop is the user's hand: Qt's events to the grids the steps go over, as
// Qt's own loop sends them, then the drop where the last step took one, or, when the user
// presses Escape, a leave and no drop.
class HandDraggedGrid : public CGridCtrl {
public:
    using CGridCtrl::CGridCtrl;

    std::vector<DragStep> steps;
    bool escape = false;
    bool ran = false;
    int modeDuringDrag = -1;
    QString draggedText;
    Qt::DropActions offeredActions;
    QImage image;
    QPoint hotSpot;
    // After each step, the cell each grid gone over shows drop-highlighted.
    std::vector<CCellID> highlighted;

protected:
    Qt::DropAction ExecDrag(QDrag* drag, Qt::DropActions offered) override {
        ran = true;
        modeDuringDrag = GetMouseMode();
        draggedText = drag->mimeData()->text();
        image = drag->pixmap().toImage();
        hotSpot = drag->hotSpot();
        offeredActions = offered;
        CGridCtrl* current = nullptr;
        const auto leave = [&current] {
            QDragLeaveEvent left;
            QApplication::sendEvent(current->viewport(), &left);
        };
        bool entered = false, taken = false;
        Qt::DropAction action = Qt::IgnoreAction;
        for (const DragStep& step : steps) {
            if (step.over != current) {
                if (current && entered)
                    leave();
                current = step.over;
                QDragEnterEvent enter(step.point, offered, drag->mimeData(), Qt::LeftButton,
                                      step.keys);
                QApplication::sendEvent(current->viewport(), &enter);
                entered = enter.isAccepted();
            }
            // A window that refused the enter hears nothing more of this drag.
            taken = false;
            if (entered) {
                QDragMoveEvent move(step.point, offered, drag->mimeData(), Qt::LeftButton,
                                    step.keys);
                QApplication::sendEvent(current->viewport(), &move);
                taken = move.isAccepted();
                action = move.dropAction();
            }
            highlighted.push_back(HighlightedCell(*current));
        }
        if (!current)
            return Qt::IgnoreAction;
        if (escape || !taken) {
            if (entered)
                leave();
            return Qt::IgnoreAction;
        }
        QDropEvent drop(steps.back().point, offered, drag->mimeData(), Qt::NoButton,
                        steps.back().keys);
        drop.setDropAction(action);
        QApplication::sendEvent(current->viewport(), &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }

public:
    static CCellID HighlightedCell(CGridCtrl& grid) {
        for (int row = 0; row < grid.GetRowCount(); ++row)
            for (int col = 0; col < grid.GetColumnCount(); ++col)
                if (grid.GetItemState(row, col) & GridState::DropHighlighted)
                    return {row, col};
        return {};
    }
};

using GridDragTest = GridWindowTest;

// 10 rows and 4 columns of 20 × 100 pixels, one fixed row and column; the cells (2, 1) and
// (2, 2) hold a and b and are selected.
std::unique_ptr<HandDraggedGrid> MakeSource() {
    auto grid = MakeGrid<HandDraggedGrid>(10, 4, 1, 1, CGridCtrl::s_dwDefaultStyle);
    grid->EnableDragAndDrop(true);
    grid->SetItemText(2, 1, L"a");
    grid->SetItemText(2, 2, L"b");
    grid->SetSelectedRange(2, 1, 2, 2);
    return grid;
}

// The centre of a cell.
QPoint at(int row, int col) {
    return {col * kColWidth + kColWidth / 2, row * kRowHeight + kRowHeight / 2};
}

// Row 2 starts at y 40: its top two pixels are the selection's border.
constexpr QPoint kOnTheBorder{150, 41};

// Qt drops a move to where the mouse is already: it comes from a cell away from the border.
void hoverTheBorder(CGridCtrl& grid) {
    QTest::mouseMove(grid.viewport(), at(7, 3));
    QTest::mouseMove(grid.viewport(), kOnTheBorder);
}

// The button goes down on the border and the mouse moves one pixel.
void dragFromTheBorder(CGridCtrl& grid) {
    hoverTheBorder(grid);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, kOnTheBorder);
    QTest::mouseMove(grid.viewport(), kOnTheBorder + QPoint(0, 1));
}

void releaseTheButton(CGridCtrl& grid) {
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, kOnTheBorder + QPoint(0, 1));
}

std::vector<std::wstring> rowTexts(CGridCtrl& grid, int row) {
    return {grid.GetItemText(row, 1), grid.GetItemText(row, 2), grid.GetItemText(row, 3)};
}

TEST_F(GridDragTest, TheDragStartsOnTheFirstMoveAfterThePressOnTheSelectionsBorder) {
    for (bool enabled : {true, false}) {
        auto grid = MakeSource();
        grid->EnableDragAndDrop(enabled);
        RecordingOwner owner;
        grid->SetOwner(&owner);
        hoverTheBorder(*grid);
        ASSERT_EQ(grid->GetMouseMode(), GridMouseMode::PrepareDrag);
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, kOnTheBorder);
        EXPECT_FALSE(grid->ran) << "the press alone drags nothing";
        QTest::mouseMove(grid->viewport(), kOnTheBorder + QPoint(0, 1));
        EXPECT_EQ(grid->ran, enabled);
        const auto begun = std::find_if(
            owner.received.begin(), owner.received.end(),
            [](const GridNotification& n) { return n.hdr.code == GridNotify::BeginDrag; });
        ASSERT_EQ(begun != owner.received.end(), enabled);
        if (enabled) {
            EXPECT_EQ(begun->row, 2);
            EXPECT_EQ(begun->col, 1);
            EXPECT_EQ(grid->modeDuringDrag, GridMouseMode::Dragging);
            EXPECT_EQ(grid->draggedText, QStringLiteral("a\tb"));
            EXPECT_EQ(grid->offeredActions, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
            EXPECT_EQ(grid->GetMouseMode(), GridMouseMode::Nothing);
        }
        releaseTheButton(*grid);
    }
}

TEST_F(GridDragTest, ADropWritesTheBlockFromTheCellUnderTheMouseAndAMoveEmptiesTheRest) {
    const struct {
        const char* what;
        QPoint from; // where the mouse comes in over the cells
        CCellID target;
        Qt::KeyboardModifiers keys;
        bool alwaysCopy;
        std::vector<std::wstring> row2, row5;
    } cases[] = {
        {"a move onto other cells",
         at(4, 3),
         {5, 2},
         {},
         false,
         {L"", L"", L""},
         {L"", L"a", L"b"}},
        {"a move one column on", at(4, 3), {2, 2}, {}, false, {L"", L"a", L"b"}, {L"", L"", L""}},
        {"a copy with Ctrl, in over the header",
         {350, 10},
         {5, 2},
         Qt::ControlModifier,
         false,
         {L"a", L"b", L""},
         {L"", L"a", L"b"}},
        {"a copy by the grid's setting",
         at(4, 3),
         {5, 1},
         {},
         true,
         {L"a", L"b", L""},
         {L"a", L"b", L""}},
    };
    for (const auto& c : cases) {
        auto grid = MakeSource();
        grid->SetDropEffectCopy(c.alwaysCopy);
        grid->steps = {{grid.get(), c.from, c.keys},
                       {grid.get(), at(c.target.row, c.target.col), c.keys}};
        dragFromTheBorder(*grid);
        ASSERT_TRUE(grid->ran) << c.what;
        EXPECT_EQ(rowTexts(*grid, 2), c.row2) << c.what;
        EXPECT_EQ(rowTexts(*grid, 5), c.row5) << c.what;
        // The cell under the mouse was highlighted, and none is after the drop.
        const CCellID first = grid->GetCellFromPt(c.from, false);
        EXPECT_EQ(grid->highlighted,
                  (std::vector<CCellID>{grid->IsValid(first) ? first : CCellID{}, c.target}))
            << c.what;
        EXPECT_EQ(HandDraggedGrid::HighlightedCell(*grid), CCellID{}) << c.what;
        EXPECT_EQ(grid->GetSelectedCellRange(),
                  (CCellRange{c.target.row, c.target.col, c.target.row, c.target.col + 1}))
            << c.what;
        EXPECT_TRUE(grid->GetModified(c.target.row, c.target.col)) << c.what;
        releaseTheButton(*grid);
    }
}

// A block moved so that it runs past the last column writes what fits; of the source only the
// cells it did not overwrite are emptied.
TEST_F(GridDragTest, AMovedBlockRunningPastTheLastColumnKeepsTheCellsItWrote) {
    auto grid = MakeSource();
    grid->SetItemText(2, 3, L"c");
    grid->SetSelectedRange(2, 1, 2, 3);
    grid->steps = {{grid.get(), at(4, 3)}, {grid.get(), at(2, 2)}};
    dragFromTheBorder(*grid);
    ASSERT_TRUE(grid->ran);
    EXPECT_EQ(rowTexts(*grid, 2), (std::vector<std::wstring>{L"", L"a", L"b"}));
    EXPECT_EQ(grid->GetSelectedCellRange(), (CCellRange{2, 2, 2, 3}));
    releaseTheButton(*grid);
}

TEST_F(GridDragTest, ADropIsRefusedWhereNoEditableCellTakesIt) {
    const struct {
        const char* what;
        QPoint over;
        bool readOnlyTarget, gridEditable, targetAccepts;
    } cases[] = {
        {"on a header cell", {250, 10}, false, true, true},
        {"on a row number", {50, 110}, false, true, true},
        {"below the last row", {250, 390}, false, true, true},
        {"on a read-only cell", at(5, 2), true, true, true},
        {"on a grid that cannot be edited", at(5, 2), false, false, true},
        {"on a grid without drag and drop", at(5, 2), false, true, false},
    };
    for (const auto& c : cases) {
        auto source = MakeSource();
        auto target = MakeGrid(10, 4, 1, 1, CGridCtrl::s_dwDefaultStyle);
        target->EnableDragAndDrop(c.targetAccepts);
        target->SetEditable(c.gridEditable);
        if (c.readOnlyTarget)
            target->SetItemState(5, 2, target->GetItemState(5, 2) | GridState::ReadOnly);
        source->steps = {{target.get(), c.over}};
        dragFromTheBorder(*source);
        ASSERT_TRUE(source->ran) << c.what;
        EXPECT_EQ(source->highlighted, std::vector<CCellID>{CCellID{}}) << c.what;
        EXPECT_EQ(rowTexts(*source, 2), (std::vector<std::wstring>{L"a", L"b", L""})) << c.what;
        for (int row = 0; row < target->GetRowCount(); ++row)
            for (int col = 0; col < target->GetColumnCount(); ++col)
                EXPECT_EQ(target->GetItemText(row, col), L"") << c.what;
        releaseTheButton(*source);
    }
}

TEST_F(GridDragTest, EscapeEndsTheDragWithNothingDroppedOrEmptied) {
    auto grid = MakeSource();
    grid->steps = {{grid.get(), at(5, 2)}};
    grid->escape = true;
    dragFromTheBorder(*grid);
    ASSERT_TRUE(grid->ran);
    EXPECT_EQ(grid->highlighted, std::vector<CCellID>{CCellID(5, 2)});
    EXPECT_EQ(HandDraggedGrid::HighlightedCell(*grid), CCellID{});
    EXPECT_EQ(rowTexts(*grid, 2), (std::vector<std::wstring>{L"a", L"b", L""}));
    EXPECT_EQ(grid->GetItemText(5, 2), L"");
    EXPECT_EQ(grid->GetSelectedCellRange(), (CCellRange{2, 1, 2, 2}));
    EXPECT_EQ(grid->GetMouseMode(), GridMouseMode::Nothing);
    // The loop took the release: the mouse back over the border and on drags nothing.
    grid->ran = false;
    hoverTheBorder(*grid);
    QTest::mouseMove(grid->viewport(), kOnTheBorder + QPoint(1, 0));
    EXPECT_FALSE(grid->ran);
}

TEST_F(GridDragTest, AMoveOntoAnotherGridWritesThereAndLeavesTheSourceAsItWas) {
    auto source = MakeSource();
    auto target = MakeGrid(3, 4, 1, 1, CGridCtrl::s_dwDefaultStyle);
    target->EnableDragAndDrop(true);
    source->steps = {{target.get(), at(2, 1)}};
    dragFromTheBorder(*source);
    ASSERT_TRUE(source->ran);
    EXPECT_EQ(rowTexts(*source, 2), (std::vector<std::wstring>{L"a", L"b", L""}));
    EXPECT_EQ(rowTexts(*target, 2), (std::vector<std::wstring>{L"a", L"b", L""}));
    EXPECT_EQ(target->GetSelectedCellRange(), (CCellRange{2, 1, 2, 2}));
    releaseTheButton(*source);
}

// Qt's enter and move of a drag that comes to rest at a point of the grid; the action the
// grid answers the move with, none when it refuses it.
std::optional<Qt::DropAction> restTheDragAt(CGridCtrl& grid, const QMimeData& data, QPoint point,
                                            Qt::KeyboardModifiers keys) {
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(point, offered, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(grid.viewport(), &enter);
    QDragMoveEvent move(point, offered, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(grid.viewport(), &move);
    if (!move.isAccepted())
        return std::nullopt;
    return move.dropAction();
}

TEST_F(GridDragTest, ADragRestingNearAnEdgeScrollsTowardIt) {
    const struct {
        const char* what;
        // From the viewport's right and bottom edge when negative.
        QPoint at;
        Qt::KeyboardModifiers keys;
        CCellID topLeftAfter; // from (4, 3)
        Qt::DropAction answered;
    } cases[] = {
        {"near the bottom, with Ctrl", {150, -5}, Qt::ControlModifier, {5, 3}, Qt::CopyAction},
        {"near the bottom", {150, -5}, {}, {5, 3}, Qt::MoveAction},
        {"just under the header", {150, 25}, {}, {3, 3}, Qt::MoveAction},
        {"over the header", {150, 5}, Qt::ControlModifier, {3, 3}, Qt::CopyAction},
        {"near the right edge", {-5, 100}, {}, {4, 4}, Qt::MoveAction},
        {"near the row numbers and the top", {105, 25}, {}, {3, 2}, Qt::MoveAction},
        {"in the middle", {150, 100}, {}, {4, 3}, Qt::MoveAction},
    };
    QMimeData data;
    data.setText(QStringLiteral("x"));
    for (const auto& c : cases) {
        auto grid = MakeGrid(30, 10, 1, 1, kBothBars, 300, 200);
        grid->EnableDragAndDrop(true);
        for (int line = 0; line < 3; ++line)
            grid->OnVScroll(CGridCtrl::SB_LINEDOWN);
        for (int line = 0; line < 2; ++line)
            grid->OnHScroll(CGridCtrl::SB_LINEDOWN);
        ASSERT_EQ(grid->GetTopleftNonFixedCell(true), CCellID(4, 3));
        const QSize size = grid->viewport()->size();
        const QPoint point(c.at.x() < 0 ? size.width() + c.at.x() : c.at.x(),
                           c.at.y() < 0 ? size.height() + c.at.y() : c.at.y());
        EXPECT_EQ(restTheDragAt(*grid, data, point, c.keys), c.answered) << c.what;
        grid->OnDragScrollTimer();
        EXPECT_EQ(grid->GetTopleftNonFixedCell(true), c.topLeftAfter) << c.what;
        // The cell now under the resting drag takes the drop.
        const CCellID under = grid->GetCellFromPt(point, false);
        EXPECT_EQ(HandDraggedGrid::HighlightedCell(*grid), grid->IsValid(under) ? under : CCellID{})
            << c.what;
        // A drag that left scrolls no more.
        QDragLeaveEvent left;
        QApplication::sendEvent(grid->viewport(), &left);
        grid->OnDragScrollTimer();
        EXPECT_EQ(grid->GetTopleftNonFixedCell(true), c.topLeftAfter) << c.what;
    }
}

TEST_F(GridDragTest, TheDragShowsTheFocusCellClearWhereItShowsTheOrdinaryBackground) {
    const struct {
        const char* what;
        CCellID focus;
        bool image;
        bool clearInside; // at a point of the cell away from its text and frame
    } cases[] = {
        {"a selected focus cell of its own colour", {2, 1}, true, false},
        {"an unselected plain focus cell", {2, 3}, true, true},
        {"no focus cell", {}, false, false},
    };
    for (const auto& c : cases) {
        auto grid = MakeSource();
        grid->SetItemBkColour(2, 1, 0x0000FF);
        grid->SetItemText(2, 3, L"WWWW");
        grid->SetFocusCell(c.focus);
        grid->SetSelectedRange(2, 1, 2, 2);
        grid->steps = {{grid.get(), at(5, 2)}};
        grid->escape = true;
        dragFromTheBorder(*grid);
        ASSERT_TRUE(grid->ran) << c.what;
        ASSERT_EQ(!grid->image.isNull(), c.image) << c.what;
        if (!c.image) {
            releaseTheButton(*grid);
            continue;
        }
        EXPECT_EQ(grid->image.size(), QSize(kColWidth, kRowHeight)) << c.what;
        EXPECT_EQ(grid->hotSpot, QPoint(kColWidth, kRowHeight)) << c.what;
        EXPECT_EQ(qAlpha(grid->image.pixel(90, 10)) == 0, c.clearInside) << c.what;
        int shown = 0;
        for (int y = 0; y < grid->image.height(); ++y)
            for (int x = 0; x < grid->image.width(); ++x)
                shown += qAlpha(grid->image.pixel(x, y)) > 0 ? 1 : 0;
        EXPECT_GT(shown, 0) << c.what;
        releaseTheButton(*grid);
    }
}

} // namespace
