#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include <zlib.h>

namespace Metriva {

// Compresses what is written into one gzip member in memory (level 9, memory level 9).
class GzipWriter {
public:
    GzipWriter();
    GzipWriter(const GzipWriter&) = delete;
    GzipWriter& operator=(const GzipWriter&) = delete;
    ~GzipWriter();

    bool write(const char* bytes, std::size_t size);
    // Marks the stream failed: finish then gives nothing.
    void fail(const std::string& message);
    // Ends the member and hands over its bytes; false after any failure.
    bool finish(std::vector<std::uint8_t>& compressed);

    std::size_t uncompressedBytes() const { return uncompressed_; }
    const std::string& error() const { return error_; }

private:
    bool deflateInto(int flush);

    z_stream stream_{};
    bool open_ = false;
    std::vector<std::uint8_t> output_;
    std::size_t uncompressed_ = 0;
    std::string error_;
};

} // namespace Metriva
