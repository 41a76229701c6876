// Turnplates in running models: units 1 m x 1 m with their booking point in their middle come
// from a source every 20 s onto a plate 2 m long at 1 m/s, stop when the booking point reaches
// the middle at 1.5, turn at 5 s per quarter and move on to a drain; the times are worked out
// by hand.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/NwTurnplate.h"
#include "KorvantCore/carriers/MUAttributeList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_TurnplateLine.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/PolyCurvePointArray.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/OriginSettingsCounter.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using Times = std::vector<double>;

class TurnplateModelTest : public TimedRunTest {
protected:
    // Source -> NwTurnplate -> Drain, units of the given size with their booking points in
    // their middle.
    void build(double plateLength = 2, double unitLength = 1) {
        for (auto [name, value] : {std::pair{"Length", unitLength}, std::pair{"Width", 1.0}})
            ASSERT_EQ(
                Request(name).number(value, TransientObject::kindLength).assign(*part).getKind(),
                TransientObject::kindVoid);
        for (const char* name : {"BookPntLRelative", "BookPntWRelative"})
            ASSERT_EQ(Request(name).number(0.5).assign(*part).getKind(), TransientObject::kindVoid);
        auto* source = add<NwSource>("Source");
        plate = add<NwTurnplate>("Turnplate");
        drain = add<Drain>("Drain");
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(20);
        connect(source, plate);
        connect(plate, drain);
        ASSERT_EQ(Request("Length")
                      .number(plateLength, TransientObject::kindLength)
                      .assign(element())
                      .getErrorNumber(),
                  0u);
    }
    PE_TurnplateLine& element() const { return *plate->element(); }
    double now() const { return controller->absoluteTime(); }
    void setAngle(std::int32_t degrees) {
        ASSERT_EQ(Request("Angle").integer(degrees).assign(*plate).getErrorNumber(), 0u);
    }
    // Runs on, noting the times at which the drain has deleted one more unit.
    void runNoting(double end) {
        ProdElement& deleting = *MatCarrier::carrierOf(drain)->getElement();
        runOn(end, [&] {
            while (static_cast<std::size_t>(Request("StatDeleted").call(deleting).getInteger()) >
                   deletions.size())
                deletions.push_back(now());
        });
    }
    // The times the plate began and ended turning, with the first unit's conveying direction
    // at the end of its turn.
    void runWatchingTurns(double end) {
        reset();
        ProdElement& deleting = *MatCarrier::carrierOf(drain)->getElement();
        bool turning = false;
        runOn(end, [&] {
            if (element().isRotating() != turning) {
                turning = !turning;
                (turning ? turnsBegin : turnsEnd).push_back(now());
                if (!turning && directionAfterTurn == -1)
                    directionAfterTurn =
                        Request("ConveyingDirection").call(*element().unitAt(0)).getInteger();
            }
            while (static_cast<std::size_t>(Request("StatDeleted").call(deleting).getInteger()) >
                   deletions.size())
                deletions.push_back(now());
        });
    }
    Table* newTable(std::vector<std::uint8_t> types) {
        auto* table = new Table(nullptr, List::copyMode);
        for (std::size_t column = 0; column < types.size(); ++column)
            table->setColumnDataType(static_cast<std::int32_t>(column) + 1, types[column]);
        tables.push_back(table);
        return table;
    }
    void TearDown() override {
        for (Table* table : tables)
            table->releaseFrom(nullptr);
        TimedRunTest::TearDown();
    }

    NwTurnplate* plate = nullptr;
    Drain* drain = nullptr;
    Times deletions;
    Times turnsBegin;
    Times turnsEnd;
    std::int64_t directionAfterTurn = -1;
    std::vector<Table*> tables;
};

struct TurnplateTurnCase {
    const char* name;
    std::int32_t angle;
    double turnEnd;
    std::int64_t direction;
    Times deletions;
};

class TurnplateTurnTest : public TurnplateModelTest,
                          public testing::WithParamInterface<TurnplateTurnCase> {};

// The booking point reaches the middle at 1.5; the plate turns the direct way by the angle at
// 5 s a quarter, and the unit leaves the last half metre with its conveying direction turned.
TEST_P(TurnplateTurnTest, TheUnitTurnsAtTheMiddleAndMovesOn) {
    const TurnplateTurnCase& c = GetParam();
    build();
    setAngle(c.angle);
    runWatchingTurns(50);
    ASSERT_FALSE(turnsBegin.empty());
    EXPECT_EQ(turnsBegin.front(), 1.5);
    ASSERT_FALSE(turnsEnd.empty());
    EXPECT_DOUBLE_EQ(turnsEnd.front(), c.turnEnd);
    EXPECT_EQ(directionAfterTurn, c.direction);
    ASSERT_EQ(deletions.size(), c.deletions.size());
    for (std::size_t i = 0; i < deletions.size(); ++i) {
        EXPECT_DOUBLE_EQ(deletions[i], c.deletions[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, TurnplateTurnTest,
                         testing::Values(TurnplateTurnCase{"Quarter", 90, 6.5, 3, {7, 27, 47}},
                                         TurnplateTurnCase{"Half", 180, 11.5, 2, {12, 32}},
                                         TurnplateTurnCase{"ThreeQuarters", 270, 16.5, 1, {17, 37}},
                                         TurnplateTurnCase{"Backwards", -90, 6.5, 1, {7, 27, 47}}),
                         ParamName<&TurnplateTurnCase::name>());

// The angle of a unit comes from the first row of the list that names it or whose attribute
// value it has; the fixed angle when none does. The first deletion tells the turn: 7 after a
// quarter, 12 after a half, 17 after three quarters.
struct ChoiceCase {
    const char* name;
    std::int32_t strategy;
    const char* partName;
    // The part's Prio; none when 0.
    std::int64_t prio;
    std::int32_t fixedAngle;
    double firstDeletion;
};

class TurnplateChoiceTest : public TurnplateModelTest,
                            public testing::WithParamInterface<ChoiceCase> {};

TEST_P(TurnplateChoiceTest, TheListChoosesTheAngle) {
    const ChoiceCase& c = GetParam();
    build();
    ASSERT_TRUE(part->setName(c.partName, 4));
    if (c.prio != 0) {
        part->insertAttribute(part->newAttribute("Prio", FreeAttr::typeInteger), -1);
        TransientObject prio;
        prio.setInteger(c.prio);
        ZYQ_TableString name("Prio");
        ASSERT_TRUE(part->findAttribute(name.getEntry())->setValue(prio));
    }
    setAngle(c.fixedAngle);
    const char* strategyNames[] = {"", "Angle", "Attribute", "MUName"};
    ASSERT_EQ(Request("Strategy").text(strategyNames[c.strategy]).assign(*plate).getErrorNumber(),
              0u);
    Table* rows = nullptr;
    auto cell = [&](std::int32_t column, std::int32_t row, const TransientObject& value) {
        rows->setCell(column, row, value, false);
    };
    TransientObject text;
    TransientObject number;
    if (c.strategy == NwTurnplate::byName) {
        rows = newTable({ldtString, ldtInteger});
        for (auto [row, name, angle] : {std::tuple{1, "box", 180}, std::tuple{2, "Pallet", 90}}) {
            text.setString(name);
            number.setInteger(angle);
            cell(1, row, text);
            cell(2, row, number);
        }
    } else {
        ASSERT_EQ(Request("AttributeType").text("Integer").assign(*plate).getErrorNumber(), 0u);
        rows = newTable({ldtString, ldtInteger, ldtInteger});
        for (auto [row, value, angle] : {std::tuple{1, 1, 180}, std::tuple{2, 2, 270}}) {
            text.setString("Prio");
            cell(1, row, text);
            number.setInteger(value);
            cell(2, row, number);
            number.setInteger(angle);
            cell(3, row, number);
        }
    }
    ASSERT_EQ(Request("setAttributeList").list(rows).call(*plate).getErrorNumber(), 0u);
    ASSERT_EQ(plate->attributeList()->count(), 2);
    reset();
    runNoting(25);
    ASSERT_FALSE(deletions.empty());
    EXPECT_DOUBLE_EQ(deletions.front(), c.firstDeletion);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TurnplateChoiceTest,
    testing::Values(ChoiceCase{"NameInOtherCase", NwTurnplate::byName, "PALLET", 0, 270, 7},
                    ChoiceCase{"NameNotListed", NwTurnplate::byName, "crate", 0, 270, 17},
                    ChoiceCase{"SecondValue", NwTurnplate::byAttribute, "Part", 2, 90, 17},
                    ChoiceCase{"FirstValue", NwTurnplate::byAttribute, "Part", 1, 90, 12},
                    ChoiceCase{"NoAttribute", NwTurnplate::byAttribute, "Part", 0, 90, 7}),
    ParamName<&ChoiceCase::name>());

// With the control strategy the plate's control method turns the unit through rotatePart; a
// control that names no method is reported and the unit moves on unturned.
TEST_F(TurnplateModelTest, TheControlStrategyLeavesTheTurnToTheControlMethod) {
    struct Case {
        const char* control;
        double firstDeletion;
        bool reported;
    };
    for (const Case& c : {Case{"Control", 12, false}, Case{"Missing", 2, true}}) {
        SCOPED_TRACE(c.control);
        deletions.clear();
        for (NwObj* block : {frame->findChild("Source"), frame->findChild("Turnplate"),
                             frame->findChild("Drain"), frame->findChild("Control")})
            if (block)
                block->deleteObject();
        build();
        methodInFrame("Control", "?.rotatePart(180)\n");
        ASSERT_EQ(Request("Strategy").text("Control").assign(*plate).getErrorNumber(), 0u);
        ASSERT_EQ(Request("StrategyCtrl").text(c.control).assign(*plate).getErrorNumber(), 0u);
        ConsoleRecorder console;
        reset();
        runNoting(15);
        ASSERT_FALSE(deletions.empty());
        EXPECT_DOUBLE_EQ(deletions.front(), c.firstDeletion);
        EXPECT_EQ(console.output.find("rotation control") != std::string::npos, c.reported)
            << console.output;
    }
}

TEST_F(TurnplateModelTest, AFreshPlateTurnsAQuarterAndOwnsItsSettings) {
    build();
    EXPECT_STREQ(Request("Strategy").call(*plate).getString(), "Angle");
    EXPECT_EQ(Request("Angle").call(*plate).getInteger(), 90);
    EXPECT_STREQ(Request("AttributeType").call(*plate).getString(), "String");
    EXPECT_EQ(plate->attributeList()->count(), 0);
    EXPECT_EQ(MatCarrier::carrierOf(plate)->capacity(), 1);
    EXPECT_EQ(Request("RotationTimePer90Degrees").call(element()).numericValue(), 5);
    for (NwTurnplate::OwnValue value :
         {NwTurnplate::ownAttributeList, NwTurnplate::ownAttributeType, NwTurnplate::ownAngle,
          NwTurnplate::ownStrategyCtrl, NwTurnplate::ownStrategy}) {
        EXPECT_TRUE(plate->ownsValue(value)) << value;
    }
}

// Refused values leave the setting as it was.
TEST_F(TurnplateModelTest, SettingsOutsideTheirRangeAreRefused) {
    build();
    EXPECT_EQ(Request("Angle").integer(100).assign(*plate).getErrorNumber(), 8634u);
    EXPECT_EQ(plate->angle(), 90);
    EXPECT_EQ(Request("Angle").integer(270).assign(*plate).getErrorNumber(), 0u);
    EXPECT_EQ(plate->angle(), 270);
    EXPECT_EQ(Request("Strategy").text("Sideways").assign(*plate).getErrorNumber(), 8634u);
    EXPECT_EQ(plate->strategy(), NwTurnplate::fixedAngle);
    EXPECT_EQ(Request("AttributeType").text("Colour").assign(*plate).getErrorNumber(), 8526u);
    EXPECT_EQ(Request("RotationTimePer90Degrees")
                  .number(-1, TransientObject::kindTime)
                  .assign(element())
                  .getErrorNumber(),
              8634u);
    EXPECT_EQ(element().rotationTime(), 5);
    // The last column of the list must hold integers.
    Table* reals = newTable({ldtString, ldtInteger, ldtReal});
    EXPECT_EQ(Request("setAttributeList").list(reals).call(*plate).getErrorNumber(), 8163u);
    EXPECT_EQ(plate->attributeList()->count(), 0);
    // Turning on request needs a unit standing at the middle.
    EXPECT_EQ(Request("rotatePart").integer(90).call(*plate).getErrorNumber(), 8927u);
}

// An empty list still gives the table its columns: the name, the value unless by name, the angle.
TEST_F(TurnplateModelTest, AnEmptyListGivesATableOfTheStrategysColumns) {
    build();
    for (auto [strategy, columns] : {std::pair{"MUName", 2}, std::pair{"Attribute", 3}}) {
        ASSERT_EQ(Request("Strategy").text(strategy).assign(*plate).getErrorNumber(), 0u);
        Table* rows = newTable({});
        ASSERT_EQ(Request("getAttributeList").list(rows).call(*plate).getErrorNumber(), 0u);
        EXPECT_EQ(rows->columnCount(), columns) << strategy;
        EXPECT_EQ(rows->cellFormatType(columns, 1), ldtInteger) << strategy;
    }
}

TEST(TurnplateRounding, AnglesGoToTheNearestQuarterHalvesAwayFromZero) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {100, 90}, {135, 180}, {-45, -90}, {44, 0}, {45, 90}, {-100, -90}, {270, 270}};
    for (auto [angle, rounded] : cases) {
        EXPECT_EQ(NwTurnplate::roundToQuarter(angle), rounded) << angle;
    }
}

// A unit fits when it stays on the plate with its booking point at the middle.
TEST_F(TurnplateModelTest, AUnitTooLongForThePlateIsRefused) {
    for (auto [length, fits] : {std::pair{3.0, true}, std::pair{2.9, false}}) {
        SCOPED_TRACE(length);
        deletions.clear();
        for (NwObj* block :
             {frame->findChild("Source"), frame->findChild("Turnplate"), frame->findChild("Drain")})
            if (block)
                block->deleteObject();
        build(length, 3);
        ConsoleRecorder console;
        reset();
        runNoting(30);
        const bool refused = console.output.find("is too large for object") != std::string::npos;
        EXPECT_EQ(refused, !fits) << console.output;
        EXPECT_EQ(deletions.empty(), !fits);
        EXPECT_EQ(element().unitCount(), 0);
    }
}

// Interrupted half-way through its quarter turn the plate stands at an eighth; the rest of the
// turn takes the other half of the time once it goes on.
TEST_F(TurnplateModelTest, AnInterruptedTurnGoesOnFromTheAngleReached) {
    build();
    reset();
    runNoting(4);
    ASSERT_TRUE(element().isRotating());
    MatCarrier& station = *MatCarrier::carrierOf(plate);
    station.stop(controller);
    EXPECT_FALSE(element().isRotating());
    EXPECT_DOUBLE_EQ(element().currentAngle(), std::numbers::pi / 4);
    runNoting(10);
    EXPECT_TRUE(deletions.empty());
    station.resume(controller);
    ASSERT_TRUE(element().isRotating());
    bool turning = true;
    double turnEnd = -1;
    ProdElement& deleting = *MatCarrier::carrierOf(drain)->getElement();
    runOn(20, [&] {
        if (turning && !element().isRotating()) {
            turning = false;
            turnEnd = now();
        }
        while (static_cast<std::size_t>(Request("StatDeleted").call(deleting).getInteger()) >
               deletions.size())
            deletions.push_back(now());
    });
    EXPECT_DOUBLE_EQ(turnEnd, 12.5);
    EXPECT_EQ(deletions, (Times{13}));
}

// With icons animated a plate drawn as a curve is drawn turning in steps about its middle,
// each step no farther than the angle reached and less than a step behind it, while the turn's
// own angle stays where the turn began; at the turn's end the plate is drawn straight again.
// Without icon animation no step is planned.
TEST_F(TurnplateModelTest, ATurnIsDrawnInStepsWhileIconsAreAnimated) {
    struct Switches {
        bool units = Palete::unitAnimation();
        bool icons = Palete::iconAnimation();
        ~Switches() { Palete::setAnimationSwitches(units, icons); }
    } kept;
    for (bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "animated" : "still");
        for (const char* name : {"Source", "Turnplate", "Drain"})
            if (NwObj* block = frame->findChild(name))
                block->deleteObject();
        Palete::setAnimationSwitches(kept.units, animated);
        build();
        plate->setCurveActive(true);
        ASSERT_EQ(Request("Length")
                      .number(2, TransientObject::kindLength)
                      .assign(element())
                      .getErrorNumber(),
                  0u);
        const PolyCurve& line = *plate->curve();
        ASSERT_GE(line.points().size(), 2u);
        const double step = plate->rotationStepAngle();
        ASSERT_GT(step, 0);
        reset();
        bool stepPlanned = false;
        runOn(4, [&] { stepPlanned = stepPlanned || element().hasAnimationStep(); });
        ASSERT_TRUE(element().isRotating());
        EXPECT_EQ(element().currentAngle(), 0);
        EXPECT_EQ(stepPlanned, animated);
        const PolyCurvePointArray* drawn = line.movedPoints();
        ASSERT_EQ(drawn != nullptr, animated);
        if (animated) {
            const auto& a = line.points()[0].coord;
            const auto& b = line.points()[1].coord;
            const auto& c = (*drawn)[0].coord;
            const auto& d = (*drawn)[1].coord;
            EXPECT_NEAR((c.x + d.x) / 2, (a.x + b.x) / 2, 1e-9);
            EXPECT_NEAR((c.y + d.y) / 2, (a.y + b.y) / 2, 1e-9);
            const double turned = std::fabs(
                std::remainder(std::atan2(d.y - c.y, d.x - c.x) - std::atan2(b.y - a.y, b.x - a.x),
                               2 * std::numbers::pi));
            const double reached = 2.5 * (std::numbers::pi / 2) / 5;
            EXPECT_LE(turned, reached + 1e-9);
            EXPECT_LT(reached - turned, step);
            EXPECT_GT(turned, 0);
        }
        runOn(7);
        EXPECT_FALSE(element().isRotating());
        EXPECT_FALSE(element().hasAnimationStep());
        EXPECT_EQ(line.movedPoints(), nullptr);
    }
}

// A new rotation time during a turn keeps the angle reached: the second half of the quarter
// takes 5 s at 10 s a quarter.
TEST_F(TurnplateModelTest, ANewRotationTimeFinishesTheTurnAtTheNewRate) {
    build();
    reset();
    runNoting(4);
    ASSERT_EQ(Request("RotationTimePer90Degrees")
                  .number(10, TransientObject::kindTime)
                  .assign(element())
                  .getErrorNumber(),
              0u);
    EXPECT_DOUBLE_EQ(element().currentAngle(), std::numbers::pi / 4);
    runNoting(15);
    EXPECT_EQ(deletions, (Times{9.5}));
}

// The plate turns 5 s for each unit, and counts as working meanwhile.
TEST_F(TurnplateModelTest, TheTurnsCountAsLoadedRotation) {
    build();
    reset();
    runNoting(4);
    EXPECT_TRUE(element().isWorking());
    EXPECT_DOUBLE_EQ(Request("StatRotationLoadedTime").call(*plate).numericValue(), 2.5);
    runNoting(50);
    EXPECT_DOUBLE_EQ(Request("StatRotationLoadedTime").call(*plate).numericValue(), 15);
    EXPECT_DOUBLE_EQ(Request("StatRotationLoadedPortion").call(*plate).numericValue(), 15.0 / 50);
}

// Saved while the plate turns and read into an empty model, the run goes on to the same
// deletions; a plate standing at 0 writes none of its angles.
TEST_F(TurnplateModelTest, ATurnSavedHalfWayGoesOnAfterLoading) {
    build();
    const std::string standing = reload();
    for (const char* key : {"tp_curAngle", "tp_targetAngle", "tp_lastAngleUpdateTime"}) {
        EXPECT_EQ(standing.find(key), std::string::npos) << key;
    }
    plate = dynamic_cast<NwTurnplate*>(frame->findChild("Turnplate"));
    drain = dynamic_cast<Drain*>(frame->findChild("Drain"));
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(drain, nullptr);
    reset();
    runNoting(4);
    const std::string during = reload();
    for (const char* key :
         {"NwTurnplate {", "pe_TurnplateLine {", "tp_targetAngle", "turnplateEventDone"}) {
        EXPECT_NE(during.find(key), std::string::npos) << key;
    }

    EXPECT_EQ(reload(), during) << "read and written again";
    plate = dynamic_cast<NwTurnplate*>(frame->findChild("Turnplate"));
    drain = dynamic_cast<Drain*>(frame->findChild("Drain"));
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(drain, nullptr);
    EXPECT_TRUE(element().isRotating());
    runNoting(50);
    EXPECT_EQ(deletions, (Times{7, 27, 47}));
}

// Told to bring its observers up to date half-way through its 5-s quarter turn, the plate
// stands at 45 degrees.
TEST_F(TurnplateModelTest, ObserversToldSeeTheAngleReachedNow) {
    build();
    reset();
    runNoting(4);
    ASSERT_TRUE(element().isRotating());
    EXPECT_NEAR(element().currentAngle(), 0, 1e-9) << "not yet brought up to now";
    plate->notifyAttributeObservers(0);
    EXPECT_NEAR(element().currentAngle(), std::numbers::pi / 4, 1e-9);
}

// The strategy control counts among the plate's controls while it names something.
TEST_F(TurnplateModelTest, TheStrategyControlIsAControlsBitWhileItNamesSomething) {
    build();
    std::uint64_t state[2] = {1, 1};
    plate->getControlsState(state);
    EXPECT_EQ(state[1], 0u);
    ASSERT_EQ(Request("StrategyCtrl").text("Turn").assign(*plate).getErrorNumber(), 0u);
    plate->getControlsState(state);
    EXPECT_EQ(state[1], NwTurnplate::strategyCtrlInUse);
    ASSERT_EQ(Request("StrategyCtrl").value(TransientObject{}).assign(*plate).getErrorNumber(), 0u);
    plate->getControlsState(state);
    EXPECT_EQ(state[1], 0u) << "an empty control is not in use";
    EXPECT_EQ(state[0], 0u);
}

// Taking another plate's values copies its attribute list where the two differ; copying along
// the origins copies the nearest origin's own list. A plate that follows the one that copied
// follows the copy.
class TurnplateCopyTest : public TurnplateModelTest {
protected:
    // A plate with rows naming units and their angles.
    NwTurnplate* plateWith(const char* name,
                           std::initializer_list<std::pair<const char*, int>> rows) {
        auto* made = add<NwTurnplate>(name);
        setRows(*made, rows);
        return made;
    }
    void setRows(NwTurnplate& of, std::initializer_list<std::pair<const char*, int>> rows) {
        ASSERT_EQ(Request("Strategy").text("MUName").assign(of).getErrorNumber(), 0u);
        Table* table = newTable({ldtString, ldtInteger});
        TransientObject cell;
        std::int32_t row = 0;
        for (auto [unit, angle] : rows) {
            cell.setString(unit);
            table->setCell(1, ++row, cell, false);
            cell.setInteger(angle);
            table->setCell(2, row, cell, false);
        }
        ASSERT_EQ(Request("setAttributeList").list(table).call(of).getErrorNumber(), 0u);
    }
    NwTurnplate* derivedFrom(NwTurnplate* origin, const char* name) {
        auto* derived = static_cast<NwTurnplate*>(origin->cloneObject(NwObj::modeDerive));
        place(derived, name);
        return derived;
    }
    // The list's rows as name and angle.
    static std::vector<std::pair<std::string, int>> rowsOf(const NwTurnplate& of) {
        std::vector<std::pair<std::string, int>> rows;
        for (std::int32_t i = 0; i < of.attributeList()->count(); ++i)
            rows.emplace_back(of.attributeList()->at(i).name.getText(),
                              of.attributeList()->at(i).successor);
        return rows;
    }
    using Rows = std::vector<std::pair<std::string, int>>;
};

TEST_F(TurnplateCopyTest, APlateTakingAnothersValuesOwnsACopyOfItsList) {
    NwTurnplate* classPlate = plateWith("Class", {{"box", 180}});
    NwTurnplate* follower = derivedFrom(classPlate, "Follower");
    NwTurnplate* further = derivedFrom(follower, "Further");
    NwTurnplate* other = plateWith("Other", {{"crate", 90}, {"box", 270}});
    std::unique_ptr<MemberList> rows = follower->memberTable();
    follower->copyMemberValuesFrom(other, *rows, true);
    EXPECT_EQ(rowsOf(*follower), (Rows{{"crate", 90}, {"box", 270}}));
    EXPECT_NE(follower->attributeList(), other->attributeList()) << "a copy";
    EXPECT_TRUE(follower->ownsValue(NwTurnplate::ownAttributeList));
    EXPECT_EQ(rowsOf(*classPlate), (Rows{{"box", 180}})) << "the class keeps its list";
    EXPECT_EQ(further->attributeList(), follower->attributeList()) << "followed on";
}

// A plate that owns its list and takes another's frees its own: a plate following it must
// not keep the freed list.
TEST_F(TurnplateCopyTest, APlateFollowingOneThatTookAnotherListFollowsTheNewList) {
    NwTurnplate* owner = plateWith("Owner", {{"box", 180}});
    NwTurnplate* follower = derivedFrom(owner, "Follower");
    ASSERT_EQ(follower->attributeList(), owner->attributeList());
    NwTurnplate* other = plateWith("Other", {{"crate", 90}});
    std::unique_ptr<MemberList> rows = owner->memberTable();
    owner->copyMemberValuesFrom(other, *rows, true);
    EXPECT_EQ(rowsOf(*owner), (Rows{{"crate", 90}}));
    EXPECT_EQ(rowsOf(*follower), (Rows{{"crate", 90}}));
}

TEST_F(TurnplateCopyTest, AnEqualListIsLeftShared) {
    NwTurnplate* classPlate = plateWith("Class", {{"box", 180}});
    NwTurnplate* follower = derivedFrom(classPlate, "Follower");
    NwTurnplate* other = plateWith("Other", {{"box", 180}});
    std::unique_ptr<MemberList> rows = follower->memberTable();
    follower->copyMemberValuesFrom(other, *rows, true);
    EXPECT_EQ(follower->attributeList(), classPlate->attributeList());
    EXPECT_FALSE(follower->ownsValue(NwTurnplate::ownAttributeList));
}

TEST_F(TurnplateCopyTest, CopyingAlongTheOriginsOwnsACopyOfTheNearestOwnList) {
    NwTurnplate* classPlate = plateWith("Class", {{"box", 180}});
    NwTurnplate* middle = derivedFrom(classPlate, "Middle");
    NwTurnplate* last = derivedFrom(middle, "Last");
    ASSERT_EQ(last->attributeList(), classPlate->attributeList());
    std::unique_ptr<MemberList> rows = last->memberTable();
    last->copyMemberValuesFrom(nullptr, *rows, false);
    EXPECT_NE(last->attributeList(), classPlate->attributeList());
    EXPECT_TRUE(last->ownsValue(NwTurnplate::ownAttributeList));
    EXPECT_EQ(rowsOf(*last), (Rows{{"box", 180}}));
    EXPECT_EQ(middle->attributeList(), classPlate->attributeList()) << "the middle one follows";
    // Up to the middle one, which owns nothing, the list stays shared.
    NwTurnplate* stopped = derivedFrom(middle, "Stopped");
    stopped->copyMemberValuesFrom(middle, *rows, false);
    EXPECT_FALSE(stopped->ownsValue(NwTurnplate::ownAttributeList));
}

// Units turn at the middle of the plate's first segment; its icon is the square of that
// segment's length about the middle, with the pen's width and 5 pixels around.
TEST_F(TurnplateModelTest, TheIconIsTheSquareOfTheFirstSegmentAboutItsMiddle) {
    plate = add<NwTurnplate>("Turnplate");
    EXPECT_FALSE(plate->turningPoint().has_value()) << "not drawn as a line";
    plate->setCurveActive(true);
    const PolyCurve& line = *plate->curve();
    ASSERT_GE(line.points().size(), 2u);
    const auto first = line.points()[0].coord;
    const auto second = line.points()[1].coord;
    const auto side =
        static_cast<std::int32_t>(std::lround(std::hypot(second.x - first.x, second.y - first.y)));
    ASSERT_GT(side, 0);
    const std::optional<NwObj::Pair> middle = plate->turningPoint();
    ASSERT_TRUE(middle.has_value());
    EXPECT_EQ(middle->first, plate->positionX() + std::lround((first.x + second.x) / 2));
    EXPECT_EQ(middle->second, plate->positionY() + std::lround((first.y + second.y) / 2));
    const std::int32_t margin = std::max<std::int32_t>(line.penWidth(), 0) + 5;
    const std::optional<NwObj::Rect> icon = plate->getIconRect(true);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->left, middle->first - side / 2 - margin);
    EXPECT_EQ(icon->top, middle->second - side / 2 - margin);
    EXPECT_EQ(icon->right - icon->left, side + 2 * margin + 1);
    EXPECT_EQ(icon->bottom - icon->top, side + 2 * margin + 1);
}

// Down a chain of three plates each derived one takes the settings once, from the one it
// derives from: the last one the middle one's own attribute type and the first one's angle.
TEST_F(TurnplateModelTest, EachPlateDownAChainTakesTheSettingsOnce) {
    using CountingPlate = OriginSettingsCounter<NwTurnplate>;
    auto* first = add<CountingPlate>("First");
    auto* middle = first->derive(NwObj::modeDerive);
    place(middle, "Middle");
    auto* last = middle->derive(NwObj::modeDerive);
    place(last, "Last");
    ASSERT_EQ(Request("AttributeType").text("Integer").assign(*middle).getErrorNumber(), 0u);
    ASSERT_EQ(Request("Angle").integer(180).assign(*first).getErrorNumber(), 0u);
    for (CountingPlate* each : {first, middle, last})
        each->taken = 0;

    static_cast<NwObj*>(first)->propagateToDerivatives();
    EXPECT_EQ(first->taken, 0);
    EXPECT_EQ(middle->taken, 1);
    EXPECT_EQ(last->taken, 1);
    EXPECT_EQ(last->angle(), 180);
    EXPECT_EQ(last->attributeType(), middle->attributeType());
    EXPECT_NE(first->attributeType(), middle->attributeType());
}

} // namespace
