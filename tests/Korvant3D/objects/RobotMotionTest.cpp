// Robot motions played in the simulation time of a running model: the arm's base turns to an
// angle while the joints below it go back to 0, parks, and holds and goes on when paused and
// resumed.
#include "Korvant3D/objects/RobotMotion.h"

#include "Korvant3D/animation/AnimationContexts.h"
#include "Korvant3D/animation/SelfAnimations.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/AttrObjectNamePairIndexedAnimations.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_ObjectLink.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/objects/Robot.h"
#include "Korvant3D/objects/RobotArmSolver.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/objects/Palete.h"
#include "tests/KorvantCore/blocks/LineModelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Plays robot commands against a model and reads the result from the turns that the scene nodes
// show. The fixture builds a robot with three nested parts and registers the model's controller,
// then the tests give commands through the facade and call step to show the pose at a chosen time.
// RobotCarryTest adds a cell, a station and the places at which units are held, and follows points
// through the nested frames into the cell's. What a command does depends on the holding path set
// before it: its last part decides which parts count as joints.
class RobotMotionTest : public LineModelTest {
protected:
    void SetUp() override {
        LineModelTest::SetUp();
        facade->doDelayedInitialization();
        // The 3D model has to be initialised before objects are created in it. The ASSERT leaves
        // only this function when it fails.
        ASSERT_TRUE(facade->initializeModel(root, layoutFlag));
        build(20, 10, false);
        robot = Robot::createRobot(currentRoot, nullptr, 4);
        robot->setName("Robot3D");
        // Bound to a block of the model, so that it plays in the controller's time.
        robot->linkCoreObject(line, false);
        // Each part becomes the child of the one before, so that a joint's turn carries all the
        // parts below it.
        GraphObject* above = robot;
        for (StationaryObject*& part : parts) {
            part = GraphObject::create<StationaryObject>(above, nullptr, 4);
            // The loop variable must be a reference: its address less the start of the array gives
            // the index, and so the names P1, P2 and P3.
            part->setName(("P" + std::to_string(&part - parts + 1)).c_str());
            above = part;
        }
        facade->registerEventController(controller);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp. The base class goes last, because the controller
        // and the model belong to it.
        facade->unregisterEventController(controller);
        facade->close3D();
        facade->terminate3D();
        LineModelTest::TearDown();
    }
    // The path names every object from the top down to the part that holds, so it must be set
    // again when the robot gets another parent.
    void holdWith(const char* path) {
        static_cast<Attribute_ObjectLink*>(robot->attribute(GraphObject::animationObjectAttribute))
            ->setPath(path);
    }
    // The angle about the axis that the joint's node shows.
    static double shown(GraphObject& joint, const DCoordinate3d& axis) {
        DCoordinate3d turnAxis = axis;
        double angle = 0;
        // The call overwrites both arguments with the axis and angle read from the matrix.
        getMatrixAxisAngleOf(getAnimationTransform(*joint.sceneNode()), turnAxis, angle);
        // One turn can be read as (axis, -0.3) or as (-axis, 0.3). The sign of the dot product
        // brings both to the angle about the axis asked for.
        return turnAxis.x * axis.x + turnAxis.y * axis.y + turnAxis.z * axis.z < 0 ? -angle : angle;
    }
    // Shows the pose at the given time without running the simulation, so a test may also step
    // back to 0.
    void step(double time) { facade->doAnimationStep(controller, time); }
    // Compared on the circle: pi and -pi are one turn.
    static void expectTurnedBy(GraphObject& joint, double angle) {
        const double turned = shown(joint, robotVerticalAxis);
        // Cosine and sine together fix the angle up to full turns, where a direct comparison of pi
        // with -pi would fail.
        EXPECT_NEAR(std::cos(turned), std::cos(angle), 1e-9);
        EXPECT_NEAR(std::sin(turned), std::sin(angle), 1e-9);
    }

    Vantrix3dAPI* facade = GetVantrix3dAPI();
    bool layoutFlag = false;
    Robot* robot = nullptr;
    StationaryObject* parts[3] = {};
};

TEST_F(RobotMotionTest, TheBaseTurnsToTheAngleAndTheJointsBelowGoBackToZero) {
    holdWith(".Robot3D.P1.P2.P3");
    ASSERT_EQ(robot->analyseArm(robot->resolveAnimationObject()).jointCount, 3);
    reset();
    // The elbow stands turned from an earlier motion.
    appendJointTurn(*parts[2], robotPitchAxis, 0.4, 0.4, 0);
    playSelfAnimations(*parts[2]);
    step(0);
    ASSERT_NEAR(shown(*parts[2], robotPitchAxis), 0.4, 1e-12);
    facade->animateRobotByAngle(robot, 1.0, -1, 0, 2);
    struct Case {
        double time, base, elbow;
    };
    // The turn takes 2, so at 0.5 a quarter is done: the base stands at 1.0 / 4 = 0.25 and the
    // elbow has gone from 0.4 back to 0.3.
    for (const Case& c : {Case{0.5, 0.25, 0.3}, Case{1, 0.5, 0.2}, Case{2, 1.0, 0}}) {
        step(c.time);
        EXPECT_NEAR(shown(*parts[0], robotVerticalAxis), c.base, 1e-9) << c.time;
        EXPECT_NEAR(shown(*parts[2], robotPitchAxis), c.elbow, 1e-9) << c.time;
    }
    // Base and the two joints below it move.
    ASSERT_EQ(robot->movingJoints().size(), 3u);
    // The joints are listed from the base outwards.
    EXPECT_EQ(robot->movingJoints()[0]->object(), parts[0]);
    EXPECT_EQ(robot->movingJoints()[2]->object(), parts[2]);
}

TEST_F(RobotMotionTest, WithoutAHoldingPartTheRobotTurnsAsAWholeTheShortWay) {
    reset();
    // No holding path is set in this test, so the turn shows on the robot's own node and not on a
    // part.
    facade->rotateRobotInitiallyToDefaultAngle(robot, 3.0);
    step(0);
    EXPECT_NEAR(shown(*robot, robotVerticalAxis), 3.0, 1e-9);
    // From 3 rad to -3 rad the short way passes pi.
    facade->animateRobotByAngle(robot, -3.0, -1, 0, 1);
    step(0.5);
    expectTurnedBy(*robot, std::numbers::pi);
    // Blocked at pi: the long way round, through 0.
    facade->rotateRobotInitiallyToDefaultAngle(robot, 3.0);
    step(0);
    facade->animateRobotByAngle(robot, -3.0, std::numbers::pi, 0, 1);
    step(0.5);
    // The long way is a change of -6 rad, and half of it leads from 3 to 0.
    expectTurnedBy(*robot, 0);
}

TEST_F(RobotMotionTest, APausedMotionHoldsAndGoesOnFromWhereItWas) {
    holdWith(".Robot3D.P1");
    reset();
    facade->animateRobotByAngle(robot, 1.0, -1, 0, 2);
    step(0.5);
    // The pause is given its time, 0.5, when a quarter of the turn is done.
    facade->pauseRobotAnimation(robot, 0.5);
    EXPECT_NEAR(shown(*parts[0], robotVerticalAxis), 0.25, 1e-9);
    // Resuming takes no time as an argument, so the simulation itself has to stand at 3 before it
    // is called.
    runOn(3);
    ASSERT_NEAR(now(), 3, 1e-9);
    step(3);
    EXPECT_NEAR(shown(*parts[0], robotVerticalAxis), 0.25, 1e-9);
    facade->resumeRobotAnimation(robot);
    step(4);
    // Played for 0.5 before the pause and 1 after it: 1.5 of 2 gives 0.75. The remaining 0.5 ends
    // the turn at 4.5, not at 2.
    EXPECT_NEAR(shown(*parts[0], robotVerticalAxis), 0.75, 1e-9);
    step(4.5);
    EXPECT_NEAR(shown(*parts[0], robotVerticalAxis), 1.0, 1e-9);
}

TEST_F(RobotMotionTest, ParkingTurnsTheBaseAtMostHalfATurnAndDropsDeletedJoints) {
    holdWith(".Robot3D.P1.P2.P3");
    reset();
    facade->animateRobotByAngle(robot, 2.5, -1, 0, 0);
    step(0);
    // The park angle -2.5 lies beyond half a turn the direct way: it is reached through pi.
    facade->parkRobot(robot, nullptr, -2.5, -1, 0, 1);
    step(0.5);
    expectTurnedBy(*parts[0], std::numbers::pi);
    step(1);
    // The angle reached is -2.5 plus a full turn, which is why it is compared on the circle.
    expectTurnedBy(*parts[0], -2.5);
    // A joint deleted between two commands: it and the links after it go.
    parts[1]->deleteObject();
    facade->parkRobot(robot, nullptr, 0, -1, 1, 0);
    EXPECT_EQ(robot->movingJoints().size(), 1u);
    step(1);
    EXPECT_NEAR(shown(*parts[0], robotVerticalAxis), 0, 1e-9);
}

// The anchors of these tests differ only in their position. The other five values are the same for
// all of them.
std::vector<double> anchor(double x, double y, double z) {
    return {x, y, z, 0, 0, 0, -1, -99.99};
}

// A robot in a frame beside a station: its arm of three parts carries to the station's place.
class RobotCarryTest : public RobotMotionTest {
protected:
    void SetUp() override {
        RobotMotionTest::SetUp();
        cell = Network3D::createNetworkObject(currentRoot, nullptr, 4);
        cell->setName("Cell");
        // The new parent changes the robot's path, so the holding path set below has to start with
        // the cell.
        robot->setParent(cell);
        place(robot, {1, 2, 0}, 0.3);
        // The arm has its shoulder at 0.5 + 0.3 = 0.8 and its elbow 1 m further along x.
        place(parts[0], {0, 0, 0.5}, 0);
        place(parts[1], {0, 0, 0.3}, 0);
        place(parts[2], {1, 0, 0}, 0);
        holdWith(".Cell.Robot3D.P1.P2.P3");
        // The holding place starts at the first anchor, 0.8 m along the forearm. This is the point
        // the tests follow.
        paths(*parts[2])->addAnimation("Default", {anchor(0.8, 0, 0), anchor(0.9, 0, 0)});
        station = GraphObject::create<StationaryObject>(cell, nullptr, 4);
        station->setName("Table");
        place(station, {2.2, 2.9, 0.1}, -0.5);
        paths(*station)->addAnimation("Top", {anchor(0, 0, 0.2), anchor(0.4, 0, 0.2)});
    }
    static AttrIndexedAnimations* paths(GraphObject& object) {
        // Gives null if the attribute is of another type. The callers use the result without
        // checking it.
        return dynamic_cast<AttrIndexedAnimations*>(
            object.attribute(GraphObject::muAniPathsAttribute));
    }
    static void place(GraphObject* object, const DCoordinate3d& at, double turn) {
        static_cast<Attribute_Coordinate*>(object->attribute(GraphObject::positionAttribute))
            ->set(at);
        static_cast<Attribute_Rotation*>(object->attribute(GraphObject::rotationAttribute))
            ->set(AxisRotation{{0, 0, 1}, turn});
    }
    // The point of the object's frame in the cell's, through the turns the joints show.
    DCoordinate3d inCell(GraphObject* object, DCoordinate3d point) {
        // Climbs from the object to the cell and stops before applying the cell's own frame. The
        // object must therefore lie below the cell.
        for (GraphObject* o = object; o != cell; o = o->parent()) {
            // The shown turn acts first and the placement in the parent second, so a joint turns
            // about its own origin.
            const Matrix4d m = getAnimationTransform(*o->sceneNode()).mult(o->getLocalMatrix());
            // The fourth component 1 lets the translations take effect.
            const Matrix4d::Row row = m.multVecLeft({point.x, point.y, point.z, 1});
            point = {row[0], row[1], row[2]};
        }
        return point;
    }

    Network3D* cell = nullptr;
    GraphObject* station = nullptr;
};

TEST_F(RobotCarryTest, CarryingBringsTheHoldingPlaceOntoTheStationsPlace) {
    reset();
    // The last argument is the duration. With 0 the arm stands at its target as soon as time 0 is
    // shown.
    facade->animateRobotCarrying(robot, nullptr, station, nullptr, 0, 1, 0, 0.5, 0, -1, 0, 0);
    step(0);
    ASSERT_EQ(robot->movingJoints().size(), 3u);
    const DCoordinate3d held = inCell(parts[2], {0.8, 0, 0});
    const DCoordinate3d target = inCell(station, {0.2, 0, 0.2});
    EXPECT_NEAR(held.x, target.x, 1e-9);
    EXPECT_NEAR(held.y, target.y, 1e-9);
    EXPECT_NEAR(held.z, target.z, 1e-9);
}

TEST_F(RobotCarryTest, WithoutTheStationsPlaceTheArmStaysAsItIs) {
    reset();
    facade->animateRobotByAngle(robot, 0.5, -1, 0, 0);
    // Asks for place 7, while the station has only the one path added in SetUp. The command must
    // then leave the earlier pose and its joints untouched.
    facade->animateRobotCarrying(robot, nullptr, station, nullptr, 0, 1, 7, 0.5, 0, -1, 0, 0);
    step(0);
    EXPECT_EQ(robot->movingJoints().size(), 3u);
    EXPECT_NEAR(shown(*parts[0], robotVerticalAxis), 0.5, 1e-12);
}

TEST_F(RobotCarryTest, TheHoldingPointPassesTheArmPathsPointsInTimeWithTheirDistances) {
    // The robot's frame in the cell's: turned by 0.3 and moved to (1, 2, 0).
    const Matrix4d robotFrame = robot->getLocalMatrix();
    Matrix4d cellToRobot = robotFrame;
    ASSERT_TRUE(cellToRobot.invert());
    const auto apply = [](const Matrix4d& m, const DCoordinate3d& p) {
        const Matrix4d::Row row = m.multVecLeft({p.x, p.y, p.z, 1});
        return DCoordinate3d{row[0], row[1], row[2]};
    };
    const std::vector<DCoordinate3d> points{{1.2, 0.6, 1.2}, {0.6, 1.2, 1.0}, {0.5, 1.4, 0.6}};
    // The holding point of the unturned arm in the robot's frame: 1 + 0.8 along x at the
    // shoulder's height of 0.5 + 0.3.
    const DCoordinate3d start{1.8, 0, 0.8};
    const DCoordinate3d end = apply(cellToRobot, inCell(station, {0.2, 0, 0.2}));
    std::vector<DCoordinate3d> way{start};
    way.insert(way.end(), points.begin(), points.end());
    way.push_back(end);
    // The length of the way up to each point, starting with 0. The first leg is (-0.6, 0.6, 0.4),
    // so the second value is about 0.938.
    std::vector<double> reached{0};
    for (std::size_t i = 1; i < way.size(); ++i)
        reached.push_back(reached.back() + std::hypot(way[i].x - way[i - 1].x,
                                                      way[i].y - way[i - 1].y,
                                                      way[i].z - way[i - 1].z));
    const double duration = 4;
    cell->linkCoreObject(frame, false);
    // Defined from the station to the default orientation, the path is walked backwards.
    for (const bool backwards : {false, true}) {
        // A path runs from its first name to its second, and a missing name stands for the default
        // orientation.
        ArmPath path{points, std::nullopt, std::string("Table")};
        if (backwards) {
            // Points and names are reversed together, so the path describes the same way from its
            // other end and the expected positions stay the same.
            path.points.assign(points.rbegin(), points.rend());
            std::swap(path.fromName, path.toName);
        }
        robot->armAnimations().set({path});
        // The first run leaves the arm at the station. Without clearing both the queues and the
        // shown turns, the second would not begin at the start point used for the distances.
        for (StationaryObject* part : parts) {
            clearSelfAnimations(*part);
            setAnimationTransform(*part->sceneNode(), Matrix4d());
        }
        reset();
        facade->animateRobotCarrying(robot, nullptr, station, nullptr, 0, 1, 0, 0.5, 0, -1, 0,
                                     duration);
        for (std::size_t i = 1; i < way.size(); ++i) {
            // Each point is due after the share of the duration that matches its share of the way,
            // which means an even speed over all legs.
            const double time = reached[i] / reached.back() * duration;
            step(time);
            const DCoordinate3d held = inCell(parts[2], {0.8, 0, 0});
            // The way is kept in the robot's frame, while the held point is measured in the
            // cell's.
            const DCoordinate3d expected = apply(robotFrame, way[i]);
            EXPECT_NEAR(held.x, expected.x, 1e-6) << backwards << " point " << i;
            EXPECT_NEAR(held.y, expected.y, 1e-6) << backwards << " point " << i;
            EXPECT_NEAR(held.z, expected.z, 1e-6) << backwards << " point " << i;
        }
    }
}

TEST_F(RobotCarryTest, ParkingFromAStationFollowsTheArmPathToTheDefaultOrientation) {
    cell->linkCoreObject(frame, false);
    reset();
    // Brings the arm to the station at once, so that the parking below starts there.
    facade->animateRobotCarrying(robot, nullptr, station, nullptr, 0, 1, 0, 0.5, 0, -1, 0, 0);
    step(0);
    Matrix4d cellToRobot = robot->getLocalMatrix();
    ASSERT_TRUE(cellToRobot.invert());
    const auto apply = [](const Matrix4d& m, const DCoordinate3d& p) {
        const Matrix4d::Row row = m.multVecLeft({p.x, p.y, p.z, 1});
        return DCoordinate3d{row[0], row[1], row[2]};
    };
    // The arm holds with its third part: its origin, 1 m from the shoulder, passes the point.
    const DCoordinate3d start = apply(cellToRobot, inCell(parts[2], {0, 0, 0}));
    // From the shoulder at (0, 0, 0.8) this is (0.6, 0.48, 0.64), whose length is exactly 1. The
    // elbow's origin cannot be anywhere else than at that distance.
    const DCoordinate3d point{0.6, 0.48, 1.44};
    // The elbow's origin with all joints at 0. The park angle of 0.7 does not enter the distances
    // and is checked separately at the end.
    const DCoordinate3d end{1, 0, 0.8};
    const double first = std::hypot(point.x - start.x, point.y - start.y, point.z - start.z);
    const double second = std::hypot(end.x - point.x, end.y - point.y, end.z - point.z);
    robot->armAnimations().set({ArmPath{{point}, std::string("Table"), std::nullopt}});
    RobotMotion(*robot).park(station, 0.7, -1, 0, 4);
    // The point is due when the first leg's share of the whole way has passed.
    step(4 * first / (first + second));
    const DCoordinate3d passed = apply(cellToRobot, inCell(parts[2], {0, 0, 0}));
    EXPECT_NEAR(passed.x, point.x, 1e-6);
    EXPECT_NEAR(passed.y, point.y, 1e-6);
    EXPECT_NEAR(passed.z, point.z, 1e-6);
    step(4);
    expectTurnedBy(*parts[0], 0.7);
    // Parking ends with the joints below the base at 0, whatever the path point required of them
    // on the way.
    EXPECT_NEAR(shown(*parts[1], robotPitchAxis), 0, 1e-9);
    EXPECT_NEAR(shown(*parts[2], robotPitchAxis), 0, 1e-9);
}

TEST_F(RobotCarryTest, FiveJointsSetTheUnitDownInThePlacesDirection) {
    // A wrist and a hand below the forearm's end; the hand holds 0.2 m below itself, along x.
    StationaryObject* wristPart = GraphObject::create<StationaryObject>(parts[2], nullptr, 4);
    wristPart->setName("P4");
    place(wristPart, {0.8, 0, 0}, 0);
    StationaryObject* hand = GraphObject::create<StationaryObject>(wristPart, nullptr, 4);
    hand->setName("P5");
    place(hand, {0, 0, -0.1}, 0);
    paths(*hand)->addAnimation("Default", {anchor(0, 0, -0.2), anchor(0.1, 0, -0.2)});
    // The path has to reach down to the hand, as the arm is counted up to the part that holds.
    holdWith(".Cell.Robot3D.P1.P2.P3.P4.P5");
    ASSERT_EQ(robot->analyseArm(robot->resolveAnimationObject()).jointCount, 5);
    reset();
    facade->animateRobotCarrying(robot, nullptr, station, nullptr, 0, 1, 0, 0.5, 0, -1, 0, 0);
    step(0);
    ASSERT_EQ(robot->movingJoints().size(), 5u);
    const DCoordinate3d held = inCell(hand, {0, 0, -0.2});
    // A second point 1 m further along x. Its difference from the held point gives the direction
    // of the unit, apart from its position.
    const DCoordinate3d ahead = inCell(hand, {1, 0, -0.2});
    const DCoordinate3d target = inCell(station, {0.2, 0, 0.2});
    const DCoordinate3d along = inCell(station, {1.2, 0, 0.2});
    // The same tolerance serves both comparisons: first the position, then the direction.
    for (const auto& [got, expected] :
         {std::pair{held, target},
          std::pair{DCoordinate3d{ahead.x - held.x, ahead.y - held.y, ahead.z - held.z},
                    DCoordinate3d{along.x - target.x, along.y - target.y, along.z - target.z}}}) {
        EXPECT_NEAR(got.x, expected.x, 1e-9);
        EXPECT_NEAR(got.y, expected.y, 1e-9);
        EXPECT_NEAR(got.z, expected.z, 1e-9);
    }
}

TEST_F(RobotCarryTest, FourJointsTurnTheWristOnFromWhereItStands) {
    StationaryObject* wristPart = GraphObject::create<StationaryObject>(parts[2], nullptr, 4);
    wristPart->setName("P4");
    place(wristPart, {0.8, 0, 0}, 0);
    // The holding path runs along y and the station's along x. The frames are still expected to
    // line up, so the path's direction does not count for this arm.
    paths(*wristPart)->addAnimation("Default", {anchor(0.1, 0, -0.2), anchor(0.1, 0.1, -0.2)});
    holdWith(".Cell.Robot3D.P1.P2.P3.P4");
    reset();
    // The places hold units unturned: the wrist lines its frame up with the station's. Twice:
    // the second motion starts from the wrist turn the first left.
    for (const double fraction : {0.5, 0.9}) {
        // The fractions give the places 0.2 and 0.36 along the station's line. The joints are not
        // reset in between.
        facade->animateRobotCarrying(robot, nullptr, station, nullptr, 0, 1, 0, fraction, 0, -1, 0,
                                     0);
        step(0);
        const DCoordinate3d held = inCell(wristPart, {0.1, 0, -0.2});
        const DCoordinate3d ahead = inCell(wristPart, {1.1, 0, -0.2});
        const DCoordinate3d target = inCell(station, {0.4 * fraction, 0, 0.2});
        const DCoordinate3d along = inCell(station, {0.4 * fraction + 1, 0, 0.2});
        EXPECT_NEAR(held.x, target.x, 1e-9) << fraction;
        EXPECT_NEAR(held.y, target.y, 1e-9) << fraction;
        EXPECT_NEAR(held.z, target.z, 1e-9) << fraction;
        // Comparing differences checks the direction alone. An old wrist turn counted twice or
        // left out would show here in the second run.
        EXPECT_NEAR(ahead.x - held.x, along.x - target.x, 1e-9) << fraction;
        EXPECT_NEAR(ahead.y - held.y, along.y - target.y, 1e-9) << fraction;
        EXPECT_NEAR(ahead.z - held.z, along.z - target.z, 1e-9) << fraction;
    }
}

TEST_F(RobotCarryTest, PickingUpReachesTheUnitWhereItStandsOnTheStation) {
    auto* unit = GraphObject::create<MovableObject>(station, nullptr, 4);
    // Stands beside the station's place, whose points have y 0 and z 0.2, so reaching the unit
    // shows that its own position is used.
    setAnimationTransform(*unit->sceneNode(), makeTranslation({0.3, 0.1, 0.25}));
    reset();
    facade->animateRobotPickup(robot, nullptr, station, unit, 0, 1, 0, -1, 0, 0);
    step(0);
    const DCoordinate3d held = inCell(parts[2], {0.8, 0, 0});
    // The unit is a child of the station, so its shown move and the station's placement both enter
    // the target.
    const DCoordinate3d target = inCell(unit, {0, 0, 0});
    EXPECT_NEAR(held.x, target.x, 1e-9);
    EXPECT_NEAR(held.y, target.y, 1e-9);
    EXPECT_NEAR(held.z, target.z, 1e-9);
}

TEST_F(RobotCarryTest, FourJointsEndInThePlacesFrameAfterPassingTheArmPath) {
    StationaryObject* wristPart = GraphObject::create<StationaryObject>(parts[2], nullptr, 4);
    wristPart->setName("P4");
    place(wristPart, {0.8, 0, 0}, 0);
    paths(*wristPart)->addAnimation("Default", {anchor(0.1, 0, -0.2), anchor(0.1, 0.1, -0.2)});
    holdWith(".Cell.Robot3D.P1.P2.P3.P4");
    cell->linkCoreObject(frame, false);
    // Two points on the way from the default orientation to the station. Only the end of the
    // motion is checked in this test.
    robot->armAnimations().set(
        {ArmPath{{{1.2, 0.6, 1.2}, {0.6, 1.2, 1.0}}, std::nullopt, std::string("Table")}});
    reset();
    facade->animateRobotCarrying(robot, nullptr, station, nullptr, 0, 1, 0, 0.5, 0, -1, 0, 3);
    // The full duration: the wrist must have reached the place's frame although the path points
    // give only positions.
    step(3);
    const DCoordinate3d held = inCell(wristPart, {0.1, 0, -0.2});
    const DCoordinate3d ahead = inCell(wristPart, {1.1, 0, -0.2});
    const DCoordinate3d target = inCell(station, {0.2, 0, 0.2});
    const DCoordinate3d along = inCell(station, {1.2, 0, 0.2});
    EXPECT_NEAR(held.x, target.x, 1e-9);
    EXPECT_NEAR(held.y, target.y, 1e-9);
    EXPECT_NEAR(held.z, target.z, 1e-9);
    EXPECT_NEAR(ahead.x - held.x, along.x - target.x, 1e-9);
    EXPECT_NEAR(ahead.y - held.y, along.y - target.y, 1e-9);
    EXPECT_NEAR(ahead.z - held.z, along.z - target.z, 1e-9);
}

} // namespace
