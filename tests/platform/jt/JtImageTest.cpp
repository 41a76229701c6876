#include "platform/jt/JtImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

JtImageDescriptor imageLayout(JtPixelFormat format, JtPixelDataType type, std::uint16_t width,
                              std::uint16_t height, std::int16_t alignment = 4) {
    JtImageDescriptor layout;
    layout.ePxlFmt = format;
    layout.eDataType = type;
    layout.width = width;
    layout.height = height;
    layout.rowAlignment = alignment;
    layout.nLevels = 1;
    return layout;
}

template <typename T> std::vector<T> levelValues(JtImage& image, int level) {
    std::vector<T> values(image.levelBufferBytes(level) / sizeof(T));
    std::memcpy(values.data(), image.levelBuffer(level), values.size() * sizeof(T));
    return values;
}

} // namespace

TEST(JtImageParams, HalvingRoundsDownAndKeepsSidesOfOne) {
    struct Case {
        std::uint16_t width, height, halvedWidth, halvedHeight;
    };
    for (const Case c : {Case{4096, 1024, 2048, 512}, Case{5, 3, 2, 1}, Case{1, 8, 1, 4},
                         Case{1, 1, 1, 1}, Case{0, 2, 0, 1}}) {
        JtImageParams params;
        params.width = c.width;
        params.height = c.height;
        params.halveImageSize();
        EXPECT_EQ(params.width, c.halvedWidth) << c.width;
        EXPECT_EQ(params.height, c.halvedHeight) << c.height;
    }
}

TEST(JtImageDescriptor, PixelsAndRowsHaveTheFormatsSizeAndTheRowAlignment) {
    struct Case {
        JtPixelFormat format;
        JtPixelDataType type;
        std::int16_t alignment;
        std::size_t pixel, row; // a row of 5 pixels
    };
    const Case cases[] = {
        {JT_PXLFMT_RGB, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 4, 3, 16},
        {JT_PXLFMT_RGB, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 1, 3, 15},
        {JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_FLOAT, 8, 16, 80},
        {JT_PXLFMT_LUMA, JT_PXLDATA_TYPE_HALF_FLOAT, 2, 4, 20},
        {JT_PXLFMT_DEPTH_AND_STENCIL, JT_PXLDATA_TYPE_UNSIGNED_INT, 4, 4, 20},
        {JT_PXLFMT_DEPTH_AND_STENCIL, JT_PXLDATA_TYPE_FLOAT, 4, 8, 40},
        {JtPixelFormat{17}, JT_PXLDATA_TYPE_SHORT, 4, 8, 40},
        // Unknown formats, the bitmap type and a bad alignment have no size.
        {JtPixelFormat{18}, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 4, 0, 0},
        {JT_PXLFMT_RGB, JtPixelDataType{4}, 4, 0, 0},
        {JT_PXLFMT_RGB, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 3, 3, 0},
    };
    for (const Case& c : cases) {
        const JtImageDescriptor layout = imageLayout(c.format, c.type, 5, 2, c.alignment);
        EXPECT_EQ(layout.pixelBytes(), c.pixel) << c.format << " " << c.type;
        EXPECT_EQ(layout.rowBytes(5), c.row) << c.format << " " << c.type;
        EXPECT_EQ(layout.levelBytes(0), c.row * 2) << c.format << " " << c.type;
    }
}

TEST(JtImage, TakesACopyOfEveryLevel) {
    std::vector<std::uint8_t> level0(4 * 2 * 4), level1(2 * 1 * 4), level2(1 * 1 * 4);
    for (std::size_t i = 0; i < level0.size(); ++i)
        level0[i] = static_cast<std::uint8_t>(i);
    level1.assign(level1.size(), 7);
    level2.assign(level2.size(), 9);
    JtImageDescriptor caller = imageLayout(JT_PXLFMT_RGBA, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 4, 2);
    caller.nLevels = 3;
    caller.apLevelData = {level0.data(), level1.data(), level2.data()};

    JtImage image;
    ASSERT_TRUE(image.setImageData(caller));
    level0[0] = 99;
    EXPECT_EQ(image.nLevels, 3);
    EXPECT_EQ(levelValues<std::uint8_t>(image, 0)[0], 0);
    EXPECT_EQ(levelValues<std::uint8_t>(image, 1), level1);
    EXPECT_EQ(levelValues<std::uint8_t>(image, 2), level2);
    EXPECT_EQ(image.apLevelData[1], image.levelBuffer(1));
    EXPECT_EQ(image.apLevelData[3], nullptr);
}

TEST(JtImage, RefusesImagesItCannotCopyAndStaysAsItWas) {
    std::vector<std::uint8_t> pixels(64, 1);
    JtImage image;
    ASSERT_TRUE(image.allocateImage(JT_PXLFMT_LUM, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 2, 2));
    JtImageDescriptor missingData = imageLayout(JT_PXLFMT_RGB, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 2, 2);
    JtImageDescriptor zeroSize = imageLayout(JT_PXLFMT_RGB, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 0, 2);
    zeroSize.apLevelData[0] = pixels.data();
    JtImageDescriptor unknownFormat =
        imageLayout(JtPixelFormat{40}, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 2, 2);
    unknownFormat.apLevelData[0] = pixels.data();
    JtImageDescriptor tooManyLevels =
        imageLayout(JT_PXLFMT_RGB, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 2, 2);
    tooManyLevels.nLevels = 17;
    JtImageDescriptor badAlignment =
        imageLayout(JT_PXLFMT_RGB, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 2, 2, 0);
    badAlignment.apLevelData[0] = pixels.data();
    for (const JtImageDescriptor* bad :
         {&missingData, &zeroSize, &unknownFormat, &tooManyLevels, &badAlignment}) {
        EXPECT_FALSE(image.setImageData(*bad));
        EXPECT_EQ(image.ePxlFmt, JT_PXLFMT_LUM);
        EXPECT_EQ(image.levelBufferBytes(0), 8u);
    }
    EXPECT_FALSE(image.allocateImage(JT_PXLFMT_RGB, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 0, 4));
    EXPECT_FALSE(image.scaleImage(0, 1));
    EXPECT_FALSE(image.convertDataType(JT_PXLDATA_TYPE_FLOAT));
    // A layout changed past its buffers is not resampled.
    image.width = 200;
    EXPECT_FALSE(image.scaleImage(1, 1));
}

TEST(JtImage, HalvingASideAveragesPairsOfPixelsInPaddedRows) {
    // Three bytes a pixel, rows of 4 pixels padded to 8-byte alignment.
    const std::uint8_t rows[2][16] = {{10, 20, 30, 30, 40, 50, 0, 0, 0, 100, 110, 120, 0, 0, 0, 0},
                                      {30, 40, 50, 50, 60, 70, 20, 20, 20, 200, 210, 220}};
    // Only the first 12 bytes of each row are pixels.
    JtImageDescriptor caller = imageLayout(JT_PXLFMT_RGB, JT_PXLDATA_TYPE_UNSIGNED_BYTE, 4, 2, 8);
    caller.apLevelData[0] = rows;
    JtImage image;
    ASSERT_TRUE(image.setImageData(caller));
    ASSERT_TRUE(image.scaleImage(2, 1));
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.rowAlignment, 8);
    EXPECT_EQ(levelValues<std::uint8_t>(image, 0),
              (std::vector<std::uint8_t>{30, 40, 50, 80, 85, 90, 0, 0}));
}

TEST(JtImage, ScalingDropsTheOtherLevels) {
    std::vector<float> level0(4 * 4, 2.0f), level1(2 * 2, 5.0f);
    JtImageDescriptor caller = imageLayout(JT_PXLFMT_LUM, JT_PXLDATA_TYPE_FLOAT, 4, 4);
    caller.nLevels = 2;
    caller.apLevelData = {level0.data(), level1.data()};
    JtImage image;
    ASSERT_TRUE(image.setImageData(caller));
    ASSERT_TRUE(image.scaleImage(8, 2));
    EXPECT_EQ(image.nLevels, 1);
    EXPECT_EQ(image.levelBuffer(1), nullptr);
    EXPECT_EQ(levelValues<float>(image, 0), std::vector<float>(16, 2.0f));
}

TEST(JtImage, HalfFloatsBecomeTheFloatsTheyStandForAndBack) {
    struct Case {
        std::uint16_t half;
        float value;
    };
    const Case cases[] = {
        {0x3C00, 1.0f},           {0xC000, -2.0f},          {0x3800, 0.5f},  {0x7BFF, 65504.0f},
        {0x0001, 5.9604645e-08f}, {0x0400, 6.1035156e-05f}, {0x8000, -0.0f}, {0x3555, 0.33325195f},
        {0x7C00, INFINITY},       {0xFC00, -INFINITY},      {0x0000, 0.0f}};
    std::vector<std::uint16_t> halves;
    for (const Case& c : cases)
        halves.push_back(c.half);
    JtImageDescriptor caller = imageLayout(JT_PXLFMT_LUM, JT_PXLDATA_TYPE_HALF_FLOAT,
                                           static_cast<std::uint16_t>(halves.size()), 1, 2);
    caller.apLevelData[0] = halves.data();
    JtImage image;
    ASSERT_TRUE(image.setImageData(caller));
    ASSERT_TRUE(image.convertDataType(JT_PXLDATA_TYPE_FLOAT));
    EXPECT_EQ(image.eDataType, JT_PXLDATA_TYPE_FLOAT);
    const std::vector<float> floats = levelValues<float>(image, 0);
    ASSERT_EQ(floats.size(), halves.size());
    for (std::size_t i = 0; i < halves.size(); ++i)
        EXPECT_EQ(floats[i], cases[i].value) << std::hex << cases[i].half;
    ASSERT_TRUE(image.convertDataType(JT_PXLDATA_TYPE_HALF_FLOAT));
    EXPECT_EQ(levelValues<std::uint16_t>(image, 0), halves);
}

TEST(JtImage, FloatsRoundToTheNearestHalfFloat) {
    // 1 + 2^-11 lies halfway between two halves and goes to the even one; 65520 is past the
    // largest half; 2^-25 is halfway to the smallest subnormal.
    const std::vector<float> floats = {1.00048828125f, 1.00146484375f, 65520.0f, 2.9802322e-08f,
                                       3.0e-08f};
    JtImageDescriptor caller =
        imageLayout(JT_PXLFMT_LUM, JT_PXLDATA_TYPE_FLOAT, static_cast<std::uint16_t>(5), 1);
    caller.apLevelData[0] = floats.data();
    JtImage image;
    ASSERT_TRUE(image.setImageData(caller));
    ASSERT_TRUE(image.convertDataType(JT_PXLDATA_TYPE_HALF_FLOAT));
    const std::vector<std::uint16_t> halves = levelValues<std::uint16_t>(image, 0);
    EXPECT_EQ(halves[0], 0x3C00);
    EXPECT_EQ(halves[1], 0x3C02);
    EXPECT_EQ(halves[2], 0x7C00);
    EXPECT_EQ(halves[3], 0x0000);
    EXPECT_EQ(halves[4], 0x0001);
    EXPECT_FALSE(image.convertDataType(JT_PXLDATA_TYPE_UNSIGNED_BYTE));
    EXPECT_EQ(image.eDataType, JT_PXLDATA_TYPE_HALF_FLOAT);
}
