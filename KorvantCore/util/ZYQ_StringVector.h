// Growable vector of reference-counted strings: copying one costs an increment per item. Items
// may be null strings. It grows by an eighth of its capacity plus 4.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/util/ZYQ_String.h"

#include <cstdint>

class KORVANT_CORE_API ZYQ_StringVector {
public:
    ZYQ_StringVector() noexcept = default;
    // Capacity and count both equal the source's count; every item shares its source's block.
    ZYQ_StringVector(const ZYQ_StringVector& other);
    ZYQ_StringVector(ZYQ_StringVector&& other) noexcept;
    ZYQ_StringVector& operator=(const ZYQ_StringVector& other);
    ZYQ_StringVector& operator=(ZYQ_StringVector&& other) noexcept;
    ~ZYQ_StringVector();

    // Releases the items, grows to exactly the source's count when smaller, shares its items.
    void assign(const ZYQ_StringVector& other);
    // Each answers the new item's index.
    int append(const ZYQ_String& item);
    int append(const char* text);
    // Index from 0 to the count; the items from there on move up by one.
    void insertAt(const char* text, int index);
    void removeAt(int index);
    // Releases the items from the last to the first; the array stays.
    void clear() noexcept;
    // First item whose text equals the text byte for byte; a null text finds only a null item;
    // -1 when none.
    int indexOf(const char* text) const;

    int getCount() const { return count_; }
    int getCapacity() const { return capacity_; }
    const ZYQ_String& operator[](int index) const { return items_[index]; }
    ZYQ_String& operator[](int index) { return items_[index]; }

private:
    void growWhenFull();
    // Moves the items into a new array of that capacity (null for 0).
    void reallocate(std::int32_t capacity);

    // On the C run-time heap.
    ZYQ_String* items_ = nullptr;
    std::int32_t count_ = 0;
    std::int32_t capacity_ = 0;
};
