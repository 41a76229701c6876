/*
 * Angles are in radians and the sign of a turn gives its direction. The default time is taken from
 * the size of the signed turn, so a detour around the blocking angle costs its full length.
 */
#include "KorvantCore/blocks/RobotTurn.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// Brings a difference of angles into [-pi, pi]; both ends stay as they are.
double shortest(double difference) {
    if (difference > pi)
        return difference - 2 * pi;
    if (difference < -pi)
        return difference + 2 * pi;
    return difference;
}

} // namespace

double RobotTurn::signedTurn(double target, double current, double blockingAngle) {
    const double start = std::fmod(current, 2 * pi);
    const double turn = shortest(target - start);
    if (blockingAngle == noBlockingAngle)
        return turn;
    const double blocked = shortest(blockingAngle - start);
    // From 0 to pi/2 with pi/4 blocked, turn is pi/2 and becomes -3 pi/2, for which defaultTime
    // gives 9 seconds instead of 3.
    if (turn > 0 && blocked > 0 && blocked < turn)
        return turn - 2 * pi;
    if (turn <= 0 && blocked > turn && blocked < 0)
        return turn + 2 * pi;
    return turn;
}

double RobotTurn::defaultTime(double from, double to, double blockingAngle) {
    return std::abs(signedTurn(to, from, blockingAngle)) * defaultSecondsPerQuarterTurn / (pi / 2);
}

double RobotTurn::angleAfter(double start, double rotationAngle, double duration, double elapsed) {
    if (duration <= 0 || elapsed <= 0)
        return start;
    return start + elapsed / duration * rotationAngle;
}
