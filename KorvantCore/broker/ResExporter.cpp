/*
 * Keeps an exporter's settings, its registration at a broker and its statistics in step. A changed
 * setting is marked as set here, applied to this exporter and then handed down to the derived
 * exporters that follow it. A capacity, service list or broker path that would cost a granted unit
 * is checked over that same tree first and refused before anything changes. Fields are updated
 * before the broker is told, since the broker may hand out units during the call. Wherever broker_
 * is set, record_ is used without a test, so the two must be set and cleared together.
 */
#include "KorvantCore/broker/ResExporter.h"

#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/ControlMethod.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/elements/ShiftManager.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <string>
#include <utility>

// Grants are grouped by service in the exporter's own service order, one line each. A grant of 3
// units ends in " (3)", a grant of 1 shows the station's path alone.
void ResExporter::appendTooltip(std::string& text) const {
    if (!broker_ || !record_ || !record_->hasGrants())
        return;
    text += '\n';
    for (const ExporterService& service : services_) {
        if (!record_->grantsService(service.name))
            continue;
        text += '\n';
        text += service.name.getText();
        for (const BrokerExporter::Grant& grant : record_->grants()) {
            if (!(grant.service == service.name))
                continue;
            text += "\n   ";
            text += grant.request->importer().owner().getPath().value_or(std::string());
            if (grant.amount > 1)
                text += " (" + std::to_string(grant.amount) + ")";
        }
    }
}

ResExporter::~ResExporter() {
    // Set before leaving the broker, because the grants go back during that call and
    // notifyAvailabilityObservers() keeps silent only once the flag is set.
    leaving_ = true;
    registerWith(nullptr);
}

// Goes down depth first. A derived exporter that owns the value is passed by with everything below
// it: if B derives from A and C from B, a B with its own priority shields C from A's.
template <class Take> void ResExporter::handDown(OwnValue value, const Take& take) {
    for (std::int32_t i = 0; i < owner_->derivativeCount(); ++i) {
        NwObj* derived = owner_->derivativeAt(i);
        ResExporter* follower = derived ? derivedExporter(*derived) : nullptr;
        if (follower && !follower->ownsValue(value)) {
            take(*follower);
            follower->handDown(value, take);
        }
    }
}

// The step runs once for this exporter and once for each follower, so it must not move from what
// it captured.
template <class Take> void ResExporter::takeOwn(OwnValue value, const Take& take) {
    ownValues_ |= value;
    take(*this);
    handDown(value, take);
}

// Tests this exporter and the followers handDown() would reach, so a setter can refuse a value
// before any of them has taken it.
template <class Test> bool ResExporter::anyFollowing(OwnValue value, const Test& test) const {
    if (test(*this))
        return true;
    for (std::int32_t i = 0; i < owner_->derivativeCount(); ++i) {
        NwObj* derived = owner_->derivativeAt(i);
        const ResExporter* follower = derived ? derivedExporter(*derived) : nullptr;
        if (follower && !follower->ownsValue(value) && follower->anyFollowing(value, test))
            return true;
    }
    return false;
}

// As a model file gives values, while its broker records are still being read: the broker
// files the exporter anew without offering it, as its requests may not all be found yet.
void ResExporter::inheritValuesFrom(const ResExporter& origin) {
    // Both comparisons must come before takeSettingsFrom(), which makes the two sides equal.
    const bool refile = (!ownsValue(ownServices) && services_ != origin.services_) ||
                        (!ownsValue(ownPriority) && priority_ != origin.priority_);
    const bool pathChanged = !ownsValue(ownBrokerPath) && !(brokerPath_ == origin.brokerPath_);
    // The complement of the own bits selects the followed values: own bits 0x05 give the mask
    // 0xFA. The cast cuts the promoted int back to eight bits.
    takeSettingsFrom(origin, static_cast<std::uint8_t>(~ownValues_));
    if (refile && broker_)
        broker_->fileAnew(*record_);
    // A path taken from a new origin leads to that origin's broker, as a path set would; grants
    // stay with their broker until the reset.
    if (pathChanged && !(record_ && record_->hasGrants()))
        followBrokerPath();
}

void ResExporter::followOrigin(OwnValue value, const ResExporter& origin) {
    if (!ownsValue(value))
        return;
    // The bit has to be cleared first, because inheritValuesFrom() leaves owned values alone.
    ownValues_ &= static_cast<std::uint8_t>(~value);
    inheritValuesFrom(origin);
    passOnInherited(value);
}

// Each follower takes its values from its direct origin, not from the top of the tree, so the
// origin must be up to date before this is called for it.
void ResExporter::passOnInherited(OwnValue value) {
    for (std::int32_t i = 0; i < owner_->derivativeCount(); ++i) {
        NwObj* derived = owner_->derivativeAt(i);
        ResExporter* follower = derived ? derivedExporter(*derived) : nullptr;
        if (follower && !follower->ownsValue(value)) {
            follower->inheritValuesFrom(*this);
            follower->passOnInherited(value);
        }
    }
}

// With 4 units mediated, a capacity of 4 is accepted and 3 is refused. Each follower is measured
// against its own grants, and one that cannot take the value refuses it for all.
std::uint32_t ResExporter::setCapacity(std::int32_t capacity) {
    if (capacity < 0)
        return CommonMessages::negativeValue;
    if (anyFollowing(ownCapacity, [capacity](const ResExporter& exporter) {
            return exporter.record_ && capacity < exporter.record_->mediatedCapacity();
        }))
        return capacityBelowMediatedMessage;
    takeOwn(ownCapacity, [capacity](ResExporter& exporter) { exporter.applyCapacity(capacity); });
    return 0;
}

void ResExporter::applyCapacity(std::int32_t capacity) {
    const bool grew = capacity > capacity_;
    const std::int32_t old = capacity_;
    capacity_ = capacity;
    // Booked after capacity_ has changed but before the broker is told, so units granted from the
    // growth are not mixed into this booking.
    if (statistics_ && capacity != old)
        statistics_->capacityChanged(statisticsTime(), capacity, old, currentCapacity());
    if (grew && broker_)
        broker_->exporterFreed(*record_);
}

void ResExporter::setPriority(std::int32_t priority) {
    takeOwn(ownPriority, [priority](ResExporter& exporter) { exporter.applyPriority(priority); });
}

void ResExporter::applyPriority(std::int32_t priority) {
    // Filing anew puts the exporter behind others of equal priority, so setting the same value
    // again must not cost it its place.
    if (priority == priority_)
        return;
    priority_ = priority;
    if (broker_)
        broker_->reorderExporter(*record_);
}

void ResExporter::setStatistics(bool on) {
    takeOwn(ownStatistics, [on](ResExporter& exporter) { exporter.applyStatistics(on); });
}

// Switching on what is already on keeps the running record. A new record is reset at once so that
// it starts from the exporter's present state.
void ResExporter::applyStatistics(bool on) {
    if (on == (statistics_ != nullptr))
        return;
    if (!on) {
        statistics_.reset();
        return;
    }
    statistics_ = std::make_unique<ExporterStatistics>(owner_->isKindOf(NwWorker::Class()));
    resetStatistics();
}

void ResExporter::resetStatistics() {
    const EventCtl* controller = owner_->getEventCtl();
    if (!statistics_ || !controller)
        return;
    // A run that has not started since its reset counts from nothing.
    const bool fresh = !controller->isInitialized();
    // Units still granted at the reset make the new record start as busy.
    const bool busy = record_ && !record_->grants().empty();
    statistics_->reset(controller->absoluteTime(), fresh, capacity_, busy, available_);
}

void ResExporter::unitsGranted(std::int32_t units) {
    if (statistics_)
        statistics_->bookMediation(statisticsTime(), units, currentCapacity());
}

void ResExporter::unitsReturned(std::int32_t units) {
    if (statistics_ && units > 0)
        statistics_->bookRelease(statisticsTime(), units, currentCapacity(), available_);
}

void ResExporter::usageBegins(int kind, std::int32_t units) {
    if (statistics_ && units > 0)
        statistics_->beginUsage(statisticsTime(), kind, units);
}

void ResExporter::usageEnds(int kind, std::int32_t units) {
    if (statistics_ && units > 0)
        statistics_->endUsage(statisticsTime(), kind, units, available_);
}

void ResExporter::statePeriodBegins(ExporterStatistics::Period which) {
    if (statistics_)
        statistics_->beginPeriod(which, statisticsTime());
}

void ResExporter::statePeriodEnds(ExporterStatistics::Period which) {
    if (!statistics_)
        return;
    const double x = statisticsTime();
    switch (which) {
    case ExporterStatistics::unplannedPeriod:
        statistics_->endUnplanned(x);
        return;
    case ExporterStatistics::pausePeriod:
        statistics_->endPause(x);
        return;
    case ExporterStatistics::failurePeriod:
        statistics_->endFault(x);
        return;
    }
}

// True when the exporter is open for mediation again. During a failure only the pause and
// unplanned periods are closed; waiting and availability stay as they are, and the result is
// false.
bool ResExporter::endPause(FailureManager& failures, const ShiftManager& shiftLink,
                           EventCtl* controller) {
    // A failure that outlasts the pause holds the clocks by available time on; its end lets
    // them go.
    if (controller && !failures.inFailure())
        failures.resumeFailures(*controller);
    statePeriodEnds(ExporterStatistics::pausePeriod);
    if (shiftLink.inUnplanned())
        statePeriodEnds(ExporterStatistics::unplannedPeriod);
    if (failures.inFailure())
        return false;
    // Waiting accrues again before the broker hands the units out.
    resumeWaitingUnits();
    setAvailableForMediation(true);
    return true;
}

bool ResExporter::beginFailure() {
    // Booked before the early return, so the failure counts even when the exporter was already
    // closed to mediation.
    statePeriodBegins(ExporterStatistics::failurePeriod);
    if (!ResExporter::isAvailableForMediation(false))
        return false;
    // A transport keeps its resource through a failure: the unit is on its way.
    const bool takeBack =
        failServices() && record() && record()->hasGrants() &&
        record()->grants().front().request->importer().kind() != ResImporter::transportKind;
    // Waiting is frozen before the next call may take the grants back. Without failServices() both
    // the waiting and the grants go on through the failure.
    if (failServices())
        freezeWaitingUnits();
    setAvailableForMediation(false, takeBack);
    return true;
}

void ResExporter::walkBooked(ExporterStatistics::WalkStep step) {
    if (statistics_)
        statistics_->bookWalk(step, statisticsTime());
}

void ResExporter::carryingBooked(ExporterStatistics::CarryStep step) {
    if (statistics_)
        statistics_->bookCarrying(step, statisticsTime());
}

void ResExporter::freezeWaitingUnits() {
    if (statistics_)
        statistics_->freezeImpWait(statisticsTime());
}

void ResExporter::resumeWaitingUnits() {
    if (statistics_)
        statistics_->resumeImpWait(statisticsTime());
}

ExporterStatistics::Capacity ResExporter::currentCapacity() const {
    // Without a record nothing can be mediated, so the whole capacity counts as free.
    if (!record_)
        return {0, capacity_};
    return {record_->mediatedCapacity(), record_->freeCapacity()};
}

double ResExporter::statisticsTime() const {
    const EventCtl* controller = owner_->getEventCtl();
    return controller ? controller->absoluteTime() : 0;
}

bool ResExporter::offers(const ZYQ_TableString& service) const {
    return std::any_of(services_.begin(), services_.end(),
                       [&](const ExporterService& offered) { return offered.name == service; });
}

// The new list must still name every granted service, here and at each follower. While "Weld" is
// granted, a list with only "Paint" returns serviceInUseMessage and changes nothing.
std::uint32_t ResExporter::setServices(std::vector<ExporterService> services) {
    // The same names in the same order: the broker keeps the exporter where it has it.
    if (services == services_) {
        // The followers already have this list, so nothing is handed down, but from now on a
        // change at the origin passes this exporter by.
        ownValues_ |= ownServices;
        return 0;
    }
    const auto dropsGranted = [&services](const ResExporter& exporter) {
        if (!exporter.record_)
            return false;
        return std::any_of(exporter.record_->grants().begin(), exporter.record_->grants().end(),
                           [&services](const BrokerExporter::Grant& grant) {
                               return std::find(services.begin(), services.end(),
                                                ExporterService(grant.service)) == services.end();
                           });
    };
    if (anyFollowing(ownServices, dropsGranted))
        return serviceInUseMessage;
    ownValues_ |= ownServices;
    applyServices(std::move(services));
    // services has been moved from by now, so the followers copy services_.
    handDown(ownServices, [this](ResExporter& follower) { follower.applyServices(services_); });
    return 0;
}

void ResExporter::applyServices(std::vector<ExporterService> services) {
    services_ = std::move(services);
    if (broker_)
        broker_->refileExporter(*record_);
}

// Without takeBack, closing the exporter leaves its grants in place and only stops new ones. A
// call that repeats the present state does nothing, even with takeBack; takeBackGrants() serves
// that case.
void ResExporter::setAvailableForMediation(bool available, bool takeBack) {
    if (available == available_)
        return;
    available_ = available;
    if (broker_ && available)
        broker_->exporterFreed(*record_);
    else if (broker_ && takeBack)
        broker_->withdrawExporter(*record_);
    availabilityChanged();
}

void ResExporter::notifyAvailabilityObservers() {
    // What a leaving exporter gives back is told to nobody: its owner goes with it.
    if (!leaving_ && owner_->observers())
        owner_->notifyObservers(availabilityMemberId());
}

void ResExporter::setAutomaticMediation(bool on) {
    // Worked out before the field is overwritten, so only a change from off to on offers the
    // exporter.
    const bool letIn = on && !automaticMediation_;
    automaticMediation_ = on;
    if (letIn && broker_ && isAvailableForMediation())
        broker_->exporterFreed(*record_);
}

void ResExporter::setFailServices(bool on) {
    takeOwn(ownFailServices, [on](ResExporter& exporter) { exporter.applyFailServices(on); });
}

void ResExporter::applyFailServices(bool on) {
    if (on == failServices_)
        return;
    failServices_ = on;
    // Switching on starts the record anew; switching off lets it count on.
    if (on && statistics_)
        resetStatistics();
}

void ResExporter::setOrderControl(const char* path) {
    PathVar control;
    control.assignText(path);
    setOrderControl(control);
}

void ResExporter::setReleaseControl(const char* path) {
    PathVar control;
    control.assignText(path);
    setReleaseControl(control);
}

void ResExporter::setOrderControl(const PathVar& path) {
    takeOwn(ownOrderControl, [&path](ResExporter& exporter) { exporter.orderControl_ = path; });
}

void ResExporter::setReleaseControl(const PathVar& path) {
    takeOwn(ownReleaseControl, [&path](ResExporter& exporter) { exporter.releaseControl_ = path; });
}

// Offers the exporter again although neither its capacity nor its availability has changed.
void ResExporter::findNewImporter() {
    if (broker_ && isAvailableForMediation(false))
        broker_->exporterFreed(*record_);
}

void ResExporter::callOrderControl(const ServiceRequestList& request) {
    callControl(orderControl_, orderControlText, request);
}

void ResExporter::callReleaseControl(const ServiceRequestList& request) {
    // Grants also go back during a reset or while the owner is being deleted; no model method may
    // be queued then.
    const EventCtl* controller = owner_->getEventCtl();
    if (!controller || controller->hasFlag(EventCtl::flagResetPhase) ||
        !owner_->checkNotDeleted(false))
        return;
    callControl(releaseControl_, releaseControlText, request);
}

void ResExporter::callControl(const PathVar& control, std::uint32_t kindText,
                              const ServiceRequestList& request) {
    MethodCore* method = ControlMethod::resolve(control, kindText, *owner_);
    if (!method)
        return;
    // The call is only queued, so its arguments are built now, while the request still exists.
    Interpreter::queueCallWithArgs(*method, owner_, request.unit(),
                                   ControlMethod::requestArguments(request));
}

void ResExporter::withdrawForShift() {
    if (!available_)
        return;
    // Set only when this call closed the exporter, so endShiftWithdrawal() does not open one that
    // was closed for another reason. The grants stay.
    withdrawnByShift_ = true;
    setAvailableForMediation(false, false);
}

void ResExporter::endShiftWithdrawal() {
    if (!withdrawnByShift_)
        return;
    withdrawnByShift_ = false;
    available_ = true;
}

void ResExporter::takeBackGrants() {
    if (broker_)
        broker_->withdrawExporter(*record_);
}

// The result speaks for this exporter alone: the path is kept and handed down even when it names
// no broker here.
std::uint32_t ResExporter::setBrokerPath(const char* text) {
    if (!mayTakeBrokerPath(text))
        return brokerPathInUseMessage;
    ownValues_ |= ownBrokerPath;
    brokerPath_.assignText(text);
    const std::uint32_t result = registerAtPath();
    handDown(ownBrokerPath, [this](ResExporter& follower) {
        follower.brokerPath_ = brokerPath_;
        // A follower whose path names no broker is left without one, and unlike registerAtPath()
        // this reports nothing.
        follower.followBrokerPath();
    });
    return result;
}

bool ResExporter::mayTakeBrokerPath(const char* text) const {
    PathVar path;
    path.assignText(text);
    // The path is resolved from each exporter's own owner, so the same text may lead a follower to
    // a different broker.
    return !anyFollowing(ownBrokerPath, [&path](const ResExporter& exporter) {
        return exporter.wouldLoseGrantsAt(path);
    });
}

bool ResExporter::wouldLoseGrantsAt(const PathVar& path) const {
    if (!record_ || !record_->hasGrants())
        return false;
    Node* node = ResBroker::brokerNodeAt(path, *owner_);
    // A path that names no broker yields null, which differs from the broker holding the grants,
    // so clearing the path counts as losing them.
    return (node ? node->resBroker() : nullptr) != broker_;
}

ResBroker* ResExporter::followBrokerPath() {
    Node* node = ResBroker::brokerNodeAt(brokerPath_, *owner_);
    ResBroker* found = node ? node->resBroker() : nullptr;
    // Registering again at the same broker would give back the grants and make a new record, so an
    // unchanged broker is left alone.
    if (found != broker_)
        registerWith(found);
    return found;
}

std::uint32_t ResExporter::registerAtPath() {
    // A void path is a valid way to have no broker; only a path that leads to none is reported.
    if (followBrokerPath() || brokerPath_.isVoid())
        return 0;
    const std::string owner = owner_->getPath().value_or(owner_->getName());
    const std::string path = brokerPath_.getPath().value_or("");
    ResMessage::loadUtf8With2(notABrokerMessage, MsgArg::fromString(owner.c_str()),
                              MsgArg::fromString(path.c_str()))
        .reportErrorUtf8();
    return notABrokerMessage;
}

// Also takes the availability, which has no ownership bit. The own bits stay as they are.
void ResExporter::takeSettingsFrom(const ResExporter& other) {
    available_ = other.available_;
    takeSettingsFrom(other, everyOwnValue);
}

// Writes the fields without telling the broker, so a caller with a registered exporter must have
// it filed anew. For statistics only the on or off state is taken, not the figures.
void ResExporter::takeSettingsFrom(const ResExporter& other, std::uint8_t which) {
    const auto taking = [which](OwnValue value) { return (which & value) != 0; };
    if (taking(ownCapacity))
        capacity_ = other.capacity_;
    if (taking(ownPriority))
        priority_ = other.priority_;
    if (taking(ownServices))
        services_ = other.services_;
    if (taking(ownStatistics))
        applyStatistics(other.statistics_ != nullptr);
    if (taking(ownOrderControl))
        orderControl_ = other.orderControl_;
    if (taking(ownReleaseControl))
        releaseControl_ = other.releaseControl_;
    if (taking(ownFailServices))
        failServices_ = other.failServices_;
    if (taking(ownBrokerPath))
        brokerPath_ = other.brokerPath_;
}

// Sets the fields directly: nothing is marked as set here, handed down or offered.
void ResExporter::loadSettings(std::int32_t capacity, std::int32_t priority,
                               std::vector<ExporterService> services, bool available) {
    capacity_ = capacity;
    priority_ = priority;
    services_ = std::move(services);
    available_ = available;
}

void ResExporter::registerWith(ResBroker* broker) {
    if (broker_)
        broker_->removeExporter(*this);
    broker_ = broker;
    if (broker_)
        broker_->addExporter(*this);
}
