/*
 * Reads the channels out of a window's parameter tree, where they hang below pipes and render
 * context descriptions, as one consecutively numbered list. Tests set parameters by number and
 * then call read(), which also writes each description's pipe number back into the tree. Corners,
 * values, matrix and vectors are optional and stay empty until something in them differs from the
 * defaults, while the two rotations are filled in regardless. Each read is a snapshot, so a later
 * change to the tree needs another one.
 */
#include "Fenstrel/viewparams/JtWinViewChannels.h"

#include "Fenstrel/viewparams/JtWinViewParam.h"
#include "tests/platform/jt/PlainRenderContext.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace {

using Matrix = JtWinViewChannel::Matrix;
using Row = Matrix::Row;

// The sine and cosine of 90 degrees do not come out as exact 0 and 1 in floating point, hence the
// tolerance.
void expectNear(const Row& actual, const Row& expected) {
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "component " << i;
}

class JtWinViewChannelsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tree->setDefaultParam()); }
    // Reads the tree anew on each call and returns a copy. If the list is empty, the failed
    // expectation is followed by a default channel instead of an access past the end.
    JtWinViewChannel only() {
        auto channels = JtWinViewChannels::read(*tree);
        EXPECT_EQ(channels.size(), 1u);
        return channels.empty() ? JtWinViewChannel{} : channels[0];
    }

    JtRef<JtWinViewParam> tree = makeJtRef<JtWinViewParam>();
};

TEST_F(JtWinViewChannelsTest, ChannelsAreNumberedAcrossTheTreeAndDescriptionsLearnTheirPipe) {
    auto context = makeJtRef<PlainRenderContext>();
    ASSERT_TRUE(tree->setViewParam(3, 0u));
    ASSERT_TRUE(tree->setViewParam(3, 2u));
    // Pipe 0 gets two descriptions with one channel each, and pipe 1 gets one description with
    // three: 1 + 1 + 3 = 5 channels, numbered 0 to 4 straight across.
    ASSERT_TRUE(tree->setPipeParam(12, 0, 2u));
    ASSERT_TRUE(tree->setPipeParam(12, 1, 1u));
    ASSERT_TRUE(tree->setRCParam(22, 0, 0, 1u));
    ASSERT_TRUE(tree->setRCParam(22, 0, 1, 1u));
    ASSERT_TRUE(tree->setRCParam(22, 1, 0, 3u));
    // Attached to pipe 1's only description, so channels 2, 3 and 4 carry the context while 0 and
    // 1 have none.
    ASSERT_TRUE(tree->setRCParam(29, 1, 0, context.get()));

    const auto channels = JtWinViewChannels::read(*tree);
    ASSERT_EQ(channels.size(), 5u);
    const std::uint32_t pipes[] = {0, 0, 1, 1, 1};
    for (std::uint32_t g = 0; g < 5; ++g) {
        EXPECT_EQ(channels[g].number, g);
        EXPECT_EQ(channels[g].pipeNumber, pipes[g]) << g;
        EXPECT_EQ(channels[g].context, g < 2 ? nullptr : context.get()) << g;
    }
    // Pairs of pipe and description index. Parameter 27 was not set by the test, so the value
    // comes from read() and must equal the pair's first number.
    const std::array<std::array<std::uint32_t, 2>, 3> descriptions{{{0, 0}, {0, 1}, {1, 0}}};
    for (std::size_t r = 0; r < 3; ++r) {
        std::uint32_t pipeNumber = 0;
        EXPECT_TRUE(tree->getRCParam(27, descriptions[r][0], descriptions[r][1], pipeNumber));
        EXPECT_EQ(pipeNumber, descriptions[r][0]) << r;
    }
}

TEST_F(JtWinViewChannelsTest, AnUntouchedChannelPassesOnlyItsRotations) {
    const JtWinViewChannel channel = only();
    EXPECT_FALSE(channel.corners);
    EXPECT_FALSE(channel.values);
    EXPECT_FALSE(channel.matrix);
    EXPECT_FALSE(channel.vectors);
    EXPECT_TRUE(channel.rotation.isIdentity());
    EXPECT_TRUE(channel.zRotation.isIdentity());
}

TEST_F(JtWinViewChannelsTest, CornersAndValuesPassOnceSet) {
    ASSERT_TRUE(tree->setChannelParam(45, 0, 0, 0, JtWinViewChannel::Pair{0.5f, 0.25f}));
    ASSERT_TRUE(tree->setChannelParam(48, 0, 0, 0, 3.0f));
    const JtWinViewChannel channel = only();
    ASSERT_TRUE(channel.corners);
    // Only the third corner was set. Touching one passes all four, the others with their defaults.
    const std::array<JtWinViewChannel::Pair, 4> corners{{{0, 0}, {1, 0}, {0.5f, 0.25f}, {1, 1}}};
    EXPECT_EQ(*channel.corners, corners);
    ASSERT_TRUE(channel.values);
    EXPECT_EQ(*channel.values, (std::array<float, 5>{0, 0, 0, 0, 3}));

    // Parameter 47 fills the first four values and 48 the fifth, so the 3 set earlier remains.
    ASSERT_TRUE(tree->setChannelParam(47, 0, 0, 0, JtWinViewChannel::Quad{1, 2, 3, 4}));
    EXPECT_EQ(*only().values, (std::array<float, 5>{1, 2, 3, 4, 3}));
}

TEST(JtWinViewChannelsRotation, TurnsRowVectorsAboutTheAxis) {
    // About z by 90 degrees the x axis goes to the y axis; about y it goes to -z.
    expectNear(JtWinViewChannels::rotation(0, 0, 1, 90).multVecLeft({1, 0, 0, 1}), {0, 1, 0, 1});
    expectNear(JtWinViewChannels::rotation(0, 1, 0, 90).multVecLeft({1, 0, 0, 1}), {0, 0, -1, 1});
    expectNear(JtWinViewChannels::rotation(1, 0, 0, 90).multVecLeft({0, 1, 0, 1}), {0, 0, 1, 1});
    // The axis is made unit length first.
    EXPECT_EQ(JtWinViewChannels::rotation(0, 0, 3, 30), JtWinViewChannels::rotation(0, 0, 1, 30));
    // A turn of 120 degrees about the diagonal moves the axes round in a cycle, x to y, y to z and
    // z to x.
    const Matrix diagonal = JtWinViewChannels::rotation(1, 1, 1, 120);
    expectNear(diagonal.multVecLeft({1, 0, 0, 1}), {0, 1, 0, 1});
}

TEST_F(JtWinViewChannelsTest, AnglesTurnAboutYThenXThenZAndTheTwistOnItsOwn) {
    // Parameters 49, 50 and 51 are the angles about y, x and z. The twist, 52, goes into zRotation
    // alone.
    ASSERT_TRUE(tree->setChannelParam(49, 0, 0, 0, 90.0f));
    JtWinViewChannel channel = only();
    EXPECT_EQ(channel.rotation, JtWinViewChannels::rotation(0, 1, 0, 90));
    EXPECT_TRUE(channel.zRotation.isIdentity());

    ASSERT_TRUE(tree->setChannelParam(50, 0, 0, 0, 90.0f));
    ASSERT_TRUE(tree->setChannelParam(52, 0, 0, 0, 90.0f));
    channel = only();
    // x goes to -z about y, and -z to y about x.
    expectNear(channel.rotation.multVecLeft({1, 0, 0, 1}), {0, 1, 0, 1});
    EXPECT_EQ(channel.zRotation, JtWinViewChannels::rotation(0, 0, 1, 90));

    ASSERT_TRUE(tree->setChannelParam(51, 0, 0, 0, 90.0f));
    // With the y angle back at 0 the rotation reduces to x followed by z. Vectors are rows, so the
    // left factor of the product acts first.
    ASSERT_TRUE(tree->setChannelParam(49, 0, 0, 0, 0.0f));
    EXPECT_EQ(
        only().rotation,
        JtWinViewChannels::rotation(1, 0, 0, 90).mult(JtWinViewChannels::rotation(0, 0, 1, 90)));
}

TEST_F(JtWinViewChannelsTest, MatrixAndVectorsPassWhenTheyDifferFromTheirDefaults) {
    Matrix matrix;
    // A single element off the identity is enough for the matrix to be passed.
    matrix(3, 1) = 2;
    ASSERT_TRUE(tree->setChannelParam(55, 0, 0, 0, matrix));
    ASSERT_TRUE(tree->setChannelParam(58, 0, 0, 0, JtWinViewChannel::Quad{5, 6, 7, 8}));
    ASSERT_TRUE(tree->setChannelParam(57, 0, 0, 0, JtWinViewChannel::Pair{9, 10}));
    JtWinViewChannel channel = only();
    ASSERT_TRUE(channel.matrix);
    EXPECT_EQ(*channel.matrix, matrix);
    EXPECT_FALSE(channel.vectors) << "the first vector is all zeros";

    // The first vector decides for the whole group: once one of its components is non-zero, the
    // second vector and the pair set earlier come along.
    ASSERT_TRUE(tree->setChannelParam(56, 0, 0, 0, JtWinViewChannel::Quad{0, 0, 0, 1}));
    channel = only();
    ASSERT_TRUE(channel.vectors);
    EXPECT_EQ(channel.vectors->first, (JtWinViewChannel::Quad{0, 0, 0, 1}));
    EXPECT_EQ(channel.vectors->second, (JtWinViewChannel::Quad{5, 6, 7, 8}));
    EXPECT_EQ(channel.vectors->pair, (JtWinViewChannel::Pair{9, 10}));
}

TEST_F(JtWinViewChannelsTest, NotANumberDiffersFromZeroAndTheIdentity) {
    // NaN compares unequal to everything, itself included, so a plain inequality test counts it as
    // a change. A test such as "magnitude greater than a limit" would miss it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Matrix matrix;
    matrix(0, 0) = nan;
    ASSERT_TRUE(tree->setChannelParam(55, 0, 0, 0, matrix));
    ASSERT_TRUE(tree->setChannelParam(56, 0, 0, 0, JtWinViewChannel::Quad{0, nan, 0, 0}));
    ASSERT_TRUE(tree->setChannelParam(52, 0, 0, 0, nan));
    const JtWinViewChannel channel = only();
    EXPECT_TRUE(channel.matrix);
    EXPECT_TRUE(channel.vectors);
    // The angle is not filtered either: the cosine of NaN is NaN and lands on the diagonal.
    EXPECT_TRUE(std::isnan(channel.zRotation(0, 0)));
}

} // namespace
