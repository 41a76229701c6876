// Where the bytes of a compressed keyword-text stream come from or go to. Reads and writes move
// blocks of up to 16 KB; a failed read or write sets the error flag for good.
#pragma once

#include <cstddef>
#include <cstdint>

class ModelDigest;

class DataSourceOrSink {
public:
    static constexpr std::size_t blockSize = 16384;

    virtual ~DataSourceOrSink() = default;

    // Up to blockSize bytes into the buffer; 0 at the end of the data or after a failure.
    virtual std::size_t read(std::uint8_t* buffer) = 0;
    virtual bool write(const std::uint8_t* bytes, std::size_t length) = 0;
    // The CRC-32 of the text behind the compressed data.
    virtual bool writeTrailer(const std::uint8_t (&crc)[4]) = 0;
    // Overwrites bytes already written (the digest in the header); later writes go on at the end.
    virtual bool writeAt(std::uint64_t offset, const std::uint8_t* bytes, std::size_t length) = 0;
    // Makes everything written durable; false when that fails.
    virtual bool close() = 0;
    virtual std::uint64_t totalSize() const = 0;

    virtual std::uint64_t bytesRead() const = 0;
    bool failed() const { return failed_; }
    // The digest that the written bytes feed, or none.
    void setDigest(ModelDigest* digest) { digest_ = digest; }

protected:
    bool failed_ = false;
    ModelDigest* digest_ = nullptr;
};
