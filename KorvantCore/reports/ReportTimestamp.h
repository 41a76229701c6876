// When a report was made, as its pages show it: the local weekday, date and time of day.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

// "Monday, 04 January 2027 21:40"; empty parts when the local time cannot be had.
KORVANT_CORE_API std::string reportTimestamp();
