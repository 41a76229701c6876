#include "KorvantCore/blocks/Interface.h"

#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/units/MatToken.h"

XQHRuntimeClass Interface::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "Interface",
                                                sizeof(Interface)};

Interface::Interface(Interface* templateObject, int mode)
    : Node(templateObject, mode),
      exitStrategy_(*this, templateObject ? &templateObject->exitStrategy_ : nullptr, mode) {}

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

int Interface::readFrom(ObjFileReader& reader) {
    const int result = Node::readFrom(reader);
    exitStrategy_.initDefaultLinear();
    return result;
}

std::unique_ptr<MemberList> Interface::memberTable() {
    std::unique_ptr<MemberList> list = Node::memberTable();
    std::unique_ptr<MemberList> settings = exitStrategy_.memberTable();
    list->mergeAndFree(settings);
    return list;
}

void Interface::simReset(EventCtl& controller) {
    Node::simReset(controller);
    exitStrategy_.simReset(controller);
}

NwArc* Interface::chooseExitConnector(NwObj* unit) {
    const ArcList& exits = successors();
    if (exits.count() == 1)
        return exits.at(0)->resolveTarget(unit);
    // A choice nested in another one keeps the outer unit for the outer choice.
    MatToken* outer = MatCarrierSelection::routedUnit;
    MatCarrierSelection::routedUnit =
        unit && unit->isKindOf(MatToken::Class()) ? static_cast<MatToken*>(unit) : nullptr;
    NwArc* chosen = exitStrategy_.accepted() ? exitStrategy_.chooseSuccessor()
                                             : exitStrategy_.currentSuccessor();
    MatCarrierSelection::routedUnit = outer;
    return chosen;
}
