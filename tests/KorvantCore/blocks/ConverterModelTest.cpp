// Converters in running models: units 1 m long travel a new converter (1 m long and wide, its
// converting point in the middle, 1 m/s, a converting time of 3 s) between sources, lines and
// drains joined at its four sides; the times are worked out by hand.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/MUAttributeList.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_ConverterLine.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "tests/KorvantCore/blocks/EntryLog.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <gtest/gtest.h>

#include <string>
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
    // on to the end.
    Times deletionsUntil(const char* drain, double end) {
        Times deletions;
        ProdElement& deleting = *MatCarrier::carrierOf(frame->findChild(drain))->getElement();
        auto deleted = [&] {
            return static_cast<std::size_t>(Request("StatDeleted").call(deleting).getInteger());
        };
        const std::size_t before = deleted();
        runOn(end, [&] {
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
    EXPECT_EQ(deletionsUntil("Drain", 20).size(), 1u);
    // Raised empty, lowered with the unit turning onto the main line.
    EXPECT_DOUBLE_EQ(converter->emptyMovingTime(), 3);
    EXPECT_DOUBLE_EQ(converter->occupiedMovingTime(), 3);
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

// Under the method strategy a unit waits at the converter until a method names its exit.
TEST_F(ConverterModelTest, UnderTheMethodStrategyAUnitWaitsForItsExit) {
    NwSource* source = addSource("Source", 100);
    add<Drain>("Drain");
    connect(source, converter);
    connect(converter, frame->findChild("Drain"));
    ASSERT_EQ(writeText("Strategy", "Method"), 0u);
    reset();
    runOn(5);
    EXPECT_EQ(element().unitCount(), 0);
    ASSERT_NE(converter->waitingUnit(), nullptr);
    EXPECT_EQ(Request("getNextEntrancenumber").call(*converter).getInteger(), 2);
    EXPECT_EQ(writeInteger("ExitForNextEnteringMU", 2), NwConverter::outOfRangeMessage)
        << "its entrance";
    // The run stands while nothing but the unit waits.
    const double setAt = controller->absoluteTime();
    EXPECT_EQ(writeInteger("ExitForNextEnteringMU", 0), 0u);
    EXPECT_EQ(deletionsUntil("Drain", 8), (Times{setAt + 1}));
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
              PE_ActiveLine::outOfRangeMessage);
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

TEST_F(ConverterModelTest, AConnectorOfAnotherObjectIsAtNoSide) {
    NwSource* source = addSource("Source", 100);
    auto* drain = add<Drain>("Drain");
    NwArc* elsewhere = connect(source, drain);
    NwObjRequest side("getSideOfConnector");
    ASSERT_TRUE(side.object(elsewhere).call(*converter));
    EXPECT_EQ(side.result().getInteger(), -1);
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
         {"cv_strategy", "cv_defTarget", "cv_gap", "cv_attrType", "cv_attrList"})
        EXPECT_EQ(own.find(inherited), std::string::npos) << inherited << " in\n" << own;
}

} // namespace
