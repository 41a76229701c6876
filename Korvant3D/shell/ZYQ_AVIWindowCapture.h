// The recording of a window into an AVI file, and what a recording is made with: the output
// file, the duration limit, the rates at which frames are taken and played back, whether the
// active 3D view or the main window is recorded, and the compressor with its options. The
// engine keeps one (an AVIWindowCapture).
//
// Idle -> recording (start) -> paused (pause, or the window resized) -> recording (start again:
// the same file, the frame numbering going on) -> idle (finished, the duration limit reached,
// the followed view closed). Frames are written uncompressed ("Full frames"); this build has
// no compressor that could write another format.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/shell/AviFileWriter.h"
#include "Korvant3D/shell/VideoCompressors.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

class KORVANT_3D_API ZYQ_AVIWindowCapture {
public:
    enum State : std::int32_t { idle = 0, recording = 1, paused = 2 };
    // fileFull: the file reached the largest size it can hold and was saved; writeFailed: the
    // system failed a write, the recording ended and the file may be incomplete.
    enum Notice : int {
        windowResized = 0,
        fileSaved = 1,
        recordingCanceled = 2,
        fileFull = 3,
        writeFailed = 4
    };
    // Why a recording did not start.
    enum class Failure { none, noWindow, compressorUnusable, fileNotCreated };

    static constexpr std::uint32_t videoStreamType = fourCharacterCode('v', 'i', 'd', 's');
    static constexpr std::uint32_t xvidHandler = fourCharacterCode('X', 'V', 'I', 'D');
    // Key frames and a data rate given.
    static constexpr std::uint32_t compressionFlags = 12;

    // The options of the compression a recording uses; an empty record when none is chosen.
    struct CompressOptions {
        std::uint32_t type = 0;
        std::uint32_t handler = 0;
        std::int32_t keyFrameEvery = 0;
        std::uint32_t flags = 0;
        std::vector<std::uint8_t> state;
        bool operator==(const CompressOptions&) const = default;
    };

    // The compressor XVID when it opens. The files grow up to the size limit at most.
    explicit ZYQ_AVIWindowCapture(std::uint64_t fileSizeLimit = AviFileWriter::largestFile);
    // A recording still open is closed.
    virtual ~ZYQ_AVIWindowCapture();
    ZYQ_AVIWindowCapture(const ZYQ_AVIWindowCapture&) = delete;
    ZYQ_AVIWindowCapture& operator=(const ZYQ_AVIWindowCapture&) = delete;

    // The engine's capture.
    static ZYQ_AVIWindowCapture& application();

    // The compressor of the handler, when it opens and tells its information, becomes the one
    // used; false, and the options stay, otherwise.
    bool selectCodec(std::uint32_t handler);
    // Once while the engine runs, before the settings are first shown or a recording first
    // starts: the output file becomes "default.avi" on the user's desktop ("default.avi" in the
    // working folder without a desktop).
    void ensureDefaultOutputFile();
    // An empty path changes nothing.
    void setFileName(const std::u16string& path);

    State state() const { return state_; }
    // Taken when idle; a recording goes on with the window it started with.
    void setRecordedWindow(QWidget* window);
    QWidget* recordedWindow() const { return window_; }

    // The frame buffer sized to the window's client area (each side rounded up to an even
    // number) and the file created with its stream; false without a window, for a file that
    // cannot be written, or when a compressor is chosen (none can be used here).
    bool prepare();
    // Idle: a new recording from frame 0 (prepared first); paused: the recording goes on, the
    // duration limit counting from the time. False while recording and when preparing failed,
    // the state then unchanged.
    bool start(double time);
    Failure lastFailure() const { return failure_; }
    // Recording becomes paused.
    void pause();
    // The title card, 2 seconds of key frames: the program's name, the text and the date and
    // time. Nothing without a text or while no file is open. A full file or a failed write ends
    // the recording as a frame does.
    void writeTitleFrames(const std::u16string* text);
    // One frame copied from the recorded window, or the caller's frame (of the frame buffer's
    // size and layout, as frameBits() holds it). True without writing while not recording and
    // when the window's size changed (the recording then pauses, telling windowResized); false
    // when the frame was not written: the duration limit ended the recording (telling
    // fileSaved), the frame would take the file past its size limit (the recording ends
    // before it, telling fileFull), the system failed the write (the recording ends, telling
    // writeFailed) or the caller's frame has another size (the recording goes on).
    bool writeWindowFrame(double time);
    bool writeFrame(double time, std::span<const std::uint8_t> bits);
    // Recording or paused: idle, the file closed, the composition switched on again where this
    // recording switched it off. False when the file could not be completed; true when idle.
    bool stop();
    // As stopping, telling the notice (none when empty), or writeFailed instead when the file
    // could not be completed. Nothing when idle.
    void finish(std::optional<Notice> told);
    // The file and the frame buffer go.
    void close();
    virtual void notify(int kind);

    // The frame buffer: rows bottom-up, blue first, padded to 32-bit words; empty while no
    // file is open.
    std::span<std::uint8_t> frameBits() { return frameBits_; }
    int frameWidth() const { return width_; }
    int frameHeight() const { return height_; }
    int bitsPerPixel() const { return bitsPerPixel_; }
    int frameIndex() const { return frameIndex_; }
    // The file the last recording wrote: the output file, with ".avi" when it has no extension.
    const std::filesystem::path& writtenFile() const { return writtenFile_; }

    std::u16string outputFile = u"default.avi";
    // Seconds of recording after which it ends; 0 for no limit.
    double stopTime = 0;
    std::uint32_t playbackRate = 25;
    // Seconds between captured frames.
    double recordingInterval = 0.04;
    // The active 3D view's window is recorded; off, the program's main window.
    bool clientAreaOnly = true;
    // Desktop composition off while recording.
    bool compositionSwitch = true;
    CompressOptions compression;

private:
    // The window's client size, each side rounded up to an even number.
    static QSize frameSizeOf(const QWidget& window);
    bool sizeChanged() const;
    // Rows of the image, top first, into the frame buffer bottom-up.
    void takeImage(const QImage& image);
    // The frame into the file; a full file or a failed write finishes the recording.
    bool put(std::span<const std::uint8_t> bits);
    // Whether a frame at the time is to be written; if not, what the write answers. The
    // duration limit and a resized window are handled here.
    bool admits(double time, bool& answer);

    State state_ = idle;
    Failure failure_ = Failure::none;
    QPointer<QWidget> window_;
    AviFileWriter file_;
    std::filesystem::path writtenFile_;
    int frameIndex_ = 0;
    int width_ = 0;
    int height_ = 0;
    int bitsPerPixel_ = 24;
    std::vector<std::uint8_t> frameBits_;
    double startTime_ = 0;
    bool compositionSwitchedOff_ = false;
    bool defaultFileSet_ = false;
};
