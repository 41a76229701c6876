/*
 * Cuts a simple polygon into triangles by clipping ears. A list of the corner indices still in
 * play shrinks by one with each ear until two are left, so n points give n - 2 triangles. The
 * polygon itself is never changed, which is why the indices written always refer to the caller's
 * points.
 */
#include "Korvant3D/scene/PolygonTriangulation.h"

#include "Korvant3D/scene/VectorArithmetic.h"

#include <algorithm>
#include <numeric>

using namespace VectorArithmetic;

namespace {

// Below this a corner counts as straight or reflex.
constexpr double convexCornerTolerance = 1e-10;

// Twice the signed area of the triangle, positive when origin, a and b run counter-clockwise:
// (0,0), (1,0), (0,1) give 1.
double crossOf(const DCoordinate2d& origin, const DCoordinate2d& a, const DCoordinate2d& b) {
    return cross(minus(a, origin), minus(b, origin));
}

// Inside or on an edge: a corner of the outline lying on the ear's cut would otherwise let the
// cut pass outside the outline, as at the inner corners of T and H sections.
bool insideOrOnEdge(const DCoordinate2d& p, const DCoordinate2d& a, const DCoordinate2d& b,
                    const DCoordinate2d& c) {
    return crossOf(a, b, p) >= 0 && crossOf(b, c, p) >= 0 && crossOf(c, a, p) >= 0;
}

} // namespace

double polygonSignedArea(std::span<const DCoordinate2d> polygon) {
    double sum = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const DCoordinate2d& p = polygon[i];
        // The modulo joins the last point to the first, so the caller does not repeat the first
        // one.
        const DCoordinate2d& q = polygon[(i + 1) % polygon.size()];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum / 2;
}

bool triangulatePolygon(std::span<const DCoordinate2d> polygon,
                        std::vector<TriangleIndices>& triangles) {
    const int n = static_cast<int>(polygon.size());
    if (n < 3)
        return false;
    std::vector<int> remaining(n);
    std::iota(remaining.begin(), remaining.end(), 0);
    // The search below takes only left turns as ears, so a clockwise outline is walked backwards.
    if (polygonSignedArea(polygon) <= 0)
        std::reverse(remaining.begin(), remaining.end());

    std::size_t position = n - 1;
    // Two rounds without an ear end the search. Without this limit an outline that crosses itself
    // could loop for ever.
    std::size_t tries = 2 * n;
    while (remaining.size() > 2) {
        if (tries == 0)
            return false;
        const std::size_t m = remaining.size();
        position %= m;
        const std::size_t middle = (position + 1) % m;
        const int ia = remaining[position];
        const int ib = remaining[middle];
        const int ic = remaining[(position + 2) % m];
        const DCoordinate2d& a = polygon[ia];
        const DCoordinate2d& b = polygon[ib];
        const DCoordinate2d& c = polygon[ic];
        bool ear = crossOf(a, b, c) > convexCornerTolerance;
        for (std::size_t k = 0; ear && k < m; ++k) {
            const int other = remaining[k];
            const DCoordinate2d& p = polygon[other];
            // Points at the same place as a corner are passed over; otherwise the ear's own
            // corners, or repeated points, would block it.
            ear = p == a || p == b || p == c || !insideOrOnEdge(p, a, b, c);
        }
        if (ear) {
            triangles.push_back({ia, ib, ic});
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(middle));
            // When the ear's tip was at index 0, everything after it moves down: of 4 corners,
            // position 3 becomes 2 and still names the same corner.
            if (middle < position)
                --position;
            tries = 2 * remaining.size();
        } else {
            --tries;
            ++position;
        }
    }
    return true;
}
