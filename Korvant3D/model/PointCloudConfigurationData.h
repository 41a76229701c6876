// The point cloud a network shows: the file it comes from, where it stands and how it turns.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/AxisRotation.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <string>

class ObjFileReader;
class ObjFileWriter;

struct KORVANT_3D_API PointCloudConfigurationData {
    std::u16string path;
    DCoordinate3d position{0, 0, 0};
    AxisRotation rotation;

    // Texts older than Common 1.7.1.1 hold the turn as one angle in degrees about the default
    // axis.
    void writeTo(ObjFileWriter& writer) const;
    bool readFrom(ObjFileReader& reader);
    // The path without regard to letter case.
    bool operator==(const PointCloudConfigurationData& other) const;
};
