#include "ConfigLoader.h"

#include "DataSender.h"
#include "LibrarySettings.h"
#include "MetrivaLog.h"
#include "TextUtilities.h"

namespace Metriva {
namespace {
constexpr const char* externalConfigurator = "https://config.metriva.invalid/configserver/";
constexpr const char* internalConfigurator = "https://internal.metriva.invalid/configserver/";
constexpr const char* developmentConfigurator = "https://development.metriva.invalid/configserver/";
} // namespace

void ConfigLoader::run() {
    logTrace("CL: Inside config loader");
    if (std::unique_ptr<DataSender> sender = createDataSender(address_))
        reply_ = sender->fetchSettings();
    logTrace("CL: Config loader is done");
}

ConfigLoader* createConfigLoader(const std::string& name, const std::string& version,
                                 const std::string& platform) {
    const std::string base =
        chooseServiceUrl(librarySettings().configurationUrl, "METRIVA_CONFIGURATOR", std::string(),
                         externalConfigurator, internalConfigurator, developmentConfigurator);
    return new ConfigLoader(base + "?N=" + percentEncode(name) + "&V=" + percentEncode(version) +
                            "&P=" + percentEncode(platform));
}

} // namespace Metriva
