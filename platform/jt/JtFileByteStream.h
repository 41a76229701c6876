// Bytes of a file on disk, read from or written to (a file written is created or emptied).
#pragma once

#include "platform/jt/JtByteStream.h"
#include "platform/jt/JtExport.h"
#include "platform/jt/JtString.h"

#include <cstdio>

class JT_API JtFileByteStream : public JtByteStream {
public:
    JtFileByteStream(const JtString& fileName, bool forReading);
    ~JtFileByteStream() override;

    bool open() override;
    bool close() override;
    bool readBytes(void* bytes, std::size_t count) override;
    bool writeBytes(const void* bytes, std::size_t count) override;

private:
    JtString fileName_;
    bool forReading_;
    std::FILE* file_ = nullptr;
};
