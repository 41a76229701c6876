// The blocks of the texts that values own. Statements make and drop short texts all the time, so
// blocks of the rooms 16, 32, 48 and 64 bytes come from pools; longer ones from the fast heap.
// Every block is a block of the fast heap whose size is its room: code that takes a value's text
// over may resize or free it there.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

class KORVANT_CORE_API ValueTexts {
public:
    // The room of a block for `size` bytes: whole steps of 16, so that a text joined again with
    // a short tail mostly fits.
    static std::size_t roomFor(std::size_t size) { return (size + 15) & ~std::size_t{15}; }
    // A block of roomFor(size) bytes.
    static char* allocate(std::size_t size);
    // An owned copy of the text.
    static char* copy(const char* text);
    // An owned copy of a text of that length.
    static char* copy(const char* text, std::size_t length);
    // Gives a block back; null is ignored.
    static void release(void* text) noexcept;
    // Moves n bytes as memmove does, the ranges may overlap. Inline: the texts of names and
    // cells are mostly a few bytes long, and a call into the C library would cost them more
    // than the copy; every part is loaded before the first store.
    static void moveBytes(char* to, const char* from, std::size_t n) noexcept {
        if (n > 16)
            std::memmove(to, from, n);
        else if (n >= 8)
            moveEnds<std::uint64_t>(to, from, n);
        else if (n >= 4)
            moveEnds<std::uint32_t>(to, from, n);
        else if (n >= 2)
            moveEnds<std::uint16_t>(to, from, n);
        else if (n == 1)
            *to = *from;
    }

private:
    // The first and the last word of n bytes, one to two words long, which overlap unless n is
    // twice the word.
    template <class Word> static void moveEnds(char* to, const char* from, std::size_t n) noexcept {
        Word first;
        Word last;
        std::memcpy(&first, from, sizeof(Word));
        std::memcpy(&last, from + n - sizeof(Word), sizeof(Word));
        std::memcpy(to, &first, sizeof(Word));
        std::memcpy(to + n - sizeof(Word), &last, sizeof(Word));
    }
};
