/*
 * Stores a list of viewpoints through the shared entry-list text and estimates the memory the list
 * takes.
 */
#include "Korvant3D/model/AttrCameraDataArray.h"

#include "Korvant3D/model/EntryListText.h"
#include "KorvantBase/MetaClassInitializer.h"

XQHRuntimeClass AttrCameraDataArray::myClass{&Attribute::myClass, 0, 0, "AttrCameraDataArray",
                                             sizeof(AttrCameraDataArray)};

namespace {

const MetaClassInitializer attrCameraDataArrayRecord(&AttrCameraDataArray::myClass);

} // namespace

void AttrCameraDataArray::writeValue(ObjFileWriter& writer, const std::vector<CameraData>& value) {
    writeEntryList(writer, value);
}

bool AttrCameraDataArray::readValue(ObjFileReader& reader, std::vector<CameraData>& value) {
    return readEntryList(reader, value);
}

std::size_t AttrCameraDataArray::valueHeapSize(const std::vector<CameraData>& value) {
    // Counted by capacity, so reserved but unused slots are included.
    std::size_t size = sizeof(value) + sizeof(CameraData) * value.capacity();
    // A name or scene path counts its characters, a four-byte count word and a terminator: "Top"
    // adds 3 + 4 + 1 = 8 bytes. Empty texts add nothing.
    for (const CameraData& viewpoint : value)
        for (const std::string* text : {&viewpoint.name, &viewpoint.scenePath})
            if (!text->empty())
                size += text->size() + sizeof(std::int32_t) + 1;
    return size;
}
