// Pick-and-place robots in running models: the robot turns to the station a unit waits at in
// the times of its table, takes the unit, turns to the station its exit strategy chooses and
// puts the unit down there. The times are worked out by hand from 3 s per quarter turn.
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/PE_Roboter.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/units/MatToken.h"
#include "tests/KorvantCore/blocks/LineModelFixture.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Times = std::vector<double>;
using Spans = std::vector<std::pair<double, double>>;

// The kinds of station a robot takes units from.
enum class Origin { place, buffer, line };

class RobotModelTest : public TimedRunTest {
protected:
    // Source (every 10 s) -> A -> robot -> Place B (10 s) -> Drain, joined by connectors, A at
    // 90 degrees and B at 180 degrees; A is a place working 10 s, a buffer or a 5-m line.
    void build(Origin origin = Origin::place) {
        source = add<NwSource>("Source");
        first = addFirst(origin);
        robot = add<NwRoboter>("Robot");
        b = add<Place>("B");
        drain = add<Drain>("Drain");
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(10);
        MatCarrier::carrierOf(b)->procTime().setConstant(10);
        connect(source, first);
        connect(first, robot);
        connect(robot, b);
        connect(b, drain);
        if (origin == Origin::line)
            LineModelTest::setLength(static_cast<Line*>(first), 5);
        setAngles({{"A", 90}, {"B", 180}});
    }
    Node* addFirst(Origin origin) {
        switch (origin) {
        case Origin::buffer: {
            auto* buffer = add<Buffer>("A");
            MatCarrier::carrierOf(buffer)->procTime().setConstant(0);
            return buffer;
        }
        case Origin::line:
            return add<Line>("A");
        case Origin::place:
            break;
        }
        a = add<Place>("A");
        MatCarrier::carrierOf(a)->procTime().setConstant(10);
        return a;
    }
    ProdElement& firstElement() const { return *MatCarrier::carrierOf(first)->getElement(); }
    // A unit every second from a source of its own lets the clock stop at each full second.
    void addTicker() {
        auto* ticker = add<NwSource>("Ticker");
        ticker->path().assignObject(part);
        ticker->setNumber(-1);
        ticker->interval().setConstant(1);
        connect(ticker, add<Drain>("Sink"));
    }
    // Source (every 10 s) -> Place A (10 s) -> robot, which puts the units down at a sensor
    // 1.5 m along a 10-m belt (1 m/s) that feeds the drain; A at 90 degrees, the belt at 180.
    Sensor* buildOntoBelt() {
        source = add<NwSource>("Source");
        a = add<Place>("A");
        robot = add<NwRoboter>("Robot");
        belt = add<Line>("Belt");
        drain = add<Drain>("Drain");
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(10);
        MatCarrier::carrierOf(a)->procTime().setConstant(10);
        connect(source, a);
        connect(a, robot);
        connect(belt, drain);
        belt->setCurveActive(true);
        // Dropped 30 pixels along the belt's curve: 1.5 m.
        Sensor* sensor = robot->setUpSensorOnLine(*belt, belt->positionX() + 30,
                                                  belt->positionY() + 3, NwRoboter::placePart);
        LineModelTest::setLength(belt, 10);
        setAngles({{"A", 90}, {"Belt", 180}});
        return sensor;
    }
    // The robot's angle table from new rows of station and angle (degrees).
    void setAngles(const std::vector<std::pair<const char*, double>>& rows) {
        Table* angles = table({ldtInteger, ldtString, ldtReal});
        TransientObject cell;
        std::int32_t row = 0;
        for (auto [station, degrees] : rows) {
            cell.setString(station);
            angles->setCell(2, ++row, cell, false);
            cell.setNumber(TransientObject::kindReal, degrees);
            angles->setCell(3, row, cell, false);
        }
        ASSERT_EQ(Request("setAnglesTable").list(angles).call(*robot).getErrorNumber(), 0u);
    }
    Table* table(const std::vector<std::uint8_t>& types) {
        auto* made = new Table(nullptr, List::copyMode);
        std::int32_t column = 0;
        for (std::uint8_t type : types)
            made->setColumnDataType(++column, type);
        tables.push_back(made);
        return made;
    }
    void TearDown() override {
        for (Table* made : tables)
            made->releaseFrom(nullptr);
        TimedRunTest::TearDown();
    }
    double now() const { return controller->absoluteTime(); }
    // Runs on, noting the robot's turns and the drain's deletions.
    void runNoting(double end) {
        runOn(end, [&] { noteTurnsAndDeletions(); });
    }
    // The run goes on with the controls it queues.
    void runPumping(double end) {
        controller->setEnd(end);
        controller->requestStart(false);
        pumpAll([&] { noteTurnsAndDeletions(); });
    }
    void noteTurnsAndDeletions() {
        if (robot->isTurning() && !turning) {
            turns.push_back({now(), -1});
        } else if (!robot->isTurning() && turning) {
            turns.back().second = now();
        }
        turning = robot->isTurning();
        ProdElement& deleting = *MatCarrier::carrierOf(drain)->getElement();
        while (static_cast<std::size_t>(Request("StatDeleted").call(deleting).getInteger()) >
               deletions.size())
            deletions.push_back(now());
    }
    double statistic(const char* name) {
        Request request(name);
        const TransientObject& value = request.call(*robot);
        EXPECT_EQ(value.getErrorNumber(), 0u) << name;
        return value.numericValue();
    }
    void findBlocks() {
        robot = dynamic_cast<NwRoboter*>(frame->findChild("Robot"));
        drain = dynamic_cast<Drain*>(frame->findChild("Drain"));
        ASSERT_NE(robot, nullptr);
        ASSERT_NE(drain, nullptr);
    }

    NwSource* source = nullptr;
    Node* first = nullptr;
    Place* a = nullptr;
    Place* b = nullptr;
    Line* belt = nullptr;
    NwRoboter* robot = nullptr;
    Drain* drain = nullptr;
    Times deletions;
    Spans turns;
    bool turning = false;
    std::vector<Table*> tables;
};

// Unit 1 leaves A at 10; the robot turns to A (10-13), takes it, turns to B (13-16), and B
// finishes it at 26. Each later unit waits at A for the robot, so the drain deletes every 13 s.
TEST_F(RobotModelTest, TheRobotFetchesAtOneStationAndDeliversToTheNext) {
    build();
    reset();
    runNoting(66);
    EXPECT_EQ(deletions, (Times{26, 39, 52, 65}));
    ASSERT_GE(turns.size(), 4u);
    EXPECT_EQ(Spans(turns.begin(), turns.begin() + 4),
              (Spans{{10, 13}, {13, 16}, {23, 26}, {26, 29}}));
}

// Up to 60 s the robot turned empty 10-13, 23-26, 36-39, 49-52 and loaded 13-16, 26-29, 39-42,
// 52-55.
TEST_F(RobotModelTest, TheRobotCountsItsEmptyAndLoadedTurns) {
    build();
    reset();
    runNoting(60);
    EXPECT_DOUBLE_EQ(statistic("StatRotationEmptyTime"), 12);
    EXPECT_DOUBLE_EQ(statistic("StatRotationLoadedTime"), 12);
    EXPECT_DOUBLE_EQ(statistic("StatRotationEmptyPortion"), 0.2);
    EXPECT_DOUBLE_EQ(statistic("StatRotationLoadedPortion"), 0.2);
}

// Saved at 14.5 while it turns loaded towards B, read into an empty model and run on, the
// robot finishes its turn and the drain deletes as it would have.
TEST_F(RobotModelTest, ARobotSavedWhileTurningLoadedGoesOnAsBefore) {
    build();
    reset();
    runNoting(14.5);
    ASSERT_TRUE(robot->isTurning());
    ASSERT_EQ(robot->element()->unitCount(), 1);
    const std::string during = reload();
    for (const char* key : {"NwRoboter {", "pe_roboter {", "nextEv", "rb_targetNode",
                            "rb_curStation", "rb_currentRotationDuration", "occupiedRotationBegin"})
        EXPECT_NE(during.find(key), std::string::npos) << key;
    EXPECT_EQ(reload(), during) << "read and written again";
    findBlocks();
    EXPECT_TRUE(robot->isTurning());
    turning = true;
    runNoting(66);
    EXPECT_EQ(deletions, (Times{26, 39, 52, 65}));
}

// With room for two units the robot takes unit 1 at 13 and unit 2 at 23 before it turns to B
// (23-26); unit 1 goes into B first, unit 2 follows when B is done with it (36), and only then
// does the empty robot fetch unit 3 (36-39).
TEST_F(RobotModelTest, ARobotWithTwoPlacesFillsThemBeforeItDelivers) {
    build();
    ASSERT_EQ(Request("Capacity").integer(2).assign(*robot).getErrorNumber(), 0u);
    reset();
    runNoting(30);
    ASSERT_EQ(robot->element()->unitCount(), 1);
    EXPECT_EQ(robot->element()->unitAt(0)->number(), 2);
    const ProdElement& inB = *MatCarrier::carrierOf(b)->getElement();
    ASSERT_EQ(inB.unitCount(), 1);
    EXPECT_EQ(inB.unitAt(0)->number(), 1);
    runNoting(53);
    EXPECT_EQ(deletions, (Times{36, 46}));
    EXPECT_EQ(turns, (Spans{{10, 13}, {23, 26}, {36, 39}, {49, 52}}));
}

TEST_F(RobotModelTest, ARobotHoldsAtLeastOneUnit) {
    build();
    EXPECT_EQ(Request("Capacity").integer(0).assign(*robot).getErrorNumber(), 8089u);
    EXPECT_EQ(robot->element()->placeCount(), 1);
}

// Half way through the turn from 0 to A at 90 degrees (10-13) the robot points at 45 degrees.
TEST_F(RobotModelTest, TheCurrentAngleFollowsTheTurn) {
    build();
    reset();
    runNoting(11.5);
    ASSERT_TRUE(robot->isTurning());
    EXPECT_DOUBLE_EQ(Request("getCurrentAngle").call(*robot).numericValue(), 45);
    runNoting(13);
    EXPECT_DOUBLE_EQ(Request("getCurrentAngle").call(*robot).numericValue(), 90);
}

// A station at the angle the robot points at, with no time to turn there: the robot takes the
// unit without a turn.
TEST_F(RobotModelTest, AStationAtTheCurrentAngleNeedsNoTurn) {
    build();
    setAngles({{"A", 0}, {"B", 180}});
    reset();
    runNoting(17);
    ASSERT_FALSE(turns.empty());
    EXPECT_EQ(turns.front(), (std::pair<double, double>{10, 16}));
    EXPECT_EQ(robot->element()->unitCount(), 0);
}

// The station goes on at 11 while the robot turns empty to A (10-13): the turn ends anew 3 s
// later, and both the second before and the three seconds after count as turning empty.
TEST_F(RobotModelTest, ATurnWhoseEndIsPlannedAnewCountsItsWholeTime) {
    build();
    reset();
    runNoting(11);
    ASSERT_TRUE(robot->isTurning());
    robot->resumeTurning(*controller);
    runNoting(14.5);
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns.front(), (std::pair<double, double>{10, 14}));
    EXPECT_DOUBLE_EQ(statistic("StatRotationEmptyTime"), 4);
}

// A file whose robot holds two units but allows only one keeps both: the gripper grows to the
// units held, the console names the robot, and the run goes on as saved.
TEST_F(RobotModelTest, AFileWithMoreUnitsOnTheRobotThanItsCapacityLosesNone) {
    build();
    ASSERT_EQ(Request("Capacity").integer(2).assign(*robot).getErrorNumber(), 0u);
    reset();
    runNoting(24);
    ASSERT_EQ(robot->element()->unitCount(), 2);
    ConsoleRecorder console;
    reload([](std::string& text) {
        const std::size_t gripper = text.find("capacity 2\n", text.find("NwRoboter {"));
        ASSERT_NE(gripper, std::string::npos);
        text.replace(gripper, 10, "capacity 1");
    });
    findBlocks();
    EXPECT_EQ(robot->element()->unitCount(), 2);
    EXPECT_EQ(robot->element()->placeCount(), 2);
    EXPECT_EQ(MatCarrier::carrierOf(robot)->capacity(), 2);
    EXPECT_NE(console.output.find("Robot"), std::string::npos) << console.output;
    turning = true;
    runNoting(47);
    EXPECT_EQ(deletions, (Times{36, 46}));
}

// Sent back to its default angle after each delivery, the robot turns empty from B to 0
// degrees (16-22) and from there to A when the next unit waits (23-26).
TEST_F(RobotModelTest, ARobotGoesBackToItsDefaultAngleAfterEachDelivery) {
    build();
    ASSERT_EQ(Request("GoToDefaultPosition").boolean(true).assign(*robot).getErrorNumber(), 0u);
    reset();
    runNoting(36);
    EXPECT_EQ(turns, (Spans{{10, 13}, {13, 16}, {16, 22}, {23, 26}, {26, 29}, {29, 35}}));
    EXPECT_EQ(deletions, (Times{26}));
    EXPECT_EQ(Request("getLastDestination").call(*robot).getObjectIfObject(), nullptr);
}

// A loading time of 2 s: the unit is on the robot at 13 and A stays reserved for it until the
// loading ends at 15; only then does the robot turn to B (15-18).
TEST_F(RobotModelTest, TheRobotTurnsOnOnceTheLoadingTimeIsOver) {
    build();
    robot->loadingTime().setConstant(2);
    reset();
    runNoting(14);
    EXPECT_TRUE(Request("IsLoading").call(*robot).getBoolean());
    EXPECT_EQ(robot->element()->unitCount(), 1);
    runNoting(16);
    EXPECT_FALSE(Request("IsLoading").call(*robot).getBoolean());
    runNoting(29);
    ASSERT_GE(turns.size(), 2u);
    EXPECT_EQ(Spans(turns.begin(), turns.begin() + 2), (Spans{{10, 13}, {15, 18}}));
    EXPECT_EQ(deletions, (Times{28}));
}

// The target control sends every unit to C at 270 degrees, though the exit strategy would
// choose B first: the loaded half turn from A takes 6 s (13-19).
TEST_F(RobotModelTest, TheTargetControlChoosesTheDestination) {
    build();
    Place* c = add<Place>("C");
    MatCarrier::carrierOf(c)->procTime().setConstant(10);
    connect(robot, c);
    connect(c, drain);
    setAngles({{"A", 90}, {"B", 180}, {"C", 270}});
    methodInFrame("Control", "?.setDestination(C)\n");
    ASSERT_EQ(Request("TargetCtrl").text("Control").assign(*robot).getErrorNumber(), 0u);
    reset();
    runNoting(30);
    ASSERT_GE(turns.size(), 2u);
    EXPECT_EQ(turns[1], (std::pair<double, double>{13, 19}));
    EXPECT_EQ(MatCarrier::carrierOf(b)->getElement()->unitCount(), 0);
    EXPECT_EQ(deletions, (Times{29}));
}

// The station stops at 11, a third of the way through the turn to A (10-13), and goes on at
// 12: the robot stood at 30 degrees meanwhile and turns the remaining 2 s (12-14).
TEST_F(RobotModelTest, AfterAStopTheTurnTakesTheTimeThatWasLeft) {
    build();
    addTicker();
    reset();
    runNoting(11);
    ProdElement& gripper = *robot->element();
    gripper.stopUnits(*controller, false);
    EXPECT_FALSE(robot->isTurning());
    runNoting(12);
    EXPECT_DOUBLE_EQ(Request("getCurrentAngle").call(*robot).numericValue(), 30);
    gripper.continueUnits(*controller, false);
    EXPECT_TRUE(Request("IsRotating").call(*robot).getBoolean());
    runNoting(13.9);
    EXPECT_TRUE(robot->isTurning());
    EXPECT_EQ(gripper.unitCount(), 0);
    // At 14 the unit came over and the loaded turn to B began: 0.5 s of its 3 s by 14.5.
    runNoting(14.5);
    EXPECT_EQ(gripper.unitCount(), 1);
    EXPECT_DOUBLE_EQ(Request("getCurrentAngle").call(*robot).numericValue(), 105);
}

// Sent to B by a method while it is empty, the robot turns there (0-6) and the first unit from
// A then makes it turn back to A (10-13).
TEST_F(RobotModelTest, AnEmptyRobotSentToAStationTurnsThere) {
    build();
    reset();
    ASSERT_EQ(Request("setDestination").object(b).call(*robot).getErrorNumber(), 0u);
    EXPECT_TRUE(robot->isTurning());
    runNoting(13.5);
    ASSERT_GE(turns.size(), 2u);
    EXPECT_EQ(turns[0].second, 6);
    EXPECT_EQ(turns[1], (std::pair<double, double>{10, 13}));
    EXPECT_EQ(Request("setDestination").object(nullptr).call(*robot).getErrorNumber(), 8523u)
        << "a loaded robot needs a destination";
}

// B is deleted while the robot points at it (after 16): the robot then counts as at no
// station and fetches the next unit from A (23-26) the way it turns from its default angle.
TEST_F(RobotModelTest, ARobotWhoseStationIsDeletedTurnsFromNoStation) {
    build();
    reset();
    runNoting(20);
    ASSERT_EQ(Request("getLastDestination").call(*robot).getObjectIfObject(), b);
    b->deleteObject();
    b = nullptr;
    EXPECT_EQ(Request("getLastDestination").call(*robot).getObjectIfObject(), nullptr);
    runNoting(27);
    ASSERT_GE(turns.size(), 3u);
    EXPECT_EQ(turns[2], (std::pair<double, double>{23, 26}));
    EXPECT_EQ(Request("getLastDestination").call(*robot).getObjectIfObject(), a);
}

// A is deleted at 14 while the unit it handed over is loading (13-15): the loading still ends
// at 15 and the robot turns to B with the unit.
TEST_F(RobotModelTest, AStationDeletedDuringTheLoadingTimeLeavesTheUnitLoaded) {
    build();
    robot->loadingTime().setConstant(2);
    addTicker();
    reset();
    runNoting(14);
    ASSERT_TRUE(Request("IsLoading").call(*robot).getBoolean());
    a->deleteObject();
    a = nullptr;
    runNoting(16);
    EXPECT_FALSE(Request("IsLoading").call(*robot).getBoolean());
    EXPECT_TRUE(robot->isTurning());
    EXPECT_EQ(robot->element()->unitCount(), 1);
}

} // namespace

namespace {

// Unit 1 leaves A at 13 and reaches the belt at 16 with its front at the sensor, 1.5 m along;
// 8.5 m on, at 24.5, the drain deletes it. Each later unit takes 13 s more.
TEST_F(RobotModelTest, TheRobotPutsUnitsDownAtItsTargetSensor) {
    Sensor* sensor = buildOntoBelt();
    ASSERT_NE(sensor, nullptr);
    ASSERT_DOUBLE_EQ(sensor->absolutePosition(), 1.5);
    reset();
    ProdElement& onBelt = *MatCarrier::carrierOf(belt)->getElement();
    std::vector<std::pair<double, double>> arrivals;
    runOn(66, [&] {
        while (static_cast<std::size_t>(Request("StatDeleted")
                                            .call(*MatCarrier::carrierOf(drain)->getElement())
                                            .getInteger()) > deletions.size())
            deletions.push_back(now());
        for (int i = 0; i < onBelt.unitCount(); ++i) {
            const MatToken& unit = *onBelt.unitAt(i);
            if (static_cast<std::size_t>(unit.number()) > arrivals.size())
                arrivals.push_back({now(), unit.firstSegment()->pos});
        }
    });
    EXPECT_EQ(arrivals, (Spans{{16, 1.5}, {29, 1.5}, {42, 1.5}, {55, 1.5}}));
    EXPECT_EQ(deletions, (Times{24.5, 37.5, 50.5, 63.5}));
    EXPECT_EQ(sensor->reservation(), robot) << "the robot holds its target sensor";
}

// The belt runs at 0.05 m/s: at 29 unit 1 still covers the sensor (its rear at 1.15 m), so
// unit 2 waits on the robot; at 36 unit 1's rear passes the sensor and the robot puts unit 2
// down there.
TEST_F(RobotModelTest, AUnitPassingTheTargetSensorLetsTheWaitingDeliveryTryAgain) {
    buildOntoBelt();
    ASSERT_EQ(Request("Speed")
                  .number(0.05, TransientObject::kindSpeed)
                  .assign(LineModelTest::conveyorOf(belt))
                  .getErrorNumber(),
              0u);
    reset();
    ProdElement& onBelt = *MatCarrier::carrierOf(belt)->getElement();
    Times arrivals;
    runOn(40, [&] {
        for (int i = 0; i < onBelt.unitCount(); ++i)
            if (static_cast<std::size_t>(onBelt.unitAt(i)->number()) > arrivals.size())
                arrivals.push_back(now());
    });
    EXPECT_EQ(arrivals, (Times{16, 36}));
}

// Saved at 27.5, the robot turning to the belt with unit 2 and holding the sensor, read into an
// empty model and run on, the drain deletes as it would have.
TEST_F(RobotModelTest, ARobotSavedOnItsWayToTheSensorGoesOnAsBefore) {
    buildOntoBelt();
    reset();
    runNoting(27.5);
    ASSERT_TRUE(robot->isTurning());
    const std::string during = reload();
    EXPECT_NE(during.find("rb_sensor"), std::string::npos);
    EXPECT_EQ(reload(), during) << "read and written again";
    findBlocks();
    turning = true;
    runNoting(66);
    EXPECT_EQ(deletions, (Times{24.5, 37.5, 50.5, 63.5}));
    auto* line = dynamic_cast<Line*>(frame->findChild("Belt"));
    ASSERT_NE(line, nullptr);
    SensorList& sensors = LineModelTest::conveyorOf(line).sensors();
    ASSERT_EQ(sensors.count(), 1);
    EXPECT_EQ(sensors.at(0)->reservation(), robot) << "the read robot holds the sensor again";
}

// With an unloading time of 2 s unit 1 lies on the belt at the sensor from 16 on, stopped,
// while the robot still counts as unloading; at 18 it runs the 8.5 m to the drain (26.5).
TEST_F(RobotModelTest, AUnitPutOntoABeltStaysThereForTheUnloadingTime) {
    buildOntoBelt();
    robot->unloadingTime().setConstant(2);
    reset();
    ProdElement& onBelt = *MatCarrier::carrierOf(belt)->getElement();
    Spans arrivals;
    runOn(17, [&] {
        for (int i = 0; i < onBelt.unitCount(); ++i) {
            const MatToken& unit = *onBelt.unitAt(i);
            if (static_cast<std::size_t>(unit.number()) > arrivals.size())
                arrivals.push_back({now(), unit.firstSegment()->pos});
        }
    });
    EXPECT_EQ(arrivals, (Spans{{16, 1.5}}));
    ASSERT_EQ(onBelt.unitCount(), 1);
    MatToken& first = *onBelt.unitAt(0);
    first.updatePosition(*controller, false);
    EXPECT_DOUBLE_EQ(first.firstSegment()->pos, 1.5) << "held at the sensor";
    EXPECT_TRUE(Request("IsLoading").call(*robot).getBoolean());
    runNoting(66);
    EXPECT_EQ(deletions, (Times{26.5, 39.5, 52.5, 65.5}));
    EXPECT_FALSE(Request("IsLoading").call(*robot).getBoolean());
}

// Saved at 17, while unit 1 is held on the belt, read into an empty model and run on, the
// unit is let go at 18 as before.
TEST_F(RobotModelTest, ARobotSavedWhileAUnitIsHeldOnTheBeltGoesOnAsBefore) {
    buildOntoBelt();
    robot->unloadingTime().setConstant(2);
    reset();
    runNoting(17);
    const std::string during = reload();
    EXPECT_NE(during.find("rb_loadingUnloadingToken"), std::string::npos);
    EXPECT_EQ(reload(), during) << "read and written again";
    findBlocks();
    runNoting(66);
    EXPECT_EQ(deletions, (Times{26.5, 39.5, 52.5, 65.5}));
}

} // namespace

namespace {

// Reset 0.5 s into a loading or unloading time of 2 s, while the robot was failed, the model
// starts as after any reset: the unit still waiting at the end of line A is fetched (to A 0-3,
// loading 3-5, to B 5-8) and B is done with it at 18; the unit left on the belt at the sensor
// runs the 8.5 m to the drain; the unit left on the robot at A is taken to B (0-6), done at 16.
struct ResetCase {
    const char* name;
    // Loading from A, or unloading onto the belt.
    std::optional<Origin> from;
    double failAt;
    double deleted;
};

class RobotResetWhileFailedTest : public RobotModelTest,
                                  public testing::WithParamInterface<ResetCase> {};

TEST_P(RobotResetWhileFailedTest, TheNextRunFindsNoLoadingTimeLeft) {
    const ResetCase& c = GetParam();
    if (c.from) {
        build(*c.from);
        robot->loadingTime().setConstant(2);
    } else {
        buildOntoBelt();
        robot->unloadingTime().setConstant(2);
    }
    addTicker();
    reset();
    runNoting(c.failAt);
    ASSERT_TRUE(Request("IsLoading").call(*robot).getBoolean());
    TolvaneObject& station = *robot->getCarrier();
    ASSERT_EQ(Request("Failed").boolean(true).assign(station).getErrorNumber(), 0u);
    runNoting(c.failAt + 0.5);
    reset();
    EXPECT_FALSE(Request("IsLoading").call(*robot).getBoolean());
    EXPECT_FALSE(Request("Failed").call(station).getBoolean());
    deletions.clear();
    runNoting(c.deleted + 0.5);
    EXPECT_EQ(deletions, (Times{c.deleted}));
}

INSTANTIATE_TEST_SUITE_P(Loads, RobotResetWhileFailedTest,
                         testing::Values(ResetCase{"LoadingOntoTheRobot", Origin::place, 14, 16},
                                         ResetCase{"LoadingOffALine", Origin::line, 9, 18},
                                         ResetCase{"UnloadingOntoABelt", std::nullopt, 17, 8.5}),
                         ParamName<&ResetCase::name>());

// Line A does not accumulate: it stands while unit 1 waits at its end (5-8) and while the robot
// loads it (8-10), and runs on as unit 1 leaves: unit 2, its front at 3 then, reaches the end at
// 12. B sets the pace: the robot brings a unit every 10 s (13, 23, 33, 43), as when A
// accumulates.
TEST_F(RobotModelTest, ALineThatDoesNotAccumulateRunsOnOnceTheRobotHasLoadedOffIt) {
    build(Origin::line);
    ASSERT_EQ(Request("Accumulating").boolean(false).assign(*first).getErrorNumber(), 0u);
    source->interval().setConstant(2);
    robot->loadingTime().setConstant(2);
    reset();
    runNoting(11);
    ProdElement& line = firstElement();
    ASSERT_GE(line.unitCount(), 1);
    MatToken& next = *line.unitAt(0);
    ASSERT_EQ(next.number(), 2);
    next.updatePosition(*controller, false);
    EXPECT_DOUBLE_EQ(next.firstSegment()->pos, 4);
    runNoting(54);
    EXPECT_EQ(deletions, (Times{23, 33, 43, 53}));
}

} // namespace

namespace {

// The robot loads for 2 s. Place A finishes unit 1 at 10: the robot turns to A (10-13) and
// loads 13-15. The buffer lets unit 1 go at once: the robot turns 0-3 and loads 3-5. Unit 1
// reaches the end of the 5-m line at 5: the robot turns 5-8 and loads 8-10. In every case it
// then turns to B (2 s after the loading began, for 3 s) and B works 10 s.
struct LoadingCase {
    const char* name;
    Origin from;
    // When the loading begins.
    double begin;
    // While it loads, the unit lies on the robot, or stays on its own station.
    bool onRobot;
};

class RobotLoadingTest : public RobotModelTest, public testing::WithParamInterface<LoadingCase> {};

TEST_P(RobotLoadingTest, TheUnitIsWhereItsStationHoldsItWhileTheRobotLoadsIt) {
    const LoadingCase& c = GetParam();
    build(c.from);
    robot->loadingTime().setConstant(2);
    reset();
    runNoting(c.begin + 1);
    ASSERT_TRUE(Request("IsLoading").call(*robot).getBoolean());
    ProdElement& gripper = *robot->element();
    ProdElement& station = firstElement();
    EXPECT_EQ(gripper.unitCount(), c.onRobot ? 1 : 0);
    ASSERT_EQ(station.unitCount(), c.onRobot ? 0 : 1);
    if (!c.onRobot) {
        MatToken& unit = *station.unitAt(0);
        unit.updatePosition(*controller, false);
        EXPECT_DOUBLE_EQ(unit.firstSegment()->pos, 5) << "at the end of the line";
        EXPECT_EQ(unit.currentSpeed(), 0);
        EXPECT_EQ(station.waitingToken(), nullptr) << "the line is not kept for the unit";
    } else {
        EXPECT_EQ(station.waitingToken(), gripper.unitAt(0)) << "its place is kept for it";
    }
    runNoting(c.begin + 2.5);
    ASSERT_EQ(gripper.unitCount(), 1);
    EXPECT_EQ(gripper.unitAt(0)->number(), 1);
    EXPECT_EQ(station.waitingToken(), nullptr);
    runNoting(c.begin + 16);
    EXPECT_EQ(deletions, (Times{c.begin + 15}));
}

INSTANTIATE_TEST_SUITE_P(Origins, RobotLoadingTest,
                         testing::Values(LoadingCase{"FromAPlace", Origin::place, 13, true},
                                         LoadingCase{"FromABuffer", Origin::buffer, 3, true},
                                         LoadingCase{"FromALine", Origin::line, 8, false}),
                         ParamName<&LoadingCase::name>());

// Unit 2 follows unit 1 on the line 2 s later: it closes up to unit 1, its front 1 m short
// of the line's end (at 6), and stays there while the robot loads unit 1 (8-10).
TEST_F(RobotModelTest, AUnitBehindTheOneTheRobotLoadsOffALineWaitsBehindIt) {
    build(Origin::line);
    source->interval().setConstant(2);
    robot->loadingTime().setConstant(2);
    reset();
    runNoting(9.5);
    ProdElement& line = firstElement();
    ASSERT_GE(line.unitCount(), 2);
    MatToken& loaded = *line.unitAt(0);
    MatToken& behind = *line.unitAt(1);
    ASSERT_EQ(behind.number(), 2);
    behind.updatePosition(*controller, false);
    EXPECT_DOUBLE_EQ(behind.firstSegment()->pos, 4);
    EXPECT_TRUE(loaded.hasFlag(MatToken::waiting)) << "it waits at the exit for the robot";
    runNoting(11);
    behind.updatePosition(*controller, false);
    EXPECT_DOUBLE_EQ(behind.firstSegment()->pos, 5) << "it moved up once unit 1 had left";
}

// Line A at the robot's own angle, 0 degrees: a method that puts unit 1 onto the robot at 2,
// its front 2 m along the line, finds the robot there. The robot loads the unit where it stands
// (2-4) and has not taken it yet, so the method answers false; then it takes the unit and turns
// to B (4-10).
TEST_F(RobotModelTest, AUnitAMethodPutsOntoTheRobotOffALineIsLoadedWhereItStands) {
    build(Origin::line);
    setAngles({{"A", 0}, {"B", 180}});
    robot->loadingTime().setConstant(2);
    addTicker();
    reset();
    runNoting(2);
    ProdElement& line = firstElement();
    ASSERT_EQ(line.unitCount(), 1);
    MatToken& unit = *line.unitAt(0);
    EXPECT_EQ(runText("print .Model.A.Cont.insert(.Model.Robot)"),
              std::vector<std::string>{"false"});
    EXPECT_TRUE(Request("IsLoading").call(*robot).getBoolean());
    runNoting(3);
    ASSERT_EQ(line.unitCount(), 1) << "still on the line";
    unit.updatePosition(*controller, false);
    EXPECT_DOUBLE_EQ(unit.firstSegment()->pos, 2);
    EXPECT_EQ(robot->element()->unitCount(), 0);
    runNoting(5);
    EXPECT_EQ(line.unitCount(), 0);
    ASSERT_EQ(robot->element()->unitCount(), 1);
    EXPECT_EQ(robot->element()->unitAt(0), &unit);
    ASSERT_FALSE(turns.empty());
    EXPECT_EQ(turns.back().first, 4);
}

// Saved at 9, while unit 1 waits on the line for the loading to end (8-10), read into an empty
// model and run on, the robot takes the unit at 10 as before.
TEST_F(RobotModelTest, ARobotSavedWhileItLoadsOffALineGoesOnAsBefore) {
    build(Origin::line);
    robot->loadingTime().setConstant(2);
    reset();
    runNoting(9);
    const std::string during = reload();
    EXPECT_NE(during.find("rb_loadingUnloadingToken"), std::string::npos);
    EXPECT_EQ(reload(), during) << "read and written again";
    findBlocks();
    runNoting(24);
    EXPECT_EQ(deletions, (Times{23}));
}

// The robot fails for 3 s, 1 s into a loading or unloading time of 2 s: the time stands still
// meanwhile, wherever the unit lies, and the drain deletes unit 1 3 s later than it would have.
struct FailureCase {
    const char* name;
    // Loading from A, or unloading onto the belt.
    std::optional<Origin> from;
    double failAt;
    double deleted;
};

class RobotFailureTest : public RobotModelTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(RobotFailureTest, TheLoadingTimeStandsStillWhileTheRobotIsFailed) {
    const FailureCase& c = GetParam();
    if (c.from) {
        build(*c.from);
        robot->loadingTime().setConstant(2);
    } else {
        buildOntoBelt();
        robot->unloadingTime().setConstant(2);
    }
    addTicker();
    reset();
    runNoting(c.failAt);
    ASSERT_TRUE(Request("IsLoading").call(*robot).getBoolean());
    TolvaneObject& station = *robot->getCarrier();
    ASSERT_EQ(Request("Failed").boolean(true).assign(station).getErrorNumber(), 0u);
    runNoting(c.failAt + 3);
    EXPECT_TRUE(Request("IsLoading").call(*robot).getBoolean());
    ASSERT_EQ(Request("Failed").boolean(false).assign(station).getErrorNumber(), 0u);
    runNoting(c.deleted + 1);
    EXPECT_EQ(deletions, (Times{c.deleted}));
}

INSTANTIATE_TEST_SUITE_P(Loads, RobotFailureTest,
                         testing::Values(FailureCase{"LoadingOntoTheRobot", Origin::place, 14, 31},
                                         FailureCase{"LoadingOffALine", Origin::line, 9, 26},
                                         FailureCase{"UnloadingOntoABelt", std::nullopt, 17, 29.5}),
                         ParamName<&FailureCase::name>());

// The unit the robot loads off the line (8-10) is deleted at 9: the robot loads no more and
// takes unit 2 when it reaches the end of the line at 15 (loading 15-17, to B 17-20).
TEST_F(RobotModelTest, ARobotWhoseUnitIsDeletedWhileItLoadsItTakesTheNext) {
    build(Origin::line);
    robot->loadingTime().setConstant(2);
    addTicker();
    reset();
    runNoting(9);
    MatToken* loading = robot->loadingUnit();
    ASSERT_NE(loading, nullptr);
    loading->deleteObject();
    EXPECT_FALSE(Request("IsLoading").call(*robot).getBoolean());
    runNoting(31);
    EXPECT_EQ(deletions, (Times{30}));
}

// The robot is deleted at 9 while it loads unit 1 off the line (8-10): its loading time goes
// with it, and the unit stays on the line, stopped where it stood.
TEST_F(RobotModelTest, ARobotDeletedWhileItLoadsOffALineTakesItsLoadingTimeAlong) {
    build(Origin::line);
    robot->loadingTime().setConstant(2);
    addTicker();
    reset();
    runNoting(9);
    MatToken* loading = robot->loadingUnit();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->pendingEvent(), nullptr);
    robot->deleteObject();
    robot = nullptr;
    EXPECT_EQ(loading->pendingEvent(), nullptr);
    runOn(12, [] {});
    EXPECT_EQ(loading->element(), &firstElement());
}

// Reset while it loads unit 1 off the line (8-10), the robot forgets the loading, and unit 1,
// still at the end of the line, is free to go again: the robot turns to it (0-3), loads it anew
// (3-5) and takes it to B (5-8), which is done with it at 18.
TEST_F(RobotModelTest, ARobotResetWhileItLoadsOffALineLoadsTheUnitAnew) {
    build(Origin::line);
    robot->loadingTime().setConstant(2);
    reset();
    runNoting(9);
    ASSERT_TRUE(Request("IsLoading").call(*robot).getBoolean());
    reset();
    EXPECT_FALSE(Request("IsLoading").call(*robot).getBoolean());
    ProdElement& line = firstElement();
    ASSERT_EQ(line.unitCount(), 1);
    EXPECT_FALSE(line.unitAt(0)->hasFlag(MatToken::userStopped));
    deletions.clear();
    turns.clear();
    runNoting(19);
    EXPECT_EQ(deletions, (Times{18}));
    ASSERT_GE(turns.size(), 2u);
    EXPECT_EQ(Spans(turns.begin(), turns.begin() + 2), (Spans{{0, 3}, {5, 8}}));
}

} // namespace

namespace {

// Line A and place C feed the robot one unit each; the robot loads for 2 s. It turns to A
// (5-8) and loads unit 1 off the line (8-10); C's unit is done at 8.5 and waits for the robot.
class RobotWithTwoFeedsTest : public RobotModelTest {
protected:
    void build() {
        RobotModelTest::build(Origin::line);
        source->setNumber(1);
        auto* feed = add<NwSource>("Feed");
        c = add<Place>("C");
        feed->path().assignObject(part);
        feed->setNumber(1);
        MatCarrier::carrierOf(c)->procTime().setConstant(8.5);
        connect(feed, c);
        connect(c, robot);
        setAngles({{"A", 90}, {"B", 180}, {"C", 270}});
        robot->loadingTime().setConstant(2);
        addTicker();
    }

    Place* c = nullptr;
};

// Unit 1 is deleted at 9: the robot loads no more and turns to C at once (9-15), loads its
// unit (15-17) and takes it to B (17-20), which is done with it at 30.
TEST_F(RobotWithTwoFeedsTest, TheUnitDeletedWhileLoadedOffALineLetsTheRobotFetchTheNext) {
    build();
    reset();
    runNoting(9);
    ASSERT_TRUE(Request("IsLoading").call(*robot).getBoolean());
    ASSERT_EQ(MatCarrier::carrierOf(c)->getElement()->unitCount(), 1);
    robot->loadingUnit()->deleteObject();
    EXPECT_FALSE(Request("IsLoading").call(*robot).getBoolean());
    runNoting(31);
    ASSERT_GE(turns.size(), 3u);
    EXPECT_EQ(Spans(turns.end() - 2, turns.end()), (Spans{{9, 15}, {17, 20}}));
    EXPECT_EQ(deletions, (Times{30}));
}

} // namespace

namespace {

// The unit is on the robot at 13 and loads until 15. From 14 on the station waits for its
// entrance control before actions: the loading ends, but the robot does not send the unit on
// until that is over at 16; then it turns to B (16-19).
TEST_F(RobotModelTest, TheRobotSendsNoUnitOnWhileItsEntranceControlIsToRun) {
    build();
    robot->loadingTime().setConstant(2);
    addTicker();
    reset();
    runNoting(14);
    MatCarrier& station = *MatCarrier::carrierOf(robot);
    station.setRunFlag(MatCarrier::waitForAction, true);
    runNoting(16);
    EXPECT_FALSE(Request("IsLoading").call(*robot).getBoolean());
    EXPECT_FALSE(robot->isTurning());
    ASSERT_EQ(robot->element()->unitCount(), 1);
    station.setRunFlag(MatCarrier::waitForAction, false);
    robot->chooseTarget(*robot->element()->unitAt(0));
    runNoting(20);
    ASSERT_GE(turns.size(), 2u);
    EXPECT_EQ(turns[1], (std::pair<double, double>{16, 19}));
}

} // namespace

namespace {

// The robot's station runs its entrance control before actions. Unit 1 comes onto the robot
// at 13 and A keeps its place while it loads; the loading time is drawn only once the control
// has run, so a loading time the control sets is the one the unit loads for, and without one
// the robot turns on at once.
struct ControlFirstCase {
    const char* name;
    const char* control;
    double loading;
    // The turn to B after the loading.
    std::pair<double, double> toB;
};

class RobotControlFirstTest : public RobotModelTest,
                              public testing::WithParamInterface<ControlFirstCase> {};

TEST_P(RobotControlFirstTest, TheLoadingTimeIsDrawnAfterTheEntranceControl) {
    const ControlFirstCase& c = GetParam();
    build();
    methodInFrame("Entry", c.control);
    ASSERT_EQ(Request("EntranceCtrl").text("Entry").assign(*robot).getErrorNumber(), 0u);
    ASSERT_EQ(Request("EntranceCtrlBeforeActions").boolean(true).assign(*robot).getErrorNumber(),
              0u);
    robot->loadingTime().setConstant(c.loading);
    addTicker();
    reset();
    runPumping(14);
    ASSERT_EQ(robot->element()->unitCount(), 1);
    const bool loads = c.toB.first > 14;
    EXPECT_EQ(Request("IsLoading").call(*robot).getBoolean(), loads);
    EXPECT_EQ(firstElement().waitingToken(), loads ? robot->element()->unitAt(0) : nullptr)
        << "A keeps its place for the unit while it loads";
    runPumping(c.toB.second + 11);
    ASSERT_GE(turns.size(), 2u);
    EXPECT_EQ(turns[1], c.toB);
    EXPECT_EQ(deletions, (Times{c.toB.second + 10}));
}

INSTANTIATE_TEST_SUITE_P(
    Controls, RobotControlFirstTest,
    testing::Values(ControlFirstCase{"KeepingTheTime", "print \"in\"\n", 2, {15, 18}},
                    ControlFirstCase{"SettingTheTime", "?.LoadingTime := 4\n", 2, {17, 20}},
                    ControlFirstCase{"WithoutLoadingTime", "print \"in\"\n", 0, {13, 16}}),
    ParamName<&ControlFirstCase::name>());

} // namespace

namespace {

// The robot's station is failed and paused at once for a while, 1 s into a loading or unloading
// time of 2 s or into the turn to B (13-16): one interruption begins at t, the other at t + 1,
// the first ends at t + 2 and the second at t + 4. The time stands still until both are over,
// and the drain deletes unit 1 4 s later than it would have.
struct FailedAndPausedCase {
    const char* name;
    // Loading from A, unloading onto the belt, or no loading time and the turn to B.
    std::optional<Origin> from;
    bool unloads;
    bool pausedFirst;
    double at;
    double deleted;
};

class RobotFailedAndPausedTest : public RobotModelTest,
                                 public testing::WithParamInterface<FailedAndPausedCase> {};

TEST_P(RobotFailedAndPausedTest, TheTimeStandsStillUntilBothAreOver) {
    const FailedAndPausedCase& c = GetParam();
    const bool loads = c.from.has_value() || c.unloads;
    if (c.unloads) {
        buildOntoBelt();
        robot->unloadingTime().setConstant(2);
    } else {
        build(c.from.value_or(Origin::place));
        robot->loadingTime().setConstant(c.from ? 2 : 0);
    }
    addTicker();
    reset();
    runNoting(c.at);
    ASSERT_EQ(Request("IsLoading").call(*robot).getBoolean(), loads);
    ASSERT_EQ(robot->isTurning(), !loads);
    TolvaneObject& station = *robot->getCarrier();
    const char* first = c.pausedFirst ? "Pause" : "Failed";
    const char* second = c.pausedFirst ? "Failed" : "Pause";
    ASSERT_EQ(Request(first).boolean(true).assign(station).getErrorNumber(), 0u);
    runNoting(c.at + 1);
    ASSERT_EQ(Request(second).boolean(true).assign(station).getErrorNumber(), 0u);
    runNoting(c.at + 2);
    ASSERT_EQ(Request(first).boolean(false).assign(station).getErrorNumber(), 0u);
    runNoting(c.at + 3.5);
    EXPECT_EQ(Request("IsLoading").call(*robot).getBoolean(), loads) << "still " << second;
    EXPECT_FALSE(robot->isTurning()) << "still " << second;
    runNoting(c.at + 4);
    ASSERT_EQ(Request(second).boolean(false).assign(station).getErrorNumber(), 0u);
    runNoting(c.deleted + 1);
    EXPECT_EQ(deletions, (Times{c.deleted}));
}

INSTANTIATE_TEST_SUITE_P(
    Loads, RobotFailedAndPausedTest,
    testing::Values(
        FailedAndPausedCase{"LoadingOntoTheRobot", Origin::place, false, false, 14, 32},
        FailedAndPausedCase{"LoadingOffALine", Origin::line, false, false, 9, 27},
        FailedAndPausedCase{"UnloadingOntoABelt", std::nullopt, true, false, 17, 30.5},
        FailedAndPausedCase{"Turning", std::nullopt, false, false, 14, 30},
        FailedAndPausedCase{"LoadingOntoTheRobotPausedFirst", Origin::place, false, true, 14, 32},
        FailedAndPausedCase{"LoadingOffALinePausedFirst", Origin::line, false, true, 9, 27},
        FailedAndPausedCase{"UnloadingOntoABeltPausedFirst", std::nullopt, true, true, 17, 30.5},
        FailedAndPausedCase{"TurningPausedFirst", std::nullopt, false, true, 14, 30}),
    ParamName<&FailedAndPausedCase::name>());

} // namespace

namespace {

// The robot's station runs its entrance control before actions and has a set-up time of 5 s.
// Unit 1 comes onto the robot at 13 to load for 2 s; once the control has run, the robot takes
// the unit as it is, and its station does not set up for it. The robot loads 13-15, turns to B
// 15-18, and B is done with the unit at 28.
TEST_F(RobotModelTest, AfterItsEntranceControlTheRobotSetsUpForNoUnit) {
    build();
    methodInFrame("Entry", "print \"in\"\n");
    ASSERT_EQ(Request("EntranceCtrl").text("Entry").assign(*robot).getErrorNumber(), 0u);
    ASSERT_EQ(Request("EntranceCtrlBeforeActions").boolean(true).assign(*robot).getErrorNumber(),
              0u);
    MatCarrier::carrierOf(robot)->prepTime().setConstant(5);
    robot->loadingTime().setConstant(2);
    addTicker();
    reset();
    runPumping(14);
    EXPECT_TRUE(Request("IsLoading").call(*robot).getBoolean());
    EXPECT_FALSE(MatCarrier::carrierOf(robot)->isSettingUp());
    runPumping(29);
    ASSERT_GE(turns.size(), 2u);
    EXPECT_EQ(turns[1], (std::pair<double, double>{15, 18}));
    EXPECT_EQ(deletions, (Times{28}));
}

} // namespace

namespace {

// The robot's station rests in standby from 1 s on and takes 4 s to become operational. Unit 1
// comes onto the robot at 13, which powers the station up until 17; the turn to B waits for
// that, runs 17-20, and B is done with the unit at 30. With its entrance control before actions
// the robot takes the unit once the control has run, at 13 as well.
struct PoweringCase {
    const char* name;
    bool controlFirst;
};

class RobotPoweringTest : public RobotModelTest,
                          public testing::WithParamInterface<PoweringCase> {};

TEST_P(RobotPoweringTest, TheRobotTurnsOnceItsStationHasPoweredUpForTheUnit) {
    build();
    if (GetParam().controlFirst) {
        methodInFrame("Entry", "print \"in\"\n");
        ASSERT_EQ(Request("EntranceCtrl").text("Entry").assign(*robot).getErrorNumber(), 0u);
        ASSERT_EQ(
            Request("EntranceCtrlBeforeActions").boolean(true).assign(*robot).getErrorNumber(), 0u);
    }
    ASSERT_EQ(Request("EnergyActive").boolean(true).assign(*robot).getErrorNumber(), 0u);
    ASSERT_EQ(Request("TransitionTimeStandbyToOperational")
                  .number(4, TransientObject::kindTime)
                  .assign(*robot)
                  .getErrorNumber(),
              0u);
    addTicker();
    reset();
    runPumping(1);
    ASSERT_EQ(Request("EnergyCurrentState").text("Standby").assign(*robot).getErrorNumber(), 0u);
    runPumping(14);
    const MatCarrier& station = *MatCarrier::carrierOf(robot);
    EXPECT_TRUE(station.isPoweringUpDown());
    EXPECT_FALSE(robot->isTurning()) << "no turn while the station powers up";
    runPumping(31);
    ASSERT_GE(turns.size(), 2u);
    EXPECT_EQ(turns[1], (std::pair<double, double>{17, 20}));
    EXPECT_EQ(deletions, (Times{30}));
    EXPECT_DOUBLE_EQ(Request("StatEnergyStandbyTime").call(*robot).getNumber(), 12);
}

INSTANTIATE_TEST_SUITE_P(Entries, RobotPoweringTest,
                         testing::Values(PoweringCase{"EntranceControlAfterEntry", false},
                                         PoweringCase{"EntranceControlBeforeActions", true}),
                         ParamName<&PoweringCase::name>());

} // namespace
