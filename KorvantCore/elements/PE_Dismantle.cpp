/*
 * Holds one unit for its processing time, then takes it apart into parts that leave for numbered
 * successors. takeUnit places the main unit, scheduleNextMove starts a single processing event,
 * and onEvent lets dismantle fill leaving_ and send the units off; release books the time each was
 * blocked, and removeUnit clears the station after the last one. procFinished_ steers this: it is
 * -1 until the unit was dismantled and the finishing time afterwards. While the station is halted,
 * the processing event is kept outside the event list, and procFinished_ is later shifted so that
 * the halt does not count as blocking.
 */
#include "KorvantCore/elements/PE_Dismantle.h"

#include "KorvantCore/blocks/NwDismantle.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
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
#include "KorvantCore/util/ReportMissingRelocation.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

XQHRuntimeClass PE_Dismantle::myXQHRuntimeClass = {&PE_Spot::myXQHRuntimeClass, 0, 0,
                                                   "PE_Dismantle", sizeof(PE_Dismantle)};
std::int32_t PE_Dismantle::classNumber = 0;

namespace PE_DismantleMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(PE_Dismantle::rowCont, "Cont", english, dtObject).observable().in(categorySimulation),
    member(PE_Dismantle::rowCont, "Inhalt", german, dtObject).observable().in(categorySimulation),
    member(PE_Dismantle::rowLeavingMUs, "leavingMUs", english, dtAny).method().in(categorySimulation).args({dtTable}, -1).help("[MUs:table]"),
    member(PE_Dismantle::rowLeavingMUs, "verlassendeBEs", german, dtAny).method().in(categorySimulation).args({dtTable}, -1).help("[BEs:table]"),
    member(PE_Dismantle::rowLeavingMU, "leavingMU", english, dtObject).method().in(categorySimulation).args({dtInteger}, 1).help("MU:integer"),
    member(PE_Dismantle::rowLeavingMU, "VerlassendesBE", german, dtObject).method().in(categorySimulation).args({dtInteger}, 1).help("BE:integer"),
    member(PE_Dismantle::rowNumLeavingMU, "NumLeavingMU", english, dtInteger).in(categorySimulation),
    member(PE_Dismantle::rowNumLeavingMU, "AnzahlVerlassendeBEs", german, dtInteger).in(categorySimulation),
    member(PE_Dismantle::rowBlockingTimePerSuccessor, "statBlockingTimePerSuccessor", english, dtTime).method().in(categoryStatistics).args({dtInteger}, 1).help("Successor:integer"),
    member(PE_Dismantle::rowBlockingTimePerSuccessor, "statBlockierZeitProNachfolger", german, dtTime).method().in(categoryStatistics).args({dtInteger}, 1).help("Nachfolger:integer"),
    member(PE_Dismantle::rowBlockingTimeTable, "statBlockingTimeTable", english, dtBoolean).method().in(categoryStatistics).args({dtTable}, 1).help("BlockingTimes:table"),
    member(PE_Dismantle::rowBlockingTimeTable, "statBlockierZeitTabelle", german, dtBoolean).method().in(categoryStatistics).args({dtTable}, 1).help("BlockierZeiten:table"),
    endOfRows(PE_Dismantle::members),
};
// clang-format on
} // namespace PE_DismantleMember

constinit MemberTable PE_Dismantle::members("PE_Dismantle", PE_DismantleMember::rows);

namespace {

TolvaneObject* createDismantle() {
    return new PE_Dismantle(nullptr);
}

// The first unit a carried unit's carrier holds, on whichever of its places it lies.
MatToken* firstUnitOn(const MatCarrier& load) {
    // In an array the first place may be empty, so the carrier is asked for its first unit instead
    // of its first place. The result is null if there is no element or no unit.
    if (load.isKindOf(ArrayCarrier::Class()))
        return static_cast<const ArrayCarrier&>(load).nthUnit(0);
    ProdElement* element = load.getElement();
    return element ? element->unitAt(0) : nullptr;
}

// A held set-up does not run: meanwhile the station's units tell its state.
bool setUpTimeRuns(const MatCarrier* station) {
    return station && station->isSetUpTimeRunning();
}

} // namespace

const ElementFactory::Registration PE_Dismantle::factory = {"PE_Dismantle", createDismantle};

PE_Dismantle::PE_Dismantle(MatCarrier* carrier) : PE_Spot(carrier) {}

PE_Dismantle::PE_Dismantle(MatCarrier& carrier, const PE_Dismantle& templateElement, int mode)
    : PE_Spot(&carrier, templateElement), blocking_(templateElement.blocking_),
      procFinished_(templateElement.procFinished_) {
    // The units are copied, not shared, since each element destroys what it holds. A copy that was
    // not made leaves its place out. The pending event is not taken over.
    if (templateElement.unit_)
        if ((unit_ = copyOfUnit(*templateElement.unit_, mode)))
            holdUnit(*unit_);
    for (const Leaving& entry : templateElement.leaving_)
        if (MatToken* copy = copyOfUnit(*entry.unit, mode)) {
            holdUnit(*copy);
            leaving_.push_back({copy, entry.successor});
        }
}

PE_Dismantle::~PE_Dismantle() {
    // A held event is in no event list: nobody else frees it.
    if (pending_ && pendingHeld_)
        pending_->discardAndFree();
    destroyHeldUnits();
}

void PE_Dismantle::destroyHeldUnits() {
    // The units are moved to a local list and the members emptied before anything is destroyed.
    // With its element set to null, a unit that is being destroyed no longer leads back to this
    // station, and release would ignore it.
    std::vector<MatToken*> held;
    for (const Leaving& entry : leaving_)
        held.push_back(entry.unit);
    leaving_.clear();
    if (unit_)
        held.push_back(std::exchange(unit_, nullptr));
    for (MatToken* unit : held) {
        unit->setElement(nullptr);
        unit->destroyNow();
    }
}

const XQHRuntimeClass* PE_Dismantle::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t PE_Dismantle::memUsage() const {
    std::size_t total = ProdElement::memUsage() - sizeof(ProdElement) + sizeof(PE_Dismantle) +
                        leaving_.capacity() * sizeof(Leaving) +
                        blocking_.capacity() * sizeof(double);
    for (const Leaving& entry : leaving_)
        total += entry.unit->memUsage();
    return total;
}

std::unique_ptr<ProdElement> PE_Dismantle::cloneElement(MatCarrier& carrier, int mode) const {
    return std::make_unique<PE_Dismantle>(carrier, *this, mode);
}

NwDismantle* PE_Dismantle::station() const {
    // Null if the element has no node or one of another class, so callers must be ready for both.
    Node* node = stationNode();
    return node && node->isKindOf(NwDismantle::Class()) ? static_cast<NwDismantle*>(node) : nullptr;
}

double PE_Dismantle::now() const {
    const EventCtl* controller = eventController();
    return controller ? controller->absoluteTime() : 0;
}

std::int32_t PE_Dismantle::successorNumberOf(const MatToken& unit) const {
    // The main part follows the station's setting, or 1 without a station; the parts carry the
    // number they were given when they were made. 0 means the unit is not held here, and release
    // then books nothing.
    if (&unit == unit_)
        return station() ? station()->mainPartSuccessor() : 1;
    for (const Leaving& entry : leaving_)
        if (entry.unit == &unit)
            return entry.successor;
    return 0;
}

// Units held

int PE_Dismantle::unitCount() const {
    return (unit_ ? 1 : 0) + static_cast<int>(leaving_.size());
}

int PE_Dismantle::ownUnitCount() const {
    return unitCount();
}

MatToken* PE_Dismantle::unitAt(int index) const {
    // The main unit comes first, then the parts in the order of leaving_. With a main unit and two
    // parts the parts have the indices 1 and 2; once the main unit has left they have 0 and 1. An
    // index out of range gives null.
    if (unit_) {
        if (index == 0)
            return unit_;
        --index;
    }
    return index >= 0 && index < static_cast<int>(leaving_.size()) ? leaving_[index].unit : nullptr;
}

MatToken* PE_Dismantle::exitUnitAt(int index) const {
    return unitAt(index);
}

bool PE_Dismantle::isFull() const {
    // A single part that has not left yet keeps the station full, so the next unit has to wait
    // until everything is gone.
    return unit_ || !leaving_.empty();
}

bool PE_Dismantle::hasFreePlace(EventCtl*, bool) {
    return !isFull();
}

// Entry and exit

bool PE_Dismantle::canEnter(MatToken& unit) {
    // A unit for which the place is kept shuts out the others. Unlike canAccept, this also says
    // yes to the main unit that is already here.
    if (waitingToken() && waitingToken() != &unit)
        return false;
    if (unit_)
        return unit_ == &unit;
    return leaving_.empty();
}

bool PE_Dismantle::canAccept(MatToken& unit) {
    return !isFull() && (!waitingToken() || waitingToken() == &unit);
}

bool PE_Dismantle::accept(MatToken& unit) {
    if (!canAccept(unit))
        return false;
    insertUnit(unit);
    return true;
}

void PE_Dismantle::takeUnit(MatToken& unit, EventCtl* controller, bool direct) {
    unit_ = &unit;
    // Has to be cleared before the next move is asked for: with an old finishing time,
    // scheduleNextMove would send the new unit on without processing it.
    procFinished_ = -1;
    if (controller)
        unit.cancelPendingEvent(*controller);
    settleUnit(unit, controller, direct);
    notifyObservers((classNumber << 16) + rowCont);
}

void PE_Dismantle::release(MatToken& unit) {
    if (unit.element() != this)
        return;
    // Looked up before the unit is removed, because the number is lost together with its entry in
    // leaving_.
    const std::int32_t successor = successorNumberOf(unit);
    if (&unit == unit_ && pending_) {
        // The unit leaves before it was dismantled: it waited for nothing.
        cancelPendingEvent();
    } else if (procFinished_ != -1 && successor >= 1 && successor <= blockingTimeCount()) {
        // As long as the station shows it blocked: taken out while it is stopped, failed or
        // paused, the unit was not blocked meanwhile.
        blocking_[successor - 1] += currentBlocking();
    }
    removeHeldUnit(unit);
}

void PE_Dismantle::removeUnit(MatToken& unit, EventCtl* controller, bool flag) {
    if (&unit == unit_) {
        unit_ = nullptr;
        notifyObservers((classNumber << 16) + rowCont);
    } else {
        std::erase_if(leaving_, [&](const Leaving& entry) { return entry.unit == &unit; });
    }
    // Also true if the main unit leaves and there are no parts. As long as parts remain, nothing
    // further happens here.
    const bool lastPart = leaving_.empty();
    ProdElement::removeUnit(unit, controller, flag);
    if (!lastPart)
        return;
    if (!unit_) {
        // Main unit and parts are gone: the station returns to its unfinished state before the
        // next unit can be passed on.
        procFinished_ = -1;
        tryPassOn(controller, false);
    } else if (station() && station()->sequence() == NwDismantle::mainPartLast && controller &&
               &unit != unit_) {
        // With mainPartLast the main unit got no move event from dismantle while parts were
        // present. The departure of the last part gives it one; without it the main unit would
        // stay.
        unit_->scheduleEvent(controller, 0, MatToken::moveStepEventType, this, true);
    }
}

void PE_Dismantle::deleteContents() {
    ProdElement::deleteContents();
    destroyHeldUnits();
}

void PE_Dismantle::deleteContained() {
    // The parts are detached and destroyed at once, from a local list as in destroyHeldUnits. The
    // main unit goes through deleteObject instead.
    std::vector<MatToken*> parts;
    for (const Leaving& entry : leaving_)
        parts.push_back(entry.unit);
    leaving_.clear();
    for (MatToken* part : parts) {
        part->setElement(nullptr);
        part->destroyNow();
    }
    if (unit_)
        unit_->deleteObject();
}

void PE_Dismantle::prepareDelete(TolvaneObject* root) {
    // Units already marked as deleted are left out, so the preparation does not run twice for
    // them.
    for (int i = 0; i < unitCount(); ++i)
        if (MatToken* unit = unitAt(i); !unit->hasFlag(NwObj::flagDeleted))
            unit->prepareDelete(root);
}

void PE_Dismantle::fillContentsList(List& table, std::int32_t column, std::int32_t row) {
    if (table.cellFormatType(column, row) != ldtObject)
        table.setColumnDataType(column, ldtObject);
    TransientObject cell;
    for (int i = 0; i < unitCount(); ++i) {
        cell.setObject(unitAt(i));
        writeCell(table, column, row + i, cell);
    }
}

void PE_Dismantle::unitsAsValue(TransientObject& result) {
    contentsAsTable(result);
}

// Processing and dismantling

EventRecord* PE_Dismantle::scheduleNextMove(MatToken& unit) {
    // After dismantling, a unit only needs its move event, due at once. Before that, the
    // processing event belongs to the element and not to the unit; it is kept in pending_ and the
    // caller gets null.
    if (procFinished_ != -1)
        return (new EventRecord)->init(0, MatToken::moveStepEventType, unit, this);
    MatCarrier* station = carrier();
    EventCtl* controller = eventController();
    // Only the main unit starts the processing, and only if no event is pending; a second call
    // therefore cannot start the time again.
    if (!leaving_.empty() || &unit != unit_ || pending_ || !station || !controller)
        return nullptr;
    const double delay = std::max(station->procTimeFor(unit), 0.0);
    unit.setRemainingTime(-1);
    pending_ = (new EventRecord)->init(delay, MatToken::moveStepEventType, *this, this);
    pending_->inserted = controller->now();
    // A halted station holds the event with its whole delay.
    pendingHeld_ = station->isHalted();
    // A held event is kept out of the list until continueUnits inserts it. If the insertion fails,
    // pending_ must not keep pointing to the record.
    if (!pendingHeld_ && !controller->insertEvent(pending_))
        pending_ = nullptr;
    return nullptr;
}

void PE_Dismantle::onEvent(EventRecord& record, EventCtl& controller) {
    if (record.type != MatToken::moveStepEventType) {
        ProdElement::onEvent(record, controller);
        return;
    }
    // The event is spent. It is forgotten before dismantling, because release takes a pending
    // event as the sign that the main unit was not dismantled yet.
    if (&record == pending_) {
        pending_ = nullptr;
        pendingHeld_ = false;
    }
    if (isFull())
        dismantle(controller);
}

void PE_Dismantle::onEventRemoved(EventRecord& record) {
    // The controller is dropping this record, so the pointer has to go before it becomes invalid.
    if (&record == pending_) {
        pending_ = nullptr;
        pendingHeld_ = false;
    }
    ProdElement::onEventRemoved(record);
}

void PE_Dismantle::cancelPendingEvent() {
    EventCtl* controller = eventController();
    // pending_ is emptied first, so a call of onEventRemoved during the cancelling finds nothing
    // to do. A held event is freed here, as the controller does not have it in its list; an
    // inserted one is cancelled there.
    EventRecord* record = std::exchange(pending_, nullptr);
    if (!record)
        return;
    if (pendingHeld_ || !controller)
        record->discardAndFree();
    else
        controller->cancelEvent(record);
    pendingHeld_ = false;
}

MatToken* PE_Dismantle::makeUnit(NwObj& templateObject, int mode, EventCtl& controller) {
    // The mode decides whether the new unit is a duplicate or derived from its template. If the
    // clone is missing or is not a unit, it is discarded and the result is null.
    NwObj* made = templateObject.cloneObject(mode);
    if (!made || !made->isKindOf(MatToken::Class())) {
        if (made)
            made->destroyNow();
        return nullptr;
    }
    auto& unit = static_cast<MatToken&>(*made);
    // The clone must not refer to segments its template may lie on. It is then held by this
    // element before it is reset, and it is initialized only if the run already is.
    unit.setFirstSegment(nullptr);
    unit.setBookingSegment(nullptr);
    holdUnit(unit);
    unit.simReset(controller);
    if (controller.isInitialized())
        unit.simInit(controller);
    return &unit;
}

void PE_Dismantle::addLeaving(MatToken& unit, std::int32_t successor) {
    // The position in leaving_ is what the member leavingMU counts by, starting at 1. The entry is
    // counted in the station's booking here, while the unit's finished time is set to -1.
    leaving_.push_back({&unit, successor});
    holdUnit(unit);
    bookEntry(eventController(), unit, true);
    unit.setFinishedTime(-1);
}

void PE_Dismantle::unload(MatToken& unit, std::int32_t successors) {
    const NwDismantle* node = station();
    MatCarrier* load = MatCarrier::carrierOf(&unit);
    // Without a carrier there is nothing to unload and the loop does not run. The count is taken
    // once; the loop also ends early if no further part is found.
    std::int32_t n = load ? static_cast<std::int32_t>(load->unitCount()) : 0;
    while (n > 0) {
        MatToken* part = firstUnitOn(*load);
        ProdElement* loaded = part ? part->element() : nullptr;
        if (!loaded)
            break;
        std::int32_t successor = successors;
        if (node->sequence() == NwDismantle::inTurn) {
            // The parts go to successors 1 to S - 1 in turn; the main part's turn goes to S.
            if (successors > 1)
                if (const std::int32_t turn = n % (successors - 1) + 1;
                    turn != node->mainPartSuccessor())
                    successor = turn;
        } else {
            const NwObj* kind = part->origin();
            // Counts the parts of the same origin already taken off, so that the station can
            // choose a successor by how many of this kind have gone before.
            const auto same =
                std::count_if(leaving_.begin(), leaving_.end(),
                              [&](const Leaving& e) { return e.unit->origin() == kind; });
            const std::int32_t row = node->successorForUnit(*part, static_cast<std::int32_t>(same));
            // A negative answer ends the unloading and the remaining parts stay on the main unit.
            // 0 means that no separate successor is given: the part goes where the main part goes.
            if (row < 0)
                return;
            successor = row == 0 ? node->mainPartSuccessor() : row;
        }
        // The part has to leave its place on the load before this element holds it. That also
        // makes the next part the first one on the load.
        loaded->release(*part);
        addLeaving(*part, successor);
        --n;
    }
}

void PE_Dismantle::createParts(MatToken& unit, std::int32_t successors, EventCtl& controller) {
    NwDismantle* node = station();
    if (node->sequence() == NwDismantle::inTurn) {
        // One duplicate for each successor except the main part's. Counting down pays off in
        // dismantle, which goes through leaving_ backwards: with S = 3 and the main part on 2, the
        // entries are 3 and 1, and successor 1 gets its event first.
        for (std::int32_t s = successors; s >= 1; --s)
            if (s != node->mainPartSuccessor())
                if (MatToken* copy = makeUnit(unit, NwObj::modeDuplicate, controller))
                    addLeaving(*copy, s);
        return;
    }
    const std::int32_t rows = node->dismantleTable() ? node->dismantleTable()->lastUsedRow() : 0;
    // Without a table or with an empty one the error is reported and no parts are made; dismantle
    // carries on with the main unit alone.
    if (rows == 0) {
        ResMessage::loadUtf8With1(newUnitPathMessage,
                                  MsgArg::fromString(node->getPath().value_or("").c_str()))
            .reportErrorUtf8();
        return;
    }
    // Also from the last row up, so that the first row's parts are sent off first. Rows without a
    // class or with a number of 0 or less make nothing.
    for (std::int32_t row = rows; row >= 1; --row) {
        std::int32_t successor = 0;
        std::int32_t number = 0;
        MatToken* unitClass = node->tableRow(row, successor, number);
        if (!unitClass || number <= 0)
            continue;
        // The first part of a row is derived from the class, and each further one duplicates the
        // part before it. For a number of 3 that is one derived unit and two duplicates. The next
        // is made only while one is needed, since makeUnit already gives the unit to this element.
        // A failed clone ends the row.
        MatToken* made = makeUnit(*unitClass, NwObj::modeDerive, controller);
        for (std::int32_t i = 0; made && i < number; ++i) {
            addLeaving(*made, successor);
            made = i + 1 < number ? makeUnit(*made, NwObj::modeDuplicate, controller) : nullptr;
        }
    }
}

void PE_Dismantle::dismantle(EventCtl& controller) {
    NwDismantle* node = station();
    if (!node || !unit_)
        return;
    // The class of the new unit is looked up before any part is made, so a missing class leaves
    // the old unit whole. It still counts as finished and is moved on, otherwise it would occupy
    // the station for good.
    MatToken* newClass = nullptr;
    if (node->exitingUnit() == NwDismantle::newUnitLeaves) {
        newClass = node->newUnitClass();
        if (!newClass) {
            ResMessage::loadUtf8With1(newUnitPathMessage,
                                      MsgArg::fromString(node->getPath().value_or("").c_str()))
                .showErrorUtf8();
            // The unit leaves undismantled.
            procFinished_ = now();
            unit_->scheduleEvent(&controller, 0, MatToken::moveStepEventType, this, true);
            return;
        }
    }
    const std::int32_t successors = node->successors().count();
    if (node->dismantleMode() == NwDismantle::unloadParts)
        unload(*unit_, successors);
    else
        createParts(*unit_, successors, controller);
    if (newClass) {
        // The exchange comes after the parts were made, as they come from the old unit. unit_ is
        // emptied and the old unit detached before it is deleted, so the deletion does not reach
        // back into this station.
        MatToken* replaced = std::exchange(unit_, nullptr);
        if (replaced->checkNotDeleted(false)) {
            replaced->setElement(nullptr);
            replaced->deleteObject();
        }
        if ((unit_ = makeUnit(*newClass, NwObj::modeDerive, controller)))
            ProdElement::takeUnit(*unit_, &controller, true);
    }
    // Set before the events are scheduled: from here on the units are ready to leave and count as
    // blocked until they do.
    procFinished_ = now();
    for (auto entry = leaving_.rbegin(); entry != leaving_.rend(); ++entry)
        entry->unit->scheduleEvent(&controller, 0, MatToken::moveStepEventType, this, true);
    // With mainPartLast the main unit gets its event here only if there are no parts; otherwise
    // removeUnit schedules it when the last part has left.
    if (unit_ && (node->sequence() != NwDismantle::mainPartLast || leaving_.empty()))
        unit_->scheduleEvent(&controller, 0, MatToken::moveStepEventType, this, true);
    if (MatCarrier* station = carrier())
        station->updateState(procFinished_);
}

// The run

void PE_Dismantle::simReset(EventCtl& controller) {
    ProdElement::simReset(controller);
    cancelPendingEvent();
    for (int i = 0; i < unitCount(); ++i)
        unitAt(i)->simReset(controller);
}

void PE_Dismantle::resetStatistics(EventCtl& controller) {
    PE_Spot::resetStatistics(controller);
    std::fill(blocking_.begin(), blocking_.end(), 0.0);
}

void PE_Dismantle::simInit(EventCtl& controller) {
    // Units already present at the start are each given a move event at once; for a main unit that
    // is not finished, this leads to its processing being scheduled in the usual way.
    for (int i = 0; i < unitCount(); ++i) {
        MatToken* unit = unitAt(i);
        unit->simInit(controller);
        unit->scheduleEvent(&controller, 0, MatToken::moveStepEventType, this, false);
    }
}

void PE_Dismantle::stopUnits(EventCtl& controller, bool flag) {
    PE_Spot::stopUnits(controller, flag);
    if (pending_ && !pendingHeld_) {
        // Takes the processing event out of the list without freeing it. If the controller returns
        // nothing, pending_ is null and no event counts as held. An event already held stays
        // untouched.
        pending_ = controller.removeFromList(pending_);
        pendingHeld_ = pending_ != nullptr;
    }
}

void PE_Dismantle::continueUnits(EventCtl& controller, bool flag) {
    PE_Spot::continueUnits(controller, flag);
    if (!pending_ || !pendingHeld_ || flag)
        return;
    // While the event is held, its time is the delay still to run, so it is inserted again
    // relative to now and never with a negative delay. If flag is set, the event stays held.
    pending_->time = std::max(pending_->time, 0.0);
    pending_->inserted = controller.now();
    pendingHeld_ = false;
    if (!controller.insertEvent(pending_))
        pending_ = nullptr;
}

void PE_Dismantle::shiftFinished(double begin) {
    const MatCarrier* station = carrier();
    // Nothing to shift if no unit has finished or the begin of the period is not known.
    if (procFinished_ == -1 || !station || !station->statistics() || begin < 0)
        return;
    const double t = now();
    // Takes a halt out of the blocking time. Finished at 40, halted from 50 to 70: 70 - 50 + 40 =
    // 60, so at 70 the unit has been blocked for 10, the same as when the halt began. If it
    // finished during the halt, blocking starts only now.
    procFinished_ = procFinished_ < begin ? t - begin + procFinished_ : t;
}

void PE_Dismantle::stopPeriodEnds(EventCtl*) {
    if (const MatCarrier* station = carrier(); station && station->statistics())
        shiftFinished(station->statistics()->period(StationStatistics::stopped).begin);
}

void PE_Dismantle::failurePeriodEnds(EventCtl*) {
    if (const MatCarrier* station = carrier(); station && station->statistics())
        shiftFinished(station->statistics()->period(StationStatistics::fault).begin);
}

void PE_Dismantle::pauseEnds(EventCtl* controller) {
    // The shift needs the begin of the pause, so it is done before the base ends it.
    if (const MatCarrier* station = carrier(); station && station->statistics())
        shiftFinished(station->statistics()->period(StationStatistics::pause).begin);
    PE_Spot::pauseEnds(controller);
}

// Statistics states

bool PE_Dismantle::isWaiting() const {
    const MatCarrier* station = carrier();
    if (isPaused() || isInterrupted() || setUpTimeRuns(station))
        return false;
    // An empty station waits, and so does one out of service even if it holds units.
    return !isFull() || (station && station->isOutOfService());
}

bool PE_Dismantle::isWorking() const {
    // Working means that the main unit is here, not finished, not waiting and without parts taken
    // off. A set-up, pause or interruption excludes this state as well as the blocked and the
    // waiting one.
    return !isPaused() && !isInterrupted() && !setUpTimeRuns(carrier()) && procFinished_ == -1 &&
           unit_ && !unit_->hasFlag(MatToken::waiting) && leaving_.empty();
}

bool PE_Dismantle::isBlocked() const {
    return !isPaused() && !isInterrupted() && !setUpTimeRuns(carrier()) && isFull() &&
           (procFinished_ != -1 || (unit_ && unit_->hasFlag(MatToken::waiting)) ||
            !leaving_.empty());
}

int PE_Dismantle::unitsState() const {
    // The order matters: a full station out of service satisfies isWaiting too, but working and
    // blocked are asked first and win.
    if (isWorking())
        return StationStatistics::working;
    if (isBlocked())
        return StationStatistics::blocked;
    return isWaiting() ? StationStatistics::waiting : StationStatistics::none;
}

// Blocking times

double PE_Dismantle::currentBlocking() const {
    const MatCarrier* station = carrier();
    const StationStatistics* statistics = station ? station->statistics() : nullptr;
    // Valid only after procFinished_ was set; callers check that. During a halt the time stands
    // still at its begin: finished at 40 and stopped since 50 gives 10 at any later moment, and a
    // unit that finished during the halt has 0. This agrees with what shiftFinished leaves when
    // the halt ends.
    if (statistics)
        for (StationStatistics::Kind kind :
             {StationStatistics::pause, StationStatistics::fault, StationStatistics::stopped})
            if (statistics->isOpen(kind)) {
                const double begin = statistics->period(kind).begin;
                return procFinished_ < begin ? begin - procFinished_ : 0;
            }
    return now() - procFinished_;
}

double PE_Dismantle::blockingTimeOf(std::int32_t s) const {
    if (s < 1 || s > blockingTimeCount())
        return 0;
    double total = blocking_[s - 1];
    if (procFinished_ == -1)
        return total;
    // The stored time covers only units that have left. Those still here are added one by one, so
    // two parts for the same successor, blocked for 10 each, add 20.
    const double current = currentBlocking();
    if (unit_ && successorNumberOf(*unit_) == s)
        total += current;
    for (const Leaving& entry : leaving_)
        if (entry.successor == s)
            total += current;
    return total;
}

void PE_Dismantle::insertBlockingTime(std::int32_t s) {
    // Keeps index s - 1 in step with successor s when one is inserted. With three entries, s = 2
    // puts a zero before the old second one, and s = 9 is limited to 4 and appended.
    const std::int32_t at = std::clamp(s, 1, blockingTimeCount() + 1);
    blocking_.insert(blocking_.begin() + (at - 1), 0.0);
}

void PE_Dismantle::removeBlockingTime(std::int32_t s) {
    // A number without an entry is ignored. The later entries move down by one, as the successors
    // do.
    if (s >= 1 && s <= blockingTimeCount())
        blocking_.erase(blocking_.begin() + (s - 1));
}

void PE_Dismantle::writeLeavingUnitsToTable(List& table) const {
    MatCarrier::prepareUnitTable(table);
    table.setEditMode(0);
    table.headColumn(2, ldtInteger, 0);
    TransientObject cell;
    // Goes from the last row to the first. The index is unsigned, so it is compared before it is
    // decremented, which ends the loop after 0 without wrapping round.
    for (std::size_t i = leaving_.size(); i-- > 0;) {
        const auto row = static_cast<std::int32_t>(i + 1);
        cell.setObject(leaving_[i].unit);
        writeCell(table, 1, row, cell);
        cell.setInteger(leaving_[i].successor);
        writeCell(table, 2, row, cell);
    }
}

void PE_Dismantle::writeBlockingTimesToTable(List& table) const {
    MatCarrier::clearUnitTable(table);
    table.setEditMode(0);
    table.headColumn(1, ldtTime, 0);
    TransientObject cell;
    for (std::int32_t s = blockingTimeCount(); s >= 1; --s) {
        // Includes the time of units still blocked, so the table agrees with the member for a
        // single successor.
        cell.setTime(blockingTimeOf(s));
        writeCell(table, 1, s, cell);
    }
}

// Members

bool PE_Dismantle::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return ProdElement::accessMember(request); });
}

bool PE_Dismantle::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    switch (id) {
    case rowCont:
        if (refusesContentsAccess(request, members, rowCont))
            return true;
        result.setObject(unit_);
        return true;
    case rowLeavingMUs: {
        // The table is optional. If one is given, it is filled and the answer is true; otherwise
        // the units themselves are returned as an array.
        List* given = request.argumentCount > 0 ? request.arguments[0]->getListForAccess(request, 0)
                                                : nullptr;
        if (given) {
            writeLeavingUnitsToTable(*given);
            result.setBoolean(true);
            return true;
        }
        std::vector<NwObj*> units;
        for (const Leaving& entry : leaving_)
            units.push_back(entry.unit);
        result.setObjectArray(units.data(), static_cast<std::int32_t>(units.size()));
        return true;
    }
    case rowLeavingMU: {
        const std::int32_t n = request.arguments[0]->getInteger();
        // The language counts from 1, in the order of leaving_; any other number answers with an
        // index error.
        if (n < 1 || n > static_cast<std::int32_t>(leaving_.size())) {
            result.setErrorId(indexMessage);
            return true;
        }
        result.setObject(leaving_[n - 1].unit);
        return true;
    }
    case rowNumLeavingMU:
        result.setInteger(static_cast<std::int32_t>(leaving_.size()));
        return true;
    case rowBlockingTimePerSuccessor: {
        const std::int32_t s = request.arguments[0]->getInteger();
        if (s < 1 || s > blockingTimeCount()) {
            result.setErrorId(indexMessage);
            return true;
        }
        result.setTime(blockingTimeOf(s));
        return true;
    }
    // Serves the one id left, rowBlockingTimeTable. A new row needs its own case above, or it
    // would be answered here. The answer is true even if the argument gives no table.
    default:
        if (List* table = request.arguments[0]->getListForAccess(request, 0))
            writeBlockingTimesToTable(*table);
        result.setBoolean(true);
        return true;
    }
}

int PE_Dismantle::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return ProdElement::memberKind(name); });
}

std::int32_t PE_Dismantle::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return ProdElement::memberId(name); });
}

std::unique_ptr<MemberList> PE_Dismantle::memberTable() {
    return members.collectVisibleMembers(TolvaneObject::memberTable());
}

bool PE_Dismantle::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name,
                                       [&] { return ProdElement::canAddUserAttribute(name); });
}

// Persistence

bool PE_Dismantle::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("PE_Dismantle");
    if (!ProdElement::writeTo(writer))
        return false;
    if (unit_) {
        // The reference is written before the unit itself, and for a part the successor follows
        // the unit. readFrom takes them in the same order, so both have to be changed together.
        writer.writeKeyword("token");
        writer.writeObjectRef(unit_);
        if (!unit_->writeTo(writer))
            return false;
    }
    if (!leaving_.empty()) {
        writer.writeKeyword("leavingTokens");
        writer.writeSpacedInt(static_cast<int>(leaving_.size()));
        for (const Leaving& entry : leaving_) {
            writer.writeKeyword("leavingToken");
            writer.writeObjectRef(entry.unit);
            if (!entry.unit->writeTo(writer))
                return false;
            writer.writeSpacedInt(entry.successor);
        }
    }
    // An inserted event is only named by its identity here; relocate looks up the record by it.
    if (pending_ && !pendingHeld_) {
        writer.writeKeyword("nextEv");
        writer.writeObjectRef(pending_->savedIdentity());
    }
    // A held event is in no event list: it is written here, whole.
    if (pending_ && pendingHeld_) {
        writer.writeKeyword("rememberedEv");
        pending_->writeTo(writer, false);
    }
    if (!blocking_.empty()) {
        writer.writeKeyword("leavingStatistics");
        writer.writeSpacedInt(blockingTimeCount());
        for (double time : blocking_)
            writer.writeSpacedDouble(time);
    }
    writer.writeKeyword("procFinished");
    writer.writeSpacedDouble(procFinished_);
    writer.endBlock();
    return true;
}

int PE_Dismantle::readFrom(ObjFileReader& reader) {
    // The base's keys come first, then the keys of this class in any order. An empty keyword ends
    // the loop as the closing brace does, and unknown keys are skipped.
    const bool baseRead = readElementKeys(reader);
    for (const char* keyword = reader.peekKeyword(); *keyword && std::strcmp(keyword, "}") != 0;
         keyword = reader.peekKeyword()) {
        const std::string_view key = keyword;
        if (key == "token") {
            reader.consumeKeyword();
            reader.readHex64();
            if (MatToken* unit = reader.readUnit()) {
                unit_ = unit;
                unit_->setElement(this);
            }
        } else if (key == "leavingTokens") {
            reader.consumeKeyword();
            const int count = reader.readInt();
            // The count alone does not keep the loop going: it stops as soon as the next keyword
            // is not leavingToken.
            for (int i = 0; i < count && std::string_view(reader.peekKeyword()) == "leavingToken";
                 ++i) {
                reader.consumeKeyword();
                reader.readHex64();
                MatToken* unit = reader.readAnnouncedUnit();
                // Read even if the unit could not be, so that the reader stands at the next entry.
                const std::int32_t successor = reader.readInt();
                if (unit) {
                    unit->setElement(this);
                    leaving_.push_back({unit, successor});
                }
            }
        } else if (key == "nextEv") {
            reader.consumeKeyword();
            // Only the saved identity is known at this point; the pointer is set in relocate.
            savedPending_ = reader.readHex64();
        } else if (key == "rememberedEv") {
            reader.consumeKeyword();
            if (EventRecord* record = EventRecord::readNew(reader)) {
                // Frees an event that is already pending before the one just read takes its place.
                cancelPendingEvent();
                pending_ = record;
                pendingHeld_ = true;
            }
        } else if (key == "leavingStatistics") {
            reader.consumeKeyword();
            const int count = reader.readInt();
            blocking_.clear();
            for (int i = 0; i < count; ++i)
                blocking_.push_back(reader.readDouble());
        } else if (key == "procFinished") {
            reader.consumeKeyword();
            procFinished_ = reader.readDouble();
        } else {
            reader.skipKeyword();
        }
    }
    if (std::strcmp(reader.peekKeyword(), "}") == 0)
        reader.consumeKeyword();
    return baseRead ? 1 : 0;
}

void PE_Dismantle::relocate() {
    for (int i = 0; i < unitCount(); ++i) {
        unitAt(i)->relocate();
        unitAt(i)->setElement(this);
    }
    // A held event was read whole and needs only its own links resolved. An inserted one is looked
    // up among the saved records; if it is not found, that is reported and pending_ stays null.
    // The saved identity is cleared in both cases, so it is resolved once.
    if (pending_ && pendingHeld_)
        pending_->resolveLoadedLinks();
    else if (savedPending_) {
        pending_ = static_cast<EventRecord*>(
            ObjFileReader::lookupSavedRecord(savedPending_, ObjFileReader::SavedRecordKind::event));
        if (!pending_)
            reportMissingRelocation(savedPending_);
        savedPending_ = 0;
    }
    ProdElement::relocate();
}

void PE_Dismantle::afterLoad(int phase) {
    for (int i = 0; i < unitCount(); ++i)
        unitAt(i)->afterLoad(phase);
    if (const Node* node = stationNode())
        blocking_.resize(static_cast<std::size_t>(node->successors().count()), 0.0);
}
