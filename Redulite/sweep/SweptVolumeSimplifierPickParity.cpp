// The pick-parity tags of the workspace grid, a debug aid: each untouched interior grid point is
// tagged with the parity of the generators' surfaces that rays from it cross towards +x and -x,
// the generators standing where their paths start.
#include "Redulite/sweep/QuietErrors.h"
#include "Redulite/sweep/SweptVolumeSimplifier.h"
#include "platform/jt/JtVecMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Jt {
namespace {

using Vec3d = Vec3Of<double>;

struct PickTriangle {
    Vec3d a, b, c;
};

// Where the ray from origin along direction crosses the triangle, as a distance along the
// direction; negative for no crossing in front of the origin.
double rayCrossing(const PickTriangle& t, const Vec3d& origin, const Vec3d& direction) {
    const Vec3d e1 = minus(t.b, t.a), e2 = minus(t.c, t.a);
    const Vec3d p = cross(direction, e2);
    const double det = dot(e1, p);
    if (std::abs(det) < 1e-14)
        return -1;
    const Vec3d s = minus(origin, t.a);
    const double u = dot(s, p) / det;
    if (u < 0 || u > 1)
        return -1;
    const Vec3d q = cross(s, e1);
    const double v = dot(direction, q) / det;
    if (v < 0 || u + v > 1)
        return -1;
    return dot(e2, q) / det;
}

// How many surfaces the ray crosses in front of its origin; crossings at one distance (an edge
// or corner two triangles share) count once.
int rayCrossings(const std::vector<PickTriangle>& triangles, const Vec3d& origin,
                 const Vec3d& direction) {
    std::vector<double> distances;
    for (const PickTriangle& t : triangles) {
        const double d = rayCrossing(t, origin, direction);
        if (d > 0)
            distances.push_back(d);
    }
    std::sort(distances.begin(), distances.end());
    return static_cast<int>(std::unique(distances.begin(), distances.end(),
                                        [](double a, double b) { return b - a < 1e-9; }) -
                            distances.begin());
}

} // namespace

bool SweptVolumeSimplifier::_generatePickParityPointTag() {
    if (!generatesPickParityPointTag())
        return true;
    const int X = _viGridSize[0], Y = _viGridSize[1], Z = _viGridSize[2];
    if (_vGrid.size() != std::size_t(X) * Y * Z)
        return refuse("_generatePickParityPointTag", "nGridPoints == _vGrid.length()", 5);
    std::vector<PickTriangle> triangles;
    for (int g = 0; g < _nGen; ++g) {
        Matrix4d start;
        if (_vspSweepPath[g]) {
            const QuietErrors quiet;
            _vspSweepPath[g]->evaluate(0.0, start);
        }
        for (std::size_t i = 0; i < _vvspUsrShapes[g].size(); ++i) {
            const JtShape& shape = *_vvspUsrShapes[g][i];
            if (!shape.isA(JtTriStripSet::classType()))
                continue;
            const JtTopoMesh& mesh = static_cast<const JtTriStripSet&>(shape).mesh();
            if (!mesh.stripsMakeTriangles())
                continue;
            const Matrix4d world = _vvUsrShapeXforms[g][i].mult(start);
            const auto placed = [&](const std::array<float, 3>& p) {
                const auto image = world.multVecLeft({p[0], p[1], p[2], 1});
                return Vec3d{image[0], image[1], image[2]};
            };
            auto reading = mesh.lockRead();
            for (int s = 0; s < mesh.numPrimitives(); ++s) {
                const auto strip = mesh.primitive(s);
                for (std::size_t k = 2; k < strip.size(); ++k)
                    triangles.push_back({placed(mesh.vertex(strip[k - 2]).position),
                                         placed(mesh.vertex(strip[k - 1]).position),
                                         placed(mesh.vertex(strip[k]).position)});
            }
        }
    }
    // Grid to world: a grid step is the grid box's extent over its intervals.
    const auto extent = _xGridBbox.size();
    const auto& origin = _xGridBbox.min();
    Vec3d step;
    for (int axis = 0; axis < 3; ++axis)
        step[axis] = double(extent[axis]) / (_viGridSize[axis] - 1);
    const Vec3d plusX{1, 0, 0}, minusX{-1, 0, 0};
    for (int z = 1; z < Z - 1; ++z)
        for (int y = 1; y < Y - 1; ++y)
            for (int x = 1; x < X - 1; ++x) {
                JtGridPoint& point = _vGrid[x + std::size_t(X) * (y + std::size_t(Y) * z)];
                if (point.e[7] != JtGridPoint::untouched)
                    continue;
                const Vec3d at{origin[0] + x * step[0], origin[1] + y * step[1],
                               origin[2] + z * step[2]};
                const int ahead = rayCrossings(triangles, at, plusX);
                if (ahead == 0) {
                    // Nothing lies ahead of the rest of the row either.
                    for (int rest = x; rest < X - 1; ++rest) {
                        JtGridPoint& p = _vGrid[rest + std::size_t(X) * (y + std::size_t(Y) * z)];
                        if (p.e[7] == JtGridPoint::untouched)
                            p.e[7] = 3;
                    }
                    break;
                }
                point.e[7] = ahead % 2 == 1 && rayCrossings(triangles, at, minusX) % 2 == 1 ? 1 : 0;
            }
    return true;
}

} // namespace Jt
