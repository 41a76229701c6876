// The AVI file of uncompressed frames: the RIFF structure a player reads, the headers naming the
// frames' size, depth, rate and count, the frames in order with their index, and the refusals of
// formats and frames the file cannot hold, the frames past the size limit kept out of a file
// that still closes whole, and the writes the system fails.
#include "Korvant3D/shell/AviFileWriter.h"

#include "tests/Korvant3D/shell/AviFileReader.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace {

constexpr std::uint32_t keyFrame = 0x10;
using Written = AviFileWriter::Written;
// The RIFF header, the header list and the "movi" list's header, before the first frame.
constexpr std::uint64_t headerBytes = 224;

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
        ASSERT_EQ(writer.writeFrame(frameOf(format, value)), Written::frame);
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
    EXPECT_EQ(writer.writeFrame(frameOf(format, 0)), Written::refused) << "not open";
    ASSERT_TRUE(writer.open(folder / "clip.avi", format));
    EXPECT_EQ(writer.writeFrame(std::vector<std::uint8_t>(format.imageSize() - 1, 0)),
              Written::refused);
    EXPECT_EQ(writer.writeFrame(frameOf(format, 7)), Written::frame);
    ASSERT_TRUE(writer.close());
    EXPECT_EQ(AviFileReader(folder / "clip.avi").frames.size(), 1u);
}

TEST(AviFileWriterTest, FramesPastTheSizeLimitStayOutOfAWholeFile) {
    const AviFileWriter::Format format{4, 4, 24, 25};
    // A frame's chunk, 8 bytes and 48 of image, and its index entry.
    constexpr std::uint64_t frameBytes = 56 + 16;
    constexpr std::uint64_t threeFrames = headerBytes + 8 + 3 * frameBytes;
    struct Case {
        std::uint64_t limit;
        std::size_t frames;
    };
    for (const Case c : {Case{threeFrames, 3}, Case{threeFrames - 1, 2},
                         Case{headerBytes + 8 + frameBytes - 1, 0}}) {
        TempFolder folder;
        AviFileWriter writer(c.limit);
        ASSERT_TRUE(writer.open(folder / "full.avi", format));
        for (std::size_t frame = 0; frame < c.frames; ++frame)
            ASSERT_EQ(writer.writeFrame(frameOf(format, 1)), Written::frame) << c.limit;
        EXPECT_EQ(writer.writeFrame(frameOf(format, 2)), Written::fileFull) << c.limit;
        EXPECT_EQ(writer.writeFrame(frameOf(format, 3)), Written::fileFull) << c.limit;
        EXPECT_EQ(writer.frameCount(), static_cast<int>(c.frames));
        ASSERT_TRUE(writer.close()) << c.limit;
        EXPECT_LE(std::filesystem::file_size(folder / "full.avi"), c.limit);

        const AviFileReader file(folder / "full.avi");
        ASSERT_TRUE(file.parsed) << c.limit;
        EXPECT_EQ(file.u32(file.mainHeader + 16), c.frames);
        EXPECT_EQ(file.u32(file.streamHeader + 32), c.frames);
        ASSERT_EQ(file.frames.size(), c.frames);
        EXPECT_EQ(file.index.size(), c.frames);
        for (std::size_t frame = 0; frame < c.frames; ++frame)
            EXPECT_EQ(file.bytes[file.frames[frame]], 1) << "the frames before the limit";
    }
}

TEST(AviFileWriterTest, AWriteTheSystemFailsIsReported) {
    // Every write to this device fails as on a full disk.
    const std::filesystem::path full = "/dev/full";
    if (!std::filesystem::exists(full))
        GTEST_SKIP() << "no /dev/full";
    const AviFileWriter::Format format{4, 4, 24, 25};
    AviFileWriter writer;
    ASSERT_TRUE(writer.open(full, format));
    EXPECT_EQ(writer.writeFrame(frameOf(format, 1)), Written::failed);
    EXPECT_EQ(writer.frameCount(), 0);
    EXPECT_FALSE(writer.close());
    EXPECT_FALSE(writer.isOpen());
}

} // namespace
