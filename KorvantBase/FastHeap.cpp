#include "KorvantBase/FastHeap.h"

#include <cstdlib>
#include <cstring>
#include <new>

// Every block sits on the C allocator (so the sanitizers see it) behind a header that keeps the
// requested size: zero-filling growth must know exactly where the old contents end.
namespace {

using BlockHeader = BaseDLL::FastBlockHeader;

BlockHeader* headerOf(const void* block) {
    return const_cast<BlockHeader*>(static_cast<const BlockHeader*>(block) - 1);
}

void* payloadOf(BlockHeader* header) {
    return header + 1;
}

std::size_t grossSize(std::size_t size) {
    if (size > SIZE_MAX - sizeof(BlockHeader))
        throw std::bad_alloc();
    return size + sizeof(BlockHeader);
}

void* allocate(std::size_t size, bool zeroed) {
    void* raw = zeroed ? std::calloc(1, grossSize(size)) : std::malloc(grossSize(size));
    if (!raw)
        throw std::bad_alloc();
    auto* header = static_cast<BlockHeader*>(raw);
    header->size = size;
    return payloadOf(header);
}

void* resize(void* block, std::size_t size) {
    void* raw = std::realloc(headerOf(block), grossSize(size));
    if (!raw)
        throw std::bad_alloc();
    auto* header = static_cast<BlockHeader*>(raw);
    header->size = size;
    return payloadOf(header);
}

template <typename Char> Char* duplicate(const Char* text) {
    std::size_t length = 0;
    while (text[length])
        ++length;
    auto* copy = static_cast<Char*>(allocate((length + 1) * sizeof(Char), false));
    std::memcpy(copy, text, (length + 1) * sizeof(Char));
    return copy;
}

} // namespace

namespace BaseDLL {

ZYQ_TempStringMinSizeBlocksStruct ZYQ_TempStringMinSizeBlocks = {};

void* FastMalloc(std::size_t size) {
    return allocate(size, false);
}

void* FastMallocSafe(std::size_t size) {
    return allocate(size, false);
}

void* FastCalloc(std::size_t size) {
    return allocate(size, true);
}

void FastFree(void* block) {
    if (block)
        std::free(headerOf(block));
}

void* FastRealloc(void* block, std::size_t size) {
    if (!block)
        return allocate(size, false);
    if (size == 0) {
        FastFree(block);
        return nullptr;
    }
    return resize(block, size);
}

void* FastRealloc1(void* block, std::size_t size) {
    return resize(block, size);
}

void* FastCRealloc(void* block, std::size_t size) {
    if (!block)
        return allocate(size, true);
    if (size == 0) {
        FastFree(block);
        return nullptr;
    }
    std::size_t oldSize = FastBlockSize(block);
    auto* grown = static_cast<unsigned char*>(resize(block, size));
    if (size > oldSize)
        std::memset(grown + oldSize, 0, size - oldSize);
    return grown;
}

void* FastMallocFixed(std::size_t size) {
    void* block = std::malloc(size);
    if (!block)
        throw std::bad_alloc();
    return block;
}

void* FastMallocFixedAligned(std::size_t size, std::size_t alignment) {
    // The size is rounded up to the alignment, as aligned_alloc asks.
    void* block = std::aligned_alloc(alignment, (size + alignment - 1) & ~(alignment - 1));
    if (!block)
        throw std::bad_alloc();
    return block;
}

void FastFreeFixed(void* block) {
    std::free(block);
}

char* FastStrDup(const char* text) {
    return text ? duplicate(text) : nullptr;
}

char16_t* FastStrDup(const char16_t* text) {
    return text ? duplicate(text) : nullptr;
}

char* FastStrDup1(const char* text) {
    return duplicate(text);
}

char16_t* FastStrDup1(const char16_t* text) {
    return duplicate(text);
}

} // namespace BaseDLL
