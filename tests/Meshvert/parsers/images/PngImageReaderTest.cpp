// PNG pictures of every colour type into the record, bottom row first, and files that are no
// whole PNG picture refused without ending the process.
#include "Meshvert/parsers/images/PngImageReader.h"

#include "tests/Meshvert/parsers/images/TestPictures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

namespace meshvert {
namespace {

using test::Picture;
using test::PngPicture;

class PngImageReaderTest : public testing::Test {
protected:
    std::string path(const char* name) const { return (folder / name).string(); }
    // Writes the picture to a file and reads it back, giving the reader's result. Each call
    // overwrites the same file, so a test can call it repeatedly.
    int read(const PngPicture& png, ImageRecord& record) {
        test::writePngFile(folder / "picture.png", png);
        return readPngImage(path("picture.png"), record);
    }

    TempFolder folder;
};

TEST_F(PngImageReaderTest, APowerOfTwoPictureIsCopiedUnchangedBottomRowFirst) {
    // Both sides are powers of two already, so no resampling hides a misplaced row or column.
    const Picture picture = test::patternPicture(256, 256, 3);
    ImageRecord record;
    ASSERT_EQ(read(test::pngOf(picture), record), 0);
    EXPECT_EQ(record.textureWidth, 256);
    EXPECT_EQ(record.textureHeight, 256);
    test::expectRecordShows(record, picture, 3);
    // The record's first row is the picture's bottom row.
    EXPECT_EQ(test::recordPixel(record, 5, 0),
              (std::vector<unsigned char>(picture.at(5, 255), picture.at(5, 255) + 3)));
}

TEST_F(PngImageReaderTest, OtherSizesAreResampledToPowersOfTwo) {
    // By the power-of-two rule these become 512 x 256, 4 x 8, 2 x 2 and 32 x 2; in the last one
    // only the width changes.
    const std::pair<int, int> sizes[] = {{300, 200}, {3, 5}, {1, 1}, {17, 2}};
    for (const auto& [width, height] : sizes) {
        const Picture picture = test::patternPicture(width, height, 3);
        ImageRecord record;
        ASSERT_EQ(read(test::pngOf(picture), record), 0) << width << " x " << height;
        test::expectRecordShows(record, picture, 3);
    }
    ImageRecord record;
    ASSERT_EQ(read(test::pngOf(test::patternPicture(1, 1, 3)), record), 0);
    EXPECT_EQ(record.textureWidth, 2);
    EXPECT_EQ(record.textureHeight, 2);
    ASSERT_EQ(read(test::pngOf(test::patternPicture(300, 200, 3)), record), 0);
    EXPECT_EQ(record.textureWidth, 512);
    EXPECT_EQ(record.textureHeight, 256);
}

TEST_F(PngImageReaderTest, AlphaGivesRgbaPixels) {
    // Grey with alpha (2 channels) must come out as 4 bytes a pixel just like RGBA.
    for (int channels : {2, 4}) {
        const Picture picture = test::patternPicture(6, 4, channels);
        ImageRecord record;
        ASSERT_EQ(read(test::pngOf(picture), record), 0) << channels;
        test::expectRecordShows(record, picture, 4);
    }
}

TEST_F(PngImageReaderTest, GreyOfEveryDepthGivesEqualRedGreenAndBlue) {
    for (int depth : {1, 2, 4, 8}) {
        // Grey levels 0 .. 2^depth - 1 across a row of 4 pixels, packed high bits first.
        const int levels = 1 << depth;
        Picture picture{4, 2, 1, {}};
        PngPicture png{4, 2, PNG_COLOR_TYPE_GRAY, depth, false, {}, {}, {}};
        for (int y = 0; y < 2; ++y) {
            // The row's bits are rounded up to whole bytes: 4 pixels take 1 byte at depths 1 and
            // 2, 2 bytes at depth 4 and 4 bytes at depth 8.
            std::vector<unsigned char> row((4 * depth + 7) / 8, 0);
            for (int x = 0; x < 4; ++x) {
                // The second row starts 3 levels further on, so the two rows differ at each depth:
                // at depth 2 they are 0 1 2 3 and 3 0 1 2.
                const int level = (x + 3 * y) % levels;
                const int bit = x * depth;
                // At depth 2 pixel 1 starts at bit 2, so its level is shifted left by 8 - 2 - 2 =
                // 4 into bits 5 and 4.
                row[bit / 8] =
                    static_cast<unsigned char>(row[bit / 8] | level << (8 - depth - bit % 8));
                // The full range is stretched to 0 to 255: level 1 of depth 2 gives 1 * 255 / 3 =
                // 85. The division leaves no remainder, since 1, 3, 15 and 255 all divide 255.
                picture.samples.push_back(static_cast<unsigned char>(level * 255 / (levels - 1)));
            }
            png.rows.push_back(row);
        }
        ImageRecord record;
        ASSERT_EQ(read(png, record), 0) << depth << " bits";
        test::expectRecordShows(record, picture, 3);
    }
}

TEST_F(PngImageReaderTest, APaletteWithTransparencyGivesRgba) {
    // The rows hold palette indices, the next list three RGB entries and the last one alpha for
    // each entry. Index 1 therefore stands for 40, 50, 60 with alpha 128.
    PngPicture png{3,
                   2,
                   PNG_COLOR_TYPE_PALETTE,
                   8,
                   false,
                   {{0, 1, 2}, {2, 1, 0}},
                   {10, 20, 30, 40, 50, 60, 70, 80, 90},
                   {255, 128, 0}};
    ImageRecord record;
    ASSERT_EQ(read(png, record), 0);
    const Picture expected{3, 2, 4, {10, 20, 30, 255, 40, 50, 60, 128, 70, 80, 90, 0,
                                     70, 80, 90, 0,   40, 50, 60, 128, 10, 20, 30, 255}};
    test::expectRecordShows(record, expected, 4);
    // Without the transparency chunk the same palette gives RGB.
    png.transparency.clear();
    ASSERT_EQ(read(png, record), 0);
    const Picture opaque{
        3, 2, 3, {10, 20, 30, 40, 50, 60, 70, 80, 90, 70, 80, 90, 40, 50, 60, 10, 20, 30}};
    test::expectRecordShows(record, opaque, 3);
}

TEST_F(PngImageReaderTest, SixteenBitSamplesKeepTheirHighByte) {
    const Picture picture = test::patternPicture(5, 3, 3);
    PngPicture png = test::pngOf(picture);
    png.bitDepth = 16;
    for (std::vector<unsigned char>& row : png.rows) {
        std::vector<unsigned char> wide;
        // PNG stores the high byte first, so the sample leads and 0x77 is the low byte to be
        // dropped. Rounding could give another result: 0xFF77 / 257 is about 254.47, so 254
        // instead of 255.
        for (unsigned char sample : row)
            wide.insert(wide.end(), {sample, 0x77});
        row = wide;
    }
    ImageRecord record;
    ASSERT_EQ(read(png, record), 0);
    test::expectRecordShows(record, picture, 3);
}

TEST_F(PngImageReaderTest, AnInterlacedPictureArrivesInDisplayOrder) {
    // Interlacing works in blocks of 8 x 8 pixels; 13 x 11 leaves incomplete blocks at the right
    // and bottom edges.
    const Picture picture = test::patternPicture(13, 11, 3);
    PngPicture png = test::pngOf(picture);
    png.interlaced = true;
    ImageRecord record;
    ASSERT_EQ(read(png, record), 0);
    test::expectRecordShows(record, picture, 3);
}

TEST_F(PngImageReaderTest, FilesThatAreNoWholePictureGiveMinusOne) {
    test::writePngFile(folder / "whole.png", test::pngOf(test::patternPicture(40, 30, 3)));
    const std::string whole = test::readFile(folder / "whole.png");
    ImageRecord record;
    // Every cut of the file, from inside the signature to inside the last chunk.
    for (std::size_t length = 0; length + 12 < whole.size(); length += 7) {
        test::writeFile(folder / "cut.png", whole.substr(0, length));
        EXPECT_EQ(readPngImage(path("cut.png"), record), -1) << length << " bytes";
    }
    std::string corrupt = whole;
    // The signature (8 bytes) and the header chunk (25 bytes) end before byte 40, so the header
    // stays readable and the damage lies in what follows. The closing chunk is left whole as well.
    for (std::size_t i = 40; i < corrupt.size() - 20; i += 3)
        corrupt[i] = static_cast<char>(corrupt[i] ^ 0x5A);
    test::writeFile(folder / "corrupt.png", corrupt);
    EXPECT_EQ(readPngImage(path("corrupt.png"), record), -1);
    // Only the fourth byte of the signature is changed; everything after the signature is the
    // valid file.
    test::writeFile(folder / "signature.png", "\x89PNX\r\n\x1A\n" + whole.substr(8));
    EXPECT_EQ(readPngImage(path("signature.png"), record), -1);
    EXPECT_EQ(readPngImage(path("missing.png"), record), -1);
}

TEST_F(PngImageReaderTest, AHugeDeclaredSizeIsRefused) {
    test::writePngFile(folder / "small.png", test::pngOf(test::patternPicture(1, 1, 3)));
    std::string bytes = test::readFile(folder / "small.png");
    // The header chunk's width and height, and its check sum over its type and data.
    const std::uint32_t side = 60000;
    // Behind the signature (8 bytes), the chunk's length (4) and its type (4), the width starts at
    // byte 16 and the height at 20. Both are big-endian: 60000 is written as 00 00 EA 60.
    for (int at : {16, 20})
        for (int i = 0; i < 4; ++i)
            bytes[std::size_t(at + i)] = static_cast<char>(side >> (24 - 8 * i) & 0xFF);
    // The sum covers the 4 type bytes and 13 data bytes from byte 12 on, and is stored right
    // behind them at 12 + 17 = 29. With the old sum the file would count as damaged, whatever size
    // it declares.
    const std::uint32_t sum =
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17));
    for (int i = 0; i < 4; ++i)
        bytes[std::size_t(29 + i)] = static_cast<char>(sum >> (24 - 8 * i) & 0xFF);
    test::writeFile(folder / "huge.png", bytes);
    ImageRecord record;
    EXPECT_EQ(readPngImage(path("huge.png"), record), -1);
}

} // namespace
} // namespace meshvert
