/*
 * Matches the service requests of importers with the free capacity of exporters, over a graph of
 * nodes that each may have a broker. A request waits in `open_` until mediation covers one of its
 * alternatives from the brokers reached along successor arcs; it then moves to `satisfied_`.
 * Capacity that comes back takes the opposite way: it is offered to the requests waiting here and
 * then to those of brokers that lead here. The shared `BrokerMatching` context keeps these steps
 * from nesting: what arrives while it is busy is deferred. Controls and the statistics switch pass
 * from a node's origin to its derivatives unless a broker holds its own value.
 */
#include "KorvantCore/broker/ResBroker.h"

#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/BrokerMatching.h"
#include "KorvantCore/broker/BrokerStatistics.h"
#include "KorvantCore/broker/ControlMethod.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/KeptInUse.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The broker of a node, or none.
ResBroker* brokerOf(NwObj* object) {
    return object && object->isKindOf(Node::Class()) ? static_cast<Node*>(object)->resBroker()
                                                     : nullptr;
}

std::int32_t priorityOf(const ServiceRequestList& request) {
    return request.importer().priority();
}
std::int32_t priorityOf(const BrokerExporter& record) {
    return record.exporter().priority();
}

// After the last request, or exporter, of higher or equal priority.
template <class Entry> void insertByPriority(std::vector<Entry*>& list, Entry& entry) {
    const std::int32_t priority = priorityOf(entry);
    // The comparison is strict, so equals stay in order of arrival: an entry of priority 3 put
    // into 5, 3, 3, 1 lands just before the 1. The list must already be sorted, which is why a
    // changed priority calls for `reorderRequest` or `reorderExporter`.
    auto after = std::find_if(list.begin(), list.end(),
                              [&](const Entry* other) { return priorityOf(*other) < priority; });
    list.insert(after, &entry);
}

// Hands each exporter of the service that mediation may use, broker by broker and nearest first,
// to `take` while some of the amount is missing; `take` answers what it took. Answers what is
// still missing.
template <class Take>
std::int32_t offerExporters(const std::vector<ResBroker*>& brokers, const ImporterService& service,
                            Take take) {
    // With an amount of 5 and exporters having 3 and 4 free, `take` is first asked for 5 and
    // answers 3, then is asked for 2 and answers 2, leaving 0. An amount of 0 or less asks nobody.
    std::int32_t missing = service.amount;
    const BrokerMatching& matching = BrokerMatching::context();
    for (const ResBroker* broker : brokers) {
        // Null when this broker has no exporter of the service; the inner loop then does not start
        // and the next broker is tried.
        const ServiceSupplier* supplier = broker->supplierOf(*service.name.getEntry());
        for (std::size_t i = 0; supplier && missing > 0 && i < supplier->suppliers.size(); ++i) {
            BrokerExporter& record = *supplier->suppliers[i];
            if (record.exporter().isAvailableForMediation() && matching.admits(record.exporter()))
                missing -= take(record, missing);
        }
    }
    return missing;
}

// Appends the grants by which the free capacity of the brokers' exporters that may be mediated
// covers every service whole, nearest exporters first; false when one is short.
bool coverServices(const std::vector<ImporterService>& services,
                   const std::vector<ResBroker*>& brokers,
                   std::vector<ResBroker::TrialGrant>& grants) {
    for (const ImporterService& service : services) {
        const std::int32_t missing =
            offerExporters(brokers, service, [&](BrokerExporter& record, std::int32_t wanted) {
                // An exporter of two of the services gives its capacity once.
                std::int32_t free = record.freeCapacity();
                // Nothing is committed during the trial, so `freeCapacity` does not yet know of
                // the amounts planned above. With 3 free and two services wanting 2 each, the
                // first plans 2, the second finds 1, and the cover fails by 1.
                for (const ResBroker::TrialGrant& taken : grants)
                    if (taken.record == &record)
                        free -= taken.amount;
                const std::int32_t amount = std::min(wanted, free);
                if (amount <= 0)
                    return 0;
                grants.push_back({&record, service.name, amount});
                return amount;
            });
        // The grants planned so far stay in the list on failure, so a caller must not use them
        // after false.
        if (missing > 0)
            return false;
    }
    return true;
}

} // namespace

ResBroker::ResBroker(Node& node, std::uint32_t ownValues) : node_(&node), ownValues_(ownValues) {}

namespace {

// Decides which values the new broker holds as its own. A duplicate keeps the template's mix of
// own and followed values; in the remaining modes nothing is owned, and the values follow the
// origin.
std::uint32_t ownValuesMadeFrom(const ResBroker& templateBroker, int mode) {
    switch (mode) {
    case NwObj::modeDuplicate:
        return templateBroker.ownValues();
    // A new class beside the template, like a copy, holds the template's values as its own:
    // following its new origin, it would lose them at the origin's next change.
    case NwObj::modeCopy:
    case NwObj::modeNewClass:
        return ResBroker::everyOwnValue;
    default:
        return 0;
    }
}

} // namespace

ResBroker::ResBroker(Node& node, const ResBroker& templateBroker, int mode)
    : node_(&node), importControl_(templateBroker.importControl_),
      exportControl_(templateBroker.exportControl_),
      ownValues_(ownValuesMadeFrom(templateBroker, mode)) {
    // Only the switch is taken over: the new broker starts fresh statistics at its own present
    // time instead of copying the template's figures.
    if (templateBroker.statistics_)
        applyStatistics(true);
}

// A void path, a target that is no node and a node without a broker all answer null, so a caller
// that gets a node may use its broker unchecked.
Node* ResBroker::brokerNodeAt(const PathVar& path, const NwObj& from) {
    NwObj* target = path.isVoid() ? nullptr : path.resolveObject(from.getLocation());
    auto* node = target && target->isKindOf(Node::Class()) ? static_cast<Node*>(target) : nullptr;
    return node && node->resBroker() ? node : nullptr;
}

// Breadth first, with `into` serving as both result and work queue, so that nearer brokers come
// first, the order in which exporters are used. With arcs A to B, A to C, B to D, C to D and D
// back to A, the walk from A gives A, B, C, D.
void ResBroker::collectGraph(bool forward, std::vector<ResBroker*>& into) {
    into.assign(1, this);
    // By index, since the list grows during the walk and iterators into it would not survive.
    for (std::size_t i = 0; i < into.size(); ++i) {
        const Node& from = *into[i]->node_;
        for (NwArc* arc : forward ? from.successors() : from.predecessors()) {
            // A node without a broker ends the walk on that path: brokers that lie behind it are
            // not reached through it.
            auto* end = dynamic_cast<Node*>(forward ? arc->succNode() : arc->predNode());
            ResBroker* next = end ? end->resBroker() : nullptr;
            // Keeps a broker from being listed twice, which would count its capacity twice, and
            // also ends the walk in a cycle.
            if (next && std::find(into.begin(), into.end(), next) == into.end())
                into.push_back(next);
        }
    }
}

ResBroker::~ResBroker() {
    // Each importer drops its link before the request it points to is deleted.
    for (std::vector<ServiceRequestList*>* list : {&open_, &satisfied_}) {
        for (ServiceRequestList* request : *list) {
            if (request->hasImporter())
                request->importer().forgetBroker();
            delete request;
        }
        list->clear();
    }
    // A record read without its exporter found has nobody to tell.
    while (!exporters_.empty()) {
        if (exporters_.back()->hasExporter())
            exporters_.back()->exporter().registerWith(nullptr);
        else
            exporters_.pop_back();
    }
}

// True means that the services are held on return. False covers a request that waits, one deferred
// because a matching is going on, and one handed to the import control, which may still be served
// later.
bool ResBroker::requestImport(EventCtl* controller, MatToken* unit, const char* setupType,
                              ResImporter& importer) {
    ServiceRequestList* request = importer.request();
    if (request && holdsSatisfied(*request))
        return true;
    // Waiting with nothing given back to obtain again, it waits as it is: asked for again, say,
    // as a request held back during a matching, it is neither queued nor counted once more.
    if (request && request->requestedServices().empty() && holdsOpen(*request))
        return false;
    BrokerMatching& matching = BrokerMatching::context();
    // Nothing is created or queued yet: the arguments are kept and the request is made anew from
    // them later.
    if (matching.isBusy()) {
        matching.deferRequest(importer, controller, unit, setupType);
        return false;
    }
    // An existing request is taken out and filed again, keeping the unit, setup type and
    // controller it was made with; those passed in serve a new request alone.
    const bool isNew = request == nullptr;
    if (request)
        takeOut(*request);
    else
        request = new ServiceRequestList(importer, unit, setupType, controller);
    // Filed before the control is asked or mediation tried, since both `doStandardImport` and
    // `rematch` act on a request only if it is found in `open_`.
    insertByPriority(open_, *request);
    // A request for given exporters is the control's own choice: it is not handed on again.
    if (!matching.isRestricted() && queueImportControl(*request)) {
        countOpened(*request);
        return false;
    }
    return mediateNow(*request, true, isNew);
}

// Mediates at once, without asking the import control, and puts the request where the outcome
// belongs. `countWaiting` tells whether an unserved request is counted as opened; `isNew` tells
// whether a failed restricted request may be thrown away.
bool ResBroker::mediateNow(ServiceRequestList& request, bool countWaiting, bool isNew) {
    BrokerMatching& matching = BrokerMatching::context();
    // What the grant sets off is held back until this mediation is done.
    BrokerMatching::Scope mediation(BrokerMatching::mediating);
    const BrokerMatching::Hold granted;
    // Read before mediation, because the restriction is cleared before the result is dealt with.
    const bool restricted = matching.isRestricted();
    // The importer, told at once, may end the request before this returns.
    const bool served = mediate(request);
    // Requests held back meanwhile may use every exporter again.
    matching.clearRestriction();
    if (served) {
        // The importer is told in here and may end the request, so from this point on only the
        // local result is read.
        moveToSatisfied(request);
    } else if (restricted) {
        // The given exporters could not serve it: a new request does not wait for them.
        if (isNew) {
            // Out of the list before it is deleted, or `open_` would keep a dangling pointer. A
            // request that existed before the restricted attempt stays waiting instead.
            takeOut(request);
            delete &request;
        }
    } else if (countWaiting) {
        countOpened(request);
    }
    return served;
}

// Empty without a controller and while a reset is going on; the callers then book nothing, so that
// releases made by the reset do not enter the figures.
std::optional<double> ResBroker::countingTime() const {
    const EventCtl* controller = node_->getEventCtl();
    if (!controller || controller->hasFlag(EventCtl::flagResetting))
        return std::nullopt;
    return controller->absoluteTime();
}

void ResBroker::countOpened(const ServiceRequestList& request) {
    if (statistics_)
        statistics_->countOpened(request);
}

ResBroker* ResBroker::originBroker() const {
    return brokerOf(node_->origin());
}

// Applies a change to the derivatives that follow this value, depth first. A derivative that owns
// the value ends the descent, and so does one without a broker: if B derives from A and owns its
// control, a change at A leaves B and those below B as they are.
template <class Take> void ResBroker::handDown(OwnValue value, const Take& take) {
    for (std::int32_t i = 0; i < node_->derivativeCount(); ++i) {
        ResBroker* follower = brokerOf(node_->derivativeAt(i));
        if (follower && !follower->ownsValue(value)) {
            take(*follower);
            follower->handDown(value, take);
        }
    }
}

void ResBroker::setImportRequestControl(const PathVar& value, bool setHere) {
    setControl(&ResBroker::importControl_, ownImportControl, value, setHere);
}

void ResBroker::setExportRequestControl(const PathVar& value, bool setHere) {
    setControl(&ResBroker::exportControl_, ownExportControl, value, setHere);
}

void ResBroker::setControl(PathVar ResBroker::*control, OwnValue bit, const PathVar& value,
                           bool setHere) {
    const ResBroker* origin = originBroker();
    // Without an origin there is nothing to follow, so the value counts as set here whatever the
    // caller asked for.
    if (!origin)
        setHere = true;
    // A copy: the value may be one of the controls changed below.
    const PathVar taken = setHere ? value : origin->*control;
    // Ownership is compared as well as the value: setting here the same control that was inherited
    // changes nothing visible now, but detaches the broker from later changes of its origin.
    if (this->*control == taken && setHere == ownsValue(bit))
        return;
    // When `setHere` is false the passed value is ignored: the bit is cleared and the origin's
    // control comes back, which then goes down to the followers too.
    ownValues_ = setHere ? ownValues_ | bit : ownValues_ & ~bit;
    this->*control = taken;
    handDown(bit, [&](ResBroker& follower) { follower.*control = taken; });
}

// Takes over the two controls alone, and for this broker alone: the statistics switch is left as
// it is and nothing is handed down to derivatives.
void ResBroker::followOrigin(const ResBroker& origin) {
    if (!ownsValue(ownImportControl))
        importControl_ = origin.importControl_;
    if (!ownsValue(ownExportControl))
        exportControl_ = origin.exportControl_;
}

// Keeps the same rule as `setControl`: a broker without an origin owns its controls.
void ResBroker::ownControlsWithoutOrigin() {
    if (!originBroker())
        ownValues_ |= ownImportControl | ownExportControl;
}

// Works in two ways. With `copy`, differing control values are taken from the source. Without it,
// values stay untouched and only the ownership marks are brought in line with the origins between
// this node and the source.
void ResBroker::copyControlsFrom(NwObj* source, bool copy) {
    constexpr std::pair<PathVar ResBroker::*, OwnValue> controls[] = {
        {&ResBroker::importControl_, ownImportControl},
        {&ResBroker::exportControl_, ownExportControl}};
    if (copy) {
        const ResBroker* theirs = brokerOf(source);
        if (!theirs)
            return;
        // A control equal to the source's goes on following its origin; one that differs is taken
        // over and must be marked as own, or the origin's next change would overwrite it. Controls
        // already owned here are kept.
        for (const auto& [control, bit] : controls)
            if (!ownsValue(bit) && !(this->*control == theirs->*control)) {
                this->*control = theirs->*control;
                ownValues_ |= bit;
            }
        return;
    }
    // Stops short of the source itself. If an origin in between owns its export control, that
    // value does not come from the source, so this broker marks its export control as own as well.
    // If the source is not among the origins, the whole chain is walked.
    for (NwObj* above = node_->origin(); above && above != source; above = above->origin()) {
        const ResBroker* theirs = brokerOf(above);
        for (const OwnValue bit : {ownImportControl, ownExportControl})
            if (theirs && theirs->ownsValue(bit))
                ownValues_ |= bit;
    }
}

// With `setHere` false the passed switch is ignored in favour of the origin's, as in `setControl`.
void ResBroker::setStatisticsOn(bool on, bool setHere) {
    const ResBroker* origin = originBroker();
    if (!origin)
        setHere = true;
    else if (!setHere)
        on = origin->statistics_ != nullptr;
    // Ownership is settled before the early return, so it changes even where the switch already
    // stands as wanted.
    ownValues_ = setHere ? ownValues_ | ownStatisticsSwitch : ownValues_ & ~ownStatisticsSwitch;
    if (on == (statistics_ != nullptr))
        return;
    applyStatistics(on);
    // Followers already in the wanted state return early from `applyStatistics` and keep the
    // figures they have gathered.
    handDown(ownStatisticsSwitch, [on](ResBroker& follower) { follower.applyStatistics(on); });
}

void ResBroker::applyStatistics(bool on) {
    if (on == (statistics_ != nullptr))
        return;
    if (!on) {
        // Switching off discards the figures; switching on again starts from nothing.
        statistics_.reset();
        return;
    }
    const EventCtl* controller = node_->getEventCtl();
    // A start of -1 stands for no controller, and hence no time to start from.
    statistics_ = std::make_unique<BrokerStatistics>(controller ? controller->absoluteTime() : -1);
}

void ResBroker::resetStatistics() {
    const EventCtl* controller = node_->getEventCtl();
    if (statistics_)
        statistics_->reset(controller ? controller->absoluteTime() : -1);
}

void ResBroker::rebuildServiceStatistics() {
    if (!statistics_)
        return;
    std::vector<ResBroker*> reached;
    // Services that can be had through successors count too, not just those of this broker's own
    // exporters. One supplied in two brokers is listed twice.
    collectGraph(true, reached);
    std::vector<ZYQ_TableString> services;
    for (const ResBroker* broker : reached)
        for (const ServiceSupplier& supplier : broker->services_)
            services.push_back(supplier.name);
    statistics_->rebuildServices(services);
}

void ResBroker::readStatistics(ObjFileReader& reader) {
    // Replaces statistics already held. Keys are then handed over until the keyword is null or
    // empty or is refused by `readKey`; keys read up to there stay.
    statistics_ = std::make_unique<BrokerStatistics>(-1);
    while (const char* keyword = reader.peekKeyword())
        if (!*keyword || !statistics_->readKey(keyword, reader))
            return;
}

std::int32_t ResBroker::openCapacity() const {
    std::int32_t sum = 0;
    // No alternative has been chosen for a waiting request, so its largest one counts here, while
    // `mediatedCapacity` goes by the chosen one.
    for (const ServiceRequestList* request : open_)
        sum = saturatedSum(sum, request->maxAlternativeAmount());
    return sum;
}

std::int32_t ResBroker::mediatedCapacity() const {
    std::int32_t sum = 0;
    for (const ServiceRequestList* request : satisfied_)
        sum = saturatedSum(sum, request->chosenAlternativeAmount());
    return sum;
}

// Adds the waits still running to those already booked: with 10 booked, and open requests stamped
// 5 and 8 at time 12, the answer is 10 + 7 + 4 = 21. Nothing is booked by asking.
double ResBroker::mediationTimeSoFar() const {
    double sum = statistics_ ? statistics_->mediationTimes().sum : 0;
    if (const EventCtl* controller = node_->getEventCtl())
        for (const ServiceRequestList* request : open_)
            if (const double waited = controller->absoluteTime() - request->statTime(); waited > 0)
                sum += waited;
    return sum;
}

double ResBroker::stayTimeSoFar() const {
    double sum = statistics_ ? statistics_->stayTimes().sum : 0;
    // As for the waits, but over the satisfied requests, counted from their time stamp. Without a
    // controller only the booked sum is answered.
    if (const EventCtl* controller = node_->getEventCtl())
        for (const ServiceRequestList* request : satisfied_)
            sum += controller->absoluteTime() - request->statTime();
    return sum;
}

void ResBroker::fillStatisticsRow(List& table, std::int32_t row) const {
    // The row is left untouched when statistics are off.
    if (!statistics_)
        return;
    const EventCtl* controller = node_->getEventCtl();
    table.setCellString(row, node_->getName());
    table.setCellTime(row, controller ? controller->absoluteTime() : 0);
    table.setCellTime(row, 3, statistics_->start());
    // Columns 4 to 11 come in pairs: first the state at this moment, taken from the lists, then
    // the figure gathered by the statistics.
    table.setCellInteger(row, 4, static_cast<std::int32_t>(open_.size()));
    table.setCellInteger(row, 5, statistics_->openedRequests());
    table.setCellInteger(row, 6, static_cast<std::int32_t>(satisfied_.size()));
    table.setCellInteger(row, 7, statistics_->satisfiedRequests());
    table.setCellInteger(row, 8, openCapacity());
    table.setCellInteger(row, 9, statistics_->openedCapacity());
    table.setCellInteger(row, 10, mediatedCapacity());
    table.setCellInteger(row, 11, statistics_->mediatedCapacity());
    // The sums in columns 12 and 15 include times still running, while the means and deviations
    // beside them come from booked times alone; sum and mean therefore need not agree.
    table.setCellTime(row, 12, mediationTimeSoFar());
    table.setCellTime(row, 13, statistics_->mediationTimes().mean());
    table.setCellTime(row, 14, statistics_->mediationTimes().deviation());
    table.setCellTime(row, 15, stayTimeSoFar());
    table.setCellTime(row, 16, statistics_->stayTimes().mean());
    table.setCellTime(row, 17, statistics_->stayTimes().deviation());
}

// Serves a waiting request as a broker without a control would. It goes past the import control,
// so a control may call it without being asked again, and does not count the request a second time
// if it keeps waiting.
void ResBroker::doStandardImport(ResImporter& importer) {
    ServiceRequestList* request = importer.request();
    if (request && !BrokerMatching::context().isBusy() && holdsOpen(*request))
        mediateNow(*request, false);
}

// A request that is already satisfied is left alone; `withdrawRequest` ends one in either state.
void ResBroker::forgetOpenRequest(ResImporter& importer) {
    ServiceRequestList* request = importer.request();
    if (request && holdsOpen(*request))
        releaseRequest(*request);
}

void ResBroker::releaseRequest(ServiceRequestList& request) {
    // Must come before `takeOut`: a stay is booked only while the request is still found in
    // `satisfied_`.
    bookStay(request);
    takeOut(request);
    // The list is moved out of the request, because it is still needed after the request is
    // deleted.
    std::vector<BrokerExporter*> freed = request.takeMediatedExporters();
    // An observer may delete an exporter's object when it hears of it, a worker's as it comes
    // home on its release: the object stays until the broker is done with its record, and is
    // offered to nobody meanwhile.
    for (BrokerExporter* record : freed)
        record->exporter().owner().raiseBusyCount();
    for (BrokerExporter* record : freed)
        record->exporter().release(request);
    // All exporters have let go of the request by now, and no observer is told before it is gone,
    // so observers see the whole capacity back and cannot come upon a half released request.
    delete &request;
    for (BrokerExporter* record : freed)
        record->exporter().notifyAvailabilityObservers();
    // Goes to the exporter's own broker, which may be another than the one holding the request. An
    // object deleted by an observer meanwhile is not offered.
    for (BrokerExporter* record : freed)
        if (!record->exporter().owner().hasFlag(NwObj::flagDeleted))
            record->exporter().broker()->exporterFreed(*record);
    for (BrokerExporter* record : freed)
        KeptInUse::release(record->exporter().owner());
    ServiceRequestList::recycle(std::move(freed));
}

void ResBroker::withdrawRequest(ResImporter& importer) {
    if (ServiceRequestList* request = importer.request())
        releaseRequest(*request);
}

// Called for after a priority change. Which list holds the request must be found out before it is
// taken out; a request in neither list is not filed at all.
void ResBroker::reorderRequest(ServiceRequestList& request) {
    const bool satisfied = holdsSatisfied(request);
    if (takeOut(request))
        insertByPriority(satisfied ? satisfied_ : open_, request);
}

void ResBroker::resubmitRequest(ServiceRequestList& request) {
    if (!holdsOpen(request))
        return;
    // The waiting starts anew even if no mediation follows, as during a matching or outside a run.
    // The import control is not asked here.
    request.initWaitTimes();
    if (!BrokerMatching::context().isBusy() && handsOut())
        mediateNow(request, true);
}

void ResBroker::releaseExporterFromRequest(ServiceRequestList& request, BrokerExporter& record) {
    // Booked first, while the request is still listed as satisfied; below it goes back to `open_`.
    bookStay(request);
    request.removeMediatedExporter(record);
    record.exporter().release(request);
    // A request this broker does not hold loses the exporter but is not filed here. The freed
    // exporter is not offered by this method: that is left to the caller, which may want the
    // capacity itself, as `takeBack` does.
    if (takeOut(request)) {
        insertByPriority(open_, request);
        countOpened(request);
    }
    record.exporter().notifyAvailabilityObservers();
}

// Does nothing for a waiting request, so callers may use it without checking the state.
void ResBroker::bookStay(const ServiceRequestList& request) {
    const std::optional<double> now = countingTime();
    if (statistics_ && now && holdsSatisfied(request))
        statistics_->bookStay(request, *now);
}

bool ResBroker::holdsSatisfied(const ServiceRequestList& request) const {
    return std::find(satisfied_.begin(), satisfied_.end(), &request) != satisfied_.end();
}

bool ResBroker::holdsOpen(const ServiceRequestList& request) const {
    return std::find(open_.begin(), open_.end(), &request) != open_.end();
}

void ResBroker::addExporter(ResExporter& exporter) {
    // Held by pointer, so the record keeps its address when `exporters_` grows; supplier lists and
    // grants point to it.
    exporters_.push_back(std::make_unique<BrokerExporter>(exporter));
    // Filed before it is offered, since mediation finds exporters through the supplier lists and
    // would miss this one.
    fileExporter(*exporters_.back());
    exporterFreed(*exporters_.back());
}

void ResBroker::removeExporter(ResExporter& exporter) {
    auto entry = std::find_if(exporters_.begin(), exporters_.end(),
                              [&](const auto& record) { return &record->exporter() == &exporter; });
    if (entry == exporters_.end())
        return;
    // Unfiled first, so that what its requests' importers give back meanwhile is never
    // offered back to it.
    unfileExporter(**entry);
    // The record must still exist here: its requests are told one by one and refer to it.
    withdrawExporter(**entry);
    // Looked up again instead of erased through `entry`: importers told above may have changed
    // `exporters_` and made the iterator invalid.
    std::erase_if(exporters_, [&](const auto& record) { return &record->exporter() == &exporter; });
}

void ResBroker::refileExporter(BrokerExporter& record) {
    fileAnew(record);
    exporterFreed(record);
}

// Files the record under the services its exporter has now. Unlike `refileExporter` it does not
// offer the capacity, so waiting requests are not served by it.
void ResBroker::fileAnew(BrokerExporter& record) {
    unfileExporter(record);
    fileExporter(record);
}

bool ResBroker::reaches(ResBroker& broker) {
    if (&broker == this)
        return true;
    // Not the mediation's own list: a member may ask while a mediation walks it.
    std::vector<ResBroker*> reached;
    collectGraph(true, reached);
    return std::find(reached.begin(), reached.end(), &broker) != reached.end();
}

void ResBroker::exporterFreed(BrokerExporter& record, bool allowControl) {
    // Nothing to offer; callers may therefore report an exporter without looking at its state
    // first.
    if (!record.exporter().isAvailableForMediation() || record.freeCapacity() == 0)
        return;
    BrokerMatching& matching = BrokerMatching::context();
    if (matching.isBusy()) {
        matching.deferExporter(record, allowControl);
        return;
    }
    // The export control has the first say: once it is queued, no request is served from here.
    // `allowControl` false skips it, so that the offer is made by the broker itself.
    if (allowControl && queueExportControl(record))
        return;
    BrokerMatching::Scope offer(BrokerMatching::matching);
    // Requests waiting at this broker come before those of the brokers that lead to it, whatever
    // their priorities.
    offerToOpenRequests();
    // Only a broker that others lead to walks the graph.
    if (node_->predecessors().empty())
        return;
    std::vector<ResBroker*> before;
    collectGraph(false, before);
    // Starts at 1 because entry 0 is this broker, which has just been served, and stops as soon as
    // the exporter has nothing left.
    for (std::size_t i = 1; i < before.size() && record.freeCapacity() > 0; ++i)
        before[i]->offerToOpenRequests();
}

void ResBroker::withdrawExporter(BrokerExporter& record) {
    // Each request told in turn; telling one may end another's grants too.
    while (record.hasGrants())
        takeExporterOutOf(*record.grants().front().request, record);
}

void ResBroker::returnGrantsFor(BrokerExporter& record, const Node& station) {
    // What the requests' importers ask meanwhile waits until the exporter has been offered.
    const BrokerMatching::Scope offer(BrokerMatching::matching);
    const auto grantedHere = [&]() -> ServiceRequestList* {
        for (const BrokerExporter::Grant& grant : record.grants())
            if (&grant.request->importer().owner() == &station)
                return grant.request;
        return nullptr;
    };
    // Searched from the start each time, since taking one request out may change the other grants
    // too. The exporter is offered once, after the last of them.
    while (ServiceRequestList* request = grantedHere())
        takeExporterOutOf(*request, record);
    exporterFreed(record);
}

void ResBroker::takeExporterOutOf(ServiceRequestList& request, BrokerExporter& record) {
    ResImporter& importer = request.importer();
    // What the exporter tells its observers may delete the station, which stays until its
    // importer is told.
    const BrokerMatching::Hold told;
    BrokerMatching::context().keep(importer.owner());
    // Use of the units is given up first, while the request still knows the exporter.
    request.releaseUsage();
    // The request waits again in the lists of the broker its importer asked, which may be
    // another one that reaches this broker's exporters.
    ResBroker* holder = importer.broker();
    if (!holder)
        holder = this;
    holder->releaseExporterFromRequest(request, record);
    // Told after the books are in order, so that the importer finds its request waiting and may
    // withdraw it or ask anew.
    importer.serviceWithdrawn(record);
    // Nothing else frees capacity for what the request lost: another exporter's free capacity
    // serves it now, unless its importer gave it up and asked anew.
    if (ServiceRequestList* left = importer.request())
        holder->rematch(*left);
}

void ResBroker::rematch(ServiceRequestList& request) {
    BrokerMatching& matching = BrokerMatching::context();
    // Deferred by importer, not by request: the request may have ended by the time the matching is
    // over.
    if (matching.isBusy()) {
        matching.deferRematch(request.importer());
        return;
    }
    // Only a request that has lost something and still waits is tried; one that was served or
    // given up meanwhile needs nothing.
    if (request.requestedServices().empty() || !holdsOpen(request))
        return;
    if (!handsOut())
        return;
    BrokerMatching::Scope offer(BrokerMatching::matching);
    const BrokerMatching::Hold granted;
    // The control takes the request on, or leaves it waiting.
    if (!queueImportControl(request) && mediate(request))
        moveToSatisfied(request);
}

// Looks at this broker alone, not at those it reaches, and answers in order of priority. A service
// name not in the string table, or supplied by nobody here, gives an empty list.
std::vector<ResExporter*> ResBroker::exportersForService(std::string_view service) const {
    std::vector<ResExporter*> found;
    const ZYQ_TableStringEntry* entry = ZYQ_TableStringEntry::find(std::string(service).c_str());
    if (const ServiceSupplier* supplier = entry ? supplierOf(*entry) : nullptr)
        for (BrokerExporter* record : supplier->suppliers)
            if (record->exporter().isAvailableForMediation(false) && record->freeCapacity() > 0)
                found.push_back(&record->exporter());
    return found;
}

// Tries to cover the request and commits the grants, but leaves moving it between the lists to the
// caller. A request that lost single services regains exactly those; otherwise the alternatives
// are tried in their order.
bool ResBroker::mediate(ServiceRequestList& request) {
    // `reach_` is refilled here and then read by `take` and `preemptableFor`, which are valid only
    // during a mediation.
    collectGraph(true, reach_);
    const std::vector<ImporterService>& lost = request.requestedServices();
    if (!lost.empty()) {
        // What was taken back comes from free capacity alone; the alternative chosen stands.
        for (const ImporterService& service : lost)
            request.noteAvailable(service,
                                  std::min(freeCapacityFor(service.name, reach_), service.amount));
        // Kept to spare the grants their allocation.
        static std::vector<TrialGrant> regained;
        regained.clear();
        // All or nothing: the cover is planned first, so a failure leaves no grant behind and the
        // request goes on waiting with what it still holds.
        if (!coverServices(lost, reach_, regained))
            return false;
        // The exporters from this index on are new. With two held and one regained, `tellGranted`
        // starts at 2 and does not assign the first two again.
        const std::size_t held = request.mediatedExporters().size();
        for (const TrialGrant& grant : regained) {
            grant.record->commit(request, grant.service, grant.amount);
            request.addMediatedExporter(*grant.record);
        }
        request.noteCommitted();
        tellGranted(request, held);
        return true;
    }
    const std::int32_t priority = request.importer().priority();
    const ResImporter::Alternatives& alternatives = request.importer().alternatives();
    // Free capacity first; only when no alternative can be had from it are grants taken back.
    // Given exporters are asked for what they have free; nobody else's grants are taken back.
    const bool mayPreempt = !BrokerMatching::context().isRestricted();
    // Every alternative is tried from free capacity before any grant is taken back, so a later
    // alternative that is free wins over an earlier one that would interrupt somebody.
    for (const bool preempting : {false, true}) {
        if (preempting && !mayPreempt)
            break;
        for (std::size_t index = 0; index < alternatives.size(); ++index) {
            const std::vector<ImporterService>& services = alternatives[index].services();
            // Every service is looked at, so that each waiting record learns what is there.
            bool covered = true;
            for (const ImporterService& service : services) {
                std::int32_t capacity = freeCapacityFor(service.name, reach_);
                // With an amount of 4, 1 free and 3 held by requests that yield, the capacity is 4
                // and the service counts as covered. What could be taken back is not noted as
                // available.
                if (preempting)
                    capacity += preemptableFor(service.name, priority);
                else
                    request.noteAvailable(service, std::min(capacity, service.amount));
                // Services are weighed singly here: for an exporter with 3 free and two services
                // of 2 each, both look covered, and only `take` finds that the second gets 1.
                covered = covered && capacity >= service.amount;
            }
            if (!covered)
                continue;
            // The exporters a request already held were told when they granted it.
            const std::size_t held = request.mediatedExporters().size();
            if (take(request, services, preempting)) {
                request.setChosenIndex(static_cast<std::int32_t>(index));
                request.noteCommitted();
                tellGranted(request, held);
                return true;
            }
            // Services sharing one exporter were counted twice: nothing is kept.
            for (BrokerExporter* record : request.takeMediatedExporters())
                record->exporter().broker()->exporterFreed(*record);
            return false;
        }
    }
    return false;
}

// Commits as it goes, unlike `coverServices`. When it answers false the request holds part of what
// it needs, and `mediate` must give that back.
bool ResBroker::take(ServiceRequestList& request, const std::vector<ImporterService>& services,
                     bool preempting) {
    const std::int32_t priority = request.importer().priority();
    for (const ImporterService& service : services) {
        const std::int32_t missing =
            offerExporters(reach_, service, [&](BrokerExporter& record, std::int32_t wanted) {
                // Others are interrupted only if this exporter's free capacity does not do.
                // `takeBack` may also end with less than wanted, so the amount is worked out
                // afterwards.
                if (preempting && record.freeCapacity() < wanted)
                    takeBack(record, priority, wanted);
                const std::int32_t taken = std::min(wanted, record.freeCapacity());
                if (taken > 0) {
                    record.commit(request, service.name, taken);
                    request.addMediatedExporter(record);
                }
                return taken;
            });
        if (missing > 0)
            return false;
    }
    return true;
}

// Grants for other services of the same exporter count too, since its capacity is not divided by
// service. The restriction to given exporters need not be checked: under it `mediate` does not get
// this far.
std::int32_t ResBroker::preemptableFor(const ZYQ_TableString& service,
                                       std::int32_t priority) const {
    std::int32_t capacity = 0;
    for (const ResBroker* broker : reach_)
        if (const ServiceSupplier* supplier = broker->supplierOf(*service.getEntry()))
            for (const BrokerExporter* record : supplier->suppliers)
                if (record->exporter().isAvailableForMediation())
                    for (const BrokerExporter::Grant& grant : record->grants())
                        if (yieldsTo(grant.request->importer(), priority))
                            capacity += grant.amount;
    return capacity;
}

bool ResBroker::yieldsTo(const ResImporter& holder, std::int32_t priority) {
    // Strictly lower: a holder of equal priority keeps its grant, so two equal requests cannot
    // take an exporter from each other in turn.
    return holder.hasFlag(ResImporter::interruptible) && holder.priority() < priority;
}

void ResBroker::takeBack(BrokerExporter& record, std::int32_t priority, std::int32_t needed) {
    // Lowest priority first, the earliest grant first among equals.
    while (record.freeCapacity() < needed) {
        // Chosen afresh on each pass, as the grants change with each one taken. For a priority of
        // 5, a need of 3, nothing free and grants of 2 at priorities 1 and 2, the first pass frees
        // 2, which is too little, and the second brings it to 4.
        const BrokerExporter::Grant* lowest = nullptr;
        for (const BrokerExporter::Grant& grant : record.grants())
            if (yieldsTo(grant.request->importer(), priority) &&
                (!lowest ||
                 grant.request->importer().priority() < lowest->request->importer().priority()))
                lowest = &grant;
        if (!lowest)
            return;
        // The request is taken from the grant at once: `lowest` points into the record's grants,
        // and releasing the exporter below removes that entry.
        ServiceRequestList& holder = *lowest->request;
        const BrokerMatching::Hold told;
        BrokerMatching::context().keep(holder.importer().owner());
        // The job the holder's units serve stops with the one taken.
        holder.releaseUsage();
        ResBroker* holderBroker = holder.importer().broker();
        // The holder's own broker puts it back among the waiting requests. Without a broker there
        // is no list to put it in, and the exporter is just struck off.
        if (holderBroker)
            holderBroker->releaseExporterFromRequest(holder, record);
        else
            holder.removeMediatedExporter(record);
        holder.importer().serviceWithdrawn(record);
    }
}

// Adds up what exporters in these brokers have free for one service. An exporter of two services
// is counted in full for both, so sums for different services must not be added together.
std::int32_t ResBroker::freeCapacityFor(const ZYQ_TableString& service,
                                        const std::vector<ResBroker*>& brokers) {
    const BrokerMatching& matching = BrokerMatching::context();
    std::int32_t free = 0;
    for (const ResBroker* broker : brokers)
        if (const ServiceSupplier* supplier = broker->supplierOf(*service.getEntry()))
            for (const BrokerExporter* record : supplier->suppliers)
                if (record->exporter().isAvailableForMediation() &&
                    matching.admits(record->exporter()))
                    free += record->freeCapacity();
    return free;
}

// Serves the importer from the exporters the caller names instead of by mediation. It refuses when
// the request already holds exporters, and takes an empty list of engagements as done.
bool ResBroker::engage(ResImporter& importer, const std::vector<Engagement>& engagements) {
    ServiceRequestList* request = importer.request();
    if (request && !request->mediatedExporters().empty())
        return false;
    if (engagements.empty())
        return true;
    const ResImporter::Alternatives& alternatives = importer.alternatives();
    std::vector<TrialGrant> grants;
    for (std::size_t index = 0; index < alternatives.size(); ++index) {
        grants.clear();
        bool covered = true;
        for (const ImporterService& service : alternatives[index].services()) {
            std::int32_t missing = service.amount;
            for (const Engagement& engagement : engagements) {
                BrokerExporter* record = engagement.exporter->record();
                // Skips an engagement that does not fit: the exporter has no record, the service
                // is another one or no longer offered, or the exporter is not available.
                if (missing <= 0 || !record || engagement.service != service.name ||
                    !engagement.exporter->offers(service.name) ||
                    !engagement.exporter->isAvailableForMediation())
                    continue;
                std::int32_t free = record->freeCapacity();
                for (const TrialGrant& taken : grants)
                    if (taken.record == record)
                        free -= taken.amount;
                // With 5 missing, an engagement of 3 and 4 free, 3 are planned and 2 are left for
                // the next engagement of that service.
                const std::int32_t amount = std::min({missing, engagement.amount, free});
                if (amount <= 0)
                    continue;
                grants.push_back({record, service.name, amount});
                missing -= amount;
            }
            covered = covered && missing <= 0;
            if (!covered)
                break;
        }
        if (!covered)
            continue;
        // Made only once an alternative is covered whole, so a failed attempt leaves neither a
        // request nor a grant behind.
        if (!request)
            request = new ServiceRequestList(importer, nullptr, nullptr, nullptr);
        for (const TrialGrant& grant : grants) {
            grant.record->commit(*request, grant.service, grant.amount);
            request->addMediatedExporter(*grant.record);
        }
        request->setChosenIndex(static_cast<std::int32_t>(index));
        request->noteCommitted();
        const BrokerMatching::Hold granted;
        // From index 0, because the request held no exporter on entry and all of them are new.
        tellGranted(*request, 0);
        // Works for a new request as well: it is in neither list yet, so taking it out does
        // nothing and it is filed as satisfied.
        moveToSatisfied(*request);
        return true;
    }
    return false;
}

// A trial run that commits nothing. On true, `grants` holds the plan for the first alternative
// that can be covered; on false it is empty. The plan holds only as long as no capacity changes.
bool ResBroker::tryImport(const ResImporter& importer, const std::vector<ResBroker*>& brokers,
                          std::vector<TrialGrant>& grants) {
    for (const ServiceAlternative& alternative : importer.alternatives()) {
        grants.clear();
        if (coverServices(alternative.services(), brokers, grants))
            return true;
    }
    grants.clear();
    return false;
}

const ServiceSupplier* ResBroker::supplierOf(const ZYQ_TableStringEntry& service) const {
    // The binary search needs `services_` sorted by `byNameId`, which `fileExporter` keeps up. The
    // pointer answered is good until a service is next added or removed.
    auto found = std::lower_bound(services_.begin(), services_.end(), &service, byNameId);
    return found != services_.end() && found->name.getEntry() == &service ? &*found : nullptr;
}

// `services_` is ordered for the search by entry, not by text, so the sorted view is a list of
// pointers of its own. They too hold only until `services_` changes.
std::vector<const ServiceSupplier*> ResBroker::servicesByName() const {
    std::vector<const ServiceSupplier*> sorted;
    sorted.reserve(services_.size());
    for (const ServiceSupplier& supplier : services_)
        sorted.push_back(&supplier);
    std::sort(sorted.begin(), sorted.end(), [](const ServiceSupplier* a, const ServiceSupplier* b) {
        return std::strcmp(a->text(), b->text()) < 0;
    });
    return sorted;
}

// Capacity is handed out only under a controller that is not being reset.
bool ResBroker::handsOut() const {
    const EventCtl* controller = node_->getEventCtl();
    return controller && !controller->hasFlag(EventCtl::flagResetting);
}

void ResBroker::offerToOpenRequests() {
    if (!handsOut())
        return;
    // Requests made and capacity freed meanwhile are held back until the offer is done.
    for (std::size_t i = 0; i < open_.size();) {
        // A served request leaves `open_` and the next one slides into its place, so the index
        // moves on only past a request that keeps waiting. With A, B, C and B served, C is next at
        // index 1.
        ServiceRequestList& request = *open_[i];
        const BrokerMatching::Hold granted;
        // The control takes the request on, or leaves it waiting.
        if (queueImportControl(request) || !mediate(request)) {
            ++i;
            continue;
        }
        moveToSatisfied(request);
    }
}

// True means only that the control has been queued; the request is not served yet and stays in
// `open_`. False, when no control resolves, leaves the mediation to the caller.
bool ResBroker::queueImportControl(ServiceRequestList& request) {
    MethodCore* method = ControlMethod::resolve(importControl_, importControlText, *node_);
    if (!method)
        return false;
    Interpreter::queueCallWithArgsFirst(*method, node_, request.unit(),
                                        ControlMethod::requestArguments(request));
    return true;
}

bool ResBroker::queueExportControl(BrokerExporter& record) {
    if (exportControl_.isVoid())
        return false;
    // Outside a run, or while it is reset, the control is not asked and nothing is offered.
    const EventCtl* controller = node_->getEventCtl();
    // Answering true makes `exporterFreed` stop there, as if a control had taken the exporter on.
    if (!controller || controller->hasFlag(EventCtl::flagResetting))
        return true;
    MethodCore* method = ControlMethod::resolve(exportControl_, exportControlText, *node_);
    // A control that is set but does not resolve to a method counts as none, and the broker makes
    // the offer itself.
    if (!method)
        return false;
    Interpreter::Arguments arguments;
    TransientObject* exporter = TransientObject::allocate();
    exporter->setObject(&record.exporter().owner());
    arguments.push_back(exporter);
    Interpreter::queueCallWithArgsLast(*method, node_, nullptr, std::move(arguments));
    return true;
}

void ResBroker::tellGranted(ServiceRequestList& request, std::size_t first) {
    BrokerMatching& matching = BrokerMatching::context();
    // The importer's object and all granting ones are kept before the first is told, because what
    // one assignment sets off could otherwise delete an object that is still to be told.
    matching.keep(request.importer().owner());
    const std::vector<BrokerExporter*>& granting = request.mediatedExporters();
    for (std::size_t i = first; i < granting.size(); ++i)
        matching.keep(granting[i]->exporter().owner());
    for (std::size_t i = first; i < granting.size(); ++i)
        granting[i]->exporter().assign(request);
}

void ResBroker::moveToSatisfied(ServiceRequestList& request) {
    takeOut(request);
    insertByPriority(satisfied_, request);
    // Booked while the request's time stamp still tells when it was made.
    if (const std::optional<double> now = countingTime(); statistics_ && now)
        statistics_->bookSatisfied(request, *now);
    // Comes last: the importer may end the request in answer, so nothing may touch it afterwards.
    request.importer().servicesComplete();
}

// Unlists the request without deleting it; that stays with the caller. False tells that this
// broker holds it in neither list.
bool ResBroker::takeOut(const ServiceRequestList& request) {
    for (std::vector<ServiceRequestList*>* list : {&open_, &satisfied_}) {
        if (auto entry = std::find(list->begin(), list->end(), &request); entry != list->end()) {
            list->erase(entry);
            return true;
        }
    }
    return false;
}

void ResBroker::fileExporter(BrokerExporter& record) {
    for (const ExporterService& service : record.exporter().services()) {
        auto entry =
            std::lower_bound(services_.begin(), services_.end(), service.name.getEntry(), byNameId);
        if (entry == services_.end() || entry->name != service.name) {
            // Inserted where the search ended, which keeps `services_` sorted for `supplierOf`.
            entry = services_.insert(entry, ServiceSupplier(service.name));
            if (statistics_)
                statistics_->addService(service.name);
        }
        // An exporter of several services is entered under each of them, by priority, so its one
        // record stands in several lists.
        insertByPriority(entry->suppliers, record);
    }
}

// Expects the exporter to have its new priority already. Lists without the record are left alone,
// and no capacity is offered.
void ResBroker::reorderExporter(BrokerExporter& record) {
    for (ServiceSupplier& supplier : services_)
        if (std::erase(supplier.suppliers, &record) > 0)
            insertByPriority(supplier.suppliers, record);
}

void ResBroker::unfileExporter(const BrokerExporter& record) {
    for (ServiceSupplier& supplier : services_)
        std::erase(supplier.suppliers, &record);
    // A service without suppliers is dropped, so a supplier found by `supplierOf` has at least one
    // exporter.
    std::erase_if(services_,
                  [](const ServiceSupplier& supplier) { return supplier.suppliers.empty(); });
}
