#include "KorvantCore/reports/HtmlTextBuffer.h"

#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/util/PathVar.h"

#include <string>

namespace {

bool linksOn = false;

constexpr char hexDigits[] = "0123456789abcdef";

char lowered(char byte) {
    return byte >= 'A' && byte <= 'Z' ? char(byte - 'A' + 'a') : byte;
}

bool isHexDigit(char byte) {
    char c = lowered(byte);
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Whether the ampersand at `at` begins "&#...;", "&#x...;" or "&name;", which pass unchanged.
bool beginsReference(std::string_view text, std::size_t at) {
    std::size_t next = at + 1;
    if (next < text.size() && text[next] == '#') {
        ++next;
        if (next < text.size() && lowered(text[next]) == 'x')
            ++next;
        while (next < text.size() && isHexDigit(text[next]))
            ++next;
    } else {
        while (next < text.size() && lowered(text[next]) >= 'a' && lowered(text[next]) <= 'z')
            ++next;
    }
    return next < text.size() && text[next] == ';';
}

// Percent-encoding of a link target: controls, the space, bytes above 0x7E and the characters
// that would end or change the target; the ampersand too, as the escaping passes on what reads
// as a character reference ("&lt;" in a path would link to "<").
bool needsPercent(unsigned char byte) {
    return byte <= 0x20 || byte > 0x7E || byte == '"' || byte == '%' || byte == '<' ||
           byte == '>' || byte == '#' || byte == '\'' || byte == '&';
}

} // namespace

bool HtmlTextBuffer::linksEnabled() {
    return linksOn;
}

void HtmlTextBuffer::setLinksEnabled(bool on) {
    linksOn = on;
}

HtmlTextBuffer& HtmlTextBuffer::append(std::string_view markup) {
    text_.append(markup);
    return *this;
}

HtmlTextBuffer& HtmlTextBuffer::appendDecimal(long long number) {
    text_.append(std::to_string(number));
    return *this;
}

HtmlTextBuffer& HtmlTextBuffer::appendEscaped(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        char byte = text[at];
        switch (byte) {
        case '"':
            text_.append("&quot;");
            break;
        case '<':
            text_.append("&lt;");
            break;
        case '>':
            text_.append("&gt;");
            break;
        case '&':
            text_.append(beginsReference(text, at) ? "&" : "&amp;");
            break;
        default:
            text_.push_back(byte);
        }
    }
    return *this;
}

HtmlTextBuffer& HtmlTextBuffer::appendDialogLinkStart(std::string_view path, bool withTitle) {
    std::string encoded;
    for (char byte : path) {
        auto value = static_cast<unsigned char>(byte);
        if (needsPercent(value)) {
            encoded.push_back('%');
            encoded.push_back(hexDigits[value >> 4]);
            encoded.push_back(hexDigits[value & 15]);
        } else {
            encoded.push_back(byte);
        }
    }
    text_.append("<a href=\"opendialog:");
    appendEscaped(encoded);
    text_.append("\" target=\"_self");
    if (withTitle) {
        text_.append("\" title=\"");
        appendEscaped(path);
    }
    text_.append("\">");
    return *this;
}

HtmlTextBuffer& HtmlTextBuffer::appendObjectLink(const NwObj* object, std::string_view text) {
    if (!linksOn || !object)
        return appendEscaped(text);
    std::string path = object->getPath().value_or("");
    appendDialogLinkStart(path, true);
    appendEscaped(text.empty() ? std::string_view(path) : text);
    text_.append("</a>");
    return *this;
}

HtmlTextBuffer& HtmlTextBuffer::appendFigureCaption(std::string_view text) {
    if (text.empty())
        return *this;
    text_.append("\n<figcaption>");
    std::string path(text);
    if (NwObj* object = PathVar::findObjectByPath(path.c_str()))
        appendObjectLink(object, text);
    else
        appendEscaped(text);
    text_.append("</figcaption>\n");
    return *this;
}

HtmlTextBuffer& HtmlTextBuffer::appendHexColor(std::uint32_t colour) {
    text_.push_back('#');
    for (int shift = 0; shift < 24; shift += 8) {
        unsigned byte = (colour >> shift) & 0xFF;
        text_.push_back(hexDigits[byte >> 4]);
        text_.push_back(hexDigits[byte & 15]);
    }
    return *this;
}
