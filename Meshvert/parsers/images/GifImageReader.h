// GIF pictures: the first picture of a GIF87a or GIF89a file, decoded by its LZW codes, with the
// file's global colour table or, without one, the default palette, and the picture's local one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace meshvert {

struct ImageRecord;

// 0 with the record filled (RGB), -1 when the file can't be read or holds no picture.
int readGifImage(std::string_view path, ImageRecord& record);

// The working state of one read, set afresh at its start: the palette, the first picture's
// palette indices, the string table and pixel stack of the LZW codes, and the row writer.
class GifImageReader {
public:
    // The same as readGifImage, on the file's bytes.
    int read(const unsigned char* data, std::size_t size, ImageRecord& record);

private:
    static constexpr int tableSize = 4096;

    unsigned char byteAt(std::size_t position) const {
        return position < size_ ? data_[position] : 0;
    }
    // Past the sub-blocks that begin at the position, up to a zero length or the end.
    std::size_t skipSubBlocks(std::size_t position, bool plainText) const;
    std::size_t skipImage(std::size_t position) const;
    // The first picture from its descriptor on; false when it makes no picture.
    bool decodeGifImage(std::size_t& position, ImageRecord& record);
    void takeColours(std::size_t position, int entries);
    // The pixels of the LZW codes, up to the end code, a full table or the last pixel.
    void decodeCodes(const std::vector<unsigned char>& codes, int minimumCodeSize);
    void writeString(int code);
    void writePixel(unsigned char pixel);

    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    unsigned char red_[256] = {}, green_[256] = {}, blue_[256] = {};
    std::int32_t width_ = 0, height_ = 0;
    std::vector<unsigned char> indices_;
    std::uint16_t prefix_[tableSize] = {};
    unsigned char suffix_[tableSize] = {};
    unsigned char pixelStack_[tableSize + 1] = {};
    int clearCode_ = 0;
    std::size_t written_ = 0;
    bool interlaced_ = false;
    std::int32_t row_ = 0, pass_ = 0, column_ = 0;
};

} // namespace meshvert
