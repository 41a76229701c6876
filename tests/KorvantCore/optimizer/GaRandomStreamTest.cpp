// The generator of the genetic algorithm: its steps against the two congruences computed in 64
// bits, the draws that take no number, and the reset that starts every run alike.
#include "KorvantCore/optimizer/GaRandomStream.h"

#include "KorvantCore/optimizer/Chromosome.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The combined step as the two congruences give it, without the overflow-free form.
std::int32_t referenceStep(std::int64_t& s1, std::int64_t& s2) {
    s1 = ((40014 * s1) % 2147483563 + 2147483563) % 2147483563;
    s2 = ((40692 * s2) % 2147483399 + 2147483399) % 2147483399;
    std::int64_t z = s1 - s2;
    if (z < 1)
        z += 2147483562;
    return static_cast<std::int32_t>(z);
}

TEST(GaRandomStreamTest, StepsFollowTheTwoCongruencesAlsoFromANegativeSeedState) {
    GaRandomStream stream(0, 0);
    stream.seed(static_cast<std::int32_t>(0xBDCC47E5u), static_cast<std::int32_t>(0x54AEA45Du));
    ASSERT_LT(stream.s1(), 0);
    // The first step brings a negative state into range; from there the congruences hold.
    stream.next();
    std::int64_t s1 = stream.s1();
    std::int64_t s2 = stream.s2();
    EXPECT_GE(s1, 1);
    EXPECT_LE(s1, 2147483562);
    for (int i = 0; i < 1000; ++i) {
        const std::int32_t expected = referenceStep(s1, s2);
        ASSERT_EQ(stream.next(), expected) << "step " << i;
    }
}

TEST(GaRandomStreamTest, UniformLiesInTheUnitIntervalAndChanceOfOneDrawsNothing) {
    GaRandomStream stream(12345, 67890);
    for (int i = 0; i < 1000; ++i) {
        const double u = stream.uniform();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
    const std::int32_t s1 = stream.s1();
    EXPECT_TRUE(stream.chance(1.0));
    EXPECT_TRUE(stream.chance(2.5));
    EXPECT_EQ(stream.s1(), s1);
}

TEST(GaRandomStreamTest, ResetGivesTheSameDrawsAgain) {
    GaRandomStream::resetAll();
    std::int32_t first[3];
    for (int i = 0; i < 3; ++i)
        first[i] = GaRandomStream::operatorStream().uniformInt(1, 1000);
    GaRandomStream::initStream().next();
    GaRandomStream::resetAll();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GaRandomStream::operatorStream().uniformInt(1, 1000), first[i]);
}

TEST(GaRandomStreamTest, SegmentOfOneTakesNoDrawAndOfTwoIsAlwaysTheWhole) {
    GaRandomStream::resetAll();
    const std::int32_t before = GaRandomStream::operatorStream().s1();
    EXPECT_EQ(Chromosome::chooseSegment(1), std::make_pair(1, 1));
    EXPECT_EQ(Chromosome::chooseSegment(0), std::make_pair(0, 0));
    EXPECT_EQ(GaRandomStream::operatorStream().s1(), before);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Chromosome::chooseSegment(2), std::make_pair(1, 2));
}

} // namespace
