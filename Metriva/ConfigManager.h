#pragma once

#include "TypedValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Metriva {

class PersistentStorage;

// The server settings stored by the last download, looked up with defaults, and the names of
// events the server asked to suppress.
class ConfigManager {
public:
    ConfigManager(std::string name, std::string version, std::string platform);
    virtual ~ConfigManager() = default;

    virtual std::string getString(const std::string& key, const std::string& fallback) const;
    virtual std::int32_t getInt(const std::string& key, std::int32_t fallback) const;
    // The main storage file must be open.
    virtual void loadFromStorage(PersistentStorage& storage);
    // Fills the containers from a server reply; an invalid reply leaves them as they are.
    virtual void parseSettings(TypedValueMap& settings, std::vector<std::string>& inhibited,
                               const std::string& reply) const;
    // True when the stored settings must be replaced by these.
    virtual bool settingsDiffer(const TypedValueMap& settings,
                                const std::vector<std::string>& inhibited) const;
    // The main storage file must be open for update.
    virtual void saveToStorage(PersistentStorage& storage, const TypedValueMap& settings,
                               const std::vector<std::string>& inhibited) const;
    // The timestamp file must be open for update; true when the day stored was not today.
    virtual bool touchAccessDay(PersistentStorage& storage) const;
    virtual bool isInhibited(const std::string& eventName) const;

private:
    std::string name_;
    std::string version_;
    std::string platform_;
    TypedValueMap settings_;
    std::vector<std::string> inhibited_;
};

} // namespace Metriva
