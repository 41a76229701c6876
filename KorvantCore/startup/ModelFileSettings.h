// Where the settings of model files live: values of the product's key in the settings store.
#pragma once

#include <string_view>

namespace ModelFileSettings {

inline constexpr std::u16string_view key = u"SOFTWARE\\Quandrel\\Quandrel Korvant 14.0";
// The built-in key record (binary, 32 bytes).
inline constexpr std::u16string_view builtinKeyValue = u"ModelKey";
// The user's signing value (a GUID as text), current user only.
inline constexpr std::u16string_view signingValue = u"TrustID";

} // namespace ModelFileSettings
