/*
 * Adds each block to the digest before the base class writes it, so the digest takes the bytes in
 * write order, the trailer's four included.
 */
#include "KorvantCore/startup/SHAIStreamDataSink.h"

#include "KorvantCore/startup/ModelDigest.h"

SHAIStreamDataSink::SHAIStreamDataSink(CompoundStream& stream, ModelDigest& digest)
    : IStreamDataSourceOrSink(stream) {
    setDigest(&digest);
}

bool SHAIStreamDataSink::write(const std::uint8_t* bytes, std::size_t length) {
    digest_->add(bytes, length);
    return IStreamDataSourceOrSink::write(bytes, length);
}

bool SHAIStreamDataSink::writeTrailer(const std::uint8_t (&crc)[4]) {
    return write(crc, sizeof crc);
}
