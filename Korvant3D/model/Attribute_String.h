// The attribute kind of a UTF-8 text (the name).
#pragma once

#include "Korvant3D/model/ValueAttribute.h"

#include <string>

class KORVANT_3D_API Attribute_String final : public ValueAttribute<Attribute_String, std::string> {
public:
    static XQHRuntimeClass myClass;
    static std::string defaultValue() { return {}; }

    using ValueAttribute::ValueAttribute;
};
