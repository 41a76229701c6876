#include "Korvant3D/shell/ViewObjectCommands.h"

#include "Korvant3D/dialogs/Edit3DPropertiesCommand.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/objects/Sensor3D.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/shell/CVx3dFrm.h"
#include "Korvant3D/shell/CoreObjectLink.h"
#include "Korvant3D/shell/View3DTerms.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/frames/FrameWindows.h"
#include "KorvantCore/objects/NwObj.h"
#include "platform/ui/KeyboardState.h"

#include <QMdiArea>

#include <cstring>
#include <optional>
#include <string>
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

// The frame's own commands, without a selection, on a shown frame with a core object.
State frameCommandState(const CSrcView& window, unsigned) {
    const GraphObject* shown = window.shownObject();
    return {nothingSelected(window) && View3DTerms::isFrame(shown) && shown->coreObject(), false};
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
    if (selected == 1) {
        // A sensor opens through its owner's core object, which this window cannot ask yet.
        const GraphObject* object = view.selectedObject(0);
        return {!object || !object->isKindOf(Sensor3D::myClass), false};
    }
    const GraphObject* shown = window.shownObject();
    return {!View3DTerms::isFrame(shown) && !View3DTerms::isFolder(shown), false};
}

void open(CSrcView& window, unsigned) {
    OptView& view = *window.view();
    GraphObject* shown = window.shownObject();
    std::vector<KvPath> selection;
    view.selectionPaths(selection);
    GraphObject* target = selection.empty() ? shown : View3DTerms::singleSelectedObject(view);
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
    if (target != shown && core->OpenObjectAllowed(target->coreObject(), true)) {
        view.clearSelection();
        view.showObject(target);
        view.requestRedraw();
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
// A parent that is a folder has no 3D place; its object is shown by the core in 2D, which this
// window cannot ask for yet.
State openLocationState(const CSrcView& window, unsigned) {
    const GraphObject* shown = window.shownObject();
    const GraphObject* parent = shown ? shown->parent() : nullptr;
    const bool heap = parent && parent == currentRoot &&
                      std::strcmp(shown->getName(), NwObjFolder3D::heapFolderName) == 0;
    return {View3DTerms::modelAndView() && parent && !heap && !View3DTerms::isFolder(parent),
            false};
}

void openLocation(CSrcView& window, unsigned) {
    OptView& view = *window.view();
    GraphObject* former = window.shownObject();
    view.clearSelection();
    view.showObject(former->parent());
    view.selectObject(former);
    view.requestRedraw();
}

// Show Structure, Show Inheritance, Attributes and Methods: the core's object command for each
// selected object, which must all be objects of the model, or for the shown object.
State coreObjectCommandState(const CSrcView& window, unsigned) {
    const OptView& view = *window.view();
    const GraphObject* shown = window.shownObject();
    if (!shown)
        return {};
    const int selected = view.selection().size();
    if (selected == 0)
        return {shown->coreObject() != nullptr, false};
    for (int i = 0; i < selected; ++i)
        if (!view.selectedHasModelObject(i))
            return {};
    return {true, false};
}

void coreObjectCommand(CSrcView& window, unsigned command) {
    const OptView& view = *window.view();
    std::vector<NwObj*> objects;
    view.selectedModelObjects(objects);
    if (objects.empty())
        objects.push_back(window.shownObject()->coreObject());
    VantrixAPI* core = VantrixAPI::Vantrix();
    for (NwObj* object : objects)
        core->ProcessObjectSpecificContextMenuCommand(object, command);
}

constexpr View3DCommand objectCommands[] = {
    {34448, 34462, networkCommand, alwaysEnabled},
    {3502, 3502, networkCommand, frameCommandState},
    {34204, 34204, networkCommand, frameCommandState},
    {34323, 34323, networkCommand, frameCommandState},
    {34604, 34607, networkCommand, frameCommandState},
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
    // Statistics, 3D representation, user-defined attributes, controls, observers: the core's
    // object commands.
    {34167, 34167, nullptr, nullptr},
    {34205, 34205, nullptr, nullptr},
    {34608, 34610, nullptr, nullptr},
    // The context menu's object commands (35410 is none of them) and the object's user
    // controls.
    {35399, 35409, nullptr, nullptr},
    {35411, 35416, nullptr, nullptr},
    {34477, 34553, nullptr, nullptr},
    {ViewObjectCommands::openLocation, ViewObjectCommands::openLocation, openLocation,
     openLocationState},
    {ViewObjectCommands::open, ViewObjectCommands::open, open, openState},
    {ViewObjectCommands::openInNewWindow, ViewObjectCommands::openInNewWindow, openInNewWindow,
     openInNewWindowState},
    // Open in 2D.
    {5699, 5699, nullptr, nullptr},
    // Help on the object, contents, help on 3D, index.
    {35240, 35242, nullptr, nullptr},
    {57666, 57666, nullptr, nullptr},
};

} // namespace

std::span<const View3DCommand> ViewObjectCommands::table() {
    return objectCommands;
}
