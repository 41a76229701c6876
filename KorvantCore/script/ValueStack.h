// A growable array of value pointers that keeps its room when it is emptied, so that a pooled
// call frame's value stack and temporaries stop allocating once they have grown to what the
// methods need.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class TransientObject;

class KORVANT_CORE_API ValueStack {
public:
    static constexpr std::uint32_t initialCapacity = 80;

    ValueStack();
    ValueStack(const ValueStack&) = delete;
    ValueStack& operator=(const ValueStack&) = delete;
    ~ValueStack();

    // Inline always: the compiler's own choice changes with the files a batch builds with it,
    // and a handler that pushes per step then calls it.
    [[gnu::always_inline]] void push(TransientObject* value) {
        if (count_ == capacity_)
            grow(capacity_ * 2);
        items_[count_++] = value;
    }
    TransientObject* pop() { return items_[--count_]; }
    // 0 is the top.
    TransientObject*& fromTop(std::uint32_t depth) { return items_[count_ - 1 - depth]; }
    TransientObject*& top() { return items_[count_ - 1]; }
    TransientObject*& operator[](std::uint32_t index) { return items_[index]; }
    TransientObject* operator[](std::uint32_t index) const { return items_[index]; }
    std::uint32_t count() const { return count_; }
    std::uint32_t capacity() const { return capacity_; }
    bool empty() const { return count_ == 0; }
    // Forgets the entries from the index up without touching their values.
    void cutTo(std::uint32_t count) { count_ = count; }
    // Room for n more entries; a set-up that reserves many at once grows to what it needs + 8.
    void reserve(std::uint32_t n) {
        if (count_ + n > capacity_)
            grow(count_ + n + 8);
    }
    // Recycles the values from the top down to the index (their owned payloads are released,
    // the records go back to the pool) and cuts the stack there.
    void releaseDownTo(std::uint32_t count);
    // Takes the value out when it is the last entry; false otherwise.
    bool removeIfLast(const TransientObject* value) {
        if (count_ == 0 || items_[count_ - 1] != value)
            return false;
        --count_;
        return true;
    }

private:
    void grow(std::uint32_t capacity);

    TransientObject** items_;
    std::uint32_t count_ = 0;
    std::uint32_t capacity_ = initialCapacity;
};
