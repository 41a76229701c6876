/*
 * Links a station to the worker serving it: a workplace resolves its station path, registers with
 * the station's importers and holds one worker at a time. present_ is the worker standing here,
 * assignedWorker_ the one bound here, perhaps still on its way, and waiting_ the line behind them.
 * An arrival passes through admits, takeWorker and workerArrived; a departure or a cleared binding
 * calls the next in line. Inherited settings carry ownership marks, and handDown passes changes to
 * derivatives without them. Loading runs through readFrom, relocate and afterLoad, which resolves
 * the station once the objects are linked.
 */
#include "KorvantCore/transport/NwWorkplace.h"

#include "KorvantCore/blocks/BlockFrame.h"
#include "KorvantCore/blocks/BlockedByList.h"
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/BrokerRecordFile.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/broker/ServiceNameTable.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/broker/workerGPS.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/FootpathSearch.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/KeptInUse.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/transport/NwFootPath.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/transport/RouteNetwork.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

namespace NwWorkplaceMember {
// The English and the German row of a member share one id, so a single case in accessOwnMember
// answers both names.
enum Id : std::int32_t {
    station = 1,
    staysHere = 2,
    loadTime = 3,
    unloadTime = 4,
    supportedServices = 5,
    routeLength = 6,
    getSupportedServices = 7,
    setSupportedServices = 8
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(station, "Station", both, dtPath).writable(),
    member(staysHere, "WorkerStaysHere", english, dtBoolean).writable(),
    member(staysHere, "WerkerBleibtHier", german, dtBoolean).writable(),
    member(loadTime, "LoadingTime", english, dtTime).writable(),
    member(loadTime, "Aufladezeit", german, dtTime).writable(),
    member(unloadTime, "UnloadingTime", english, dtTime).writable(),
    member(unloadTime, "Abladezeit", german, dtTime).writable(),
    member(supportedServices, "SupportedServices", english, dtArray).writable(),
    member(supportedServices, "UnterstützteDienste", german, dtArray).writable(),
    member(routeLength, "getRouteLength", english, dtLength).method().args({dtAny, dtBoolean}, -2, 1).help("(ToWorkplace:path [, FreelyWithinArea:boolean:=false])"),
    member(routeLength, "holeRoutenlänge", german, dtLength).method().args({dtAny, dtBoolean}, -2, 1).help("(ZuArbeitsplatz:path [, FreiInFläche:boolean:=false])"),
    member(getSupportedServices, "getSupportedServices", outdated, dtVoid).method().args({dtAny}, 1),
    member(getSupportedServices, "holeUnterstützteDienste", outdated, dtVoid).method().args({dtAny}, 1),
    member(setSupportedServices, "setSupportedServices", outdated, dtVoid).method().args({dtAny}, 1),
    member(setSupportedServices, "setzeUnterstützteDienste", outdated, dtVoid).method().args({dtAny}, 1),
    endOfRows(NwWorkplace::members),
};
// clang-format on
} // namespace NwWorkplaceMember

// Given to a new class, which owns its station, services and stay setting from the start. The two
// times need no bit here, since ownsGenerator answers for them.
constexpr std::uint8_t everyOwnWorkplaceValue = 7;

// Without a job or units, and not on its way on, the worker makes room for another one.
bool makesRoom(const NwWorker& worker) {
    const EventRecord* pending = worker.pendingEvent();
    // A pending move step counts as being on its way only while the worker does not hold its move;
    // an idle worker with a held move still makes room.
    const bool stepsOn =
        pending && !worker.holdsMove() && pending->type == MatToken::moveStepEventType;
    return worker.exporter().isIdle() && !stepsOn;
}

} // namespace

XQHRuntimeClass NwWorkplace::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "NwWorkplace",
                                                  sizeof(NwWorkplace)};
const ClassFactory::Registration NwWorkplace::factory = {
    "NwWorkplace", "NwWorkplace",
    [](int mode) -> NwObj* { return new NwWorkplace(nullptr, mode); }};
constinit MemberTable NwWorkplace::members("NwWorkplace", NwWorkplaceMember::rows);

// Without a template, modeCopy builds an object for the reader to fill, and any other mode a fresh
// one with the default name. With a template, the mode decides which settings become its own and
// which keep following.
NwWorkplace::NwWorkplace(NwWorkplace* templateObject, int mode) : Node(templateObject, mode) {
    if (!templateObject) {
        if (mode != modeCopy) {
            setName(ClassKeywords::displayName(ClassKeywords::workplaceName).c_str(), 4);
            return;
        }
        // The reader fills it; a time saved as not owned follows the origin after loading.
        loadTime_.shareZero();
        unloadTime_.shareZero();
        return;
    }
    stationPath_ = templateObject->stationPath_;
    services_ = templateObject->services_;
    for (DistributedTime NwWorkplace::*time :
         {&NwWorkplace::loadTime_, &NwWorkplace::unloadTime_}) {
        const DistributedTime& from = templateObject->*time;
        // In modeNewClass both times are assigned as own. In modes ordered after it only a time
        // the template owns is assigned; otherwise the generator is shared with the template.
        if (mode == modeNewClass || (mode >= modeNewClass && from.ownsGenerator()))
            (this->*time).assign(from);
        else
            (this->*time).shareGenerator(from);
    }
    staysHere_ = templateObject->staysHere_;
    // A copy or duplicate keeps the template's flags. The remaining modes start with none, so
    // later changes at the origin reach the object through handDown.
    ownValues_ = mode == modeNewClass                        ? everyOwnWorkplaceValue
                 : mode == modeCopy || mode == modeDuplicate ? templateObject->ownValues_
                                                             : 0;
}

// Takes the workplace off the station's list, which would otherwise go on pointing to it.
NwWorkplace::~NwWorkplace() {
    leaveStation();
}

const XQHRuntimeClass* NwWorkplace::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwWorkplace::cloneObject(int mode) {
    return new NwWorkplace(this, mode);
}

// Goes down the derivation tree and applies take to followers that do not own the value. An owner
// ends its branch: with A, B derived from A and C from B, a change at A skips C if B owns the
// value, because C follows B.
template <class Take> void NwWorkplace::handDown(OwnValue value, const Take& take) {
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived || !derived->isKindOf(Class()))
            continue;
        auto& follower = static_cast<NwWorkplace&>(*derived);
        if (follower.ownsValue(value))
            continue;
        take(follower);
        follower.handDown(value, take);
    }
}

// Station

bool NwWorkplace::stationChangeBlocked(const PathVar& path) const {
    // With a worker assigned, the only path let through is one that resolves to the station
    // already held; a void or unresolvable path is refused as well.
    if (assignedWorker_) {
        NwObj* target = path.isVoid() ? nullptr : path.resolveObject(location());
        if (!target || target != station_)
            return true;
    }
    // Followers that would take over the path are asked too, down through their own followers. One
    // occupied follower refuses the whole change before anything has been altered; a follower with
    // its own station has no say.
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (derived && derived->isKindOf(Class()) &&
            !static_cast<NwWorkplace*>(derived)->ownsValue(ownStation) &&
            static_cast<NwWorkplace*>(derived)->stationChangeBlocked(path))
            return true;
    }
    return false;
}

// Returns 0, or occupiedMessage with path and ownership untouched. A path that leads to no usable
// station is still accepted and kept: station_ is then null until a later resolveStation finds
// one.
std::uint32_t NwWorkplace::assignToStation(const PathVar& path) {
    if (stationChangeBlocked(path))
        return occupiedMessage;
    ownValues_ |= ownStation;
    stationPath_ = path;
    resolveStation();
    return 0;
}

// If the stored path already leads to the station, an inherited path remains inherited. Otherwise
// a new path becomes the workplace's own and can be refused like any assignment.
std::uint32_t NwWorkplace::bindToStation(NwObj& station) {
    if (stationPath_.resolveObject(location()) == &station) {
        resolveStation();
        return 0;
    }
    PathVar path;
    path.assignText(station.getPath().value_or("").c_str());
    return assignToStation(path);
}

// Brings station_ in line with stationPath_ and may be called repeatedly: while the path leads to
// the same node, nothing is registered again and no worker is called, though followers are still
// handed the path.
void NwWorkplace::resolveStation() {
    // A worker called here may set off what deletes this workplace: it goes once this is done.
    const KeptInUse self(*this);
    NwObj* target = stationPath_.isVoid() ? nullptr : stationPath_.resolveObject(location());
    // A station has to be a Node other than this workplace and, as the next test adds, one with
    // importers. Anything else counts as no station.
    auto* node = target && target->isKindOf(Node::Class()) && target != this
                     ? static_cast<Node*>(target)
                     : nullptr;
    if (node && !node->importers())
        node = nullptr;
    if (node != station_) {
        // The old station has to be left before station_ is overwritten, since leaveStation finds
        // the list to sign off from through that pointer.
        leaveStation();
        station_ = node;
        if (station_) {
            // Registration precedes the calling, so the station already lists this workplace when
            // the called workers act.
            station_->importers()->addWorkplace(*this);
            callWaitingWorkers();
        }
    }
    // The follower's resolveStation hands the path further down by itself, and handDown then
    // visits the same followers again. The second visit finds their station unchanged and
    // registers nothing.
    handDown(ownStation, [&](NwWorkplace& follower) {
        follower.stationPath_ = stationPath_;
        follower.resolveStation();
    });
}

// Tells workers already granted to the station that it has gained a workplace. station_ must be
// set, as it is used without a test. Nothing happens without an event controller, during a reset,
// or while the model is loading or unloading.
void NwWorkplace::callWaitingWorkers() {
    const EventCtl* controller = getEventCtl();
    const int state = Palete::modelState();
    if (!controller || controller->hasFlag(EventCtl::flagResetting) ||
        state == Palete::modelLoading || state == Palete::modelUnloading)
        return;
    // Gathered first: a worker beamed here may start the station's work.
    std::vector<NwWorker*> granted;
    for (int slot = 0; slot < 4; ++slot)
        if (const ResImporter* importer = station_->importers()->at(slot))
            if (const ServiceRequestList* request = importer->request())
                for (const BrokerExporter* record : request->mediatedExporters())
                    // The set-up and the processing slot may share one importer.
                    if (NwObj& owner = record->exporter().owner();
                        owner.isKindOf(NwWorker::Class()) &&
                        std::find(granted.begin(), granted.end(), &owner) == granted.end())
                        granted.push_back(&static_cast<NwWorker&>(owner));
    // What a called worker sets off (an observer, a control, the station's work) may delete the
    // station or another waiting worker: they stay until all are called, and what went, or a
    // station this workplace no longer serves, is called no more.
    Node& station = *station_;
    const KeptInUse keptStation(station);
    // The counts are raised for the whole group before the first call. If calling worker A deletes
    // worker B, B can still be asked for its deleted flag and is then passed over.
    for (NwWorker* worker : granted)
        worker->raiseBusyCount();
    for (NwWorker* worker : granted)
        if (station_ == &station && !hasFlag(flagDeleted) && !station.hasFlag(flagDeleted) &&
            !worker->hasFlag(flagDeleted))
            worker->exporter().stationGainedWorkplace(station);
    // Workers that were passed over are released too, so that every raised count is given back.
    for (NwWorker* worker : granted)
        KeptInUse::release(*worker);
}

// Only the link is cut; stationPath_ remains, so resolveStation can find the station again, as
// happens after simReset.
void NwWorkplace::leaveStation() {
    if (station_ && station_->importers())
        station_->importers()->removeWorkplace(*this);
    station_ = nullptr;
}

// Settings

void NwWorkplace::setSupportedServices(const NameList& services) {
    services_ = services;
    ownValues_ |= ownServices;
    handDown(ownServices, [&](NwWorkplace& follower) { follower.services_ = services; });
}

// An empty list stands for every service, and a null or empty name is accepted by any workplace.
// With a list holding only "Repair", "Repair" is supported and "Setup" is not.
bool NwWorkplace::supportsService(const char* service) const {
    return services_.count() == 0 || !service || !*service || services_.indexOf(service) >= 0;
}

void NwWorkplace::setWorkerStaysHere(bool on) {
    staysHere_ = on;
    ownValues_ |= ownStays;
    handDown(ownStays, [&](NwWorkplace& follower) { follower.staysHere_ = on; });
}

// Null also when there is an origin but it is not a workplace; callers then treat the object as
// having nothing to follow.
NwWorkplace* NwWorkplace::originWorkplace() const {
    NwObj* from = origin();
    return from && from->isKindOf(Class()) ? static_cast<NwWorkplace*>(from) : nullptr;
}

// Gives up ownership of one value, takes the origin's and passes it on to followers. Without an
// origin nothing changes and 0 is returned.
std::uint32_t NwWorkplace::followOrigin(OwnValue value) {
    const NwWorkplace* from = originWorkplace();
    if (!from)
        return 0;
    switch (value) {
    case ownStation:
        // The station is the one value that can be refused. The check uses the origin's path and
        // runs before the ownership bit is cleared, so a refusal leaves the workplace as it was.
        if (stationChangeBlocked(from->stationPath_))
            return occupiedMessage;
        ownValues_ &= ~ownStation;
        stationPath_ = from->stationPath_;
        resolveStation();
        break;
    case ownServices:
        ownValues_ &= ~ownServices;
        services_ = from->services_;
        handDown(ownServices, [&](NwWorkplace& follower) { follower.services_ = services_; });
        break;
    case ownStays:
        ownValues_ &= ~ownStays;
        staysHere_ = from->staysHere_;
        handDown(ownStays, [&](NwWorkplace& follower) { follower.staysHere_ = staysHere_; });
        break;
    }
    return 0;
}

// With own false and an origin present, the time passed in is ignored and the origin's is shared.
// Without an origin there is nothing to share, so the time is assigned even if own is false.
void NwWorkplace::setTime(DistributedTime& held, const DistributedTime& time, bool own) {
    const NwWorkplace* from = originWorkplace();
    if (own || !from) {
        // A shared time taken as it is becomes the workplace's own all the same.
        if (held.ownsGenerator())
            held.assignUnlessSame(time);
        else
            held.assign(time);
        return;
    }
    // Which time is meant is told by the address of held, so callers must pass loadTime_ or
    // unloadTime_ itself. A reference to a copy would be taken for the unloading time.
    const DistributedTime& inherited =
        from->*(&held == &loadTime_ ? &NwWorkplace::loadTime_ : &NwWorkplace::unloadTime_);
    held.shareGenerator(inherited);
}

// Passes down everything at once, where the setters pass down a single value.
void NwWorkplace::propagateToDerivatives() {
    Node::propagateToDerivatives();
    handDown(ownStation, [&](NwWorkplace& follower) {
        follower.stationPath_ = stationPath_;
        follower.resolveStation();
    });
    handDown(ownServices, [&](NwWorkplace& follower) { follower.services_ = services_; });
    handDown(ownStays, [&](NwWorkplace& follower) { follower.staysHere_ = staysHere_; });
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived || !derived->isKindOf(Class()))
            continue;
        auto& follower = static_cast<NwWorkplace&>(*derived);
        // A follower's time is shared afresh only if it has no generator of its own.
        for (DistributedTime NwWorkplace::*time :
             {&NwWorkplace::loadTime_, &NwWorkplace::unloadTime_})
            if (!(follower.*time).ownsGenerator())
                (follower.*time).shareGenerator(this->*time);
        // The descent goes on even below a follower that owns a value, because its other values
        // may be inherited and its own ones have to reach its derivatives.
        follower.propagateToDerivatives();
    }
}

// The random numbers come from the station's carrier, so without a station that has one the time
// is 0. A negative draw such as -1.3 also counts as 0.
double NwWorkplace::drawTime(DistributedTime& time, MatToken* unit) {
    MatCarrier* carrier = MatCarrier::carrierOf(station_);
    if (!carrier)
        return 0;
    DrawContext context;
    return std::max(0.0, time.draw(carrier->randomStream(), context, unit));
}

// Workers

void NwWorkplace::setAssignedWorker(NwWorker* worker) {
    // Only the change from a worker to none calls the next in line. Replacing one worker by
    // another leaves the workplace spoken for, and clearing an empty binding frees nothing.
    NwWorker* previous = std::exchange(assignedWorker_, worker);
    if (previous && !worker)
        callNextWaiting();
}

// Decides whether the worker may enter now and clears the place for it where possible. An idle
// worker standing here or bound here is sent out; a busy one keeps the place and the answer is
// false.
bool NwWorkplace::admits(NwWorker& worker) {
    // The worker the workplace is bound to goes first, the others in the order they came.
    if (NwWorker* first = firstInLine(); first && first != &worker && &worker != assignedWorker_)
        return false;
    // While this is set, callNextWaiting returns at once. Sending a worker out can end its stay or
    // its binding, and either would otherwise offer the place to the line while it is being
    // cleared for this worker.
    admitting_ = true;
    if (NwWorker* standing = present_; standing && standing != &worker && makesRoom(*standing))
        standing->exporter().walk().sendOutOfWorkplace();
    // Sent out, a worker that finds no way to leave at once still stands here.
    bool admitted = !present_ || present_ == &worker;
    if (NwWorker* bound = assignedWorker_; admitted && bound && bound != &worker) {
        // If W1 is bound here but idle and W2 asks, W1 is sent out and loses its binding, and W2
        // gets in. If W1 has a job, W2 is turned away and W1 remains bound.
        admitted = bound->exporter().isIdle();
        if (admitted) {
            bound->exporter().walk().sendOutOfWorkplace();
            // Sent on, it is bound here no more, whichever way it leaves.
            if (assignedWorker_ == bound)
                bound->exporter().bindWorkplace(nullptr);
        }
    }
    admitting_ = false;
    // Entering, it leaves the waiting list first: its going is then no one else's turn.
    if (admitted && waiting_.contains(&worker))
        endWait(worker);
    return admitted;
}

// workerArrived comes after the worker is present, bound and located, because it may unload units,
// start the station's work or walk the worker on. For the same reason present_ is tested again
// before the next in line is called.
void NwWorkplace::takeWorker(EventCtl*, NwWorker& worker) {
    present_ = &worker;
    worker.exporter().bindWorkplace(this);
    worker.setWaiting(false);
    worker.setLocation(this);
    workerArrived(worker);
    // Idle, it would make room for the next worker arriving: the next one in line comes now.
    if (present_ == &worker && makesRoom(worker))
        callNextWaiting();
}

// Does nothing for a worker that is not the one standing here. present_ has to be cleared before
// the call, since admits would otherwise find the place still taken.
void NwWorkplace::letWorkerGo(NwWorker& worker) {
    if (present_ != &worker)
        return;
    present_ = nullptr;
    callNextWaiting();
}

// Returns this workplace if the entry was added to the line, and null if the list did not take it.
TolvaneObject* NwWorkplace::addBlocked(TolvaneObject* waiting) {
    return waiting_.appendUnlessListed(waiting) ? this : nullptr;
}

void NwWorkplace::releaseBlocked(TolvaneObject* waiting) {
    // Has to be worked out before the removal, while the entry is still at the head. With an empty
    // place and W1 and W2 in line, removing W1 calls W2, but removing W2 calls no one, as it is
    // still W1's turn.
    const bool called = !present_ && !waiting_.empty() && waiting_.at(0) == waiting;
    waiting_.remove(waiting);
    // The worker called in turn went elsewhere or was deleted on its way in: the next one's turn.
    if (called)
        callNextWaiting();
}

// Offers the free place from the head of the line until a worker accepts. That worker is not taken
// off the list here; admits does so when it enters. Entries that are no workers, or that decline,
// have their wait ended.
void NwWorkplace::callNextWaiting() {
    const EventCtl* controller = getEventCtl();
    if (admitting_ || !controller || controller->hasFlag(EventCtl::flagResetting))
        return;
    while (!waiting_.empty()) {
        TolvaneObject* first = waiting_.at(0);
        if (first->getClass()->isKindOf_(NwWorker::Class()) &&
            static_cast<NwWorker*>(first)->exporter().walk().workplaceFreed(*this))
            return;
        // The loop depends on endWait taking the entry off the list; if it did not, the same head
        // would be offered the place without end. dropWaiting depends on this too.
        endWait(*first);
    }
}

// Finds the first waiting worker that is heading for this workplace. Those heading elsewhere are
// skipped but keep their place in the list.
NwWorker* NwWorkplace::firstInLine() const {
    for (std::uint32_t i = 0; i < waiting_.count(); ++i)
        if (TolvaneObject* waiting = waiting_.at(i);
            waiting->getClass()->isKindOf_(NwWorker::Class()) &&
            static_cast<NwWorker*>(waiting)->exporter().walk().headsFor(*this))
            return static_cast<NwWorker*>(waiting);
    return nullptr;
}

void NwWorkplace::dropWaiting() {
    while (!waiting_.empty())
        endWait(*waiting_.at(0));
}

// Ends the wait for this workplace only. An object that is also held up elsewhere still has
// entries among its blockers and goes on waiting.
void NwWorkplace::endWait(TolvaneObject& waiting) {
    waiting_.remove(&waiting);
    double* blockBegin = nullptr;
    BlockedByList* blockers = waiting.blockedByList(blockBegin);
    if (blockers)
        blockers->removeEntryOf(&waiting_);
    // With two blockers, removing this one leaves one entry and the function ends here. Once the
    // last is gone, or if there is no such list, the start of the blocking is set back to -1 and a
    // worker is no longer marked as waiting.
    if (blockers && !blockers->empty())
        return;
    if (blockBegin)
        *blockBegin = -1;
    if (waiting.getClass()->isKindOf_(NwWorker::Class()))
        static_cast<NwWorker&>(waiting).setWaiting(false);
}

// Finds the importer the worker came for by comparing request pointers: a grant on its record must
// hold the very request of one of the station's four slots. The first match in grant order is
// returned, and null means it has no job here.
ResImporter* NwWorkplace::importerServedBy(const NwWorker& worker) const {
    const BrokerExporter* record = worker.exporter().record();
    ImporterCollection* importers = station_ ? station_->importers() : nullptr;
    if (!record || !importers)
        return nullptr;
    // The test for a null request matters: without it, a grant without a request would match an
    // importer that has none either.
    for (const BrokerExporter::Grant& grant : record->grants())
        for (int slot = 0; slot < 4; ++slot)
            if (ResImporter* importer = importers->at(slot);
                importer && grant.request && importer->request() == grant.request)
                return importer;
    return nullptr;
}

// Decides what an arriving worker does. With a job for the station it may start the work, with
// units but no job it hands them over, and with neither it walks on. Without a station it just
// stands here.
void NwWorkplace::workerArrived(NwWorker& worker) {
    if (!station_)
        return;
    ResImporter* importer = importerServedBy(worker);
    if (!importer && worker.carriedCount() > 0) {
        // A worker that carries units for no job unloads them here, once its time at a unit
        // is over.
        if (!worker.endOfTimeEvent())
            worker.handOverCarriedUnits(*this);
        return;
    }
    if (!importer) {
        worker.exporter().walk().walkOnFrom(*this);
        return;
    }
    // Work is due once the broker has granted the whole request and every worker is here; a
    // grant still being made sees to it itself.
    ServiceRequestList* request = importer->request();
    ResBroker* broker = importer->broker();
    if (!request || !broker)
        return;
    // Both conditions are needed. If the request is not among the satisfied ones, or a further
    // worker is still on its way, nothing happens now and this worker stands waiting for the rest.
    const auto& satisfied = broker->satisfiedRequests();
    if (std::find(satisfied.begin(), satisfied.end(), request) != satisfied.end() &&
        importer->allServicesReady())
        importer->servicesArrived();
}

// Run

bool NwWorkplace::checkNewSuccessorArc(NwArc* arc, Refusal& refusal) {
    // Node's check comes first, and if it refuses, the connector is not examined, so refusal holds
    // the first reason found.
    return Node::checkNewSuccessorArc(arc, refusal) &&
           NwFootPath::checkWalkingConnector(*arc, refusal);
}

// The pointers are cleared directly instead of through setAssignedWorker, which would call the
// next in line. The station is resolved again last, since its path may lead elsewhere by now.
void NwWorkplace::simReset(EventCtl& controller) {
    dropWaiting();
    assignedWorker_ = nullptr;
    present_ = nullptr;
    Node::simReset(controller);
    resolveStation();
}

void NwWorkplace::prepareDelete(TolvaneObject* root) {
    Node::prepareDelete(root);
    deletion_.prepare(root);
}

void NwWorkplace::destroyNow() {
    // The worker on its way and the station are noted first, because the steps below clear the
    // members they are taken from. A worker already standing here does not count as coming.
    NwWorker* coming = assignedWorker_ != present_ ? assignedWorker_ : nullptr;
    Node* served = station_;
    // What the workers are told tells their observers, who may delete them: the workers stay
    // until the workplace is done with them.
    const KeptInUse keptPresent(present_);
    const KeptInUse keptComing(coming);
    if (NwWorker* worker = present_) {
        // Cleared before the worker is told anything: a letWorkerGo for it then returns at once
        // and no waiting worker is called to a workplace that is going.
        present_ = nullptr;
        // Its work here ends with the workplace: a unit it unloads stays with it, and the place
        // held for that unit is let go.
        worker->interruptWork(true);
        worker->exporter().walk().footpathRemoved(*this);
    }
    // Read afresh instead of using the pointer noted above, since the calls before may already
    // have ended the binding.
    if (assignedWorker_)
        assignedWorker_->exporter().dropWorkplace();
    // The line is dropped as a whole; ending the waits one by one through releaseBlocked could
    // call the next worker in.
    dropWaiting();
    leaveStation();
    if (deletion_.finish(hasFlag(flagDeleted)))
        NwWorkerPool::refreshAllWorkerRoutes();
    // The worker on its way here gives back the job it came for.
    if (hasFlag(flagDeleted) && coming && served && !coming->hasFlag(flagDeleted) &&
        !served->hasFlag(flagDeleted))
        coming->exporter().returnJobsAt(*served);
    Node::destroyNow();
}

// Members

std::unique_ptr<MemberList> NwWorkplace::memberTable() {
    return members.collectVisibleMembers(Node::memberTable());
}

bool NwWorkplace::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return Node::canAddUserAttribute(name); });
}

bool NwWorkplace::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return Node::accessMember(request); });
}

// Returns false for an id or request not answered here. Reading also reports through ownership
// whether the value is the workplace's own, 1, or inherited, 0.
bool NwWorkplace::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool writing = request.mode == MemberAccess::assignment;
    switch (id) {
    case NwWorkplaceMember::station:
        if (writing) {
            // A refused station leaves the old one in place, and the script gets the message with
            // this workplace's name.
            if (const std::uint32_t refusal =
                    assignToStation(PathVar::fromValue(*request.assigned)))
                result.setErrorIdString(refusal, getName());
        } else {
            result.setObjectFromPath(&stationPath_, getLocation());
            request.ownership = ownsValue(ownStation) ? 1 : 0;
        }
        return true;
    case NwWorkplaceMember::staysHere:
        if (writing) {
            setWorkerStaysHere(request.assigned->getBoolean());
        } else {
            result.setBoolean(staysHere_);
            request.ownership = ownsValue(ownStays) ? 1 : 0;
        }
        return true;
    case NwWorkplaceMember::supportedServices:
        if (writing)
            servicesMember(*request.assigned, result);
        else
            servicesAsArray(result);
        request.ownership = ownsValue(ownServices) ? 1 : 0;
        return true;
    case NwWorkplaceMember::getSupportedServices:
    // The two outdated methods exchange the services through a table argument, where the attribute
    // above uses an array.
    case NwWorkplaceMember::setSupportedServices:
        servicesTableMember(id == NwWorkplaceMember::setSupportedServices, request);
        return true;
    case NwWorkplaceMember::loadTime:
        return accessTime(&NwWorkplace::loadTime_, request);
    case NwWorkplaceMember::unloadTime:
        return accessTime(&NwWorkplace::unloadTime_, request);
    case NwWorkplaceMember::routeLength:
        routeLengthMember(request);
        return true;
    default:
        return false;
    }
}

void NwWorkplace::servicesAsArray(TransientObject& result) const {
    std::vector<const char*> texts;
    for (std::int32_t i = 0; i < services_.count(); ++i)
        texts.push_back(services_.at(i).getText());
    result.setStringArray(texts.data(), static_cast<std::int32_t>(texts.size()));
}

void NwWorkplace::servicesMember(const TransientObject& value, TransientObject& result) {
    // Anything but an array of strings is refused, and the services remain as they were.
    if (value.getKind() != TransientObject::kindArray ||
        value.elementKind() != TransientObject::kindString) {
        result.setIncompatibleAssignError();
        return;
    }
    NameList services;
    const auto* texts = static_cast<char* const*>(value.elementBlock());
    // Null, empty and repeated names are skipped, so "A", "", "A", "B" gives A and B. If nothing
    // is left, the empty list means that every service is supported.
    for (std::int32_t i = 0; i < value.elementCount(); ++i)
        if (texts[i] && *texts[i] && services.indexOf(texts[i]) < 0)
            services.append(texts[i]);
    setSupportedServices(services);
}

void NwWorkplace::servicesTableMember(bool setting, MemberAccess& request) {
    List* table = request.arguments[0]->getList();
    if (!table) {
        // The outdated reader only shows the refusal.
        if (setting)
            request.result->setErrorId(notATableMessage);
        else
            ResMessage::load(notATableMessage).showError();
        return;
    }
    if (!setting) {
        std::vector<const char*> names;
        for (std::int32_t i = 0; i < services_.count(); ++i)
            names.push_back(services_.at(i).getText());
        ServiceNameTable::write(*table, names);
        return;
    }
    std::vector<std::string> names;
    // On failure the services are left unchanged; the result is passed along so that the reason
    // can be reported there.
    if (!ServiceNameTable::read(*table, names, *request.result))
        return;
    NameList services;
    for (const std::string& name : names)
        services.append(name.c_str());
    setSupportedServices(services);
}

bool NwWorkplace::accessTime(DistributedTime NwWorkplace::*time, MemberAccess& request) {
    // The distribution's own members behind the time are not answered here.
    if (request.rest)
        return false;
    // The copy differs only in its cleared name. It shares the result pointer, so an error raised
    // through it shows up in request.result.
    MemberAccess value = request;
    value.name = nullptr;
    DistributedTime& held = this->*time;
    if (request.mode != MemberAccess::assignment) {
        request.ownership = held.ownsGenerator() ? 1 : 0;
        return held.getFromLanguage(value, this);
    }
    // The new value is tried on a copy. If the script's value is rejected, held keeps its old
    // distribution and no derivative is touched.
    DistributedTime copy;
    copy.assign(held);
    copy.setFromLanguage(value, this);
    if (request.result->getErrorNumber() != 0)
        return true;
    held.assignUnlessSame(copy);
    // Followers that share this time have to be given the generator again after the assignment.
    propagateToDerivatives();
    return true;
}

void NwWorkplace::routeLengthMember(MemberAccess& request) {
    const TransientObject& argument = *request.arguments[0];
    NwObj* target = argument.getObjectIfObject();
    // The argument may be an object or something that names one by path; a path is resolved from
    // this workplace's location.
    if (!target)
        target = PathVar::fromValue(argument).resolveObject(location());
    if (!target ||
        (!target->isKindOf(NwWorkplace::Class()) && !target->isKindOf(NwWorkerPool::Class()))) {
        const std::string name =
            target ? target->getName()
                   : std::string(argument.getString() ? argument.getString() : "");
        request.result->setErrorIdString(notAWalkTargetMessage, name.c_str());
        return;
    }
    // The second argument is optional and counts as false. True measures a walk found by the route
    // network; false takes the shortest route between the two nodes from the footpath search.
    const bool freely = request.argumentCount > 1 && request.arguments[1]->getBoolean();
    if (freely) {
        RouteNetwork::Failure failure = RouteNetwork::Failure::none;
        const std::shared_ptr<WalkPath> path =
            RouteNetwork::shared().findWalkPath(this, nullptr, getEventCtl(), *target, failure);
        // No walk at all is not an error: the script gets the value of FootpathSearch::unreachable
        // as the length.
        request.result->setLength(path ? path->totalLength() : FootpathSearch::unreachable);
        return;
    }
    std::vector<BaseNode*> route = {this, static_cast<BaseNode*>(target)};
    request.result->setLength(FootpathSearch::shared().shortestRoute(route));
}

// File

bool NwWorkplace::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwWorkplace");
    if (ownsValue(ownStation)) {
        writer.writeKeyword("myStationPath");
        PathVar::writeTo(&stationPath_, writer);
    }
    if (ownsValue(ownServices)) {
        writer.writeKeyword("supportedServices");
        writer.writeSpacedInt(services_.count());
        for (std::int32_t i = 0; i < services_.count(); ++i)
            writer.writeString(services_.at(i).getText());
    }
    if (ownsValue(ownStays)) {
        writer.writeKeyword("workerStaysHere");
        writer.writeBool(staysHere_);
    }
    // The bound worker is saved only as a reference, as it may stand somewhere else. The worker
    // standing here is written in full further down, so one that is both appears in both forms.
    if (assignedWorker_) {
        writer.writeKeyword("myWorker");
        writer.writeObjectRef(assignedWorker_);
    }
    loadTime_.writeTo(writer, "loadTime");
    unloadTime_.writeTo(writer, "unloadTime");
    // A position without a level is not a set one, and writes no key.
    if (position_.level != WalkGeometry::noLevel) {
        writer.writeKeyword("WorldCoord");
        writer.writeFloatPointInt({position_.x, position_.y, position_.level});
    }
    if (present_ && !NwWorker::writeBlock(writer, {&present_, 1}))
        return false;
    waiting_.writeBlock(writer);
    if (!Node::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

int NwWorkplace::readFrom(ObjFileReader& reader) {
    // Only keys found in the block set their flag again; a setting without its key counts as
    // inherited after loading.
    ownValues_ = 0;
    return BlockFrame::readBlock(*this, reader,
                                 [&](const char* keyword) { return readOwnKey(keyword, reader); });
}

bool NwWorkplace::readOwnKey(const char* keyword, ObjFileReader& reader) {
    const std::string_view key(keyword);
    if (key == "myStationPath") {
        reader.consumeKeyword();
        stationPath_.readFrom(reader);
        ownValues_ |= ownStation;
    } else if (key == "supportedServices") {
        reader.consumeKeyword();
        services_.clear();
        // The stated count is only an upper limit: with a count of 5 and three names on the line,
        // reading stops after three. A negative count reads none.
        const int count = reader.readInt();
        for (int i = 0; i < count && !reader.atLineEnd(); ++i)
            if (const char* name = reader.readString())
                services_.append(name);
        ownValues_ |= ownServices;
    } else if (key == "workerStaysHere") {
        reader.consumeKeyword();
        staysHere_ = reader.readBool();
        ownValues_ |= ownStays;
    } else if (key == "loadTime" || key == "unloadTime") {
        reader.consumeKeyword();
        (key == "loadTime" ? loadTime_ : unloadTime_).readFrom(reader);
    } else if (key == "myWorker") {
        reader.consumeKeyword();
        // The number is kept until relocate can look the worker up; 0 stands for no worker.
        savedAssigned_ = reader.readHex64();
    } else if (key == "WorldCoord") {
        reader.consumeKeyword();
        ObjFileReader::FloatPointInt point{};
        if (reader.readFloatPointInt(point))
            position_ = {point.x, point.y, point.n};
    } else if (key == "WorldCoord3d") {
        reader.consumeKeyword();
        float x = 0;
        float y = 0;
        float height = 0;
        // The height becomes whole hundredths for the level, with 0.5 added to round it: 1.256
        // gives 126.1 and is cut to 126.
        if (reader.readFloatPoint3(x, y, height))
            position_ = {x, y, truncatedInt32(height * 100 + 0.5)};
    } else if (key == "myStation") {
        reader.consumeKeyword();
        // The number is read past and dropped, because the station is found through its path.
        reader.readHex64();
    } else if (BlockingList::keywords.find(keyword) == BlockingList::blockKeyword) {
        reader.consumeKeyword();
        waiting_.readBlockEntries(reader);
    } else if (key == "Worker") {
        reader.consumeKeyword();
        // One worker stands at a workplace; any further one in the block is dropped.
        NwWorker::readBlock(reader, [this](NwWorker& worker) {
            if (present_)
                return false;
            present_ = &worker;
            return true;
        });
    } else {
        return false;
    }
    return true;
}

void NwWorkplace::relocate() {
    if (savedAssigned_) {
        // Numbers above the limit are not looked up, as the cast to int could turn them into
        // another object's number. An unknown number or an object that is no worker is reported
        // and leaves the workplace unbound.
        Object* found =
            savedAssigned_ <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                ? ObjFileReader::lookupSavedObject(static_cast<int>(savedAssigned_), true)
                : nullptr;
        assignedWorker_ = dynamic_cast<NwWorker*>(found);
        if (!assignedWorker_)
            BrokerRecordFile::reportMissing(static_cast<std::uint32_t>(savedAssigned_));
        savedAssigned_ = 0;
    }
    Node::relocate();
    waiting_.relinkAfterLoad();
    if (present_)
        present_->relocate();
}

void NwWorkplace::afterLoad(int phase) {
    Node::afterLoad(phase);
    // A worker the file names as waiting here records the wait, so that its going tells us.
    if (phase == 1)
        waiting_.checkAfterLoad(*this);
    // Clearing the pointer here keeps the lines below from using a worker that has just been
    // dropped.
    if (phase == 1 && present_ && present_->dropIfWithoutPool(*this))
        present_ = nullptr;
    if (present_) {
        present_->setLocation(this);
        present_->afterLoad(phase);
    }
    if (phase != 0)
        return;
    // Times saved as the origin's share its generators again.
    const auto* from =
        origin() && origin()->isKindOf(Class()) ? static_cast<NwWorkplace*>(origin()) : nullptr;
    // A time of its own is left as read. One that is not shares the origin's generator, or becomes
    // a constant 0 if there is no origin to follow.
    for (DistributedTime NwWorkplace::*time : {&NwWorkplace::loadTime_, &NwWorkplace::unloadTime_})
        if (!(this->*time).ownsGenerator()) {
            if (from)
                (this->*time).shareGenerator(from->*time);
            else
                (this->*time).setConstant(0);
        }
    // Registers the workplace with its station. While the model state is still loading,
    // callWaitingWorkers returns at once, so no worker is sent off from a half-loaded model.
    resolveStation();
    // The binding is saved on the workplace's side only.
    if (assignedWorker_)
        assignedWorker_->exporter().bindWorkplace(this);
}
