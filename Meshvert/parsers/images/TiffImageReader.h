// TIFF pictures through libtiff's RGBA reading, alpha dropped.
#pragma once

#include <string_view>

namespace meshvert {

struct ImageRecord;

// 0 with the record filled (RGB), -1 when libtiff can't open the file or read its picture;
// libtiff reports through its own handlers.
int readTiffImage(std::string_view path, ImageRecord& record);

} // namespace meshvert
