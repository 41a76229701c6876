/*
 * Keeps a report's values and page tree in step along a chain of derived reports, edits the tree,
 * and passes the report to the page generator for a window or to the file set for a folder. The
 * tree is a flat list in which a page's descendants follow it directly with higher levels, so
 * inserting, deleting, copying and pasting rely on subtreeEnd. A bit in own_ protects a value from
 * being overwritten by the origin's. Inherited trees are held through the same shared_ptr: an edit
 * in place is seen by all holders, but a replaced pages_ must be handed down through
 * passValuesToDerivatives.
 */
#include "KorvantCore/reports/NwHtmlReport.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/reports/HtmlReportFileSet.h"
#include "KorvantCore/reports/HtmlReportPages.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/HtmlWindow.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace fs = std::filesystem;

XQHRuntimeClass NwHtmlReport::myXQHRuntimeClass = {&NwIcon::myXQHRuntimeClass, 0, 0, "NwHtmlReport",
                                                   sizeof(NwHtmlReport)};

// The registry creates reports without a template, so the constructor's first branch runs and the
// mode alone decides whether the report gets its defaults or stays bare for reading.
const ClassFactory::Registration NwHtmlReport::factory = {
    "NwHtmlReport", "NwHtmlReport",
    [](int mode) -> NwObj* { return new NwHtmlReport(nullptr, mode); }};

namespace {

constexpr std::uint32_t createFolderFailedMessage = 8834;
constexpr std::uint32_t unknownErrorText = 8868;
constexpr std::uint32_t saveAbortedMessage = 8835;
// The window opens here, a little larger than the report asks for.
constexpr int windowOffset = 10;

// The target of the last save, shared by all reports until the program ends.
fs::path& lastSaveTarget() {
    // Built on the first call and empty until some report is saved.
    static fs::path target;
    return target;
}

} // namespace

NwHtmlReport::NwHtmlReport(NwHtmlReport* templateObject, int mode) : NwIcon(templateObject, mode) {
    // Without a template, modeCopy leaves own_ at 0 and pages_ null; afterLoad later settles the
    // ownership and the root page.
    if (!templateObject) {
        if (mode == modeCopy)
            return;
        own_ = ownEverything;
        // The name must be set before the root page is made, because rootPageName falls back to it
        // when there is no label.
        setName(defaultName, 4);
        ensureRootPage();
        return;
    }
    // The bits come before the tree, since owns(ownPages) below decides between copying the
    // template's tree and sharing it. The plain values are copied in either case; a clear bit only
    // means that a later pass from the origin may overwrite them.
    own_ = mode == modeNewClass ? ownEverything : mode == modeDuplicate ? templateObject->own_ : 0;
    simName_ = templateObject->simName_;
    simVersion_ = templateObject->simVersion_;
    inCharge_ = templateObject->inCharge_;
    saveFile_ = templateObject->saveFile_;
    saveDir_ = templateObject->saveDir_;
    refreshInterval_ = templateObject->refreshInterval_;
    windowWidth_ = templateObject->windowWidth_;
    windowHeight_ = templateObject->windowHeight_;
    behavior_ = templateObject->behavior_;
    if (owns(ownPages))
        ownCopyOf(templateObject->pages());
    else
        pages_ = templateObject->pages_;
}

NwHtmlReport::~NwHtmlReport() {
    close();
}

const XQHRuntimeClass* NwHtmlReport::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwHtmlReport::cloneObject(int mode) {
    return new NwHtmlReport(this, mode);
}

std::size_t NwHtmlReport::memUsage() const {
    std::size_t bytes = NwIcon::memUsage() + simName_.size() + simVersion_.size() +
                        inCharge_.size() + saveFile_.size() + saveDir_.size();
    // A shared tree is left out here and counted at the report that owns it, so summing over
    // several reports does not count it twice.
    if (!owns(ownPages) || !pages_)
        return bytes;
    for (const Pages& page : *pages_) {
        bytes += sizeof(Pages) + page.name.size() + page.format.addCode.size() +
                 page.format.toolTip.size() + page.format.execBefore.size() +
                 page.format.stripeColor.size();
        for (const PageLayout& row : page.rows) {
            bytes += sizeof(PageLayout) + row.header.size();
            for (const ObjectFormat* cell : {&row.col1, &row.col2, &row.col3})
                bytes += cell->name.size() + cell->addCode.size() + cell->icon.size();
        }
    }
    return bytes;
}

// A report without a tree yields a static empty one, so callers get a valid reference and see a
// size of 0.
const PageTree& NwHtmlReport::pages() const {
    static const PageTree none;
    return pages_ ? *pages_ : none;
}

NwHtmlReport* NwHtmlReport::originReport() const {
    NwObj* from = origin();
    return from && from->isKindOf(Class()) ? static_cast<NwHtmlReport*>(from) : nullptr;
}

std::string NwHtmlReport::rootPageName() const {
    if (const char16_t* text = label(); text && *text)
        return BaseDLL::toUtf8String(text);
    return getName();
}

// Creates the tree if there is none and adds the root page only to an empty one; a tree that
// already has pages is left untouched, root name included.
void NwHtmlReport::ensureRootPage() {
    if (!pages_)
        pages_ = std::make_shared<PageTree>();
    if (!pages_->empty())
        return;
    Pages root;
    root.name = rootPageName();
    pages_->push_back(std::move(root));
}

// Makes a new tree instead of clearing the old one, because other reports may still hold the old
// one. Callers pass the new tree down afterwards.
void NwHtmlReport::resetToRootPage() {
    pages_ = std::make_shared<PageTree>();
    own_ |= ownPages;
    ensureRootPage();
}

// The copy gets a root page named after this report and takes over only the pages behind the
// source's root. The tree passed in must not be kept alive by pages_ alone, because pages_ is
// replaced before the pages are read.
void NwHtmlReport::ownCopyOf(const PageTree& tree) {
    pages_ = std::make_shared<PageTree>();
    ensureRootPage();
    // An empty tree or one with only a root yields an empty range; stepping past the beginning of
    // an empty tree would be invalid.
    pages_->insert(pages_->end(), tree.size() > 1 ? tree.begin() + 1 : tree.end(), tree.end());
    own_ |= ownPages;
}

void NwHtmlReport::sharePagesOf(const NwHtmlReport& other) {
    own_ &= static_cast<std::uint16_t>(~ownPages);
    pages_ = other.pages_;
}

// The title is also the key by which close finds the window, so show closes the old window before
// calling this.
void NwHtmlReport::updateWindowTitle() {
    const char16_t* text = label();
    windowTitle_ = text && *text ? BaseDLL::toUtf8String(text) : getPath().value_or("");
}

// The own bit keeps the new text from being overwritten when the origin next passes its values
// down. Derived reports take the text unless they own theirs.
void NwHtmlReport::setText(std::string& field, std::string text, OwnFlag flag) {
    field = std::move(text);
    own_ |= flag;
    passValuesToDerivatives();
}

void NwHtmlReport::setNumber(std::uint16_t& field, std::uint16_t value, OwnFlag flag) {
    field = value;
    own_ |= flag;
    passValuesToDerivatives();
}

void NwHtmlReport::setSimName(std::string text) {
    setText(simName_, std::move(text), ownSimName);
}
void NwHtmlReport::setSimVersion(std::string text) {
    setText(simVersion_, std::move(text), ownSimVersion);
}
void NwHtmlReport::setInCharge(std::string text) {
    setText(inCharge_, std::move(text), ownInCharge);
}
void NwHtmlReport::setSaveFile(std::string text) {
    setText(saveFile_, std::move(text), ownSaveFile);
}
void NwHtmlReport::setSaveDir(std::string text) {
    setText(saveDir_, std::move(text), ownSaveDir);
}
void NwHtmlReport::setRefreshInterval(std::uint16_t seconds) {
    setNumber(refreshInterval_, seconds, ownRefreshInterval);
}
void NwHtmlReport::setWindowWidth(std::uint16_t pixels) {
    setNumber(windowWidth_, pixels, ownWindowWidth);
}
void NwHtmlReport::setWindowHeight(std::uint16_t pixels) {
    setNumber(windowHeight_, pixels, ownWindowHeight);
}
void NwHtmlReport::setLocked(bool on) {
    setNumber(behavior_, on ? locked : normal, ownBehavior);
}

std::string NwHtmlReport::valueText(OwnFlag flag) const {
    switch (flag) {
    case ownSimName:
        return simName_;
    case ownSimVersion:
        return simVersion_;
    case ownInCharge:
        return inCharge_;
    case ownSaveFile:
        return saveFile_;
    case ownSaveDir:
        return saveDir_;
    case ownRefreshInterval:
        return std::to_string(refreshInterval_);
    case ownWindowWidth:
        return std::to_string(windowWidth_);
    case ownWindowHeight:
        return std::to_string(windowHeight_);
    default:
        return {};
    }
}

void NwHtmlReport::applyValueText(OwnFlag flag, const std::string& typed, bool own) {
    NwHtmlReport* from = originReport();
    // Giving up ownership clears the bit first, as takeUnownedValuesFrom skips owned values.
    // Without an origin there is nothing to inherit, so the typed text is stored as own even when
    // own is false.
    if (from && !own) {
        own_ &= static_cast<std::uint16_t>(~flag);
        takeUnownedValuesFrom(*from);
        passValuesToDerivatives();
        return;
    }
    std::uint16_t number = 0;
    // The number stays 0 when the text does not start with a digit or does not fit 16 bits: "640"
    // gives 640, "12abc" gives 12, "70000" gives 0. For the text values it is simply not used.
    std::from_chars(typed.data(), typed.data() + typed.size(), number);
    switch (flag) {
    case ownSimName:
        return setSimName(typed);
    case ownSimVersion:
        return setSimVersion(typed);
    case ownInCharge:
        return setInCharge(typed);
    case ownSaveFile:
        return setSaveFile(typed);
    case ownSaveDir:
        return setSaveDir(typed);
    case ownRefreshInterval:
        return setRefreshInterval(number);
    case ownWindowWidth:
        return setWindowWidth(number);
    case ownWindowHeight:
        return setWindowHeight(number);
    default:
        return;
    }
}

// Copies from the given report only and does not look further up, so its own inherited values must
// already be current. passValuesToDerivatives ensures this by working from the top down.
void NwHtmlReport::takeUnownedValuesFrom(const NwHtmlReport& from) {
    const auto take = [&](auto& field, const auto& value, OwnFlag flag) {
        if (!owns(flag))
            field = value;
    };
    take(simName_, from.simName_, ownSimName);
    take(simVersion_, from.simVersion_, ownSimVersion);
    take(inCharge_, from.inCharge_, ownInCharge);
    take(behavior_, from.behavior_, ownBehavior);
    take(refreshInterval_, from.refreshInterval_, ownRefreshInterval);
    take(windowWidth_, from.windowWidth_, ownWindowWidth);
    take(windowHeight_, from.windowHeight_, ownWindowHeight);
    take(saveFile_, from.saveFile_, ownSaveFile);
    take(saveDir_, from.saveDir_, ownSaveDir);
    if (!owns(ownPages))
        sharePagesOf(from);
}

// Each derived report is updated before it passes on to its own derivatives, so an owned value
// takes over from there down. If this report has interval 30, a derived one owns 10 and a third
// derives from that one and owns none, the third gets 10.
void NwHtmlReport::passValuesToDerivatives() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived || !derived->isKindOf(Class()))
            continue;
        auto* report = static_cast<NwHtmlReport*>(derived);
        report->takeUnownedValuesFrom(*this);
        report->passValuesToDerivatives();
    }
}

void NwHtmlReport::propagateToDerivatives() {
    NwIcon::propagateToDerivatives();
    passValuesToDerivatives();
}

void NwHtmlReport::afterLoad(int phase) {
    NwIcon::afterLoad(phase);
    if (phase != 0)
        return;
    NwHtmlReport* from = originReport();
    if (!from) {
        // With no origin to take values from, all bits are set, whatever was read.
        own_ = ownEverything;
    } else {
        // The origin's own phase may not have run yet: its values are taken from the nearest
        // origin that owns each, as passing them down would.
        takeUnownedValuesFrom(*from);
    }
    // Only an own tree is completed here; adding a root to a shared tree would change it for the
    // origin as well.
    if (owns(ownPages))
        ensureRootPage();
}

void NwHtmlReport::copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) {
    // ownCopyOf sets the ownPages bit, which ends the loop, so the nearest own tree wins. The
    // source itself is not visited; if it is not among the origins, the walk ends at the last one.
    for (NwObj* at = origin(); at && at != source && !owns(ownPages); at = at->origin())
        if (at->isKindOf(Class()) && static_cast<NwHtmlReport*>(at)->owns(ownPages))
            ownCopyOf(static_cast<NwHtmlReport*>(at)->pages());
    if (!owns(ownPages) && source && source->isKindOf(Class()))
        sharePagesOf(*static_cast<NwHtmlReport*>(source));
    NwIcon::copyMemberValuesFrom(source, list, fromSource);
}

std::size_t NwHtmlReport::insertChildPage(std::size_t parent, std::string name) {
    ensureRootPage();
    PageTree& tree = *pages_;
    // ensureRootPage guarantees at least one page, so the subtraction cannot wrap; a parent index
    // past the end means the last page.
    parent = std::min(parent, tree.size() - 1);
    // Taken before the insertion, so the new page follows all existing descendants. With levels 0,
    // 1, 2, 1 and parent 1 the page goes to index 3 with level 2.
    const std::size_t at = subtreeEnd(parent);
    Pages page;
    page.name = std::move(name);
    page.level = static_cast<std::uint16_t>(tree[parent].level + 1);
    tree[parent].rows.clear();
    tree.insert(tree.begin() + static_cast<std::ptrdiff_t>(at), std::move(page));
    passValuesToDerivatives();
    return at;
}

// An index outside the tree is ignored. Nothing needs passing down, because reports that inherit
// the tree hold the same one and see the new rows at once.
void NwHtmlReport::setPageRows(std::size_t page, std::vector<PageLayout> rows) {
    if (pages_ && page < pages_->size())
        (*pages_)[page].rows = std::move(rows);
}

void NwHtmlReport::setPageFormat(std::size_t page, PageFormat format) {
    if (pages_ && page < pages_->size())
        (*pages_)[page].format = std::move(format);
}

void NwHtmlReport::setPageName(std::size_t page, std::string name) {
    if (pages_ && page < pages_->size() && !name.empty())
        (*pages_)[page].name = std::move(name);
}

void NwHtmlReport::deletePage(std::size_t page) {
    if (!pages_ || page == 0 || page >= pages_->size())
        return;
    PageTree& tree = *pages_;
    const std::uint16_t level = tree[page].level;
    // The end and the neighbours are worked out while the page is still in the tree, because the
    // erase shifts the indexes behind it.
    const std::size_t end = subtreeEnd(page);
    // Walking back from the page the first page no deeper is its previous sibling or, when it
    // lies higher, its parent; the next sibling takes the page's place once it is gone.
    std::size_t before = page - 1;
    while (before > 0 && tree[before].level > level)
        --before;
    const bool hasNext = end < tree.size() && tree[end].level == level;
    // The previous sibling comes first, then the next, then the parent. With levels 0, 1, 2, 2, 1,
    // deleting page 4 walks back over 3 and 2 to sibling 1. Deleting page 1 finds only the parent
    // before it, but the page at 4 has the same level and moves to index 1 after the erase, so 1
    // is chosen.
    const std::size_t next = tree[before].level == level || !hasNext ? before : page;
    tree.erase(tree.begin() + static_cast<std::ptrdiff_t>(page),
               tree.begin() + static_cast<std::ptrdiff_t>(end));
    currentPage_ = firstResultPage(tree, next);
    passValuesToDerivatives();
}

// Needs a tree and a valid index, which the callers check. With levels 0, 1, 2, 3, 1, page 1 ends
// at 4; a page without descendants ends at the next index.
std::size_t NwHtmlReport::subtreeEnd(std::size_t page) const {
    const PageTree& tree = *pages_;
    std::size_t end = page + 1;
    while (end < tree.size() && tree[end].level > tree[page].level)
        ++end;
    return end;
}

void NwHtmlReport::copyPages(std::size_t page) {
    if (!pages_ || page >= pages_->size())
        return;
    const auto from = pages_->begin() + static_cast<std::ptrdiff_t>(page);
    pageClipboard_.assign(from, pages_->begin() + static_cast<std::ptrdiff_t>(subtreeEnd(page)));
    // Levels are made relative to the copied page, so pastePages only has to add the new parent's
    // level: 2, 3, 3 is kept as 1, 2, 2 and becomes 4, 5, 5 below a parent of level 3.
    const std::uint16_t top = from->level;
    for (Pages& copied : pageClipboard_)
        copied.level = static_cast<std::uint16_t>(copied.level - top + 1);
}

bool NwHtmlReport::pastePages(std::size_t parent) {
    if (pageClipboard_.empty() || !pages_ || parent >= pages_->size())
        return false;
    PageTree& tree = *pages_;
    const std::uint16_t base = tree[parent].level;
    // Works on a copy, so the kept pages retain their relative levels and can be pasted again
    // elsewhere.
    PageTree pasted = pageClipboard_;
    for (Pages& page : pasted)
        page.level = static_cast<std::uint16_t>(page.level + base);
    tree[parent].rows.clear();
    const std::size_t at = subtreeEnd(parent);
    // The page the grid shows stays the same page, a chapter now shows none.
    if (currentPage_ == static_cast<std::int32_t>(parent))
        currentPage_ = -1;
    else if (currentPage_ >= static_cast<std::int32_t>(at))
        currentPage_ += static_cast<std::int32_t>(pasted.size());
    tree.insert(tree.begin() + static_cast<std::ptrdiff_t>(at), pasted.begin(), pasted.end());
    passValuesToDerivatives();
    return true;
}

void NwHtmlReport::setInheritsPages(bool inherit) {
    NwHtmlReport* from = originReport();
    // Returns when there is no origin or the tree is already in the wanted state, so an own tree
    // is not copied again and the current page stays.
    if (!from || inherit == !owns(ownPages))
        return;
    // The temporary copy keeps the pages alive while ownCopyOf replaces pages_, to which pages()
    // refers.
    if (inherit)
        sharePagesOf(*from);
    else
        ownCopyOf(PageTree(pages()));
    // Indexes into the former tree no longer apply, so the selection goes to the first page behind
    // the root, or to the root when it is alone.
    currentPage_ = pages().size() > 1 ? 1 : 0;
    passValuesToDerivatives();
}

// Rows count from 1 and column 1 holds the page name; a row whose first cell is not a string is
// skipped. If no row has a string there, an inherited tree stays inherited and the result is true.
bool NwHtmlReport::pagesLayout(const TransientObject& table, TransientObject& error) {
    const List* list = HtmlReportPages::referencedList(table);
    if (!list) {
        error.setErrorId(incompatibleAssignmentMessage);
        return false;
    }
    for (std::int32_t row = 1; row <= list->lastUsedRow(); ++row) {
        TransientObject nameCell;
        list->getCell(1, row, nameCell);
        if (nameCell.getKind() != TransientObject::kindString)
            continue;
        const std::string name = nameCell.getString() ? nameCell.getString() : "";
        // For an inherited tree the first named row switches to an own tree, and later rows append
        // to it. An empty name also discards the pages that were there before the call: an own
        // tree with three pages, given two named rows and then an empty name, ends with the root
        // alone.
        if (!owns(ownPages) || name.empty())
            resetToRootPage();
        if (name.empty()) {
            error.setErrorId(emptyPageNameMessage);
            passValuesToDerivatives();
            return false;
        }
        Pages page = Pages::fromTableRow(*list, row);
        page.name = name;
        pages_->push_back(std::move(page));
    }
    passValuesToDerivatives();
    return true;
}

void NwHtmlReport::clearLayout() {
    closeDialog();
    close();
    if (owns(ownPages))
        resetToRootPage();
    passValuesToDerivatives();
}

// Clearing the title makes a second call return false without searching for a window.
bool NwHtmlReport::close() {
    const bool closed = !windowTitle_.empty() && HtmlWindow::closeByTitle(windowTitle_);
    windowTitle_.clear();
    return closed;
}

void NwHtmlReport::show() {
    // The old window must go while windowTitle_ still holds the title it was opened with; a
    // changed label would otherwise leave it open beside the new one.
    close();
    updateWindowTitle();
    const std::string html = HtmlReportPages(*this).wholeReport();
    HtmlWindow::showText(
        windowTitle_,
        {windowOffset, windowOffset, windowWidth_ + windowOffset, windowHeight_ + windowOffset},
        html);
}

// An empty folder leaves the bare file name, and an empty file name leaves the folder with a
// trailing separator; saveInto refuses both. An absolute file name replaces the folder, as the
// path operator defines it.
fs::path NwHtmlReport::saveTarget() const {
    if (saveDir_.empty() && saveFile_.empty())
        return {};
    return fs::path(saveDir_) / saveFile_;
}

bool NwHtmlReport::save(const fs::path* folder) {
    updateWindowTitle();
    const fs::path target = folder ? *folder : saveTarget();
    if (target.empty())
        return true;
    // Recorded before writing, so that saveAbortedText can name the target when the save does not
    // complete.
    lastSaveTarget() = target;
    return saveInto(target, folder != nullptr);
}

bool NwHtmlReport::saveInto(const fs::path& target, bool givenFolder) {
    fs::path stem = target;
    stem.replace_extension();
    if (!stem.has_parent_path() || !stem.has_filename())
        return false;
    std::error_code error;
    const bool exists = fs::exists(stem, error);
    // For a configured target "C:/out/plan.html" the stem is "C:/out/plan". If that exists it is
    // used as it is, otherwise the files go to "C:/out/plan_Files".
    const fs::path destination =
        givenFolder || exists ? stem : stem.parent_path() / (stem.filename().string() + "_Files");
    // Existence is checked first because create_directories also returns false when the folder is
    // already there. A given folder is not created here.
    if (!givenFolder && !fs::exists(destination, error) &&
        !fs::create_directories(destination, error)) {
        // The call can return false without setting an error code, in which case a general text
        // stands in for the reason.
        const std::string reason =
            error ? error.message() : loadResourceStringUtf8(unknownErrorText);
        ResMessage::loadUtf8With2(createFolderFailedMessage,
                                  MsgArg::fromString(destination.string().c_str()),
                                  MsgArg::fromString(reason.c_str()))
            .showErrorUtf8();
        return false;
    }
    return HtmlReportFileSet(*this, destination).write();
}

// Combines this report's name with the target last saved by any report, so it must be called
// before another report saves. Each backslash of the path is doubled before it goes into the
// message.
std::string NwHtmlReport::saveAbortedText() const {
    std::string doubled;
    for (char c : lastSaveTarget().string())
        doubled.append(c == '\\' ? "\\\\" : std::string(1, c));
    return ResMessage::loadUtf8With2(saveAbortedMessage, MsgArg::fromString(getName()),
                                     MsgArg::fromString(doubled.c_str()))
        .formatUtf8();
}

bool NwHtmlReport::open() {
    if (isLocked()) {
        show();
        return true;
    }
    return NwIcon::open();
}

// Handles the show command regardless of the lock; all other commands go to the base class.
bool NwHtmlReport::handleMenuCommand(std::int32_t command) {
    if (command != showCommand)
        return NwIcon::handleMenuCommand(command);
    show();
    return true;
}

std::optional<NwObj::Pair> NwHtmlReport::dialogPosition() const {
    return dialogPosition_;
}

void NwHtmlReport::setDialogPosition(std::optional<Pair> position) {
    dialogPosition_ = position;
}
