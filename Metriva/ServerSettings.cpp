#include "ServerSettings.h"

#include "ConfigManager.h"

#include <algorithm>

namespace Metriva {

std::int32_t resolveSetting(const ConfigManager& configuration, std::int32_t application,
                            const ServerSetting& setting) {
    if (application != -1)
        return application;
    return std::max(configuration.getInt(setting.key, setting.fallback), setting.least);
}

} // namespace Metriva
