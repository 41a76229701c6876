// Compressed keyword-text streams made with zlib directly, and served from memory: for the tests
// and the fuzz target.
#pragma once

#include "KorvantCore/startup/DataSourceOrSink.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Raw deflate of the text followed by its CRC-32, as the stream layers write it.
Bytes deflatePayload(std::string_view text);
// A whole plain stream: the 10-byte header (method 8, no flags) and the payload.
Bytes plainStream(std::string_view text);
// A fuzz input as a stream: taken whole when it begins with the stream's magic 1F 8B, else
// the text of a plain stream.
Bytes fuzzStream(const std::uint8_t* data, std::size_t size);

// Bytes served in blocks, as a file would serve them.
class MemorySource : public DataSourceOrSink {
public:
    explicit MemorySource(Bytes bytes) : bytes_(std::move(bytes)) {}

    std::size_t read(std::uint8_t* buffer) override;
    bool write(const std::uint8_t*, std::size_t) override { return false; }
    bool writeTrailer(const std::uint8_t (&)[4]) override { return false; }
    bool writeAt(std::uint64_t, const std::uint8_t*, std::size_t) override { return false; }
    bool close() override { return true; }
    std::uint64_t totalSize() const override { return bytes_.size(); }
    std::uint64_t bytesRead() const override { return position_; }

private:
    Bytes bytes_;
    std::size_t position_ = 0;
};
