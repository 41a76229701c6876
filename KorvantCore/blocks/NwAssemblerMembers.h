// The names of the assembly station's enumerated settings, English and German, by value from 1.
#pragma once

#include "KorvantCore/registry/MemberValueNames.h"

#include <span>

namespace NwAssemblerMembers {

using ValueName = MemberValueName;

std::span<const ValueName> assemblyModeNames();
std::span<const ValueName> exitingUnitNames();
std::span<const ValueName> partListModeNames();
std::span<const ValueName> orderSequenceNames();

} // namespace NwAssemblerMembers
