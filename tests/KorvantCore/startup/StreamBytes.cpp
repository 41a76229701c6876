#include "tests/KorvantCore/startup/StreamBytes.h"

#include <algorithm>
#include <zlib.h>

Bytes deflatePayload(std::string_view text) {
    z_stream zs{};
    if (deflateInit2(&zs, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    Bytes out(deflateBound(&zs, text.size()));
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    bool ended = deflate(&zs, Z_FINISH) == Z_STREAM_END;
    out.resize(ended ? zs.total_out : 0);
    deflateEnd(&zs);
    uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return out;
}

Bytes plainStream(std::string_view text) {
    Bytes stream = {0x1F, 0x8B, 0x08, 0, 0, 0, 0, 0, 0, 0};
    Bytes payload = deflatePayload(text);
    stream.insert(stream.end(), payload.begin(), payload.end());
    return stream;
}

Bytes fuzzStream(const std::uint8_t* data, std::size_t size) {
    const bool wholeStream = size >= 2 && data[0] == 0x1F && data[1] == 0x8B;
    return wholeStream ? Bytes(data, data + size)
                       : plainStream({reinterpret_cast<const char*>(data), size});
}

std::size_t MemorySource::read(std::uint8_t* buffer) {
    std::size_t count = std::min(blockSize, bytes_.size() - position_);
    std::copy_n(bytes_.data() + position_, count, buffer);
    position_ += count;
    return count;
}
