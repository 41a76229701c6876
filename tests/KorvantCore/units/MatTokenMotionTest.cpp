/*
 * Units are set on a test line and their motion is checked, from the bare formulas for times and
 * distances up to what a halt, a restart, a turn or a collision does to neighbours, elements and
 * stations. The fixture gives each unit one segment on the line; a commit moves the segment's pos,
 * and a preview its curPos only. Times below 0 are answers and not times: -1 for never, -2 for a
 * stop that comes first, -3 for a phase that ends first. Segments and local elements have to be
 * let go before the things they refer to.
 */
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/units/MatToken.h"
#include "tests/KorvantCore/carriers/CarrierTestSupport.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

// A unit that counts the notices around each change of its motion, as a vehicle takes them.
class MotionNoticeCounter : public Piece {
public:
    MotionNoticeCounter() : Piece(nullptr, modeCopy) {}
    // Counts and does nothing else: the base's hooks are not called, so the counters show how
    // often a change is announced.
    void beforeMotionChange(EventCtl*) override { ++before; }
    void afterMotionChange(EventCtl*) override { ++after; }

    int before = 0;
    int after = 0;
};

// Tests place their units from the exit backwards, as each new segment goes behind the ones
// already on the element. A unit placed nearer the exit than an earlier one would break the order
// in which neighbours are found.
class MatTokenMotionTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        controller = new EventCtl(0);
        units->adopt(controller, false);
        part = pieceClass("Part");
    }
    // The segments refer to their units and elements, so they go first and the base's TearDown
    // comes last, the reverse of SetUp.
    void TearDown() override {
        for (PosSeg* segment : placed)
            PosSeg::release(segment);
        UnitTest::TearDown();
    }

    // A unit of the given length whose front lies at `front` on the element, behind the
    // segments already there (those nearer the exit).
    Piece* place(TestElement& element, double front, double length, double speed) {
        Piece* unit = unitOf(part);
        unit->setDimensions(length, 1, 1);
        // The segments of an element form a ring, so the one before the first is the last, and the
        // new segment is linked behind it. An empty element has no such neighbour.
        PosSeg* previous = element.firstSegment() ? element.firstSegment()->prevInElement : nullptr;
        PosSeg* segment =
            PosSeg::init(*unit, length, nullptr, nullptr, element, front, previous, nullptr);
        // The unit has to know its element and segment as well as the element knowing the segment.
        // The given speed is set last, with no acceleration.
        unit->setElement(&element);
        unit->setBookingSegment(segment);
        unit->setMotion(speed, 0, {});
        // Kept so that TearDown can release what a test leaves on its line.
        placed.push_back(segment);
        return unit;
    }
    // The element of a station of its own, which accumulates as a new station does.
    TestStationCarrier& stationOf(TestElement& element) {
        // The carrier is owned by the node, and the station and the element are then linked in
        // both directions: the station finds its element, and the element asks its carrier whether
        // it accumulates.
        auto* node = new TestNode("Station");
        models->adopt(node, false);
        node->setCarrier(std::make_unique<TestStationCarrier>(*node, nullptr, NwObj::modeNewClass));
        auto& station = static_cast<TestStationCarrier&>(*node->getCarrier());
        station.element = &element;
        element.setCarrier(&station);
        return station;
    }
    void removeFromLine(MatToken& unit) {
        PosSeg* segment = unit.firstSegment();
        // Taken out of the list before the release; otherwise TearDown would release the same
        // segment again. One segment is enough here, since that is what `place` gives a unit.
        std::erase(placed, segment);
        PosSeg::release(segment);
    }

    EventCtl* controller = nullptr;
    Piece* part = nullptr;
    TestElement line;
    std::vector<PosSeg*> placed;
};

// The time t solves v * t + a * t * t / 2 = d, and -1 says that the distance is never covered.
// With v = 2, a = -1 and d = 1 the roots are 2 - sqrt(2) and 2 + sqrt(2), and the earlier one
// counts.
TEST_F(MatTokenMotionTest, TimeToCoverTable) {
    struct Case {
        double v;
        double a;
        double d;
        double expected;
    };
    // Two tolerances are pinned down: speeds and accelerations of 5e-7 count as 0, and a
    // discriminant v * v + 2 * a * d slightly below 0 is taken as 0, so that rounding does not
    // turn a distance just reached into one never reached.
    const std::array cases = {
        Case{5e-7, -5e-7, 1, -1},           // neither speed nor acceleration
        Case{2, 0, 3, 1.5},                 // constant speed
        Case{0, 2, 1, 1},                   // from standstill
        Case{0, 1, -5e-14, 0},              // discriminant -1e-13 counts as 0
        Case{0, 1, -5e-13, -1},             // discriminant -1e-12: never
        Case{2, -1, 1, 2 - std::sqrt(2.0)}, // braking: the earlier root
        Case{-1, 1, 1, 1 + std::sqrt(3.0)}, // only one root ahead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "v " << c.v << " a " << c.a << " d " << c.d);
        EXPECT_NEAR(MatToken::timeToCover(c.v, c.a, c.d), c.expected, 1e-12);
    }
}

// A negative time means that there is none, so the other one wins, and two of them give -1. Values
// barely below 0 are rounding and count as now: -5e-7 gives 0, while -2e-6 is no time.
TEST_F(MatTokenMotionTest, EarlierTimeTable) {
    struct Case {
        double x;
        double y;
        double expected;
    };
    const std::array cases = {
        Case{3, 2, 2},    Case{-1, 2, 2},    Case{3, -1, 3},
        Case{-1, -1, -1}, Case{-5e-7, 4, 0}, Case{-5e-7, -2e-6, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatToken::earlierTime(c.x, c.y), c.expected) << c.x << " " << c.y;
}

// The first two arguments are the time at which the phase ends and the time at which the unit
// stops, each -1 if there is none; the third is the distance.
TEST_F(MatTokenMotionTest, TimeToDistanceWithinThePhase) {
    Piece* unit = unitOf(part);
    unit->setMotion(1, 0, {});
    EXPECT_EQ(unit->timeToDistance(-1, -1, 3, 0), 3);
    // At speed 1 the distance of 3 takes 3, but the phase ends at 2. The caller gets -3 and has to
    // calculate again for the motion after the phase.
    EXPECT_EQ(unit->timeToDistance(2, -1, 3, 0), -3) << "the phase ends first";
    // A stop exactly when the distance would be covered counts as stopping first; with the stop at
    // 5 the answer is 3 again.
    EXPECT_EQ(unit->timeToDistance(-1, 3, 3, 0), -2) << "the unit stops first";
    EXPECT_EQ(unit->timeToDistance(-1, 5, 3, 0), 3);
    // A distance behind a unit that moves forwards is never covered.
    EXPECT_EQ(unit->timeToDistance(-1, -1, -3, 0), -1);
}

TEST_F(MatTokenMotionTest, EqualSpeedAndAccelerationNeverCloseAGap) {
    Piece* unit = unitOf(part);
    // Two units of the same speed and acceleration keep their distance, and touching each other
    // does not change that.
    unit->setMotion(1.5, 0.5, {});
    for (bool touching : {false, true})
        EXPECT_EQ(unit->relativeCloseTime(1.5, 0.5, false, 2, true, touching), -1);
    unit->setMotion(2, 0, {});
    // The gap of 3 closes at the difference of the speeds, 2 - 1, so it takes 3.
    EXPECT_EQ(unit->relativeCloseTime(1, 0, false, 3, true, false), 3);
    unit->setMotion(0, 2, {});
    // From standstill against a unit at rest: 2 * t * t / 2 = 1 gives t = 1.
    EXPECT_NEAR(unit->relativeCloseTime(0, 0, false, 1, true, false), 1, 1e-12);
}

// A phase tells when the unit reaches the drive's speed, when it comes to a stand, and how far it
// gets by then. Of reach and stop at most one is a time here; the other is -1.
TEST_F(MatTokenMotionTest, AccelerationPhaseTable) {
    struct Case {
        double v;
        double a;
        double conveyor;
        bool conveyorBackwards;
        MatToken::Phase expected;
    };
    // First row: from 0 to 2 at an acceleration of 1 takes 2 and covers 1 * 2 * 2 / 2 = 2. Second
    // row: braking from 2 at 1 stops after 2 and covers 2 * 2 - 1 * 2 * 2 / 2 = 2. An endless
    // conveyor speed gives an endless phase and not an error.
    const std::array cases = {
        Case{0, 1, 2, false, {2, -1, 2}},   // speeds up to the conveyor
        Case{2, -1, 2, true, {-1, 2, 2}},   // the drive turned: a stop
        Case{2, 0, 3, false, {-1, -1, -1}}, // no acceleration, no phase
        Case{2, -1, 2, false, {0, -1, 0}},  // at the drive's speed already
        Case{2, -1, 3, false, {-1, 2, 2}},  // braking below the drive: a stop
        Case{
            0,
            1,
            std::numeric_limits<double>::infinity(),
            false,
            {std::numeric_limits<double>::infinity(), -1, std::numeric_limits<double>::infinity()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "v " << c.v << " a " << c.a << " c " << c.conveyor);
        Piece* unit = place(line, 2, 1, 0);
        // Has to be on for the phase to matter, as a unit that does not use acceleration moves at
        // the conveyor's speed.
        unit->setUsesAcceleration(true);
        unit->setMotion(c.v, c.a, {});
        line.speed = c.conveyor;
        line.backwards = c.conveyorBackwards;
        const MatToken::Phase phase = unit->accelerationPhase(nullptr, controller);
        EXPECT_EQ(phase.reach, c.expected.reach);
        EXPECT_EQ(phase.stop, c.expected.stop);
        EXPECT_EQ(phase.distance, c.expected.distance);
        // Each row places its unit at the same spot, so the last one has to leave the line first.
        removeFromLine(*unit);
    }
}

// A is the end of the speeding-up phase and B the time of the stop, as in the phase above, with -1
// for none.
TEST_F(MatTokenMotionTest, TimeToReachTable) {
    struct Case {
        double v;
        double a;
        double A;
        double B;
        double x;
        bool touching;
        double expected;
    };
    // With v = 0 and a = 1 the distance 0.25 takes sqrt(2 * 0.25), about 0.71, which lies before
    // the phase's end at 1. A distance of 1 would take about 1.41 and gives -3. Braking from 2,
    // the unit stops at a distance of exactly 2, so a target there gives -2 like one farther off.
    const std::array cases = {
        Case{2, 0, -1, -1, 4, false, 2},
        Case{2, 0, -1, -1, -4, false, -1},              // behind the unit
        Case{0, 1, 1, -1, 0.25, false, std::sqrt(0.5)}, // within the speeding-up phase
        Case{0, 1, 1, -1, 1, false, -3},                // beyond it
        Case{2, -1, -1, 2, 1, false, 2 - std::sqrt(2.0)},
        Case{2, -1, -1, 2, 2, false, -2}, // just at the stopping point
        Case{2, -1, -1, 2, 3, true, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "v " << c.v << " a " << c.a << " x " << c.x);
        Piece* unit = place(line, 2, 1, 0);
        unit->setUsesAcceleration(true);
        unit->setMotion(c.v, c.a, {});
        line.speed = 1;
        EXPECT_NEAR(unit->timeToReach(nullptr, c.A, c.B, c.x, c.touching), c.expected, 1e-12);
        removeFromLine(*unit);
    }
    // Accelerating without a phase while standing: the unit is at rest after all.
    Piece* unit = place(line, 2, 1, 0);
    unit->setUsesAcceleration(true);
    unit->setMotion(0, 0.5, {});
    // The question has a side effect: besides the answer -1 the unit loses its leftover
    // acceleration, as the check after it shows.
    EXPECT_EQ(unit->timeToReach(nullptr, -1, -1, 1, false), -1);
    EXPECT_EQ(unit->currentAcceleration(), 0);
}

// The leader's front lies at 8 and its length is 1, so its rear is at 7. A follower with its front
// at 4 has a gap of 3 to close.
TEST_F(MatTokenMotionTest, TimeToCloseGapTable) {
    struct Case {
        double v;
        double t;
        bool accelerating;
        double front;
        bool touching;
        double expected;
    };
    // A speed of 2 against 1 closes the gap of 3 in 3. Units that touch while the leader is faster
    // give 0, not -1. The rows with acceleration in use start with none set and give the same
    // times as those without.
    const std::array cases = {
        Case{2, 1, false, 4, false, 3},  // catches up
        Case{1, 1, false, 4, false, -1}, // equal speeds
        Case{1, 2, false, 4, false, -1}, // the unit ahead is faster
        Case{1, 2, false, 7, true, 0},   // touching, falling behind: 0
        Case{1, 1, true, 4, false, -1},  // equal speed and acceleration
        Case{2, 1, true, 4, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "v " << c.v << " t " << c.t << " front " << c.front);
        // The leader has to be placed first, so that the follower's segment comes to lie behind
        // it.
        Piece* leader = place(line, 8, 1, c.t);
        Piece* follower = place(line, c.front, 1, c.v);
        leader->setUsesAcceleration(c.accelerating);
        follower->setUsesAcceleration(c.accelerating);
        const PosSeg& p = *leader->firstSegment();
        EXPECT_EQ(follower->timeToCloseGap(-1, -1, p, p.rearCoordinate(), c.front, -1, c.touching),
                  c.expected);
        // Both leave the line, so the next row's leader is again the unit nearest the exit.
        removeFromLine(*follower);
        removeFromLine(*leader);
    }
}

// The conveyor stands but is set to run backwards. The restart changes no speed, and the direction
// and the end of the collision still have to be taken over.
TEST_F(MatTokenMotionTest, UnitRestartingToStandTakesTheConveyorsDirection) {
    Piece* unit = place(line, 4, 1, 0);
    unit->setUsesAcceleration(true);
    unit->setFlag(MatToken::bmpd, true);
    line.speed = 0;
    line.backwards = true;
    unit->restartMoving(*controller, false);
    EXPECT_TRUE(unit->movingBackwards());
    EXPECT_FALSE(unit->hasFlag(MatToken::bmpd));
}

// A booking segment has to be one of the unit's own. Here it is bent to a neighbour's and
// afterLoad is called directly; it puts the unit's first segment in its place and writes a line to
// the console.
TEST_F(MatTokenMotionTest, BookingSegmentOutsideTheChainIsReportedAndRepaired) {
    Piece* other = place(line, 8, 1, 0);
    Piece* unit = place(line, 4, 1, 0);
    unit->setBookingSegment(other->firstSegment());
    unit->afterLoad(0);
    EXPECT_EQ(unit->bookingSegment(), unit->firstSegment());
    const std::string name = std::string(unit->getName()) + ":2";
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{"Wrong book point position for '" + name + "'", ""}));
}

// While units that accelerate themselves are about, collided units follow their leader's
// acceleration.
class AccelerationInUse {
public:
    // The switch is static and reaches all units, so it is set back in the destructor, even if a
    // failed assertion leaves the test early. Left on, it would change the tests that follow.
    AccelerationInUse() { MatToken::setAccelerationInUse(true); }
    ~AccelerationInUse() { MatToken::setAccelerationInUse(false); }
};

TEST_F(MatTokenMotionTest, CollidedChainFollowsItsLeader) {
    AccelerationInUse inUse;
    // Long enough for the chain to move without reaching the end of the element.
    line.elementLength = 100;
    Piece* leader = place(line, 9, 1, 1);
    Piece* middle = place(line, 8, 1, 1);
    Piece* last = place(line, 7, 1, 1);
    // Only the leader uses acceleration and has one set; the units behind are expected to take its
    // motion over through the chain.
    leader->setUsesAcceleration(true);
    leader->setMotion(1, 2, {});
    for (Piece* unit : {middle, last})
        unit->setFlag(MatToken::bmpd, true);
    PosSeg* segment = nullptr;
    // The search passes over `middle`, which is itself collided, and ends at the first unit that
    // is not. The segment of that unit comes back through the argument.
    EXPECT_EQ(last->leadingCollidedUnit(segment), leader);
    EXPECT_EQ(segment, leader->firstSegment());
    // The leader has to be moved first, as the units behind are then given its motion. Its speed
    // goes from 1 to 1 + 2 * 1 = 3, which `last` has to show below.
    leader->commitMotion({1, 0}, leader);
    leader->propagateMotionBehind({1, 0}, leader, false);
    // Each moved by (1 + 2 / 2) * 1 with the leader's acceleration.
    EXPECT_EQ(leader->firstSegment()->pos, 11);
    EXPECT_EQ(middle->firstSegment()->pos, 10);
    EXPECT_EQ(last->firstSegment()->pos, 9);
    EXPECT_EQ(last->currentSpeed(), 3);
    // The guard marks units during a pass. It has to be clear afterwards, or the next pass would
    // find them still marked.
    EXPECT_FALSE(last->hasFlag(MatToken::propagationGuard));
    // A unit that is not collided keeps its own motion.
    middle->setFlag(MatToken::bmpd, false);
    // The pass ends at `middle`, which is no longer collided. `last` still has its flag, but stays
    // at 9 as well, since it is reached through `middle`.
    leader->commitMotion({2, 0}, leader);
    leader->propagateMotionBehind({2, 0}, leader, false);
    EXPECT_EQ(middle->firstSegment()->pos, 10);
    EXPECT_EQ(last->firstSegment()->pos, 9);
}

// The sign comes from comparing the unit's speed with the conveyor's, and the size from the drive:
// 1 for speeding up, 0.5 for braking.
TEST_F(MatTokenMotionTest, TargetAccelerationTable) {
    struct Case {
        double v;
        bool conveyorBackwards;
        double expected;
    };
    const std::array cases = {
        Case{0, false, 1},    // speeds up to the conveyor's 2
        Case{2, false, 0},    // at its speed
        Case{3, false, -0.5}, // brakes down to it
        Case{1, true, -0.5},  // the conveyor runs the other way: braking
    };
    // The drive's values differ, so a row that took the wrong one of the two would fail.
    line.speed = 2;
    line.driveAcceleration = 1;
    line.driveBraking = 0.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "v " << c.v);
        line.backwards = c.conveyorBackwards;
        Piece* unit = place(line, 4, 1, c.v);
        unit->setUsesAcceleration(true);
        EXPECT_EQ(unit->targetAcceleration(), c.expected);
        removeFromLine(*unit);
    }
}

// The units lie with their fronts at 9, 6 and 3 and the exit at the upper end, so ahead of the
// first segment means the unit at 9.
TEST_F(MatTokenMotionTest, NeighboursOfTheEndSegmentsBySide) {
    Piece* front = place(line, 9, 1, 0);
    Piece* unit = place(line, 6, 1, 0);
    Piece* back = place(line, 3, 1, 0);
    EXPECT_EQ(unit->segmentAheadOfFirst(), front->firstSegment());
    EXPECT_EQ(front->segmentAheadOfFirst(), nullptr) << "nothing nearer the exit";
    // The unit's single segment is both its first and its last. Laid against the element's
    // direction, its last end faces the entrance, so the neighbour found there is the unit at 3.
    unit->firstSegment()->differentDir = true;
    EXPECT_EQ(unit->segmentAheadOfLast(), back->firstSegment());
    EXPECT_FALSE(unit->isOnTurningElement());
    TestElement turntable;
    turntable.turning = true;
    Piece* turning = place(turntable, 2, 1, 0);
    EXPECT_TRUE(turning->isOnTurningElement());
    // The turntable is local to the test, so its segment has to be released before it goes, and
    // not in TearDown.
    removeFromLine(*turning);
}

// The arguments are time, speed and acceleration. A distance against the unit's direction is cut
// to 0: for a forward unit, 2 at an acceleration of -1 would give -2. After the turn of direction
// the signs swap, and -2 is proper travel.
TEST_F(MatTokenMotionTest, TravelAgainstTheDirectionIsNoTravel) {
    Piece* unit = unitOf(part);
    EXPECT_EQ(unit->travelDistance(2, 0, -1), 0);
    EXPECT_EQ(unit->travelDistance(2, 1, 0), 2);
    unit->setDirection(*controller, true);
    EXPECT_EQ(unit->travelDistance(2, 0, 1), 0);
    EXPECT_EQ(unit->travelDistance(2, -1, 0), -2);
}

// Positions are moved by the time since the last commit. From 2 at speed 1.5 the commit at 2 gives
// 2 + 1.5 * 2 = 5, and both pos and curPos take it.
TEST_F(MatTokenMotionTest, CommitMovesTheSegmentsByTheDistanceTravelled) {
    Piece* unit = place(line, 2, 1, 1.5);
    unit->commitMotion({2, 0}, unit);
    EXPECT_EQ(unit->firstSegment()->pos, 5);
    EXPECT_EQ(unit->firstSegment()->curPos, 5);
    EXPECT_EQ(unit->lastUpdate().relative, 2);
    unit->previewMotion({3, 0}, unit);
    EXPECT_EQ(unit->firstSegment()->pos, 5) << "a preview commits nothing";
    EXPECT_EQ(unit->firstSegment()->curPos, 6.5);
    // Calculated from the commit at 2, so 5 + 1.5 * 2 = 8. Starting from the preview before it
    // would add the same stretch twice.
    unit->previewMotion({4, 0}, unit);
    EXPECT_EQ(unit->firstSegment()->curPos, 8) << "previews do not add up";
}

// A unit that only stands on stations, here and there, has nothing to move: an update brings
// its clock to now, a preview leaves it, and neither gives it a motion record.
TEST_F(MatTokenMotionTest, AUnitStandingOffTheLinesOnlyFollowsTheClock) {
    TestElement station;
    station.line = false;
    station.activeLine = false;
    // The cast gives both entries one pointer type, which the loop over the list needs.
    for (TestElement* at : {static_cast<TestElement*>(nullptr), &station}) {
        SCOPED_TRACE(at ? "on a station" : "on nothing");
        Piece* unit = unitOf(part);
        unit->setElement(at);
        // Brings the unit to the controller's time before the step, as the second round begins
        // later than the first.
        unit->updatePosition(*controller, false);
        // The event lies 2 after the present time and serves only to move the clock on, so that
        // the unit lags by 2.
        auto* tick = (new EventRecord)->init(2, 99, *part, nullptr);
        ASSERT_NE(controller->insertEvent(tick), nullptr);
        controller->step();
        const double now = controller->now();
        ASSERT_EQ(unit->lastUpdate().relative, now - 2);
        ASSERT_FALSE(unit->hasLineMotion());

        // As a preview it sets the flag and leaves the clock, so the flag alone does not say that
        // the unit has been brought to now.
        unit->updatePosition(*controller, true);
        EXPECT_EQ(unit->lastUpdate().relative, now - 2) << "a preview moves no clock";
        EXPECT_TRUE(unit->hasFlag(MatToken::posUpdated));
        // Cleared again, so that the next check shows the flag being set by the update itself and
        // not left over from the preview.
        unit->setFlag(MatToken::posUpdated, false);
        unit->updatePosition(*controller, false);
        EXPECT_EQ(unit->lastUpdate().relative, now);
        EXPECT_EQ(unit->lastPreview().relative, now);
        EXPECT_TRUE(unit->hasFlag(MatToken::posUpdated));
        unit->updatePosition(*controller, false);
        EXPECT_EQ(unit->lastUpdate().relative, now) << "at now already";
        EXPECT_FALSE(unit->hasLineMotion());
        EXPECT_EQ(unit->motion().currentSpeed, 0);
        EXPECT_EQ(unit->element(), at);
        // The station goes with the end of the test, while the unit lives on with the fixture, so
        // the link is cut here.
        unit->setElement(nullptr);
    }
}

// A unit off the lines keeps no preview time of its own: it previews nothing ahead of its
// update. Once the two times come apart, or the unit gets a motion record for another value,
// the record holds the preview time.
TEST_F(MatTokenMotionTest, ThePreviewTimeIsTheUpdateTimeUntilTheTwoComeApart) {
    Piece* unit = unitOf(part);
    // Off the lines a commit needs no motion record; its time serves as the preview time too.
    unit->commitMotion({2, 0}, unit);
    unit->previewMotion({3, 0}, unit);
    EXPECT_FALSE(unit->hasLineMotion());
    EXPECT_EQ(unit->lastPreview().relative, 2) << "nothing to preview off the lines";

    // A value that needs the record. The record has to take over the update time of 2, or the
    // preview time would change although nothing was previewed.
    unit->setLastSensorFrontPos(5);
    ASSERT_TRUE(unit->hasLineMotion());
    EXPECT_EQ(unit->lastPreview().relative, 2) << "the record starts at the update time";

    Piece* moved = unitOf(part);
    moved->commitMotion({2, 0}, moved);
    // A move by 0 changes no position and still sets the update time. The preview time remains at
    // 2, the two differ, and so the unit needs a record to hold it.
    moved->moveBy(0, *controller);
    EXPECT_EQ(moved->lastUpdate().relative, controller->now());
    EXPECT_EQ(moved->lastPreview().relative, 2) << "an update alone leaves the preview behind";
    EXPECT_TRUE(moved->hasLineMotion());

    Piece* onLine = place(line, 2, 1, 1.5);
    onLine->commitMotion({2, 0}, onLine);
    onLine->previewMotion({3, 0}, onLine);
    EXPECT_EQ(onLine->lastUpdate().relative, 2);
    EXPECT_EQ(onLine->lastPreview().relative, 3);
    // A commit brings both times to 4; the preview time must not stay at 3, behind the update.
    onLine->commitMotion({4, 0}, onLine);
    EXPECT_EQ(onLine->lastPreview().relative, 4);
}

TEST_F(MatTokenMotionTest, BrakingForwardUnitDoesNotMoveBack) {
    Piece* unit = place(line, 2, 1, 0);
    unit->setUsesAcceleration(true);
    // Speed 0 with an acceleration of -0.5 would carry the unit to 2 - 0.25 within a time of 1.
    // Braking ends at a stand, so it stays at 2.
    unit->setMotion(0, -0.5, {});
    line.speed = 1;
    unit->commitMotion({1, 0}, unit);
    EXPECT_EQ(unit->firstSegment()->pos, 2);
    EXPECT_EQ(unit->currentSpeed(), 0);
    EXPECT_EQ(unit->currentAcceleration(), -0.5) << "the conveyor runs at another speed";
}

TEST_F(MatTokenMotionTest, UnitReachingTheConveyorsSpeedEndsItsAcceleration) {
    // The unit stands at 0, and 5e-7 differs from that by less than what counts as a difference,
    // so both speeds are reached and the acceleration ends. With the conveyor at 1, as in the test
    // before, it is kept.
    for (double conveyor : {0.0, 5e-7}) {
        Piece* unit = place(line, 2, 1, 0);
        unit->setUsesAcceleration(true);
        unit->setMotion(0, -0.5, {});
        line.speed = conveyor;
        unit->commitMotion({1, 0}, unit);
        EXPECT_EQ(unit->currentAcceleration(), 0) << conveyor;
        removeFromLine(*unit);
    }
}

TEST_F(MatTokenMotionTest, HaltedCollidedUnitWhoseLeaderLeftRestartsAtItsOwnTarget) {
    line.speed = 1;
    Piece* leader = place(line, 5, 1, 1);
    Piece* follower = place(line, 4, 1, 1);
    // The leader's rear lies at 4, right at the follower's front. The flag is set by hand, as no
    // event has brought them together here.
    follower->setFlag(MatToken::bmpd, true);
    EXPECT_EQ(follower->unitAheadOnSegment(), leader);
    // Stopping does not end the collision while the leader is still moving; compare the halt
    // behind a standing leader further down.
    follower->halt(*controller, false);
    EXPECT_EQ(follower->currentSpeed(), 0);
    EXPECT_TRUE(follower->hasFlag(MatToken::stopped));
    EXPECT_TRUE(follower->hasFlag(MatToken::bmpd)) << "the leader moves away";
    // With no unit ahead to take the speed from, the restart has to use the conveyor's speed of 1
    // and clear the flags of the collision, the stop and the waiting.
    removeFromLine(*leader);
    follower->restartMoving(*controller, true);
    EXPECT_EQ(follower->currentSpeed(), 1);
    EXPECT_FALSE(follower->hasFlag(MatToken::bmpd));
    EXPECT_FALSE(follower->hasFlag(MatToken::stopped));
    EXPECT_FALSE(follower->hasFlag(MatToken::waiting));
    EXPECT_EQ(line.movingUnits, std::vector<MatToken*>{follower});
}

TEST_F(MatTokenMotionTest, OnlyAStationThatDoesNotConveyLeavesTheUnitToDriveByItself) {
    // An element without a station moves its units whether it conveys or not. A plain unit has
    // no drive of its own: driving by itself, it aims at a stand.
    struct Case {
        const char* name;
        bool station;
        bool conveys;
        double target;
    };
    line.speed = 3;
    // The row without a station has to come first, since the station stays on the line once it is
    // there and serves the last two rows.
    for (const Case& c : {Case{"no station, not conveying", false, false, 3},
                          Case{"conveying station", true, true, 3},
                          Case{"station that does not convey", true, false, 0}}) {
        SCOPED_TRACE(c.name);
        if (c.station && !line.carrier())
            stationOf(line);
        // Set after the station is made, and for each row, so nothing carries over from the row
        // before.
        line.setConveys(c.conveys);
        Piece* unit = place(line, 5, 1, 0);
        EXPECT_EQ(unit->targetSpeed(controller), c.target);
        removeFromLine(*unit);
    }
}

// The leader stands, so nothing will pull away from the follower, and the collision ends with the
// halt. The element hears of the stop once.
TEST_F(MatTokenMotionTest, HaltBehindAStandingLeaderEndsTheCollision) {
    line.speed = 1;
    place(line, 5, 1, 0);
    Piece* follower = place(line, 4, 1, 1);
    follower->setFlag(MatToken::bmpd, true);
    follower->halt(*controller, false);
    EXPECT_FALSE(follower->hasFlag(MatToken::bmpd));
    EXPECT_EQ(line.stoppedUnits, std::vector<MatToken*>{follower});
    // Restarting behind the standing unit it is no longer collided with: its own target.
    follower->restartMoving(*controller, false);
    EXPECT_EQ(follower->currentSpeed(), 1);
}

TEST_F(MatTokenMotionTest, TurnThatDoesNotFitChangesNothing) {
    // Its rear lies at 5.2. The turned unit would cover 5 to 7, so the two would overlap.
    Piece* ahead = place(line, 6.2, 1, 0);
    // The booking point at the front, at 5: turned round, the unit reaches from 5 to 7.
    Piece* turned = place(line, 5, 2, 0);
    ASSERT_EQ(turned->bookingOffset(), 0);
    EXPECT_EQ(turned->bookingPosition(), 5);
    // The check comes before any change: side, angle and segment must all be as they were after a
    // refusal.
    EXPECT_FALSE(turned->turnTo(2, controller)) << "the rear would stand at 7";
    EXPECT_EQ(turned->orientation(), 0);
    EXPECT_EQ(turned->angle(), 0);
    EXPECT_EQ(turned->firstSegment()->pos, 5);
    removeFromLine(*ahead);
    // With the way free the half turn is made around the booking point: it stays at 5, and the
    // front goes to 5 + 2 = 7.
    EXPECT_TRUE(turned->turnTo(2, controller));
    EXPECT_EQ(turned->orientation(), 2);
    EXPECT_NEAR(turned->angle(), std::numbers::pi, 1e-12);
    EXPECT_EQ(turned->firstSegment()->pos, 7);
    EXPECT_EQ(turned->bookingPosition(), 5) << "the booking point stays";
}

// Observers of the conveying direction hear of a turn that is done, and only of that.
TEST_F(MatTokenMotionTest, ATurnTellsTheObserversOfTheConveyingDirection) {
    Piece* ahead = place(line, 6.2, 1, 0);
    Piece* turned = place(line, 5, 2, 0);
    RecordingObserver observer;
    // The observer is tied to the member by its name, and a turn has to tell it although nobody
    // writes that member.
    ASSERT_NE(observer.watch(*turned, "ConveyingDirection"), nullptr);
    EXPECT_FALSE(turned->turnTo(2, controller));
    // The refused turn must not be announced, or an observer would read a direction that has not
    // changed.
    EXPECT_TRUE(observer.told.empty());
    removeFromLine(*ahead);
    EXPECT_TRUE(turned->turnTo(2, controller));
    EXPECT_EQ(observer.told, std::vector<std::string>{"ConveyingDirection"});
    // The observer ends with this test and the unit does not, so it has to be taken off the unit
    // here.
    turned->removeObserver(&observer, 0);
}

TEST_F(MatTokenMotionTest, BlockedListsHoldEachUnitOnceInJoiningOrder) {
    TestStationCarrier& station = stationOf(line);
    // Units enter the lists of an element that does not accumulate. Later in the test it is
    // switched on again, and joining then does nothing.
    ASSERT_TRUE(station.setFlagSetting(MatCarrier::FlagSetting::accumulating, false, true));
    Piece* first = place(line, 5, 1, 0);
    Piece* second = place(line, 3, 1, 0);
    // The unit farther from the exit joins first and stays first in the list, so the order is that
    // of joining and not of position. Its second call adds nothing.
    second->joinBlockedLists(false);
    first->joinBlockedLists(false);
    second->joinBlockedLists(false);
    EXPECT_EQ(line.blockedUnits(), (std::vector<MatToken*>{second, first}));
    second->leaveBlockedLists();
    EXPECT_EQ(line.blockedUnits(), std::vector<MatToken*>{first});
    ASSERT_TRUE(station.setFlagSetting(MatCarrier::FlagSetting::accumulating, true, true));
    second->joinBlockedLists(false);
    EXPECT_EQ(line.blockedUnits(), std::vector<MatToken*>{first});
}

// The line of no station does not accumulate.
TEST_F(MatTokenMotionTest, UserStopIsCountedOnNonAccumulatingElements) {
    Piece* unit = place(line, 5, 1, 0);
    // The count follows the change of the unit's state and not the number of calls, so stopping
    // twice counts once and one release brings it back to 0.
    unit->setUserStopped(true);
    EXPECT_EQ(line.userStoppedCount(), 1);
    unit->setUserStopped(true);
    EXPECT_EQ(line.userStoppedCount(), 1);
    unit->setUserStopped(false);
    EXPECT_EQ(line.userStoppedCount(), 0);
}

// Coming to rest changes speed and acceleration, and each change is announced before and after it.
// The two notices of each kind are expected even for a unit at rest already.
TEST_F(MatTokenMotionTest, AUnitComingToRestOffTheLinesIsToldAsItsTwoChangesTellIt) {
    struct Case {
        const char* name;
        double speed;
        double acceleration;
        bool userStopped;
        // The element hears of the unit's movement only when the unit is not stopped.
        int elementTold;
    };
    const std::array cases = {
        Case{"at rest", 0, 0, false, 1},
        Case{"moving", 2, 0.5, false, 1},
        Case{"braking to a stand", 0, -1, false, 1},
        Case{"stopped by the user", 0, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* unit = new MotionNoticeCounter;
        units->adopt(unit, false);
        // Local to the round and no line, so the unit has to be taken off it at the end of the
        // loop.
        TestElement place;
        place.line = false;
        unit->setElement(&place);
        if (c.speed != 0 || c.acceleration != 0)
            unit->setMotion(c.speed, c.acceleration, {});
        unit->setUserStopped(c.userStopped);
        // Remembered before the call, as coming to rest should neither give the unit a record nor
        // take one away.
        const bool hadMotionRecord = unit->hasLineMotion();

        unit->comeToRest(controller);

        EXPECT_EQ(unit->currentSpeed(), 0);
        EXPECT_EQ(unit->currentAcceleration(), 0);
        // A unit at rest keeps sharing the resting record.
        EXPECT_EQ(unit->hasLineMotion(), hadMotionRecord);
        // The user's stop silences the notice to the element, while the unit's own notices still
        // come twice.
        EXPECT_EQ(place.movementUpdates, c.elementTold);
        EXPECT_EQ(unit->before, 2);
        EXPECT_EQ(unit->after, 2);
        unit->setElement(nullptr);
    }
}

// A halt takes a unit at rest off the lines, with nothing pending, as it is; whatever else it
// finds it halts: the unit on a line stands and waits, a moving one stops, a braking one that
// uses acceleration loses its acceleration, a stopped one held by the user waits, and the
// pending event goes.
TEST_F(MatTokenMotionTest, AHaltStopsWhatItFindsMovingOrPending) {
    struct Case {
        const char* name;
        bool onLine;
        double speed;
        double acceleration;
        bool usesAcceleration;
        bool stoppedByUser;
        bool pending;
        bool waitsAfter;
    };
    const std::array cases = {
        Case{"at rest off the lines", false, 0, 0, false, false, false, false},
        Case{"on a line", true, 0, 0, false, false, false, true},
        Case{"moving", false, 2, 0, false, false, false, false},
        Case{"braking with acceleration", false, 0, -1, true, false, false, false},
        Case{"stopped by the user", false, 0, 0, false, true, false, true},
        Case{"with a pending event", false, 0, 0, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestElement offLine;
        offLine.line = false;
        // Only the unit on the line gets a segment; the others are merely told their element.
        Piece* unit = c.onLine ? place(line, 5, 1, c.speed) : unitOf(part);
        if (!c.onLine) {
            unit->setElement(&offLine);
            if (c.speed != 0 || c.acceleration != 0)
                unit->setMotion(c.speed, c.acceleration, {});
        }
        // A new unit waits until it first moves.
        unit->setFlag(MatToken::waiting, false);
        unit->setUsesAcceleration(c.usesAcceleration);
        if (c.stoppedByUser) {
            // Held by the user and stopped as well: the two flags together are what makes this row
            // wait after the halt.
            unit->setUserStopped(true);
            unit->setFlag(MatToken::stopped, true);
        }
        if (c.pending)
            unit->scheduleEvent(controller, 5, MatToken::closeUpEventType, nullptr, false);

        unit->halt(*controller, true);

        EXPECT_EQ(unit->currentSpeed(), 0);
        // The braking row is the only one that starts with an acceleration, and it uses it, so all
        // rows come out at 0.
        EXPECT_EQ(unit->currentAcceleration(), c.usesAcceleration ? 0 : c.acceleration);
        EXPECT_EQ(unit->pendingEvent(), nullptr);
        EXPECT_EQ(unit->hasFlag(MatToken::waiting), c.waitsAfter);
        const TestElement& element = c.onLine ? line : offLine;
        // The vector holds the unit once if it is to wait and is empty otherwise, so the element
        // has to hear of the stop in just the rows that wait.
        EXPECT_EQ(element.stoppedUnits, std::vector<MatToken*>(c.waitsAfter ? 1 : 0, unit));
        EXPECT_EQ(unit->hasFlag(MatToken::stopped), c.onLine || c.stoppedByUser);
        if (c.onLine)
            removeFromLine(*unit);
        else
            unit->setElement(nullptr);
    }
}

// A unit off the lines that comes to a stand or moves again has its station book its state at
// that time: the state the station answers now opens its period then, not at the station's next
// event. A change of speed that does not cross 0 books nothing.
TEST_F(MatTokenMotionTest, AUnitOffTheLinesStandingOrMovingAgainBooksItsStationsState) {
    struct Case {
        const char* name;
        double speedBefore;
        // A plain function pointer, so the lambdas in the table must capture nothing and get the
        // unit and the controller as arguments.
        void (*change)(MatToken&, EventCtl&);
        bool books;
    };
    const std::array cases = {
        Case{"a halt", 2, [](MatToken& u, EventCtl& c) { u.halt(c, false); }, true},
        Case{"a restart", 0, [](MatToken& u, EventCtl& c) { u.restartMoving(c, false); }, true},
        Case{"a speed of 0", 2,
             [](MatToken& u, EventCtl& c) { u.changeSpeed(0, &c, false, false); }, true},
        Case{"another speed", 2,
             [](MatToken& u, EventCtl& c) { u.changeSpeed(3, &c, false, false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestElement place;
        place.line = false;
        place.activeLine = false;
        TestStationCarrier& station = stationOf(place);
        // Statistics have to be on, as the periods checked below are read from the station's
        // record.
        station.setStatistics(true, true);
        Piece* unit = unitOf(part);
        unit->setElement(&place);
        if (c.speedBefore != 0)
            unit->setMotion(c.speedBefore, 0, {});
        unit->setFlag(MatToken::waiting, false);
        // Books the station's state before the change, so there is a known starting point with no
        // operating state open.
        station.updateState(controller->absoluteTime());
        ASSERT_EQ(station.statistics()->openOperatingState(), StationStatistics::none);

        // Moves the clock on by 3, so a period opened by the change begins at another time than
        // the state booked above.
        auto* tick = (new EventRecord)->init(3, 99, *part, nullptr);
        ASSERT_NE(controller->insertEvent(tick), nullptr);
        controller->step();
        // The station would answer that it works from here on, but nothing tells it to look. The
        // work period opens only if the change of the unit makes the station book.
        place.works = true;
        c.change(*unit, *controller);

        EXPECT_NE(unit->currentSpeed(), c.speedBefore) << "the speed changed";
        const StationStatistics::Period& work =
            station.statistics()->period(StationStatistics::work);
        // The row from 2 to 3 does not cross 0, so its period keeps -1, the mark of one that has
        // not begun. The others begin at the present time.
        EXPECT_EQ(work.begin, c.books ? controller->absoluteTime() : -1);
        unit->setElement(nullptr);
    }
}

} // namespace
