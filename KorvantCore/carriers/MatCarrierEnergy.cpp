// The station's energy state as its operating state drives it, booked into its energy record.
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/MatCarrierMembers.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"

namespace {

constexpr std::int32_t energyObservedRows[] = {MatCarrierMember::energyCurrentState,
                                               MatCarrierMember::energyTargetState,
                                               MatCarrierMember::powerInput};

} // namespace

std::uint8_t MatCarrier::energyStateNow() const {
    if (hasFlag(anyFailed))
        return StationEnergy::failed;
    if (shiftLink_.inUnplanned())
        return energy_->pauseState(StationEnergy::unplannedStartState);
    if (shiftLink_.inPause())
        return energy_->pauseState(StationEnergy::pauseStartState);
    if (stopCount_ > 0)
        return StationEnergy::operational;
    if (isWorking())
        return StationEnergy::working;
    if (isSettingUp() && !hasFlag(rememberedPrepEnd))
        return StationEnergy::settingUp;
    return StationEnergy::operational;
}

void MatCarrier::switchEnergyRecord(bool on) {
    if (on == energyOn())
        return;
    if (on) {
        const MatCarrier* origin = originCarrier();
        energy_ = origin && origin->energy_ ? std::make_unique<StationEnergy>(*origin->energy_, 0)
                                            : std::make_unique<StationEnergy>();
        energyState_ = energyStateNow();
        // A pause's start state is the last stable one, an operation's the one to return to.
        const bool stable = energyState_ <= StationEnergy::off;
        energy_->setLastStableState(stable ? energyState_
                                           : std::uint8_t{StationEnergy::operational});
        energy_->setTargetState(stable ? std::uint8_t{StationEnergy::operational} : energyState_);
        const EventCtl* controller = node_->getEventCtl();
        energy_->restartStatistics(controller ? controller->absoluteTime() : 0, energyState_);
    } else {
        energy_.reset();
        setRunFlag(poweringUpDown, false);
        energyState_ = StationEnergy::operational;
    }
    for (std::int32_t row : energyObservedRows)
        notifyObservers(memberIdOf(row));
}

void MatCarrier::finishEnergyTransition(std::uint8_t state, bool setTarget) {
    if (!energy_)
        return;
    std::uint8_t from = energyState_;
    if (isPoweringUpDown()) {
        setRunFlag(poweringUpDown, false);
        if (const EventCtl* controller = node_->getEventCtl(); controller && statistics_)
            statistics_->end(StationStatistics::power, controller->absoluteTime());
        stateChanged();
        if (!isInterrupted())
            energy_->setTargetState(energyState_);
        from = std::min(energy_->lastStableState(), energyState_);
    } else {
        energy_->setTargetState(energyState_);
    }
    energy_->setLastStableState(energyState_ <= StationEnergy::off ? energyState_
                                                                   : energy_->lastStableState());
    if (const EventCtl* controller = node_->getEventCtl();
        controller && !controller->hasFlag(EventCtl::flagResetting))
        energy_->book(from, state, controller->absoluteTime());
    energyState_ = state;
    if (setTarget)
        energy_->setTargetState(state);
    if (state <= StationEnergy::off)
        energy_->setLastStableState(state);
    if (!shiftLink_.inPause())
        updateIcon();
    for (std::int32_t row : energyObservedRows)
        notifyObservers(memberIdOf(row));
}

void MatCarrier::energyFollowsState(int state) {
    if (!energy_)
        return;
    if (state == StationStatistics::none)
        state = computeState(true);
    if (state > StationStatistics::working || energyState_ == StationEnergy::standby ||
        energyState_ == StationEnergy::off)
        return;
    const std::uint8_t target = state == StationStatistics::working ? StationEnergy::working
                                : state == StationStatistics::settingUp
                                    ? StationEnergy::settingUp
                                    : StationEnergy::operational;
    if (target != energyState_)
        finishEnergyTransition(target, true);
}

void MatCarrier::bookEnergyState(const EventCtl* controller) {
    if (!energy_ || !controller || controller->hasFlag(EventCtl::flagResetting))
        return;
    // During a transition the station draws as in the more active of the two states.
    const std::uint8_t state =
        isPoweringUpDown() ? std::min(energy_->lastStableState(), energyState_) : energyState_;
    energy_->book(state, state, controller->absoluteTime());
}

double MatCarrier::currentPowerInput() const {
    if (!energy_)
        return 0;
    std::uint8_t state = energyState_;
    if (state <= StationEnergy::off && energy_->lastStableState() < state)
        state = energy_->lastStableState();
    return energy_->powerOf(state);
}

bool MatCarrier::accessEnergySwitch(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    switch (id) {
    case MatCarrierMember::energyActive:
        if (request.mode == MemberAccess::assignment) {
            setEnergy(request.assigned->getBoolean(), true);
        } else {
            result.setBoolean(energyOn());
            request.ownership = owns(ownEnergy) ? 1 : 0;
        }
        return true;
    case MatCarrierMember::powerInput:
        result.setNumber(TransientObject::kindReal, currentPowerInput());
        return true;
    default:
        return false;
    }
}
