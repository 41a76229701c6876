// The AVI file of uncompressed frames: the RIFF structure a player reads, the headers naming the
// frames' size, depth, rate and count, the frames in order with their index, and the refusals of
// formats and frames the file cannot hold.
#include "Korvant3D/shell/AviFileWriter.h"

#include "tests/Korvant3D/shell/AviFileReader.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t keyFrame = 0x10;

// A frame of the format whose bytes all hold the value.
std::vector<std::uint8_t> frameOf(const AviFileWriter::Format& format, std::uint8_t value) {
    return std::vector<std::uint8_t>(format.imageSize(), value);
}

TEST(AviFileWriterTest, TheFramesAreWrittenWithTheirHeadersAndIndex) {
    TempFolder folder;
    const AviFileWriter::Format format{5, 3, 24, 10};
    // Rows of 15 bytes padded to 16.
    ASSERT_EQ(format.imageSize(), 48u);
    AviFileWriter writer;
    ASSERT_TRUE(writer.open(folder / "clip.avi", format));
    for (std::uint8_t value : {1, 2, 3})
        ASSERT_TRUE(writer.writeFrame(frameOf(format, value)));
    EXPECT_EQ(writer.frameCount(), 3);
    ASSERT_TRUE(writer.close());
    EXPECT_FALSE(writer.isOpen());

    const AviFileReader file(folder / "clip.avi");
    ASSERT_TRUE(file.parsed);
    // Main header: 100000 microseconds a frame, the index flag, 3 frames, one stream, 5 x 3.
    EXPECT_EQ(file.u32(file.mainHeader), 100000u);
    EXPECT_EQ(file.u32(file.mainHeader + 12), 0x10u);
    EXPECT_EQ(file.u32(file.mainHeader + 16), 3u);
    EXPECT_EQ(file.u32(file.mainHeader + 24), 1u);
    EXPECT_EQ(file.u32(file.mainHeader + 32), 5u);
    EXPECT_EQ(file.u32(file.mainHeader + 36), 3u);
    // Stream header: video, scale 1, rate 10, length 3, frame rectangle 5 x 3.
    EXPECT_EQ(file.code(file.streamHeader), "vids");
    EXPECT_EQ(file.u32(file.streamHeader + 20), 1u);
    EXPECT_EQ(file.u32(file.streamHeader + 24), 10u);
    EXPECT_EQ(file.u32(file.streamHeader + 32), 3u);
    EXPECT_EQ(file.u16(file.streamHeader + 52), 5);
    EXPECT_EQ(file.u16(file.streamHeader + 54), 3);
    // Bitmap header: 40 bytes, 5 x 3 bottom-up, 1 plane, 24 bits, uncompressed, 48 bytes.
    EXPECT_EQ(file.u32(file.bitmapHeader), 40u);
    EXPECT_EQ(file.u32(file.bitmapHeader + 4), 5u);
    EXPECT_EQ(file.u32(file.bitmapHeader + 8), 3u);
    EXPECT_EQ(file.u16(file.bitmapHeader + 12), 1);
    EXPECT_EQ(file.u16(file.bitmapHeader + 14), 24);
    EXPECT_EQ(file.u32(file.bitmapHeader + 16), 0u);
    EXPECT_EQ(file.u32(file.bitmapHeader + 20), 48u);

    ASSERT_EQ(file.frames.size(), 3u);
    ASSERT_EQ(file.index.size(), 3u);
    for (std::size_t frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(file.frameSizes[frame], 48u);
        EXPECT_EQ(file.bytes[file.frames[frame]], static_cast<char>(frame + 1));
        // Each entry names its chunk from the "movi" type code on.
        const AviFileReader::IndexEntry& entry = file.index[frame];
        EXPECT_EQ(entry.code, "00db");
        EXPECT_EQ(entry.flags, keyFrame);
        EXPECT_EQ(entry.size, 48u);
        EXPECT_EQ(file.movi + entry.offset + 8, file.frames[frame]);
    }
}

TEST(AviFileWriterTest, AFileWithoutFramesIsStillAWholeFile) {
    TempFolder folder;
    AviFileWriter writer;
    ASSERT_TRUE(writer.open(folder / "empty.avi", {2, 2, 32, 25}));
    ASSERT_TRUE(writer.close());
    const AviFileReader file(folder / "empty.avi");
    ASSERT_TRUE(file.parsed);
    EXPECT_EQ(file.u32(file.mainHeader + 16), 0u);
    EXPECT_TRUE(file.frames.empty());
    EXPECT_TRUE(file.index.empty());
}

TEST(AviFileWriterTest, FormatsAndFramesTheFileCannotHoldAreRefused) {
    TempFolder folder;
    const AviFileWriter::Format refused[] = {
        {0, 4, 24, 25}, {4, -1, 24, 25}, {4, 4, 16, 25}, {4, 4, 24, 0}, {20000, 4, 24, 25}};
    for (const AviFileWriter::Format& format : refused) {
        AviFileWriter writer;
        EXPECT_FALSE(writer.open(folder / "refused.avi", format))
            << format.width << " x " << format.height << " x " << format.bitsPerPixel;
        EXPECT_FALSE(writer.isOpen());
    }
    AviFileWriter writer;
    EXPECT_FALSE(writer.open(folder / "missing" / "clip.avi", {4, 4, 24, 25}));

    const AviFileWriter::Format format{4, 4, 24, 25};
    EXPECT_FALSE(writer.writeFrame(frameOf(format, 0))) << "not open";
    ASSERT_TRUE(writer.open(folder / "clip.avi", format));
    EXPECT_FALSE(writer.writeFrame(std::vector<std::uint8_t>(format.imageSize() - 1, 0)));
    EXPECT_TRUE(writer.writeFrame(frameOf(format, 7)));
    ASSERT_TRUE(writer.close());
    EXPECT_EQ(AviFileReader(folder / "clip.avi").frames.size(), 1u);
}

} // namespace
