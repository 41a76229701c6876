/*
 * Builds scene nodes for simple solids, indexed faces and indexed lines by passing the caller's
 * input on to shared mesh and node builders. The functions are static and keep nothing between
 * calls, so the returned reference is what holds the new node. Cuboid, sphere and frustum test
 * their measures for finite numbers first and give null otherwise, while the face and line sets go
 * through an intermediate record.
 */
#include "Korvant3D/model/PrimitiveGraphics.h"

#include "Korvant3D/scene/BoxCreationParameters.h"
#include "Korvant3D/scene/IndexedSetRecords.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"

#include <array>
#include <cmath>

namespace {

bool isFinite(const DCoordinate3d& size) {
    return std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z);
}

} // namespace

JtRef<JtNode> PrimitiveGraphics::createPGCuboid(const DCoordinate3d& size) {
    return isFinite(size) ? JtRef<JtNode>(createBoxPrimitive(size)) : JtRef<JtNode>();
}

// The parameters are attached to the box they generated; when no graphic comes out there is
// nothing to attach them to, and null is returned.
JtRef<JtNode> PrimitiveGraphics::createPGBox(const DCoordinate3d& size) {
    const JtRef<BoxCreationParameters> parameters(
        new BoxCreationParameters({size.x, size.y, size.z}));
    JtRef<JtTriStripSet> box = parameters->createGraphic();
    if (box)
        setGraphicCreationParameters(*box, parameters.get());
    return box;
}

JtRef<JtNode> PrimitiveGraphics::createPGSphere(double radius) {
    return std::isfinite(radius) ? JtRef<JtNode>(createSpherePrimitive(radius)) : JtRef<JtNode>();
}

JtRef<JtNode>
PrimitiveGraphics::createIndexedFaceSet(std::span<const DCoordinate3d> points,
                                        std::span<const std::vector<std::int32_t>> faces,
                                        std::int32_t colour) {
    return createFaceSet(buildFaceSetOneColour(points, faces, colour));
}

JtRef<JtNode>
PrimitiveGraphics::createIndexedFaceSet(std::span<const DCoordinate3d> points,
                                        std::span<const std::vector<std::int32_t>> faces,
                                        std::span<const std::int32_t> colours) {
    return createFaceSet(buildFaceSetColours(points, faces, colours));
}

JtRef<JtNode>
PrimitiveGraphics::createIndexedLineSet(std::span<const DCoordinate3d> points,
                                        std::span<const std::vector<std::int32_t>> sequences,
                                        std::uint32_t colour) {
    const LineSetRecord record = buildLineSet(points, sequences, static_cast<std::int32_t>(colour));
    std::vector<std::array<DCoordinate3d, 2>> segments;
    // A sequence breaks at an index of no point, as it does between two sequences.
    const auto isPoint = [&record](std::int32_t index) {
        // The sign is tested first, because a negative index cast to std::size_t would become a
        // huge number.
        return index >= 0 && static_cast<std::size_t>(index) < record.vertices.size();
    };
    // Pairs each index with its successor: with five points, 0, 1, 2, -1, 3, 4 gives the segments
    // 0-1, 1-2 and 3-4, since both pairs touching -1 fail the test. Comparing i + 1 with the size
    // keeps an empty list from wrapping, as size - 1 would.
    for (std::size_t i = 0; i + 1 < record.indices.size(); ++i) {
        const std::int32_t from = record.indices[i];
        const std::int32_t to = record.indices[i + 1];
        if (isPoint(from) && isPoint(to))
            segments.push_back({record.vertices[static_cast<std::size_t>(from)],
                                record.vertices[static_cast<std::size_t>(to)]});
    }
    // Decided before any node is made, so a lone index gives null and not an empty line set.
    if (segments.empty())
        return {};
    JtRef<JtNode> lines(createSegmentSet(segments));
    NodeMaterialRecord material;
    material.diffuse = colour;
    // The emissive part shows the colour whatever the lights do.
    material.emissive = colour;
    setNodeMaterial(*lines, createJtMaterial(material).get());
    return lines;
}

JtRef<JtNode> PrimitiveGraphics::createPGFrustum(double bottomRadius, double topRadius,
                                                 double height, double wallThickness) {
    if (!std::isfinite(bottomRadius) || !std::isfinite(topRadius) || !std::isfinite(height) ||
        !std::isfinite(wallThickness))
        return {};
    // Only a thickness below 0 makes the solid; exactly 0 still goes to the tube mesh.
    if (wallThickness < 0)
        return createConePrimitive({0, 0, 0}, {0, 0, height}, bottomRadius, topRadius);
    // The top radius is passed first here, the reverse of this function's own order and of the
    // cone call above.
    return createTubeMesh(topRadius, bottomRadius, height, wallThickness, true, true, true);
}
