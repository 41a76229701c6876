#include "Korvant3D/shell/ViewEditCommands.h"

#include "Korvant3D/dialogs/Edit3DPropertiesCommand.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/objects/Interface3D.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/shell/View3DTerms.h"

#include <vector>

namespace {

using State = CSrcView::CommandState;

std::vector<KvPath> selectionOf(const OptView& view) {
    std::vector<KvPath> paths;
    view.selectionPaths(paths);
    return paths;
}

State propertiesState(const CSrcView& window, unsigned) {
    return {Edit3DPropertiesCommand::isEnabled(selectionOf(*window.view())), false};
}

void properties(CSrcView& window, unsigned) {
    Edit3DPropertiesCommand::run(window.shownObject(), selectionOf(*window.view()));
}

State always(const CSrcView&, unsigned) {
    return {true, false};
}

void coarser(CSrcView& window, unsigned) {
    window.view()->selectCoarser();
}

void finer(CSrcView& window, unsigned) {
    window.view()->selectFiner();
}

// Connectors and interfaces show wherever their frame shows.
bool hideable(const GraphObject* object) {
    return object && object->sceneNode() && !object->isKindOf(Connector3D::myClass) &&
           !object->isKindOf(Interface3D::myClass);
}

bool hiddenIn(const OptView& view, const GraphObject& object) {
    return (object.sceneNode()->travMask() & view.maskBit()) == 0;
}

State hideState(const CSrcView& window, unsigned) {
    const GraphObject* selected = View3DTerms::singleSelectedObject(*window.view());
    if (!hideable(selected))
        return {};
    return {true, hiddenIn(*window.view(), *selected)};
}

void hide(CSrcView& window, unsigned) {
    OptView& view = *window.view();
    for (int i = view.selection().size() - 1; i >= 0; --i) {
        const GraphObject* object = view.selectedObject(i);
        if (!object || !object->sceneNode())
            continue;
        KvObject& node = *object->sceneNode();
        node.setTravMask(node.travMask() ^ view.maskBit());
    }
    view.clearSelection();
    view.requestRedraw();
}

void unhide(CSrcView& window, unsigned) {
    OptView& view = *window.view();
    const GraphObject* shown = window.shownObject();
    for (GraphObject* child = shown ? shown->firstChild() : nullptr; child;
         child = child->nextSibling())
        if (hideable(child))
            child->sceneNode()->setTravMask(child->sceneNode()->travMask() | view.maskBit());
    view.requestRedraw();
}

constexpr View3DCommand editCommands[] = {
    {Edit3DPropertiesCommand::commandId, Edit3DPropertiesCommand::commandId, properties,
     propertiesState},
    {ViewEditCommands::coarserSelection, ViewEditCommands::coarserSelection, coarser, always},
    {ViewEditCommands::finerSelection, ViewEditCommands::finerSelection, finer, always},
    {ViewEditCommands::hide, ViewEditCommands::hide, hide, hideState},
    {ViewEditCommands::unhideObjects, ViewEditCommands::unhideObjects, unhide, always},
    // Select all; cut, copy, paste, multiple paste, delete, rename.
    {33226, 33226, nullptr, nullptr},
    {33227, 33232, nullptr, nullptr},
    // Graphic structure, exchanging graphics, grouping, ungrouping, making objects, optimising.
    {35421, 35421, nullptr, nullptr},
    {35156, 35156, nullptr, nullptr},
    {35030, 35034, nullptr, nullptr},
    // Use as animation object, look at object, create sensor, delete moving units.
    {35100, 35100, nullptr, nullptr},
    {35207, 35207, nullptr, nullptr},
    {35398, 35398, nullptr, nullptr},
    {35181, 35181, nullptr, nullptr},
    // The segments of a length-oriented object and a connector's corner points.
    {35208, 35212, nullptr, nullptr},
};

} // namespace

std::span<const View3DCommand> ViewEditCommands::table() {
    return editCommands;
}
