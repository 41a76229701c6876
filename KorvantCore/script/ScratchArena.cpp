/*
 * Hands out memory by moving next_ towards end_, which bound either the caller's buffer or the
 * newest heap chunk. When a request does not fit, a new chunk becomes current and the rest of the
 * old block stays unused. Only heap chunks are listed in chunks_, so freeChunks never frees the
 * caller's buffer.
 */
#include "KorvantCore/script/ScratchArena.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr std::size_t alignment = 8;

std::size_t aligned(std::size_t size) {
    // Adding 7 and clearing the low three bits rounds up: 13 becomes 16, and 16 stays 16.
    return (size + alignment - 1) & ~(alignment - 1);
}

void* checkedAlloc(std::size_t size) {
    void* block = std::malloc(size);
    if (!block)
        throw std::bad_alloc();
    return block;
}

} // namespace

void ScratchArena::useBuffer(void* buffer, std::size_t size) {
    freeChunks();
    auto address = reinterpret_cast<std::uintptr_t>(buffer);
    std::uintptr_t start = (address + alignment - 1) & ~(alignment - 1);
    next_ = reinterpret_cast<char*>(start);
    end_ = static_cast<char*>(buffer) + size;
    // Alignment can carry the start past the end of a tiny buffer. The clamp leaves zero bytes, so
    // the first request goes to the heap.
    if (next_ > end_)
        next_ = end_;
}

void* ScratchArena::allocate(std::size_t size) {
    // A request for zero bytes still takes 8, so its pointer is not handed out again.
    size = aligned(size == 0 ? 1 : size);
    if (static_cast<std::size_t>(end_ - next_) < size) {
        std::size_t chunk = size > chunkSize ? size : chunkSize;
        // The list grows before the chunk is allocated, so a new chunk always has a slot;
        // capacities run 4, 9, 15.
        if (chunkCount_ == chunkCapacity_) {
            std::size_t capacity = chunkCapacity_ + chunkCapacity_ / 4 + 4;
            auto** grown = static_cast<void**>(checkedAlloc(capacity * sizeof(void*)));
            if (chunkCount_)
                std::memcpy(grown, chunks_, chunkCount_ * sizeof(void*));
            std::free(chunks_);
            chunks_ = grown;
            chunkCapacity_ = capacity;
        }
        void* block = checkedAlloc(chunk);
        chunks_[chunkCount_++] = block;
        next_ = static_cast<char*>(block);
        end_ = next_ + chunk;
    }
    void* result = next_;
    next_ += size;
    return result;
}

char* ScratchArena::copyText(const char* text, std::size_t length) {
    auto* copy = static_cast<char*>(allocate(length + 1));
    std::memcpy(copy, text, length);
    copy[length] = 0;
    return copy;
}

void ScratchArena::freeChunks() {
    for (std::size_t i = 0; i < chunkCount_; ++i)
        std::free(chunks_[i]);
    std::free(chunks_);
    chunks_ = nullptr;
    chunkCount_ = 0;
    chunkCapacity_ = 0;
    next_ = nullptr;
    end_ = nullptr;
}
