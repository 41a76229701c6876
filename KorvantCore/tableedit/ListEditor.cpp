/*
 * Drives the table editor of a list: it keeps the current cell, the marking, the edit text and the
 * scroll position, and writes committed texts back to the list. Open editors stand in one table,
 * through which a change to a list reaches the editors that show the same cells. Window commands
 * enter at onCommand and cell commands at cellCommand. A move commits the pending text, sets the
 * current cell, loads its text and marks it, in that order. Refresh messages wait while an editor
 * is busy or a drag runs.
 */
#include "KorvantCore/tableedit/ListEditor.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantBase/TickSource.h"
#include "KorvantCore/attributes/HierarchyWindows.h"
#include "KorvantCore/displays/DisplayPanelDialog.h"
#include "KorvantCore/graphics/ImgEditor.h"
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/tableedit/CellCommands.h"
#include "KorvantCore/tableedit/ListEditorDialogs.h"
#include "KorvantCore/tableedit/ListEditorWindow.h"
#include "KorvantCore/tableedit/ListEditorWindows.h"
#include "KorvantCore/tableedit/ListInput.h"
#include "KorvantCore/tableedit/ListPainter.h"
#include "KorvantCore/tableedit/TableMetrics.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/clipboard/ClipboardProvider.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/UiMailbox.h"
#include "platform/ui/UiTimer.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The commands on the list's owner, which the window sends by their own ids.
constexpr int observersCommand = 3502;
constexpr int derivedObjectsCommand = 34163;
constexpr int ownerAttributesCommand = 34164;
constexpr int ownerIconsCommand = 34178;
constexpr int ownerDisplayPanelCommand = 34223;
// The number of live Busy guards of all editors together; while it is above zero, onRefreshMessage
// only collects its messages.
int busyEditors = 0;

// A command of the window on the object that holds the list.
void runOnOwner(NwObj& owner, int code) {
    // Stays null for an owner that is no NwIcon; the icon and display panel commands then beep.
    NwIcon* icon = owner.isKindOf(NwIcon::Class()) ? static_cast<NwIcon*>(&owner) : nullptr;
    switch (code) {
    case observersCommand:
        if (ObjectDialogWindows* windows = ObjectDialogWindows::installed())
            windows->openObservers(owner);
        return;
    case derivedObjectsCommand:
        HierarchyWindows::openFor(owner, HierarchyWindows::derivationTree);
        return;
    case ownerAttributesCommand:
        owner.showAttributeDialog();
        return;
    case ownerIconsCommand:
        if (icon)
            ImgEditor::global().open(*icon, false);
        else
            UiApplication::beep();
        return;
    case ownerDisplayPanelCommand:
        if (icon && DisplayPanelDialog::canEdit(icon))
            DisplayPanelDialog::open(*icon);
        else
            UiApplication::beep();
        return;
    default:
        return;
    }
}

} // namespace

XQHRuntimeClass ListEditor::myXQHRuntimeClass = {&TolvaneObject::myXQHRuntimeClass, 0, 0,
                                                 "ListEditor", sizeof(ListEditor)};

namespace {

// The editors in the order they were opened. Whoever takes one out of the table also deletes it,
// which discard and closeAll do.
std::vector<ListEditor*>& openEditors() {
    static std::vector<ListEditor*> editors;
    return editors;
}

// Only a List2D has a column store. Other lists give null, which showsSameCells must not take for
// a shared store.
const ColumnStore* storeOf(const List& list) {
    return list.isKindOf(List2D::Class()) ? static_cast<const List2D&>(list).store() : nullptr;
}

// Whether an editor of `shown` repaints for a change of `changed`: the same list, or one that
// shares its store or its format.
bool showsSameCells(const List& shown, const List& changed) {
    if (&shown == &changed)
        return true;
    // A missing store or format never counts as shared, or two unrelated lists without a format
    // would repaint each other.
    const ColumnStore* store = storeOf(changed);
    return (store && storeOf(shown) == store) ||
           (changed.format() && shown.format() == changed.format());
}

// The scroll-bar codes of the platform.
enum ScrollCode : int { lineUp = 0, lineDown = 1, pageUp = 2, pageDown = 3, thumbTrack = 5 };

} // namespace

const XQHRuntimeClass* ListEditor::getClass() const {
    return &myXQHRuntimeClass;
}

// Brings the list's editor to the front or makes a new one. Null means that none could be shown:
// message boxes are switched off by the command line, no windows are installed, the user interface
// is not available, or the window was not made.
ListEditor* ListEditor::open(List& list, const NwObj::Rect* place) {
    if (ListEditor* editor = findForList(&list)) {
        editor->activateFrame();
        return editor;
    }
    ListEditorWindows* windows = ListEditorWindows::installed();
    if (CommandLineOptions::noMessageBox() || !windows || !UiApplication::ensure())
        return nullptr;
    ListEditor* editor = list.createEditor();
    // The editor enters the table before its window is made, so findForList and fromLink find it
    // while the window is being built.
    openEditors().push_back(editor);
    // The list starts as unmodified; writeCellText and the sort set the flag again once something
    // changes.
    list.setOwnershipFlag(List::modifiedInEditorFlag, false);
    list.setStateFlag(List::gridDialogFlag, true);
    editor->window_ = windows->open(editor->getObjLink(), place);
    if (!editor->window_) {
        // The editor's destructor takes gridDialogFlag off the list again.
        discard(editor);
        return nullptr;
    }
    editor->layout();
    return editor;
}

List* ListEditor::openAlone(List& list) {
    // With this flag the list goes with its editor: the destructor of ListEditor releases it.
    list.setOwnershipFlag(List::releaseOnCloseFlag, true);
    if (open(list))
        return &list;
    list.releaseFrom(nullptr);
    return nullptr;
}

// There is at most one editor for a list, because open and openWith look here before they make
// one.
ListEditor* ListEditor::findForList(const List* list) {
    auto found = std::find_if(openEditors().begin(), openEditors().end(),
                              [list](const ListEditor* editor) { return editor->list_ == list; });
    return found == openEditors().end() ? nullptr : *found;
}

List* ListEditor::listOf(const ObjLink* link) {
    OLObject* object = link ? link->getOLObject() : nullptr;
    // A link to a node leads to the list it carries; an object that is neither a list nor a node
    // with one ends as null.
    if (const auto* node = dynamic_cast<const Node*>(object))
        object = node->getCarrier();
    return dynamic_cast<List*>(object);
}

// Takes a link to an editor as well as one to its list. The editor is tested first, because listOf
// knows only lists and nodes.
ListEditor* ListEditor::fromLink(const ObjLink* link) {
    OLObject* object = link ? link->getOLObject() : nullptr;
    if (object && object->isKindOf(ListEditor::Class()))
        return static_cast<ListEditor*>(object);
    const List* list = listOf(link);
    return list ? findForList(list) : nullptr;
}

ListEditor* ListEditor::openWith(List& list,
                                 const std::function<ListEditorWindow*(ListEditor&)>& makeWindow) {
    // Unlike open, this does not bring an existing editor to the front; null tells the caller that
    // no editor was made.
    if (findForList(&list))
        return nullptr;
    ListEditor* editor = list.createEditor();
    openEditors().push_back(editor);
    list.setOwnershipFlag(List::modifiedInEditorFlag, false);
    // As in a window of its own: the list's changes refresh the editor, and a list deleted
    // while shown takes its editor with it.
    list.setStateFlag(List::gridDialogFlag, true);
    editor->window_ = makeWindow(*editor);
    if (!editor->window_) {
        discard(editor);
        return nullptr;
    }
    editor->layout();
    return editor;
}

// The window passes to this call: it is released at once when the list already has an editor,
// otherwise the new editor holds it and releases it in its destructor.
ListEditor* ListEditor::openInDialog(List& list, ListEditorWindow* window) {
    if (findForList(&list)) {
        window->release();
        return nullptr;
    }
    return openWith(list, [window](ListEditor& editor) {
        // Set while the window is handed over, so the state already stands when openWith calls
        // layout.
        editor.state_ |= dialogViewState;
        return window;
    });
}

// The editor leaves the table before it is deleted, so a lookup made during its destructor cannot
// return it.
void ListEditor::discard(ListEditor* editor) {
    std::erase(openEditors(), editor);
    delete editor;
}

void ListEditor::closeAll() {
    // One at a time out of the table: an editor may take another with it (its format dialog's
    // nested-list page).
    while (!openEditors().empty()) {
        ListEditor* editor = openEditors().front();
        openEditors().erase(openEditors().begin());
        delete editor;
    }
    CellCommands::dropClipboard();
}

void ListEditor::listDeleted(const List& list) {
    if (ListEditor* editor = findForList(&list)) {
        // Cutting the link first keeps the destructor from setting flags on, or releasing, a list
        // that is already being deleted.
        editor->list_ = nullptr;
        discard(editor);
    }
}

ListEditor::Busy::Busy() {
    ++busyEditors;
}

ListEditor::Busy::~Busy() {
    --busyEditors;
}

int ListEditor::busyCount() {
    return busyEditors;
}

// Deferred refresh

namespace {

// Refresh messages that came while an editor was busy, and when they are due again.
struct PendingRefreshes {
    // Each link in here is still owed its forgetIt, which onRefreshMessage gives once the message
    // is really handled.
    std::vector<ObjLink*> links;
    std::uint32_t due = 0;
};

PendingRefreshes& pendingRefreshes() {
    static PendingRefreshes pending;
    return pending;
}

void postRefreshMessage(ObjLink* link) {
    // When the post fails, onRefreshMessage will not run for this link, so it is let go here.
    if (!UiMailbox::post([link] { ListEditor::onRefreshMessage(link); }))
        link->forgetIt();
}

void retryRefreshes();

UiTimer& retryTimer() {
    // Kept for the life of the process: its Qt timer goes with the application.
    static UiTimer* timer = new UiTimer("listRefreshRetry", retryRefreshes);
    return *timer;
}

void retryRefreshes() {
    PendingRefreshes& pending = pendingRefreshes();
    // Taking the difference as a signed number keeps it right when the tick counter wraps: due at
    // 5 with the clock 5 ticks before the wrap gives 10, not a huge number.
    const auto early = static_cast<std::int32_t>(pending.due - BaseDLL::TickSource::now());
    if (early > 0 || ListInput::dragInProgress()) {
        // A drag that goes on past the due time is looked at again every millisecond. Busy editors
        // are not tested here: a message posted again too early comes back to the pending ones
        // through onRefreshMessage.
        retryTimer().start(std::max<std::int32_t>(early, 1));
        return;
    }
    // The last come goes first, as the messages were queued.
    for (auto link = pending.links.rbegin(); link != pending.links.rend(); ++link)
        postRefreshMessage(*link);
    pending.links.clear();
}

} // namespace

void ListEditor::postRefresh(const List& list) {
    ListEditor* editor = findForList(&list);
    // One message per editor is enough, so a hundred changes in a row post one refresh. The state
    // stays on while the message is put off and goes only when it is handled.
    if (!editor || (editor->state_ & refreshPostedState))
        return;
    editor->state_ |= refreshPostedState;
    postRefreshMessage(editor->getObjLink());
}

void ListEditor::onRefreshMessage(ObjLink* link) {
    if (busyEditors > 0 || ListInput::dragInProgress()) {
        PendingRefreshes& pending = pendingRefreshes();
        // Only the first message put off starts the timer. Later ones join the same round, so a
        // steady flow of messages cannot push the refresh further away.
        if (pending.links.empty()) {
            pending.due = BaseDLL::TickSource::now() + refreshRetryMilliseconds;
            retryTimer().start(static_cast<int>(refreshRetryMilliseconds));
        }
        pending.links.push_back(link);
        return;
    }
    ListEditor* editor = fromLink(link);
    link->forgetIt();
    // The editor may have been closed since the message was posted; the message is then dropped.
    if (!editor || !editor->list_)
        return;
    // Cleared before the refresh, so a change made during it can post a new message.
    editor->state_ &= static_cast<std::uint8_t>(~refreshPostedState);
    refreshEditorsOf(*editor->list_);
}

void ListEditor::refreshEditorsOf(const List& list) {
    for (ListEditor* editor : openEditors()) {
        if (!(editor->state_ & registeredState) || !editor->list_ ||
            !showsSameCells(*editor->list_, list))
            continue;
        // The list changed from outside the editor: its formulas may give other texts now.
        editor->formulaTexts_.clear();
        // A text being typed stays, because loadCurrentCell would replace it with the cell's
        // stored text.
        if (!editor->editing_)
            editor->loadCurrentCell();
        // Comes before the scroll bars, as a one-column editor may move its current cell back here
        // when entries have gone.
        editor->keepCurrentRowInRange();
        editor->updateVerticalScrollBar();
        editor->updateHorizontalScrollBar();
        if (editor->window_)
            editor->window_->repaint({});
    }
}

// The cached texts of the block go before the repaint, otherwise painting would find the old ones
// and show them again.
void ListEditor::cellsChanged(const List& list, const CellBlock& block) {
    for (ListEditor* editor : openEditors())
        if (editor->list_ && showsSameCells(*editor->list_, list))
            editor->formulaTexts_.clearBlock(block);
    repaintInEditorsOf(list, block);
}

// Only paints again: cached formula texts, the edit text and the scroll bars stay as they are.
void ListEditor::invalidateEditorsOf(const List& list) {
    for (ListEditor* editor : openEditors())
        if ((editor->state_ & registeredState) && editor->list_ && editor->window_ &&
            showsSameCells(*editor->list_, list))
            editor->window_->repaint({});
}

void ListEditor::relayoutEditorsOf(const List& list) {
    for (ListEditor* editor : openEditors()) {
        const List* shown = editor->list_;
        // Goes by the list itself or a shared format, not by a shared store as showsSameCells
        // does, since widths, hidden lines and limits come from the format. Two lists without a
        // format do not match.
        if (!shown || (shown != &list && (!list.format() || shown->format() != list.format())))
            continue;
        editor->updateVerticalScrollBar();
        editor->updateHorizontalScrollBar();
        editor->showComment();
        editor->keepCurrentRowInRange();
        if (editor->window_)
            editor->window_->repaint({});
    }
}

std::size_t ListEditor::openCount() {
    return openEditors().size();
}

// Repaints the block in each registered editor that shows these cells. The kind cellsMarked leaves
// the block as given, so a caller that wants the header strips too must start it at -1.
void ListEditor::repaintInEditorsOf(const List& list, const CellBlock& block) {
    for (ListEditor* editor : openEditors())
        if ((editor->state_ & registeredState) && editor->list_ &&
            showsSameCells(*editor->list_, list)) {
            editor->keepCurrentRowInRange();
            editor->repaintBlock(block, cellsMarked);
        }
}

// The comma expression sets the scale first, so the default header width is read after scaling.
ListEditor::ListEditor(List& list)
    : list_(&list),
      rowHeaderWidth_((TableMetrics::scaleOnce(), TableMetrics::defaultRowHeaderWidth())) {}

// The nested-list page and the format dialog go first, while the list is still there, then the
// window, and the list last. After close or listDeleted the list pointer is null and the list is
// left alone.
ListEditor::~ListEditor() {
    closeFormatSubList();
    // The format dialog is the editor's; it goes without reporting back.
    if (ListFormatView* dialog = std::exchange(formatDialog_, nullptr))
        dialog->destroy();
    if (window_)
        window_->release();
    if (!list_)
        return;
    list_->setStateFlag(List::gridDialogFlag, false);
    if (list_->ownershipFlags() & List::releaseOnCloseFlag)
        list_->releaseFrom(nullptr);
}

// Editing

void ListEditor::setEditText(const char16_t* text) {
    // Null counts as an empty text. The text becomes pending, so the next commit writes it, but it
    // does not count as typing and a refresh may replace it.
    editText_ = text ? text : u"";
    state_ |= editPendingState;
    if (window_)
        window_->setEditText(editText_);
}

void ListEditor::setTypedText(std::u16string text) {
    editText_ = std::move(text);
    state_ |= editPendingState;
    // This is the difference from setEditText: while it is on, refreshEditorsOf does not load the
    // cell over the typing.
    editing_ = true;
    if (window_)
        window_->setEditText(editText_);
}

// Writes the pending text to the current cell. It must run before the current cell changes,
// because the target is whatever cell is current now.
void ListEditor::commitEdit() {
    if (!editPending() || !list_)
        return;
    // Cleared before the write, so a commit reached again through the refresh of the editors finds
    // nothing to do.
    state_ &= static_cast<std::uint8_t>(~editPendingState);
    editing_ = false;
    // The edit line takes typing whatever the cell allows; a cell that may not be edited
    // keeps its value.
    if (!isCurrentCellEditable()) {
        loadCurrentCell();
        return;
    }
    const char* typed = BaseDLL::ConvertToUtf8(editText_.c_str());
    writeCellText(typed ? typed : "");
}

// Writes a text that does not come from the edit line. commitEdit's test of the cell's permission
// is left to the caller. The cell is then loaded again, so the edit text shows what the list made
// of it.
void ListEditor::commitText(const std::string& text) {
    if (!list_)
        return;
    state_ &= static_cast<std::uint8_t>(~editPendingState);
    editing_ = false;
    writeCellText(text);
    loadCurrentCell();
}

// Stores a text in the current cell, read and written in the current formula mode.
void ListEditor::writeCellText(const std::string& text) {
    List::CellText record{currentColumn_, currentRow_};
    TransientObject current;
    list_->getCellText(record, formulaMode_, current);
    // An unchanged text is not stored, so walking through cells does not mark the list as
    // modified; the cell is only painted again.
    if (std::strcmp(record.text, text.c_str()) == 0) {
        repaintInEditorsOf(*list_, {currentColumn_, currentRow_, 1, 1});
        return;
    }
    record.text = text.c_str();
    // When the list refuses the text, the modified flag stays off, but the cell is still painted
    // again and shows the list's value.
    if (list_->setCellText(record, formulaMode_, true))
        list_->setOwnershipFlag(List::modifiedInEditorFlag, true);
    cellsChanged(*list_, {currentColumn_, currentRow_, 1, 1});
}

// Drops a text that was not committed. The pending state goes first, then the stored text is
// loaded and shown in the edit line.
void ListEditor::resetBoxContents() {
    if (!editPending())
        return;
    state_ &= static_cast<std::uint8_t>(~editPendingState);
    editing_ = false;
    loadCurrentCell();
    if (window_)
        window_->setEditText(editText_);
    repaintInEditorsOf(*list_, {currentColumn_, currentRow_, 1, 1});
}

// Makes the cell's own text pending without counting it as typing, so a refresh may still load a
// newer one. A cell that may not be edited is only painted again.
void ListEditor::exposeEditBox() {
    if (isCurrentCellEditable()) {
        state_ |= editPendingState;
        editing_ = false;
    }
    repaintInEditorsOf(*list_, {currentColumn_, currentRow_, 1, 1});
}

void ListEditor::setFormulaMode(bool on) {
    if (!isCurrentCellEditable()) {
        formulaMode_ = false;
        return;
    }
    // Switching off with nothing pending changes nothing, and the mode that loadCurrentCell took
    // from the cell stays.
    if (!on && !editPending())
        return;
    formulaMode_ = on;
    // The new mode starts with an empty text that is already pending, so a commit without further
    // typing empties the cell.
    editText_.clear();
    state_ |= editPendingState;
    if (window_)
        window_->setEditText(editText_);
    repaintInEditorsOf(*list_, {currentColumn_, currentRow_, 1, 1});
}

void ListEditor::sortByMarkedColumn(int direction) {
    // The marking is tested first, so the message about inherited contents comes only when there
    // is a column to sort by.
    if (selectionKind_ != columnsMarked || !ownsContentsOrSays())
        return;
    // The pending text must reach its row before the sort moves the rows, or a later commit would
    // write it to another entry.
    commitEdit();
    list_->sortByColumn(selection_.column, direction);
    list_->setOwnershipFlag(List::modifiedInEditorFlag, true);
    // From -1 to the end takes in the header strips and every cell; the current cell is then
    // loaded again because another value may stand there.
    cellsChanged(*list_, {-1, -1, CellBlock::toEnd, CellBlock::toEnd});
    loadCurrentCell();
}

// Opens what the cell holds: a nested list in its own editor, an object in its dialog, and for
// other values the cell's edit box. False is given only when there is no list or no current cell.
bool ListEditor::openDialog() {
    if (!list_ || currentColumn_ < 0 || currentRow_ < 0)
        return false;
    List::CellText record{currentColumn_, currentRow_};
    TransientObject value;
    list_->getCellText(record, false, value);
    // A formula in error has its value made void, so the error result is not taken for a list or
    // an object's name.
    if ((record.flags & List::formulaFlag) && (record.flags & List::errorFlag))
        value.setVoid();
    if (List* nested = nestedList(value)) {
        if (!nested->owner())
            nested->setOwner(list_->owner());
        // When the outer contents are not the list's own, the nested list gets mode 0, with which
        // canEditCell refuses each of its cells.
        nested->setEditMode(list_->ownsContents() ? list_->editMode() : 0);
        open(*nested);
        return true;
    }
    if (NwObj* object = list_->objectNamedBy(value)) {
        object->openDialog(true);
        return true;
    }
    exposeEditBox();
    return true;
}

List* ListEditor::nestedList(const TransientObject& value) {
    switch (value.getKind()) {
    case TransientObject::kindList:
    case TransientObject::kindListVar:
    case TransientObject::kindDetachedListVar:
        return value.getList();
    default:
        return nullptr;
    }
}

void ListEditor::openDialogOutsideHiddenColumns() {
    if (ListInput::cursorZone() != ListInput::hiddenColumnZone)
        openDialog();
}

// Goes to a data cell, so index row 0 and index column 0 cannot be reached this way: column 0 and
// row -5 lead to column 1, row 1.
void ListEditor::moveTo(std::int32_t column, std::int32_t row) {
    commitEdit();
    // No cell lies beyond the largest list; a block there would count past the integers.
    currentColumn_ = std::clamp(column, 1, ListBounds::maxColumn);
    currentRow_ = std::clamp(row, 1, ListBounds::maxRow);
    loadCurrentCell();
    updateCurrentCell();
}

void ListEditor::moveBox(int key, bool shift, bool ctrl) {
    const bool arrow = key == keyLeft || key == keyUp || key == keyRight || key == keyDown;
    // Read before the move, because the move marks just the new cell. With columns 2 to 4 marked
    // and column 2 current, the anchor is 4, and Shift with Left marks columns 1 to 4.
    const CellBlock before = commandBlock();
    // With Shift an arrow stretches the block from its corner away from the current cell.
    const std::int32_t anchorColumn =
        before.column == currentColumn_ ? before.column + before.columns - 1 : before.column;
    const std::int32_t anchorRow =
        before.row == currentRow_ ? before.row + before.rows - 1 : before.row;
    switch (key) {
    case keyTab:
        cellCommand(shift ? moveLeft : moveRight);
        break;
    case keyReturn:
        cellCommand(shift ? moveUp : ctrl ? nextLine : moveDown);
        break;
    case keyLeft:
        cellCommand(moveLeft);
        break;
    case keyUp:
        cellCommand(moveUp);
        break;
    case keyRight:
        cellCommand(moveRight);
        break;
    case keyDown:
        cellCommand(moveDown);
        break;
    default:
        return;
    }
    if (arrow && shift && selectionKind_ == cellsMarked)
        extendSelectionTo(anchorColumn, anchorRow);
}

// Marks the block between the given cell and the current one, whichever comes first: column 3 with
// column 5 current gives a block from 3 that is 5 - 3 + 1 = 3 columns wide.
void ListEditor::extendSelectionTo(std::int32_t column, std::int32_t row) {
    const std::int32_t left = std::min(column, currentColumn_);
    const std::int32_t top = std::min(row, currentRow_);
    setSelection({left, top, std::max(column, currentColumn_) - left + 1,
                  std::max(row, currentRow_) - top + 1},
                 cellsMarked);
}

void ListEditor::close() {
    commitEdit();
    // The editor gives up the list before closeGridDialog runs, so the destructor does not touch
    // its flags or release it as well.
    List* list = std::exchange(list_, nullptr);
    if (list)
        list->closeGridDialog();
    // This deletes the editor itself; neither this method nor its caller may use it afterwards.
    discard(this);
}

void ListEditor::showComment() {
    if (!window_ || !list_)
        return;
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    std::string_view comment = list_->comment() ? list_->comment() : "";
    // A comment stored with a byte order mark would otherwise show it as a character of the text.
    if (comment.starts_with(byteOrderMark))
        comment.remove_prefix(byteOrderMark.size());
    window_->showComment(BaseDLL::toUnicodeString(std::string(comment).c_str()),
                         (list_->displayFlags() & List::showCommentFlag) != 0);
}

void ListEditor::setComment(const char* utf8) {
    if (!list_)
        return;
    const std::string_view now = list_->comment() ? list_->comment() : "";
    // Null and an empty text count as the same, and a comment left as it was is not stored.
    if (now == (utf8 ? utf8 : ""))
        return;
    list_->setOwnComment(utf8);
}

void ListEditor::activateFrame() {
    if (window_)
        window_->activate();
}

// A negative row stands for the current one, and -1 for both column and row asks about the list in
// general.
bool ListEditor::canEditCell(std::int32_t column, std::int32_t row) const {
    if (!list_ || !list_->ownsContents())
        return false;
    const std::int32_t cellRow = row < 0 ? currentRow_ : row;
    const ListFormat* format = list_->format();
    // Column names kept in the format rather than in the contents can be changed only in a list
    // that has its own format.
    if (cellRow == 0 && format && !format->columnIndexInContents() && !list_->ownsFormat())
        return false;
    const std::uint8_t mode = list_->editMode();
    // Mode 0 allows nothing and mode 1 everything. Higher modes are read as bits: 2 for the cells,
    // 4 for index row 0, 8 for index column 0.
    if (mode <= 1)
        return mode == 1;
    if (column == -1 && row == -1)
        return true;
    // Row 0 is asked first, so the corner cell follows the bit of the index row. With mode 6 the
    // column names and the cells may be edited, but not column 0.
    if (cellRow == 0)
        return mode & 0x04;
    if (column == 0)
        return mode & 0x08;
    return mode & 0x02;
}

bool ListEditor::isCurrentCellEditable() const {
    if (!list_ || currentColumn_ < 0 || currentRow_ < 0)
        return false;
    CellFormat format;
    list_->getFormat(format, currentColumn_, currentRow_);
    // Both must agree: the cell's own format and the list's edit mode.
    return format.permission != 2 && canEditCell(currentColumn_, currentRow_);
}

bool ListEditor::ownsContentsOrSays() const {
    if (list_->ownsContents())
        return true;
    // The message names the list the contents come from, or this list when no origin is found. It
    // shows an error box, so the test belongs only where the user asked for a change.
    const List* owner = list_->getOrigin(List::contentsPart);
    const std::optional<std::string> path = (owner ? owner : list_)->getPath();
    ResMessage::loadUtf8With1(inheritedContentsMessage,
                              MsgArg::fromString(path ? path->c_str() : ""))
        .showErrorUtf8();
    return false;
}

// Layout

void ListEditor::setClientSize(std::int32_t width, std::int32_t height) {
    // The differences are taken before the new size is stored, and the updates below then measure
    // with the new size.
    const bool wider = width != clientWidth_;
    const bool higher = height != clientHeight_;
    clientWidth_ = width;
    clientHeight_ = height;
    if (wider)
        updateHorizontalScrollBar();
    if (higher) {
        // A higher window may show larger row numbers, which need a wider header.
        updateRowHeaderWidth();
        updateVerticalScrollBar();
    }
}

// 0 means that the format sets no limit, and the callers use the result as a condition in that
// sense. The same holds for fixedRows.
std::int32_t ListEditor::fixedColumns() const {
    const ListFormat* format = list_ ? list_->format() : nullptr;
    return format && format->maxColumn() > 0 ? format->maxColumn() : 0;
}

std::int32_t ListEditor::fixedRows() const {
    const ListFormat* format = list_ ? list_->format() : nullptr;
    return format && format->maxRow() > 0 ? format->maxRow() : 0;
}

bool ListEditor::isColumnShown(std::int32_t column) const {
    ListFormat* format = list_ ? list_->format() : nullptr;
    // Column 0 is the row index and shows only when the format switches it on.
    if (column < 0 || (column == 0 && !(format && format->hasRowIndex())))
        return false;
    if (fixedColumns() && column > fixedColumns())
        return false;
    return !(format && format->isColumnCovered(column));
}

bool ListEditor::isRowShown(std::int32_t row) const {
    ListFormat* format = list_ ? list_->format() : nullptr;
    if (row < 0 || (row == 0 && !(format && format->hasColumnIndex())))
        return false;
    if (fixedRows() && row > fixedRows())
        return false;
    return !(format && format->isRowCovered(row));
}

// Steps from `column`, which is not tested itself, to the next shown column, with a step of 1 or
// -1. With column 2 hidden, a step of 1 from 1 gives 3. It never gives the index column 0; -1
// means there is none.
std::int32_t ListEditor::nextShownColumn(std::int32_t column, int step) const {
    for (std::int32_t next = column + step; next >= 1 && ListBounds::admitsColumn(next);
         next += step) {
        if (fixedColumns() && next > fixedColumns())
            return -1;
        if (isColumnShown(next))
            return next;
    }
    return -1;
}

std::int32_t ListEditor::nextShownRow(std::int32_t row, int step) const {
    for (std::int32_t next = row + step; next >= 1 && ListBounds::admitsRow(next); next += step) {
        if (fixedRows() && next > fixedRows())
            return -1;
        if (isRowShown(next))
            return next;
    }
    return -1;
}

// The index column stays at the left edge however far the view is scrolled. With the first column
// at 5, the walk goes 0, 5, 6 and on.
std::int32_t ListEditor::firstWalkedColumn() const {
    return isColumnShown(0) ? 0 : nextShownColumn(firstColumn_ - 1, 1);
}

std::int32_t ListEditor::nextWalkedColumn(std::int32_t column) const {
    // From index column 0 the walk jumps to the scroll position: it steps from one before the
    // first column, so the first column itself is tested for being hidden.
    return nextShownColumn(column == 0 ? firstColumn_ - 1 : column, 1);
}

std::int32_t ListEditor::firstWalkedRow() const {
    return isRowShown(0) ? 0 : nextShownRow(firstRow_ - 1, 1);
}

std::int32_t ListEditor::nextWalkedRow(std::int32_t row) const {
    return nextShownRow(row == 0 ? firstRow_ - 1 : row, 1);
}

std::int32_t ListEditor::columnWidthPixels(std::int32_t column) const {
    ListFormat* format = list_ ? list_->format() : nullptr;
    if (!format)
        return TableMetrics::columnPixels(0, ListFormat::typeWidth(4));
    // At least one pixel, so every column moves the walks across the window forward.
    return std::max(1, TableMetrics::columnPixels(format->getColumnFont(column),
                                                  format->getColumnWidth(column)));
}

std::int32_t ListEditor::rowHeightPixels(std::int32_t row) const {
    ListFormat* format = list_ ? list_->format() : nullptr;
    return std::max(1, TableMetrics::rowPixels(format ? format->getRowFont(row) : 0));
}

// Finds the width in units closest to a number of pixels. The first unit may cost more than the
// others, so it is taken off before the division.
std::int32_t ListEditor::pixelsToWidthUnits(std::int32_t column, std::int32_t pixels) const {
    ListFormat* format = list_ ? list_->format() : nullptr;
    const int fontKind = format ? format->getColumnFont(column) : 0;
    const int one = TableMetrics::columnPixels(fontKind, 1);
    const int step = std::max(1, TableMetrics::columnPixels(fontKind, 2) - one);
    if (pixels - one <= 0)
        return 1;
    const int whole = (pixels - one) / step;
    // If the first unit takes 12 pixels and each further one 7, then 30 pixels leave 18, which is
    // 2 units and 4 over; 4 is more than 3, so the result is 4 units.
    return (pixels - one) % step > step / 2 ? whole + 2 : whole + 1;
}

// Counts the data columns in view. The index column takes up room but is not counted.
std::int32_t ListEditor::visibleColumnCount(int mode) const {
    std::int32_t x = rowHeaderWidth_;
    std::int32_t count = 0;
    bool lastIsData = false;
    for (std::int32_t column = firstWalkedColumn(); column >= 0 && x < clientWidth_;
         column = nextWalkedColumn(column)) {
        x += columnWidthPixels(column);
        lastIsData = column != 0;
        count += lastIsData ? 1 : 0;
    }
    // The last column passes the window's edge. With a header of 40, columns of 30 and a width of
    // 90, the walk stops at 100 after two columns, and only one of them is whole.
    if (x > clientWidth_ && mode == wholeColumns && lastIsData && count > 0)
        --count;
    return count;
}

std::int32_t ListEditor::visibleRowCount(int mode) const {
    std::int32_t y = TableMetrics::headerHeight();
    std::int32_t count = 0;
    bool lastIsData = false;
    for (std::int32_t row = firstWalkedRow(); row >= 0 && y < clientHeight_;
         row = nextWalkedRow(row)) {
        y += rowHeightPixels(row);
        lastIsData = row != 0;
        count += lastIsData ? 1 : 0;
    }
    if (y > clientHeight_ && mode == wholeRows && lastIsData && count > 0)
        --count;
    return count;
}

// How many shown columns fit when `column` is the last one in view. The result is at least 1, so a
// column wider than the window still counts.
std::int32_t ListEditor::columnsFittingLeftOf(std::int32_t column) const {
    std::int32_t x = rowHeaderWidth_ + (isColumnShown(0) ? columnWidthPixels(0) : 0);
    std::int32_t count = 0;
    for (std::int32_t c = column; c >= 1 && x < clientWidth_; --c) {
        if (!isColumnShown(c))
            continue;
        x += columnWidthPixels(c);
        ++count;
    }
    // Only the last column added can pass the edge, so taking one off is enough.
    return x > clientWidth_ && count > 1 ? count - 1 : std::max(count, 1);
}

// Finds the cell under a point of the window. The header strips give -1, and a point past the last
// shown line gives the line after it.
void ListEditor::cellAtPoint(std::int32_t x, std::int32_t y, std::int32_t& column,
                             std::int32_t& row) const {
    column = -1;
    if (x >= rowHeaderWidth_) {
        std::int32_t edge = rowHeaderWidth_;
        // Used only when the walk finds no column under the point: if the last one walked is 3, a
        // point to its right gives column 4.
        std::int32_t last = firstColumn_ - 1;
        for (column = firstWalkedColumn(); column >= 0; column = nextWalkedColumn(column)) {
            edge += columnWidthPixels(column);
            last = column;
            if (x < edge)
                break;
        }
        if (column < 0)
            column = std::max(last, 0) + 1;
    }
    row = -1;
    if (y >= TableMetrics::headerHeight()) {
        std::int32_t edge = TableMetrics::headerHeight();
        std::int32_t last = firstRow_ - 1;
        for (row = firstWalkedRow(); row >= 0; row = nextWalkedRow(row)) {
            edge += rowHeightPixels(row);
            last = row;
            if (y < edge)
                break;
        }
        if (row < 0)
            row = std::max(last, 0) + 1;
    }
}

namespace {

// The part of one axis of a block that is visible: where it starts and how long it is, with
// the header strip at 0 for a block that starts at -1.
struct AxisSpan {
    std::int32_t start = 0;
    std::int32_t length = 0;
};

// Walks the visible lines of one axis and adds up those inside the block. It serves columns and
// rows alike, with the walk and the sizes passed in.
template <typename First, typename Next, typename Size>
AxisSpan measureAxis(std::int32_t from, std::int32_t count, std::int32_t header,
                     std::int32_t client, First first, Next next, Size size) {
    // A count that reaches to the end gets the largest number as its last line, since adding such
    // a count to the start could overflow.
    const std::int32_t last = count >= CellBlock::toEnd ? INT32_MAX : from + count - 1;
    std::int32_t position = header;
    // A start of -1 means that no line of the block has been met yet.
    AxisSpan span{-1, 0};
    for (std::int32_t index = first(); index >= 0 && position < client; index = next(index)) {
        const std::int32_t width = size(index);
        if (index >= from && index <= last) {
            if (span.start < 0)
                span.start = position;
            // The length runs from the first met line to the end of this one, and may pass the
            // window's edge when the line is cut off.
            span.length = position + width - span.start;
        }
        position += width;
    }
    // A block starting at -1 includes the header strip and so begins at 0. With a header of 20 and
    // lines from 20 over 60 pixels, the length becomes 80; with no line in view only the strip
    // remains.
    if (from < 0) {
        span.length = span.start < 0 ? header : span.length + span.start;
        span.start = 0;
    }
    if (span.start < 0)
        return {};
    // An open block also covers the empty area behind the last line, up to the window's edge.
    if (count >= CellBlock::toEnd)
        span.length = client - span.start;
    return span;
}

} // namespace

// Puts the menu at the lower right corner of the marked cells, but at the left edge of whole rows
// and at the top of whole columns.
void ListEditor::contextMenuPosition(std::int32_t& x, std::int32_t& y) const {
    const TableViewRect shown = measureVisibleCells(commandBlock());
    const std::uint8_t kind = selection_.empty() ? std::uint8_t(cellsMarked) : selectionKind_;
    x = kind == rowsMarked ? shown.x : shown.x + shown.width;
    y = kind == columnsMarked ? shown.y : shown.y + shown.height;
}

TableViewRect ListEditor::measureVisibleCells(const CellBlock& block) const {
    const AxisSpan across = measureAxis(
        block.column, block.columns, rowHeaderWidth_, clientWidth_,
        [this] { return firstWalkedColumn(); },
        [this](std::int32_t column) { return nextWalkedColumn(column); },
        [this](std::int32_t column) { return columnWidthPixels(column); });
    const AxisSpan down = measureAxis(
        block.row, block.rows, TableMetrics::headerHeight(), clientHeight_,
        [this] { return firstWalkedRow(); },
        [this](std::int32_t row) { return nextWalkedRow(row); },
        [this](std::int32_t row) { return rowHeightPixels(row); });
    // A block is visible only when both axes have a part of it in view; otherwise the rectangle is
    // empty.
    if (across.length <= 0 || down.length <= 0)
        return {};
    return {across.start, down.start, across.length, down.length};
}

void ListEditor::setColumnHidden(std::int32_t column, std::uint8_t state) {
    ListFormat* format = list_->format();
    if (!format)
        return;
    // With state 2 on the current column, the pending text goes in before the format is changed.
    if (state == 2 && column == currentColumn_)
        commitEdit();
    format->setColumnCovered(column, state);
}

void ListEditor::setFirstColumn(std::int32_t column) {
    // A hidden column gives way to the next shown one on its right. If there is none, the view
    // stays where it is.
    std::int32_t shown = isColumnShown(column) && column >= 1 ? column : nextShownColumn(column, 1);
    if (shown >= 1)
        firstColumn_ = shown;
    updateHorizontalScrollBar();
    if (window_)
        window_->repaint({});
}

void ListEditor::scrollVertically(int code, std::int32_t amount) {
    // An amount of 0 counts as one line. For thumbTrack the amount is no distance but the row to
    // show first.
    const std::int32_t step = amount == 0 ? 1 : amount;
    switch (code) {
    case lineUp:
        firstRow_ = std::max(1, firstRow_ - step);
        break;
    case lineDown:
        // The last fixed row is already in view: with 10 fixed rows, row 6 first and 5 whole rows,
        // 6 + 5 = 11 is past 10.
        if (fixedRows() && firstRow_ + visibleRowCount(wholeRows) > fixedRows())
            return;
        firstRow_ = std::min(firstRow_ + step, ListBounds::maxRow);
        break;
    case pageUp:
        // At least one row, so paging still moves when not even one whole row fits.
        firstRow_ = std::max(1, firstRow_ - std::max(1, visibleRowCount(wholeRows)));
        break;
    case pageDown:
        firstRow_ =
            std::min(firstRow_ + std::max(1, visibleRowCount(wholeRows)), ListBounds::maxRow);
        if (fixedRows())
            firstRow_ = std::min(firstRow_, fixedRows());
        break;
    case thumbTrack:
        firstRow_ = std::clamp(amount, 1, ListBounds::maxRow);
        break;
    default:
        return;
    }
    // The row numbers now in view may be longer or shorter, so the header is measured again before
    // the repaint.
    updateRowHeaderWidth();
    updateVerticalScrollBar();
    if (window_)
        window_->repaint({});
}

// The cases mirror scrollVertically, but each returns at once, because setFirstColumn already
// updates the scroll bar and repaints.
void ListEditor::scrollHorizontally(int code, std::int32_t amount) {
    const std::int32_t step = amount == 0 ? 1 : amount;
    switch (code) {
    case lineUp:
        setFirstColumn(std::max(1, firstColumn_ - step));
        return;
    case lineDown:
        if (fixedColumns() && firstColumn_ + visibleColumnCount(wholeColumns) > fixedColumns())
            return;
        setFirstColumn(std::min(firstColumn_ + step, ListBounds::maxColumn));
        return;
    case pageUp:
        setFirstColumn(std::max(1, firstColumn_ - std::max(1, visibleColumnCount(wholeColumns))));
        return;
    case pageDown:
        setFirstColumn(std::min(firstColumn_ + std::max(1, visibleColumnCount(wholeColumns)),
                                fixedColumns() ? fixedColumns() : ListBounds::maxColumn));
        return;
    case thumbTrack:
        setFirstColumn(std::clamp(amount, 1, ListBounds::maxColumn));
        return;
    default:
        return;
    }
}

// How many shown rows fit when `row` is the last one in view, with the header strip and index row
// 0 taken off first. At least 1, so the page of the scroll bar is never empty.
std::int32_t ListEditor::rowsFittingAbove(std::int32_t row) const {
    std::int32_t y = TableMetrics::headerHeight() + (isRowShown(0) ? rowHeightPixels(0) : 0);
    std::int32_t count = 0;
    for (std::int32_t r = row; r >= 1; --r) {
        if (!isRowShown(r))
            continue;
        y += rowHeightPixels(r);
        if (y > clientHeight_)
            break;
        ++count;
    }
    return std::max(count, 1);
}

namespace {

// The range, page and position of one scroll bar: `used` lines in use, `fixed` lines at most
// (0: no limit), `first` the first shown, `fit` the lines that fit from it, `fitEndingAt` those
// that fit ending at a line; the first shown line may be lowered.
struct ScrollRange {
    std::int32_t last = 1;
    std::int32_t page = 1;
};

template <typename FitEndingAt>
ScrollRange scrollRange(std::int32_t used, std::int32_t fixed, std::int32_t& first,
                        std::int32_t fit, FitEndingAt fitEndingAt) {
    if (fixed > 0) {
        // All the fixed lines fit in the window, so the view returns to the first line and the bar
        // has nowhere to go.
        if (fixed == 1 || fitEndingAt(fixed) >= fixed) {
            first = 1;
            return {1, 1};
        }
        const std::int32_t page = fitEndingAt(fixed);
        // Keeps the last page full: with 20 fixed lines and 6 fitting at the end, the first shown
        // line is at most 20 - 6 + 1 = 15.
        first = std::min(first, fixed - page + 1);
        return {fixed, page};
    }
    std::int32_t last = std::max(used, 1);
    const std::int32_t lastFitting = first + std::max(fit, 1) - 1;
    if (lastFitting > last)
        last = lastFitting + (first == 1 ? 1 : 0);
    return {last, fitEndingAt(last)};
}

} // namespace

void ListEditor::updateVerticalScrollBar() {
    if (!window_ || !list_)
        return;
    // The first row goes in by reference and may come back lowered, so this update can itself
    // scroll the view.
    const ScrollRange range =
        scrollRange(list_->lastUsedRow(), fixedRows(), firstRow_, visibleRowCount(wholeRows),
                    [this](std::int32_t row) { return rowsFittingAbove(row); });
    window_->setScrollBar(true, range.last, range.page, firstRow_);
}

void ListEditor::updateHorizontalScrollBar() {
    if (!window_ || !list_)
        return;
    const ScrollRange range = scrollRange(
        list_->lastUsedColumn(), fixedColumns(), firstColumn_, visibleColumnCount(wholeColumns),
        [this](std::int32_t column) { return columnsFittingLeftOf(column); });
    window_->setScrollBar(false, range.last, range.page, firstColumn_);
}

void ListEditor::updateRowHeaderWidth() {
    // The highest row number in view sets the width, a partly shown row included: row 95 first
    // with 10 rows gives 104.
    const std::int32_t last = firstRow_ + std::max(visibleRowCount(withPartRow), 1) - 1;
    const std::u16string number = BaseDLL::toUnicodeString(std::to_string(last).c_str());
    rowHeaderWidth_ =
        std::max(TableMetrics::defaultRowHeaderWidth(), TableMetrics::textWidth(0, number) + 4);
}

// Painting

void ListEditor::paint(DeviceContext* target, TableViewRect update) {
    if (!list_)
        return;
    ListPainter(*this).paint(target, update);
}

// The kind widens the block before it is measured: whole columns run from the header strip to the
// end, whole rows likewise across, and allMarked takes everything.
void ListEditor::repaintBlock(const CellBlock& block, std::uint8_t kind) {
    CellBlock widened = block;
    switch (kind) {
    case allMarked:
        widened = {-1, -1, CellBlock::toEnd, CellBlock::toEnd};
        break;
    case columnsMarked:
        widened.row = -1;
        widened.rows = CellBlock::toEnd;
        break;
    case rowsMarked:
        widened.column = -1;
        widened.columns = CellBlock::toEnd;
        break;
    default:
        break;
    }
    const TableViewRect area = measureVisibleCells(widened);
    // A block out of view measures as an empty rectangle. It is not passed on, because the other
    // callers use an empty rectangle to have the view refreshed.
    if (area.width != 0 && window_)
        window_->repaint(area);
}

// Input

void ListEditor::handleEvent(const ListInputEvent& event) {
    if (list_)
        ListInput(*this).handle(event);
}

// Marking

CellBlock ListEditor::commandBlock() const {
    // Commands always have a block to work on: without a marking it is the current cell.
    return selection_.empty() ? CellBlock{currentColumn_, currentRow_, 1, 1} : selection_;
}

void ListEditor::setSelection(const CellBlock& block, std::uint8_t kind) {
    // The old marking is cleared first with its own kind, so that the whole area it covered is
    // painted again.
    clearSelection(true);
    selection_ = block;
    selectionKind_ = kind;
    repaintBlock(selection_, kind);
}

void ListEditor::clearSelection(bool repaint) {
    // The marking is already empty when the repaint is asked for, and the copy only tells which
    // area it covered.
    const CellBlock old = std::exchange(selection_, CellBlock{});
    const std::uint8_t oldKind = std::exchange(selectionKind_, cellsMarked);
    if (repaint && !old.empty())
        repaintBlock(old, oldKind);
}

// Marks just the current cell and shows the edit text in the window. loadCurrentCell must come
// first, or the edit line would show the text of the cell before.
void ListEditor::updateCurrentCell() {
    setSelection({currentColumn_, currentRow_, 1, 1}, cellsMarked);
    if (window_)
        window_->setEditText(editText_);
}

bool ListEditor::intersectsSelection(const CellBlock& block) const {
    const CellBlock marked = commandBlock();
    // Whole rows meet any column and whole columns any row, whatever counts the marked block
    // holds.
    const bool allColumns = selectionKind_ == allMarked || selectionKind_ == rowsMarked;
    const bool allRows = selectionKind_ == allMarked || selectionKind_ == columnsMarked;
    const bool columnsMeet =
        allColumns || (block.column <= marked.lastColumn() && marked.column <= block.lastColumn());
    const bool rowsMeet =
        allRows || (block.row <= marked.lastRow() && marked.row <= block.lastRow());
    return columnsMeet && rowsMeet;
}

// Only sets the position. Committing before it, and loading and marking after it, are up to the
// caller.
void ListEditor::setCurrent(std::int32_t column, std::int32_t row) {
    currentColumn_ = column;
    currentRow_ = row;
}

void ListEditor::toggleSelectAll() {
    if (selectionKind_ == allMarked) {
        clearSelection(true);
        return;
    }
    // No repaint for the old marking, because the whole view is painted again at the end.
    clearSelection(false);
    firstColumn_ = 1;
    // When column 1 is hidden this moves on to the first shown column, which then becomes the
    // current one; the line before gives the value that stays if no column is shown.
    setFirstColumn(1);
    firstRow_ = 1;
    updateRowHeaderWidth();
    updateVerticalScrollBar();
    setCurrent(firstColumn_, 1);
    loadCurrentCell();
    // The block holds the used cells, at least one, so commands do not run over the empty rest of
    // the grid; the kind allMarked makes the repaint cover all of it.
    selection_ = {1, 1, std::max(list_->lastUsedColumn(), 1), std::max(list_->lastUsedRow(), 1)};
    selectionKind_ = allMarked;
    if (window_)
        window_->repaint({});
}

// Commands

void ListEditor::cellCommand(int operation) {
    if (!list_)
        return;
    // Relies on the moves being numbered without a gap from nextLine to moveLeft; an operation
    // placed between them would be handled as a move.
    if (operation >= nextLine && operation <= moveLeft)
        moveCurrentCell(operation);
    else if (operation == selectAll)
        toggleSelectAll();
    else
        CellCommands(*this).run(operation);
}

// Drag and drop

void ListEditor::dragBlock() {
    const CellBlock block = commandBlock();
    const std::u16string text = CellCommands(*this).blockText(block);
    // Tells onDrop that the cells come from this very editor.
    state_ |= dragSourceState;
    state_ &= static_cast<std::uint8_t>(~droppedHereState);
    cellCommand(copyCells);
    const DropEffect effect = window_ ? window_->dragCells(text) : DropEffect::none;
    state_ &= static_cast<std::uint8_t>(~dragSourceState);
    // The list may have been deleted while the drag ran.
    if (!list_)
        return;
    // Cells that may not be edited are copied away, never moved out of their list.
    if (effect == DropEffect::move && cellsEditable()) {
        // The marking may have changed during the drag, so the dragged block is marked again
        // before it is cleared.
        setSelection(block, cellsMarked);
        cellCommand(clearCells);
    }
    // Pasting after the clearing lets a block move onto a place that overlaps its old one; the
    // other way round, the clearing would wipe cells just pasted.
    if (state_ & droppedHereState) {
        state_ &= static_cast<std::uint8_t>(~droppedHereState);
        setCurrent(dropBlock_.column, dropBlock_.row);
        setSelection(dropBlock_, cellsMarked);
        cellCommand(pasteCells);
        loadCurrentCell();
    }
}

DropEffect ListEditor::onDragOver(std::int32_t x, std::int32_t y, bool ctrl) const {
    if (!list_ || !list_->ownsContents())
        return DropEffect::none;
    std::int32_t column = 0;
    std::int32_t row = 0;
    cellAtPoint(x, y, column, row);
    column = std::max(column, 0);
    row = std::max(row, 0);
    CellFormat format;
    list_->getFormat(format, column, row);
    if (format.permission == 2 || !canEditCell(column, row))
        return DropEffect::none;
    return ctrl ? DropEffect::copy : DropEffect::move;
}

bool ListEditor::onDrop(std::int32_t x, std::int32_t y, bool ownCells, const std::u16string& text) {
    std::int32_t column = 0;
    std::int32_t row = 0;
    cellAtPoint(x, y, column, row);
    // A drop on a header strip goes to the index line if it is shown, otherwise to the first data
    // line.
    column = std::max(column, isColumnShown(0) ? 0 : 1);
    row = std::max(row, isRowShown(0) ? 0 : 1);
    if (state_ & dragSourceState) {
        // The target takes the size of the copied block and starts at the cell under the pointer;
        // dragBlock marks it and pastes into it.
        const CellBlock dragged = CellCommands::clipboardBlock();
        dropBlock_ = {column, row, dragged.columns, dragged.rows};
        state_ |= droppedHereState;
        return true;
    }
    // Nothing to insert: this leaves before the pending text is committed or the current cell
    // moves.
    if (!ownCells && text.empty())
        return false;
    commitEdit();
    setCurrent(column, row);
    loadCurrentCell();
    updateCurrentCell();
    // Own cells are pasted from the editors' clipboard as cells; when that is empty, or the drop
    // comes from elsewhere, the text is used.
    if (ownCells && !CellCommands::clipboardBlock().empty())
        cellCommand(pasteCells);
    else
        CellCommands(*this).pasteText(text);
    return true;
}

int ListEditor::cellHighlight(std::int32_t, std::int32_t) const {
    return -1;
}

namespace {

// The place of a type in this table is its index for dataTypeIndex and dataTypeCode: ldtReal has
// 2. A change of order therefore changes the indexes.
constexpr std::uint8_t plainListTypes[] = {
    ldtBoolean, ldtInteger, ldtReal,         ldtString, ldtObject,   ldtTable,
    ldtList,    ldtStack,   ldtQueue,        ldtTime,   ldtMoney,    ldtLength,
    ldtWeight,  ldtSpeed,   ldtAcceleration, ldtDate,   ldtDateTime,
};

} // namespace

std::span<const std::uint8_t> ListEditor::dataTypeTable() const {
    return plainListTypes;
}

std::span<const std::uint8_t> ListEditor::listDataTypes() {
    return plainListTypes;
}

int ListEditor::dataTypeIndex(std::uint8_t code) const {
    const std::span<const std::uint8_t> types = dataTypeTable();
    const auto found = std::find(types.begin(), types.end(), code);
    // -1 says that this editor does not offer the type.
    return found == types.end() ? -1 : static_cast<int>(found - types.begin());
}

// The way back from dataTypeIndex; a position outside the table, -1 included, gives 0.
std::uint8_t ListEditor::dataTypeCode(int position) const {
    const std::span<const std::uint8_t> types = dataTypeTable();
    return position >= 0 && static_cast<std::size_t>(position) < types.size() ? types[position] : 0;
}

// Carries out a command of the window. The states from onUpdateCommand are not consulted here, so
// each case that needs a permission asks for it again.
void ListEditor::onCommand(int code) {
    if (!list_)
        return;
    // The keys reach the commands that change cells whatever the window shows of their state.
    const bool changesCells = code == cutCommand || code == pasteCommand || code == deleteCommand ||
                              code == insertRowWindowCommand || code == insertColumnWindowCommand;
    // Refused without a beep or a message; the cell commands below can rely on the cells being
    // editable.
    if (changesCells && !cellsEditable())
        return;
    switch (code) {
    case cutCommand:
        // The index column (row) is no block of cells to take away.
        if ((selectionKind_ == columnsMarked && selection_.column == 0) ||
            (selectionKind_ == rowsMarked && selection_.row == 0)) {
            UiApplication::beep();
            return;
        }
        cellCommand(cutCells);
        return;
    case copyCommand:
        cellCommand(copyCells);
        return;
    case pasteCommand:
        // The cells' own copy when it is the latest on the clipboard, else its text.
        cellCommand(CellCommands::clipboardIsOwnCopy() ? pasteCells : pasteText);
        return;
    case deleteCommand:
        cellCommand(clearCells);
        return;
    case selectAllCommand:
        cellCommand(selectAll);
        return;
    case insertRowWindowCommand:
        cellCommand(insertRowCommand);
        return;
    case insertColumnWindowCommand:
        cellCommand(insertColumnCommand);
        return;
    case openObjectCommand:
        openDialog();
        return;
    case controlsCommand:
        list_->editControls();
        return;
    case recomputeCommand:
        // refreshEditorsOf skips an editor without registeredState, so this editor's own texts are
        // dropped here first.
        formulaTexts_.clear();
        refreshEditorsOf(*list_);
        return;
    case showTypeCommand:
        if (ListFormat* format = list_->format()) {
            format->setFlags(format->flags() ^ ListFormat::showTypeFlag);
            list_->invalidateEditors();
        }
        return;
    case highlightVoidCommand:
        list_->setDisplayFlags(list_->displayFlags() ^ List::showVoidFlag);
        list_->invalidateEditors();
        return;
    case showCommentCommand:
        list_->setDisplayFlags(list_->displayFlags() ^ List::showCommentFlag);
        showComment();
        updateVerticalScrollBar();
        return;
    case formulaCommand:
        setFormulaMode(!formulaMode_);
        return;
    case findCommand:
    case replaceCommand:
        // Several find dialogs may be open; the editor keeps none of them.
        if (ListEditorDialogs* dialogs = ListEditorDialogs::installed())
            dialogs->openSearch(getObjLink(), findSettings_, code == replaceCommand);
        return;
    case goToCommand:
        openGoTo();
        return;
    case printFormatCommand:
        openPrintFormat();
        return;
    case fileFormatCommand:
        openFileFormat();
        return;
    case exportExcelCommand:
        exportExcelFile();
        return;
    case importFileCommand:
        if (cellsEditable())
            importFile();
        return;
    case formatCommand:
        if (formatEditable())
            openFormat();
        return;
    case columnIndexCommand:
    case rowIndexCommand:
        if (formatEditable())
            switchIndex(code == columnIndexCommand);
        return;
    case sortAscendingCommand:
    case sortDescendingCommand:
        sortByMarkedColumn(code == sortAscendingCommand ? 1 : 2);
        return;
    case observersCommand:
    case derivedObjectsCommand:
    case ownerAttributesCommand:
    case ownerIconsCommand:
    case ownerDisplayPanelCommand:
        // These commands work on the object that holds the list; a list without an owner ignores
        // them.
        if (NwObj* owner = list_->owner())
            runOnOwner(*owner, code);
        return;
    default:
        return;
    }
}

// A list without a format counts as showing no index, so the first switch turns it on.
void ListEditor::switchIndex(bool columnIndex) {
    const ListFormat* format = list_->format();
    const std::uint8_t flag = columnIndex ? ListFormat::columnIndexFlag : ListFormat::rowIndexFlag;
    showIndex(columnIndex, !format || !(format->flags() & flag));
}

void ListEditor::showIndex(bool columnIndex, bool shown) {
    // A name typed into the index goes in before the index may lose its names.
    commitEdit();
    // The list did not take the change, so nothing in the editors needs refreshing.
    if (!list_->storeIndexShown(columnIndex, shown))
        return;
    refreshEditorsOf(*list_);
    showComment();
    // The current cell may not stay on a line that is no longer shown.
    if (!shown && (columnIndex ? currentRow_ == 0 : currentColumn_ == 0)) {
        clearSelection(false);
        // When the column index goes, row 0 becomes row 1 in the same column; when the row index
        // goes, column 0 becomes column 1 in the same row.
        setCurrent(columnIndex ? currentColumn_ : 1, columnIndex ? 1 : currentRow_);
        loadCurrentCell();
        updateCurrentCell();
    }
    if (columnIndex)
        updateVerticalScrollBar();
    else
        updateHorizontalScrollBar();
    if (window_)
        window_->repaint({});
}

// Moves the current cell one step and scrolls it into view. A move that cannot be made returns
// early: the text is committed by then, but the current cell and the marking stay.
void ListEditor::moveCurrentCell(int operation) {
    commitEdit();
    repaintInEditorsOf(*list_, {currentColumn_, currentRow_, 1, 1});
    std::int32_t column = currentColumn_;
    std::int32_t row = currentRow_;
    switch (operation) {
    case nextLine:
        if (fixedRows() && row >= fixedRows())
            return;
        // Goes back to the first shown column and one shown row down; without a further row it
        // stays on this one.
        column = std::max(nextShownColumn(0, 1), 1);
        row = nextShownRow(row, 1) > 0 ? nextShownRow(row, 1) : row;
        if (column < firstColumn_)
            setFirstColumn(column);
        break;
    case moveUp:
        if (row == 0 || (row == 1 && !isRowShown(0)))
            return;
        // From row 1 the step leads to index row 0, which the test above has found shown. If all
        // rows above are hidden, the search gives -1 and the move ends on row 0 or, without an
        // index row, on row 1.
        row = row == 1 ? 0 : std::max(nextShownRow(row, -1), isRowShown(0) ? 0 : 1);
        break;
    case moveDown:
        if (fixedRows() && row >= fixedRows())
            return;
        if (nextShownRow(row, 1) < 0)
            return;
        row = nextShownRow(row, 1);
        break;
    case moveRight:
        if (fixedColumns() && column >= fixedColumns())
            return;
        // From the index column the move goes to the first column in view, not to column 1, so the
        // view does not jump back.
        column = column == 0 ? firstColumn_ : nextShownColumn(column, 1);
        if (column < 0)
            return;
        break;
    case moveLeft:
        if (column == 0 || (column == 1 && !isColumnShown(0)))
            return;
        column = column == 1 ? 0 : std::max(nextShownColumn(column, -1), isColumnShown(0) ? 0 : 1);
        break;
    default:
        return;
    }
    setCurrent(column, row);
    // Index row 0 is always in view and needs no scrolling. With row 1 first and 10 whole rows, a
    // move to row 11 scrolls down by 11 - 11 + 1 = 1.
    if (row != 0 && row < firstRow_)
        scrollVertically(lineUp, firstRow_ - row);
    else if (row >= firstRow_ + visibleRowCount(wholeRows) && clientHeight_ > 0)
        scrollVertically(lineDown, row - (firstRow_ + visibleRowCount(wholeRows)) + 1);
    // To the right the view is set so that the new column is the last one fitting: column 9 with
    // four columns fitting makes column 6 the first. A window without a width yet does not scroll.
    if (column != 0 && column < firstColumn_)
        setFirstColumn(column);
    else if (column >= firstColumn_ + visibleColumnCount(wholeColumns) && clientWidth_ > 0)
        setFirstColumn(column - columnsFittingLeftOf(column) + 1);
    loadCurrentCell();
    updateCurrentCell();
}

// The window's contents

void ListEditor::layout() {
    if (const std::optional<std::string> path = list_->getPath(); path && !path->empty())
        window_->setTitle(*path);
    showComment();
    loadCurrentCell();
    updateCurrentCell();
    updateVerticalScrollBar();
    updateHorizontalScrollBar();
    activateFrame();
}

void ListEditor::fillChoices() {
    comboActive_ = false;
    comboItems_.clear();
    ListFormat* format = list_->format();
    if (!format)
        return;
    const ListFormat::CellType type = format->getCellType(currentColumn_, currentRow_);
    // Only a string cell whose format string holds a ";" offers choices; in any other case the
    // list box stays off.
    if (type.dataType != ldtString || !type.formatString || !std::strchr(type.formatString, ';'))
        return;
    comboActive_ = true;
    const std::string_view text = type.formatString;
    // "a;b" and "a;b;" both give two choices, while "a;;b" keeps the empty one in the middle.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        // The part after the last ";" counts only when it is not empty.
        if (end < text.size() || end > start)
            comboItems_.push_back(
                BaseDLL::toUnicodeString(std::string(text.substr(start, end - start)).c_str()));
        start = end + 1;
    }
}

// Reads the current cell into the edit text and the choices. Neither the window nor the pending
// state is touched, so the callers show the text themselves.
void ListEditor::loadCurrentCell() {
    if (currentColumn_ < 0 || currentRow_ < 0 || !list_)
        return;
    fillChoices();
    List::CellText record{currentColumn_, currentRow_};
    TransientObject value;
    list_->getCellText(record, true, value);
    // The mode follows the cell: a formula cell is edited as a formula, and writeCellText then
    // compares and stores in the same mode.
    formulaMode_ = (record.flags & List::formulaFlag) != 0;
    editText_ = BaseDLL::toUnicodeString(record.text);
}

// Command states

bool ListEditor::formatEditable() const {
    return list_ && list_->ownsFormat();
}

// Matters only on row 0: the column names may be changed when they belong to the contents or when
// the list has its own format.
bool ListEditor::headerEditable() const {
    const ListFormat* format = list_ ? list_->format() : nullptr;
    return currentRow_ != 0 || (format && format->columnIndexInContents()) || formatEditable();
}

// Asks about the list as a whole for the commands; whether one particular cell may be edited is
// for isCurrentCellEditable.
bool ListEditor::cellsEditable() const {
    if (!list_ || !list_->ownsContents() || list_->editMode() == 0 || !headerEditable())
        return false;
    const ListFormat* format = list_->format();
    return !format || format->defaultPermission() != CellFormat::readOnlyPermission;
}

// The states that are fixed for editors of one column. No value means that the command is not
// decided here and ListEditor's own state holds.
std::optional<ListEditor::CommandState> ListEditor::fixedColumnsCommandState(int code) {
    switch (code) {
    case insertColumnWindowCommand:
    case recomputeCommand:
        return CommandState{false};
    case columnIndexCommand:
    case rowIndexCommand:
    case formulaCommand:
        return CommandState{false, false};
    default:
        return std::nullopt;
    }
}

// Tells whether a command is offered and, as the second value, whether it shows as switched on. No
// value means that the command is not known here.
std::optional<ListEditor::CommandState> ListEditor::onUpdateCommand(int code) const {
    if (!list_)
        return std::nullopt;
    const ListFormat* format = list_->format();
    const std::uint8_t marked = selection_.empty() ? std::uint8_t(cellsMarked) : selectionKind_;
    // Whole columns carry their format with them; only a list of its own format gives them up.
    const bool columnsMayGo = marked != columnsMarked || list_->ownsFormat();
    switch (code) {
    case cutCommand:
        return CommandState{cellsEditable() && columnsMayGo};
    case copyCommand:
    case recomputeCommand:
    case openLocationCommand:
    case exportExcelCommand:
        return CommandState{true};
    case importFileCommand:
        return CommandState{cellsEditable()};
    case pasteCommand:
        // Pasting also needs text on the clipboard.
        return CommandState{cellsEditable() && columnsMayGo &&
                            ClipboardProvider::current().text().has_value()};
    case deleteCommand:
    case insertRowWindowCommand:
        return CommandState{cellsEditable()};
    case insertColumnWindowCommand:
        return CommandState{list_->ownsFormat() && cellsEditable()};
    case formatCommand:
        return CommandState{formatEditable()};
    case columnIndexCommand:
        return CommandState{formatEditable(), format && format->hasColumnIndex()};
    case rowIndexCommand:
        return CommandState{formatEditable(), format && format->hasRowIndex()};
    case showCommentCommand:
        return CommandState{true, (list_->displayFlags() & List::showCommentFlag) != 0};
    case showTypeCommand:
        return CommandState{true, format && (format->flags() & ListFormat::showTypeFlag)};
    case highlightVoidCommand:
        return CommandState{true, (list_->displayFlags() & List::showVoidFlag) != 0};
    case formulaCommand: {
        const CellBlock block = commandBlock();
        // Index cells hold names, not formulas, so on a single cell of row 0 or column 0 the
        // formula mode is off and shown as off.
        const bool indexCell =
            block.columns == 1 && block.rows == 1 && (block.column == 0 || block.row == 0);
        return CommandState{!indexCell, formulaMode_ && !indexCell};
    }
    case openObjectCommand: {
        // On row 0 without a shown column index the cell counts as a string, so there is no object
        // to open.
        const std::uint8_t type = currentRow_ == 0 && format && !format->hasColumnIndex()
                                      ? std::uint8_t(ldtString)
                                      : list_->cellFormatType(currentColumn_, currentRow_);
        return CommandState{type == ldtObject || isListTyped(type)};
    }
    case sortAscendingCommand:
    case sortDescendingCommand:
        // Sorting needs exactly one column as its key, so a marking of two or more columns
        // switches it off.
        return CommandState{marked == columnsMarked && !selection_.empty() &&
                            selection_.columns <= 1};
    default:
        return std::nullopt;
    }
}
