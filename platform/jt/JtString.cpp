/*
 * Converts the toolkit's UTF-16 text from and to UTF-8 and to one byte per character, and hashes,
 * cuts and splits it as a path. Decoding and encoding go through single code points, with
 * surrogate pairs joined or split on the UTF-16 side. Broken input does not fail: it turns into a
 * replacement character and the conversion goes on. The path methods change the text in place and
 * return it, so calls can be chained.
 */
#include "platform/jt/JtString.h"

#include <algorithm>

namespace {

constexpr char16_t replacement = 0xFFFD;

// The code point starting at `at`, which moves behind it; U+FFFD for a broken sequence, of
// which one byte is taken.
char32_t decodeUtf8(std::string_view utf8, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(utf8[at++]);
    if (lead < 0x80)
        return lead;
    // The number of bytes after the lead. Continuation bytes and the leads C0 and C1, which could
    // only start overlong forms, give -1; leads from F5 up fall into the 2 here and are turned
    // away by the next test.
    int trailing = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (trailing < 0 || lead >= 0xF5 || at + trailing > utf8.size())
        return replacement;
    // Keeps the lead's payload: 5, 4 or 3 bits for 1, 2 or 3 trailing bytes. E2 82 AC starts with
    // 2, becomes 0x82 and ends as 0x20AC.
    char32_t point = lead & (0x3F >> trailing);
    for (int i = 0; i < trailing; ++i) {
        const auto next = static_cast<unsigned char>(utf8[at + i]);
        // Returns with only the lead taken, so the byte that broke the sequence is decoded afresh
        // as a possible lead.
        if ((next & 0xC0) != 0x80)
            return replacement;
        point = point << 6 | (next & 0x3F);
    }
    // The least code point for each number of trailing bytes. E0 80 80 decodes to 0, below 0x800,
    // and is refused as overlong.
    static constexpr char32_t shortest[] = {0, 0x80, 0x800, 0x10000};
    if (point < shortest[trailing] || point > 0x10FFFF || (point >= 0xD800 && point < 0xE000))
        return replacement;
    at += trailing;
    return point;
}

void appendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | point >> 6);
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | point >> 12);
        out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | point >> 18);
        out += static_cast<char>(0x80 | (point >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

} // namespace

JtString JtString::fromUtf8(std::string_view utf8) {
    std::u16string text;
    // Enough for any input: no sequence gives more units than it has bytes.
    text.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t point = decodeUtf8(utf8, at);
        if (point < 0x10000) {
            text += static_cast<char16_t>(point);
        } else {
            // Ten bits go into each surrogate: 0x1F600 less 0x10000 is 0xF600, which gives D83D
            // and DE00.
            text += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        }
    }
    return JtString(std::move(text));
}

std::string JtString::toUtf8() const {
    std::string out;
    out.reserve(text_.size());
    for (std::size_t i = 0; i < text_.size(); ++i) {
        const char16_t unit = text_[i];
        if (isHighSurrogate(unit) && i + 1 < text_.size() && isLowSurrogate(text_[i + 1])) {
            // Joins the pair and steps over its second unit: D83D DE00 gives 0x10000 + 0xF400 +
            // 0x200 = 0x1F600.
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text_[++i] - 0xDC00));
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            // A surrogate without its partner has no UTF-8 form.
            appendUtf8(out, replacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::uint32_t JtString::hash() const {
    std::uint32_t value = 2166136261u;
    for (char16_t unit : text_) {
        // The low byte goes first whatever the machine's byte order, and the product wraps at 32
        // bits.
        value = (value ^ (unit & 0xFF)) * 16777619u;
        value = (value ^ (unit >> 8)) * 16777619u;
    }
    return value;
}

std::int32_t JtString::findLast(char16_t unit) const {
    const std::size_t found = text_.rfind(unit);
    return found == std::u16string::npos ? -1 : static_cast<std::int32_t>(found);
}

JtString JtString::subString(std::int32_t start, std::int32_t count) const {
    if (start < 0 || start >= length())
        return {};
    return JtString(text_.substr(start, count < 0 ? std::u16string::npos : count));
}

bool JtString::toBuffer(char* buffer, std::int32_t size) const {
    if (!buffer || size < 1)
        return false;
    const std::string utf8 = toUtf8();
    // One byte is kept for the terminator. A text of one ASCII letter and one two-byte character
    // with size 3 is first cut at 2, inside the character, then backed up to 1.
    std::size_t length = std::min(utf8.size(), static_cast<std::size_t>(size - 1));
    // Back up over continuation bytes so that the cut leaves whole characters.
    if (length < utf8.size())
        while (length > 0 && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80)
            --length;
    utf8.copy(buffer, length);
    buffer[length] = '\0';
    return true;
}

namespace {
std::size_t lastSeparator(const std::u16string& text) {
    return text.find_last_of(u"/\\");
}
} // namespace

JtString& JtString::basename() {
    const std::size_t separator = lastSeparator(text_);
    // A path that ends in a separator leaves the empty text.
    if (separator != std::u16string::npos)
        text_.erase(0, separator + 1);
    return *this;
}

JtString& JtString::dirname() {
    const std::size_t separator = lastSeparator(text_);
    if (separator == std::u16string::npos)
        text_ = u".";
    else
        text_.erase(separator == 0 ? 1 : separator);
    return *this;
}

JtString& JtString::removeExtension() {
    const std::size_t separator = lastSeparator(text_);
    const std::size_t partStart = separator == std::u16string::npos ? 0 : separator + 1;
    const std::size_t dot = text_.rfind(u'.');
    // The dot must lie behind the start of the last part: "a.b/c" and "a/.b" stay as they are,
    // "a.tar.gz" becomes "a.tar".
    if (dot != std::u16string::npos && dot > partStart)
        text_.erase(dot);
    return *this;
}

std::string Jt::convertToMBCS(const JtString& text) {
    std::string bytes;
    bytes.reserve(text.text().size());
    const std::u16string& units = text.text();
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        // A surrogate pair is one character beyond the page.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000)
            ++i;
        // For a pair the unit is still its first half, so the pair gives a single '?', as does a
        // lone surrogate.
        bytes += unit < 0x100 ? static_cast<char>(unit) : '?';
    }
    return bytes;
}
