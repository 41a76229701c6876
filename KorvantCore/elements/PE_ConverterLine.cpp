/*
 * Carries units over a converter: a unit passes straight on, or stops at the converting point
 * while the level changes and leaves along the other axis. enter sets the used length for the
 * entrance axis, scheduleNextMove puts the converting point event in place of the planned move,
 * and onEvent leads from there through startConverting to onConvertingTimeOver, which restarts the
 * unit. The flag changingTimeStarted ties the methods together: while it is set, tryPassOn admits
 * nothing. unitRemoved clears the marks of the unit that left, and tryPassOn chooses the next, the
 * node's waiting unit before others.
 */
#include "KorvantCore/elements/PE_ConverterLine.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/PathVar.h"

#include <cmath>

namespace {

// How many flow controls in a row before a side the converter looks through for the units they
// hold back: the bound ends the walk where flow controls wait at one another in a ring.
constexpr int flowControlsInARow = 8;

// The unit an entry of a blocking list stands for: the entry itself, or the unit a flow control
// holds back first, through the flow controls in a row before it; null for any other.
MatToken* unitListedAs(TolvaneObject& waiting) {
    TolvaneObject* unit = &waiting;
    for (int row = 0; unit && unit->isKindOf(FlowCtrl::Class()) && row < flowControlsInARow;
         ++row) {
        const BlockingList* behind = unit->blockingList();
        // Follows the first entry alone. A flow control with no list or an empty one gives null,
        // which ends the loop and becomes the result.
        unit = behind && behind->count() > 0 ? behind->at(0) : nullptr;
    }
    return unit && unit->isKindOf(MatToken::Class()) ? static_cast<MatToken*>(unit) : nullptr;
}

// The list holds the unit, or a flow control listed holds it back, itself or through the flow
// controls in a row before it.
bool holdsBack(const BlockingList& list, const MatToken& unit, int row) {
    if (list.contains(&unit))
        return true;
    // Unlike unitListedAs, this search looks behind every flow control of a list, not just the
    // first. The entries of the list at row 8 are still compared with the unit above, but nothing
    // behind its flow controls is.
    if (row == flowControlsInARow)
        return false;
    for (std::uint32_t i = 0; i < list.count(); ++i) {
        TolvaneObject* waiting = list.at(i);
        const BlockingList* behind =
            waiting->isKindOf(FlowCtrl::Class()) ? waiting->blockingList() : nullptr;
        if (behind && holdsBack(*behind, unit, row + 1))
            return true;
    }
    return false;
}

} // namespace

XQHRuntimeClass PE_ConverterLine::myXQHRuntimeClass = {
    &PE_ActiveLine::myXQHRuntimeClass, 0, 0, "PE_ConverterLine", sizeof(PE_ConverterLine)};
std::int32_t PE_ConverterLine::classNumber = 0;

namespace {

// Any number other than 0 and 2 gives false, negative ones included, so scheduleNextMove sorts out
// unknown sides before it asks for the converting point.
bool onLengthAxis(int side) {
    return side == 0 || side == 2;
}

} // namespace

PE_ConverterLine::PE_ConverterLine(MatCarrier* carrier)
    : PE_ConverterLine(carrier, NwObj::modeDerive) {}

PE_ConverterLine::PE_ConverterLine(MatCarrier* carrier, int mode) : PE_ActiveLine(carrier, mode) {
    if (mode == NwObj::modeCopy) {
        // A shell for the reader, which gives it its values.
        flags_ = 0;
        changing_.time().shareZero();
    } else {
        changing_.time().setConstant(defaultConvertingTime);
    }
    // The length the base class works with switches between cvLength_ and the width as the
    // converter runs, so it is marked as own in each mode. Whether the configured length is
    // inherited goes by ownCvLength instead.
    setLineFlag(ownLength, true);
    setUsedLength(cvLength_);
}

PE_ConverterLine::PE_ConverterLine(MatCarrier& carrier, const PE_ConverterLine& templateLine,
                                   int mode)
    : PE_ActiveLine(carrier, templateLine, mode), cvLength_(templateLine.cvLength_),
      relPointL_(templateLine.relPointL_), relPointW_(templateLine.relPointW_) {
    const DistributedTime& theirs = templateLine.changing_.time();
    if (mode == NwObj::modeNewClass) {
        // A new class stands alone: it owns all three values and gets its own copy of the
        // converting time. The last branch is the opposite, a derived converter that owns nothing
        // and shares the time.
        flags_ = ownConverterValues;
        changing_.time().assign(theirs);
    } else if (mode == NwObj::modeDuplicate) {
        // The mask keeps the ownership bits and drops the run state. Flags of 0x43, raised with
        // its own length and length point, become 0x03: the duplicate begins lowered.
        flags_ = templateLine.flags_ & ownConverterValues;
        if (theirs.ownsGenerator())
            changing_.time().assign(theirs);
        else
            changing_.time().shareGenerator(theirs);
    } else {
        flags_ = 0;
        changing_.time().shareGenerator(theirs);
    }
    setLineFlag(ownLength, true);
    setUsedLength(cvLength_);
}

PE_ConverterLine::~PE_ConverterLine() = default;

const XQHRuntimeClass* PE_ConverterLine::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t PE_ConverterLine::memUsage() const {
    // The base class's figure already contains sizeof(PE_ActiveLine), and the size of this class
    // includes that part again, so it is taken out once.
    return PE_ActiveLine::memUsage() - sizeof(PE_ActiveLine) + sizeof(PE_ConverterLine);
}

std::unique_ptr<ProdElement> PE_ConverterLine::cloneElement(MatCarrier& carrier, int mode) const {
    // Brings the units' positions up to the present before the constructor reads this element as
    // its template. The cast is needed because cloning is const while the update changes the
    // element.
    const_cast<PE_ConverterLine*>(this)->updateUnitPositions();
    return std::make_unique<PE_ConverterLine>(carrier, *this, mode);
}

NwConverter* PE_ConverterLine::converter() const {
    Node* node = stationNode();
    return node && node->isKindOf(NwConverter::Class()) ? static_cast<NwConverter*>(node) : nullptr;
}

double PE_ConverterLine::width() const {
    const NwConverter* node = converter();
    return node ? node->width() : NwPolyNode::defaultWidth;
}

double PE_ConverterLine::convertingPoint(int entranceSide) const {
    // With the default relative point 0.5 and length 1, a unit from side 0 stops at 0.5. The width
    // is asked from the node each time, so a changed width moves the point on that axis at once.
    return onLengthAxis(entranceSide) ? relPointL_ * cvLength_ : relPointW_ * width();
}

bool PE_ConverterLine::sendsAgainstItsAxis() const {
    const NwConverter* node = converter();
    return node && (node->currentExit() == 2 || node->currentExit() == 3);
}

// Converting

void PE_ConverterLine::startConverting(MatToken* unit, bool empty) {
    // Without an event controller the end of the converting time could not be planned. Setting the
    // flag regardless would leave the converter closed to every unit.
    EventCtl* controller = eventController();
    if (!controller)
        return;
    changing_.start(*this, unit, convertingTimeOverEventType);
    // Has to be set before updateState below, because isWorking, isWaiting and isBlocked read it.
    setFlag(changingTimeStarted, true);
    if (NwConverter* node = converter())
        node->beginMovingPeriod(empty, controller->absoluteTime());
    if (MatCarrier* station = carrier())
        station->updateState(controller->absoluteTime());
}

void PE_ConverterLine::onConvertingPoint(MatToken& unit, EventCtl& controller) {
    // Keeps scheduleNextMove from planning the converting point a second time when the unit moves
    // on after the level change. unitRemoved clears it for the next unit.
    setFlag(converterEventDone, true);
    // The position is worked out before the halt, while the unit still counts as moving. The user
    // stop then holds the unit until onConvertingTimeOver lifts it.
    unit.updatePosition(controller, false);
    unit.halt(controller, true);
    unit.setUserStopped(true);
    startConverting(&unit, false);
}

void PE_ConverterLine::onConvertingTimeOver(EventCtl& controller) {
    // This event has just fired, so the line lets go of it before anything below plans a new one.
    forgetLineEvent();
    setFlag(changingTimeStarted, false);
    changing_.forgetRemaining();
    // The level flips once for each completed converting time, with a unit or empty. Everything
    // below reads isUp() as the new level, where raised means travel along the width axis.
    setFlag(up, !isUp());
    NwConverter* node = converter();
    if (node) {
        node->notifyObservers((NwConverter::classNumber << 16) + 6);
        node->closeMovingPeriod(controller.absoluteTime());
    }
    // After an empty run there is no segment, and control goes straight on to tryPassOn.
    PosSeg* segment = firstSegment();
    if (segment && node) {
        MatToken& unit = *segment->unit;
        unit.updatePosition(controller, false);
        unit.turnWithLoad(onLengthAxis(node->currentEntrance()) ? 1 : 3);
        // From here on widthAxisCurrent goes by the side the unit leaves by instead of the one it
        // entered by.
        setFlag(directionChanged, true);
        setUsedLength(isUp() ? width() : cvLength_);
        const double point = isUp() ? relPointW_ * width() : relPointL_ * cvLength_;
        // Read after turnWithLoad, so that it is the extent of the turned unit. With a width of 2,
        // a relative point of 0.5 and a booking offset of 0.3, the position below becomes 1 + 0.3
        // = 1.3.
        const double extent = unit.extent();
        // The booking point comes to lie on the converting point.
        segment->pos = segment->curPos = point + unit.bookingOffset();
        // Each value is written together with its current counterpart, so that no distance
        // measured along the old axis remains when the unit restarts.
        segment->frontOffset = segment->curFrontOffset = 0;
        segment->rearOffset = segment->curRearOffset = extent;
        if (Palete::unitAnimation())
            node->showTransferStateOfLevel();
        // The stop set in onConvertingPoint has to be lifted before restartMoving, which would
        // otherwise meet a unit still marked as stopped.
        unit.setUserStopped(false);
        setStoppedBySaveEnergy(false);
        unit.restartMoving(controller, true);
    }
    // Works only because changingTimeStarted was cleared above; with the flag set, tryPassOn
    // returns at once.
    tryPassOn(&controller, false);
}

// Entry

bool PE_ConverterLine::isEntranceBlocked() {
    // An empty converter is blocked just by a running converting time. With a unit on it, a lack
    // of room at either end is enough, and the base class is asked by name to pass over this
    // class's hasFreePlace.
    if (!firstSegment())
        return hasFlag(changingTimeStarted);
    EventCtl* controller = eventController();
    return !PE_Line::hasFreePlace(controller, false) || !hasRoomAtExitEnd();
}

bool PE_ConverterLine::hasRoomAtExitEnd() {
    return PE_Line::hasRoomAtEntrance(eventController());
}

bool PE_ConverterLine::canEnter(MatToken& unit) {
    NwConverter* node = converter();
    // A negative side means that the node finds no side for this unit to come in by. It is refused
    // before capacity and room are looked at.
    if (!node || node->entranceSideOf(nullptr, &unit) < 0)
        return false;
    return capacityAdmitsUnit() && !isEntranceBlocked();
}

bool PE_ConverterLine::enter(MatToken& unit) {
    const NwConverter* node = converter();
    const bool across = node && !onLengthAxis(node->currentEntrance());
    // Must come before the base class takes the unit in, since positions count along the used
    // length. With a length of 1 and a width of 2, a unit from side 1 gets 2 and one from side 0
    // gets 1.
    setUsedLength(across ? width() : cvLength_);
    if (!PE_ActiveLine::enter(unit))
        return false;
    if (EventCtl* controller = eventController())
        cancelUnblockEventDueNow(*controller);
    return true;
}

bool PE_ConverterLine::hasFreePlace(EventCtl* controller, bool retry) {
    // Without a unit the length does not matter: the place is free unless the level is changing.
    if (!firstSegment())
        return !hasFlag(changingTimeStarted);
    return PE_Line::hasFreePlace(controller, retry);
}

EventRecord* PE_ConverterLine::scheduleNextMove(MatToken& unit) {
    EventRecord* planned = PE_ActiveLine::scheduleNextMove(unit);
    const NwConverter* node = converter();
    if (!node || hasFlag(converterEventDone))
        return planned;
    // Opposite sides differ by 2: from side 3 the opposite is (3 + 2) % 4 = 1, so 3 to 1 keeps the
    // base class's plan and 3 to 0 needs converting. A side below 0 is not known yet and keeps the
    // plan too.
    const int entrance = node->currentEntrance();
    const int exit = node->currentExit();
    // A unit that goes straight through does not stop.
    if (entrance < 0 || exit < 0 || (entrance + 2) % 4 == exit)
        return planned;
    // The speed is the divisor below, so a unit that practically stands still keeps the plan it
    // has.
    const double v = unit.currentSpeed();
    if (std::fabs(v) < tolerance)
        return planned;
    const double c = convertingPoint(entrance);
    const double p = unit.bookingPosition();
    // The time until the booking point reaches the converting point: from 0.1 to 0.5 at speed 0.2
    // it is 0.4 / 0.2 = 2. The difference is reversed for travel towards smaller positions. A
    // clearly negative result means the point is already behind the unit, and one within the
    // tolerance counts as now.
    double d = movesBackwards() != unit.movingBackwards() ? (p - c) / v : (c - p) / v;
    if (d <= -tolerance)
        return planned;
    if (d < tolerance)
        d = 0;
    if (!planned)
        return (new EventRecord)->init(d, convertingPointEventType, unit, this);
    // The planned record is reused, so the unit keeps a single next event. A move step gives way
    // even when it is due earlier; any other event gives way only when it is due after the
    // converting point.
    if (planned->time > d || planned->type == MatToken::moveStepEventType) {
        planned->time = d;
        planned->type = convertingPointEventType;
        planned->parameter.pointer = nullptr;
        // The former sender's link is let go first, because the assignment below overwrites the
        // pointer to it.
        if (planned->sender)
            planned->sender->forgetIt();
        planned->sender = getObjLink();
    }
    return planned;
}

double PE_ConverterLine::nextLineEvent(std::int32_t& type) {
    // While the level changes, the end of the converting time is the line's next event. When
    // paused or interrupted, that end is not offered, and the base class answers.
    if (!hasFlag(changingTimeStarted) || isPaused() || isInterrupted())
        return PE_ActiveLine::nextLineEvent(type);
    type = convertingTimeOverEventType;
    return changing_.delayUntilEnd(*this, convertingTimeOverEventType);
}

void PE_ConverterLine::unitRemoved(MatToken& unit, EventCtl* controller, bool throughEntrance,
                                   bool wasLast) {
    setFlag(converterEventDone, false);
    setFlag(directionChanged, false);
    NwConverter* node = converter();
    if (segmentCount() == 0 && node)
        node->showDefaultTransferState();
    if (isUp() && segmentCount() == 0 && node) {
        // The raised converter goes down empty, unless the unit waiting for it enters across
        // and leaves on the opposite side.
        const int in = node->waitingEntrance();
        const int out = node->exitOfWaitingUnit();
        const bool staysUp = out >= 0 && in != out && (in + 2) % 4 == out;
        if (!staysUp)
            startConverting(nullptr, true);
    }
    // Runs last: if an empty level change began above, changingTimeStarted is already set, and a
    // unit the base class might pass on meets the closed gate in tryPassOn.
    PE_ActiveLine::unitRemoved(unit, controller, throughEntrance, wasLast);
}

// The run

void PE_ConverterLine::simReset(EventCtl& controller) {
    setFlag(changingTimeStarted, false);
    changing_.forgetRemaining();
    // A unit still on the converter keeps its level and direction marks, because its position
    // counts along the axis they stand for. An empty converter returns to the lowered level, and
    // the used length has to follow.
    if (!firstSegment()) {
        setFlag(converterEventDone, false);
        setFlag(directionChanged, false);
        setFlag(up, false);
        setUsedLength(cvLength_);
    }
    PE_ActiveLine::simReset(controller);
}

void PE_ConverterLine::onEvent(EventRecord& record, EventCtl& controller) {
    switch (record.type) {
    case convertingPointEventType: {
        // scheduleNextMove addresses this event to the unit and gives the element as its sender.
        // The kind is tested before the cast, and an event without a unit is passed over.
        TolvaneObject* receiver = record.receiverObject();
        if (receiver && receiver->isKindOf(MatToken::Class()))
            onConvertingPoint(static_cast<MatToken&>(*receiver), controller);
        break;
    }
    case convertingTimeOverEventType:
        onConvertingTimeOver(controller);
        break;
    default:
        PE_ActiveLine::onEvent(record, controller);
    }
}

// The three state queries fit together: a running converting time counts as working and as neither
// waiting nor blocked, and under a pause or an interruption all three are false.
bool PE_ConverterLine::isWaiting() const {
    if (isPaused() || isInterrupted() || hasFlag(changingTimeStarted))
        return false;
    return PE_ActiveLine::isWaiting();
}

bool PE_ConverterLine::isWorking() const {
    if (isPaused() || isInterrupted())
        return false;
    return hasFlag(changingTimeStarted) || PE_ActiveLine::isWorking();
}

bool PE_ConverterLine::isBlocked() const {
    if (isPaused() || isInterrupted() || hasFlag(changingTimeStarted))
        return false;
    return PE_ActiveLine::isBlocked();
}

void PE_ConverterLine::tryPassOn(EventCtl* controller, bool retry) {
    // Nothing enters while the converter changes its level.
    if (hasFlag(changingTimeStarted))
        return;
    // True means the turn is settled, not that a unit moved. A unit that has to wait for its exit
    // thereby keeps the later choices from letting another one past it.
    if (admitWaitingUnit(controller))
        return;
    if (controller && admitMainLineUnit(*controller))
        return;
    PE_ActiveLine::tryPassOn(controller, retry);
}

bool PE_ConverterLine::admitWaitingUnit(EventCtl* controller) {
    NwConverter* node = converter();
    MatToken* waiting = node ? node->waitingUnit() : nullptr;
    if (!waiting)
        return false;
    if (node->awaitsExit() || !node->mayWaitingUnitEnter(false))
        return true;
    // A unit from a cross side that the main line leaves no gap lets the main line go first.
    if (!node->mayWaitingUnitEnter(true))
        return false;
    // The node's note can outlive the unit's place in the lists. Dropping it here lets tryPassOn
    // go on to the other units.
    if (!isWaitingHere(*waiting)) {
        node->forgetWaitingUnit();
        return false;
    }
    const BlockingList* lists[] = {blockingList(), backwardBlockingList()};
    MatCarrier* station = carrier();
    // The unit cannot be started now but keeps its turn, hence true.
    if (!controller || !station || station->isOutOfService() ||
        !station->mayPassOn(controller, this) || !capacityAdmitsUnit())
        return true;
    // As the first waiting unit is started: a turn for the next only while another waits.
    std::uint32_t waitingCount = 0;
    for (const BlockingList* list : lists)
        waitingCount += list ? list->count() : 0;
    // isWaitingHere has shown that one entry stands for the waiting unit, so a sum of 1 leaves
    // nobody for a retry. One entry in each list gives 2 and plans one. A flow control counts
    // once, however many units it holds back.
    if (waitingCount > 1)
        scheduleRetryNow(*controller);
    waiting->moveOn(controller, this, true);
    return true;
}

bool PE_ConverterLine::isWaitingHere(const MatToken& unit) {
    for (const BlockingList* list : {blockingList(), backwardBlockingList()})
        if (list && holdsBack(*list, unit, 0))
            return true;
    return false;
}

// Names ProdElement outright, so no override of the line classes in between takes part.
TolvaneObject* PE_ConverterLine::addBlocked(TolvaneObject* waiting) {
    return ProdElement::addBlocked(waiting);
}

void PE_ConverterLine::afterUnitReachedEnd(EventCtl* controller, MatToken&) {
    NwConverter* node = converter();
    const BlockingList* list = blockingList();
    if (!node || !list)
        return;
    MatToken* first = nullptr;
    int firstSide = -1;
    // Looks through the whole list before settling: an entry from the side now in use wins over
    // any entry listed before it.
    for (std::uint32_t i = 0; i < list->count(); ++i) {
        TolvaneObject* waiting = list->at(i);
        const int side = node->sideOfWaiting(*waiting);
        if (side >= 0 && side == node->currentEntrance()) {
            tryPassOn(controller, false);
            return;
        }
        if (!first && side >= 0) {
            // May give null, for instance for a flow control with nothing behind it. Then first
            // stays null, and the next entry with a known side is tried.
            first = unitListedAs(*waiting);
            firstSide = side;
        }
    }
    const MatCarrier* station = carrier();
    const PathVar* pull = station ? station->control(MatCarrier::Control::pull) : nullptr;
    // An earlier choice of the node stands, the feed-in strategy has its own order in
    // admitMainLineUnit, and a pull control that is set takes precedence over the order of the
    // list.
    if (first && !node->waitingUnit() && node->strategy() != NwConverter::feedIn &&
        (!pull || pull->isVoid()))
        node->awaitUnit(*first, firstSide);
}

void PE_ConverterLine::afterUnitLeft(EventCtl* controller, MatToken&, bool) {
    tryPassOn(controller, false);
}

bool PE_ConverterLine::admitMainLineUnit(EventCtl& controller) {
    NwConverter* node = converter();
    if (!node || node->strategy() != NwConverter::feedIn || node->feedInGapFree(false, true))
        return false;
    MatCarrier* station = carrier();
    for (BlockingList* list : {blockingList(), backwardBlockingList()}) {
        for (std::uint32_t i = 0; list && i < list->count(); ++i) {
            TolvaneObject* waiting = list->at(i);
            // A flow control in the list is passed over here; the unit itself has to be listed.
            if (!waiting->isKindOf(MatToken::Class()) ||
                node->entranceSideOf(nullptr, static_cast<MatToken*>(waiting)) != 2)
                continue;
            if (hasFreePlace(&controller, false) && station && !station->isOutOfService() &&
                station->mayPassOn(&controller, this)) {
                scheduleEndOfTime(0, &controller);
                waiting->moveOn(&controller, this, true);
            }
            // The first main line unit decides. If it cannot enter yet, those behind it are not
            // tried, and true keeps units from the side out as well.
            return true;
        }
    }
    return true;
}

void PE_ConverterLine::stopUnits(EventCtl& controller, bool flag) {
    // Asked before hold below, which takes the running time over into the remaining one. A
    // remaining time of -1 together with a planned end means the time is really running, so a
    // second stop does not close the moving period again.
    if (changing_.remaining() == -1 && lineEvent() &&
        lineEvent()->type == convertingTimeOverEventType)
        if (NwConverter* node = converter())
            node->closeMovingPeriod(controller.absoluteTime());
    changing_.hold(*this, controller, convertingTimeOverEventType);
    PE_ActiveLine::stopUnits(controller, flag);
}

void PE_ConverterLine::continueUnits(EventCtl& controller, bool flag) {
    PE_ActiveLine::continueUnits(controller, flag);
    // The rest of the converting time runs on only when neither a pause nor an interruption is
    // left; ending one of them under the other leaves it held.
    if (!flag && !isPaused() && !isInterrupted())
        changing_.resume(*this, controller);
}
