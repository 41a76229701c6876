// The heights of a grid's rows or the widths of its columns, with their running sums kept in a
// Fenwick tree, so that finding the row at a scroll position or summing the rows above one
// takes logarithmic time however long the grid.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <cstddef>
#include <vector>

class KORVANT_UI_API GridExtents {
public:
    // Throws std::bad_alloc when the sizes cannot be had; the extents are then unchanged.
    void Resize(std::size_t count, unsigned size);
    void AssignAll(unsigned size);
    void Set(std::size_t index, unsigned size);

    std::size_t Count() const { return sizes_.size(); }
    unsigned Size(std::size_t index) const { return sizes_[index]; }
    long long Total() const { return Prefix(sizes_.size()); }
    // The sum of the sizes before `end`.
    long long Prefix(std::size_t end) const;
    // The smallest count of leading sizes whose sum reaches `target`; Count() + 1 when all of
    // them together stay below it.
    std::size_t LowerBound(long long target) const;
    // The index whose span holds `offset` from the start; -1 past the end or before it.
    long long IndexAt(long long offset) const;

private:
    void Rebuild();

    std::vector<unsigned> sizes_;
    std::vector<long long> tree_; // tree_[i] sums the sizes (i - lowbit(i), i]
};
