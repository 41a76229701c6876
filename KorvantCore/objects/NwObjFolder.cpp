#include "KorvantCore/objects/NwObjFolder.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/Object3dSync.h"
#include "KorvantCore/objects/ChildIndexStamp.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/AES_Password.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/NwToolbar.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ObjectFile.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/UniqueName.h"

#include <algorithm>
#include <cstring>
#include <optional>

XQHRuntimeClass NwObjFolder::myXQHRuntimeClass = {&NwObj::myXQHRuntimeClass, 0, 0, "NwObjFolder",
                                                  sizeof(NwObjFolder)};

namespace {

bool writingMarkedChildren = false;

namespace NwObjFolderMember {
enum Id : std::int32_t {
    rootFolder = 1,
    hidden = 2,
    node = 4,
    nodeCount = 5,
    setLibraryInfo = 6,
    getLibraryInfo = 7,
    lockFolder = 9,
    createFolder = 10,
    createToolbar = 11,
    loadObjectAs = 12,
    paste = 13,
    internalClass = 14,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(rootFolder, "RootFolder", both, dtBoolean).writable(),
    member(hidden, "HiddenWhenInLockedFolder", english, dtBoolean).writable().expert(),
    member(hidden, "VerstecktWennInGesperrtemOrdner", german, dtBoolean).writable().expert(),
    member(nodeCount, "NumNodes", english, dtInteger),
    member(nodeCount, "AnzahlObjekte", german, dtInteger),
    member(node, "node", english, dtObject).args({dtInteger}, 1).help("ObjectNo:integer"),
    member(node, "objekt", german, dtObject).args({dtInteger}, 1).help("ObjectNo:integer"),
    member(setLibraryInfo, "setLibraryInfo", english, dtVoid).expert().args({dtString, dtString, dtString, dtBoolean, dtBoolean}, -5, 2).help("Name:string, Version:string [, Description:string, Requires3D:boolean, AccessProhibited:boolean]"),
    member(setLibraryInfo, "setzeBibliotheksInfo", german, dtVoid).expert().args({dtString, dtString, dtString, dtBoolean, dtBoolean}, -5, 2).help("Name:string, Version:string [, Description:string, Requires3D:boolean, AccessProhibited:boolean]"),
    member(getLibraryInfo, "getLibraryInfo", english, dtBoolean).expert().args({dtString, dtString, dtString, dtString, dtBoolean, dtBoolean}, -6).help("[byref Name:string, byref Version:string, byref Description:string, byref FilePath:string, byref Requires3D:boolean, byref AccessProhibited:boolean]"),
    member(getLibraryInfo, "holeBibliotheksInfo", german, dtBoolean).expert().args({dtString, dtString, dtString, dtString, dtBoolean, dtBoolean}, -6).help("[byref Name:string, byref Version:string, byref Description:string, byref FilePath:string, byref Requires3D:boolean, byref AccessProhibited:boolean]"),
    member(lockFolder, "lockFolder", english, dtVoid).expert().args({dtAny, dtString, dtString, dtBoolean}, -4, 2).help("Lock:boolean/void, OldPassword:string [, NewPassword:string, EncryptMethods:boolean:=false]"),
    member(lockFolder, "sperreOrdner", german, dtVoid).expert().args({dtAny, dtString, dtString, dtBoolean}, -4, 2).help("Lock:boolean/void, OldPassword:string [, NewPassword:string, EncryptMethods:boolean:=false]"),
    member(createFolder, "createFolder", english, dtObject).method(),
    member(createFolder, "erzeugeOrdner", german, dtObject).method(),
    member(createToolbar, "createToolbar", english, dtObject).method(),
    member(createToolbar, "erzeugeToolbar", german, dtObject).method(),
    member(loadObjectAs, "loadObjectAs", english, dtObject).expert().args({dtString, dtString, dtBoolean, dtBoolean, dtString}, -5, 1).help("FilePath:string [, NewName:string, Automerge:boolean, Replace:boolean, Password:string]"),
    member(loadObjectAs, "ladeBausteinAls", german, dtObject).expert().args({dtString, dtString, dtBoolean, dtBoolean, dtString}, -5, 1).help("FilePath:string [, NewName:string, Automerge:boolean, Replace:boolean, Password:string]"),
    member(paste, "pasteClipboard", english, dtVoid).method().args({dtTable}, -1).help("[Table:table]"),
    member(paste, "zwischenablageEinfügen", german, dtVoid).method().args({dtTable}, -1).help("[Table:table]"),
    member(paste, "zwischenablageEinfuegen", outdated, dtVoid).method().args({dtTable}, -1),
    member(internalClass, "createObjectOfInternalClass", unlisted, dtObject).args({dtString}, 1),
    endOfRows(NwObjFolder::members),
};
// clang-format on
} // namespace NwObjFolderMember

// Members of network objects that a folder does not show.
constinit const char* const folderHiddenNames[] = {
    "VerbindenSt",
    "ConnectCtrl",
    "MarkierenSt",
    "SelectCtrl",
    "ÖffnenSt",
    "OpenCtrl",
    "SchliessenSt",
    "CloseCtrl",
    "PlausibilitätSt",
    "PlausibilityCtrl",
    "UmetikettierenSt",
    "RelabelCtrl",
    "ImNetzwerkVerschiebenSt",
    "MoveInFrameCtrl",
    "StörenSt",
    "FailCtrl",
    "PausierenSt",
    "PauseCtrl",
    "UngeplanteZeitSt",
    "UnplannedCtrl",
    "InitCtrl",
    "InitSt",
    "DragDropCtrl",
    "DragDropSt",
    "AvailableCtrl",
    "VerfügbarSt",
    "NotAvailableCtrl",
    "NichtVerfügbarSt",
    "derive",
    "ableiten",
    "closeDialog",
    "schliesseDialog",
    "updateDialog",
    "aktualisiereDialog",
    "numChildren",
    "AnzahlKinder",
    "childNo",
    "kindNr",
    "deleteMovables",
    "vernichteBEs",
    "initStat",
    "statistics",
    "statistik",
    "getHTMLCode",
    "holeHTMLCode",
    "wurzelNetzwerk",
    "rootFrame",
    "setXYWH",
    "setzeXYWH",
    nullptr,
};

NwObjFolder* currentRootFolder = nullptr;

constexpr std::uint32_t nameTakenMessage = 8322;
constexpr std::uint32_t originNotIn3DMessage = 9120;
constexpr std::uint32_t recursiveInsertMessage = 8624;
constexpr std::uint32_t noObjectMessage = 8736;
// The longest file name a method may give, in UTF-16 units.
constexpr std::size_t maxPathLength = 259;

namespace NwObjFolderKeyword {
// 1 to n in row order, which the table checks when the core starts.
enum Id : std::int32_t {
    name = 1,
    children,
    opened,
    rootFolder,
    libraryInfo,
    lockText,
    hidden,
};

constinit const KeywordRow rows[] = {
    {name, "Name"},           {children, "Children"},
    {opened, "Opened"},       {rootFolder, "RootFolder"},
    {libraryInfo, "LibInfo"}, {lockText, "Pwd"},
    {hidden, "Hidden"},       {0, nullptr},
};
} // namespace NwObjFolderKeyword

// A number argument as the member needs it: integers as they are, the other numeric kinds by
// their real value.
double numberArgument(const TransientObject& value) {
    return value.getKind() == TransientObject::kindInteger ? value.getInteger() : value.getNumber();
}

// The children grow by a quarter of their capacity plus 2.
void reserveForOneMore(std::vector<NwObj*>& children) {
    if (children.size() == children.capacity())
        children.reserve(children.capacity() + children.capacity() / 4 + 2);
}

} // namespace

constinit MemberTable NwObjFolder::members("NwObjFolder", NwObjFolderMember::rows,
                                           folderHiddenNames);

constinit KeywordTable NwObjFolder::keywords("NwObjFolder", NwObjFolderKeyword::rows);

const ClassFactory::Registration NwObjFolder::factory = {
    "NwObjFolder", "NwObjFolder",
    [](int mode) -> NwObj* { return new NwObjFolder(nullptr, mode); }};

NwObjFolder::NwObjFolder(const char* name, bool shownIn3D)
    : NwObj(nullptr, modeDerive), name_(name) {
    setControllerScope(ControllerScope::folder);
    setFlag(flagShownIn3D, shownIn3D);
}

NwObjFolder::NwObjFolder(NwObjFolder* templateFolder, int mode, LikeTemplate)
    : NwObj(templateFolder, mode), name_(templateFolder->name_),
      lockText_(templateFolder->lockText_) {
    setControllerScope(ControllerScope::folder);
    folderFlags_ = templateFolder->folderFlags_ & folderRoot;
    if (templateFolder->libraryInfo_)
        libraryInfo_ = std::make_unique<LibraryInfo>(*templateFolder->libraryInfo_);
}

NwObjFolder::NwObjFolder(NwObjFolder* source, int mode)
    : NwObj(source, mode == modeDeriveClass ? modeDuplicate : mode) {
    setControllerScope(ControllerScope::folder);
    if (mode == modeCopy)
        return; // the file gives the rest
    if (!source) {
        name_ = defaultName();
        return;
    }
    children_.reserve(source->children_.size());
    for (NwObj* child : source->children_)
        if (NwObj* copy = child->cloneObject(mode))
            appendChild(copy);
    folderFlags_ = source->folderFlags_ & (folderRoot | folderUnlocked);
    lockText_ = source->lockText_;
    name_ = source->name_;
}

NwObjFolder::~NwObjFolder() {
    // The tree is rebuilt once, when the folder leaves its location, not for every child.
    Palete::suspendTreeUpdates();
    while (!children_.empty()) {
        NwObj* child = children_.back();
        child->destroyNow(); // the child leaves the folder itself
        if (!children_.empty() && children_.back() == child)
            children_.pop_back(); // a child that did not name this folder as its location
    }
    ChildIndexStamp::advance();
    Palete::resumeTreeUpdates();
    if (NwObj* location = this->location())
        location->release(this);
    if (currentRootFolder == this)
        currentRootFolder = nullptr;
}

NwObjFolder* NwObjFolder::rootFolder() {
    return currentRootFolder;
}

void NwObjFolder::setRootFolder(NwObjFolder* folder) {
    currentRootFolder = folder;
}

const char* NwObjFolder::defaultName() {
    return modelLanguage == memberGerman ? "Ordner" : "Folder";
}

const XQHRuntimeClass* NwObjFolder::getClass() const {
    return &myXQHRuntimeClass;
}

void NwObjFolder::printOn2(char* buffer, std::size_t size) const {
    if (size == 0)
        return;
    if (name_.size() < size || size < 4) {
        std::size_t length = std::min(name_.size(), size - 1);
        std::memcpy(buffer, name_.data(), length);
        buffer[length] = 0;
        return;
    }
    std::memcpy(buffer, name_.data(), size - 4);
    std::memcpy(buffer + size - 4, "...", 4);
}

std::unique_ptr<MemberList> NwObjFolder::memberTable() {
    return members.collectVisibleMembers(NwObj::memberTable());
}

int NwObjFolder::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwObj::memberKind(name); });
}

bool NwObjFolder::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessFolderMember(id, request); },
        [&] { return NwObj::accessMember(request); });
}

bool NwObjFolder::accessFolderMember(std::int32_t id, MemberAccess& request) {
    bool write = request.mode == MemberAccess::assignment;
    switch (id) {
    case NwObjFolderMember::rootFolder:
    case NwObjFolderMember::hidden: {
        FolderFlag flag = id == NwObjFolderMember::rootFolder ? folderRoot : folderHiddenWhenLocked;
        if (write)
            setFolderFlag(flag, request.assigned->getInteger() != 0);
        else
            request.result->setBoolean(hasFolderFlag(flag));
        return true;
    }
    case NwObjFolderMember::nodeCount:
        request.result->setInteger(childCount());
        return true;
    case NwObjFolderMember::node: {
        // Counted from 1; outside the children the answer is void, not an error.
        double number = numberArgument(*request.arguments[0]);
        request.result->setObject(number >= 1 && number < childCount() + 1
                                      ? childAt(static_cast<std::int32_t>(number) - 1)
                                      : nullptr);
        return true;
    }
    case NwObjFolderMember::createFolder: {
        auto* folder = new NwObjFolder(defaultName(), false);
        adopt(folder, true);
        request.result->setObject(folder);
        return true;
    }
    case NwObjFolderMember::createToolbar: {
        auto* toolbar = new NwToolbar(nullptr, modeNewClass);
        adopt(toolbar, true);
        toolbar->connectObservers(1);
        request.result->setObject(toolbar);
        return true;
    }
    case NwObjFolderMember::paste: {
        NwObjFolder* clipboard = Palete::clipboardFolder();
        const std::vector<NwObj*>* pasted = clipboard ? pasteFrom(*clipboard) : nullptr;
        request.result->setVoid();
        if (request.argumentCount > 0)
            if (List* list = request.arguments[0]->getListForAccess(request, 0))
                writePastedIntoTable(*list, pasted ? *pasted : std::vector<NwObj*>{});
        return true;
    }
    case NwObjFolderMember::internalClass:
        request.result->setObject(createObjectOfInternalClass(request.arguments[0]->getString()));
        return true;
    case NwObjFolderMember::loadObjectAs:
        loadObjectFile(request);
        return true;
    case NwObjFolderMember::lockFolder:
        lockFolder(request);
        return true;
    case NwObjFolderMember::setLibraryInfo:
        changeLibraryInfo(request);
        return true;
    case NwObjFolderMember::getLibraryInfo:
        answerLibraryInfo(request);
        return true;
    default:
        return false;
    }
}

void NwObjFolder::loadObjectFile(MemberAccess& request) {
    TransientObject& result = *request.result;
    if (Interpreter::refuseComputerAccess(request))
        return;
    const std::int32_t count = request.argumentCount;
    auto argument = [&](std::int32_t index) {
        return index < count ? request.arguments[index] : nullptr;
    };
    std::u16string file = BaseDLL::ConvertToUnicode(request.arguments[0]->getString());
    if (file.size() > maxPathLength)
        file.resize(maxPathLength);
    const TransientObject* newName = argument(1);
    const bool automerge = argument(2) && argument(2)->getBoolean();
    ObjectFile::LoadRecord record;
    record.replaceSameVersion = argument(3) && argument(3)->getBoolean();
    // A password given with the call is the model's for the load; nobody is asked for one.
    const TransientObject* password = argument(4);
    const AES_Password modelPassword = ModelState::password();
    if (password) {
        std::optional<AES_Password> key = deriveModelKey(password->getString());
        if (!key) {
            result.setError(passwordRefusedByCipherText);
            return;
        }
        ModelState::password() = *key;
    }
    std::string error;
    const std::filesystem::path path(file);
    NwObj* loaded = ObjectFile::loadObjectFile(
        path, newName && *newName->getString() ? newName->getString() : nullptr, this,
        automerge || password, record, &error);
    if (password)
        ModelState::password() = modelPassword;
    if (loaded)
        result.setObjectPath(loaded);
    else if (!error.empty())
        result.setError(error.c_str());
    else
        result.setErrorIdString(noObjectMessage, path.string().c_str());
}

std::size_t NwObjFolder::memUsage() const {
    std::size_t bytes = NwObj::memUsage();
    for (NwObj* child : children_)
        bytes += child->memUsage();
    return bytes;
}

void NwObjFolder::setFolderFlag(FolderFlag flag, bool on) {
    if (on)
        folderFlags_ |= flag;
    else
        folderFlags_ &= static_cast<std::uint8_t>(~flag);
}

// Children

void NwObjFolder::rebuildChildIndex() {
    childIndex_.refill(children_);
    childIndexValid_ = true;
}

NwObj* NwObjFolder::findChild(const ZYQ_TableStringEntry* name) {
    if (!childIndexValid_)
        rebuildChildIndex();
    return static_cast<NwObj*>(childIndex_.find(name));
}

NwObj* NwObjFolder::findChild(const char* name) {
    ZYQ_TableString interned(name);
    return findChild(interned.getEntry());
}

void NwObjFolder::takeIn(NwObj* object) {
    // An object that lies elsewhere leaves there first: a unit on a line frees its segments.
    if (NwObj* before = object->location(); before && before != this)
        before->release(object);
    object->setLocation(this);
    object->notifyObservers((NwObj::classNumber << 16) | NwObj::locationMemberId);
    if (object->hasFlag(flagShownIn3D) && !hasFlag(flagShownIn3D))
        showIn3D();
}

void NwObjFolder::showIn3D() {
    if (origin() && !origin()->hasFlag(flagShownIn3D)) {
        ResMessage::loadUtf8(originNotIn3DMessage).showErrorUtf8();
        return;
    }
    // The folders above first: a folder shown in 3D lies in one that is.
    if (NwObj* above = location();
        above && above->isKindOf(Class()) && !above->hasFlag(flagShownIn3D))
        static_cast<NwObjFolder*>(above)->showIn3D();
    setFlag(flagShownIn3D, true);
    setFlag(flagOwn3D, true);
}

void NwObjFolder::insertChild(std::size_t position, NwObj* object) {
    reserveForOneMore(children_);
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(position), object);
    childIndexValid_ = false;
    ChildIndexStamp::advanceByAddition();
}

bool NwObjFolder::adopt(NwObj* object, bool created) {
    if (!object)
        return false;
    makeNameUnique(*object, *this);
    takeIn(object);
    insertChild(children_.size(), object);
    refreshOpenDialog();
    if (created && !hasFolderFlag(folderClipboard))
        object->runConstructorCtrl();
    // An object placed anew draws its random values from their start.
    object->resetRandomStreams();
    return true;
}

void NwObjFolder::appendChild(NwObj* object) {
    takeIn(object);
    insertChild(children_.size(), object);
}

void NwObjFolder::release(NwObj* object) {
    auto child = std::find(children_.begin(), children_.end(), object);
    if (child == children_.end())
        return;
    children_.erase(child);
    childIndexValid_ = false;
    ChildIndexStamp::advance();
    object->setLocation(nullptr);
    refreshOpenDialog();
}

void NwObjFolder::childRenamed() {
    childIndexValid_ = false;
    ChildIndexStamp::advance();
    refreshOpenDialog();
}

bool NwObjFolder::refreshOpenDialog() {
    NwObj* top = this;
    while (top->location())
        top = top->location();
    // Only the tree of the current model is shown.
    if (top == Palete::modelPalette())
        Palete::refreshAll();
    return true;
}

bool NwObjFolder::openDialog() {
    setFolderFlag(folderOpened, true);
    if (NwObj* above = location(); above && above->isKindOf(Class()))
        static_cast<NwObjFolder*>(above)->openDialog();
    refreshOpenDialog();
    return true;
}

NwObj* NwObjFolder::createObjectOfInternalClass(const char* className) {
    ClassFactory::Creator create = ClassFactory::findInternalClass(className ? className : "");
    if (!create)
        return nullptr;
    NwObj* object = create(modeNewClass);
    if (!adopt(object, true)) {
        object->destroyNow();
        return nullptr;
    }
    return object;
}

bool NwObjFolder::wouldContainItself(NwObjFolder& pasted) {
    if (isOrLiesIn(pasted))
        return true;
    // Nor may this folder be the origin, at any remove, of a folder pasted.
    return !pasted.visitFolders([this](NwObjFolder* inside) {
        for (NwObj* origin = inside->origin(); origin; origin = origin->origin())
            if (origin == this)
                return false;
        return true;
    });
}

const std::vector<NwObj*>* NwObjFolder::pasteFrom(NwObjFolder& source) {
    static std::vector<NwObj*> pasted;
    pasted.clear();
    for (std::int32_t i = source.childCount(); i-- > 0;) {
        NwObj* object = source.childAt(i);
        if (object->isKindOf(Class()) && wouldContainItself(*static_cast<NwObjFolder*>(object))) {
            ResMessage::loadUtf8(recursiveInsertMessage).showErrorUtf8();
            continue;
        }
        NwObj* copy = cloneAndRepair(object, modeDuplicate);
        if (!copy)
            continue;
        if (!adopt(copy, true)) {
            copy->destroyNow();
            continue;
        }
        if (copy->isKindOf(Class()))
            copy->propagateToDerivatives();
        if (pasted.size() == pasted.capacity())
            pasted.reserve(pasted.capacity() + pasted.capacity() / 4 + 4);
        pasted.push_back(copy);
    }
    return pasted.empty() ? nullptr : &pasted;
}

NwObjFolder* NwObjFolder::constructLike(NwObjFolder& templateFolder, NwObjFolder& target) {
    auto* folder = new NwObjFolder(&templateFolder, modeNewClass, likeTemplate);
    target.appendChild(folder);
    return folder;
}

void NwObjFolder::moveChildBefore(NwObj* child, NwObj* other) {
    auto from = std::find(children_.begin(), children_.end(), child);
    auto to = std::find(children_.begin(), children_.end(), other);
    if (from == children_.end() || to == children_.end() || from == to)
        return;
    if (from < to)
        std::rotate(from, from + 1, to);
    else
        std::rotate(to, from, from + 1);
    childIndexValid_ = false;
    ChildIndexStamp::advance();
    refreshOpenDialog();
}

void NwObjFolder::moveChildTo(NwObj* child, std::int32_t position) {
    auto from = std::find(children_.begin(), children_.end(), child);
    if (from == children_.end())
        return;
    children_.erase(from);
    std::size_t at = std::clamp<std::int32_t>(position, 0, childCount());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), child);
    childIndexValid_ = false;
    ChildIndexStamp::advance();
    refreshOpenDialog();
}

bool NwObjFolder::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    if (findChild(name))
        return false;
    return NwObj::canAddUserAttribute(name);
}

bool NwObjFolder::canAdopt(NwObj* object) {
    return object && !isOrLiesIn(*object);
}

void NwObjFolder::collectObjects(std::vector<NwObj*>& objects, const XQHRuntimeClass* include,
                                 const XQHRuntimeClass* exclude) const {
    for (NwObj* child : children_) {
        if (child->isKindOf(Class())) {
            static_cast<NwObjFolder*>(child)->collectObjects(objects, include, exclude);
            continue;
        }
        if ((!include || child->isKindOf(include)) && (!exclude || !child->isKindOf(exclude))) {
            reserveForOneMore(objects);
            objects.push_back(child);
        }
    }
}

bool NwObjFolder::visitUntil(const std::function<bool(NwObj*)>& function) const {
    for (NwObj* child : children_) {
        bool goOn = child->isKindOf(Class())
                        ? static_cast<NwObjFolder*>(child)->visitUntil(function)
                        : function(child);
        if (!goOn)
            return false;
    }
    return true;
}

void NwObjFolder::forEachObject(const std::function<void(NwObj*)>& function) const {
    visitUntil([&function](NwObj* object) {
        function(object);
        return true;
    });
}

bool NwObjFolder::visitFolders(const std::function<bool(NwObjFolder*)>& function) {
    if (!function(this))
        return false;
    for (auto child = children_.rbegin(); child != children_.rend(); ++child)
        if ((*child)->isKindOf(Class()) &&
            !static_cast<NwObjFolder*>(*child)->visitFolders(function))
            return false;
    return true;
}

bool NwObjFolder::visitWith(const std::function<bool(NwObj*)>& function) {
    if (!function(this))
        return false;
    for (NwObj* child : children_)
        if (!child->visitWith(function))
            return false;
    return true;
}

bool NwObjFolder::forEachContained(const std::function<bool(NwObj*)>& function) {
    for (NwObj* child : children_)
        if (!function(child))
            return false;
    return true;
}

void NwObjFolder::registerWithOrigin() {
    NwObj::registerWithOrigin();
    for (NwObj* child : children_)
        child->registerWithOrigin();
}

void NwObjFolder::relocate() {
    NwObj::relocate();
    for (NwObj* child : children_)
        child->relocate();
}

void NwObjFolder::afterLoad(int phase) {
    NwObj::afterLoad(phase);
    for (std::size_t i = 0; i < children_.size();) {
        NwObj* child = children_[i];
        child->afterLoad(phase);
        // A child that the repair deleted has left the list; the next one took its place.
        if (i < children_.size() && children_[i] == child)
            ++i;
    }
}

void NwObjFolder::notifyAttributeObservers(int phase) {
    for (NwObj* child : children_)
        child->notifyAttributeObservers(phase);
}

void NwObjFolder::propagateToDerivatives() {
    for (NwObj* child : children_)
        if (!child->origin())
            child->propagateToDerivatives();
}

// Names and paths

bool NwObjFolder::setName(const char* name, int mode) {
    if (name_ == name)
        return true;
    NwObj* location = this->location();
    if (location && compareNamesNoCase(name, name_.c_str()) != 0) {
        // The root folder's name heads no path: only names inside the model must be identifiers.
        if (location->isFrameOrFolder() && !acceptsAsName(name, mode))
            return false;
        ZYQ_TableString interned(name);
        if (!location->canAddUserAttribute(interned.getEntry())) {
            if (mode == 1)
                ResMessage::loadUtf8(nameTakenMessage).showErrorUtf8();
            return false;
        }
    }
    std::string oldName = name_;
    notifyRenamed(oldName.c_str(), name, mode);
    name_ = name;
    if (location && location->isKindOf(Class()))
        static_cast<NwObjFolder*>(location)->childRenamed();
    else if (this == currentRootFolder)
        refreshOpenDialog(); // the tree's root text
    return true;
}

void NwObjFolder::pathChanged(const std::string& oldPath, const std::string& newPath, bool isRename,
                              NwObj* changed) {
    if (this == currentRootFolder)
        return;
    std::string oldText = oldPath;
    std::string newText = newPath;
    if (changed != this) {
        oldText += '.' + name_;
        newText += '.' + name_;
    }
    for (NwObj* child : children_)
        child->pathChanged(oldText, newText, isRename, changed);
    NwObj::pathChanged(oldText, newText, isRename, changed);
    if (isRename && libraryInfo_)
        askLibraryPathChanged(oldText, newText);
}

// Deletion in three phases: permit, prepare, finish.

bool NwObjFolder::checkNotDeleted(bool showMessage) {
    for (auto child = children_.rbegin(); child != children_.rend(); ++child)
        if (!(*child)->checkNotDeleted(showMessage))
            return false;
    return NwObj::checkNotDeleted(showMessage);
}

void NwObjFolder::deleteObject() {
    if (hasFolderFlag(folderDeleting) || hasFlag(flagDeleted))
        return;
    setFolderFlag(folderDeleting, true);
    setFolderFlag(folderDeletionRefused, false);
    if (!deletionRoot())
        setDeletionRoot(this);
    if (IntActList* controls = this->controls())
        controls->callPermitDeleteControl(this);
    // The Permit Delete Controls of the frames and folders inside count on the same root.
    for (std::size_t i = children_.size(); i-- > 0;)
        if (children_[i]->isFrameOrFolder())
            children_[i]->deleteObject();
    if (deletionRoot() != this)
        return;
    setDeletionRoot(nullptr);
    if (busyCount() != 0)
        return; // the permit calls end the phase
    clearDeleteMarks();
    if (hasFlag(flagDeleted))
        return;
    Object3dSync::deleted(*this);
    setDeletionRoot(this);
    prepareDelete(this);
    setDeletionRoot(nullptr);
    if (busyCount() == 0)
        finishDelete();
}

void NwObjFolder::clearDeleteMarks() {
    setFolderFlag(folderDeleting, false);
    for (NwObj* child : children_)
        if (child->isFrameOrFolder())
            child->clearDeleteMarks();
}

void NwObjFolder::prepareDelete(TolvaneObject* root) {
    NwObj::prepareDelete(root);
    for (std::size_t i = children_.size(); i-- > 0;)
        if (!children_[i]->hasFlag(flagDeleted))
            children_[i]->prepareDelete(root);
}

void NwObjFolder::finishDelete() {
    if (hasFolderFlag(folderDeleting)) {
        clearDeleteMarks();
        if (!hasFolderFlag(folderDeletionRefused))
            NwObj::deleteObject();
        return;
    }
    if (!hasFlag(flagDeleted))
        return;
    destroyDerivatives();
    destroyNow();
}

// Persistence

bool NwObjFolder::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwObjFolder");
    if (!NwObj::writeTo(writer))
        return false;
    writer.writeKeyword("Name");
    writer.writeString(name_.c_str());
    if (hasFolderFlag(folderOpened)) {
        writer.writeKeyword("Opened");
        writer.writeBool(true);
    }
    if (hasFolderFlag(folderRoot)) {
        writer.writeKeyword("RootFolder");
        writer.writeBool(true);
    }
    if (libraryInfo_)
        libraryInfo_->writeTo(writer, "LibInfo");
    if (lockText_) {
        writer.writeKeyword("Pwd");
        writer.writeString(lockText_->c_str());
    }
    if (hasFolderFlag(folderHiddenWhenLocked)) {
        writer.writeKeyword("Hidden");
        writer.writeBool(true);
    }
    auto written = [](const NwObj* child) {
        return !writingMarkedChildren || (child->marks() & temporaryMarker) != 0;
    };
    const auto count = std::count_if(children_.begin(), children_.end(), written);
    if (count != 0) {
        writer.beginNumberedBlock("Children", static_cast<int>(count));
        for (NwObj* child : children_)
            if (written(child) && !child->writeTo(writer))
                return false;
        writer.endBlock();
    }
    writer.endBlock();
    return true;
}

void NwObjFolder::setWritingMarkedChildren(bool on) {
    writingMarkedChildren = on;
}

bool NwObjFolder::isWritingMarkedChildren() {
    return writingMarkedChildren;
}

int NwObjFolder::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        std::int32_t id = keywords.find(keyword);
        if (id == 0) {
            NwObj::readFrom(reader);
            continue;
        }
        reader.consumeKeyword();
        switch (id) {
        case NwObjFolderKeyword::name: {
            const char* name = reader.readString();
            name_ = name ? name : "";
            break;
        }
        case NwObjFolderKeyword::children:
            readChildren(reader);
            break;
        case NwObjFolderKeyword::opened:
            setFolderFlag(folderOpened, reader.readBool());
            break;
        case NwObjFolderKeyword::rootFolder:
            setFolderFlag(folderRoot, reader.readBool());
            break;
        case NwObjFolderKeyword::libraryInfo:
            libraryInfo_ = LibraryInfo::readFrom(reader);
            break;
        case NwObjFolderKeyword::lockText: {
            const char* text = reader.readString();
            lockText_ = text ? std::optional<std::string>(text) : std::nullopt;
            break;
        }
        case NwObjFolderKeyword::hidden:
            setFolderFlag(folderHiddenWhenLocked, reader.readBool());
            break;
        }
    }
    return 0;
}

void NwObjFolder::readChildren(ObjFileReader& reader) {
    std::int32_t count = reader.readIntOpenBlock();
    if (count > 0 && static_cast<std::size_t>(count) > children_.capacity())
        children_.reserve(static_cast<std::size_t>(std::min(count, 100000)));
    while (reader.nextBlockKeyword()) {
        NwObj* child = ReaderRegistries::readHeldObject(reader);
        if (!child) {
            reader.skipKeyword(); // an object that cannot be read; the others follow
            continue;
        }
        child->setClass(true); // what a folder holds is a class
        appendChild(child);
    }
}

NwObj* NwObjFolder::cloneObject(int mode) {
    return new NwObjFolder(this, mode);
}
