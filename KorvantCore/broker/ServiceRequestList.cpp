/*
 * Carries an importer's request for services from its creation to its end: which exporters serve
 * it, which kind of usage they are charged with, and how long each service has been waited for.
 * Exporters are gathered in one list, and the units each one gives are summed from the grants in
 * its own record, so usage must be closed before those grants are removed. Waiting times are kept
 * per service across all alternatives and follow the reports of availability, commitment and loss.
 * Request records and their vectors are pooled for reuse.
 */
#include "KorvantCore/broker/ServiceRequestList.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/broker/ServiceAlternative.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/units/MatToken.h"

#include <algorithm>

namespace {

// Never destroyed: records still kept when the process ends stay reachable.
std::vector<void*>& freeRequestRecords() {
    static auto* records = new std::vector<void*>;
    return *records;
}

// Emptied vectors kept for reuse, so that a request made in every run takes its buffers from
// here instead of allocating them. Never destroyed, as the records' list.
template <class T> class SpareBuffers {
public:
    static std::vector<T> take() {
        std::vector<std::vector<T>>& spares = list();
        if (spares.empty())
            return {};
        std::vector<T> buffer = std::move(spares.back());
        spares.pop_back();
        return buffer;
    }
    static void give(std::vector<T>& buffer) {
        std::vector<std::vector<T>>& spares = list();
        // A vector without a buffer would save no allocation, and a full pool takes no more. In
        // both cases the vector stays with the caller, whose destructor frees it.
        if (buffer.capacity() == 0 || spares.size() >= ServiceRequestList::maxFreeRecords)
            return;
        // Clearing drops the elements but keeps the capacity, which is what the next taker is
        // after.
        buffer.clear();
        if (spares.capacity() == 0)
            spares.reserve(64);
        spares.push_back(std::move(buffer));
    }
    static std::size_t count() { return list().size(); }

private:
    static std::vector<std::vector<T>>& list() {
        static auto* spares = new std::vector<std::vector<T>>;
        return *spares;
    }
};

using SpareExporterBuffers = SpareBuffers<BrokerExporter*>;
using SpareWaitBuffers = SpareBuffers<ServiceWithWaitingTime>;

} // namespace

std::size_t ServiceRequestList::spareBufferCount() {
    return SpareExporterBuffers::count() + SpareWaitBuffers::count();
}

// Counterpart of takeMediatedExporters: once the caller is done with the vector it got there, its
// buffer can return to the pool here.
void ServiceRequestList::recycle(std::vector<BrokerExporter*>&& exporters) {
    SpareExporterBuffers::give(exporters);
}

void* ServiceRequestList::operator new(std::size_t size) {
    std::vector<void*>& records = freeRequestRecords();
    // Pooled records have exactly the size of this class, so a request for another size, as from a
    // derived class, goes to the global heap. The delete operator makes the same size test, which
    // keeps foreign sizes out of the pool.
    if (size != sizeof(ServiceRequestList) || records.empty())
        return ::operator new(size);
    void* record = records.back();
    records.pop_back();
    return record;
}

void ServiceRequestList::operator delete(void* record, std::size_t size) {
    std::vector<void*>& records = freeRequestRecords();
    if (size != sizeof(ServiceRequestList) || records.size() >= maxFreeRecords) {
        ::operator delete(record);
        return;
    }
    if (records.capacity() == 0)
        records.reserve(64);
    records.push_back(record);
}

std::size_t ServiceRequestList::freeRecordCount() {
    return freeRequestRecords().size();
}

ServiceRequestList::ServiceRequestList(ResImporter& importer, MatToken* unit,
                                       const char* settingUpFor, EventCtl* controller)
    : importer_(&importer), waitTimes_(SpareWaitBuffers::take()),
      mediated_(SpareExporterBuffers::take()) {
    importer.setRequest(this);
    setUnit(unit);
    setController(controller);
    if (settingUpFor)
        settingUpFor_ = settingUpFor;
    if (controller)
        statTime_ = controller->absoluteTime();
    // Reads the importer's alternatives, so importer_ must be set by now.
    initWaitTimes();
}

ServiceRequestList::~ServiceRequestList() {
    // The destructor itself calls neither usageEnds nor unitsReturned; those calls are made by
    // takeMediatedExporters and removeMediatedExporter.
    for (BrokerExporter* record : mediated_)
        record->removeTask(*this);
    if (importer_)
        importer_->setRequest(nullptr);
    if (unit_)
        unit_->forgetIt();
    if (controller_)
        controller_->forgetIt();
    // A record dropped while its model loads is no longer found by the grants naming it.
    if (savedNumber_ != 0)
        ObjFileReader::forgetSavedRecord(savedNumber_, this);
    // The buffers go last, because giving away mediated_ empties the list the loop above walks
    // through.
    SpareExporterBuffers::give(mediated_);
    SpareWaitBuffers::give(waitTimes_);
}

MatToken* ServiceRequestList::unit() const {
    return unit_ ? static_cast<MatToken*>(unit_->getOLObject()) : nullptr;
}

// The link held so far is given up before the new one is taken, so each getObjLink here is matched
// by one forgetIt, the last of them in the destructor.
void ServiceRequestList::setUnit(MatToken* unit) {
    if (unit_)
        unit_->forgetIt();
    unit_ = unit ? unit->getObjLink() : nullptr;
}

EventCtl* ServiceRequestList::controller() const {
    return controller_ ? static_cast<EventCtl*>(controller_->getOLObject()) : nullptr;
}

void ServiceRequestList::setController(EventCtl* controller) {
    if (controller_)
        controller_->forgetIt();
    controller_ = controller ? controller->getObjLink() : nullptr;
}

// The index is checked against the alternatives as they are now, so a choice can become invalid
// when the importer's list gets shorter. A negative index counts as no choice.
bool ServiceRequestList::hasValidChoice() const {
    return chosenIndex_ >= 0 &&
           chosenIndex_ < static_cast<std::int32_t>(importer_->alternatives().size());
}

std::int32_t ServiceRequestList::chosenAlternativeAmount() const {
    return hasValidChoice() ? importer_->alternatives()[chosenIndex_].totalAmount() : 0;
}

// The weakest exporter sets the pace: efficiencies of 100, 80 and 50 percent give 0.5. Without
// exporters the factor is 1.
double ServiceRequestList::efficiencyFactor() const {
    if (mediated_.empty())
        return 1.0;
    double least = mediated_.front()->exporter().efficiency();
    for (const BrokerExporter* record : mediated_)
        least = std::min(least, record->exporter().efficiency());
    return least / 100.0;
}

// Reckons as if the given exporter were in the list as well: a factor of 0.8 and an exporter at 60
// percent give 0.6.
double ServiceRequestList::efficiencyFactorWith(const BrokerExporter& left) const {
    return std::min(efficiencyFactor(), left.exporter().efficiency() / 100.0);
}

std::int32_t ServiceRequestList::maxAlternativeAmount() const {
    std::int32_t largest = 0;
    for (const ServiceAlternative& alternative : importer_->alternatives())
        largest = std::max(largest, alternative.totalAmount());
    return largest;
}

// An exporter is listed once however many services it grants. Its units are summed over all its
// grants to the request, so a second entry would report them twice.
void ServiceRequestList::addMediatedExporter(BrokerExporter& record) {
    if (std::find(mediated_.begin(), mediated_.end(), &record) == mediated_.end())
        mediated_.push_back(&record);
}

namespace {

// The units of the exporter's grants to the request.
std::int32_t unitsGrantedTo(const BrokerExporter& record, const ServiceRequestList& request) {
    // One record can hold several grants to the same request, and grants to others beside them: 2
    // and 3 units for this request make 5, whatever the others hold.
    std::int32_t units = 0;
    for (const BrokerExporter::Grant& grant : record.grants())
        if (grant.request == &request)
            units += grant.amount;
    return units;
}

} // namespace

// The lost services and the units in use are both read from the record's grants, so these steps
// come before removeTask.
void ServiceRequestList::removeMediatedExporter(BrokerExporter& record) {
    for (const BrokerExporter::Grant& grant : record.grants())
        if (grant.request == this)
            noteTakenBack(grant.service, grant.amount);
    if (usage_ != 0)
        record.exporter().usageEnds(usage_, unitsGrantedTo(record, *this));
    record.exporter().unitsReturned(record.removeTask(*this));
    std::erase(mediated_, &record);
}

// At most one kind of usage is open at a time: asking for the current kind changes nothing,
// another kind ends the old one first. Zero stands for no open usage.
void ServiceRequestList::accumulateUsage(int kind) {
    if (usage_ == kind)
        return;
    releaseUsage();
    usage_ = kind;
    for (BrokerExporter* record : mediated_)
        record->exporter().usageBegins(kind, unitsGrantedTo(*record, *this));
}

// A request in set-up passes to processing with a single usageEnds call of kind 4 per exporter, in
// place of ending kind 1 and beginning kind 2. From then on usage_ is 2, so the later release ends
// processing. From any other state the ordinary change of kind applies.
void ServiceRequestList::continueUsageForProcessing() {
    constexpr int setUpKind = 1;
    constexpr int processingKind = 2;
    constexpr int setUpToProcessing = 4;
    if (usage_ != setUpKind) {
        accumulateUsage(processingKind);
        return;
    }
    for (BrokerExporter* record : mediated_)
        record->exporter().usageEnds(setUpToProcessing, unitsGrantedTo(*record, *this));
    usage_ = processingKind;
}

void ServiceRequestList::releaseUsage() {
    if (usage_ == 0)
        return;
    for (BrokerExporter* record : mediated_)
        record->exporter().usageEnds(usage_, unitsGrantedTo(*record, *this));
    usage_ = 0;
}

// Usage is released first, while the list and the grants still tell how many units each exporter
// had in use. The swap leaves the request without exporters and hands the buffer to the caller.
// Unlike removeMediatedExporter, this notes no service as lost.
std::vector<BrokerExporter*> ServiceRequestList::takeMediatedExporters() {
    releaseUsage();
    for (BrokerExporter* record : mediated_)
        record->exporter().unitsReturned(record->removeTask(*this));
    std::vector<BrokerExporter*> taken;
    taken.swap(mediated_);
    return taken;
}

// Without a controller the time is 0.
double ServiceRequestList::now() const {
    const EventCtl* running = controller();
    return running ? running->absoluteTime() : 0;
}

// The pointer leads into waitTimes_ and holds only until that vector grows. It is null for a
// service without a record.
ServiceWithWaitingTime* ServiceRequestList::waitRecordOf(const ZYQ_TableString& service) {
    auto found =
        std::find_if(waitTimes_.begin(), waitTimes_.end(),
                     [&](const ServiceWithWaitingTime& record) { return record.name == service; });
    return found == waitTimes_.end() ? nullptr : &*found;
}

void ServiceRequestList::initWaitTimes() {
    for (const ServiceAlternative& alternative : importer_->alternatives())
        for (const ImporterService& service : alternative.services()) {
            // Alternatives naming the same service share one record with the largest amount: if
            // one asks for 2 and another for 5, maxAmount is 5.
            if (ServiceWithWaitingTime* record = waitRecordOf(service.name))
                record->maxAmount = std::max(record->maxAmount, service.amount);
            else
                waitTimes_.emplace_back(service.name, service.amount);
        }
}

// Take a service with a maxAmount of 5. An alternative asking for 2 with 1 available starts the
// wait and records 1; with 3 available it records 2, yet a running wait goes on. Only an
// alternative asking for the full 5, with at least 5 available, ends it.
void ServiceRequestList::noteAvailable(const ImporterService& service, std::int32_t available) {
    ServiceWithWaitingTime* record = waitRecordOf(service.name);
    if (!record)
        return;
    if (available < service.amount) {
        record->startWaiting(now());
        record->amount = available;
        return;
    }
    record->amount = service.amount;
    // A smaller amount than the largest asked does not end the wait.
    if (record->maxAmount == service.amount)
        record->endWaiting(now());
}

void ServiceRequestList::noteCommitted() {
    // Whatever was taken back has been obtained again.
    requestedServices_.clear();
    // Read once, so that all waits end at the same moment. The loop covers the services of every
    // alternative, not just the chosen one.
    const double time = now();
    for (const ServiceAlternative& alternative : importer_->alternatives())
        for (const ImporterService& service : alternative.services())
            if (ServiceWithWaitingTime* record = waitRecordOf(service.name)) {
                record->amount = service.amount;
                record->endWaiting(time);
            }
}

void ServiceRequestList::noteTakenBack(const ZYQ_TableString& service, std::int32_t amount) {
    // The request is not whole again until it has obtained what it lost.
    auto lost = std::find_if(requestedServices_.begin(), requestedServices_.end(),
                             [&](const ImporterService& entry) { return entry.name == service; });
    // Losses of one service add up in a single entry until noteCommitted clears the list: 2 units
    // and then 3 leave an entry of 5.
    if (lost == requestedServices_.end())
        requestedServices_.emplace_back(service, amount);
    else
        lost->amount += amount;
    // The wait starts anew at the loss, and the amount at hand falls by what was taken.
    if (ServiceWithWaitingTime* record = waitRecordOf(service)) {
        record->startWaiting(now());
        record->amount -= amount;
    }
}
