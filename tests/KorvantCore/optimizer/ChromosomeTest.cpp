// The genetic operators on chromosomes: the worked crossovers, every operator keeping an ordering
// an ordering, and the operators of a sequence whose items may stand only at some positions.
#include "KorvantCore/optimizer/Chromosome.h"

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/optimizer/GaRandomStream.h"
#include "KorvantCore/optimizer/NwSequenceChromoCoding.h"
#include "KorvantCore/optimizer/SelectionChromosome.h"
#include "KorvantCore/optimizer/SequenceChromosome.h"
#include "KorvantCore/optimizer/SequenceChromosomeCoding.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// An empty individual: one column of chromosomes.
ListVar* individualList() {
    // The result is a table whose column 1 holds lists. The caller takes charge of it and passes
    // it on to a cell with setOwnedObject.
    ListVar* variable = ListVar::withNewList(ldtTable, nullptr);
    variable->list()->setColumnDataType(1, ldtList);
    return variable;
}

using Genes = std::vector<std::int32_t>;

// The helpers turn plain vectors of numbers into chromosomes and back, so the tests can state
// orders as literals. Chromosomes come either from sequence(), built directly, or from a coding
// made by codingOf(), which can carry restrictions on positions.
class ChromosomeTest : public ModelTest {
protected:
    static void fill(Chromosome& chromosome, const Genes& genes) {
        chromosome.setColumnDataType(1, ldtInteger);
        TransientObject cell;
        // Vector indices count from 0 and rows from 1, so {3, 1, 2} puts 3 in row 1, 1 in row 2
        // and 2 in row 3.
        for (std::size_t i = 0; i < genes.size(); ++i) {
            cell.setInteger(genes[i]);
            chromosome.setCell(1, static_cast<std::int32_t>(i) + 1, cell, false);
        }
    }
    static std::unique_ptr<SequenceChromosome> sequence(const Genes& genes) {
        auto chromosome = std::make_unique<SequenceChromosome>(nullptr, List::copyMode);
        fill(*chromosome, genes);
        return chromosome;
    }
    static Genes genes(const Chromosome& chromosome) {
        Genes read;
        TransientObject cell;
        for (std::int32_t row = 1; row <= chromosome.geneRows(); ++row) {
            chromosome.getCell(1, row, cell);
            // A cell that is not an integer becomes -1. No permutation of 1..n contains it, so a
            // damaged gene fails the comparison.
            read.push_back(cell.getKind() == TransientObject::kindInteger ? cell.getInteger() : -1);
        }
        return read;
    }
    // Takes the genes by value because it sorts them. Comparing with 1..n catches a wrong length,
    // a missing item and a repeated one: {2, 2, 3} stays {2, 2, 3} after sorting and differs from
    // {1, 2, 3}.
    static bool isPermutation(Genes read, std::int32_t n) {
        std::sort(read.begin(), read.end());
        Genes expected(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i)
            expected[static_cast<std::size_t>(i)] = i + 1;
        return read == expected;
    }
    // A sequence coding of the items 1..n in a frame; `allowed[i]` lists the positions of item
    // i + 1 (empty: none).
    NwSequenceChromoCoding* codingOf(std::int32_t n, const std::vector<Genes>& allowed = {}) {
        auto* node = add<NwSequenceChromoCoding>("Sequence");
        auto& coding = static_cast<SequenceChromosomeCoding&>(*node->coding());
        coding.setDataType(ldtInteger);
        TransientObject cell;
        for (std::int32_t row = 1; row <= n; ++row) {
            cell.setInteger(row);
            coding.setCell(1, row, cell, false);
        }
        for (std::size_t i = 0; i < allowed.size(); ++i) {
            // The cell in column 2 is left unset, which is how an item without restriction is
            // given.
            if (allowed[i].empty())
                continue;
            ListVar* positions = ListVar::withNewList(ldtList, nullptr);
            positions->list()->setDataType(ldtInteger);
            for (std::size_t p = 0; p < allowed[i].size(); ++p) {
                cell.setInteger(allowed[i][p]);
                positions->list()->setCell(1, static_cast<std::int32_t>(p) + 1, cell, false);
            }
            TransientObject value;
            // Nothing else here frees the new list: setOwnedObject hands it to the value.
            value.setOwnedObject(TransientObject::kindListVar, positions, true);
            coding.setCell(2, static_cast<std::int32_t>(i) + 1, value, false);
        }
        return node;
    }
    // Runs the coding's population step for one individual and answers its chromosome.
    static std::unique_ptr<Chromosome> firstOf(SequenceChromosomeCoding& coding) {
        // One random draw per call, so two calls give two separate chromosomes. Callers test the
        // pointer before using it.
        std::unique_ptr<Chromosome> chromosome = coding.randomChromosome();
        return chromosome;
    }
};

// The positions are 1-based and inclusive. In the second example mine takes 1, 6, 8 from positions
// 4 to 6 of theirs. Its own items, read from position 7 and wrapping round, are 7, 8, 1, 2, 3, 4,
// 5, 6. Without the three taken they leave 7, 2, 3, 4, 5, which fill positions 7, 8, 1, 2, 3. The
// result is 3 4 5 1 6 8 7 2.
TEST_F(ChromosomeTest, OrderCrossoverOfTheWorkedExamples) {
    struct Case {
        Genes mine, theirs;
        std::int32_t first, last;
        Genes childMine, childTheirs;
    };
    for (const Case& c :
         {Case{
              {1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}, 3, 4, {1, 2, 4, 3, 5, 6}, {6, 5, 3, 4, 2, 1}},
          Case{{1, 2, 3, 4, 5, 6, 7, 8},
               {3, 7, 5, 1, 6, 8, 2, 4},
               4,
               6,
               {3, 4, 5, 1, 6, 8, 7, 2},
               {7, 1, 8, 4, 5, 6, 2, 3}}}) {
        auto mine = sequence(c.mine);
        auto theirs = sequence(c.theirs);
        // Both chromosomes are changed in place: the argument is the second child and not just an
        // input.
        mine->orderCrossover(*theirs, c.first, c.last);
        EXPECT_EQ(genes(*mine), c.childMine);
        EXPECT_EQ(genes(*theirs), c.childTheirs);
    }
}

TEST_F(ChromosomeTest, PartiallyMappedCrossoverOfTheWorkedExample) {
    auto mine = sequence({1, 2, 3, 4, 5, 6});
    auto theirs = sequence({3, 4, 1, 2, 6, 5});
    // Positions 2 and 3 swap 2, 3 for 4, 1, which pairs 2 with 4 and 3 with 1. In mine, the 1 at
    // position 1 now appears twice and becomes 3, and the 4 at position 4 becomes 2. Items 5 and 6
    // are outside the exchange and stay, giving 3 4 1 2 5 6.
    mine->partiallyMappedCrossover(*theirs, 2, 3);
    EXPECT_EQ(genes(*mine), (Genes{3, 4, 1, 2, 5, 6}));
    EXPECT_EQ(genes(*theirs), (Genes{1, 2, 3, 4, 6, 5}));
}

TEST_F(ChromosomeTest, EveryOperatorKeepsAPermutationAPermutation) {
    using Operator = std::function<void(Chromosome&, Chromosome&)>;
    struct Case {
        const char* name;
        Operator apply;
    };
    // Every entry takes two chromosomes, even where it changes just the first, so that one loop
    // can drive them all. The segment operators get their bounds from chooseSegment for the
    // current number of genes.
    const Case cases[] = {
        {"OX",
         [](Chromosome& a, Chromosome& b) {
             const auto [first, last] = Chromosome::chooseSegment(a.geneRows());
             a.orderCrossover(b, first, last);
         }},
        {"PMX",
         [](Chromosome& a, Chromosome& b) {
             const auto [first, last] = Chromosome::chooseSegment(a.geneRows());
             a.partiallyMappedCrossover(b, first, last);
         }},
        {"crossover", [](Chromosome& a, Chromosome& b) { a.crossover(b, 1); }},
        {"shuffle",
         [](Chromosome& a, Chromosome& b) {
             a.shuffle();
             b.shuffle();
         }},
        {"mutate",
         [](Chromosome& a, Chromosome& b) {
             a.mutate(1);
             b.mutate(1);
         }},
        {"reverse",
         [](Chromosome& a, Chromosome&) {
             const auto [first, last] = Chromosome::chooseSegment(a.geneRows());
             a.reverseSegment(first, last);
         }},
        {"plan mutation",
         [](Chromosome& a, Chromosome&) { static_cast<SequenceChromosome&>(a).planMutation(1); }},
    };
    // Reset once for the whole table and not per operator, so the draws of a later entry depend on
    // the entries before it.
    GaRandomStream::resetAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = sequence({1, 2, 3, 4, 5, 6, 7, 8, 9});
        auto b = sequence({9, 3, 7, 1, 5, 2, 8, 4, 6});
        // The result of one round is the input of the next, so the operators also meet orders far
        // from the two starting ones.
        for (int round = 0; round < 60; ++round) {
            c.apply(*a, *b);
            ASSERT_TRUE(isPermutation(genes(*a), 9)) << "round " << round;
            ASSERT_TRUE(isPermutation(genes(*b), 9)) << "round " << round;
        }
    }
}

TEST_F(ChromosomeTest, SelectionMutationTradesAnUnselectedElementForASelectedOne) {
    GaRandomStream::resetAll();
    SelectionChromosome chromosome(nullptr, List::copyMode);
    fill(chromosome, {1, 2, 3, 4, 5, 6});
    // Two of the six elements are selected. A mutation that trades one for another must keep this
    // number, which is checked after all rounds, and must lose no element, which is checked in
    // each round.
    chromosome.setSelectionCopy(2);
    for (int round = 0; round < 40; ++round) {
        chromosome.mutate(1);
        chromosome.invert(1);
        ASSERT_TRUE(isPermutation(genes(chromosome), 6));
    }
    EXPECT_EQ(chromosome.selectionSize(), 2);
}

TEST_F(ChromosomeTest, TheSameSeedGivesTheSameOffspring) {
    const auto breed = [this] {
        // The reset belongs inside the lambda: both calls must start from the same state of the
        // random streams to be comparable.
        GaRandomStream::resetAll();
        auto a = sequence({1, 2, 3, 4, 5, 6, 7});
        auto b = sequence({7, 6, 5, 4, 3, 2, 1});
        for (int round = 0; round < 10; ++round) {
            a->mutate(round);
            a->crossover(*b, round);
        }
        return std::make_pair(genes(*a), genes(*b));
    };
    const auto first = breed();
    EXPECT_EQ(breed(), first);
    // Operators that did nothing would also give equal results twice, so the order must have
    // changed from its start.
    EXPECT_NE(first.first, (Genes{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(ChromosomeTest, ARestrictedSequenceKeepsEveryItemAtItsAllowedPositions) {
    // Item 1 only at 1 or 2, item 2 only at 5, item 3 only at 3 or 4.
    const std::vector<Genes> allowed = {{1, 2}, {5}, {3, 4}};
    NwSequenceChromoCoding* node = codingOf(6, allowed);
    auto& coding = static_cast<SequenceChromosomeCoding&>(*node->coding());
    // Items without restriction may take the only place of item 2 first: more attempts.
    coding.setCount(0, 50);
    // A population of one row with one empty individual is enough here: the call is wanted for its
    // checks of the coding, and the chromosomes under test are drawn separately below.
    Table population(nullptr, List::copyMode);
    population.setColumnDataType(1, ldtList);
    TransientObject individual;
    individual.setOwnedObject(TransientObject::kindListVar, individualList(), true);
    population.setCell(1, 1, individual, false);
    std::string error;
    ASSERT_EQ(coding.generatePopulation(population, 1, error), 0) << error;
    ASSERT_TRUE(coding.restricted());
    // Index `row` stands for position row + 1. Item 2 at index 4 is at position 5 and passes; at
    // index 0 it would be at position 1 and fail. Items above 3 have no entry in `allowed` and are
    // skipped, which also keeps the index in range.
    const auto obeys = [&](const Genes& read) {
        for (std::size_t row = 0; row < read.size(); ++row) {
            const std::int32_t item = read[row];
            if (item <= 3) {
                const Genes& places = allowed[static_cast<std::size_t>(item - 1)];
                if (std::find(places.begin(), places.end(), static_cast<std::int32_t>(row) + 1) ==
                    places.end())
                    return false;
            }
        }
        return true;
    };
    // Reset after the population was made, so the draws below do not depend on how many attempts
    // that took.
    GaRandomStream::resetAll();
    std::unique_ptr<Chromosome> a = firstOf(coding);
    std::unique_ptr<Chromosome> b = firstOf(coding);
    ASSERT_TRUE(a && b);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // The checks stand at the head of the round, so the first one covers the fresh chromosomes
        // and the later ones the result of the round before.
        ASSERT_TRUE(isPermutation(genes(*a), 6));
        ASSERT_TRUE(obeys(genes(*a)));
        ASSERT_TRUE(obeys(genes(*b)));
        a->mutate(1);
        b->mutate(1);
        // The switch sits on the coding, from which both chromosomes were drawn. It is turned back
        // on right after the inversion, so the crossover and the next round run with mutation on.
        coding.setMutation(false);
        a->invert(1);
        coding.setMutation(true);
        a->crossover(*b, 1);
        static_cast<SequenceChromosome&>(*a).planMutation(1);
        ASSERT_TRUE(isPermutation(genes(*b), 6));
    }
}

TEST_F(ChromosomeTest, ConstrainedCrossoverOfTwoEqualChromosomesMovesNothing) {
    NwSequenceChromoCoding* node = codingOf(5, {{1, 2}});
    auto& coding = static_cast<SequenceChromosomeCoding&>(*node->coding());
    std::unique_ptr<Chromosome> a = coding.chromosomeFromColumn(1);
    std::unique_ptr<Chromosome> b = coding.chromosomeFromColumn(1);
    auto& sequenceA = static_cast<SequenceChromosome&>(*a);
    // Both chromosomes are read from the item column and hold 1 2 3 4 5, so the segment from 2 to
    // 4 has the same items on either side. False reports that there was nothing to exchange.
    EXPECT_FALSE(sequenceA.constrainedCrossover(*b, 2, 4));
    EXPECT_EQ(genes(*a), (Genes{1, 2, 3, 4, 5}));
}

TEST_F(ChromosomeTest, AnImpossibleRestrictionLeavesNoRandomChromosome) {
    // Items 1 and 2 both only at position 1.
    NwSequenceChromoCoding* node = codingOf(3, {{1}, {1}});
    auto& coding = static_cast<SequenceChromosomeCoding&>(*node->coding());
    Table population(nullptr, List::copyMode);
    population.setColumnDataType(1, ldtList);
    TransientObject individual;
    individual.setOwnedObject(TransientObject::kindListVar, individualList(), true);
    population.setCell(1, 1, individual, false);
    std::string error;
    // The result is 0 when a population is made. Here it is not, and the reason comes back in
    // `error`.
    EXPECT_EQ(coding.generatePopulation(population, 1, error), 1);
    EXPECT_EQ(error, "No solutions were found. There could be inconsistent restrictions.");
}

} // namespace
