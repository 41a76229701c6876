/*
 * Settles the user-interface language by trying the command line, the environment, the registry
 * and the user's locale in turn, and keeps the result until a new command line is set. Names,
 * numbers and locale codes from these sources are turned into identifiers, mostly through one
 * static table, which also yields the model language code and the resource folder. An identifier
 * without a row is tolerated: the code falls back to 7 and the folder to "ENU".
 */
#include "KorvantCore/startup/LanguageResources.h"

#include "KorvantCore/startup/CoreStartUp.h"
#include "platform/environment/Environment.h"
#include "platform/locale/UserLocale.h"
#include "platform/registry/RegistryStore.h"

#include <cctype>
#include <optional>

namespace {

constexpr LanguageResources::Language languageTable[] = {
    {"TRK", "tk", 29, 1055, 1254},    {"HUN", "hu", 13, 1038, 1250}, {"RUS", "ru", 24, 1049, 1251},
    {"CHS", "zh-Hans", 3, 2052, 936}, {"JPN", "ja", 16, 1041, 932},  {"DEU", "de", 10, 1031, 1252},
    {"ENU", "en", 7, 1033, 1252},
};

constexpr std::u16string_view productKey = u"SOFTWARE\\Quandrel\\Quandrel Korvant 14.0";

std::string commandLineText;
// 0 stands for "not searched yet", so a search that itself ends in 0 runs again on the next call.
int keptLanguage = 0;

const LanguageResources::Language* rowOf(int identifier) {
    for (const auto& row : languageTable)
        if (row.identifier == identifier)
            return &row;
    return nullptr;
}

// "LangCode" of the product key, the user's before the machine's.
std::optional<std::u16string> langCodeSetting() {
    // A root whose key is absent, or holds no "LangCode" of string type, passes the search on to
    // the next root.
    for (RegistryStore::Handle root : {RegistryStore::currentUser, RegistryStore::localMachine}) {
        RegistryStore::Handle key = 0;
        if (RegistryStore::openKey(root, productKey, RegistryStore::keyRead, key) !=
            RegistryStore::success)
            continue;
        RegistryValue value;
        bool found = RegistryStore::queryValue(key, u"LangCode", value) == RegistryStore::success &&
                     std::holds_alternative<std::u16string>(value);
        // Closed before the result is looked at, so the key is released on both ways out.
        RegistryStore::closeKey(key);
        if (found)
            return std::get<std::u16string>(value);
    }
    return std::nullopt;
}

// A leading digit makes the setting a number, read up to the first other character: "1031x" gives
// 1031. The number is not checked against the table.
int identifierOfSetting(const std::u16string& setting) {
    if (!setting.empty() && setting[0] >= u'0' && setting[0] <= u'9') {
        int identifier = 0;
        for (char16_t c : setting) {
            // Tested before the multiplication, the bound keeps the result at 1000009 or less, so
            // the int cannot overflow.
            if (c < u'0' || c > u'9' || identifier > 100000)
                break;
            identifier = identifier * 10 + (c - u'0');
        }
        return identifier;
    }
    std::string name;
    for (char16_t c : setting)
        name.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return LanguageResources::identifierOfName(name);
}

// The identifier of the user's locale language; English when it names none of the rows.
int localeIdentifier() {
    std::string language = platform::userLanguage();
    for (const auto& row : languageTable)
        if (language == row.shortName)
            return row.identifier;
    return LanguageResources::englishIdentifier;
}

} // namespace

std::span<const LanguageResources::Language> LanguageResources::languages() {
    return languageTable;
}

int LanguageResources::identifierOfName(std::string_view name) {
    // Only the first letters count: "deutsch" begins with "DEU" and gives 1031, while "english"
    // does not begin with "ENU" and gives 0.
    for (auto row = std::rbegin(languageTable); row != std::rend(languageTable); ++row) {
        std::string_view code = row->code;
        if (name.size() < code.size())
            continue;
        bool prefix = true;
        for (std::size_t i = 0; i < code.size() && prefix; ++i)
            prefix = std::toupper(static_cast<unsigned char>(name[i])) == code[i];
        if (prefix)
            return row->identifier;
    }
    return 0;
}

int LanguageResources::languageCodeOf(int identifier) {
    const Language* row = rowOf(identifier);
    return row ? row->languageCode : 7;
}

int LanguageResources::findUiLanguage(std::string_view commandLine) {
    constexpr std::string_view option = "UILanguage:";
    // Every '-' or '/' is tried as the start of the option, so those inside paths or other
    // arguments are passed over. The option's own letter case must match.
    for (std::size_t at = commandLine.find_first_of("-/"); at != std::string_view::npos;
         at = commandLine.find_first_of("-/", at + 1)) {
        if (commandLine.substr(at + 1, option.size()) != option)
            continue;
        // The rest of the command line may follow the value, since only its beginning is compared.
        if (int identifier = identifierOfName(commandLine.substr(at + 1 + option.size())))
            return identifier;
        break; // only the first such option counts
    }
    if (std::optional<std::string> name = Environment::value("KorvantLangCode"))
        if (name->size() <= 7)
            if (int identifier = identifierOfName(*name))
                return identifier;
    // A setting that is present ends the search even if it yields 0; the locale is asked only when
    // there is none.
    if (std::optional<std::u16string> setting = langCodeSetting())
        return identifierOfSetting(*setting);
    return localeIdentifier();
}

int LanguageResources::uiLanguage() {
    if (!keptLanguage)
        keptLanguage = findUiLanguage(commandLineText);
    return keptLanguage;
}

void LanguageResources::setCommandLine(int argc, const char* const* argv) {
    commandLineText.clear();
    for (int i = 0; argv && i < argc; ++i) {
        if (i > 0)
            commandLineText.push_back(' ');
        commandLineText += argv[i];
    }
    // The kept language may have come from the old text.
    keptLanguage = 0;
}

std::filesystem::path LanguageResources::uiLanguageFolder() {
    const Language* row = rowOf(uiLanguage());
    // The empty last operand makes the path end with a separator.
    return CoreStartUp::coreFolder() / "Languages" / (row ? row->code : "ENU") / "";
}

std::string LanguageResources::englishIdentifierOf(std::string_view text) {
    constexpr std::size_t maxLength = 47;
    std::string identifier;
    for (std::size_t i = 0; i < text.size() && identifier.size() < maxLength; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '(')
            break;
        // Compared as an unsigned char, so UTF-8 bytes from 0x80 up are kept and not taken for
        // control characters. "Material Flow (old)" becomes "Material_Flow_" at the bracket and
        // "Material_Flow" after the trim.
        if (c < '!') {
            if (identifier.empty() || identifier.back() != '_')
                identifier.push_back('_');
            continue;
        }
        identifier.push_back(static_cast<char>(c));
    }
    if (!identifier.empty() && identifier.back() == '_')
        identifier.pop_back();
    return identifier;
}
