// The attribute kind of a whole number (mirroring, the side a unit attaches to).
#pragma once

#include "Korvant3D/model/ValueAttribute.h"

#include <cstdint>

class KORVANT_3D_API Attribute_Int final : public ValueAttribute<Attribute_Int, std::int32_t> {
public:
    static XQHRuntimeClass myClass;
    static std::int32_t defaultValue() { return 0; }
    static void writeValue(ObjFileWriter& writer, const std::int32_t& value);
    static bool readValue(ObjFileReader& reader, std::int32_t& value);

    using ValueAttribute::ValueAttribute;
};
