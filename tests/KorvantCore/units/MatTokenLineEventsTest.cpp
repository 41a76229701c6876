/*
 * Places units on one or two conveyor lines, sends them an event or calls a move method directly,
 * and checks the positions, flags, speeds and line calls that result. Two stations, upstream and
 * downstream, each own a line that logs calls in order and plans the next move a test has set. A
 * unit is tied to a line by position segments, which are chained per unit and per line, so a unit
 * crossing a boundary has one on each. Events go through the fixture's event controller, which is
 * stepped only as far as the current time, so later events stay queued for inspection. Segments
 * have to be released before the stations go, and between the rounds of tests that loop over
 * cases.
 */
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventList.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/carriers/CarrierTestSupport.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

namespace {

// A conveyor line of a station that records what it is told about units crossing its
// boundaries, and that plans the next move the test sets.
class RecordingLine : public TestElement {
public:
    // Like most overrides here, this one logs first and then runs the base behaviour, so calls the
    // base makes in turn appear after it in the log. The expected sequences in the tests depend on
    // that order.
    void bookingPointLeft(MatToken& unit, EventCtl* controller) override {
        log.push_back("bookingPointLeft");
        TestElement::bookingPointLeft(unit, controller);
    }
    void unitLeft(MatToken& unit, EventCtl* controller, bool against) override {
        log.push_back(against ? "unitLeft against" : "unitLeft");
        TestElement::unitLeft(unit, controller, against);
    }
    void rearEntered(MatToken& unit, EventCtl* controller, bool against) override {
        log.push_back("rearEntered");
        TestElement::rearEntered(unit, controller, against);
    }
    // Logs only; the base version does not run.
    void takeUnit(MatToken&, EventCtl*, bool) override { log.push_back("takeUnit"); }
    void unitEntered(MatToken& unit, EventCtl& controller) override {
        log.push_back("unitEntered");
        TestElement::unitEntered(unit, controller);
    }
    bool callExitControlRear(MatToken& unit, bool backwards) override {
        log.push_back("exitControlAtEnd");
        return TestElement::callExitControlRear(unit, backwards);
    }
    void unitClosedUp(MatToken&, EventCtl*) override { log.push_back("unitClosedUp"); }
    void unitReachedEnd(MatToken&, EventCtl*) override { log.push_back("unitReachedEnd"); }
    // The type number becomes part of the logged text, while the sensor goes into a separate list
    // because its identity cannot be read from the log.
    void sensorPassed(MatToken&, std::int32_t type, OLObject* sensor) override {
        log.push_back("sensor " + std::to_string(type));
        sensors.push_back(sensor);
    }
    bool isBlockedFor(MatToken&) override { return blocked; }
    bool isInterrupted() const override { return interrupted; }
    // The request is logged even when nothing is planned, so the log counts requests, not events.
    // A type of 0 means no next move and yields null; otherwise the caller receives a new record
    // whose delay counts from the current time: with delay 3 at time 0 the event is due at 3.
    EventRecord* scheduleNextMove(MatToken& unit) override {
        log.push_back("scheduleNextMove");
        if (nextType == 0)
            return nullptr;
        return (new EventRecord)->init(nextDelay, nextType, unit, this);
    }

    std::vector<std::string> log;
    std::vector<OLObject*> sensors;
    bool blocked = false;
    bool interrupted = false;
    std::int32_t nextType = 0;
    double nextDelay = 0;
};

// A station whose element is a recording line, and that hears of rears entering.
class LineStation : public Node {
public:
    explicit LineStation(const char* name) : Node(nullptr, modeDerive) {
        setName(name, 4);
        setCarrier(std::make_unique<TestStationCarrier>(*this, nullptr, modeNewClass));
        // Element and carrier point at each other. The carrier has to be installed before this
        // step, because carrier() dereferences it, and the pointer to the line stays good only
        // while this station lives, the line being its member.
        carrier().element = &line;
        line.setCarrier(&carrier());
    }

    NwObj* cloneObject(int) override { return nullptr; }
    void unitEntryNotice(MatToken& unit) override { notices.push_back(&unit); }
    // Switching hasRoom off makes the station refuse units, which is how the transfer tests
    // provoke a refusal.
    bool canAcceptUnit(MatToken&, ProdElement*, double) override { return hasRoom; }
    // The unchecked cast holds because the constructor installs exactly this carrier type;
    // replacing the carrier by another type would break it.
    TestStationCarrier& carrier() const { return static_cast<TestStationCarrier&>(*getCarrier()); }

    RecordingLine line;
    std::vector<MatToken*> notices;
    bool hasRoom = true;
};

class MatTokenLineEventsTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        controller = new EventCtl(0);
        units->adopt(controller, false);
        // The end lies far beyond the delays of at most 3 used here, so no planned event falls
        // after it.
        controller->setEnd(100000);
        part = pieceClass("Part");
        upstream = new LineStation("Upstream");
        downstream = new LineStation("Downstream");
        models->adopt(upstream, false);
        models->adopt(downstream, false);
    }
    // Both lines are emptied while the stations still exist. Each release takes the segment off
    // its line, so reading firstSegment() again moves the loop on until none is left; visiting
    // both stations also catches units that lie across the boundary.
    void TearDown() override {
        for (LineStation* station : {upstream, downstream})
            while (PosSeg* segment = station->line.firstSegment())
                PosSeg::release(segment);
        UnitTest::TearDown();
    }

    // A unit of length 2 moving forwards at speed 1, its front `onDownstream` metres onto the
    // downstream line and the rest at the exit end of the upstream line (length 10); its booking
    // point at its front, counted on the element given.
    Piece* acrossTheBoundary(double onDownstream, RecordingLine& booking) {
        // The front segment is made first because the rear one is linked to it. With onDownstream
        // 0.5 the rear segment keeps the other 1.5 of the unit, from 8.5 to 10; with 2 it keeps no
        // length at all, the state in which its end event is due.
        Piece* unit = unitOf(part);
        unit->setDimensions(2, 1, 1);
        PosSeg* front = PosSeg::init(*unit, onDownstream, nullptr, nullptr, downstream->line,
                                     onDownstream, lastOn(downstream->line), nullptr);
        PosSeg* rear = PosSeg::init(*unit, 2, front, nullptr, upstream->line, 10,
                                    lastOn(upstream->line), nullptr);
        // The booking segment and the booking element have to name the same line, so the segment
        // is picked by comparing the address of the line passed in.
        unit->setBookingSegment(&booking == &downstream->line ? front : rear);
        unit->setElement(&booking);
        unit->setMotion(1, 0, {});
        return unit;
    }
    // A unit of the length wholly on the line, its front at `front`, behind those there.
    Piece* onLine(RecordingLine& line, double front, double length, double speed,
                  Piece* unitClass = nullptr) {
        // Each new segment is appended behind the last one on the line, so a test has to place
        // units from the exit backwards. A front of 4 and a length of 2 cover the stretch from 2
        // to 4.
        Piece* unit = unitOf(unitClass ? unitClass : part);
        unit->setDimensions(length, 1, 1);
        PosSeg* segment =
            PosSeg::init(*unit, length, nullptr, nullptr, line, front, lastOn(line), nullptr);
        unit->setBookingSegment(segment);
        unit->setElement(&line);
        unit->setMotion(speed, 0, {});
        return unit;
    }
    // The first segment's predecessor link leads round to the last segment, which spares a walk
    // along the line. An empty line gives null, which makes the new segment the first.
    static PosSeg* lastOn(RecordingLine& line) {
        return line.firstSegment() ? line.firstSegment()->prevInElement : nullptr;
    }
    // Schedules the event with no delay and then steps through everything due by now, including
    // follow-up events with zero delay. Events planned for later remain queued, so a test can
    // still look at them. A line that planned a zero-delay event on every step would keep this
    // loop from ending.
    void deliver(MatToken& unit, std::int32_t type, OLObject* sender = nullptr) {
        unit.scheduleEvent(controller, 0, type, sender, false);
        while (controller->eventList().firstEvent() &&
               controller->eventList().firstEvent()->time <= controller->now())
            controller->step();
    }
    // Cancelled records can still be in the list, so they are skipped instead of taking the length
    // of the list.
    int liveEvents() const {
        int count = 0;
        controller->eventList().forEachEvent(
            [&](const EventRecord& record) { count += !record.isDead(); });
        return count;
    }
    // Only the call logs are emptied; the recorded sensors and entry notices stay.
    void clearLogs() {
        upstream->line.log.clear();
        downstream->line.log.clear();
    }

    EventCtl* controller = nullptr;
    Piece* part = nullptr;
    LineStation* upstream = nullptr;
    LineStation* downstream = nullptr;
};

TEST_F(MatTokenLineEventsTest, BookingPointPassesOntoTheNextElementWhichTreatsTheEntry) {
    struct Case {
        const char* name;
        bool interrupted;
        bool blocked;
        bool waits;
        double speed;
        bool replans;
    };
    // Halting the station and blocking the element both leave the unit waiting at speed 0, but
    // only the halted station also keeps the line from being asked for a next move.
    const std::array cases = {
        Case{"runs", false, false, false, 1, true},
        Case{"halted station", true, false, true, 0, false},
        Case{"element keeps it", false, true, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        downstream->line.interrupted = c.interrupted;
        downstream->line.blocked = c.blocked;
        Piece* unit = acrossTheBoundary(0.5, upstream->line);
        // The unit starts out standing, stopped and not waiting, so speed 1 in the first case and
        // the waiting flag in the other two can only come from the event.
        unit->setMotion(0, 0, {});
        unit->setFlag(MatToken::stopped, true);
        unit->setWaiting(false);
        clearLogs();
        deliver(*unit, MatToken::bookingPointEventType);
        EXPECT_EQ(unit->element(), &downstream->line);
        EXPECT_EQ(unit->bookingSegment(), unit->firstSegment());
        EXPECT_EQ(upstream->line.log, std::vector<std::string>{"bookingPointLeft"});
        const std::vector<std::string>& log = downstream->line.log;
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[0], "takeUnit");
        EXPECT_EQ(log[1], "unitEntered");
        // Only the first two entries have a fixed place; for planning it matters whether it
        // happened, not how often or where in the log.
        EXPECT_EQ(std::count(log.begin(), log.end(), "scheduleNextMove") > 0, c.replans);
        EXPECT_EQ(unit->hasFlag(MatToken::waiting), c.waits);
        EXPECT_EQ(unit->hasFlag(MatToken::stopped), c.speed == 0);
        EXPECT_EQ(unit->currentSpeed(), c.speed);
        // Without this the next case would queue its unit behind the old one on both lines.
        while (PosSeg* segment = unit->firstSegment())
            PosSeg::release(segment);
    }
}

// The booking point already lies on the unit's first segment, so there is no element ahead for it
// to pass to, and the event must leave both lines untouched.
TEST_F(MatTokenLineEventsTest, BookingPointAtTheLeadingSegmentStays) {
    Piece* unit = acrossTheBoundary(0.5, downstream->line);
    clearLogs();
    deliver(*unit, MatToken::bookingPointEventType);
    EXPECT_EQ(unit->element(), &downstream->line);
    EXPECT_TRUE(upstream->line.log.empty());
    EXPECT_TRUE(downstream->line.log.empty());
}

TEST_F(MatTokenLineEventsTest, RearLeavingAnElementDropsItsSegmentAndCompletesTheEntry) {
    method(models, "Enter");
    PathVar enter;
    enter.assignText("Enter");
    downstream->carrier().setControl(MatCarrier::Control::entry, &enter, true);
    // With this setting the entrance control is due once the rear is in, which is why the call is
    // expected after the end of the rear segment.
    ASSERT_TRUE(
        downstream->carrier().setFlagSetting(MatCarrier::FlagSetting::entryEndTrigger, true, true));
    Piece* unit = acrossTheBoundary(2, downstream->line);
    clearLogs();
    deliver(*unit, MatToken::segmentEndEventType);

    EXPECT_EQ(upstream->line.log, (std::vector<std::string>{"unitLeft", "exitControlAtEnd"}));
    EXPECT_EQ(upstream->line.firstSegment(), nullptr);
    ASSERT_NE(unit->firstSegment(), nullptr);
    EXPECT_EQ(unit->firstSegment()->nextOfUnit, nullptr) << "one segment left";
    EXPECT_EQ(unit->firstSegment()->element, &downstream->line);
    EXPECT_EQ(downstream->line.log, (std::vector<std::string>{"rearEntered", "scheduleNextMove"}));
    EXPECT_EQ(queuedCalls().size(), 1u) << "the entrance control at the end of the entry";
    EXPECT_EQ(downstream->notices, (std::vector<MatToken*>{unit}));
    EXPECT_TRUE(upstream->notices.empty());
}

TEST_F(MatTokenLineEventsTest, RearEnteringClearsTheRearOverhang) {
    Piece* unit = acrossTheBoundary(2, downstream->line);
    unit->setFlag(MatToken::backBeyondLine, true);
    clearLogs();
    // The entry is reported to the line and station where the rear lies, here upstream, even
    // though the unit is booked on the downstream element.
    deliver(*unit, MatToken::segmentEndVariantEventType);
    EXPECT_FALSE(unit->hasFlag(MatToken::backBeyondLine));
    EXPECT_EQ(upstream->line.log, std::vector<std::string>{"rearEntered"})
        << "the variant leaves the element behind, which the rear still lies on";
    EXPECT_NE(upstream->line.firstSegment(), nullptr);
    EXPECT_EQ(upstream->notices, (std::vector<MatToken*>{unit}));
}

TEST_F(MatTokenLineEventsTest, OverhangOfAUnitAloneOnItsElementChangesEnds) {
    struct Case {
        MatToken::Flag before;
        MatToken::Flag after;
        double offsets;
    };
    // Offsets count from the unit's front, so for a length of 2 the value 2 is its rear end and 0
    // its front. All four become equal, which leaves the segment as a single point: the rear when
    // the front hangs over, the front when the back does.
    for (const Case& c : {Case{MatToken::backBeyondLine, MatToken::frontBeyondLine, 2},
                          Case{MatToken::frontBeyondLine, MatToken::backBeyondLine, 0}}) {
        Piece* unit = onLine(downstream->line, 1, 2, 1);
        unit->setFlag(c.before, true);
        deliver(*unit, MatToken::segmentEndEventType);
        EXPECT_FALSE(unit->hasFlag(c.before));
        EXPECT_TRUE(unit->hasFlag(c.after));
        const PosSeg& only = *unit->firstSegment();
        for (double offset :
             {only.frontOffset, only.rearOffset, only.curFrontOffset, only.curRearOffset})
            EXPECT_EQ(offset, c.offsets);
        EXPECT_TRUE(downstream->notices.empty()) << "no element was left";
        PosSeg::release(unit->firstSegment());
    }
}

TEST_F(MatTokenLineEventsTest, CloseUpMovesOntoTheUnitAheadAndStandsCollided) {
    RecordingLine& line = downstream->line;
    Piece* ahead = onLine(line, 6, 2, 0);
    // Its front overlaps the rear of the unit ahead (at 4).
    Piece* unit = onLine(line, 4.25, 2, 1);
    // The rear of the unit ahead is at 6 - 2 = 4, and 4 - 4.25 gives -0.25; a negative gap means
    // overlap.
    EXPECT_EQ(unit->gapTo(*ahead), -0.25);
    clearLogs();
    deliver(*unit, MatToken::closeUpEventType);
    EXPECT_EQ(unit->firstSegment()->pos, 4) << "moved back onto the unit ahead";
    EXPECT_TRUE(unit->hasFlag(MatToken::bmpd));
    EXPECT_EQ(unit->currentSpeed(), 0) << "collided with a standing unit";
    EXPECT_EQ(line.log.front(), "unitClosedUp");
    EXPECT_EQ(ahead->firstSegment()->pos, 6);
}

// A unit whose icon has pictures of its states shows "waiting" once it closed up, and
// "operational" when it starts again.
TEST_F(MatTokenLineEventsTest, AUnitClosedUpShowsWaitingAndStartedAgainOperational) {
    Piece* marked = pieceClass("Marked");
    for (const char* name : {"operational", "waiting"}) {
        IconTable::Icon picture;
        picture.name.assign(name);
        marked->addIcon(picture);
    }
    RecordingLine& line = downstream->line;
    onLine(line, 6, 2, 0);
    Piece* unit = onLine(line, 4.25, 2, 1, marked);
    // Confirms the starting picture, so the change to "waiting" below is the work of the close-up.
    ASSERT_STREQ(unit->icons().currentIcon().name.getText(), "Default");
    deliver(*unit, MatToken::closeUpEventType);
    ASSERT_TRUE(unit->hasFlag(MatToken::bmpd));
    EXPECT_STREQ(unit->icons().currentIcon().name.getText(), "waiting");
    unit->startMove(controller, &line, false);
    EXPECT_STREQ(unit->icons().currentIcon().name.getText(), "operational");
}

TEST_F(MatTokenLineEventsTest, CloseUpShortOfTheUnitAheadWaitsForItsPlannedMove) {
    RecordingLine& line = downstream->line;
    Piece* ahead = onLine(line, 8, 2, 0);
    Piece* unit = onLine(line, 3, 2, 1);
    EXPECT_EQ(unit->gapTo(*ahead), 3);
    // The gap is 8 - 2 - 3 = 3, which speed 1 covers in 3. The line therefore plans another
    // close-up for then, and until that event the unit keeps its place and does not count as
    // collided.
    line.nextType = MatToken::closeUpEventType;
    line.nextDelay = 3;
    deliver(*unit, MatToken::closeUpEventType);
    EXPECT_EQ(unit->firstSegment()->pos, 3);
    EXPECT_FALSE(unit->hasFlag(MatToken::bmpd));
    ASSERT_NE(unit->pendingEvent(), nullptr);
    EXPECT_EQ(unit->pendingEvent()->time, 3);

    // The same close-up again due now: only rounding kept it short, the gap is closed.
    line.nextDelay = 0;
    // The handler is called directly, with a zero delay planned by the line. The unit is set to 8
    // - 2 = 6, exactly at the rear of the unit ahead.
    unit->onCloseUp(*controller);
    EXPECT_EQ(unit->firstSegment()->pos, 6);
    EXPECT_TRUE(unit->hasFlag(MatToken::bmpd));
}

TEST_F(MatTokenLineEventsTest, CloseUpAtTheEndOfABufferPlace) {
    Piece* unit = unitOf(part);
    // The unit gets an element but no segment, so it has no position on a line and no unit ahead.
    // The close-up then reports the end reached instead of a unit closed up to.
    unit->setElement(&downstream->line);
    deliver(*unit, MatToken::closeUpEventType);
    EXPECT_TRUE(unit->hasFlag(MatToken::bmpd));
    EXPECT_EQ(downstream->line.log,
              (std::vector<std::string>{"unitReachedEnd", "scheduleNextMove"}));
}

TEST_F(MatTokenLineEventsTest, SensorPassedTellsTheElementAndTheUnitAheadReplans) {
    RecordingLine& line = downstream->line;
    Piece* ahead = onLine(line, 8, 2, 1);
    Piece* unit = onLine(line, 4, 2, 1);
    clearLogs();
    // The sender of the event has to arrive as the sensor; the upstream line merely serves as an
    // object that can be recognised.
    deliver(*unit, MatToken::rearSensorEventType, &upstream->line);
    // Both units lie on this line, so the planning requests of the passing unit and of the one
    // ahead end up in the same log, which does not tell them apart.
    EXPECT_EQ(line.log,
              (std::vector<std::string>{"sensor 28", "scheduleNextMove", "scheduleNextMove"}));
    EXPECT_EQ(line.sensors, std::vector<OLObject*>{&upstream->line});
    EXPECT_NE(ahead, unit);
}

TEST_F(MatTokenLineEventsTest, ReachedSpeedIsTakenAndTheUnitStopsCollidingOnAConveyor) {
    Piece* unit = onLine(downstream->line, 4, 2, 1);
    unit->setFlag(MatToken::bmpd, true);
    deliver(*unit, MatToken::speedReachedEventType);
    EXPECT_FALSE(unit->hasFlag(MatToken::bmpd));
    EXPECT_EQ(unit->currentAcceleration(), 0);

    // Off a conveyor a plain unit has no drive: it only counts as there when it stands.
    downstream->line.activeLine = false;
    downstream->line.setConveys(false);
    unit->setFlag(MatToken::bmpd, true);
    deliver(*unit, MatToken::speedReachedEventType);
    EXPECT_TRUE(unit->hasFlag(MatToken::bmpd));
    // A speed of 5e-7 is small enough to count as standing: the flag goes and the remainder is set
    // to exactly 0, whereas the speed the unit had before kept the flag.
    unit->setMotion(5e-7, 0, {});
    deliver(*unit, MatToken::speedReachedEventType);
    EXPECT_FALSE(unit->hasFlag(MatToken::bmpd));
    EXPECT_EQ(unit->currentSpeed(), 0);
}

TEST_F(MatTokenLineEventsTest, StopReachedTakesTheElementsDirection) {
    Piece* unit = onLine(downstream->line, 4, 2, 1);
    // The direction changes only after the unit has been placed, so the unit has to pick it up
    // from the element when the stop event runs.
    downstream->line.backwards = true;
    unit->setFlag(MatToken::bmpd, true);
    deliver(*unit, MatToken::stopEventType);
    EXPECT_TRUE(unit->movingBackwards());
    EXPECT_FALSE(unit->hasFlag(MatToken::bmpd));
}

// On an accumulating line.
TEST_F(MatTokenLineEventsTest, UnitBehindRestartsWhenTheUnitAheadMoves) {
    ASSERT_TRUE(
        downstream->carrier().setFlagSetting(MatCarrier::FlagSetting::accumulating, true, true));
    RecordingLine& line = downstream->line;
    // The two units touch: this one covers 4 to 6 and the one behind 2 to 4.
    Piece* ahead = onLine(line, 6, 2, 0);
    Piece* behind = onLine(line, 4, 2, 0);
    behind->setFlag(MatToken::bmpd, true);
    behind->setFlag(MatToken::stopped, true);
    // The unit ahead moves off at the conveyor's speed.
    ahead->changeSpeed(1, controller, false, true);
    EXPECT_FALSE(behind->hasFlag(MatToken::stopped));
    EXPECT_EQ(behind->currentSpeed(), 1);

    // One that waits for a station stays.
    Piece* registered = onLine(line, 2, 2, 0);
    registered->setFlag(MatToken::stopped, true);
    // The stopped flag did not hold the unit before it, which restarted in spite of it. Here the
    // registration at the other station has to keep the speed at 0.
    registered->registerAtStation(controller, upstream);
    registered->onUnitAheadMoved(behind->firstSegment(), controller);
    EXPECT_EQ(registered->currentSpeed(), 0);
}

TEST_F(MatTokenLineEventsTest, UnitResumingOnAnElementThatKeepsItStands) {
    struct Case {
        bool blocked;
        double speedBefore;
        double speedAfter;
    };
    // The last case starts from 0 and still expects 1, so resuming has to give the unit a speed
    // and not merely keep the old one.
    for (const Case& c : {Case{true, 1, 0}, Case{false, 1, 1}, Case{false, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "blocked " << c.blocked << " from " << c.speedBefore);
        downstream->line.blocked = c.blocked;
        Piece* unit = onLine(downstream->line, 4, 2, c.speedBefore);
        unit->setWaiting(true);
        unit->resumeAfterStop(controller);
        EXPECT_EQ(unit->currentSpeed(), c.speedAfter);
        EXPECT_EQ(unit->hasFlag(MatToken::stopped), c.blocked);
        PosSeg::release(unit->firstSegment());
    }
}

TEST_F(MatTokenLineEventsTest, DetachingPassesTheUnitThroughEveryElementItLiesOn) {
    Piece* unit = acrossTheBoundary(0.5, upstream->line);
    clearLogs();
    unit->detachFromElements();
    EXPECT_EQ(unit->firstSegment(), nullptr);
    EXPECT_EQ(upstream->line.firstSegment(), nullptr);
    EXPECT_EQ(downstream->line.firstSegment(), nullptr);
    // The booking point still lies upstream, so it has to be handed to the next element before the
    // unit can leave this one.
    EXPECT_EQ(upstream->line.log,
              (std::vector<std::string>{"exitControlAtEnd", "bookingPointLeft", "unitLeft"}));
    // Five is the least possible: the three calls checked by index, one rearEntered and the
    // closing unitLeft. Planning requests may come in between, so only the first three and the
    // last have a fixed place.
    ASSERT_GE(downstream->line.log.size(), 5u);
    EXPECT_EQ(downstream->line.log[0], "exitControlAtEnd");
    EXPECT_EQ(downstream->line.log[1], "takeUnit");
    EXPECT_EQ(downstream->line.log[2], "unitEntered");
    // Detaching removes the segments but not the element: the unit still names the last one it
    // passed through.
    EXPECT_EQ(unit->element(), &downstream->line);
    EXPECT_EQ(downstream->line.log.back(), "unitLeft");
    EXPECT_EQ(std::count(downstream->line.log.begin(), downstream->line.log.end(), "rearEntered"),
              1);
}

TEST_F(MatTokenLineEventsTest, DetachingDropsEventsMadeOnTheWay) {
    Piece* unit = acrossTheBoundary(0.5, upstream->line);
    // While being detached the unit enters the downstream line, which plans an event 2 ahead. That
    // event must not survive, since the unit no longer lies anywhere when it would be due.
    downstream->line.nextType = MatToken::bookingPointEventType;
    downstream->line.nextDelay = 2;
    unit->detachFromElements();
    EXPECT_EQ(unit->pendingEvent(), nullptr);
    EXPECT_EQ(liveEvents(), 0);
}

TEST_F(MatTokenLineEventsTest, RefusedUnitStillRunningOntoTheLineGoesOnInsteadOfWaiting) {
    struct Case {
        const char* name;
        double onDownstream; // 0: the unit lies wholly on the upstream line
        double speed;
        double position;
        bool waits;
    };
    // What decides is whether part of the unit is already on the target line. A unit with 0.5 of
    // its length there cannot be held at the boundary, so it runs on even if it stood before or
    // has a target position.
    const std::array cases = {
        Case{"front on the line", 0.5, 1, -1, false},
        Case{"front on the line, standing", 0.5, 0, -1, false},
        Case{"heading for a position", 0.5, 1, 3, false},
        Case{"not on the line", 0, 1, -1, true},
    };
    downstream->hasRoom = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Piece* unit = c.onDownstream > 0 ? acrossTheBoundary(c.onDownstream, upstream->line)
                                         : onLine(upstream->line, 10, 2, 1);
        unit->setMotion(c.speed, 0, {});
        unit->setWaiting(false);
        clearLogs();
        // The transfer reports false in every case, so the result alone does not tell waiting from
        // running on; the flag, the registrations and the log do.
        EXPECT_FALSE(unit->transferTo(controller, downstream, &downstream->line, nullptr,
                                      c.position, false, MatToken::transferByMove));
        EXPECT_EQ(unit->hasFlag(MatToken::waiting), c.waits);
        EXPECT_EQ(unit->hasRegistrations(), c.waits);
        if (!c.waits) {
            EXPECT_EQ(upstream->line.log, std::vector<std::string>{"scheduleNextMove"});
            EXPECT_EQ(unit->currentSpeed(), 1) << "it runs on";
        }
        unit->clearBlockingEntries();
        while (PosSeg* segment = unit->firstSegment())
            PosSeg::release(segment);
    }
}

TEST_F(MatTokenLineEventsTest, RefusedUnitWhoseRearIsOnTheLineWaits) {
    downstream->hasRoom = false;
    // The whole unit, rear included, already lies on the target line. Unlike a unit with only its
    // front there, it has nothing left to bring in and so waits for room.
    Piece* unit = onLine(downstream->line, 4, 2, 1);
    unit->setWaiting(false);
    EXPECT_FALSE(unit->transferTo(controller, downstream, &downstream->line, nullptr, -1, false,
                                  MatToken::transferByMove));
    EXPECT_TRUE(unit->hasFlag(MatToken::waiting));
    EXPECT_TRUE(unit->hasRegistrations());
}

// Dimensions

TEST_F(MatTokenLineEventsTest, LengthChangesOnALineKeepThePartTheModeNamesOrAreRefused) {
    RecordingLine& line = upstream->line;
    Piece* front = onLine(line, 10, 1, 0);
    Piece* second = onLine(line, 9, 1, 0);
    // Returns rear and front position, in that order.
    auto ends = [](const PosSeg& segment) {
        return std::array<double, 2>{segment.pos - segment.stretch(), segment.pos};
    };

    // Mode 1 keeps the rear at 9, so a length of 1.5 would put the front at 10.5 on a line that
    // ends at 10. The call still returns true: the refusal shows only in the request's error, and
    // the unit is unchanged.
    NwObjRequest keepRear("setLength");
    keepRear.real(1.5).integer(1);
    ASSERT_TRUE(keepRear.call(*front));
    EXPECT_EQ(keepRear.error(), 8729u) << "nothing is free beyond the exit";
    EXPECT_EQ(front->length(), 1);
    EXPECT_EQ(ends(*front->firstSegment()), (std::array<double, 2>{9, 10}));

    // Mode 0 keeps the front at 9 and moves the rear back to 7.5, where the line is free.
    NwObjRequest keepFront("setLength");
    keepFront.real(1.5).integer(0);
    ASSERT_TRUE(keepFront.call(*second));
    EXPECT_EQ(keepFront.errorText(), "");
    EXPECT_EQ(second->length(), 1.5);
    EXPECT_EQ(ends(*second->firstSegment()), (std::array<double, 2>{7.5, 9}));
    NwObjRequest rear("RearPos");
    ASSERT_TRUE(rear.call(*second));
    EXPECT_DOUBLE_EQ(rear.result().numericValue(), 7.5);

    // Keeping the rear at 7.5 would bring the front to 9.5, past the rear of the unit ahead at 9.
    NwObjRequest intoTheUnitAhead("setLength");
    intoTheUnitAhead.real(2).integer(1);
    ASSERT_TRUE(intoTheUnitAhead.call(*second));
    EXPECT_EQ(intoTheUnitAhead.error(), 8729u);
    EXPECT_EQ(ends(*second->firstSegment()), (std::array<double, 2>{7.5, 9}));

    // Mode 2 keeps the middle: 7.5 to 9 has its middle at 8.25, and 0.25 to either side gives 8 to
    // 8.5. The shrinking also opens the gap of 0.5 that the next step needs.
    NwObjRequest middle("setLength");
    middle.real(0.5).integer(2);
    ASSERT_TRUE(middle.call(*second));
    EXPECT_EQ(ends(*second->firstSegment()), (std::array<double, 2>{8, 8.5}));

    // Assigning the attribute names no mode and keeps the front. The rear goes from 9 to 8.5 and
    // just touches the unit behind, so touching is accepted; a length of 2 would need the rear at
    // 8 and is refused.
    NwObjRequest grow("MULength");
    grow.real(1.5);
    ASSERT_TRUE(grow.assign(*front));
    EXPECT_EQ(grow.errorText(), "") << "the room behind takes the growth";
    EXPECT_EQ(ends(*front->firstSegment()), (std::array<double, 2>{8.5, 10}));
    NwObjRequest tooLong("MULength");
    tooLong.real(2);
    ASSERT_TRUE(tooLong.assign(*front));
    EXPECT_EQ(tooLong.error(), 8729u);
    EXPECT_EQ(front->length(), 1.5);

    NwObjRequest outside("BookPntLRelative");
    outside.real(1.2);
    ASSERT_TRUE(outside.assign(*front));
    EXPECT_EQ(outside.error(), 8533u);
}

// The fit test of a class's new length asks the class and its direct derivatives only: a unit
// of a derived class takes the length although it has no room for it.
TEST_F(MatTokenLineEventsTest, AClassLengthReachesAUnitOfADerivedClassThatDoesNotFit) {
    auto* derivedClass = static_cast<Piece*>(part->cloneObject(NwObj::modeDeriveClass));
    models->adopt(derivedClass, false);
    // With ownLength off an object takes its length from its origin, so the chain runs from part
    // through the derived class to the unit at the exit.
    derivedClass->setFlag(MatToken::ownLength, false);
    Piece* atExit = onLine(upstream->line, 10, 1, 0, derivedClass);
    atExit->setFlag(MatToken::ownLength, false);
    Piece* behind = onLine(upstream->line, 9, 1, 0);
    behind->setFlag(MatToken::ownLength, true);

    // A length of 1.5 would need 8.5 to 10, but the unit behind reaches up to 9. This refused
    // attempt must also leave ownLength off, or the class length set below would pass the unit by.
    NwObjRequest onTheUnit("MULength");
    onTheUnit.real(1.5);
    ASSERT_TRUE(onTheUnit.assign(*atExit));
    ASSERT_EQ(onTheUnit.error(), 8729u) << "the unit itself has no room";

    NwObjRequest onTheClass("MULength");
    onTheClass.real(1.5);
    ASSERT_TRUE(onTheClass.assign(*part));
    EXPECT_EQ(onTheClass.errorText(), "");
    for (Piece* object : {part, derivedClass, atExit}) {
        SCOPED_TRACE(object->getName());
        EXPECT_EQ(object->length(), 1.5);
    }
    EXPECT_EQ(behind->length(), 1) << "a unit that owns its length keeps it";
}

// A unit given a new class takes its length where the unit still fits on its line; the one
// that does not keeps its own and the merge report names it.
TEST_F(MatTokenLineEventsTest, ANewClassGivesItsLengthToTheUnitsThatStillFit) {
    Piece* longer = pieceClass("Longer");
    longer->setDimensions(3, 1, 1);
    Piece* atExit = onLine(upstream->line, 10, 1, 0);
    Piece* behind = onLine(upstream->line, 9, 1, 0);
    for (Piece* unit : {atExit, behind})
        unit->setFlag(MatToken::ownLength, false);
    // The report text is shared and not tied to one call, so it is emptied before the class change
    // and again at the end to keep other tests free of it.
    MergeReport::reset();

    // At length 3 the unit at the exit would reach back to 7, into the one behind, while that one
    // can stretch from 9 back to 6 on free line.
    for (Piece* unit : {atExit, behind})
        unit->inheritFrom(longer, true);
    EXPECT_EQ(atExit->origin(), longer);
    EXPECT_EQ(atExit->length(), 1) << "the unit behind leaves it no room";
    // The refused length is now the unit's own, which takes it out of the inheritance of later
    // lengths from its new class.
    EXPECT_TRUE(atExit->hasFlag(MatToken::ownLength));
    EXPECT_EQ(behind->length(), 3) << "it grows into the free room behind it";
    EXPECT_FALSE(behind->hasFlag(MatToken::ownLength));
    EXPECT_DOUBLE_EQ(behind->firstSegment()->pos - behind->firstSegment()->stretch(), 6);
    const std::string& report = MergeReport::text();
    EXPECT_NE(report.find("Some attributes cannot be inherited:"), std::string::npos) << report;
    const std::string path = atExit->getPath().value_or("");
    EXPECT_NE(report.find("Inheritance of 'MULength' was deactivated in <A href=\"opendialog:" +
                          path + "\">"),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find(behind->getPath().value_or("")), std::string::npos) << report;
    MergeReport::reset();
}

} // namespace

// On a line only a unit ready to exit may be sent out, and then at once: its remaining time
// drops to 0 and its move step comes after the time given.
TEST_F(MatTokenLineEventsTest, OutInOnALineSendsOnlyAFinishedUnitOut) {
    Piece* unit = onLine(upstream->line, 10, 1, 0);
    // Time is left and the unit is not finished, so the first call must fail and change neither
    // the remaining time nor the queue.
    unit->setRemainingTime(5);

    NwObjRequest unfinished("outIn");
    unfinished.real(3);
    ASSERT_TRUE(unfinished.call(*unit));
    EXPECT_EQ(unfinished.errorText(), MatToken::outInOnLineText);
    EXPECT_EQ(unit->remainingTime(), 5);
    EXPECT_EQ(unit->pendingEvent(), nullptr);

    // Makes the unit ready to exit while its remaining time is still 5, so the later drop to 0 has
    // to come from the successful call.
    unit->setFinishedTime(0);
    NwObjRequest negative("outIn");
    negative.real(-1);
    ASSERT_TRUE(negative.call(*unit));
    EXPECT_EQ(negative.error(), 8523u) << "a negative time is refused before the finish test";
    EXPECT_EQ(unit->remainingTime(), 5);

    // The same action is reached here under a second name. At time 0 a delay of 3 puts the move
    // step at 3, not at the 5 that were still remaining.
    NwObjRequest out("austrittIn");
    out.real(3);
    ASSERT_TRUE(out.call(*unit));
    EXPECT_EQ(out.errorText(), "");
    EXPECT_EQ(unit->remainingTime(), 0);
    ASSERT_NE(unit->pendingEvent(), nullptr);
    EXPECT_EQ(unit->pendingEvent()->type, MatToken::moveStepEventType);
    EXPECT_EQ(unit->pendingEvent()->time, 3);
}
