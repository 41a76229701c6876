#include "KorvantCore/lists/PathvarVector.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/lists/BitVector.h"
#include "KorvantCore/util/PathVar.h"

XQHRuntimeClass PathvarVector::myXQHRuntimeClass = {&PrimitiveVector::myXQHRuntimeClass, 0, 0,
                                                    "PathvarVector", sizeof(PathvarVector)};

namespace {

void destroySlot(PathVar*& slot) {
    PathVar::destroy(slot);
    slot = nullptr;
}

} // namespace

const XQHRuntimeClass* PathvarVector::getClass() const {
    return &myXQHRuntimeClass;
}

PathvarVector::PathvarVector(const PathvarVector& other, const BitVector* objectMarks)
    : PrimitiveVector(other) {
    copySlots(other, sizeof(PathVar*));
    for (std::int32_t p = start_; p < end_; ++p) {
        PathVar* value = slots()[p];
        if (!value)
            continue;
        if (objectMarks && objectMarks->get(p - start_))
            slots()[p] = reinterpret_cast<PathVar*>(reinterpret_cast<Object*>(value)->copy());
        else
            slots()[p] = PathVar::createCopy(*value);
    }
}

PathvarVector::~PathvarVector() {
    for (std::int32_t p = start_; p < end_; ++p)
        PathVar::destroy(slots()[p]);
    BaseDLL::FastFree(items_);
}

PathvarVector* PathvarVector::copy() const {
    return new PathvarVector(*this);
}

std::size_t PathvarVector::memUsage() const {
    std::size_t bytes = Object::memUsage() + std::size_t(capacity_) * sizeof(PathVar*);
    for (std::int32_t p = 0; p < end_; ++p) {
        if (const PathVar* value = slots()[p])
            bytes += value->contentSize();
    }
    return bytes;
}

void PathvarVector::setAt(std::int32_t i, PathVar* value) {
    std::int32_t p = start_ + i;
    if (p >= capacity_)
        p = grow(p);
    slots()[p] = value;
    if (value && p >= end_)
        end_ = p + 1;
}

void PathvarVector::clearAt(std::int32_t i) {
    releaseSlot<PathVar*>(i, destroySlot);
}

void PathvarVector::clearRange(std::int32_t i, std::int32_t n) {
    releaseRange<PathVar*>(i, n, destroySlot);
}

bool PathvarVector::removeAt(std::int32_t i) {
    return removeSlot<PathVar*>(i, destroySlot);
}

void PathvarVector::clear() {
    releaseAll<PathVar*>(destroySlot);
}

void PathvarVector::trimTrailingNulls() {
    while (end_ > start_ && !slots()[end_ - 1])
        --end_;
}
