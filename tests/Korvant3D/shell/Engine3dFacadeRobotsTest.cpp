/*
 * Checks how the facade renames the stations in a robot's arm paths when its cell is copied. The
 * fixture gives a robot three paths; the tests pass pairs of old name and new name and compare the
 * whole list afterwards.
 */
#include "Korvant3D/model/ArmPath.h"
#include "Korvant3D/model/AttrObjectNamePairIndexedAnimations.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/Robot.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/Korvant3D/shell/EngineModelFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A robot in a cell of the core whose copy names its stations anew.
class RobotsOfTheFacade : public EngineModelTest {
protected:
    // The core cell exists before the engine starts; its 3D counterpart and the robot follow.
    void SetUp() override {
        EngineModelTest::SetUp();
        cell = object(root, "Cell");
        ASSERT_TRUE(startEngine());
        cell3D = made(GraphObject::create<StationaryObject>(nullptr, nullptr, 4), "Cell", cell);
        robot = Robot::createRobot(cell3D, nullptr, 4);
        robot->armAnimations().set(paths);
        renamedA.assignText("A1");
    }
    // A null name means no station at that end; x tells the paths apart.
    static ArmPath path(const char* from, const char* to, double x) {
        return ArmPath{{{x, 0, 0}},
                       from ? std::optional<std::string>(from) : std::nullopt,
                       to ? std::optional<std::string>(to) : std::nullopt};
    }

    // The lower-case "a" makes the match depend on ignoring letter case.
    const ArmPathList paths = {path("A", "B", 1), path("B", "a", 2), path(nullptr, "C", 3)};
    TestObject* cell = nullptr;
    GraphObject* cell3D = nullptr;
    Robot* robot = nullptr;
    PathVar renamedA;
};

TEST_F(RobotsOfTheFacade, ARobotOwningItsArmPathsNamesTheNewStationsWhereTheOldWere) {
    // "A" becomes "A1" at the first path's start and the second's end; "C" has no new name, so the
    // third path loses its end.
    const Vantrix3dAPI::OldToNewPair pairs[] = {{"A", &renamedA}, {"C", nullptr}};
    facade->exchangeStationsOfRobot(robot, pairs, 2);
    const ArmPathList expected = {path("A1", "B", 1), path("B", "A1", 2),
                                  path(nullptr, nullptr, 3)};
    EXPECT_EQ(robot->armAnimations().value(), expected)
        << "the start first, the end otherwise, in any letter case; none clears the station";
}

TEST_F(RobotsOfTheFacade, InheritedArmPathsAndARobotOutsideTheCoreKeepTheirStations) {
    Robot* heir = Robot::createRobot(cell3D, robot, 0);
    // If the heir owned its paths, the loop below would test the wrong case.
    ASSERT_FALSE(heir->armAnimations().hasFlag(Attribute::owned));
    GraphObject* free3D = GraphObject::create<StationaryObject>(currentRoot, nullptr, 4);
    Robot* outside = Robot::createRobot(free3D, nullptr, 4);
    outside->armAnimations().set(paths);
    const Vantrix3dAPI::OldToNewPair pairs[] = {{"A", &renamedA}};
    for (Robot* kept : {heir, outside}) {
        facade->exchangeStationsOfRobot(kept, pairs, 1);
        EXPECT_EQ(kept->armAnimations().value(), paths);
    }
    // The robot is a child of this cell, yet the call does not pass down to it.
    facade->exchangeStationsOfRobot(cell3D, pairs, 1);
    EXPECT_EQ(robot->armAnimations().value(), paths) << "no robot, nothing changes";
}

} // namespace
