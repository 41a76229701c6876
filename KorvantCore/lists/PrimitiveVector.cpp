#include "KorvantCore/lists/PrimitiveVector.h"

#include "KorvantBase/FastHeap.h"

#include <algorithm>
#include <cstring>
#include <new>

XQHRuntimeClass PrimitiveVector::myXQHRuntimeClass = {&Object::myXQHRuntimeClass, 0, 0,
                                                      "PrimitiveVector", sizeof(PrimitiveVector)};

const XQHRuntimeClass* PrimitiveVector::getClass() const {
    return &myXQHRuntimeClass;
}

PrimitiveVector::PrimitiveVector(const PrimitiveVector& other)
    : Object(other), frontInsertion_(other.frontInsertion_), start_(other.start_), end_(other.end_),
      capacity_(other.capacity_) {}

void PrimitiveVector::clear() {
    start_ = end_ = capacity_ = 0;
}

void PrimitiveVector::dropStorage() {
    BaseDLL::FastFree(items_);
    items_ = nullptr;
    start_ = end_ = capacity_ = 0;
}

void PrimitiveVector::copySlots(const PrimitiveVector& other, std::size_t size) {
    if (capacity_ == 0)
        return;
    items_ = BaseDLL::FastCalloc(std::size_t(capacity_) * size);
    std::memcpy(items_, other.items_, std::size_t(end_) * size);
}

std::int32_t PrimitiveVector::growSlots(std::int32_t p, std::size_t size) {
    if (start_ > 5) {
        std::int32_t shift = start_;
        std::memmove(bytes(), bytes() + shift * size, std::size_t(end_ - shift) * size);
        std::int32_t vacatedFrom = end_ - shift > shift ? end_ - shift : shift;
        std::memset(bytes() + vacatedFrom * size, 0, std::size_t(end_ - vacatedFrom) * size);
        end_ -= shift;
        p -= shift;
        start_ = 0;
        if (p < capacity_)
            return p;
    }
    std::int32_t grown = grownSlotCount(p, capacity_);
    items_ = BaseDLL::FastCRealloc(items_, std::size_t(grown) * size);
    capacity_ = grown;
    return p;
}

std::int32_t PrimitiveVector::grownSlotCount(std::int32_t p, std::int32_t capacity) {
    std::int64_t grown = std::int64_t{p} + 1;
    if (grown > largestCount)
        throw std::bad_alloc();
    if (grown < 2 * std::int64_t{capacity})
        grown += grown / 4;
    return static_cast<std::int32_t>(std::min(grown, std::int64_t{largestCount}));
}

bool PrimitiveVector::insertSlot(std::int32_t i, std::size_t size) {
    if (i < 0 || i >= end_ - start_)
        return false;
    if (frontInsertion_ && start_ == 0 && i == 0) {
        if (end_ == capacity_)
            growSlots(capacity_, size);
        std::int32_t gap = capacity_ - end_;
        std::memmove(bytes() + gap * size, bytes(), std::size_t(end_) * size);
        std::memset(bytes(), 0, std::size_t(gap < end_ ? gap : end_) * size);
        start_ += gap;
        end_ += gap;
    }
    if (start_ > 0 && i == 0) {
        --start_;
        return true;
    }
    if (end_ == capacity_)
        growSlots(end_, size);
    std::int32_t p = start_ + i;
    std::memmove(bytes() + (p + 1) * size, bytes() + p * size, std::size_t(end_ - p) * size);
    std::memset(bytes() + p * size, 0, size);
    ++end_;
    return true;
}

void PrimitiveVector::closeSlot(std::int32_t i, std::size_t size) {
    std::int32_t p = start_ + i;
    std::int32_t n = end_ - start_;
    if (i == 0) {
        std::memset(bytes() + p * size, 0, size);
        ++start_;
    } else if (i >= n - i) {
        std::memmove(bytes() + p * size, bytes() + (p + 1) * size,
                     std::size_t(end_ - p - 1) * size);
        --end_;
        std::memset(bytes() + end_ * size, 0, size);
    } else {
        std::memmove(bytes() + (start_ + 1) * size, bytes() + start_ * size, std::size_t(i) * size);
        std::memset(bytes() + start_ * size, 0, size);
        ++start_;
    }
}

void PrimitiveVector::reserveSlots(std::int32_t n, std::size_t size) {
    std::int32_t slots = n > end_ ? n : end_;
    if (slots == capacity_)
        return;
    items_ = BaseDLL::FastCRealloc(items_, std::size_t(slots) * size);
    capacity_ = slots;
    if (slots == 0)
        start_ = 0;
}
