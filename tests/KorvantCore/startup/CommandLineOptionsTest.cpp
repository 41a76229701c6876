#include "KorvantCore/startup/CommandLineOptions.h"

#include "KorvantCore/util/Console.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

class CommandLine : public testing::Test {
protected:
    void TearDown() override {
        CommandLineOptions::setNoMessageBox(false);
        setConsoleFilter(consolePrint | consoleInfo | consoleMessage);
        closeConsoleLog();
        std::filesystem::remove_all(folder);
    }

    void read(std::vector<const char*> arguments) {
        arguments.insert(arguments.begin(), "Korvant");
        CommandLineOptions::read(static_cast<int>(arguments.size()), arguments.data());
    }

    static std::filesystem::path freshFolder() {
        std::random_device seed;
        auto path = std::filesystem::temp_directory_path() /
                    ("korvant-options-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(path);
        return path;
    }

    std::filesystem::path folder = freshFolder();
};

struct SwitchCase {
    const char* name;
    const char* option;
    bool off;
};

// Names the case in test listings.
void PrintTo(const SwitchCase& c, std::ostream* out) {
    *out << c.name;
}

class MessageBoxOption : public CommandLine, public testing::WithParamInterface<SwitchCase> {};

TEST_P(MessageBoxOption, MatchesItsFirstLetterExactly) {
    read({GetParam().option});
    EXPECT_EQ(CommandLineOptions::noMessageBox(), GetParam().off);
}

INSTANTIATE_TEST_SUITE_P(Spellings, MessageBoxOption,
                         testing::Values(SwitchCase{"Mixed", "-NoMessageBox", true},
                                         SwitchCase{"Capitals", "-NOMESSAGEBOX", true},
                                         SwitchCase{"LowerFirstLetter", "-nomessagebox", false},
                                         SwitchCase{"NoDash", "NoMessageBox", false},
                                         SwitchCase{"Longer", "-NoMessageBoxes", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandLine, NoWarningClearsInfoAndDebug) {
    setConsoleFilter(0xF0);
    read({"-NoWarning"});
    EXPECT_EQ(getConsoleFilter(), 0x50u);
}

TEST_F(CommandLine, LogFileAtTheGivenPath) {
    std::filesystem::path log = folder / "run.log";
    read({"model.tolv", "-logfile", log.c_str(), "-NoMessageBox"});
    EXPECT_TRUE(isConsoleLogOpen());
    EXPECT_EQ(std::u16string(getConsoleLogPath()), log.u16string());
    EXPECT_TRUE(CommandLineOptions::noMessageBox());
    consoleWriteLine("hello", consolePrint);
    std::ifstream in(log, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(bytes.substr(bytes.size() - 7), "hello\r\n");
}

TEST_F(CommandLine, LogFileWithoutPathLivesInTheUsersOwnFolder) {
    setenv("XDG_STATE_HOME", folder.c_str(), 1);
    read({"-logfile", "-NoMessageBox"});
    std::filesystem::path expected = folder / "Quandrel" / "KorvantConsole.log";
    EXPECT_EQ(std::u16string(getConsoleLogPath()), expected.u16string());
    EXPECT_TRUE(std::filesystem::exists(expected));
    EXPECT_EQ(std::filesystem::status(folder / "Quandrel").permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_TRUE(CommandLineOptions::noMessageBox());
    unsetenv("XDG_STATE_HOME");
}

TEST_F(CommandLine, DefaultLogFolderFallsBackToHome) {
    const char* home = std::getenv("HOME");
    std::string savedHome = home ? home : "";
    unsetenv("XDG_STATE_HOME");
    setenv("HOME", folder.c_str(), 1);
    std::u16string path = CommandLineOptions::defaultConsoleLogPath();
    if (home)
        setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ(path, (folder / ".local" / "state" / "Quandrel" / "KorvantConsole.log").u16string());
}

} // namespace
