/*
 * Puts integers, floats and matrices into bytes and back through two helpers, writeOrdered and
 * readOrdered, which are the only places that look at the byte order. The derived stream just
 * moves raw bytes. A change of byte order affects the values that follow, so reader and writer
 * must change at the same point.
 */
#include "platform/jt/JtBaseDataStream.h"

#include "platform/jt/JtErrorState.h"

#include <bit>

const JtByteOrder JtBaseDataStream::s_systemByteOrder =
    std::endian::native == std::endian::big ? JT_BIG_ENDIAN : JT_LITTLE_ENDIAN;

JtBaseDataStream::~JtBaseDataStream() = default;

bool JtBaseDataStream::setByteOrder(int order) {
    if (order != JT_LITTLE_ENDIAN && order != JT_BIG_ENDIAN) {
        JtErrorState::throwStdError("JtBaseDataStream", "setByteOrder",
                                    "order == JT_LITTLE_ENDIAN || order == JT_BIG_ENDIAN", 1);
        return false;
    }
    byteOrder_ = static_cast<JtByteOrder>(order);
    return true;
}

bool JtBaseDataStream::writeOrdered(std::uint32_t bits) {
    unsigned char bytes[4];
    for (int i = 0; i < 4; ++i) {
        // For 0x01020304 little-endian shifts by 0, 8, 16, 24 and gives 04 03 02 01; big-endian
        // shifts by 24 first and gives 01 02 03 04. Shifting the value makes the result
        // independent of the machine's own order.
        const int shift = byteOrder_ == JT_LITTLE_ENDIAN ? 8 * i : 8 * (3 - i);
        bytes[i] = static_cast<unsigned char>(bits >> shift);
    }
    return _writeBytes(bytes, 4);
}

bool JtBaseDataStream::readOrdered(std::uint32_t& bits) {
    unsigned char bytes[4];
    if (!_readBytes(bytes, 4))
        return false;
    bits = 0;
    for (int i = 0; i < 4; ++i) {
        const int shift = byteOrder_ == JT_LITTLE_ENDIAN ? 8 * i : 8 * (3 - i);
        bits |= std::uint32_t{bytes[i]} << shift;
    }
    return true;
}

bool JtBaseDataStream::write(std::int32_t value) {
    return writeOrdered(static_cast<std::uint32_t>(value));
}

bool JtBaseDataStream::read(std::int32_t& value) {
    std::uint32_t bits;
    if (!readOrdered(bits))
        return false;
    value = static_cast<std::int32_t>(bits);
    return true;
}

bool JtBaseDataStream::write(float value) {
    // The float's bit pattern is sent as it is, with no conversion of the number.
    return writeOrdered(std::bit_cast<std::uint32_t>(value));
}

bool JtBaseDataStream::read(float& value) {
    std::uint32_t bits;
    if (!readOrdered(bits))
        return false;
    value = std::bit_cast<float>(bits);
    return true;
}

bool JtBaseDataStream::writeMatrix4f(const JtSquareMatrix<float, 4>& matrix) {
    // Stops at the first failure; the values before it have already been written.
    for (const float value : matrix.elements())
        if (!write(value))
            return false;
    return true;
}

bool JtBaseDataStream::readMatrix4f(JtSquareMatrix<float, 4>& matrix) {
    // Reads into a local matrix first, so that a stream ending early leaves the caller's matrix
    // untouched, though the bytes read are consumed.
    JtSquareMatrix<float, 4> read4;
    for (std::size_t i = 0; i < 16; ++i)
        if (!read(read4[i]))
            return false;
    matrix = read4;
    return true;
}
