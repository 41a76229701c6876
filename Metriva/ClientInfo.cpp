#include "ClientInfo.h"

#include "PersistentStorage.h"
#include "TextUtilities.h"

#include <cstdio>
#include <cstdlib>
#include <sys/utsname.h>

namespace Metriva {
namespace {

constexpr std::size_t offsetPosition = 19; // past "%Y-%m-%dT%H:%M:%S"

std::string environmentLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0')
            return value;
    }
    return std::string();
}

} // namespace

std::string localeText(const std::string& localeName) {
    // "de_DE.UTF-8@euro" → "de_DE"; "C" and "POSIX" name no language.
    const std::string name = localeName.substr(0, localeName.find_first_of(".@"));
    const std::size_t underscore = name.find('_');
    std::string language = name.substr(0, underscore);
    std::string country =
        underscore == std::string::npos ? std::string() : name.substr(underscore + 1);
    if (language.empty() || language == "C" || language == "POSIX") {
        language = "en";
        country.clear();
    }
    if (country.empty())
        country = language == "en" ? "US" : std::string();
    return country.empty() ? language : language + "_" + country;
}

void ClientInfo::collect() {
    utsname system{};
    if (::uname(&system) == 0) {
        osName_ = system.sysname;
        int major = 0;
        int minor = 0;
        std::sscanf(system.release, "%d.%d", &major, &minor);
        char version[32];
        std::snprintf(version, sizeof version, "%d.%d", major, minor);
        osVersion_ = version;
        architecture_ = system.machine;
    } else {
        osName_ = "Linux";
        osVersion_ = "0.0";
        architecture_ = "x86_64";
    }
    locale_ = localeText(environmentLocale());
    const std::string stamp = localTimeStamp();
    timeZone_ = "UTC" + (stamp.size() > offsetPosition ? stamp.substr(offsetPosition) : "Z");
}

bool ClientInfo::hasChanged(PersistentStorage& storage) const {
    const PersistentStorage::ClientView view(storage);
    return !(view.GetValue("OsName", osName_) && view.GetValue("OsLocale", locale_) &&
             view.GetValue("OsVersion", osVersion_) && view.GetValue("OsArch", architecture_) &&
             view.GetValue("TZ", timeZone_));
}

void ClientInfo::save(PersistentStorage& storage) const {
    PersistentStorage::ClientView view(storage);
    view.SetValue("OsName", osName_);
    view.SetValue("OsLocale", locale_);
    view.SetValue("OsVersion", osVersion_);
    view.SetValue("OsArch", architecture_);
    view.SetValue("TZ", timeZone_);
}

} // namespace Metriva
