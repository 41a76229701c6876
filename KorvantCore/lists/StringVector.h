// A growable array of owned UTF-8 texts, blocks of ValueTexts: a text written into a cell mostly
// comes from a value, and one freed with its cell serves the next value's text. Its owner may
// keep cell objects in slots it marks itself; it deletes them before the array releases its
// texts, and tells the copy constructor which slots hold objects.
#pragma once

#include "KorvantCore/lists/PrimitiveVector.h"

class BitVector;

class KORVANT_CORE_API StringVector : public PrimitiveVector {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    const XQHRuntimeClass* getClass() const override;

    StringVector() = default;
    // Texts are duplicated; a slot marked (by logical index) in `objectMarks` holds an object
    // and is copied by the object's own copy.
    StringVector(const StringVector& other, const BitVector* objectMarks = nullptr);
    ~StringVector() override;
    StringVector* copy() const override;
    std::size_t memUsage() const override;
    // As memUsage, with the objects of the marked slots counted by their own memUsage.
    std::size_t memUsage(const BitVector* objectMarks) const;

    void clearAt(std::int32_t i) override;
    void clearRange(std::int32_t i, std::int32_t n) override;
    bool insertAt(std::int32_t i) override { return insertSlot(i, sizeof(char*)); }
    bool removeAt(std::int32_t i) override;
    void clear() override;
    void reserve(std::int32_t n) override { reserveSlots(n, sizeof(char*)); }

    // The text, or null outside the array.
    char* get(std::int32_t i) const {
        return i >= 0 && start_ + i < end_ ? slots()[start_ + i] : nullptr;
    }
    // Stores the pointer (the caller's, now owned); what the slot held is not released. A null
    // pointer does not extend the array. Inline: a loop writing a table's texts stores at every
    // write.
    void setAt(std::int32_t i, char* text) {
        std::int32_t p = start_ + i;
        if (p >= capacity_)
            p = grow(p);
        slots()[p] = text;
        if (text && p >= end_)
            end_ = p + 1;
    }
    // Like setAt at physical index p, and frees the text it overwrites.
    void replaceAt(std::int32_t p, char* text);
    std::int32_t grow(std::int32_t p) { return growSlots(p, sizeof(char*)); }
    // Empties the slot without releasing it: its content is the caller's.
    void detachAt(std::int32_t i) {
        if (i >= 0 && start_ + i < end_)
            slots()[start_ + i] = nullptr;
    }

private:
    char** slots() const { return static_cast<char**>(items_); }
};
