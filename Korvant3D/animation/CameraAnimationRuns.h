// The camera flights an animation context plays during a run: a frame's camera animation,
// started at a simulation time, places the cameras of the views that show the frame as the
// context's time moves on, until the animation's end.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/GenObjLink.h"

#include <memory>
#include <string>
#include <vector>

class GraphObject;

class KORVANT_3D_API CameraAnimationRuns {
public:
    // The frame's camera animation of the name plays from the start time, in place of one the
    // frame played; false, nothing started, when the frame has no camera animation of the name.
    bool start(GraphObject& frame, const std::string& name, double startTime);
    // Every run at the time: a run not started yet waits, one past its end shows its end and
    // goes, as does one whose frame or animation has gone. True when any camera moved.
    bool stepTo(double time);
    bool empty() const { return runs_.empty(); }
    int count() const { return static_cast<int>(runs_.size()); }
    void clear() { runs_.clear(); }

private:
    struct Run {
        std::unique_ptr<GenObjLink<GraphObject>> frame;
        std::string name;
        double startTime = 0;
    };
    std::vector<Run> runs_;
};
