// A robot whose target is a sensor on a conveyor: it holds that sensor, puts the units it
// carries down on the conveyor at the sensor's position, and tries again when a unit passes
// the sensor while a delivery waits.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/PE_Roboter.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/util/PathVar.h"

namespace {

// The sensor with the ID on a conveyor, given as its station or its element; a two-lane
// track's lanes count as one list, lane A's sensors first.
Sensor* sensorOn(TolvaneObject* target, std::int32_t id) {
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

} // namespace

Sensor* NwRoboter::findSensor() {
    if (OLObject* held = linked(sensorLink_))
        return static_cast<Sensor*>(held);
    if (!targetObject_ || targetObject_->isVoid())
        return nullptr;
    Sensor* sensor = sensorOn(targetObject_->resolveTarget(location(), this), targetSensorId_);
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
