#include "KorvantCore/util/PointerSlots.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

// Keys beyond the room reset made grow the table; every key keeps its value, a key never added
// is not found, and a reset forgets them all.
TEST(PointerSlots, KeysBeyondTheRoomGrowTheTableAndKeepTheirValues) {
    std::vector<int> objects(100);
    PointerSlots<int, std::size_t> slots;
    slots.reset(3);
    for (std::size_t i = 0; i + 1 < objects.size(); ++i)
        slots.add(&objects[i]) = i;
    slots.add(&objects[7]) += 1000;
    for (std::size_t i = 0; i + 1 < objects.size(); ++i) {
        const std::size_t* value = slots.find(&objects[i]);
        ASSERT_NE(value, nullptr) << i;
        EXPECT_EQ(*value, i == 7 ? 1007 : i);
    }
    EXPECT_EQ(slots.find(&objects.back()), nullptr);
    slots.reset(objects.size());
    EXPECT_EQ(slots.find(&objects[7]), nullptr);
}

// A table that was never reset has no slots yet: it finds nothing and makes room on its first
// key.
TEST(PointerSlots, ATableNeverResetFindsNothingAndTakesKeys) {
    int objects[2] = {};
    PointerSlots<int, int> slots;
    EXPECT_EQ(slots.find(&objects[0]), nullptr);
    slots.add(&objects[1]) = 5;
    ASSERT_NE(slots.find(&objects[1]), nullptr);
    EXPECT_EQ(*slots.find(&objects[1]), 5);
    EXPECT_EQ(slots.find(&objects[0]), nullptr);
}

} // namespace
