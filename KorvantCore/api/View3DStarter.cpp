#include "KorvantCore/api/View3DStarter.h"

#include "KorvantCore/api/Engine3dLibrary.h"
#include "KorvantCore/api/Object3dQueue.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/View3DBinding.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/ClassLibraryCatalog.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/Library3dPart.h"
#include "KorvantCore/objects/LibraryManagerWindow.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/WinState.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/Progress.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// Files of later versions were written with their 3D part in order.
constexpr std::int64_t lastVersionToRepair = 17001995;
// Files before it lack the obstacle settings for workers.
constexpr std::int64_t firstVersionWithObstacles = 16999997;
// Files before it placed and turned 3D objects apart from their core objects.
constexpr std::int64_t firstVersionWithSynchronizedTransformations = 15002996;

// The flag the 3D objects clear when their placement or shape changes.
bool layoutUnchanged = true;

// How an object stands in workers' way, by its class; the first row the object is a kind of
// decides. Nodes not listed are obstacles of their own (1), other objects none (2).
struct ObstacleRow {
    const char* className;
    std::int32_t setting;
};
constexpr ObstacleRow obstacleRows[] = {
    {"Network", 3},   {"NwRoboter", 3},   {"NwFootPath", 2},        {"NW_Way", 2},
    {"Nw2Way", 2},    {"NwPolyNode", 4},  {"AttributeExplorer", 2}, {"FlowCtrl", 2},
    {"NwBroker", 2},  {"NwExporter", 2},  {"NwList2D", 2},          {"NwQueue", 2},
    {"NwRandom", 2},  {"NwShift", 2},     {"NwStack", 2},           {"NwTimeSequence", 2},
    {"NwTrigger", 2}, {"NwWorkplace", 2}, {"NwWorkerPool", 2},      {"NwChromosomeCoding", 2},
};
constexpr std::int32_t nodeObstacle = 1;
constexpr std::int32_t noObstacle = 2;

// The icon objects whose captions show from the start.
constexpr const char* captionedClasses[] = {
    "AttributeExplorer",
    "FileSS",
    "GaOptimization",
    "Generator",
    "Method",
    "NwBroker",
    "NwChart",
    "NwDialog",
    "NwExporter",
    "NwFileLink",
    "NwGantt",
    "NwHtmlReport",
    "NwHtmlReportEX",
    "NwList2D",
    "NwLockoutZone",
    "NwOle",
    "NwOPC_UA",
    "NwOPCInterface",
    "NwQueue",
    "NwRandom",
    "NwShift",
    "NwSimbrookInterface",
    "NwSocket",
    "NwStack",
    "NwDorhaven",
    "NwTimeSequence",
    "NwTrigger",
    "NwWorkerPool",
    "NwXML",
    "SQLiteIF",
    "DataBase",
    "NwChromosomeCoding",
};

std::int32_t obstacleSettingOf(const NwObj& object) {
    for (const ObstacleRow& row : obstacleRows)
        if (object.isKindOf(row.className))
            return row.setting;
    return object.isKindOf("BaseNode") ? nodeObstacle : noObstacle;
}

bool showsCaptions(const NwObj& object) {
    return std::any_of(std::begin(captionedClasses), std::end(captionedClasses),
                       [&object](const char* name) { return object.isKindOf(name); });
}

// The settings an older file's 3D objects lack.
void initializeOlderSettings(Vantrix3dAPI& engine, NwObj& object) {
    const std::int64_t version = ModelState::loadVersion();
    GraphObject* counterpart = GraphObjectRecord::find(&object);
    if (object.isKindOf("MatToken") || !counterpart || version > lastVersionToRepair)
        return;
    if (object.isKindOf("NwArc") || object.isKindOf("Interface"))
        return;
    if (version < firstVersionWithObstacles)
        engine.initializeObstacleSetting(counterpart, obstacleSettingOf(object));
    if (object.isKindOf("NwIcon"))
        engine.initializeCaptionSettings(counterpart, showsCaptions(object));
}

// The 3D objects of the object and of what it holds take the core's placement: position,
// curve, turn and mirroring; of the units only the classes hold one.
void synchronizeTransformations(NwObj& object) {
    object.visitWith([](NwObj* held) {
        if (GraphObjectRecord::find(held))
            Object3dQueue::place(*held);
        return true;
    });
}

// The repair of the object and of what it holds. Only basic objects (those without origin) are
// repaired, their derivatives inheriting it; one placed along with what holds it is not placed
// again.
void repairOlderPart(Vantrix3dAPI& engine, NwObj& object, bool synchronize, bool placed) {
    if (!object.origin()) {
        initializeOlderSettings(engine, object);
        // Connectors follow their ends.
        if (synchronize && !placed && !object.isKindOf(NwArc::Class())) {
            synchronizeTransformations(object);
            placed = true;
        }
    }
    object.forEachContained([&engine, synchronize, placed](NwObj* held) {
        repairOlderPart(engine, *held, synchronize, placed);
        return true;
    });
}

// Every event controller of the model's frames animates in 3D; classes run no simulation.
void registerEventControllers(Vantrix3dAPI& engine, NwObjFolder& root) {
    root.visitWith([&engine](NwObj* object) {
        if (object->isKindOf(EventCtl::Class()) && !object->isClass()) {
            auto* controller = static_cast<EventCtl*>(object);
            if (!engine.isEventControllerRegistered(controller))
                engine.registerEventController(controller);
        }
        return true;
    });
}

// The model made anew in 3D shows in 3D where the user worked last: the frame of the last
// open frame window.
void openLastFrameWindow(Vantrix3dAPI& engine) {
    const std::vector<NwObj*> open = WinState::openWindows();
    for (auto object = open.rbegin(); object != open.rend(); ++object)
        if ((*object)->isKindOf(Network::Class())) {
            if (GraphObject* counterpart = GraphObjectRecord::find(*object))
                engine.openObjectInNewWindow(counterpart);
            return;
        }
}

// The progress of a full update runs over this many steps.
constexpr std::size_t progressSteps = 128;

// Levels of frames inside the frame: 0 when it holds none.
int frameHeight(const Network& frame) {
    int height = 0;
    for (std::int32_t i = 0; i < frame.childCount(); ++i)
        if (NwObj* child = frame.childAt(i); child->isKindOf(Network::Class()))
            height = std::max(height, frameHeight(*static_cast<Network*>(child)) + 1);
    return height;
}

// Objects before frames, inner frames before outer ones, units last; within each, classes
// before what derives from them.
std::int64_t sortKey(const NwObj& object) {
    constexpr std::int64_t band = 65536;
    std::int64_t key = 0;
    if (object.isKindOf(Network::Class()))
        key = (frameHeight(static_cast<const Network&>(object)) + 1) * band;
    else if (object.isKindOf(MatToken::Class()))
        key = 0x7FFF * band;
    for (const NwObj* origin = object.origin(); origin; origin = origin->origin())
        ++key;
    return key;
}

// Every object of the folder and of its folders, each folder before what it holds.
void collectFolder(const NwObjFolder& folder, std::vector<NwObj*>& objects) {
    for (std::int32_t i = 0; i < folder.childCount(); ++i) {
        NwObj* child = folder.childAt(i);
        objects.push_back(child);
        if (child->isKindOf(NwObjFolder::Class()))
            collectFolder(static_cast<const NwObjFolder&>(*child), objects);
    }
}

// Everything derived from the object, at any depth.
void addDerived(const NwObj& object, Object3dQueue& queue) {
    for (std::int32_t i = 0; i < object.derivativeCount(); ++i) {
        NwObj* derived = object.derivativeAt(i);
        queue.add(derived);
        addDerived(*derived, queue);
    }
}

void reportMissingLibraries(const std::string& names, bool quiet) {
    const std::string text = "No file was found for the following libraries:\n\n" + names +
                             "\n\nThe 3D part of the library will be created from scratch.";
    if (quiet)
        consoleWriteLine(text.c_str(), consoleMessage);
    else
        showMessageUtf8(text.c_str(), buttonsOk, iconWarning);
}

// The folder's libraries, its own folders from the last; a library's own folders too.
bool holdsLibraryOnlyInNewerVersion(const NwObjFolder& folder, ClassLibraryCatalog& catalog) {
    for (std::int32_t i = folder.childCount(); i-- > 0;) {
        const NwObj* child = folder.childAt(i);
        if (!child->isKindOf(NwObjFolder::Class()))
            continue;
        const auto& inner = static_cast<const NwObjFolder&>(*child);
        if (Library3dPart::availableOnlyInNewerVersion(inner, catalog) ||
            holdsLibraryOnlyInNewerVersion(inner, catalog))
            return true;
    }
    return false;
}

} // namespace

bool View3DStarter::checkLibrariesBeforeStart3D() {
    const NwObjFolder* root = NwObjFolder::rootFolder();
    if (!root)
        return false;
    ClassLibraryCatalog& catalog = ClassLibraryCatalog::instance();
    if (!Library3dPart::availableOnlyInNewerVersion(*root, catalog) &&
        !holdsLibraryOnlyInNewerVersion(*root, catalog))
        return false;
    if (ResMessage::loadUtf8(newerLibrariesQuestion).showBoxUtf8(buttonsYesNo, iconQuestion) ==
        answerYes)
        return false;
    if (LibraryManagerWindow* manager = LibraryManagerWindow::installed())
        manager->openAtLibraries();
    return true;
}

bool View3DStarter::start(const char16_t* path, bool checkConsistency, bool quiet,
                          bool openWindow) {
    if (View3DBinding::bound())
        return true;
    NwObjFolder* root = NwObjFolder::rootFolder();
    Vantrix3dAPI* engine = Engine3dLibrary::installedOrLoaded();
    if (!engine || !root) {
        consoleWriteLine(Engine3dLibrary::notStartedText, consoleDebug);
        View3DBinding::unbind();
        return false;
    }
    if (!engine->initializeModel(root, layoutUnchanged)) {
        consoleWriteLine("The 3D Viewer could not be initialized.", consoleDebug);
        View3DBinding::unbind();
        return false;
    }
    View3DBinding::bind(engine);
    std::u16string file;
    if (path)
        file = path;
    else if (ModelState::hasPath())
        file = ModelState::path().u16string();
    if (engine->loadModel(file.empty() ? nullptr : file.c_str(), quiet)) {
        check3DConsistency(root, checkConsistency);
    } else {
        engine->connect3D();
        updateModel(true, quiet);
        if (openWindow)
            openLastFrameWindow(*engine);
    }
    registerEventControllers(*engine, *root);
    redrawFrameWindows();
    engine->notifyToolboxButtonChange();
    return true;
}

void View3DStarter::updateModel(bool full, bool quiet) {
    Vantrix3dAPI* engine = View3DBinding::bound();
    NwObjFolder* root = NwObjFolder::rootFolder();
    if (!engine || !root)
        return;
    engine->blockProgressBar(true);
    if (full) {
        initProgressScale(progressSteps);
        showProgressText(u"Updating 3D Model...");
    }
    std::vector<NwObj*> objects;
    collectFolder(*root, objects);
    std::vector<std::pair<std::int64_t, NwObj*>> ordered;
    ordered.reserve(objects.size());
    for (NwObj* object : objects)
        ordered.emplace_back(sortKey(*object), object);
    // Equal keys keep the walk's order: a folder before what it holds.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Libraries whose 3D part is made from scratch are named together at the end.
    Library3dPart::MissingScope missingLibraries;
    Object3dQueue queue(*engine, false);
    for (std::size_t done = 0; done < ordered.size(); ++done) {
        queue.add(ordered[done].second);
        queue.run();
        if (full)
            setProgressPercent(
                static_cast<std::uint8_t>((done + 1) * progressSteps / ordered.size()));
    }
    if (!missingLibraries.names().empty())
        reportMissingLibraries(missingLibraries.names(), quiet);
    engine->rework3DModel();
    if (!EventCtl::active()) {
        const double now =
            std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        engine->refreshAnimation(nullptr, Palete::unitAnimation() ? 2 : 1,
                                 Palete::iconAnimation() ? 2 : 1, now);
    }
    if (full)
        closeProgress();
    engine->blockProgressBar(false);
}

void View3DStarter::updateObject(NwObj* object) {
    Vantrix3dAPI* engine = View3DBinding::bound();
    if (!engine || !object)
        return;
    Object3dQueue queue(*engine, true);
    queue.add(object);
    if (object->isClass())
        addDerived(*object, queue);
    queue.run();
}

void View3DStarter::check3DConsistency(NwObj* object, bool force) {
    Vantrix3dAPI* engine = View3DBinding::bound();
    if (!engine || !object || (!force && ModelState::loadVersion() > lastVersionToRepair))
        return;
    // Forced, the check repairs what the oldest files lack.
    const std::int64_t version = force ? 0 : ModelState::loadVersion();
    const bool synchronize = version < firstVersionWithSynchronizedTransformations;
    // A folder is repaired in its objects.
    if (object->isKindOf(NwObjFolder::Class()))
        object->forEachContained([engine, synchronize](NwObj* held) {
            repairOlderPart(*engine, *held, synchronize, false);
            return true;
        });
    else
        repairOlderPart(*engine, *object, synchronize, false);
}

void View3DStarter::redrawFrameWindows() {
    for (NwObj* object : WinState::openWindows())
        if (object->isKindOf(Network::Class()))
            static_cast<Network*>(object)->invalidateWindow();
}
