// The blocks of the texts that values own. Statements make and drop short texts all the time, so
// blocks of the rooms 16, 32, 48 and 64 bytes come from pools; longer ones from the fast heap.
// Every block is a block of the fast heap whose size is its room: code that takes a value's text
// over may resize or free it there.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>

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
};
