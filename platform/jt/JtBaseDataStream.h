// Values read and written as bytes in a chosen byte order: raw bytes, 32-bit integers, floats
// and 4 x 4 float matrices row after row. Where the bytes come from is the derived stream's.
#pragma once

#include "platform/jt/JtExport.h"
#include "platform/jt/JtSquareMatrix.h"

#include <cstddef>
#include <cstdint>

enum JtByteOrder : std::uint8_t { JT_LITTLE_ENDIAN = 0, JT_BIG_ENDIAN = 1 };

class JT_API JtBaseDataStream {
public:
    static const JtByteOrder s_systemByteOrder;

    virtual ~JtBaseDataStream();

    JtByteOrder byteOrder() const { return byteOrder_; }
    // False, reported, for a value that names no byte order.
    bool setByteOrder(int order);

    bool writeRaw(const void* bytes, std::size_t count) { return _writeBytes(bytes, count); }
    bool readRaw(void* bytes, std::size_t count) { return _readBytes(bytes, count); }
    bool write(std::int32_t value);
    bool read(std::int32_t& value);
    bool write(float value);
    bool read(float& value);
    bool writeMatrix4f(const JtSquareMatrix<float, 4>& matrix);
    bool readMatrix4f(JtSquareMatrix<float, 4>& matrix);

protected:
    virtual bool _writeBytes(const void* bytes, std::size_t count) = 0;
    virtual bool _readBytes(void* bytes, std::size_t count) = 0;

private:
    bool writeOrdered(std::uint32_t bits);
    bool readOrdered(std::uint32_t& bits);

    JtByteOrder byteOrder_ = s_systemByteOrder;
};
