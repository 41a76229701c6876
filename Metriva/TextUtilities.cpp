/*
 * Turns caller text into UTF-8, checks keys, names and versions, picks a service address and
 * builds encoded text, UUIDs and time stamps. normaliseInput trims first, then checks the
 * encoding, and converts only what fails the check. chooseServiceUrl reads the shared flags, notes
 * the winning source in the statistics and logs addresses through maskedAddress.
 */
#include "TextUtilities.h"

#include "MetrivaLog.h"
#include "MetrivaStatistics.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

namespace Metriva {
namespace {

bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Gives 0 for a byte that cannot lead a sequence: 0x80 to 0xBF, and 0xF8 upward.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC0 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF7)
        return 4;
    return 0;
}

// Checks structure: a lead byte, then as many bytes from 0x80 to 0xBF as it calls for. Empty text
// passes.
bool isUtf8(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        const int length = sequenceLength(static_cast<unsigned char>(text[at]));
        // A sequence cut off by the end of the text fails here, before the loop below could read
        // past it.
        if (length == 0 || at + length > text.size())
            return false;
        for (int follow = 1; follow < length; ++follow) {
            const auto byte = static_cast<unsigned char>(text[at + follow]);
            if (byte < 0x80 || byte > 0xBF)
                return false;
        }
        at += length;
    }
    return true;
}

std::string latin1ToUtf8(const std::string& text) {
    std::string result;
    // The worst case, as a byte from 0x80 upward becomes two.
    result.reserve(text.size() * 2);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            result += c;
        } else {
            // Example: 0xE9 gives 0xC0 + 3 = 0xC3, then 0x80 + 0x29 = 0xA9.
            result += static_cast<char>(0xC0 + (byte >> 6));
            result += static_cast<char>(0x80 + (byte & 0x3F));
        }
    }
    return result;
}

bool isAsciiAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

ServiceAddressFlags& serviceAddressFlags() {
    // Built on first use; callers get the one shared object by reference, so a change to it
    // reaches later calls.
    static ServiceAddressFlags flags;
    return flags;
}

std::string normaliseInput(const char* text, bool trim) {
    std::string result = text == nullptr ? std::string() : std::string(text);
    if (trim) {
        std::size_t first = 0;
        while (first < result.size() && isWhiteSpace(result[first]))
            ++first;
        std::size_t last = result.size();
        // Stopping at first makes text of white space alone come out empty: for two blanks, first
        // and last are both 2.
        while (last > first && isWhiteSpace(result[last - 1]))
            --last;
        result = result.substr(first, last - first);
    }
    if (isUtf8(result))
        return result;
    logWarn("String contains non-UTF-8 characters");
    return latin1ToUtf8(result);
}

// The limit counts bytes, so a character outside ASCII uses up two or more.
bool isValidKey(const std::string& text) {
    return !text.empty() && text.size() <= 255;
}

bool isValidProductName(const std::string& text) {
    if (text.empty() || text.size() > 32)
        return false;
    for (const char c : text)
        if (!isAsciiAlphanumeric(c) && c != '.')
            return false;
    return true;
}

// Unlike a product name, a version may be empty and may hold any characters.
bool isValidVersion(const std::string& text) {
    return text.size() <= 32;
}

std::string chooseServiceUrl(const std::string& override, const char* environmentVariableName,
                             const std::string& serverValue, const std::string& external,
                             const std::string& internal, const std::string& development) {
    auto& source = statistics().urlSource;
    if (!override.empty()) {
        source = 1;
        return override;
    }
    const char* fromEnvironment = std::getenv(environmentVariableName);
    // A variable that is set but empty counts as not set.
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
        source = 2;
        return fromEnvironment;
    }
    if (!serverValue.empty()) {
        source = 3;
        logNote("Using config URL %s", maskedAddress(serverValue).c_str());
        return serverValue;
    }
    // Development wins when both flags are set.
    if (serviceAddressFlags().development) {
        source = 4;
        logNote("Using development URL %s", maskedAddress(development).c_str());
        return development;
    }
    if (serviceAddressFlags().internal) {
        source = 5;
        logNote("Using internal URL %s", maskedAddress(internal).c_str());
        return internal;
    }
    source = 6;
    logNote("Using external URL %s", maskedAddress(external).c_str());
    return external;
}

std::string maskedAddress(const std::string& address) {
    const std::size_t scheme = address.find("://");
    // The 3 keeps the "://" itself; text without one shows as "***" alone.
    return (scheme == std::string::npos ? std::string() : address.substr(0, scheme + 3)) + "***";
}

std::string percentEncode(const std::string& text) {
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string result;
    for (const char c : text) {
        if (isAsciiAlphanumeric(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            result += c;
        } else {
            // Unsigned, since a negative char would index outside the digits. Example: a blank,
            // 0x20, becomes "%20".
            const auto byte = static_cast<unsigned char>(c);
            result += '%';
            result += hexDigits[byte >> 4];
            result += hexDigits[byte & 0x0F];
        }
    }
    return result;
}

std::string newUuidText() {
    // One generator per thread, seeded once, so no lock is needed.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    unsigned char bytes[16];
    // Two 64-bit draws fill the 16 bytes, lowest byte first.
    for (int at = 0; at < 16; at += 8) {
        const auto word = generator();
        for (int byte = 0; byte < 8; ++byte)
            bytes[at + byte] = static_cast<unsigned char>(word >> (8 * byte));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4: random
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // the standard variant
    // 32 digits, 4 hyphens and the terminator.
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

std::string localTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The result goes into this call's own structure, so threads do not share a buffer.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    // Minutes west of UTC, daylight saving time included.
    const long minutesWest = -local.tm_gmtoff / 60;
    std::string stamp = text;
    if (minutesWest == 0)
        return stamp + "Z";
    // East of UTC the minutes are negative and the sign printed is '+'. Example: an offset of 7200
    // seconds gives -120 and "+02:00"; -12600 gives 210 and "-03:30".
    const long magnitude = minutesWest < 0 ? -minutesWest : minutesWest;
    char offset[32];
    std::snprintf(offset, sizeof offset, "%c%02ld:%02ld", minutesWest < 0 ? '+' : '-',
                  magnitude / 60, magnitude % 60);
    return stamp + offset;
}

double nowSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace Metriva
