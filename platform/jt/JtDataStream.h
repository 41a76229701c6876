// A data stream over a byte stream that the caller owns and opens.
#pragma once

#include "platform/jt/JtBaseDataStream.h"
#include "platform/jt/JtByteStream.h"
#include "platform/jt/JtExport.h"

class JT_API JtDataStream : public JtBaseDataStream {
public:
    explicit JtDataStream(JtByteStream* bytes) : bytes_(bytes) {}

protected:
    bool _writeBytes(const void* bytes, std::size_t count) override {
        return bytes_->writeBytes(bytes, count);
    }
    bool _readBytes(void* bytes, std::size_t count) override {
        return bytes_->readBytes(bytes, count);
    }

private:
    JtByteStream* bytes_;
};
