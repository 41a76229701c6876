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

// Compresses into a buffer that libjpeg allocates; null when it fails. Nothing here has a
// destructor that a jump could skip.
unsigned char* compressJpeg(const JtImage& image, int quality, unsigned long& size) {
    jpeg_compress_struct codec{};
    JpegErrorJump error{};
    unsigned char* output = nullptr;
    size = 0;
    codec.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpBack;
    if (setjmp(error.back)) {
        jpeg_destroy_compress(&codec);
        std::free(output);
        return nullptr;
    }
    jpeg_create_compress(&codec);
    jpeg_mem_dest(&codec, &output, &size);
    codec.image_width = image.width();
    codec.image_height = image.height();
    codec.input_components = 3;
    codec.in_color_space = JCS_RGB;
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, quality, TRUE);
    jpeg_start_compress(&codec, TRUE);
    while (codec.next_scanline < codec.image_height) {
        const std::size_t fromBottom = image.height() - 1 - codec.next_scanline;
        JSAMPROW row = const_cast<JSAMPROW>(image.pixels() + fromBottom * image.bytesPerRow());
        jpeg_write_scanlines(&codec, &row, 1);
    }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
    return output;
}

} // namespace

bool writePng(const JtImage& image, JtByteStream& stream) {
    if (image.dataType() != JT_PXLDATA_TYPE_UNSIGNED_BYTE ||
        (image.format() != JT_PXLFMT_RGB && image.format() != JT_PXLFMT_RGBA))
        return false;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = image.width();
    png.height = image.height();
    png.format = image.format() == JT_PXLFMT_RGBA ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // libpng counts strides in components, which a padded row need not be a whole number of.
    const std::size_t rowBytes = image.width() * PNG_IMAGE_PIXEL_CHANNELS(png.format);
    std::vector<unsigned char> rows(rowBytes * image.height());
    for (std::size_t row = 0; row < image.height(); ++row) {
        const std::uint8_t* fromBottom =
            image.pixels() + (image.height() - 1 - row) * image.bytesPerRow();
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
    if (image.dataType() != JT_PXLDATA_TYPE_UNSIGNED_BYTE || image.format() != JT_PXLFMT_RGB)
        return false;
    unsigned long size = 0;
    unsigned char* bytes = compressJpeg(image, quality, size);
    if (!bytes)
        return false;
    const bool written = stream.writeBytes(bytes, size);
    std::free(bytes);
    return written;
}

} // namespace JtFrameImageWriter
