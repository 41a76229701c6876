/*
 * Ties the failures and the shift calendar of an exporter node to the availability of its pool of
 * units. Events reach onEvent, which passes them to the failure manager or the shift link; the
 * callbacks for failures and pauses then book the state periods and switch the availability. Reset
 * and loading derive the availability anew from both managers, so these must be up to date first.
 * Derived nodes are reached through the owner's derivatives and the origin through the owner, as
 * the exporters hold no links to each other here.
 */
#include "KorvantCore/broker/ExpResource.h"

#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/units/MatToken.h"

#include <algorithm>

namespace {

// Passes null on when there is no template, as no member may be taken from a null exporter.
const FailureManager* templateFailures(const ExpResource* templateExporter) {
    return templateExporter ? &templateExporter->failures() : nullptr;
}

const ShiftManager* templateShiftLink(const ExpResource* templateExporter) {
    return templateExporter ? &templateExporter->shiftLink() : nullptr;
}

// Modes up to copyKeepOwn2 pass unchanged and higher ones are cut down to it, so the failure
// manager gets no kind beyond that value.
int failureCopyKind(int mode) {
    return std::min(mode, int{Failure::copyKeepOwn2});
}

} // namespace

// The failures and the shift link take over the template's content while they are constructed; the
// settings and the record of which values are the exporter's own follow in the body. A copy or
// duplicate takes that record from the template and a new class leaves it as it stands. In the
// remaining modes it is cleared, so that the values count as inherited.
ExpResource::ExpResource(NwExporter& owner, const ExpResource* templateExporter, int mode)
    : ResExporter(owner),
      failures_(*this, templateFailures(templateExporter), failureCopyKind(mode)),
      shiftLink_(templateShiftLink(templateExporter), mode) {
    shiftLink_.setOwner(this);
    if (!templateExporter)
        return;
    takeSettingsFrom(*templateExporter);
    if (mode == NwObj::modeCopy || mode == NwObj::modeDuplicate)
        setOwnValues(templateExporter->ownValues());
    else if (mode != NwObj::modeNewClass)
        setOwnValues(0);
}

ExpResource::~ExpResource() {
    // Detached while the member still exists, so that its own destruction, which follows this
    // body, no longer finds this exporter as its owner.
    shiftLink_.setOwner(nullptr);
}

NwExporter& ExpResource::exporterNode() const {
    return static_cast<NwExporter&>(owner());
}

ResExporter* ExpResource::derivedExporter(NwObj& derived) const {
    return NwExporter::exporterOf(&derived);
}

// Null without an origin, for an origin that is no exporter node, and for a node without an
// exporter. Callers must therefore test the result.
ExpResource* ExpResource::originExporter() const {
    NwObj* origin = owner().origin();
    return origin && origin->isKindOf(NwExporter::Class())
               ? static_cast<NwExporter*>(origin)->exporter()
               : nullptr;
}

bool ExpResource::unavailableNow() const {
    return failures_.inFailure() || shiftLink_.inPause() || shiftLink_.inUnplanned();
}

// The run

void ExpResource::simReset(EventCtl& controller) {
    // Both managers are reset before the availability is read from them; the other way round, it
    // would follow the state the last run ended in.
    failures_.simReset(controller);
    shiftLink_.reset(controller);
    setAvailableForMediation(!unavailableNow());
    // The path may name another broker since the last run.
    registerAtPath();
    resetStatistics();
    notifyAvailabilityObservers();
    showState();
}

std::int32_t ExpResource::availabilityMemberId() const {
    // The class number fills the upper 16 bits and the row the lower ones: class number 3 and row
    // 7 would give 3 * 65536 + 7 = 196615.
    return (NwExporter::classNumber << 16) + availabilityRow;
}

void ExpResource::availabilityChanged() {
    notifyAvailabilityObservers();
    showState();
}

void ExpResource::showState() {
    // The order of the tests is the precedence: a failed pool that is also paused shows the
    // failure, and granted units show only while the pool is available.
    int code = MatCarrier::operationalIcon;
    if (failures_.inFailure())
        code = MatCarrier::failedIcon;
    else if (!isAvailableForMediation(false))
        code = MatCarrier::pausedIcon;
    else if (record() && record()->hasGrants())
        code = MatCarrier::workingIcon;
    NwExporter& node = exporterNode();
    if (node.icons().indexOfStateIcon(code) < 0)
        code = MatCarrier::operationalIcon;
    node.setIcon(code);
}

void ExpResource::simInit(EventCtl& controller) {
    failures_.scheduleInitialFailures(controller);
}

// True tells the caller that the event was one of the four handled here and has been passed on.
bool ExpResource::onEvent(EventRecord& record, EventCtl& controller) {
    switch (record.type) {
    case eventFailureBegins:
    case eventFailureEnds:
        failures_.handleEvent(record, controller);
        return true;
    case ShiftManager::pauseBeginEventType:
    case ShiftManager::pauseEndEventType:
        shiftLink_.onPauseEvent(record, controller);
        return true;
    default:
        return false;
    }
}

void ExpResource::onEventRemoved(EventRecord& record) {
    failures_.eventRemoved(record);
}

void ExpResource::seedStreams(std::uint32_t seed) {
    failures_.seedStreams(seed, 0);
}

// Failures

NwObj& ExpResource::getObject() {
    return owner();
}

FailureManager* ExpResource::originFailureManager() {
    ExpResource* origin = originExporter();
    return origin ? &origin->failures_ : nullptr;
}

void ExpResource::collectDerivedManagers(std::vector<FailureManager*>& managers) {
    // Derivatives may be missing, of another class or without an exporter yet; such entries are
    // skipped.
    for (std::int32_t i = 0; i < owner().derivativeCount(); ++i) {
        NwObj* derived = owner().derivativeAt(i);
        if (derived && derived->isKindOf(NwExporter::Class()))
            if (ExpResource* exporter = static_cast<NwExporter*>(derived)->exporter())
                managers.push_back(&exporter->failures_);
    }
}

void ExpResource::onFailureBegin(EventCtl*) {
    beginFailure();
}

void ExpResource::onFailureEnd(EventCtl*, Failure*, bool) {
    // The failure period ends in the statistics even when the pool stays unavailable. Another
    // failure, a pause or unplanned time may still hold it, and then neither the waiting units nor
    // the mediation resume.
    statePeriodEnds(ExporterStatistics::failurePeriod);
    if (unavailableNow())
        return;
    resumeWaitingUnits();
    setAvailableForMediation(true);
}

EventCtl* ExpResource::eventController() {
    return owner().getEventCtl();
}

std::uint32_t ExpResource::seedNumber() const {
    return exporterNode().seed();
}

// Shifts

TolvaneObject& ExpResource::shiftOwner() {
    return owner();
}

NwObj* ExpResource::shiftOwnerNode() {
    return &owner();
}

ShiftManager* ExpResource::originShiftLink() {
    ExpResource* origin = originExporter();
    return origin ? &origin->shiftLink_ : nullptr;
}

void ExpResource::forEachDerivedShiftLink(const std::function<void(ShiftManager&)>& visit) {
    for (std::int32_t i = 0; i < owner().derivativeCount(); ++i) {
        NwObj* derived = owner().derivativeAt(i);
        if (derived && derived->isKindOf(NwExporter::Class()))
            if (ExpResource* exporter = static_cast<NwExporter*>(derived)->exporter())
                visit(exporter->shiftLink_);
    }
}

void ExpResource::unplannedBegins(EventCtl*, double) {
    statePeriodBegins(ExporterStatistics::unplannedPeriod);
}

// The waiting units are frozen first because the test for it asks for the availability that the
// later call takes away. The grants are taken back last, when the pool is already unavailable.
void ExpResource::pauseBegins(EventCtl* controller, double, bool) {
    if (controller)
        failures_.suspendFailures(*controller);
    // Free units wait for an importer while the pool is available, kept out of the automatic
    // mediation or not.
    if (isAvailableForMediation(false))
        freezeWaitingUnits();
    statePeriodBegins(ExporterStatistics::pausePeriod);
    // Whatever the failures say, a paused pool gives its units back.
    setAvailableForMediation(false, false);
    takeBackGrants();
}

void ExpResource::pauseEnds(EventCtl* controller, bool) {
    endPause(failures_, shiftLink_, controller);
}

// Controls

void ExpResource::assign(ServiceRequestList& request) {
    // The order control runs last, after the observers and the icon have followed the grant.
    notifyAvailabilityObservers();
    showState();
    callOrderControl(request);
}

void ExpResource::release(ServiceRequestList& request) {
    showState();
    callReleaseControl(request);
}

// Loading

void ExpResource::relocate() {
    failures_.resolveLoadedLinks();
}

// The failures take part in every phase, while ownership is settled in phase 0 and availability
// and registration wait for phase 1. An exporter without an origin has nothing to inherit from, so
// all its values become its own.
void ExpResource::afterLoad(int phase) {
    if (phase == 0 && !originExporter())
        holdEveryValue();
    failures_.afterLoad(phase);
    if (phase != 1)
        return;
    // Every broker node is read by now.
    setAvailableForMediation(!unavailableNow());
    registerAtPath();
}
