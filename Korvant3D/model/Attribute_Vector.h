// The attribute kind of a list of real numbers.
#pragma once

#include "Korvant3D/model/ValueAttribute.h"

#include <vector>

class KORVANT_3D_API Attribute_Vector final
    : public ValueAttribute<Attribute_Vector, std::vector<double>> {
public:
    static XQHRuntimeClass myClass;
    static std::vector<double> defaultValue() { return {}; }
    static void writeValue(ObjFileWriter& writer, const std::vector<double>& value);
    static bool readValue(ObjFileReader& reader, std::vector<double>& value);

    static std::size_t valueHeapSize(const std::vector<double>& value) {
        return sizeof(value) + sizeof(value[0]) * value.capacity();
    }

    using ValueAttribute::ValueAttribute;
    // Exactly four items, missing ones 0, as older blocks are converted.
    void padToFour() {
        std::vector<double> padded = value();
        padded.resize(4);
        setQuietly(padded);
    }
};
