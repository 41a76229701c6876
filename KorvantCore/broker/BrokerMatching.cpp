/*
 * Queues broker work that arises while other broker work runs and replays it when the outermost
 * Scope ends. A Scope sets its bit in activities_, the defer functions fill three queues, and the
 * destructor that finds no bit left starts workOff, which calls back into ResBroker. Kept objects
 * form a stack of their own, which a Hold unwinds down to the height it found. The queues hold
 * plain pointers to importers and records, so forget must run before one of these dies.
 */
#include "KorvantCore/broker/BrokerMatching.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/objects/KeptInUse.h"
#include "KorvantCore/units/MatToken.h"

#include <algorithm>

namespace {

// Room for the requests and exporters one cascade of grants holds back; the queues double
// beyond it.
constexpr std::size_t initialDeferredRoom = 16;

} // namespace

BrokerMatching::BrokerMatching() {
    requests_.reserve(initialDeferredRoom);
    exporters_.reserve(initialDeferredRoom);
    rematches_.reserve(initialDeferredRoom);
    kept_.reserve(initialDeferredRoom);
}

BrokerMatching& BrokerMatching::context() {
    // Never destroyed: records still held when the process ends stay reachable.
    static auto* matching = new BrokerMatching;
    return *matching;
}

// entered_ is computed before the body sets the bit, so a nested Scope of the same activity knows
// the bit is not its own. Example: mediating gives 1, a matching Scope inside it 3; the inner end
// leaves 1, the outer end 0, and only then is the queued work run.
BrokerMatching::Scope::Scope(Activity activity)
    : activity_(activity), entered_((context().activities_ & activity) == 0) {
    context().activities_ |= activity;
}

BrokerMatching::Scope::~Scope() {
    BrokerMatching& matching = context();
    if (entered_)
        matching.activities_ &= ~activity_;
    if (matching.activities_ == 0)
        matching.workOff();
}

BrokerMatching::Hold::Hold() : mark_(context().kept_.size()) {}

BrokerMatching::Hold::~Hold() {
    // Finishing a deletion may keep and give up objects of its own above the mark.
    std::vector<NwObj*>& kept = context().kept_;
    // The size is read afresh on each turn and the entry leaves the stack before its release, so a
    // Hold nested in that release cannot give up the same entry again. With mark 2 and five
    // entries, indexes 4, 3 and 2 go.
    while (kept.size() > mark_) {
        NwObj* object = kept.back();
        kept.pop_back();
        KeptInUse::release(*object);
    }
}

// One entry stands for one raised busy count. There is no check for duplicates: an object kept
// twice is also released twice.
void BrokerMatching::keep(NwObj& object) {
    object.raiseBusyCount();
    kept_.push_back(&object);
}

// Controller and unit are stored as links and looked up again at replay. The text is copied, as
// the caller's buffer may be gone by then, and the flag keeps a null setup type apart from an
// empty one.
void BrokerMatching::deferRequest(ResImporter& importer, EventCtl* controller, MatToken* unit,
                                  const char* setupType) {
    requests_.push_back({&importer, controller ? controller->getObjLink() : nullptr,
                         unit ? unit->getObjLink() : nullptr, setupType ? setupType : "",
                         setupType != nullptr});
}

void BrokerMatching::deferExporter(BrokerExporter& record, bool allowControl) {
    auto held =
        std::find_if(exporters_.begin(), exporters_.end(),
                     [&](const DeferredExporter& entry) { return entry.record == &record; });
    // A record already queued keeps its place, and the permissions are joined by "or": false
    // followed by true ends as true, and a later false does not take it back.
    if (held != exporters_.end()) {
        held->allowControl = held->allowControl || allowControl;
        return;
    }
    exporters_.push_back({&record, allowControl});
}

void BrokerMatching::deferRematch(ResImporter& importer) {
    if (std::find(rematches_.begin(), rematches_.end(), &importer) == rematches_.end())
        rematches_.push_back(&importer);
}

void BrokerMatching::forget(const ResImporter& importer) {
    std::erase(rematches_, &importer);
    std::erase_if(requests_, [&](DeferredRequest& request) {
        if (request.importer != &importer)
            return false;
        // DeferredRequest has no destructor that gives up its links, so this must happen before
        // the entry is erased.
        release(request);
        return true;
    });
}

void BrokerMatching::forget(const BrokerExporter& record) {
    std::erase_if(exporters_,
                  [&](const DeferredExporter& entry) { return entry.record == &record; });
}

// kept_ is left alone because its entries belong to Holds still on the stack, which release them
// on leaving. If workOff is running, its loop finds the queues empty and stops.
void BrokerMatching::reset() {
    for (DeferredRequest& request : requests_)
        release(request);
    requests_.clear();
    exporters_.clear();
    rematches_.clear();
    activities_ = 0;
    clearRestriction();
}

void BrokerMatching::restrictTo(const std::vector<ResExporter*>& exporters) {
    // The flag is separate from the list, so restricting to an empty list admits no exporter at
    // all, while clearing the restriction admits every one.
    restricted_ = true;
    admitted_.assign(exporters.begin(), exporters.end());
}

void BrokerMatching::clearRestriction() {
    restricted_ = false;
    admitted_.clear();
}

bool BrokerMatching::admits(const ResExporter& exporter) const {
    return !restricted_ ||
           std::find(admitted_.begin(), admitted_.end(), &exporter) != admitted_.end();
}

// The pointers are not nulled, so this may run only once per entry.
void BrokerMatching::release(DeferredRequest& request) {
    for (ObjLink* link : {request.controller, request.unit})
        if (link)
            link->forgetIt();
}

void BrokerMatching::workOff() {
    // The operations run below mark their own activities and come back here; the outermost
    // call alone works the queues off.
    if (workingOff_)
        return;
    workingOff_ = true;
    // Takes one entry per turn and then checks the queues again from the top. With requests A and
    // B and exporter X queued, X runs first, then B; if B frees exporter Y, Y comes before A.
    while (!exporters_.empty() || !rematches_.empty() || !requests_.empty()) {
        if (!exporters_.empty()) {
            // Copied and popped before the call, which may push to this vector and move its
            // storage.
            const DeferredExporter entry = exporters_.back();
            exporters_.pop_back();
            if (ResBroker* broker = entry.record->exporter().broker())
                broker->exporterFreed(*entry.record, entry.allowControl);
            continue;
        }
        if (!rematches_.empty()) {
            ResImporter& importer = *rematches_.back();
            rematches_.pop_back();
            ResBroker* broker = importer.broker();
            if (ServiceRequestList* request = importer.request(); request && broker)
                broker->rematch(*request);
            continue;
        }
        DeferredRequest request = std::move(requests_.back());
        requests_.pop_back();
        // The objects must be fetched before release gives up the links they are reached through.
        auto* controller = request.controller
                               ? static_cast<EventCtl*>(request.controller->getOLObject())
                               : nullptr;
        auto* unit = request.unit ? static_cast<MatToken*>(request.unit->getOLObject()) : nullptr;
        ResImporter& importer = *request.importer;
        const std::string setupType = std::move(request.setupType);
        const bool hasSetupType = request.hasSetupType;
        release(request);
        if (ResBroker* broker = importer.broker())
            broker->requestImport(controller, unit, hasSetupType ? setupType.c_str() : nullptr,
                                  importer);
    }
    workingOff_ = false;
}
