// Power-of-two texture sizes, the limits of a picture, and nearest-neighbour resampling.
#include "Meshvert/parsers/images/ImageResampling.h"

#include "Meshvert/parsers/images/ImageRecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace meshvert {
namespace {

// The result is strictly above the number: 255 gives 256, but 256 gives 512. Zero, negative
// numbers and 1 all end at the lower bound of 2.
TEST(ImageResampling, PowerOfTwoAboveIsGreaterThanItsNumberAndAtLeastTwo) {
    const std::pair<int, int> cases[] = {{-7, 2},    {0, 2},        {1, 2},     {2, 4},
                                         {3, 4},     {4, 8},        {255, 256}, {256, 512},
                                         {299, 512}, {65535, 65536}};
    for (const auto& [n, power] : cases)
        EXPECT_EQ(powerOfTwoAbove(n), power) << n;
}

TEST(ImageResampling, TextureSidesHoldThePictureSides) {
    struct Case {
        int width, height;
        bool strictlyAbove;
        int textureWidth, textureHeight;
    };
    // Without strictlyAbove a side that is a power of two already stays, so 256 gives 256; with it
    // the same side goes on to 512. A side of 1 becomes 2 either way, as no texture side is below
    // 2.
    const Case cases[] = {
        {300, 200, false, 512, 256}, {256, 256, false, 256, 256}, {1, 1, false, 2, 2},
        {256, 256, true, 512, 512},  {3, 5, false, 4, 8},         {1, 1, true, 2, 2},
    };
    for (const Case& c : cases) {
        ImageRecord record;
        ASSERT_TRUE(setTextureSize(record, c.width, c.height, c.strictlyAbove)) << c.width;
        EXPECT_EQ(record.textureWidth, c.textureWidth) << c.width << " x " << c.height;
        EXPECT_EQ(record.textureHeight, c.textureHeight) << c.width << " x " << c.height;
    }
}

TEST(ImageResampling, EmptyAndHugePicturesAreRefused) {
    struct Case {
        std::int64_t width, height;
        bool strictlyAbove;
    };
    // Two separate limits are at work. 65537 x 1 would need only 131072 x 2 texels and is refused
    // for its side. 8193 x 8192 would need 16384 x 8192, which is 2^27 texels, and is refused for
    // its area. 8192 x 8192 fails here only because strictlyAbove doubles both sides.
    const Case cases[] = {
        {0, 10, false},     {10, 0, false},        {-1, 10, false},
        {65537, 1, false},  {1, 70000, false},     {8193, 8192, false},
        {8192, 8192, true}, {65535, 65535, false}, {std::int64_t(1) << 40, 1, false},
    };
    for (const Case& c : cases) {
        ImageRecord record;
        EXPECT_FALSE(setTextureSize(record, c.width, c.height, c.strictlyAbove))
            << c.width << " x " << c.height;
        // A refusal leaves the new record without a size, and resampleImage answers such a record
        // with -1.
        EXPECT_EQ(record.textureWidth, 0);
    }
    // Both sizes come to 2^26 texels, the largest area accepted here, and 65536 is the longest
    // side accepted.
    ImageRecord largest;
    EXPECT_TRUE(setTextureSize(largest, 8192, 8192));
    EXPECT_TRUE(setTextureSize(largest, 65536, 1024));
}

TEST(ImageResampling, APictureOfTheTextureSizeIsCopiedAsItIs) {
    // The 32 bytes run from 1 to 156 in steps of 5 without a repeat, so a swapped channel, column
    // or row would show.
    std::vector<unsigned char> pixels(4 * 2 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 5 + 1);
    ImageRecord record;
    record.textureWidth = 4;
    record.textureHeight = 2;
    // The arguments after the record are bytes a pixel, width and height, then the pixels; the
    // texture size must be in the record beforehand.
    ASSERT_EQ(resampleImage(record, 4, 4, 2, pixels.data()), 0);
    EXPECT_EQ(record.pixels, pixels);
}

TEST(ImageResampling, EachTexelTakesThePixelItsPositionFallsOn) {
    // 3 × 2 pixels of 3 bytes; pixel (x, y) holds 10 y + x in each byte.
    std::vector<unsigned char> pixels;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            pixels.insert(pixels.end(), 3, static_cast<unsigned char>(10 * y + x));
    ImageRecord record;
    record.textureWidth = 4;
    record.textureHeight = 4;
    ASSERT_EQ(resampleImage(record, 3, 3, 2, pixels.data()), 0);
    // Columns 0, 0, 1, 2 (x · 3 / 4) and rows 0, 0, 1, 1 (y · 2 / 4), in the source's order.
    const int expected[4][4] = {{0, 0, 1, 2}, {0, 0, 1, 2}, {10, 10, 11, 12}, {10, 10, 11, 12}};
    // The size is checked first with ASSERT, since the loops below index the pixels without a
    // bounds check.
    ASSERT_EQ(record.pixels.size(), 4u * 4u * 3u);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(record.pixels[(y * 4 + x) * 3 + c], expected[y][x])
                    << "texel " << x << ", " << y;
}

TEST(ImageResampling, FourBytePixelsKeepTheirAlphaAndGreyIsTakenSpread) {
    const std::vector<unsigned char> rgba = {1, 2, 3, 4, 5, 6, 7, 8};
    ImageRecord record;
    record.textureWidth = 4;
    record.textureHeight = 2;
    // Two columns spread over four give source columns 0, 0, 1, 1, and the single row serves both
    // texture rows.
    ASSERT_EQ(resampleImage(record, 4, 2, 1, rgba.data()), 0);
    EXPECT_EQ(record.pixels,
              (std::vector<unsigned char>{1, 2, 3, 4, 1, 2, 3, 4, 5, 6, 7, 8, 5, 6, 7, 8,
                                          1, 2, 3, 4, 1, 2, 3, 4, 5, 6, 7, 8, 5, 6, 7, 8}));
    // One-channel data comes spread to 3 bytes a pixel and is copied 3 bytes a pixel.
    const std::vector<unsigned char> grey = {9, 9, 9, 7, 7, 7};
    // The record still holds the 32 bytes of the RGBA picture. The new result must replace them
    // with 2 x 2 x 3 = 12 bytes, not add to them.
    record.textureWidth = 2;
    record.textureHeight = 2;
    ASSERT_EQ(resampleImage(record, 1, 1, 2, grey.data()), 0);
    EXPECT_EQ(record.pixels, (std::vector<unsigned char>{9, 9, 9, 9, 9, 9, 7, 7, 7, 7, 7, 7}));
}

TEST(ImageResampling, NoPictureGivesMinusOne) {
    const unsigned char pixel[4] = {};
    ImageRecord record;
    record.textureWidth = record.textureHeight = 2;
    // In turn: no width, no height, and 2 bytes a pixel, where the accepted counts in these tests
    // are 3 and 4. The texture size is valid throughout, so it can't be the cause.
    EXPECT_EQ(resampleImage(record, 3, 0, 1, pixel), -1);
    EXPECT_EQ(resampleImage(record, 3, 1, 0, pixel), -1);
    EXPECT_EQ(resampleImage(record, 2, 1, 1, pixel), -1);
    // Here the picture is valid and the record's texture size was never set.
    ImageRecord unsized;
    EXPECT_EQ(resampleImage(unsized, 3, 1, 1, pixel), -1);
}

} // namespace
} // namespace meshvert
