#include "ConfigManager.h"

#include "MetrivaLog.h"
#include "PersistentStorage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Metriva {
namespace {

// Truncated toward zero; out-of-range numbers stay at the nearest 32-bit value.
std::int32_t toInt32(double number) {
    if (std::isnan(number))
        return 0;
    const double truncated = std::trunc(number);
    return static_cast<std::int32_t>(std::clamp(truncated,
                                                double(std::numeric_limits<std::int32_t>::min()),
                                                double(std::numeric_limits<std::int32_t>::max())));
}

} // namespace

ConfigManager::ConfigManager(std::string name, std::string version, std::string platform)
    : name_(std::move(name)), version_(std::move(version)), platform_(std::move(platform)) {}

std::string ConfigManager::getString(const std::string& key, const std::string& fallback) const {
    const auto found = settings_.find(key);
    if (found == settings_.end()) {
        logTrace("Using default value for %s: %s", key.c_str(), fallback.c_str());
        return fallback;
    }
    logTrace("Using server value for %s: %s", key.c_str(), found->second.textValue.c_str());
    return found->second.textValue;
}

std::int32_t ConfigManager::getInt(const std::string& key, std::int32_t fallback) const {
    const auto found = settings_.find(key);
    if (found == settings_.end()) {
        logTrace("Using default value for %s: %d", key.c_str(), fallback);
        return fallback;
    }
    const std::int32_t value = toInt32(found->second.numberValue);
    logTrace("Using server value for %s: %d", key.c_str(), value);
    return value;
}

void ConfigManager::loadFromStorage(PersistentStorage& storage) {
    logTrace("XM: Loading settings from PS");
    const PersistentStorage::ProductEnvView stored(storage, name_, version_, platform_, true);
    for (const std::string& key : stored.Keys()) {
        logTrace("XM: loading setting for %s", key.c_str());
        settings_[key] = stored.ReadValue(key);
    }
    const PersistentStorage::InhibitEventView inhibit(storage, name_, version_, platform_);
    for (std::size_t index = 0; index < inhibit.Count(); ++index)
        inhibited_.push_back(inhibit.TextAt(index));
}

bool ConfigManager::isInhibited(const std::string& eventName) const {
    if (std::find(inhibited_.begin(), inhibited_.end(), eventName) == inhibited_.end())
        return false;
    logDebug("XM: Found '%s' in inhibit list", eventName.c_str());
    return true;
}

} // namespace Metriva
