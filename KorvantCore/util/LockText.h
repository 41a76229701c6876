// Lock texts: texts a model stores enciphered (passwords, the sources of encrypted methods),
// written as printable characters that can stand in a quoted string of the keyword text.
// An enciphered record is an 8-byte check block followed by the text with its terminating zero,
// padded with zeros to a multiple of 8 bytes, each part enciphered on its own; deciphering fails
// when the check block does not come back, as it does under a wrong key or for damaged data.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/util/DesKeyPair.h"
#include "KorvantCore/util/SecretText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class KORVANT_CORE_API LockText {
public:
    using Record = std::vector<std::uint8_t>;

    // Six bits a character from "!" on, "~" standing for the double quote and "|" for the
    // backslash, with a line feed after every 61 characters that more follow.
    static std::string toPrintable(const Record& record);
    // Line feeds (and carriage returns) are skipped; none for any other character outside the
    // printable form or a length that no record prints as.
    static std::optional<Record> fromPrintable(std::string_view text);
};

// The enciphered record of the text; none when the cipher library refuses.
KORVANT_CORE_API std::optional<LockText::Record> encryptLockPassword(const DesKeyPair& keys,
                                                                     std::string_view text);
// The text, or none when the record does not decipher under the keys (or the cipher library
// refuses).
KORVANT_CORE_API std::optional<SecretText> decryptLockText(const DesKeyPair& keys,
                                                           const LockText::Record& record);

// The core's key pair for the lock texts of models: the setting "LockKey" of the model-file
// settings when it holds 16 bytes that make two usable keys, else the product's own. Read at
// the first use.
KORVANT_CORE_API const DesKeyPair& systemKeyPair();
// The key pair that wraps the passwords of encrypted methods: the setting "MethodKey" likewise.
KORVANT_CORE_API const DesKeyPair& methodKeyPair();
// Both pairs are read from the settings again at their next use.
KORVANT_CORE_API void rereadKeyPairs();
// False when the cipher library refuses the cipher of lock texts (a configuration without DES).
KORVANT_CORE_API bool cipherAvailable();

// The lock text of a text under the core's key pair, and the text of a lock text; none when it
// does not decipher or the cipher library refuses.
KORVANT_CORE_API std::optional<std::string> encryptToLockText(std::string_view text);
KORVANT_CORE_API std::optional<SecretText> decryptFromLockText(std::string_view lockText);
