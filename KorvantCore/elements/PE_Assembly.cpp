#include "KorvantCore/elements/PE_Assembly.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/blocks/NW_Store.h"
#include "KorvantCore/blocks/NwAssembler.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ReportMissingRelocation.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

XQHRuntimeClass PE_Assembly::myXQHRuntimeClass = {&PE_Spot::myXQHRuntimeClass, 0, 0, "PE_Assembly",
                                                  sizeof(PE_Assembly)};
std::int32_t PE_Assembly::classNumber = 0;

namespace PE_AssemblyMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(PE_Assembly::rowCont, "Cont", english, dtObject).observable().in(categorySimulation),
    member(PE_Assembly::rowCont, "Inhalt", german, dtObject).observable().in(categorySimulation),
    member(PE_Assembly::rowWaitingTimePerPredecessor, "statWaitingTimePerPredecessor", english, dtTime).method().in(categoryStatistics).args({dtInteger}, 1).help("Predecessor:integer"),
    member(PE_Assembly::rowWaitingTimePerPredecessor, "statWarteZeitProVorgänger", german, dtTime).method().in(categoryStatistics).args({dtInteger}, 1).help("Predecessor:integer"),
    member(PE_Assembly::rowWaitingTimePerPredecessor, "statWaitingTimePerPredessor", outdated, dtTime).method().in(categoryStatistics).args({dtInteger}, 1).help("statWaitingTimePerPredecessor"),
    member(PE_Assembly::rowWaitingTimePerPredecessor, "statWarteZeitProVorgaenger", outdated, dtTime).method().in(categoryStatistics).args({dtInteger}, 1).help("statWarteZeitProVorgänger"),
    member(PE_Assembly::rowWaitingTimeTable, "statWaitingTimeTable", english, dtVoid).method().in(categoryStatistics).args({dtTable}, 1).help("WaitingTimes:table"),
    member(PE_Assembly::rowWaitingTimeTable, "statWarteZeitTabelle", german, dtVoid).method().in(categoryStatistics).args({dtTable}, 1).help("WaitingTimes:table"),
    endOfRows(PE_Assembly::members),
};
// clang-format on
} // namespace PE_AssemblyMember

constinit MemberTable PE_Assembly::members("PE_Assembly", PE_AssemblyMember::rows);

namespace {

TolvaneObject* createAssembly() {
    return new PE_Assembly(nullptr);
}

MatToken* unitOf(const PE_Assembly::Part& part) {
    OLObject* object = part.link ? part.link->getOLObject() : nullptr;
    return object ? static_cast<MatToken*>(object) : nullptr;
}

void forget(PE_Assembly::Part& part) {
    if (part.link)
        part.link->forgetIt();
    part.link = nullptr;
}

void reportWithPath(std::uint32_t message, const NwObj* station) {
    const std::string path = station ? station->getPath().value_or("") : std::string();
    ResMessage::loadUtf8With1(message, MsgArg::fromString(path.c_str())).reportErrorUtf8();
}

} // namespace

const ElementFactory::Registration PE_Assembly::factory = {"PE_Assembly", createAssembly};

PE_Assembly::PE_Assembly(MatCarrier* carrier) : PE_Spot(carrier) {
    waiting_.reserve(4);
}

PE_Assembly::PE_Assembly(MatCarrier& carrier, const PE_Assembly& templateElement, int mode)
    : PE_Spot(&carrier, templateElement), waiting_(templateElement.waiting_),
      mainEnteringTime_(templateElement.mainEnteringTime_) {
    if (MatToken* unit = templateElement.main_) {
        main_ = copyOfUnit(*unit, mode);
        if (main_)
            holdUnit(*main_);
    }
    for (const Part& part : templateElement.parts_) {
        MatToken* unit = unitOf(part);
        if (!unit)
            continue;
        // A part loaded onto the main part is copied with it; only owned parts are copied here.
        MatToken* copy = part.byReference ? nullptr : copyOfUnit(*unit, mode);
        if (!copy)
            continue;
        holdUnit(*copy);
        parts_.push_back({part.predecessor, false, copy->getObjLink(), 0});
    }
}

PE_Assembly::~PE_Assembly() {
    destroyHeldUnits();
}

const XQHRuntimeClass* PE_Assembly::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t PE_Assembly::memUsage() const {
    std::size_t total = ProdElement::memUsage() - sizeof(ProdElement) + sizeof(PE_Assembly) +
                        parts_.capacity() * sizeof(Part) + waiting_.capacity() * sizeof(double);
    for (const Part& part : parts_)
        if (MatToken* unit = unitOf(part); unit && !part.byReference)
            total += unit->memUsage();
    if (requests_) {
        total += requests_->capacity() * sizeof(Request);
        for (const Request& request : *requests_)
            total += request.name.capacity();
    }
    return total;
}

std::unique_ptr<ProdElement> PE_Assembly::cloneElement(MatCarrier& carrier, int mode) const {
    return std::make_unique<PE_Assembly>(carrier, *this, mode);
}

NwAssembler* PE_Assembly::station() const {
    Node* node = stationNode();
    return node && node->isKindOf(NwAssembler::Class()) ? static_cast<NwAssembler*>(node) : nullptr;
}

double PE_Assembly::now() const {
    const EventCtl* controller = eventController();
    return controller ? controller->absoluteTime() : 0;
}

MatToken* PE_Assembly::partAt(std::int32_t n) const {
    return n >= 1 && n <= partCount() ? unitOf(parts_[n - 1]) : nullptr;
}

// Counts

std::int32_t PE_Assembly::partsFrom(std::int32_t predecessor) const {
    return static_cast<std::int32_t>(
        std::count_if(parts_.begin(), parts_.end(),
                      [predecessor](const Part& part) { return part.predecessor == predecessor; }));
}

std::int32_t PE_Assembly::partsNamed(const char* name) const {
    const NwAssembler* node = station();
    const std::size_t first =
        node && node->exitingUnit() == NwAssembler::newUnitLeaves && !parts_.empty() ? 1 : 0;
    std::int32_t count = 0;
    for (std::size_t i = first; i < parts_.size(); ++i)
        if (MatToken* unit = unitOf(parts_[i]);
            unit && compareNamesNoCase(unit->getName(), name) == 0)
            ++count;
    return count;
}

std::optional<std::int32_t> PE_Assembly::missingParts() const {
    const NwAssembler* node = station();
    if (!node)
        return 0;
    const std::int32_t needed = node->requiredPartCount();
    if (needed < 0)
        return std::nullopt;
    const std::int32_t mainEntry = node->exitingUnit() == NwAssembler::newUnitLeaves ? 1 : 0;
    return needed - partCount() + mainEntry;
}

// Units held

int PE_Assembly::unitCount() const {
    return main_ ? 1 : 0;
}

int PE_Assembly::ownUnitCount() const {
    return unitCount();
}

MatToken* PE_Assembly::unitAt(int) const {
    return main_;
}

MatToken* PE_Assembly::exitUnitAt(int index) const {
    return unitAt(index);
}

bool PE_Assembly::isFull() const {
    if (!main_)
        return false;
    const std::optional<std::int32_t> missing = missingParts();
    return missing && *missing <= 0;
}

bool PE_Assembly::hasFreePlace(EventCtl*, bool) {
    return !isFull();
}

// Admission

bool PE_Assembly::mayEnter(MatToken& unit, NwArc* connector, bool report) {
    MatToken* reserved = waitingToken();
    if (reserved && reserved != &unit)
        return false;
    NwAssembler* node = station();
    if (!node)
        return false;
    std::int32_t predecessor = connector ? node->indexOfPredecessorArc(connector) : 0;
    if (predecessor == 0)
        predecessor = node->predecessorPositionOf(unit);
    if (predecessor == 0 && report) {
        reportWithPath(viaConnectorMessage, node);
        return false;
    }
    if (predecessor == node->mainPartPredecessor())
        return !main_;
    if (!main_)
        return false;
    std::int32_t wanted = 0;
    switch (node->partListMode()) {
    case NwAssembler::noTable:
        return partsFrom(predecessor) == 0;
    case NwAssembler::byPredecessor:
        wanted = node->partsFromPredecessor(predecessor);
        return wanted > 0 && partsFrom(predecessor) < wanted;
    case NwAssembler::byName:
    case NwAssembler::byMainPartAndName:
        wanted = node->partsOfName(unit.getName());
        return wanted > 0 && partsNamed(unit.getName()) < wanted;
    default:
        return true;
    }
}

bool PE_Assembly::canEnter(MatToken& unit) {
    const NwAssembler* node = station();
    const bool report = node && node->partListMode() <= NwAssembler::byPredecessor;
    return mayEnter(unit, nullptr, report);
}

bool PE_Assembly::enter(MatToken& unit) {
    NwAssembler* node = station();
    if (main_ && node && node->assemblyMode() == NwAssembler::attachParts) {
        const std::int32_t predecessor = node->predecessorPositionOf(unit);
        if (!main_->insertUnit(unit, nullptr, -1, MatToken::transferByMove))
            return false;
        bookWaitingTime(predecessor);
        appendPart(unit, predecessor, true);
        if (isEntranceOpen())
            complete(eventController(), true);
        return true;
    }
    setWaitingToken(nullptr);
    enterPlace(unit);
    return true;
}

bool PE_Assembly::canAccept(MatToken&) {
    reportWithPath(viaConnectorMessage, stationNode());
    return false;
}

bool PE_Assembly::accept(MatToken& unit) {
    return canAccept(unit);
}

void PE_Assembly::enterPlace(MatToken& unit) {
    EventCtl* controller = eventController();
    NwAssembler* node = station();
    if (!main_ && node && node->exitingUnit() == NwAssembler::newUnitLeaves) {
        if (MatToken* unitClass = newUnitClass()) {
            appendPart(unit, node->predecessorPositionOf(unit), false);
            takingUnit_ = true;
            placeUnit(unit, controller, false);
            takingUnit_ = false;
            if (controller)
                unit.cancelPendingEvent(*controller);
            NwObj* made = unitClass->cloneObject(NwObj::modeDerive);
            if (!made || !made->isKindOf(MatToken::Class())) {
                if (made)
                    made->destroyNow();
                return;
            }
            auto& fresh = static_cast<MatToken&>(*made);
            holdUnit(fresh);
            if (controller) {
                fresh.simReset(*controller);
                if (controller->isInitialized())
                    fresh.simInit(*controller);
            }
            takeUnit(fresh, controller, false);
            return;
        }
        reportWithPath(newUnitPathMessage, node);
    }
    takeUnit(unit, controller, false);
}

MatToken* PE_Assembly::newUnitClass() const {
    const NwAssembler* node = station();
    NwObj* found = node ? node->newUnitPath().resolveObject(node->location()) : nullptr;
    return found && found->isKindOf(MatToken::Class()) ? static_cast<MatToken*>(found) : nullptr;
}

void PE_Assembly::appendPart(MatToken& unit, std::int32_t predecessor, bool byReference) {
    parts_.push_back({predecessor, byReference, unit.getObjLink(), 0});
    notifyContentsChanged();
}

void PE_Assembly::bookWaitingTime(std::int32_t predecessor) {
    const NwAssembler* node = station();
    if (!node || !eventController() || predecessor < 1 || predecessor > waitingTimeCount())
        return;
    if (node->partsFromPredecessor(predecessor) - partsFrom(predecessor) == 1)
        waiting_[predecessor - 1] += now() - mainEnteringTime_;
}

void PE_Assembly::takeUnit(MatToken& unit, EventCtl* controller, bool direct) {
    if (!main_) {
        takeMainUnit(unit);
    } else if (std::none_of(parts_.begin(), parts_.end(),
                            [&](const Part& part) { return unitOf(part) == &unit; })) {
        const NwAssembler* node = station();
        const std::int32_t predecessor = node ? node->predecessorPositionOf(unit) : 0;
        bookWaitingTime(predecessor);
        const bool byReference = node && node->assemblyMode() == NwAssembler::attachParts;
        appendPart(unit, predecessor, byReference);
    }
    if (controller)
        unit.cancelPendingEvent(*controller);
    takingUnit_ = true;
    placeUnit(unit, controller, direct);
    takingUnit_ = false;
    if (&unit == main_)
        notifyObservers((classNumber << 16) + rowCont);
    if (!isEntranceOpen()) {
        if (&unit == main_)
            startWork(controller);
        return;
    }
    complete(controller, false);
}

void PE_Assembly::takeMainUnit(MatToken& unit) {
    main_ = &unit;
    noEntryReported_ = false;
    holdUnit(unit);
    runEntranceControl(unit);
    mainEnteringTime_ = now();
    unit.setWaiting(true);
}

void PE_Assembly::complete(EventCtl* controller, bool byAttach) {
    MatCarrier* station = carrier();
    if (!station || !main_)
        return;
    const NwAssembler* node = this->station();
    const std::int32_t sequence = node ? node->orderSequence() : 1;
    cancelPartRequests();
    if (StationStatistics* statistics = station->statistics())
        statistics->end(StationStatistics::waitParts, now());
    if (byAttach || sequence == 1) {
        station->acceptUnit(controller, *main_);
        return;
    }
    // The resource broker grants nothing yet: the importers' demand is open once asked.
    station->unitEntered(controller, main_, false);
}

bool PE_Assembly::isEntranceOpen() const {
    if (!main_ || takingUnit_ || isSettingUp())
        return false;
    const MatCarrier* station = carrier();
    if (station && station->setUpUnit())
        return false;
    const NwAssembler* node = this->station();
    const std::optional<std::int32_t> missing = missingParts();
    if (!missing) {
        // The station waits until the table has a block for its main part.
        if (!noEntryReported_) {
            noEntryReported_ = true;
            reportWithPath(noTableEntryMessage, node);
        }
        return false;
    }
    if (node && node->exitingUnit() == NwAssembler::newUnitLeaves && parts_.empty())
        return false;
    if (node && node->assemblyMode() == NwAssembler::attachParts && *missing > 0) {
        const MatCarrier* load = MatCarrier::carrierOf(main_);
        const std::int32_t capacity = load ? load->capacity() : 0;
        const std::int32_t free =
            capacity < 0 ? *missing : capacity - static_cast<std::int32_t>(load->unitCount());
        if (free < *missing) {
            reportWithPath(loadCapacityMessage, node);
            return false;
        }
    }
    return *missing <= 0;
}

void PE_Assembly::startWork(EventCtl* controller) {
    const NwAssembler* node = station();
    if (node && node->orderSequence() == 2)
        return;
    if (StationStatistics* statistics = carrier() ? carrier()->statistics() : nullptr)
        statistics->begin(StationStatistics::waitParts, now());
    tryPassOn(controller, false);
}

bool PE_Assembly::isReadyToWork() const {
    const std::optional<std::int32_t> missing = missingParts();
    return missing && *missing <= 0;
}

void PE_Assembly::partsChanged(EventCtl* controller) {
    tryPassOn(controller, false);
}

void PE_Assembly::tryPassOn(EventCtl* controller, bool) {
    MatCarrier* station = carrier();
    if (!controller || !hasFreePlace(controller, false) || !station || station->isOutOfService() ||
        !station->mayPassOn(controller, this))
        return;
    const NwAssembler* node = this->station();
    const bool report = node && node->partListMode() <= NwAssembler::byPredecessor;
    BlockingList* waiting = blockingList();
    for (std::uint32_t i = 0; waiting && i < waiting->count(); ++i) {
        TolvaneObject* entry = waiting->at(i);
        if (entry->getClass() == FlowCtrl::Class()) {
            // A flow control in front lets one of its units come when one may enter now.
            if (!main_)
                setWaitingToken(nullptr);
            if (static_cast<FlowCtrl&>(*entry).unblock(controller, nullptr, true))
                return;
            continue;
        }
        if (!entry->isKindOf(MatToken::Class()))
            continue;
        auto& unit = static_cast<MatToken&>(*entry);
        if (!main_)
            setWaitingToken(nullptr);
        if (!mayEnter(unit, nullptr, report))
            continue;
        if (waiting->count() > 1)
            scheduleRetryNow(*controller);
        unit.startMove(controller, this, true);
        return;
    }
    placePartRequests();
}

// Named parts from stores

void PE_Assembly::fetchPart(MatToken& unit) {
    unit.setDestination(stationNode());
    unit.startMove(eventController(), this, true);
}

void PE_Assembly::placePartRequests() {
    NwAssembler* node = station();
    // Parts are ordered once per main part held: without one there is nothing to collect for.
    if (!main_ || !node || requests_ ||
        (node->partListMode() != NwAssembler::byName &&
         node->partListMode() != NwAssembler::byMainPartAndName))
        return;
    const std::int32_t rows = node->partRowCount();
    if (rows == 0)
        return;
    requests_.emplace();
    for (std::int32_t k = 1; k <= rows; ++k) {
        std::int32_t remaining = 0;
        const std::optional<std::string> name = node->missingPartName(k, remaining);
        if (!name)
            continue;
        node->forEachStore([&](NW_Store& store) {
            for (; remaining > 0; --remaining) {
                MatToken* unit = store.unboundUnitNamed(name->c_str());
                if (!unit)
                    return;
                fetchPart(*unit);
            }
        });
        requests_->push_back({*name, remaining});
        if (remaining > 0)
            node->forEachStore([&](NW_Store& store) { store.addOrder(name->c_str(), *node); });
    }
}

void PE_Assembly::cancelPartRequests() {
    if (!requests_)
        return;
    requests_.reset();
    if (NwAssembler* node = station())
        node->forEachStore([node](NW_Store& store) { store.removeOrdersOf(*node); });
}

std::int32_t PE_Assembly::countDownRequest(const char* name) {
    if (requests_)
        for (Request& request : *requests_)
            if (compareNamesNoCase(request.name.c_str(), name) == 0)
                return --request.remaining;
    return -1;
}

EventRecord* PE_Assembly::scheduleNextMove(MatToken& unit) {
    if (&unit != main_ || !isEntranceOpen())
        return nullptr;
    return PE_Spot::scheduleNextMove(unit);
}

// Leaving

void PE_Assembly::release(MatToken& unit) {
    if (unit.element() != this)
        return;
    if (&unit == main_) {
        const NwAssembler* node = station();
        mainEnteringTime_ = -1;
        if (node && node->assemblyMode() == NwAssembler::attachParts) {
            // Loaded parts travel with the main part; only those still here are deleted.
            std::erase_if(parts_, [&](Part& part) {
                MatToken* held = unitOf(part);
                if (held && held->element() == this)
                    return false;
                forget(part);
                return true;
            });
        }
        removeHeldUnit(unit);
        deleteOwnedParts();
        dropParts();
        return;
    }
    for (auto part = parts_.rbegin(); part != parts_.rend(); ++part)
        if (unitOf(*part) == &unit) {
            forget(*part);
            parts_.erase(std::next(part).base());
            notifyContentsChanged();
            return;
        }
}

void PE_Assembly::removeUnit(MatToken& unit, EventCtl* controller, bool flag) {
    if (&unit != main_)
        return;
    main_ = nullptr;
    ProdElement::removeUnit(unit, controller, flag);
    tryPassOn(controller, false);
    notifyObservers((classNumber << 16) + rowCont);
}

void PE_Assembly::deleteOwnedParts() {
    // The parts are taken off the list first: each deletion releases its unit here.
    std::vector<MatToken*> owned;
    for (auto part = parts_.rbegin(); part != parts_.rend(); ++part)
        if (MatToken* unit = unitOf(*part); unit && unit->element() == this)
            owned.push_back(unit);
    dropParts();
    for (MatToken* unit : owned)
        if (!unit->hasFlag(NwObj::flagDeleted))
            unit->deleteObject();
}

void PE_Assembly::dropParts() {
    for (Part& part : parts_)
        forget(part);
    parts_.clear();
    notifyContentsChanged();
}

void PE_Assembly::bookEntry(EventCtl* controller, MatToken& unit, bool direct) {
    if (&unit == main_)
        ProdElement::bookEntry(controller, unit, direct);
    else
        notifyContentsChanged();
}

void PE_Assembly::bookExit(EventCtl* controller, MatToken& unit) {
    if (&unit == main_)
        ProdElement::bookExit(controller, unit);
}

void PE_Assembly::deleteContents() {
    ProdElement::deleteContents();
    if (!main_)
        return;
    cancelPartRequests();
    destroyHeldUnits();
}

void PE_Assembly::destroyHeldUnits() {
    for (Part& part : parts_) {
        MatToken* unit = unitOf(part);
        forget(part);
        if (unit && !part.byReference) {
            unit->setElement(nullptr);
            unit->destroyNow();
        }
    }
    parts_.clear();
    if (MatToken* unit = std::exchange(main_, nullptr)) {
        unit->setElement(nullptr);
        unit->destroyNow();
    }
}

void PE_Assembly::deleteContained() {
    if (main_)
        main_->deleteObject();
}

void PE_Assembly::prepareDelete(TolvaneObject* root) {
    if (main_ && !main_->hasFlag(NwObj::flagDeleted))
        main_->prepareDelete(root);
    for (const Part& part : parts_)
        if (MatToken* unit = unitOf(part);
            unit && !part.byReference && !unit->hasFlag(NwObj::flagDeleted))
            unit->prepareDelete(root);
}

void PE_Assembly::fillContentsList(List& table, std::int32_t column, std::int32_t row) {
    if (!main_)
        return;
    if (table.cellFormatType(column, row) != ldtObject)
        table.setColumnDataType(column, ldtObject);
    TransientObject cell;
    cell.setObject(main_);
    writeCell(table, column, row, cell);
}

void PE_Assembly::unitsAsValue(TransientObject& result) {
    contentsAsTable(result);
}

void PE_Assembly::writePartsToTable(List& table) const {
    MatCarrier::prepareUnitTable(table);
    table.setEditMode(0);
    TransientObject cell;
    for (std::int32_t n = partCount(); n >= 1; --n)
        if (MatToken* unit = partAt(n)) {
            cell.setObject(unit);
            writeCell(table, 1, n, cell);
        }
}

// The run

void PE_Assembly::simReset(EventCtl& controller) {
    ProdElement::simReset(controller);
    // The stores drop their orders at the reset: requests kept here would never be served.
    cancelPartRequests();
    if (main_)
        main_->simReset(controller);
    for (const Part& part : parts_)
        if (MatToken* unit = unitOf(part); unit && !part.byReference)
            unit->simReset(controller);
}

void PE_Assembly::resetStatistics(EventCtl& controller) {
    if (main_)
        main_->resetStatistics(controller);
    for (const Part& part : parts_)
        if (MatToken* unit = unitOf(part); unit && !part.byReference)
            unit->resetStatistics(controller);
    std::fill(waiting_.begin(), waiting_.end(), 0.0);
    mainEnteringTime_ = main_ ? controller.absoluteTime() : -1;
}

void PE_Assembly::simInit(EventCtl& controller) {
    if (main_)
        main_->simInit(controller);
    for (const Part& part : parts_)
        if (MatToken* unit = unitOf(part); unit && !part.byReference)
            unit->simInit(controller);
    if (main_ && isEntranceOpen())
        main_->scheduleEvent(&controller, 0, MatToken::moveStepEventType, this, false);
    else
        // A main part kept through the reset orders its parts anew: the stores dropped theirs.
        placePartRequests();
}

void PE_Assembly::shiftEnteringTime(double begin) {
    const MatCarrier* station = carrier();
    if (!main_ || !eventController() || !station || !station->statistics() || begin < 0)
        return;
    const double t = now();
    mainEnteringTime_ = mainEnteringTime_ < begin ? t - begin + mainEnteringTime_ : t;
}

void PE_Assembly::stopPeriodEnds(EventCtl*) {
    const MatCarrier* station = carrier();
    if (station && station->statistics())
        shiftEnteringTime(station->statistics()->period(StationStatistics::stopped).begin);
}

void PE_Assembly::failurePeriodEnds(EventCtl*) {
    const MatCarrier* station = carrier();
    if (station && station->statistics())
        shiftEnteringTime(station->statistics()->period(StationStatistics::fault).begin);
}

void PE_Assembly::pauseEnds(EventCtl* controller) {
    const MatCarrier* station = carrier();
    if (station && station->statistics())
        shiftEnteringTime(station->statistics()->period(StationStatistics::pause).begin);
    PE_Spot::pauseEnds(controller);
}

// Waiting times

double PE_Assembly::waitingTimeOf(std::int32_t n) const {
    const NwAssembler* node = station();
    if (!eventController() || n < 1 || n > waitingTimeCount())
        return 0;
    double total = waiting_[n - 1];
    if (mainEnteringTime_ == -1 || !main_ || !node || node->partsFromPredecessor(n) <= partsFrom(n))
        return total;
    const MatCarrier* carrierOfStation = carrier();
    const StationStatistics* statistics =
        carrierOfStation ? carrierOfStation->statistics() : nullptr;
    if (statistics)
        for (StationStatistics::Kind kind :
             {StationStatistics::pause, StationStatistics::fault, StationStatistics::stopped})
            if (statistics->isOpen(kind)) {
                const double begin = statistics->period(kind).begin;
                return total + (mainEnteringTime_ < begin ? begin - mainEnteringTime_ : 0);
            }
    return total + now() - mainEnteringTime_;
}

void PE_Assembly::removeWaitingTime(std::int32_t n) {
    if (n >= 1 && n <= waitingTimeCount())
        waiting_.erase(waiting_.begin() + (n - 1));
}

void PE_Assembly::insertWaitingTime(std::int32_t n) {
    const std::int32_t at = std::clamp(n, 1, waitingTimeCount() + 1);
    waiting_.insert(waiting_.begin() + (at - 1), 0.0);
}

void PE_Assembly::writeWaitingTimesToTable(List& table) const {
    MatCarrier::clearUnitTable(table);
    table.setEditMode(0);
    table.headColumn(1, ldtTime, 0);
    TransientObject cell;
    for (std::int32_t n = waitingTimeCount(); n >= 1; --n) {
        cell.setTime(waitingTimeOf(n));
        writeCell(table, 1, n, cell);
    }
}

// Members

bool PE_Assembly::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return ProdElement::accessMember(request); });
}

bool PE_Assembly::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    switch (id) {
    case rowCont:
        if (refusesContentsAccess(request, members, rowCont))
            return true;
        result.setObject(main_);
        return true;
    case rowWaitingTimePerPredecessor: {
        const std::int32_t n = request.arguments[0]->getInteger();
        if (n < 1 || n > waitingTimeCount()) {
            result.setErrorId(NwAssembler::indexMessage);
            return true;
        }
        result.setTime(waitingTimeOf(n));
        return true;
    }
    default:
        if (List* table = request.arguments[0]->getListForAccess(request, 0))
            writeWaitingTimesToTable(*table);
        return true;
    }
}

int PE_Assembly::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return ProdElement::memberKind(name); });
}

std::int32_t PE_Assembly::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return ProdElement::memberId(name); });
}

std::unique_ptr<MemberList> PE_Assembly::memberTable() {
    return members.collectVisibleMembers(TolvaneObject::memberTable());
}

bool PE_Assembly::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name,
                                       [&] { return ProdElement::canAddUserAttribute(name); });
}

// Persistence

bool PE_Assembly::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("PE_Assembly");
    if (main_) {
        writer.writeKeyword("content");
        writer.writeObjectRef(main_);
        if (!main_->writeTo(writer))
            return false;
    }
    writer.writeKeyword("contents");
    writer.writeSpacedInt(partCount());
    for (const Part& part : parts_) {
        MatToken* unit = unitOf(part);
        writer.writeKeyword(part.byReference ? "enteredTokenPtr" : "enteredToken");
        writer.writeObjectRef(unit);
        if (unit && !part.byReference && !unit->writeTo(writer))
            return false;
        writer.writeSpacedInt(part.predecessor);
    }
    writer.writeKeyword("mainMUEnteringTime");
    writer.writeSpacedDouble(mainEnteringTime_);
    writer.writeKeyword("waitingStatistics");
    writer.writeSpacedInt(waitingTimeCount());
    for (double time : waiting_)
        writer.writeSpacedDouble(time);
    if (requests_) {
        writer.writeKeyword("requestedParts");
        writer.writeSpacedInt(static_cast<int>(requests_->size()));
        for (const Request& request : *requests_) {
            writer.writeString(request.name.c_str());
            writer.writeSpacedInt(request.remaining);
        }
    }
    if (!ProdElement::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

int PE_Assembly::readFrom(ObjFileReader& reader) {
    bool baseRead = false;
    for (const char* keyword = reader.peekKeyword(); *keyword && std::strcmp(keyword, "}") != 0;
         keyword = reader.peekKeyword()) {
        const std::string_view key = keyword;
        if (key == "content") {
            reader.consumeKeyword();
            reader.readHex64();
            if (MatToken* unit = reader.readUnit()) {
                main_ = unit;
                main_->setElement(this);
            }
        } else if (key == "contents") {
            reader.consumeKeyword();
            dropParts();
            const int count = std::max(reader.readInt(), 0);
            for (int i = 0; i < count; ++i) {
                const std::string_view entry = reader.peekKeyword();
                if (entry != "enteredTokenPtr" && entry != "enteredToken")
                    break;
                const bool byReference = entry == "enteredTokenPtr";
                reader.consumeKeyword();
                Part part;
                part.byReference = byReference;
                part.saved = reader.readHex64();
                if (!byReference)
                    if (MatToken* unit = reader.readAnnouncedUnit()) {
                        unit->setElement(this);
                        part.link = unit->getObjLink();
                        part.saved = 0;
                    }
                part.predecessor = reader.readInt();
                parts_.push_back(part);
            }
        } else if (key == "mainMUEnteringTime") {
            reader.consumeKeyword();
            mainEnteringTime_ = reader.readDouble();
        } else if (key == "waitingStatistics") {
            reader.consumeKeyword();
            const int count = std::max(reader.readInt(), 0);
            waiting_.clear();
            for (int i = 0; i < count; ++i)
                waiting_.push_back(reader.readDouble());
        } else if (key == "requestedParts") {
            reader.consumeKeyword();
            requests_.reset();
            std::vector<Request> read;
            reader.readCounted([&] {
                const char* name = reader.readString();
                read.push_back({name ? name : "", reader.readInt()});
            });
            if (!read.empty())
                requests_ = std::move(read);
        } else if (key == "Ptr") {
            baseRead = readElementKeys(reader);
        } else {
            reader.skipKeyword();
        }
    }
    if (std::strcmp(reader.peekKeyword(), "}") == 0)
        reader.consumeKeyword();
    return baseRead ? 1 : 0;
}

void PE_Assembly::relocate() {
    if (main_) {
        main_->relocate();
        main_->setElement(this);
    }
    for (Part& part : parts_) {
        if (part.saved != 0) {
            Object* found =
                part.saved <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                    ? ObjFileReader::lookupSavedObject(static_cast<int>(part.saved), true)
                    : nullptr;
            auto* unit = dynamic_cast<MatToken*>(found);
            if (unit)
                part.link = unit->getObjLink();
            else
                reportMissingRelocation(part.saved);
            part.saved = 0;
        } else if (MatToken* unit = unitOf(part)) {
            unit->relocate();
            unit->setElement(this);
        }
    }
    ProdElement::relocate();
}

void PE_Assembly::afterLoad(int phase) {
    if (main_)
        main_->afterLoad(phase);
    for (const Part& part : parts_)
        if (MatToken* unit = unitOf(part); unit && !part.byReference)
            unit->afterLoad(phase);
    if (const Node* node = stationNode())
        waiting_.resize(static_cast<std::size_t>(node->predecessors().count()), 0.0);
}
