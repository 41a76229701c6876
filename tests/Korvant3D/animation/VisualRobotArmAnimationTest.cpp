// A robot's arm animation between two orientations edited in the 3D view: its name and
// description, the position an empty animation gets, handles moved and points appended, and
// the replacement of a path of the same pair of orientations.
#include "Korvant3D/animation/VisualRobotArmAnimation.h"

#include "Korvant3D/animation/VisualAttributesList.h"
#include "Korvant3D/model/AttrObjectNamePairIndexedAnimations.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/objects/Robot.h"
#include "tests/Korvant3D/model/OwnEngineState.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// Every test works on a robot with two stored arm paths, one empty and one of two points, under an
// engine state made for that test alone. Edits go through the registry, which returns the path
// object. The tests then compare that object's handles with the points in the robot's own
// attribute, since a change on either side has to reach the other. After the teardown the number
// of live graph objects must be what it was before the set-up.
class VisualRobotArmAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        liveAtStart = GraphObject::liveObjectCount();
        engine = std::make_unique<OwnEngineState>();
        registry = VisualAttributesList::current();
        top = GraphObject::createGraphObject(nullptr, nullptr, 4);
        robot = Robot::createRobot(top, nullptr, 4);
        // Entry 0 leads from Home to the default orientation and has no points, entry 1 leads from
        // Home to Drain with two. The tests use these indexes directly, so the order matters.
        robot->armAnimations().set(
            {ArmPath{{}, std::string("Home"), std::nullopt},
             ArmPath{{{1, 0, 2}, {2, 0, 2}}, std::string("Home"), std::string("Drain")}});
    }
    // The order counts: the paths work on the robot's attribute, so they go before the scene, and
    // the engine state goes last. Only then can the object count be compared.
    void TearDown() override {
        registry->clear();
        top->deleteObject();
        engine.reset();
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    }
    // A null orientation stands for the default one. The robot's own attribute is handed over, not
    // a copy, so edits show up in positions().
    VisualAttributes* edit(const char* from, const char* to) {
        return registry->createRobotArmAnimation(from, to, &robot->armAnimations(), false);
    }
    const std::vector<DCoordinate3d>& positions(int entry) const {
        return robot->armAnimations().value()[static_cast<std::size_t>(entry)].points;
    }
    // Setting the attribute is all a move takes: the path has to store the new point without a
    // further call. The cast is unchecked, so the object must carry a coordinate under that
    // attribute.
    static void moveHandle(GraphObject& handle, const DCoordinate3d& to) {
        static_cast<Attribute_Coordinate*>(handle.attribute(GraphObject::positionAttribute))
            ->set(to);
    }
    static DCoordinate3d positionOf(const GraphObject& handle) {
        return static_cast<const Attribute_Coordinate*>(
                   handle.attribute(GraphObject::positionAttribute))
            ->value();
    }

    int liveAtStart = 0;
    std::unique_ptr<OwnEngineState> engine;
    VisualAttributesList* registry = nullptr;
    GraphObject* top = nullptr;
    // Created under top and not deleted by the teardown itself; a test that deletes it sets the
    // pointer to null.
    Robot* robot = nullptr;
};

TEST_F(VisualRobotArmAnimationTest, NamesAndDescriptionsTellTheOrientations) {
    // Null and the empty string both mean the default orientation, which the name writes as 0:
    // Home with null gives ##Home#0.
    const struct {
        const char* from;
        const char* to;
        const char* name;
        const char* description;
    } cases[] = {
        {"Home", "Drain", "##Home#Drain", "Robot Arm Animation from 'Home' to 'Drain'"},
        {"Home", nullptr, "##Home#0", "Robot Arm Animation from 'Home' to the default orientation"},
        {"", "Drain", "##0#Drain", "Robot Arm Animation from the default orientation to 'Drain'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VisualRobotArmAnimation::pathName(c.from, c.to), c.name);
        const VisualRobotArmAnimation path(c.from, c.to, &robot->armAnimations());
        std::string text;
        EXPECT_TRUE(path.describe(text));
        EXPECT_EQ(text, c.description);
        EXPECT_EQ(path.name(), c.name);
    }
}

TEST_F(VisualRobotArmAnimationTest, AnAnimationWithoutPositionsStoresTheRobotsOrigin) {
    VisualAttributes* path = edit("Home", nullptr);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->kind(), VisualRobotArmAnimation::pathKind);
    EXPECT_EQ(path->colour(), VisualRobotArmAnimation::pathColour);
    EXPECT_EQ(positions(0), (std::vector<DCoordinate3d>{{0, 0, 0}}));
    ASSERT_EQ(path->handleCount(), 1);
    EXPECT_EQ(path->handle(0)->parent(), robot);
    EXPECT_EQ(path->committedLastIndex(), 0);
    // The prototype went: the handle and the line object remain.
    int children = 0;
    for (GraphObject* child = robot->firstChild(); child; child = child->nextSibling())
        ++children;
    EXPECT_EQ(children, 2);
}

// No stored entry has this pair, so the path has a handle but no points, appending answers -1 and
// the list keeps its two entries.
TEST_F(VisualRobotArmAnimationTest, AMissingEntryShowsOneHandleAndStoresNothing) {
    VisualAttributes* path = edit("Nowhere", "Else");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->pointCount(), 0);
    EXPECT_EQ(path->handleCount(), 1);
    EXPECT_EQ(path->appendPoint({1, 1, 1}), -1);
    EXPECT_EQ(robot->armAnimations().value().size(), 2u);
}

TEST_F(VisualRobotArmAnimationTest, HandlesMovedAndPointsAddedReachThePositions) {
    VisualAttributes* path = edit("Home", "Drain");
    ASSERT_EQ(path->handleCount(), 2);
    EXPECT_EQ(positionOf(*path->handle(1)), (DCoordinate3d{2, 0, 2}));
    moveHandle(*path->handle(1), {2, 1, 3});
    EXPECT_EQ(positions(1), (std::vector<DCoordinate3d>{{1, 0, 2}, {2, 1, 3}}));
    path->insertPoint({3, 3, 3});
    EXPECT_EQ(positions(1).size(), 3u);
    EXPECT_EQ(path->handleCount(), 3);
    // Only the added third point goes. The moved handle keeps {2, 1, 3}, so this is no return to
    // the points the edit began with.
    path->discardAddedPoints();
    EXPECT_EQ(positions(1), (std::vector<DCoordinate3d>{{1, 0, 2}, {2, 1, 3}}));
    EXPECT_EQ(path->handleCount(), 2);
    // A change made elsewhere moves the handles.
    ArmPathList list = robot->armAnimations().value();
    list[1].points = {{5, 5, 5}};
    robot->armAnimations().set(list);
    ASSERT_EQ(path->handleCount(), 1);
    EXPECT_EQ(positionOf(*path->handle(0)), (DCoordinate3d{5, 5, 5}));
}

TEST_F(VisualRobotArmAnimationTest, OnePathAPairOfOrientationsWhateverTheirLetterCase) {
    edit("Home", "Drain");
    edit("Home", nullptr);
    EXPECT_EQ(registry->count(), 2);
    // The same pair in other letter case replaces the first path instead of adding a third, and
    // the replacement stands last, at index 1. Its two points show that the stored entry was found
    // as well.
    VisualAttributes* again = edit("HOME", "drain");
    EXPECT_EQ(registry->count(), 2);
    EXPECT_EQ(registry->at(1), again);
    EXPECT_EQ(again->pointCount(), 2);
    // Deleting the robot takes both of its paths out of the registry without a call to clear().
    robot->deleteObject();
    robot = nullptr;
    EXPECT_EQ(registry->count(), 0);
}

} // namespace
