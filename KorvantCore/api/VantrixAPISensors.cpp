// The facade's answers to the sensor windows of lines, tracks and tanks: their actions go to
// the sensors' editors through the windows that show them, and relative paths typed into them
// start at the object that carries the sensor.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/elements/ui/SensorDialogs.h"
#include "KorvantCore/fluids/FluidSenslist.h"
#include "KorvantCore/fluids/FluidSensor.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/fluids/ui/FluidSensorDialogs.h"
#include "KorvantCore/objects/Node.h"

#include <optional>

namespace {

// The model object that carries the sensor or the sensor list, or null.
NwObj* carrierOf(OLObject& object) {
    if (object.isKindOf(Sensor::Class()))
        return static_cast<Sensor&>(object).stationNode();
    if (object.isKindOf(SensorList::Class()))
        return static_cast<SensorList&>(object).line().stationNode();
    if (object.isKindOf(FluidSensor::Class()))
        return static_cast<FluidSensor&>(object).tank();
    if (object.isKindOf(FluidSenslist::Class()))
        return &static_cast<FluidSenslist&>(object).tank();
    return nullptr;
}

} // namespace

bool VantrixAPI::SensorAttribute(ObjLink* link, int action) {
    OLObject* object = link ? link->getOLObject() : nullptr;
    if (!object)
        return true;
    if (std::optional<bool> taken = SensorDialogs::onSensorAttribute(*object, action))
        return *taken;
    return FluidSensorDialogs::onSensorAttribute(*object, action).value_or(true);
}

ObjLink* VantrixAPI::GetNwObjLinkFromSensorObjLink(ObjLink* link) {
    OLObject* object = link ? link->getOLObject() : nullptr;
    return object ? GetObjLink(carrierOf(*object)) : nullptr;
}
