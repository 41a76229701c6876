// The failures page of a station's dialog: its grid's columns, what its buttons and grid clicks
// hand to the core, which profiles "Delete" is offered for, and the grid's margins.
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"

#include "KorvantBase/OLObject.h"
#include "KorvantUI/objectdialogs/CPlaceDialog.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Drives the failures page through its buttons, its grid's selection and hand-made grid
// notifications, then compares the facade's log or the widgets' state with what is expected. SetUp
// gives the grid a header and two profiles and clears the log, so a test sees its own calls alone.
// The selection is the link between the steps: a test selects a row first, and the buttons and
// clicks then act on that row. Grid rows count the header as 0, whereas the core is asked about
// profiles counted from 0.
class CFailuresListTest : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        dialog = std::make_unique<CPlaceDialog>(station.getObjLink());
        ASSERT_EQ(dialog->CreateDlg(), 1);
        dialog->show();
        page = dialog->GetFailuresListPage();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->createPage());
        // Two profiles, as the core writes them.
        page->grid.SetRowCount(3);
        // Row 0 is the header, so the two profiles are rows 1 and 2 of the three.
        page->formatRow(1);
        page->formatRow(2);
        facade.clearCalls();
    }

    // The range spans all columns of one row, from 0 to columnCount - 1, as the grid's single row
    // selection does.
    void selectRow(int row) {
        page->grid.SetSelectedRange(row, 0, row, CFailuresList::columnCount - 1);
    }
    // Just the code is filled in, so the row has to come from the selection made beforehand.
    void clickGrid() {
        GridNotification click;
        click.hdr.code = GridNotify::Click;
        page->OnGridNotify(click);
    }
    // Builds the log expected for these action codes in this order. Compared with the whole log,
    // an empty list demands that no call of any kind was made.
    std::vector<RecordingFacade::Call> invoked(std::vector<int> codes) const {
        std::vector<RecordingFacade::Call> calls;
        for (int code : codes)
            calls.push_back({"InvokeAttribute", dialog->getObjLink(), code});
        return calls;
    }

    RecordingFacade facade;
    OLObject station;
    std::unique_ptr<CPlaceDialog> dialog;
    CFailuresList* page = nullptr;
};

TEST_F(CFailuresListTest, TheGridHasItsNineColumnsUnderOneHeaderRow) {
    const wchar_t* headers[] = {L"Active", L"Name", L"Availability", L"MTTR",    L"Mode",
                                L"Start",  L"Stop", L"Interval",     L"Duration"};
    ASSERT_EQ(page->grid.GetColumnCount(), CFailuresList::columnCount);
    EXPECT_EQ(page->grid.GetFixedRowCount(), 1);
    EXPECT_EQ(page->grid.GetFixedColumnCount(), 0);
    for (int col = 0; col < CFailuresList::columnCount; ++col)
        EXPECT_EQ(page->grid.GetItemText(0, col), headers[col]) << col;
    EXPECT_TRUE(page->grid.GetListMode());
    EXPECT_TRUE(page->grid.GetSingleRowSelection());
    // The cell lies in the first profile's row, which SetUp has passed through formatRow.
    EXPECT_TRUE(page->grid.IsCellTypeCheckbox(1, 0));
}

TEST_F(CFailuresListTest, EditAndDeleteSendNothingWithoutASelectedRow) {
    page->button(CFailuresList::editId)->click();
    page->button(CFailuresList::deleteId)->click();
    EXPECT_EQ(facade.calls(), invoked({}));
    // "New" needs no row. Its call also proves that the buttons do reach the facade, so the empty
    // log above means something.
    page->button(CFailuresList::newId)->click();
    EXPECT_EQ(facade.calls(), invoked({CFailuresList::actionNew}));
}

TEST_F(CFailuresListTest, EditAndDeleteActOnTheSelectedRowAndSelectItAgain) {
    selectRow(2);
    // Taken before the clicks, because the callback below wipes the selection during each action.
    // The page must therefore put it back after the core returns, not before the call.
    const CCellRange selected = page->grid.GetSelectedCellRange();
    // The core rewrites the grid meanwhile.
    facade.onInvoke = [this](ObjLink*, int) { page->grid.SetSelectedRange(-1, -1, -1, -1); };
    page->button(CFailuresList::editId)->click();
    EXPECT_EQ(page->grid.GetSelectedCellRange(), selected);
    // Sends its action only because the page restored the selection after "Edit"; with the wiped
    // selection nothing would be sent.
    page->button(CFailuresList::deleteId)->click();
    EXPECT_EQ(page->grid.GetSelectedCellRange(), selected);
    // A double click on the grid counts as "Edit", hence the third expected action.
    GridNotification doubleClick;
    doubleClick.hdr.code = GridNotify::DoubleClick;
    page->OnGridNotify(doubleClick);
    EXPECT_EQ(facade.calls(), invoked({CFailuresList::actionEdit, CFailuresList::actionDelete,
                                       CFailuresList::actionEdit}));
}

TEST_F(CFailuresListTest, DeleteIsOfferedForTheStationsOwnProfilesOnly) {
    // The set holds profile indexes from 0: 1 is the profile in grid row 2, and row 1 asks for
    // index 0, which is missing from it.
    facade.deletableFailures = {1}; // the first profile is inherited
    QAbstractButton* remove = page->button(CFailuresList::deleteId);
    selectRow(1);
    clickGrid();
    EXPECT_FALSE(remove->isEnabled());
    selectRow(2);
    clickGrid();
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_EQ(facade.calls(), (std::vector<RecordingFacade::Call>{
                                  {"IsFailureProfileDeletable", dialog->getObjLink(), 0},
                                  {"IsFailureProfileDeletable", dialog->getObjLink(), 1}}));
    // A click beside every row leaves the button as it is.
    page->grid.SetSelectedRange(-1, -1, -1, -1);
    // With the set empty, a question to the core would be answered with no and disable the button.
    // That it stays enabled shows that the click changed nothing.
    facade.deletableFailures = {};
    clickGrid();
    EXPECT_TRUE(remove->isEnabled());
}

TEST_F(CFailuresListTest, TheGridKeepsEqualMarginsAndTheGroupBoxEndsBelowIt) {
    dialog->SetActivePage(page);
    for (const QSize size : {QSize(500, 300), QSize(640, 420)}) {
        page->resize(size);
        // Lets pending resize and layout events run, so that the geometries read below belong to
        // the new size.
        QCoreApplication::processEvents();
        const QRect grid = page->grid.geometry();
        const int left = grid.left();
        // QRect::right() is the last column inside the rectangle, hence the 1. In a page 500 wide
        // with a left margin of 7, for example, the grid's right must be 492, as 500 - 1 - 492 =
        // 7.
        EXPECT_EQ(page->width() - 1 - grid.right(), left) << size.width();
        EXPECT_EQ(page->height() - 1 - grid.bottom(), left) << size.width();
        // bottom() + 1 is the first line below the button, and 5 more pixels separate it from the
        // grid.
        EXPECT_EQ(grid.top(), page->button(CFailuresList::newId)->geometry().bottom() + 1 + 5);
        const auto* box = page->findChild<QGroupBox*>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->geometry().bottom(), grid.bottom() + 3);
    }
}

} // namespace
