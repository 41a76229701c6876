/*
 * Drives a tank's sensor list through the members a method calls and checks the order, ids, firing
 * and inheritance of its sensors. The helpers send a request to the tank and hand back the sensor,
 * the error number or the boolean it answers. sensorNo counts places in level order from 1, while
 * sensorID looks up the id, which stays with a sensor when its place changes. Firing tests build
 * the tank line, run it with the recorder and compare `calls`, each written as text@time. Tests
 * that reload the model edit the saved text and then look the tank up again by name.
 */
#include "KorvantCore/fluids/FluidSenslist.h"

#include "KorvantCore/fluids/FluidSensor.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/fluids/TankModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using SensorListTest = TankTest;

// The sensor a list member answers for the number.
FluidSensor* sensorBy(NwTank& target, const char* member, std::int32_t number) {
    // The result is cast without a check of its type, so the member must be one that answers a
    // sensor. A number that matches none fails the test here through the request's error.
    NwObjRequest request(member);
    EXPECT_TRUE(request.integer(number).call(target)) << member;
    EXPECT_EQ(request.error(), 0u) << member << ": " << request.errorText();
    return static_cast<FluidSensor*>(request.result().getPointer());
}

// The error a list member answers for the number (0: none).
std::uint32_t errorOf(NwTank& target, const char* member, double number) {
    // The number goes in as a real because createSensor takes a position where the other members
    // take an id or a place. The call itself must succeed even when the member refuses the number:
    // the refusal arrives only as the request's error.
    NwObjRequest request(member);
    EXPECT_TRUE(request.real(number).call(target)) << member;
    return request.error();
}

bool exists(NwTank& target, std::int32_t id) {
    // Asks by id, not by place; an id not in use is answered with false.
    NwObjRequest request("existsSensorID");
    EXPECT_TRUE(request.integer(id).call(target));
    return request.result().getBoolean();
}

// Positions are shares of the volume, so going from 200 to 400 l moves both levels alike, 50 to
// 100 l and 100 to 200 l, and leaves their order as it is. The sensor created second lies lower
// and takes place 1 while it keeps id 2.
TEST_F(SensorListTest, SensorsStayInTheOrderOfTheirLevels) {
    tank = add<NwTank>("T");
    ASSERT_EQ(write(*tank, "Volume", 200), 0u);
    Method* control = addMethod("Ctl", "print \"x\"\n");
    createSensor(*tank, 0.5, *control, true, false);
    createSensor(*tank, 0.25, *control, true, false);
    for (double volume : {200.0, 400.0}) {
        SCOPED_TRACE(volume);
        ASSERT_EQ(write(*tank, "Volume", volume), 0u);
        EXPECT_DOUBLE_EQ(sensorBy(*tank, "sensorNo", 1)->position(), 0.25);
        EXPECT_DOUBLE_EQ(sensorBy(*tank, "sensorNo", 2)->position(), 0.5);
        EXPECT_EQ(sensorBy(*tank, "sensorNo", 1)->id(), 2);
    }
    // A position written moves the sensor to its place.
    FluidSensor* first = sensorBy(*tank, "sensorID", 1);
    // Sensor 1 goes from 0.5 to 0.1, below sensor 2 at 0.25, and so from place 2 to place 1. The
    // pointer taken before the write must still be the one found there: the move reorders the list
    // and makes no new sensor.
    const std::vector<std::string> lines =
        runText(tank->getPath().value_or("") + ".sensorID(1).Position := 0.1\n");
    // The streamed lines.back() is evaluated only when the assertion fails, so it is not called on
    // an empty vector.
    ASSERT_TRUE(lines.empty()) << lines.back();
    EXPECT_EQ(sensorBy(*tank, "sensorNo", 1), first);
}

// Equal positions keep the order of creation, so A is called before B at the same time. Both
// sensors watch the rising level only, the first of the two booleans, which is why the fall at 15
// s calls neither.
TEST_F(SensorListTest, TwoSensorsAtOneLevelFireOnceInListOrder) {
    buildTankLine();
    createSensor(*tank, 0.5, *addMethod("A", "print \"a\"\n"), true, false);
    createSensor(*tank, 0.5, *addMethod("B", "print \"b\"\n"), true, false);
    // Up to full at 10, then down past 5 at 15, where neither fires.
    run(20, recorder());
    EXPECT_EQ(calls, (Calls{"a@5", "b@5"}));
}

// The control's own parameter list decides what it is handed: nothing, the id, or the id and the
// direction. The tank gains 1 l each second up to 10 l, so positions 0.3, 0.4 and 0.5 are reached
// at 3, 4 and 5 s.
TEST_F(SensorListTest, AControlGetsTheIdAndTheDirectionAsItsParametersAsk) {
    buildTankLine();
    createSensor(*tank, 0.3, *addMethod("None", "print \"none\"\n"), true, false);
    createSensor(*tank, 0.4, *addMethod("One", "param id: integer\nprint \"one \", id\n"), true,
                 false);
    createSensor(
        *tank, 0.5,
        *addMethod("Two",
                   "param id: integer, rising: boolean\nprint \"two \", id, \" \", rising\n"),
        true, true);
    // The run must go past 15 s to include the fall through 0.5. Sensor 3 alone watches both
    // directions, so it is called twice, the second time with rising false.
    run(16, recorder());
    EXPECT_EQ(calls, (Calls{"none@3", "one 2@4", "two 3 true@5", "two 3 false@15"}));
}

TEST_F(SensorListTest, ADeletedIdIsGivenToTheNextNewSensor) {
    tank = add<NwTank>("T");
    Method* control = addMethod("Ctl", "print \"x\"\n");
    for (double position : {0.1, 0.2, 0.3})
        createSensor(*tank, position, *control, true, false);
    // The number is an id, not a place. The other sensors keep theirs, so 1 and 3 stay in use with
    // a gap at 2.
    NwObjRequest remove("deleteSensor");
    ASSERT_TRUE(remove.integer(2).call(*tank));
    EXPECT_EQ(remove.error(), 0u) << remove.errorText();
    EXPECT_TRUE(exists(*tank, 1));
    EXPECT_FALSE(exists(*tank, 2));
    EXPECT_TRUE(exists(*tank, 3));
    EXPECT_EQ(real(*tank, "NumSensors"), 2);
    // The gap is filled first: the new sensor gets 2, not 4, although at 0.4 it is the highest in
    // the list.
    EXPECT_EQ(createSensor(*tank, 0.4, *control, true, false), 2);
}

struct RefusalCase {
    const char* member;
    double number;
    std::uint32_t error;
};

TEST_F(SensorListTest, NumbersThatMatchNoSensorAreRefused) {
    tank = add<NwTank>("T");
    createSensor(*tank, 0.5, *addMethod("Ctl", "print \"x\"\n"), true, false);
    // With a single sensor, id 1 at place 1, sensorNo 0 and 2 are the numbers just outside the
    // valid places. createSensor refuses a position below 0, while one above 1 is accepted, as the
    // list row test does with 1.5.
    const RefusalCase cases[] = {
        {"deleteSensor", 7, FluidSenslist::noSensorMessage},
        {"sensorNo", 0, FluidSenslist::noSensorMessage},
        {"sensorNo", 2, FluidSenslist::noSensorMessage},
        {"sensorID", 3, FluidSenslist::noSensorMessage},
        {"createSensor", -0.5, FluidSenslist::argumentOutOfRangeMessage},
    };
    for (const RefusalCase& each : cases) {
        SCOPED_TRACE(std::string(each.member) + " " + std::to_string(each.number));
        EXPECT_EQ(errorOf(*tank, each.member, each.number), each.error);
    }
    // The refusals changed nothing: the sensor is still there and the position -0.5 added none.
    EXPECT_EQ(real(*tank, "NumSensors"), 1);
}

TEST_F(SensorListTest, ANewSensorOfAClassTankSkipsTheIdsOfItsDerivedTanks) {
    tank = add<NwTank>("Origin");
    auto* derived = new NwTank(tank, NwObj::modeDerive);
    place(derived, "Derived");
    Method* control = addMethod("Ctl", "print \"x\"\n");
    EXPECT_EQ(createSensor(*derived, 0.5, *control, true, false), 1);
    // The origin has no sensor yet, so id 1 is free in its own list, but the derived tank uses it
    // and would inherit a second sensor 1. The new sensor therefore gets 2, the first id free in
    // both tanks.
    EXPECT_EQ(createSensor(*tank, 0.2, *control, true, false), 2);
    // The derived tank follows its origin's list.
    ASSERT_EQ(real(*derived, "NumSensors"), 2);
    FluidSensor* inherited = sensorBy(*derived, "sensorID", 2);
    EXPECT_EQ(inherited->origin(), sensorBy(*tank, "sensorID", 2));
    // Id 2 exists in the derived tank, so the answer is the message for an inherited sensor, not
    // the one for a missing sensor.
    EXPECT_EQ(errorOf(*derived, "deleteSensor", 2), FluidSenslist::inheritedSensorMessage);
}

TEST_F(SensorListTest, ASensorIdReadTwiceIsRenumberedWithAConsoleLine) {
    tank = add<NwTank>("T");
    Method* control = addMethod("Ctl", "print \"x\"\n");
    createSensor(*tank, 0.2, *control, true, false);
    createSensor(*tank, 0.6, *control, true, false);
    ConsoleRecorder console;
    reload([](std::string& text) {
        const std::size_t id = text.find("\nid 2\n");
        ASSERT_NE(id, std::string::npos) << text;
        // The pattern has six characters and five are erased, so one line break stays and the
        // neighbouring lines do not run together. Without its id line the second sensor is read as
        // id 1, which the first already holds, and is given 2.
        text.erase(id, 5);
    });
    tank = dynamic_cast<NwTank*>(frame->findChild("T"));
    ASSERT_TRUE(tank);
    EXPECT_EQ(real(*tank, "NumSensors"), 2);
    EXPECT_TRUE(exists(*tank, 1));
    EXPECT_TRUE(exists(*tank, 2));
    EXPECT_DOUBLE_EQ(sensorBy(*tank, "sensorID", 2)->position(), 0.6);
    EXPECT_NE(console.output.find("sensor id 1 read as 2"), std::string::npos) << console.output;
}

// A position below the bottom of the tank, read from a model file, is kept as a write keeps
// it; the sensor lies at -1 l, no level the tank reaches, and never fires.
TEST_F(SensorListTest, ASensorReadBelowTheTanksBottomIsKeptAndNeverFires) {
    buildTankLine();
    createSensor(*tank, 0.5, *addMethod("A", "print \"a\"\n"), true, true);
    createSensor(*tank, 0.3, *addMethod("B", "print \"b\"\n"), true, true);
    bool edited = false;
    // The list holds the sensors by level: the first position is the lower sensor's.
    reload([&](std::string& text) {
        // The search text is ten characters long with its line break and space, so at + 10 is
        // where the number begins. The length replaced runs to the end of that line, three
        // characters for "0.3".
        const std::size_t at = text.find("\nposition ");
        edited = at != std::string::npos;
        if (edited)
            text.replace(at + 10, text.find('\n', at + 1) - at - 10, "-0.1");
    });
    EXPECT_TRUE(edited);
    tank = dynamic_cast<NwTank*>(frame->findChild("T"));
    ASSERT_TRUE(tank);
    EXPECT_DOUBLE_EQ(sensorBy(*tank, "sensorID", 2)->position(), -0.1);
    EXPECT_DOUBLE_EQ(sensorBy(*tank, "sensorNo", 1)->position(), -0.1);
    // The run covers the rise and the fall through 5 l, so sensor 1 fires at 5 and 15 s. Sensor 2
    // watches both directions too, so its silence comes from its level alone.
    run(20, recorder());
    EXPECT_EQ(calls, (Calls{"a@5", "a@15"}));
}

TEST_F(SensorListTest, EachSensorsPathIsItsOwn) {
    tank = add<NwTank>("T");
    Method* control = addMethod("Ctl", "print \"x\"\n");
    createSensor(*tank, 0.2, *control, true, false);
    createSensor(*tank, 0.6, *control, true, false);
    // The path names the id, not the place, so it still leads to the same sensor after a written
    // position has reordered the list. A method can use it as it stands, as the assignment to
    // Position in the first test does.
    const std::optional<std::string> first = sensorBy(*tank, "sensorID", 1)->getPath();
    const std::optional<std::string> second = sensorBy(*tank, "sensorID", 2)->getPath();
    EXPECT_EQ(first, tank->getPath().value_or("") + ".sensorID(1)");
    EXPECT_EQ(second, tank->getPath().value_or("") + ".sensorID(2)");
}

TEST_F(SensorListTest, AListRowShowsThePositionInPercentAndMarksOneOutsideTheTank) {
    tank = add<NwTank>("T");
    Method* control = addMethod("Ctl", "print \"x\"\n");
    createSensor(*tank, 1.5, *control, true, false);
    createSensor(*tank, 0.25, *control, false, true);
    const std::array<std::string, 6> outside = sensorBy(*tank, "sensorID", 1)->listRow();
    EXPECT_EQ(outside[0], "1");
    EXPECT_EQ(outside[1], "150% (?)");
    EXPECT_EQ(outside[2], "  x");
    EXPECT_EQ(outside[3], "");
    EXPECT_NE(outside[4].find("Ctl"), std::string::npos) << outside[4];
    EXPECT_EQ(outside[5], "*");
    const std::array<std::string, 6> inside = sensorBy(*tank, "sensorID", 2)->listRow();
    EXPECT_EQ(inside[1], "25%");
    EXPECT_EQ(inside[2], "");
    EXPECT_EQ(inside[3], "  x");
}

TEST_F(SensorListTest, ATankDerivedAnewRenumbersItsOwnSensorWhoseIdTheOriginUses) {
    // The report's text is shared between tests. It is emptied before and after, so that the
    // searches below find only what this merge wrote.
    MergeReport::reset();
    tank = add<NwTank>("Origin");
    auto* other = add<NwTank>("Other");
    Method* control = addMethod("Ctl", "print \"x\"\n");
    createSensor(*tank, 0.5, *control, true, false);
    createSensor(*other, 0.2, *control, true, false);
    // Both tanks have a sensor 1. The inherited one keeps the origin's id, so the tank's own gives
    // way: it becomes 2, keeps its position 0.2 and has no origin.
    other->inheritFrom(tank, true);
    ASSERT_EQ(real(*other, "NumSensors"), 2);
    FluidSensor* own = sensorBy(*other, "sensorID", 2);
    EXPECT_EQ(own->origin(), nullptr);
    EXPECT_DOUBLE_EQ(own->position(), 0.2);
    EXPECT_EQ(sensorBy(*other, "sensorID", 1)->origin(), sensorBy(*tank, "sensorID", 1));
    // The arguments are the link to the tank, the old id and the new one. Building the line from
    // the resource keeps the test independent of its wording.
    const std::string line =
        ResMessage::loadUtf8With3(FluidSenslist::idChangedLine,
                                  MsgArg::fromString(MergeReport::objectLink(*other).c_str()),
                                  MsgArg::fromString("1"), MsgArg::fromString("2"))
            .formatUtf8();
    EXPECT_NE(MergeReport::text().find(line), std::string::npos) << MergeReport::text();
    EXPECT_NE(
        MergeReport::text().find(loadResourceStringUtf8(FluidSenslist::conflictingIdsHeading)),
        std::string::npos);
    MergeReport::reset();
}

TEST_F(SensorListTest, CopyingATanksSettingsTakesOverItsSensorsById) {
    tank = add<NwTank>("Source");
    auto* copy = add<NwTank>("Copy");
    Method* control = addMethod("Ctl", "print \"x\"\n");
    createSensor(*tank, 0.5, *control, true, true);
    createSensor(*tank, 0.9, *control, false, true);
    createSensor(*copy, 0.1, *control, true, false);
    MemberList list;
    // Sensors are matched by id: the copy's sensor 1 goes from 0.1 to 0.5 and takes the source's
    // switches, and sensor 2, which the copy lacks, is added. That makes two sensors, not three.
    copy->copyMemberValuesFrom(tank, list, true);
    ASSERT_EQ(real(*copy, "NumSensors"), 2);
    FluidSensor* first = sensorBy(*copy, "sensorID", 1);
    EXPECT_DOUBLE_EQ(first->position(), 0.5);
    EXPECT_TRUE(first->hasFlag(FluidSensor::atEnd));
    // atEnd is the switch for the falling level; this flag tells that the copy holds the switch
    // itself and does not follow an origin.
    EXPECT_TRUE(first->hasFlag(FluidSensor::underrunHeldLocally));
    EXPECT_DOUBLE_EQ(sensorBy(*copy, "sensorID", 2)->position(), 0.9);
}

} // namespace
