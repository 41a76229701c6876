// The graphics the facade's primitive operations add to an object: a toolkit box or sphere, a
// box generated from its creation parameters, which stay on it so that it can be edited again,
// a frustum, a mesh of indexed faces, or lines through indexed points.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "platform/jt/JtNode.h"

#include <cstdint>
#include <span>
#include <vector>

class KORVANT_3D_API PrimitiveGraphics {
public:
    // Null for measures that are no finite numbers.
    static JtRef<JtNode> createPGCuboid(const DCoordinate3d& size);
    static JtRef<JtNode> createPGBox(const DCoordinate3d& size);
    static JtRef<JtNode> createPGSphere(double radius);
    // The bottom radius, the top radius, the height and the wall's thickness: a hollow mesh
    // frustum, or with a negative thickness a solid toolkit one.
    static JtRef<JtNode> createPGFrustum(double bottomRadius, double topRadius, double height,
                                         double wallThickness);
    // Faces of the points by their indices, as triangle strips: in one colour (0x00BBGGRR), or
    // one colour a face.
    static JtRef<JtNode> createIndexedFaceSet(std::span<const DCoordinate3d> points,
                                              std::span<const std::vector<std::int32_t>> faces,
                                              std::int32_t colour);
    static JtRef<JtNode> createIndexedFaceSet(std::span<const DCoordinate3d> points,
                                              std::span<const std::vector<std::int32_t>> faces,
                                              std::span<const std::int32_t> colours);
    // Polylines through the points by their indices, in one colour (0x00BBGGRR); null when no
    // sequence has two points.
    static JtRef<JtNode> createIndexedLineSet(std::span<const DCoordinate3d> points,
                                              std::span<const std::vector<std::int32_t>> sequences,
                                              std::uint32_t colour);
};
