// The state display of an object: its kind (0 none, 1 and 2 the two displays) and, once a
// display was chosen, one position and one scale for each of the two.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <cstdint>
#include <vector>

class ObjFileReader;
class ObjFileWriter;

struct KORVANT_3D_API StateSettings {
    // The displays there are; the types 1 to this.
    static constexpr int displayKinds = 2;

    std::uint8_t type = 0;
    std::vector<DCoordinate3d> positions;
    std::vector<DCoordinate3d> scales;

    StateSettings() = default;
    // Copies hold exactly the entries; an assignment of fewer keeps the storage it has.
    StateSettings(const StateSettings& other);
    StateSettings& operator=(const StateSettings& other);
    StateSettings(StateSettings&&) = default;
    StateSettings& operator=(StateSettings&&) = default;

    // 1 or 2; the first choice gives both displays their default places. Other types are
    // refused.
    bool setType(int requested);
    // Of the display in use: (0, 0, 0) and (1, 1, 1) without one.
    DCoordinate3d position() const;
    DCoordinate3d scale() const;

    // The type, the pair count in hexadecimal (0 or 2), then position and scale of each pair.
    void writeTo(ObjFileWriter& writer) const;
    // More than two pairs are a damaged text.
    bool readFrom(ObjFileReader& reader);
    bool operator==(const StateSettings&) const = default;

private:
    void fillDefaults();
};
