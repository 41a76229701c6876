// The texts of a plain mail as SMTP carries them: header texts as encoded words, the body as
// Base64 lines, and the receiver split into its display name and address.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <optional>
#include <string>
#include <string_view>

class KORVANT_CORE_API MailText {
public:
    struct Receiver {
        std::optional<std::string> displayName; // none without angle brackets
        std::string address;                    // with its domain
    };

    // "=?utf-8?Q?...?=" over the UTF-8 bytes: blanks as '_', the others that could end or
    // break the word as "=XX".
    static std::string encodedWord(std::string_view text);
    // Base64 of the bytes in lines of 64 characters, each ended by CR LF.
    static std::string base64Lines(std::string_view bytes);
    // "Name <account>" or "address"; an address without a domain gets "@" and `domain`. None
    // for an empty address or a text holding CR or LF, which would add lines to the mail.
    static std::optional<Receiver> parseReceiver(std::string_view text, std::string_view domain);
};
