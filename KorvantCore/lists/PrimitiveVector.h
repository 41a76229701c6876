// Deque-like growable arrays of one element type: the raw cells of list columns. Element i lives
// in slot start + i of the storage; free slots in front of the first element make inserting and
// removing at the front cheap. Slots outside [start, end) always hold zero (null, clear bits).
//
// Word-sized arrays grow to the needed slot plus one, plus a quarter of that while it stays below
// twice the old capacity: appending one by one gives 1, 2, 3, 5, 7, 10, 13, 17 slots. Before
// they grow they reclaim more than 5 free front slots. No array holds more than `largestCount`
// slots; a slot beyond it cannot be had (std::bad_alloc), as memory that cannot be had.
#pragma once

#include "KorvantBase/Object.h"
#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <limits>

class KORVANT_CORE_API PrimitiveVector : public Object {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    const XQHRuntimeClass* getClass() const override;

    // Clears the element when it exists; the count stays (DoubleVector: see there).
    virtual void clearAt(std::int32_t i) = 0;
    // Clears elements i to i + n - 1; a range reaching the end truncates to i elements.
    virtual void clearRange(std::int32_t i, std::int32_t n) = 0;
    // Opens a clear element at i < count and moves the following ones back; false otherwise.
    virtual bool insertAt(std::int32_t i) = 0;
    // Closes element i < count by moving the shorter side; false otherwise.
    virtual bool removeAt(std::int32_t i) = 0;
    // Releases every element and the storage.
    virtual void clear();
    // Word-sized arrays: exactly max(n, end) slots; bits: see BitVector.
    virtual void reserve(std::int32_t n) = 0;

    std::int32_t count() const { return end_ - start_; }
    bool isEmpty() const { return end_ == start_; }
    std::int32_t start() const { return start_; }
    std::int32_t end() const { return end_; }
    std::int32_t capacity() const { return capacity_; }
    static constexpr std::int32_t largestCount = std::numeric_limits<std::int32_t>::max();
    // The capacity a word-sized array of the capacity takes so that slot p fits.
    static std::int32_t grownSlotCount(std::int32_t p, std::int32_t capacity);
    bool frontInsertion() const { return frontInsertion_; }
    // Inserting at 0 without a free front slot first moves everything to the back.
    void setFrontInsertion(bool on) { frontInsertion_ = on; }

protected:
    PrimitiveVector() = default;
    PrimitiveVector(const PrimitiveVector& other);
    PrimitiveVector& operator=(const PrimitiveVector&) = delete;

    // The slot logic of the word-sized arrays, for a slot of `size` bytes.
    std::int32_t growSlots(std::int32_t p, std::size_t size);
    bool insertSlot(std::int32_t i, std::size_t size);
    // Closes slot i (released by the caller) by moving the shorter side.
    void closeSlot(std::int32_t i, std::size_t size);

    // The element operations of the word-sized arrays over slots of T: `release(slot)` frees
    // what the slot holds and leaves it zero.
    template <class T, class Release> void releaseSlot(std::int32_t i, Release release) {
        if (i >= 0 && start_ + i < end_)
            release(static_cast<T*>(items_)[start_ + i]);
    }
    template <class T, class Release>
    void releaseRange(std::int32_t i, std::int32_t n, Release release) {
        if (i < 0 || n <= 0)
            return;
        for (std::int32_t p = start_ + i; p < end_ && p < start_ + i + n; ++p)
            release(static_cast<T*>(items_)[p]);
        if (i + n >= count() && start_ + i < end_)
            end_ = start_ + i;
    }
    template <class T, class Release> bool removeSlot(std::int32_t i, Release release) {
        if (i < 0 || i >= count())
            return false;
        release(static_cast<T*>(items_)[start_ + i]);
        closeSlot(i, sizeof(T));
        return true;
    }
    template <class T, class Release> void releaseAll(Release release) {
        for (std::int32_t p = start_; p < end_; ++p)
            release(static_cast<T*>(items_)[p]);
        dropStorage();
    }
    void reserveSlots(std::int32_t n, std::size_t size);
    void copySlots(const PrimitiveVector& other, std::size_t size);
    // Frees the storage and zeroes the counters.
    void dropStorage();
    char* bytes() const { return static_cast<char*>(items_); }

    bool frontInsertion_ = false;
    std::int32_t start_ = 0;
    std::int32_t end_ = 0;
    std::int32_t capacity_ = 0;
    void* items_ = nullptr;
};
