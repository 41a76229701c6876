/*
 * Passes compressed bytes to and from a compound-file stream. The first failure is kept in
 * failed_, after which reads give 0 bytes and writes are refused without touching the stream.
 */
#include "KorvantCore/startup/IStreamDataSourceOrSink.h"

#include "platform/storage/CompoundStream.h"

std::size_t IStreamDataSourceOrSink::read(std::uint8_t* buffer) {
    if (failed_)
        return 0;
    std::size_t count = stream_.read(buffer, blockSize);
    if (stream_.failed())
        failed_ = true;
    return failed_ ? 0 : count;
}

bool IStreamDataSourceOrSink::write(const std::uint8_t* bytes, std::size_t length) {
    if (failed_ || !stream_.write(bytes, length))
        failed_ = true;
    return !failed_;
}

bool IStreamDataSourceOrSink::writeTrailer(const std::uint8_t (&crc)[4]) {
    // The qualified name bypasses virtual dispatch, so an override of write in a subclass does not
    // see the trailer.
    return IStreamDataSourceOrSink::write(crc, sizeof crc);
}

bool IStreamDataSourceOrSink::writeAt(std::uint64_t offset, const std::uint8_t* bytes,
                                      std::size_t length) {
    // Remembered so that later writes append again after the patch.
    std::uint64_t end = stream_.size();
    if (failed_ || !stream_.seek(offset) || !stream_.write(bytes, length) || !stream_.seek(end))
        failed_ = true;
    return !failed_;
}

std::uint64_t IStreamDataSourceOrSink::totalSize() const {
    return stream_.size();
}

std::uint64_t IStreamDataSourceOrSink::bytesRead() const {
    return stream_.position();
}
