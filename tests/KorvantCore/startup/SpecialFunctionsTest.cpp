#include "KorvantCore/startup/SpecialFunctions.h"

#include "KorvantCore/util/BlockPool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(SpecialFunctions, LogGammaMatchesTheFactorials) {
    // The six-term series is good to about 2e-10 relative.
    EXPECT_NEAR(std::exp(SpecialFunctions::logGamma(5)), 24.0, 24 * 2e-10);
    EXPECT_NEAR(std::exp(SpecialFunctions::logGamma(1)), 1.0, 1e-10);
    EXPECT_NEAR(SpecialFunctions::logGamma(0.5), std::log(std::sqrt(M_PI)), 1e-10);
    EXPECT_EQ(SpecialFunctions::logGamma(-2.5), 0);
    EXPECT_TRUE(std::isinf(SpecialFunctions::logGamma(0)));
}

TEST(SpecialFunctions, IncompleteBetaAtItsEndsAndBySymmetry) {
    EXPECT_EQ(SpecialFunctions::incompleteBeta(2, 3, 0), 0);
    EXPECT_EQ(SpecialFunctions::incompleteBeta(2, 3, 1), 1);
    EXPECT_NEAR(SpecialFunctions::incompleteBeta(2, 3, 0.4),
                1 - SpecialFunctions::incompleteBeta(3, 2, 0.6), 3e-7);
    // In closed form I_x(2, 3) = 1 - (1 - x)^3 (1 + 3x).
    double x = 0.4;
    EXPECT_NEAR(SpecialFunctions::incompleteBeta(2, 3, x), 1 - std::pow(1 - x, 3) * (1 + 3 * x),
                1e-6);
}

TEST(SpecialFunctions, IncompleteBetaRefusesParametersOutsideItsDomain) {
    EXPECT_EQ(SpecialFunctions::incompleteBeta(2, 3, 1.5), 0);
    EXPECT_EQ(SpecialFunctions::incompleteBeta(0, 3, 0.5), 0);
    EXPECT_EQ(SpecialFunctions::incompleteBeta(2, -1, 0.5), 0);
}

TEST(SpecialFunctions, ContinuedFractionThatDoesNotConvergeIsNotANumber) {
    // Parameters this large need about a thousand rounds.
    EXPECT_TRUE(std::isnan(SpecialFunctions::betaContinuedFraction(1e6, 1e6, 0.5)));
    EXPECT_TRUE(std::isnan(SpecialFunctions::incompleteBeta(1e6, 1e6, 0.5)));
    EXPECT_FALSE(std::isnan(SpecialFunctions::betaContinuedFraction(2, 3, 0.4)));
}

void fill(BlockPool& pool, int blocks) {
    std::vector<void*> taken;
    for (int i = 0; i < blocks; ++i)
        taken.push_back(pool.allocate());
    for (void* block : taken)
        pool.release(block);
}

TEST(SpecialFunctions, TrimmingLeavesEachFreeListAtMostTwoHundredBlocks) {
    BlockPool large(32);
    BlockPool small(48);
    fill(large, 5000);
    fill(small, 150);
    SpecialFunctions::trimFreeLists();
    EXPECT_EQ(large.getPooledCount(), 200u);
    EXPECT_EQ(small.getPooledCount(), 150u);
    // The kept blocks are still a working list.
    fill(large, 250);
    EXPECT_EQ(large.getPooledCount(), 250u);
}

} // namespace
