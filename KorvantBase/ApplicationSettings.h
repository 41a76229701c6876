// DWORD settings of the application's registry key, "SOFTWARE\Quandrel\Quandrel Korvant 14.0"
// (versioned) or "SOFTWARE\Quandrel\Quandrel Korvant" (unversioned). A null name is the key's
// default value.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"

#include <cstdint>

namespace BaseDLL {

// The value under the current user, else under the local machine; -1 when neither holds the
// value as a DWORD.
KORVANT_BASE_API std::int64_t QueryApplicationSettingDWORD(const char16_t* name, bool versioned);
// Sets the value under the current user; nothing happens when the key is not there.
KORVANT_BASE_API void WriteApplicationSettingDWORD(const char16_t* name, std::uint32_t value,
                                                   bool versioned);

} // namespace BaseDLL
