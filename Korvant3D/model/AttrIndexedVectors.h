// The attribute kind of an older list of named point lists, read from older files and taken
// over by the objects into their animation lists.
#pragma once

#include "Korvant3D/model/NamedPointList.h"
#include "Korvant3D/model/ValueAttribute.h"

#include <vector>

class KORVANT_3D_API AttrIndexedVectors final
    : public ValueAttribute<AttrIndexedVectors, std::vector<NamedPointList>> {
public:
    static XQHRuntimeClass myClass;
    static std::vector<NamedPointList> defaultValue() { return {}; }
    static void writeValue(ObjFileWriter& writer, const std::vector<NamedPointList>& value);
    static bool readValue(ObjFileReader& reader, std::vector<NamedPointList>& value);

    using ValueAttribute::ValueAttribute;
};
