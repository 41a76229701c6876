/*
 * Decodes the first image of a GIF file into an RGB texture. GifImageReader::read walks the blocks
 * of the file; decodeGifImage joins the image's data blocks and decodeCodes expands their LZW
 * codes through writeString and writePixel into indices_, one palette index per pixel. The indices
 * become colours at the end, with the rows turned upside down, and resampleImage fills the record.
 * Failures before that step return -1.
 */
#include "Meshvert/parsers/images/GifImageReader.h"

#include "Meshvert/parsers/images/ImageFile.h"
#include "Meshvert/parsers/images/ImageRecord.h"
#include "Meshvert/parsers/images/ImageResampling.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace meshvert {

namespace {

struct PaletteColour {
    unsigned char red, green, blue;
};

// The colours of a file without a global colour table: entry i is row i mod 16.
constexpr PaletteColour defaultGifPalette[16] = {
    {0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128},
    {128, 0, 0},     {128, 0, 128},   {128, 128, 0},   {200, 200, 200},
    {100, 100, 100}, {100, 100, 255}, {100, 255, 100}, {100, 255, 255},
    {255, 100, 100}, {255, 100, 255}, {255, 255, 100}, {255, 255, 255},
};

constexpr unsigned char extensionIntroducer = 0x21;
constexpr unsigned char imageSeparator = 0x2C;
constexpr unsigned char plainTextLabel = 0x01;
// Six bytes of signature and seven of screen descriptor.
constexpr std::size_t screenDescriptorEnd = 13;
constexpr std::size_t imageDescriptorBytes = 9;
// Codes start one bit wider than the minimum size, so 11 is the largest that stays within the
// 12-bit limit.
constexpr int largestMinimumCodeSize = 11;
constexpr int largestCodeWidth = 12;

// The rows of each interlace pass: where it starts and how far apart its rows lie.
constexpr std::int32_t passStart[4] = {0, 4, 2, 1};
constexpr std::int32_t passStep[4] = {8, 8, 4, 2};

// The low three bits n stand for 2^(n+1) colours: 0 gives 2, 7 gives 256.
int colourTableEntries(unsigned char packed) {
    return 1 << ((packed & 7) + 1);
}

} // namespace

int readGifImage(std::string_view path, ImageRecord& record) {
    std::vector<unsigned char> file;
    if (!readImageFile(path, file))
        return -1;
    GifImageReader reader;
    return reader.read(file.data(), file.size(), record);
}

// The reader starts from a fresh state, so one object can read several files in turn. The data is
// held by pointer and must stay valid during the call.
int GifImageReader::read(const unsigned char* data, std::size_t size, ImageRecord& record) {
    *this = GifImageReader();
    data_ = data;
    size_ = size;
    const bool version87 = size >= 6 && std::memcmp(data, "GIF87a", 6) == 0;
    if (!version87 && (size < 6 || std::memcmp(data, "GIF89a", 6) != 0))
        return -1;
    // The last byte of the screen descriptor has a meaning in 89a files; in an 87a file a value
    // other than zero rejects the file.
    if (version87 && byteAt(12) != 0)
        return -1;
    std::size_t position = screenDescriptorEnd;
    const unsigned char screenPacked = byteAt(10);
    if (screenPacked & 0x80) {
        takeColours(position, colourTableEntries(screenPacked));
        position += 3 * std::size_t(colourTableEntries(screenPacked));
    } else {
        // Fills the full 256 entries by repeating the sixteen, so an index of 17 shows the same
        // colour as 1.
        for (int i = 0; i < 256; ++i) {
            red_[i] = defaultGifPalette[i % 16].red;
            green_[i] = defaultGifPalette[i % 16].green;
            blue_[i] = defaultGifPalette[i % 16].blue;
        }
    }
    bool decoded = false;
    while (position < size_) {
        const unsigned char introducer = data_[position++];
        if (introducer == extensionIntroducer) {
            const bool plainText = byteAt(position) == plainTextLabel;
            // The position stands on the label byte, hence the step of one to the first sub-block.
            position = skipSubBlocks(position + 1, plainText);
        } else if (introducer == imageSeparator && !decoded) {
            if (!decodeGifImage(position, record))
                return -1;
            decoded = true;
        } else if (introducer == imageSeparator) {
            // Images after the first are stepped over without touching the palette, which is still
            // needed for the colours below.
            position = skipImage(position);
        } else {
            // The trailer byte and unknown bytes alike end the walk; an image already decoded is
            // still used.
            break;
        }
    }
    if (!decoded)
        return -1;
    std::vector<unsigned char> rgb;
    try {
        rgb.resize(indices_.size() * 3);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    const std::size_t width = std::size_t(width_);
    for (std::size_t i = 0; i < std::size_t(height_); ++i) {
        const unsigned char* row = indices_.data() + i * width;
        // The top row of the GIF goes last: with a height of 3, row 0 is written to output row 2.
        unsigned char* out = rgb.data() + (std::size_t(height_) - 1 - i) * width * 3;
        for (std::size_t x = 0; x < width; ++x, out += 3) {
            out[0] = red_[row[x]];
            out[1] = green_[row[x]];
            out[2] = blue_[row[x]];
        }
    }
    record.pixelFormat = ImageRecord::rgb;
    return resampleImage(record, 3, width_, height_, rgb.data());
}

// Returns the position behind the zero-length block that ends the chain, held to the file size
// when the chain runs off the end.
std::size_t GifImageReader::skipSubBlocks(std::size_t position, bool plainText) const {
    bool first = true;
    while (position < size_) {
        std::size_t length = data_[position++];
        // A plain-text extension's first block is its 12-byte header, whatever its length says.
        if (plainText && first)
            length = std::max<std::size_t>(length, 12);
        if (length == 0)
            break;
        position += length;
        first = false;
    }
    return std::min(position, size_);
}

std::size_t GifImageReader::skipImage(std::size_t position) const {
    // Read before the position moves, as the flags are the last of the nine descriptor bytes.
    const unsigned char packed = byteAt(position + 8);
    position += imageDescriptorBytes;
    if (packed & 0x80)
        position += 3 * std::size_t(colourTableEntries(packed));
    // The minimum code size, then the codes.
    return skipSubBlocks(position + 1, false);
}

// Overwrites the first entries and leaves the rest, so a local table of 4 colours keeps entries 4
// and up from before.
void GifImageReader::takeColours(std::size_t position, int entries) {
    for (int i = 0; i < entries; ++i, position += 3) {
        red_[i] = byteAt(position);
        green_[i] = byteAt(position + 1);
        blue_[i] = byteAt(position + 2);
    }
}

// Expects the position just behind the image separator and leaves it behind the image's last data
// block.
bool GifImageReader::decodeGifImage(std::size_t& position, ImageRecord& record) {
    // Sizes are stored low byte first: 0x40 0x01 is 64 + 256 = 320.
    width_ = byteAt(position + 4) | byteAt(position + 5) << 8;
    height_ = byteAt(position + 6) | byteAt(position + 7) << 8;
    const unsigned char packed = byteAt(position + 8);
    interlaced_ = (packed & 0x40) != 0;
    position += imageDescriptorBytes;
    if (packed & 0x80) {
        takeColours(position, colourTableEntries(packed));
        position += 3 * std::size_t(colourTableEntries(packed));
    }
    const int minimumCodeSize = byteAt(position++);
    std::vector<unsigned char> codes;
    try {
        // The sub-blocks are joined into one run because a code may begin in one block and end in
        // the next.
        while (position < size_) {
            const std::size_t length = data_[position++];
            if (length == 0)
                break;
            // In a file that is cut short, the last block is taken as far as it goes.
            const std::size_t end = std::min(position + length, size_);
            codes.insert(codes.end(), data_ + position, data_ + end);
            position = end;
        }
        if (minimumCodeSize > largestMinimumCodeSize || !setTextureSize(record, width_, height_))
            return false;
        // Pixels that the codes do not reach keep index 0.
        indices_.assign(std::size_t(width_) * std::size_t(height_), 0);
        // Three bytes behind the codes, so that every code is read from three whole bytes.
        codes.insert(codes.end(), 3, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    decodeCodes(codes, minimumCodeSize);
    return true;
}

// For a minimum size of 2 the clear code is 4, the end code 5, the first free entry 6 and the
// starting width 3 bits.
void GifImageReader::decodeCodes(const std::vector<unsigned char>& codes, int minimumCodeSize) {
    clearCode_ = 1 << minimumCodeSize;
    const int endCode = clearCode_ + 1;
    int nextFree = clearCode_ + 2;
    int codeWidth = minimumCodeSize + 1;
    int previous = -1;
    unsigned char previousFirst = 0;
    const std::size_t pixels = indices_.size();
    // The three padding bytes are not counted, so no code is taken from them.
    const std::size_t codeBits = (codes.size() - 3) * 8;
    std::size_t bit = 0;
    while (written_ < pixels && bit + std::size_t(codeWidth) <= codeBits) {
        const std::size_t at = bit / 8;
        // Codes are packed from the low bit up. A code starts at most 7 bits into its first byte
        // and has at most 12 bits, so 24 bits hold it. With 3-bit codes the byte 0x8C gives 4
        // first, then 1.
        const unsigned raw = codes[at] | codes[at + 1] << 8 | codes[at + 2] << 16;
        const int code = static_cast<int>((raw >> (bit % 8)) & ((1u << codeWidth) - 1));
        bit += std::size_t(codeWidth);
        if (code == clearCode_) {
            codeWidth = minimumCodeSize + 1;
            nextFree = clearCode_ + 2;
            previous = -1;
            continue;
        }
        if (code == endCode)
            break;
        if (previous < 0) {
            // The first code after a clear, or of the stream, is a pixel value.
            if (code > clearCode_)
                break;
            writePixel(static_cast<unsigned char>(code));
            previous = code;
            previousFirst = static_cast<unsigned char>(code);
            continue;
        }
        // A full table takes no further code but a clear.
        if (nextFree == tableSize)
            break;
        unsigned char first;
        int current = code;
        // With previous 1 and free entry 6, code 6 writes the pixels 1, 1 and then becomes that
        // entry.
        if (code >= nextFree) {
            // The string not yet in the table: the previous one and its own first pixel.
            writeString(previous);
            writePixel(previousFirst);
            first = previousFirst;
            current = nextFree;
        } else {
            writeString(code);
            // Valid only after writeString, which leaves the string in reading order with its
            // first pixel at the bottom.
            first = pixelStack_[0];
        }
        // The new entry is the previous string extended by the first pixel of the current one.
        prefix_[nextFree] = static_cast<std::uint16_t>(previous);
        suffix_[nextFree] = first;
        ++nextFree;
        // The width grows as soon as the next entry no longer fits: 3-bit codes end when nextFree
        // reaches 8. At 12 bits it stays.
        if (nextFree >= 1 << codeWidth && codeWidth < largestCodeWidth)
            ++codeWidth;
        previous = current;
        previousFirst = first;
    }
}

// The code's pixels, gathered backwards along its prefixes on the pixel stack; the stack's
// bottom is the string's first pixel.
void GifImageReader::writeString(int code) {
    int depth = 0;
    // An entry's prefix is a lower code than the entry itself, so the walk descends and ends at a
    // plain pixel value.
    while (code >= clearCode_) {
        pixelStack_[depth++] = suffix_[code];
        code = prefix_[code];
    }
    pixelStack_[depth++] = static_cast<unsigned char>(code);
    std::reverse(pixelStack_, pixelStack_ + depth);
    for (int i = 0; i < depth; ++i)
        writePixel(pixelStack_[i]);
}

void GifImageReader::writePixel(unsigned char pixel) {
    // Surplus pixels from a last string that runs past the image are dropped.
    if (written_ == indices_.size())
        return;
    ++written_;
    if (row_ < height_)
        indices_[std::size_t(row_) * std::size_t(width_) + std::size_t(column_)] = pixel;
    if (++column_ < width_)
        return;
    column_ = 0;
    if (!interlaced_) {
        ++row_;
        return;
    }
    row_ += passStep[pass_];
    // Loops because a low image has no rows in some passes. With a height of 3, row 0 is followed
    // by 8, then by the start 4, both outside, then by 2; the rows are filled in the order 0, 2,
    // 1.
    while (row_ >= height_ && pass_ < 3)
        row_ = passStart[++pass_];
}

} // namespace meshvert
