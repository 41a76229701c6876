// A compound-file stream encrypted in independent 16-byte blocks. Writing keeps the bytes that
// do not fill a block until more come or the trailer pads them; reading decrypts whole blocks
// and fails on a stream cut off inside one.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/startup/BlockCipher.h"
#include "KorvantCore/startup/IStreamDataSourceOrSink.h"

#include <memory>

class KORVANT_CORE_API EncryptedIStreamDataSourceOrSink : public IStreamDataSourceOrSink {
public:
    // The cipher's key is expanded for the direction the stream is used in.
    EncryptedIStreamDataSourceOrSink(CompoundStream& stream, std::unique_ptr<BlockCipher> cipher,
                                     ModelDigest* digest);

    std::size_t read(std::uint8_t* buffer) override;
    bool write(const std::uint8_t* bytes, std::size_t length) override;
    // Pads the pending bytes and the CRC with zeros to one block, or two when more than 12
    // bytes were pending.
    bool writeTrailer(const std::uint8_t (&crc)[4]) override;

private:
    bool writeEncrypted(std::uint8_t* blocks, std::size_t length);

    std::unique_ptr<BlockCipher> cipher_;
    std::uint8_t pending_[BlockCipher::blockSize];
    std::size_t pendingCount_ = 0;
    std::uint8_t scratch_[blockSize];
};
