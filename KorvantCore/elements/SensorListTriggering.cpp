// When the sensors of a line fire for its units: the look-ahead for the sensor a unit's end
// reaches next, which becomes the unit's next event when nothing else comes first, the
// sensors that fire when an end has reached one, and the light barriers a unit covers. Each
// end of a unit remembers where it last fired, so that no sensor fires twice for it at one
// place. Nothing here allocates: it runs for every move a unit plans.
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/elements/SensorList.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/units/MatToken.h"

#include <cmath>

namespace {

// An absolute margin for positions, distances, times and speeds alike: 4 and 4.0000005 count as
// equal, 4 and 4.000002 do not.
constexpr double tolerance = 1e-6;
constexpr std::int32_t frontType = MatToken::frontSensorEventType;
constexpr std::int32_t rearType = MatToken::rearSensorEventType;

bool near(double x, double y) {
    return std::fabs(x - y) < tolerance;
}

double headOf(const PosSeg& segment) {
    return segment.curPos;
}

// With curPos 5, a front offset of 0 and a rear offset of 2, the tail is at 3.
double tailOf(const PosSeg& segment) {
    return segment.curPos - (segment.curRearOffset - segment.curFrontOffset);
}

// Positions increase as the unit moves along the segment.
bool movesUp(const MatToken& unit, const PosSeg& segment) {
    return unit.movingBackwards() == segment.differentDir;
}

// The unit lies on a further element beyond the segment, in its direction of motion.
bool reachesBeyond(const MatToken& unit, const PosSeg& segment) {
    return unit.movingBackwards() ? segment.nextOfUnit != nullptr : !segment.isFirstOfUnit();
}

// Whether the sensor fires for this end of the unit moving this way.
bool isEligible(const Sensor& sensor, std::int32_t type, bool up) {
    // Only a light barrier swaps its flags when the unit moves down: its rear flag then answers
    // for the head, which trails. Other sensors keep front for the head and rear for the tail both
    // ways.
    const bool barrier = sensor.hasFlag(Sensor::lightBarrier);
    if (type == frontType)
        return sensor.hasFlag(up || !barrier ? Sensor::front : Sensor::rear);
    return sensor.hasFlag(up || !barrier ? Sensor::rear : Sensor::front);
}

} // namespace

// Picks at most one sensor for the given end and leaves it to considerSensor to weigh it against
// the best event so far. The sensors must be in order of rising position, since both walks stop
// early. When none is picked, bestType comes back and the best values stay untouched.
std::int32_t SensorList::findNextSensor(MatToken& unit, MatToken* ahead, PosSeg& segment,
                                        double& bestDistance, double& bestTime, Sensor*& best,
                                        std::int32_t bestType, double reachTime, double stopTime,
                                        std::int32_t type) const {
    if (sensors_.empty())
        return bestType;
    const bool up = movesUp(unit, segment);
    const bool beyond = reachesBeyond(unit, segment);
    const double head = headOf(segment);
    const double tail = tailOf(segment);
    double limit = up ? line_.length() : 0;
    // A unit that reaches further has its leading end elsewhere, so only sensors up to where it
    // covers this line count. Snapping to the line's end keeps a sensor there: with length 10 and
    // a head at 9.9999999 the limit is 10.
    if (beyond)
        limit = up ? (near(head, limit) ? limit : head) : (near(tail, 0) ? 0 : tail);
    const double end = type == frontType ? head : tail;
    // The remembered positions belong to the leading and the trailing end, not to head and tail:
    // moving down, the tail leads and uses the front position.
    const bool remembersFront = (type == frontType) == up;
    const double remembered = remembersFront ? unit.lastSensorFrontPos() : unit.lastSensorRearPos();
    Sensor* chosen = nullptr;
    if (up) {
        for (Sensor* sensor : sensors_) {
            if (!isEligible(*sensor, type, true))
                continue;
            const double o = sensor->absolutePosition();
            if (o > limit)
                break;
            if (o >= end + tolerance) {
                chosen = sensor;
                break;
            }
            if (near(o, end)) {
                // An end resting on a sensor skips it if it has fired there, even when rounding
                // left the end slightly past it: end 4.0000005, sensor 4, remembered 4. A
                // remembered -1 counts as no earlier firing.
                const bool fired = (end > o && remembered != -1 && remembered >= o) ||
                                   (end <= o && remembered == o);
                if (!fired) {
                    chosen = sensor;
                    break;
                }
            }
        }
    } else {
        // Still walked upwards, so the last sensor kept is the nearest one below: from end 4 with
        // sensors at 1, 3 and 6, 1 is replaced by 3 and 6 ends the walk.
        for (Sensor* sensor : sensors_) {
            if (!isEligible(*sensor, type, false))
                continue;
            const double o = sensor->absolutePosition();
            if (o < limit)
                continue;
            if (o >= end + tolerance)
                break;
            if (near(o, end) &&
                ((end < o && remembered != -1 && remembered <= o) || (end >= o && remembered == o)))
                break;
            chosen = sensor;
        }
    }
    if (!chosen)
        return bestType;
    return considerSensor(*chosen, unit, ahead, end, segment.differentDir, bestDistance, bestTime,
                          best, bestType, reachTime, stopTime, type);
}

std::int32_t SensorList::considerSensor(Sensor& sensor, MatToken& unit, MatToken* ahead, double end,
                                        bool reversed, double& bestDistance, double& bestTime,
                                        Sensor*& best, std::int32_t bestType, double reachTime,
                                        double stopTime, std::int32_t type) const {
    const double v = unit.currentSpeed();
    double a = unit.currentAcceleration();
    // A unit without acceleration of its own takes that of the unit ahead unless that one is
    // stopped; otherwise, standing still, it can reach nothing.
    if (!unit.usesAcceleration()) {
        if (ahead && ahead->usesAcceleration() && !ahead->hasFlag(MatToken::stopped))
            a = ahead->currentAcceleration();
        else if (std::fabs(v) < tolerance)
            return bestType;
    }
    const double p = sensor.absolutePosition();
    const bool up = reversed == unit.movingBackwards();
    // The distance still to go, positive in the direction of motion; a sensor already behind the
    // end is dropped.
    double d = up ? p - end : end - p;
    if (d <= -tolerance)
        return bestType;
    // A bestDistance of -1 means none yet. Within the tolerance a slightly farther sensor still
    // loses to an event of the same type, a reached speed or a stop, but stays in play against
    // other types.
    if (bestDistance != -1 &&
        (d >= bestDistance + tolerance ||
         (d > bestDistance && (bestType == type || bestType == MatToken::speedReachedEventType ||
                               bestType == MatToken::stopEventType))))
        return bestType;

    PosSeg* leading = unit.leadingSegment();
    PosSeg* aheadSegment = leading ? unit.segmentAhead(*leading) : nullptr;
    // At infinite speed times cannot tell what comes first, so a sensor farther away than the unit
    // ahead is dropped by distance.
    if (aheadSegment && !std::isfinite(v)) {
        const double gap = movesUp(unit, *leading) ? tailOf(*aheadSegment) - headOf(*leading)
                                                   : tailOf(*leading) - headOf(*aheadSegment);
        if (d > std::fabs(gap))
            return bestType;
    }
    // A unit ahead moving the same way may still stand between the end and the sensor.
    if (aheadSegment && aheadSegment->unit && aheadSegment->unit != &unit) {
        MatToken& other = *aheadSegment->unit;
        const bool otherUp = other.movingBackwards() == aheadSegment->differentDir;
        if (otherUp == movesUp(unit, *leading)) {
            const bool barrier = sensor.hasFlag(Sensor::lightBarrier);
            // The end of the unit ahead to compare: its trailing end when the sensor fires for
            // that one too, else its leading end. Until that end has passed, the other unit still
            // has to trigger the sensor.
            const bool rearEnd =
                (type == rearType && (up || (!(barrier && sensor.hasFlag(Sensor::rear)) &&
                                             (barrier || !sensor.hasFlag(Sensor::front))))) ||
                (type == frontType && up && sensor.hasFlag(Sensor::rear));
            PosSeg* first = other.firstSegment();
            PosSeg* endSegment = rearEnd ? first->lastOfUnit() : first;
            // Positions can be compared only on the same line.
            if (endSegment && endSegment->element == &line_) {
                const double m = rearEnd ? tailOf(*endSegment) : headOf(*endSegment);
                const double seen =
                    rearEnd == up ? other.lastSensorRearPos() : other.lastSensorFrontPos();
                // Moving up with end 2, the other unit's end at 4 and the sensor at 5, the other
                // unit is in between. An end standing at the sensor counts as well while its
                // remembered position is lower.
                const bool between = (up && p >= m + tolerance && m > end - tolerance) ||
                                     (!up && p <= m - tolerance && m < end + tolerance) ||
                                     (near(p, m) && p > seen);
                // Type 0 stands for no event chosen, so a planned move step is given up here,
                // while other events remain.
                if (between)
                    return bestType == MatToken::moveStepEventType ? 0 : bestType;
            }
        }
    }

    // Signed in the unit's own sense: negative when it moves backwards. On a segment that is not
    // reversed, end 5 and sensor 3 give -2 here but a d of 2.
    const double along = reversed ? end - p : p - end;
    double t = unit.timeToReach(ahead, reachTime, stopTime, along, false);
    if (t == -2 || t == -3)
        return bestType;
    // No time was found, yet an end already at the sensor fires at once. A unit that uses
    // acceleration gets this only if its acceleration is not 0.
    if (t == -1) {
        if ((!unit.usesAcceleration() || a != 0) && near(p, end))
            t = 0;
        else
            return bestType;
    }
    // Replaced by the distance covered in that time, so that distance and time describe the same
    // move; at infinite speed the measured distance stays.
    if (std::isfinite(v))
        d = std::fabs(unit.travelDistance(t, v, a));
    // Both time and distance must be no worse than the best, within the tolerance, so a tie goes
    // to the later candidate. The three best values change together with the returned type.
    if (bestType == 0 || (t < bestTime + tolerance && d < bestDistance + tolerance)) {
        bestDistance = d;
        bestTime = t;
        best = &sensor;
        return type;
    }
    return bestType;
}

void SensorList::fireSensorsAt(MatToken& unit, std::int32_t type, Sensor& sensor) {
    PosSeg* first = unit.firstSegment();
    if (!first)
        return;
    // The end is looked for at its usual end of the unit's chain of segments first, then at the
    // other; a unit with neither on this line fires nothing.
    PosSeg* segment = type == frontType ? first : first->lastOfUnit();
    if (segment->element != &line_)
        segment = type == frontType ? first->lastOfUnit() : first;
    if (segment->element != &line_)
        return;
    const double b = sensor.absolutePosition();
    const double c = type == frontType ? headOf(*segment) : tailOf(*segment);
    // The end is put on the sensor, which it reached within the time's rounding.
    if (c != b)
        if (EventCtl* controller = line_.eventController())
            unit.moveBy(segment->differentDir ? c - b : b - c, *controller);
    const bool up = movesUp(unit, *segment);
    const bool barrier = sensor.hasFlag(Sensor::lightBarrier);
    // The flag tells the sensor which of its sides fires, true for front, with the same swap for
    // light barriers as in isEligible.
    sensor.fire(&unit, type == frontType ? !(barrier && !up) : barrier && !up);
    // Sensors at exactly the same position must fire now too: once the position is remembered, the
    // look-ahead takes all of them as fired.
    for (Sensor* other : sensors_) {
        if (other == &sensor || other->absolutePosition() != b)
            continue;
        const bool asPassed = up || !other->hasFlag(Sensor::lightBarrier);
        if (type == frontType && other->hasFlag(asPassed ? Sensor::front : Sensor::rear))
            other->fire(&unit, asPassed);
        else if (type == rearType && other->hasFlag(asPassed ? Sensor::rear : Sensor::front))
            other->fire(&unit, !asPassed);
    }
    if ((type == frontType) == up)
        unit.setLastSensorFrontPos(b);
    else
        unit.setLastSensorRearPos(b);
}

void SensorList::sweepLightBarriers(MatToken& unit, double a, double b, bool atFront, bool& first) {
    auto visit = [&](Sensor& sensor) {
        const double d = sensor.absolutePosition();
        if (atFront) {
            if (!sensor.hasFlag(Sensor::front))
                return;
            sensor.fire(&unit, true);
            // Only the first barrier fired is remembered; the caller's flag carries this over from
            // one call to the next.
            if (first) {
                unit.setLastSensorFrontPos(d);
                first = false;
            }
        } else if (sensor.hasFlag(Sensor::rear) && !near(d, unit.lastSensorRearPos())) {
            sensor.fire(&unit, false);
        }
    };
    // In the unit's direction of motion; the walk ends at the first barrier past the stretch.
    const auto count = static_cast<std::ptrdiff_t>(sensors_.size());
    // Moving forwards, the walk goes from the highest position down: in a stretch from 2 to 6 with
    // barriers at 3 and 5, 5 fires first and is the one remembered.
    const bool ascending = unit.movingBackwards();
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        Sensor& sensor = *sensors_[static_cast<std::size_t>(ascending ? i : count - 1 - i)];
        if (!sensor.hasFlag(Sensor::lightBarrier))
            continue;
        const double d = sensor.absolutePosition();
        if (ascending ? d > a : d < b)
            break;
        if (d >= b && d <= a)
            visit(sensor);
    }
}

bool SensorList::hasLightBarrierAt(double position) const {
    // Compared exactly, without the tolerance used elsewhere.
    for (const Sensor* sensor : sensors_)
        if (sensor->hasFlag(Sensor::lightBarrier) && sensor->absolutePosition() == position)
            return true;
    return false;
}
