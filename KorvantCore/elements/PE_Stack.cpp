/*
 * Piles units on one place as a linked stack: top_ is the uppermost unit, each unit leads to the
 * one below it, and height_ counts them. Index 0 is therefore the top. Units are put on by
 * stackUnit and single ones taken off by takeOffStack, which keep links, heights and count in
 * step. A place in a grid also reports to its ArrayCarrier when it fills or empties and how its
 * units progress, the latter as differences from the last report. Copying, loading and taking over
 * a stack gather the units from the top and push them from the bottom, which keeps their order.
 */
#include "KorvantCore/elements/PE_Stack.h"

#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"

#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

// A grid's place is one cache line.
static_assert(sizeof(PE_Stack) == 64);

XQHRuntimeClass PE_Stack::myXQHRuntimeClass = {&PE_Spot::myXQHRuntimeClass, 0, 0, "PE_Stack",
                                               sizeof(PE_Stack)};
std::int32_t PE_Stack::classNumber = 0;

namespace PE_StackMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(PE_Stack::rowCont, "Cont", english, dtObject).observable().in(categorySimulation),
    member(PE_Stack::rowCont, "Inhalt", german, dtObject).observable().in(categorySimulation),
    member(PE_Stack::rowMU, "MU", english, dtObject).method().in(categorySimulation).args({dtInteger}, -1).help("[MU:integer:=1]"),
    member(PE_Stack::rowMU, "BE", german, dtObject).method().in(categorySimulation).args({dtInteger}, -1).help("[BE:integer:=1]"),
    member(PE_Stack::rowNumMU, "NumMU", english, dtInteger).in(categorySimulation),
    member(PE_Stack::rowNumMU, "AnzahlBEs", german, dtInteger).in(categorySimulation),
    member(PE_Stack::rowMove, "move", english, dtBoolean).method().in(categorySimulation).args({dtAny, dtLength}, -2).help("[IndexOrNameOfTarget:integer/string, Position:length]"),
    member(PE_Stack::rowMove, "umlagern", german, dtBoolean).method().in(categorySimulation).args({dtAny, dtLength}, -2).help("[IndexOderNameDesZiels:integer/string, Position:length]"),
    member(PE_Stack::rowStoragePlace, "getStoragePlace", english, dtVoid).method().expert().in(categorySimulation).args({dtInteger, dtInteger}, 2).help("byref X:integer, byref Y:integer"),
    member(PE_Stack::rowStoragePlace, "holeLagerPlatz", german, dtVoid).method().expert().in(categorySimulation).args({dtInteger, dtInteger}, 2).help("byref X:integer, byref Y:integer"),
    member(PE_Stack::rowStackHeight, "getStackHeight", both, dtLength).method().in(categorySimulation),
    member(PE_Stack::rowReservedFor, "reservedFor", both, dtObject).writable().expert().in(categorySimulation),
    endOfRows(PE_Stack::members),
};
// clang-format on
} // namespace PE_StackMember

// The English and German names of a member share one row number, so accessOwnMember needs a single
// case for both.
constinit MemberTable PE_Stack::members("PE_Stack", PE_StackMember::rows);

namespace {

TolvaneObject* createStack() {
    return new PE_Stack();
}

// A unit on no other and under none, at the floor, holds no stack link: stacking it on an
// empty place or taking it off a place changes nothing, as on most places, which hold one.
bool liesAlone(const MatToken& unit) {
    return !unit.stackBelow() && !unit.stackAbove() && unit.stackZ() == 0;
}

} // namespace

const ElementFactory::Registration PE_Stack::factory = {"pe_stack", createStack};

PE_Stack::PE_Stack(MatCarrier& carrier, const PE_Stack& templatePlace, int mode)
    : PE_Spot(&carrier, templatePlace) {
    // Outside a grid a place holds one unit: only the top one is copied.
    if (MatToken* unit = templatePlace.top_)
        if (MatToken* copy = copyOfUnit(*unit, mode))
            pushUnit(*copy);
}

PE_Stack::~PE_Stack() {
    while (MatToken* unit = top_) {
        // top_ moves on before leaveStack cuts the link to the unit below. The element is cleared
        // so that the unit does not point at this place while it is destroyed.
        top_ = unit->stackBelow();
        unit->leaveStack();
        unit->setElement(nullptr);
        unit->destroyNow();
    }
}

// The block comes from the fixed-size allocator and goes back through FastFreeFixed, so the two
// operators can only be changed together.
void* PE_Stack::operator new(std::size_t size, std::align_val_t alignment) {
    return BaseDLL::FastMallocFixedAligned(size, static_cast<std::size_t>(alignment));
}

void PE_Stack::operator delete(void* block, std::align_val_t) {
    BaseDLL::FastFreeFixed(block);
}

const XQHRuntimeClass* PE_Stack::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t PE_Stack::memUsage() const {
    // The base's figure already contains the size of a ProdElement. It is taken out again because
    // sizeof(PE_Stack) includes that part.
    std::size_t bytes = ProdElement::memUsage() - sizeof(ProdElement) + sizeof(PE_Stack);
    for (const MatToken* unit = top_; unit; unit = unit->stackBelow())
        bytes += unit->memUsage();
    return bytes;
}

std::unique_ptr<ProdElement> PE_Stack::cloneElement(MatCarrier& carrier, int mode) const {
    return std::make_unique<PE_Stack>(carrier, *this, mode);
}

void PE_Stack::initInPlace(ArrayCarrier& grid, std::uint32_t placeNumber) {
    setCarrier(&grid);
    becomeGridPlace(placeNumber);
}

ArrayCarrier* PE_Stack::gridCarrier() const {
    // The cast relies on initInPlace, which sets an ArrayCarrier before it makes this a grid
    // place. Any other carrier on a grid place would break it.
    return isGridPlace() ? static_cast<ArrayCarrier*>(carrier()) : nullptr;
}

std::int32_t PE_Stack::capacity() const {
    const ArrayCarrier* grid = gridCarrier();
    return grid ? grid->zDim() : 1;
}

double PE_Stack::stackHeight() const {
    // Needs no walk down the stack: units 0.5 and 0.3 high stand at 0 and 0.5, so the top gives
    // 0.5 + 0.3 = 0.8.
    return top_ ? top_->stackZ() + top_->height() : 0;
}

// Checks no capacity; callers ask for room beforehand where it matters.
void PE_Stack::stackUnit(MatToken& unit) {
    if (top_ || !liesAlone(unit)) {
        // stackHeight reads top_, so the height is set before top_ becomes the new unit. On a
        // stack 0.8 high the unit gets 0.8.
        unit.setStackZ(stackHeight());
        unit.putOnStack(top_);
    }
    top_ = &unit;
    ++height_;
}

// Unlike takeUnit, this tells neither the grid nor the observers. It serves copying, loading and
// taking over a stack, not the entry of a unit during a run.
void PE_Stack::pushUnit(MatToken& unit) {
    stackUnit(unit);
    holdUnit(unit);
}

void PE_Stack::copyStackOf(const PE_Stack& templatePlace, int mode) {
    std::vector<MatToken*> copies;
    // A unit that yields no copy is left out, and the ones above it close the gap, since pushUnit
    // works out each height anew.
    for (MatToken* unit = templatePlace.top_; unit; unit = unit->stackBelow())
        if (MatToken* copy = copyOfUnit(*unit, mode))
            copies.push_back(copy);
    for (auto bottom = copies.rbegin(); bottom != copies.rend(); ++bottom)
        pushUnit(**bottom);
}

void PE_Stack::takeStateFrom(PE_Stack& other) {
    std::vector<MatToken*> units;
    // The units are gathered first because leaveStack cuts the links this walk follows.
    for (MatToken* unit = other.top_; unit; unit = unit->stackBelow())
        units.push_back(unit);
    other.top_ = nullptr;
    other.height_ = 0;
    // With its stack already empty, the other place counts no unit in process and no unfinished
    // top, which takes its share out of its grid's totals.
    other.recountProgress();
    for (auto bottom = units.rbegin(); bottom != units.rend(); ++bottom) {
        (*bottom)->leaveStack();
        pushUnit(**bottom);
    }
    setWaitingToken(other.waitingToken());
    other.setWaitingToken(nullptr);
    // The qualified call clears what the base part of the other place holds; its units are already
    // here.
    other.ProdElement::deleteContents();
}

PE_Stack::Progress PE_Stack::progressOfStack() const {
    Progress progress;
    // Units in process are counted through the whole stack, but unfinished is asked of the top
    // unit alone.
    for (const MatToken* unit = top_; unit; unit = unit->stackBelow())
        if (unit->inProcess())
            ++progress.unitsInProcess;
    progress.topUnfinished = top_ && !top_->isFinished();
    return progress;
}

void PE_Stack::recountProgress() {
    ArrayCarrier* grid = gridCarrier();
    if (!grid)
        return;
    const Progress now = progressOfStack();
    const std::uint32_t counted = countedWord(now);
    if (counted == counted_)
        return;
    // counted_ holds what the grid was last told: the lowest bit is the unfinished top, the bits
    // above it are the units in process. Two in process under an unfinished top make 2 * 2 + 1 =
    // 5. If one is then left in process and the top is finished, the word is 2 and the grid gets
    // -1 and -1.
    grid->countProgressChange(now.unitsInProcess - static_cast<std::int32_t>(counted_ >> 1),
                              int{now.topUnfinished} - static_cast<int>(counted_ & 1));
    counted_ = counted;
}

void PE_Stack::restartProgress() {
    // The old share is forgotten without being subtracted. This fits only when the grid's totals
    // start from zero too; otherwise the share would be counted twice.
    counted_ = 0;
    recountProgress();
}

void PE_Stack::unitProgressChanged() {
    recountProgress();
}

bool PE_Stack::hasSavedState() const {
    // blockingList is not const, hence the cast; the list is only asked whether it is empty.
    const BlockingList* waiting = const_cast<PE_Stack*>(this)->blockingList();
    return top_ || waitingToken() || unblockEvent() || (waiting && !waiting->empty()) ||
           hasObjLinks();
}

// Units held

int PE_Stack::unitCount() const {
    return height_;
}

int PE_Stack::ownUnitCount() const {
    return height_;
}

MatToken* PE_Stack::unitAt(int index) const {
    // Walks down from the top, so the cost grows with the index. With three units, index 2 is the
    // bottom one; index 3 gives null, as does a negative index.
    MatToken* unit = index >= 0 ? top_ : nullptr;
    for (int i = 0; unit && i < index; ++i)
        unit = unit->stackBelow();
    return unit;
}

MatToken* PE_Stack::exitUnitAt(int index) const {
    return unitAt(index);
}

bool PE_Stack::isFull() const {
    return height_ >= capacity();
}

bool PE_Stack::hasFreePlace(EventCtl*, bool) {
    return height_ < capacity();
}

// Entry and exit

bool PE_Stack::canEnter(MatToken& unit) {
    if (waitingToken() && waitingToken() != &unit)
        return false;
    // A unit that is already on top may enter even when the place is full. canAccept makes no such
    // exception.
    return !top_ || top_ == &unit || height_ < capacity();
}

bool PE_Stack::canAccept(MatToken& unit) {
    return height_ < capacity() && (!waitingToken() || waitingToken() == &unit);
}

bool PE_Stack::accept(MatToken& unit) {
    if (!canAccept(unit))
        return false;
    // The result is not passed on: true tells that the unit was admitted, not that it is still
    // here after observers heard of it.
    insertUnit(unit);
    return true;
}

void PE_Stack::release(MatToken& unit) {
    if (unit.element() == this)
        removeHeldUnit(unit);
}

void PE_Stack::takeUnit(MatToken& unit, EventCtl* controller, bool direct) {
    stackEnteringUnit(unit, controller);
    // Observers are told last, when the unit is stacked and settled. They may move it on or delete
    // it, so callers must check before they go on with it.
    settleUnit(unit, controller, direct);
    notifyObservers((classNumber << 16) + rowCont);
}

void PE_Stack::takePlainUnit(MatToken& unit, EventCtl& controller) {
    stackEnteringUnit(unit, &controller);
    // Stands in for settleUnit, so an inactive station is not looked for here and the unit is not
    // marked as waiting.
    placePlainUnit(unit, controller);
    notifyObservers((classNumber << 16) + rowCont);
}

void PE_Stack::stackEnteringUnit(MatToken& unit, EventCtl* controller) {
    const bool wasEmpty = height_ == 0;
    // A step booked for the unit before it came must not fire while it lies here.
    if (controller)
        unit.cancelPendingEvent(*controller);
    stackUnit(unit);
    if (ArrayCarrier* grid = gridCarrier())
        grid->notePlaceFilled(*this, height_ >= capacity(), wasEmpty);
}

void PE_Stack::removeUnit(MatToken& unit, EventCtl* controller, bool flag) {
    // The stack is closed up before the base removes the unit, so top_ and height_ no longer
    // include it when observers are told.
    takeOffStack(unit);
    ProdElement::removeUnit(unit, controller, flag);
    notifyObservers((classNumber << 16) + rowCont);
}

void PE_Stack::takeOffStack(MatToken& unit) {
    // Mostly the unit leaving is the top one: only a unit below it is looked for.
    const bool onTop = &unit == top_;
    bool held = onTop;
    for (MatToken* member = top_; member && !held; member = member->stackBelow())
        held = member == &unit;
    // A unit that does not lie here changes neither the height nor the grid's counts.
    if (!held)
        return;
    const bool wasFull = height_ >= capacity();
    if (onTop) {
        top_ = unit.stackBelow();
    } else {
        // The units above sink by the height of the one leaving. With heights 0.5, 0.3 and 0.2
        // they stand at 0, 0.5 and 0.8; without the middle one the top goes to 0.8 - 0.3 = 0.5.
        // This must come before leaveStack, which cuts the links upward.
        for (MatToken* above = unit.stackAbove(); above; above = above->stackAbove())
            above->setStackZ(above->stackZ() - unit.height());
    }
    if (!liesAlone(unit)) {
        unit.leaveStack();
        // Back at the floor the unit passes liesAlone again, so the next empty place can take it
        // without touching its links.
        unit.setStackZ(0);
    }
    --height_;
    if (ArrayCarrier* grid = gridCarrier())
        grid->notePlaceEmptied(*this, wasFull, height_ == 0);
    recountProgress();
}

void PE_Stack::deleteContents() {
    ProdElement::deleteContents();
    // Both are noted before the loop, because the grid is told once for the whole stack and not at
    // all when nothing lay here.
    const bool wasFull = height_ >= capacity();
    const bool held = height_ > 0;
    while (MatToken* unit = top_) {
        top_ = unit->stackBelow();
        unit->leaveStack();
        unit->setElement(nullptr);
        unit->destroyNow();
    }
    height_ = 0;
    if (ArrayCarrier* grid = gridCarrier(); grid && held)
        grid->notePlaceEmptied(*this, wasFull, true);
    recountProgress();
}

void PE_Stack::deleteContained() {
    std::vector<MatToken*> units;
    for (MatToken* unit = top_; unit; unit = unit->stackBelow())
        units.push_back(unit);
    // deleteObject may take a unit off the stack, so the loop runs over the gathered list and not
    // along the links.
    for (MatToken* unit : units)
        unit->deleteObject();
}

void PE_Stack::prepareDelete(TolvaneObject* root) {
    for (MatToken* unit = top_; unit; unit = unit->stackBelow())
        if (!unit->hasFlag(NwObj::flagDeleted))
            unit->prepareDelete(root);
}

void PE_Stack::fillContentsList(List& table, std::int32_t column, std::int32_t row) {
    // The top unit goes into the given row and each unit below it one row further down.
    for (MatToken* unit = top_; unit; unit = unit->stackBelow(), ++row) {
        if (table.cellFormatType(column, row) != ldtObject)
            table.setColumnDataType(column, ldtObject);
        TransientObject cell;
        cell.setObject(unit);
        writeCell(table, column, row, cell);
    }
}

// Members

bool PE_Stack::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return ProdElement::accessMember(request); });
}

bool PE_Stack::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    switch (id) {
    case rowCont:
        // The top unit answers no member behind it through the place.
        if (request.rest) {
            result.setErrorIdString(unknownIdentifierMessage, request.rest);
            return true;
        }
        result.setObject(top_);
        return true;
    case rowMU: {
        const double n = request.argumentCount > 0 ? request.arguments[0]->numericValue() : 1;
        // The range is tested on the real number before the conversion, so a huge value or one
        // that is no number gives no unit. With three units, 2.7 is cut to 2 and gives index 1,
        // the second from the top.
        result.setObject(n >= 1 && n <= height_ ? unitAt(static_cast<int>(n) - 1) : nullptr);
        return true;
    }
    case rowNumMU:
        result.setInteger(height_);
        return true;
    case rowMove:
        // An empty place answers false without an error. Otherwise the top unit gets the whole
        // request and carries out the move itself.
        if (!top_) {
            result.setBoolean(false);
            return true;
        }
        return top_->accessMember(request);
    case rowStackHeight:
        result.setLength(stackHeight());
        return true;
    case rowStoragePlace:
        answerStoragePlace(this, request);
        return true;
    // reservedFor is the one row left over. A row added to the table needs a case of its own, or
    // it would be handled as a reservation.
    default:
        accessReservation(request);
        return true;
    }
}

int PE_Stack::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return ProdElement::memberKind(name); });
}

std::int32_t PE_Stack::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return ProdElement::memberId(name); });
}

std::unique_ptr<MemberList> PE_Stack::memberTable() {
    return members.collectVisibleMembers(TolvaneObject::memberTable());
}

bool PE_Stack::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name,
                                       [&] { return ProdElement::canAddUserAttribute(name); });
}

// Persistence

bool PE_Stack::writePlace(ObjFileWriter& writer) {
    writer.writeKeyword("{");
    writer.writeSpacedHex(placeNumber());
    if (!ProdElement::writeTo(writer))
        return false;
    if (top_) {
        writer.writeKeyword("token");
        writer.writeObjectRef(top_);
        // Written from the top down, the order from which readStack rebuilds the stack.
        for (MatToken* unit = top_; unit; unit = unit->stackBelow())
            if (!unit->writeTo(writer))
                return false;
    }
    writer.writeKeyword("}");
    return true;
}

bool PE_Stack::readPlace(ObjFileReader& reader) {
    // Starts at the element's keys, so the opening brace and the place number that writePlace puts
    // first must already be read.
    const bool read = readElementKeys(reader);
    if (std::string_view(reader.peekKeyword()) == "token") {
        reader.consumeKeyword();
        // The reference to the top unit is read only to get past it; the top follows from the
        // units themselves.
        reader.readHex64();
        readStack(reader);
    }
    // Whatever else the block holds is passed over up to its end.
    reader.skipBlockKeywords();
    return read;
}

void PE_Stack::readStack(ObjFileReader& reader) {
    std::vector<MatToken*> units;
    // A null unit ends the list, so the number of units need not be stored.
    while (MatToken* unit = reader.readUnit())
        units.push_back(unit);
    // Read from the top down, stacked from the bottom up.
    for (auto bottom = units.rbegin(); bottom != units.rend(); ++bottom)
        pushUnit(**bottom);
}

bool PE_Stack::readOlderPlace(ObjFileReader& reader) {
    const std::string_view opening = reader.peekKeyword();
    if (opening == "pe_point" || opening == "pe_workerpoint" || opening == "{")
        reader.consumeKeyword();
    const bool read = readElementKeys(reader);
    if (std::string_view(reader.peekKeyword()) == "token") {
        reader.consumeKeyword();
        reader.readHex64();
        // One unit is read here, which fits a place outside a grid; anything after it is skipped
        // with the rest of the block.
        if (MatToken* unit = reader.readUnit())
            pushUnit(*unit);
    }
    reader.skipBlockKeywords();
    return read;
}

bool PE_Stack::writeTo(ObjFileWriter& writer) {
    writer.beginBlock(blockKeyword());
    if (!ProdElement::writeTo(writer))
        return false;
    if (top_) {
        writer.writeKeyword("token");
        writer.writeObjectRef(top_);
        // Only the top unit is written, matching the single unit that readOlderPlace takes back.
        if (!top_->writeTo(writer))
            return false;
    }
    writer.endBlock();
    return true;
}

int PE_Stack::readFrom(ObjFileReader& reader) {
    if (std::string_view(reader.peekKeyword()) == blockKeyword())
        reader.consumeKeyword();
    return readOlderPlace(reader) ? 1 : 0;
}

void PE_Stack::relocate() {
    // Heights inherited from unit classes are known only now.
    double z = 0;
    std::vector<MatToken*> units;
    for (MatToken* unit = top_; unit; unit = unit->stackBelow())
        units.push_back(unit);
    // Each height is the sum of those below, so the bottom unit has to be relocated first. Units
    // 0.5 and 0.3 high come to stand at 0 and 0.5.
    for (auto bottom = units.rbegin(); bottom != units.rend(); ++bottom) {
        (*bottom)->relocate();
        (*bottom)->setElement(this);
        (*bottom)->setStackZ(z);
        z += (*bottom)->height();
    }
    ProdElement::relocate();
}

void PE_Stack::afterLoad(int phase) {
    for (MatToken* unit = top_; unit; unit = unit->stackBelow())
        unit->afterLoad(phase);
}
