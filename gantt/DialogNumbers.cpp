#include "gantt/DialogNumbers.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdlib>

namespace gantt {

int clampedNumber(const QString& text, int low, int high, int fallback) {
    const QByteArray bytes = text.toUtf8();
    const char* begin = bytes.constData();
    char* end = nullptr;
    // Out of range the reader gives the largest number of its sign, which clamps as it should.
    const long long value = std::strtoll(begin, &end, 10);
    if (end == begin)
        return fallback;
    return static_cast<int>(std::clamp<long long>(value, low, high));
}

std::string cutUtf8(std::string text, std::size_t bytes) {
    if (text.size() <= bytes)
        return text;
    std::size_t cut = bytes;
    // Back over continuation bytes to the first byte of the character that would be split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    text.resize(cut);
    return text;
}

std::string fixedDecimals(double value) {
    // Room for the digits of the largest double and six decimals.
    char text[400];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    return std::string(text, written.ptr);
}

std::optional<double> leadingNumber(const std::string& text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    char* end = nullptr;
    const double value = strtod_l(text.c_str(), &end, cLocale);
    if (end == text.c_str())
        return std::nullopt;
    return value;
}

} // namespace gantt
