// A model object that defines a multi-page HTML report of the model: a tree of pages whose
// result pages hold rows of up to three cells, each showing a text, an icon or the value of an
// expression (a list becomes a table). The pages are generated whenever they are shown or
// saved, so they show the model as it is then. Each value and the page tree as a whole is the
// report's own or its origin's; a tree taken from the origin is the origin's very tree.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/reports/Pages.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>

class TransientObject;

class KORVANT_CORE_API NwHtmlReport : public NwIcon {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static MemberTable members;
    static KeywordTable keywords;
    static const ClassFactory::Registration factory;

    static constexpr const char* defaultName = "Report";
    static constexpr std::int32_t showCommand = 34391;
    static constexpr std::uint32_t incompatibleAssignmentMessage = 8048;
    static constexpr std::uint32_t emptyPageNameMessage = 8099;
    static constexpr std::uint16_t defaultWindowWidth = 640;
    static constexpr std::uint16_t defaultWindowHeight = 600;

    // Which values are the report's own; a clear bit takes the origin's.
    enum OwnFlag : std::uint16_t {
        ownSimName = 0x1,
        ownSimVersion = 0x2,
        ownInCharge = 0x4,
        ownBehavior = 0x8,
        ownRefreshInterval = 0x10,
        ownWindowWidth = 0x20,
        ownWindowHeight = 0x40,
        ownPages = 0x80,
        ownSaveFile = 0x100,
        ownSaveDir = 0x200,
        ownEverything = 0x3FF,
    };
    enum Behavior : std::uint16_t {
        normal = 1,
        locked = 2,
    };

    // Without template a report named "Report" with the root page alone, owning everything
    // (nothing for mode 3, which a file fills). From a template its values; a new class owns
    // everything and copies the tree, a duplicate keeps the template's own bits, anything else
    // inherits everything and shares the template's tree.
    NwHtmlReport(NwHtmlReport* templateObject, int mode);
    // Closes the report's window.
    ~NwHtmlReport() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    std::size_t memUsage() const override;

    std::uint16_t ownFlags() const { return own_; }
    bool owns(OwnFlag flag) const { return (own_ & flag) != 0; }
    const std::string& simName() const { return simName_; }
    const std::string& simVersion() const { return simVersion_; }
    const std::string& inCharge() const { return inCharge_; }
    const std::string& saveFile() const { return saveFile_; }
    const std::string& saveDir() const { return saveDir_; }
    std::uint16_t refreshInterval() const { return refreshInterval_; }
    std::uint16_t windowWidth() const { return windowWidth_; }
    std::uint16_t windowHeight() const { return windowHeight_; }
    bool isLocked() const { return behavior_ == locked; }
    // Empty only for a report being read, before its tree is known.
    const PageTree& pages() const;
    // Whether this report's tree is the other's very tree.
    bool sharesPagesOf(const NwHtmlReport& other) const { return pages_ == other.pages_; }
    std::int32_t startPage() const { return startPage_; }
    void setStartPage(std::int32_t page) { startPage_ = page; }
    const std::string& windowTitle() const { return windowTitle_; }
    // The label, else the path.
    void updateWindowTitle();

    // Each stores the value as the report's own and passes it to derived reports.
    void setSimName(std::string text);
    void setSimVersion(std::string text);
    void setInCharge(std::string text);
    void setSaveFile(std::string text);
    void setSaveDir(std::string text);
    void setRefreshInterval(std::uint16_t seconds);
    void setWindowWidth(std::uint16_t pixels);
    void setWindowHeight(std::uint16_t pixels);
    void setLocked(bool on);

    // The value of one own bit as the dialog shows it.
    std::string valueText(OwnFlag flag) const;
    // What the dialog applies for one value: the typed text as the report's own (a number read
    // from it), or, left inheriting with an origin, the origin's value.
    void applyValueText(OwnFlag flag, const std::string& typed, bool own);

    // A new result page behind the last descendant of the parent page, one level deeper; the
    // parent, now a chapter, loses its rows. The new page's index.
    std::size_t insertChildPage(std::size_t parent, std::string name);
    // The page's rows and format replaced. Both change a shared tree for all that share it.
    void setPageRows(std::size_t page, std::vector<PageLayout> rows);
    void setPageFormat(std::size_t page, PageFormat format);
    // A page is never left without a name: an empty one keeps the old.
    void setPageName(std::size_t page, std::string name);
    // The page and all pages below it; the root page stays. The current page becomes the
    // first result page at or below the previous sibling, else the next, else the parent.
    void deletePage(std::size_t page);
    // The page and all pages below it kept for pasting, the page at level 1.
    void copyPages(std::size_t page);
    // Copies of the kept pages behind the parent's last descendant, hanging below it as they
    // were copied; the parent, now a chapter, loses its rows. False when nothing is kept.
    bool pastePages(std::size_t parent);
    // What the dialog's grid cut or copied: nothing, a row, a cell or a headline.
    using CellClipboard = std::variant<std::monostate, PageLayout, ObjectFormat, std::string>;
    const CellClipboard& cellClipboard() const { return cellClipboard_; }
    void setCellClipboard(CellClipboard content) { cellClipboard_ = std::move(content); }
    // With `inherit` and an origin the origin's tree is shared; without, an inherited tree
    // becomes a copy of the report's own.
    void setInheritsPages(bool inherit);
    // The result page whose rows the dialog's grid shows; -1 for none.
    std::int32_t currentPage() const { return currentPage_; }
    void setCurrentPage(std::int32_t page) { currentPage_ = page; }

    // The pages of the table's rows appended to the own tree (a new own tree holding the root
    // page when the tree was inherited); false with the error in `error`, also for an empty
    // page name, which leaves the root page alone.
    bool pagesLayout(const TransientObject& table, TransientObject& error);
    // Closes the window; an own tree keeps only its root page, an inherited one stays.
    void clearLayout();
    // Shows the report in the application's HTML window: the simulation's data, the pages'
    // hierarchy and every result page as generated now.
    void show();
    // Closes the report's window; whether one was open.
    bool close();
    // Writes the report's file set for the folder and file name ("<dir>/<name>_Files", or the
    // folder of that name when it exists); a given folder takes the files itself. True when
    // written, and when nothing was to be written.
    bool save(const std::filesystem::path* folder = nullptr);
    // The folder and file name combined; empty when both are.
    std::filesystem::path saveTarget() const;
    // That saving the report's files to the last target was given up.
    std::string saveAbortedText() const;

    // Opens the dialog, a locked report shows itself instead.
    bool open() override;
    bool handleMenuCommand(std::int32_t command) override;
    std::optional<Pair> dialogPosition() const override;
    void setDialogPosition(std::optional<Pair> position) override;

    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    // Without origin everything is own; with one, a report that read no tree shares the
    // origin's; an own tree has its root page.
    void afterLoad(int phase) override;
    void propagateToDerivatives() override;
    // The first own tree of an origin between this report and the source is copied; without
    // one the source's tree is shared.
    void copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) override;

    std::unique_ptr<MemberList> memberTable() override;
    bool accessMember(MemberAccess& request) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

private:
    NwHtmlReport* originReport() const;
    // The values whose own bit is clear in the derived reports, and the tree of those without
    // an own one, down the whole chain of derived reports.
    void passValuesToDerivatives();
    void takeUnownedValuesFrom(const NwHtmlReport& from);
    void sharePagesOf(const NwHtmlReport& other);
    void ownCopyOf(const PageTree& tree);
    // A tree holding the root page alone, or the root page appended to an empty tree.
    void ensureRootPage();
    void resetToRootPage();
    // Just past the last page below the page.
    std::size_t subtreeEnd(std::size_t page) const;
    std::string rootPageName() const;
    bool saveInto(const std::filesystem::path& target, bool givenFolder);
    bool accessReportMember(std::int32_t id, MemberAccess& request);
    bool readOwnKeyword(ObjFileReader& reader, std::int32_t id);
    void setText(std::string& field, std::string text, OwnFlag flag);
    void setNumber(std::uint16_t& field, std::uint16_t value, OwnFlag flag);

    std::uint16_t own_ = 0;
    std::string simName_;
    std::string simVersion_;
    std::string inCharge_;
    std::string saveFile_;
    std::string saveDir_;
    std::uint16_t refreshInterval_ = 0;
    std::uint16_t windowWidth_ = defaultWindowWidth;
    std::uint16_t windowHeight_ = defaultWindowHeight;
    std::uint16_t behavior_ = normal;
    std::shared_ptr<PageTree> pages_;
    std::string windowTitle_;
    std::int32_t startPage_ = 1;
    std::int32_t currentPage_ = -1;
    PageTree pageClipboard_;
    CellClipboard cellClipboard_;
    std::optional<Pair> dialogPosition_;
};
