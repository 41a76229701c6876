// Writing collapsed face and line sets: few parts in place of one part per Shape.
#pragma once

#include "Meshvert/parsers/vrml2/CMaterialNode.h"
#include "Meshvert/parsers/vrml2/GroupIFS.h"
#include "Meshvert/parsers/vrml2/MshkHold.h"

#include <vector>

class MshkAssembly;
class MshkPart;

namespace meshvert {

// Each textured entry becomes a "SingleIFS %d" part of its own, with its texture; all
// untextured faces go into one more "SingleIFS %d" part, one shape per kind, material and
// colour binding, with the table's material. The parts go into the assembly. Entries without
// faces give nothing.
void emitFaceParts(std::vector<IFS>& entries, const MaterialTable& materials,
                   MshkAssembly* assembly, int targetUnits);

// One "SingleILS %d" part of every polyline of the entries; empty when there is none.
MshkHold<MshkPart> emitLinePart(const std::vector<ILS>& entries, int targetUnits);

// Each light group of the collector becomes an assembly in the assembly, named after it with
// "_LightSubGroup" and its number, that holds the group's faces and carries its lights.
void emitLightGroups(GroupIFS& collector, const MaterialTable& materials, MshkAssembly* assembly,
                     int targetUnits);

} // namespace meshvert
