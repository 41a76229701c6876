// AES-256 over independent 16-byte blocks (no chaining), the cipher of encrypted model streams.
// One object per stream; expanding a key record prepares it for one direction.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <memory>

struct AES_Password;

class KORVANT_CORE_API BlockCipher {
public:
    static constexpr std::size_t blockSize = 16;

    BlockCipher();
    ~BlockCipher();
    BlockCipher(const BlockCipher&) = delete;
    BlockCipher& operator=(const BlockCipher&) = delete;

    void expandEncryptKey(const AES_Password& record);
    void expandDecryptKey(const AES_Password& record);
    // In place; `length` is a multiple of the block size.
    void encryptBlocks(std::uint8_t* data, std::size_t length);
    void decryptBlocks(std::uint8_t* data, std::size_t length);

private:
    struct Context;
    std::unique_ptr<Context> context_;
};
