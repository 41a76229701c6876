// The translator configuration: the keys of "TavrelTranslator" and "LOD", the values each
// accepts with the messages for the others, and the search for the file.
#include "Meshvert/frontend/xlatorCADconfig.h"

#include "platform/registry/RegistryStore.h"
#include "tests/Meshvert/frontend/VrmlTranslatorConfig.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace meshvert::test {
namespace {

constexpr const char* header = "version \"TavrelTranslator\" 1.0.0 \"TavrelTranslator\"\n";

struct ConfigRead {
    TranslatorSettings settings;
    std::string messages;
    int result = 0;
};

ConfigRead readText(const std::string& text) {
    TempFolder folder;
    TempFolder::write(folder / "t.config", header + text);
    VrmlTranslatorConfig config;
    testing::internal::CaptureStdout();
    ConfigRead read;
    read.result = config.readConfig((folder / "t.config").c_str());
    read.messages = testing::internal::GetCapturedStdout();
    read.settings = config.settings();
    return read;
}

struct KeyCase {
    const char* name;
    const char* entries;
    std::function<bool(const TranslatorSettings&)> holds;
    const char* messages;
};

using S = const TranslatorSettings&;

const KeyCase keyCases[] = {
    {"SeamSewingTolInRange", "seamSewingTol = 0.5", [](S s) { return s.seamSewingTol == 0.5f; },
     ""},
    {"SeamSewingTolOutOfRange", "seamSewingTol = 1.5",
     [](S s) { return s.seamSewingTol == 0.001f; },
     "  Config file error: \n  Invalid value for seamSewingTol: 1.5\n"
     "  Valid range: (0.0, 1.0)\n"},
    {"NumLODsTruncated", "numLODs = 2.9", [](S s) { return s.numLODs == 2; }, ""},
    {"NumLODsTen", "numLODs = 10", [](S s) { return s.numLODs == 10; }, ""},
    {"NumLODsAboveTen", "numLODs = 10.5", [](S s) { return s.numLODs == 3; },
     "  Config file error: \n  Invalid value for numLODs: 10  (must be between 1-10.)\n"},
    {"NumLODsBelowOne", "numLODs = 0.5", [](S s) { return s.numLODs == 3; },
     "  Config file error: \n  Invalid value for numLODs: 0  (must be between 1-10.)\n"},
    {"NumLODsHuge", "numLODs = 1.0e30", [](S s) { return s.numLODs == 3; },
     "  Config file error: \n  Invalid value for numLODs: 1e+30  (must be between 1-10.)\n"},
    {"NumLODsInfinite", "numLODs = -1.0e99", [](S s) { return s.numLODs == 3; },
     "  Config file error: \n  Invalid value for numLODs: -inf  (must be between 1-10.)\n"},
    {"ChordalOption", "chordalOption = ABSOLUTE", [](S s) { return s.chordalOption == 33; }, ""},
    {"ChordalOptionInvalid", "chordalOption = \"absolute\"",
     [](S s) { return s.chordalOption == 32; },
     "  Config file error:\n  Invalid value for chordalOption: absolute\n"},
    {"StructureOption", "structureOption = \"FULL_SHATTER\"",
     [](S s) { return s.structureOption == 6; }, ""},
    {"StructureOptionInvalid", "structureOption = SHATTER",
     [](S s) { return s.structureOption == 4; },
     "  Config file error:\n  Invalid value for structureOption: SHATTER\n"},
    {"PmiOption", "pmiOption = \"ASM_ONLY\"", [](S s) { return s.pmiOption == 1; }, ""},
    {"BrepPrecisionInvalid", "brepPrecision = HALF", [](S s) { return s.brepPrecision == 1; },
     "  Config file error:\n  Invalid value for brepPrecision: HALF\n"},
    {"WriteBoth", "writeWhichFiles = \"JTASSEMBLY,JTPARTS\"",
     [](S s) { return s.writeWhichFiles == 0; }, ""},
    {"WritePartsOnly", "writeWhichFiles = JTPARTS", [](S s) { return s.writeWhichFiles == 2; }, ""},
    {"WriteAll", "writeWhichFiles = \"ASSEMBLY_ONLY\" writeWhichFiles = ALL",
     [](S s) { return s.writeWhichFiles == 0; }, ""},
    {"WriteWithBlankAfterComma", "writeWhichFiles = \"JTASSEMBLY, JTPARTS\"",
     [](S s) { return s.writeWhichFiles == 1; },
     "  Config file error:\n  Invalid value for writeWhichFiles: JTASSEMBLY, JTPARTS\n"},
    {"WriteEmptyWordsSkipped", "writeWhichFiles = \",PARTS_ONLY,,\"",
     [](S s) { return s.writeWhichFiles == 2; }, ""},
    {"JtFormat8x", "JtFileFormat = \"8x\"", [](S s) { return s.JtFileFormat == 82; }, ""},
    {"JtFormat100", "JtFileFormat = \"100\"", [](S s) { return s.JtFileFormat == 100; }, ""},
    {"JtFormatInvalidIsAutomatic", "JtFileFormat = \"95\" JtFileFormat = \"7\"",
     [](S s) { return s.JtFileFormat == 0; },
     "  Config file error:\n  Invalid value for JtFileFormat: 7\n"},
    {"JtFormatAuto", "JtFileFormat = \"94\" JtFileFormat = AUTO",
     [](S s) { return s.JtFileFormat == 0; }, ""},
    {"NameSanitizeMacroWithoutArrow", "nameSanitizeMacro = \"a->b\"", [](S) { return true; },
     "  Config file error:\n  Invalid value for nameSanitizeMacro: a->b\n"},
    {"BoolKeys", "compression = false partMonitor = true verboseReporting = false",
     [](S s) { return !s.compression && s.partMonitor && !s.verboseReporting; }, ""},
    {"OutputDirectoryEmptyIgnored",
     "OutputDirectory = \"out/\" OutputDirectory = \"\" CommonPartsPath = \"common\"",
     [](S s) { return s.OutputDirectory == "out/" && s.CommonPartsPath == "common"; }, ""},
    {"LodLevelAboveNumLODs", "numLODs = 2 }\nLOD \"x\" { Level = 3 Chordal = 0.5",
     [](S s) { return s.chordal[2] == 0.01f; },
     "  Config file error: LOD 3 is not a valid level.\n"},
    {"LodLevelFour", "numLODs = 4 }\nLOD \"x\" { Level = 4 Chordal = 0.05",
     [](S s) { return s.chordal[3] == 0.05f; }, ""},
    {"LodLevelFourWithoutNumLODs", "}\nLOD \"x\" { Level = 4 Chordal = 0.05",
     [](S s) { return s.chordal[3] == 0.0f; },
     "  Config file error: LOD 4 is not a valid level.\n"},
    {"LodValuesWithoutLevelIgnored", "}\nLOD \"x\" { Chordal = 0.5",
     [](S s) { return s.chordal[0] == 0.001f; }, ""},
    {"LodLevelHoldsIntoTheNextBlock", "}\nLOD \"a\" { Level = 2 }\nLOD \"b\" { Angular = 45",
     [](S s) { return s.angular[1] == 45.0f && s.angular[0] == 20.0f; }, ""},
    {"LodOutOfRangeValuesFallBack",
     "}\nLOD \"x\" { Level = 1 Simplify = 0 Chordal = 0 Angular = 181 Length = -1 "
     "FeatureSuppression = 1",
     [](S s) {
         return s.simplify[0] == 1.0f && s.chordal[0] == 0.0f && s.angular[0] == 0.0f &&
                s.length[0] == 0.0f && s.featureSuppression[0] == 0.0f;
     },
     "  Config file error: simplify value of 0 (must be >0 and <= 1.0).\n"
     "  Config file error: angular value of 181 (must be between 0 and 180).\n"
     "  Config file error: length value of -1 (must be greater than 0).\n"
     "  Config file error: feature suppression value of 1 (must be >= 0.0 and < 1.0).\n"},
    {"LodHugeLevel", "}\nLOD \"x\" { Level = 1.0e20 Chordal = 0.5",
     [](S s) { return s.chordal[0] == 0.001f; },
     "  Config file error: LOD 1e+20 is not a valid level.\n"},
};

class TranslatorKey : public testing::TestWithParam<KeyCase> {};

TEST_P(TranslatorKey, SetsOrReports) {
    const KeyCase& c = GetParam();
    const ConfigRead read = readText(std::string("TavrelTranslator {\n") + c.entries + "\n}\n");
    EXPECT_EQ(read.messages, c.messages);
    EXPECT_EQ(read.result, 0);
    EXPECT_TRUE(c.holds(read.settings));
}

INSTANTIATE_TEST_SUITE_P(Keys, TranslatorKey, testing::ValuesIn(keyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(TranslatorConfig, Defaults) {
    const VrmlTranslatorConfig config;
    EXPECT_STREQ(config.sourceName(), "VRML 1.0/2.0 and Inventor");
    EXPECT_STREQ(config.cadType(), "WRL");
    EXPECT_STREQ(config.translatorVersion(), "4.3 build(63)");
    const TranslatorSettings& s = config.settings();
    EXPECT_STREQ(s.OutputDirectory.c_str(), "./");
    EXPECT_TRUE(s.CommonPartsPath.isEmpty());
    EXPECT_TRUE(s.compression && s.triStripOpt && s.seamSewing && s.includeBrep && s.includeGeom &&
                s.autoNameSanitize && s.autoLowLODgeneration);
    EXPECT_FALSE(s.partMonitor || s.useQuillonFormat || s.deleteUnusedParts ||
                 s.updateChangedPartsOnly || s.verboseReporting || s.writeAsciiAssembly ||
                 s.singlePartsNoAssem || s.smartLODgeneration);
    EXPECT_EQ(s.seamSewingTol, 0.001f);
    EXPECT_EQ(s.chordalOption, 32);
    EXPECT_EQ(s.structureOption, 4);
    EXPECT_EQ(s.writeWhichFiles, 0);
    EXPECT_EQ(s.pmiOption, 3);
    EXPECT_EQ(s.JtFileFormat, 0);
    EXPECT_EQ(s.brepPrecision, 1);
    EXPECT_EQ(s.numLODs, 3);
    const float chordal[3] = {0.001f, 0.0035f, 0.01f};
    const float simplify[3] = {1.0f, 0.4f, 0.1f};
    for (int i = 0; i < maxLevelsOfDetail; ++i) {
        EXPECT_EQ(s.chordal[i], i < 3 ? chordal[i] : 0.0f);
        EXPECT_EQ(s.simplify[i], i < 3 ? simplify[i] : 0.0f);
        EXPECT_EQ(s.angular[i], i == 0 ? 20.0f : 0.0f);
        EXPECT_EQ(s.length[i], 0.0f);
        EXPECT_EQ(s.featureSuppression[i], 0.0f);
    }
}

TEST(TranslatorConfig, NameSanitizeMacroSplitsAtTheFirstArrow) {
    const auto parts = splitNameSanitizeMacro("a --> b --> c");
    ASSERT_TRUE(parts);
    EXPECT_STREQ(parts->first.c_str(), "a");
    EXPECT_STREQ(parts->second.c_str(), "b --> c");
    EXPECT_FALSE(splitNameSanitizeMacro("a-->b"));
    EXPECT_FALSE(splitNameSanitizeMacro(nullptr));
}

TEST(TranslatorConfig, UnreadableFileIsReportedAndDefaultsStay) {
    TempFolder folder;
    VrmlTranslatorConfig config;
    const std::string path = (folder / "absent.config").string();
    testing::internal::CaptureStdout();
    EXPECT_EQ(config.readConfig(path.c_str()), BlockFile::inputNotOpened);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR: -64\nError reading config file: " + path +
                  "\nDefault parameters will be used\n");
    EXPECT_EQ(config.settings().numLODs, 3);
}

TEST(TranslatorConfig, ValuesBeforeAnErrorStay) {
    const ConfigRead read = readText("TavrelTranslator { numLODs = 5 unknown = 1 }\n");
    EXPECT_EQ(read.result, BlockFile::unregisteredToken);
    EXPECT_EQ(read.settings.numLODs, 5);
}

TEST(TranslatorConfig, LevelBeyondTheHeldLevelsIsInvalidWhateverNumLODsSays) {
    TempFolder folder;
    TempFolder::write(
        folder / "t.config",
        std::string(header) + "TavrelTranslator { }\n" +
            "LOD \"x\" { Level = 11 Chordal = 0.5 }\nLOD \"y\" { Level = 10 Chordal = 0.25 }\n");
    VrmlTranslatorConfig config;
    config.settings().numLODs = 20;
    testing::internal::CaptureStdout();
    EXPECT_EQ(config.readConfig((folder / "t.config").c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "  Config file error: LOD 11 is not a valid level.\n");
    const TranslatorSettings& s = config.settings();
    EXPECT_EQ(s.chordal[maxLevelsOfDetail - 1], 0.25f);
    EXPECT_EQ(s.angular[0], 20.0f);
}

class ConfigSearch : public testing::Test {
protected:
    ConfigSearch() {
        if (const char* install = std::getenv("TAVREL_INSTALL"))
            savedInstall_ = install;
        unsetenv("TAVREL_INSTALL");
    }
    ~ConfigSearch() override {
        if (savedInstall_)
            setenv("TAVREL_INSTALL", savedInstall_->c_str(), 1);
    }

    // Reads with no path from the folder, and gives what was printed.
    std::string search(VrmlTranslatorConfig& config, int& result) {
        const WorkingFolder working(folder.path());
        testing::internal::CaptureStdout();
        result = config.readConfig(nullptr);
        return testing::internal::GetCapturedStdout();
    }

    TempFolder folder;

private:
    std::optional<std::string> savedInstall_;
};

TEST_F(ConfigSearch, NoFileAnywhereSaysNothingQuietly) {
    VrmlTranslatorConfig config;
    int result = 0;
    EXPECT_EQ(search(config, result), "");
    EXPECT_NE(result, 0);
    EXPECT_EQ(config.settings().numLODs, 3);
}

TEST_F(ConfigSearch, TranslatorFileFirstAndVerboseMessages) {
    TempFolder::write(folder / "tessWRL.config",
                      std::string(header) + "TavrelTranslator { verboseReporting = true }\n");
    TempFolder::write(folder / "tess.config",
                      std::string(header) + "TavrelTranslator { numLODs = 7 }\n");
    VrmlTranslatorConfig config;
    int result = -1;
    EXPECT_EQ(search(config, result), "Config file found and read\n\n");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(config.settings().numLODs, 3);
}

TEST_F(ConfigSearch, FileWithAnErrorCountsAsNotFoundButItsValuesStay) {
    TempFolder::write(folder / "tessWRL.config",
                      std::string(header) +
                          "TavrelTranslator { numLODs = 6 verboseReporting = true bad = 1 }\n");
    TempFolder::write(folder / "tess.config",
                      std::string(header) + "TavrelTranslator { pmiOption = NONE }\n");
    VrmlTranslatorConfig config;
    int result = -1;
    EXPECT_EQ(search(config, result),
              "error: Unregistered token at line 2 in tessWRL.config \n"
              "Looking for config file: ./tess.config\nConfig file found and read\n\n");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(config.settings().numLODs, 6);
}

TEST_F(ConfigSearch, InstallFolderLastAndNoneFoundVerbose) {
    TempFolder install;
    std::filesystem::create_directory(install / "etc");
    TempFolder::write(folder / "tess.config", std::string(header) +
                                                  "TavrelTranslator { verboseReporting = true }\n"
                                                  "Nope { }\n");
    setenv("TAVREL_INSTALL", install.path().c_str(), 1);
    VrmlTranslatorConfig config;
    int result = 0;
    const std::string etc = (install / "etc").string();
    EXPECT_EQ(search(config, result),
              "error: Unregistered system block at line 3 in tess.config \n"
              "Looking for config file: " +
                  etc +
                  "/tessWRL.config\n"
                  "Looking for config file: " +
                  etc +
                  "/tess.config\n"
                  "No config file found - default parameters will be used\n\n");
    EXPECT_EQ(result, BlockFile::inputNotOpened);

    TempFolder::write(install / "etc" / "tess.config",
                      std::string(header) + "TavrelTranslator { numLODs = 9 }\n");
    VrmlTranslatorConfig second;
    search(second, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(second.settings().numLODs, 9);
}

// Keys of the installation environment below HKEY_LOCAL_MACHINE, removed afterwards.
class RegistryEnvironment : public testing::Test {
protected:
    ~RegistryEnvironment() override {
        for (const char16_t* maker : {u"Software\\Velmora", u"Software\\Tavrel"})
            RegistryStore::deleteKey(RegistryStore::localMachine, maker);
        for (const char* name : {"MV_FIRST", "MV_SECOND", "MV_AFTER", "MV_COMMON", "MV_VIEWER"})
            unsetenv(name);
    }

    static void set(const std::u16string& path, const std::u16string& name,
                    const RegistryValue& value) {
        RegistryStore::Handle key = 0;
        ASSERT_EQ(RegistryStore::createKey(RegistryStore::localMachine, path,
                                           RegistryStore::keyAllAccess, key),
                  RegistryStore::success);
        RegistryStore::setValue(key, name, value);
        RegistryStore::closeKey(key);
    }

    static std::string variable(const char* name) {
        const char* value = std::getenv(name);
        return value ? value : "<unset>";
    }
};

TEST_F(RegistryEnvironment, FirstKeyThatOpensGivesItsStringValues) {
    const std::u16string own = u"Software\\Tavrel\\WRL Translator\\CurrentVersion\\Environment";
    set(own, u"MV_FIRST", std::u16string(u"C:\\Tavrel"));
    set(own, u"MV_NUMBER", std::uint32_t{7});
    set(own, u"MV_SECOND", std::u16string(u""));
    set(own, u"MV_LONG", std::u16string(200, u'x'));
    set(own, u"MV_AFTER", std::u16string(u"never"));
    set(u"Software\\Velmora\\Translator\\CurrentVersion\\Environment", u"MV_COMMON",
        std::u16string(u"common"));
    set(u"Software\\Velmora\\Viewmark\\11.3\\Environment", u"MV_VIEWER", std::u16string(u"viewer"));

    xlatorCADconfig::loadRegistryEnvironment("WRL");
    EXPECT_EQ(variable("MV_FIRST"), "C:\\Tavrel");
    EXPECT_EQ(variable("MV_NUMBER"), "<unset>");
    EXPECT_EQ(variable("MV_SECOND"), "");
    // The value too long for the buffer ends the enumeration.
    EXPECT_EQ(variable("MV_LONG"), "<unset>");
    EXPECT_EQ(variable("MV_AFTER"), "<unset>");
    EXPECT_EQ(variable("MV_COMMON"), "<unset>");

    // Without a name the makers' common key comes first.
    xlatorCADconfig::loadRegistryEnvironment(nullptr);
    EXPECT_EQ(variable("MV_COMMON"), "common");
    EXPECT_EQ(variable("MV_VIEWER"), "<unset>");
}

TEST_F(RegistryEnvironment, ViewerKeyLastAndNothingWithoutKeys) {
    xlatorCADconfig::loadRegistryEnvironment(nullptr);
    EXPECT_EQ(variable("MV_VIEWER"), "<unset>");
    set(u"Software\\Velmora\\Viewmark\\11.3\\Environment", u"MV_VIEWER", std::u16string(u"viewer"));
    xlatorCADconfig::loadRegistryEnvironment("WRL");
    EXPECT_EQ(variable("MV_VIEWER"), "viewer");
}

} // namespace
} // namespace meshvert::test
