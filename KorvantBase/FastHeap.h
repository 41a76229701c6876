// The fast heap: one heap that every deliverable allocates from, so any of them may free or
// resize a block that another one allocated. An exhausted heap throws std::bad_alloc; no
// function here returns null for lack of memory.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"

#include <cstddef>
#include <cstdint>

namespace BaseDLL {

KORVANT_BASE_API void* FastMalloc(std::size_t size);
// Kept for code that may run before the base library's initialisers; here the heap needs none.
KORVANT_BASE_API void* FastMallocSafe(std::size_t size);
KORVANT_BASE_API void* FastCalloc(std::size_t size);
KORVANT_BASE_API void FastFree(void* block);
// Null allocates; size 0 frees and returns null; otherwise resizes, keeping the contents.
KORVANT_BASE_API void* FastRealloc(void* block, std::size_t size);
// Resizes a block that exists to a size that is not zero.
KORVANT_BASE_API void* FastRealloc1(void* block, std::size_t size);
// As FastRealloc, and a new block or the part by which a block grows is zero-filled.
KORVANT_BASE_API void* FastCRealloc(void* block, std::size_t size);
// What sits before every block of the fast heap: the size requested for it.
struct alignas(std::max_align_t) FastBlockHeader {
    std::size_t size;
};
// The size requested for a block of the fast heap. Inline: every text a value frees asks it,
// from every deliverable.
inline std::size_t FastBlockSize(const void* block) {
    return (static_cast<const FastBlockHeader*>(block) - 1)->size;
}

// Blocks that never change size (units, records, pooled blocks) carry no header: a model holds
// millions of them. Freed with FastFreeFixed only; never resized nor measured.
KORVANT_BASE_API void* FastMallocFixed(std::size_t size);
// A fixed block that starts at a multiple of `alignment`, a power of two (the slabs that pools
// cut blocks starting at cache lines from). Freed with FastFreeFixed.
KORVANT_BASE_API void* FastMallocFixedAligned(std::size_t size, std::size_t alignment);
KORVANT_BASE_API void FastFreeFixed(void* block);

KORVANT_BASE_API char* FastStrDup(const char* text);
KORVANT_BASE_API char16_t* FastStrDup(const char16_t* text);
KORVANT_BASE_API char* FastStrDup1(const char* text);
KORVANT_BASE_API char16_t* FastStrDup1(const char16_t* text);

// The cache of 256-byte blocks that the temporary strings of every deliverable share.
struct ZYQ_TempStringMinSizeBlocksStruct {
    void* blocks[20];
    std::uint32_t count;
};
KORVANT_BASE_API extern ZYQ_TempStringMinSizeBlocksStruct ZYQ_TempStringMinSizeBlocks;

} // namespace BaseDLL
