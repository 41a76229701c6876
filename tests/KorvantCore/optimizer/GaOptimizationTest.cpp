// The optimisation object: its members and keyword text, and whole runs in which a method of the
// model evaluates every population.
#include "KorvantCore/optimizer/GaOptimization.h"

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/optimizer/Chromosome.h"
#include "KorvantCore/optimizer/ChromosomeCoding.h"
#include "KorvantCore/optimizer/NwSelectChromoCoding.h"
#include "KorvantCore/optimizer/NwSequenceChromoCoding.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

// The sum of the distances of each item from its own number: 0 for the items in order.
constexpr const char* evaluation = "param pop: table\n"
                                   "for var i := 1 to pop.yDim loop\n"
                                   "\tvar ind: table := pop[1, i]\n"
                                   "\tvar chrom: table := ind[1, 1]\n"
                                   "\tvar s: integer := 0\n"
                                   "\tfor var j := 1 to chrom.yDim loop\n"
                                   "\t\tvar d: integer := chrom[1, j] - j\n"
                                   "\t\tif d < 0\n"
                                   "\t\t\td := -d\n"
                                   "\t\tend\n"
                                   "\t\ts := s + d\n"
                                   "\tnext\n"
                                   "\tpop[2, i] := s\n"
                                   "next\n";

// A run goes by turns: evolve() makes a generation and queues a call of the evaluation method,
// runQueuedCalls() runs it, and the next evolve() works with the fitness it left in column 2 of
// the population. The default method reads the first chromosome of each individual, from column 1.
// For the order 2 1 3 it writes 1 + 1 + 0 = 2.
class GaOptimizationTest : public ModelTest {
protected:
    // An optimisation of the order of the items 1..n, each evaluated by "Evaluate".
    GaOptimization* sequenceProblem(std::int32_t n, const char* source = evaluation) {
        auto* coding = add<NwSequenceChromoCoding>("Sequence");
        coding->coding()->setDataType(ldtInteger);
        TransientObject cell;
        // The items in reverse order: the best order is to be found.
        for (std::int32_t row = 1; row <= n; ++row) {
            // With n = 5 the rows get 5, 4, 3, 2, 1, so copying the items as they stand does not
            // solve the problem.
            cell.setInteger(n + 1 - row);
            coding->coding()->setCell(1, row, cell, false);
        }
        add<Method>("Evaluate")->core().setSource(source);
        auto* optimization = add<GaOptimization>("GA");
        // The coding object is entered through a script, as a model would do it. An empty output
        // means that the assignment raised no error.
        EXPECT_EQ(runText(".Model.GA.TaskTable[1, 1] := .Model.Sequence\n"),
                  std::vector<std::string>{});
        // The path must match the name given to the method above.
        optimization->setControl(GaOptimization::evaluation, ".Model.Evaluate");
        return optimization;
    }
    // Calls evolve and lets the evaluation run until a step queues no evaluation.
    void runToEnd(GaOptimization& optimization) {
        for (int step = 0; step < 1000; ++step) {
            optimization.evolve();
            // A step that queues no evaluation has ended the run.
            if (!Interpreter::executionPending())
                return;
            runQueuedCalls();
        }
        // FAIL returns from this helper alone. The failure is recorded, but the calling test goes
        // on.
        FAIL() << "the run did not end";
    }
    // As a model file is saved: a list that several tables hold is written once.
    std::string reloadAsASave() {
        List::nextSavePass();
        return reload();
    }
    // Writes each row as text with a blank after every cell, the last one included. Lists appear
    // by name, so two rows can be equal although the contents of their lists differ. Reals have
    // the six decimals of std::to_string, and a cell of any other kind leaves just its blank.
    static std::vector<std::string> rowsOf(const Table& table) {
        std::vector<std::string> rows;
        TransientObject cell;
        for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
            std::string line;
            for (std::int32_t column = 1; column <= table.lastUsedColumn(); ++column) {
                table.getCell(column, row, cell);
                if (cell.getKind() == TransientObject::kindListVar)
                    line += static_cast<const ListVar*>(cell.getPointer())->name();
                else if (cell.getKind() == TransientObject::kindInteger)
                    line += std::to_string(cell.getInteger());
                else if (cell.getKind() == TransientObject::kindReal)
                    line += std::to_string(cell.getNumber());
                line += ' ';
            }
            rows.push_back(line);
        }
        return rows;
    }
};

TEST_F(GaOptimizationTest, MemberWritesOutsideTheirRangeAreRefused) {
    add<GaOptimization>("GA");
    struct Case {
        const char* text;
        const char* last;
    };
    // The cases share one object, and just the last printed line is compared. "MAXIMIZE" is
    // accepted in capitals and reads back as "maximize". The last two cases read members that no
    // case has written.
    const Case cases[] = {
        {".Model.GA.Direction := \"sideways\"\n", "error: Value is out of allowed range."},
        {".Model.GA.Direction := \"MAXIMIZE\"\nprint .Model.GA.Direction\n", "maximize"},
        {".Model.GA.GenerationSize := 0\n", "error: Value is out of allowed range."},
        {".Model.GA.FitnessTarget := -1\n", "error: Negative fitness values are not allowed."},
        {"print .Model.GA.EvaluationInterface\n", "2"},
        {"print .Model.GA.NumGenerations\n", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<std::string> printed = runText(c.text);
        ASSERT_FALSE(printed.empty());
        EXPECT_EQ(printed.back(), c.last);
    }
    const std::vector<std::string> wrong =
        runText("var l: list\nl.create\n.Model.GA.TaskTable := l\n");
    ASSERT_FALSE(wrong.empty());
    EXPECT_NE(wrong.back().find("Wrong data type for TaskTable"), std::string::npos)
        << wrong.back();
}

TEST_F(GaOptimizationTest, ANewObjectIsReadBackAsItWasWritten) {
    GaOptimization* optimization = sequenceProblem(4);
    // Small numbers keep the run short. They differ from each other, so "generations 3" and
    // "genLevel 6" in the text cannot be mixed up.
    optimization->settings().generations = 3;
    optimization->settings().generationSize = 6;
    // The run fills the tables before the save, so the chromosomes and the result tables are part
    // of what is written and read.
    runToEnd(*optimization);
    const std::string first = reloadAsASave();
    for (const char* keyword :
         {"GaOptimization",    "direction 1",      "fitnessRel 1",      "selRule 1",
          "cloneBestSol 1",    "aliveSel 1",       "generations 3",     "genLevel 6",
          "numberBestSol 5",   "fitnessTarget -1", "fitnessAverage -1", "modelName 0",
          "taskTable",         "fitnessMethod",    "errorMethod",       "Adults",
          "Children",          "Families",         "BestSols",          "SolStatistic",
          "sequenceChromosome"})
        EXPECT_NE(first.find(keyword), std::string::npos) << keyword;
    // The entry is absent because recording was never turned on here; the test of the recorded
    // evolution finds it as "recordEvolution 1".
    EXPECT_EQ(first.find("recordEvolution"), std::string::npos);
    EXPECT_LT(first.find("Families"), first.find("BestSols"));
    // Both texts come from a fresh save pass, so lists held by several tables are written alike in
    // both.
    EXPECT_EQ(reloadAsASave(), first);
}

TEST_F(GaOptimizationTest, TheFirstStepFillsAdultsAndTheSecondBreedsTwoChildrenPerFamily) {
    GaOptimization* optimization = sequenceProblem(5);
    optimization->settings().generationSize = 4;
    optimization->reset();
    optimization->evolve();
    EXPECT_EQ(optimization->generationCounter(), 1);
    // A name is made of the generation and a running number within it: Individual1_4 is the fourth
    // of the first generation.
    EXPECT_EQ(rowsOf(*optimization->adults()),
              (std::vector<std::string>{"Individual1_1 ", "Individual1_2 ", "Individual1_3 ",
                                        "Individual1_4 "}));
    // The second step needs the fitness values, so the queued evaluation has to run in between.
    runQueuedCalls();
    optimization->evolve();
    EXPECT_EQ(optimization->statistic()->lastUsedRow(), 1);
    // Four families with two children each make 8. The statistics have one row, for the one
    // generation evaluated so far, and the best solutions hold no more than its four adults.
    EXPECT_EQ(optimization->children()->lastUsedRow(), 8);
    EXPECT_EQ(optimization->families()->lastUsedRow(), 4);
    EXPECT_EQ(optimization->bestSolutions()->lastUsedRow(), 4);
    EXPECT_EQ(rowsOf(*optimization->children()).back(), "Individual2_8 ");
}

TEST_F(GaOptimizationTest, ASmallSequenceProblemFindsItsBestOrder) {
    GaOptimization* optimization = sequenceProblem(5);
    optimization->settings().generationSize = 30;
    optimization->settings().generations = 40;
    // 0 is the sum of distances for the items in order, the lowest value the evaluation can give.
    optimization->settings().fitnessTarget = 0;
    optimization->reset();
    runToEnd(*optimization);
    TransientObject fitness;
    // Column 2 holds the fitness, column 1 the individual, and row 1 the best of them.
    optimization->bestSolutions()->getCell(2, 1, fitness);
    ASSERT_TRUE(TransientObject::isNumberKind(fitness.getKind()));
    EXPECT_EQ(fitness.getNumber(), 0.0);
    // The best individual holds the items in order.
    TransientObject cell;
    optimization->bestSolutions()->getCell(1, 1, cell);
    List* individual = cell.getList();
    ASSERT_NE(individual, nullptr);
    // The same cell is used again for the next level down. This works because the pointer to the
    // individual was taken out first.
    individual->getCell(1, 1, cell);
    List* chromosome = cell.getList();
    ASSERT_NE(chromosome, nullptr);
    for (std::int32_t row = 1; row <= 5; ++row) {
        chromosome->getCell(1, row, cell);
        EXPECT_EQ(cell.getInteger(), row);
    }
}

// The tables are turned into text after each run, because the second run refills the same tables
// and pointers to them would compare a table with itself.
TEST_F(GaOptimizationTest, TwoRunsStartedByResetGiveTheSameTables) {
    GaOptimization* optimization = sequenceProblem(6);
    optimization->settings().generationSize = 8;
    optimization->settings().generations = 5;
    const auto run = [&] {
        optimization->reset();
        runToEnd(*optimization);
        return std::make_pair(rowsOf(*optimization->statistic()), rowsOf(*optimization->adults()));
    };
    const auto first = run();
    // Five rows, one per generation, show that the run was complete. Two runs that stopped at once
    // would also be equal.
    EXPECT_EQ(first.first.size(), 5u);
    EXPECT_EQ(run(), first);
}

TEST_F(GaOptimizationTest, WithAllFitnessZeroOnlyTheRouletteFindsParents) {
    constexpr const char* zero = "param pop: table\n"
                                 "for var i := 1 to pop.yDim loop\n"
                                 "\tpop[2, i] := 0\n"
                                 "next\n";
    GaOptimization* optimization = sequenceProblem(4, zero);
    optimization->settings().generationSize = 3;
    // Stops right after the second step, while the families and children it bred can be looked at
    // and before their evaluation runs.
    const auto secondStep = [&](std::int32_t parentSelection) {
        optimization->settings().parentSelection = parentSelection;
        optimization->reset();
        optimization->evolve();
        runQueuedCalls();
        optimization->evolve();
    };
    secondStep(1);
    // With selection 1 and every fitness zero no parents are found. The step still counts, but it
    // leaves no children and queues nothing, which is how a run ends.
    EXPECT_EQ(optimization->generationCounter(), 2);
    EXPECT_EQ(optimization->children()->lastUsedRow(), 0);
    EXPECT_FALSE(Interpreter::executionPending());
    secondStep(2);
    ASSERT_EQ(optimization->families()->lastUsedRow(), 3);
    const std::string last = rowsOf(*optimization->adults()).back();
    // With selection 2 there are as many families as adults. Each has the last adult in its first
    // column, so the text up to the first blank is compared with the name in the last row of the
    // adults.
    for (const std::string& family : rowsOf(*optimization->families()))
        EXPECT_EQ(family.substr(0, family.find(' ')) + " ", last.substr(0, last.find(' ')) + " ");
    EXPECT_TRUE(Interpreter::executionPending());
    // The evaluation of the children is queued but not wanted here. Dropping it keeps it from
    // running later.
    Interpreter::discardPending();
}

TEST_F(GaOptimizationTest, TheTerminationControlGetsTheTablesOfTheEnd) {
    GaOptimization* optimization = sequenceProblem(4);
    optimization->settings().generationSize = 5;
    // With a limit of one generation the second step is the end of the run, so it queues the
    // termination control and not another evaluation.
    optimization->settings().generations = 1;
    // The argument is itself a table in which row 5 of the single column used here is the table of
    // best solutions and row 6 the statistics. With five individuals best.yDim is 5, the middle
    // number of the expected line.
    add<Method>("Finish")->core().setSource(
        "param t: table\n"
        "var best: table := t[5, 1]\n"
        "var statistic: table := t[6, 1]\n"
        "print t[1, 1], \" \", best.yDim, \" \", statistic[1, 1]\n");
    add<Method>("Untyped")->core().setSource("print \"called\"\n");
    optimization->setControl(GaOptimization::termination, ".Model.Finish");
    optimization->reset();
    optimization->evolve();
    // This runs the evaluation of the first generation. The call of "Finish" is not queued until
    // the next step, so its output can be checked by itself.
    runQueuedCalls();
    optimization->evolve();
    EXPECT_EQ(optimization->generationCounter(), 2);
    EXPECT_EQ(runQueuedCalls(), std::vector<std::string>{"1 5 1@0"});
    // A control declared without its table is not called.
    optimization->setControl(GaOptimization::termination, ".Model.Untyped");
    optimization->evolve();
    EXPECT_EQ(runQueuedCalls(), std::vector<std::string>{});
}

TEST_F(GaOptimizationTest, ADerivedObjectFollowsItsOriginInWhatItDoesNotSet) {
    auto* origin = add<GaOptimization>("GA");
    auto* derived = static_cast<GaOptimization*>(NwObj::cloneAndRepair(origin, NwObj::modeDerive));
    place(derived, "Derived");
    EXPECT_EQ(derived->ownFlags(), 0u);
    // The pointers are equal: the derived object uses the origin's task table itself and not a
    // copy.
    EXPECT_EQ(derived->taskTable(), origin->taskTable());
    // The derived object sets its size 9 before the origin changes to 11, and keeps 9. The 7
    // generations are set at the origin alone and come through. Recording is the exception: turned
    // on at the origin, it stays off in the derived object.
    EXPECT_EQ(runText(".Model.GA.NumGenerations := 7\n.Model.Derived.GenerationSize := 9\n"
                      ".Model.GA.GenerationSize := 11\n.Model.GA.Evolution := true\n"),
              std::vector<std::string>{});
    EXPECT_EQ(derived->settings().generations, 7);
    EXPECT_EQ(derived->settings().generationSize, 9);
    EXPECT_FALSE(derived->recordsEvolution());
    const std::string text = reloadAsASave();
    const std::size_t block = text.find("Name \"Derived\"");
    ASSERT_NE(block, std::string::npos);
    // The search starts at the derived object's name. The inherited number of generations is not
    // written there, while its own size 9 is.
    EXPECT_EQ(text.find("generations", block), std::string::npos);
    EXPECT_NE(text.find("genLevel 9", block), std::string::npos);
    EXPECT_EQ(
        runText("print .Model.Derived.NumGenerations, \" \", .Model.Derived.GenerationSize\n"),
        std::vector<std::string>{"7 9"});
}

TEST_F(GaOptimizationTest, ARecordedEvolutionKeepsTheTablesOfEveryGeneration) {
    GaOptimization* optimization = sequenceProblem(4);
    optimization->settings().generationSize = 4;
    optimization->settings().generations = 3;
    EXPECT_EQ(runText(".Model.GA.Evolution := true\n"), std::vector<std::string>{});
    optimization->reset();
    runToEnd(*optimization);
    ASSERT_NE(optimization->evolution(), nullptr);
    // A run of three generations leaves two rows, each with the generation number and the tables
    // of its adults, children and families. Those tables carry the number in their names.
    EXPECT_EQ(rowsOf(*optimization->evolution()),
              (std::vector<std::string>{"1 Adults1 Children1 Families1 ",
                                        "2 Adults2 Children2 Families2 "}));
    const std::string text = reloadAsASave();
    EXPECT_NE(text.find("recordEvolution 1"), std::string::npos);
    // The line breaks around the word restrict the match to a line of its own, so "Families1" and
    // the like are not found in its place.
    EXPECT_LT(text.find("\nFamilies\n"), text.find("\nEvolution\n"));
    EXPECT_LT(text.find("\nEvolution\n"), text.find("\nBestSols\n"));
    // A reset keeps the setting that evolutions are recorded.
    EXPECT_EQ(runText(".Model.GA.reset\nprint .Model.GA.Evolution\n"),
              std::vector<std::string>{"true"});
}

TEST_F(GaOptimizationTest, TheControlsInUseShowInTheControlsState) {
    auto* optimization = add<GaOptimization>("GA");
    add<Method>("Evaluate");
    std::uint64_t state[2] = {0, 0};
    optimization->getControlsState(state);
    // Kept so that bits already set without any control can be masked out below.
    const std::uint64_t before[2] = {state[0], state[1]};
    optimization->setControl(GaOptimization::evaluation, ".Model.Evaluate");
    optimization->setControl(GaOptimization::termination, ".Model.Evaluate");
    // The second reading starts from zeros like the first, so that no bit is carried over from it.
    state[0] = state[1] = 0;
    optimization->getControlsState(state);
    // Together the two controls add exactly one bit to each word. One method serves for both,
    // which makes no difference to the bits.
    EXPECT_EQ(state[0] & ~before[0], std::uint64_t{1} << 25);
    EXPECT_EQ(state[1] & ~before[1], std::uint64_t{1} << 11);
}

TEST_F(GaOptimizationTest, ChromosomesOfDifferentCodingsAreNotBredTogether) {
    // The evaluation cuts the first chromosome of every other individual: its second one
    // comes to the first row, where the other parent holds a chromosome of the other coding.
    constexpr const char* cutting = "param pop: table\n"
                                    "for var i := 1 to pop.yDim loop\n"
                                    "\tpop[2, i] := i\n"
                                    "\tif i mod 2 = 0\n"
                                    "\t\tvar ind: table := pop[1, i]\n"
                                    "\t\tind.cutRow(1)\n"
                                    "\tend\n"
                                    "next\n";
    GaOptimization* optimization = sequenceProblem(4, cutting);
    // A restriction that every order keeps: the restricted operators run.
    auto* sequence = static_cast<NwSequenceChromoCoding*>(frame->findChild("Sequence"));
    ListVar* positions = ListVar::withNewList(ldtList, nullptr);
    positions->list()->setDataType(ldtInteger);
    TransientObject cell;
    // Row 1 may stand at any of the four positions, which is all there are. The coding counts as
    // restricted, yet no order is excluded.
    for (std::int32_t p = 1; p <= 4; ++p) {
        cell.setInteger(p);
        positions->list()->setCell(1, p, cell, false);
    }
    cell.setOwnedObject(TransientObject::kindListVar, positions, true);
    sequence->coding()->setCell(2, 1, cell, false);
    auto* selection = add<NwSelectChromoCoding>("Select");
    selection->coding()->setDataType(ldtInteger);
    // Six items against four in the other coding: genes mixed between the two would show as a
    // wrong length or a repeated number.
    for (std::int32_t row = 1; row <= 6; ++row) {
        cell.setInteger(row);
        selection->coding()->setCell(1, row, cell, false);
    }
    EXPECT_EQ(runText(".Model.GA.TaskTable[1, 2] := .Model.Select\n"), std::vector<std::string>{});
    optimization->settings().generationSize = 8;
    optimization->settings().generations = 3;
    optimization->reset();
    runToEnd(*optimization);
    // Every chromosome still orders the items of its own coding.
    const Table& children = *optimization->children();
    // Without children the loops below would check nothing and the test would pass.
    ASSERT_GT(children.lastUsedRow(), 0);
    for (std::int32_t child = 1; child <= children.lastUsedRow(); ++child) {
        children.getCell(1, child, cell);
        List* individual = cell.getList();
        ASSERT_NE(individual, nullptr);
        // Individuals may have one chromosome or two after the cut, so the rows actually used are
        // counted and not the tasks.
        for (std::int32_t row = 1; row <= individual->lastUsedRow(); ++row) {
            individual->getCell(1, row, cell);
            auto* chromosome = dynamic_cast<Chromosome*>(cell.getList());
            ASSERT_NE(chromosome, nullptr);
            // The coding object tells how many items to expect. It cannot be told from the row, as
            // a cut moves the second chromosome to row 1.
            const std::int32_t items = chromosome->codingObject() == sequence ? 4 : 6;
            std::vector<std::int32_t> genes;
            for (std::int32_t gene = 1; gene <= chromosome->geneRows(); ++gene) {
                chromosome->getCell(1, gene, cell);
                genes.push_back(cell.getInteger());
            }
            std::sort(genes.begin(), genes.end());
            // Sorted genes must be exactly 1 to 4 or 1 to 6, which finds missing, repeated and
            // foreign items alike.
            std::vector<std::int32_t> expected(static_cast<std::size_t>(items));
            std::iota(expected.begin(), expected.end(), 1);
            EXPECT_EQ(genes, expected) << child << " " << row;
        }
    }
}

TEST_F(GaOptimizationTest, MethodsMayNotWriteIntoAChromosome) {
    auto* coding = add<NwSequenceChromoCoding>("Sequence");
    std::unique_ptr<Chromosome> chromosome = coding->coding()->newChromosome();
    // A script could break the rule that a chromosome holds each item once. The coding's own table
    // is the user's input and stays open to writing.
    EXPECT_FALSE(chromosome->languageMayWrite());
    EXPECT_TRUE(coding->coding()->languageMayWrite());
}

} // namespace
