// A growable array of bits in 32-bit words: bit p lies in word p / 32 at position p mod 32. The
// capacity is a multiple of 32, at most `largestBitCount`; the free front room is reclaimed a
// word at a time.
#pragma once

#include "KorvantCore/lists/PrimitiveVector.h"

class KORVANT_CORE_API BitVector : public PrimitiveVector {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    const XQHRuntimeClass* getClass() const override;

    // A capacity of 32 bits in one clear word.
    BitVector();
    BitVector(const BitVector& other);
    ~BitVector() override;
    BitVector* copy() const override;
    std::size_t memUsage() const override;

    void clearAt(std::int32_t i) override;
    void clearRange(std::int32_t i, std::int32_t n) override;
    bool insertAt(std::int32_t i) override;
    bool removeAt(std::int32_t i) override;
    void clear() override;
    // Nothing below `end`; otherwise the next multiple of 32 at or above n.
    void reserve(std::int32_t n) override;

    bool get(std::int32_t i) const {
        std::int32_t p = start_ + i;
        return i >= 0 && p < end_ && (words()[p >> 5] >> (p & 31) & 1u) != 0;
    }
    // Stores the bit, growing as needed; `end` moves behind it for a clear bit too. Inline: a
    // column stores every cell's bit.
    void setAt(std::int32_t i, bool value) {
        std::int32_t p = start_ + i;
        if (p >= capacity_)
            p = grow(p);
        setBit(p, value);
        if (p >= end_)
            end_ = p + 1;
    }
    // A physical bit index at which bit p can be written.
    std::int32_t grow(std::int32_t p);
    static constexpr std::int32_t largestBitCount = PrimitiveVector::largestCount & ~31;
    // The capacity a vector of the capacity takes so that bit p fits: a quarter more, or p,
    // and the next word.
    static std::int32_t grownBitCount(std::int32_t p, std::int32_t capacity);
    // Drops clear bits at the end and gives back storage that is mostly unused.
    void trim();
    // Keeps the first n bits.
    void truncate(std::int32_t n);
    // Logical index of the highest set bit, or -1.
    std::int32_t lastSetBit() const;

private:
    std::uint32_t* words() const { return static_cast<std::uint32_t*>(items_); }
    void resizeWords(std::int32_t bits);
    void setBit(std::int32_t p, bool value) {
        std::uint32_t mask = 1u << (p & 31);
        if (value)
            words()[p >> 5] |= mask;
        else
            words()[p >> 5] &= ~mask;
    }
    // Bits [a, b - 1) move to [a + 1, b); bit a becomes clear.
    void shiftUp(std::int32_t a, std::int32_t b);
    // Bits [a + 1, b) move to [a, b - 1); bit b - 1 becomes clear.
    void shiftDown(std::int32_t a, std::int32_t b);
    void clearBits(std::int32_t from, std::int32_t to);
};
