// Recording a window into an AVI file: the frame size from the window's client area, frames
// copied from the window and given by the caller, the title card, the file name without an
// extension, pausing on a resize and resuming, the duration limit, the refusals that leave
// the recorder idle, and the recording that ends, telling why, when the file is full or a
// write fails.
#include "Korvant3D/shell/ZYQ_AVIWindowCapture.h"

#include "platform/ui/UiApplication.h"
#include "tests/Korvant3D/shell/AviFileReader.h"
#include "tests/support/TempFolder.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Colours are written 0xRRGGBB, the form in which AviFileReader::pixel results are compared.
constexpr std::uint32_t red = 0xFF0000;
constexpr std::uint32_t blue = 0x0000FF;
// As the AVI file holds it: red 196, green 198, blue 199.
constexpr std::uint32_t titleBackground = 196u << 16 | 198u << 8 | 199u;

// Red above, blue below.
class TwoColourWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(0, 0, width(), height() / 2, Qt::red);
        // The lower part takes the rest of the height, so an odd height leaves no row unpainted.
        // At height 60 rows 0 to 29 are red and rows 30 to 59 blue.
        painter.fillRect(0, height() / 2, width(), height() - height() / 2, Qt::blue);
    }
};

// Keeps each notice in the order it came, so the tests can check which were given, how many, and
// that none was.
class NoticedCapture : public ZYQ_AVIWindowCapture {
public:
    // Passing a small limit lets a test fill a file after a few frames.
    explicit NoticedCapture(std::uint64_t fileSizeLimit = AviFileWriter::largestFile)
        : ZYQ_AVIWindowCapture(fileSizeLimit) {}
    void notify(int kind) override { notices.push_back(kind); }
    std::vector<int> notices;
};

class ZYQ_AVIWindowCaptureTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        window = std::make_unique<TwoColourWindow>();
        // The odd width makes the recorder round up, to 82.
        window->resize(81, 60);
        aim(capture);
    }
    // The recorder gets a plain pointer, so the window must outlive its use. All recorders aimed
    // here share one file, so only one of them should record at a time.
    void aim(NoticedCapture& recorder) {
        recorder.setRecordedWindow(window.get());
        recorder.outputFile = (folder / "run.avi").u16string();
    }
    // The size of a file holding the frames of the window and their index.
    std::uint64_t fileOf(int frames) const {
        // The rounded width 82 counts, not the window's 81, and the pixel size follows the
        // window's depth.
        const AviFileWriter::Format format{
            82, 60, static_cast<std::uint16_t>(window->depth() >= 32 ? 32 : 24)};
        // Beyond the fixed part each frame costs its image, an 8-byte chunk header and a 16-byte
        // index entry. With an image of 82 x 60 x 4 = 19680 bytes, two frames make 232 + 2 x 19704
        // = 39640 bytes.
        return 224 + 8 + static_cast<std::uint64_t>(frames) * (8 + format.imageSize() + 16);
    }
    // Stops first, because the file is complete only once the recording has ended. The recorder is
    // idle afterwards.
    AviFileReader finished() {
        capture.stop();
        return AviFileReader(folder / "run.avi");
    }

    // Members are destroyed in reverse order: the recorder goes first, while the window it points
    // to and the folder it writes into still exist.
    TempFolder folder;
    std::unique_ptr<TwoColourWindow> window;
    NoticedCapture capture;
};

TEST_F(ZYQ_AVIWindowCaptureTest, TheWindowsFramesAreRecordedAtAnEvenSize) {
    // A path without extension opens with ".avi"; the messages keep the path as given.
    capture.outputFile = (folder / "run").u16string();
    ASSERT_TRUE(capture.start(0));
    EXPECT_EQ(capture.state(), ZYQ_AVIWindowCapture::recording);
    EXPECT_EQ(capture.frameWidth(), 82);
    EXPECT_EQ(capture.frameHeight(), 60);
    EXPECT_TRUE(capture.writeWindowFrame(0.04));
    EXPECT_TRUE(capture.writeWindowFrame(0.08));
    EXPECT_EQ(capture.frameIndex(), 2);
    EXPECT_EQ(capture.writtenFile(), folder / "run.avi");
    EXPECT_EQ(capture.outputFile, (folder / "run").u16string());

    const AviFileReader file = finished();
    EXPECT_EQ(capture.state(), ZYQ_AVIWindowCapture::idle);
    EXPECT_FALSE(std::filesystem::exists(folder / "run"));
    ASSERT_TRUE(file.parsed);
    // Offset 16 of the AVI main header is the total number of frames. In the bitmap header,
    // offsets 4, 8 and 14 are width, height and bits per pixel.
    EXPECT_EQ(file.u32(file.mainHeader + 16), 2u);
    EXPECT_EQ(file.u32(file.bitmapHeader + 4), 82u);
    EXPECT_EQ(file.u32(file.bitmapHeader + 8), 60u);
    EXPECT_EQ(file.u16(file.bitmapHeader + 14), capture.bitsPerPixel());
    // Offset 24 of the stream header is the rate, here 25 because the test leaves playbackRate at
    // its default.
    EXPECT_EQ(file.u32(file.streamHeader + 24), 25u);
    ASSERT_EQ(file.frames.size(), 2u);
    for (std::size_t frame = 0; frame < 2; ++frame) {
        // Rows count from the top: row 5 lies in the red half and row 55 in the blue.
        EXPECT_EQ(file.pixel(frame, 40, 5), red);
        EXPECT_EQ(file.pixel(frame, 40, 55), blue);
        // The column the rounding added lies beyond the window.
        EXPECT_EQ(file.pixel(frame, 81, 5), 0u);
    }
    // A plain stop gives no notice.
    EXPECT_TRUE(capture.notices.empty());
}

TEST_F(ZYQ_AVIWindowCaptureTest, TheCallersFrameIsWrittenAsItIs) {
    ASSERT_TRUE(capture.start(0));
    // Sized from the recorder's own buffer after the start, since writeFrame refuses any other
    // size.
    std::vector<std::uint8_t> bits(capture.frameBits().size(), 0);
    // The bottom row's first pixel, blue first.
    bits[0] = 1;
    bits[1] = 2;
    bits[2] = 3;
    EXPECT_TRUE(capture.writeFrame(0.04, bits));
    // One byte short is enough for a refusal, and the refused frame is not counted.
    bits.pop_back();
    EXPECT_FALSE(capture.writeFrame(0.08, bits)) << "a frame of another size";
    EXPECT_EQ(capture.frameIndex(), 1);
    const AviFileReader file = finished();
    ASSERT_EQ(file.frames.size(), 1u);
    // The rows of the buffer run from the bottom up, so its first pixel is at (0, 59) in the
    // picture. The bytes 1, 2, 3 are blue, green and red, which makes 0x030201.
    EXPECT_EQ(file.pixel(0, 0, 59), 0x030201u);
}

TEST_F(ZYQ_AVIWindowCaptureTest, TheTitleCardLastsTwoSecondsLessAFrame) {
    struct Case {
        std::uint32_t rate;
        int frames;
    };
    // The card takes 2 x rate - 1 frames: 49 at 25 a second and 19 at 10. Each round starts a new
    // recording in the same file, with the frame count back at 0.
    for (const Case c : {Case{25, 49}, Case{10, 19}}) {
        capture.playbackRate = c.rate;
        ASSERT_TRUE(capture.start(0));
        capture.writeTitleFrames(nullptr);
        EXPECT_EQ(capture.frameIndex(), 0) << "no text, no card";
        const std::u16string text = u".Models.Line";
        capture.writeTitleFrames(&text);
        EXPECT_EQ(capture.frameIndex(), c.frames) << c.rate;
        const AviFileReader file = finished();
        ASSERT_EQ(file.frames.size(), static_cast<std::size_t>(c.frames)) << c.rate;
        EXPECT_EQ(file.u32(file.streamHeader + 24), c.rate);
        EXPECT_EQ(file.pixel(0, 0, 0), titleBackground);
        // Some of the text is drawn, dark on the light card, in the middle line.
        bool dark = false;
        // Looks through the card's last frame and stops at the first dark pixel. The low byte is
        // blue, 199 in the background, so a value under 100 can only come from the text.
        for (int x = 0; x < 82 && !dark; ++x)
            for (int y = 0; y < 60 && !dark; ++y)
                dark = (file.pixel(c.frames - 1, x, y) & 0xFF) < 100;
        EXPECT_TRUE(dark) << c.rate;
    }
}

TEST_F(ZYQ_AVIWindowCaptureTest, StartingWhileRecordingChangesNothing) {
    ASSERT_TRUE(capture.start(5));
    ASSERT_TRUE(capture.writeWindowFrame(5.04));
    // The refused start must neither reset the frame count nor empty the file: the frame written
    // before is still there at the end.
    EXPECT_FALSE(capture.start(6));
    EXPECT_EQ(capture.state(), ZYQ_AVIWindowCapture::recording);
    EXPECT_EQ(capture.frameIndex(), 1);
    EXPECT_EQ(finished().frames.size(), 1u);
}

TEST_F(ZYQ_AVIWindowCaptureTest, TheDurationLimitCountsFromTheLastStart) {
    capture.stopTime = 60;
    // The limit of 60 s allows times up to and including 70.
    ASSERT_TRUE(capture.start(10));
    EXPECT_TRUE(capture.writeWindowFrame(70)) << "60 s after the start is within the limit";
    capture.pause();
    EXPECT_TRUE(capture.writeWindowFrame(75)) << "paused: nothing written";
    // Starting from a pause goes on with the same file but counts the limit anew from 100: 150 is
    // within it, while 160.5 is 60.5 s later and ends the recording.
    ASSERT_TRUE(capture.start(100));
    EXPECT_TRUE(capture.writeWindowFrame(150));
    EXPECT_TRUE(capture.notices.empty());
    EXPECT_FALSE(capture.writeWindowFrame(160.5));
    EXPECT_EQ(capture.state(), ZYQ_AVIWindowCapture::idle);
    EXPECT_EQ(capture.notices, std::vector<int>{ZYQ_AVIWindowCapture::fileSaved});
    EXPECT_TRUE(capture.writeWindowFrame(161)) << "idle: nothing written";
    // Read without finished(), as the recorder has already closed the file. The two frames are
    // those of 70 and 150.
    const AviFileReader file(folder / "run.avi");
    ASSERT_TRUE(file.parsed);
    EXPECT_EQ(file.frames.size(), 2u);
}

TEST_F(ZYQ_AVIWindowCaptureTest, AResizedWindowPausesUntilItHasItsSizeAgain) {
    ASSERT_TRUE(capture.start(0));
    ASSERT_TRUE(capture.writeWindowFrame(0.04));
    // 82 rounds to the same frame width as 81.
    window->resize(82, 60);
    ASSERT_TRUE(capture.writeWindowFrame(0.08));
    EXPECT_EQ(capture.frameIndex(), 2);
    window->resize(90, 60);
    // The call returns true although no frame is written: a pause is not the end of the recording,
    // and the caller may go on calling.
    EXPECT_TRUE(capture.writeWindowFrame(0.12));
    EXPECT_EQ(capture.state(), ZYQ_AVIWindowCapture::paused);
    EXPECT_EQ(capture.notices, std::vector<int>{ZYQ_AVIWindowCapture::windowResized});
    // Starting again succeeds at once; the size is checked at the next frame, which pauses the
    // recording again.
    ASSERT_TRUE(capture.start(1));
    EXPECT_TRUE(capture.writeWindowFrame(1.04));
    EXPECT_EQ(capture.state(), ZYQ_AVIWindowCapture::paused) << "still the wrong size";
    window->resize(81, 60);
    ASSERT_TRUE(capture.start(2));
    EXPECT_TRUE(capture.writeWindowFrame(2.04));
    // The count runs on across the pauses: the frames of 0.04, 0.08 and 2.04.
    EXPECT_EQ(capture.frameIndex(), 3);
    const AviFileReader file = finished();
    ASSERT_EQ(file.frames.size(), 3u);
    EXPECT_EQ(file.pixel(2, 40, 5), red);
}

TEST_F(ZYQ_AVIWindowCaptureTest, ARecordingThatCannotBeMadeDoesNotStart) {
    using Failure = ZYQ_AVIWindowCapture::Failure;
    capture.compression.handler = ZYQ_AVIWindowCapture::xvidHandler;
    EXPECT_FALSE(capture.start(0));
    EXPECT_EQ(capture.lastFailure(), Failure::compressorUnusable);
    EXPECT_EQ(capture.state(), ZYQ_AVIWindowCapture::idle);
    // The compressor is refused before any file is created.
    EXPECT_FALSE(std::filesystem::exists(folder / "run.avi"));

    // Back to the default compression, so that the missing folder is the only reason for the next
    // refusal.
    capture.compression = {};
    capture.outputFile = (folder / "missing" / "run.avi").u16string();
    EXPECT_FALSE(capture.start(0));
    EXPECT_EQ(capture.lastFailure(), Failure::fileNotCreated);
    EXPECT_EQ(capture.state(), ZYQ_AVIWindowCapture::idle);

    // Gets a usable file name but no window, so the window is all it lacks.
    NoticedCapture windowless;
    windowless.outputFile = (folder / "run.avi").u16string();
    EXPECT_FALSE(windowless.start(0));
    EXPECT_EQ(windowless.lastFailure(), Failure::noWindow);
    EXPECT_FALSE(std::filesystem::exists(folder / "run.avi"));
}

TEST_F(ZYQ_AVIWindowCaptureTest, AFullFileEndsTheRecordingSavedBeforeTheFrameThatWouldPassIt) {
    // The limit is exactly the size of a file with two frames, so the second still fits and the
    // third would pass it.
    NoticedCapture limited(fileOf(2));
    aim(limited);
    ASSERT_TRUE(limited.start(0));
    EXPECT_TRUE(limited.writeWindowFrame(0.04));
    EXPECT_TRUE(limited.writeWindowFrame(0.08));
    EXPECT_TRUE(limited.notices.empty());
    EXPECT_FALSE(limited.writeWindowFrame(0.12));
    EXPECT_EQ(limited.state(), ZYQ_AVIWindowCapture::idle);
    EXPECT_EQ(limited.notices, std::vector<int>{ZYQ_AVIWindowCapture::fileFull});
    // An idle recorder takes the call without giving the notice a second time.
    EXPECT_TRUE(limited.writeWindowFrame(0.16)) << "idle: nothing written";
    EXPECT_EQ(limited.notices.size(), 1u);

    const AviFileReader file(folder / "run.avi");
    ASSERT_TRUE(file.parsed);
    // The file was completed when the recording ended: header, frames and index all agree on two.
    EXPECT_EQ(file.u32(file.mainHeader + 16), 2u);
    ASSERT_EQ(file.frames.size(), 2u);
    EXPECT_EQ(file.index.size(), 2u);
    EXPECT_EQ(file.pixel(1, 40, 5), red);
}

TEST_F(ZYQ_AVIWindowCaptureTest, AFullFileEndsTheTitleCard) {
    // At 25 frames a second the card would take 49 frames, but there is room for 10, so the
    // writing stops in the middle of the card.
    NoticedCapture limited(fileOf(10));
    aim(limited);
    ASSERT_TRUE(limited.start(0));
    const std::u16string text = u".Models.Line";
    limited.writeTitleFrames(&text);
    EXPECT_EQ(limited.frameIndex(), 10);
    EXPECT_EQ(limited.state(), ZYQ_AVIWindowCapture::idle);
    EXPECT_EQ(limited.notices, std::vector<int>{ZYQ_AVIWindowCapture::fileFull});
    EXPECT_EQ(AviFileReader(folder / "run.avi").frames.size(), 10u);
}

TEST_F(ZYQ_AVIWindowCaptureTest, AFailedWriteEndsTheRecordingAndSaysSo) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // Every write to this device fails as on a full disk.
    std::filesystem::create_symlink("/dev/full", folder / "run.avi");
    // Opening the device works, so the start succeeds and the failure comes only with the first
    // frame.
    ASSERT_TRUE(capture.start(0));
    EXPECT_FALSE(capture.writeWindowFrame(0.04));
    EXPECT_EQ(capture.state(), ZYQ_AVIWindowCapture::idle);
    EXPECT_EQ(capture.notices, std::vector<int>{ZYQ_AVIWindowCapture::writeFailed});

    // A recording whose file cannot be completed is not told saved.
    capture.notices.clear();
    ASSERT_TRUE(capture.start(1));
    // The caller asks for the fileSaved notice, but completing the file fails, so writeFailed is
    // given in its place.
    capture.finish(ZYQ_AVIWindowCapture::fileSaved);
    EXPECT_EQ(capture.state(), ZYQ_AVIWindowCapture::idle);
    EXPECT_EQ(capture.notices, std::vector<int>{ZYQ_AVIWindowCapture::writeFailed});
}

TEST_F(ZYQ_AVIWindowCaptureTest, FinishingTellsTheNoticeGiven) {
    ASSERT_TRUE(capture.start(0));
    // Without a notice the recording ends silently, and the recorder can be started again.
    capture.finish(std::nullopt);
    EXPECT_TRUE(capture.notices.empty());
    ASSERT_TRUE(capture.start(0));
    capture.finish(ZYQ_AVIWindowCapture::fileSaved);
    EXPECT_EQ(capture.notices, std::vector<int>{ZYQ_AVIWindowCapture::fileSaved});
    capture.finish(ZYQ_AVIWindowCapture::fileSaved);
    EXPECT_EQ(capture.notices.size(), 1u) << "idle: nothing";
    EXPECT_TRUE(AviFileReader(folder / "run.avi").parsed);
}

TEST_F(ZYQ_AVIWindowCaptureTest, AnEmptyFileNameKeepsTheFile) {
    capture.setFileName(u"");
    EXPECT_EQ(capture.outputFile, (folder / "run.avi").u16string());
    // A name that is not empty replaces the whole path; it is not joined to the earlier folder.
    capture.setFileName(u"other.avi");
    EXPECT_EQ(capture.outputFile, u"other.avi");
}

} // namespace
