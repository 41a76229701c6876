/*
 * Keeps an array of text pointers that the object owns, with null for an empty slot. Cells live at
 * physical positions from start_ up to end_, while callers mostly count from 0, so start_ links
 * the two. The clear and remove methods leave slot movement to the base class and hand it freeSlot
 * to dispose of a text. The copy constructor and the destructor walk the used positions
 * themselves.
 */
#include "KorvantCore/lists/StringVector.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/lists/BitVector.h"
#include "KorvantCore/script/ValueTexts.h"

#include <cstring>

XQHRuntimeClass StringVector::myXQHRuntimeClass = {&PrimitiveVector::myXQHRuntimeClass, 0, 0,
                                                   "StringVector", sizeof(StringVector)};

namespace {

// Nulling the slot after the release makes it read as empty, so a later release pass does not free
// the same text twice.
void freeSlot(char*& slot) {
    ValueTexts::release(slot);
    slot = nullptr;
}

} // namespace

const XQHRuntimeClass* StringVector::getClass() const {
    return &myXQHRuntimeClass;
}

StringVector::StringVector(const StringVector& other, const BitVector* objectMarks)
    : PrimitiveVector(other) {
    copySlots(other, sizeof(char*));
    // Until this loop has replaced them, the slots still hold the other array's pointers.
    for (std::int32_t p = start_; p < end_; ++p) {
        char* text = slots()[p];
        if (!text)
            continue;
        // Marks count from the first used slot: with start_ 3, position 5 asks for mark 2.
        if (objectMarks && objectMarks->get(p - start_))
            slots()[p] = reinterpret_cast<char*>(reinterpret_cast<Object*>(text)->copy());
        else
            slots()[p] = ValueTexts::copy(text);
    }
}

StringVector::~StringVector() {
    for (std::int32_t p = start_; p < end_; ++p)
        ValueTexts::release(slots()[p]);
    BaseDLL::FastFree(items_);
}

StringVector* StringVector::copy() const {
    return new StringVector(*this);
}

std::size_t StringVector::memUsage() const {
    return memUsage(nullptr);
}

std::size_t StringVector::memUsage(const BitVector* objectMarks) const {
    // Unused capacity counts too; a text "abc" then adds 4 bytes with its terminator.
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

void StringVector::replaceAt(std::int32_t p, char* text) {
    if (p >= capacity_)
        p = grow(p);
    // Growing comes first because it may return a different position for the cell. Only positions
    // below end_ hold a text to release.
    if (p < end_)
        ValueTexts::release(slots()[p]);
    slots()[p] = text;
    if (text && p >= end_)
        end_ = p + 1;
}

void StringVector::clearAt(std::int32_t i) {
    releaseSlot<char*>(i, freeSlot);
}

void StringVector::clearRange(std::int32_t i, std::int32_t n) {
    releaseRange<char*>(i, n, freeSlot);
}

bool StringVector::removeAt(std::int32_t i) {
    return removeSlot<char*>(i, freeSlot);
}

void StringVector::clear() {
    releaseAll<char*>(freeSlot);
}
