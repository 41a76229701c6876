/*
 * Runs a conveyor on a table that can turn: one extra event is set at the turning position, and
 * the node then picks the destination and does the turning. scheduleNextMove offers that event
 * until the node's flag says it is done; onEvent sets the flag, stops the unit and plans it again.
 * From then on the node's rotating state decides how stepUnit, tryPassOn and the state queries
 * answer. Without a turntable node the conveyor's own behaviour applies.
 */
#include "KorvantCore/elements/PE_TurnTableLine.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <cmath>

XQHRuntimeClass PE_TurnTableLine::myXQHRuntimeClass = {
    &PE_ActiveLine::myXQHRuntimeClass, 0, 0, "PE_TurnTableLine", sizeof(PE_TurnTableLine)};

const ElementFactory::Registration PE_TurnTableLine::factory = {
    "pe_turntableline",
    [] { return static_cast<TolvaneObject*>(new PE_TurnTableLine(nullptr, NwObj::modeCopy)); }};

PE_TurnTableLine::PE_TurnTableLine(MatCarrier& carrier, const PE_TurnTableLine& templateLine,
                                   int mode)
    : PE_ActiveLine(carrier, templateLine, mode) {}

const XQHRuntimeClass* PE_TurnTableLine::getClass() const {
    return &myXQHRuntimeClass;
}

std::unique_ptr<ProdElement> PE_TurnTableLine::cloneElement(MatCarrier& carrier, int mode) const {
    const_cast<PE_TurnTableLine*>(this)->updateUnitPositions();
    return std::make_unique<PE_TurnTableLine>(carrier, *this, mode);
}

NwTurnTable* PE_TurnTableLine::turntable() const {
    Node* node = stationNode();
    return node && node->isKindOf(NwTurnTable::Class()) ? static_cast<NwTurnTable*>(node) : nullptr;
}

bool PE_TurnTableLine::tableTurns() const {
    const NwTurnTable* node = turntable();
    return node && node->isRotating();
}

EventRecord* PE_TurnTableLine::scheduleNextMove(MatToken& unit) {
    EventRecord* lineEvent = PE_ActiveLine::scheduleNextMove(unit);
    NwTurnTable* node = turntable();
    if (!node || node->positionEventDone())
        return lineEvent;
    // Positions are those of the booking point, and the offset is its distance to the unit's
    // front. On a table of length 4, a unit of 2 with offset 0.5 stands fully on it from 2 - 0.5 =
    // 1.5 and reaches the end at 4 - 0.5 = 3.5. A rotation point of 1 thus becomes 1.5, 3 stays,
    // and 3.8 becomes 3.5. Centred means (2 + 4) / 2 - 0.5 = 2.5.
    const double extent = unit.extent();
    const double offset = unit.bookingOffset();
    const double length = this->length();
    double target = 0;
    if (node->rotateWhen() == NwTurnTable::atRotationPoint) {
        // Not before the unit stands fully on the table, not after its front reaches the end.
        const double point =
            node->reversePassing() ? length - node->rotationPoint() : node->rotationPoint();
        target = extent - offset;
        if (point >= target)
            target = std::min(length - offset, point);
    } else if (node->rotateWhen() == NwTurnTable::whenCentred) {
        target = (extent + length) / 2 - offset;
    } else {
        return lineEvent;
    }
    return elementEventFirst(lineEvent, unit, target, movesBackwards() == unit.movingBackwards());
}

void PE_TurnTableLine::onEvent(EventRecord& record, EventCtl& controller) {
    NwTurnTable* node = turntable();
    OLObject* receiver = record.receiver->getOLObject();
    if (record.type != positionEventType || !node || !receiver ||
        !receiver->getClass()->isKindOf_(MatToken::Class())) {
        PE_ActiveLine::onEvent(record, controller);
        return;
    }
    auto& unit = static_cast<MatToken&>(*receiver);
    // The flag goes up before anything plans the unit again, or scheduleNextMove would offer the
    // position event a second time. The position is brought up to date before the halt, and the
    // unit stands still while the node decides.
    node->setPositionEventDone(true);
    unit.updatePosition(controller, false);
    unit.halt(controller, true);
    unit.setUserStopped(true);
    node->determineDestination(unit);
    unit.replan(&controller);
}

void PE_TurnTableLine::unitEntered(MatToken& unit, EventCtl& controller) {
    PE_ActiveLine::unitEntered(unit, controller);
    if (NwTurnTable* node = turntable())
        node->unitEntered(unit);
}

bool PE_TurnTableLine::stepUnit(MatToken& unit, EventCtl& controller, EventRecord& record,
                                bool finished) {
    if (!tableTurns())
        return PE_ActiveLine::stepUnit(unit, controller, record, finished);
    unit.exitHandling(controller, nullptr, true);
    return false;
}

void PE_TurnTableLine::tryPassOn(EventCtl* controller, bool retry) {
    NwTurnTable* node = turntable();
    // Only a turn with a waiting unit blocks the call. In every other case the node looks at its
    // waiting unit before the conveyor tries to pass on.
    if (node && node->isRotating() && node->waitingUnit())
        return;
    if (node)
        node->checkWaitingUnit();
    PE_ActiveLine::tryPassOn(controller, retry);
}

bool PE_TurnTableLine::isWaiting() const {
    // During a turn isWaiting and isBlocked are false and isWorking is true, whatever the conveyor
    // itself would answer.
    if (isInterrupted() || tableTurns())
        return false;
    return PE_ActiveLine::isWaiting();
}

bool PE_TurnTableLine::isWorking() const {
    if (isInterrupted())
        return false;
    return tableTurns() || PE_ActiveLine::isWorking();
}

bool PE_TurnTableLine::isBlocked() const {
    if (isInterrupted() || tableTurns())
        return false;
    return PE_ActiveLine::isBlocked();
}

void PE_TurnTableLine::stopUnits(EventCtl& controller, bool flag) {
    if (NwTurnTable* node = turntable())
        node->haltRotation();
    PE_ActiveLine::stopUnits(controller, flag);
}

void PE_TurnTableLine::continueUnits(EventCtl& controller, bool flag) {
    NwTurnTable* node = turntable();
    // A turn that stopUnits halted partway still has an angle left to its target and resumes;
    // within the tolerance it counts as finished. With the flag set no turn is started here.
    if (node && !flag &&
        std::fabs(NwTurnTable::angleDifference(node->targetAngle(), node->currentAngle())) >=
            NwTurnTable::angleTolerance)
        node->startRotation();
    PE_ActiveLine::continueUnits(controller, flag);
}

void PE_TurnTableLine::runFor(MatToken* unit, bool backwards, EventCtl& controller) {
    setRunningDirection(backwards);
    if (unit) {
        // Speeds are signed by the direction of travel: the same pace the other way.
        const double speed = unit->currentSpeed();
        // The speed was read before the direction changes, so the sign flips from the old
        // direction: 2 forwards becomes -2 backwards.
        unit->setDirection(controller, backwards);
        unit->changeSpeed(-speed, &controller, !unit->usesAcceleration(), true);
    }
    if (controller.isInitialized())
        retime(&controller);
}

double PE_TurnTableLine::dwellTime(const MatToken& unit, bool& valid) const {
    const double progress = PE_ActiveLine::dwellTime(unit, valid);
    const NwTurnTable* node = turntable();
    return node && node->reversePassing() ? 1 - progress : progress;
}

void PE_TurnTableLine::unitRemoved(MatToken& unit, EventCtl* controller, bool throughEntrance,
                                   bool wasLast) {
    if (NwTurnTable* node = turntable()) {
        node->forgetWaitingUnit();
        node->haltRotation();
    }
    PE_ActiveLine::unitRemoved(unit, controller, throughEntrance, wasLast);
    // The node is asked for again and the units are counted after the conveyor's own handling, so
    // afterDelivery runs only with an empty table.
    if (NwTurnTable* node = turntable(); node && unitCount() == 0)
        node->afterDelivery();
}

bool PE_TurnTableLine::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("pe_turntableline");
    if (!PE_ActiveLine::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}
