// A value of the settings store, in one of the registry's types: string (REG_SZ), binary
// (REG_BINARY) or DWORD (REG_DWORD).
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

using RegistryValue = std::variant<std::u16string, std::vector<std::uint8_t>, std::uint32_t>;
