// The root that a track's animation takes of a = v t + b t² / 2: the first time ahead at which
// a unit that speeds up or brakes covers the distance to its next animation position.
#include "KorvantCore/elements/PE_PassiveLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

struct RootCase {
    const char* what;
    double a, v, b;
    std::optional<double> time;
};

class AnimationRootTest : public testing::TestWithParam<RootCase> {};

TEST_P(AnimationRootTest, TakesTheRootAhead) {
    const RootCase& c = GetParam();
    const std::optional<double> time =
        PE_PassiveLine::animationRoot(2 * c.b * c.a + c.v * c.v, c.v, c.b);
    ASSERT_EQ(time.has_value(), c.time.has_value()) << c.what;
    if (c.time) {
        EXPECT_NEAR(*time, *c.time, 1e-9) << c.what;
        // The time found covers the distance.
        EXPECT_NEAR(c.v * *time + c.b * *time * *time / 2, c.a, 1e-9) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    PE_PassiveLine, AnimationRootTest,
    testing::Values(RootCase{"starting from a standstill", 4, 0, 2, 2.0},
                    RootCase{"braking: the first of two crossings", 3, 4, -2, 1.0},
                    RootCase{"braking to a stop short of the point", 5, 4, -2, std::nullopt},
                    RootCase{"already there", 0, 0, 2, 0.0},
                    RootCase{"moving away while speeding up", -6, 5, 2, std::nullopt},
                    RootCase{"turned round by the braking", -1.5, 1, -2,
                             (1 + std::sqrt(7.0)) / 2}));

} // namespace
