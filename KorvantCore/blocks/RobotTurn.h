// The geometry of a robot's turn: the signed angle from one angle to another that never sweeps
// over the blocking angle, the angle reached part of the way through a turn, and the default
// time of a turn (3 seconds per quarter turn).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class KORVANT_CORE_API RobotTurn {
public:
    // A blocking angle of -1 blocks nothing.
    static constexpr double noBlockingAngle = -1;
    static constexpr double defaultSecondsPerQuarterTurn = 3;

    // The signed angle (radians) from `current` to `target`: the short way, or the long way
    // when the blocking angle lies strictly inside the short one. A blocking angle equal to the
    // start or the end of the turn does not block.
    static double signedTurn(double target, double current, double blockingAngle);
    // The default time of the turn from `from` to `to`, the blocking angle respected.
    static double defaultTime(double from, double to, double blockingAngle);
    // The angle reached `elapsed` seconds into a turn of `rotationAngle` lasting `duration`;
    // the start before the turn begins and for a turn without duration.
    static double angleAfter(double start, double rotationAngle, double duration, double elapsed);
};
