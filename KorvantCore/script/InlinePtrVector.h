// The argument vector of built-in calls and saved list accesses: value pointers with room for
// 16 inside; full, it doubles, moving to a heap block at the step from 16 to 32. The inline
// state is told by the capacity 16, so a heap block always holds more than 16 items.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>

class TransientObject;

class KORVANT_CORE_API InlinePtrVector {
public:
    static constexpr std::uint32_t inlineCapacity = 16;

    InlinePtrVector() = default;
    InlinePtrVector(const InlinePtrVector&) = delete;
    InlinePtrVector& operator=(const InlinePtrVector&) = delete;
    ~InlinePtrVector();

    void append(TransientObject* value);
    // Doubles the capacity.
    void grow();
    // Room for n items: nothing when there is room; from the inline room a heap block of exactly
    // n items, else the block reallocated to n.
    void reserve(std::uint32_t n);
    // A heap block of n items (more than 16) from the start.
    void initHeap(std::uint32_t n);
    // Releases every value from the last and returns the records to the pool; empty then.
    void releaseValues();
    // 144 inline, else 144 + 8 per item of capacity; plus each value's use.
    std::size_t memUsage() const;

    TransientObject** items() { return items_; }
    TransientObject* operator[](std::uint32_t i) const { return items_[i]; }
    std::uint32_t count() const { return count_; }
    std::uint32_t capacity() const { return capacity_; }
    bool isInline() const { return items_ == room_; }

private:
    TransientObject** items_ = room_;
    std::uint32_t count_ = 0;
    std::uint32_t capacity_ = inlineCapacity;
    TransientObject* room_[inlineCapacity] = {};
};
