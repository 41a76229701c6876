// The short ways plain moves have taken since the program started, by kind: a test that runs a
// model both ways (ModelTest::runBothWays) reads them before and after, to show that the run
// with plain moves took the short ways it is meant to prove, or none where none applies.
#pragma once

#include <cstdint>

struct ShortWays {
    // Parts a source put straight onto its place.
    std::uint64_t madeOnPlace = 0;
    // Moves into a place, a buffer or a drain.
    std::uint64_t singleEntries = 0;
    // Moves from a place of a grid to another place of the same grid.
    std::uint64_t gridMoves = 0;
    // Moves from a source, a place or a buffer into a place, a buffer or a drain.
    std::uint64_t fromSingle = 0;
    // Moves from a source, a place, a buffer or a grid into another machine's grid.
    std::uint64_t intoGrid = 0;

    static ShortWays taken();
    // Those taken since `before`.
    ShortWays since(const ShortWays& before) const;
    std::uint64_t total() const;
};
