// Stopping a station and letting it go on: the requests count, and only the first stop and the
// last resume change what the station does.
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/MatCarrierMembers.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/events/EventCtl.h"

void MatCarrier::haltForStop(EventCtl&) {}

void MatCarrier::resumeAfterStop(EventCtl&) {}

void MatCarrier::stop(EventCtl* controller) {
    setStopCount(stopCount_ + 1);
    if (stopCount_ > 1)
        return;
    notifyObservers(memberIdOf(MatCarrierMember::stopped));
    if (statistics_ && controller) {
        // A stop's end moves the begins of the periods open below it: the held state first.
        settleHeldState();
        statistics_->begin(StationStatistics::stopped, controller->absoluteTime());
    }
    if (shiftLink_.inPause()) {
        if (isPoweringUpDown())
            finishEnergyTransition(energyState_, false);
    } else if (!hasFlag(anyFailed)) {
        if (energyState_ > StationEnergy::off)
            finishEnergyTransition(StationEnergy::operational, false);
        else if (isPoweringUpDown())
            finishEnergyTransition(energyState_, true);
        if (controller) {
            // The failures that count working time stand with the station.
            stopFailureEvents(*controller);
            haltForStop(*controller);
        }
        notifyObservers(memberIdOf(MatCarrierMember::operational));
    }
    updateIcon();
    stateChanged();
}

void MatCarrier::resume(EventCtl* controller) {
    if (stopCount_ == 0)
        return;
    setStopCount(stopCount_ - 1);
    if (stopCount_ > 0)
        return;
    notifyObservers(memberIdOf(MatCarrierMember::stopped));
    if (statistics_ && controller)
        statistics_->end(StationStatistics::stopped, controller->absoluteTime());
    if (!shiftLink_.inPause() && !hasFlag(anyFailed)) {
        if (energy_ && energy_->targetState() != energyState_)
            finishEnergyTransition(energy_->targetState(), false);
        if (controller) {
            resumeAfterStop(*controller);
            updateState(controller->absoluteTime());
            // In standby or off the station goes on without its failures.
            if (!restsInLowPower())
                resumeFailureEvents(*controller);
        }
        notifyObservers(memberIdOf(MatCarrierMember::operational));
    }
    updateIcon();
    stateChanged();
}

double MatCarrier::shiftNetTime() {
    const EventCtl* controller = eventController();
    if (!statistics_ || !controller)
        return 0;
    const StationStatistics closed = statistics_->closedAt(controller->absoluteTime());
    return closed.period(StationStatistics::pause).time +
           closed.period(StationStatistics::unplanned).time;
}
