// The settings a translator hands to the JT exporter: the option codes in their order, the
// output directory, the file format applied as soon as it is read.
#include "Meshvert/frontend/ExporterOptions.h"

#include "Meshvert/frontend/ToolkitStrings.h"
#include "Meshvert/frontend/TranslatorSettings.h"
#include "platform/mshk/MshkCADExporter.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "tests/Meshvert/frontend/VrmlTranslatorConfig.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace meshvert::test {
namespace {

// Checks how translator settings become a list of integer option codes, and when a configuration
// passes that list and the output directory to the exporter. The first three tests call the
// conversion functions directly. The fixture's tests use a real exporter, which appends the codes
// it is given, so their expected list is several lists joined. Whole vectors are compared, so the
// order counts as much as the values.
TEST(ExporterOptions, GiveTheDefaultsInTheExportersOrder) {
    const TranslatorSettings defaults;
    EXPECT_EQ(exporterOptionCodes(defaults),
              (std::vector<int>{4, 32, 4, 29, 11, 35, 37, 49, 43, 30, 3, 54, 40, 38, 46, 53, 15}));
}

TEST(ExporterOptions, FollowEachSetting) {
    TranslatorSettings settings;
    // This value and the next are passed on unchanged, as the second and third codes.
    settings.chordalOption = 33;
    settings.structureOption = 7;
    settings.brepPrecision = 0;
    settings.includeGeom = false;
    settings.seamSewing = settings.triStripOpt = settings.autoLowLODgeneration = false;
    settings.autoNameSanitize = false;
    settings.updateChangedPartsOnly = settings.partMonitor = settings.writeAsciiAssembly = true;
    settings.singlePartsNoAssem = settings.smartLODgeneration = settings.deleteUnusedParts = true;
    // Also passed on as it is, as the code at index 10.
    settings.writeWhichFiles = 2;
    // A format adds its own code after the 15 that ends the default list, here 24.
    settings.JtFileFormat = 95;
    EXPECT_EQ(exporterOptionCodes(settings), (std::vector<int>{4, 33, 7, 28, 10, 34, 36, 48, 42, 31,
                                                               2, 55, 41, 39, 47, 52, 15, 24}));
    // includeGeom is already off. Index 4 holds 11 by default, 10 with only the geometry off and 9
    // with both off.
    settings.includeBrep = false;
    settings.writeWhichFiles = 1;
    const auto codes = exporterOptionCodes(settings);
    EXPECT_EQ(codes[4], 9);
    EXPECT_EQ(codes[10], 1);
}

// The list begins with 15 for every format, and format 0 adds nothing to it.
TEST(ExporterOptions, NameEveryFileFormat) {
    const std::pair<int, std::vector<int>> cases[] = {
        {0, {15}},      {64, {15, 12}}, {70, {15, 13}},  {80, {15, 14}}, {81, {15, 16}},
        {82, {15, 17}}, {90, {15, 19}}, {91, {15, 20}},  {92, {15, 21}}, {93, {15, 22}},
        {94, {15, 23}}, {95, {15, 24}}, {100, {15, 25}},
    };
    for (const auto& [format, codes] : cases)
        EXPECT_EQ(fileFormatOptionCodes(format), codes) << format;
}

class TranslatorExporter : public testing::Test {
protected:
    TranslatorExporter() {
        // The toolkit has to be started before it can create the exporter. The destructor goes the
        // other way round: the exporter is released first, then the toolkit is shut down.
        MshkEntityFactory::init(0, 0, nullptr);
        exporter = MshkEntityFactory::createCADExporter();
    }
    ~TranslatorExporter() override {
        exporter->unref();
        MshkEntityFactory::fini();
    }
    MshkCADExporter* exporter = nullptr;
};

TEST_F(TranslatorExporter, ReportsAMissingExporter) {
    VrmlTranslatorConfig config;
    testing::internal::CaptureStdout();
    // No exporter was set, so the call prints its message and returns.
    config.applyToExporter();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "CADExporter is not set.\n");
}

TEST_F(TranslatorExporter, HandsTheSettingsOverWhenSetAndAfterAReadFile) {
    TempFolder folder;
    VrmlTranslatorConfig config;
    // Setting the exporter hands over the current settings at once, without a file being read.
    config.setCADExporter(exporter);
    EXPECT_EQ(exporter->options(), exporterOptionCodes(config.settings()));
    EXPECT_EQ(toStdString(exporter->outputDirectory()), "./");

    std::ofstream(folder / "a.config")
        << "version \"TavrelTranslator\" 1.0.0 \"TavrelTranslator\"\n"
           "TavrelTranslator {\n\tOutputDirectory = \"/tmp/parts\"\n\tJtFileFormat = \"9x\"\n"
           "\tincludeBrep = false\n\tincludeGeom = false\n}\n";
    testing::internal::CaptureStdout();
    ASSERT_EQ(config.readConfig((folder / "a.config").c_str()), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(toStdString(exporter->outputDirectory()), "/tmp/parts");
    EXPECT_NE(printed.find("WARNING:\nBoth 'includeGeom' and 'includeBrep' are false.\n"
                           "Forcing 'includeGeom' to true...\n"),
              std::string::npos);
    // The format right when read, then everything once the file is done.
    std::vector<int> expected = exporterOptionCodes(TranslatorSettings{});
    // The exporter now holds 17 default codes from setCADExporter, then 15 and 24 from the format
    // line, then the 18 codes of the finished settings. "9x" gives the same pair as format 95 in
    // the table above.
    expected.insert(expected.end(), {15, 24});
    const std::vector<int> afterRead = exporterOptionCodes(config.settings());
    expected.insert(expected.end(), afterRead.begin(), afterRead.end());
    EXPECT_EQ(exporter->options(), expected);
    EXPECT_EQ(afterRead[4], 9);
}

TEST_F(TranslatorExporter, GivesANewOutputDirectoryToTheExporterAtOnce) {
    VrmlTranslatorConfig config;
    config.setCADExporter(exporter);
    config.setOutputDirectory("/tmp/elsewhere");
    EXPECT_EQ(toStdString(exporter->outputDirectory()), "/tmp/elsewhere");
    // An empty name is not passed on, so the exporter keeps the directory it had.
    config.setOutputDirectory("");
    EXPECT_EQ(toStdString(exporter->outputDirectory()), "/tmp/elsewhere");
}

} // namespace
} // namespace meshvert::test
