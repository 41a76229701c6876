/*
 * Implements a byte string whose stored size can lag behind its content, because buffer() hands
 * out raw storage for others to write into. Methods that need the length go through str(), which
 * first cuts the characters at their first NUL and clears the flag; methods that replace the whole
 * content clear the flag themselves. Searches run on the C string, so they see nothing past a NUL.
 * Code that edits chars_ directly must have settled the length beforehand.
 */
#include "Meshvert/frontend/Text.h"

#include "Meshvert/frontend/MultibyteChars.h"

#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <istream>
#include <ostream>

namespace meshvert {

namespace {

// Blanks and punctuation an identifier leaves out (not the underscore).
constexpr const char* nonIdentifierChars = " \n\r\t`~!@#$%^&*()-+=\"\\':;,./<>?|[]{}";

// The longest output is a float printed with "%f": sign, 39 digits, point and 6 decimals make 47
// characters, which fit with the terminator.
template <class Number> void appendNumber(Text& text, const char* format, Number value) {
    char digits[64];
    std::snprintf(digits, sizeof digits, format, value);
    text += static_cast<const char*>(digits);
}

} // namespace

Text::Text(const char* s) : chars_(s ? s : "") {}

Text::Text(int capacity) {
    chars_.reserve(capacity > 0 ? static_cast<std::size_t>(capacity) : 0);
}

Text::Text(Text&& other) noexcept
    : chars_(std::move(other.chars_)), lengthUnknown_(other.lengthUnknown_) {
    other.chars_.clear();
    other.lengthUnknown_ = false;
}

Text& Text::operator=(Text&& other) noexcept {
    // The old content goes to other by the swap and is then cleared there, so other ends up empty.
    swap(other);
    other.clear();
    return *this;
}

Text& Text::operator=(const char* s) {
    // Assigning the text's own characters changes nothing, and a pending length stays pending.
    if (s == chars_.c_str())
        return *this;
    chars_.assign(s ? s : "");
    lengthUnknown_ = false;
    return *this;
}

std::string& Text::str() {
    if (lengthUnknown_) {
        // After buffer(256) and writing "abc", the 256 stored bytes shrink to 3 here.
        chars_.resize(std::strlen(chars_.c_str()));
        lengthUnknown_ = false;
    }
    return chars_;
}

const std::string& Text::str() const {
    // Even a const read may have to trim, which is why both fields are mutable.
    return const_cast<Text*>(this)->str();
}

void Text::assign(const char* s, int count) {
    chars_.assign(s, count < 0 ? std::strlen(s) : static_cast<std::size_t>(count));
    lengthUnknown_ = false;
}

void Text::swap(Text& other) noexcept {
    chars_.swap(other.chars_);
    std::swap(lengthUnknown_, other.lengthUnknown_);
}

const char* Text::c_str() const {
    return chars_.c_str();
}

int Text::length() const {
    return static_cast<int>(str().size());
}

bool Text::isBlank() const {
    // strchr also matches its terminator, so a NUL byte would count as blank. An empty text is
    // blank.
    for (const char c : str())
        if (!std::strchr(" \t\n\v\f\r", c))
            return false;
    return true;
}

bool Text::contains(char c) const {
    return c != '\0' && findChar(c_str(), c) != nullptr;
}

int Text::find(char c, int start) const {
    // A start at the very end is already outside, so an empty text finds nothing.
    if (start < 0 || start >= length())
        return -1;
    const char* hit = findChar(c_str() + start, c);
    return hit ? static_cast<int>(hit - c_str()) : -1;
}

int Text::find(const char* s, int start) const {
    if (start < 0 || start >= length() || !s || !*s ||
        std::strlen(s) > static_cast<std::size_t>(length()))
        return -1;
    const char* hit = findSubstring(c_str() + start, s);
    return hit ? static_cast<int>(hit - c_str()) : -1;
}

int Text::findLast(char c) const {
    const char* hit = findLastChar(c_str(), c);
    return hit && c != '\0' ? static_cast<int>(hit - c_str()) : -1;
}

int Text::findLast(const char* s) const {
    if (!s || !*s)
        return -1;
    int last = -1;
    // Restarting one byte after each hit lets matches overlap: "aa" in "aaa" is found at 0 and
    // then at 1, giving 1.
    for (const char* hit = findSubstring(c_str(), s); hit; hit = findSubstring(hit + 1, s))
        last = static_cast<int>(hit - c_str());
    return last;
}

bool Text::substring(Text& out, int position, int count) const {
    const int size = length();
    // A position equal to the size is allowed and yields an empty result, provided count is 0 or
    // negative.
    if (position < 0 || position > size || (count >= 0 && position + count > size))
        return false;
    out.assign(c_str() + position, count < 0 ? size - position : count);
    return true;
}

// Alternates between skipping separators and taking the run after them. "a,,b," split at the comma
// gives "a" and "b"; after the last comma the run is empty, which ends the loop.
void Text::split(Vec<Text>& out, const char* separators) const {
    out.resize(0);
    const char* p = c_str();
    while (*p) {
        p += spanOf(p, separators);
        const std::size_t run = spanNotOf(p, separators);
        if (run == 0)
            break;
        out.ensureIndex(out.size());
        out[out.size() - 1].assign(p, static_cast<int>(run));
        p += run;
    }
}

void Text::split(Vec<Text>& out, char separator) const {
    const char set[2] = {separator, '\0'};
    split(out, set);
}

void Text::append(const char* s, int count) {
    if (!s)
        return;
    str().append(s, count < 0 ? std::strlen(s) : static_cast<std::size_t>(count));
}

Text& Text::operator+=(const char* s) {
    append(s);
    return *this;
}

Text& Text::operator+=(char c) {
    // A stored NUL would end the text early for everyone reading c_str(), so it is dropped.
    if (c != '\0')
        str() += c;
    return *this;
}

Text& Text::operator+=(int value) {
    appendNumber(*this, "%d", value);
    return *this;
}

Text& Text::operator+=(long value) {
    appendNumber(*this, "%ld", value);
    return *this;
}

Text& Text::operator+=(unsigned long value) {
    appendNumber(*this, "%lu", value);
    return *this;
}

Text& Text::operator+=(float value) {
    // Six decimals always, so 0.1f gives "0.100000", while the double overload's "%g" gives "0.1".
    appendNumber(*this, "%f", static_cast<double>(value));
    return *this;
}

Text& Text::operator+=(double value) {
    appendNumber(*this, "%g", value);
    return *this;
}

// Prints twice: once to measure, once to write. The result is built aside and swapped in last, so
// arguments may point at this text's own characters. A failed measurement leaves the text empty,
// and the return value is true even then.
bool Text::format(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::va_list again;
    // The measuring pass uses up the first list, so the second pass needs its own copy.
    va_copy(again, arguments);
    const int needed = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::string printed(needed > 0 ? static_cast<std::size_t>(needed) : 0, '\0');
    // The size passed includes the terminator; without the extra 1 the last character would be
    // lost.
    if (needed > 0)
        std::vsnprintf(printed.data(), printed.size() + 1, format, again);
    va_end(again);
    chars_.swap(printed);
    lengthUnknown_ = false;
    return true;
}

void Text::insert(const char* s, int position, int count) {
    // A position equal to the length is valid and appends.
    if (!s || position < 0 || position > length() || count == 0)
        return;
    str().insert(static_cast<std::size_t>(position), s,
                 count < 0 ? std::strlen(s) : static_cast<std::size_t>(count));
}

bool Text::remove(int position, int count) {
    const int size = length();
    if (position < 0 || position >= size)
        return false;
    if (count == 0)
        return true;
    if (count < 0 || position + count >= size)
        str().resize(static_cast<std::size_t>(position));
    else
        str().erase(static_cast<std::size_t>(position), static_cast<std::size_t>(count));
    return true;
}

bool Text::replace(const char* s, int position, int count) {
    // Unlike remove(), a negative count is refused here. Position at the end with count 0 appends.
    if (position < 0 || count < 0 || position + count > length())
        return false;
    str().replace(static_cast<std::size_t>(position), static_cast<std::size_t>(count), s);
    return true;
}

void Text::replaceChars(const char* set, char fill) {
    // Besides the early exit, isEmpty() settles a pending length, which the direct swap at the end
    // relies on.
    if (isEmpty() || !set || !*set)
        return;
    std::string result;
    const char* p = c_str();
    while (*p) {
        const std::size_t inRun = spanOf(p, set);
        if (fill != '\0')
            result.append(inRun, fill);
        p += inRun;
        const std::size_t outRun = spanNotOf(p, set);
        if (outRun == 0)
            break;
        result.append(p, outRun);
        p += outRun;
    }
    chars_.swap(result);
}

void Text::makeIdentifier() {
    replaceChars(nonIdentifierChars, '\0');
    // Tested after the removal, since that may bring a digit to the front: "(2)x" becomes "2x" and
    // then "_2x".
    if (!isEmpty() && isAsciiDigit(static_cast<unsigned char>(chars_[0])))
        chars_.insert(0, "_");
}

void Text::changeCase(bool upper) {
    std::string& chars = str();
    if (maxCharBytes() < 2) {
        for (char& c : chars) {
            // The character functions take unsigned char values; a negative char would be
            // undefined behaviour.
            const unsigned char byte = static_cast<unsigned char>(c);
            c = static_cast<char>(upper ? std::toupper(byte) : std::tolower(byte));
        }
        return;
    }
    // A character may take a different number of bytes in the other case, so the result is built
    // apart.
    std::string result;
    std::mbstate_t in{};
    std::mbstate_t out{};
    for (std::size_t i = 0; i < chars.size();) {
        wchar_t wide = 0;
        const std::size_t bytes = std::mbrtowc(&wide, chars.data() + i, chars.size() - i, &in);
        // The error results of mbrtowc are huge size_t values, so the second test catches them; 0
        // means a NUL. The state is reset because a failed conversion leaves it unusable.
        if (bytes == 0 || bytes > chars.size() - i) {
            // Not a character of the code page: the byte stays as it is.
            result += chars[i++];
            in = {};
            continue;
        }
        char converted[MB_LEN_MAX];
        const wint_t changed = upper ? std::towupper(static_cast<wint_t>(wide))
                                     : std::towlower(static_cast<wint_t>(wide));
        const std::size_t written = std::wcrtomb(converted, static_cast<wchar_t>(changed), &out);
        // A changed character the code page cannot express keeps its original bytes.
        if (written == static_cast<std::size_t>(-1))
            result.append(chars, i, bytes);
        else
            result.append(converted, written);
        i += bytes;
    }
    chars.swap(result);
}

void Text::toLower() {
    changeCase(false);
}

void Text::toUpper() {
    changeCase(true);
}

void Text::clear() {
    chars_.clear();
    lengthUnknown_ = false;
}

char* Text::buffer(int count) {
    std::string& chars = str();
    // Grows but never shrinks, so existing characters stay and the new room is filled with NULs.
    if (count > 0 && chars.size() < static_cast<std::size_t>(count))
        chars.resize(static_cast<std::size_t>(count), '\0');
    lengthUnknown_ = true;
    return chars_.data();
}

std::istream& operator>>(std::istream& in, Text& text) {
    std::string line;
    std::getline(in, line);
    // A loop reading line by line therefore stops at the first empty line. The text is still set,
    // to empty.
    if (line.empty() && !in.eof())
        in.setstate(std::ios::failbit);
    text.assign(line.c_str(), static_cast<int>(line.size()));
    return in;
}

std::ostream& operator<<(std::ostream& out, const Text& text) {
    return out << text.c_str();
}

} // namespace meshvert
