/*
 * Runs the real converter through ConverterPrograms, as the engine does, and checks that its
 * failure arrives as a failed conversion. The fixture copies the built program to Solvert/Solvert
 * below a test folder, the place searched for it.
 */
#include "Korvant3D/shell/ConverterPrograms.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Counts the looks the engine takes while the converter runs; never cancels.
class CountingProgress final : public ConversionProgress {
public:
    void step() override { ++steps; }
    bool cancelled() override { return false; }
    int steps = 0;
};

// The real converter put where the engine looks for it, beside a program in the test's folder.
class SolvertLaunchTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder / "Solvert");
        fs::copy_file(SOLVERT_PROGRAM, folder / "Solvert" / "Solvert");
        // Short files are enough: each run is expected to fail, one for a kind that needs the
        // kernel and one for a kind that goes straight to JT.
        TempFolder::write(step, "ISO-10303-21;\n");
        TempFolder::write(xt, "**ABC**\n");
    }

    const TempFolder folder;
    const fs::path step = folder / "Part.STEP";
    const fs::path xt = folder / "part.x_t";
    const fs::path output = folder / "out.jt";
    // Declared after folder, whose path it takes at construction.
    const ConverterPrograms converters{folder.path(), folder.path()};
};

TEST_F(SolvertLaunchTest, TheEngineTakesTheConvertersFailureAsAFailedConversion) {
    for (const fs::path& input : {step, xt}) {
        CountingProgress progress;
        EXPECT_FALSE(converters.runSolvert(input.string(), output.string(), &progress)) << input;
        // At least one step shows that progress was reported while waiting, even for a short run.
        EXPECT_GE(progress.steps, 1);
        EXPECT_FALSE(fs::exists(output)) << "no JT file is claimed written";
    }
}

TEST(SolvertBuildTest, TheBuiltConverterLiesWhereTheMainProgramsEngineLooks) {
    const ConverterPrograms beside{MAIN_PROGRAM_FOLDER, MAIN_PROGRAM_FOLDER};
    // Ties the build's output folder to the path the engine computes; moving either one alone
    // breaks this check.
    EXPECT_EQ(beside.solidConverter(), fs::path(SOLVERT_PROGRAM));
}

} // namespace
