// Where a wagon is put when its track would pass it on: at the end of the member it drives
// after, read where that member is now, though nothing has brought its place up to date since
// it drove off.
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/Vehicle.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/transport/TransporterModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class VehicleFollowedPlaceTest : public TransporterModelTest {
protected:
    Vehicle* vehicle(int number) const {
        return static_cast<Vehicle*>(transporter->findInstance(number));
    }
};

// Two transporters 5 s apart run up on "T": the first stands with its front at 15 from 15, the
// second, 1 m long, touches it from 19. Coupled and let go at 19, the tractor drives at 1 m/s,
// so at 22 its front is at 18 and its rear at 17.
TEST_F(VehicleFollowedPlaceTest, AWagonIsPutWhereTheTractorsRearIsNowNotWhereItWasLastHandled) {
    const UnloadLine line = buildUnloadLine(2);
    line.source->interval().setConstant(5);
    run(1);
    ASSERT_NE(vehicle(1), nullptr);
    ASSERT_TRUE(vehicle(1)->setTargetPosition(15));
    runOn(30);
    ASSERT_EQ(controller->now(), 19);
    ASSERT_EQ(Request("IsTractor").boolean(true).assign(*vehicle(1)).getErrorNumber(), 0u);
    ASSERT_EQ(Request("hitchFront").call(*vehicle(2)).getErrorNumber(), 0u);
    ASSERT_EQ(vehicle(2)->frontVehicle(), vehicle(1));
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*vehicle(1)).getErrorNumber(), 0u);
    runOn(22);
    ASSERT_NE(vehicle(1)->leadingSegment(), nullptr);
    ASSERT_NE(vehicle(1)->leadingSegment()->pos, 18)
        << "the tractor's place must still be the one it was last handled at";
    ProdElement* element = nullptr;
    double position = 0;
    ASSERT_TRUE(vehicle(2)->followedPlace(*controller, element, position));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->stationNode(), line.track);
    EXPECT_NEAR(position, 17, 1e-9);
    EXPECT_NEAR(vehicle(1)->leadingSegment()->pos, 18, 1e-9);
}

} // namespace
