// Where the captions of a stationary object stand, how they turn and how large they are.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/AxisRotation.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

class ObjFileReader;
class ObjFileWriter;

struct KORVANT_3D_API CaptionSettings {
    bool enabled = false;
    DCoordinate3d position{0, 0, 0};
    AxisRotation rotation;
    DCoordinate3d scale{1, 1, 1};

    // The switch and the position; the rotation on a "Rotation" line unless its angle is 0, the
    // scale on a "Scale" line unless it is 1 everywhere. What is not there keeps its default.
    void writeTo(ObjFileWriter& writer) const;
    bool readFrom(ObjFileReader& reader);
    // All four fields: a record that differs only in rotation or scale must not pass for the
    // inherited one, or loading and assigning would drop it.
    bool operator==(const CaptionSettings& other) const;
};
