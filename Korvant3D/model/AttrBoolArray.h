// The attribute kind of a list of switches, one byte 0 or 1 each.
#pragma once

#include "Korvant3D/model/ValueAttribute.h"

#include <cstdint>
#include <vector>

// The list holds bytes rather than being a std::vector<bool>, so that readValue can bind a
// reference to an item and fill it in place.
class KORVANT_3D_API AttrBoolArray final
    : public ValueAttribute<AttrBoolArray, std::vector<std::uint8_t>> {
public:
    static XQHRuntimeClass myClass;
    static std::vector<std::uint8_t> defaultValue() { return {}; }
    static void writeValue(ObjFileWriter& writer, const std::vector<std::uint8_t>& value);
    static bool readValue(ObjFileReader& reader, std::vector<std::uint8_t>& value);

    static std::size_t valueHeapSize(const std::vector<std::uint8_t>& value) {
        // Inside sizeof, value[0] is not evaluated, so an empty list is no special case.
        return sizeof(value) + sizeof(value[0]) * value.capacity();
    }

    using ValueAttribute::ValueAttribute;
};
