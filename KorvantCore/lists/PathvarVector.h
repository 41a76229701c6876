// A growable array of owned path values (records of the path-value pool). Its owner may keep
// cell objects in slots it marks itself and detaches them before the array releases its values.
#pragma once

#include "KorvantCore/lists/PrimitiveVector.h"

class BitVector;
class PathVar;

class KORVANT_CORE_API PathvarVector : public PrimitiveVector {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    const XQHRuntimeClass* getClass() const override;

    PathvarVector() = default;
    // Path values are copied; a slot marked (by logical index) in `objectMarks` holds an object
    // and is copied by the object's own copy.
    PathvarVector(const PathvarVector& other, const BitVector* objectMarks = nullptr);
    ~PathvarVector() override;
    PathvarVector* copy() const override;
    std::size_t memUsage() const override;

    void clearAt(std::int32_t i) override;
    void clearRange(std::int32_t i, std::int32_t n) override;
    bool insertAt(std::int32_t i) override { return insertSlot(i, sizeof(PathVar*)); }
    bool removeAt(std::int32_t i) override;
    void clear() override;
    void reserve(std::int32_t n) override { reserveSlots(n, sizeof(PathVar*)); }

    PathVar* get(std::int32_t i) const {
        return i >= 0 && start_ + i < end_ ? slots()[start_ + i] : nullptr;
    }
    // Stores the pointer (now owned); what the slot held is not released. A null pointer does
    // not extend the array.
    void setAt(std::int32_t i, PathVar* value);
    std::int32_t grow(std::int32_t p) { return growSlots(p, sizeof(PathVar*)); }
    void detachAt(std::int32_t i) {
        if (i >= 0 && start_ + i < end_)
            slots()[start_ + i] = nullptr;
    }
    // Moves the end back over null slots.
    void trimTrailingNulls();

private:
    PathVar** slots() const { return static_cast<PathVar**>(items_); }
};
