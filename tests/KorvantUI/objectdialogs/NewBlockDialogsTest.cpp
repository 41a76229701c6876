// The dialogs of the dismantling station, the robot and the exporter against the recording
// facade: their pages in order and colour, the adjustments each makes to the shared pages, and
// the rules and actions of their own pages.
#include "KorvantBase/OLObject.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CImporterPropSheet.h"
#include "KorvantUI/objectdialogs/CNwDismantle_Dialog.h"
#include "KorvantUI/objectdialogs/CNwExporterDialog.h"
#include "KorvantUI/objectdialogs/CNwRoboterDialog.h"
#include "KorvantUI/objectdialogs/pages/CDismantleAttr.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"
#include "KorvantUI/objectdialogs/pages/CExporterAttr.h"
#include "KorvantUI/objectdialogs/pages/CExporterStatistics.h"
#include "KorvantUI/objectdialogs/pages/CNwRoboterAttr.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTabBar>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A template because it reads both a dialog's tab control and the importer page's inner sheet; the
// type only needs count() and tabText(). Titles come back in tab order, so comparing the vectors
// checks the order too.
template <class Tabs> std::vector<QString> tabTitlesOf(const Tabs& tabs) {
    std::vector<QString> titles;
    for (int index = 0; index < tabs.count(); ++index)
        titles.push_back(tabs.tabText(index));
    return titles;
}

// Returns -1 when the page has no control with this id. Qt measures y() from the parent widget, so
// two results can be compared only for controls with the same parent.
int topOfControl(const QWidget& page, int id) {
    const QWidget* control = DialogTemplates::findControl(page, id);
    return control ? control->y() : -1;
}

// Acts as the user's pick: setCurrentIndex alone does not emit activated, so the signal is sent
// afterwards, with the new entry already current.
void choose(ComboChCtrl& list, int entry) {
    list.list().setCurrentIndex(entry);
    Q_EMIT list.list().activated(entry);
}

// Only the facade is prepared here. Each test builds its own dialog as a local on the shared
// block, so the dialog is gone before the block and the facade are destroyed.
class NewBlockDialogsTest : public testing::Test {
protected:
    void SetUp() override { facade.installInLibrary(); }

    RecordingFacade facade;
    OLObject block;
};

// All three dialogs are built on the same block link, so the differences in their tabs come from
// the dialog classes and not from the object.
TEST_F(NewBlockDialogsTest, EachDialogListsItsPagesInOrderAndColour) {
    const QColor attributes(178, 0, 255);
    CNwDismantle_Dialog dismantle(block.getObjLink());
    CNwRoboterDialog robot(block.getObjLink());
    CNwExporterDialog exporter(block.getObjLink());
    const struct {
        const char* dialog;
        BlockDialog& shown;
        std::vector<QString> titles;
    } cases[] = {
        {"dismantle",
         dismantle,
         {"Attributes", "Times", "Set-Up", "Failures", "Controls", "Statistics", "Importer",
          "Energy", "User-defined"}},
        {"robot",
         robot,
         {"Attributes", "Failures", "Controls", "Exit", "Statistics", "Importer", "Energy",
          "User-defined"}},
        {"exporter",
         exporter,
         {"Attributes", "Failures", "Controls", "Statistics", "User-defined"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        ASSERT_EQ(c.shown.CreateDlg(), 1);
        EXPECT_EQ(tabTitlesOf(*c.shown.GetTabControl()), c.titles);
        // Only the first tab's colour is checked, which is the Attributes tab in all three
        // dialogs.
        EXPECT_EQ(c.shown.GetTabControl()->tabTextColor(0), attributes);
    }
    EXPECT_TRUE(dismantle.isEntranceLockedVisible() && dismantle.isExitLockedVisible());
    EXPECT_FALSE(exporter.isEntranceLockedVisible() || exporter.isExitLockedVisible())
        << "an exporter takes in no units";
    ASSERT_NE(robot.GetImporterPropPage(), nullptr);
    // The importer page is a sheet of its own with inner tabs. The robot keeps only Failure there,
    // while the dismantling station has Processing and Set-up as well.
    EXPECT_EQ(tabTitlesOf(robot.GetImporterPropPage()->innerSheet()),
              (std::vector<QString>{"Failure"}));
    ASSERT_NE(dismantle.GetImporterPropPage(), nullptr);
    EXPECT_EQ(tabTitlesOf(dismantle.GetImporterPropPage()->innerSheet()),
              (std::vector<QString>{"Processing", "Set-up", "Failure"}));
}

TEST_F(NewBlockDialogsTest, TheDismantlingStationOffersBlockingTimesAndBeforeActions) {
    CNwDismantle_Dialog dialog(block.getObjLink());
    ASSERT_EQ(dialog.CreateDlg(), 1);
    ASSERT_NE(dialog.GetResStatPage(), nullptr);
    // The button keeps the shared statistics page's waitingTimesId; only its caption differs for
    // this station.
    QAbstractButton* times = dialog.GetResStatPage()->button(CResStat::waitingTimesId);
    ASSERT_NE(times, nullptr);
    EXPECT_EQ(times->text(), "Blocking Times");
    ASSERT_NE(dialog.GetControlsPage(), nullptr);
    EXPECT_TRUE(dialog.GetControlsPage()->isShown(CControls::beforeActionsId));
}

TEST_F(NewBlockDialogsTest, TheDismantlePageShowsTheTableAndTheUnitOnlyWhenTheyApply) {
    CNwDismantle_Dialog dialog(block.getObjLink());
    ASSERT_EQ(dialog.CreateDlg(), 1);
    CDismantleAttr* page = dialog.GetDismantleAttrPage();
    ASSERT_NE(page, nullptr);
    // Both lists get two entries, so that 1 and 0 are valid choices for each of them below.
    for (const char16_t* entry : {u"First", u"Second"}) {
        page->sequence.AddString(entry);
        page->exiting.AddString(entry);
    }
    // Entry 1 comes first and 0 second, so the rows are seen to appear and then to go away again.
    const struct {
        int entry;
        bool shown;
    } cases[] = {{1, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Drops the calls of the previous round, including any from the exiting list, so exactly
        // one call is expected from the sequence choice.
        facade.clearCalls();
        choose(page->sequence, c.entry);
        EXPECT_EQ(page->isShown(CDismantleAttr::tableId), c.shown);
        EXPECT_EQ(page->isShown(CDismantleAttr::tableInheritId), c.shown);
        // Choosing a sequence sends 5 for either entry. The comparison stands before the exiting
        // list is touched, so it covers the sequence list alone.
        EXPECT_EQ(facade.calls(), (std::vector<RecordingFacade::Call>{
                                      {"InvokeAttribute", dialog.getObjLink(), 5}}));
        // The second list governs the unit and its label, independently of the table: entry 1
        // shows them, entry 0 hides them.
        choose(page->exiting, c.entry);
        EXPECT_EQ(page->isShown(CDismantleAttr::unitId), c.shown);
        EXPECT_EQ(page->isShown(CDismantleAttr::unitLabelId), c.shown);
    }
    // The loop ended on entry 0 with the table hidden, so entry 1 is chosen again to bring its
    // buttons back. The 5 this sends is cleared before the clicks.
    choose(page->sequence, 1);
    facade.clearCalls();
    ASSERT_NE(page->tableButton(), nullptr);
    page->tableButton()->click();
    page->tableInherit.click();
    // The table button gives 2 and its inherit button 4, in the order they were clicked.
    EXPECT_EQ(facade.calls(),
              (std::vector<RecordingFacade::Call>{{"InvokeAttribute", dialog.getObjLink(), 2},
                                                  {"InvokeAttribute", dialog.getObjLink(), 4}}));
}

TEST_F(NewBlockDialogsTest, TheRobotAimsAtTargetsInItsExitAndControlsPages) {
    CNwRoboterDialog dialog(block.getObjLink());
    ASSERT_EQ(dialog.CreateDlg(), 1);
    EXPECT_NE(dialog.GetNwRoboterAttrPage(), nullptr);

    CExitBehavior* exit = dialog.GetExitBehaviorPage();
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->isShown(CExitBehavior::targetSelectionId));
    EXPECT_TRUE(exit->isShown(CExitBehavior::targetSelectionLabelId));
    // A larger y lies further down, so the strategy's label and field must each stand below their
    // counterparts of the target selection.
    EXPECT_GT(topOfControl(*exit, CExitBehavior::strategyLabelId),
              topOfControl(*exit, CExitBehavior::targetSelectionLabelId))
        << "the strategy makes room for the target selection";
    EXPECT_GT(topOfControl(*exit, CExitBehavior::strategyId),
              topOfControl(*exit, CExitBehavior::targetSelectionId));

    CControls* controls = dialog.GetControlsPage();
    ASSERT_NE(controls, nullptr);
    // The robot's target has no label id of its own here: the speed row's label is looked up and
    // must read "Target:", although the speed field itself is hidden. The cast gives null if the
    // control is missing or is not a QLabel.
    auto* label =
        qobject_cast<QLabel*>(DialogTemplates::findControl(*controls, CControls::speedLabelId));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Target:");
    EXPECT_TRUE(controls->isShown(CControls::robotTargetId));
    EXPECT_FALSE(controls->isShown(CControls::speedId));
    EXPECT_TRUE(controls->isShown(CControls::beforeActionsId));
    // The target's row keeps its place among the rows shown.
    EXPECT_LT(topOfControl(*controls, CControls::exitId),
              topOfControl(*controls, CControls::robotTargetId));
    EXPECT_LT(topOfControl(*controls, CControls::robotTargetId),
              topOfControl(*controls, CControls::pullId));
    // Its label stands beside it.
    const QWidget* target = DialogTemplates::findControl(*controls, CControls::robotTargetId);
    ASSERT_NE(target, nullptr);
    // Comparing the label's middle with the field's top and bottom allows the two to differ in
    // height or by a few pixels, while a label left in another row still fails.
    const int labelMiddle = label->geometry().center().y();
    EXPECT_GE(labelMiddle, target->y());
    EXPECT_LE(labelMiddle, target->y() + target->height());
}

TEST_F(NewBlockDialogsTest, TheRobotsAttributesHandItsTablesToTheCore) {
    CNwRoboterDialog dialog(block.getObjLink());
    ASSERT_EQ(dialog.CreateDlg(), 1);
    CNwRoboterAttr* page = dialog.GetNwRoboterAttrPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dialog.GetTabControl()->tabText(0), "Attributes");
    // The second switch counts only while the first is on.
    EXPECT_FALSE(page->returnToDefault.GetCheckBox());
    EXPECT_FALSE(page->onlyWhenBlockingListEmpty.checkBox().isEnabled());
    // The first click turns the switch on and must enable the second box; the next click turns it
    // off and must disable that box again.
    page->returnToDefault.checkBox().click();
    EXPECT_TRUE(page->onlyWhenBlockingListEmpty.checkBox().isEnabled());
    page->returnToDefault.checkBox().click();
    EXPECT_FALSE(page->onlyWhenBlockingListEmpty.checkBox().isEnabled());

    // The two tables' buttons send 10 and 9, their inherit buttons 8 and 7. Each code belongs to
    // one control, so a swapped pair shows up as a wrong action.
    const struct {
        QAbstractButton* pressed;
        long long action;
    } cases[] = {
        {page->button(CNwRoboterAttr::angleTableId), 10},
        {page->button(CNwRoboterAttr::timesTableId), 9},
        {&page->angleTableInherit, 8},
        {&page->timesTableInherit, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        ASSERT_NE(c.pressed, nullptr);
        // Clearing before each press makes the expected record a single call, and the trace names
        // the code whose press failed.
        facade.clearCalls();
        c.pressed->click();
        EXPECT_EQ(facade.calls(), (std::vector<RecordingFacade::Call>{
                                      {"InvokeAttribute", dialog.getObjLink(), c.action}}));
    }
}

TEST_F(NewBlockDialogsTest, TheExporterHandsItsServicesToTheCoreAndHidesItsStatistics) {
    CNwExporterDialog dialog(block.getObjLink());
    ASSERT_EQ(dialog.CreateDlg(), 1);
    CExporterAttr* attributes = dialog.GetExporterAttrPage();
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(attributes->failServices.GetCheckBoxName(), "Fail services");
    ASSERT_NE(attributes->servicesButton(), nullptr);
    facade.clearCalls();
    attributes->servicesButton()->click();
    attributes->servicesInherit.click();
    // Here the inherit button sends a code of its own, 420, after the 425 of the services button.
    EXPECT_EQ(facade.calls(),
              (std::vector<RecordingFacade::Call>{{"InvokeAttribute", dialog.getObjLink(), 425},
                                                  {"InvokeAttribute", dialog.getObjLink(), 420}}));
    EXPECT_NE(dialog.GetExporterControlsPage(), nullptr);

    CExporterStatistics* statistics = dialog.GetExporterStatisticsPage();
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(statistics->statistics.GetCheckBoxName(), "Exporter statistics");
    // Pins the size of the table, so the loop below cannot pass by running over an empty or
    // shortened list.
    ASSERT_EQ(CExporterStatistics::rows().size(), 17u);
    // Hiding is tried first and showing second, which proves that the values can be brought back
    // after having been hidden.
    for (bool visible : {false, true}) {
        SCOPED_TRACE(visible);
        statistics->SetStatValuesVisible(visible);
        // A row's caption and its value are separate controls, and both must follow the switch, as
        // must the two titles checked after the loop.
        for (const CExporterStatistics::Row& row : CExporterStatistics::rows()) {
            EXPECT_EQ(statistics->isShown(row.captionId), visible) << row.captionId;
            EXPECT_EQ(statistics->isShown(row.value), visible) << row.value;
        }
        EXPECT_EQ(statistics->isShown(CExporterStatistics::servicesTitleId), visible);
        EXPECT_EQ(statistics->isShown(CExporterStatistics::exporterTitleId), visible);
        // The statistics check box itself must stay in both rounds, even when all the values under
        // it are hidden.
        EXPECT_TRUE(statistics->isShown(CExporterStatistics::statisticsId));
    }
}

} // namespace
