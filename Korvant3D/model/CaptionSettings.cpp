/*
 * Writes and reads the caption placement as a switch and a position, followed by keyword parts for
 * rotation and scale that appear only when they differ from the default.
 */
#include "Korvant3D/model/CaptionSettings.h"

#include "Korvant3D/model/ValueText.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <string_view>

void CaptionSettings::writeTo(ObjFileWriter& writer) const {
    writer.writeSpacedInt(enabled ? 1 : 0);
    writeVector(writer, position);
    if (rotation.angle != 0) {
        writer.writeKeyword("Rotation");
        writeValueReal(writer, rotation.angle);
        writer.writeRaw(" ", 1);
        writeVector(writer, rotation.axis);
    }
    if (!VectorArithmetic::coincide(scale, {1, 1, 1})) {
        writer.writeKeyword("Scale");
        writer.writeRaw(" ", 1);
        writeVector(writer, scale);
    }
}

// An absent part leaves its field unchanged, so the record should be a fresh one. Rotation is
// looked for before Scale, the order in which writeTo puts them.
bool CaptionSettings::readFrom(ObjFileReader& reader) {
    int on = 0;
    if (!readValueInt(reader, on))
        return false;
    enabled = on != 0;
    if (!readVector(reader, position))
        return false;
    if (std::string_view(reader.peekKeyword()) == "Rotation") {
        if (!readValueReal(reader, rotation.angle))
            return false;
        reader.skipBlanks();
        if (!readVector(reader, rotation.axis))
            return false;
    }
    if (std::string_view(reader.peekKeyword()) == "Scale") {
        // Takes the single blank that writeTo puts after the keyword.
        reader.readChar();
        if (!readVector(reader, scale))
            return false;
    }
    return true;
}

// The position is compared through coincide, rotation and scale by their own equality.
bool CaptionSettings::operator==(const CaptionSettings& other) const {
    return enabled == other.enabled && VectorArithmetic::coincide(position, other.position) &&
           rotation == other.rotation && scale == other.scale;
}
