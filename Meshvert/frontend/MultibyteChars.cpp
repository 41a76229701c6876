/*
 * Searches strings by whole characters, so that a byte inside a multibyte character is not
 * mistaken for a character. nextChar sets the step for all the searches; when characters are one
 * byte long they use the C string functions instead. The two installed functions supply the
 * character sizes and must describe the same encoding.
 */
#include "Meshvert/frontend/MultibyteChars.h"

#include <cstdlib>
#include <cstring>

namespace meshvert {

namespace {

// MB_CUR_MAX depends on the current locale, so it is read at each call rather than stored.
int runtimeMaxCharBytes() {
    return static_cast<int>(MB_CUR_MAX);
}

int runtimeMblen(const char* s, std::size_t n) {
    return std::mblen(s, n);
}

MaxCharBytesFunction installedMaxCharBytes = runtimeMaxCharBytes;
MblenFunction installedMblen = runtimeMblen;

bool singleByte() {
    return maxCharBytes() < 2;
}

// Whether the character at p is one of the set's characters.
bool inSet(const char* p, const char* set) {
    // Lengths are compared before bytes, so a character never matches just the start of a longer
    // one.
    const std::size_t bytes = static_cast<std::size_t>(nextChar(p) - p);
    for (const char* q = set; *q; q = nextChar(q))
        if (static_cast<std::size_t>(nextChar(q) - q) == bytes && std::memcmp(p, q, bytes) == 0)
            return true;
    return false;
}

} // namespace

void setMaxCharBytesFunction(MaxCharBytesFunction function) {
    installedMaxCharBytes = function ? function : runtimeMaxCharBytes;
}

int maxCharBytes() {
    return installedMaxCharBytes();
}

// Returns the function now in force, not the one it replaced.
MblenFunction setMblenFunction(MblenFunction function) {
    installedMblen = function ? function : runtimeMblen;
    return installedMblen;
}

int mblenFunction(const char* s, std::size_t n) {
    return installedMblen(s, n);
}

// Steps past the terminator too, so a loop must test *p before calling it.
const char* nextChar(const char* p) {
    if (*p == '\0' || singleByte())
        return p + 1;
    // A byte that starts no valid character counts as one character of its own.
    const int bytes = mblenFunction(p, static_cast<std::size_t>(maxCharBytes()));
    return p + (bytes > 1 ? bytes : 1);
}

const char* findChar(const char* s, char c) {
    if (singleByte())
        return std::strchr(s, c);
    // In Shift-JIS the second byte of a character can equal a backslash; stepping by characters
    // passes over it. The length test rejects a longer character whose first byte equals c.
    for (const char* p = s; *p; p = nextChar(p))
        if (*p == c && nextChar(p) == p + 1)
            return p;
    // Like strchr, a search for '\0' finds the terminator.
    return c == '\0' ? s + std::strlen(s) : nullptr;
}

const char* findLastChar(const char* s, char c) {
    if (singleByte())
        return std::strrchr(s, c);
    const char* last = nullptr;
    for (const char* p = s; *p; p = nextChar(p))
        if (*p == c && nextChar(p) == p + 1)
            last = p;
    return c == '\0' ? s + std::strlen(s) : last;
}

std::size_t spanOf(const char* s, const char* set) {
    if (singleByte())
        return std::strspn(s, set);
    const char* p = s;
    while (*p && inSet(p, set))
        p = nextChar(p);
    return static_cast<std::size_t>(p - s);
}

std::size_t spanNotOf(const char* s, const char* set) {
    if (singleByte())
        return std::strcspn(s, set);
    const char* p = s;
    while (*p && !inSet(p, set))
        p = nextChar(p);
    return static_cast<std::size_t>(p - s);
}

const char* findSubstring(const char* s, const char* part) {
    if (singleByte())
        return std::strstr(s, part);
    const std::size_t length = std::strlen(part);
    // Compares only where a character starts, so a match cannot begin in the middle of one.
    for (const char* p = s; *p; p = nextChar(p))
        if (std::strncmp(p, part, length) == 0)
            return p;
    // Reached with an empty part only if s is empty too; otherwise the first comparison has
    // already returned s.
    return length == 0 ? s : nullptr;
}

} // namespace meshvert
