// A pipe's dialog through the core: its five tabs, the set-up time alone and the three states
// it has, what flows through it filled from a run, the rate field usable only where the pipe's
// own rate counts, its switch and rate applied, own or inherited, and a rate out of range
// refused with its message.
#include "KorvantCore/fluids/ui/FluidPipeDialog.h"

#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboEditChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/objectdialogs/CNwPipeDialog.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/pages/CFluidStat.h"
#include "KorvantUI/objectdialogs/pages/CNwPipeAttr.h"
#include "KorvantUI/objectdialogs/pages/CPolyCurveAttr.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"
#include "tests/KorvantCore/fluids/FluidModelFixture.h"
#include "tests/KorvantCore/fluids/ui/FluidDialogText.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using PipePage = CNwPipeAttr;

// Tests a pipe's dialog against a small water line built by the fixture, since a pipe's pages
// depend on what feeds it and what has flowed. Tests build the line first, connect or run it as
// needed, and only then open the dialog, so that its fields are filled from the finished state.
// Edits go through apply and are checked on the pipe. A rate of -1 is a valid setting meaning the
// feeding object's rate, which is why the rate field accepts a minus sign and the range is checked
// on apply.
class FluidPipeDialogTest : public FluidModelTest {
protected:
    void TearDown() override {
        // Dialogs first, then the model with the pipes they were opened for.
        dialogs.closeAll();
        FluidModelTest::TearDown();
    }

    CNwPipeDialog* open(NwPipe& object) { return dialogs.open<CNwPipeDialog>(object); }
    static void apply(NwObj& object) { ObjectDialogs::invoke(object, -2); }

    OpenedDialogs dialogs;
};

TEST_F(FluidPipeDialogTest, ItsPagesShowTheSetUpTimeAndTheThreeStatesOfAPipe) {
    buildWaterLine();
    CNwPipeDialog* dialog = open(*pipe);
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> titles;
    for (int index = 0; index < dialog->GetPageCount(); ++index)
        titles.push_back(dialog->GetPage(index)->windowTitle().toStdString());
    const std::vector<std::string> wanted = {"Attributes", "Times", "Statistics", "Curve",
                                             "User-defined"};
    EXPECT_EQ(titles, wanted);
    // A pipe's curve carries no units: only its look and segments are offered.
    CPolyCurveAttr* curve = dialog->GetPolyCurveAttrPage();
    ASSERT_NE(curve, nullptr);
    for (int id :
         {CPolyCurveAttr::animationId, CPolyCurveAttr::midLineId, CPolyCurveAttr::rotateMovablesId,
          CPolyCurveAttr::transferLengthId, CPolyCurveAttr::transparentId})
        EXPECT_FALSE(PageRows::isShown(*curve, id)) << id;
    EXPECT_TRUE(PageRows::isShown(*curve, CPolyCurveAttr::penWidthId));

    CTimes* times = dialog->GetTimesPage();
    ASSERT_NE(times, nullptr);
    EXPECT_TRUE(PageRows::isShown(*times, CTimes::setupTimeId));
    EXPECT_FALSE(PageRows::isShown(*times, CTimes::processingTimeId));
    EXPECT_FALSE(PageRows::isShown(*times, CTimes::recoveryTimeId));

    CFluidStat* statistics = dialog->GetFluidStatPage();
    ASSERT_NE(statistics, nullptr);
    // Each row is listed with its expected state, so a state a pipe cannot have is checked as
    // hidden, not just left out.
    const struct {
        CFluidStat::Value row;
        bool shown;
    } rows[] = {
        {CFluidStat::working, true},  {CFluidStat::settingUp, true},  {CFluidStat::waiting, true},
        {CFluidStat::blocked, false}, {CFluidStat::failed, false},    {CFluidStat::stopped, false},
        {CFluidStat::paused, false},  {CFluidStat::unplanned, false}, {CFluidStat::amount, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(statistics->isRowShown(row.row), row.shown) << row.row;
    // The separator is no value row, so it is asked for by its id and not through isRowShown.
    EXPECT_FALSE(PageRows::isShown(*statistics, CFluidStat::separatorId));
}

TEST_F(FluidPipeDialogTest, ThePagesShowWhatFlowsThroughThePipe) {
    buildWaterLine();
    // The run comes before opening, because the values below are those the dialog was filled with.
    run(10);
    CNwPipeDialog* dialog = open(*pipe);
    ASSERT_NE(dialog, nullptr);
    PipePage* page = dialog->GetPipeAttrPage();
    ASSERT_NE(page, nullptr);
    // The setting and the actual flow differ: the field keeps -1, while the current rate below
    // shows the 2 l/s taken from the feeding object.
    EXPECT_EQ(shown(*page->edit(PipePage::outflowRateId)), "-1") << "the feeding rate";
    EXPECT_TRUE(page->check(PipePage::openedId)->GetCheckBox());
    EXPECT_EQ(shown(page->value(PipePage::currentMaterialId)), "Water");
    EXPECT_EQ(shown(page->value(PipePage::currentFlowRateId)), "2 l/s");
    // The pipe carried water through the whole run, so working takes the full share and waiting
    // none.
    EXPECT_EQ(shown(dialog->GetFluidStatPage()->value(CFluidStat::working)), "100.00%");
    EXPECT_EQ(shown(dialog->GetFluidStatPage()->value(CFluidStat::waiting)), "0.00%");
}

TEST_F(FluidPipeDialogTest, ThePipesOwnRateCountsOnlyWhereSomethingButAPipeFeedsIt) {
    buildWaterLine();
    auto* second = add<NwPipe>("P2");
    auto* other = add<NwFluidDrain>("Dr2");
    // The first pipe feeds the second, which makes the second the one case where the predecessor
    // is itself a pipe.
    connect(pipe, second);
    connect(second, other);
    // Left unconnected: with no predecessor at all, its own rate stays editable.
    auto* lonely = add<NwPipe>("P3");
    const struct {
        NwPipe* pipe;
        bool enabled;
    } cases[] = {{pipe, true}, {second, false}, {lonely, true}};
    // All connections are made before this loop, so each dialog opens on the final line.
    for (const auto& c : cases) {
        CNwPipeDialog* dialog = open(*c.pipe);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetPipeAttrPage()->edit(PipePage::outflowRateId)->field().isEnabled(),
                  c.enabled)
            << c.pipe->getPath().value_or("");
    }
}

TEST_F(FluidPipeDialogTest, TheSwitchAndTheRateAppliedReachThePipeAndARateOutOfRangeIsRefused) {
    buildWaterLine();
    CNwPipeDialog* dialog = open(*pipe);
    ASSERT_NE(dialog, nullptr);
    PipePage* page = dialog->GetPipeAttrPage();
    // Unlike a path or time field, the box gets no separate SetChangeFlag, yet the new state must
    // reach the pipe on apply.
    page->check(PipePage::openedId)->WriteChBox(false, true);
    DialogDriving::retype(*page->edit(PipePage::outflowRateId), "1.5");
    apply(*pipe);
    EXPECT_FALSE(pipe->isOpen());
    EXPECT_DOUBLE_EQ(pipe->ownOutflowRate(), 1.5);

    // A minus sign can be typed: -1 takes the feeding object's rate again.
    DialogDriving::retype(*page->edit(PipePage::outflowRateId), "-1");
    EXPECT_EQ(shown(*page->edit(PipePage::outflowRateId)), "-1");
    apply(*pipe);
    // This step also prepares the next one: the rate goes from 1.5 to -1, and the refused -5 must
    // leave that -1 in place.
    EXPECT_DOUBLE_EQ(pipe->ownOutflowRate(), -1);

    DialogDriving::retype(*page->edit(PipePage::outflowRateId), "-5");
    ConsoleRecorder console;
    apply(*pipe);
    const std::vector<std::string> lines = console.lines();
    // Fatal, since front() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty()) << "refused with a message";
    // The refusal must be the first line printed, not just one among several.
    EXPECT_EQ(lines.front(), "Value is out of allowed range.");
    EXPECT_DOUBLE_EQ(pipe->ownOutflowRate(), -1);
}

TEST_F(FluidPipeDialogTest, ADerivedPipeFollowsItsOriginUntilASettingIsItsOwn) {
    buildWaterLine();
    auto* derived = static_cast<NwPipe*>(pipe->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    CNwPipeDialog* dialog = open(*derived);
    ASSERT_NE(dialog, nullptr);
    PipePage* page = dialog->GetPipeAttrPage();
    EXPECT_FALSE(page->check(PipePage::openedId)->GetChangeFlag()) << "inherited";
    DialogDriving::retype(*page->edit(PipePage::outflowRateId), "3");
    CTimes* times = dialog->GetTimesPage();
    // Time fields are written directly, so the change flag is set by hand.
    times->setupTime.SetEditField(u"7");
    times->setupTime.SetChangeFlag(true);
    apply(*derived);
    EXPECT_DOUBLE_EQ(derived->ownOutflowRate(), 3);
    // The edited set-up time must now have a generator of its own instead of using the origin's.
    EXPECT_TRUE(derived->setupTime().ownsGenerator());
    // The switch was not edited on the derived pipe, so closing the origin must close it too.
    pipe->setOpen(false);
    EXPECT_FALSE(derived->isOpen()) << "the inherited switch follows";
    // The origin moves to 8 while the derived pipe keeps its own 3. The two values must differ, or
    // the return to inheritance below would prove nothing.
    ASSERT_EQ(pipe->setOutflowRate(8), 0u);
    EXPECT_DOUBLE_EQ(derived->ownOutflowRate(), 3) << "its own rate";

    // Clearing the flag before apply gives the rate back to the origin, so it goes from 3 to 8.
    page->edit(PipePage::outflowRateId)->SetChangeFlag(false);
    apply(*derived);
    EXPECT_DOUBLE_EQ(derived->ownOutflowRate(), 8) << "inherited again";
    // Tests the rate's bit alone, because other settings of this pipe are not reset here.
    EXPECT_FALSE(derived->pipeFlags() & NwPipe::flowRateHeldLocally);
}

} // namespace
