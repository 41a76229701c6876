// The storage of one model comparison: its names and value texts (the comparison's text pool)
// and its attribute records, carved from blocks of their own. Everything is freed at once when
// the comparison's tree goes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

struct CompAttrRecord;

class KORVANT_CORE_API CompArena {
public:
    static constexpr std::size_t blockSize = 8192;

    // The arena of the comparison in hand.
    static CompArena& shared();

    // A copy that lives until the arena is freed; null for null.
    const char* copy(const char* text);
    const char* copy(std::string_view text);
    // A record with the name, state and texts; content kind plain.
    CompAttrRecord* newRecord(const char* name, std::int32_t state, const char* firstText,
                              const char* secondText);
    void freeAll();

    std::size_t recordBlockCount() const { return recordBlocks_.size(); }

private:
    std::vector<std::unique_ptr<std::byte[]>> recordBlocks_;
    std::size_t recordsLeft_ = 0;
};
