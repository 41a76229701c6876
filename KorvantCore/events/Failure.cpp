/*
 * Runs one failure profile of an object, alternating begin and end events whose times come from
 * four drawn values: start, stop, interval and duration. scheduleInitial inserts the first begin,
 * begin fails the object and schedules the end, and end lets scheduleNext announce the next begin;
 * failEv_ holds whichever event is pending. When the clock must not count, the rest of a delay
 * moves to failDelay_ (object standing) or remPrTime_ (profile switched off), with -1 for none.
 * Changes adapt a running schedule and then recurse into the profiles derived from this one,
 * stopping where a profile owns the value.
 */
#include "KorvantCore/events/Failure.h"

#include "KorvantCore/events/ConstantGenerator.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/events/FailureAccess.h"
#include "KorvantCore/events/FailureKeywords.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/events/IFailureManager.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace {

// The kind number must be tested before the generator is cast to ConstantGenerator, as
// isConstantZero does.
bool isConstant(const DistributedTime& holder) {
    return holder.getGenerator()->kindNumber() == 1;
}

// A distribution that happens to draw 0 does not count; only a fixed 0 does, which the callers
// take as "not set" or "off".
bool isConstantZero(const DistributedTime& holder) {
    return isConstant(holder) &&
           static_cast<const ConstantGenerator*>(holder.getGenerator())->getValue() == 0;
}

void copyHolder(DistributedTime& holder, const DistributedTime& source, bool clone) {
    if (clone)
        holder.assign(source);
    else
        holder.shareGenerator(source);
}

} // namespace

Failure::Failure(FailureManager& owner, const char* name) : owner_(&owner), name_(name) {}

// No setting starts as the profile's own: readFrom sets a flag for each setting it finds in the
// file, and what the file lacks stays inherited.
Failure::Failure(FailureManager& owner, FileDefaults) : owner_(&owner), ownFlags_(0) {
    for (DistributedTime* holder : {&start_, &stop_, &duration_, &interval_})
        holder->shareZero();
}

// Only settings are copied. The pending event, the kept delays, the work count and the failed
// state belong to the source's run and are not taken over.
Failure::Failure(FailureManager& owner, const Failure& source, int kind)
    : owner_(&owner), active_(source.active_),
      availabilityParamsActive_(source.availabilityParamsActive_), mode_(source.mode_),
      name_(source.name_) {
    const std::pair<DistributedTime*, const DistributedTime*> holders[] = {
        {&start_, &source.start_},
        {&stop_, &source.stop_},
        {&duration_, &source.duration_},
        {&interval_, &source.interval_}};
    switch (kind) {
    // The copy owns everything, so later changes to an origin no longer reach it.
    case copyIndependent:
        ownFlags_ = ownAll;
        for (auto [holder, from] : holders)
            copyHolder(*holder, *from, true);
        break;
    // The copy inherits exactly where the source did: owned generators are cloned, the others stay
    // shared.
    case copyKeepOwn:
    case copyKeepOwn2:
        ownFlags_ = source.ownFlags_;
        for (auto [holder, from] : holders)
            copyHolder(*holder, *from, from->ownsGenerator());
        break;
    // A derived profile: nothing is its own, and all four times share the source's generators.
    default:
        ownFlags_ = 0;
        for (auto [holder, from] : holders)
            copyHolder(*holder, *from, false);
        break;
    }
}

// The access object can outlive the profile, so it is told of the end and not deleted here.
Failure::~Failure() {
    if (access_)
        access_->profileGone();
}

std::int32_t Failure::index() const {
    return owner_->indexOf(*this);
}

// Profiles of origin and derived managers are paired by position alone; null when there is no
// origin or it has fewer profiles.
Failure* Failure::originFailure() const {
    FailureManager* origin = owner_->owner().originFailureManager();
    const std::int32_t i = index();
    return origin && i < origin->count() ? &origin->at(i) : nullptr;
}

// Refreshes what is inherited and leaves own settings alone. The name is taken in every case.
void Failure::copyFromOrigin(const Failure& origin) {
    name_ = origin.name_;
    if (!(ownFlags_ & ownActive))
        active_ = origin.active_;
    if (!(ownFlags_ & ownAvailability))
        availabilityParamsActive_ = origin.availabilityParamsActive_;
    if (!(ownFlags_ & ownMode))
        mode_ = origin.mode_;
    const std::pair<DistributedTime*, const DistributedTime*> holders[] = {
        {&start_, &origin.start_},
        {&stop_, &origin.stop_},
        {&duration_, &origin.duration_},
        {&interval_, &origin.interval_}};
    for (auto [holder, from] : holders)
        if (!holder->ownsGenerator())
            holder->shareGenerator(*from);
}

// Only a value that differs becomes the profile's own; equal values keep their inheritance, so an
// unchanged set of values does not cut the link to the origin.
void Failure::assignChanged(const Failure& other) {
    if (active_ != other.active_) {
        active_ = other.active_;
        setOwn(ownActive, true);
    }
    if (availabilityParamsActive_ != other.availabilityParamsActive_) {
        availabilityParamsActive_ = other.availabilityParamsActive_;
        setOwn(ownAvailability, true);
    }
    if (mode_ != other.mode_) {
        mode_ = other.mode_;
        setOwn(ownMode, true);
    }
    start_.assignUnlessSame(other.start_);
    stop_.assignUnlessSame(other.stop_);
    duration_.assignUnlessSame(other.duration_);
    interval_.assignUnlessSame(other.interval_);
    // With the availability parameters active, duration and interval belong together: if only one
    // of them is owned now, both become own.
    if (availabilityParamsActive_ && duration_.ownsGenerator() != interval_.ownsGenerator()) {
        duration_.makeOwn();
        interval_.makeOwn();
    }
}

// Takes over what the ancestor owned, so that nothing depends on it any longer. A time that the
// ancestor itself only shared stays shared with the origin further up; without an ancestor all
// four times become own.
void Failure::detachFrom(const Failure* ancestor) {
    const std::pair<DistributedTime*, const DistributedTime*> holders[] = {
        {&start_, ancestor ? &ancestor->start_ : nullptr},
        {&stop_, ancestor ? &ancestor->stop_ : nullptr},
        {&duration_, ancestor ? &ancestor->duration_ : nullptr},
        {&interval_, ancestor ? &ancestor->interval_ : nullptr}};
    for (auto [holder, from] : holders)
        if (!from || from->ownsGenerator())
            holder->makeOwn();
    // A setting owned by the ancestor becomes own here as well, because its value came from there.
    if (ancestor)
        ownFlags_ |= ancestor->ownFlags_;
}

const Object* Failure::savedIdentity() const {
    // Only the address counts: writers number objects by address and never look inside.
    return reinterpret_cast<const Object*>(this);
}

// Created on first request and then reused, so every caller gets the same object.
FailureAccess* Failure::access() {
    if (!access_)
        access_ = new FailureAccess(*this);
    return access_;
}

// A constant duration of 0 switches the failures off. A distribution that can draw 0 still
// produces events.
bool Failure::hasNoFailures() const {
    return isConstantZero(duration_);
}

// --- Run ---

double Failure::absoluteTime(const EventCtl& controller) const {
    // Start and Stop are compared on this scale, while event times are computed from
    // controller.now().
    return controller.absoluteTime();
}

// Draws from the profile's own stream and leaves the result in the holder, where getValue finds it
// later. A message from the draw is reported, but the value is returned all the same.
double Failure::drawInto(DistributedTime& holder) {
    DrawContext context{&owner_->owner().getObject()};
    const double value = holder.draw(stream_, context, nullptr);
    if (context.message)
        ResMessage::loadUtf8(static_cast<std::uint32_t>(context.message)).reportErrorUtf8();
    return value;
}

// Builds the event without inserting it; the caller does that. A negative delay becomes 0, so the
// event never lies before now, and the parameter names the profile, which resolveLoadedLinks
// checks after loading.
EventRecord* Failure::newEvent(EventCtl& controller, double delay, std::int32_t type) {
    NwObj& object = owner_->owner().getObject();
    EventRecord* record = (new EventRecord)->init(std::max(delay, 0.0), type, object, &object);
    record->parameter.pointer = this;
    record->inserted = controller.now();
    return record;
}

void Failure::simReset(EventCtl& controller) {
    // The start of the run draws the first interval; until then a saved model must not keep
    // the last run's.
    lastFailDist_ = 0;
    workSum_ = 0;
    remPrTime_ = -1;
    failDelay_ = -1;
    inFailure_ = false;
    // The reset cleared the list and the events with it.
    failEv_ = nullptr;
    // -1 differs from an absolute time of 0, so a first begin at the very start counts as a new
    // instant.
    lastOwnBeginAt_ = -1;
    ownBeginsAtThatInstant_ = 0;
    // The index enters the seed, so profiles of one object are seeded differently and moving a
    // profile changes its numbers.
    stream_.seedFromVariant2(controller, owner_->owner().seedNumber(),
                             static_cast<std::uint32_t>(index()));
}

// All four values are drawn before the test for being active, so a switched-off profile has its
// values ready and uses the stream in the same order.
void Failure::scheduleInitial(EventCtl& controller) {
    drawInto(start_);
    drawInto(stop_);
    lastFailDist_ = drawInto(interval_);
    drawInto(duration_);
    if (!active_ || !owner_->failureActive() || hasNoFailures())
        return;
    // Operating time inserts no event here; lastFailDist_ is the amount of work to wait for. With
    // Start 600 and an interval of 3600 the first failure waits for 600, with Start 0 for 3600.
    if (mode_ == modeOperatingTime) {
        if (start_.getValue() > 0)
            lastFailDist_ = start_.getValue();
        // A belt takes up its count from the delay when it first moves.
        if (owner_->owner().countsBeltTime())
            failDelay_ = lastFailDist_;
        return;
    }
    // Only a constant Start of 0 means "after the first interval". With interval 100, a constant 0
    // gives a begin at 100 and Start 50 gives one at 50; a distribution that draws 0 begins at
    // once.
    const double delay = isConstantZero(start_) ? interval_.getValue() : start_.getValue();
    failEv_ = newEvent(controller, delay, eventFailureBegins);
    if (!controller.insertEvent(failEv_))
        failEv_ = nullptr;
}

// Reached by the profile's own event, by another event or by hand; only the first counts as
// byOwnEvent. The event and the controller may both be null.
void Failure::begin(EventRecord* event, EventCtl* controller) {
    const bool byOwnEvent = event && event == failEv_;
    // The event is being carried out now, so it must not be cancelled later as if it were still
    // pending.
    if (byOwnEvent)
        failEv_ = nullptr;
    const double stop = stop_.getValue();
    // From Stop on no failure begins, and since no end follows, no further begin is scheduled
    // either. A Stop of 0 means none.
    if (stop != 0 && controller && stop <= absoluteTime(*controller))
        return;
    if (byOwnEvent && controller && stopsBeginningAtOneInstant(*controller))
        return;
    if (!byOwnEvent && !inFailure_) {
        // Begun by hand or by another event, the failure takes the place of the one announced,
        // pending or held: its end draws the next begin. The announced one would come as well,
        // for good, and a held delay would be taken for the rest of a repair.
        cancelPendingBegin();
        failDelay_ = -1;
    }
    const bool was = inFailure_;
    inFailure_ = true;
    NwObj& object = owner_->owner().getObject();
    // Only the first failing profile puts the object into the failed state; one that joins while
    // it lasts just calls the control.
    if (!owner_->inFailure()) {
        // The work counted beyond the interval counts towards the next one.
        if (event && mode_ == modeOperatingTime) {
            // For example, 105 counted against an interval of 100 leaves 5 in workSum_.
            if (owner_->owner().countsBeltTime())
                lastFailDist_ = 0; // the belt's count starts anew with the next interval
            else if (owner_->owner().countsWorkAhead())
                workSum_ -= lastFailDist_;
        }
        owner_->beginFailedState(controller, this);
    } else if (!was && object.controls())
        object.controls()->callFailureControlWithName(&object, true, name());
    // A repair that waits for its resources starts the failure's end when they come; one that
    // started already while the failed state began has scheduled it.
    if (owner_->failureActive() && controller && !owner_->owner().repairWaitsForResources() &&
        !(failEv_ && failEv_->type == eventFailureEnds))
        scheduleEnd(*controller);
}

// The first begin at an instant sets the counter to 0 and each further one adds 1. With a limit of
// 3, the fourth begin at the same time would stop the run.
bool Failure::stopsBeginningAtOneInstant(EventCtl& controller) {
    // A failure that begins, ends and begins again without time passing, because its interval
    // and its duration both draw 0 every time, would hold the clock at one instant for ever.
    const double now = absoluteTime(controller);
    if (now != lastOwnBeginAt_) {
        lastOwnBeginAt_ = now;
        ownBeginsAtThatInstant_ = 0;
        return false;
    }
    if (++ownBeginsAtThatInstant_ < beginsAtOneInstantLimit)
        return false;
    // Starts the count afresh, so a run that is continued gets the full limit again.
    ownBeginsAtThatInstant_ = 0;
    const std::string path = owner_->owner().getObject().getPath().value_or("?");
    if (EventCtl* running = EventCtl::active())
        running->stop();
    ResMessage::loadUtf8With2(endlessAtOneInstantMessage, MsgArg::fromString(name()),
                              MsgArg::fromString(path.c_str()))
        .showErrorUtf8();
    // The caller returns at once: the object does not fail, and no end is scheduled.
    return true;
}

void Failure::end(EventRecord* event, EventCtl* controller) {
    // An end by hand may come without a controller; the owner's is then used, but only to cancel
    // the planned event.
    EventCtl* list = controller ? controller : owner_->controller();
    // An end that comes early must remove the planned one, or it would later end a different
    // failure.
    if (failEv_ && failEv_ != event && list)
        list->cancelEvent(failEv_);
    failEv_ = nullptr;
    const bool was = inFailure_;
    inFailure_ = false;
    bool othersFailed = false;
    // The profile's own flag is cleared already, so the loop finds only other failures. The object
    // recovers when the last of them ends.
    for (std::int32_t i = owner_->count(); i-- > 0;)
        othersFailed = othersFailed || owner_->at(i).inFailure_;
    NwObj& object = owner_->owner().getObject();
    if (!othersFailed)
        owner_->endFailedState(controller, this, true);
    else if (was && object.controls())
        object.controls()->callFailureControlWithName(&object, false, name());
    // failEv_ was cleared above; if it is set now, the next event was scheduled while the failed
    // state ended, and a second one must not follow.
    if (owner_->failureActive() && controller && !failEv_)
        scheduleNext(*controller);
}

void Failure::scheduleNext(EventCtl& controller) {
    if (!active_)
        return;
    const double now = absoluteTime(controller);
    double delay = 0;
    // Before Start the begin waits for Start itself and no interval is drawn: Start 500 at time
    // 200 gives a delay of 300.
    if (start_.getValue() > now) {
        delay = start_.getValue() - now;
    } else {
        // A constant interval of 0 means no repetition: the failure does not come back by itself.
        if (isConstantZero(interval_)) {
            lastFailDist_ = 0;
            return;
        }
        delay = drawInto(interval_);
        lastFailDist_ = delay;
        // A begin exactly at Stop is already too late: at 900 with an interval of 100 and Stop
        // 1000 nothing is scheduled.
        const double stop = stop_.getValue();
        if (stop != 0 && now + delay >= stop)
            return;
    }
    if (mode_ == modeOperatingTime) {
        scheduleByOperatingTime(controller);
        return;
    }
    // In available time the delay must not run while the object is failed or paused, so it is kept
    // without an event until the object resumes.
    if (mode_ == modeAvailableTime && isHeldUp()) {
        failDelay_ = delay;
        return;
    }
    failEv_ = newEvent(controller, delay, eventFailureBegins);
    if (!controller.insertEvent(failEv_))
        failEv_ = nullptr;
    failDelay_ = -1;
}

void Failure::scheduleEnd(EventCtl& controller) {
    double delay = 0;
    // A kept delay is the rest of a repair that was interrupted; it is used up once instead of
    // drawing a new duration.
    if (failDelay_ >= 0) {
        delay = failDelay_;
        failDelay_ = -1;
    } else {
        // Without an end event the failure lasts until end is called from elsewhere.
        if (!active_ || hasNoFailures())
            return;
        delay = drawInto(duration_);
        const double now = absoluteTime(controller);
        // The failure is cut off at Stop: begun at 950 with a duration of 100 and Stop 1000, it
        // ends after 50.
        const double stop = stop_.getValue();
        if (stop != 0 && now + delay > stop)
            delay = std::max(stop - now, 0.0);
    }
    failEv_ = newEvent(controller, delay, eventFailureEnds);
    if (!controller.insertEvent(failEv_))
        failEv_ = nullptr;
}

// Uses the interval already in lastFailDist_ and draws nothing, so a caller that wants a new
// interval must draw it first.
void Failure::scheduleByOperatingTime(EventCtl& controller) {
    if (!active_)
        return;
    // Even with work going on without a break the begin could not come before now plus the
    // interval; if that reaches Stop, it is not scheduled at all.
    const double stop = stop_.getValue();
    if (stop != 0 && stop <= absoluteTime(controller) + lastFailDist_)
        return;
    // A constant 0 means no failures, whereas a 0 drawn from a distribution is a real interval and
    // goes on.
    if (lastFailDist_ == 0 && isConstant(interval_))
        return;
    if (!owner_->failureActive())
        return;
    IFailureManager& object = owner_->owner();
    // Without counting ahead, an event is only inserted while the object works. A standing belt
    // keeps the whole interval as its delay; other objects keep only lastFailDist_ for a later
    // call.
    if (!object.countsWorkAhead()) {
        if (object.isWorking())
            scheduleBeginIn(controller, lastFailDist_);
        else if (object.countsBeltTime())
            failDelay_ = lastFailDist_;
        return;
    }
    // The counted work does not reach the interval yet, so there is no time to forecast.
    if (workSum_ < lastFailDist_)
        return;
    const double delay =
        object.workAheadForecast(absoluteTime(controller), workSum_, lastFailDist_);
    // A negative forecast gives no time for the begin, so neither an event nor a delay is set.
    if (delay < 0)
        return;
    if (object.isWorking())
        scheduleBeginIn(controller, delay);
    else
        failDelay_ = delay;
}

// The time is set after the record is built, so newEvent's limit to 0 does not apply and the delay
// must not be negative.
void Failure::scheduleBeginIn(EventCtl& controller, double delay) {
    failEv_ = newEvent(controller, 0, eventFailureBegins);
    failEv_->time = controller.now() + delay;
    if (!controller.insertEventAtHead(failEv_))
        failEv_ = nullptr;
    failDelay_ = -1;
}

// Call it only while a delay is kept, since failDelay_ is used without a test for -1.
void Failure::resumeAfterDelay(EventCtl& controller) {
    scheduleBeginIn(controller, failDelay_);
}

void Failure::resumeKeptDelay(EventCtl& controller) {
    IFailureManager& object = owner_->owner();
    // Other objects take up the kept delay directly; belts and objects that count ahead need the
    // checks below.
    if (!object.countsWorkAhead() && !object.countsBeltTime()) {
        resumeAfterDelay(controller);
        return;
    }
    // The reason for standing still holds, so the kept delay stays untouched.
    if ((mode_ == modeOperatingTime && !object.isWorking()) ||
        (mode_ == modeAvailableTime && isHeldUp()))
        return;
    // A kept delay has priority; without one the begin is forecast from the counted work, and a
    // negative forecast leaves nothing scheduled.
    double delay = failDelay_;
    failDelay_ = -1;
    if (delay < 0)
        delay = object.workAheadForecast(absoluteTime(controller), workSum_, lastFailDist_);
    if (delay >= 0)
        scheduleBeginIn(controller, delay);
}

// A pending end counts as no begin and gives -1 too.
double Failure::beginDueIn(const EventCtl& controller) const {
    return beginPending() ? failEv_->time - controller.now() : -1;
}

// Drops the begin and its remaining time for good; holdPendingBegin is the way to keep the rest.
void Failure::cancelBegin(EventCtl& controller) {
    if (!beginPending())
        return;
    controller.cancelEvent(failEv_);
    failEv_ = nullptr;
}

// Turns a pending begin into a kept delay and leaves a pending end alone. For a begin at 500 and
// now 420, failDelay_ becomes 80; with an interval of 200 and countWork set, workSum_ becomes 120.
void Failure::holdPendingBegin(EventCtl& controller, bool countWork) {
    if (!failEv_ || failEv_->type != eventFailureBegins)
        return;
    failDelay_ = std::max(failEv_->time - controller.now(), 0.0);
    if (countWork)
        workSum_ = lastFailDist_ - failDelay_;
    controller.cancelEvent(failEv_);
    failEv_ = nullptr;
}

bool Failure::isHeldUp() const {
    return owner_->inFailure() || owner_->owner().isPaused();
}

// --- Changes ---

EventCtl* Failure::runningController() const {
    // Null while no initialised run exists, so changes made then only set values and schedule
    // nothing.
    EventCtl* run = owner_->controller();
    return run && run->isInitialized() ? run : nullptr;
}

// failEv_ serves both begin and end, so the type has to be tested before the event is treated as a
// begin.
bool Failure::beginPending() const {
    return failEv_ && failEv_->type == eventFailureBegins;
}

void Failure::cancelPendingBegin() {
    if (!beginPending())
        return;
    // Without a controller there is no list to cancel in, and only the pointer is dropped.
    if (EventCtl* run = owner_->controller())
        run->cancelEvent(failEv_);
    failEv_ = nullptr;
}

// Visits direct descendants only; the function passed in carries the change further down. Managers
// without a profile at this index are skipped.
template <class Function> void Failure::forEachDerivedProfile(Function function) const {
    const std::int32_t at = index();
    for (FailureManager* derived : owner_->derivedManagers())
        if (at < derived->count())
            function(derived->at(at));
}

void Failure::changeActive(bool active) {
    // Setting a value makes it own even when it stays the same; from then on changes in the origin
    // no longer reach it.
    setOwn(ownActive, true);
    if (active == active_)
        return;
    active_ = active;
    propagateActive();
}

void Failure::propagateActive() {
    if (EventCtl* run = runningController())
        applyActive(*run);
    // The recursion ends at a profile with its own setting or with the same value already, and its
    // descendants are not visited.
    forEachDerivedProfile([this](Failure& derived) {
        if (derived.ownFlags_ & ownActive || derived.active_ == active_)
            return;
        derived.active_ = active_;
        derived.propagateActive();
    });
}

void Failure::changeMode(std::int32_t mode) {
    setOwn(ownMode, true);
    if (mode == mode_)
        return;
    mode_ = mode;
    propagateMode();
}

void Failure::propagateMode() {
    // Only operating time uses the work count. A switch to it keeps the count of an active
    // profile, and the other modes clear it.
    if (mode_ == modeOperatingTime)
        initWorkSum();
    else
        workSum_ = 0;
    forEachDerivedProfile([this](Failure& derived) {
        if (derived.ownFlags_ & ownMode || derived.mode_ == mode_)
            return;
        derived.mode_ = mode_;
        derived.propagateMode();
    });
}

void Failure::changeAvailabilityParamsActive(bool on) {
    setOwn(ownAvailability, true);
    if (on == availabilityParamsActive_)
        return;
    availabilityParamsActive_ = on;
    propagateAvailabilityMode();
}

void Failure::propagateAvailabilityMode() {
    forEachDerivedProfile([this](Failure& derived) {
        if (derived.ownFlags_ & ownAvailability ||
            derived.availabilityParamsActive_ == availabilityParamsActive_)
            return;
        derived.availabilityParamsActive_ = availabilityParamsActive_;
        derived.propagateAvailabilityMode();
    });
}

// Clears the count only while the profile or the whole manager is switched off; otherwise the work
// counted so far still applies.
void Failure::initWorkSum() {
    if (!owner_->failureActive() || !active_)
        workSum_ = 0;
}

// The draw overwrites the old value, so the caller must pass it in; it tells whether a begin was
// still waiting for the old Start.
void Failure::onStartChanged(double previousStart) {
    const double start = drawInto(start_);
    if (EventCtl* run = runningController()) {
        const double now = absoluteTime(*run);
        // Start lies ahead again: a begin or a kept delay computed from the old values is void,
        // and scheduleNext below waits for the new Start.
        if (start >= now) {
            if (beginPending())
                cancelPendingBegin();
            else
                remPrTime_ = -1;
        } else if (previousStart > now) {
            // The begin that waited for the old Start is due at once.
            if (beginPending()) {
                // For example, at 100 a change of Start from 300 to 50 makes the failure begin
                // now.
                cancelPendingBegin();
                failEv_ = newEvent(*run, 0, eventFailureBegins);
                if (!run->insertEvent(failEv_))
                    failEv_ = nullptr;
            } else if (remPrTime_ >= 0) {
                // The profile is switched off, so the begin comes as soon as applyActive switches
                // it on.
                remPrTime_ = 0;
            }
        }
        // During a failure failEv_ is normally the pending end, which must not be replaced by a
        // begin.
        if (!failEv_ && active_ && owner_->failureActive())
            scheduleNext(*run);
    }
    forEachDerivedProfile([this](Failure& derived) {
        if (derived.start_.ownsGenerator())
            return;
        // Has to be read before the generator is replaced and the recursive call draws anew.
        const double previous = derived.start_.getValue();
        derived.start_.shareGenerator(start_);
        derived.onStartChanged(previous);
    });
}

void Failure::onStopChanged() {
    // A begin already in the list stays there; begin drops it if it comes due at or after Stop.
    const double stop = drawInto(stop_);
    // A Stop of 0 is none: the kept delay still leads to a begin.
    if (EventCtl* run = runningController();
        run && remPrTime_ >= 0 && stop != 0 && stop < absoluteTime(*run) + remPrTime_)
        remPrTime_ = -1;
    forEachDerivedProfile([this](Failure& derived) {
        if (derived.stop_.ownsGenerator())
            return;
        derived.stop_.shareGenerator(stop_);
        derived.onStopChanged();
    });
}

void Failure::onDurationChanged(bool sameParameters) {
    // A change to a constant 0 withdraws the announced begin and the kept delay. A failure in
    // progress keeps its planned end.
    if (!sameParameters && hasNoFailures()) {
        cancelPendingBegin();
        remPrTime_ = -1;
    }
    forEachDerivedProfile([this](Failure& derived) {
        if (derived.duration_.ownsGenerator())
            return;
        // Compared before sharing; afterwards both holders would use the same generator and the
        // difference would be lost.
        const bool same =
            derived.duration_.getGenerator()->sameParameters(*duration_.getGenerator());
        derived.duration_.shareGenerator(duration_);
        derived.onDurationChanged(same);
    });
}

void Failure::onIntervalChanged(bool sameParameters) {
    // A pending begin keeps its time, and the new interval applies from the next draw on. Only a
    // missing interval, or one waiting in operating time while switched off, is drawn again.
    if (!sameParameters && runningController()) {
        const bool off = !active_ || !owner_->failureActive();
        if (lastFailDist_ == 0 || (off && mode_ == modeOperatingTime))
            lastFailDist_ = drawInto(interval_);
        // The rest kept while switched off was measured from the old interval.
        remPrTime_ = -1;
        if (mode_ == modeOperatingTime)
            initWorkSum();
    }
    forEachDerivedProfile([this](Failure& derived) {
        if (derived.interval_.ownsGenerator())
            return;
        const bool same =
            derived.interval_.getGenerator()->sameParameters(*interval_.getGenerator());
        derived.interval_.shareGenerator(interval_);
        derived.onIntervalChanged(same);
    });
}

void Failure::finishCreate(std::int32_t argumentCount) {
    if (argumentCount >= 5)
        drawInto(start_);
    if (argumentCount >= 6)
        drawInto(stop_);
    if (active_ && owner_->failureActive()) {
        if (EventCtl* run = runningController())
            scheduleNext(*run);
    } else {
        // A later switch-on in operating time reads lastFailDist_ without drawing, so the interval
        // must be there already.
        lastFailDist_ = drawInto(interval_);
    }
    forEachDerivedProfile([this, argumentCount](Failure& derived) {
        // The derived profile needs the values of this one before it draws and schedules for
        // itself.
        derived.copyFromOrigin(*this);
        derived.finishCreate(argumentCount);
    });
}

// Brings the schedule in line with the two switches, the profile's and the manager's. Repeated
// calls change nothing once an event or a kept delay exists.
void Failure::applyActive(EventCtl& controller) {
    if (active_ && owner_->failureActive()) {
        if (failEv_ || failDelay_ >= 0)
            return;
        // Nothing was kept from an earlier switch-off, so the schedule starts afresh.
        if (remPrTime_ < 0) {
            if (mode_ == modeOperatingTime)
                scheduleByOperatingTime(controller);
            else
                scheduleNext(controller);
        } else {
            // The object is not counting time in this mode, so the rest goes on waiting as a kept
            // delay instead of becoming an event.
            const bool stands =
                (mode_ == modeOperatingTime && (!owner_->owner().isWorking() || isHeldUp())) ||
                (mode_ == modeAvailableTime && isHeldUp());
            if (stands) {
                failDelay_ = remPrTime_;
            } else {
                failEv_ = newEvent(controller, remPrTime_, eventFailureBegins);
                if (!controller.insertEvent(failEv_))
                    failEv_ = nullptr;
            }
        }
        remPrTime_ = -1;
        return;
    }
    // The rest of the interval is frozen: a begin at 500 switched off at 420 keeps 80, and
    // switched on again at 1000 it comes at 1080. A pending end is not touched.
    if (failEv_ && failEv_->type == eventFailureBegins) {
        remPrTime_ = std::max(failEv_->time - controller.now(), 0.0);
        controller.cancelEvent(failEv_);
        failEv_ = nullptr;
    } else if (!failEv_ && failDelay_ >= 0 && !inFailure_) {
        // Moved only outside a failure; during one, failDelay_ is the rest of the repair and must
        // stay.
        remPrTime_ = failDelay_;
        failDelay_ = -1;
    }
}

// --- Modes ---

namespace {

struct ModeName {
    std::int32_t mode;
    const char* english;
    const char* german;
};

// Both directions of the lookup use this table, so a mode missing here has neither a name nor a
// way to be set by name.
constexpr ModeName modeNames[] = {
    {Failure::modeSimulationTime, "SimulationTime", "Simulationszeit"},
    {Failure::modeOperatingTime, "OperatingTime", "Arbeitszeit"},
    {Failure::modeAvailableTime, "AvailableTime", "Verfügbarkeitszeit"},
};

} // namespace

const char* Failure::modeName(std::int32_t mode) {
    for (const ModeName& entry : modeNames)
        if (entry.mode == mode)
            return modelLanguage == memberGerman ? entry.german : entry.english;
    return "";
}

// Accepts both languages whatever the model's language is; null or an unknown name gives 0.
std::int32_t Failure::modeByName(const char* name) {
    if (!name)
        return 0;
    for (const ModeName& entry : modeNames)
        if (compareNamesNoCase(name, entry.english) == 0 ||
            compareNamesNoCase(name, entry.german) == 0)
            return entry.mode;
    return 0;
}

// --- File ---

void Failure::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock("failure");
    // The number stands for the profile's address, and events in the file refer to the profile by
    // it.
    writer.writeKeyword("ptr");
    writer.writeSpacedHex(static_cast<std::uint32_t>(writer.objectNumber(savedIdentity())));
    // Only own settings are written. A missing key is how the file says that the value is
    // inherited.
    if (ownFlags_ & ownDefined) {
        writer.writeKeyword("name");
        writer.writeString(name());
    }
    if (ownFlags_ & ownActive) {
        writer.writeKeyword("failureActive");
        writer.writeBool(active_);
    }
    if (ownFlags_ & ownMode) {
        writer.writeKeyword("failMode");
        writer.writeSpacedInt(mode_);
    }
    if (ownFlags_ & ownAvailability) {
        writer.writeKeyword("availabilityParamsActive");
        writer.writeBool(availabilityParamsActive_);
    }
    if (inFailure_) {
        writer.writeKeyword("inFailure");
        writer.writeBool(true);
    }
    start_.writeTo(writer, "failStart");
    stop_.writeTo(writer, "failStop");
    duration_.writeTo(writer, "failPeriod");
    interval_.writeTo(writer, "failIV");
    const std::pair<const char*, double> reals[] = {{"lastFailDist", lastFailDist_},
                                                    {"remPrTime", remPrTime_},
                                                    {"failDelay", failDelay_},
                                                    {"workSum", workSum_}};
    // The key is compared by address, which works because it is copied from this same array. Each
    // value has its own mark for "none": a remPrTime of 0 is written, since it means due at once,
    // while a workSum of 0 is left out.
    for (auto [key, value] : reals) {
        const bool none = key == reals[1].first   ? value < 0
                          : key == reals[2].first ? value == -1
                                                  : value == 0;
        if (none)
            continue;
        writer.writeKeyword(key);
        writer.writeSpacedDouble(value);
    }
    if (failEv_) {
        writer.writeKeyword("failEv");
        writer.writeSpacedHex(
            static_cast<std::uint32_t>(writer.objectNumber(failEv_->savedIdentity())));
    }
    // The state of the stream is saved so that a loaded run goes on with the next number instead
    // of starting over.
    writer.writeKeyword("RNG");
    writer.writePackedBlock(stream_.packed());
    writer.endBlock();
}

void Failure::readFrom(ObjFileReader& reader) {
    bool delayJustRead = false;
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t id = FailureManager::keywords.find(keyword);
        // Unknown keywords and the names of failure blocks are skipped here, so they do not end
        // the reading of the profile.
        if (id == 0 || id == FailureKeyword::failure || id == FailureKeyword::failures) {
            reader.skipKeyword();
            continue;
        }
        reader.consumeKeyword();
        // Only two such keys in direct succession count as the older form: 40 followed by 15 gives
        // remPrTime_ 40 and failDelay_ 15.
        const bool secondDelay = delayJustRead && id == FailureKeyword::failDelay;
        delayJustRead = id == FailureKeyword::failDelay;
        switch (id) {
        case FailureKeyword::ptr:
            savedNumber_ = static_cast<std::int32_t>(reader.readHex());
            // Registered under its saved number so that records loaded before or after it can find
            // the profile.
            ObjFileReader::registerSavedRecord(this, savedNumber_,
                                               ObjFileReader::SavedRecordKind::failure);
            break;
        case FailureKeyword::name:
            // An empty name is ignored and leaves the name inherited.
            if (const char* text = reader.readString(); text && *text) {
                setName(text);
                setOwn(ownDefined, true);
            }
            break;
        case FailureKeyword::inFailure:
            inFailure_ = reader.readBool();
            break;
        case FailureKeyword::remPrTime:
            remPrTime_ = reader.readDouble();
            break;
        case FailureKeyword::failDelay:
            // Older files wrote the delay kept while switched off under the same key, first.
            if (secondDelay)
                remPrTime_ = failDelay_;
            failDelay_ = reader.readDouble();
            break;
        case FailureKeyword::workSum:
            workSum_ = reader.readDouble();
            break;
        case FailureKeyword::rng: {
            RandomStream::Packed record{};
            // A block that cannot be read leaves the stream as it was.
            if (reader.readPackedBlock(record))
                stream_ = RandomStream::unpacked(record);
            break;
        }
        default:
            readLegacyKey(id, reader);
            break;
        }
    }
}

// Reads the keys that readFrom does not handle itself; false means that the keyword is none of
// them and nothing was read.
bool Failure::readLegacyKey(std::int32_t id, ObjFileReader& reader) {
    switch (id) {
    case FailureKeyword::failureActive:
        active_ = reader.readBool();
        setOwn(ownActive, true);
        return true;
    case FailureKeyword::failMode: {
        const int mode = reader.readInt();
        // A mode outside the known range is not taken over.
        if (mode >= modeSimulationTime && mode <= modeAvailableTime)
            mode_ = mode;
        setOwn(ownMode, true);
        return true;
    }
    case FailureKeyword::availabilityParamsActive:
        availabilityParamsActive_ = reader.readBool();
        setOwn(ownAvailability, true);
        return true;
    case FailureKeyword::failStart:
        start_.readFrom(reader);
        return true;
    case FailureKeyword::failStop:
        stop_.readFrom(reader);
        return true;
    case FailureKeyword::failPeriod:
        duration_.readFrom(reader);
        return true;
    case FailureKeyword::failIV:
        interval_.readFrom(reader);
        return true;
    case FailureKeyword::lastFailDist:
        lastFailDist_ = reader.readDouble();
        return true;
    case FailureKeyword::failEv:
        // Only the number is kept, because the event itself may not be loaded yet;
        // resolveLoadedLinks turns it into a pointer.
        savedEventNumber_ = static_cast<std::int32_t>(reader.readHex());
        return true;
    default:
        return false;
    }
}

// Must run after the events have been loaded. A number of 0 means that the profile had no pending
// event.
void Failure::resolveLoadedLinks() {
    if (savedEventNumber_ == 0)
        return;
    failEv_ = static_cast<EventRecord*>(ObjFileReader::lookupSavedRecord(
        static_cast<std::uint64_t>(savedEventNumber_), ObjFileReader::SavedRecordKind::event));
    // The event must carry this profile, resolved already or still as its saved number: a
    // damaged number naming another event is no link.
    if (failEv_ && ((failEv_->type != eventFailureBegins && failEv_->type != eventFailureEnds) ||
                    (failEv_->parameter.pointer != this &&
                     (savedNumber_ == 0 || failEv_->parameter.integer != savedNumber_))))
        failEv_ = nullptr;
    // A failed link is only written to the debug console; loading goes on and the profile has no
    // pending event.
    if (!failEv_) {
        std::string line =
            "Internal error: Could not find new pointer for " + std::to_string(savedEventNumber_);
        consoleWriteLine(line.c_str(), consoleDebug);
    }
    // The number is used up, so a second call does nothing.
    savedEventNumber_ = 0;
}
