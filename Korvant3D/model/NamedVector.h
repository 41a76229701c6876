// One entry of an older list of named point records: a name (empty when it has none) and one
// record of reals.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <string>
#include <vector>

class ObjFileReader;
class ObjFileWriter;

struct KORVANT_3D_API NamedVector {
    std::string name;
    std::vector<double> values;

    bool operator==(const NamedVector&) const = default;

    // A line break, the name, a blank, "{", the reals, " } ".
    void writeTo(ObjFileWriter& writer) const;
    // An older "[n]" before the name is skipped. False for a text of another form or one that
    // ends early.
    bool readFrom(ObjFileReader& reader);
};
