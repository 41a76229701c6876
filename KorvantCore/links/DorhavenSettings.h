// The model actions' settings in the settings store, read once a run: the user, the server and
// the web client's server of the login, the folder for new models, the choice to list only the
// user's own models and the last choices in the web client.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <optional>
#include <string>

struct KORVANT_CORE_API DorhavenSettings {
    static constexpr const char16_t* key = u"SOFTWARE\\Quandrel\\Quandrel Korvant\\Dorhaven";
    static constexpr const char16_t* userValue = u"DorvUser";
    static constexpr const char16_t* serverValue = u"DorvServer";
    static constexpr const char16_t* webClientValue = u"DorvBrdwServer";
    static constexpr const char16_t* ownModelsValue = u"DorvOwnModels";
    static constexpr const char16_t* recentFolderValue = u"DorvRecentModelFolder";
    static constexpr const char16_t* recentModelValue = u"DorvRecentModel";
    static constexpr const char16_t* folderValue = u"DorvFolder";
    static constexpr const char* defaultFolder = "SimulationModels";

    std::string user;
    std::string server;
    std::string webClient;
    std::string folder = defaultFolder;
    bool ownModels = false;
    std::string recentFolder;
    std::string recentModel;

    // Read from the store at the first call of the run.
    static DorhavenSettings& current();
    // Read again at the next call of current().
    static void forget();

    // Stores a text or the own-models choice under the current user; none, or the error text.
    static std::optional<std::string> store(const char16_t* name, const std::string& value);
    static std::optional<std::string> storeOwnModels(bool own);
};
