#include "Korvant3D/model/NamedPointList.h"

#include "Korvant3D/model/Attribute_String.h"
#include "Korvant3D/model/ValueText.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

void NamedPointList::writeTo(ObjFileWriter& writer) const {
    writer.writeRaw("\n", 1);
    writer.writeString(name.c_str());
    writer.writeRaw(" {", 2);
    for (const std::vector<double>& record : points)
        writeRealBlock(writer, record);
    writer.writeRaw(" } ", 3);
}

bool NamedPointList::readFrom(ObjFileReader& reader) {
    points.clear();
    if (!skipOlderListIndex(reader) || !Attribute_String::readValue(reader, name) ||
        peekValueByte(reader) != '{')
        return false;
    reader.readChar();
    while (peekValueByte(reader) != '}') {
        if (points.size() >= std::size_t(maxValueItems))
            return false;
        std::vector<double> record;
        if (!readRealBlock(reader, record))
            return false;
        points.push_back(std::move(record));
    }
    reader.readChar();
    return true;
}
