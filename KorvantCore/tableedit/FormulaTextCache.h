// The display texts of an editor's evaluated formula cells, so that painting evaluates a
// formula once until its cells change or the formulas are recomputed. An entry keeps the text
// (empty when the formula gave none), the cell-text flags and the kind of the value it gave.
#pragma once

#include "KorvantCore/tableedit/CellBlock.h"

#include <cstdint>
#include <string>
#include <unordered_map>

class FormulaTextCache {
public:
    struct Entry {
        std::string text;
        std::int32_t flags = 0;
        int valueKind = 0;
    };

    // The entry of the cell, or null when it was not evaluated since the last drop.
    const Entry* find(std::int32_t column, std::int32_t row) const;
    void store(std::int32_t column, std::int32_t row, Entry entry);
    void clear() { entries_.clear(); }
    // The entries inside the block go (a count of CellBlock::toEnd reaches to the end; a
    // negative first column or row counts from 0).
    void clearBlock(const CellBlock& block);

private:
    static std::uint64_t key(std::int32_t column, std::int32_t row) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) << 32 |
               static_cast<std::uint32_t>(row);
    }

    // Few cells of a list are formulas: one hash entry per evaluated cell, whatever its place.
    std::unordered_map<std::uint64_t, Entry> entries_;
};
