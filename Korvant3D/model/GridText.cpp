/*
 * Turns grid settings into a run of numbers and back, and supplies the defaults. Writer and reader
 * must keep the same order: base plate, axes colour, the counted lines, the snap number, then the
 * snap flags with a filler value. The reader stops at the first value it cannot read, and the grid
 * then holds whatever was read up to that point.
 */
#include "Korvant3D/model/GridText.h"

#include "Korvant3D/model/ValueText.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

namespace {

constexpr std::uint32_t snapFlags =
    GridConfigurationData::snapToGrid | GridConfigurationData::snapToObjects;
// Written after the snap number in place of a value nothing reads.
constexpr int reservedValue = 2500;

// One character after an optional blank: anything but '0' is on.
bool readSwitch(ObjFileReader& reader, bool& on) {
    if (reader.peekByte() == ' ')
        reader.readChar();
    const char byte = reader.readChar();
    // A byte of 0 means that no character was read: the switch is set on, but the result is false.
    on = byte != '0';
    return byte != 0;
}

} // namespace

GridConfigurationData defaultGridSettings() {
    GridConfigurationData grid;
    grid.axesColor = -1;
    grid.basePlateColor = 0x808080;
    grid.basePlateShown = true;
    grid.snapLine = 1;
    grid.flags = snapFlags;
    return grid;
}

void writeGridSettings(ObjFileWriter& writer, const GridConfigurationData& grid) {
    writer.writeSpacedInt(grid.basePlateShown ? 1 : 0);
    // Colours pass through a signed number: 0x808080 is written as 8421504, and a value beyond the
    // signed range as a negative number, which the cast in readGridSettings turns back.
    writer.writeSpacedInt(static_cast<int>(grid.basePlateColor));
    writer.writeSpacedInt(grid.axesColor);
    writer.writeSpacedInt(static_cast<int>(grid.lines.size()));
    for (const GridConfigurationData::GridLine& line : grid.lines) {
        writer.writeSpacedInt(line.visible ? 1 : 0);
        writer.writeSpacedInt(static_cast<int>(line.color));
        writeValueReal(writer, line.interval);
    }
    writer.writeSpacedInt(grid.snapLine);
    writer.writeSpacedInt(static_cast<int>(grid.flags & snapFlags));
    writer.writeSpacedInt(reservedValue);
}

bool readGridSettings(ObjFileReader& reader, GridConfigurationData& grid) {
    int plateColor = 0;
    int count = 0;
    if (!readSwitch(reader, grid.basePlateShown) || !readValueInt(reader, plateColor) ||
        !readValueInt(reader, grid.axesColor) || !readValueCount(reader, count))
        return false;
    grid.basePlateColor = static_cast<std::uint32_t>(plateColor);
    grid.lines.clear();
    for (int i = 0; i < count; ++i) {
        GridConfigurationData::GridLine line;
        int color = 0;
        if (!readSwitch(reader, line.visible) || !readValueInt(reader, color) ||
            !readValueReal(reader, line.interval))
            return false;
        line.color = static_cast<std::uint32_t>(color);
        grid.lines.push_back(line);
    }
    grid.lines.shrink_to_fit();
    if (!readValueInt(reader, grid.snapLine))
        return false;
    // The snap flags are optional: where no blank follows the snap number, the grid keeps the
    // flags it came with.
    if (reader.peekByte() != ' ')
        return true;
    int snaps = 0;
    int reserved = 0;
    if (!readValueInt(reader, snaps) || !readValueInt(reader, reserved))
        return false;
    // Replaces only the snap bits. The other flags stay as they were, since writeGridSettings
    // masks them out of the text.
    grid.flags = (grid.flags & ~snapFlags) | (static_cast<std::uint32_t>(snaps) & snapFlags);
    return true;
}
