// Set-up, type- and place-dependent times read from tables of the model: a table is a node of
// the frame that carries it, named by the time's parameter text. The checks of the tables, a
// place that sets up from the type it worked on last to the type that comes next, and a
// machine whose places take their times from the cells of their column and row.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace station_set_up_table_model_test {

namespace msg = DistributionMessages;

// A cell: column, row (0 for the column names, column 0 for the row names) and its value.
struct Cell {
    std::int32_t column;
    std::int32_t row;
    const char* text; // a string cell, or null
    double time;      // else a time
};

class TableModelTest : public ModelTest {
protected:
    // A node of the frame carrying a table with the column types and cells; `indexed` switches
    // on the column and the row names.
    Table& table(const char* name, std::vector<std::uint8_t> types, std::vector<Cell> cells,
                 bool indexed = false) {
        auto* holder = new TestNode(name);
        place(holder, name);
        auto* made = new Table(nullptr, List::copyMode);
        made->setOwner(holder);
        holder->setCarrier(std::unique_ptr<TolvaneObject>(made));
        if (indexed)
            made->format()->setFlags(made->format()->flags() | ListFormat::columnIndexFlag |
                                     ListFormat::rowIndexFlag);
        for (std::size_t column = 0; column < types.size(); ++column)
            made->setColumnDataType(static_cast<std::int32_t>(column + 1), types[column]);
        for (const Cell& cell : cells) {
            TransientObject value;
            if (cell.text)
                value.setString(cell.text);
            else
                value.setTime(cell.time);
            EXPECT_TRUE(made->setCell(cell.column, cell.row, value, false))
                << cell.column << "," << cell.row;
        }
        return *made;
    }

    // The parameter text as the station's dialog hands it in, the path resolved from the
    // station.
    int parse(DistributedTime& time, int kind, const char* text, NwObj* station) {
        const char* cursor = text;
        offeredFormat = false;
        return time.setKind(kind)->parseParameters(cursor, station, &offeredFormat);
    }

    bool offeredFormat = false;
};

struct DrawCase {
    const char* label;
    int kind;
    const char* tableName;
    std::vector<std::uint8_t> types;
    std::vector<Cell> cells;
    bool indexed;
    int parseMessage;
    const char* from;
    const char* to;
    int drawMessage;
    double time;
    const char* textPart; // found in the recorded message's text, or null
};

class TableDrawTest : public TableModelTest, public testing::WithParamInterface<DrawCase> {};

TEST_P(TableDrawTest, TheTableIsCheckedAndTheTimeOfTheTypesRead) {
    const DrawCase& c = GetParam();
    auto* station = add<Place>("Station");
    table("Times", c.types, c.cells, c.indexed);
    DistributedTime time;
    EXPECT_EQ(parse(time, c.kind, c.tableName, station), c.parseMessage);
    EXPECT_EQ(offeredFormat, c.parseMessage != 0 && c.parseMessage != msg::noTable)
        << "an unfit table is offered for formatting, a missing one is not";
    DrawContext context{station};
    RandomStream stream;
    EXPECT_DOUBLE_EQ(time.drawSetUp(stream, context, nullptr, c.from, c.to), c.time);
    EXPECT_EQ(context.message, c.drawMessage);
    if (c.textPart) {
        EXPECT_NE(context.text.find(c.textPart), std::string::npos) << context.text;
    }
}

constexpr std::uint8_t S = ldtString, R = ldtReal, Tm = ldtTime;

const std::vector<Cell> typeTimes = {
    {1, 1, "A", 0}, {2, 1, nullptr, 12}, {1, 2, "B", 0}, {2, 2, nullptr, 7}};
const std::vector<Cell> matrix = {{1, 0, "A", 0},      {2, 0, "B", 0},     {0, 1, "-", 0},
                                  {0, 2, "A", 0},      {0, 3, "B", 0},     {1, 1, nullptr, 5},
                                  {2, 2, nullptr, 10}, {1, 3, nullptr, 20}};
// Column x and row y hold the time of place (x, y); the cell of place (2, 2) is empty.
const std::vector<Cell> placeTimes = {
    {1, 1, nullptr, 100}, {2, 1, nullptr, 70}, {1, 2, nullptr, 40}};

INSTANTIATE_TEST_SUITE_P(
    Cases, TableDrawTest,
    testing::Values(
        DrawCase{"TypeFound", 10, "Times", {S, Tm}, typeTimes, false, 0, "A", "B", 0, 7, nullptr},
        DrawCase{"TypeMissing",
                 10,
                 "Times",
                 {S, Tm},
                 typeTimes,
                 false,
                 0,
                 "A",
                 "C",
                 msg::typeUndefined,
                 0,
                 "'C'"},
        DrawCase{"NoTable",
                 10,
                 "Nothing",
                 {S, Tm},
                 typeTimes,
                 false,
                 msg::noTable,
                 "A",
                 "B",
                 msg::noTable,
                 0,
                 nullptr},
        DrawCase{"OneColumn",
                 10,
                 "Times",
                 {S},
                 {{1, 1, "A", 0}},
                 false,
                 msg::typeTableTooNarrow,
                 "A",
                 "A",
                 msg::typeTableTooNarrow,
                 0,
                 nullptr},
        DrawCase{"NamesNotStrings",
                 10,
                 "Times",
                 {R, Tm},
                 {{2, 1, nullptr, 3}},
                 false,
                 msg::typeColumnNotString,
                 "A",
                 "A",
                 msg::typeColumnNotString,
                 0,
                 nullptr},
        DrawCase{"TimesNotTimes",
                 10,
                 "Times",
                 {S, S},
                 {{1, 1, "A", 0}, {2, 1, "x", 0}},
                 false,
                 msg::typeTimeColumnNotTime,
                 "A",
                 "A",
                 msg::typeTimeColumnNotTime,
                 0,
                 nullptr},
        DrawCase{"MatrixFound", 21, "Times", {Tm, Tm}, matrix, true, 0, "B", "A", 0, 20, nullptr},
        DrawCase{
            "MatrixFromNone", 21, "Times", {Tm, Tm}, matrix, true, 0, nullptr, "A", 0, 5, nullptr},
        DrawCase{"MatrixEmptyCell",
                 21,
                 "Times",
                 {Tm, Tm},
                 matrix,
                 true,
                 0,
                 "A",
                 "A",
                 msg::setUpTimeUndefined,
                 0,
                 "'A' to 'A'"},
        DrawCase{"MatrixUnknownType",
                 21,
                 "Times",
                 {Tm, Tm},
                 matrix,
                 true,
                 0,
                 "A",
                 "C",
                 msg::setUpTimeUndefined,
                 0,
                 "'A' to 'C'"},
        DrawCase{"MatrixWithoutIndexes",
                 21,
                 "Times",
                 {Tm, Tm},
                 {{1, 1, nullptr, 5}},
                 false,
                 msg::matrixNeedsIndexes,
                 "-",
                 "A",
                 msg::setUpTimeUndefined,
                 0,
                 nullptr},
        DrawCase{"MatrixOfStrings",
                 21,
                 "Times",
                 {S},
                 {{1, 0, "A", 0}, {0, 1, "B", 0}, {1, 1, "x", 0}},
                 true,
                 msg::tableNotOfTimes,
                 "B",
                 "A",
                 msg::setUpTimeUndefined,
                 0,
                 "must be of type real"},
        DrawCase{"MatrixNoTable",
                 21,
                 "Nothing",
                 {Tm, Tm},
                 matrix,
                 true,
                 msg::noTable,
                 "B",
                 "A",
                 msg::noTable,
                 0,
                 nullptr},
        // Without a unit a place-dependent time has no place to read and is 0.
        DrawCase{
            "PlaceTimes", 11, "Times", {Tm, Tm}, placeTimes, false, 0, "A", "B", 0, 0, nullptr},
        DrawCase{
            "PlaceOfIntegers", 11, "Times", {ldtInteger}, {}, false, 0, "A", "B", 0, 0, nullptr},
        DrawCase{"PlaceOfStrings",
                 11,
                 "Times",
                 {S, Tm},
                 {{1, 1, "x", 0}},
                 false,
                 msg::tableNotOfTimes,
                 "A",
                 "B",
                 0,
                 0,
                 nullptr},
        DrawCase{"PlaceNoTable",
                 11,
                 "Nothing",
                 {Tm, Tm},
                 placeTimes,
                 false,
                 msg::noTable,
                 "A",
                 "B",
                 0,
                 0,
                 nullptr}),
    ParamName<&DrawCase::label>());

// Sources of the types A (from 0) and B (from 50) send a part each 100 s to a place that works
// 10 s and sets up by the matrix: none to A 5 s, A to B 10 s, B to A 20 s.
class SetUpMatrixModelTest : public TableModelTest {
protected:
    void SetUp() override {
        TableModelTest::SetUp();
        auto* sourceA = add<NwSource>("SourceA");
        auto* sourceB = add<NwSource>("SourceB");
        auto* place = add<Place>("Place");
        auto* drain = add<Drain>("Drain");
        for (auto [source, start] : {std::pair{sourceA, 0.0}, std::pair{sourceB, 50.0}}) {
            connect(source, place);
            source->setNumber(-1);
            source->interval().setConstant(100);
            source->start().setConstant(start);
        }
        connect(place, drain);
        makePartClasses();
        carrier().procTime().setConstant(10);
        ASSERT_TRUE(carrier().setFlagSetting(MatCarrier::FlagSetting::automaticSetUp, true, true));
        ASSERT_TRUE(carrier().setFlagSetting(MatCarrier::FlagSetting::setUpForType, true, true));
        table("Matrix", {Tm, Tm}, matrix, true);
        ASSERT_EQ(parse(carrier().prepTime(), 21, "Matrix", frame->findChild("Place")), 0);
    }

    SingleCarrier& carrier() {
        return static_cast<SingleCarrier&>(*MatCarrier::carrierOf(frame->findChild("Place")));
    }

    // Fresh classes "A" and "B", numbering their parts from 1, for the two sources.
    void makePartClasses() {
        renewPartClass();
        part->setName("A", 4);
        if (partB)
            partB->destroyNow();
        partB = new LoggedPart(log);
        ASSERT_TRUE(root->adopt(partB, false));
        partB->setName("B", 4);
        for (auto [name, made] : {std::pair{"SourceA", static_cast<NwObj*>(part)},
                                  std::pair{"SourceB", static_cast<NwObj*>(partB)}})
            static_cast<NwSource*>(frame->findChild(name))->path().assignObject(made);
    }

    LoggedPart* partB = nullptr;
};

TEST_F(SetUpMatrixModelTest, ThePlaceSetsUpForEachChangeOfTypeForTheTimeOfTheMatrix) {
    run(180);
    EXPECT_EQ(log.deleted, (std::vector<double>{15, 70, 130, 170}));
    EXPECT_DOUBLE_EQ(Request("StatSetupTime").call(*frame->findChild("Place")).getNumber(), 45);
}

TEST_F(SetUpMatrixModelTest, TheModelSavedDuringItsRunKeepsTheMatrixAndGoesOnAlike) {
    const std::vector<std::string> uninterrupted = run(180);
    makePartClasses();
    std::vector<std::string> trace = run(100);
    const std::string during = reload();
    EXPECT_NE(during.find(" 21 \"Matrix\""), std::string::npos) << during;
    EXPECT_EQ(reload(), during) << "read and written again";
    const std::vector<std::string> rest = runOn(180);
    trace.insert(trace.end(), rest.begin(), rest.end());
    EXPECT_EQ(trace, uninterrupted);
}

TEST_F(SetUpMatrixModelTest, WithEnergyThePlaceIsInTheSetUpStateWhileItSetsUp) {
    ASSERT_EQ(
        Request("EnergyActive").boolean(true).assign(*frame->findChild("Place")).getErrorNumber(),
        0u);
    struct Moment {
        double time;
        int energyState;
    };
    const Moment moments[] = {{2, StationEnergy::settingUp},
                              {10, StationEnergy::working},
                              {55, StationEnergy::settingUp},
                              {65, StationEnergy::working}};
    for (const Moment& moment : moments) {
        if (&moment == moments)
            run(moment.time);
        else
            runOn(moment.time);
        EXPECT_EQ(carrier().energyState(), moment.energyState) << moment.time;
    }
}

// Four parts made 10 s apart enter a machine of 2 by 2 places, the first free place first, and
// are processed for the time of their place's cell; place (2, 2) has none.
class PlaceTimeModelTest : public TableModelTest {
protected:
    void SetUp() override {
        TableModelTest::SetUp();
        auto* source = add<NwSource>("Source");
        auto* machine = add<Machine>("Machine");
        auto* drain = add<Drain>("Drain");
        connect(source, machine);
        connect(machine, drain);
        source->path().assignObject(part);
        source->setNumber(4);
        source->interval().setConstant(10);
        grid = static_cast<ArrayCarrier*>(machine->getCarrier());
        std::string error;
        ASSERT_TRUE(grid->setDimensions(2, 2, error)) << error;
    }

    ArrayCarrier* grid = nullptr;
};

TEST_F(PlaceTimeModelTest, EachPartIsProcessedForTheTimeOfItsPlace) {
    table("Times", {Tm, Tm}, placeTimes);
    ASSERT_EQ(parse(grid->procTime(), 11, "Times", frame->findChild("Machine")), 0);
    run(200);
    // Places (1, 1), (2, 1) and (1, 2) from 0, 10 and 20; the part on (2, 2) leaves at once.
    EXPECT_EQ(log.deleted, (std::vector<double>{30, 60, 80, 100}));
    EXPECT_NE(console.output.find(
                  "Machine: Invalid data type at position [2,2] in the table of place dependent"),
              std::string::npos)
        << console.output;
    EXPECT_EQ(console.output.find("position [2,1]"), std::string::npos) << console.output;
}

TEST_F(PlaceTimeModelTest, APlaceBeyondTheTableIsReportedWithItsPosition) {
    table("Times", {Tm, Tm}, {{1, 1, nullptr, 100}, {2, 1, nullptr, 100}});
    ASSERT_EQ(parse(grid->procTime(), 11, "Times", frame->findChild("Machine")), 0);
    run(200);
    // The parts made at 20 and 30 take place (1, 2) in turn, a row the table lacks.
    EXPECT_EQ(log.deleted, (std::vector<double>{20, 30, 100, 110}));
    EXPECT_NE(console.output.find("position [1,2]"), std::string::npos) << console.output;
}

} // namespace station_set_up_table_model_test
