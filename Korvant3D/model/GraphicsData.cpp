/*
 * Writes the record in its newest form and reads older forms too, choosing by the version of the
 * text.
 */
#include "Korvant3D/model/GraphicsData.h"

#include "Korvant3D/model/ValueText.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <array>

namespace {

constexpr std::array<int, 4> firstVersionWithModeNumber{1, 6, 6, 2};
constexpr std::array<int, 4> firstVersionWithSecondVector{1, 6, 4, 2};

} // namespace

void GraphicsData::writeTo(ObjFileWriter& writer) const {
    writer.writeSpacedInt(mode);
    writer.writeRaw(" ", 1);
    writeVector(writer, vectorA);
    writeVector(writer, vectorB);
}

bool GraphicsData::readFrom(ObjFileReader& reader) {
    const std::array<int, 4>& version = reader.commonVersion();
    if (version < firstVersionWithModeNumber) {
        const char byte = peekValueByte(reader);
        if (!byte)
            return false;
        reader.readChar();
        // The character '0' becomes mode 1, any other mode 2.
        mode = byte == '0' ? 1 : 2;
    } else if (!readValueInt(reader, mode)) {
        return false;
    }
    reader.skipBlanks();
    if (!readVector(reader, vectorA))
        return false;
    if (version < firstVersionWithSecondVector) {
        // The number is read only to move past it; vectorB keeps its value.
        double dropped = 0;
        return readValueReal(reader, dropped);
    }
    reader.skipBlanks();
    return readVector(reader, vectorB);
}
