// A flow control between a source and three drains passes the parts on by its exit strategy;
// one between two sources and a place lets the predecessor its entry aims at send. The source
// makes a part every 10 s.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/NwAssembler.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MUAttributeList.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/blocks/RecordingFlowCtrlPage.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Named, so that the cases do not meet other tests' names in a unity batch.
namespace flow_ctrl_model_test {

SingleCarrier& carrierOf(Node* node) {
    return static_cast<SingleCarrier&>(*node->getCarrier());
}

// Which station took a part, and when.
struct Entry {
    int station;
    double time;
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& entry) {
    return out << entry.station << "@" << entry.time;
}

class FlowCtrlModelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        source = add<NwSource>("Source");
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(10);
        flow = add<FlowCtrl>("Flow");
        connect(source, flow);
    }

    void addDrains() {
        for (const char* name : {"Drain1", "Drain2", "Drain3"}) {
            stations.push_back(add<Drain>(name));
            connect(flow, stations.back());
        }
    }

    // The stations the parts enter, numbered from 1, with the times they enter them.
    std::vector<Entry> enteredDuring(double end, bool fromStart = true) {
        std::vector<Entry> entered;
        std::vector<std::int32_t> counted(stations.size(), 0);
        for (std::size_t i = 0; i < stations.size() && !fromStart; ++i)
            counted[i] = carrierOf(stations[i]).statistics()->entries();
        auto watch = [&] {
            for (std::size_t i = 0; i < stations.size(); ++i) {
                const std::int32_t now = carrierOf(stations[i]).statistics()->entries();
                for (; counted[i] < now; ++counted[i])
                    entered.push_back({static_cast<int>(i) + 1, controller->absoluteTime()});
            }
        };
        if (fromStart)
            run(end, watch);
        else
            runOn(end, watch);
        return entered;
    }

    static std::vector<int> stationsOf(const std::vector<Entry>& entries) {
        std::vector<int> numbers;
        for (const Entry& entry : entries)
            numbers.push_back(entry.station);
        return numbers;
    }

    void setExitList(const std::vector<double>& values);

    NwSource* source = nullptr;
    FlowCtrl* flow = nullptr;
    std::vector<Node*> stations;
};

void FlowCtrlModelTest::setExitList(const std::vector<double>& values) {
    if (flow->strategy(FlowCtrl::exitSide).kind() == FlowStrategy::percentage) {
        const FlowStrategy::Percentages shares(values.begin(), values.end());
        flow->setPercentages(FlowCtrl::exitSide, &shares, true);
    } else {
        const FlowStrategy::Sequence numbers(values.begin(), values.end());
        flow->setSequence(FlowCtrl::exitSide, &numbers, true);
    }
}

TEST_F(FlowCtrlModelTest, PercentagesSendEachPartToTheDrainFurthestBelowItsShare) {
    addDrains();
    flow->setKindOwned(FlowCtrl::exitSide, FlowStrategy::percentage, true);
    setExitList({50, 30, 20});
    const std::vector<Entry> expected = {{1, 0},  {2, 10}, {3, 20}, {1, 30}, {2, 40},
                                         {1, 50}, {3, 60}, {1, 70}, {2, 80}, {1, 90}};
    EXPECT_EQ(enteredDuring(95), expected);
}

// The exit's sequence edited in the dialog's list editor: applied, the parts follow it;
// closed without applying, the flow control keeps its own and the editor goes.
struct EditedSequenceCase {
    const char* name;
    int closingEvent;
    std::vector<std::int32_t> sequence;
    std::vector<int> stations;
};

const EditedSequenceCase editedSequenceCases[] = {
    {"applied", FlowCtrl::dialogApply, {3, 3, 1}, {3, 3, 1, 3, 3, 1}},
    {"closed_without_applying", FlowCtrl::dialogClose, {1, 2, 3}, {1, 2, 3, 1, 2, 3}},
};

class FlowCtrlEditedSequenceTest : public FlowCtrlModelTest,
                                   public testing::WithParamInterface<EditedSequenceCase> {};

TEST_P(FlowCtrlEditedSequenceTest, TheExitSequenceEditedInTheDialogReachesThePartsOnlyOnApply) {
    const EditedSequenceCase& c = GetParam();
    addDrains();
    flow->setKindOwned(FlowCtrl::exitSide, FlowStrategy::sequence, true);
    setExitList({1, 2, 3});
    RecordingFlowCtrlPages pages;
    flow->onDialogEvent(FlowCtrl::dialogFill, pages);
    flow->onDialogEvent(FlowCtrl::exitListButton, pages);
    List* editor = flow->valueListEditor(FlowCtrl::exitSide);
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(editor->name(), "ExitList");
    EXPECT_EQ(editor->cellFormatType(1, 1), ldtInteger);
    EXPECT_EQ(FlowCtrl::toSequence(*editor), (FlowStrategy::Sequence{1, 2, 3}));
    for (int row = 1; row <= 3; ++row) {
        TransientObject value;
        value.setInteger(row == 3 ? 1 : 3);
        editor->setCell(1, row, value, false);
    }
    flow->onDialogEvent(c.closingEvent, pages);
    if (c.closingEvent != FlowCtrl::dialogClose) {
        flow->onDialogEvent(FlowCtrl::dialogClose, pages);
    }
    EXPECT_EQ(flow->valueListEditor(FlowCtrl::exitSide), nullptr);

    auto* read = new Table(nullptr, List::copyMode);
    NwObjRequest member("getExitList");
    ASSERT_TRUE(member.list(read).call(*flow));
    EXPECT_EQ(FlowCtrl::toSequence(*read), c.sequence);
    read->releaseFrom(nullptr);
    EXPECT_EQ(stationsOf(enteredDuring(55)), c.stations);
}

INSTANTIATE_TEST_SUITE_P(Dialog, FlowCtrlEditedSequenceTest, testing::ValuesIn(editedSequenceCases),
                         ParamName<&EditedSequenceCase::name>());

TEST_F(FlowCtrlModelTest, AModelSavedMidRunContinuesWithTheSameSharesAndTimes) {
    addDrains();
    flow->setKindOwned(FlowCtrl::exitSide, FlowStrategy::percentage, true);
    setExitList({50, 30, 20});
    ASSERT_EQ(enteredDuring(45).size(), 5u);
    const std::string text = reload();
    EXPECT_NE(text.find("\nexitData 3 "), std::string::npos) << text;
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const std::string name = "Drain" + std::to_string(i + 1);
        stations[i] = dynamic_cast<Node*>(frame->findChild(name.c_str()));
        ASSERT_NE(stations[i], nullptr) << name;
    }
    const std::vector<Entry> expected = {{1, 50}, {3, 60}, {1, 70}, {2, 80}, {1, 90}};
    EXPECT_EQ(enteredDuring(100, false), expected);
}

TEST_F(FlowCtrlModelTest, ADistributionDrawsTheSuccessorAndANumberBeyondThemIsNoValidExit) {
    addDrains();
    flow->setKindOwned(FlowCtrl::exitSide, FlowStrategy::byDistribution, true);
    flow->strategy(FlowCtrl::exitSide).distribution().setConstant(2);
    EXPECT_EQ(stationsOf(enteredDuring(25)), (std::vector<int>{2, 2, 2}));

    flow->strategy(FlowCtrl::exitSide).distribution().setConstant(4);
    EXPECT_TRUE(enteredDuring(25).empty());
    EXPECT_NE(console.output.find("Flow: 4 is no valid exit."), std::string::npos)
        << console.output;
    EXPECT_EQ(flow->blockingList()->count(), 1u) << "the unit stays in the source";
}

TEST_F(FlowCtrlModelTest, ADistributionThatKeepsDrawingATriedSuccessorStopsAfterTheSamples) {
    addDrains();
    flow->setKindOwned(FlowCtrl::exitSide, FlowStrategy::byDistribution, true);
    flow->strategy(FlowCtrl::exitSide).distribution().setConstant(2);
    ASSERT_TRUE(NwObjRequest("EntranceLocked").boolean(true).assign(*stations[1]));
    EXPECT_TRUE(enteredDuring(5).empty());
    EXPECT_NE(console.output.find("Flow:\nThe maximum number of consecutive trials for sampling"),
              std::string::npos)
        << console.output;
    EXPECT_EQ(console.output.find("is no valid exit"), std::string::npos) << console.output;
    EXPECT_EQ(flow->blockingList()->count(), 1u) << "the unit stays in the source";
}

TEST_F(FlowCtrlModelTest, TheDialogPreviewAfterPartsWentToOneOneAndTwoAimsAtThree) {
    addDrains();
    flow->setKindOwned(FlowCtrl::exitSide, FlowStrategy::percentage, true);
    setExitList({50, 30, 20});
    ASSERT_TRUE(NwObjRequest("EntranceLocked").boolean(true).assign(*stations[2]));
    ASSERT_EQ(stationsOf(enteredDuring(25)), (std::vector<int>{1, 2, 1}));
    ASSERT_TRUE(NwObjRequest("EntranceLocked").boolean(false).assign(*stations[2]));
    RecordingFlowCtrlPages pages;
    flow->onDialogEvent(FlowCtrl::dialogFill, pages);
    EXPECT_EQ(pages.exit.preview, "Next aimed successor: 3");
}

// A choice that meets a number, row or value it cannot use says so on the console.
struct UnmetChoice {
    const char* name;
    FlowCtrl::Side side;
    std::int32_t kind;
    const char* message;
    // The distribution's value, for that kind.
    double drawn = 4;
};

const UnmetChoice unmetChoices[] = {
    {"entry_distribution_beyond_the_predecessors", FlowCtrl::entrySide,
     FlowStrategy::byDistribution, "Flow: 4 is no valid entry."},
    {"entry_distribution_beyond_64_bits", FlowCtrl::entrySide, FlowStrategy::byDistribution,
     "Flow: 0 is no valid entry.", 1e30},
    {"no_row_and_a_default_successor_below_1", FlowCtrl::exitSide, FlowStrategy::byUnitName,
     "Error in 'Flow': Cannot determine a successor for the MU 'Part'."},
    {"occupation_of_a_drain_without_statistics", FlowCtrl::exitSide, FlowStrategy::byProperty,
     "The statistics for the object Drain1 is not enabled."},
};

class FlowCtrlUnmetChoiceTest : public FlowCtrlModelTest,
                                public testing::WithParamInterface<UnmetChoice> {};

TEST_P(FlowCtrlUnmetChoiceTest, IsReported) {
    const UnmetChoice& c = GetParam();
    addDrains();
    flow->setKindOwned(c.side, c.kind, true);
    FlowStrategy& strategy = flow->strategy(c.side);
    if (c.kind == FlowStrategy::byDistribution) {
        strategy.distribution().setConstant(c.drawn);
        ASSERT_EQ(flow->setBlocking(c.side, true, true), nullptr);
    } else if (c.kind == FlowStrategy::byUnitName) {
        flow->setDefaultSuccessor(-1);
    } else {
        flow->setSelectionProperty(c.side, 5, true);
        ASSERT_TRUE(NwObjRequest("ResStatOn").boolean(false).assign(*stations[0]));
    }
    run(5, [] {});
    EXPECT_NE(console.output.find(c.message), std::string::npos) << console.output;
}

INSTANTIATE_TEST_SUITE_P(Kinds, FlowCtrlUnmetChoiceTest, testing::ValuesIn(unmetChoices),
                         ParamName<&UnmetChoice::name>());

TEST_F(FlowCtrlModelTest, AllSuccessorsGetTheUnitOrACopyOfItOrNoneDoes) {
    addDrains();
    ASSERT_TRUE(NwObjRequest("ExitBehavior").text("AllSuccessors").assign(*flow));
    const std::vector<Entry> expected = {{1, 0},  {2, 0},  {3, 0},  {1, 10}, {2, 10},
                                         {3, 10}, {1, 20}, {2, 20}, {3, 20}};
    EXPECT_EQ(enteredDuring(25), expected);
    EXPECT_EQ(log.created.size(), 9u) << "two copies of each of three parts";
    EXPECT_EQ(log.deleted, (std::vector<double>{0, 0, 0, 10, 10, 10, 20, 20, 20}));
    // The copies came out of the flow control's own station, which is empty again and no
    // longer the flow control's carrier.
    const SingleCarrier* internal = flow->internalStation();
    ASSERT_NE(internal, nullptr);
    EXPECT_EQ(internal->statistics()->entries(), 6);
    EXPECT_EQ(internal->getElement()->unitCount(), 0);
    EXPECT_EQ(flow->getCarrier(), nullptr);

    ASSERT_TRUE(NwObjRequest("EntranceLocked").boolean(true).assign(*stations[2]));
    EXPECT_TRUE(enteredDuring(25).empty());
    EXPECT_EQ(flow->blockingList()->count(), 1u) << "the source holds its part";
}

TEST_F(FlowCtrlModelTest, OnlyTheExitKindsThatCopyHaveAnInternalStation) {
    const std::pair<const char*, bool> kinds[] = {{"AllSuccessors", true},
                                                  {"Cyclic", false},
                                                  {"MethodThenFirst", true},
                                                  {"Percentage", false}};
    for (const auto& [kind, internal] : kinds) {
        ASSERT_TRUE(NwObjRequest("ExitBehavior").text(kind).assign(*flow)) << kind;
        EXPECT_EQ(flow->internalStation() != nullptr, internal) << kind;
        EXPECT_EQ(flow->getCarrier(), nullptr) << kind;
    }
}

TEST_F(FlowCtrlModelTest, ACopyThatItsSuccessorNoLongerTakesIsDeleted) {
    // Successor 2 leads through a second flow control to the place that successor 1 fills
    // with the part itself: the copy finds it full.
    auto* place = add<Place>("Place");
    carrierOf(place).procTime().setConstant(100);
    auto* second = add<FlowCtrl>("Second");
    connect(flow, place);
    connect(flow, second);
    connect(second, place);
    stations.push_back(place);
    ASSERT_TRUE(NwObjRequest("ExitBehavior").text("AllSuccessors").assign(*flow));
    const std::vector<Entry> expected = {{1, 0}};
    EXPECT_EQ(enteredDuring(5), expected);
    // Only the part in the place is left; the copy went at once.
    EXPECT_EQ(log.created.size(), 2u);
    EXPECT_EQ(log.created.size() - log.deleted.size(), 1u);
}

TEST_F(FlowCtrlModelTest, PartsPassThroughTheFrameEntrancesBehindTheFlowControl) {
    // Successor 2 is a drain inside a frame, reached through the frame's entrance.
    auto* cell = add<Network>("Cell");
    auto inCell = [&](NwObj* made, const char* name) {
        made->setName(name, 4);
        EXPECT_TRUE(cell->insertChild(made, false)) << name;
        return made;
    };
    auto* gate = inCell(new Interface(nullptr, NwObj::modeDerive), "Gate");
    auto* inside = static_cast<Node*>(inCell(new Drain(nullptr, NwObj::modeDerive), "Inside"));
    stations.push_back(add<Drain>("Drain1"));
    connect(flow, stations.back());
    connect(flow, gate);
    connect(gate, inside);
    stations.push_back(inside);
    EXPECT_EQ(stationsOf(enteredDuring(35)), (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(FlowCtrlModelTest, AnAssemblyStationBehindAFlowControlTakesItsPartsThroughIt) {
    // Main parts come straight from a source of their own, one every 10 s from 5 on; the
    // mounting parts come through the flow control and wait there until a main part is in.
    auto* assembler = add<NwAssembler>("Assembly");
    auto* mainSource = add<NwSource>("SourceM");
    mainSource->path().assignObject(part);
    mainSource->setNumber(-1);
    mainSource->interval().setConstant(10);
    mainSource->start().setConstant(5);
    connect(mainSource, assembler);
    connect(flow, assembler);
    carrierOf(assembler).procTime().setConstant(2);
    connect(assembler, add<Drain>("Drain"));
    run(30);
    EXPECT_EQ(log.deleted, (std::vector<double>{7, 7, 17, 17, 27, 27}));
    EXPECT_TRUE(console.output.empty()) << console.output;
}

// The parts are named "Part".
struct AttributeCase {
    const char* name;
    const char* kind;
    // The rows: a name, for the attribute kind also the value, and the successor.
    std::vector<std::vector<const char*>> rows;
    std::int32_t defaultSuccessor;
    std::vector<int> entered;
};

const AttributeCase attributeCases[] = {
    {"unit_name", "ByUnitName", {{"Other", "2"}, {"part", "3"}}, 1, {3, 3, 3}},
    {"no_unit_name_matches", "ByUnitName", {{"Other", "3"}}, 2, {2, 2, 2}},
    {"attribute_value",
     "ByAttributeValue",
     {{"Name", "Other", "3"}, {"Name", "Part", "2"}},
     1,
     {2, 2, 2}},
    {"no_attribute_value_matches", "ByAttributeValue", {{"Name", "Other", "2"}}, 3, {3, 3, 3}},
};

class FlowCtrlAttributeTest : public FlowCtrlModelTest,
                              public ::testing::WithParamInterface<AttributeCase> {};

TEST_P(FlowCtrlAttributeTest, TheRowTheUnitMatchesGivesTheSuccessor) {
    const AttributeCase& c = GetParam();
    addDrains();
    ASSERT_TRUE(NwObjRequest("ExitBehavior").text(c.kind).assign(*flow));
    ASSERT_TRUE(NwObjRequest("DefaultSuccessor").integer(c.defaultSuccessor).assign(*flow));
    auto* table = new Table(nullptr, List::copyMode);
    const auto last = static_cast<std::int32_t>(c.rows.front().size());
    table->setColumnDataType(1, ldtString);
    if (last == 3)
        table->setColumnDataType(2, ldtString);
    table->setColumnDataType(last, ldtInteger);
    for (std::size_t row = 0; row < c.rows.size(); ++row)
        for (std::int32_t column = 1; column <= last; ++column) {
            TransientObject cell;
            const char* text = c.rows[row][static_cast<std::size_t>(column) - 1];
            if (column == last)
                cell.setInteger(std::stoi(text));
            else
                cell.setString(text);
            table->setCell(column, static_cast<std::int32_t>(row) + 1, cell, false);
        }
    NwObjRequest set("setAttributeList");
    ASSERT_TRUE(set.list(table).call(*flow));
    EXPECT_EQ(set.error(), 0u) << set.errorText();
    table->releaseFrom(nullptr);
    EXPECT_EQ(stationsOf(enteredDuring(25)), c.entered);
    // The rows are kept with the model.
    const std::string text = reload();
    EXPECT_NE(text.find("\nattrLi " + std::to_string(c.rows.size())), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Kinds, FlowCtrlAttributeTest, ::testing::ValuesIn(attributeCases),
                         ParamName<&AttributeCase::name>());

TEST_F(FlowCtrlModelTest, AMethodWorksOnTheUnitBeforeItGoesToTheFirstSuccessor) {
    // The second flow control chooses by the name that the first one's method gives.
    auto* second = add<FlowCtrl>("Second");
    connect(flow, second);
    for (const char* name : {"Drain1", "Drain2"}) {
        stations.push_back(add<Drain>(name));
        connect(second, stations.back());
    }
    connect(flow, add<Drain>("Elsewhere"));
    method(frame, "Rename")->core().setSource("@.Name := \"Done\"");
    ASSERT_TRUE(NwObjRequest("ExitBehavior").text("MethodThenFirst").assign(*flow));
    ASSERT_TRUE(NwObjRequest("ExitSelectionMethod").text("Rename").assign(*flow));
    EXPECT_TRUE(flow->strategy(FlowCtrl::exitSide).blocking());
    ASSERT_TRUE(NwObjRequest("ExitBehavior").text("ByUnitName").assign(*second));
    MUAttributeList rows;
    TransientObject done;
    done.setString("Done");
    rows.append("Done", done, 2);
    second->setAttributeTable(rows);
    // Only a unit renamed before it is asked about passes: the default successor is locked.
    ASSERT_TRUE(NwObjRequest("EntranceLocked").boolean(true).assign(*stations[0]));
    EXPECT_EQ(stationsOf(enteredDuring(25)), (std::vector<int>{2, 2, 2}));
    // The copies asked on the way went again at once.
    EXPECT_EQ(log.created.size(), log.deleted.size());
    EXPECT_EQ(console.output, "");
}

struct MethodCase {
    const char* name;
    const char* source;
    bool blocking;
    std::vector<int> entered;
    const char* console;
};

const MethodCase methodCases[] = {
    // Not blocking, the method hears where the attempts stand: after 3 it tries 1.
    {"successor_after_the_cursor", "param r : integer -> integer\nreturn 3", false, {3, 3, 3}, ""},
    // The unit is "@".
    {"two_by_the_unit",
     "-> integer\nif @.Name = \"Part\" then return 2 end\nreturn 1",
     true,
     {2, 2, 2},
     ""},
    {"text_returned",
     "-> string\nreturn \"two\"",
     true,
     {},
     "Flow: Wrong return value of method Choose: 'integer' expected."},
};

class FlowCtrlMethodTest : public FlowCtrlModelTest,
                           public ::testing::WithParamInterface<MethodCase> {};

TEST_P(FlowCtrlMethodTest, TheMethodReturnsTheSuccessor) {
    const MethodCase& c = GetParam();
    addDrains();
    method(frame, "Choose")->core().setSource(c.source);
    ASSERT_TRUE(NwObjRequest("ExitBehavior").text("ByMethod").assign(*flow));
    ASSERT_TRUE(NwObjRequest("ExitSelectionMethod").text("Choose").assign(*flow));
    ASSERT_EQ(flow->setBlocking(FlowCtrl::exitSide, c.blocking, true), nullptr);
    EXPECT_EQ(stationsOf(enteredDuring(25)), c.entered);
    EXPECT_NE(console.output.find(c.console), std::string::npos) << console.output;
}

INSTANTIATE_TEST_SUITE_P(Kinds, FlowCtrlMethodTest, ::testing::ValuesIn(methodCases),
                         ParamName<&MethodCase::name>());

struct ExitCase {
    const char* name;
    std::int32_t kind;
    std::vector<double> list;
    // The drain whose entrance is locked, 0 for none.
    int locked;
    std::vector<int> entered;
};

const ExitCase exitCases[] = {
    {"cyclic", FlowStrategy::cyclic, {}, 0, {1, 2, 3, 1}},
    {"cyclic_passing_a_full_successor", FlowStrategy::cyclic, {}, 2, {1, 3, 1, 3}},
    {"first_free", FlowStrategy::firstFree, {}, 0, {1, 1, 1, 1}},
    {"first_free_passing_a_full_successor", FlowStrategy::firstFree, {}, 1, {2, 2, 2, 2}},
    {"sequence", FlowStrategy::sequence, {2, 2, 1}, 0, {2, 2, 1, 2}},
    {"least_recently_used", FlowStrategy::leastRecentlyUsed, {}, 0, {1, 2, 3, 1}},
    {"most_recently_used", FlowStrategy::mostRecentlyUsed, {}, 0, {1, 1, 1, 1}},
    {"percentage_passing_a_full_successor",
     FlowStrategy::percentage,
     {50, 30, 20},
     1,
     {2, 3, 2, 3}},
};

class FlowCtrlExitTest : public FlowCtrlModelTest,
                         public ::testing::WithParamInterface<ExitCase> {};

TEST_P(FlowCtrlExitTest, SendsThePartsToTheSuccessorsOfItsRule) {
    const ExitCase& c = GetParam();
    addDrains();
    flow->setKindOwned(FlowCtrl::exitSide, c.kind, true);
    if (!c.list.empty())
        setExitList(c.list);
    if (c.locked) {
        ASSERT_TRUE(NwObjRequest("EntranceLocked").boolean(true).assign(*stations[c.locked - 1]));
    }
    EXPECT_EQ(stationsOf(enteredDuring(35)), c.entered);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FlowCtrlExitTest, ::testing::ValuesIn(exitCases),
                         ParamName<&ExitCase::name>());

// Places of 3 s, 1 s and 2 s behind the flow control, each emptied into a drain before the next
// part comes: a choice by processing time draws each place's time for the part.
struct PropertyCase {
    const char* name;
    const char* property;
    std::vector<int> entered;
};

const PropertyCase propertyCases[] = {
    {"shortest_processing_time", "MinProcessingTime", {2, 2, 2}},
    {"longest_processing_time", "MaxProcessingTime", {1, 1, 1}},
};

class FlowCtrlPropertyTest : public FlowCtrlModelTest,
                             public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(FlowCtrlPropertyTest, TheExitTriesTheSuccessorsInTheOrderOfTheirTimes) {
    const PropertyCase& c = GetParam();
    for (double time : {3.0, 1.0, 2.0}) {
        auto* place = add<Place>(("Place" + std::to_string(stations.size() + 1)).c_str());
        carrierOf(place).procTime().setConstant(time);
        connect(flow, place);
        connect(place, add<Drain>(("Drain" + std::to_string(stations.size() + 1)).c_str()));
        stations.push_back(place);
    }
    ASSERT_TRUE(NwObjRequest("ExitSelectionProperty").text(c.property).assign(*flow));
    ASSERT_EQ(flow->strategy(FlowCtrl::exitSide).kind(), FlowStrategy::byProperty);
    EXPECT_EQ(stationsOf(enteredDuring(25)), c.entered);
}

INSTANTIATE_TEST_SUITE_P(Properties, FlowCtrlPropertyTest, ::testing::ValuesIn(propertyCases),
                         ParamName<&PropertyCase::name>());

// Sources A and B send to one place through a flow control whose entry takes them in turn and
// insists on the one it aims at.
class FlowCtrlBlockingEntryTest : public FlowCtrlModelTest {
protected:
    void SetUp() override {
        FlowCtrlModelTest::SetUp();
        second = add<NwSource>("SourceB");
        second->path().assignObject(part);
        second->setNumber(-1);
        second->interval().setConstant(10);
        connect(second, flow);
        auto* place = add<Place>("Place");
        carrierOf(place).procTime().setConstant(4);
        connect(flow, place);
        connect(place, add<Drain>("Drain"));
        stations.push_back(place);
        ASSERT_EQ(flow->setBlocking(FlowCtrl::entrySide, true, true), nullptr);
    }

    NwSource* second = nullptr;
    Place* place() { return static_cast<Place*>(stations.front()); }
};

TEST_F(FlowCtrlBlockingEntryTest, ThePlaceTakesThePartsOfTheAimedSourceInTurn) {
    // B's part of 0 waits while A is aimed and the place busy; the place frees at 4 and lets it
    // in, and A is aimed again for the part of 10.
    const std::vector<Entry> expected = {{1, 0}, {1, 4}, {1, 10}, {1, 14}, {1, 20}, {1, 24}};
    EXPECT_EQ(enteredDuring(25), expected);
    EXPECT_EQ(flow->strategy(FlowCtrl::entrySide).cursor(), 1);
}

TEST_F(FlowCtrlBlockingEntryTest, AFasterSourceWaitsForItsTurn) {
    // B makes a part every 5 s, but after each of B's parts the entry aims at A: B's part waits
    // until A's has passed and then for the place, which works for 1 s.
    second->interval().setConstant(5);
    carrierOf(place()).procTime().setConstant(1);
    const std::vector<Entry> expected = {{1, 0}, {1, 1}, {1, 10}, {1, 11}, {1, 20}, {1, 21}};
    EXPECT_EQ(enteredDuring(25), expected);
}

TEST_F(FlowCtrlBlockingEntryTest,
       APartThatWaitsRegistersAtTheFlowControlAndTheFlowControlAtThePlace) {
    enteredDuring(2);
    ASSERT_EQ(flow->blockingList()->count(), 1u);
    EXPECT_EQ(flow->blockBegin(), 0);
    EXPECT_TRUE(flow->isBlocking());
    // The waiting part sits in source B.
    auto* waiting = static_cast<MatToken*>(flow->blockingList()->at(0));
    EXPECT_EQ(waiting->containerNode(), second);
    NwObjRequest starttime("BlockingStarttime");
    ASSERT_TRUE(starttime.call(*flow));
    EXPECT_EQ(starttime.result().getKind(), TransientObject::kindTime);
    EXPECT_EQ(starttime.result().numericValue(), 0);
    NwObjRequest list("fwBlockList");
    ASSERT_TRUE(list.call(*flow));
    ASSERT_EQ(list.result().elementCount(), 1);
}

TEST_F(FlowCtrlBlockingEntryTest, TheBlockingTableShowsTheWaitingPartAndWhenItBeganToWait) {
    enteredDuring(2);
    ASSERT_EQ(flow->blockingList()->count(), 1u);
    List* table = flow->newBlockingTable();
    EXPECT_EQ(std::string(table->name()), std::string(flow->getName()) + ".fwBlockList");
    EXPECT_EQ(table->editMode(), 0) << "read-only";
    EXPECT_EQ(table->lastUsedRow(), 1);
    TransientObject cell;
    table->getCell(1, 1, cell);
    ASSERT_EQ(cell.getKind(), TransientObject::kindPathVar) << "the waiting part, not nothing";
    EXPECT_EQ(cell.getPathVar()->linkedObject(), flow->blockingList()->at(0));
    table->getCell(1, 0, cell);
    EXPECT_STREQ(cell.getString(), "Object");
    table->getCell(2, 0, cell);
    EXPECT_STREQ(cell.getString(), "Time");
    table->getCell(2, 1, cell);
    EXPECT_EQ(cell.getKind(), TransientObject::kindTime);
    EXPECT_EQ(cell.numericValue(), 0);
    table->releaseFrom(nullptr);
}

TEST_F(FlowCtrlBlockingEntryTest, TheBlockingListMemberEmptiesTheTableItFills) {
    enteredDuring(2);
    Table table(nullptr, List::copyMode);
    TransientObject old;
    old.setString("old");
    table.setCell(3, 5, old, false);
    ASSERT_TRUE(NwObjRequest("fwBlockList").list(&table).call(*flow));
    EXPECT_EQ(table.lastUsedRow(), 1);
    EXPECT_EQ(table.lastUsedColumn(), 2);
}

// Three sources send to a place that works for 25 s through a flow control whose entry does not
// block: while the place works the other sources' parts wait, and each time it frees up the
// entry strategy picks the one that goes, one per unblock event.
struct ReleaseCase {
    const char* name;
    const char* entry;
    // The sources whose parts the place takes, in turn.
    std::vector<std::string> entered;
};

const ReleaseCase releaseCases[] = {
    // After A delivered, B is next in turn, then C.
    {"cyclic", "Cyclic", {"A", "B", "C", "A"}},
    // B and C began to wait at 0, A's next part at 10.
    {"in_waiting_order", "InWaitingOrder", {"A", "B", "C", "A"}},
    // The predecessor that delivered last is tried first.
    {"most_recently_used", "MostRecentlyUsed", {"A", "A", "A", "A"}},
    {"least_recently_used", "LeastRecentlyUsed", {"A", "B", "C", "A"}},
    {"first_free", "FirstFree", {"A", "A", "A", "A"}},
};

class FlowCtrlReleaseTest : public FlowCtrlModelTest,
                            public ::testing::WithParamInterface<ReleaseCase> {
protected:
    void SetUp() override {
        FlowCtrlModelTest::SetUp();
        // The fixture's source is A; B and C make parts of their own classes.
        source->path().assignObject(partNamed("A"));
        for (const char* name : {"B", "C"}) {
            auto* next = add<NwSource>((std::string("Source") + name).c_str());
            next->path().assignObject(partNamed(name));
            next->setNumber(-1);
            next->interval().setConstant(10);
            connect(next, flow);
        }
        place = add<Place>("Place");
        carrierOf(place).procTime().setConstant(25);
        connect(flow, place);
        connect(place, add<Drain>("Drain"));
    }

    LoggedPart* partNamed(const char* name) {
        auto* made = new LoggedPart(log);
        made->setName(name, 4);
        EXPECT_TRUE(root->adopt(made, false));
        return made;
    }

    // The names of the parts the place takes, in turn.
    std::vector<std::string> takenDuring(double end) {
        std::vector<std::string> taken;
        std::int32_t counted = 0;
        run(end, [&] {
            const std::int32_t now = carrierOf(place).statistics()->entries();
            if (now == counted)
                return;
            counted = now;
            MatToken* unit = carrierOf(place).getElement()->unitAt(0);
            taken.push_back(unit ? unit->getName() : "?");
        });
        return taken;
    }

    Place* place = nullptr;
};

TEST_P(FlowCtrlReleaseTest, TheEntryStrategyPicksThePartThatGoesWhenThePlaceFreesUp) {
    ASSERT_TRUE(NwObjRequest("EntryBehavior").text(GetParam().entry).assign(*flow));
    EXPECT_EQ(takenDuring(80), GetParam().entered);
    EXPECT_FALSE(flow->strategy(FlowCtrl::entrySide).blocking());
}

INSTANTIATE_TEST_SUITE_P(Kinds, FlowCtrlReleaseTest, ::testing::ValuesIn(releaseCases),
                         ParamName<&ReleaseCase::name>());

} // namespace flow_ctrl_model_test
