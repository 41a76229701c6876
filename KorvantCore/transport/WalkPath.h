// The result of a walk search: the points of the route with the distance walked to each, the
// last one the destination. Workers walk along it by distance.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <vector>

struct WalkPoint {
    double distance = 0;
    float x = 0;
    float y = 0;
    // The height: the level key times 0.01.
    float z = 0;
};

struct KORVANT_CORE_API WalkPath {
    std::vector<WalkPoint> points;
    // The destination's level key.
    std::int32_t destinationLevel = 0;
    // Kept by the route network and shared by all who walk it, with its walked-path counters
    // (0: none yet); a path of one walker is counted at once.
    std::int32_t counterIndex = 0;
    bool kept = false;

    double totalLength() const { return points.empty() ? 0 : points.back().distance; }
    // The point at the distance, between the two points around it; the ends beyond the path.
    WalkPoint pointAt(double distance) const;
};
