// Bytes of a file on disk, read from or written to. A file written replaces the file of its name
// only when it is closed after every write succeeded: until then it is written beside it, so a
// write that fails or breaks off leaves the old file as it was.
#pragma once

#include "platform/jt/JtByteStream.h"
#include "platform/jt/JtExport.h"
#include "platform/jt/JtString.h"

#include <cstdio>
#include <memory>

class FileReplacement;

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
    std::unique_ptr<FileReplacement> replacement_;
    bool writeFailed_ = false;
};
