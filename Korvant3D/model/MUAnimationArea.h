// The area of an object on which moving units are shown: its centre and size in the stored
// form, the turn of the units on it, whether it is used and its plane (0 side wall, 1 front
// wall, 2 floor).
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/AxisRotation.h"
#include "Korvant3D/scene/DCoordinate2d.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <cstdint>

class ObjFileReader;
class ObjFileWriter;

struct KORVANT_3D_API MUAnimationArea {
    static constexpr std::uint8_t floor = 2;

    DCoordinate3d relativeCenter{0, 0, 1};
    DCoordinate2d relativeSize{1, 1};
    AxisRotation muRotation;
    bool enabled = false;
    std::uint8_t orientation = floor;

    void writeTo(ObjFileWriter& writer) const;
    // A plane other than the three is a damaged text.
    bool readFrom(ObjFileReader& reader);
    bool operator==(const MUAnimationArea&) const = default;
};
