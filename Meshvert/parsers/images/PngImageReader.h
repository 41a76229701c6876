// PNG pictures through libpng: grey, RGB, palette, grey with alpha and RGBA, of any depth and
// interlaced or not, the bottom row first.
#pragma once

#include <string_view>

namespace meshvert {

struct ImageRecord;

// 0 with the record filled: RGBA (pixel format 1) for pictures with alpha or a palette with
// transparency, else RGB. -1 when the file can't be opened or is no whole PNG picture; libpng
// reports the error on standard error, and the read ends in -1 instead of the process.
int readPngImage(std::string_view path, ImageRecord& record);

} // namespace meshvert
