/*
 * Builds HTML by appending to the one string text_. Text that is not markup goes through
 * appendWithEntities: appendEscaped lets character references already in the text survive, while
 * appendLiteral and escapeFrom turn their ampersands into entities too. Object links and captions
 * end in appendDialogLinkStart, but only while the process-wide switch linksOn is set. The size
 * part of an image starts with the closing quote of the attribute before it and leaves its own
 * last quote open, so it must directly follow an attribute value. parseImageSizeArguments turns a
 * user's arguments into the ImageSize that appendSizeAttributes writes.
 */
#include "KorvantCore/reports/HtmlTextBuffer.h"

#include "KorvantCore/methods/MailText.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

namespace {

// One value for all buffers, read and written without a lock. Of the append methods
// appendObjectLink alone tests it; appendDialogLinkStart writes its link regardless.
bool linksOn = false;

constexpr char hexDigits[] = "0123456789abcdef";

// Changes ASCII letters only, so the result does not depend on the locale.
char lowered(char byte) {
    return byte >= 'A' && byte <= 'Z' ? char(byte - 'A' + 'a') : byte;
}

bool isHexDigit(char byte) {
    char c = lowered(byte);
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Whether the ampersand at `at` begins "&#...;", "&#x...;" or "&name;", which pass unchanged.
bool beginsReference(std::string_view text, std::size_t at) {
    // Skips the body of a possible reference, then looks for the semicolon: in "&lt;" the scan
    // stops at ';' and the answer is true, in "a & b" it stops at the blank and the answer is
    // false. The text may end anywhere inside the reference, so each read is preceded by a check
    // of the size.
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

namespace {

// Appends the text with its markup characters as entities; an ampersand that already begins a
// character reference stays as it is when `keepReferences` is set.
void appendWithEntities(std::string& out, std::string_view text, bool keepReferences) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        switch (const char byte = text[at]) {
        case '"':
            out.append("&quot;");
            break;
        case '<':
            out.append("&lt;");
            break;
        case '>':
            out.append("&gt;");
            break;
        case '&':
            // With keepReferences "&lt;" passes and the browser shows "<"; without it the output
            // is "&amp;lt;" and the browser shows the four characters as typed. A bare ampersand,
            // as in "a&b", becomes an entity either way.
            out.append(keepReferences && beginsReference(text, at) ? "&" : "&amp;");
            break;
        default:
            out.push_back(byte);
        }
    }
}

} // namespace

HtmlTextBuffer& HtmlTextBuffer::appendEscaped(std::string_view text) {
    appendWithEntities(text_, text, true);
    return *this;
}

HtmlTextBuffer& HtmlTextBuffer::appendLiteral(std::string_view text) {
    appendWithEntities(text_, text, false);
    return *this;
}

// The caller writes the link's text and closes the element. In the target a blank becomes "%20"
// and "50%" becomes "50%25"; since the percent sign is itself encoded, decoding gives back exactly
// the path.
HtmlTextBuffer& HtmlTextBuffer::appendDialogLinkStart(std::string_view path, bool withTitle) {
    std::string encoded;
    for (char byte : path) {
        // A plain char can be negative from 0x80 on; as an unsigned value the shift and the mask
        // give indexes from 0 to 15 into hexDigits.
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
    // The quote of target stays open, because either the title part or the last write closes it.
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
    // An object without a path gets an empty target, and an empty link text too if the caller gave
    // none.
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
    // The lookup takes a zero-terminated string, which a string_view does not guarantee, hence the
    // copy. Finding an object does not yet make a link: with links off appendObjectLink still
    // writes plain text.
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
    // Goes from the low byte upwards, so red comes first: 0x00102030 gives "#302010". The top
    // eight bits are ignored.
    for (int shift = 0; shift < 24; shift += 8) {
        unsigned byte = (colour >> shift) & 0xFF;
        text_.push_back(hexDigits[byte >> 4]);
        text_.push_back(hexDigits[byte & 15]);
    }
    return *this;
}

HtmlTextBuffer& HtmlTextBuffer::appendRgb(std::uint32_t colour) {
    // Same byte order as in appendHexColor: 0x00102030 gives "rgb(48, 32, 16)".
    text_.append("rgb(")
        .append(std::to_string(colour & 0xFF))
        .append(", ")
        .append(std::to_string((colour >> 8) & 0xFF))
        .append(", ")
        .append(std::to_string((colour >> 16) & 0xFF))
        .append(")");
    return *this;
}

HtmlTextBuffer& HtmlTextBuffer::appendClassAttribute(std::string_view name) {
    if (name.empty())
        return *this;
    text_.append("class=\"");
    appendEscaped(name);
    text_.append("\" ");
    return *this;
}

HtmlTextBuffer& HtmlTextBuffer::escapeFrom(std::size_t position) {
    if (position >= text_.size())
        return *this;
    // The tail is copied before the cut because the escaped form is written into the same string.
    // A second call over the same range escapes the entities again: "<" becomes "&lt;" and then
    // "&amp;lt;".
    const std::string rest = text_.substr(position);
    text_.resize(position);
    appendWithEntities(text_, rest, false);
    return *this;
}

namespace {

// Blanks, control characters and non-ASCII bytes count as a border in front of a digit. The
// parameter is unsigned so that bytes from 0x80 on compare as large values.
bool startsItem(unsigned char byte) {
    return byte <= 0x20 || byte >= 0x80;
}

bool isDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

// Whether the byte at `at` of the text gets a backslash in the description language.
bool needsDescriptionBackslash(const std::string& text, std::size_t at) {
    constexpr std::string_view marks = "#*<>[\\]";
    const char byte = text[at];
    if (marks.find(byte) != marks.npos)
        return true;
    if (byte == '-') {
        // Measures the whole run of dashes around this one, as the offset from the run's start
        // decides: "--" becomes "\--", "---" becomes "\--\-", and a single dash stays as it is.
        std::size_t start = at;
        while (start > 0 && text[start - 1] == '-')
            --start;
        std::size_t end = at;
        while (end < text.size() && text[end] == '-')
            ++end;
        return end - start >= 2 && (at - start) % 2 == 0;
    }
    // The first and the last byte are ruled out here because the tests below read both neighbours
    // of the dot.
    if (byte != '.' || at == 0 || at + 1 >= text.size())
        return false;
    const char next = text[at + 1];
    if ((next != ' ' && next != '\t') || !isDigit(text[at - 1]))
        return false;
    // The digit must stand alone: "1. x" becomes "1\. x", while in "12. x" the byte before the
    // digit is '1' and the dot stays. Testing for 1 first keeps at - 2 from wrapping below zero.
    return at == 1 || startsItem(static_cast<unsigned char>(text[at - 2]));
}

} // namespace

HtmlTextBuffer& HtmlTextBuffer::escapeDescriptionFrom(std::size_t position) {
    // Each decision reads the text as it was; the backslashes go in behind it.
    const std::string original = text_;
    // A position past the end leaves the text unchanged. Bytes before the position are kept as
    // they are but still count as context: a dash at the position that is the second of its run
    // gets no backslash.
    text_.resize(std::min(position, original.size()));
    for (std::size_t at = text_.size(); at < original.size(); ++at) {
        if (needsDescriptionBackslash(original, at))
            text_.push_back('\\');
        text_.push_back(original[at]);
    }
    return *this;
}

namespace {

int numberBehind(std::string_view text, std::string_view key) {
    const std::size_t at = text.find(key);
    if (at == std::string_view::npos)
        return 0;
    // A number too large for the size reads as no size at all.
    int number = 0;
    // Reading stops at the first byte that is no digit, so "120.5" and "120px" both give 120. A
    // value that does not start with a number, or a negative one, gives 0.
    const char* first = text.data() + at + key.size();
    const auto read = std::from_chars(first, text.data() + text.size(), number);
    return read.ec == std::errc() && number >= 0 ? number : 0;
}

} // namespace

HtmlTextBuffer::Size HtmlTextBuffer::appendSvgDataUrl(std::string_view svg) {
    if (svg.empty())
        return {};
    std::string base64 = MailText::base64Lines(svg);
    // Line breaks are taken out so that the URL is one unbroken run inside its attribute.
    std::erase_if(base64, [](char c) { return c == '\r' || c == '\n'; });
    text_.append("data:image/svg+xml;base64,").append(base64);
    // The sizes are read from the SVG source, not from its base64 form. They have the type that
    // parseImageSizeArguments takes as the natural size for percentages.
    return {numberBehind(svg, "width=\""), numberBehind(svg, "height=\"")};
}

HtmlTextBuffer& HtmlTextBuffer::appendSvgImage(std::string_view name, std::string_view svg,
                                               const ImageSize& size, std::string_view title) {
    text_.append("<img name=\"");
    appendEscaped(name);
    text_.append("\" src=\"");
    appendSvgDataUrl(svg);
    // src is still open here: the size part begins with its closing quote, and the quote written
    // next closes whichever attribute came last, src itself when no size is given. The maximum
    // width 0 rules out the form that fills the width.
    appendSizeAttributes(size, 0);
    text_.push_back('"');
    if (!title.empty()) {
        text_.append(" title=\"");
        appendEscaped(title);
        text_.push_back('"');
    }
    text_.append(" alt=\"\"/>");
    return *this;
}

HtmlTextBuffer& HtmlTextBuffer::appendSizeAttributes(const ImageSize& size, int maxWidth) {
    const char* widthUnit = size.widthHasUnit ? "" : "mm";
    const char* heightUnit = size.heightHasUnit ? "" : "mm";
    // This form ignores the width and height texts: a maximum of 400 gives "width: 100%;
    // max-width: 400px;", so the image shrinks with the window but does not grow beyond 400
    // pixels.
    if (size.mode == 1 && maxWidth != 0) {
        text_.append("\" style=\"width: 100%; max-width: ")
            .append(std::to_string(maxWidth))
            .append("px;");
        return *this;
    }
    if (size.width) {
        // Pixel attributes take bare numbers, so a width given together with a unit on either side
        // goes to the style below even in mode 2.
        if (size.mode == 2 && !size.widthHasUnit && !size.heightHasUnit) {
            text_.append("\" width=\"").append(*size.width);
            if (size.height)
                text_.append("\" height=\"").append(*size.height);
            return *this;
        }
        // A width of "40" and a height of "30" without units give "width: 40mm;height: 30mm;". A
        // missing height is left to the browser.
        text_.append("\" style=\"width: ").append(*size.width).append(widthUnit).append(";");
        if (size.height)
            text_.append("height: ").append(*size.height).append(heightUnit).append(";");
        return *this;
    }
    // With neither width nor height nothing is written, and the caller's quote then closes the
    // attribute before the size part.
    if (!size.height)
        return *this;
    if (size.mode == 2)
        text_.append("\" height=\"").append(*size.height);
    else
        text_.append("\" style=\"height: ").append(*size.height).append(heightUnit).append(";");
    return *this;
}

namespace {

enum class SizeKind { none, automatic, number, percentage };

// Digits alone make a number and digits with one final '%' a percentage. Anything else, such as
// "", "-5", "5.5", "%" or "40mm", is none, which parseImageSizeArguments takes as a caption in
// first place and refuses elsewhere.
SizeKind sizeKindOf(std::string_view argument) {
    if (argument == "*")
        return SizeKind::automatic;
    std::size_t digits = 0;
    while (digits < argument.size() && isDigit(argument[digits]))
        ++digits;
    if (digits == 0)
        return SizeKind::none;
    if (digits == argument.size())
        return SizeKind::number;
    return digits + 1 == argument.size() && argument.back() == '%' ? SizeKind::percentage
                                                                   : SizeKind::none;
}

} // namespace

HtmlTextBuffer::ImageArguments
HtmlTextBuffer::parseImageSizeArguments(const std::vector<std::string>& arguments, Size naturalSize,
                                        int mode) {
    ImageArguments parsed;
    parsed.size.mode = mode;
    std::size_t first = 0;
    if (!arguments.empty() && sizeKindOf(arguments[0]) == SizeKind::none) {
        parsed.caption = arguments[0];
        first = 1;
        if (arguments.size() == 1)
            return parsed;
        // Behind a caption the next argument must read as a size: {"Plan", "50%"} goes on with one
        // argument left, {"Plan", "Hall"} is refused with the caption already set.
        if (sizeKindOf(arguments[1]) == SizeKind::none) {
            parsed.message = invalidArgumentMessage;
            return parsed;
        }
    }
    const std::size_t left = arguments.size() - first;
    if (left == 1) {
        const std::string& argument = arguments[first];
        switch (sizeKindOf(argument)) {
        case SizeKind::automatic:
            parsed.size.mode = 1;
            parsed.size.width = "100%";
            parsed.size.height = "100%";
            break;
        case SizeKind::percentage: {
            long long percent = 0;
            const auto read =
                std::from_chars(argument.data(), argument.data() + argument.size() - 1, percent);
            // The bound uses the larger side, so both products below fit once the check has
            // passed. The 1 avoids a division by zero when the natural size is unknown.
            const long long larger = std::max({naturalSize.width, naturalSize.height, 1});
            if (read.ec != std::errc() ||
                percent > std::numeric_limits<long long>::max() / larger) {
                parsed.message = invalidArgumentMessage;
                break;
            }
            // The results are pixels, so mode 2 replaces the caller's mode. "50%" of 400 by 301
            // gives 200 and 150, as the division drops the fraction.
            parsed.size.mode = 2;
            parsed.size.width = std::to_string(percent * naturalSize.width / 100);
            parsed.size.height = std::to_string(percent * naturalSize.height / 100);
            break;
        }
        default:
            // A single plain number ends here as well; a width alone has to be given as a pair
            // such as "120" and "*".
            parsed.message = invalidArgumentMessage;
        }
        return parsed;
    }
    if (left == 2) {
        const SizeKind width = sizeKindOf(arguments[first]);
        const SizeKind height = sizeKindOf(arguments[first + 1]);
        if (width == SizeKind::automatic && height == SizeKind::automatic) {
            parsed.message = tooManyParametersMessage;
        } else if (width == SizeKind::percentage || height == SizeKind::percentage ||
                   width == SizeKind::none || height == SizeKind::none) {
            parsed.message = invalidArgumentMessage;
        } else {
            // A side given as "*" stays unset: {"120", "*"} sets the width only. The caller's mode
            // is kept and decides whether 120 is written as pixels (mode 2) or as millimetres.
            if (width != SizeKind::automatic)
                parsed.size.width = arguments[first];
            if (height != SizeKind::automatic)
                parsed.size.height = arguments[first + 1];
        }
        return parsed;
    }
    // Without any arguments nothing is left to read, and the result holds just the mode.
    if (left > 2)
        parsed.message = tooManyParametersMessage;
    return parsed;
}
