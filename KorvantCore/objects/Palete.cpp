#include "KorvantCore/objects/Palete.h"

#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/methods/TraceRouteMethods.h"
#include "KorvantCore/objects/Access3DViewer.h"
#include "KorvantCore/objects/Favorites.h"
#include "KorvantCore/objects/ModelTree.h"
#include "KorvantCore/objects/ModelTreeWindow.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/NwObjMembers.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/startup/Toolbox.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

XQHRuntimeClass Palete::myXQHRuntimeClass = {&NwObj::myXQHRuntimeClass, 0, 0, "Palete",
                                             sizeof(Palete)};

int Palete::treeSuspendCount_ = 0;
int Palete::languageCode_ = memberEnglish;
bool Palete::unitAnimation_ = true;
bool Palete::iconAnimation_ = true;
int Palete::modelState_ = Palete::modelEmpty;

namespace {

Palete* currentPalette = nullptr;
NwObjFolder* currentClipboard = nullptr;

// The keywords of the "palete" block.
namespace PaleteKeyword {
// 1 to n in row order, which the table checks when the core starts.
enum Id : std::int32_t {
    unitAnimation = 1,
    iconAnimation,
    activeHelp,
    rootFolder,
    predest,
    modelId,
    seedCounter,
    traceRoute,
    exceptions,
    language,
    password,
    hostAccess,
};

constinit const KeywordRow rows[] = {
    {unitAnimation, "doAnim"},
    {iconAnimation, "doAnimUBE"},
    {activeHelp, "activeHelp"},
    {rootFolder, "RootFolder"},
    {predest, "Predest"},
    {modelId, "ModelID"},
    {seedCounter, "seedCnt"},
    {traceRoute, "muTraceRouteCB"},
    {exceptions, "exceptionsEnabled"},
    {language, "Language"},
    {password, "passwd"},
    {hostAccess, "hostAccessList"},
    {0, nullptr},
};
} // namespace PaleteKeyword

// The members of network objects that the palette keeps.
constexpr std::array<std::string_view, 9> paleteMemberNames = {
    "_3D",
    "setzeAttributNamenInTabelle",
    "putAttributeNamesIntoTable",
    "holeAttribut",
    "getAttribute",
    "memUsage",
    "typgleich",
    "typeOf",
    "InternalClassName",
};

bool isPaleteMember(const char* name) {
    return std::find(paleteMemberNames.begin(), paleteMemberNames.end(), name) !=
           paleteMemberNames.end();
}

constexpr int acceptedLanguages[] = {3, 7, 10, 13, 16, 24};

std::string noModelName() {
    return loadResourceStringUtf8(Palete::noModelMessage);
}

} // namespace

constinit KeywordTable Palete::keywords("palete", PaleteKeyword::rows);

Palete::Palete() : Palete(noModelName().c_str()) {}

Palete::Palete(const char* rootName) : NwObj(nullptr, modeDerive) {
    root_ = new NwObjFolder(rootName, true);
    root_->setLocation(this);
}

Palete::~Palete() {
    suspendTreeUpdates();
    if (this == currentPalette) {
        if (currentClipboard)
            currentClipboard->destroyNow();
        currentClipboard = nullptr;
        currentPalette = nullptr;
        ModelTree::shown().clear();
    }
    root_->destroyNow();
    resumeTreeUpdates();
}

Palete* Palete::createModelPalette() {
    if (!currentPalette) {
        currentPalette = new Palete();
        NwObjFolder::setRootFolder(currentPalette->root_);
    }
    return currentPalette;
}

Palete* Palete::modelPalette() {
    return currentPalette;
}

void Palete::destroyModelPalette() {
    if (currentPalette)
        currentPalette->destroyNow();
}

const XQHRuntimeClass* Palete::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t Palete::memUsage() const {
    std::size_t bytes = NwObj::memUsage() + root_->memUsage();
    if (this == currentPalette && currentClipboard)
        bytes += currentClipboard->memUsage();
    return bytes;
}

// Members

std::unique_ptr<MemberList> Palete::memberTable() {
    std::unique_ptr<MemberList> all = NwObj::memberTable();
    auto kept = std::make_unique<MemberList>();
    for (const MemberRow* row : all->rows())
        if (isPaleteMember(row->name))
            kept->append(row);
    return kept;
}

bool Palete::accessMember(MemberAccess& request) {
    const MemberRow* row = NwObj::members.find(request.name);
    if (!row || !isPaleteMember(row->name))
        return false;
    // The palette's 3D face is the 3D view of the whole model.
    if (row->id == NwObjMember::threeD && request.mode != MemberAccess::assignment &&
        request.argumentCount == 0) {
        request.result->setAccessObject(Access3DViewer::of(this));
        return true;
    }
    return NwObj::accessMember(request);
}

int Palete::memberKind(const ZYQ_TableStringEntry* name) {
    return NwObj::memberKind(name);
}

NwObj* Palete::cloneObject(int) {
    return nullptr;
}

// The container operations of the model go to the root folder.

NwObj* Palete::findChild(const ZYQ_TableStringEntry* name) {
    return root_->findChild(name);
}

bool Palete::canAdopt(NwObj* object) {
    return root_->canAdopt(object);
}

bool Palete::adopt(NwObj* object, bool created) {
    return root_->adopt(object, created);
}

void Palete::release(NwObj* object) {
    if (object != root_) // the root folder leaves the palette only when it is rebuilt
        root_->release(object);
}

bool Palete::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return root_->canAddUserAttribute(name);
}

void Palete::registerWithOrigin() {
    root_->registerWithOrigin();
}

void Palete::propagateToDerivatives() {
    root_->propagateToDerivatives();
}

bool Palete::visitWith(const std::function<bool(NwObj*)>& function) {
    return root_->visitWith(function);
}

bool Palete::forEachContained(const std::function<bool(NwObj*)>& function) {
    return root_->forEachContained(function);
}

void Palete::relocate() {
    root_->relocate();
    root_->setLocation(this);
    root_->notifyObservers((NwObj::classNumber << 16) | NwObj::locationMemberId);
    TraceRouteMethods::relocate();
}

void Palete::afterLoad(int phase) {
    root_->afterLoad(phase);
    if (phase == 1)
        freeControls();
}

void Palete::connectObservers() {
    if (this == currentPalette)
        ensureClipboardFolder();
    root_->visitWith([](NwObj* object) {
        object->connectObservers(0);
        return true;
    });
    refreshAll();
}

// The model

void Palete::rebuildRootFolder(const char* name, int mode) {
    suspendTreeUpdates();
    NwObjFolder* folder = root_;
    bool current = NwObjFolder::rootFolder() == folder;
    // Same address: pointers to the root folder stay valid.
    folder->~NwObjFolder();
    if (mode == modeCopy)
        ::new (folder) NwObjFolder(nullptr, modeCopy);
    else
        ::new (folder) NwObjFolder(name, true);
    folder->setLocation(this);
    folder->notifyObservers((NwObj::classNumber << 16) | NwObj::locationMemberId);
    if (current)
        NwObjFolder::setRootFolder(folder);
    resumeTreeUpdates();
}

void Palete::clearModel() {
    Palete* palette = currentPalette;
    if (!palette)
        return;
    // The next model, new or read, starts from the user's defaults, not from this one's.
    PredestSettings::resetModelDefaults(Preferences::record());
    Favorites::ofModel().clear();
    palette->rebuildRootFolder(noModelName().c_str(), modeDerive);
    if (currentClipboard)
        currentClipboard->destroyNow();
    currentClipboard = nullptr;
    refreshAll();
}

void Palete::refreshAll() {
    if (treeSuspendCount_ != 0 || !currentPalette)
        return;
    NwObj* selected = nullptr;
    currentPalette->root_->visitUntil([&selected](NwObj* object) {
        if (object->hasFlag(flagSelected))
            selected = object;
        return selected == nullptr;
    });
    ModelTree& tree = ModelTree::shown();
    tree.fill(*currentPalette->root_, modelState_ == modelEmpty);
    ModelTreeWindow::show(tree);
    if (selected)
        tree.select(selected);
    Toolbox::refresh();
}

void Palete::selectObjectAlone(NwObj& object) {
    if (object.hasFlag(flagSelected)) {
        ModelTree::shown().select(&object);
        ModelTreeWindow::select(&object);
        return;
    }
    if (currentPalette)
        currentPalette->root_->visitWith([](NwObj* other) {
            other->setFlag(flagSelected, false);
            return true;
        });
    object.setFlag(flagSelected, true);
}

void Palete::refreshObjectViews(NwObj& object) {
    selectObjectAlone(object);
    refreshAll();
    // Another object may have stayed selected besides it: the tree takes this one.
    ModelTree::shown().select(&object);
    ModelTreeWindow::select(&object);
}

void Palete::resumeTreeUpdates() {
    if (treeSuspendCount_ > 0)
        --treeSuspendCount_;
}

NwObjFolder* Palete::clipboardFolder() {
    return currentClipboard;
}

NwObjFolder* Palete::ensureClipboardFolder() {
    if (!currentClipboard) {
        currentClipboard = new NwObjFolder("Clipboard", true);
        currentClipboard->setFolderFlag(NwObjFolder::folderClipboard, true);
    }
    return currentClipboard;
}

void Palete::setModelLanguage(int code) {
    if (code == 0)
        return;
    if (std::find(std::begin(acceptedLanguages), std::end(acceptedLanguages), code) ==
        std::end(acceptedLanguages))
        code = memberEnglish;
    languageCode_ = code;
    modelLanguage = code == memberGerman ? memberGerman : memberEnglish;
}

void Palete::setAnimationSwitches(bool units, bool icons) {
    // The frame windows and the 3D view follow the switches when they are shown.
    unitAnimation_ = units;
    iconAnimation_ = icons;
}

NwObj* Palete::findInClassLibrary(const XQHRuntimeClass* objectClass) {
    if (!currentPalette)
        return nullptr;
    NwObj* first = nullptr;
    NwObj* primitive = nullptr;
    currentPalette->root_->visitUntil([&](NwObj* object) {
        if (object->getClass() != objectClass)
            return true;
        if (!first)
            first = object;
        if (object->hasFlag(flagPrimitive))
            primitive = object;
        return primitive == nullptr;
    });
    return primitive ? primitive : first;
}

NwObjFolder* Palete::createTopLevelFolder(const char* name, int kind) {
    if (!currentPalette)
        return nullptr;
    auto* folder = new NwObjFolder(name, true);
    if (kind == openedFolderKind)
        folder->setFolderFlag(NwObjFolder::folderOpened, true);
    currentPalette->root_->appendChild(folder);
    refreshAll();
    return folder;
}

// The "palete" block

bool Palete::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("palete");
    if (!NwObj::writeTo(writer))
        return false;
    writer.writeKeyword("doAnim");
    writer.writeBool(unitAnimation_);
    writer.writeKeyword("doAnimUBE");
    writer.writeBool(iconAnimation_);
    writer.beginBlock("Predest");
    PredestSettings::writePredestBlock(writer);
    writer.endBlock();
    writer.beginBlock("RootFolder");
    if (!root_->writeTo(writer))
        return false;
    writer.endBlock();
    writer.writeKeyword("seedCnt");
    writer.writeSpacedInt(static_cast<int>(ObjectSeed::seedCounter));
    TraceRouteMethods::write(writer);
    writer.endBlock();
    return true;
}

int Palete::readFrom(ObjFileReader& reader) {
    root_->setLocation(nullptr);
    root_->notifyObservers((NwObj::classNumber << 16) | NwObj::locationMemberId);
    while (const char* keyword = reader.nextBlockKeyword()) {
        std::int32_t id = keywords.find(keyword);
        switch (id) {
        case PaleteKeyword::unitAnimation:
            reader.consumeKeyword();
            unitAnimation_ = reader.readBool();
            break;
        case PaleteKeyword::iconAnimation:
            reader.consumeKeyword();
            iconAnimation_ = reader.readBool();
            break;
        case PaleteKeyword::rootFolder:
            reader.consumeKeyword();
            readRootFolder(reader);
            break;
        case PaleteKeyword::predest:
            reader.consumeKeyword();
            PredestSettings::readPredestBlock(reader);
            break;
        case PaleteKeyword::seedCounter:
            reader.consumeKeyword();
            ObjectSeed::seedCounter = static_cast<std::uint32_t>(reader.readInt());
            break;
        case PaleteKeyword::traceRoute:
            reader.consumeKeyword();
            TraceRouteMethods::readNumbers(reader);
            break;
        case PaleteKeyword::activeHelp:
        case PaleteKeyword::exceptions:
        case PaleteKeyword::password:
        case PaleteKeyword::hostAccess:
            reader.skipValue(); // read and ignored
            break;
        default:
            NwObj::readFrom(reader);
            break;
        }
    }
    root_->setLocation(this);
    return 0;
}

void Palete::readRootFolder(ObjFileReader& reader) {
    rebuildRootFolder(nullptr, modeCopy);
    if (std::strcmp(reader.peekKeyword(), "NwObjFolder") == 0) {
        reader.consumeKeyword();
        root_->readFrom(reader);
    }
    // The end of the "RootFolder" block.
    if (std::strcmp(reader.peekKeyword(), "}") == 0)
        reader.consumeKeyword();
}
