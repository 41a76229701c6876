/*
 * Pins down two ways of turning a double into a 32-bit integer, which agree inside the integer
 * range and part outside it. Each function has its own case struct, a parameterized fixture and
 * one test body that compares a single value with its expected result. The value lists sit at the
 * edges of the range, where the two functions differ.
 */
#include "KorvantCore/util/TruncatedInteger.h"

#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

struct TruncationCase {
    // Names the case through ParamName; googletest needs the resulting names to be unique within
    // one suite.
    const char* what;
    double value;
    std::int32_t expected;
};

class TruncatedIntegerTest : public ::testing::TestWithParam<TruncationCase> {};

TEST_P(TruncatedIntegerTest, CutsTowardZeroOrGivesTheLowestInteger) {
    EXPECT_EQ(truncatedInt32(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, TruncatedIntegerTest,
                         ::testing::Values(TruncationCase{"whole", 7.0, 7},
                                           TruncationCase{"fraction", 7.9, 7},
                                           TruncationCase{"negativeFraction", -7.9, -7},
                                           TruncationCase{"belowOne", 0.99, 0},
                                           TruncationCase{"largest", 2147483647.9, 2147483647},
                                           TruncationCase{"smallest", -2147483648.9, INT32_MIN},
                                           TruncationCase{"justAbove", 2147483648.0, INT32_MIN},
                                           TruncationCase{"justBelow", -2147483649.0, INT32_MIN},
                                           TruncationCase{"huge", 1e300, INT32_MIN},
                                           TruncationCase{"hugeNegative", -1e300, INT32_MIN},
                                           TruncationCase{"infinity", HUGE_VAL, INT32_MIN},
                                           TruncationCase{"negativeInfinity", -HUGE_VAL, INT32_MIN},
                                           TruncationCase{"notANumber", std::nan(""), INT32_MIN}),
                         ParamName<&TruncationCase::what>());

struct SaturationCase {
    const char* what;
    double value;
    std::int32_t expected;
};

class SaturatedIntegerTest : public ::testing::TestWithParam<SaturationCase> {};

TEST_P(SaturatedIntegerTest, CutsTowardZeroAndHoldsAtTheEnds) {
    EXPECT_EQ(saturatedInt32(GetParam().value), GetParam().expected);
}

// Too large a value stays at INT32_MAX here, where truncatedInt32 gives INT32_MIN for the same
// 2147483648.0. NaN lies on neither side of the range and goes to INT32_MIN in both functions.
INSTANTIATE_TEST_SUITE_P(Values, SaturatedIntegerTest,
                         ::testing::Values(SaturationCase{"fraction", -7.9, -7},
                                           SaturationCase{"largest", 2147483647.0, INT32_MAX},
                                           SaturationCase{"justAbove", 2147483648.0, INT32_MAX},
                                           SaturationCase{"huge", 1e300, INT32_MAX},
                                           SaturationCase{"infinity", HUGE_VAL, INT32_MAX},
                                           SaturationCase{"hugeNegative", -1e300, INT32_MIN},
                                           SaturationCase{"negativeInfinity", -HUGE_VAL, INT32_MIN},
                                           SaturationCase{"notANumber", std::nan(""), INT32_MIN}),
                         ParamName<&SaturationCase::what>());

} // namespace
