#include "KorvantCore/transport/NwWorkerPool.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/broker/workerGPS.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/StationStateStripe.h"
#include "KorvantCore/carriers/WorkerPointArrayCarrier.h"
#include "KorvantCore/elements/ShiftManager.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/infoflow/NwShift.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/KeptInUse.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/NwFootPath.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/WorkerCreationTable.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/UiApplication.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace {

namespace NwWorkerPoolMember {
enum Id : std::int32_t {
    brokerPath = 1,
    partsBuffer = 2,
    jobOrdersInPoolOnly = 3,
    workersCanWorkRemotely = 4,
    travelMode = 5,
    pause = 6,
    unplanned = 7,
    getCreationTable = 8,
    setCreationTable = 9,
    getOlderCreationTable = 10,
    setOlderCreationTable = 11,
    getAssignedWorkersTable = 12,
    averageTraveledDistance = 13,
    workersCanBeam = 14,
    available = 15,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(brokerPath, "BrokerPath", english, dtPath).writable(),
    member(brokerPath, "BrokerPfad", german, dtPath).writable(),
    member(partsBuffer, "PartsBuffer", english, dtPath).writable(),
    member(partsBuffer, "TeilePuffer", german, dtPath).writable(),
    member(jobOrdersInPoolOnly, "GetJobOrdersInPoolOnly", english, dtBoolean).writable(),
    member(jobOrdersInPoolOnly, "ArbeitsaufträgeNurImPoolHolen", german, dtBoolean).writable(),
    member(workersCanWorkRemotely, "WorkersCanWorkRemotely", english, dtBoolean).writable(),
    member(workersCanWorkRemotely, "WerkerKönnenFernArbeiten", german, dtBoolean).writable(),
    member(travelMode, "WorkersTravelMode", english, dtString).writable(),
    member(travelMode, "WerkerBewegungsart", german, dtString).writable(),
    member(pause, "Pause", both, dtBoolean).writable(),
    member(available, "Available", outdated, dtBoolean).writable().help("Pause"),
    member(available, "Verfügbar", outdated, dtBoolean).writable().help("Pause"),
    member(unplanned, "Unplanned", english, dtBoolean).writable(),
    member(unplanned, "Ungeplant", german, dtBoolean).writable(),
    member(getCreationTable, "getCreationTable", english, dtVoid).method().args({dtAny}, 1).help("(CreationTable:table)"),
    member(getCreationTable, "holeErzeugungsTabelle", german, dtVoid).method().args({dtAny}, 1).help("(Werkererzeugungstabelle:table)"),
    member(setCreationTable, "setCreationTable", english, dtVoid).method().args({dtAny}, 1).help("(CreationTable:table)"),
    member(setCreationTable, "setzeErzeugungsTabelle", german, dtVoid).method().args({dtAny}, 1).help("(Werkererzeugungstabelle:table)"),
    member(getOlderCreationTable, "getWorkerCreationTable", outdated, dtVoid).method().args({dtAny}, 1),
    member(getOlderCreationTable, "holeWerkerErzeugungsTabelle", outdated, dtVoid).method().args({dtAny}, 1),
    member(setOlderCreationTable, "setWorkerCreationTable", outdated, dtVoid).method().args({dtAny}, 1),
    member(setOlderCreationTable, "setzeWerkerErzeugungsTabelle", outdated, dtVoid).method().args({dtAny}, 1),
    member(getAssignedWorkersTable, "getAssignedWorkersTable", english, dtVoid).method().args({dtAny}, 1).help("(AssignedWorkers:table)"),
    member(getAssignedWorkersTable, "holeZugewieseneWerkerTabelle", german, dtVoid).method().args({dtAny}, 1).help("(ZugewieseneWerker:table)"),
    member(averageTraveledDistance, "StatAverageTraveledDistance", english, dtLength),
    member(averageTraveledDistance, "StatDurchschnittWegstrecke", german, dtLength),
    member(workersCanBeam, "WorkersCanBeam", outdated, dtBoolean).writable(),
    member(workersCanBeam, "WerkerKönnenBeamen", outdated, dtBoolean).writable(),
    endOfRows(NwWorkerPool::members),
};
// clang-format on
} // namespace NwWorkerPoolMember

constexpr std::uint8_t everyOwnPoolValue = 0x3f;

constexpr TableColumnSpec::Row assignedWorkersColumns[] = {
    {1, ListDataType::ldtObject, 35, "Werker", "Worker"},
};
constexpr TableColumnSpec::Row workingWorkersColumns[] = {
    {1, ListDataType::ldtObject, -1, "Werker", "Worker"},
    {2, ListDataType::ldtObject, -1, "Standort", "Location"},
    {3, ListDataType::ldtObject, -1, "Ziel", "Target"},
    {4, ListDataType::ldtString, -1, "Dienst", "Service"},
};

// The names of the travel modes, English first.
constexpr struct {
    std::uint8_t mode;
    const char* name;
} travelModeNames[] = {
    {NwWorkerPool::freeMovement, "Move freely"},
    {NwWorkerPool::footpaths, "Footpaths"},
    {NwWorkerPool::footpathsAndBeaming, "Footpaths and beaming"},
    {NwWorkerPool::freeMovement, "Frei bewegen"},
    {NwWorkerPool::footpaths, "Fußwege"},
    {NwWorkerPool::footpathsAndBeaming, "Fußwege und Beamen"},
};

const char* travelModeName(std::uint8_t mode) {
    for (const auto& row : travelModeNames)
        if (row.mode == mode)
            return row.name;
    return "";
}

// -1 for a name of no mode.
int travelModeNamed(const char* name) {
    for (const auto& row : travelModeNames)
        if (name && compareNamesNoCase(row.name, name) == 0)
            return row.mode;
    return -1;
}

bool isWorkerClassObject(const NwObj& object) {
    return object.getClass() == NwWorker::Class() && object.isClass();
}

// 8676 naming the worker whose grant holds the broker path.
std::string brokerPathHeldText(const NwWorker& holder) {
    return ResExporter::brokerPathInUseText(holder.exporter().owner());
}

// The broker's name in the pool's own frame, else its path; empty for a broker placed nowhere.
std::string droppedBrokerPath(const NwObj& broker, const NwObj& pool) {
    return broker.location() == pool.location() ? std::string(broker.getName())
                                                : broker.getPath().value_or("");
}

} // namespace

XQHRuntimeClass NwWorkerPool::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "NwWorkerPool",
                                                   sizeof(NwWorkerPool)};
const ClassFactory::Registration NwWorkerPool::factory = {
    "NwWorkerPool", "NwWorkerPool",
    [](int mode) -> NwObj* { return new NwWorkerPool(nullptr, mode); }};
constinit MemberTable NwWorkerPool::members("NwWorkerPool", NwWorkerPoolMember::rows);

NwWorkerPool::NwWorkerPool(NwWorkerPool* templateObject, int mode) : Node(templateObject, mode) {
    if (templateObject) {
        brokerPath_ = templateObject->brokerPath_;
        partsBuffer_ = templateObject->partsBuffer_;
        creationTable_ = templateObject->creationTable_;
        jobOrdersInPoolOnly_ = templateObject->jobOrdersInPoolOnly_;
        workersCanWorkRemotely_ = templateObject->workersCanWorkRemotely_;
        travelMode_ = templateObject->travelMode_;
        workerKind_ = templateObject->workerKind_;
        ownValues_ = mode == modeNewClass    ? everyOwnPoolValue
                     : mode == modeDuplicate ? templateObject->ownValues_
                                             : 0;
        return;
    }
    if (mode == modeCopy)
        return;
    auto carrier = std::make_unique<WorkerPointArrayCarrier>(*this, nullptr, modeNewClass);
    // Workers at home wait in the pool for their next job.
    carrier->setActive(false);
    setCarrier(std::move(carrier));
    setName(ClassKeywords::displayName(ClassKeywords::workerPoolName).c_str(), 4);
    selectIconByNameId(iconNameId);
}

NwWorkerPool::~NwWorkerPool() {
    // The observers of the workers that go with it may delete it or use it: it is going
    // already, and what they do ends no use that would delete it again.
    raiseBusyCount();
    while (!assignedWorkers_.empty()) {
        NwWorker* worker = assignedWorkers_.back();
        assignedWorkers_.pop_back();
        worker->exporter().setPool(nullptr);
        if (worker->busyCount() == 0) {
            worker->destroyNow();
            continue;
        }
        letWorkerInUseGo(*worker);
        worker->deleteObject();
    }
    lowerBusyCount();
    if (heldBackRoot_)
        heldBackRoot_->forgetIt();
    if (hasFlag(flagDeleted))
        refreshAllWorkerRoutes();
}

void NwWorkerPool::prepareDelete(TolvaneObject* root) {
    Node::prepareDelete(root);
    // A worker in use away from home holds the deletion around the pool back, as one at home
    // does: its step may still use the frame's objects. A Destructor Control may change the list.
    for (std::size_t i = assignedWorkers_.size(); root != this && i-- > 0;)
        if (i < assignedWorkers_.size()) {
            NwWorker* worker = assignedWorkers_[i];
            if (worker->busyCount() > 0 && !worker->hasFlag(flagDeleted))
                worker->prepareDelete(root);
        }
    if (root == this || busyCount() == 0 || heldBackRoot_ || !root->isKindOf(NwObj::Class()))
        return;
    root->raiseBusyCount();
    heldBackRoot_ = static_cast<NwObj*>(root)->getObjLink();
}

void NwWorkerPool::finishDelete() {
    ObjLink* held = std::exchange(heldBackRoot_, nullptr);
    if (!held) {
        Node::finishDelete();
        return;
    }
    auto* root = static_cast<NwObj*>(held->getOLObject());
    held->forgetIt();
    if (root)
        KeptInUse::release(*root);
}

void NwWorkerPool::refreshWorkerRoutes() {
    forEachWorker([](NwWorker& worker) { worker.exporter().walk().refreshRoute(); });
}

void NwWorkerPool::refreshAllWorkerRoutes() {
    NwObjFolder* root = NwObjFolder::rootFolder();
    const int state = Palete::modelState();
    if (!root || state == Palete::modelLoading || state == Palete::modelUnloading)
        return;
    root->visitWith([](NwObj* object) {
        if (object->isKindOf(Class()) && !object->hasFlag(flagDeleted)) {
            auto& pool = static_cast<NwWorkerPool&>(*object);
            const KeptInUse inUse(pool);
            pool.refreshWorkerRoutes();
        }
        return true;
    });
}

void NwWorkerPool::letWorkerInUseGo(NwWorker& worker) {
    removeWorker(worker);
    worker.exporter().setPool(nullptr);
    worker.leavePlace();
    if (worker.location() == this)
        worker.setLocation(nullptr);
}

const XQHRuntimeClass* NwWorkerPool::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwWorkerPool::cloneObject(int mode) {
    return new NwWorkerPool(this, mode);
}

// Settings

std::uint32_t NwWorkerPool::setBrokerPath(const PathVar& path) {
    return takeBrokerPath(path) ? ResExporter::brokerPathInUseMessage : 0;
}

const NwWorker* NwWorkerPool::takeBrokerPath(const PathVar& path) {
    if (path == brokerPath_ && ownsValue(ownBrokerPath))
        return nullptr;
    if (const NwWorker* holder = exportingWorker())
        return holder;
    KeptInUse self(*this);
    ownValues_ |= ownBrokerPath;
    auto take = [&path](NwWorkerPool& pool) {
        pool.brokerPath_ = path;
        pool.forEachWorker([](NwWorker& worker) { worker.exporter().registerAtPoolBroker(); });
    };
    take(*this);
    handDown(ownBrokerPath, take);
    return nullptr;
}

std::uint32_t NwWorkerPool::followOrigin(OwnValue value) {
    const NwObj* from = origin();
    if (!from || !from->isKindOf(Class()) || !ownsValue(value))
        return 0;
    const auto& source = static_cast<const NwWorkerPool&>(*from);
    switch (value) {
    case ownBrokerPath:
        if (const std::uint32_t refused = setBrokerPath(source.brokerPath_))
            return refused;
        break;
    case ownPartsBuffer:
        setPartsBuffer(source.partsBuffer_);
        break;
    case ownCreationTable:
        setCreationTable(source.creationTable_);
        break;
    case ownJobOrdersInPool:
        setGetJobOrdersInPoolOnly(source.jobOrdersInPoolOnly_);
        break;
    case ownRemoteWork:
        setWorkersCanWorkRemotely(source.workersCanWorkRemotely_);
        break;
    case ownTravelMode:
        setTravelMode(source.travelMode_);
        break;
    }
    ownValues_ &= static_cast<std::uint8_t>(~value);
    return 0;
}

const NwWorker* NwWorkerPool::exportingWorker() const {
    for (auto worker = assignedWorkers_.rbegin(); worker != assignedWorkers_.rend(); ++worker) {
        const BrokerExporter* record = (*worker)->exporter().record();
        if (record && record->hasGrants())
            return *worker;
    }
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (const NwWorkerPool* derived = derivedPoolAt(i);
            derived && !derived->ownsValue(ownBrokerPath))
            if (const NwWorker* worker = derived->exportingWorker())
                return worker;
    return nullptr;
}

std::string NwWorkerPool::brokerPathLockedReason() const {
    const NwWorker* worker = exportingWorker();
    return worker ? brokerPathHeldText(*worker) : std::string();
}

NwWorkerPool* NwWorkerPool::derivedPoolAt(std::int32_t index) const {
    NwObj* derived = derivativeAt(index);
    return derived && derived->isKindOf(Class()) ? static_cast<NwWorkerPool*>(derived) : nullptr;
}

void NwWorkerPool::setPartsBuffer(const PathVar& path) {
    ownValues_ |= ownPartsBuffer;
    auto take = [&path](NwWorkerPool& pool) { pool.partsBuffer_ = path; };
    take(*this);
    handDown(ownPartsBuffer, take);
}

void NwWorkerPool::setGetJobOrdersInPoolOnly(bool on) {
    KeptInUse self(*this);
    ownValues_ |= ownJobOrdersInPool;
    const bool changed = jobOrdersInPoolOnly_ != on;
    const bool released = jobOrdersInPoolOnly_ && !on;
    auto take = [on](NwWorkerPool& pool) { pool.jobOrdersInPoolOnly_ = on; };
    take(*this);
    // Whether a worker away from home may be mediated depends on it.
    if (changed)
        notifyWorkerObservers();
    if (released)
        jobOrdersAnywhere();
    handDown(ownJobOrdersInPool, take);
}

void NwWorkerPool::notifyWorkerObservers() {
    KeptInUse self(*this);
    forEachWorker([](NwWorker& worker) { worker.notifyAvailabilityObservers(); });
}

void NwWorkerPool::jobOrdersAnywhere() {
    forEachWorker([](NwWorker& worker) {
        WorkerExporter& exporter = worker.exporter();
        if (!exporter.walk().isAtHome() && exporter.record() && !exporter.record()->hasGrants())
            exporter.findNewImporter();
    });
}

template <class Visit> void NwWorkerPool::forEachWorker(const Visit& visit) {
    const std::vector<NwWorker*> listed = assignedWorkers_;
    for (NwWorker* worker : listed) {
        if (hasFlag(flagDeleted))
            return;
        // One that left the list may be gone; one being deleted is told nothing more.
        if (std::find(assignedWorkers_.begin(), assignedWorkers_.end(), worker) ==
                assignedWorkers_.end() ||
            worker->hasFlag(flagDeleted))
            continue;
        KeptInUse told(*worker);
        visit(*worker);
    }
}

double NwWorkerPool::averageTraveledDistance() const {
    if (assignedWorkers_.empty())
        return 0;
    double sum = 0;
    for (NwWorker* worker : assignedWorkers_) {
        workerGPS& walk = worker->exporter().walk();
        walk.updateWalkPosition(worker->getEventCtl());
        sum += walk.traveled();
    }
    return sum / static_cast<double>(assignedWorkers_.size());
}

void NwWorkerPool::setWorkersCanWorkRemotely(bool on) {
    ownValues_ |= ownRemoteWork;
    auto take = [on](NwWorkerPool& pool) { pool.workersCanWorkRemotely_ = on; };
    take(*this);
    handDown(ownRemoteWork, take);
}

void NwWorkerPool::setTravelMode(std::uint8_t mode) {
    ownValues_ |= ownTravelMode;
    const std::uint8_t valid = std::min<std::uint8_t>(mode, footpathsAndBeaming);
    auto take = [valid](NwWorkerPool& pool) { pool.travelMode_ = valid; };
    take(*this);
    handDown(ownTravelMode, take);
}

void NwWorkerPool::setCreationTable(std::vector<WorkerCreationDataEntry> table) {
    ownValues_ |= ownCreationTable;
    creationTable_ = std::move(table);
    handDown(ownCreationTable,
             [this](NwWorkerPool& pool) { pool.creationTable_ = creationTable_; });
}

void NwWorkerPool::addWorkerClass(NwWorker& workerClass) {
    std::vector<WorkerCreationDataEntry> table = creationTable_;
    for (auto entry = table.rbegin(); entry != table.rend(); ++entry)
        if (entryWorker(*entry) == &workerClass && entry->speed < 0 && entry->efficiency < 0 &&
            !entry->shiftname && entry->services.empty()) {
            ++entry->amountOfWorkers;
            setCreationTable(std::move(table));
            return;
        }
    table.emplace_back(&workerClass);
    setCreationTable(std::move(table));
}

void NwWorkerPool::addDefaultWorkerClass() {
    if (auto* workerClass = static_cast<NwWorker*>(Palete::findInClassLibrary(NwWorker::Class())))
        addWorkerClass(*workerClass);
}

// Workers

std::int32_t NwWorkerPool::capacity() const {
    const auto* carrier = dynamic_cast<const ArrayCarrier*>(getCarrier());
    return carrier ? static_cast<std::int32_t>(carrier->xDim() * carrier->yDim()) : 0;
}

void NwWorkerPool::addPlace() {
    if (auto* carrier = dynamic_cast<ArrayCarrier*>(getCarrier())) {
        std::string error;
        carrier->setDimensions(1, capacity() + 1, error);
    }
}

NwObj* NwWorkerPool::entryWorker(const WorkerCreationDataEntry& entry) const {
    return entry.templateWorker.isVoid() ? nullptr
                                         : entry.templateWorker.resolveObject(getLocation());
}

void NwWorkerPool::sizeForCreation() {
    auto* carrier = dynamic_cast<ArrayCarrier*>(getCarrier());
    if (!carrier)
        return;
    std::int64_t places = carrier->unitCount();
    for (const WorkerCreationDataEntry& entry : creationTable_)
        if (entry.amountOfWorkers > 0 && entryWorker(entry))
            places += entry.amountOfWorkers;
    places = std::max<std::int64_t>(places, 1);
    if (places != capacity()) {
        std::string error;
        carrier->setDimensions(1, places, error);
    }
}

std::uint32_t NwWorkerPool::createWorkers(const WorkerCreationDataEntry& entry) {
    if (entry.amountOfWorkers <= 0)
        return 0;
    NwObj* found = entryWorker(entry);
    if (!found)
        return 0;
    if (!isWorkerClassObject(*found)) {
        const std::string worker = entry.templateWorker.getPath().value_or(found->getName());
        const std::string pool = getPath().value_or(getName());
        ResMessage::loadUtf8With2(notAWorkerClassMessage, MsgArg::fromString(worker.c_str()),
                                  MsgArg::fromString(pool.c_str()))
            .reportErrorUtf8();
        return notAWorkerClassMessage;
    }
    for (std::int32_t i = 0; i < entry.amountOfWorkers; ++i)
        createWorkerFrom(static_cast<NwWorker&>(*found), &entry);
    return 0;
}

NwWorker* NwWorkerPool::createWorkerFrom(NwWorker& workerClass,
                                         const WorkerCreationDataEntry* entry) {
    // Workers made in bulk leave no copy records behind, as units of a source do.
    NwObj::setCreatingUnitsInBulk(true);
    NwObj* made = workerClass.cloneObject(modeDerive);
    NwObj::setCreatingUnitsInBulk(false);
    if (!made)
        return nullptr;
    made->resetLinks();
    auto& worker = static_cast<NwWorker&>(*made);
    addWorker(worker);
    worker.exporter().walk().startAtPool(*this);
    worker.exporter().walk().setCanMoveFreely(travelMode_ == freeMovement);
    if (workerKind_ != 0)
        worker.exporter().walk().setFlowGroup(workerKind_);
    if (entry)
        entry->applyTo(worker.exporter());
    if (!insertUnit(worker, nullptr, -1, MatToken::transferByInsert)) {
        worker.deleteObject();
        return nullptr;
    }
    worker.exporter().registerAtPoolBroker();
    EventCtl* controller = getEventCtl();
    if (controller) {
        worker.resetStatistics(*controller);
        worker.exporter().startFailures(*controller);
    }
    worker.runConstructorCtrl();
    if (const ShiftManager* link = shiftLink()) {
        if (link->inPause())
            worker.exporter().shiftLink().beginPause(controller, -1);
        else if (link->inUnplanned())
            worker.exporter().shiftLink().beginUnplanned(controller, -1);
    }
    return &worker;
}

ShiftManager* NwWorkerPool::shiftLink() const {
    auto* carrier = dynamic_cast<ArrayCarrier*>(getCarrier());
    return carrier ? &carrier->shiftLink() : nullptr;
}

std::uint32_t NwWorkerPool::stateFlags() const {
    const ShiftManager* link = shiftLink();
    if (!link)
        return 0;
    return link->inUnplanned() ? unplannedState : link->inPause() ? pausedState : 0;
}

void NwWorkerPool::drawStatusStripe(const DrawRecord& record, std::int32_t size,
                                    std::int32_t inset) {
    const std::optional<Rect> area = getIconRect(true);
    if (!record.dc || !area)
        return;
    StationStateStripe::draw(*record.dc, {area->left, area->top}, size, inset, stateFlags());
}

void NwWorkerPool::shiftMember(MemberAccess& request) {
    ShiftManager* link = shiftLink();
    if (!link)
        return;
    KeptInUse self(*this);
    // The shift link answers by the member's name, which is the same there.
    if (request.mode == MemberAccess::assignment)
        forEachWorker(
            [&request](NwWorker& worker) { worker.exporter().shiftLink().accessMember(request); });
    link->accessMember(request);
}

bool NwWorkerPool::changeShiftState(int kind, bool on, double delay, bool initial) {
    KeptInUse self(*this);
    const bool changed = Node::changeShiftState(kind, on, delay, initial);
    const ShiftManager* link = shiftLink();
    const NwShift* calendar = link ? link->shiftCalendar() : nullptr;
    const std::string shift = calendar ? calendar->currentShift() : std::string();
    forEachWorker([&](NwWorker& worker) {
        WorkerExporter& exporter = worker.exporter();
        const bool wasOperational = exporter.isOperational();
        if (exporter.shiftChanged(kind == NwShift::pauseTime, on, delay, shift) && !on &&
            !wasOperational && exporter.isOperational() && worker.controls())
            worker.controls()->callAvailableControl(&worker);
    });
    return changed;
}

void NwWorkerPool::setWorkersShiftState(WorkerShiftState state) {
    KeptInUse self(*this);
    forEachWorker([state](NwWorker& worker) {
        ShiftManager& link = worker.exporter().shiftLink();
        EventCtl* controller = worker.getEventCtl();
        switch (state) {
        case WorkerShiftState::none:
            link.endPause(controller, false);
            break;
        case WorkerShiftState::unplanned:
            if (!link.inUnplanned()) {
                link.endPause(controller, false);
                link.beginUnplanned(controller, -1);
            }
            break;
        case WorkerShiftState::paused:
            if (link.inUnplanned())
                link.endPause(controller, false);
            link.beginPause(controller, -1);
            break;
        }
    });
}

void NwWorkerPool::pauseWorkersOfOtherShifts(const std::string& shift) {
    KeptInUse self(*this);
    forEachWorker([&shift](NwWorker& worker) {
        ShiftManager& link = worker.exporter().shiftLink();
        if (worker.exporter().worksInShift(shift))
            return;
        link.changeState(true, true, -1, false);
        link.changeState(false, true, -1, false);
    });
}

void NwWorkerPool::withdrawWorkersOfShift(bool ofShift, const std::string& shift) {
    KeptInUse self(*this);
    forEachWorker([&](NwWorker& worker) {
        if (!ofShift || worker.exporter().worksInShift(shift))
            worker.exporter().withdrawForShift();
    });
}

void NwWorkerPool::addWorker(NwWorker& worker) {
    if (NwWorkerPool* previous = worker.exporter().pool(); previous && previous != this)
        previous->removeWorker(worker);
    worker.exporter().setPool(this);
    if (std::find(assignedWorkers_.begin(), assignedWorkers_.end(), &worker) ==
        assignedWorkers_.end())
        assignedWorkers_.push_back(&worker);
}

bool NwWorkerPool::listsWorker(const NwWorker& worker) const {
    return std::find(assignedWorkers_.begin(), assignedWorkers_.end(), &worker) !=
           assignedWorkers_.end();
}

void NwWorkerPool::removeWorker(NwWorker& worker) {
    auto found = std::find(assignedWorkers_.begin(), assignedWorkers_.end(), &worker);
    if (found == assignedWorkers_.end())
        return;
    // The last entry takes the place of the one that leaves.
    *found = assignedWorkers_.back();
    assignedWorkers_.pop_back();
}

void NwWorkerPool::takeBackWorker(NwWorker& worker) {
    addWorker(worker);
    if (capacity() < static_cast<std::int32_t>(assignedWorkers_.size()))
        addPlace();
    worker.exporter().registerAtPoolBroker();
}

bool NwWorkerPool::checkNewSuccessorArc(NwArc* arc, Refusal& refusal) {
    return Node::checkNewSuccessorArc(arc, refusal) &&
           NwFootPath::checkWalkingConnector(*arc, refusal);
}

void NwWorkerPool::takeHome(NwWorker& worker) {
    if (worker.stationNode() != this)
        insertUnit(worker, nullptr, -1, MatToken::transferByMove);
    if (worker.carriedCount() > 0 && worker.exporter().shiftLink().inUnplanned())
        unloadIntoPartsBuffer(worker);
}

void NwWorkerPool::unloadIntoPartsBuffer(NwWorker& worker) {
    NwObj* buffer = partsBuffer_.isVoid() ? nullptr : partsBuffer_.resolveObject(getLocation());
    if (!MatCarrier::carrierOf(buffer)) {
        ResMessage::loadUtf8With1(noPartsBufferMessage, MsgArg::fromString(getName()))
            .reportErrorUtf8();
        return;
    }
    EventCtl* controller = getEventCtl();
    for (std::uint32_t i = 0; i < worker.carriedCount(); ++i)
        worker.carriedUnit(i)->scheduleEvent(controller, 0, MatToken::moveStepEventType, buffer,
                                             false);
}

bool NwWorkerPool::takeDrop(const std::vector<NwObj*>& dropped) {
    if (dropped.size() == 1 && dropped.front()->isKindOf(NwBroker::Class())) {
        PathVar path;
        path.assignText(droppedBrokerPath(*dropped.front(), *this).c_str());
        // An empty path would leave the broker the workers have for none at all.
        const bool taken = !path.isVoid() && setBrokerPath(path) == 0;
        UiApplication::beep(taken ? UiSound::standard : UiSound::warning);
        return true;
    }
    if (!std::all_of(dropped.begin(), dropped.end(),
                     [](const NwObj* object) { return isWorkerClassObject(*object); })) {
        UiApplication::beep(UiSound::error);
        return true;
    }
    for (NwObj* workerClass : dropped)
        addWorkerClass(static_cast<NwWorker&>(*workerClass));
    UiApplication::beep();
    return true;
}

std::string NwWorkerPool::dropHint(const std::vector<NwObj*>& dragged) const {
    if (dragged.size() == 1 && dragged.front()->isKindOf(NwBroker::Class()))
        return exportingWorker() || droppedBrokerPath(*dragged.front(), *this).empty()
                   ? std::string()
                   : loadResourceStringUtf8(setsTheBrokerHint);
    const bool workerClasses =
        !dragged.empty() && std::all_of(dragged.begin(), dragged.end(), [](const NwObj* object) {
            return isWorkerClassObject(*object);
        });
    return workerClasses ? loadResourceStringUtf8(addsTheWorkerHint) : std::string();
}

// The run

void NwWorkerPool::simReset(EventCtl& controller) {
    KeptInUse self(*this);
    forEachWorker([](NwWorker& worker) { worker.exporter().setAvailableForMediation(false); });
    while (!assignedWorkers_.empty()) {
        NwWorker& worker = *assignedWorkers_.back();
        // One deleted while still in use stays listed until its last use ends.
        if (worker.hasFlag(flagDeleted))
            letWorkerInUseGo(worker);
        else
            worker.deleteObject();
    }
    Node::simReset(controller);
}

void NwWorkerPool::simInit(EventCtl& controller) {
    Node::simInit(controller);
    if (!controller.isInitialized())
        return;
    sizeForCreation();
    for (const WorkerCreationDataEntry& entry : creationTable_)
        createWorkers(entry);
}

// Members

std::unique_ptr<MemberList> NwWorkerPool::memberTable() {
    return members.collectVisibleMembers(Node::memberTable());
}

bool NwWorkerPool::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return Node::canAddUserAttribute(name); });
}

bool NwWorkerPool::accessMember(MemberAccess& request) {
    // A member that tells the workers' observers answers on after they have been told.
    const KeptInUse self(*this);
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return Node::accessMember(request); });
}

bool NwWorkerPool::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool writing = request.mode == MemberAccess::assignment;
    switch (id) {
    case NwWorkerPoolMember::brokerPath:
        if (writing) {
            if (const NwWorker* holder = takeBrokerPath(PathVar::fromValue(*request.assigned)))
                result.setError(ResExporter::brokerPathInUseMessage,
                                brokerPathHeldText(*holder).c_str());
        } else {
            result.setObjectFromPath(&brokerPath_, getLocation());
            request.ownership = ownsValue(ownBrokerPath) ? 1 : 0;
        }
        return true;
    case NwWorkerPoolMember::partsBuffer:
        if (writing) {
            setPartsBuffer(PathVar::fromValue(*request.assigned));
        } else {
            result.setObjectFromPath(&partsBuffer_, getLocation());
            request.ownership = ownsValue(ownPartsBuffer) ? 1 : 0;
        }
        return true;
    case NwWorkerPoolMember::jobOrdersInPoolOnly:
        if (writing)
            setGetJobOrdersInPoolOnly(request.assigned->getBoolean());
        else
            result.setBoolean(jobOrdersInPoolOnly_);
        request.ownership = ownsValue(ownJobOrdersInPool) ? 1 : 0;
        return true;
    case NwWorkerPoolMember::workersCanWorkRemotely:
        if (writing)
            setWorkersCanWorkRemotely(request.assigned->getBoolean());
        else
            result.setBoolean(workersCanWorkRemotely_);
        request.ownership = ownsValue(ownRemoteWork) ? 1 : 0;
        return true;
    case NwWorkerPoolMember::travelMode:
        if (writing) {
            const int mode = travelModeNamed(request.assigned->getString());
            if (mode < 0)
                result.setErrorId(CommonMessages::outOfRange);
            else
                setTravelMode(static_cast<std::uint8_t>(mode));
        } else {
            result.setString(travelModeName(travelMode_));
        }
        request.ownership = ownsValue(ownTravelMode) ? 1 : 0;
        return true;
    case NwWorkerPoolMember::averageTraveledDistance:
        result.setLength(averageTraveledDistance());
        return true;
    case NwWorkerPoolMember::workersCanBeam:
        if (writing)
            setTravelMode(request.assigned->getBoolean() ? footpathsAndBeaming : footpaths);
        else
            result.setBoolean(travelMode_ == footpathsAndBeaming);
        request.ownership = ownsValue(ownTravelMode) ? 1 : 0;
        return true;
    case NwWorkerPoolMember::pause:
    case NwWorkerPoolMember::unplanned:
        shiftMember(request);
        return true;
    case NwWorkerPoolMember::available: {
        // The older value, the opposite of the pause, as the shift links' own.
        const ZYQ_TableString pauseName("Pause");
        MemberAccess pause = request;
        pause.name = pauseName.getEntry();
        TransientObject inverted;
        if (writing) {
            inverted.setBoolean(!request.assigned->getBoolean());
            pause.assigned = &inverted;
        }
        shiftMember(pause);
        if (!writing && result.getKind() == TransientObject::kindBoolean)
            result.setBoolean(!result.getBoolean());
        request.ownership = pause.ownership;
        return true;
    }
    case NwWorkerPoolMember::getCreationTable:
    case NwWorkerPoolMember::getOlderCreationTable:
    case NwWorkerPoolMember::setCreationTable:
    case NwWorkerPoolMember::setOlderCreationTable:
        creationTableMember(id, request);
        return true;
    case NwWorkerPoolMember::getAssignedWorkersTable:
        assignedWorkersMember(request);
        return true;
    default:
        return false;
    }
}

void NwWorkerPool::assignedWorkersMember(MemberAccess& request) const {
    List* table = request.argumentCount > 0 ? request.arguments[0]->getList() : nullptr;
    if (!table) {
        request.result->setErrorId(WorkerCreationTable::notATableMessage);
        return;
    }
    fillAssignedWorkersTable(*table);
}

void NwWorkerPool::fillAssignedWorkersTable(List& table) const {
    TableColumnSpec(&table, assignedWorkersColumns).applyIfNeeded(0);
    // A longer list of an earlier call would leave workers that are gone.
    table.deleteContents();
    std::int32_t row = 1;
    for (NwWorker* worker : assignedWorkers_) {
        TransientObject cell;
        cell.setObjectPath(worker);
        table.setCell(1, row++, cell, false);
    }
}

void NwWorkerPool::fillWorkingWorkersTable(List& table) {
    TableColumnSpec(&table, workingWorkersColumns).applyIfNeeded(0);
    table.deleteContents();
    std::int32_t row = 1;
    for (NwWorker* worker : assignedWorkers_) {
        WorkerExporter& exporter = worker->exporter();
        if (exporter.isIdle())
            continue;
        TransientObject cell;
        cell.setObjectPath(worker);
        table.setCell(1, row, cell, false);
        cell.setObjectPath(worker->location());
        table.setCell(2, row, cell, false);
        const workerGPS& walk = exporter.walk();
        NwObj* target = walk.routeSize() > 0 ? walk.routeNode(walk.routeSize() - 1) : nullptr;
        if (target && target->isKindOf(Node::Class())) {
            cell.setObjectPath(target);
            table.setCell(3, row, cell, false);
        }
        // Serving a request, the worker delivers under the service of its first grant.
        if (const BrokerExporter* record = exporter.record(); record && record->hasGrants())
            exporter.setDeliveryService(record->grants().front().service.getText());
        cell.setString(exporter.deliveryService().c_str());
        table.setCell(4, row, cell, false);
        ++row;
    }
}

void NwWorkerPool::creationTableMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const auto layout =
        id == NwWorkerPoolMember::getCreationTable || id == NwWorkerPoolMember::setCreationTable
            ? WorkerCreationTable::currentLayout
            : WorkerCreationTable::olderLayout;
    List* table = request.argumentCount > 0 ? request.arguments[0]->getList() : nullptr;
    if (!table) {
        result.setErrorId(WorkerCreationTable::notATableMessage);
        return;
    }
    if (id == NwWorkerPoolMember::getCreationTable ||
        id == NwWorkerPoolMember::getOlderCreationTable) {
        const bool german = modelLanguage == memberGerman;
        table->setName(
            (std::string(getName()) + (german ? ".ErzeugungsTabelle" : ".CreationTable")).c_str());
        WorkerCreationTable::fill(*table, creationTable_, layout, getLocation());
        return;
    }
    if (!WorkerCreationTable::fits(*table, layout)) {
        WorkerCreationTable::reportMismatch(*table, layout, result);
        return;
    }
    setCreationTable(WorkerCreationTable::read(*table, layout, getLocation()));
}
