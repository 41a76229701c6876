/*
 * Maps an object to the model object that stands for it by trying one type after another; the
 * first cast that succeeds decides, and null results when none does.
 */
#include "KorvantCore/events/VisibleOwner.h"

#include "KorvantBase/OLObject.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/fluids/FluidSensor.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/NwObj.h"

NwObj* VisibleOwner::of(const OLObject* object) {
    if (!object)
        return nullptr;
    // The answer is a non-const pointer though the argument is const; nothing is changed here.
    auto* plain = const_cast<OLObject*>(object);
    if (auto* node = dynamic_cast<NwObj*>(plain))
        return node;
    if (const auto* element = dynamic_cast<const ProdElement*>(object))
        return element->stationNode();
    if (const auto* station = dynamic_cast<const MatCarrier*>(object))
        return &station->node();
    // A list is the carrier of the object that holds it.
    if (const auto* list = dynamic_cast<const List*>(object))
        return list->owner();
    if (const auto* sensor = dynamic_cast<const Sensor*>(object))
        return sensor->stationNode();
    if (const auto* level = dynamic_cast<const FluidSensor*>(object))
        return level->tank();
    return nullptr;
}
