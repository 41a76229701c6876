// Stations with a set-up time take up their parts again once the set-up is over: every part
// that waited for it starts, and the station goes on working. Each model runs alike with plain
// moves and the general way.
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/events/Failure.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

namespace station_set_up_model_test {

class StationSetUpModelTest;

struct Case {
    const char* label;
    void (StationSetUpModelTest::*build)();
    double end;
    // What a user reads after the run: the station's set-up and working times, and the least
    // number of parts it has passed on.
    double setUpTime;
    double workingTime;
    std::int64_t partsDoneAtLeast;
};

class StationSetUpModelTest : public ModelTest, public testing::WithParamInterface<Case> {
public:
    // Four parts hold on a grid of five places that is its own successor; the grid sets up for
    // 5 s before its first part.
    void holdWithASetUp() {
        Machine* station = addHoldOnAGrid(5);
        source()->setNumber(4);
        auto& grid = static_cast<ArrayCarrier&>(*MatCarrier::carrierOf(station));
        ASSERT_EQ(grid.procTime().setKindAndParameters(2, "0, 8"), 0);
        grid.prepTime().setConstant(5);
    }

    // A single place works 1 s on each part of a source without end and sets up for 2 s
    // before its first part and after every third.
    void placeWithASetUpAfterThreeParts() {
        Place* station = addSourcePlaceDrain("Station", -1, 1);
        source()->interval().setConstant(0);
        MatCarrier& carrier = *MatCarrier::carrierOf(station);
        carrier.prepTime().setConstant(2);
        carrier.setSetUpAfterParts(3, true);
        carrier.setSetUpAfterPartsMode(true);
    }
    // The hold with its set-up, and a failure of 2 s every 2 s that falls into the set-up:
    // failed from 2 s to 4 s, from 6 s to 8 s and so on, 2 s after each failure's end.
    void holdWithASetUpAndAFailure() {
        holdWithASetUp();
        Failure& failure =
            MatCarrier::carrierOf(frame->findChild("Station"))->failures().addDefaultFailure();
        failure.interval().setConstant(2);
        failure.duration().setConstant(2);
    }

    NwSource* source() { return static_cast<NwSource*>(frame->findChild("Source")); }

    double figure(const char* member) {
        return Request(member).call(*frame->findChild("Station")).getNumber();
    }
    std::int32_t partsDone() {
        return Request("StatNumOut").call(*frame->findChild("Station")).getInteger();
    }
};

TEST_P(StationSetUpModelTest, TakesUpItsPartsAfterTheSetUp) {
    (this->*GetParam().build)();
    runBothWays(GetParam().end);
    EXPECT_DOUBLE_EQ(figure("StatSetupTime"), GetParam().setUpTime);
    EXPECT_DOUBLE_EQ(figure("StatWorkingTime"), GetParam().workingTime);
    EXPECT_GE(partsDone(), GetParam().partsDoneAtLeast) << "the parts go on";
}

// A failure holds the grid's set-up with the time it has left: set up from 0 s to 2 s, 3 s
// left; failed to 4 s; set up to 6 s, 1 s left; failed to 8 s; set up to 9 s, 5 s in all. From
// 9 s on the parts are at work whenever the grid has not failed: the 23 failures from 10 s to
// 100 s take 46 s of the 91 s, which leaves 45 s.
INSTANTIATE_TEST_SUITE_P(
    Stations, StationSetUpModelTest,
    testing::Values(Case{"GridWhosePartsWaitForItsFirstSetUp",
                         &StationSetUpModelTest::holdWithASetUp, 100, 5, 95, 40},
                    Case{"PlaceWithASetUpAfterEveryThirdPart",
                         &StationSetUpModelTest::placeWithASetUpAfterThreeParts, 100, 40, 60, 59},
                    Case{"GridWhoseSetUpAFailureHolds",
                         &StationSetUpModelTest::holdWithASetUpAndAFailure, 100, 5, 45, 10}),
    ParamName<&Case::label>());

// Two parts of each of two types hold on the grid, which sets up on every change of type: the
// parts wait in line, each set-up's end starts those at its front that it is for, and the next
// set-up is for the first part left.
TEST_F(StationSetUpModelTest, AGridSetsUpForEachChangeOfPartTypeAndGoesOn) {
    holdWithASetUp();
    source()->setNumber(2);
    auto* other = new LoggedPart(log);
    other->setName("Other", 4);
    ASSERT_TRUE(root->adopt(other, false));
    NwSource* second = addSource("SecondSource", 0, 2);
    second->path().assignObject(other);
    connect(second, frame->findChild("Station"));
    runBothWays(100);
    // A part of the other type is always in line at a set-up's end: the set-ups follow each
    // other, and a station that sets up does not count as working.
    EXPECT_DOUBLE_EQ(figure("StatSetupTime"), 100);
    EXPECT_DOUBLE_EQ(figure("StatWorkingTime"), 0);
    EXPECT_GE(partsDone(), 10) << "each set-up's end starts the parts it is for";
}

} // namespace station_set_up_model_test
