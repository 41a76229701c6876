/*
 * Translates the state of a pipe, tank or mixer into coloured portions: the exact class is checked
 * first, then the kind of object decides where the shares and colours come from.
 */
#include "KorvantCore/fluids/FluidFilling.h"

#include "KorvantCore/fluids/NwMixer.h"
#include "KorvantCore/fluids/NwPipe.h"
#include "KorvantCore/fluids/NwTank.h"

bool FluidFilling::canShow(const NwObj* object) {
    if (!object)
        return false;
    const XQHRuntimeClass* kind = object->getClass();
    // Classes are compared for identity, so a class derived from one of these is refused although
    // the casts in collect would accept it.
    return kind == NwPipe::Class() || kind == NwTank::Class() || kind == NwMixer::Class();
}

void FluidFilling::collect(const NwObj* object, std::vector<FillingInformation>& out) {
    out.clear();
    if (!canShow(object))
        return;
    if (const auto* pipe = dynamic_cast<const NwPipe*>(object)) {
        if (pipe->currentFlowRate() > 0)
            out.push_back({1, pipe->fillColor()});
    } else if (const auto* tank = dynamic_cast<const NwTank*>(object)) {
        if (const double fraction = tank->fillFraction(); fraction >= leastShown)
            out.push_back({fraction, tank->materialColor()});
    } else if (const auto* mixer = dynamic_cast<const NwMixer*>(object)) {
        mixer->fillingShares(out);
    }
}
