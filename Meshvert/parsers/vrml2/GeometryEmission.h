// What every geometry node's emission shares: the part's name and units, the build-error
// stream and the white diffuse colour of textured solids.
#pragma once

#include "Meshvert/parsers/vrml2/MshkHold.h"

#include <iosfwd>
#include <string>
#include <string_view>

class MshkMaterial;
class MshkPart;

namespace meshvert {

// The length unit parts and assemblies get: the target code, metres (5) when none is set.
int unitCodeOf(int targetUnits);

// The given name, or the base followed by the base's own counter, which advances only then.
// The counters live for the whole process.
std::string partNameOf(std::string_view given, std::string_view base);
// The number the next unnamed part of the base will carry.
long nextPartNumber(std::string_view base);

// The toolkit's build-error stream (16) with the tag written.
std::ostream& postBuildError(std::string_view tag);
// The toolkit's trace stream (4096) with the tag written.
std::ostream& postTrace(std::string_view tag);

// A textured solid is drawn in its texture's colours: the material's diffuse colour becomes
// opaque white, or a new material with that colour when there is none. The result holds a
// reference of its own.
MshkHold<MshkMaterial> whiteDiffuseMaterial(MshkMaterial* material);

// The colour of geometry drawn without light: the material's emissive colour, else its diffuse
// one, else black; without a material a light grey.
void unlitColorOf(const MshkMaterial* material, float* rgb);

// A new part of that name in the unit code, or an empty holder.
MshkHold<MshkPart> createUnitPart(const std::string& name, int targetUnits);

} // namespace meshvert
