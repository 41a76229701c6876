// JPEG pictures through libjpeg: grey, RGB and CMYK output, the bottom row first.
#pragma once

#include <string_view>

namespace meshvert {

struct ImageRecord;

// 0 with the record filled (RGB), -1 when the file can't be opened or decoded. libjpeg reports
// a fatal error on standard error, and the read ends in -1 instead of the process.
int readJpegImage(std::string_view path, ImageRecord& record);

} // namespace meshvert
