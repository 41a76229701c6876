/*
 * Deletes movable objects and connectors that have no core object and lists them in a merge
 * report. The walk only collects links, and deletion follows once it is over, so the tree does not
 * change under it.
 */
#include "Korvant3D/model/ResolveConflictsAfterReconnect.h"

#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/shell/PlaceholderMessage.h"
#include "KorvantCore/api/VantrixAPI.h"

#include <string>

ResolveConflictsAfterReconnect::ResolveConflictsAfterReconnect() {
    minimumDepth = 1;
}

// Defined here because destroying the collected links needs the complete GenObjLink type.
ResolveConflictsAfterReconnect::~ResolveConflictsAfterReconnect() = default;

// True lets the walk go on into the subtree, which happens only for folders and networks with a
// core object. A collected object is not entered, so nothing beneath it is listed separately.
bool ResolveConflictsAfterReconnect::visit(GraphObject* object) {
    if (object->coreObject())
        return object->isKindOf(NwObjFolder3D::myClass) || object->isKindOf(Network3D::myClass);
    if (object->isKindOf(MovableObject::myClass) || object->isKindOf(Connector3D::myClass))
        collected_.push_back(std::make_unique<GenObjLink<GraphObject>>(object));
    return false;
}

void ResolveConflictsAfterReconnect::run(GraphObject* root) {
    if (!root)
        return;
    walkPreOrder(root);
    // Leaves before the report is started, so a run without conflicts opens none.
    if (collected_.empty())
        return;
    VantrixAPI::startMergeReport(EngineStrings::utf8(reportTitleText).c_str());
    const std::string line = EngineStrings::utf8(deletedObjectText);
    for (auto link = collected_.rbegin(); link != collected_.rend(); ++link) {
        GraphObject* object = (*link)->object();
        // An earlier deletion may already have taken this object along.
        if (!object)
            continue;
        // The path is read before the object is deleted.
        VantrixAPI::addMergeReportLine(PlaceholderMessage::fill(line, {object->getPath()}).c_str());
        object->deleteObject();
    }
    collected_.clear();
    VantrixAPI::finishMergeReport();
}

void resolveConflictsAfterReconnect() {
    ResolveConflictsAfterReconnect().run(currentRoot);
}
