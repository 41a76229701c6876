// TIFF pictures through libtiff's RGBA reading, bottom row first and alpha dropped.
#include "Meshvert/parsers/images/TiffImageReader.h"

#include "tests/Meshvert/parsers/images/TestPictures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace meshvert {
namespace {

using test::Picture;

class TiffImageReaderTest : public testing::Test {
protected:
    std::string path(const char* name) const { return (folder / name).string(); }

    TempFolder folder;
};

TEST_F(TiffImageReaderTest, RgbAndRgbaPicturesGiveRgbBottomRowFirst) {
    const std::pair<int, int> sizes[] = {{3, 5}, {8, 4}, {1, 1}};
    for (const auto& [width, height] : sizes)
        for (int channels : {3, 4}) {
            const Picture picture = test::patternPicture(width, height, channels);
            test::writeTiffFile(folder / "picture.tif", picture);
            ImageRecord record;
            ASSERT_EQ(readTiffImage(path("picture.tif"), record), 0) << width << " x " << height;
            test::expectRecordShows(record, picture, 3);
        }
    ImageRecord record;
    test::writeTiffFile(folder / "odd.tif", test::patternPicture(3, 5, 3));
    ASSERT_EQ(readTiffImage(path("odd.tif"), record), 0);
    EXPECT_EQ(record.textureWidth, 4);
    EXPECT_EQ(record.textureHeight, 8);
}

TEST_F(TiffImageReaderTest, ABigEndianFileIsReadWhenItIsAskedFor) {
    const Picture picture = test::patternPicture(4, 2, 3);
    test::writeTiffFile(folder / "motorola.tif", picture, true);
    ASSERT_EQ(test::readFile(folder / "motorola.tif").substr(0, 2), "MM");
    ImageRecord record;
    ASSERT_EQ(readTiffImage(path("motorola.tif"), record), 0);
    test::expectRecordShows(record, picture, 3);
}

TEST_F(TiffImageReaderTest, BrokenFilesGiveMinusOne) {
    test::writeTiffFile(folder / "whole.tif", test::patternPicture(6, 6, 3));
    const std::string whole = test::readFile(folder / "whole.tif");
    ImageRecord record;
    for (std::size_t length : {0, 2, 4, 7, 8}) {
        test::writeFile(folder / "cut.tif", whole.substr(0, length));
        EXPECT_EQ(readTiffImage(path("cut.tif"), record), -1) << length << " bytes";
    }
    // Any other cut is read or refused, never a fault.
    for (std::size_t length = 9; length < whole.size(); length += 5) {
        test::writeFile(folder / "cut.tif", whole.substr(0, length));
        const int result = readTiffImage(path("cut.tif"), record);
        EXPECT_TRUE(result == 0 || result == -1) << length;
    }
    test::writeFile(folder / "text.tif", "II*\0 and then no directory at all");
    EXPECT_EQ(readTiffImage(path("text.tif"), record), -1);
    EXPECT_EQ(readTiffImage(path("missing.tif"), record), -1);
}

TEST_F(TiffImageReaderTest, AHugeDeclaredSizeIsRefused) {
    test::writeTiffFile(folder / "small.tif", test::patternPicture(1, 1, 3));
    std::string bytes = test::readFile(folder / "small.tif");
    auto u16 = [&](std::size_t at) {
        return unsigned(static_cast<unsigned char>(bytes[at])) |
               unsigned(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    const std::size_t directory = u16(4) | std::size_t(u16(6)) << 16;
    const unsigned entries = u16(directory);
    int patched = 0;
    for (unsigned i = 0; i < entries; ++i) {
        const std::size_t entry = directory + 2 + 12 * i;
        if (u16(entry) != 256 && u16(entry) != 257)
            continue;
        // The value of a short or long entry, little-endian: 60000.
        bytes.replace(entry + 8, 4, std::string("\x60\xEA\0\0", 4));
        ++patched;
    }
    ASSERT_EQ(patched, 2);
    test::writeFile(folder / "huge.tif", bytes);
    ImageRecord record;
    EXPECT_EQ(readTiffImage(path("huge.tif"), record), -1);
}

} // namespace
} // namespace meshvert
