// The attribute kind of a list of viewpoints: a root's last viewpoints and its camera marks.
#pragma once

#include "Korvant3D/model/CameraData.h"
#include "Korvant3D/model/ValueAttribute.h"

#include <vector>

class KORVANT_3D_API AttrCameraDataArray final
    : public ValueAttribute<AttrCameraDataArray, std::vector<CameraData>> {
public:
    static XQHRuntimeClass myClass;
    static std::vector<CameraData> defaultValue() { return {}; }
    // The count, then each viewpoint on a line of its own.
    static void writeValue(ObjFileWriter& writer, const std::vector<CameraData>& value);
    static bool readValue(ObjFileReader& reader, std::vector<CameraData>& value);
    static std::size_t valueHeapSize(const std::vector<CameraData>& value);

    using ValueAttribute::ValueAttribute;
};
