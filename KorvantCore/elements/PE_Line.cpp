/*
 * Models a stretch with a length, the entrance at coordinate 0 and the exit at length_, on which
 * units lie in parts. The parts here form one chain ordered from the exit end to the entrance end,
 * and the occupancy, gap and length methods work by walking it. A unit can lie across several
 * neighbouring lines; the line under its booking point owns it, and the others hold it as a guest.
 * Units plan their own movement, so code that measures positions usually calls updatePosition
 * first, and code that changes the geometry makes them replan. Length and backward controls are
 * handed on to derived lines without a value of their own.
 */
#include "KorvantCore/elements/PE_Line.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/SegmentChainCheck.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <cmath>
#include <utility>

XQHRuntimeClass PE_Line::myXQHRuntimeClass = {&ProdElement::myXQHRuntimeClass, 0, 0, "PE_Line",
                                              sizeof(PE_Line)};
std::int32_t PE_Line::classNumber = 0;

// Skips derived lines that have the `own` flag set. The visitors below call themselves again on
// the line they get, so a value travels down the derivation until it meets a line with its own.
template <class Visit> void PE_Line::forEachDerivedLine(LineFlag own, Visit visit) const {
    forEachDerivedCounterpart([&](ProdElement& element) {
        if (element.isLine() && !static_cast<PE_Line&>(element).hasLineFlag(own))
            visit(static_cast<PE_Line&>(element));
    });
}

PE_Line::PE_Line(MatCarrier* carrier) : ProdElement(carrier) {}

PE_Line::PE_Line(MatCarrier* carrier, int mode) : ProdElement(carrier) {
    // An element about to be read holds only what its block holds; loading gives an element
    // without an origin the rest.
    if (mode == NwObj::modeCopy)
        lineFlags_ &= ~ownValueFlags;
}

// The own flags must be settled before the controls are taken over, because they decide between
// sharing and copying. A plain copy keeps the template's own flags, a derived class gets them all,
// and in other modes the new line follows its origin.
PE_Line::PE_Line(MatCarrier& carrier, const PE_Line& templateLine, int mode)
    : ProdElement(&carrier, templateLine) {
    const std::uint32_t copied = bwEntryBegin | bwEntryEnd | bwExitBegin | bwExitEnd;
    lineFlags_ = templateLine.lineFlags_ & copied;
    if (mode == NwObj::modeCopy)
        lineFlags_ |= templateLine.lineFlags_ & ownValueFlags;
    else if (mode == NwObj::modeDeriveClass)
        lineFlags_ |= ownValueFlags;
    length_ = templateLine.length_;
    for (BackwardControl which : {BackwardControl::entrance, BackwardControl::exit}) {
        // The slot first shares the template's control; it is replaced by a private copy only if
        // this line owns the value. A set own flag therefore means that the pointer belongs to
        // this line alone.
        PathVar*& control = backwardControlSlot(which);
        control = const_cast<PE_Line&>(templateLine).backwardControlSlot(which);
        if (control && hasLineFlag(ownFlagOf(which)))
            control = PathVar::createCopy(*control);
    }
    copyUnitsOf(templateLine, mode);
    sensors_.copyFrom(templateLine.sensors_, mode);
}

// Rebuilds the template's chain part by part. A unit that lies on several lines is cloned by the
// first of them to be copied; the later ones find that clone through copyOf and only add their
// parts to it.
void PE_Line::copyUnitsOf(const PE_Line& templateLine, int mode) {
    Node* node = stationNode();
    for (PosSeg* original = templateLine.firstSegment(); original;
         original = original->towardsEntrance()) {
        auto* copy = dynamic_cast<MatToken*>(ObjFileReader::copyOf(original->unit));
        if (!copy) {
            NwObj* made = original->unit->cloneObject(mode);
            copy = dynamic_cast<MatToken*>(made);
            if (!copy) {
                if (made)
                    made->destroyNow();
                continue;
            }
            // The clone starts without parts, so the ones it ends up with are just those made for
            // the copied lines. dropPartlyCopiedUnits relies on this when it compares the numbers.
            copy->setFirstSegment(nullptr);
            copy->setBookingSegment(nullptr);
            if (!load_)
                load_ = std::make_unique<LoadState>();
            load_->copiedUnits.emplace_back(copy, original->unit);
        }
        // The copy's parts keep the order of the unit's from its front to its rear.
        PosSeg* behind = copy->firstSegment();
        // Offsets count from the unit's front. With parts at 0 and 8 present, one at 5 stops at
        // the part at 8 and goes in before it; one at 12 finds none behind it and goes after the
        // last.
        while (behind && behind->frontOffset < original->frontOffset)
            behind = behind->nextOfUnit;
        PosSeg* inFront =
            behind ? (behind->isFirstOfUnit() ? nullptr : behind->prevOfUnit)
                   : (copy->firstSegment() ? copy->firstSegment()->lastOfUnit() : nullptr);
        // The walk runs from exit to entrance, so putting each new part after lastSegment() keeps
        // the template's order.
        PosSeg* segment = PosSeg::init(*copy, original->rearOffset, inFront, behind, *this,
                                       original->pos, lastSegment(), nullptr);
        segment->frontOffset = segment->curFrontOffset = original->frontOffset;
        segment->differentDir = original->differentDir;
        ++segmentCount_;
        // Just one part carries the booking point, so of the lines copied only the one with that
        // part becomes the clone's element and gives it a location.
        if (original->unit->bookingSegment() == original) {
            copy->setBookingSegment(segment);
            copy->setElement(this);
            if (node)
                copy->setLocation(node);
        }
    }
}

// A clone with fewer parts than its original reached over a line that was not copied, and it is
// destroyed as a whole. Call this only when all lines of the set have been copied and load_
// exists; earlier, clones still being put together would be lost.
void PE_Line::dropPartlyCopiedUnits() {
    auto parts = [](const MatToken& unit) {
        int count = 0;
        for (const PosSeg* segment = unit.firstSegment(); segment; segment = segment->nextOfUnit)
            ++count;
        return count;
    };
    for (auto [copy, original] : load_->copiedUnits)
        if (parts(*copy) != parts(*original))
            destroyUnit(*copy);
    load_->copiedUnits.clear();
}

PE_Line::~PE_Line() {
    SegmentChainCheck::forgetElement(*this);
    // The units whose booking point lies here go with the element; the others only lose
    // their segments here.
    EventCtl* controller = eventController();
    // Each pass starts again from the head, because destroying a unit can take several parts out
    // of the chain and would leave a remembered neighbour dangling.
    while (PosSeg* segment = firstSegment()) {
        MatToken& unit = *segment->unit;
        if (ownsUnit(unit)) {
            destroyUnit(unit, this);
            continue;
        }
        PosSeg::release(segment);
        // What it planned with the segment here is void: it plans on with what is left.
        if (controller && unit.pendingEvent()) {
            // The old event was planned with the part just released, so it has to go before the
            // unit plans anew.
            unit.cancelPendingEvent(*controller);
            unit.replan(controller);
        }
    }
    if (bwBlockList_)
        bwBlockList_->destroy();
    freeOwnBackwardControls();
}

// `going` is the line being destroyed, if there is one. It merely lowers its count, while the
// other lines are told through dropSegmentOfDeletedUnit so that they can react to the freed place.
void PE_Line::destroyUnit(MatToken& unit, const PE_Line* going) {
    unit.setElement(nullptr);
    for (PosSeg* own = unit.firstSegment(); own;) {
        // Read before the part is released, since `own` must not be touched afterwards.
        PosSeg* next = own->nextOfUnit;
        // Every line the unit lies on counts it no more, not only the one it goes with, and
        // lets a unit waiting for the place try again.
        auto* line =
            own->element && own->element->isLine() ? static_cast<PE_Line*>(own->element) : nullptr;
        if (line && line != going) {
            line->dropSegmentOfDeletedUnit(*own, unit);
        } else {
            if (line)
                --line->segmentCount_;
            PosSeg::release(own);
        }
        own = next;
    }
    unit.setBookingSegment(nullptr);
    unit.destroyNow();
}

void PE_Line::scheduleRetryOfWaitingUnits() {
    EventCtl* controller = eventController();
    // The unblock event lets the units waiting at the exit end try first, which the forward
    // list's test alone would not wake.
    if (controller && bwBlockList_ && !bwBlockList_->empty())
        scheduleUnblockEvent(0, *controller);
    else
        scheduleEndOfTime(0, controller);
}

const XQHRuntimeClass* PE_Line::getClass() const {
    return &myXQHRuntimeClass;
}

// The base size is exchanged for this class's size. A unit is counted only by its owner and only
// at its first part here, so one lying over two lines or twice on this one enters the sum once.
std::size_t PE_Line::memUsage() const {
    std::size_t bytes = ProdElement::memUsage() - sizeof(ProdElement) + sizeof(PE_Line);
    for (PosSeg* segment = firstSegment(); segment; segment = segment->towardsEntrance()) {
        bytes += sizeof(PosSeg);
        if (ownsUnit(*segment->unit) && isFirstHere(*segment))
            bytes += segment->unit->memUsage();
    }
    // A control shared with the origin is counted there, not here.
    for (BackwardControl which : {BackwardControl::entrance, BackwardControl::exit})
        if (const PathVar* control = backwardControl(which);
            control && hasLineFlag(ownFlagOf(which)))
            bytes += sizeof(PathVar) + control->contentSize();
    return bytes + sensors_.memUsage();
}

// The chain is a ring in the backward direction: prevInElement of the first part is the last one,
// so no walk is needed.
PosSeg* PE_Line::lastSegment() const {
    PosSeg* first = firstSegment();
    return first ? first->prevInElement : nullptr;
}

// Other objects, and sensors kept in another list than this line's, are passed over without
// effect.
void PE_Line::sensorPassed(MatToken& unit, std::int32_t type, OLObject* sensor) {
    if (auto* reached = dynamic_cast<Sensor*>(sensor); reached && reached->owner() == &sensors_)
        sensors_.fireSensorsAt(unit, type, *reached);
}

bool PE_Line::hasLightBarrierAt(double coordinate) const {
    return sensors_.hasLightBarrierAt(coordinate);
}

// The direction of the movement does not matter. Moving from 2 to 5 covers the barriers strictly
// between the two, and a step shorter than twice the tolerance covers none.
void PE_Line::leadingEndPassed(MatToken& unit, double from, double to) {
    // Where the end stood at either update it fired, or is to fire, by its sensor event.
    const double low = std::min(from, to) + tolerance;
    const double high = std::max(from, to) - tolerance;
    if (low > high || sensors_.empty())
        return;
    bool first = true;
    sensors_.sweepLightBarriers(unit, high, low, true, first);
}

// A unit can have more than one part on the same line, for instance where lines form a loop. Only
// the one nearest its front counts as first, which lets walks over parts handle a unit once.
bool PE_Line::isFirstHere(const PosSeg& segment) const {
    for (PosSeg* own = segment.unit->firstSegment(); own; own = own->nextOfUnit)
        if (own->element == this)
            return own == &segment;
    return false;
}

// The booking point lies on one element at a time, so a unit across several lines has one owner.
// Loops that reset, stop or delete units use this to keep two lines from treating the same unit.
bool PE_Line::ownsUnit(const MatToken& unit) const {
    return unit.elementUnderBookingPoint() == this;
}

void PE_Line::previewAll(EventCtl* controller) const {
    if (!controller)
        return;
    for (PosSeg* segment = firstSegment(); segment; segment = segment->towardsEntrance())
        segment->unit->updatePosition(*controller, false);
}

// For parts made while units move or are placed. copyUnitsOf raises the count by itself and sends
// no notice.
void PE_Line::segmentAdded() {
    ++segmentCount_;
    notifyContentsChanged();
}

// A part with differentDir lies with its front towards the entrance, so there it is the unit's
// front and not its rear that can stick out. The flags cover an end that is off the line although
// no further part exists for it.
bool PE_Line::reachesBeyondEntrance(const PosSeg& segment) {
    if (segment.differentDir)
        return !segment.isFirstOfUnit() || segment.unit->hasFlag(MatToken::frontBeyondLine);
    return !segment.isLastOfUnit() || segment.unit->hasFlag(MatToken::backBeyondLine);
}

bool PE_Line::reachesBeyondExit(const PosSeg& segment) {
    if (segment.differentDir)
        return !segment.isLastOfUnit() || segment.unit->hasFlag(MatToken::backBeyondLine);
    return !segment.isFirstOfUnit() || segment.unit->hasFlag(MatToken::frontBeyondLine);
}

// Occupancy

bool PE_Line::isCompletelyFilled(bool checkMotion) {
    // The limit comes first: -1 means unlimited, and a limit of 0 makes even an empty line count
    // as full.
    const MatCarrier* station = carrier();
    const std::int32_t capacity = station ? station->capacity() : -1;
    if (capacity != -1 && unitCountForCapacity() >= capacity)
        return true;
    if (!firstSegment())
        return false;
    EventCtl* controller = eventController();
    // `d` is the rear of the part ahead, beginning at the exit. With length 10, parts from 10 to 6
    // and from 6 to 0 leave d at 0 and fill the line; if the second starts at 5, then 5 - 6 shows
    // a gap.
    double d = length_;
    for (PosSeg* segment = firstSegment(); segment; segment = segment->towardsEntrance()) {
        if (controller)
            segment->unit->updatePosition(*controller, false);
        if (segment->pos - d <= -tolerance)
            return false;
        d = segment->rearCoordinate();
    }
    if (!nearlyEqual(d, 0))
        return false;
    if (!checkMotion || length_ == 0)
        return true;
    // A unit whose trailing end, seen in its direction of movement, is on this line and still
    // moves is about to give up room, so the line does not count as filled. At length 0 no room
    // can arise, hence the return above.
    for (PosSeg* segment = firstSegment(); segment; segment = segment->towardsEntrance()) {
        const MatToken& unit = *segment->unit;
        const bool counts =
            unit.movingBackwards()
                ? segment->isFirstOfUnit() && !unit.hasFlag(MatToken::frontBeyondLine)
                : segment->isLastOfUnit() && !unit.hasFlag(MatToken::backBeyondLine);
        if (counts && unit.currentSpeed() != 0)
            return false;
    }
    return true;
}

double PE_Line::occupiedLength() {
    previewAll(eventController());
    double sum = 0;
    for (PosSeg* segment = firstSegment(); segment; segment = segment->towardsEntrance())
        sum += segment->stretch();
    return sum;
}

int PE_Line::ownUnitCount() const {
    int count = 0;
    forEachUnit([&](MatToken& unit) { count += ownsUnit(unit) ? 1 : 0; });
    return count;
}

// Counts parts and includes guests, so a unit with two parts here appears under two indices.
// exitUnitAt counts owned units, each once.
MatToken* PE_Line::unitAt(int index) const {
    PosSeg* segment = firstSegment();
    for (int i = 0; segment && i < index; ++i)
        segment = segment->towardsEntrance();
    return index >= 0 && segment ? segment->unit : nullptr;
}

MatToken* PE_Line::exitUnitAt(int index) const {
    int i = 0;
    for (PosSeg* segment = firstSegment(); segment; segment = segment->towardsEntrance()) {
        if (!isFirstHere(*segment) || !ownsUnit(*segment->unit))
            continue;
        if (i == index)
            return segment->unit;
        ++i;
    }
    return nullptr;
}

// The cast is needed because the test brings unit positions up to date on its way.
bool PE_Line::isFull() const {
    return const_cast<PE_Line*>(this)->isCompletelyFilled(false);
}

// Only a part that still continues across the entrance blocks it. A unit lying wholly on the line
// with its rear at 0 does not, and then the capacity alone decides.
bool PE_Line::hasFreePlace(EventCtl*, bool) {
    PosSeg* last = lastSegment();
    if (!last)
        return true;
    if (reachesBeyondEntrance(*last) && nearlyEqual(last->rearCoordinate(), 0))
        return false;
    const MatCarrier* station = carrier();
    const std::int32_t capacity = station ? station->capacity() : -1;
    return capacity == -1 || unitCountForCapacity() < capacity;
}

// The mirror image of hasFreePlace: it tests the first part against the exit end at length_, the
// place where a unit would come in backwards.
bool PE_Line::hasRoomAtEntrance(EventCtl*) {
    PosSeg* first = firstSegment();
    if (!first)
        return true;
    if (reachesBeyondExit(*first) && nearlyEqual(first->pos, length_))
        return false;
    const MatCarrier* station = carrier();
    const std::int32_t capacity = station ? station->capacity() : -1;
    return capacity == -1 || unitCountForCapacity() < capacity;
}

// Gives the free length at one end of this line, at most x: at the exit end if `ahead`, else at
// the entrance end. With length 10 and the foremost unit at 7, asking for 5 gives 3 and asking for
// 2 gives 2.
double PE_Line::freeLengthOnOrigin(bool ahead, double x, EventCtl* controller,
                                   const PE_Line* origin, double b, const MatToken* placed) {
    PosSeg* end = ahead ? firstSegment() : lastSegment();
    // Parts of the unit being placed do not stand in its own way.
    while (end && end->unit == placed)
        end = ahead ? end->towardsEntrance() : end->towardsExit();
    if (end && controller)
        end->unit->updatePosition(*controller, false);
    double free = 0;
    // The search has come round a loop to the line it started from. Here the room counts only as
    // far as `b`, the limit the search set out with, or the same stretch would be used twice.
    if (this == origin) {
        if (ahead)
            free = length_ - (end ? std::max(end->pos, b) : b);
        else
            free = end ? std::min(b, end->rearCoordinate()) : b;
    } else if (end) {
        free = ahead ? length_ - end->pos : end->rearCoordinate();
    } else {
        // An empty line is free over its full length and passes the remainder on: with length 10
        // and x = 12, the neighbour is asked for 2.
        free = length_;
        if (x - length_ >= tolerance) {
            ProdElement* next = ahead ? predecessorElement() : successorElement();
            if (next && next->isLine()) {
                auto* line = static_cast<PE_Line*>(next);
                free += ahead ? line->freeLengthAhead(x - length_, controller, origin, b, placed)
                              : line->freeLengthBehind(x - length_, controller, origin, b, placed);
            }
        }
    }
    return free - x >= tolerance ? x : free;
}

double PE_Line::freeLengthAhead(double x, EventCtl* controller, const PE_Line* origin, double b,
                                const MatToken* placed) {
    return freeLengthOnOrigin(true, x, controller, origin, b, placed);
}

double PE_Line::freeLengthBehind(double x, EventCtl* controller, const PE_Line* origin, double b,
                                 const MatToken* placed) {
    return freeLengthOnOrigin(false, x, controller, origin, b, placed);
}

// Looks from the exit towards the entrance for the foremost place where the unit's front can stand
// no further than x; -1 stands for the exit end. `before` and `after` return the parts on either
// side. Only mode 2 asks for room for the whole extent and ignores the unit's own parts; otherwise
// a place for the front is enough.
bool PE_Line::findGap(MatToken& unit, int mode, double x, double& front, PosSeg*& before,
                      PosSeg*& after) {
    EventCtl* controller = eventController();
    const double b = x == -1 ? length_ : x;
    const double c = mode == 2 ? unit.extent() : 0;
    after = firstSegment();
    before = nullptr;
    // A part that runs on over the exit bounds the first gap from the front, so there is nothing
    // to look for ahead of it.
    if (after && reachesBeyondExit(*after) && nearlyEqual(after->pos, length_)) {
        before = after;
        if (controller)
            before->unit->updatePosition(*controller, false);
        after = after->towardsEntrance();
        if (mode == 2 && before->unit == &unit)
            before = nullptr;
    }
    for (;;) {
        if (after && mode == 2 && after->unit == &unit) {
            after = after->towardsEntrance();
            continue;
        }
        if (after && controller)
            after->unit->updatePosition(*controller, false);
        const double d = before ? before->rearCoordinate() : length_;
        if (d <= -tolerance)
            return false;
        double e = after ? after->pos : 0;
        // The gap runs from d down to e. For length 10, extent 3 and one unit from 8 to 6, the gap
        // 10 to 8 is too short; in the next one m is 6 and 6 - 3 - 0 fits, so the front goes to 6.
        if (e - b < tolerance) {
            const double m = std::min(b, d);
            if (!after && m - c <= -tolerance) {
                ProdElement* previous = predecessorElement();
                // Put down at a place, a unit reaching back over its own rear parts finds
                // their room free; coming in by the entrance it takes none of it.
                const MatToken* placed = mode == 2 && x != -1 ? &unit : nullptr;
                // The unit would stick out over the entrance by c - m. The free length on the
                // preceding line becomes a negative e: with front 2 and extent 3, one free unit of
                // length there gives e = -1, and the unit just fits.
                e = previous && previous->isLine()
                        ? -static_cast<PE_Line*>(previous)->freeLengthAhead(c - m, controller, this,
                                                                            b, placed)
                        : 0;
            }
            if (m - c - e > -tolerance) {
                front = m;
                return true;
            }
        }
        if (!after)
            return false;
        before = after;
        after = after->towardsEntrance();
        if (!after && before->rearCoordinate() <= -tolerance)
            return false;
    }
}

// Continues a unit's rear onto this line, starting at the exit end; `extent` is the offset of the
// unit's rear from its front. With length 10, a rear offset of 3 and extent 15, the part here
// covers offsets 3 to 13 and the preceding line takes the last 2.
void PE_Line::extendToPredecessor(PosSeg& segment, double extent) {
    if (segment.differentDir) {
        extendFrontToPredecessor(segment);
        return;
    }
    const double a = segment.rearOffset + length_;
    MatToken& unit = *segment.unit;
    const bool rest = a - extent > -tolerance;
    PosSeg* added = PosSeg::init(unit, rest ? extent : a, &segment, nullptr, *this, length_,
                                 nullptr, firstSegment());
    segmentAdded();
    if (!rest)
        if (ProdElement* previous = predecessorElement(); previous && previous->isLine())
            static_cast<PE_Line*>(previous)->extendToPredecessor(*added, extent);
}

// The counterpart for a unit lying the other way round, whose front points to the entrance. With
// length 10, a front offset of 12 gives a part from 12 to 2 here and leaves 2 for the preceding
// line.
void PE_Line::extendFrontToPredecessor(PosSeg& segment) {
    const double a = segment.frontOffset - length_;
    MatToken& unit = *segment.unit;
    const bool rest = a < tolerance;
    PosSeg* added = PosSeg::init(unit, segment.frontOffset, nullptr, &segment, *this, length_,
                                 nullptr, firstSegment());
    added->differentDir = true;
    if (!rest)
        added->frontOffset = added->curFrontOffset = a;
    segmentAdded();
    if (!rest)
        if (ProdElement* previous = predecessorElement(); previous && previous->isLine())
            static_cast<PE_Line*>(previous)->extendFrontToPredecessor(*added);
}

// Continues a unit's front onto this line from the entrance. With length 10, a front offset of 4
// ends in a part at position 4; with 13 the part fills the line up to position 10 and the next
// line gets the remaining 3.
void PE_Line::extendToSuccessor(PosSeg& segment) {
    const double a = segment.frontOffset;
    MatToken& unit = *segment.unit;
    const bool rest = a - length_ < tolerance;
    PosSeg* added = PosSeg::init(unit, a, nullptr, unit.firstSegment(), *this, rest ? a : length_,
                                 lastSegment(), nullptr);
    if (!rest)
        added->frontOffset = added->curFrontOffset = a - length_;
    segmentAdded();
    if (!rest)
        if (ProdElement* next = successorElement(); next && next->isLine())
            static_cast<PE_Line*>(next)->extendToSuccessor(*added);
}

// Length and capacity

bool PE_Line::canSetLength(double x, std::uint32_t& message) {
    // The units must be brought to the present first, since the test depends on where the outer
    // two stand now.
    if (PosSeg* first = firstSegment()) {
        PosSeg* last = lastSegment();
        if (EventCtl* controller = eventController()) {
            first->unit->updatePosition(*controller, false);
            last->unit->updatePosition(*controller, false);
        }
        // Parts that continue over both ends hold the units at either side, so no change of length
        // is possible.
        if (!first->isFirstOfUnit() && !last->isLastOfUnit()) {
            message = noSpaceForLengthMessage;
            return false;
        }
        const double r = reachesBeyondEntrance(*last) ? 0 : last->rearCoordinate();
        // Refused only if the units would neither keep their distance to the exit nor fit when
        // moved up to it. With length 10, the front at 6 and the rear at 1, a new length of 5
        // still holds the span, while 4 does not.
        if (!(length_ - r - x <= -tolerance || first->pos - r - x < tolerance)) {
            message = lengthBlockedByUnitsMessage;
            return false;
        }
    }
    bool allowed = true;
    // Derived lines take the same length, so any of them can refuse. The first refusal keeps its
    // message, and the rest are not asked.
    forEachDerivedLine(ownLength, [&](PE_Line& derived) {
        if (allowed && !derived.canSetLength(x, message))
            allowed = false;
    });
    return allowed;
}

// Expects a length that canSetLength has accepted. Derived lines follow last, each moving its own
// units.
void PE_Line::setLength(double x) {
    const double old = length_;
    length_ = x;
    // While the element is read its segments hold the numbers of the file; they take the
    // length as they are once relocated.
    const bool segmentsRead = load_ && load_->segmentsRead;
    if (old != x && firstSegment() && !segmentsRead) {
        PosSeg* first = firstSegment();
        PosSeg* last = lastSegment();
        // A unit reaching over the entrance is tied to the line before, so positions stay as
        // measured from the entrance and the units only replan.
        if (reachesBeyondEntrance(*last)) {
            rescheduleUnits();
        } else {
            const double r = last->rearCoordinate();
            // Normally the units keep their distance to the exit: from 10 to 12, a front at 6 goes
            // to 8. If that would push the rear below 0, they move up to the new exit: from 10 to
            // 8 with the front at 6 and the rear at 1, c becomes -2 and the front stands at 8.
            double c = old - x;
            bool movedToExit = false;
            if (old - r - x > -tolerance) {
                if (first->pos - r - x < tolerance) {
                    c -= old - first->pos;
                    movedToExit = true;
                } else {
                    c = 0;
                }
            }
            for (PosSeg* segment = first; segment; segment = segment->towardsEntrance()) {
                segment->pos -= c;
                segment->curPos -= c;
            }
            if (movedToExit)
                rescheduleUnits();
        }
    }
    // Lane B's halves of pairs stand opposite lane A's, which depends on both lengths.
    if (old != x && getClass() == PE_PassiveLane::Class())
        if (SensorList* laneB = sensors_.isOnSecondLane() ? &sensors_ : sensors_.otherLaneList()) {
            laneB->mirrorTwinPositions();
            laneB->refresh();
        }
    notifyObservers((classNumber << 16) + rowLength);
    forEachDerivedLine(ownLength, [&](PE_Line& derived) { derived.setLength(x); });
}

// Derived lines receive the pointer itself, not a copy. This has to run whenever the control is
// replaced, or they would keep pointing to the old one.
void PE_Line::propagateBackwardControl(BackwardControl which) {
    forEachDerivedLine(ownFlagOf(which), [&](PE_Line& derived) {
        derived.backwardControlSlot(which) = backwardControlSlot(which);
        derived.propagateBackwardControl(which);
    });
}

void PE_Line::propagateControlEnd(LineFlag bit, LineFlag own) {
    forEachDerivedLine(own, [&](PE_Line& derived) {
        derived.setLineFlag(bit, hasLineFlag(bit));
        derived.propagateControlEnd(bit, own);
    });
}

bool PE_Line::canSetCapacity(std::int32_t capacity, std::uint32_t& error) {
    // Compared as unsigned numbers, -1 for unlimited becomes the largest value and passes. A
    // capacity of 3 is refused while 5 units count.
    if (static_cast<std::uint32_t>(capacity) >= static_cast<std::uint32_t>(unitCountForCapacity()))
        return true;
    error = capacityBelowUnitsMessage;
    return false;
}

void PE_Line::capacityChanged() {
    ProdElement::capacityChanged();
    tryPassOn(eventController(), true);
}

// The run

void PE_Line::simReset(EventCtl& controller) {
    ProdElement::simReset(controller);
    // Only the pointer is dropped here; no event is cancelled.
    nextAniEvent_ = nullptr;
    if (bwBlockList_)
        bwBlockList_->destroy();
    sensors_.simReset(controller);
    forEachUnit([&](MatToken& unit) { unit.simReset(controller); });
}

void PE_Line::resetStatistics(EventCtl& controller) {
    // Guests are left to the line that owns them, otherwise their statistics would be reset by
    // several lines.
    forEachUnit([&](MatToken& unit) {
        if (ownsUnit(unit))
            unit.resetStatistics(controller);
    });
}

void PE_Line::simInit(EventCtl& controller) {
    ProdElement::simInit(controller);
    if (needsAnimationRefresh(&controller))
        updateUnitMovement(&controller);
    forEachUnit([&](MatToken& unit) {
        if (!ownsUnit(unit))
            return;
        unit.simInit(controller);
        unit.leaveBlockedLists();
        unit.restartMoving(controller, true);
    });
}

void PE_Line::onEvent(EventRecord& record, EventCtl& controller) {
    if (record.type == animationEventType) {
        // Cleared before the movement update, so that a new step is not compared with the record
        // being handled.
        if (&record == nextAniEvent_)
            nextAniEvent_ = nullptr;
        refreshAnimation(controller);
        updateUnitMovement(&controller);
        return;
    }
    ProdElement::onEvent(record, controller);
}

void PE_Line::refreshAnimation(EventCtl& controller) {
    const MatCarrier* station = carrier();
    if (!unitsAnimated() || !firstSegment() || !station || station->unitCount() == 0)
        return;
    forEachUnit([&](MatToken& unit) {
        if (!ownsUnit(unit))
            return;
        unit.updatePosition(controller, false);
        unit.redrawWhereItLies();
    });
}

// The exitUnitAt test fails if only guests lie here. Length 0 is ruled out because the distance
// between animation positions is worked out by dividing by the length.
bool PE_Line::needsAnimationRefresh(EventCtl* controller) {
    const MatCarrier* station = carrier();
    if (!controller || !unitsAnimated() || !firstSegment() || !station ||
        station->unitCount() == 0 || length_ == 0)
        return false;
    const MatToken* front = exitUnitAt(0);
    return front && !isInterrupted();
}

int PE_Line::animationPositions() const {
    const Node* node = stationNode();
    return node && node->isKindOf(NwPolyNode::Class())
               ? static_cast<const NwPolyNode*>(node)->animationStepCount()
               : 0;
}

// A share of the length, not a distance: a booking point at 4 on a line of length 10 gives 0.4.
double PE_Line::unitProgress(const MatToken& unit) const {
    if (length_ < tolerance)
        return 0;
    // Brought up to now through its segment, by which the line reaches it for changes.
    if (EventCtl* controller = eventController(); controller && unit.firstSegment())
        unit.firstSegment()->unit->updatePosition(*controller, false);
    return unit.bookingPosition() / length_;
}

// Returns the share of the way covered instead of a time and says so by setting `valid` to false.
double PE_Line::dwellTime(const MatToken& unit, bool& valid) const {
    valid = false;
    return unitProgress(unit);
}

// The signed distance to the next animation position in the direction of movement. With length 10
// and 5 positions they lie 2 apart: from 3 it is 1 forwards and -1 backwards, and from 4 it is 2,
// because the position already reached is skipped. The length and the number of positions must not
// be 0.
double PE_Line::distanceToAnimationPosition(const MatToken& unit) const {
    const double k = animationPositions() / length_;
    const PosSeg* first = unit.firstSegment();
    if (unit.movingBackwards()) {
        const double c = first ? first->lastOfUnit()->rearCoordinate() : 0;
        const double d = (std::floor(c * k) - c * k) / k;
        // A position within the tolerance is the one reached.
        return d > -tolerance ? d - 1 / k : d;
    }
    const double c = first ? first->pos : 0;
    const double d = (std::ceil(c * k) - c * k) / k;
    return d < tolerance ? d + 1 / k : d;
}

// At most one step is pending, the earliest asked for. At time 100 with a step due at 103, a delay
// of 5 changes nothing, while a delay of 2 replaces it by one at 102.
void PE_Line::scheduleAnimationStep(EventCtl& controller, double delay) {
    if (nextAniEvent_) {
        const OLObject* sender =
            nextAniEvent_->sender ? nextAniEvent_->sender->getOLObject() : nullptr;
        if (nextAniEvent_->type == animationEventType && sender == this &&
            nextAniEvent_->time <= controller.now() + delay)
            return;
        // The member is emptied before the cancelling, so it no longer refers to the record while
        // that goes away.
        controller.cancelEvent(std::exchange(nextAniEvent_, nullptr));
    }
    auto* record = (new EventRecord)->init(delay, animationEventType, *this, this);
    if (controller.insertEvent(record))
        nextAniEvent_ = record;
}

// Keeps nextAniEvent_ from pointing to a record the controller has given up.
void PE_Line::onEventRemoved(EventRecord& record) {
    if (&record == nextAniEvent_)
        nextAniEvent_ = nullptr;
    ProdElement::onEventRemoved(record);
}

// Destroys guests too, with their parts on other lines; deleteContained takes only the units owned
// here. The loop ends because destroyUnit removes the unit's parts from this chain.
void PE_Line::deleteContents() {
    ProdElement::deleteContents();
    while (PosSeg* segment = firstSegment())
        destroyUnit(*segment->unit);
}

void PE_Line::deleteContained() {
    setLineFlag(deletingUnits, true);
    for (PosSeg* segment = firstSegment(); segment;) {
        MatToken* unit = segment->unit;
        PosSeg* next = segment->towardsEntrance();
        // Neighbouring parts of the same unit vanish with it, so the next part to visit must
        // belong to another unit and be found before the deletion.
        while (next && next->unit == unit)
            next = next->towardsEntrance();
        if (ownsUnit(*unit) && !unit->hasFlag(NwObj::flagDeleted))
            unit->deleteObject();
        segment = next;
    }
    setLineFlag(deletingUnits, false);
}

void PE_Line::prepareDelete(TolvaneObject* root) {
    forEachUnit([&](MatToken& unit) {
        if (ownsUnit(unit) && !unit.hasFlag(NwObj::flagDeleted))
            unit.prepareDelete(root);
    });
}

// This test separates the states: a booked unit not waiting means working, otherwise a filled line
// is blocked and any other one is waiting. While paused or interrupted none of the three holds.
bool PE_Line::holdsBookedUnitNotWaiting() const {
    for (PosSeg* segment = firstSegment(); segment; segment = segment->towardsEntrance())
        if (segment->unit->bookingSegment() == segment &&
            !segment->unit->hasFlag(MatToken::waiting))
            return true;
    return false;
}

bool PE_Line::isWaiting() const {
    if (isPaused() || isInterrupted() || holdsBookedUnitNotWaiting())
        return false;
    return !const_cast<PE_Line*>(this)->isCompletelyFilled(true);
}

bool PE_Line::isWorking() const {
    return !isPaused() && !isInterrupted() && holdsBookedUnitNotWaiting();
}

bool PE_Line::isBlocked() const {
    if (isPaused() || isInterrupted() || holdsBookedUnitNotWaiting())
        return false;
    return const_cast<PE_Line*>(this)->isCompletelyFilled(true);
}

void PE_Line::stopUnits(EventCtl& controller, bool flag) {
    if (nextAniEvent_) {
        controller.cancelEvent(nextAniEvent_);
        nextAniEvent_ = nullptr;
    }
    forEachUnit([&](MatToken& unit) {
        if (ownsUnit(unit))
            unit.beginWaiting(controller, flag);
    });
}

void PE_Line::continueUnits(EventCtl& controller, bool flag) {
    sensors_.notifyRelatedObjects();
    forEachUnit([&](MatToken& unit) {
        if (ownsUnit(unit))
            unit.endWaiting(controller, flag);
    });
}

// Positions are brought up to now before replanning, so the new plan starts from where the unit
// really is. Guests are included, as a change here affects them as well. Before the controller is
// initialized nothing is planned; simInit sets the units moving.
void PE_Line::rescheduleUnits() {
    EventCtl* controller = eventController();
    if (!controller || !controller->isInitialized())
        return;
    forEachUnit([&](MatToken& unit) {
        unit.updatePosition(*controller, false);
        unit.replan(controller);
    });
}

// Guests are updated too. Unlike rescheduleUnits, this does not ask the units to replan.
void PE_Line::updateUnitPositions() {
    if (EventCtl* controller = eventController())
        forEachUnit([&](MatToken& unit) { unit.updatePosition(*controller, false); });
}
