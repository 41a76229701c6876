#include "KorvantCore/infoflow/SocketMessageCutter.h"

namespace {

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

bool SocketMessageCutter::readHeader(std::string_view text, std::uint32_t& length,
                                     std::size_t& size) {
    constexpr std::string_view start = ">SOM";
    if (text.substr(0, start.size()) != start)
        return false;
    std::size_t i = start.size();
    std::uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = hexDigitValue(text[i]);
        if (digit < 0)
            break;
        value = value * 16 + static_cast<std::uint32_t>(digit);
        if (value > longestFrame)
            return false;
    }
    if (i == start.size() || i >= text.size() || text[i] != '<')
        return false;
    length = value;
    size = i + 1;
    return true;
}
