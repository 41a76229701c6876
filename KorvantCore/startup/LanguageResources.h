// The two languages of the core's texts: the user-interface language (a language identifier
// such as 1031), which chooses the folder of translated resources, and the model language (a
// small code such as 10), which chooses the texts of the string tables that models may hold in
// English or German.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

class KORVANT_CORE_API LanguageResources {
public:
    struct Language {
        const char* code;      // "DEU"
        const char* shortName; // "de"
        int languageCode;      // 10
        int identifier;        // 1031
        int codePage;          // 1252
    };
    static constexpr int englishIdentifier = 1033;

    static std::span<const Language> languages();
    // The row whose code begins the name, letter case aside, searched from the last row to the
    // first; 0 when none does.
    static int identifierOfName(std::string_view name);
    // The model language code of an identifier; English (7) for one not in the table.
    static int languageCodeOf(int identifier);

    // The user-interface language, found once and kept: "-UILanguage:" or "/UILanguage:" on
    // the command line, the environment's "KorvantLangCode" (1 to 7 characters), the setting
    // "LangCode" (a number or a name; taken even when it names nothing), the user's locale.
    static int uiLanguage();
    // The same search, not kept.
    static int findUiLanguage(std::string_view commandLine);
    // The process's arguments as one text, which the search reads; forgets a kept language.
    static void setCommandLine(int argc, const char* const* argv);
    // The core's folder + "Languages/" + the language's code + "/".
    static std::filesystem::path uiLanguageFolder();

    // code chosen before comes back.
    // An English text as an identifier: each run of blanks and control characters becomes one
    // '_', the text ends before the first '(' and after 47 characters, and a trailing '_' goes.
    static std::string englishIdentifierOf(std::string_view text);
};
