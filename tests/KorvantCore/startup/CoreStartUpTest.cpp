/*
 * Start-up work that depends on files is run against a temporary state folder: where the files of
 * a run lie, what happens to an emergency copy left by a crash, and how a start method text is
 * read and run. The fixture redirects XDG_STATE_HOME before a test asks for a path, and puts the
 * command line options back to their defaults afterwards. Results are read from the captured
 * console lines and from the files left on disk.
 */
#include "KorvantCore/startup/CoreStartUp.h"

#include "KorvantCore/startup/CommandLineOptions.h"
#include "tests/KorvantCore/events/EventsCore.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The user's state folder lies in a folder of the test's own.
class CoreStartUpTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
    }
    // The options are reached through a shared reference and outlast the test object, so a text
    // file or box setting chosen by one test would otherwise carry over to the next.
    void TearDown() override {
        unsetenv("XDG_STATE_HOME");
        CommandLineOptions::values() = {};
        BoxesOff::TearDown();
    }

    // The content is a plain marker, not a loadable model; it lets a test recognise the same file
    // after it has been renamed.
    std::filesystem::path leaveEmergencyCopy() {
        std::filesystem::path copy = CoreStartUp::emergencyCopyFile();
        TempFolder::write(copy, "model");
        return copy;
    }

    TempFolder folder;
};

TEST_F(CoreStartUpTest, FilesOfTheRunLieInTheUsersOwnStateFolder) {
    std::filesystem::path state = folder / "state" / "Quandrel";
    for (const auto& file : {CoreStartUp::debugLogFile(), CoreStartUp::emergencyCopyFile(),
                             CoreStartUp::crashReportFile()})
        EXPECT_EQ(file.parent_path(), state) << file;
    EXPECT_EQ(CoreStartUp::debugLogFile().filename(), "QuandrelKorvant.log");
    EXPECT_EQ(CoreStartUp::crashReportFile().filename(), "KorvantCrash.txt");
    // A search with rfind from position 0 can match only at the very start, so this checks the
    // prefix and leaves the rest of the name open.
    EXPECT_EQ(CoreStartUp::emergencyCopyFile().filename().string().rfind("Quandrel Korvant 14.", 0),
              0u);
    // The test creates no folder itself, so asking for the paths must have done it. Masked to the
    // ordinary permission bits, the mode has to be exactly 0700: nothing for group or others.
    EXPECT_EQ(std::filesystem::status(state).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

TEST_F(CoreStartUpTest, WithoutBoxesTheEmergencyCopyStaysAndTheConsoleSaysWhere) {
    std::filesystem::path copy = leaveEmergencyCopy();
    CoreStartUp::offerEmergencyCopy();
    CoreStartUp::offerEmergencyCopy(); // a second batch run finds it still
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_FALSE(std::filesystem::exists(copy.string() + ".bak"));
    std::string line = "The backup copy of a crashed model stays at '" + copy.string() + "'.";
    // One identical line for each of the two calls shows that the first call changed nothing the
    // second one depends on.
    EXPECT_EQ(console.lines(), (std::vector<std::string>{line, line}));
}

TEST_F(CoreStartUpTest, AskedAboutTheEmergencyCopyItMovesAside) {
    std::filesystem::path copy = leaveEmergencyCopy();
    CommandLineOptions::setNoMessageBox(false);
    QString question;
    // The answer is arranged before the offer is made, because the box appears inside that call.
    // The lambda writes to a local by reference, which is still alive then.
    whenBoxShows([&](QMessageBox& box) {
        question = box.text();
        press(box, "No");
    });
    CoreStartUp::offerEmergencyCopy();
    EXPECT_TRUE(question.startsWith("A backup copy of a crashed model has been found."));
    // Even after "No" the copy leaves its original name, so the next start finds nothing to ask
    // about, while its content survives under the added ".bak".
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_EQ(TempFolder::read(copy.string() + ".bak"), "model");
}

TEST_F(CoreStartUpTest, NoEmergencyCopyNoQuestion) {
    CoreStartUp::offerEmergencyCopy();
    EXPECT_TRUE(console.output.empty());
}

TEST_F(CoreStartUpTest, AMissingStartMethodTextIsNamed) {
    setConsoleFilter(consoleMessage | consoleDebug);
    std::string missing = (folder / "missing.txt").string();
    CommandLineOptions::values().startMethodTextFile = missing;
    CoreStartUp::runStartMethodText();
    std::vector<std::string> lines = console.lines();
    // A failure gives the plain message first, then the same text with a colon added and the
    // system's reason, quoted and indented by a tab, on a line of its own. The count is asserted
    // so that the indexing below stays in range.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Cannot open '" + missing + "'.");
    EXPECT_EQ(lines[1], "Cannot open '" + missing + "'.:");
    EXPECT_EQ(lines[2], "\t\"No such file or directory\"");
    // The text runs once: the file is forgotten.
    EXPECT_TRUE(CommandLineOptions::values().startMethodTextFile.empty());
}

// A method text saved by an editor of another system runs as it reads: the UTF-8 mark in front
// and the carriage returns before the line feeds are no part of it.
TEST_F(CoreStartUpTest, AStartMethodTextWithTheMarkAndCarriageReturnsRuns) {
    struct Case {
        const char* name;
        const char* text;
    };
    // Both statements must give the same two results in each form: 6 * 7 prints 42, and the joined
    // strings print ab. The third text also lacks a final line feed, so its last line must run
    // without one.
    const Case cases[] = {
        {"line feeds", "print 6 * 7\nprint \"a\" + \"b\"\n"},
        {"carriage returns and line feeds", "print 6 * 7\r\nprint \"a\" + \"b\"\r\n"},
        {"the UTF-8 mark", "\xEF\xBB\xBFprint 6 * 7\nprint \"a\" + \"b\""},
        {"both", "\xEF\xBB\xBFprint 6 * 7\r\nprint \"a\" + \"b\"\r\n"},
    };
    startEventsCore();
    const std::filesystem::path file = folder / "start.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder::write(file, c.text);
        console.output.clear();
        // Set anew on each pass, since running the text clears the option.
        CommandLineOptions::values().startMethodTextFile = file.string();
        CoreStartUp::runStartMethodText();
        EXPECT_EQ(console.lines(), (std::vector<std::string>{"42", "ab"}));
    }
}

// A text holding a null character would run cut short there: it does not run at all.
TEST_F(CoreStartUpTest, AStartMethodTextWithANullCharacterDoesNotRun) {
    startEventsCore();
    setConsoleFilter(consoleMessage | consoleDebug | consolePrint);
    const std::filesystem::path file = folder / "start.txt";
    TempFolder::write(file, std::string("print 6 * 7\nprint 1\0print 2\n", 28));
    CommandLineOptions::values().startMethodTextFile = file.string();
    CoreStartUp::runStartMethodText();
    // With print output let through by the filter, a missing "42" proves that not even the intact
    // first line ran.
    EXPECT_EQ(console.lines(), std::vector<std::string>{"The file '" + file.string() +
                                                        "' holds a null character in line 2; a "
                                                        "method text cannot contain one."});
}

} // namespace
