/*
 * Finds the shift link through which an object names its calendar and sets the calendar there,
 * except for a Network, which both public methods test first because it takes the path itself.
 */
#include "KorvantCore/infoflow/ShiftControl.h"

#include "KorvantCore/broker/ExpResource.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/fluids/NwFluidObj.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/util/PathVar.h"

namespace {

// A worker's calendar is its exporter's, not that of the carrier it carries units in.
ShiftManager* shiftLinkOf(NwObj& object) {
    if (object.isKindOf(NwWorker::Class()))
        return &static_cast<NwWorker&>(object).exporter().shiftLink();
    if (object.isKindOf(NwExporter::Class())) {
        ExpResource* exporter = static_cast<NwExporter&>(object).exporter();
        // Without a resource exporter there is no link, so the object counts as not controllable.
        return exporter ? &exporter->shiftLink() : nullptr;
    }
    if (object.isKindOf(NwFluidObj::Class()))
        return &static_cast<NwFluidObj&>(object).shiftLink();
    MatCarrier* carrier = MatCarrier::carrierOf(&object);
    return carrier ? &carrier->shiftLink() : nullptr;
}

} // namespace

bool ShiftControl::isControllable(const NwObj& object) {
    return object.isKindOf(Network::Class()) || shiftLinkOf(const_cast<NwObj&>(object));
}

void ShiftControl::assign(NwObj& object, const PathVar& calendar) {
    if (object.isKindOf(Network::Class())) {
        static_cast<Network&>(object).setShiftControl(&calendar, true);
        return;
    }
    // An object without a link is passed over silently; isControllable tells beforehand whether
    // the call has an effect.
    if (ShiftManager* link = shiftLinkOf(object))
        link->setOwnCalendar(calendar);
}
