// The outer HTML of a page's root element, as a browser hands it out: from the "<html" start
// tag through its end tag (or to the end of the page when the end tag is missing), or the whole
// page inside "<html>" and "</html>" when it names no root. A copy can leave out the first
// element with a given id, as a copy of the document without that element would.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <string>
#include <string_view>

class KORVANT_UI_API HtmlRootText {
public:
    // An empty id leaves nothing out; so does an id no element has.
    static std::u16string of(std::u16string_view page, std::u16string_view leftOutId = {});
};
