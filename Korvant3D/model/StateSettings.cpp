/*
 * Keeps a display type with a position and a scale for each kind, and stores them as text. The
 * type counts from 1 and picks entry type - 1 of both lists; 0 picks none. The lists stay empty
 * until setType() or readFrom() fills them with defaults.
 */
#include "Korvant3D/model/StateSettings.h"

#include "Korvant3D/model/ValueText.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

StateSettings::StateSettings(const StateSettings& other)
    : type(other.type), positions(other.positions), scales(other.scales) {}

StateSettings& StateSettings::operator=(const StateSettings& other) {
    if (this != &other) {
        // Fewer entries keep the storage; more get storage of exactly their count.
        type = other.type;
        // The test against self above is needed, because assign() must not be given a range from
        // the same vector.
        positions.assign(other.positions.begin(), other.positions.end());
        scales.assign(other.scales.begin(), other.scales.end());
    }
    return *this;
}

void StateSettings::fillDefaults() {
    positions = {{-1, 1, 2}, {-0.96, 0.96, 2}};
    scales = {{1, 1, 1}, {1, 1, 1}};
}

bool StateSettings::setType(int requested) {
    if (requested < 1 || requested > displayKinds)
        return false;
    // Defaults come in only when there are no positions, so changing the type later keeps the
    // existing placements.
    if (positions.empty())
        fillDefaults();
    type = static_cast<std::uint8_t>(requested);
    return true;
}

DCoordinate3d StateSettings::position() const {
    // With the defaults, type 2 gives (-0.96, 0.96, 2). A type of 0 or one beyond the list gives
    // the origin.
    return type > 0 && std::size_t(type) <= positions.size() ? positions[type - 1]
                                                             : DCoordinate3d{0, 0, 0};
}

DCoordinate3d StateSettings::scale() const {
    return type > 0 && std::size_t(type) <= scales.size() ? scales[type - 1]
                                                          : DCoordinate3d{1, 1, 1};
}

void StateSettings::writeTo(ObjFileWriter& writer) const {
    writer.writeSpacedInt(type);
    // Empty lists or lists of different length are written as a count of 0 with nothing after it.
    const bool pairs = !positions.empty() && positions.size() == scales.size();
    writer.writeSpacedHex(pairs ? displayKinds : 0);
    if (!pairs)
        return;
    writer.writeRaw(" ", 1);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        writeVector(writer, positions[i]);
        writeVector(writer, scales[i]);
    }
}

bool StateSettings::readFrom(ObjFileReader& reader) {
    int readType = 0;
    if (!readValueInt(reader, readType) || readType < 0 || readType > displayKinds)
        return false;
    // Set before the rest is read, so a failure further down leaves the new type in place.
    type = static_cast<std::uint8_t>(readType);
    if (!peekValueByte(reader))
        return false;
    const std::uint32_t count = reader.readHex();
    if (reader.formatError() != ObjFileReader::FormatError::none || count > displayKinds)
        return false;
    positions.clear();
    scales.clear();
    if (count == 0)
        return true;
    // Gives both lists their entries before they are read into by index. With a count of 1, the
    // second entry keeps its default.
    fillDefaults();
    for (std::uint32_t i = 0; i < count; ++i) {
        reader.skipBlanks();
        if (!readVector(reader, positions[i]))
            return false;
        reader.skipBlanks();
        if (!readVector(reader, scales[i]))
            return false;
    }
    return true;
}
