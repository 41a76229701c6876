// The scratch memory of one compilation: first-pass cells, copied names and pending names are
// bumped from a buffer the compile entry supplies (on its stack); when it runs out, heap chunks
// of 4072 bytes (or of the request, when larger) continue it. Nothing is freed singly; the entry
// frees every chunk when the compilation ends.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>

class KORVANT_CORE_API ScratchArena {
public:
    static constexpr std::size_t chunkSize = 4072;

    ScratchArena() = default;
    ScratchArena(const ScratchArena&) = delete;
    ScratchArena& operator=(const ScratchArena&) = delete;
    ~ScratchArena() { freeChunks(); }

    // Starts allocating in the caller's buffer; chunks of an earlier use are freed first.
    void useBuffer(void* buffer, std::size_t size);
    // `size` bytes aligned to 8, never null.
    void* allocate(std::size_t size);
    // A NUL-terminated copy of `length` bytes.
    char* copyText(const char* text, std::size_t length);
    // Frees the heap chunks; the buffer is given up as well.
    void freeChunks();

    std::size_t chunkCount() const { return chunkCount_; }

private:
    char* next_ = nullptr;
    char* end_ = nullptr;
    void** chunks_ = nullptr;
    std::size_t chunkCount_ = 0;
    std::size_t chunkCapacity_ = 0;
};
