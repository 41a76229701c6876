// The attribute kind of an older list of named point records, read from older files and taken
// over by the objects into their animation lists.
#pragma once

#include "Korvant3D/model/NamedVector.h"
#include "Korvant3D/model/ValueAttribute.h"

#include <vector>

class KORVANT_3D_API AttrIndexedVector final
    : public ValueAttribute<AttrIndexedVector, std::vector<NamedVector>> {
public:
    static XQHRuntimeClass myClass;
    static std::vector<NamedVector> defaultValue() { return {}; }
    static void writeValue(ObjFileWriter& writer, const std::vector<NamedVector>& value);
    static bool readValue(ObjFileReader& reader, std::vector<NamedVector>& value);

    using ValueAttribute::ValueAttribute;
};
