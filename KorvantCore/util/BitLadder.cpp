#include "KorvantCore/util/BitLadder.h"

#include <bit>

namespace {

constexpr std::uint64_t allBits = ~std::uint64_t{0};

std::size_t wordsFor(std::size_t bits) {
    return bits / 64 + (bits % 64 != 0);
}

} // namespace

void BitLadder::assign(std::uint32_t size) {
    ++changes_;
    size_ = size;
    levels_.clear();
    std::size_t words = wordsFor(size);
    for (;;) {
        levels_.emplace_back(words > 0 ? words : 1, 0);
        if (words <= 1)
            break;
        words = wordsFor(words);
    }
}

void BitLadder::set(std::uint32_t position) {
    ++changes_;
    std::size_t at = position;
    for (std::vector<std::uint64_t>& level : levels_) {
        std::uint64_t& word = level[at / 64];
        const bool wasEmpty = word == 0;
        word |= std::uint64_t{1} << (at % 64);
        if (!wasEmpty)
            return;
        at /= 64;
    }
}

void BitLadder::clear(std::uint32_t position) {
    ++changes_;
    std::size_t at = position;
    for (std::vector<std::uint64_t>& level : levels_) {
        std::uint64_t& word = level[at / 64];
        word &= ~(std::uint64_t{1} << (at % 64));
        if (word != 0)
            return;
        at /= 64;
    }
}

std::int64_t BitLadder::firstFrom(std::uint32_t from) const {
    if (from >= size_)
        return none;
    std::size_t level = 0;
    std::size_t at = from;
    // Up to the first word with a set bit at or above the place reached.
    for (;; ++level) {
        if (level == levels_.size() || at / 64 >= levels_[level].size())
            return none;
        const std::uint64_t word = levels_[level][at / 64] & (allBits << (at % 64));
        if (word) {
            at = at / 64 * 64 + std::countr_zero(word);
            break;
        }
        at = at / 64 + 1;
    }
    // Down along the lowest set bits.
    while (level-- > 0)
        at = at * 64 + std::countr_zero(levels_[level][at]);
    return static_cast<std::int64_t>(at);
}

std::int64_t BitLadder::lastUpTo(std::uint32_t from) const {
    if (size_ == 0)
        return none;
    std::size_t level = 0;
    std::size_t at = from < size_ ? from : size_ - 1;
    for (;; ++level) {
        if (level == levels_.size())
            return none;
        const unsigned shift = 63 - at % 64;
        const std::uint64_t word = levels_[level][at / 64] & (allBits >> shift);
        if (word) {
            at = at / 64 * 64 + 63 - std::countl_zero(word);
            break;
        }
        if (at < 64)
            return none;
        at = at / 64 - 1;
    }
    while (level-- > 0)
        at = at * 64 + 63 - std::countl_zero(levels_[level][at]);
    return static_cast<std::int64_t>(at);
}

std::size_t BitLadder::memUsage() const {
    std::size_t bytes = levels_.capacity() * sizeof(levels_.front());
    for (const std::vector<std::uint64_t>& level : levels_)
        bytes += level.capacity() * sizeof(std::uint64_t);
    return bytes;
}
