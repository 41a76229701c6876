// The coding objects: their members from the method language, their keyword text read back as
// written, and the chromosomes of a first generation.
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/optimizer/Chromosome.h"
#include "KorvantCore/optimizer/ChromosomeCoding.h"
#include "KorvantCore/optimizer/GaRandomStream.h"
#include "KorvantCore/optimizer/NwRangeAllocChromoCoding.h"
#include "KorvantCore/optimizer/NwSelectChromoCoding.h"
#include "KorvantCore/optimizer/NwSequenceChromoCoding.h"
#include "KorvantCore/optimizer/NwSetAllocChromoCoding.h"
#include "KorvantCore/optimizer/RangeAllocChromoCoding.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// An empty individual: one column of chromosomes.
ListVar* newIndividual() {
    // The caller owns the new list and hands it on to a cell of the population.
    ListVar* variable = ListVar::withNewList(ldtTable, nullptr);
    variable->list()->setColumnDataType(1, ldtList);
    return variable;
}

// A population is nested three deep: column 1 of the table holds individuals, column 1 of an
// individual holds chromosomes, and column 1 of a chromosome holds genes. population() builds the
// outer two levels empty, generatePopulation fills in the chromosomes, and chromosomeOf() and
// cellText() read them back.
class CodingTest : public ModelTest {
protected:
    // A population of `n` empty individuals.
    static std::unique_ptr<Table> population(std::int32_t n) {
        auto table = std::make_unique<Table>(nullptr, List::copyMode);
        table->setColumnDataType(1, ldtList);
        // Each row gets an individual of its own. Were one shared between rows, the chromosomes of
        // one would show up in another.
        for (std::int32_t row = 1; row <= n; ++row) {
            TransientObject individual;
            individual.setOwnedObject(TransientObject::kindListVar, newIndividual(), true);
            table->setCell(1, row, individual, false);
        }
        return table;
    }
    // Follows row `row` to its individual and row `index` of that to the chromosome. The row must
    // hold an individual, as the first step is not checked. Null means that the inner cell holds
    // no list, or a list that is no Chromosome. The result is not the caller's to delete.
    static Chromosome* chromosomeOf(const Table& table, std::int32_t row, std::int32_t index) {
        TransientObject cell;
        table.getCell(1, row, cell);
        TransientObject gene;
        cell.getList()->getCell(1, index, gene);
        List* list = gene.getList();
        return list && list->isKindOf(Chromosome::Class()) ? static_cast<Chromosome*>(list)
                                                           : nullptr;
    }
    static std::string cellText(const List& list, std::int32_t column, std::int32_t row) {
        TransientObject cell;
        list.getCell(column, row, cell);
        // Anything but an integer reads as "?", so a wrong kind of cell fails the comparison
        // visibly.
        return cell.getKind() == TransientObject::kindInteger ? std::to_string(cell.getInteger())
                                                              : "?";
    }
};

TEST_F(CodingTest, MembersReadAndWriteThroughTheFrameObject) {
    // The scripts below reach the three objects by these names.
    add<NwSequenceChromoCoding>("Sequence");
    add<NwSetAllocChromoCoding>("Set");
    add<NwRangeAllocChromoCoding>("Range");
    struct Case {
        const char* text;
        std::vector<std::string> printed;
    };
    // The cases run in order on the same objects, so a value written by one is still there for the
    // next. Names of operators are taken in any letter case and read back in one spelling: "pMx"
    // becomes "PMX". The German name of the mutation operator reads back in English.
    const Case cases[] = {
        {"print .Model.Sequence.CrossOverOperator\n", {"OX"}},
        {".Model.Sequence.CrossOverOperator := \"pMx\"\nprint .Model.Sequence.CrossOverOperator\n",
         {"PMX"}},
        {".Model.Sequence.InitRate := 101\n", {"error: Value is out of allowed range."}},
        {".Model.Sequence.MutationOperator := \"Feste MutationenAnzahl\"\n"
         "print .Model.Sequence.MutationOperator\n",
         {"Fixed number of mutations"}},
        {".Model.Range.DefaultMinimum := 0\n", {"error: Value is out of allowed range."}},
        {"print .Model.Sequence.MutationProb\n", {"0.1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<std::string> printed = runText(c.text);
        ASSERT_FALSE(printed.empty());
        // Just the last line counts, that is the error or the value printed after a write.
        EXPECT_EQ(printed.back(), c.printed.back());
    }
    const std::vector<std::string> mutation = runText(".Model.Set.Mutation := true\n");
    ASSERT_FALSE(mutation.empty());
    // Searching backwards from position 0 can match at position 0 alone, so this tests that the
    // line begins with "error: ".
    EXPECT_EQ(mutation.back().rfind("error: ", 0), 0u);
}

TEST_F(CodingTest, ANewCodingIsReadBackAsItWasWritten) {
    auto* sequence = add<NwSequenceChromoCoding>("Sequence");
    add<NwSetAllocChromoCoding>("Set");
    add<NwSelectChromoCoding>("Select");
    auto* range = add<NwRangeAllocChromoCoding>("Range");
    // These three values are looked for below as "crossMethod 1", "mutationProb 0.25" and
    // "defMaximum 7.5", which ties the saved text to the setters.
    sequence->coding()->setCrossOverOperator(1);
    sequence->coding()->setMutationProb(0.25);
    static_cast<RangeAllocChromoCoding*>(range->coding())->setDefaultMaximum(7.5);
    const std::string first = reload();
    for (const char* keyword :
         {"nwChromSequence", "sequenceCoding", "mutationPar", "crossMethod 1", "mutationProb 0.25",
          "nwChromRangeAlloc", "rangeCoding", "defMaximum 7.5", "chromDataType 2",
          "nwChromSetAlloc", "setCoding", "defSet", "nwChromSelect", "selectCoding",
          "mutation False", "inverseProb 0.4"})
        EXPECT_NE(first.find(keyword), std::string::npos) << keyword;
    // The second text is written from the objects that were read from the first. A member lost or
    // altered in reading would make the two differ.
    EXPECT_EQ(reload(), first);
}

TEST_F(CodingTest, InitRateTakesThatShareOfTheGenerationFromTheInitialSets) {
    auto* node = add<NwSequenceChromoCoding>("Sequence");
    ChromosomeCoding& coding = *node->coding();
    coding.setDataType(ldtInteger);
    TransientObject cell;
    // Items 1 to 4, and one initial solution 4 3 2 1 in column 3.
    for (std::int32_t row = 1; row <= 4; ++row) {
        cell.setInteger(row);
        coding.setCell(1, row, cell, false);
        cell.setInteger(5 - row);
        coding.setCell(3, row, cell, false);
    }
    // The rate is a percentage and the setter answers whether it took the value.
    ASSERT_TRUE(coding.setInitRate(25));
    GaRandomStream::resetAll();
    std::unique_ptr<Table> individuals = population(10);
    std::string error;
    ASSERT_EQ(coding.generatePopulation(*individuals, 1, error), 0) << error;
    for (std::int32_t row = 1; row <= 10; ++row) {
        SCOPED_TRACE(row);
        Chromosome* chromosome = chromosomeOf(*individuals, row, 1);
        ASSERT_NE(chromosome, nullptr);
        // The chromosome must point back to the very coding that made it, not to a copy.
        EXPECT_EQ(chromosome->coding(), &coding);
        std::string order;
        std::set<std::string> items;
        for (std::int32_t gene = 1; gene <= 4; ++gene) {
            order += cellText(*chromosome, 1, gene);
            // A set drops repeated items, so a gene that occurs twice leaves fewer than four
            // entries and the comparison below fails. Rows 3 to 10 are random, so for them this is
            // the whole check.
            items.insert(cellText(*chromosome, 1, gene));
        }
        EXPECT_EQ(items, (std::set<std::string>{"1", "2", "3", "4"}));
        // int(10 * 25 / 100) = 2 copies of the initial solution.
        if (row <= 2) {
            EXPECT_EQ(order, "4321");
        }
    }
}

TEST_F(CodingTest, AnInitialSolutionThatRepeatsAnItemIsRefused) {
    auto* node = add<NwSequenceChromoCoding>("Sequence");
    ChromosomeCoding& coding = *node->coding();
    coding.setDataType(ldtInteger);
    TransientObject cell;
    for (std::int32_t row = 1; row <= 3; ++row) {
        cell.setInteger(row);
        coding.setCell(1, row, cell, false);
        // Column 3 becomes 1, 2, 1. Item 1 is repeated in row 3 and item 3 is missing.
        cell.setInteger(row == 3 ? 1 : row);
        coding.setCell(3, row, cell, false);
    }
    std::unique_ptr<Table> individuals = population(2);
    std::string error;
    EXPECT_EQ(coding.generatePopulation(*individuals, 1, error), 2);
    // The message names row 3, where the repetition is met, and not row 1, where the item first
    // stands. The search allows for text before the position.
    EXPECT_NE(error.find("(column 3, row 3):\nInvalid value."), std::string::npos) << error;
}

TEST_F(CodingTest, ARangeGeneTakesTheValuesOfItsSteps) {
    auto* node = add<NwRangeAllocChromoCoding>("Range");
    auto& coding = static_cast<RangeAllocChromoCoding&>(*node->coding());
    TransientObject cell;
    // Column 0 names the gene in row 1. Columns 1 to 3 then give its lowest value 10, its highest
    // 20 and the step 5.
    cell.setString("g");
    coding.setCell(0, 1, cell, false);
    for (auto [column, value] : {std::pair{1, 10}, {2, 20}, {3, 5}}) {
        cell.setInteger(value);
        coding.setCell(column, 1, cell, false);
    }
    GaRandomStream::resetAll();
    std::set<double> seen;
    // Three values are possible, so 200 draws give each of them ample chance to appear. The reset
    // above makes the draws repeatable.
    for (int i = 0; i < 200; ++i) {
        coding.randomGene(1, cell);
        seen.insert(cell.getNumber());
    }
    // Both ends of the range belong to it: 10, 10 + 5 and 15 + 5. The numbers are exact as
    // doubles, so comparing them directly is sound.
    EXPECT_EQ(seen, (std::set<double>{10, 15, 20}));
}

TEST_F(CodingTest, AssigningACodingTakesItsParametersWithItsCells) {
    auto* source =
        static_cast<RangeAllocChromoCoding*>(add<NwRangeAllocChromoCoding>("A")->coding());
    auto* target =
        static_cast<RangeAllocChromoCoding*>(add<NwRangeAllocChromoCoding>("B")->coding());
    source->setMutationProb(0.35);
    source->setCrossOverOperator(1);
    source->setDefaultInterval(2.5);
    TransientObject cell;
    cell.setString("gene");
    source->setCell(0, 1, cell, false);
    // Naming the row is enough to make it a gene. The target never gets a cell of its own here, so
    // its count of 1 below must come from the assignment.
    ASSERT_EQ(source->geneCount(), 1);
    target->assignFrom(*source, false);
    EXPECT_EQ(target->operatorParameters().mutationProb, 0.35);
    EXPECT_EQ(target->operatorParameters().crossOverOperator, 1);
    EXPECT_EQ(target->defaultInterval(), 2.5);
    EXPECT_EQ(target->geneCount(), 1);
}

TEST_F(CodingTest, ADerivedCodingFollowsItsOriginAlsoAfterLoading) {
    auto* origin = add<NwSequenceChromoCoding>("Sequence");
    auto* derived =
        static_cast<NwSequenceChromoCoding*>(NwObj::cloneAndRepair(origin, NwObj::modeDerive));
    place(derived, "Derived");
    ASSERT_NE(derived->coding(), nullptr);
    // No flag is set, so the derived coding starts with no parameter of its own.
    EXPECT_EQ(derived->coding()->ownFlags(), 0u);
    // The order matters for the crossover probability: the derived object sets 0.5 first, and the
    // later 0.6 at the origin must not replace it. The mutation probability 0.3 and the 4 samples
    // are set at the origin alone and come through, hence "0.3 0.5 4".
    EXPECT_EQ(
        runText(".Model.Sequence.MutationProb := 0.3\n.Model.Derived.CrossOverProb := 0.5\n"
                ".Model.Sequence.CrossOverProb := 0.6\n.Model.Sequence.NumOfGAsamples := 4\n"),
        std::vector<std::string>{});
    const std::vector<std::string> expected = {"0.3 0.5 4"};
    const char* read = "print .Model.Derived.MutationProb, \" \", .Model.Derived.CrossOverProb, "
                       "\" \", .Model.Derived.NumOfGAsamples\n";
    EXPECT_EQ(runText(read), expected);
    List::nextSavePass();
    const std::string text = reload();
    const std::size_t block = text.find("Name \"Derived\"");
    ASSERT_NE(block, std::string::npos);
    // The search starts at the name of the derived object, so the origin's own entry before it
    // does not count. An inherited value is not written for the derived object.
    EXPECT_EQ(text.find("mutationProb", block), std::string::npos);
    // The same values after loading show that the link to the origin was restored, since the saved
    // text of the derived object lacks the inherited one. The script finds the objects by path, so
    // no pointer from before the reload is used.
    EXPECT_EQ(runText(read), expected);
}

} // namespace
