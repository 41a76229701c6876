/*
 * Collects one HTML page in a process-wide string and shows it in a window at the end.
 * startSection, addHeading and addRedLine write the page head when the string is empty; the plain
 * appends do not, so one of the former has to come first. reportDeactivatedInheritance puts its
 * lines under a heading for their origin, which it remembers between calls. finish adds the page's
 * end, shows the page and clears text and origin for the next report. Titles, headings and
 * appended texts are taken as markup, while the link builders escape paths and names.
 */
#include "KorvantCore/reports/MergeReport.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/HtmlWindow.h"

#include <string_view>

namespace {

// The BASE element sends the page's links to the frame OutputWin, which pageTail creates, so the
// name must be the same in both. BODY stays open here and is closed by pageTail.
constexpr const char* pageHead =
    "<!DOCTYPE html>\n<HTML>\n<HEAD>\n<TITLE>Merge Report</TITLE>\n<META "
    "http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\">\n<META name=Generator "
    "content=\"Vantrix\">\n<META http-equiv=\"Expires\" content=\"0\">\n<META "
    "http-equiv=\"Pragma\" content=\"no-cache\">\n<META http-equiv=\"MSThemeCompatible\" "
    "content=\"Yes\">\n<BASE target=OutputWin>\n<STYLE type=\"text/css\">\n<!--\nbody {color: "
    "#000000; font: 9pt Tahoma, Arial, sans-serif; background: #FFFFFF; margin: 5px 5px; "
    "padding: 0px 0px}\ntable {color: #000000; font: 9pt Tahoma, Arial, sans-serif; background: "
    "#FFFFFF; margin: 0px 0px; padding: 0px 0px}\nth {background-color: #E5E5E5;}\ntd "
    "{vertical-align:top}\na {text-decoration:none; cursor:'hand'}\na:link "
    "{color:#395998;}\na:visited {color:#640A00;}\ntable.t1 {text-align:left; "
    "vertical-align:middle;}\ntable.t1 td {text-align:left; vertical-align:center; padding: 1px "
    "6px}\ntable.t1 td.Txt {text-align:left}\n-->\n</STYLE></HEAD>\n<BODY>";

// A library folder is named by its library's name in the model's language, any other object
// by its own name.
std::string_view captionOf(const NwObj& folder) {
    // A folder without library information falls through to its own name.
    if (folder.isKindOf(NwObjFolder::Class()))
        if (const LibraryInfo* info = static_cast<const NwObjFolder&>(folder).libraryInfo())
            return info->displayName(Palete::modelLanguageCode());
    return folder.getName();
}

// Opens the object's dialog from the report window; shows a frame.
constexpr const char* openDialogScheme = "opendialog:";
constexpr const char* showObjectScheme = "showobject:";

// The hidden frame the page's links target, and the page's end.
constexpr const char* pageTail = "<iframe width=\"0\" height=\"0\" name=\"OutputWin\" "
                                 "scrolling=\"no\" frameborder=\"0\"></iframe>\n</BODY>\n</HTML>";

// Where the last report window stood; the next one stands 10 pixels right and down.
HtmlWindow::Placement& lastWindow() {
    static HtmlWindow::Placement placement{0, 0, 700, 600};
    return placement;
}

std::string& report() {
    static std::string text;
    return text;
}

// The origin whose heading the current lines stand under; none between reports.
ObjLink*& sectionOrigin() {
    static ObjLink* link = nullptr;
    return link;
}

// Takes over one reference of the link.
void setSectionOrigin(ObjLink* link) {
    // The previous link's reference is given back before the new one is stored. Passing null just
    // releases, which is how reset uses it.
    if (ObjLink* previous = sectionOrigin())
        previous->forgetIt();
    sectionOrigin() = link;
}

void startPage() {
    // Does nothing once the page has text, so any method that may come first can call it.
    if (report().empty())
        report() = pageHead;
}

} // namespace

// A rule separates a section from what stands before it; the first one on an empty page gets the
// page head instead. A null title gives an empty heading.
void MergeReport::startSection(const char* title) {
    std::string& page = report();
    if (page.empty())
        startPage();
    else
        page += "<HR>";
    page += "\n<H2>";
    page += title ? title : "";
    page += "</H2>\n";
}

void MergeReport::addHeading(const char* text, bool red) {
    startPage();
    std::string& page = report();
    page += "<H3>";
    if (red)
        page += "<font color=#FF0000>";
    page += text ? text : "";
    if (red)
        page += "</font>";
    page += "</H3>\n";
}

void MergeReport::addHeadingFromResource(std::uint32_t textId, bool red) {
    addHeading(loadResourceStringUtf8(textId), red);
}

void MergeReport::addRedLine(ResMessage message) {
    startPage();
    std::string& page = report();
    page += "<font color=#FF0000>";
    page += message.formatUtf8();
    page += "</font><br>";
}

// Writes no page head. On an empty page the head would then be missing for good, as startPage acts
// only while the text is empty.
void MergeReport::append(std::string_view html) {
    report() += html;
}

void MergeReport::appendResourceText(std::uint32_t textId) {
    report() += loadResourceStringUtf8(textId);
}

void MergeReport::appendMessage(ResMessage message) {
    report() += message.formatUtf8();
}

// Every ampersand is replaced, also one that begins a reference: "&lt;" becomes "&amp;lt;". Null
// gives an empty string.
std::string MergeReport::escapeHtml(const char* text) {
    std::string escaped;
    for (const char* c = text ? text : ""; *c; ++c) {
        switch (*c) {
        case '&':
            escaped += "&amp;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += *c;
        }
    }
    return escaped;
}

// The path is both the link's target and its visible text, and the line ends with a break. An
// object without a path gives an empty link.
std::string MergeReport::objectLink(const NwObj& object) {
    // A name from a model file may hold quotes and markup; escaped, neither leaves the link.
    const std::string path = escapeHtml(object.getPath().value_or("").c_str());
    return "<A href=\"" + std::string(openDialogScheme) + path + "\">" + path + "</A><BR>\n";
}

// A given text is inserted as markup, so the caller escapes it; with null the frame's name is
// shown, escaped here. No line break follows, unlike in objectLink.
std::string MergeReport::frameLink(const NwObj& frame, const char* text) {
    const std::string target = showObjectScheme + frame.getPath().value_or("");
    return "<A href=\"" + escapeHtml(target.c_str()) + "\">" +
           (text ? std::string(text) : escapeHtml(frame.getName())) + "</A>";
}

void MergeReport::appendObjectLine(const NwObj& object) {
    report() += objectLink(object);
}

void MergeReport::appendFrameLink(const NwObj& frame, const char* text) {
    report() += frameLink(frame, text);
}

void MergeReport::reportDeactivatedInheritance(const NwObj& object, const NwObj& origin,
                                               const char* attributeName) {
    ObjLink* current = sectionOrigin();
    // The heading is written only when the origin differs from that of the previous call: origins
    // A, A, B, A give three headings. Callers that want one heading per origin must report its
    // objects in succession.
    if (!current || current->getOLObject() != &origin) {
        setSectionOrigin(const_cast<NwObj&>(origin).getObjLink());
        addHeadingFromResource(notInheritedHeading, true);
    }
    // Both strings are kept in locals so that the pointers given to MsgArg stay valid while the
    // message is formatted. The link is finished markup with its path already escaped, so it is
    // not escaped again.
    const std::string name = escapeHtml(attributeName);
    const std::string link = objectLink(object);
    appendMessage(ResMessage::loadUtf8With2(inheritanceDeactivatedLine,
                                            MsgArg::fromString(name.c_str()),
                                            MsgArg::fromString(link.c_str())));
}

// The reference is to the live text: later calls change it, and reset and finish leave it empty.
const std::string& MergeReport::text() {
    return report();
}

void MergeReport::reset() {
    // Origin and text are cleared together. If the origin stayed, the next report's first line for
    // it would get neither heading nor page head.
    setSectionOrigin(nullptr);
    report().clear();
    report().shrink_to_fit();
}

void MergeReport::finish(const NwObj* folder) {
    // An empty report opens no window, but the reset still releases the origin and the string's
    // memory.
    if (report().empty()) {
        reset();
        return;
    }
    report() += pageTail;
    std::string title = loadResourceStringUtf8(windowTitle);
    if (folder) {
        title += ": ";
        title += captionOf(*folder);
    }
    HtmlWindow::Placement& placement = lastWindow();
    // The remainders keep the cascade near the screen's corner: the first window stands at 10, 10;
    // a left of 120 is followed by 2, a top of 60 by 6.
    placement.left = (placement.left + 10) % 128;
    placement.top = (placement.top + 10) % 64;
    HtmlWindow::showText(title, placement, report());
    // Comes after showText, because the text passed there is the string that is cleared here.
    reset();
}
