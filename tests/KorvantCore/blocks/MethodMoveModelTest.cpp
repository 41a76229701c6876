// The methods move, transfer and insert in a running model refuse what the unit's station
// cannot give away: a unit on a turning plate, table or robot, a converter's unit sent to a
// successor by index, a buffer's unit sent back into its buffer.
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/blocks/NwTurnplate.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Roboter.h"
#include "KorvantCore/elements/PE_TurnTableLine.h"
#include "KorvantCore/elements/PE_TurnplateLine.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// SourceB -> Buffer (100 s), SourceC -> Converter -> Hold (100 s), SourceT -> Turnplate (2 m):
// the buffer and the plate take the part made at 0, the plate turning its unit of 1 m from 1.5
// to 6.5; the converter keeps the second of its parts while the hold works on the first. A
// drain and a spare one stand apart. SourceTT -> TurnTable (10 s a quarter turn) -> TableDrain
// a quarter turn on: the table takes its part at 0 and turns it towards the drain (0-10).
// SourceR -> Robot -> RobotDrain a quarter turn on: the robot turns to the source (0-3), takes
// the part and turns it towards the drain (3-6).
class MethodMoveModelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        for (auto [name, value] : {std::pair{"Length", 1.0}, std::pair{"Width", 1.0}})
            ASSERT_EQ(
                Request(name).number(value, TransientObject::kindLength).assign(*part).getKind(),
                TransientObject::kindVoid);
        for (const char* name : {"BookPntLRelative", "BookPntWRelative"})
            ASSERT_EQ(Request(name).number(0.5).assign(*part).getKind(), TransientObject::kindVoid);
        auto* buffer = add<Buffer>("Buffer");
        static_cast<SingleCarrier&>(*buffer->getCarrier()).procTime().setConstant(100);
        connect(addSource("SourceB", 1000, 1), buffer);
        auto* converter = add<NwConverter>("Converter");
        connect(addSource("SourceC", 1, 2), converter);
        auto* hold = add<Place>("Hold");
        static_cast<SingleCarrier&>(*hold->getCarrier()).procTime().setConstant(100);
        connect(converter, hold);
        plate = add<NwTurnplate>("Turnplate");
        connect(addSource("SourceT", 1000, 1), plate);
        ASSERT_EQ(Request("Length")
                      .number(2, TransientObject::kindLength)
                      .assign(*plate->element())
                      .getErrorNumber(),
                  0u);
        add<Drain>("Drain");
        add<Drain>("SpareDrain");
        table = add<NwTurnTable>("TurnTable");
        ASSERT_EQ(Request("RotationTimePer90Degrees")
                      .number(10, TransientObject::kindTime)
                      .assign(*table)
                      .getErrorNumber(),
                  0u);
        feed(*table, "SourceTT", {-100, 0}, "TableDrain", {0, 100});
        robot = add<NwRoboter>("Robot");
        feed(*robot, "SourceR", {0, 100}, "RobotDrain", {-100, 0});
    }
    // A source of one part at 0 and a drain, placed at the offsets (pixels) from the station
    // before they are joined to it, so that the station faces them there.
    void feed(Node& station, const char* source, NwObj::Pair sourceAt, const char* drain,
              NwObj::Pair drainAt) {
        NwSource* from = addSource(source, 1000, 1);
        auto* to = add<Drain>(drain);
        for (auto [block, at] : {std::pair<NwObj*, NwObj::Pair>{from, sourceAt}, {to, drainAt}})
            block->setPosition(station.positionX() + at.first, station.positionY() + at.second,
                               false, true);
        connect(from, &station);
        connect(&station, to);
    }

    NwTurnplate* plate = nullptr;
    NwTurnTable* table = nullptr;
    NwRoboter* robot = nullptr;
};

TEST_F(MethodMoveModelTest, AMethodMoveIsRefusedWhereTheStationCannotGiveTheUnitAway) {
    run(4);
    ASSERT_TRUE(plate->element()->isRotating());
    ASSERT_TRUE(table->isRotating());
    ASSERT_EQ(table->element()->unitCount(), 1);
    ASSERT_TRUE(robot->isTurning());
    ASSERT_EQ(robot->element()->unitCount(), 1);
    struct Case {
        const char* call;
        const char* printed;
    };
    // The rows that move a unit away come last.
    const Case cases[] = {
        {".Model.Turnplate.Cont.move(.Model.Drain)",
         "error: Moving a part from a rotating station is not allowed."},
        {".Model.TurnTable.Cont.move(.Model.SpareDrain)",
         "error: Moving a part from a rotating station is not allowed."},
        {".Model.Robot.Cont.move(.Model.SpareDrain)",
         "error: Moving a part from a rotating station is not allowed."},
        {".Model.Converter.Cont.move(1)",
         "error: An MU on a converter cannot be moved to a successor defined by an index."},
        {".Model.Converter.Cont.insert(1)",
         "error: An MU on a converter cannot be moved to a successor defined by an index."},
        {".Model.Buffer.Cont.move(.Model.Buffer)",
         "error: Cannot move MU from a buffer to the same buffer."},
        {".Model.Buffer.Cont.insert(.Model.Buffer)",
         "error: Cannot move MU from a buffer to the same buffer."},
        {".Model.Turnplate.Cont.insert(.Model.Drain)", "true"},
        // The drain works on the plate's unit for a minute: it takes no other one meanwhile.
        {".Model.Buffer.Cont.insert(.Model.Drain)", "false"},
        // The buffer holds no unit back from a method, though it has not crossed the buffer yet.
        {".Model.Buffer.Cont.insert(.Model.SpareDrain)", "true"},
        {".Model.Buffer.Occupied", "false"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> printed = runText(std::string("print ") + c.call);
        ASSERT_FALSE(printed.empty()) << c.call;
        EXPECT_EQ(printed.back(), c.printed) << c.call;
    }
}

} // namespace
