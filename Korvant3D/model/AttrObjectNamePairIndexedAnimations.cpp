/*
 * Turns lists of arm paths into text and back, and estimates the memory they take. Writing puts
 * the count first and then path after path; reading leaves the count and the loop to readEntryList
 * and supplies readArmPath for a single entry. Both sides must therefore keep the same order of
 * names, brace and points.
 */
#include "Korvant3D/model/AttrObjectNamePairIndexedAnimations.h"

#include "Korvant3D/model/Attribute_String.h"
#include "Korvant3D/model/EntryListText.h"
#include "Korvant3D/model/ValueText.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

XQHRuntimeClass AttrObjectNamePairIndexedAnimations::myClass{
    &Attribute::myClass, 0, 0, "AttrObjectNamePairIndexedAnimations",
    sizeof(AttrObjectNamePairIndexedAnimations)};

namespace {

const MetaClassInitializer attrArmPathsRecord(&AttrObjectNamePairIndexedAnimations::myClass);

bool readArmPath(ObjFileReader& reader, ArmPath& path) {
    path.points.clear();
    // The || chain stops at the first failure, so the brace is looked at only after both names
    // were read.
    if (!Attribute_String::readOptionalValue(reader, path.fromName) ||
        !Attribute_String::readOptionalValue(reader, path.toName) || peekValueByte(reader) != '{')
        return false;
    reader.readChar();
    while (peekValueByte(reader) != '}') {
        DCoordinate3d point;
        // The limit is tested before a point is read, so a path may hold exactly maxValueItems
        // points.
        if (path.points.size() >= std::size_t(maxValueItems) || !readValueReal(reader, point.x) ||
            !readValueReal(reader, point.y) || !readValueReal(reader, point.z))
            return false;
        path.points.push_back(point);
    }
    reader.readChar();
    return true;
}

} // namespace

void AttrObjectNamePairIndexedAnimations::writeValue(ObjFileWriter& writer,
                                                     const ArmPathList& value) {
    writer.writeSpacedInt(static_cast<int>(value.size()));
    for (const ArmPath& path : value) {
        writer.writeRaw("\n", 1);
        // The name pointers may be empty: a missing name goes out as null instead of being
        // dereferenced.
        writer.writeString(path.fromName ? path.fromName->c_str() : nullptr);
        writer.writeString(path.toName ? path.toName->c_str() : nullptr);
        writer.writeRaw(" {", 2);
        for (const DCoordinate3d& point : path.points) {
            writeValueReal(writer, point.x);
            writeValueReal(writer, point.y);
            writeValueReal(writer, point.z);
        }
        writer.writeRaw(" } ", 3);
    }
}

bool AttrObjectNamePairIndexedAnimations::readValue(ObjFileReader& reader, ArmPathList& value) {
    return readEntryList(reader, value, readArmPath);
}

std::size_t AttrObjectNamePairIndexedAnimations::valueHeapSize(const ArmPathList& value) {
    std::size_t size = sizeof(value) + sizeof(ArmPath) * value.capacity();
    for (const ArmPath& path : value) {
        size += sizeof(DCoordinate3d) * path.points.capacity();
        // Each path is charged for its own names: "abc" adds 3 + 4 + 1 = 8 bytes, a missing name
        // nothing.
        for (const auto* name : {&path.fromName, &path.toName})
            if (*name)
                size += (*name)->size() + sizeof(std::int32_t) + 1;
    }
    return size;
}
