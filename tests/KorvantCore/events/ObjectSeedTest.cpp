/*
 * Checks that two streams seeded one after the other take consecutive values of the process-wide
 * seed counter, and that the second stream's state words follow from its number.
 */
#include "KorvantCore/events/ObjectSeed.h"

#include "KorvantCore/events/RandomStream.h"

#include <gtest/gtest.h>

TEST(ObjectSeed, ObjectsTakeTheCountersNumbersInTurnAndSeedTheirStreams) {
    // The counter is static and shared with other tests, so its value is put back at the end.
    std::uint32_t saved = ObjectSeed::seedCounter;
    ObjectSeed::seedCounter = 10; // a new model's
    RandomStream first;
    RandomStream second;
    std::int32_t firstSeed = 0;
    std::int32_t secondSeed = 0;
    ObjectSeed::assignObjectSeed(first, firstSeed);
    ObjectSeed::assignObjectSeed(second, secondSeed);
    EXPECT_EQ(firstSeed, 10);
    EXPECT_EQ(secondSeed, 11);
    EXPECT_EQ(ObjectSeed::seedCounter, 12u);

    // The words of a number b as the seeding of a new object gives them.
    const std::int64_t b = 11;
    // In 64 bits, because (11 + 100000000) * 888809 is about 8.9e13.
    EXPECT_EQ(second.s10, b * 999983 + 1019903);
    EXPECT_EQ(second.s11, b * 1020389);
    EXPECT_EQ(second.s12, 777977);
    EXPECT_EQ(second.s20, (b + 100000000) * 888809);
    EXPECT_EQ(second.s21, b + 1020353);
    EXPECT_EQ(second.s22, 1020301);
    EXPECT_EQ(second.cachedNormal, 0);
    ObjectSeed::seedCounter = saved;
}
