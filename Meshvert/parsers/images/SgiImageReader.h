// SGI RGB pictures of one byte a channel, run-length encoded or verbatim: RGB from the first
// three channels, grey from a picture of one or two.
#pragma once

#include <cstddef>
#include <string_view>

namespace meshvert {

struct ImageRecord;

// 0 with the record filled (RGB, each side the smallest power of two above it), -1 when the
// file can't be read or is no whole SGI picture.
int readSgiImage(std::string_view path, ImageRecord& record);
// The same, on the file's bytes.
int decodeSgiImage(const unsigned char* data, std::size_t size, ImageRecord& record);

} // namespace meshvert
