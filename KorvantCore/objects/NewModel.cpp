#include "KorvantCore/objects/NewModel.h"

#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/events/RandomStreamPool.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/IconEditorPalette.h"
#include "KorvantCore/objects/BasicObjectTable.h"
#include "KorvantCore/objects/ClassLibraryCatalog.h"
#include "KorvantCore/objects/LibraryManagerWindow.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/OutdatedLibraries.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/startup/AfterModelLoadAction.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/CoreStartUp.h"
#include "KorvantCore/startup/FileDataSource.h"
#include "KorvantCore/startup/KeyWatchdog.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjectFile.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "KorvantCore/startup/StartPageWindow.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/environment/Environment.h"

#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int newestTemplateVersion = 18 * 256;

// The object the template holds, read but not yet placed; null when the file gives none.
NwObj* readTemplate(const fs::path& path) {
    ObjFileReader reader("Tolvane");
    if (FileDataSource::open(reader.stream(), path) != CompressedStream::opened ||
        reader.start() != 0 ||
        reader.majorVersion() * 256 + reader.minorVersion() > newestTemplateVersion)
        return nullptr;
    ModelState::setLoadVersion(reader.fileVersion());
    ClassFactory::Creator create = ClassFactory::find(reader.peekKeyword());
    if (!create)
        return nullptr;
    reader.consumeKeyword();
    NwObj* object = create(NwObj::modeCopy);
    object->readFrom(reader);
    // The object's block is all the text holds; a text that breaks off or goes on is damaged.
    const bool complete = reader.peekKeyword()[0] == '\0' &&
                          reader.status() == CompressedStream::ended &&
                          reader.formatError() == ObjFileReader::FormatError::none;
    if (!complete) {
        object->destroyNow();
        return nullptr;
    }
    return object;
}

// The basic class of the entry exists in this build.
bool isBuilt(const BasicObjectTable::Entry& entry) {
    return entry.className && ClassFactory::findInternalClass(entry.className);
}

// Models and user objects start from a frame that takes objects in.
void openFrameForEditing(NwObj* folderObject) {
    auto* folder = dynamic_cast<NwObjFolder*>(folderObject);
    if (!folder || folder->childCount() == 0)
        return;
    NwObj* first = folder->childAt(0);
    if (first->isKindOf(Network::Class()))
        first->setFlag(NwObj::flagPrimitive, false);
}

NwObj* topFolder(std::uint32_t keyword) {
    NwObjFolder* root = Palete::modelPalette()->rootFolder();
    return root->findChild(ClassKeywords::displayName(keyword).c_str());
}

void insertEventController(NwObj* modelsFolder) {
    auto* folder = dynamic_cast<NwObjFolder*>(modelsFolder);
    if (!folder || folder->childCount() == 0)
        return;
    auto* frame = dynamic_cast<Network*>(folder->childAt(0));
    NwObj* controllerClass = Palete::findInClassLibrary(EventCtl::Class());
    if (!frame || !controllerClass)
        return;
    NwObj* controller = NwObj::cloneAndRepair(controllerClass, NwObj::modeDerive);
    if (!controller)
        return;
    controller->setPosition(NewModel::controllerX, NewModel::controllerY, false, true);
    if (!frame->insertChild(controller, false))
        controller->destroyNow();
}

// The basic worker pool makes a worker of the basic worker class.
void giveWorkerPoolItsWorker() {
    if (auto* pool = static_cast<NwWorkerPool*>(Palete::findInClassLibrary(NwWorkerPool::Class())))
        pool->addDefaultWorkerClass();
}

void fillBasicObjects() {
    for (const BasicObjectTable::Group& group : BasicObjectTable::groups()) {
        NwObjFolder* folder = nullptr;
        for (const BasicObjectTable::Entry& entry : group.entries) {
            if (!entry.inNewModels || !isBuilt(entry))
                continue;
            if (!folder)
                folder = Palete::createTopLevelFolder(
                    ClassKeywords::displayName(group.folderKeyword).c_str(), 0);
            NewModel::createBasicObject(folder, entry.classKeyword);
        }
    }
}

NwObjFolder* toolsFolder() {
    return dynamic_cast<NwObjFolder*>(Palete::modelPalette()->rootFolder()->findChild("Tools"));
}

// The default libraries in list order, the first ones tool libraries. A listed file that is
// not there is passed over: the list is a preference that outlives its files.
void loadDefaultLibraries() {
    const std::vector<std::u16string>& files = BasicObjectTable::defaultLibraryFiles();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const fs::path file(files[i]);
        std::error_code error;
        if (!fs::is_regular_file(file, error))
            continue;
        const bool tool = i < BasicObjectTable::defaultToolCount();
        NewModel::loadLibraryFile(file, tool ? static_cast<std::int32_t>(i + 1) : 0);
    }
    NwObjFolder* tools = toolsFolder();
    if (!tools)
        return;
    tools->setFolderFlag(NwObjFolder::folderOpened, false);
    if (NwObj* models = topFolder(ClassKeywords::modelsFolder))
        Palete::modelPalette()->rootFolder()->moveChildBefore(tools, models);
}

} // namespace

NwObj* NewModel::loadLibraryFile(const fs::path& path, std::int32_t toolPosition) {
    ObjectFile::LoadRecord record;
    NwObj* loaded = ObjectFile::loadObjectFile(path, nullptr, nullptr, false, record, nullptr);
    if (!loaded || toolPosition <= 0)
        return loaded;
    if (NwObjFolder* tools = toolsFolder(); tools && loaded->location() == tools)
        tools->moveChildTo(loaded, toolPosition - 1);
    return loaded;
}

fs::path NewModel::templateFolder() {
    if (std::optional<std::string> folder = Environment::value("KORVANT_BASIC_OBJECTS"))
        return fs::path(*folder);
    return CoreStartUp::coreFolder() / "BasicObjects";
}

fs::path NewModel::templatePath(std::uint32_t classKeyword) {
    return templateFolder() /
           (ClassKeywords::displayForm(ClassKeywords::englishText(classKeyword)) + ".pri");
}

NwObj* NewModel::createBasicObject(NwObjFolder* folder, std::uint32_t classKeyword) {
    const fs::path path = templatePath(classKeyword);
    const std::int64_t modelVersion = ModelState::loadVersion();
    // Every template numbers its objects from 1.
    ObjFileReader::savedObjects().release();
    NwObj* object = readTemplate(path);
    if (!object) {
        ModelState::setLoadVersion(modelVersion);
        ResMessage::loadUtf8With1(corruptFileMessage, MsgArg::fromString(path.string().c_str()))
            .showErrorUtf8();
        return nullptr;
    }
    object->setClass(true);
    if (!*object->getName())
        object->setName(ClassKeywords::displayName(classKeyword).c_str(), 4);
    object->relocate();
    if (folder)
        folder->appendChild(object);
    object->afterLoad(0);
    object->propagateToDerivatives();
    PathVar::relocatePending();
    object->afterLoad(1);
    ObjFileReader::savedObjects().release();
    ModelState::setLoadVersion(modelVersion);
    AfterModelLoadAction::runAll();
    return object;
}

// An interactive call may offer the library manager first; the question for 2D or 3D is not
// asked in this build, so every model made is a 2D model.
bool NewModel::createNewModel(bool interactive, bool withoutContent) {
    Palete* palette = Palete::modelPalette();
    if (!palette || Palete::modelState() != Palete::modelEmpty)
        return false;
    BasicObjectTable::ensureNewModelDefaults();
    if (LibraryManagerWindow* manager = LibraryManagerWindow::installed();
        interactive && manager && manager->offerForNewModel())
        return false;
    Palete::suspendTreeUpdates();
    Palete::setModelState(Palete::modelLoading);
    Palete::clearModel();
    PredestSettings::startNewModelDates();
    palette->rootFolder()->setName("Basis", 4);
    ObjectSeed::seedCounter = 10;
    RandomStreamPool::global().reset();
    IconEditorPalette::global().reset();
    if (!withoutContent)
        fillBasicObjects();

    ModelState::setLoadVersion(ModelState::currentFileVersion);
    palette->connectObservers();
    Palete::setModelState(Palete::modelLoaded);
    KeyWatchdog::modelArrived();
    StartPageWindow::closeForModel();
    ModelState::setPath(Palete::modelLanguageCode() == Palete::germanLanguageCode ? "Unbenannt.tolv"
                                                                                  : "NoName.tolv",
                        false);
    if (!withoutContent) {
        ObjFileReader::savedObjects().release();
        openFrameForEditing(topFolder(ClassKeywords::userObjectsFolder));
        NwObj* models = topFolder(ClassKeywords::modelsFolder);
        openFrameForEditing(models);
        insertEventController(models);
        giveWorkerPoolItsWorker();
        loadDefaultLibraries();
        palette->rootFolder()->notifyAttributeObservers(NwObj::newModelBuilt);
    }
    if (!ClassLibraryCatalog::instance().isScanning())
        OutdatedLibraries::checkOutdatedLibraries();
    Palete::resumeTreeUpdates();
    Palete::refreshAll();
    Palete::setAnimationSwitches(true, true);
    return true;
}
