// The facade's answers to the sensor windows of lines, tracks and tanks: their actions go to
// the sensors' editors through the windows that show them, and relative paths typed into them
// start at the object that carries the sensor. The views reach the sensors of a line by the
// line's object and the sensor's id.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/carriers/ConveyorSensors.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorEditor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/elements/SensorListEditor.h"
#include "KorvantCore/elements/ui/SensorDialogs.h"
#include "KorvantCore/fluids/FluidSenslist.h"
#include "KorvantCore/fluids/FluidSensor.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/fluids/ui/FluidSensorDialogs.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/util/DeleteConfirmation.h"

#include <array>
#include <cmath>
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

// The sensor lists of a line that may carry sensors: lane A's (or the line's), then lane B's
// on a two-lane track; none for any other object.
std::array<SensorList*, 2> sensorListsOf(NwObj* object) {
    return VantrixAPI::canHaveSensors(object) ? ConveyorSensors::listsOf(object)
                                              : std::array<SensorList*, 2>{};
}

Sensor* sensorOf(NwObj* object, std::int32_t id) {
    return VantrixAPI::canHaveSensors(object) ? ConveyorSensors::find(object, id) : nullptr;
}

// The lane position nearest to a point in metres of the frame the line lies in, the point
// taken to the frame's grid; none for a line without a curve or outside a frame.
std::optional<PolyCurve::LanePosition> lanePositionAt(const NwPolyNode& line,
                                                      const DCoordinate3d& point) {
    auto* frame = dynamic_cast<Network*>(line.location());
    if (!line.curve() || !frame)
        return std::nullopt;
    const auto [x, y] = frame->pixelsOf(point.x, point.y);
    const PolyCurve::LanePosition nearest =
        line.curve()->nearestPoint(std::round(x), std::round(y));
    if (nearest.length < 0)
        return std::nullopt;
    return nearest;
}

} // namespace

bool VantrixAPI::removeSensor(NwObj* object, std::int32_t id, int& confirmation) {
    Sensor* sensor = sensorOf(object, id);
    if (!sensor)
        return false;
    DeleteConfirmation::setAnswerState(confirmation);
    const bool confirmed = DeleteConfirmation::confirmDeleteSensor(id);
    confirmation = DeleteConfirmation::answerState();
    return confirmed && SensorListEditor::removeByUser(sensor);
}

Sensor* VantrixAPI::createSensor(NwObj* object, const DCoordinate3d& point) {
    const std::array<SensorList*, 2> lists = sensorListsOf(object);
    if (!lists[0] || !std::isfinite(point.x) || !std::isfinite(point.y))
        return nullptr;
    const std::optional<PolyCurve::LanePosition> at =
        lanePositionAt(static_cast<const NwPolyNode&>(*object), point);
    if (!at)
        return nullptr;
    SensorList* lane = at->lane == 1 && lists[1] ? lists[1] : lists[0];
    // It stays out of the list until its dialog is applied.
    auto* made = new Sensor(lane);
    made->setPosition(std::round(at->length * 10) / 10, false);
    SensorEditor::open(*made);
    return made;
}

bool VantrixAPI::moveSensorBy(NwObj* object, std::int32_t id, double distance) {
    Sensor* sensor = sensorOf(object, id);
    if (!sensor || !std::isfinite(distance))
        return false;
    sensor->moveBy(distance);
    return true;
}

std::string VantrixAPI::getSensorTooltip(NwObj* object, std::int32_t id) {
    const Sensor* sensor = sensorOf(object, id);
    return sensor ? sensor->tooltipText() : std::string();
}

bool VantrixAPI::isSensorOnValidPosition(NwObj* object, std::int32_t id) {
    const Sensor* sensor = sensorOf(object, id);
    return sensor && !sensor->isOutOfRange();
}

void VantrixAPI::createAllSensorsIn3D(NwObj* object) {
    // Lane B's halves of pairs stay unannounced: a pair shows once.
    for (SensorList* list : sensorListsOf(object))
        for (std::int32_t i = 0; list && i < list->count(); ++i)
            list->at(i)->notify3dCreate();
}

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
