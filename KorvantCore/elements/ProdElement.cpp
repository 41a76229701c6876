/*
 * Holds the common part of what a station's elements do, with defaults that answer like an element
 * without places: no units, full, no free place. A unit comes in through the placing methods,
 * which set its element, move it to the station's node and book the entry with the carrier. It
 * goes out through the removal methods, which book the exit and then may call tryPassOn to let in
 * the first unit of the forward block list. Wake-ups still to come run through one unblock event,
 * and a count of movements keeps such turns from repeating without end at one instant. The block
 * list, the reservation, the event and the guard values lie in Extras, made when first needed.
 * Loading takes two steps: numbers are read first and turned into objects in relocate.
 */
#include "KorvantCore/elements/ProdElement.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/SegmentChainCheck.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/PlainWake.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ReportMissingRelocation.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <utility>
XQHRuntimeClass ProdElement::myXQHRuntimeClass = {&TolvaneObject::myXQHRuntimeClass, 0, 0,
                                                  "ProdElement", sizeof(ProdElement)};

std::int32_t ProdElement::classNumber = 0;

namespace ProdElementMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(ProdElement::rowNumMU, "NumMU", english, dtInteger).observable().in(categorySimulation),
    member(ProdElement::rowNumMU, "AnzahlBEs", german, dtInteger).observable().in(categorySimulation),
    member(ProdElement::rowNumMUParts, "NumMUParts", english, dtInteger).observable().in(categorySimulation),
    member(ProdElement::rowNumMUParts, "AnzahlBEStücke", german, dtInteger).observable().in(categorySimulation),
    member(ProdElement::rowEmpty, "Empty", english, dtBoolean).observable().in(categorySimulation),
    member(ProdElement::rowEmpty, "Leer", german, dtBoolean).observable().in(categorySimulation),
    member(ProdElement::rowOccupied, "Occupied", english, dtBoolean).observable().in(categorySimulation),
    member(ProdElement::rowOccupied, "Belegt", german, dtBoolean).observable().in(categorySimulation),
    member(ProdElement::rowFull, "Full", english, dtBoolean).observable().in(categorySimulation),
    member(ProdElement::rowFull, "Voll", german, dtBoolean).observable().in(categorySimulation),
    // Outdated names.
    member(ProdElement::rowNumMUParts, "AnzahlBEStuecke", outdated, dtInteger).observable().in(categorySimulation).help("AnzahlBEStücke"),
    endOfRows(ProdElement::members),
};
// clang-format on
} // namespace ProdElementMember

constinit MemberTable ProdElement::members("ProdElement", ProdElementMember::rows);

namespace {

namespace ProdElementKeyword {
enum Id : std::int32_t { ptr = 1, nextUBEv, waitingToken };
} // namespace ProdElementKeyword

// Whether a unit waits in the element's forward block list.
bool holdsWaitingUnit(const BlockingList* waiting) {
    // The list object stays once it is made, so an empty list and no list both have to count as
    // nobody waiting.
    return waiting && !waiting->empty();
}

} // namespace

// Makes the Extras on first demand, so it is for code about to write to them. Readers go through
// forwardList() and unblockEvent(), which answer null for an element without Extras and leave it
// that way.
ProdElement::Extras& ProdElement::extras() {
    if (!extras_)
        extras_ = std::make_unique<Extras>();
    return *extras_;
}

BlockingList* ProdElement::forwardList() const {
    return extras_ ? extras_->forwardList.get() : nullptr;
}

BlockingList* ProdElement::blockingList() {
    return forwardList();
}

EventRecord* ProdElement::unblockEvent() const {
    return extras_ ? extras_->unblockEvent : nullptr;
}

ProdElement::ProdElement() = default;

ProdElement::ProdElement(MatCarrier* carrier) : carrier_(carrier) {}

// Copies just the place number. The block list, reservation and unblock event belong to the
// template's own run, so the new element starts without Extras.
ProdElement::ProdElement(MatCarrier* carrier, const ProdElement& templateElement)
    : placeNumber_(templateElement.placeNumber_), carrier_(carrier) {
    // Recorded as its station is: units made in bulk are not.
    Node* node = stationNode();
    // The station pair has to be recorded before its elements are made: copyOf must already lead
    // from the template's node to this one, otherwise the element is not registered.
    if (node && ObjFileReader::copyOf(templateElement.stationNode()) == node)
        ObjFileReader::registerCopy(&templateElement, this);
}

ProdElement::~ProdElement() {
    // A damaged file may name the element for a unit it does not hold, which would keep it.
    SegmentChainCheck::elementGone(*this);
    // Gives up the link to the reserving unit while the Extras still exist; their destructor would
    // drop the bare pointer without telling the link.
    setWaitingToken(nullptr);
    if (BlockingList* list = forwardList())
        list->destroy();
}

const XQHRuntimeClass* ProdElement::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t ProdElement::memUsage() const {
    // The base class counts its own object size, which is taken off again before the whole of this
    // class is added, so the base part is not counted twice.
    std::size_t bytes = TolvaneObject::memUsage() - sizeof(TolvaneObject) + sizeof(ProdElement);
    if (const BlockingList* list = forwardList())
        bytes += sizeof(BlockingList) + list->count() * sizeof(TolvaneObject*);
    return bytes;
}

// Null for an element without a carrier. Most callers here therefore test the node first and fall
// back to an empty answer.
Node* ProdElement::stationNode() const {
    MatCarrier* station = carrier();
    return station ? &station->node() : nullptr;
}

std::optional<std::string> ProdElement::getPath() const {
    Node* node = stationNode();
    return node ? node->getPath() : std::nullopt;
}

std::uint32_t ProdElement::appendPathTo(std::string& buffer, bool valueWanted) {
    Node* node = stationNode();
    if (valueWanted || !node)
        return TolvaneObject::appendPathTo(buffer, valueWanted);
    return node->appendPathTo(buffer, false);
}

void ProdElement::refuseUngatheredStatistic(TransientObject& result, const char* member) const {
    // Kept in a named local so that the characters behind c_str() last until the message is set.
    const std::string station = getPath().value_or("");
    result.setErrorIdArgs2(statisticNotGatheredMessage, MsgArg::fromString(station.c_str()),
                           MsgArg::fromString(member));
}

void ProdElement::relativeFullPortionInto(TransientObject& result, const char* member) const {
    // A negative portion means that the station gathers no such statistic, and an element without
    // a carrier is treated alike. Zero is a proper result and is answered as a number.
    const double portion = carrier_ ? carrier_->relativeFullPortion() : -1;
    if (portion < 0) {
        refuseUngatheredStatistic(result, member);
        return;
    }
    result.setNumber(TransientObject::kindReal, portion);
}

std::unique_ptr<ProdElement> ProdElement::cloneElement(MatCarrier&, int) const {
    return nullptr;
}

// The forward block list

TolvaneObject* ProdElement::addBlocked(TolvaneObject* waiting) {
    // A reference to the pointer itself, so that the first unit to wait creates the list in place
    // and later ones find it.
    std::unique_ptr<BlockingList>& list = extras().forwardList;
    if (!list)
        list = std::make_unique<BlockingList>();
    // A unit that registers again stays where it was: a second entry would outlive its
    // withdrawal, which takes the first only.
    list->appendUnlessListed(waiting);
    return this;
}

void ProdElement::releaseBlocked(TolvaneObject* waiting) {
    if (BlockingList* list = forwardList())
        list->remove(waiting);
}

void ProdElement::collectBlockedUnits(std::vector<MatToken*>& units) const {
    const BlockingList* list = forwardList();
    if (!list)
        return;
    // Entries are not always units themselves: unitWaitingAs answers the unit an entry stands for,
    // and entries without one are passed over. The units keep the order in which they wait.
    for (std::uint32_t i = 0; i < list->count(); ++i)
        if (MatToken* unit = MatCarrier::unitWaitingAs(*list->at(i)))
            units.push_back(unit);
}

void ProdElement::fillBlockedUnitsTable(List& table) const {
    std::vector<MatToken*> units;
    collectBlockedUnits(units);
    MatCarrier::appendUnitTimes(table, units);
}

// The Extras must exist, as they are used unchecked. What is kept is the unit's link, not the
// unit, and a link that yields no object means no reservation. The cast holds because
// changeReservation stores links of MatTokens alone, and relocate checks the type before it sets
// one.
MatToken* ProdElement::reservingUnit() const {
    const ObjLink* link = extras_->waitingToken;
    OLObject* unit = link ? link->getOLObject() : nullptr;
    return unit ? static_cast<MatToken*>(unit) : nullptr;
}

// Swaps the link held for the reservation: the old one is given back with forgetIt before the new
// one is taken, so links taken and given back stay in balance. Null just ends the reservation.
void ProdElement::changeReservation(MatToken* unit) {
    ObjLink*& link = extras().waitingToken;
    if (link)
        link->forgetIt();
    link = unit ? unit->getObjLink() : nullptr;
}

// Contents, counterparts and selection

void ProdElement::writeCell(List& table, std::int32_t column, std::int32_t row,
                            const TransientObject& value) {
    if (table.isKindOf(List2D::Class()))
        static_cast<List2D&>(table).setCellConverted(column, row, value);
    else
        table.setCell(column, row, value, true);
}

void ProdElement::fillContentsList(List&, std::int32_t, std::int32_t) {}

void ProdElement::unitsAsValue(TransientObject&) {}

void ProdElement::contentsAsTable(TransientObject& result) {
    auto* table = new Table(nullptr, List::copyMode);
    // The columns are prepared before the rows are filled in from column 1, row 1. An element that
    // does not override fillContentsList thus answers a prepared table without rows. The result
    // takes ownership of the table.
    MatCarrier::prepareUnitTable(*table);
    fillContentsList(*table, 1, 1);
    result.setOwnedObject(TransientObject::kindList, table, true);
}

void ProdElement::copyMemberValuesFrom(NwObj*, MemberList&, bool) {}

void ProdElement::copySettingsFrom(const ProdElement&) {}

void ProdElement::inheritSettings(const ProdElement&, bool) {}

void ProdElement::answerStoragePlace(const ProdElement* element, MemberAccess& request) {
    TransientObject& result = *request.result;
    // Both arguments are checked before either is written, so a refused call leaves both variables
    // as they were. Without an element or a station both get 0.
    if (!request.arguments[0]->isVariable() || !request.arguments[1]->isVariable()) {
        result.setErrorId(expectingVariableMessage);
        return;
    }
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (const MatCarrier* station = element ? element->carrier() : nullptr)
        station->placeOf(*element, x, y);
    request.arguments[0]->writeRealResult(x);
    request.arguments[1]->writeRealResult(y);
    result.setVoid();
}

// Finds the element at the same x and y in another station. Null if either side has no carrier or
// this element has no place in its own station.
ProdElement* ProdElement::counterpartIn(const NwObj& node) const {
    const MatCarrier* own = carrier();
    const MatCarrier* other = MatCarrier::carrierOf(&node);
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (!own || !other || !own->placeOf(*this, x, y))
        return nullptr;
    return other->elementAt(x, y);
}

std::int32_t ProdElement::derivedStationCount() const {
    const Node* node = stationNode();
    return node ? node->derivativeCount() : 0;
}

// The element must have a station, since its node is used unchecked. derivedStationCount() answers
// 0 without one, so a loop over that count does not get here.
ProdElement* ProdElement::derivedCounterpart(std::int32_t index) const {
    const NwObj* derived = stationNode()->derivativeAt(index);
    return derived ? counterpartIn(*derived) : nullptr;
}

namespace {

// The element that holds a unit's load; null for a unit that carries nothing.
ProdElement* loadOf(const MatToken& unit) {
    const MatCarrier* carrier = MatCarrier::carrierOf(&unit);
    return carrier ? carrier->getElement() : nullptr;
}

} // namespace

// Searches the units here and, through their loads, the units they carry at any depth. Places
// without a unit are skipped.
bool ProdElement::containsSelected() {
    for (int i = unitCount() - 1; i >= 0; --i) {
        MatToken* unit = unitAt(i);
        if (!unit)
            continue;
        if (unit->hasFlag(NwObj::flagSelected))
            return true;
        if (ProdElement* load = loadOf(*unit); load && load->containsSelected())
            return true;
    }
    return false;
}

// Looks for the one selected unit, loads included; the caller starts with `selected` null. False
// means a second one was found, with the first left in `selected`. If a selected pallet carries a
// selected part, the pallet is stored first, the part then finds it set, and false goes up through
// all levels. True with `selected` still null means that nothing is selected.
bool ProdElement::findSelected(MatToken*& selected) {
    for (int i = unitCount() - 1; i >= 0; --i) {
        MatToken* unit = unitAt(i);
        if (!unit)
            continue;
        if (unit->hasFlag(NwObj::flagSelected)) {
            if (selected)
                return false;
            selected = unit;
        }
        if (ProdElement* load = loadOf(*unit); load && !load->findSelected(selected))
            return false;
    }
    return true;
}

// The run

void ProdElement::simReset(EventCtl&) {
    // This clears the entries and not the list object, which the Extras still own and which
    // addBlocked goes on using in the next run.
    if (BlockingList* list = forwardList())
        list->destroy();
    setWaitingToken(nullptr);
    // An instant noted in the last run may come again in the next, where takeRetryTurn would take
    // it for a repeated turn and refuse it.
    if (extras_)
        extras_->zeroUnblockAt = -1;
}

void ProdElement::onEvent(EventRecord& record, EventCtl& controller) {
    if (record.type != unblockEventType)
        return;
    // Forgotten before tryPassOn, which may schedule the next unblock event: the slot must not
    // still name the record that is just being handled.
    forgetUnblockEvent(record);
    tryPassOn(&controller, true);
}

// A record taken away without being handled must not stay in the slot, where writeTo or
// cancelUnblockEventDueNow would still use it.
void ProdElement::onEventRemoved(EventRecord& record) {
    forgetUnblockEvent(record);
}

void ProdElement::forgetUnblockEvent(const EventRecord& record) {
    // Compared by address, so the removal of some other record leaves the pending unblock event in
    // place.
    if (extras_ && &record == extras_->unblockEvent)
        extras_->unblockEvent = nullptr;
}

// Inline in tryPassOn, its one caller, which every station's wake-up makes.
[[gnu::always_inline]] inline void ProdElement::startFirstWaiting(EventCtl& controller) {
    // The list must exist and hold at least one entry, which tryPassOn has checked.
    const BlockingList& list = *forwardList();
    // The turn for those behind is scheduled before the first one moves, since its move may change
    // the list. With three waiting, the first starts now and the other two depend on the event at
    // the same instant.
    if (list.count() > 1)
        scheduleRetryNow(controller);
    TolvaneObject* first = list.at(0);
    // The short way is tried first when plain moves are enabled; whenever tryStart declines, the
    // general moveOn does the work.
    if (!EventCtl::plainMovesEnabled() || !PlainWake::tryStart(*first, *this, controller))
        first->moveOn(&controller, this, true);
}

// Lets in whoever waits, provided the element has a free place and the station is in service and
// allows it. `retry` marks a wake-up, and only then are units considered that the station itself
// keeps blocked. The checks for room and permission run before the list is looked at, because they
// can have an effect of their own even with an empty list.
void ProdElement::tryPassOn(EventCtl* controller, bool retry) {
    if (!controller)
        return;
    MatCarrier* station = carrier();
    if (station && hasNobodyToPassOn(*station, retry))
        return;
    const BlockingList* list = forwardList();
    if (!hasFreePlace(controller, retry))
        return;
    if (!station || station->isOutOfService() || !station->mayPassOn(controller, this))
        return;
    // Nobody waits at the element, but on a wake-up the station may still hold blocked units of
    // its own.
    if (!list || list->empty()) {
        if (retry && station->hasOwnBlockedUnits())
            station->admitWaitingUnits(*controller, false, nullptr);
        return;
    }
    // Such a station chooses among the waiting units itself; it is told which element has room.
    if (retry && station->admitsThroughCarrier()) {
        station->admitWaitingUnits(*controller, false, this);
        return;
    }
    const PathVar* pull = station->control(MatCarrier::Control::pull);
    // A pull control takes the place of the built-in start: the method is queued and no unit is
    // started here. During the reset phase the control is passed over and the first unit starts as
    // usual. A station already marked deleted neither calls the control nor starts a unit.
    if (pull && !pull->isVoid() && !controller->hasFlag(EventCtl::flagResetPhase)) {
        Node& node = station->node();
        if (!node.hasFlag(NwObj::flagDeleted))
            queueControl(pull, &node, unblockControlKind);
        return;
    }
    startFirstWaiting(*controller);
}

// With nobody to let in, tryPassOn's checks could only schedule the opening of a timed
// entrance; an untimed one has nothing to do.
bool ProdElement::hasNobodyToPassOn(const MatCarrier& station, bool retry) const {
    // The station's own blocked units count just on a retry, since tryPassOn would not serve them
    // otherwise.
    const BlockingList* list = forwardList();
    // Only a grid keeps blocked units of its own: a station of one place is not asked, and its
    // plain exits make no call to learn that.
    return (!list || list->empty()) &&
           !(retry && station.isGrid() && station.hasOwnBlockedUnits()) &&
           station.entranceCheckOnlyAnswers();
}

// The turn is asked for first, so that a refused repeat schedules nothing.
void ProdElement::scheduleRetryNow(EventCtl& controller) {
    if (takeRetryTurn(controller))
        scheduleEndOfTime(0, &controller);
}

bool ProdElement::takeRetryTurn(EventCtl& controller) {
    // A second such turn at one instant with no unit entered or left since the first would
    // only repeat it: a unit that can never enter would hold the clock for ever.
    const double now = controller.now();
    Extras& guard = extras();
    // Say the clock stands at 120 with 7 movements. The first call notes both and answers true; a
    // second at 120 with still 7 answers false. Once a unit has left and the count is 8, a further
    // turn at 120 is granted, as it may now end differently.
    if (guard.zeroUnblockAt == now && guard.zeroUnblockMovements == guard.movements)
        return false;
    guard.zeroUnblockAt = now;
    guard.zeroUnblockMovements = guard.movements;
    return true;
}

void ProdElement::scheduleEndOfTime(double delay, EventCtl* controller) {
    if (!controller)
        return;
    const BlockingList* list = forwardList();
    const bool waiting = (list && !list->empty()) || (carrier() && carrier()->hasOwnBlockedUnits());
    // An event at once serves nobody if nobody waits. One with a real delay is still scheduled,
    // because a unit may register before it comes.
    if (!waiting && delay == 0)
        return;
    scheduleUnblockEvent(delay, *controller);
}

// The one slot in the Extras is handed over for the pending event, so the element keeps track of a
// single unblock event at a time.
void ProdElement::scheduleUnblockEvent(double delay, EventCtl& controller) {
    controller.scheduleAtHeadUnlessEarlier(extras().unblockEvent, delay, unblockEventType, *this);
}

void ProdElement::cancelUnblockEventDueNow(EventCtl& controller) {
    EventRecord* pending = unblockEvent();
    // Only an event due at this very instant is cancelled; a later one still has its purpose and
    // stays.
    if (!pending || pending->time != controller.now())
        return;
    // The slot is cleared before the record is cancelled, so it never names a record that has been
    // given up.
    extras_->unblockEvent = nullptr;
    controller.cancelEvent(pending);
}

// Persistence

bool ProdElement::writeTo(ObjFileWriter& writer) {
    // The order of the parts is fixed: Ptr, nextUBEv, waitingToken, then the block list.
    // readElementKeys looks for them in just this order, so a change here has to be made there
    // too.
    writer.writeKeyword("Ptr");
    writer.writeObjectRef(this);
    // The two optional keys are written only when there is something to name; a reader that does
    // not find them keeps the number 0.
    if (const EventRecord* event = unblockEvent()) {
        writer.writeKeyword("nextUBEv");
        writer.writeObjectRef(event->savedIdentity());
    }
    if (MatToken* reserved = waitingToken()) {
        writer.writeKeyword("waitingToken");
        writer.writeObjectRef(reserved);
    }
    if (BlockingList* list = forwardList())
        list->writeBlock(writer);
    return true;
}

// Reads what writeTo wrote, holding references as plain numbers, since the objects they name may
// come later in the file. False means that the block does not start with Ptr or that its number is
// out of range or cannot be registered.
bool ProdElement::readElementKeys(ObjFileReader& reader) {
    if (std::string_view(reader.peekKeyword()) != "Ptr")
        return false;
    reader.consumeKeyword();
    const std::uint64_t number = reader.readHex64();
    // The range is checked on the 64-bit value before it is narrowed to int: 0x100000005 would
    // otherwise turn into 5 and register the element under another object's number.
    if (number == 0 || number > static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber) ||
        !ObjFileReader::registerSavedObject(this, static_cast<int>(number)))
        return false;
    Extras& read = extras();
    // Cleared first, because either key may be absent and relocate takes 0 as nothing to look up.
    read.nextUBEv = read.waitingTokenNumber = 0;
    if (std::string_view(reader.peekKeyword()) == "nextUBEv") {
        reader.consumeKeyword();
        read.nextUBEv = reader.readHex64();
    }
    if (std::string_view(reader.peekKeyword()) == "waitingToken") {
        reader.consumeKeyword();
        read.waitingTokenNumber = reader.readHex64();
    }
    if (BlockingList* list = BlockingList::readBlock(reader)) {
        // A list already there is emptied properly before the one read takes its place; the
        // element owns the new list from here on.
        if (read.forwardList)
            read.forwardList->destroy();
        read.forwardList.reset(list);
    }
    return true;
}

// Second step of loading, for when the saved objects are registered: turns the numbers kept by
// readElementKeys into the event and the reserving unit.
void ProdElement::relocate() {
    if (!extras_)
        return;
    if (extras_->forwardList)
        extras_->forwardList->relinkAfterLoad();
    // Taking the numbers out leaves 0 behind, so a second call would not look them up or report
    // them again.
    const std::uint64_t event = std::exchange(extras_->nextUBEv, 0);
    const std::uint64_t waiting = std::exchange(extras_->waitingTokenNumber, 0);
    if (event)
        extras_->unblockEvent = static_cast<EventRecord*>(
            ObjFileReader::lookupSavedRecord(event, ObjFileReader::SavedRecordKind::event));
    if (waiting) {
        // readElementKeys keeps this number unchecked, so the range test belongs here, ahead of
        // the cast to int.
        Object* found = waiting <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                            ? ObjFileReader::lookupSavedObject(static_cast<int>(waiting), true)
                            : nullptr;
        // The number may belong to an object of another kind. The cast then gives null, no
        // reservation is set, and the number is reported like one that was not found.
        setWaitingToken(dynamic_cast<MatToken*>(found));
        if (!waitingToken())
            reportMissingRelocation(waiting);
    }
}

void ProdElement::afterLoad(int) {}

void ProdElement::checkBlockingAfterLoad() {
    if (BlockingList* list = forwardList())
        list->checkAfterLoad(*this);
    if (BlockingList* backward = backwardBlockingList())
        backward->checkAfterLoad(*this);
}

// Members

bool ProdElement::accessMember(MemberAccess& request) {
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            // These members cannot be set: an assignment counts as handled and changes nothing.
            if (request.mode == MemberAccess::assignment)
                return true;
            const int count = unitCount();
            TransientObject& result = *request.result;
            switch (id) {
            // NumMU counts the units of the whole station, NumMUParts what stands on this element.
            // If the station holds 4 units and this element 1 of them, the answers are 4 and 1.
            // Without a station both give the element's count.
            case rowNumMU: {
                MatCarrier* station = carrier();
                result.setInteger(station ? static_cast<std::int32_t>(station->unitCount())
                                          : count);
                break;
            }
            case rowNumMUParts:
                result.setInteger(count);
                break;
            case rowEmpty:
                result.setBoolean(count == 0);
                break;
            case rowOccupied:
                result.setBoolean(count != 0);
                break;
            // Stands for rowFull, the one row of the member table not named above.
            default:
                result.setBoolean(isFull());
                break;
            }
            return true;
        },
        [&] { return TolvaneObject::accessMember(request); });
}

int ProdElement::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return TolvaneObject::memberKind(name); });
}

std::int32_t ProdElement::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return TolvaneObject::memberId(name); });
}

bool ProdElement::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [] { return true; });
}

bool ProdElement::writeStatistics(List&, std::int32_t) {
    return true;
}

// Units held

int ProdElement::unitCount() const {
    return 0;
}

int ProdElement::ownUnitCount() const {
    return 0;
}

MatToken* ProdElement::unitAt(int) const {
    return nullptr;
}

MatToken* ProdElement::exitUnitAt(int) const {
    return nullptr;
}

// An element without places is empty and full at once: it holds nothing and can take nothing.
// Elements with places override this together with unitCount and hasFreePlace.
bool ProdElement::isFull() const {
    return true;
}

// With this answer tryPassOn stops at its check for room, so an element that lets units wait for
// it has to override it.
bool ProdElement::hasFreePlace(EventCtl*, bool) {
    return false;
}

bool ProdElement::hasRoomAtEntrance(EventCtl*) {
    return true;
}

VirtualProdElement* ProdElement::placeEnumerator(int) {
    return nullptr;
}

void ProdElement::setPlaceHint(int) {}

void ProdElement::clearPlaceHint() {}

// Entry and exit

bool ProdElement::canEnter(MatToken& unit) {
    // A reservation shuts out all units but the one it was made for; without one, any unit may
    // enter.
    MatToken* reserved = waitingToken();
    return !reserved || reserved == &unit;
}

bool ProdElement::enter(MatToken&) {
    // The reservation has served its purpose once a unit enters, and if kept it would shut out the
    // next one.
    setWaitingToken(nullptr);
    return true;
}

bool ProdElement::canAccept(MatToken&) {
    return false;
}

bool ProdElement::accept(MatToken&) {
    return true;
}

// Without a length a position has no meaning: the calls with a position fall back here on those
// without. enterAt thus goes through acceptAt to accept, and a subclass that overrides accept
// alone is reached by all three.
bool ProdElement::canAcceptAt(MatToken& unit, double) {
    return canAccept(unit);
}

bool ProdElement::acceptAt(MatToken& unit, double) {
    return accept(unit);
}

bool ProdElement::canEnterAt(MatToken& unit, double position) {
    return canAcceptAt(unit, position);
}

bool ProdElement::enterAt(MatToken& unit, double position) {
    return acceptAt(unit, position);
}

void ProdElement::release(MatToken& unit) {
    // A unit that already stands on another element has been booked out and must not be booked out
    // a second time.
    if (unit.element() == this)
        bookExit(eventController(), unit);
}

namespace {

// Told of the unit's new location, an observer may delete the station, which the unit's entry
// still works on: the station then goes after the unit's handling. An observer may as well move
// the unit on: false then.
[[gnu::cold, gnu::noinline]] bool tellArrival(MatToken& unit, Node& station) {
    station.raiseBusyCount();
    unit.notifyObservers((NwObj::classNumber << 16) + NwObj::locationMemberId);
    // Read straight after the observers were told, since they may have moved the unit; the callers
    // stop their work on it if this is false.
    const bool stayed = unit.location() == &station;
    if (stayed && !station.hasFlag(NwObj::flagDeleted))
        station.invalidateUnitArea(unit);
    unit.releaseAfterHandling(station);
    return stayed;
}

} // namespace

// Inline in the general and the plain placing, which every entry of a spot makes.
[[gnu::always_inline]] inline bool ProdElement::takeIntoStationNode(MatToken& unit) {
    Node* node = stationNode();
    // A unit that is already at this station, say on another of its elements, changes no location:
    // nothing is released and no observer is told.
    if (!node || unit.location() == node)
        return true;
    // A unit already on this place is on none of a former station's places.
    if (NwObj* former = unit.location();
        former && (unit.element() != this || !former->freesOnlyUnitsOnPlaces()))
        former->release(&unit);
    // Set after the former station has let the unit go, which therefore still finds itself as the
    // unit's location during its release.
    unit.setLocation(node);
    if (unit.observers()) [[unlikely]]
        return tellArrival(unit, *node);
    node->invalidateUnitArea(unit);
    return true;
}

[[gnu::always_inline]] inline bool ProdElement::takeAndBook(MatToken& unit, EventCtl* controller,
                                                            bool direct) {
    // A unit that an observer moved on as it came has left already: its exit found no entry to
    // count off.
    if (!takeIntoStationNode(unit)) [[unlikely]]
        return false;
    // Replaces whatever time the unit had left at its former station, before the entry is booked
    // here.
    unit.setRemainingTime(-1);
    bookEntry(controller, unit, direct);
    if (MatCarrier* station = carrier())
        station->node().unitTaken(controller, unit);
    return true;
}

[[gnu::always_inline]] inline void ProdElement::setOnElement(MatToken& unit) {
    // This clears the pointers alone. Segments are not released to their pool here, so a unit
    // coming from a length-oriented element must have given them back before.
    unit.setFirstSegment(nullptr);
    unit.setBookingSegment(nullptr);
    unit.setElement(this);
}

// Books a unit in without setting its element or bringing it to rest, the steps placeUnit adds
// around the same call.
void ProdElement::takeUnit(MatToken& unit, EventCtl* controller, bool direct) {
    takeAndBook(unit, controller, direct);
}

void ProdElement::placeUnit(MatToken& unit, EventCtl* controller, bool direct) {
    // The element is set before the station is: takeIntoStationNode reads it to see that the unit
    // is no longer on a place of the former station, and may then leave out that station's
    // release.
    putOnElement(unit);
    // Moved on as it came, the unit is where it went: it neither stops nor is placed here.
    if (!takeAndBook(unit, controller, direct)) [[unlikely]]
        return;
    clearBeyondLine(unit);
    unit.comeToRest(controller);
    notifyContentsChanged();
}

// The shorter way of placeUnit, with the booking supplied by the caller. It makes no call to
// unitTaken or comeToRest, so it suits just units and stations for which these do nothing that
// matters. Contents are announced twice, once after the booking and once at the end, as on the
// general way. The bookings passed in use the carrier unchecked, so the element must have one.
template <typename Booking>
[[gnu::always_inline]] inline void ProdElement::placeOffLines(MatToken& unit, Booking bookEntry) {
    // A plain entry and a source's made part take no vehicle, which would forget over its
    // train: the unit forgets its own remembered speed alone.
    assert(!unit.isKindOf(Vehicle::Class()));
    setOnElement(unit);
    unit.forgetOwnRememberedSpeedOffLines();
    takeIntoStationNode(unit);
    unit.setRemainingTime(-1);
    countMovement();
    bookEntry();
    notifyContentsChanged();
    clearBeyondLine(unit);
    notifyContentsChanged();
}

void ProdElement::placePlainUnit(MatToken& unit, EventCtl& controller) {
    placeOffLines(unit, [&] { carrier()->bookPlainEntry(controller, unit); });
}

void ProdElement::placeMadeUnit(MatToken& unit, EventCtl& controller) {
    // The station is a SingleCarrier, which books an inserted unit as every station does.
    placeOffLines(unit, [&] { carrier()->bookMadeEntry(controller, unit); });
}

void ProdElement::putOnElement(MatToken& unit) {
    setOnElement(unit);
    unit.forgetRememberedSpeed();
}

// A unit on a place reaches over no line's end, so marks left from a former line must go;
// rearEntered clears them one at a time for units that drive in.
void ProdElement::clearBeyondLine(MatToken& unit) {
    unit.setFlag(MatToken::frontBeyondLine, false);
    unit.setFlag(MatToken::backBeyondLine, false);
}

// A plain move's removal from a grid's place (PlainMove::removeFromPlace) makes these calls but
// the ones a plain unit makes no-ops: a booking added here belongs there too.
void ProdElement::removeUnit(MatToken& unit, EventCtl* controller, bool flag) {
    // Counted before anything can wake a waiting unit, so that takeRetryTurn sees that something
    // has changed since the last turn at this instant.
    countMovement();
    unit.applyAnimationPositions(nullptr, true);
    MatCarrier* station = carrier();
    if (station) {
        // A unit that waits to enter may come in at once, as after a plain exit: a place or a
        // buffer (whose station overrides no exit booking, and waits once empty) may hold its
        // wait till then.
        if (holdsWaitingUnit(forwardList()) && station->isSingle() &&
            static_cast<const SingleCarrier*>(station)->holdsPlaceOrBuffer())
            station->bookExitDoneBeforeEntry(controller);
        else
            station->bookExitDone(controller, unit);
    }
    // When the unit that leaves is the very one the element is reserved for, the place stays kept
    // for it, and no other unit is woken.
    if (&unit != waitingToken())
        afterUnitLeft(controller, unit, flag);
    removeFromExitBlockList(unit);
    unit.tryLeave(false);
    notifyContentsChanged();
    // The node is told last, when the exit is booked, waiting units have had their turn and the
    // unit is off the exit block list.
    if (station) {
        unit.leftNode(station->node());
        station->node().unitLeft(controller, unit);
    }
}

// Wakes a waiting unit only as the station stops being full. If it had room before, units were not
// waiting for this exit.
void ProdElement::afterUnitLeft(EventCtl* controller, MatToken&, bool) {
    MatCarrier* station = carrier();
    if (station && hasRoomAgain(*station))
        tryPassOn(controller, true);
}

void ProdElement::bookPlainExit(EventCtl* controller, MatToken& unit, MatCarrier& station) {
    // Does nothing for a unit that is on another element by now.
    if (unit.element() != this)
        return;
    // Named with its class, the call goes straight to the base version. It may be used just for
    // stations that do not override bookRemoval; the same holds for bookExitDone in removePlainly.
    station.MatCarrier::bookRemoval(controller, unit);
    notifyContentsChanged();
}

// A drain's or a source's unit mostly leaves at the instant it came: the station books its exit
// in one step where it can, and a drain's unit that it found so its removal too.
[[gnu::always_inline]] inline void ProdElement::removePlainly(EventCtl* controller, MatToken& unit,
                                                              MatCarrier& station,
                                                              bool entranceFreed,
                                                              ExitBooking booking) {
    // Follows the order of removeUnit, with the count raised before any wake-up. The booking
    // differs by kind: withRemoval has it behind it, atInstant tries the single step and falls
    // back to the full exit if the station answers false, and whole goes to the full exit at once.
    // `entranceFreed` asks for a wake-up even where hasRoomAgain would not.
    countMovement();
    unit.applyAnimationPositions(nullptr, true);
    // The station booked an exit with its removal (withRemoval).
    if (booking != ExitBooking::withRemoval &&
        !(booking == ExitBooking::atInstant && station.bookInstantPassExit(*controller))) {
        // A unit that waits to enter may come in at once: the station may hold its wait till
        // then.
        if (holdsWaitingUnit(forwardList()))
            station.bookExitDoneBeforeEntry(controller);
        else
            station.MatCarrier::bookExitDone(controller, unit);
    }
    // No element that books its exits plainly overrides tryPassOn, which would return at once
    // with nobody to let in.
    if (&unit != waitingToken() && (entranceFreed || hasRoomAgain(station)) &&
        !hasNobodyToPassOn(station, true))
        tryPassOn(controller, true);
    station.removeBlockedUnit(&unit);
    unit.tryLeave(false);
    notifyContentsChanged();
    // The nodes of elements that book their exits plainly do nothing more once a unit left.
    unit.leftNode(station.node());
}

// Inline in the place's releases, which every plain exit from a place makes; out of line for
// the buffer's. GCC warns that a function not declared inline might not be inlinable: these are
// inlined where their callers share the batch, and left whole elsewhere.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
[[gnu::always_inline]] void ProdElement::bookPlainRemoval(EventCtl* controller, MatToken& unit,
                                                          MatCarrier& station, bool entranceFreed) {
    removePlainly(controller, unit, station, entranceFreed, ExitBooking::whole);
}

[[gnu::always_inline]] void ProdElement::bookInstantRemoval(EventCtl& controller, MatToken& unit,
                                                            MatCarrier& station) {
    // With no freed entrance reported, waiting units are woken here just when the station had been
    // full.
    removePlainly(&controller, unit, station, false, ExitBooking::atInstant);
}

[[gnu::always_inline]] void ProdElement::bookRemovalInPass(EventCtl& controller, MatToken& unit,
                                                           MatCarrier& station) {
    removePlainly(&controller, unit, station, false, ExitBooking::withRemoval);
}
#pragma GCC diagnostic pop

bool ProdElement::hasRoomAgain(const MatCarrier& station) {
    const std::int32_t capacity = station.capacity();
    // True at the moment a full station gets its first free place, provided the leaving unit is
    // already counted off. With a capacity of 4, a count of 3 answers true; 2 answers false, since
    // there was room before. A capacity of -1 sets no limit that could have been reached.
    return capacity != -1 && station.unitCount() == static_cast<std::uint32_t>(capacity - 1);
}

void ProdElement::unitReachedEnd(MatToken&, EventCtl*) {}

void ProdElement::bookingPointLeft(MatToken&, EventCtl*) {
    notifyContentsChanged();
}

void ProdElement::unitLeft(MatToken& unit, EventCtl* controller, bool) {
    for (PosSeg* segment = unit.firstSegment(); segment;) {
        // Fetched before the release, because a segment back in the pool must not be read.
        // Segments of the unit on other elements stay in its chain.
        PosSeg* next = segment->nextOfUnit;
        if (segment->element == this)
            PosSeg::release(segment);
        segment = next;
    }
    removeUnit(unit, controller, false);
}

void ProdElement::rearEntered(MatToken& unit, EventCtl*, bool) {
    // The end that comes in last depends on the direction: moving backwards it is the front,
    // otherwise the back. Its mark goes once that end is on the element as well.
    unit.setFlag(unit.movingBackwards() ? MatToken::frontBeyondLine : MatToken::backBeyondLine,
                 false);
}

void ProdElement::unitEntered(MatToken& unit, EventCtl& controller) {
    // Kept in a variable because it also tells beginWaiting the reason: false is passed for an
    // interruption, true when only powering up or down holds the unit. An interruption takes
    // precedence if both apply.
    const bool interrupted = isInterrupted();
    if (interrupted || isPoweringUpDown()) {
        unit.beginWaiting(controller, !interrupted);
        return;
    }
    if (isBlockedFor(unit)) {
        unit.halt(controller, true);
        unit.replan(&controller);
    } else {
        unit.restartMoving(controller, true);
    }
    // Asked after the branches above, since either may have changed whether the unit moves.
    if (unit.isMoving())
        updateUnitMovement(&controller);
}

bool ProdElement::isBlockedFor(MatToken&) {
    return false;
}

void ProdElement::unitClosedUp(MatToken&, EventCtl*) {}

void ProdElement::sensorPassed(MatToken&, std::int32_t, OLObject*) {}

void ProdElement::deleteContents() {
    if (BlockingList* list = forwardList())
        list->destroy();
}

void ProdElement::deleteContained() {}

// An entry is counted here, an exit in removeUnit; bookExit leaves the count alone, so that one
// departure does not count twice.
void ProdElement::bookEntry(EventCtl* controller, MatToken& unit, bool direct) {
    countMovement();
    if (MatCarrier* station = carrier())
        station->bookEntry(controller, unit, direct);
    notifyContentsChanged();
}

void ProdElement::bookExit(EventCtl* controller, MatToken& unit) {
    if (MatCarrier* station = carrier())
        station->bookRemoval(controller, unit);
    notifyContentsChanged();
}

void ProdElement::handOverUnit(MatToken& unit, EventCtl* controller) {
    bookExit(controller, unit);
}

double ProdElement::dwellTime(const MatToken& unit, bool& valid) const {
    valid = true;
    const EventCtl* controller = eventController();
    // Measured on the absolute clock, to match the unit's entry time: entered at 320 and asked at
    // 500, the unit has stayed 180.
    return (controller ? controller->absoluteTime() : 0) - unit.entryTime();
}

void ProdElement::relayContentsChanged() {
    // Told as a unit arrives, an observer may move the unit on and delete the station, which the
    // unit's move still works on: the station then goes after the unit's handling.
    Node* station = stationNode();
    MatToken* arriving = MatToken::arrivingUnit();
    const bool kept = station && arriving && !station->hasFlag(NwObj::flagDeleted);
    if (kept)
        station->raiseBusyCount();
    // Tells of all counting members, whether their values changed or not, so rowNumMU to rowFull
    // must stay consecutive. An observed member is named by the class number in the upper bits and
    // the row in the lower 16: class 5 and row 3 give 5 * 65536 + 3 = 327683.
    for (std::int32_t row = rowNumMU; row <= rowFull; ++row)
        notifyObservers((classNumber << 16) + row);
    if (kept)
        arriving->releaseAfterHandling(*station);
}

bool ProdElement::isExitLocked() const {
    const MatCarrier* station = carrier();
    return station && station->exitClosed();
}

const std::vector<MatToken*>* ProdElement::exitBlockList() const {
    const MatCarrier* station = carrier();
    return station ? &station->exitBlockedUnits() : nullptr;
}

// Answers the unit's index in the station's list, counted from 0, or -1 without a station. A unit
// already listed keeps its place and gets no second entry.
int ProdElement::addToExitBlockList(MatToken& unit) {
    MatCarrier* station = carrier();
    if (!station)
        return -1;
    const std::vector<MatToken*>& units = station->exitBlockedUnits();
    auto found = std::find(units.begin(), units.end(), &unit);
    if (found != units.end())
        return static_cast<int>(found - units.begin());
    station->addBlockedUnit(&unit);
    // `units` refers to the station's live list, so its size already includes the new unit: with
    // two listed before, it is now 3 and the answer is 2.
    return static_cast<int>(units.size()) - 1;
}

void ProdElement::removeFromExitBlockList(const MatToken& unit) {
    if (MatCarrier* station = carrier())
        station->removeBlockedUnit(&unit);
}

namespace {

ProdElement* elementOf(BaseNode* node) {
    const MatCarrier* station = MatCarrier::carrierOf(node);
    return station ? station->getElement() : nullptr;
}

} // namespace

// Looks at the first predecessor alone, and successorElement likewise at the first successor.
ProdElement* ProdElement::predecessorElement() const {
    Node* node = stationNode();
    return node ? elementOf(node->getPredecessor(1)) : nullptr;
}

ProdElement* ProdElement::successorElement() const {
    Node* node = stationNode();
    return node ? elementOf(node->getSuccessor(1, nullptr)) : nullptr;
}

void ProdElement::stopUnits(EventCtl&, bool) {}

void ProdElement::continueUnits(EventCtl&, bool) {}

void ProdElement::pauseBegins(EventCtl*) {}

void ProdElement::pauseEnds(EventCtl*) {}

void ProdElement::stopPeriodEnds(EventCtl*) {}

void ProdElement::failureBegins(EventCtl*) {}

void ProdElement::failurePeriodEnds(EventCtl*) {}

bool ProdElement::canSetCapacity(std::int32_t, std::uint32_t&) {
    return true;
}

void ProdElement::capacityChanged() {
    // A new capacity leaves the number of units as it is, so Full is the one member whose value
    // can change.
    notifyObservers((classNumber << 16) + rowFull);
}

bool ProdElement::widthFits(double, std::uint32_t&) {
    return true;
}

void ProdElement::applyWidth(double) {}

bool ProdElement::offersSetupTime() const {
    return true;
}

bool ProdElement::offersRecoveryTime() const {
    return true;
}

bool ProdElement::offersCycleTime() const {
    return true;
}

bool ProdElement::offersProcTime(const DistributedTime&, std::uint32_t&) {
    return true;
}

void ProdElement::procTimeChanged(double, double) {}

// Controls

bool ProdElement::runEntranceControl(MatToken& unit) {
    MatCarrier* station = carrier();
    const PathVar* control = station ? station->control(MatCarrier::Control::entry) : nullptr;
    if (!control || control->isVoid())
        return false;
    return queueControl(control, &unit, entranceControlKind);
}

// The same control serves both ends of the unit: entryBegin runs it here as the front enters,
// entryEnd in callEntranceControlRear. With both flags set it is called twice for one unit.
bool ProdElement::callEntranceControl(MatToken& unit) {
    const MatCarrier* station = carrier();
    return station && station->hasFlag(MatCarrier::entryBegin) && runEntranceControl(unit);
}

bool ProdElement::callEntranceControlRear(MatToken& unit) {
    const MatCarrier* station = carrier();
    return station && station->hasFlag(MatCarrier::entryEnd) && runEntranceControl(unit);
}

// At the front the object the unit comes from is passed to the control; the call for the rear has
// none to give and passes null.
bool ProdElement::callExitControl(MatToken& unit, TolvaneObject* from, bool) {
    return exitControlAtFront() && runExitControl(unit, from);
}

bool ProdElement::callExitControlRear(MatToken& unit, bool) {
    return exitControlAtRear() && runExitControl(unit, nullptr);
}

bool ProdElement::runExitControl(MatToken& unit, TolvaneObject* argument) {
    MatCarrier* station = carrier();
    return station && station->callExitControl(&unit, argument);
}

bool ProdElement::exitControlAtFront() const {
    const MatCarrier* station = carrier();
    return station && station->hasFlag(MatCarrier::exitBegin);
}

bool ProdElement::exitControlAtRear() const {
    const MatCarrier* station = carrier();
    return station && station->hasFlag(MatCarrier::exitEnd);
}

// True means that the call was queued, not what the method did. False means that no method could
// be found or that controls are not to run now.
bool ProdElement::queueControl(const PathVar* control, TolvaneObject* trigger, std::uint32_t kind) {
    MethodCore* method = controlMethod(control, kind);
    if (!method)
        return false;
    Interpreter::queueCall(*method, stationNode(), trigger);
    return true;
}

bool ProdElement::queueControlWith(const PathVar* control, TolvaneObject* trigger,
                                   std::uint32_t kind, TolvaneObject* argument) {
    MethodCore* method = controlMethod(control, kind);
    if (!method)
        return false;
    Interpreter::Arguments arguments;
    // A method that declares no parameters gets none. One that does gets a value even if the
    // argument is null or no NwObj; that value is then left unset, so the call still has its
    // argument.
    if (method->parameterCount() > 0) {
        TransientObject* value = TransientObject::allocate();
        if (argument && argument->isKindOf(NwObj::Class()))
            value->setObject(static_cast<NwObj*>(argument));
        arguments.push_back(value);
    }
    Interpreter::queueCallWithArgs(*method, stationNode(), trigger, std::move(arguments));
    return true;
}

MethodCore* ProdElement::controlMethod(const PathVar* control, std::uint32_t kind) const {
    Node* node = stationNode();
    // No control is started while objects are being deleted, as the method could reach objects
    // about to go.
    if (!node || !control || TolvaneObject::deletionRoot())
        return nullptr;
    MethodCore* method = control->resolveMethod(node->getFrameOrFolder(), node);
    // A path that leads to no method is reported as an error naming the kind of control, the path
    // and the station. `kind` is needed for this message alone: it is the number of the text for
    // the kind.
    if (!method) {
        const std::string path = control->getPath().value_or("");
        const std::string station = node->getPath().value_or("");
        ResMessage kindText = ResMessage::loadUtf8(kind);
        ResMessage::loadUtf8With3(8583, MsgArg::fromString(kindText.formatUtf8()),
                                  MsgArg::fromString(path.c_str()),
                                  MsgArg::fromString(station.c_str()))
            .reportErrorUtf8();
    }
    return method;
}

bool ProdElement::isPoweringUpDown() const {
    const MatCarrier* station = carrier();
    return station && station->isPoweringUpDown();
}

bool ProdElement::isSettingUp() const {
    MatCarrier* station = carrier();
    return station && station->setUpEndEvent() != nullptr;
}

bool ProdElement::holdsUnit(MatToken&, TolvaneObject*) {
    return false;
}

bool ProdElement::blocksDeparture(MatToken& unit, TolvaneObject* destination) {
    return holdsUnit(unit, destination);
}

bool ProdElement::onDepartureRefused(MatToken&) {
    return false;
}

bool ProdElement::stepUnit(MatToken& unit, EventCtl& controller, EventRecord& record,
                           bool finished) {
    return unit.step(*this, controller, record, finished);
}

// The answers from here on describe an element that is no line: no length, speed or acceleration,
// never turning, always open. Length-oriented elements override those that matter to them.
bool ProdElement::isLine() const {
    return false;
}

bool ProdElement::isActiveLine() const {
    return false;
}

bool ProdElement::isTurning() const {
    return false;
}

bool ProdElement::isEntranceOpen() const {
    return true;
}

void ProdElement::startWork(EventCtl*) {}

bool ProdElement::isReadyToWork() const {
    return true;
}

void ProdElement::partsChanged(EventCtl*) {}

bool ProdElement::isCorner() const {
    return false;
}

double ProdElement::length() const {
    return 0;
}

double ProdElement::animationPosition(const MatToken& unit) const {
    const PosSeg* front = unit.firstSegment();
    const double whole = length();
    // The share of the element's length at which the unit's first segment stands: position 3 on a
    // length of 12 gives 0.25. The test for a positive length prevents a division by zero, and the
    // clamp keeps a position beyond either end at 0 or 1.
    return front && whole > 0 ? std::clamp(front->pos / whole, 0.0, 1.0) : 0.0;
}

void ProdElement::addOccupation(double amount) {
    if (carrier_)
        carrier_->addOccupation(amount, nullptr);
}

bool ProdElement::offersAccumulating() const {
    return false;
}

void ProdElement::accumulatingChanged() {}

bool ProdElement::isWaiting() const {
    return false;
}

bool ProdElement::isWorking() const {
    return false;
}

bool ProdElement::isBlocked() const {
    return false;
}

int ProdElement::unitsState() const {
    // The order decides when several hold: waiting comes before working, and working before
    // blocked, so a station is counted in one state at a time.
    if (isWaiting())
        return StationStatistics::waiting;
    if (isWorking())
        return StationStatistics::working;
    if (isBlocked())
        return StationStatistics::blocked;
    return StationStatistics::none;
}

int ProdElement::inServiceUnitsState() const {
    return unitsState();
}

bool ProdElement::isPaused() const {
    MatCarrier* station = carrier();
    return station && station->shiftLink().inPause();
}

bool ProdElement::isFailed() const {
    const MatCarrier* station = carrier();
    return station && station->hasFlag(MatCarrier::anyFailed);
}

bool ProdElement::isStopped() const {
    const MatCarrier* station = carrier();
    return station && station->stopCount() > 0;
}

bool ProdElement::isHeld() const {
    return false;
}

bool ProdElement::isInterrupted() const {
    const MatCarrier* station = carrier();
    return station && station->isInterrupted();
}

double ProdElement::conveyorSpeed() const {
    return 0;
}

bool ProdElement::conveysBackwards() const {
    return false;
}

bool ProdElement::movesBackwards() const {
    return false;
}

bool ProdElement::accelerationEnabled() const {
    return false;
}

double ProdElement::acceleration() const {
    return 0;
}

double ProdElement::braking() const {
    return 0;
}

double ProdElement::currentBeltSpeed() const {
    return 0;
}

double ProdElement::gap() const {
    return -1;
}

bool ProdElement::isEntranceGapShort() const {
    return false;
}

void ProdElement::rescheduleSpeedEvent(EventCtl&) {}

double ProdElement::unitSpeedAt(MatToken&) {
    return 0;
}

double ProdElement::instantMoveDistance(MatToken&) {
    return 0;
}

void ProdElement::updateUnitMovement(EventCtl*) {}

bool ProdElement::unitsAnimated() {
    // Moving pictures are worth their cost only with the animation switched on and at least one
    // network window open to show them.
    return Palete::unitAnimation() && Network::openWindowCount() > 0;
}

void ProdElement::unitHalted(MatToken&, EventCtl*) {}

void ProdElement::unitResumed(MatToken&, EventCtl*) {}

bool ProdElement::hasLightBarrierAt(double) const {
    return false;
}

EventRecord* ProdElement::scheduleNextMove(MatToken&) {
    return nullptr;
}

// These are the element's own blocked units, apart from the station's list that exitBlockList
// answers. Without Extras all elements share one empty list, so a reference taken then does not
// show units added later; ask again after an addition.
const std::vector<MatToken*>& ProdElement::blockedUnits() const {
    static const std::vector<MatToken*> none;
    return extras_ ? extras_->blockedUnits : none;
}

void ProdElement::addBlockedUnit(MatToken* unit) {
    std::vector<MatToken*>& units = extras().blockedUnits;
    // A unit is listed once, and asking again keeps its place in the order.
    if (std::find(units.begin(), units.end(), unit) != units.end())
        return;
    // Room for one at first, doubled whenever full.
    if (units.size() == units.capacity())
        units.reserve(units.empty() ? 1 : units.capacity() * 2);
    units.push_back(unit);
}

void ProdElement::removeBlockedUnit(const MatToken* unit) {
    // Without Extras there is nothing to remove, and a mere removal should not create them. A unit
    // that is not listed is ignored; those behind a removed one move up in order.
    if (!extras_)
        return;
    std::vector<MatToken*>& units = extras_->blockedUnits;
    auto found = std::find(units.begin(), units.end(), unit);
    if (found != units.end())
        units.erase(found);
}

void ProdElement::clearBlockedUnits() {
    if (extras_)
        extras_->blockedUnits.clear();
}
