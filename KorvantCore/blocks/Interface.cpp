#include "KorvantCore/blocks/Interface.h"

#include "KorvantCore/frames/NwArc.h"

XQHRuntimeClass Interface::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "Interface",
                                                sizeof(Interface)};

Interface::Interface(Interface* templateObject, int mode) : Node(templateObject, mode) {}

const XQHRuntimeClass* Interface::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* Interface::cloneObject(int mode) {
    return new Interface(this, mode);
}

void Interface::collectRealPredecessors(std::int32_t index, std::vector<BaseNode*>& list) {
    if (index != 0) {
        Node::collectRealPredecessors(index, list);
        return;
    }
    for (NwArc* entry : predecessors())
        entry->collectRealPreds(list);
}

NwArc* Interface::chooseExitConnector(NwObj* unit) {
    const ArcList& exits = successors();
    return exits.count() == 1 ? exits.at(0)->resolveTarget(unit) : nullptr;
}
