// Vehicles on a crossing of tracks: a transporter driving backwards comes off a track onto the
// crossing and off it onto the track behind, driving backwards all the way.
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/NwCrossing.h"
#include "KorvantCore/carriers/CrossingCarrier.h"
#include "KorvantCore/elements/PE_PassiveLine.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/transport/Vehicle.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/transport/TransporterModel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// "Before" (10 m) -> crossing (lanes of 2 m) -> "After" (10 m), left and right of the crossing.
// The transporter of 1 m, set to drive backwards at 1 m/s, put with its rear, its leading end,
// at 6 on "After", drives back onto the crossing after 6 s (6.5 s, speeding up from standstill at
// 1 m/s² with acceleration) and onto "Before" 2 s later at its exit end, driving backwards on;
// 4 s later its rear is at 6 (6.5).
class VehicleCrossingTest : public TransporterModelTest, public testing::WithParamInterface<bool> {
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

    NW_Way* before = nullptr;
    NwCrossing* crossing = nullptr;
    NW_Way* after = nullptr;
};

TEST_P(VehicleCrossingTest, ATransporterDrivingBackwardsKeepsDrivingBackwardsOverTheCrossing) {
    const bool accelerating = GetParam();
    ASSERT_EQ(
        Request("AccelerationEnabled").boolean(accelerating).assign(*transporter).getErrorNumber(),
        0u);
    ASSERT_EQ(Request("Backwards").boolean(true).assign(*transporter).getErrorNumber(), 0u);
    run(1);
    auto* vehicle = static_cast<Vehicle*>(transporter->cloneObject(NwObj::modeDerive));
    ASSERT_TRUE(lineOf(after).acceptAt(*vehicle, 7));
    ASSERT_EQ(vehicle->extent(), 1);
    const double placed = controller->now();
    std::vector<Reached> reached;
    runOn(placed + 12, [&] {
        const PosSeg* leading = vehicle->leadingSegment();
        const Node* node = leading ? leading->element->stationNode() : nullptr;
        if (node && node != after && (reached.empty() || reached.back().node != node->getName()))
            reached.push_back(Reached{node->getName(), controller->now() - placed,
                                      vehicle->movingBackwards(), leading->differentDir});
    });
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

INSTANTIATE_TEST_SUITE_P(Accelerating, VehicleCrossingTest, testing::Bool());

} // namespace
