/*
 * Encrypts what is written to a compound-file stream and decrypts what is read from it, in place
 * and in whole blocks. write feeds the digest with plain bytes, sends full blocks through
 * writeEncrypted and keeps the rest in pending_, which writeTrailer finally joins with the CRC.
 * writeTrailer therefore has to be the last write.
 */
#include "KorvantCore/startup/EncryptedIStreamDataSourceOrSink.h"

#include "KorvantCore/startup/ModelDigest.h"

#include <algorithm>

EncryptedIStreamDataSourceOrSink::EncryptedIStreamDataSourceOrSink(
    CompoundStream& stream, std::unique_ptr<BlockCipher> cipher, ModelDigest* digest)
    : IStreamDataSourceOrSink(stream), cipher_(std::move(cipher)) {
    setDigest(digest);
}

std::size_t EncryptedIStreamDataSourceOrSink::read(std::uint8_t* buffer) {
    std::size_t count = IStreamDataSourceOrSink::read(buffer);
    if (count % BlockCipher::blockSize != 0) {
        failed_ = true; // cut off inside a block: nothing beyond the bytes read is decrypted
        return 0;
    }
    cipher_->decryptBlocks(buffer, count);
    return count;
}

bool EncryptedIStreamDataSourceOrSink::writeEncrypted(std::uint8_t* blocks, std::size_t length) {
    cipher_->encryptBlocks(blocks, length);
    return IStreamDataSourceOrSink::write(blocks, length);
}

bool EncryptedIStreamDataSourceOrSink::write(const std::uint8_t* bytes, std::size_t length) {
    if (digest_)
        digest_->add(bytes, length);
    constexpr std::size_t block = BlockCipher::blockSize;
    // Fewer than a block is ever left pending. With 5 bytes pending, 40 new ones first give 11 to
    // complete that block, then 16 are written and 13 stay behind.
    if (pendingCount_ + length < block) {
        std::copy_n(bytes, length, pending_ + pendingCount_);
        pendingCount_ += length;
        return !failed_;
    }
    if (pendingCount_ > 0) {
        std::size_t fill = block - pendingCount_;
        std::copy_n(bytes, fill, pending_ + pendingCount_);
        bytes += fill;
        length -= fill;
        pendingCount_ = 0;
        writeEncrypted(pending_, block);
    }
    while (length >= block) {
        // The cipher works in place and the caller's bytes are const, hence the copy, in portions
        // rounded down to whole blocks.
        std::size_t part = std::min(length, sizeof scratch_) / block * block;
        std::copy_n(bytes, part, scratch_);
        writeEncrypted(scratch_, part);
        bytes += part;
        length -= part;
    }
    std::copy_n(bytes, length, pending_);
    pendingCount_ = length;
    return !failed_;
}

bool EncryptedIStreamDataSourceOrSink::writeTrailer(const std::uint8_t (&crc)[4]) {
    constexpr std::size_t block = BlockCipher::blockSize;
    std::uint8_t tail[2 * block] = {};
    std::copy_n(pending_, pendingCount_, tail);
    std::copy_n(crc, sizeof crc, tail + pendingCount_);
    std::size_t length = pendingCount_ + sizeof crc > block ? 2 * block : block;
    // Only the CRC and the zeros are added, as write has already added the pending bytes.
    if (digest_)
        digest_->add(tail + pendingCount_, length - pendingCount_);
    pendingCount_ = 0;
    return writeEncrypted(tail, length);
}
