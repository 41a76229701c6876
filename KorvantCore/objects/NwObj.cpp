/*
 * Keeps each object in two trees at once: location_ leads to the container that holds it, and
 * origin_ to the object it derives from, which lists it in derivatives_. Controls, 3D visibility
 * and observer methods run down the derivation through propagateToDerivatives. Copying goes
 * through cloneAndRepair, which clones, then relocates links by ObjFileReader's record of copies,
 * then repairs and connects observers; objects read from a file are relocated by saved numbers
 * instead. Deletion has two steps: prepareDelete runs over the object and what derives from it,
 * and finishDelete frees it once no use of it is running.
 */
#include "KorvantCore/objects/NwObj.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/Object3dSync.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/attributes/HierarchyWindows.h"
#include "KorvantCore/attributes/ObservingMethod.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/CDragDropData.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/ChildIndexStamp.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/MemberValueCopy.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/NwObjMembers.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/objects/ObjectNavigation.h"
#include "KorvantCore/objects/ObjectPath.h"
#include "KorvantCore/objects/ObjectWindows.h"
#include "KorvantCore/objects/ReadLinkTable.h"
#include "KorvantCore/objects/TypeFilterScope.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/CompileEntry.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/util/BlockPool.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/DeleteConfirmation.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/KeyboardState.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <string_view>
#include <unordered_set>
#include <vector>

XQHRuntimeClass NwObj::myXQHRuntimeClass = {&TolvaneObject::myXQHRuntimeClass, 0, 0, "NwObj",
                                            sizeof(NwObj)};
std::int32_t NwObj::classNumber = 0;

namespace {

constexpr std::uint32_t frameIntoItselfMessage = 8623;
constexpr std::uint32_t frameRecursivelyMessage = 8624;
constexpr std::uint32_t nameInFolderMessage = 8280;
constexpr std::uint32_t nameInFrameMessage = 9704;
constexpr std::uint32_t nameInDerivedMessage = 8323;
// matchesTypeFilter compares only this many bytes of a filter word, but still skips the whole
// word.
constexpr std::size_t maxFilterWord = 255;

// Answers null for null and for an object of another class alike, so the result of a lookup can be
// passed in unasked.
NwObj* asNwObj(Object* object) {
    return object && object->isKindOf(NwObj::Class()) ? static_cast<NwObj*>(object) : nullptr;
}

// Out of line, so that an object without controls, as every part a source makes mostly is,
// asks one field and saves no registers.
[[gnu::noinline]] void callConstructorControl(NwObj& object, IntActList& controls) {
    controls.callConstructorControl(object.getFrameOrFolder(), &object, false);
}

} // namespace

std::int64_t NwObj::liveCount_ = 0;
// One value for all objects. relocate reads it to decide whether an origin may be turned to its
// copy.
int NwObj::lastConstructionMode_ = 0;
// While set, copyControlsAndRecord leaves new copies out of the record, so copyOf cannot find
// them.
bool NwObj::creatingUnitsInBulk_ = false;

void NwObj::startInMode(NwObj* templateObject, int mode) {
    NwObj* t = templateObject;
    if (!t) {
        if (mode == modeCopy) {
            // About to be read: the file gives the coordinates.
            coordinates_.assign({unsetCoordinate, 0.0, unsetCoordinate});
        } else {
            // With no origin to take anything from, the object is a class, shown in 3D, and owns
            // both its 3D setting and its place.
            isClass_ = 1;
            flags_ |= flagShownIn3D | flagOwn3D | flagOwnPosition;
        }
        return;
    }
    switch (mode) {
    case modeDeriveClass:
        // Only the pointer is set here. The entry in the origin's list is made by
        // registerWithOrigin or setOrigin.
        origin_ = t;
        isClass_ = t->isClass_;
        break;
    case modeNewClass:
        isClass_ = 1;
        flags_ |= flagOwn3D | flagOwnPosition;
        origin_ = t->isClass_ ? t->origin_ : (t->origin_ ? t->origin_->origin_ : nullptr);
        break;
    case modeCopy:
        isClass_ = t->isClass_;
        origin_ = t->origin_;
        break;
    case modeDuplicate:
        isClass_ = t->isClass_;
        origin_ = t->origin_;
        // A duplicate keeps what the template owned. Without flagOwn3D it would take its 3D
        // visibility from the shared origin at the next propagateToDerivatives.
        flags_ |= t->flags_ & (flagOwn3D | flagOwnPosition);
        break;
    }
    takeFromTemplate(*t, mode);
}

// The mode is passed on to each copied list and method. Observer methods are added at index -1, in
// the order the template has them.
void NwObj::copyControlsAndRecord(NwObj& templateObject, int mode) {
    if (templateObject.controls_)
        controls_ = new IntActList(this, *templateObject.controls_, mode);
    // Registered once the copy is whole (connectObservers).
    for (std::int32_t i = 0; i < templateObject.observerMethodCount(); ++i)
        insertObserverMethod(new ObservingMethod(templateObject.observerMethodAt(i), this, mode),
                             -1);
    // Links between copied objects are later turned to the copies through this record.
    if (!creatingUnitsInBulk_)
        ObjFileReader::registerCopy(&templateObject, this);
}

// The order matters: script references and the origin's entry go first, then the derived objects,
// the controls and the observer methods, and only then is the container told to release the
// object. Members used by an earlier step must not be freed before it.
NwObj::~NwObj() {
    ReadLinkTable::forget(*this);
    Interpreter::voidReferencesTo(this);
    removeFromOrigin();
    // Derived objects take themselves out of derivatives_ as they die, so they must go while this
    // object and its list still stand.
    destroyDerivatives();
    freeControls();
    if (observerMethods_)
        destroyObserverMethods();
    if (location_)
        location_->release(this);
    // The engine lets go of the 3D object, and of all it keeps for it, while this object is
    // still there; the views are asked to redraw unless a controller is active and methods
    // are being dispatched, and otherwise keep the redraw requests they had.
    if (GraphObject* graphObject = GraphObjectRecord::take(this))
        if (Vantrix3dAPI* engine = Vantrix3dAPI::installed())
            engine->deleteObject(graphObject, !EventCtl::active() || !Interpreter::dispatching());
    --liveCount_;
    validity_ = 0;
}

const XQHRuntimeClass* NwObj::getClass() const {
    return &myXQHRuntimeClass;
}

// Counts the room the list has reserved, not the entries in use: with 5 derived objects in a list
// of capacity 7, seven pointers are added. Without a list or controls nothing is added for them.
std::size_t NwObj::memUsage() const {
    std::size_t bytes = TolvaneObject::memUsage();
    if (derivatives_)
        bytes += sizeof(DerivativeList) + sizeof(NwObj*) * derivatives_->capacity;
    if (controls_)
        bytes += controls_->memUsage();
    return bytes;
}

// The complement is computed as an int, so it is cast back to a byte before it clears the one
// flag; the other flags stay as they are.
void NwObj::setFlag(Flag flag, bool on) {
    if (on)
        flags_ |= flag;
    else
        flags_ &= static_cast<std::uint8_t>(~flag);
}

// Derived objects

void NwObj::makeRoomForDerivative() {
    // The header comes from the block pool and the items from the fast heap, so dropDerivativeList
    // must give each back to its own allocator. Only room is made here; count is left to the
    // caller.
    static_assert(sizeof(DerivativeList) <= 16, "headers are blocks of the 16-byte pool");
    if (!derivatives_)
        derivatives_ = ::new (allocBlock16()) DerivativeList{nullptr, 0, 0};
    DerivativeList& list = *derivatives_;
    if (list.count == list.capacity) {
        // Grows by a quarter plus two, so that an empty list grows as well: the capacities run 0,
        // 2, 4, 7, 10, 14. The reallocation moves the items, so no pointer into them may be kept
        // across this call.
        list.capacity += list.capacity / 4 + 2;
        list.items =
            static_cast<NwObj**>(BaseDLL::FastRealloc(list.items, sizeof(NwObj*) * list.capacity));
    }
}

// Takes constant time by moving the last entry into the gap, so the list keeps no order. From A,
// B, C, D, removing B at index 1 leaves A, D, C. origin_ itself is left set; a caller that ends
// the derivation clears it afterwards.
void NwObj::removeFromOrigin() {
    if (!origin_ || derivativeIndex_ < 0)
        return;
    DerivativeList& list = *origin_->derivatives_;
    NwObj* moved = list.items[--list.count];
    list.items[derivativeIndex_] = moved;
    moved->derivativeIndex_ = derivativeIndex_;
    // Must come after the entry was moved: when this object is the last one, moved is this object,
    // and the line before has just given it its old index again.
    derivativeIndex_ = -1;
    // The origin no longer asks this object whether a name is free.
    ChildIndexStamp::noteNameRelease();
}

// A negative index means not listed, so a second call adds no second entry.
void NwObj::registerWithOrigin() {
    if (origin_ && derivativeIndex_ < 0)
        origin_->addDerivative(this);
}

// Needs a list, which is dereferenced at once. Item 0 is taken each time because removeFromOrigin
// shrinks the list and moves its last entry forward; counting an index up would pass over the
// moved entries. An object that did not take itself out would keep the loop from ending.
void NwObj::destroyListedDerivatives() {
    // Each destroyed object takes itself out of the list.
    while (derivatives_->count > 0) {
        NwObj* derived = derivatives_->items[0];
        derived->destroyDerivatives();
        derived->destroyNow();
    }
    dropDerivativeList();
}

// The links are cut by hand and not through removeFromOrigin, which would reorder the list during
// the walk. The entries stay until the whole list is dropped at the end.
void NwObj::detachDerivatives() {
    if (!derivatives_)
        return;
    for (std::int32_t i = 0; i < derivatives_->count; ++i) {
        NwObj* derived = derivatives_->items[i];
        // The origin is cleared before becomeIndependent, so the object is already without an
        // origin when its values become its own.
        derived->origin_ = nullptr;
        derived->derivativeIndex_ = -1;
        derived->becomeIndependent();
        // Its own derived objects shared the same values: they follow its copies.
        derived->propagateToDerivatives();
    }
    dropDerivativeList();
}

// Gives the object its own copies of what it shared and then passes these down, so that its
// derived objects no longer hold anything shared with the former origin.
void NwObj::detachFromOrigin() {
    if (!origin_)
        return;
    removeFromOrigin();
    origin_ = nullptr;
    becomeIndependent();
    propagateToDerivatives();
}

void NwObj::takeDerivativesFrom(NwObj& old) {
    // The list is copied first because inheritFrom takes each object out of it. Walking A, B, C in
    // place, moving A would put C at index 0, the walk would go on at index 1 with B, and C would
    // be left behind.
    std::vector<NwObj*> moved;
    for (std::int32_t i = 0; i < old.derivativeCount(); ++i)
        moved.push_back(old.derivativeAt(i));
    for (NwObj* derived : moved)
        derived->inheritFrom(this, true);
    // Settings such as controls come down only now, after all moved objects are listed here.
    propagateToDerivatives();
}

// The 3D side is told after the link has changed. Observer methods are taken over only with
// takeSettings; controls are not passed on here, which takeDerivativesFrom makes up for with its
// closing propagateToDerivatives.
void NwObj::inheritFrom(NwObj* newOrigin, bool takeSettings) {
    setOrigin(newOrigin);
    Object3dSync::rederived(*this, newOrigin);
    if (takeSettings)
        inheritObserverMethods(newOrigin);
}

void NwObj::becomeIndependent() {
    // An object without an origin owns its place and its 3D setting, as one read so does.
    flags_ |= flagOwn3D | flagOwnPosition;
    // Entries marked as inherited would have nothing left to follow, so each becomes the object's
    // own.
    if (controls_)
        controls_->makeEveryEntryOwn();
    // The paths shared with the origin go with it.
    for (std::int32_t i = 0; i < observerMethodCount(); ++i)
        observerMethodAt(i)->makeOwn(nullptr);
}

// Needs a list, and leaves the listed objects untouched. Callers must have destroyed them or cut
// their links first, or they would keep an index into freed memory.
void NwObj::dropDerivativeList() {
    BaseDLL::FastFree(derivatives_->items);
    freeBlock16(derivatives_);
    derivatives_ = nullptr;
}

void NwObj::propagateToDerivatives() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivatives_->items[i];
        // A derived object that has controls merges them with those here, which may be null; if
        // inheritFrom answers false, its list is freed. One without controls gets a list only if
        // there is one here to derive from.
        if (derived->controls_) {
            if (!derived->controls_->inheritFrom(controls_))
                derived->freeControls();
        } else if (controls_) {
            derived->controls_ = new IntActList(derived, *controls_, modeDerive);
        }
        if (!derived->hasFlag(flagOwn3D))
            derived->setFlag(flagShownIn3D, hasFlag(flagShownIn3D));
        // The walk goes on below an object that owns its 3D setting too, since controls and
        // observer methods still pass through it.
        derived->propagateToDerivatives();
    }
    propagateObserverMethods();
}

// Copying member values

void NwObj::copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) {
    // From the source itself the values are copied directly, and a null source copies nothing.
    // Otherwise they are gathered along the chain of origins.
    if (fromSource) {
        if (source)
            MemberValueCopy::fromSource(*this, *source, members);
        return;
    }
    // Holds the origins from the nearest upwards and stops before source. For an object derived
    // from A, A from B and B from C, the source C gives A and B; a null source gives the whole
    // chain.
    std::vector<TolvaneObject*> origins;
    for (NwObj* above = origin_; above && above != source; above = above->origin_)
        origins.push_back(above);
    MemberValueCopy::alongOrigins(*this, origins, members);
}

bool NwObj::checkCanInsert(NwObj* object, bool, TransientObject& error) {
    // An object cannot hold itself, nor anything it already lies in: either would close a ring of
    // locations, and the walks up location_ would never end. A null object passes both tests.
    if (object == this) {
        error.setErrorId(frameIntoItselfMessage);
        return false;
    }
    if (object && liesIn(*object)) {
        error.setErrorId(frameRecursivelyMessage);
        return false;
    }
    return true;
}

// Deletion

bool NwObj::checkNotDeleted(bool showMessage) {
    if (!hasFlag(flagDeleted))
        return true;
    if (showMessage)
        ResMessage::loadUtf8(alreadyDeletedMessage).showErrorUtf8();
    return false;
}

void NwObj::deleteObject() {
    if (hasFlag(flagDeleted))
        return;
    // A root already set means that a deletion is under way and this call came from within it. The
    // object joins that deletion under its root and is not freed here.
    if (TolvaneObject* root = deletionRoot()) {
        prepareDelete(root);
        return;
    }
    // The 3D side is told once, for the object the deletion started with, while that object is
    // still whole.
    Object3dSync::deleted(*this);
    setDeletionRoot(this);
    prepareDelete(this);
    setDeletionRoot(nullptr);
    // While the object is in use it is not freed here, because the running use would return into
    // freed memory.
    if (busyCount() == 0)
        finishDelete();
}

void NwObj::prepareControlsAndDerivatives(TolvaneObject* root) {
    // The destructor control runs first, while the derived objects have not been prepared yet.
    if (controls_)
        controls_->callDestructorControl(getFrameOrFolder(), this);
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivatives_->items[i];
        // One already marked was reached another way, and preparing it again would call its
        // destructor control a second time.
        if (!derived->hasFlag(flagDeleted))
            derived->prepareDelete(root);
    }
}

// A call on an object not marked as deleted changes nothing. After a call that does free, this
// object no longer exists, so the caller must not touch it.
void NwObj::finishDelete() {
    if (!hasFlag(flagDeleted))
        return;
    // Deleted with its frame, whose deletion waits for another use, it goes with the frame:
    // freed now, it would take along what that use still works on.
    if (location_ && location_->hasFlag(flagDeleted))
        return;
    destroyDerivatives();
    destroyNow();
}

// The derived objects go while this one still has its full class; inside ~NwObj the parts of its
// subclasses are already gone. The object must come from new, and nothing of it may be used after
// the call.
void NwObj::destroyNow() {
    destroyDerivatives();
    delete this;
}

// Names and paths

const char* NwObj::getName() const {
    // Answers empty text rather than null, because relativePath reads the first character without
    // asking.
    return "";
}

bool NwObj::hasOwnName() const {
    return false;
}

bool NwObj::setName(const char*, int) {
    return false;
}

void NwObj::deleteMovables() {}

std::optional<std::string> NwObj::getPath() const {
    std::string path;
    ObjectPath::append(*this, path);
    return path;
}

std::uint32_t NwObj::appendPathTo(std::string& buffer, bool valueWanted) {
    if (valueWanted)
        return TolvaneObject::appendPathTo(buffer, valueWanted);
    ObjectPath::append(*this, buffer);
    return 0;
}

// Names are gathered from the inside out and joined in reverse, passing over unnamed objects and
// leaving out the ancestor. For Drill in Line in Plant, the ancestor Plant gives "Line.Drill". The
// object itself as ancestor gives an empty path, null gives the path from the very top, and one
// that is not above gives no value.
std::optional<std::string> NwObj::relativePath(const NwObj* ancestor) const {
    std::vector<const char*> names;
    const NwObj* object = this;
    for (; object && object != ancestor; object = object->location_)
        if (*object->getName())
            names.push_back(object->getName());
    if (object != ancestor)
        return std::nullopt;
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (!path.empty())
            path += '.';
        path += *name;
    }
    return path;
}

void NwObj::notifyRenamed(const char* oldName, const char* newName, int mode) {
    // Only modes 1 and 2 announce anything; 1 is passed on as a rename and 2 as another change of
    // path.
    if (mode != 1 && mode != 2)
        return;
    if (std::string_view(oldName) == newName)
        return;
    Object3dSync::renamed(*this, newName);
    // Both paths are built from the container, whose own path is the same before and after: in
    // "Plant.Line", Old to New gives "Plant.Line.Old" and "Plant.Line.New". Without a container
    // they start with a point.
    std::string locationPath = location_ ? location_->getPath().value_or("") : "";
    pathChanged(locationPath + "." + oldName, locationPath + "." + newName, mode == 1, this);
    if (controls_ && !isInClipboard())
        controls_->callRenameControl(location_, this, oldName, newName, mode == 1);
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivatives_->items[i];
        // An object without a name of its own answers to its origin's, so it is renamed too and
        // announces that under its own container. One with its own name ends the walk on its
        // branch.
        if (!derived->hasOwnName())
            derived->notifyRenamed(oldName, newName, mode);
    }
}

void NwObj::pathChanged(const std::string& oldPath, const std::string& newPath, bool isRename,
                        NwObj* changed) {
    // The changed object is passed over here because notifyRenamed calls its rename control
    // instead. Objects in the clipboard run no controls for either change.
    if (changed == this || !controls_ || isInClipboard())
        return;
    controls_->callChangePathControl(this, changed, oldPath.c_str(), newPath.c_str(), isRename);
}

// Containers

bool NwObj::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    // The name must be free here and in everything derived from here at any depth; one clash
    // anywhere refuses it.
    if (memberKind(name) != memberNone)
        return false;
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (!derivatives_->items[i]->canAddUserAttribute(name))
            return false;
    return true;
}

bool NwObj::canAdopt(NwObj*) {
    return false;
}

bool NwObj::adopt(NwObj*, bool) {
    return false;
}

void NwObj::release(NwObj*) {}

// An object that holds nothing visits only itself and hands back the function's answer.
bool NwObj::visitWith(const std::function<bool(NwObj*)>& function) {
    return function(this);
}

// True means that the walk was not broken off, which also holds when there is nothing to visit.
bool NwObj::forEachContained(const std::function<bool(NwObj*)>&) {
    return true;
}

List* NwObj::originList(List*, const char*) {
    return nullptr;
}

void NwObj::propagateShared(List*, const void*, void*, int) {}

void NwObj::propagateFormatChange(List*, ListFormat*, const FormatChange&) {}

List* NwObj::derivedList(const List&, NwObj&) {
    return nullptr;
}

void NwObj::childRenamed() {}

bool NwObj::isFrameOrFolder() const {
    // Every upward walk asks this at each level: the class is looked up once.
    const XQHRuntimeClass* kind = getClass();
    return kind->isKindOf(NwObjFolder::Class()) || kind->isKindOf(Network::Class());
}

// Climbs until the next container is a folder or there is none. For Drill in Line in Plant in a
// folder it answers Plant; for Drill directly in a folder, null, as the topmost object is then no
// frame.
NwObj* NwObj::topFrame() {
    NwObj* object = this;
    while (object->location_ && !object->location_->isKindOf(NwObjFolder::Class()))
        object = object->location_;
    return object->isKindOf(Network::Class()) ? object : nullptr;
}

// Unlike location_, this passes over containers that are neither frame nor folder. It starts above
// the object, so a frame does not answer itself; getFrameOrFolder does.
NwObj* NwObj::getLocation() const {
    NwObj* object = location_;
    while (object && !object->isFrameOrFolder())
        object = object->location_;
    return object;
}

NwObj* NwObj::getFrameOrFolder() {
    return isFrameOrFolder() ? this : getLocation();
}

// Never null: if no object on the chain is a class, the topmost origin is answered.
NwObj* NwObj::inqClass() {
    NwObj* object = this;
    while (!object->isClass_ && object->origin_)
        object = object->origin_;
    return object;
}

// The search starts at the container, so an object does not lie in itself.
bool NwObj::liesIn(const NwObj& container) const {
    for (const NwObj* above = location_; above; above = above->location_)
        if (above == &container)
            return true;
    return false;
}

bool NwObj::isInClipboard() const {
    // Each folder met on the way up replaces the one before, so the outermost decides. The object
    // itself counts if it is a folder.
    const NwObj* outermostFolder = nullptr;
    for (const NwObj* object = this; object; object = object->location_)
        if (object->isKindOf(NwObjFolder::Class()))
            outermostFolder = object;
    return outermostFolder && static_cast<const NwObjFolder*>(outermostFolder)
                                  ->hasFolderFlag(NwObjFolder::folderClipboard);
}

// Controls

IntActList& NwObj::ensureControls() {
    // Made on first use. A derived object starts from its origin's list if there is one; an object
    // without an origin owns every entry, the same state becomeIndependent brings about.
    if (!controls_)
        controls_ = origin_ && origin_->controls_
                        ? new IntActList(this, *origin_->controls_, 0)
                        : new IntActList(this, origin_ ? 0 : IntActList::allOwn);
    return *controls_;
}

void NwObj::freeControls() {
    delete controls_;
    controls_ = nullptr;
}

void NwObj::runConstructorCtrl() {
    if (controls_)
        callConstructorControl(*this, *controls_);
}

// Both words are written in either case, so the caller need not clear them first.
void NwObj::getControlsState(std::uint64_t (&state)[2]) {
    if (controls_) {
        controls_->controlsInUse(state);
        return;
    }
    state[0] = state[1] = 0;
}

// Null stands for no controls, no entry or a void entry alike; only an entry with content is
// resolved.
MethodCore* NwObj::findControlMethod(int index) {
    if (!controls_)
        return nullptr;
    const PathVar* entry = controls_->entry(index);
    if (!entry || entry->isVoid())
        return nullptr;
    return controls_->findControlMethod(*entry, this);
}

// Persistence

void NwObj::setOrigin(NwObj* origin) {
    // The same origin is left alone, so this call does not list an object whose pointer was merely
    // set; registerWithOrigin does that.
    if (origin == origin_)
        return;
    // Must run while origin_ still names the old origin, whose list it edits. Only links change
    // here: values and settings are the caller's part.
    removeFromOrigin();
    origin_ = origin;
    if (origin_)
        origin_->addDerivative(this);
}

// Looks up the chain for the nearest origin that is a class or lies in originFrame. If a child
// derives from X in some other frame, and X from class M, the child is derived from M directly
// from then on. With neither on the chain the new origin is null.
void NwObj::redefineInheritanceWithin(const NwObj* originFrame) {
    auto liesInOriginFrame = [originFrame](const NwObj* object) {
        return originFrame && object->liesIn(*originFrame);
    };
    NwObj* newOrigin = origin_;
    while (newOrigin && !newOrigin->isClass() && !liesInOriginFrame(newOrigin))
        newOrigin = newOrigin->origin_;
    // Without an origin frame the early return is not taken, so the objects contained further down
    // are still visited even if this one keeps its origin.
    if (!originFrame) {
        if (location_ && location_->isKindOf(NwObjFolder::Class()))
            isClass_ = 1;
    } else if (newOrigin == origin_) {
        // Already derived from inside the new origin: so is everything below.
        return;
    }
    redefineInheritanceTo(newOrigin);
}

void NwObj::redefineInheritanceTo(NwObj* newOrigin) {
    if (newOrigin != origin_) {
        // The values are copied before the origin changes, because they are gathered from the
        // origins between this object and the new one. After setOrigin those could no longer be
        // reached through origin_.
        std::unique_ptr<MemberList> members = memberTable();
        copyMemberValuesFrom(newOrigin, *members, false);
        setOrigin(newOrigin);
        if (!newOrigin)
            becomeIndependent();
    }
    // What a frame holds must derive from inside the frame's own origin or from a class, so its
    // contents are fitted to origin_, by now the new one.
    if (!isKindOf(Network::Class()))
        return;
    forEachContained([this](NwObj* child) {
        child->redefineInheritanceWithin(origin_);
        return true;
    });
}

bool NwObj::takesAlong(NwObj* object) {
    if (!object)
        return false;
    // Reaches everything contained in or derived from this object, in any mix of the two, starting
    // with the object itself. The list of pending objects replaces recursion, so a deep structure
    // does not use up the stack.
    std::vector<NwObj*> pending{this};
    std::unordered_set<NwObj*> reached{this};
    auto reach = [&](NwObj* next) {
        // insert reports whether the object is new. One met before is not queued again, so the
        // walk ends even where damaged links form a ring.
        if (reached.insert(next).second)
            pending.push_back(next);
        // True lets forEachContained go on to the next object.
        return true;
    };
    while (!pending.empty()) {
        NwObj* next = pending.back();
        pending.pop_back();
        if (next == object) {
            consoleWrite(("NwObj: circular origin in " + std::string(getName()) + "\n").c_str(),
                         consolePrint);
            return true;
        }
        next->forEachContained(reach);
        for (std::int32_t i = 0; i < next->derivativeCount(); ++i)
            reach(next->derivativeAt(i));
    }
    return false;
}

// Follows one kind of link upwards from start, chosen by the member pointer, and asks whether it
// arrives at this object. It must be called before the link is set, since a ring not passing
// through this object would never end the walk.
bool NwObj::leadsBackTo(NwObj* start, NwObj* NwObj::*link, const char* what) const {
    NwObj* object = start;
    while (object && object != this)
        object = object->*link;
    if (!object)
        return false;
    std::string line =
        "NwObj: circular " + std::string(what) + " in " + std::string(getName()) + "\n";
    consoleWrite(line.c_str(), consolePrint);
    return true;
}

void NwObj::relocate() {
    // A number of 0 means that no link was saved, which leads to the branches for copied objects.
    const ReadLinkTable::Numbers numbers = ReadLinkTable::take(*this);
    if (numbers.origin != 0) {
        NwObj* read = asNwObj(ObjFileReader::lookupSavedObject(numbers.origin));
        // A damaged file may name an origin that derives from this object, or that lies inside
        // it or inside an object derived from it: the walks up the origins would never end, or
        // deleting either one would delete the other again. Or one of another class, which no
        // object derives from (a derived object is a clone of its origin). The object stays
        // without origin.
        if (read && (read->getClass() != getClass() || takesAlong(read)))
            read = nullptr;
        setOrigin(read);
    } else if (origin_ &&
               (lastConstructionMode_ == modeCopy || lastConstructionMode_ == modeDuplicate)) {
        // An origin copied along is replaced by its copy; one outside the copy stays.
        NwObj* copied = asNwObj(ObjFileReader::copyOf(origin_));
        if (copied && copied != this)
            setOrigin(copied);
    }
    if (numbers.location != 0) {
        NwObj* read = asNwObj(ObjFileReader::lookupSavedObject(numbers.location));
        // A damaged file may name a location that cannot hold this object, which the repairs
        // after loading may delete, or one other than the folder that read the object and holds
        // it, which would leave it in a list it no longer knows of. Likewise a location inside
        // this object: paths would never end.
        if (!location_)
            location_ = read && read->canBeLocation(*this) &&
                                !leadsBackTo(read, &NwObj::location_, "location")
                            ? read
                            : nullptr;
    } else if (location_) {
        // A container copied along is replaced by its copy; one outside the copied set has no
        // record, so the link stays.
        if (NwObj* copied = asNwObj(ObjFileReader::copyOf(location_)))
            location_ = copied;
    }
    // Controls and observer methods follow last, when origin_ and location_ have their final
    // values.
    if (controls_)
        controls_->relocate();
    for (std::int32_t i = 0; i < observerMethodCount(); ++i)
        observerMethodAt(i)->relocate();
}

EventCtl* NwObj::getEventCtl() const {
    return EventCtl::controllerOf(*this);
}

void NwObj::afterLoad(int phase) {
    // Phase 0 puts this object's own state in order. Other phases look at its derived objects and
    // up its origins, and rely on the flags that phase 0 set.
    if (phase == 0) {
        repairObserverMethodsAfterLoad();
        if (!origin_) {
            // Without an origin there is nothing to inherit from, so the object must own its 3D
            // setting and its place; a place it did not own is reset.
            flags_ |= flagOwn3D;
            if (!hasFlag(flagOwnPosition)) {
                flags_ |= flagOwnPosition;
                coordinates_.assign({});
            }
        } else if (!isClass_ && !hasFlag(flagOwnPosition) && origin_->isClass_ &&
                   takesClassPosition()) {
            // The class's position is copied once and then marked as the object's own, so a second
            // pass does not copy it again.
            x_ = origin_->x_;
            y_ = origin_->y_;
            coordinates_.set(&Coordinates::z, origin_->coordinates_->z);
            flags_ |= flagOwnPosition;
        }
        // Outside frames an unset position in space becomes the origin of space; a class keeps
        // its height, scaled from pixels.
        if (coordinates_->x == unsetCoordinate) {
            const double z = isClass_ && coordinates_->z != unsetCoordinate
                                 ? coordinates_->z * defaultScale
                                 : 0.0;
            coordinates_.assign({0.0, 0.0, z});
        }
        return;
    }
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivatives_->items[i];
        // Such an entry is only reported on the console; the list stays as it is.
        if (!derived->isValid() || derived->origin_ != this) {
            std::string line = "NwObj: invalid derivate in " + getPath().value_or("") + "\n";
            consoleWrite(line.c_str(), consolePrint);
        }
    }
    if (origin_ && hasFlag(flagShownIn3D)) {
        // One hidden object anywhere above is enough, so the walk stops at the first. This holds
        // even for an object that owns its 3D setting.
        for (NwObj* above = origin_; above; above = above->origin_) {
            if (above->hasFlag(flagShownIn3D))
                continue;
            // A class not shown in 3D hides everything derived from it.
            setFlag(flagShownIn3D, false);
            propagateToDerivatives();
            break;
        }
    }
}

void NwObj::repairAfterCopy() {}

std::optional<NwObj::Pair> NwObj::dialogPosition() const {
    return std::nullopt;
}

std::optional<NwObj::Pair> NwObj::dialogSize() const {
    return std::nullopt;
}

void NwObj::setDialogPosition(std::optional<Pair>) {}

void NwObj::setDialogSize(std::optional<Pair>) {}

// The object's own position comes first, then the nearest origin that has one.
std::optional<NwObj::Pair> NwObj::inheritedDialogPosition() const {
    for (const NwObj* object = this; object; object = object->origin())
        if (std::optional<Pair> position = object->dialogPosition())
            return position;
    return std::nullopt;
}

std::optional<NwObj::Pair> NwObj::inheritedDialogSize() const {
    for (const NwObj* object = this; object; object = object->origin())
        if (std::optional<Pair> size = object->dialogSize())
            return size;
    return std::nullopt;
}

bool NwObj::openDialog(bool show) {
    ObjectDialogWindows* windows = ObjectDialogWindows::installed();
    // Access is asked only if there are dialog windows to open, so without them this answers false
    // before any check.
    return windows && checkAccess(show) && windows->openDialog(*this, show);
}

void NwObj::closeDialog() {
    if (ObjectDialogWindows* windows = ObjectDialogWindows::installed())
        windows->closeDialog(*this);
}

void NwObj::closeDialogApplying(bool apply) {
    ObjectDialogWindows* windows = ObjectDialogWindows::installed();
    if (!windows || !windows->hasDialog(*this))
        return;
    // Applying comes before closing, because the entries are read from a dialog that must still be
    // open.
    if (apply)
        windows->dialogEvent(*this, ObjectDialogWindows::dialogApply);
    windows->dialogEvent(*this, ObjectDialogWindows::dialogClose);
}

bool NwObj::refreshOpenDialog() {
    // False tells the caller that no dialog was there to fill.
    ObjectDialogWindows* windows = ObjectDialogWindows::installed();
    if (!windows || !windows->hasDialog(*this))
        return false;
    windows->dialogEvent(*this, ObjectDialogWindows::dialogFill);
    return true;
}

bool NwObj::showAttributeDialog() {
    ObjectDialogWindows* windows = ObjectDialogWindows::installed();
    return windows && windows->openAttributeList(*this);
}

bool NwObj::hasOpenDialog() const {
    ObjectDialogWindows* windows = ObjectDialogWindows::installed();
    return windows && windows->hasDialog(*this);
}

void NwObj::appendToList(List& list, std::int32_t row, int depth) {
    constexpr std::size_t longestText = 254;
    // Depth 2 turns "Drill" into "--Drill", and a negative depth adds no dashes. The dashes count
    // towards the longest text.
    std::string text(static_cast<std::size_t>(std::max(depth, 0)), '-');
    text += getName() ? getName() : "";
    BaseDLL::CutUtf8(text, longestText);
    TransientObject value;
    value.setString(text.c_str());
    list.setCell(1, row, value, true);
}

std::optional<NwObj::Rect> NwObj::getIconRect(bool) const {
    return std::nullopt;
}

NwObj* NwObj::hitTest(std::int32_t x, std::int32_t y) {
    const std::optional<Rect> rect = getIconRect(true);
    // The right and bottom edges lie outside: with left 10 and right 20, x from 10 to 19 hits.
    // Without a rectangle nothing does.
    const bool inside =
        rect && x >= rect->left && x < rect->right && y >= rect->top && y < rect->bottom;
    return inside ? this : nullptr;
}

MatToken* NwObj::unitAt(std::int32_t, std::int32_t) const {
    return nullptr;
}

void NwObj::updateDisplay(const DrawRecord&) {}

namespace {

// In a frame, x and y in space follow the 2D position by the frame's 3D scale from its axes
// origin (y up where 2D runs down); z stays. Nothing outside frames.
void coordinatesFrom2D(NwObj& object) {
    NwObj* location = object.location();
    if (!location || !location->isKindOf(Network::Class()))
        return;
    // With a scale of 0.1 and the axes origin at (100, 200), an object at (150, 180) gets x = 50 *
    // 0.1 = 5 and y = 20 * 0.1 = 2. A height not set yet becomes 0.
    const auto& frame = static_cast<const Network&>(*location);
    const double scale = frame.scaleFactor();
    const NwObj::Pair origin = frame.axesOrigin();
    const double z = object.coordinateZ() == NwObj::unsetCoordinate ? 0.0 : object.coordinateZ();
    // In reals: a position far across the range lies beyond the integers from the origin.
    object.setCoordinates((double(object.positionX()) - origin.first) * scale,
                          (double(origin.second) - object.positionY()) * scale, z);
}

} // namespace

// With `markOwn` the position becomes the object's own, and in a frame its coordinates in space
// follow it, in the 3D side too.
void NwObj::setPosition(std::int32_t x, std::int32_t y, bool, bool markOwn) {
    // Both comparisons are made before anything is assigned, and observers are told only after
    // both values are in place, so an observer of x already sees the new y.
    bool movedX = x != x_;
    bool movedY = y != y_;
    x_ = x;
    y_ = y;
    if (markOwn) {
        coordinatesFrom2D(*this);
        flags_ |= flagOwnPosition;
    }
    // The id of a watched member carries the class number in its upper 16 bits and the member in
    // its lower: class 3 and member 7 give 196615.
    if (movedX)
        notifyObservers((classNumber << 16) + xPosMemberId);
    if (movedY)
        notifyObservers((classNumber << 16) + yPosMemberId);
    // Sent last, when the coordinates in space have been worked out anew. A position that is not
    // the object's own leaves the 3D side alone.
    if (markOwn)
        Object3dSync::submitPosition(*this);
}

void NwObj::moveBy(std::int32_t dx, std::int32_t dy) {
    setPosition(x_ + dx, y_ + dy, true, true);
}

void NwObj::rescale(double ratio) {
    // Casting a null location gives null as well, so an object outside any frame keeps its
    // position.
    auto* frame = dynamic_cast<Network*>(getLocation());
    if (!frame)
        return;
    const Pair about = frame->getAxesOrigin();
    // The axes origin is the fixed point of the scaling. The result is marked as the object's own,
    // so the coordinates in space follow.
    setPosition(Network::scaledAbout(x_, about.first, ratio),
                Network::scaledAbout(y_, about.second, ratio), true, true);
}

bool NwObj::open() {
    return openDialog(true);
}

void NwObj::executeCommand(ObjCommand& command) {
    // Taken before any control runs, so each case decides by the selection as it was when the
    // command arrived.
    const bool selected = hasFlag(flagSelected);
    // A select control takes the selection over; deselecting needs none.
    const auto selectUnlessControlled = [this] {
        if (!controls_ || !controls_->callSelectControl(this))
            setFlag(flagSelected, true);
    };
    switch (command.kind) {
    case ObjCommand::input:
        // Input toggles the selection, whereas the select command below asks the control even if
        // the object is already selected.
        if (selected)
            setFlag(flagSelected, false);
        else
            selectUnlessControlled();
        break;
    case ObjCommand::doubleClick:
    case ObjCommand::openInPlace:
        if (KeyboardState::altHeld())
            ObjectWindows::showDialog(*this);
        else
            open();
        break;
    case ObjCommand::openSelected:
        if (selected)
            open();
        break;
    case ObjCommand::showAttributes:
        if (selected)
            showAttributeDialog();
        break;
    case ObjCommand::showStructure:
    case ObjCommand::showInheritance:
        if (selected)
            HierarchyWindows::openFor(*this, command.kind == ObjCommand::showStructure
                                                 ? HierarchyWindows::structureTree
                                                 : HierarchyWindows::derivationTree);
        break;
    case ObjCommand::renameSelected:
        if (selected) {
            rename();
            // The only case that sets an answer; it tells the sender that a selected object took
            // the renaming.
            command.answer = 1;
        }
        break;
    case ObjCommand::select:
        selectUnlessControlled();
        break;
    case ObjCommand::deselect:
        setFlag(flagSelected, false);
        break;
    case ObjCommand::deleteSelection:
        if (selected)
            DeleteConfirmation::deleteWithConfirmation(*this);
        break;
    case ObjCommand::showClassInTree:
        if (selected)
            ObjectNavigation::showClassInTree(*this);
        break;
    case ObjCommand::showOriginInLocation:
        if (selected)
            ObjectNavigation::showOriginInLocation(*this);
        break;
    case ObjCommand::openClass:
        // A class has no other class to show, so the command does nothing for it.
        if (!selected || isClass())
            break;
        if (KeyboardState::shiftHeld())
            ObjectNavigation::showClassInTree(*this);
        else
            ObjectNavigation::openClass(*this);
        break;
    case ObjCommand::openOrigin:
        if (!selected || !origin_)
            break;
        if (KeyboardState::shiftHeld())
            ObjectNavigation::showOriginInLocation(*this);
        else
            ObjectNavigation::openOrigin(*this, false);
        break;
    default:
        break;
    }
}

bool NwObj::onDrop(const CDragDropData& drop, Pair, int mode, std::string* hint) {
    if (mode == dropModeCopy || !controls_)
        return false;
    // Without a hint the drop is carried out. With one the caller only asks whether a drop would
    // be taken, and the control is looked up but not called.
    if (!hint)
        return controls_->callDragDropControl(this, drop);
    const MethodCore* method = controls_->resolvedControlMethod(IntActList::dragDropControl, this);
    if (!method)
        return false;
    // The first parameter's type decides what is accepted. A method without parameters counts as
    // void and so reaches the default case.
    const std::uint8_t kind = method->parameterCount() > 0
                                  ? method->parameterKind(0)
                                  : static_cast<std::uint8_t>(TransientObject::kindVoid);
    bool accepts = false;
    switch (kind) {
    case TransientObject::kindString:
        accepts = true;
        break;
    case TransientObject::kindObject:
        // A single object parameter cannot hold several, so a drop of two objects is refused here,
        // while an array parameter would take them.
        accepts = drop.objects().size() == 1;
        break;
    case TransientObject::kindArray:
        accepts = drop.kind() == CDragDropData::Kind::objects;
        break;
    default:
        // The control takes the drop but says nothing of it.
        hint->clear();
        return true;
    }
    if (!accepts)
        return false;
    *hint = loadResourceStringUtf8(dragDropControlHint);
    return true;
}

// Copies

NwObj* NwObj::cloneAndRepair(NwObj* object, int mode) {
    // Entries left from an earlier copy would turn links to the objects of that copy, so the
    // record starts empty.
    ObjFileReader::clearCopies();
    NwObj* copy = object->cloneObject(mode);
    if (copy) {
        copy->resetLinks();
        // Every object copied along links the copies of what was copied with it; containers
        // relocate what they hold, and a second pass would map copies again.
        copy->relocate();
        // Runs only after the whole copy has been relocated, so repairs and observers find links
        // that already lead to the copies.
        copy->visitWith([](NwObj* copied) {
            copied->repairAfterCopy();
            copied->connectObservers(0);
            return true;
        });
    }
    // The record held addresses of this copy only.
    ObjFileReader::clearCopies();
    return copy;
}

// Names and type filters

bool NwObj::isControlMemberName(const char* name) {
    const ZYQ_TableStringEntry* entry = ZYQ_TableStringEntry::find(name);
    const MemberRow* row = entry ? members.find(entry) : nullptr;
    // Control members are recognised by their id alone, so the ids between firstControl and
    // lastControl must belong to controls and no others.
    return row && row->id >= NwObjMember::firstControl && row->id <= NwObjMember::lastControl;
}

NwObj* NwObj::findDerivedUsing(const ZYQ_TableStringEntry* name) const {
    // Depth first: each derived object, then what derives from it.
    std::function<NwObj*(const NwObj&, bool)> search = [&](const NwObj& object, bool firstLevel) {
        for (std::int32_t i = 0; i < object.derivativeCount(); ++i) {
            NwObj* derived = object.derivativeAt(i);
            // A directly derived object with its own name is not asked itself, but what derives
            // from it still is. At deeper levels an own name makes no difference.
            bool passedOver = firstLevel && derived->hasOwnName();
            if (!passedOver && derived->location_ && derived->location_->findChild(name))
                return derived;
            if (NwObj* deeper = search(*derived, false))
                return deeper;
        }
        // The cast keeps the lambda's return type the same at every return; a bare nullptr would
        // have a type of its own and not compile.
        return static_cast<NwObj*>(nullptr);
    };
    return search(*this, true);
}

bool NwObj::acceptsAsName(const char* name, int mode) {
    // Stored names are taken unchecked. Other modes check the name, null counting as empty text,
    // and only mode 1 shows why it was refused.
    if (mode == storedName)
        return true;
    const char* text = name ? name : "";
    const std::uint32_t refusal = checkIdentifierName(text);
    if (refusal && mode == 1)
        ResMessage::loadUtf8With1(refusal, MsgArg::fromString(text)).showErrorUtf8();
    return refusal == 0;
}

bool NwObj::confirmNewAttributeName(const ZYQ_TableStringEntry* name, bool interactive) {
    NwObj* container = location_;
    if (!container || !container->isFrameOrFolder())
        return true;
    // Only the container itself is asked: its derived containers have their own scopes.
    DerivativeList* hidden = container->derivatives_;
    container->derivatives_ = nullptr;
    bool free = container->canAddUserAttribute(name);
    // Restored before any message or return: left null, the list would be lost and the derived
    // objects cut off from later changes and from deletion.
    container->derivatives_ = hidden;
    if (!free) {
        if (interactive)
            ResMessage::loadUtf8With1(container->isKindOf(NwObjFolder::Class())
                                          ? nameInFolderMessage
                                          : nameInFrameMessage,
                                      MsgArg::fromString(name->getText()))
                .showErrorUtf8();
        return false;
    }
    // The container itself is free of the name; now every place that holds a derived object is
    // searched for it.
    NwObj* user = findDerivedUsing(name);
    if (!user)
        return true;
    if (interactive) {
        // The location is there, because findDerivedUsing answers only objects whose container it
        // has searched.
        std::string where = user->location_->getPath().value_or("");
        // Showing the place is the dialogs' part; the answer does not change the refusal.
        ResMessage::loadUtf8With1(nameInDerivedMessage, MsgArg::fromString(where.c_str()))
            .askYesNoUtf8();
    }
    return false;
}

bool NwObj::matchesTypeWord(const NwObj& object, std::string_view word, TypeFilterScope& scope) {
    if (word == "Method")
        return object.isKindOf(Method::Class());
    if (word == ":Class")
        return object.isClass();
    // A station's workplace, a transporter's destination: a node with importers, one whose
    // carrier holds units.
    if (word == ":Importer" || word == ":MatCarrier") {
        const auto* node = dynamic_cast<const Node*>(&object);
        if (!node)
            return false;
        return word == ":Importer" ? node->importers() != nullptr
                                   : dynamic_cast<const MatCarrier*>(node->getCarrier()) != nullptr;
    }
    if (word == ":Table") {
        // A data object is judged by the type of its value, other objects below by what their
        // carrier is.
        if (object.isKindOf(NwData::Class()))
            return FreeAttr::isListType(static_cast<const NwData&>(object).valueAttribute().type());
        const auto* node = dynamic_cast<const Node*>(&object);
        return node && node->getCarrier() && node->getCarrier()->isKindOf(List::Class());
    }
    if (word == ":SensorDestination")
        return scope.isSensorDestination(object);
    if (word == ":3D") {
        Vantrix3dAPI* engine = Vantrix3dAPI::installed();
        return engine && engine->has3DObject(const_cast<NwObj*>(&object));
    }
    // Words without a special meaning are class names. The view may end in the middle of the
    // filter, so a terminated copy is made for the lookup.
    return object.getClass()->isKindOf(std::string(word).c_str());
}

NwObj* NwObj::matchesTypeFilter(NwObj* context, const char* path, const char* filter) {
    if (!context)
        return nullptr;
    PathVar* value = PathVar::create();
    value->assignText(path ? path : "");
    NwObj* object = value->resolveObject(context->getFrameOrFolder());
    // The path value is freed before any later return, since nothing below needs it.
    PathVar::destroy(value);
    if (!object || !filter || !*filter)
        return object;
    TypeFilterScope scope(context->getFrameOrFolder());
    // Plain words are alternatives, of which one must match; "!" rules out and "&" demands.
    // "Method;:Table;!:Class" takes a method or a table that is not a class. With marked words
    // alone, such as "!:Class", accepting stays false and whatever was not ruled out passes.
    bool accepting = false;
    bool accepted = false;
    std::string_view words(filter);
    while (!words.empty()) {
        std::size_t end = std::min(words.find(';'), words.size());
        std::string_view word = words.substr(0, std::min(end, maxFilterWord));
        // Removes the word and its separator. The last word has no separator, so the step is held
        // at the length that is left.
        words.remove_prefix(std::min(end + 1, words.size()));
        if (word.empty())
            continue;
        char mark = word.front();
        if (mark == '!' || mark == '&') {
            bool matches = matchesTypeWord(*object, word.substr(1), scope);
            if (mark == '!' ? matches : !matches)
                return nullptr;
            continue;
        }
        accepting = true;
        accepted = accepted || matchesTypeWord(*object, word, scope);
    }
    return !accepting || accepted ? object : nullptr;
}

void NwObj::onTriggerValue(Trigger&, const TransientObject&, double) {}
