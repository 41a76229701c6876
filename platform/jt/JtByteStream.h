// A source or sink of bytes that a data stream reads or writes through: opened before use,
// locked by one user at a time, closed at the end. Each operation answers false, after
// reporting through JtErrorState, when it cannot do its work.
#pragma once

#include "platform/jt/JtExport.h"

#include <cstddef>
#include <mutex>

class JT_API JtByteStream {
public:
    JtByteStream() = default;
    JtByteStream(const JtByteStream&) = delete;
    JtByteStream& operator=(const JtByteStream&) = delete;
    virtual ~JtByteStream();

    virtual bool open() = 0;
    virtual bool close() = 0;
    bool lock();
    bool unlock();

    // Exactly `count` bytes, or false (nothing more to read is a failure as well).
    virtual bool readBytes(void* bytes, std::size_t count) = 0;
    virtual bool writeBytes(const void* bytes, std::size_t count) = 0;

private:
    std::mutex user_;
};
