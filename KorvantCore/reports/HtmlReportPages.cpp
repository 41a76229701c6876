/*
 * Answers the requests of an HTML report's pages: answerRequest maps a command name to the method
 * that appends that frame, page or resource to the buffer. Links go through appendLink, which
 * writes a request or, with a file set, has the target saved and writes its file name. wholeReport
 * instead sets embedded_ and builds a single page whose images are data URLs. The report's start
 * page is shared state: appendResultPage records the page shown, and appendHierarchy opens it
 * again.
 */
#include "KorvantCore/reports/HtmlReportPages.h"

#include "KorvantCore/attributes/AttributeExplorer.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Formula.h"
#include "KorvantCore/methods/MailText.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/reports/HtmlReportFileSet.h"
#include "KorvantCore/reports/NwHtmlReport.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/ImageFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using Value = TransientObject;

// Indexed by command number, so the order must match the command constants that answerRequest
// switches on. The empty first entry stands for no command and is left out of the search in
// commandNamed.
constexpr std::array<const char*, 11> commandNames = {
    "",
    "getHResultsWinCode",
    "getObjAttributeValue",
    "SW_HeaderFrame",
    "getToolBarCode",
    "getHierarchyCode",
    "getCopyrightsCode",
    "loadImage",
    "saveHtmlResults",
    "getHResultsHeaderCode",
    "getHResultsPageCode",
};

// Indexed by resource number. The names also serve as icon names: an image link carries one in its
// key, and iconPicture looks it up among the report's icons, so a changed name here would miss the
// icon.
constexpr std::array<const char*, 21> resourceNames = {
    "",         "CSS_Standard",    "JS_Standard", "JS_Hierarchy", "TB_CollapseAll", "TB_ExpandAll",
    "TB_Print", "TB_Save",         "TB_Refresh",  "Hierarchy_0",  "Hierarchy_+",    "Hierarchy_-",
    "Header",   "Line_Horizontal", "Line_LB_RT",  "Line_LT_RB",   "Line_Vertical",  "SmallHeader_R",
    "Logo",     "ObjectIcon",      "Bitmap",
};

struct LinkKindRow {
    const char* prefix;
    const char* extension;
};
// Indexed by link kind. Pages, style sheets and scripts share one request prefix; the extension
// tells them apart in a saved set of files.
constexpr std::array<LinkKindRow, 6> linkKinds = {{
    {"L/KQ_HtmlReportFrame:", ""},
    {"KQ_HtmlReport:", ".htm"},
    {"KQ_Image:", ".png"},
    {"KQ_Picture:", ".png"},
    {"KQ_HtmlReport:", ".css"},
    {"KQ_HtmlReport:", ".js"},
}};

// Texts of the string table used by the pages.
constexpr std::uint32_t simulationText = 9268;
constexpr std::uint32_t versionText = 9269;
constexpr std::uint32_t personInChargeText = 9270;
constexpr std::uint32_t printTitle = 9271;
constexpr std::uint32_t expandTitle = 9272;
constexpr std::uint32_t collapseTitle = 9273;
constexpr std::uint32_t saveTitle = 9274;
constexpr std::uint32_t refreshTitle = 9275;

// Tells the browser not to cache, so that a frame is fetched again and shows current values.
constexpr const char* metaBlock =
    "<META http-equiv=\"Expires\" content=\"0\">\n<META http-equiv=\"Pragma\" "
    "content=\"no-cache\">\n<META http-equiv=\"cache-control\" content=\"no-cache\"><META "
    "http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\">\n";

constexpr const char* toolBarBodyStart =
    "<BODY style=\"background-color:#EEEEEE;border-bottom:#CCCCCC 1px solid; border-right:#336699 "
    "1px solid\">\n<TABLE style=\"background-color:#EEEEEE\" width=100% border=0 cellspacing=0 "
    "cellpadding=0><TR>\n<TD>\n";

// The class names are tied to the markup in rowTitleStart, appendPageRows and appendTable and must
// change together with it. wholeReport puts the sheet directly into its head.
constexpr const char* styleSheet =
    "<STYLE>\n"
    "v:* { behavior: url(#default#VML); }\n"
    "body { color: #000000; font: 8pt Tahoma, Arial, sans-serif; background: #FFFFFF; margin: "
    "5px 5px; padding: 0px 0px }\n"
    "table { color: #000000; font: 8pt Tahoma, Arial, sans-serif; background: #FFFFFF; margin: "
    "0px 0px; padding: 0px 0px }\n"
    "td { vertical-align:top }\n"
    "div { color: #000000; font: 8pt Tahoma, Arial, sans-serif; background: #FFFFFF; margin: 0px "
    "0px; padding: 0px 0px }\n"
    "span { color: #000000; font: 8pt Tahoma, Arial, sans-serif; background: #FFFFFF; margin: "
    "0px 0px; padding: 0px 0px }\n"
    "a { text-decoration:none; cursor:'hand' }\n"
    "image { filter:chroma(color=#008080) }\n"
    "div.Results_Div { margin:0px 0px 20px 14px; page-break-before:auto }\n"
    "div.Results_Title table { font-size:10pt; font-weight:bold; margin:0px 0px 4px -14px }\n"
    "div.Results_Separator { font-size:0; height:1px; border-top:#CCCCCC 1px solid; margin:0px "
    "14px 16px 14px }\n"
    "table.Auswertungen { text-align:left; vertical-align:middle }\n"
    "table.Auswertungen caption { text-align:left }\n"
    "table.Auswertungen th { font-size:8pt; padding-left:3px; padding-right:3px; "
    "background:#eeeeee }\n"
    "table.Auswertungen td { font-size:8pt; padding-left:3px; padding-right:3px }\n"
    "</STYLE>\n";

// reloadPage is what the refresh timer in appendResultPage calls.
constexpr const char* standardScript = "function reloadPage()\n{\n\tlocation.reload(true);\n}\n";

// Relies on names written elsewhere: appendHierarchy gives a chapter's block the ID "DIV" plus its
// index and its two images the same ID behind "IMG_Plus_" and "IMG_Minus_", and appendWinCode
// names the ContentFrame.
constexpr const char* hierarchyScript =
    "function onHierarchyNodeClick(inDivID)\n{\n"
    "\tif (document.all[inDivID].style.display != 'none')\n"
    "\t\tcollapseOrExpand(inDivID, false);\n\telse\n\t\tcollapseOrExpand(inDivID, true);\n"
    "\tupdateScrollBars();\n}\n"
    "function collapseOrExpand(inDivID, inExpand)\n{\n"
    "\tdocument.all[inDivID].style.display = inExpand ? '' : 'none';\n"
    "\tdocument.all['IMG_Plus_' + inDivID].style.display = inExpand ? 'none' : '';\n"
    "\tdocument.all['IMG_Minus_' + inDivID].style.display = inExpand ? '' : 'none';\n}\n"
    "function loadResultPage(inPageID)\n{\n\tparent.ContentFrame.location = inPageID;\n}\n"
    "function updateScrollBars()\n{\n"
    "\tif (document.body.scrollHeight > document.body.clientHeight + 8)\n"
    "\t\tdocument.body.scroll = 'yes';\n"
    "\telse {\n\t\tdocument.body.scroll = 'no';\n\t\tdocument.body.scrollTop = 0;\n\t}\n}\n";

// On the screen this is a thin line; the H6 element starts a new sheet when the page is printed.
constexpr const char* pageBreak =
    "\n<!-- _________PAGE BREAK_____________ -->     <DIV "
    "style=\"font-size:0;position:absolute;left:-20px;height:0px;width:30px; "
    "border-bottom:#CCCCCC 1px solid; margin:0px; padding:0px\"></DIV><H6 "
    "style=\"page-break-before:always\"></H6>\n\n\n";

// Opens two DIVs and a table cell. The title's end closes the cell and the inner DIV, while the
// outer one stays open so that the row's contents share its margin.
constexpr const char* rowTitleStart = "<DIV class=Results_Div>\n<DIV class=Results_Title>\n"
                                      "<TABLE cellspacing=1 cellpadding=0>\n<TR>\n<TD width=12 "
                                      "valign=top>\n";
constexpr const char* entryStart = "<TABLE cellspacing=1 cellpadding=0>\n<TR>\n<TD width=12 "
                                   "valign=top>\n";
constexpr const char* entryEnd = "</TD>\n</TR>\n</TABLE>\n";

// The bar must be among the special characters because it separates the fields of a link key, and
// the percent sign because decodedPath takes it as the start of an escape. Bytes above 0x7E are
// escaped one by one, which covers UTF-8 text.
bool needsRequestPercent(unsigned char byte) {
    constexpr std::string_view special = "%;\\#?:*!$&=+,@{}|^~[]<>`\"'";
    return byte <= 0x20 || byte > 0x7E || special.find(static_cast<char>(byte)) != special.npos;
}

// Accepts both letter cases and gives -1 for anything else, which decodedPath uses to spot a
// broken escape.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Red is the lowest byte: 0x0000FF gives "#FF0000".
std::string colourText(std::uint32_t colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    return text;
}

const char* tableText(std::uint32_t number) {
    return loadResourceStringUtf8(number);
}

// Starts at the report's location, so the report itself is not considered; null when no frame or
// folder lies above it.
NwObj* frameOf(const NwHtmlReport& report) {
    for (NwObj* at = report.location(); at; at = at->location())
        if (at->isFrameOrFolder())
            return at;
    return nullptr;
}

// Evaluates the text as a formula of any result for the location with the report as "?"; the
// value printed by `use` while it lives. False when it does not compile or gives no value.
template <class Use>
bool evaluated(const std::string& text, NwObj* location, NwHtmlReport& report, Use use) {
    Formula formula(text.c_str(), Value::kindNone);
    formula.compile();
    if (!formula.isCompiled())
        return false;
    const Value* value = Formula::evaluate(formula, location, &report, nullptr);
    if (!value)
        return false;
    use(*value);
    return true;
}

std::string decimal(std::int64_t number) {
    return std::to_string(number);
}

} // namespace

const char* HtmlReportPages::commandName(int command) {
    return command > 0 && command < static_cast<int>(commandNames.size()) ? commandNames[command]
                                                                          : "";
}

const char* HtmlReportPages::resourceName(int resource) {
    return resource > 0 && resource < static_cast<int>(resourceNames.size())
               ? resourceNames[resource]
               : "";
}

// The kind is not checked here or in extensionOf; it must be one of the six rows of linkKinds.
const char* HtmlReportPages::prefixOf(int kind) {
    return linkKinds[static_cast<std::size_t>(kind)].prefix;
}

const char* HtmlReportPages::extensionOf(int kind) {
    return linkKinds[static_cast<std::size_t>(kind)].extension;
}

int HtmlReportPages::commandNamed(std::string_view name) {
    // Compared with sameKeyword instead of ==, as spellings differ: the save button asks for
    // "saveHTMLResults", the table holds "saveHtmlResults".
    for (std::size_t i = 1; i < commandNames.size(); ++i)
        if (KeywordTable::sameKeyword(name, commandNames[i]))
            return static_cast<int>(i);
    return noCommand;
}

int HtmlReportPages::resourceNamed(std::string_view name) {
    for (std::size_t i = 1; i < resourceNames.size(); ++i)
        if (name == resourceNames[i])
            return static_cast<int>(i);
    return noResource;
}

// A space becomes "%20" and a bar "%7c"; the two UTF-8 bytes C3 BC become "%c3%bc". After this the
// path holds no bar, so fields can be joined to it with "|" and split off again.
std::string HtmlReportPages::encodedPath(std::string_view path) {
    constexpr char hexDigits[] = "0123456789abcdef";
    std::string encoded;
    for (char byte : path) {
        // Made unsigned first: a negative char would give a negative index into hexDigits.
        const auto value = static_cast<unsigned char>(byte);
        if (needsRequestPercent(value)) {
            encoded.push_back('%');
            encoded.push_back(hexDigits[value >> 4]);
            encoded.push_back(hexDigits[value & 15]);
        } else {
            encoded.push_back(byte);
        }
    }
    return encoded;
}

std::string HtmlReportPages::decodedPath(std::string_view encoded) {
    std::string path;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        // An escape needs two more characters after the percent sign. In "50%" or "%4" they are
        // missing, so the text is copied as it stands, as is "%zz" with its invalid digits.
        const int high =
            encoded[i] == '%' && i + 2 < encoded.size() ? hexValue(encoded[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(encoded[i + 2]) : -1;
        if (low < 0) {
            path.push_back(encoded[i]);
            continue;
        }
        // "%7C" gives 7 * 16 + 12 = 124, the bar. The two digits are then skipped.
        path.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return path;
}

// Without a file set the links are written as requests to the application; with one they become
// file names.
HtmlReportPages::HtmlReportPages(NwHtmlReport& report, HtmlReportFileSet* fileSet)
    : report_(report), fileSet_(fileSet) {}

// False means the command is unknown, and then nothing has been appended.
bool HtmlReportPages::answerRequest(HtmlTextBuffer& buffer, std::string_view command,
                                    std::string_view argument) {
    switch (commandNamed(command)) {
    case getHResultsWinCode:
        appendWinCode(buffer);
        return true;
    case getObjAttributeValue:
        appendResource(buffer, argument);
        return true;
    case swHeaderFrame:
        appendHeaderFrame(buffer);
        return true;
    case getToolBarCode:
        appendToolBar(buffer);
        return true;
    case getHierarchyCode:
        appendHierarchy(buffer);
        return true;
    case getCopyrightsCode:
        appendCopyrights(buffer);
        return true;
    case loadImage:
        // Counts as answered although nothing is appended: the image has no text form.
        return true;
    case saveHtmlResults:
        if (report_.save())
            buffer.append("OK");
        else
            appendSaveAborted(buffer);
        return true;
    case getHResultsHeaderCode:
        appendCompanyFrame(buffer);
        return true;
    case getHResultsPageCode:
        appendResultPage(buffer, argument);
        return true;
    default:
        return false;
    }
}

// The toolbar sends the save request to the HiddenFrame, so this page's script shows the message
// while the visible frames stay as they are.
void HtmlReportPages::appendSaveAborted(HtmlTextBuffer& buffer) {
    constexpr const char* comment = "\n<!--________________ saveHtmlResults _____________-->\n";
    buffer.append(comment).append("<HTML>\n");
    appendStandardHead(buffer);
    // The message stands in a script string: quotes and markup as entities.
    buffer.append("<SCRIPT type=\"text/javascript\" language=\"JavaScript\">\nalert(\"")
        .appendEscaped(report_.saveAbortedText())
        .append("\");</SCRIPT>\n</HEAD>\n")
        .append(comment);
}

void HtmlReportPages::appendLink(HtmlTextBuffer& buffer, int kind, const std::string& key) {
    // A frame link keeps its request form even in a saved set; the other kinds become files.
    if (fileSet_ && kind != frameLink) {
        fileSet_->appendFileName(buffer, kind, key);
        return;
    }
    buffer.append(prefixOf(kind)).append(key);
}

// Builds the key as path, command, resource and number, leaving out what is not given; a negative
// number means none. Result page 3 thus ends in "|getHResultsPageCode|3".
void HtmlReportPages::appendReportLink(HtmlTextBuffer& buffer, int kind, int command, int resource,
                                       std::int32_t number) {
    std::string key = encodedPath(report_.getPath().value_or(""));
    // An image key has no command, so the image name is its second field, where
    // HtmlReportFileSet::writeResource looks for the icon name.
    if (command != loadImage)
        key.append("|").append(commandName(command));
    if (resource != noResource)
        key.append("|").append(resourceName(resource));
    if (number >= 0)
        key.append("|").append(decimal(number));
    appendLink(buffer, kind, key);
}

// An empty text picks the current icon, a text that is a number as a whole picks by index, and
// anything else by name. So "12" is index 12, while "12a" is looked up as a name. The returned
// bitmap still belongs to the object's icon table.
const IconBitmap* HtmlReportPages::iconPicture(const NwIcon& object, std::string_view icon) {
    const IconTable& icons = object.icons();
    std::int32_t index = icons.current();
    if (!icon.empty()) {
        std::int32_t number = 0;
        const auto [end, error] = std::from_chars(icon.data(), icon.data() + icon.size(), number);
        const ZYQ_TableString name(std::string(icon).c_str());
        index = error == std::errc() && end == icon.data() + icon.size()
                    ? number
                    : icons.indexOfName(name.getEntry());
    }
    // One range check covers both an index beyond the table and a negative result of the name
    // search.
    return index >= 0 && index < icons.count() ? icons.at(index).bitmap.get() : nullptr;
}

std::optional<ImageFile::Picture> HtmlReportPages::framePicture(Network& frame) {
    // As the frame's own bitmap members draw it: its contents with a border of two pixels.
    const Network::ContentRectangle extent = frame.contentExtent(true);
    const std::unique_ptr<DeviceContext> pixels =
        frame.renderBitmap(0, 0, extent.width + 2, extent.height + 2);
    if (!pixels)
        return std::nullopt;
    return pixels->picture();
}

void HtmlReportPages::appendPictureLink(HtmlTextBuffer& buffer, Network& frame) {
    // A link is enough outside the single page. Inside it the picture is drawn at once, and if
    // that fails nothing is appended, which leaves the image source empty.
    if (!embedded_) {
        appendLink(buffer, pictureLink, encodedPath(frame.getPath().value_or("")));
        return;
    }
    if (const std::optional<ImageFile::Picture> picture = framePicture(frame))
        appendPngDataUrl(buffer, *picture);
}

void HtmlReportPages::appendPngDataUrl(HtmlTextBuffer& buffer, const ImageFile::Picture& picture) {
    const std::vector<unsigned char> png = ImageFile::encode("png", picture);
    // A picture that cannot be encoded adds nothing, not even the URL's prefix.
    if (png.empty())
        return;
    std::string base64 = MailText::base64Lines(
        std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    // The encoder breaks its output into lines, but a data URL has to be one unbroken text.
    std::erase_if(base64, [](char c) { return c == '\r' || c == '\n'; });
    buffer.append("data:image/png;base64,").append(base64);
}

void HtmlReportPages::appendImageLink(HtmlTextBuffer& buffer, NwIcon& object,
                                      std::string_view icon) {
    if (!embedded_) {
        std::string key = encodedPath(object.getPath().value_or(""));
        // Without an icon name the key is the path alone, which later selects the object's current
        // icon.
        if (!icon.empty())
            key.append("|").append(encodedPath(icon));
        appendLink(buffer, imageLink, key);
        return;
    }
    // The window shows no requests: the icon's picture goes into the page.
    if (const IconBitmap* picture = iconPicture(object, icon))
        appendPngDataUrl(buffer, picture->drawnPicture());
}

void HtmlReportPages::appendComment(HtmlTextBuffer& buffer, const char* page, bool leadingBreak) {
    buffer.append(leadingBreak ? "\n<!--________________ " : "<!--________________ ")
        .append(page)
        .append(" ________________-->\n");
}

void HtmlReportPages::appendMetaBlock(HtmlTextBuffer& buffer) {
    buffer.append(metaBlock);
}

void HtmlReportPages::appendStyleAndScriptLinks(HtmlTextBuffer& buffer) {
    buffer.append("\n<LINK rel=\"stylesheet\" href=\"");
    appendReportLink(buffer, styleLink, getObjAttributeValue, cssStandard);
    buffer.append("\" type=\"text/css\">\n<SCRIPT language=\"javascript\" src=\"");
    appendReportLink(buffer, scriptLink, getObjAttributeValue, jsStandard);
    buffer.append("\"></SCRIPT>\n");
}

// Leaves the HEAD element open, so that callers can add their own scripts; they must close it
// themselves.
void HtmlReportPages::appendStandardHead(HtmlTextBuffer& buffer) {
    buffer.append("<HEAD>\n<!--______________ HEAD_Standard ______________-->\n<TITLE>")
        .appendEscaped(report_.windowTitle())
        .append("</TITLE>\n");
    appendMetaBlock(buffer);
    appendStyleAndScriptLinks(buffer);
    buffer.append("<!--______________ HEAD_Standard ______________-->\n");
}

// Two columns: the left one, 210 pixels wide, holds five frames above each other, the right one
// the company header and the results. The frame names are used by the scripts of the other pages.
void HtmlReportPages::appendWinCode(HtmlTextBuffer& buffer) {
    appendComment(buffer, "getHResultsWinCode");
    buffer.append("<HTML>\n");
    appendStandardHead(buffer);
    buffer.append("</HEAD>\n<FRAMESET cols=210,* border=0 frameborder=0 framespacing=0>\n"
                  "<FRAMESET rows=40,26,0,*,40 border=0 frameborder=0 framespacing=0>\n");
    // The order of the calls must follow the rows "40,26,0,*,40": the header gets 40 pixels, the
    // toolbar 26, the hierarchy the rest.
    const auto frame = [&](const char* name, const char* scrolling, int command) {
        buffer.append("<FRAME name=\"")
            .append(name)
            .append("\" scrolling=\"")
            .append(scrolling)
            .append("\" noresize src=\"");
        appendReportLink(buffer, pageLink, command);
        buffer.append("\">\n");
    };
    frame("HeaderFrame", "no", swHeaderFrame);
    frame("ToolbarFrame", "no", getToolBarCode);
    // Third in order and so given the height 0. It starts blank and serves as the target of save
    // requests.
    buffer.append("<FRAME name=\"HiddenFrame\" scrolling=\"no\" noresize src=\"about:blank\">\n");
    frame("HierarchyFrame", "auto", getHierarchyCode);
    frame("CopyrightFrame", "no", getCopyrightsCode);
    buffer.append("</FRAMESET>\n<FRAMESET rows=40,* border=0 frameborder=0 framespacing=0>\n"
                  "<FRAME marginwidth=0 marginheight=0 name=\"CompanyFrame\" scrolling=\"no\" "
                  "noresize src=\"");
    appendReportLink(buffer, pageLink, getHResultsHeaderCode);
    // Starts blank; the script at the end of the hierarchy page loads the start page into it.
    // Until then the print button finds "about:blank" and asks for a page.
    buffer.append("\">\n<FRAME name=\"ContentFrame\" scrolling=\"auto\" noresize "
                  "src=\"about:blank\">\n</FRAMESET>\n</FRAMESET></HTML>\n");
    appendComment(buffer, "getHResultsWinCode");
}

void HtmlReportPages::appendHeaderFrame(HtmlTextBuffer& buffer) {
    appendComment(buffer, "SW_HeaderFrame");
    buffer.append("<HTML>\n<HEAD>\n");
    appendMetaBlock(buffer);
    appendStyleAndScriptLinks(buffer);
    buffer.append("</HEAD>\n<BODY style=\"margin:0px 0px; background-color:#EEEEEE\">\n"
                  "<IMG style=\"filter:chroma(color=#008080)\" src=\"");
    appendReportLink(buffer, imageLink, loadImage, headerImage);
    buffer.append("\" height=100%>\n</BODY>\n</HTML>\n");
    appendComment(buffer, "SW_HeaderFrame");
}

void HtmlReportPages::appendToolButton(HtmlTextBuffer& buffer, int image, std::uint32_t title,
                                       std::string_view script) {
    buffer.append("<IMG src=\"");
    appendReportLink(buffer, imageLink, loadImage, image);
    buffer.append("\" title=\"").appendEscaped(tableText(title)).append("\" style=\"cursor:hand\"");
    // The script goes unescaped into a double-quoted attribute, so it may contain single quotes
    // only.
    if (!script.empty())
        buffer.append(" onClick=\"").append(script).append("\"");
    buffer.append(" >");
}

void HtmlReportPages::appendToolBar(HtmlTextBuffer& buffer) {
    appendComment(buffer, "getToolBarCode");
    buffer.append("<HTML>\n");
    appendStandardHead(buffer);
    buffer.append("</HEAD>\n").append(toolBarBodyStart);
    appendToolButton(buffer, tbCollapseAll, collapseTitle,
                     "parent.HierarchyFrame.collapseOrExpandAll(false)");
    buffer.append("\n");
    appendToolButton(buffer, tbExpandAll, expandTitle,
                     "parent.HierarchyFrame.collapseOrExpandAll(true)");
    buffer.append("\n</TD>\n<TD align=right>\n");
    appendToolButton(buffer, tbPrint, printTitle,
                     "if(parent.ContentFrame.location=='about:blank') alert('Please select a "
                     "result page first.'); else {parent.ContentFrame.focus();window.print()}");
    buffer.append("&nbsp;&nbsp;\n");
    // Saving and refreshing need the application to answer, which pages opened from saved files
    // cannot count on, so a file set gets neither button.
    if (!fileSet_) {
        std::string save = "parent.HiddenFrame.location='KQ_HtmlReport:";
        save.append(encodedPath(report_.getPath().value_or(""))).append("|saveHTMLResults'");
        appendToolButton(buffer, tbSave, saveTitle, save);
        buffer.append("&nbsp;&nbsp;\n\t\t");
        appendToolButton(buffer, tbRefresh, refreshTitle, "parent.history.go(0);");
        buffer.append("\n");
    }
    buffer.append("</TD>\n</TR>\n</TABLE>\n</BODY>\n</HTML>\n");
    appendComment(buffer, "getToolBarCode");
}

// The two texts follow different quoting rules. The attributes come with their last quote still
// open, as in ID="IMG_Plus_DIV3, and it is closed here. The script starts inside a quote opened
// here and must close it itself, which lets the caller put a style attribute after it.
void HtmlReportPages::appendHierarchyImage(HtmlTextBuffer& buffer, int image,
                                           std::string_view attributes, std::string_view script) {
    // The one page of the window shows only the images the report carries.
    if (embedded_ && !iconPicture(report_, resourceName(image)))
        return;
    buffer.append("<IMG style=\"filter:chroma(color=#008080)\" src=\"");
    if (embedded_)
        appendImageLink(buffer, report_, resourceName(image));
    else
        appendReportLink(buffer, imageLink, loadImage, image);
    buffer.append("\" ");
    if (!attributes.empty())
        buffer.append(attributes).append("\" ");
    if (!script.empty())
        buffer.append("onClick=\"").append(script);
    buffer.append(">");
}

// Walks the page tree once and fills two buffers: the body with the visible tree, and the script
// with one collapseOrExpand line for each chapter. The script belongs in the head, ahead of the
// body, yet is complete only after the walk, so both are put together at the end.
void HtmlReportPages::appendHierarchy(HtmlTextBuffer& buffer) {
    const PageTree& pages = report_.pages();
    HtmlTextBuffer script;
    HtmlTextBuffer body;
    script.append("<SCRIPT type=\"text/javascript\" language=\"JavaScript\">\n"
                  "function collapseOrExpandAll(inStatus)\n{\n");
    // The additional code is inserted as markup, in contrast to the page names, which are escaped.
    const auto appendNote = [&](const Pages& page) {
        if (page.format.addCode.empty())
            return;
        body.append("\t\t<TABLE cellspacing=0 cellpadding=0><TR><TD valign=top>\n\t\t\t<FONT "
                    "style=\"color:#888888;font-size:7pt\">\n\t\t\t")
            .append(page.format.addCode)
            .append("\n</FONT>\n")
            .append(entryEnd);
    };
    // Entry 0 is not a page to show; appendResultPage likewise accepts numbers from 1 on.
    for (std::size_t i = 1; i < pages.size(); ++i) {
        const Pages& page = pages[i];
        const int current = page.level;
        // Past the last page the next level counts as 1, so the closing step below also ends the
        // blocks that are still open.
        const int next = i + 1 < pages.size() ? pages[i + 1].level : 1;
        const std::string id = "DIV" + decimal(static_cast<std::int64_t>(i));
        // Opens the coloured stripe around a top-level entry and all that lies under it; it is
        // closed as soon as the next level is 1.
        if (current == 1) {
            body.append("<DIV style=\"border-left:")
                .appendEscaped(page.format.stripeColor.empty() ? PageFormat::defaultStripeColor
                                                               : page.format.stripeColor)
                .append(" 4px solid\">\n");
        }
        // A page followed by a deeper one is a chapter: it gets the plus and minus images and a
        // block for its children instead of a link.
        if (current < next) {
            script.append("collapseOrExpand('").append(id).append("',inStatus)\n");
            body.append(entryStart);
            const std::string click = "onHierarchyNodeClick('" + id + "');";
            // The plus image starts hidden and the minus image visible, which matches a block that
            // is written expanded.
            appendHierarchyImage(body, hierarchyPlus, "ID=\"IMG_Plus_" + id,
                                 click + "\" style=\"cursor:'hand'; display:'none'\"");
            body.append("\n");
            appendHierarchyImage(body, hierarchyMinus, "ID=\"IMG_Minus_" + id,
                                 click + "\" style=\"cursor:'hand'; display:''\"");
            body.append("\n</TD>\n<TD valign=top>\n<B>").appendEscaped(page.name).append("</B>\n");
            appendNote(page);
            body.append(entryEnd)
                .append("<DIV ID=\"")
                .append(id)
                .append("\" style=\"position:relative; left:15px\">\n");
            // Since blocks are written expanded, a chapter meant to start collapsed runs its own
            // click once while the page loads. This must come after the block's opening tag, or
            // the script would not find its ID.
            if (!page.format.expand)
                body.append("<SCRIPT type=\"text/javascript\" language=\"JavaScript\">\n")
                    .append(click)
                    .append("</SCRIPT>\n");
        } else {
            body.append(entryStart);
            appendHierarchyImage(body, hierarchyLeaf);
            body.append("\n</TD>\n<TD valign=top>\n<A");
            if (!page.format.toolTip.empty())
                body.append(" title=\"").appendEscaped(page.format.toolTip).append("\"");
            body.append(" onClick=\"loadResultPage('");
            appendReportLink(body, pageLink, getHResultsPageCode, noResource,
                             static_cast<std::int32_t>(i));
            body.append("')\" onMouseOver=\"style.textDecoration='underline'\" "
                        "onMouseOut=\"style.textDecoration='none'\">")
                .appendEscaped(page.name)
                .append("</A>\n");
            appendNote(page);
            body.append(entryEnd);
        }
        // Ends one child block for each level stepped back. With levels 1, 2, 3 and then 1, the
        // third page closes two blocks, for levels 1 and 2, and after them the stripe. A single
        // top-level page has no child block and closes just the stripe.
        if ((next < current && i > 1) || next == 1) {
            for (int level = next; level < current; ++level)
                body.append("</DIV> <!-- positionRelative -->\n");
            if (next == 1)
                body.append("</DIV> <!-- borderLeft -->\n<DIV style=\"height:2px; "
                            "border-top:#CCCCCC 1px solid; margin:5px 0px 3px 0px; "
                            "font-size:0\"></DIV>\n");
        }
    }
    script.append("}\n</SCRIPT>\n");
    // A chapter leads to its first result page.
    std::int32_t start = report_.startPage();
    // With levels 1, 2, 2 and start page 1, page 2 is deeper, so the start moves to 2; page 3 is
    // not deeper than page 2 and the search stops. A negative start is left alone.
    while (start >= 0 && static_cast<std::size_t>(start) + 1 < pages.size() &&
           pages[static_cast<std::size_t>(start) + 1].level >
               pages[static_cast<std::size_t>(start)].level)
        ++start;
    // Stored in the report as well, so that the page opened below and the recorded start agree.
    report_.setStartPage(start);

    appendComment(buffer, "getHierarchyCode");
    buffer.append("<HTML>\n");
    appendStandardHead(buffer);
    buffer.append("<SCRIPT language=\"javascript\" src=\"");
    appendReportLink(buffer, pageLink, getObjAttributeValue, jsHierarchy);
    buffer.append("\"></SCRIPT>\n")
        .append(script.text())
        .append("</HEAD>\n<BODY style=\"border-right:#336699 1px solid\" "
                "onMouseEnter=\"javascript:updateScrollBars()\">\n<DIV style=\"padding:3px 0px "
                "4px 0px\">\n")
        .append(body.text())
        .append("</DIV> <!-- padding -->\n<SCRIPT type=\"text/javascript\" "
                "language=\"JavaScript\">\nupdateScrollBars(); loadResultPage('");
    // Runs when the hierarchy has loaded and fills the ContentFrame. A negative start adds no
    // number to the link.
    appendReportLink(buffer, pageLink, getHResultsPageCode, noResource, start);
    buffer.append("')\n</SCRIPT>\n</BODY>\n</HTML>\n");
    appendComment(buffer, "getHierarchyCode");
}

void HtmlReportPages::appendCopyrights(HtmlTextBuffer& buffer) {
    appendComment(buffer, "getCopyrightsCode");
    buffer.append("<HTML>\n");
    appendStandardHead(buffer);
    buffer.append("</HEAD>\n<BODY style=\"background-color:#EEEEEE; border-top:#336699 1px "
                  "solid; border-right:#336699 1px solid\">\n<CENTER><B>Quandrel Korvant "
                  "14</B><BR>Velmora</CENTER>\n</BODY>\n</HTML>\n");
    appendComment(buffer, "getCopyrightsCode");
}

// Shared by the company frame and the single page of wholeReport. In the single page the logo
// appears only if the report has an icon of that name, because appendHierarchyImage then skips
// images it cannot embed.
void HtmlReportPages::appendCompanyTable(HtmlTextBuffer& buffer) {
    buffer
        .append("<TABLE border=0 cellspacing=0 cellpadding=0 style=\"font-size:3.5mm; font: "
                "8pt Tahoma, Arial, sans-serif\">\n<TR>\n<TD>&nbsp;&nbsp;</TD>\n<TD "
                "nowrap><B>")
        .appendEscaped(tableText(simulationText))
        .append("</B> ")
        .appendEscaped(report_.simName())
        .append("&nbsp;&nbsp;&nbsp;-&nbsp;&nbsp;&nbsp;<B>")
        .appendEscaped(tableText(versionText))
        .append("</B> ")
        .appendEscaped(report_.simVersion())
        .append("<BR><B>")
        .appendEscaped(tableText(personInChargeText))
        .append("</B> ")
        .appendEscaped(report_.inCharge())
        .append("</TD>\n<TD align=\"right\" width=\"100%\"> &nbsp;&nbsp; ");
    appendHierarchyImage(buffer, logoImage);
    buffer.append("</TD>\n<TD>&nbsp;&nbsp;</TD>\n</TR>\n</TABLE>\n");
}

void HtmlReportPages::appendCompanyFrame(HtmlTextBuffer& buffer) {
    appendComment(buffer, "getHResultsHeaderCode", false);
    buffer.append("<HTML>\n<HEAD>\n");
    appendMetaBlock(buffer);
    buffer.append("</HEAD>\n<BODY style=\"background-color:#EEEEEE; border-bottom:#336699 1px "
                  "solid\">\n");
    appendCompanyTable(buffer);
    buffer.append("</BODY>\n</HTML>\n");
    appendComment(buffer, "getHResultsHeaderCode");
}

void HtmlReportPages::appendResultPage(HtmlTextBuffer& buffer, std::string_view argument) {
    appendComment(buffer, "getHResultsPageCode");
    buffer.append("<HTML>\n");
    appendStandardHead(buffer);
    // Saved pages get no timer. The interval is multiplied as a 64-bit number, so that a large one
    // does not overflow: 5 gives 5000 milliseconds.
    if (!fileSet_ && report_.refreshInterval() > 0)
        buffer
            .append("<SCRIPT type=\"text/javascript\" language=\"JavaScript\">\n"
                    "    window.setTimeout (\"reloadPage()\", ")
            .appendDecimal(report_.refreshInterval() * 1000LL)
            .append(");</SCRIPT>\n");
    buffer.append("</HEAD>\n<BODY>\n");
    // Set before the argument is checked, so that a bad page number leaves the report starting at
    // page 1 again.
    report_.setStartPage(1);
    std::int32_t index = 0;
    const auto [end, error] =
        std::from_chars(argument.data(), argument.data() + argument.size(), index);
    // The whole argument must be a number that names an entry other than 0. With four entries, "1"
    // to "3" are accepted, while "", "0", "4" and "3x" show the noData text.
    const bool valid = !argument.empty() && error == std::errc() &&
                       end == argument.data() + argument.size() && index >= 1 &&
                       static_cast<std::size_t>(index) < report_.pages().size();
    if (!valid) {
        buffer.append(noData);
    } else {
        // Remembered so that rebuilding the hierarchy, as the refresh button causes, comes back to
        // this page.
        report_.setStartPage(index);
        appendPageRows(buffer, static_cast<std::size_t>(index));
        buffer.append("\n<!-- End Specific -->\n\n");
    }
    buffer.append("</BODY>\n</HTML>\n");
    appendComment(buffer, "getHResultsPageCode");
}

void HtmlReportPages::appendPageRows(HtmlTextBuffer& buffer, std::size_t index) {
    // The text may change the tree: the page is read anew after it.
    const std::string before = report_.pages()[index].format.execBefore;
    // Run for its effects alone: the value is dropped, and a text that does not compile does not
    // keep the page from being shown.
    if (!before.empty())
        evaluated(before, report_.location(), report_, [](const Value&) {});
    // The text just run may have removed pages, which would leave the index past the end.
    if (index >= report_.pages().size())
        return;
    // A copy, not a reference: the formulas in the cells are evaluated during the loop and may
    // change the tree, which would invalidate rows held by the report.
    const std::vector<PageLayout> rows = report_.pages()[index].rows;
    buffer.append("<!-- Start Specific -->\n\n");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const PageLayout& row = rows[r];
        if (row.isPageBreak()) {
            buffer.append(pageBreak);
            continue;
        }
        if (row.isSeparator()) {
            buffer.append("<DIV class=Results_Separator></DIV>\n\n");
            continue;
        }
        if (!row.header.empty()) {
            buffer.append(rowTitleStart);
            appendHierarchyImage(buffer, hierarchyLeaf);
            buffer.append("\n</TD>\n<TD valign=top>\n")
                .appendEscaped(row.header)
                .append("\n")
                .append(entryEnd)
                .append("</DIV>\n");
        }
        buffer.append("<TABLE cellspacing=0 cellpadding=0>\n<TR>\n");
        // An empty column still gets a cell but no spacer, so the table keeps its order of columns
        // without the extra 10 pixels.
        for (const ObjectFormat* cell : {&row.col1, &row.col2, &row.col3}) {
            if (cell->name.empty()) {
                buffer.append("<TD></TD>\n");
                continue;
            }
            buffer.append("<TD width=10></TD>\n");
            appendObjectCell(buffer, *cell);
        }
        buffer.append("</TR>\n</TABLE>\n");
        if (r + 1 < rows.size() && !rows[r + 1].header.empty())
            buffer.append("</DIV>\n\n");
    }
}

// Tries the name in several scopes until one can be shown. For "Result" in the report "Rep" of the
// frame "Model" these are "Result", "Rep.Result", "Model.Rep.Result" and "Model.Result". The order
// matters, because the first hit wins and trying a contents cell evaluates it as a formula.
void HtmlReportPages::appendObjectCell(HtmlTextBuffer& buffer, const ObjectFormat& cell) {
    NwObj* frame = frameOf(report_);
    const std::string frameName = frame ? frame->getName() : "";
    const std::string reportName = report_.getName();
    const std::string candidates[] = {
        cell.name,
        reportName + "." + cell.name,
        frameName + "." + reportName + "." + cell.name,
        frameName + "." + cell.name,
    };
    buffer.append("<TD>");
    bool shown = false;
    if (cell.includeAs != ObjectFormat::includeText)
        for (const std::string& candidate : candidates) {
            shown = cell.includeAs == ObjectFormat::includeIcon
                        ? appendIconCell(buffer, cell, candidate, frame)
                        : appendContentsCell(buffer, cell, candidate, frame);
            if (shown)
                break;
        }
    // Covers both cells that are meant as text and names that led to nothing: the name itself is
    // shown.
    if (!shown)
        buffer.appendEscaped(cell.name);
    buffer.append("\n</TD>\n");
}

bool HtmlReportPages::appendIconCell(HtmlTextBuffer& buffer, const ObjectFormat& cell,
                                     const std::string& text, NwObj* frame) {
    PathVar path;
    path.assignText(text.c_str());
    NwObj* object = path.resolveObject(frame);
    // Both conditions are tested before anything is written, so after a false the caller can try
    // its next candidate on the same buffer.
    if (!object || !object->isKindOf(NwIcon::Class()))
        return false;
    buffer.append("<IMG src=\"");
    appendImageLink(buffer, *static_cast<NwIcon*>(object), cell.icon);
    buffer.append("\" ");
    // Zero means no size was given, and the browser then uses the image's own size.
    if (cell.width != 0)
        buffer.append("width=\"").appendDecimal(cell.width).append("\" ");
    if (cell.height != 0)
        buffer.append("height=\"").appendDecimal(cell.height).append("\" ");
    buffer.append(cell.addCode).append(">");
    return true;
}

// Shows the value according to what it is: a list with data as a table, an attribute explorer as
// its computed table, a network as a picture, anything else as text. All output happens inside the
// callback, so nothing has been written when evaluated returns false.
bool HtmlReportPages::appendContentsCell(HtmlTextBuffer& buffer, const ObjectFormat& cell,
                                         const std::string& text, NwObj* frame) {
    return evaluated(text, frame, report_, [&](const Value& value) {
        // An empty list does not end the search for a form here; it passes on to the tests below
        // and may end up as printed text.
        if (List* list = referencedList(value); list && !list->isDataEmpty()) {
            appendTable(buffer, *list);
            return;
        }
        NwObj* object = value.getObjectIfObject();
        if (object && object->isKindOf(AttributeExplorer::Class())) {
            // The computed table is owned here and is freed once it has been written.
            const std::unique_ptr<Table> results(
                static_cast<AttributeExplorer*>(object)->computeExplorerTable());
            appendTable(buffer, *results);
            return;
        }
        if (object && object->isKindOf(Network::Class())) {
            buffer.append("<IMG src=\"");
            appendPictureLink(buffer, *static_cast<Network*>(object));
            buffer.append("\" ");
            if (cell.width != 0)
                buffer.append("width=").appendDecimal(cell.width).append(" ");
            if (cell.height != 0)
                buffer.append("height=").appendDecimal(cell.height).append(" ");
            buffer.append(cell.addCode).append(">");
            return;
        }
        std::string printed;
        value.printOn(printed);
        // Cut before escaping, so the limit applies to the raw text and no entity such as "&amp;"
        // is split.
        if (printed.size() > printedValueLimit)
            printed.resize(printedValueLimit);
        buffer.appendEscaped(printed);
    });
}

List* HtmlReportPages::referencedList(const TransientObject& value) {
    if (List* list = value.getList())
        return list;
    // A path names the object whose list it is.
    NwObj* object = value.getObjectIfObject();
    if (!object || !object->isKindOf(Node::Class()))
        return nullptr;
    // A list object may sit in the model as a node whose carrier is the list. The node's class is
    // checked before the cast above, and the carrier's class before the one below; anything else
    // gives null.
    TolvaneObject* carrier = static_cast<Node*>(object)->getCarrier();
    return carrier && carrier->isKindOf(List::Class()) ? static_cast<List*>(carrier) : nullptr;
}

// Writes the list from its index row and column to its last used cell. The default colours go onto
// the table, and cells name their own only where they differ.
void HtmlReportPages::appendTable(HtmlTextBuffer& buffer, List& list) {
    if (list.isDataEmpty())
        return;
    const ListFormat* format = list.format();
    // Without a format the table is black on white.
    const std::uint32_t fontColour = format ? format->defaultFontColour() : 0;
    const std::uint32_t fieldColour = format ? format->defaultFieldColour() : 0xFFFFFF;
    buffer
        .append("\n<!--____________________ getTableCode _______________-->\n"
                "<TABLE class=\"Auswertungen\" border=1 cellspacing=0 width=100% style=\"color:")
        .append(colourText(fontColour))
        .append(";background-color:")
        .append(colourText(fieldColour))
        .append("\">\n");
    if (const char* comment = list.comment(); comment && *comment)
        buffer.append("<CAPTION>").appendEscaped(comment).append("</CAPTION>\n");
    const std::int32_t lastRow = list.lastUsedRow();
    // A one-dimensional list shows at least its column 1, even when the last used column is
    // reported as lower.
    const std::int32_t lastColumn =
        std::max(list.lastUsedColumn(), list.isTwoDimensional() ? 0 : 1);
    // Row 0 holds the column index and column 0 the row index, and both take part only if the
    // format has them. The loops below then write them as header cells.
    const std::int32_t firstRow = format && format->hasColumnIndex() ? 0 : 1;
    const std::int32_t firstColumn = format && format->hasRowIndex() ? 0 : 1;
    for (std::int32_t row = firstRow; row <= lastRow; ++row) {
        buffer.append("<TR>\n");
        for (std::int32_t column = firstColumn; column <= lastColumn; ++column) {
            const bool header = row == 0 || column == 0;
            buffer.append(header ? "<TH " : "<TD ");
            CellFormat cell;
            list.getFormat(cell, column, row);
            // If either colour differs both are written, because the style attribute states the
            // complete pair.
            if (cell.fontColour != fontColour || cell.fieldColour != fieldColour)
                buffer.append("style=\"color:")
                    .append(colourText(cell.fontColour))
                    .append(";background-color:")
                    .append(colourText(cell.fieldColour))
                    .append("\"");
            buffer.append(cell.justification == 2   ? "align=\"right\""
                          : cell.justification == 3 ? "align=\"center\""
                                                    : "align=\"left\"");
            List::CellText record;
            record.column = column;
            record.row = row;
            Value value;
            list.getCellText(record, false, value);
            buffer.append(">");
            // A missing or empty text becomes a non-breaking space, since some browsers draw no
            // border around an empty cell.
            if (record.text && *record.text)
                buffer.appendEscaped(record.text);
            else
                buffer.append("&nbsp;");
            buffer.append(header ? "</TH>" : "</TD>");
        }
        buffer.append("</TR>\n");
    }
    buffer.append("</TABLE><BR><BR>\n<!--____________________ getTableCode _______________-->\n");
}

void HtmlReportPages::appendResource(HtmlTextBuffer& buffer, std::string_view name) {
    switch (resourceNamed(name)) {
    case cssStandard:
        buffer.append("\n<!--________________CSS_Standard_______________-->\n")
            .append(styleSheet)
            .append("<!--________________CSS_Standard_______________-->\n");
        return;
    case jsStandard:
        buffer.append(standardScript);
        return;
    case jsHierarchy:
        buffer.append(hierarchyScript);
        return;
    default:
        // An unknown name, or one without a text form, is answered with a single blank.
        buffer.append(" ");
    }
}

// Puts the whole report into one page that needs no further requests: the style sheet, the
// hierarchy as a list of links to anchors, and after it the result pages one below the other.
std::string HtmlReportPages::wholeReport() {
    // Must be set before the first image is written, as the logo in the company table depends on
    // it.
    embedded_ = true;
    HtmlTextBuffer buffer;
    buffer.append("<HTML>\n<HEAD>\n<TITLE>")
        .appendEscaped(report_.windowTitle())
        .append("</TITLE>\n")
        .append(styleSheet)
        .append("</HEAD>\n<BODY>\n");
    appendCompanyTable(buffer);
    const PageTree& pages = report_.pages();
    // The hierarchy as nested lists of links to the pages' anchors.
    int open = 0;
    for (std::size_t i = 1; i < pages.size(); ++i) {
        const int level = std::max<int>(pages[i].level, 1);
        // Opens or closes lists until the depth equals the page's level. For levels 1, 2, 2, 1 it
        // opens one list, then a second, leaves the third page as it is and closes one for the
        // fourth; the lists left over are closed after the loop.
        for (; open < level; ++open)
            buffer.append("<UL>\n");
        for (; open > level; --open)
            buffer.append("</UL>\n");
        buffer.append("<LI>");
        // Chapters get no section of their own further down, so they appear in bold instead of as
        // a link without a target.
        if (isChapter(pages, i)) {
            buffer.append("<B>").appendEscaped(pages[i].name).append("</B>");
        } else {
            buffer.append("<A href=\"#page").appendDecimal(static_cast<long long>(i)).append("\"");
            if (!pages[i].format.toolTip.empty())
                buffer.append(" title=\"").appendEscaped(pages[i].format.toolTip).append("\"");
            buffer.append(">").appendEscaped(pages[i].name).append("</A>");
        }
        buffer.append("</LI>\n");
    }
    for (; open > 0; --open)
        buffer.append("</UL>\n");
    // The tree is read from the report again on each pass, because the formulas run by
    // appendPageRows may change it, and with it the number of pages.
    for (std::size_t i = 1; i < report_.pages().size(); ++i) {
        if (isChapter(report_.pages(), i))
            continue;
        buffer.append("<HR>\n<H2><A name=\"page")
            .appendDecimal(static_cast<long long>(i))
            .append("\"></A>")
            .appendEscaped(report_.pages()[i].name)
            .append("</H2>\n");
        appendPageRows(buffer, i);
    }
    buffer.append("</BODY>\n</HTML>\n");
    // Reset so that later requests answered by this object are given links again instead of
    // embedded images.
    embedded_ = false;
    return buffer.takeText();
}
