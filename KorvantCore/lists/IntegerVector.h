// A growable array of 32-bit integers.
#pragma once

#include "KorvantCore/lists/PrimitiveVector.h"

// Elements occupy the slots from start_ up to but not including end_, within capacity_ allocated
// slots.
class KORVANT_CORE_API IntegerVector : public PrimitiveVector {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    const XQHRuntimeClass* getClass() const override;

    // n slots; no storage for 0.
    explicit IntegerVector(std::int32_t n = 0);
    IntegerVector(const IntegerVector& other);
    ~IntegerVector() override;
    IntegerVector* copy() const override;
    std::size_t memUsage() const override;

    void clearAt(std::int32_t i) override;
    void clearRange(std::int32_t i, std::int32_t n) override;
    bool insertAt(std::int32_t i) override { return insertSlot(i, sizeof(std::int32_t)); }
    bool removeAt(std::int32_t i) override;
    void clear() override { dropStorage(); }
    void reserve(std::int32_t n) override { reserveSlots(n, sizeof(std::int32_t)); }

    // The element, or 0 outside the array.
    std::int32_t get(std::int32_t i) const {
        // With start_ 2 and end_ 5, indexes 0 to 2 read slots 2 to 4, and index 3 gives 0.
        return i >= 0 && start_ + i < end_ ? slots()[start_ + i] : 0;
    }
    // Inline: a column stores every cell's value.
    void setAt(std::int32_t i, std::int32_t value) {
        // The caller must pass an index that does not lead below slot 0.
        std::int32_t p = start_ + i;
        // The position returned by grow replaces the one computed above.
        if (p >= capacity_)
            p = grow(p);
        slots()[p] = value;
        // Writing slot 8 when end_ is 5 makes end_ 9, so slots 5 to 7 count as elements too.
        if (p >= end_)
            end_ = p + 1;
    }
    std::int32_t grow(std::int32_t p) { return growSlots(p, sizeof(std::int32_t)); }

private:
    std::int32_t* slots() const { return static_cast<std::int32_t*>(items_); }
};
