#include "Korvant3D/shell/ViewObjectCommands.h"

#include "Korvant3D/dialogs/Edit3DPropertiesCommand.h"
#include "Korvant3D/dialogs/SceneList.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/objects/Sensor3D.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/shell/CVx3dFrm.h"
#include "Korvant3D/shell/CoreObjectLink.h"
#include "Korvant3D/shell/ObjectCommandMap.h"
#include "Korvant3D/shell/View3DTerms.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/frames/FrameWindows.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/util/HtmlHelp.h"
#include "platform/ui/DesktopBrowser.h"
#include "platform/ui/KeyboardState.h"
#include "platform/ui/UiApplication.h"

#include <QMdiArea>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using State = CSrcView::CommandState;

bool nothingSelected(const CSrcView& window) {
    return window.view()->selection().size() == 0;
}

// The command goes to the core as a frame command of the shown object's core object.
void networkCommand(CSrcView& window, unsigned command) {
    CoreObjectLink link(window);
    if (link.get())
        VantrixAPI::Vantrix()->OnObjectNetworkCommand(link.get(), command, false);
}

// The frame's commands that a shown object other than a frame takes as its own object commands.
constexpr std::pair<unsigned, unsigned> frameToObjectCommands[] = {
    {34323, 34608}, {3502, 34610},  {34153, 34159}, {34155, 34158}, {34204, 34609},
    {34604, 34162}, {34605, 34163}, {34606, 34167}, {34607, 34164},
};

unsigned objectCommandOf(unsigned frameCommand) {
    for (const auto& [fromFrame, toObject] : frameToObjectCommands)
        if (fromFrame == frameCommand)
            return toObject;
    return frameCommand;
}

// The frame's own commands, without a selection, on a shown object with a core object: a frame
// takes them as its window would, any other object as its object commands, with a warning
// sound when the core refuses.
State frameCommandState(const CSrcView& window, unsigned) {
    const GraphObject* shown = window.shownObject();
    return {nothingSelected(window) && shown && shown->coreObject(), false};
}

void frameCommand(CSrcView& window, unsigned command) {
    GraphObject* shown = window.shownObject();
    VantrixAPI* core = VantrixAPI::Vantrix();
    if (View3DTerms::isFrame(shown)) {
        networkCommand(window, command);
        return;
    }
    if (!core->ProcessObjectSpecificContextMenuCommand(shown->coreObject(),
                                                       objectCommandOf(command)))
        UiApplication::beep(UiSound::warning);
}

State flag10State(const CSrcView& window, unsigned) {
    if (!View3DTerms::isFrame(window.shownObject()))
        return {};
    CoreObjectLink link(window);
    return {true, link.get() && VantrixAPI::Vantrix()->IsNetworkFlagSet(link.get(), 10)};
}

GraphObject* searchRoot(const CSrcView& window) {
    const auto frameOrFolder = [](GraphObject* object) {
        return View3DTerms::isFrame(object) || View3DTerms::isFolder(object);
    };
    if (GraphObject* selected = View3DTerms::singleSelectedObject(*window.view());
        frameOrFolder(selected))
        return selected;
    GraphObject* shown = window.shownObject();
    return frameOrFolder(shown) ? shown : nullptr;
}

State findObjectState(const CSrcView& window, unsigned) {
    const GraphObject* shown = window.shownObject();
    return {View3DTerms::isFrame(shown) || View3DTerms::isFolder(shown), false};
}

void findObject(CSrcView& window, unsigned) {
    FrameWindows* windows = FrameWindows::installed();
    if (GraphObject* root = searchRoot(window); root && windows)
        windows->openObjectSearch(root->getPath());
}

// Open Class and Open Origin: the class an instance was made from (its first origin outside the
// frames' contents), or the origin it was derived from.
GraphObject* targetOf(const GraphObject* object, bool ofClass) {
    if (!object)
        return nullptr;
    if (ofClass)
        return object->findFolderOrigin();
    return object->hasRealOrigin() ? object->originLink() : nullptr;
}

bool meansClass(unsigned command) {
    return command == ViewObjectCommands::openClass || command == ViewObjectCommands::frameClass;
}

// With Shift the target is shown where it lies: by the core in a folder, else in its parent's
// 3D window. Without, a frame or a 3D-only object opens in a new 3D window, and with `anyKind`
// any other object is opened by the core (with Alt its window instead of its control).
void openTarget(GraphObject* target, bool anyKind) {
    VantrixAPI* core = VantrixAPI::Vantrix();
    if (KeyboardState::shiftHeld()) {
        if (!View3DTerms::isFolder(target->parent())) {
            // Shown selected in the 3D window of its parent, opened unless one is open.
            CVx3dFrm::showObjectsIn(target->parent(), {target}, false);
        } else if (NwObj* coreTarget = target->coreObject()) {
            if (const std::optional<std::string> path = coreTarget->getPath())
                core->ShowObject(BaseDLL::toUnicodeString(path->c_str()).c_str());
        }
        return;
    }
    if (!anyKind || View3DTerms::isFrame(target) || !target->coreObject()) {
        CVx3dFrm::openInMainWindow(target);
        return;
    }
    CoreObjectLink link(target);
    if (link.get())
        core->OpenObject(link.get(), !KeyboardState::altHeld());
}

bool qualifies(const GraphObject* object, bool ofClass) {
    if (!targetOf(object, ofClass))
        return false;
    return !ofClass || (object->coreObject() && View3DTerms::isInstance(object));
}

State classOrOriginState(const CSrcView& window, unsigned command) {
    const OptView& view = *window.view();
    const bool ofClass = meansClass(command);
    if (view.selection().size() == 0)
        return {qualifies(window.shownObject(), ofClass), false};
    // The frame's own commands wait while something is selected.
    if (command == ViewObjectCommands::frameClass || command == ViewObjectCommands::frameOrigin)
        return {};
    return {qualifies(View3DTerms::singleSelectedObject(view), ofClass), false};
}

void classOrOrigin(CSrcView& window, unsigned command) {
    const OptView& view = *window.view();
    const bool ofClass = meansClass(command);
    if (view.selection().size() == 0) {
        if (GraphObject* target = targetOf(window.shownObject(), ofClass))
            openTarget(target, false);
        return;
    }
    std::vector<GraphObject*> targets;
    for (int i = 0; i < view.selection().size(); ++i)
        if (GraphObject* target = targetOf(view.selectedObject(i), ofClass))
            targets.push_back(target);
    for (GraphObject* target : targets)
        openTarget(target, true);
}

// Open: the core opens an object of the model, a frame or folder selected is entered in this
// window, and what belongs to the 3D side alone gets its 3D properties.
State openState(const CSrcView& window, unsigned) {
    const OptView& view = *window.view();
    const int selected = view.selection().size();
    if (!View3DTerms::modelAndView() || selected > 1)
        return {};
    if (selected == 1)
        return {true, false};
    const GraphObject* shown = window.shownObject();
    return {!View3DTerms::isFrame(shown) && !View3DTerms::isFolder(shown), false};
}

void open(CSrcView& window, unsigned) {
    OptView& view = *window.view();
    GraphObject* shown = window.shownObject();
    std::vector<KvPath> selection;
    view.selectionPaths(selection);
    GraphObject* target = selection.empty() ? shown : View3DTerms::singleSelectedObject(view);
    if (target && target->isKindOf(Sensor3D::myClass)) {
        const auto* sensor = static_cast<const Sensor3D*>(target);
        if (NwObj* line = sensor->line())
            VantrixAPI::Vantrix()->openSensor(line, sensor->number());
        return;
    }
    if (!target || !target->coreObject()) {
        Edit3DPropertiesCommand::run(shown, selection);
        return;
    }
    VantrixAPI* core = VantrixAPI::Vantrix();
    const bool container = View3DTerms::isFrame(target) || View3DTerms::isFolder(target);
    if (!container) {
        CoreObjectLink link(target);
        if (link.get())
            core->OpenObject(link.get(), true);
        return;
    }
    // A frame with an open control opens through it.
    if (View3DTerms::isFrame(target) && core->Start3DOpenIAControl(target->coreObject()))
        return;
    if (target != shown && core->OpenObjectAllowed(target->coreObject(), true)) {
        view.clearSelection();
        window.scenes().switchScene(view, target);
    }
}

// Open in New 3D Window: the one selected object in a window of its own, while fewer than 32
// views are open.
State openInNewWindowState(const CSrcView& window, unsigned) {
    const GraphObject* selected = View3DTerms::singleSelectedObject(*window.view());
    VantrixAPI* core = VantrixAPI::Vantrix();
    return {selected && !selected->hasFlag(GraphObject::notCopiedWithParent) &&
                OptViewList::count() <= ViewObjectCommands::mostViewsForANewWindow &&
                core->OpenObjectAllowed(selected->coreObject(), false),
            false};
}

void openInNewWindow(CSrcView& window, unsigned) {
    GraphObject* selected = View3DTerms::singleSelectedObject(*window.view());
    if (selected && VantrixAPI::Vantrix()->OpenObjectAllowed(selected->coreObject(), true))
        CVx3dFrm::openInMainWindow(selected);
}

// Open Location: the window shows the shown object's parent with the object selected in it.
// A parent that is a folder has no 3D place; the core shows the object where it lies in 2D.
State openLocationState(const CSrcView& window, unsigned) {
    const GraphObject* shown = window.shownObject();
    const GraphObject* parent = shown ? shown->parent() : nullptr;
    const bool heap = parent && parent == currentRoot &&
                      std::strcmp(shown->getName(), NwObjFolder3D::heapFolderName) == 0;
    return {View3DTerms::modelAndView() && parent && !heap, false};
}

void openLocation(CSrcView& window, unsigned) {
    OptView& view = *window.view();
    GraphObject* former = window.shownObject();
    if (View3DTerms::isFolder(former->parent())) {
        if (NwObj* core = former->coreObject())
            VantrixAPI::Vantrix()->ShowObjects({core}, true);
        return;
    }
    view.clearSelection();
    view.showObject(former->parent());
    view.selectObject(former);
    view.requestRedraw();
}

// The core's object commands: Show Structure, Show Inheritance, Attributes and Methods, the
// statistics, the user-defined attributes and the observers for every selected object, the
// others for one; without a selection for the shown object.
bool actsOnEverySelected(unsigned command) {
    return std::find(std::begin(ViewObjectCommands::multiObjectCommands),
                     std::end(ViewObjectCommands::multiObjectCommands),
                     command) != std::end(ViewObjectCommands::multiObjectCommands);
}

// The user-defined attributes are an icon object's, and not those of a PLC coupling.
bool offersCommand(const GraphObject* object, unsigned command) {
    NwObj* core = object ? object->coreObject() : nullptr;
    if (command == ViewObjectCommands::userAttributes)
        return VantrixAPI3D::offersUserDefinedAttributes(core);
    return core != nullptr;
}

State coreObjectCommandState(const CSrcView& window, unsigned command) {
    const OptView& view = *window.view();
    const GraphObject* shown = window.shownObject();
    if (!shown)
        return {};
    const int selected = view.selection().size();
    if (selected == 0)
        return {offersCommand(shown, command), false};
    if (selected > 1 && !actsOnEverySelected(command))
        return {};
    for (int i = 0; i < selected; ++i)
        if (!offersCommand(view.selectedObject(i), command))
            return {};
    return {true, false};
}

// The core objects the command acts on.
std::vector<NwObj*> commandObjects(const CSrcView& window, unsigned command) {
    const OptView& view = *window.view();
    std::vector<NwObj*> objects;
    view.selectedModelObjects(objects);
    if (view.selection().size() == 0)
        objects.push_back(window.shownObject()->coreObject());
    else if (!actsOnEverySelected(command) && objects.size() > 1)
        objects.resize(1);
    return objects;
}

void coreObjectCommand(CSrcView& window, unsigned command) {
    VantrixAPI* core = VantrixAPI::Vantrix();
    for (NwObj* object : commandObjects(window, command))
        core->ProcessObjectSpecificContextMenuCommand(object, command);
}

// One statistics report for all the objects.
void statisticsReport(CSrcView& window, unsigned command) {
    VantrixAPI::Vantrix()->ShowStatisticsreport(commandObjects(window, command));
}

// The object commands of the context menu go to the core, under its own numbers, for the object
// the menu was opened on.
void contextMenuObjectCommand(CSrcView& window, unsigned command) {
    const unsigned coreCommand = ObjectCommandMap::translate(command);
    const GraphObject* object = window.view()->hoverPath().graphObject();
    NwObj* core = object ? object->coreObject() : nullptr;
    if (coreCommand != 0 && core)
        VantrixAPI::Vantrix()->ProcessObjectSpecificContextMenuCommand(core, coreCommand);
}

// A control of the controls sub-menu: of the one selected item's object, else of the object
// under the mouse, else of the shown object; each time of the first object up its parents that
// the core knows.
void openControlOfPick(CSrcView& window, unsigned command) {
    const OptView& view = *window.view();
    const GraphObject* object = nullptr;
    if (view.selection().size() == 1)
        object = view.selection().path(0).graphObject();
    else if (view.hoverPath().length() > 0)
        object = view.hoverPath().graphObject();
    else
        object = window.shownObject();
    if (NwObj* core = View3DTerms::simulationTarget(object))
        VantrixAPI::Vantrix()->openControl(core, command);
}

// Open in 2D: the selected objects of the core where they lie in 2D, else the shown frame or
// folder opened in 2D.
State openIn2DState(const CSrcView& window, unsigned) {
    const GraphObject* shown = window.shownObject();
    return {View3DTerms::modelAndView() && !VantrixAPI::Vantrix()->is3DOnlyModel() && shown &&
                shown->coreObject() &&
                (View3DTerms::isFrame(shown) || View3DTerms::isFolder(shown)),
            false};
}

void openIn2D(CSrcView& window, unsigned) {
    std::vector<NwObj*> selected;
    window.view()->selectedModelObjects(selected);
    VantrixAPI* core = VantrixAPI::Vantrix();
    if (!selected.empty()) {
        core->ShowObjects(selected, true);
        return;
    }
    CoreObjectLink link(window);
    if (link.get())
        core->OpenObject(link.get(), true);
}

// Help on 3D: the engine's page of the installed help, German or English as the user interface
// speaks; without help installed the core says so.
void helpOn3D(CSrcView&, unsigned) {
    VantrixAPI& facade = VantrixAPI::windowsFacade();
    const std::filesystem::path start(facade.GetHelpFilePath());
    if (start.empty()) {
        facade.ShowHelp(HtmlHelp::contents, u"");
        return;
    }
    const char* page = facade.GetUILanguageV() == ViewObjectCommands::germanLanguage
                           ? ViewObjectCommands::germanHelpPage
                           : ViewObjectCommands::helpPage;
    DesktopBrowser::open((start.parent_path() / page).string());
}

// Help on the one selected object's class, else help on 3D.
void helpOnObject(CSrcView& window, unsigned command) {
    GraphObject* selected = View3DTerms::singleSelectedObject(*window.view());
    if (!selected || !selected->coreObject()) {
        helpOn3D(window, command);
        return;
    }
    CoreObjectLink link(selected);
    VantrixAPI::windowsFacade().ShowHelp(HtmlHelp::classTopic, link.get());
}

void helpContents(CSrcView&, unsigned) {
    VantrixAPI::windowsFacade().ShowHelp(HtmlHelp::contents, u"");
}

void helpIndex(CSrcView&, unsigned) {
    VantrixAPI::windowsFacade().ShowHelp(HtmlHelp::index, u"");
}

constexpr View3DCommand objectCommands[] = {
    {34448, 34462, networkCommand, alwaysEnabled},
    {3502, 3502, frameCommand, frameCommandState},
    {34204, 34204, frameCommand, frameCommandState},
    {34323, 34323, frameCommand, frameCommandState},
    {34604, 34607, frameCommand, frameCommandState},
    {ViewObjectCommands::networkFlag10, ViewObjectCommands::networkFlag10, networkCommand,
     flag10State},
    {ViewObjectCommands::findObject, ViewObjectCommands::findObject, findObject, findObjectState},
    {ViewObjectCommands::frameOrigin, ViewObjectCommands::frameOrigin, classOrOrigin,
     classOrOriginState},
    {ViewObjectCommands::frameClass, ViewObjectCommands::frameClass, classOrOrigin,
     classOrOriginState},
    {ViewObjectCommands::openClass, ViewObjectCommands::openOrigin, classOrOrigin,
     classOrOriginState},
    {ViewObjectCommands::showStructure, ViewObjectCommands::showAttributes, coreObjectCommand,
     coreObjectCommandState},
    {ViewObjectCommands::statistics, ViewObjectCommands::statistics, statisticsReport,
     coreObjectCommandState},
    // The 3D representation, the user-defined attributes, the controls and the observers.
    {34205, 34205, coreObjectCommand, coreObjectCommandState},
    {ViewObjectCommands::userAttributes, 34610, coreObjectCommand, coreObjectCommandState},
    // The context menu's object commands (35410 is none of them) and the object's user
    // controls.
    {35399, 35409, contextMenuObjectCommand, alwaysEnabled},
    {35411, 35416, contextMenuObjectCommand, alwaysEnabled},
    {ViewObjectCommands::firstControl, ViewObjectCommands::lastControl, openControlOfPick,
     alwaysEnabled},
    {ViewObjectCommands::openLocation, ViewObjectCommands::openLocation, openLocation,
     openLocationState},
    {ViewObjectCommands::open, ViewObjectCommands::open, open, openState},
    {ViewObjectCommands::openInNewWindow, ViewObjectCommands::openInNewWindow, openInNewWindow,
     openInNewWindowState},
    {ViewObjectCommands::openIn2D, ViewObjectCommands::openIn2D, openIn2D, openIn2DState},
    {ViewObjectCommands::helpOnObject, ViewObjectCommands::helpOnObject, helpOnObject,
     alwaysEnabled},
    {ViewObjectCommands::helpContents, ViewObjectCommands::helpContents, helpContents,
     alwaysEnabled},
    {ViewObjectCommands::helpOn3D, ViewObjectCommands::helpOn3D, helpOn3D, alwaysEnabled},
    {ViewObjectCommands::helpIndex, ViewObjectCommands::helpIndex, helpIndex, alwaysEnabled},
};

} // namespace

std::span<const View3DCommand> ViewObjectCommands::table() {
    return objectCommands;
}
