#include "KorvantCore/util/BitLadder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// The plain answers: a walk over every position.
std::int64_t firstFrom(const std::vector<bool>& bits, std::uint32_t from) {
    for (std::size_t at = from; at < bits.size(); ++at)
        if (bits[at])
            return static_cast<std::int64_t>(at);
    return BitLadder::none;
}

std::int64_t lastUpTo(const std::vector<bool>& bits, std::uint32_t from) {
    if (bits.empty())
        return BitLadder::none;
    for (std::int64_t at = std::min<std::int64_t>(from, bits.size() - 1); at >= 0; --at)
        if (bits[at])
            return at;
    return BitLadder::none;
}

} // namespace

// Sizes at and around the word and level edges, each filled at random and then emptied again:
// after every change each search answers as the walk over the positions does.
TEST(BitLadder, SearchesAnswerAsAWalkOverThePositions) {
    const std::uint32_t sizes[] = {1, 2, 63, 64, 65, 127, 4095, 4096, 4097, 262145};
    std::mt19937 random(7);
    for (const std::uint32_t size : sizes) {
        BitLadder ladder;
        ladder.assign(size);
        std::vector<bool> bits(size);
        std::uniform_int_distribution<std::uint32_t> position(0, size - 1);
        const auto check = [&](std::uint32_t from) {
            EXPECT_EQ(ladder.firstFrom(from), firstFrom(bits, from)) << size << " from " << from;
            EXPECT_EQ(ladder.lastUpTo(from), lastUpTo(bits, from)) << size << " from " << from;
        };
        for (std::uint32_t from : {0u, size - 1, size, size + 100})
            check(from);
        for (int change = 0; change < 300; ++change) {
            const std::uint32_t at = position(random);
            const bool on = change < 150;
            on ? ladder.set(at) : ladder.clear(at);
            bits[at] = on;
            EXPECT_EQ(ladder.test(at), on);
            check(position(random));
            check(at);
            check(at + 1 < size ? at + 1 : at);
        }
        for (std::uint32_t at = 0; at < size; ++at)
            if (bits[at]) {
                ladder.clear(at);
                bits[at] = false;
            }
        check(0);
        check(size - 1);
    }
}

// Setting a position twice and clearing one that is clear change nothing; a ladder assigned
// anew is empty.
TEST(BitLadder, RepeatedChangesAndReassignmentKeepTheSet) {
    BitLadder ladder;
    ladder.assign(5000);
    ladder.set(4000);
    ladder.set(4000);
    ladder.clear(10);
    EXPECT_EQ(ladder.firstFrom(0), 4000);
    EXPECT_EQ(ladder.lastUpTo(4999), 4000);
    ladder.clear(4000);
    EXPECT_EQ(ladder.firstFrom(0), BitLadder::none);
    ladder.set(77);
    ladder.assign(5000);
    EXPECT_EQ(ladder.firstFrom(0), BitLadder::none);
    EXPECT_EQ(ladder.lastUpTo(4999), BitLadder::none);
    ladder.assign(0);
    EXPECT_EQ(ladder.firstFrom(0), BitLadder::none);
    EXPECT_EQ(ladder.lastUpTo(0), BitLadder::none);
}

// The first position straight from the top answers as the search from position 0.
TEST(BitLadder, TheFirstPositionIsTheFirstFromZero) {
    EXPECT_EQ(BitLadder().first(), BitLadder::none) << "never assigned";
    const std::uint32_t sizes[] = {0, 1, 64, 65, 4097, 262145};
    std::mt19937 random(11);
    for (const std::uint32_t size : sizes) {
        BitLadder ladder;
        ladder.assign(size);
        EXPECT_EQ(ladder.first(), BitLadder::none) << size;
        if (size == 0)
            continue;
        std::uniform_int_distribution<std::uint32_t> position(0, size - 1);
        for (int change = 0; change < 200; ++change) {
            const std::uint32_t at = position(random);
            change < 100 ? ladder.set(at) : ladder.clear(at);
            EXPECT_EQ(ladder.first(), ladder.firstFrom(0)) << size << " after " << change;
        }
    }
}
