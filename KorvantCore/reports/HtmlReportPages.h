// The HTML pages of a report, generated on request: the frame set of the report window, its
// header, tool bar, hierarchy of pages, company and bottom frames, and the result pages whose
// cells show texts, icons, printed values and lists as tables. Pages link to each other and to
// the report's images by "KQ_HtmlReport:", "KQ_Image:" and "KQ_Picture:" requests; while the
// report is saved every link becomes the name of the file the file set writes for it. Texts
// from the model are escaped; a page's and a cell's additional code is markup and stays as
// written.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/reports/HtmlTextBuffer.h"
#include "platform/ui/ImageFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class HtmlReportFileSet;
class IconBitmap;
class List;
class Network;
class NwHtmlReport;
class NwIcon;
class NwObj;
class TransientObject;
struct ObjectFormat;

class KORVANT_CORE_API HtmlReportPages {
public:
    enum LinkKind : int {
        frameLink = 0,
        pageLink = 1,
        imageLink = 2,
        pictureLink = 3,
        styleLink = 4,
        scriptLink = 5,
    };
    enum Command : int {
        noCommand = 0,
        getHResultsWinCode = 1,
        getObjAttributeValue,
        swHeaderFrame,
        getToolBarCode,
        getHierarchyCode,
        getCopyrightsCode,
        loadImage,
        saveHtmlResults,
        getHResultsHeaderCode,
        getHResultsPageCode,
    };
    enum Resource : int {
        noResource = 0,
        cssStandard = 1,
        jsStandard,
        jsHierarchy,
        tbCollapseAll,
        tbExpandAll,
        tbPrint,
        tbSave,
        tbRefresh,
        hierarchyLeaf,
        hierarchyPlus,
        hierarchyMinus,
        headerImage,
        logoImage = 18,
    };
    static constexpr const char* noData = "No data available.\n";
    // A printed value is cut to this many bytes.
    static constexpr std::size_t printedValueLimit = 12000;

    static const char* commandName(int command);
    static const char* resourceName(int resource);
    static const char* prefixOf(int kind);
    static const char* extensionOf(int kind);
    static int commandNamed(std::string_view name);
    static int resourceNamed(std::string_view name);

    // While `fileSet` is given, links become the file names it writes their answers to.
    explicit HtmlReportPages(NwHtmlReport& report, HtmlReportFileSet* fileSet = nullptr);

    // The answer to a command and its argument appended; false for an unknown command, with
    // nothing appended.
    bool answerRequest(HtmlTextBuffer& buffer, std::string_view command, std::string_view argument);
    // The report as one page for the application's HTML window: the simulation's data, the
    // hierarchy as links to the result pages below it, each page's rows, images embedded.
    std::string wholeReport();
    // The link to a command or image of the report itself; number -1 for none.
    void appendReportLink(HtmlTextBuffer& buffer, int kind, int command, int resource = 0,
                          std::int32_t number = -1);
    // The list a value designates: a list, a list variable's, the list an object or the object
    // of a path carries; null for any other value.
    static List* referencedList(const TransientObject& value);
    // The list as an HTML table: headers as the list shows them, cell colours that differ from
    // the list's own, alignment; nothing for an empty list.
    static void appendTable(HtmlTextBuffer& buffer, List& list);
    // The path as the request server reads it: controls, bytes above 0x7E, the blank and the
    // characters that mean something in a request or a quoted attribute as "%xx".
    static std::string encodedPath(std::string_view path);
    static std::string decodedPath(std::string_view encoded);
    // The picture of the object's icon of that number or name, else of its current icon; null
    // for none.
    static const IconBitmap* iconPicture(const NwIcon& object, std::string_view icon);
    // The frame's contents as drawn; none when no pixels could be made.
    static std::optional<ImageFile::Picture> framePicture(Network& frame);

private:
    void appendComment(HtmlTextBuffer& buffer, const char* page, bool leadingBreak = true);
    void appendMetaBlock(HtmlTextBuffer& buffer);
    void appendStyleAndScriptLinks(HtmlTextBuffer& buffer);
    void appendStandardHead(HtmlTextBuffer& buffer);
    void appendWinCode(HtmlTextBuffer& buffer);
    void appendHeaderFrame(HtmlTextBuffer& buffer);
    void appendToolBar(HtmlTextBuffer& buffer);
    void appendToolButton(HtmlTextBuffer& buffer, int image, std::uint32_t title,
                          std::string_view script);
    void appendHierarchy(HtmlTextBuffer& buffer);
    void appendHierarchyImage(HtmlTextBuffer& buffer, int image, std::string_view attributes = {},
                              std::string_view script = {});
    void appendCopyrights(HtmlTextBuffer& buffer);
    void appendCompanyFrame(HtmlTextBuffer& buffer);
    void appendCompanyTable(HtmlTextBuffer& buffer);
    void appendResultPage(HtmlTextBuffer& buffer, std::string_view argument);
    // The rows of a valid page, after its text to evaluate before has run.
    void appendPageRows(HtmlTextBuffer& buffer, std::size_t index);
    void appendObjectCell(HtmlTextBuffer& buffer, const ObjectFormat& cell);
    bool appendIconCell(HtmlTextBuffer& buffer, const ObjectFormat& cell, const std::string& text,
                        NwObj* frame);
    bool appendContentsCell(HtmlTextBuffer& buffer, const ObjectFormat& cell,
                            const std::string& text, NwObj* frame);
    void appendSaveAborted(HtmlTextBuffer& buffer);
    void appendResource(HtmlTextBuffer& buffer, std::string_view name);
    // An image of the object: the icon named (or numbered), else the current one.
    void appendImageLink(HtmlTextBuffer& buffer, NwIcon& object, std::string_view icon);
    // The picture of the frame: its request, its file, or in the window its pixels.
    void appendPictureLink(HtmlTextBuffer& buffer, Network& frame);
    static void appendPngDataUrl(HtmlTextBuffer& buffer, const ImageFile::Picture& picture);
    // The link's target, or while saving the name of the file written for it.
    void appendLink(HtmlTextBuffer& buffer, int kind, const std::string& key);

    NwHtmlReport& report_;
    HtmlReportFileSet* fileSet_;
    // Set by wholeReport: images are embedded and pages are anchors of the one page.
    bool embedded_ = false;
};
