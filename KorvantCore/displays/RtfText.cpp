/*
 * Reads RTF into plain text in one pass over the bytes, and writes plain text as a small RTF
 * document. The reader keeps a stack with one entry per open group, which tells whether that
 * group's text is dropped, and gathers the text as UTF-16 so that it is converted to UTF-8 once,
 * at the end. Line breaks, tabs, braces, backslashes and non-ASCII characters that the writer
 * escapes are forms the reader turns back into the same characters.
 */
#include "KorvantCore/displays/RtfText.h"

#include "KorvantBase/TextConversion.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <vector>

namespace {

// Groups whose text is no part of the document.
constexpr std::array<std::string_view, 12> skippedDestinations = {
    "fonttbl", "colortbl",  "stylesheet",        "info",      "pict",      "header",
    "footer",  "listtable", "listoverridetable", "generator", "themedata", "xmlnstbl"};

struct Replacement {
    std::string_view word;
    char16_t character;
};

constexpr Replacement replacements[] = {
    {"par", u'\n'},           {"line", u'\n'},       {"tab", u'\t'},
    {"emdash", u'\u2014'},    {"endash", u'\u2013'}, {"bullet", u'\u2022'},
    {"lquote", u'\u2018'},    {"rquote", u'\u2019'}, {"ldblquote", u'\u201C'},
    {"rdblquote", u'\u201D'},
};

// Gives -1 for anything but a hex digit; the caller must test for it before it combines two
// digits.
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

} // namespace

std::string RtfText::toPlainText(std::string_view rtf) {
    std::u16string text;
    // Whether each open group's text is dropped.
    std::vector<bool> skipped{false};
    // Stands on the next unread byte; the steps for escapes may push it past the end, which the
    // loop condition and the bounds checks allow for.
    std::size_t i = 0;
    auto dropping = [&] { return skipped.back(); };
    auto put = [&](char16_t c) {
        if (!dropping())
            text += c;
    };
    while (i < rtf.size()) {
        const char c = rtf[i++];
        if (c == '{') {
            // A nested group starts with its parent's state, so everything inside a dropped group
            // is dropped too.
            skipped.push_back(dropping());
            continue;
        }
        if (c == '}') {
            // The bottom entry stays even when the source has a surplus closing brace, since
            // dropping() reads the top of the stack.
            if (skipped.size() > 1)
                skipped.pop_back();
            continue;
        }
        if (c == '\r' || c == '\n')
            continue;
        if (c != '\\') {
            // Plain bytes are UTF-8 already or single bytes of the Latin range.
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80) {
                put(static_cast<char16_t>(byte));
                continue;
            }
            // The lead byte is at i - 1; the bytes of the form 10xxxxxx after it belong to the
            // same character. For C3 A9 the conversion gets both bytes at once.
            std::size_t end = i;
            while (end < rtf.size() && (static_cast<unsigned char>(rtf[end]) & 0xC0) == 0x80)
                ++end;
            const std::u16string wide =
                BaseDLL::toUnicodeString(std::string(rtf.substr(i - 1, end - i + 1)).c_str());
            for (char16_t w : wide)
                put(w);
            i = end;
            continue;
        }
        if (i >= rtf.size())
            break;
        const char next = rtf[i];
        if (next == '\\' || next == '{' || next == '}') {
            put(static_cast<char16_t>(next));
            ++i;
            continue;
        }
        // "\*" marks an unknown destination only as the first thing of its group.
        if (next == '*' && i >= 2 && rtf[i - 2] == '{') {
            // Marks the current group only; its closing brace brings the parent's state back.
            skipped.back() = true;
            ++i;
            continue;
        }
        if (next == '\'') {
            // Missing digits at the end of the source count as bad ones. For "\'e9" the digits are
            // 14 and 9, which make the byte 14 * 16 + 9 = 233.
            const int high = i + 1 < rtf.size() ? hexDigit(rtf[i + 1]) : -1;
            const int low = i + 2 < rtf.size() ? hexDigit(rtf[i + 2]) : -1;
            i += 3;
            // The byte is one of the document's code page, not a Unicode number.
            const char byte[2] = {static_cast<char>(high * 16 + low), '\0'};
            if (high >= 0 && low >= 0 && byte[0] != '\0')
                for (const char16_t* w = BaseDLL::ConvertAnsiToUnicode(byte); w && *w; ++w)
                    put(*w);
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(next))) {
            // A control symbol: "\~" is a fixed space, "\-" and the others show nothing.
            if (next == '~')
                put(u' ');
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[end])))
            ++end;
        // A control word is letters, then an optional number: "\fs20" gives the word "fs" and the
        // parameter "20".
        const std::string_view word = rtf.substr(i, end - i);
        std::size_t digits = end;
        // A minus belongs to the parameter only when a digit follows it.
        if (digits + 1 < rtf.size() && rtf[digits] == '-' &&
            std::isdigit(static_cast<unsigned char>(rtf[digits + 1])))
            ++digits;
        while (digits < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[digits])))
            ++digits;
        const std::string parameter(rtf.substr(end, digits - end));
        i = digits;
        // One space after a control word only ends it and is no text; a second one would be.
        if (i < rtf.size() && rtf[i] == ' ')
            ++i;
        if (word == "u" && !parameter.empty()) {
            long code = std::strtol(parameter.c_str(), nullptr, 10);
            if (code < 0)
                code += 65536;
            // A character beyond 16 bits comes as two such escapes, whose halves end up side by
            // side in the text.
            put(static_cast<char16_t>(code));
            // The stand-in for readers without Unicode follows: one character or escape.
            if (i < rtf.size() && rtf[i] == '\\' && i + 1 < rtf.size() && rtf[i + 1] == '\'')
                i += 4;
            else if (i < rtf.size() && rtf[i] != '\\' && rtf[i] != '{' && rtf[i] != '}')
                ++i;
            continue;
        }
        if (word == "bin") {
            // Binary data follows, as many bytes as the parameter says.
            const long length = std::strtol(parameter.c_str(), nullptr, 10);
            // The bytes are jumped over unread, because braces or backslashes among them would
            // upset the group stack; a length past the end stops at the end.
            if (length > 0)
                i += std::min<std::size_t>(static_cast<std::size_t>(length), rtf.size() - i);
            continue;
        }
        // Words are compared whole, so "pard" is not taken for "par". A word in neither table,
        // such as one for formatting, leaves no trace in the text.
        bool known = false;
        for (const Replacement& replacement : replacements)
            if (word == replacement.word) {
                put(replacement.character);
                known = true;
            }
        if (!known)
            for (std::string_view destination : skippedDestinations)
                if (word == destination)
                    skipped.back() = true;
    }
    // The last paragraph mark ends the document rather than starting a line.
    if (!text.empty() && text.back() == u'\n')
        text.pop_back();
    return BaseDLL::toUtf8String(text);
}

std::string RtfText::fromPlainText(std::string_view text) {
    // The space after "\fs20" ends that control word, so the text starts right behind it. The font
    // table is a group that toPlainText drops.
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    for (char16_t c : BaseDLL::toUnicodeString(std::string(text).c_str())) {
        switch (c) {
        // Dropped so that "\r\n" gives a single "\par".
        case u'\r':
            break;
        case u'\n':
            rtf += "\\par\n";
            break;
        case u'\t':
            rtf += "\\tab ";
            break;
        case u'\\':
        case u'{':
        case u'}':
            rtf += '\\';
            rtf += static_cast<char>(c);
            break;
        default:
            if (c < 0x80) {
                rtf += static_cast<char>(c);
            } else {
                char escape[16];
                std::snprintf(escape, sizeof escape, "\\u%d?",
                              static_cast<int>(static_cast<std::int16_t>(c)));
                rtf += escape;
            }
        }
    }
    // Closes the last line; toPlainText takes this one mark off again, so a line break at the end
    // of the text itself survives.
    rtf += "\\par\n}";
    return rtf;
}
