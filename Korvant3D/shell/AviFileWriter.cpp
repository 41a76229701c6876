/*
 * Writes a recording front to back and then returns to fill in what was unknown at the start.
 * Opening puts down 224 bytes of headers with zeros for the open sizes and counts; each frame is
 * appended at written_ and noted in index_. Closing appends the index after the last whole frame
 * and patches four header fields at fixed positions. The header layout and those positions
 * therefore have to change together.
 */
#include "Korvant3D/shell/AviFileWriter.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {

constexpr std::uint32_t hasIndex = 0x10;
constexpr std::uint32_t keyFrame = 0x10;
constexpr std::uint32_t bitmapHeaderSize = 40;
constexpr std::uint32_t mainHeaderSize = 56;
constexpr std::uint32_t streamHeaderSize = 56;
// Where the sizes and counts stand that only the end of the recording knows.
constexpr long riffSizeAt = 4;
// Counted from the file's start: the main header's data begin at 32 and the frame total is their
// fifth 32-bit field, 32 + 16 = 48.
constexpr long totalFramesAt = 48;
constexpr long streamLengthAt = 140;
// The 224 header bytes end in the list's code, its size and its type code, 4 bytes each, so the
// size stands at 224 - 8 = 216.
constexpr long moviSizeAt = 216;

// Little-endian fields one after the other.
class Fields {
public:
    void code(std::string_view text) {
        for (char c : text)
            bytes_.push_back(static_cast<std::uint8_t>(c));
    }
    // The low byte goes first whatever the machine's own order: 0x1234 becomes 34 12.
    void u16(std::uint16_t value) {
        bytes_.push_back(static_cast<std::uint8_t>(value));
        bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    void u32(std::uint32_t value) {
        u16(static_cast<std::uint16_t>(value));
        u16(static_cast<std::uint16_t>(value >> 16));
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// An empty span counts as written; a short write counts as a failure.
bool put(std::FILE* file, std::span<const std::uint8_t> bytes) {
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

} // namespace

std::uint32_t AviFileWriter::Format::imageSize() const {
    // Rounds the row's bits up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) /
    // 32 = 3 words, 12 bytes.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * bitsPerPixel + 31) / 32 * 4;
    return rowBytes * static_cast<std::uint32_t>(height);
}

// A larger limit is cut to largestFile, which keeps the offsets and sizes within their 32-bit
// fields.
AviFileWriter::AviFileWriter(std::uint64_t sizeLimit)
    : sizeLimit_(std::min(sizeLimit, largestFile)) {}

AviFileWriter::~AviFileWriter() {
    close();
}

bool AviFileWriter::open(const std::filesystem::path& path, const Format& format) {
    // A recording still open is finished first, even when the new format is then turned down.
    close();
    // Large enough that the image size and the header fields stay within 32 bits.
    constexpr std::int32_t largestSide = 16384;
    if (format.width < 1 || format.height < 1 || format.width > largestSide ||
        format.height > largestSide || (format.bitsPerPixel != 24 && format.bitsPerPixel != 32) ||
        format.rate < 1)
        return false;
    format_ = format;
    // Cleared here and not on closing, so frameCount still answers for a file that has been
    // closed.
    index_.clear();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_)
        return false;
    if (!writeHeaders()) {
        // With file_ null again, a later close does not add an index to the broken file.
        std::fclose(std::exchange(file_, nullptr));
        return false;
    }
    return true;
}

bool AviFileWriter::writeHeaders() {
    const std::uint32_t image = format_.imageSize();
    Fields header;
    header.code("RIFF");
    header.u32(0);
    header.code("AVI ");
    header.code("LIST");
    // Counts from the type code that follows up to the "movi" list: 212 - 20 = 192. The stream
    // list's 116 is likewise 212 - 96.
    header.u32(192);
    header.code("hdrl");
    header.code("avih");
    header.u32(mainHeaderSize);
    // Microseconds per frame: 40000 at 25 frames per second. The check in open for a rate below 1
    // keeps this from dividing by zero.
    header.u32(1000000 / format_.rate);
    header.u32(image * format_.rate);
    header.u32(0);
    header.u32(hasIndex);
    header.u32(0);
    header.u32(0);
    header.u32(1);
    header.u32(image);
    header.u32(static_cast<std::uint32_t>(format_.width));
    header.u32(static_cast<std::uint32_t>(format_.height));
    for (int reserved = 0; reserved < 4; ++reserved)
        header.u32(0);
    header.code("LIST");
    header.u32(116);
    header.code("strl");
    header.code("strh");
    header.u32(streamHeaderSize);
    header.code("vids");
    header.code("DIB ");
    header.u32(0);
    header.u32(0);
    header.u32(0);
    // Scale 1: the rate counts frames per second.
    header.u32(1);
    header.u32(format_.rate);
    header.u32(0);
    header.u32(0);
    header.u32(image);
    header.u32(0xFFFFFFFFu);
    header.u32(0);
    header.u16(0);
    header.u16(0);
    header.u16(static_cast<std::uint16_t>(format_.width));
    header.u16(static_cast<std::uint16_t>(format_.height));
    header.code("strf");
    header.u32(bitmapHeaderSize);
    header.u32(bitmapHeaderSize);
    header.u32(static_cast<std::uint32_t>(format_.width));
    // Positive: the rows go bottom-up.
    header.u32(static_cast<std::uint32_t>(format_.height));
    header.u16(1);
    header.u16(format_.bitsPerPixel);
    header.u32(0);
    header.u32(image);
    for (int unused = 0; unused < 4; ++unused)
        header.u32(0);
    header.code("LIST");
    header.u32(4);
    header.code("movi");
    // The type code is the last 4 bytes written, so this is 220 and the first frame gets the index
    // offset 224 - 220 = 4.
    moviStart_ = static_cast<long>(header.bytes().size()) - 4;
    written_ = header.bytes().size();
    return put(file_, header.bytes());
}

AviFileWriter::Written AviFileWriter::writeFrame(std::span<const std::uint8_t> bits) {
    const std::uint32_t size = format_.imageSize();
    if (!file_ || bits.size() != size)
        return Written::refused;
    const std::uint64_t chunk = 8 + static_cast<std::uint64_t>(size) + (size & 1);
    // Room left for the index with this frame's entry.
    const std::uint64_t indexBytes = 8 + 16 * (index_.size() + 1);
    if (written_ + chunk + indexBytes > sizeLimit_)
        return Written::fileFull;
    Fields head;
    head.code("00db");
    head.u32(size);
    const std::array<std::uint8_t, 1> pad{0};
    // Flushed, so that a full disk shows at the frame that met it.
    if (std::fseek(file_, static_cast<long>(written_), SEEK_SET) != 0 ||
        !put(file_, head.bytes()) || !put(file_, bits) || ((size & 1) != 0 && !put(file_, pad)) ||
        std::fflush(file_) != 0)
        return Written::failed;
    // Reached after a complete write. A failed frame leaves index_ and written_ as they were, so
    // the next write or the closing index starts over its partial bytes.
    index_.push_back(
        {static_cast<std::uint32_t>(written_ - static_cast<std::uint64_t>(moviStart_)), size});
    written_ += chunk;
    return Written::frame;
}

// Moves the file position, which is why writeFrame and close seek to written_ themselves before
// they append.
bool AviFileWriter::patch(long position, std::uint32_t value) {
    Fields field;
    field.u32(value);
    return std::fseek(file_, position, SEEK_SET) == 0 && put(file_, field.bytes());
}

bool AviFileWriter::close() {
    if (!file_)
        return false;
    Fields index;
    index.code("idx1");
    index.u32(static_cast<std::uint32_t>(16 * index_.size()));
    for (const IndexEntry& entry : index_) {
        index.code("00db");
        index.u32(keyFrame);
        index.u32(entry.offset);
        index.u32(entry.size);
    }
    const auto frames = static_cast<std::uint32_t>(index_.size());
    const auto moviSize =
        static_cast<std::uint32_t>(written_ - static_cast<std::uint64_t>(moviStart_));
    bool fine =
        std::fseek(file_, static_cast<long>(written_), SEEK_SET) == 0 && put(file_, index.bytes());
    // The RIFF size leaves out its own code and size field, 8 bytes.
    const auto riffSize = static_cast<std::uint32_t>(written_ + index.bytes().size() - 8);
    fine = fine && patch(riffSizeAt, riffSize) && patch(moviSizeAt, moviSize) &&
           patch(totalFramesAt, frames) && patch(streamLengthAt, frames);
    // The file is closed before the earlier result is looked at, so a failed patch does not leave
    // it open.
    fine = std::fclose(std::exchange(file_, nullptr)) == 0 && fine;
    return fine;
}
