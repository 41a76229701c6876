#pragma once

#include "Meshvert/parsers/vrml2/eNodeTypes.h"

#include <optional>
#include <string_view>

namespace meshvert {

// The type code of a built-in VRML 2.0 node name or Script, compared without regard to case.
std::optional<eNodeTypes> nodeTypeOfName(std::string_view name);
// The name of a built-in node type code; empty for any other code.
std::string_view nodeNameOfType(int type);

} // namespace meshvert
