// The cyclic rule's walk over its candidates: from the first, one after the other, wrapping to
// the first, and from a pass state that lies beyond the candidates.
#include "KorvantCore/carriers/CyclicIterator.h"

#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// Named, so that the cases do not meet other tests' names in a unity batch.
namespace cyclic_iterator_test {

struct WalkCase {
    const char* name;
    std::int32_t candidates;
    // A pass state taken over before the walk: the current candidate of a walk over this many
    // candidates after so many choices; none for a walk from its start.
    std::int32_t earlierCandidates;
    std::int32_t earlierChoices;
    std::vector<std::int32_t> positions;
};

class CyclicIteratorTest : public testing::TestWithParam<WalkCase> {};

TEST_P(CyclicIteratorTest, WalksTheCandidatesInTurn) {
    const WalkCase& walk = GetParam();
    const std::vector<std::int32_t> entries(static_cast<std::size_t>(walk.candidates), 7);
    CyclicIterator iterator(SelectionContainer{nullptr, &entries, nullptr});
    const std::vector<std::int32_t> earlierEntries(static_cast<std::size_t>(walk.earlierCandidates),
                                                   7);
    CyclicIterator earlier(SelectionContainer{nullptr, &earlierEntries, nullptr});
    if (walk.earlierChoices > 0) {
        for (std::int32_t i = 0; i < walk.earlierChoices; ++i)
            earlier.next();
        iterator.takePassStateFrom(earlier);
    }
    std::vector<std::int32_t> positions;
    for (std::size_t i = 0; i < walk.positions.size(); ++i)
        positions.push_back(iterator.next());
    EXPECT_EQ(positions, walk.positions);
    EXPECT_FALSE(iterator.starting());
    EXPECT_EQ(iterator.currentIndex(), positions.back());
}

INSTANTIATE_TEST_SUITE_P(Cases, CyclicIteratorTest,
                         testing::Values(WalkCase{"threeFromTheFirst", 3, 0, 0, {0, 1, 2, 0, 1}},
                                         WalkCase{"oneAlways", 1, 0, 0, {0, 0, 0}},
                                         // The end of an empty walk is its position 0.
                                         WalkCase{"noneAtTheEnd", 0, 0, 0, {0, 0}},
                                         WalkCase{"onFromAStateInRange", 3, 5, 2, {2, 0, 1}},
                                         WalkCase{"fromTheLastOfThree", 3, 5, 3, {0, 1}},
                                         WalkCase{
                                             "fromAStateBeyondTheCandidates", 2, 5, 4, {0, 1, 0}}),
                         ParamName<&WalkCase::name>());

TEST(CyclicIteratorResetTest, AResetPassBeginsAgainWithTheFirst) {
    const std::vector<std::int32_t> entries(3, 7);
    CyclicIterator iterator(SelectionContainer{nullptr, &entries, nullptr});
    iterator.next();
    iterator.next();
    iterator.reset();
    EXPECT_TRUE(iterator.starting());
    EXPECT_EQ(iterator.next(), 0);
    EXPECT_EQ(iterator.next(), 1);
}

} // namespace cyclic_iterator_test
