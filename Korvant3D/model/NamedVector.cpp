#include "Korvant3D/model/NamedVector.h"

#include "Korvant3D/model/Attribute_String.h"
#include "Korvant3D/model/ValueText.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

void NamedVector::writeTo(ObjFileWriter& writer) const {
    writer.writeRaw("\n", 1);
    writer.writeString(name.c_str());
    writer.writeRaw(" ", 1);
    writeRealBlock(writer, values);
}

bool NamedVector::readFrom(ObjFileReader& reader) {
    values.clear();
    if (!skipOlderListIndex(reader))
        return false;
    return Attribute_String::readValue(reader, name) && readRealBlock(reader, values);
}
