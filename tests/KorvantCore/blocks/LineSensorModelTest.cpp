// Sensors on a conveyor line in running models: a source makes a part 1 m long (booking point
// at the front) every 20 s onto a 10-m line at 1 m/s, which feeds a drain. A sensor's control
// prints what it was called with and, as the model asks, slows the line. The times are worked
// out by hand.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorClient.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/elements/SensorListEditor.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/ClassReplacement.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/blocks/LineModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/KorvantCore/util/ErrorBoxesApart.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = TimedRunTest::Lines;
using Times = std::vector<double>;

constexpr const char* slowingControl =
    "param SensorID: integer, Front: boolean\n"
    "print SensorID, \" \", Front, \" \", ?.name, \" \", @.name\n"
    "?.Speed := 0.5\n";

class LineSensorModelTest : public TimedRunTest {
protected:
    void build(double interval = 20) {
        source = add<NwSource>("Source");
        line = add<Line>("Line");
        drain = add<Drain>("Drain");
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(interval);
        connect(source, line);
        connect(line, drain);
        LineModelTest::setLength(line, 10);
    }
    PE_ActiveLine& conveyor() const { return LineModelTest::conveyorOf(line); }
    SensorList& sensors() const { return conveyor().sensors(); }
    // createSensor(position, position type, control [, front, rear]) on the line; its id.
    std::int32_t createSensor(double position, const char* type, const char* control,
                              bool front = true, bool rear = false) {
        Request create("createSensor");
        create.number(position).text(type).text(control).boolean(front).boolean(rear);
        const TransientObject& id = create.call(conveyor());
        EXPECT_EQ(id.getKind(), TransientObject::kindInteger) << id.getErrorText();
        return id.getInteger();
    }
    Sensor& sensor(std::int32_t id) const {
        Sensor* found = sensors().findId(id);
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    // The drain's deletions, seen after every event of a run on.
    Times deletionsUntil(double end) {
        ProdElement& deleting = *MatCarrier::carrierOf(drain)->getElement();
        Times deletions;
        runOn(end, [&] {
            while (static_cast<std::size_t>(Request("StatDeleted").call(deleting).getInteger()) >
                   deletions.size())
                deletions.push_back(controller->now());
        });
        return deletions;
    }

    // A class of lines in the model of the given length with sensors at the positions.
    Line* classLine(const char* name, std::initializer_list<double> positions, double length = 10) {
        auto* made = new Line(nullptr, NwObj::modeDerive);
        made->setName(name, static_cast<int>(std::strlen(name)));
        EXPECT_TRUE(root->adopt(made, false));
        LineModelTest::setLength(made, length);
        for (double position : positions)
            EXPECT_GT(Request("createSensor")
                          .number(position)
                          .call(LineModelTest::conveyorOf(made))
                          .getInteger(),
                      0);
        return made;
    }

    NwSource* source = nullptr;
    Line* line = nullptr;
    Drain* drain = nullptr;
};

// The front of the first part reaches the sensor at 5: the control runs with the sensor's id
// and true, the line as "?" and the part as "@", and the line runs at 0.5 m/s from then on:
// 10 s for the other 5 m, 20 s for the whole line for the parts after it.
TEST_F(LineSensorModelTest, AUnitsFrontReachingASensorQueuesItsControl) {
    methodInFrame("SensorControl", slowingControl);
    build();
    EXPECT_EQ(createSensor(5, "Length", "SensorControl"), 1);
    EXPECT_EQ(runWith(61, {}),
              (Lines{"1 true Line Part @5", "1 true Line Part @30", "1 true Line Part @50"}));
    EXPECT_EQ(log.deleted, (Times{15, 40, 60}));
}

struct BarrierCase {
    const char* what;
    const char* parameters;
    const char* body;
    Lines printed;
};

class LightBarrierTest : public LineSensorModelTest,
                         public ::testing::WithParamInterface<BarrierCase> {};

// A light barrier with Front and Rear at 5 m fires as the part's front passes it at 5 and as
// its rear does at 6; the control takes as many of the id and the Front flag as it declares.
TEST_P(LightBarrierTest, ALightBarrierFiresAsTheUnitCoversAndLeavesIt) {
    const BarrierCase& c = GetParam();
    methodInFrame("SensorControl", std::string(c.parameters) + c.body);
    build();
    const std::int32_t id = createSensor(5, "Length", "SensorControl", true, true);
    ASSERT_EQ(Request("LightBarrierMode").boolean(true).assign(sensor(id)).getErrorNumber(), 0u);
    EXPECT_EQ(runWith(10, {}), c.printed);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, LightBarrierTest,
    ::testing::Values(
        BarrierCase{"both", "param SensorID: integer, Front: boolean\n",
                    "print SensorID, \" \", Front\n", Lines{"1 true @5", "1 false @6"}},
        BarrierCase{"id", "param SensorID: integer\n", "print SensorID\n", Lines{"1 @5", "1 @6"}},
        BarrierCase{"none", "", "print \"passed\"\n", Lines{"passed @5", "passed @6"}}),
    ParamName<&BarrierCase::what>());

struct FollowingCase {
    const char* what;
    double interval;
    bool lightBarrier;
    Lines printed;
};

class FollowingUnitTest : public LineSensorModelTest,
                          public ::testing::WithParamInterface<FollowingCase> {};

// Parts follow each other 1 m (every 2 s) or 2 m (every 3 s) apart: the front of each reaches
// the sensor at 5 m one interval after the part before it, although that part's front had not
// reached it yet when the part behind planned its way.
TEST_P(FollowingUnitTest, EveryFollowingUnitFiresTheSensorOnItsWay) {
    const FollowingCase& c = GetParam();
    methodInFrame("SensorControl", "param SensorID: integer, Front: boolean\nprint Front\n");
    build(c.interval);
    const std::int32_t id = createSensor(5, "Length", "SensorControl");
    if (c.lightBarrier) {
        ASSERT_EQ(Request("LightBarrierMode").boolean(true).assign(sensor(id)).getErrorNumber(),
                  0u);
    }
    EXPECT_EQ(runWith(14.5, {}), c.printed);
}

INSTANTIATE_TEST_SUITE_P(
    Sensors, FollowingUnitTest,
    ::testing::Values(FollowingCase{"closeBehind", 2, false,
                                    Lines{"true @5", "true @7", "true @9", "true @11", "true @13"}},
                      FollowingCase{"gapBehind", 3, false,
                                    Lines{"true @5", "true @8", "true @11", "true @14"}},
                      FollowingCase{"closeBehindBarrier", 2, true,
                                    Lines{"true @5", "true @7", "true @9", "true @11", "true @13"}},
                      FollowingCase{"gapBehindBarrier", 3, true,
                                    Lines{"true @5", "true @8", "true @11", "true @14"}}),
    ParamName<&FollowingCase::what>());

// The leading end of a part went from 2 m to 6 m since its last update: the light barriers it
// passed on the way fire with true, the first in its direction of motion remembered; a barrier
// where the end stood at either update is left to the end's sensor event, a plain sensor to
// its own.
TEST_F(LineSensorModelTest, ALeadingEndPassingLightBarriersFiresThem) {
    methodInFrame("SensorControl",
                  "param SensorID: integer, Front: boolean\nprint SensorID, \" \", Front\n");
    build(100);
    for (double position : {2.0, 3.0, 4.0, 5.0, 6.0}) {
        const std::int32_t id = createSensor(position, "Length", "SensorControl", true, true);
        if (position != 5) {
            ASSERT_EQ(Request("LightBarrierMode").boolean(true).assign(sensor(id)).getErrorNumber(),
                      0u);
        }
    }
    runWith(1, {});
    auto* unit = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
    const char* error = nullptr;
    ASSERT_TRUE(unit->moveByMethod(MatToken::transferByInsert, line, 9.5, controller, error));
    unit->setLastSensorFrontPos(-1);
    conveyor().leadingEndPassed(*unit, 2, 6);
    EXPECT_EQ(unit->lastSensorFrontPos(), 4);
    controller->setEnd(1.5);
    controller->requestStart(false);
    Lines printed = pumpAll();
    std::sort(printed.begin(), printed.end());
    EXPECT_EQ(printed, (Lines{"2 true @1", "3 true @1"}));
}

// A part put with its front at 5.5 m lies over the light barrier at 5 m: the barrier fires at
// once with true, and with false when the rear passes it half a metre later.
TEST_F(LineSensorModelTest, AUnitPlacedOverALightBarrierFiresItAtOnce) {
    methodInFrame("SensorControl", "param SensorID: integer, Front: boolean\nprint Front\n");
    build(100);
    const std::int32_t id = createSensor(5, "Length", "SensorControl", true, true);
    ASSERT_EQ(Request("LightBarrierMode").boolean(true).assign(sensor(id)).getErrorNumber(), 0u);
    runWith(1, {});
    auto* unit = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
    const char* error = nullptr;
    ASSERT_TRUE(unit->moveByMethod(MatToken::transferByInsert, line, 5.5, controller, error));
    EXPECT_EQ(unit->lastSensorFrontPos(), 5);
    controller->setEnd(1.6);
    controller->requestStart(false);
    EXPECT_EQ(pumpAll(), (Lines{"true @1", "false @1.5"}));
}

// Where sensors stand and which ids they get.
TEST_F(LineSensorModelTest, SensorsAtOnePositionKeepTheOrderTheyCameIn) {
    build();
    const std::int32_t first = createSensor(4, "Length", "");
    const std::int32_t ahead = createSensor(0.2, "Relative", "");
    const std::int32_t second = createSensor(2, "Length", "");
    const std::int32_t third = createSensor(0.4, "Relative", "");
    EXPECT_EQ((std::vector<std::int32_t>{first, ahead, second, third}),
              (std::vector<std::int32_t>{1, 2, 3, 4}));
    std::vector<std::int32_t> order;
    for (std::int32_t i = 1; i <= Request("NumSensors").call(conveyor()).getInteger(); ++i) {
        Request number("sensorNo");
        EXPECT_NE(number.integer(i).call(conveyor()).getKind(), TransientObject::kindError) << i;
        order.push_back(sensors().at(i - 1)->id());
    }
    // 2 m (0.2 of 10), 2 m, 4 m, 4 m (0.4 of 10).
    EXPECT_EQ(order, (std::vector<std::int32_t>{2, 3, 1, 4}));
}

struct RefusedCase {
    const char* what;
    const char* member;
    std::int32_t argument;
    std::uint32_t error;
};

class RefusedSensorMemberTest : public LineSensorModelTest,
                                public ::testing::WithParamInterface<RefusedCase> {};

// Refused calls report their error and leave the list as it was.
TEST_P(RefusedSensorMemberTest, ARefusedCallLeavesTheListAlone) {
    const RefusedCase& c = GetParam();
    build();
    createSensor(4, "Length", "");
    createSensor(6, "Length", "");
    Request request(c.member);
    if (std::string(c.member) == "createSensor")
        request.number(c.argument);
    else
        request.integer(c.argument);
    EXPECT_EQ(request.call(conveyor()).getErrorNumber(), c.error);
    EXPECT_EQ(sensors().count(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Members, RefusedSensorMemberTest,
    ::testing::Values(RefusedCase{"numberZero", "sensorNo", 0, SensorList::noSensorMessage},
                      RefusedCase{"numberAfterLast", "sensorNo", 3, SensorList::noSensorMessage},
                      RefusedCase{"unknownId", "sensorID", 7, SensorList::noSensorMessage},
                      RefusedCase{"deleteUnknown", "deleteSensor", 7, SensorList::noSensorMessage},
                      RefusedCase{"negativePosition", "createSensor", -1,
                                  SensorList::argumentOutOfRangeMessage}),
    ParamName<&RefusedCase::what>());

struct UnnumberedCase {
    const char* what;
    const char* member;
    double argument;
};

class UnnumberedSensorArgumentTest : public LineSensorModelTest,
                                     public ::testing::WithParamInterface<UnnumberedCase> {};

// A real beyond every whole number of the list, or none at all, names no sensor: the call says
// so, the list keeps its sensors, and the sensor of id 1 is not taken for it.
TEST_P(UnnumberedSensorArgumentTest, ARealBeyondEveryNumberNamesNoSensor) {
    const UnnumberedCase& c = GetParam();
    build();
    createSensor(4, "Length", "");
    createSensor(6, "Length", "");
    Request request(c.member);
    const TransientObject& result = request.number(c.argument).call(conveyor());
    if (std::string(c.member) == "existsSensorID")
        EXPECT_FALSE(result.getBoolean());
    else
        EXPECT_EQ(result.getErrorNumber(), SensorList::noSensorMessage);
    EXPECT_EQ(sensors().count(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Members, UnnumberedSensorArgumentTest,
    ::testing::Values(UnnumberedCase{"numberBeyond32Bits", "sensorNo", 4294967297.0},
                      UnnumberedCase{"idBeyond32Bits", "sensorID", 4294967297.0},
                      UnnumberedCase{"existsBeyond32Bits", "existsSensorID", 4294967297.0},
                      UnnumberedCase{"deleteBeyond32Bits", "deleteSensor", 4294967297.0},
                      UnnumberedCase{"idNaN", "sensorID", std::nan("")},
                      UnnumberedCase{"numberInfinite", "sensorNo", HUGE_VAL},
                      UnnumberedCase{"idMinusInfinite", "sensorID", -HUGE_VAL},
                      UnnumberedCase{"existsHuge", "existsSensorID", 1e300},
                      UnnumberedCase{"deleteMinusHuge", "deleteSensor", -1e300},
                      UnnumberedCase{"deleteNaN", "deleteSensor", std::nan("")}),
    ParamName<&UnnumberedCase::what>());

// An id a derived line uses is not handed out by its origin's line either.
TEST_F(LineSensorModelTest, AnIdUsedInADerivedLineIsNotHandedOut) {
    auto* classLine = new Line(nullptr, NwObj::modeDerive);
    classLine->setName("ClassLine", 9);
    ASSERT_TRUE(root->adopt(classLine, false));
    SensorList& origin = LineModelTest::conveyorOf(classLine).sensors();
    auto* derived = static_cast<Line*>(NwObj::cloneAndRepair(classLine, NwObj::modeDerive));
    place(derived, "Derived");
    SensorList& own = LineModelTest::conveyorOf(derived).sensors();
    ASSERT_EQ(
        Request("createSensor").number(1).call(LineModelTest::conveyorOf(derived)).getInteger(), 1);
    EXPECT_EQ(origin.nextFreeId(1), 2);
    ASSERT_EQ(
        Request("createSensor").number(3).call(LineModelTest::conveyorOf(classLine)).getInteger(),
        2);
    // The derived line has its own sensor and the one it inherits.
    ASSERT_EQ(own.count(), 2);
    EXPECT_EQ(own.findId(2)->origin(), origin.findId(2));
    EXPECT_EQ(Request("deleteSensor")
                  .integer(2)
                  .call(LineModelTest::conveyorOf(derived))
                  .getErrorNumber(),
              SensorList::inheritedSensorMessage);
    delete origin.findId(2);
    EXPECT_EQ(own.findId(2), nullptr) << "gone with its origin";
}

// Two sensors in one message are named each by its own path.
TEST_F(LineSensorModelTest, EachSensorIsNamedByItsOwnPath) {
    build();
    createSensor(4, "Length", "");
    createSensor(6, "Length", "");
    const std::string both =
        ResMessage::loadUtf8With3(Sensor::missingMethodMessage, MsgArg::fromString("control"),
                                  MsgArg::fromString(sensor(1).getPath()->c_str()),
                                  MsgArg::fromString(sensor(2).getPath()->c_str()))
            .formatUtf8();
    EXPECT_NE(both.find(".Model.Line.sensorID(1)"), std::string::npos) << both;
    EXPECT_NE(both.find(".Model.Line.sensorID(2)"), std::string::npos) << both;
    EXPECT_NE(sensor(1).tooltipText(), sensor(2).tooltipText());
    EXPECT_EQ(sensor(1).tooltipText().rfind("Sensor-ID: 1\n", 0), 0u) << sensor(1).tooltipText();
}

// Saved with the model

// Written at 7, when the line runs at 0.5 m/s with the part's front at 6 m, the model reads
// back as written and runs on alike: the drain deletes at 15, 40 and 60.
TEST_F(LineSensorModelTest, ASensorModelSavedMidRunRunsOnAlike) {
    add<Method>("SensorControl")->core().setSource(slowingControl);
    build();
    createSensor(5, "Length", "SensorControl");
    runWith(7, {});
    ASSERT_EQ(conveyor().currentSpeed(), 0.5);
    const std::string first = reload();
    EXPECT_NE(first.find("\nSensorlist {\nthis "), std::string::npos);
    EXPECT_EQ(first.find("\nid "), std::string::npos) << "a sensor of id 1 writes none";
    EXPECT_EQ(reload(), first);
    line = dynamic_cast<Line*>(frame->findChild("Line"));
    drain = dynamic_cast<Drain*>(frame->findChild("Drain"));
    ASSERT_TRUE(line && drain);
    ASSERT_EQ(sensors().count(), 1);
    EXPECT_EQ(sensors().at(0)->id(), 1);
    EXPECT_EQ(sensors().at(0)->absolutePosition(), 5);
    EXPECT_EQ(deletionsUntil(61), (Times{15, 40, 60}));
}

TEST_F(LineSensorModelTest, ALineWithoutSensorsWritesNoSensorList) {
    build();
    EXPECT_EQ(reload().find("Sensorlist"), std::string::npos);
}

struct SensorTextCase {
    const char* what;
    // Replaces the sensor's position line.
    const char* position;
    double absolute;
    double member;
};

class SensorPositionTextTest : public LineSensorModelTest,
                               public ::testing::WithParamInterface<SensorTextCase> {};

// A position line reads as metres with "l" and as a share of the 10-m line with "r"; a number
// that is not finite puts the sensor at the entrance.
TEST_P(SensorPositionTextTest, APositionIsReadByItsSuffix) {
    const SensorTextCase& c = GetParam();
    build();
    createSensor(4, "Length", "");
    reload([&](std::string& text) {
        const std::size_t at = text.find("\nposition 4l\n");
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at + 1, 11, c.position);
    });
    line = dynamic_cast<Line*>(frame->findChild("Line"));
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(sensors().count(), 1);
    EXPECT_DOUBLE_EQ(sensors().at(0)->absolutePosition(), c.absolute);
    EXPECT_DOUBLE_EQ(Request("Position").call(*sensors().at(0)).getNumber(), c.member);
}

INSTANTIATE_TEST_SUITE_P(Texts, SensorPositionTextTest,
                         ::testing::Values(SensorTextCase{"metres", "position 2.5l", 2.5, 2.5},
                                           SensorTextCase{"share", "position 0.25r", 2.5, 0.25},
                                           SensorTextCase{"infinite", "position ir", 0, 0}),
                         ParamName<&SensorTextCase::what>());

struct SensorIdTextCase {
    const char* what;
    // Saved id lines and the lines that replace them.
    std::vector<std::pair<const char*, const char*>> edits;
    std::vector<const char*> reported;
};

class SensorIdTextTest : public LineSensorModelTest,
                         public ::testing::WithParamInterface<SensorIdTextCase> {};

// Ids a file cannot hold, and an id read a second time, which would leave the later sensor
// unreachable by it, are replaced by free ones, each with a console line; every sensor keeps
// its position.
TEST_P(SensorIdTextTest, AnIdThatCannotBeUsedIsReplacedByAFreeOne) {
    const SensorIdTextCase& c = GetParam();
    build();
    createSensor(4, "Length", "");
    createSensor(6, "Length", "");
    createSensor(8, "Length", "");
    ConsoleRecorder recorder;
    reload([&](std::string& text) {
        for (const auto& [saved, replacement] : c.edits) {
            const std::size_t at = text.find("\n" + std::string(saved) + "\n");
            ASSERT_NE(at, std::string::npos) << saved << "\n" << text;
            text.replace(at + 1, std::strlen(saved), replacement);
        }
    });
    line = dynamic_cast<Line*>(frame->findChild("Line"));
    ASSERT_NE(line, nullptr);
    std::vector<std::int32_t> ids;
    for (std::int32_t i = 0; i < sensors().count(); ++i)
        ids.push_back(sensors().at(i)->id());
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_DOUBLE_EQ(sensor(1).position(), 4);
    EXPECT_DOUBLE_EQ(sensor(2).position(), 6);
    EXPECT_DOUBLE_EQ(sensor(3).position(), 8);
    for (const char* report : c.reported)
        EXPECT_NE(recorder.output.find(report), std::string::npos) << report << "\n"
                                                                   << recorder.output;
}

INSTANTIATE_TEST_SUITE_P(
    Ids, SensorIdTextTest,
    ::testing::Values(SensorIdTextCase{"damaged",
                                       {{"id 2", "id 0"}, {"id 3", "id -3"}},
                                       {".Model.Line: sensor id 0 read as 2",
                                        ".Model.Line: sensor id -3 read as 3"}},
                      SensorIdTextCase{
                          "readTwice", {{"id 3", "id 1"}}, {".Model.Line: sensor id 1 read as 3"}}),
    ParamName<&SensorIdTextCase::what>());

// A line taking over the values of another takes, sensor by sensor of one id, each setting in
// which the other differs as its own, and copies the sensors it has no id of.
TEST_F(LineSensorModelTest, ALineTakingTheValuesOfAnotherTakesItsSensors) {
    methodInFrame("SensorControl", slowingControl);
    build();
    createSensor(2, "Length", "");
    auto* other = add<Line>("Other");
    LineModelTest::setLength(other, 10);
    PE_ActiveLine& from = LineModelTest::conveyorOf(other);
    Request first("createSensor");
    ASSERT_EQ(first.number(5)
                  .text("Length")
                  .text("SensorControl")
                  .boolean(false)
                  .boolean(true)
                  .call(from)
                  .getInteger(),
              1);
    ASSERT_EQ(Request("createSensor").number(8).call(from).getInteger(), 2);
    ASSERT_EQ(Request("LightBarrierMode")
                  .boolean(true)
                  .assign(*from.sensors().findId(1))
                  .getErrorNumber(),
              0u);

    std::unique_ptr<MemberList> rows = MatCarrier::members.collectVisibleMembers();
    line->copyMemberValuesFrom(other, *rows, true);
    ASSERT_EQ(sensors().count(), 2);
    Sensor& taken = sensor(1);
    EXPECT_EQ(taken.absolutePosition(), 5);
    EXPECT_FALSE(taken.hasFlag(Sensor::front));
    EXPECT_TRUE(taken.hasFlag(Sensor::rear));
    EXPECT_TRUE(taken.hasFlag(Sensor::lightBarrier));
    EXPECT_NE(Request("Ctrl").call(taken).getObjectInContext(), nullptr);
    EXPECT_EQ(sensor(2).absolutePosition(), 8);
    EXPECT_EQ(sensor(2).origin(), nullptr) << "a copy of its own";
}

// Whatever holds a sensor hears of the line going on after a stop, once, with front false and
// no unit.
TEST_F(LineSensorModelTest, ALineGoingOnAfterAStopTellsWhatHoldsItsSensors) {
    struct Holder : SensorClient {
        void sensorTriggered(Node& station, std::int32_t id, bool atFront,
                             MatToken* unit) override {
            heard.push_back(std::string(station.getName()) + " " + std::to_string(id) +
                            (atFront ? " front" : " rear") + (unit ? " unit" : ""));
        }
        std::vector<std::string> heard;
    } holder;
    build(100);
    createSensor(4, "Length", "");
    runWith(1, {});
    // Taken after the reset that starts the run, as a robot takes its sensor.
    ASSERT_TRUE(sensor(1).reserveFor(holder));
    ASSERT_EQ(Request("Stopped").boolean(true).assign(*line).getErrorNumber(), 0u);
    EXPECT_TRUE(holder.heard.empty());
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*line).getErrorNumber(), 0u);
    EXPECT_EQ(holder.heard, (std::vector<std::string>{"Line 1 rear"}));
    sensor(1).release(holder);
}

// A reset lets go of whatever held a sensor: the next run's holder may take it.
TEST_F(LineSensorModelTest, AResetLetsGoOfWhatHoldsASensor) {
    struct Holder : SensorClient {
        void sensorTriggered(Node&, std::int32_t, bool, MatToken*) override { ++heard; }
        int heard = 0;
    } first, next;
    build();
    createSensor(4, "Length", "");
    runWith(1, {});
    ASSERT_TRUE(sensor(1).reserveFor(first));
    controller->setEnd(6);
    controller->requestStart(false);
    pumpAll();
    EXPECT_EQ(first.heard, 1) << "the part's front passed at 4";
    EXPECT_FALSE(sensor(1).reserveFor(next));
    resetAll();
    EXPECT_EQ(sensor(1).reservation(), nullptr);
    EXPECT_TRUE(sensor(1).reserveFor(next));
    sensor(1).release(next);
}

// The sensors that run their control only for vehicles bound to a destination name it; the
// objects are found from the last sensor on.
TEST_F(LineSensorModelTest, TheDestinationsOfTheSensorsAreCollected) {
    build();
    for (auto [position, destination] :
         {std::pair<double, NwObj*>{2, drain}, {4, nullptr}, {6, source}}) {
        Request create("createSensor");
        create.number(position).text("Length").text("").boolean(true).boolean(false);
        if (destination)
            create.object(destination);
        ASSERT_EQ(create.call(conveyor()).getKind(), TransientObject::kindInteger);
    }
    ASSERT_TRUE(sensor(1).hasFlag(Sensor::ifDestination));
    ASSERT_FALSE(sensor(2).hasFlag(Sensor::ifDestination));
    std::vector<NwObj*> destinations;
    sensors().collectDestinations(destinations);
    EXPECT_EQ(destinations, (std::vector<NwObj*>{source, drain}));
    // A field that offers the sensors' destinations takes those of the frame's lines only.
    for (auto [path, expected] :
         {std::pair<const char*, NwObj*>{"Drain", drain}, {"Source", source}, {"Line", nullptr}})
        EXPECT_EQ(NwObj::matchesTypeFilter(line, path, ":SensorDestination"), expected) << path;
    EXPECT_EQ(NwObj::matchesTypeFilter(line, "Line", "!:SensorDestination;:MatCarrier"), line);
}

// A line given a new origin takes the origin's sensors by id: a derived sensor whose id the
// new origin has follows that sensor, one whose id it lacks goes, and a sensor of the line's
// own whose id the origin uses moves to an id neither uses, in the lines derived from it too,
// which the merge report tells.
TEST_F(LineSensorModelTest, ANewOriginTakesTheSensorsById) {
    Line* before = classLine("Before", {2, 4, 9});
    Line* after = classLine("After", {3, 5, 7, 8, 9.5});
    PE_ActiveLine& afterLine = LineModelTest::conveyorOf(after);
    ASSERT_EQ(Request("deleteSensor").integer(2).call(afterLine).getErrorNumber(), 0u);
    auto* derived = static_cast<Line*>(NwObj::cloneAndRepair(before, NwObj::modeDerive));
    place(derived, "Derived");
    PE_ActiveLine& line = LineModelTest::conveyorOf(derived);
    ASSERT_EQ(Request("createSensor").number(6).call(line).getInteger(), 4);
    auto* below = static_cast<Line*>(NwObj::cloneAndRepair(derived, NwObj::modeDerive));
    place(below, "Below");
    SensorList& under = LineModelTest::conveyorOf(below).sensors();
    Sensor* own = line.sensors().findId(4);
    ASSERT_NE(under.findId(4), nullptr);
    ASSERT_EQ(under.findId(4)->origin(), own);

    MergeReport::reset();
    derived->inheritFrom(after, true);
    line.inheritSettings(afterLine, true);
    const SensorList& theirs = afterLine.sensors();
    struct Seen {
        std::int32_t id;
        double position;
        const Sensor* origin;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    for (std::int32_t i = 0; i < line.sensors().count(); ++i) {
        const Sensor& s = *line.sensors().at(i);
        seen.push_back({s.id(), s.absolutePosition(), s.origin()});
    }
    // The origin has 1, 3, 4 and 5; the own sensor at 6 m takes 6, the first id free of both.
    EXPECT_EQ(seen, (std::vector<Seen>{{1, 3, theirs.findId(1)},
                                       {6, 6, nullptr},
                                       {3, 7, theirs.findId(3)},
                                       {4, 8, theirs.findId(4)},
                                       {5, 9.5, theirs.findId(5)}}));
    ASSERT_NE(under.findId(6), nullptr);
    EXPECT_EQ(under.findId(6)->origin(), own);
    EXPECT_EQ(under.findId(2), nullptr);
    // A relinked sensor shares the new origin's control, not the old one's, which may go.
    EXPECT_EQ(line.sensors().findId(1)->control(), theirs.findId(1)->control());
    before->destroyNow();
    EXPECT_EQ(line.sensors().findId(1)->control()->getPath().value_or(""), "");
    const std::string& report = MergeReport::text();
    EXPECT_NE(report.find("Conflicting Sensor IDs:"), std::string::npos) << report;
    EXPECT_NE(report.find(".Model.Derived"), std::string::npos) << report;
    EXPECT_NE(report.find("was changed from 4 to 6."), std::string::npos) << report;
    MergeReport::reset();
}

// A class replaced by another hands its lines over: a line derived from it follows the new
// class's sensors and length from then on, as if it had been derived from it.
TEST_F(LineSensorModelTest, ALineOfAReplacedClassTakesTheNewClasssSensors) {
    Line* before = classLine("Before", {2});
    Line* after = classLine("After", {3, 7}, 12);
    auto* derived = static_cast<Line*>(NwObj::cloneAndRepair(before, NwObj::modeDerive));
    place(derived, "Derived");
    PE_ActiveLine& line = LineModelTest::conveyorOf(derived);
    ASSERT_EQ(line.sensors().count(), 1);

    ASSERT_TRUE(ClassReplacement::canReplace(*after, *before));
    ClassReplacement::takeOver(*after, *before);
    ASSERT_EQ(derived->origin(), after);
    const SensorList& theirs = LineModelTest::conveyorOf(after).sensors();
    ASSERT_EQ(line.sensors().count(), 2);
    for (std::int32_t id : {1, 2}) {
        const Sensor* sensor = line.sensors().findId(id);
        ASSERT_NE(sensor, nullptr) << id;
        EXPECT_EQ(sensor->origin(), theirs.findId(id)) << id;
        EXPECT_DOUBLE_EQ(sensor->absolutePosition(), theirs.findId(id)->absolutePosition()) << id;
    }
    EXPECT_DOUBLE_EQ(line.length(), 12);
    // The old class may go now: nothing of the line still leans on it.
    before->destroyNow();
    EXPECT_EQ(line.sensors().count(), 2);
}

// The sensor list editor's rows, sorted as the list: id, position (a share as a percentage, "?"
// past the line's end), where it fires, light barrier, destination and control, defined here.
// The rows follow the list; deleting through the editor refuses an inherited sensor.
TEST_F(LineSensorModelTest, TheEditorShowsARowPerSensorAndFollowsTheList) {
    methodInFrame("SensorControl", slowingControl);
    build();
    createSensor(4, "Length", "SensorControl");
    createSensor(0.25, "Relative", "", false, true);
    ASSERT_EQ(Request("LightBarrierMode").boolean(true).assign(sensor(2)).getErrorNumber(), 0u);
    Request beyond("createSensor");
    beyond.number(12).text("Length").text("SensorControl").boolean(true).boolean(false);
    ASSERT_EQ(beyond.object(drain).call(conveyor()).getInteger(), 3);
    SensorListEditor& editor = SensorListEditor::open(sensors());
    EXPECT_EQ(&SensorListEditor::open(sensors()), &editor) << "one editor a list";
    EXPECT_EQ(editor.title(), ".Model.Line");
    using Row = SensorListEditor::Row;
    EXPECT_EQ(editor.rows(), (std::vector<Row>{{"2", "25%", "", "  x", " x", "", "*"},
                                               {"1", "4m", "  x", "", "", "SensorControl", "*"},
                                               {"3", "12m (?)", "  x", "", "",
                                                "*.Model.Drain  =>  SensorControl", "*"}}));
    ASSERT_EQ(Request("deleteSensor").integer(1).call(conveyor()).getErrorNumber(), 0u);
    ASSERT_EQ(editor.rows().size(), 2u);
    EXPECT_EQ(editor.rows()[1][0], "3");
    EXPECT_EQ(editor.sensorAt(1), &sensor(3));
    editor.onDialogAction(SensorListEditor::actionDelete, 0);
    EXPECT_EQ(sensors().findId(2), nullptr);
    ASSERT_EQ(editor.rows().size(), 1u);
    editor.onDialogAction(SensorListEditor::actionClose, -1);
    EXPECT_EQ(SensorListEditor::find(sensors()), nullptr);
}

TEST_F(LineSensorModelTest, TheEditorRefusesToDeleteAnInheritedSensor) {
    auto* classLine = new Line(nullptr, NwObj::modeDerive);
    classLine->setName("ClassLine", 9);
    ASSERT_TRUE(root->adopt(classLine, false));
    ASSERT_EQ(
        Request("createSensor").number(3).call(LineModelTest::conveyorOf(classLine)).getInteger(),
        1);
    auto* derived = static_cast<Line*>(NwObj::cloneAndRepair(classLine, NwObj::modeDerive));
    place(derived, "Derived");
    SensorList& own = LineModelTest::conveyorOf(derived).sensors();
    SensorListEditor& editor = SensorListEditor::open(own);
    ASSERT_EQ(editor.rows().size(), 1u);
    EXPECT_EQ(editor.rows()[0][6], "") << "inherited";
    ConsoleRecorder recorder;
    {
        ErrorBoxesApart apart;
        editor.onDialogAction(SensorListEditor::actionDelete, 0);
    }
    EXPECT_EQ(own.count(), 1);
    EXPECT_NE(recorder.output.find("Cannot delete the sensor because it is inherited."),
              std::string::npos)
        << recorder.output;
    // The list goes with its line, and the editor with the list.
    derived->destroyNow();
    EXPECT_EQ(SensorListEditor::openCount(), 0u);
}

} // namespace
