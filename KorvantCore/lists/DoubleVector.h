// A growable array of doubles.
#pragma once

#include "KorvantCore/lists/PrimitiveVector.h"

class KORVANT_CORE_API DoubleVector : public PrimitiveVector {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    const XQHRuntimeClass* getClass() const override;

    DoubleVector() = default;
    DoubleVector(const DoubleVector& other);
    ~DoubleVector() override;
    DoubleVector* copy() const override;
    std::size_t memUsage() const override;

    // Clearing the last element also shortens the array by one.
    void clearAt(std::int32_t i) override;
    void clearRange(std::int32_t i, std::int32_t n) override;
    bool insertAt(std::int32_t i) override { return insertSlot(i, sizeof(double)); }
    bool removeAt(std::int32_t i) override;
    void clear() override { dropStorage(); }
    void reserve(std::int32_t n) override { reserveSlots(n, sizeof(double)); }

    // The element, or 0 outside the array.
    double get(std::int32_t i) const {
        return i >= 0 && start_ + i < end_ ? slots()[start_ + i] : 0.0;
    }
    void setAt(std::int32_t i, double value);
    std::int32_t grow(std::int32_t p) { return growSlots(p, sizeof(double)); }
    // The slot's storage, for owners that keep other 8-byte payloads in it.
    double* slotAt(std::int32_t i) const { return slots() + start_ + i; }

private:
    double* slots() const { return static_cast<double*>(items_); }
};
