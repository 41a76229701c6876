#include "KorvantCore/units/InstanceIndex.h"

#include "KorvantCore/units/Piece.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using InstanceIndexTest = UnitTest;

// Units without a class, so that no other index holds them.
std::vector<Piece*> bareUnits(NwObjFolder& folder, int count) {
    std::vector<Piece*> made;
    for (int i = 0; i < count; ++i) {
        auto* unit = new Piece(nullptr, NwObj::modeCopy);
        folder.adopt(unit, false);
        made.push_back(unit);
    }
    return made;
}

// The buckets keep up with the live units (far more than the first buckets hold), and every
// unit is found by its number, and leaves, wherever the doubling put its pair.
TEST_F(InstanceIndexTest, BucketsKeepUpWithTheLiveUnits) {
    const std::vector<Piece*> made = bareUnits(*units, 1100);
    InstanceIndex index;
    for (std::size_t i = 0; i < made.size(); ++i) {
        index.add(static_cast<std::int32_t>(i + 1), *made[i]);
        ASSERT_LE(index.size(), InstanceIndex::unitsPerBucket * index.bucketCount()) << i + 1;
    }
    EXPECT_EQ(index.size(), made.size());
    std::size_t removed = 0;
    for (std::size_t i = 0; i < made.size(); i += 3, ++removed)
        index.remove(static_cast<std::int32_t>(i + 1), *made[i]);
    for (std::size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(index.find(static_cast<std::int32_t>(i + 1)), i % 3 == 0 ? nullptr : made[i])
            << i + 1;
    EXPECT_EQ(index.size(), made.size() - removed);
    index.clear();
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.find(2), nullptr);
}

} // namespace
