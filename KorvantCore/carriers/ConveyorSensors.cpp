#include "KorvantCore/carriers/ConveyorSensors.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/objects/Node.h"

Sensor* ConveyorSensors::find(TolvaneObject* target, std::int32_t id) {
    ProdElement* element = nullptr;
    if (target && target->getClass()->isKindOf_(ProdElement::Class())) {
        element = static_cast<ProdElement*>(target);
    } else if (target && target->getClass()->isKindOf_(Node::Class())) {
        MatCarrier* station = MatCarrier::carrierOf(static_cast<Node*>(target));
        if (const auto* twin = dynamic_cast<const TwinCarrier*>(station)) {
            Sensor* onA = twin->laneA().sensors().findId(id);
            return onA ? onA : twin->laneB().sensors().findId(id);
        }
        element = station ? station->getElement() : nullptr;
    }
    return element && element->isLine() ? static_cast<PE_Line*>(element)->sensors().findId(id)
                                        : nullptr;
}
