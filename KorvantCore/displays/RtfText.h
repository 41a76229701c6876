// Rich text (RTF) as a comment keeps it, and the plain text behind it: the text without its
// formatting, as reports show it and a comment switched to plain text keeps it, and plain text
// written as RTF for a comment switched to rich text.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>
#include <string_view>

class KORVANT_CORE_API RtfText {
public:
    // Groups, control words and the font, colour and style tables go; paragraphs and line
    // breaks become "\n", tabs "\t", escaped characters the characters. UTF-8 in and out.
    static std::string toPlainText(std::string_view rtf);
    // The text as one RTF paragraph per line; characters outside ASCII as Unicode escapes.
    static std::string fromPlainText(std::string_view text);
    // Whether the text is RTF source.
    static bool isRtf(std::string_view text) { return text.find("{\\rtf") != text.npos; }
};
