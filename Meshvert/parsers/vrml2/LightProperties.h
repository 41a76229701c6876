// What the light nodes share when they become toolkit lights.
#pragma once

#include <string>

class MshkLight;

namespace meshvert {

// The "JT_LIGHT_DISABLE" property (1 for a light that is off) and the node's DEF name.
void finishLight(MshkLight& light, bool on, const std::string& name);

} // namespace meshvert
