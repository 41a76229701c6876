#include "KorvantCore/elements/SourceBase.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"

XQHRuntimeClass SourceBase::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "SourceBase",
                                                 sizeof(SourceBase)};

namespace {

// A time of a derived source: an own copy, or the template's generator shared.
void takeTime(DistributedTime& time, const DistributedTime& from, bool own) {
    if (own)
        time.assign(from);
    else
        time.shareGenerator(from);
}

} // namespace

SourceBase::SourceBase(SourceBase* templateObject, int mode) : Node(templateObject, mode) {
    if (!templateObject) {
        if (mode == modeCopy) {
            // The reader fills it; a time saved as not owned follows the origin after loading.
            for (DistributedTime* time : {&start_, &stop_, &interval_})
                time->shareZero();
            return;
        }
        flags_ = allOwn;
        interval_.setConstant(60);
        return;
    }
    const SourceBase& from = *templateObject;
    timeOfGeneration_ = from.timeOfGeneration_;
    muSelection_ = from.muSelection_;
    generateAsBatch_ = from.generateAsBatch_;
    number_ = from.number_;
    path_ = from.path_;
    if (mode == modeNewClass)
        flags_ = allOwn;
    else if (mode > modeNewClass)
        flags_ = from.flags_ & allOwn;
    // The times have no own flag: a copy owns what the template owns.
    const bool ownAll = mode == modeNewClass;
    const bool keepsOwn = mode > modeNewClass;
    takeTime(start_, from.start_, ownAll || (keepsOwn && from.start_.ownsGenerator()));
    takeTime(stop_, from.stop_, ownAll || (keepsOwn && from.stop_.ownsGenerator()));
    takeTime(interval_, from.interval_, ownAll || (keepsOwn && from.interval_.ownsGenerator()));
}

const XQHRuntimeClass* SourceBase::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t SourceBase::memUsage() const {
    return Node::memUsage() + path_.contentSize() + admin_.memUsage();
}

void SourceBase::setTimeOfGeneration(std::int32_t timing) {
    // The cyclical sequence is no choice in the number mode.
    if (timing == timingNumber && muSelection_ == 3)
        muSelection_ = 2;
    timeOfGeneration_ = timing;
    flags_ |= ownTiming | replanNeeded;
}

void SourceBase::setNumber(std::int32_t number) {
    number_ = number;
    flags_ |= ownNumber | replanNeeded;
}

MatCarrier* SourceBase::stationCarrier() const {
    return MatCarrier::carrierOf(this);
}

void SourceBase::setEventPending(bool on) {
    flags_ = on ? flags_ | eventPending : flags_ & ~eventPending;
}

void SourceBase::scheduleCreation(bool reschedule) {
    if (!reschedule && isEventPending())
        return;
    EventCtl* controller = getEventCtl();
    if (!controller)
        return;
    const double delay = admin_.nextDelay(controller->absoluteTime(), controller->startDate());
    pendingDelay_ = delay;
    if (delay < 0)
        return;
    if (reschedule && isEventPending())
        controller->cancelEventsOfType(this, creationEventType);
    auto* record = (new EventRecord)->init(delay, creationEventType, *this, this);
    setEventPending(controller->insertEvent(record) != nullptr);
}

std::unique_ptr<SourceParam> SourceBase::paramFromSettings() {
    return std::make_unique<SourceParam>(*this, start_, stop_, interval_, path_, timeOfGeneration_,
                                         muSelection_, generateAsBatch_, number_, blockingMode());
}

void SourceBase::rebuildSchedule() {
    flags_ &= ~replanNeeded;
    EventCtl* controller = getEventCtl();
    admin_.clear();
    if (timeOfGeneration_ == timingTrigger) {
        // Triggers add the entries.
        if (controller)
            controller->cancelEventsOfType(this, creationEventType);
        setEventPending(false);
    } else if (controller && controller->isRunning()) {
        admin_.addEntry(paramFromSettings(), controller->absoluteTime());
        scheduleCreation(true);
    }
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (NwObj* derived = derivativeAt(i); derived->isKindOf(Class()))
            if (auto* source = static_cast<SourceBase*>(derived); source->owns(replanNeeded))
                source->rebuildSchedule();
}

bool SourceBase::blockingMode() const {
    return false;
}

void SourceBase::simReset(EventCtl& controller) {
    setEventPending(false);
    Node::simReset(controller);
}

void SourceBase::onEventRemoved(EventRecord& record) {
    if (record.type == creationEventType)
        setEventPending(false);
    Node::onEventRemoved(record);
}
