// The fan triangles of the faces of an indexed face set, with their vertices in the root's
// coordinates: face i0 … i(n−1) gives (i0, ik, ik+1), k = 1 … n−2, or (i0, ik+1, ik) reversed.
#pragma once

#include "Meshvert/frontend/Vrml1Geometry.h"
#include "Meshvert/parsers/vrml1/Matrix4f.h"
#include "Meshvert/parsers/vrml1/QvCoordinate3.h"

#include <array>
#include <cstdint>
#include <span>
#include <utility>

namespace meshvert {

struct FanTriangle {
    // Where each vertex's index stands in coordIndex.
    std::array<int, 3> positions;
    std::array<Vec3f, 3> vertices;
};

// Calls triangle(fan) for each triangle of the face of count values from first on. A face
// with an index outside the points, or of fewer than three vertices, gives nothing.
template <class Triangle>
void forEachTriangleOfFace(std::span<const std::int32_t> coordIndex, int first, int count,
                           const QvCoordinate3& coordinates, const Matrix4f& transformation,
                           bool reversed, Triangle&& triangle) {
    if (count < 3)
        return;
    const int pointCount = coordinates.point.num();
    for (int i = first; i < first + count; ++i) {
        const std::int32_t index = coordIndex[static_cast<std::size_t>(i)];
        if (index < 0 || index >= pointCount)
            return;
    }
    const auto pointAt = [&](int position) {
        const auto p = coordinates.point.value(coordIndex[static_cast<std::size_t>(position)]);
        return transformation.transformPoint({p[0], p[1], p[2]});
    };
    const Vec3f v0 = pointAt(first);
    for (int k = 1; k + 1 < count; ++k) {
        int second = first + k;
        int third = first + k + 1;
        if (reversed)
            std::swap(second, third);
        const FanTriangle fan{{first, second, third}, {v0, pointAt(second), pointAt(third)}};
        triangle(fan);
    }
}

// Calls triangle(fan, end) for each triangle of each face, end being the position of the
// face's closing -1; without points nothing is called. minUnclosed as for forEachIndexRun.
template <class Triangle>
void forEachFanTriangle(std::span<const std::int32_t> coordIndex, const QvCoordinate3* coordinates,
                        const Matrix4f& transformation, bool reversed, int minUnclosed,
                        Triangle&& triangle) {
    if (!coordinates)
        return;
    forEachIndexRun(coordIndex, minUnclosed, [&](int first, int count, int end) {
        forEachTriangleOfFace(coordIndex, first, count, *coordinates, transformation, reversed,
                              [&](const FanTriangle& fan) { triangle(fan, end); });
    });
}

} // namespace meshvert
