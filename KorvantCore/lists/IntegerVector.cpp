/*
 * Supplies the integer-specific parts of the base class's slot handling, namely the element size
 * and the function that resets a slot to 0. The storage comes from the fast heap and is freed by
 * the destructor.
 */
#include "KorvantCore/lists/IntegerVector.h"

#include "KorvantBase/FastHeap.h"

XQHRuntimeClass IntegerVector::myXQHRuntimeClass = {&PrimitiveVector::myXQHRuntimeClass, 0, 0,
                                                    "IntegerVector", sizeof(IntegerVector)};

namespace {

void zeroInteger(std::int32_t& slot) {
    slot = 0;
}

} // namespace

const XQHRuntimeClass* IntegerVector::getClass() const {
    return &myXQHRuntimeClass;
}

IntegerVector::IntegerVector(std::int32_t n) {
    if (n > 0) {
        // Only the capacity is set here. The used range is left alone, so get answers 0 for these
        // slots until setAt moves end_.
        items_ = BaseDLL::FastCalloc(std::size_t(n) * sizeof(std::int32_t));
        capacity_ = n;
    }
}

IntegerVector::IntegerVector(const IntegerVector& other) : PrimitiveVector(other) {
    copySlots(other, sizeof(std::int32_t));
}

IntegerVector::~IntegerVector() {
    BaseDLL::FastFree(items_);
}

IntegerVector* IntegerVector::copy() const {
    return new IntegerVector(*this);
}

std::size_t IntegerVector::memUsage() const {
    return Object::memUsage() + std::size_t(capacity_) * sizeof(std::int32_t);
}

void IntegerVector::clearAt(std::int32_t i) {
    releaseSlot<std::int32_t>(i, zeroInteger);
}

void IntegerVector::clearRange(std::int32_t i, std::int32_t n) {
    releaseRange<std::int32_t>(i, n, zeroInteger);
}

bool IntegerVector::removeAt(std::int32_t i) {
    return removeSlot<std::int32_t>(i, zeroInteger);
}
