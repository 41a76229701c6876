/*
 * Creates, moves and deletes sensors on a conveyor through the facade, naming them by core object,
 * number and side. Results are read from the conveyor's 3D children and from the translation and
 * axes of their local matrices. The last argument of the calls asks for an update at once, which
 * the test with a view looks at.
 */
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/objects/Sensor3D.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "tests/Korvant3D/shell/EngineModelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// A conveyor of the default class (2 m along x, 1 m wide) whose sensors the core reports.
class SensorsOfTheFacade : public EngineModelTest {
protected:
    void SetUp() override {
        EngineModelTest::SetUp();
        conveyor = object(root, "Conveyor");
        ASSERT_TRUE(startEngine());
        conveyor3D = static_cast<ExtrusionObject*>(
            made(GraphObject::create<ExtrusionObject>(nullptr, nullptr, 4), "Conveyor", conveyor));
    }
    // Views are closed before the base class takes the model down, since one of them may show the
    // conveyor.
    void TearDown() override {
        while (!OptViewList::views().empty())
            OptViewList::closeView(OptViewList::views().back());
        EngineModelTest::TearDown();
    }
    // Lists the direct children that are sensors, in sibling order. Call it again after a
    // deletion, because pointers from an earlier list may then dangle.
    std::vector<Sensor3D*> sensors() const {
        std::vector<Sensor3D*> found;
        for (GraphObject* child = conveyor3D->firstChild(); child; child = child->nextSibling())
            if (child->isMemberOf(Sensor3D::myClass))
                found.push_back(static_cast<Sensor3D*>(child));
        return found;
    }
    // The translation stands in the matrix's fourth row.
    static DCoordinate3d positionOf(GraphObject* object) {
        const GraphObject::Matrix4& local = object->getLocalMatrix();
        return {local(3, 0), local(3, 1), local(3, 2)};
    }

    TestObject* conveyor = nullptr;
    ExtrusionObject* conveyor3D = nullptr;
};

TEST_F(SensorsOfTheFacade, ASensorIsMadeMovedAndDeletedWithItsBarrier) {
    facade->createSensor(conveyor, 3, 0, 0.5, true);
    facade->createSensor(conveyor, 3, 2, 1.5, true);
    std::vector<Sensor3D*> made = sensors();
    ASSERT_EQ(made.size(), 2u);
    // The ids fit four times the number plus the side: 3 and 0 give 12, 3 and 2 give 14.
    EXPECT_EQ(made[0]->id(), 12);
    EXPECT_EQ(made[1]->id(), 14);
    EXPECT_STREQ(made[0]->getName(), "Sensor_3");
    EXPECT_NEAR(positionOf(made[0]).x, 0.5, 1e-9);
    EXPECT_NEAR(positionOf(made[1]).x, 1.5, 1e-9);

    // Moving finds the sensor by number and side.
    facade->moveSensor(conveyor, 3, 2, 1.75, true);
    // The pointers taken before the move are still used, so a move has to change the sensor in
    // place.
    EXPECT_NEAR(positionOf(made[1]).x, 1.75, 1e-9);
    EXPECT_NEAR(positionOf(made[0]).x, 0.5, 1e-9);
    // Beyond the path's end the sensor stands at the end.
    facade->moveSensor(conveyor, 3, 0, 9, true);
    EXPECT_NEAR(positionOf(made[0]).x, 2, 1e-9);
    // A position that is no number is the start.
    facade->moveSensor(conveyor, 3, 0, std::nan(""), true);
    EXPECT_NEAR(positionOf(made[0]).x, 0, 1e-9);

    facade->deleteSensor(conveyor, 3, 0, true);
    ASSERT_EQ(sensors().size(), 1u);
    EXPECT_EQ(sensors()[0]->id(), 14);
    facade->deleteSensor(conveyor, 3, 0, true); // gone already: nothing happens
    EXPECT_EQ(sensors().size(), 1u);
}

TEST_F(SensorsOfTheFacade, OfTwoSensorsOfOneIdOnlyTheFirstIsDeleted) {
    facade->createSensor(conveyor, 1, 0, 0.5, true);
    facade->createSensor(conveyor, 1, 0, 1.0, true);
    const std::vector<Sensor3D*> made = sensors();
    ASSERT_EQ(made.size(), 2u);
    facade->deleteSensor(conveyor, 1, 0, true);
    // Compares addresses only; made[0] is gone and must not be dereferenced.
    EXPECT_EQ(sensors(), std::vector<Sensor3D*>{made[1]});
}

TEST_F(SensorsOfTheFacade, TheBarrierStandsAcrossThePathWhereItTurns) {
    // A straight metre, then a quarter circle of radius 2 to the right: at its end the path
    // runs along -y.
    conveyor3D->setSegments(PolycurveData({PolycurveSegment{}, PolycurveSegment{0, 0, 1, 0},
                                           PolycurveSegment{0, std::numbers::pi / 2, -2, 0}}));
    // The arc is pi / 2 × 2 = pi long, so this position is the path's end: one metre straight,
    // then 2 on in x and 2 down in y, at (3, -2).
    facade->createSensor(conveyor, 1, 0, 1 + std::numbers::pi, true);
    ASSERT_EQ(sensors().size(), 1u);
    const GraphObject::Matrix4 local = sensors()[0]->getLocalMatrix();
    EXPECT_NEAR(local(3, 0), 3, 1e-3);
    EXPECT_NEAR(local(3, 1), -2, 1e-3);
    // The sensor's x runs along the path, its y (the beam) across it.
    EXPECT_NEAR(local(0, 0), 0, 0.05);
    EXPECT_NEAR(local(0, 1), -1, 0.05);
    EXPECT_NEAR(local(1, 0), 1, 0.05);
}

TEST_F(SensorsOfTheFacade, WithoutUpdateNowTheViewsKeepTheirRedrawRequests) {
    OptView* view = OptViewList::createView(nullptr, conveyor3D);
    // Clears what opening the view asked for, so a request seen later comes from the sensor calls.
    view->clearRedrawRequests();
    facade->createSensor(conveyor, 2, 0, 0.5, false);
    facade->moveSensor(conveyor, 2, 0, 1.5, false);
    EXPECT_FALSE(view->redrawRequested());
    // With a request pending, deleting must neither drop it nor raise it to a full redraw.
    view->requestRedraw();
    facade->deleteSensor(conveyor, 2, 0, false);
    EXPECT_TRUE(sensors().empty());
    EXPECT_TRUE(view->redrawRequested());
    EXPECT_FALSE(view->fullRedrawRequested());
}

TEST_F(SensorsOfTheFacade, OnlyAConveyorOrTrackTakesSensors) {
    TestObject* press = object(root, "Press");
    GraphObject* press3D =
        made(GraphObject::create<StationaryObject>(nullptr, nullptr, 4), "Press", press);
    facade->createSensor(press, 1, 0, 0.5, true);
    EXPECT_EQ(press3D->firstChild(), nullptr);
    // A core object for which the test makes no 3D object must be passed over as well.
    facade->createSensor(object(root, "Plain"), 1, 0, 0.5, true);
    facade->moveSensor(press, 1, 0, 0.5, true);
    facade->deleteSensor(press, 1, 0, true);
    EXPECT_TRUE(sensors().empty());
}

} // namespace
