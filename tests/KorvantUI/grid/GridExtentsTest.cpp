// Row heights with their running sums: hidden rows take no room, a changed height moves every
// row below it, and growing keeps the heights there were.
#include "KorvantUI/grid/GridExtents.h"

#include <gtest/gtest.h>

namespace {

GridExtents Heights(std::initializer_list<unsigned> sizes) {
    GridExtents extents;
    extents.Resize(sizes.size(), 0);
    std::size_t index = 0;
    for (unsigned size : sizes)
        extents.Set(index++, size);
    return extents;
}

TEST(GridExtents, OffsetsFindTheRowsThatHoldThemPastHiddenOnes) {
    const GridExtents extents = Heights({0, 10, 0, 0, 5, 20});
    const long long prefixes[] = {0, 0, 10, 10, 10, 15, 35};
    for (std::size_t end = 0; end < std::size(prefixes); ++end)
        EXPECT_EQ(extents.Prefix(end), prefixes[end]) << end;
    EXPECT_EQ(extents.Total(), 35);
    const struct {
        long long offset, index;
    } rows[] = {{-1, -1}, {0, 1}, {9, 1}, {10, 4}, {14, 4}, {15, 5}, {34, 5}, {35, -1}};
    for (const auto& r : rows)
        EXPECT_EQ(extents.IndexAt(r.offset), r.index) << r.offset;
    const struct {
        long long target;
        std::size_t count;
    } bounds[] = {{0, 0}, {1, 2}, {10, 2}, {11, 5}, {15, 5}, {16, 6}, {35, 6}, {36, 7}};
    for (const auto& b : bounds)
        EXPECT_EQ(extents.LowerBound(b.target), b.count) << b.target;
}

TEST(GridExtents, AChangedHeightMovesTheRowsBelowAndGrowingKeepsTheHeights) {
    GridExtents extents = Heights({0, 10, 0, 0, 5, 20});
    extents.Set(2, 3);
    EXPECT_EQ(extents.IndexAt(10), 2);
    EXPECT_EQ(extents.IndexAt(13), 4);
    EXPECT_EQ(extents.Prefix(6), 38);
    extents.Resize(9, 7);
    EXPECT_EQ(extents.Size(2), 3u);
    EXPECT_EQ(extents.Total(), 38 + 3 * 7);
    EXPECT_EQ(extents.IndexAt(38 + 7), 7);
    extents.Resize(2, 7);
    EXPECT_EQ(extents.Total(), 10);
    EXPECT_EQ(extents.IndexAt(10), -1);
}

} // namespace
