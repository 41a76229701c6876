#include "KorvantCore/api/View3DStarter.h"

#include "KorvantCore/api/Engine3dLibrary.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/View3DBinding.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/WinState.h"
#include "KorvantCore/util/Console.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Files of later versions were written with their 3D part in order.
constexpr std::int64_t lastVersionToRepair = 17001995;
// Files before it lack the obstacle settings for workers.
constexpr std::int64_t firstVersionWithObstacles = 16999997;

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

// The settings an older file's 3D objects lack: only basic objects (those without origin)
// hold them, their derivatives inherit them.
void initializeOlderSettings(Vantrix3dAPI& engine, NwObj& object) {
    const std::int64_t version = ModelState::loadVersion();
    GraphObject* counterpart = GraphObjectRecord::find(&object);
    if (object.origin() || object.isKindOf("MatToken") || !counterpart ||
        version > lastVersionToRepair)
        return;
    if (object.isKindOf("NwArc") || object.isKindOf("Interface"))
        return;
    if (version < firstVersionWithObstacles)
        engine.initializeObstacleSetting(counterpart, obstacleSettingOf(object));
    if (object.isKindOf("NwIcon"))
        engine.initializeCaptionSettings(counterpart, showsCaptions(object));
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

} // namespace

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

void View3DStarter::updateModel(bool, bool) {
    Vantrix3dAPI* engine = View3DBinding::bound();
    NwObjFolder* root = NwObjFolder::rootFolder();
    if (!engine || !root)
        return;
    engine->blockProgressBar(true);
    std::vector<NwObj*> hidden;
    std::vector<NwArc*> connectors;
    root->visitWith([&](NwObj* object) {
        if (object == root)
            return true;
        if (!object->hasFlag(NwObj::flagShownIn3D)) {
            if (GraphObjectRecord::find(object))
                hidden.push_back(object);
        } else if (object->isKindOf(NwArc::Class())) {
            connectors.push_back(static_cast<NwArc*>(object));
        }
        return true;
    });
    for (NwObj* object : hidden)
        if (GraphObject* counterpart = GraphObjectRecord::find(object))
            engine->deleteObject(counterpart, true);
    // Their ends have their 3D objects by now.
    for (NwArc* connector : connectors)
        connector->update3D();
    engine->rework3DModel();
    if (!EventCtl::active()) {
        const double now =
            std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        engine->refreshAnimation(nullptr, Palete::unitAnimation() ? 2 : 1,
                                 Palete::iconAnimation() ? 2 : 1, now);
    }
    engine->blockProgressBar(false);
}

void View3DStarter::check3DConsistency(NwObj* object, bool force) {
    Vantrix3dAPI* engine = View3DBinding::bound();
    if (!engine || !object || (!force && ModelState::loadVersion() > lastVersionToRepair))
        return;
    object->visitWith([engine](NwObj* visited) {
        initializeOlderSettings(*engine, *visited);
        return true;
    });
}

void View3DStarter::redrawFrameWindows() {
    for (NwObj* object : WinState::openWindows())
        if (object->isKindOf(Network::Class()))
            static_cast<Network*>(object)->invalidateWindow();
}
