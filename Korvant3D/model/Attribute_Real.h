// The attribute kind of a real number (lengths, speeds, factors).
#pragma once

#include "Korvant3D/model/ValueAttribute.h"

class KORVANT_3D_API Attribute_Real final : public ValueAttribute<Attribute_Real, double> {
public:
    static XQHRuntimeClass myClass;
    static double defaultValue() { return 0; }
    static void writeValue(ObjFileWriter& writer, const double& value);
    static bool readValue(ObjFileReader& reader, double& value);

    using ValueAttribute::ValueAttribute;
};
