// Chooses the path parameters at which the swept-volume simplifier places a generator: between
// two neighbouring parameters every corner of the generator's box stays within a tolerance of
// the straight chord, turns of more than about 30 degrees start new segments, and every key
// frame is a parameter. One tessellator serves every generator of a run.
#pragma once

#include "Redulite/ReduliteExport.h"
#include "Redulite/sweep/SweepPath.h"
#include "platform/jt/JtBox3.h"
#include "platform/jt/JtVecBase.h"

#include <array>

namespace Jt {

class REDULITE_API SweepPathTessellator {
public:
    using Point = std::array<double, 3>;

    // The path and the generator's box in the coordinates the path moves.
    void setPath(const SweepPath* path, const JtBox3<float>& box);
    void setTolerance(double tolerance) { tolerance_ = tolerance; }

    // An increasing list starting with 0 and ending with 1 for a moving path; (0) for a path
    // that does not move. Moves of no more than diagonal * 1e-6 add no parameter.
    bool tessellate(double diagonal, JtVecBase<float>& params);

    // Starts a segment at t: the box's corners placed at t become the sample points and the
    // objectives accept no parameter below t.
    bool setSamplePts(double t);
    // How far the largest chord deviation of the segment ending at t misses the tolerance,
    // signed by the search direction; 1e30 outside [lower bound, 1].
    static double s_SVSGenPathEval(double t, void* context);
    // 0 when some corner's direction at t turns from its start direction by 30 degrees or more,
    // else 1; 1e30 outside [lower bound, 1].
    static double s_SVSGenPathCuspEval(double t, void* context);
    // The largest distance a corner moves from the segment's start to t; 0 beyond 1.
    double displacement(double t);

private:
    using Corners = std::array<Point, 8>;

    // The corners placed at t; false, with the error pending, when the path cannot be
    // evaluated there.
    bool place(double t, Corners& corners);
    double deviation(double t);
    double cuspValue(double t);
    bool findCusps(JtVecBase<double>& cusps);
    JtVecBase<double> breakpoints(const JtVecBase<double>& cusps) const;

    const SweepPath* path_ = nullptr;
    JtBox3<float> box_;
    double tolerance_ = 0;
    Corners samplePts_{};
    double t0_ = 0;
    double lower_ = 0;
    double weight_ = 1;
    // Set when an objective met a path that could not be evaluated; the tessellation then fails.
    bool evaluationFailed_ = false;
};

} // namespace Jt
