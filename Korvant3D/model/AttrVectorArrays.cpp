/*
 * Stores groups of real lists as text: the number of groups, then each group in braces with its
 * real blocks inside. A group's own length is not written but follows from where its closing brace
 * stands, so reading grows each group block by block.
 */
#include "Korvant3D/model/AttrVectorArrays.h"

#include "Korvant3D/model/ValueText.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

XQHRuntimeClass AttrVectorArrays::myClass{&Attribute::myClass, 0, 0, "AttrVectorArrays",
                                          sizeof(AttrVectorArrays)};

namespace {

const MetaClassInitializer attrVectorArraysRecord(&AttrVectorArrays::myClass);

} // namespace

void AttrVectorArrays::writeValue(ObjFileWriter& writer,
                                  const std::vector<std::vector<std::vector<double>>>& value) {
    writer.writeSpacedInt(static_cast<int>(value.size()));
    for (const std::vector<std::vector<double>>& group : value) {
        writer.writeRaw("\n{", 2);
        for (const std::vector<double>& item : group)
            writeRealBlock(writer, item);
        writer.writeRaw(" } ", 3);
    }
}

bool AttrVectorArrays::readValue(ObjFileReader& reader,
                                 std::vector<std::vector<std::vector<double>>>& value) {
    int count = 0;
    if (!readValueCount(reader, count))
        return false;
    value.assign(std::size_t(count), {});
    for (std::vector<std::vector<double>>& group : value) {
        if (peekValueByte(reader) != '{')
            return false;
        reader.readChar();
        while (peekValueByte(reader) != '}') {
            // This bounds the growth of a group. It is tested before the next block is read, so a
            // group of exactly maxValueItems blocks passes if its brace follows.
            if (group.size() >= std::size_t(maxValueItems))
                return false;
            std::vector<double> item;
            if (!readRealBlock(reader, item))
                return false;
            group.push_back(std::move(item));
        }
        reader.readChar();
        // Growing by push_back can leave spare capacity; this asks the vector to give it back.
        group.shrink_to_fit();
    }
    return true;
}
