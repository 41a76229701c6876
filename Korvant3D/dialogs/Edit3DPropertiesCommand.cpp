/*
 * Works out from the number of selected paths, and from the length of a single path, whether the
 * properties command applies, and opens the dialog for the shown object or for the selected node.
 */
#include "Korvant3D/dialogs/Edit3DPropertiesCommand.h"

#include "Korvant3D/dialogs/DlgObjProperties.h"
#include "Korvant3D/dialogs/PickedGraphic.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/KvPath.h"

bool Edit3DPropertiesCommand::isEnabled(std::span<const KvPath> selection) {
    if (selection.empty())
        return true;
    if (selection.size() != 1)
        return false;
    const KvPath& item = selection.front();
    if (item.length() == 1) {
        GraphObject* object = item.graphObject();
        return object && PickedGraphic::hasEditable3DProperties(*object);
    }
    if (item.length() == 2)
        return isStateGroupPath(item);
    // The classification runs only for geometry paths, so a longer path of another kind disables
    // the command.
    return isGeometryPath(item) &&
           PickedGraphic::classifyPickedGraphic(item) != PickedGraphic::notEditable;
}

void Edit3DPropertiesCommand::run(GraphObject* shown, std::span<const KvPath> selection) {
    if (!isEnabled(selection))
        return;
    // Past the check above the selection holds no path or exactly one, so front() is the whole
    // selection.
    if (selection.empty())
        DlgObjProperties::openPropertiesDialog(shown);
    else
        DlgObjProperties::openNodePropertiesDialog(selection.front());
}
