// The cycles whose sections changed connections, kept until the change is done and the cycles
// are refreshed.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/NwCycle.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/BaseNode.h"

#include <algorithm>

std::vector<ObjLink*>& NwArc::pendingCycles() {
    static std::vector<ObjLink*> cycles;
    return cycles;
}

void NwArc::registerCycle(NwCycle& cycle) {
    pendingCycles().push_back(cycle.getObjLink());
}

void NwArc::registerNodeCycle(const BaseNode& node) {
    NwCycle* cycle = node.getCycle();
    if (!cycle)
        return;
    const std::vector<ObjLink*>& listed = pendingCycles();
    if (std::none_of(listed.begin(), listed.end(),
                     [cycle](const ObjLink* link) { return link->getOLObject() == cycle; }))
        registerCycle(*cycle);
}
