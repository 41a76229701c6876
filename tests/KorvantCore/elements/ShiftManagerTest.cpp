/*
 * Checks how a station enters and leaves pause and unplanned time: by direct request, by timed
 * events and through the shift calendar it names. Requests go to the station's node, while the
 * outcome is read from the shift link of its carrier, which also receives the pause events. Tests
 * place ticks at the moments they need and let the run reach them before they act, so delays count
 * from a known time. The calendar tests add calendars beside the station and compare both sides:
 * the station's state and the calendar's list of controlled objects.
 */
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/events/EventList.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/infoflow/NwShift.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The carrier and the link are looked up through the node on each call, so neither may be used
// once a test has deleted the node.
class ShiftLinkTest : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        node = station("Station");
    }
    SingleCarrier& carrier() { return carrierOf(node); }
    ShiftManager& link() { return carrier().shiftLink(); }

    TestNode* node = nullptr;
};

TEST_F(ShiftLinkTest, TimedPauseEndsByItsEventAndASecondStartChangesNothing) {
    // The pause starts at 100 rather than 0, so an end computed from the duration alone would
    // show: 100 + 10 gives 110, not 10.
    tickAt(100);
    ASSERT_TRUE(runUntil(100));
    EXPECT_EQ(
        Request("startPause").number(10, TransientObject::kindTime).call(*node).getErrorNumber(),
        0u);
    EXPECT_TRUE(link().inPause());
    EXPECT_TRUE(Request("Pause").call(*node).getBoolean());
    ASSERT_EQ(pendingEventsOf(&carrier()), 1);
    EXPECT_EQ(controller->eventList().firstEvent()->time, 110);
    EXPECT_EQ(controller->eventList().firstEvent()->type, ShiftManager::pauseEndEventType);

    Request("startPause").number(10, TransientObject::kindTime).call(*node);
    EXPECT_EQ(pendingEventsOf(&carrier()), 1) << "no second end during the pause";

    // Stopping at 109 and again at 110 shows that the pause lasts its full time and ends with its
    // event.
    ASSERT_TRUE(runUntil(109));
    EXPECT_TRUE(link().inPause());
    ASSERT_TRUE(runUntil(110));
    EXPECT_FALSE(link().inPause());
}

TEST_F(ShiftLinkTest, TimedPauseRefusesNegativeTimesAndNeedsAController) {
    EXPECT_EQ(
        Request("startPause").number(-1, TransientObject::kindTime).call(*node).getErrorNumber(),
        8620u);
    EXPECT_EQ(
        Request("startPauseIn").number(-1, TransientObject::kindTime).call(*node).getErrorNumber(),
        8620u);
    // A refused time must leave no trace: the pause has not begun and no start or end is waiting
    // in the event list.
    EXPECT_FALSE(link().inPause());
    EXPECT_EQ(pendingEventsOf(&carrier()), 0);

    // The tree lets go of the controller before it is deleted, and the pointer is cleared so that
    // nothing later reaches the deleted object.
    root->release(controller);
    delete controller;
    controller = nullptr;
    // The time is valid here, so the refusal can come only from the missing controller and carries
    // another number than the one for negative times.
    EXPECT_EQ(
        Request("startPause").number(5, TransientObject::kindTime).call(*node).getErrorNumber(),
        8590u);
    EXPECT_EQ(
        Request("endPauseIn").number(5, TransientObject::kindTime).call(*node).getErrorNumber(),
        8590u);
    EXPECT_FALSE(link().inPause());
}

TEST_F(ShiftLinkTest, UnplannedTimeBeginsAPauseAndEndingThePauseEndsBoth) {
    RecordingObserver observer;
    ASSERT_NE(observer.watch(carrier(), "Unplanned"), nullptr);
    ASSERT_NE(observer.watch(carrier(), "Pause"), nullptr);

    // Setting unplanned time alone has to set both states, and the observer hears of the pause
    // before the unplanned time.
    ASSERT_EQ(Request("Unplanned").boolean(true).assign(*node).getErrorNumber(), 0u);
    EXPECT_TRUE(link().inPause());
    EXPECT_TRUE(link().inUnplanned());
    EXPECT_EQ(observer.told, (std::vector<std::string>{"Pause", "Unplanned"}));

    // Emptied so that the next comparison sees just what ending the pause reports.
    observer.told.clear();
    ASSERT_EQ(Request("Pause").boolean(false).assign(*node).getErrorNumber(), 0u);
    EXPECT_FALSE(link().inPause());
    EXPECT_FALSE(link().inUnplanned());
    EXPECT_EQ(observer.told, (std::vector<std::string>{"Pause", "Unplanned"}));
    // The observer is a local object, so it has to be taken off the carrier before it goes out of
    // scope.
    carrier().removeObserver(&observer, 0);
}

TEST_F(ShiftLinkTest, StepDueDuringThePauseComesAfterItWithItsRemainingDelay) {
    // The unit enters at 0 and its step is due at 60. The pause starts at 20 with 40 s left and
    // ends at 120, so the step moves to 160. Keeping the old time of 60 would finish the unit in
    // the middle of the pause.
    Piece* unit = moveInAt(node, controller->now());
    ASSERT_EQ(unit->pendingEvent()->time, 60);

    tickAt(20);
    ASSERT_TRUE(runUntil(20));
    Request("startPause").number(100, TransientObject::kindTime).call(*node);
    EXPECT_EQ(pendingEventsOf(unit), 0) << "held while the station pauses";
    // This is well past 60, the first due time, so an unfinished unit proves that the step was
    // really held back.
    ASSERT_TRUE(runUntil(119));
    EXPECT_EQ(unit->finishedTime(), -1);
    ASSERT_TRUE(runUntil(120));
    EXPECT_FALSE(link().inPause());
    ASSERT_EQ(pendingEventsOf(unit), 1);
    EXPECT_EQ(unit->pendingEvent()->time, 160) << "40 s were left";
    ASSERT_TRUE(runUntil(160));
    EXPECT_EQ(unit->finishedTime(), 160);
}

TEST_F(ShiftLinkTest, PauseEventsAreScheduledAndErased) {
    Request("startPauseIn").number(5, TransientObject::kindTime).call(*node);
    Request("endPauseIn").number(8, TransientObject::kindTime).call(*node);
    EXPECT_EQ(pendingEventsOf(&carrier()), 2);
    ASSERT_TRUE(runUntil(5));
    EXPECT_TRUE(link().inPause());
    // The start was used up at 5, but the end asked for at time 0 is still due at 8. Erasing it
    // leaves the pause without an end, so the station still pauses at 10.
    Request("erasePauseEvents").call(*node);
    EXPECT_EQ(pendingEventsOf(&carrier()), 0);
    ASSERT_TRUE(runUntil(10));
    EXPECT_TRUE(link().inPause());
}

TEST_F(ShiftLinkTest, DerivedStationsFollowTheCalendarOfTheirOriginUnlessTheyHaveTheirOwn) {
    auto* follower = static_cast<TestNode*>(node->cloneObject(NwObj::modeDerive));
    models->adopt(follower, false);
    auto* owner = static_cast<TestNode*>(node->cloneObject(NwObj::modeDerive));
    models->adopt(owner, false);
    // The derived station gets its own calendar before the origin gets one, so the later
    // assignment has to pass it by while it reaches the follower.
    ASSERT_EQ(Request("ShiftcalendarObject").text("Night").assign(*owner).getErrorNumber(), 0u);

    ASSERT_EQ(Request("ShiftcalendarObject").text("Shifts").assign(*node).getErrorNumber(), 0u);
    ShiftManager& followed = carrierOf(follower).shiftLink();
    ASSERT_NE(followed.calendar(), nullptr);
    EXPECT_FALSE(followed.ownsCalendar());
    // No calendar object is created in this test, so the paths are compared and not the objects
    // they would lead to.
    EXPECT_EQ(followed.calendar()->getPath().value_or(""), "Shifts");
    EXPECT_EQ(carrierOf(owner).shiftLink().calendar()->getPath().value_or(""), "Night");
    EXPECT_TRUE(link().ownsCalendar());
}

TEST_F(ShiftLinkTest, PauseIsBookedInTheStatisticsOfTheUnitOnThePlace) {
    Piece* unit = unitOf(part);
    // Statistics have to be on before the unit enters the place, or the working time from 0 to 20
    // would not be booked.
    if (!unit->statistics())
        unit->toggleStatistics();
    ASSERT_NE(unit->statistics(), nullptr);
    ASSERT_TRUE(
        unit->transferTo(controller, node, nullptr, nullptr, -1, false, MatToken::transferByMove));
    // Both ticks are set ahead: the pause begins at the first and ends at the second, so 50 - 20 =
    // 30 s count as pause and the 20 s before it as work.
    tickAt(20);
    tickAt(50);
    ASSERT_TRUE(runUntil(20));
    ASSERT_EQ(Request("Pause").boolean(true).assign(*node).getErrorNumber(), 0u);
    ASSERT_TRUE(runUntil(50));
    ASSERT_EQ(Request("Pause").boolean(false).assign(*node).getErrorNumber(), 0u);
    EXPECT_DOUBLE_EQ(unit->statistics()->of(1).pause, 30);
    EXPECT_DOUBLE_EQ(unit->statistics()->of(1).work, 20) << "the time before the pause";
}

// Shift calendars

class ShiftCalendarTest : public ShiftLinkTest {
protected:
    // The calendar is put into the folder that also holds the stations, so its bare name is enough
    // as a path.
    NwShift* calendar(const char* name) {
        auto* shift = new NwShift(nullptr, NwObj::modeDerive);
        shift->setName(name, 4);
        models->adopt(shift, false);
        return shift;
    }
    // The request only queues the reset. The loop runs commands until none is left, so the reset
    // has taken effect when this returns.
    void reset() {
        controller->requestReset();
        while (executeNextCommand()) {
        }
    }
    static void assignCalendar(TestNode* station, const char* path) {
        ASSERT_EQ(Request("ShiftcalendarObject").text(path).assign(*station).getErrorNumber(), 0u);
    }
};

TEST_F(ShiftCalendarTest, StationThatNamesACalendarTakesItsStateAndEverySwitchUntilItLeaves) {
    NwShift* day = calendar("Day");
    NwShift* night = calendar("Night");
    // The pause is set before the station names the calendar, so the station can learn of it only
    // by taking over the state when it registers.
    day->setState(NwShift::pauseTime, true, -1);

    assignCalendar(node, "Day");
    EXPECT_EQ(Request("ShiftcalendarObject").call(*node).getObjectIfObject(), day)
        << "the path starts at the folder that holds the station";
    EXPECT_EQ(day->controlledObjects(), (std::vector<Node*>{node}));
    EXPECT_TRUE(link().inPause()) << "the calendar's pause is the station's from the start";
    day->setState(NwShift::pauseTime, false, -1);
    EXPECT_FALSE(link().inPause());
    // Unplanned time set by the calendar brings the pause along as a direct request does, and
    // ending it clears both.
    day->setState(NwShift::unplannedTime, true, -1);
    EXPECT_TRUE(link().inUnplanned());
    day->setState(NwShift::unplannedTime, false, -1);
    EXPECT_FALSE(link().inPause());

    assignCalendar(node, "Night");
    EXPECT_TRUE(day->controlledObjects().empty());
    EXPECT_EQ(night->controlledObjects(), (std::vector<Node*>{node}));
    // The station has already moved to the other calendar, so a pause here must not reach it,
    // although its own pause flag is free to change.
    day->setState(NwShift::pauseTime, true, -1);
    EXPECT_FALSE(link().inPause()) << "the calendar left no longer reaches the station";
    night->setState(NwShift::pauseTime, true, -1);
    EXPECT_TRUE(link().inPause());
}

TEST_F(ShiftCalendarTest, DerivedStationsChangeCalendarsWithTheirOriginUnlessTheyHaveTheirOwn) {
    NwShift* day = calendar("Day");
    NwShift* night = calendar("Night");
    auto* follower = static_cast<TestNode*>(node->cloneObject(NwObj::modeDerive));
    models->adopt(follower, false);
    auto* owner = static_cast<TestNode*>(node->cloneObject(NwObj::modeDerive));
    models->adopt(owner, false);
    assignCalendar(owner, "Night");

    // Only the origin is assigned, yet the follower registers with it. The station with its own
    // calendar stays where it is.
    assignCalendar(node, "Day");
    EXPECT_EQ(day->controlledObjects(), (std::vector<Node*>{node, follower}));
    EXPECT_EQ(night->controlledObjects(), (std::vector<Node*>{owner}));
    assignCalendar(node, "Night");
    EXPECT_TRUE(day->controlledObjects().empty());
    // The order is that of registration: the owner was there from the start, then the origin
    // arrived and its follower after it.
    EXPECT_EQ(night->controlledObjects(), (std::vector<Node*>{owner, node, follower}));
}

TEST_F(ShiftCalendarTest, ResetEndsThePauseAndRegistersTheStationAgainWithoutTellingIt) {
    // The path names the calendar only once it exists.
    assignCalendar(node, "Late");
    NwShift* late = calendar("Late");
    late->setState(NwShift::pauseTime, true, -1);
    ASSERT_TRUE(late->controlledObjects().empty());
    // Puts the station into pause and unplanned time first, since otherwise finding neither after
    // the reset would prove nothing.
    ASSERT_EQ(Request("Unplanned").boolean(true).assign(*node).getErrorNumber(), 0u);

    reset();
    EXPECT_FALSE(link().inPause())
        << "the reset ends the pause and tells nothing of the calendar's";
    EXPECT_FALSE(link().inUnplanned());
    EXPECT_EQ(late->controlledObjects(), (std::vector<Node*>{node}));
    // By now the station is registered, so a second reset that added it blindly would leave two
    // entries.
    reset();
    EXPECT_EQ(late->controlledObjects().size(), 1u) << "registered once";
}

TEST_F(ShiftCalendarTest, DeletedStationIsDroppedFromTheCalendarAtTheNextSwitch) {
    NwShift* day = calendar("Day");
    TestNode* other = station("Other");
    assignCalendar(node, "Day");
    assignCalendar(other, "Day");
    node->deleteObject();
    // Cleared because the fixture's accessors go through this pointer.
    node = nullptr;
    // This switch is what makes the calendar go through its list. The deleted station has to drop
    // out without being told, and the one after it must still get the pause.
    day->setState(NwShift::pauseTime, true, -1);
    EXPECT_EQ(day->controlledObjects(), (std::vector<Node*>{other}));
    EXPECT_TRUE(carrierOf(other).shiftLink().inPause());
}

} // namespace
