#include "KorvantCore/elements/ProdElement.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/units/MatToken.h"

#include <algorithm>

XQHRuntimeClass ProdElement::myXQHRuntimeClass = {&TolvaneObject::myXQHRuntimeClass, 0, 0,
                                                  "ProdElement", sizeof(ProdElement)};

ProdElement::~ProdElement() = default;

const XQHRuntimeClass* ProdElement::getClass() const {
    return &myXQHRuntimeClass;
}

Node* ProdElement::stationNode() const {
    return nullptr;
}

MatCarrier* ProdElement::carrier() const {
    return nullptr;
}

bool ProdElement::isPoweringUpDown() const {
    const MatCarrier* station = carrier();
    return station && station->isPoweringUpDown();
}

bool ProdElement::holdsUnit(MatToken&, TolvaneObject*) {
    return false;
}

bool ProdElement::stepUnit(MatToken& unit, EventCtl& controller, EventRecord& record,
                           bool finished) {
    return unit.step(*this, controller, record, finished);
}

bool ProdElement::isLine() const {
    return false;
}

bool ProdElement::isActiveLine() const {
    return false;
}

bool ProdElement::isTurning() const {
    return false;
}

double ProdElement::length() const {
    return 0;
}

bool ProdElement::hasCarrier() const {
    return false;
}

int ProdElement::resourceType() const {
    return 0;
}

bool ProdElement::accumulates() const {
    return false;
}

bool ProdElement::conveys() const {
    return false;
}

bool ProdElement::isPaused() const {
    return false;
}

bool ProdElement::isFailed() const {
    return false;
}

bool ProdElement::isStopped() const {
    return false;
}

bool ProdElement::isHeld() const {
    return false;
}

bool ProdElement::isInterrupted() const {
    return false;
}

double ProdElement::conveyorSpeed() const {
    return 0;
}

bool ProdElement::conveysBackwards() const {
    return false;
}

bool ProdElement::movesBackwards() const {
    return false;
}

bool ProdElement::accelerationEnabled() const {
    return false;
}

double ProdElement::acceleration() const {
    return 0;
}

double ProdElement::braking() const {
    return 0;
}

double ProdElement::gap() const {
    return -1;
}

bool ProdElement::isEntranceGapShort() const {
    return false;
}

void ProdElement::rescheduleSpeedEvent(EventCtl&) {}

double ProdElement::speedFor(MatToken&) {
    return 0;
}

void ProdElement::advanceUnit(double, MatToken&) {}

double ProdElement::instantMoveDistance(MatToken&) {
    return 0;
}

void ProdElement::updateUnitMovement(EventCtl*) {}

void ProdElement::unitStopped(MatToken&, EventCtl*) {}

void ProdElement::unitMovesAgain(MatToken&, EventCtl*) {}

bool ProdElement::hasSensorAt(double) const {
    return false;
}

EventRecord* ProdElement::scheduleNextMove(MatToken&) {
    return nullptr;
}

void ProdElement::addBlockedUnit(MatToken* unit) {
    if (std::find(blockedUnits_.begin(), blockedUnits_.end(), unit) != blockedUnits_.end())
        return;
    // Room for one at first, doubled whenever full.
    if (blockedUnits_.size() == blockedUnits_.capacity())
        blockedUnits_.reserve(blockedUnits_.empty() ? 1 : blockedUnits_.capacity() * 2);
    blockedUnits_.push_back(unit);
}

void ProdElement::removeBlockedUnit(const MatToken* unit) {
    auto found = std::find(blockedUnits_.begin(), blockedUnits_.end(), unit);
    if (found != blockedUnits_.end())
        blockedUnits_.erase(found);
}
