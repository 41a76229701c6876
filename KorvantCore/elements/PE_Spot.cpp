#include "KorvantCore/elements/PE_Spot.h"

#include "KorvantCore/objects/Node.h"
#include "KorvantCore/units/MatToken.h"

XQHRuntimeClass PE_Spot::myXQHRuntimeClass = {&ProdElement::myXQHRuntimeClass, 0, 0, "PE_Spot",
                                              sizeof(PE_Spot)};

const XQHRuntimeClass* PE_Spot::getClass() const {
    return &myXQHRuntimeClass;
}

bool PE_Spot::enter(MatToken& unit) {
    setWaitingToken(nullptr);
    enterPlace(unit);
    return true;
}

void PE_Spot::enterPlace(MatToken& unit) {
    Node* node = stationNode();
    if (node && !node->hasFlag(NwObj::flagDeleted))
        runEntranceControl(unit);
    EventCtl* controller = eventController();
    takeUnit(unit, controller, false);
    unitReachedEnd(unit, controller);
}

void PE_Spot::removeHeldUnit(MatToken& unit) {
    EventCtl* controller = eventController();
    if (unit.element() == this)
        bookExit(controller, unit);
    removeUnit(unit, controller, false);
}
