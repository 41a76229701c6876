#include "KorvantCore/dataio/ExcelByteStream.h"

#include <bit>
#include <cstring>
#include <new>

namespace {

// Workbook fields are little-endian whatever the machine.
template <typename T> T fromLittleEndian(const unsigned char* bytes) {
    T value = 0;
    for (std::size_t i = sizeof(T); i-- > 0;)
        value = static_cast<T>((value << 8) | bytes[i]);
    return value;
}

template <typename T> void toLittleEndian(T value, unsigned char* bytes) {
    for (std::size_t i = 0; i < sizeof(T); ++i, value = static_cast<T>(value >> 8))
        bytes[i] = static_cast<unsigned char>(value & 0xFF);
}

} // namespace

bool ExcelByteStream::seek(std::uint64_t position) {
    if (position > bytes_.size())
        return false;
    position_ = position;
    return true;
}

bool ExcelByteStream::read(void* out, std::size_t count) {
    if (count > bytes_.size() - position_)
        return false;
    if (count)
        std::memcpy(out, bytes_.data() + position_, count);
    position_ += count;
    return true;
}

bool ExcelByteStream::write(const void* bytes, std::size_t count) {
    if (count == 0)
        return true;
    try {
        if (position_ + count > bytes_.size())
            bytes_.resize(position_ + count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::memcpy(bytes_.data() + position_, bytes, count);
    position_ += count;
    return true;
}

bool ExcelByteStream::readU16(std::uint16_t& value) {
    unsigned char bytes[2];
    if (!read(bytes, 2))
        return false;
    value = fromLittleEndian<std::uint16_t>(bytes);
    return true;
}

bool ExcelByteStream::readU32(std::uint32_t& value) {
    unsigned char bytes[4];
    if (!read(bytes, 4))
        return false;
    value = fromLittleEndian<std::uint32_t>(bytes);
    return true;
}

bool ExcelByteStream::readDouble(double& value) {
    unsigned char bytes[8];
    if (!read(bytes, 8))
        return false;
    value = std::bit_cast<double>(fromLittleEndian<std::uint64_t>(bytes));
    return true;
}

bool ExcelByteStream::writeU16(std::uint16_t value) {
    unsigned char bytes[2];
    toLittleEndian(value, bytes);
    return write(bytes, 2);
}

bool ExcelByteStream::writeU32(std::uint32_t value) {
    unsigned char bytes[4];
    toLittleEndian(value, bytes);
    return write(bytes, 4);
}

bool ExcelByteStream::writeDouble(double value) {
    unsigned char bytes[8];
    toLittleEndian(std::bit_cast<std::uint64_t>(value), bytes);
    return write(bytes, 8);
}
