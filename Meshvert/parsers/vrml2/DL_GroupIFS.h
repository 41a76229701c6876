#pragma once

#include "Meshvert/parsers/vrml2/GroupBaseIFS.h"
#include "Meshvert/parsers/vrml2/MshkHold.h"
#include "platform/mshk/MshkLight.h"

#include <vector>

namespace meshvert {

// The face sets lit by one set of lights, kept together so that they are written below an
// assembly of their own that carries the lights.
struct DL_GroupIFS : GroupBaseIFS {
    std::vector<MshkHold<MshkLight>> lights;
};

} // namespace meshvert
