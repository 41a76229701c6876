#include "Meshvert/parsers/images/JpegImageReader.h"

#include "Meshvert/parsers/images/ImageFile.h"
#include "Meshvert/parsers/images/ImageRecord.h"
#include "Meshvert/parsers/images/ImageResampling.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <new>
#include <vector>

namespace meshvert {

namespace {

// libjpeg's standard error manager, whose fatal exit prints the message and returns to the
// reader instead of ending the process.
struct JpegErrors {
    jpeg_error_mgr standard;
    std::jmp_buf fatal;
};

[[noreturn]] void leaveJpegRead(j_common_ptr info) {
    (*info->err->output_message)(info);
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->fatal, 1);
}

// CMYK as libjpeg delivers it from the usual (Adobe) files, with the inks stored inverted.
void storeInkRow(const JSAMPLE* row, std::size_t width, unsigned char* out) {
    for (std::size_t x = 0; x < width; ++x, row += 4, out += 3) {
        const unsigned key = row[3];
        for (int c = 0; c < 3; ++c)
            out[c] = static_cast<unsigned char>(row[c] * key / 255);
    }
}

void storeJpegRow(const jpeg_decompress_struct& info, const JSAMPLE* row, unsigned char* out) {
    const std::size_t width = info.output_width;
    switch (info.out_color_space) {
    case JCS_GRAYSCALE:
        for (std::size_t x = 0; x < width; ++x, out += 3)
            out[0] = out[1] = out[2] = row[x];
        break;
    case JCS_CMYK:
        storeInkRow(row, width, out);
        break;
    default:
        for (std::size_t x = 0; x < width * 3; ++x)
            out[x] = row[x];
        break;
    }
}

// Whether libjpeg delivers the colour space with the channels its rows are stored by.
bool storableJpegOutput(const jpeg_decompress_struct& info) {
    switch (info.out_color_space) {
    case JCS_GRAYSCALE:
        return info.output_components == 1;
    case JCS_RGB:
        return info.output_components == 3;
    case JCS_CMYK:
        return info.output_components == 4;
    default:
        return false;
    }
}

struct JpegPicture {
    std::vector<unsigned char> rgb;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The picture as RGB rows, bottom row first. Everything that outlives a fatal error lives in
// the caller's frame, so that the jump back skips no destructor.
bool decodeJpeg(std::FILE* file, ImageRecord& record, JpegPicture& picture) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = leaveJpegRead;
    if (setjmp(errors.fatal)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    if (!setTextureSize(record, info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    bool stored = storableJpegOutput(info);
    const std::size_t rowBytes = std::size_t(info.output_width) * 3;
    const std::size_t height = info.output_height;
    JSAMPARRAY row = (*info.mem->alloc_sarray)(
        reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
        info.output_width * static_cast<JDIMENSION>(info.output_components), 1);
    try {
        if (stored)
            picture.rgb.assign(rowBytes * height, 0);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    while (stored && info.output_scanline < info.output_height) {
        const std::size_t r = info.output_scanline;
        jpeg_read_scanlines(&info, row, 1);
        storeJpegRow(info, row[0], picture.rgb.data() + (height - 1 - r) * rowBytes);
    }
    picture.width = static_cast<std::int32_t>(info.output_width);
    picture.height = static_cast<std::int32_t>(info.output_height);
    jpeg_destroy_decompress(&info);
    return stored;
}

} // namespace

int readJpegImage(std::string_view path, ImageRecord& record) {
    ImageFileHandle file = openImageFile(path);
    if (!file)
        return -1;
    JpegPicture picture;
    if (!decodeJpeg(file.get(), record, picture))
        return -1;
    record.pixelFormat = ImageRecord::rgb;
    return resampleImage(record, 3, picture.width, picture.height, picture.rgb.data());
}

} // namespace meshvert
