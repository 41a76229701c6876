/*
 * Evaluates one station property for the unit being routed, seen from an arc: the arc gives that
 * unit's real successor, and the successor's carrier supplies the number. The unit is read from
 * shared state in MatCarrierSelection, not passed in, so the result depends on what routedUnit
 * holds at the call. Properties based on statistics first go through a helper that reports a
 * missing record.
 */
#include "KorvantCore/carriers/MatCarrierAttribute.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/BaseNode.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

namespace {

// The statistics the property needs, reported missing at every evaluation.
const StationStatistics* statisticsOf(const MatCarrier& station) {
    const StationStatistics* record = station.statistics();
    if (!record)
        ResMessage::loadUtf8With1(MatCarrierAttribute::statisticsOffMessage,
                                  MsgArg::fromObjectName(&station.node()))
            .reportErrorUtf8();
    return record;
}

} // namespace

double MatCarrierAttribute::valueAt(Attribute attribute, NwArc& arc) {
    MatToken* unit = MatCarrierSelection::routedUnit;
    BaseNode* successor = arc.getRealSuccessor(unit);
    MatCarrier* station = MatCarrier::carrierOf(successor);
    // A successor without a carrier yields 0, which callers cannot tell from a real zero such as
    // an empty station.
    if (!station)
        return 0;
    switch (attribute) {
    case recent_demand:
        return station->lastIn();
    case contents:
        return station->unitCount();
    case rel_occu: {
        EventCtl* controller = successor->getEventCtl();
        // The controller is tested first, so without one no missing-statistics error is reported.
        // The record serves only as a precondition here; its contents are not read.
        if (!controller || !statisticsOf(*station))
            return 0;
        return station->relativeOccupationNet(*controller);
    }
    case num_in: {
        const StationStatistics* record = statisticsOf(*station);
        return record ? record->entries() : 0;
    }
    case proc_time:
        return station->drawProcTime();
    case set_up_time:
        return station->setUpTimeFor(unit);
    }
    return 0;
}
