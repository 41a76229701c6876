/*
 * Shows the tree held by ComparisonTree in a window and carries out the commands which that window
 * sends. showWindow makes the window and rebuildItems fills it, descending through the entries
 * that the window's filter lets through. Items and rows carry pointers to their entries and
 * records, so the tree must outlive them. Commands arrive in invoke, which passes them to the
 * other methods; the closed command frees the tree and forgets the window. The core reaches all
 * this through the CompTreeWindows interface, for which install registers an adapter.
 */
#include "KorvantCore/links/ui/CompTreeView.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/links/CompTreeWindows.h"
#include "KorvantCore/links/CompareTool.h"
#include "KorvantCore/links/ComparisonTree.h"
#include "KorvantBase/TextPattern.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/tooldialogs/CShowCompTree.h"
#include "platform/ui/UiApplication.h"

#include <QPointer>
#include <QTreeWidgetItem>

#include <string>
#include <vector>

namespace {

// A QPointer turns null by itself when the window is destroyed, so window() then gives null and
// not a dangling pointer.
QPointer<CShowCompTree> openWindow;

class Window final : public CompTreeWindows {
public:
    void show(const std::u16string& comparedPath, const std::u16string& currentPath,
              const int (&comparedVersion)[3], const int (&currentVersion)[3]) override {
        CompTreeView::showWindow(comparedPath, currentPath, comparedVersion, currentVersion);
    }
    void close() override { CompTreeView::closeWindow(); }
};

// What a state shows: green only in the open model, red only in the compared one, blue for
// differences; black for the same.
std::vector<QColor> coloursFor(std::int32_t state) {
    std::vector<QColor> colours;
    // The tests are independent, so a state with several bits gives several colours, in the order
    // green, red, blue.
    if (state & compOnlyFirst)
        colours.emplace_back(0, 160, 0);
    if (state & compOnlySecond)
        colours.emplace_back(255, 0, 0);
    if (state & compDiffers)
        colours.emplace_back(25, 60, 255);
    // Black appears only when no other colour applies: compSame with compDiffers gives blue alone.
    // A state with none of the four bits gives an empty list.
    if (colours.empty() && (state & compSame))
        colours.emplace_back(Qt::black);
    return colours;
}

bool passesFilter(std::int32_t state) {
    // The filter is a mask of state bits and one common bit is enough: compSame with compDiffers
    // passes a filter for either. A state of 0 never passes.
    return (static_cast<unsigned>(state) & CShowCompTree::getEntryFilter()) != 0;
}

void insertChildren(CShowCompTree& window, QTreeWidgetItem* parent, const CompTreeEntry& entry) {
    for (std::size_t i = 0; i < entry.childCount(); ++i) {
        CompTreeEntry* child = entry.childAt(i);
        // A rejected child is dropped with everything below it, so a container's state must hold
        // the bits of its contents for a match further down to show.
        if (!passesFilter(child->state()))
            continue;
        QTreeWidgetItem* item =
            window.addItem(parent, child->name(), child, coloursFor(child->state()));
        insertChildren(window, item, *child);
    }
}

// Where the UTF-8 text's character `index` begins; npos when the text has fewer characters.
std::size_t characterStart(const std::string& text, std::size_t index) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Bytes of the form 10xxxxxx continue a character, and 0xC0 masks the two bits that tell.
        // In the bytes 61 C3 A4 62, index 2 skips A4 and gives position 3.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            continue; // inside a character
        if (index-- == 0)
            return at;
    }
    return std::string::npos;
}

// Long values show their first characters; method sources show control characters as blanks.
std::string shownText(const char* text, std::uint8_t contentKind) {
    constexpr std::size_t longText = 255;
    constexpr std::size_t shownLength = 252;
    std::string shown = text ? text : "";
    // Index 254 exists from 255 characters on: a text of 254 stays whole, a longer one becomes 252
    // characters and three dots. Cutting where a character starts keeps the UTF-8 valid.
    if (characterStart(shown, longText - 1) != std::string::npos)
        shown = shown.substr(0, characterStart(shown, shownLength)) + "...";
    // Line breaks and tabs become blanks too, so a source stays on one line. The unsigned cast
    // keeps the bytes of multi-byte characters, 0x80 and above, from counting as negative and
    // being blanked.
    if (contentKind == CompAttrRecord::methodSource)
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20)
                c = ' ';
    return shown;
}

// The messages follow the order of the reasons.
void showExpressionError(TextPattern::Failure failure) {
    const std::uint32_t message =
        TextPattern::messageFor(failure, CompTreeView::firstExpressionErrorMessage);
    showMessage(ResMessage::loadUtf8(message).formatWide(), buttonsOk, iconWarning);
}

// Runs a member by its name and drops the result. The request points at the local result, which
// must live until accessMember returns.
void callMember(NwObj& object, const char* name) {
    ZYQ_TableString member(name);
    TransientObject result;
    MemberAccess request;
    request.result = &result;
    request.name = member.getEntry();
    object.accessMember(request);
}

} // namespace

CShowCompTree* CompTreeView::window() {
    return openWindow.data();
}

void CompTreeView::showWindow(const std::u16string& comparedPath, const std::u16string& currentPath,
                              const int (&comparedVersion)[3], const int (&currentVersion)[3]) {
    closeWindow();
    if (!UiApplication::ensure())
        return; // no screen: the tree stays for the facade
    // rebuildItems finds the window through this pointer, so it must be set before the fill.
    openWindow = new CShowCompTree(&ComparisonTree::root());
    openWindow->setPaths(comparedPath, currentPath);
    openWindow->setVersions(comparedVersion, currentVersion);
    rebuildItems();
    openWindow->show();
}

void CompTreeView::closeWindow() {
    if (openWindow)
        openWindow->close();
}

void CompTreeView::rebuildItems() {
    CShowCompTree* shown = window();
    if (!shown)
        return;
    // Painting is off while the tree is emptied and refilled, and must be switched on again at the
    // end.
    shown->setUpdatesEnabled(false);
    shown->clearTree();
    CompTreeEntry& root = ComparisonTree::root();
    // The root is added without asking the filter, so the tree has a top item even when nothing
    // below it passes.
    QTreeWidgetItem* top = shown->addItem(nullptr, root.name(), &root, coloursFor(root.state()));
    insertChildren(*shown, top, root);
    top->setExpanded(true);
    shown->selectItem(nullptr);
    shown->setUpdatesEnabled(true);
}

void CompTreeView::invoke(CompTreeEntry* entry, int action) {
    // No command runs without an entry, not even those that work on the window's own selection.
    if (!entry)
        return;
    switch (action) {
    case CShowCompTree::actionFillList:
        fillList();
        break;
    case CShowCompTree::actionCompareTexts:
        compareWithTool();
        break;
    case CShowCompTree::actionFind:
        search();
        break;
    case CShowCompTree::actionOpen:
        // The root opens no dialog but refreshes the palettes. An entry without an object in the
        // open model does nothing here or under actionShow.
        if (entry == &ComparisonTree::root())
            Palete::refreshAll();
        else if (NwObj* object = entry->object())
            callMember(*object, "openDialog");
        break;
    case CShowCompTree::actionShow:
        if (NwObj* object = entry->object())
            Palete::selectObjectAlone(*object);
        break;
    case CShowCompTree::actionClosed:
        freeTree();
        break;
    default:
        break;
    }
}

NwObj* CompTreeView::objectOf(CompTreeEntry* entry, int& kind) {
    kind = entry ? entry->kind() : 0;
    return entry ? entry->object() : nullptr;
}

void CompTreeView::fillList() {
    CShowCompTree* shown = window();
    if (!shown)
        return;
    // Cleared before the selection is looked at, so that no selection leaves an empty list and not
    // the rows of the last entry.
    shown->clearList();
    CompTreeEntry* entry = shown->selectedEntry();
    if (!entry)
        return;
    for (std::size_t i = 0; i < entry->recordCount(); ++i) {
        CompAttrRecord* record = entry->recordAt(i);
        if (!passesFilter(record->state))
            continue;
        shown->addRow(record->name, shownText(record->firstText, record->contentKind).c_str(),
                      shownText(record->secondText, record->contentKind).c_str(), record);
    }
    shown->sortRows();
}

void CompTreeView::search() {
    CShowCompTree* shown = window();
    if (!shown)
        return;
    // Perl's syntax, in the grammar the matcher reads.
    std::u16string wide = shown->searchText();
    BaseDLL::PerlToECMAScript(wide.data());
    TextPattern expression(wide, true);
    if (!expression.valid()) {
        showExpressionError(expression.failure());
        return;
    }
    std::vector<QTreeWidgetItem*> items = shown->items();
    if (items.empty())
        return;
    std::size_t start = 0;
    QTreeWidgetItem* selected = shown->selectedItem();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == selected)
            start = i;
    // Starts after the selected item and wraps round: with four items and item 2 selected the
    // order is 3, 0, 1, 2. The selected item comes last, so it stays selected if it is the sole
    // match.
    for (std::size_t step = 1; step <= items.size(); ++step) {
        QTreeWidgetItem* item = items[(start + step) % items.size()];
        CompTreeEntry* entry = CShowCompTree::entryOf(item);
        // The name comes from the object in the open model; entries without one count as no match.
        NwObj* object = entry ? entry->object() : nullptr;
        const char* name = object ? object->getName() : nullptr;
        const int found = name ? expression.find(BaseDLL::toUnicodeString(name)) : 0;
        // A negative result means the matcher gave up, which is not the same as 0 for no match, so
        // the search ends with a message.
        if (found < 0) {
            showExpressionError(TextPattern::Failure::complexity);
            return;
        }
        if (found > 0) {
            shown->selectItem(item);
            return;
        }
    }
    shown->selectItem(nullptr);
}

void CompTreeView::compareWithTool() {
    CShowCompTree* shown = window();
    CompAttrRecord* record = shown ? shown->clickedRecord() : nullptr;
    CompTreeEntry* entry = shown ? shown->selectedEntry() : nullptr;
    if (!record || !entry)
        return;
    // Other kinds of record are ignored without a message.
    if (record->contentKind != CompAttrRecord::commentText &&
        record->contentKind != CompAttrRecord::methodSource)
        return;
    CompareTool::compare(*record, entry->object());
}

void CompTreeView::freeTree() {
    ComparisonTree::free();
    // Setting the QPointer to null does not delete the window. Its items still hold pointers into
    // the freed tree and must not be followed from here on.
    openWindow = nullptr;
}

void CompTreeView::install() {
    // Static, because its address is handed over and used after this method has returned.
    static Window window;
    CompTreeWindows::install(&window);
}
