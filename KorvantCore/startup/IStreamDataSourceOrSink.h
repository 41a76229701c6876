// Compressed keyword text in a stream of a compound file. The stream belongs to the compressed
// stream that opened it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/startup/DataSourceOrSink.h"

class CompoundStream;

class KORVANT_CORE_API IStreamDataSourceOrSink : public DataSourceOrSink {
public:
    explicit IStreamDataSourceOrSink(CompoundStream& stream) : stream_(stream) {}

    std::size_t read(std::uint8_t* buffer) override;
    bool write(const std::uint8_t* bytes, std::size_t length) override;
    bool writeTrailer(const std::uint8_t (&crc)[4]) override;
    bool writeAt(std::uint64_t offset, const std::uint8_t* bytes, std::size_t length) override;
    // The compound file commits the stream when it is written out.
    bool close() override { return !failed_; }
    std::uint64_t totalSize() const override;
    std::uint64_t bytesRead() const override;

protected:
    CompoundStream& stream_;
};
