/*
 * Checks when a station starts, rescales and finishes the work on its unit, and when it may
 * release it. The fixture gives one station a constant processing time of 10, so expected event
 * times can be worked out from the clock. A substitute place, put into the carrier on request,
 * lets a test decide when the element is ready.
 */
#include "KorvantCore/events/EventRecord.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A place that waits for something besides the unit before it works (as an assembly waits for
// its parts), and counts the notices that what it holds changed.
class WaitingPlace : public PE_Point {
public:
    using PE_Point::PE_Point;
    bool isReadyToWork() const override { return ready; }
    void partsChanged(EventCtl*) override { ++changes; }

    // Starts as not ready, so a test has to switch it on before processing can begin.
    bool ready = false;
    int changes = 0;
};

// A single-place station that works 10 s on a unit.
class StationResourcesTest : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        node = station("Station");
        carrier().procTime().setConstant(10);
    }
    // Looks the carrier up through node on every call, so it follows a test that points node at
    // another station.
    SingleCarrier& carrier() { return carrierOf(node); }
    // Replaces the carrier's element, so call it before a unit is put on the place. The reference
    // is taken before the move and stays valid, because only ownership passes to the carrier.
    WaitingPlace& waitingPlace() {
        auto place = std::make_unique<WaitingPlace>(&carrier());
        WaitingPlace& held = *place;
        carrier().setElement(std::move(place));
        return held;
    }

    TestNode* node = nullptr;
};

TEST_F(StationResourcesTest, NewResourcesScaleTheTimeLeftOfTheUnitInProcessing) {
    Piece* unit = moveInAt(node, controller->now());
    ASSERT_NE(unit->pendingEvent(), nullptr);
    ASSERT_EQ(unit->pendingEvent()->time, 10);
    tickAt(4);
    // The clock has to reach 4 first: the end at 10 then leaves 6, and a factor of 0.5 gives 4 + 3
    // = 7.
    ASSERT_TRUE(runUntil(4));

    // Resources twice as fast as before: the 6 s left become 3 s from now.
    carrier().restartUnit(controller, 0.5, unit, false);
    ASSERT_NE(unit->pendingEvent(), nullptr);
    EXPECT_EQ(unit->pendingEvent()->time, 7);
    EXPECT_EQ(pendingEventsOf(unit), 1) << "the old end is gone";
    ASSERT_TRUE(runUntil(7));
    // A finished time of -1 stands for a unit that is not done, so any other value shows that the
    // rescaled end took effect.
    EXPECT_NE(unit->finishedTime(), -1);
}

TEST_F(StationResourcesTest, TheStationIsReadyToReleaseOnlyAFinishedUnitWhileInService) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool ready;
    };
    const Case cases[] = {
        {"empty", [] {}, false},
        {"in processing", [this] { moveInAt(node, controller->now()); }, false},
        {"finished", [this] { unitAt(node); }, true},
        {"finished, paused",
         [this] {
             unitAt(node);
             ASSERT_EQ(Request("Pause").boolean(true).assign(*node).getErrorNumber(), 0u);
         },
         false},
        {"finished, stopped",
         [this] {
             unitAt(node);
             carrier().setStopCount(1);
         },
         false},
        {"finished, failed",
         [this] {
             unitAt(node);
             carrier().onFailureBegin(controller);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh station per case keeps a pause, stop or failure from leaking into the next. It
        // is assigned before arrange runs, since the lambdas reach it through node.
        node = station(c.name);
        c.arrange();
        EXPECT_EQ(carrier().readyToRelease(), c.ready);
    }
}

TEST_F(StationResourcesTest, AnElementNotReadyHearsOfTheUnitAndTheUnitStartsOnceItIsReady) {
    WaitingPlace& place = waitingPlace();
    Piece* unit = unitAt(node);
    unit->setWaiting(true);
    EXPECT_FALSE(carrier().importersReady());

    // While the element is not ready, the entry gives it one notice and schedules no end of
    // processing.
    carrier().unitEntered(controller, unit, false);
    EXPECT_EQ(place.changes, 1);
    EXPECT_EQ(unit->pendingEvent(), nullptr) << "no processing before the element is ready";

    place.ready = true;
    EXPECT_TRUE(carrier().importersReady());
    // Entering again with a ready element schedules the end at 0 + 10 and sends no further notice,
    // so the count stays 1.
    carrier().unitEntered(controller, unit, false);
    EXPECT_EQ(place.changes, 1);
    ASSERT_NE(unit->pendingEvent(), nullptr);
    EXPECT_EQ(unit->pendingEvent()->time, 10);
}

} // namespace
