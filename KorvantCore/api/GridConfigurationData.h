// The 3D view's grid: colours of the axes and the base plate, the grid line chosen for
// snapping and the grid lines themselves, with the byte layout in which the preferences keep it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class KORVANT_CORE_API GridConfigurationData {
public:
    struct GridLine {
        bool visible = true;
        std::uint32_t color = 0;
        double interval = 1.0; // metres
        bool operator==(const GridLine&) const = default;
    };

    // Colours are 0x00BBGGRR; a negative axes colour marks a configuration never set.
    std::int32_t axesColor = -1;
    std::uint32_t basePlateColor = 0xFFFFFF;
    bool basePlateShown = true;
    // The model's snapping, which no dialog shows: bits of `Flag`.
    enum Flag : std::uint32_t { snapToGrid = 1, snapToObjects = 2 };
    std::uint32_t flags = snapToGrid | snapToObjects;
    // One-based number of the grid line snapped to, 0 for none.
    std::int32_t snapLine = 0;
    std::vector<GridLine> lines;

    bool operator==(const GridConfigurationData&) const = default;
    bool isSet() const { return axesColor >= 0; }

    // Three grid lines every 0.2 m, 1 m and 10 m, the second snapped to.
    static GridConfigurationData defaults();

    // 24 bytes and 16 per grid line, little-endian.
    std::vector<std::uint8_t> encode() const;
    // Nothing for a length of 0 or one that is not 24 plus a multiple of 16.
    static std::optional<GridConfigurationData> decode(std::span<const std::uint8_t> bytes);
};
