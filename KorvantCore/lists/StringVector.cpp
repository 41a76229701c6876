#include "KorvantCore/lists/StringVector.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/lists/BitVector.h"

#include <cstring>

XQHRuntimeClass StringVector::myXQHRuntimeClass = {&PrimitiveVector::myXQHRuntimeClass, 0, 0,
                                                   "StringVector", sizeof(StringVector)};

const XQHRuntimeClass* StringVector::getClass() const {
    return &myXQHRuntimeClass;
}

StringVector::StringVector(const StringVector& other, const BitVector* objectMarks)
    : PrimitiveVector(other) {
    copySlots(other, sizeof(char*));
    for (std::int32_t p = start_; p < end_; ++p) {
        char* text = slots()[p];
        if (!text)
            continue;
        if (objectMarks && objectMarks->get(p - start_))
            slots()[p] = reinterpret_cast<char*>(reinterpret_cast<Object*>(text)->copy());
        else
            slots()[p] = BaseDLL::FastStrDup1(text);
    }
}

StringVector::~StringVector() {
    for (std::int32_t p = start_; p < end_; ++p)
        BaseDLL::FastFree(slots()[p]);
    BaseDLL::FastFree(items_);
}

StringVector* StringVector::copy() const {
    return new StringVector(*this);
}

std::size_t StringVector::memUsage() const {
    return memUsage(nullptr);
}

std::size_t StringVector::memUsage(const BitVector* objectMarks) const {
    std::size_t bytes = Object::memUsage() + std::size_t(capacity_) * sizeof(char*);
    for (std::int32_t p = start_; p < end_; ++p) {
        if (!slots()[p])
            continue;
        if (objectMarks && objectMarks->get(p - start_))
            bytes += reinterpret_cast<const Object*>(slots()[p])->memUsage();
        else
            bytes += std::strlen(slots()[p]) + 1;
    }
    return bytes;
}

void StringVector::setAt(std::int32_t i, char* text) {
    std::int32_t p = start_ + i;
    if (p >= capacity_)
        p = grow(p);
    slots()[p] = text;
    if (text && p >= end_)
        end_ = p + 1;
}

void StringVector::replaceAt(std::int32_t p, char* text) {
    if (p >= capacity_)
        p = grow(p);
    if (p < end_)
        BaseDLL::FastFree(slots()[p]);
    slots()[p] = text;
    if (text && p >= end_)
        end_ = p + 1;
}

void StringVector::clearAt(std::int32_t i) {
    std::int32_t p = start_ + i;
    if (i < 0 || p >= end_)
        return;
    BaseDLL::FastFree(slots()[p]);
    slots()[p] = nullptr;
}

void StringVector::clearRange(std::int32_t i, std::int32_t n) {
    if (i < 0 || n <= 0)
        return;
    for (std::int32_t p = start_ + i; p < end_ && p < start_ + i + n; ++p) {
        BaseDLL::FastFree(slots()[p]);
        slots()[p] = nullptr;
    }
    if (i + n >= count() && start_ + i < end_)
        end_ = start_ + i;
}

bool StringVector::removeAt(std::int32_t i) {
    if (i < 0 || i >= count())
        return false;
    BaseDLL::FastFree(slots()[start_ + i]);
    closeSlot(i, sizeof(char*));
    return true;
}

void StringVector::clear() {
    for (std::int32_t p = start_; p < end_; ++p)
        BaseDLL::FastFree(slots()[p]);
    dropStorage();
}
