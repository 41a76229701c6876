/*
 * Fills a record with vertices and faces and makes a node of it, or leaves the work to the shared
 * primitives. A face is a run of vertex numbers ended by -1, its corners counter-clockwise seen
 * from outside, so the undersides list theirs in reverse. The face loops compute vertex numbers
 * from the order in which the vertices were added, so the two must change together.
 */
#include "Korvant3D/scene/DisplayShapes.h"

#include "Korvant3D/scene/IndexedSetRecords.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

constexpr std::int32_t grey = 0xB3B3B3;
// A full circle is drawn with this many steps.
constexpr int circleSteps = 32;

void addFace(FaceSetRecord& record, std::initializer_list<std::int32_t> corners) {
    record.indices.insert(record.indices.end(), corners);
    record.indices.push_back(-1);
}

JtRef<JtNode> faceSet(FaceSetRecord& record) {
    record.colours = {grey};
    record.colourMode = FaceSetRecord::oneColour;
    return createFaceSet(record);
}

} // namespace

JtRef<JtNode> createBevelledBox(double x, double y, double z, double bevel) {
    // Written as negations so that NaN is refused along with zero and negative measures.
    if (!(x > 0) || !(y > 0) || !(z > 0))
        return nullptr;
    const double d = std::clamp(bevel, 0.0, std::min(x, y) / 2);
    FaceSetRecord record;
    // Bottom ring, the ring at half the height, the top ring: each counter-clockwise from
    // (-x, -y) seen from above.
    for (const auto& [halfX, halfY, height] :
         {std::array<double, 3>{x / 2, y / 2, 0}, std::array<double, 3>{x / 2, y / 2, z / 2},
          std::array<double, 3>{x / 2 - d, y / 2 - d, z}}) {
        record.vertices.push_back({-halfX, -halfY, height});
        record.vertices.push_back({halfX, -halfY, height});
        record.vertices.push_back({halfX, halfY, height});
        record.vertices.push_back({-halfX, halfY, height});
    }
    addFace(record, {3, 2, 1, 0});
    for (int ring = 0; ring < 2; ++ring)
        for (int side = 0; side < 4; ++side) {
            const int low = ring * 4 + side;
            // The last side closes on the ring's first corner: ring 1, side 3 gives 7, 4, 8, 11.
            const int next = ring * 4 + (side + 1) % 4;
            addFace(record, {low, next, next + 4, low + 4});
        }
    addFace(record, {8, 9, 10, 11});
    return faceSet(record);
}

JtRef<JtNode> createDownTriangle(double width, double thickness) {
    if (!(width > 0) || !(thickness > 0))
        return nullptr;
    const double half = width / 2;
    // The origin lies halfway between the upper edge and the tip: a width of 4 gives y from 1 down
    // to -1.
    const double rise = width / 4;
    FaceSetRecord record;
    for (const double z : {0.0, thickness}) {
        record.vertices.push_back({-half, rise, z});
        record.vertices.push_back({0, -rise, z});
        record.vertices.push_back({half, rise, z});
    }
    addFace(record, {0, 2, 1});
    addFace(record, {3, 4, 5});
    for (int side = 0; side < 3; ++side) {
        const int next = (side + 1) % 3;
        addFace(record, {side, next, next + 3, side + 3});
    }
    return faceSet(record);
}

JtRef<JtNode> createSectorPrism(double diameter, double startAngle, double endAngle,
                                double height) {
    if (!(diameter > 0) || !std::isfinite(startAngle) || !std::isfinite(endAngle) || !(height >= 0))
        return nullptr;
    const double radius = diameter / 2;
    const double sweep = endAngle - startAngle;
    // In proportion to the sweep, rounded up: a quarter circle takes 8 steps, 0.1 radians 1. The
    // minimum of 1 keeps the division by the steps defined for equal angles.
    const int steps = std::max(
        1, static_cast<int>(std::ceil(std::abs(sweep) / (2 * std::numbers::pi) * circleSteps)));
    FaceSetRecord record;
    // Centre below and above, then the rim points below and above in turn.
    record.vertices.push_back({0, 0, 0});
    record.vertices.push_back({0, 0, height});
    for (int k = 0; k <= steps; ++k) {
        const double angle = startAngle + sweep * k / steps;
        record.vertices.push_back({radius * std::cos(angle), radius * std::sin(angle), 0});
        record.vertices.push_back({radius * std::cos(angle), radius * std::sin(angle), height});
    }
    // The two centre points come first, so rim point 3 is number 8 below and 9 above.
    const auto rimBelow = [](int k) { return 2 + 2 * k; };
    addFace(record, {0, rimBelow(0), rimBelow(0) + 1, 1});
    // The rim points coincide here: more faces would have no area or repeat the wall.
    if (sweep == 0)
        return faceSet(record);
    for (int k = 0; k < steps; ++k) {
        addFace(record, {0, rimBelow(k + 1), rimBelow(k)});
        addFace(record, {1, rimBelow(k) + 1, rimBelow(k + 1) + 1});
        addFace(record, {rimBelow(k), rimBelow(k + 1), rimBelow(k + 1) + 1, rimBelow(k) + 1});
    }
    // The closing wall is listed the other way round from the first, since its outside is on the
    // other side.
    addFace(record, {0, 1, rimBelow(steps) + 1, rimBelow(steps)});
    return faceSet(record);
}

JtRef<JtNode> createSquareColumn(double side, double height) {
    if (height > 0)
        return createBoxPrimitive({side, side, height});
    // Also reached for negative and NaN heights: a single face, turned upwards.
    FaceSetRecord record;
    const double half = side / 2;
    record.vertices = {{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}};
    addFace(record, {0, 1, 2, 3});
    return faceSet(record);
}

JtRef<JtNode> createCylinderOrDisc(double radius, double height) {
    if (height >= 1e-6)
        return createCylinderPrimitive(radius, height);
    // Heights under the limit, negative ones included, are replaced by 0.
    return createCylinderMesh(radius, 0, false, true, false);
}

void colourNode(JtNode& node, std::uint32_t colour, double transparency) {
    NodeMaterialRecord record;
    // The record's other fields keep their defaults.
    record.diffuse = colour;
    record.transparency = transparency;
    setNodeMaterialAttribute(node, createJtMaterial(record));
}
