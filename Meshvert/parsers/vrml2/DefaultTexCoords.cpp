/*
 * Measures the bounding box of the points, picks its two longest sides and scales each point's
 * position along them to the range 0 to 1.
 */
#include "Meshvert/parsers/vrml2/DefaultTexCoords.h"

#include <algorithm>

namespace meshvert {

std::vector<float> defaultTexCoords(const std::vector<float>& points, int count) {
    std::vector<float> pairs;
    // Too few floats for the count give an empty result, which keeps the reads below within the
    // vector.
    if (count <= 0 || points.size() < static_cast<std::size_t>(count) * 3)
        return pairs;
    float low[3] = {points[0], points[1], points[2]};
    float high[3] = {points[0], points[1], points[2]};
    for (int i = 1; i < count; ++i)
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], points[i * 3 + k]);
            high[k] = std::max(high[k], points[i * 3 + k]);
        }
    const float ex = high[0] - low[0];
    const float ey = high[1] - low[1];
    const float ez = high[2] - low[2];
    // This choice stands when z is strictly the longest side; on a tie the earlier axis wins.
    // Sides 4, 2, 6 give s = 2 and t = 0.
    int s = 2;
    int t = ex >= ey ? 0 : 1;
    if (ex >= ey && ex >= ez) {
        s = 0;
        t = ey >= ez ? 1 : 2;
    } else if (ey >= ex && ey >= ez) {
        s = 1;
        t = ex >= ez ? 0 : 2;
    }
    const float extent[3] = {ex, ey, ez};
    const auto along = [&](int axis, int point) {
        // With low 10 and a side of 4, a point at 11 gives 0.25.
        return extent[axis] > 0 ? (points[point * 3 + axis] - low[axis]) / extent[axis] : 0.0f;
    };
    pairs.reserve(static_cast<std::size_t>(count) * 2);
    for (int i = 0; i < count; ++i) {
        pairs.push_back(along(s, i));
        pairs.push_back(along(t, i));
    }
    return pairs;
}

} // namespace meshvert
