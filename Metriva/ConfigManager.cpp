#include "ConfigManager.h"

#include "MetrivaLog.h"
#include "PersistentStorage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <jansson.h>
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

void ConfigManager::parseSettings(TypedValueMap& settings, std::vector<std::string>& inhibited,
                                  const std::string& reply) const {
    logTrace("XM: Parsing config settings");
    json_error_t error;
    json_t* root = json_loadb(reply.data(), reply.size(), JSON_REJECT_DUPLICATES, &error);
    if (!json_is_object(root)) {
        logWarn("Cannot parse json data from server");
        json_decref(root);
        return;
    }
    const auto addInhibit = [&inhibited](const json_t* name) {
        inhibited.emplace_back(json_string_value(name), json_string_length(name));
        logTrace("XM: adding inhibit of %s", inhibited.back().c_str());
    };
    const char* key = nullptr;
    json_t* value = nullptr;
    json_object_foreach(root, key, value) {
        if (std::strcmp(key, "inhibit") == 0) {
            if (json_is_string(value))
                addInhibit(value);
            std::size_t index = 0;
            json_t* element = nullptr;
            if (json_is_array(value))
                json_array_foreach(value, index, element) {
                    if (json_is_string(element))
                        addInhibit(element);
                }
        } else if (json_is_string(value)) {
            settings[key] = TypedValue::fromJson(value);
            logTrace("XM: setting %s to '%s'", key, json_string_value(value));
        } else if (json_is_number(value)) {
            const std::int32_t number = toInt32(json_number_value(value));
            settings[key] = TypedValue::ofNumber(number);
            logTrace("XM: setting %s to %d", key, number);
        } else {
            logWarn("Unsupported data type for '%s'", key);
        }
    }
    json_decref(root);
}

bool ConfigManager::settingsDiffer(const TypedValueMap& settings,
                                   const std::vector<std::string>& inhibited) const {
    if (settings.size() != settings_.size() || inhibited != inhibited_)
        return true;
    for (const auto& [key, value] : settings) {
        const auto found = settings_.find(key);
        if (found == settings_.end() || found->second.type != value.type ||
            found->second.textValue != value.textValue ||
            found->second.numberValue != value.numberValue)
            return true;
    }
    return false;
}

void ConfigManager::saveToStorage(PersistentStorage& storage, const TypedValueMap& settings,
                                  const std::vector<std::string>& inhibited) const {
    logTrace("XM: Saving settings");
    PersistentStorage::ProductEnvView stored(storage, name_, version_, platform_, true);
    stored.Clear();
    for (const auto& [key, value] : settings)
        stored.SetValue(key, value);
    PersistentStorage::InhibitEventView inhibit(storage, name_, version_, platform_);
    inhibit.Clear();
    for (const std::string& name : inhibited)
        inhibit.AppendText(name);
}

bool ConfigManager::touchAccessDay(PersistentStorage& storage) const {
    const auto today = static_cast<std::int32_t>(std::time(nullptr) / 86400);
    PersistentStorage::ProductView product(storage, name_, version_, platform_);
    const TypedValue stored = product.ReadValue("LastAccess");
    logTrace("XM: stamp=%d, today=%d", toInt32(stored.numberValue), today);
    if (stored.type == TypedValue::number && toInt32(stored.numberValue) == today)
        return false;
    product.SetValue("LastAccess", TypedValue::ofNumber(today));
    return true;
}

bool ConfigManager::isInhibited(const std::string& eventName) const {
    if (std::find(inhibited_.begin(), inhibited_.end(), eventName) == inhibited_.end())
        return false;
    logDebug("XM: Found '%s' in inhibit list", eventName.c_str());
    return true;
}

} // namespace Metriva
