#include "tests/Meshvert/parsers/images/TestPictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <jpeglib.h>
#include <map>
#include <png.h>
#include <sstream>
#include <tiffio.h>
#include <utility>

namespace meshvert::test {

Picture patternPicture(int width, int height, int channels) {
    Picture picture{width, height, channels, {}};
    picture.samples.resize(std::size_t(width) * height * channels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                picture.at(x, y)[c] = static_cast<unsigned char>((x * 7 + y * 31 + c * 85) % 256);
    return picture;
}

Picture quarterPicture(int width, int height) {
    static const unsigned char colours[4][3] = {
        {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    Picture picture{width, height, 3, {}};
    picture.samples.resize(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* colour = colours[(y >= height / 2) * 2 + (x >= width / 2)];
            std::copy(colour, colour + 3, picture.at(x, y));
        }
    return picture;
}

std::vector<unsigned char> recordPixel(const ImageRecord& record, int x, int y) {
    const int bytes = record.pixelFormat == ImageRecord::rgba ? 4 : 3;
    const auto* pixel = record.pixels.data() + (std::size_t(y) * record.textureWidth + x) * bytes;
    return {pixel, pixel + bytes};
}

void expectRecordShows(const ImageRecord& record, const Picture& picture, int recordChannels,
                       int tolerance) {
    ASSERT_EQ(record.pixelFormat, recordChannels == 4 ? ImageRecord::rgba : ImageRecord::rgb);
    ASSERT_EQ(record.pixels.size(),
              std::size_t(record.textureWidth) * record.textureHeight * recordChannels);
    int mismatches = 0;
    for (int y = 0; y < record.textureHeight; ++y)
        for (int x = 0; x < record.textureWidth; ++x) {
            const int sourceX = int(std::int64_t(x) * picture.width / record.textureWidth);
            const int sourceRow = int(std::int64_t(y) * picture.height / record.textureHeight);
            const unsigned char* source = picture.at(sourceX, picture.height - 1 - sourceRow);
            const std::vector<unsigned char> texel = recordPixel(record, x, y);
            for (int c = 0; c < recordChannels; ++c) {
                const int expected =
                    picture.channels < 3 ? (c < 3 ? source[0] : source[1]) : source[c];
                if (std::abs(texel[c] - expected) > tolerance && mismatches++ < 5)
                    ADD_FAILURE() << "texel (" << x << ", " << y << ") channel " << c << ": "
                                  << int(texel[c]) << " where " << expected << " was written";
            }
        }
    EXPECT_EQ(mismatches, 0);
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeJpegFile(const std::filesystem::path& path, const Picture& picture, bool jfif) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(picture.width);
    info.image_height = JDIMENSION(picture.height);
    info.input_components = picture.channels;
    info.in_color_space = picture.channels == 1   ? JCS_GRAYSCALE
                          : picture.channels == 3 ? JCS_RGB
                                                  : JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    info.write_JFIF_header = jfif ? TRUE : FALSE;
    // Full resolution in every component, so that coloured areas keep their colour.
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(picture.at(0, int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

void writePngFile(const std::filesystem::path& path, const PngPicture& picture) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height),
                 picture.bitDepth, picture.colourType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    for (std::size_t i = 0; i + 2 < picture.palette.size(); i += 3)
        palette.push_back({picture.palette[i], picture.palette[i + 1], picture.palette[i + 2]});
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!picture.transparency.empty())
        png_set_tRNS(png, info, picture.transparency.data(), int(picture.transparency.size()),
                     nullptr);
    std::vector<png_bytep> rows;
    for (const std::vector<unsigned char>& row : picture.rows)
        rows.push_back(const_cast<png_bytep>(row.data()));
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

PngPicture pngOf(const Picture& picture) {
    static const int colourTypes[5] = {0, PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GRAY_ALPHA,
                                       PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_RGB_ALPHA};
    PngPicture png;
    png.width = picture.width;
    png.height = picture.height;
    png.colourType = colourTypes[picture.channels];
    for (int y = 0; y < picture.height; ++y)
        png.rows.emplace_back(picture.at(0, y),
                              picture.at(0, y) + picture.width * picture.channels);
    return png;
}

void writeTiffFile(const std::filesystem::path& path, const Picture& picture, bool bigEndian) {
    TIFF* tiff = TIFFOpen(path.c_str(), bigEndian ? "wb" : "wl");
    ASSERT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(picture.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(picture.height));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, picture.channels);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
    if (picture.channels == 4) {
        const std::uint16_t extra[1] = {EXTRASAMPLE_ASSOCALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    for (int y = 0; y < picture.height; ++y)
        TIFFWriteScanline(tiff, const_cast<unsigned char*>(picture.at(0, y)), std::uint32_t(y), 0);
    TIFFClose(tiff);
}

namespace {

class BitWriter {
public:
    void write(int code, int width) {
        for (int i = 0; i < width; ++i, ++bits_) {
            if (bits_ % 8 == 0)
                bytes_.push_back('\0');
            if (code >> i & 1)
                bytes_.back() = char(bytes_.back() | 1 << (bits_ % 8));
        }
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    std::size_t bits_ = 0;
};

std::string littleEndian16(int value) {
    return {char(value & 0xFF), char(value >> 8 & 0xFF)};
}

// The table bits s of a colour table of the triples: 2^(s+1) entries hold them.
int tableBits(const std::vector<unsigned char>& colours) {
    int bits = 0;
    while ((2u << bits) * 3 < colours.size())
        ++bits;
    return bits;
}

std::string colourTable(const std::vector<unsigned char>& colours) {
    std::string table(colours.begin(), colours.end());
    table.resize((2u << tableBits(colours)) * 3, '\0');
    return table;
}

std::string subBlocks(const std::string& data) {
    std::string blocks;
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::string block = data.substr(at, 255);
        blocks += char(block.size());
        blocks += block;
    }
    return blocks + '\0';
}

// The rows of an interlaced picture in the order they are stored.
std::vector<int> interlacedRows(int height) {
    std::vector<int> rows;
    const int starts[4] = {0, 4, 2, 1}, steps[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int row = starts[pass]; row < height; row += steps[pass])
            rows.push_back(row);
    return rows;
}

} // namespace

std::string gifCodes(const std::vector<unsigned char>& pixels, int minimumCodeSize,
                     bool leadingClear) {
    const int clear = 1 << minimumCodeSize;
    BitWriter out;
    // The decoder's code width follows its own table, which trails the encoder's by an entry.
    int width = minimumCodeSize + 1;
    int decoderFree = clear + 2;
    bool afterClear = true;
    auto emit = [&](int code) {
        out.write(code, width);
        if (code == clear) {
            width = minimumCodeSize + 1;
            decoderFree = clear + 2;
            afterClear = true;
        } else if (afterClear) {
            afterClear = false;
        } else if (++decoderFree >= 1 << width && width < 12) {
            ++width;
        }
    };
    std::map<std::pair<int, int>, int> table;
    int encoderFree = clear + 2;
    if (leadingClear)
        emit(clear);
    if (!pixels.empty()) {
        int current = pixels[0];
        for (std::size_t i = 1; i < pixels.size(); ++i) {
            const auto found = table.find({current, pixels[i]});
            if (found != table.end()) {
                current = found->second;
                continue;
            }
            emit(current);
            if (encoderFree < 4096) {
                table[{current, pixels[i]}] = encoderFree++;
            } else {
                emit(clear);
                table.clear();
                encoderFree = clear + 2;
            }
            current = pixels[i];
        }
        emit(current);
    }
    emit(clear + 1);
    return out.bytes();
}

std::string gifBytes(const GifFile& file) {
    std::string bytes = file.version;
    const int screenWidth = file.frames.empty() ? 1 : file.frames[0].width;
    const int screenHeight = file.frames.empty() ? 1 : file.frames[0].height;
    bytes += littleEndian16(screenWidth) + littleEndian16(screenHeight);
    bytes += char(file.globalColours.empty() ? 0 : 0x80 | tableBits(file.globalColours));
    bytes += '\0';
    bytes += char(file.aspect);
    if (!file.globalColours.empty())
        bytes += colourTable(file.globalColours);
    bytes += file.beforeFrames;
    for (const GifFrame& frame : file.frames) {
        bytes += ',' + littleEndian16(0) + littleEndian16(0) + littleEndian16(frame.width) +
                 littleEndian16(frame.height);
        int packed = frame.interlaced ? 0x40 : 0;
        if (!frame.localColours.empty())
            packed |= 0x80 | tableBits(frame.localColours);
        bytes += char(packed);
        if (!frame.localColours.empty())
            bytes += colourTable(frame.localColours);
        std::vector<unsigned char> stored;
        const std::vector<int> rows = frame.interlaced ? interlacedRows(frame.height) : [&] {
            std::vector<int> all;
            for (int row = 0; row < frame.height; ++row)
                all.push_back(row);
            return all;
        }();
        for (int row : rows)
            stored.insert(stored.end(), frame.indices.begin() + std::ptrdiff_t(row) * frame.width,
                          frame.indices.begin() + std::ptrdiff_t(row + 1) * frame.width);
        bytes += char(frame.minimumCodeSize);
        bytes += subBlocks(gifCodes(stored, frame.minimumCodeSize, frame.leadingClear));
    }
    if (file.trailer)
        bytes += ';';
    return bytes;
}

namespace {

std::string highByteFirst16(unsigned value) {
    return {char(value >> 8 & 0xFF), char(value & 0xFF)};
}

std::string highByteFirst32(std::uint32_t value) {
    return highByteFirst16(value >> 16) + highByteFirst16(value & 0xFFFF);
}

// Runs of three or more equal bytes repeated, the rest as literal runs; a zero count ends it.
std::string runLengthRow(const std::vector<unsigned char>& row) {
    std::string encoded;
    std::size_t at = 0;
    while (at < row.size()) {
        std::size_t same = 1;
        while (at + same < row.size() && row[at + same] == row[at] && same < 127)
            ++same;
        if (same >= 3) {
            encoded += char(same);
            encoded += char(row[at]);
            at += same;
            continue;
        }
        std::size_t literal = 0;
        while (at + literal < row.size() && literal < 127 &&
               !(at + literal + 2 < row.size() && row[at + literal] == row[at + literal + 1] &&
                 row[at + literal] == row[at + literal + 2]))
            ++literal;
        literal = std::max<std::size_t>(literal, 1);
        encoded += char(0x80 | literal);
        encoded.append(row.begin() + std::ptrdiff_t(at),
                       row.begin() + std::ptrdiff_t(at + literal));
        at += literal;
    }
    return encoded + '\0';
}

} // namespace

std::string sgiBytes(const Picture& picture, SgiLayout layout) {
    const unsigned width = unsigned(picture.width), height = unsigned(picture.height);
    const unsigned channels = unsigned(picture.channels);
    std::string bytes = highByteFirst16(474);
    bytes += char(layout.runLength ? 1 : 0);
    bytes += char(1);
    bytes += highByteFirst16(3) + highByteFirst16(width) + highByteFirst16(height) +
             highByteFirst16(channels);
    bytes.resize(512, '\0');
    // File row y is the picture's row height - 1 - y: SGI files begin with the bottom row.
    auto fileRow = [&](unsigned channel, unsigned y) {
        std::vector<unsigned char> row(width);
        for (unsigned x = 0; x < width; ++x)
            row[x] = picture.at(int(x), int(height - 1 - y))[channel];
        return row;
    };
    if (!layout.runLength) {
        for (unsigned c = 0; c < channels; ++c)
            for (unsigned y = 0; y < height; ++y) {
                const std::vector<unsigned char> row = fileRow(c, y);
                bytes.append(row.begin(), row.end());
            }
        return bytes;
    }
    std::vector<std::uint32_t> starts(height * channels), lengths(height * channels);
    std::string rows;
    const std::size_t dataStart = 512 + 8 * std::size_t(height) * channels;
    auto store = [&](unsigned c, unsigned y) {
        const std::string encoded = runLengthRow(fileRow(c, y));
        starts[c * height + y] = std::uint32_t(dataStart + rows.size());
        lengths[c * height + y] = std::uint32_t(encoded.size());
        rows += encoded;
    };
    if (layout.channelWise) {
        for (unsigned c = 0; c < channels; ++c)
            for (unsigned y = 0; y < height; ++y)
                store(c, y);
    } else {
        for (unsigned y = 0; y < height; ++y)
            for (unsigned c = 0; c < channels; ++c)
                store(c, y);
    }
    for (std::uint32_t start : starts)
        bytes += highByteFirst32(start);
    for (std::uint32_t length : lengths)
        bytes += highByteFirst32(length);
    return bytes + rows;
}

} // namespace meshvert::test
