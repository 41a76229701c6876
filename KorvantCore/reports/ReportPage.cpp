/*
 * Builds an HTML report as one self-contained page and saves such a page to a file. build()
 * appends everything in document order to a single buffer: head, style sheet, left panel with
 * buttons and table of contents, footer, and then the description. The style sheet returns the
 * positions of three widths, which are patched later if the report turns out to have no contents.
 * save() takes either the page already shown, stripped of its interactive parts, or a fresh build
 * without buttons, and reports failures as codes that errorCodeText turns into words. Some literal
 * texts are shared between steps that write them and steps that search for them, so they must
 * change together.
 */
#include "KorvantCore/reports/ReportPage.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/ProductVersion.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/reports/CssSetup.h"
#include "KorvantCore/reports/HtmlTextBuffer.h"
#include "KorvantCore/reports/NwHtmlReportEX.h"
#include "KorvantCore/reports/ReportTranslator.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Both capacities are only passed to reserve().
constexpr std::size_t pageCapacity = 80000;
constexpr std::size_t contentCapacity = 24000;
constexpr const char* productName = "Quandrel Korvant";
constexpr const char* productVersion = ProductVersion::text;
// The same id is spelled out in the "#left #buttons" rule of the style sheet and in the text
// save() searches for to remove the form, so all three have to change together.
constexpr const char* buttonFormId = "buttons";
// Pixels between the buttons and the lines above and below them, before scaling to the
// screen; this program draws at 96 dots per inch.
constexpr int buttonPadding = 2;

struct LanguageCode {
    int language;
    const char* code;
};
constexpr LanguageCode languageCodes[] = {
    {7, "en"}, {10, "de"}, {16, "ja"}, {3, "zh-Hans"}, {24, "ru"}, {13, "hu"}, {29, "tr"},
};

// A null address gives an entry that is plain text instead of a link.
struct FooterEntry {
    const char* text;
    const char* address;
};
constexpr FooterEntry footerEntries[] = {
    {"Quandrel Korvant 14", "https://www.velmora.com/korvant"},
    {"Velmora", "https://www.velmora.com"},
};

// The name serves as both the name and the value that the button submits, and the title is the id
// of a text resource. Without a clickScript the button only submits the form.
struct ReportButton {
    const char* name;
    const char* image;
    std::uint32_t title;
    const char* clickScript;
};

// clang-format off
constexpr ReportButton reportButtons[] = {
    {"save",
     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">"
     "<path d=\"M1 1h11l3 3v11H1z\" fill=\"#2882a0\"/><path d=\"M4 1h7v5H4z\" fill=\"#fff\"/>"
     "<path d=\"M3 9h10v6H3z\" fill=\"#fff\"/></svg>",
     9274, nullptr},
    {"print",
     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">"
     "<path d=\"M4 1h8v4H4z\" fill=\"#fff\" stroke=\"#444\"/><path d=\"M1 5h14v7H1z\" fill=\"#2882a0\"/>"
     "<path d=\"M4 10h8v5H4z\" fill=\"#fff\" stroke=\"#444\"/></svg>",
     9271, "window.print();"},
    {"printPreview",
     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">"
     "<path d=\"M2 1h9v14H2z\" fill=\"#fff\" stroke=\"#444\"/><circle cx=\"10\" cy=\"9\" r=\"3\" "
     "fill=\"none\" stroke=\"#2882a0\" stroke-width=\"2\"/><path d=\"M12 11l3 3\" stroke=\"#2882a0\" "
     "stroke-width=\"2\"/></svg>",
     9686, nullptr},
    {"refresh",
     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">"
     "<path d=\"M13 8a5 5 0 1 1-2-4\" fill=\"none\" stroke=\"#2882a0\" stroke-width=\"2\"/>"
     "<path d=\"M9 1h5v5z\" fill=\"#2882a0\"/></svg>",
     9275, nullptr},
};
// clang-format on

struct ButtonBar {
    // Form and style are made together, because the style needs the image sizes that become known
    // while the form is written.
    std::string form;
    std::string style;
};

// The bar is built on the first call and then reused, so the titles stay those that were loaded at
// that time.
const ButtonBar& buttonBar() {
    static const ButtonBar bar = [] {
        HtmlTextBuffer form;
        form.append("<form id=\"").append(buttonFormId);
        // The target keeps the submission in the same window; without it the "_blank" of the
        // page's base element would apply to the form as well.
        form.append("\" method=\"post\" target=\"_self\">\n");
        int widest = 0;
        int highest = 0;
        int tabIndex = 0;
        for (const ReportButton& button : reportButtons) {
            const char* title = loadResourceStringUtf8(button.title);
            form.append("<button name=\"")
                .append(button.name)
                .append("\" type=\"submit\" value=\"");
            form.append(button.name);
            // Each of the next appends starts with the quote that closes the attribute before it,
            // so the pieces work only in this order, with or without a script.
            if (button.clickScript)
                form.append("\" onclick=\"").append(button.clickScript);
            form.append("\" title=\"").appendEscaped(title).append("\" tabindex=\"");
            // The four buttons take the tab indices 0 to 3, and the page continues with 4 for the
            // contents and 5 for the main part. A further button would take the 4 as well unless
            // those two move up.
            form.appendDecimal(tabIndex++).append("\"><img src=\"");
            // This call writes the image and also returns its size, which the width and height
            // attributes behind it need.
            const HtmlTextBuffer::Size size = form.appendSvgDataUrl(button.image);
            form.append("\" width=\"").appendDecimal(size.width);
            form.append("\" height=\"").appendDecimal(size.height);
            form.append("\" alt=\"").appendEscaped(title).append("\"/></button>\n");
            widest = std::max(widest, size.width);
            highest = std::max(highest, size.height);
        }
        form.append("</form>\n");
        HtmlTextBuffer style;
        // All buttons get the width of the widest and the height of the highest image, so they
        // line up even if the images differ.
        style.append("<style id=\"buttonsCSS\" type=\"text/css\" scoped>\n#").append(buttonFormId);
        style.append(" {\nheight: ").appendDecimal(highest).append("px;\n}\nbutton {\nwidth:  ");
        style.appendDecimal(widest).append("px;\nheight: ").appendDecimal(highest);
        style.append("px;\n}\n</style>\n");
        return ButtonBar{form.takeText(), style.takeText()};
    }();
    return bar;
}

// The page's main part: the table of contents into the page, the description's HTML behind
// it.
void writeReportBody(NwHtmlReportEX& report, HtmlTextBuffer& page,
                     const std::array<std::size_t, 3>& navigationWidths) {
    page.append("<nav tabindex=\"4\">\n<ul id=\"toc\">");
    HtmlTextBuffer content;
    content.reserve(contentCapacity);
    // The translator fills two buffers in one pass: contents entries go straight into the open
    // list in the page, while the description is held back, because the end of the panel and the
    // footer have to come before it.
    ReportTranslator translator(content, page);
    translator.translate(report);
    if (!translator.madeTocEntry()) {
        // Without contents the panel narrows: "15em" to "11em", "15.8em" to "11.8em".
        for (std::size_t position : navigationWidths)
            page.replaceByte(position + 1, '1');
        page.append("</ul>\n");
    } else {
        // The last entry and its list are still open here. For a level of 3 this line closes one
        // pair and the loop two more, so each open level is closed once.
        page.append("</li>\n</ul>\n");
        for (int level = 1; level < translator.tocLevel(); ++level)
            page.append("</li>\n</ul>\n");
    }
    // Closes the navigation and also the "left" block that build() opened.
    page.append("</nav>\n</div>\n");
    ReportPage::appendReportFooter(page);
    page.append("<div id=\"content\"><main tabindex=\"5\">\n");
    page.append(content.text());
    // Makes the closing tags that build() appends start on a line of their own. With an empty
    // description the page already ends with a line break and nothing is added.
    if (!page.endsWith("\n"))
        page.append("\n");
}

// The tag's attribute value that begins with the name and its opening quote, or none.
std::string_view attributeIn(std::string_view tag, std::string_view start) {
    // For the start title=" and a tag holding title="Go" the result is title="Go", with name and
    // both quotes. The search for the closing quote begins behind the opening one. The view points
    // into the tag's text and is valid only as long as that text is.
    const std::size_t at = tag.find(start);
    if (at == std::string_view::npos)
        return {};
    const std::size_t close = tag.find('"', at + start.size());
    if (close == std::string_view::npos)
        return {};
    return tag.substr(at, close + 1 - at);
}

// The size is compared first, so std::equal never reads past a shorter text.
bool startsWithNoCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() &&
           std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Puts the error number into the low 16 bits: 2 becomes 0x80070002. An error of 0 needs its own
// code, since it carries no cause and save() uses 0 for success.
std::uint32_t codeOfErrno(int error) {
    return error == 0 ? ReportPage::unknownFailureCode
                      : 0x80070000u | (static_cast<std::uint32_t>(error) & 0xFFFFu);
}

} // namespace

// A language without an entry in the table gets "en", so the lang attribute is never empty.
const char* ReportPage::languageCode(int language) {
    for (const LanguageCode& entry : languageCodes)
        if (entry.language == language)
            return entry.code;
    return "en";
}

void ReportPage::appendPageHead(HtmlTextBuffer& buffer, std::string_view title) {
    buffer.append("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\"/>\n");
    buffer.append("<meta charset=\"utf-8\"/>\n<meta name=\"generator\" content=\"");
    buffer.appendLiteral(productName).append(" ").append(productVersion).append("\"/>\n");
    // The base element makes links open in a new window unless they name a target themselves.
    buffer.append("<base target=\"_blank\"/>\n<title>").appendLiteral(title).append("</title>\n");
}

// The returned values are byte positions in the buffer, each at the first digit of a width. They
// stay right only as long as nothing is inserted or removed before them.
std::array<std::size_t, 3> ReportPage::appendDefaultStyleSheet(HtmlTextBuffer& buffer,
                                                               const NwHtmlReportEX& report) {
    // Without a style the colour is empty, and the frame borders below are written without one;
    // CSS then uses the element's text colour.
    const std::string frame = report.style() ? report.style()->frameColour() : std::string();
    std::array<std::size_t, 3> widths{};
    buffer.append("<style id=\"defaultCSS\" type=\"text/css\">\n"
                  "body {\nmargin: 0;\n}\n"
                  "h1, h2, h3, h4, h5, h6 {\npadding: 1px 5px 3px;\n}\n"
                  "h1 {\npadding: 0 0 0 5px;\n}\n"
                  "h2 {\npadding: 0 5px 0;\n}\n"
                  "h3 {\npadding: 1px 5px 0;\n}\n");
    // The report's own rules stand in the middle on purpose of order: where selectors weigh the
    // same, they win over the rules above and lose to those below.
    if (report.style())
        report.style()->appendCss(buffer);
    buffer.append(
        "figure {\ndisplay:        inline-block;\nmargin:         1em;\n"
        "vertical-align: text-top;\n}\n"
        "figure img {\nborder:     1px solid black;\nbox-shadow: 0px 10px 6px -6px #777;\n}\n"
        "figure table {\nbox-shadow: 10px 10px 6px -6px #777;\n}\n"
        "figcaption {\nfont-size:  15px;\ntext-align: left;\n}\n"
        "blockquote {\nmargin:      0;\nmargin-left: 40px;\npadding:     0.4em;\n}\n"
        "table {\ndisplay:         inline-block;\nborder:          1px solid black;\n"
        "padding:         0;\ncaption-side:    top;\nborder-collapse: collapse;\n"
        "border-spacing:  0;\nempty-cells:     show;\nfont-size:       13px;\n"
        "text-align:      left;\nbox-shadow:      10px 10px 6px -6px #777;\n}\n"
        "table caption {\nborder:    none;\nfont-size: 15px;\n}\n"
        "table thead {\nborder: 1px solid black;\n}\n"
        "table tbody {\nborder: 1px solid black;\n}\n"
        "table tr {\nborder: 1px solid black;\n}\n"
        "table tr:hover {\nbackground-color: ");
    // The three parts are packed from the low byte upwards: 255, 240 and 155 give 0x9BF0FF. The
    // background of .Comment below uses the same value.
    buffer.appendRgb(255 | (240 << 8) | (155 << 16)).append(";\n}\ntable th {\nbackground-color: ");
    buffer.appendRgb(205 | (230 << 8) | (235 << 16)).append(";\ncolor:            ");
    buffer.appendRgb(0 | (70 << 8) | (100 << 16)).append(";\n}\n");
    buffer.append("table th, table td {\nborder:  1px solid black;\npadding: 0.05em 0.2em;\n}\n"
                  "h1:first-child, h2:first-child, h3:first-child, h4:first-child, "
                  "h5:first-child, h6:first-child, figure:first-child, table:first-child {\n"
                  "margin-top: 0;\n}\n"
                  "a {\ntext-decoration: none;\ncolor:           inherit;\n}\n"
                  "a:hover {\ntext-decoration: underline;\n}\n"
                  "button {\nborder:     none;\npadding:    0;\nwidth:      auto;\n"
                  "height:     auto;\nbackground: transparent;\n}\n"
                  "button img {\nborder: none;\n}\n"
                  "nav #toc {\nmargin-top:  0px;\nfont-weight: bold;\n}\n"
                  "nav #toc ul {\nlist-style: disc;\n}\n"
                  "nav #toc .toc2, nav #toc .toc3, nav #toc .toc4 {\n"
                  "padding:     0.3em 0 0.3em 0.3em;\nfont-weight: normal;\n}\n"
                  "nav #toc li {\npadding-left: 0.4em;\ntext-indent:  -0.8em;\n}\n"
                  "nav #toc .toc2 li, nav #toc .toc3 li, nav #toc .toc4 li {\n"
                  "padding-left: 0.6em;\ntext-indent:  -0.8em;\n}\n"
                  "nav #toc li a {\nwhite-space:     normal;\ntext-decoration: none;\n"
                  "color:           ");
    buffer.appendRgb(0).append(";\n}\n");
    buffer.append(
        "nav #toc li a:hover {\ntext-decoration: underline;\n}\n"
        "footer {\nfont-size:   11px;\nfont-weight: bold;\ntext-align:  center;\n}\n"
        ".Network .objectImage {\nborder: 1px solid black;\n}\n"
        ".NwChart {\ndisplay: inline-block;\n}\n"
        ".NwChart svg {\nborder:     1px solid black;\nbox-shadow: 0px 10px 6px -6px #777;\n}\n"
        ".NwCheckbox.Checked.Before::before {\ncontent: \"\xE2\x9C\x93 \";\ncolor:   green;\n}\n"
        ".NwCheckbox.Checked.After:after {\ncontent: \" \xE2\x9C\x93\";\ncolor:   green;\n}\n"
        ".NwCheckbox.Unchecked.Before::before {\ncontent: \"\xE2\x9C\x97 \";\ncolor:   red;\n}\n"
        ".NwCheckbox.Unchecked.After:after {\ncontent: \" \xE2\x9C\x97\";\ncolor:   red;\n}\n"
        ".Comment {\nquotes:           \"\xE2\x9A\xA0 \" \"\" \"\xE2\x80\x98\" \"\xE2\x80\x99\";\n"
        "border-left:      10px solid ");
    buffer.appendRgb(255 | (185 << 8)).append(";\nborder-bottom:    1px solid ");
    buffer.appendRgb(255 | (185 << 8)).append(";\nbackground-color: ");
    buffer.appendRgb(255 | (240 << 8) | (155 << 16)).append(";\nvertical-align:   middle;\n}\n");
    // open-quote shows the first string of the quotes list, the warning sign, and close-quote the
    // empty second one, so a comment starts with a sign and ends without one.
    buffer.append(".Comment::before {\ncolor:          ");
    buffer.appendRgb(250 | (165 << 8) | (10 << 16));
    buffer.append(";\ncontent:        open-quote;\nfont-size:      2em;\n"
                  "vertical-align: middle;\n}\n"
                  ".Comment:after {\ncontent: close-quote;\n}\n");
    buffer.append("#left {\nposition:         fixed;\nfloat:            left;\n"
                  "z-index:          1000;\nmargin-top:       0;\nbackground-color: ");
    buffer.appendRgb(240 | (240 << 8) | (240 << 16));
    buffer.append(";\nborder-right:     1px solid ").append(frame);
    buffer.append(";\nborder-bottom:    1px solid ").append(frame);
    buffer.append(";\npadding:          0.4em;\npadding-left:     0.8em;\nwidth:            ");
    // The position is taken right before the number is appended, so it points at the "1" of "15em"
    // and the byte after it is the "5" that writeReportBody may overwrite. No text may slip in
    // between.
    widths[0] = buffer.size();
    // The 28px match the footer's height of 27px plus this panel's bottom border of 1px, and the
    // 1.6em match the four paddings of 0.4em above and below the two boxes. A change to one of
    // them needs the others adjusted.
    buffer.append("15em;\nheight:           calc(100% - (28px + 1.6em));\n}\n");
    // The report has no logo of its own; the header keeps its place empty.
    const int logoHeight = 0;
    buffer.append("#left header {\nbackground-image:      none;\n"
                  "background-size:       contain;\nbackground-repeat:     no-repeat;\n"
                  "background-attachment: scroll;\nbackground-clip:       padding-box;\n"
                  "background-origin:     padding-box;\nbackground-position:   top center;\n"
                  "height:                ");
    buffer.appendDecimal(logoHeight).append("px;\n}\n");
    // With a logo height of 0 this gives "calc(100% - 0px - 34px + 0.4em)". The 34px are the room
    // for the button bar, and save() looks for exactly "34px + " to set them to 0, so the spelling
    // and the spaces matter.
    buffer.append("nav {\nheight:     calc(100% - ").appendDecimal(logoHeight);
    buffer.append("px - 34px + 0.4em);\noverflow-y: auto;\n}\n"
                  "#left ul {\npadding:      0;\npadding-left: 0.4em;\nfont-size:    12px;\n"
                  "list-style:   none;\n}\n"
                  "#left #buttons {\nmargin:        8px 0;\nborder-top:    1px solid ");
    buffer.append(frame).append(";\nborder-bottom: 1px solid ").append(frame);
    buffer.append(";\npadding:       ").appendDecimal(buttonPadding).append("px 0;\n}\n");
    // The margin is given twice: a browser uses the later value in em if it understands it. Only
    // that one is recorded for patching; the 232px stay as they are.
    buffer.append("#content {\nmargin:      0;\nmargin-left: 232px;\nmargin-left: ");
    widths[1] = buffer.size();
    buffer.append("15.8em;\npadding:     1em;\n}\n");
    buffer.append("#footerContainer {\nfloat:            left;\nposition:         fixed;\n"
                  "bottom:           0;\nz-index:          10000;\nborder-right:     1px solid ");
    buffer.append(frame).append(";\npadding:          0.4em;\npadding-left:     0.8em;\n"
                                "width:            ");
    // This width has to equal that of the left panel, above which the footer lies, so both are
    // recorded and narrowed together.
    widths[2] = buffer.size();
    buffer.append("15em;\nheight:           27px;\nvertical-align:   middle;\n"
                  "color:            white;\nbackground-color: ");
    buffer.appendRgb(85 | (160 << 8) | (185 << 16)).append(";\n}\n");
    // The print rules come last so that they override the screen rules of equal weight. They hide
    // everything marked "noprint", which covers the left panel and the footer, and the content's
    // left margin drops to 0 to use the freed space.
    buffer.append("@media print {\n"
                  "body {\nbackground-image: none;\nbackground-color: white;\n"
                  "font-family:      Cambria, Constancia, Georgia, 'Times New Roman', serif;\n"
                  "font-size:        10pt;\ncolor:            black;\n}\n"
                  "h1, h2, h3, h4, h5, h6 {\nborder:    1pt solid ");
    buffer.append(frame).append(";\npadding:   1pt 4pt 2pt;\nfont-size: 11pt;\n}\n");
    buffer.append(
        "h1 {\nborder-width: 2pt;\npadding:      0pt 0pt 0pt 4pt;\nfont-size:    16pt;\n}\n"
        "h2 {\nborder-left-width: 6pt;\npadding:           0pt 4pt 0pt;\n"
        "font-size:         14pt;\n}\n"
        "h3 {\nborder-left-width: 6pt;\npadding:           1pt 4pt 0pt;\n"
        "font-size:         13pt;\n}\n"
        "h4 {\nfont-size: 12pt;\n}\n"
        "figure img {\nbox-shadow: none;\n}\n"
        "figure table {\nbox-shadow: none;\n}\n"
        "table {\nfont-family: Calibri, Tahoma, Arial, sans-serif;\nfont-size:   8pt;\n"
        "box-shadow:  none;\n}\n"
        "a:link, a:visited {\nbackground:      transparent;\nfont-weight:     bold;\n"
        "text-decoration: none;\ncolor:           #640A00;\n}\n"
        "a[href^=\"opendialog:\"] {\nfont-weight: inherit;\ncolor:       inherit;\n}\n"
        "p {\norphans: 3;\nwidows:  3;\n}\n"
        "#content {\nbackground-color: inherit;\nmargin-left:      0;\n"
        "padding:          0;\nborder-left:      none;\n}\n"
        ".NwChart svg {\nbox-shadow: none;\n}\n"
        ".noprint {\ndisplay: none;\n}\n"
        "}\n</style>\n");
    return widths;
}

void ReportPage::appendReportFooter(HtmlTextBuffer& buffer) {
    buffer.append("<div id=\"footerContainer\" class=\"noprint\">\n<footer id=\"footer\">\n");
    bool first = true;
    for (const FooterEntry& entry : footerEntries) {
        // The line break goes between entries only, not before the first.
        if (!first)
            buffer.append("<br>");
        first = false;
        if (entry.address)
            buffer.append("<a href=\"")
                .appendLiteral(entry.address)
                .append("\" target=\"_blank\">");
        std::string_view text = entry.text;
        // Each space becomes a non-breaking one, so "A B" is written as "A&nbsp;B" and an entry
        // does not wrap in the narrow footer. Without a further space, substr takes all that is
        // left and the loop ends; the test for empty text ends it when the last character was a
        // space.
        for (std::size_t space = text.find(' '); !text.empty(); space = text.find(' ')) {
            buffer.appendLiteral(text.substr(0, space));
            if (space == std::string_view::npos)
                break;
            buffer.append("&nbsp;");
            text.remove_prefix(space + 1);
        }
        if (entry.address)
            buffer.append("</a>");
    }
    buffer.append("\n</footer>\n</div>\n");
}

std::string ReportPage::build(NwHtmlReportEX& report, std::string_view title, bool withButtons) {
    const std::string ownTitle(title);
    // The link switch belongs to HtmlTextBuffer as a whole and not to one buffer, so its state is
    // kept here and put back at the end. An early return added in between would have to restore it
    // too.
    const bool linksBefore = HtmlTextBuffer::linksEnabled();
    HtmlTextBuffer::setLinksEnabled(withButtons);
    HtmlTextBuffer page;
    page.reserve(pageCapacity);
    page.append("<!DOCTYPE html>\n<html lang=\"");
    page.append(languageCode(Palete::modelLanguageCode())).append("\">\n<head>\n");
    appendPageHead(page, ownTitle);
    // The positions stay valid because the page only grows at its end from here until they are
    // used.
    const std::array<std::size_t, 3> widths = appendDefaultStyleSheet(page, report);
    page.append("</head>\n<body>\n<div id=\"left\" class=\"noprint\">\n<header></header>\n");
    // The bar's style comes after the default sheet, so its fixed button size wins over the "auto"
    // values there.
    if (withButtons)
        page.append(buttonBar().style).append(buttonBar().form);
    // Leaves the main element and the content block open for the closing tags that follow.
    writeReportBody(report, page, widths);
    page.append("</main>\n</div>\n</body>\n</html>\n");
    HtmlTextBuffer::setLinksEnabled(linksBefore);
    return page.takeText();
}

// Returns 0 on success and otherwise a code for errorCodeText. With a null shownPage the page is
// built anew; otherwise the given text is copied and stays unchanged.
std::uint32_t ReportPage::save(NwHtmlReportEX& report, const std::string* shownPage,
                               const std::u16string& path) {
    if (path.empty() || path.size() > maxPathCharacters)
        return badPathCode;
    const fs::path target(BaseDLL::toUtf8String(path));
    // Passing an error object makes the directory tests return false on failure instead of
    // throwing.
    std::error_code error;
    if (fs::is_directory(target, error))
        return badPathCode;
    // The folder must already exist, as none is created. A bare file name has no parent path and
    // skips this test.
    if (target.has_parent_path() && !fs::is_directory(target.parent_path(), error))
        return badPathCode;
    std::string page;
    if (shownPage) {
        page = *shownPage;
        // The buttons do nothing in a file.
        if (const std::size_t form = page.find("<form id=\"buttons\""); form != std::string::npos) {
            // The cut includes the closing tag and its line break, 8 characters together. If the
            // end is not found, the form is left in place.
            const std::size_t end = page.find("</form>\n", form);
            if (end != std::string::npos)
                page.erase(form, end + 8 - form);
        }
        // The order matters: only links with a title are converted, so removing the titles first
        // would leave every dialog link as it is.
        convertDialogLinksToSpans(page);
        removeTitleAttributes(page);
    } else {
        page = build(report, report.title(), false);
    }
    // Without the button bar the contents need not leave room for it.
    if (const std::size_t at = page.find("34px + "); at != std::string::npos)
        page.replace(at, 7, " 0px + ");
    // Cleared so that a failure which sets no error number is not reported with one left over from
    // an earlier call.
    errno = 0;
    // Binary mode keeps the line breaks as they are on every platform. An existing file is emptied
    // by the opening itself.
    std::FILE* file = std::fopen(target.c_str(), "wb");
    if (!file)
        return codeOfErrno(errno);
    // The three bytes are the UTF-8 byte order mark. If they cannot be written, the page is not
    // attempted.
    const bool written = std::fwrite("\xEF\xBB\xBF", 1, 3, file) == 3 &&
                         std::fwrite(page.data(), 1, page.size(), file) == page.size();
    // Remembered before closing, because fclose may change errno.
    const int writeError = errno;
    // The file is closed even after a failed write. Buffered data may reach the disk only now, so
    // a failing close counts as a failed save too.
    const bool closed = std::fclose(file) == 0;
    // The error of the write takes precedence; errno from the close is used only when the write
    // left none.
    if (!written || !closed)
        return codeOfErrno(writeError != 0 ? writeError : errno);
    return 0;
}

std::string ReportPage::errorCodeText(std::uint32_t code) {
    // The named codes are tested first, so they keep their own texts whatever their upper half is.
    switch (code) {
    case badPathCode:
        return "The name of the file cannot be resolved by the system.";
    case unknownFailureCode:
        return "The system cannot open the device or file specified.";
    case noWindowCode:
        return noWindowText();
    default:
        break;
    }
    // Reverses codeOfErrno: 0x80070002 gives 2, and the C library supplies the text.
    if ((code & 0xFFFF0000u) == 0x80070000u)
        return std::strerror(static_cast<int>(code & 0xFFFFu));
    // The longest text has 16 characters and the terminator, so 32 bytes are enough.
    char text[32];
    std::snprintf(text, sizeof text, "Error 0x%08X", code);
    return text;
}

const char* ReportPage::noWindowText() {
    return "No window can be shown.";
}

// Replaces a dialog link by a span that keeps only its title: <a href="opendialog:x"
// title="T">Go</a> becomes <span title="T">Go</span>. Links to other targets and links without a
// title stay as they are. The return value is the number of links replaced.
std::size_t ReportPage::convertDialogLinksToSpans(std::string& text) {
    std::size_t converted = 0;
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t link = text.find("<a ", at);
        if (link == std::string::npos)
            break;
        out.append(text, at, link - at);
        const std::size_t tagEnd = text.find('>', link);
        const std::size_t linkEnd =
            tagEnd == std::string::npos ? std::string::npos : text.find("</a>", tagEnd);
        // The views for tag and title point into text, which is why the result is collected in a
        // separate string and assigned only at the end.
        const std::string_view tag = tagEnd == std::string::npos
                                         ? std::string_view()
                                         : std::string_view(text).substr(link, tagEnd - link);
        const std::string_view title = attributeIn(tag, "title=\"");
        if (linkEnd == std::string::npos || tag.find("href=\"opendialog:") == std::string::npos ||
            title.empty()) {
            // Only the first three characters are copied here. The scan resumes right behind them,
            // and the rest of the link follows as ordinary text with the next copy.
            out.append("<a ");
            at = link + 3;
            continue;
        }
        out.append("<span ").append(title).append(">");
        // Copies what stands between the tags: with tagEnd 30 and linkEnd 35 these are the 4
        // characters from 31 to 34.
        out.append(text, tagEnd + 1, linkEnd - tagEnd - 1).append("</span>");
        at = linkEnd + 4;
        ++converted;
    }
    // Copies the rest after the last link, or the whole text if there was none. The limit matters
    // because append throws when the start lies beyond the end.
    out.append(text, std::min(at, text.size()), std::string::npos);
    text = std::move(out);
    return converted;
}

// Walks through the text character by character and drops title attributes inside tags only, so
// the same words in running text survive: <img title="x" alt="y"> becomes <img alt="y">. The
// return value counts the removed titles.
std::size_t ReportPage::removeTitleAttributes(std::string& text) {
    std::size_t removed = 0;
    std::string out;
    out.reserve(text.size());
    bool inTag = false;
    // Set once the current tag has shown the class "portion"; a title after it in the same tag is
    // then kept.
    bool portion = false;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (!inTag) {
            inTag = c == '<';
            // Reset outside tags so that the exemption does not carry over to the next tag.
            portion = false;
            out.push_back(c);
            ++at;
            continue;
        }
        if (c == '>') {
            inTag = false;
            out.push_back(c);
            ++at;
            continue;
        }
        // Both patterns begin with a space, so an attribute that merely ends in "title" does not
        // match.
        const std::string_view rest = std::string_view(text).substr(at);
        if (startsWithNoCase(rest, " class=\"portion\"")) {
            portion = true;
            // The class attribute, 16 characters with its leading space, is itself left out of the
            // result and is not counted as removed.
            at += 16;
            continue;
        }
        if (startsWithNoCase(rest, " title=\"") && !portion) {
            // The 8 skips the space, the name, the equals sign and the opening quote. Without a
            // closing quote the attribute is copied like any other text.
            const std::size_t close = text.find('"', at + 8);
            if (close != std::string::npos) {
                at = close + 1;
                ++removed;
                continue;
            }
        }
        out.push_back(c);
        ++at;
    }
    text = std::move(out);
    return removed;
}
