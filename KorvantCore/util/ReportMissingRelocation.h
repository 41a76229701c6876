// The console line for an object number of a loaded file that names no object read.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

KORVANT_CORE_API void reportMissingRelocation(std::uint64_t number);
