/*
 * Works out how long a turn or a translation lasts at its speed, and which time on its path a run
 * has reached.
 */
#include "Korvant3D/animation/AnimationMotion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The seconds a change takes at the speed; a zero speed never ends.
double durationOf(double change, double speed) {
    // The sign of the speed does not matter here. An infinite duration makes the fraction elapsed
    // / duration 0, so a camera with zero speed stays at its start.
    return speed != 0 ? std::abs(change / speed) : std::numeric_limits<double>::infinity();
}

} // namespace

double AnimationMotion::pathTime(double elapsed, double speed, double duration) {
    if (speed >= 0)
        return std::min(speed * elapsed, duration);
    // At speed -1 and duration 10, 3 elapsed seconds give 7, and 10 or more give 0.
    return std::max((elapsed - duration) * speed, 0.0);
}

void AnimationMotion::setRotation(double startAngle, double endAngle, double speed) {
    kind = rotation;
    this->startAngle = startAngle;
    angleChange = endAngle - startAngle;
    this->speed = speed;
    end = durationOf(angleChange, speed);
}

void AnimationMotion::setTranslation(const DCoordinate3d& from, const DCoordinate3d& to,
                                     double speed) {
    kind = translation;
    vector = from;
    displacement = {to.x - from.x, to.y - from.y, to.z - from.z};
    this->speed = speed;
    end = durationOf(std::sqrt(displacement.x * displacement.x + displacement.y * displacement.y +
                               displacement.z * displacement.z),
                     speed);
}
