/*
 * Writes values into the registry, lets Preferences load them, and checks what reaches the
 * preferences record, the live values, the library folders, the console filter and the currency.
 * All of these are process-wide, so the fixture saves or resets them around each of its tests and
 * deletes the product key in both roots. A test stores values first, then calls loadPreferences,
 * then looks; the saving tests go on to savePreferences and read the registry again. The question
 * of what the record holds before a load needs a fresh process and is answered by a death test
 * outside the fixture.
 */
#include "KorvantCore/startup/Preferences.h"

#include "KorvantCore/util/Console.h"
#include "platform/locale/UserLocale.h"
#include "platform/registry/RegistryStore.h"
#include "tests/KorvantCore/util/BoxesOff.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Every test starts without a product key and puts the settings in effect back.
class PreferencesTest : public BoxesOff {
protected:
    // Both copies are taken before the keys go and before a test can load anything, so TearDown
    // can return to the state found here.
    void SetUp() override {
        BoxesOff::SetUp();
        PredestSettings::captureModelSettings(saved);
        savedPreferences = Preferences::record();
        removeKeys();
    }
    // The keys go first, so nothing a test stored is left for a later load. The live values return
    // to a default-constructed Live, not to a copy from SetUp, so a test must not count on live
    // values set before it.
    void TearDown() override {
        removeKeys();
        Preferences::record() = savedPreferences;
        Preferences::live() = Preferences::Live();
        Preferences::parseLibraryFolders(nullptr);
        PredestSettings::applyModelSettings(saved);
        BoxesOff::TearDown();
    }

    // The results are dropped on purpose: a key that is not there must not fail the test.
    static void removeKeys() {
        RegistryStore::deleteKey(RegistryStore::currentUser, u"SOFTWARE\\Quandrel");
        RegistryStore::deleteKey(RegistryStore::localMachine, u"SOFTWARE\\Quandrel");
    }

    // A failed createKey leaves only this helper, because ASSERT returns from the function it
    // stands in; the calling test goes on without the value, already marked as failed. The key may
    // exist already, as tests store several values under one path.
    static void set(RegistryStore::Handle root, std::u16string_view path, std::u16string_view name,
                    const RegistryValue& value) {
        RegistryStore::Handle key = 0;
        ASSERT_EQ(RegistryStore::createKey(root, path, RegistryStore::keyAllAccess, key),
                  RegistryStore::success);
        EXPECT_EQ(RegistryStore::setValue(key, name, value), RegistryStore::success);
        RegistryStore::closeKey(key);
    }
    static void setUser(std::u16string_view name, const RegistryValue& value) {
        set(RegistryStore::currentUser, Preferences::userKey, name, value);
    }
    // Gives nullopt both when the key cannot be opened and when the value cannot be read, so a
    // caller cannot tell the two apart. The key is closed before the answer is built, on either
    // outcome of the query.
    static std::optional<RegistryValue> userValue(std::u16string_view name) {
        RegistryStore::Handle key = 0;
        if (RegistryStore::openKey(RegistryStore::currentUser, Preferences::userKey,
                                   RegistryStore::keyRead, key) != RegistryStore::success)
            return std::nullopt;
        RegistryValue value;
        bool found = RegistryStore::queryValue(key, name, value) == RegistryStore::success;
        RegistryStore::closeKey(key);
        return found ? std::optional<RegistryValue>(value) : std::nullopt;
    }

    // Two separate stores of one type: the settings in effect here, the preferences record below.
    // A load may change either, so neither copy can stand in for the other.
    PredestSettings saved;
    PredestSettings savedPreferences;
};

// Changes the settings in effect, then tells by its exit code whether the preferences, asked
// for the first time, are still the settings the process started with.
[[noreturn]] void exitWhetherUnloadedPreferencesAreTheStartingSettings() {
    // A copy, taken before anything changes; the exit code rests on comparing the record with it.
    const PredestSettings start = PredestSettings::inEffect();
    PredestSettings changed = start;
    changed.maxCallDepth = 17;
    changed.gridX = 3;
    changed.lengthUnit = 3;
    // Negated rather than set to a constant, so these two differ from the start whatever it holds.
    // A record filled from the settings in effect would then compare unequal and give exit code 1.
    changed.prohibitAccess = !start.prohibitAccess;
    changed.withDayLight = !start.withDayLight;
    changed.dateFormat = PhysDate::DayMonthYear24Hour;
    PredestSettings::applyModelSettings(changed);
    std::exit(Preferences::record() == start ? 0 : 1);
}

// Before they are loaded, the preferences are the settings the core starts with, whatever the
// settings in effect are when they are first asked for: in a process of its own, where nothing
// asked for them before.
TEST(PreferencesDeathTest, UnloadedTheyAreTheSettingsTheCoreStartsWith) {
    // The threadsafe style runs the test program anew for the child, so no earlier test has
    // touched the record there; a plain fork would inherit it. The fixture is not used either,
    // since its SetUp already asks for the record.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitWhetherUnloadedPreferencesAreTheStartingSettings(), testing::ExitedWithCode(0),
                "");
}

TEST_F(PreferencesTest, WithoutKeysTheDefaultsStand) {
    Preferences::loadPreferences();
    const PredestSettings& record = Preferences::record();
    std::string symbol = platform::currencySymbol();
    // The expected symbol depends on the machine: the platform's own, or a dollar sign where the
    // platform gives none.
    EXPECT_EQ(PredestSettings::currencyUtf8(), symbol.empty() ? "$" : symbol);
    EXPECT_EQ(record.language, Preferences::GetUILanguage());
    // Without a stored date format the language decides: 10 and 24 give format 2, any other gives
    // 1.
    EXPECT_EQ(record.dateFormat, record.language == 10 || record.language == 24 ? 2 : 1);
    EXPECT_EQ(record.animationInterval, 20);
    EXPECT_EQ(record.loopInterval, 7000);
    EXPECT_EQ(record.maxSamples, 10);
    EXPECT_EQ(record.gridX, 20);
    EXPECT_EQ(record.settings3D.grid, GridConfigurationData::defaults());
    EXPECT_TRUE(Preferences::live().showName);
    // Compares the last nine characters, the length of "Templates": of "/opt/Templates", 14 long,
    // the part from index 5 is taken. A separator at the end would fail the check.
    EXPECT_EQ(Preferences::templateDirectory().substr(Preferences::templateDirectory().size() - 9),
              u"Templates");
    // The product key exists afterwards, for the settings written later.
    RegistryStore::Handle key = 0;
    // Opened, not created, so the check cannot bring about the key it looks for. SetUp deleted it,
    // so success means the load made it.
    EXPECT_EQ(RegistryStore::openKey(RegistryStore::currentUser, Preferences::productKey,
                                     RegistryStore::keyRead, key),
              RegistryStore::success);
    RegistryStore::closeKey(key);
}

// One row: the values stored under the user key before a load, and the check run after it. The
// check is a function because the outcome may lie in the record, the live values, the console
// filter or the currency.
struct ValueCase {
    const char* name;
    std::vector<std::pair<std::u16string, RegistryValue>> values;
    std::function<void()> check;
};

TEST_F(PreferencesTest, StoredValuesAsTheyAreTaken) {
    using Values = std::vector<std::pair<std::u16string, RegistryValue>>;
    // A reference, not a copy: the checks capture it once and must see what each later load
    // writes.
    const PredestSettings& record = Preferences::record();
    // Unusable values are dropped without an error. Model2D3D 4 and ModelSavingHistory 3 both end
    // as 0, and a GridXY of one number leaves gridX at 20, not 35.
    const ValueCase cases[] = {
        {"GermanWithoutDateFormat", Values{{u"LangSession", u"german"}},
         [&] {
             EXPECT_EQ(record.language, 10);
             EXPECT_EQ(record.dateFormat, 2);
         }},
        {"RussianWithoutDateFormat", Values{{u"LangSession", u"Russian"}},
         [&] { EXPECT_EQ(record.dateFormat, 2); }},
        {"EnglishWithoutDateFormat", Values{{u"LangSession", u"English"}},
         [&] { EXPECT_EQ(record.dateFormat, 1); }},
        {"StoredDateFormatStays",
         Values{{u"LangSession", u"English"}, {u"DateFormat", std::uint32_t{2}}},
         [&] { EXPECT_EQ(record.dateFormat, 2); }},
        {"UnknownLanguageIsTheInterfaces", Values{{u"LangSession", u"Klingon"}},
         [&] { EXPECT_EQ(record.language, Preferences::GetUILanguage()); }},
        {"TimeScaleOfThreeNumbers", Values{{u"TimeScale", u"2.5 8 60"}},
         [&] {
             // Three numbers are one too few, and the value is dropped whole: even the readable
             // 2.5 and 8 are not taken.
             EXPECT_EQ(record.timeScale, 1.0);
             EXPECT_EQ(record.hoursPerDay, 24);
             EXPECT_EQ(record.minutesPerHour, 60);
             EXPECT_EQ(record.secondsPerMinute, 60);
         }},
        {"TimeScaleOfFourNumbers", Values{{u"TimeScale", u"2.5 8 60 60"}},
         [&] {
             EXPECT_EQ(record.timeScale, 2.5);
             EXPECT_EQ(record.hoursPerDay, 8);
         }},
        {"ConsoleFilterTakesOnlyTheDebugBit", Values{{u"ConsoleFilter", std::uint32_t{0x7F}}},
         [] { EXPECT_EQ(getConsoleFilter(), 0x70u); }},
        {"ConsoleFilterWithDebug", Values{{u"ConsoleFilter", std::uint32_t{0x80}}},
         [] { EXPECT_EQ(getConsoleFilter(), 0xF0u); }},
        {"GridXYOfOneNumber", Values{{u"GridXY", u"35"}}, [&] { EXPECT_EQ(record.gridX, 20); }},
        {"VisualizationBeyondItsRange", Values{{u"Model2D3D", std::uint32_t{4}}},
         [&] { EXPECT_EQ(record.visualization, 0); }},
        {"SavingHistoryOfThree", Values{{u"ModelSavingHistory", std::uint32_t{3}}},
         [&] { EXPECT_EQ(record.savingHistory, 0); }},
        {"NegativeOverlapTurnsTransparencyOff", Values{{u"TransparentOverlap", u"-0.8"}},
         [] {
             // One stored number carries two settings: the minus sign turns transparency off, and
             // the magnitude, 0.8, is the window coverage.
             EXPECT_FALSE(Preferences::live().transparentDialogs);
             EXPECT_EQ(Preferences::live().windowCoverage, 0.8);
         }},
        {"CurrencyOfFourCharacters", Values{{u"UnitCurrency", u"EURO"}},
         [] { EXPECT_NE(PredestSettings::currencyUtf8(), "EURO"); }},
        {"UnitIndexesOutsideTheTables",
         Values{{u"UnitLength", std::uint32_t{0}},
                {u"UnitSpeed", std::uint32_t{11}},
                {u"UnitWeight", std::uint32_t{4}}},
         [&] {
             // The fallback differs by unit: length 0 and speed 11 become 1, while weight 4
             // becomes 3.
             EXPECT_EQ(record.lengthUnit, 1);
             EXPECT_EQ(record.speedUnit, 1);
             EXPECT_EQ(record.massUnit, 3);
         }},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, values of earlier rows would still be read; the stored DateFormat 2, for
        // one, would outlast its row.
        removeKeys();
        // A known start for the filter rows. Stored 0x7F lacks bit 0x80 and leaves 0x70; stored
        // 0x80 adds that bit, giving 0xF0.
        setConsoleFilter(0x70);
        PredestSettings::applyModelSettings(saved);
        for (const auto& [name, value] : c.values)
            setUser(name, value);
        Preferences::loadPreferences();
        c.check();
    }
}

TEST_F(PreferencesTest, GridConfigurationOfAWrongLengthIsIgnored) {
    GridConfigurationData grid = GridConfigurationData::defaults();
    // Without lines the encoding is the bare 24-byte header, so cutting one byte gives a length
    // that is certainly wrong.
    grid.lines.clear();
    // A colour of its own lets the last check tell an accepted value from the defaults.
    grid.axesColor = 0x112233;
    std::vector<std::uint8_t> header = grid.encode();
    ASSERT_EQ(header.size(), 24u);
    const std::u16string newModel = std::u16string(Preferences::userKey) + u"\\3D\\NewModel";

    set(RegistryStore::currentUser, newModel, u"GridConfiguration",
        std::vector<std::uint8_t>(header.begin(), header.end() - 1));
    Preferences::loadPreferences();
    EXPECT_EQ(Preferences::record().settings3D.grid, GridConfigurationData::defaults());

    set(RegistryStore::currentUser, newModel, u"GridConfiguration", header);
    Preferences::loadPreferences();
    EXPECT_EQ(Preferences::record().settings3D.grid, grid);
}

TEST_F(PreferencesTest, SavedPreferencesReadBackAlike) {
    setUser(u"LangSession", std::u16string(u"German"));
    setUser(u"TimeScale", std::u16string(u"2.5 8 60 60"));
    setUser(u"TransparentOverlap", std::u16string(u"-0.8"));
    setUser(u"UnitLength", std::uint32_t{4});
    Preferences::loadPreferences();
    // A copy, because the second load writes into the record itself, and comparing the record with
    // itself would prove nothing.
    PredestSettings first = Preferences::record();
    Preferences::savePreferences();
    // Saving joins the transparency switch and the coverage back into one signed number.
    EXPECT_EQ(std::get<std::u16string>(*userValue(u"TransparentOverlap")), u"-0.8");
    EXPECT_EQ(std::get<std::uint32_t>(*userValue(u"UnitLength")), 4u);
    Preferences::loadPreferences();
    EXPECT_EQ(Preferences::record(), first);
}

TEST_F(PreferencesTest, LibraryFoldersKeepTheInstallationsAhead) {
    set(RegistryStore::localMachine, Preferences::machineKey, u"GlobalLibDirs",
        std::u16string(u"/opt/lib"));
    setUser(u"UserLibDirs", std::u16string(u";  /home/b ; ;/home/c "));
    Preferences::loadPreferences();
    // The user's text splits at semicolons into four parts; the empty and the blank one are
    // dropped, the others trimmed and given a closing slash. The machine's folder comes first.
    EXPECT_EQ(Preferences::libraryFolders(),
              (std::vector<std::u16string>{u"/opt/lib/", u"/home/b/", u"/home/c/"}));
    EXPECT_EQ(Preferences::globalFolderCount(), 1u);
    // The join skips the leading machine folders and takes the closing slash off again, so saving
    // does not copy the machine's folder into the user's value.
    EXPECT_EQ(Preferences::joinLibraryFolders(), u"/home/b;/home/c");
    Preferences::savePreferences();
    EXPECT_EQ(std::get<std::u16string>(*userValue(u"UserLibDirs")), u"/home/b;/home/c");
}

TEST_F(PreferencesTest, NewModelDialogIsWrittenAlone) {
    Preferences::toggleNewModelDialog();
    EXPECT_TRUE(Preferences::live().newModelDialog);
    EXPECT_EQ(std::get<std::uint32_t>(*userValue(u"NewModelDialog")), 1u);
    // ShowName is still absent, which shows that the toggle stored its one value without a full
    // save.
    EXPECT_FALSE(userValue(u"ShowName").has_value());
}

// Names match in any case but only as a whole: "Germ" finds nothing. An unknown name and "Default"
// both give 0.
TEST(PreferencesNames, LanguagesByName) {
    EXPECT_EQ(Preferences::languageFromName("german"), 10);
    EXPECT_EQ(Preferences::languageFromName("TURKISH"), 29);
    EXPECT_EQ(Preferences::languageFromName("Default"), 0);
    EXPECT_EQ(Preferences::languageFromName("Germ"), 0);
    EXPECT_EQ(std::u16string(Preferences::GetLanguageString(16)), u"Japanese");
    EXPECT_EQ(std::u16string(Preferences::GetLanguageString(30)), u"");
}

} // namespace
