/*
 * Keeps the sizes and a tree of their partial sums in step. Resize and AssignAll rebuild the tree,
 * Set adds a difference along one path, and Prefix and LowerBound walk it. The tree counts from 1,
 * so size 0 enters at tree_[1].
 */
#include "KorvantUI/grid/GridExtents.h"

#include <bit>

void GridExtents::Resize(std::size_t count, unsigned size) {
    std::vector<unsigned> sizes(sizes_.begin(), sizes_.begin() + std::min(count, sizes_.size()));
    sizes.resize(count, size);
    // Both vectors exist before a member changes, so a failed allocation alters nothing.
    std::vector<long long> tree(count + 1);
    sizes_.swap(sizes);
    tree_.swap(tree);
    Rebuild();
}

void GridExtents::AssignAll(unsigned size) {
    sizes_.assign(sizes_.size(), size);
    Rebuild();
}

void GridExtents::Rebuild() {
    std::fill(tree_.begin(), tree_.end(), 0);
    for (std::size_t i = 1; i < tree_.size(); ++i) {
        tree_[i] += sizes_[i - 1];
        // The added term is the lowest set bit of i: node 6 adds 2 and passes its sum to node 8.
        const std::size_t parent = i + (i & (~i + 1));
        if (parent < tree_.size())
            tree_[parent] += tree_[i];
    }
}

void GridExtents::Set(std::size_t index, unsigned size) {
    const long long delta = static_cast<long long>(size) - sizes_[index];
    sizes_[index] = size;
    for (std::size_t i = index + 1; i < tree_.size(); i += i & (~i + 1))
        tree_[i] += delta;
}

long long GridExtents::Prefix(std::size_t end) const {
    long long sum = 0;
    for (std::size_t i = std::min(end, sizes_.size()); i > 0; i -= i & (~i + 1))
        sum += tree_[i];
    return sum;
}

std::size_t GridExtents::LowerBound(long long target) const {
    if (target <= 0)
        return 0;
    std::size_t position = 0;
    long long remaining = target;
    for (std::size_t step = std::bit_floor(sizes_.size()); step > 0; step >>= 1)
        if (position + step < tree_.size() && tree_[position + step] < remaining) {
            position += step;
            remaining -= tree_[position];
        }
    return position + 1;
}

long long GridExtents::IndexAt(long long offset) const {
    if (offset < 0)
        return -1;
    // With sizes 10, 0 and 5, offset 10 asks for a sum of 11, gets count 3 and so index 2: a row
    // of size 0 is never hit.
    const std::size_t count = LowerBound(offset + 1);
    return count > sizes_.size() ? -1 : static_cast<long long>(count) - 1;
}
