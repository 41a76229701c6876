#include "Korvant3D/model/MUAnimationArea.h"

#include "Korvant3D/model/ValueText.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

void MUAnimationArea::writeTo(ObjFileWriter& writer) const {
    writer.writeSpacedInt(enabled ? 1 : 0);
    writer.writeSpacedInt(orientation);
    writeVector(writer, relativeCenter);
    writeCoordinate(writer, relativeSize);
    writeRotation(writer, muRotation);
}

bool MUAnimationArea::readFrom(ObjFileReader& reader) {
    int on = 0;
    if (!readValueInt(reader, on))
        return false;
    enabled = on != 0;
    const int plane = peekValueByte(reader) - '0';
    if (plane < 0 || plane > floor)
        return false;
    reader.readChar();
    orientation = static_cast<std::uint8_t>(plane);
    return readVector(reader, relativeCenter) && readCoordinate(reader, relativeSize) &&
           readRotation(reader, muRotation);
}
