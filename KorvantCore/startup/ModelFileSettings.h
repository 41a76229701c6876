// Where the settings of model files live: values of the product's key in the settings store.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ModelFileSettings {

inline constexpr std::u16string_view key = u"SOFTWARE\\Quandrel\\Quandrel Korvant 14.0";
// The built-in key record (binary, 32 bytes).
inline constexpr std::u16string_view builtinKeyValue = u"ModelKey";
// The user's signing value (a GUID as text), current user only.
inline constexpr std::u16string_view signingValue = u"TrustID";
// The two DES keys of the lock texts in models (binary, 16 bytes).
inline constexpr std::u16string_view lockKeyValue = u"LockKey";
// The two DES keys that wrap the passwords of encrypted methods (binary, 16 bytes).
inline constexpr std::u16string_view methodKeyValue = u"MethodKey";

// A binary value of exactly `size` bytes under the product's key, the current user's before the
// machine's; none when neither holds one.
KORVANT_CORE_API std::optional<std::vector<std::uint8_t>> readBinary(std::u16string_view name,
                                                                     std::size_t size);

// Says on the console that the installation holds no usable value of the key setting, so that
// what the key protects (`protects`) is protected only by the product's default, which every
// copy of the program holds.
KORVANT_CORE_API void warnOfDefaultKey(std::u16string_view name, const char* protects);

} // namespace ModelFileSettings
