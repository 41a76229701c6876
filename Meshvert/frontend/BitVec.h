// A vector of bits in 32-bit words, least significant bit first; the bits of the last word at
// and above the bit count are always 0, so whole-word operations never see stale bits.
#pragma once

#include "Meshvert/frontend/Vec.h"

#include <cstdint>
#include <iosfwd>

namespace meshvert {

class BitVec {
public:
    BitVec();
    explicit BitVec(int bitCount);

    void setBitCount(int bitCount);
    int bitCount() const { return bitCount_; }

    bool test(int index) const;
    void set(int index, bool value);
    void set(int index) { set(index, true); }
    void reset(int index) { set(index, false); }
    void flip(int index);
    void append(bool value) { set(bitCount_, value); }
    // Grows like set; the index of the word holding the bit.
    int wordIndex(int index);

    void clearAll();
    void setAll();
    void invert();
    BitVec operator~() const;

    BitVec& operator&=(const BitVec& other);
    BitVec& operator|=(const BitVec& other);
    BitVec& operator^=(const BitVec& other);
    friend BitVec operator&(const BitVec& a, const BitVec& b);
    friend BitVec operator|(const BitVec& a, const BitVec& b);
    friend BitVec operator^(const BitVec& a, const BitVec& b);

    // Clears the bits set in the other over the words both cover; the count stays.
    void subtract(const BitVec& other);
    BitVec subtracted(const BitVec& other) const;
    bool intersects(const BitVec& other) const;
    bool operator==(const BitVec& other) const;

    bool findFirst(int& index) const;
    bool findLast(int& index) const;
    bool removeBits(int position, unsigned count);
    void swap(BitVec& other) noexcept;

private:
    enum class Combine { And, Or, Xor };
    void combine(const BitVec& other, Combine how);
    static BitVec combined(const BitVec& a, const BitVec& b, Combine how);
    void clearAboveCount();

    Vec<std::uint32_t> words_;
    int bitCount_ = 0;
};

// "[ ", a digit per bit from bit 0 on with a blank after every 8th but the last, " ]".
std::ostream& operator<<(std::ostream& out, const BitVec& bits);

} // namespace meshvert
