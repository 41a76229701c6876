// One queued motion of an animation queue, a frame's camera or an object's own: a run along one
// of its animation paths, a turn or a translation, with its state and its times.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <cstdint>
#include <string>

struct KORVANT_3D_API AnimationMotion {
    // A turn about the given axis is an object's own kind only.
    enum Kind : std::uint8_t { path = 0, rotation = 1, axisRotation = 2, translation = 3 };
    enum State : std::uint8_t { queued = 0, playing = 1, paused = 2 };

    Kind kind = path;
    // Path: the name of the animation, run at the speed (backwards below 0). Rotations: start
    // angle and change in radians, about the owner's rotation axis through its centre, or about
    // the axis given; translation: start point and displacement.
    std::string pathName;
    double startAngle = 0;
    double angleChange = 0;
    DCoordinate3d vector;
    DCoordinate3d displacement;
    State state = queued;
    double speed = 1;
    double lastTime = -1;
    double start = 0;
    double end = 0;
    double elapsed = 0;

    double duration() const { return end - start; }
    // A turn from the start angle to the end angle (radians) at the speed, or a move from one
    // point to the other at the speed; a zero speed never ends.
    void setRotation(double startAngle, double endAngle, double speed);
    void setTranslation(const DCoordinate3d& from, const DCoordinate3d& to, double speed);
    // Where a path run stands after the elapsed seconds: forwards from its start, backwards
    // (a negative speed) from its end.
    static double pathTime(double elapsed, double speed, double duration);
    bool hasEndedAt(double time) const { return time + elapsed - (duration() + lastTime) >= 0; }
};
