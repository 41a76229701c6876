/*
 * Plays named camera paths from a given start time, at most one per frame, taking the position
 * from the clock at each step and dropping a run once its duration is over.
 */
#include "Korvant3D/animation/CameraAnimationRuns.h"

#include "Korvant3D/animation/AnimationData.h"
#include "Korvant3D/animation/CameraFlights.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/pages/AnimationPathRow.h"

#include <algorithm>

namespace {

AnimationData* animationOf(GraphObject& frame, const std::string& name) {
    AttrIndexedAnimations* paths = AnimationPathRow::cameraPathsOf(&frame);
    return paths ? paths->getAnimationData(name) : nullptr;
}

} // namespace

bool CameraAnimationRuns::start(GraphObject& frame, const std::string& name, double startTime) {
    if (!animationOf(frame, name))
        return false;
    // The new run replaces the frame's earlier one; an unknown name has returned before this and
    // leaves the earlier one running.
    std::erase_if(runs_, [&frame](const Run& run) { return run.frame->object() == &frame; });
    runs_.push_back({std::make_unique<GenObjLink<GraphObject>>(&frame), name, startTime});
    return true;
}

bool CameraAnimationRuns::stepTo(double time) {
    bool moved = false;
    std::erase_if(runs_, [time, &moved](const Run& run) {
        GraphObject* frame = run.frame->object();
        AnimationData* animation = frame ? animationOf(*frame, run.name) : nullptr;
        if (!animation)
            return true;
        if (time < run.startTime)
            return false;
        const double duration = animation->totalTime();
        // With start 10 and duration 4, time 12 places the cameras at 2; time 15 places them at 4,
        // the exact end, and the run goes.
        CameraFlights::placeCameras(*frame, run.name, std::min(time - run.startTime, duration));
        moved = true;
        return time - run.startTime >= duration;
    });
    return moved;
}
