// The attribute kind of a rotation about an axis.
#pragma once

#include "Korvant3D/model/ValueAttribute.h"
#include "Korvant3D/scene/AxisRotation.h"

class KORVANT_3D_API Attribute_Rotation final
    : public ValueAttribute<Attribute_Rotation, AxisRotation> {
public:
    static XQHRuntimeClass myClass;
    static AxisRotation defaultValue() { return AxisRotation{}; }
    static void writeValue(ObjFileWriter& writer, const AxisRotation& value);
    static bool readValue(ObjFileReader& reader, AxisRotation& value);

    using ValueAttribute::ValueAttribute;
    // Also from a list of reals, as older blocks stored it: the angle, then the axis.
    void assignFrom(const Attribute& other) override;
};
