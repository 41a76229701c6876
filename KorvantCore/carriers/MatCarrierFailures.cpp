// The station's clock of failures by operating time. A unit that starts processing adds the
// working time it has ahead to every such failure at once, so the begin of a failure falls due
// where the units, each working for its own processing time, will have worked its interval;
// interruptions keep the begins as delays and put them back when the station goes on.
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/units/MatToken.h"

#include <algorithm>

namespace {

bool countsOperatingTime(const Failure& failure) {
    return failure.mode() == Failure::modeOperatingTime && failure.isActive();
}

bool isBelt(const ProdElement* element) {
    return element && element->isActiveLine();
}

} // namespace

void MatCarrier::scheduleWorkingTimeBegin(EventCtl& controller, Failure& failure, double delay) {
    const double beginAt = controller.absoluteTime() + delay;
    const double stop = failure.stop().getValue();
    if (stop != 0 && beginAt >= stop)
        return;
    if (beginAt < failure.start().getValue()) {
        failure.setWorkSum(0);
        return;
    }
    failure.scheduleBeginIn(controller, delay);
}

void MatCarrier::advanceOperatingTimeFailuresFor(EventCtl& controller, const MatToken& unit) {
    advanceOperatingTimeFailures(controller, std::max(unit.remainingProcessingTime(), 0.0));
}

void MatCarrier::advanceOperatingTimeFailures(EventCtl& controller, double workedTime) {
    if (!failures_.failureActive() || unitCount_ == 0)
        return;
    if (!isWorking() && node().countsOperatingTimeOnlyWhileWorking())
        return;
    // A unit put on a belt whose clock stands, as while the belt is off, leaves it standing.
    if (isBelt(getElement()) && !beltCarries())
        return;
    for (std::int32_t i = failures_.count(); i-- > 0;) {
        Failure& failure = failures_.at(i);
        const double interval = failure.lastFailDist();
        if (!countsOperatingTime(failure) || !(interval > 0) || failure.hasNoFailures())
            continue;
        const double before = failure.workSum();
        double delay = interval - before;
        if (countsBeltTime()) {
            // The belt or the pouring goes on: it has the rest of the interval until the failure.
            if (failure.failDelay() == -1)
                continue;
            failure.setWorkSum(0);
        } else {
            failure.setWorkSum(before + workedTime);
            if (unitCount_ > 1)
                delay = operatingTimeUntil(controller.absoluteTime(), failure.workSum(), interval);
            if (unitCount_ > 1 ? delay < 0 : failure.workSum() < interval)
                continue;
        }
        failure.cancelBegin(controller);
        scheduleWorkingTimeBegin(controller, failure, std::max(delay, 0.0));
    }
}

void MatCarrier::addOperatingTime(EventCtl& controller, double from, double to) {
    const double added = controller.now() + to - from;
    for (std::int32_t i = failures_.count(); i-- > 0;) {
        Failure& failure = failures_.at(i);
        if (!countsOperatingTime(failure))
            continue;
        failure.setWorkSum(failure.workSum() + added);
        const double workSum = failure.workSum();
        const double interval = failure.lastFailDist();
        if (unitCount_ == 0) {
            failure.cancelBegin(controller);
            failure.setFailDelay(-1);
        } else if (unitCount_ == 1) {
            if (added < 0) {
                if (interval > workSum) {
                    failure.cancelBegin(controller);
                    failure.setFailDelay(-1);
                }
            } else if (isInterrupted()) {
                if (interval > workSum)
                    failure.setFailDelay(-1);
                else if (failure.failDelay() == -1)
                    failure.setFailDelay(to - workSum + interval);
            } else if (!failure.beginPending() && workSum >= interval && !failure.hasNoFailures() &&
                       failures_.failureActive()) {
                scheduleWorkingTimeBegin(controller, failure,
                                         std::max(to - workSum + interval, 0.0));
            }
        } else if (isInterrupted()) {
            // Rescheduled from the units' work once the station goes on.
            failure.setFailDelay(-2);
        } else if (const double delay =
                       operatingTimeUntil(controller.absoluteTime(), workSum, interval);
                   delay >= 0 && !failure.beginPending() && failures_.failureActive()) {
            scheduleWorkingTimeBegin(controller, failure, delay);
        }
    }
}

void MatCarrier::freezeOperatingTimeFailures(EventCtl& controller) {
    if (!failures_.failureActive())
        return;
    for (std::int32_t i = 0; i < failures_.count(); ++i) {
        Failure& failure = failures_.at(i);
        if (failure.mode() != Failure::modeOperatingTime || !failure.beginPending())
            continue;
        const double remaining = failure.beginDueIn(controller);
        failure.setWorkSum(failure.lastFailDist() - remaining);
        // The belt's count goes on from the delay when the belt moves again.
        if (countsBeltTime())
            failure.setFailDelay(std::max(remaining, 0.0));
        failure.cancelBegin(controller);
    }
}

void MatCarrier::suspendFailureEvents(EventCtl& controller) {
    failures_.suspendFailures(controller);
}

void MatCarrier::stopFailureEvents(EventCtl& controller) {
    for (std::int32_t i = 0; i < failures_.count(); ++i) {
        Failure& failure = failures_.at(i);
        if (failure.mode() != Failure::modeOperatingTime || !failure.beginPending())
            continue;
        const double remaining = std::max(failure.beginDueIn(controller), 0.0);
        failure.setFailDelay(remaining);
        if (countsBeltTime())
            failure.setWorkSum(failure.lastFailDist() - remaining);
        failure.cancelBegin(controller);
    }
}

void MatCarrier::resumeFailureEvents(EventCtl& controller) {
    failures_.resumeFailures(controller);
}

void MatCarrier::resumeFailureEventsAfterPause(EventCtl& controller) {
    if (!isHalted() && !restsInLowPower())
        resumeFailureEvents(controller);
}

void MatCarrier::followFailuresAfterStep(EventCtl& controller, const MatToken& unit) {
    const ProdElement* element = unit.element();
    if (!element || element->carrier() != this)
        resumeFailureEvents(controller);
    else if (!isWorking())
        freezeOperatingTimeFailures(controller);
}

bool MatCarrier::countsBeltTime() const {
    return isBelt(getElement()) || node().runsFluidAsOperatingTime();
}

bool MatCarrier::beltMoving() const {
    if (!isBelt(getElement()))
        return false;
    const auto& belt = static_cast<const PE_ActiveLine&>(*getElement());
    return belt.currentSpeed() != 0 ||
           (belt.accelerationEnabled() && belt.currentAcceleration() != 0);
}

bool MatCarrier::beltCarries() const {
    return isWorking() && beltMoving() && !isInterrupted() && !restsInLowPower();
}

void MatCarrier::followBelt() {
    // Every booking of the state passes here; most stations have no failures.
    if (failures_.count() == 0 || !isBelt(getElement()))
        return;
    EventCtl* controller = eventController();
    if (!controller || controller->hasFlag(EventCtl::flagResetting))
        return;
    // A failure waiting for the belt keeps a delay; one counting has its begin pending.
    if (beltCarries())
        advanceOperatingTimeFailures(*controller, 0);
    else
        freezeOperatingTimeFailures(*controller);
}

double MatCarrier::operatingTimeUntil(double, double, double) const {
    return -1;
}

double MatCarrier::workAheadForecast(double now, double workSum, double interval) const {
    return unitCount_ > 1 ? operatingTimeUntil(now, workSum, interval) : interval;
}
