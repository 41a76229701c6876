/*
 * Feeds text through one zlib stream and gathers the compressed bytes in output_ until finish
 * hands them over. The first error is sticky: later writes and finish return false, so a partial
 * member is never delivered. A writer serves one member, because the stream is not reset after
 * finish.
 */
#include "GzipWriter.h"

#include <array>

namespace Metriva {
namespace {
constexpr int compressionLevel = 9;
constexpr int gzipWindowBits = 31; // a 15-bit window with the gzip wrapper
constexpr int memoryLevel = 9;
constexpr std::size_t bufferBytes = 4096;
} // namespace

GzipWriter::GzipWriter() {
    open_ = deflateInit2(&stream_, compressionLevel, Z_DEFLATED, gzipWindowBits, memoryLevel,
                         Z_DEFAULT_STRATEGY) == Z_OK;
    if (!open_)
        error_ = "Cannot start gzip compression";
}

GzipWriter::~GzipWriter() {
    if (open_)
        deflateEnd(&stream_);
}

// A full buffer means output may be waiting, so 5000 ready bytes take two passes, 4096 and then
// 904. With Z_FINISH the loop also runs until the trailer is out.
bool GzipWriter::deflateInto(int flush) {
    std::array<std::uint8_t, bufferBytes> buffer;
    int result = Z_OK;
    do {
        stream_.next_out = buffer.data();
        stream_.avail_out = static_cast<uInt>(buffer.size());
        result = deflate(&stream_, flush);
        // Z_BUF_ERROR is not a failure here: it can follow a pass that filled the buffer exactly
        // and left nothing more to give.
        if (result == Z_STREAM_ERROR) {
            error_ = "gzip compression failed";
            return false;
        }
        output_.insert(output_.end(), buffer.data(),
                       buffer.data() + (buffer.size() - stream_.avail_out));
    } while (stream_.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    return true;
}

bool GzipWriter::write(const char* bytes, std::size_t size) {
    if (!open_ || !error_.empty())
        return false;
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
    stream_.avail_in = static_cast<uInt>(size);
    uncompressed_ += size;
    return deflateInto(Z_NO_FLUSH);
}

void GzipWriter::fail(const std::string& message) {
    // The earliest message is kept, as it names the cause.
    if (error_.empty())
        error_ = message;
}

bool GzipWriter::finish(std::vector<std::uint8_t>& compressed) {
    if (!open_ || !error_.empty())
        return false;
    stream_.next_in = nullptr;
    stream_.avail_in = 0;
    if (!deflateInto(Z_FINISH))
        return false;
    compressed = std::move(output_);
    output_.clear();
    return true;
}

} // namespace Metriva
