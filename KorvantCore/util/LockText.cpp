#include "KorvantCore/util/LockText.h"

#include "KorvantCore/startup/ModelFileSettings.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <openssl/crypto.h>

namespace {

constexpr int charactersPerLine = 61;
constexpr char firstCharacter = 33;
constexpr std::uint8_t quoteValue = '"' - firstCharacter;
constexpr std::uint8_t backslashValue = '\\' - firstCharacter;

// The value every record starts with before it is enciphered.
constexpr std::array<std::uint8_t, DesKeyPair::blockSize> checkBlock = {0x4B, 0x6F, 0x72, 0x76,
                                                                        0x9A, 0x3C, 0xD1, 0x57};

char characterOf(std::uint8_t value) {
    if (value == quoteValue)
        return '~';
    if (value == backslashValue)
        return '|';
    return static_cast<char>(firstCharacter + value);
}

// The six-bit value of a printable character; -1 for a character outside the form.
int valueOf(char character) {
    if (character == '~')
        return quoteValue;
    if (character == '|')
        return backslashValue;
    int value = static_cast<unsigned char>(character) - firstCharacter;
    if (value < 0 || value > 63 || value == quoteValue || value == backslashValue)
        return -1;
    return value;
}

// The product's own pair serves only with a warning: every copy of the program holds it.
DesKeyPair keyPairOf(std::u16string_view setting, const std::array<std::uint8_t, 16>& builtin,
                     const char* protects) {
    if (auto bytes = ModelFileSettings::readBinary(setting, 16)) {
        std::array<std::uint8_t, 16> configured;
        std::copy(bytes->begin(), bytes->end(), configured.begin());
        std::optional<DesKeyPair> pair = DesKeyPair::fromBytes(configured);
        std::fill(bytes->begin(), bytes->end(), 0);
        configured.fill(0);
        if (pair)
            return *pair;
    }
    ModelFileSettings::warnOfDefaultKey(setting, protects);
    return *DesKeyPair::fromBytes(builtin);
}

// The pairs as read at their first use: the settings are read and parsed once, not at each
// lock text.
struct KeyPairs {
    std::optional<DesKeyPair> system;
    std::optional<DesKeyPair> method;
};

KeyPairs& keyPairs() {
    static KeyPairs pairs;
    return pairs;
}

const DesKeyPair& cached(std::optional<DesKeyPair>& pair, std::u16string_view setting,
                         const std::array<std::uint8_t, 16>& builtin, const char* protects) {
    if (!pair)
        pair = keyPairOf(setting, builtin, protects);
    return *pair;
}

} // namespace

std::string LockText::toPrintable(const Record& record) {
    std::string text;
    std::size_t size = record.size();
    text.reserve(size / 3 * 4 + 3 + size / 45);
    int onLine = 0;
    auto put = [&text, &onLine](std::uint8_t value) {
        if (onLine == charactersPerLine) {
            text += '\n';
            onLine = 0;
        }
        text += characterOf(value);
        ++onLine;
    };
    for (std::size_t i = 0; i < size; i += 3) {
        std::uint8_t b0 = record[i];
        std::uint8_t b1 = i + 1 < size ? record[i + 1] : 0;
        std::uint8_t b2 = i + 2 < size ? record[i + 2] : 0;
        put(b0 & 63);
        put(static_cast<std::uint8_t>((b0 >> 6) | ((b1 & 15) << 2)));
        if (i + 1 < size)
            put(static_cast<std::uint8_t>((b1 >> 4) | ((b2 & 3) << 4)));
        if (i + 2 < size)
            put(static_cast<std::uint8_t>(b2 >> 2));
    }
    return text;
}

std::optional<LockText::Record> LockText::fromPrintable(std::string_view text) {
    Record record;
    record.reserve(text.size() * 3 / 4 + 1);
    std::uint8_t values[4];
    int count = 0;
    auto flush = [&record, &values](int have) {
        record.push_back(static_cast<std::uint8_t>(values[0] | ((values[1] & 3) << 6)));
        if (have > 2)
            record.push_back(static_cast<std::uint8_t>((values[1] >> 2) | ((values[2] & 15) << 4)));
        if (have > 3)
            record.push_back(static_cast<std::uint8_t>((values[2] >> 4) | (values[3] << 2)));
    };
    for (char character : text) {
        if (character == '\n' || character == '\r')
            continue;
        int value = valueOf(character);
        if (value < 0)
            return std::nullopt;
        values[count++] = static_cast<std::uint8_t>(value);
        if (count == 4) {
            flush(4);
            count = 0;
        }
    }
    // A last byte prints as two characters, two bytes as three: one alone is no record.
    if (count == 1)
        return std::nullopt;
    if (count > 1)
        flush(count);
    return record;
}

std::optional<LockText::Record> encryptLockPassword(const DesKeyPair& keys, std::string_view text) {
    std::size_t textSize = (text.size() + 1 + DesKeyPair::blockSize - 1) / DesKeyPair::blockSize *
                           DesKeyPair::blockSize;
    LockText::Record record(DesKeyPair::blockSize + textSize, 0);
    std::copy(checkBlock.begin(), checkBlock.end(), record.begin());
    text.copy(reinterpret_cast<char*>(record.data() + DesKeyPair::blockSize), text.size());
    if (!keys.encipher(record.data(), DesKeyPair::blockSize) ||
        !keys.encipher(record.data() + DesKeyPair::blockSize, textSize)) {
        // The text may still stand in the record unenciphered.
        OPENSSL_cleanse(record.data(), record.size());
        return std::nullopt;
    }
    return record;
}

std::optional<SecretText> decryptLockText(const DesKeyPair& keys, const LockText::Record& record) {
    if (record.size() <= DesKeyPair::blockSize || record.size() % DesKeyPair::blockSize != 0)
        return std::nullopt;
    std::array<std::uint8_t, DesKeyPair::blockSize> check;
    std::copy(record.begin(), record.begin() + DesKeyPair::blockSize, check.begin());
    if (!keys.decipher(check.data(), check.size()) || check != checkBlock)
        return std::nullopt;
    std::size_t textSize = record.size() - DesKeyPair::blockSize;
    // One byte more than the deciphered block: the text ends even when its zero was damaged.
    SecretText text(textSize);
    std::memcpy(text.data(), record.data() + DesKeyPair::blockSize, textSize);
    if (!keys.decipher(reinterpret_cast<std::uint8_t*>(text.data()), textSize))
        return std::nullopt;
    return text;
}

const DesKeyPair& systemKeyPair() {
    static constexpr std::array<std::uint8_t, 16> builtin = {
        0x3E, 0xA1, 0x57, 0x0D, 0xC8, 0x64, 0xB9, 0x2F,
        0x91, 0x4C, 0xE6, 0x1A, 0x75, 0xD3, 0x08, 0xBF,
    };
    return cached(keyPairs().system, ModelFileSettings::lockKeyValue, builtin,
                  "the passwords that models store");
}

const DesKeyPair& methodKeyPair() {
    static constexpr std::array<std::uint8_t, 16> builtin = {
        0x6D, 0x15, 0xF2, 0x8A, 0x43, 0xBE, 0x29, 0xC7,
        0xA4, 0x7B, 0x0E, 0xD9, 0x52, 0x36, 0xEA, 0x81,
    };
    return cached(keyPairs().method, ModelFileSettings::methodKeyValue, builtin,
                  "the passwords of encrypted methods, and so their texts,");
}

void rereadKeyPairs() {
    keyPairs() = {};
}

bool cipherAvailable() {
    return encryptLockPassword(methodKeyPair(), {}).has_value();
}

std::optional<std::string> encryptToLockText(std::string_view text) {
    std::optional<LockText::Record> record = encryptLockPassword(systemKeyPair(), text);
    if (!record)
        return std::nullopt;
    return LockText::toPrintable(*record);
}

std::optional<SecretText> decryptFromLockText(std::string_view lockText) {
    std::optional<LockText::Record> record = LockText::fromPrintable(lockText);
    if (!record)
        return std::nullopt;
    return decryptLockText(systemKeyPair(), *record);
}
