#include "LibrarySettings.h"

#include "TextUtilities.h"

namespace Metriva {

void LibrarySettings::reset() {
    LibrarySettings fresh;
    fresh.debugMode = debugMode;
    fresh.messageCallback = messageCallback;
    *this = std::move(fresh);
    serviceAddressFlags().internal = false;
}

LibrarySettings& librarySettings() {
    static LibrarySettings settings;
    return settings;
}

} // namespace Metriva
