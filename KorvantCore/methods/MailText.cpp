/*
 * Turns the parts of a plain mail into the forms SMTP carries, as string functions that share no
 * state and need no order of calls. encodedWord asks keepsInWord byte by byte what may stand as it
 * is, base64Lines wraps the body, and parseReceiver splits and completes the address.
 */
#include "KorvantCore/methods/MailText.h"

#include <cstdio>
#include <openssl/evp.h>
#include <vector>

namespace {

// A multiple of 3, so that '=' padding can appear on the last line alone: 48 / 3 * 4 = 64
// characters.
constexpr std::size_t base64LineBytes = 48; // 64 characters

bool keepsInWord(unsigned char byte) {
    if (byte >= 128)
        return false;
    switch (byte) {
    case ',':
    case '=':
    case '?':
    case '_':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
        return false;
    default:
        return true;
    }
}

} // namespace

std::string MailText::encodedWord(std::string_view text) {
    std::string word = "=?utf-8?Q?";
    for (char c : text) {
        // char may be signed; the cast keeps bytes from 128 up positive for the range test and for
        // %02X, so byte 0xE4 becomes "=E4".
        auto byte = static_cast<unsigned char>(c);
        if (byte == ' ') {
            word += '_';
        } else if (keepsInWord(byte)) {
            word += c;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "=%02X", byte);
            word += hex;
        }
    }
    return word + "?=";
}

std::string MailText::base64Lines(std::string_view bytes) {
    std::string lines;
    // EVP_EncodeBlock adds a terminating zero, hence one byte beyond the 64 characters.
    std::vector<unsigned char> line(4 * base64LineBytes / 3 + 1);
    for (std::size_t at = 0; at < bytes.size(); at += base64LineBytes) {
        std::string_view part = bytes.substr(at, base64LineBytes);
        int length =
            EVP_EncodeBlock(line.data(), reinterpret_cast<const unsigned char*>(part.data()),
                            static_cast<int>(part.size()));
        lines.append(reinterpret_cast<const char*>(line.data()), static_cast<std::size_t>(length));
        lines += "\r\n";
    }
    return lines;
}

std::optional<MailText::Receiver> MailText::parseReceiver(std::string_view text,
                                                          std::string_view domain) {
    if (text.find_first_of("\r\n") != std::string_view::npos)
        return std::nullopt;
    Receiver receiver;
    bool hasDomain = false;
    std::size_t open = text.find('<');
    if (open != std::string_view::npos) {
        std::string_view name = text.substr(0, open);
        // A name of blanks gives npos and so an empty display name, which still differs from none.
        std::size_t end = name.find_last_not_of(" \t\v\f");
        receiver.displayName =
            std::string(name.substr(0, end == std::string_view::npos ? 0 : end + 1));
        std::string_view address = text.substr(open + 1);
        // Without a closing '>' find gives npos, and substr takes the whole rest.
        receiver.address = std::string(address.substr(0, address.find('>')));
        hasDomain = receiver.address.find('@', 1) != std::string::npos;
    } else {
        receiver.address = std::string(text);
        hasDomain = receiver.address.find('@') != std::string::npos;
    }
    if (receiver.address.empty())
        return std::nullopt;
    if (!hasDomain)
        receiver.address += "@" + std::string(domain);
    return receiver;
}
