#include "KorvantCore/util/DesKeyPair.h"

#include <algorithm>
#include <climits>
#include <openssl/crypto.h>
#include <openssl/des.h>
#include <openssl/err.h>
#include <openssl/evp.h>

// The DES string-to-two-keys procedure and the weak-key check exist only in OpenSSL's low-level
// DES interface, which OpenSSL 3 deprecates but keeps.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

bool isUsable(DesKeyPair::Key& key) {
    auto* block = reinterpret_cast<DES_cblock*>(key.data());
    DES_set_odd_parity(block);
    return DES_is_weak_key(block) == 0;
}

void deriveFromPassword(const char* password, DesKeyPair::Key& key1, DesKeyPair::Key& key2) {
    DES_string_to_2keys(password, reinterpret_cast<DES_cblock*>(key1.data()),
                        reinterpret_cast<DES_cblock*>(key2.data()));
}

#pragma GCC diagnostic pop

// One pass of single DES in CBC mode from a zero initial vector. Single DES is only in OpenSSL's
// legacy provider; two-key triple DES with both keys the same is single DES. False when the
// library has no such cipher.
bool pass(const DesKeyPair::Key& key, int encrypt, std::uint8_t* data, std::size_t length) {
    std::uint8_t doubled[16];
    std::copy(key.begin(), key.end(), doubled);
    std::copy(key.begin(), key.end(), doubled + 8);
    const std::uint8_t zeroVector[DesKeyPair::blockSize] = {};
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    bool done =
        context &&
        EVP_CipherInit_ex(context, EVP_des_ede_cbc(), nullptr, doubled, zeroVector, encrypt) &&
        EVP_CIPHER_CTX_set_padding(context, 0);
    OPENSSL_cleanse(doubled, sizeof doubled);
    while (done && length > 0) {
        int part = static_cast<int>(std::min<std::size_t>(length, INT_MAX & ~7));
        int written = 0;
        done = EVP_CipherUpdate(context, data, &written, data, part) && written == part;
        data += part;
        length -= static_cast<std::size_t>(part);
    }
    EVP_CIPHER_CTX_free(context);
    if (!done)
        ERR_clear_error(); // the refusal is answered here, not left for the next caller to find
    return done;
}

} // namespace

std::optional<DesKeyPair> DesKeyPair::fromKeys(const Key& key1, const Key& key2) {
    DesKeyPair pair(key1, key2);
    if (!isUsable(pair.key1_) || !isUsable(pair.key2_))
        return std::nullopt;
    return pair;
}

std::optional<DesKeyPair> DesKeyPair::fromBytes(const std::array<std::uint8_t, 16>& bytes) {
    Key key1, key2;
    std::copy(bytes.begin(), bytes.begin() + 8, key1.begin());
    std::copy(bytes.begin() + 8, bytes.end(), key2.begin());
    std::optional<DesKeyPair> pair = fromKeys(key1, key2);
    OPENSSL_cleanse(key1.data(), key1.size());
    OPENSSL_cleanse(key2.data(), key2.size());
    return pair;
}

std::optional<DesKeyPair> DesKeyPair::fromPassword(const char* password) {
    Key key1{}, key2{};
    deriveFromPassword(password ? password : "", key1, key2);
    std::optional<DesKeyPair> pair = fromKeys(key1, key2);
    OPENSSL_cleanse(key1.data(), key1.size());
    OPENSSL_cleanse(key2.data(), key2.size());
    return pair;
}

DesKeyPair::~DesKeyPair() {
    OPENSSL_cleanse(key1_.data(), key1_.size());
    OPENSSL_cleanse(key2_.data(), key2_.size());
}

bool DesKeyPair::encipher(std::uint8_t* data, std::size_t length) const {
    return pass(key1_, 1, data, length) && pass(key2_, 0, data, length) &&
           pass(key1_, 1, data, length);
}

bool DesKeyPair::decipher(std::uint8_t* data, std::size_t length) const {
    return pass(key1_, 0, data, length) && pass(key2_, 1, data, length) &&
           pass(key1_, 0, data, length);
}
