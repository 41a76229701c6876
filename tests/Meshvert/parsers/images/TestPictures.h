// Pictures for the image readers' tests, written with the libraries the readers use (JPEG, PNG,
// TIFF) or built byte by byte (GIF with its LZW codes, SGI RGB), and the record checks.
#pragma once

#include "Meshvert/parsers/images/ImageRecord.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace meshvert::test {

// Samples of `channels` bytes a pixel, the top row first.
struct Picture {
    int width = 0;
    int height = 0;
    int channels = 3;
    std::vector<unsigned char> samples;

    unsigned char* at(int x, int y) {
        return samples.data() + (std::size_t(y) * width + x) * channels;
    }
    const unsigned char* at(int x, int y) const {
        return samples.data() + (std::size_t(y) * width + x) * channels;
    }
};

// Every pixel of its own colour: channel c of pixel (x, y) is (x * 7 + y * 31 + c * 85) mod 256.
Picture patternPicture(int width, int height, int channels);
// Each quarter of one colour: top left red, top right green, bottom left blue, bottom right
// white; a lossy format keeps such areas nearly unchanged.
Picture quarterPicture(int width, int height);

// The record holds the picture at its texture size, texel (x, y) from pixel (x * width /
// texture width, y * height / texture height), the bottom row first, `recordChannels` (3 or 4)
// bytes a pixel of the picture's first channels; a grey picture's sample is in all three.
// Differences up to the tolerance pass.
void expectRecordShows(const ImageRecord& record, const Picture& picture, int recordChannels,
                       int tolerance = 0);
// The record's pixel at (x, y) counted from the bottom row.
std::vector<unsigned char> recordPixel(const ImageRecord& record, int x, int y);

void writeFile(const std::filesystem::path& path, const std::string& bytes);
std::string readFile(const std::filesystem::path& path);

// 1 grey, 3 RGB, 4 CMYK (stored inverted, as the usual files have it). Without `jfif` the file
// has no JFIF marker, as an Exif file.
void writeJpegFile(const std::filesystem::path& path, const Picture& picture, bool jfif = true);

// A PNG picture given as libpng's packed rows.
struct PngPicture {
    int width = 0;
    int height = 0;
    int colourType = 2;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<std::vector<unsigned char>> rows;
    std::vector<unsigned char> palette;      // RGB triples
    std::vector<unsigned char> transparency; // palette alphas
};
void writePngFile(const std::filesystem::path& path, const PngPicture& picture);
// The picture's rows as 8-bit samples of its channels (1 grey, 2 grey and alpha, 3, 4).
PngPicture pngOf(const Picture& picture);

// 3 or 4 channels (the fourth as associated alpha); `bigEndian` writes an "MM" file.
void writeTiffFile(const std::filesystem::path& path, const Picture& picture,
                   bool bigEndian = false);

// The LZW codes of the pixel values, packed least significant bit first, with the code widths
// and table the GIF decoder keeps; a clear code first unless `leadingClear` is false.
std::string gifCodes(const std::vector<unsigned char>& pixels, int minimumCodeSize,
                     bool leadingClear = true);
struct GifFrame {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> indices; // display order, the top row first
    bool interlaced = false;
    std::vector<unsigned char> localColours; // RGB triples; none without a local table
    int minimumCodeSize = 8;
    bool leadingClear = true;
};
struct GifFile {
    std::string version = "GIF89a";
    std::vector<unsigned char> globalColours; // RGB triples; none without a global table
    unsigned char aspect = 0;
    std::string beforeFrames; // extension blocks as they stand
    std::vector<GifFrame> frames;
    bool trailer = true;
};
std::string gifBytes(const GifFile& file);

// An SGI RGB file of the picture's channels; its rows go into the file bottom row first.
struct SgiLayout {
    bool runLength = true;
    // Run-length rows stored channel after channel instead of row after row.
    bool channelWise = false;
};
std::string sgiBytes(const Picture& picture, SgiLayout layout = {});

} // namespace meshvert::test
