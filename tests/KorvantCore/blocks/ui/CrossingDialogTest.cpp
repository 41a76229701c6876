// A crossing's dialog opened from its frame: its pages in order with the default tab look, the
// Times page with the recovery rows alone, the Exit page with the strategy alone, and the
// lengths of its arms and centre shown and applied to its lanes, with a negative one refused.
#include "KorvantCore/blocks/ui/CrossingDialog.h"

#include "KorvantCore/blocks/NwCrossing.h"
#include "KorvantCore/carriers/CrossingCarrier.h"
#include "KorvantCore/elements/PE_PassiveLine.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CNWCrossingDialog.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"
#include "KorvantUI/objectdialogs/pages/CNwCrossingAttribute.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTabBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test opens the dialog the way a user does, through a double-click command on the block, and
// presses the real Apply button. Results are read from the carrier's lanes or the block's
// settings, so a page that merely shows the right value is not enough.
class CrossingDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        crossing = add<NwCrossing>("Crossing");
    }
    // The dialog is closed and its postponed deletion delivered before the model goes, so no
    // window outlives the crossing it shows.
    void TearDown() override {
        ObjectDialogs::close(*crossing);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    // The command returns no dialog, so it is looked up by its block afterwards. The dynamic_cast
    // gives null both for no dialog and for one of another type, and the caller's ASSERT_NE
    // catches either.
    CNWCrossingDialog* openByDoubleClick() {
        ObjCommand doubleClick;
        doubleClick.kind = ObjCommand::doubleClick;
        crossing->executeCommand(doubleClick);
        return dynamic_cast<CNWCrossingDialog*>(ObjectDialogs::dialogOf(*crossing));
    }
    // The cast is unchecked: it relies on the block being a crossing, whose carrier is a
    // CrossingCarrier.
    CrossingCarrier& carrier() const {
        return static_cast<CrossingCarrier&>(*MatCarrier::carrierOf(crossing));
    }
    double laneLength(int lane) const { return carrier().lane(lane).length(); }
    // ASSERT_NE needs a function returning void, and its failure leaves only this helper; the
    // calling test runs on with the failure recorded.
    static void apply(CNWCrossingDialog& dialog) {
        auto* button = qobject_cast<QAbstractButton*>(
            DialogTemplates::findControl(dialog, CDefaultButtons::applyId));
        ASSERT_NE(button, nullptr);
        button->click();
    }

    NwCrossing* crossing = nullptr;
};

TEST_F(CrossingDialogTest, ThePagesFollowInOrderInTheDefaultLook) {
    CNWCrossingDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    const QTabBar& bar = *dialog->GetTabControl();
    std::vector<std::string> titles;
    for (int index = 0; index < bar.count(); ++index)
        titles.push_back(bar.tabText(index).toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"Attributes", "Times", "Failures", "Controls",
                                                "Exit", "Statistics", "Curve", "User-defined"}));
    // Index 0 is Attributes and index 3 is Controls. The assembly station's dialog is tested to
    // have this first colour on its Attributes tab; here neither tab may have the special one.
    EXPECT_NE(bar.tabTextColor(0), QColor(178, 0, 255));
    EXPECT_NE(bar.tabTextColor(3), QColor(99, 184, 255));
}

TEST_F(CrossingDialogTest, TimesShowsTheRecoveryAndExitTheStrategyAlone) {
    CNWCrossingDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CTimes& times = *dialog->GetTimesPage();
    for (int id : {CTimes::processingLabelId, CTimes::processingTimeId, CTimes::setupLabelId,
                   CTimes::setupTimeId, CTimes::cycleLabelId, CTimes::cycleTimeId})
        EXPECT_FALSE(PageRows::isShown(times, id)) << id;
    for (int id : {CTimes::recoveryTimeId, CTimes::recoveryStartId})
        EXPECT_TRUE(PageRows::isShown(times, id)) << id;

    CExitBehavior& exit = *dialog->GetExitBehaviorPage();
    for (int id :
         {CExitBehavior::strategyLabelId, CExitBehavior::blockingId, CExitBehavior::strategyId})
        EXPECT_TRUE(exit.isShown(id)) << id;
    // Also after the strategy was shown anew, as the core does at each fill.
    exit.OnToggleTargetDefine();
    // These rows are checked after the call above, since a refill that shows the strategy's rows
    // could bring them back.
    for (int id :
         {CExitBehavior::openListId, CExitBehavior::listInheritId, CExitBehavior::servicesId,
          CExitBehavior::interruptibleId, CExitBehavior::priorityId, CExitBehavior::brokerId,
          CExitBehavior::unitTargetId, CExitBehavior::maxDwellTimeId,
          CExitBehavior::dwellTimeHintId, CExitBehavior::defaultSuccessorId,
          CExitBehavior::attributeTypeId, 1668, 3183, 3186, 3184, 3577})
        EXPECT_FALSE(exit.isShown(id)) << id;

    const CControls& controls = *dialog->GetControlsPage();
    for (int id :
         {CControls::entranceFrontId, CControls::entranceRearId, CControls::backwardEntranceId,
          CControls::backwardExitId, CControls::backwardExitFrontId})
        EXPECT_TRUE(controls.isShown(id)) << id;
}

// The arms' lengths reach both lanes of each arm and the centre's the four centre lanes; a
// negative length leaves its lanes as they were and the page shows what they kept.
TEST_F(CrossingDialogTest, TheLengthsAreShownAndAppliedToTheLanes) {
    CNWCrossingDialog* dialog = openByDoubleClick();
    ASSERT_NE(dialog, nullptr);
    CNwCrossingAttribute& page = *dialog->GetCrossingAttrPage();
    ASSERT_NE(page.unit(0), nullptr);
    EXPECT_EQ(page.unit(0)->text().toStdString(), "m");
    // Before anything is typed, field 0 must show an arm's lane and field 4 a centre lane, so the
    // filling is tested apart from the applying.
    EXPECT_DOUBLE_EQ(page.length(0).ReadBoxDouble(), laneLength(0));
    EXPECT_DOUBLE_EQ(page.length(4).ReadBoxDouble(), laneLength(2));
    // Fields 0 to 3 are the arms and field 4 is the centre. All five values differ, so a length
    // sent to the wrong lanes is noticed.
    const double typed[] = {3, 4, 5, 6, 2.5};
    for (int field = 0; field < CNwCrossingAttribute::fieldCount; ++field)
        page.length(field).WriteBoxNumber(typed[field]);
    apply(*dialog);
    // Arm a owns lanes 5a and (5a + 14) mod 20: arm 2 has lane 10 and, from 24 mod 20, lane 4,
    // both of length 5. The centre lanes are 5a + 2, which gives 2, 7, 12 and 17.
    const struct {
        int lane;
        double length;
    } lanes[] = {{0, 3},  {14, 3}, {5, 4},   {19, 4},  {10, 5},   {4, 5},
                 {15, 6}, {9, 6},  {2, 2.5}, {7, 2.5}, {12, 2.5}, {17, 2.5}};
    for (const auto& lane : lanes)
        EXPECT_DOUBLE_EQ(laneLength(lane.lane), lane.length) << lane.lane;

    // The length to be kept is the 4 from the first apply, not the initial one. The page must show
    // 4 again instead of the refused text.
    page.length(1).field().setText("-2");
    apply(*dialog);
    EXPECT_DOUBLE_EQ(laneLength(5), 4);
    EXPECT_DOUBLE_EQ(laneLength(19), 4);
    EXPECT_DOUBLE_EQ(page.length(1).ReadBoxDouble(), 4);
}

// The drawing settings have no page in this dialog: an apply keeps them as they were, an
// inherited one inherited.
TEST_F(CrossingDialogTest, AnApplyKeepsTheDrawingSettings) {
    auto* derived = static_cast<NwCrossing*>(crossing->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    // One setting is given to the class and the other to the derived crossing, so the test has an
    // inherited value and an own one. Error number 0 means the assignment was accepted.
    ASSERT_EQ(Request("CurveWidth").integer(40).assign(*crossing).getErrorNumber(), 0u);
    ASSERT_EQ(Request("PenWidth").integer(3).assign(*derived).getErrorNumber(), 0u);
    // The fixture's helper opens the dialog of crossing itself, so the derived one gets its
    // double-click here.
    ObjCommand doubleClick;
    doubleClick.kind = ObjCommand::doubleClick;
    derived->executeCommand(doubleClick);
    auto* dialog = dynamic_cast<CNWCrossingDialog*>(ObjectDialogs::dialogOf(*derived));
    ASSERT_NE(dialog, nullptr);
    apply(*dialog);
    // TearDown closes only the dialog of crossing, so this one must be closed by the test.
    ObjectDialogs::close(*derived);
    EXPECT_EQ(derived->setting(NwCrossing::width), 40);
    // The value 40 alone proves little: an apply that wrote the inherited width into the derived
    // crossing would also leave 40, but as its own.
    EXPECT_FALSE(derived->ownsSetting(NwCrossing::width));
    EXPECT_EQ(derived->setting(NwCrossing::penWidth), 3);
    EXPECT_TRUE(derived->ownsSetting(NwCrossing::penWidth));
}

} // namespace
