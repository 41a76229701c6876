/*
 * Checks the matrix of robot turning times: how its cells are filled when stations are added, and
 * which cell a turn between two stations reads. The fixture appends a station's angle to the angle
 * table first, then the times table looks that angle up by name and computes default times from
 * it. Row 0 and column 0 hold names, index 1 stands for the default position, and stations follow
 * from index 2, so A is 2 and B is 3. Tests then either read cells directly or overwrite some and
 * ask turnTime for the result.
 */
#include "KorvantCore/blocks/RobotTimesTable.h"

#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/blocks/RobotAngleTable.h"
#include "KorvantCore/blocks/RobotTurn.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

namespace {

// Angles are kept in radians, so 90 degrees becomes about 1.571.
double stationAngle(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// Column comes before row, the same order as in cellTime, getCell and setCell. Swapping them would
// test the opposite side of the diagonal.
struct Cell {
    std::int32_t column;
    std::int32_t row;
    double seconds;
};

// A robot's tables as the robot fills them when stations A at 90 degrees and B at 180 degrees
// are added to it.
class RobotTimesTableTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        a = add<Place>("A");
        b = add<Place>("B");
        c = add<Place>("C");
    }

    // The angle has to be appended before the times table is told of the station, since a name
    // without an angle entry gets no column.
    void addStation(const char* name, double angle) {
        angles.append(name, angle);
        times.addStation(name, angles, geometry, frame);
    }
    void addBoth() {
        addStation("A", stationAngle(90));
        addStation("B", stationAngle(180));
    }
    void expectCells(const std::vector<Cell>& cells) {
        for (const Cell& cell : cells) {
            EXPECT_NEAR(times.cellTime(cell.column, cell.row), cell.seconds, 1e-9)
                << "cell (" << cell.column << ", " << cell.row << ")";
        }
    }
    // A cell without a string gives a null pointer, which must not reach the std::string
    // constructor, so it reads as empty text here.
    std::string text(std::int32_t column, std::int32_t row) {
        TransientObject cell;
        times.table().getCell(column, row, cell);
        return cell.getString() ? cell.getString() : "";
    }

    Place* a = nullptr;
    Place* b = nullptr;
    Place* c = nullptr;
    RobotAngleTable angles;
    RobotTimesTable times;
    RobotTurnGeometry geometry;
};

TEST_F(RobotTimesTableTest, DefaultTimesAreThreeSecondsPerQuarterTurnAboveAndBelowTheDiagonal) {
    addBoth();
    EXPECT_EQ(times.lastIndex(), 3);
    expectCells({{2, 1, 3},
                 {1, 2, 3},
                 {3, 1, 6},
                 {1, 3, 6},
                 {3, 2, 3},
                 {2, 3, 3},
                 {1, 1, 0},
                 {2, 2, 0},
                 {3, 3, 0}});
    EXPECT_EQ(text(2, 0), "A");
    EXPECT_EQ(text(0, 2), "A");
    EXPECT_EQ(text(3, 0), "B");
    EXPECT_EQ(text(0, 3), "B");
    EXPECT_EQ(text(0, 0), "Full\\Empty");
    EXPECT_EQ(text(1, 0), "Default Angle");
    EXPECT_EQ(text(0, 1), "Default Angle");
}

// The angle entry is left out on purpose: the last index stays at 1, the default position.
TEST_F(RobotTimesTableTest, AStationWithoutAnAngleEntryAddsNoColumn) {
    times.addStation("A", angles, geometry, frame);
    EXPECT_EQ(times.lastIndex(), 1);
    EXPECT_EQ(text(2, 0), "");
}

TEST_F(RobotTimesTableTest, DefaultTimesNeverTurnThroughTheBlockingAngle) {
    // Set before the stations are added, because the times are computed while adding. A to B would
    // cross 135 degrees, so the robot turns 270 degrees the other way: 3 quarter turns of 3
    // seconds make 9. The half turn between 0 and 180 degrees costs 6 seconds either way round.
    geometry.blockingAngle = stationAngle(135);
    addBoth();
    expectCells({{2, 1, 3}, {1, 2, 3}, {3, 1, 6}, {1, 3, 6}, {3, 2, 9}, {2, 3, 9}});
}

// Gives four cells different times so that a wrong lookup shows. The direction of a turn does not
// matter, just the load: A to B and B to A both read (3, 2) when empty and (2, 3) when loaded.
// Staying in place takes 0.
TEST_F(RobotTimesTableTest, TheEmptyRobotReadsAboveTheDiagonalAndTheLoadedOneBelowIt) {
    addBoth();
    TransientObject cell;
    cell.setTime(4);
    times.table().setCell(3, 2, cell, false); // empty, between A and B
    cell.setTime(7);
    times.table().setCell(2, 3, cell, false); // loaded, between A and B
    cell.setTime(11);
    times.table().setCell(2, 1, cell, false); // empty, default position and A
    cell.setTime(13);
    times.table().setCell(1, 2, cell, false); // loaded, default position and A

    // The second member is the alias, null here; a station left wholly default stands for the
    // default position.
    const RobotStation atA{a, nullptr};
    const RobotStation atB{b, nullptr};
    const RobotStation atDefault;
    struct TurnCase {
        RobotStation from;
        RobotStation to;
        bool loaded;
        double seconds;
    };
    const TurnCase cases[] = {
        {atA, atB, false, 4},        {atB, atA, false, 4},
        {atA, atB, true, 7},         {atB, atA, true, 7},
        {atDefault, atA, false, 11}, {atA, atDefault, false, 11},
        {atDefault, atA, true, 13},  {atA, atDefault, true, 13},
        {atA, atA, true, 0},         {atDefault, atDefault, false, 0},
    };
    for (const TurnCase& turn : cases) {
        EXPECT_DOUBLE_EQ(times.turnTime(turn.from, turn.to, turn.loaded, 1, frame), turn.seconds)
            << (turn.from.station ? turn.from.station->getName() : "default") << " to "
            << (turn.to.station ? turn.to.station->getName() : "default")
            << (turn.loaded ? " loaded" : " empty");
    }
}

// The factor multiplies the stored time: 3 * 2.5 = 7.5 between A and B, and 6 * 0.5 = 3 from the
// default position to B.
TEST_F(RobotTimesTableTest, TurnTimesAreScaledByTheTimeFactor) {
    addBoth();
    EXPECT_DOUBLE_EQ(times.turnTime({a, nullptr}, {b, nullptr}, false, 2.5, frame), 7.5);
    EXPECT_DOUBLE_EQ(times.turnTime({}, {b, nullptr}, true, 0.5, frame), 3);
}

// No header names C, so the lookup succeeds through the second member: C with alias A costs the
// same 3 seconds to B as A itself.
TEST_F(RobotTimesTableTest, AStationMatchesThroughItsAlias) {
    addBoth();
    EXPECT_DOUBLE_EQ(times.turnTime({c, a}, {b, nullptr}, false, 1, frame), 3);
    EXPECT_DOUBLE_EQ(times.turnTime({}, {c, b}, false, 1, frame), 6);
}

// The result -1 marks an unreachable station and differs from 0, which is a valid time for no
// turn.
TEST_F(RobotTimesTableTest, AStationThatNoHeaderNamesCannotBeReached) {
    addBoth();
    EXPECT_EQ(times.turnTime({a, nullptr}, {c, nullptr}, false, 1, frame), -1);
    EXPECT_EQ(times.turnTime({}, {c, nullptr}, true, 1, frame), -1);
    TransientObject header;
    header.setString("Gone");
    times.table().setCell(3, 0, header, false);
    times.table().setCell(0, 3, header, false);
    EXPECT_EQ(times.turnTime({a, nullptr}, {b, nullptr}, false, 1, frame), -1)
        << "a renamed header matches nothing";
}

// A string counts as 0 even when its text is a number, while an integer is taken as seconds.
TEST_F(RobotTimesTableTest, ACellOfAnotherKindCountsAsNoTime) {
    addBoth();
    TransientObject cell;
    cell.setString("3");
    times.table().setCell(3, 2, cell, false);
    EXPECT_EQ(times.turnTime({a, nullptr}, {b, nullptr}, false, 1, frame), 0);
    cell.setInteger(5);
    times.table().setCell(3, 2, cell, false);
    EXPECT_EQ(times.turnTime({a, nullptr}, {b, nullptr}, false, 1, frame), 5);
}

TEST_F(RobotTimesTableTest, OlderTimesInColumnOneAndOnTheDiagonalAreCleared) {
    addBoth();
    TransientObject cell;
    cell.setTime(8);
    // The diagonal is 0 by default, so writing 8 first is what makes the later zeros prove that
    // the cells were cleared. The other cells must keep their default times.
    for (const auto& [column, row] : {std::pair{1, 1}, {1, 2}, {1, 3}, {2, 2}, {3, 3}})
        times.table().setCell(column, row, cell, false);
    times.clearUnusedCells();
    expectCells({{1, 1, 0},
                 {1, 2, 0},
                 {1, 3, 0},
                 {2, 2, 0},
                 {3, 3, 0},
                 {2, 1, 3},
                 {3, 1, 6},
                 {3, 2, 3},
                 {2, 3, 3}});
}

} // namespace
