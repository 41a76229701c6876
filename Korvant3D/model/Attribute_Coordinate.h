// The attribute kind of a position or a size in three dimensions.
#pragma once

#include "Korvant3D/model/ValueAttribute.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

class KORVANT_3D_API Attribute_Coordinate final
    : public ValueAttribute<Attribute_Coordinate, DCoordinate3d> {
public:
    static XQHRuntimeClass myClass;
    static DCoordinate3d defaultValue() { return DCoordinate3d{}; }
    static void writeValue(ObjFileWriter& writer, const DCoordinate3d& value);
    static bool readValue(ObjFileReader& reader, DCoordinate3d& value);

    using ValueAttribute::ValueAttribute;
    // Also from a list of reals, as older blocks stored it: the items it has replace x, y, z.
    void assignFrom(const Attribute& other) override;
};
