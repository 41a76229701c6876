// Two-lane tracks and crossings set up as every station does: a stop, a failure or a pause holds
// the set-up with the time it has left, and going on lets it run on, unless the station goes on
// resting, which keeps it held until the station is operational again.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/blocks/NwCrossing.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/EventRecord.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lane_station_set_up_test {

// The station begins a set-up of 10 s at 2 s and stands from 4 s to 6 s, with 8 s left. Going on
// operational, the set-up ends at 14 s; going on switched off, it waits until the station is
// made operational at 10 s and ends at 18 s.
struct HeldCase {
    const char* name;
    bool crossing;
    const char* interruption; // a member to set and clear, or null for a pause of 2 s
    const char* restingState; // null: the stopped station stays operational
    double endsAt;
};

class HeldLaneSetUpTest : public ModelTest, public testing::WithParamInterface<HeldCase> {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The clock: a part a second from a source straight into a drain.
        connect(addSource("Source", 1), add<Drain>("Drain"));
        station = GetParam().crossing ? static_cast<NwObj*>(add<NwCrossing>("Station"))
                                      : static_cast<NwObj*>(add<Nw2Way>("Station"));
        carrier().prepTime().setConstant(10);
        ASSERT_EQ(Request("EnergyActive").boolean(true).assign(*station).getErrorNumber(), 0u);
    }
    MatCarrier& carrier() { return *MatCarrier::carrierOf(station); }
    double setUpEndsAt() {
        const EventRecord* end = carrier().setUpEndEvent();
        return end ? controller->timeBase() + end->time : -1;
    }
    void write(const char* member, const char* state) {
        ASSERT_EQ(Request(member).text(state).assign(*station).getErrorNumber(), 0u) << state;
    }
    void set(const char* member, bool on) {
        ASSERT_EQ(Request(member).boolean(on).assign(*station).getErrorNumber(), 0u) << member;
    }

    NwObj* station = nullptr;
};

TEST_P(HeldLaneSetUpTest, TheSetUpStandsWithTheStationAndRunsOnWithTheTimeItHadLeft) {
    const HeldCase& c = GetParam();
    run(2);
    ASSERT_FALSE(carrier().startSetUp(controller, nullptr, std::string("Other"), false));
    ASSERT_EQ(setUpEndsAt(), 12);
    runOn(4);
    if (c.interruption) {
        ASSERT_NO_FATAL_FAILURE(set(c.interruption, true));
    } else {
        Request("startPause").number(2, TransientObject::kindTime).call(*station);
    }
    if (c.restingState) {
        ASSERT_NO_FATAL_FAILURE(write("EnergyCurrentState", c.restingState));
    }
    EXPECT_TRUE(carrier().hasFlag(MatCarrier::rememberedPrepEnd)) << "held while it stands";

    runOn(6);
    if (c.interruption) {
        ASSERT_NO_FATAL_FAILURE(set(c.interruption, false));
    }
    runOn(7);
    if (c.restingState) {
        EXPECT_TRUE(carrier().hasFlag(MatCarrier::rememberedPrepEnd)) << "held while resting";
        runOn(10);
        ASSERT_NO_FATAL_FAILURE(write("EnergyCurrentState", "Operational"));
    }
    EXPECT_FALSE(carrier().hasFlag(MatCarrier::rememberedPrepEnd));
    EXPECT_EQ(setUpEndsAt(), c.endsAt);

    runOn(30);
    EXPECT_FALSE(carrier().isSettingUp());
    EXPECT_EQ(carrier().setUpType(), std::optional<std::string>("Other"));
}

INSTANTIATE_TEST_SUITE_P(Stations, HeldLaneSetUpTest,
                         testing::Values(HeldCase{"TrackStopped", false, "Stopped", nullptr, 14},
                                         HeldCase{"TrackFailed", false, "Failed", nullptr, 14},
                                         HeldCase{"TrackPaused", false, nullptr, nullptr, 14},
                                         HeldCase{"TrackStoppedInOff", false, "Stopped", "Off", 18},
                                         HeldCase{"CrossingStopped", true, "Stopped", nullptr, 14},
                                         HeldCase{"CrossingFailed", true, "Failed", nullptr, 14},
                                         HeldCase{"CrossingPaused", true, nullptr, nullptr, 14},
                                         HeldCase{"CrossingStoppedInOff", true, "Stopped", "Off",
                                                  18}),
                         ParamName<&HeldCase::name>());

} // namespace lane_station_set_up_test
