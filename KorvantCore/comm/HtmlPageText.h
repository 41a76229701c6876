// The pieces of the core's small HTML pages and addresses: the fixed head of a page, texts in
// the percent-encoded form of URLs and back, and the model object a URL's path names.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>
#include <string_view>

class NwObj;

class KORVANT_CORE_API HtmlPageText {
public:
    // "<HTML>", the head with the title and the meta lines that keep browsers from caching,
    // and "</HEAD>", each ended by a line feed.
    static void appendHtmlHead(std::string& page);
    // Control bytes, the reserved characters and, with `highBytes`, every byte from 127 up as
    // '%' and two lower-case hexadecimal digits. With `blankSet` the blank is reserved, without
    // it the slash.
    static std::string percentEncode(std::string_view text, bool blankSet, bool highBytes);
    // "%%" a percent sign, '%' and what the C library reads as at most two hexadecimal digits
    // that byte, '%' and anything else that character; a text without any such escape stays as
    // it is, and a '%' at the end ends the text.
    static std::string percentDecode(std::string_view text);
    // The object the path names from the root folder, decoded first when it holds a '%'.
    static NwObj* findObjectByUrlPath(std::string_view path);
};
