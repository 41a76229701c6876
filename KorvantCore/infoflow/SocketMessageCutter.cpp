#include "KorvantCore/infoflow/SocketMessageCutter.h"

namespace {

constexpr std::string_view headerStart = ">SOM";

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

bool SocketMessageCutter::beginsHeader(std::string_view text) {
    // The start, or all of it and up to eight digits, leading zeros included.
    constexpr std::size_t longestStart = headerStart.size() + 8;
    if (text.empty() || text.size() > longestStart ||
        text.substr(0, headerStart.size()) != headerStart.substr(0, text.size()))
        return false;
    std::uint32_t value = 0;
    for (std::size_t i = headerStart.size(); i < text.size(); ++i) {
        const int digit = hexDigitValue(text[i]);
        if (digit < 0)
            return false;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value <= longestFrame;
}

bool SocketMessageCutter::readHeader(std::string_view text, std::uint32_t& length,
                                     std::size_t& size) {
    if (text.substr(0, headerStart.size()) != headerStart)
        return false;
    std::size_t i = headerStart.size();
    std::uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = hexDigitValue(text[i]);
        if (digit < 0)
            break;
        value = value * 16 + static_cast<std::uint32_t>(digit);
        if (value > longestFrame)
            return false;
    }
    if (i == headerStart.size() || i >= text.size() || text[i] != '<')
        return false;
    length = value;
    size = i + 1;
    return true;
}
