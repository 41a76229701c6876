#include "gantt/DialogNumbers.h"

#include <algorithm>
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

std::string cutUtf8(const QString& text, std::size_t bytes) {
    std::string utf8 = text.toStdString();
    if (utf8.size() <= bytes)
        return utf8;
    std::size_t cut = bytes;
    // Back over continuation bytes to the first byte of the character that would be split.
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
        --cut;
    utf8.resize(cut);
    return utf8;
}

} // namespace gantt
