// The automatic appearance of a store: its form's one-character code, its width, depth and
// height in metres, and the materials of its storage area and its posts.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/Material.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

class ObjFileReader;
class ObjFileWriter;

struct KORVANT_3D_API StoreConfigurationData {
    // The form whose height scales the MU area's measure.
    static constexpr char scaledHeightType = '1';

    char storeType = '0';
    DCoordinate3d dimensions{2, 2, 1};
    Material storageAreaMaterial{0xFF8E886E, 0x008E886E, 0x33595959, 0};
    Material postMaterial{0xFFCC6633, 0x00CC6633, 0x33595959, 0};

    // The code as its raw character right behind the blank, the dimensions, eight words.
    void writeTo(ObjFileWriter& writer) const;
    bool readFrom(ObjFileReader& reader);
    bool operator==(const StoreConfigurationData&) const = default;
};
