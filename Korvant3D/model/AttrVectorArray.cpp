/*
 * Stores a list of real lists as a count followed by one block of reals per line, and reads it
 * back by the same count.
 */
#include "Korvant3D/model/AttrVectorArray.h"

#include "Korvant3D/model/ValueText.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

XQHRuntimeClass AttrVectorArray::myClass{&Attribute::myClass, 0, 0, "AttrVectorArray",
                                         sizeof(AttrVectorArray)};

namespace {

const MetaClassInitializer attrVectorArrayRecord(&AttrVectorArray::myClass);

} // namespace

void AttrVectorArray::writeValue(ObjFileWriter& writer,
                                 const std::vector<std::vector<double>>& value) {
    writer.writeSpacedInt(static_cast<int>(value.size()));
    for (const std::vector<double>& item : value) {
        writer.writeRaw("\n", 1);
        writeRealBlock(writer, item);
    }
}

bool AttrVectorArray::readValue(ObjFileReader& reader, std::vector<std::vector<double>>& value) {
    int count = 0;
    if (!readValueCount(reader, count))
        return false;
    // Old contents give way to count empty lists before the blocks are read. When the third of
    // five blocks fails, the first two are filled and the last two stay empty.
    value.assign(std::size_t(count), {});
    for (std::vector<double>& item : value)
        if (!readRealBlock(reader, item))
            return false;
    return true;
}
