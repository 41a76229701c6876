/*
 * Stores a viewpoint as text and reads it back in the form that the text's 3D data version calls
 * for. Writing knows only the current form, while reading drops the extra values of older versions
 * and converts their camera placement on the way. The values come from one forward stream, so the
 * order of the reads in readFrom is itself the format, and convertOlderPlacement and
 * readWindowNumbers must each run at their place in it.
 */
#include "Korvant3D/model/CameraData.h"

#include "Korvant3D/model/Attribute_String.h"
#include "Korvant3D/model/TextVersion.h"
#include "Korvant3D/model/ValueText.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

namespace {

using DataVersion = TextVersion;

// From these 3D data versions on: the window numbers stand plainly and no dropped vectors lead;
// no dropped text follows the names; the camera placement is the current one.
constexpr DataVersion plainWindowNumbersVersion{1, 6, 4, 4};
constexpr DataVersion noDroppedTextVersion{1, 6, 6, 0};
constexpr DataVersion pivotFirstVersion{1, 3, 0, 0};
constexpr DataVersion pivotLastVersion{1, 6, 4, 3};
constexpr DataVersion pivotFromPositionVersion{1, 3, 0, 3};
constexpr DataVersion turnedPositionVersion{1, 4, 0, 0};
constexpr int windowNumberCount = 6;

// A vector that may stand behind blanks and line breaks.
bool readViewpointVector(ObjFileReader& reader, DCoordinate3d& vector) {
    peekValueByte(reader);
    return readVector(reader, vector);
}

bool isZero(const DCoordinate3d& vector) {
    return vector.x == 0 && vector.y == 0 && vector.z == 0;
}

DCoordinate3d negated(const DCoordinate3d& vector) {
    return {-vector.x, -vector.y, -vector.z};
}

DCoordinate3d translationOf(const Matrix4d& matrix) {
    return {matrix(3, 0), matrix(3, 1), matrix(3, 2)};
}

// Older files place the camera about a pivot, or turned the other way round.
bool convertOlderPlacement(ObjFileReader& reader, CameraData& data, const DataVersion& version) {
    // These versions carry one more vector right after the angles. It has to be read here even if
    // the result were not needed, or the scene path would be read from the wrong place.
    if (version[0] != 0 && version > pivotFirstVersion && version <= pivotLastVersion) {
        DCoordinate3d pivot;
        if (!readViewpointVector(reader, pivot))
            return false;
        // In this one version the stored pivot is turned into an offset from the position: pivot 5
        // and position 2 give 3 on that axis.
        if (version == pivotFromPositionVersion)
            pivot = {pivot.x - data.position.x, pivot.y - data.position.y,
                     pivot.z - data.position.z};
        data.position =
            translationOf(makeEulerTransformAboutPivot(data.position, pivot, data.rotation));
    }
    if (olderThan(version, turnedPositionVersion) && !isZero(data.rotation) &&
        !isZero(data.position)) {
        const DCoordinate3d p = negated(data.position);
        const auto row =
            makeEulerTransform({}, negated(data.rotation)).multVecLeft({p.x, p.y, p.z, 1});
        const DCoordinate3d q{row[0], row[1], row[2]};
        data.position = translationOf(makeEulerTransformAboutPivot(negated(q), q, data.rotation));
    }
    return true;
}

// The pointers stand in the order in which writeTo puts out the numbers; change both together.
bool readWindowNumbers(ObjFileReader& reader, CameraData& data, bool plain) {
    std::int32_t* numbers[windowNumberCount] = {&data.windowTop,    &data.windowLeft,
                                                &data.windowBottom, &data.windowRight,
                                                &data.windowMode,   &data.zOrder};
    if (plain) {
        for (std::int32_t* number : numbers)
            if (!readValueInt(reader, *number))
                return false;
        return true;
    }
    if (peekValueByte(reader) != '{')
        return false;
    reader.readChar();
    // Fewer or more than six numbers are accepted: {10 20} sets only top and left, and a seventh
    // number is read and dropped. A missing closing brace ends in a failed number read or at
    // maxValueItems.
    for (int i = 0; peekValueByte(reader) != '}'; ++i) {
        int number = 0;
        if (i >= maxValueItems || !readValueInt(reader, number))
            return false;
        if (i < windowNumberCount)
            *numbers[i] = number;
    }
    reader.readChar();
    return true;
}

} // namespace

void CameraData::writeTo(ObjFileWriter& writer) const {
    writer.writeRaw("\n", 1);
    writeVector(writer, position);
    writeValueReal(writer, rotation.z);
    writeValueReal(writer, rotation.x);
    writer.writeRaw(" ", 1);
    writer.writeString(scenePath.empty() ? nullptr : scenePath.c_str());
    writer.writeString(name.empty() ? nullptr : name.c_str());
    for (std::int32_t number :
         {windowTop, windowLeft, windowBottom, windowRight, windowMode, zOrder})
        writer.writeSpacedInt(number);
}

// The y angle is not read and keeps the value it had. A failure midway leaves the fields read so
// far changed.
bool CameraData::readFrom(ObjFileReader& reader) {
    const DataVersion& version = reader.commonVersion();
    if (olderThan(version, plainWindowNumbersVersion))
        for (int i = 0; i < 3; ++i) {
            DCoordinate3d dropped;
            if (!readViewpointVector(reader, dropped))
                return false;
        }
    if (!readViewpointVector(reader, position) || !readValueReal(reader, rotation.z) ||
        !readValueReal(reader, rotation.x) || !convertOlderPlacement(reader, *this, version))
        return false;
    if (!Attribute_String::readValue(reader, scenePath) ||
        !Attribute_String::readValue(reader, name))
        return false;
    if (olderThan(version, noDroppedTextVersion)) {
        std::string dropped;
        if (!Attribute_String::readValue(reader, dropped))
            return false;
    }
    return readWindowNumbers(reader, *this, !olderThan(version, plainWindowNumbersVersion));
}
