// One animation of an animation list: its name (empty when it has none) and its point records,
// each a list of reals whose count tells the animation's form.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <string>
#include <vector>

class ObjFileReader;
class ObjFileWriter;

struct KORVANT_3D_API NamedPointList {
    std::string name;
    std::vector<std::vector<double>> points;

    bool operator==(const NamedPointList&) const = default;

    // A line break, the name, " {", each point record as "{" reals " } ", then " } ".
    void writeTo(ObjFileWriter& writer) const;
    // An older "[n]" before the name is skipped; blanks and line breaks may stand between all
    // items. False for a text of another form or one that ends early.
    bool readFrom(ObjFileReader& reader);
};
