/*
 * Records a widget into an AVI file, frame by frame, as a machine with the states idle, recording
 * and paused. start fixes the frame size and opens the file; each frame offered then passes
 * admits, which checks state, time limit and window size, and goes through put to the writer. The
 * frame buffer is shared by title cards and window frames and lives only while a file is open.
 * Every ending runs through stop, which closes the file and restores desktop composition; finish
 * adds the notice.
 */
#include "Korvant3D/shell/ZYQ_AVIWindowCapture.h"

#include "platform/paths/SpecialFolders.h"
#include "platform/ui/DesktopComposition.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr const char* titleCaption = "Quandrel Korvant";
const QColor titleBackground(196, 198, 199);
const QColor titleText(20, 20, 20);
constexpr int titleFontHeight = 28;

// The user's long date and the time without seconds.
QString dateAndTime() {
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    return locale.toString(now.date(), QLocale::LongFormat) + u' ' +
           locale.toString(now.time(), QLocale::ShortFormat);
}

} // namespace

ZYQ_AVIWindowCapture::ZYQ_AVIWindowCapture(std::uint64_t fileSizeLimit) : file_(fileSizeLimit) {
    selectCodec(xvidHandler);
}

ZYQ_AVIWindowCapture::~ZYQ_AVIWindowCapture() {
    // Calls stop rather than finish, so a recording still running is closed without a notice.
    stop();
}

bool ZYQ_AVIWindowCapture::selectCodec(std::uint32_t handler) {
    VideoCompressors* manager = VideoCompressors::installed();
    const std::unique_ptr<VideoCompressors::Compressor> compressor =
        manager ? manager->open(VideoCompressors::videoCompressorType, handler) : nullptr;
    VideoCompressors::Info info;
    // Any failure returns before compression is touched, so the earlier selection stays.
    if (!compressor || !compressor->getInfo(info))
        return false;
    compression.type = videoStreamType;
    compression.handler = info.handler;
    compression.keyFrameEvery = -1;
    compression.flags = compressionFlags;
    compression.state = compressor->state();
    return true;
}

void ZYQ_AVIWindowCapture::ensureDefaultOutputFile() {
    if (defaultFileSet_)
        return;
    // Set before the name is chosen, so later calls return early and leave outputFile alone.
    // Without a desktop folder the bare file name is used, relative to the working directory.
    defaultFileSet_ = true;
    constexpr std::int32_t desktopFolder = 0;
    const std::filesystem::path desktop = SpecialFolders::path(desktopFolder);
    outputFile = desktop.empty() ? u"default.avi" : (desktop / "default.avi").u16string();
}

void ZYQ_AVIWindowCapture::setFileName(const std::u16string& path) {
    if (!path.empty())
        outputFile = path;
}

void ZYQ_AVIWindowCapture::setRecordedWindow(QWidget* window) {
    // Ignored while recording or paused, because size and buffer were made for the present window.
    if (state_ == idle)
        window_ = window;
}

QSize ZYQ_AVIWindowCapture::frameSizeOf(const QWidget& window) {
    // Rounds each side up to an even number: 641 becomes 642 and 640 stays.
    return {(window.width() + 1) & ~1, (window.height() + 1) & ~1};
}

bool ZYQ_AVIWindowCapture::sizeChanged() const {
    // A missing window counts as changed, so admits pauses the recording before the window would
    // be grabbed.
    return !window_ || frameSizeOf(*window_) != QSize(width_, height_);
}

bool ZYQ_AVIWindowCapture::prepare() {
    if (!window_) {
        failure_ = Failure::noWindow;
        return false;
    }
    const QSize size = frameSizeOf(*window_);
    width_ = size.width();
    height_ = size.height();
    bitsPerPixel_ = window_->depth() >= 32 ? 32 : 24;
    AviFileWriter::Format format{width_, height_, static_cast<std::uint16_t>(bitsPerPixel_),
                                 std::max<std::uint32_t>(playbackRate, 1)};
    frameBits_.assign(format.imageSize(), 0);
    writtenFile_ = std::filesystem::path(outputFile);
    // "clip" becomes "clip.avi", while a name with another extension is kept as it is.
    if (!writtenFile_.has_extension())
        writtenFile_ += ".avi";
    if (!file_.open(writtenFile_, format)) {
        failure_ = Failure::fileNotCreated;
        return false;
    }
    return true;
}

bool ZYQ_AVIWindowCapture::start(double time) {
    failure_ = Failure::none;
    if (state_ == recording)
        return false;
    if (state_ == paused) {
        // Resuming keeps file, size and frame count. The time limit starts anew, because stopTime
        // is measured from startTime_.
        startTime_ = time;
        state_ = recording;
        return true;
    }
    // The file takes full frames only: a chosen compressor cannot be honoured.
    if (compression.handler != 0) {
        failure_ = Failure::compressorUnusable;
        return false;
    }
    frameIndex_ = 0;
    if (!prepare()) {
        // The state is still idle here, so stop would do nothing; the file and buffer have to be
        // released directly.
        close();
        return false;
    }
    // The flag records that composition was on, so that stop turns it back on only if it was
    // switched off here.
    if (compositionSwitch && DesktopComposition::enabled()) {
        DesktopComposition::setEnabled(false);
        compositionSwitchedOff_ = true;
    }
    startTime_ = time;
    state_ = recording;
    return true;
}

void ZYQ_AVIWindowCapture::pause() {
    if (state_ == recording)
        state_ = paused;
}

void ZYQ_AVIWindowCapture::takeImage(const QImage& image) {
    // Both formats store a pixel as blue, green, red in memory on little-endian machines, the
    // order of an uncompressed AVI frame.
    const QImage rows =
        image.convertToFormat(bitsPerPixel_ == 32 ? QImage::Format_RGB32 : QImage::Format_BGR888);
    // The row length comes from the buffer, so it includes any padding the format adds to a row.
    const std::size_t pitch = frameBits_.size() / static_cast<std::size_t>(height_);
    const std::size_t copied =
        std::min<std::size_t>(static_cast<std::size_t>(std::min(rows.width(), width_)) *
                                  static_cast<std::size_t>(bitsPerPixel_ / 8),
                              pitch);
    // Clears what the image does not cover, such as the extra column of a window 641 pixels wide,
    // which would otherwise keep old pixels.
    std::fill(frameBits_.begin(), frameBits_.end(), std::uint8_t{0});
    // Rows are stored bottom up: with height 480, image row 0 goes to buffer row 479.
    for (int y = 0; y < std::min(rows.height(), height_); ++y)
        std::memcpy(frameBits_.data() + pitch * static_cast<std::size_t>(height_ - 1 - y),
                    rows.constScanLine(y), copied);
}

void ZYQ_AVIWindowCapture::writeTitleFrames(const std::u16string* text) {
    if (!text || !file_.isOpen() || frameBits_.empty())
        return;
    QImage card(width_, height_, QImage::Format_RGB32);
    card.fill(titleBackground);
    {
        QFont font(QStringLiteral("Calibri"));
        font.setPixelSize(titleFontHeight);
        font.setWeight(QFont::Normal);
        font.setStyleStrategy(QFont::PreferAntialias);
        const int h = QFontMetrics(font).height();
        const int first = static_cast<int>((height_ - 3.4 * h) / 2);
        const int lines[] = {first, first + static_cast<int>(1.2 * h),
                             first + static_cast<int>(2.4 * h)};
        const QString texts[] = {QString::fromLatin1(titleCaption),
                                 QString::fromStdU16String(*text), dateAndTime()};
        // The painter is destroyed at the end of this block, before the card is read below.
        QPainter painter(&card);
        painter.setFont(font);
        painter.setPen(titleText);
        for (int line = 0; line < 3; ++line)
            painter.drawText(QRect(0, lines[line], width_, height_ - lines[line]),
                             Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, texts[line]);
    }
    takeImage(card);
    // One frame short of two seconds: 49 frames at a rate of 25.
    const int frames = 2 * static_cast<int>(std::max<std::uint32_t>(playbackRate, 1)) - 1;
    for (int frame = 0; frame < frames; ++frame)
        if (!put(frameBits_))
            return;
}

bool ZYQ_AVIWindowCapture::put(std::span<const std::uint8_t> bits) {
    using Written = AviFileWriter::Written;
    // A full file or a write error ends the recording at once. finish empties frameBits_, so bits
    // must not be read after it when it refers to that buffer.
    const Written written = file_.writeFrame(bits);
    if (written == Written::frame) {
        ++frameIndex_;
        return true;
    }
    if (written == Written::fileFull)
        finish(fileFull);
    else if (written == Written::failed)
        finish(writeFailed);
    return false;
}

// Returns whether the frame may be written. If not, answer is what the caller returns: true when
// the frame is merely skipped, false when the time limit ended the recording.
bool ZYQ_AVIWindowCapture::admits(double time, bool& answer) {
    answer = true;
    if (state_ != recording)
        return false;
    // A stopTime of 0 means no limit. With start 5 and limit 10, a frame at 15 is still written
    // and one at 15.5 ends the recording.
    if (stopTime > 0 && time - startTime_ > stopTime) {
        finish(fileSaved);
        answer = false;
        return false;
    }
    if (sizeChanged()) {
        // Resuming does not adopt the new size, so the recording pauses again at the next frame
        // unless the window is back at its old size.
        state_ = paused;
        notify(windowResized);
        return false;
    }
    return true;
}

bool ZYQ_AVIWindowCapture::writeWindowFrame(double time) {
    bool answer = true;
    if (!admits(time, answer))
        return answer;
    QImage image = window_->grab().toImage();
    // On a scaled display the grabbed pixels can outnumber the window's logical size, which the
    // frame is based on.
    if (image.size() != window_->size())
        image = image.scaled(window_->size());
    takeImage(image);
    return put(frameBits_);
}

bool ZYQ_AVIWindowCapture::writeFrame(double time, std::span<const std::uint8_t> bits) {
    bool answer = true;
    if (!admits(time, answer))
        return answer;
    // The bytes go to the file unconverted, so the caller must supply them in the file's own size,
    // depth and row order.
    return put(bits);
}

bool ZYQ_AVIWindowCapture::stop() {
    if (state_ == idle)
        return true;
    state_ = idle;
    // The result is taken here, because close below closes the file again and drops the outcome.
    const bool completed = file_.close();
    close();
    if (std::exchange(compositionSwitchedOff_, false))
        DesktopComposition::setEnabled(true);
    return completed;
}

void ZYQ_AVIWindowCapture::finish(std::optional<Notice> told) {
    if (state_ == idle)
        return;
    // A file that fails to close is reported as a write failure in place of the notice asked for,
    // so at most one notice is sent.
    if (!stop())
        notify(writeFailed);
    else if (told)
        notify(*told);
}

void ZYQ_AVIWindowCapture::close() {
    file_.close();
    frameBits_.clear();
    frameBits_.shrink_to_fit();
}

// The body is empty, so a notice has no effect here, and the callers do not wait for any answer.
void ZYQ_AVIWindowCapture::notify(int) {}
