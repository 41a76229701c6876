#include "KorvantCore/lists/DoubleVector.h"

#include "KorvantBase/FastHeap.h"

XQHRuntimeClass DoubleVector::myXQHRuntimeClass = {&PrimitiveVector::myXQHRuntimeClass, 0, 0,
                                                   "DoubleVector", sizeof(DoubleVector)};

namespace {

void zeroReal(double& slot) {
    slot = 0.0;
}

} // namespace

const XQHRuntimeClass* DoubleVector::getClass() const {
    return &myXQHRuntimeClass;
}

DoubleVector::DoubleVector(const DoubleVector& other) : PrimitiveVector(other) {
    copySlots(other, sizeof(double));
}

DoubleVector::~DoubleVector() {
    BaseDLL::FastFree(items_);
}

DoubleVector* DoubleVector::copy() const {
    return new DoubleVector(*this);
}

std::size_t DoubleVector::memUsage() const {
    return Object::memUsage() + std::size_t(capacity_) * sizeof(double);
}

void DoubleVector::setAt(std::int32_t i, double value) {
    std::int32_t p = start_ + i;
    if (p >= capacity_)
        p = grow(p);
    slots()[p] = value;
    if (p >= end_)
        end_ = p + 1;
}

void DoubleVector::clearAt(std::int32_t i) {
    std::int32_t p = start_ + i;
    if (i < 0 || p >= end_)
        return;
    slots()[p] = 0.0;
    if (p == end_ - 1)
        --end_;
}

void DoubleVector::clearRange(std::int32_t i, std::int32_t n) {
    releaseRange<double>(i, n, zeroReal);
}

bool DoubleVector::removeAt(std::int32_t i) {
    return removeSlot<double>(i, zeroReal);
}
