/*
 * Builds the basic shapes that graphics are put together from: triangle meshes, line sets, and
 * solids held as primitives such as boxes and cones. The mesh builders create a shape, hold a
 * write lock on its mesh while faces are added, and return it. The add functions take that lock
 * from the caller and never lock themselves, so several of them can fill one mesh, as
 * createTubeMesh does. Flat faces come together in addMeshPrimitive, while the mantle and the
 * textured quad write their vertices themselves, because these differ in normal or texture
 * coordinate.
 */
#include "Korvant3D/scene/PrimitiveMeshes.h"

#include "Korvant3D/scene/IndexedSetRecords.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/SaturatedFloat.h"
#include "Korvant3D/scene/TopoMeshWriteLock.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "platform/jt/JtTexImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>
#include <vector>

namespace vec = VectorArithmetic;

namespace {

// 32 steps make a full turn. Mantles and caps share this step, so their corners meet along the
// rim.
constexpr double meshAngleStep = std::numbers::pi / 16;
// One column more than there are steps: the last lies at the full turn, over the first, and closes
// the strip.
constexpr int mantleColumns = 33;

} // namespace

std::array<float, 3> meshFloats(const DCoordinate3d& p) {
    return {saturatedFloat(p.x), saturatedFloat(p.y), saturatedFloat(p.z)};
}

// Red goes into the low byte, then green, then blue, and the top byte stays 0. Channels outside 0
// to 1 are clamped first, so none spills into its neighbour: {1, 0.5, 0} becomes 0x0080FF.
std::uint32_t packMeshColor(const MeshColor& color) {
    std::uint32_t packed = 0;
    for (int channel = 0; channel < 3; ++channel) {
        const double value = std::clamp(color[channel], 0.0, 1.0);
        packed |= static_cast<std::uint32_t>(std::lround(value * 255)) << (8 * channel);
    }
    return packed;
}

namespace {

// The primitive's vertices, all with the one normal and colour.
template <std::size_t N>
void addMeshPrimitive(const TopoMeshWriteLock& lock, const std::array<DCoordinate3d, N>& corners,
                      const DCoordinate3d& normal, const MeshColor& color) {
    // Each face gets vertices of its own, even where it touches another, so that every face keeps
    // its flat normal and edges stay sharp.
    JtTopoMesh::Vertex vertex;
    vertex.normal = meshFloats(normal);
    vertex.color = packMeshColor(color);
    std::array<std::int32_t, N> indices{};
    for (std::size_t i = 0; i < N; ++i) {
        vertex.position = meshFloats(corners[i]);
        indices[i] = lock.mesh().addVertex(lock.lock(), vertex);
    }
    lock.mesh().addPrimitive(lock.lock(), indices);
}

// The angle starts at +y and turns towards +x, which is clockwise seen from above: angle 0 gives
// (0, radius), a quarter turn gives (radius, 0).
DCoordinate3d meshRingPoint(double radius, double angle, double z) {
    return {radius * std::sin(angle), radius * std::cos(angle), z};
}

} // namespace

void addTriangle(const TopoMeshWriteLock& lock, const DCoordinate3d& a, const DCoordinate3d& b,
                 const DCoordinate3d& c, const DCoordinate3d& normal, const MeshColor& color) {
    addMeshPrimitive<3>(lock, {a, b, c}, normal, color);
}

// The corners go in strip order, not around the outline: d lies opposite a, as in (0,0), (1,0),
// (0,1), (1,1). Passing them around the outline would fold the quad over itself.
void addQuad(const TopoMeshWriteLock& lock, const DCoordinate3d& a, const DCoordinate3d& b,
             const DCoordinate3d& c, const DCoordinate3d& d, const DCoordinate3d& normal,
             const MeshColor& color) {
    addMeshPrimitive<4>(lock, {a, b, c, d}, normal, color);
}

namespace {

// The unit normal of the quad over o, u and v; +z when the corners lie on one line.
DCoordinate3d quadNormal(const DCoordinate3d& o, const DCoordinate3d& u, const DCoordinate3d& v) {
    using namespace VectorArithmetic;
    // Points to the side from which o, u, v run counter-clockwise, so swapping u and v turns the
    // face over.
    const DCoordinate3d normal = cross(minus(u, o), minus(v, o));
    const double size = length(normal);
    return size > 0 ? scaled(normal, 1 / size) : DCoordinate3d{0, 0, 1};
}

void addSpannedQuad(const TopoMeshWriteLock& lock, const std::array<DCoordinate3d, 3>& corners,
                    const MeshColor& color) {
    using namespace VectorArithmetic;
    const auto& [o, u, v] = corners;
    // Three corners are enough: the fourth is u + v - o, so (0,0,0), (1,0,0) and (0,1,0) are
    // completed by (1,1,0).
    addQuad(lock, o, u, v, minus(plus(u, v), o), quadNormal(o, u, v), color);
}

} // namespace

// a is the corner shared by both sides; b and c are its neighbours, and their order decides where
// the face looks. The lock is declared after the shape and is therefore released before the local
// reference goes.
JtRef<JtTriStripSet> createParallelogram(const DCoordinate3d& a, const DCoordinate3d& b,
                                         const DCoordinate3d& c, const MeshColor& color) {
    JtRef<JtTriStripSet> shape(new JtTriStripSet);
    const TopoMeshWriteLock lock(shape->mesh());
    addSpannedQuad(lock, {a, b, c}, color);
    return shape;
}

// Exactly two measures have to be positive and the third exactly 0; the result is null for
// everything else, including negative or non-finite measures. The plate starts at the origin and
// is not centred: {2, 3, 0} covers x from 0 to 2 and y from 0 to 3.
JtRef<JtTriStripSet> createPlate(const DCoordinate3d& extent) {
    using namespace VectorArithmetic;
    const std::array<double, 3> measures = {extent.x, extent.y, extent.z};
    std::array<DCoordinate3d, 2> sides{};
    int spanned = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const double measure = measures[static_cast<std::size_t>(axis)];
        if (!std::isfinite(measure) || measure < 0)
            return nullptr;
        if (measure == 0)
            continue;
        // A third positive measure would make a box, not a plate.
        if (spanned == 2)
            return nullptr;
        std::array<double, 3> side{};
        side[static_cast<std::size_t>(axis)] = measure;
        // The sides are kept in axis order, so {2, 0, 3} yields one along x and one along z.
        sides[static_cast<std::size_t>(spanned++)] = {side[0], side[1], side[2]};
    }
    if (spanned != 2)
        return nullptr;
    const DCoordinate3d origin{0, 0, 0};
    const DCoordinate3d& a = sides[0];
    const DCoordinate3d& b = sides[1];
    const DCoordinate3d facing = scaled(cross(a, b), 1 / length(cross(a, b)));
    JtRef<JtTriStripSet> shape(new JtTriStripSet);
    const TopoMeshWriteLock lock(shape->mesh());
    addQuad(lock, origin, a, b, plus(a, b), facing, meshGrey);
    // The same rectangle again with a and b exchanged and the normal reversed, so that the plate
    // has a face to either side.
    addQuad(lock, origin, b, a, plus(a, b), scaled(facing, -1), meshGrey);
    return shape;
}

JtRef<JtTriStripSet> createQuadMesh(const DCoordinate3d& o, const DCoordinate3d& u,
                                    const DCoordinate3d& v) {
    JtRef<JtTriStripSet> shape(new JtTriStripSet);
    const TopoMeshWriteLock lock(shape->mesh());
    addSpannedQuad(lock, {o, u, v}, meshGrey);
    return shape;
}

JtRef<JtTriStripSet> createTexturedQuad(const DCoordinate3d& o, const DCoordinate3d& u,
                                        const DCoordinate3d& v, const JtRef<JtTexImage>& texture,
                                        double su, double sv) {
    using namespace VectorArithmetic;
    JtRef<JtTriStripSet> shape(new JtTriStripSet);
    // Set to per vertex because each corner carries a texture coordinate of its own.
    shape->setBindings({JtVertexShape::Binding::PerVertex, JtVertexShape::Binding::PerVertex,
                        JtVertexShape::Binding::PerVertex});
    {
        const TopoMeshWriteLock lock(shape->mesh());
        // The coordinate at the far end is the repeat count: with su = 3 it runs from 0 to 3 along
        // the side from o to u, which is three pictures on a repeating texture.
        const auto repeatU = static_cast<float>(su);
        const auto repeatV = static_cast<float>(sv);
        const std::array<std::pair<DCoordinate3d, std::array<float, 2>>, 4> corners = {
            {{o, {0, 0}},
             {u, {repeatU, 0}},
             {v, {0, repeatV}},
             {minus(plus(u, v), o), {repeatU, repeatV}}}};
        JtTopoMesh::Vertex vertex;
        vertex.normal = meshFloats(quadNormal(o, u, v));
        // White, so that a texture multiplied with the vertex colour keeps its own colours.
        vertex.color = packMeshColor({1, 1, 1});
        std::array<std::int32_t, 4> indices{};
        for (std::size_t i = 0; i < corners.size(); ++i) {
            vertex.position = meshFloats(corners[i].first);
            vertex.uv = corners[i].second;
            indices[i] = lock.mesh().addVertex(lock.lock(), vertex);
        }
        lock.mesh().addPrimitive(lock.lock(), indices);
    }
    // Appended after the block above has released the mesh lock. Without a texture the quad stays
    // plain white.
    if (texture)
        shape->appendAttribute(texture);
    return shape;
}

// A floor facing down at z = 0, and for each wall an outer face and a flat rim of the wall's
// thickness at the top. Inner wall faces are not made. The corner order of each face is chosen so
// that its normal points outwards, or up for the rims.
JtRef<JtTriStripSet> createTrayPrimitive(const DCoordinate3d& size, double wallThickness,
                                         std::int32_t flags) {
    const double x = size.x / 2;
    const double y = size.y / 2;
    const double z = size.z;
    const double t = wallThickness;
    struct Wall {
        std::uint32_t leftOutBit;
        std::array<DCoordinate3d, 3> outer;
        std::array<DCoordinate3d, 3> rim;
    };
    // Bit 28 leaves out the wall at -x, bit 29 the one at +x, bit 30 at +y and bit 31 at -y. Each
    // rim runs the full length of its side, so a wall left out does not shorten its neighbours.
    const std::array<Wall, 4> walls = {{
        {1u << 28,
         {{{-x, -y, 0}, {-x, -y, z}, {-x, y, 0}}},
         {{{-x, -y, z}, {-x + t, -y, z}, {-x, y, z}}}},
        {1u << 29,
         {{{x, -y, 0}, {x, y, 0}, {x, -y, z}}},
         {{{x - t, -y, z}, {x, -y, z}, {x - t, y, z}}}},
        {1u << 30,
         {{{-x, y, 0}, {-x, y, z}, {x, y, 0}}},
         {{{-x, y - t, z}, {x, y - t, z}, {-x, y, z}}}},
        {1u << 31,
         {{{-x, -y, 0}, {x, -y, 0}, {-x, -y, z}}},
         {{{-x, -y, z}, {x, -y, z}, {-x, -y + t, z}}}},
    }};
    // Unsigned, since bit 31 is the sign bit of the parameter. As an example, 0x90FF0000 has bits
    // 28 and 31 set, so the walls at -x and -y are missing and the colour is 0xFF0000.
    const auto bits = static_cast<std::uint32_t>(flags);
    JtRef<JtTriStripSet> shape(new JtTriStripSet);
    {
        const TopoMeshWriteLock lock(shape->mesh());
        addSpannedQuad(lock, {{{-x, -y, 0}, {-x, y, 0}, {x, -y, 0}}}, {1, 1, 1});
        for (const Wall& wall : walls) {
            if (bits & wall.leftOutBit)
                continue;
            addSpannedQuad(lock, wall.outer, {1, 1, 1});
            addSpannedQuad(lock, wall.rim, {1, 1, 1});
        }
    }
    // The vertices are white and the colour sits on the node; bits 24 to 31 are masked off because
    // they do not belong to it.
    setNodeColor(*shape, bits & 0xFFFFFF);
    return shape;
}

JtRef<JtLineStripSet> createSegmentSet(std::span<const std::array<DCoordinate3d, 2>> segments) {
    JtRef<JtLineStripSet> set(new JtLineStripSet);
    set->setBindings(
        {JtVertexShape::Binding::None, JtVertexShape::Binding::None, JtVertexShape::Binding::None});
    // One primitive per segment, so separate segments are not joined to each other.
    for (const std::array<DCoordinate3d, 2>& segment : segments) {
        const std::array<JtPrimitiveList::Triple, 2> ends{meshFloats(segment[0]),
                                                          meshFloats(segment[1])};
        set->addPrimitive({ends, {}, {}, {}});
    }
    return set;
}

JtRef<JtLineStripSet> createPolyline(const PolylinePoints& points, std::uint32_t color) {
    JtRef<JtLineStripSet> set(new JtLineStripSet);
    set->setBindings(
        {JtVertexShape::Binding::None, JtVertexShape::Binding::None, JtVertexShape::Binding::None});
    // Without points the set has no primitive but still gets its colour, so the caller receives a
    // node and not null.
    if (!points.empty()) {
        std::vector<JtPrimitiveList::Triple> vertices;
        vertices.reserve(points.size());
        for (const std::vector<double>& point : points)
            vertices.push_back(meshFloats(pointOfEntry(point)));
        set->addPrimitive({vertices, {}, {}, {}});
    }
    setNodeColor(*set, color);
    return set;
}

// A vertical line from the point to the plane z = 0: (1, 2, 5) is joined to (1, 2, 0).
JtRef<JtLineStripSet> createDropLine(const DCoordinate3d& point, std::uint32_t color) {
    return createPolyline({{point.x, point.y, point.z}, {point.x, point.y, 0}}, color);
}

namespace {

constexpr MeshColor markerRed{0.7, 0.1, 0.1};

// Four faces over the apex at the origin: the two side normals are the cross products as they
// come, the other two fixed.
JtRef<JtTriStripSet> createMarker(const DCoordinate3d& p1, const DCoordinate3d& p2,
                                  const DCoordinate3d& p3) {
    using namespace VectorArithmetic;
    const DCoordinate3d apex{0, 0, 0};
    JtRef<JtTriStripSet> shape(new JtTriStripSet);
    const TopoMeshWriteLock lock(shape->mesh());
    addTriangle(lock, apex, p2, p1, {-1, 0, 0}, markerRed);
    addTriangle(lock, apex, p1, p3, cross(p1, p3), markerRed);
    addTriangle(lock, apex, p3, p2, cross(p3, p2), markerRed);
    addTriangle(lock, p2, p3, p1, {0, 0, 1}, markerRed);
    return shape;
}

} // namespace

// The tip is at the origin; the opposite face lies at z = 0.5, is 0.2 wide across y and reaches
// out to x = 0.25.
JtRef<JtTriStripSet> createDirectionMarker() {
    return createMarker({0, 0.1, 0.5}, {0, -0.1, 0.5}, {0.25, 0, 0.5});
}

JtRef<JtTriStripSet> createSideMarker() {
    return createMarker({-0.5, 0, 0.05}, {-0.5, 0, -0.05}, {-0.5, -0.2, 0});
}

// The tip with radius 0 is at the origin, and the cone widens to 0.1 at z = 0.5.
JtRef<JtAggPrimSet> createPointerCone() {
    JtRef<JtAggPrimSet> cone = createConePrimitive({0, 0, 0}, {0, 0, 0.5}, 0, 0.1);
    setNodeColor(*cone, packMeshColor(markerRed));
    return cone;
}

// Centred in x and y and standing on z = 0, which callers count on when they place it.
JtRef<JtAggPrimSet> createBoxPrimitive(const DCoordinate3d& size) {
    JtRef<JtAggPrimSet> set(new JtAggPrimSet);
    const JtAggPrimSet::Point corner{-size.x / 2, -size.y / 2, 0};
    const JtAggPrimSet::Point opposite{size.x / 2, size.y / 2, size.z};
    JtAggPrimSet::Point min{};
    JtAggPrimSet::Point max{};
    // Sorted per axis, so that a negative measure still gives a proper box: a size.z of -2 covers
    // z from -2 to 0.
    for (int i = 0; i < 3; ++i) {
        min[i] = std::min(corner[i], opposite[i]);
        max[i] = std::max(corner[i], opposite[i]);
    }
    set->addBox(min, max, primitiveDefaultColor);
    return set;
}

JtRef<JtAggPrimSet> createCylinderPrimitive(double radius, double height) {
    JtRef<JtAggPrimSet> set(new JtAggPrimSet);
    set->addCylinder({0, 0, 0}, {0, 0, height}, radius, primitiveDefaultColor);
    return set;
}

JtRef<JtAggPrimSet> createConePrimitive(const DCoordinate3d& first, const DCoordinate3d& second,
                                        double firstRadius, double secondRadius) {
    JtRef<JtAggPrimSet> set(new JtAggPrimSet);
    set->addCone({first.x, first.y, first.z}, {second.x, second.y, second.z}, firstRadius,
                 secondRadius, primitiveDefaultColor);
    return set;
}

JtRef<JtAggPrimSet> createSpherePrimitive(double radius) {
    JtRef<JtAggPrimSet> set(new JtAggPrimSet);
    set->addSphere({0, 0, 0}, radius, primitiveDefaultColor);
    return set;
}

// One strip around the axis that alternates bottom and top vertices. Neighbouring quads share
// their vertices, so the mantle is shaded as round; the radii may differ, and either may be 0 for
// a cone.
void addConeMantle(const TopoMeshWriteLock& lock, double bottomRadius, double topRadius,
                   double height, double baseHeight) {
    // The chord for the normal is taken at the mean radius, because at a pointed end it would
    // shrink to nothing and leave no direction.
    const double middleRadius = (bottomRadius + topRadius) / 2;
    const std::uint32_t grey = packMeshColor(meshGrey);
    std::array<std::int32_t, 2 * mantleColumns> indices{};
    JtTopoMesh::Vertex vertex;
    vertex.color = grey;
    for (int k = 0; k < mantleColumns; ++k) {
        const double angle = k * meshAngleStep;
        const DCoordinate3d bottom = meshRingPoint(bottomRadius, angle, baseHeight);
        const DCoordinate3d top = meshRingPoint(topRadius, angle, baseHeight + height);
        const DCoordinate3d chord =
            vec::minus(meshRingPoint(middleRadius, angle + meshAngleStep, 0),
                       meshRingPoint(middleRadius, angle - meshAngleStep, 0));
        // Slant times chord points away from the axis: for a cone with bottom radius 1, top radius
        // 0 and height 1, the first column gets the direction (0, 1, 1) before it is normalised.
        vertex.normal =
            meshFloats(vec::normalisedOrSelf(vec::cross(vec::minus(top, bottom), chord)));
        vertex.position = meshFloats(bottom);
        indices[2 * k] = lock.mesh().addVertex(lock.lock(), vertex);
        vertex.position = meshFloats(top);
        indices[2 * k + 1] = lock.mesh().addVertex(lock.lock(), vertex);
    }
    lock.mesh().addPrimitive(lock.lock(), indices);
}

void addDiscCap(const TopoMeshWriteLock& lock, double radius, double height, bool facingUp) {
    // The fan starts from a point on the rim, not from the centre. Its first triangle, k = 1, has
    // two corners here and so no area.
    const DCoordinate3d anchor{0, radius, height};
    const DCoordinate3d normal{0, 0, facingUp ? 1.0 : -1.0};
    // Angles k π/16 for k = 1 … 33; counted in whole steps so that none is lost to rounding.
    for (int k = 1; k <= mantleColumns; ++k)
        addTriangle(lock, anchor, meshRingPoint(radius, k * meshAngleStep, height),
                    meshRingPoint(radius, (k - 1) * meshAngleStep, height), normal, meshGrey);
}

void addRingCap(const TopoMeshWriteLock& lock, double outerRadius, double innerRadius,
                double height, bool facingUp) {
    const DCoordinate3d normal{0, 0, facingUp ? 1.0 : -1.0};
    // Counted from +x and counter-clockwise, unlike meshRingPoint. A quarter turn is 8 whole
    // steps, so both still reach the same 32 places on the circle.
    const auto point = [height](double radius, int k) {
        const double angle = k * meshAngleStep;
        return DCoordinate3d{radius * std::cos(angle), radius * std::sin(angle), height};
    };
    // Quads between neighbouring corners, the last back to the first, so that no sector stays
    // open.
    constexpr int corners = 32;
    for (int k = 0; k < corners; ++k) {
        const int next = (k + 1) % corners;
        const DCoordinate3d o0 = point(outerRadius, k);
        const DCoordinate3d o1 = point(outerRadius, next);
        const DCoordinate3d i0 = point(innerRadius, k);
        const DCoordinate3d i1 = point(innerRadius, next);
        // The normal and the corner order change together: the triangles run counter-clockwise as
        // seen from the side the cap faces.
        if (facingUp) {
            addTriangle(lock, o0, o1, i1, normal, meshGrey);
            addTriangle(lock, o0, i1, i0, normal, meshGrey);
        } else {
            addTriangle(lock, o0, i1, o1, normal, meshGrey);
            addTriangle(lock, o0, i0, i1, normal, meshGrey);
        }
    }
}

// The parts are independent of each other, so a shape without caps is an open pipe, and one with
// no part chosen is an empty mesh.
JtRef<JtTriStripSet> createCylinderMesh(double radius, double height, bool withMantle,
                                        bool withTopCap, bool withBottomCap) {
    JtRef<JtTriStripSet> shape(new JtTriStripSet);
    TopoMeshWriteLock lock(shape->mesh());
    if (withMantle)
        addConeMantle(lock, radius, radius, height, 0);
    if (withTopCap)
        addDiscCap(lock, radius, height, true);
    if (withBottomCap)
        addDiscCap(lock, radius, 0, false);
    return shape;
}

void appendMeshPrimitives(JtTriStripSet& target, const JtTriStripSet& source,
                          const JtSquareMatrix<double, 4>& matrix) {
    // Read first and written after, so that a mesh added to itself takes no lock twice.
    std::vector<JtTopoMesh::Vertex> vertices;
    // Copies of the index lists, because the spans refer to the mesh and are used after the read
    // lock is gone.
    std::vector<std::vector<std::int32_t>> primitives;
    {
        const JtTopoMesh& mesh = source.mesh();
        auto reading = mesh.lockRead();
        for (int v = 0; v < mesh.numVertices(); ++v)
            vertices.push_back(mesh.vertex(v));
        for (int p = 0; p < mesh.numPrimitives(); ++p) {
            const std::span<const std::int32_t> indices = mesh.primitive(p);
            primitives.emplace_back(indices.begin(), indices.end());
        }
    }
    // The vector is a row on the left of the matrix. With w = 1 a position takes the translation
    // in the last row; with w = 0 a normal is turned but not moved.
    const auto through = [&](const std::array<float, 3>& v, double w) {
        const auto row = matrix.multVecLeft({v[0], v[1], v[2], w});
        return meshFloats({row[0], row[1], row[2]});
    };
    TopoMeshWriteLock lock(target.mesh());
    // Taken before anything is appended: when the target has 10 vertices, index 2 of the source
    // becomes 12. This counts on new vertices being numbered in the order they are added.
    const std::int32_t base = lock.mesh().numVertices();
    for (JtTopoMesh::Vertex vertex : vertices) {
        vertex.position = through(vertex.position, 1);
        vertex.normal = through(vertex.normal, 0);
        lock.mesh().addVertex(lock.lock(), vertex);
    }
    for (std::vector<std::int32_t>& indices : primitives) {
        for (std::int32_t& index : indices)
            index += base;
        lock.mesh().addPrimitive(lock.lock(), indices);
    }
}

namespace {

// Red in the low byte of 0x00BBGGRR.
MeshColor colourOf(std::int32_t packed) {
    const auto bits = static_cast<std::uint32_t>(packed);
    return {(bits & 0xFF) / 255.0, ((bits >> 8) & 0xFF) / 255.0, ((bits >> 16) & 0xFF) / 255.0};
}

} // namespace

// The index list is cut into faces at each -1, and each face is written as a fan from its first
// corner. The fan covers a face properly only if all of it can be seen from that corner, as in a
// convex one.
JtRef<JtTriStripSet> createFaceSet(const FaceSetRecord& record) {
    JtRef<JtTriStripSet> shape(new JtTriStripSet);
    const TopoMeshWriteLock lock(shape->mesh());
    // An index outside the list falls back to the first vertex, or to the origin when there are
    // none, so a bad record bends a face but never reads out of bounds.
    const auto vertex = [&record](std::int32_t index) {
        return index >= 0 && static_cast<std::size_t>(index) < record.vertices.size()
                   ? record.vertices[static_cast<std::size_t>(index)]
               : record.vertices.empty() ? DCoordinate3d{}
                                         : record.vertices.front();
    };
    std::size_t face = 0;
    std::vector<std::int32_t> run;
    const auto writeFace = [&] {
        if (run.size() >= 3) {
            const std::vector<std::int32_t>& colours = record.colours;
            // With a colour per face, faces beyond the last colour reuse it. For an empty list
            // size() - 1 wraps to a huge number, but the place is then not used, as the next line
            // chooses grey.
            const std::size_t place = record.colourMode == FaceSetRecord::oneColour
                                          ? 0
                                          : std::min(face, colours.size() - 1);
            const MeshColor colour = colours.empty() ? meshGrey : colourOf(colours[place]);
            const DCoordinate3d first = vertex(run[0]);
            // Corners 0, 1, 2, 3 become the triangles 0, 1, 2 and 0, 2, 3, each with a normal of
            // its own.
            for (std::size_t j = 1; j + 1 < run.size(); ++j) {
                const DCoordinate3d b = vertex(run[j]);
                const DCoordinate3d c = vertex(run[j + 1]);
                addTriangle(
                    lock, first, b, c,
                    vec::normalisedOrSelf(vec::cross(vec::minus(b, first), vec::minus(c, first))),
                    colour);
            }
            // Counted only for faces that are written: in 0 1 2 -1 3 4 -1 5 6 7 the run 3 4 is
            // dropped and 5 6 7 takes the second colour.
            ++face;
        }
        run.clear();
    };
    for (std::int32_t index : record.indices) {
        if (index == -1)
            writeFace();
        else
            run.push_back(index);
    }
    // The last face may lack its closing -1; after a closing one the run is empty and nothing is
    // added.
    writeFace();
    return shape;
}

// A round or conical tube standing on z = 0, the wall lying inside the given radii. Two kinds of
// node can come back: a cone primitive when the wall leaves no hollow, otherwise a mesh of the
// parts asked for.
JtRef<JtNode> createTubeMesh(double topRadius, double bottomRadius, double height,
                             double wallThickness, bool withMantle, bool withTopCap,
                             bool withBottomCap) {
    const double a = topRadius;
    const double b = bottomRadius;
    const double c = height;
    const double t = wallThickness;
    const double l = std::abs(b - a);
    // Wall thickness times slant length. With radii 0 and 3, height 4 and thickness 0.4, the slant
    // is 5, m is 2 and r is 0.5.
    const double m = t * std::sqrt(l * l + c * c);
    // The wall's width across the slanted mantle, measured horizontally.
    const double r = m / c;
    const double widest = std::max(a, b);
    // The wall reaches the axis at both ends, so the tube is solid. The primitive is closed all
    // round and can therefore stand in only when all three parts are wanted.
    if (withMantle && withTopCap && withBottomCap && widest <= r)
        return createConePrimitive({0, 0, 0}, {0, 0, c}, b, a);
    JtRef<JtTriStripSet> shape(new JtTriStripSet);
    const TopoMeshWriteLock lock(shape->mesh());
    if (withMantle) {
        addConeMantle(lock, b, a, c, 0);
        if (t > 0 && widest > r) {
            // Equal radii are handled first because the cases after it divide by l; here the inner
            // radius is simply a - t.
            if (l < 1e-6)
                addConeMantle(lock, a - t, a - t, c, 0);
            else if (b <= r)
                addConeMantle(lock, 0, a - r, c - m / l, m / l);
            else if (a <= r)
                addConeMantle(lock, b - r, 0, c - m / l, 0);
            else
                addConeMantle(lock, b - r, a - r, c, 0);
        }
    }
    // A wall without thickness has no end faces, so only the outer mantle remains.
    if (t > 0) {
        if (withTopCap && a > 0) {
            // Where the wall is as wide as the radius, the end is closed and gets a full disc.
            // Otherwise it gets a ring: a = 2 and r = 0.5 leave an opening of radius 1.5.
            if (a <= r)
                addDiscCap(lock, a, c, true);
            else
                addRingCap(lock, a, a - r, c, true);
        }
        if (withBottomCap && b > 0) {
            // The same choice at the lower end, facing down; an end that runs to a point has
            // radius 0 and gets no cap.
            if (b <= r)
                addDiscCap(lock, b, 0, false);
            else
                addRingCap(lock, b, b - r, 0, false);
        }
    }
    return shape;
}
