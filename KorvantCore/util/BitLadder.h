// A set of positions 0 to size − 1 kept as bits, with a ladder of summary words above them:
// each bit of a higher level tells whether its word one level down has any bit set. The first
// set position at or above a given one (or the last at or below it) is found by climbing to the
// first level whose word has a set bit on the wanted side and descending along the lowest (or
// highest) set bits: a few word scans whatever the size and however many positions are clear.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class KORVANT_CORE_API BitLadder {
public:
    static constexpr std::int64_t none = -1;

    // `size` positions, all clear.
    void assign(std::uint32_t size);
    std::uint32_t size() const { return size_; }

    bool test(std::uint32_t position) const {
        return levels_.front()[position / 64] >> (position % 64) & 1;
    }
    void set(std::uint32_t position);
    void clear(std::uint32_t position);
    // The bottom word holding positions 64 × index to 64 × index + 63.
    std::uint64_t word(std::uint32_t index) const { return levels_.front()[index]; }

    // The first set position at or above `from`, the last at or below it; none when there is
    // no such position (also for `from` beyond the end upwards).
    std::int64_t firstFrom(std::uint32_t from) const;
    // firstFrom(0), straight down from the top word. Inline: a grid's entry asks it each time
    // the first free place it kept has filled.
    std::int64_t first() const {
        if (levels_.empty() || levels_.back().front() == 0)
            return none;
        std::size_t at = std::countr_zero(levels_.back().front());
        for (std::size_t level = levels_.size() - 1; level-- > 0;)
            at = at * 64 + std::countr_zero(levels_[level][at]);
        return static_cast<std::int64_t>(at);
    }
    std::int64_t lastUpTo(std::uint32_t from) const;

    std::size_t memUsage() const;
    // Counts every set, clear and assignment: an answer found at one count holds while it
    // stands.
    std::uint64_t changes() const { return changes_; }

private:
    std::uint32_t size_ = 0;
    std::uint64_t changes_ = 0;
    // Level 0 holds the positions; the last level is one word.
    std::vector<std::vector<std::uint64_t>> levels_;
};
