// A deep copy of what one storage holds into another, streams byte for byte.
#pragma once

#include "platform/PlatformExport.h"
#include "platform/storage/CompoundStorage.h"

#include <functional>

// The elements of `from` into `to`, all storages below copied whole; `leftOutAtTop` (when given)
// names the elements of `from` itself that stay behind. False once an element cannot be read or
// written.
KORVANT_PLATFORM_API bool
copyCompoundElements(const CompoundStorage& from, CompoundStorage& to,
                     const std::function<bool(const CompoundStorage::Entry&)>& leftOutAtTop = {});
