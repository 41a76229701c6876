#include "KorvantCore/startup/CommandLineOptions.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/util/Console.h"
#include "platform/codepage/CodePageConverter.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/ParamName.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

class CommandLine : public testing::Test {
protected:
    void TearDown() override {
        CommandLineOptions::values() = {};
        BaseDLL::setCodePage(CodePageConverter::windows1252);
        CommandLineOptions::setNoMessageBox(false);
        setConsoleFilter(consolePrint | consoleInfo | consoleMessage);
        closeConsoleLog();
    }

    void read(std::vector<const char*> arguments) {
        arguments.insert(arguments.begin(), "Korvant");
        CommandLineOptions::read(static_cast<int>(arguments.size()), arguments.data());
    }

    const TempFolder folder;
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
                         ParamName<&SwitchCase::name>());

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
    setenv("XDG_STATE_HOME", folder.path().c_str(), 1);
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

struct FaultAhead {
    const char* name;
    std::vector<std::string> arguments; // "<folder>" stands for the test's folder
    const char* console;
};

void PrintTo(const FaultAhead& c, std::ostream* out) {
    *out << c.name;
}

class BoxesOffFirst : public CommandLine, public testing::WithParamInterface<FaultAhead> {};

// An option ahead of "-NoMessageBox" that reports a fault says so on the console: a box would
// wait for an answer that no one gives in a batch run.
TEST_P(BoxesOffFirst, TheOptionAheadOfTheSwitchReportsOnTheConsole) {
    std::vector<std::string> texts;
    for (std::string argument : GetParam().arguments) {
        if (argument.starts_with("<folder>"))
            argument = folder.path().string() + argument.substr(8);
        texts.push_back(argument);
    }
    std::vector<const char*> arguments;
    for (const std::string& text : texts)
        arguments.push_back(text.c_str());
    ASSERT_TRUE(UiApplication::ensure());
    ConsoleRecorder console;
    QString box;
    // Closes a box that shows, from its own loop, and notes its text.
    QTimer::singleShot(0, [&box] {
        if (auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box = shown->text();
            shown->close();
        }
    });
    read(arguments);
    QCoreApplication::processEvents();
    EXPECT_TRUE(box.isEmpty()) << box.toStdString();
    ASSERT_FALSE(console.lines().empty());
    EXPECT_TRUE(console.lines().front().starts_with(GetParam().console)) << console.output;
    EXPECT_TRUE(CommandLineOptions::noMessageBox());
}

INSTANTIATE_TEST_SUITE_P(Faults, BoxesOffFirst,
                         testing::Values(FaultAhead{"CodePage",
                                                    {"-CodePage:99999", "-NoMessageBox"},
                                                    "Invalid code page '99999'."},
                                         FaultAhead{"LogFile",
                                                    {"-logfile", "<folder>/missing/run.log",
                                                     "-NoMessageBox"},
                                                    "Cannot open the file"}),
                         ParamName<&FaultAhead::name>());

TEST_F(CommandLine, DefaultLogFolderFallsBackToHome) {
    const char* home = std::getenv("HOME");
    std::string savedHome = home ? home : "";
    unsetenv("XDG_STATE_HOME");
    setenv("HOME", folder.path().c_str(), 1);
    std::u16string path = CommandLineOptions::defaultConsoleLogPath();
    if (home)
        setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ(path, (folder / ".local" / "state" / "Quandrel" / "KorvantConsole.log").u16string());
}

struct StartCase {
    const char* name;
    std::vector<const char*> arguments;
    const char* startModel;
    std::int32_t autosave;
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class StartModelOption : public CommandLine, public testing::WithParamInterface<StartCase> {};

TEST_P(StartModelOption, NamesTheModelAndTheAutosave) {
    read(GetParam().arguments);
    EXPECT_EQ(CommandLineOptions::values().startModel, GetParam().startModel);
    EXPECT_EQ(CommandLineOptions::values().autosaveInterval, GetParam().autosave);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, StartModelOption,
    testing::Values(StartCase{"ModelWithAutosave", {"model.tolv", "-a"}, "model.tolv", 1800000},
                    StartCase{"AutosaveOfFiveMinutes", {"-a", "5"}, "", 300000},
                    StartCase{"AutosaveOff", {"-a", "0"}, "", 0},
                    StartCase{"AutosaveWithoutDigits", {"-a", "soon"}, "", 0},
                    StartCase{"AutosaveGlued", {"-a5"}, "", 0},
                    StartCase{"FileOptionAlone", {"-f"}, "", 0},
                    StartCase{"FileOption", {"-f", "m.tolv"}, "m.tolv", 0},
                    StartCase{"NotAModelExtension", {"x.tolvx"}, "", 0},
                    StartCase{"ShortExtension", {"a.b"}, "", 0},
                    StartCase{"ObjectFile", {"part.obj"}, "part.obj", 0},
                    StartCase{
                        "CodePageTakesNoValue", {"-CodePage:65001", "next.tolv"}, "next.tolv", 0}),
    ParamName<&StartCase::name>());

TEST_F(CommandLine, StartActionsAndSwitches) {
    read({"-e", "start.txt", "-E", ".Models.Init", "-m", ".Models.Frame", "-compare", "b.tolv",
          "-Nobakfile", "-NATIVEEXCEL", "-trustmodels", "-hideBBL"});
    const CommandLineOptions::Values& values = CommandLineOptions::values();
    EXPECT_EQ(values.startMethodTextFile, "start.txt");
    EXPECT_EQ(values.startMethod, ".Models.Init");
    EXPECT_EQ(values.startController, ".Models.Frame");
    EXPECT_EQ(values.comparisonFile, "b.tolv");
    EXPECT_TRUE(values.noBackupFile);
    EXPECT_FALSE(values.excelAutomation);
    EXPECT_TRUE(values.trustModels);
    EXPECT_TRUE(values.hideToNotificationArea);
    EXPECT_TRUE(values.startModel.empty());
}

TEST_F(CommandLine, SpellingsThatMissAreIgnored) {
    read({"-nobakfile", "-HideBBL", "-e", "-Compare", "b.tolv"});
    const CommandLineOptions::Values& values = CommandLineOptions::values();
    EXPECT_FALSE(values.noBackupFile);
    EXPECT_FALSE(values.hideToNotificationArea);
    EXPECT_TRUE(values.startMethodTextFile.empty());
    EXPECT_TRUE(values.comparisonFile.empty());
}

// A switch leaves the next argument to be read on its own, and the autosave's optional number
// leaves a model file; what no option takes is refused, each with its message, in order.
TEST_F(CommandLine, WhatNoOptionTakesIsRefused) {
    struct Case {
        std::vector<const char*> arguments;
        const char* startModel;
        std::int32_t autosave;
        std::vector<std::string> refusals;
    };
    const Case cases[] = {
        {{"-NoMessageBox", "m.tolv"}, "m.tolv", 0, {}},
        {{"-a", "m.tolv"}, "m.tolv", 1800000, {}},
        {{"a.tolv", "-f", "b.tolv"},
         "a.tolv",
         0,
         {"Only one model can be opened: 'b.tolv' comes after 'a.tolv'."}},
        {{"-nobakfile", "-a5", "x.tolvx", "-m"},
         "",
         0,
         {"Unknown option '-nobakfile'.", "Unknown option '-a5'.",
          "'x.tolvx' is neither an option nor a file to open (a model ends in \".tolv\", an "
          "object or library file in \".obj\" or \".lib\").",
          "The option '-m' needs a value."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        CommandLineOptions::values() = {};
        read(c.arguments);
        EXPECT_EQ(CommandLineOptions::values().startModel, c.startModel);
        EXPECT_EQ(CommandLineOptions::values().autosaveInterval, c.autosave);
        EXPECT_EQ(CommandLineOptions::values().refusals, c.refusals);
    }
}

TEST_F(CommandLine, CodePages) {
    CommandLineOptions::setNoMessageBox(true);
    ConsoleRecorder console;
    read({"-codepage:65001"});
    EXPECT_EQ(BaseDLL::getCodePage(), 65001u);
    read({"-CodePage:0"});
    EXPECT_EQ(BaseDLL::getCodePage(), CodePageConverter::windows1252);
    read({"-CodePage:4294967295"});
    EXPECT_EQ(BaseDLL::getCodePage(), CodePageConverter::windows1252);
    read({"-CodePage:99999"});
    EXPECT_EQ(BaseDLL::getCodePage(), CodePageConverter::windows1252);
    ASSERT_FALSE(console.lines().empty());
    EXPECT_EQ(console.lines().front(), "Invalid code page '99999'.");
}

TEST_F(CommandLine, ServicesOfOtherVersionsSaySoOnTheConsole) {
    ConsoleRecorder console;
    read({"-Embedding", "-Itemhost", "-Cpu", "3"});
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{
                  "The option 'Embedding' is not available: the automation server is not part of "
                  "this version.",
                  "The option 'Itemhost' is not available: the OPC server is not part of this "
                  "version.",
                  "The option 'Cpu' is not available: processor affinity is not part of this "
                  "version."}));
}

// The option alone lets the server choose among its ports (0); with a colon it names the port.
TEST_F(CommandLine, TheWebServerOptionAsksForTheServerOnItsPort) {
    struct Case {
        std::vector<const char*> arguments;
        std::optional<std::uint32_t> port;
    };
    const Case cases[] = {
        {{}, std::nullopt},           {{"-WebServer"}, 0u},
        {{"-WEBSERVER"}, 0u},         {{"-WebServer:30005"}, 30005u},
        {{"-Webserver:8080"}, 8080u},
    };
    for (const Case& c : cases) {
        CommandLineOptions::values() = {};
        ConsoleRecorder console;
        read(c.arguments);
        EXPECT_EQ(CommandLineOptions::values().webServerPort, c.port)
            << (c.arguments.empty() ? "" : c.arguments[0]);
        EXPECT_TRUE(console.lines().empty());
    }
}

// The main program asks before the core starts whether the arguments turn message boxes off,
// by the rule the options follow, and nothing else of the command line happens then.
TEST_F(CommandLine, TheScanForNoMessageBoxActsOnNothing) {
    struct Case {
        std::vector<const char*> arguments;
        bool asks;
    };
    const Case cases[] = {
        {{"-NoMessageBox"}, true},
        {{"m.tolv", "-m", ".Models.Frame", "-NOMESSAGEBOX"}, true},
        {{"-e", "t.txt", "-NoMessageBox"}, true},
        {{"-nomessagebox"}, false},
        {{"NoMessageBox"}, false},
        {{"-NoMessageBoxes"}, false},
        {{"-NoWarning", "-e", "t.txt"}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        std::vector<const char*> arguments = c.arguments;
        arguments.insert(arguments.begin(), "Korvant");
        SCOPED_TRACE(arguments.size() > 1 ? arguments[1] : "none");
        EXPECT_EQ(CommandLineOptions::asksNoMessageBox(static_cast<int>(arguments.size()),
                                                       arguments.data()),
                  c.asks);
        EXPECT_FALSE(CommandLineOptions::noMessageBox());
        EXPECT_TRUE(CommandLineOptions::values().startMethodTextFile.empty());
    }
}

} // namespace
