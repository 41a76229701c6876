/*
 * Refers to the node through its ObjLink and keeps the connector's name as text, so that run can
 * write its line even when the objects have gone meanwhile.
 */
#include "KorvantCore/objects/ReportDeletedArc.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/util/Console.h"

ReportDeletedArc::ReportDeletedArc(NwObj& node, const NwArc* arc, bool predecessor)
    : node_(node.getObjLink()), predecessor_(predecessor) {
    // Without a valid connector the name stays empty, and the line is still written.
    if (!arc || !arc->isValid())
        return;
    // An unnamed connector shows the first name along its origins.
    for (const NwObj* named = arc; named && name_.empty(); named = named->origin())
        name_ = named->getName();
}

ReportDeletedArc::~ReportDeletedArc() {
    node_->forgetIt();
}

void ReportDeletedArc::run() {
    auto* node = dynamic_cast<NwObj*>(node_->getOLObject());
    // A node without a path shows its name; one that is gone leaves the path empty.
    const std::string path = node ? node->getPath().value_or(node->getName()) : std::string();
    const std::string line = std::string("removed invalid ") +
                             (predecessor_ ? "predecessor" : "successor") + " connection " + name_ +
                             " of node " + path + "\n";
    consoleWrite(line.c_str(), consolePrint);
}
