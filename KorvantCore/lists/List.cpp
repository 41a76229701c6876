/*
 * Manages what lists have in common: format, comment, context menu, controls and observers. A list
 * either owns a part or borrows the pointer from an origin list found through its owner, and the
 * ownership flags decide who frees it. When a list takes over or gives up its format or comment,
 * the owner passes the new pointer on to derived lists that still hold the old one, and this has
 * to happen before the old part is freed. A list with borrowed contents registers with the list
 * that owns them and forwards the notifications to its own observers.
 */
#include "KorvantCore/lists/List.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/reports/BaseMenu.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/List2DEditor.h"
#include "KorvantCore/tableedit/ListEditor.h"

#include <algorithm>
#include <cstring>

XQHRuntimeClass List::myXQHRuntimeClass = {&Carrier::myXQHRuntimeClass, 0, 0, "List", sizeof(List)};
std::int32_t List::classNumber = 0;

namespace {

// Member ids of the observable members (rows of the member table).
constexpr std::int32_t changedRow = 9;
// The three rows must stay consecutive, because the bit for an observed member is its row minus
// changedRow: 9 gives bit 0, 10 gives bit 1 and 11 gives bit 2.
constexpr std::int32_t fullRow = 10;
constexpr std::int32_t dimRow = 11;

char* duplicate(const char* text) {
    return text ? BaseDLL::FastStrDup(text) : nullptr;
}

std::unique_ptr<BaseMenu> copyOf(const BaseMenu* menu) {
    return menu ? std::make_unique<BaseMenu>(*menu) : nullptr;
}

bool sameComment(const char* a, const char* b) {
    // A missing comment and an empty one count as equal.
    return std::strcmp(a ? a : "", b ? b : "") == 0;
}

} // namespace

// An observer registration on the list that owns the contents, standing for the observers of
// one member registered on this list.
struct List::Relay {
    // The origin is not owned. The handle is the one it gave out at registration; it identifies
    // incoming notifications and is needed to withdraw the registration.
    List* origin;
    std::uint64_t handle;
    std::int32_t memberId;
    ZYQ_TableString name;
};

// The creation mode decides the ownership of the parts. A copy owns format, comment and menu; a
// shell or replica owns those that its prototype owns; any other mode, such as derived, borrows
// all three. Without a prototype, a list gets its own default format unless it is a shell, whose
// format stays null.
List::List(const List* prototype, int creationMode, std::uint8_t dataType) : dataType_(dataType) {
    if (!prototype) {
        if (creationMode != shell) {
            ownershipFlags_ |= ownsFormatFlag | ownsCommentFlag;
            stateFlags_ |= ownsContextMenuFlag;
            format_ = new ListFormat(nullptr, dataType);
        }
        return;
    }
    std::copy(std::begin(prototype->dialogRect_), std::end(prototype->dialogRect_), dialogRect_);
    printFlags_ = prototype->printFlags_;
    stateFlags_ |= prototype->stateFlags_ & xmlListFlag;
    setEditMode(prototype->editMode());
    displayFlags_ = prototype->displayFlags_;
    // Just these two bits are taken over here. The ownership bits share the same byte and are
    // settled by the mode below, before the parts are copied or borrowed.
    ownershipFlags_ |= prototype->ownershipFlags_ & (formatListFlag | jointFormatFlag);
    name_ = prototype->name_;
    if (creationMode == copyMode) {
        ownershipFlags_ |= ownsFormatFlag | ownsCommentFlag;
        stateFlags_ |= ownsContextMenuFlag;
    } else if (creationMode == shell || creationMode == replica) {
        ownershipFlags_ |= prototype->ownershipFlags_ & (ownsFormatFlag | ownsCommentFlag);
        stateFlags_ |= prototype->stateFlags_ & ownsContextMenuFlag;
    }
    if (ownsFormat())
        format_ = new ListFormat(prototype->format_, dataType);
    else
        format_ = prototype->format_;
    comment_ = ownsComment() ? duplicate(prototype->comment_) : prototype->comment_;
    // Owning the menu does not mean there is one: the flag can be set while the pointer is null.
    contextMenu_ = ownsContextMenu() && prototype->contextMenu_
                       ? new BaseMenu(*prototype->contextMenu_)
                       : prototype->contextMenu_;
    // Controls are not borrowed by pointer. Even a derived list gets its own object, built for the
    // given mode.
    if (prototype->controls_)
        controls_ = new IntActList(this, *prototype->controls_, creationMode);
}

List::~List() {
    // The editor is told first, while the format and the other parts still exist.
    if (stateFlags_ & gridDialogFlag)
        ListEditor::listDeleted(*this);
    // Origins hold this list as an observer, so the registrations must be withdrawn before its
    // memory goes.
    dropRelays();
    freeOwnedParts();
    delete controls_;
}

void List::freeOwnedParts() {
    // Borrowed parts are just forgotten, since another list frees them. Each pointer is set to
    // null, so a second call would free nothing twice.
    if (ownsFormat())
        delete format_;
    format_ = nullptr;
    if (ownsComment())
        BaseDLL::FastFree(comment_);
    comment_ = nullptr;
    if (ownsContextMenu())
        delete contextMenu_;
    contextMenu_ = nullptr;
}

const XQHRuntimeClass* List::getClass() const {
    return &myXQHRuntimeClass;
}

void List::invalidateEditors() const {
    ListEditor::invalidateEditorsOf(*this);
}

void List::relayoutEditors() const {
    ListEditor::relayoutEditorsOf(*this);
}

ListEditor* List::createEditor() {
    return new List2DEditor(*this);
}

std::size_t List::memUsage() const {
    std::size_t bytes = sizeof(Object);
    if (observers_)
        bytes += observers_->memUsage();
    bytes += name_.empty() ? 0 : name_.size() + 1;
    bytes += comment_ ? std::strlen(comment_) + 1 : 0;
    // A borrowed format is left out, as is a borrowed menu below, since the list that owns it
    // counts it.
    if (ownsFormat() && format_)
        bytes += format_->memUsage();
    if (controls_)
        bytes += static_cast<std::size_t>(controls_->memUsage());
    bytes += 24 * relays_.size();
    if (ownsContextMenu() && contextMenu_)
        bytes += contextMenu_->memUsage() + 24;
    return bytes;
}

std::unique_ptr<Carrier> List::cloneCarrier(Node& node, int mode) const {
    List* list = clone(mode);
    // The clone belongs to the new node, not to the owner of this list.
    list->owner_ = &node;
    return std::unique_ptr<Carrier>(list);
}

std::unique_ptr<MemberList> List::memberTable() {
    return members.collectVisibleMembers(TolvaneObject::memberTable());
}

int List::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return TolvaneObject::memberKind(name); });
}

std::int32_t List::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return TolvaneObject::memberId(name); });
}

void List::setDialogRect(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height) {
    dialogRect_[0] = x;
    dialogRect_[1] = y;
    dialogRect_[2] = width;
    dialogRect_[3] = height;
}

void List::setOwnComment(const char* text) {
    char* old = comment_;
    // Ownership is noted before the flag is set below, since a borrowed old text must not be
    // freed.
    bool owned = ownsComment();
    // Empty text is stored as null.
    comment_ = text && *text ? duplicate(text) : nullptr;
    ownershipFlags_ |= ownsCommentFlag;
    // Derived lists sharing the old text take the new one before the old one goes.
    if (owner_ && old != comment_)
        owner_->propagateShared(this, old, comment_, commentPart);
    if (owned)
        BaseDLL::FastFree(old);
}

void List::setOwnContextMenu(std::unique_ptr<BaseMenu> menu) {
    if (ownsContextMenu())
        delete contextMenu_;
    contextMenu_ = menu.release();
    stateFlags_ |= ownsContextMenuFlag;
}

// Sharing

void List::replaceFormat(ListFormat* format, bool owned) {
    // Passing the present format again changes just the ownership and deletes nothing.
    if (ownsFormat() && format_ != format)
        delete format_;
    format_ = format;
    ownershipFlags_ = static_cast<std::uint8_t>(owned ? ownershipFlags_ | ownsFormatFlag
                                                      : ownershipFlags_ & ~ownsFormatFlag);
}

void List::takeOwnDefaultFormat() {
    replaceFormat(new ListFormat(nullptr, dataType_), true);
}

// Turns a borrowed part into an own one by duplicating it. A part that is already owned stays as
// it is, so repeated calls are harmless.
void List::makeOwn(int part) {
    switch (part) {
    case formatPart: {
        if (ownsFormat())
            return;
        ListFormat* old = format_;
        // The old format belongs to another list and is not freed. Derived lists that shared it
        // are moved to the copy, so they follow this list from now on.
        format_ = new ListFormat(old, dataType_);
        if (owner_)
            owner_->propagateShared(this, old, format_, formatPart);
        ownershipFlags_ |= ownsFormatFlag;
        onFormatReplaced();
        return;
    }
    case commentPart: {
        if (ownsComment())
            return;
        char* old = comment_;
        comment_ = old && *old ? duplicate(old) : nullptr;
        ownershipFlags_ |= ownsCommentFlag;
        if (owner_)
            owner_->propagateShared(this, old, comment_, commentPart);
        return;
    }
    case contentsPart:
        makeOwnContents();
        return;
    default:
        return;
    }
}

void List::revertToOrigin(int part, List* originList) {
    // An origin passed in takes precedence over the owner's lookup. Without either, the list keeps
    // its own parts.
    List* origin = originList ? originList : owner_ ? owner_->originList(this, "") : nullptr;
    if (!origin)
        return;
    switch (part) {
    case formatPart: {
        if (!ownsFormat())
            return;
        // The own format must live until the end of this case: the contents are adapted from it,
        // and derived lists refer to it until propagateShared has run.
        ListFormat* own = format_;
        format_ = origin->format_;
        // The mask clears the upper four bits, so 0x35 becomes 0x05.
        editByte_ &= 0x0F; // the statistics kind goes with the own format
        if (ownsContents_)
            adaptContentsToFormat(own);
        onFormatReplaced();
        if (owner_)
            owner_->propagateShared(this, own, format_, formatPart);
        delete own;
        ownershipFlags_ &= static_cast<std::uint8_t>(~ownsFormatFlag);
        return;
    }
    case commentPart: {
        if (!ownsComment())
            return;
        // Derived lists get the origin's text first, because the text they share with this list is
        // freed next.
        if (owner_)
            owner_->propagateShared(this, comment_, origin->comment_, commentPart);
        BaseDLL::FastFree(comment_);
        comment_ = origin->comment_;
        ownershipFlags_ &= static_cast<std::uint8_t>(~ownsCommentFlag);
        return;
    }
    case contentsPart:
        revertContentsToOrigin(origin);
        return;
    default:
        return;
    }
}

// Takes over a new pointer for a borrowed part and answers true. A list that owns the part refuses
// with false, and so does the call for contents or an unknown part.
bool List::setShared(const void* oldPointer, void* newPointer, int part) {
    switch (part) {
    case formatPart: {
        if (ownsFormat())
            return false;
        format_ = static_cast<ListFormat*>(newPointer);
        // Own contents stay with the list when the borrowed format changes, so they have to be
        // fitted to the new one. The old pointer tells what they were fitted to before.
        if (ownsContents_) {
            onFormatReplaced();
            adaptContentsToFormat(static_cast<const ListFormat*>(oldPointer));
        }
        return true;
    }
    case commentPart:
        if (ownsComment())
            return false;
        comment_ = static_cast<char*>(newPointer);
        return true;
    case contextMenuPart:
        if (ownsContextMenu())
            return false;
        contextMenu_ = static_cast<BaseMenu*>(newPointer);
        return true;
    default:
        return false;
    }
}

namespace {

bool ownsPart(const List& list, int part) {
    switch (part) {
    case List::formatPart:
        return list.ownsFormat();
    case List::contentsPart:
        return list.ownsContents();
    case List::commentPart:
        return list.ownsComment();
    case List::contextMenuPart:
        return list.ownsContextMenu();
    default:
        return false;
    }
}

// Goes one step up the chain of origins. A list without an owner has no origin.
List* directOrigin(const List& list) {
    NwObj* owner = list.owner();
    return owner ? owner->originList(const_cast<List*>(&list), "") : nullptr;
}

} // namespace

List* List::getOrigin(int part) const {
    // The context menu is not looked up here and gives null, although inheritsFrom does accept it.
    if (part != formatPart && part != contentsPart && part != commentPart)
        return nullptr;
    // The climb starts above this list, so its own ownership plays no part. If A owns the format
    // and B and C borrow it in turn, C gets A.
    for (List* list = directOrigin(*this); list; list = directOrigin(*list))
        if (ownsPart(*list, part))
            return list;
    return nullptr;
}

// Tells whether the object's list lies on the way up to the nearest owner of the part, that owner
// included.
bool List::inheritsFrom(const NwObj* object, int part) const {
    for (List* list = directOrigin(*this); list; list = directOrigin(*list)) {
        // This test must come before the ownership test. If C derives from B, B from A, and B owns
        // the format, then C inherits it from B but not from A.
        if (list->owner_ == object)
            return true;
        if (ownsPart(*list, part))
            return false;
    }
    return false;
}

// Takes the other list's pointers for the parts that this list borrows and leaves its own parts
// alone.
void List::copySharedFrom(const List& other) {
    if (!ownsFormat()) {
        ListFormat* old = format_;
        format_ = other.format_;
        // Contents are adapted only if the format pointer really changed.
        if (ownsContents_ && old != format_)
            adaptContentsToFormat(old);
    }
    // The controls are rebuilt whether or not this list had any. If the other list has none, the
    // present ones stay.
    if (other.controls_) {
        delete controls_;
        controls_ = new IntActList(this, *other.controls_, derived);
    }
    if (!ownsComment())
        comment_ = other.comment_;
    if (!ownsContextMenu())
        contextMenu_ = other.contextMenu_;
}

void List::shareWithNewOrigin(const List& origin) {
    // This list must be updated before the loop, because each derived list takes its parts from
    // this one.
    copySharedFrom(origin);
    if (!owner_)
        return;
    for (std::int32_t i = 0; i < owner_->derivativeCount(); ++i)
        if (List* derived = correspondingListOf(*owner_->derivativeAt(i)))
            derived->shareWithNewOrigin(*this);
}

// Prepares the parts for a new origin. With fromCarrier, parts that differ from those of the new
// origin's list are replaced by own copies of them. Otherwise, a borrowed part that does not come
// by way of the new origin is duplicated, so the list keeps its present format, comment and menu.
void List::reparent(const NwObj* newOrigin, const List* newOriginList,
                    std::vector<const MemberRow*>& memberRows, bool fromCarrier) {
    if (fromCarrier) {
        if (newOriginList) {
            if (!ownsFormat() && !ListFormat::equals(format_, newOriginList->format_)) {
                // The contents become own before the own format arrives, the same order as in
                // setInheritFormat.
                makeOwnContents();
                replaceFormat(new ListFormat(newOriginList->format_, dataType_), true);
                onFormatReplaced();
            }
            // Ownership is not tested here, unlike for the format and the menu, so an own comment
            // with a different text is replaced too.
            if (!sameComment(comment_, newOriginList->comment_))
                setOwnComment(newOriginList->comment_);
            if (!ownsContextMenu() && !BaseMenu::equal(contextMenu_, newOriginList->contextMenu_))
                setOwnContextMenu(copyOf(newOriginList->contextMenu_));
        }
    } else {
        if (!inheritsFrom(newOrigin, formatPart))
            makeOwn(formatPart);
        if (!inheritsFrom(newOrigin, commentPart))
            makeOwn(commentPart);
        if (!ownsContextMenu() && !inheritsFrom(newOrigin, contextMenuPart))
            setOwnContextMenu(copyOf(contextMenu_));
    }
    // The inheritance members are not copied as plain values.
    for (const char* name : {"InheritFormat", "InheritComment", "InheritContents"}) {
        // The rows are erased from the caller's vector. Null rows and rows without a name are
        // passed over.
        auto found =
            std::find_if(memberRows.begin(), memberRows.end(), [name](const MemberRow* row) {
                return row && row->name && std::strcmp(row->name, name) == 0;
            });
        if (found != memberRows.end())
            memberRows.erase(found);
    }
}

void List::copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) {
    if (!isOwnersCarrier())
        return;
    // This stays null unless the source is a node that carries a list. With fromSource set,
    // reparent then changes no part and just removes the inheritance rows.
    const List* theirs = nullptr;
    if (source && source->isKindOf(Node::Class()))
        if (TolvaneObject* carrier = static_cast<Node*>(source)->getCarrier();
            carrier && carrier->isKindOf(List::Class()))
            theirs = static_cast<const List*>(carrier);
    reparent(source, theirs, members.rows(), fromSource);
}

void List::setInheritContents(bool flag) {
    if (!owner_)
        return;
    if (flag) {
        // Inherited contents go with the inherited format, so the format is given back as well,
        // and first.
        revertToOrigin(formatPart, nullptr);
        revertToOrigin(contentsPart, nullptr);
    } else {
        makeOwn(contentsPart);
    }
}

void List::setInheritFormat(bool flag) {
    if (!owner_)
        return;
    if (flag) {
        revertToOrigin(formatPart, nullptr);
    } else {
        // A list with its own format also gets its own contents. Ending the inheritance of the
        // format therefore ends that of the contents, while ending that of the contents leaves the
        // format borrowed.
        makeOwn(contentsPart);
        makeOwn(formatPart);
    }
}

// Drops one reference. The answer true means that the list is gone and the caller must not touch
// it again. A count of 0 or 1 on entry leads to deletion.
bool List::releaseFrom(TolvaneObject* variable) {
    if (--refCount_ <= 0) {
        delete this;
        return true;
    }
    // Losing any other holder changes nothing but the count.
    if (variable && variable == variable_) {
        variable_ = nullptr;
        // The remaining holders keep an independent list.
        makeOwn(contentsPart);
        makeOwn(formatPart);
        makeOwn(commentPart);
    }
    return false;
}

std::int32_t List::columnCount() const {
    // The extent of a two-dimensional list counts its row index.
    std::int32_t columns = std::max({lastUsedColumn(), columnExtent() - 1, 1});
    return format_ ? std::max(columns, format_->maxColumn()) : columns;
}

// Controls

bool List::isOwnersCarrier() const {
    // Being owned by a node is not enough; the node's carrier must be this very list. Such a list
    // uses the controls of its node instead of its own.
    return owner_ && owner_->isKindOf(Node::Class()) &&
           static_cast<const Node*>(owner_)->getCarrier() == this;
}

// Finds this list's counterpart in a derived object. For a carrier it is the carrier of the
// derived node, otherwise the owner looks it up. The result is null if there is none or the
// carrier is not a list, so callers must test it.
List* List::correspondingListOf(NwObj& derived) const {
    if (!isOwnersCarrier())
        return owner_ ? owner_->derivedList(*this, derived) : nullptr;
    if (!derived.isKindOf(Node::Class()))
        return nullptr;
    TolvaneObject* carrier = static_cast<Node&>(derived).getCarrier();
    return carrier && carrier->isKindOf(List::Class()) ? static_cast<List*>(carrier) : nullptr;
}

void List::visitDerivedLists(void (*visit)(List& list, void* argument), void* argument) {
    // A list is visited before those derived from it.
    visit(*this, argument);
    if (!owner_)
        return;
    // Counting down keeps the lower indexes valid if a visit removes the current derivative.
    for (std::int32_t i = owner_->derivativeCount(); i-- > 0;)
        if (List* derived = correspondingListOf(*owner_->derivativeAt(i)))
            derived->visitDerivedLists(visit, argument);
}

IntActList* List::getControls() const {
    if (isOwnersCarrier())
        return owner_->controls();
    return controls_;
}

IntActList& List::ensureControls() {
    // Controls are made on first need. They derive from those of the direct origin if it has any;
    // lists further up are not asked.
    if (!controls_) {
        List* origin = owner_ ? owner_->originList(this, "") : nullptr;
        controls_ = origin && origin->controls_ ? new IntActList(this, *origin->controls_, derived)
                                                : new IntActList(this, IntActList::allOwn);
    }
    return *controls_;
}

void List::freeControls() {
    delete controls_;
    controls_ = nullptr;
}

void List::editControls() {
    if (isOwnersCarrier())
        owner_->editControls();
    else
        ensureControls().openDialog();
}

NwObj* List::ownerFrame() const {
    return owner_ ? owner_->location() : nullptr;
}

// Picks the object that controls run for: the node of a carrier, else the variable, else the list
// itself. The result is never null, and runControl relies on that.
TolvaneObject* List::holder() {
    if (isOwnersCarrier())
        return owner_;
    if (variable_)
        return variable_;
    return this;
}

void List::runControl(int kind) {
    if (ownershipFlags_ & formatListFlag)
        return;
    IntActList* controls = getControls();
    if (!controls)
        return;
    TolvaneObject* object = holder();
    NwObj* frame = ownerFrame();
    // The constructor, destructor and open controls need an NwObj and are skipped for other
    // holders. The plausibility and close controls accept any holder.
    NwObj* objectAsNwObj = object->isKindOf(NwObj::Class()) ? static_cast<NwObj*>(object) : nullptr;
    switch (kind) {
    case constructorControl:
        if (objectAsNwObj)
            controls->callConstructorControl(frame, objectAsNwObj, false);
        break;
    case destructorControl:
        // A carrier's owner runs its own.
        if (objectAsNwObj && !isOwnersCarrier())
            controls->callDestructorControl(frame, objectAsNwObj);
        break;
    case openControl:
        if (objectAsNwObj)
            controls->callOpenControl(frame, objectAsNwObj, false);
        break;
    case plausibilityControl: {
        // The pair -1, -1 stands for the whole list, where runCellCheck passes a column and a row.
        const std::pair<int, int> whole{-1, -1};
        controls->callPlausibilityControl(frame, object, &whole);
        break;
    }
    case closeControl:
        controls->callCloseControlWithValue(frame, object,
                                            (ownershipFlags_ & modifiedInEditorFlag) ? 1 : 0);
        break;
    default:
        break;
    }
}

void List::runCellCheck(std::int32_t column, std::int32_t row) {
    if (ownershipFlags_ & formatListFlag)
        return;
    if (IntActList* controls = getControls()) {
        const std::pair<int, int> cell{column, row};
        controls->callPlausibilityControl(ownerFrame(), holder(), &cell);
    }
}

// Observers

TolvaneObject* List::addObserver(std::uint64_t& entry, Object* observer,
                                 ZYQ_TableStringEntry* attribute) {
    TolvaneObject* subject = TolvaneObject::addObserver(entry, observer, attribute);
    if (!subject)
        return nullptr;
    std::int32_t id = memberId(attribute);
    // A member id holds the class number in its upper 16 bits and the table row in the lower 16.
    // Class number 5 and row 9 give 327689.
    std::int32_t row = id & 0xFFFF;
    // Rows are numbered per class, so the same row under another class number is a different
    // member.
    if (id >> 16 == classNumber) {
        if (row == changedRow) {
            observedMembers_ |= 1;
            changeMarks_ &= static_cast<std::uint8_t>(~1);
        } else if (row == fullRow) {
            observedMembers_ |= 2;
        } else if (row == dimRow) {
            observedMembers_ |= 4;
        }
    }
    // Changes to borrowed contents happen in the list that owns them, so that list has to be
    // observed as well.
    if (!ownsContents_)
        relayMember(attribute);
    return subject;
}

void List::relayMember(ZYQ_TableStringEntry* attribute) {
    // One registration per member is enough, however many observers this list has for it.
    for (const auto& relay : relays_)
        if (relay->name.getEntry() == attribute)
            return;
    List* origin = getOrigin(contentsPart);
    if (!origin)
        return;
    std::uint64_t handle = 0;
    if (!origin->addObserver(handle, this, attribute))
        return; // refused: not recorded
    auto relay = std::make_unique<Relay>();
    relay->origin = origin;
    relay->handle = handle;
    relay->memberId = memberId(attribute);
    relay->name.assign(attribute->getText());
    relays_.push_back(std::move(relay));
}

void List::removeObserver(const Object* observer, std::uint64_t handle) {
    TolvaneObject::removeObserver(observer, handle);
    // The loop runs backwards because it erases entries on the way.
    for (std::size_t i = relays_.size(); i-- > 0;) {
        Relay& relay = *relays_[i];
        // The relay must stay while another observer still watches the member. The base class has
        // already removed the current one, so it does not count here.
        if (observers_ && observers_->watches(relay.memberId))
            continue;
        relay.origin->removeObserver(this, relay.handle);
        std::int32_t row = relay.memberId & 0xFFFF;
        // Row 10 clears bit 1, leaving the bits of the other two members as they were.
        if (relay.memberId >> 16 == classNumber && row >= changedRow && row <= dimRow)
            observedMembers_ &= static_cast<std::uint8_t>(~(1 << (row - changedRow)));
        relays_.erase(relays_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void List::dropRelays() {
    // The handles are needed to withdraw the registrations, so the entries are cleared afterwards.
    for (const auto& relay : relays_)
        relay->origin->removeObserver(this, relay->handle);
    relays_.clear();
}

void List::NotifyObserver(std::uint64_t token, SubjectMessage message, const ZYQ_TableString*) {
    if (message == ObserverList::subjectGone) {
        // The origin's list of observers empties itself.
        relays_.clear();
        return;
    }
    if (message != ObserverList::valueChanged)
        return;
    // The token is the handle from the registration with the origin. The observers here are told
    // under the member id recorded in the relay.
    for (const auto& relay : relays_) {
        if (relay->handle == token) {
            notifyObservers(relay->memberId);
            return;
        }
    }
}

void List::reRelayObservers() {
    // The old registrations must go first: relayMember skips members that already have a relay, so
    // it would keep them tied to the former origin.
    dropRelays();
    if (ownsContents_)
        return;
    // The order of the names must match the bits of observedMembers_: bit 0 is Changed, bit 1 Full
    // and bit 2 Dim.
    static const char* const observed[] = {"Changed", "Full", "Dim"};
    for (int bit = 0; bit < 3; ++bit) {
        if (!(observedMembers_ & (1 << bit)))
            continue;
        ZYQ_TableString name(observed[bit]);
        relayMember(name.getEntry());
    }
}

void List::notifyMemberObservers(int bit) {
    // The bit must be 0 to 2. Bit 2 gives row 11, the same row that notifyChanged reports for
    // dimKind.
    notifyObservers(classNumber << 16 | (changedRow + bit));
}

void List::notifyChanged(std::int32_t, std::int32_t, int kind) {
    if (kind == changedKind)
        notifyObservers(classNumber << 16 | changedRow);
    else if (kind == dimKind)
        notifyObservers(classNumber << 16 | dimRow);
}

// Path

std::optional<std::string> List::getPath() const {
    // The variable takes precedence over the owner. With neither, the name alone is the path.
    TolvaneObject* subject = variable_ ? variable_ : owner_;
    if (!subject)
        return name_;
    if (subject->isKindOf(NwObj::Class())) {
        std::string path = subject->getPath().value_or("");
        // A subject with path "Box" and a list named "Items" give "Box - Items". For subjects
        // other than an NwObj the name is left out.
        if (!name_.empty())
            path += " - " + name_;
        return path;
    }
    return subject->getPath().value_or("");
}

// Format answers

void List::getFormat(CellFormat& out, std::int32_t column, std::int32_t row) const {
    if (!format_) {
        // A shell before its reader gave it a format: strings.
        out = CellFormat{};
        out.dataType = 4;
        return;
    }
    format_->getCellFormat(out, column, row, false);
}

std::uint8_t List::cellFormatType(std::int32_t column, std::int32_t row) const {
    CellFormat format;
    getFormat(format, column, row);
    return format.dataType;
}

bool List::exceedsFixedSize(std::int32_t column, std::int32_t row) const {
    // The general bounds apply even without a format. The format's own limits come second, and a
    // maximum of 0 means no limit: with maxColumn 4, column 4 still fits and column 5 does not.
    if (!ListBounds::admitsColumn(column) || !ListBounds::admitsRow(row))
        return true;
    if (!format_)
        return false;
    return (format_->maxColumn() > 0 && format_->maxColumn() < column) ||
           (format_->maxRow() > 0 && format_->maxRow() < row);
}

void List::visitRange(std::int32_t column, std::int32_t row, std::int32_t width,
                      std::int32_t height) {
    if (!cellCallback_)
        return;
    // Both ends are inclusive and cut to the list. Column 2 with width 3 covers columns 2 to 4;
    // column -1 with width 3 covers 0 and 1.
    std::int32_t lastColumn = std::min(column + width - 1, columnExtent());
    std::int32_t lastRow = std::min(row + height - 1, rowExtent());
    for (std::int32_t c = std::max(column, 0); c <= lastColumn; ++c) {
        for (std::int32_t r = std::max(row, 0); r <= lastRow; ++r) {
            // Each cell gets a fresh value, so nothing carries over from the cell before. The
            // visit goes down one column before it moves to the next.
            TransientObject cell;
            getCell(c, r, cell);
            cellCallback_(cellCallbackData_, cell, c, r, 1);
        }
    }
}

// Defaults of the subclass operations

void List::storeReadCell(std::int32_t column, std::int32_t row, TransientObject& value) {
    setCell(column, row, value, false);
}

std::int32_t List::findIndexByName(std::int32_t, std::int32_t, const char*) {
    return -1;
}

void List::assignFrom(const List& other, bool keepComment) {
    // At this level just the format and the comment are taken over, each as an own copy.
    replaceFormat(new ListFormat(other.format_, dataType_), true);
    onFormatReplaced();
    if (!keepComment)
        setOwnComment(other.comment_);
}

void List::copyFrom(const List& other, bool keepComment) {
    // The temporary clone owns its format, comment and menu, so assignFrom works on a list that is
    // independent of the source. Releasing it drops the reference instead of deleting it outright.
    List* copy = other.clone(copyMode);
    assignFrom(*copy, keepComment);
    copy->releaseFrom(nullptr);
}

// Deletion

void List::prepareDelete(TolvaneObject* root) {
    // The destructor control runs before the base class starts its part of the deletion.
    runControl(destructorControl);
    TolvaneObject::prepareDelete(root);
}

void List::finishDelete() {
    // No member may be used after this call.
    delete this;
}
