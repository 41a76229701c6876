// Converters in running models: units 1 m long travel a new converter (1 m long and wide, its
// converting point in the middle, 1 m/s, a converting time of 3 s) between sources, lines and
// drains joined at its four sides; the times are worked out by hand.
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MUAttributeList.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_ConverterLine.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/units/Goods.h"
#include "KorvantCore/util/CommonMessages.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/EntryLog.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using Times = std::vector<double>;

class ConverterModelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        converter = add<NwConverter>("Converter");
    }

    // A source making a unit every `interval` seconds.
    NwSource* addSource(const char* name, double interval) {
        auto* source = add<NwSource>(name);
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(interval);
        return source;
    }
    // A connector made with "connect" and the converter's side at its start or its end (-1:
    // none given).
    NwArc* connectAt(NwObj* from, NwObj* to, std::int32_t fromSide, std::int32_t toSide) {
        NwObjRequest request("connect");
        request.object(from).object(to).integer(fromSide).integer(toSide);
        EXPECT_TRUE(request.call(*connectorClass()));
        EXPECT_EQ(request.error(), 0u) << request.errorText();
        return static_cast<NwArc*>(request.result().getObjectIfObject());
    }
    // Units with their booking point in their middle turn on the converting point.
    void centreBookingPoints() {
        for (const char* name : {"BookPntLRelative", "BookPntWRelative"})
            ASSERT_EQ(Request(name).number(0.5).assign(*part).getKind(), TransientObject::kindVoid);
    }
    PE_ConverterLine& element() const {
        return static_cast<PE_ConverterLine&>(*MatCarrier::carrierOf(converter)->getElement());
    }
    // A converter of 5 m fed along its main line and by lines of 2 m at side 3 and 3 m at
    // side 1, each from a source of its own, into one drain.
    void feedFromMainAndTwoSideLines() {
        centreBookingPoints();
        ASSERT_EQ(Request("Length")
                      .number(5, TransientObject::kindLength)
                      .assign(element())
                      .getErrorNumber(),
                  0u);
        connect(addSource("Main", 100), converter);
        for (const auto& [name, side, length] : {std::tuple{"Three", 3, 2.0}, {"One", 1, 3.0}}) {
            auto* line = add<Line>(name);
            ASSERT_EQ(Request("Length")
                          .number(length, TransientObject::kindLength)
                          .assign(*MatCarrier::carrierOf(line)->getElement())
                          .getErrorNumber(),
                      0u);
            connect(addSource((std::string(name) + "Source").c_str(), 100), line);
            connectAt(line, converter, -1, side);
        }
        connect(converter, add<Drain>("Drain"));
    }
    std::uint32_t write(const char* member, const TransientObject& value, NwObj& target) {
        return Request(member).value(value).assign(target).getErrorNumber();
    }
    std::uint32_t writeInteger(const char* member, std::int32_t value) {
        return Request(member).integer(value).assign(*converter).getErrorNumber();
    }
    std::uint32_t writeText(const char* member, const char* value) {
        return Request(member).text(value).assign(*converter).getErrorNumber();
    }
    // The absolute times at which the drain of that name deletes units while the model runs
    // on to the end, with what else is to be watched after every event.
    Times deletionsUntil(const char* drain, double end, const std::function<void()>& watch = {}) {
        Times deletions;
        ProdElement& deleting = *MatCarrier::carrierOf(frame->findChild(drain))->getElement();
        auto deleted = [&] {
            return static_cast<std::size_t>(Request("StatDeleted").call(deleting).getInteger());
        };
        const std::size_t before = deleted();
        runOn(end, [&] {
            if (watch)
                watch();
            while (deleted() > before + deletions.size())
                deletions.push_back(controller->absoluteTime());
        });
        return deletions;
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
        ModelTest::TearDown();
    }
    // Rows of a key (a unit name, or a "Prio" value when `byAttribute`) and an exit side.
    Table* exitRows(bool byAttribute, std::vector<std::tuple<const char*, int, int>> rows) {
        Table* table = byAttribute ? newTable({ldtString, ldtInteger, ldtInteger})
                                   : newTable({ldtString, ldtInteger});
        TransientObject cell;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto row = static_cast<std::int32_t>(i) + 1;
            const auto [name, prio, exit] = rows[i];
            cell.setString(name);
            table->setCell(1, row, cell, false);
            if (byAttribute) {
                cell.setInteger(prio);
                table->setCell(2, row, cell, false);
            }
            cell.setInteger(exit);
            table->setCell(byAttribute ? 3 : 2, row, cell, false);
        }
        return table;
    }

    NwConverter* converter = nullptr;
    std::vector<Table*> tables;
};

TEST_F(ConverterModelTest, AUnitGoingStraightThroughPassesWithoutAConvertingTime) {
    NwSource* source = addSource("Source", 5);
    auto* drain = add<Drain>("Drain");
    NwArc* in = connect(source, converter);
    NwArc* out = connect(converter, drain);
    EXPECT_EQ(converter->sideOfConnector(in), 2);
    EXPECT_EQ(converter->sideOfConnector(out), 0);
    reset();
    bool converting = false;
    Times deletions;
    ProdElement& deleting = *MatCarrier::carrierOf(drain)->getElement();
    runOn(12, [&] {
        converting = converting || element().hasFlag(PE_ConverterLine::changingTimeStarted);
        while (static_cast<std::size_t>(Request("StatDeleted").call(deleting).getInteger()) >
               deletions.size())
            deletions.push_back(controller->absoluteTime());
    });
    EXPECT_FALSE(converting);
    EXPECT_EQ(deletions, (Times{1, 6, 11}));
}

// A unit from a cross side finds the new converter down: it waits for the empty move that
// raises it, enters at 3 and, turned at the converting point, leaves at side 0.
TEST_F(ConverterModelTest, AUnitFromACrossSideWaitsForTheConverterToRise) {
    centreBookingPoints();
    NwSource* source = addSource("Source", 100);
    add<Drain>("Drain");
    NwArc* in = connectAt(source, converter, -1, 3);
    ASSERT_NE(in, nullptr);
    EXPECT_TRUE(in->hasFlag(NwArc::succVertical));
    EXPECT_EQ(converter->sideOfConnector(in), 3);
    connect(converter, frame->findChild("Drain"));
    reset();
    EntryLog entries(*converter);
    runOn(2.5, [&] { entries.look(); });
    EXPECT_TRUE(entries.times().empty());
    EXPECT_TRUE(element().hasFlag(PE_ConverterLine::changingTimeStarted));
    EXPECT_EQ(converter->waitingEntrance(), 3);
    runOn(3.5, [&] { entries.look(); });
    EXPECT_EQ(entries.times(), (Times{3}));
    EXPECT_TRUE(Request("IsUp").call(*converter).getBoolean());
    EXPECT_FALSE(converter->carriesAlongMainLine()) << "across before the turn";
    // Turned at the converting point after the 3 s of lowering, it travels along to side 0.
    bool turned = false;
    runOn(20, [&] {
        if (element().hasFlag(PE_ConverterLine::directionChanged)) {
            turned = true;
            EXPECT_TRUE(converter->carriesAlongMainLine());
        }
    });
    EXPECT_TRUE(turned);
    ProdElement& deleting = *MatCarrier::carrierOf(frame->findChild("Drain"))->getElement();
    EXPECT_EQ(Request("StatDeleted").call(deleting).getInteger(), 1);
    EXPECT_TRUE(converter->carriesAlongMainLine()) << "empty";
    // Raised empty, lowered with the unit turning onto the main line.
    EXPECT_DOUBLE_EQ(converter->emptyMovingTime(), 3);
    EXPECT_DOUBLE_EQ(converter->occupiedMovingTime(), 3);
}

// The capacity of a converter holding a unit cannot drop below one; unlimited (-1) and one are
// taken.
// Not a number and an endless value are no lengths: each is refused and the length stays.
TEST_F(ConverterModelTest, ALengthThatIsNoFiniteNumberIsRefused) {
    const double before = Request("Length").call(element()).getNumber();
    for (const double value : {std::nan(""), HUGE_VAL}) {
        EXPECT_EQ(Request("Length")
                      .number(value, TransientObject::kindLength)
                      .assign(element())
                      .getErrorNumber(),
                  CommonMessages::outOfRange)
            << value;
        EXPECT_DOUBLE_EQ(Request("Length").call(element()).getNumber(), before) << value;
    }
}

TEST_F(ConverterModelTest, TheCapacityStaysAtLeastTheUnitsOnTheConverter) {
    centreBookingPoints();
    NwSource* source = addSource("Source", 100);
    connectAt(source, converter, -1, 3);
    connect(converter, add<Drain>("Drain"));
    reset();
    runOn(3.5);
    ASSERT_EQ(element().unitCount(), 1);
    Request lower("Capacity");
    const TransientObject& refused = lower.integer(0).assign(*converter);
    EXPECT_EQ(refused.getErrorNumber(), 8585u);
    EXPECT_NE(std::string(refused.getErrorText()).find("Converter"), std::string::npos)
        << refused.getErrorText();
    for (std::int32_t capacity : {-1, 1}) {
        EXPECT_EQ(writeInteger("Capacity", capacity), 0u) << capacity;
        EXPECT_EQ(Request("Capacity").call(*converter).getInteger(), capacity);
    }
}

// While a unit travels across the raised converter its width is the length the unit travels:
// a width leaving the unit no room is refused, a wider one is the length from then on. Empty,
// or once the unit travels along, the width is free.
TEST_F(ConverterModelTest, AUnitTravellingAcrossKeepsTheWidthFromLeavingItNoRoom) {
    centreBookingPoints();
    NwSource* source = addSource("Source", 100);
    connectAt(source, converter, -1, 3);
    connect(converter, add<Drain>("Drain"));
    Request narrow("Width");
    EXPECT_EQ(narrow.number(0.2, TransientObject::kindLength).assign(*converter).getErrorNumber(),
              0u)
        << "empty";
    Request back("Width");
    ASSERT_EQ(back.number(2, TransientObject::kindLength).assign(*converter).getErrorNumber(), 0u);
    reset();
    runOn(3.5);
    ASSERT_EQ(element().unitCount(), 1);
    ASSERT_TRUE(element().isUp());
    Request refused("Width");
    const TransientObject& answer =
        refused.number(0.2, TransientObject::kindLength).assign(*converter);
    const std::uint32_t error = answer.getErrorNumber();
    EXPECT_TRUE(error == 8587u || error == 8729u) << error;
    EXPECT_NE(std::string(answer.getErrorText()).find("Converter"), std::string::npos)
        << answer.getErrorText();
    EXPECT_DOUBLE_EQ(converter->width(), 2);
    Request wider("Width");
    ASSERT_EQ(wider.number(3, TransientObject::kindLength).assign(*converter).getErrorNumber(), 0u);
    EXPECT_DOUBLE_EQ(element().length(), 3) << "the unit travels the new width";
    // Turned onto the length axis, the unit leaves the width alone.
    runOn(20, [&] {
        if (element().hasFlag(PE_ConverterLine::directionChanged) && element().unitCount() > 0 &&
            converter->width() == 3) {
            Request along("Width");
            EXPECT_EQ(
                along.number(0.2, TransientObject::kindLength).assign(*converter).getErrorNumber(),
                0u);
            EXPECT_DOUBLE_EQ(element().length(), element().cvLength());
        }
    });
    EXPECT_DOUBLE_EQ(converter->width(), 0.2);
}

TEST_F(ConverterModelTest, TheOppositeSideStrategySendsAUnitFromSide1ToSide3) {
    centreBookingPoints();
    NwSource* source = addSource("Source", 100);
    auto* drain = add<Drain>("Drain");
    connectAt(source, converter, -1, 1);
    NwArc* out = connectAt(converter, drain, 3, -1);
    EXPECT_EQ(converter->sideOfConnector(out), 3);
    ASSERT_EQ(writeText("Strategy", "OppositeSide"), 0u);
    reset();
    std::int32_t exit = -1;
    runOn(10, [&] {
        if (element().unitCount() > 0)
            exit = converter->currentExit();
    });
    EXPECT_EQ(exit, 3);
    EXPECT_EQ(Request("StatDeleted").call(*MatCarrier::carrierOf(drain)->getElement()).getInteger(),
              1);
}

// The empty converter keeps the sides of the last unit's way, for the members and in the file,
// until the reset.
TEST_F(ConverterModelTest, TheLastUnitsSidesStayAfterItLeftUntilTheReset) {
    centreBookingPoints();
    NwSource* source = addSource("Source", 100);
    auto* drain = add<Drain>("Drain");
    connectAt(source, converter, -1, 1);
    connectAt(converter, drain, 3, -1);
    ASSERT_EQ(writeText("Strategy", "OppositeSide"), 0u);
    reset();
    ASSERT_EQ(deletionsUntil("Drain", 10).size(), 1u);
    ASSERT_EQ(element().unitCount(), 0);
    EXPECT_EQ(Request("getCurrentExit").call(*converter).getInteger(), 3);
    EXPECT_EQ(converter->currentEntrance(), 1);
    const std::string text = reload();
    EXPECT_NE(text.find("cv_targetSide 3"), std::string::npos);
    EXPECT_NE(text.find("cv_currentEntrance 1"), std::string::npos);
    auto* read = static_cast<NwConverter*>(frame->findChild("Converter"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->currentExit(), 3);
    reset();
    EXPECT_EQ(Request("getCurrentExit").call(*read).getInteger(), -1);
    EXPECT_EQ(read->currentEntrance(), -1);
}

// Under the method strategy a unit waits at the converter, or held back by a flow control
// before it, until a method names its exit; its control, told the entrance, leaves the exit
// open here.
class ConverterMethodStrategyTest : public ConverterModelTest,
                                    public testing::WithParamInterface<bool> {};

TEST_P(ConverterMethodStrategyTest, AUnitWaitsForItsExit) {
    const bool throughFlowControl = GetParam();
    NwSource* source = addSource("Source", 100);
    add<Drain>("Drain");
    if (throughFlowControl) {
        auto* flow = add<FlowCtrl>("Flow");
        connect(source, flow);
        connect(flow, converter);
    } else {
        connect(source, converter);
    }
    connect(converter, frame->findChild("Drain"));
    add<Method>("Control")->core().setSource("param entrance: integer\nprint entrance\n");
    ASSERT_EQ(writeText("Strategy", "Method"), 0u);
    ASSERT_EQ(writeText("StrategyCtrl", "Control"), 0u);
    reset();
    runOn(5);
    EXPECT_EQ(element().unitCount(), 0);
    ASSERT_NE(converter->waitingUnit(), nullptr);
    EXPECT_EQ(Request("getNextEntrancenumber").call(*converter).getInteger(), 2);
    EXPECT_EQ(writeInteger("ExitForNextEnteringMU", 2), CommonMessages::outOfRange)
        << "its entrance";
    // The run stands while nothing but the unit waits.
    const double setAt = controller->absoluteTime();
    EXPECT_EQ(writeInteger("ExitForNextEnteringMU", 0), 0u);
    EXPECT_EQ(deletionsUntil("Drain", 8), (Times{setAt + 1}));
}

INSTANTIATE_TEST_SUITE_P(Ways, ConverterMethodStrategyTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "ThroughAFlowControl" : "Directly";
                         });

// A waiting unit that no longer waits at the converter is forgotten when a method names its
// exit, and nothing moves.
TEST_F(ConverterModelTest, AnExitForAUnitThatWaitsHereNoLongerForgetsIt) {
    NwSource* source = addSource("Source", 100);
    add<Drain>("Drain");
    connect(source, converter);
    connect(converter, frame->findChild("Drain"));
    add<Method>("Control")->core().setSource("param entrance: integer\nprint entrance\n");
    ASSERT_EQ(writeText("Strategy", "Method"), 0u);
    ASSERT_EQ(writeText("StrategyCtrl", "Control"), 0u);
    reset();
    runOn(5);
    MatToken* unit = converter->waitingUnit();
    ASSERT_NE(unit, nullptr);
    BlockingList* listed = element().blockingList();
    ASSERT_TRUE(listed && listed->contains(unit));
    listed->remove(unit);
    EXPECT_EQ(writeInteger("ExitForNextEnteringMU", 0), 0u);
    EXPECT_EQ(converter->waitingUnit(), nullptr);
    EXPECT_EQ(converter->waitingEntrance(), -1);
    EXPECT_EQ(writeInteger("ExitForNextEnteringMU", 0), NwConverter::noEnteringUnitMessage);
    EXPECT_TRUE(deletionsUntil("Drain", 8).empty());
}

// Units from side 2 under the method strategy: a control told the entrance sets the exit, a
// converter without control sends them to the opposite side, and a control path naming no
// method is reported and keeps them out. The queued controls run between the events.
struct ControlCase {
    const char* name;
    const char* control;
    Times deletions;
    const char* console;
};

class ConverterControlTest : public TimedRunTest,
                             public testing::WithParamInterface<ControlCase> {};

TEST_P(ConverterControlTest, TheControlOrTheOppositeSideGivesTheExit) {
    const ControlCase& c = GetParam();
    auto* converter = add<NwConverter>("Converter");
    auto* source = add<NwSource>("Source");
    source->path().assignObject(part);
    source->setNumber(-1);
    source->interval().setConstant(5);
    auto* drain = add<Drain>("Drain");
    connect(source, converter);
    connect(converter, drain);
    methodInFrame("Control", "param entrance: integer\nprint \"entrance \", "
                             "entrance\n?.ExitForNextEnteringMU := 0\n");
    ASSERT_EQ(Request("Strategy").text("Method").assign(*converter).getErrorNumber(), 0u);
    ASSERT_EQ(Request("StrategyCtrl").text(c.control).assign(*converter).getErrorNumber(), 0u);
    ProdElement& deleting = *MatCarrier::carrierOf(drain)->getElement();
    Times deletions;
    resetAll();
    console.output.clear();
    controller->setEnd(12);
    controller->requestStart(false);
    const Lines lines = pumpAll([&] {
        while (static_cast<std::size_t>(Request("StatDeleted").call(deleting).getInteger()) >
               deletions.size())
            deletions.push_back(controller->absoluteTime());
    });
    EXPECT_EQ(deletions, c.deletions);
    std::string written;
    for (const std::string& line : lines)
        written += line + "\n";
    written += console.output;
    if (*c.console) {
        EXPECT_NE(written.find(c.console), std::string::npos) << written;
    } else {
        EXPECT_EQ(written.find("entrance"), std::string::npos) << written;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConverterControlTest,
    testing::Values(ControlCase{"SetByTheControl", "Control", {1, 6, 11}, "entrance 2 @0"},
                    ControlCase{"OppositeWithoutControl", "", {1, 6, 11}, ""},
                    ControlCase{"MissingMethod", "Missing", {}, "destination control"}),
    ParamName<&ControlCase::name>());

// A derived converter uses its class's control until it is given one of its own; only an own
// control is written, and read back it names the same method.
TEST_F(ConverterModelTest, TheStrategyControlIsInheritedUntilOwnAndKeptInTheText) {
    auto* origin = new NwConverter(nullptr, NwObj::modeDerive);
    origin->setName("ConverterClass", 4);
    ASSERT_TRUE(root->adopt(origin, false));
    auto* control = add<Method>("Control");
    ASSERT_EQ(Request("StrategyCtrl").object(control).assign(*origin).getErrorNumber(), 0u);
    auto* derived = new NwConverter(origin, NwObj::modeDerive);
    place(derived, "Derived");
    Request inherited("StrategyCtrl");
    EXPECT_EQ(inherited.call(*derived).getObjectIfObject(), control);
    EXPECT_EQ(inherited.access().ownership, 0);
    ASSERT_EQ(Request("StrategyCtrl").text("").assign(*converter).getErrorNumber(), 0u);
    ASSERT_EQ(Request("StrategyCtrl").text("Control").assign(*converter).getErrorNumber(), 0u);
    Request own("StrategyCtrl");
    EXPECT_EQ(own.call(*converter).getObjectIfObject(), control);
    EXPECT_EQ(own.access().ownership, 1);
    const std::string first = reload();
    const std::size_t name = first.find("Name \"Derived\"");
    ASSERT_NE(name, std::string::npos);
    const std::size_t block = first.rfind("NwConverter {", name);
    ASSERT_NE(block, std::string::npos);
    EXPECT_EQ(first.substr(block, name - block).find("cv_targetctrl"), std::string::npos);
    auto* read = static_cast<NwConverter*>(frame->findChild("Converter"));
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->strategyControl(), nullptr);
    EXPECT_EQ(Request("StrategyCtrl").call(*read).getObjectIfObject(), frame->findChild("Control"));
    EXPECT_EQ(reload(), first);
}

// A gap below 0 or not a number is refused, and the gap stays.
TEST_F(ConverterModelTest, AFeedInGapIsANumberNotBelowZero) {
    const auto writeGap = [this](double gap) {
        return Request("FreeSpaceFeedIn")
            .number(gap, TransientObject::kindLength)
            .assign(*converter)
            .getErrorNumber();
    };
    ASSERT_EQ(writeGap(2), 0u);
    for (const double refused : {-1.0, std::nan("")}) {
        EXPECT_EQ(writeGap(refused), CommonMessages::outOfRange) << refused;
        EXPECT_DOUBLE_EQ(Request("FreeSpaceFeedIn").call(*converter).getNumber(), 2) << refused;
    }
}

TEST_F(ConverterModelTest, TheFeedInStrategyWantsAMainLinePredecessorLongerThanTheGap) {
    NwSource* source = addSource("Source", 100);
    auto* line = add<Line>("Line");
    add<Drain>("Drain");
    connect(source, line);
    connect(line, converter);
    connect(converter, frame->findChild("Drain"));
    ASSERT_EQ(Request("FreeSpaceFeedIn")
                  .number(3, TransientObject::kindLength)
                  .assign(*converter)
                  .getErrorNumber(),
              0u);
    ASSERT_EQ(writeText("Strategy", "FeedIn"), 0u);
    // Outside a run the message is a box, which goes to the console without boxes.
    ConsoleRecorder console;
    CommandLineOptions::setNoMessageBox(true);
    reset();
    CommandLineOptions::setNoMessageBox(false);
    EXPECT_NE(console.output.find("the immediate predecessor of the main line has to be a "
                                  "length-oriented object"),
              std::string::npos)
        << console.output;
}

// Units from a source through a 5 m line onto side 2 and from a second source onto side 1, a
// drain at side 0, a feed-in gap of 2 m.
struct BusyConverterCase {
    const char* strategy;
    double mainInterval;
    double crossInterval;
    Times deletions;
};

class BusyConverterTest : public ConverterModelTest,
                          public testing::WithParamInterface<BusyConverterCase> {};

TEST_P(BusyConverterTest, UnitsGoOnPassingTheConverter) {
    const BusyConverterCase& c = GetParam();
    centreBookingPoints();
    NwSource* mainSource = addSource("Main", c.mainInterval);
    auto* line = add<Line>("Line");
    ASSERT_EQ(Request("Length")
                  .number(5, TransientObject::kindLength)
                  .assign(*MatCarrier::carrierOf(line)->getElement())
                  .getErrorNumber(),
              0u);
    NwSource* crossSource = addSource("Cross", c.crossInterval);
    connect(mainSource, line);
    connect(line, converter);
    connectAt(crossSource, converter, -1, 1);
    connect(converter, add<Drain>("Drain"));
    ASSERT_EQ(Request("FreeSpaceFeedIn")
                  .number(2, TransientObject::kindLength)
                  .assign(*converter)
                  .getErrorNumber(),
              0u);
    ASSERT_EQ(writeText("Strategy", c.strategy), 0u);
    reset();
    EXPECT_EQ(deletionsUntil("Drain", 30), c.deletions);
}

// Feed-in: the first cross unit enters at 3 while 2 m of the line are still free, turns from 4
// to 7 and leaves; the main line's unit, standing at the line's end since 5 while the gap
// holds the next cross unit back, goes first at 7. Then a cross unit every 7 s: 3 s raising
// empty, 1 s to the converting point, 3 s lowering. Default exit: the first two of the main
// line's units wait behind the turning cross unit, the first from 5 at the line's end, and
// leave at 8 and 9; those behind arrive free at the line's end every 2 s from 9.
INSTANTIATE_TEST_SUITE_P(
    Strategies, BusyConverterTest,
    testing::Values(BusyConverterCase{"FeedIn", 100, 1, {7, 8, 15, 22, 29}},
                    BusyConverterCase{
                        "DefaultExit", 2, 100, {7, 8, 9, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28}}));

// A unit from a cross side may not follow one travelling the main line, even with room for
// two: the 5 m converter keeps its level until the main line's unit has left at 5, then rises
// for the cross unit, waiting since 2 at the end of its 2 m line. It enters at 8, stands on
// the converting point at 9, is lowered by 12 and leaves the 2 m to side 0 by 14.
class ConverterCrossAfterMainTest : public ConverterModelTest,
                                    public testing::WithParamInterface<std::int32_t> {};

TEST_P(ConverterCrossAfterMainTest, TheCrossUnitWaitsUntilTheMainLineIsClear) {
    centreBookingPoints();
    ASSERT_EQ(writeInteger("Capacity", GetParam()), 0u);
    ASSERT_EQ(
        Request("Length").number(5, TransientObject::kindLength).assign(element()).getErrorNumber(),
        0u);
    connect(addSource("Main", 100), converter);
    auto* line = add<Line>("Line");
    ASSERT_EQ(Request("Length")
                  .number(2, TransientObject::kindLength)
                  .assign(*MatCarrier::carrierOf(line)->getElement())
                  .getErrorNumber(),
              0u);
    connect(addSource("Cross", 100), line);
    connectAt(line, converter, -1, 3);
    connect(converter, add<Drain>("Drain"));
    reset();
    Times convertingStarts;
    bool converting = false;
    Times deletions;
    ProdElement& deleting = *MatCarrier::carrierOf(frame->findChild("Drain"))->getElement();
    runOn(20, [&] {
        if (element().hasFlag(PE_ConverterLine::changingTimeStarted) != converting) {
            converting = !converting;
            if (converting)
                convertingStarts.push_back(controller->absoluteTime());
        }
        while (static_cast<std::size_t>(Request("StatDeleted").call(deleting).getInteger()) >
               deletions.size())
            deletions.push_back(controller->absoluteTime());
    });
    EXPECT_EQ(convertingStarts, (Times{5, 9}));
    EXPECT_EQ(deletions, (Times{5, 14}));
}

INSTANTIATE_TEST_SUITE_P(Capacities, ConverterCrossAfterMainTest, testing::Values(1, 2));

// The cross unit waiting at side 3 is deleted at 3.5, or moved into a place aside, while the
// main line's unit travels the converter. The unit waiting at side 1 since 3 has the converter
// raised for it once the main line is clear at 5, as the one gone would have, and leaves at 14;
// so it does in a model read from the file written right after the deletion, which names no
// waiting unit.
enum class WaitingUnitGone { deleted, deletedAndWritten, movedAside };

class ConverterWaitingUnitGoneTest : public ConverterModelTest,
                                     public testing::WithParamInterface<WaitingUnitGone> {};

TEST_P(ConverterWaitingUnitGoneTest, TheNextWaitingUnitEnters) {
    const WaitingUnitGone gone = GetParam();
    ASSERT_NO_FATAL_FAILURE(feedFromMainAndTwoSideLines());
    auto* aside = add<Place>("Aside");
    static_cast<SingleCarrier*>(aside->getCarrier())->procTime().setConstant(100);
    reset();
    runOn(3.5);
    MatToken* waiting = converter->waitingUnit();
    ASSERT_NE(waiting, nullptr);
    ASSERT_EQ(converter->waitingEntrance(), 3);
    if (gone == WaitingUnitGone::movedAside) {
        NwObjRequest move("move");
        ASSERT_TRUE(move.object(aside).call(*waiting));
        ASSERT_TRUE(move.result().getBoolean());
    } else {
        Request("delete").call(*waiting);
        EXPECT_EQ(converter->waitingUnit(), nullptr);
    }
    ASSERT_EQ(MatCarrier::carrierOf(frame->findChild("Three"))->getElement()->unitCount(), 0);
    if (gone == WaitingUnitGone::deletedAndWritten) {
        EXPECT_EQ(reload().find("cv_waitingToken"), std::string::npos);
        converter = static_cast<NwConverter*>(frame->findChild("Converter"));
    }
    EXPECT_EQ(deletionsUntil("Drain", 30), (Times{5, 14}));
    EXPECT_EQ(converter->waitingUnit(), nullptr);
}

std::string goneName(const testing::TestParamInfo<WaitingUnitGone>& info) {
    static constexpr const char* names[] = {"Deleted", "DeletedAndWritten", "MovedAside"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Run, ConverterWaitingUnitGoneTest,
                         testing::Values(WaitingUnitGone::deleted,
                                         WaitingUnitGone::deletedAndWritten,
                                         WaitingUnitGone::movedAside),
                         goneName);

// The unit waiting at side 3 for its exit 0 is deleted at 3.5 while the main line's unit is
// on the converter. Once a unit is wholly on it, the one blocked at side 1 is the unit waited
// for, its exit not yet chosen.
TEST_F(ConverterModelTest, TheUnitWaitedForAfterADeletedOneHasNoExitYet) {
    ASSERT_NO_FATAL_FAILURE(feedFromMainAndTwoSideLines());
    reset();
    runOn(3.5);
    MatToken* deleted = converter->waitingUnit();
    ASSERT_NE(deleted, nullptr);
    ASSERT_EQ(converter->waitingExit(), 0);
    Request("delete").call(*deleted);
    ASSERT_EQ(element().unitCount(), 1);
    element().afterUnitReachedEnd(controller, *element().unitAt(0));
    const MatToken* waiting = converter->waitingUnit();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->stationNode(), frame->findChild("One"));
    EXPECT_EQ(converter->waitingEntrance(), 1);
    EXPECT_EQ(Request("ExitForNextEnteringMU").call(*converter).getInteger(), -1);
}

// Feed-in with a pull control that lets nobody in: the first cross unit, for which the
// converter has risen by 3, enters then without the control, turns from 4 to 7 and leaves at 7.
// The next cross unit, waiting since, has no gap: the main line's unit, at the line's end from
// 5, has the converter lowered for it and comes in at 7 without the control, leaving at 8.
TEST_F(ConverterModelTest, WithoutAGapTheMainLineComesInWithoutThePullControl) {
    centreBookingPoints();
    NwSource* mainSource = addSource("Main", 100);
    auto* line = add<Line>("Line");
    ASSERT_EQ(Request("Length")
                  .number(5, TransientObject::kindLength)
                  .assign(*MatCarrier::carrierOf(line)->getElement())
                  .getErrorNumber(),
              0u);
    NwSource* crossSource = addSource("Cross", 1);
    connect(mainSource, line);
    connect(line, converter);
    connectAt(crossSource, converter, -1, 1);
    connect(converter, add<Drain>("Drain"));
    ASSERT_EQ(Request("FreeSpaceFeedIn")
                  .number(2, TransientObject::kindLength)
                  .assign(*converter)
                  .getErrorNumber(),
              0u);
    ASSERT_EQ(writeText("Strategy", "FeedIn"), 0u);
    add<Method>("Pull")->core().setSource("print \"pull\"\n");
    PathVar pull;
    pull.assignText("Pull");
    MatCarrier::carrierOf(converter)->setControl(MatCarrier::Control::pull, &pull, true);
    reset();
    EXPECT_EQ(deletionsUntil("Drain", 30), (Times{7, 8}));
}

// The converter has risen for the unit from side 3 that asked first, directly or through a
// flow control, and takes that unit at once without asking its pull control, which lets nobody
// in: the unit enters at 3.
class ConverterRoseForTest : public ConverterModelTest, public testing::WithParamInterface<bool> {};

TEST_P(ConverterRoseForTest, TheUnitEntersWithoutThePullControl) {
    const bool throughFlowControl = GetParam();
    centreBookingPoints();
    NwSource* source = addSource("Cross", 100);
    if (throughFlowControl) {
        auto* flow = add<FlowCtrl>("Flow");
        connect(source, flow);
        connectAt(flow, converter, -1, 3);
    } else {
        connectAt(source, converter, -1, 3);
    }
    connect(converter, add<Drain>("Drain"));
    add<Method>("Pull")->core().setSource("print \"pull\"\n");
    PathVar pull;
    pull.assignText("Pull");
    MatCarrier::carrierOf(converter)->setControl(MatCarrier::Control::pull, &pull, true);
    reset();
    EntryLog entries(*converter);
    runOn(20, [&] { entries.look(); });
    EXPECT_EQ(entries.times(), (Times{3}));
}

INSTANTIATE_TEST_SUITE_P(Ways, ConverterRoseForTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "ThroughAFlowControl" : "Directly";
                         });

// The converter lets in the unit it rose for, and asks for a turn for the next waiting unit only
// while one is left: alone, the unit that entered leaves no such turn pending, and of two, the
// one left comes in after the first has gone.
struct WaitingAloneCase {
    const char* label;
    bool secondSource;
    Times entries;
};

class ConverterWaitingAloneTest : public ConverterModelTest,
                                  public testing::WithParamInterface<WaitingAloneCase> {};

TEST_P(ConverterWaitingAloneTest, ATurnForTheNextIsPendingOnlyWhileOneWaits) {
    const WaitingAloneCase& c = GetParam();
    centreBookingPoints();
    connectAt(addSource("Cross", 100), converter, -1, 3);
    if (c.secondSource)
        connectAt(addSource("Other", 100), converter, -1, 1);
    connect(converter, add<Drain>("Drain"));
    reset();
    EntryLog entries(*converter);
    std::size_t pendingWithNoneWaiting = 0;
    runOn(20, [&] {
        entries.look();
        const BlockingList* waiting = element().blockingList();
        if (element().unblockEvent() && (!waiting || waiting->empty()))
            ++pendingWithNoneWaiting;
    });
    EXPECT_EQ(entries.times(), c.entries);
    EXPECT_EQ(pendingWithNoneWaiting, 0u);
}

INSTANTIATE_TEST_SUITE_P(Waiting, ConverterWaitingAloneTest,
                         testing::Values(WaitingAloneCase{"One", false, {3}},
                                         WaitingAloneCase{"Two", true, {3, 10}}),
                         ParamName<&WaitingAloneCase::label>());

// Of two units waiting at the cross sides, the one the converter rose for enters at 3 and
// takes the turn asked for the other at that instant: no such turn is left due then. The other
// comes in after the first has gone.
TEST_F(ConverterModelTest, AUnitEnteringTakesTheTurnDueAtThatInstant) {
    centreBookingPoints();
    connectAt(addSource("Cross", 100), converter, -1, 3);
    connectAt(addSource("Other", 100), converter, -1, 1);
    connect(converter, add<Drain>("Drain"));
    reset();
    EntryLog entries(*converter);
    std::size_t turnsDueAtAnEntry = 0;
    runOn(20, [&] {
        const std::size_t before = entries.times().size();
        entries.look();
        const EventRecord* turn = element().unblockEvent();
        if (entries.times().size() > before && turn && turn->time == controller->now())
            ++turnsDueAtAnEntry;
    });
    EXPECT_EQ(entries.times(), (Times{3, 10}));
    EXPECT_EQ(turnsDueAtAnEntry, 0u);
}

// While a unit is on it the converter shows the way it conveys: a line across it at the
// converting point along its length while it is raised, along it at the converting point
// across its width while it is lowered. Empty, it shows the default, no line.
struct TransferStateCase {
    const char* label;
    std::int32_t entrance;
    std::int32_t exit;
    double relativeL;
    double relativeW;
    std::vector<NwConverter::TransferState> shown;
};

class ConverterTransferStateTest : public ConverterModelTest,
                                   public testing::WithParamInterface<TransferStateCase> {};

TEST_P(ConverterTransferStateTest, TheConverterShowsTheWayItConveysWhileAUnitIsOnIt) {
    const TransferStateCase& c = GetParam();
    centreBookingPoints();
    ASSERT_EQ(Request("RelConvertingPointL").number(c.relativeL).assign(element()).getErrorNumber(),
              0u);
    ASSERT_EQ(Request("RelConvertingPointW").number(c.relativeW).assign(element()).getErrorNumber(),
              0u);
    ASSERT_NE(connectAt(addSource("Source", 100), converter, -1, c.entrance), nullptr);
    ASSERT_NE(connectAt(converter, add<Drain>("Drain"), c.exit, -1), nullptr);
    ASSERT_EQ(writeInteger("DefaultExit", c.exit), 0u);
    converter->showTransferState(true, 0.3);
    reset();
    EXPECT_EQ(converter->transferState(), NwConverter::TransferState{}) << "after the reset";
    std::vector<NwConverter::TransferState> shown;
    runOn(20, [&] {
        const NwConverter::TransferState now = converter->transferState();
        if (element().unitCount() > 0 && (shown.empty() || !(shown.back() == now)))
            shown.push_back(now);
    });
    EXPECT_EQ(Request("StatDeleted")
                  .call(*MatCarrier::carrierOf(frame->findChild("Drain"))->getElement())
                  .getInteger(),
              1);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(converter->transferState(), NwConverter::TransferState{}) << "after the unit left";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ConverterTransferStateTest,
    testing::Values(TransferStateCase{"AlongTheMainLine", 2, 0, 0.75, 0.25, {{false, 0.25}}},
                    TransferStateCase{"AcrossIt", 3, 1, 0.75, 0.25, {{true, 0.75}}},
                    TransferStateCase{
                        "TurnedOntoTheMainLine", 3, 0, 0.5, 0.5, {{true, 0.5}, {false, 0.5}}},
                    TransferStateCase{"TurnedAcross", 2, 1, 0.5, 0.5, {{false, 0.5}, {true, 0.5}}}),
    ParamName<&TransferStateCase::label>());

// The view draws the transfer state over the converter's band: a line across it at the
// position along it, or along it at the position across it; the default draws none.
TEST_F(ConverterModelTest, TheTransferStateIsDrawnOverTheBand) {
    ASSERT_TRUE(UiApplication::ensure());
    converter->setPosition(100, 100, false, true);
    converter->setCurveActive(true);
    // A band of 2 m (40 pixels), so that the lines drawn over it lie clear of its start arrow.
    PolycurveData twoMetres;
    twoMetres.assign({{}, {0, 0, 2, 0}});
    converter->setSegments(twoMetres);
    converter->updateCurveGeometry();
    const PolyCurve& curve = *converter->curve();
    ASSERT_GE(curve.drawnPoints().size(), 2u);
    const DCoordinate3d& first = curve.drawnPoints()[0].coord;
    const DCoordinate3d& second = curve.drawnPoints()[1].coord;
    ASSERT_NEAR(first.y, second.y, 1e-9) << "a band running east";
    const double x0 = converter->positionX() + first.x;
    const double y0 = converter->positionY() + first.y;
    const double length = second.x - first.x;
    const double quarterWidth = curve.curveWidth() / 4.0;
    // Pixels off the mid line: on the line across at 3/4 of the length, and on the line along
    // at 1/4 of the width, which lies towards side 3.
    const DeviceContext::Point onTheCrossLine{int(std::lround(x0 + 0.75 * length)),
                                              int(std::lround(y0 + quarterWidth))};
    const DeviceContext::Point onTheLineAlong{int(std::lround(x0 + 0.3 * length)),
                                              int(std::lround(y0 - quarterWidth))};
    auto painted = [&](DeviceContext::Point at) {
        DeviceContext image(300, 300, 0xFFFFFF);
        DrawRecord record;
        record.dc = &image;
        converter->updateDisplay(record);
        return image.pixel(at.x, at.y);
    };
    const DeviceContext::Color band = painted(onTheCrossLine);
    ASSERT_EQ(painted(onTheLineAlong), band);
    ASSERT_NE(band, curve.penColor());
    converter->showTransferState(true, 0.75);
    EXPECT_EQ(painted(onTheCrossLine), curve.penColor());
    EXPECT_EQ(painted(onTheLineAlong), band);
    converter->showTransferState(false, 0.25);
    EXPECT_EQ(painted(onTheCrossLine), band);
    EXPECT_EQ(painted(onTheLineAlong), curve.penColor());
    converter->showTransferState(false, 0.5);
    EXPECT_EQ(painted(onTheLineAlong), band);
}

// Units wait at the 5 m converter in the order they came: the cross unit at side 3 (at 2) and
// the one at side 1 (at 3) behind the main line's first unit, the main line's second (at 10)
// behind them. The side-3 unit, let in once the main line is clear at 5, is on the converter
// at 9; the unit blocked first is then the one the converter waits for, so the main line's
// second, arriving later, waits behind it. The side-1 unit has the converter raised when the
// side-3 unit has left at 14, enters at 17 and leaves at 23; the main line's follows by 28.
// So it goes when a method gives each unit its exit as it asks to enter, and when one flow
// control or two in a row before side 1 hold its unit back.
struct WaitingOrderCase {
    const char* label;
    const char* strategy;
    int flowControls;
};

class ConverterWaitingOrderTest : public ConverterModelTest,
                                  public testing::WithParamInterface<WaitingOrderCase> {};

TEST_P(ConverterWaitingOrderTest, TheUnitBlockedFirstIsTheNextOnceTheUnitOnTheConverterIsIn) {
    const WaitingOrderCase& order = GetParam();
    centreBookingPoints();
    ASSERT_EQ(
        Request("Length").number(5, TransientObject::kindLength).assign(element()).getErrorNumber(),
        0u);
    connect(addSource("Main", 10), converter);
    for (const auto& [name, side, length] : {std::tuple{"Three", 3, 2.0}, {"One", 1, 3.0}}) {
        auto* line = add<Line>(name);
        ASSERT_EQ(Request("Length")
                      .number(length, TransientObject::kindLength)
                      .assign(*MatCarrier::carrierOf(line)->getElement())
                      .getErrorNumber(),
                  0u);
        connect(addSource((std::string(name) + "Source").c_str(), 100), line);
        NwObj* last = line;
        for (int i = 0; side == 1 && i < order.flowControls; ++i) {
            auto* flow = add<FlowCtrl>(("Flow" + std::to_string(i)).c_str());
            connect(last, flow);
            last = flow;
        }
        connectAt(last, converter, -1, side);
    }
    connect(converter, add<Drain>("Drain"));
    add<Method>("Control")->core().setSource(
        "param entrance: integer\n?.ExitForNextEnteringMU := 0\n");
    ASSERT_EQ(writeText("Strategy", order.strategy), 0u);
    ASSERT_EQ(writeText("StrategyCtrl", "Control"), 0u);
    // The controls queued run between the events.
    auto runControls = [] {
        if (Interpreter::executionPending())
            Interpreter::runPending();
    };
    reset();
    runOn(9.5, runControls);
    ASSERT_EQ(element().unitCount(), 1);
    const MatToken* waiting = converter->waitingUnit();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->stationNode(), frame->findChild("One"));
    EXPECT_EQ(converter->waitingEntrance(), 1);
    EXPECT_EQ(deletionsUntil("Drain", 30, runControls), (Times{14, 23, 28}));
}

INSTANTIATE_TEST_SUITE_P(
    Strategies, ConverterWaitingOrderTest,
    testing::Values(WaitingOrderCase{"DefaultExit", "DefaultExit", 0},
                    WaitingOrderCase{"Method", "Method", 0},
                    WaitingOrderCase{"DefaultExitThroughAFlowControl", "DefaultExit", 1},
                    WaitingOrderCase{"MethodThroughAFlowControl", "Method", 1},
                    WaitingOrderCase{"DefaultExitThroughTwoFlowControls", "DefaultExit", 2},
                    WaitingOrderCase{"MethodThroughTwoFlowControls", "Method", 2}),
    ParamName<&WaitingOrderCase::label>());

// Flow controls before a side that wait at one another in a ring hold back no unit: the
// converter's look through them for the unit to wait for ends, finding none.
TEST_F(ConverterModelTest, FlowControlsWaitingInARingHoldBackNoUnit) {
    auto* first = add<FlowCtrl>("First");
    auto* second = add<FlowCtrl>("Second");
    connectAt(first, converter, -1, 1);
    reset();
    first->blockingList()->append(second);
    second->blockingList()->append(first);
    element().addBlocked(first);
    EXPECT_FALSE(element().isWaitingHere(*part));
    element().afterUnitReachedEnd(controller, *part);
    EXPECT_EQ(converter->waitingUnit(), nullptr);
    element().releaseBlocked(first);
    first->blockingList()->remove(second);
    second->blockingList()->remove(first);
}

// The unit the converter comes to wait for once the unit on it is wholly in has its exit chosen
// then, as at its try: the main line's second unit, let in after the first, both to side 1, is
// wholly on when the unit from side 3, blocked since 2, becomes the next; bound for side 1
// too, it keeps the raised converter up when the second has left across. So the empty moves
// are the lowering for the second and the one once the third has gone.
TEST_F(ConverterModelTest, TheRaisedConverterStaysUpForTheUnitItCameToWaitFor) {
    centreBookingPoints();
    NwSource* main = addSource("Main", 1.5);
    main->setNumber(2);
    connect(main, converter);
    auto* line = add<Line>("Three");
    ASSERT_EQ(Request("Length")
                  .number(2, TransientObject::kindLength)
                  .assign(*MatCarrier::carrierOf(line)->getElement())
                  .getErrorNumber(),
              0u);
    connect(addSource("ThreeSource", 100), line);
    connectAt(line, converter, -1, 3);
    ASSERT_NE(connectAt(converter, add<Drain>("Drain"), 1, -1), nullptr);
    ASSERT_EQ(writeInteger("DefaultExit", 1), 0u);
    reset();
    EXPECT_EQ(deletionsUntil("Drain", 60).size(), 3u);
    EXPECT_DOUBLE_EQ(converter->emptyMovingTime(), 6);
}

// Units from side 2 named "Crate" with the attribute Prio 2; drains at sides 0, 1 and 3.
struct ListExitCase {
    const char* strategy;
    std::vector<std::tuple<const char*, int, int>> rows;
    const char* drain;
};

class ConverterListExitTest : public ConverterModelTest,
                              public testing::WithParamInterface<ListExitCase> {};

TEST_P(ConverterListExitTest, TheListChoosesTheExit) {
    const ListExitCase& c = GetParam();
    centreBookingPoints();
    ASSERT_TRUE(part->setName("Crate", 4));
    part->insertAttribute(part->newAttribute("Prio", FreeAttr::typeInteger), -1);
    TransientObject prio;
    prio.setInteger(2);
    ZYQ_TableString prioName("Prio");
    ASSERT_TRUE(part->findAttribute(prioName.getEntry())->setValue(prio));
    NwSource* source = addSource("Source", 100);
    connect(source, converter);
    connect(converter, add<Drain>("Side0"));
    connectAt(converter, add<Drain>("Side1"), 1, -1);
    connectAt(converter, add<Drain>("Side3"), 3, -1);
    const bool byAttribute = std::string(c.strategy) == "Attribute";
    ASSERT_EQ(writeText("Strategy", c.strategy), 0u);
    if (byAttribute) {
        ASSERT_EQ(writeText("AttributeType", "Integer"), 0u);
    }
    ASSERT_EQ(Request("setAttributeList")
                  .list(exitRows(byAttribute, c.rows))
                  .call(*converter)
                  .getErrorNumber(),
              0u);
    ASSERT_EQ(converter->attributeList()->count(), static_cast<std::int32_t>(c.rows.size()));
    reset();
    EXPECT_EQ(deletionsUntil(c.drain, 30).size(), 1u) << c.drain;
}

INSTANTIATE_TEST_SUITE_P(
    Strategies, ConverterListExitTest,
    testing::Values(ListExitCase{"Name", {{"box", 0, 3}, {"CRATE", 0, 1}}, "Side1"},
                    ListExitCase{"Name", {{"box", 0, 3}}, "Side0"},
                    ListExitCase{"Attribute", {{"Prio", 1, 3}, {"Prio", 2, 1}}, "Side1"},
                    ListExitCase{"Attribute", {{"Prio", 3, 1}}, "Side0"}));

TEST_F(ConverterModelTest, AnAttributeRowLeadingBackToTheEntranceIsNoValidExit) {
    ASSERT_TRUE(part->setName("Crate", 4));
    NwSource* source = addSource("Source", 100);
    connect(source, converter);
    connect(converter, add<Drain>("Drain"));
    ASSERT_EQ(writeText("Strategy", "Name"), 0u);
    ASSERT_EQ(Request("setAttributeList")
                  .list(exitRows(false, {{"Crate", 0, 2}}))
                  .call(*converter)
                  .getErrorNumber(),
              0u);
    ConsoleRecorder console;
    reset();
    EXPECT_TRUE(deletionsUntil("Drain", 10).empty());
    EXPECT_NE(console.output.find("Converter: 2 is no valid exit."), std::string::npos)
        << console.output;
}

// Members

TEST_F(ConverterModelTest, TheAttributeListTableHasTheColumnsOfTheStrategy) {
    ASSERT_EQ(writeText("Strategy", "Name"), 0u);
    ASSERT_EQ(Request("setAttributeList")
                  .list(exitRows(false, {{"Crate", 0, 1}}))
                  .call(*converter)
                  .getErrorNumber(),
              0u);
    Table* byName = newTable({});
    ASSERT_EQ(Request("getAttributeList").list(byName).call(*converter).getErrorNumber(), 0u);
    EXPECT_EQ(byName->columnCount(), 2);
    EXPECT_EQ(byName->cellFormatType(1, 1), ldtString);
    EXPECT_EQ(byName->cellFormatType(2, 1), ldtInteger);
    TransientObject cell;
    byName->getCell(1, 1, cell);
    EXPECT_STREQ(cell.getString(), "Crate");
    byName->getCell(2, 1, cell);
    EXPECT_EQ(cell.getInteger(), 1);

    ASSERT_EQ(writeText("Strategy", "Attribute"), 0u);
    ASSERT_EQ(writeText("AttributeType", "Real"), 0u);
    Table* byAttribute = newTable({});
    ASSERT_EQ(Request("getAttributeList").list(byAttribute).call(*converter).getErrorNumber(), 0u);
    EXPECT_EQ(byAttribute->columnCount(), 3);
    EXPECT_EQ(byAttribute->cellFormatType(2, 1), ldtReal);
    EXPECT_EQ(byAttribute->cellFormatType(3, 1), ldtInteger);
    EXPECT_STREQ(Request("AttributeType").call(*converter).getString(), "Real");
    EXPECT_EQ(writeText("AttributeType", "Colour"), 8526u);
}

TEST_F(ConverterModelTest, TheAttributeListAndTypeAreReadBackAsWritten) {
    ASSERT_EQ(writeText("Strategy", "Attribute"), 0u);
    ASSERT_EQ(writeText("AttributeType", "Integer"), 0u);
    ASSERT_EQ(Request("setAttributeList")
                  .list(exitRows(true, {{"Prio", 1, 3}, {"Prio", 2, 1}}))
                  .call(*converter)
                  .getErrorNumber(),
              0u);
    const std::string written = reload();
    EXPECT_NE(written.find("cv_attrType 2\ncv_attrList 2 {\n"), std::string::npos) << written;
    EXPECT_EQ(reload(), written) << "read and written again";
    converter = dynamic_cast<NwConverter*>(frame->findChild("Converter"));
    ASSERT_NE(converter, nullptr);
    ASSERT_EQ(converter->attributeList()->count(), 2);
    EXPECT_EQ(converter->attributeList()->at(1).successor, 1);
    EXPECT_EQ(converter->attributeType(), 2);
}

TEST_F(ConverterModelTest, AListOfTheWrongColumnTypesIsRefusedAndTheListKept) {
    ASSERT_EQ(writeText("Strategy", "Attribute"), 0u);
    struct Case {
        std::vector<std::uint8_t> types;
        const char* message;
    };
    for (const Case& c :
         {Case{{ldtInteger, ldtInteger, ldtInteger},
               "Wrong data type for column 1 in setAttributeList: integer passed, string "
               "expected."},
          Case{{ldtString, ldtInteger, ldtReal},
               "Wrong data type for column 3 in setAttributeList: real passed, integer "
               "expected."}}) {
        Request refused("setAttributeList");
        const TransientObject& result = refused.list(newTable(c.types)).call(*converter);
        EXPECT_EQ(result.getErrorNumber(), 8163u);
        EXPECT_STREQ(result.getErrorText(), c.message);
        EXPECT_EQ(converter->attributeList()->count(), 0);
    }
}

TEST_F(ConverterModelTest, TheConvertingPointStaysOnTheConverter) {
    EXPECT_EQ(Request("RelConvertingPointL").number(1.2).assign(*converter).getErrorNumber(),
              CommonMessages::outOfRange);
    EXPECT_DOUBLE_EQ(element().relPointL(), 0.5);
    EXPECT_EQ(Request("RelConvertingPointW").number(0.3).assign(*converter).getErrorNumber(), 0u);
    EXPECT_DOUBLE_EQ(element().relPointW(), 0.3);
}

TEST_F(ConverterModelTest, TheConvertingPointOfAClassChangesOnlyWhileItsDerivativesAreEmpty) {
    auto* origin = new NwConverter(nullptr, NwObj::modeDerive);
    origin->setName("ConverterClass", 4);
    ASSERT_TRUE(root->adopt(origin, false));
    auto* derived = new NwConverter(origin, NwObj::modeDerive);
    place(derived, "Derived");
    NwSource* source = addSource("Source", 100);
    add<Drain>("Drain");
    connect(source, derived);
    connect(derived, frame->findChild("Drain"));
    auto& derivedElement =
        static_cast<PE_ConverterLine&>(*MatCarrier::carrierOf(derived)->getElement());
    reset();
    runOn(0.5);
    ASSERT_EQ(derivedElement.unitCount(), 1);
    PE_ConverterLine& classElement =
        static_cast<PE_ConverterLine&>(*MatCarrier::carrierOf(origin)->getElement());
    EXPECT_EQ(Request("RelConvertingPointL").number(0.3).assign(*origin).getErrorNumber(),
              PE_ConverterLine::onlyWhenEmptyMessage);
    EXPECT_DOUBLE_EQ(classElement.relPointL(), 0.5);
    EXPECT_DOUBLE_EQ(derivedElement.relPointL(), 0.5);
}

// The sides lie about the converting point: the main-line sides at the ends of the curve's
// first segment, the cross sides a drawn width apart across it, wherever the converting point
// lies along the segment and however the curve is turned.
struct SideGeometryCase {
    const char* name;
    double angle;
    double relativeL;
};

class ConverterSideGeometryTest : public ConverterModelTest,
                                  public testing::WithParamInterface<SideGeometryCase> {};

TEST_P(ConverterSideGeometryTest, TheSidesLieAboutTheConvertingPoint) {
    const SideGeometryCase& c = GetParam();
    EXPECT_FALSE(converter->sidePosition(0)) << "no curve";
    EXPECT_EQ(converter->nearestSide(0, 0), -1);
    EXPECT_EQ(converter->sideOfPoint({0, 0}), 0) << "without sides, as any node";
    converter->setCurveActive(true);
    ASSERT_EQ(Request("ObjectAngle").number(c.angle).assign(*converter).getErrorNumber(), 0u);
    converter->updateCurveGeometry();
    ASSERT_EQ(Request("RelConvertingPointL").number(c.relativeL).assign(element()).getErrorNumber(),
              0u);
    const PolyCurve& curve = *converter->curve();
    ASSERT_GE(curve.points().size(), 2u);
    const double x0 = converter->positionX() + curve.points()[0].coord.x;
    const double y0 = converter->positionY() + curve.points()[0].coord.y;
    const double dx = curve.points()[1].coord.x - curve.points()[0].coord.x;
    const double dy = curve.points()[1].coord.y - curve.points()[0].coord.y;
    const double length = std::hypot(dx, dy);
    const double width = curve.curveWidth();
    ASSERT_GT(length, 0);
    // The turn reaches the curve's points.
    EXPECT_NEAR(std::abs(dy) / length, std::abs(std::sin(c.angle * std::numbers::pi / 180)), 0.05);
    auto near = [](double a, double b) { return std::abs(a - b) <= 1; };
    const auto entry = converter->endPosition(1);
    const auto exit = converter->endPosition(2);
    ASSERT_TRUE(entry && exit);
    EXPECT_TRUE(near(entry->first, x0) && near(entry->second, y0))
        << entry->first << "," << entry->second;
    EXPECT_TRUE(near(exit->first, x0 + dx) && near(exit->second, y0 + dy))
        << exit->first << "," << exit->second;
    const auto one = converter->sidePosition(1);
    const auto three = converter->sidePosition(3);
    ASSERT_TRUE(one && three);
    EXPECT_EQ(converter->endPosition(3), three);
    EXPECT_EQ(converter->endPosition(4), one);
    // Their middle is the converting point, their distance the width, across the segment.
    EXPECT_TRUE(near((one->first + three->first) / 2.0, x0 + c.relativeL * dx));
    EXPECT_TRUE(near((one->second + three->second) / 2.0, y0 + c.relativeL * dy));
    const double acrossX = one->first - three->first;
    const double acrossY = one->second - three->second;
    EXPECT_NEAR(std::hypot(acrossX, acrossY), width, 1.5);
    EXPECT_NEAR((acrossX * dx + acrossY * dy) / length, 0, 1.5);
    for (int side = 0; side < NwConverter::sideCount; ++side) {
        const auto at = converter->sidePosition(side);
        ASSERT_TRUE(at);
        EXPECT_EQ(converter->nearestSide(at->first, at->second), side) << side;
        EXPECT_EQ(converter->sideOfPoint(*at), side) << side;
        EXPECT_EQ(converter->nearestSidePoint(at->first, at->second), at) << side;
    }
}

INSTANTIATE_TEST_SUITE_P(Poses, ConverterSideGeometryTest,
                         testing::Values(SideGeometryCase{"Straight", 0, 0.5},
                                         SideGeometryCase{"Turned", 90, 0.5},
                                         SideGeometryCase{"TurnedPointNearTheEntry", 90, 0.25},
                                         SideGeometryCase{"Oblique", 30, 0.75}),
                         ParamName<&SideGeometryCase::name>());

// From the middle of a converter longer than wide the cross sides are nearer; of those at equal
// distance side 1 is taken, and of the main sides at equal distance side 0.
TEST_F(ConverterModelTest, AtEqualDistanceTheNearestSideFollowsAFixedOrder) {
    converter->setCurveActive(true);
    const auto two = converter->sidePosition(2);
    const auto zero = converter->sidePosition(0);
    const auto one = converter->sidePosition(1);
    const auto three = converter->sidePosition(3);
    ASSERT_TRUE(two && zero && one && three);
    const std::int32_t midX = (zero->first + two->first) / 2;
    const std::int32_t midY = (zero->second + two->second) / 2;
    ASSERT_EQ(std::abs(zero->first - two->first) % 2, 0);
    ASSERT_EQ(std::abs(zero->second - two->second) % 2, 0);
    const double mainDistance = std::hypot(zero->first - midX, zero->second - midY);
    const double crossDistance = std::hypot(one->first - midX, one->second - midY);
    ASSERT_DOUBLE_EQ(crossDistance, std::hypot(three->first - midX, three->second - midY));
    EXPECT_EQ(converter->nearestSide(midX, midY), crossDistance < mainDistance ? 1 : 0);
    // Far out beyond the exit only side 0 is near; beyond the entry side 2.
    const std::int32_t farX = 20 * (zero->first - two->first);
    const std::int32_t farY = 20 * (zero->second - two->second);
    EXPECT_EQ(converter->nearestSide(midX + farX, midY + farY), 0);
    EXPECT_EQ(converter->nearestSide(midX - farX, midY - farY), 2);
}

TEST_F(ConverterModelTest, AConnectorOfAnotherObjectIsAtNoSide) {
    NwSource* source = addSource("Source", 100);
    auto* drain = add<Drain>("Drain");
    NwArc* elsewhere = connect(source, drain);
    NwObjRequest side("getSideOfConnector");
    ASSERT_TRUE(side.object(elsewhere).call(*converter));
    EXPECT_EQ(side.result().getInteger(), -1);
}

// A side entry whose connector no longer belongs to the converter is dropped; the others stay.
TEST_F(ConverterModelTest, PruningDropsOnlyTheSidesOfDetachedConnectors) {
    auto* drain = add<Drain>("Drain");
    NwSource* source = addSource("Source", 5);
    NwArc* in = connect(source, converter);
    NwArc* out = connect(converter, drain);
    ASSERT_EQ(converter->connectorAt(2), in);
    ASSERT_EQ(converter->connectorAt(0), out);
    converter->pruneSides();
    EXPECT_EQ(converter->connectorAt(2), in);
    EXPECT_EQ(converter->connectorAt(0), out);
    // Taken out of the converter's lists without the converter being told.
    converter->removeSuccessorArc(out);
    EXPECT_EQ(converter->connectorAt(0), out) << "not told";
    converter->pruneSides();
    EXPECT_EQ(converter->connectorAt(0), nullptr);
    EXPECT_EQ(converter->connectorAt(2), in);
}

TEST_F(ConverterModelTest, AFifthConnectorIsRefused) {
    std::vector<NwObj*> others;
    for (const char* name : {"A", "B", "C", "D", "E"})
        others.push_back(add<Drain>(name));
    for (std::int32_t side = 0; side < NwConverter::sideCount; ++side)
        ASSERT_NE(connectAt(converter, others[side], side, -1), nullptr) << side;
    NwObjRequest fifth("connect");
    fifth.object(converter).object(others[4]);
    fifth.call(*connectorClass());
    EXPECT_EQ(fifth.error(), NwConverter::tooManyConnectionsMessage);
}

// Read from a damaged file that lost the side entries, the converter still counts its four
// connectors and takes no fifth.
TEST_F(ConverterModelTest, AConverterReadWithoutItsSideEntriesTakesNoFifthConnector) {
    std::vector<NwObj*> others;
    for (const char* name : {"A", "B", "C", "D"})
        others.push_back(add<Drain>(name));
    for (std::int32_t side = 0; side < NwConverter::sideCount; ++side)
        connectAt(converter, others[side], side, -1);
    reload([](std::string& text) {
        const std::size_t at = text.find("cv_sides");
        ASSERT_NE(at, std::string::npos);
        text.erase(at, text.find('\n', at) - at + 1);
    });
    converter = dynamic_cast<NwConverter*>(frame->findChild("Converter"));
    ASSERT_NE(converter, nullptr);
    auto* fifth = add<Drain>("E");
    NwObjRequest request("connect");
    request.object(converter).object(fifth);
    request.call(*connectorClass());
    EXPECT_EQ(request.error(), NwConverter::tooManyConnectionsMessage);
}

// Text

TEST_F(ConverterModelTest, AnOlderFilesWidthGoesToItsConverterAlone) {
    auto* line = add<Line>("Later");
    (void)line;
    reload([](std::string& text) {
        const std::size_t block = text.find("pe_ConverterLine {");
        ASSERT_NE(block, std::string::npos);
        text.insert(text.find('\n', block) + 1, "cvWidth 2.5\n");
    });
    auto* read = dynamic_cast<NwConverter*>(frame->findChild("Converter"));
    auto* later = dynamic_cast<Line*>(frame->findChild("Later"));
    ASSERT_NE(read, nullptr);
    ASSERT_NE(later, nullptr);
    EXPECT_DOUBLE_EQ(read->width(), 2.5);
    EXPECT_DOUBLE_EQ(later->width(), NwPolyNode::defaultWidth);
}

TEST_F(ConverterModelTest, AConvertingPointReadOutsideTheConverterTakesTheCentre) {
    ConsoleRecorder console;
    reload([](std::string& text) {
        const std::size_t block = text.find("pe_ConverterLine {");
        ASSERT_NE(block, std::string::npos);
        text.insert(text.find('\n', block) + 1, "cvLRelChangingPoint 1.7\n");
    });
    converter = dynamic_cast<NwConverter*>(frame->findChild("Converter"));
    ASSERT_NE(converter, nullptr);
    EXPECT_DOUBLE_EQ(element().relPointL(), 0.5);
    EXPECT_NE(console.output.find("cvLRelChangingPoint 1.700000 is out of range; 0.500000 is used"),
              std::string::npos)
        << console.output;
}

// The key's value in the block that first opens with `opening`, or the key added at the
// block's start when the block has none.
void setKey(std::string& text, const char* opening, const char* keyword, const char* newValue) {
    const std::size_t block = text.find(opening);
    ASSERT_NE(block, std::string::npos) << text;
    if (ModelTest::replaceKeyValue(text, block, keyword, newValue) == std::string::npos)
        text.insert(text.find('\n', block) + 1, std::string(keyword) + " " + newValue + "\n");
}

// A converter setting of a model file, edited or added; a damaged one is no setting of the
// converter: it keeps what a fresh converter has, as a conveyor keeps a damaged length out.
struct ConverterFileCase {
    const char* key;
    const char* value;
    double (PE_ConverterLine::*readBack)() const;
    double expected;
};

class ConverterFileSettingTest : public ConverterModelTest,
                                 public testing::WithParamInterface<ConverterFileCase> {};

TEST_P(ConverterFileSettingTest, ADamagedSettingIsNotTaken) {
    const ConverterFileCase& c = GetParam();
    reload([&](std::string& text) { setKey(text, "pe_ConverterLine {", c.key, c.value); });
    converter = dynamic_cast<NwConverter*>(frame->findChild("Converter"));
    ASSERT_NE(converter, nullptr);
    EXPECT_DOUBLE_EQ((element().*c.readBack)(), c.expected);
}

const ConverterFileCase converterFileCases[] = {
    {"cvLength", "2.5", &PE_ConverterLine::cvLength, 2.5},
    {"cvLength", "i", &PE_ConverterLine::cvLength, 1},
    {"cvLength", "nan", &PE_ConverterLine::cvLength, 1},
    {"cvLength", "-2", &PE_ConverterLine::cvLength, 1},
    {"cvLRelChangingPoint", "0.25", &PE_ConverterLine::relPointL, 0.25},
    {"cvLRelChangingPoint", "nan", &PE_ConverterLine::relPointL, 0.5},
    {"cvWRelChangingPoint", "-i", &PE_ConverterLine::relPointW, 0.5},
    {"remainingChangingTime", "1.5", &PE_ConverterLine::remainingChangingTime, 1.5},
    {"remainingChangingTime", "nan", &PE_ConverterLine::remainingChangingTime, -1},
    {"remainingChangingTime", "i", &PE_ConverterLine::remainingChangingTime, -1},
    {"remainingChangingTime", "-3", &PE_ConverterLine::remainingChangingTime, -1},
};

INSTANTIATE_TEST_SUITE_P(Values, ConverterFileSettingTest, testing::ValuesIn(converterFileCases));

// A converter's own value of a model file, added to its block: a damaged one is not taken, keeps
// what a fresh converter has and is noted on the console as a read error.
struct ConverterNodeFileCase {
    const char* key;
    const char* value;
    // Null for a moment, which no accessor shows.
    double (NwConverter::*readBack)() const;
    double expected;
    bool noted;
};

class ConverterNodeFileTest : public ConverterModelTest,
                              public testing::WithParamInterface<ConverterNodeFileCase> {};

TEST_P(ConverterNodeFileTest, ADamagedValueIsNotTakenAndNoted) {
    const ConverterNodeFileCase& c = GetParam();
    ConsoleRecorder console;
    reload([&](std::string& text) { setKey(text, "NwConverter {", c.key, c.value); });
    converter = dynamic_cast<NwConverter*>(frame->findChild("Converter"));
    ASSERT_NE(converter, nullptr);
    if (c.readBack) {
        EXPECT_DOUBLE_EQ((converter->*c.readBack)(), c.expected);
    }
    const std::string note = "Read error. Last Keyword was " + std::string(c.key);
    EXPECT_EQ(console.output.find(note) != std::string::npos, c.noted) << console.output;
}

const ConverterNodeFileCase converterNodeFileCases[] = {
    {"cv_gap", "2.5", &NwConverter::feedInGap, 2.5, false},
    {"cv_gap", "nan", &NwConverter::feedInGap, 0, true},
    {"cv_gap", "-1", &NwConverter::feedInGap, 0, true},
    {"cv_gap", "i", &NwConverter::feedInGap, 0, true},
    {"emptyMovingTime", "3", &NwConverter::emptyMovingTime, 3, false},
    {"emptyMovingTime", "nan", &NwConverter::emptyMovingTime, 0, true},
    {"emptyMovingTime", "-1", &NwConverter::emptyMovingTime, 0, true},
    {"occupiedMovingTime", "i", &NwConverter::occupiedMovingTime, 0, true},
    {"emptyMovingBegin", "-1", nullptr, 0, false},
    {"emptyMovingBegin", "nan", nullptr, 0, true},
    {"occupiedMovingBegin", "-2", nullptr, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Values, ConverterNodeFileTest, testing::ValuesIn(converterNodeFileCases));

TEST_F(ConverterModelTest, RaisingTheEmptyConverterIsAnEmptyMoveAndRefusedWithAUnitOnIt) {
    centreBookingPoints();
    NwSource* source = addSource("Source", 100);
    connect(source, converter);
    connect(converter, add<Drain>("Drain"));
    reset();
    EXPECT_EQ(Request("IsUp").boolean(false).assign(*converter).getErrorNumber(), 0u);
    EXPECT_FALSE(element().hasFlag(PE_ConverterLine::changingTimeStarted));
    runOn(0.5);
    EXPECT_EQ(Request("IsUp").boolean(true).assign(*converter).getErrorNumber(), 9586u);
    EXPECT_FALSE(element().hasFlag(PE_ConverterLine::changingTimeStarted));
    ASSERT_EQ(deletionsUntil("Drain", 2).size(), 1u);
    EXPECT_EQ(Request("IsUp").boolean(true).assign(*converter).getErrorNumber(), 0u);
    auto portion = [&](const char* member) {
        return Request(member).call(*converter).numericValue();
    };
    // Raised empty from 2 s to 5 s; the open move counts up to the time asked.
    runOn(4);
    EXPECT_DOUBLE_EQ(portion("StatMovingEmptyPortion"), 0.5);
    runOn(6);
    EXPECT_TRUE(Request("IsUp").call(*converter).getBoolean());
    EXPECT_DOUBLE_EQ(converter->emptyMovingTime(), 3);
    EXPECT_DOUBLE_EQ(portion("StatMovingEmptyPortion"), 0.5);
    EXPECT_DOUBLE_EQ(portion("StatMovingLoadedPortion"), 0);
}

TEST_F(ConverterModelTest, TheSuccessorAtAnExitIsTheNodeBehindItsConnector) {
    auto* drain = add<Drain>("Drain");
    connect(converter, drain);
    EXPECT_EQ(Request("getSuccessorAtExit").integer(0).call(*converter).getObjectIfObject(), drain);
    EXPECT_EQ(Request("getSuccessorAtExit").integer(1).call(*converter).getKind(),
              TransientObject::kindVoid);
    Request beyond("getSuccessorAtExit");
    const TransientObject& refused = beyond.integer(4).call(*converter);
    EXPECT_EQ(refused.getErrorNumber(), 8523u);
    EXPECT_STREQ(refused.getErrorText(), "Invalid value in getSuccessorAtExit, argument 1.");
}

TEST_F(ConverterModelTest, MovingStatisticsOfAConverterGatheringNoneAreRefused) {
    MatCarrier::carrierOf(converter)->setStatistics(false, true);
    for (const char* member : {"StatMovingEmptyPortion", "StatMovingLoadedPortion",
                               "StatMovingEmptyTime", "StatMovingLoadedTime"}) {
        Request refused(member);
        const TransientObject& result = refused.call(*converter);
        EXPECT_EQ(result.getErrorNumber(), 8749u) << member;
        EXPECT_EQ(std::string(result.getErrorText()),
                  std::string("The object Converter does not gather the statistical value '") +
                      member + "'.");
    }
}

// Copying from another converter takes an own copy of its exit rows unless they are the same;
// copying along the origins gives an inheriting converter a copy of the rows an origin owns.
TEST_F(ConverterModelTest, CopyingValuesTakesTheExitRowsAsAnOwnCopy) {
    auto* other = add<NwConverter>("Other");
    ASSERT_EQ(writeText("Strategy", "Name"), 0u);
    ASSERT_EQ(Request("Strategy").text("Name").assign(*other).getErrorNumber(), 0u);
    ASSERT_EQ(Request("setAttributeList")
                  .list(exitRows(false, {{"Crate", 0, 1}}))
                  .call(*other)
                  .getErrorNumber(),
              0u);
    auto& otherLine = static_cast<PE_ConverterLine&>(*MatCarrier::carrierOf(other)->getElement());
    ASSERT_EQ(
        Request("Length").number(2, TransientObject::kindLength).assign(otherLine).getErrorNumber(),
        0u);
    otherLine.changingTime().setConstant(7);
    std::unique_ptr<MemberList> rows = NwConverter::members.collectVisibleMembers();
    converter->copyMemberValuesFrom(other, *rows, true);
    EXPECT_DOUBLE_EQ(element().cvLength(), 2);
    EXPECT_DOUBLE_EQ(element().changingTime().getValue(), 7);
    ASSERT_NE(converter->attributeList(), nullptr);
    ASSERT_EQ(converter->attributeList()->count(), 1);
    EXPECT_NE(converter->attributeList(), other->attributeList()) << "a copy";
    EXPECT_EQ(converter->attributeList()->at(0).successor, 1);
    EXPECT_TRUE(*converter->attributeList() == *other->attributeList());
    // The same rows again leave the list as it is.
    const MUAttributeList* copied = converter->attributeList();
    converter->copyMemberValuesFrom(other, *rows, true);
    EXPECT_EQ(converter->attributeList(), copied);

    auto* origin = new NwConverter(nullptr, NwObj::modeDerive);
    origin->setName("ConverterClass", 4);
    ASSERT_TRUE(root->adopt(origin, false));
    ASSERT_EQ(Request("setAttributeList")
                  .list(exitRows(true, {{"Pallet", 2, 3}}))
                  .call(*origin)
                  .getErrorNumber(),
              0u);
    auto* middle = new NwConverter(origin, NwObj::modeDerive);
    place(middle, "Middle");
    auto* last = new NwConverter(middle, NwObj::modeDerive);
    place(last, "Last");
    ASSERT_EQ(last->attributeList(), origin->attributeList());
    last->copyMemberValuesFrom(nullptr, *rows, false);
    ASSERT_NE(last->attributeList(), nullptr);
    EXPECT_NE(last->attributeList(), origin->attributeList());
    EXPECT_TRUE(*last->attributeList() == *origin->attributeList());
    EXPECT_EQ(middle->attributeList(), origin->attributeList()) << "the middle one follows still";
    const std::string text = reload();
    const std::size_t name = text.find("Name \"Last\"");
    ASSERT_NE(name, std::string::npos);
    const std::size_t block = text.rfind("NwConverter {", name);
    EXPECT_NE(text.substr(block, name - block).find("cv_attrList"), std::string::npos)
        << "owned now";
}

// A converter whose origin changes takes the new origin's length while it fits the unit on it;
// one that does not fit keeps the converter's length as its own, and the report says so.
TEST_F(ConverterModelTest, ANewOriginsLengthIsTakenOnlyWhereTheUnitsAllowIt) {
    struct Case {
        double originLength;
        double length;
        bool own;
    };
    for (const Case& c : {Case{3, 3, false}, Case{0.2, 1, true}}) {
        SCOPED_TRACE(c.originLength);
        for (const char* name : {"Source", "Derived", "Drain"})
            if (NwObj* block = frame->findChild(name))
                block->deleteObject();
        for (const char* name : {"First", "Second"})
            if (NwObj* block = root->findChild(name))
                block->deleteObject();
        auto* first = new NwConverter(nullptr, NwObj::modeDerive);
        first->setName("First", 4);
        ASSERT_TRUE(root->adopt(first, false));
        auto* second = new NwConverter(nullptr, NwObj::modeDerive);
        second->setName("Second", 4);
        ASSERT_TRUE(root->adopt(second, false));
        auto* secondLine =
            static_cast<PE_ConverterLine*>(MatCarrier::carrierOf(second)->getElement());
        ASSERT_EQ(Request("Length")
                      .number(c.originLength, TransientObject::kindLength)
                      .assign(*secondLine)
                      .getErrorNumber(),
                  0u);
        auto* derived = new NwConverter(first, NwObj::modeDerive);
        place(derived, "Derived");
        connect(addSource("Source", 100), derived);
        connect(derived, add<Drain>("Drain"));
        reset();
        runOn(0.5);
        auto& line = static_cast<PE_ConverterLine&>(*MatCarrier::carrierOf(derived)->getElement());
        ASSERT_EQ(line.unitCount(), 1);
        MergeReport::reset();
        MatCarrier::carrierOf(derived)->originChanged(*MatCarrier::carrierOf(second), true);
        EXPECT_DOUBLE_EQ(line.cvLength(), c.length);
        Request length("Length");
        length.call(line);
        EXPECT_EQ(length.access().ownership, c.own ? 1 : 0);
        const bool reported = MergeReport::text().find("Inheritance of 'Length' was deactivated") !=
                              std::string::npos;
        EXPECT_EQ(reported, c.own) << MergeReport::text();
        MergeReport::reset();
    }
}

TEST_F(ConverterModelTest, AnInheritingConverterWritesOnlyItsSidesAndRunState) {
    auto* origin = new NwConverter(nullptr, NwObj::modeDerive);
    origin->setName("ConverterClass", 4);
    ASSERT_TRUE(root->adopt(origin, false));
    auto* derived = new NwConverter(origin, NwObj::modeDerive);
    place(derived, "Derived");
    const std::string text = reload();
    const std::size_t name = text.find("Name \"Derived\"");
    ASSERT_NE(name, std::string::npos);
    const std::size_t block = text.rfind("NwConverter {", name);
    ASSERT_NE(block, std::string::npos);
    // The converter's own keys come before the node's.
    const std::string own = text.substr(block, name - block);
    EXPECT_NE(own.find("cv_sides"), std::string::npos) << own;
    for (const char* inherited :
         {"cv_strategy", "cv_defTarget", "cv_gap", "cv_attrType", "cv_attrList", "cv_targetctrl"})
        EXPECT_EQ(own.find(inherited), std::string::npos) << inherited << " in\n" << own;
}

// Source -> converter -> the entrance of a frame, whose cyclic exit strategy shares the units
// out between two drains inside: each unit leaves the converter through the entrance for the
// drain it chooses, and the entrance chooses anew for the next. Units leave at 1, 6 and 11 s.
class ConverterThroughEntranceTest : public ConverterModelTest,
                                     public testing::WithParamInterface<bool> {};

TEST_P(ConverterThroughEntranceTest, EachUnitPassesTheEntranceToTheDrainItChooses) {
    connect(addSource("Source", 5), converter);
    const std::vector<Drain*> drains{namedBlock<Drain>("Left"), namedBlock<Drain>("Right")};
    addCyclicEntrance(converter, {drains.begin(), drains.end()}, GetParam());
    run(12);
    const auto taken = [](Drain* drain) {
        return Request("StatNumIn").call(*drain->getCarrier()).getInteger();
    };
    EXPECT_EQ(taken(drains[0]), 2);
    EXPECT_EQ(taken(drains[1]), 1);
    EXPECT_EQ(element().unitCount(), 0);
}

// The third unit, ready at 11 s, finds the blocking entrance free to choose and settles its
// way through it then: to "Left" again, which still works on the first, so it waits on the
// converter for its way.
TEST_F(ConverterModelTest, AUnitReadyToLeaveSettlesItsWayThroughTheEntranceAhead) {
    connect(addSource("Source", 5), converter);
    const std::vector<Node*> places{namedBlock<Place>("Left"), namedBlock<Place>("Right")};
    for (Node* place : places)
        static_cast<SingleCarrier*>(place->getCarrier())->procTime().setConstant(100);
    Interface* entrance = addCyclicEntrance(converter, places, true);
    run(12);
    ASSERT_EQ(element().unitCount(), 1);
    const MatToken* waiting = element().firstSegment()->unit;
    EXPECT_EQ(waiting->wayChosenThrough(), entrance);
    EXPECT_FALSE(entrance->exitStrategy().accepted()) << "its choice stands for the unit";
    EXPECT_EQ(entrance->exitStrategy().currentArc(), entrance->successors().at(0));
}

INSTANTIATE_TEST_SUITE_P(Blocking, ConverterThroughEntranceTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Blocking" : "NotBlocking";
                         });

// The exit side 0 is joined to a frame interface behind which no node lies: the connector
// leaves for the entrance of a frame with nothing inside, or comes from an entrance of the
// converter's frame that nothing outside joins. The side counts as not connected: the unit is
// refused with 9585 and kept out.
class ConverterExitIntoAnEmptyInterfaceTest : public ConverterModelTest,
                                              public testing::WithParamInterface<bool> {};

TEST_P(ConverterExitIntoAnEmptyInterfaceTest, TheSideIsNotConnected) {
    connect(addSource("Source", 100), converter);
    if (GetParam()) {
        addCyclicEntrance(converter, {}, false);
    } else {
        auto* gate = new Interface(nullptr, NwObj::modeDerive);
        place(gate, "Gate");
        ASSERT_NE(connectAt(gate, converter, -1, 0), nullptr);
    }
    ASSERT_EQ(converter->sideOfConnector(converter->connectorAt(0)), 0);
    ConsoleRecorder console;
    reset();
    runOn(5);
    EXPECT_EQ(element().unitCount(), 0);
    EXPECT_NE(console.output.find("The side '0' of '"), std::string::npos) << console.output;
    EXPECT_NE(console.output.find("Converter' is not connected."), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Connector, ConverterExitIntoAnEmptyInterfaceTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Leaving" : "Arriving";
                         });

// A method cannot send the waiting unit to a side that leads into a frame with nothing inside.
TEST_F(ConverterModelTest, AnExitForTheUnitIntoAnEmptyFrameIsNotConnected) {
    connect(addSource("Source", 100), converter);
    addCyclicEntrance(converter, {}, false);
    connectAt(converter, add<Drain>("Drain"), 1, -1);
    add<Method>("Control")->core().setSource("param entrance: integer\nprint entrance\n");
    ASSERT_EQ(writeText("Strategy", "Method"), 0u);
    ASSERT_EQ(writeText("StrategyCtrl", "Control"), 0u);
    reset();
    runOn(5);
    ASSERT_NE(converter->waitingUnit(), nullptr);
    EXPECT_EQ(writeInteger("ExitForNextEnteringMU", 0), NwConverter::sideNotConnectedMessage);
    EXPECT_EQ(converter->waitingExit(), -1);
    EXPECT_NE(converter->waitingUnit(), nullptr) << "the unit waits on for an exit";
    EXPECT_EQ(element().unitCount(), 0);
    EXPECT_EQ(writeInteger("ExitForNextEnteringMU", 1), 0u);
}

// While the way through a blocking entrance is reserved for another object, the side stays
// connected: the unit for it is let in and waits on the converter for its way. The method can
// name that side all the same.
class ConverterExitThroughAReservedEntranceTest : public ConverterModelTest,
                                                  public testing::WithParamInterface<bool> {};

TEST_P(ConverterExitThroughAReservedEntranceTest, TheUnitWaitsForTheWayOnTheConverter) {
    const bool byMethod = GetParam();
    connect(addSource("Source", 100), converter);
    const std::vector<Drain*> drains{namedBlock<Drain>("Left"), namedBlock<Drain>("Right")};
    Interface* entrance = addCyclicEntrance(converter, {drains.begin(), drains.end()}, true);
    if (byMethod) {
        add<Method>("Control")->core().setSource("param entrance: integer\nprint entrance\n");
        ASSERT_EQ(writeText("Strategy", "Method"), 0u);
        ASSERT_EQ(writeText("StrategyCtrl", "Control"), 0u);
    }
    auto* other = add<Place>("Elsewhere");
    ConsoleRecorder console;
    reset();
    entrance->addBlocked(other);
    if (byMethod) {
        runOn(1);
        ASSERT_NE(converter->waitingUnit(), nullptr);
        EXPECT_EQ(writeInteger("ExitForNextEnteringMU", 0), 0u);
    }
    runOn(10);
    EXPECT_EQ(element().unitCount(), 1);
    EXPECT_EQ(console.output.find("is not connected"), std::string::npos) << console.output;
    const auto taken = [](Drain* drain) {
        return Request("StatNumIn").call(*drain->getCarrier()).getInteger();
    };
    EXPECT_EQ(taken(drains[0]) + taken(drains[1]), 0);
    entrance->releaseBlocked(other);
}

INSTANTIATE_TEST_SUITE_P(Exit, ConverterExitThroughAReservedEntranceTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "SetByMethod" : "ByStrategy";
                         });

// Through an entrance with one inner connector the way is no choice: the unit goes to the node
// behind it, reserved for another object or not, and nothing waits on the converter.
TEST_F(ConverterModelTest, AUnitPassesAReservedEntranceWithOneWayIn) {
    connect(addSource("Source", 100), converter);
    auto* drain = namedBlock<Drain>("Inside");
    Interface* entrance = addCyclicEntrance(converter, {drain}, true);
    auto* other = add<Place>("Elsewhere");
    reset();
    entrance->addBlocked(other);
    runOn(10);
    EXPECT_EQ(element().unitCount(), 0);
    EXPECT_EQ(Request("StatNumIn").call(*drain->getCarrier()).getInteger(), 1);
    entrance->releaseBlocked(other);
}

// The quarter turns a unit gets from entering the converter until it stands in the station
// behind the exit, and the angle it turns by with them. A unit leaving by side 2 or 3 has
// travelled against the converter's axis: into a station that is no conveyor it turns round
// as it comes off, and a conveyor behind running the other way turns it round as it takes it.
struct LeavingTurnCase {
    const char* label;
    std::int32_t entrance;
    std::int32_t exit;
    bool intoLine;
    int quarters;
};

class ConverterLeavingTurnTest : public ConverterModelTest,
                                 public testing::WithParamInterface<LeavingTurnCase> {};

TEST_P(ConverterLeavingTurnTest, TheUnitFacesTheWayItLeft) {
    const LeavingTurnCase& c = GetParam();
    centreBookingPoints();
    NwSource* source = addSource("Source", 100);
    Node* station = nullptr;
    if (c.intoLine) {
        station = add<Line>("Station");
    } else {
        auto* place = add<Place>("Station");
        static_cast<SingleCarrier*>(place->getCarrier())->procTime().setConstant(100);
        station = place;
    }
    ASSERT_NE(connectAt(source, converter, -1, c.entrance), nullptr);
    ASSERT_NE(connectAt(converter, station, c.exit, -1), nullptr);
    ASSERT_EQ(writeInteger("DefaultExit", c.exit), 0u);
    reset();
    MatToken* unit = nullptr;
    int before = -1;
    double angleBefore = 0;
    runOn(20, [&] {
        if (!unit && element().unitCount() > 0) {
            unit = element().unitAt(0);
            before = unit->orientation();
            angleBefore = unit->angle();
        }
    });
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(MatCarrier::carrierOf(station)->getElement()->unitAt(0), unit);
    EXPECT_EQ((unit->orientation() - before + 4) % 4, c.quarters);
    EXPECT_NEAR(std::remainder(unit->angle() - angleBefore + c.quarters * std::numbers::pi / 2,
                               2 * std::numbers::pi),
                0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Ways, ConverterLeavingTurnTest,
                         testing::Values(LeavingTurnCase{"Side2ToSide0", 2, 0, false, 0},
                                         LeavingTurnCase{"Side0ToSide2", 0, 2, false, 2},
                                         LeavingTurnCase{"Side3ToSide1", 3, 1, false, 0},
                                         LeavingTurnCase{"Side1ToSide3", 1, 3, false, 2},
                                         LeavingTurnCase{"Side2ToSide1", 2, 1, false, 1},
                                         LeavingTurnCase{"Side2ToSide3", 2, 3, false, 3},
                                         LeavingTurnCase{"Side3ToSide0", 3, 0, false, 3},
                                         LeavingTurnCase{"Side3ToSide2", 3, 2, false, 1},
                                         LeavingTurnCase{"Side2ToSide0IntoALine", 2, 0, true, 0},
                                         LeavingTurnCase{"Side0ToSide2IntoALine", 0, 2, true, 2},
                                         LeavingTurnCase{"Side2ToSide1IntoALine", 2, 1, true, 1},
                                         LeavingTurnCase{"Side2ToSide3IntoALine", 2, 3, true, 3}),
                         ParamName<&LeavingTurnCase::label>());

// A crate that turns on the converter, or turns round as it leaves by side 2, turns the part
// it carries with it, unless the crate is set to keep its load's direction ("RotateMUs").
struct LoadTurnCase {
    const char* label;
    std::int32_t entrance;
    std::int32_t exit;
    int quarters;
    bool keepsLoad;
};

class ConverterLoadTurnTest : public ConverterModelTest,
                              public testing::WithParamInterface<LoadTurnCase> {};

TEST_P(ConverterLoadTurnTest, TheCarriedPartTurnsWithTheCrate) {
    const LoadTurnCase& c = GetParam();
    auto* crateClass = new Goods(nullptr, NwObj::modeDerive);
    crateClass->setName("Crate", 4);
    ASSERT_TRUE(root->adopt(crateClass, false));
    crateClass->setDimensions(0.8, 0.6, crateClass->height());
    crateClass->setRotateUnits(c.keepsLoad, true);
    for (const char* name : {"BookPntLRelative", "BookPntWRelative"})
        ASSERT_EQ(Request(name).number(0.5).assign(*crateClass).getKind(),
                  TransientObject::kindVoid);
    NwSource* source = addSource("Source", 100);
    source->path().assignObject(crateClass);
    auto* station = add<Place>("Station");
    static_cast<SingleCarrier*>(station->getCarrier())->procTime().setConstant(100);
    ASSERT_NE(connectAt(source, converter, -1, c.entrance), nullptr);
    ASSERT_NE(connectAt(converter, station, c.exit, -1), nullptr);
    ASSERT_EQ(writeInteger("DefaultExit", c.exit), 0u);
    reset();
    MatToken* crate = nullptr;
    MatToken* carried = nullptr;
    int crateBefore = -1;
    int carriedBefore = -1;
    runOn(20, [&] {
        if (crate || element().unitCount() == 0)
            return;
        crate = element().unitAt(0);
        EXPECT_EQ((crate->iconFlags() & NwIcon::rotateUnits) != 0, c.keepsLoad);
        carried = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
        ASSERT_TRUE(MatCarrier::carrierOf(crate)->takeUnitIn(*carried, nullptr, -1,
                                                             MatToken::transferByInsert));
        crateBefore = crate->orientation();
        carriedBefore = carried->orientation();
    });
    ASSERT_NE(crate, nullptr);
    ASSERT_EQ(MatCarrier::carrierOf(station)->getElement()->unitAt(0), crate);
    EXPECT_EQ((crate->orientation() - crateBefore + 4) % 4, c.quarters);
    EXPECT_EQ((carried->orientation() - carriedBefore + 4) % 4, c.keepsLoad ? 0 : c.quarters);
}

INSTANTIATE_TEST_SUITE_P(Ways, ConverterLoadTurnTest,
                         testing::Values(LoadTurnCase{"TurnedOnTheConverter", 3, 0, 3, false},
                                         LoadTurnCase{"TurnedRoundLeaving", 0, 2, 2, false},
                                         LoadTurnCase{"KeptTurningOnTheConverter", 3, 0, 3, true},
                                         LoadTurnCase{"KeptTurningRoundLeaving", 0, 2, 2, true}),
                         ParamName<&LoadTurnCase::label>());

// A unit travelling against its line's direction waits for the converter in the list of the
// units blocked there, as every other: once the unit on the converter has reached its end, the
// converter waits for it at its side. The main line's units go every 2 s to a place that holds
// the first 100 s; a standing line of 10 m joins side 1.
TEST_F(ConverterModelTest, AUnitTravellingBackwardsIsTheOneTheConverterWaitsFor) {
    centreBookingPoints();
    auto* hold = add<Place>("Hold");
    static_cast<SingleCarrier*>(hold->getCarrier())->procTime().setConstant(100);
    connect(addSource("Main", 2), converter);
    connect(converter, hold);
    connect(hold, add<Drain>("Drain"));
    auto* before = add<Line>("Before");
    ProdElement& belt = *MatCarrier::carrierOf(before)->getElement();
    ASSERT_EQ(
        Request("Length").number(10, TransientObject::kindLength).assign(belt).getErrorNumber(),
        0u);
    ASSERT_EQ(Request("Speed").number(0).assign(belt).getErrorNumber(), 0u);
    connectAt(before, converter, -1, 1);
    reset();
    runOn(2.5);
    ASSERT_EQ(element().unitCount(), 1) << "the main line's second unit";
    auto* unit = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
    const char* error = nullptr;
    ASSERT_TRUE(unit->moveByMethod(MatToken::transferByInsert, before, 5, controller, error))
        << (error ? error : "");
    unit->setDirection(*controller, true);
    unit->registerAtStation(controller, *converter);
    auto lists = [&](const BlockingList* list) { return list && list->contains(unit); };
    EXPECT_TRUE(lists(element().blockingList()));
    EXPECT_FALSE(lists(element().backwardBlockingList()));
    runOn(3.5);
    EXPECT_EQ(converter->waitingUnit(), unit);
    EXPECT_EQ(converter->waitingEntrance(), 1);
}

// Source -> line "Feed" -> converter of 5 m -> drain. Once the unit lies wholly on the
// converter, its line is turned to run backwards: the unit runs back to the converter's
// entrance, and the converter, which has no exit strategy, still sends it out by the exit it
// chose for it, into the drain, not back onto the line it came from.
TEST_F(ConverterModelTest, AUnitRunningBackOnTheConverterLeavesByTheExitItChose) {
    centreBookingPoints();
    auto* feed = add<Line>("Feed");
    auto* drain = add<Drain>("Drain");
    connect(addSource("Source", 100), feed);
    connect(feed, converter);
    connect(converter, drain);
    ASSERT_EQ(
        Request("Length").number(5, TransientObject::kindLength).assign(element()).getErrorNumber(),
        0u);
    const ProdElement& line = *MatCarrier::carrierOf(feed)->getElement();
    reset();
    bool turned = false;
    runOn(30, [&] {
        if (turned || element().unitCount() == 0 || line.unitCount() > 0)
            return;
        turned = true;
        ASSERT_EQ(Request("Backwards").boolean(true).assign(element()).getErrorNumber(), 0u);
    });
    ASSERT_TRUE(turned);
    EXPECT_EQ(Request("StatDeleted").call(*MatCarrier::carrierOf(drain)->getElement()).getInteger(),
              1);
    EXPECT_EQ(Request("StatNumIn").call(*feed->getCarrier()).getInteger(), 1);
    EXPECT_EQ(element().unitCount(), 0);
}

// The model's text with the units waiting in the converter's one list written as a file of an
// older version has them: in the list of the units waiting at its exit end.
void fileWaitingAtTheExitEnd(std::string& text) {
    const std::size_t block = text.find("\npe_ConverterLine {");
    const std::size_t ptr = text.find("\nPtr ", block);
    const std::string_view opening = "\nblkListFwd {\n";
    const std::size_t begin = text.find(opening, ptr);
    const std::size_t end = text.find("\n}\n", begin);
    ASSERT_NE(end, std::string::npos);
    const std::size_t first = begin + opening.size();
    std::istringstream entries(text.substr(first, end - first));
    std::vector<std::string> units;
    for (std::string keyword, unit; entries >> keyword >> unit;)
        units.push_back(unit);
    std::string list = "\nbwBlkLst " + std::to_string(units.size());
    for (const std::string& unit : units)
        list += " " + unit;
    text.erase(begin, end + 2 - begin);
    text.insert(ptr, list);
}

// Two units wait at the cross sides, the converter rising for the one at side 3, in a model
// read from a file that has them in the list of the units waiting at its exit end, as older
// files do: they come in as from its one list, at 3 and once the first has gone at 10.
TEST_F(ConverterModelTest, UnitsReadAsWaitingAtTheExitEndEnterInTurn) {
    centreBookingPoints();
    connectAt(addSource("Cross", 100), converter, -1, 3);
    connectAt(addSource("Other", 100), converter, -1, 1);
    connect(converter, add<Drain>("Drain"));
    reset();
    runOn(1);
    ASSERT_EQ(element().blockingList()->count(), 2u);
    reload(fileWaitingAtTheExitEnd);
    converter = static_cast<NwConverter*>(frame->findChild("Converter"));
    ASSERT_NE(element().backwardBlockingList(), nullptr);
    ASSERT_EQ(element().backwardBlockingList()->count(), 2u);
    ASSERT_TRUE(!element().blockingList() || element().blockingList()->empty());
    EntryLog entries(*converter);
    runOn(30, [&] { entries.look(); });
    EXPECT_EQ(entries.times(), (Times{3, 10}));
    EXPECT_TRUE(element().backwardBlockingList()->empty());
}

} // namespace
