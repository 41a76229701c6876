/*
 * Reads from a view that it does not copy and appends writes to a separate string, so what is
 * written cannot be read back through the same stream.
 */
#include "platform/jt/JtMemoryByteStream.h"

#include "platform/jt/JtErrorState.h"

#include <cstring>

JtMemoryByteStream::JtMemoryByteStream(std::string_view bytes) : toRead_(bytes) {}

bool JtMemoryByteStream::open() {
    readPosition_ = 0;
    return true;
}

bool JtMemoryByteStream::close() {
    return true;
}

bool JtMemoryByteStream::readBytes(void* bytes, std::size_t count) {
    // Subtracting avoids the overflow that adding count to the position could cause; with 10 bytes
    // and position 8, a count of 3 is refused and the position stays at 8.
    if (count > toRead_.size() - readPosition_) {
        JtErrorState::throwStdError("JtMemoryByteStream", "readBytes", "the bytes end too early",
                                    5);
        return false;
    }
    std::memcpy(bytes, toRead_.data() + readPosition_, count);
    readPosition_ += count;
    return true;
}

bool JtMemoryByteStream::writeBytes(const void* bytes, std::size_t count) {
    written_.append(static_cast<const char*>(bytes), count);
    return true;
}
