// How units come onto a line, move along it and leave it: the entrance test and the entry,
// putting a unit at a position, the choice of a unit's next move event, and the steps when a
// unit's rear has come onto the line and when a unit leaves.
#include "KorvantBase/OLObject.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_ConverterLine.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/Console.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

constexpr double never = -1;

// The unit heads towards the element's exit end on this segment.
bool headsToExit(const MatToken& unit, const PosSeg& segment) {
    return unit.movingBackwards() == segment.differentDir;
}

// The belt under the unit's next segment beyond `location`, going `backwards`, runs against
// that way of travel: it would carry the unit back onto the element of `location`.
bool beltCarriesBack(const MatToken& unit, const PosSeg& location, bool backwards) {
    const PosSeg* next = backwards                          ? location.nextOfUnit
                         : &location == unit.firstSegment() ? nullptr
                                                            : location.prevOfUnit;
    if (!next || !next->element || next->element == location.element || !next->element->conveys())
        return false;
    return (backwards == next->differentDir) == next->element->movesBackwards();
}

// Inlined into each booking on a belt.
[[gnu::always_inline]] inline bool takesBeltsWay(const PE_Line& line, const MatToken& unit) {
    const PosSeg* location = unit.bookingSegment();
    return location && !location->differentDir && line.movesBackwards() != unit.movingBackwards() &&
           !beltCarriesBack(unit, *location, line.movesBackwards());
}

std::string pathOf(const TolvaneObject* object) {
    if (!object)
        return {};
    return object->getPath().value_or(std::string{});
}

// The move event chosen so far: when, of what type, from whom, and how far the unit goes until
// then.
struct Candidate {
    double time = never;
    std::int32_t type = 0;
    OLObject* sender = nullptr;
    double distance = 0;

    bool exists() const { return type != 0; }
    void set(double t, std::int32_t kind, OLObject* from, double z) {
        time = t < 0 ? 0 : t;
        type = kind;
        sender = from;
        distance = std::fabs(z);
    }
};

} // namespace

// Entry

bool PE_Line::canEnter(MatToken& unit) {
    return canEnter(unit, !comesInAtExitEnd(unit));
}

bool PE_Line::canEnter(MatToken& unit, bool forward) {
    if (!ProdElement::canEnter(unit) || !capacityAdmitsUnit())
        return false;
    // A vehicle's belt, and a belt taking a unit off one, take it in at the end they run from;
    // asked only when the unit would come in at the other.
    const ProdElement* from = unit.element();
    if (forward == movesBackwards() &&
        (isOnVehicle() ||
         (from && from->isLine() && static_cast<const PE_Line*>(from)->isOnVehicle())))
        forward = !forward;
    return forward ? entranceEndAdmits() : exitEndAdmits();
}

bool PE_Line::comesInAtExitEnd(const MatToken& unit) const {
    // A unit coming from a line comes in here at the entrance when its leading segment there
    // heads for that line's exit, whichever way round the unit lies on it.
    const PosSeg* head = unit.firstSegment();
    if (!head)
        return carriesBackwards(unit);
    return !headsToExit(unit, unit.movingBackwards() ? *head->lastOfUnit() : *head);
}

bool PE_Line::entranceEndAdmits() {
    PosSeg* last = lastSegment();
    if (!last)
        return true;
    if (EventCtl* controller = eventController())
        last->unit->updatePosition(*controller, false);
    if (!PE_Line::nearlyEqual(last->rearCoordinate(), 0) && last->rearCoordinate() > 0)
        return true;
    return !reachesBeyondEntrance(*last);
}

bool PE_Line::exitEndAdmits() {
    PosSeg* first = firstSegment();
    if (!first)
        return true;
    if (EventCtl* controller = eventController())
        first->unit->updatePosition(*controller, false);
    return first->pos != length_ || !reachesBeyondExit(*first);
}

bool PE_Line::isOnVehicle() const {
    const Node* node = stationNode();
    return node && node->isKindOf(Vehicle::Class());
}

bool PE_Line::capacityAdmitsUnit() const {
    const MatCarrier* station = carrier();
    if (!station)
        return true;
    const std::int32_t capacity = station->capacity();
    return capacity != 0 && (capacity < 0 || unitCountForCapacity() < capacity);
}

bool PE_Line::enter(MatToken& unit) {
    ProdElement::enter(unit);
    EventCtl* controller = eventController();
    // Units come in at the entrance end from an element that is no line: the unit's front
    // lies at 0 and the rest of it still outside.
    if (unit.firstSegment())
        return enterFromLine(unit, controller);
    const bool backwards = carriesBackwards(unit);
    unit.setUserStopped(false);
    const double position = backwards ? length_ : 0;
    const double offset = backwards ? unit.extent() : 0;
    PosSeg* segment =
        backwards
            ? PosSeg::init(unit, offset, nullptr, nullptr, *this, position, nullptr, firstSegment())
            : PosSeg::init(unit, offset, nullptr, nullptr, *this, position, lastSegment(), nullptr);
    segment->frontOffset = segment->curFrontOffset = offset;
    unit.setFlag(backwards ? MatToken::frontBeyondLine : MatToken::backBeyondLine, true);
    segmentAdded();
    if (controller)
        unit.setDirection(*controller, backwards);
    takeUnit(unit, controller, false);
    if (controller)
        unitEntered(unit, *controller);
    if (MatCarrier* station = carrier(); station && controller)
        station->updateState(controller->absoluteTime());
    callEntranceControl(unit);
    return true;
}

bool PE_Line::carriesBackwards(const MatToken& unit) const {
    return conveys() ? movesBackwards() : unit.drivesBackwards();
}

bool PE_Line::enterFromLine(MatToken& unit, EventCtl* controller) {
    // The unit's leading end comes on with a zero-length segment; the rest of it stays on the
    // elements it lies on until its trailing end leaves them.
    const bool backwards = unit.movingBackwards();
    PosSeg* head = unit.firstSegment();
    PosSeg* former = backwards ? head->lastOfUnit() : head;
    const bool atExit = comesInAtExitEnd(unit);
    const double position = atExit ? length_ : 0;
    PosSeg* previousOnLine = atExit ? nullptr : lastSegment();
    PosSeg* nextOnLine = atExit ? firstSegment() : nullptr;
    PosSeg* segment = backwards ? PosSeg::init(unit, unit.extent(), former, nullptr, *this,
                                               position, previousOnLine, nextOnLine)
                                : PosSeg::init(unit, 0, nullptr, head, *this, position,
                                               previousOnLine, nextOnLine);
    // A track keeps a unit lying the other way round as it came, so that it goes on the way it
    // travels: a track's own way is forward.
    segment->differentDir = movesBackwards() != backwards && former->differentDir;
    segmentAdded();
    unit.setUserStopped(false);
    PosSeg* location = unit.bookingSegment();
    const double offset = unit.bookingOffset();
    const bool bookedAtLeadingEnd =
        location && ((offset == 0 && backwards == location->differentDir) ||
                     (offset == unit.extent() && backwards != location->differentDir));
    if (bookedAtLeadingEnd) {
        ProdElement* left = location->element;
        if (left)
            left->handOverUnit(unit, controller);
        takeUnit(unit, controller, false);
        if (controller) {
            unitEntered(unit, *controller);
            if (MatCarrier* station = left ? left->carrier() : nullptr)
                station->updateState(controller->absoluteTime());
        }
    } else if (controller && std::fabs(unit.currentSpeed()) < tolerance && !isPaused() &&
               !isInterrupted()) {
        // A unit that stood blocked at the end of the former element comes on with its booking
        // point still there, and that element plans no move for a standing unit.
        unit.restartMoving(*controller, true);
    } else {
        unit.replan(controller);
    }
    callEntranceControl(unit);
    return true;
}

bool PE_Line::turnsUnitItsWay(const MatToken& unit) const {
    return takesBeltsWay(*this, unit);
}

void PE_Line::takeUnit(MatToken& unit, EventCtl* controller, bool direct) {
    const PosSeg* left = unit.bookingSegment();
    const ProdElement* former = left && left->element != this ? left->element : nullptr;
    if (!left || left->element != this)
        for (PosSeg* segment = unit.firstSegment(); segment; segment = segment->nextOfUnit)
            if (segment->element == this) {
                unit.setBookingSegment(segment);
                break;
            }
    // A unit coming off a converter against the way it travels here turns round.
    if (former && former->isKindOf(PE_ConverterLine::Class()) && unit.bookingSegment()) {
        const bool againstThisLine = unit.movingBackwards() != unit.bookingSegment()->differentDir;
        if (static_cast<const PE_ConverterLine*>(former)->sendsAgainstItsAxis() != againstThisLine)
            unit.turnWithLoad(2);
    }
    unit.setElement(this);
    if (conveys()) {
        unit.setUsesAcceleration(accelerationEnabled());
        if (!accelerationEnabled())
            unit.changeAcceleration(0, nullptr, false, false);
        // Between two belts running towards each other the unit stays as it is: turned, it
        // would cross back at once.
        if (takesBeltsWay(*this, unit))
            unit.updateDirectionFromElement();
    }
    ProdElement::takeUnit(unit, controller, direct);
}

bool PE_Line::canAccept(MatToken& unit) {
    return canAcceptAt(unit, -1);
}

bool PE_Line::accept(MatToken& unit) {
    return acceptAt(unit, -1);
}

bool PE_Line::canAcceptAt(MatToken& unit, double position) {
    if (isFull())
        return false;
    double front = 0;
    PosSeg* before = nullptr;
    PosSeg* after = nullptr;
    return findGap(unit, 2, position, front, before, after) &&
           (position == -1 || front == position);
}

bool PE_Line::acceptAt(MatToken& unit, double position) {
    unit.setFlag(MatToken::bmpd, false);
    unit.notifyObservers((MatToken::classNumber << 16) + MatToken::rowCollided);
    return placeUnit(unit, position, true);
}

bool PE_Line::canEnterAt(MatToken& unit, double position) {
    if (!ProdElement::canEnter(unit) || position <= 0 || position > length_ ||
        !capacityAdmitsUnit())
        return false;
    // Even on an empty line the unit needs room behind its front: a unit let go by its former
    // place and then not put here would be lost.
    double front = 0;
    PosSeg* before = nullptr;
    PosSeg* after = nullptr;
    return findGap(unit, 2, position, front, before, after) && front == position;
}

bool PE_Line::enterAt(MatToken& unit, double position) {
    return placeUnit(unit, position, false);
}

bool PE_Line::placeUnit(MatToken& unit, double x, bool initialise) {
    double front = 0;
    PosSeg* before = nullptr;
    PosSeg* after = nullptr;
    if (!findGap(unit, 2, x, front, before, after) || (x != -1 && !PE_Line::nearlyEqual(front, x)))
        return false;
    EventCtl* controller = eventController();
    const double extent = unit.extent();
    // A unit moved here whole passes the entrance with its rear.
    if (!initialise && x >= extent)
        callEntranceControlRear(unit);
    // A belt carrying the unit the other way than it travels leaves it lying the other way round
    // when it lay so where it came from, and always on a vehicle.
    const PosSeg* formerLocation = initialise ? nullptr : unit.bookingSegment();
    const bool turned = conveys() && movesBackwards() != unit.movingBackwards() &&
                        (isOnVehicle() || (formerLocation && formerLocation->differentDir));
    if (ProdElement* former = unit.element(); former && former != this)
        former->release(unit);
    // The part behind the front found lies here; lying the other way round, that is its rear
    // part.
    const double here = std::min(front, extent);
    PosSeg* segment =
        PosSeg::init(unit, turned ? extent : here, nullptr, nullptr, *this, front, before, after);
    if (turned)
        segment->frontOffset = segment->curFrontOffset = extent - here;
    segment->differentDir = turned;
    segmentAdded();
    unit.setFlag(MatToken::backBeyondLine, false);
    unit.setFlag(MatToken::frontBeyondLine, false);
    if (segment->stretch() < extent)
        if (ProdElement* previous = predecessorElement(); previous && previous->isLine())
            static_cast<PE_Line*>(previous)->extendToPredecessor(*segment, extent);
    // The booking point's segment becomes the unit's location.
    const double offset = unit.bookingOffset();
    PosSeg* location = unit.firstSegment();
    while (location->nextOfUnit && location->rearOffset < offset)
        location = location->nextOfUnit;
    unit.setBookingSegment(location);
    if (controller && initialise) {
        unit.simReset(*controller);
        if (controller->isInitialized())
            unit.simInit(*controller);
    }
    if (controller) {
        unit.setMotion(0, 0, MatToken::Clock{controller->now(), controller->timeBase()});
        // Lying the other way round, it travels rear first to go with the belt.
        unit.setDirection(*controller, carriesBackwards(unit) != turned);
    }
    if (location->element == this)
        takeUnit(unit, controller, true);
    else
        unit.setElement(location->element);
    if (controller) {
        unit.updatePosition(*controller, false);
        sweepUnitsLightBarriers(unit, true);
        unitEntered(unit, *controller);
    }
    // Its front has come in now; a new unit starts here and passes no entrance.
    if (!initialise)
        callEntranceControl(unit);
    return true;
}

void PE_Line::release(MatToken& unit) {
    if (ownsUnit(unit))
        bookExit(eventController(), unit);
    // Its user stop goes with it: a line that does not accumulate would stand for it for good.
    unit.leaveElement();
    sweepUnitsLightBarriers(unit, false);
    // The unit leaves every line it lies on.
    while (PosSeg* segment = unit.firstSegment()) {
        ProdElement* element = segment->element;
        if (element && element->isLine())
            static_cast<PE_Line*>(element)->removeSegment(*segment, unit, eventController());
        else
            PosSeg::release(segment);
    }
    unit.setFlag(MatToken::backBeyondLine, false);
    unit.setFlag(MatToken::frontBeyondLine, false);
}

// The next move

bool PE_Line::distanceToElementEnd(const MatToken& unit, double& distance) const {
    PosSeg* first = unit.firstSegment();
    if (!first)
        return false;
    if (!unit.movingBackwards()) {
        if (unit.hasFlag(MatToken::frontBeyondLine))
            return false;
        distance =
            first->differentDir ? first->rearCoordinate() : first->element->length() - first->pos;
        return true;
    }
    if (unit.hasFlag(MatToken::backBeyondLine))
        return false;
    PosSeg* last = first->lastOfUnit();
    distance = last->differentDir ? last->pos - last->element->length() : -last->rearCoordinate();
    return true;
}

EventRecord* PE_Line::reportOverlap(MatToken& unit, MatToken& other, double overlap) {
    EventCtl* controller = eventController();
    char amount[40];
    std::snprintf(amount, sizeof amount, "%.15g", overlap);
    std::string line = PhysTime(controller ? controller->absoluteTime() : 0).getTimeString();
    line += ": overlapping MUs on " + pathOf(this) + ": " + pathOf(&unit) + ", " + pathOf(&other) +
            " " + amount;
    consoleWriteLine(line.c_str(), consoleInfo);
    return (new EventRecord)->init(0, MatToken::closeUpEventType, unit, &other);
}

EventRecord* PE_Line::scheduleNextMove(MatToken& unit) {
    PosSeg* leading = unit.leadingSegment();
    if (!firstSegment() || !leading)
        return nullptr;
    EventCtl* controller = eventController();
    const bool backwards = unit.movingBackwards();
    const double v = unit.currentSpeed();
    const double a = unit.currentAcceleration();
    const bool infinite = !std::isfinite(v);
    if (!unit.usesAcceleration()) {
        if (unit.hasFlag(MatToken::userStopped))
            return nullptr;
        if (std::fabs(v) < tolerance) {
            // A standing unit only repeats a move step due now.
            EventRecord* pending = unit.pendingEvent();
            if (controller && pending && pending->type == MatToken::moveStepEventType &&
                !unit.hasFlag(MatToken::rememberedEv) &&
                PE_Line::nearlyEqual(pending->time, controller->now()))
                return (new EventRecord)
                    ->init(0, MatToken::moveStepEventType, unit,
                           pending->sender ? pending->sender->getOLObject() : nullptr);
            return nullptr;
        }
    }

    // The unit ahead and the gap to it.
    PosSeg* aheadSegment = unit.segmentAhead(*leading);
    MatToken* ahead = aheadSegment ? aheadSegment->unit : nullptr;
    double gap = -1;
    if (ahead) {
        if (controller)
            ahead->updatePosition(*controller, false);
        gap = headsToExit(unit, *leading) ? aheadSegment->rearCoordinate() - leading->pos
                                          : leading->rearCoordinate() - aheadSegment->pos;
        if (gap <= -tolerance && (ahead != &unit || leading->stretch() != 0))
            return reportOverlap(unit, *ahead, -gap);
        if (gap < 0)
            gap = 0;
    }

    // The speed-change times of the current phase.
    MatToken::Phase phase = unit.accelerationPhase(ahead, controller);
    double m = phase.reach;
    const double s = phase.stop;
    bool speedEventAllowed = !conveys();
    if (conveys() && std::isfinite(v)) {
        double equalAt = never;
        const double beltV = currentBeltSpeed();
        const double beltA = currentBeltAcceleration();
        if (unit.hasFlag(MatToken::bmpd)) {
            if ((beltV != 0 || beltA != 0) && beltA * a <= 0 && beltA != a)
                equalAt = (v - beltV) / (beltA - a);
        } else if (ahead && a != 0 && ahead->currentAcceleration() * a <= 0 &&
                   ahead->currentAcceleration() != a) {
            equalAt = (v - ahead->currentSpeed()) / (ahead->currentAcceleration() - a);
        }
        if (equalAt >= tolerance) {
            if (m == never || equalAt <= m)
                m = equalAt;
            speedEventAllowed = true;
        }
    }

    Candidate chosen;
    auto phaseEnd = [&](double code) {
        // A phase boundary of the unit comes before the point.
        if (code == -3 && m != never && speedEventAllowed)
            return Candidate{m, MatToken::speedReachedEventType, nullptr, phase.distance};
        if (code == -2 && s != never && !conveys())
            return Candidate{s, MatToken::stopEventType, nullptr, phase.distance};
        return Candidate{};
    };
    auto timeToTravel = [&](double distance) {
        double t = unit.timeToReach(ahead, m, s, distance, false);
        if (t == -1 && !unit.hasFlag(MatToken::outHandled) && unit.isMoving() &&
            (backwards ? distance > 0 : distance < 0))
            t = 0;
        return t;
    };

    // The end of the element.
    double toEnd = 0;
    const bool endKnown = distanceToElementEnd(unit, toEnd);
    const double reach = ahead ? gap : (endKnown ? std::fabs(toEnd) : 0);
    if (endKnown) {
        const double t = timeToTravel(toEnd);
        if (t > -tolerance && !ahead)
            chosen.set(t, MatToken::moveStepEventType, leading->element, toEnd);
        else if (t == -3 || t == -2)
            chosen = phaseEnd(t);
        else if (t == -1 && unit.usesAcceleration() && a == 0 && !conveys())
            return nullptr;
    }

    // Catching up with the unit ahead.
    if (ahead && ahead != &unit && endKnown && !unit.hasFlag(MatToken::bmpd)) {
        const bool toExit = headsToExit(unit, *leading);
        const double c = toExit ? aheadSegment->rearCoordinate() : aheadSegment->pos;
        const double d = toExit ? leading->pos : leading->rearCoordinate();
        const double w = unit.timeToCloseGap(m, s, *aheadSegment, c, d, toEnd, false);
        if (w > -1) {
            const double covered = infinite ? gap : unit.travelDistance(w, v, a);
            if (!chosen.exists() ||
                (w <= chosen.time + tolerance && std::fabs(covered) <= chosen.distance + tolerance))
                chosen.set(w, MatToken::closeUpEventType, ahead, covered);
        } else if (Candidate boundary = phaseEnd(w);
                   boundary.exists() && (!chosen.exists() || boundary.time <= chosen.time)) {
            chosen = boundary;
        }
    }

    // The rear leaving an element, or the part beyond the line coming onto it.
    const bool frontBeyond = unit.hasFlag(MatToken::frontBeyondLine);
    const bool backBeyond = unit.hasFlag(MatToken::backBeyondLine);
    PosSeg* first = unit.firstSegment();
    PosSeg* last = first->lastOfUnit();
    std::int32_t crossing = 0;
    double crossingDistance = 0;
    ProdElement* crossingElement = nullptr;
    if (!backwards && backBeyond) {
        crossing = MatToken::segmentEndVariantEventType;
        crossingDistance = unit.extent() - last->rearOffset;
        crossingElement = last->element;
    } else if (backwards && frontBeyond && !backBeyond) {
        crossing = MatToken::segmentEndVariantEventType;
        crossingDistance = -first->frontOffset;
        crossingElement = first->element;
    } else if ((!frontBeyond && !backBeyond && first != last) ||
               (!backwards && frontBeyond && !backBeyond) || (backwards && backBeyond)) {
        PosSeg* trailing = unit.trailingSegment();
        crossing = MatToken::segmentEndEventType;
        crossingDistance = backwards ? -trailing->stretch() : trailing->stretch();
        crossingElement = trailing->element;
    }
    if (crossing != 0) {
        Candidate crossed;
        if (infinite) {
            if (std::fabs(crossingDistance) <= reach)
                crossed.set(0, crossing, crossingElement, crossingDistance);
        } else {
            const double t = timeToTravel(crossingDistance);
            if (t > -tolerance)
                crossed.set(t, crossing, crossingElement, crossingDistance);
            else if (t == -3 || (t == -2 && !conveys()))
                crossed = phaseEnd(t);
            else if (t == -1 && unit.usesAcceleration() && a == 0 && !conveys())
                return chosen.exists()
                           ? (new EventRecord)->init(chosen.time, chosen.type, unit, chosen.sender)
                           : nullptr;
        }
        if (crossed.exists() &&
            (!chosen.exists() || (crossed.time <= chosen.time + tolerance &&
                                  crossed.distance <= chosen.distance + tolerance)))
            chosen = crossed;
    }

    // The booking point crossing onto the next element of the unit's chain.
    PosSeg* location = unit.bookingSegment();
    PosSeg* nextOfLocation = !location   ? nullptr
                             : backwards ? location->nextOfUnit
                                         : (location == first ? nullptr : location->prevOfUnit);
    if (nextOfLocation) {
        double offset = unit.bookingOffset();
        if (location->differentDir)
            offset = unit.extent() - offset;
        const double x = offset - (backwards ? location->rearOffset : location->frontOffset);
        Candidate booking;
        if (infinite || (std::fabs(v) < tolerance && std::fabs(x) < tolerance)) {
            if (!infinite || std::fabs(x) <= reach)
                booking.set(0, MatToken::bookingPointEventType, this, x);
        } else if (!(std::fabs(v) < tolerance && std::fabs(a) < tolerance)) {
            const double t = timeToTravel(x);
            if (t > -tolerance)
                booking.set(t, MatToken::bookingPointEventType, this, x);
            else if (t == -3 || t == -2)
                booking = phaseEnd(t);
        }
        if (booking.exists()) {
            const bool replaces =
                !chosen.exists() ||
                (booking.time <= chosen.time - tolerance &&
                 booking.distance <= chosen.distance + tolerance) ||
                (booking.time <= chosen.time + tolerance &&
                 booking.distance <= chosen.distance - tolerance) ||
                (PE_Line::nearlyEqual(booking.time, chosen.time) &&
                 PE_Line::nearlyEqual(booking.distance, chosen.distance) && chosen.sender == this &&
                 chosen.type != MatToken::speedReachedEventType &&
                 chosen.type != MatToken::stopEventType);
            if (replaces)
                chosen = booking;
        }
    }

    // The sensors the unit's ends reach, when one comes first.
    auto lookForSensor = [&](PosSeg* segment, bool leadingEnd) {
        if (!segment || !segment->element || !segment->element->isLine())
            return;
        const SensorList& list = static_cast<PE_Line*>(segment->element)->sensors();
        if (list.empty())
            return;
        const std::int32_t type = leadingEnd == headsToExit(unit, *segment)
                                      ? MatToken::frontSensorEventType
                                      : MatToken::rearSensorEventType;
        double distance = chosen.exists() ? chosen.distance : -1;
        double time = chosen.exists() ? chosen.time : -1;
        Sensor* sensor = nullptr;
        const std::int32_t found = list.findNextSensor(unit, ahead, *segment, distance, time,
                                                       sensor, chosen.type, m, s, type);
        if (sensor && found == type)
            chosen.set(time, type, sensor, distance);
        else if (found == 0)
            chosen = Candidate{};
    };
    if (!(backwards ? backBeyond : frontBeyond))
        lookForSensor(leading, true);
    if (!(backwards ? frontBeyond : backBeyond))
        lookForSensor(unit.trailingSegment(), false);

    if (!chosen.exists())
        return nullptr;
    return (new EventRecord)->init(chosen.time, chosen.type, unit, chosen.sender);
}

void PE_Line::sweepUnitsLightBarriers(MatToken& unit, bool covered) {
    bool first = true;
    for (PosSeg* segment = unit.firstSegment(); segment; segment = segment->nextOfUnit)
        if (segment->element && segment->element->isLine())
            static_cast<PE_Line*>(segment->element)
                ->sensors_.sweepLightBarriers(
                    unit, segment->curPos,
                    segment->curPos - (segment->curRearOffset - segment->curFrontOffset), covered,
                    first);
    if (!covered)
        unit.setLastSensorRearPos(-1);
}

double PE_Line::distanceToNext(MatToken& unit) {
    double smallest = std::numeric_limits<double>::max();
    PosSeg* first = unit.firstSegment();
    if (!first)
        return smallest;
    const bool backwards = unit.movingBackwards();
    const bool frontBeyond =
        unit.hasFlag(backwards ? MatToken::backBeyondLine : MatToken::frontBeyondLine);
    const bool backBeyond =
        unit.hasFlag(backwards ? MatToken::frontBeyondLine : MatToken::backBeyondLine);
    PosSeg* leading = unit.leadingSegment();
    PosSeg* trailing = unit.trailingSegment();
    double toEnd = 0;
    if (!frontBeyond && distanceToElementEnd(unit, toEnd))
        smallest = std::min(smallest, std::fabs(toEnd));
    if (PosSeg* ahead = unit.segmentAhead(*leading); ahead && ahead->unit) {
        const double gap = headsToExit(unit, *leading) ? ahead->rearCoordinate() - leading->pos
                                                       : leading->rearCoordinate() - ahead->pos;
        smallest = std::min(smallest, std::fabs(gap));
    }
    if (!backBeyond && (leading != trailing || frontBeyond))
        smallest = std::min(smallest, trailing->stretch());
    else if (backBeyond)
        smallest = std::min(
            smallest, unit.extent() - (backwards ? trailing->frontOffset : trailing->rearOffset));
    if (PosSeg* location = unit.bookingSegment(); location && location != first) {
        double offset = unit.bookingOffset();
        if (location->differentDir)
            offset = unit.extent() - offset;
        smallest = std::min(smallest, std::fabs(offset - location->frontOffset));
    }
    return smallest;
}

// Leaving

void PE_Line::unitLeft(MatToken& unit, EventCtl* controller, bool) {
    PosSeg* trailing = unit.trailingSegment();
    if (trailing && trailing->element == this)
        removeSegment(*trailing, unit, controller);
}

// Inline in the removal of every segment a unit moves off.
[[gnu::always_inline]] inline void PE_Line::dropSegment(PosSeg& segment, MatToken& unit,
                                                        EventCtl* controller) {
    PosSeg* behind = unit.movingBackwards() ? segment.towardsExit() : segment.towardsEntrance();
    MatToken* unitBehind = behind && behind->unit != &unit ? behind->unit : nullptr;
    PosSeg::release(&segment);
    --segmentCount_;
    if (unitBehind) {
        // The unit behind may close up or move on now.
        unitBehind->setFlag(MatToken::bmpd, false);
        unitBehind->leaveBlockedLists();
        unitBehind->onUnitAheadMoved(nullptr, controller);
    }
}

[[gnu::always_inline]] inline void PE_Line::bookStationState(EventCtl* controller) {
    if (MatCarrier* station = carrier(); station && controller)
        station->updateState(controller->absoluteTime());
}

void PE_Line::removeSegment(PosSeg& segment, MatToken& unit, EventCtl* controller) {
    const bool wasLocation = unit.bookingSegment() == &segment;
    const bool leftThroughEntrance = unit.movingBackwards() != segment.differentDir;
    const bool wasLast = &segment == lastSegment();
    unit.leaveBlockedLists();
    dropSegment(segment, unit, controller);
    if (wasLocation && unit.bookingSegment() && unit.bookingSegment()->element != this)
        unit.setElement(unit.bookingSegment()->element);
    unitRemoved(unit, controller, leftThroughEntrance, wasLast);
}

void PE_Line::dropSegmentOfDeletedUnit(PosSeg& segment, MatToken& unit) {
    EventCtl* controller = eventController();
    dropSegment(segment, unit, controller);
    bookStationState(controller);
    notifyContentsChanged();
    // Letting units in waits for the next step: the line deleted may still be freeing its units.
    scheduleRetryOfWaitingUnits();
}

void PE_Line::unitRemoved(MatToken& unit, EventCtl* controller, bool throughEntrance, bool) {
    bookStationState(controller);
    ProdElement::removeUnit(unit, controller, throughEntrance);
}

void PE_Line::afterUnitLeft(EventCtl* controller, MatToken&, bool throughEntrance) {
    // One admission: a second would start the next unit waiting at the exit end before the
    // first has come in, and ahead of it.
    const MatCarrier* station = carrier();
    if (station && station->capacity() != -1 &&
        static_cast<std::uint32_t>(station->capacity()) == station->unitCount() + 1)
        tryPassOn(controller, false);
    else if (throughEntrance)
        ProdElement::tryPassOn(controller, false);
    else
        admitBackwardBlocked(controller);
}

void PE_Line::rearEntered(MatToken& unit, EventCtl* controller, bool) {
    unitReachedEnd(unit, controller);
}

void PE_Line::unitReachedEnd(MatToken& unit, EventCtl* controller) {
    unit.setFlag(unit.movingBackwards() ? MatToken::frontBeyondLine : MatToken::backBeyondLine,
                 false);
    afterUnitReachedEnd(controller, unit);
}

void PE_Line::afterUnitReachedEnd(EventCtl* controller, MatToken& unit) {
    // In the element's direction the entrance end became free; the other way the exit end,
    // where only units travelling backwards come in.
    PosSeg* trailing = unit.trailingSegment();
    if (trailing && unit.movingBackwards() == trailing->differentDir)
        ProdElement::tryPassOn(controller, false);
    else if (trailing)
        admitBackwardBlocked(controller);
}

bool PE_Line::keepsLineStopped(MatToken&) {
    return false;
}
