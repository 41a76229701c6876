// The bytes of a workbook stream in memory with a read and write position. A workbook is read
// from its compound file whole and written whole, so records are framed on memory alone and a
// read past the end is a failure, never a read of foreign bytes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class KORVANT_CORE_API ExcelByteStream {
public:
    ExcelByteStream() = default;
    explicit ExcelByteStream(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}

    std::uint64_t size() const { return bytes_.size(); }
    std::uint64_t position() const { return position_; }
    bool atEnd() const { return position_ >= bytes_.size(); }
    // Fails beyond the end; the end itself is a position.
    bool seek(std::uint64_t position);
    // All `count` bytes or none (false, position unchanged).
    bool read(void* out, std::size_t count);
    // At the position, over what is there and growing the stream past its end.
    bool write(const void* bytes, std::size_t count);

    bool readU8(std::uint8_t& value) { return read(&value, 1); }
    bool readU16(std::uint16_t& value);
    bool readU32(std::uint32_t& value);
    bool readDouble(double& value);
    bool writeU8(std::uint8_t value) { return write(&value, 1); }
    bool writeU16(std::uint16_t value);
    bool writeU32(std::uint32_t value);
    bool writeDouble(double value);

    const std::vector<unsigned char>& bytes() const { return bytes_; }

private:
    std::vector<unsigned char> bytes_;
    std::uint64_t position_ = 0;
};
