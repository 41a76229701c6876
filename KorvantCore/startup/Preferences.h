// The user's preferences, kept in the registry under the product's key and loaded once while
// the core starts. Most are the defaults a new model takes (the preferences record); the others
// act at once (what frames show, the method editor's style, the console's debug output, the
// library folders).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/startup/PredestSettings.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class KORVANT_CORE_API Preferences {
public:
    // The settings that act at once.
    struct Live {
        bool showName = true;
        bool showLabel = false;
        bool showPredecessors = false;
        bool showSuccessors = false;
        bool showDashboard = true;
        bool showObjectBorder = false;
        bool showConnection = true;
        bool showComment = true;
        bool showGrid = true;
        bool showUnitName = false;
        double windowCoverage = 0.95;
        bool transparentDialogs = true;
        std::uint8_t opacity = 222;
        bool listboxLanguage = false;
        bool activeHelp = true;
        std::int32_t tabSize = 4;
        std::int32_t displayStyle = 0x15480;
        bool fontBold = false;
        std::int32_t fontSize = 10;
        std::u16string templateDir = u"Templates";
        std::int32_t displayPanelDivider = 3;
        bool newModelDialog = false;
        std::int32_t modes3D = 9;
        std::int32_t graphicsApiVersion = 310;
    };

    // The product's key under the current user, and the user's preferences below it.
    static constexpr std::u16string_view productKey = u"SOFTWARE\\Quandrel\\Quandrel Korvant 14.0";
    static constexpr std::u16string_view userKey =
        u"SOFTWARE\\Quandrel\\Quandrel Korvant 14.0\\Preferences";
    static constexpr std::u16string_view machineKey = u"SOFTWARE\\Quandrel\\Vantrix\\14.0";
    static constexpr std::u16string_view machinePreferencesKey =
        u"SOFTWARE\\Quandrel\\Vantrix\\14.0\\Preferences";

    static PredestSettings& record();
    static Live& live();

    // Reads the preferences (the user's key, else the machine's, else the defaults with the
    // locale's currency), then makes the record the settings in effect. Makes the product key
    // for the current user when it is missing. Never fails: what cannot be read keeps its
    // default.
    static void loadPreferences();
    // Writes the user's key from the record and the live settings.
    static void savePreferences();
    // Flips "NewModelDialog" and writes that value alone.
    static void toggleNewModelDialog();

    // The library folders: the installation's first, then the user's, each ending in '/'.
    static const std::vector<std::u16string>& libraryFolders();
    static std::size_t globalFolderCount();
    // Replaces the user's folders by those of a ';'-separated list; null only removes them.
    static void parseLibraryFolders(const char16_t* text);
    // The user's folders joined by ';', without their final '/'.
    static std::u16string joinLibraryFolders();
    // The template folder, relative paths taken from the core's folder.
    static std::u16string templateDirectory();

    // 1 to 29 for a language's name, letter case aside; 0 when none matches.
    static int languageFromName(std::string_view name);
    // The name of 0 to 29 ("Default", "Arabic", ... "Turkish"); "" outside.
    static const char16_t* GetLanguageString(int index);
    // The model language of the user-interface language.
    static int GetUILanguage();
};
