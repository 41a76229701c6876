/*
 * Decodes an SGI picture held in memory into an RGB record. The header gives storage and size, the
 * texture size is checked before the picture is allocated, and then one of two row readers goes
 * through the channels in turn. Both share one scratch row: they take it from rowFor, fill it, and
 * call store to spread it into the interleaved picture before the next row overwrites it. Rows
 * keep the file's order, bottom first, which is what the record wants, so nothing is flipped.
 */
#include "Meshvert/parsers/images/SgiImageReader.h"

#include "Meshvert/parsers/images/ImageFile.h"
#include "Meshvert/parsers/images/ImageRecord.h"
#include "Meshvert/parsers/images/ImageResampling.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace meshvert {

namespace {

constexpr unsigned sgiMagic = 474;
constexpr std::size_t sgiHeaderBytes = 12;
constexpr std::size_t sgiDataOffset = 512;
constexpr unsigned char runLengthStorage = 1;
// Channels past red, green, blue and alpha are not read.
constexpr unsigned maximumSgiChannels = 4;

unsigned highByteFirst16(const unsigned char* bytes) {
    return unsigned(bytes[0]) << 8 | bytes[1];
}

std::uint32_t highByteFirst32(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
           std::uint32_t(bytes[2]) << 8 | bytes[3];
}

// One channel's rows go into the RGB picture: the first three channels each into its own
// byte, the only channel of a grey picture into all three; alpha is dropped.
class SgiPicture {
public:
    // Fewer than three channels count as grey, so a picture of grey and alpha, 2 channels, is
    // spread from channel 0 and store ignores its second channel.
    SgiPicture(unsigned width, unsigned height, unsigned channels)
        : width_(width), grey_(channels < 3), rgb_(std::size_t(width) * height * 3, 0),
          scratch_(width, 0) {}

    // Null for alpha, which is not kept: the run-length reader then decodes into a spare row, and
    // the verbatim reader passes over the channel.
    unsigned char* rowFor(unsigned channel) { return channel < 3 ? scratch_.data() : nullptr; }
    void store(unsigned channel, unsigned row) {
        if (channel >= 3 || (grey_ && channel > 0))
            return;
        // Channel c of pixel x in row r lands at byte (r * width + x) * 3 + c; with width 4, green
        // of pixel 2 in row 1 is byte 19.
        unsigned char* out = rgb_.data() + std::size_t(row) * width_ * 3;
        for (unsigned x = 0; x < width_; ++x, out += 3) {
            if (grey_)
                out[0] = out[1] = out[2] = scratch_[x];
            else
                out[channel] = scratch_[x];
        }
    }
    const unsigned char* rgb() const { return rgb_.data(); }

private:
    unsigned width_;
    bool grey_;
    std::vector<unsigned char> rgb_;
    std::vector<unsigned char> scratch_;
};

// A run-length row: count bytes whose bits 0 to 6 give n (0 ends the row), with bit 7 n bytes
// as they stand, else the next byte n times. Runs stop at the end of the row and of its bytes.
void expandRunLengthRow(const unsigned char* bytes, std::size_t length, unsigned char* row,
                        std::size_t width) {
    std::size_t in = 0, out = 0;
    while (in < length && out < width) {
        const unsigned char count = bytes[in++];
        const std::size_t n = count & 0x7F;
        if (n == 0)
            break;
        if (count & 0x80) {
            // A literal run is cut to what the row and its bytes still hold: with n 5 and 3 pixels
            // left, 3 are copied. The input position still moves on by n, which may pass length
            // and so ends the loop.
            const std::size_t copied = std::min({n, width - out, length - in});
            std::memcpy(row + out, bytes + in, copied);
            out += copied;
            in += n;
        } else if (in < length) {
            const std::size_t repeated = std::min(n, width - out);
            std::memset(row + out, bytes[in++], repeated);
            out += repeated;
        }
    }
}

bool readRunLengthRows(const unsigned char* data, std::size_t size, unsigned width, unsigned height,
                       unsigned channels, unsigned tableChannels, SgiPicture& picture) {
    // The tables cover each channel the header declares, even those past the four that are read.
    // The lengths begin after height * tableChannels start offsets, so the capped count would
    // misplace them.
    const std::size_t entries = std::size_t(height) * tableChannels;
    if (sgiDataOffset + 8 * entries > size)
        return false;
    const unsigned char* starts = data + sgiDataOffset;
    const unsigned char* lengths = starts + 4 * entries;
    std::vector<unsigned char> ignored(width);
    for (unsigned c = 0; c < channels; ++c) {
        unsigned char* row = picture.rowFor(c);
        for (unsigned y = 0; y < height; ++y) {
            const std::size_t entry = std::size_t(c) * height + y;
            const std::uint32_t start = highByteFirst32(starts + 4 * entry);
            const std::uint32_t length = highByteFirst32(lengths + 4 * entry);
            // A packed row may take up to 2 * width + 10 bytes, 138 for a width of 64, and must
            // lie wholly within the file, as expandRunLengthRow relies on the length it is given.
            if (length > 2 * std::size_t(width) + 10 || std::size_t(start) + length > size)
                return false;
            // Runs may end before the row does; clearing first makes the rest 0 instead of the
            // pixels left from the row before.
            std::fill_n(row ? row : ignored.data(), width, 0);
            expandRunLengthRow(data + start, length, row ? row : ignored.data(), width);
            picture.store(c, y);
        }
    }
    return true;
}

bool readVerbatimRows(const unsigned char* data, std::size_t size, unsigned width, unsigned height,
                      unsigned channels, SgiPicture& picture) {
    const std::size_t rowBytes = width;
    // The size must cover the alpha rows too, though the loop below skips them.
    if (sgiDataOffset + rowBytes * height * channels > size)
        return false;
    for (unsigned c = 0; c < channels; ++c) {
        unsigned char* row = picture.rowFor(c);
        for (unsigned y = 0; y < height && row; ++y) {
            std::memcpy(row, data + sgiDataOffset + (std::size_t(c) * height + y) * rowBytes,
                        rowBytes);
            picture.store(c, y);
        }
    }
    return true;
}

} // namespace

int readSgiImage(std::string_view path, ImageRecord& record) {
    std::vector<unsigned char> file;
    if (!readImageFile(path, file))
        return -1;
    return decodeSgiImage(file.data(), file.size(), record);
}

int decodeSgiImage(const unsigned char* data, std::size_t size, ImageRecord& record) {
    if (size < sgiHeaderBytes)
        return -1;
    const unsigned magic = highByteFirst16(data);
    const unsigned char storage = data[2];
    const unsigned char bytesPerChannel = data[3];
    const unsigned width = highByteFirst16(data + 6);
    const unsigned height = highByteFirst16(data + 8);
    const unsigned tableChannels = highByteFirst16(data + 10);
    if (magic != sgiMagic || bytesPerChannel != 1 || tableChannels == 0)
        return -1;
    // The SGI texture is the power of two above each side, even where the side is one already.
    if (!setTextureSize(record, width, height, true))
        return -1;
    const unsigned channels = std::min(tableChannels, maximumSgiChannels);
    try {
        SgiPicture picture(width, height, channels);
        // A storage byte other than 1 is read as verbatim rows, not refused.
        const bool read =
            storage == runLengthStorage
                ? readRunLengthRows(data, size, width, height, channels, tableChannels, picture)
                : readVerbatimRows(data, size, width, height, channels, picture);
        if (!read)
            return -1;
        record.pixelFormat = ImageRecord::rgb;
        return resampleImage(record, 3, static_cast<std::int32_t>(width),
                             static_cast<std::int32_t>(height), picture.rgb());
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

} // namespace meshvert
