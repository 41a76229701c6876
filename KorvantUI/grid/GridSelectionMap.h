// The selected cells of a grid, keyed by their full row and column so that no two cells share
// a key however large the grid.
#pragma once

#include "KorvantUI/grid/CCellID.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class GridSelectionMap {
public:
    void Add(CCellID cell) { cells_.emplace(Key(cell), cell); }
    void Remove(CCellID cell) { cells_.erase(Key(cell)); }
    bool Contains(CCellID cell) const { return cells_.contains(Key(cell)); }
    int Count() const { return static_cast<int>(cells_.size()); }
    void Clear() { cells_.clear(); }
    // The cells, so that a caller may change the map while it walks them.
    std::vector<CCellID> Cells() const {
        std::vector<CCellID> cells;
        cells.reserve(cells_.size());
        for (const auto& entry : cells_)
            cells.push_back(entry.second);
        return cells;
    }

private:
    static std::uint64_t Key(CCellID cell) {
        return (std::uint64_t{static_cast<std::uint32_t>(cell.col)} << 32) |
               static_cast<std::uint32_t>(cell.row);
    }
    std::unordered_map<std::uint64_t, CCellID> cells_;
};
