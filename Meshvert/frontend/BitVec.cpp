#include "Meshvert/frontend/BitVec.h"

#include <bit>
#include <ostream>

namespace meshvert {

namespace {

constexpr int bitsPerWord = 32;

std::uint32_t wordsFor(int bitCount) {
    return bitCount > 0 ? static_cast<std::uint32_t>((bitCount + bitsPerWord - 1) / bitsPerWord)
                        : 0;
}

std::uint32_t lowMask(int bits) {
    return bits >= bitsPerWord ? ~0u : (1u << bits) - 1u;
}

std::uint32_t mask(int index) {
    return 1u << (index % bitsPerWord);
}

} // namespace

BitVec::BitVec() {
    words_.resize(1);
}

BitVec::BitVec(int bitCount) {
    setBitCount(bitCount);
}

void BitVec::clearAboveCount() {
    if (bitCount_ > 0 && bitCount_ % bitsPerWord != 0)
        words_[wordsFor(bitCount_) - 1] &= lowMask(bitCount_ % bitsPerWord);
}

void BitVec::setBitCount(int bitCount) {
    if (bitCount_ < bitCount)
        clearAboveCount();
    words_.resize(wordsFor(bitCount));
    bitCount_ = bitCount;
    clearAboveCount();
}

bool BitVec::test(int index) const {
    return index >= 0 && index < bitCount_ && (words_[index / bitsPerWord] & mask(index)) != 0;
}

int BitVec::wordIndex(int index) {
    if (index >= bitCount_)
        setBitCount(index + 1);
    return index / bitsPerWord;
}

void BitVec::set(int index, bool value) {
    std::uint32_t& word = words_[wordIndex(index)];
    word = value ? word | mask(index) : word & ~mask(index);
}

void BitVec::flip(int index) {
    words_[wordIndex(index)] ^= mask(index);
}

void BitVec::clearAll() {
    for (std::uint32_t& word : words_)
        word = 0;
}

void BitVec::setAll() {
    for (std::uint32_t i = 0; i < wordsFor(bitCount_); ++i)
        words_[i] = ~0u;
    clearAboveCount();
}

void BitVec::invert() {
    for (std::uint32_t i = 0; i < wordsFor(bitCount_); ++i)
        words_[i] = ~words_[i];
    clearAboveCount();
}

BitVec BitVec::operator~() const {
    BitVec flipped(*this);
    flipped.invert();
    return flipped;
}

void BitVec::combine(const BitVec& other, Combine how) {
    const int shortCount = std::min(bitCount_, other.bitCount_);
    if (bitCount_ < other.bitCount_)
        setBitCount(other.bitCount_);
    const std::uint32_t shortWords = wordsFor(shortCount);
    for (std::uint32_t i = 0; i < wordsFor(bitCount_); ++i) {
        const std::uint32_t theirs = i < other.words_.size() ? other.words_[i] : 0;
        if (i >= shortWords) {
            // Behind the shorter operand: & leaves nothing, | and ^ keep the longer one's bits.
            words_[i] =
                how == Combine::And ? 0 : (other.bitCount_ > shortCount ? theirs : words_[i]);
            continue;
        }
        if (how == Combine::And)
            words_[i] &= theirs;
        else if (how == Combine::Or)
            words_[i] |= theirs;
        else
            words_[i] ^= theirs;
    }
    clearAboveCount();
}

BitVec BitVec::combined(const BitVec& a, const BitVec& b, Combine how) {
    BitVec result(a);
    result.combine(b, how);
    return result;
}

BitVec& BitVec::operator&=(const BitVec& other) {
    combine(other, Combine::And);
    return *this;
}

BitVec& BitVec::operator|=(const BitVec& other) {
    combine(other, Combine::Or);
    return *this;
}

BitVec& BitVec::operator^=(const BitVec& other) {
    combine(other, Combine::Xor);
    return *this;
}

BitVec operator&(const BitVec& a, const BitVec& b) {
    return BitVec::combined(a, b, BitVec::Combine::And);
}

BitVec operator|(const BitVec& a, const BitVec& b) {
    return BitVec::combined(a, b, BitVec::Combine::Or);
}

BitVec operator^(const BitVec& a, const BitVec& b) {
    return BitVec::combined(a, b, BitVec::Combine::Xor);
}

void BitVec::subtract(const BitVec& other) {
    if (bitCount_ <= 0 || other.bitCount_ <= 0)
        return;
    const std::uint32_t common = std::min(wordsFor(bitCount_), wordsFor(other.bitCount_));
    for (std::uint32_t i = 0; i < common; ++i)
        words_[i] &= ~other.words_[i];
}

BitVec BitVec::subtracted(const BitVec& other) const {
    BitVec result(*this);
    result.subtract(other);
    return result;
}

bool BitVec::intersects(const BitVec& other) const {
    if (bitCount_ <= 0 || other.bitCount_ <= 0)
        return false;
    const std::uint32_t common = std::min(wordsFor(bitCount_), wordsFor(other.bitCount_));
    for (std::uint32_t i = 0; i < common; ++i)
        if ((words_[i] & other.words_[i]) != 0)
            return true;
    return false;
}

bool BitVec::operator==(const BitVec& other) const {
    if (bitCount_ != other.bitCount_)
        return false;
    for (std::uint32_t i = 0; i < wordsFor(bitCount_); ++i)
        if (words_[i] != other.words_[i])
            return false;
    return true;
}

bool BitVec::findFirst(int& index) const {
    for (std::uint32_t i = 0; i < wordsFor(bitCount_); ++i)
        if (words_[i] != 0) {
            index = static_cast<int>(i) * bitsPerWord + std::countr_zero(words_[i]);
            return true;
        }
    return false;
}

bool BitVec::findLast(int& index) const {
    for (std::uint32_t i = wordsFor(bitCount_); i-- > 0;)
        if (words_[i] != 0) {
            index =
                static_cast<int>(i) * bitsPerWord + bitsPerWord - 1 - std::countl_zero(words_[i]);
            return true;
        }
    return false;
}

bool BitVec::removeBits(int position, unsigned count) {
    if (position < 0 || position >= bitCount_)
        return false;
    if (static_cast<long long>(position) + count >= static_cast<long long>(bitCount_)) {
        setBitCount(position);
        return true;
    }
    const int moved = static_cast<int>(count);
    for (int i = position; i + moved < bitCount_; ++i)
        set(i, test(i + moved));
    setBitCount(bitCount_ - moved);
    return true;
}

void BitVec::swap(BitVec& other) noexcept {
    words_.swap(other.words_);
    std::swap(bitCount_, other.bitCount_);
}

std::ostream& operator<<(std::ostream& out, const BitVec& bits) {
    out << "[ ";
    for (int i = 0; i < bits.bitCount(); ++i) {
        out << (bits.test(i) ? '1' : '0');
        if ((i + 1) % 8 == 0 && i + 1 < bits.bitCount())
            out << ' ';
    }
    return out << " ]";
}

} // namespace meshvert
