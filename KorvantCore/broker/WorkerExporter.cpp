/*
 * Runs a worker as an exporter that a broker lends to stations: a granted request sends it to a
 * workplace, and a release sends it home or leaves it where it is. Movement goes through walk_,
 * while pool_ supplies the broker and decides on remote work and on taking jobs only at home.
 * Pauses and failures withdraw the worker and can interrupt what it does; resumeWork takes it up
 * again once neither holds it. Speed, efficiency and shift name pass from an origin to its derived
 * workers until one sets its own. The script members expose these settings and the commands for
 * moving.
 */
#include "KorvantCore/broker/WorkerExporter.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/FootpathSearch.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/objects/KeptInUse.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

namespace WorkerExporterMember {
// The English and German rows of a member share one id, so a single case in accessOwnMember serves
// both names. A new id needs its rows and its case.
enum Id : std::int32_t {
    speed = 1,
    efficiency = 2,
    shift = 3,
    workerPool = 4,
    goToPool = 5,
    goTo = 6,
    routeLength = 7,
    traveledDistance = 8
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(speed, "Speed", english, dtSpeed).writable(),
    member(speed, "Geschwindigkeit", german, dtSpeed).writable(),
    member(efficiency, "Efficiency", english, dtReal).writable(),
    member(efficiency, "Effizienz", german, dtReal).writable(),
    member(shift, "Shift", english, dtString).writable(),
    member(shift, "Schicht", german, dtString).writable(),
    member(workerPool, "WorkerPool", english, dtObject).writable(),
    member(workerPool, "WerkerPool", german, dtObject).writable(),
    member(goToPool, "goToPool", english, dtBoolean).method(),
    member(goToPool, "geheZuPool", german, dtBoolean).method(),
    member(goTo, "goTo", english, dtBoolean).method().args({dtObject, dtBoolean}, -2, 1).help("(Workplace:object [, ReservedExclusively:boolean])"),
    member(goTo, "geheZu", german, dtBoolean).method().args({dtObject, dtBoolean}, -2, 1).help("(Arbeitsplatz:object [, ExklusivReseriert:boolean])"),
    member(routeLength, "getRouteLength", english, dtLength).method().args({dtAny}, 1).help("(Target:path)"),
    member(routeLength, "holeRoutenlänge", german, dtLength).method().args({dtAny}, 1).help("(Ziel:path)"),
    member(traveledDistance, "StatTraveledDistance", english, dtLength),
    member(traveledDistance, "StatWegstrecke", german, dtLength),
    endOfRows(WorkerExporter::members),
};
// clang-format on
} // namespace WorkerExporterMember

} // namespace

// Initialised at compile time, so the table is ready before any dynamic initialisation in other
// translation units runs.
constinit MemberTable WorkerExporter::members("WorkerExporter", WorkerExporterMember::rows);

// With an origin the shift link and the failures are copied from its own, without one they start
// from null. The failures get the smaller of mode and copyKeepOwn2, so a higher mode reaches them
// as copyKeepOwn2.
WorkerExporter::WorkerExporter(NwWorker& owner, const WorkerExporter* origin, int mode)
    : ResExporter(owner), shiftLink_(origin ? &origin->shiftLink_ : nullptr, mode),
      failures_(*this, origin ? &origin->failures_ : nullptr,
                std::min(mode, int{Failure::copyKeepOwn2})),
      walk_(*this) {
    shiftLink_.setOwner(this);
    // Holds for a worker without an origin; with one, the origin's settings are taken after it.
    setFailServices(true);
    if (!origin)
        return;
    takeSettingsFrom(*origin);
    pool_ = origin->pool_;
    walk_.setFlowGroup(origin->walk_.flowGroup());
    speed_ = origin->speed_;
    efficiency_ = origin->efficiency_;
    shiftName_ = origin->shiftName_;
    // The values are copied in every mode, only their ownership differs. A new class owns all
    // three, a duplicate owns what its origin owned, and in other modes the worker owns none and
    // goes on following its origin.
    const bool allOwn = mode == NwObj::modeNewClass;
    const bool asOrigin = mode == NwObj::modeDuplicate;
    ownSpeed_ = allOwn || (asOrigin && origin->ownSpeed_);
    ownEfficiency_ = allOwn || (asOrigin && origin->ownEfficiency_);
    ownShiftName_ = allOwn || (asOrigin && origin->ownShiftName_);
}

WorkerExporter::~WorkerExporter() {
    // The shift link is detached from the worker first, then the link to a unit still being served
    // is given back.
    shiftLink_.setOwner(nullptr);
    forgetServedUnit();
}

// The cast holds because the constructor accepts only a worker as owner.
NwWorker& WorkerExporter::worker() const {
    return static_cast<NwWorker&>(owner());
}

// The class number sits above the low 16 bits and the row within them. Class number 5 with row 3
// would give 5 * 65536 + 3 = 327683.
std::int32_t WorkerExporter::availabilityMemberId() const {
    return (NwWorker::classNumber << 16) + availabilityRow;
}

void WorkerExporter::availabilityChanged() {
    notifyAvailabilityObservers();
}

// Returns 0 when the speed was taken, otherwise the number of the message that accessOwnMember
// reports to the script. A refused speed leaves the value and its ownership as they were.
std::uint32_t WorkerExporter::setSpeed(double speed) {
    // Written as a negated comparison so that NaN is refused together with zero and negative
    // values.
    if (!(speed > 0))
        return speedNotPositiveMessage;
    if (std::isinf(speed))
        return CommonMessages::outOfRange;
    const double previous = speed_;
    // A positive speed below leastSpeed is raised to it without a message.
    speed_ = speed < leastSpeed ? leastSpeed : speed;
    ownSpeed_ = true;
    // speed_ already holds the new value here, so the walk is handed the old one, which it could
    // no longer read from the exporter. An unchanged speed does not disturb the walk.
    if (speed_ != previous)
        walk_.speedChanged(previous);
    propagateWorkerSettings();
    return 0;
}

std::uint32_t WorkerExporter::setEfficiency(double efficiency) {
    // Refuses NaN as well, as the speed does, but there is no lower limit to raise a small value
    // to.
    if (!(efficiency > 0))
        return notPositiveMessage;
    if (std::isinf(efficiency))
        return CommonMessages::outOfRange;
    efficiency_ = efficiency;
    ownEfficiency_ = true;
    propagateWorkerSettings();
    return 0;
}

void WorkerExporter::appendTooltip(std::string& text) const {
    walk_.appendRouteLines(text);
    const BrokerExporter* granted = record();
    if (granted && granted->hasGrants()) {
        // Only the first grant is shown, even if the worker holds several.
        const auto& grant = granted->grants().front();
        text += "\n\n";
        text += grant.service.getText();
        text += " --> ";
        text += grant.request->importer().owner().getPath().value_or(std::string());
    } else if (!deliveryService_.empty()) {
        // Without a grant the line names the last node of the route as the target of the delivery.
        // An empty route gives an empty name instead of an access before the first node.
        const std::size_t last = walk_.routeSize();
        const NwObj* target = last ? walk_.routeNode(last - 1) : nullptr;
        text += "\n\n" + deliveryService_ + " --> ";
        text += ResMessage::loadUtf8With1(carryPartToMessage,
                                          MsgArg::fromString(target ? target->getName() : ""))
                    .formatUtf8();
    }
}

void WorkerExporter::setShiftName(const std::string& name) {
    // An empty name removes the restriction, so the worker takes part in every shift. It still
    // counts as the worker's own setting, and a later change at the origin does not overwrite it.
    if (name.empty())
        shiftName_.reset();
    else
        shiftName_ = name;
    ownShiftName_ = true;
    propagateWorkerSettings();
}

// Gives up the worker's own value for the origin's current one. Without an origin that is a worker
// nothing changes, not even the ownership. The new value then goes on to the workers derived from
// this one.
void WorkerExporter::followOrigin(WorkerValue value) {
    const NwObj* origin = worker().origin();
    if (!origin || !origin->isKindOf(NwWorker::Class()))
        return;
    const WorkerExporter& from = static_cast<const NwWorker*>(origin)->exporter();
    switch (value) {
    case WorkerValue::speed: {
        const double previous = speed_;
        speed_ = from.speed_;
        ownSpeed_ = false;
        if (speed_ != previous)
            walk_.speedChanged(previous);
        break;
    }
    case WorkerValue::efficiency:
        efficiency_ = from.efficiency_;
        ownEfficiency_ = false;
        break;
    case WorkerValue::shiftName:
        shiftName_ = from.shiftName_;
        ownShiftName_ = false;
        break;
    }
    propagateWorkerSettings();
}

// Descends through all derived workers, also below one that has its own value, because that one
// hands its own value on. If A has speed 2, B below it owns 3 and C follows B, a call on A leaves
// both B and C at 3.
void WorkerExporter::propagateWorkerSettings() {
    const NwWorker& self = worker();
    for (std::int32_t i = 0; i < self.derivativeCount(); ++i) {
        NwObj* derived = self.derivativeAt(i);
        if (!derived || !derived->isKindOf(NwWorker::Class()))
            continue;
        WorkerExporter& follower = static_cast<NwWorker*>(derived)->exporter();
        if (!follower.ownSpeed_)
            follower.speed_ = speed_;
        if (!follower.ownEfficiency_)
            follower.efficiency_ = efficiency_;
        if (!follower.ownShiftName_)
            follower.shiftName_ = shiftName_;
        follower.propagateWorkerSettings();
    }
}

void WorkerExporter::registerAtPoolBroker() {
    // The path is resolved from the pool, not from the worker. Without a pool, or when the path
    // leads to no broker, the stored path is cleared and the worker is registered with none.
    Node* brokerNode = pool_ ? ResBroker::brokerNodeAt(pool_->brokerPath(), *pool_) : nullptr;
    if (brokerNode)
        brokerPathValue().assignObject(brokerNode);
    else
        brokerPathValue().clear();
    registerWith(brokerNode ? brokerNode->resBroker() : nullptr);
}

// A worker bound to a workplace is ready only when it is present there, so one still walking to it
// is not. Without a workplace the pool has to allow remote work; a worker without a pool is then
// never ready.
bool WorkerExporter::isReady() const {
    if (workplace_)
        return workplace_->presentWorker() == &worker();
    return pool_ && pool_->workersCanWorkRemotely();
}

bool WorkerExporter::isAvailableForMediation(bool automatic) const {
    if (!ResExporter::isAvailableForMediation(automatic))
        return false;
    // Units on the worker rule out a new job even when the base class would allow it.
    if (const auto* carrier = dynamic_cast<const MatCarrier*>(worker().getCarrier());
        carrier && carrier->unitCount() > 0)
        return false;
    return !takesJobsOnlyAtHome() || walk_.isAtHome();
}

void WorkerExporter::bindWorkplace(NwWorkplace* workplace) {
    if (workplace_ == workplace)
        return;
    // The old workplace is cleared only while it still names this worker; it may have been given
    // to another in the meantime, whose binding must stay.
    if (workplace_ && workplace_->assignedWorker() == &worker())
        workplace_->setAssignedWorker(nullptr);
    workplace_ = workplace;
    if (workplace_)
        workplace_->setAssignedWorker(&worker());
}

// Tries the workplace the worker is bound to, then the one it stands at, then an unoccupied one,
// and last one whose worker is idle. The lists are searched from the end, so the last fitting
// workplace wins. The station must have importers, as they are used without a check;
// goToWorkplaceAt sees to that.
NwWorkplace* WorkerExporter::chooseWorkplace(Node& station, const char* service) {
    const std::vector<NwWorkplace*>& workplaces = station.importers()->workplaces();
    auto fits = [&](const NwWorkplace* place) {
        return place && place->station() == &station && place->supportsService(service);
    };
    NwObj* here = worker().stationNode();
    if (fits(workplace_))
        return workplace_;
    if (here && here->isKindOf(NwWorkplace::Class()) && fits(static_cast<NwWorkplace*>(here)))
        return static_cast<NwWorkplace*>(here);
    for (auto place = workplaces.rbegin(); place != workplaces.rend(); ++place)
        if (fits(*place) && !(*place)->assignedWorker() && !(*place)->presentWorker())
            return *place;
    for (auto place = workplaces.rbegin(); place != workplaces.rend(); ++place) {
        if (!fits(*place))
            continue;
        NwWorker* bound = (*place)->assignedWorker();
        // The loop above has already returned every fitting place that is unbound and empty, so an
        // unbound one met here has a worker standing at it.
        if (!bound)
            return *place;
        if (bound->exporter().isIdle()) {
            // The idle worker there makes room; its observers, told as it leaves, may delete
            // the workplace.
            NwWorkplace* freed = *place;
            // The link is taken before the other worker is sent out, because afterwards the plain
            // pointer may refer to a deleted workplace.
            ObjLink* link = freed->getObjLink();
            bound->exporter().walk_.sendOutOfWorkplace();
            // The link is asked first and the workplace touched only if it still exists. The flag
            // covers one that is still there but already marked as deleted.
            const bool stays = link->getOLObject() && !freed->hasFlag(NwObj::flagDeleted);
            link->forgetIt();
            // The search ends here even if the workplace is gone, since the list being walked may
            // have changed along with it.
            return stays ? freed : nullptr;
        }
    }
    return nullptr;
}

void WorkerExporter::assign(ServiceRequestList& request) {
    // A worker that still serves a unit ignores a further request; forgetServedUnit makes it
    // receptive again.
    if (servedUnit_)
        return;
    // Held through a link and not as a pointer, so that the unit may vanish while the worker
    // serves it.
    if (MatToken* unit = request.unit())
        servedUnit_ = unit->getObjLink();
    notifyAvailabilityObservers();
    callOrderControl(request);
    Node& station = request.importer().owner();
    // There may be no grant at this point. The service is then null, and the message below shows
    // an empty name for it.
    const BrokerExporter* granted = record();
    const char* service =
        granted && granted->hasGrants() ? granted->grants().front().service.getText() : nullptr;
    if (goToWorkplaceAt(station, service))
        return;
    ImporterCollection* importers = station.importers();
    const bool hasWorkplaces = importers && !importers->workplaces().empty();
    // Has to come before the readiness test, which judges a worker still bound to a workplace by
    // its presence there and not by whether it may work remotely.
    if (workplace_)
        walk_.sendOutOfWorkplace();
    if (isReady())
        return;
    const std::string stationName = station.getPath().value_or(station.getName());
    const std::string workerName = worker().getPath().value_or(worker().getName());
    // Decides which message fits. If some workplace is unbound or its worker is idle, yet none was
    // chosen, the service is what did not match; otherwise all are taken, or there are none, and
    // the worker would have had to work remotely.
    const bool freeWorkplace =
        hasWorkplaces && std::any_of(importers->workplaces().begin(), importers->workplaces().end(),
                                     [](const NwWorkplace* place) {
                                         const NwWorker* bound = place->assignedWorker();
                                         return !bound || bound->exporter().isIdle();
                                     });
    if (freeWorkplace)
        ResMessage::loadUtf8With3(
            unsupportedServiceMessage, MsgArg::fromString(stationName.c_str()),
            MsgArg::fromString(service ? service : ""), MsgArg::fromString(workerName.c_str()))
            .reportErrorUtf8();
    else
        ResMessage::loadUtf8With2(noRemoteWorkMessage, MsgArg::fromString(stationName.c_str()),
                                  MsgArg::fromString(workerName.c_str()))
            .reportErrorUtf8();
}

// True as soon as a workplace was found, also when the worker already stands there and no walk
// begins. assign relies on this to pass over remote work and its messages.
bool WorkerExporter::goToWorkplaceAt(Node& station, const char* service) {
    ImporterCollection* importers = station.importers();
    const bool hasWorkplaces = importers && !importers->workplaces().empty();
    NwWorkplace* target = hasWorkplaces ? chooseWorkplace(station, service) : nullptr;
    if (!target)
        return false;
    // Standing there already, the worker goes there again only from its way home.
    if (target->presentWorker() != &worker() || walk_.goingHome())
        walk_.walkToWorkplace(*target);
    return true;
}

void WorkerExporter::returnJobsAt(const Node& station) {
    if (BrokerExporter* own = record(); own && broker())
        broker()->returnGrantsFor(*own, station);
}

void WorkerExporter::stationGainedWorkplace(Node& station) {
    const BrokerExporter* granted = record();
    // Concerns a worker that holds a job but has no place to do it: not bound to a workplace and
    // not allowed to work remotely.
    if (workplace_ || isReady() || !granted)
        return;
    for (const BrokerExporter::Grant& grant : granted->grants())
        if (&grant.request->importer().owner() == &station) {
            // The first grant of this station decides the service, and the loop is left at once,
            // so the grants are not walked any further after the worker has set off.
            goToWorkplaceAt(station, grant.service.getText());
            return;
        }
}

bool WorkerExporter::maySend() const {
    const NwWorker& self = worker();
    // The base class is asked directly, because this class's own test would also refuse a worker
    // that carries units or one away from a pool that gives jobs only at home. Both may be sent. A
    // route must exist, which means the worker is placed somewhere on its way.
    return !(record() && record()->hasGrants()) && !self.endOfTimeEvent() && !self.unloadIsDone() &&
           ResExporter::isAvailableForMediation(false) && walk_.routeSize() > 0;
}

bool WorkerExporter::goToPool() {
    // False also when the worker is already at home, so the script can tell that no walk began.
    if (!maySend() || walk_.isAtHome())
        return false;
    // Beamed home, the worker tells its observers, who may delete it: it goes once it is there.
    const KeptInUse kept(worker());
    interruptActivity();
    walk_.walkHome();
    return true;
}

bool WorkerExporter::goTo(NwObj& target, bool reserved) {
    if (!maySend())
        return false;
    // Beamed there, the worker, or the one it sends out, tells its observers, who may delete it,
    // its pool or the target: they go once it is there.
    const KeptInUse kept(worker());
    const KeptInUse keptTarget(target);
    // A workplace is taken as it is, a station is replaced by its nearest workplace, and a pool or
    // any other object ends in false.
    NwWorkplace* workplace =
        target.isKindOf(NwWorkplace::Class()) ? static_cast<NwWorkplace*>(&target) : nullptr;
    if (!workplace && !target.isKindOf(NwWorkerPool::Class()) && target.isKindOf(Node::Class()) &&
        static_cast<Node&>(target).importers())
        workplace = nearestWorkplace(static_cast<Node&>(target),
                                     deliveryService_.empty() ? nullptr : deliveryService_.c_str(),
                                     nullptr);
    if (!workplace)
        return false;
    // Without reservation the worker assigned to the workplace is left alone and need not be idle.
    if (!reserved) {
        interruptActivity();
        walk_.walkToWorkplaceUnreserved(*workplace, false);
        return true;
    }
    if (NwWorker* bound = workplace->assignedWorker(); bound && bound != &worker()) {
        // Tested before this worker's own activity is interrupted, so a refusal leaves it exactly
        // as it was.
        if (!bound->exporter().isIdle())
            return false;
        bound->exporter().walk_.sendOutOfWorkplace();
    }
    interruptActivity();
    walk_.walkToWorkplace(*workplace);
    return true;
}

// The length is optional and preset to unreachable, so it has a defined value on every early
// return.
NwWorkplace* WorkerExporter::findWorkplace(Node& station, const char* service, double* length) {
    if (length)
        *length = FootpathSearch::unreachable;
    ImporterCollection* importers = station.importers();
    if (!importers)
        return nullptr;
    NwObj* here = worker().stationNode();
    if (here && here->isKindOf(NwWorkplace::Class())) {
        auto* standing = static_cast<NwWorkplace*>(here);
        if (standing->station() == &station && standing->supportsService(service)) {
            // Standing at a fitting workplace counts as distance 0 and wins without a search, even
            // if others fit too.
            if (length)
                *length = 0;
            return standing;
        }
    }
    std::vector<BaseNode*> candidates;
    for (NwWorkplace* place : importers->workplaces())
        if (place->supportsService(service))
            candidates.push_back(place);
    if (candidates.empty())
        return nullptr;
    // A single candidate is returned without a path search when nobody wants the length, so the
    // result says nothing about whether it can be reached.
    if (candidates.size() == 1 && !length)
        return static_cast<NwWorkplace*>(candidates.front());
    auto* start = dynamic_cast<BaseNode*>(here);
    double found = FootpathSearch::unreachable;
    // A worker that stands on no node has no start for the search; the index then stays -1 and the
    // result is null.
    const int nearest = start ? FootpathSearch::shared().nearestOf(*start, candidates, found) : -1;
    if (length)
        *length = found;
    return nearest >= 0 ? static_cast<NwWorkplace*>(candidates[nearest]) : nullptr;
}

// A worker bound to footpaths leaves the choice to findWorkplace. One that moves freely compares
// its own route length to each fitting workplace. As best starts at unreachable and only a shorter
// route replaces it, lengths of 12, 8 and 8 choose the second, and an unreachable place is never
// chosen.
NwWorkplace* WorkerExporter::nearestWorkplace(Node& station, const char* service, double* length) {
    if (!walk_.canMoveFreely())
        return findWorkplace(station, service, length);
    NwWorkplace* nearest = nullptr;
    double best = FootpathSearch::unreachable;
    if (ImporterCollection* importers = station.importers())
        for (NwWorkplace* place : importers->workplaces())
            if (place->supportsService(service))
                if (const double walked = walk_.routeLength(*place); walked < best) {
                    best = walked;
                    nearest = place;
                }
    if (length)
        *length = best;
    return nearest;
}

void WorkerExporter::jobDone() {
    NwObj* here = worker().stationNode();
    auto* standing =
        here && here->isKindOf(NwWorkplace::Class()) ? static_cast<NwWorkplace*>(here) : nullptr;
    // Bound to a workplace other than the one it stands at, the worker already has its next
    // destination and must not be sent home.
    if (workplace_ && workplace_ != standing)
        return;
    if (!(standing && standing->workerStaysHere()))
        walk_.walkHome();
    // Asked after the walk home has begun, since a worker that takes jobs only at home is
    // available only if it is there. Otherwise the broker hears nothing from here.
    if (BrokerExporter* own = record(); own && broker() && isAvailableForMediation())
        broker()->exporterFreed(*own);
}

// Idle means no grant and no units on the worker. Walking, pauses and failures play no part, so a
// worker on its way can be idle.
bool WorkerExporter::isIdle() const {
    const auto* carrier = dynamic_cast<const MatCarrier*>(worker().getCarrier());
    return (!record() || !record()->hasGrants()) && !(carrier && carrier->unitCount() > 0);
}

void WorkerExporter::release(ServiceRequestList& request) {
    // The control runs while the served unit is still linked, and the carried units are counted
    // only afterwards, so the count reflects what the control did.
    callReleaseControl(request);
    forgetServedUnit();
    const auto* carrier = dynamic_cast<const MatCarrier*>(worker().getCarrier());
    const bool carrying = carrier && carrier->unitCount() > 0;
    // Released with units on, the worker carries them rather than waiting for an importer.
    if (carrying)
        carryingBooked(ExporterStatistics::carryStarts);
    // A failed worker is normally left where it is, but one that takes jobs only at home has to
    // get there to be offered any.
    if (!shiftLink_.inPause() && !carrying && !isOperational() && takesJobsOnlyAtHome()) {
        leaveForHomeOnceRepaired();
        return;
    }
    // In a pause the worker goes home in any case. Otherwise it stays if it has no workplace,
    // carries units, belongs to a workplace that keeps its worker, or is not operational.
    if (!shiftLink_.inPause() &&
        (!workplace_ || carrying || workplace_->workerStaysHere() || !isOperational()))
        return;
    walk_.walkHome();
}

// Sends out a worker standing at its workplace and turns round one that is walking elsewhere. One
// already going home, or standing still at another place, is left as it is.
void WorkerExporter::leaveForHomeOnceRepaired() {
    // Staying at the workplace or walking on there, it would never be offered a job again.
    if (workplace_ && workplace_->presentWorker() == &worker())
        walk_.sendOutOfWorkplace();
    else if (walk_.isWalking() && !walk_.goingHome())
        walk_.walkHome();
}

// Without a pool this is false, and the worker takes jobs wherever it stands.
bool WorkerExporter::takesJobsOnlyAtHome() const {
    return pool_ && pool_->getJobOrdersInPoolOnly() && automaticMediation();
}

// Gives back the link taken in assign. Clearing the pointer matters as much, since assign turns
// every request away while it is set.
void WorkerExporter::forgetServedUnit() {
    if (servedUnit_)
        servedUnit_->forgetIt();
    servedUnit_ = nullptr;
}

// Shifts

bool WorkerExporter::worksInShift(const std::string& shift) const {
    // A worker without a shift name works in every shift; otherwise the names are compared without
    // regard to case.
    return !shiftName_ || compareNamesNoCase(shiftName_->c_str(), shift.c_str()) == 0;
}

bool WorkerExporter::shiftChanged(bool pause, bool on, double delay, const std::string& shift) {
    // Switching on something other than a pause reaches the worker whatever the shift. Every other
    // change is ignored unless the worker works in that shift, and false tells the caller so. A
    // worker of shift "Early" therefore skips a pause of shift "Late".
    if (!(on && !pause) && !worksInShift(shift))
        return false;
    if (on)
        endShiftWithdrawal();
    shiftLink_.changeState(pause, on, delay, false);
    return true;
}

void WorkerExporter::onPauseEvent(const EventRecord& record, EventCtl& controller) {
    shiftLink_.onPauseEvent(record, controller);
}

TolvaneObject& WorkerExporter::shiftOwner() {
    return worker();
}

NwObj* WorkerExporter::shiftOwnerNode() {
    return &worker();
}

EventCtl* WorkerExporter::shiftController() {
    return worker().getEventCtl();
}

// Null unless the origin is itself a worker, so a worker at the top of its line has no shift
// settings to follow.
ShiftManager* WorkerExporter::originShiftLink() {
    NwObj* origin = worker().origin();
    return origin && origin->isKindOf(NwWorker::Class())
               ? &static_cast<NwWorker*>(origin)->exporter().shiftLink_
               : nullptr;
}

// Visits the direct derivatives only and passes over those that are not workers.
void WorkerExporter::forEachDerivedShiftLink(const std::function<void(ShiftManager&)>& visit) {
    const NwWorker& self = worker();
    for (std::int32_t i = 0; i < self.derivativeCount(); ++i)
        if (NwObj* derived = self.derivativeAt(i); derived && derived->isKindOf(NwWorker::Class()))
            visit(static_cast<NwWorker*>(derived)->exporter().shiftLink_);
}

void WorkerExporter::unplannedBegins(EventCtl*, double) {
    statePeriodBegins(ExporterStatistics::unplannedPeriod);
}

// Puts aside what the worker is doing, and what happens depends on the cause. A failure holds a
// pending move for resumeWork. A running job time is stored or dropped, and without a job the work
// on carried units is interrupted.
void WorkerExporter::interruptActivity() {
    NwWorker& self = worker();
    EventCtl* controller = self.getEventCtl();
    const bool job = record() && record()->hasGrants();
    const bool paused = shiftLink_.inPause() || shiftLink_.inUnplanned();
    if (controller && failures_.inFailure())
        self.holdPendingMove(*controller);
    if (job && self.endOfTimeEvent() && controller) {
        // Read from the event before it is cancelled. An event due at 120 and interrupted at 100
        // leaves 20, which resumeWork schedules again. In a pause nothing is stored, because
        // pauseBegins takes the job back.
        if (!paused)
            self.setRemainingTime(std::max(0.0, self.endOfTimeEvent()->time - controller->now()));
        self.cancelEndOfTimeEvent(*controller);
        if (paused && self.carriedCount() > 0)
            self.loadingFinished();
    }
    // Interrupted without a job, the worker carries nothing for the time being.
    if (!job && self.carriedCount() > 0) {
        self.interruptWork(paused);
        carryingBooked(ExporterStatistics::workerFreed);
    }
}

void WorkerExporter::pauseBegins(EventCtl* controller, double, bool) {
    if (controller)
        failures_.suspendFailures(*controller);
    // The worker is withdrawn before its grants are taken back below, so it no longer counts as
    // available while the job returns to the broker.
    setAvailableForMediation(false, false);
    statePeriodBegins(ExporterStatistics::pausePeriod);
    const bool job = record() && record()->hasGrants();
    // A failed worker is out of work already and stays where it stands; a job it kept through
    // its failure, a transport or one its failures leave in place, goes back all the same.
    if (failures_.inFailure()) {
        if (job)
            takeBackGrants();
        return;
    }
    // Without a job the worker goes home, with the units it carries; they wait with it,
    // without accruing, as the other waiting units.
    if (!job)
        interruptActivity();
    freezeWaitingUnits();
    // Whatever its failures would do, a paused worker gives its job back, which sends it home.
    if (job)
        takeBackGrants();
    else if (walk_.routeSize() > 0)
        walk_.walkHome();
}

void WorkerExporter::pauseEnds(EventCtl* controller, bool) {
    // A failed worker stays out of work until its failure ends.
    if (endPause(failures_, shiftLink_, controller) && controller)
        resumeWork(*controller);
}

// Failures

void WorkerExporter::startFailures(EventCtl& controller) {
    // The reset comes first, so that it cannot touch the failures scheduled after it.
    failures_.simReset(controller);
    failures_.scheduleInitialFailures(controller);
}

NwObj& WorkerExporter::getObject() {
    return worker();
}

EventCtl* WorkerExporter::eventController() {
    return worker().getEventCtl();
}

FailureManager* WorkerExporter::originFailureManager() {
    NwObj* origin = worker().origin();
    return origin && origin->isKindOf(NwWorker::Class())
               ? &static_cast<NwWorker*>(origin)->exporter().failures_
               : nullptr;
}

// Adds to the list without clearing it, and takes the direct derivatives only.
void WorkerExporter::collectDerivedManagers(std::vector<FailureManager*>& managers) {
    const NwWorker& self = worker();
    for (std::int32_t i = 0; i < self.derivativeCount(); ++i)
        if (NwObj* derived = self.derivativeAt(i); derived && derived->isKindOf(NwWorker::Class()))
            managers.push_back(&static_cast<NwWorker*>(derived)->exporter().failures_);
}

void WorkerExporter::onFailureBegin(EventCtl*) {
    if (beginFailure())
        interruptActivity();
}

void WorkerExporter::onFailureEnd(EventCtl* controller, Failure*, bool) {
    // The failure period ends even during a pause, while everything after the test waits for
    // pauseEnds.
    statePeriodEnds(ExporterStatistics::failurePeriod);
    if (shiftLink_.inPause() || shiftLink_.inUnplanned())
        return;
    // The interrupted work is taken up before the worker is offered again, so the state a broker
    // meets already includes the resumed work.
    if (controller)
        resumeWork(*controller);
    resumeWaitingUnits();
    setAvailableForMediation(true);
}

// Takes up what interruptActivity put aside: first the held move, then an outstanding delivery
// step, then the rest of a job time. Only if no job time was left does the worker go on with the
// units it carries.
void WorkerExporter::resumeWork(EventCtl& controller) {
    NwWorker& self = worker();
    self.resumeHeldMove(controller);
    if (remDeliver_) {
        // Cleared before the event is scheduled, so one outstanding step leads to one event.
        remDeliver_ = false;
        self.scheduleContinueEvent(&controller, 0);
    }
    // -1 stands for no stored time. 0 is a valid rest and schedules an event that is due at once.
    if (self.remainingTime() >= 0) {
        const double rest = self.remainingTime();
        // Reset before scheduling, so that the same rest is not used a second time after the next
        // interruption.
        self.setRemainingTime(-1);
        // Without a carried unit there is nothing the event could refer to, and the stored rest
        // lapses.
        if (MatToken* unit = self.carriedCount() > 0 ? self.carriedUnit(0) : nullptr)
            self.scheduleEndOfTimeEvent(&controller, rest, *unit);
        return;
    }
    const EventRecord* pending = self.pendingEvent();
    // A pending continue event will carry the units on by itself, and delivering here as well
    // would do the step twice.
    const bool carryStepDue = pending && pending->type == NwWorker::continueEventType;
    // Back at work, the worker takes the units it carries on.
    if (self.carriedCount() > 0 && !(record() && record()->hasGrants()) && !self.endOfTimeEvent() &&
        !carryStepDue) {
        carryingBooked(ExporterStatistics::carryStarts);
        self.deliverCarriedUnits();
    }
}

// Members

bool WorkerExporter::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] {
            // The base class, the failures and the shift link are asked in this order, and the
            // first that accepts the request ends the search.
            return ResExporter::accessMember(request) || failures_.accessMember(request) ||
                   shiftLink_.accessMember(request);
        });
}

bool WorkerExporter::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool writing = request.mode == MemberAccess::assignment;
    std::uint32_t refusal = 0;
    switch (id) {
    case WorkerExporterMember::speed:
        if (writing)
            refusal = setSpeed(request.assigned->numericValue());
        else
            result.setSpeed(speed_);
        // Set after a possible assignment, so it already reports a value just written as the
        // worker's own.
        request.ownership = ownSpeed_ ? 1 : 0;
        break;
    case WorkerExporterMember::efficiency:
        if (writing)
            refusal = setEfficiency(request.assigned->numericValue());
        else
            result.setNumber(TransientObject::kindReal, efficiency_);
        request.ownership = ownEfficiency_ ? 1 : 0;
        break;
    case WorkerExporterMember::shift:
        if (writing) {
            const char* text = request.assigned->getString();
            // A value without text counts as an empty name and so lifts the shift restriction.
            setShiftName(text ? text : "");
        } else {
            result.setString(shiftName_ ? shiftName_->c_str() : "");
        }
        request.ownership = ownShiftName_ ? 1 : 0;
        break;
    case WorkerExporterMember::workerPool: {
        if (!writing) {
            result.setObject(pool_);
            break;
        }
        NwObj* target = request.assigned->getObjectIfObject();
        // A worker class belongs to no pool: listed there, it would be deleted with the pool's
        // workers at the next reset.
        if (!target || !target->isKindOf(NwWorkerPool::Class()) || target->isClass() ||
            worker().isClass()) {
            result.setIncompatibleAssignError();
            break;
        }
        // Assigning the present pool again changes nothing and does not disturb the walk.
        if (target != pool_) {
            static_cast<NwWorkerPool*>(target)->takeBackWorker(worker());
            walk_.poolChanged();
        }
        break;
    }
    case WorkerExporterMember::goToPool:
        result.setBoolean(goToPool());
        break;
    case WorkerExporterMember::goTo: {
        NwObj* target = request.arguments[0]->getObjectIfObject();
        // A missing second argument counts as true, so the workplace is reserved unless the script
        // says otherwise.
        const bool reserved = request.argumentCount < 2 || request.arguments[1]->getBoolean();
        result.setBoolean(target && goTo(*target, reserved));
        break;
    }
    case WorkerExporterMember::routeLength:
        routeLengthMember(request);
        break;
    case WorkerExporterMember::traveledDistance:
        // The position is brought up to date first, so that the distance includes the part already
        // covered of a walk still under way.
        walk_.updateWalkPosition(worker().getEventCtl());
        result.setLength(walk_.traveled());
        break;
    default:
        return false;
    }
    // Only the two numeric setters produce a refusal; the other members write their errors into
    // the result themselves.
    if (refusal)
        result.setErrorId(refusal);
    return true;
}

void WorkerExporter::routeLengthMember(MemberAccess& request) {
    const TransientObject& argument = *request.arguments[0];
    NwObj* target = argument.getObjectIfObject();
    // An argument that is not an object is taken as a path and resolved from the worker's
    // location.
    if (!target)
        target = PathVar::fromValue(argument).resolveObject(worker().getLocation());
    if (!target || !target->isKindOf(Node::Class())) {
        request.result->setErrorIdString(notAdoptingMessage,
                                         argument.getString() ? argument.getString() : "");
        return;
    }
    double length = FootpathSearch::unreachable;
    // A station here is a node with importers that is neither a workplace nor a pool. A worker
    // bound to footpaths cannot walk to the station itself, so its length is the one to the
    // nearest workplace, with no service asked for.
    const bool station = !target->isKindOf(NwWorkplace::Class()) &&
                         !target->isKindOf(NwWorkerPool::Class()) &&
                         static_cast<Node*>(target)->importers();
    if (!walk_.canMoveFreely() && station)
        findWorkplace(*static_cast<Node*>(target), nullptr, &length);
    else
        length = walk_.routeLength(*target);
    // The script gets -1 for a target that cannot be reached, never the internal unreachable
    // value.
    request.result->setLength(length >= FootpathSearch::unreachable ? -1 : length);
}
