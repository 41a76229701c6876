#include "KorvantCore/lists/IntegerVector.h"

#include "KorvantBase/FastHeap.h"

XQHRuntimeClass IntegerVector::myXQHRuntimeClass = {&PrimitiveVector::myXQHRuntimeClass, 0, 0,
                                                    "IntegerVector", sizeof(IntegerVector)};

const XQHRuntimeClass* IntegerVector::getClass() const {
    return &myXQHRuntimeClass;
}

IntegerVector::IntegerVector(std::int32_t n) {
    if (n > 0) {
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
    if (i >= 0 && start_ + i < end_)
        slots()[start_ + i] = 0;
}

void IntegerVector::clearRange(std::int32_t i, std::int32_t n) {
    if (i < 0 || n <= 0)
        return;
    for (std::int32_t p = start_ + i; p < end_ && p < start_ + i + n; ++p)
        slots()[p] = 0;
    if (i + n >= count() && start_ + i < end_)
        end_ = start_ + i;
}

bool IntegerVector::removeAt(std::int32_t i) {
    if (i < 0 || i >= count())
        return false;
    closeSlot(i, sizeof(std::int32_t));
    return true;
}
