// A record of older 3D parts that no setting holds any more: it is read and kept as it was.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <cfloat>
#include <cstdint>

class ObjFileReader;
class ObjFileWriter;

struct KORVANT_3D_API GraphicsData {
    DCoordinate3d minimum{DBL_MAX, DBL_MAX, DBL_MAX};
    DCoordinate3d maximum{-DBL_MAX, -DBL_MAX, -DBL_MAX};
    std::int32_t mode = 0;
    DCoordinate3d vectorA{0, 0, 0};
    DCoordinate3d vectorB{1, 1, 1};

    // The box is not written. Texts older than Common 1.6.6.2 hold the mode as one character,
    // those older than 1.6.4.2 one number in place of the second vector.
    void writeTo(ObjFileWriter& writer) const;
    bool readFrom(ObjFileReader& reader);
    bool operator==(const GraphicsData& other) const {
        return mode == other.mode && vectorA == other.vectorA && vectorB == other.vectorB;
    }
};
