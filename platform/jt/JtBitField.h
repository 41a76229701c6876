// A fixed number of 32-bit words of flags, bit i of the whole field being bit i % 32 of word
// i / 32: the toolkit's masks of draw buffers, vertex attributes and clip planes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

template <std::size_t Words> class JtBitField {
public:
    static constexpr std::size_t bitCount = Words * 32;

    constexpr JtBitField() = default;
    // The first word; the others are clear.
    constexpr explicit JtBitField(std::uint32_t firstWord) { words_[0] = firstWord; }

    // Every bit set.
    static constexpr JtBitField allSet() {
        JtBitField field;
        for (std::uint32_t& word : field.words_)
            word = ~0u;
        return field;
    }

    // Bits past the field read as clear and are not stored.
    constexpr bool test(std::size_t bit) const {
        return bit < bitCount && (words_[bit / 32] >> (bit % 32) & 1u) != 0;
    }
    constexpr void set(std::size_t bit, bool on = true) {
        if (bit >= bitCount)
            return;
        const std::uint32_t mask = 1u << (bit % 32);
        words_[bit / 32] = on ? words_[bit / 32] | mask : words_[bit / 32] & ~mask;
    }
    constexpr void clear(std::size_t bit) { set(bit, false); }

    constexpr bool isAllSet() const { return *this == allSet(); }
    constexpr bool none() const { return *this == JtBitField(); }
    constexpr std::uint32_t word(std::size_t index) const { return words_[index]; }

    constexpr bool operator==(const JtBitField&) const = default;

private:
    std::array<std::uint32_t, Words> words_{};
};
