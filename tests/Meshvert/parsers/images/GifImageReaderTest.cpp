// GIF pictures decoded from their LZW codes: palettes, interlacing, several pictures, early
// ends and refused files.
#include "Meshvert/parsers/images/GifImageReader.h"

#include "Meshvert/parsers/images/ImageRecord.h"
#include "tests/Meshvert/parsers/images/TestPictures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <random>

namespace meshvert {
namespace {

using test::GifFile;
using test::GifFrame;
using test::Picture;

// Palette entry i is (i, 255 - i, 3 i mod 256).
std::vector<unsigned char> rampColours(int entries) {
    std::vector<unsigned char> colours;
    for (int i = 0; i < entries; ++i)
        colours.insert(colours.end(),
                       {static_cast<unsigned char>(i), static_cast<unsigned char>(255 - i),
                        static_cast<unsigned char>(3 * i % 256)});
    return colours;
}

// The RGB picture the indices show through the colours (triples).
Picture shown(const GifFrame& frame, const std::vector<unsigned char>& colours) {
    Picture picture{frame.width, frame.height, 3, {}};
    for (unsigned char index : frame.indices)
        picture.samples.insert(picture.samples.end(), colours.begin() + 3 * index,
                               colours.begin() + 3 * index + 3);
    return picture;
}

GifFrame frameOf(int width, int height, int colours, unsigned seed) {
    GifFrame frame{width, height, {}, false, {}, 8, true};
    std::mt19937 random(seed);
    // Runs and repeats as well as noise, so that the codes name strings of every length.
    for (int i = 0; i < width * height; ++i)
        frame.indices.push_back(
            static_cast<unsigned char>(i % 5 == 0 ? random() % colours : (i / 7) % colours));
    return frame;
}

int decodeGif(const std::string& bytes, ImageRecord& record) {
    GifImageReader reader;
    return reader.read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), record);
}

TEST(GifImageReader, ThePictureIsDecodedBottomRowFirstThroughTheGlobalColours) {
    const std::vector<unsigned char> colours = rampColours(256);
    struct Case {
        int width, height, colours, minimumCodeSize;
    };
    // The large noisy picture fills the string table, so that its codes hold clear codes.
    const Case cases[] = {{16, 16, 256, 8}, {300, 200, 256, 8}, {5, 3, 4, 2},
                          {1, 1, 2, 2},     {7, 9, 16, 4},      {120, 90, 2, 2}};
    for (const Case& c : cases) {
        GifFrame frame = frameOf(c.width, c.height, c.colours, unsigned(c.width));
        frame.minimumCodeSize = c.minimumCodeSize;
        const GifFile file{"GIF89a", colours, 0, "", {frame}, true};
        ImageRecord record;
        ASSERT_EQ(decodeGif(test::gifBytes(file), record), 0) << c.width << " x " << c.height;
        test::expectRecordShows(record, shown(frame, colours), 3);
    }
}

TEST(GifImageReader, AFileIsReadByItsPath) {
    TempFolder folder;
    const GifFrame frame = frameOf(6, 4, 4, 1);
    test::writeFile(folder / "wood.gif",
                    test::gifBytes({"GIF87a", rampColours(4), 0, "", {frame}, true}));
    ImageRecord record;
    ASSERT_EQ(readGifImage((folder / "wood.gif").string(), record), 0);
    EXPECT_EQ(record.textureWidth, 8);
    EXPECT_EQ(record.textureHeight, 4);
    test::expectRecordShows(record, shown(frame, rampColours(4)), 3);
    EXPECT_EQ(readGifImage((folder / "missing.gif").string(), record), -1);
}

TEST(GifImageReader, TheFilesOfAnotherEncoderAreDecoded) {
    // Palette entry i is (16 i, 255 - 16 i, 48 i mod 256).
    std::vector<unsigned char> colours;
    for (int i = 0; i < 16; ++i)
        colours.insert(colours.end(), {static_cast<unsigned char>(16 * i),
                                       static_cast<unsigned char>(255 - 16 * i),
                                       static_cast<unsigned char>(48 * i % 256)});
    const GifFrame plain{4, 3, {0, 1, 2, 3, 3, 2, 1, 0, 1, 1, 1, 1}, false, {}, 2, true};
    ImageRecord record;
    ASSERT_EQ(readGifImage(KORVANT_FIXTURES "/Meshvert/images/plain.gif", record), 0);
    test::expectRecordShows(record, shown(plain, colours), 3);
    GifFrame first{6, 2, {}, false, {}, 4, true};
    for (int i = 0; i < 12; ++i)
        first.indices.push_back(static_cast<unsigned char>(i));
    ASSERT_EQ(readGifImage(KORVANT_FIXTURES "/Meshvert/images/two-pictures.gif", record), 0);
    test::expectRecordShows(record, shown(first, colours), 3);
}

TEST(GifImageReader, CodesWithoutALeadingClearCodeAreDecodedAlike) {
    GifFrame frame = frameOf(20, 10, 16, 3);
    frame.leadingClear = false;
    ImageRecord record;
    ASSERT_EQ(decodeGif(test::gifBytes({"GIF89a", rampColours(16), 0, "", {frame}, true}), record),
              0);
    test::expectRecordShows(record, shown(frame, rampColours(16)), 3);
}

TEST(GifImageReader, WithoutAGlobalTableTheDefaultPaletteColoursThePixels) {
    GifFrame frame{18, 1, {}, false, {}, 8, true};
    for (int i = 0; i < 18; ++i)
        frame.indices.push_back(static_cast<unsigned char>(i == 17 ? 255 : i));
    ImageRecord record;
    ASSERT_EQ(decodeGif(test::gifBytes({"GIF89a", {}, 0, "", {frame}, true}), record), 0);
    const int expected[18][3] = {
        {0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128},   {128, 0, 0},
        {128, 0, 128},   {128, 128, 0},   {200, 200, 200}, {100, 100, 100}, {100, 100, 255},
        {100, 255, 100}, {100, 255, 255}, {255, 100, 100}, {255, 100, 255}, {255, 255, 100},
        {255, 255, 255}, {0, 0, 0},       {255, 255, 255}}; // 16 and 255 repeat rows 0 and 15
    ASSERT_EQ(record.textureWidth, 32);
    Picture picture{18, 1, 3, {}};
    for (const auto& colour : expected)
        picture.samples.insert(picture.samples.end(), colour, colour + 3);
    test::expectRecordShows(record, picture, 3);
}

TEST(GifImageReader, ALocalTableOverwritesTheFirstGlobalEntries) {
    GifFrame frame{4, 1, {0, 1, 2, 3}, false, {9, 9, 9, 8, 8, 8}, 2, true};
    ImageRecord record;
    ASSERT_EQ(decodeGif(test::gifBytes({"GIF89a", rampColours(4), 0, "", {frame}, true}), record),
              0);
    const Picture expected{4, 1, 3, {9, 9, 9, 8, 8, 8, 2, 253, 6, 3, 252, 9}};
    test::expectRecordShows(record, expected, 3);
}

TEST(GifImageReader, AnInterlacedPictureIsDeliveredInDisplayOrder) {
    for (int height : {1, 2, 3, 5, 8, 9, 17}) {
        GifFrame frame = frameOf(3, height, 16, unsigned(height));
        frame.interlaced = true;
        ImageRecord record;
        ASSERT_EQ(
            decodeGif(test::gifBytes({"GIF89a", rampColours(16), 0, "", {frame}, true}), record), 0)
            << height;
        test::expectRecordShows(record, shown(frame, rampColours(16)), 3);
    }
}

TEST(GifImageReader, OnlyTheFirstOfSeveralPicturesIsDelivered) {
    const GifFrame first = frameOf(4, 4, 4, 1);
    GifFrame second = frameOf(8, 2, 4, 2);
    second.localColours = rampColours(2);
    const std::string extensions =
        std::string("!\xF9\x04\x01\x00\x00\x00\x00", 8) + // graphic control
        std::string("!\x01\x0C", 3) + std::string(12, 'p') + std::string("\x02hi\0", 4) +
        std::string("!\xFE\x05notes\0", 9); // plain text and comment
    ImageRecord record;
    ASSERT_EQ(
        decodeGif(test::gifBytes({"GIF89a", rampColours(4), 0, extensions, {first, second}, true}),
                  record),
        0);
    EXPECT_EQ(record.textureWidth, 4);
    EXPECT_EQ(record.textureHeight, 4);
    test::expectRecordShows(record, shown(first, rampColours(4)), 3);
}

TEST(GifImageReader, PixelsThatTheDataDoesNotReachTakePaletteEntryZero) {
    GifFrame frame{16, 16, std::vector<unsigned char>(256, 3), false, {}, 8, true};
    for (int i = 0; i < 256; ++i)
        frame.indices[std::size_t(i)] = static_cast<unsigned char>(1 + i % 3);
    std::string bytes = test::gifBytes({"GIF89a", rampColours(4), 0, "", {frame}, false});
    // The codes' one block, cut to half its length, and the file ends there.
    const std::size_t codesStart = 13 + 12 + 10 + 1;
    const std::size_t blockLength = static_cast<unsigned char>(bytes[codesStart]);
    bytes.resize(codesStart + 1 + blockLength / 2);
    ImageRecord record;
    ASSERT_EQ(decodeGif(bytes, record), 0);
    const Picture whole = shown(frame, rampColours(4));
    // The top row (the record's last) is decoded; the bottom row (its first) holds entry 0.
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(test::recordPixel(record, x, 15),
                  std::vector<unsigned char>(whole.at(x, 0), whole.at(x, 0) + 3));
        EXPECT_EQ(test::recordPixel(record, x, 0), (std::vector<unsigned char>{0, 255, 0}));
    }
}

TEST(GifImageReader, TheAspectByteOfAGif87aFileMustBeZero) {
    const GifFrame frame = frameOf(4, 4, 4, 1);
    ImageRecord record;
    EXPECT_EQ(decodeGif(test::gifBytes({"GIF87a", rampColours(4), 49, "", {frame}, true}), record),
              -1);
    EXPECT_EQ(decodeGif(test::gifBytes({"GIF89a", rampColours(4), 49, "", {frame}, true}), record),
              0);
    EXPECT_EQ(decodeGif(test::gifBytes({"GIF87a", rampColours(4), 0, "", {frame}, true}), record),
              0);
}

TEST(GifImageReader, FilesWithoutAPictureOrWithABrokenOneGiveMinusOne) {
    const GifFrame frame = frameOf(10, 10, 16, 4);
    const std::string whole = test::gifBytes({"GIF89a", rampColours(16), 0, "", {frame}, true});
    ImageRecord record;
    EXPECT_EQ(decodeGif(test::gifBytes({"GIF89a", rampColours(16), 0, "", {}, true}), record), -1);
    EXPECT_EQ(decodeGif("GIF88a" + whole.substr(6), record), -1);
    // A cut before the picture's height is whole (the 13-byte screen, 48 bytes of colours,
    // 8 of the descriptor) leaves no picture; any later cut decodes what it holds.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const int result = decodeGif(whole.substr(0, length), record);
        if (length < 13 + 48 + 8)
            EXPECT_EQ(result, -1) << length << " bytes";
        else
            EXPECT_EQ(result, 0) << length << " bytes";
    }
    GifFrame empty{0, 5, {}, false, {}, 8, true};
    EXPECT_EQ(decodeGif(test::gifBytes({"GIF89a", rampColours(16), 0, "", {empty}, true}), record),
              -1);
}

TEST(GifImageReader, AMinimumCodeSizeAboveElevenIsRefused) {
    GifFrame frame = frameOf(4, 4, 4, 1);
    std::string bytes = test::gifBytes({"GIF89a", rampColours(4), 0, "", {frame}, true});
    // The minimum code size follows the 13-byte screen, the 12-byte colour table and the
    // 10-byte descriptor.
    ASSERT_EQ(bytes[13 + 12 + 10], 8);
    bytes[13 + 12 + 10] = 12;
    ImageRecord record;
    EXPECT_EQ(decodeGif(bytes, record), -1);
    bytes[13 + 12 + 10] = 11;
    EXPECT_EQ(decodeGif(bytes, record), 0);
}

TEST(GifImageReader, AHugeDeclaredSizeIsRefused) {
    GifFrame frame = frameOf(4, 4, 4, 1);
    std::string bytes = test::gifBytes({"GIF89a", rampColours(4), 0, "", {frame}, true});
    // The descriptor's width and height, low byte first.
    bytes.replace(13 + 12 + 5, 4, "\xFF\xFF\xFF\xFF");
    ImageRecord record;
    EXPECT_EQ(decodeGif(bytes, record), -1);
}

} // namespace
} // namespace meshvert
