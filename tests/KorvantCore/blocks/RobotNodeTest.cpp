// The pick-and-place robot as methods and model files see it: its members and their ranges,
// its settings shared with derived robots, its angle and times tables set and read through
// tables, and its keywords.
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Roboter.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/OriginSettingsCounter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

class RobotNodeTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        robot = add<NwRoboter>("Robot");
    }
    void TearDown() override {
        for (Table* made : tables)
            made->releaseFrom(nullptr);
        ModelTest::TearDown();
    }
    Table* table(const std::vector<std::uint8_t>& types) {
        auto* made = new Table(nullptr, List::copyMode);
        std::int32_t column = 0;
        for (std::uint8_t type : types)
            made->setColumnDataType(++column, type);
        tables.push_back(made);
        return made;
    }
    // An angle list of new rows: station and angle in degrees.
    Table* angleList(const std::vector<std::pair<const char*, double>>& rows) {
        Table* angles = table({ldtInteger, ldtString, ldtReal});
        TransientObject cell;
        std::int32_t row = 0;
        for (auto [station, degrees] : rows) {
            cell.setString(station);
            angles->setCell(2, ++row, cell, false);
            cell.setNumber(TransientObject::kindReal, degrees);
            angles->setCell(3, row, cell, false);
        }
        return angles;
    }
    // Stations A and B in the frame, at 90 and 180 degrees.
    void serveTwoStations() {
        add<Place>("A");
        add<Place>("B");
        ASSERT_EQ(Request("setAnglesTable")
                      .list(angleList({{"A", 90}, {"B", 180}}))
                      .call(*robot)
                      .getErrorNumber(),
                  0u);
    }
    double cell(std::int32_t column, std::int32_t row) const {
        return robot->timesTable()->cellTime(column, row);
    }
    // The robot's block in the text of the whole model.
    static std::string robotBlock(const std::string& text) {
        const std::size_t begin = text.find("NwRoboter {");
        const std::size_t end = text.find("rb_unloadTime", begin);
        return begin == std::string::npos || end == std::string::npos
                   ? std::string{}
                   : text.substr(begin, end - begin);
    }

    NwRoboter* robot = nullptr;
    std::vector<Table*> tables;
};

TEST_F(RobotNodeTest, AFreshRobotHoldsOneUnitAndServesNoStationYet) {
    EXPECT_EQ(robot->element()->placeCount(), 1);
    EXPECT_DOUBLE_EQ(robot->timeFactor(), 1);
    EXPECT_DOUBLE_EQ(robot->blockingAngle(), -1);
    EXPECT_DOUBLE_EQ(robot->defaultAngle(), 0);
    EXPECT_EQ(robot->angleTable(), nullptr);
    EXPECT_EQ(robot->timesTable(), nullptr);
    EXPECT_STREQ(Request("TargetSelection").call(*robot).getString(), "Successor");
    EXPECT_STREQ(Request("MUConveyingDirection").call(*robot).getString(), "Keep");
    const std::string block = robotBlock(reload());
    ASSERT_FALSE(block.empty());
    EXPECT_NE(block.find("\nrb_angleTable 0\n"), std::string::npos) << block;
    EXPECT_NE(block.find("\nrb_timesTable\nrb_dropObject"), std::string::npos) << block;
    EXPECT_EQ(block.find("rb_targetAngle"), std::string::npos);
    EXPECT_EQ(block.find("rb_currentAngle"), std::string::npos);
}

struct WriteCase {
    const char* member;
    double value;
    std::uint32_t error;
    double readBack; // what the member reads after the write
};

class RobotMemberWriteTest : public RobotNodeTest, public testing::WithParamInterface<WriteCase> {};

// A refused write keeps the value the robot had: 0 for the default angle, -1 for the blocking
// angle, 1 for the time factor.
TEST_P(RobotMemberWriteTest, WritesOutsideTheRangeAreRefused) {
    const WriteCase& c = GetParam();
    EXPECT_EQ(Request(c.member).number(c.value).assign(*robot).getErrorNumber(), c.error);
    EXPECT_DOUBLE_EQ(Request(c.member).call(*robot).numericValue(), c.readBack);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, RobotMemberWriteTest,
    testing::Values(WriteCase{"DefaultAngle", 360, 0, 360}, WriteCase{"DefaultAngle", 361, 8634, 0},
                    WriteCase{"DefaultAngle", -1, 8634, 0}, WriteCase{"BlockingAngle", -1, 0, -1},
                    WriteCase{"BlockingAngle", 135, 0, 135},
                    WriteCase{"BlockingAngle", -2, 8634, -1}, WriteCase{"TimeFactor", 0, 0, 0},
                    WriteCase{"TimeFactor", -0.5, 8634, 1}, WriteCase{"TargetSensorID", 0, 8634, 0},
                    WriteCase{"TargetSensorID", 7.5, 0, 7},
                    WriteCase{"TargetSensorID", 2147483647, 0, 2147483647},
                    WriteCase{"TargetSensorID", 2147483648.0, 8634, 0},
                    WriteCase{"TargetSensorID", 1e300, 8634, 0},
                    WriteCase{"TargetSensorID", HUGE_VAL, 8634, 0},
                    WriteCase{"TargetSensorID", std::nan(""), 8634, 0}));

TEST_F(RobotNodeTest, ADerivedRobotFollowsItsClassUntilItSetsItsOwnTimeFactor) {
    auto* derived = new NwRoboter(robot, NwObj::modeDerive);
    place(derived, "Derived");
    ASSERT_EQ(Request("TimeFactor").number(2).assign(*robot).getErrorNumber(), 0u);
    EXPECT_DOUBLE_EQ(derived->timeFactor(), 2);
    auto readBack = [&] {
        reload();
        derived = dynamic_cast<NwRoboter*>(frame->findChild("Derived"));
        robot = dynamic_cast<NwRoboter*>(frame->findChild("Robot"));
        ASSERT_NE(derived, nullptr);
        ASSERT_NE(robot, nullptr);
    };
    readBack();
    EXPECT_DOUBLE_EQ(derived->timeFactor(), 2) << "read from the class";
    EXPECT_FALSE(derived->ownsSetting(NwRoboter::ownTimeFactor));
    ASSERT_EQ(Request("TimeFactor").number(3).assign(*derived).getErrorNumber(), 0u);
    readBack();
    ASSERT_EQ(Request("TimeFactor").number(4).assign(*robot).getErrorNumber(), 0u);
    EXPECT_DOUBLE_EQ(derived->timeFactor(), 3);
    EXPECT_TRUE(derived->ownsSetting(NwRoboter::ownTimeFactor));
}

// Down a chain of three robots each derived one takes the settings once, from the one it
// derives from: the last one the middle one's own default angle and the first one's time
// factor.
TEST_F(RobotNodeTest, EachRobotDownAChainTakesTheSettingsOnce) {
    using CountingRobot = OriginSettingsCounter<NwRoboter>;
    auto* first = add<CountingRobot>("First");
    auto* middle = first->derive(NwObj::modeDerive);
    place(middle, "Middle");
    auto* last = middle->derive(NwObj::modeDerive);
    place(last, "Last");
    ASSERT_EQ(Request("DefaultAngle").number(90).assign(*middle).getErrorNumber(), 0u);
    ASSERT_EQ(Request("TimeFactor").number(2).assign(*first).getErrorNumber(), 0u);
    for (CountingRobot* each : {first, middle, last})
        each->taken = 0;

    static_cast<NwObj*>(first)->propagateToDerivatives();
    EXPECT_EQ(first->taken, 0);
    EXPECT_EQ(middle->taken, 1);
    EXPECT_EQ(last->taken, 1);
    EXPECT_DOUBLE_EQ(last->timeFactor(), 2);
    EXPECT_DOUBLE_EQ(last->defaultAngle(), middle->defaultAngle());
    EXPECT_NE(first->defaultAngle(), middle->defaultAngle());
}

TEST_F(RobotNodeTest, TheTimesTableHoldsThreeSecondsPerQuarterTurnBetweenTheStations) {
    serveTwoStations();
    struct Cell {
        std::int32_t column;
        std::int32_t row;
        double time;
    };
    for (const Cell& c : {Cell{2, 1, 3}, Cell{1, 2, 3}, Cell{3, 1, 6}, Cell{1, 3, 6}, Cell{3, 2, 3},
                          Cell{2, 3, 3}, Cell{2, 2, 0}, Cell{3, 3, 0}}) {
        EXPECT_DOUBLE_EQ(cell(c.column, c.row), c.time) << c.column << ", " << c.row;
    }
}

TEST_F(RobotNodeTest, TheDefaultTimesGoRoundTheBlockingAngle) {
    ASSERT_EQ(Request("BlockingAngle").number(135).assign(*robot).getErrorNumber(), 0u);
    serveTwoStations();
    EXPECT_DOUBLE_EQ(cell(3, 2), 9);
    EXPECT_DOUBLE_EQ(cell(2, 3), 9);
}

TEST_F(RobotNodeTest, AnAngleListNeedsThreeColumnsWithRealAngles) {
    Table* twoColumns = table({ldtInteger, ldtString});
    TransientObject name;
    name.setString("A");
    twoColumns->setCell(2, 1, name, false);
    EXPECT_EQ(Request("setAnglesTable").list(twoColumns).call(*robot).getErrorNumber(), 8755u);
    Table* textAngles = table({ldtInteger, ldtString, ldtString});
    textAngles->setCell(3, 1, name, false);
    EXPECT_EQ(Request("setAnglesTable").list(textAngles).call(*robot).getErrorNumber(), 8375u);
    EXPECT_EQ(robot->angleTable(), nullptr);
}

// A list's row number that no integer holds names no station it had before: the row is a new
// station, whose times are drawn afresh from the angles.
TEST_F(RobotNodeTest, ARowNumberBeyondEveryIntegerIsANewStation) {
    serveTwoStations();
    for (double number : {2.0, 1e300, -1e300, HUGE_VAL, std::nan("")}) {
        SCOPED_TRACE(number);
        Table* angles = angleList({{"A", 90}, {"B", 180}});
        angles->setColumnDataType(1, ldtReal);
        TransientObject value;
        value.setNumber(TransientObject::kindReal, 1);
        angles->setCell(1, 1, value, false);
        value.setNumber(TransientObject::kindReal, number);
        angles->setCell(1, 2, value, false);
        ASSERT_EQ(Request("setAnglesTable").list(angles).call(*robot).getErrorNumber(), 0u);
        ASSERT_NE(robot->angleTable(), nullptr);
        EXPECT_EQ(robot->angleTable()->count(), 2);
        EXPECT_DOUBLE_EQ(cell(2, 3), 3);
        EXPECT_DOUBLE_EQ(cell(3, 2), 3);
    }
}

TEST_F(RobotNodeTest, TheAngleListReadsAsWritten) {
    serveTwoStations();
    Table* read = table({});
    ASSERT_EQ(Request("getAnglesTable").list(read).call(*robot).getErrorNumber(), 0u);
    TransientObject value;
    read->getCell(2, 2, value);
    EXPECT_EQ(std::string(value.getString()).size(), 1u);
    read->getCell(3, 2, value);
    EXPECT_DOUBLE_EQ(value.numericValue(), 180);
    read->getCell(1, 2, value);
    EXPECT_EQ(value.getInteger(), 2);
}

TEST_F(RobotNodeTest, ARobotWithoutTimesLeavesTheTableItIsGivenAsItIs) {
    Table* given = table({ldtInteger});
    TransientObject seven;
    seven.setInteger(7);
    given->setCell(1, 1, seven, false);
    EXPECT_EQ(Request("getTimesTable").list(given).call(*robot).getErrorNumber(), 0u);
    TransientObject value;
    given->getCell(1, 1, value);
    EXPECT_EQ(value.getInteger(), 7);
    EXPECT_EQ(given->lastUsedRow(), 1);
}

// Reading the times table into a table and writing one back copies the cells: the robot keeps
// its times, and the table written stays as it was.
TEST_F(RobotNodeTest, TheTimesTableIsCopiedBothWays) {
    serveTwoStations();
    Table* read = table({ldtTime, ldtTime, ldtTime});
    ASSERT_EQ(Request("getTimesTable").list(read).call(*robot).getErrorNumber(), 0u);
    TransientObject value;
    read->getCell(3, 2, value);
    EXPECT_DOUBLE_EQ(value.numericValue(), 3);
    EXPECT_DOUBLE_EQ(cell(3, 2), 3) << "the robot keeps its times";
    value.setNumber(TransientObject::kindTime, 8);
    read->setCell(3, 2, value, false);
    ASSERT_EQ(Request("setTimesTable").list(read).call(*robot).getErrorNumber(), 0u);
    EXPECT_DOUBLE_EQ(cell(3, 2), 8);
    read->getCell(3, 2, value);
    EXPECT_DOUBLE_EQ(value.numericValue(), 8) << "the table written keeps its cells";
    EXPECT_DOUBLE_EQ(cell(3, 1), 6);
}

TEST_F(RobotNodeTest, AClassRobotCannotBeSentToADestination) {
    auto* library = new NwObjFolder("Library", false);
    root->adopt(library, false);
    auto* robotClass = new NwRoboter(nullptr, NwObj::modeDerive);
    library->adopt(robotClass, false);
    EXPECT_EQ(Request("setDestination").object(robot).call(*robotClass).getErrorNumber(), 8713u);
}

// A file of version 17 kept times in column 1 and on the diagonal that no turn reads; they
// become 0 as it is read, once, and a file of version 18 keeps them.
TEST_F(RobotNodeTest, AnOlderFilesTimesTableLosesItsUnusedTimesOnce) {
    serveTwoStations();
    // The loaded turn from A to the default position, and an empty turn, as times in the file.
    std::string written;
    reload([&](const std::string& text) { written = text; });
    ASSERT_NE(written.find("Version: 18."), std::string::npos);
    const std::string times = "col 1 3 r: 3 0 3\n";
    ASSERT_NE(written.find(times), std::string::npos) << robotBlock(written);
    for (bool older : {false, true}) {
        SCOPED_TRACE(older ? "version 17" : "version 18");
        reload([&](std::string& text) {
            text = written;
            if (older)
                text.replace(text.find("Version: 18."), 12, "Version: 17.");
            // Column 2 with 5 s on its diagonal.
            text.replace(text.find(times), times.size(), "col 1 3 r: 3 5 3\n");
        });
        robot = dynamic_cast<NwRoboter*>(frame->findChild("Robot"));
        ASSERT_NE(robot, nullptr);
        ASSERT_NE(robot->timesTable(), nullptr);
        EXPECT_DOUBLE_EQ(cell(2, 2), older ? 0 : 5);
        EXPECT_DOUBLE_EQ(cell(1, 2), older ? 0 : 3);
        EXPECT_DOUBLE_EQ(cell(2, 1), 3) << "empty turns stay";
    }
}

} // namespace

namespace {

// The stations named by the paths of the frame that is copied: the copied robot names the
// copied stations, in its angle table and in its times table's headers, and the original robot
// keeps the originals.
TEST_F(RobotNodeTest, ACopiedFramesRobotServesTheCopiesOfItsStations) {
    auto* a = add<Place>("A");
    auto* b = add<Place>("B");
    const std::string atA = a->getPath().value_or("");
    const std::string atB = b->getPath().value_or("");
    ASSERT_EQ(Request("setAnglesTable")
                  .list(angleList({{atA.c_str(), 90}, {atB.c_str(), 180}}))
                  .call(*robot)
                  .getErrorNumber(),
              0u);
    ASSERT_EQ(robot->indexOf(a), 0);
    auto* copy = static_cast<Network*>(NwObj::cloneAndRepair(frame, NwObj::modeCopy));
    ASSERT_NE(copy, nullptr);
    copy->setName("Copy", 4);
    ASSERT_TRUE(root->adopt(copy, false));
    auto* copiedRobot = dynamic_cast<NwRoboter*>(copy->findChild("Robot"));
    NwObj* copiedA = copy->findChild("A");
    NwObj* copiedB = copy->findChild("B");
    ASSERT_NE(copiedRobot, nullptr);
    ASSERT_NE(copiedA, nullptr);
    ASSERT_NE(copiedB, nullptr);
    EXPECT_EQ(copiedRobot->indexOf(copiedA), 0);
    EXPECT_EQ(copiedRobot->indexOf(copiedB), 1);
    EXPECT_EQ(copiedRobot->indexOf(a), -1);
    const Table& times = copiedRobot->timesTable()->table();
    TransientObject header;
    for (const auto& [k, name] : {std::pair{0, "A"}, std::pair{1, "B"}}) {
        const std::int32_t index = k + RobotTimesTable::firstStationIndex;
        times.getCell(index, 0, header);
        EXPECT_STREQ(header.getString(), name) << "column header " << index;
        times.getCell(0, index, header);
        EXPECT_STREQ(header.getString(), name) << "row header " << index;
    }
    EXPECT_EQ(robot->indexOf(a), 0);
    EXPECT_EQ(robot->indexOf(b), 1);
}

// A 3D view that notes what it is told of the stations of copied robots; the robots bound to it
// get a stand-in 3D object each.
class RobotStations3D final : public Vantrix3dAPI {
public:
    struct Told {
        GraphObject* robot;
        std::string oldPath;
        std::string newPath;
        bool operator==(const Told&) const = default;
    };

    RobotStations3D() : previous_(Vantrix3dAPI::installed()) { Vantrix3dAPI::install(this); }
    ~RobotStations3D() override {
        Vantrix3dAPI::install(previous_);
        for (const NwObj* object : bound_)
            GraphObjectRecord::set(object, nullptr);
    }
    RobotStations3D(const RobotStations3D&) = delete;
    RobotStations3D& operator=(const RobotStations3D&) = delete;

    void exchangeStationsOfRobot(GraphObject* robot, const OldToNewPair* pairs,
                                 unsigned count) override {
        for (unsigned k = 0; k < count; ++k)
            told.push_back(
                {robot, pairs[k].oldPath,
                 pairs[k].newStation ? pairs[k].newStation->getPath().value_or("") : ""});
    }
    GraphObject* bind(const NwObj& object) {
        GraphObject* standIn = reinterpret_cast<GraphObject*>(&standIns_.at(bound_.size()));
        bound_.push_back(&object);
        GraphObjectRecord::set(&object, standIn);
        return standIn;
    }

    std::vector<Told> told;

private:
    Vantrix3dAPI* previous_;
    std::vector<const NwObj*> bound_;
    alignas(8) std::array<std::byte[8], 4> standIns_{};
};

// The copied frame's robot with a 3D object tells it the stations the copy names anew, with the
// paths they had, the last first; a station the copy names alike is not told, nor is a robot
// without 3D object.
TEST_F(RobotNodeTest, ACopiedFramesRobotTellsItsThreeDObjectTheStationsNamedAnew) {
    auto* a = add<Place>("A");
    auto* b = add<Place>("B");
    add<Place>("C");
    const std::string atA = a->getPath().value_or("");
    const std::string atB = b->getPath().value_or("");
    ASSERT_EQ(Request("setAnglesTable")
                  .list(angleList({{atA.c_str(), 90}, {atB.c_str(), 180}, {"C", 270}}))
                  .call(*robot)
                  .getErrorNumber(),
              0u);
    auto* copy = static_cast<Network*>(NwObj::cloneAndRepair(frame, NwObj::modeCopy));
    ASSERT_NE(copy, nullptr);
    copy->setName("Copy", 4);
    ASSERT_TRUE(root->adopt(copy, false));
    auto* copiedRobot = dynamic_cast<NwRoboter*>(copy->findChild("Robot"));
    ASSERT_NE(copiedRobot, nullptr);

    RobotStations3D view;
    copy->relinkCopiedContents(*frame);
    EXPECT_TRUE(view.told.empty()) << "no 3D object, nothing to tell";
    GraphObject* shown = view.bind(*copiedRobot);
    copy->relinkCopiedContents(*frame);
    const std::vector<RobotStations3D::Told> expected = {{shown, atB, "B"}, {shown, atA, "A"}};
    EXPECT_EQ(view.told, expected);
}

} // namespace

namespace {

// The tables rebuilt from the connectors hold what connecting gave them: A (its connector comes
// in) and B (its connector goes out) at their connection points, with their times; a station
// set by hand and connected to nothing is dropped.
TEST_F(RobotNodeTest, TablesRebuiltFromTheConnectorsHoldTheConnectedStationsOnly) {
    auto* a = add<Place>("A");
    auto* b = add<Place>("B");
    add<Place>("C");
    a->setPosition(robot->positionX() - 60, robot->positionY(), false, true);
    b->setPosition(robot->positionX(), robot->positionY() + 60, false, true);
    connect(a, robot);
    connect(robot, b);
    ASSERT_EQ(robot->angleTable()->count(), 2);
    const RobotAngleTable connected = *robot->angleTable();
    const double aToB = cell(3, 2);
    const double bToA = cell(2, 3);
    ASSERT_EQ(Request("setAnglesTable")
                  .list(angleList({{"C", 45}, {"B", 10}}))
                  .call(*robot)
                  .getErrorNumber(),
              0u);
    ASSERT_FALSE(*robot->angleTable() == connected);
    robot->rebuildTablesFromConnectors();
    EXPECT_TRUE(*robot->angleTable() == connected);
    EXPECT_EQ(robot->indexOf(a), 0);
    EXPECT_EQ(robot->indexOf(b), 1);
    EXPECT_DOUBLE_EQ(cell(3, 2), aToB);
    EXPECT_DOUBLE_EQ(cell(2, 3), bToA);
    EXPECT_GT(aToB, 0);
}

// A robot without stations has no tables to rebuild.
TEST_F(RobotNodeTest, ARobotWithoutAnAngleTableRebuildsNone) {
    robot->rebuildTablesFromConnectors();
    EXPECT_EQ(robot->angleTable(), nullptr);
    EXPECT_EQ(robot->timesTable(), nullptr);
}

// Recalculating puts each station back at the angle of its connection point, keeping the
// table's order: A (its connector comes in), B (its connector goes out) and C, connected to
// nothing, at the angle of its own point; an entry naming no station keeps its angle.
TEST_F(RobotNodeTest, RecalculatingGivesEachStationTheAngleOfItsConnectionPoint) {
    auto* a = add<Place>("A");
    auto* b = add<Place>("B");
    auto* c = add<Place>("C");
    a->setPosition(robot->positionX() - 60, robot->positionY(), false, true);
    b->setPosition(robot->positionX(), robot->positionY() + 60, false, true);
    c->setPosition(robot->positionX() + 60, robot->positionY() - 60, false, true);
    connect(a, robot);
    connect(robot, b);
    const double aAngle = robot->angleTable()->at(0).angle;
    const double bAngle = robot->angleTable()->at(1).angle;
    ASSERT_NE(aAngle, bAngle);
    ASSERT_EQ(Request("setAnglesTable")
                  .list(angleList({{"B", 10}, {"C", 20}, {"A", 30}, {"Gone", 40}}))
                  .call(*robot)
                  .getErrorNumber(),
              0u);
    const auto cPoint = c->endPosition(2).value_or(NwObj::Pair{c->positionX(), c->positionY()});
    EXPECT_TRUE(robot->handleMenuCommand(34383));
    const RobotAngleTable& angles = *robot->angleTable();
    ASSERT_EQ(angles.count(), 4);
    EXPECT_DOUBLE_EQ(angles.at(0).angle, bAngle);
    EXPECT_DOUBLE_EQ(angles.at(1).angle, robot->angleToPoint(cPoint.first, cPoint.second));
    EXPECT_DOUBLE_EQ(angles.at(2).angle, aAngle);
    EXPECT_DOUBLE_EQ(angles.at(3).angle, 40 * std::numbers::pi / 180);
}

// A robot without stations has nothing to recalculate; other commands are not the robot's.
TEST_F(RobotNodeTest, ARobotWithoutStationsRecalculatesNothing) {
    EXPECT_TRUE(robot->handleMenuCommand(34383));
    EXPECT_EQ(robot->angleTable(), nullptr);
    EXPECT_FALSE(robot->handleMenuCommand(34384));
}

// Copying from another robot of the class: a derived robot takes that robot's tables as its own
// copies, its capacity and both times, while a robot holding its own table keeps it.
TEST_F(RobotNodeTest, CopyingFromAnotherRobotTakesWhatTheCopyDoesNotHoldItself) {
    serveTwoStations();
    auto* derived = new NwRoboter(robot, NwObj::modeDerive);
    place(derived, "Derived");
    ASSERT_EQ(derived->angleTable(), robot->angleTable()) << "shared with its class";
    auto* other = add<NwRoboter>("Other");
    add<Place>("C");
    ASSERT_EQ(Request("setAnglesTable").list(angleList({{"C", 45}})).call(*other).getErrorNumber(),
              0u);
    other->loadingTime().setConstant(4);
    other->unloadingTime().setConstant(5);
    MatCarrier::carrierOf(other)->setCapacity(3);
    const RobotAngleTable classTable = *robot->angleTable();

    std::unique_ptr<MemberList> rows = derived->memberTable();
    derived->copyMemberValuesFrom(other, *rows, true);
    ASSERT_NE(derived->angleTable(), nullptr);
    EXPECT_NE(derived->angleTable(), other->angleTable()) << "a copy of its own";
    EXPECT_TRUE(*derived->angleTable() == *other->angleTable());
    EXPECT_TRUE(derived->ownsSetting(NwRoboter::ownAngleTable));
    EXPECT_TRUE(derived->ownsSetting(NwRoboter::ownTimesTable));
    EXPECT_NE(derived->timesTable(), other->timesTable());
    EXPECT_DOUBLE_EQ(derived->timesTable()->cellTime(2, 1), other->timesTable()->cellTime(2, 1));
    EXPECT_EQ(MatCarrier::carrierOf(derived)->capacity(), 3);
    EXPECT_EQ(derived->loadingTime().getValue(), 4);
    EXPECT_EQ(derived->unloadingTime().getValue(), 5);
    EXPECT_TRUE(*robot->angleTable() == classTable) << "the class is left as it was";

    rows = robot->memberTable();
    robot->copyMemberValuesFrom(other, *rows, true);
    EXPECT_TRUE(*robot->angleTable() == classTable) << "its own table stays";
}

// Taking over along the origins: a robot derived from one that holds its own angle table and
// loading time gets copies of them as its own, the nearest origin's, not the farther one's.
TEST_F(RobotNodeTest, TakingOverAlongTheOriginsMakesTheNearestOwnSettingsItsOwn) {
    serveTwoStations();
    auto* middle = new NwRoboter(robot, NwObj::modeDerive);
    place(middle, "Middle");
    add<Place>("C");
    ASSERT_EQ(Request("setAnglesTable").list(angleList({{"C", 45}})).call(*middle).getErrorNumber(),
              0u);
    middle->loadingTime().setConstant(6);
    auto* last = new NwRoboter(middle, NwObj::modeDerive);
    place(last, "Last");
    ASSERT_EQ(last->angleTable(), middle->angleTable());
    ASSERT_FALSE(last->loadingTime().ownsGenerator());

    std::unique_ptr<MemberList> rows = last->memberTable();
    last->copyMemberValuesFrom(robot, *rows, false);
    ASSERT_NE(last->angleTable(), nullptr);
    EXPECT_NE(last->angleTable(), middle->angleTable());
    EXPECT_TRUE(*last->angleTable() == *middle->angleTable());
    EXPECT_TRUE(last->ownsSetting(NwRoboter::ownAngleTable));
    EXPECT_TRUE(last->loadingTime().ownsGenerator());
    EXPECT_NE(last->loadingTime().getGenerator(), middle->loadingTime().getGenerator());
    EXPECT_EQ(last->loadingTime().getValue(), 6);
}

} // namespace
