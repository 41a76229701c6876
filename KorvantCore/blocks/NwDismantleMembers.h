// The names of the dismantling station's enumerated settings; the exiting unit's are the
// assembly station's.
#pragma once

#include "KorvantCore/blocks/NwAssemblerMembers.h"

namespace NwAssemblerMembers {

std::span<const ValueName> dismantleModeNames();
std::span<const ValueName> sequenceNames();

} // namespace NwAssemblerMembers
