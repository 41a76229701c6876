#include "KorvantCore/startup/BlockCipher.h"

#include "KorvantCore/startup/AES_Password.h"

#include <climits>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <stdexcept>

struct BlockCipher::Context {
    EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
    ~Context() { EVP_CIPHER_CTX_free(cipher); }
};

namespace {

void expand(EVP_CIPHER_CTX* cipher, const AES_Password& record, int encrypt) {
    AES_Password::Key key = record.key();
    const bool expanded =
        EVP_CipherInit_ex(cipher, EVP_aes_256_ecb(), nullptr, key.data(), nullptr, encrypt) &&
        EVP_CIPHER_CTX_set_padding(cipher, 0);
    // The context holds the expanded key; the plain one goes at once.
    OPENSSL_cleanse(key.data(), key.size());
    if (!expanded)
        throw std::runtime_error("AES-256 is not available");
}

void transform(EVP_CIPHER_CTX* cipher, std::uint8_t* data, std::size_t length) {
    while (length > 0) {
        int part = static_cast<int>(std::min<std::size_t>(length, INT_MAX & ~15));
        int written = 0;
        if (!EVP_CipherUpdate(cipher, data, &written, data, part) || written != part)
            throw std::runtime_error("AES-256 block operation failed");
        data += part;
        length -= static_cast<std::size_t>(part);
    }
}

} // namespace

BlockCipher::BlockCipher() : context_(std::make_unique<Context>()) {
    if (!context_->cipher)
        throw std::bad_alloc();
}

BlockCipher::~BlockCipher() = default;

void BlockCipher::expandEncryptKey(const AES_Password& record) {
    expand(context_->cipher, record, 1);
}

void BlockCipher::expandDecryptKey(const AES_Password& record) {
    expand(context_->cipher, record, 0);
}

void BlockCipher::encryptBlocks(std::uint8_t* data, std::size_t length) {
    transform(context_->cipher, data, length);
}

void BlockCipher::decryptBlocks(std::uint8_t* data, std::size_t length) {
    transform(context_->cipher, data, length);
}
