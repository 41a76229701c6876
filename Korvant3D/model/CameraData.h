// A viewpoint: where a camera stood and how it was turned, which object its window showed and
// where that window lay on the screen; also a named camera mark. The element of the viewpoint
// lists of a model's root.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <cstdint>
#include <string>

class ObjFileReader;
class ObjFileWriter;

struct KORVANT_3D_API CameraData {
    std::int32_t windowMode = 0;
    DCoordinate3d position;
    // Angles about x, y and z; the y angle is neither stored nor shown.
    DCoordinate3d rotation;
    std::int32_t windowTop = 0;
    std::int32_t windowLeft = 0;
    std::int32_t windowBottom = 0;
    std::int32_t windowRight = 0;
    // 0 is the topmost of the saved windows.
    std::int32_t zOrder = 0;
    std::string name;
    // Relative to the root; empty for the root.
    std::string scenePath;

    bool operator==(const CameraData&) const = default;

    // The position as a vector, the z and x angles, the scene path and the name, the window
    // rectangle, mode and stacking place.
    void writeTo(ObjFileWriter& writer) const;
    // In the form of the text's 3D data version, older camera placements converted.
    bool readFrom(ObjFileReader& reader);
};
