// The dialogs of the track, the converter, the angular converter, the turn table and the
// turnplate built against the recording facade: their tabs, the rows they show, hide, grey or
// rename on the shared pages, and what their attribute pages hand to the core.
#include "KorvantBase/OLObject.h"
#include "KorvantUI/framework/CVantrixPropertySheet.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CNwConverterDialog.h"
#include "KorvantUI/objectdialogs/CNwCornerDialog.h"
#include "KorvantUI/objectdialogs/CNwTurnplateDialog.h"
#include "KorvantUI/objectdialogs/CNw_WayDialog.h"
#include "KorvantUI/objectdialogs/CTurnTableDialog.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CNwConverterAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwCornerAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwTurnplateAttr.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"
#include "KorvantUI/objectdialogs/pages/CTrackAttr.h"
#include "KorvantUI/objectdialogs/pages/CTurnTableAttr.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QRect>
#include <QTabBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Title and text colour of one tab, kept together so that both can be checked at the same
// position.
struct ConveyorTab {
    QString title;
    QColor colour;
    bool operator==(const ConveyorTab&) const = default;
};

// Copies the tabs from left to right, so the result stays usable independently of the bar.
std::vector<ConveyorTab> conveyorTabsOf(const QTabBar& bar) {
    std::vector<ConveyorTab> tabs;
    for (int index = 0; index < bar.count(); ++index)
        tabs.push_back({bar.tabText(index), bar.tabTextColor(index)});
    return tabs;
}

// The same for the first tab of all five dialogs.
const QColor attributesColour(178, 0, 255);

// A test builds its dialog on the block's link and reads the pages through the dialog's getters.
// For events it clears the facade's calls, works the controls and compares the action codes that
// arrived.
class ConveyorDialogsTest : public testing::Test {
protected:
    void SetUp() override { facade.installInLibrary(); }

    // Reduces the record to the codes of InvokeAttribute, in the order they were sent. Other
    // operations are passed over and the link is not compared, so the expected lists below stay
    // plain numbers.
    std::vector<int> attributeCalls() const {
        std::vector<int> actions;
        for (const RecordingFacade::Call& call : facade.calls())
            if (call.operation == "InvokeAttribute")
                actions.push_back(static_cast<int>(call.code));
        return actions;
    }
    // Sends the loss of focus straight to the inner field. The event is handled before the call
    // returns, so neither a visible window nor real keyboard focus is needed.
    static void leave(EditChCtrl& field) {
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(&field.field(), &out);
    }

    // The dialogs are locals of the tests and so are destroyed before these two, while the link
    // and the facade are still there.
    RecordingFacade facade;
    OLObject block;
};

// Builds a dialog by a short name, so that one loop can go through several types by way of their
// common base. An unknown name is not reported: whatever is not one of the four names tested ends
// up as a turnplate, so a misspelt kind would quietly check the wrong dialog.
std::unique_ptr<BlockDialog> makeDialog(const std::string& kind, ObjLink* link) {
    if (kind == "track")
        return std::make_unique<CNw_WayDialog>(link);
    if (kind == "converter")
        return std::make_unique<CNwConverterDialog>(link);
    if (kind == "corner")
        return std::make_unique<CNwCornerDialog>(link);
    if (kind == "turntable")
        return std::make_unique<CTurnTableDialog>(link);
    return std::make_unique<CNwTurnplateDialog>(link);
}

// Each dialog's tabs in order, in their kinds' colours; only the track keeps one row of tabs.
TEST_F(ConveyorDialogsTest, EachDialogShowsItsTabsInOrder) {
    const struct {
        std::string kind;
        const char* caption;
        // False expects stackedTabs() to be null, true expects an object.
        bool stacked;
        std::vector<QString> titles;
    } cases[] = {
        {"track",
         "Track",
         false,
         {"Attributes", "Times", "Failures", "Controls", "Exit", "Statistics", "Curve",
          "User-defined"}},
        {"converter",
         "Converter",
         true,
         {"Attributes", "Times", "Failures", "Controls", "Statistics", "Curve", "Energy",
          "User-defined"}},
        {"corner",
         "Angular Converter",
         true,
         {"Attributes", "Times", "Failures", "Controls", "Exit", "Statistics", "Curve", "Energy",
          "User-defined"}},
        {"turntable",
         "Line",
         true,
         {"Attributes", "Times", "Failures", "Controls", "Exit", "Statistics", "Curve", "Energy",
          "User-defined"}},
        {"turnplate",
         "Turnplate",
         true,
         {"Attributes", "Times", "Failures", "Controls", "Exit", "Statistics", "Curve", "Energy",
          "User-defined"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<BlockDialog> dialog = makeDialog(c.kind, block.getObjLink());
        ASSERT_EQ(dialog->CreateDlg(), 1);
        EXPECT_EQ(dialog->windowTitle().toStdString(), c.caption);
        const std::vector<ConveyorTab> tabs = conveyorTabsOf(*dialog->GetTabControl());
        // Has to stop the test on a mismatch, because the loop below reads the titles by the index
        // of the tabs.
        ASSERT_EQ(tabs.size(), c.titles.size());
        for (std::size_t i = 0; i < tabs.size(); ++i)
            EXPECT_EQ(tabs[i].title, c.titles[i]) << i;
        // The first tab is "Attributes" and the last "User-defined" in each case, so their colours
        // need no column in the table.
        EXPECT_EQ(tabs.front().colour, attributesColour);
        EXPECT_EQ(tabs.back().colour, QColor(192, 192, 192));
        EXPECT_EQ(dialog->getPropSheet().stackedTabs() != nullptr, c.stacked);
    }
}

// Which rows of the Times page each dialog keeps, and where the moving time is.
TEST_F(ConveyorDialogsTest, TheTimesPageShowsTheRowsOfTheBlock) {
    const struct {
        std::string kind;
        bool cycle;
        // The moving time has two possible fields on the page. The converter uses one and the
        // angular converter the other; the label is the same for both.
        int movingField; // 0: hidden
    } cases[] = {
        {"track", false, 0},
        {"turntable", false, 0},
        {"turnplate", true, 0},
        {"converter", true, CTimes::converterMovingTimeId},
        {"corner", true, CTimes::movingTimeId},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<BlockDialog> dialog = makeDialog(c.kind, block.getObjLink());
        ASSERT_EQ(dialog->CreateDlg(), 1);
        CTimes& times = *dialog->GetTimesPage();
        // None of the five blocks has a processing or set-up time, so these rows are checked
        // outside the table.
        for (int id : {CTimes::processingLabelId, CTimes::processingTimeId, CTimes::setupLabelId,
                       CTimes::setupTimeId})
            EXPECT_FALSE(PageRows::isShown(times, id)) << id;
        EXPECT_TRUE(PageRows::isShown(times, CTimes::recoveryTimeId));
        EXPECT_TRUE(PageRows::isShown(times, CTimes::recoveryStartId));
        EXPECT_EQ(PageRows::isShown(times, CTimes::cycleTimeId), c.cycle);
        EXPECT_EQ(PageRows::isShown(times, CTimes::movingLabelId), c.movingField != 0);
        // Without a moving time there is no field to compare; the hidden label has been checked
        // already.
        if (c.movingField == 0)
            continue;
        EXPECT_EQ(times.movingTimeFieldId(), c.movingField);
        EXPECT_TRUE(PageRows::isShown(times, c.movingField));
        // Compares addresses: the page's member must be the very control that carries the expected
        // id. Otherwise the page would read and write a field other than the one the user sees.
        EXPECT_EQ(&times.movingTime, DialogTemplates::findControl(times, c.movingField));
    }
}

// The track's Controls page holds four rows, the backward entrance's below the entrance's and
// the exit's below that, with the long separator; the others keep the entrance and exit rows.
TEST_F(ConveyorDialogsTest, TheTracksControlsPageShowsFourRows) {
    std::unique_ptr<BlockDialog> track = makeDialog("track", block.getObjLink());
    ASSERT_EQ(track->CreateDlg(), 1);
    CControls& page = *track->GetControlsPage();
    // Ids from all four rows, together with the sensors button and the separator 3523. The
    // separator 3522 must be hidden at the same time, so the track shows one of the two.
    for (int id :
         {CControls::entranceFrontId, CControls::entranceRearId, CControls::backwardEntranceId,
          CControls::backwardExitId, CControls::backwardEntranceFrontId,
          CControls::backwardExitRearId, CControls::sensorsId, 3523})
        EXPECT_TRUE(page.isShown(id)) << id;
    EXPECT_FALSE(page.isShown(3522));
    // y() counts downwards within the parent, so a smaller value lies higher. The ids passed in
    // must exist on the page, as the result is used without a check.
    auto top = [&page](int id) { return DialogTemplates::findControl(page, id)->y(); };
    EXPECT_LT(top(CControls::entranceId), top(CControls::backwardEntranceId));
    EXPECT_LT(top(CControls::backwardEntranceId), top(CControls::exitId));
    EXPECT_LT(top(CControls::exitId), top(CControls::backwardExitId));
    const QRect exitField = DialogTemplates::findControl(page, CControls::exitId)->geometry();
    // Two controls share a row if their centres are less than half the field's height apart. With
    // a field 20 high, a difference of 9 would pass and 10 would fail. This allows for labels and
    // boxes of other heights than the field's.
    for (int beside : {CControls::exitLabelId, CControls::exitFrontId, CControls::exitRearId})
        EXPECT_LT(std::abs(DialogTemplates::findControl(page, beside)->geometry().center().y() -
                           exitField.center().y()),
                  exitField.height() / 2)
            << beside << ": the exit's controls move with it";

    // The turnplate stands for the dialogs that keep the plain layout. It is built while the
    // track's dialog still exists, so the track's rearranged rows must not carry over to another
    // dialog's page.
    std::unique_ptr<BlockDialog> plate = makeDialog("turnplate", block.getObjLink());
    ASSERT_EQ(plate->CreateDlg(), 1);
    CControls& other = *plate->GetControlsPage();
    EXPECT_TRUE(other.isShown(CControls::entranceFrontId));
    EXPECT_TRUE(other.isShown(CControls::exitId));
    EXPECT_FALSE(other.isShown(CControls::backwardEntranceId));
    EXPECT_FALSE(other.isShown(CControls::backwardExitId));
    EXPECT_FALSE(other.isShown(CControls::sensorsId));
}

// The turn table names its speed row "Target:" and shows the target field in its place.
TEST_F(ConveyorDialogsTest, TheTurnTablesControlsPageShowsTheTarget) {
    std::unique_ptr<BlockDialog> dialog = makeDialog("turntable", block.getObjLink());
    ASSERT_EQ(dialog->CreateDlg(), 1);
    CControls& page = *dialog->GetControlsPage();
    // The cast gives null if the control is missing or is not a label, so the assertion covers
    // both before the text is read.
    auto* label =
        qobject_cast<QLabel*>(DialogTemplates::findControl(page, CControls::speedLabelId));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), "Target:");
    EXPECT_TRUE(page.isShown(CControls::speedLabelId));
    // Target and speed take turns in one row: the first must be shown and the second hidden, or
    // the renamed label would stand beside the wrong field.
    EXPECT_TRUE(page.isShown(CControls::targetId));
    EXPECT_FALSE(page.isShown(CControls::speedId));
    EXPECT_TRUE(page.isShown(CControls::sensorsId));
}

// Conveyors have no standby: its rows are greyed, its transitions hidden.
TEST_F(ConveyorDialogsTest, TheEnergyPageHasNoStandby) {
    // The track is not in this list because its dialog has no "Energy" tab.
    for (const char* kind : {"converter", "corner", "turntable", "turnplate"}) {
        SCOPED_TRACE(kind);
        std::unique_ptr<BlockDialog> dialog = makeDialog(kind, block.getObjLink());
        ASSERT_EQ(dialog->CreateDlg(), 1);
        CEnergy& energy = *dialog->GetEnergyPage();
        // Greyed, not hidden: the rows for standby and for setting up stay in their places but
        // take no input.
        EXPECT_FALSE(energy.field(CEnergy::standby).field().isEnabled());
        EXPECT_FALSE(energy.field(CEnergy::settingUp).field().isEnabled());
        // Asked relative to the energy page, so it does not matter that another tab may be in
        // front.
        for (CEnergy::Field hidden : {CEnergy::offToStandby, CEnergy::standbyToOff,
                                      CEnergy::standbyToOperational, CEnergy::operationalToStandby})
            EXPECT_FALSE(energy.field(hidden).isVisibleTo(&energy)) << hidden;
        // The labels are controls of their own and have to be hidden along with the fields.
        for (int label : {3724, 3725, 3726, 3727})
            EXPECT_FALSE(PageRows::isShown(energy, label)) << label;
        // The counter-check: a transition that does not involve standby must stay, so the page has
        // not simply hidden them all.
        EXPECT_TRUE(energy.field(CEnergy::offToOperational).isVisibleTo(&energy));
    }
}

// The converter's statistics speak of moving where the turning conveyors' speak of rotation;
// the rows lie below the operating states.
TEST_F(ConveyorDialogsTest, TheConvertersStatisticsSpeakOfMoving) {
    const struct {
        std::string kind;
        const char* empty;
        const char* loaded;
    } cases[] = {{"converter", "Moving empty:", "Moving loaded:"},
                 {"turnplate", "Rotation empty:", "Rotation loaded:"}};
    for (const auto& c : cases) {
        std::unique_ptr<BlockDialog> dialog = makeDialog(c.kind, block.getObjLink());
        ASSERT_EQ(dialog->CreateDlg(), 1);
        CResStat& page = *dialog->GetResStatPage();
        // Reads a label's text by id. The id must belong to a label on the page, since neither the
        // search nor the cast is checked.
        auto text = [&page](int id) {
            return qobject_cast<QLabel*>(DialogTemplates::findControl(page, id))
                ->text()
                .toStdString();
        };
        // Both dialogs use the labels 3143 and 3144; just the wording differs, "Moving" for the
        // converter and "Rotation" for the turnplate.
        EXPECT_EQ(text(3143), c.empty);
        EXPECT_EQ(text(3144), c.loaded);
        EXPECT_FALSE(PageRows::isShown(page, 3143)) << "the core shows them";
        // Below the operating states, clear of "Unplanned:" and of each other.
        const QRect unplanned = DialogTemplates::findControl(page, 2860)->geometry();
        // A hidden control keeps its geometry, so the place can be checked although the rows are
        // not shown yet.
        const QRect empty = DialogTemplates::findControl(page, 3143)->geometry();
        const QRect loaded = DialogTemplates::findControl(page, 3144)->geometry();
        EXPECT_FALSE(empty.intersects(unplanned));
        EXPECT_FALSE(loaded.intersects(empty));
        // Not overlapping would also be true of a row above, so the direction is checked too; a
        // larger top lies further down.
        EXPECT_GT(empty.top(), unplanned.top());
    }
}

// The converter's page starts with the four sides as default exits and hands its strategy,
// list, attribute type, inherit and speed events to the core.
TEST_F(ConveyorDialogsTest, TheConverterPageHandsItsEventsOn) {
    CNwConverterDialog dialog(block.getObjLink());
    ASSERT_EQ(dialog.CreateDlg(), 1);
    CNwConverterAttr& page = *dialog.GetNwConverterAttrPage();
    // The count is asserted before entry 3 is read. The entries are numbered from 0, so the fourth
    // reads "3", and the first is chosen at the start.
    ASSERT_EQ(page.defaultExit.GetCount(), 4);
    EXPECT_EQ(page.defaultExit.list().itemText(3).toStdString(), "3");
    EXPECT_EQ(page.defaultExit.GetCurSel(), 0);
    EXPECT_NE(page.capacity(), nullptr);
    // Gives each list an entry 0, which the activated(0) signals below refer to.
    page.strategy.list().addItem("A");
    page.attributeType.list().addItem("integer");
    // Comes after the preparations, so that neither creating the dialog nor filling the lists can
    // add to the codes compared below.
    facade.clearCalls();
    leave(page.speed);
    Q_EMIT page.strategy.list().activated(0);
    page.button(CNwConverterAttr::openListId)->click();
    Q_EMIT page.attributeType.list().activated(0);
    page.listInherit.click();
    // In the order of the events above: 12 for the speed that was left, 4 for the strategy, 5 for
    // opening the list, 6 for the attribute type and 7 for the inherit button.
    EXPECT_EQ(attributeCalls(), (std::vector<int>{12, 4, 5, 6, 7}));
}

// The corner's speeds, left, go to the core to be checked: the entry's as 12, the exit's as 10.
TEST_F(ConveyorDialogsTest, TheCornerPageHandsItsSpeedsOn) {
    CNwCornerDialog dialog(block.getObjLink());
    ASSERT_EQ(dialog.CreateDlg(), 1);
    CNwCornerAttr& page = *dialog.GetNwCornerAttrPage();
    facade.clearCalls();
    // Nothing is typed before the field is left, so the value is handed on at each leaving and not
    // just after a change.
    leave(page.entrySpeed);
    leave(page.exitSpeed);
    // Codes belong to their page: 10 is the exit speed here, but the button of the entry table on
    // the turn table's page.
    EXPECT_EQ(attributeCalls(), (std::vector<int>{12, 10}));
}

// The turn table's default angle follows "Go to default position"; its table buttons and
// speed are handed on only once the dialog is created.
TEST_F(ConveyorDialogsTest, TheTurnTablePageHandsItsEventsOnOnceCreated) {
    CTurnTableDialog dialog(block.getObjLink());
    ASSERT_EQ(dialog.CreateDlg(), 1);
    CTurnTableAttr& page = *dialog.GetTurnTableAttrPage();
    // The label has to follow the switch together with the field. Turning it on and then off
    // covers both directions, whatever state the page starts in.
    page.goToDefault.checkBox().setChecked(true);
    EXPECT_TRUE(page.defaultAngle.field().isEnabled());
    EXPECT_TRUE(
        DialogTemplates::findControl(page, CTurnTableAttr::defaultAngleLabelId)->isEnabled());
    page.goToDefault.checkBox().setChecked(false);
    EXPECT_FALSE(page.defaultAngle.field().isEnabled());
    EXPECT_FALSE(
        DialogTemplates::findControl(page, CTurnTableAttr::defaultAngleLabelId)->isEnabled());
    // The switch was worked just before, so anything sent by it is dropped along with the calls
    // from creating the dialog.
    facade.clearCalls();
    leave(page.conveyorSpeed);
    page.button(CTurnTableAttr::entryTableId)->click();
    page.button(CTurnTableAttr::exitTableId)->click();
    page.entryTableInherit.click();
    page.exitTableInherit.click();
    // 12 is the speed that was left, 10 and 9 are the buttons of the entry and exit tables, 8 and
    // 7 their inherit buttons in the same order.
    EXPECT_EQ(attributeCalls(), (std::vector<int>{12, 10, 9, 8, 7}));
}

// The turnplate's page hands its strategy, list, attribute type, inherit and speed events on.
TEST_F(ConveyorDialogsTest, TheTurnplatePageHandsItsEventsOn) {
    CNwTurnplateDialog dialog(block.getObjLink());
    ASSERT_EQ(dialog.CreateDlg(), 1);
    CNwTurnplateAttr& page = *dialog.GetNwTurnplateAttrPage();
    // As on the converter's page, each list needs an entry 0 before it can be reported as chosen.
    page.strategy.list().addItem("A");
    page.attributeType.list().addItem("integer");
    facade.clearCalls();
    Q_EMIT page.strategy.list().activated(0);
    page.button(CNwTurnplateAttr::openListId)->click();
    Q_EMIT page.attributeType.list().activated(0);
    page.listInherit.click();
    leave(page.speed);
    // The same codes as the converter's for the same kinds of control. The speed is left last
    // here, so 12 stands at the end.
    EXPECT_EQ(attributeCalls(), (std::vector<int>{4, 5, 6, 7, 12}));
    // The method field must carry the type for strategies, which is a setting of the control and
    // sends no call.
    EXPECT_EQ(page.strategyMethod.field().getMethodType(), CNwTurnplateAttr::strategyMethodType);
}

} // namespace
