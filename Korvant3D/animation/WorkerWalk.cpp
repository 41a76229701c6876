/*
 * Turns a simulation time into a distance walked and that distance into a place, heading and step
 * phase, which place applies to a worker. The route is held by reference and must outlive the
 * walk; nothing is remembered between calls, so times may be asked in any order.
 */
#include "Korvant3D/animation/WorkerWalk.h"

#include "Korvant3D/objects/Worker.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/VectorOperations.h"

#include <algorithm>
#include <cmath>

namespace {

// A leg shorter than this keeps the heading of the one before.
constexpr double shortestLeg = 1e-9;

} // namespace

// fmod keeps the sign, so a negative distance is shifted up by one step: -0.5 gives about 0.663,
// and 2.0 gives about 0.35. The clamp keeps rounding from reaching 1.
double WorkerWalk::stepPhase(double distance) {
    const double walked = std::fmod(distance, stepLength);
    return std::clamp((walked < 0 ? walked + stepLength : walked) * inverseStepLength, 0.0,
                      std::nextafter(1.0, 0.0));
}

// With start 10, speed 1.5 and time 14 the distance is 6, cut to 5 on a route of length 5. A
// negative speed counts as 0.
double WorkerWalk::distanceAt(double time) const {
    const double walked = std::max(0.0, time - startTime_) * std::max(0.0, speed_);
    return std::min(walked, route_.totalLength());
}

WorkerWalkPose WorkerWalk::poseAt(double time) const {
    WorkerWalkPose pose;
    const auto& points = route_.points;
    if (points.empty())
        return pose;
    const double distance = distanceAt(time);
    const WalkPoint at = route_.pointAt(distance);
    pose.position = {at.x, at.y, at.z};
    pose.phase = stepPhase(distance);
    // The leg the distance lies on, the last one at the end.
    auto after =
        std::upper_bound(points.begin(), points.end(), distance,
                         [](double d, const WalkPoint& point) { return d < point.distance; });
    if (after == points.end())
        after = points.end() - 1;
    // Goes back until a leg has length in x and y, so a vertical leg takes the heading of an
    // earlier one. Without such a leg the heading stays 0.
    for (auto end = after; end != points.begin(); --end) {
        const WalkPoint& from = *(end - 1);
        const double dx = end->x - from.x;
        const double dy = end->y - from.y;
        if (dx * dx + dy * dy > shortestLeg) {
            pose.heading = std::atan2(dy, dx);
            break;
        }
    }
    return pose;
}

void WorkerWalk::place(Worker& worker, double time, bool carrying) const {
    const WorkerWalkPose pose = poseAt(time);
    if (KvObject* node = worker.sceneNode())
        setAnimationTransform(*node, makeEulerTransform(pose.position, {0, 0, pose.heading}));
    worker.selectGraphics(pose.phase, carrying);
}
