#include "Fenstrel/contexts/JtFrameImageWriter.h"

#include "platform/jt/JtByteStream.h"
#include "platform/jt/JtImage.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <png.h>
#include <vector>

namespace JtFrameImageWriter {

namespace {

// libjpeg's errors jump back to the writer instead of ending the process.
struct JpegErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void jumpBack(j_common_ptr codec) {
    std::longjmp(reinterpret_cast<JpegErrorJump*>(codec->err)->back, 1);
}

// What the compression changes lives in the caller's frame, so that it keeps its values across
// a jump back into this function.
// Rows from the bottom, each padded to the image's row alignment.
const std::uint8_t* firstLevel(const JtImage& image) {
    return static_cast<const std::uint8_t*>(image.apLevelData[0]);
}

struct JpegCompression {
    jpeg_compress_struct codec{};
    JpegErrorJump error{};
    unsigned char* output = nullptr;
    unsigned long size = 0;
};

// Into a buffer that libjpeg allocates; false, with the buffer freed, when it fails.
bool compressJpeg(const JtImage& image, int quality, JpegCompression& state) {
    state.codec.err = jpeg_std_error(&state.error.manager);
    state.error.manager.error_exit = jumpBack;
    if (setjmp(state.error.back)) {
        jpeg_destroy_compress(&state.codec);
        std::free(state.output);
        state.output = nullptr;
        return false;
    }
    jpeg_create_compress(&state.codec);
    jpeg_mem_dest(&state.codec, &state.output, &state.size);
    state.codec.image_width = image.width;
    state.codec.image_height = image.height;
    state.codec.input_components = 3;
    state.codec.in_color_space = JCS_RGB;
    jpeg_set_defaults(&state.codec);
    jpeg_set_quality(&state.codec, quality, TRUE);
    jpeg_start_compress(&state.codec, TRUE);
    while (state.codec.next_scanline < state.codec.image_height) {
        const std::size_t fromBottom = image.height - 1 - state.codec.next_scanline;
        JSAMPROW row =
            const_cast<JSAMPROW>(firstLevel(image) + fromBottom * image.rowBytes(image.width));
        jpeg_write_scanlines(&state.codec, &row, 1);
    }
    jpeg_finish_compress(&state.codec);
    jpeg_destroy_compress(&state.codec);
    return true;
}

} // namespace

bool writePng(const JtImage& image, JtByteStream& stream) {
    if (image.eDataType != JT_PXLDATA_TYPE_UNSIGNED_BYTE ||
        (image.ePxlFmt != JT_PXLFMT_RGB && image.ePxlFmt != JT_PXLFMT_RGBA))
        return false;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = image.width;
    png.height = image.height;
    png.format = image.ePxlFmt == JT_PXLFMT_RGBA ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // libpng counts strides in components, which a padded row need not be a whole number of.
    const std::size_t rowBytes = image.width * PNG_IMAGE_PIXEL_CHANNELS(png.format);
    std::vector<unsigned char> rows(rowBytes * image.height);
    for (std::size_t row = 0; row < image.height; ++row) {
        const std::uint8_t* fromBottom =
            firstLevel(image) + (image.height - 1 - row) * image.rowBytes(image.width);
        std::copy(fromBottom, fromBottom + rowBytes, rows.begin() + row * rowBytes);
    }
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(png, size, 0, rows.data(), 0, nullptr))
        return false;
    std::vector<unsigned char> bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, rows.data(), 0, nullptr))
        return false;
    return stream.writeBytes(bytes.data(), size);
}

bool writeJpeg(const JtImage& image, int quality, JtByteStream& stream) {
    if (image.eDataType != JT_PXLDATA_TYPE_UNSIGNED_BYTE || image.ePxlFmt != JT_PXLFMT_RGB)
        return false;
    JpegCompression state;
    if (!compressJpeg(image, quality, state))
        return false;
    const bool written = stream.writeBytes(state.output, state.size);
    std::free(state.output);
    return written;
}

} // namespace JtFrameImageWriter
