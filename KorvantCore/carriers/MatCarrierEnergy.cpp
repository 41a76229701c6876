// The station's energy state as its operating state drives it, booked into its energy record.
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/MatCarrierMembers.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/NameCompare.h"

namespace {

// The members whose observers are told together by notifyEnergyMembers, because a change of state
// can alter each of them.
constexpr std::int32_t energyObservedRows[] = {MatCarrierMember::energyCurrentState,
                                               MatCarrierMember::energyTargetState,
                                               MatCarrierMember::powerInput};
// Reported by writeEnergyState when the state cannot be written: without an energy record or while
// the station is failed.
constexpr std::uint32_t energyStateFixed = 9095;

struct StateName {
    std::uint8_t state;
    const char* english;
    const char* german;
};

// Serves both directions, from a state to its name and from a name in either language to its
// state.
constexpr StateName energyStateNames[] = {
    {StationEnergy::operational, "Operational", "Betriebsbereit"},
    {StationEnergy::standby, "Standby", "Standby"},
    {StationEnergy::off, "Off", "Aus"},
    {StationEnergy::settingUp, "SettingUp", "Rüstend"},
    {StationEnergy::working, "Working", "Arbeitend"},
    {StationEnergy::failed, "Failed", "Gestört"},
};
// Display names only. They stay out of the table so that energyStateNamed does not find them and a
// script cannot assign them; their state 0 is the value that means no state there.
constexpr StateName poweringUp{0, "PoweringUp", "Hochfahren"};
constexpr StateName poweringDown{0, "PoweringDown", "Herunterfahren"};

const char* inModelLanguage(const StateName& name) {
    return modelLanguage == memberGerman ? name.german : name.english;
}

// A number that is not in the table gives an empty text, not null.
const char* energyStateName(std::uint8_t state) {
    for (const StateName& name : energyStateNames)
        if (name.state == state)
            return inModelLanguage(name);
    return "";
}

// The state a name in either language gives; 0 for none.
std::uint8_t energyStateNamed(const char* text) {
    // Both languages are accepted whatever language the model uses, and case does not matter. A
    // null text matches nothing and gives 0.
    for (const StateName& name : energyStateNames)
        if (text && (compareNamesNoCase(text, name.english) == 0 ||
                     compareNamesNoCase(text, name.german) == 0))
            return name.state;
    return 0;
}

// Seconds from now until the pending event falls due.
double dueIn(const EventRecord& record, const EventCtl& controller) {
    // The record's time counts from the controller's time base. With a base of 100, a record time
    // of 30 and an absolute time of 110, the event is due in 20 seconds.
    return controller.timeBase() + record.time - controller.absoluteTime();
}

} // namespace

// Derives the state from the station's conditions, the strongest first: a failure hides a pause, a
// pause hides a stop, and a stop hides work. The energy record must exist, because the pause
// branches read their states from it.
std::uint8_t MatCarrier::energyStateNow() const {
    if (hasFlag(anyFailed))
        return StationEnergy::failed;
    // Asked before the pause, since an unplanned time has a start state of its own and other
    // methods here treat it as a case within the pause.
    if (shiftLink_.inUnplanned())
        return energy_->pauseState(StationEnergy::unplannedStartState);
    if (shiftLink_.inPause())
        return energy_->pauseState(StationEnergy::pauseStartState);
    if (stopCount_ > 0)
        return StationEnergy::operational;
    if (isWorking())
        return StationEnergy::working;
    // A set-up whose end is already remembered no longer counts as setting up.
    if (isSettingUp() && !hasFlag(rememberedPrepEnd))
        return StationEnergy::settingUp;
    return StationEnergy::operational;
}

// Creates or drops the energy record. Asking for what already holds changes nothing and notifies
// nobody.
void MatCarrier::switchEnergyRecord(bool on) {
    if (on == energyOn())
        return;
    if (on) {
        // The state held so far is booked without the energy record following it.
        settleHeldState();
        // A new record starts from the origin's if there is one, otherwise from the defaults.
        const MatCarrier* origin = originCarrier();
        setEnergyRecord(origin && origin->energy_
                            ? std::make_unique<StationEnergy>(*origin->energy_, 0)
                            : std::make_unique<StationEnergy>());
        // Possible only now, because energyStateNow reads the pause states from the new record.
        energyState_ = energyStateNow();
        // A pause's start state is the last stable one, an operation's the one to return to.
        const bool stable = energyState_ <= StationEnergy::off;
        // A station caught working gets operational as its last stable state and working as its
        // target; one that starts in standby gets standby and operational.
        energy_->setLastStableState(stable ? energyState_
                                           : std::uint8_t{StationEnergy::operational});
        energy_->setTargetState(stable ? std::uint8_t{StationEnergy::operational} : energyState_);
        const EventCtl* controller = node_->getEventCtl();
        energy_->restartStatistics(controller ? controller->absoluteTime() : 0, energyState_,
                                   node_);
    } else {
        EventCtl* controller = node_->getEventCtl();
        // Both answers are taken before endPowering clears the run flag and the state is
        // overwritten below.
        const bool wasPowering = isPoweringUpDown();
        const bool wasResting = restsInLowPower();
        if (wasPowering)
            endPowering(controller);
        // Must come before the record goes, since the pending event is reached through it.
        cancelEnergyEvent();
        setEnergyRecord(nullptr);
        energyState_ = StationEnergy::operational;
        // Without energy settings the station is operational, as if made so at once.
        if (!isInterrupted())
            goOnAfterRest(controller, wasResting || wasPowering, wasPowering);
        updateIcon();
    }
    notifyEnergyMembers();
}

// Puts the station into the state at once, cutting short a transition that may be running, and
// books the change. With setTarget the state also becomes the one to return to. Does nothing
// without an energy record.
void MatCarrier::finishEnergyTransition(std::uint8_t state, bool setTarget) {
    if (!energy_)
        return;
    EventCtl* controller = eventController();
    std::uint8_t from = energyState_;
    if (isPoweringUpDown())
        endPowering(controller);
    if (EventRecord* pending = energy_->transitionEvent()) {
        // The event's parameter holds how long after the transition an early power-up is to begin;
        // 0 means none is planned.
        const double earlyPowerUp = pending->parameter.real;
        const double due = controller ? dueIn(*pending, *controller) : 0;
        cancelEnergyEvent();
        // The planned power-up outlives the transition that carried it. If the transition was due
        // in 5 seconds with 20 more to wait, the new event comes in 25.
        if (earlyPowerUp > 0)
            scheduleEnergyEvent(due + earlyPowerUp, 0, false);
        // During a transition energyState_ is already the state headed for, so this one is
        // remembered as the target.
        if (!isInterrupted())
            energy_->setTargetState(energyState_);
        // The smaller number is the more active state, and it is the one whose power was drawn
        // during the transition.
        from = std::min(energy_->lastStableState(), energyState_);
    } else {
        // Remembers the state being left. A working station that beginPauseEnergy first makes
        // operational keeps working as its target this way.
        energy_->setTargetState(energyState_);
    }
    energy_->setLastStableState(energyState_);
    // Nothing is booked while the controller resets.
    if (controller && !controller->hasFlag(EventCtl::flagResetting))
        energy_->book(from, state, controller->absoluteTime(), node_);
    energyState_ = state;
    if (setTarget)
        energy_->setTargetState(state);
    // Operational, standby and off can last by themselves. For set-up, work and failure the last
    // stable state stays the one set above, the state just left.
    if (state <= StationEnergy::off)
        energy_->setLastStableState(state);
    // During a pause the icon is left as it is.
    if (!shiftLink_.inPause())
        updateIcon();
    notifyEnergyMembers();
}

void MatCarrier::notifyEnergyMembers() {
    for (std::int32_t row : energyObservedRows)
        notifyObservers(memberIdOf(row));
}

// Lets the energy state follow the station's operating state. The value none asks for the state to
// be computed here first.
void MatCarrier::energyFollowsState(int state) {
    if (!energy_)
        return;
    if (state == StationStatistics::none)
        state = computeState(true);
    // States beyond working are not mapped here, and a station in standby or off does not leave it
    // because its operating state changes.
    if (state > StationStatistics::working || restsInLowPower())
        return;
    const std::uint8_t target = state == StationStatistics::working ? StationEnergy::working
                                : state == StationStatistics::settingUp
                                    ? StationEnergy::settingUp
                                    : StationEnergy::operational;
    if (target != energyState_)
        finishEnergyTransition(target, true);
}

// Books the time up to now without changing the state, by giving the same state twice. It has to
// run before a power setting changes, otherwise the elapsed time would be charged at the new
// value.
void MatCarrier::bookEnergyState(const EventCtl* controller) {
    if (!energy_ || !controller || controller->hasFlag(EventCtl::flagResetting))
        return;
    // During a transition the station draws as in the more active of the two states.
    const std::uint8_t state =
        isPoweringUpDown() ? std::min(energy_->lastStableState(), energyState_) : energyState_;
    energy_->book(state, state, controller->absoluteTime(), node_);
}

double MatCarrier::currentPowerInput() const {
    if (!energy_)
        return 0;
    std::uint8_t state = energyState_;
    // Matters while powering down: on the way from operational to off, energyState_ is already
    // off, but the station still draws the operational power. After the transition both values are
    // equal and the test fails.
    if (state <= StationEnergy::off && energy_->lastStableState() < state)
        state = energy_->lastStableState();
    return energy_->powerOf(state);
}

// Units are excluded even if their node offers energy settings.
bool MatCarrier::supportsEnergy() const {
    return node_->offersEnergy() && !node_->isKindOf(MatToken::Class());
}

bool MatCarrier::accessEnergyMember(MemberAccess& request) {
    // Stays -1 unless the record reports a changed setting, so a mere read does not trigger the
    // notification.
    int written = -1;
    const bool conveyor = !offersStandby();
    if (!energy_ ||
        !energy_->accessMember(request, energyState_, eventController(), node_, conveyor, written))
        return false;
    if (written >= 0)
        energySettingChanged(written);
    return true;
}

// Tells the observers of the power input if the setting belongs to the present state, then passes
// the value to derived stations that follow it. Each of those repeats the same for its own derived
// stations.
void MatCarrier::energySettingChanged(int bit) {
    if (const int state = StationEnergy::stateOfSetting(bit); state != 0 && state == energyState_)
        notifyObservers(memberIdOf(MatCarrierMember::powerInput));
    forEachDerivedCarrier([&](MatCarrier& derived) {
        StationEnergy* record = derived.energy_.get();
        // A station that holds the setting itself keeps its value, and the recursion does not go
        // on through it.
        if (!record || record->ownsSetting(bit))
            return;
        // The derived station must book its elapsed time with the old power before the new value
        // arrives.
        if (StationEnergy::stateOfSetting(bit) != 0)
            derived.bookEnergyState(derived.eventController());
        record->followSetting(bit, *energy_);
        derived.energySettingChanged(bit);
    });
}

// Sets the value as the station's own or lets it follow the origin again. Following needs an
// origin with a record; without one the value is stored as own even if own is false.
void MatCarrier::applyEnergySetting(int bit, double value, bool own) {
    const MatCarrier* origin = originCarrier();
    const StationEnergy* followed = origin ? origin->energy_.get() : nullptr;
    if (!energy_ || bit < 0 || bit >= StationEnergy::settingCount)
        return;
    const auto setting = static_cast<StationEnergy::Setting>(bit);
    const bool follow = !own && followed;
    // There is nothing to do if the setting already follows, or is already own with the same
    // value. An equal value that was inherited so far still goes on, because it has to become own.
    if (follow == !energy_->ownsSetting(bit) && (follow || value == energy_->setting(setting)))
        return;
    if (StationEnergy::stateOfSetting(bit) != 0)
        bookEnergyState(eventController());
    if (follow)
        energy_->followSetting(bit, *followed);
    else
        energy_->setSetting(setting, value);
    energySettingChanged(bit);
}

void MatCarrier::applyEnergyPauseSetting(int which, int value, bool own) {
    const MatCarrier* origin = originCarrier();
    const StationEnergy* followed = origin ? origin->energy_.get() : nullptr;
    if (!energy_ || which < 0 || which >= StationEnergy::pauseSettingCount)
        return;
    const auto setting = static_cast<StationEnergy::PauseSetting>(which);
    const bool flag = setting >= StationEnergy::pausePowerUpEarly;
    // The pause settings lie behind the other settings in the common numbering: which 2 has the
    // bit settingCount + 2. Ownership, following and notification all use this number.
    const int bit = StationEnergy::settingCount + which;
    const bool follow = !own && followed;
    // Flags and states are both brought to int, so that one comparison below serves both kinds.
    const int current = flag ? int(energy_->powerUpEarly(setting)) : energy_->pauseState(setting);
    if (follow == !energy_->ownsSetting(bit) && (follow || value == current))
        return;
    if (follow)
        energy_->followSetting(bit, *followed);
    else if (flag)
        energy_->setPowerUpEarly(setting, value != 0);
    else
        energy_->setPauseState(setting, static_cast<std::uint8_t>(value));
    energySettingChanged(bit);
}

// Answers the energy members that do not live in the record, so they can be read while energy is
// switched off. False means that the member was not handled here.
bool MatCarrier::accessEnergySwitch(std::int32_t id, MemberAccess& request) {
    if (!supportsEnergy())
        return false;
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
    case MatCarrierMember::energyCurrentState:
    case MatCarrierMember::energyTargetState:
        if (request.mode == MemberAccess::assignment) {
            // Writing the current state changes it at once; writing the target state starts a
            // transition that takes its time.
            writeEnergyState(id == MatCarrierMember::energyCurrentState, request);
            return true;
        }
        request.ownership = -1;
        // While powering, the current state reads as the direction: a state above the last stable
        // one means down. The target member needs no such case, because energyState_ already holds
        // the state headed for.
        if (id == MatCarrierMember::energyCurrentState && isPoweringUpDown() && energy_)
            result.setString(inModelLanguage(
                energyState_ > energy_->lastStableState() ? poweringDown : poweringUp));
        else
            result.setString(energyStateName(energyState_));
        return true;
    default:
        return false;
    }
}

// A station without an element counts as offering standby; only a line does not.
bool MatCarrier::offersStandby() const {
    const ProdElement* element = getElement();
    return !(element && element->isLine());
}

// Off is accepted from any state and standby wherever it is offered. Beyond these, a station that
// is operational, in standby or off accepts only operational, and one at work only the state it
// already has: a working station can be switched off but not set to operational.
bool MatCarrier::acceptsEnergyState(std::uint8_t state) const {
    if (state == StationEnergy::standby)
        return offersStandby();
    if (state == StationEnergy::off)
        return true;
    if (energyState_ <= StationEnergy::off)
        return state == StationEnergy::operational;
    return state == energyState_;
}

void MatCarrier::writeEnergyState(bool current, MemberAccess& request) {
    TransientObject& result = *request.result;
    if (!energy_ || energyState_ == StationEnergy::failed) {
        result.setErrorIdName(energyStateFixed, request.name);
        return;
    }
    const std::uint8_t state = energyStateNamed(request.assigned->getString());
    // A name found in neither language gives 0 and ends in the same message as a state that is
    // refused.
    if (state == 0 || !acceptsEnergyState(state)) {
        result.setErrorId(CommonMessages::outOfRange);
        return;
    }
    changeEnergyState(state, current);
}

// Changes between the states on request, at once or by a transition. A failed station and one
// already in the state are left alone.
void MatCarrier::changeEnergyState(std::uint8_t state, bool atOnce) {
    if (!energy_ || energyState_ == StationEnergy::failed || state == energyState_ ||
        !acceptsEnergyState(state))
        return;
    EventCtl* controller = eventController();
    const bool wasAtWork = energyState_ >= StationEnergy::settingUp;
    if (wasAtWork) {
        // Set-up, statistics and failure events are settled while the old energy state still
        // holds.
        holdSetUp(controller);
        if (controller) {
            updateState(controller->absoluteTime());
            suspendFailureEvents(*controller);
        }
    }
    // Also true for operational. Since an equal state has returned above, this together with a
    // change to operational means that the station comes from standby or off.
    const bool wasResting = energyState_ <= StationEnergy::off;
    if (!atOnce) {
        startEnergyTransition(state);
        return;
    }
    // Has to be read before finishEnergyTransition clears the run flag.
    const bool wasPowering = isPoweringUpDown();
    finishEnergyTransition(state, true);
    if (!isInterrupted())
        goOnAfterRest(controller, wasResting && state == StationEnergy::operational, wasPowering);
}

// Lets the work go on after a change made at once. The callers skip it while the station is
// interrupted.
void MatCarrier::goOnAfterRest(EventCtl* controller, bool backAtWork, bool wasPowering) {
    // Made operational at once, the station takes up its work again.
    if (backAtWork)
        resumeSetUp(controller, false);
    // Cut short, the transition lets the units go on as its own end would.
    if (wasPowering && controller)
        releaseEventsHeldWhilePowering(*controller);
    // A transition that was merely cut short, without a return to work, needs nothing more.
    if (!backAtWork)
        return;
    if (controller) {
        // The state is brought up to date before the test for work; failure events run on only for
        // a station that works.
        updateState(controller->absoluteTime());
        if (isWorking())
            resumeFailureEvents(*controller);
    }
    updateIcon();
}

const char* MatCarrier::energyStateKeyword(std::uint8_t state) {
    return energyStateName(state);
}

// Transitions between operational, standby and off, and pauses

std::uint8_t MatCarrier::pauseEndEnergyState() const {
    // An unplanned time and a pause each have their own end state. The value previous stands for
    // no state of its own and is resolved through the target.
    std::uint8_t state = energy_->pauseState(
        shiftLink_.inUnplanned() ? StationEnergy::unplannedEndState : StationEnergy::pauseEndState);
    return state == StationEnergy::previous ? returnEnergyState() : state;
}

// Set-up, work and failure are not reached by powering, so a target such as working gives
// operational; operational, standby and off are returned unchanged.
std::uint8_t MatCarrier::returnEnergyState() const {
    const std::uint8_t target = energy_->targetState();
    return target >= StationEnergy::settingUp ? std::uint8_t{StationEnergy::operational} : target;
}

// Plans the end of a transition or the start of an early power-up. Without a controller there is
// no event, and a negative delay counts as 0.
void MatCarrier::scheduleEnergyEvent(double delay, double earlyPowerUp, bool alwaysFirst) {
    EventCtl* controller = eventController();
    if (!controller)
        return;
    // At the head of its time's chain: the record carries its due time, not its delay.
    auto* record =
        (new EventRecord)
            ->init(controller->now() + std::max(delay, 0.0), energyEventType, *this, nullptr);
    record->inserted = controller->now();
    // The event carries the wait until the power-up that follows the transition; energyEvent turns
    // it into an event of its own.
    record->parameter.real = earlyPowerUp;
    record->alwaysFirst = alwaysFirst;
    // The record is remembered only if the controller has taken it, so transitionEvent never
    // refers to a rejected one.
    if (controller->insertEventAtHead(record))
        energy_->transitionEvent() = record;
}

// The pointer is cleared before the event is cancelled, so the cancelled record is no longer
// reachable through it. Calling this without a pending event is harmless.
void MatCarrier::cancelEnergyEvent() {
    EventRecord* pending = std::exchange(energy_->transitionEvent(), nullptr);
    if (EventCtl* controller = eventController(); pending && controller)
        controller->cancelEvent(pending);
}

// Ends only the powering itself; the caller decides about energyState_ and books.
void MatCarrier::endPowering(EventCtl* controller) {
    setRunFlag(poweringUpDown, false);
    if (controller && statistics_)
        statistics_->end(StationStatistics::power, controller->absoluteTime());
    stateChanged();
}

// Begins the change to another state, which takes the transition time. From then on energyState_
// is the state headed for, the last stable state is the one being left, and the run flag tells
// that the change is under way.
void MatCarrier::startEnergyTransition(std::uint8_t state) {
    if (!energy_ || state == energyState_)
        return;
    EventCtl* controller = eventController();
    if (!controller) {
        // Without a controller no time passes, so the state changes at once. During a pause the
        // target and the icon are kept.
        energyState_ = state;
        energy_->setLastStableState(state);
        if (!shiftLink_.inPause()) {
            energy_->setTargetState(state);
            updateIcon();
        }
        notifyEnergyMembers();
        return;
    }
    const double delay = energy_->transitionTime(energyState_, state, node_);
    double earlyPowerUp = 0;
    std::uint8_t bookFrom = energyState_;
    if (EventRecord* pending = energy_->transitionEvent()) {
        const double carried = pending->parameter.real;
        // Holds if the pending event carries a planned power-up or is itself one; the end of a
        // plain transition imposes no plan.
        if (carried > 0 || !isPoweringUpDown()) {
            // The time that the present plan still covers.
            const double covered = dueIn(*pending, *controller) + carried;
            if (energyState_ < state) {
                const double back = energy_->transitionTime(state, energyState_, node_);
                if (covered <= back + delay)
                    return; // no time to go down and come back
                // With 10 seconds covered, 4 to go down and 3 to come back, 3 remain to rest in
                // the lower state: 4 + 3 + 3 gives the planned 10. With only 7 covered, the
                // station stays where it is.
                earlyPowerUp = covered - delay - back;
            } else if (const std::uint8_t end = pauseEndEnergyState(); end < state) {
                // Going up part of the way shortens the later power-up, so it begins later and
                // still ends on time. With 10 covered, a delay of 2, and 5 seconds to the end
                // state from here but 3 from the new state, the wait is 10 - 2 + 5 - 3 = 10. It
                // then starts at 12 and ends at 15, just as 10 + 5 would.
                earlyPowerUp = covered - delay + energy_->transitionTime(energyState_, end, node_) -
                               energy_->transitionTime(state, end, node_);
            }
        }
        if (isPoweringUpDown()) {
            if (!isInterrupted())
                energy_->setTargetState(energyState_);
            // The transition now broken off was drawing as in the more active of its two states,
            // so the booking starts from that one.
            bookFrom = std::min(energy_->lastStableState(), energyState_);
            if (statistics_)
                statistics_->end(StationStatistics::power, controller->absoluteTime());
        }
        // The old event has to go before the new one takes its place in the record.
        cancelEnergyEvent();
    } else if (isPoweringUpDown()) {
        // An early power-up runs without a pending event, so it is recognised by the run flag
        // alone.
        energy_->setTargetState(energyState_);
    }
    scheduleEnergyEvent(delay, earlyPowerUp, false);
    setRunFlag(poweringUpDown, true);
    stateChanged();
    if (!shiftLink_.inPause()) {
        updateIcon();
        // Powering is counted in the statistics only if neither a pause nor a stop is in force.
        if (stopCount_ == 0 && statistics_)
            statistics_->begin(StationStatistics::power, controller->absoluteTime());
    }
    energy_->setLastStableState(energyState_);
    // While powering, the station draws as in the more active of the two states.
    energy_->book(bookFrom, std::min(energyState_, state), controller->absoluteTime(), node_);
    // Set last, because the last stable state and the booking above still need the state being
    // left.
    energyState_ = state;
    notifyEnergyMembers();
}

// Starts the power-up for a unit that wants to enter. A station already on its way up has
// operational as its state, so a second unit does not start it again; one on its way down turns
// round.
[[gnu::noinline]] void MatCarrier::powerUpForEntry() {
    if (restsInLowPower())
        startEnergyTransition(StationEnergy::operational);
}

// A station on its way to standby or off counts as resting already, and one on its way up does
// not.
bool MatCarrier::restsInLowPower() const {
    return energyState_ == StationEnergy::standby || energyState_ == StationEnergy::off;
}

// A pending event holds the set-up back as well, so it also waits during a power-up that has its
// end planned.
bool MatCarrier::keepsSetUpHeld() const {
    return energy_ && (energy_->transitionEvent() || restsInLowPower());
}

// Leads the station out of a pause, to the end state or back to the work it was interrupted in.
void MatCarrier::setTargetEnergyState(std::uint8_t state, bool powerUpEarly) {
    if (!energy_)
        return;
    const std::uint8_t current = energyState_;
    if (state < current) {
        if (state == StationEnergy::previous)
            state = returnEnergyState();
        // True if an early power-up has already brought energyState_ to the wanted state.
        const bool early = powerUpEarly && state == current;
        if (!early) {
            if (state < current)
                return startEnergyTransition(state);
            finishEnergyTransition(current, true);
        } else if (energy_->targetState() >= StationEnergy::settingUp) {
            // The target still names set-up or work that the pause interrupted, so the station
            // goes straight back to it.
            finishEnergyTransition(energy_->targetState(), true);
        }
    } else if (energy_->targetState() >= StationEnergy::settingUp) {
        // Work cannot be resumed from standby or off; the station must power up first.
        if (current != StationEnergy::operational)
            return startEnergyTransition(StationEnergy::operational);
        finishEnergyTransition(energy_->targetState(), true);
    }
    // The power-up begun early for the pause's end ends with it; one begun here runs its time.
    if (isPoweringUpDown())
        finishEnergyTransition(current, false);
}

// Decides how a pause beginning now changes the state and when to power up again. A duration of -1
// gives no end to calculate with, so no early power-up is planned for it. At time zero the start
// state is taken at once instead of by a transition.
void MatCarrier::planEnergyForPause(std::uint8_t startState, std::uint8_t endState,
                                    bool powerUpEarly, double duration) {
    const EventCtl* controller = eventController();
    const bool atTimeZero = controller && controller->absoluteTime() == 0;
    const std::uint8_t current = energyState_;
    const std::uint8_t end = endState == StationEnergy::previous ? returnEnergyState() : endState;
    if (current < startState) {
        if (duration == -1) {
            if (atTimeZero)
                finishEnergyTransition(startState, false);
            else
                startEnergyTransition(startState);
            return;
        }
        const double down = energy_->transitionTime(current, startState, node_);
        if (powerUpEarly && end < startState) {
            const double up = energy_->transitionTime(startState, end, node_);
            if (!atTimeZero) {
                // Going down pays only if there is time to come back. With a pause of 60, 5 to go
                // down and 10 to come up, 45 seconds remain after going down: the power-up starts
                // at 50 and ends at 60. A pause of 15 or less leaves the station as it is.
                if (duration > up + down) {
                    startEnergyTransition(startState);
                    // There may be no event to carry the wait, for example without a controller.
                    if (EventRecord* pending = energy_->transitionEvent())
                        pending->parameter.real = duration - up - down;
                }
                return;
            }
            finishEnergyTransition(startState, false);
            // At time zero going down took no time, so only the way up is subtracted: 60 - 10 puts
            // the event at 50.
            scheduleEnergyEvent(std::max(0.0, duration - up), 0, true);
            return;
        }
        // Without an early power-up the way down alone has to fit into the pause.
        if (atTimeZero)
            finishEnergyTransition(startState, false);
        else if (duration > down)
            startEnergyTransition(startState);
        return;
    }
    // The station is already in the start state or a lower one from before the pause, so at most
    // the early power-up is left to plan.
    if (duration == -1 || !powerUpEarly || end >= current || !controller)
        return;
    scheduleEnergyEvent(std::max(0.0, duration - energy_->transitionTime(current, end, node_)), 0,
                        true);
}

// Serves two events that the run flag tells apart: the end of a transition while powering,
// otherwise the start of an early power-up. On a failed station the second changes no state; it
// only stops being pending, which energyAfterFailure looks at.
void MatCarrier::energyEvent(EventRecord& record, EventCtl& controller) {
    // Cleared first, so that a follow-up event scheduled below can take its place and the held
    // set-up no longer sees one pending.
    if (&record == energy_->transitionEvent())
        energy_->transitionEvent() = nullptr;
    if (isPoweringUpDown()) {
        endPowering(&controller);
        if (const double earlyPowerUp = record.parameter.real; earlyPowerUp > 0)
            scheduleEnergyEvent(earlyPowerUp, 0, false);
        // The transition ends here: up to now the more active state was drawing, from now on the
        // state reached.
        energy_->book(std::min(energy_->lastStableState(), energyState_), energyState_,
                      controller.absoluteTime(), node_);
        energy_->setLastStableState(energyState_);
        // An interrupted station does not take up its work. Only a stop outside a pause makes the
        // reached state the target; in a pause the old target is kept.
        if (isInterrupted()) {
            if (stopCount_ > 0 && !shiftLink_.inPause())
                energy_->setTargetState(energyState_);
        } else {
            // Read before set-up and units go on, so the choice below rests on the state that the
            // transition reached.
            const bool lowPower = restsInLowPower();
            if (energyState_ == StationEnergy::operational)
                resumeSetUp(&controller, false);
            releaseEventsHeldWhilePowering(controller);
            if (lowPower) {
                energy_->setTargetState(energyState_);
            } else {
                updateState(controller.absoluteTime());
                // Asked after updateState, since the station is operational when the transition
                // ends and may be working only after that.
                if (energyState_ == StationEnergy::working)
                    resumeFailureEvents(controller);
            }
        }
        updateIcon();
    } else if (!hasFlag(anyFailed)) {
        // An early power-up: the end of the pause finishes it.
        if (const std::uint8_t end = pauseEndEnergyState(); end < energyState_) {
            // This power-up plans no event for its own end. The run flag stays set until the pause
            // ends and setTargetEnergyState finishes it.
            const std::uint8_t from = energyState_;
            energy_->setLastStableState(from);
            setRunFlag(poweringUpDown, true);
            stateChanged();
            setIcon(pausedIcon);
            energyState_ = end;
            energy_->book(from, end, controller.absoluteTime(), node_);
        }
    }
    notifyEnergyMembers();
}

void MatCarrier::releaseEventsHeldWhilePowering(EventCtl& controller) {
    // The two cases exclude each other: a waiting unit on a segment ends its waiting, and
    // otherwise a unit with a remembered pending event gets it scheduled again.
    visitHeldUnits([&](MatToken& unit) {
        // A conveyor's unit that came on meanwhile stopped where it entered.
        if (unit.firstSegment() && unit.hasFlag(MatToken::waiting))
            unit.endWaiting(controller, true);
        else if (unit.pendingEvent() && unit.hasFlag(MatToken::rememberedEv))
            unit.setNextEvent(&controller, nullptr);
    });
    // A turn asked for meanwhile starts now.
    if (node_->isKindOf(NwRoboter::Class()))
        static_cast<NwRoboter*>(node_)->turnAfterPowering(controller);
}

void MatCarrier::beginPauseEnergy(double duration, bool unplanned) {
    if (!energy_)
        return;
    using E = StationEnergy;
    // Pauses and unplanned times have separate settings for the start, the end and the early
    // power-up; all three must come from the same set.
    const std::uint8_t start =
        energy_->pauseState(unplanned ? E::unplannedStartState : E::pauseStartState);
    const std::uint8_t end =
        energy_->pauseState(unplanned ? E::unplannedEndState : E::pauseEndState);
    const bool early =
        energy_->powerUpEarly(unplanned ? E::unplannedPowerUpEarly : E::pausePowerUpEarly);
    if (!hasFlag(anyFailed)) {
        // A station at work is first made operational, which also records the work as the target.
        // planEnergyForPause therefore starts from operational, standby or off.
        if (energyState_ > E::off)
            finishEnergyTransition(E::operational, false);
        else if (isPoweringUpDown() && energy_->transitionEvent())
            finishEnergyTransition(energyState_, true);
        planEnergyForPause(start, end, early, duration);
        return;
    }
    // A failed station keeps its state. All that can be planned is the moment of the early
    // power-up, and only if the pause would have rested in standby or off.
    if (!early || !eventController() || (start != E::standby && start != E::off))
        return;
    const std::uint8_t back = end == E::previous ? returnEnergyState() : end;
    const double up = energy_->transitionTime(start, back, node_);
    // A pause of 60 with 10 to power up puts the event at 50. If the pause is too short, no event
    // is planned.
    if (back < start && duration > up)
        scheduleEnergyEvent(duration - up, 0, true);
}

// A station that is still failed at the end of the pause is skipped; energyAfterFailure settles
// its state later.
void MatCarrier::endPauseEnergy() {
    if (!energy_ || hasFlag(anyFailed))
        return;
    using E = StationEnergy;
    const bool unplanned = shiftLink_.inUnplanned();
    setTargetEnergyState(
        energy_->pauseState(unplanned ? E::unplannedEndState : E::pauseEndState),
        energy_->powerUpEarly(unplanned ? E::unplannedPowerUpEarly : E::pausePowerUpEarly));
}

// Gives the station its state after a failure, depending on whether a pause or a stop is still in
// force.
void MatCarrier::energyAfterFailure() {
    if (!energy_)
        return;
    using E = StationEnergy;
    // Read before finishEnergyTransition, which may overwrite the target.
    std::uint8_t state = energy_->targetState();
    if (shiftLink_.inPause()) {
        const bool unplanned = shiftLink_.inUnplanned();
        const bool early =
            energy_->powerUpEarly(unplanned ? E::unplannedPowerUpEarly : E::pausePowerUpEarly);
        // Without a pending event the moment for the early power-up has passed, or none was
        // planned, so the station takes the end state of the pause. While the event is still to
        // come, it takes the start state and rests until then.
        const bool backUp = early && !energy_->transitionEvent();
        state = backUp
                    ? pauseEndEnergyState()
                    : energy_->pauseState(unplanned ? E::unplannedStartState : E::pauseStartState);
    } else if (stopCount_ > 0 && state >= E::settingUp) {
        // A stopped station cannot go back to set-up or work yet.
        state = E::operational;
    }
    finishEnergyTransition(state, false);
}
