// The attribute kind of a list of groups of lists of reals.
#pragma once

#include "Korvant3D/model/ValueAttribute.h"

#include <vector>

class KORVANT_3D_API AttrVectorArrays final
    : public ValueAttribute<AttrVectorArrays, std::vector<std::vector<std::vector<double>>>> {
public:
    static XQHRuntimeClass myClass;
    static std::vector<std::vector<std::vector<double>>> defaultValue() { return {}; }
    static void writeValue(ObjFileWriter& writer,
                           const std::vector<std::vector<std::vector<double>>>& value);
    static bool readValue(ObjFileReader& reader,
                          std::vector<std::vector<std::vector<double>>>& value);

    // Adds the vector object and one group-sized slot per reserved entry. The operand of sizeof is
    // not evaluated, so value[0] is not accessed, and an empty list without capacity gives just
    // the size of the vector object.
    static std::size_t valueHeapSize(const std::vector<std::vector<std::vector<double>>>& value) {
        return sizeof(value) + sizeof(value[0]) * value.capacity();
    }

    using ValueAttribute::ValueAttribute;
};
