/*
 * Decodes through a small stack buffer and appends to the caller's text until the gzip trailer is
 * reached, an error occurs or the size limit is passed.
 */
#include "GzipReader.h"

#include <array>
#include <cstdio>
#include <zlib.h>

namespace Metriva {
namespace {
constexpr int inflateWindowBits = 31; // a 15-bit window, gzip wrapper only
constexpr std::size_t inflatePieceBytes = 1024;
} // namespace

// The text is appended to, not cleared, and an error stays set: a reader that has failed once
// returns false from then on.
bool GzipReader::inflate(const std::uint8_t* bytes, std::size_t size, std::string& text) {
    z_stream stream{};
    char message[32];
    int result = inflateInit2(&stream, inflateWindowBits);
    if (result != Z_OK) {
        std::snprintf(message, sizeof message, "GZip init error %d", result);
        error_ = message;
        return false;
    }
    stream.next_in = const_cast<Bytef*>(bytes);
    stream.avail_in = static_cast<uInt>(size);
    std::array<char, inflatePieceBytes> piece;
    // Z_OK means there may be more. Input cut short ends the loop with Z_BUF_ERROR, since zlib can
    // make no further progress.
    do {
        stream.next_out = reinterpret_cast<Bytef*>(piece.data());
        stream.avail_out = static_cast<uInt>(piece.size());
        result = ::inflate(&stream, Z_NO_FLUSH);
        text.append(piece.data(), piece.size() - stream.avail_out);
        if (text.size() > largestText) {
            error_ = "GZip output too large";
            break;
        }
    } while (result == Z_OK);
    // Reached by the size limit's break too, so zlib's state is released on each path after a
    // successful init.
    inflateEnd(&stream);
    if (result == Z_STREAM_END && error_.empty())
        return true;
    if (error_.empty()) {
        std::snprintf(message, sizeof message, "GZip inflate error %d", result);
        error_ = message;
    }
    return false;
}

} // namespace Metriva
