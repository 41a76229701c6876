/*
 * Finds the place on a walker's route at a given distance by linear interpolation between the two
 * route points around it.
 */
#include "KorvantCore/transport/WalkPath.h"

#include <algorithm>

WalkPoint WalkPath::pointAt(double distance) const {
    if (points.empty())
        return {};
    if (distance <= points.front().distance)
        return points.front();
    auto after = std::find_if(points.begin(), points.end(),
                              [&](const WalkPoint& point) { return point.distance >= distance; });
    if (after == points.end())
        return points.back();
    // Distances up to the first point's returned earlier, so the point found has a predecessor.
    const WalkPoint& before = *(after - 1);
    const double span = after->distance - before.distance;
    // Points at 4 and 10 with distance 7 give 0.5.
    const double share = span > 0 ? (distance - before.distance) / span : 0;
    auto between = [&](float a, float b) { return static_cast<float>(a + (b - a) * share); };
    return {distance, between(before.x, after->x), between(before.y, after->y),
            between(before.z, after->z)};
}
