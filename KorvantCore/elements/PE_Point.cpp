/*
 * Implements a place that holds at most one unit in token_, from its entry and exit through to its
 * copying, saving and deletion. A unit comes in through takeUnit or one of its two lighter forms,
 * which set token_ before the unit is settled, and leaves through removeUnit or the plain
 * releases, which let it go. After the change these paths tell the observers of the contents
 * member. The place destroys the unit it still holds, and counts, lists and members are answered
 * from the same pointer.
 */
#include "KorvantCore/elements/PE_Point.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/LineMotion.h"
#include "KorvantCore/units/MatToken.h"

#include <cassert>
#include <cstring>
#include <utility>

XQHRuntimeClass PE_Point::myXQHRuntimeClass = {&PE_Spot::myXQHRuntimeClass, 0, 0, "PE_Point",
                                               sizeof(PE_Point)};
// Forms the upper part of the id told to observers, with the row number below it: class number 3
// and row 2 would give 3 * 65536 + 2 = 196610.
std::int32_t PE_Point::classNumber = 0;

namespace PE_PointMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(PE_Point::rowMove, "move", english, dtBoolean).method().in(categorySimulation).args({dtAny, dtLength}, -2).help("[IndexOrNameOfTarget:integer/string, Position:length]"),
    member(PE_Point::rowMove, "umlagern", german, dtBoolean).method().in(categorySimulation).args({dtAny, dtLength}, -2).help("[IndexOrNameOfTarget:integer/string, Position:length]"),
    member(PE_Point::rowCont, "Cont", english, dtObject).observable().in(categorySimulation),
    member(PE_Point::rowCont, "Inhalt", german, dtObject).observable().in(categorySimulation),
    member(PE_Point::rowReservedFor, "reservedFor", unlisted, dtObject).writable().expert().in(categorySimulation),
    endOfRows(PE_Point::members),
};
// clang-format on
} // namespace PE_PointMember

constinit MemberTable PE_Point::members("PE_Point", PE_PointMember::rows);

namespace {

TolvaneObject* createPoint() {
    return new PE_Point(nullptr);
}

} // namespace

const ElementFactory::Registration PE_Point::factory = {"pe_point", createPoint};

// The new place holds what copyOfUnit makes of the template's unit, not that unit itself; an empty
// template, or a null copy, leaves it empty.
PE_Point::PE_Point(MatCarrier& carrier, const PE_Point& templatePlace, int mode)
    : PE_Spot(&carrier, templatePlace) {
    MatToken* unit = templatePlace.token_;
    token_ = unit ? copyOfUnit(*unit, mode) : nullptr;
    if (token_)
        holdUnit(*token_);
}

PE_Point::~PE_Point() {
    // Both pointers between place and unit are cut before the unit is destroyed, so neither leads
    // to the other during its destruction.
    if (MatToken* unit = std::exchange(token_, nullptr)) {
        unit->setElement(nullptr);
        unit->destroyNow();
    }
}

const XQHRuntimeClass* PE_Point::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t PE_Point::memUsage() const {
    return ProdElement::memUsage() - sizeof(ProdElement) + sizeof(PE_Point) +
           (token_ ? token_->memUsage() : 0);
}

std::unique_ptr<ProdElement> PE_Point::cloneElement(MatCarrier& carrier, int mode) const {
    return std::make_unique<PE_Point>(carrier, *this, mode);
}

// Units held

int PE_Point::unitCount() const {
    return token_ ? 1 : 0;
}

int PE_Point::ownUnitCount() const {
    return unitCount();
}

MatToken* PE_Point::unitAt(int index) const {
    return index == 0 ? token_ : nullptr;
}

MatToken* PE_Point::exitUnitAt(int index) const {
    return unitAt(index);
}

int PE_Point::inServiceUnitsState() const {
    // While the station has a set-up end event and does not carry the rememberedPrepEnd flag, a
    // held unit counts for no state.
    const MatCarrier* station = carrier();
    if (station && station->setUpEndEvent() && !station->hasFlag(MatCarrier::rememberedPrepEnd))
        return StationStatistics::none;
    return topUnitState(token_);
}

bool PE_Point::isFull() const {
    return token_ != nullptr;
}

// Entry and exit

bool PE_Point::canEnter(MatToken& unit) {
    // A waiting unit keeps the place for itself: others are refused even while it is empty.
    if (waitingToken() && waitingToken() != &unit)
        return false;
    return !token_ || token_ == &unit;
}

bool PE_Point::accept(MatToken& unit) {
    if (!canAccept(unit))
        return false;
    insertUnit(unit);
    return true;
}

void PE_Point::release(MatToken& unit) {
    if (token_ == &unit)
        removeHeldUnit(unit);
}

// Other than plainly: a drain's or a source's unit, which mostly leaves at the instant it came
// (releaseAtInstant, releaseAfterHeldEntry).
[[gnu::always_inline]] inline void PE_Point::letGoPlainly(MatToken& unit, Letting letting) {
    if (token_ != &unit) [[unlikely]]
        return;
    EventCtl* controller = eventController();
    MatCarrier& station = *carrier();
    // Both lettings at an instant first try to book removal and exit in one step. Without a
    // controller, with observers, with a unit whose element is another or when the station
    // declines, the separate steps further down do the work.
    const bool atInstant = letting != Letting::plainly;
    // Nobody hears of the place's contents: the station books the unit's removal and its exit
    // in one step, letting the place's hold go in between.
    if (atInstant && controller && !observers() && unit.element() == this &&
        (letting == Letting::afterHeldEntry
             ? station.bookPassOutOfHeldEntry(*controller, unit, token_)
             : station.bookInstantPassOut(*controller, unit, token_))) {
        bookRemovalInPass(*controller, unit, station);
    } else {
        bookPlainExit(controller, unit, station);
        // Cleared between the two bookings: the exit is booked while the place still holds the
        // unit, the removal when it is empty.
        token_ = nullptr;
        if (atInstant && controller)
            bookInstantRemoval(*controller, unit, station);
        else
            bookPlainRemoval(controller, unit, station, false);
    }
    notifyObservers((classNumber << 16) + rowCont);
}

void PE_Point::releasePlainly(MatToken& unit) {
    letGoPlainly(unit, Letting::plainly);
}

void PE_Point::releaseAtInstant(MatToken& unit) {
    letGoPlainly(unit, Letting::atInstant);
}

void PE_Point::releaseAfterHeldEntry(MatToken& unit) {
    letGoPlainly(unit, Letting::afterHeldEntry);
}

// token_ is overwritten without a check, so the place must be empty or hold this unit already. It
// is set before settleUnit runs, which thus finds the unit in its place. Without a controller no
// pending event is cancelled here.
void PE_Point::takeUnit(MatToken& unit, EventCtl* controller, bool direct) {
    token_ = &unit;
    if (controller)
        unit.cancelPendingEvent(*controller);
    settleUnit(unit, controller, direct);
    notifyObservers((classNumber << 16) + rowCont);
}

void PE_Point::takePlainUnit(MatToken& unit, EventCtl& controller) {
    token_ = &unit;
    placePlainUnit(unit, controller);
    notifyObservers((classNumber << 16) + rowCont);
}

void PE_Point::takeMadeUnit(MatToken& unit, EventCtl& controller) {
    // Made just now, the part has no event to cancel, and it rests off the lines: coming to
    // rest tells nobody anything, as a part's motion hooks and a source place's movement
    // update do nothing.
    assert(!unit.pendingEvent() && !unit.firstSegment() && !unit.hasFlag(MatToken::userStopped));
    assert(unit.motion().currentSpeed == 0 && unit.motion().lastA == 0);
    token_ = &unit;
    placeMadeUnit(unit, controller);
    // As settleUnit: at an inactive station the part waits (a source is no unit).
    if (!carrier()->active())
        unit.setWaiting(true);
    notifyObservers((classNumber << 16) + rowCont);
}

void PE_Point::removeUnit(MatToken& unit, EventCtl* controller, bool flag) {
    // A unit that is not the one held leaves token_ alone, yet the base removal and the message to
    // the observers follow all the same.
    if (token_ == &unit)
        token_ = nullptr;
    ProdElement::removeUnit(unit, controller, flag);
    notifyObservers((classNumber << 16) + rowCont);
}

void PE_Point::deleteContents() {
    ProdElement::deleteContents();
    if (MatToken* unit = std::exchange(token_, nullptr)) {
        unit->setElement(nullptr);
        unit->destroyNow();
    }
}

void PE_Point::deleteContained() {
    if (token_)
        token_->deleteObject();
}

void PE_Point::prepareDelete(TolvaneObject* root) {
    // The mark keeps a unit that is already being deleted from being prepared a second time.
    if (token_ && !token_->hasFlag(NwObj::flagDeleted))
        token_->prepareDelete(root);
}

void PE_Point::fillContentsList(List& table, std::int32_t column, std::int32_t row) {
    if (!token_)
        return;
    if (table.cellFormatType(column, row) != ldtObject)
        table.setColumnDataType(column, ldtObject);
    TransientObject cell;
    cell.setObject(token_);
    writeCell(table, column, row, cell);
}

// The new table passes to the result as an owned object, so it is not deleted here. An empty place
// gives a prepared table with no unit in it.
void PE_Point::unitsAsValue(TransientObject& result) {
    auto* table = new Table(nullptr, List::copyMode);
    MatCarrier::prepareUnitTable(*table);
    fillContentsList(*table, 1, 1);
    result.setOwnedObject(TransientObject::kindList, table, true);
}

// Members

bool PE_Point::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return ProdElement::accessMember(request); });
}

bool PE_Point::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    switch (id) {
    case rowCont:
        result.setObject(token_);
        return true;
    case rowMove:
        if (!token_) {
            result.setBoolean(false);
            return true;
        }
        // The place does no moving of its own: the unit answers the same request, arguments and
        // result included.
        return token_->accessMember(request);
    default:
        // Of the table's rows only reservedFor is left for this branch; a row added there needs
        // its own case, or it would be answered as a reservation.
        accessReservation(request);
        return true;
    }
}

int PE_Point::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return ProdElement::memberKind(name); });
}

std::int32_t PE_Point::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return ProdElement::memberId(name); });
}

std::unique_ptr<MemberList> PE_Point::memberTable() {
    return members.collectVisibleMembers(TolvaneObject::memberTable());
}

bool PE_Point::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name,
                                       [&] { return ProdElement::canAddUserAttribute(name); });
}

// Persistence

bool PE_Point::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("pe_point");
    if (!writePlaceKeys(writer))
        return false;
    writer.endBlock();
    return true;
}

// The order is the one readPlaceKeys expects: element keys, then the word token, the reference and
// what the unit writes of itself. An empty place writes no token key.
bool PE_Point::writePlaceKeys(ObjFileWriter& writer) {
    if (!ProdElement::writeTo(writer))
        return false;
    if (!token_)
        return true;
    writer.writeKeyword("token");
    writer.writeObjectRef(token_);
    return token_->writeTo(writer);
}

int PE_Point::readFrom(ObjFileReader& reader) {
    // An older form holds the keys in an inner block of the same name.
    bool inner = false;
    if (std::strcmp(reader.peekKeyword(), "pe_point") == 0) {
        reader.consumeKeyword();
        inner = true;
    }
    const bool read = readPlaceKeys(reader);
    // In the nested form two closing braces follow; this takes the inner one, and the loop below
    // then stops at the outer.
    if (inner && std::strcmp(reader.peekKeyword(), "}") == 0)
        reader.consumeKeyword();
    // Whatever else the block holds is passed over up to its end.
    for (const char* keyword = reader.peekKeyword(); *keyword && std::strcmp(keyword, "}") != 0;
         keyword = reader.peekKeyword())
        reader.skipKeyword();
    // Only a plain PE_Point takes the closing brace here; for a derived class it is left unread,
    // and that class has to deal with it.
    if (getClass() == &myXQHRuntimeClass && std::strcmp(reader.peekKeyword(), "}") == 0)
        reader.consumeKeyword();
    return read ? 1 : 0;
}

bool PE_Point::readPlaceKeys(ObjFileReader& reader) {
    if (!readElementKeys(reader))
        return false;
    if (std::strcmp(reader.peekKeyword(), "token") != 0)
        return true;
    reader.consumeKeyword();
    // The stored reference is read only to get past it; the unit itself comes from what follows.
    reader.readHex64();
    if (MatToken* unit = reader.readUnit()) {
        token_ = unit;
        token_->setElement(this);
    }
    return true;
}

void PE_Point::relocate() {
    if (token_) {
        // The unit is relocated first and then pointed back at this place, before the element's
        // own relocation runs.
        token_->relocate();
        token_->setElement(this);
    }
    ProdElement::relocate();
}

void PE_Point::afterLoad(int phase) {
    if (token_)
        token_->afterLoad(phase);
}
