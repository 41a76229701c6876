/*
 * Runs whole conversions on a system without the modelling kernel and the product-XML SDK, and
 * checks exit codes, console text and what stays on disk. run() feeds arguments to
 * runSolidConversion() in this process; the last test starts the built program instead. The
 * fixture sends temporary files to a folder of its own, which leftNothing() inspects together with
 * the JT names expected from the inputs.
 */
#include "Solvert/SolidConversion.h"

#include "platform/process/ProcessLauncher.h"
#include "tests/Solvert/ConsoleCapture.h"
#include "tests/support/ScopedEnvironmentVariable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Exit code and console text of one run, kept together so that a failed check can print the text.
struct RunResult {
    int code;
    std::string console;
};

// Conversions run in a folder of models, with a temporary folder of their own so that what
// they leave there can be seen.
class SolidConversionTest : public testing::Test {
protected:
    // The temporary folder must exist before a conversion tries to make a file in it. The models
    // hold a dummy line, as these runs fail before their content matters.
    void SetUp() override {
        fs::create_directory(temporaries);
        for (const char* name : {"part.x_t", "part.stp", "part.igs", "part.model", "part.x_b",
                                 "box.asm", "tree.Prodxml"})
            TempFolder::write(folder / name, "x\n");
    }

    // Puts the program name in front and starts from new options, so that one run's settings do
    // not reach the next.
    RunResult run(const std::vector<std::string>& arguments) {
        std::vector<std::string> line{"Solvert"};
        line.insert(line.end(), arguments.begin(), arguments.end());
        ConverterOptions options;
        const auto [code, console] = withConsole([&] { return runSolidConversion(options, line); });
        return {code, console};
    }
    // Looks at both places a failed run could litter: the temporary folder and the JT files named
    // after the inputs.
    bool leftNothing() const {
        return fs::is_empty(temporaries) && !fs::exists(folder / "part.jt") &&
               !fs::exists(folder / "box.jt") && !fs::exists(folder / "tree.jt");
    }

    const TempFolder folder;
    const WorkingFolder working{folder.path()};
    // The order of these members matters: the path is built from folder, and the environment
    // variable below takes its text from this path.
    const fs::path temporaries = folder / "temporaries";
    const ScopedEnvironmentVariable temporaryFolder{"TMPDIR", temporaries.c_str()};
};

TEST_F(SolidConversionTest, FilesNeedingTheKernelFailWithItsErrorAndLeaveNoTemporaryFile) {
    // One file of each kind that does not go straight to JT; these need the kernel first. The
    // console text is compared in full, so start and end lines must appear on failure too.
    for (const char* input : {"part.stp", "part.igs", "part.model", "part.x_b"}) {
        const RunResult result = run({input, "-monolithicJT"});
        EXPECT_EQ(result.code, SolvertExit::translationFailed) << input;
        EXPECT_EQ(result.console, "Info: ********** Start Solvert **********\n"
                                  "Error: the modelling kernel is not available on this system.\n"
                                  "Error: Conversion failed.\n"
                                  "Info: *********** End Solvert ***********\n")
            << input;
        EXPECT_TRUE(leftNothing()) << input;
    }
}

TEST_F(SolidConversionTest, FilesForTheJtPipelineFailAsTheSdkIsMissingAndWriteNoJtFile) {
    // These kinds skip the kernel and fail one stage later, with a code other than
    // translationFailed.
    for (const char* input : {"part.x_t", "box.asm", "tree.Prodxml"}) {
        const RunResult result = run({input});
        EXPECT_EQ(result.code, 94) << input;
        // Searched for instead of compared whole, as other lines may stand around it.
        EXPECT_NE(
            result.console.find("Error: the product-XML SDK is not available on this system.\n"
                                "Fatal: Failed to initialize Solvert adapter libraries"),
            std::string::npos)
            << result.console;
        EXPECT_NE(result.console.find("Error: Conversion failed.\n"), std::string::npos);
        EXPECT_EQ(result.console.find("successfully"), std::string::npos);
        EXPECT_TRUE(leftNothing()) << input;
    }
}

TEST_F(SolidConversionTest, ABadCommandLineGivesTheUsageAndNoConversion) {
    // No input, a missing file, an unknown kind and a request for help all end alike: with the
    // usage, and before the start line is printed.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {}, {"missing.x_t"}, {"part.dwg"}, {"part.x_t", "-h"}}) {
        const RunResult result = run(arguments);
        EXPECT_EQ(result.code, SolvertExit::usage);
        EXPECT_EQ(result.console.rfind("Usage:\n", 0), 0u) << result.console;
        EXPECT_EQ(result.console.find("Start Solvert"), std::string::npos);
    }
}

TEST_F(SolidConversionTest, AListSumsUpItsEntriesAndEndsWithTheLastCode) {
    // Blank lines are passed over, so three files count. The invalid part.dwg is one of them and
    // does not stop the list; the last file, part.x_t, gives the final code 94 rather than the
    // translationFailed of part.stp.
    TempFolder::write(folder / "list.txt", "part.stp\n\npart.dwg\npart.x_t -output a\n");
    const RunResult result = run({"-f", "list.txt"});
    EXPECT_EQ(result.code, 94);
    EXPECT_NE(result.console.find("Error: Invalid list entry: part.dwg\n"), std::string::npos);
    EXPECT_NE(result.console.find("Error: Conversion result: All 3 files failed.\n"),
              std::string::npos)
        << result.console;
    EXPECT_TRUE(leftNothing());
}

TEST_F(SolidConversionTest, AListOfNoFilesFails) {
    // Blank lines alone count as no files, and a list without files is a failure with the usage
    // code.
    TempFolder::write(folder / "list.txt", "\n\n");
    const RunResult result = run({"-f", "list.txt"});
    EXPECT_EQ(result.code, SolvertExit::usage);
    EXPECT_NE(result.console.find("Error: Conversion result: All 0 files failed.\n"),
              std::string::npos)
        << result.console;
}

TEST_F(SolidConversionTest, AnInputGoneBeforeItsConversionIsNotFound) {
    // Filled in by hand, since reading a command line would already refuse the missing file;
    // convertOne() has to notice for itself a file that vanished in between.
    ConverterOptions options;
    options.inputPath = (folder / "gone.x_t").string();
    options.outputName = (folder / "gone.jt").string();
    options.inputKind = 1;
    EXPECT_EQ(withConsole([&] { return convertOne(options, SOLVERT_PROGRAM); }),
              std::pair(SolvertExit::inputNotFound,
                        "Fatal: Input file not found: " + options.inputPath + "\n"));
}

TEST_F(SolidConversionTest, TemporaryXtFilesAreNewAndEmpty) {
    const std::optional<std::string> first = makeTemporaryXtName();
    const std::optional<std::string> second = makeTemporaryXtName();
    // Both must hold a value before the checks below dereference them.
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    for (const std::string& made : {*first, *second}) {
        const fs::path path(made);
        EXPECT_EQ(path.parent_path(), temporaries);
        EXPECT_EQ(path.filename().string().rfind("QVR_", 0), 0u) << made;
        EXPECT_EQ(path.extension(), ".x_t");
        // The file is already there and empty, so making the name also reserves it; file_size
        // would throw for a file that does not exist.
        EXPECT_EQ(fs::file_size(path), 0u);
    }
}

TEST_F(SolidConversionTest, TheProgramEndsWithTheFailureCode) {
    struct ProgramCase {
        std::string arguments;
        int code;
    };
    const std::vector<ProgramCase> cases{
        {"part.stp -output out.jt -monolithicJT", SolvertExit::translationFailed},
        {"part.x_t", 94},
        {"missing.x_t", SolvertExit::usage},
        {"", SolvertExit::usage},
    };
    for (const ProgramCase& c : cases) {
        // The single quotes keep a program path with blanks in one piece, and the redirection
        // keeps the program's output out of the test log.
        const ProcessLauncher::Outcome outcome = ProcessLauncher::runCommandLine(
            std::string("'") + SOLVERT_PROGRAM + "' " + c.arguments + " > /dev/null");
        EXPECT_EQ(outcome.describe(), "exit code " + std::to_string(c.code)) << c.arguments;
    }
    EXPECT_TRUE(leftNothing());
}

} // namespace
