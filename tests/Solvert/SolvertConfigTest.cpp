/*
 * Checks how SolvertConfig reduces CAD_Convert.config to a working copy and then answers settings
 * from it. built() writes a source into the current folder, runs buildConfiguration() on a new
 * SolvertConfig and returns the copy found in the destination folder, leaving result and console
 * text in the fixture. The tests compare that copy line by line or ask findSetting() for keys,
 * which succeeds just for what went into the copy.
 */
#include "Solvert/SolvertConfig.h"

#include "tests/Solvert/ConsoleCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Mixes what the reader has to cope with: a head before the first block, tabs, a key without a
// value, an unused block, level blocks in the wrong order and lines that end in a carriage return.
const std::string sourceText = "# conversion settings\n"
                               "\n"
                               "TavrelTranslator {\n"
                               "    structureOption = \"PER_PART\"\n"
                               "\tnumLODs\t= 2\n"
                               "    includeBrep =\n"
                               "}\n"
                               "Unused {\n"
                               "    ignored = 1\n"
                               "}\n"
                               "LOD \"2\" {\n"
                               "    Chordal = 0.002\n"
                               "}\n"
                               "LOD \"1\" {\r\n"
                               "    Chordal = 0.001\r\n"
                               "    Angular = \"25\"\r\n"
                               "}\r\n";

// The source written in the current folder, the working copy going to a destination folder.
class SolvertConfigTest : public testing::Test {
protected:
    // The source is looked for in the current folder and the copy goes to "out", so the two cannot
    // be confused.
    void SetUp() override {
        fs::create_directory(folder / "out");
        options.destinationFolder = (folder / "out").string();
    }

    // Returns the text of the working copy, or nothing if none was written. The result and the
    // console text stay in prepared and console for the test to check.
    std::optional<std::string> built(const std::string& source) {
        TempFolder::write(folder / "CAD_Convert.config", source);
        // A new object for each call, so settings of an earlier source cannot answer for this one;
        // config stays alive for findSetting() afterwards.
        config.emplace(options);
        std::tie(prepared, console) = withConsole([&] { return config->buildConfiguration(); });
        if (!fs::exists(workingCopy()))
            return std::nullopt;
        return TempFolder::read(workingCopy());
    }
    fs::path workingCopy() const { return folder / "out" / "tmpCAD_Convert.config"; }

    const TempFolder folder;
    const WorkingFolder working{folder.path()};
    ConverterOptions options;
    std::optional<SolvertConfig> config;
    bool prepared = false;
    std::string console;
};

TEST_F(SolvertConfigTest, TheWorkingCopyHoldsTheHeadTheTranslatorAndTheLevelBlocksInOrder) {
    const std::optional<std::string> copy = built(sourceText);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(prepared);
    // The head is kept as it stands, the Unused block is gone, LOD 1 now comes before LOD 2 and
    // the carriage returns are removed.
    EXPECT_EQ(*copy, "# conversion settings\n"
                     "\n"
                     "TavrelTranslator {\n"
                     "    structureOption = \"PER_PART\"\n"
                     "\tnumLODs\t= 2\n"
                     "    includeBrep =\n"
                     "}\n"
                     "LOD \"1\" {\n"
                     "    Chordal = 0.001\n"
                     "    Angular = \"25\"\n"
                     "}\n"
                     "LOD \"2\" {\n"
                     "    Chordal = 0.002\n"
                     "}\n");
    EXPECT_EQ(console,
              "Info: Using configuration file: " + (folder / "CAD_Convert.config").string() + "\n");
    EXPECT_EQ(config->workingCopyPath(), workingCopy().string());
}

// Building from a finished copy must change nothing: the blocks are in order already, and there is
// nothing left to drop.
TEST_F(SolvertConfigTest, AWorkingCopyReadAsSourceIsWrittenAgainUnchanged) {
    const std::optional<std::string> first = built(sourceText);
    ASSERT_TRUE(first);
    const std::optional<std::string> second = built(*first);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, *first);
}

TEST_F(SolvertConfigTest, SettingsAreFoundBySectionAndKeyIgnoringCase) {
    ASSERT_TRUE(built(sourceText));
    struct SettingCase {
        std::string key;
        std::optional<std::string> value;
    };
    // A key is the section, a slash and the name; for level blocks the section includes the quoted
    // number. Quotes around a value are removed. A key with nothing after its equals sign is found
    // with an empty value, unlike one that is absent or stood in a dropped block.
    const std::vector<SettingCase> cases{
        {"TavrelTranslator/structureOption", "PER_PART"},
        {"tavreltranslator/numlods", "2"},
        {"TavrelTranslator/includeBrep", ""},
        {"LOD \"1\"/Chordal", "0.001"},
        {"lod \"1\"/angular", "25"},
        {"LOD \"2\"/chordal", "0.002"},
        {"Unused/ignored", std::nullopt},
        {"TavrelTranslator/pmiOption", std::nullopt},
    };
    for (const SettingCase& c : cases)
        EXPECT_EQ(config->findSetting(c.key), c.value) << c.key;
}

TEST_F(SolvertConfigTest, LinesOutsideBlocksAndRepeatedKeysFollowTheLineRules) {
    // No translator block: the whole file is the head. Keys before any section have none; the
    // tab-indented section keeps its tab; the first of two equal keys wins.
    ASSERT_TRUE(built("loose = 1\n"
                      "\tIndented {\n"
                      "    a = 1\n"
                      "}\n"
                      "Twice {\n"
                      "    k = first\n"
                      "    k = second\n"
                      "    v = a } b\n"
                      "}\n"));
    // A key before the first section has nothing in front of the slash.
    EXPECT_EQ(config->findSetting("/loose"), "1");
    EXPECT_EQ(config->findSetting("indented/a"), std::nullopt);
    EXPECT_EQ(config->findSetting("\tindented/a"), "1");
    EXPECT_EQ(config->findSetting("twice/k"), "first");
    // A brace in the middle of a value is part of it here, in the head, and does not end the
    // section.
    EXPECT_EQ(config->findSetting("twice/v"), "a } b");
}

TEST_F(SolvertConfigTest, AValueWithABraceEndsABlockCopy) {
    const std::optional<std::string> copy = built("TavrelTranslator {\n"
                                                  "    name = \"a}b\"\n"
                                                  "    numLODs = 3\n"
                                                  "}\n");
    ASSERT_TRUE(copy);
    // The line with the brace is still copied, but copying stops there, so numLODs and the real
    // closing brace are lost.
    EXPECT_EQ(*copy, "TavrelTranslator {\n    name = \"a}b\"\n");
    // The key stands in the source, yet is not found: settings come from what was copied, not from
    // the source file.
    EXPECT_EQ(config->findSetting("tavreltranslator/numlods"), std::nullopt);
}

TEST_F(SolvertConfigTest, WithoutASourceNothingIsWrittenOrSaid) {
    // Made directly instead of through built(), which would write a source file first.
    SolvertConfig none(options);
    EXPECT_EQ(withConsole([&] { return none.buildConfiguration(); }),
              std::pair(false, std::string()));
    EXPECT_FALSE(fs::exists(workingCopy()));
    EXPECT_EQ(none.findSetting("tavreltranslator/numlods"), std::nullopt);
}

TEST_F(SolvertConfigTest, AWorkingCopyThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
    // This folder does not exist, and building the configuration does not create it, so the copy
    // cannot be opened for writing.
    options.destinationFolder = (folder / "missing").string();
    EXPECT_FALSE(built(sourceText));
    EXPECT_FALSE(prepared);
    const std::string path = (folder / "missing" / "tmpCAD_Convert.config").string();
    // Searched for instead of compared whole, because the line that names the source may come
    // before it.
    EXPECT_NE(console.find("Fatal: Failed to open file: " + path + "\n"), std::string::npos)
        << console;
    // The source itself could be read, but without a working copy no setting is available.
    EXPECT_EQ(config->findSetting("tavreltranslator/numlods"), std::nullopt);
}

} // namespace
