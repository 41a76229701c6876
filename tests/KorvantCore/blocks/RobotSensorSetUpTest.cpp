// A robot dropped on a conveyor: the conveyor gets a sensor at the drop position and enters the
// robot's tables; picking makes the conveyor a control method that hands units to the robot,
// placing makes the sensor the robot's target. Stations dropped on the robot enter its tables
// once.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class RobotSensorSetUpTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        robot = add<NwRoboter>("Robot");
        line = add<Line>("Conveyor");
        line->setCurveActive(true);
    }
    SensorList& sensors() const {
        return static_cast<PE_Line*>(MatCarrier::carrierOf(line)->getElement())->sensors();
    }
    // Dropped 30 pixels along the curve (1.5 m) and 3 below it.
    Sensor* drop(NwRoboter::SensorOperation operation) {
        return robot->setUpSensorOnLine(*line, line->positionX() + 30, line->positionY() + 3,
                                        operation);
    }
    const char* methodText(const char* name) const {
        ZYQ_TableString interned(name);
        FreeAttr* attribute = line->findAttribute(interned.getEntry());
        return attribute && attribute->method() ? attribute->method()->source() : nullptr;
    }

    NwRoboter* robot = nullptr;
    Line* line = nullptr;
};

TEST_F(RobotSensorSetUpTest, PickingTwiceOnOneConveyorMakesTwoNumberedMethods) {
    Sensor* first = drop(NwRoboter::pickPart);
    Sensor* second = drop(NwRoboter::pickPart);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(sensors().count(), 2);
    ASSERT_NE(methodText("OnSensor"), nullptr);
    ASSERT_NE(methodText("OnSensor1"), nullptr);
    EXPECT_STREQ(methodText("OnSensor"),
                 "param SensorID: integer, Front: boolean\n\n@.move(Robot)\n");
    EXPECT_EQ(first->control()->getPath().value_or(""), "self.OnSensor");
    EXPECT_EQ(second->control()->getPath().value_or(""), "self.OnSensor1");
    EXPECT_TRUE(first->hasFlag(Sensor::lightBarrier));
    EXPECT_EQ(robot->indexOf(line), 0) << "the conveyor entered the tables once";
    EXPECT_EQ(robot->angleTable()->count(), 1);
}

TEST_F(RobotSensorSetUpTest, PlacingMakesTheSensorTheRobotsTarget) {
    Sensor* sensor = drop(NwRoboter::placePart);
    ASSERT_NE(sensor, nullptr);
    EXPECT_DOUBLE_EQ(sensor->position(), 1.5);
    EXPECT_TRUE(sensor->hasFlag(Sensor::rear));
    EXPECT_FALSE(sensor->hasFlag(Sensor::front));
    EXPECT_STREQ(Request("TargetSelection").call(*robot).getString(), "SensorPosition");
    EXPECT_EQ(Request("TargetSensorID").call(*robot).getInteger(), sensor->id());
    EXPECT_EQ(Request("TargetObject").call(*robot).getObjectIfObject(), line);
    EXPECT_EQ(sensor->reservation(), robot) << "the robot holds its new target sensor";
    EXPECT_EQ(methodText("OnSensor"), nullptr) << "placing makes no method";
}

// The robot's name goes into the method's code: a name that is no plain identifier (one read
// from a file older than the reserved word) makes no method, and the console names the robot.
TEST_F(RobotSensorSetUpTest, ARobotWhoseNameIsNoIdentifierWritesNoMethod) {
    robot->setName("print", NwObj::storedName);
    ASSERT_STREQ(robot->getName(), "print");
    ConsoleRecorder console;
    Sensor* sensor = drop(NwRoboter::pickPart);
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(methodText("OnSensor"), nullptr);
    EXPECT_TRUE(!sensor->control() || sensor->control()->isVoid());
    EXPECT_NE(console.output.find(".print"), std::string::npos) << console.output;
}

TEST_F(RobotSensorSetUpTest, AStationDroppedTwiceEntersTheTablesOnce) {
    Place* station = add<Place>("Station");
    for (int drops = 0; drops < 2; ++drops)
        robot->addStation(*station, station->positionX(), station->positionY());
    EXPECT_EQ(robot->angleTable()->count(), 1);
    EXPECT_EQ(robot->timesTable()->lastIndex(), 2);
}

// A conveyor the robot is not connected to is served at its target sensor: the drop gave it the
// angle of the drop point, 3 pixels off the curve; recalculating gives it the angle of the
// point on the curve where the sensor lies, 1.5 m (30 pixels) along.
TEST_F(RobotSensorSetUpTest, RecalculatingServesAnUnconnectedConveyorAtItsTargetSensor) {
    line->setPosition(robot->positionX() + 40, robot->positionY() - 50, false, true);
    ASSERT_NE(drop(NwRoboter::placePart), nullptr);
    ASSERT_EQ(robot->angleTable()->count(), 1);
    const double dropped = robot->angleTable()->at(0).angle;
    const double atSensor = robot->angleToPoint(line->positionX() + 30, line->positionY());
    ASSERT_GT(std::fabs(dropped - atSensor), 0.01);
    EXPECT_TRUE(robot->handleMenuCommand(34383));
    EXPECT_NEAR(robot->angleTable()->at(0).angle, atSensor, 1e-9);
}

// Without a sensor target a conveyor that is not connected keeps its angle.
TEST_F(RobotSensorSetUpTest, RecalculatingLeavesAnUnconnectedConveyorWithoutSensorTarget) {
    line->setPosition(robot->positionX() + 40, robot->positionY() - 50, false, true);
    ASSERT_NE(drop(NwRoboter::pickPart), nullptr);
    const double dropped = robot->angleTable()->at(0).angle;
    EXPECT_TRUE(robot->handleMenuCommand(34383));
    EXPECT_DOUBLE_EQ(robot->angleTable()->at(0).angle, dropped);
}

// The robot's target sensor may lie on either lane of a two-lane track: both lanes' sensors are
// looked through.
TEST_F(RobotSensorSetUpTest, TheTargetSensorIsFoundOnEitherLaneOfATwoLaneTrack) {
    auto* track = add<Nw2Way>("Track");
    auto& lanes = static_cast<TwinCarrier&>(*MatCarrier::carrierOf(track));
    SensorList& laneA = lanes.laneA().sensors();
    SensorList& laneB = lanes.laneB().sensors();
    Sensor* onB = new Sensor(&laneB);
    laneB.add(onB);
    Sensor* onA = new Sensor(&laneA);
    laneA.add(onA);
    ASSERT_NE(onA->id(), onB->id());
    ASSERT_EQ(Request("TargetObject").text("Track").assign(*robot).getErrorNumber(), 0u);
    ASSERT_EQ(Request("TargetSelection").text("SensorPosition").assign(*robot).getErrorNumber(),
              0u);
    for (Sensor* wanted : {onB, onA}) {
        ASSERT_EQ(Request("TargetSensorID").integer(wanted->id()).assign(*robot).getErrorNumber(),
                  0u);
        robot->refreshSensor();
        EXPECT_EQ(robot->findSensor(), wanted) << "ID " << wanted->id();
    }
}

// Dropped on a two-lane track, the sensor goes onto the lane on whose side of the curve the
// robot was dropped: lane A to the right of the curve's direction, lane B to its left, measured
// from the track's end.
TEST_F(RobotSensorSetUpTest, ASensorDroppedOnATwoLaneTrackGoesOntoTheLaneDroppedOn) {
    auto* track = add<Nw2Way>("Track");
    track->setCurveActive(true);
    auto& lanes = static_cast<TwinCarrier&>(*MatCarrier::carrierOf(track));
    const double length = track->lineLength();
    ASSERT_GT(length, 1.5);
    struct Case {
        std::int32_t dy;
        bool onB;
        double position;
    };
    for (const Case c : {Case{3, false, 1.5}, Case{-3, true, length - 1.5}}) {
        SCOPED_TRACE(c.dy);
        Sensor* sensor = robot->setUpSensorOnLine(*track, track->positionX() + 30,
                                                  track->positionY() + c.dy, NwRoboter::placePart);
        ASSERT_NE(sensor, nullptr);
        SensorList& wanted = c.onB ? lanes.laneB().sensors() : lanes.laneA().sensors();
        EXPECT_EQ(wanted.findId(sensor->id()), sensor);
        EXPECT_NEAR(sensor->position(), c.position, 1e-9);
        EXPECT_EQ(robot->findSensor(), sensor) << "the robot's target";
    }
}

} // namespace
