#include "platform/process/ProcessLauncher.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Ending = ProcessLauncher::Outcome::Ending;

TEST(ProcessLauncherTest, TellsHowTheProgramEnded) {
    struct Case {
        std::vector<std::string> arguments;
        Ending ending;
        int code;
        const char* described;
    };
    const Case cases[] = {
        {{"sh", "-c", "exit 0"}, Ending::exited, 0, "exit code 0"},
        {{"sh", "-c", "exit 3"}, Ending::exited, 3, "exit code 3"},
        {{"sh", "-c", "kill -KILL $$"}, Ending::killed, 9, "killed by signal 9 (Killed)"},
        {{"sh", "-c", "kill -TERM $$"}, Ending::killed, 15, "killed by signal 15 (Terminated)"},
        {{"korvant-no-such-program"}, Ending::notStarted, 0, "not started"},
        {{}, Ending::notStarted, 0, "not started"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.described);
        const ProcessLauncher::Outcome outcome = ProcessLauncher::run(c.arguments);
        EXPECT_EQ(outcome.ending, c.ending);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.describe(), c.described);
        EXPECT_EQ(outcome.succeeded(), c.ending == Ending::exited && c.code == 0);
    }
}

// The number of the descriptor this process holds open on the file.
std::string descriptorOf(const fs::path& file) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd"))
        if (fs::read_symlink(entry.path(), error) == file)
            return entry.path().filename().string();
    return {};
}

TEST(ProcessLauncherTest, TheProgramGetsNoDescriptorButTheStandardStreams) {
    // A file opened without close-on-exec, as streams of the standard library are.
    const TempFolder folder;
    const fs::path file = folder / "held.txt";
    std::ofstream(file) << "held";
    std::ifstream held(file);
    ASSERT_TRUE(held.is_open());
    const std::string descriptor = descriptorOf(file);
    ASSERT_FALSE(descriptor.empty());

    const std::string probe = "test -e /proc/$$/fd/" + descriptor + " && exit 1; " +
                              "test -e /proc/$$/fd/0 -a -e /proc/$$/fd/1 -a -e /proc/$$/fd/2";
    const ProcessLauncher::Outcome outcome = ProcessLauncher::run({"sh", "-c", probe});
    held.close();
    EXPECT_EQ(outcome.ending, Ending::exited);
    EXPECT_EQ(outcome.code, 0) << "descriptor " << descriptor << " reached the program";
}

// The line reaches the shell as one argument: what it names is the shell's to read, and the
// words of a path with blanks and quotes stay one word.
TEST(ProcessLauncherTest, ACommandLineRunsThroughTheShellAsOneArgument) {
    const TempFolder folder;
    const fs::path file = folder / "a line 'quoted' here";
    setenv("KORVANT_LINE_TARGET", file.c_str(), 1);
    const ProcessLauncher::Outcome outcome =
        ProcessLauncher::runCommandLine("printf '%s' \"$0\" > \"$KORVANT_LINE_TARGET\"; exit 4");
    unsetenv("KORVANT_LINE_TARGET");
    EXPECT_EQ(outcome.ending, Ending::exited);
    EXPECT_EQ(outcome.code, 4);
    std::ifstream written(file);
    std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "/bin/sh");
}

} // namespace

namespace {

// Waits, at most half a minute, for the flag.
bool endsInTime(const ProcessLauncher::EndFlag& ended) {
    for (int i = 0; i < 3000 && !ended->load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ended->load();
}

TEST(ProcessLauncherTest, AWatchedProgramTellsWhenItHasEnded) {
    const TempFolder folder;
    const fs::path gate = folder / "gate";
    ProcessLauncher::EndFlag ended = ProcessLauncher::startWatched(
        {"/bin/sh", "-c", "while [ ! -e \"$0\" ]; do sleep 0.01; done", gate.string()});
    ASSERT_NE(ended, nullptr);
    EXPECT_FALSE(ended->load()) << "it waits for the gate";
    std::ofstream(gate).put('x');
    EXPECT_TRUE(endsInTime(ended));
    EXPECT_EQ(ProcessLauncher::startWatched({"korvant-no-such-program"}), nullptr);
}

TEST(ProcessLauncherTest, AChildRunsInItsFolderWithTheEnvironmentGiven) {
    const TempFolder folder;
    const fs::path out = folder / "out";
    const std::vector<std::string> environment =
        ProcessLauncher::environmentWith("KORVANT_CHILD_TEST", "a b");
    auto child = ProcessLauncher::Child::start(
        {"/bin/sh", "-c", "{ pwd; printf '%s\\n' \"$KORVANT_CHILD_TEST\"; } > \"$0\"; exit 7",
         out.string()},
        folder.path().string(), &environment);
    ASSERT_NE(child, nullptr);
    const ProcessLauncher::Outcome outcome = child->wait();
    EXPECT_EQ(outcome.ending, Ending::exited);
    EXPECT_EQ(outcome.code, 7);
    EXPECT_EQ(TempFolder::read(out), folder.path().string() + "\na b\n");
    EXPECT_EQ(child->poll().code, 7) << "the ending stays known";
}

TEST(ProcessLauncherTest, AChildIsPolledUntilItEndsOrIsKilled) {
    const TempFolder folder;
    const fs::path gate = folder / "gate";
    auto waiting = ProcessLauncher::Child::start(
        {"/bin/sh", "-c", "while [ ! -e \"$0\" ]; do sleep 0.01; done", gate.string()}, "");
    ASSERT_NE(waiting, nullptr);
    EXPECT_FALSE(waiting->poll().started()) << "it waits for the gate";
    std::ofstream(gate).put('x');
    ProcessLauncher::Outcome outcome;
    while (!(outcome = waiting->poll()).started())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(outcome.succeeded());

    auto sleeping = ProcessLauncher::Child::start({"/bin/sleep", "60"}, "");
    ASSERT_NE(sleeping, nullptr);
    const ProcessLauncher::Outcome killed = sleeping->kill();
    EXPECT_EQ(killed.ending, Ending::killed);
    EXPECT_EQ(killed.code, SIGKILL);
}

TEST(ProcessLauncherTest, AChildProgramIsTakenAsGivenNotLookedUp) {
    EXPECT_EQ(ProcessLauncher::Child::start({"sh", "-c", "exit 0"}, ""), nullptr);
    const TempFolder folder;
    EXPECT_EQ(ProcessLauncher::Child::start({(folder / "missing").string()}, ""), nullptr);
    EXPECT_EQ(ProcessLauncher::Child::start({"/bin/true"}, (folder / "gone").string()), nullptr)
        << "a working folder that is not there";
}

} // namespace
