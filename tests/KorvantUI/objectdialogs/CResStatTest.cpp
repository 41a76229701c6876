// The statistics page of a station's dialog: which rows its switch shows, the creation table's
// "Open", and the actions its buttons hand to the core.
#include "KorvantUI/objectdialogs/pages/CResStat.h"

#include "KorvantBase/OLObject.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CPlaceDialog.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Each test works on the statistics page inside a real station dialog. The page is taken from the
// created dialog, created itself and made the active one. The calls recorded on the way are
// cleared last, so a test sees just what its own clicks send.
class CResStatTest : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        dialog = std::make_unique<CPlaceDialog>(station.getObjLink());
        ASSERT_EQ(dialog->CreateDlg(), 1);
        dialog->show();
        page = dialog->GetResStatPage();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->createPage());
        dialog->SetActivePage(page);
        facade.clearCalls();
    }
    // Visible within the page, whether or not the dialog is on the screen.
    bool shown(int id) const {
        // Stays null when no child has the id, so a missing control counts as not shown. Were an
        // id used twice, the last child found would decide.
        const QWidget* control = nullptr;
        for (QWidget* child : page->findChildren<QWidget*>())
            if (DialogTemplates::controlId(*child) == id)
                control = child;
        return control && control->isVisibleTo(page);
    }

    // Members are destroyed in reverse order, so the dialog goes before the station whose link it
    // was given and before the facade. Keep this order; page is merely a view into the dialog and
    // owns nothing.
    RecordingFacade facade;
    OLObject station;
    std::unique_ptr<CPlaceDialog> dialog;
    CResStat* page = nullptr;
};

TEST_F(CResStatTest, TheSwitchShowsTheValueRowsButNeverRelFullNorTheOptionalOnes) {
    // Showing comes first, so the second pass proves that rows already visible are hidden again.
    // The controls after the inner loop must give the same answer in both passes, as the switch
    // has no hold over them.
    for (bool visible : {true, false}) {
        page->SetStatValuesVisible(visible);
        for (const CResStat::Row& row : CResStat::statisticsRows()) {
            EXPECT_EQ(shown(row.labelId), visible) << row.labelId;
            EXPECT_EQ(shown(row.value), visible) << row.value;
        }
        EXPECT_FALSE(shown(CResStat::relFull)) << visible;
        EXPECT_FALSE(shown(2181)) << visible;
        EXPECT_FALSE(shown(CResStat::waitingResources)) << visible;
        EXPECT_FALSE(shown(CResStat::energyStatisticsId)) << visible;
        EXPECT_TRUE(shown(CResStat::statisticsId)) << visible;
    }
    // The switch is off at this point, so the energy button is seen to follow its own setter and
    // not the value rows.
    page->SetEnergyButtonVisible(true);
    EXPECT_TRUE(shown(CResStat::energyStatisticsId));
}

TEST_F(CResStatTest, OpenFollowsTheCreationTableSwitch) {
    QAbstractButton* open = page->button(CResStat::openCreationTableId);
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->isEnabled());
    // click() toggles the box as a user would. The first click turns the table on and the second
    // turns it off again, and the button has to follow both ways.
    page->creationTable.checkBox().click();
    EXPECT_TRUE(open->isEnabled());
    page->creationTable.checkBox().click();
    EXPECT_FALSE(open->isEnabled());
}

TEST_F(CResStatTest, TheButtonsHandTheirActionsToTheCore) {
    // The button for the creation table is disabled while this box is off, and click() on a
    // disabled button does nothing. Without this line the third call would be missing.
    page->creationTable.SetCheckBox(true);
    for (int id :
         {CResStat::energyStatisticsId, CResStat::waitingTimesId, CResStat::openCreationTableId})
        page->button(id)->click();
    const ObjLink* link = dialog->getObjLink();
    // The calls must come in the order of the clicks, each with the dialog's own link.
    EXPECT_EQ(facade.calls(), (std::vector<RecordingFacade::Call>{
                                  {"InvokeAttribute", link, CResStat::actionEnergyStatistics},
                                  {"InvokeAttribute", link, CResStat::actionWaitingTimes},
                                  {"InvokeAttribute", link, CResStat::actionOpenCreationTable}}));
}

TEST(CResStatAlone, APageWithoutItsObjectsDialogSendsNothing) {
    ASSERT_TRUE(UiApplication::ensure());
    RecordingFacade facade;
    facade.installInLibrary();
    // The page has no dialog around it and so no object to act on. The click must then be dropped
    // without a call and without a crash.
    CResStat page;
    ASSERT_TRUE(page.createPage());
    page.button(CResStat::waitingTimesId)->click();
    EXPECT_TRUE(facade.calls().empty());
}

} // namespace
