/*
 * Keeps the evaluated texts in a hash map whose key holds the column in the upper 32 bits and the
 * row in the lower.
 */
#include "KorvantCore/tableedit/FormulaTextCache.h"

#include <algorithm>
#include <utility>

const FormulaTextCache::Entry* FormulaTextCache::find(std::int32_t column, std::int32_t row) const {
    const auto found = entries_.find(key(column, row));
    return found == entries_.end() ? nullptr : &found->second;
}

void FormulaTextCache::store(std::int32_t column, std::int32_t row, Entry entry) {
    entries_.insert_or_assign(key(column, row), std::move(entry));
}

void FormulaTextCache::clearBlock(const CellBlock& block) {
    CellBlock inside = block;
    inside.column = std::max(block.column, 0);
    inside.row = std::max(block.row, 0);
    // Each entry's cell is unpacked from its key and tested, so the cost follows the number of
    // entries, not the block's size.
    std::erase_if(entries_, [&inside](const auto& entry) {
        const auto column = static_cast<std::int32_t>(entry.first >> 32);
        const auto row = static_cast<std::int32_t>(entry.first & 0xFFFFFFFFu);
        return inside.contains(column, row);
    });
}
