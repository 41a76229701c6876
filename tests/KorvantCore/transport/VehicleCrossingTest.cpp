// Vehicles on a crossing of tracks: a transporter comes off a track onto the crossing and off it
// onto the track beyond, driving backwards all the way when set to; driving forwards it takes the
// crossing's exits in turn and waits at a closed one until it opens, and either way it takes the
// first connector once the one whose turn it was is gone.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/NwCrossing.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/CrossingCarrier.h"
#include "KorvantCore/elements/PE_PassiveLine.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/transport/Vehicle.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/transport/TransporterModel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// "Before" (10 m) -> crossing (lanes of 2 m) -> "After" (10 m), left and right of the crossing.
class VehicleCrossingTest : public TransporterModelTest {
protected:
    void SetUp() override {
        TransporterModelTest::SetUp();
        transporter = TransporterModel::addClass(*root);
        before = addTrack("Before", 10);
        crossing = add<NwCrossing>("Crossing");
        after = addTrack("After", 10);
        before->setPosition(-300, 60, false, true);
        after->setPosition(400, 60, false, true);
        connect(before, crossing);
        connect(crossing, after);
    }
    static PE_PassiveLine& lineOf(NW_Way* track) {
        return static_cast<PE_PassiveLine&>(*MatCarrier::carrierOf(track)->getElement());
    }
    // A transporter put onto the track with its leading end at the position; null when the
    // track refuses it.
    Vehicle* putOn(NW_Way* track, double position) {
        auto* vehicle = static_cast<Vehicle*>(transporter->cloneObject(NwObj::modeDerive));
        return lineOf(track).acceptAt(*vehicle, position) ? vehicle : nullptr;
    }
    // Each node the transporter's leading end reaches: when, and whether the transporter then
    // drove backwards and lay the other way round there.
    struct Reached {
        std::string node;
        double time;
        bool backwards;
        bool turnedRound;
        bool operator==(const Reached&) const = default;
        friend void PrintTo(const Reached& r, std::ostream* out) {
            *out << r.node << " at " << r.time << (r.backwards ? " backwards" : " forwards")
                 << (r.turnedRound ? " turned round" : "");
        }
    };
    // Runs on to the end time noting the nodes past `from` that the vehicle's leading end
    // reaches, their times counted from `start`.
    void runNoting(const Vehicle& vehicle, const NW_Way* from, double start, double end,
                   std::vector<Reached>& reached) {
        runOn(end, [&] {
            const PosSeg* leading = vehicle.leadingSegment();
            const Node* node = leading ? leading->element->stationNode() : nullptr;
            if (node && node != from && (reached.empty() || reached.back().node != node->getName()))
                reached.push_back(Reached{node->getName(), controller->now() - start,
                                          vehicle.movingBackwards(), leading->differentDir});
        });
    }

    NW_Way* before = nullptr;
    NwCrossing* crossing = nullptr;
    NW_Way* after = nullptr;
};

// The transporter of 1 m, set to drive backwards at 1 m/s, put with its rear, its leading end,
// at 6 on "After", drives back onto the crossing after 6 s (6.5 s, speeding up from standstill at
// 1 m/s² with acceleration) and onto "Before" 2 s later at its exit end, driving backwards on;
// 4 s later its rear is at 6 (6.5).
class VehicleBackwardsCrossingTest : public VehicleCrossingTest,
                                     public testing::WithParamInterface<bool> {};

TEST_P(VehicleBackwardsCrossingTest,
       ATransporterDrivingBackwardsKeepsDrivingBackwardsOverTheCrossing) {
    const bool accelerating = GetParam();
    ASSERT_EQ(
        Request("AccelerationEnabled").boolean(accelerating).assign(*transporter).getErrorNumber(),
        0u);
    ASSERT_EQ(Request("Backwards").boolean(true).assign(*transporter).getErrorNumber(), 0u);
    run(1);
    Vehicle* vehicle = putOn(after, 7);
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(vehicle->extent(), 1);
    const double placed = controller->now();
    std::vector<Reached> reached;
    runNoting(*vehicle, after, placed, placed + 12, reached);
    const double late = accelerating ? 0.5 : 0;
    const std::vector<Reached> expected = {{"Crossing", 6 + late, true, false},
                                           {"Before", 8 + late, true, false}};
    EXPECT_EQ(reached, expected);
    vehicle->updatePosition(*controller, false);
    ASSERT_EQ(vehicle->stationNode(), before);
    EXPECT_TRUE(vehicle->movingBackwards());
    EXPECT_DOUBLE_EQ(vehicle->currentSpeed(), -1);
    EXPECT_NEAR(vehicle->leadingSegment()->rearCoordinate(), 6 + late, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Accelerating, VehicleBackwardsCrossingTest, testing::Bool());

// Driving forwards at 1 m/s, the transporter put with its front at 3 on "Before" comes onto the
// crossing after 7 s and onto "After", the crossing's one exit, 2 s later.
TEST_F(VehicleCrossingTest, ATransporterDrivingForwardsLeavesByTheCrossingsOneExit) {
    run(1);
    Vehicle* vehicle = putOn(before, 3);
    ASSERT_NE(vehicle, nullptr);
    const double placed = controller->now();
    std::vector<Reached> reached;
    runNoting(*vehicle, before, placed, placed + 12, reached);
    const std::vector<Reached> expected = {{"Crossing", 7, false, false},
                                           {"After", 9, false, false}};
    EXPECT_EQ(reached, expected);
    vehicle->updatePosition(*controller, false);
    ASSERT_EQ(vehicle->stationNode(), after);
    EXPECT_DOUBLE_EQ(vehicle->currentSpeed(), 1);
    EXPECT_NEAR(vehicle->leadingSegment()->rearCoordinate(), 2, 1e-9);
}

// With a second exit to "Above", atop the crossing, transporters that nothing routes leave by
// the exits in turn: the first by "After", the next by "Above", the third by "After" again.
TEST_F(VehicleCrossingTest, TransportersDrivingForwardsTakeTheCrossingsExitsInTurn) {
    NW_Way* above = addTrack("Above", 10);
    above->setPosition(60, -400, false, true);
    ASSERT_EQ(crossing->sideOf(connect(crossing, above)), 3);
    run(1);
    std::vector<Vehicle*> vehicles;
    for (double front : {7.0, 4.0, 1.0}) {
        vehicles.push_back(putOn(before, front));
        ASSERT_NE(vehicles.back(), nullptr);
    }
    runOn(controller->now() + 20);
    std::vector<std::string> reached;
    for (Vehicle* vehicle : vehicles) {
        const NwObj* node = vehicle->stationNode();
        reached.push_back(node ? node->getName() : "nowhere");
    }
    EXPECT_EQ(reached, (std::vector<std::string>{"After", "Above", "After"}));
}

// A second way off the crossing, whose connector is removed once a transporter has taken the
// first way: the turn it left to the way now gone passes to the first, and the next transporter
// takes that way instead of waiting on the crossing for good. Driving backwards the second way
// leads to "Below", a predecessor; driving forwards to "Above", a successor.
class VehicleCrossingTurnTest : public VehicleCrossingTest,
                                public testing::WithParamInterface<bool> {};

TEST_P(VehicleCrossingTurnTest, ATransporterTakesTheFirstWayOnceTheOneInTurnIsGone) {
    const bool backwards = GetParam();
    ASSERT_EQ(Request("Backwards").boolean(backwards).assign(*transporter).getErrorNumber(), 0u);
    NW_Way* second = addTrack(backwards ? "Below" : "Above", 10);
    second->setPosition(60, backwards ? 400 : -400, false, true);
    NwArc* secondWay = backwards ? connect(second, crossing) : connect(crossing, second);
    NW_Way* start = backwards ? after : before;
    const double front = backwards ? 7 : 3;
    NW_Way* firstWay = backwards ? before : after;
    run(1);
    Vehicle* leader = putOn(start, front);
    ASSERT_NE(leader, nullptr);
    runOn(controller->now() + 12);
    ASSERT_EQ(leader->stationNode(), firstWay);
    secondWay->destroyNow();
    Vehicle* follower = putOn(start, front);
    ASSERT_NE(follower, nullptr);
    runOn(controller->now() + 12);
    const NwObj* reached = follower->stationNode();
    EXPECT_EQ(reached, firstWay) << (reached ? reached->getName() : "nowhere");
}

INSTANTIATE_TEST_SUITE_P(Directions, VehicleCrossingTurnTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Backwards" : "Forwards";
                         });

// "After"'s entrance locked, the transporter waits at the end of its crossing lane; it drives on
// as the entrance opens some 20 s after it was put on "Before". A source that sends a transporter
// into a drain every second gives the run its moments meanwhile.
TEST_F(VehicleCrossingTest, ATransporterWaitingForABusyExitDrivesOnWhenItFrees) {
    auto* ticker = add<NwSource>("Ticker");
    ticker->path().assignObject(transporter);
    ticker->setNumber(-1);
    ticker->interval().setConstant(1);
    connect(ticker, add<Drain>("Drain"));
    run(1);
    MatCarrier& exit = *MatCarrier::carrierOf(after);
    ASSERT_EQ(Request("EntranceLocked").boolean(true).assign(exit).getErrorNumber(), 0u);
    Vehicle* vehicle = putOn(before, 3);
    ASSERT_NE(vehicle, nullptr);
    const double placed = controller->now();
    std::vector<Reached> reached;
    runNoting(*vehicle, before, placed, placed + 20, reached);
    ASSERT_EQ(reached, (std::vector<Reached>{{"Crossing", 7, false, false}}));
    ASSERT_EQ(vehicle->stationNode(), crossing);
    const double opened = controller->now() - placed;
    ASSERT_GE(opened, 19);
    ASSERT_EQ(Request("EntranceLocked").boolean(false).assign(exit).getErrorNumber(), 0u);
    runNoting(*vehicle, before, placed, placed + 30, reached);
    const std::vector<Reached> expected = {{"Crossing", 7, false, false},
                                           {"After", opened, false, false}};
    EXPECT_EQ(reached, expected);
    EXPECT_EQ(vehicle->stationNode(), after);
}

} // namespace
