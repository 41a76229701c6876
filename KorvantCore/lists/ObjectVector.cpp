/*
 * Manages an array of owned object pointers inside the storage and the start_/end_ window of
 * PrimitiveVector. Public indexes are relative to start_, while capacity_, end_ and the results of
 * grow count from the beginning of the storage. The releasing operations go through the base
 * templates with deleteSlot, whereas setAt and detachAt leave deletion to the caller.
 */
#include "KorvantCore/lists/ObjectVector.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/objects/NwObj.h"

XQHRuntimeClass ObjectVector::myXQHRuntimeClass = {&PrimitiveVector::myXQHRuntimeClass, 0, 0,
                                                   "ObjectVector", sizeof(ObjectVector)};

namespace {

// Nulling the slot keeps a later clear or the destructor from deleting the object again.
void deleteSlot(Object*& slot) {
    delete slot;
    slot = nullptr;
}

} // namespace

const XQHRuntimeClass* ObjectVector::getClass() const {
    return &myXQHRuntimeClass;
}

ObjectVector::ObjectVector(std::int32_t n) {
    if (n > 0) {
        // Zeroed memory makes the new slots null pointers, which the rest of the class reads as
        // empty.
        items_ = BaseDLL::FastCalloc(std::size_t(n) * sizeof(Object*));
        capacity_ = n;
    }
}

ObjectVector::ObjectVector(const ObjectVector& other) : PrimitiveVector(other) {
    copySlots(other, sizeof(Object*));
    // Until this loop has run, both arrays point at the same objects; each pointer is replaced by
    // a copy of its own.
    for (std::int32_t p = start_; p < end_; ++p)
        if (slots()[p])
            slots()[p] = slots()[p]->copy();
}

ObjectVector::~ObjectVector() {
    for (std::int32_t p = start_; p < end_; ++p)
        delete slots()[p];
    BaseDLL::FastFree(items_);
}

ObjectVector* ObjectVector::copy() const {
    return new ObjectVector(*this);
}

std::size_t ObjectVector::memUsage() const {
    std::size_t bytes = Object::memUsage() + std::size_t(capacity_) * sizeof(Object*);
    for (std::int32_t p = 0; p < end_; ++p)
        if (const Object* object = slots()[p]; object && !object->isKindOf(NwObj::Class()))
            bytes += object->memUsage();
    return bytes;
}

void ObjectVector::setAt(std::int32_t i, Object* object) {
    std::int32_t p = start_ + i;
    // Growing may give the slot another physical index, so the result of grow must be used from
    // here on.
    if (p >= capacity_)
        p = grow(p);
    slots()[p] = object;
    if (object && p >= end_)
        end_ = p + 1;
}

void ObjectVector::clearAt(std::int32_t i) {
    releaseSlot<Object*>(i, deleteSlot);
}

void ObjectVector::clearRange(std::int32_t i, std::int32_t n) {
    releaseRange<Object*>(i, n, deleteSlot);
}

bool ObjectVector::removeAt(std::int32_t i) {
    return removeSlot<Object*>(i, deleteSlot);
}

void ObjectVector::clear() {
    releaseAll<Object*>(deleteSlot);
}

std::int32_t ObjectVector::putInFirstFree(Object* object) {
    std::int32_t p = start_;
    while (p < end_ && slots()[p])
        ++p;
    if (p >= capacity_)
        p = grow(p);
    slots()[p] = object;
    if (object && p >= end_)
        end_ = p + 1;
    return p;
}

void ObjectVector::trimTrailingNulls() {
    while (end_ > start_ && !slots()[end_ - 1])
        --end_;
    // Small arrays keep their storage, larger ones shrink once half or less is used: with capacity
    // 64, end_ 40 keeps it and end_ 20 reduces it.
    if (capacity_ < 16 || capacity_ / 2 < end_)
        return;
    if (end_ == start_)
        dropStorage();
    else
        reserveSlots(end_, sizeof(Object*));
}
