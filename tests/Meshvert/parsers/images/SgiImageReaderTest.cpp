// SGI RGB pictures, run-length encoded in either row order or verbatim, into the record.
#include "Meshvert/parsers/images/SgiImageReader.h"

#include "Meshvert/parsers/images/ImageRecord.h"
#include "tests/Meshvert/parsers/images/TestPictures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace meshvert {
namespace {

using test::Picture;
using test::SgiLayout;

int decodeSgi(const std::string& bytes, ImageRecord& record) {
    return decodeSgiImage(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                          record);
}

// Runs of equal samples as well as changing ones, so that both kinds of run are stored.
Picture runsPicture(int width, int height, int channels) {
    Picture picture = test::patternPicture(width, height, channels);
    for (int y = 0; y < height; ++y)
        for (int x = width / 3; x < width / 2; ++x)
            for (int c = 0; c < channels; ++c)
                picture.at(x, y)[c] = static_cast<unsigned char>(40 * c + y);
    return picture;
}

TEST(SgiImageReader, AllLayoutsGiveTheSamePictureBottomRowFirst) {
    const SgiLayout layouts[] = {{true, false}, {true, true}, {false, false}};
    for (const SgiLayout& layout : layouts)
        for (int channels : {3, 4}) {
            const Picture picture = runsPicture(300, 7, channels);
            ImageRecord record;
            ASSERT_EQ(decodeSgi(test::sgiBytes(picture, layout), record), 0)
                << layout.runLength << layout.channelWise << channels;
            EXPECT_EQ(record.textureWidth, 512);
            EXPECT_EQ(record.textureHeight, 8);
            test::expectRecordShows(record, picture, 3);
        }
}

TEST(SgiImageReader, ASideThatIsAPowerOfTwoDoublesItsTexture) {
    const Picture picture = runsPicture(256, 256, 3);
    TempFolder folder;
    test::writeFile(folder / "wood.rgb", test::sgiBytes(picture));
    ImageRecord record;
    ASSERT_EQ(readSgiImage((folder / "wood.rgb").string(), record), 0);
    EXPECT_EQ(record.textureWidth, 512);
    EXPECT_EQ(record.textureHeight, 512);
    test::expectRecordShows(record, picture, 3);
    EXPECT_EQ(readSgiImage((folder / "missing.rgb").string(), record), -1);
}

TEST(SgiImageReader, TheFilesOfAnotherEncoderAreDecoded) {
    // Channel c of file row y (the bottom row first) at column x: 50 c, or 50 c + 10 x + y from
    // column 3 on.
    Picture picture{6, 3, 3, {}};
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 6; ++x)
            for (int c = 0; c < 3; ++c)
                picture.samples.push_back(
                    static_cast<unsigned char>(50 * c + (x < 3 ? 0 : 10 * x + 2 - row)));
    ImageRecord record;
    ASSERT_EQ(readSgiImage(KORVANT_FIXTURES "/Meshvert/images/runs.rgb", record), 0);
    test::expectRecordShows(record, picture, 3);
}

TEST(SgiImageReader, OneOrTwoChannelsGiveGrey) {
    for (int channels : {1, 2})
        for (bool runLength : {true, false}) {
            const Picture picture = runsPicture(9, 4, channels);
            ImageRecord record;
            ASSERT_EQ(decodeSgi(test::sgiBytes(picture, {runLength, false}), record), 0)
                << channels;
            test::expectRecordShows(record, picture, 3);
        }
}

TEST(SgiImageReader, BrokenHeadersAndDataGiveMinusOne) {
    const Picture picture = runsPicture(20, 6, 3);
    const std::string runs = test::sgiBytes(picture);
    const std::string verbatim = test::sgiBytes(picture, {false, false});
    ImageRecord record;
    std::string badMagic = runs;
    badMagic[1] = '\xDB';
    EXPECT_EQ(decodeSgi(badMagic, record), -1);
    std::string twoBytes = runs;
    twoBytes[3] = 2;
    EXPECT_EQ(decodeSgi(twoBytes, record), -1);
    std::string noChannels = verbatim;
    noChannels[11] = 0;
    EXPECT_EQ(decodeSgi(noChannels, record), -1);
    std::string noWidth = verbatim;
    noWidth[6] = noWidth[7] = 0;
    EXPECT_EQ(decodeSgi(noWidth, record), -1);
    // A length table entry above 2 × 20 + 10 bytes.
    std::string longRow = runs;
    const std::size_t lengths = 512 + 4 * 6 * 3;
    longRow.replace(lengths, 4, std::string("\0\0\0\x33", 4));
    EXPECT_EQ(decodeSgi(longRow, record), -1);
    std::string farRow = runs;
    farRow.replace(512, 4, std::string("\0\x10\0\0", 4));
    EXPECT_EQ(decodeSgi(farRow, record), -1);
    // Any cut of either file: the header, the tables, the rows.
    for (const std::string* whole : {&runs, &verbatim})
        for (std::size_t length = 0; length < whole->size(); length += 3)
            EXPECT_EQ(decodeSgi(whole->substr(0, length), record), -1) << length << " bytes";
}

TEST(SgiImageReader, AHugeDeclaredSizeIsRefused) {
    // 65535 × 65535 run-length rows of three channels, all of them one short run.
    std::string bytes = test::sgiBytes(runsPicture(2, 2, 3));
    bytes.replace(6, 4, "\xFF\xFF\xFF\xFF");
    ImageRecord record;
    EXPECT_EQ(decodeSgi(bytes, record), -1);
}

} // namespace
} // namespace meshvert
