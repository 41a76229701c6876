// The "vrmlConfig" block: the settings each key sets, unit conversion and scaling, and the
// messages for words and values it rejects.
#include "Meshvert/frontend/VrmlConfigBlock.h"

#include "tests/Meshvert/frontend/VrmlTranslatorConfig.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace meshvert::test {
namespace {

// The settings after a "vrmlConfig" block with the entries, and what was printed.
struct BlockRead {
    ConverterSettings settings;
    std::string messages;
    int result = 0;
};

BlockRead readBlock(const std::string& entries) {
    BlockRead read;
    BlockFile file(1, 0, 0, "TavrelTranslator", "TavrelTranslator");
    declareVrmlConfigBlock(file, read.settings);
    std::istringstream in("version \"TavrelTranslator\" 1.0.0 \"TavrelTranslator\"\n"
                          "vrmlConfig {\n" +
                          entries + "\n}\n");
    testing::internal::CaptureStdout();
    read.result = file.read(in);
    read.messages = testing::internal::GetCapturedStdout();
    return read;
}

struct ScaleCase {
    const char* name;
    const char* entries;
    double factor;
    bool active;
    int sourceCode;
    int targetCode;
    const char* messages;
};

const ScaleCase scaleCases[] = {
    {"InchesToMillimeters", "ScaleUnitsFROM = \"INCHES\" ScaleUnitsTO = \"MILLIMETERS\"",
     0.0254 * 1000.0, true, 7, 2, ""},
    {"MillimetersFromInches", "ScaleUnitsTO = \"MILLIMETERS\" ScaleUnitsFROM = INCHES",
     1000.0 * 0.0254, true, 7, 2, ""},
    {"MetersToMeters", "ScaleUnitsFROM = METERS ScaleUnitsTO = METERS", 1.0, true, 5, 5, ""},
    {"SourceAlone", "ScaleUnitsFROM = FEET", 0.3048, false, 8, 0, ""},
    {"MilesAsTargetUseTheirOwnConstants", "ScaleUnitsFROM = MILES ScaleUnitsTO = MILES",
     1609.0 * 0.000621504, true, 10, 10, ""},
    {"UnitGivenTwiceMultipliesTwice",
     "ScaleUnitsFROM = CENTIMETERS ScaleUnitsFROM = CENTIMETERS ScaleUnitsTO = YARDS",
     0.01 * 0.01 * 1.093613333, true, 3, 9, ""},
    {"ValueThenUnitsIgnoresTheUnits", "ScaleValue = 2.5 ScaleUnitsTO = FEET", 2.5, true, 0, 0, ""},
    {"ZeroValueAfterUnits", "ScaleUnitsTO = \"FEET\" ScaleValue = 0", 1.0, false, 0, 0,
     "  Config file error: \n  Invalid value for ScaleValue: 0\n  Valid range: (  > 0.0  )\n"},
    {"NegativeValue", "ScaleValue = -2", 1.0, false, 0, 0,
     "  Config file error: \n  Invalid value for ScaleValue: -2\n  Valid range: (  > 0.0  )\n"},
    {"LowerCaseUnit", "ScaleUnitsFROM = meters ScaleUnitsTO = KILOMETERS", 0.001, false, 0, 6,
     "  Config file error:\n  Invalid value for ScaleUnitsFROM: meters\n"},
    {"InvalidTarget", "ScaleUnitsFROM = MILS ScaleUnitsTO = \"PARSECS\"", 2.54e-05, false, 11, 0,
     "  Config file error:\n  Invalid value for ScaleUnitsTO: PARSECS\n"},
};

class VrmlConfigScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(VrmlConfigScale, SetsFactorUnitsAndScaling) {
    const ScaleCase& c = GetParam();
    const BlockRead read = readBlock(c.entries);
    EXPECT_EQ(read.messages, c.messages);
    EXPECT_EQ(read.result, 0);
    EXPECT_DOUBLE_EQ(read.settings.scaleSetting.factor, c.factor);
    EXPECT_EQ(read.settings.scaleSetting.active, c.active);
    EXPECT_EQ(read.settings.ScaleUnitsFROM, c.sourceCode);
    EXPECT_EQ(read.settings.ScaleUnitsTO, c.targetCode);
}

INSTANTIATE_TEST_SUITE_P(Units, VrmlConfigScale, testing::ValuesIn(scaleCases),
                         [](const testing::TestParamInfo<ScaleCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(VrmlConfigBlock, DefaultsWithoutTheBlock) {
    const ConverterSettings settings;
    EXPECT_EQ(settings.HierarchyType, ByIndexedFaceSet);
    EXPECT_FALSE(settings.FlatShading);
    EXPECT_TRUE(settings.RemoveExtraVrml2Nodes);
    EXPECT_FALSE(settings.IgnoreVrml2LineSets);
    EXPECT_TRUE(settings.CollapseFaceAndLineSets);
    EXPECT_TRUE(settings.translateLights);
    EXPECT_TRUE(settings.translateTextures);
    EXPECT_FALSE(settings.scaleSetting.active);
    EXPECT_EQ(settings.scaleSetting.factor, 1.0);
    EXPECT_EQ(settings.sceneFlag, 0);
}

TEST(VrmlConfigBlock, HierarchyWordsAndUnknownOnesSilently) {
    EXPECT_EQ(readBlock("HierarchyType = BySeparator").settings.HierarchyType, BySeparator);
    EXPECT_EQ(readBlock("HierarchyType = SinglePart").settings.HierarchyType, SinglePart);
    EXPECT_EQ(readBlock("HierarchyType = SinglePart HierarchyType = ByIndexedFaceSet")
                  .settings.HierarchyType,
              ByIndexedFaceSet);
    const BlockRead flat = readBlock("HierarchyType = Flat");
    EXPECT_EQ(flat.settings.HierarchyType, ByIndexedFaceSet);
    EXPECT_EQ(flat.messages, "");
}

TEST(VrmlConfigBlock, BooleansAndWrongKinds) {
    const BlockRead read = readBlock("FlatShading = true translateLights = non "
                                     "CollapseFaceAndLineSets = FALSE IgnoreVrml2LineSets = 1 "
                                     "HierarchyType = 3 ScaleUnitsTO ScaleValue = \"2\"");
    EXPECT_TRUE(read.settings.FlatShading);
    EXPECT_FALSE(read.settings.translateLights);
    EXPECT_FALSE(read.settings.CollapseFaceAndLineSets);
    EXPECT_FALSE(read.settings.IgnoreVrml2LineSets);
    EXPECT_EQ(read.settings.HierarchyType, ByIndexedFaceSet);
    EXPECT_FALSE(read.settings.targetUnitGiven);
    EXPECT_FALSE(read.settings.scaleValueGiven);
    EXPECT_EQ(read.result, BlockFile::badTokenType);
    EXPECT_EQ(read.messages, "error: Token has bad type at line 3 in <none> \n"
                             "error: Token has bad type at line 3 in <none> \n"
                             "error: Token has bad type at line 3 in <none> \n");
}

TEST(VrmlConfigBlock, FixtureFileSetsTheConverterAndTranslatorSettings) {
    VrmlTranslatorConfig config;
    testing::internal::CaptureStdout();
    const int result =
        config.readConfig((std::filesystem::path(KORVANT_FIXTURES) / "Meshvert/JT.config").c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(result, 0);
    const ConverterSettings& vrml = config.vrml;
    EXPECT_EQ(vrml.HierarchyType, BySeparator);
    EXPECT_TRUE(vrml.FlatShading);
    EXPECT_FALSE(vrml.RemoveExtraVrml2Nodes);
    EXPECT_TRUE(vrml.IgnoreVrml2LineSets);
    EXPECT_FALSE(vrml.CollapseFaceAndLineSets);
    EXPECT_FALSE(vrml.translateLights);
    EXPECT_TRUE(vrml.translateTextures);
    EXPECT_EQ(vrml.ScaleUnitsFROM, 7);
    EXPECT_EQ(vrml.ScaleUnitsTO, 2);
    EXPECT_TRUE(vrml.scaleSetting.active);
    EXPECT_DOUBLE_EQ(vrml.scaleSetting.factor, 25.4);

    const TranslatorSettings& s = config.settings();
    EXPECT_STREQ(s.OutputDirectory.c_str(), "/tmp/jt out/");
    EXPECT_FALSE(s.compression);
    EXPECT_FLOAT_EQ(s.seamSewingTol, 0.005f);
    EXPECT_EQ(s.chordalOption, 33);
    EXPECT_EQ(s.structureOption, 7);
    EXPECT_EQ(s.writeWhichFiles, 1);
    EXPECT_EQ(s.pmiOption, 2);
    EXPECT_EQ(s.JtFileFormat, 95);
    EXPECT_EQ(s.brepPrecision, 0);
    EXPECT_EQ(s.numLODs, 4);
    EXPECT_FLOAT_EQ(s.chordal[0], 0.002f);
    EXPECT_FLOAT_EQ(s.angular[0], 25.0f);
    EXPECT_FLOAT_EQ(s.chordal[3], 0.05f);
    EXPECT_FLOAT_EQ(s.simplify[3], 0.05f);
    EXPECT_FLOAT_EQ(s.chordal[1], 0.0035f);
    EXPECT_FLOAT_EQ(s.simplify[1], 0.4f);
}

} // namespace
} // namespace meshvert::test
