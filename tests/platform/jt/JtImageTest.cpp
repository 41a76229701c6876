/*
 * Checks the row padding, byte counts and downscaling of an image. Its layout is described first
 * and its pixel storage allocated afterwards, since the size follows from the layout.
 */
#include "platform/jt/JtImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

JtImage described(JtPixelFormat format, std::uint16_t width, std::uint16_t height) {
    JtImage image;
    image.describe(format, JtPixelDataType{JT_PXLDATA_TYPE_UNSIGNED_BYTE}, width, height, 1, 1);
    image.allocateMipMaps();
    return image;
}

TEST(JtImageTest, RowsArePaddedToFourBytesAsGLPacksThem) {
    struct Case {
        JtPixelFormat format;
        std::uint16_t width;
        std::size_t bytesPerRow;
    };
    // Width times components is rounded up to a multiple of four. Five RGB pixels take 15 bytes
    // and become 16, 320 take 960 and stay, and three LUMA pixels take 6 and become 8.
    for (const Case& c :
         {Case{JtPixelFormat{JT_PXLFMT_RGB}, 5, 16}, Case{JtPixelFormat{JT_PXLFMT_RGB}, 320, 960},
          Case{JtPixelFormat{JT_PXLFMT_RGBA}, 5, 20}, Case{JtPixelFormat{JT_PXLFMT_LUM}, 3, 4},
          Case{JtPixelFormat{JT_PXLFMT_LUMA}, 3, 8}}) {
        SCOPED_TRACE(c.width);
        const JtImage image = described(c.format, c.width, 3);
        EXPECT_EQ(image.bytesPerRow(), c.bytesPerRow);
        EXPECT_EQ(image.byteCount(), c.bytesPerRow * 3);
    }
}

TEST(JtImageTest, ALayoutWithoutByteComponentsHasNoPixels) {
    JtImage image;
    image.describe(JtPixelFormat{JT_PXLFMT_RGB}, JtPixelDataType{JT_PXLDATA_TYPE_FLOAT}, 4, 4, 1,
                   1);
    image.allocateMipMaps();
    EXPECT_EQ(image.byteCount(), 0u);
}

TEST(JtImageTest, HalvingTakesEveryOtherPixelOfEveryOtherRow) {
    JtImage image = described(JtPixelFormat{JT_PXLFMT_RGB}, 4, 2);
    // Pixel (x, y) holds x + 10 y in all three components.
    for (std::uint8_t y = 0; y < 2; ++y)
        for (std::uint8_t x = 0; x < 4; ++x)
            for (std::size_t c = 0; c < 3; ++c)
                image.pixels()[y * image.bytesPerRow() + x * 3u + c] =
                    static_cast<std::uint8_t>(x + 10 * y);
    // Pixels are picked and not averaged: x = 0 and x = 2 of row 0 survive with the values 0 and
    // 2, and row 1 is dropped.
    image.scaleImage(2, 1);
    EXPECT_EQ(image.width(), 2);
    EXPECT_EQ(image.height(), 1);
    // Two RGB pixels take 6 bytes, padded to 8.
    ASSERT_EQ(image.byteCount(), 8u);
    EXPECT_EQ(std::vector<std::uint8_t>(image.pixels(), image.pixels() + 6),
              (std::vector<std::uint8_t>{0, 0, 0, 2, 2, 2}));
    // The padding stays zero.
    EXPECT_EQ(image.pixels()[6], 0);
    EXPECT_EQ(image.pixels()[7], 0);
}

} // namespace
