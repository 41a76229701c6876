#include "KorvantCore/comm/HtmlPageText.h"

#include "KorvantCore/util/PathVar.h"

#include <cctype>
#include <cstdio>

namespace {

constexpr std::string_view htmlHead = "<HTML>\n<HEAD>\n<TITLE>Quandrel Korvant</TITLE>\n"
                                      "<META HTTP-EQUIV=\"Expires\" CONTENT=\"0\">\n"
                                      "<META http-equiv=\"Pragma\" CONTENT=\"no-cache\">\n"
                                      "<META http-equiv=\"MSThemeCompatible\" content=\"Yes\">\n"
                                      "</HEAD>\n";

// Reserved in every URL text; the blank or the slash is added by the caller's choice.
constexpr std::string_view reservedAlways = "%;\\#?:*!$&=+,@{}|^~[]`<>";

bool needsEscape(unsigned char byte, bool blankSet, bool highBytes) {
    if (std::iscntrl(byte) || (highBytes && byte >= 127))
        return true;
    if (byte == (blankSet ? ' ' : '/'))
        return true;
    return reservedAlways.find(static_cast<char>(byte)) != std::string_view::npos;
}

// The byte of an escape whose digits start at `from`, read as "%2x" reads them; false when
// they are no number.
bool escapedByte(std::string_view text, std::size_t from, unsigned char& byte) {
    char digits[3] = {};
    text.substr(from, 2).copy(digits, 2);
    unsigned int value = 0;
    if (std::sscanf(digits, "%2x", &value) != 1)
        return false;
    byte = static_cast<unsigned char>(value);
    return true;
}

bool holdsEscape(std::string_view text) {
    unsigned char byte = 0;
    for (std::size_t i = text.find('%'); i != std::string_view::npos; i = text.find('%', i + 1))
        if (i + 1 < text.size() && text[i + 1] != '%' && escapedByte(text, i + 1, byte))
            return true;
    return false;
}

} // namespace

void HtmlPageText::appendHtmlHead(std::string& page) {
    page.append(htmlHead);
}

std::string HtmlPageText::percentEncode(std::string_view text, bool blankSet, bool highBytes) {
    constexpr char hexDigits[] = "0123456789abcdef";
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (!needsEscape(byte, blankSet, highBytes)) {
            encoded.push_back(c);
            continue;
        }
        encoded.push_back('%');
        encoded.push_back(hexDigits[byte >> 4]);
        encoded.push_back(hexDigits[byte & 15]);
    }
    return encoded;
}

std::string HtmlPageText::percentDecode(std::string_view text) {
    if (!holdsEscape(text))
        return std::string(text);
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded.push_back(text[i]);
            continue;
        }
        if (i + 1 == text.size())
            break;
        unsigned char byte = 0;
        if (text[i + 1] == '%') {
            decoded.push_back('%');
            ++i;
        } else if (escapedByte(text, i + 1, byte)) {
            decoded.push_back(static_cast<char>(byte));
            i += 2;
        } else {
            decoded.push_back(text[i + 1]);
            ++i;
        }
    }
    return decoded;
}

NwObj* HtmlPageText::findObjectByUrlPath(std::string_view path) {
    const std::string text =
        path.find('%') != std::string_view::npos ? percentDecode(path) : std::string(path);
    return PathVar::findObjectByPath(text.c_str());
}
