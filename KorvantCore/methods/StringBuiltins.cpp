#include "KorvantCore/methods/StringBuiltins.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/methods/BuiltinArgument.h"
#include "KorvantBase/TextPattern.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/NameCompare.h"

#include <cstring>
#include <string>

namespace {
namespace strings {

using T = TransientObject;

const char* text0(BuiltinArguments a, std::int32_t i) {
    return a[i].getString();
}

// The start of the character after the one at p, never beyond the terminator.
const char* nextCharacter(const char* p) {
    auto lead = static_cast<unsigned char>(*p);
    int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    for (int i = 1; i < length; ++i)
        if (!p[i])
            return p + i;
    return p + length;
}

// p moved on by n characters, stopping at the end.
const char* skipCharacters(const char* p, std::int64_t n) {
    for (; n > 0 && *p; --n)
        p = nextCharacter(p);
    return p;
}

// The characters as positions count them, by the length each lead byte gives; strlen counts
// otherwise where a text is no UTF-8 (Latin-1 bytes).
std::int64_t characterCount(const char* text) {
    std::int64_t count = 0;
    for (const char* p = text; *p; p = nextCharacter(p))
        ++count;
    return count;
}

std::int32_t charactersBefore(const char* text, const char* at) {
    std::int32_t count = 0;
    for (const char* p = text; p < at; p = nextCharacter(p))
        ++count;
    return count;
}

// The range of characters that copy and omit take: from position p on, n characters.
struct Span {
    const char* begin;
    const char* end;
};

Span positions(const char* text, std::int64_t p, std::int64_t n) {
    const char* begin = p > 1 ? skipCharacters(text, p - 1) : text;
    std::int64_t count = p > 1 ? n : p + n - 1;
    return {begin, skipCharacters(begin, count)};
}

void callToLower(T& result, BuiltinArguments a) {
    result.setString(text0(a, 0));
    toLowerUtf8InPlace(const_cast<char*>(result.getString()));
}

void callToUpper(T& result, BuiltinArguments a) {
    result.setString(text0(a, 0));
    toUpperUtf8InPlace(const_cast<char*>(result.getString()));
}

bool isTrimmed(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

void callTrim(T& result, BuiltinArguments a) {
    const char* begin = text0(a, 0);
    const char* end = begin + std::strlen(begin);
    while (begin < end && isTrimmed(*begin))
        ++begin;
    while (end > begin && isTrimmed(end[-1]))
        --end;
    result.setStringN(begin, static_cast<std::size_t>(end - begin));
}

void callPos(T& result, BuiltinArguments a) {
    const char* text = text0(a, 1);
    const char* found = std::strstr(text, text0(a, 0));
    result.setInteger(found ? charactersBefore(text, found) + 1 : 0);
}

void callStrRpos(T& result, BuiltinArguments a) {
    const char* pattern = text0(a, 0);
    const char* text = text0(a, 1);
    std::size_t length = std::strlen(pattern);
    std::size_t size = std::strlen(text);
    for (std::size_t at = size >= length ? size - length + 1 : 0; at-- > 0;) {
        if (std::memcmp(text + at, pattern, length) == 0) {
            result.setInteger(charactersBefore(text, text + at) + 1);
            return;
        }
    }
    result.setInteger(0);
}

void callCopy(T& result, BuiltinArguments a) {
    Span span =
        positions(text0(a, 0), BuiltinArgument::integer(a[1]), BuiltinArgument::integer(a[2]));
    result.setStringN(span.begin, static_cast<std::size_t>(span.end - span.begin));
}

void callOmit(T& result, BuiltinArguments a) {
    const char* text = text0(a, 0);
    Span span = positions(text, BuiltinArgument::integer(a[1]), BuiltinArgument::integer(a[2]));
    std::string kept(text, span.begin);
    kept += span.end;
    result.setString(kept.c_str());
}

void callIncl(T& result, BuiltinArguments a) {
    const char* text = text0(a, 1);
    std::int64_t p = BuiltinArgument::integer(a[2]);
    const char* at = p > 1 ? skipCharacters(text, p - 1) : text;
    std::string joined(text, at);
    joined += text0(a, 0);
    joined += at;
    result.setString(joined.c_str());
}

void callStrRcopy(T& result, BuiltinArguments a) {
    const char* text = text0(a, 0);
    std::int64_t n = BuiltinArgument::integer(a[1]);
    std::int64_t length = characterCount(text);
    if (n <= 0) {
        result.setString("");
        return;
    }
    result.setString(n >= length ? text : skipCharacters(text, length - n));
}

// An invalid pattern, or one the matcher gave up on, answers the empty text and says so on the
// console with the call's texts.
void reportPatternError(BuiltinArguments a) {
    std::string line = std::string(Interpreter::currentFunctionName()) + "(";
    for (std::int32_t i = 0; i < a.count; ++i) {
        if (i > 0)
            line += ", ";
        line += '"';
        line += text0(a, i);
        line += '"';
    }
    line += "): Error in regular expression.";
    consoleWriteLine(line.c_str(), consoleMessage);
}

void callRegexSearch(T& result, BuiltinArguments a) {
    TextPattern pattern(BaseDLL::toUnicodeString(text0(a, 1)));
    std::u16string match;
    if (!pattern.search(BaseDLL::toUnicodeString(text0(a, 0)), match)) {
        reportPatternError(a);
        result.setString("");
        return;
    }
    result.setStringW(match.c_str());
}

void callRegexReplace(T& result, BuiltinArguments a) {
    TextPattern pattern(BaseDLL::toUnicodeString(text0(a, 1)));
    std::u16string replaced;
    if (!pattern.replace(BaseDLL::toUnicodeString(text0(a, 0)),
                         BaseDLL::toUnicodeString(text0(a, 2)), replaced)) {
        reportPatternError(a);
        result.setString("");
        return;
    }
    result.setStringW(replaced.c_str());
}

using namespace BuiltinRows;

// clang-format off
constinit const BuiltinRow<1> oneArgumentRows[] = {
    builtin(callToLower, "toLower", both, kString, {kString}, foldConstant).describe("A text in small letters."),
    builtin(callToUpper, "toUpper", both, kString, {kString}, foldConstant).describe("A text in capitals."),
    builtin(callTrim, "trim", both, kString, {kString}, foldConstant).describe("A text without blanks and control characters at its ends."),
};
constinit const BuiltinRow<2> twoArgumentRows[] = {
    builtin(callPos, "pos", both, kInteger, {kString, kString}, foldConstant).describe("The position of the first occurrence of a text in another, 0 when absent."),
    builtin(callStrRpos, "strRpos", both, kInteger, {kString, kString}, foldConstant).describe("The position of the last occurrence of a text in another, 0 when absent."),
    builtin(callStrRcopy, "strRcopy", both, kString, {kString, kInteger}, foldConstant).describe("The last characters of a text."),
    builtin(callRegexSearch, "regex_search", both, kString, {kString, kString}, foldConstant).describe("The first match of a regular expression in a text."),
};
constinit const BuiltinRow<3> threeArgumentRows[] = {
    builtin(callCopy, "copy", both, kString, {kString, kInteger, kInteger}, foldConstant).describe("Characters of a text from a position on."),
    builtin(callIncl, "incl", both, kString, {kString, kString, kInteger}, foldConstant).describe("A text with another inserted at a position."),
    builtin(callOmit, "omit", both, kString, {kString, kInteger, kInteger}, foldConstant).describe("A text without characters from a position on."),
    builtin(callRegexReplace, "regex_replace", both, kString, {kString, kString, kString}, foldConstant).describe("A text with every match of a regular expression replaced."),
};
// clang-format on

} // namespace strings
} // namespace

constinit const std::span<const BuiltinRow<1>> StringBuiltins::rows1{strings::oneArgumentRows};
constinit const std::span<const BuiltinRow<2>> StringBuiltins::rows2{strings::twoArgumentRows};
constinit const std::span<const BuiltinRow<3>> StringBuiltins::rows3{strings::threeArgumentRows};
