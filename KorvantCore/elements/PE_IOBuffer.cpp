/*
 * Stores the units of a buffer in one vector of slots that is read either as a ring, first in
 * first out, or as a stack, last in first out. Two index functions translate a position in storage
 * or leaving order into a slot, and the rest of the code goes through them, so the type can change
 * while units are held. Units come in through takeUnit and go through removeUnit; only the unit
 * due to leave first gets a move event, so both have to hand that role over. The type is either
 * the buffer's own or follows the origin, and a change is passed down to derived buffers that
 * follow.
 */
#include "KorvantCore/elements/PE_IOBuffer.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

XQHRuntimeClass PE_IOBuffer::myXQHRuntimeClass = {&PE_Spot::myXQHRuntimeClass, 0, 0, "PE_IOBuffer",
                                                  sizeof(PE_IOBuffer)};
std::int32_t PE_IOBuffer::classNumber = 0;

namespace PE_IOBufferMember {
using namespace MemberRows;

// Observers register under ProdElement's members, whose notices tell of changed contents;
// none of these rows is observed.
// clang-format off
constinit const MemberRow rows[] = {
    member(PE_IOBuffer::rowBufferType, "BufferType", english, dtString).writable().in(categorySimulation),
    member(PE_IOBuffer::rowBufferType, "PufferTyp", german, dtString).writable().in(categorySimulation),
    member(PE_IOBuffer::rowCont, "Cont", english, dtObject).in(categorySimulation),
    member(PE_IOBuffer::rowCont, "Inhalt", german, dtObject).in(categorySimulation),
    member(PE_IOBuffer::rowStatRelativeFullPortion, "StatRelativeFullPortion", english, dtReal).in(categoryStatistics),
    member(PE_IOBuffer::rowStatRelativeFullPortion, "StatRelativerVollAnteil", german, dtReal).in(categoryStatistics),
    endOfRows(PE_IOBuffer::members),
};
// clang-format on
} // namespace PE_IOBufferMember

// Constant-initialized, so it can be used during the start-up of other source files whatever their
// order.
constinit MemberTable PE_IOBuffer::members("PE_IOBuffer", PE_IOBufferMember::rows);

namespace {

// Builds a bare element without station or store, to be filled by readFrom. Should it get a unit
// without having been read, takeUnit creates the store.
TolvaneObject* createIOBuffer() {
    return new PE_IOBuffer(nullptr, NwObj::modeCopy);
}

// The display names belong to the language resources, which this system does not take over.
constexpr const char* typeNames[] = {"FIFO", "LIFO"};

// Room for the units of a capacity: up to 12 as many as it holds, else at least 12.
int initialSlots(int units, std::int32_t capacity) {
    // The units are ignored in this branch, so a caller holding more units than the capacity must
    // enlarge the result itself, as allocate and readUnits do. A capacity of 0 still yields one
    // slot.
    if (capacity >= 0 && capacity <= 12)
        return std::max(capacity, 1);
    // Reached for an unlimited (negative) capacity and for one above 12. A capacity of 100 with 3
    // units starts with 12 slots, with 20 units it starts with 20; makeRoom adds more when needed.
    return std::max(12, units);
}

} // namespace

const ElementFactory::Registration PE_IOBuffer::factory = {"PE_IOBuffer", createIOBuffer};

// In copy mode items_ stays empty, which marks the store as not yet created; takeUnit, readFrom
// and switchType test for this. In other modes an empty store exists from the start.
PE_IOBuffer::PE_IOBuffer(MatCarrier* carrier, int mode) : PE_Spot(carrier) {
    if (mode == NwObj::modeCopy) {
        ownType_ = false;
        return;
    }
    allocate(0);
}

// A new class owns its type, a duplicate keeps the template's mark, and in other modes the copy
// follows its origin. The type itself is taken from the template in every case.
PE_IOBuffer::PE_IOBuffer(MatCarrier& carrier, const PE_IOBuffer& templateBuffer, int mode)
    : PE_Spot(&carrier, templateBuffer), isQueue_(templateBuffer.isQueue_),
      ownType_(mode == NwObj::modeNewClass ||
               (mode == NwObj::modeDuplicate && templateBuffer.ownType_)) {
    // Slot count and head are taken over before any unit is placed, because slotInStorageOrder
    // computes with both.
    items_.assign(templateBuffer.items_.size(), nullptr);
    head_ = templateBuffer.head_;
    // count_ only advances for units that were really copied, so a unit that yields no copy leaves
    // no gap. With 5 slots, head 3 and units in slots 3, 4 and 0, losing the second puts the third
    // into slot 4.
    for (int i = 0; i < templateBuffer.count_; ++i) {
        const int slot = templateBuffer.slotInStorageOrder(i);
        MatToken* unit = copyOfUnit(*templateBuffer.items_[static_cast<std::size_t>(slot)], mode);
        if (!unit)
            continue;
        holdUnit(*unit);
        items_[static_cast<std::size_t>(slotInStorageOrder(count_))] = unit;
        ++count_;
    }
}

// Has to happen here: once this destructor is done items_ is gone, and a base class could no
// longer reach the units.
PE_IOBuffer::~PE_IOBuffer() {
    deleteContents();
}

const XQHRuntimeClass* PE_IOBuffer::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t PE_IOBuffer::memUsage() const {
    // The base part is contained in sizeof(PE_IOBuffer), so its plain size is subtracted to count
    // it once. The units are held by pointer and add their own usage.
    std::size_t bytes = ProdElement::memUsage() - sizeof(ProdElement) + sizeof(PE_IOBuffer) +
                        items_.size() * sizeof(MatToken*);
    for (int i = 0; i < count_; ++i)
        bytes += items_[static_cast<std::size_t>(slotInStorageOrder(i))]->memUsage();
    return bytes;
}

std::unique_ptr<ProdElement> PE_IOBuffer::cloneElement(MatCarrier& carrier, int mode) const {
    return std::make_unique<PE_IOBuffer>(carrier, *this, mode);
}

// The store

std::int32_t PE_IOBuffer::capacity() const {
    // A negative value means unlimited. Without a station the buffer counts as one with 4 places.
    const MatCarrier* station = carrier();
    return station ? station->capacity() : 4;
}

bool PE_IOBuffer::belowCapacity(std::int32_t units) const {
    const std::int32_t limit = capacity();
    return limit < 0 || units < limit;
}

// Index 0 is the unit that has been held longest. In a ring of 5 slots with head 3 the indices 0,
// 1 and 2 give slots 3, 4 and 0. Index count_ gives the next free slot, which takeUnit uses. A
// queue must have its store allocated before, since the slot count is the divisor.
int PE_IOBuffer::slotInStorageOrder(int index) const {
    if (!isQueue_)
        return index;
    return (head_ + index) % slotCount();
}

// Index 0 is the next to leave: the oldest unit of a queue, the top of a stack. For a stack the
// result depends on count_, so with three units it gives 2, 1, 0 and count_ must be right
// beforehand.
int PE_IOBuffer::slotInLeavingOrder(int index) const {
    return isQueue_ ? slotInStorageOrder(index) : count_ - 1 - index;
}

MatToken* PE_IOBuffer::firstUnit() const {
    return count_ > 0 ? items_[static_cast<std::size_t>(slotInLeavingOrder(0))] : nullptr;
}

// Discards the pointers without deleting the units and resets the count, so whoever calls this
// with units in the store must have saved them first, as switchType does.
void PE_IOBuffer::allocate(int units) {
    // A queue keeps one slot free; a stack has at least four.
    int slots = initialSlots(units, capacity());
    // With a capacity of 4 a queue gets 5 slots; a stack with a capacity of 2 gets 4.
    slots = isQueue_ ? slots + 1 : std::max(slots, 4);
    // Covers more units than the capacity allows: 5 units in a queue with a capacity of 2 get 6
    // slots instead of 3.
    items_.assign(static_cast<std::size_t>(std::max(slots, units + (isQueue_ ? 1 : 0))), nullptr);
    head_ = 0;
    count_ = 0;
}

// Makes sure one more unit fits, counting the slot a queue keeps free. A queue of 5 slots holding
// 4 units needs 6 and grows to 10. The capacity is not checked here; that is up to canEnter and
// canAccept.
bool PE_IOBuffer::makeRoom() {
    const int needed = count_ + 1 + (isQueue_ ? 1 : 0);
    if (needed <= slotCount())
        return true;
    // Doubled, the units kept in order from slot 0.
    std::vector<MatToken*> grown(static_cast<std::size_t>(std::max(needed, 2 * slotCount())),
                                 nullptr);
    for (int i = 0; i < count_; ++i)
        grown[static_cast<std::size_t>(i)] =
            items_[static_cast<std::size_t>(slotInStorageOrder(i))];
    items_.swap(grown);
    // Only now, because the copying above still read the old ring through the old head.
    head_ = 0;
    return true;
}

void PE_IOBuffer::switchType(bool toQueue) {
    // Without a store the work is done even for the same type, so that one gets allocated.
    if (toQueue == isQueue_ && !items_.empty())
        return;
    // Saved in leaving order under the old type, and written back in leaving order under the new
    // one, so a switch does not change which unit goes next. A queue A, B, C with A in front
    // becomes a stack with C in slot 0 and A on top in slot 2.
    std::vector<MatToken*> leaving;
    for (int i = 0; i < count_; ++i)
        leaving.push_back(items_[static_cast<std::size_t>(slotInLeavingOrder(i))]);
    // The type must be set before allocate, which sizes the store by it, and count_ before the
    // loop, which needs it to find a stack's slots.
    isQueue_ = toQueue;
    allocate(static_cast<int>(leaving.size()));
    count_ = static_cast<int>(leaving.size());
    for (int i = 0; i < count_; ++i)
        items_[static_cast<std::size_t>(slotInLeavingOrder(i))] =
            leaving[static_cast<std::size_t>(i)];
}

void PE_IOBuffer::setType(bool queue, bool own) {
    ownType_ = own;
    // A buffer that gives up its own type takes the origin's, and the argument is overridden. It
    // only counts if there is no origin or the origin's element is of another class.
    if (!own) {
        const MatCarrier* origin = carrier() ? carrier()->originCarrier() : nullptr;
        const ProdElement* element = origin ? origin->getElement() : nullptr;
        if (element && element->isKindOf(Class()))
            queue = static_cast<const PE_IOBuffer*>(element)->isQueue_;
    }
    if (queue != isQueue_)
        switchType(queue);
    propagateType();
}

// Followers go through setType themselves, which reads their origin's type again and passes it on
// to their own derived buffers. A derived buffer with its own type is left alone.
void PE_IOBuffer::propagateType() {
    MatCarrier* station = carrier();
    if (!station)
        return;
    station->forEachDerivedCarrier([&](MatCarrier& derived) {
        ProdElement* element = derived.getElement();
        if (!element || !element->isKindOf(Class()))
            return;
        auto* follower = static_cast<PE_IOBuffer*>(element);
        if (!follower->ownType_)
            follower->setType(isQueue_, false);
    });
}

// The run

void PE_IOBuffer::simReset(EventCtl& controller) {
    ProdElement::simReset(controller);
    for (int i = 0; i < count_; ++i)
        items_[static_cast<std::size_t>(slotInStorageOrder(i))]->simReset(controller);
}

void PE_IOBuffer::resetStatistics(EventCtl& controller) {
    for (int i = 0; i < count_; ++i)
        items_[static_cast<std::size_t>(slotInStorageOrder(i))]->resetStatistics(controller);
}

// All units are initialized, but a move is planned just for the one that leaves first, in line
// with scheduleNextMove, which gives none to the others.
void PE_IOBuffer::simInit(EventCtl& controller) {
    for (int i = 0; i < count_; ++i)
        items_[static_cast<std::size_t>(slotInStorageOrder(i))]->simInit(controller);
    if (MatToken* first = firstUnit())
        replanUnit(*first);
}

// Units held

int PE_IOBuffer::unitCount() const {
    return count_;
}

int PE_IOBuffer::ownUnitCount() const {
    return count_;
}

// Counts in storage order, the longest held unit first, which for a stack is the reverse of the
// leaving order. Any index out of range gives null.
MatToken* PE_IOBuffer::unitAt(int index) const {
    return index >= 0 && index < count_
               ? items_[static_cast<std::size_t>(slotInStorageOrder(index))]
               : nullptr;
}

MatToken* PE_IOBuffer::exitUnitAt(int index) const {
    return unitAt(index);
}

bool PE_IOBuffer::isFull() const {
    return !belowCapacity(count_);
}

bool PE_IOBuffer::hasFreePlace(EventCtl*, bool) {
    return !isFull();
}

// Entry and exit

bool PE_IOBuffer::canEnter(MatToken& unit) {
    // While a token is waiting for this place the room is kept for it, and any other unit is
    // turned away even if places are free.
    MatToken* reserved = waitingToken();
    if (reserved && reserved != &unit)
        return false;
    return !isFull() && capacity() != 0;
}

bool PE_IOBuffer::canAccept(MatToken& unit) {
    MatToken* reserved = waitingToken();
    return (!reserved || reserved == &unit) && !isFull();
}

bool PE_IOBuffer::accept(MatToken& unit) {
    if (!canAccept(unit))
        return false;
    admitInsertedUnit(unit);
    EventCtl* controller = eventController();
    takeUnit(unit, controller, true);
    restartInsertedUnit(unit, controller);
    return true;
}

// Does nothing for a unit that stands in another element, so the call cannot take a foreign unit
// out.
void PE_IOBuffer::release(MatToken& unit) {
    if (unit.element() == this)
        removeHeldUnit(unit);
}

void PE_IOBuffer::takeUnit(MatToken& unit, EventCtl* controller, bool direct) {
    // The store may still be missing after creation in copy mode, and a ring without slots could
    // not compute an index.
    if (items_.empty())
        allocate(count_);
    makeRoom();
    // A new unit on a stack becomes the next to leave in place of the former top. This must run
    // before count_ goes up, as firstUnit finds the top through it. In a queue the new unit goes
    // to the back and the front keeps its event.
    if (!isQueue_) {
        if (MatToken* covered = firstUnit()) {
            // Covered by the new unit, it is no longer the next to leave.
            covered->clearBlockingEntries();
            removeFromExitBlockList(*covered);
            if (controller)
                covered->cancelPendingEvent(*controller);
        }
    }
    // The store is updated before placeUnit, so code reached from there already finds the unit in
    // the buffer.
    items_[static_cast<std::size_t>(slotInStorageOrder(count_))] = &unit;
    ++count_;
    placeUnit(unit, controller, direct);
    unit.setWaiting(true);
}

// Takes the unit out of the store, closes the gap and passes the role of next to leave on. A unit
// that is not in the store leaves the slots untouched but still goes through the base class's
// removal.
void PE_IOBuffer::removeUnit(MatToken& unit, EventCtl* controller, bool flag) {
    int at = -1;
    for (int i = 0; i < count_; ++i)
        if (items_[static_cast<std::size_t>(slotInStorageOrder(i))] == &unit)
            at = i;
    if (at >= 0) {
        // Has to be asked before the slots move, since afterwards firstUnit already names the
        // successor.
        const bool wasFirst = &unit == firstUnit();
        // The usual exit of a queue only advances the head and moves no pointer. From slot 4 of 5
        // the head wraps to 0.
        if (isQueue_ && at == 0) {
            items_[static_cast<std::size_t>(head_)] = nullptr;
            head_ = (head_ + 1) % slotCount();
        } else {
            // The units behind it in storage (towards the tail, or above it) close the gap.
            for (int i = at; i + 1 < count_; ++i)
                items_[static_cast<std::size_t>(slotInStorageOrder(i))] =
                    items_[static_cast<std::size_t>(slotInStorageOrder(i + 1))];
            // In a ring of 5 with head 3 and A, B, C in slots 3, 4, 0, removing B moves C to slot
            // 4, and slot 0 is cleared here.
            items_[static_cast<std::size_t>(slotInStorageOrder(count_ - 1))] = nullptr;
        }
        --count_;
        // During deleteContained the successor is itself about to be deleted, so it gets no new
        // event.
        if (wasFirst && !deleting_) {
            if (MatToken* next = firstUnit()) {
                // A unit of a stack may have been on top earlier and been covered since; the mark
                // from that turn must not be carried into the new one.
                if (next->hasFlag(MatToken::outHandled))
                    next->setFlag(MatToken::outHandled, false);
                if (controller)
                    replanUnit(*next);
            }
        }
    }
    ProdElement::removeUnit(unit, controller, flag);
}

void PE_IOBuffer::deleteContents() {
    ProdElement::deleteContents();
    while (MatToken* unit = firstUnit()) {
        // The unit is taken out of slot, head and count before it is destroyed, so the store holds
        // no pointer to a dead unit at any time and the loop comes to an end.
        items_[static_cast<std::size_t>(slotInLeavingOrder(0))] = nullptr;
        if (isQueue_)
            head_ = (head_ + 1) % slotCount();
        --count_;
        // Cuts the link to the buffer first, so the unit is destroyed without an element.
        unit->setElement(nullptr);
        unit->destroyNow();
    }
    head_ = 0;
}

void PE_IOBuffer::deleteContained() {
    // Tells removeUnit not to plan moves for successors while the whole contents go.
    deleting_ = true;
    // Works on a list of its own, since deleting a unit may come back through removeUnit and shift
    // the slots under a loop over items_.
    std::vector<MatToken*> units;
    for (int i = 0; i < count_; ++i)
        units.push_back(items_[static_cast<std::size_t>(slotInLeavingOrder(i))]);
    for (MatToken* unit : units)
        unit->deleteObject();
    deleting_ = false;
}

// Units already marked as deleted are passed over, so they are not prepared a second time.
void PE_IOBuffer::prepareDelete(TolvaneObject* root) {
    for (int i = 0; i < count_; ++i)
        if (MatToken* unit = items_[static_cast<std::size_t>(slotInStorageOrder(i))];
            !unit->hasFlag(NwObj::flagDeleted))
            unit->prepareDelete(root);
}

// Lists the units in leaving order, so the first row written holds the next to leave for both
// types.
void PE_IOBuffer::fillContentsList(List& table, std::int32_t column, std::int32_t row) {
    table.setColumnDataType(column, ldtObject);
    TransientObject cell;
    for (int i = 0; i < count_; ++i) {
        cell.setObject(items_[static_cast<std::size_t>(slotInLeavingOrder(i))]);
        writeCell(table, column, row + i, cell);
    }
}

EventRecord* PE_IOBuffer::scheduleNextMove(MatToken& unit) {
    EventCtl* controller = eventController();
    if (&unit != firstUnit()) {
        // Only the next to leave moves.
        if (EventRecord* pending = unit.pendingEvent();
            pending && controller && pending->type == MatToken::moveStepEventType &&
            !unit.hasFlag(MatToken::rememberedEv))
            unit.cancelPendingEvent(*controller);
        return nullptr;
    }
    // Gives no move event while the unit has registrations.
    if (unit.hasRegistrations())
        return nullptr;
    MatCarrier* station = carrier();
    const double time = station ? station->drawProcTime() : 0;
    const double now = controller ? controller->now() : 0;
    // The time counts from the unit's entry, not from the moment it came to the front, so waiting
    // behind others is part of it. With a time of 10 and entry at 100 a unit that gets to the
    // front at 104 moves in 6; at 115 the time is over and the delay is 0.
    const double delay = std::max(0.0, time - (now - unit.entryTime()));
    return (new EventRecord)->init(delay, MatToken::moveStepEventType, unit, this);
}

// Capacity, stops and states

bool PE_IOBuffer::canSetCapacity(std::int32_t value, std::uint32_t& error) {
    // With 3 units held, 3 and more are accepted as well as -1 for unlimited; 2 is refused because
    // units would be left over, and -2 as no valid value.
    if (value == -1 || (value >= 0 && value >= count_))
        return true;
    error = capacityBelowUnitsMessage;
    return false;
}

// Only a ring that has become too large is rebuilt. A stack keeps its slots, and a larger capacity
// needs nothing here because makeRoom lets the store grow on entry.
void PE_IOBuffer::capacityChanged() {
    const std::int32_t limit = capacity();
    const int wanted = limit < 0 ? slotCount() : limit + (isQueue_ ? 1 : 0);
    if (isQueue_ && limit >= 0 && slotCount() > wanted) {
        // The ring compacted into the slots the capacity needs.
        std::vector<MatToken*> units;
        for (int i = 0; i < count_; ++i)
            units.push_back(items_[static_cast<std::size_t>(slotInStorageOrder(i))]);
        // With a new capacity of 4 a ring of 13 slots shrinks to 5. The units are then packed from
        // slot 0 in storage order, so head_ must go to 0 with them.
        items_.assign(static_cast<std::size_t>(std::max(wanted, count_ + 1)), nullptr);
        std::copy(units.begin(), units.end(), items_.begin());
        head_ = 0;
    }
    // Comes after the rebuilding, since anything that moves units relies on slots, head and count
    // agreeing.
    tryPassOn(eventController(), true);
    ProdElement::capacityChanged();
}

void PE_IOBuffer::stopUnits(EventCtl& controller, bool) {
    for (int i = 0; i < count_; ++i)
        items_[static_cast<std::size_t>(slotInStorageOrder(i))]->beginWaiting(controller, false);
}

// Each unit is set back to waiting after its stop ends, the state takeUnit gives it on entry, and
// then the first unit gets its move planned again.
void PE_IOBuffer::continueUnits(EventCtl& controller, bool) {
    for (int i = 0; i < count_; ++i) {
        MatToken& unit = *items_[static_cast<std::size_t>(slotInStorageOrder(i))];
        unit.endWaiting(controller, false);
        unit.setWaiting(true);
    }
    if (MatToken* first = firstUnit())
        replanUnit(*first);
}

void PE_IOBuffer::pauseEnds(EventCtl* controller) {
    if (!controller)
        return;
    // Books the pause for the units that keep statistics; the others have nothing to book into.
    for (int i = 0; i < count_; ++i)
        if (UnitStatistics* statistics =
                items_[static_cast<std::size_t>(slotInStorageOrder(i))]->statistics())
            statistics->bookPause(controller->absoluteTime(), resourceType());
}

// Outside pauses and interruptions a buffer is waiting while it has room and blocked once it is
// full, so with a capacity of 4 it waits with 3 units and is blocked with 4. It does not count as
// working, and with unlimited capacity it is not blocked either. unitsState applies the same rule
// and must be kept in step.
bool PE_IOBuffer::isWaiting() const {
    return !isPaused() && !isInterrupted() && !isFull();
}

bool PE_IOBuffer::isWorking() const {
    return false;
}

bool PE_IOBuffer::isBlocked() const {
    return !isPaused() && !isInterrupted() && isFull();
}

int PE_IOBuffer::unitsState() const {
    if (isPaused() || isInterrupted())
        return StationStatistics::none;
    return isFull() ? StationStatistics::blocked : StationStatistics::waiting;
}

// Members

const char* PE_IOBuffer::typeName(BufferType type) {
    return typeNames[type == queueType ? 0 : 1];
}

// Ignores case. The 0 for an unknown name is what accessOwnMember takes as out of range, so no
// buffer type may have that value.
std::int32_t PE_IOBuffer::typeOfName(const char* name) {
    for (BufferType type : {queueType, stackType})
        if (compareNamesNoCase(typeName(type), name) == 0)
            return type;
    return 0;
}

bool PE_IOBuffer::accessMember(MemberAccess& request) {
    // Asked first, so a refused access to the contents does not reach the member lookup.
    if (refusesContentsAccess(request, members, rowCont))
        return true;
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return ProdElement::accessMember(request); });
}

bool PE_IOBuffer::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    switch (id) {
    case rowBufferType:
        if (request.mode == MemberAccess::assignment) {
            const TransientObject& assigned = *request.assigned;
            const std::int32_t type = typeOfName(
                assigned.getKind() == TransientObject::kindString ? assigned.getString() : "");
            // An unknown name is reported in the result and the type stays as it is. A valid one
            // becomes the buffer's own, even if it equals the inherited type.
            if (type == 0)
                result.setOutOfRangeError();
            else
                setType(type == queueType, true);
            return true;
        }
        result.setString(typeName(isQueue_ ? queueType : stackType));
        request.ownership = ownType_ ? 1 : 0;
        return true;
    // Gives just one unit, the next to leave, and passes on null for an empty buffer.
    case rowCont:
        result.setObject(firstUnit());
        return true;
    // Stands for the relative full portion, the one remaining row. A new row needs its own case,
    // or it would be answered with this figure.
    default: {
        relativeFullPortionInto(result,
                                members.nameById(rowStatRelativeFullPortion, memberEnglish));
        return true;
    }
    }
}

// Builds on the lists of TolvaneObject and ProdElement and does not ask PE_Spot; accessMember and
// canAddUserAttribute pass on to ProdElement in the same way.
std::unique_ptr<MemberList> PE_IOBuffer::memberTable() {
    return members.collectVisibleMembers(
        ProdElement::members.collectVisibleMembers(TolvaneObject::memberTable()));
}

bool PE_IOBuffer::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name,
                                       [&] { return ProdElement::canAddUserAttribute(name); });
}

// Persistence

bool PE_IOBuffer::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("PE_IOBuffer");
    // The keyword itself carries whether the type is the buffer's own. It is written before the
    // units because readUnits sizes the store by the type it finds.
    writer.writeKeyword(ownType_ ? "bufferType" : "inhBufferType");
    writer.writeSpacedInt(isQueue_ ? queueType : stackType);
    writer.writeKeyword("buffer");
    writer.writeSpacedInt(capacity());
    writer.writeSpacedInt(count_);
    // Written in storage order, so reading them into slots from 0 on restores the same leaving
    // order for both types, wherever the ring's head was.
    for (int i = 0; i < count_; ++i)
        if (!items_[static_cast<std::size_t>(slotInStorageOrder(i))]->writeTo(writer))
            return false;
    if (!ProdElement::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

// Gives 1 only if the element's keys were read and nothing failed. After a failure the remaining
// keywords are still passed over up to the block's end, so each branch must consume or skip its
// keyword for the loop to advance.
int PE_IOBuffer::readFrom(ObjFileReader& reader) {
    bool read = true;
    bool keys = false;
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::string_view key(keyword);
        if (key == "Ptr") {
            keys = readElementKeys(reader);
            read = read && keys;
            if (!keys)
                reader.skipKeyword();
        } else if (read && (key == "bufferType" || key == "inhBufferType")) {
            reader.consumeKeyword();
            // The inherited form leaves the mark as the constructor set it.
            const bool own = key == "bufferType" ? true : ownType_;
            isQueue_ = reader.readInt() == queueType;
            ownType_ = own;
        } else if (read && key == "isQueue") {
            reader.consumeKeyword();
            const char* value = reader.readRawString();
            // Only the first letter decides, a T in either case meaning a queue; the type then
            // counts as the buffer's own.
            isQueue_ = value && (value[0] == 'T' || value[0] == 't');
            ownType_ = true;
        } else if (read && key == "buffer") {
            reader.consumeKeyword();
            read = readUnits(reader);
        } else {
            reader.skipKeyword();
        }
    }
    // A store for an element read without one: a new element's empty queue.
    if (items_.empty())
        allocate(0);
    return read && keys ? 1 : 0;
}

bool PE_IOBuffer::readUnits(ObjFileReader& reader) {
    // The capacity comes from the stream and not from capacity(), so the size does not depend on
    // the station at this point.
    const std::int32_t limit = reader.readInt();
    const int units = reader.readInt();
    // The counts size the store: a damaged one fails the element.
    if (limit < -1 || units < 0 || (limit >= 0 && units > limit) || count_ != 0)
        return false;
    const int slots = initialSlots(units, limit) + (isQueue_ ? 1 : 0);
    // Room for all announced units plus one, whatever the capacity says: a queue with limit 4 and
    // 2 units gets 5 slots, an unlimited stack with 20 units gets 21.
    items_.assign(static_cast<std::size_t>(std::max({slots, units + 1, isQueue_ ? 0 : 4})),
                  nullptr);
    head_ = 0;
    // A unit of a class no element holds is skipped with the reader's note; the rest are read.
    for (int i = 0; i < units; ++i) {
        // Fewer units than announced fail the element; those read so far stay in the store and are
        // counted.
        if (reader.atBlockEnd())
            return false;
        MatToken* unit = reader.readAnnouncedUnit();
        if (!unit)
            continue;
        unit->setElement(this);
        // The slot follows count_, not the loop index, so a skipped unit leaves no gap.
        items_[static_cast<std::size_t>(count_)] = unit;
        ++count_;
    }
    return true;
}

void PE_IOBuffer::relocate() {
    for (int i = 0; i < count_; ++i) {
        MatToken& unit = *items_[static_cast<std::size_t>(slotInStorageOrder(i))];
        unit.relocate();
        // The link to the buffer is set again after each unit's own relocation, and the base class
        // follows once all units are done.
        unit.setElement(this);
    }
    ProdElement::relocate();
}

void PE_IOBuffer::afterLoad(int phase) {
    for (int i = 0; i < count_; ++i)
        items_[static_cast<std::size_t>(slotInStorageOrder(i))]->afterLoad(phase);
}
