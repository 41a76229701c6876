// The names of the assembly station's enumerated settings, English and German, by value from 1.
#pragma once

#include <cstdint>
#include <span>

namespace NwAssemblerMembers {

struct ValueName {
    const char* english;
    const char* german;
};

std::span<const ValueName> assemblyModeNames();
std::span<const ValueName> exitingUnitNames();
std::span<const ValueName> partListModeNames();
std::span<const ValueName> orderSequenceNames();

// The value (from 1) whose name in either language equals the text without regard to case;
// 0 when none does.
std::int32_t findByName(std::span<const ValueName> names, const char* text);
// The value's name in the model language; empty outside the table.
const char* nameOf(std::span<const ValueName> names, std::int32_t value);

} // namespace NwAssemblerMembers
