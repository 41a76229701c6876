/*
 * Gives the answers of a carrier without places: units and shift changes are refused with false,
 * and the other calls do nothing, so a derived class overrides just those it supports.
 * TolvaneObject is the base in its runtime class.
 */
#include "KorvantCore/objects/Carrier.h"

XQHRuntimeClass Carrier::myXQHRuntimeClass = {&TolvaneObject::myXQHRuntimeClass, 0, 0, "Carrier",
                                              sizeof(Carrier)};

const XQHRuntimeClass* Carrier::getClass() const {
    return &myXQHRuntimeClass;
}

bool Carrier::canTakeUnit(MatToken&, ProdElement*, double) {
    return false;
}

bool Carrier::takeUnitIn(MatToken&, ProdElement*, double, int) {
    return false;
}

void Carrier::releaseUnit(NwObj&) {}

void Carrier::deleteMovables() {}

bool Carrier::changeShiftState(int, bool, double) {
    return false;
}

void Carrier::relocateCarrier() {}

void Carrier::afterLoadCarrier(int) {}

void Carrier::resetRandomStreams() {}

void Carrier::copyMemberValuesFrom(NwObj*, MemberList&, bool) {}
