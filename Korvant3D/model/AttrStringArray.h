// The attribute kind of a list of texts.
#pragma once

#include "Korvant3D/model/ValueAttribute.h"

#include <string>
#include <vector>

class KORVANT_3D_API AttrStringArray final
    : public ValueAttribute<AttrStringArray, std::vector<std::string>> {
public:
    static XQHRuntimeClass myClass;
    static std::vector<std::string> defaultValue() { return {}; }
    static void writeValue(ObjFileWriter& writer, const std::vector<std::string>& value);
    static bool readValue(ObjFileReader& reader, std::vector<std::string>& value);

    static std::size_t valueHeapSize(const std::vector<std::string>& value) {
        return sizeof(value) + sizeof(value[0]) * value.capacity();
    }

    using ValueAttribute::ValueAttribute;

    // Drops the names the list does not hold, through the setter; true when one was dropped.
    // A list shared with the class stays as it is (false).
    bool retainNames(const std::vector<std::string>& names);
};
