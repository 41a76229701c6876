/*
 * Keeps the robot's units in a row of places with no gaps and lets the robot, found through the
 * station, steer every departure. A unit comes in through takeUnit, gets a move step with time 0
 * from scheduleNextMove, and that step reaches stepUnit, which hands the decision to the robot.
 * removeUnit closes the gap, tells the robot and may start the next unit. The functions that work
 * on the front unit rely on place 0 being empty only when nothing is held, so code that writes to
 * places_ must keep held units in front. The station states are worked out afresh from the robot
 * and the places at each question, and loading first reads the units and then fits the places to
 * the station's capacity.
 */
#include "KorvantCore/elements/PE_Roboter.h"

#include "KorvantCore/blocks/NwRoboter.h"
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
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ReportMissingRelocation.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cstring>
#include <string>

XQHRuntimeClass PE_Roboter::myXQHRuntimeClass = {&PE_Spot::myXQHRuntimeClass, 0, 0, "PE_Roboter",
                                                 sizeof(PE_Roboter)};
std::int32_t PE_Roboter::classNumber = 0;

namespace PE_RoboterMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(PE_Roboter::rowMove, "move", outdated, dtBoolean).method().in(categorySimulation).args({dtAny, dtLength}, -2),
    member(PE_Roboter::rowMove, "umlagern", outdated, dtBoolean).method().in(categorySimulation).args({dtAny, dtLength}, -2),
    member(PE_Roboter::rowCont, "Cont", english, dtObject).observable().in(categorySimulation),
    member(PE_Roboter::rowCont, "Inhalt", german, dtObject).observable().in(categorySimulation),
    endOfRows(PE_Roboter::members),
};
// clang-format on
} // namespace PE_RoboterMember

// constinit makes the table ready before any dynamic initialiser runs, so its use does not depend
// on the order in which source files are initialised.
constinit MemberTable PE_Roboter::members("PE_Roboter", PE_RoboterMember::rows);

// The key is the keyword that writeTo opens its block with. The gripper made here has no carrier
// yet, which is why the methods below test carrier() and robot() for null.
const ElementFactory::Registration PE_Roboter::factory = {
    "pe_roboter", []() -> TolvaneObject* { return new PE_Roboter(nullptr); }};

PE_Roboter::PE_Roboter(MatCarrier* carrier) : PE_Spot(carrier), places_(1, nullptr) {}

PE_Roboter::PE_Roboter(MatCarrier& carrier, const PE_Roboter& templateGripper, int mode)
    : PE_Spot(&carrier, templateGripper), places_(templateGripper.places_.size(), nullptr) {
    // Copies are packed to the front: if the second of three units yields no copy, the places
    // become first copy, third copy, null. The number of places stays the template's.
    std::size_t taken = 0;
    for (MatToken* unit : templateGripper.places_)
        if (MatToken* copy = unit ? copyOfUnit(*unit, mode) : nullptr) {
            places_[taken++] = copy;
            holdUnit(*copy);
        }
}

PE_Roboter::~PE_Roboter() {
    // Each place is emptied and the unit's link to this element cut before the unit is destroyed,
    // so its destruction finds no way back into a gripper that is going away.
    for (MatToken*& unit : places_)
        if (MatToken* held = std::exchange(unit, nullptr)) {
            held->setElement(nullptr);
            held->destroyNow();
        }
}

const XQHRuntimeClass* PE_Roboter::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t PE_Roboter::memUsage() const {
    // The base figure already contains sizeof(ProdElement), so that is taken off before the full
    // size of this class is added. The vector counts with its capacity, not its size, as that is
    // the memory it holds.
    std::size_t bytes = ProdElement::memUsage() - sizeof(ProdElement) + sizeof(PE_Roboter) +
                        places_.capacity() * sizeof(MatToken*);
    for (const MatToken* unit : places_)
        if (unit)
            bytes += unit->memUsage();
    return bytes;
}

std::unique_ptr<ProdElement> PE_Roboter::cloneElement(MatCarrier& carrier, int mode) const {
    return std::make_unique<PE_Roboter>(carrier, *this, mode);
}

// Null without a station, or when the station's node is no NwRoboter; callers have to handle both.
NwRoboter* PE_Roboter::robot() const {
    Node* node = stationNode();
    return node && node->isKindOf(NwRoboter::Class()) ? static_cast<NwRoboter*>(node) : nullptr;
}

void PE_Roboter::resizePlaces(std::int32_t count) {
    count = std::max(count, 0);
    // Shrinking works from the back, so empty places go before any unit does. With A, B, C and a
    // count of 1, C and then B are deleted and A stays. The place is popped only after the
    // deletion, because removeUnit still has to find the unit in it.
    while (placeCount() > count) {
        if (MatToken* unit = places_.back()) {
            unit->deleteObject();
            // A unit whose deletion did not take it out of its place is let go here.
            if (places_.back() == unit) {
                places_.back() = nullptr;
                unit->setElement(nullptr);
            }
        }
        places_.pop_back();
    }
    places_.resize(static_cast<std::size_t>(count), nullptr);
}

// Units held

int PE_Roboter::unitCount() const {
    return static_cast<int>(std::count_if(places_.begin(), places_.end(),
                                          [](const MatToken* unit) { return unit != nullptr; }));
}

int PE_Roboter::ownUnitCount() const {
    return unitCount();
}

MatToken* PE_Roboter::unitAt(int index) const {
    return index >= 0 && index < placeCount() ? places_[static_cast<std::size_t>(index)] : nullptr;
}

MatToken* PE_Roboter::exitUnitAt(int index) const {
    return unitAt(index);
}

bool PE_Roboter::isFull() const {
    // A gripper with no places counts as full, as 0 equals 0.
    return unitCount() == placeCount();
}

bool PE_Roboter::hasFreePlace(EventCtl*, bool) {
    return !isFull();
}

// Entry and exit

bool PE_Roboter::canEnter(MatToken& unit) {
    // A reservation for another unit refuses even when places are free.
    if (waitingToken() && waitingToken() != &unit)
        return false;
    // A unit that already has a place may enter although the gripper is full, since it needs no
    // further one.
    return std::find(places_.begin(), places_.end(), &unit) != places_.end() || !isFull();
}

bool PE_Roboter::canAccept(MatToken&) {
    return false;
}

void PE_Roboter::release(MatToken& unit) {
    if (std::find(places_.begin(), places_.end(), &unit) != places_.end())
        removeHeldUnit(unit);
}

void PE_Roboter::takeUnit(MatToken& unit, EventCtl* controller, bool direct) {
    // A unit that already has its place keeps it. Otherwise the first null entry is the one right
    // behind the last held unit, which is what keeps the order of taking.
    if (std::find(places_.begin(), places_.end(), &unit) == places_.end())
        if (auto free = std::find(places_.begin(), places_.end(), nullptr); free != places_.end())
            *free = &unit;
    // An event left from the unit's former place must not fire here, so it goes before the unit is
    // settled.
    if (controller)
        unit.cancelPendingEvent(*controller);
    settleUnit(unit, controller, direct);
    // The content member shows place 0, and only with a single place does every entry and exit
    // change it. The notice carries the class number above the lower 16 bits and the row in them:
    // class number 5 with row 2 gives 327682.
    if (placeCount() == 1)
        notifyObservers((classNumber << 16) + rowCont);
}

void PE_Roboter::removeUnit(MatToken& unit, EventCtl* controller, bool flag) {
    const auto held = std::find(places_.begin(), places_.end(), &unit);
    if (held != places_.end()) {
        // The later units move down one place: A, B, C without A becomes B, C, C, and clearing the
        // last entry leaves B, C, null. This comes before the base class's part, which therefore
        // runs with the unit already off its place.
        std::move(held + 1, places_.end(), held);
        places_.back() = nullptr;
    }
    ProdElement::removeUnit(unit, controller, flag);
    if (placeCount() == 1)
        notifyObservers((classNumber << 16) + rowCont);
    NwRoboter* node = robot();
    // The robot hears only of units that really stood on a place; for any other the base class's
    // part is all.
    if (!node || held == places_.end())
        return;
    // The robot learns of the departure before it is asked below whether it still stands at the
    // delivery target.
    node->unitLeft(unit);
    // The next unit follows the one that left while the robot still faces their target.
    if (MatToken* next = unitAt(0); next && controller && node->arrivedAtDeliveryTarget())
        next->startMove(controller, nullptr, false);
}

void PE_Roboter::deleteContents() {
    ProdElement::deleteContents();
    // The places themselves remain, only emptied. Unlike deleteContained, this cuts the link to
    // the element first, so the units do not leave through removeUnit.
    for (MatToken*& unit : places_)
        if (MatToken* held = std::exchange(unit, nullptr)) {
            held->setElement(nullptr);
            held->destroyNow();
        }
}

void PE_Roboter::deleteContained() {
    // Each deletion takes the unit out of its place, which moves the later ones down.
    while (MatToken* unit = unitAt(0))
        unit->deleteObject();
}

void PE_Roboter::prepareDelete(TolvaneObject* root) {
    for (MatToken* unit : places_)
        if (unit && !unit->hasFlag(NwObj::flagDeleted))
            unit->prepareDelete(root);
}

void PE_Roboter::fillContentsList(List& table, std::int32_t column, std::int32_t row) {
    if (table.cellFormatType(column, row) != ldtObject)
        table.setColumnDataType(column, ldtObject);
    TransientObject cell;
    // The row follows the place number: from row 1, place 0 goes to row 1 and place 2 to row 3.
    // Empty places write no cell.
    for (std::int32_t i = 0; i < placeCount(); ++i)
        if (MatToken* unit = places_[static_cast<std::size_t>(i)]) {
            cell.setObject(unit);
            writeCell(table, column, row + i, cell);
        }
}

void PE_Roboter::unitsAsValue(TransientObject& result) {
    auto* table = new Table(nullptr, List::copyMode);
    MatCarrier::prepareUnitTable(*table);
    fillContentsList(*table, 1, 1);
    // The table is passed on as an owned object, so it is not deleted here.
    result.setOwnedObject(TransientObject::kindList, table, true);
}

EventRecord* PE_Roboter::scheduleNextMove(MatToken& unit) {
    unit.setRemainingTime(-1);
    // The record is newly allocated and belongs to whoever receives it.
    return (new EventRecord)->init(0, MatToken::moveStepEventType, unit, this);
}

bool PE_Roboter::stepUnit(MatToken& unit, EventCtl& controller, EventRecord&, bool) {
    NwRoboter* node = robot();
    // With no robot to decide, the unit is stopped and handed over instead of staying in a
    // delivery that nobody carries out.
    if (!node) {
        unit.stopAndHandOver(controller);
        return false;
    }
    return node->deliver(unit, controller);
}

bool PE_Roboter::turns() const {
    const NwRoboter* node = robot();
    return node && node->isTurning();
}

bool PE_Roboter::loads() const {
    const NwRoboter* node = robot();
    return node && node->loadingUnit();
}

void PE_Roboter::tryPassOn(EventCtl* controller, bool retry) {
    NwRoboter* node = robot();
    if (!node || turns() || loads())
        return;
    MatToken* reserved = waitingToken();
    // A robot waiting at a station takes up nothing new unless a unit has already been given the
    // reservation.
    if (node->isWaitingAtStation() && !reserved)
        return;
    // With a unit at the front and a reservation open, no further unit is called. Without a
    // reservation a partly filled gripper goes on to the base class, so it can collect up to its
    // capacity.
    if (unitAt(0) && reserved)
        return;
    PE_Spot::tryPassOn(controller, retry);
}

void PE_Roboter::stopUnits(EventCtl& controller, bool flag) {
    // The turn is paused whatever the flag says; only continueUnits looks at it.
    if (NwRoboter* node = robot())
        node->pauseTurning(controller);
    PE_Spot::stopUnits(controller, flag);
}

void PE_Roboter::continueUnits(EventCtl& controller, bool flag) {
    // With the flag set the units continue but the turn stays paused.
    if (NwRoboter* node = robot(); node && !flag)
        node->resumeTurning(controller);
    PE_Spot::continueUnits(controller, flag);
}

void PE_Roboter::releaseBlocked(TolvaneObject* waiting) {
    PE_Spot::releaseBlocked(waiting);
    // The base class lets the unit go first, so the robot is told when the wait is already over. A
    // call without a unit has nothing to tell the robot.
    if (NwRoboter* node = robot(); node && waiting)
        node->waitingUnitWithdrew(*waiting);
}

// Statistics states

bool PE_Roboter::holdsFinishedUnit() const {
    // One finished unit anywhere is enough; a finished time of -1 marks a unit that is not
    // finished.
    return std::any_of(places_.begin(), places_.end(),
                       [](const MatToken* unit) { return unit && unit->finishedTime() != -1; });
}

bool PE_Roboter::isWaiting() const {
    const MatCarrier* station = carrier();
    if ((station && station->isInterrupted()) || turns() || loads() || holdsFinishedUnit())
        return false;
    return unitCount() < placeCount();
}

bool PE_Roboter::isWorking() const {
    const MatCarrier* station = carrier();
    if (station && station->isInterrupted())
        return false;
    if (turns() || loads())
        return true;
    return !holdsFinishedUnit() && unitCount() == placeCount();
}

bool PE_Roboter::isBlocked() const {
    const MatCarrier* station = carrier();
    if ((station && station->isInterrupted()) || turns() || loads())
        return false;
    return holdsFinishedUnit();
}

// The three states exclude each other, and none results only for an interrupted station. With
// three places and a robot at rest, two unfinished units mean waiting, three mean working, and one
// finished unit among them means blocked. Turning or loading outweighs all of this and counts as
// working.
int PE_Roboter::unitsState() const {
    if (isWaiting())
        return StationStatistics::waiting;
    if (isWorking())
        return StationStatistics::working;
    return isBlocked() ? StationStatistics::blocked : StationStatistics::none;
}

// Capacity

bool PE_Roboter::canSetCapacity(std::int32_t capacity, std::uint32_t& error) {
    // Zero has its own message, so it is tested before the comparison with the units. A negative
    // capacity is refused even on an empty gripper, so there is no unlimited one. With two units
    // held, 1 is refused and 2 is accepted.
    if (capacity == 0) {
        error = capacityZeroMessage;
        return false;
    }
    if (capacity < 0 || capacity < unitCount()) {
        error = capacityBelowUnitsMessage;
        return false;
    }
    return true;
}

void PE_Roboter::capacityChanged() {
    // Without a positive capacity the places stay as they are, so no unit is deleted for a missing
    // setting.
    if (const MatCarrier* station = carrier(); station && station->capacity() > 0)
        resizePlaces(station->capacity());
    // This has to follow the resizing: only then do added places count as free for units that
    // wait.
    tryPassOn(eventController(), true);
    ProdElement::capacityChanged();
}

// Members

bool PE_Roboter::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return ProdElement::accessMember(request); });
}

bool PE_Roboter::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    if (id == rowCont) {
        // Arguments are answered with an error in the result, and the return value still says that
        // the request was dealt with.
        if (request.arguments && request.argumentCount) {
            result.setErrorIdName(unknownIdentifierMessage, request.name);
            return true;
        }
        result.setObject(unitAt(0));
        return true;
    }
    // The only other row is the move method, in both spellings. It is carried out by the front
    // unit with the same request, and an empty gripper answers false.
    if (MatToken* unit = unitAt(0))
        return unit->accessMember(request);
    result.setBoolean(false);
    return true;
}

int PE_Roboter::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return ProdElement::memberKind(name); });
}

std::int32_t PE_Roboter::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return ProdElement::memberId(name); });
}

std::unique_ptr<MemberList> PE_Roboter::memberTable() {
    return members.collectVisibleMembers(TolvaneObject::memberTable());
}

bool PE_Roboter::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name,
                                       [&] { return ProdElement::canAddUserAttribute(name); });
}

// Persistence

bool PE_Roboter::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("pe_roboter");
    if (!ProdElement::writeTo(writer))
        return false;
    writer.writeKeyword("tokens");
    // The number of places is written, not of units, because empty places are left out below.
    // Three places with two units give the count 3, two references each followed by its unit, and
    // the null reference.
    writer.writeSpacedInt(placeCount());
    for (MatToken* unit : places_) {
        if (!unit)
            continue;
        writer.writeObjectRef(unit);
        if (!unit->writeTo(writer))
            return false;
    }
    // readUnits has no unit count to go by; this null reference is what ends its loop.
    writer.writeObjectRef(nullptr);
    writer.endBlock();
    return true;
}

int PE_Roboter::readFrom(ObjFileReader& reader) {
    // An older form holds the keys in an inner "pe_point" block.
    bool inner = false;
    if (std::strcmp(reader.peekKeyword(), "pe_point") == 0) {
        reader.consumeKeyword();
        inner = true;
    }
    bool read = readElementKeys(reader);
    for (const char* keyword = reader.peekKeyword();
         read && *keyword && std::strcmp(keyword, "}") != 0; keyword = reader.peekKeyword()) {
        if (std::strcmp(keyword, "token") == 0) {
            reader.consumeKeyword();
            // The reference is read only to get past it; the unit itself comes from readUnit.
            reader.readHex64();
            // The single-unit form always yields one place, even when no unit can be read.
            places_.assign(1, nullptr);
            if (MatToken* unit = reader.readUnit()) {
                places_[0] = unit;
                unit->setElement(this);
            }
        } else if (std::strcmp(keyword, "tokens") == 0) {
            reader.consumeKeyword();
            read = readUnits(reader);
        } else {
            // Unknown keywords are passed over, so a block with additional keys can still be read.
            reader.skipKeyword();
        }
    }
    // The inner block's closing brace has to go first, or the loop below would take it for the end
    // of the outer block.
    if (inner && std::strcmp(reader.peekKeyword(), "}") == 0)
        reader.consumeKeyword();
    for (const char* keyword = reader.peekKeyword(); *keyword && std::strcmp(keyword, "}") != 0;
         keyword = reader.peekKeyword())
        reader.skipKeyword();
    if (std::strcmp(reader.peekKeyword(), "}") == 0)
        reader.consumeKeyword();
    return read ? 1 : 0;
}

bool PE_Roboter::readUnits(ObjFileReader& reader) {
    const int count = reader.readInt();
    // A negative count is refused before the conversion to size_t further down, where it would
    // turn into a huge number of places.
    if (count < 0) {
        reader.refuseFormat(ObjFileReader::FormatError::countOutOfRange);
        return false;
    }
    places_.clear();
    // The file's units are kept even beyond its place count; afterLoad settles the places.
    while (reader.readHex64() != 0) {
        MatToken* unit = reader.readUnit();
        if (!unit)
            return false;
        // The unit is linked and placed as soon as it is read, so if a later one fails, the
        // earlier ones are still held and are destroyed with the gripper.
        unit->setElement(this);
        places_.push_back(unit);
    }
    // The larger number wins: a count of 5 with two units gives three null places behind them, a
    // count of 2 with three units gives three places.
    places_.resize(std::max(places_.size(), static_cast<std::size_t>(count)), nullptr);
    return true;
}

void PE_Roboter::relocate() {
    for (MatToken* unit : places_)
        if (unit) {
            unit->relocate();
            // The link is set again after the unit's own relocation, so that it points to this
            // element whatever the file left there.
            unit->setElement(this);
        }
    ProdElement::relocate();
}

void PE_Roboter::afterLoad(int phase) {
    MatCarrier* station = carrier();
    // Only a capacity that the station owns itself is compared here, and only in phase 0, before
    // the units get that phase themselves.
    if (phase == 0 && station && station->owns(MatCarrier::ownCapacity) &&
        station->capacity() != placeCount()) {
        const std::int32_t capacity = station->capacity();
        const std::int32_t held = unitCount();
        std::uint32_t error = 0;
        // The file's capacity has room for all units, so the places follow it: capacity 4 with two
        // units read into two places gives four places.
        if (capacity > 0 && capacity >= held) {
            resizePlaces(capacity);
        } else if (held > 0) {
            // A file that holds more units than its capacity: the places grow to the units,
            // none of which is lost.
            station->changeCapacity(held, true, error);
            // Held units stand in front, so this cuts only empty places. With capacity 1, four
            // places and two units, both capacity and places become 2.
            resizePlaces(held);
            const std::string path = stationNode() ? stationNode()->getPath().value_or("") : "";
            consoleWriteLine(ResMessage::loadUtf8With1(capacityBelowUnitsMessage,
                                                       MsgArg::fromString(path.c_str()))
                                 .formatUtf8(),
                             consoleMessage);
        } else {
            // Reached only with no unit held and a capacity that is not positive. The capacity
            // then follows the places, with at least one: capacity 0 with three places becomes 3,
            // with no places 1.
            station->changeCapacity(std::max(placeCount(), 1), true, error);
            resizePlaces(std::max(placeCount(), 1));
        }
    }
    for (MatToken* unit : places_)
        if (unit)
            unit->afterLoad(phase);
}
