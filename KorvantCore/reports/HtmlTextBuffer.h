// The text of an HTML page as the core builds it: appends that escape what comes from the
// model, open links into the model ("opendialog:") and write figure captions and colours. The
// browser window renders the text with links that run methods, so every text a model supplies
// goes through appendEscaped, also inside attributes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>
#include <string_view>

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

    // Markup written as it stands.
    HtmlTextBuffer& append(std::string_view markup);
    HtmlTextBuffer& appendDecimal(long long number);
    // '"', '<', '>' as entities, '&' as "&amp;" unless it begins a character or entity
    // reference; bytes of multi-byte sequences pass unchanged.
    HtmlTextBuffer& appendEscaped(std::string_view text);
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

private:
    std::string text_;
};
