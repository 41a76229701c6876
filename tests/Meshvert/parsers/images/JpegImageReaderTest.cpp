// JPEG pictures into the record, bottom row first, and broken files refused without ending the
// process.
#include "Meshvert/parsers/images/JpegImageReader.h"

#include "tests/Meshvert/parsers/images/TestPictures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace meshvert {
namespace {

using test::Picture;

// JPEG keeps areas of one colour to within a few levels.
constexpr int jpegTolerance = 12;

class JpegImageReaderTest : public testing::Test {
protected:
    std::string path(const char* name) const { return (folder / name).string(); }

    TempFolder folder;
};

TEST_F(JpegImageReaderTest, ThreeHundredByTwoHundredBecomesFiveHundredTwelveByTwoHundredFiftySix) {
    const Picture picture = test::quarterPicture(300, 200);
    test::writeJpegFile(folder / "quarters.jpg", picture);
    ImageRecord record;
    ASSERT_EQ(readJpegImage(path("quarters.jpg"), record), 0);
    EXPECT_EQ(record.textureWidth, 512);
    EXPECT_EQ(record.textureHeight, 256);
    EXPECT_EQ(record.pixelFormat, ImageRecord::rgb);
    // The record's bottom rows are the picture's bottom quarters: blue left, white right.
    const std::pair<std::pair<int, int>, std::vector<int>> texels[] = {
        {{10, 10}, {0, 0, 255}},
        {{500, 10}, {255, 255, 255}},
        {{10, 245}, {255, 0, 0}},
        {{500, 245}, {0, 255, 0}},
    };
    for (const auto& [at, colour] : texels) {
        const std::vector<unsigned char> texel = test::recordPixel(record, at.first, at.second);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(texel[c], colour[c], jpegTolerance) << at.first << ", " << at.second;
    }
}

TEST_F(JpegImageReaderTest, GreyRgbAndCmykPicturesGiveRgb) {
    Picture grey = test::patternPicture(16, 8, 1);
    for (unsigned char& sample : grey.samples)
        sample = static_cast<unsigned char>(sample / 64 * 64);
    const Picture rgb = test::quarterPicture(32, 16);
    // Stored inverted: 255 is no ink. Cyan and yellow ink over no black give green.
    Picture inks{16, 16, 4, {}};
    Picture green{16, 16, 3, {}};
    for (int i = 0; i < 16 * 16; ++i) {
        inks.samples.insert(inks.samples.end(), {0, 255, 0, 255});
        green.samples.insert(green.samples.end(), {0, 255, 0});
    }
    const std::pair<const Picture*, const Picture*> cases[] = {
        {&grey, &grey}, {&rgb, &rgb}, {&inks, &green}};
    for (const auto& [written, shown] : cases) {
        test::writeJpegFile(folder / "picture.jpg", *written);
        ImageRecord record;
        ASSERT_EQ(readJpegImage(path("picture.jpg"), record), 0) << written->channels;
        test::expectRecordShows(record, *shown, 3, jpegTolerance);
    }
}

TEST_F(JpegImageReaderTest, BrokenFilesGiveMinusOneAndTheProcessGoesOn) {
    test::writeJpegFile(folder / "whole.jpg", test::quarterPicture(64, 48));
    const std::string whole = test::readFile(folder / "whole.jpg");
    ImageRecord record;
    // Cut inside the markers before the picture data: no picture.
    for (std::size_t length : {0, 1, 2, 3, 20, 100, 200}) {
        test::writeFile(folder / "cut.jpg", whole.substr(0, length));
        EXPECT_EQ(readJpegImage(path("cut.jpg"), record), -1) << length << " bytes";
    }
    test::writeFile(folder / "text.jpg", "\xFF\xD8 these are no JPEG markers at all");
    EXPECT_EQ(readJpegImage(path("text.jpg"), record), -1);
    std::string corrupt = whole;
    corrupt.replace(2, 4, "\xFF\xC9\x00\x02"); // arithmetic coding, which the header contradicts
    test::writeFile(folder / "corrupt.jpg", corrupt);
    EXPECT_EQ(readJpegImage(path("corrupt.jpg"), record), -1);
    EXPECT_EQ(readJpegImage(path("missing.jpg"), record), -1);
    // A file cut inside its picture data is completed by libjpeg, never a fault.
    for (std::size_t length = 200; length < whole.size(); length += 97) {
        test::writeFile(folder / "cut.jpg", whole.substr(0, length));
        const int result = readJpegImage(path("cut.jpg"), record);
        EXPECT_TRUE(result == 0 || result == -1) << length;
    }
    ASSERT_EQ(readJpegImage(path("whole.jpg"), record), 0);
}

TEST_F(JpegImageReaderTest, AHugeDeclaredSizeIsRefused) {
    test::writeJpegFile(folder / "small.jpg", test::quarterPicture(8, 8));
    std::string bytes = test::readFile(folder / "small.jpg");
    const std::size_t frame = bytes.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    // Length (2), precision (1), height (2), width (2): 60000 × 60000.
    bytes.replace(frame + 5, 4, "\xEA\x60\xEA\x60");
    test::writeFile(folder / "huge.jpg", bytes);
    ImageRecord record;
    EXPECT_EQ(readJpegImage(path("huge.jpg"), record), -1);
}

} // namespace
} // namespace meshvert
