#include "KorvantCore/objects/NwObj.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/ChildIndexStamp.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/NwObjMembers.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/RunningChain.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/BlockPool.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/EncodedTextFile.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/TextFileWriter.h"
#include "platform/paths/FileReplacement.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <vector>

XQHRuntimeClass NwObj::myXQHRuntimeClass = {&TolvaneObject::myXQHRuntimeClass, 0, 0, "NwObj",
                                            sizeof(NwObj)};
std::int32_t NwObj::classNumber = 0;

namespace {

constexpr std::uint32_t outsideFrameMessage = 8512;
constexpr std::uint32_t notInFormulasMessage = 8518;
constexpr std::uint32_t invalidIdentifierMessage = 8322;
constexpr std::uint32_t unknownIdentifierMessage = 9174;
constexpr std::uint32_t notFrameOrFolderMessage = 8381;
constexpr std::uint32_t frameIntoItselfMessage = 8623;
constexpr std::uint32_t frameRecursivelyMessage = 8624;
constexpr std::uint32_t cannotCreateMessage = 8277;
constexpr std::uint32_t primitiveMessage = 8775;
constexpr std::uint32_t createdOutsideMessage = 8777;
constexpr std::uint32_t notAdoptedMessage = 8338;
constexpr std::uint32_t onlyLibraryObjectsMessage = 8776;
constexpr std::uint32_t invalidCodePageMessage = 8340;
constexpr std::uint32_t cannotOpenFileMessage = 8369;
constexpr std::uint32_t expectingVariableMessage = 8189;
constexpr std::uint32_t nameInFolderMessage = 8280;
constexpr std::uint32_t nameInFrameMessage = 9704;
constexpr std::uint32_t nameInDerivedMessage = 8323;
constexpr std::size_t maxFilterWord = 255;
constexpr int utf8CodePage = 65001;
constexpr int ansiCodePage = 0;
// Version numbers of files: major × 1000000 + minor × 1000 + patch.
constexpr int versionFactor = 1000;

const char* memberName(const MemberAccess& request) {
    return request.name ? request.name->getText() : "";
}

void setMessage(TransientObject& result, std::uint32_t message) {
    result.setError(message, ResMessage::loadUtf8(message).formatUtf8());
}

void setMessageWith(TransientObject& result, std::uint32_t message, const char* argument) {
    result.setError(message,
                    ResMessage::loadUtf8With1(message, MsgArg::fromString(argument)).formatUtf8());
}

// Integers, booleans and the numeric kinds alike.
double numberOf(const TransientObject& value) {
    std::uint8_t kind = value.getKind();
    if (kind == TransientObject::kindInteger || kind == TransientObject::kindBoolean)
        return value.getInteger();
    return value.getNumber();
}

// A pixel coordinate; values beyond the 32-bit range are clamped, so that range checks see
// them outside, and a value that is no number is outside as well.
std::int32_t toPixel(double number) {
    if (std::isnan(number))
        return -1;
    return static_cast<std::int32_t>(std::clamp(number, -2147483648.0, 2147483647.0));
}

std::int32_t pixelOf(const TransientObject& value) {
    return toPixel(numberOf(value));
}

bool booleanArgument(const MemberAccess& request, std::int32_t index, bool fallback) {
    return request.argumentCount > index ? request.arguments[index]->getInteger() != 0 : fallback;
}

const char* stringArgument(const MemberAccess& request, std::int32_t index) {
    const char* text =
        request.argumentCount > index ? request.arguments[index]->getString() : nullptr;
    return text ? text : "";
}

NwObj* objectArgument(const MemberAccess& request, std::int32_t index) {
    return request.argumentCount > index ? request.arguments[index]->getObjectIfObject() : nullptr;
}

bool isFolder(const NwObj* object) {
    return object && object->isKindOf(NwObjFolder::Class());
}

NwObj* asNwObj(Object* object) {
    return object && object->isKindOf(NwObj::Class()) ? static_cast<NwObj*>(object) : nullptr;
}

// The version of the file being read as major × 1000000 + minor × 1000 + patch.
int loadedFileVersion(const ObjFileReader& reader) {
    return (reader.majorVersion() * versionFactor + reader.minorVersion()) * versionFactor +
           reader.patchLevel();
}

// "ansi", a number, or the UTF-8 default; -1 for anything else.
int codePageOf(const char* text) {
    if (!*text)
        return utf8CodePage;
    int codePage = -1;
    if (parseEncodingKeyword(text, codePage))
        return codePage;
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "ansi")
        return ansiCodePage;
    char* end = nullptr;
    long number = std::strtol(text, &end, 10);
    return *end == 0 && number >= 0 && number <= 65535 ? static_cast<int>(number) : -1;
}

} // namespace

std::int64_t NwObj::liveCount_ = 0;
int NwObj::lastConstructionMode_ = 0;
bool NwObj::creatingUnitsInBulk_ = false;

// The objects derived from one object. The header is a block of the 16-byte pool, the items live
// on the fast heap.
struct NwObj::DerivativeList {
    NwObj** items;
    std::int32_t count;
    std::int32_t capacity;
};

NwObj::NwObj(NwObj* templateObject, int mode) {
    ++liveCount_;
    lastConstructionMode_ = mode;
    NwObj* t = templateObject;
    if (!t) {
        if (mode == modeCopy) {
            // About to be read: the file gives the coordinates.
            coordinateX_ = coordinateZ_ = unsetCoordinate;
        } else {
            isClass_ = 1;
            flags_ |= flagShownIn3D | flagOwn3D | flagOwnPosition;
        }
        return;
    }
    switch (mode) {
    case modeDerive:
        origin_ = t;
        break;
    case modeDeriveClass:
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
        flags_ |= t->flags_ & (flagOwn3D | flagOwnPosition);
        break;
    }
    if (origin_)
        origin_->addDerivative(this);
    if (t->controls_)
        controls_ = new IntActList(this, *t->controls_, mode);
    location_ = t->location_;
    flags_ |= t->flags_ & flagShownIn3D;
    x_ = t->x_;
    y_ = t->y_;
    coordinateX_ = t->coordinateX_;
    coordinateY_ = t->coordinateY_;
    coordinateZ_ = t->coordinateZ_;
    // Links between copied objects are later turned to the copies through this record.
    if (!creatingUnitsInBulk_)
        ObjFileReader::registerCopy(t, this);
}

NwObj::~NwObj() {
    Interpreter::voidReferencesTo(this);
    removeFromOrigin();
    destroyDerivatives();
    freeControls();
    if (location_)
        location_->release(this);
    --liveCount_;
    validity_ = 0;
}

const XQHRuntimeClass* NwObj::getClass() const {
    return &myXQHRuntimeClass;
}

std::unique_ptr<MemberList> NwObj::memberTable() {
    return members.collectVisibleMembers(TolvaneObject::memberTable());
}

int NwObj::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return TolvaneObject::memberKind(name); });
}

std::int32_t NwObj::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return TolvaneObject::memberId(name); });
}

std::size_t NwObj::memUsage() const {
    std::size_t bytes = TolvaneObject::memUsage();
    if (derivatives_)
        bytes += sizeof(DerivativeList) + sizeof(NwObj*) * derivatives_->capacity;
    if (controls_)
        bytes += controls_->memUsage();
    return bytes;
}

void NwObj::setFlag(Flag flag, bool on) {
    if (on)
        flags_ |= flag;
    else
        flags_ &= static_cast<std::uint8_t>(~flag);
}

// Derived objects

void NwObj::addDerivative(NwObj* derived) {
    static_assert(sizeof(DerivativeList) <= 16, "headers are blocks of the 16-byte pool");
    if (!derivatives_)
        derivatives_ = ::new (allocBlock16()) DerivativeList{nullptr, 0, 0};
    DerivativeList& list = *derivatives_;
    if (list.count == list.capacity) {
        list.capacity += list.capacity / 4 + 2;
        list.items =
            static_cast<NwObj**>(BaseDLL::FastRealloc(list.items, sizeof(NwObj*) * list.capacity));
    }
    derived->derivativeIndex_ = list.count;
    list.items[list.count++] = derived;
}

void NwObj::removeFromOrigin() {
    if (!origin_ || derivativeIndex_ < 0)
        return;
    DerivativeList& list = *origin_->derivatives_;
    NwObj* moved = list.items[--list.count];
    list.items[derivativeIndex_] = moved;
    moved->derivativeIndex_ = derivativeIndex_;
    derivativeIndex_ = -1;
    // The origin no longer asks this object whether a name is free.
    ChildIndexStamp::noteNameRelease();
}

std::int32_t NwObj::derivativeCount() const {
    return derivatives_ ? derivatives_->count : 0;
}

NwObj* NwObj::derivativeAt(std::int32_t index) const {
    return derivatives_->items[index];
}

void NwObj::registerWithOrigin() {
    if (origin_ && derivativeIndex_ < 0)
        origin_->addDerivative(this);
}

void NwObj::destroyDerivatives() {
    if (!derivatives_)
        return;
    // Each destroyed object takes itself out of the list.
    while (derivatives_->count > 0) {
        NwObj* derived = derivatives_->items[0];
        derived->destroyDerivatives();
        derived->destroyNow();
    }
    dropDerivativeList();
}

void NwObj::detachDerivatives() {
    if (!derivatives_)
        return;
    for (std::int32_t i = 0; i < derivatives_->count; ++i) {
        NwObj* derived = derivatives_->items[i];
        derived->origin_ = nullptr;
        derived->derivativeIndex_ = -1;
        derived->becomeIndependent();
        // Its own derived objects shared the same values: they follow its copies.
        derived->propagateToDerivatives();
    }
    dropDerivativeList();
}

void NwObj::takeDerivativesFrom(NwObj& old) {
    std::vector<NwObj*> moved;
    for (std::int32_t i = 0; i < old.derivativeCount(); ++i)
        moved.push_back(old.derivativeAt(i));
    for (NwObj* derived : moved)
        derived->setOrigin(this);
    propagateToDerivatives();
}

void NwObj::becomeIndependent() {
    if (controls_)
        controls_->makeEveryEntryOwn();
}

void NwObj::dropDerivativeList() {
    BaseDLL::FastFree(derivatives_->items);
    freeBlock16(derivatives_);
    derivatives_ = nullptr;
}

void NwObj::propagateToDerivatives() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivatives_->items[i];
        if (derived->controls_) {
            if (!derived->controls_->inheritFrom(controls_))
                derived->freeControls();
        } else if (controls_) {
            derived->controls_ = new IntActList(derived, *controls_, modeDerive);
        }
        if (!derived->hasFlag(flagOwn3D))
            derived->setFlag(flagShownIn3D, hasFlag(flagShownIn3D));
        derived->propagateToDerivatives();
    }
}

// Copying member values

namespace {

// Members that hold a value to copy: written by assignment, read without arguments; methods
// are never called for it.
bool holdsCopyableValue(const MemberRow& row) {
    return row.writable && row.kind != memberMethod &&
           (row.argumentCount == 0 || (row.argumentCount < 0 && row.minimumCount == 0));
}

// The member's value, and whether it is set on the object (1), inherited (0) or neither (-1);
// none when the object does not answer the member or answers with an error.
std::optional<std::int32_t> readValue(NwObj& object, const ZYQ_TableStringEntry* name,
                                      TransientObject& value) {
    MemberAccess request;
    request.result = &value;
    request.name = name;
    if (!object.accessMember(request) || value.getKind() == TransientObject::kindError)
        return std::nullopt;
    return request.ownership;
}

void writeValue(NwObj& object, const ZYQ_TableStringEntry* name, const TransientObject& value) {
    TransientObject result;
    MemberAccess request;
    request.mode = MemberAccess::assignment;
    request.result = &result;
    request.assigned = &value;
    request.name = name;
    object.accessMember(request);
}

// Objects compare by their paths: a member may name an object of another frame that stands in
// the same place.
bool sameValue(const TransientObject& mine, const TransientObject& theirs) {
    if (mine.getKind() != theirs.getKind())
        return false;
    if (mine.getKind() == TransientObject::kindObject) {
        NwObj* a = mine.getObjectIfObject();
        NwObj* b = theirs.getObjectIfObject();
        if (!a || !b)
            return a == b;
        return a->getPath() == b->getPath();
    }
    return mine.sameContent(theirs);
}

} // namespace

void NwObj::copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) {
    for (std::size_t i = members.count(); i-- > 0;) {
        const MemberRow& row = *members.at(i);
        if (!holdsCopyableValue(row))
            continue;
        ZYQ_TableString name(row.name);
        TransientObject mine;
        std::optional<std::int32_t> ownership = readValue(*this, name.getEntry(), mine);
        if (!ownership)
            continue;
        if (fromSource) {
            TransientObject theirs;
            if (readValue(*source, name.getEntry(), theirs) && !sameValue(mine, theirs))
                writeValue(*this, name.getEntry(), theirs);
            continue;
        }
        if (*ownership != 0)
            continue;
        for (NwObj* above = origin_; above && above != source; above = above->origin_) {
            TransientObject value;
            if (readValue(*above, name.getEntry(), value) == 1) {
                writeValue(*this, name.getEntry(), value);
                break;
            }
        }
    }
}

bool NwObj::checkCanInsert(NwObj* object, bool, TransientObject& error) {
    if (object == this) {
        setMessage(error, frameIntoItselfMessage);
        return false;
    }
    for (NwObj* above = location_; above; above = above->location_) {
        if (above == object) {
            setMessage(error, frameRecursivelyMessage);
            return false;
        }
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
    if (TolvaneObject* root = deletionRoot()) {
        prepareDelete(root);
        return;
    }
    setDeletionRoot(this);
    prepareDelete(this);
    setDeletionRoot(nullptr);
    if (busyCount() == 0)
        finishDelete();
}

void NwObj::prepareDelete(TolvaneObject* root) {
    flags_ |= flagDeleted;
    if (controls_)
        controls_->callDestructorControl(getFrameOrFolder(), this);
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivatives_->items[i];
        if (!derived->hasFlag(flagDeleted))
            derived->prepareDelete(root);
    }
}

void NwObj::finishDelete() {
    if (!hasFlag(flagDeleted))
        return;
    destroyDerivatives();
    destroyNow();
}

void NwObj::destroyNow() {
    destroyDerivatives();
    delete this;
}

// Names and paths

const char* NwObj::getName() const {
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
    const NwObj* root = NwObjFolder::rootFolder();
    std::vector<const char*> names;
    for (const NwObj* object = this; object && object != root; object = object->location_)
        if (*object->getName())
            names.push_back(object->getName());
    // Built in an owned text: a path of any depth and length fits.
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        path += '.';
        path += *name;
    }
    return path;
}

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
    if (mode != 1 && mode != 2)
        return;
    if (std::string_view(oldName) == newName)
        return;
    std::string locationPath = location_ ? location_->getPath().value_or("") : "";
    pathChanged(locationPath + "." + oldName, locationPath + "." + newName, mode == 1, this);
    if (controls_ && !isInClipboard())
        controls_->callRenameControl(location_, this, oldName, newName, mode == 1);
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivatives_->items[i];
        if (!derived->hasOwnName())
            derived->notifyRenamed(oldName, newName, mode);
    }
}

void NwObj::pathChanged(const std::string& oldPath, const std::string& newPath, bool isRename,
                        NwObj* changed) {
    if (changed == this || !controls_ || isInClipboard())
        return;
    controls_->callChangePathControl(this, changed, oldPath.c_str(), newPath.c_str(), isRename);
}

// Containers

bool NwObj::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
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

bool NwObj::visitWith(const std::function<bool(NwObj*)>& function) {
    return function(this);
}

bool NwObj::forEachContained(const std::function<bool(NwObj*)>&) {
    return true;
}

List* NwObj::originList(List*, const char*) {
    return nullptr;
}

void NwObj::propagateShared(List*, const void*, void*, int) {}

void NwObj::propagateFormatChange(List*, ListFormat*, const FormatChange&) {}

void NwObj::childRenamed() {}

bool NwObj::isFrameOrFolder() const {
    return isKindOf(NwObjFolder::Class()) || isKindOf(Network::Class());
}

NwObj* NwObj::topFrame() {
    NwObj* object = this;
    while (object->location_ && !object->location_->isKindOf(NwObjFolder::Class()))
        object = object->location_;
    return object->isKindOf(Network::Class()) ? object : nullptr;
}

NwObj* NwObj::getLocation() const {
    NwObj* object = location_;
    while (object && !object->isFrameOrFolder())
        object = object->location_;
    return object;
}

NwObj* NwObj::getFrameOrFolder() {
    return isFrameOrFolder() ? this : getLocation();
}

NwObj* NwObj::inqClass() {
    NwObj* object = this;
    while (!object->isClass_ && object->origin_)
        object = object->origin_;
    return object;
}

bool NwObj::isInClipboard() const {
    const NwObj* outermostFolder = nullptr;
    for (const NwObj* object = this; object; object = object->location_)
        if (object->isKindOf(NwObjFolder::Class()))
            outermostFolder = object;
    return outermostFolder && static_cast<const NwObjFolder*>(outermostFolder)
                                  ->hasFolderFlag(NwObjFolder::folderClipboard);
}

// Controls

IntActList& NwObj::ensureControls() {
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
        controls_->callConstructorControl(getFrameOrFolder(), this, false);
}

void NwObj::getControlsState(std::uint64_t (&state)[2]) {
    if (controls_) {
        controls_->controlsInUse(state);
        return;
    }
    state[0] = state[1] = 0;
}

MethodCore* NwObj::findControlMethod(int index) {
    if (!controls_)
        return nullptr;
    const PathVar* entry = controls_->entry(index);
    if (!entry || entry->isVoid())
        return nullptr;
    return controls_->findControlMethod(*entry, this);
}

// Members

bool NwObj::sideEffectsAllowed(MemberAccess& request) {
    if (!Interpreter::statementsForbidden())
        return true;
    setMessageWith(*request.result, notInFormulasMessage, memberName(request));
    return false;
}

bool NwObj::accessMember(MemberAccess& request) {
    const MemberRow* row = members.find(request.name);
    if (!row)
        return TolvaneObject::accessMember(request);
    std::int32_t id = row->id;
    if (id == NwObjMember::location && request.rest) {
        // Location answers no sub-members: the path cannot go on from here.
        setMessageWith(*request.result, unknownIdentifierMessage, memberName(request));
        return true;
    }
    if (!MemberDescriptor::checkArguments(*row, request))
        return true;
    if (id > NwObjMember::lastActing)
        return true;
    bool write = request.mode == MemberAccess::assignment;
    TransientObject& result = *request.result;
    if (id >= NwObjMember::firstControl && id <= NwObjMember::lastControl) {
        accessControlMember(request, id);
        return true;
    }
    switch (id) {
    case NwObjMember::name:
        if (write) {
            if (!setName(request.assigned->getString(), 2))
                setMessage(result, invalidIdentifierMessage);
        } else {
            result.setString(getName());
            request.ownership = hasOwnName() ? 1 : 0;
        }
        return true;
    case NwObjMember::origin:
        result.setObject(origin_);
        return true;
    case NwObjMember::selected:
        if (write)
            setFlag(flagSelected, request.assigned->getInteger() != 0);
        else
            result.setBoolean(hasFlag(flagSelected));
        return true;
    case NwObjMember::location:
        result.setObject(location_);
        return true;
    case NwObjMember::rootFolder: {
        result.setVoid();
        for (NwObj* object = inqClass()->location_; object; object = object->location_) {
            if (!isFolder(object))
                return true;
            if (static_cast<NwObjFolder*>(object)->hasFolderFlag(NwObjFolder::folderRoot)) {
                result.setObject(object);
                return true;
            }
        }
        return true;
    }
    case NwObjMember::createIn3D:
    case NwObjMember::channelId:
        if (write) {
            bool shown =
                id == NwObjMember::createIn3D
                    ? request.assigned->getInteger() != 0
                    : request.assigned->getString() && request.assigned->getString()[0] == '3';
            setFlag(flagShownIn3D, shown);
            setFlag(flagOwn3D, true);
            propagateToDerivatives();
        } else {
            if (id == NwObjMember::createIn3D)
                result.setBoolean(hasFlag(flagShownIn3D));
            else
                result.setString(hasFlag(flagShownIn3D) ? "3d" : "");
            request.ownership = hasFlag(flagOwn3D) ? 1 : 0;
        }
        return true;
    case NwObjMember::setPosition:
    case NwObjMember::xPos:
    case NwObjMember::yPos:
    case NwObjMember::zPos:
        accessPositionMember(request, id);
        return true;
    case NwObjMember::internalClassName:
        result.setString(getClass()->name);
        return true;
    case NwObjMember::objectClass:
        result.setObject(isClass_ ? nullptr : inqClass());
        return true;
    case NwObjMember::memUsage:
        result.setInteger(static_cast<std::int32_t>(
            std::min<std::size_t>(memUsage(), std::numeric_limits<std::int32_t>::max())));
        return true;
    case NwObjMember::numChildren:
        result.setInteger(derivativeCount());
        return true;
    case NwObjMember::childNo: {
        // Counted from 1; outside the derived objects the answer is void, not an error.
        double number = numberOf(*request.arguments[0]);
        result.setObject(number >= 1 && number < derivativeCount() + 1
                             ? derivativeAt(static_cast<std::int32_t>(number) - 1)
                             : nullptr);
        return true;
    }
    case NwObjMember::typeOf: {
        NwObj* other = objectArgument(request, 0);
        result.setBoolean(other && other->getClass() == getClass());
        return true;
    }
    case NwObjMember::deleteMovables:
        if (sideEffectsAllowed(request))
            deleteMovables();
        return true;
    case NwObjMember::initStat:
    case NwObjMember::set3DRotation:
    case NwObjMember::open3DWindow:
        // Without an event controller and without the 3D engine there is nothing to reset,
        // rotate or open.
        return true;
    case NwObjMember::statistics:
        writeStatisticsFile(request);
        return true;
    case NwObjMember::deleteObject:
        if (!sideEffectsAllowed(request))
            return true;
        if (checkNotDeleted(false) && this != NwObjFolder::rootFolder()) {
            result.setBoolean(true);
            RunningChain::keepDeletedObject(*this);
            deleteObject();
        } else {
            result.setBoolean(false);
        }
        return true;
    case NwObjMember::setName:
        result.setBoolean(setName(stringArgument(request, 0), 2));
        return true;
    case NwObjMember::duplicate:
    case NwObjMember::derive:
        copyMember(request, id);
        return true;
    case NwObjMember::createObject:
        createObjectCall(request);
        return true;
    case NwObjMember::print:
        // A printer named by model code is used only where the model may touch the computer;
        // printing itself is not part of this version.
        if (request.argumentCount == 0 || !Interpreter::refuseComputerAccess(request))
            MemberDescriptor::setNotInThisVersion(*request.result, request.name->getText());
        return true;
    case NwObjMember::setXYWH: {
        Pair position{pixelOf(*request.arguments[0]), pixelOf(*request.arguments[1])};
        Pair size{pixelOf(*request.arguments[2]), pixelOf(*request.arguments[3])};
        // What equals the origin's stays unset, so that later changes of the origin carry over.
        setDialogPosition(origin_ && origin_->dialogPosition() == position
                              ? std::nullopt
                              : std::optional<Pair>(position));
        setDialogSize(origin_ && origin_->dialogSize() == size ? std::nullopt
                                                               : std::optional<Pair>(size));
        return true;
    }
    case NwObjMember::extendPath: {
        TransientObject path;
        path.setPathFromText(stringArgument(request, 0));
        result.setObjectFromPath(path.getPathVar(), this);
        return true;
    }
    case NwObjMember::isNameUnique: {
        ZYQ_TableString name(stringArgument(request, 0));
        result.setBoolean(canAddUserAttribute(name.getEntry()));
        return true;
    }
    case NwObjMember::rootFrame: {
        // Without an event controller: the last object below the first folder going up.
        NwObj* below = this;
        for (NwObj* object = location_; object && !isFolder(object); object = object->location_)
            below = object;
        result.setObject(below->isFrameOrFolder() && !isFolder(below) ? below : nullptr);
        return true;
    }
    case NwObjMember::moveToFolder:
        moveToFolderCall(request);
        return true;
    case NwObjMember::writeObject:
        writeObjectFile(request);
        return true;
    case NwObjMember::getHTMLCode:
        // Only objects with statistics have an HTML text; a network object has none.
        setMessageWith(result, unknownIdentifierMessage, memberName(request));
        return true;
    case NwObjMember::setAttribute:
    case NwObjMember::getAttribute:
    case NwObjMember::setSubAttribute:
    case NwObjMember::getSubAttribute:
        namedMemberAccess(request, id);
        return true;
    case NwObjMember::attributeWatchable: {
        ZYQ_TableString name(stringArgument(request, 0));
        result.setBoolean(memberKind(name.getEntry()) == memberObservable);
        return true;
    }
    default:
        // The clipboard, 3D-coordinate, observer-method, dialog, creation, window-geometry,
        // replacement, attribute-table and 3D-access members are not performed here: the
        // request stays unhandled.
        return false;
    }
}

void NwObj::accessControlMember(MemberAccess& request, std::int32_t id) {
    int index = id - NwObjMember::firstControl;
    TransientObject& result = *request.result;
    bool setLocally = false;
    if (request.mode != MemberAccess::assignment) {
        result.setVoid();
        if (!controls_) {
            request.ownership = origin_ ? 0 : 1;
            return;
        }
        controls_->accessControl(false, index, result, setLocally);
        request.ownership = setLocally ? 1 : 0;
        return;
    }
    // The list only reads the assigned value; writing stores it into the control's path.
    auto& assigned = const_cast<TransientObject&>(*request.assigned);
    if (!ensureControls().accessControl(true, index, assigned, setLocally))
        result.setAssignmentTypeError(memberName(request), "method");
}

bool NwObj::fitsInFrameAt(std::int32_t x, std::int32_t y) const {
    std::optional<Rect> rect = getIconRect(false);
    std::int64_t dx = std::int64_t{x} - x_;
    std::int64_t dy = std::int64_t{y} - y_;
    std::int64_t left = rect ? rect->left + dx : x;
    std::int64_t top = rect ? rect->top + dy : y;
    std::int64_t right = rect ? rect->right + dx : x;
    std::int64_t bottom = rect ? rect->bottom + dy : y;
    return left >= 0 && top >= 0 && right < positionLimit && bottom < positionLimit;
}

bool NwObj::moveTo(MemberAccess& request, std::int32_t x, std::int32_t y, bool callControl) {
    if (!fitsInFrameAt(x, y)) {
        setMessage(*request.result, outsideFrameMessage);
        return false;
    }
    std::int32_t oldX = x_;
    std::int32_t oldY = y_;
    setPosition(x, y, true, true);
    if (callControl && controls_ && (oldX != x || oldY != y))
        controls_->callMoveInFrameControl(this, oldX, oldY, x, y);
    return true;
}

void NwObj::accessPositionMember(MemberAccess& request, std::int32_t id) {
    TransientObject& result = *request.result;
    bool write = request.mode == MemberAccess::assignment;
    switch (id) {
    case NwObjMember::setPosition: {
        std::int32_t x = pixelOf(*request.arguments[0]);
        std::int32_t y = pixelOf(*request.arguments[1]);
        // Both negative: the caller asks not to repaint, and means the absolute values.
        if (x < 0 && y < 0) {
            x = x == std::numeric_limits<std::int32_t>::min() ? x : -x;
            y = y == std::numeric_limits<std::int32_t>::min() ? y : -y;
        }
        moveTo(request, x, y, booleanArgument(request, 2, true));
        return;
    }
    case NwObjMember::xPos:
    case NwObjMember::yPos: {
        if (!write) {
            result.setInteger(id == NwObjMember::xPos ? x_ : y_);
            return;
        }
        std::int32_t value = pixelOf(*request.assigned);
        if (value < 0 || value > positionLimit) {
            setMessage(result, outsideFrameMessage);
            return;
        }
        moveTo(request, id == NwObjMember::xPos ? value : x_, id == NwObjMember::yPos ? value : y_,
               true);
        return;
    }
    case NwObjMember::zPos:
        if (write) {
            coordinateZ_ = numberOf(*request.assigned) * defaultScale;
            flags_ |= flagOwnPosition;
            propagateToDerivatives();
        } else {
            double z = coordinateZ_ == unsetCoordinate ? 0.0 : coordinateZ_ / defaultScale;
            result.setInteger(static_cast<std::int32_t>(std::trunc(z)));
        }
        return;
    }
}

void NwObj::copyMember(MemberAccess& request, std::int32_t id) {
    TransientObject& result = *request.result;
    result.setVoid();
    bool derive = id == NwObjMember::derive;
    if (derive && !isClass_)
        return;
    NwObj* target = request.argumentCount > 0 ? objectArgument(request, 0) : nullptr;
    if (request.argumentCount == 0) {
        // Without a destination a class is copied into its own location.
        if (!isClass_)
            return;
        target = location_;
    }
    if (auto* frame = target && target->isKindOf(Network::Class()) ? static_cast<Network*>(target)
                                                                   : nullptr) {
        const char* name = request.argumentCount > 1 ? stringArgument(request, 1) : nullptr;
        createObjectIn(this, frame, frame->axesOrigin().first, frame->axesOrigin().second, result,
                       name);
        return;
    }
    if (!isFolder(target)) {
        setMessage(result, notFrameOrFolderMessage);
        return;
    }
    NwObj* copy = cloneAndRepair(this, derive ? modeDeriveClass : modeDuplicate);
    if (!copy)
        return;
    if (request.argumentCount > 1)
        copy->setName(stringArgument(request, 1), 2);
    if (!target->adopt(copy, true)) {
        copy->destroyNow();
        return;
    }
    if (isFolder(copy))
        copy->propagateToDerivatives();
    result.setObject(copy);
}

void NwObj::createObjectCall(MemberAccess& request) {
    TransientObject& result = *request.result;
    result.setVoid();
    NwObj* target = objectArgument(request, 0);
    if (!target || !target->isFrameOrFolder()) {
        setMessage(result, notFrameOrFolderMessage);
        return;
    }
    // Negative coordinates count as 0.
    std::int32_t x = std::max(pixelOf(*request.arguments[1]), 0);
    std::int32_t y = std::max(pixelOf(*request.arguments[2]), 0);
    const char* name = request.argumentCount > 3 ? stringArgument(request, 3) : nullptr;
    createObjectIn(this, target, x, y, result, name);
}

NwObj* NwObj::createObjectIn(NwObj* objectClass, NwObj* target, std::int32_t x, std::int32_t y,
                             TransientObject& result, const char* name) {
    result.setVoid();
    const bool intoFrame = target->isKindOf(Network::Class());
    if (objectClass->isKindOf(Network::Class())) {
        if (!target->NwObj::checkCanInsert(objectClass, false, result))
            return nullptr;
    } else if (objectClass->isKindOf(NwArc::Class())) {
        setMessage(result, cannotCreateMessage);
        return nullptr;
    }
    if (intoFrame) {
        if (target->hasFlag(flagPrimitive)) {
            setMessageWith(result, primitiveMessage, target->getName());
            return nullptr;
        }
        x = std::max(x, 0);
        y = std::max(y, 0);
        if (!objectClass->fitsInFrameAt(x, y)) {
            std::string limit = std::to_string(positionLimit);
            result.setError(createdOutsideMessage,
                            ResMessage::loadUtf8With2(createdOutsideMessage,
                                                      MsgArg::fromString(limit.c_str()),
                                                      MsgArg::fromString(limit.c_str()))
                                .formatUtf8());
            return nullptr;
        }
    }
    NwObj* made = cloneAndRepair(objectClass, intoFrame ? modeDerive : modeDeriveClass);
    if (!made)
        return nullptr;
    if (name && !made->setName(name, 2)) {
        setMessage(result, invalidIdentifierMessage);
        made->destroyNow();
        return nullptr;
    }
    made->setPosition(x, y, true, false);
    made->setFlag(flagOwnPosition, true);
    if (!target->adopt(made, true)) {
        result.setError(notAdoptedMessage,
                        ResMessage::loadUtf8With2(notAdoptedMessage,
                                                  MsgArg::fromString(made->getName()),
                                                  MsgArg::fromString(target->getName()))
                            .formatUtf8());
        made->destroyNow();
        return nullptr;
    }
    result.setObject(made);
    // The container made the name unique: the object stands, and the caller learns why its
    // name differs.
    if (name && std::strcmp(made->getName(), name) != 0)
        ResMessage::loadUtf8(invalidIdentifierMessage).showErrorUtf8();
    return made;
}

void NwObj::moveToFolderCall(MemberAccess& request) {
    TransientObject& result = *request.result;
    result.setVoid();
    NwObj* folder = objectArgument(request, 0);
    NwObj* from = location_;
    if (!isFolder(from) || !isFolder(folder) || folder == from || !folder->canAdopt(this))
        return;
    std::string oldPath = getPath().value_or("");
    from->release(this);
    folder->adopt(this, false);
    pathChanged(oldPath, getPath().value_or(""), false, this);
    result.setObject(this);
}

void NwObj::writeObjectFile(MemberAccess& request) {
    TransientObject& result = *request.result;
    if (!isFolder(location_)) {
        setMessage(result, onlyLibraryObjectsMessage);
        return;
    }
    if (Interpreter::refuseComputerAccess(request))
        return;
    std::string name = stringArgument(request, 0);
    name.erase(std::remove(name.begin(), name.end(), '"'), name.end());
    // A colon after the drive letter names a stream or a place that is no file.
    if (name.empty() || name.find(':', 2) != std::string::npos) {
        result.setBoolean(false);
        return;
    }
    FileReplacement file(std::filesystem::path(BaseDLL::ConvertToUnicode(name.c_str())));
    ObjFileWriter writer("Tolvane");
    bool written = writer.open(file.temporary(), "");
    // A save of its own: lists that list variables share are written in full once again.
    ModelState::countSave();
    written = written && writeTo(writer);
    written = writer.close() && written;
    result.setBoolean(written && file.commit());
}

void NwObj::writeStatisticsFile(MemberAccess& request) {
    TransientObject& result = *request.result;
    if (request.argumentCount == 0 ||
        request.arguments[0]->getKind() != TransientObject::kindString) {
        // Statistics rows into tables are the tables' part.
        result.setVoid();
        return;
    }
    // A file named by model code is written only where the model may touch the computer.
    if (Interpreter::refuseComputerAccess(request))
        return;
    const char* codePageText = stringArgument(request, 1);
    int codePage = codePageOf(codePageText);
    if (codePage < 0) {
        setMessageWith(result, invalidCodePageMessage, codePageText);
        return;
    }
    const char* fileName = stringArgument(request, 0);
    FileReplacement replacement(std::filesystem::path(BaseDLL::ConvertToUnicode(fileName)));
    TextFileWriter file(replacement.temporary().u16string().c_str(), u"w", codePage);
    // A network object has no statistics rows: the file holds only its mark.
    std::error_code failure;
    if (!file.open() || !file.close())
        failure = std::error_code(file.getLastError() ? file.getLastError() : EIO,
                                  std::generic_category());
    else if (!replacement.commit())
        failure = replacement.error();
    if (failure) {
        result.setError(cannotOpenFileMessage,
                        ResMessage::loadUtf8With2(cannotOpenFileMessage,
                                                  MsgArg::fromString(fileName),
                                                  MsgArg::fromString(failure.message().c_str()))
                            .formatUtf8());
        return;
    }
    result.setVoid();
}

void NwObj::namedMemberAccess(MemberAccess& request, std::int32_t id) {
    const bool write = id == NwObjMember::setAttribute || id == NwObjMember::setSubAttribute;
    // A sub-attribute is the member's own member, named as the rest of its path.
    const bool sub = id == NwObjMember::setSubAttribute || id == NwObjMember::getSubAttribute;
    const std::int32_t valueIndex = sub ? 2 : 1;
    const char* name = stringArgument(request, 0);
    const char* subName = sub ? stringArgument(request, 1) : nullptr;
    ZYQ_TableString interned(name);
    MemberAccess inner;
    inner.mode = write ? MemberAccess::assignment : 0;
    inner.result = request.result;
    inner.assigned = write ? request.arguments[valueIndex] : nullptr;
    inner.name = interned.getEntry();
    inner.rest = subName;
    if (!write && request.argumentCount > valueIndex) {
        // The found flag goes into a variable of the caller; a plain value cannot take it.
        setMessage(*request.result, expectingVariableMessage);
        return;
    }
    if (!accessMember(inner))
        setMessageWith(*request.result, unknownIdentifierMessage,
                       sub ? (std::string(name) + "." + subName).c_str() : name);
}

// Persistence

bool NwObj::writeTo(ObjFileWriter& writer) {
    writer.writeKeyword("Ptr");
    writer.writeObjectRef(this);
    if (origin_) {
        writer.writeKeyword("Origin");
        writer.writeObjectRef(origin_);
    }
    if (location_) {
        writer.writeKeyword("parent");
        writer.writeObjectRef(location_);
    }
    if (hasFlag(flagPrimitive)) {
        writer.writeKeyword("isPrim");
        writer.writeBool(true);
    }
    if (controls_)
        controls_->writeTo(writer);
    if (std::optional<Pair> position = dialogPosition()) {
        std::optional<Pair> size = dialogSize();
        writer.writeKeyword(size ? "wPosSize" : "wPos");
        writer.writeSpacedInt(position->first);
        writer.writeSpacedInt(position->second);
        if (size) {
            writer.writeSpacedInt(size->first);
            writer.writeSpacedInt(size->second);
        }
    }
    if (hasFlag(flagOwn3D)) {
        writer.writeKeyword("CreateIn3D");
        writer.writeBool(hasFlag(flagShownIn3D));
    }
    if (hasFlag(flagOwnPosition)) {
        writer.writeKeyword("Coord3d");
        writer.writeSpacedDouble(coordinateX_);
        writer.writeSpacedDouble(coordinateY_);
        writer.writeSpacedDouble(coordinateZ_);
        writer.writeKeyword("Coord");
        writer.writeIntPair(x_, y_);
    }
    return true;
}

int NwObj::readFrom(ObjFileReader& reader) {
    for (bool first = true;; first = false) {
        const char* keyword = reader.peekKeyword();
        std::int32_t id = keywords.find(keyword);
        if (id == 0) {
            // A keyword of no class: skipped when the caller handed it over, else the caller's.
            if (first && *keyword && std::strcmp(keyword, "}") != 0)
                reader.skipKeyword();
            return 0;
        }
        if (id == NwObjKeyword::observerList) {
            // Observer methods are read by their own class; until it reads them, the skip is
            // noted on the console.
            reader.skipKeyword();
            continue;
        }
        if (id == NwObjKeyword::objectId || id == NwObjKeyword::openInAL ||
            id == NwObjKeyword::classPtr) {
            reader.skipValue(); // read and dropped
            continue;
        }
        reader.consumeKeyword();
        switch (id) {
        case NwObjKeyword::ptr:
            ObjFileReader::registerSavedObject(this, static_cast<int>(reader.readHex()));
            break;
        case NwObjKeyword::origin:
            readOrigin_ = static_cast<std::int32_t>(reader.readHex());
            break;
        case NwObjKeyword::parent:
            readLocation_ = static_cast<std::int32_t>(reader.readHex());
            break;
        case NwObjKeyword::dialogPosition:
        case NwObjKeyword::dialogPositionSize: {
            int x = reader.readInt();
            int y = reader.readInt();
            setDialogPosition(Pair{x, y});
            if (id == NwObjKeyword::dialogPositionSize) {
                int width = reader.readInt();
                int height = reader.readInt();
                setDialogSize(Pair{width, height});
            }
            break;
        }
        case NwObjKeyword::coord3d:
            coordinateX_ = reader.readDouble();
            coordinateY_ = reader.readDouble();
            coordinateZ_ = reader.readDouble();
            break;
        case NwObjKeyword::interactions:
            freeControls();
            controls_ = new IntActList(this, 0);
            controls_->readFrom(reader, loadedFileVersion(reader));
            break;
        case NwObjKeyword::primitive:
            setFlag(flagPrimitive, reader.readBool());
            break;
        case NwObjKeyword::createIn3D:
            flags_ |= flagOwn3D;
            setFlag(flagShownIn3D, reader.readBool());
            break;
        case NwObjKeyword::viewer: {
            const char* viewer = reader.readString();
            flags_ |= flagOwn3D;
            setFlag(flagShownIn3D, viewer && viewer[0] == '3');
            break;
        }
        case NwObjKeyword::preDeleted:
            break;
        case NwObjKeyword::coord:
            // The last keyword of the part: what follows belongs to the subclass.
            readCoordinates(reader);
            return 0;
        }
    }
}

void NwObj::readCoordinates(ObjFileReader& reader) {
    flags_ |= flagOwnPosition;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    if (!reader.readPoint3(x, y, z))
        return;
    x_ = toPixel(x);
    y_ = toPixel(y);
    if (coordinateZ_ == unsetCoordinate)
        coordinateZ_ = z;
}

void NwObj::setOrigin(NwObj* origin) {
    if (origin == origin_)
        return;
    removeFromOrigin();
    origin_ = origin;
    if (origin_)
        origin_->addDerivative(this);
}

bool NwObj::takesAlong(NwObj* object) {
    if (!object)
        return false;
    std::vector<NwObj*> pending{this};
    std::unordered_set<NwObj*> reached{this};
    auto reach = [&](NwObj* next) {
        if (reached.insert(next).second)
            pending.push_back(next);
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
    if (readOrigin_ != 0) {
        NwObj* read = asNwObj(ObjFileReader::lookupSavedObject(readOrigin_));
        readOrigin_ = 0;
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
    if (readLocation_ != 0) {
        NwObj* read = asNwObj(ObjFileReader::lookupSavedObject(readLocation_));
        readLocation_ = 0;
        // A damaged file may name a location that cannot hold objects, which the repairs after
        // loading may delete, or one other than the folder that read the object and holds it,
        // which would leave it in a list it no longer knows of. Likewise a location inside this
        // object: paths would never end.
        if (!location_)
            location_ =
                read && read->canBeLocation() && !leadsBackTo(read, &NwObj::location_, "location")
                    ? read
                    : nullptr;
    } else if (location_) {
        if (NwObj* copied = asNwObj(ObjFileReader::copyOf(location_)))
            location_ = copied;
    }
    if (controls_)
        controls_->relocate();
}

void NwObj::resetLinks() {
    location_ = nullptr;
    notifyObservers((classNumber << 16) + locationMemberId);
}

EventCtl* NwObj::getEventCtl() const {
    return EventCtl::controllerOf(*this);
}

void NwObj::afterLoad(int phase) {
    if (phase == 0) {
        if (!origin_) {
            flags_ |= flagOwn3D;
            if (!hasFlag(flagOwnPosition)) {
                flags_ |= flagOwnPosition;
                coordinateX_ = coordinateY_ = coordinateZ_ = 0.0;
            }
        } else if (!isClass_ && !hasFlag(flagOwnPosition) && origin_->isClass_ &&
                   takesClassPosition()) {
            x_ = origin_->x_;
            y_ = origin_->y_;
            coordinateZ_ = origin_->coordinateZ_;
            flags_ |= flagOwnPosition;
        }
        // Outside frames an unset position in space becomes the origin of space; a class keeps
        // its height, scaled from pixels.
        if (coordinateX_ == unsetCoordinate) {
            double z =
                isClass_ && coordinateZ_ != unsetCoordinate ? coordinateZ_ * defaultScale : 0.0;
            coordinateX_ = coordinateY_ = 0.0;
            coordinateZ_ = z;
        }
        return;
    }
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivatives_->items[i];
        if (!derived->isValid() || derived->origin_ != this) {
            std::string line = "NwObj: invalid derivate in " + getPath().value_or("") + "\n";
            consoleWrite(line.c_str(), consolePrint);
        }
    }
    if (origin_ && hasFlag(flagShownIn3D)) {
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

std::optional<NwObj::Rect> NwObj::getIconRect(bool) const {
    return std::nullopt;
}

void NwObj::setPosition(std::int32_t x, std::int32_t y, bool, bool markOwn) {
    bool movedX = x != x_;
    bool movedY = y != y_;
    x_ = x;
    y_ = y;
    if (markOwn)
        flags_ |= flagOwnPosition;
    if (movedX)
        notifyObservers((classNumber << 16) + xPosMemberId);
    if (movedY)
        notifyObservers((classNumber << 16) + yPosMemberId);
}

// Copies

NwObj* NwObj::cloneAndRepair(NwObj* object, int mode) {
    ObjFileReader::clearCopies();
    NwObj* copy = object->cloneObject(mode);
    if (copy) {
        copy->resetLinks();
        // Every object copied along links the copies of what was copied with it; containers
        // relocate what they hold, and a second pass would map copies again.
        copy->relocate();
        copy->visitWith([](NwObj* copied) {
            copied->repairAfterCopy();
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
    return row && row->id >= NwObjMember::firstControl && row->id <= NwObjMember::lastControl;
}

NwObj* NwObj::findDerivedUsing(const ZYQ_TableStringEntry* name) const {
    // Depth first: each derived object, then what derives from it.
    std::function<NwObj*(const NwObj&, bool)> search = [&](const NwObj& object, bool firstLevel) {
        for (std::int32_t i = 0; i < object.derivativeCount(); ++i) {
            NwObj* derived = object.derivativeAt(i);
            bool passedOver = firstLevel && derived->hasOwnName();
            if (!passedOver && derived->location_ && derived->location_->findChild(name))
                return derived;
            if (NwObj* deeper = search(*derived, false))
                return deeper;
        }
        return static_cast<NwObj*>(nullptr);
    };
    return search(*this, true);
}

bool NwObj::confirmNewAttributeName(const ZYQ_TableStringEntry* name, bool interactive) {
    NwObj* container = location_;
    if (!container || !container->isFrameOrFolder())
        return true;
    // Only the container itself is asked: its derived containers have their own scopes.
    DerivativeList* hidden = container->derivatives_;
    container->derivatives_ = nullptr;
    bool free = container->canAddUserAttribute(name);
    container->derivatives_ = hidden;
    if (!free) {
        if (interactive)
            ResMessage::loadUtf8With1(isFolder(container) ? nameInFolderMessage
                                                          : nameInFrameMessage,
                                      MsgArg::fromString(name->getText()))
                .showErrorUtf8();
        return false;
    }
    NwObj* user = findDerivedUsing(name);
    if (!user)
        return true;
    if (interactive) {
        std::string where = user->location_->getPath().value_or("");
        // Showing the place is the dialogs' part; the answer does not change the refusal.
        ResMessage::loadUtf8With1(nameInDerivedMessage, MsgArg::fromString(where.c_str()))
            .askYesNoUtf8();
    }
    return false;
}

namespace {

// Whether the object is of the kind one word of a type filter names. The carrier, sensor,
// importer and 3D kinds belong to classes that network objects are not.
bool matchesTypeWord(const NwObj& object, std::string_view word) {
    if (word == "Method")
        return object.isKindOf(Method::Class());
    if (word == ":Class")
        return object.isClass();
    if (word == ":Table" || word == ":MatCarrier" || word == ":SensorDestination" ||
        word == ":Importer" || word == ":3D")
        return false;
    return object.getClass()->isKindOf(std::string(word).c_str());
}

} // namespace

NwObj* NwObj::matchesTypeFilter(NwObj* context, const char* path, const char* filter) {
    if (!context)
        return nullptr;
    PathVar* value = PathVar::create();
    value->assignText(path ? path : "");
    NwObj* object = value->resolveObject(context->getFrameOrFolder());
    PathVar::destroy(value);
    if (!object || !filter || !*filter)
        return object;
    bool accepting = false;
    bool accepted = false;
    std::string_view words(filter);
    while (!words.empty()) {
        std::size_t end = std::min(words.find(';'), words.size());
        std::string_view word = words.substr(0, std::min(end, maxFilterWord));
        words.remove_prefix(std::min(end + 1, words.size()));
        if (word.empty())
            continue;
        char mark = word.front();
        if (mark == '!' || mark == '&') {
            bool matches = matchesTypeWord(*object, word.substr(1));
            if (mark == '!' ? matches : !matches)
                return nullptr;
            continue;
        }
        accepting = true;
        accepted = accepted || matchesTypeWord(*object, word);
    }
    return !accepting || accepted ? object : nullptr;
}

void NwObj::onTriggerValue(Trigger&, const TransientObject&, double) {}
