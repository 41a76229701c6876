// A robot whose target is a sensor on a conveyor: it holds that sensor, puts the units it
// carries down on the conveyor at the sensor's position, and tries again when a unit passes
// the sensor while a delivery waits.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/carriers/ConveyorSensors.h"
#include "KorvantCore/elements/PE_Roboter.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/util/PathVar.h"

Sensor* NwRoboter::findSensor() {
    if (OLObject* held = linked(sensorLink_))
        return static_cast<Sensor*>(held);
    if (!targetObject_ || targetObject_->isVoid())
        return nullptr;
    Sensor* sensor =
        ConveyorSensors::find(targetObject_->resolveTarget(location(), this), targetSensorId_);
    setLink(sensorLink_, sensor);
    return sensor;
}

void NwRoboter::releaseSensor() {
    if (auto* held = static_cast<Sensor*>(linked(sensorLink_)))
        held->release(*this);
    setLink(sensorLink_, nullptr);
}

bool NwRoboter::refreshSensor() {
    releaseSensor();
    if (targetSelection_ == toSuccessor)
        return true;
    Sensor* sensor = findSensor();
    return !sensor || sensor->reserveFor(*this);
}

Sensor* NwRoboter::sensorOfTarget(const Node* station) {
    if (targetSelection_ == toSuccessor || !station)
        return nullptr;
    Sensor* sensor = findSensor();
    return sensor && sensor->stationNode() == station ? sensor : nullptr;
}

void NwRoboter::sensorTriggered(Node& station, std::int32_t sensorId, bool atFront, MatToken*) {
    Sensor* sensor = static_cast<Sensor*>(linked(sensorLink_));
    if (!sensor || targetSelection_ == toSuccessor ||
        (targetSelection_ == toSensorPosition && atFront) || sensor->id() != sensorId ||
        sensor->stationNode() != &station)
        return;
    PE_Roboter* gripper = element();
    MatToken* first = gripper && gripper->unitCount() > 0 ? gripper->unitAt(0) : nullptr;
    if (first && first->finishedTime() != -1 && arrivedAtDeliveryTarget())
        first->startMove(getEventCtl(), nullptr, false);
}
