#include "KorvantCore/carriers/ConveyorSensors.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/objects/Node.h"

std::array<SensorList*, 2> ConveyorSensors::listsOf(TolvaneObject* target) {
    ProdElement* element = nullptr;
    if (target && target->getClass()->isKindOf_(ProdElement::Class())) {
        element = static_cast<ProdElement*>(target);
    } else if (target && target->getClass()->isKindOf_(Node::Class())) {
        MatCarrier* station = MatCarrier::carrierOf(static_cast<Node*>(target));
        if (auto* twin = dynamic_cast<TwinCarrier*>(station))
            return {&twin->laneA().sensors(), &twin->laneB().sensors()};
        element = station ? station->getElement() : nullptr;
    }
    if (!element || !element->isLine())
        return {};
    return {&static_cast<PE_Line*>(element)->sensors(), nullptr};
}

Sensor* ConveyorSensors::find(TolvaneObject* target, std::int32_t id) {
    for (SensorList* list : listsOf(target))
        if (Sensor* found = list ? list->findId(id) : nullptr)
            return found;
    return nullptr;
}
