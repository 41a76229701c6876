/*
 * Checks how a box grows from its empty state by points and other boxes, and how corners, size and
 * validity follow from its two extreme points.
 */
#include "platform/jt/JtBox3.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Box = JtBox3<float>;

TEST(JtBox3Test, ANewBoxIsIndeterminateAndTakesThePointsItIsExtendedBy) {
    Box box;
    EXPECT_FALSE(box.isValid());
    // The limits start the wrong way round, so the first point replaces both on each axis.
    EXPECT_EQ(box.min()[0], std::numeric_limits<float>::max());
    EXPECT_EQ(box.max()[2], -std::numeric_limits<float>::max());
    box.extend({1, 2, 3});
    EXPECT_TRUE(box.isValid());
    EXPECT_EQ(box, Box({1, 2, 3}, {1, 2, 3}));
    box.extend({-1, 5, 3});
    EXPECT_EQ(box, Box({-1, 2, 3}, {1, 5, 3}));
    box.extend(Box());
    EXPECT_EQ(box, Box({-1, 2, 3}, {1, 5, 3})) << "an indeterminate box adds nothing";
    box.extend(Box({0, 0, 0}, {0, 0, 10}));
    EXPECT_EQ(box, Box({-1, 0, 0}, {1, 5, 10}));
}

TEST(JtBox3Test, CornersSizeAndDiagonal) {
    const Box box({0, 0, 0}, {3, 4, 12});
    EXPECT_EQ(box.corner(0), (Box::Point{0, 0, 0}));
    // 5 is binary 101: x and z come from the maximum, y from the minimum.
    EXPECT_EQ(box.corner(5), (Box::Point{3, 0, 12}));
    EXPECT_EQ(box.corner(7), (Box::Point{3, 4, 12}));
    EXPECT_EQ(box.size(), (Box::Point{3, 4, 12}));
    // The square root of 9 + 16 + 144 = 169.
    EXPECT_FLOAT_EQ(box.diagonal(), 13);
    EXPECT_FALSE(Box({0, 1, 0}, {1, 0, 1}).isValid()) << "one axis below its minimum";
    EXPECT_FALSE(Box({0, 0, 0}, {1, std::numeric_limits<float>::quiet_NaN(), 1}).isValid());
}

} // namespace
