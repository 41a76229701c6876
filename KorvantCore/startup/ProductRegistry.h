// Reading the product's own settings from the settings store.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "platform/registry/RegistryValue.h"

#include <optional>
#include <string_view>

// The value of the name under the product's settings key, the current user's before the local
// machine's; none when neither holds it.
KORVANT_CORE_API std::optional<RegistryValue> readProductRegistryValue(std::u16string_view name);
