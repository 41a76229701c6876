// The title tip: the whole text of a cell too narrow for it, over the cell while the mouse rests
// there, gone when the mouse leaves, a key is pressed or an edit starts.
#include "KorvantUI/grid/CTitleTip.h"

#include "KorvantUI/grid/CGridCtrl.h"
#include "tests/KorvantUI/grid/TestGrids.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

const wchar_t* const kLongText = L"a text far too long for a column of one hundred pixels";
constexpr QPoint kLongCell{150, 50}, kShortCell{150, 70}, kEmptyCell{150, 90}, kNoCell{250, 50};

class TitleTipTest : public GridWindowTest {
protected:
    void SetUp() override {
        GridWindowTest::SetUp();
        build();
    }
    // 10 rows and 2 columns of 20 × 100 pixels, one fixed row and column, in a window that
    // scrolls; cell (2, 1) holds a long text, cell (3, 1) a short one.
    void build() {
        grid = MakeGrid(10, 2, 1, 1, CGridCtrl::s_dwDefaultStyle | CGridCtrl::WS_VSCROLL, 300, 150);
        grid->SetItemText(2, 1, kLongText);
        grid->SetItemText(3, 1, L"fits");
        // Tips show only while the program has the focus.
        grid->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(grid.get()));
        grid->setFocus();
        ASSERT_TRUE(QApplication::focusWidget());
        // Qt drops a move to where the mouse is: each test starts away from the cells.
        hover(kNoCell);
    }
    void hover(QPoint point) { QTest::mouseMove(grid->viewport(), point); }
    CTitleTip* tip() const { return grid->viewport()->findChild<CTitleTip*>(); }
    bool tipShown() const { return tip() && tip()->isVisible(); }

    std::unique_ptr<CGridCtrl> grid;
};

TEST_F(TitleTipTest, ATipShowsTheWholeTextOfACellTooNarrowForItOnly) {
    const struct {
        QPoint over;
        bool shown;
    } cases[] = {{kLongCell, true}, {kShortCell, false}, {kEmptyCell, false}};
    for (const auto& c : cases) {
        build();
        hover(c.over);
        EXPECT_EQ(tipShown(), c.shown) << c.over.x() << "," << c.over.y();
    }
    build();
    hover(kLongCell);
    ASSERT_TRUE(tipShown());
    EXPECT_EQ(tip()->ShownText(), QStringLiteral(" %1 ").arg(QString::fromWCharArray(kLongText)));
    // Over the cell, from its top left, as wide as the text and as high as the cell.
    EXPECT_EQ(tip()->geometry().topLeft(), grid->viewport()->mapToGlobal(QPoint(100, 40)));
    EXPECT_GT(tip()->width(), kColWidth);
    EXPECT_EQ(tip()->height(), kRowHeight - 1);
    EXPECT_TRUE(tip()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(tip()->windowFlags() & Qt::WindowTransparentForInput);
}

TEST_F(TitleTipTest, TheTipGoesWhenTheMouseLeavesItsCellAndComesBackFromAnotherCell) {
    hover(kLongCell);
    hover(kLongCell + QPoint(30, 5));
    EXPECT_TRUE(tipShown()) << "the mouse is still over the cell";
    hover(kShortCell);
    EXPECT_FALSE(tipShown());
    hover(kLongCell);
    EXPECT_TRUE(tipShown()) << "back from another cell";

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(grid->viewport(), &leave);
    EXPECT_FALSE(tipShown());
    hover(kLongCell + QPoint(1, 0));
    EXPECT_TRUE(tipShown()) << "back from outside the grid";

    // Right of the last column is no cell: the tip goes, and shows again on the way back.
    hover(kNoCell);
    EXPECT_FALSE(tipShown());
    hover(kLongCell);
    EXPECT_TRUE(tipShown());
}

TEST_F(TitleTipTest, AKeyHidesTheTipAndReachesTheGridAndTheTipWaitsForAnotherCell) {
    grid->SetFocusCell({2, 1});
    hover(kLongCell);
    ASSERT_TRUE(tipShown());
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_FALSE(tipShown());
    EXPECT_EQ(grid->GetFocusCell(), (CCellID{3, 1}));
    hover(kLongCell + QPoint(1, 0));
    EXPECT_FALSE(tipShown()) << "still the same cell";
    hover(kShortCell);
    hover(kLongCell);
    EXPECT_TRUE(tipShown());
}

TEST_F(TitleTipTest, AClickThroughTheTipActsOnTheCellBelowAndADoubleClickEditsIt) {
    hover(kLongCell);
    ASSERT_TRUE(tipShown());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, kLongCell);
    EXPECT_FALSE(tipShown());
    EXPECT_TRUE(grid->IsCellSelected(2, 1));
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, kLongCell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, kLongCell);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, kLongCell);
    ASSERT_NE(grid->GetInPlaceEdit(), nullptr);
    // An open editor shows the whole text itself.
    hover(kShortCell);
    hover(kLongCell);
    EXPECT_FALSE(tipShown());
}

TEST_F(TitleTipTest, NoTipWithTipsOffOrWhileTheRightButtonIsDown) {
    grid->EnableTitleTips(false);
    hover(kLongCell);
    EXPECT_FALSE(tipShown());
    grid->EnableTitleTips(true);
    QTest::mousePress(grid->viewport(), Qt::RightButton, {}, kShortCell);
    hover(kLongCell);
    EXPECT_FALSE(tipShown());
    QTest::mouseRelease(grid->viewport(), Qt::RightButton, {}, kShortCell);
    hover(kShortCell);
    hover(kLongCell);
    EXPECT_TRUE(tipShown());
}

TEST_F(TitleTipTest, ScrollingHidesTheTip) {
    hover(kLongCell);
    ASSERT_TRUE(tipShown());
    grid->OnVScroll(CGridCtrl::SB_LINEDOWN);
    EXPECT_FALSE(tipShown());
}

} // namespace
