/*
 * Pins down the fixed-point arithmetic of an accumulation buffer that keeps 16-bit sums of byte
 * components multiplied by a weight. Float factors are first turned into weights in
 * thirty-seconds; frames are then loaded or accumulated, the sums optionally changed in place, and
 * finally returned as bytes. The order matters, because a buffer has to be resized before it can
 * take a frame.
 */
#include "Fenstrel/contexts/JtSoftAccumBuffer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

// Returning multiplies by the weight and divides by 32 × 32 = 1024, once for each of the two
// weightings: 8160 × 32 / 1024 = 255.
std::vector<std::uint8_t> returned(const JtSoftAccumBuffer& buffer, float value) {
    std::vector<std::uint8_t> pixels(buffer.size(), 0);
    buffer.returnTo(pixels, JtSoftAccumBuffer::weight(value));
    return pixels;
}

TEST(JtSoftAccumBufferTest, WeightsAreThirtySecondsTruncatedTowardZero) {
    struct Case {
        float value;
        std::int32_t weight;
    };
    // 0.99 × 32 = 31.68 gives 31, and -0.99 gives -31 where rounding down would give -32. Factors
    // below 1/32, such as 0.01, vanish altogether.
    for (const Case& c : {Case{1.0f, 32}, Case{0.25f, 8}, Case{0.5f, 16}, Case{0.99f, 31},
                          Case{-0.99f, -31}, Case{0.01f, 0}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(JtSoftAccumBuffer::weight(c.value), c.weight);
    }
}

TEST(JtSoftAccumBufferTest, FourQuarterFramesOfFullComponentsReturnTheFullComponent) {
    JtSoftAccumBuffer buffer;
    buffer.resize(4);
    const std::array<std::uint8_t, 4> frame{255, 128, 0, 255};
    for (int i = 0; i < 4; ++i)
        buffer.accumulate(frame, JtSoftAccumBuffer::weight(0.25f));
    // Each quarter frame adds component × 8, so four of them give 255 × 32 = 8160 and 128 × 32 =
    // 4096.
    EXPECT_EQ(buffer.values(), (std::vector<std::int16_t>{8160, 4096, 0, 8160}));
    EXPECT_EQ(returned(buffer, 1.0f), (std::vector<std::uint8_t>{255, 128, 0, 255}));
}

TEST(JtSoftAccumBufferTest, LoadReplacesWhatWasAccumulated) {
    JtSoftAccumBuffer buffer;
    buffer.resize(2);
    const std::array<std::uint8_t, 2> first{10, 20};
    const std::array<std::uint8_t, 2> second{255, 1};
    buffer.accumulate(first, 32);
    buffer.load(second, 32);
    EXPECT_EQ(buffer.values(), (std::vector<std::int16_t>{8160, 32}));
}

TEST(JtSoftAccumBufferTest, AddAndMultiplyWorkOnTheValuesAlone) {
    JtSoftAccumBuffer buffer;
    buffer.resize(3);
    // Adds the weight itself to each value, with no pixel involved.
    buffer.add(JtSoftAccumBuffer::weight(0.5f));
    EXPECT_EQ(buffer.values(), (std::vector<std::int16_t>{16, 16, 16}));
    const std::array<std::uint8_t, 3> frame{100, 0, 255};
    buffer.load(frame, 32);
    // Here the product is divided by 32 again to keep the scale: 100 × 32 = 3200, and 3200 × 16 /
    // 32 = 1600.
    buffer.multiply(JtSoftAccumBuffer::weight(0.5f));
    EXPECT_EQ(buffer.values(), (std::vector<std::int16_t>{1600, 0, 4080}));
}

TEST(JtSoftAccumBufferTest, NegativeValuesReturnZeroAndLargeOnesWrap) {
    JtSoftAccumBuffer buffer;
    buffer.resize(2);
    const std::array<std::uint8_t, 2> frame{255, 255};
    buffer.load(frame, 32);
    // 8160 + 8160 × 3 = 32640: still a 16-bit value; returned with 1.0 it is 1020, low byte 252.
    buffer.accumulate(frame, 96);
    EXPECT_EQ(buffer.values()[0], 32640);
    EXPECT_EQ(returned(buffer, 1.0f)[0], static_cast<std::uint8_t>(1020 & 0xFF));
    // Another 255 × 32 wraps to a negative value, which returns as 0.
    buffer.accumulate(frame, 32);
    // 32640 + 8160 = 40800 no longer fits 16 signed bits and becomes -24736.
    EXPECT_EQ(buffer.values()[1], static_cast<std::int16_t>(32640 + 8160 - 65536));
    EXPECT_EQ(returned(buffer, 1.0f)[1], 0);
}

TEST(JtSoftAccumBufferTest, ResizingKeepsTheValuesItKeepsAndAddsZeros) {
    JtSoftAccumBuffer buffer;
    buffer.resize(2);
    buffer.add(5);
    buffer.resize(4);
    EXPECT_EQ(buffer.values(), (std::vector<std::int16_t>{5, 5, 0, 0}));
    buffer.resize(1);
    EXPECT_EQ(buffer.values(), (std::vector<std::int16_t>{5}));
}

} // namespace
