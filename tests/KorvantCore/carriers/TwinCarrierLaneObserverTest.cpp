// Observers of a lane's locks are told where the locks are held: lane A's at the station, lane
// B's among the two-place carrier's lane-B settings.
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Told = std::vector<std::string>;

class TwinCarrierLaneObserverTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        carrier = static_cast<TwinCarrier*>(add<Nw2Way>("Track")->getCarrier());
    }

    // They outlive the model, which tells them when it goes.
    RecordingObserver onA;
    RecordingObserver onB;
    TwinCarrier* carrier = nullptr;
};

TEST_F(TwinCarrierLaneObserverTest, AnObserverOfALaneLockIsToldWhenThatLaneIsLocked) {
    ASSERT_NE(onA.watch(carrier->laneA(), "EntranceLocked"), nullptr);
    ASSERT_NE(onB.watch(carrier->laneB(), "ExitLocked"), nullptr);
    carrier->setLaneBFlag(TwinCarrier::exitShutB, true);
    EXPECT_EQ(onB.told, Told{"ExitLocked"});
    EXPECT_EQ(onA.told, Told{});
    ASSERT_EQ(Request("EntranceLocked").boolean(true).assign(carrier->laneA()).getErrorNumber(),
              0u);
    EXPECT_EQ(onA.told, Told{"EntranceLocked"});
    EXPECT_EQ(onB.told, Told{"ExitLocked"}) << "lane A's lock is not lane B's";
}

TEST_F(TwinCarrierLaneObserverTest, AnObserverRemovedFromTheLaneIsToldNoMore) {
    ASSERT_NE(onB.watch(carrier->laneB(), "EntranceLocked"), nullptr);
    carrier->laneB().removeObserver(&onB, 0);
    carrier->setLaneBFlag(TwinCarrier::entryShutB, true);
    EXPECT_EQ(onB.told, Told{});
}

} // namespace
