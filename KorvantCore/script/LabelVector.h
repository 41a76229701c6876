// The labels of one case branch while a switch statement is parsed: constant values, 16 of
// them inline. Records come from a free list that keeps up to 10000 of them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class TransientObject;

class KORVANT_CORE_API LabelVector {
public:
    static constexpr std::uint32_t inlineCapacity = 16;
    static constexpr std::uint32_t keptRecords = 10000;

    static LabelVector* allocate();
    // Frees out-of-line items and returns the record to the free list (or frees it). The
    // values are the caller's. Under AddressSanitizer a kept record is poisoned, and one
    // recycled twice aborts.
    static void recycle(LabelVector* vector);
    // Releases the values, then recycles.
    static void release(LabelVector* vector);

    void push(TransientObject* value);
    std::uint32_t count() const { return count_; }
    TransientObject* operator[](std::uint32_t i) const { return items_[i]; }

private:
    LabelVector() = default;

    TransientObject** items_ = room_;
    std::uint32_t count_ = 0;
    std::uint32_t capacity_ = inlineCapacity;
    TransientObject* room_[inlineCapacity] = {};
};

static_assert(sizeof(LabelVector) == 144);
