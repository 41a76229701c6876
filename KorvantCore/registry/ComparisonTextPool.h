// Copies of texts, one after another in blocks of 8192 bytes. A text that does not fit into
// the current block gets an allocation of its own when it is longer than 8191 characters or
// when more than 200 bytes of the block are still free (the block is kept for shorter texts);
// otherwise a new block is started.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <memory>
#include <vector>

class KORVANT_CORE_API ComparisonTextPool {
public:
    static constexpr std::size_t blockSize = 8192;
    // A block with more room than this left is not given up for a long text.
    static constexpr std::size_t keptRoom = 200;

    // The copy lives until the pool is cleared.
    const char* copy(const char* text);
    // Frees every block and every own allocation.
    void clear();

    // Blocks and own allocations.
    std::size_t pieceCount() const { return pieces_.size(); }
    // Bytes free in the current block; 0 before the first block.
    std::size_t roomLeft() const { return room_; }

private:
    std::vector<std::unique_ptr<char[]>> pieces_;
    char* current_ = nullptr;
    std::size_t room_ = 0;
};
