/*
 * Turns a grid configuration into the preferences' bytes and back. encode() and decode() share one
 * field order, so a change to either the header or the line record must be made in both, together
 * with the two size constants.
 */
#include "KorvantCore/api/GridConfigurationData.h"

#include <cstring>

namespace {

constexpr std::size_t gridHeaderSize = 24;
constexpr std::size_t gridLineSize = 16;
// Written in place of a field nothing reads.
constexpr std::uint32_t reservedValue = 2500;

void putGrid32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t getGrid32(const std::uint8_t* bytes) {
    // The top byte is widened to unsigned first, since shifting it as an int could reach the sign
    // bit.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

} // namespace

GridConfigurationData GridConfigurationData::defaults() {
    GridConfigurationData grid;
    grid.axesColor = 0x0000F0;
    // One-based: 2 means the 1.0 m line, lines[1].
    grid.snapLine = 2;
    grid.lines = {{true, 0xD2D2D2, 0.2}, {true, 0x919191, 1.0}, {true, 0x000000, 10.0}};
    return grid;
}

std::vector<std::uint8_t> GridConfigurationData::encode() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(gridHeaderSize + gridLineSize * lines.size());
    putGrid32(bytes, static_cast<std::uint32_t>(axesColor));
    putGrid32(bytes, basePlateColor);
    putGrid32(bytes, basePlateShown ? 1 : 0);
    putGrid32(bytes, flags);
    // Holds the place of offset 16, which decode() skips; without it the snap line would move from
    // offset 20.
    putGrid32(bytes, reservedValue);
    putGrid32(bytes, static_cast<std::uint32_t>(snapLine));
    for (const GridLine& line : lines) {
        putGrid32(bytes, line.visible ? 1 : 0);
        putGrid32(bytes, line.color);
        std::uint64_t interval;
        // The interval's bit pattern is stored, low half first, so no digits are lost: 1.0 gives
        // the words 0 and 0x3FF00000.
        std::memcpy(&interval, &line.interval, sizeof interval);
        putGrid32(bytes, static_cast<std::uint32_t>(interval));
        putGrid32(bytes, static_cast<std::uint32_t>(interval >> 32));
    }
    return bytes;
}

std::optional<GridConfigurationData>
GridConfigurationData::decode(std::span<const std::uint8_t> bytes) {
    // The minimum is tested first because the unsigned subtraction would wrap for shorter input.
    // 72 bytes pass as 24 + 3 * 16, three lines; 24 bytes give none; 30 are refused.
    if (bytes.size() < gridHeaderSize || (bytes.size() - gridHeaderSize) % gridLineSize != 0)
        return std::nullopt;
    GridConfigurationData grid;
    const std::uint8_t* data = bytes.data();
    grid.axesColor = static_cast<std::int32_t>(getGrid32(data));
    grid.basePlateColor = getGrid32(data + 4);
    grid.basePlateShown = getGrid32(data + 8) != 0;
    grid.flags = getGrid32(data + 12);
    grid.snapLine = static_cast<std::int32_t>(getGrid32(data + 20));
    for (std::size_t at = gridHeaderSize; at < bytes.size(); at += gridLineSize) {
        std::uint64_t interval = getGrid32(data + at + 8) | std::uint64_t{getGrid32(data + at + 12)}
                                                                << 32;
        GridLine line{getGrid32(data + at) != 0, getGrid32(data + at + 4), 0};
        std::memcpy(&line.interval, &interval, sizeof interval);
        grid.lines.push_back(line);
    }
    return grid;
}
