// The raw geometry the facade hands over for indexed face and line sets, flattened into the
// records the shape builders read: the vertices, one index list with -1 between two faces (or
// polylines), and the colour information.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <cstdint>
#include <span>
#include <vector>

using IndexRun = std::vector<std::int32_t>;

struct FaceSetRecord {
    // Colour mode: the first colour for the whole set, or one colour per face.
    static constexpr int oneColour = 1;
    static constexpr int colourPerFace = 0;

    std::vector<DCoordinate3d> vertices;
    std::vector<std::int32_t> indices;
    // 0x00BBGGRR each.
    std::vector<std::int32_t> colours;
    int colourMode = oneColour;
};

struct LineSetRecord {
    std::vector<DCoordinate3d> vertices;
    std::vector<std::int32_t> indices;
    std::int32_t colour = -1;
    double lineWidth = 1.0;
};

KORVANT_3D_API FaceSetRecord buildFaceSetOneColour(std::span<const DCoordinate3d> vertices,
                                                   std::span<const IndexRun> faces,
                                                   std::int32_t colour);
KORVANT_3D_API FaceSetRecord buildFaceSetColours(std::span<const DCoordinate3d> vertices,
                                                 std::span<const IndexRun> faces,
                                                 std::span<const std::int32_t> colours);
KORVANT_3D_API LineSetRecord buildLineSet(std::span<const DCoordinate3d> vertices,
                                          std::span<const IndexRun> polylines, std::int32_t colour);
