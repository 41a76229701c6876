// A station with three successors passes the parts of a source on by each exit strategy: which
// successor takes which part follows from the rule, its settings and what the successors are
// like. The source makes a part every minute, the station works on each for 10 s.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

// Named, so that the cases do not meet other tests' names in a unity batch.
namespace exit_strategy_model_test {

using Settings = MatCarrierSelection;

SingleCarrier& carrierOf(Place* place) {
    return static_cast<SingleCarrier&>(*place->getCarrier());
}

class ExitStrategyModelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        auto* source = add<NwSource>("Source");
        station = add<Place>("Station");
        drain = add<Drain>("Drain");
        connect(source, station);
        source->path().assignObject(part);
        source->setNumber(-1);
        carrierOf(station).procTime().setConstant(10);
        for (const char* name : {"A", "B", "C"})
            successors.push_back(add<Place>(name));
    }

    // The station's successors, in turn, each passing its parts to the drain.
    void joinSuccessors() {
        for (Place* successor : successors) {
            connect(station, successor);
            connect(successor, drain);
        }
    }

    Settings& exitStrategy() { return *carrierOf(station).exitStrategy(); }

    // The parts are red; each row sends the parts of its colour to its successor.
    void colourParts(Settings::MUAttributeData& rows,
                     const std::vector<std::pair<const char*, std::int32_t>>& successorsOf) {
        part->insertAttribute(part->newAttribute("Colour", FreeAttr::typeString), -1);
        TransientObject red;
        red.setString("red");
        ZYQ_TableString colour("Colour");
        ASSERT_TRUE(part->findAttribute(colour.getEntry())->setValue(red));
        for (const auto& [name, successor] : successorsOf) {
            TransientObject value;
            value.setString(name);
            rows.list->append("Colour", value, successor);
        }
    }

    // The successors the parts enter, numbered from 1, in the order they enter them.
    std::vector<int> enteredDuring(double end) {
        std::vector<int> entered;
        std::vector<std::int32_t> counted(successors.size(), 0);
        run(end, [&] {
            for (std::size_t i = 0; i < successors.size(); ++i) {
                const std::int32_t now = carrierOf(successors[i]).statistics()->entries();
                for (; counted[i] < now; ++counted[i])
                    entered.push_back(static_cast<int>(i) + 1);
            }
        });
        return entered;
    }

    Place* station = nullptr;
    Drain* drain = nullptr;
    std::vector<Place*> successors;
};

struct RuleCase {
    const char* name;
    const char* kind;
    bool blocking;
    // What the rule needs: the successor numbers of a sequence, the percentages of a ratio or
    // of a random rule; for the attribute rule the successors of the rows for blue and for red
    // parts (the parts are red).
    std::vector<double> settings;
    // The successors' processing and set-up times.
    std::array<double, 3> procTimes;
    std::array<double, 3> setUpTimes;
    // The successors that the first twelve parts enter, in turn.
    std::vector<int> entered;
};

// Successors that work for 5 s are free whenever a part comes; those that work for 100 s or
// more are not, for one or more parts. Places book no occupation, so the occupation rules find
// their successors alike and take them in the order of equal candidates.
const RuleCase ruleCases[] = {
    {"cyclic", "cyclic", true, {}, {5, 5, 5}, {}, {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}},
    {"cyclic_skipping", "cyclic", false, {}, {5, 200, 5}, {}, {1, 2, 3, 1, 3, 1, 2, 3, 1, 3, 1, 2}},
    {"linear", "linear", true, {}, {5, 5, 5}, {}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"linear_skipping",
     "linear",
     false,
     {},
     {100, 100, 100},
     {},
     {1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2}},
    {"abs_ratio",
     "abs_ratio",
     true,
     {50, 30, 20},
     {5, 5, 5},
     {},
     {1, 2, 3, 1, 1, 2, 1, 3, 2, 1, 1, 2}},
    // Shares among the successors that are free, the first one competing with its count again
    // once it is free.
    {"abs_ratio_skipping",
     "abs_ratio",
     false,
     {50, 30, 20},
     {100, 5, 5},
     {},
     {1, 2, 3, 1, 2, 1, 3, 1, 2, 1, 2, 1}},
    {"cyclic_sequence",
     "cyclic_sequence",
     true,
     {2, 2, 1},
     {5, 5, 5},
     {},
     {2, 2, 1, 2, 2, 1, 2, 2, 1, 2, 2, 1}},
    // The sequence's second entry names no successor: the part it falls to waits at every
    // successor and goes to the first one that wakes it, the busy first successor as the part
    // before leaves it.
    {"cyclic_sequence_naming_no_successor",
     "cyclic_sequence",
     true,
     {1, 5, 2},
     {100, 5, 5},
     {},
     {1, 1, 2, 1, 1, 2, 1, 1, 2, 1, 1}},
    {"linear_sequence",
     "linear_sequence",
     true,
     {3, 1},
     {5, 5, 5},
     {},
     {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
    {"random", "random", true, {0, 1, 0}, {5, 5, 5}, {}, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    {"least_recent_demand",
     "least_recent_demand",
     true,
     {},
     {5, 5, 5},
     {},
     {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}},
    {"least_recent_demand_skipping",
     "least_recent_demand",
     false,
     {},
     {250, 5, 5},
     {},
     {1, 2, 3, 2, 3, 1, 2, 3, 2, 3, 1, 2}},
    {"most_recent_demand",
     "most_recent_demand",
     true,
     {},
     {5, 5, 5},
     {},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"min_contents",
     "min_contents",
     true,
     {},
     {100, 100, 100},
     {},
     {1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2}},
    // Each part waits for the first successor, which holds the one before.
    {"max_contents", "max_contents", true, {}, {100, 100, 100}, {}, {1, 1, 1, 1, 1, 1, 1, 1}},
    {"min_rel_occu",
     "min_rel_occu",
     true,
     {},
     {40, 20, 30},
     {},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"max_rel_occu",
     "max_rel_occu",
     true,
     {},
     {40, 20, 30},
     {},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"min_num_in", "min_num_in", true, {}, {5, 5, 5}, {}, {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}},
    {"max_num_in", "max_num_in", true, {}, {5, 5, 5}, {}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"min_proc_time",
     "min_proc_time",
     true,
     {},
     {30, 10, 20},
     {},
     {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    {"max_proc_time",
     "max_proc_time",
     true,
     {},
     {30, 10, 20},
     {},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"max_proc_time_skipping",
     "max_proc_time",
     false,
     {},
     {100, 10, 20},
     {},
     {1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3}},
    {"min_set_up_time",
     "min_set_up_time",
     true,
     {},
     {5, 5, 5},
     {30, 10, 20},
     {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    // Set up for the parts, a successor needs no more set-up time.
    {"max_set_up_time",
     "max_set_up_time",
     true,
     {},
     {5, 5, 5},
     {30, 10, 20},
     {1, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"mu_attribute",
     "mu_attribute",
     true,
     {1, 3},
     {5, 5, 5},
     {},
     {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
};

class ExitRuleTest : public ExitStrategyModelTest, public testing::WithParamInterface<RuleCase> {};

TEST_P(ExitRuleTest, TheRuleDecidesWhichSuccessorTakesEachPart) {
    const RuleCase& rule = GetParam();
    joinSuccessors();
    Settings& exit = exitStrategy();
    exit.setKind(Settings::kindNamed(rule.kind));
    exit.setBlocking(rule.blocking);
    Settings::BehaviorData& data = exit.ownData();
    if (auto* ratio = dynamic_cast<Settings::NomRatioData*>(&data))
        ratio->percentages = rule.settings;
    else if (auto* weights = dynamic_cast<Settings::RandomData*>(&data))
        weights->weights = rule.settings;
    else if (auto* sequence = dynamic_cast<Settings::SequenceData*>(&data))
        for (double number : rule.settings)
            sequence->entries.push_back(static_cast<std::int32_t>(number) - 1);
    else if (auto* rows = dynamic_cast<Settings::MUAttributeData*>(&data))
        colourParts(*rows, {{"blue", static_cast<std::int32_t>(rule.settings[0])},
                            {"red", static_cast<std::int32_t>(rule.settings[1])}});
    exit.rebuildIterator();
    for (std::size_t i = 0; i < successors.size(); ++i) {
        carrierOf(successors[i]).procTime().setConstant(rule.procTimes[i]);
        carrierOf(successors[i]).prepTime().setConstant(rule.setUpTimes[i]);
    }
    EXPECT_EQ(enteredDuring(60 * 12), rule.entered);
    EXPECT_EQ(console.output, "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExitRuleTest, testing::ValuesIn(ruleCases),
                         ParamName<&RuleCase::name>());

// Kinds that only files know have no rule: the station says so once a run and keeps its parts.
struct NoRuleCase {
    std::uint8_t kind;
    // The console line, with the station's path for {station}.
    const char* notice;
};

class KindWithoutARuleTest : public ExitStrategyModelTest,
                             public testing::WithParamInterface<NoRuleCase> {};

TEST_P(KindWithoutARuleTest, PassesNoPartsAndSaysSoOnceARun) {
    joinSuccessors();
    exitStrategy().setKind(GetParam().kind);
    std::string notice = GetParam().notice;
    notice.replace(notice.find("{station}"), 9, station->getPath().value_or(""));
    for (int runs = 0; runs < 2; ++runs) {
        console.output.clear();
        EXPECT_EQ(enteredDuring(60 * 5), std::vector<int>{});
        EXPECT_EQ(console.output, notice);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KindWithoutARuleTest,
    testing::Values(NoRuleCase{Settings::relRatio, "The exit strategy \"rel_ratio\" of '{station}' "
                                                   "has no rule: no units leave by it.\n"},
                    NoRuleCase{Settings::minNumOut, "The exit strategy \"min_num_out\" of "
                                                    "'{station}' has no rule: no units leave by "
                                                    "it.\n"},
                    NoRuleCase{Settings::maxNumOut, "The exit strategy \"max_num_out\" of "
                                                    "'{station}' has no rule: no units leave by "
                                                    "it.\n"},
                    NoRuleCase{Settings::unknownKind,
                               "The exit strategy of '{station}' is of an unknown kind and has "
                               "no rule: no units leave by it.\n"}),
    [](const testing::TestParamInfo<NoRuleCase>& info) { return std::to_string(info.param.kind); });

// The occupation rules measure the net relative occupation of each successor since the
// statistics start; the places book none themselves, so the test books it.
TEST_F(ExitStrategyModelTest, TheOccupationRulesTakeTheLeastOrMostOccupiedSuccessor) {
    joinSuccessors();
    const std::array<double, 3> occupied = {20, 10, 40};
    for (std::uint8_t kind : {13, 14}) {
        exitStrategy().setKind(kind);
        run(100);
        for (std::size_t i = 0; i < successors.size(); ++i)
            carrierOf(successors[i]).statistics()->addToOccupation(occupied[i], false);
        NwArc* chosen = exitStrategy().chooseSuccessor();
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->succNode(), successors[kind == 13 ? 1 : 2]) << int{kind};
    }
}

// The ratio rule keeps a count per successor: successors joined or taken away after the rule
// was set take part in the shares as they are.
TEST_F(ExitStrategyModelTest, ARatioSetBeforeItsSuccessorsAreJoinedSharesAmongThem) {
    Settings& exit = exitStrategy();
    exit.setKind(Settings::absRatio);
    static_cast<Settings::NomRatioData&>(exit.ownData()).percentages = {50, 30, 20};
    exit.rebuildIterator();
    joinSuccessors();
    EXPECT_EQ(enteredDuring(60 * 10), (std::vector<int>{1, 2, 3, 1, 1, 2, 1, 3, 2, 1}));

    // Without the last successor, the first two share as 50 to 30.
    station->successors().at(2)->destroyNow();
    EXPECT_EQ(enteredDuring(60 * 8), (std::vector<int>{1, 2, 1, 1, 2, 1, 2, 1}));
}

// The successors are busy when the second part is ready, so the choice by contents waits with a
// pass under way; the file keeps the choice, never the pass.
TEST_F(ExitStrategyModelTest, APropertyRuleSavesItsChoiceWithoutItsPass) {
    joinSuccessors();
    for (Place* successor : successors)
        carrierOf(successor).procTime().setConstant(1000);
    exitStrategy().setKind(11);
    run(60 * 3 + 30);
    ASSERT_GT(carrierOf(station).unitCount(), 0u) << "a part waits for a successor";
    const std::string text = reload();
    EXPECT_NE(text.find("min_contents"), std::string::npos);
    EXPECT_EQ(text.find("Sel_incPriority"), std::string::npos);
    EXPECT_EQ(reload(), text);
}

// The objects of a reloaded model go with the test; their numbers go as the read ends, so that a
// later read that registers the same numbers finds its own objects.
TEST_F(ExitStrategyModelTest, AReloadLeavesNoObjectNumbersForALaterRead) {
    joinSuccessors();
    run(60 * 3 + 30);
    reload();
    EXPECT_TRUE(ObjFileReader::savedObjects().empty());
}

// A part that the attribute rule cannot pass on, its successors busy for 1000 s, waits only at
// the successors that rows for its colour send it to, and at the rule's default successor when
// no row does; the free successors do not wake it. The part made at 120 s waits at the station.
struct AttributeWaitCase {
    const char* name;
    std::vector<std::pair<const char*, std::int32_t>> rows;
    std::int32_t defaultSuccessor;
    std::vector<int> busy;
    std::vector<int> waitedAt;
    // Whether the rule waits for the successor it chose.
    bool blocking = false;
};

const AttributeWaitCase attributeWaitCases[] = {
    {"at_the_rows_successor", {{"blue", 1}, {"red", 3}}, 1, {3}, {3}},
    {"at_each_rows_successor", {{"red", 2}, {"red", 3}, {"blue", 1}}, 1, {2, 3}, {2, 3}},
    {"at_the_default_without_a_row", {{"blue", 3}}, 2, {2}, {2}},
    // Waiting for its choice, the rule binds the part to the first row for its colour.
    {"only_at_the_first_rows_successor_when_blocking",
     {{"red", 2}, {"red", 3}, {"blue", 1}},
     1,
     {2, 3},
     {2},
     true},
    {"at_the_default_without_a_row_when_blocking", {{"blue", 3}}, 2, {2}, {2}, true},
};

class AttributeWaitTest : public ExitStrategyModelTest,
                          public testing::WithParamInterface<AttributeWaitCase> {};

TEST_P(AttributeWaitTest, APartWaitsOnlyWhereTheRuleWouldSendIt) {
    const AttributeWaitCase& given = GetParam();
    joinSuccessors();
    Settings& exit = exitStrategy();
    exit.setKind(Settings::muAttribute);
    exit.setBlocking(given.blocking);
    auto& rows = static_cast<Settings::MUAttributeData&>(exit.ownData());
    colourParts(rows, given.rows);
    rows.defaultSuccessor = given.defaultSuccessor;
    exit.rebuildIterator();
    for (int busy : given.busy)
        carrierOf(successors[static_cast<std::size_t>(busy) - 1]).procTime().setConstant(1000);
    run(60 * 2 + 20);
    MatToken* waiting = carrierOf(station).getElement()->unitAt(0);
    ASSERT_NE(waiting, nullptr);
    std::vector<int> waitedAt;
    for (std::size_t i = 0; i < successors.size(); ++i) {
        const BlockingList* list = carrierOf(successors[i]).blockingList();
        if (list && list->contains(waiting))
            waitedAt.push_back(static_cast<int>(i) + 1);
    }
    EXPECT_EQ(waitedAt, given.waitedAt);
    EXPECT_EQ(console.output, "");
}

INSTANTIATE_TEST_SUITE_P(Rows, AttributeWaitTest, testing::ValuesIn(attributeWaitCases),
                         ParamName<&AttributeWaitCase::name>());

// A rule that waits for its chosen successor keeps a part bound to that one: when the chosen
// exit leads into a frame whose entrance finds both places inside busy for 1000 s, the part
// waits behind that exit alone, not at the free place "A" beside it, which the rule will not
// choose for it. The station takes the two exits in turn; the part that finds the frame full
// waits at the station 10 s after it came.
struct ChosenExitWaitCase {
    const char* name;
    // Which exit, 1 or 2, leads into the frame.
    int frameExit;
    // When the part that waits came to the station.
    double came;
};

const ChosenExitWaitCase chosenExitWaitCases[] = {
    {"behind_the_first_exit", 1, 60 * 4},
    {"behind_the_second_exit", 2, 60 * 5},
};

class ChosenExitWaitTest : public ExitStrategyModelTest,
                           public testing::WithParamInterface<ChosenExitWaitCase> {};

TEST_P(ChosenExitWaitTest, APartWaitsOnlyBehindTheExitTheRuleChoseForIt) {
    const ChosenExitWaitCase& given = GetParam();
    Place* free = successors[0];
    carrierOf(free).procTime().setConstant(5);
    connect(free, drain);
    const std::vector<Place*> inside{namedBlock<Place>("X"), namedBlock<Place>("Y")};
    for (Place* place : inside)
        carrierOf(place).procTime().setConstant(1000);
    if (given.frameExit == 2)
        connect(station, free);
    addCyclicEntrance(station, {inside.begin(), inside.end()}, false);
    if (given.frameExit == 1)
        connect(station, free);
    ASSERT_EQ(exitStrategy().kind(), Settings::cyclic);
    ASSERT_TRUE(exitStrategy().blocking());
    run(given.came + 20);
    MatToken* waiting = carrierOf(station).getElement()->unitAt(0);
    ASSERT_NE(waiting, nullptr);
    const auto waitsAt = [&](Place* place) {
        const BlockingList* list = carrierOf(place).blockingList();
        return list && list->contains(waiting);
    };
    EXPECT_TRUE(waitsAt(inside[0]));
    EXPECT_TRUE(waitsAt(inside[1]));
    EXPECT_FALSE(waitsAt(free));
    EXPECT_EQ(console.output, "");
}

INSTANTIATE_TEST_SUITE_P(Blocking, ChosenExitWaitTest, testing::ValuesIn(chosenExitWaitCases),
                         ParamName<&ChosenExitWaitCase::name>());

} // namespace exit_strategy_model_test
