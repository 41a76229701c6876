// The attribute kind of a switch.
#pragma once

#include "Korvant3D/model/ValueAttribute.h"

// Gives ValueAttribute the value type bool, an off default and the text form of the value; the
// constructors are those of the base.
class KORVANT_3D_API Attribute_Bool final : public ValueAttribute<Attribute_Bool, bool> {
public:
    static XQHRuntimeClass myClass;
    static bool defaultValue() { return false; }
    static void writeValue(ObjFileWriter& writer, const bool& value);
    static bool readValue(ObjFileReader& reader, bool& value);

    using ValueAttribute::ValueAttribute;
};
