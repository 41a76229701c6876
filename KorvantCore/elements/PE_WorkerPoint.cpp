/*
 * Narrows an inherited stack place to workers by overriding its admission tests, entry and
 * deletion, while the stacking, capacity and reservation it consults are inherited. The
 * registration ties the keyword to a default-constructed point; clones go through the template
 * constructor instead.
 */
#include "KorvantCore/elements/PE_WorkerPoint.h"

#include "KorvantBase/XQHRuntimeClass.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/units/MatToken.h"

XQHRuntimeClass PE_WorkerPoint::myXQHRuntimeClass = {&PE_Stack::myXQHRuntimeClass, 0, 0,
                                                     "PE_WorkerPoint", sizeof(PE_WorkerPoint)};

namespace {

TolvaneObject* createWorkerPoint() {
    return new PE_WorkerPoint();
}

} // namespace

const ElementFactory::Registration PE_WorkerPoint::factory = {"pe_workerpoint", createWorkerPoint};

PE_WorkerPoint::PE_WorkerPoint(MatCarrier& carrier, const PE_WorkerPoint& templatePoint, int mode)
    : PE_Stack(carrier, templatePoint, mode) {}

const XQHRuntimeClass* PE_WorkerPoint::getClass() const {
    return &myXQHRuntimeClass;
}

std::unique_ptr<ProdElement> PE_WorkerPoint::cloneElement(MatCarrier& carrier, int mode) const {
    return std::make_unique<PE_WorkerPoint>(carrier, *this, mode);
}

// Stricter than canEnter on occupancy: with height 1 and capacity 3 this refuses a second worker,
// while canEnter still admits one if no other unit is awaited.
bool PE_WorkerPoint::canAccept(MatToken& unit) {
    return !topUnit() && unit.isWorker();
}

bool PE_WorkerPoint::canEnter(MatToken& unit) {
    if (waitingToken() && waitingToken() != &unit)
        return false;
    // The unit already on top is exempt, so asking again for it succeeds even at full height.
    if (topUnit() && topUnit() != &unit && height() >= capacity())
        return false;
    return unit.isWorker();
}

void PE_WorkerPoint::enterPlace(MatToken& unit) {
    PE_Stack::enterPlace(unit);
    unit.setWaiting(false);
}

void PE_WorkerPoint::deleteContained() {
    for (MatToken* worker = topUnit(); worker; worker = worker->stackBelow())
        worker->deleteMovables();
}

void PE_WorkerPoint::prepareDelete(TolvaneObject* root) {
    Node* station = stationNode();
    // Without a station the stack's own preparation still runs.
    if (station && station->isKindOf(NwWorkplace::Class()))
        return;
    PE_Stack::prepareDelete(root);
}

// The error number is left untouched, so callers get no reason with the refusal.
bool PE_WorkerPoint::offersProcTime(const DistributedTime&, std::uint32_t&) {
    return false;
}

bool PE_WorkerPoint::offersSetupTime() const {
    return false;
}

bool PE_WorkerPoint::offersRecoveryTime() const {
    return false;
}

bool PE_WorkerPoint::offersCycleTime() const {
    return false;
}
