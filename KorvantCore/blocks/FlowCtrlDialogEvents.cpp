// The flow control's side of its dialog: filling the entry and exit pages, applying them, and
// fitting a page to the kind the user picks.
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/blocks/FlowCtrlPage.h"
#include "KorvantCore/carriers/MUAttributeList.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/TrimmedText.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

namespace {

// Text numbers: a description is loaded through ResMessage as the own comment of an editor's list
// or table, a heading goes to Table::headColumn.
constexpr std::uint32_t attributesDescription = 8370;
constexpr std::uint32_t namesDescription = 8371;
constexpr std::uint32_t percentagesDescription = 8372;
constexpr std::uint32_t sequenceDescription = 8373;
constexpr std::uint32_t attributeHeading = 8956;
constexpr std::uint32_t valueHeading = 9161;
constexpr std::uint32_t successorHeading = 9147;
constexpr std::uint32_t nameHeading = 9443;

// Compared with the page's shownDistributionKind, so it has to follow that numbering. For this
// kind updatePage offers the parameters "1, n + 1"; with three connectors that is "1, 4".
constexpr std::int32_t uniformDistribution = 2;

// Times in the pages' fields as plain numbers while they are filled.
class PlainTimeNumbers {
public:
    // The earlier state is read before the flag is set, so if plain numbers were already in force
    // they stay in force after the destructor.
    PlainTimeNumbers() : before_(PhysTime::printTimeFormatDisabled) {
        PhysTime::disablePrintingInTimeFormat(true);
    }
    ~PlainTimeNumbers() { PhysTime::disablePrintingInTimeFormat(before_); }
    // A copy would put the flag back a second time, at the end of its own life.
    PlainTimeNumbers(const PlainTimeNumbers&) = delete;
    PlainTimeNumbers& operator=(const PlainTimeNumbers&) = delete;

private:
    bool before_;
};

// List::setEditMode: an inherited editor may be looked at, not changed.
constexpr std::uint8_t readOnlyMode = 0;
constexpr std::uint8_t editableMode = 2;

// Goes by the page's inherit button and not by the stored ownership, so an editor follows a choice
// that has not been applied yet.
std::uint8_t editModeFor(const FlowCtrlPage& page) {
    return page.inheritSet() ? readOnlyMode : editableMode;
}

const char* inModelLanguage(const char* german, const char* english) {
    return modelLanguage == memberGerman ? german : english;
}

bool kindIn(std::int32_t kind, std::initializer_list<std::int32_t> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The shape of the editors a kind edits its values in: shares are real, connector numbers
// integer; the table of kind 9 has a value column between name and successor.
std::uint8_t valueListType(std::int32_t kind) {
    return kind == FlowStrategy::percentage ? ldtReal : ldtInteger;
}

std::int32_t attributeTableColumns(std::int32_t kind) {
    return kind == FlowStrategy::byAttributeValue ? 3 : 2;
}

// The values behind the list button: the percentages of kind 4; for the entry the sequence
// otherwise, for the exit the sequence of kind 6 and the attribute table of the others.
bool listValuesOwn(const FlowCtrl& flow, FlowCtrl::Side side) {
    const FlowStrategy& strategy = flow.strategy(side);
    if (strategy.kind() == FlowStrategy::percentage)
        return strategy.owns(FlowStrategy::ownPercentages);
    if (side == FlowCtrl::entrySide || strategy.kind() == FlowStrategy::sequence)
        return strategy.owns(FlowStrategy::ownSequence);
    return flow.ownsSetting(FlowCtrl::ownAttributeTable);
}

} // namespace

FlowCtrlPage::~FlowCtrlPage() = default;
FlowCtrlPages::~FlowCtrlPages() = default;

// Each case picks a page and a side and hands them on. A page can be null: fillPage and applyPage
// test that themselves, while the helpers that take a reference are called only after the test
// here.
void FlowCtrl::onDialogEvent(int code, FlowCtrlPages& pages) {
    switch (code) {
    case dialogFill:
        fillPage(entrySide, pages.entryPage());
        fillPage(exitSide, pages.exitPage());
        break;
    // Both pages are applied before the default method texts are set, and passSettingsOn comes
    // last so that it works from the finished settings of both sides.
    case dialogApply:
        applyPage(exitSide, pages.exitPage());
        applyPage(entrySide, pages.entryPage());
        applyDefaultMethodText(entrySide);
        applyDefaultMethodText(exitSide);
        passSettingsOn();
        break;
    case entryKindPicked:
        if (FlowCtrlPage* page = pages.entryPage())
            updatePage(*page, entrySide);
        break;
    case exitKindPicked:
        if (FlowCtrlPage* page = pages.exitPage())
            updatePage(*page, exitSide);
        break;
    case attributeKindPicked:
        if (FlowCtrlPage* page = pages.exitPage())
            updateValueColumnKind(*page);
        break;
    case entryListButton:
        if (FlowCtrlPage* page = pages.entryPage())
            openListEditorOf(entrySide, *page);
        break;
    case exitListButton:
        if (FlowCtrlPage* page = pages.exitPage())
            openListEditorOf(exitSide, *page);
        break;
    case entryInheritChanged:
        if (FlowCtrlPage* page = pages.entryPage())
            followInheritButton(entrySide, *page);
        break;
    case exitInheritChanged:
        if (FlowCtrlPage* page = pages.exitPage())
            followInheritButton(exitSide, *page);
        break;
    case blockingListButton:
        // Kept by its editor alone: the table goes when the editor closes.
        ListEditor::openAlone(*newBlockingTable());
        break;
    case dialogClose:
        dropEditors();
        break;
    default:
        break;
    }
}

// Shows the stored settings, each with its ownership, and then lets updatePage fit the page. The
// order matters: updatePage reads the kind, property and blocking back from the page, so they have
// to be shown first.
void FlowCtrl::fillPage(Side side, FlowCtrlPage* page) {
    if (!page)
        return;
    const FlowStrategy& shown = strategy(side);
    page->showKind(shown.kind(), shown.owns(FlowStrategy::ownKind));
    page->showProperty(shown.property(), shown.owns(FlowStrategy::ownProperty));
    page->showBlocking(shown.blocking(), shown.owns(FlowStrategy::ownBlocking));
    // A side without a method, or a method without a path, shows as empty text.
    const PathVar* method = shown.method();
    page->showMethod(method ? method->getPath().value_or("") : "",
                     shown.owns(FlowStrategy::ownMethod));
    {
        // The guard lives only to the end of this inner block, so the time format is back as it
        // was before the rest of the page is filled.
        const PlainTimeNumbers plain;
        page->showDistribution(shown.distribution());
    }
    page->setInherit(!listValuesOwn(*this, side));
    if (side == exitSide) {
        page->showAttributeKind(attributeValueKind_, ownsSetting(ownAttributeValueKind));
        page->showDefaultSuccessor(defaultSuccessor_, ownsSetting(ownDefaultSuccessor));
    }
    // The box has just been given the stored blocking. If the mark stayed set from an earlier use
    // of the page, updatePage would take an old remembered state for the user's and put it over
    // the stored one.
    page->blockingForced = false;
    updatePage(*page, side);
    if (side == exitSide)
        updateValueColumnKind(*page);
    // Read only after updatePage, which may have dropped an editor of the wrong shape and emptied
    // the slot. An editor still open is refilled from the stored values.
    if (List* values = heldLists_[side])
        fillValueList(*values, side);
    if (side == exitSide && heldAttributeTable_) {
        // The table's own column count is used, because updatePage leaves a table open when the
        // kind shown edits no attribute table.
        fillAttributeTable(*heldAttributeTable_, heldAttributeTable_->columnCount());
        heldAttributeTable_->setEditMode(ownsSetting(ownAttributeTable) ? editableMode
                                                                        : readOnlyMode);
    }
    page->showPreview(previewText(side));
}

// Takes the page's values over into one side. Without an origin there is nothing to inherit, so
// kind, list, property and blocking then count as own whatever the page says.
void FlowCtrl::applyPage(Side side, FlowCtrlPage* page) {
    if (!page)
        return;
    FlowCtrl* from = originFlowCtrl();
    const bool kindOwn = !from || page->kindOwn();
    // Comes first because the branches below ask strategy(side).kind() and must see the new kind.
    // A kind that is not own is taken from the origin, which exists in that case, and the page's
    // selection is ignored.
    setKindOwned(side, kindOwn ? page->selectedKind() : from->strategy(side).kind(), kindOwn);
    PathVar method;
    // Text that is empty after trimming assigns nothing, so setMethod gets the path as it was
    // constructed.
    if (const std::string typed = trimmedText(page->methodText()); !typed.empty())
        method.assignText(typed.c_str());
    setMethod(side, method, page->methodOwn());
    const bool listOwn = !from || !page->inheritSet();
    // Null when no editor is open for this side. There are no edited values then, and the setters
    // below get a null pointer together with the ownership.
    List* edited = heldLists_[side];
    if (strategy(side).kind() == FlowStrategy::percentage) {
        const std::optional<FlowStrategy::Percentages> shares =
            edited ? std::optional(toPercentages(*edited)) : std::nullopt;
        setPercentages(side, shares ? &*shares : nullptr, listOwn);
    } else if (strategy(side).kind() == FlowStrategy::byDistribution) {
        DistributedTime wanted;
        const bool own = page->readDistribution(strategy(side).distribution(), *this, wanted);
        setDistribution(side, wanted, own);
    } else if (strategy(side).kind() == FlowStrategy::sequence) {
        const std::optional<FlowStrategy::Sequence> numbers =
            edited ? std::optional(toSequence(*edited)) : std::nullopt;
        setSequence(side, numbers ? &*numbers : nullptr, listOwn);
    } else if (side == exitSide && kindIn(strategy(side).kind(), {FlowStrategy::byAttributeValue,
                                                                  FlowStrategy::byUnitName})) {
        applyAttributeControls(*page, listOwn);
    }
    setSelectionProperty(side, page->selectedProperty(), !from || page->propertyOwn());
    // An own kind brings own blocking with it, the same rule afterLoad keeps. The blocking is set
    // after kind and property because those two decide whether FlowStrategy::forcedBlocking fixes
    // it.
    const bool blockingOwn = !from || kindOwn || page->blockingChanged();
    // A returned text means an error, which the page shows; the settings applied before it are not
    // taken back here.
    if (const char* error = setBlocking(side, page->blockingChecked(), blockingOwn))
        page->showMessage(error);
}

// Called by applyPage for the two exit kinds that choose by a table, after the new kind is stored,
// since both the value column and the column count depend on it.
void FlowCtrl::applyAttributeControls(const FlowCtrlPage& page, bool listOwn) {
    FlowCtrl* from = originFlowCtrl();
    const bool byValue = strategy(exitSide).kind() == FlowStrategy::byAttributeValue;
    bool tableOwn = listOwn;
    if (byValue) {
        const bool kindOwn = !from || page.attributeKindOwn();
        setAttributeValueKind(page.selectedAttributeKind(), kindOwn);
        // The attribute kind is the data type of the table's value column, so an own kind makes
        // the table own as well. With the inherit button set, listOwn is false, yet an own
        // attribute kind still gives tableOwn true.
        tableOwn = tableOwn || kindOwn;
    }
    // Stays empty without an open table editor, and setAttributeTable then gets null with the
    // ownership.
    std::optional<MUAttributeList> rows;
    if (heldAttributeTable_)
        rows.emplace().assignFromTable(*heldAttributeTable_,
                                       attributeTableColumns(strategy(exitSide).kind()));
    setAttributeTable(rows ? &*rows : nullptr, tableOwn);
    setDefaultSuccessor(page.defaultSuccessorNumber(), !from || page.defaultSuccessorOwn());
}

// Only a table of three columns has a value column. In a table of two, column 2 holds the
// successor numbers, and setting its type here would retype those.
void FlowCtrl::updateValueColumnKind(const FlowCtrlPage& page) {
    if (heldAttributeTable_ && heldAttributeTable_->columnCount() > 2)
        heldAttributeTable_->setColumnDataType(
            2, static_cast<std::uint8_t>(page.selectedAttributeKind()));
}

// Works from what the page shows, not from what is stored, and runs after a fill as well as after
// a pick. Comparing the page's kind with strategy(side).kind() tells a fresh pick from a fill,
// which has just shown the stored kind.
void FlowCtrl::updatePage(FlowCtrlPage& page, Side side) {
    const std::int32_t kind = page.selectedKind();
    // Empty means the user is free to choose; otherwise it holds the value the box must have.
    const std::optional<bool> forced = FlowStrategy::forcedBlocking(kind, page.selectedProperty());
    page.enableBlocking(!forced);
    if (forced) {
        // Remembered only on the first forced kind. With the box unchecked, a kind that forces it
        // on stores false and checks it; a second forced kind must not store that true, so that a
        // later free kind brings back the unchecked box.
        if (!page.blockingForced) {
            page.blockingForced = true;
            page.rememberedBlocking = page.blockingChecked();
        }
        page.setBlockingChecked(*forced);
    } else if (page.blockingForced) {
        page.blockingForced = false;
        page.setBlockingChecked(page.rememberedBlocking);
    }
    using Group = FlowCtrlPage::Group;
    page.showGroup(Group::method,
                   kindIn(kind, {FlowStrategy::methodThenFirst, FlowStrategy::byMethod}));
    page.showGroup(Group::property, kind == FlowStrategy::byProperty);
    page.showGroup(Group::distribution, kind == FlowStrategy::byDistribution);
    // A fresh switch to a uniform distribution offers one draw per connector.
    if (kind == FlowStrategy::byDistribution && kind != strategy(side).kind() &&
        page.shownDistributionKind() == uniformDistribution)
        page.setDistributionParameters("1, " + std::to_string(connectorCount(side) + 1));
    page.showGroup(Group::valueList,
                   kindIn(kind, {FlowStrategy::percentage, FlowStrategy::sequence,
                                 FlowStrategy::byAttributeValue, FlowStrategy::byUnitName}));
    // The kinds that choose by the unit or a method block: a fresh switch to one checks the
    // box, and a later kind with free blocking takes the unchecked state back.
    if (kindIn(kind, {FlowStrategy::byAttributeValue, FlowStrategy::byMethod,
                      FlowStrategy::byUnitName}) &&
        kind != strategy(side).kind() && !page.blockingChecked()) {
        // Uses the marks of the forced case, so the next call with a free kind takes the restoring
        // branch above and unchecks the box. A repeated call with the same free kind unchecks it
        // there and checks it again here.
        page.setBlockingChecked(true);
        page.blockingForced = true;
        page.rememberedBlocking = false;
    }
    // An editor made for another kind would hand apply values of the wrong shape; the values
    // themselves stay in the flow control.
    if (side == exitSide && heldAttributeTable_ &&
        kindIn(kind, {FlowStrategy::byAttributeValue, FlowStrategy::byUnitName}) &&
        heldAttributeTable_->columnCount() != attributeTableColumns(kind))
        dropEditor(heldAttributeTable_);
    // The type of the first cell tells what the list was made for. A list opened for percentages
    // is real, so a switch to the sequence, which needs integers, drops it. A kind that edits no
    // such list leaves it held, and a return to the old kind finds it again.
    if (List* values = heldLists_[side];
        values && kindIn(kind, {FlowStrategy::percentage, FlowStrategy::sequence}) &&
        values->cellFormatType(1, 1) != valueListType(kind))
        dropEditor(heldLists_[side]);
    if (side == exitSide) {
        page.showGroup(Group::attributeKind, kind == FlowStrategy::byAttributeValue);
        page.showGroup(Group::defaultSuccessor,
                       kindIn(kind, {FlowStrategy::byAttributeValue, FlowStrategy::byUnitName}));
    }
}

// The page's selected kind decides, so the button opens the editor for a kind that is picked but
// not applied yet. The entry has no attribute table.
void FlowCtrl::openListEditorOf(Side side, const FlowCtrlPage& page) {
    const bool attributes =
        side == exitSide &&
        kindIn(page.selectedKind(), {FlowStrategy::byAttributeValue, FlowStrategy::byUnitName});
    ListEditor::open(attributes ? openAttributeTableEditor(page) : openValueListEditor(side, page));
}

List& FlowCtrl::openValueListEditor(Side side, const FlowCtrlPage& page) {
    // An open editor is returned unfilled, so pressing the button again keeps what the user has
    // typed.
    if (List* open = heldLists_[side])
        return *open;
    const bool shares = page.selectedKind() == FlowStrategy::percentage;
    auto* list = new List_1D(nullptr, List::copyMode, ldtList);
    // Set before the list is filled; updatePage later compares this type to see whether the editor
    // still fits the kind.
    list->setDataType(valueListType(page.selectedKind()));
    heldLists_[side] = list;
    list->setName(side == entrySide ? inModelLanguage("Eingangsliste", "EntryList")
                                    : inModelLanguage("Ausgangsliste", "ExitList"));
    list->setOwnComment(
        ResMessage::loadUtf8(shares ? percentagesDescription : sequenceDescription).formatUtf8());
    list->setEditMode(editModeFor(page));
    fillValueList(*list, side);
    return *list;
}

// Like openValueListEditor, it makes the table once, holds it in its slot until dropEditor, and
// returns the held one on later calls.
List& FlowCtrl::openAttributeTableEditor(const FlowCtrlPage& page) {
    if (heldAttributeTable_)
        return *heldAttributeTable_;
    const bool byValue = page.selectedKind() == FlowStrategy::byAttributeValue;
    auto* table = new Table(nullptr, List::copyMode);
    heldAttributeTable_ = table;
    table->setName(inModelLanguage("Attributliste", "AttributeList"));
    table->setOwnComment(
        ResMessage::loadUtf8(byValue ? attributesDescription : namesDescription).formatUtf8());
    const std::int32_t columns = attributeTableColumns(page.selectedKind());
    table->headColumn(1, ldtString, byValue ? attributeHeading : nameHeading);
    if (byValue)
        table->headColumn(2, static_cast<std::uint8_t>(attributeValueKind_), valueHeading);
    // The successor is in the last column: column 3 behind an attribute and its value, column 2
    // behind a name.
    table->headColumn(columns, ldtInteger, successorHeading);
    table->setEditMode(editModeFor(page));
    fillAttributeTable(*table, columns);
    return *table;
}

// Without an origin the button has no meaning and the editors keep their mode. The attribute table
// belongs to the exit, so for the entry its place in the list is null and is passed over.
void FlowCtrl::followInheritButton(Side side, const FlowCtrlPage& page) {
    if (!originFlowCtrl())
        return;
    for (List* editor : {heldLists_[side], side == exitSide ? heldAttributeTable_ : nullptr})
        if (editor)
            editor->setEditMode(editModeFor(page));
}

void FlowCtrl::dropEditors() {
    // The addresses of the slots are listed, not their contents, so that dropEditor empties the
    // members themselves.
    for (List** editor : {&heldLists_[entrySide], &heldLists_[exitSide], &heldAttributeTable_})
        dropEditor(*editor);
}

// The slot is emptied before the release, so code that runs during the release no longer finds the
// editor there. An empty slot is left alone, which lets callers drop without asking first.
void FlowCtrl::dropEditor(List*& editor) {
    if (List* open = std::exchange(editor, nullptr))
        open->releaseFrom(nullptr);
}
