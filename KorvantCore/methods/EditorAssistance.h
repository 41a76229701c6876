// Help the method editor asks of the core that depends on the method language alone: a listing
// of a method's text for printing, and the path expression around a place in the text.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class KORVANT_CORE_API EditorAssistance {
public:
    // The width of a piece of text on the printer, in the units of the listing's width.
    using TextExtent = std::function<int(std::u16string_view)>;

    // The text with each line numbered ("1: ", right-aligned to the widest number) and its
    // leading blanks as spaces, a tab to the next multiple of the tab size. With a width and a
    // measure, a line too wide is cut near a word boundary: each piece ends with " …", the rest
    // follows behind "… ", and pieces after the first are trimmed on the left.
    static std::u16string formatForPrinting(std::u16string_view text, int tabSize, int width,
                                            const TextExtent& extent);
    // The path expression around the index: the names and dots before it, the name after it, an
    // index list in brackets taken whole.
    static std::u16string expressionAt(std::u16string_view text, std::size_t index);
};
