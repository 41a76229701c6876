// A growable array of owned objects, deleted through their virtual destructors.
#pragma once

#include "KorvantCore/lists/PrimitiveVector.h"

class KORVANT_CORE_API ObjectVector : public PrimitiveVector {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    const XQHRuntimeClass* getClass() const override;

    // n null slots; no storage for 0.
    explicit ObjectVector(std::int32_t n = 0);
    // Every object is copied by its own copy.
    ObjectVector(const ObjectVector& other);
    ~ObjectVector() override;
    ObjectVector* copy() const override;
    // Model objects are counted by their owners, not here.
    std::size_t memUsage() const override;

    void clearAt(std::int32_t i) override;
    void clearRange(std::int32_t i, std::int32_t n) override;
    bool insertAt(std::int32_t i) override { return insertSlot(i, sizeof(Object*)); }
    bool removeAt(std::int32_t i) override;
    void clear() override;
    void reserve(std::int32_t n) override { reserveSlots(n, sizeof(Object*)); }

    Object* get(std::int32_t i) const {
        return i >= 0 && start_ + i < end_ ? slots()[start_ + i] : nullptr;
    }
    // Stores the pointer (now owned); what the slot held is not released. A null pointer does
    // not extend the array.
    void setAt(std::int32_t i, Object* object);
    std::int32_t grow(std::int32_t p) { return growSlots(p, sizeof(Object*)); }
    // Empties the slot without deleting its object, which is the caller's.
    Object* detachAt(std::int32_t i) {
        if (i < 0 || start_ + i >= end_)
            return nullptr;
        Object* object = slots()[start_ + i];
        slots()[start_ + i] = nullptr;
        return object;
    }
    // The first null slot from `start` (or `end`) takes the object; for arrays that never open
    // slots in front, so the index is both physical and logical.
    std::int32_t putInFirstFree(Object* object);
    // Moves the end back over null slots and gives back storage that is mostly unused.
    void trimTrailingNulls();

private:
    Object** slots() const { return static_cast<Object**>(items_); }
};
