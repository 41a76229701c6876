// The attribute kind of a list of extrusion configurations, normalised whenever they are read.
#pragma once

#include "Korvant3D/model/ExtrusionConfiguration.h"
#include "Korvant3D/model/ValueAttribute.h"

class KORVANT_3D_API AttrIndexedExtrusionConfig final
    : public ValueAttribute<AttrIndexedExtrusionConfig, ExtrusionConfigurationList> {
public:
    static XQHRuntimeClass myClass;
    static ExtrusionConfigurationList defaultValue() { return {}; }
    // The count; per entry a line break, the name, the profile as "{" "{ x y } "... " } ", the
    // material words, the type, start, end and interval, the graphic group.
    static void writeValue(ObjFileWriter& writer, const ExtrusionConfigurationList& value);
    // In the form of the text's 3D data version: older texts code the type in four numbers
    // and hold no material, the oldest no graphic group.
    static bool readValue(ObjFileReader& reader, ExtrusionConfigurationList& value);
    static std::size_t valueHeapSize(const ExtrusionConfigurationList& value);

    using ValueAttribute::ValueAttribute;
};
