// The attribute kind of a frame's view options: one word of which the low byte counts (grid,
// connections, outside graphics, point cloud, shadows, planning view, names and labels shown).
#pragma once

#include "Korvant3D/model/ValueAttribute.h"

#include <cstdint>

struct KORVANT_3D_API NetworkViewOptions {
    enum Bit : std::uint32_t {
        gridVisible = 1u << 0,
        connectionsVisible = 1u << 1,
        externalGraphicsVisible = 1u << 2,
        pointCloudVisible = 1u << 3,
        shadowsVisible = 1u << 4,
        planningView = 1u << 5,
        namesVisible = 1u << 6,
        labelsVisible = 1u << 7,
    };
    static constexpr std::uint32_t significantBits = 0xFFu;

    std::uint32_t word = namesVisible;

    bool has(Bit bit) const { return (word & bit) != 0; }
    void set(Bit bit, bool on) { word = on ? word | bit : word & ~static_cast<std::uint32_t>(bit); }
    // Only the low byte is significant.
    bool operator==(const NetworkViewOptions& other) const {
        return ((word ^ other.word) & significantBits) == 0;
    }
};

class KORVANT_3D_API Attribute_NetworkViewOptions final
    : public ValueAttribute<Attribute_NetworkViewOptions, NetworkViewOptions> {
public:
    static XQHRuntimeClass myClass;
    static NetworkViewOptions defaultValue() { return {}; }
    // The low byte in decimal.
    static void writeValue(ObjFileWriter& writer, const NetworkViewOptions& value);
    // A number whose low byte replaces that of the word; the other bits stay.
    static bool readValue(ObjFileReader& reader, NetworkViewOptions& value);

    using ValueAttribute::ValueAttribute;
};
