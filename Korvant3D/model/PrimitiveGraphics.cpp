#include "Korvant3D/model/PrimitiveGraphics.h"

#include "Korvant3D/scene/BoxCreationParameters.h"
#include "Korvant3D/scene/IndexedSetRecords.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"

#include <cmath>

namespace {

bool isFinite(const DCoordinate3d& size) {
    return std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z);
}

} // namespace

JtRef<JtNode> PrimitiveGraphics::createPGCuboid(const DCoordinate3d& size) {
    return isFinite(size) ? JtRef<JtNode>(createBoxPrimitive(size)) : JtRef<JtNode>();
}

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

JtRef<JtNode> PrimitiveGraphics::createPGFrustum(double bottomRadius, double topRadius,
                                                 double height, double wallThickness) {
    if (!std::isfinite(bottomRadius) || !std::isfinite(topRadius) || !std::isfinite(height) ||
        !std::isfinite(wallThickness))
        return {};
    if (wallThickness < 0)
        return createConePrimitive({0, 0, 0}, {0, 0, height}, bottomRadius, topRadius);
    return createTubeMesh(topRadius, bottomRadius, height, wallThickness, true, true, true);
}
