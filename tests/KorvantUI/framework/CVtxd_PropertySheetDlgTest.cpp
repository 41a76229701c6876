// The tabbed object dialog: its pages by class and position, table-editor pages that come and
// go with the dialog's size, the watch window's pages with their tab colours, a template
// without a place for the sheet, and list pages that never stretch a column below nothing.
#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

#include "KorvantBase/OLObject.h"
#include "KorvantUI/framework/CListCtrlPropertyPage.h"
#include "KorvantUI/framework/CWatchWindowPage.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/StackedTabRows.h"
#include "KorvantUI/grid/CGridCtrl.h"
#include "KorvantUI/grid/ListEditorPage.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "tests/support/RecordingFacade.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <typeindex>

namespace {

constexpr int sheetTemplateId = 9401;
constexpr int bareTemplateId = 9402;
constexpr int controlsTemplateId = 9403;
constexpr int entranceId = 9404;

constexpr std::array<DialogControlRow, 2> sheetRows = {{
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 7, 200, 100},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 50, 112, 160, 14},
}};
constexpr DialogTemplate sheetLayout{sheetTemplateId, 0, 214, 130, sheetRows};
// The sheet's placeholder row is left out and the button row is the same as in sheetRows, so a
// failure to create points to the missing place.
constexpr std::array<DialogControlRow, 1> bareRows = {{
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 50, 112, 160, 14},
}};
constexpr DialogTemplate bareLayout{bareTemplateId, 0, 214, 130, bareRows};
constexpr std::array<DialogControlRow, 1> controlsRows = {{
    {entranceId, DialogControlKind::edit, 0, 7, 7, 100, 12},
}};
constexpr DialogTemplate controlsLayout{controlsTemplateId, 0, 200, 100, controlsRows};
constexpr int valuesTemplateId = 9405;
// Value labels as statistics pages have them: their texts stand until the core writes.
constexpr std::array<DialogControlRow, 4> valuesRows = {{
    {9406, DialogControlKind::staticText, 0, 7, 7, 40, 8, u"0"},
    {9407, DialogControlKind::staticText, 0, 7, 17, 40, 8, u"0.00%"},
    {9408, DialogControlKind::staticText, 0, 7, 27, 40, 8, u"100.00%"},
    {9409, DialogControlKind::staticText, 0, 7, 37, 40, 8},
}};
constexpr DialogTemplate valuesLayout{valuesTemplateId, 0, 200, 100, valuesRows};

// Keeps the template number so that one class can build from the full and from the bare template.
// The using-declaration makes AddWatchWindowPages callable from the tests.
class SheetDialog : public CVtxd_PropertySheetDlg {
public:
    SheetDialog(int templateId, ObjLink* link)
        : CVtxd_PropertySheetDlg(templateId, link), templateId_(templateId) {}
    int CreateDlg() override { return Create(templateId_, 0); }
    using CVtxd_PropertySheetDlg::AddWatchWindowPages;

private:
    int templateId_;
};

// The templates are registered for the time of one test, because dialogs and pages are built from
// them by number. A dialog from makeDialog is a local of the test body, so it dies before TearDown
// removes the templates and before the object it links to.
class SheetTest : public testing::Test {
protected:
    void SetUp() override {
        for (const DialogTemplate* layout :
             {&sheetLayout, &bareLayout, &controlsLayout, &valuesLayout})
            DialogTemplates::add(*layout);
        facade.installInLibrary();
    }
    void TearDown() override {
        for (int id : {sheetTemplateId, bareTemplateId, controlsTemplateId, valuesTemplateId})
            DialogTemplates::remove(id);
    }

    std::unique_ptr<SheetDialog> makeDialog(int templateId = sheetTemplateId) {
        return std::make_unique<SheetDialog>(templateId, object.getObjLink());
    }

    RecordingFacade facade;
    OLObject object;
};

// The getters already answer after AddPage, before CreateDlg has built anything. With one page
// both give the same; with two, GetControlsPageB moves on to the newer one while GetControlsPage
// stays.
TEST_F(SheetTest, TheFirstAndTheLastControlsPageAreTellApart) {
    std::unique_ptr<SheetDialog> dialog = makeDialog();
    auto* first = new CControls(controlsTemplateId);
    dialog->AddPage(first);
    EXPECT_EQ(dialog->GetControlsPage(), first);
    EXPECT_EQ(dialog->GetControlsPageB(), first) << "one page is both";
    auto* last = new CControls(controlsTemplateId);
    dialog->AddPage(last);
    ASSERT_EQ(dialog->CreateDlg(), 1);
    EXPECT_EQ(dialog->GetControlsPage(), first);
    EXPECT_EQ(dialog->GetControlsPageB(), last);
    EXPECT_EQ(dialog->GetMatFlowPropPage(), nullptr);
    EXPECT_EQ(dialog->GetActivePage(), first) << "the pages are made from the last";
    EXPECT_NE(DialogTemplates::findControl(*last, entranceId), nullptr);
}

// The action goes out when the page sits on a dialog that has been created. The third and fourth
// cases differ just in onlyWhenActive and both send nothing, so clearing the flag cannot force a
// call from a dialog not yet created.
TEST_F(SheetTest, APageHandsItsActionToTheDialogItIsOnAndOnlyThere) {
    const struct {
        const char* name;
        bool onDialog, created, onlyWhenActive, sent;
    } cases[] = {
        {"outside any dialog", false, false, false, false},
        {"on a created dialog", true, true, true, true},
        {"on a dialog being built", true, false, true, false},
        {"on a dialog not yet created, asked anyway", true, false, false, false},
    };
    for (const auto& c : cases) {
        std::unique_ptr<SheetDialog> dialog = makeDialog();
        auto* page = new CBasePropertyPage(controlsTemplateId);
        // Owns the page in the case where no dialog takes it over; otherwise it stays empty, so
        // the page does not get two owners.
        std::unique_ptr<CBasePropertyPage> loose;
        if (c.onDialog)
            dialog->AddPage(page);
        else
            loose.reset(page);
        if (c.created) {
            ASSERT_TRUE(dialog->CreateDlg());
        }
        // Building the dialog may record calls of its own; they are dropped so that the check for
        // an empty list sees nothing but the effect of the next line.
        facade.clearCalls();
        CBasePropertyPage::invokeOwnerAttribute(page, 7, c.onlyWhenActive);
        const bool sent =
            std::any_of(facade.calls().begin(), facade.calls().end(), [&](const auto& call) {
                return call.operation == "InvokeAttribute" && call.code == 7 &&
                       call.link == dialog->getObjLink();
            });
        EXPECT_EQ(sent, c.sent) << c.name;
        if (!c.sent) {
            EXPECT_TRUE(facade.calls().empty()) << c.name;
        }
    }
}

TEST_F(SheetTest, APageShowsItsTemplatesTextsUntilTheCoreWritesItsValues) {
    std::unique_ptr<SheetDialog> dialog = makeDialog();
    auto* page = new CBasePropertyPage(valuesTemplateId);
    dialog->AddPage(page);
    ASSERT_EQ(dialog->CreateDlg(), 1);
    const std::pair<int, const char*> shown[] = {
        {9406, "0"}, {9407, "0.00%"}, {9408, "100.00%"}, {9409, ""}};
    for (const auto& [id, text] : shown) {
        // The cast gives null for a missing control and for one that is no label, so the assert
        // covers both.
        auto* label = qobject_cast<QLabel*>(DialogTemplates::findControl(*page, id));
        ASSERT_NE(label, nullptr) << id;
        EXPECT_EQ(label->text(), QString::fromLatin1(text)) << id;
    }
}

// A Qt dialog clicks its default button when Enter reaches it, so the grid has to use up the key
// itself. That shows in three ways: the focus cell goes from {1, 1} to {2, 1}, the dialog stays
// visible and no InvokeAttribute call is recorded.
TEST_F(SheetTest, EnterInAGridOnAPageMovesInTheGridAndLeavesTheDialogOpen) {
    std::unique_ptr<SheetDialog> dialog = makeDialog();
    auto* page = new CBasePropertyPage(controlsTemplateId);
    dialog->AddPage(page);
    ASSERT_EQ(dialog->CreateDlg(), 1);
    auto* grid = new CGridCtrl(5, 2, 1, 1, page);
    grid->SetFocusCell({1, 1});
    // Even with OK as the default button.
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("OK"))
            button->setDefault(true);
    dialog->show();
    grid->setFocus();
    facade.clearCalls();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->GetFocusCell(), (CCellID{2, 1}));
    EXPECT_TRUE(dialog->isVisible());
    for (const auto& call : facade.calls())
        EXPECT_NE(call.operation, "InvokeAttribute") << call.code;
}

// Of three pages the one at the given index stays and those after it go; GetPage then answers an
// index past the end with null.
TEST_F(SheetTest, ResettingFromTheFirstPageKeepsIt) {
    std::unique_ptr<SheetDialog> dialog = makeDialog();
    auto* first = new CControls(controlsTemplateId);
    dialog->AddPage(first);
    dialog->AddPage(new CControls(controlsTemplateId));
    dialog->AddPage(new CControls(controlsTemplateId));
    ASSERT_EQ(dialog->CreateDlg(), 1);
    dialog->ResetPropSheet(0);
    EXPECT_EQ(dialog->GetPageCount(), 1);
    EXPECT_EQ(dialog->GetPage(0), first);
    EXPECT_EQ(dialog->GetPage(1), nullptr);
}

// The size to return to is the one at the time the page is added: 300 by 200 is set before, 500 by
// 400 after, and removal brings 300 by 200 back. One list has at most one page, so a second add
// gives null and a second removal does nothing.
TEST_F(SheetTest, ATableEditorPageComesOnceAndTakesItsSizeAlongWhenItGoes) {
    std::unique_ptr<SheetDialog> dialog = makeDialog();
    dialog->AddPage(new CControls(controlsTemplateId));
    ASSERT_EQ(dialog->CreateDlg(), 1);
    OLObject list;
    ObjLink* listLink = list.getObjLink();
    dialog->resize(300, 200);
    ListEditorPage* page = dialog->AddListEditorPage(listLink);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dialog->AddListEditorPage(listLink), nullptr) << "the list has its page";
    EXPECT_EQ(dialog->GetPageCount(), 2);
    // getListObjLink follows the active page: with the editor in front it gives the list's link,
    // after that page is gone the dialog's own.
    dialog->SetActivePage(page);
    EXPECT_EQ(dialog->getListObjLink(), listLink);

    dialog->resize(500, 400);
    dialog->RemoveListEditorPage(listLink);
    EXPECT_EQ(dialog->GetPageCount(), 1);
    EXPECT_EQ(dialog->size(), QSize(300, 200));
    EXPECT_EQ(dialog->getListObjLink(), dialog->getObjLink());
    dialog->RemoveListEditorPage(listLink);
    EXPECT_EQ(dialog->GetPageCount(), 1) << "a list without page changes nothing";
    listLink->forgetIt();
}

TEST_F(SheetTest, ATemplateWithoutPlaceForTheSheetFailsTheDialog) {
    std::unique_ptr<SheetDialog> dialog = makeDialog(bareTemplateId);
    dialog->AddPage(new CControls(controlsTemplateId));
    // The failure shows twice, as the result 0 and as the state kept in the dialog.
    EXPECT_EQ(dialog->CreateDlg(), 0);
    EXPECT_EQ(dialog->inqDialogState(), CBaseDialog::failed);
}

struct TabColor {
    WatchPageKind kind;
    QColor color;
};

// The index in this table is the index of the tab. The expressions stand last, so under protected
// execution the five pages left match the first five rows and the same loop serves both cases.
constexpr std::array<TabColor, 6> watchTabs = {{
    {WatchPageKind::variables, QColor(0, 139, 139)},
    {WatchPageKind::anonymous, QColor(196, 60, 190)},
    {WatchPageKind::callStack, QColor(102, 205, 0)},
    {WatchPageKind::scheduled, QColor(205, 205, 0)},
    {WatchPageKind::suspended, QColor(155, 48, 255)},
    {WatchPageKind::expressions, QColor(255, 165, 0)},
}};

class WatchPagesTest : public SheetTest, public testing::WithParamInterface<bool> {};

TEST_P(WatchPagesTest, AreAddedInTheirOrderAndColoursWithoutExpressionsWhileProtected) {
    // Set before AddWatchWindowPages, so that it already holds while the pages are chosen.
    facade.protectedExecution = GetParam();
    std::unique_ptr<SheetDialog> dialog = makeDialog();
    dialog->AddWatchWindowPages();
    ASSERT_EQ(dialog->CreateDlg(), 1);
    std::size_t expected = GetParam() ? 5 : 6;
    ASSERT_EQ(dialog->GetPageCount(), static_cast<int>(expected));
    for (std::size_t index = 0; index < expected; ++index) {
        auto* page = dynamic_cast<CWatchWindowPage*>(dialog->GetPage(static_cast<int>(index)));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->kind(), watchTabs[index].kind);
        EXPECT_EQ(dialog->GetTabControl()->tabTextColor(static_cast<int>(index)),
                  watchTabs[index].color);
    }
    EXPECT_EQ(dialog->GetWatchWindowPage(WatchPageKind::expressions) != nullptr, !GetParam());
}

INSTANTIATE_TEST_SUITE_P(Execution, WatchPagesTest, testing::Bool());

// Each tab is traced back to its page through pageOf, since its position in a row is not the
// page's index. Then a click in the row farthest from the page must move that row down next to it.
TEST_F(SheetTest, StackedTabsShowEveryPageInRowsAndBringTheChosenRowToThePage) {
    std::unique_ptr<SheetDialog> dialog = makeDialog();
    constexpr int pages = 13;
    for (int index = 0; index < pages; ++index) {
        auto* page = new CBasePropertyPage(controlsTemplateId);
        page->setWindowTitle(QStringLiteral("Page number %1").arg(index));
        dialog->AddPage(page);
    }
    dialog->getPropSheet().EnableStackedTabs(true);
    ASSERT_EQ(dialog->CreateDlg(), 1);
    dialog->show();
    StackedTabRows* rows = dialog->getPropSheet().stackedTabs();
    ASSERT_NE(rows, nullptr);
    ASSERT_GT(rows->rowCount(), 1) << "thirteen tabs do not fit one row of the dialog";
    std::vector<int> shown(pages, 0);
    for (int position = 0; position < rows->rowCount(); ++position) {
        QTabBar* row = rows->shownRow(position);
        EXPECT_LE(row->geometry().right(), rows->width());
        for (int tab = 0; tab < row->count(); ++tab) {
            int page = rows->pageOf(row, tab);
            // Stops on a negative number, which would index outside shown below.
            ASSERT_GE(page, 0);
            EXPECT_EQ(row->tabText(tab), QStringLiteral("Page number %1").arg(page));
            ++shown[page];
        }
    }
    EXPECT_EQ(shown, std::vector<int>(pages, 1)) << "each page has exactly one tab";
    EXPECT_FALSE(dialog->GetTabControl()->isVisible());
    EXPECT_GE(dialog->getPropSheet().y(), rows->geometry().bottom())
        << "the pages lie below the rows";

    // The chosen page is read before the click, because the click reorders the rows. The pointer
    // top stays with its row while shownRow counts places from the top, so the same row is found
    // at rowCount() - 1 afterwards.
    QTabBar* top = rows->shownRow(0);
    const int chosen = rows->pageOf(top, top->count() - 1);
    top->tabBarClicked(top->count() - 1);
    EXPECT_EQ(dialog->GetActiveIndex(), chosen);
    EXPECT_TRUE(dialog->GetPage(chosen)->isVisible());
    QTabBar* nextToPage = rows->shownRow(rows->rowCount() - 1);
    EXPECT_EQ(nextToPage, top) << "the chosen row moves next to the page";
    EXPECT_EQ(rows->pageOf(nextToPage, nextToPage->currentIndex()), chosen);
    // QRect::bottom is the last pixel inside: a row at y 20 with height 20 ends at 39, and 39 + 1
    // is compared with a total height of 40.
    EXPECT_EQ(nextToPage->geometry().bottom() + 1, rows->height());
}

// The list's column count has to match the three widths. The array is static, so it is there
// before the base class is constructed and outlives it.
class WatchListPage : public CListCtrlPropertyPage {
public:
    static constexpr std::array<double, 3> widths = {100, 120, 80};
    WatchListPage() : CListCtrlPropertyPage(0, typeid(WatchListPage), widths) {
        list().setColumnCount(3);
    }
};

// Column 1 gets what the others leave. At 150 wide, 100 + 80 = 180 is already too much, and the
// negative rest becomes 0. At 400, with a frame of 1 for example, it is 400 - 2 - 180 = 218.
TEST(CListCtrlPropertyPageTest, AStretchedColumnNeverGoesBelowNothing) {
    RecordingFacade facade;
    WatchListPage page;
    page.InitialColsResize(400);
    page.ResizeWindow(QRect(0, 0, 150, 100), 1);
    EXPECT_EQ(page.list().columnWidth(1), 0) << "the others take more than the page has";
    // Sets the neighbours to known widths again, so that the 180 in the last check holds whatever
    // the earlier resizes made of them.
    page.list().setColumnWidth(0, 100);
    page.list().setColumnWidth(2, 80);
    page.ResizeWindow(QRect(0, 0, 400, 100), 1);
    EXPECT_EQ(page.list().columnWidth(1), 400 - 2 * page.list().frameWidth() - 180);
}

} // namespace
