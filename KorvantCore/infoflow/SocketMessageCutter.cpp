/*
 * Tells cut whether a text starts with a frame header, reading the hex digits one by one: a whole
 * header starts a frame, a partial one at the end of the bytes waits for more, and none makes the
 * text an ordinary message.
 */
#include "KorvantCore/infoflow/SocketMessageCutter.h"

#include "KorvantBase/HexDigit.h"

namespace {

constexpr std::string_view headerStart = ">SOM";

} // namespace

SocketMessageCutter::HeaderScan
SocketMessageCutter::scanHeader(std::string_view text, std::uint32_t& length, std::size_t& size) {
    if (text.size() < headerStart.size())
        return !text.empty() && headerStart.starts_with(text) ? HeaderScan::partial
                                                              : HeaderScan::none;
    if (!text.starts_with(headerStart))
        return HeaderScan::none;
    std::size_t i = headerStart.size();
    std::uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = hexDigitValue(text[i]);
        if (digit < 0)
            break;
        value = value * 16 + static_cast<std::uint32_t>(digit);
        // Stopping here keeps value * 16 far from overflow, whatever the number of digits.
        if (value > longestFrame)
            return HeaderScan::none;
    }
    // A start that is cut off after at most eight digits, leading zeros included, may go on.
    constexpr std::size_t longestStart = headerStart.size() + 8;
    if (i == text.size())
        return i <= longestStart ? HeaderScan::partial : HeaderScan::none;
    if (i == headerStart.size() || text[i] != '<')
        return HeaderScan::none;
    // For ">SOM1F<" the length is 31 and the size 7.
    length = value;
    size = i + 1;
    return HeaderScan::whole;
}
