// The text of an HTML page as the core builds it: appends that escape what comes from the
// model, open links into the model ("opendialog:") and write figure captions and colours. The
// browser window renders the text with links that run methods, so every text a model supplies
// goes through appendEscaped, also inside attributes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NwObj;

class KORVANT_CORE_API HtmlTextBuffer {
public:
    // On for a page shown in the system's browser window: references to objects become
    // links that open the object's dialog. Process-wide; the page writer sets it.
    static bool linksEnabled();
    static void setLinksEnabled(bool on);

    const std::string& text() const { return text_; }
    std::string takeText() { return std::move(text_); }
    bool empty() const { return text_.empty(); }
    std::size_t size() const { return text_.size(); }
    void reserve(std::size_t capacity) { text_.reserve(capacity); }
    bool endsWith(std::string_view tail) const { return text_.ends_with(tail); }
    // Cuts the text to that many bytes; a larger size leaves it.
    void truncate(std::size_t size) {
        if (size < text_.size())
            text_.resize(size);
    }
    // The one byte at the position replaced, for numbers written before their value was known.
    void replaceByte(std::size_t position, char byte) {
        if (position < text_.size())
            text_[position] = byte;
    }

    // Markup written as it stands.
    HtmlTextBuffer& append(std::string_view markup);
    HtmlTextBuffer& appendDecimal(long long number);
    // '"', '<', '>' as entities, '&' as "&amp;" unless it begins a character or entity
    // reference; bytes of multi-byte sequences pass unchanged.
    HtmlTextBuffer& appendEscaped(std::string_view text);
    // As appendEscaped, the ampersand always as "&amp;": for text that must read literally.
    HtmlTextBuffer& appendLiteral(std::string_view text);
    // "<a href=\"opendialog:" the percent-encoded path, "\" target=\"_self" and, with the
    // title, "\" title=\"" the path, then "\">"; both escaped.
    HtmlTextBuffer& appendDialogLinkStart(std::string_view path, bool withTitle);
    // The text escaped, as a link to the object while links are on (the object's path when the
    // text is empty); nothing without object and text.
    HtmlTextBuffer& appendObjectLink(const NwObj* object, std::string_view text);
    // Nothing for an empty text; else a figcaption holding the text, linked when it is the path
    // of an existing object.
    HtmlTextBuffer& appendFigureCaption(std::string_view text);
    // "#" and two lower-case hexadecimal digits each for red (low byte), green and blue.
    HtmlTextBuffer& appendHexColor(std::uint32_t colour);
    // "rgb(" red ", " green ", " blue ")" in decimal.
    HtmlTextBuffer& appendRgb(std::uint32_t colour);
    // Nothing for an empty name; else "class=\"" the escaped name "\" ".
    HtmlTextBuffer& appendClassAttribute(std::string_view name);
    // The text from the position to the end with '"', '&', '<' and '>' as entities, the
    // ampersand always: for raw text a caller appended.
    HtmlTextBuffer& escapeFrom(std::size_t position);
    // The text from the position to the end made literal in the report description language:
    // a backslash before "#*<>[\]", before every dash at an even offset of a run of two or
    // more, and before the dot of a one-digit number that starts a line item ("1. item").
    HtmlTextBuffer& escapeDescriptionFrom(std::size_t position);
    // "data:image/svg+xml;base64," and the SVG text in base64; nothing for an empty text. The
    // numbers behind the first "width=\"" and "height=\"" (0 where absent).
    struct Size {
        int width = 0;
        int height = 0;
    };
    Size appendSvgDataUrl(std::string_view svg);

    // How an image is sized: 1 fills the width up to its natural width, 2 gives pixel
    // attributes, others a style in millimetres unless a text carries its own unit.
    struct ImageSize {
        int mode = 0;
        std::optional<std::string> width;
        std::optional<std::string> height;
        bool widthHasUnit = false;
        bool heightHasUnit = false;
    };
    // "<img name=\"" the name "\" src=\"" the SVG as a data URL, the size attributes, the title
    // unless it is empty, and an empty alt text.
    HtmlTextBuffer& appendSvgImage(std::string_view name, std::string_view svg,
                                   const ImageSize& size, std::string_view title);
    // The size part of an img element after its source; the caller's next write begins with
    // the closing quote of the last attribute.
    HtmlTextBuffer& appendSizeAttributes(const ImageSize& size, int maxWidth);

    // The size arguments a user gives an image: an optional caption first, then "*" (the whole
    // width), a percentage of the natural size, or a width and a height ("*" leaving one
    // open). `message` is 0 or the number of the message to report.
    struct ImageArguments {
        std::uint32_t message = 0;
        std::string caption;
        ImageSize size;
    };
    static constexpr std::uint32_t invalidArgumentMessage = 8866;
    static constexpr std::uint32_t tooManyParametersMessage = 9682;
    static ImageArguments parseImageSizeArguments(const std::vector<std::string>& arguments,
                                                  Size naturalSize, int mode);

private:
    std::string text_;
};
