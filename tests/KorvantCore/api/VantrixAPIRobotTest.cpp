// The facade names the stations a robot serves, as its angle table holds them.
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks that the facade lists a robot's stations in the row order of its angle table, and lists
// none before a table is set, for null or for an object that is no robot. Each test gets a fresh
// robot. serve() adds one place per station, fills a three-column table with a row for each and
// hands it to the robot. The fixture holds that table until TearDown releases it, before the model
// goes.
class RobotFacadeTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        robot = add<NwRoboter>("Robot");
    }
    void TearDown() override {
        if (angles)
            angles->releaseFrom(nullptr);
        ModelTest::TearDown();
    }
    // The robot serves the stations, in that order.
    void serve(const std::vector<const char*>& stations) {
        angles = new Table(nullptr, List::copyMode);
        angles->setColumnDataType(1, ldtInteger);
        angles->setColumnDataType(2, ldtString);
        angles->setColumnDataType(3, ldtReal);
        TransientObject cell;
        std::int32_t row = 0;
        for (const char* station : stations) {
            add<Place>(station);
            cell.setString(station);
            // The prefix increment makes the first station row 1, and the angle written next uses
            // the same row: B gets 90.0 and A gets 180.0.
            angles->setCell(2, ++row, cell, false);
            cell.setNumber(TransientObject::kindReal, 90.0 * row);
            angles->setCell(3, row, cell, false);
        }
        robot->setAnglesFromList(*angles);
    }

    VantrixAPI& api = *VantrixAPI::Vantrix();
    NwRoboter* robot = nullptr;
    Table* angles = nullptr;
};

TEST_F(RobotFacadeTest, TheStationsOfTheAngleTableInItsOrder) {
    EXPECT_TRUE(api.getStationsOfRobot(robot).empty()) << "no table yet";
    serve({"B", "A"});
    EXPECT_EQ(api.getStationsOfRobot(robot), (std::vector<std::string>{"B", "A"}));
}

TEST_F(RobotFacadeTest, AnObjectThatIsNoRobotServesNone) {
    EXPECT_TRUE(api.getStationsOfRobot(nullptr).empty());
    EXPECT_TRUE(api.getStationsOfRobot(frame).empty());
}

} // namespace
