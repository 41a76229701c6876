// A worker walking a route of the core's walk search in 3D: at a simulation time the distance
// walked gives the place on the route, the heading of the leg it is on, and the step phase
// that picks the worker's step graphic; placing sets the worker's animation layer to it.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "KorvantCore/transport/WalkPath.h"

class Worker;

struct WorkerWalkPose {
    DCoordinate3d position;
    // Radians about z; 0 along x.
    double heading = 0;
    // In [0, 1): the share of the current step.
    double phase = 0;
};

class KORVANT_3D_API WorkerWalk {
public:
    // The length of one cycle of step graphics.
    static constexpr double stepLength = 1.48176;
    static constexpr double inverseStepLength = 0.6748731238527157;

    // The route and the walk's start (seconds) and speed (metres per second) belong to the
    // caller's worker; the walk stands still before the start and at the end after it.
    WorkerWalk(const WalkPath& route, double startTime, double speed)
        : route_(route), startTime_(startTime), speed_(speed) {}

    static double stepPhase(double distance);
    double distanceAt(double time) const;
    WorkerWalkPose poseAt(double time) const;
    // The worker stands at the pose, turned to the heading, and shows the graphics of the step
    // and of its load.
    void place(Worker& worker, double time, bool carrying) const;

private:
    const WalkPath& route_;
    double startTime_;
    double speed_;
};
