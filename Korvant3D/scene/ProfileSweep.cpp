#include "Korvant3D/scene/ProfileSweep.h"

#include "Korvant3D/scene/PolygonTriangulation.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "Korvant3D/scene/TopoMeshWriteLock.h"
#include "Korvant3D/scene/VectorArithmetic.h"

#include <algorithm>
#include <cmath>

using namespace VectorArithmetic;

namespace {

// Directions of segments shorter than this are not taken.
constexpr double shortLength = 1e-6;
constexpr double stretchTolerance = 1e-6;
// cos² of the largest turn (about 59.3°) across which normals are smoothed.
constexpr double smoothTurnCosineSquared = 0.26;
constexpr MeshColor sweepColor{0.9, 0.9, 0.9};
constexpr DCoordinate3d xAxis{1, 0, 0};
constexpr DCoordinate3d yAxis{0, 1, 0};

// Each point that differs from the input point before it.
template <typename Point> std::vector<Point> withoutRepeats(std::span<const Point> points) {
    std::vector<Point> kept;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (i == 0 || !coincide(points[i], points[i - 1]))
            kept.push_back(points[i]);
    return kept;
}

DCoordinate3d unitOr(const DCoordinate3d& v, const DCoordinate3d& fallback) {
    const double l = length(v);
    return l < shortLength ? fallback : scaled(v, 1 / l);
}

DCoordinate3d negated(const DCoordinate3d& v) {
    return scaled(v, -1);
}

bool hasHorizontalPart(const DCoordinate3d& d) {
    return d.x * d.x + d.y * d.y >= zeroSquaredLength;
}

// The horizontal part of the direction turned left by 90°.
DCoordinate3d leftOf(const DCoordinate3d& d) {
    return normalisedOrSelf({-d.y, d.x, 0});
}

bool opposite(const DCoordinate3d& a, const DCoordinate3d& b) {
    return isZero(plus(a, b));
}

DCoordinate3d initialSide(const std::vector<DCoordinate3d>& path) {
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const DCoordinate3d d = minus(path[i + 1], path[i]);
        if (length(d) < shortLength)
            break;
        const DCoordinate3d direction = normalisedOrSelf(d);
        if (hasHorizontalPart(direction))
            return leftOf(direction);
    }
    return yAxis;
}

// The factor that keeps the profile's extent measured across the incoming segment.
double stretchFactor(const DCoordinate3d& mitre, const DCoordinate3d& axis,
                     const DCoordinate3d& incoming) {
    const double a = dot(mitre, normalisedOrSelf(plus(scaled(axis, dot(incoming, axis)),
                                                      scaled(mitre, dot(incoming, mitre)))));
    if (std::fabs(a) < stretchTolerance)
        return a < 0 ? -1 : 1;
    return 1 / a;
}

// A joint across which the surface turns gently enough to share its normals.
bool isSmoothJoint(const DCoordinate2d& a, const DCoordinate2d& b, const DCoordinate2d& c) {
    const double d = dot(minus(a, b), minus(c, b));
    return d < 0 && d * d > smoothTurnCosineSquared * squaredDistance(a, b) * squaredDistance(c, b);
}
bool isSmoothJoint(const DCoordinate3d& a, const DCoordinate3d& b, const DCoordinate3d& c) {
    const DCoordinate3d in = minus(a, b);
    const DCoordinate3d out = minus(c, b);
    if (length(in) < shortLength || length(out) < shortLength)
        return false;
    const double d = dot(in, out);
    return d < 0 && d * d > smoothTurnCosineSquared * dot(in, in) * dot(out, out);
}

void shareNormal(std::vector<DCoordinate3d>& normals, std::size_t first, std::size_t second) {
    normals[first] = normals[second] = normalisedOrSelf(plus(normals[first], normals[second]));
}

// Two non-adjacent segments of the open chain cross; the closing edge is not tested.
bool chainCrossesItself(std::span<const DCoordinate2d> chain) {
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        for (std::size_t j = i + 2; j + 1 < chain.size(); ++j) {
            const DCoordinate2d r = minus(chain[i + 1], chain[i]);
            const DCoordinate2d s = minus(chain[j + 1], chain[j]);
            const double det = cross(r, s);
            if (det * det < zeroSquaredLength || std::fabs(det) < 1e-6)
                continue;
            const DCoordinate2d start = minus(chain[j], chain[i]);
            const double t = cross(start, s) / det;
            const double u = cross(start, r) / det;
            if (t > 0 && t < 1 && u > 0 && u < 1)
                return true;
        }
    return false;
}

// The sum of the chain's turns: at least 0 for counter-clockwise order.
double turnSum(std::span<const DCoordinate2d> chain) {
    double sum = 0;
    for (std::size_t i = 0; i + 2 < chain.size(); ++i)
        sum += cross(normalisedOrSelf(minus(chain[i], chain[i + 1])),
                     normalisedOrSelf(minus(chain[i + 1], chain[i + 2])));
    return sum;
}

} // namespace

ProfileSweep::ProfileSweep(std::span<const DCoordinate3d> path,
                           std::span<const DCoordinate2d> profile) {
    if (path.size() < 2 || profile.size() < 2)
        return;
    path_ = withoutRepeats(path);
    if (path_.size() < 2)
        return;
    profile_ = withoutRepeats(profile);
    if (profile_.size() < 2)
        return;
    computeRings();
}

void ProfileSweep::computeRings() {
    const std::size_t n = path_.size();
    rings_.reserve(n * profile_.size());
    const auto addRing = [&](const DCoordinate3d& at, const DCoordinate3d& side,
                             const DCoordinate3d& up, double sideFactor, double upFactor) {
        for (const DCoordinate2d& p : profile_)
            rings_.push_back(
                plus(at, plus(scaled(up, upFactor * p.y), scaled(side, sideFactor * p.x))));
    };

    DCoordinate3d side = initialSide(path_);
    DCoordinate3d direction = unitOr(minus(path_[1], path_[0]), xAxis);
    addRing(path_[0], side, cross(direction, side), 1, 1);

    // Set while the side runs against the mitre's left, after the path reversed.
    bool flipped = false;
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const DCoordinate3d incoming = direction;
        direction = unitOr(minus(path_[k + 1], path_[k]), xAxis);
        const DCoordinate3d mitre = unitOr(plus(incoming, direction), xAxis);
        DCoordinate3d newSide = isZero(minus(mitre, {0, 0, 1})) || isZero(minus(mitre, {0, 0, -1}))
                                    ? yAxis
                                    : leftOf(mitre);
        if (flipped)
            newSide = negated(newSide);
        if (opposite(newSide, side)) {
            newSide = negated(newSide);
            flipped = !flipped;
        }
        side = newSide;
        const DCoordinate3d up = cross(mitre, side);
        addRing(path_[k], side, up, stretchFactor(mitre, side, incoming),
                stretchFactor(mitre, up, incoming));
    }

    if (hasHorizontalPart(direction)) {
        const DCoordinate3d candidate = leftOf(direction);
        side = flipped != opposite(candidate, side) ? negated(candidate) : candidate;
    }
    addRing(path_[n - 1], side, cross(direction, side), 1, 1);
}

JtRef<JtTriStripSet> ProfileSweep::buildOpenShape() const {
    JtRef<JtTriStripSet> shape(new JtTriStripSet);
    if (!rings_.empty()) {
        TopoMeshWriteLock lock(shape->mesh());
        addSides(lock);
    }
    return shape;
}

JtRef<JtTriStripSet> ProfileSweep::buildClosedShape() const {
    JtRef<JtTriStripSet> shape(new JtTriStripSet);
    if (!rings_.empty()) {
        TopoMeshWriteLock lock(shape->mesh());
        addSides(lock);
        addCaps(lock);
    }
    return shape;
}

void ProfileSweep::addSides(const TopoMeshWriteLock& lock) const {
    const std::size_t a = profile_.size();
    const std::size_t g = path_.size();
    const std::size_t quadsPerRing = a - 1;
    // Corner c of quad (r, k): q0 ring r point k, q1 ring r+1 point k, q2 ring r point k+1,
    // q3 ring r+1 point k+1.
    const auto corner = [&](std::size_t r, std::size_t k, int c) {
        return 4 * (r * quadsPerRing + k) + static_cast<std::size_t>(c);
    };
    std::vector<DCoordinate3d> positions(4 * (g - 1) * quadsPerRing);
    std::vector<DCoordinate3d> normals(positions.size());
    for (std::size_t r = 0; r + 1 < g; ++r)
        for (std::size_t k = 0; k < quadsPerRing; ++k) {
            const DCoordinate3d q[4] = {vertex(r, k), vertex(r + 1, k), vertex(r, k + 1),
                                        vertex(r + 1, k + 1)};
            const DCoordinate3d normal = cross(minus(q[1], q[0]), minus(q[2], q[0]));
            for (int c = 0; c < 4; ++c) {
                positions[corner(r, k, c)] = q[c];
                normals[corner(r, k, c)] = normal;
            }
        }

    const auto shareAcrossProfile = [&](std::size_t before, std::size_t after) {
        for (std::size_t r = 0; r + 1 < g; ++r) {
            shareNormal(normals, corner(r, before, 2), corner(r, after, 0));
            shareNormal(normals, corner(r, before, 3), corner(r, after, 1));
        }
    };
    for (std::size_t k = 0; k + 2 < a; ++k)
        if (isSmoothJoint(profile_[k], profile_[k + 1], profile_[k + 2]))
            shareAcrossProfile(k, k + 1);
    // Only a closed profile has a joint at its first point, the point before it being the one
    // before its repeat at the end.
    if (a > 2 && coincide(profile_.front(), profile_.back()) &&
        isSmoothJoint(profile_[a - 2], profile_[0], profile_[1]))
        shareAcrossProfile(a - 2, 0);
    for (std::size_t r = 0; r + 2 < g; ++r)
        if (isSmoothJoint(path_[r], path_[r + 1], path_[r + 2]))
            for (std::size_t k = 0; k < quadsPerRing; ++k) {
                shareNormal(normals, corner(r, k, 1), corner(r + 1, k, 0));
                shareNormal(normals, corner(r, k, 3), corner(r + 1, k, 2));
            }

    JtTopoMesh& mesh = lock.mesh();
    JtTopoMesh::Vertex vertex;
    vertex.color = packMeshColor(sweepColor);
    std::int32_t quad[4];
    for (std::size_t i = 0; i < positions.size(); ++i) {
        vertex.position = meshFloats(positions[i]);
        vertex.normal = meshFloats(normals[i]);
        quad[i % 4] = mesh.addVertex(lock.lock(), vertex);
        if (i % 4 == 3)
            mesh.addPrimitive(lock.lock(), quad);
    }
}

void ProfileSweep::addCaps(const TopoMeshWriteLock& lock) const {
    std::size_t c = profile_.size();
    if (coincide(profile_.front(), profile_.back()))
        --c;
    if (c < 3)
        return;
    const std::span<const DCoordinate2d> chain(profile_.data(), c);
    if (chainCrossesItself(chain))
        return;
    const bool reversed = turnSum(chain) < 0;
    std::vector<DCoordinate2d> polygon(chain.begin(), chain.end());
    if (reversed)
        std::reverse(polygon.begin(), polygon.end());
    std::vector<TriangleIndices> triangles;
    if (!triangulatePolygon(polygon, triangles))
        return;

    const auto profilePoint = [&](int j) {
        return reversed ? c - 1 - static_cast<std::size_t>(j) : static_cast<std::size_t>(j);
    };
    const std::size_t last = path_.size() - 1;
    for (const TriangleIndices& t : triangles) {
        const DCoordinate3d v0 = vertex(0, profilePoint(t[0]));
        const DCoordinate3d v1 = vertex(0, profilePoint(t[1]));
        const DCoordinate3d v2 = vertex(0, profilePoint(t[2]));
        addTriangle(lock, v0, v1, v2, normalisedOrSelf(cross(minus(v0, v2), minus(v0, v1))),
                    sweepColor);
    }
    for (const TriangleIndices& t : triangles) {
        const DCoordinate3d v0 = vertex(last, profilePoint(t[0]));
        const DCoordinate3d v1 = vertex(last, profilePoint(t[1]));
        const DCoordinate3d v2 = vertex(last, profilePoint(t[2]));
        addTriangle(lock, v0, v1, v2, normalisedOrSelf(cross(minus(v0, v1), minus(v0, v2))),
                    sweepColor);
    }
}
