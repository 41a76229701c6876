#include "KorvantCore/startup/AES_Password.h"

#include "KorvantCore/startup/ModelFileSettings.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace {

// Subtracted from each of the first three little-endian 64-bit words of the key.
constexpr std::uint64_t mask = 0x9E3779B97F4A7C15ull;

std::uint64_t wordAt(const AES_Password::Key& bytes, int index) {
    std::uint64_t word = 0;
    for (int i = 7; i >= 0; --i)
        word = word << 8 | bytes[index * 8 + i];
    return word;
}

void setWord(AES_Password::Key& bytes, int index, std::uint64_t word) {
    for (int i = 0; i < 8; ++i, word >>= 8)
        bytes[index * 8 + i] = static_cast<std::uint8_t>(word);
}

} // namespace

AES_Password::Key AES_Password::key() const {
    Key result = stored;
    for (int i = 0; i < 3; ++i)
        setWord(result, i, wordAt(stored, i) + mask);
    return result;
}

AES_Password AES_Password::fromKey(const Key& key) {
    AES_Password record;
    record.stored = key;
    for (int i = 0; i < 3; ++i)
        setWord(record.stored, i, wordAt(key, i) - mask);
    return record;
}

std::optional<AES_Password> deriveModelKey(std::string_view password) {
    if (password.empty())
        return AES_Password();
    if (password.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return std::nullopt;
    AES_Password::Key key;
    if (!PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                           reinterpret_cast<const unsigned char*>(ModelKeyDerivation::salt.data()),
                           static_cast<int>(ModelKeyDerivation::salt.size()),
                           ModelKeyDerivation::iterations, EVP_sha256(), key.size(), key.data())) {
        OPENSSL_cleanse(key.data(), key.size());
        return std::nullopt;
    }
    // The stored first byte is the key's first byte minus the mask's lowest byte; a key that
    // would store 0 there (and so read as "no password") changes its lowest bit.
    if (static_cast<std::uint8_t>(key[0] - static_cast<std::uint8_t>(mask)) == 0)
        key[0] ^= 1;
    const AES_Password record = AES_Password::fromKey(key);
    OPENSSL_cleanse(key.data(), key.size());
    return record;
}

const char* currentPasswordPlaceholder(const AES_Password& modelKey) {
    return modelKey.isEmpty() ? nullptr : "\x01\x01\x01";
}

namespace {

// The setting, or none when the installation holds no usable one.
std::optional<AES_Password> configuredModelKey() {
    std::optional<std::vector<std::uint8_t>> bytes =
        ModelFileSettings::readBinary(ModelFileSettings::builtinKeyValue, 32);
    if (!bytes || (*bytes)[0] == 0)
        return std::nullopt;
    AES_Password record;
    std::copy(bytes->begin(), bytes->end(), record.stored.begin());
    return record;
}

// The product's own record. It serves only with a warning: every copy of the program holds it.
const AES_Password& defaultModelKey() {
    static const AES_Password record = {{
        0xBC, 0xDE, 0x66, 0xA0, 0x58, 0x61, 0x40, 0x65, 0x04, 0xE2, 0x1B,
        0x73, 0x37, 0x62, 0x7E, 0x9F, 0xA9, 0xD1, 0x2A, 0x9C, 0x9E, 0x49,
        0x72, 0xC8, 0x6A, 0x1B, 0x94, 0xBB, 0x5B, 0x00, 0x55, 0x97,
    }};
    return record;
}

void warnOfDefaultModelKey() {
    ModelFileSettings::warnOfDefaultKey(ModelFileSettings::builtinKeyValue,
                                        "model files encrypted with the built-in key");
}

} // namespace

AES_Password builtinModelKey() {
    if (std::optional<AES_Password> configured = configuredModelKey())
        return *configured;
    warnOfDefaultModelKey();
    return defaultModelKey();
}

bool isBuiltinModelKey(const AES_Password& key) {
    if (std::optional<AES_Password> configured = configuredModelKey())
        return key == *configured;
    if (!(key == defaultModelKey()))
        return false;
    warnOfDefaultModelKey();
    return true;
}
