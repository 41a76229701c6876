#include "KorvantCore/lists/BitVector.h"

#include "KorvantBase/FastHeap.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

XQHRuntimeClass BitVector::myXQHRuntimeClass = {&PrimitiveVector::myXQHRuntimeClass, 0, 0,
                                                "BitVector", sizeof(BitVector)};

namespace {

// The bits lo to hi - 1 of one word, 0 <= lo <= hi <= 32.
std::uint32_t bitRange(std::int32_t lo, std::int32_t hi) {
    std::uint32_t below = hi >= 32 ? ~0u : (1u << hi) - 1;
    return below & ~((1u << lo) - 1);
}

std::int32_t roundUp32(std::int32_t n) {
    return (n + 31) & ~31;
}

} // namespace

const XQHRuntimeClass* BitVector::getClass() const {
    return &myXQHRuntimeClass;
}

BitVector::BitVector() {
    capacity_ = 32;
    items_ = BaseDLL::FastCalloc(sizeof(std::uint32_t));
}

BitVector::BitVector(const BitVector& other) : PrimitiveVector(other) {
    if (capacity_ == 0)
        return;
    items_ = BaseDLL::FastCalloc(std::size_t(capacity_ / 32) * sizeof(std::uint32_t));
    std::memcpy(items_, other.items_, std::size_t(roundUp32(end_) / 32) * sizeof(std::uint32_t));
}

BitVector::~BitVector() {
    BaseDLL::FastFree(items_);
}

BitVector* BitVector::copy() const {
    return new BitVector(*this);
}

std::size_t BitVector::memUsage() const {
    return Object::memUsage() + std::size_t(capacity_) / 8;
}

void BitVector::resizeWords(std::int32_t bits) {
    items_ = BaseDLL::FastCRealloc(items_, std::size_t(bits / 32) * sizeof(std::uint32_t));
    capacity_ = bits;
}

std::int32_t BitVector::grow(std::int32_t p) {
    if (start_ > 31) {
        std::int32_t wordCount = capacity_ / 32;
        std::memmove(words(), words() + 1, std::size_t(wordCount - 1) * sizeof(std::uint32_t));
        words()[wordCount - 1] = 0;
        start_ -= 32;
        end_ -= 32;
        p -= 32;
        if (p < capacity_)
            return p;
    }
    resizeWords(grownBitCount(p, capacity_));
    return p;
}

std::int32_t BitVector::grownBitCount(std::int32_t p, std::int32_t capacity) {
    if (p >= largestBitCount)
        throw std::bad_alloc();
    std::int64_t grown = std::max(std::int64_t{capacity} + capacity / 4, std::int64_t{p});
    return static_cast<std::int32_t>(
        std::min((grown + 32) & ~std::int64_t{31}, std::int64_t{largestBitCount}));
}

void BitVector::clearBits(std::int32_t from, std::int32_t to) {
    for (std::int32_t w = from >> 5; from < to; ++w) {
        std::int32_t hi = to - (w << 5) < 32 ? to - (w << 5) : 32;
        words()[w] &= ~bitRange(from & 31, hi);
        from = (w + 1) << 5;
    }
}

void BitVector::shiftUp(std::int32_t a, std::int32_t b) {
    if (b <= a)
        return;
    std::int32_t first = a >> 5;
    for (std::int32_t w = (b - 1) >> 5; w >= first; --w) {
        std::uint32_t carry = w > first ? words()[w - 1] >> 31 : 0;
        std::uint32_t shifted = words()[w] << 1 | carry;
        std::int32_t lo = w == first ? a & 31 : 0;
        std::int32_t hi = b - (w << 5) < 32 ? b - (w << 5) : 32;
        std::uint32_t mask = bitRange(lo, hi);
        words()[w] = (words()[w] & ~mask) | (shifted & mask);
    }
    setBit(a, false);
}

void BitVector::shiftDown(std::int32_t a, std::int32_t b) {
    if (b <= a)
        return;
    std::int32_t last = (b - 1) >> 5;
    for (std::int32_t w = a >> 5; w <= last; ++w) {
        std::uint32_t carry = w < last ? words()[w + 1] << 31 : 0;
        std::uint32_t shifted = words()[w] >> 1 | carry;
        std::int32_t lo = w == a >> 5 ? a & 31 : 0;
        std::int32_t hi = b - (w << 5) < 32 ? b - (w << 5) : 32;
        std::uint32_t mask = bitRange(lo, hi);
        words()[w] = (words()[w] & ~mask) | (shifted & mask);
    }
    setBit(b - 1, false);
}

void BitVector::clearAt(std::int32_t i) {
    std::int32_t p = start_ + i;
    if (i >= 0 && p < end_)
        setBit(p, false);
}

void BitVector::clearRange(std::int32_t i, std::int32_t n) {
    if (i < 0 || n <= 0 || start_ + i >= end_)
        return;
    std::int32_t to = start_ + i + n < end_ ? start_ + i + n : end_;
    clearBits(start_ + i, to);
    if (i + n >= count())
        end_ = start_ + i;
}

bool BitVector::insertAt(std::int32_t i) {
    if (i < 0 || i >= count())
        return false;
    if (i == 0 && start_ > 0) {
        --start_;
        setBit(start_, false);
        return true;
    }
    if (i == 0) {
        // A whole clear word in front.
        std::int32_t usedWords = roundUp32(end_) / 32;
        if (end_ + 32 > capacity_)
            resizeWords(capacity_ + 32);
        std::memmove(words() + 1, words(), std::size_t(usedWords) * sizeof(std::uint32_t));
        words()[0] = 0;
        start_ = 31;
        end_ += 32;
        return true;
    }
    if (end_ >= capacity_)
        grow(end_);
    ++end_;
    shiftUp(start_ + i, end_);
    return true;
}

bool BitVector::removeAt(std::int32_t i) {
    std::int32_t n = count();
    if (i < 0 || i >= n)
        return false;
    std::int32_t p = start_ + i;
    if (i == 0) {
        setBit(p, false);
        ++start_;
    } else if (i >= n - i) {
        shiftDown(p, end_);
        --end_;
    } else {
        shiftUp(start_, p + 1);
        ++start_;
    }
    return true;
}

void BitVector::clear() {
    dropStorage();
}

void BitVector::reserve(std::int32_t n) {
    if (n < end_)
        return;
    std::int32_t bits = roundUp32(n);
    if (bits != capacity_)
        resizeWords(bits);
}

std::int32_t BitVector::lastSetBit() const {
    if (end_ <= start_)
        return -1;
    for (std::int32_t w = (end_ - 1) >> 5; w >= start_ >> 5; --w) {
        std::uint32_t word = words()[w];
        if (w == (end_ - 1) >> 5)
            word &= bitRange(0, end_ - (w << 5));
        if (w == start_ >> 5)
            word &= ~bitRange(0, start_ & 31);
        if (word)
            return (w << 5) + 31 - std::countl_zero(word) - start_;
    }
    return -1;
}

void BitVector::trim() {
    if (end_ == 0) {
        if (items_)
            dropStorage();
        return;
    }
    std::int32_t last = lastSetBit();
    if (last < 0) {
        clearBits(start_, end_);
        start_ = end_ = 0;
        if (capacity_ >= 129)
            dropStorage();
        return;
    }
    clearBits(start_ + last + 1, end_);
    end_ = start_ + last + 1;
    if (capacity_ > 128 && capacity_ / 2 >= end_)
        resizeWords(roundUp32(end_));
}

void BitVector::truncate(std::int32_t n) {
    if (n < 0 || n >= count())
        return;
    clearBits(start_ + n, end_);
    end_ = start_ + n;
    if (capacity_ <= 128 || capacity_ / 2 < n)
        return;
    if (n == 0) {
        dropStorage();
        return;
    }
    if (start_ > 31) {
        std::int32_t dropped = start_ >> 5;
        std::memmove(words(), words() + dropped,
                     std::size_t(roundUp32(end_) / 32 - dropped) * sizeof(std::uint32_t));
        std::memset(words() + roundUp32(end_) / 32 - dropped, 0,
                    std::size_t(dropped) * sizeof(std::uint32_t));
        start_ &= 31;
        end_ -= dropped << 5;
    }
    resizeWords(roundUp32(end_));
}
