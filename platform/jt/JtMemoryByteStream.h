// Bytes held in memory: read from the bytes given, or written to a buffer the caller takes.
#pragma once

#include "platform/jt/JtByteStream.h"
#include "platform/jt/JtExport.h"

#include <string>
#include <string_view>

class JT_API JtMemoryByteStream : public JtByteStream {
public:
    // Reads the bytes given; they must outlive the stream.
    explicit JtMemoryByteStream(std::string_view bytes);
    // Writes into an empty buffer.
    JtMemoryByteStream() = default;

    bool open() override;
    bool close() override;
    bool readBytes(void* bytes, std::size_t count) override;
    bool writeBytes(const void* bytes, std::size_t count) override;

    const std::string& written() const { return written_; }

    // Forgets what was written, for a stream that is written anew for every frame.
    void clearWritten() { written_.clear(); }

private:
    std::string_view toRead_;
    std::size_t readPosition_ = 0;
    std::string written_;
};
