// A robot dropped on a conveyor: the conveyor gets a sensor at the drop position and enters the
// robot's tables; picking makes the conveyor a control method that hands units to the robot,
// placing makes the sensor the robot's target. Stations dropped on the robot enter its tables
// once.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(methodText("OnSensor"), nullptr) << "placing makes no method";
}

// The robot's name goes into the method's code: a name that is no plain identifier makes no
// method, and the console names the robot.
TEST_F(RobotSensorSetUpTest, ARobotWhoseNameIsNoIdentifierWritesNoMethod) {
    robot->setName("print", 2);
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

} // namespace
