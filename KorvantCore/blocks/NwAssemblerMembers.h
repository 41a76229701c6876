// The names of the assembly station's enumerated settings, English and German, by value from 1.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/MemberValueNames.h"

#include <span>

namespace NwAssemblerMembers {

using ValueName = MemberValueName;

KORVANT_CORE_API std::span<const ValueName> assemblyModeNames();
KORVANT_CORE_API std::span<const ValueName> exitingUnitNames();
KORVANT_CORE_API std::span<const ValueName> partListModeNames();
KORVANT_CORE_API std::span<const ValueName> orderSequenceNames();

} // namespace NwAssemblerMembers
