// The key record of an encrypted model stream: the AES-256 key in a masked form, so that a
// record that leaks into a memory dump is not the key itself. A record whose first stored byte
// is 0 means "no password".
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

struct KORVANT_CORE_API AES_Password {
    using Key = std::array<std::uint8_t, 32>;

    Key stored{};

    bool isEmpty() const { return stored[0] == 0; }
    // The AES-256 key that the record stands for.
    Key key() const;
    static AES_Password fromKey(const Key& key);
    friend bool operator==(const AES_Password&, const AES_Password&) = default;
};

// The key record of a typed password: PBKDF2-HMAC-SHA-256 over the password with the fixed salt
// and iteration count below. Never empty for a password that is not empty; the empty password
// gives the empty record. None when the cipher library refuses the derivation.
KORVANT_CORE_API std::optional<AES_Password> deriveModelKey(std::string_view password);
// What a method that was given a password reports when the derivation answers none.
inline constexpr const char* passwordRefusedByCipherText =
    "The password cannot be used: the cipher library refuses to derive its key.";

// What the password dialog shows for the model's password: none without one, otherwise three
// bytes of value 1, never the password itself.
KORVANT_CORE_API const char* currentPasswordPlaceholder(const AES_Password& modelKey);

namespace ModelKeyDerivation {
inline constexpr std::string_view salt = "Quandrel Korvant model key 18.0";
inline constexpr int iterations = 600000; // OWASP's count for PBKDF2-HMAC-SHA-256
} // namespace ModelKeyDerivation

// The installation's built-in key record, which streams with key kind 1 are encrypted with: the
// setting ModelFileSettings::builtinKeyValue (32 bytes, binary; the current user's, else the
// machine's), so that installations that exchange such files can agree on one; else the
// product's default, with a warning on the console.
KORVANT_CORE_API AES_Password builtinModelKey();
// Whether the record is the built-in one; the warning comes only when it is the default.
KORVANT_CORE_API bool isBuiltinModelKey(const AES_Password& key);
