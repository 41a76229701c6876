/*
 * Writes path, position and rotation in a fixed order and reads them back in the same one,
 * converting the single angle of older texts.
 */
#include "Korvant3D/model/PointCloudConfigurationData.h"

#include "Korvant3D/model/AngleUnits.h"
#include "Korvant3D/model/ValueText.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/NameCompare.h"

#include <array>

namespace {

constexpr std::array<int, 4> firstVersionWithAxis{1, 7, 1, 1};

} // namespace

void PointCloudConfigurationData::writeTo(ObjFileWriter& writer) const {
    writer.writeWideString(path.c_str());
    writeVector(writer, position);
    writeRotation(writer, rotation);
}

// On failure, fields read before the bad one keep their new values.
bool PointCloudConfigurationData::readFrom(ObjFileReader& reader) {
    if (!peekValueByte(reader))
        return false;
    const char16_t* text = reader.readWideString();
    path = text ? text : u"";
    reader.skipBlanks();
    if (!readVector(reader, position))
        return false;
    if (reader.commonVersion() >= firstVersionWithAxis) {
        reader.skipBlanks();
        return readRotation(reader, rotation);
    }
    double degrees = 0;
    if (!readValueReal(reader, degrees))
        return false;
    // An angle of 90 degrees becomes about 1.5708 radians.
    rotation = {AxisRotation::defaultAxis, degrees * radiansPerDegree};
    return true;
}

bool PointCloudConfigurationData::operator==(const PointCloudConfigurationData& other) const {
    // Position and rotation come first, which spares the path conversion when they differ.
    return position == other.position && rotation == other.rotation &&
           compareNamesNoCase(BaseDLL::toUtf8String(path).c_str(),
                              BaseDLL::toUtf8String(other.path).c_str()) == 0;
}
