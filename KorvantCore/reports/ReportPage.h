// The HTML5 page of an extended report: head, default style sheet with the report's styles,
// a left panel with the button bar and the table of contents, the footer and the translated
// description. Pages are generated, never stored; saving writes one as a UTF-8 file.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class HtmlTextBuffer;
class NwHtmlReportEX;

class KORVANT_CORE_API ReportPage {
public:
    // Codes in the numbering of the system's result codes.
    static constexpr std::uint32_t badPathCode = 0x80070781;
    static constexpr std::uint32_t unknownFailureCode = 0x8007006E;
    static constexpr std::uint32_t noWindowCode = 0x80004005;
    static constexpr std::size_t maxPathCharacters = 259;

    // The whole page; with buttons also links into the model.
    static std::string build(NwHtmlReportEX& report, std::string_view title, bool withButtons);
    // Writes the page that a window shows, or without one a page generated without buttons
    // and links, behind a byte-order mark; 0 or a failure code.
    static std::uint32_t save(NwHtmlReportEX& report, const std::string* shownPage,
                              const std::u16string& path);
    // The text of a failure code.
    static std::string errorCodeText(std::uint32_t code);
    static const char* noWindowText();
    // "en" for languages without a code of their own.
    static const char* languageCode(int language);

    static void appendPageHead(HtmlTextBuffer& buffer, std::string_view title);
    // The positions where the three navigation widths ("15em", "15.8em", "15em") begin.
    static std::array<std::size_t, 3> appendDefaultStyleSheet(HtmlTextBuffer& buffer,
                                                              const NwHtmlReportEX& report);
    static void appendReportFooter(HtmlTextBuffer& buffer);
    // Links that open an object's dialog and carry a title become spans with that title.
    static std::size_t convertDialogLinksToSpans(std::string& text);
    // Titles go, except those of the portion bars, whose class goes instead.
    static std::size_t removeTitleAttributes(std::string& text);
};
