// Turntables in running models: the table turns the shorter way at 1 s per quarter turn by
// default, faces the predecessor before it takes a unit and the successor before the unit
// leaves, turning the unit round where its exit side asks for it; the times are worked out by
// hand.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/AngleArray.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/elements/PE_TurnTableLine.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/ObjectTooltip.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/PolyCurvePointArray.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "tests/KorvantCore/blocks/EntryLog.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/OriginSettingsCounter.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

using Times = std::vector<double>;
constexpr double degree = std::numbers::pi / 180;

class TurnTableModelTest : public TimedRunTest {
protected:
    // Source -> NwTurnTable (1 m) -> Drain with the entry and exit angle (degrees) and side.
    void build(AngleEntry entry, AngleEntry exit, double unitLength = 1) {
        ASSERT_EQ(Request("Length")
                      .number(unitLength, TransientObject::kindLength)
                      .assign(*part)
                      .getErrorNumber(),
                  0u);
        auto* source = add<NwSource>("Source");
        table = add<NwTurnTable>("TurnTable");
        drain = add<Drain>("Drain");
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(20);
        connect(source, table);
        connect(table, drain);
        ASSERT_EQ(Request("Length")
                      .number(1, TransientObject::kindLength)
                      .assign(element())
                      .getErrorNumber(),
                  0u);
        setAngles(false, entry);
        setAngles(true, exit);
    }
    void setAngles(bool exit, AngleEntry entry) { setAngles(*table, exit, entry); }
    void setAngles(NwTurnTable& of, bool exit, AngleEntry entry) {
        Table* rows = fourColumns();
        TransientObject cell;
        cell.setInteger(1);
        rows->setCell(1, 1, cell, false);
        cell.setNumber(TransientObject::kindReal, entry.angle);
        rows->setCell(3, 1, cell, false);
        const char* sides[] = {"Start", "End", "Any", "Forwards", "Backwards"};
        cell.setString(sides[entry.side]);
        rows->setCell(4, 1, cell, false);
        ASSERT_EQ(
            Request(exit ? "setExitAngles" : "setEntryAngles").list(rows).call(of).getErrorNumber(),
            0u);
    }
    Table* fourColumns() {
        auto* rows = new Table(nullptr, List::copyMode);
        for (auto [column, type] : {std::pair{1, ldtInteger}, std::pair{2, ldtString},
                                    std::pair{3, ldtReal}, std::pair{4, ldtString}})
            rows->setColumnDataType(column, type);
        tables.push_back(rows);
        return rows;
    }
    void TearDown() override {
        for (Table* rows : tables)
            rows->releaseFrom(nullptr);
        TimedRunTest::TearDown();
    }
    PE_TurnTableLine& element() const { return *table->element(); }
    double now() const { return controller->absoluteTime(); }
    // Runs on, noting the drain's deletions and the ends of the table's turns.
    void runNoting(double end) {
        ProdElement& deleting = *MatCarrier::carrierOf(drain)->getElement();
        runOn(end, [&] {
            if (table->isRotating() != turning) {
                turning = !turning;
                if (!turning)
                    turnEnds.push_back(now());
            }
            while (static_cast<std::size_t>(Request("StatDeleted").call(deleting).getInteger()) >
                   deletions.size())
                deletions.push_back(now());
        });
    }
    // The table alone in the frame.
    void buildAlone() { table = add<NwTurnTable>("TurnTable"); }
    // How long the turn takes that goToAngle starts now.
    double turnAfterGoingTo(double degrees, double until) {
        const double start = now();
        EXPECT_EQ(Request("goToAngle").number(degrees).call(*table).getErrorNumber(), 0u);
        double end = table->isRotating() ? -1 : start;
        runOn(until, [&] {
            if (table->isRotating())
                end = -1;
            else if (end == -1)
                end = now();
        });
        return end - start;
    }

    NwTurnTable* table = nullptr;
    Drain* drain = nullptr;
    Times deletions;
    Times turnEnds;
    bool turning = false;
    std::vector<Table*> tables;
};

// Taking another table's values copies each angle array the table only follows where the two
// differ; copying along the origins copies the nearest origin's own array. A table that follows
// the one that copied follows the copy.
class TurnTableCopyTest : public TurnTableModelTest {
protected:
    // A table entered from a source of its own, its one entry angle (degrees) and side set.
    NwTurnTable* enteredAt(const char* name, AngleEntry entry) {
        auto* made = add<NwTurnTable>(name);
        connect(add<NwSource>((std::string(name) + "Source").c_str()), made);
        setAngles(*made, false, entry);
        return made;
    }
    NwTurnTable* derivedFrom(NwTurnTable* origin, const char* name) {
        auto* derived = static_cast<NwTurnTable*>(origin->cloneObject(NwObj::modeDerive));
        place(derived, name);
        return derived;
    }
    static AngleEntry entryOf(const NwTurnTable& of) {
        AngleEntry entry = of.entryAngles()->at(0);
        entry.angle = std::round(entry.angle / degree);
        return entry;
    }
};

TEST_F(TurnTableCopyTest, ATableTakingAnothersValuesOwnsACopyOfEachDifferingArray) {
    NwTurnTable* classTable = enteredAt("Class", {90, 3});
    NwTurnTable* follower = derivedFrom(classTable, "Follower");
    NwTurnTable* further = derivedFrom(follower, "Further");
    NwTurnTable* other = enteredAt("Other", {45, 1});
    std::unique_ptr<MemberList> rows = follower->memberTable();
    follower->copyMemberValuesFrom(other, *rows, true);
    ASSERT_NE(follower->entryAngles(), nullptr);
    EXPECT_EQ(entryOf(*follower), (AngleEntry{45, 1}));
    EXPECT_NE(follower->entryAngles(), other->entryAngles()) << "a copy";
    EXPECT_TRUE(follower->ownsValue(NwTurnTable::ownEntryAngles));
    EXPECT_FALSE(follower->ownsValue(NwTurnTable::ownExitAngles)) << "neither has exit angles";
    EXPECT_EQ(entryOf(*classTable), (AngleEntry{90, 3})) << "the class keeps its angles";
    EXPECT_EQ(further->entryAngles(), follower->entryAngles()) << "followed on";
}

TEST_F(TurnTableCopyTest, AnOwnOrEqualArrayIsKept) {
    NwTurnTable* classTable = enteredAt("Class", {90, 3});
    NwTurnTable* follower = derivedFrom(classTable, "Follower");
    NwTurnTable* equal = enteredAt("Equal", {90, 3});
    std::unique_ptr<MemberList> rows = follower->memberTable();
    follower->copyMemberValuesFrom(equal, *rows, true);
    EXPECT_EQ(follower->entryAngles(), classTable->entryAngles());
    EXPECT_FALSE(follower->ownsValue(NwTurnTable::ownEntryAngles));
    NwTurnTable* other = enteredAt("Other", {45, 1});
    classTable->copyMemberValuesFrom(other, *rows, true);
    EXPECT_EQ(entryOf(*classTable), (AngleEntry{90, 3}));
}

TEST_F(TurnTableCopyTest, CopyingAlongTheOriginsOwnsACopyOfTheNearestOwnArray) {
    NwTurnTable* classTable = enteredAt("Class", {90, 3});
    NwTurnTable* middle = derivedFrom(classTable, "Middle");
    NwTurnTable* last = derivedFrom(middle, "Last");
    ASSERT_EQ(last->entryAngles(), classTable->entryAngles());
    std::unique_ptr<MemberList> rows = last->memberTable();
    last->copyMemberValuesFrom(nullptr, *rows, false);
    EXPECT_NE(last->entryAngles(), classTable->entryAngles());
    EXPECT_TRUE(last->ownsValue(NwTurnTable::ownEntryAngles));
    EXPECT_EQ(entryOf(*last), (AngleEntry{90, 3}));
    EXPECT_FALSE(last->ownsValue(NwTurnTable::ownExitAngles)) << "no origin owns exit angles";
    EXPECT_EQ(middle->entryAngles(), classTable->entryAngles()) << "the middle one follows";
    NwTurnTable* stopped = derivedFrom(middle, "Stopped");
    stopped->copyMemberValuesFrom(middle, *rows, false);
    EXPECT_FALSE(stopped->ownsValue(NwTurnTable::ownEntryAngles)) << "up to an owner of none";
}

// The target control counts among the table's controls while it names something.
TEST_F(TurnTableModelTest, TheTargetControlIsAControlsBitWhileItNamesSomething) {
    buildAlone();
    std::uint64_t state[2] = {1, 1};
    table->getControlsState(state);
    EXPECT_EQ(state[1], 0u);
    ASSERT_EQ(Request("TargetCtrl").text("Choose").assign(*table).getErrorNumber(), 0u);
    table->getControlsState(state);
    EXPECT_EQ(state[1], NwTurnTable::targetCtrlInUse);
    ASSERT_EQ(Request("TargetCtrl").value(TransientObject{}).assign(*table).getErrorNumber(), 0u);
    table->getControlsState(state);
    EXPECT_EQ(state[1], 0u) << "an empty control is not in use";
    EXPECT_EQ(state[0], 0u);
}

// Told to bring its observers up to date, the table brings its angle up to now: half-way
// through a quarter turn of 1 s it stands at 45 degrees; an angle within the tolerance of 0
// becomes 0.
TEST_F(TurnTableModelTest, ObserversToldSeeTheAngleReachedNow) {
    buildAlone();
    reset();
    turnAfterGoingTo(1e-5, 1);
    ASSERT_GT(table->currentAngle(), 0);
    table->notifyAttributeObservers(0);
    EXPECT_EQ(table->currentAngle(), 0);
    ASSERT_EQ(Request("goToAngle").number(90).call(*table).getErrorNumber(), 0u);
    runOn(now() + 0.5);
    ASSERT_TRUE(table->isRotating());
    EXPECT_NEAR(table->currentAngle(), 0, 1e-9) << "not yet brought up to now";
    table->notifyAttributeObservers(0);
    EXPECT_NEAR(table->currentAngle(), 45 * degree, 1e-9);
}

struct RotationCase {
    const char* name;
    double from;
    double to;
    double duration;
};

class TurnTableRotationTest : public TurnTableModelTest,
                              public testing::WithParamInterface<RotationCase> {};

// The table turns the shorter way, at 1 s per quarter turn.
TEST_P(TurnTableRotationTest, TheTableTurnsTheShorterWayAtItsRotationTime) {
    const RotationCase& c = GetParam();
    buildAlone();
    reset();
    turnAfterGoingTo(c.from, 5);
    EXPECT_NEAR(table->currentAngle(), c.from * degree, 1e-9);
    EXPECT_NEAR(turnAfterGoingTo(c.to, 10), c.duration, 1e-9);
    EXPECT_NEAR(table->currentAngle(), c.to * degree, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Angles, TurnTableRotationTest,
                         testing::Values(RotationCase{"HalfTurn", 0, 180, 2},
                                         RotationCase{"AcrossZero", 350, 10, 2.0 / 9},
                                         RotationCase{"BackOverZero", 10, 270, 1.0 + 1.0 / 9}),
                         ParamName<&RotationCase::name>());

// Half-way through a half turn the quarter reached stays, and the rest goes at the new time.
TEST_F(TurnTableModelTest, ANewRotationTimeFinishesTheTurnFromTheAngleReached) {
    buildAlone();
    reset();
    ASSERT_EQ(Request("goToAngle").number(180).call(*table).getErrorNumber(), 0u);
    runOn(1);
    ASSERT_EQ(Request("RotationTimePer90Degrees")
                  .number(2, TransientObject::kindTime)
                  .assign(*table)
                  .getErrorNumber(),
              0u);
    EXPECT_NEAR(table->currentAngle(), 90 * degree, 1e-9);
    double end = -1;
    runOn(10, [&] {
        if (end == -1 && !table->isRotating())
            end = now();
    });
    EXPECT_DOUBLE_EQ(end, 3);
}

// The table faces the source (entry side 0: its start towards the source, so it stands at
// 180 degrees) before it takes the first unit, which enters at 2 and reaches the drain after
// the metre of the table.
TEST_F(TurnTableModelTest, TheTableFacesThePredecessorBeforeTheUnitEnters) {
    build({0, 0}, {180, 3});
    EntryLog entries(*table);
    reset();
    ProdElement& deleting = *MatCarrier::carrierOf(drain)->getElement();
    runOn(30, [&] {
        entries.look();
        if (table->isRotating() != turning) {
            turning = !turning;
            if (!turning)
                turnEnds.push_back(now());
        }
        while (static_cast<std::size_t>(Request("StatDeleted").call(deleting).getInteger()) >
               deletions.size())
            deletions.push_back(now());
    });
    ASSERT_FALSE(turnEnds.empty());
    EXPECT_DOUBLE_EQ(turnEnds.front(), 2);
    EXPECT_NEAR(table->currentAngle(), 180 * degree, 1e-9);
    ASSERT_FALSE(entries.times().empty());
    EXPECT_DOUBLE_EQ(entries.times().front(), 2);
    EXPECT_EQ(deletions, (Times{3, 21}));
}

// With its goal decided at the middle, a unit whose exit side leaves the choice to the shorter
// turn is turned round: the table turns by -10 degrees to 350 instead of by 170.
TEST_F(TurnTableModelTest, AnyExitSideTurnsTheUnitRoundForTheShorterTurn) {
    build({180, 0}, {170, 2});
    ASSERT_EQ(Request("RotateWhen").text("WhenCentred").assign(*table).getErrorNumber(), 0u);
    reset();
    runNoting(1.05);
    EXPECT_TRUE(table->isRotating());
    ASSERT_EQ(element().unitCount(), 1);
    EXPECT_EQ(element().unitAt(0)->orientation(), 2);
    EXPECT_TRUE(table->reversePassing());
    runNoting(10);
    ASSERT_FALSE(turnEnds.empty());
    EXPECT_NEAR(turnEnds.front(), 1 + 1.0 / 9, 1e-9);
    EXPECT_NEAR(table->currentAngle(), 350 * degree, 1e-9);
    ASSERT_EQ(deletions.size(), 1u);
    EXPECT_NEAR(deletions.front(), 1 + 1.0 / 9, 1e-9);
}

TEST_F(TurnTableModelTest, WhileTurningTheHoverTextPointsToTheDestination) {
    build({180, 0}, {170, 2});
    ASSERT_EQ(Request("RotateWhen").text("WhenCentred").assign(*table).getErrorNumber(), 0u);
    reset();
    runNoting(1.05);
    ASSERT_TRUE(table->isRotating());
    const char16_t* text = buildObjectTooltip(table, true, true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(BaseDLL::toUtf8String(text), "TurnTable:\n--> Drain");
}

// Stopping at the rotation point, 0.2 m along the 1-m table, a unit crossing the table in
// reverse (entry side "End") counts the point from the table's far end and stops at 0.8 m.
struct ReverseStopCase {
    std::int32_t entrySide;
    bool reverse;
    double stop;
};
class TurnTableReverseStopTest : public TurnTableModelTest,
                                 public ::testing::WithParamInterface<ReverseStopCase> {};

TEST_P(TurnTableReverseStopTest, TheRotationPointCountsFromTheFarEndInReverse) {
    const ReverseStopCase c = GetParam();
    build({180, c.entrySide}, {0, 3}, 0.1);
    ASSERT_EQ(Request("RotateWhen").text("AtRotationPoint").assign(*table).getErrorNumber(), 0u);
    ASSERT_EQ(Request("RotationPoint")
                  .number(0.2, TransientObject::kindLength)
                  .assign(*table)
                  .getErrorNumber(),
              0u);
    reset();
    std::optional<double> stop;
    bool reverse = false;
    double progress = -1;
    runOn(30, [&] {
        if (!stop && table->positionEventDone() && element().unitCount() == 1) {
            stop = element().unitAt(0)->bookingPosition();
            reverse = table->reversePassing();
            bool valid = true;
            progress = element().dwellTime(*element().unitAt(0), valid);
        }
    });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(reverse, c.reverse);
    EXPECT_NEAR(*stop, c.stop, 1e-9);
    // Either way the unit has come 0.2 of the table from the end it came in at.
    EXPECT_NEAR(progress, 0.2, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Sides, TurnTableReverseStopTest,
                         ::testing::Values(ReverseStopCase{0, false, 0.2},
                                           ReverseStopCase{1, true, 0.8}));

// The unit's rotation attribute decides whether it leaves backwards: false keeps it facing
// forwards, so the table turns by 170 degrees; a text is reported, and the shorter turn
// decides.
TEST_F(TurnTableModelTest, TheRotationAttributeDecidesWhetherTheUnitIsTurnedRound) {
    struct Case {
        const char* name;
        std::uint32_t type;
        double turn;
        std::uint8_t orientation;
        bool reported;
    };
    for (const Case& c : {Case{"Boolean", FreeAttr::typeBoolean, 17.0 / 9, 0, false},
                          Case{"Text", FreeAttr::typeString, 1.0 / 9, 2, true}}) {
        SCOPED_TRACE(c.name);
        turnEnds.clear();
        for (NwObj* block :
             {frame->findChild("Source"), frame->findChild("TurnTable"), frame->findChild("Drain")})
            if (block)
                block->deleteObject();
        ZYQ_TableString flip("Flip");
        if (FreeAttr* old = part->findAttribute(flip.getEntry()))
            part->deleteAttribute(old);
        part->insertAttribute(part->newAttribute("Flip", c.type), -1);
        build({180, 0}, {170, 2});
        ASSERT_EQ(Request("RotateWhen").text("WhenCentred").assign(*table).getErrorNumber(), 0u);
        ASSERT_EQ(Request("MURotationAttribute").text("Flip").assign(*table).getErrorNumber(), 0u);
        ConsoleRecorder console;
        reset();
        runNoting(1.05);
        ASSERT_EQ(element().unitCount(), 1);
        EXPECT_EQ(element().unitAt(0)->orientation(), c.orientation);
        runNoting(10);
        ASSERT_FALSE(turnEnds.empty());
        EXPECT_NEAR(turnEnds.front(), 1 + c.turn, 1e-9);
        EXPECT_EQ(console.output.find("needs a user-defined attribute") != std::string::npos,
                  c.reported)
            << console.output;
    }
}

// The target control chooses the destination when the unit has entered; one naming no method
// is reported.
TEST_F(TurnTableModelTest, TheTargetControlChoosesTheDestination) {
    for (const char* control : {"Control", "Missing"}) {
        SCOPED_TRACE(control);
        for (NwObj* block :
             {frame->findChild("Source"), frame->findChild("TurnTable"), frame->findChild("Drain"),
              frame->findChild("Other"), frame->findChild("Control")})
            if (block)
                block->deleteObject();
        build({180, 0}, {0, 3});
        auto* other = add<Drain>("Other");
        connect(table, other);
        methodInFrame("Control", "?.setDestination(Other)\n");
        ASSERT_EQ(Request("TargetCtrl").text(control).assign(*table).getErrorNumber(), 0u);
        ConsoleRecorder console;
        reset();
        runNoting(0.5);
        const bool found = std::string(control) == "Control";
        EXPECT_EQ(Request("getDestination").call(*table).getObjectIfObject(),
                  found ? other : nullptr);
        EXPECT_EQ(console.output.find("destination control") != std::string::npos, !found)
            << console.output;
    }
}

// A destination conveyor running backwards takes the unit back over the table's start: the
// table runs backwards for the passage, the unit leaves to the line before it, which carries it
// on to the line before that, and the table runs forwards again once the unit has left. The line
// is the table's first predecessor, the source its second.
TEST_F(TurnTableModelTest, ADestinationRunningBackwardsTakesTheUnitOverTheTablesStart) {
    ASSERT_EQ(
        Request("Length").number(1, TransientObject::kindLength).assign(*part).getErrorNumber(),
        0u);
    auto* beyond = add<Line>("Beyond");
    auto* returns = add<Line>("Returns");
    auto* source = add<NwSource>("Source");
    table = add<NwTurnTable>("TurnTable");
    drain = add<Drain>("Drain");
    source->path().assignObject(part);
    source->setNumber(-1);
    source->interval().setConstant(20);
    for (auto [from, to] : {std::pair<NwObj*, NwObj*>{beyond, returns},
                            {returns, table},
                            {source, table},
                            {table, drain}})
        ASSERT_NE(connect(from, to), nullptr);
    auto beltOf = [](Line* line) -> PE_ActiveLine& {
        return static_cast<PE_ActiveLine&>(*MatCarrier::carrierOf(line)->getElement());
    };
    for (Line* line : {beyond, returns})
        ASSERT_EQ(Request("Backwards").boolean(true).assign(beltOf(line)).getErrorNumber(), 0u);
    ASSERT_EQ(
        Request("Length").number(1, TransientObject::kindLength).assign(element()).getErrorNumber(),
        0u);
    // Both predecessors face the table's start, the line at 0 degrees, the source at 180.
    Table* rows = fourColumns();
    TransientObject cell;
    for (std::int32_t row : {1, 2}) {
        cell.setInteger(row);
        rows->setCell(1, row, cell, false);
        cell.setNumber(TransientObject::kindReal, row == 1 ? 0 : 180);
        rows->setCell(3, row, cell, false);
        cell.setString("Start");
        rows->setCell(4, row, cell, false);
    }
    ASSERT_EQ(Request("setEntryAngles").list(rows).call(*table).getErrorNumber(), 0u);
    methodInFrame("Control", "?.setDestination(Returns)\n");
    ASSERT_EQ(Request("TargetCtrl").text("Control").assign(*table).getErrorNumber(), 0u);
    reset();
    bool ranBackwards = false;
    runOn(15, [&] { ranBackwards = ranBackwards || element().conveysBackwards(); });
    EXPECT_TRUE(ranBackwards);
    EXPECT_EQ(beltOf(beyond).unitCount(), 1);
    EXPECT_EQ(beltOf(returns).unitCount(), 0);
    EXPECT_EQ(Request("StatDeleted").call(*MatCarrier::carrierOf(drain)->getElement()).getInteger(),
              0);
    EXPECT_FALSE(element().conveysBackwards());
    EXPECT_FALSE(element().movesBackwards());
}

// A destination in a frame that lies in the table's frame is faced through that frame.
TEST_F(TurnTableModelTest, ADestinationInAnInnerFrameIsFacedThroughThatFrame) {
    build({180, 0}, {0, 3});
    auto* cell = add<Network>("Cell");
    cell->setPosition(table->positionX(), table->positionY() + 100, false, true);
    auto* inner = new Drain(nullptr, NwObj::modeDerive);
    inner->setName("Inner", 4);
    ASSERT_TRUE(cell->insertChild(inner, false));
    EXPECT_EQ(table->representativeOf(*inner), cell);
    EXPECT_EQ(table->representativeOf(*drain), drain);
    auto* deeper = new Network(nullptr, NwObj::modeDerive);
    deeper->setName("Deeper", 4);
    ASSERT_TRUE(cell->insertChild(deeper, false));
    auto* deepest = new Drain(nullptr, NwObj::modeDerive);
    deepest->setName("Deepest", 4);
    ASSERT_TRUE(deeper->insertChild(deepest, false));
    EXPECT_EQ(table->representativeOf(*deepest), nullptr);

    methodInFrame("Control", "?.setDestination(Cell.Inner)\n");
    ASSERT_EQ(Request("TargetCtrl").text("Control").assign(*table).getErrorNumber(), 0u);
    reset();
    runNoting(0.5);
    ASSERT_EQ(Request("getDestination").call(*table).getObjectIfObject(), inner);
    const AngleEntry towards = table->angleTowards(*cell, false);
    const double expected = std::fmod(
        towards.angle + (table->reversePassing() ? std::numbers::pi : 0), 2 * std::numbers::pi);
    ASSERT_GT(std::fabs(NwTurnTable::angleDifference(expected, table->currentAngle())), 1e-3)
        << "the cell must lie off the table's current heading";
    EXPECT_NEAR(table->targetAngle(), expected, 1e-9);
}

// The side of a computed angle is the one whose arm reaches towards the node: both arms equal
// with the rotation point in the middle of the 2-m (40-pixel) line, the end's arm when the
// point lies near the start, the start's when it lies near the end.
TEST_F(TurnTableModelTest, AComputedAngleTakesTheSideWhoseArmReachesTheNode) {
    buildAlone();
    table->setCurveActive(true);
    ASSERT_DOUBLE_EQ(table->lineLength(), 2);
    auto* far = add<Drain>("Far");
    far->setPosition(table->positionX() + 200, table->positionY() - 150, false, true);
    struct Case {
        double rotationPoint;
        std::int32_t side;
    };
    for (const Case c : {Case{1, 2}, Case{0.2, 1}, Case{1.8, 0}}) {
        SCOPED_TRACE(c.rotationPoint);
        ASSERT_EQ(Request("RotationPoint")
                      .number(c.rotationPoint, TransientObject::kindLength)
                      .assign(*table)
                      .getErrorNumber(),
                  0u);
        EXPECT_EQ(table->angleTowards(*far, true).side, c.side);
        EXPECT_EQ(table->angleTowards(*far, false).side, c.side);
    }
}

// Connectors meet the table drawn as a line at its rotation point, and its icon is the square
// it sweeps about that point with its longer arm: 20 of the 40-pixel line with the point in the
// middle, 36 with the point 0.2 m from its start; the pen's width and 5 pixels around.
TEST_F(TurnTableModelTest, TheIconIsTheSquareTheLongerArmSweepsAboutTheRotationPoint) {
    buildAlone();
    table->setCurveActive(true);
    const PolyCurve& line = *table->curve();
    ASSERT_GE(line.points().size(), 2u);
    const auto first = line.points()[0].coord;
    const auto second = line.points()[1].coord;
    ASSERT_DOUBLE_EQ(std::hypot(second.x - first.x, second.y - first.y), 40);
    struct Case {
        double rotationPoint;
        double m;
        std::int32_t arm;
    };
    for (const Case c : {Case{1, 0.5, 20}, Case{0.2, 0.1, 36}}) {
        SCOPED_TRACE(c.rotationPoint);
        ASSERT_EQ(Request("RotationPoint")
                      .number(c.rotationPoint, TransientObject::kindLength)
                      .assign(*table)
                      .getErrorNumber(),
                  0u);
        const NwObj::Pair anchor = table->connectorAnchor();
        EXPECT_EQ(anchor.first,
                  table->positionX() + std::lround(first.x + c.m * (second.x - first.x)));
        EXPECT_EQ(anchor.second,
                  table->positionY() + std::lround(first.y + c.m * (second.y - first.y)));
        const std::int32_t reach = c.arm + std::max<std::int32_t>(line.penWidth(), 0) + 5;
        const std::optional<NwObj::Rect> icon = table->getIconRect(true);
        ASSERT_TRUE(icon.has_value());
        EXPECT_EQ(icon->left, anchor.first - reach);
        EXPECT_EQ(icon->top, anchor.second - reach);
        EXPECT_EQ(icon->right, anchor.first + reach + 1);
        EXPECT_EQ(icon->bottom, anchor.second + reach + 1);
    }
}

// A connector meets the table drawn as a line at the end of the arm its angle turns towards
// the node: with the rotation point 0.2 m along the 2-m (40-pixel) line the arms are 4 and 36
// pixels; a far predecessor is reached by the long arm, a near one by the short arm, and a set
// angle of 90 degrees turns the arm square to the line.
TEST_F(TurnTableModelTest, AConnectorMeetsTheArmItsAngleTurnsTowardsTheNode) {
    buildAlone();
    table->setCurveActive(true);
    ASSERT_EQ(Request("RotationPoint")
                  .number(0.2, TransientObject::kindLength)
                  .assign(*table)
                  .getErrorNumber(),
              0u);
    auto* source = add<NwSource>("Source");
    NwArc* arc = connect(source, table);
    ASSERT_NE(arc, nullptr);
    const double heading = table->startHeading();
    struct Case {
        std::int32_t dx;
        std::int32_t dy;
        std::optional<double> setDegrees;
        double arm;
    };
    for (const Case c : {Case{200, -150, std::nullopt, 36}, Case{-9, 7, std::nullopt, 4},
                         Case{200, -150, 90, 36}}) {
        SCOPED_TRACE(c.dx);
        const NwObj::Pair anchor = table->connectorAnchor();
        source->setPosition(anchor.first + c.dx, anchor.second + c.dy, false, true);
        if (c.setDegrees) {
            setAngles(false, {*c.setDegrees, 2});
        } else {
            table->recalculateAngles();
        }
        ASSERT_NE(table->entryAngles(), nullptr);
        ASSERT_EQ(table->entryAngles()->count(), 1);
        const double angle = table->entryAngles()->at(0).angle;
        if (c.setDegrees) {
            EXPECT_NEAR(angle, *c.setDegrees * degree, 1e-9);
        } else {
            EXPECT_NEAR(
                std::remainder(heading + angle - std::atan2(c.dy, c.dx), 2 * std::numbers::pi), 0,
                1e-9);
        }
        const NwObj::Pair end = arc->endPoint();
        EXPECT_EQ(end.first, anchor.first + std::lround(c.arm * std::cos(heading + angle)));
        EXPECT_EQ(end.second, anchor.second + std::lround(c.arm * std::sin(heading + angle)));
    }
}

// The command of the table's menu puts back the angles and sides of the layout in place of
// those a user set.
TEST_F(TurnTableModelTest, CalculatingTheAnglesReplacesSetOnesWithTheLayout) {
    build({180, 0}, {0, 3});
    auto* source = frame->findChild("Source");
    source->setPosition(table->positionX() - 120, table->positionY() + 90, false, true);
    drain->setPosition(table->positionX() + 150, table->positionY() - 60, false, true);
    const AngleEntry entry = table->angleTowards(*source, true);
    const AngleEntry exit = table->angleTowards(*drain, false);
    ASSERT_NE(entry.angle, 180 * degree);
    ASSERT_NE(exit.angle, 0);
    ObjCommand command;
    command.kind = NwTurnTable::recalculateAnglesCommand;
    table->executeCommand(command);
    ASSERT_NE(table->entryAngles(), nullptr);
    ASSERT_NE(table->exitAngles(), nullptr);
    ASSERT_EQ(table->entryAngles()->count(), 1);
    ASSERT_EQ(table->exitAngles()->count(), 1);
    EXPECT_EQ(table->entryAngles()->at(0), entry);
    EXPECT_EQ(table->exitAngles()->at(0), exit);
    EXPECT_FALSE(table->handleMenuCommand(NwTurnTable::recalculateAnglesCommand + 1));
}

TEST_F(TurnTableModelTest, AUnitLongerThanTheTableNeverEnters) {
    build({180, 0}, {0, 3}, 1.5);
    ConsoleRecorder console;
    reset();
    runNoting(30);
    EXPECT_NE(console.output.find("is too large for object"), std::string::npos) << console.output;
    EXPECT_EQ(element().unitCount(), 0);
    EXPECT_TRUE(deletions.empty());
}

TEST_F(TurnTableModelTest, GoingToAnAngleWithAUnitOnTheTableDoesNothing) {
    build({180, 0}, {0, 3});
    ASSERT_EQ(Request("RotateWhen").text("OnRequest").assign(*table).getErrorNumber(), 0u);
    reset();
    runOn(0.5);
    ASSERT_EQ(element().unitCount(), 1);
    ASSERT_EQ(Request("goToAngle").number(90).call(*table).getErrorNumber(), 0u);
    EXPECT_FALSE(table->isRotating());
    EXPECT_EQ(table->targetAngle(), 0);
}

// Stopping a unit halts it only while it waits for the table: on request it stays where it
// was stopped; on entrance, with no turn to wait for, it has gone on and leaves to the drain.
TEST_F(TurnTableModelTest, StoppingHaltsOnlyTheWaitingUnit) {
    struct Case {
        const char* rotateWhen;
        bool waits;
    };
    for (const Case& c : {Case{"OnRequest", true}, Case{"OnEntrance", false}}) {
        SCOPED_TRACE(c.rotateWhen);
        deletions.clear();
        for (NwObj* block :
             {frame->findChild("Source"), frame->findChild("TurnTable"), frame->findChild("Drain")})
            if (block)
                block->deleteObject();
        build({180, 0}, {0, 3}, 0.4);
        ASSERT_EQ(Request("RotateWhen").text(c.rotateWhen).assign(*table).getErrorNumber(), 0u);
        reset();
        runNoting(0.2);
        ASSERT_EQ(element().unitCount(), 1);
        MatToken& unit = *element().unitAt(0);
        EXPECT_EQ(table->waitingUnit() == &unit, c.waits);
        ASSERT_EQ(Request("stopMU").call(*table).getErrorNumber(), 0u);
        EXPECT_EQ(Request("Stopped").call(unit).getBoolean(), c.waits);
        if (c.waits) {
            const double stoppedAt = unit.bookingPosition();
            runNoting(10);
            ASSERT_EQ(element().unitCount(), 1);
            unit.updatePosition(*controller, false);
            EXPECT_DOUBLE_EQ(unit.bookingPosition(), stoppedAt);
            EXPECT_TRUE(deletions.empty());
        } else {
            runNoting(10);
            EXPECT_FALSE(deletions.empty());
        }
    }
}

// Members: ranges, the statistics start and the angle tables.
TEST_F(TurnTableModelTest, MembersKeepTheirRanges) {
    build({180, 0}, {0, 3});
    EXPECT_EQ(Request("DefaultAngle").number(360).assign(*table).getErrorNumber(), 0u);
    EXPECT_TRUE(table->goesToDefaultPosition());
    EXPECT_DOUBLE_EQ(table->defaultAngle(), 2 * std::numbers::pi);
    EXPECT_EQ(Request("DefaultAngle").number(361).assign(*table).getErrorNumber(), 8634u);
    EXPECT_DOUBLE_EQ(table->defaultAngle(), 2 * std::numbers::pi);
    EXPECT_EQ(Request("RotationPoint")
                  .number(1, TransientObject::kindLength)
                  .assign(*table)
                  .getErrorNumber(),
              0u);
    EXPECT_EQ(table->rotationPoint(), 1);
    EXPECT_EQ(Request("RotationPoint")
                  .number(-0.1, TransientObject::kindLength)
                  .assign(*table)
                  .getErrorNumber(),
              8634u);
    EXPECT_EQ(table->rotationPoint(), 1);
    EXPECT_EQ(Request("RotateWhen").text("Sometimes").assign(*table).getErrorNumber(), 8634u);
    EXPECT_STREQ(Request("RotateWhen").call(*table).getString(), "OnEntrance");

    auto* threeColumns = new Table(nullptr, List::copyMode);
    tables.push_back(threeColumns);
    TransientObject cell;
    cell.setNumber(TransientObject::kindReal, 90);
    threeColumns->setCell(3, 1, cell, false);
    EXPECT_EQ(Request("setEntryAngles").list(threeColumns).call(*table).getErrorNumber(), 8755u);
    EXPECT_NEAR(table->entryAngles()->at(0).angle, 180 * degree, 1e-12);
    Table* filled = fourColumns();
    ASSERT_EQ(Request("getExitAngles").list(filled).call(*table).getErrorNumber(), 0u);
    filled->getCell(2, 1, cell);
    EXPECT_STREQ(cell.getString(), "Drain");
    filled->getCell(4, 1, cell);
    EXPECT_STREQ(cell.getString(), "Forwards");

    reset();
    EXPECT_EQ(Request("StatRotationEmptyPortion").call(*table).numericValue(), 0);
    EXPECT_EQ(Request("StatRotationLoadedTime").call(*table).numericValue(), 0);
}

// Saved while the table turns towards the source and read into an empty model, the run goes
// on to the same deletions.
TEST_F(TurnTableModelTest, ATurnSavedUnderWayGoesOnAfterLoading) {
    build({0, 0}, {180, 3});
    reset();
    runNoting(1);
    ASSERT_TRUE(table->isRotating());
    const std::string during = reload();
    for (const char* key : {"NwTurnTable {", "pe_turntableline {", "tt_targetAngle",
                            "tt_waitingToken", "tt_entryAngleTable 1 0 0"}) {
        EXPECT_NE(during.find(key), std::string::npos) << key;
    }
    EXPECT_EQ(reload(), during) << "read and written again";
    table = dynamic_cast<NwTurnTable*>(frame->findChild("TurnTable"));
    drain = dynamic_cast<Drain*>(frame->findChild("Drain"));
    ASSERT_NE(table, nullptr);
    ASSERT_NE(drain, nullptr);
    EXPECT_TRUE(table->isRotating());
    runNoting(30);
    EXPECT_EQ(deletions, (Times{3, 21}));
}

// The destination a method set while the table turns with the unit towards it is kept through
// loading: as written now, with the table, and as older files wrote it, with the unit.
TEST_F(TurnTableModelTest, ADestinationSetByAMethodIsKeptThroughLoading) {
    build({180, 0}, {180, 3});
    methodInFrame("Control", "?.setDestination(Drain)\n");
    // The control chooses for the first unit only; the later ones go to the drain anyway.
    auto startTurning = [&] {
        ASSERT_EQ(Request("TargetCtrl").text("Control").assign(*table).getErrorNumber(), 0u);
        reset();
        runNoting(1);
        ASSERT_TRUE(table->isRotating());
        ASSERT_EQ(Request("getDestination").call(*table).getObjectIfObject(), drain);
        ASSERT_EQ(Request("TargetCtrl").value(TransientObject{}).assign(*table).getErrorNumber(),
                  0u);
    };
    startTurning();
    runNoting(30);
    const Times uninterrupted = deletions;
    ASSERT_FALSE(uninterrupted.empty());
    deletions.clear();
    startTurning();
    std::string text;
    reload([&](const std::string& written) { text = written; });
    struct Case {
        const char* name;
        bool older;
    };
    for (const Case& c : {Case{"with the table", false}, Case{"with the unit", true}}) {
        SCOPED_TRACE(c.name);
        std::string written = text;
        const std::size_t key = written.find("tt_targetNode ");
        ASSERT_NE(key, std::string::npos);
        if (c.older) {
            // Older files name the destination with the unit on the table.
            const std::size_t end = written.find('\n', key);
            const std::string number = written.substr(key + 14, end - key - 14);
            written.erase(key, end + 1 - key);
            const std::size_t unit = written.find("\n", written.find("fhm {\nPtr "));
            ASSERT_NE(unit, std::string::npos);
            written.insert(unit + 1, "succSetByMethod " + number + "\n");
        }
        reload([&](std::string& edited) { edited = written; });
        const std::string first = reload();
        EXPECT_EQ(reload(), first) << "read and written again";
        EXPECT_EQ(first.find("succSetByMethod"), std::string::npos);
        EXPECT_NE(first.find("tt_targetNode"), std::string::npos);
        table = dynamic_cast<NwTurnTable*>(frame->findChild("TurnTable"));
        drain = dynamic_cast<Drain*>(frame->findChild("Drain"));
        ASSERT_NE(table, nullptr);
        ASSERT_NE(drain, nullptr);
        EXPECT_EQ(Request("getDestination").call(*table).getObjectIfObject(), drain);
        EXPECT_TRUE(table->isRotating());
        deletions.clear();
        runNoting(30);
        EXPECT_EQ(deletions, uninterrupted);
    }
}

// An angle array read from a file: sides as numbers or as the quoted texts of older files; a
// count that its line does not back, a negative one or a side outside 0 to 4 is damaged text.
struct ArrayCase {
    const char* name;
    const char* text;
    bool read;
    std::vector<std::int32_t> sides;
};

class AngleArrayReadTest : public testing::TestWithParam<ArrayCase> {};

TEST_P(AngleArrayReadTest, TheCountMustBeBackedByItsLine) {
    const ArrayCase& c = GetParam();
    KeywordTextFile file;
    const std::string text = std::string("\ntt_entryAngleTable ") + c.text + "\nnext 1\n";
    file.write([&](ObjFileWriter& writer) { writer.writeRaw(text.data(), text.size()); });
    ObjFileReader& reader = file.read();
    ASSERT_STREQ(reader.peekKeyword(), "tt_entryAngleTable");
    reader.consumeKeyword();
    AngleArray array;
    EXPECT_EQ(array.readFrom(reader), c.read);
    EXPECT_EQ(reader.formatError() == ObjFileReader::FormatError::none, c.read);
    if (c.read) {
        ASSERT_EQ(array.count(), static_cast<std::int32_t>(c.sides.size()));
        for (std::int32_t i = 0; i < array.count(); ++i) {
            EXPECT_EQ(array.at(i).side, c.sides[i]) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, AngleArrayReadTest,
                         testing::Values(ArrayCase{"Numbers", "2 0.5 1 3.1 4", true, {1, 4}},
                                         ArrayCase{"Empty", "0", true, {}},
                                         ArrayCase{"QuotedStart", "1 0 \"Start\"", true, {0}},
                                         ArrayCase{"QuotedEnd", "1 0 \"End\"", true, {1}},
                                         ArrayCase{"ThirdByteL", "1 0 \"Beliebig\"", true, {2}},
                                         ArrayCase{"FifthByteE", "1 0 \"Tooke\"", true, {3}},
                                         ArrayCase{"OtherText", "1 0 \"Rear\"", true, {4}},
                                         ArrayCase{"Negative", "-1", false, {}},
                                         ArrayCase{"Unbacked", "3 0.5 1", false, {}},
                                         ArrayCase{"HugeCount", "2000000000 0.5 1", false, {}},
                                         ArrayCase{"SideOutOfRange", "1 0.5 7", false, {}}),
                         ParamName<&ArrayCase::name>());

// Down a chain of three tables each derived one takes the settings once, from the one it
// derives from: the last one the middle one's own default angle and the first one's rotation
// point.
TEST_F(TurnTableModelTest, EachTableDownAChainTakesTheSettingsOnce) {
    using CountingTable = OriginSettingsCounter<NwTurnTable>;
    auto* first = add<CountingTable>("First");
    auto* middle = first->derive(NwObj::modeDerive);
    place(middle, "Middle");
    auto* last = middle->derive(NwObj::modeDerive);
    place(last, "Last");
    ASSERT_EQ(Request("DefaultAngle").number(90).assign(*middle).getErrorNumber(), 0u);
    ASSERT_EQ(Request("RotationPoint")
                  .number(0.2, TransientObject::kindLength)
                  .assign(*first)
                  .getErrorNumber(),
              0u);
    for (CountingTable* each : {first, middle, last})
        each->taken = 0;

    static_cast<NwObj*>(first)->propagateToDerivatives();
    EXPECT_EQ(first->taken, 0);
    EXPECT_EQ(middle->taken, 1);
    EXPECT_EQ(last->taken, 1);
    EXPECT_DOUBLE_EQ(last->rotationPoint(), 0.2);
    EXPECT_DOUBLE_EQ(last->defaultAngle(), middle->defaultAngle());
    EXPECT_NE(first->defaultAngle(), middle->defaultAngle());
}

} // namespace
