// The attribute kind of a robot arm's paths between pairs of stations.
#pragma once

#include "Korvant3D/model/ArmPath.h"
#include "Korvant3D/model/ValueAttribute.h"

class KORVANT_3D_API AttrObjectNamePairIndexedAnimations final
    : public ValueAttribute<AttrObjectNamePairIndexedAnimations, ArmPathList> {
public:
    static XQHRuntimeClass myClass;
    static ArmPathList defaultValue() { return {}; }
    // The count; per path a line break, the two names (" 0" for none), " {", the points as
    // three reals each, " } ".
    static void writeValue(ObjFileWriter& writer, const ArmPathList& value);
    static bool readValue(ObjFileReader& reader, ArmPathList& value);
    static std::size_t valueHeapSize(const ArmPathList& value);

    using ValueAttribute::ValueAttribute;
};
