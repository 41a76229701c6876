// Whoever opened the segments table of a poly-curve: it takes the edited segments back and, on
// request, tells the curve as it is now (after a move elsewhere, say).
#pragma once

#include "KorvantCore/graphics/PolyCurveSegmentRows.h"

#include <vector>

class PolyCurveSegmentsOwner {
public:
    virtual ~PolyCurveSegmentsOwner() = default;

    // The segments (and times, for an animation path); `final` when the table closes with them.
    virtual void takeSegments(const std::vector<PolycurveSegment>& segments,
                              const std::vector<double>* times, bool final) = 0;
    // The curve now and where it stands; false when the owner cannot tell.
    virtual bool currentSegments(std::vector<PolycurveSegment>& segments,
                                 std::vector<double>* times,
                                 PolyCurveSegmentRows::Placement& placement) = 0;
};
