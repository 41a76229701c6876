// The grid window: its scroll bars, where its cells lie, what it paints, what it asks a virtual
// owner for and what it reports to its owner.
#include "KorvantUI/grid/CGridCtrl.h"

#include "KorvantBase/OLObject.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantUI/grid/GridOwner.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantUI/grid/TestGrids.h"
#include "tests/support/RecordingFacade.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

QColor Pixel(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

using CGridCtrlTest = GridWindowTest;

TEST_F(CGridCtrlTest, ScrollBarsShowOnlyWhereTheGridWasMadeWithThem) {
    // 1000 rows are far more than fit, so a missing bar here comes from the style and not from a
    // lack of need.
    auto bare = MakeGrid(1000, 2, 1, 1, CGridCtrl::s_dwDefaultStyle);
    EXPECT_FALSE(bare->verticalScrollBar()->isVisible());
    EXPECT_FALSE(bare->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(bare->IsVScrollEnabled());

    // The two bars differ when everything fits: the horizontal one goes away, while the vertical
    // one stays visible but disabled.
    auto fitting = MakeGrid(5, 2, 1, 1, CGridCtrl::s_dwDefaultStyle | kBothBars);
    EXPECT_FALSE(fitting->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(fitting->verticalScrollBar()->isVisible());
    EXPECT_FALSE(fitting->verticalScrollBar()->isEnabled());

    auto tall = MakeGrid(1000, 2, 1, 1, CGridCtrl::s_dwDefaultStyle | kBothBars);
    EXPECT_TRUE(tall->verticalScrollBar()->isEnabled());
    EXPECT_GT(tall->verticalScrollBar()->maximum(), 0);
}

// A grid that, each time it is resized, resizes another grid and initialises itself again.
struct ReenteringGrid : CGridCtrl {
    using CGridCtrl::CGridCtrl;
    CGridCtrl* other = nullptr;
    QSize otherSize;
    std::vector<bool> nestedInitialise;
    // Lets the test start a run of Initialise from outside; EndEditing below then makes the
    // attempts from inside that run.
    bool InitialiseNow() { return Initialise(); }
    // Used as a hook, since the grid calls it while it handles a resize. It first resizes the
    // other grid, if one is set, and then tries to initialise this one again, noting whether the
    // attempt was accepted; false means it was refused.
    void EndEditing() override {
        if (other)
            other->resize(otherSize);
        nestedInitialise.push_back(Initialise());
    }
};

TEST_F(CGridCtrlTest, NoGridIsResizedOrInitialisedInsideAnotherOnesRun) {
    RecordingFacade facade;
    facade.installInLibrary();
    OLObject list;
    ObjLink* link = list.getObjLink();
    // Counted before the extra reference is taken, so the count can be compared once the grid has
    // let go. The reference from newReference is the one that setListObjLink hands over to the
    // grid.
    const std::int32_t users = link->getNumUsers();
    link->newReference();

    // Declared before the grid so that it is destroyed after it. The grid is a child on the stack,
    // and a parent that went first would try to delete it.
    QWidget dialog;
    dialog.resize(400, 500);
    dialog.show();
    ReenteringGrid grid(10, 2);
    grid.Create(QRect(0, 0, 300, 400), &dialog, 7, CGridCtrl::s_dwDefaultStyle);
    grid.setListObjLink(link);
    // Create already resized and initialised the grid; clearing leaves the attempts made during
    // the run below.
    grid.nestedInitialise.clear();
    ASSERT_TRUE(grid.InitialiseNow());
    // Initialising drops the list link and gives back its reference, which brings the user count
    // to where it was before newReference.
    EXPECT_EQ(grid.getListObjLink(), nullptr);
    EXPECT_EQ(link->getNumUsers(), users);
    // Initialise changes the size on its way, as the attempts recorded below show, and must end
    // with the geometry it began with.
    EXPECT_EQ(grid.geometry(), QRect(0, 0, 300, 400));
    // Initialise's own change of size ran the resize, and its second run was refused.
    ASSERT_FALSE(grid.nestedInitialise.empty());
    for (bool nested : grid.nestedInitialise)
        EXPECT_FALSE(nested);

    // Ten rows fit in 400 pixels, not in 100: only a resize of its own shows a scroll range.
    auto other = MakeGrid(10, 2, 0, 0, CGridCtrl::s_dwDefaultStyle | kBothBars, 300, 400);
    // From here on, resizing the first grid resizes the second one inside the first one's resize
    // handling.
    grid.other = other.get();
    grid.otherSize = QSize(300, 100);
    grid.resize(310, 400);
    // The nested resize did change the window's height, but its layout was skipped: ten rows of 20
    // need 200 pixels and do not fit in 100, and yet the scroll bar is still disabled.
    EXPECT_EQ(other->height(), 100);
    EXPECT_FALSE(other->verticalScrollBar()->isEnabled());
    // Unhooks the second grid, so it is resized from outside any other run, and no pointer to it
    // is left when it is destroyed before the first one.
    grid.other = nullptr;
    // One pixel more, because setting the same size again would send no resize event.
    other->resize(300, 101);
    EXPECT_TRUE(other->verticalScrollBar()->isEnabled());
    // Gives back the reference that getObjLink returned at the start.
    link->forgetIt();
}

TEST_F(CGridCtrlTest, AResizedColumnTakesTheWidthTheOthersLeave) {
    // The column gets the viewport width less the other two columns of 100: 400 - 200 = 200 and
    // 231 - 200 = 31. At 229 the rest is 29, which is refused, and the column keeps its 100.
    const struct {
        int viewportWidth, col, width;
    } cases[] = {
        {400, 1, 200}, // 400 less two columns of 100
        {231, 2, 31},
        {229, 2, 100}, // 29 pixels are too narrow: unchanged
        {400, 3, -1},  // no such column
    };
    for (const auto& c : cases) {
        auto grid = MakeGrid(3, 3, 1, 0, CGridCtrl::s_dwDefaultStyle, c.viewportWidth, 200);
        grid->ResizeColumn(c.col);
        EXPECT_EQ(grid->GetColumnWidth(c.col), c.width) << c.viewportWidth << " " << c.col;
    }
    auto grid = MakeGrid(3, 3, 1, 0, CGridCtrl::s_dwDefaultStyle, 300, 200);
    // Resizes the window and then lets column 0 take the rest: 500 - 200 = 300.
    grid->ResizeWindow(QRect(0, 0, 500, 200), 0);
    EXPECT_EQ(grid->width(), 500);
    EXPECT_EQ(grid->GetColumnWidth(0), 300);
}

TEST_F(CGridCtrlTest, LineDownOverAHiddenTopRowScrollsByTheNextVisibleRow) {
    auto grid = MakeGrid(100, 2, 1, 0, CGridCtrl::s_dwDefaultStyle | kBothBars);
    // Row 1 is hidden and row 2 gets a height unlike the default, so the scroll position shows
    // which row the step was measured by.
    grid->SetRowHeight(1, 0);
    grid->SetRowHeight(2, 37);
    grid->OnVScroll(CGridCtrl::SB_LINEDOWN);
    // One line down passes hidden row 1 and all of row 2, 0 + 37 pixels. A step measured by the
    // top row alone would be 0 and the grid would be stuck.
    EXPECT_EQ(grid->GetScrollPos32(CGridCtrl::SB_VERT), 37);
    EXPECT_EQ(grid->GetTopleftNonFixedCell().row, 3);
    QPoint origin;
    EXPECT_FALSE(grid->GetCellOrigin(2, 0, &origin)) << "scrolled out above";
    ASSERT_TRUE(grid->GetCellOrigin(4, 1, &origin));
    // The fixed row takes the first 20 pixels and row 3, now on top, the next 20, so row 4 starts
    // at y 40.
    EXPECT_EQ(origin, QPoint(kColWidth, 2 * kRowHeight));
    // The search from a point has to take the scroll into account as well: 5 pixels below the
    // fixed row is row 3, not row 1.
    EXPECT_EQ(grid->GetCellFromPt(QPoint(10, kRowHeight + 5)), (CCellID{3, 0}));
    // Going up has to skip the hidden row too, taking back the same 37 pixels.
    grid->OnVScroll(CGridCtrl::SB_LINEUP);
    EXPECT_EQ(grid->GetScrollPos32(CGridCtrl::SB_VERT), 0);
}

TEST_F(CGridCtrlTest, PointsFindTheirCells) {
    auto grid = MakeGrid(10, 2, 1, 1, CGridCtrl::s_dwDefaultStyle);
    // Row and column are found separately, so a miss in one still leaves the other: with fixed
    // cells not allowed, (150, 5) gives row -1 but column 1. Two columns end at x 199 and ten rows
    // at y 199, so x 250 and y 200 are already outside.
    const struct {
        int x, y;
        bool allowFixed;
        CCellID cell;
    } cases[] = {
        {150, 30, true, {1, 1}},  {150, 5, true, {0, 1}},    {150, 5, false, {-1, 1}},
        {50, 30, false, {1, -1}}, {250, 30, true, {1, -1}},  {-1, 30, true, {1, -1}},
        {150, 199, true, {9, 1}}, {150, 200, true, {-1, 1}},
    };
    for (const auto& c : cases) {
        const CCellID found = grid->GetCellFromPt(QPoint(c.x, c.y), c.allowFixed);
        EXPECT_EQ(found, c.cell) << c.x << "," << c.y << " " << c.allowFixed << " gave "
                                 << found.row << "," << found.col;
    }
    GridRect rect;
    ASSERT_TRUE(grid->GetCellRect(2, 1, &rect));
    // Right and bottom are the last pixels inside the cell: 100 + 100 - 1 = 199 and 40 + 20 - 1 =
    // 59.
    EXPECT_EQ(rect, (GridRect{100, 40, 199, 59}));
}

TEST_F(CGridCtrlTest, APaintShowsFixedCellsGridLinesAndASelectedCell) {
    auto grid = MakeGrid(10, 3, 1, 1, CGridCtrl::s_dwDefaultStyle, 300, 200);
    // The lowest byte of a colour is red, so 0x0000FF is pure red; the lambda below unpacks
    // colours in the same order.
    grid->SetItemBkColour(3, 2, 0x0000FF);
    grid->SetItemState(3, 2, GridState::Selected);
    // grab() paints the viewport into a pixmap, so the picture does not depend on what is showing
    // on the screen.
    const QImage image = grid->viewport()->grab().toImage();
    const auto rgb = [](GridColour c) {
        return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    };
    // inside a fixed row's cell, a fixed column's cell, an ordinary cell
    EXPECT_EQ(Pixel(image, 150, 10), rgb(grid->GetDefaultCell(true, false)->GetBackClr()));
    EXPECT_EQ(Pixel(image, 50, 50), rgb(grid->GetDefaultCell(false, true)->GetBackClr()));
    EXPECT_EQ(Pixel(image, 150, 50), rgb(grid->GetDefaultCell(false, false)->GetBackClr()));
    // the vertical line at a column's last pixel, the horizontal one at a row's
    EXPECT_EQ(Pixel(image, 199, 50), QColor(0xAA, 0xAA, 0xAA));
    EXPECT_EQ(Pixel(image, 150, 59), QColor(0xAA, 0xAA, 0xAA));
    // the selected red cell (row 3, column 2) with the selection colour mixed in
    EXPECT_EQ(Pixel(image, 250, 70), QColor(197, 97, 105));

    // The cell's colour and state are unchanged. The two modes alone make the selection paint with
    // a different mix, which is why the same pixel now has another value.
    grid->SetListMode(true);
    grid->SetSingleRowSelection(true);
    EXPECT_EQ(Pixel(grid->viewport()->grab().toImage(), 250, 70), QColor(230, 115, 117));
}

TEST_F(CGridCtrlTest, APaintShowsCellImagesAndTheSortMark) {
    // Declared before the grid, which is given its address, so the list is still there for as long
    // as the grid may paint from it.
    GridImageList images;
    // An image 8 pixels wide and 6 high, filled with opaque green.
    images.Add({8, 6, std::vector<std::uint32_t>(8 * 6, 0xFF00FF00)});
    auto grid = MakeGrid(10, 3, 1, 1, CGridCtrl::s_dwDefaultStyle, 300, 200);
    grid->SetImageList(&images);
    grid->GetCell(2, 1)->SetMargin(2);
    grid->SetItemImage(2, 1, 0);
    // Counts pixels of one grey in the header cell of column 1, x 100 to 199 and y 0 to 19. The
    // mark's exact shape and place are left open; what matters is that there are none before
    // sorting and some after.
    const auto shadedPixels = [&grid] {
        const QImage image = grid->viewport()->grab().toImage();
        int count = 0;
        for (int x = 100; x < 200; ++x)
            for (int y = 0; y < kRowHeight; ++y)
                count += Pixel(image, x, y) == QColor(160, 160, 160) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(shadedPixels(), 0);
    // The image at the cell's top left inside its margin (cell 2,1 starts at 100, 40).
    EXPECT_EQ(Pixel(grid->viewport()->grab().toImage(), 105, 43), QColor(0, 255, 0));
    grid->SetSortColumn(1);
    EXPECT_GT(shadedPixels(), 0);
}

TEST_F(CGridCtrlTest, ColoursStillAtTheirSystemValuesFollowAChangeAndChosenOnesStay) {
    constexpr GridColour kChosen = 0x123456;
    // The ordinary text follows the window text while the grid is editable. When it is not and its
    // state is shown, the text has the not-editable colour and follows that one. When it is not
    // and the state is not shown, the text stays as it was, marked here by 0.
    const struct {
        const char* what;
        bool editable, showEditableState, notEditableText;
        GridColour ordinaryText; // after the change; 0 stands for the old window text
    } cases[] = {
        {"editable", true, false, false, 0x030201},
        {"not editable, state shown", false, true, true, 0x0F0E0D},
        {"not editable, state not shown", false, false, false, 0},
    };
    for (const auto& c : cases) {
        auto grid = MakeGrid(3, 3, 1, 1, CGridCtrl::s_dwDefaultStyle);
        // Read before anything changes, as the third case expects exactly this colour at the end.
        const GridColour oldText = grid->GetDefaultCell(false, false)->GetTextClr();
        grid->SetEditable(c.editable);
        grid->SetShowEditableState(c.showEditableState);
        if (c.notEditableText)
            grid->SetTextColor(grid->GetNotEditableColor());
        // A colour that is not the system's, which the palette change must leave alone.
        grid->SetFixedBkColor(kChosen);
        // Each role gets its own three numbers, so a colour taken from the wrong role would show.
        // With red in the lowest byte, (1, 2, 3) becomes 0x030201.
        QPalette palette = grid->palette();
        palette.setColor(QPalette::Active, QPalette::WindowText, QColor(1, 2, 3));
        palette.setColor(QPalette::Active, QPalette::Base, QColor(4, 5, 6));
        palette.setColor(QPalette::Active, QPalette::Button, QColor(7, 8, 9));
        palette.setColor(QPalette::Active, QPalette::Dark, QColor(10, 11, 12));
        palette.setColor(QPalette::Disabled, QPalette::Text, QColor(13, 14, 15));
        // setPalette sends the widget a palette change event before it returns, so the colours can
        // be checked right away.
        grid->setPalette(palette);

        EXPECT_EQ(grid->GetDefaultCell(false, false)->GetTextClr(),
                  c.ordinaryText ? c.ordinaryText : oldText)
            << c.what;
        EXPECT_EQ(grid->GetDefaultCell(false, false)->GetBackClr(), 0x060504u) << c.what;
        // The three fixed default cells differ from the ordinary one: their text follows the
        // window text in all three cases, while their background was chosen above and stays.
        for (const auto& [fixedRow, fixedCol] :
             {std::pair{true, false}, {false, true}, {true, true}}) {
            EXPECT_EQ(grid->GetDefaultCell(fixedRow, fixedCol)->GetTextClr(), 0x030201u) << c.what;
            EXPECT_EQ(grid->GetDefaultCell(fixedRow, fixedCol)->GetBackClr(), kChosen) << c.what;
        }
        EXPECT_EQ(grid->GetGridBkColor(), 0x0C0B0Au) << c.what;
        EXPECT_EQ(grid->GetNotEditableColor(), 0x0F0E0Du) << c.what;
    }
}

TEST_F(CGridCtrlTest, AFontGivenToTheWindowReachesAllFourDefaultCells) {
    auto grid = MakeGrid(3, 3, 1, 1, CGridCtrl::s_dwDefaultStyle);
    const int oldHeight = grid->GetDefaultCell(false, false)->GetHeight();
    // Changes the size in a copy of the window's font and leaves the family as it is, so the face
    // name can be checked against it.
    QFont large = grid->font();
    large.setPixelSize(40);
    grid->setFont(large);
    for (const auto& [fixedRow, fixedCol] :
         {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        const CGridDefaultCell* cell = grid->GetDefaultCell(fixedRow, fixedCol);
        ASSERT_NE(cell->GetFont(), nullptr);
        // A font size given in pixels is stored as a negative height, so 40 pixels becomes -40.
        EXPECT_EQ(cell->GetFont()->height, -40);
        EXPECT_EQ(cell->GetFont()->faceName, large.family().toStdWString());
        EXPECT_GT(cell->GetHeight(), oldHeight);
    }
    // The font the grid reports for itself is the ordinary default cell's own object, as the
    // pointers are compared, not the contents.
    EXPECT_EQ(grid->OnGetFont(), grid->GetDefaultCell(false, false)->GetFont());
}

TEST_F(CGridCtrlTest, CellsMeasureTheirTextsInTheWindowsFont) {
    auto grid = MakeGrid(3, 3, 1, 1, CGridCtrl::s_dwDefaultStyle);
    CGridCellBase& cell = *grid->GetCell(1, 1);
    // Only relations are checked, four letters being wider than one and just as high, since exact
    // sizes depend on the fonts of the machine.
    const GridSize one = cell.GetTextExtent(L"W"), four = cell.GetTextExtent(L"WWWW");
    EXPECT_GT(four.width, one.width);
    EXPECT_EQ(four.height, one.height);
    QFont large = grid->font();
    large.setPixelSize(40);
    // The cell has no font set by the test, so its measurements must follow the window's new font;
    // the old height was kept in one.
    grid->setFont(large);
    EXPECT_GT(cell.GetTextExtent(L"W").height, one.height);
}

struct HintRecorder : RecordingOwner {
    std::vector<CCellID> asked;
    // A plain callback has no object of its own, so the recorder's address travels in the integer
    // argument and is cast back here. It leaves the cell's data unfilled and puts a marker into
    // received, so that requests and cache hints stand in one list in their true order.
    static int Answer(tagGV_DISPINFO* info, std::int64_t self) {
        auto& recorder = *reinterpret_cast<HintRecorder*>(self);
        recorder.asked.push_back({info->item.row, info->item.col});
        GridNotification marker;
        marker.hdr.code = GridNotify::GetDispInfo;
        recorder.received.push_back(marker);
        return 0;
    }
};

TEST_F(CGridCtrlTest, AVirtualGridAsksForTheVisibleCellsOnlyInsideACacheHint) {
    // Starts with no rows and gets its 10000 after virtual mode and the callback are in place.
    auto grid = std::make_unique<CGridCtrl>(0, 2);
    HintRecorder owner;
    grid->SetOwner(&owner);
    grid->SetVirtualMode(true);
    grid->SetCallbackFunc(HintRecorder::Answer, reinterpret_cast<std::int64_t>(&owner));
    grid->SetDefCellHeight(kRowHeight);
    grid->SetDefCellWidth(kColWidth);
    // Without a frame the viewport is as high as the window, exactly 20 rows, so the visible range
    // is rows 0 to 19.
    grid->setFrameShape(QFrame::NoFrame);
    grid->SetRowCount(10000);
    grid->Create(QRect(0, 0, 300, 20 * kRowHeight), nullptr, 7, CGridCtrl::s_dwDefaultStyle);
    // Setting up may have reported things already; clearing leaves what one painting causes.
    owner.received.clear();
    grid->viewport()->grab();

    ASSERT_GE(owner.received.size(), 3u);
    const GridNotification& first = owner.received.front();
    EXPECT_EQ(first.hdr.code, GridNotify::CacheHint);
    EXPECT_EQ(first.range, (CCellRange{0, 0, 19, 1}));
    EXPECT_EQ(owner.received.back().hdr.code, GridNotify::CacheHint);
    // The closing hint carries an empty range, telling the owner that the painting is over.
    EXPECT_EQ(owner.received.back().range, CCellRange{});
    // Leaves out the first and last entries, the two hints; everything between them must be a
    // request for a cell.
    for (std::size_t i = 1; i + 1 < owner.received.size(); ++i)
        EXPECT_EQ(owner.received[i].hdr.code, GridNotify::GetDispInfo) << i;
    // 20 rows by 2 columns make 40, so each visible cell is asked for once and none of the other
    // 9980 rows is.
    EXPECT_EQ(owner.asked.size(), 40u);
    for (const CCellID& cell : owner.asked)
        EXPECT_LT(cell.row, 20);
}

TEST_F(CGridCtrlTest, WhileDrawingIsOffNothingIsAskedPaintedOrLaidOut) {
    auto grid = MakeGrid(0, 2, 0, 0, CGridCtrl::s_dwDefaultStyle | kBothBars, 300, 200);
    HintRecorder owner;
    grid->SetOwner(&owner);
    grid->SetVirtualMode(true);
    grid->SetCallbackFunc(HintRecorder::Answer, reinterpret_cast<std::int64_t>(&owner));
    // Turned off before the rows are added, so that SetRowCount has no chance to lay out or paint
    // them.
    grid->SetRedraw(false);
    grid->SetRowCount(1000);
    owner.received.clear();
    grid->viewport()->grab();
    EXPECT_TRUE(owner.received.empty());
    EXPECT_FALSE(grid->RedrawCell(0, 0));
    // The 1000 rows are there, but the scroll range has not been worked out yet.
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0);

    // Turning drawing on makes up for the layout that was held back: the scroll range appears
    // without another change to the rows.
    grid->SetRedraw(true, true);
    EXPECT_GT(grid->verticalScrollBar()->maximum(), 0);
    grid->viewport()->grab();
    EXPECT_FALSE(owner.asked.empty());
    EXPECT_TRUE(grid->RedrawCell(0, 0));
}

TEST_F(CGridCtrlTest, OnlyCellsInTheWindowAreRedrawn) {
    auto grid = MakeGrid(100, 3, 1, 1, CGridCtrl::s_dwDefaultStyle | kBothBars, 300, 200);
    EXPECT_TRUE(grid->RedrawCell(1, 1));
    // Row 80 exists but lies far below a window 200 pixels high; row 100 does not exist at all, as
    // the last one is 99. Both give false.
    EXPECT_FALSE(grid->RedrawCell(80, 1));
    EXPECT_FALSE(grid->RedrawCell(100, 1));
    EXPECT_TRUE(grid->RedrawRow(2));
    EXPECT_TRUE(grid->RedrawColumn(1));
    GridRect rect;
    ASSERT_TRUE(grid->GetCellRangeRect({1, 1, 2, 2}, &rect));
    // Cells (1, 1) to (2, 2) cover x 100 to 299 and y 20 to 59, edges included, hence the - 1 on
    // the right and bottom.
    EXPECT_EQ(rect, (GridRect{kColWidth, kRowHeight, 3 * kColWidth - 1, 3 * kRowHeight - 1}));
    // One corner outside the grid is enough for the whole range to be refused; it is not cut down
    // to fit.
    EXPECT_FALSE(grid->GetCellRangeRect({1, 1, 100, 2}, &rect));
}

TEST_F(CGridCtrlTest, WithoutACallbackAVirtualGridAsksItsOwner) {
    auto grid = MakeGrid(5, 2, 0, 0, CGridCtrl::s_dwDefaultStyle);
    grid->SetVirtualMode(true);
    grid->SetRowCount(5);
    RecordingOwner owner;
    // Set after the rows, so the record starts empty and the one request below comes from GetCell
    // alone.
    grid->SetOwner(&owner);
    ASSERT_NE(grid->GetCell(2, 1), nullptr);
    ASSERT_EQ(owner.received.size(), 1u);
    EXPECT_EQ(owner.received[0].hdr.code, GridNotify::GetDispInfo);
    // The details are reached through a pointer, which has to be there before the lines below read
    // it.
    ASSERT_NE(owner.received[0].dispInfo, nullptr);
    EXPECT_EQ(owner.received[0].dispInfo->hdr.idFrom, 7);
    EXPECT_EQ(owner.received[0].dispInfo->item.row, 2);
}

TEST_F(CGridCtrlTest, TheGridGivesItsListLinkBackWhenItGoes) {
    RecordingFacade facade;
    facade.installInLibrary();
    OLObject list;
    ObjLink* link = list.getObjLink();
    const std::int32_t users = link->getNumUsers();
    link->newReference();
    auto grid = MakeGrid(3, 2, 1, 1, CGridCtrl::s_dwDefaultStyle);
    grid->setListObjLink(link);
    EXPECT_EQ(grid->getListObjLink(), link);
    // Destroying the grid must return the reference it was given, just as initialising does, or
    // the count would stay one too high.
    grid.reset();
    EXPECT_EQ(link->getNumUsers(), users);
    link->forgetIt();
}

TEST_F(CGridCtrlTest, KeysAndRightClicksAreReportedToTheOwner) {
    auto grid = MakeGrid(10, 3, 1, 1, CGridCtrl::s_dwDefaultStyle);
    RecordingOwner owner;
    grid->SetOwner(&owner);
    grid->SetFocusCell({2, 1});
    EXPECT_EQ(owner.Codes(), std::vector<int>{GridNotify::FocusChanged});
    owner.received.clear();
    // Without editing, the letter reaches the owner as a key and nothing else happens that would
    // add codes.
    grid->SetEditable(false); // a letter would start editing
    QTest::keyClick(grid.get(), Qt::Key_A);
    ASSERT_EQ(owner.Codes(), std::vector<int>{GridNotify::KeyDown});
    EXPECT_EQ(owner.received[0].virtualKey, 0x41);
    EXPECT_EQ(owner.received[0].row, 2);
    EXPECT_EQ(owner.received[0].hdr.idFrom, 7);

    owner.received.clear();
    QTest::keyClick(grid.get(), Qt::Key_Return);
    // Return moves the focus from row 2 to row 3 and selects there before it is reported, so the
    // last notification carries the cell arrived at, not the one left.
    EXPECT_EQ(owner.Codes(), (std::vector<int>{GridNotify::KeyDown, GridNotify::SelChanging,
                                               GridNotify::SelChanged, GridNotify::FocusChanged,
                                               GridNotify::Return}));
    EXPECT_EQ(owner.received.back().row, 3);
    EXPECT_EQ(owner.received.back().col, 1);

    // A cell right-clicked takes the focus and the selection before the owner shows its menu;
    // outside the cells the owner is told of no cell.
    const struct {
        QPoint point;
        CCellID cell;
        std::vector<int> codes;
    } clicks[] = {
        {QPoint(150, 30),
         {1, 1},
         {GridNotify::FocusChanged, GridNotify::FocusChanged, GridNotify::RightClick}},
        {QPoint(150, 390), {-1, -1}, {GridNotify::RightClick}},
    };
    for (const auto& c : clicks) {
        owner.received.clear();
        QContextMenuEvent event(QContextMenuEvent::Mouse, c.point,
                                grid->viewport()->mapToGlobal(c.point));
        QCoreApplication::sendEvent(grid->viewport(), &event);
        ASSERT_EQ(owner.Codes(), c.codes);
        EXPECT_EQ((CCellID{owner.received.back().row, owner.received.back().col}), c.cell);
    }
    // Checked after both clicks, so it also shows that the one outside the cells took neither
    // focus nor selection away.
    EXPECT_EQ(grid->GetFocusCell(), (CCellID{1, 1}));
    EXPECT_TRUE(grid->IsCellSelected(1, 1));
    EXPECT_EQ(grid->GetSelectedCount(), 1);
}

// A cell that notes where it was right-clicked and how many notifications its owner had then.
class RightClickedCell : public CGridCell {
public:
    static const GridCellClass* GetThisClass() {
        static const GridCellClass cellClass{
            "RightClickedCell",
            [] { return std::unique_ptr<CGridCellBase>(new RightClickedCell); }};
        return &cellClass;
    }
    void OnRClick(GridPoint point) override {
        // The number of notifications at this moment fixes the cell's place in the order of
        // events; without an owner set it is 0.
        clicks.push_back({point, owner ? owner->received.size() : 0});
    }
    struct Click {
        GridPoint point;
        std::size_t notifiedBefore;
    };
    // Static, because the grid creates the cell and the test cannot hand it anything. The pointer
    // is not owning, and the test must set it back to null before its owner goes out of scope.
    inline static const RecordingOwner* owner = nullptr;
    inline static std::vector<Click> clicks;
};

TEST_F(CGridCtrlTest, ARightClickedCellHearsOfItsPointBeforeTheOwnerShowsItsMenu) {
    auto grid = MakeGrid(10, 3, 1, 1, CGridCtrl::s_dwDefaultStyle);
    RecordingOwner owner;
    grid->SetOwner(&owner);
    grid->SetCellType(2, 2, RightClickedCell::GetThisClass());
    RightClickedCell::owner = &owner;
    RightClickedCell::clicks.clear();
    QPoint origin;
    ASSERT_TRUE(grid->GetCellOrigin(2, 2, &origin));
    // The point is built from the cell's origin, so the cell should hear exactly the (5, 3) added
    // here.
    const QPoint point = origin + QPoint(5, 3);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, grid->viewport()->mapToGlobal(point));
    QCoreApplication::sendEvent(grid->viewport(), &event);
    ASSERT_EQ(RightClickedCell::clicks.size(), 1u);
    EXPECT_EQ(RightClickedCell::clicks[0].point, (GridPoint{5, 3}));
    ASSERT_FALSE(owner.received.empty());
    EXPECT_EQ(owner.received.back().hdr.code, GridNotify::RightClick);
    // All but the last notification had arrived when the cell was called, and the last is the
    // right click, so the cell came just before it.
    EXPECT_EQ(RightClickedCell::clicks[0].notifiedBefore, owner.received.size() - 1)
        << "the owner hears of the click after the cell";
    RightClickedCell::owner = nullptr;
}

TEST_F(CGridCtrlTest, ScrollingEndsAnOpenEditorAndKeepsWhatWasTyped) {
    auto grid = MakeGrid(100, 3, 1, 1, CGridCtrl::s_dwDefaultStyle | kBothBars, 300, 200);
    grid->SetFocusCell({1, 1});
    // Typing a letter on the focus cell opens the editor with that letter already in it.
    QTest::keyClick(grid.get(), Qt::Key_X);
    ASSERT_NE(grid->GetInPlaceEdit(), nullptr);
    grid->OnVScroll(CGridCtrl::SB_PAGEDOWN);
    EXPECT_EQ(grid->GetInPlaceEdit(), nullptr);
    // The editor closed by storing its text, not by dropping it.
    EXPECT_EQ(grid->GetItemText(1, 1), L"x");
}

// An edit the core opened on a cell other than the focus cell, or one whose focus went, ends on
// scrolling too instead of staying where its cell was.
TEST_F(CGridCtrlTest, ScrollingEndsAnEditOfACellThatIsNotTheFocusCell) {
    const struct {
        const char* what;
        CCellID focus;
    } cases[] = {{"another cell has the focus", {2, 2}}, {"no cell has the focus", {}}};
    for (const auto& c : cases) {
        auto grid = MakeGrid(100, 3, 1, 1, CGridCtrl::s_dwDefaultStyle | kBothBars, 300, 200);
        grid->SetFocusCell({1, 1});
        grid->OnEditCell(3, 1, 'x');
        ASSERT_NE(grid->GetInPlaceEdit(), nullptr) << c.what;
        // Moved after the editor is open, so the edited cell (3, 1) and the focus cell differ when
        // the scroll comes. The empty id stands for no cell.
        grid->SetFocusCell(c.focus);
        grid->OnVScroll(CGridCtrl::SB_PAGEDOWN);
        EXPECT_EQ(grid->GetInPlaceEdit(), nullptr) << c.what;
        // The text has to land in the cell that was edited, not in the one that has the focus.
        EXPECT_EQ(grid->GetItemText(3, 1), L"x") << c.what;
    }
}

TEST_F(CGridCtrlTest, ANegativeReplySwallowsAKeyAndEnterNeverPressesTheDefaultButton) {
    for (int reply : {0, -1}) {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        // Adding the grid to the layout makes it a child of the dialog, which deletes it, so it is
        // created with new and not freed here.
        auto* grid = new CGridCtrl(5, 2, 1, 1);
        layout->addWidget(grid);
        auto* ok = new QPushButton("OK");
        // A dialog passes Return on to its default button, so a key the grid let through would
        // click OK and accept the dialog.
        ok->setDefault(true);
        layout->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        RecordingOwner owner;
        // 0 lets the grid go on with the key, and -1 tells it that the owner has dealt with it.
        owner.replies[GridNotify::KeyDown] = reply;
        grid->SetOwner(&owner);
        grid->SetFocusCell({1, 1});
        dialog.show();
        grid->setFocus();

        QTest::keyClick(grid, Qt::Key_Return);
        // Rejected is also the result of a dialog that was never closed, so the check that it is
        // still visible is needed as well.
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << reply;
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(grid, Qt::Key_Escape);
        // Escape closes the dialog unless the owner swallows it.
        EXPECT_EQ(dialog.isVisible(), reply < 0) << reply;
    }
}

} // namespace
