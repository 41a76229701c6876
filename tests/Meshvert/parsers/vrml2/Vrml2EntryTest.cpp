/*
 * Runs whole VRML files through parseVrml2File and convertVrml2File and checks their results,
 * their printed messages and the state they leave behind. Contexts that record or watch the
 * parser's calls show what happened during a parse, since part of that state is put back before
 * the call returns. The fixture hands out temporary paths and removes the files when a test ends.
 */
#include "Meshvert/parsers/vrml2/Vrml2Entry.h"

#include "Meshvert/frontend/ConverterSettings.h"
#include "Meshvert/parsers/vrml2/VrmlParseContext.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "tests/Meshvert/parsers/vrml2/RecordingContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <zlib.h>

namespace meshvert {
namespace {

using test::RecordingContext;

class Vrml2Entry : public testing::Test {
protected:
    std::string path(const std::string& name) {
        // The process id keeps test processes that run side by side from sharing a file.
        const std::string made = (std::filesystem::temp_directory_path() /
                                  ("vrml2entry_" + std::to_string(::getpid()) + "_" + name))
                                     .string();
        // The path is noted before a file exists there. Removing one that was not made, or was
        // noted twice, does no harm, as remove() just returns false.
        paths_.push_back(made);
        return made;
    }
    std::string write(const std::string& name, const std::string& text) {
        const std::string made = path(name);
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned.
        std::ofstream(made, std::ios::binary) << text;
        return made;
    }
    ~Vrml2Entry() override {
        for (const std::string& made : paths_)
            std::filesystem::remove(made);
    }

private:
    std::vector<std::string> paths_;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct FileRun {
    int result;
    std::vector<std::string> actions;
    std::string output;
};

FileRun parseFile(const std::string& path) {
    RecordingContext context;
    testing::internal::CaptureStdout();
    const int result = parseVrml2File(context, path);
    // Braces evaluate from left to right, and fetching the captured text also ends the capture,
    // which must happen before the next one starts.
    return FileRun{result, context.actions, testing::internal::GetCapturedStdout()};
}

TEST_F(Vrml2Entry, ReadsAGzipCompressedFileAsItsPlainText) {
    const std::string plainPath = VRML2_FIXTURES "/scene.wrl";
    const std::string compressed = path("scene.wrl.gz");
    gzFile file = gzopen(compressed.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::string text = readFile(plainPath);
    ASSERT_EQ(gzwrite(file, text.data(), static_cast<unsigned>(text.size())),
              static_cast<int>(text.size()));
    // Closing flushes what zlib still holds; before that the file on disk may be incomplete.
    gzclose(file);
    // Proves that the bytes on disk really differ from the plain text, or the comparison below
    // would say nothing about unpacking.
    ASSERT_NE(readFile(compressed), text);

    const FileRun plain = parseFile(plainPath);
    const FileRun packed = parseFile(compressed);
    EXPECT_EQ(plain.result, 0) << plain.output;
    // Keeps two equally empty recordings from passing as a match.
    EXPECT_GT(plain.actions.size(), 50u);
    EXPECT_EQ(packed.result, plain.result);
    EXPECT_EQ(packed.actions, plain.actions);
    EXPECT_EQ(packed.output, plain.output);
}

TEST_F(Vrml2Entry, AcceptsAnEmptyFile) {
    const FileRun run = parseFile(write("empty.wrl", ""));
    EXPECT_EQ(run.result, 0);
    EXPECT_TRUE(run.actions.empty());
}

TEST_F(Vrml2Entry, StopsAtTheFixturesSyntaxErrorKeepingWhatCameBefore) {
    const FileRun run = parseFile(VRML2_FIXTURES "/syntax-error.wrl");
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(run.output, "\nParse Error: Syntax error\n");
    // The last thing recorded is the name of a size field whose value did not complete. The one
    // finished size field counted below came before it.
    EXPECT_EQ(run.actions.back(), "fieldName size");
    EXPECT_EQ(std::count(run.actions.begin(), run.actions.end(), "fieldDone size = 1 1 1"), 1);
}

// A file of exactly the given size: nodes, then a comment to fill it.
std::string sizedScene(std::size_t bytes) {
    std::string text;
    // Each line adds 14 bytes, and the loop leaves room for the comment. For 1000 bytes it stops
    // at 65 lines, or 910 bytes, and the comment fills the other 90.
    while (text.size() + 100 < bytes)
        text += "WorldInfo { }\n";
    text += "#";
    // The # is already counted in text.size(). The size asked for must be at least 1, or this
    // unsigned subtraction wraps around.
    text += std::string(bytes - text.size(), 'x');
    return text;
}

// Samples the mode while nodes are being read, because it is switched off again by the time
// parseVrml2File returns.
class LargeInputWatch : public RecordingContext {
public:
    bool sawLargeInput = false;
    void beginNode(std::string typeName) override {
        sawLargeInput = sawLargeInput || largeInputMode();
        RecordingContext::beginNode(typeName);
    }
};

TEST_F(Vrml2Entry, SwitchesToLargeInputModeAboveItsThreshold) {
    // A file of exactly the threshold stays in normal mode; one byte more switches.
    for (const std::uintmax_t bytes : {kLargeInputBytes, kLargeInputBytes + 1}) {
        const std::string file = write("large.wrl", sizedScene(bytes));
        ASSERT_EQ(std::filesystem::file_size(file), bytes);
        LargeInputWatch context;
        EXPECT_EQ(parseVrml2File(context, file), 0);
        EXPECT_EQ(context.sawLargeInput, bytes > kLargeInputBytes) << bytes;
        EXPECT_FALSE(VrmlParseContext::largeInputMode());
    }
}

TEST_F(Vrml2Entry, AnInlinedFileLeavesTheModeOfTheFileAroundItAsItWas) {
    const std::string small = write("small.wrl", "Group { }\n");
    for (const bool enclosing : {true, false}) {
        // The mode is static and shared by all contexts. Trying both values matters: a parser that
        // simply cleared the mode at its end would pass with false and fail with true.
        VrmlParseContext::setLargeInputMode(enclosing);
        VrmlParseContext context;
        EXPECT_EQ(parseVrml2File(context, small), 0);
        EXPECT_EQ(VrmlParseContext::largeInputMode(), enclosing);
    }
    // Later tests in the same process would otherwise inherit the mode.
    VrmlParseContext::setLargeInputMode(false);
}

TEST_F(Vrml2Entry, KeepsThePathAndDirectoryOfTheFile) {
    const std::string file = write("kept.wrl", "");
    VrmlParseContext context;
    parseVrml2File(context, file);
    EXPECT_EQ(context.path(), file);
    // The directory keeps its closing slash, so a relative name can be appended directly.
    EXPECT_EQ(context.directory(), std::filesystem::path(file).parent_path().string() + "/");
    EXPECT_TRUE(context.scannerStack().empty());
    EXPECT_EQ(context.topLevelScanner(), nullptr);
}

TEST_F(Vrml2Entry, ConvertingSaysWhenItStartsAndEnds) {
    // The stray brace after the Group is the syntax error. What was read before it must survive,
    // so a root with one child is still returned.
    const std::string file = write("say.wrl", "Group { }\n}");
    MshkEntityFactory::init();
    ConverterSettings settings;
    // Collapsing would remove the empty Group read before the error.
    settings.CollapseFaceAndLineSets = false;
    testing::internal::CaptureStdout();
    MshkAssembly* root = convertVrml2File(file, "say", settings);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Parsing VRML file...\n\nParse Error: Syntax error\nFinished parsing VRML file...\n");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->numChildren(), 1);
    // The caller owns a reference to the root and gives it back before the factory shuts down.
    root->unref();
    MshkEntityFactory::fini();
}

TEST_F(Vrml2Entry, ConvertingWithoutTheToolkitReportsTheFailure) {
    const std::string file = write("none.wrl", "Group { }\n");
    ConverterSettings settings;
    testing::internal::CaptureStdout();
    // MshkEntityFactory::init() is deliberately not called, so there is no root to return and the
    // finishing message is left out.
    EXPECT_EQ(convertVrml2File(file, "none", settings), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Parsing VRML file...\nError parsing VRML file\n");
}

TEST(Vrml2EntryDeathTest, EndsTheProgramForAFileThatDoesNotOpen) {
    VrmlParseContext context;
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run. The
    // text is matched against what the child writes to stderr.
    EXPECT_EXIT(parseVrml2File(context, "/nonexistent/scene.wrl"), testing::ExitedWithCode(1),
                "No scanner");
}

} // namespace
} // namespace meshvert
