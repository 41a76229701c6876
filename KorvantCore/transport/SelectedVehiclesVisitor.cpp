/*
 * Goes through the children of a frame, takes the carriers whose element is a line and follows its
 * segments towards the entrance to gather the selected vehicles in a list that each visit starts
 * anew.
 */
#include "KorvantCore/transport/SelectedVehiclesVisitor.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/transport/Vehicle.h"

void SelectedVehiclesVisitor::visit(const Network& frame) {
    vehicles_.clear();
    for (std::int32_t i = 0; i < frame.childCount(); ++i) {
        const MatCarrier* carrier = MatCarrier::carrierOf(frame.childAt(i));
        const ProdElement* element = carrier ? carrier->getElement() : nullptr;
        if (!element || !element->isKindOf(PE_Line::Class()))
            continue;
        for (const PosSeg* segment = element->firstSegment(); segment;
             segment = segment->towardsEntrance()) {
            // dynamic_cast gives null for an empty segment as well as for a unit of another class,
            // and both are passed over.
            auto* vehicle = dynamic_cast<Vehicle*>(segment->unit);
            // A vehicle lying over two elements counts where its front is.
            if (vehicle && segment == vehicle->firstSegment() &&
                vehicle->hasFlag(NwObj::flagSelected))
                vehicles_.push_back(vehicle);
        }
    }
}
