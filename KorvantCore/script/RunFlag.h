// Whether the interpreter's dispatch goes on. The interpreter sets it; a loop's pass asks it
// directly, as a call into another unit for one flag costs the pass more than its own test; the
// watchers of a hanging method clear it from their threads.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/util/WatchedValue.h"

KORVANT_CORE_API extern WatchedValue<bool> interpreterRunFlag;
