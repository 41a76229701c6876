/*
 * Reads the value from the current user's settings, or makes a random one and stores it when the
 * setting is missing. A stored text passes through narrowed and fromText, a new value through
 * toText and widened. Failures go through failed, which zeroes the value but keeps the setting's
 * name, so the caller gets none together with a message number and a reason.
 */
#include "KorvantCore/startup/SigningValue.h"

#include "KorvantCore/startup/ModelFileSettings.h"
#include "platform/registry/RegistryStore.h"

#include <cstdio>
#include <openssl/rand.h>

namespace {

std::u16string widened(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

// Appends to ascii, and on false leaves there what came before the first character above 0x7F.
bool narrowed(const std::u16string& text, std::string& ascii) {
    for (char16_t c : text) {
        if (c > 0x7F)
            return false;
        ascii += static_cast<char>(c);
    }
    return true;
}

SigningValue::Loaded failed(SigningValue::Loaded loaded, int message, std::string reason) {
    loaded.value = {};
    loaded.message = message;
    loaded.reason = std::move(reason);
    return loaded;
}

} // namespace

bool SigningValue::isNone(const Value& value) {
    return value == Value{};
}

std::string SigningValue::toText(const Value& v) {
    // 38 characters and the closing zero.
    char text[39];
    // The first three groups print their bytes in reverse: bytes 0 to 3 holding 01 02 03 04 give
    // "04030201". The last two groups keep the order.
    std::snprintf(text, sizeof text,
                  "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", v[3],
                  v[2], v[1], v[0], v[5], v[4], v[7], v[6], v[8], v[9], v[10], v[11], v[12], v[13],
                  v[14], v[15]);
    return text;
}

bool SigningValue::fromText(std::string_view text, Value& value) {
    // Byte i of the value is written at position[i], two hexadecimal digits.
    static constexpr int position[16] = {7,  5,  3,  1,  12, 10, 17, 15,
                                         20, 22, 25, 27, 29, 31, 33, 35};
    if (text.size() != 38 || text[0] != '{' || text[37] != '}' || text[9] != '-' ||
        text[14] != '-' || text[19] != '-' || text[24] != '-')
        return false;
    auto digit = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    // Filled apart from value, which stays untouched when a later digit proves bad.
    Value parsed{};
    for (int i = 0; i < 16; ++i) {
        // Byte 0 comes from characters 7 and 8, the end of the first group, which undoes the
        // reversal in toText.
        int high = digit(text[position[i]]), low = digit(text[position[i] + 1]);
        if (high < 0 || low < 0)
            return false;
        parsed[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    value = parsed;
    return true;
}

SigningValue::Loaded SigningValue::load() {
    Loaded loaded;
    std::string key, name;
    narrowed(std::u16string(ModelFileSettings::key), key);
    narrowed(std::u16string(ModelFileSettings::signingValue), name);
    loaded.where = "HKEY_CURRENT_USER\\" + key + "\\" + name;
    RegistryStore::Handle handle;
    if (RegistryStore::createKey(RegistryStore::currentUser, ModelFileSettings::key,
                                 RegistryStore::keyAllAccess, handle) != RegistryStore::success)
        return failed(loaded, 8369, RegistryStore::lastFailure());
    RegistryValue stored;
    RegistryStore::Result result =
        RegistryStore::queryValue(handle, ModelFileSettings::signingValue, stored);
    if (result == RegistryStore::success) {
        std::string text;
        auto* wide = std::get_if<std::u16string>(&stored);
        if (!wide || !narrowed(*wide, text) || !fromText(text, loaded.value))
            loaded = failed(loaded, 8626, "not a GUID");
    } else if (result == RegistryStore::fileNotFound) {
        // Only a missing setting gets a new value; one that is corrupt or can't be read is left as
        // it stands.
        Value fresh;
        if (RAND_bytes(fresh.data(), static_cast<int>(fresh.size())) != 1) {
            loaded = failed(loaded, 8701, "no random bytes");
        } else {
            // Byte 7 opens the third group: its high four bits become 4, so 0xAB turns into 0x4B.
            // The top two bits of byte 8 become 10, so 0xFF turns into 0xBF. These set bits also
            // keep a new value from being all zero, which would mean none.
            fresh[7] = static_cast<std::uint8_t>((fresh[7] & 0x0F) | 0x40); // a version 4 GUID
            fresh[8] = static_cast<std::uint8_t>((fresh[8] & 0x3F) | 0x80);
            // Handed out only once stored, since the next load could not find it again otherwise.
            if (RegistryStore::setValue(handle, ModelFileSettings::signingValue,
                                        widened(toText(fresh))) == RegistryStore::success)
                loaded.value = fresh;
            else
                loaded = failed(loaded, 8701, RegistryStore::lastFailure());
        }
    } else {
        loaded = failed(loaded, 8369, RegistryStore::lastFailure());
    }
    RegistryStore::closeKey(handle);
    return loaded;
}
