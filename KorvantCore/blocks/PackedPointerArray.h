// A growable array of unit pointers kept as one pointer: null until the first entry, then a
// single block on the fast heap that holds the entry count and capacity in its first word and
// the entries after it. A station keeps several of them and most stay empty, so an empty one
// costs a pointer. Appending doubles a full block; the array never shrinks while it lives.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class MatToken;

class KORVANT_CORE_API PackedPointerArray {
public:
    PackedPointerArray() = default;
    PackedPointerArray(const PackedPointerArray&) = delete;
    PackedPointerArray& operator=(const PackedPointerArray&) = delete;
    ~PackedPointerArray();

    std::uint32_t count() const;
    std::uint32_t capacity() const;
    // Inline: a station's exits and entries ask arrays that nearly never hold an entry.
    bool empty() const { return !block_ || block_->count == 0; }
    MatToken* at(std::uint32_t index) const;
    void set(std::uint32_t index, MatToken* unit);
    MatToken* const* begin() const;
    MatToken* const* end() const;
    bool contains(const MatToken* unit) const;

    void append(MatToken* unit);
    // A block of exactly `count` entries, all null, in place of the old one (the reader's form).
    void resize(std::uint32_t count);
    // The first occurrence goes; the others keep their order. Every exit from a grid asks two
    // arrays that nearly never have a block: that test stays inline.
    void remove(const MatToken* unit) {
        if (block_)
            removeHeld(unit);
    }
    // The block stays for the next entries.
    void clear();
    std::uint64_t memUsage() const;

private:
    struct Header {
        std::uint32_t count;
        std::uint32_t capacity;
    };
    MatToken** entries() const;
    void removeHeld(const MatToken* unit);
    void reallocate(std::uint32_t capacity);

    Header* block_ = nullptr;
};
