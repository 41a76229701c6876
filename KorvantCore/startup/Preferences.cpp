/*
 * Loads the user's preferences from the settings store, keeps them in memory and writes them back.
 * Two objects hold the values: a PredestSettings record that new models start from, and a Live
 * structure for the rest, such as the show flags, fonts and dialogs. loadPreferences fills the
 * record with defaults, overlays what the store holds, repairs language, date format and grid
 * where they are unusable, and then puts the record in effect. savePreferences mirrors the
 * reading, so a change to the name or coding of a value has to be made on both sides. The library
 * folders share one list, the machine's entries before the user's, which the parsing and joining
 * functions divide at a stored mark.
 */
#include "KorvantCore/startup/Preferences.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/startup/CoreStartUp.h"
#include "KorvantCore/startup/LanguageResources.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/DeleteConfirmation.h"
#include "platform/locale/UserLocale.h"
#include "platform/registry/RegistryStore.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

// The position is the language number used in the settings: 7 is English, 10 German, 24 Russian.
// The names are also what the store holds, so reordering the table changes what a record's number
// means, and renaming an entry makes stored names unknown.
constexpr const char16_t* languageNames[] = {
    u"Default", u"Arabic",        u"Bulgarian", u"Chinese", u"Czech",      u"Danish",
    u"Dutch",   u"English",       u"Finnish",   u"French",  u"German",     u"Greek",
    u"Hebrew",  u"Hungarian",     u"Icelandic", u"Italian", u"Japanese",   u"Katakana",
    u"Korean",  u"Navajo",        u"Norwegian", u"Polish",  u"Portuguese", u"Romanian",
    u"Russian", u"Serbocroatian", u"Slovene",   u"Spanish", u"Swedish",    u"Turkish",
};

// The machine's folders come first, then the user's. Entries come from withSeparator, so none is
// empty and joinLibraryFolders can cut off the last character.
std::vector<std::u16string> libraryFolderList;
// How many entries at the front of the list belong to the machine. It is at most the size of the
// list, so resizing to it only cuts the user's part.
std::size_t globalFolderMark = 0;

// An open key of the settings store, closed at the end of its scope.
class PreferenceKey {
public:
    // A failure is not reported: the key comes back closed, its reads find nothing and its writes
    // do nothing. Callers need isOpen only where a missing key changes what they do.
    static PreferenceKey open(RegistryStore::Handle root, std::u16string_view path) {
        PreferenceKey key;
        if (RegistryStore::openKey(root, path, RegistryStore::keyRead, key.handle_) !=
            RegistryStore::success)
            key.handle_ = 0;
        return key;
    }
    // Also opens a key that exists already. It asks for full access, where open asks for reading
    // only, so it is the one to use before writing.
    static PreferenceKey create(RegistryStore::Handle root, std::u16string_view path) {
        PreferenceKey key;
        if (RegistryStore::createKey(root, path, RegistryStore::keyAllAccess, key.handle_) !=
            RegistryStore::success)
            key.handle_ = 0;
        return key;
    }
    PreferenceKey() = default;
    // The source gives up its handle, so that only one of the two destructors closes it.
    // loadPreferences relies on this when it moves the user's key into the key it reads from.
    PreferenceKey(PreferenceKey&& other) noexcept : handle_(other.handle_) { other.handle_ = 0; }
    PreferenceKey& operator=(PreferenceKey&&) = delete;
    ~PreferenceKey() {
        if (handle_)
            RegistryStore::closeKey(handle_);
    }

    bool isOpen() const { return handle_ != 0; }
    RegistryStore::Handle handle() const { return handle_; }

    // A value stored with another type counts as missing: a number kept as text is not converted,
    // and the caller keeps its default.
    template <typename T> std::optional<T> read(std::u16string_view name) const {
        RegistryValue value;
        if (!handle_ || RegistryStore::queryValue(handle_, name, value) != RegistryStore::success ||
            !std::holds_alternative<T>(value))
            return std::nullopt;
        return std::get<T>(value);
    }
    // The result of the store is dropped, so a failed write goes unnoticed.
    void write(std::u16string_view name, const RegistryValue& value) const {
        if (handle_)
            RegistryStore::setValue(handle_, name, value);
    }

    // Typed reads into a target that keeps its value when the read fails.
    void flag(std::u16string_view name, bool& target) const {
        if (auto value = read<std::uint32_t>(name))
            target = *value != 0;
    }
    // The store holds unsigned 32-bit numbers. The cast brings negative ones back: -1 is written
    // as 4294967295 and read as -1.
    void number(std::u16string_view name, std::int32_t& target) const {
        if (auto value = read<std::uint32_t>(name))
            target = static_cast<std::int32_t>(*value);
    }
    // A missing value gives nullopt and a stored empty text gives an empty string, so callers can
    // tell the two apart.
    std::optional<std::string> text(std::u16string_view name) const {
        auto value = read<std::u16string>(name);
        return value ? std::optional<std::string>(BaseDLL::ConvertToUtf8(value->c_str()))
                     : std::nullopt;
    }

private:
    // Zero stands for a key that is not open, and the destructor then closes nothing.
    RegistryStore::Handle handle_ = 0;
};

void writePreferenceFlag(const PreferenceKey& key, std::u16string_view name, bool value) {
    key.write(name, std::uint32_t{value ? 1u : 0u});
}

void writePreferenceNumber(const PreferenceKey& key, std::u16string_view name, std::int32_t value) {
    key.write(name, static_cast<std::uint32_t>(value));
}

void writePreferenceText(const PreferenceKey& key, std::u16string_view name,
                         const std::string& text) {
    key.write(name, std::u16string(BaseDLL::ConvertToUnicode(text.c_str())));
}

// The format must take exactly one double. Text beyond 63 characters is cut.
std::string formattedReal(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A unit index stored one-based; one outside its table is ignored.
void readUnit(const PreferenceKey& key, std::u16string_view name, std::uint8_t& target,
              std::size_t tableSize) {
    // The upper bound is inclusive because the stored number counts from one: with a table of 5
    // units, 5 becomes index 4, while 0 and 6 leave the target alone.
    if (auto value = key.read<std::uint32_t>(name); value && *value >= 1 && *value <= tableSize)
        target = static_cast<std::uint8_t>(*value - 1);
}

std::u16string withSeparator(std::u16string folder) {
    if (folder.empty() || folder.back() != u'/')
        folder.push_back(u'/');
    return folder;
}

// Splits at semicolons, trims blanks and adds to the list without clearing it. The text " a ;
// b/;;" adds "a/" and "b/". Duplicates are kept, and null adds nothing.
void appendFolders(const char16_t* text) {
    if (!text)
        return;
    std::u16string_view rest = text;
    for (;;) {
        // Skipping semicolons together with blanks drops empty entries, so the folder taken below
        // starts with a visible character and trimming its end cannot empty it.
        while (!rest.empty() && (rest.front() <= u' ' || rest.front() == u';'))
            rest.remove_prefix(1);
        if (rest.empty())
            return;
        // The last folder has no semicolon after it; find then returns npos, which min turns into
        // the rest of the text.
        std::size_t end = std::min(rest.find(u';'), rest.size());
        std::u16string_view folder = rest.substr(0, end);
        while (!folder.empty() && folder.back() <= u' ')
            folder.remove_suffix(1);
        libraryFolderList.push_back(withSeparator(std::u16string(folder)));
        rest.remove_prefix(end);
    }
}

// Overlays the stored values on what the record and the live settings already hold; a missing
// value changes nothing. loadPreferences must therefore have set the defaults before, and the mark
// of the machine's folders too, since the user's folders are parsed here.
void readPreferenceValues(const PreferenceKey& key) {
    PredestSettings& record = Preferences::record();
    Preferences::Live& live = Preferences::live();
    key.flag(u"ShowName", live.showName);
    key.flag(u"ShowLabel", live.showLabel);
    key.flag(u"ShowPred", live.showPredecessors);
    key.flag(u"ShowSucc", live.showSuccessors);
    key.flag(u"ShowDashboard", live.showDashboard);
    key.flag(u"ShowObjBorder", live.showObjectBorder);
    key.flag(u"ShowConnection", live.showConnection);
    key.flag(u"ShowComment", live.showComment);
    key.flag(u"ShowGrid", live.showGrid);
    key.flag(u"ShowMUName", live.showUnitName);
    // Stored with the opposite sense: 1 means that transparent areas are identified, hence not
    // ignored. savePreferences negates it in the same way.
    if (auto identify = key.read<std::uint32_t>(u"IdentifyTransparent"))
        record.ignoreTransparentArea = *identify == 0;
    if (auto visualization = key.read<std::uint32_t>(u"Model2D3D");
        visualization && *visualization <= 3)
        record.visualization = static_cast<std::uint8_t>(*visualization);
    if (auto grid = key.text(u"GridXY")) {
        int x = 0;
        int y = 0;
        // Both numbers must be there. A text such as "20" changes neither direction, so the grid
        // is not left half updated.
        if (std::sscanf(grid->c_str(), "%d %d", &x, &y) == 2) {
            record.gridX = x;
            record.gridY = y;
        }
    }
    readUnit(key, u"UnitLength", record.lengthUnit, PredestSettings::lengthUnits().size());
    // One entry fewer than for the length unit: the last unit is "LU" itself, and an LU cannot be
    // measured in LU.
    readUnit(key, u"UnitLe", record.luUnit, PredestSettings::lengthUnits().size() - 1);
    readUnit(key, u"UnitSpeed", record.speedUnit, PredestSettings::speedUnits().size());
    readUnit(key, u"UnitAcceleration", record.accelerationUnit,
             PredestSettings::accelerationUnits().size());
    readUnit(key, u"UnitWeight", record.massUnit, PredestSettings::massUnits().size());
    // The record's array has four places, one of them for the closing zero. A longer symbol is
    // ignored here rather than cut.
    if (auto currency = key.read<std::u16string>(u"UnitCurrency");
        currency && currency->size() <= 3)
        record.setCurrency(*currency);
    if (auto lu = key.text(u"UnitLU"))
        record.luFactor = std::atof(lu->c_str());
    if (auto overlap = key.text(u"TransparentOverlap"))
        live.windowCoverage = std::atof(overlap->c_str());
    // The sign of the stored number carries the switch and its magnitude the coverage: "-0.4"
    // means that transparent dialogs are off with a coverage of 0.4. The switch has to be taken
    // before the sign is removed below.
    live.transparentDialogs = live.windowCoverage >= 0;
    if (live.windowCoverage < 0)
        live.windowCoverage = -live.windowCoverage;
    if (auto opacity = key.read<std::uint32_t>(u"Opacity"))
        live.opacity = static_cast<std::uint8_t>(*opacity);
    key.flag(u"ListboxLang", live.listboxLanguage);
    // This flag is kept by DeleteConfirmation and not in the live settings. Its present state goes
    // in as the default, so a missing value leaves it as it was.
    bool deleteConfirm = DeleteConfirmation::askForInstances();
    key.flag(u"DelConfirm", deleteConfirm);
    DeleteConfirmation::setAskForInstances(deleteConfirm);
    key.flag(u"ActiveHelp", live.activeHelp);
    key.flag(u"WithDayLight", record.withDayLight);
    key.number(u"DateFormat", record.dateFormat);
    if (auto rule = key.text(u"DayLight")) {
        int v[8];
        // The numbers are scanned as int because %d needs one, then narrowed to the rule's 8-bit
        // fields. With fewer than eight the old rule stays whole.
        if (std::sscanf(rule->c_str(), "%d %d %d %d %d %d %d %d", &v[0], &v[1], &v[2], &v[3], &v[4],
                        &v[5], &v[6], &v[7]) == 8)
            record.dayLight = {static_cast<std::int8_t>(v[0]), static_cast<std::int8_t>(v[1]),
                               static_cast<std::int8_t>(v[2]), static_cast<std::int8_t>(v[3]),
                               static_cast<std::int8_t>(v[4]), static_cast<std::int8_t>(v[5]),
                               static_cast<std::int8_t>(v[6]), static_cast<std::int8_t>(v[7])};
    }
    // An unknown name gives 0, which loadPreferences later replaces with the language of the user
    // interface.
    if (auto language = key.text(u"LangSession"))
        record.language = Preferences::languageFromName(*language);
    key.number(u"InterpStack", record.maxCallDepth);
    key.number(u"InterpChain", record.maxCallChains);
    key.number(u"InterpSuspended", record.maxSuspended);
    key.number(u"AniUpdate_msec", record.animationInterval);
    if (auto scale = key.text(u"TimeScale")) {
        double factor = 1.0;
        int hours = 24;
        int minutes = 60;
        int seconds = 60;
        // sscanf may have filled some of the variables before it failed, so all four are put back:
        // "2.0 24 60" gives 1.0, 24, 60, 60 and not a scale of 2.0.
        if (std::sscanf(scale->c_str(), "%lf %d %d %d", &factor, &hours, &minutes, &seconds) != 4) {
            factor = 1.0;
            hours = 24;
            minutes = 60;
            seconds = 60;
        }
        record.timeScale = factor;
        record.hoursPerDay = hours;
        record.minutesPerHour = minutes;
        record.secondsPerMinute = seconds;
    }
    key.number(u"MaxSamples", record.maxSamples);
    key.number(u"LoopTimeout", record.loopInterval);
    if (auto epsilon = key.text(u"Epsilon"))
        record.epsilon = std::atof(epsilon->c_str());
    key.number(u"TabSize", live.tabSize);
    key.number(u"DisplayStyle", live.displayStyle);
    key.flag(u"FontBold", live.fontBold);
    key.number(u"FontSize", live.fontSize);
    // Only the debug part of the filter comes from the store; the other bits stay as they are now,
    // although savePreferences writes the whole filter.
    if (auto filter = key.read<std::uint32_t>(u"ConsoleFilter"))
        setConsoleFilter((getConsoleFilter() & ~std::uint32_t{consoleDebug}) |
                         (*filter & consoleDebug));
    // Only 1 and 2 are accepted. Another number, 0 included, leaves the value that was copied from
    // the settings in effect.
    if (auto history = key.read<std::uint32_t>(u"ModelSavingHistory");
        history && (*history == 1 || *history == 2))
        record.savingHistory = static_cast<std::int32_t>(*history);
    key.flag(u"ConnectorDrawing", record.connectorDrawing);
    key.flag(u"AutoConnect", record.autoConnect);
    if (auto templates = key.read<std::u16string>(u"TemplateDir"))
        live.templateDir = *templates;
    // The comparison is made on the signed number, so that a stored negative, which reads as a
    // huge unsigned one, is turned away along with zero.
    if (auto divider = key.read<std::uint32_t>(u"DisplayPanelFPSDivider");
        divider && static_cast<std::int32_t>(*divider) >= 1)
        live.displayPanelDivider = static_cast<std::int32_t>(*divider);
    if (auto userFolders = key.read<std::u16string>(u"UserLibDirs"))
        Preferences::parseLibraryFolders(userFolders->c_str());
    key.flag(u"NewModelDialog", live.newModelDialog);
}

// Reads the two subkeys below the preferences key that was chosen, so root and path must be the
// same pair the main values came from.
void readPreferences3D(RegistryStore::Handle root, std::u16string_view preferencesKey) {
    PredestSettings& record = Preferences::record();
    Preferences::Live& live = Preferences::live();
    std::u16string path(preferencesKey);
    PreferenceKey key3D = PreferenceKey::open(root, path + u"\\3D");
    key3D.number(u"Modes", live.modes3D);
    key3D.number(u"GAPIVersion", live.graphicsApiVersion);
    PreferenceKey newModel = PreferenceKey::open(root, path + u"\\3D\\NewModel");
    if (!newModel.isOpen())
        return;
    ModelSettings3D& settings = record.settings3D;
    // The floor also catches text that is not a number: atof gives 0 for it, which becomes 0.001.
    // An empty text leaves the precision unchanged.
    if (auto precision = newModel.text(u"CurvePrecision"); precision && !precision->empty())
        settings.curvePrecision = std::max(std::atof(precision->c_str()), 0.001);
    // Once the subkey exists, a missing threshold means 0 and not the value copied from the
    // settings in effect.
    settings.screenCoverageThreshold = 0;
    newModel.number(u"ScreenCoverageThreshold", settings.screenCoverageThreshold);
    newModel.flag(u"ShowStateColors", settings.showStateColors);
    // Bytes that cannot be decoded leave the grid as it was; loadPreferences puts in the default
    // grid if none is set by then.
    if (auto bytes = newModel.read<std::vector<std::uint8_t>>(u"GridConfiguration"))
        if (auto grid = GridConfigurationData::decode(*bytes))
            settings.grid = *grid;
}

} // namespace

// The copy is made on the first call only. Later changes to the settings in effect do not reach it
// until loadPreferences copies them again.
PredestSettings& Preferences::record() {
    // Until they are loaded, new models take the settings the core starts with.
    static PredestSettings preferences = PredestSettings::inEffect();
    return preferences;
}

namespace {

// Made as the library loads, before anything changes the settings in effect: the record does
// not depend on when it is first asked for.
[[maybe_unused]] const PredestSettings& preferencesAtLoad = Preferences::record();

} // namespace

Preferences::Live& Preferences::live() {
    static Live settings;
    return settings;
}

// Can be called again: the record is rebuilt and the folder list emptied first. The live settings
// are not reset as a whole, so those missing from the store keep their present values.
void Preferences::loadPreferences() {
    PredestSettings& record = Preferences::record();
    record = PredestSettings::inEffect();
    // Marks the date format as not chosen. If the store has none either, it is picked below from
    // the language.
    record.dateFormat = -1;
    record.prohibitAccess = true;
    record.connectorDrawing = true;
    record.autoConnect = true;
    record.visualization = 0;
    record.gridX = 20;
    record.gridY = 20;
    record.timeScale = 1.0;
    record.hoursPerDay = 24;
    record.minutesPerHour = 60;
    record.secondsPerMinute = 60;
    record.luFactor = 1.0;
    record.maxSamples = 10;
    record.loopInterval = 7000;
    live().displayPanelDivider = 3;

    // The returned key is a temporary that closes at once; the call only sees to it that the key
    // exists.
    PreferenceKey::create(RegistryStore::currentUser, productKey);
    libraryFolderList.clear();
    globalFolderMark = 0;
    if (auto global = PreferenceKey::open(RegistryStore::localMachine, machineKey)
                          .read<std::u16string>(u"GlobalLibDirs")) {
        appendFolders(global->c_str());
        // Set before the user's preferences are read, because parseLibraryFolders cuts the list
        // back to this mark and would otherwise drop the machine's folders.
        globalFolderMark = libraryFolderList.size();
    }

    // The user's key, once it exists, replaces the machine's preferences completely. The two are
    // not merged value by value.
    PreferenceKey userPreferences = PreferenceKey::open(RegistryStore::currentUser, userKey);
    // Noted before the key is moved from, since the move leaves userPreferences closed.
    bool ownKey = userPreferences.isOpen();
    RegistryStore::Handle root = ownKey ? RegistryStore::currentUser : RegistryStore::localMachine;
    std::u16string_view path = ownKey ? userKey : machinePreferencesKey;
    PreferenceKey key = ownKey ? std::move(userPreferences) : PreferenceKey::open(root, path);
    if (key.isOpen()) {
        readPreferenceValues(key);
        readPreferences3D(root, path);
    } else {
        // Reached only when neither the user nor the machine has preferences. The limit of 12
        // counts the bytes of the symbol, not its characters.
        std::string symbol = platform::currencySymbol();
        record.setCurrency(symbol.empty() || symbol.size() > 12
                               ? std::u16string(u"$")
                               : std::u16string(BaseDLL::ConvertToUnicode(symbol.c_str())));
    }

    // These are the positions of the real names in languageNames; 0, "Default", is replaced as
    // well.
    if (record.language < 1 || record.language > 29)
        record.language = GetUILanguage();
    // Must follow the choice of language, which it depends on: German (10) and Russian (24) get
    // format 2, the others format 1. A stored 0, 1 or 2 is kept.
    if (record.dateFormat < 0 || record.dateFormat > 2)
        record.dateFormat = record.language == 10 || record.language == 24 ? 2 : 1;
    if (live().templateDir.empty())
        live().templateDir = u"Templates";
    if (!record.settings3D.grid.isSet())
        record.settings3D.grid = GridConfigurationData::defaults();
    // Comes last, so that the repaired record and not the raw one becomes the settings in effect.
    PredestSettings::resetModelDefaults(record);
}

// Writes to the user's key even when the values were loaded from the machine's, so the next load
// reads the user's key alone. The flag for the new model dialog is left out; toggleNewModelDialog
// stores it.
void Preferences::savePreferences() {
    PreferenceKey key = PreferenceKey::create(RegistryStore::currentUser, userKey);
    if (!key.isOpen())
        return;
    const PredestSettings& record = Preferences::record();
    const Live& settings = live();
    // Stored by name, not by number. A language of 0 is written as "Default", which reads back as
    // 0 and so as the language of the user interface.
    key.write(u"LangSession", std::u16string(GetLanguageString(record.language)));
    writePreferenceNumber(key, u"DateFormat", record.dateFormat);
    writePreferenceNumber(key, u"ModelSavingHistory", record.savingHistory);
    writePreferenceFlag(key, u"ConnectorDrawing", record.connectorDrawing);
    writePreferenceFlag(key, u"AutoConnect", record.autoConnect);
    writePreferenceNumber(key, u"InterpStack", record.maxCallDepth);
    writePreferenceNumber(key, u"InterpChain", record.maxCallChains);
    writePreferenceNumber(key, u"InterpSuspended", record.maxSuspended);
    writePreferenceNumber(key, u"AniUpdate_msec", record.animationInterval);
    writePreferenceNumber(key, u"MaxSamples", record.maxSamples);
    writePreferenceNumber(key, u"LoopTimeout", record.loopInterval);
    // Sixteen significant digits in exponent form, so that small values survive: 1e-08 is written
    // as "1.000000000000000E-08", where %f would give zero.
    writePreferenceText(key, u"Epsilon", formattedReal("%.15E", record.epsilon));
    writePreferenceText(key, u"UnitLU", formattedReal("%.12E", record.luFactor));
    char scale[128];
    // The default comes out as "1.000000 24 60 60". Reading needs all four numbers in this order.
    std::snprintf(scale, sizeof scale, "%f %d %d %d", record.timeScale, record.hoursPerDay,
                  record.minutesPerHour, record.secondsPerMinute);
    writePreferenceText(key, u"TimeScale", scale);
    // Unit indexes are stored one-based, the counterpart of readUnit: index 0 is written as 1.
    writePreferenceNumber(key, u"UnitLength", record.lengthUnit + 1);
    writePreferenceNumber(key, u"UnitLe", record.luUnit + 1);
    writePreferenceNumber(key, u"UnitSpeed", record.speedUnit + 1);
    writePreferenceNumber(key, u"UnitAcceleration", record.accelerationUnit + 1);
    writePreferenceNumber(key, u"UnitWeight", record.massUnit + 1);
    // Copies up to the first zero, so the array must hold one; setCurrency keeps at most three
    // characters in its four places.
    key.write(u"UnitCurrency", std::u16string(record.currency.data()));
    writePreferenceFlag(key, u"WithDayLight", record.withDayLight);
    const PhysDate::DayLightRule& rule = record.dayLight;
    char dayLight[128];
    std::snprintf(dayLight, sizeof dayLight, "%d %d %d %d %d %d %d %d", rule.monthFrom,
                  rule.weekFrom, rule.dayFrom, rule.hourFrom, rule.monthTo, rule.weekTo, rule.dayTo,
                  rule.hourTo);
    writePreferenceText(key, u"DayLight", dayLight);
    writePreferenceFlag(key, u"ShowName", settings.showName);
    writePreferenceFlag(key, u"ShowLabel", settings.showLabel);
    writePreferenceFlag(key, u"ShowPred", settings.showPredecessors);
    writePreferenceFlag(key, u"ShowSucc", settings.showSuccessors);
    writePreferenceFlag(key, u"ShowDashboard", settings.showDashboard);
    writePreferenceFlag(key, u"ShowObjBorder", settings.showObjectBorder);
    writePreferenceFlag(key, u"ShowConnection", settings.showConnection);
    writePreferenceFlag(key, u"ShowComment", settings.showComment);
    writePreferenceFlag(key, u"ShowGrid", settings.showGrid);
    writePreferenceFlag(key, u"ShowMUName", settings.showUnitName);
    writePreferenceFlag(key, u"IdentifyTransparent", !record.ignoreTransparentArea);
    writePreferenceNumber(key, u"Model2D3D", record.visualization);
    // Puts the switch into the sign, as reading expects: a coverage of 0.4 is written as "-0.4"
    // when transparent dialogs are off.
    writePreferenceText(key, u"TransparentOverlap",
                        formattedReal("%.15g", settings.transparentDialogs
                                                   ? settings.windowCoverage
                                                   : -settings.windowCoverage));
    writePreferenceNumber(key, u"Opacity", settings.opacity);
    writePreferenceFlag(key, u"ListboxLang", settings.listboxLanguage);
    writePreferenceFlag(key, u"DelConfirm", DeleteConfirmation::askForInstances());
    writePreferenceFlag(key, u"ActiveHelp", settings.activeHelp);
    writePreferenceNumber(key, u"ConsoleFilter", static_cast<std::int32_t>(getConsoleFilter()));
    char grid[64];
    std::snprintf(grid, sizeof grid, "%d %d", record.gridX, record.gridY);
    writePreferenceText(key, u"GridXY", grid);
    writePreferenceNumber(key, u"DisplayStyle", settings.displayStyle);
    writePreferenceNumber(key, u"TabSize", settings.tabSize);
    writePreferenceFlag(key, u"FontBold", settings.fontBold);
    writePreferenceNumber(key, u"FontSize", settings.fontSize);
    key.write(u"TemplateDir", settings.templateDir);
    writePreferenceNumber(key, u"DisplayPanelFPSDivider", settings.displayPanelDivider);
    // Only the user's folders are written. With the machine's among them, the next load would list
    // those twice.
    key.write(u"UserLibDirs", joinLibraryFolders());

    std::u16string path(userKey);
    PreferenceKey key3D = PreferenceKey::create(RegistryStore::currentUser, path + u"\\3D");
    writePreferenceNumber(key3D, u"Modes", settings.modes3D);
    // With -1 nothing is written, and a version stored earlier stays in place.
    if (settings.graphicsApiVersion != -1)
        writePreferenceNumber(key3D, u"GAPIVersion", settings.graphicsApiVersion);
    PreferenceKey newModel =
        PreferenceKey::create(RegistryStore::currentUser, path + u"\\3D\\NewModel");
    const ModelSettings3D& settings3D = record.settings3D;
    // Six decimals are enough for the lower limit that reading applies: 0.001 becomes "0.001000".
    writePreferenceText(newModel, u"CurvePrecision",
                        formattedReal("%lf", settings3D.curvePrecision));
    writePreferenceNumber(newModel, u"ScreenCoverageThreshold", settings3D.screenCoverageThreshold);
    writePreferenceFlag(newModel, u"ShowStateColors", settings3D.showStateColors);
    newModel.write(u"GridConfiguration", settings3D.grid.encode());
}

// Stores the new state at once and touches no other value, so unsaved changes to other preferences
// stay unsaved.
void Preferences::toggleNewModelDialog() {
    live().newModelDialog = !live().newModelDialog;
    writePreferenceFlag(PreferenceKey::create(RegistryStore::currentUser, userKey),
                        u"NewModelDialog", live().newModelDialog);
}

const std::vector<std::u16string>& Preferences::libraryFolders() {
    return libraryFolderList;
}

std::size_t Preferences::globalFolderCount() {
    return globalFolderMark;
}

// Replaces the user's folders and keeps the machine's. Null or blank text leaves the machine's
// folders alone in the list.
void Preferences::parseLibraryFolders(const char16_t* text) {
    libraryFolderList.resize(globalFolderMark);
    appendFolders(text);
}

// The inverse of parseLibraryFolders: with the mark at 1, the list "g/", "a/", "b/" gives "a;b".
std::u16string Preferences::joinLibraryFolders() {
    std::u16string text;
    for (std::size_t i = globalFolderMark; i < libraryFolderList.size(); ++i) {
        if (i > globalFolderMark)
            text.push_back(u';');
        // Drops the closing slash, which appendFolders puts back when the text is parsed again.
        text.append(libraryFolderList[i], 0, libraryFolderList[i].size() - 1);
    }
    return text;
}

// A relative folder is taken from the core's folder and not from the working directory, so the
// default "Templates" lies beside the core. An absolute one is returned as stored.
std::u16string Preferences::templateDirectory() {
    std::filesystem::path stored(live().templateDir);
    if (stored.empty() || stored.is_relative())
        return (CoreStartUp::coreFolder() / stored).u16string();
    return stored.u16string();
}

// The search ignores case and starts at 1, so "german" gives 10, while "Default" gives 0 like an
// unknown name.
int Preferences::languageFromName(std::string_view name) {
    for (int index = 1; index < static_cast<int>(std::size(languageNames)); ++index) {
        std::u16string_view candidate = languageNames[index];
        // Bytes are compared with UTF-16 units here, which works because the names in the table
        // are plain ASCII.
        if (candidate.size() != name.size())
            continue;
        bool same = true;
        // tolower is defined only for values of unsigned char and EOF, hence the casts; a negative
        // char would be out of its range.
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) ==
                   std::tolower(static_cast<unsigned char>(candidate[i]));
        if (same)
            return index;
    }
    return 0;
}

// An index outside the table gives an empty text, not null. The text is static, so the caller must
// not free it.
const char16_t* Preferences::GetLanguageString(int index) {
    return index >= 0 && index < static_cast<int>(std::size(languageNames)) ? languageNames[index]
                                                                            : u"";
}

// loadPreferences falls back on this when no usable language is stored, and derives a missing date
// format from the result.
int Preferences::GetUILanguage() {
    return LanguageResources::languageCodeOf(LanguageResources::uiLanguage());
}
