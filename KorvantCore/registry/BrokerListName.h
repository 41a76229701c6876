// The names of the resource broker's lists in the model's language.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

// Lists 1 to 4 (open importers, satisfied importers, administrated exporters, offered
// services) in modelLanguage, else in English; null for any other id.
KORVANT_CORE_API const char* brokerListName(std::int32_t id);
