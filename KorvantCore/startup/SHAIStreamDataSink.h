// A compound-file stream whose written bytes also feed the stream's digest.
#pragma once

#include "KorvantCore/startup/IStreamDataSourceOrSink.h"

class SHAIStreamDataSink : public IStreamDataSourceOrSink {
public:
    SHAIStreamDataSink(CompoundStream& stream, ModelDigest& digest);

    bool write(const std::uint8_t* bytes, std::size_t length) override;
    bool writeTrailer(const std::uint8_t (&crc)[4]) override;
};
