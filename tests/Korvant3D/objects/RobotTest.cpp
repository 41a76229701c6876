// The robot's 3D object: its arm paths stored and read back, the arm found under it, its box
// over its visible graphics and the turn it gives a held unit.
#include "Korvant3D/objects/Robot.h"

#include "Korvant3D/model/AttrObjectNamePairIndexedAnimations.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/GraphObjectCreators.h"
#include "Korvant3D/model/ObjectStreamBlock.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtString.h"
#include "tests/Korvant3D/model/RootBlockText.h"
#include "tests/Korvant3D/scene/MatrixExpectations.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives each test a fresh root with one robot under it and checks afterwards that the test left no
// graph object alive. Tests that build a second tree must delete it themselves.
class RobotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Counted before the root exists, so that the comparison in TearDown covers the root, the
        // robot and whatever a test hangs below them.
        liveAtStart = GraphObject::liveObjectCount();
        root = RootObject::createRoot(true);
        robot = Robot::createRobotClass(root);
        robot->setName("Robot1");
    }
    void TearDown() override {
        // Deletes the tree that currentRoot names at that moment, not the member root. A test that
        // points currentRoot elsewhere therefore has to set it back to root before it ends.
        delete currentRoot;
        currentRoot = nullptr;
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    }

    // Makes a plain stationary object, the exact class that armPartOf accepts as a link of an arm.
    StationaryObject* part(GraphObject* parent, const char* name) {
        auto* made = GraphObject::create<StationaryObject>(parent, nullptr, 4);
        made->setName(name);
        return made;
    }

    // Hangs a graphic group with a single box under the object's scene node. The function returns
    // nothing because the ASSERT macros need that; a failed one leaves this helper only, and the
    // calling test runs on.
    static void addGroup(GraphObject& object, const char* name, const JtBBox::Point& low,
                         const JtBBox::Point& high, std::uint8_t flags) {
        JtRef<KvGraphic> group(new KvGraphic(JtString(name)));
        // Both flags are set explicitly from the mask, so passing 0 gives a group that is neither
        // visible nor internal, whatever a new group starts with.
        group->setGraphicFlag(KvGraphic::visible, flags & KvGraphic::visible);
        group->setGraphicFlag(KvGraphic::internal, flags & KvGraphic::internal);
        JtRef<JtAggPrimSet> shape(new JtAggPrimSet);
        ASSERT_TRUE(shape->addBox(low, high, 0));
        ASSERT_TRUE(group->appendChild(shape));
        ASSERT_TRUE(object.sceneNode()->appendChild(group));
    }

    int liveAtStart = 0;
    RootObject* root = nullptr;
    Robot* robot = nullptr;
};

TEST_F(RobotTest, ARobotWithArmPathsReadBackWritesTheSameText) {
    GraphObject* top = GraphObject::createGraphObject(nullptr, nullptr, 4);
    Robot* stored = Robot::createRobot(top, nullptr, 4);
    stored->setName("Picker");
    // The first path has two positions and both station names; the second has one position and no
    // first name, so an absent name has to survive the text as absent and not as an empty one.
    stored->armAnimations().set(
        {ArmPath{{{1, 2, 3}, {0.5, -0.25, 1.125}}, std::string("Station1"), std::string("Drain")},
         ArmPath{{{0, 0, 1}}, std::nullopt, std::string("Station1")}});
    part(stored, "Base");
    currentRoot = top;
    KeywordTextFile first;
    const std::string written = writeRootBlock(first, *top);
    EXPECT_NE(written.find("\"Robot\""), std::string::npos) << written;
    EXPECT_NE(written.find("RobotArmAnimations"), std::string::npos) << written;
    // The written block carries no version header, so one is put in front of it before the text is
    // read.
    first.writeText(KeywordTextFile::header("18.0.0") + written);
    GraphObject* fresh = readRootBlock(first);
    ASSERT_NE(fresh->firstChild(), nullptr);
    // Asserted before the static_cast below, which checks nothing itself.
    ASSERT_TRUE(fresh->firstChild()->isMemberOf(Robot::myClass));
    const auto* read = static_cast<Robot*>(fresh->firstChild());
    EXPECT_EQ(read->armAnimations().value(), stored->armAnimations().value());
    ASSERT_NE(Robot::armPartOf(*read), nullptr);
    KeywordTextFile second;
    // Writing the read tree again also catches differences outside the arm paths, such as a lost
    // name or child part.
    EXPECT_EQ(writeRootBlock(second, *fresh), written);
    // Both extra trees go before currentRoot returns to the fixture's root, otherwise the live
    // count in TearDown would not match.
    fresh->deleteObject();
    top->deleteObject();
    currentRoot = root;
}

TEST_F(RobotTest, ACopyTakesTheArmPathsAndTheClassNameMakesARobot) {
    robot->armAnimations().set({ArmPath{{{1, 1, 1}}, std::nullopt, std::nullopt}});
    GraphObject* copy = robot->createCopy(0, root, 0);
    ASSERT_TRUE(copy->isMemberOf(Robot::myClass));
    EXPECT_EQ(static_cast<Robot*>(copy)->armAnimations().value(), robot->armAnimations().value());
    GraphObject* made = GraphObjectCreators::createByClassName(root, "Robot");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isMemberOf(Robot::myClass));
    // The robot's own attribute and an inherited one are both found by name, each at the index its
    // declaring class gives it.
    EXPECT_EQ(robot->lookupAttributeIndex("RobotArmAnimations"),
              Robot::robotArmAnimationsAttribute);
    EXPECT_EQ(robot->lookupAttributeIndex("Position"), GraphObject::positionAttribute);
}

// The arm is the chain Part1 to Part5 below the robot, with a gripper under Part5. Holding at
// Part4 gives 4 joints and at Part3 gives 3, but Part2 and Part1 both give 1. The gripper is a
// sixth level, yet the part count stays 5 and its joint count is that of Part5. The robot itself
// or no holder gives 0 joints and depth 0, while the parts are still counted.
TEST_F(RobotTest, TheHoldingObjectsLevelInTheArmGivesTheJointCount) {
    StationaryObject* levels[5];
    GraphObject* above = robot;
    // Each new part becomes the parent of the next, which makes one chain instead of five
    // siblings.
    for (int i = 0; i < 5; ++i)
        above = levels[i] = part(above, ("Part" + std::to_string(i + 1)).c_str());
    StationaryObject* gripper = part(levels[4], "Gripper");
    struct Case {
        const GraphObject* holder;
        int joints;
        int depth;
    };
    for (const Case& c :
         {Case{gripper, 5, 1}, Case{levels[4], 5, 1}, Case{levels[3], 4, 1}, Case{levels[2], 3, 1},
          Case{levels[1], 1, 1}, Case{levels[0], 1, 1}, Case{robot, 0, 0}, Case{nullptr, 0, 0}}) {
        const Robot::ArmStructure arm = robot->analyseArm(c.holder);
        EXPECT_EQ(arm.jointCount, c.joints) << (c.holder ? c.holder->getName() : "none");
        EXPECT_EQ(arm.depth, c.depth);
        EXPECT_EQ(arm.partCount, 5);
    }
    // The parts are listed from the robot outwards and from zero, so index 3 is Part4.
    EXPECT_EQ(robot->analyseArm(gripper).parts[3], levels[3]);
}

TEST_F(RobotTest, AnArmEndsAtAPartOfAnotherClass) {
    StationaryObject* first = part(robot, "Part1");
    Robot* inner = Robot::createRobot(first, nullptr, 4);
    StationaryObject* below = part(inner, "Part3");
    // The first child that is exactly a stationary object counts, skipping the robot.
    EXPECT_EQ(Robot::armPartOf(*first), nullptr);
    // The chain is Part1, inner robot, Part3. It stops after Part1, so a holder beyond the inner
    // robot still counts as held by the one part above it.
    const Robot::ArmStructure arm = robot->analyseArm(below);
    EXPECT_EQ(arm.partCount, 1);
    EXPECT_EQ(arm.jointCount, 1);
}

// The two groups that must not count are larger than the body on all sides, so either of them
// would change the box if it were included.
TEST_F(RobotTest, TheBoxCoversVisibleOutsideGroupsOnly) {
    addGroup(*robot, "Body", {-1, -0.5, 0}, {2, 0.5, 1.5}, KvGraphic::visible);
    addGroup(*robot, "Hidden", {-10, -10, -10}, {10, 10, 10}, 0);
    addGroup(*robot, "Inside", {-20, -20, -20}, {20, 20, 20},
             KvGraphic::visible | KvGraphic::internal);
    const JtBBox box = robot->getGraphicsBoundingBox();
    expectNear({box.min[0], box.min[1], box.min[2]}, {-1, -0.5, 0}, 1e-6);
    expectNear({box.max[0], box.max[1], box.max[2]}, {2, 0.5, 1.5}, 1e-6);
    // The extent of a side is the middle of that face with its height range: x is the low end -1,
    // y is halfway between -0.5 and 0.5, and z runs from 0 to 1.5.
    const GraphObject::Extent entrance = robot->getExtent(GraphObject::sideLowX, false);
    EXPECT_NEAR(entrance.x, -1, 1e-6);
    EXPECT_NEAR(entrance.y, 0, 1e-6);
    EXPECT_NEAR(entrance.lowestZ, 0, 1e-6);
    EXPECT_NEAR(entrance.highestZ, 1.5, 1e-6);
    EXPECT_NEAR(robot->getExtent(GraphObject::sideHighX, true).x, 2, 1e-6);
    // The reference point is the centre of the face: x is (-1 + 2) / 2 = 0.5, y is the high end
    // 0.5 and z is 1.5 / 2 = 0.75. Without a side it is the origin, not the centre of the box.
    expectNear(robot->getReferencePoint(GraphObject::sideHighY, false, nullptr), {0.5, 0.5, 0.75},
               1e-6);
    expectNear(robot->getReferencePoint(GraphObject::sideNone, false, nullptr), {0, 0, 0}, 0);
}

TEST_F(RobotTest, WithoutVisibleGroupsTheBoxIsThePointAtTheOrigin) {
    // The hidden box lies away from the origin, so it cannot produce the expected zeros by being
    // counted.
    addGroup(*robot, "Hidden", {1, 1, 1}, {3, 3, 3}, 0);
    const JtBBox box = robot->getGraphicsBoundingBox();
    expectNear({box.min[0], box.min[1], box.min[2]}, {0, 0, 0}, 0);
    expectNear({box.max[0], box.max[1], box.max[2]}, {0, 0, 0}, 0);
    expectNear(robot->getReferencePoint(GraphObject::sideLowX, false, nullptr), {0, 0, 0}, 0);
}

TEST_F(RobotTest, AHeldUnitIsTurnedOntoTheSideToAttach) {
    auto* side =
        static_cast<Attribute_Int*>(robot->attribute(GraphObject::muSideToAttachAttribute));
    const DCoordinate3d unitX{1, 0, 0};
    const DCoordinate3d unitZ{0, 0, 1};
    struct Case {
        int side;
        DCoordinate3d x;
        DCoordinate3d z;
    };
    // Each case names the side and where the unit's x and z axes must point. Sides 0 and 1 leave
    // the unit as it is; side 2 swaps x and z, and side 4 lays z along -y.
    for (const Case& c : {Case{0, {1, 0, 0}, {0, 0, 1}}, Case{1, {1, 0, 0}, {0, 0, 1}},
                          Case{2, {0, 0, 1}, {1, 0, 0}}, Case{3, {1, 0, 0}, {0, 1, 0}},
                          Case{4, {1, 0, 0}, {0, -1, 0}}, Case{5, {0, 0, -1}, {1, 0, 0}}}) {
        side->set(c.side);
        Matrix4d correction;
        // The robot has no core object here, so the answer is false, but the call still fills in
        // the correction.
        EXPECT_FALSE(robot->isBoundToCore(correction));
        // The fourth component 0 makes this a direction, so a translation in the matrix would not
        // show.
        const Matrix4d::Row x = correction.multVecLeft({unitX.x, unitX.y, unitX.z, 0});
        const Matrix4d::Row z = correction.multVecLeft({unitZ.x, unitZ.y, unitZ.z, 0});
        expectNear({x[0], x[1], x[2]}, c.x, 1e-12);
        expectNear({z[0], z[1], z[2]}, c.z, 1e-12);
    }
}

TEST_F(RobotTest, AnOlderTextsRobotRotationIsIgnored) {
    const std::string rotation = "\nAttribute_Rotation {\nName \"Rotation\"\nValue { 1.5 } \n}";
    for (const char* common : {"1.6.16.2", "1.6.16.3"}) {
        std::string header = KeywordTextFile::header("18.0.0");
        // Inserted before the last character of the header, so that the version stays inside it.
        header.insert(header.size() - 1, std::string(" Common: ") + common);
        KeywordTextFile file;
        file.writeText(header + "\nRoot {\nObject { \"Robot\"\nOptIndex 0\nAttribute_Name \"R\" 1" +
                       rotation + "\n}\n}\n");
        GraphObject* fresh = readRootBlock(file);
        ASSERT_NE(fresh->firstChild(), nullptr);
        ASSERT_TRUE(fresh->firstChild()->isMemberOf(Robot::myClass));
        const Matrix4d& local = fresh->firstChild()->getLocalMatrix();
        EXPECT_EQ(local.isIdentity(), std::string(common) == "1.6.16.2") << common;
        fresh->deleteObject();
        currentRoot = root;
    }
}

TEST_F(RobotTest, APartsRestPlacementTakesTheScaleOfTheRobotItHangsIn) {
    StationaryObject* base = part(robot, "Base");
    static_cast<Attribute_Coordinate*>(base->attribute(GraphObject::positionAttribute))
        ->set({1, 0.5, 2});
    static_cast<Attribute_Rotation*>(base->attribute(GraphObject::rotationAttribute))
        ->set(AxisRotation{{0, 0, 1}, pi / 2});
    const Matrix4d unscaled = base->getRestTransform();
    // The quarter turn about z takes (1, 0, 0) to (0, 1, 0), and adding the position gives (1,
    // 1.5, 2).
    expectNear(transformed(unscaled, {0, 0, 0}), {1, 0.5, 2}, 1e-12);
    expectNear(transformed(unscaled, {1, 0, 0}), {1, 1.5, 2}, 1e-12);
    static_cast<Attribute_Coordinate*>(robot->attribute(GraphObject::scaleAttribute))
        ->set({2, 3, 1});
    const Matrix4d scaled = base->getRestTransform();
    // The robot's scale multiplies the part's position: (1 * 2, 0.5 * 3, 2 * 1). It does not
    // stretch the part's own axes, since the second point is still 1 away from the first; with
    // stretching its y would be 4.5.
    expectNear(transformed(scaled, {0, 0, 0}), {2, 1.5, 2}, 1e-12);
    expectNear(transformed(scaled, {1, 0, 0}), {2, 2.5, 2}, 1e-12);
}

} // namespace
