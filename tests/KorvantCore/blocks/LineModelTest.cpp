// Conveyor lines in running models: units 1 m long with their booking point at the front
// travel along a line at its belt's speed, queue at a blocked exit, keep an MU distance and
// follow the belt's acceleration; the times are worked out by hand.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/graphics/CurveMath.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/transport/Vehicle.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/EntryLog.h"
#include "tests/KorvantCore/blocks/LineModelFixture.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/frames/RecordingWindows.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Times = std::vector<double>;

TEST_F(LineModelTest, UnitsCrossTheLineAtItsSpeed) {
    build(2, 10, false);
    // The first unit comes on with a zero-length segment at 0; the entrance stays shut until
    // its whole length is on the line.
    double entranceOpenAt = -1;
    bool zeroLengthAtEntry = false;
    const std::vector<std::string> trace = run(15, [&] {
        MatToken* first = unitOnLine(1);
        if (!first || entranceOpenAt != -1)
            return;
        if (now() == 0)
            zeroLengthAtEntry = first->firstSegment()->pos == 0 &&
                                first->firstSegment()->stretch() == 0 &&
                                first->hasFlag(MatToken::backBeyondLine) &&
                                !conveyor().hasFreePlace(controller, false);
        else if (conveyor().hasFreePlace(controller, false))
            entranceOpenAt = now();
    });
    EXPECT_TRUE(zeroLengthAtEntry);
    EXPECT_EQ(entranceOpenAt, 1);
    // What opens it is the unit's own event of its rear coming onto the line (type 25).
    ASSERT_GE(trace.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + 4),
              (std::vector<std::string>{"  Start          0.0000 .Model.EventController",
                                        "  Creation       0.0000 .Model.Source",
                                        "  Arrival        0.0000 .Part:1 (.Model.Source)",
                                        "  Unit and fluid 1.0000 .Part:1 (.Model.Line)"}));
    EXPECT_EQ(log.deleted, (Times{10, 12, 14}));
}

// Half-way between two events the line answers how far the unit has come by now: its booking
// point, at its front, 4.5 m along the 10-m line after 4.5 s.
TEST_F(LineModelTest, ALineTellsHowFarAUnitHasComeAlongIt) {
    build(20, 10, false);
    run(4.5);
    MatToken* first = unitOnLine(1);
    ASSERT_NE(first, nullptr);
    bool valid = true;
    EXPECT_NEAR(conveyor().dwellTime(*first, valid), 0.45, 1e-9);
    EXPECT_FALSE(valid);
}

TEST_F(LineModelTest, UnitsQueueAtABlockedExitAndCloseUp) {
    build(2, 10, true);
    EntryLog intoLine(*line);
    EntryLog intoPlace(*place);
    Times secondStands;
    double thirdClosedUpAt = -1;
    double thirdFrontThen = -1;
    run(42, [&] {
        intoLine.look();
        intoPlace.look();
        if (MatToken* second = unitOnLine(2); second && second->currentSpeed() == 0)
            secondStands.push_back(now());
        if (MatToken* third = unitOnLine(3);
            third && thirdClosedUpAt == -1 && third->hasFlag(MatToken::bmpd)) {
            thirdClosedUpAt = now();
            thirdFrontThen = front(*third);
        }
    });
    EXPECT_EQ(intoPlace.times(), (Times{10, 15, 20, 25, 30, 35, 40}));
    ASSERT_FALSE(secondStands.empty());
    EXPECT_EQ(secondStands.front(), 12);
    EXPECT_EQ(secondStands.back(), 15);
    EXPECT_EQ(thirdClosedUpAt, 13);
    EXPECT_DOUBLE_EQ(thirdFrontThen, 9);
    EXPECT_EQ(intoLine.times(),
              (Times{0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 31, 36, 41}));
    EXPECT_EQ(log.deleted, (Times{15, 20, 25, 30, 35, 40}));
}

// The user stops the first unit on an accumulating line for three seconds: the units behind it
// close up and wait, and all go on together when it is let go.
TEST_F(LineModelTest, AUnitStoppedByTheUserHoldsTheUnitsBehindUntilItIsLetGo) {
    build(2, 10, false);
    runOn(5);
    MatToken* first = unitOnLine(1);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(Request("Stopped").boolean(true).assign(*first).getKind(), TransientObject::kindVoid);
    EXPECT_TRUE(Request("Stopped").call(*first).getBoolean());
    runOn(8);
    EXPECT_DOUBLE_EQ(front(*first), 5) << "it stood where it was stopped";
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*first).getKind(),
              TransientObject::kindVoid);
    runOn(21);
    EXPECT_EQ(log.deleted, (Times{13, 14, 15, 16, 18, 20}));
}

// Saved while the user holds the first unit, with its own length, booking point, destination
// and statistics, the model reads back as it was written and, let go at 8, runs on as the run
// that was never interrupted.
TEST_F(LineModelTest, AStoppedUnitSavedMidRunReadsBackAndGoesOnWhenLetGo) {
    build(2, 10, false);
    runOn(5);
    MatToken* first = unitOnLine(1);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(Request("Stopped").boolean(true).assign(*first).getKind(), TransientObject::kindVoid);
    Request length("MULength");
    length.number(1, TransientObject::kindLength).assign(*first);
    Request point("BookPntLRelative");
    point.number(0).assign(*first);
    Request destination("Destination");
    destination.object(frame->findChild("Drain")).assign(*first);
    runOn(6.5);
    const std::string during = reload();
    for (const char* held : {"statistics {", "userStopped"})
        EXPECT_NE(during.find(held), std::string::npos) << held << " in\n" << during;
    EXPECT_EQ(reload(), during) << "read and written again";

    line = dynamic_cast<Line*>(frame->findChild("Line"));
    ASSERT_NE(line, nullptr);
    first = unitOnLine(1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->hasFlag(MatToken::ownLength));
    EXPECT_TRUE(first->hasFlag(MatToken::ownBookPntL));
    EXPECT_EQ(Request("Destination").call(*first).getObjectIfObject(), frame->findChild("Drain"));
    EXPECT_NE(first->statistics(), nullptr);
    EXPECT_TRUE(Request("Stopped").call(*first).getBoolean());
    runOn(8);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*first).getKind(),
              TransientObject::kindVoid);
    auto* drain = dynamic_cast<Node*>(frame->findChild("Drain"));
    ASSERT_NE(drain, nullptr);
    ProdElement& deleting = *MatCarrier::carrierOf(drain)->getElement();
    Times deletions;
    runOn(21, [&] {
        while (static_cast<std::size_t>(Request("StatDeleted").call(deleting).getInteger()) >
               deletions.size())
            deletions.push_back(now());
    });
    EXPECT_EQ(deletions, (Times{13, 14, 15, 16, 18, 20}));
}

TEST_F(LineModelTest, OnlyAUnitOnALineCanBeStopped) {
    build(100, 2, true);
    run(4);
    ASSERT_EQ(MatCarrier::carrierOf(place)->getElement()->unitCount(), 1);
    MatToken* inPlace = MatCarrier::carrierOf(place)->getElement()->unitAt(0);
    Request stop("Stopped");
    const TransientObject& refused = stop.boolean(true).assign(*inPlace);
    ASSERT_EQ(refused.getKind(), TransientObject::kindError);
    EXPECT_STREQ(refused.getErrorText(), "You can only stop/continue on a length-oriented object.");
    EXPECT_FALSE(inPlace->hasFlag(MatToken::userStopped));
}

// The line's state: waiting while empty, working while a unit moves on it, blocked once its
// units stand queued from the exit to the entrance.
TEST_F(LineModelTest, TheLineWaitsWorksAndIsBlockedByItsUnits) {
    build(2, 10, true);
    struct State {
        bool waiting;
        bool working;
        bool blocked;
        bool operator==(const State&) const = default;
    };
    auto state = [&] {
        return State{conveyor().isWaiting(), conveyor().isWorking(), conveyor().isBlocked()};
    };
    EXPECT_EQ(state(), (State{true, false, false}));
    run(5);
    EXPECT_EQ(state(), (State{false, true, false}));
    runOn(30);
    EXPECT_EQ(state(), (State{false, false, true}));
}

// The statistics book what the line answers: the queue behind the unit waiting at the exit
// stands complete from 27, and from 30 on the place takes a unit every 5 s, after which the
// belt works for a second while the units move up and the source's next unit comes on.
TEST_F(LineModelTest, TheStatisticsBookTheLineBlockedByTheQueueAtItsExit) {
    build(2, 10, true);
    run(100);
    MatCarrier& station = *MatCarrier::carrierOf(line);
    EXPECT_DOUBLE_EQ(Request("StatBlockingTime").call(station).getNumber(), 1 + 2 + 14 * 4);
    EXPECT_DOUBLE_EQ(Request("StatWorkingTime").call(station).getNumber(), 27 + 14);
    EXPECT_DOUBLE_EQ(Request("StatWaitingTime").call(station).getNumber(), 0);
}

// Units 2 m long, one every 3 s. Turned to run backwards at 10.5, the belt carries the fourth
// unit, its front 1.5 m on, back out at its entrance, where it stands from 12 with only its
// front on the belt, as the source takes nothing back. The third unit's rear reaches it at 13
// and the second unit's rear the third unit's front at 14: both stand closed up, where the
// third one planned to close up on the unit that reaches beyond the entrance again and again
// at 13.
TEST_F(LineModelTest, UnitsRunningBackCloseUpOnAUnitStandingOutAtTheEntrance) {
    build(3, 10, false);
    ASSERT_EQ(runText(".Part.Length := 2"), std::vector<std::string>{});
    run(10.5);
    ASSERT_EQ(runText(".Model.Line.Backwards := true"), std::vector<std::string>{});
    double instant = -1;
    int eventsThen = 0;
    runOn(20, [&] {
        eventsThen = now() == instant ? eventsThen + 1 : 0;
        instant = now();
        if (eventsThen == 1000) {
            ADD_FAILURE() << "the run stands at " << instant;
            controller->stop();
        }
    });
    for (std::int32_t number : {2, 3, 4})
        ASSERT_NE(unitOnLine(number), nullptr) << number;
    unitOnLine(2)->updatePosition(*controller, false);
    unitOnLine(3)->updatePosition(*controller, false);
    EXPECT_DOUBLE_EQ(front(*unitOnLine(2)), 4);
    EXPECT_DOUBLE_EQ(front(*unitOnLine(3)), 2);
    EXPECT_EQ(log.deleted, (Times{10}));
}

// An accelerating belt, told to run backwards once it has reached its speed, brakes at 1 m/s²
// to a standstill a second later, where its own standstill event turns its direction, and
// speeds up backwards from there.
TEST_F(LineModelTest, ABrakingBeltReversesAtItsStandstill) {
    line = add<Line>("Line");
    setLength(line, 10);
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(conveyor()).getErrorNumber(), 0u);
    // Up to speed at 1 s, the belt has no further event: the run rests at that instant.
    run(3);
    ASSERT_EQ(conveyor().currentSpeed(), 1);
    ASSERT_EQ(now(), 1);
    ASSERT_EQ(Request("Backwards").boolean(true).assign(conveyor()).getErrorNumber(), 0u);
    EXPECT_FALSE(conveyor().movesBackwards());
    Times turned;
    const std::vector<std::string> trace = runOn(2.5, [&] {
        if (conveyor().movesBackwards() && turned.empty())
            turned.push_back(now());
    });
    EXPECT_EQ(turned, (Times{2}));
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front(), "  Unit accumulation 2.0000 .Model.Line");
    conveyor().advanceMotion(controller);
    EXPECT_DOUBLE_EQ(conveyor().currentSpeed(), -0.5);
    EXPECT_EQ(conveyor().currentAcceleration(), -1);
}

} // namespace

namespace {

// The belt stops when its last unit is the MU distance away from the entrance and runs again
// when the next unit enters: each 5-s cycle moves the belt 2 m.
TEST_F(LineModelTest, BeltKeepsTheMUDistanceBehindItsLastUnit) {
    build(5, 9, false);
    ASSERT_EQ(Request("MUDistance")
                  .number(1, TransientObject::kindLength)
                  .assign(conveyor())
                  .getErrorNumber(),
              0u);
    Times stops;
    Times starts;
    double speed = -1;
    const std::vector<std::string> trace = run(32, [&] {
        const double now = conveyor().currentSpeed();
        // The belt runs from the start of the run on.
        if (this->now() > 0 && now != speed)
            (now == 0 ? stops : starts).push_back(this->now());
        speed = now;
    });
    ASSERT_GE(stops.size(), 2u);
    EXPECT_EQ(stops[0], 2);
    EXPECT_EQ(stops[1], 7);
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts[0], 5);
    // The stops are the belt's own MU distance events.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "  Accumulation   2.0000 .Model.Line"),
              trace.end());
    EXPECT_EQ(log.deleted, (Times{21, 26, 31}));
}

// From standstill at 1 m/s²: 0.5 m in the first second, then 9.5 m at 1 m/s; the second unit
// enters the running belt at its speed.
TEST_F(LineModelTest, UnitsFollowTheBeltsAcceleration) {
    build(2, 10, false);
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(conveyor()).getErrorNumber(), 0u);
    run(13);
    EXPECT_EQ(log.deleted, (Times{10.5, 12}));
}

// Source -> Line (10 m) -> NextLine (5 m) -> Drain: a unit's front comes onto the next line
// at 10, and for the second after that the unit lies on both, its front part on the next line
// and its rear on the first; it is deleted 5 s later.
TEST_F(LineModelTest, AUnitCrossingToTheNextLineLiesOnBoth) {
    source = add<NwSource>("Source");
    line = add<Line>("Line");
    auto* next = add<Line>("NextLine");
    auto* drain = add<Drain>("Drain");
    source->path().assignObject(part);
    source->setNumber(-1);
    source->interval().setConstant(2);
    connect(source, line);
    connect(line, next);
    connect(next, drain);
    setLength(line, 10);
    setLength(next, 5);
    EntryLog intoNext(*next);
    MatToken* first = nullptr;
    run(10.5, [&] {
        intoNext.look();
        if (!first)
            first = unitOnLine(1);
    });
    ASSERT_NE(first, nullptr);
    first->updatePosition(*controller, false);
    const PosSeg* head = first->firstSegment();
    ASSERT_NE(head->nextOfUnit, nullptr);
    EXPECT_EQ(head->element, &conveyorOf(next));
    EXPECT_DOUBLE_EQ(head->pos, 0.5);
    EXPECT_DOUBLE_EQ(head->stretch(), 0.5);
    const PosSeg* rear = head->nextOfUnit;
    EXPECT_EQ(rear->element, &conveyor());
    EXPECT_DOUBLE_EQ(rear->pos, 10);
    EXPECT_DOUBLE_EQ(rear->stretch(), 0.5);
    EXPECT_EQ(rear->nextOfUnit, nullptr);
    // The booking point is at the front: the unit belongs to the next line from 10 on.
    EXPECT_EQ(first->element(), &conveyorOf(next));
    runOn(11.5, [&] { intoNext.look(); });
    first->updatePosition(*controller, false);
    EXPECT_EQ(first->firstSegment()->element, &conveyorOf(next));
    EXPECT_EQ(first->firstSegment()->nextOfUnit, nullptr);
    EXPECT_DOUBLE_EQ(first->firstSegment()->pos, 1.5);
    runOn(20, [&] { intoNext.look(); });
    EXPECT_EQ(intoNext.times(), (Times{10, 12, 14, 16, 18}));
    EXPECT_EQ(log.deleted, (Times{15, 17, 19}));
}

} // namespace

namespace {

// A value written to a member of a 10-m line (or first its length), and what it reads back.
struct MemberCase {
    const char* written;
    double length;
    double value;
    TransientObject::Kind kind;
    std::uint32_t error;
    const char* read;
    double readBack;
};

class LineMemberTest : public LineModelTest, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(LineMemberTest, WrittenValuesReadBackOrAreRefused) {
    const MemberCase& c = GetParam();
    build(2, c.length, false);
    EXPECT_EQ(Request(c.written).number(c.value, c.kind).assign(conveyor()).getErrorNumber(),
              c.error);
    EXPECT_DOUBLE_EQ(Request(c.read).call(conveyor()).getNumber(), c.readBack);
}

INSTANTIATE_TEST_SUITE_P(
    Members, LineMemberTest,
    ::testing::Values(
        // -1 stands for an infinite speed, which runs the line in no time.
        MemberCase{"Speed", 10, -1, TransientObject::kindSpeed, 0, "Speed", -1},
        MemberCase{"Speed", 10, -1, TransientObject::kindSpeed, 0, "Time", 0},
        MemberCase{"Speed", 10, -2, TransientObject::kindSpeed, 8619, "Speed", 1},
        MemberCase{"Time", 5, 10, TransientObject::kindTime, 0, "Speed", 0.5},
        MemberCase{"Time", 10, -1, TransientObject::kindTime, 0, "Speed", 0},
        // A negative time other than -1 is refused, and the speed stays.
        MemberCase{"Time", 10, -2, TransientObject::kindTime, 8615, "Speed", 1},
        MemberCase{"MUDistance", 10, 10, TransientObject::kindLength, 0, "MUDistance", 10},
        MemberCase{"MUDistance", 10, 10.5, TransientObject::kindLength, 8206, "MUDistance", -1},
        MemberCase{"Length", 10, -1, TransientObject::kindLength, 8621, "Length", 10},
        // Not a number and an endless length are no lengths; the length stays.
        MemberCase{"Length", 10, std::nan(""), TransientObject::kindLength, 8634, "Length", 10},
        MemberCase{"Length", 10, HUGE_VAL, TransientObject::kindLength, 8634, "Length", 10},
        MemberCase{"Acceleration", 10, -1, TransientObject::kindAcceleration, 8611, "Acceleration",
                   1},
        MemberCase{"CurrentSpeed", 10, 2, TransientObject::kindSpeed, 8700, "CurrentSpeed", 0},
        // Not a number is no setting of the belt's motion, nor an endless rate of change; the
        // value stays.
        MemberCase{"Speed", 10, std::nan(""), TransientObject::kindSpeed, 8634, "Speed", 1},
        MemberCase{"Time", 10, std::nan(""), TransientObject::kindTime, 8634, "Speed", 1},
        MemberCase{"Time", 10, HUGE_VAL, TransientObject::kindTime, 8634, "Speed", 1},
        MemberCase{"Acceleration", 10, std::nan(""), TransientObject::kindAcceleration, 8634,
                   "Acceleration", 1},
        MemberCase{"Acceleration", 10, HUGE_VAL, TransientObject::kindAcceleration, 8634,
                   "Acceleration", 1},
        MemberCase{"Deceleration", 10, std::nan(""), TransientObject::kindAcceleration, 8634,
                   "Deceleration", 1},
        MemberCase{"Deceleration", 10, HUGE_VAL, TransientObject::kindAcceleration, 8634,
                   "Deceleration", 1},
        // Any MU distance but -1 or one from 0 to the length is refused with the message that
        // says so.
        MemberCase{"MUDistance", 10, std::nan(""), TransientObject::kindLength, 8206, "MUDistance",
                   -1},
        MemberCase{"MUDistance", 10, HUGE_VAL, TransientObject::kindLength, 8206, "MUDistance", -1},
        MemberCase{"MUDistance", 10, -HUGE_VAL, TransientObject::kindLength, 8206, "MUDistance",
                   -1},
        MemberCase{"MUDistance", 10, -2, TransientObject::kindLength, 8206, "MUDistance", -1},
        MemberCase{"CurrentSpeed", 10, std::nan(""), TransientObject::kindSpeed, 8634,
                   "CurrentSpeed", 0}));

// A method writes whole numbers as often as reals; each counts at its value.
struct WholeNumberCase {
    const char* written;
    std::int32_t value;
    const char* read;
    double readBack;
};

class LineWholeNumberTest : public LineModelTest,
                            public ::testing::WithParamInterface<WholeNumberCase> {};

TEST_P(LineWholeNumberTest, WholeNumbersAreTakenAtTheirValue) {
    const WholeNumberCase& c = GetParam();
    build(2, 10, false);
    EXPECT_EQ(Request(c.written).integer(c.value).assign(conveyor()).getErrorNumber(), 0u);
    EXPECT_DOUBLE_EQ(Request(c.read).call(conveyor()).getNumber(), c.readBack);
}

INSTANTIATE_TEST_SUITE_P(Members, LineWholeNumberTest,
                         ::testing::Values(WholeNumberCase{"Speed", 2, "Speed", 2},
                                           WholeNumberCase{"Time", 5, "Speed", 2},
                                           WholeNumberCase{"Length", 5, "Length", 5},
                                           WholeNumberCase{"MUDistance", 3, "MUDistance", 3},
                                           WholeNumberCase{"Deceleration", 3, "Deceleration", 3}));

TEST_F(LineModelTest, AnUnknownMUDistanceTypeIsRefused) {
    build(2, 10, false);
    EXPECT_EQ(Request("MUDistanceType").text("Pitch").assign(conveyor()).getErrorNumber(), 0u);
    EXPECT_STREQ(Request("MUDistanceType").call(conveyor()).getString(), "Pitch");
    EXPECT_EQ(Request("MUDistanceType").text("Gap").assign(conveyor()).getErrorNumber(), 8634u);
}

// Units from 2 m to 8 m on a 10-m line: 5 m is shorter than the stretch they take.
TEST_F(LineModelTest, ALineIsNotShortenedBelowTheStretchOfItsUnits) {
    build(5, 10, false);
    run(8);
    EXPECT_EQ(Request("Length")
                  .number(5, TransientObject::kindLength)
                  .assign(conveyor())
                  .getErrorNumber(),
              8587u);
    EXPECT_EQ(conveyor().length(), 10);
    Request shorter("Length");
    EXPECT_EQ(std::string(
                  shorter.number(5, TransientObject::kindLength).assign(conveyor()).getErrorText()),
              "Cannot change length of Line because of the location of the MUs contained in it.");
    // Longer, the units keep their distance to the exit.
    EXPECT_EQ(Request("Length")
                  .number(12, TransientObject::kindLength)
                  .assign(conveyor())
                  .getErrorNumber(),
              0u);
    EXPECT_DOUBLE_EQ(front(*unitOnLine(1)), 10);
}

// Two units on the move at 3 s, fronts at 3 and 1: the second pushed into the first by 1e-5
// overlaps it; one within 1e-6 only touches it.
TEST_F(LineModelTest, OverlappingUnitsAreReportedAndSeparated) {
    build(2, 10, false);
    run(3);
    MatToken& second = *unitOnLine(2);
    PosSeg& segment = *second.firstSegment();
    ConsoleRecorder recorder;
    for (double pushed : {2.0000005, 2.00001}) {
        segment.pos = segment.curPos = pushed;
        EventRecord* next = conveyor().scheduleNextMove(second);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->type == MatToken::closeUpEventType && next->time == 0, pushed > 2.000001)
            << pushed;
        next->discardAndFree();
    }
    const std::vector<std::string> lines = recorder.lines();
    ASSERT_EQ(lines.size(), 1u) << recorder.output;
    EXPECT_NE(lines[0].find(": overlapping MUs on .Model.Line: .Part:2, .Part:1 1.0000000000"),
              std::string::npos)
        << lines[0];
}

// MU distance 1 m on a 10-m line: the belt stops at 2 and waits for the next unit. With a
// capacity of one that unit can never come, and the deadlock is reported; without a limit the
// belt runs on with it.
struct DeadlockCase {
    std::int32_t capacity;
    bool reported;
};

class LineDeadlockTest : public LineModelTest,
                         public ::testing::WithParamInterface<DeadlockCase> {};

TEST_P(LineDeadlockTest, AFullLineWaitingForItsMUDistanceReportsTheDeadlock) {
    build(2, 10, false);
    std::uint32_t error = 0;
    ASSERT_TRUE(MatCarrier::carrierOf(line)->changeCapacity(GetParam().capacity, true, error));
    ASSERT_EQ(Request("MUDistance")
                  .number(1, TransientObject::kindLength)
                  .assign(conveyor())
                  .getErrorNumber(),
              0u);
    ConsoleRecorder recorder;
    run(3);
    const bool reported =
        recorder.output.find("The values you entered for capacity and MU distance into the "
                             "object '.Model.Line' caused a deadlock.") != std::string::npos;
    EXPECT_EQ(reported, GetParam().reported) << recorder.output;
    EXPECT_EQ(conveyor().currentSpeed(), GetParam().reported ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Capacities, LineDeadlockTest,
                         ::testing::Values(DeadlockCase{1, true}, DeadlockCase{-1, false}));

} // namespace

namespace {

// An empty line of capacity 0 counts as free but lets no unit in: when the units of two sources
// that wait for it are let try again, they do not keep the clock at that instant.
TEST_F(LineModelTest, UnitsWaitingForALineOfCapacityZeroLetTimeMoveOn) {
    build(2, 10, false);
    auto* second = add<NwSource>("Second");
    second->path().assignObject(part);
    second->setNumber(-1);
    second->interval().setConstant(3);
    connect(second, line);
    MatCarrier& station = *MatCarrier::carrierOf(line);
    std::uint32_t error = 0;
    ASSERT_TRUE(station.changeCapacity(0, true, error));
    EXPECT_TRUE(conveyor().hasFreePlace(controller, false));
    run(1);
    // A change of the capacity lets the waiting units try again.
    ASSERT_TRUE(station.changeCapacity(5, true, error));
    ASSERT_TRUE(station.changeCapacity(0, true, error));
    const std::vector<std::string> rest = runOn(10);
    EXPECT_EQ(conveyor().unitCount(), 0);
    EXPECT_TRUE(log.deleted.empty());
    EXPECT_LT(rest.size(), 20u);
}

// A pitch shorter than the units: the error is reported, and the belt goes on with the
// negative distance it leaves.
TEST_F(LineModelTest, APitchShorterThanTheUnitsIsReportedAndTheBeltRunsOn) {
    build(5, 9, false);
    ASSERT_EQ(Request("MUDistance")
                  .number(0.5, TransientObject::kindLength)
                  .assign(conveyor())
                  .getErrorNumber(),
              0u);
    ASSERT_EQ(Request("MUDistanceType").text("Pitch").assign(conveyor()).getErrorNumber(), 0u);
    ConsoleRecorder recorder;
    run(12);
    EXPECT_NE(recorder.output.find("The MU on the Line '.Model.Line' is longer than the pitch."),
              std::string::npos)
        << recorder.output;
    // The negative distance is never reached: the belt does not stop for it.
    EXPECT_EQ(log.deleted, (Times{9}));
}

} // namespace

namespace {

// Written at 17.5 s, with units queued at the line's exit, and read into an empty model, the
// model writes the same text again and runs on to 60 s as the run that was never interrupted.
TEST_F(LineModelTest, AModelSavedWithUnitsQueuedOnTheLineRunsOnAlike) {
    build(2, 10, true);
    // The second run starts from an empty model as the uninterrupted one did.
    controller->setFlag(EventCtl::flagDeleteUnitsOnReset, true);
    const std::vector<std::string> whole = run(60);
    renewPartClass();
    source->path().assignObject(part);

    std::vector<std::string> trace = run(17.5);
    ASSERT_GE(conveyor().unitCount(), 3);
    const std::string during = reload();
    for (const char* held : {"pe_activeline", "PosSeg {", "Token "})
        EXPECT_NE(during.find(held), std::string::npos) << held << " in\n" << during;
    EXPECT_EQ(reload(), during) << "read and written again";
    const std::vector<std::string> rest = runOn(60);
    trace.insert(trace.end(), rest.begin(), rest.end());
    EXPECT_EQ(trace, whole);
}

// A model saved at 3 s by an older version, which wrote less of the belt's state: what the
// belt then held is restored after loading, or, where that cannot be, a reset is asked for. A
// file of the current version is taken as written.
enum class OlderBelt { plain, automaticStop, muDistance };

struct OlderFileCase {
    OlderBelt belt;
    // Of the line's block, absent in the older file; null: none.
    const char* droppedKey;
    // As the header gives it; null: the version written.
    const char* version;
    bool needsReset;
    bool stoppedByMUDist;
    double speed;
};

class OlderLineFileTest : public LineModelTest,
                          public ::testing::WithParamInterface<OlderFileCase> {};

TEST_P(OlderLineFileTest, TheBeltsStateIsRepairedAfterLoading) {
    const OlderFileCase& c = GetParam();
    build(c.belt == OlderBelt::muDistance ? 5 : 2, c.belt == OlderBelt::muDistance ? 9 : 10, false);
    if (c.belt == OlderBelt::automaticStop) {
        ASSERT_EQ(Request("AutomaticStop").boolean(true).assign(conveyor()).getErrorNumber(), 0u);
    }
    if (c.belt == OlderBelt::muDistance) {
        ASSERT_EQ(Request("MUDistance")
                      .number(1, TransientObject::kindLength)
                      .assign(conveyor())
                      .getErrorNumber(),
                  0u);
    }
    run(3);
    reload([&](std::string& text) {
        if (c.version) {
            const std::size_t line = text.find("\nVersion: ") + 1;
            text.replace(line, text.find('\n', line) - line, std::string("Version: ") + c.version);
        }
        if (c.droppedKey) {
            // The model's line, written after the class lines of the folder; its own keys
            // follow the blocks of its units, which have keys of the same names.
            const std::size_t block = text.rfind("pe_activeline");
            const std::size_t key = text.rfind("\n" + std::string(c.droppedKey));
            ASSERT_TRUE(key != std::string::npos && key > block) << text;
            text.erase(key + 1, text.find('\n', key + 1) - key);
        }
    });
    line = dynamic_cast<Line*>(frame->findChild("Line"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(controller->hasFlag(EventCtl::flagNeedsReset), c.needsReset);
    EXPECT_EQ(conveyor().stoppedByMUDist(), c.stoppedByMUDist);
    EXPECT_EQ(conveyor().currentSpeed(), c.speed);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, OlderLineFileTest,
    ::testing::Values(
        // A running belt whose speed the file lacks runs on at its target speed.
        OlderFileCase{OlderBelt::plain, "lastV", "15.0.3.1", false, false, 1},
        OlderFileCase{OlderBelt::plain, "lastV", nullptr, false, false, 0},
        // The belt standing for its MU distance is held again.
        OlderFileCase{OlderBelt::muDistance, "stoppedByMUDist", "15.0.3.1", false, true, 0},
        OlderFileCase{OlderBelt::muDistance, "stoppedByMUDist", "15.0.4.1", false, false, 0},
        // An energy-saving belt holding units cannot be repaired.
        OlderFileCase{OlderBelt::automaticStop, nullptr, "17.1.994.1", true, false, 1},
        OlderFileCase{OlderBelt::automaticStop, nullptr, "17.1.995.1", false, false, 1}));

// A belt setting of a model file, edited; a damaged one is no setting of the belt: the line keeps
// what a fresh line has and its block is not taken as read, as a damaged length is not.
struct FileSettingCase {
    const char* key;
    const char* value;
    const char* member;
    double readBack;
};

class LineFileSettingTest : public LineModelTest,
                            public ::testing::WithParamInterface<FileSettingCase> {};

TEST_P(LineFileSettingTest, ADamagedSettingIsNotTaken) {
    const FileSettingCase& c = GetParam();
    build(2, 10, false);
    reload([&](std::string& text) {
        const std::size_t block = text.rfind("pe_activeline");
        ASSERT_NE(replaceKeyValue(text, block, c.key, c.value), std::string::npos) << text;
    });
    line = dynamic_cast<Line*>(frame->findChild("Line"));
    ASSERT_NE(line, nullptr);
    EXPECT_DOUBLE_EQ(Request(c.member).call(conveyor()).getNumber(), c.readBack);
}

INSTANTIATE_TEST_SUITE_P(
    Values, LineFileSettingTest,
    ::testing::Values(
        // An endless speed is written as "i" and reads back as one.
        FileSettingCase{"v", "i", "Speed", -1}, FileSettingCase{"v", "2.5", "Speed", 2.5},
        FileSettingCase{"v", "NaN", "Speed", 1}, FileSettingCase{"v", "nan", "Speed", 1},
        FileSettingCase{"v", "-i", "Speed", 1}, FileSettingCase{"v", "-2", "Speed", 1},
        FileSettingCase{"acceleration", "0.5", "Acceleration", 0.5},
        FileSettingCase{"acceleration", "nan", "Acceleration", 1},
        FileSettingCase{"acceleration", "i", "Acceleration", 1},
        FileSettingCase{"acceleration", "-0.5", "Acceleration", 1},
        FileSettingCase{"braking", "nan", "Deceleration", 1},
        FileSettingCase{"braking", "i", "Deceleration", 1},
        FileSettingCase{"braking", "-i", "Deceleration", 1},
        FileSettingCase{"gap", "2", "MUDistance", 2},
        FileSettingCase{"gap", "nan", "MUDistance", -1},
        FileSettingCase{"gap", "i", "MUDistance", -1},
        FileSettingCase{"gap", "-i", "MUDistance", -1},
        FileSettingCase{"gap", "-3", "MUDistance", -1}));

// A belt's block that holds a damaged value is read with what it could take, and the read error
// is noted on the console, not passed over as a whole block.
struct DamagedBlockCase {
    const char* key;
    const char* value;
    bool noted;
};

class LineDamagedBlockTest : public LineModelTest,
                             public ::testing::WithParamInterface<DamagedBlockCase> {};

TEST_P(LineDamagedBlockTest, AReadErrorIsNotedOnlyForADamagedValue) {
    const DamagedBlockCase& c = GetParam();
    build(2, 10, false);
    ConsoleRecorder recorder;
    reload([&](std::string& text) {
        const std::size_t block = text.rfind("pe_activeline");
        ASSERT_NE(replaceKeyValue(text, block, c.key, c.value), std::string::npos) << text;
    });
    EXPECT_EQ(recorder.output.find("Read error. Last Keyword was PE_ActiveLine") !=
                  std::string::npos,
              c.noted)
        << recorder.output;
}

INSTANTIATE_TEST_SUITE_P(Values, LineDamagedBlockTest,
                         ::testing::Values(DamagedBlockCase{"v", "nan", true},
                                           DamagedBlockCase{"v", "-2", true},
                                           DamagedBlockCase{"v", "2.5", false},
                                           DamagedBlockCase{"v", "-1", false},
                                           DamagedBlockCase{"length", "nan", true},
                                           DamagedBlockCase{"length", "7", false}));

// A good length after a damaged value of the same block is still the line's length: the damage
// is the other value's alone.
TEST_F(LineModelTest, AGoodLengthBehindADamagedValueIsTaken) {
    build(2, 10, false);
    reload([&](std::string& text) {
        const std::size_t block = text.rfind("pe_activeline");
        const std::size_t key = replaceKeyValue(text, block, "length", "7");
        ASSERT_NE(key, std::string::npos) << text;
        text.insert(key, "acceleration nan\n");
    });
    line = dynamic_cast<Line*>(frame->findChild("Line"));
    ASSERT_NE(line, nullptr);
    EXPECT_DOUBLE_EQ(Request("Length").call(conveyor()).getNumber(), 7);
    EXPECT_DOUBLE_EQ(Request("Acceleration").call(conveyor()).getNumber(), 1);
}

// The units that hold a belt still are read back as the units they name; one that cannot be
// found is reported and its entry stays empty, and the model then writes the same text again.
TEST_F(LineModelTest, UnitsHoldingTheBeltAreReadBackAndWrittenAlike) {
    build(2, 10, false);
    run(3);
    ConsoleRecorder recorder;
    reload([](std::string& text) {
        // The model's line comes last; its first unit's number is in its first segment.
        const std::size_t block = text.rfind("pe_activeline");
        const std::size_t token = text.find("\nToken ", block) + 7;
        const std::string unit = text.substr(token, text.find(' ', token) - token);
        const std::size_t keys = text.find('\n', text.rfind("\nsaveEnergy ")) + 1;
        text.insert(keys, "stoppedByToken 2\nstoppedTokenlist 2 " + unit + " fffff\n");
    });
    EXPECT_NE(recorder.output.find("Internal error: Could not find new pointer for 1048575"),
              std::string::npos)
        << recorder.output;
    const std::string first = reload();
    EXPECT_NE(first.find("\nstoppedByToken 2\n"), std::string::npos) << first;
    const std::size_t list = first.find("\nstoppedTokenlist 2 ");
    ASSERT_NE(list, std::string::npos) << first;
    const std::string entries = first.substr(list, first.find('\n', list + 1) - list);
    EXPECT_EQ(entries.substr(entries.size() - 2), " 0") << entries;
    EXPECT_NE(entries.substr(20, entries.size() - 22), "0") << entries;
    EXPECT_EQ(reload(), first);
}

// A line derived from a class line follows the class's speed until it is given its own; its
// block then holds no speed of its own.
TEST_F(LineModelTest, ADerivedLineKeepsTheClassSpeedUntilItSetsItsOwn) {
    auto* classLine = new Line(nullptr, NwObj::modeDerive);
    classLine->setName("ClassLine", 4);
    ASSERT_TRUE(root->adopt(classLine, false));
    auto* derived = static_cast<Line*>(NwObj::cloneAndRepair(classLine, NwObj::modeDerive));
    ModelTest::place(derived, "Derived");
    ProdElement& origin = *MatCarrier::carrierOf(classLine)->getElement();
    ProdElement& element = *MatCarrier::carrierOf(derived)->getElement();

    ASSERT_EQ(
        Request("Speed").number(2, TransientObject::kindSpeed).assign(origin).getErrorNumber(), 0u);
    Request inherited("Speed");
    EXPECT_EQ(inherited.call(element).getNumber(), 2);
    EXPECT_EQ(inherited.access().ownership, 0);
    KeywordTextFile file;
    const std::string text = file.write([&](ObjFileWriter& writer) { derived->writeTo(writer); });
    EXPECT_EQ(text.find("\nv "), std::string::npos) << text;
    EXPECT_EQ(text.find(" v "), std::string::npos) << text;

    // The length written with its own value only becomes the line's own.
    Request length("Length");
    const double before = length.call(element).getNumber();
    EXPECT_EQ(length.access().ownership, 0);
    ASSERT_EQ(Request("Length")
                  .number(before, TransientObject::kindLength)
                  .assign(element)
                  .getErrorNumber(),
              0u);
    Request owned("Length");
    EXPECT_EQ(owned.call(element).getNumber(), before);
    EXPECT_EQ(owned.access().ownership, 1);

    ASSERT_EQ(
        Request("Speed").number(3, TransientObject::kindSpeed).assign(element).getErrorNumber(),
        0u);
    ASSERT_EQ(
        Request("Speed").number(4, TransientObject::kindSpeed).assign(origin).getErrorNumber(), 0u);
    EXPECT_EQ(Request("Speed").call(element).getNumber(), 3);
}

// A value of a derived line set back to inherited takes its class line's value, follows the
// class again, and hands it on to a line derived from it in turn; a line without a class line
// keeps its own.
TEST_F(LineModelTest, AValueSetBackToInheritedFollowsTheClassLineAgain) {
    auto* classLine = new Line(nullptr, NwObj::modeDerive);
    classLine->setName("ClassLine", 4);
    ASSERT_TRUE(root->adopt(classLine, false));
    auto* derived = static_cast<Line*>(NwObj::cloneAndRepair(classLine, NwObj::modeDerive));
    ModelTest::place(derived, "Derived");
    auto* further = static_cast<Line*>(NwObj::cloneAndRepair(derived, NwObj::modeDerive));
    ModelTest::place(further, "Further");
    auto& origin = static_cast<PE_ActiveLine&>(*MatCarrier::carrierOf(classLine)->getElement());
    auto& line = static_cast<PE_ActiveLine&>(*MatCarrier::carrierOf(derived)->getElement());
    auto& next = static_cast<PE_ActiveLine&>(*MatCarrier::carrierOf(further)->getElement());

    struct Case {
        const char* member;
        PE_ActiveLine::OwnValue own;
        TransientObject::Kind kind; // kindBoolean: 0 false, else true
        double classValue, ownValue, laterClassValue;
    };
    const Case cases[] = {
        {"Backwards", PE_ActiveLine::ownBackwards, TransientObject::kindBoolean, 1, 0, 0},
        {"Speed", PE_ActiveLine::ownSpeed, TransientObject::kindSpeed, 2, 3, 5},
        {"Acceleration", PE_ActiveLine::ownAcceleration, TransientObject::kindAcceleration, 2, 3,
         4},
        {"Deceleration", PE_ActiveLine::ownBraking, TransientObject::kindAcceleration, 2, 3, 4},
        {"AccelerationEnabled", PE_ActiveLine::ownAccelerationEnabled, TransientObject::kindBoolean,
         1, 0, 0},
        {"MUDistance", PE_ActiveLine::ownGap, TransientObject::kindLength, 0.5, 0.25, 0.75},
        {"AutomaticStop", PE_ActiveLine::ownSaveEnergy, TransientObject::kindBoolean, 1, 0, 0},
    };
    auto give = [](PE_ActiveLine& to, const Case& c, double value) {
        return Request(c.member).numberOrBoolean(value, c.kind).assign(to).getErrorNumber();
    };
    auto valueOf = [](PE_ActiveLine& of, const Case& c) {
        return Request::asNumberOrBoolean(Request(c.member).call(of), c.kind);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        ASSERT_EQ(give(line, c, c.ownValue), 0u);
        ASSERT_EQ(give(origin, c, c.classValue), 0u);
        ASSERT_EQ(valueOf(line, c), c.ownValue) << "an own value stays";
        ASSERT_EQ(valueOf(next, c), c.ownValue);

        EXPECT_TRUE(line.inheritValue(c.own));
        EXPECT_FALSE(line.ownsValue(c.own));
        EXPECT_EQ(valueOf(line, c), c.classValue);
        EXPECT_EQ(valueOf(next, c), c.classValue) << "handed on";
        ASSERT_EQ(give(origin, c, c.laterClassValue), 0u);
        EXPECT_EQ(valueOf(line, c), c.laterClassValue) << "it follows its class line";
        EXPECT_EQ(valueOf(next, c), c.laterClassValue);

        EXPECT_FALSE(origin.inheritValue(c.own)) << "the class line has no origin";
        EXPECT_TRUE(origin.ownsValue(c.own));
        EXPECT_EQ(valueOf(origin, c), c.laterClassValue);
    }
}

} // namespace

namespace {

// Two lines holding units each, read back: every unit is found on its line again.
TEST_F(LineModelTest, UnitsOfTwoLinesAreReadBackOnTheirLines) {
    build(2, 10, false);
    auto* otherSource = add<NwSource>("OtherSource");
    auto* otherLine = add<Line>("OtherLine");
    auto* otherDrain = add<Drain>("OtherDrain");
    otherSource->path().assignObject(part);
    otherSource->setNumber(-1);
    otherSource->interval().setConstant(3);
    connect(otherSource, otherLine);
    connect(otherLine, otherDrain);
    run(7);
    const int held = conveyor().unitCount();
    const int otherHeld = MatCarrier::carrierOf(otherLine)->getElement()->unitCount();
    ASSERT_GT(held, 0);
    ASSERT_GT(otherHeld, 0);
    reload();
    auto unitsOn = [&](const char* name) {
        auto* node = dynamic_cast<Node*>(frame->findChild(name));
        return node ? MatCarrier::carrierOf(node)->getElement()->unitCount() : -1;
    };
    EXPECT_EQ(unitsOn("Line"), held);
    EXPECT_EQ(unitsOn("OtherLine"), otherHeld);
}

} // namespace

namespace {

// Half a second after it came on, the first unit lies from 0 to 0.5 m with half its length
// still behind the entrance.
TEST_F(LineModelTest, AUnitListsItsPositionsWithTheOverhangBehindTheEntrance) {
    build(2, 10, false);
    run(0.5);
    MatToken& unit = *unitOnLine(1);
    auto* table = new Table(nullptr, List::copyMode);
    EXPECT_EQ(Request("positionList").list(table).call(unit).getErrorNumber(), 0u);
    TransientObject cell;
    table->getCell(1, 1, cell);
    EXPECT_EQ(cell.getObjectIfObject(), line);
    table->getCell(2, 1, cell);
    EXPECT_DOUBLE_EQ(cell.getNumber(), 0);
    table->getCell(3, 1, cell);
    EXPECT_DOUBLE_EQ(cell.getNumber(), 0.5);
    table->getCell(2, 2, cell);
    EXPECT_DOUBLE_EQ(cell.getNumber(), -0.5);
    EXPECT_EQ(table->lastUsedRow(), 2);
    EXPECT_STREQ(table->name(), ".Part:1.positionList");
    table->releaseFrom(nullptr);
    // The overhang lies on the element the unit's rear comes from: this line's.
    EXPECT_EQ(unit.elementAtDistance(0.2), &conveyor());
    EXPECT_EQ(unit.elementAtDistance(0.8), &conveyor());
    runOn(3);
    EXPECT_EQ(unit.elementAtDistance(0.8), &conveyor());
    EXPECT_EQ(unit.elementAtDistance(1.5), nullptr);
}

} // namespace

namespace {

// A copy of a line holding units holds copies of them at the same places.
TEST_F(LineModelTest, ACopiedLineHoldsCopiesOfItsUnits) {
    build(2, 10, false);
    run(5);
    ASSERT_EQ(conveyor().unitCount(), 3);
    auto* copy = static_cast<Line*>(NwObj::cloneAndRepair(line, NwObj::modeCopy));
    ModelTest::place(copy, "Copy");
    ProdElement& copied = *MatCarrier::carrierOf(copy)->getElement();
    ASSERT_EQ(copied.unitCount(), 3);
    for (int i = 0; i < 3; ++i) {
        MatToken& original = *conveyor().unitAt(i);
        MatToken& made = *copied.unitAt(i);
        EXPECT_NE(&made, &original);
        EXPECT_EQ(made.location(), copy);
        EXPECT_EQ(made.firstSegment()->element, &copied);
        EXPECT_DOUBLE_EQ(made.firstSegment()->pos, original.firstSegment()->pos);
        EXPECT_DOUBLE_EQ(made.firstSegment()->stretch(), original.firstSegment()->stretch());
        EXPECT_EQ(original.firstSegment()->element, &conveyor());
    }
}

} // namespace

namespace {

// Source -> Line (10 m) -> NextLine (5 m) -> Drain at 10.5: the first unit lies half on each
// line, the next five on Line alone. A copy of the frame holds a copy of the first unit over
// the copies of both lines; a line copied alone cannot hold it, and holds the others.
TEST_F(LineModelTest, AUnitOverTheBorderIsCopiedWithBothItsLines) {
    source = add<NwSource>("Source");
    line = add<Line>("Line");
    auto* next = add<Line>("NextLine");
    auto* drain = add<Drain>("Drain");
    source->path().assignObject(part);
    source->setNumber(-1);
    source->interval().setConstant(2);
    connect(source, line);
    connect(line, next);
    connect(next, drain);
    setLength(line, 10);
    setLength(next, 5);
    run(10.5);
    MatToken& crossing = *conveyorOf(next).unitAt(0);
    crossing.updatePosition(*controller, false);
    ASSERT_NE(crossing.firstSegment()->nextOfUnit, nullptr);

    auto* copiedFrame = static_cast<Network*>(NwObj::cloneAndRepair(frame, NwObj::modeCopy));
    copiedFrame->setName("Copy", 4);
    ASSERT_TRUE(root->adopt(copiedFrame, false));
    PE_ActiveLine& copiedLine = conveyorOf(static_cast<Line*>(copiedFrame->findChild("Line")));
    PE_ActiveLine& copiedNext = conveyorOf(static_cast<Line*>(copiedFrame->findChild("NextLine")));
    ASSERT_EQ(copiedNext.unitCount(), 1);
    MatToken& copy = *copiedNext.unitAt(0);
    EXPECT_NE(&copy, &crossing);
    EXPECT_EQ(copy.element(), &copiedNext);
    EXPECT_EQ(copy.location(), copiedFrame->findChild("NextLine"));
    const PosSeg* head = copy.firstSegment();
    EXPECT_EQ(head->element, &copiedNext);
    EXPECT_DOUBLE_EQ(head->pos, 0.5);
    EXPECT_DOUBLE_EQ(head->stretch(), 0.5);
    ASSERT_NE(head->nextOfUnit, nullptr);
    const PosSeg* rear = head->nextOfUnit;
    EXPECT_EQ(rear->element, &copiedLine);
    EXPECT_DOUBLE_EQ(rear->pos, 10);
    EXPECT_DOUBLE_EQ(rear->frontOffset, 0.5);
    EXPECT_DOUBLE_EQ(rear->rearOffset, 1);
    EXPECT_EQ(rear->nextOfUnit, nullptr);
    EXPECT_EQ(copiedLine.unitAt(0), &copy);
    EXPECT_EQ(copiedLine.unitCount(), conveyor().unitCount());

    auto* lineAlone = static_cast<Line*>(NwObj::cloneAndRepair(line, NwObj::modeCopy));
    ModelTest::place(lineAlone, "LineAlone");
    auto* nextAlone = static_cast<Line*>(NwObj::cloneAndRepair(next, NwObj::modeCopy));
    ModelTest::place(nextAlone, "NextAlone");
    EXPECT_EQ(conveyorOf(nextAlone).unitCount(), 0);
    PE_ActiveLine& alone = conveyorOf(lineAlone);
    ASSERT_EQ(alone.unitCount(), conveyor().unitCount() - 1);
    for (int i = 0; i < alone.unitCount(); ++i) {
        MatToken& made = *alone.unitAt(i);
        EXPECT_EQ(made.element(), &alone);
        EXPECT_EQ(made.firstSegment()->nextOfUnit, nullptr);
        EXPECT_DOUBLE_EQ(made.firstSegment()->pos, conveyor().unitAt(i + 1)->firstSegment()->pos);
    }
    // The originals lie as they lay.
    EXPECT_EQ(crossing.firstSegment()->element, &conveyorOf(next));
    EXPECT_EQ(crossing.firstSegment()->nextOfUnit->element, &conveyor());
}

} // namespace

namespace {

// With the automatic stop the belt stands while it is empty and starts with the unit that
// enters: each unit crosses in 9 s.
TEST_F(LineModelTest, AnEmptyBeltStopsAndTheNextUnitStartsIt) {
    build(10, 9, false);
    ASSERT_EQ(Request("AutomaticStop").boolean(true).assign(conveyor()).getErrorNumber(), 0u);
    Times stops;
    Times starts;
    double speed = 0;
    run(30, [&] {
        const double now = conveyor().currentSpeed();
        if (now != speed)
            (now == 0 ? stops : starts).push_back(this->now());
        speed = now;
    });
    EXPECT_EQ(log.deleted, (Times{9, 19, 29}));
    EXPECT_EQ(stops, (Times{9, 19, 29}));
    EXPECT_EQ(starts, (Times{0, 10, 20}));
}

} // namespace

namespace {

// Half a second after it came on, a unit put 4e-7 ahead of its place then has its front at
// 0.5000004 m: the position window, which rounds its positions, shows 0.5 and 0 for front and
// rear; any other table the values themselves.
struct RoundingCase {
    bool rounds;
    double rear;
    double front;
};

class PositionRoundingTest : public LineModelTest,
                             public ::testing::WithParamInterface<RoundingCase> {};

TEST_P(PositionRoundingTest, PositionsAreRoundedWhereTheTableAsksForIt) {
    build(2, 10, false);
    run(0.5);
    MatToken& unit = *unitOnLine(1);
    unit.updatePosition(*controller, false);
    PosSeg& segment = *unit.firstSegment();
    segment.pos = segment.curPos = 0.5000004;
    auto* table = new Table(nullptr, List::copyMode);
    table->setRoundsPositions(GetParam().rounds);
    EXPECT_EQ(Request("positionList").list(table).call(unit).getErrorNumber(), 0u);
    TransientObject cell;
    table->getCell(2, 1, cell);
    EXPECT_EQ(cell.getNumber(), GetParam().rear);
    table->getCell(3, 1, cell);
    EXPECT_EQ(cell.getNumber(), GetParam().front);
    table->releaseFrom(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Tables, PositionRoundingTest,
                         ::testing::Values(RoundingCase{true, 0, 0.5},
                                           RoundingCase{false, 0.5000004 - 0.5, 0.5000004}));

} // namespace

namespace {

// A 10-m line in a frame of 1 m a coordinate has 10 animation positions, one a metre: while
// its front unit moves, the line's animation step is due each time that unit's front reaches
// the next whole metre. From standstill at 1 m/s² the front needs the square root of 2 s for
// the first metre, but the belt is up to speed at 1 with its front at 0.5 m; from there each
// metre takes a second. With unit animation off, or without an open frame window to show the
// units in, no step is ever scheduled.
struct AnimationCase {
    const char* what;
    bool accelerating;
    bool animation;
    bool window;
    Times due;
};

class LineAnimationTest : public LineModelTest,
                          public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(LineAnimationTest, StepsAreDueWhenTheFrontUnitReachesTheNextPosition) {
    const AnimationCase& c = GetParam();
    build(2, 10, false);
    frame->setScaleFactor(1);
    if (c.accelerating) {
        ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(conveyor()).getErrorNumber(),
                  0u);
    }
    const bool animation = Palete::unitAnimation();
    Palete::setAnimationSwitches(c.animation, Palete::iconAnimation());
    RecordingWindows windows;
    if (c.window) {
        ASSERT_TRUE(UiApplication::ensure());
        FrameWindows::install(&windows);
        ASSERT_TRUE(frame->openDialog(false));
        ASSERT_EQ(Network::openWindowCount(), 1);
    }
    Times due;
    run(4.6, [&] {
        const EventRecord* step = conveyor().animationEvent();
        if (step && (due.empty() || due.back() != step->time))
            due.push_back(step->time);
    });
    Palete::setAnimationSwitches(animation, Palete::iconAnimation());
    if (c.window) {
        frame->closeDialog();
        FrameWindows::install(nullptr);
    }
    ASSERT_EQ(due.size(), c.due.size());
    for (std::size_t i = 0; i < due.size(); ++i)
        EXPECT_NEAR(due[i], c.due[i], 1e-9) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Belts, LineAnimationTest,
    ::testing::Values(AnimationCase{"even", false, true, true, Times{1, 2, 3, 4, 5}},
                      AnimationCase{"accelerating", true, true, true,
                                    Times{1.4142135623730951, 1.5, 2.5, 3.5, 4.5, 5.5}},
                      AnimationCase{"off", false, false, true, Times{}},
                      AnimationCase{"withoutWindow", false, true, false, Times{}},
                      AnimationCase{"acceleratingWithoutWindow", true, true, false, Times{}}),
    ParamName<&AnimationCase::what>());

// "drawMUs" draws the units where they stand and plans their animation anew: the next step is
// still due when the front unit reaches the next position; with the animation switched off
// meanwhile the pending step goes and none follows.
TEST_F(LineModelTest, DrawingTheUnitsPlansTheirAnimationAnew) {
    build(2, 10, false);
    frame->setScaleFactor(1);
    const bool animation = Palete::unitAnimation();
    Palete::setAnimationSwitches(true, Palete::iconAnimation());
    RecordingWindows windows;
    ASSERT_TRUE(UiApplication::ensure());
    FrameWindows::install(&windows);
    ASSERT_TRUE(frame->openDialog(false));
    run(1.5);
    ASSERT_NE(conveyor().animationEvent(), nullptr);
    EXPECT_EQ(Request("drawMUs").call(conveyor()).getKind(), TransientObject::kindVoid);
    const EventRecord* step = conveyor().animationEvent();
    ASSERT_NE(step, nullptr);
    EXPECT_NEAR(step->time, 2, 1e-9);
    Palete::setAnimationSwitches(false, Palete::iconAnimation());
    Request("drawMUs").call(conveyor());
    EXPECT_EQ(conveyor().animationEvent(), nullptr);
    Palete::setAnimationSwitches(animation, Palete::iconAnimation());
    frame->closeDialog();
    FrameWindows::install(nullptr);
}

} // namespace

namespace {

// A unit inserted at a position of a 10-m line lies with its front there when the line has the
// room, behind the exit for -1; a unit from 2 m to 3 m is there in the cases that say so.
struct InsertCase {
    double position;
    bool withUnit;
    bool inserted;
    double front;
};

class LineInsertTest : public LineModelTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(LineInsertTest, AUnitIsInsertedWithItsFrontAtThePosition) {
    const InsertCase& c = GetParam();
    build(2, 10, false);
    auto insert = [&](double position) {
        auto* unit = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
        const char* error = nullptr;
        if (unit->moveByMethod(MatToken::transferByInsert, line, position, controller, error))
            return unit;
        EXPECT_EQ(error, nullptr);
        unit->destroyNow();
        return static_cast<MatToken*>(nullptr);
    };
    if (c.withUnit) {
        ASSERT_NE(insert(3), nullptr);
    }
    MatToken* unit = insert(c.position);
    ASSERT_EQ(unit != nullptr, c.inserted);
    if (!unit)
        return;
    EXPECT_EQ(unit->element(), &conveyor());
    EXPECT_EQ(front(*unit), c.front);
    EXPECT_EQ(conveyor().unitCount(), c.withUnit ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, LineInsertTest,
    ::testing::Values(InsertCase{-1, false, true, 10}, InsertCase{4.5, false, true, 4.5},
                      InsertCase{10, false, true, 10},
                      // Beyond the exit, or with its rear before the entrance where no line
                      // lies behind: no place.
                      InsertCase{12, false, false, 0}, InsertCase{0.5, false, false, 0},
                      InsertCase{-1, true, true, 10}, InsertCase{2, true, true, 2},
                      // Its rear would lie on the unit already there.
                      InsertCase{3.5, true, false, 0}, InsertCase{2.5, true, false, 0}));

} // namespace

namespace {

// A unit made at 0 finishes at 3 on a place without successor and is inserted onto a 10-m line
// that runs to a drain. Where there is room it lies with its front at the position, keeps its
// creation time and runs on at the belt's 1 m/s, so that the drain deletes it when its front
// has covered the rest of the line. Without room it stays on its place.
struct MoveOntoLineCase {
    double position;
    bool moved;
    Times deleted;
};

class LineStockInsertTest : public LineModelTest {
protected:
    // Source -> Stock (3 s, no successor) and Line (10 m) -> Drain, with a 2-m Feeder line before
    // the line when asked for; nothing is due once the unit has finished on its place at 3: the
    // run stands there.
    void buildStockBeforeLine(bool withFeeder = false) {
        source = add<NwSource>("Source");
        auto* stock = add<Place>("Stock");
        line = add<Line>("Line");
        auto* drain = add<Drain>("Drain");
        source->path().assignObject(part);
        source->setNumber(1);
        source->interval().setConstant(2);
        static_cast<SingleCarrier*>(stock->getCarrier())->procTime().setConstant(3);
        connect(source, stock);
        if (withFeeder)
            connect(add<Line>("Feeder"), line);
        connect(line, drain);
        setLength(line, 10);
        held = MatCarrier::carrierOf(stock)->getElement();
        run(4);
        ASSERT_EQ(now(), 3);
    }
    // The unit finished on the stock.
    MatToken* stockedUnit() const { return held->unitAt(0); }

    ProdElement* held = nullptr;
};

class LineMoveOntoTest : public LineStockInsertTest,
                         public ::testing::WithParamInterface<MoveOntoLineCase> {};

TEST_P(LineMoveOntoTest, AUnitOfTheRunPutAtAPositionRunsOnFromThere) {
    const MoveOntoLineCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(buildStockBeforeLine());
    MatToken* unit = stockedUnit();
    ASSERT_NE(unit, nullptr);
    const char* error = nullptr;
    ASSERT_EQ(unit->moveByMethod(MatToken::transferByInsert, line, c.position, controller, error),
              c.moved);
    EXPECT_EQ(error, nullptr);
    if (c.moved) {
        EXPECT_EQ(unit->element(), &conveyor());
        EXPECT_EQ(front(*unit), c.position);
        EXPECT_EQ(unit->firstSegment()->rearCoordinate(), c.position - 1);
        EXPECT_EQ(unit->creationTime(), 0) << "the unit keeps its run";
        EXPECT_EQ(held->unitCount(), 0);
    } else {
        EXPECT_EQ(unit->element(), held);
        EXPECT_EQ(conveyor().unitCount(), 0);
    }
    runOn(20);
    EXPECT_EQ(log.deleted, c.deleted);
}

INSTANTIATE_TEST_SUITE_P(Positions, LineMoveOntoTest,
                         ::testing::Values(MoveOntoLineCase{4, true, Times{9}},
                                           MoveOntoLineCase{1, true, Times{12}},
                                           MoveOntoLineCase{10, true, Times{3}},
                                           // Its rear would lie before the entrance, where no line
                                           // lies behind; beyond the exit.
                                           MoveOntoLineCase{0.5, false, Times{}},
                                           MoveOntoLineCase{12, false, Times{}}));

// On a belt running backward the unit put at 6 m heads for the entrance with the belt and stands
// there, its rear at 0 m, as nothing lies before the line.
TEST_F(LineStockInsertTest, AUnitOfTheRunPutOnABackwardBeltRunsBackWithIt) {
    ASSERT_NO_FATAL_FAILURE(buildStockBeforeLine());
    ASSERT_EQ(runText(".Model.Line.Backwards := true"), std::vector<std::string>{});
    MatToken* unit = stockedUnit();
    ASSERT_NE(unit, nullptr);
    const char* error = nullptr;
    ASSERT_TRUE(unit->moveByMethod(MatToken::transferByInsert, line, 6, controller, error));
    EXPECT_TRUE(unit->movingBackwards());
    runOn(5);
    unit->updatePosition(*controller, false);
    EXPECT_EQ(front(*unit), 4);
    runOn(20);
    unit->updatePosition(*controller, false);
    EXPECT_EQ(front(*unit), 1);
    EXPECT_EQ(conveyor().unitCount(), 1);
}

} // namespace

namespace {

// The same with a new unit lying at the line's entrance: from 0 m to 1 m, wholly on the line, or
// across the entrance from 0 m to 0.5 m with its rear half on the feeder line before it, where
// it keeps the entrance shut. A position further on still has room; a place on that unit has
// none.
struct OccupiedEntranceCase {
    bool across;
    double position;
    bool moved;
    Times deleted;
};

class LineMoveBehindOccupiedEntranceTest
    : public LineStockInsertTest,
      public ::testing::WithParamInterface<OccupiedEntranceCase> {};

TEST_P(LineMoveBehindOccupiedEntranceTest, OnlyTheRoomAtThePositionDecides) {
    const OccupiedEntranceCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(buildStockBeforeLine(c.across));
    const char* error = nullptr;
    auto* atEntrance = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
    ASSERT_TRUE(atEntrance->moveByMethod(MatToken::transferByInsert, line, c.across ? 0.5 : 1,
                                         controller, error));
    const PosSeg& onLine = *atEntrance->firstSegment();
    ASSERT_EQ(onLine.rearCoordinate(), 0);
    ASSERT_EQ(onLine.nextOfUnit != nullptr, c.across);
    if (c.across) {
        EXPECT_EQ(onLine.nextOfUnit->element,
                  MatCarrier::carrierOf(frame->findChild("Feeder"))->getElement());
    }
    EXPECT_EQ(conveyor().hasFreePlace(controller, false), !c.across) << "the entrance";
    MatToken* unit = stockedUnit();
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(unit->moveByMethod(MatToken::transferByInsert, line, c.position, controller, error),
              c.moved);
    EXPECT_EQ(error, nullptr);
    if (c.moved) {
        EXPECT_EQ(unit->element(), &conveyor());
        EXPECT_EQ(front(*unit), c.position);
        EXPECT_EQ(conveyor().unitCount(), 2);
    } else {
        EXPECT_EQ(unit->element(), held);
        EXPECT_EQ(conveyor().unitCount(), 1);
    }
    runOn(20);
    EXPECT_EQ(log.deleted, c.deleted);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, LineMoveBehindOccupiedEntranceTest,
    ::testing::Values(OccupiedEntranceCase{false, 6, true, Times{7, 12}},
                      OccupiedEntranceCase{false, 10, true, Times{3, 12}},
                      // Its rear, or all of it, would lie on the unit at the entrance.
                      OccupiedEntranceCase{false, 1.5, false, Times{12}},
                      OccupiedEntranceCase{false, 1, false, Times{12}},
                      OccupiedEntranceCase{true, 6, true, Times{7, 12.5}},
                      OccupiedEntranceCase{true, 10, true, Times{3, 12.5}},
                      // Refused, the unit waits for the line and comes in by its entrance at
                      // 3.5, when the unit across it lies wholly on the line.
                      OccupiedEntranceCase{true, 1.2, false, Times{12.5, 13.5}},
                      OccupiedEntranceCase{true, 0.5, false, Times{12.5, 13.5}}));

} // namespace

namespace {

TEST_F(LineModelTest, AFreshLineIsAnUnlimitedConveyorInTransport) {
    auto* fresh = add<Line>("Fresh");
    SingleCarrier& station = static_cast<SingleCarrier&>(*fresh->getCarrier());
    ASSERT_NE(station.getElement(), nullptr);
    EXPECT_TRUE(station.getElement()->isKindOf(PE_ActiveLine::Class()));
    EXPECT_EQ(station.capacity(), -1);
    EXPECT_EQ(station.resourceType(), 2);
    EXPECT_TRUE(station.hasFlag(MatCarrier::jamable));
    EXPECT_EQ(station.getElement()->length(), 2);
    EXPECT_EQ(fresh->lineLength(), 2);
    EXPECT_TRUE(fresh->usesExitStrategy());
    EXPECT_FALSE(fresh->offersEntranceControlBeforeActions());
    KeywordTextFile file;
    const std::string text = file.write([&](ObjFileWriter& writer) { fresh->writeTo(writer); });
    EXPECT_EQ(text.rfind("\nLine {\n", 0), 0u) << text;
}

// A unit 2 m long crossing from one 5 m line onto the next belongs to the line under its
// booking point: with the point at the rear the second line holds it from 7 on, with it at the
// front from 5 on; the drain takes it when its front arrives either way.
struct BookingPointCase {
    const char* name;
    double bookingPoint;
    double voidAt;
    double heldAt;
};

class BookingPointLineTest : public LineModelTest,
                             public testing::WithParamInterface<BookingPointCase> {};

TEST_P(BookingPointLineTest, AUnitBelongsToTheLineUnderItsBookingPoint) {
    const BookingPointCase& c = GetParam();
    ASSERT_EQ(Request("Length").number(2, TransientObject::kindLength).assign(*part).getKind(),
              TransientObject::kindVoid);
    ASSERT_EQ(Request("BookPntLRelative").number(c.bookingPoint).assign(*part).getKind(),
              TransientObject::kindVoid);
    source = add<NwSource>("Source");
    line = add<Line>("LineA");
    auto* second = add<Line>("LineB");
    auto* drain = add<Drain>("Drain");
    source->path().assignObject(part);
    source->setNumber(1);
    connect(source, line);
    connect(line, second);
    connect(second, drain);
    setLength(line, 5);
    setLength(second, 5);
    run(c.voidAt);
    EXPECT_EQ(Request("Cont").call(conveyorOf(second)).getKind(), TransientObject::kindVoid);
    runOn(c.heldAt);
    auto* held =
        static_cast<MatToken*>(Request("Cont").call(conveyorOf(second)).getObjectIfObject());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->number(), 1);
    runOn(30);
    EXPECT_EQ(log.deleted, (Times{10}));
}

INSTANTIATE_TEST_SUITE_P(Points, BookingPointLineTest,
                         testing::Values(BookingPointCase{"Rear", 1, 6, 7.5},
                                         BookingPointCase{"Front", 0, 4.5, 6}),
                         ParamName<&BookingPointCase::name>());

// "Cont" is the unit nearest the exit whose booking point lies on the line; an index is refused
// by the member's signature.
TEST_F(LineModelTest, TheContentIsTheFrontUnit) {
    build(2, 10, false);
    run(5);
    EXPECT_EQ(Request("Cont").call(conveyor()).getObjectIfObject(), unitOnLine(1));
    EXPECT_EQ(Request("Cont").integer(1).call(conveyor()).getErrorNumber(), 8040u);
}

} // namespace

namespace {

// The block of the line element that follows the object's name in the text.
std::string elementBlockAfter(const std::string& text, const std::string& name) {
    const std::size_t named = text.find("\nName \"" + name + "\"\n");
    const std::size_t block = text.find("\npe_activeline {\n", named);
    if (named == std::string::npos || block == std::string::npos)
        return {};
    return text.substr(block, text.find("\n}\n", block) - block);
}

// A line derived from a class line and read back from a file holds only what it held before:
// its element block names its own length and nothing it follows from the class, and the next
// save writes the same text.
TEST_F(LineModelTest, ADerivedLineReadBackKeepsFollowingItsClass) {
    auto* classLine = new Line(nullptr, NwObj::modeDerive);
    classLine->setName("ClassLine", 4);
    ASSERT_TRUE(root->adopt(classLine, false));
    auto* derived = static_cast<Line*>(NwObj::cloneAndRepair(classLine, NwObj::modeDerive));
    ModelTest::place(derived, "Derived");
    ASSERT_EQ(Request("Speed")
                  .number(2, TransientObject::kindSpeed)
                  .assign(conveyorOf(classLine))
                  .getErrorNumber(),
              0u);
    setLength(derived, 3);

    const std::string first = reload();
    const std::string block = elementBlockAfter(first, "Derived");
    // Its own length, then the element's number as the block's last line.
    const std::size_t number = block.rfind("\nPtr ");
    EXPECT_EQ(block.substr(0, number), "\npe_activeline {\nlength 3") << first;
    EXPECT_EQ(block.find('\n', number + 1), std::string::npos) << block;
    const std::string second = reload();
    EXPECT_EQ(second, first);

    auto* read = dynamic_cast<Line*>(frame->findChild("Derived"));
    auto* readClass = dynamic_cast<Line*>(root->findChild("ClassLine"));
    ASSERT_NE(read, nullptr);
    ASSERT_NE(readClass, nullptr);
    Request speed("Speed");
    EXPECT_EQ(speed.call(conveyorOf(read)).getNumber(), 2);
    EXPECT_EQ(speed.access().ownership, 0);
    ASSERT_EQ(Request("Speed")
                  .number(4, TransientObject::kindSpeed)
                  .assign(conveyorOf(readClass))
                  .getErrorNumber(),
              0u);
    EXPECT_EQ(Request("Speed").call(conveyorOf(read)).getNumber(), 4);
    EXPECT_EQ(conveyorOf(read).length(), 3);
}

} // namespace

namespace {

// The outline of a line along its curve shows its station's state: blocked red, paused by its
// shift calendar blue, which wins; otherwise the pen colour.
struct OutlineCase {
    bool blocked;
    bool paused;
    bool penColor;
    std::uint32_t color;
};

class LineOutlineTest : public LineModelTest, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(LineOutlineTest, TheOutlineShowsTheStationsState) {
    const OutlineCase& c = GetParam();
    source = add<NwSource>("Source");
    line = add<Line>("Line");
    source->path().assignObject(part);
    source->setNumber(2);
    source->interval().setConstant(1);
    connect(source, line);
    line->setCurveActive(true);
    ASSERT_NE(line->curve(), nullptr);
    line->curve()->setPenColor(0x123456);
    // Without a successor two units fill the 2-m line from its exit to its entrance.
    if (c.blocked)
        run(10);
    ASSERT_EQ(conveyor().isBlocked(), c.blocked);
    MatCarrier::carrierOf(line)->shiftLink().setPause(c.paused);
    line->updateOutlineColor();
    EXPECT_EQ(line->curve()->outlineColor(), c.penColor ? 0x123456u : c.color);
}

INSTANTIATE_TEST_SUITE_P(
    States, LineOutlineTest,
    ::testing::Values(OutlineCase{false, false, true, 0},
                      OutlineCase{true, false, false, NwPolyNode::blockedOutlineColor},
                      OutlineCase{false, true, false, NwPolyNode::pausedOutlineColor},
                      OutlineCase{true, true, false, NwPolyNode::pausedOutlineColor}));

} // namespace

namespace {

// A unit dropped on a line along its curve lies with its front at the curve's position nearest
// to the point (in steps of 0.1 m); on a line without a curve it goes where the line puts units,
// at the exit. A 1-m unit whose rear would lie before the entrance is not taken.
struct DropCase {
    bool curve;
    std::int32_t dx;
    std::int32_t dy;
    bool placed;
    double front;
};

class LineDropTest : public LineModelTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(LineDropTest, ADroppedUnitLiesAtTheNearestPlaceOfTheCurve) {
    const DropCase& c = GetParam();
    line = add<Line>("Line");
    line->setCurveActive(c.curve);
    auto* unit = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
    const MatCarrier* taker =
        line->acceptUnitAt(*unit, line->positionX() + c.dx, line->positionY() + c.dy);
    if (!taker)
        unit->destroyNow();
    ASSERT_EQ(taker, c.placed ? MatCarrier::carrierOf(line) : nullptr);
    ASSERT_EQ(conveyor().unitCount(), c.placed ? 1 : 0);
    if (c.placed) {
        EXPECT_EQ(conveyor().unitAt(0), unit);
        EXPECT_NEAR(front(*unit), c.front, 1e-9);
    }
}

// The default curve runs 40 pixels (2 m) east from the line's position.
INSTANTIATE_TEST_SUITE_P(Points, LineDropTest,
                         ::testing::Values(DropCase{true, 30, 3, true, 1.5},
                                           DropCase{true, 25, -8, true, 1.2},
                                           DropCase{true, 60, 0, true, 2},
                                           DropCase{true, 11, 0, false, 0},
                                           DropCase{false, 10, 0, true, 2}));

} // namespace

namespace {

// A line without curve shows its units along its icon's animation line, from its first point
// at the entrance to one pixel past its last at the exit, each with its corner where its front
// has come: the line's grey picture is 81 by 10 pixels at (100, 100) with its line from (0, 5)
// to (80, 5), the line 4 m long, and a part's own icon 40 by 40 black pixels.
TEST_F(LineModelTest, UnitsAreDrawnAlongTheLinesAnimationLineByWhereTheirFrontsStand) {
    ASSERT_TRUE(UiApplication::ensure());
    constexpr DeviceContext::Color grey = 0xD0D0D0;
    line = add<Line>("Line");
    line->setPosition(100, 100, false, true);
    setLength(line, 4);
    std::shared_ptr<IconBitmap> picture = IconBitmap::create(81, 10);
    picture->fill(grey);
    IconTable::Icon icon;
    icon.name.assign("Belt");
    icon.setBitmap(std::move(picture));
    icon.structures.emplace_back(std::vector<AniObject::Point>{{0, 5}, {80, 5}});
    line->addIcon(icon);
    ASSERT_TRUE(line->setIcon(line->icons().count() - 1));
    const double fronts[] = {1, 4};
    for (const double front : fronts) {
        auto* unit = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
        const bool placed = conveyor().placeUnit(*unit, front, true);
        if (!placed)
            unit->destroyNow();
        ASSERT_TRUE(placed) << front;
    }
    DeviceContext image(300, 200, 0xFFFFFF);
    DrawRecord record;
    record.dc = &image;
    record.clip = {0, 0, 300, 200};
    record.frame = frame;
    record.viewFlags = 0;
    frame->paintContents(record);
    struct Case {
        const char* what;
        int x;
        DeviceContext::Color color;
    };
    const Case cases[] = {
        {"the line before the first unit", 119, grey},
        {"the unit at 1 m, a quarter along", 120, 0x000000},
        {"its last column", 159, 0x000000},
        {"the line between the units", 160, grey},
        {"the line's last column", 180, grey},
        {"the unit at the exit, one pixel past the line's end", 181, 0x000000},
        {"its last column", 220, 0x000000},
        {"beyond it", 221, 0xFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(image.pixel(c.x, 106), c.color) << c.what;
    // A click hits each unit where it is drawn, the line between them.
    struct Hit {
        const char* what;
        int x;
        const NwObj* hit;
    };
    const Hit hits[] = {
        {"the unit at 1 m", 130, conveyor().unitAt(1)},
        {"the line between the units", 170, line},
        {"the unit at the exit", 200, conveyor().unitAt(0)},
    };
    for (const Hit& h : hits)
        EXPECT_EQ(frame->objectAt(h.x, 106, false, false, nullptr), h.hit) << h.what;
}

} // namespace

namespace {

// A line along a bent curve shows each unit with its reference point where its front has come
// along the curve: 2 m east of (100, 100) and then 2 m south, at 20 pixels a metre, the line
// 4 m long; a part's own icon is 40 by 40 black pixels with its reference point at its corner.
TEST_F(LineModelTest, UnitsAreDrawnAlongTheBentCurveByWhereTheirFrontsStand) {
    ASSERT_TRUE(UiApplication::ensure());
    constexpr DeviceContext::Color black = 0x000000;
    line = add<Line>("Line");
    line->setPosition(100, 100, false, true);
    line->setCurveActive(true);
    ASSERT_NE(line->curve(), nullptr);
    line->setSegments(PolycurveData({{}, {0, 0, 2, 0}, {CurveMath::pi / 2, 0, 2, 0}}));
    line->curve()->setMidLine(PolyCurve::noMidLine);
    setLength(line, 4);
    // The unit at 1 m stands a quarter along, on the first leg; the one at 3.5 m has gone
    // round the bend and 1.5 m down the second leg.
    const double fronts[] = {1, 3.5};
    for (const double front : fronts) {
        auto* unit = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
        const bool placed = conveyor().placeUnit(*unit, front, true);
        if (!placed) {
            unit->destroyNow();
        }
        ASSERT_TRUE(placed) << front;
    }
    DeviceContext image(300, 200, 0xFFFFFF);
    DrawRecord record;
    record.dc = &image;
    record.clip = {0, 0, 300, 200};
    record.frame = frame;
    record.viewFlags = 0;
    frame->paintContents(record);
    struct Case {
        const char* what;
        int x;
        int y;
        bool unit;
    };
    const Case cases[] = {
        {"the first unit's corner", 120, 100, true},
        {"left of it, clear of the start arrow", 119, 120, false},
        {"above it", 120, 99, false},
        {"the first unit off the band", 125, 135, true},
        {"the second unit below the first", 160, 140, true},
        {"the second unit's far corner", 179, 169, true},
        {"right of it", 180, 169, false},
        {"below it", 179, 170, false},
    };
    for (const Case& c : cases) {
        if (c.unit) {
            EXPECT_EQ(image.pixel(c.x, c.y), black) << c.what;
        } else {
            EXPECT_NE(image.pixel(c.x, c.y), black) << c.what;
        }
    }
}

// A unit carries the record of its motion on lines only once it comes onto a line: parts held
// by a station before it carry none, the same parts on the line have one.
TEST_F(LineModelTest, OnlyUnitsThatCameOntoALineCarryTheirMotionOnIt) {
    source = add<NwSource>("Source");
    place = add<Place>("Place");
    line = add<Line>("Line");
    auto* drain = add<Drain>("Drain");
    source->path().assignObject(part);
    source->setNumber(-1);
    source->interval().setConstant(2);
    static_cast<SingleCarrier*>(place->getCarrier())->procTime().setConstant(1);
    connect(source, place);
    connect(place, line);
    connect(line, drain);
    setLength(line, 10);
    const ProdElement& station = *MatCarrier::carrierOf(place)->getElement();
    int seenOnPlace = 0;
    int seenOnLine = 0;
    run(20, [&] {
        for (int i = 0; i < station.unitCount(); ++i) {
            ++seenOnPlace;
            EXPECT_FALSE(station.unitAt(i)->hasLineMotion()) << "at " << now();
        }
        for (int i = 0; i < conveyor().unitCount(); ++i) {
            ++seenOnLine;
            EXPECT_TRUE(conveyor().unitAt(i)->hasLineMotion()) << "at " << now();
        }
    });
    EXPECT_GT(seenOnPlace, 0);
    EXPECT_GT(seenOnLine, 0);
}

} // namespace

namespace {

// While a unit travels along a line without curve, the frame's window shows it where a whole
// repaint of the frame would: each animation step draws it anew where it has come. The line's
// grey picture is 81 by 10 pixels at (100, 100) with its line from (0, 5) to (80, 5), the line
// 4 m long at a metre a pixel, so its units step at every metre.
TEST_F(LineModelTest, AUnitMovingAlongTheLineIsRepaintedAtEachAnimationStep) {
    ASSERT_TRUE(UiApplication::ensure());
    build(100, 4, false);
    frame->setScaleFactor(1);
    line->setPosition(100, 100, false, true);
    std::shared_ptr<IconBitmap> picture = IconBitmap::create(81, 10);
    picture->fill(0xD0D0D0);
    IconTable::Icon icon;
    icon.name.assign("Belt");
    icon.setBitmap(std::move(picture));
    icon.structures.emplace_back(std::vector<AniObject::Point>{{0, 5}, {80, 5}});
    line->addIcon(icon);
    ASSERT_TRUE(line->setIcon(line->icons().count() - 1));
    // Without icon animation no state change of the line repaints it.
    const bool iconsAnimated = Palete::iconAnimation();
    Palete::setAnimationSwitches(true, false);
    RecordingWindows windows;
    FrameWindows::install(&windows);
    ASSERT_TRUE(frame->openDialog(false));
    RecordingView& view = *windows.views.back();
    view.repaintNow(0, 0, 400, 300);
    const auto wholeRepaint = [&] {
        auto image = std::make_unique<DeviceContext>(400, 300, 0x123456);
        frame->paintWindow(*image, 0, 0, 400, 300);
        return image;
    };
    // Over the line and the units along it, 40 pixels high.
    const auto differingPixels = [](const DeviceContext& a, const DeviceContext& b) {
        int differing = 0;
        for (int y = 90; y < 150; ++y)
            for (int x = 90; x < 240; ++x)
                differing += a.pixel(x, y) != b.pixel(x, y);
        return differing;
    };
    std::vector<std::unique_ptr<DeviceContext>> shown;
    // From the entrance on, the unit's front passes 1 m, 2 m and 3 m.
    const double times[] = {1.5, 2.5, 3.5};
    for (const double time : times) {
        if (shown.empty())
            run(time);
        else
            runOn(time);
        ASSERT_EQ(conveyor().unitCount(), 1) << time;
        Network::repaintOpenWindows();
        shown.push_back(wholeRepaint());
        EXPECT_EQ(differingPixels(view.pixels, *shown.back()), 0) << time;
    }
    EXPECT_GT(differingPixels(*shown.front(), *shown.back()), 0) << "the unit has moved on";
    frame->closeDialog();
    FrameWindows::install(nullptr);
    Palete::setAnimationSwitches(true, iconsAnimated);
}

} // namespace

namespace {

// A unit made by the method create at a position on a 10-m line running at 1 m/s to a drain,
// before the run or 3 s into it, lies with its front there and starts at once with the belt's
// speed and in the belt's direction, as a unit coming in at the entrance does: on a backward
// belt it runs toward the entrance and stands there. A belt standing at speed 0 holds it until
// the belt runs again 2 s later; an empty belt that stopped to save energy starts with it; a
// belt that keeps an MU distance waits, as the unit lies further from the entrance than that,
// for the next unit to come in. Another unit made before it further ahead runs out before it,
// or stands at the locked exit with the new unit closed up behind it. Made at the exit, the
// unit leaves at once. A source ticking into a sink every second keeps the run's clock going.
struct CreatedUnitCase {
    const char* name;
    double madeAt;            // -1: before the run, after its reset
    const char* setting;      // method text run before the run
    const char* twoSecondsOn; // method text run 2 s after the unit was made
    double aheadAt;           // -1: no unit made before it
    double position;
    bool backwards;
    double frontAfterTwo; // -1: gone
    double leftAt;        // -1: still on the line at 20 s
    double frontAtEnd;
};

class LineCreatedUnitTest : public LineModelTest,
                            public ::testing::WithParamInterface<CreatedUnitCase> {
protected:
    void runMethodText(const char* text) {
        if (*text) {
            EXPECT_EQ(runText(text), std::vector<std::string>{}) << text;
        }
    }
    // The newest unit on the line after it was made there.
    MatToken* create(double position) {
        runMethodText((".Part.create(.Model.Line, " + std::to_string(position) + ")").c_str());
        MatToken* made = nullptr;
        for (int i = 0; i < conveyor().unitCount(); ++i)
            if (!made || conveyor().unitAt(i)->number() > made->number())
                made = conveyor().unitAt(i);
        return made;
    }
    // The unit's front now, or -1 when it is no longer on the line.
    double frontOf(std::int32_t number) {
        MatToken* unit = unitOnLine(number);
        if (!unit)
            return -1;
        unit->updatePosition(*controller, false);
        return front(*unit);
    }
};

TEST_P(LineCreatedUnitTest, ItStartsWithTheBeltFromItsPosition) {
    const CreatedUnitCase& c = GetParam();
    buildLineAndClock();
    runMethodText(c.setting);
    if (c.madeAt < 0)
        reset();
    else
        run(c.madeAt);
    const double madeAt = std::max(c.madeAt, 0.0);
    ASSERT_EQ(now(), madeAt);
    if (c.aheadAt >= 0) {
        ASSERT_NE(create(c.aheadAt), nullptr);
    }
    MatToken* unit = create(c.position);
    ASSERT_NE(unit, nullptr);
    const std::int32_t number = unit->number();
    EXPECT_EQ(front(*unit), c.position);
    EXPECT_EQ(unit->movingBackwards(), c.backwards);
    double leftAt = -1;
    const auto watch = [&] {
        if (leftAt == -1 && !unitOnLine(number))
            leftAt = now();
    };
    runOn(madeAt + 2, watch);
    EXPECT_EQ(frontOf(number), c.frontAfterTwo);
    runMethodText(c.twoSecondsOn);
    runOn(20, watch);
    EXPECT_EQ(leftAt, c.leftAt);
    if (c.leftAt == -1) {
        EXPECT_EQ(frontOf(number), c.frontAtEnd);
    }
}

constexpr const char* backwardBelt = ".Model.Line.Backwards := true";

INSTANTIATE_TEST_SUITE_P(
    Cases, LineCreatedUnitTest,
    ::testing::Values(
        CreatedUnitCase{"BeforeTheRun", -1, "", "", -1, 4, false, 6, 6, 0},
        CreatedUnitCase{"InTheRun", 3, "", "", -1, 4, false, 6, 9, 0},
        CreatedUnitCase{"BackwardBeforeTheRun", -1, backwardBelt, "", -1, 6, true, 4, -1, 1},
        CreatedUnitCase{"BackwardInTheRun", 3, backwardBelt, "", -1, 6, true, 4, -1, 1},
        CreatedUnitCase{"BackwardBehindAnother", 3, backwardBelt, "", 2, 6, true, 4, -1, 2},
        CreatedUnitCase{"BackwardWithAcceleration", 3,
                        ".Model.Line.Backwards := true\n.Model.Line.AccelerationEnabled := true",
                        "", -1, 6, true, 4, -1, 1},
        CreatedUnitCase{"OnAStandingBelt", 3, ".Model.Line.Speed := 0", ".Model.Line.Speed := 1",
                        -1, 4, false, 4, 11, 0},
        CreatedUnitCase{"OnABeltStoppedToSaveEnergy", 3, ".Model.Line.AutomaticStop := true", "",
                        -1, 4, false, 6, 9, 0},
        CreatedUnitCase{"OnABeltKeepingAnMUDistance", 3, ".Model.Line.MUDistance := 2", "", -1, 4,
                        false, 4, -1, 4},
        CreatedUnitCase{"BehindAnother", 3, "", "", 8, 4, false, 6, 9, 0},
        CreatedUnitCase{"BehindAnotherAtTheLockedExit", 3, ".Model.Line.ExitLocked := true", "", 8,
                        4, false, 6, -1, 9},
        CreatedUnitCase{"AtTheExit", 3, "", "", -1, 10, false, -1, 3, 0},
        CreatedUnitCase{"AtTheExitBeforeTheRun", -1, "", "", -1, 10, false, -1, 0, 0}),
    ParamName<&CreatedUnitCase::name>());

} // namespace

namespace {

// A line that does not accumulate stands while a unit on it is stopped by the user. Unit 1,
// stopped at 5 with its front at 5 m, is taken off the line at 6 into a place that keeps it;
// the line runs on at once: unit 2, its front at 3 m, reaches the drain at 13, unit 3 at 15;
// unit 4, come on at 6, and those after it reach it every 2 s from 16.
struct StoppedUnitTakenOffCase {
    const char* name;
    int mode;
};

class StoppedUnitTakenOffTest : public LineModelTest,
                                public ::testing::WithParamInterface<StoppedUnitTakenOffCase> {};

TEST_P(StoppedUnitTakenOffTest, TheLineRunsOnWithoutIt) {
    build(2, 10, false);
    ASSERT_EQ(Request("Accumulating").boolean(false).assign(*line).getErrorNumber(), 0u);
    auto* store = add<Place>("Store");
    static_cast<SingleCarrier*>(store->getCarrier())->procTime().setConstant(100);
    run(5);
    MatToken* first = unitOnLine(1);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(Request("Stopped").boolean(true).assign(*first).getKind(), TransientObject::kindVoid);
    runOn(6);
    ASSERT_EQ(conveyor().userStoppedCount(), 1);
    const char* error = nullptr;
    ASSERT_TRUE(first->moveByMethod(GetParam().mode, store, -1, controller, error));
    EXPECT_EQ(error, nullptr);
    EXPECT_EQ(first->element(), MatCarrier::carrierOf(store)->getElement());
    EXPECT_FALSE(first->hasFlag(MatToken::userStopped));
    EXPECT_EQ(conveyor().userStoppedCount(), 0);
    runOn(21);
    EXPECT_EQ(log.deleted, (Times{13, 15, 16, 18, 20}));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, StoppedUnitTakenOffTest,
    ::testing::Values(StoppedUnitTakenOffCase{"Insert", MatToken::transferByInsert},
                      StoppedUnitTakenOffCase{"Move", MatToken::transferByMove}),
    ParamName<&StoppedUnitTakenOffCase::name>());

} // namespace

namespace {

// A unit made at 3 s at 6 m on a 10-m line whose belt runs backward travels backward, rear
// first. At once it is put onto a transporter's 4-m accumulating belt at 3 m, or onto the
// 10-m line Onward at 5 m, or first onto the one and from there onto the other; both belts run
// forward unless the case says so. A belt that carries the unit the other way than it travels
// leaves it lying the other way round, its front towards the entrance, when the belt is a
// vehicle's or the unit lay so where it came from, and the unit goes on travelling rear first;
// otherwise it turns to travel front first. Either way the belt carries it 1 m its own way in
// the next second.
struct TurnedPlacementCase {
    const char* name;
    bool bayBackwards;
    bool viaTransporter;
    bool ontoOnward;
    bool differentDir;
    bool backwards;
    double carried; // how far the stretch it covers moves in the next second
};

class TurnedPlacementTest : public LineModelTest,
                            public ::testing::WithParamInterface<TurnedPlacementCase> {
protected:
    void buildLinesAndStation() {
        buildLineAndClock();
        onward = add<Line>("Onward");
        connect(onward, add<Drain>("End"));
        setLength(onward, 10);
        station = add<Place>("Station");
        ASSERT_NO_FATAL_FAILURE(addTransporter(transporter));
    }
    PE_ActiveLine& bay() const {
        return static_cast<PE_ActiveLine&>(*MatCarrier::carrierOf(transporter)->getElement());
    }

    Line* onward = nullptr;
    Place* station = nullptr;
    Vehicle* transporter = nullptr;
};

TEST_P(TurnedPlacementTest, ABeltCarryingAUnitTheOtherWayLeavesItLyingAsItCame) {
    const TurnedPlacementCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(buildLinesAndStation());
    ASSERT_EQ(runText(".Model.Line.Backwards := true"), std::vector<std::string>{});
    run(3);
    ASSERT_EQ(runText(".Part.create(.Model.Line, 6)"), std::vector<std::string>{});
    ASSERT_EQ(conveyor().unitCount(), 1);
    MatToken* unit = conveyor().unitAt(0);
    ASSERT_TRUE(unit->movingBackwards());
    ASSERT_TRUE(static_cast<SingleCarrier*>(station->getCarrier())
                    ->takeUnitIn(*transporter, nullptr, -1, MatToken::transferByInsert));
    ASSERT_EQ(bay().length(), 4);
    bay().setBackwards(c.bayBackwards);
    const char* error = nullptr;
    if (c.viaTransporter) {
        ASSERT_TRUE(
            unit->moveByMethod(MatToken::transferByInsert, transporter, 3, controller, error));
    }
    if (c.ontoOnward) {
        ASSERT_TRUE(unit->moveByMethod(MatToken::transferByInsert, onward, 5, controller, error));
    }
    EXPECT_EQ(error, nullptr);
    const PE_Line& onto = c.ontoOnward ? conveyorOf(onward) : bay();
    const PosSeg* segment = unit->firstSegment();
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->element, &onto);
    EXPECT_EQ(segment->differentDir, c.differentDir);
    EXPECT_EQ(unit->movingBackwards(), c.backwards);
    const double upperEnd = segment->pos;
    runOn(4);
    unit->updatePosition(*controller, false);
    EXPECT_EQ(unit->firstSegment()->pos, upperEnd + c.carried);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TurnedPlacementTest,
    ::testing::Values(TurnedPlacementCase{"OntoAVehiclesBelt", false, true, false, true, true, 1},
                      TurnedPlacementCase{"OntoAVehiclesBeltRunningItsWay", true, true, false,
                                          false, true, -1},
                      TurnedPlacementCase{"OnFromAVehiclesBelt", false, true, true, true, true, 1},
                      TurnedPlacementCase{"OntoALine", false, false, true, false, false, 1}),
    ParamName<&TurnedPlacementCase::name>());

} // namespace

namespace {

// A transporter with a 4-m accumulating belt stands at the place Station; beside it the 10-m
// line Onward and the place Stock, from which units made at 3 s are moved. A vehicle's belt, and
// a unit coming off one, take the way the receiving belt runs for where the unit comes in and
// where it waits.
class VehicleBeltTest : public LineModelTest {
protected:
    void buildStationAndOnward() {
        addClock();
        onward = add<Line>("Onward");
        connect(onward, add<Drain>("End"));
        setLength(onward, 10);
        stock = add<Place>("Stock");
        station = add<Place>("Station");
        ASSERT_NO_FATAL_FAILURE(addTransporter(transporter));
        run(3);
        ASSERT_TRUE(static_cast<SingleCarrier*>(station->getCarrier())
                        ->takeUnitIn(*transporter, nullptr, -1, MatToken::transferByInsert));
    }
    PE_ActiveLine& bay() const {
        return static_cast<PE_ActiveLine&>(*MatCarrier::carrierOf(transporter)->getElement());
    }
    // A new unit on Stock, moved from there onto the destination: at the end where its belt
    // takes units in (-1), or inserted at the position.
    MatToken* unitMovedOnto(TolvaneObject* destination, double position) {
        if (!runText(".Part.create(.Model.Stock)").empty())
            return nullptr;
        MatToken* unit = MatCarrier::carrierOf(stock)->getElement()->unitAt(0);
        const char* error = nullptr;
        const int mode = position < 0 ? MatToken::transferByMove : MatToken::transferByInsert;
        if (!unit || !unit->moveByMethod(mode, destination, position, controller, error))
            return nullptr;
        return unit;
    }

    Line* onward = nullptr;
    Place* stock = nullptr;
    Place* station = nullptr;
    Vehicle* transporter = nullptr;
};

// A unit starts to come onto the receiving belt at the end that belt runs from; the next unit,
// on Stock or on the transporter's belt, may come in there only once the first is wholly on.
struct VehicleEntranceCase {
    const char* name;
    bool ontoBay;   // else from the bay onto Onward
    bool backwards; // how the receiving belt runs
    double later;   // how long after the first unit the next one is asked for
    bool admitted;
};

class VehicleEntranceTest : public VehicleBeltTest,
                            public ::testing::WithParamInterface<VehicleEntranceCase> {};

TEST_P(VehicleEntranceTest, TheEndTheBeltRunsFromIsTakenByTheUnitComingIn) {
    const VehicleEntranceCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(buildStationAndOnward());
    PE_Line& receiving = c.ontoBay ? static_cast<PE_Line&>(bay()) : conveyorOf(onward);
    if (c.ontoBay)
        bay().setBackwards(c.backwards);
    else
        conveyorOf(onward).setBackwards(c.backwards);
    MatToken* next = c.ontoBay ? nullptr : unitMovedOnto(transporter, 3);
    ASSERT_TRUE(c.ontoBay || next);
    MatToken* comingIn =
        unitMovedOnto(c.ontoBay ? static_cast<TolvaneObject*>(transporter) : onward, -1);
    ASSERT_NE(comingIn, nullptr);
    const PosSeg* segment = comingIn->firstSegment();
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->element, &receiving);
    EXPECT_EQ(segment->pos, c.backwards ? receiving.length() : 0);
    if (c.later > 0)
        runOn(3 + c.later);
    if (c.ontoBay) {
        ASSERT_TRUE(runText(".Part.create(.Model.Stock)").empty());
        next = MatCarrier::carrierOf(stock)->getElement()->unitAt(0);
        ASSERT_NE(next, nullptr);
    }
    EXPECT_EQ(receiving.canEnter(*next), c.admitted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VehicleEntranceTest,
    ::testing::Values(
        VehicleEntranceCase{"OntoAVehiclesBeltRunningBackward", true, true, 0, false},
        VehicleEntranceCase{"OntoAVehiclesBeltRunningBackwardOnceTheUnitIsOn", true, true, 1.5,
                            true},
        VehicleEntranceCase{"OntoAVehiclesBeltRunningForward", true, false, 0, false},
        VehicleEntranceCase{"OffAVehiclesBeltOntoABackwardLine", false, true, 0, false},
        VehicleEntranceCase{"OffAVehiclesBeltOntoAForwardLine", false, false, 0, false}),
    ParamName<&VehicleEntranceCase::name>());

// A unit inserted on one belt, Onward at 5 m or the transporter's at 3 m, registers as waiting
// for the other belt; both run forward unless the case says so. It waits for the exit end, in
// the backward block list, exactly when the case says.
struct VehicleWaitCase {
    const char* name;
    bool atBay; // the unit lies on Onward and waits for the bay; else the other way round
    bool bayBackwards;
    bool onwardBackwards;
    bool atExitEnd;
};

class VehicleWaitTest : public VehicleBeltTest,
                        public ::testing::WithParamInterface<VehicleWaitCase> {};

TEST_P(VehicleWaitTest, AVehiclesBeltDecidesByTheWayTheAwaitedBeltRuns) {
    const VehicleWaitCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(buildStationAndOnward());
    bay().setBackwards(c.bayBackwards);
    conveyorOf(onward).setBackwards(c.onwardBackwards);
    MatToken* unit = c.atBay ? unitMovedOnto(onward, 5) : unitMovedOnto(transporter, 3);
    ASSERT_NE(unit, nullptr);
    PE_Line& awaited = c.atBay ? static_cast<PE_Line&>(bay()) : conveyorOf(onward);
    unit->registerAtStation(controller, awaited.carrier());
    const BlockingList* backward = awaited.backwardBlockingList();
    const BlockingList* forward = awaited.blockingList();
    EXPECT_EQ(backward && backward->contains(unit), c.atExitEnd);
    EXPECT_EQ(forward && forward->contains(unit), !c.atExitEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VehicleWaitTest,
    ::testing::Values(VehicleWaitCase{"AtAVehiclesBeltRunningForward", true, false, true, false},
                      VehicleWaitCase{"AgainstAVehiclesBeltRunningBackward", true, true, true,
                                      true},
                      VehicleWaitCase{"OffAVehiclesBeltAtAForwardLine", false, true, false, false},
                      VehicleWaitCase{"OffAVehiclesBeltAtABackwardLine", false, false, true, true}),
    ParamName<&VehicleWaitCase::name>());
// A unit 2 m long crosses from LineA onto LineB, 5 m each, into a drain; LineB is set to run
// backwards at 6, while the unit lies on both. Pushed by two belts towards each other, the unit
// comes to stand at their border, and the run rests at that instant: the unit does not cross
// back and forth there, and its speed never points against its way of travel. With its booking
// point in the middle or at the rear it stands booked on LineB, still travelling forwards; with
// the point at the front LineB has turned it and carried it back onto LineA, where it stands at
// the exit. Set to run the unit's way then, the belt it is booked on carries it on: LineB to
// the drain, LineA back to its entrance, where the unit stands with its rear.
struct OpposedBeltsCase {
    const char* name;
    double bookingPoint;
    bool accelerating;
    bool bookedOnA;
    double standsFrom;
    double front;     // of the unit's first segment, on its element, as the unit stands
    double deletedAt; // -1: it stays
    double restsAgainAt;
};

class TwoBeltsTest : public LineModelTest {
protected:
    // Source -> LineA -> LineB -> Drain, the belts 5 m long; one 2-m unit is run until it lies
    // on both, at 6.
    void buildTwoBelts(double bookingPoint, bool accelerating) {
        ASSERT_EQ(Request("Length").number(2, TransientObject::kindLength).assign(*part).getKind(),
                  TransientObject::kindVoid);
        ASSERT_EQ(Request("BookPntLRelative").number(bookingPoint).assign(*part).getKind(),
                  TransientObject::kindVoid);
        source = add<NwSource>("Source");
        line = add<Line>("LineA");
        second = add<Line>("LineB");
        source->path().assignObject(part);
        source->setNumber(1);
        connect(source, line);
        connect(line, second);
        connect(second, add<Drain>("Drain"));
        setLength(line, 5);
        setLength(second, 5);
        for (Line* belt : {line, second})
            ASSERT_EQ(Request("AccelerationEnabled")
                          .boolean(accelerating)
                          .assign(conveyorOf(belt))
                          .getErrorNumber(),
                      0u);
        run(6);
        ASSERT_EQ(conveyor().unitCount(), 1);
    }

    Line* second = nullptr;
};

class OpposedBeltsTest : public TwoBeltsTest,
                         public testing::WithParamInterface<OpposedBeltsCase> {};

TEST_P(OpposedBeltsTest, AUnitBetweenBeltsRunningTowardsEachOtherStandsAtTheirBorder) {
    const OpposedBeltsCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(buildTwoBelts(c.bookingPoint, c.accelerating));
    MatToken* unit = conveyor().unitAt(0);
    ASSERT_EQ(Request("Backwards").boolean(true).assign(conveyorOf(second)).getErrorNumber(), 0u);
    bool against = false;
    auto watch = [&] {
        if (log.deleted.empty())
            against = against || (unit->movingBackwards() ? unit->currentSpeed() > 0
                                                          : unit->currentSpeed() < 0);
    };
    runOn(30, watch);
    EXPECT_EQ(now(), c.standsFrom);
    unit->updatePosition(*controller, false);
    PE_ActiveLine& booked = c.bookedOnA ? conveyor() : conveyorOf(second);
    EXPECT_EQ(unit->element(), &booked);
    EXPECT_EQ(unit->movingBackwards(), c.bookedOnA);
    EXPECT_EQ(unit->currentSpeed(), 0);
    EXPECT_EQ(unit->pendingEvent(), nullptr);
    EXPECT_DOUBLE_EQ(front(*unit), c.front);
    ASSERT_EQ(Request("Backwards").boolean(c.bookedOnA).assign(booked).getErrorNumber(), 0u);
    runOn(60, watch);
    EXPECT_FALSE(against);
    EXPECT_EQ(now(), c.restsAgainAt);
    EXPECT_EQ(log.deleted, c.deletedAt < 0 ? Times{} : Times{c.deletedAt});
    if (c.deletedAt < 0) {
        unit->updatePosition(*controller, false);
        EXPECT_EQ(unit->firstSegment()->element, &booked);
        EXPECT_DOUBLE_EQ(unit->firstSegment()->rearCoordinate(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    BookingPoints, OpposedBeltsTest,
    testing::Values(OpposedBeltsCase{"Rear", 1, false, false, 7, 2, 10, 10},
                    OpposedBeltsCase{"Middle", 0.5, false, false, 6, 1, 10, 10},
                    OpposedBeltsCase{"Front", 0, false, true, 7, 0, -1, 10},
                    OpposedBeltsCase{"RearAccelerating", 1, true, false, 8, 2, 12.5, 12.5}),
    ParamName<&OpposedBeltsCase::name>());

// The unit standing at the border as above is let go by the belt it is not booked on, when that
// belt turns to run the way the unit's own belt drives: the unit takes its own belt's way and
// travels on, as if it had never been held. With the booking point at the front LineA carries
// it forwards onto LineB into the drain; else LineB carries it backwards onto LineA, to its
// entrance, where it stands with its rear.
struct BeltTurningAwayCase {
    const char* name;
    double bookingPoint;
    bool accelerating;
    bool bookedOnA;
    double deletedAt; // -1: it stays
    double restsAgainAt;
};

class BeltTurningAwayTest : public TwoBeltsTest,
                            public testing::WithParamInterface<BeltTurningAwayCase> {};

TEST_P(BeltTurningAwayTest, TheOtherBeltTurningTheUnitsWayLetsItGoOn) {
    const BeltTurningAwayCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(buildTwoBelts(c.bookingPoint, c.accelerating));
    MatToken* unit = conveyor().unitAt(0);
    ASSERT_EQ(Request("Backwards").boolean(true).assign(conveyorOf(second)).getErrorNumber(), 0u);
    runOn(30);
    PE_ActiveLine& booked = c.bookedOnA ? conveyor() : conveyorOf(second);
    PE_ActiveLine& other = c.bookedOnA ? conveyorOf(second) : conveyor();
    ASSERT_EQ(unit->element(), &booked);
    ASSERT_EQ(unit->currentSpeed(), 0);
    ASSERT_EQ(Request("Backwards").boolean(booked.movesBackwards()).assign(other).getErrorNumber(),
              0u);
    bool against = false;
    runOn(60, [&] {
        if (log.deleted.empty())
            against = against || (unit->movingBackwards() ? unit->currentSpeed() > 0
                                                          : unit->currentSpeed() < 0);
    });
    EXPECT_FALSE(against);
    EXPECT_EQ(now(), c.restsAgainAt);
    EXPECT_EQ(log.deleted, c.deletedAt < 0 ? Times{} : Times{c.deletedAt});
    if (c.deletedAt < 0) {
        unit->updatePosition(*controller, false);
        EXPECT_TRUE(unit->movingBackwards());
        EXPECT_EQ(unit->firstSegment()->element, &conveyor());
        EXPECT_DOUBLE_EQ(unit->firstSegment()->rearCoordinate(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(BookingPoints, BeltTurningAwayTest,
                         testing::Values(BeltTurningAwayCase{"Rear", 1, false, false, -1, 12},
                                         BeltTurningAwayCase{"Middle", 0.5, false, false, -1, 10},
                                         BeltTurningAwayCase{"Front", 0, false, true, 12, 12},
                                         BeltTurningAwayCase{"RearAccelerating", 1, true, false, -1,
                                                             14.5}),
                         ParamName<&BeltTurningAwayCase::name>());

} // namespace

namespace {

// The unit standing at the border as above, booked on LineB with its booking point at its rear,
// both belts accelerating, LineB running backwards: LineA is set to run backwards too, but
// before braking has brought it to the standstill at which it would turn, its turn is made at
// once by a member written, a current speed against its way or its acceleration switched off.
// The unit goes on from that instant, at once at the speed of both belts: LineB carries it back
// onto LineA, to its entrance, where it stands with its rear.
struct BeltTurnedAtOnceCase {
    const char* name;
    const char* member;
    double value;
    TransientObject::Kind kind;
    double restsAgainAt;
};

class BeltTurnedAtOnceTest : public TwoBeltsTest,
                             public testing::WithParamInterface<BeltTurnedAtOnceCase> {
protected:
    // LineA, braking to run backwards, is turned at once by the case's member; the unit then
    // travels back, never against its way, until it stands with its rear at LineA's entrance.
    void turnAtOnceAndFollow(const BeltTurnedAtOnceCase& c, MatToken& unit) {
        ASSERT_FALSE(conveyor().movesBackwards());
        ASSERT_EQ(
            Request(c.member).numberOrBoolean(c.value, c.kind).assign(conveyor()).getErrorNumber(),
            0u);
        ASSERT_TRUE(conveyor().movesBackwards());
        bool against = false;
        runOn(60, [&] {
            against = against ||
                      (unit.movingBackwards() ? unit.currentSpeed() > 0 : unit.currentSpeed() < 0);
        });
        EXPECT_FALSE(against);
        EXPECT_DOUBLE_EQ(now(), c.restsAgainAt);
        unit.updatePosition(*controller, false);
        EXPECT_TRUE(unit.movingBackwards());
        EXPECT_EQ(unit.firstSegment()->element, &conveyor());
        EXPECT_DOUBLE_EQ(unit.firstSegment()->rearCoordinate(), 0);
    }
};

TEST_P(BeltTurnedAtOnceTest, TheUnitHeldAtTheBorderGoesOnFromTheTurn) {
    const BeltTurnedAtOnceCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(buildTwoBelts(1, true));
    MatToken* unit = conveyor().unitAt(0);
    ASSERT_EQ(Request("Backwards").boolean(true).assign(conveyorOf(second)).getErrorNumber(), 0u);
    runOn(30);
    ASSERT_EQ(unit->element(), &conveyorOf(second));
    ASSERT_EQ(unit->currentSpeed(), 0);
    ASSERT_EQ(Request("Backwards").boolean(true).assign(conveyor()).getErrorNumber(), 0u);
    turnAtOnceAndFollow(c, *unit);
}

INSTANTIATE_TEST_SUITE_P(Turns, BeltTurnedAtOnceTest,
                         testing::Values(BeltTurnedAtOnceCase{"ByCurrentSpeed", "CurrentSpeed", -1,
                                                              TransientObject::kindSpeed, 13},
                                         BeltTurnedAtOnceCase{"ByAccelerationSwitchedOff",
                                                              "AccelerationEnabled", 0,
                                                              TransientObject::kindBoolean, 13}),
                         ParamName<&BeltTurnedAtOnceCase::name>());

} // namespace

namespace {

// The unit wholly on LineA, its front at 3.5 m at 4 s: LineA set to run backwards brakes and is
// turned at once at 4.25 s as above. The unit takes the belt's new way with it and travels
// back, never against its way, until it stands with its rear at LineA's entrance: from 1.72 m,
// where braking has brought it by 4.25 s, whichever way the turn is made.
class BeltTurnedAtOnceUnderItsUnitTest : public BeltTurnedAtOnceTest {};

TEST_P(BeltTurnedAtOnceUnderItsUnitTest, TheUnitOnTheBeltTravelsItsNewWay) {
    const BeltTurnedAtOnceCase& c = GetParam();
    ASSERT_EQ(Request("Length").number(2, TransientObject::kindLength).assign(*part).getKind(),
              TransientObject::kindVoid);
    source = add<NwSource>("Source");
    line = add<Line>("LineA");
    source->path().assignObject(part);
    source->setNumber(1);
    connect(source, line);
    connect(line, add<Drain>("Drain"));
    setLength(line, 5);
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(conveyor()).getErrorNumber(), 0u);
    run(4);
    MatToken* unit = conveyor().unitAt(0);
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(Request("Backwards").boolean(true).assign(conveyor()).getErrorNumber(), 0u);
    runOn(4.25);
    turnAtOnceAndFollow(c, *unit);
}

INSTANTIATE_TEST_SUITE_P(Turns, BeltTurnedAtOnceUnderItsUnitTest,
                         testing::Values(BeltTurnedAtOnceCase{"ByCurrentSpeed", "CurrentSpeed", -1,
                                                              TransientObject::kindSpeed, 5.96875},
                                         BeltTurnedAtOnceCase{
                                             "ByAccelerationSwitchedOff", "AccelerationEnabled", 0,
                                             TransientObject::kindBoolean, 5.96875}),
                         ParamName<&BeltTurnedAtOnceCase::name>());

} // namespace

namespace {

// A unit made at 3 s at 6 m on the backward line Line travels backward, rear first; put onto
// the transporter's forward belt and from there onto the 10-m line Before, it lies the other
// way round on Before, its front towards Before's entrance, and travels rear first towards
// Before's exit, into Onward. It comes onto Onward at Onward's entrance, rear first, at 4 s:
// when its rear reaches Before's exit, or, inserted nearer to it, once a unit moved onto Onward
// from Stock at 3 s is wholly on and Onward's entrance is free. On a forward Onward, which carries
// the unit the way it travels, the rest of it follows and Onward carries it on to its exit and out;
// on a backward Onward the two belts run towards each other and the unit stands at their border.
struct ReversedCrossingCase {
    const char* name;
    double position; // of the unit's rear on Before
    bool unitComingIn;
    bool onwardBackwards;
    double rearAt6; // the unit's rear on Onward at 6 s
    bool leaves;    // Onward by its exit
};

class ReversedCrossingTest : public VehicleBeltTest,
                             public ::testing::WithParamInterface<ReversedCrossingCase> {};

TEST_P(ReversedCrossingTest, ItComesOntoTheNextLineAtItsEntrance) {
    const ReversedCrossingCase& c = GetParam();
    line = add<Line>("Line");
    connect(line, add<Drain>("Drain"));
    setLength(line, 10);
    Line* before = add<Line>("Before");
    setLength(before, 10);
    ASSERT_NO_FATAL_FAILURE(buildStationAndOnward());
    connect(before, onward);
    conveyorOf(line).setBackwards(true);
    conveyorOf(onward).setBackwards(c.onwardBackwards);
    ASSERT_EQ(runText(".Part.create(.Model.Line, 6)"), std::vector<std::string>{});
    MatToken* unit = conveyorOf(line).unitAt(0);
    ASSERT_NE(unit, nullptr);
    const char* error = nullptr;
    ASSERT_TRUE(unit->moveByMethod(MatToken::transferByInsert, transporter, 3, controller, error));
    ASSERT_TRUE(
        unit->moveByMethod(MatToken::transferByInsert, before, c.position, controller, error));
    ASSERT_TRUE(unit->firstSegment()->differentDir);
    ASSERT_TRUE(unit->movingBackwards());
    if (c.unitComingIn) {
        ASSERT_NE(unitMovedOnto(onward, -1), nullptr);
    }
    // Looked up by its number: a unit let out of Onward is deleted.
    const std::int32_t number = unit->number();
    auto onOnward = [&]() -> MatToken* {
        for (int i = 0; i < conveyorOf(onward).unitCount(); ++i)
            if (conveyorOf(onward).unitAt(i)->number() == number)
                return conveyorOf(onward).unitAt(i);
        return nullptr;
    };
    runOn(3.75);
    EXPECT_EQ(onOnward(), nullptr) << "not before 4 s";
    runOn(6);
    unit = onOnward();
    ASSERT_NE(unit, nullptr);
    unit->updatePosition(*controller, false);
    const PosSeg* rear = unit->firstSegment()->lastOfUnit();
    EXPECT_EQ(rear->element, &conveyorOf(onward));
    EXPECT_EQ(rear->differentDir, !c.onwardBackwards);
    EXPECT_DOUBLE_EQ(rear->differentDir ? rear->pos : rear->rearCoordinate(), c.rearAt6);
    EXPECT_EQ(unit->element(), &conveyorOf(onward));
    EXPECT_TRUE(unit->movingBackwards());
    runOn(20);
    EXPECT_EQ(onOnward() != nullptr, !c.leaves);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReversedCrossingTest,
    ::testing::Values(ReversedCrossingCase{"OntoAForwardLine", 9, false, false, 2, true},
                      ReversedCrossingCase{"BehindAUnitComingIn", 9.5, true, false, 2, true},
                      ReversedCrossingCase{"OntoABackwardLine", 9, false, true, 0, false}),
    ParamName<&ReversedCrossingCase::name>());

} // namespace

namespace {

// A unit moved from Stock onto Onward comes in at the end Onward's belt runs from; the next
// unit on Stock may come in there only once the first is wholly on.
struct EntranceEndCase {
    const char* name;
    bool backwards; // how Onward's belt runs
    double later;   // how long after the first unit the next one is asked for
    bool admitted;
};

class EntranceEndTest : public VehicleBeltTest,
                        public ::testing::WithParamInterface<EntranceEndCase> {};

TEST_P(EntranceEndTest, TheNextUnitWaitsUntilTheFirstIsWhollyOnAtTheEndItCameIn) {
    const EntranceEndCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(buildStationAndOnward());
    PE_ActiveLine& receiving = conveyorOf(onward);
    receiving.setBackwards(c.backwards);
    MatToken* comingIn = unitMovedOnto(onward, -1);
    ASSERT_NE(comingIn, nullptr);
    ASSERT_EQ(comingIn->firstSegment()->pos, c.backwards ? receiving.length() : 0);
    if (c.later > 0)
        runOn(3 + c.later);
    ASSERT_TRUE(runText(".Part.create(.Model.Stock)").empty());
    MatToken* next = MatCarrier::carrierOf(stock)->getElement()->unitAt(0);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(receiving.canEnter(*next), c.admitted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EntranceEndTest,
    ::testing::Values(EntranceEndCase{"OntoABackwardLine", true, 0, false},
                      EntranceEndCase{"OntoABackwardLineOnceTheUnitIsOn", true, 1.5, true},
                      EntranceEndCase{"OntoAForwardLine", false, 0, false},
                      EntranceEndCase{"OntoAForwardLineOnceTheUnitIsOn", false, 1.5, true}),
    ParamName<&EntranceEndCase::name>());

// A unit made at 3 s at 6 m on the backward line Line travels backward, rear first; put onto
// the transporter's forward belt it lies the other way round there. From there it is inserted
// onto Onward, which has the 10-m line Before in front of it, with its upper end at the
// position: lying the other way round, its rear is there and its front towards Before, where
// the rest of it lies when Onward has too little room behind the position. Either way both belts
// carry it on rear first: after a second its upper end is 1 m further, and it leaves Onward.
struct ReversedPlacementCase {
    const char* name;
    double position;
    double onBefore; // the length of the unit that lies on Before
};

class ReversedPlacementTest : public VehicleBeltTest,
                              public ::testing::WithParamInterface<ReversedPlacementCase> {};

TEST_P(ReversedPlacementTest, TheRestLiesBehindItsFrontAndItGoesOnRearFirst) {
    const ReversedPlacementCase& c = GetParam();
    line = add<Line>("Line");
    connect(line, add<Drain>("Drain"));
    setLength(line, 10);
    Line* before = add<Line>("Before");
    setLength(before, 10);
    ASSERT_NO_FATAL_FAILURE(buildStationAndOnward());
    connect(before, onward);
    conveyorOf(line).setBackwards(true);
    ASSERT_EQ(runText(".Part.create(.Model.Line, 6)"), std::vector<std::string>{});
    MatToken* unit = conveyorOf(line).unitAt(0);
    ASSERT_NE(unit, nullptr);
    const char* error = nullptr;
    ASSERT_TRUE(unit->moveByMethod(MatToken::transferByInsert, transporter, 3, controller, error));
    ASSERT_TRUE(unit->firstSegment()->differentDir);
    ASSERT_TRUE(
        unit->moveByMethod(MatToken::transferByInsert, onward, c.position, controller, error));
    EXPECT_EQ(error, nullptr);
    const PosSeg* rear = unit->firstSegment()->lastOfUnit();
    EXPECT_EQ(rear->element, &conveyorOf(onward));
    EXPECT_EQ(rear->pos, c.position);
    EXPECT_EQ(rear->rearOffset, unit->extent());
    EXPECT_EQ(rear->frontOffset, c.onBefore);
    for (const PosSeg* segment = unit->firstSegment(); segment; segment = segment->nextOfUnit)
        EXPECT_TRUE(segment->differentDir);
    const PosSeg* front = unit->firstSegment();
    if (c.onBefore > 0) {
        EXPECT_EQ(front->element, &conveyorOf(before));
        EXPECT_EQ(front->pos, 10);
        EXPECT_EQ(front->stretch(), c.onBefore);
    } else {
        EXPECT_EQ(front, rear);
    }
    EXPECT_TRUE(unit->movingBackwards());
    const std::int32_t number = unit->number();
    runOn(4);
    unit->updatePosition(*controller, false);
    EXPECT_EQ(unit->firstSegment()->lastOfUnit()->pos, c.position + 1);
    runOn(20);
    for (int i = 0; i < conveyorOf(onward).unitCount(); ++i)
        EXPECT_NE(conveyorOf(onward).unitAt(i)->number(), number) << "it left Onward";
}

INSTANTIATE_TEST_SUITE_P(Cases, ReversedPlacementTest,
                         ::testing::Values(ReversedPlacementCase{"WithTheRestOnTheLineBefore", 0.5,
                                                                 0.5},
                                           ReversedPlacementCase{"WhollyOnTheLine", 5, 0}),
                         ParamName<&ReversedPlacementCase::name>());

} // namespace

namespace {

// A unit on a 10-m belt that accelerates at and brakes at 1 m/s² is stopped by the user at 3.5
// and let go at 5. In the cases that reverse it, the belt is set to run backwards at 3, so that
// it brakes to turn at 4; held by the stopped unit, or stopped to save energy as its only unit
// waits, it stands at once, before it has turned. Let go, the unit takes the way the belt is set
// to run and the belt starts that way: backwards from 2.875 at 1 m/s² up to 1 m/s at 6, the
// unit's rear reaches the entrance at 7.375, where it stands. Not reversed, the unit goes on
// forwards from 3 and leaves the belt at 12.5.
struct StartingDirectionCase {
    const char* name;
    bool accumulating;
    bool automaticStop;
    bool reversed;
    double restsFrom;
    Times deleted;
};

class StartingDirectionTest : public LineModelTest,
                              public ::testing::WithParamInterface<StartingDirectionCase> {};

TEST_P(StartingDirectionTest, AUnitStandingOnAStandingBeltGoesTheWayTheBeltIsSetToRun) {
    const StartingDirectionCase& c = GetParam();
    build(100, 10, false);
    ASSERT_EQ(Request("Accumulating").boolean(c.accumulating).assign(*line).getErrorNumber(), 0u);
    ASSERT_EQ(Request("AutomaticStop").boolean(c.automaticStop).assign(conveyor()).getErrorNumber(),
              0u);
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(conveyor()).getErrorNumber(), 0u);
    run(3);
    MatToken* unit = unitOnLine(1);
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(Request("Backwards").boolean(c.reversed).assign(conveyor()).getErrorNumber(), 0u);
    runOn(3.5);
    ASSERT_EQ(Request("Stopped").boolean(true).assign(*unit).getKind(), TransientObject::kindVoid);
    runOn(5);
    ASSERT_EQ(conveyor().currentSpeed(), 0);
    ASSERT_EQ(conveyor().movesBackwards(), false);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*unit).getKind(), TransientObject::kindVoid);
    EXPECT_EQ(unit->movingBackwards(), c.reversed);
    double restsFrom = -1;
    runOn(30, [&] {
        if (!log.deleted.empty())
            return;
        unit->updatePosition(*controller, false);
        if (unit->currentSpeed() == 0 && unit->motion().lastA == 0) {
            if (restsFrom < 0)
                restsFrom = now();
        } else {
            restsFrom = -1;
        }
    });
    EXPECT_EQ(conveyor().movesBackwards(), c.reversed);
    EXPECT_EQ(restsFrom, c.restsFrom);
    EXPECT_EQ(log.deleted, c.deleted);
    if (c.deleted.empty()) {
        unit->updatePosition(*controller, false);
        EXPECT_TRUE(unit->movingBackwards());
        EXPECT_DOUBLE_EQ(unit->firstSegment()->rearCoordinate(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartingDirectionTest,
    ::testing::Values(StartingDirectionCase{"HeldByTheStoppedUnit", false, false, true, 7.375, {}},
                      StartingDirectionCase{"StoppedToSaveEnergy", true, true, true, 7.375, {}},
                      StartingDirectionCase{"NotReversed", false, false, false, -1, {12.5}}),
    ParamName<&StartingDirectionCase::name>());

} // namespace

namespace {

// A transporter, 1 m long, drives at 2 m/s off the 10-m track Track onto the 5-m line Line,
// its front first, from 5. Once its booking point is on the line, at the front at 5, in the
// middle at 5.25 or at the rear at 5.5, the line's belt carries it at the belt's 1 m/s: onwards
// into the drain, at 10, when the belt runs its way; else back, the way the transporter then
// takes, as the track behind has no belt that would carry it back onto the line. Its booking
// point is back on the track at once, and it drives back over the track at its own 2 m/s, rear
// first, until its rear stands at the track's entrance: its rear lay 9 m in, plus the booking
// point's share of its length.
struct OffTheTrackCase {
    const char* name;
    double bookingPoint;
    bool beltBackwards;
    double bookedAt;
    double restsAt;
    bool intoTheDrain;
};

class OffTheTrackTest : public LineModelTest,
                        public ::testing::WithParamInterface<OffTheTrackCase> {};

TEST_P(OffTheTrackTest, AUnitBookedOntoABeltRunningAgainstItTakesTheBeltsWay) {
    const OffTheTrackCase& c = GetParam();
    auto* transporterClass = new Vehicle(nullptr, NwObj::modeNewClass);
    transporterClass->setName("Transporter", 11);
    ASSERT_TRUE(root->adopt(transporterClass, false));
    ASSERT_EQ(
        Request("BookPntLRelative").number(c.bookingPoint).assign(*transporterClass).getKind(),
        TransientObject::kindVoid);
    ASSERT_EQ(Request("Speed")
                  .number(2, TransientObject::kindSpeed)
                  .assign(*transporterClass)
                  .getErrorNumber(),
              0u);
    source = add<NwSource>("Source");
    auto* track = add<NW_Way>("Track");
    line = add<Line>("Line");
    source->path().assignObject(transporterClass);
    source->setNumber(1);
    connect(source, track);
    connect(track, line);
    auto* drain = add<Drain>("Drain");
    connect(line, drain);
    ProdElement& onTrack = *MatCarrier::carrierOf(track)->getElement();
    ASSERT_EQ(
        Request("Length").number(10, TransientObject::kindLength).assign(onTrack).getErrorNumber(),
        0u);
    setLength(line, 5);
    conveyor().setBackwards(c.beltBackwards);
    MatToken* unit = nullptr;
    double bookedAt = -1;
    bool backwards = false;
    double speed = 0;
    run(40, [&] {
        if (!unit && onTrack.unitCount() > 0)
            unit = onTrack.unitAt(0);
        if (unit && bookedAt < 0 && unit->element() == &conveyor()) {
            bookedAt = now();
            backwards = unit->movingBackwards();
            speed = unit->currentSpeed();
        }
    });
    EXPECT_EQ(bookedAt, c.bookedAt);
    EXPECT_EQ(backwards, c.beltBackwards);
    EXPECT_EQ(speed, c.beltBackwards ? -1 : 1);
    EXPECT_EQ(now(), c.restsAt);
    ProdElement& deleting = *MatCarrier::carrierOf(drain)->getElement();
    EXPECT_EQ(Request("StatDeleted").call(deleting).getInteger(), c.intoTheDrain ? 1 : 0);
    if (!c.intoTheDrain) {
        ASSERT_EQ(onTrack.unitCount(), 1);
        unit->updatePosition(*controller, false);
        EXPECT_EQ(unit->element(), &onTrack);
        EXPECT_TRUE(unit->movingBackwards());
        EXPECT_EQ(unit->currentSpeed(), 0);
        EXPECT_DOUBLE_EQ(unit->firstSegment()->rearCoordinate(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OffTheTrackTest,
    ::testing::Values(OffTheTrackCase{"BookedAtTheFront", 0, true, 5, 9.5, false},
                      OffTheTrackCase{"BookedInTheMiddle", 0.5, true, 5.25, 10, false},
                      OffTheTrackCase{"BookedAtTheRear", 1, true, 5.5, 10.5, false},
                      OffTheTrackCase{"OntoABeltRunningItsWay", 0, false, 5, 10, true}),
    ParamName<&OffTheTrackCase::name>());

} // namespace

namespace {

// A transporter, 1 m long with its booking point at the front, comes onto the 40-m track Track
// at 0 and drives off at 1 m/s² up to 2 m/s, its front 4 m in at 3. Its direction is set
// ("Backwards") at the times of the case, alternately backwards and forwards; turning, it
// brakes at 1 m/s² to a standstill and then speeds up the other way. Stopped by the user while
// it still brakes, it stands at once, facing the old way; let go a second later, it starts at
// 1 m/s² the way it is now set to drive, and drives off that way.
struct RestartOnTrackCase {
    const char* name;
    Times turnsAt;
    double stoppedAt;
    double frontStopped;
    bool backwards;
};

class RestartOnTrackTest : public LineModelTest,
                           public ::testing::WithParamInterface<RestartOnTrackCase> {};

TEST_P(RestartOnTrackTest, ATransporterLetGoStartsTheWayItsDriveIsSet) {
    const RestartOnTrackCase& c = GetParam();
    auto* transporterClass = new Vehicle(nullptr, NwObj::modeNewClass);
    transporterClass->setName("Transporter", 11);
    ASSERT_TRUE(root->adopt(transporterClass, false));
    ASSERT_EQ(Request("BookPntLRelative").number(0).assign(*transporterClass).getKind(),
              TransientObject::kindVoid);
    ASSERT_EQ(Request("Speed")
                  .number(2, TransientObject::kindSpeed)
                  .assign(*transporterClass)
                  .getErrorNumber(),
              0u);
    ASSERT_EQ(
        Request("AccelerationEnabled").boolean(true).assign(*transporterClass).getErrorNumber(),
        0u);
    source = add<NwSource>("Source");
    auto* track = add<NW_Way>("Track");
    source->path().assignObject(transporterClass);
    source->setNumber(1);
    connect(source, track);
    connect(track, add<Drain>("Drain"));
    ProdElement& onTrack = *MatCarrier::carrierOf(track)->getElement();
    ASSERT_EQ(
        Request("Length").number(40, TransientObject::kindLength).assign(onTrack).getErrorNumber(),
        0u);
    run(1);
    ASSERT_EQ(onTrack.unitCount(), 1);
    MatToken& transporter = *onTrack.unitAt(0);
    bool backwards = false;
    for (const double at : c.turnsAt) {
        runOn(at);
        backwards = !backwards;
        ASSERT_EQ(Request("Backwards").boolean(backwards).assign(transporter).getErrorNumber(), 0u);
    }
    runOn(c.stoppedAt);
    ASSERT_EQ(Request("Stopped").boolean(true).assign(transporter).getErrorNumber(), 0u);
    transporter.updatePosition(*controller, false);
    ASSERT_EQ(transporter.currentSpeed(), 0);
    ASSERT_DOUBLE_EQ(front(transporter), c.frontStopped);
    runOn(c.stoppedAt + 1);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(transporter).getErrorNumber(), 0u);
    EXPECT_EQ(transporter.movingBackwards(), c.backwards);
    EXPECT_EQ(transporter.currentSpeed(), 0);
    EXPECT_EQ(transporter.motion().lastA, c.backwards ? -1 : 1);
    runOn(c.stoppedAt + 2);
    transporter.updatePosition(*controller, false);
    EXPECT_EQ(transporter.currentSpeed() < 0, c.backwards);
    EXPECT_EQ(front(transporter) < c.frontStopped, c.backwards);
}

INSTANTIATE_TEST_SUITE_P(Cases, RestartOnTrackTest,
                         ::testing::Values(RestartOnTrackCase{"TurnedBackwards", {3}, 4, 5.5, true},
                                           RestartOnTrackCase{
                                               "TurnedForwards", {3, 6}, 6.5, 5.125, false},
                                           RestartOnTrackCase{"NotTurned", {}, 4, 6, false}),
                         ParamName<&RestartOnTrackCase::name>());

} // namespace

namespace {

// The unit of the crossing above, lying the other way round on Before and travelling rear
// first towards Before's exit, runs onto the 10-m track Track, which carries nothing itself:
// it comes on at the track's entrance, rear first, lies the other way round there too and goes
// on over the track the way it travels, pushed by Before until its booking point is on the
// track: there it stands, as it has no drive of its own, its rear the booking point's share of
// its 1-m length in.
struct ReversedOntoTrackCase {
    const char* name;
    double bookingPoint;
    double rearAt6; // its position on Track
};

class ReversedOntoTrackTest : public VehicleBeltTest,
                              public ::testing::WithParamInterface<ReversedOntoTrackCase> {};

TEST_P(ReversedOntoTrackTest, ItGoesOnOverTheTrackTheWayItTravels) {
    const ReversedOntoTrackCase& c = GetParam();
    ASSERT_EQ(Request("BookPntLRelative").number(c.bookingPoint).assign(*part).getKind(),
              TransientObject::kindVoid);
    line = add<Line>("Line");
    connect(line, add<Drain>("Drain"));
    setLength(line, 10);
    Line* before = add<Line>("Before");
    setLength(before, 10);
    ASSERT_NO_FATAL_FAILURE(buildStationAndOnward());
    auto* track = add<NW_Way>("Track");
    connect(before, track);
    connect(track, add<Drain>("TrackEnd"));
    ProdElement& onTrack = *MatCarrier::carrierOf(track)->getElement();
    ASSERT_EQ(
        Request("Length").number(10, TransientObject::kindLength).assign(onTrack).getErrorNumber(),
        0u);
    conveyorOf(line).setBackwards(true);
    ASSERT_EQ(runText(".Part.create(.Model.Line, 6)"), std::vector<std::string>{});
    MatToken* unit = conveyorOf(line).unitAt(0);
    ASSERT_NE(unit, nullptr);
    const char* error = nullptr;
    ASSERT_TRUE(unit->moveByMethod(MatToken::transferByInsert, transporter, 3, controller, error));
    ASSERT_TRUE(unit->moveByMethod(MatToken::transferByInsert, before, 9, controller, error));
    ASSERT_TRUE(unit->firstSegment()->differentDir);
    ASSERT_TRUE(unit->movingBackwards());
    runOn(6);
    unit->updatePosition(*controller, false);
    const PosSeg* rear = unit->firstSegment()->lastOfUnit();
    EXPECT_EQ(rear->element, &onTrack);
    EXPECT_TRUE(rear->differentDir);
    EXPECT_DOUBLE_EQ(rear->pos, c.rearAt6);
    EXPECT_TRUE(unit->movingBackwards());
    EXPECT_EQ(unit->element(), &onTrack);
}

INSTANTIATE_TEST_SUITE_P(BookingPoints, ReversedOntoTrackTest,
                         ::testing::Values(ReversedOntoTrackCase{"Middle", 0.5, 0.5},
                                           ReversedOntoTrackCase{"Rear", 1, 1}),
                         ParamName<&ReversedOntoTrackCase::name>());

// A unit 1 m long whose front runs onto Second at 10 s lies across First and Second at 10.5 s,
// when one of the lines is deleted. The line that holds its booking point goes with the unit,
// which runs its Destructor Control, and the other line counts the unit no more; deleting the
// other line leaves the unit on the line it lives on, without a deletion and so without its
// control.
struct LineUnderUnitDeletedCase {
    const char* name;
    double bookingPoint;
    bool firstDeleted;
    bool unitGoes;
};

class LineUnderUnitDeletedTest : public LineModelTest,
                                 public ::testing::WithParamInterface<LineUnderUnitDeletedCase> {};

TEST_P(LineUnderUnitDeletedTest, OnlyTheLineHoldingItsBookingPointDeletesTheUnit) {
    const LineUnderUnitDeletedCase& c = GetParam();
    method(root, "Bye");
    part->ensureControls().setControl(IntActList::destructorControl, ".Bye");
    ASSERT_EQ(Request("BookPntLRelative").number(c.bookingPoint).assign(*part).getKind(),
              TransientObject::kindVoid);
    source = add<NwSource>("Source");
    auto* first = add<Line>("First");
    auto* second = add<Line>("Second");
    source->path().assignObject(part);
    source->setNumber(1);
    connect(source, first);
    connect(first, second);
    connect(second, add<Drain>("Drain"));
    setLength(first, 10);
    setLength(second, 10);
    run(10.5);
    ASSERT_EQ(conveyorOf(second).unitCount(), 1);
    ASSERT_EQ(conveyorOf(first).unitCount(), 1);
    Line* kept = c.firstDeleted ? second : first;
    (c.firstDeleted ? first : second)->deleteObject();
    EXPECT_EQ(queuedCalls(),
              c.unitGoes ? std::vector<std::string>{"Bye(Part)"} : std::vector<std::string>{});
    answerQueuedCalls(true);
    EXPECT_EQ(log.deleted, c.unitGoes ? Times{10.5} : Times{});
    EXPECT_EQ(conveyorOf(kept).unitCount(), c.unitGoes ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineUnderUnitDeletedTest,
    ::testing::Values(LineUnderUnitDeletedCase{"FrontOnSecondFirstDeleted", 0, true, false},
                      LineUnderUnitDeletedCase{"FrontOnSecondSecondDeleted", 0, false, true},
                      LineUnderUnitDeletedCase{"RearOnFirstFirstDeleted", 1, true, true},
                      LineUnderUnitDeletedCase{"RearOnFirstSecondDeleted", 1, false, false}),
    ParamName<&LineUnderUnitDeletedCase::name>());

// First holds one unit at a time, so the source's second unit, made at 2 s, waits for it. The
// first unit, its front on Second at 10.5 s, goes with Second: the place it freed on First lets
// the waiting unit on at once.
TEST_F(LineModelTest, AUnitGoingWithTheLineAheadLetsTheUnitWaitingBehindItOn) {
    source = add<NwSource>("Source");
    auto* first = add<Line>("First");
    auto* second = add<Line>("Second");
    source->path().assignObject(part);
    source->setNumber(2);
    source->interval().setConstant(2);
    connect(source, first);
    connect(first, second);
    connect(second, add<Drain>("Drain"));
    setLength(first, 10);
    setLength(second, 10);
    std::uint32_t error = 0;
    ASSERT_TRUE(MatCarrier::carrierOf(first)->changeCapacity(1, true, error));
    ProdElement& waiting = *MatCarrier::carrierOf(source)->getElement();
    run(10.5);
    ASSERT_EQ(waiting.unitCount(), 1);
    second->deleteObject();
    ASSERT_EQ(conveyorOf(first).unitCount(), 0);
    runOn(12);
    EXPECT_EQ(waiting.unitCount(), 0);
    ASSERT_EQ(conveyorOf(first).unitCount(), 1);
    EXPECT_EQ(conveyorOf(first).unitAt(0)->number(), 2);
    EXPECT_EQ(conveyorOf(first).unitAt(0)->entryTime(), 10.5);
}

} // namespace

namespace {

// Three lines run backwards, First -> Second -> Third, carry units 1 m long with their booking
// point at the rear from Third over Second onto First. Second holds one unit at a time. The
// unit made on Second at 1 s, its front at 1.5 m, lies on First from 1.5 s, where its booking
// point is then; the unit made on Third at 1.5 s waits for Second from 2 s at Second's exit
// end. At 2.25 s First is deleted and the first unit with it: the place it held on Second lets
// the waiting unit come on at once.
class LinesRunBackwardsTest : public LineModelTest {
protected:
    void buildBackwardLines() {
        ASSERT_EQ(Request("BookPntLRelative").number(1).assign(*part).getKind(),
                  TransientObject::kindVoid);
        addClock();
        first = add<Line>("First");
        second = add<Line>("Second");
        auto* third = add<Line>("Third");
        connect(first, second);
        connect(second, third);
        connect(third, add<Drain>("Drain"));
        for (Line* each : {first, second, third})
            ASSERT_NO_FATAL_FAILURE(setLength(each, 10));
        std::uint32_t error = 0;
        ASSERT_TRUE(MatCarrier::carrierOf(second)->changeCapacity(1, true, error));
        run(1);
        for (Line* each : {first, second, third})
            conveyorOf(each).setBackwards(true);
        ASSERT_EQ(runText(".Part.create(.Model.Second, 1.5)"), std::vector<std::string>{});
        goingUnit = conveyorOf(second).unitAt(0);
        ASSERT_NE(goingUnit, nullptr);
        runOn(1.5);
        ASSERT_EQ(runText(".Part.create(.Model.Third, 1.5)"), std::vector<std::string>{});
        waitingUnit = conveyorOf(third).unitAt(0);
        ASSERT_NE(waitingUnit, nullptr);
        runOn(2.25);
        ASSERT_EQ(goingUnit->element(), &conveyorOf(first));
        ASSERT_EQ(conveyorOf(second).unitCount(), 1);
        const BlockingList* backward = conveyorOf(second).backwardBlockingList();
        ASSERT_TRUE(backward && backward->contains(waitingUnit));
    }

    Line* first = nullptr;
    Line* second = nullptr;
    MatToken* goingUnit = nullptr;
    MatToken* waitingUnit = nullptr;
};

TEST_F(LinesRunBackwardsTest, AUnitGoingWithTheLineAheadLetsTheUnitWaitingAtTheExitEndOn) {
    ASSERT_NO_FATAL_FAILURE(buildBackwardLines());
    first->deleteObject();
    ASSERT_EQ(conveyorOf(second).unitCount(), 0);
    runOn(3);
    ASSERT_EQ(conveyorOf(second).unitCount(), 1);
    EXPECT_EQ(conveyorOf(second).unitAt(0), waitingUnit);
    EXPECT_EQ(waitingUnit->entryTime(), 2.25);
}

} // namespace

namespace {

// Units 1 m long, one every 2 s, over First, 2 m long, onto Second. The user stops the first
// unit at 2.5 s, its front on Second, where its booking point is, and its rear on First; the
// second unit closes up on it at 3.5 s, its front at 1.5 m. Deleted with Second at 4 s, the
// first unit leaves First holding only the second, which First's contents observers hear of,
// and which moves on at once to First's end, 2 m, so that First works again.
class LineAheadDeletedTest : public LineModelTest {
protected:
    // It outlives the model, which tells it when it goes.
    RecordingObserver observer;
};

TEST_F(LineAheadDeletedTest, TheUnitClosedUpBehindTheUnitGoingWithItMovesOn) {
    source = add<NwSource>("Source");
    auto* first = add<Line>("First");
    auto* second = add<Line>("Second");
    source->path().assignObject(part);
    source->setNumber(2);
    source->interval().setConstant(2);
    connect(source, first);
    connect(first, second);
    connect(second, add<Drain>("Drain"));
    setLength(first, 2);
    setLength(second, 10);
    run(2.5);
    MatToken* going = conveyorOf(second).unitAt(0);
    ASSERT_NE(going, nullptr);
    ASSERT_EQ(Request("Stopped").boolean(true).assign(*going).getKind(), TransientObject::kindVoid);
    runOn(4);
    PE_ActiveLine& kept = conveyorOf(first);
    ASSERT_EQ(kept.segmentCount(), 2);
    MatToken* behind = kept.unitAt(1);
    ASSERT_NE(behind, going);
    ASSERT_TRUE(behind->hasFlag(MatToken::bmpd));
    ASSERT_DOUBLE_EQ(front(*behind), 1.5);
    ASSERT_NE(observer.watch(kept, "Empty"), nullptr);
    second->deleteObject();
    EXPECT_EQ(kept.segmentCount(), 1);
    EXPECT_EQ(observer.told, std::vector<std::string>{"Empty"});
    EXPECT_TRUE(kept.isWorking());
    runOn(8);
    behind->updatePosition(*controller, false);
    EXPECT_DOUBLE_EQ(front(*behind), 2);
    EXPECT_FALSE(behind->hasFlag(MatToken::bmpd));
}

} // namespace
