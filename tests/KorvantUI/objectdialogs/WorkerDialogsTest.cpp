// The worker's and the workplace's dialogs against the recording facade: their pages in order
// and colour, the shift calendar row the worker's Controls page leaves out, the actions their
// buttons send, the worker's statistics rows and the workplace's distribution hints.
#include "KorvantBase/OLObject.h"
#include "KorvantUI/framework/CVantrixPropertySheet.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"
#include "KorvantUI/objectdialogs/CNwWorkerDialog.h"
#include "KorvantUI/objectdialogs/CNwWorkplaceDialog.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/pages/CExporterControls.h"
#include "KorvantUI/objectdialogs/pages/CNwWorkerAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwWorkplaceAttr.h"
#include "KorvantUI/objectdialogs/pages/CWorkerStatistics.h"
#include "KorvantUI/objectdialogs/pages/CWorkplaceTimes.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QTabBar>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Works for any tab widget with count and tabText; the result keeps the order of the tabs.
template <class Tabs> std::vector<QString> workerTabTitles(const Tabs& tabs) {
    std::vector<QString> titles;
    for (int index = 0; index < tabs.count(); ++index)
        titles.push_back(tabs.tabText(index));
    return titles;
}

// Installs the recording facade and supplies one object, on whose link the tests open their
// dialogs.
class WorkerDialogsTest : public testing::Test {
protected:
    void SetUp() override { facade.installInLibrary(); }

    RecordingFacade facade;
    OLObject object;
};

TEST_F(WorkerDialogsTest, EachDialogListsItsPagesInOrderAndColour) {
    CNwWorkerDialog worker(object.getObjLink());
    CNwWorkplaceDialog workplace(object.getObjLink());
    using Kind = BlockPageKind;
    // The dialogs are held by reference to their base, so one table can drive two different
    // classes. Titles and kinds run in parallel: the entry at an index describes the tab at that
    // index.
    const struct {
        const char* dialog;
        BlockDialog& shown;
        std::vector<QString> titles;
        std::vector<Kind> kinds;
    } cases[] = {
        {"worker",
         worker,
         {"Attributes", "Failures", "Controls", "Statistics", "User-defined"},
         {Kind::attributes, Kind::failures, Kind::controls, Kind::statistics, Kind::userDefined}},
        {"workplace",
         workplace,
         {"Attributes", "Times", "Controls", "User-defined"},
         {Kind::attributes, Kind::times, Kind::controls, Kind::userDefined}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        ASSERT_EQ(c.shown.CreateDlg(), 1);
        // Compares the whole list, so a page too many, missing or out of place fails here before
        // the colours are looked at.
        EXPECT_EQ(workerTabTitles(*c.shown.GetTabControl()), c.titles);
        // The expected colour comes from the page kind and not from a number written here, so a
        // changed palette needs no change in this test.
        for (std::size_t index = 0; index < c.kinds.size(); ++index)
            EXPECT_EQ(c.shown.GetTabControl()->tabTextColor(static_cast<int>(index)),
                      BlockPageKinds::tabColor(c.kinds[index]))
                << index;
        // Holds for the worker too, although it has a Failures page.
        EXPECT_FALSE(c.shown.isFailedVisible());
    }
}

// The exporter's Controls page has the shift calendar row; the worker's dialog hides it.
TEST_F(WorkerDialogsTest, TheWorkersControlsPageShowsNoShiftCalendar) {
    CNwWorkerDialog dialog(object.getObjLink());
    ASSERT_EQ(dialog.CreateDlg(), 1);
    CExporterControls* controls = dialog.GetExporterControlsPage();
    ASSERT_NE(controls, nullptr);
    // The control has to exist: otherwise the check for a hidden row would say nothing about the
    // dialog having hidden it.
    ASSERT_NE(DialogTemplates::findControl(*controls, CExporterControls::shiftCalendarId), nullptr)
        << "the page's template has the row";
    EXPECT_FALSE(PageRows::isShown(*controls, CExporterControls::shiftCalendarId));
    EXPECT_FALSE(PageRows::isShown(*controls, 3021));
    // Another row of the same page is still shown, so it is the row that is hidden and not the
    // whole page.
    EXPECT_TRUE(PageRows::isShown(*controls, CExporterControls::releaseId));
}

TEST_F(WorkerDialogsTest, TheServicesButtonsAndTheirTogglesSendTheirActions) {
    CNwWorkerDialog worker(object.getObjLink());
    CNwWorkplaceDialog workplace(object.getObjLink());
    ASSERT_EQ(worker.CreateDlg(), 1);
    ASSERT_EQ(workplace.CreateDlg(), 1);
    CNwWorkerAttr* workerPage = worker.GetNwWorkerAttrPage();
    CNwWorkplaceAttr* workplacePage = workplace.GetNwWorkplaceAttrPage();
    ASSERT_NE(workerPage, nullptr);
    ASSERT_NE(workplacePage, nullptr);
    // Each row pairs the button that opens the services and the toggle beside it with the action
    // codes they must send. The codes differ between the two dialogs: 425 and 420 for the worker,
    // 450 and 451 for the workplace.
    const struct {
        const char* page;
        QAbstractButton* button;
        QAbstractButton* toggle;
        int services;
        int inherit;
    } cases[] = {
        {"worker", workerPage->servicesButton(), &workerPage->servicesInherit, 425, 420},
        {"workplace", workplacePage->servicesButton(), &workplacePage->servicesInherit, 450, 451},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_NE(c.button, nullptr);
        // Removes the calls of the row before and those made while the dialogs were created.
        facade.clearCalls();
        c.button->click();
        c.toggle->click();
        // Both dialogs were opened on the same object, so the worker's link is the expected one in
        // the workplace's row as well.
        const ObjLink* link = worker.getObjLink();
        // Compares all recorded calls, so a click may cause nothing besides its one action.
        EXPECT_EQ(facade.calls(),
                  (std::vector<RecordingFacade::Call>{{"InvokeAttribute", link, c.services},
                                                      {"InvokeAttribute", link, c.inherit}}));
    }
    EXPECT_EQ(workplacePage->station.field().getObjFilter(), std::string(":Importer"));
}

TEST_F(WorkerDialogsTest, TheWorkersStatisticsShowAndHideEveryRowAndHeading) {
    CNwWorkerDialog dialog(object.getObjLink());
    ASSERT_EQ(dialog.CreateDlg(), 1);
    CWorkerStatistics* page = dialog.GetWorkerStatisticsPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->statistics.checkBox().text(), "Exporter statistics");
    // Starts with the three headings; the loop below adds the caption and the value of each row,
    // so a row added to the page's table is checked without a change here.
    std::vector<int> ids = {CWorkerStatistics::servicesTitleId, CWorkerStatistics::exporterTitleId,
                            CWorkerStatistics::workerTitleId};
    for (const CWorkerStatistics::Row& row : CWorkerStatistics::rows()) {
        ids.push_back(row.captionId);
        ids.push_back(row.value);
    }
    // Hidden first and shown afterwards, so the second round proves that the rows come back.
    for (bool visible : {false, true}) {
        page->SetStatValuesVisible(visible);
        for (int id : ids)
            EXPECT_EQ(page->isShown(id), visible) << id;
    }
}

// The hint line shows the parameters of the distribution picked in the field in focus; no
// selection leaves it as it was.
TEST_F(WorkerDialogsTest, TheWorkplaceTimesShowTheSyntaxOfTheDistributionPicked) {
    CNwWorkplaceDialog dialog(object.getObjLink());
    ASSERT_EQ(dialog.CreateDlg(), 1);
    CWorkplaceTimes* times = dialog.GetWorkplaceTimesPage();
    ASSERT_NE(times, nullptr);
    // The cast gives null when the control is missing and also when it is not a label; the check
    // below covers both.
    auto* hint =
        qobject_cast<QLabel*>(DialogTemplates::findControl(*times, CWorkplaceTimes::hintId));
    ASSERT_NE(hint, nullptr);
    // Both fields get the same list, so the indices used below mean Const for 0, Uniform for 1 and
    // Normal for 2.
    for (ComboEditChCtrl* time : {&times->loadingTime, &times->unloadingTime})
        for (const char16_t* kind : {u"Const", u"Uniform", u"Normal"})
            time->AddString(kind);
    times->unloadingTime.list().setCurrentIndex(1);
    // Setting the index by program does not emit activated, which Qt keeps for a choice by the
    // user, so the test emits it itself.
    Q_EMIT times->unloadingTime.list().activated(1);
    EXPECT_EQ(hint->text(), "Start, Stop");
    // Picks Normal in the other field. The hint is then checked after that field has been given
    // the focus.
    times->loadingTime.SetCurSel(2);
    // sendEvent delivers at once and does not take ownership, so one event on the stack serves
    // both fields.
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(&times->loadingTime.field(), &focus);
    EXPECT_EQ(hint->text(), "Mu, Sigma[, Lower Bound, Upper Bound]") << "the field entered";
    // Index -1 clears the selection. Entering this field then has no distribution to show, and the
    // hint keeps the text of the loading time.
    times->unloadingTime.list().setCurrentIndex(-1);
    QApplication::sendEvent(&times->unloadingTime.field(), &focus);
    EXPECT_EQ(hint->text(), "Mu, Sigma[, Lower Bound, Upper Bound]") << "nothing picked there";
}

} // namespace
