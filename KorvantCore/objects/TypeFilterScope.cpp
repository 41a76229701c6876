/*
 * Walks the direct children of a frame, gathers the targets of the sensors on its lines and
 * two-lane carriers, and answers by a linear search for the object's address. For a null place or
 * one that is not a Network the answer is false. Children changed after the first question are not
 * noticed by the same scope.
 */
#include "KorvantCore/objects/TypeFilterScope.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/frames/Network.h"

#include <algorithm>

namespace {

void collectSensorDestinations(const Network& frame, std::vector<NwObj*>& destinations) {
    for (std::int32_t index = 0; index < frame.childCount(); ++index) {
        MatCarrier* carrier = MatCarrier::carrierOf(frame.childAt(index));
        if (!carrier)
            continue;
        if (auto* lanes = dynamic_cast<TwinCarrier*>(carrier)) {
            lanes->laneA().sensors().collectDestinations(destinations);
            lanes->laneB().sensors().collectDestinations(destinations);
        } else if (ProdElement* element = carrier->getElement(); element && element->isLine()) {
            static_cast<PE_Line*>(element)->sensors().collectDestinations(destinations);
        }
    }
}

} // namespace

bool TypeFilterScope::isSensorDestination(const NwObj& object) {
    if (!destinations_) {
        // Emplaced before the test of the place, so an empty result also counts as gathered.
        destinations_.emplace();
        if (frameOrFolder_ && frameOrFolder_->isKindOf(Network::Class()))
            collectSensorDestinations(*static_cast<Network*>(frameOrFolder_), *destinations_);
    }
    return std::find(destinations_->begin(), destinations_->end(), &object) != destinations_->end();
}
