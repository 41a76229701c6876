#include "Meshvert/parsers/images/PngImageReader.h"

#include "Meshvert/parsers/images/ImageFile.h"
#include "Meshvert/parsers/images/ImageRecord.h"
#include "Meshvert/parsers/images/ImageResampling.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <png.h>
#include <vector>

namespace meshvert {

namespace {

constexpr std::size_t pngSignatureBytes = 8;

// What the decoding leaves for the caller; it lives in the caller's frame, so that libpng's
// jump back after an error skips no destructor.
struct PngPicture {
    std::vector<unsigned char> rows;   // libpng's rows, top row first
    std::vector<unsigned char> pixels; // bottom row first
    std::int32_t width = 0;
    std::int32_t height = 0;
    int pixelBytes = 0;
};

// Grey and palette pictures widen to 8-bit grey and RGB(A); 16-bit samples shrink to 8 bits;
// grey with alpha becomes RGBA, the one layout of an alpha channel the record has.
void requestEightBitSamples(png_structp png, png_infop info) {
    const int colourType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (bitDepth == 16)
        png_set_strip_16(png);
}

// The rows of libpng (B bytes a pixel) into the record's layout, bottom row first; grey spread
// to 3 bytes a pixel.
void storePngRows(PngPicture& picture, std::size_t rowBytes) {
    const std::size_t width = std::size_t(picture.width);
    const std::size_t height = std::size_t(picture.height);
    const std::size_t outBytes = picture.pixelBytes == 4 ? 4 : 3;
    picture.pixels.assign(width * height * outBytes, 0);
    for (std::size_t i = 0; i < height; ++i) {
        const unsigned char* row = picture.rows.data() + i * rowBytes;
        unsigned char* out = picture.pixels.data() + (height - 1 - i) * width * outBytes;
        if (picture.pixelBytes == 1)
            for (std::size_t x = 0; x < width; ++x, out += 3)
                out[0] = out[1] = out[2] = row[x];
        else
            std::memcpy(out, row, width * outBytes);
    }
}

bool decodePng(std::FILE* file, ImageRecord& record, PngPicture& picture) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_sig_bytes(png, pngSignatureBytes);
    png_read_info(png, info);
    bool decoded =
        setTextureSize(record, png_get_image_width(png, info), png_get_image_height(png, info));
    if (decoded) {
        requestEightBitSamples(png, info);
        const int passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);
        picture.width = static_cast<std::int32_t>(png_get_image_width(png, info));
        picture.height = static_cast<std::int32_t>(png_get_image_height(png, info));
        const std::size_t rowBytes = png_get_rowbytes(png, info);
        picture.pixelBytes = static_cast<int>(rowBytes / std::size_t(picture.width));
        decoded = picture.pixelBytes == 1 || picture.pixelBytes == 3 || picture.pixelBytes == 4;
        try {
            if (decoded)
                picture.rows.assign(rowBytes * std::size_t(picture.height), 0);
        } catch (const std::bad_alloc&) {
            decoded = false;
        }
        // Each pass adds its pixels to the rows that the earlier passes filled.
        for (int pass = 0; decoded && pass < passes; ++pass)
            for (std::int32_t i = 0; i < picture.height; ++i)
                png_read_row(png, picture.rows.data() + std::size_t(i) * rowBytes, nullptr);
        if (decoded) {
            png_read_end(png, nullptr);
            try {
                storePngRows(picture, rowBytes);
            } catch (const std::bad_alloc&) {
                decoded = false;
            }
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return decoded;
}

} // namespace

int readPngImage(std::string_view path, ImageRecord& record) {
    ImageFileHandle file = openImageFile(path);
    if (!file)
        return -1;
    png_byte signature[pngSignatureBytes];
    if (std::fread(signature, 1, sizeof signature, file.get()) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0)
        return -1;
    PngPicture picture;
    if (!decodePng(file.get(), record, picture))
        return -1;
    record.pixelFormat = picture.pixelBytes == 4 ? ImageRecord::rgba : ImageRecord::rgb;
    return resampleImage(record, picture.pixelBytes, picture.width, picture.height,
                         picture.pixels.data());
}

} // namespace meshvert
