// The application as methods see it: versions, the model's file and state, the console's
// categories and the languages.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/CoreStartUp.h"
#include "KorvantCore/startup/LanguageResources.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/StringTable.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ScopedSetting.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The model state, animation interval and model path are set through static calls and outlive a
// test, so TearDown puts the first two back and clears the path before the base fixture is taken
// down.
class ApplicationBuiltinsTest : public ScriptRunTest {
protected:
    void TearDown() override {
        Palete::setModelState(savedState_);
        PredestSettings::setAnimationInterval(savedInterval_);
        ModelState::clearPath();
        ScriptRunTest::TearDown();
    }

    // Runs the expression as the return value of a one-line method and gives its printed form. A
    // run without a result gives "error: " and the message, so one comparison covers both
    // outcomes. The buffer holds 300 bytes, so tests of longer values call runSource themselves.
    std::string text(const std::string& expression) {
        RunOutcome outcome = runSource("-> any\nreturn " + expression + "\n");
        if (!outcome.result)
            return "error: " + outcome.error;
        char printed[300];
        outcome.result->printOn(printed, sizeof printed);
        return printed;
    }

    // Read while the fixture is constructed, before any SetUp runs, so a derived fixture that
    // changes the state in SetUp still gets the earlier one back.
    int savedState_ = Palete::modelState();
    std::int32_t savedInterval_ = PredestSettings::inEffect().animationInterval;
};

// The two numbers differ on purpose of the check: ApplicationVersion and version are separate
// values, and a change to either has to be repeated here.
TEST_F(ApplicationBuiltinsTest, VersionsAreThoseOfThisApplicationAndItsFiles) {
    EXPECT_EQ(text("ApplicationVersion"), "14000002");
    EXPECT_EQ(text("version"), "18000002");
    EXPECT_EQ(text("is64BitApplication"), "true");
}

TEST_F(ApplicationBuiltinsTest, TheModelsStateAndFileAreNamed) {
    struct Case {
        int state;
        const char* name;
    };
    // 7 is none of the four named states and stands for any unknown one, which methods see as
    // "error".
    for (const Case& c : {Case{Palete::modelEmpty, "empty"}, Case{Palete::modelLoaded, "loaded"},
                          Case{Palete::modelLoading, "loading"},
                          Case{Palete::modelUnloading, "unloading"}, Case{7, "error"}}) {
        Palete::setModelState(c.state);
        EXPECT_EQ(text("modelState"), c.name);
    }
    // Relies on no path being set at the start, which is why TearDown clears it.
    EXPECT_EQ(text("modelFile"), "");
    ModelState::setPath("/models/line.tolv", true);
    EXPECT_EQ(text("modelFile"), "/models/line.tolv");
}

// The numbers are not consecutive, and two options may share one: TRK answers 1, just as ENU does.
TEST_F(ApplicationBuiltinsTest, TheUserInterfacesLanguageIsNumberedForMethods) {
    struct Case {
        const char* option;
        const char* number;
    };
    const Case cases[] = {
        {"-UILanguage:DEU", "0"}, {"-UILanguage:ENU", "1"}, {"-UILanguage:JPN", "2"},
        {"-UILanguage:CHS", "3"}, {"-UILanguage:RUS", "4"}, {"-UILanguage:HUN", "8"},
        {"-UILanguage:TRK", "1"},
    };
    for (const Case& c : cases) {
        const char* arguments[] = {"korvant", c.option};
        LanguageResources::setCommandLine(2, arguments);
        EXPECT_EQ(text("UserInterfaceLanguage"), c.number) << c.option;
    }
    const char* plain[] = {"korvant"};
    // Replaces the command line by one without the option, so the last language tried does not
    // reach later tests.
    LanguageResources::setCommandLine(1, plain);
}

// The core's own language numbers are not those methods see: 10 is answered as 0 and 7 as 1.
// setLanguage returns the language it replaces, which is what the last line puts back.
TEST_F(ApplicationBuiltinsTest, TheCoresLanguageIsNumberedForMethods) {
    const int before = StringTable::setLanguage(10);
    EXPECT_EQ(text("language"), "0");
    StringTable::setLanguage(7);
    EXPECT_EQ(text("language"), "1");
    StringTable::setLanguage(before);
}

TEST_F(ApplicationBuiltinsTest, TheConsoleFilterTakesWordsJoinedByBars) {
    // The rows keep pointers into this string, so it has to outlive the table.
    const std::string invalid = "error: Invalid value in setConsoleFilter, argument 1.";
    struct Case {
        std::uint32_t before;
        const char* call;
        const char* answer;
        std::uint32_t after;
    };
    // The answer tells whether one of the named categories was on before: with info on and debug
    // off, "info|debug" gives true. Words are matched without letter case. An unknown word, an
    // empty word after a bar or a space in place of the bar is refused, and then the filter stays
    // as it was, even though "info" alone would have been valid.
    const Case cases[] = {
        {consolePrint | consoleInfo, "setConsoleFilter(\"info|debug\", false)", "true",
         consolePrint},
        {consolePrint, "setConsoleFilter(\"info|debug\", false)", "false", consolePrint},
        {consolePrint, "setConsoleFilter(\"Debug|MESSAGE\", true)", "false",
         consolePrint | consoleDebug | consoleMessage},
        {consolePrint, "setConsoleFilter(\"info|x\", true)", invalid.c_str(), consolePrint},
        {consolePrint, "setConsoleFilter(\"info|\", true)", invalid.c_str(), consolePrint},
        {consolePrint, "setConsoleFilter(\"info debug\", true)", invalid.c_str(), consolePrint},
    };
    for (const Case& c : cases) {
        // Set anew for each row, so the rows do not depend on one another.
        setConsoleFilter(c.before);
        EXPECT_EQ(text(c.call), c.answer) << c.call;
        EXPECT_EQ(getConsoleFilter(), c.after) << c.call;
    }
}

// No automation client is connected, so the text reaches the console as printed output.
TEST_F(ApplicationBuiltinsTest, AMessageForTheAutomationClientIsPrintedWithoutOne) {
    // With just the printed category let through, the text can appear in the output only as a
    // print.
    setConsoleFilter(consolePrint);
    console.output.clear();
    RunOutcome outcome = runSource("fireKorscriptMessage(\"Grüße \" + to_str(2))\n");
    EXPECT_TRUE(outcome.error.empty()) << outcome.error;
    EXPECT_EQ(console.output, "Grüße 2\n");
}

// Each call answers the rate before it; the interval never drops below 10 ms, and a rate that
// is not above 0 changes nothing.
TEST_F(ApplicationBuiltinsTest, TheAnimationsRefreshRateAnswersTheRateBefore) {
    // An interval of 20 ms is a rate of 1000 / 20 = 50, the answer the first row expects.
    PredestSettings::setAnimationInterval(20);
    const std::string outOfRange = "error: " + std::string(loadResourceStringUtf8(8634));
    struct Case {
        const char* call;
        std::string answer;
        std::int32_t interval;
    };
    // The rows build on each other, so their order matters. A rate of 1000 would be 1 ms and is
    // raised to 10, so the next call answers 100. A rate of 3 gives 1000 / 3 = 333, which the two
    // refused calls leave alone and the next answers as 3. The tiny rate would overflow and is
    // held at the largest 32-bit value, whose rate in turn comes out as 0.
    const Case cases[] = {
        {"setAnimationRefreshRate(1000)", "50", 10},
        {"setAnimationRefreshRate(3)", "100", 333},
        {"setAnimationRefreshRate(0)", outOfRange, 333},
        {"setAnimationRefreshRate(-5)", outOfRange, 333},
        {"setAnimationRefreshRate(1e-300)", "3", 2147483647},
        {"setAnimationRefreshRate(25)", "0", 40},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(c.call), c.answer) << c.call;
        EXPECT_EQ(PredestSettings::inEffect().animationInterval, c.interval) << c.call;
    }
}

namespace fs = std::filesystem;

// Reads the bytes unchanged, without newline translation. A file that cannot be opened gives an
// empty string.
std::string savedText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST_F(ApplicationBuiltinsTest, TheInstallationsFoldersEndInASeparator) {
    // Appending an empty path adds the trailing separator, so the tools folder below is joined
    // without another slash.
    const std::string home = (CoreStartUp::coreFolder() / "").string();
    ASSERT_EQ(home.back(), '/');
    EXPECT_EQ(text("ApplicationHome"), home);
    EXPECT_EQ(text("ApplicationToolsDir"), home + "Libraries/Tools");
    EXPECT_EQ(text("getLogFile"), CoreStartUp::debugLogFile().string());
}

// Each call answers the switch as it was before.
TEST_F(ApplicationBuiltinsTest, TheAnimationSwitchesAnswerTheirFormerState) {
    const bool units = Palete::unitAnimation();
    const bool icons = Palete::iconAnimation();
    // Both switches off is the state the first row starts from; each later row starts from what
    // the row before left.
    Palete::setAnimationSwitches(false, false);
    struct Case {
        const char* call;
        const char* answer;
        bool units;
        bool icons;
    };
    // animation sets both switches and answers true if one was on: in the third row the icons
    // alone are. animMU and animIcon each change their own switch. Without an argument a call just
    // reads: animBE answers the unit switch, false here while the icons are on. An argument of the
    // wrong type changes neither.
    const Case cases[] = {
        {"animation(true)", "false", true, true},
        {"animMU(false)", "true", false, true},
        {"animation(false)", "true", false, false},
        {"animIcon(true)", "false", false, true},
        {"animBE", "false", false, true},
        {"animIcon", "true", false, true},
        {"animMU(1)", "error: Incompatible types in animMU, argument 1: boolean expected.", false,
         true},
        {"animIcon(\"no\")", "error: Incompatible types in animIcon, argument 1: boolean expected.",
         false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(c.call), c.answer) << c.call;
        EXPECT_EQ(Palete::unitAnimation(), c.units) << c.call;
        EXPECT_EQ(Palete::iconAnimation(), c.icons) << c.call;
    }
    // The switches are program-wide and the fixture does not restore them, so the test does it
    // itself.
    Palete::setAnimationSwitches(units, icons);
}

// The main program shows and hides its output window and tells the core, as this shell does.
class OutputWindowShell : public ConsoleRecorder {
public:
    // Sets the visibility the core asks about, so a later isConsoleVisible sees the effect of the
    // method's call.
    void ShowOutputWindow(bool show) override { setConsoleVisible(show); }
    void ClearOutputWindow() override { ++clears; }
    // Gives back what the recorder has collected, converted to UTF-16, so a test can choose the
    // window's text by assigning to output.
    std::optional<std::u16string> GetOutputText() override {
        return BaseDLL::toUnicodeString(output.c_str());
    }
    int clears = 0;
};

TEST_F(ApplicationBuiltinsTest, TheConsoleIsShownHiddenAndClearedByTheMainProgram) {
    {
        // The shell lives just for this block. The check after it runs once the shell is
        // destroyed, when there is no window to open.
        OutputWindowShell shell;
        // Starts hidden, so the first openConsole is a real change. Opening and closing answer
        // true when the visibility changed and false when it was already as asked.
        setConsoleVisible(false);
        EXPECT_EQ(text("openConsole"), "true");
        EXPECT_TRUE(isConsoleVisible());
        EXPECT_EQ(text("öffneConsole"), "false") << "already shown";
        EXPECT_EQ(text("closeConsole(1)"), "true");
        EXPECT_FALSE(isConsoleVisible());
        EXPECT_EQ(text("schliesseConsole"), "false") << "already hidden";
        runSource("clearConsole\n");
        EXPECT_EQ(shell.clears, 1);
    }
    EXPECT_EQ(text("openConsole"), "false") << "no main program";
}

// The text as the window holds it, cut at 59999 characters; void without a window.
TEST_F(ApplicationBuiltinsTest, AMethodReadsTheConsolesText) {
    {
        OutputWindowShell shell;
        shell.output = "Grüße\n";
        EXPECT_EQ(text("__GetConsoleText"), "Grüße\n");
        // One character more than the limit, so the length must come back one shorter.
        shell.output = std::string(60000, 'x');
        // The length is measured inside the method because text would cut so long a string at its
        // own buffer.
        RunOutcome outcome = runSource("-> integer\nreturn strlen(__GetConsoleText)\n");
        ASSERT_NE(outcome.result, nullptr) << outcome.error;
        EXPECT_EQ(outcome.result->getInteger(), 59999);
    }
    // The shell is gone by now, so the method gets void and not an empty string.
    RunOutcome outcome = runSource("-> boolean\nreturn isVoid(__GetConsoleText)\n");
    ASSERT_NE(outcome.result, nullptr) << outcome.error;
    EXPECT_TRUE(outcome.result->getBoolean());
}

// This build has neither the HTTP command server nor the 3D engine.
TEST_F(ApplicationBuiltinsTest, NeitherTheCommandServerNorThe3DViewRuns) {
    EXPECT_EQ(text("portNumber"), "0");
    EXPECT_EQ(text("is3DOpen"), "false");
    EXPECT_EQ(text("connect3DViewer(true)"), "false");
    EXPECT_EQ(text("close3D(true)"), "false");
}

class ViewsClosed : public Vantrix3dAPI {
public:
    // Counts the calls instead of closing anything, so a test can tell a refused close from one
    // that reached the engine.
    void close3D() override { ++closed; }
    int closed = 0;
};

TEST_F(ApplicationBuiltinsTest, TheThreeDViewClosesOnlyWithABooleanOrNothing) {
    ViewsClosed engine;
    // The engine is a local object, so it has to be uninstalled before the test ends or the core
    // would keep a dangling pointer.
    Vantrix3dAPI::install(&engine);
    // A number or a string is refused before the engine is called, and the message carries the
    // name the method used, close3D or beende3D.
    EXPECT_EQ(text("close3D(12)"),
              "error: Incompatible types in close3D, argument 1: boolean expected.");
    EXPECT_EQ(text("beende3D(\"yes\")"),
              "error: Incompatible types in beende3D, argument 1: boolean expected.");
    EXPECT_EQ(engine.closed, 0);
    // The boolean does not decide whether the view closes: false closes it as well. The call
    // without an argument also closes it, which makes two.
    EXPECT_EQ(text("close3D(false)"), "true");
    EXPECT_EQ(text("close3D"), "true");
    Vantrix3dAPI::install(nullptr);
    EXPECT_EQ(engine.closed, 2);
}

// Without an argument the user is asked first: whether to close although libraries need 3D
// (without boxes no: the view stays) and whether to save (no: the view closes). With an argument
// nobody is asked.
TEST_F(ApplicationBuiltinsTest, TheThreeDViewClosesAfterAskingOnlyWithoutAnArgument) {
    // Nobody answers boxes in the tests, so a question shows up as text in the console output,
    // where the rows look for it.
    const std::string saveQuestion = "Closing 3D. Would you like to save your model?";
    const std::string librariesQuestion = "The following libraries require 3D: Cranes,\n     "
                                          "Belts\n\nDo you want to close the 3D Viewer anyway?";
    struct Case {
        const char* call;
        bool withLibraries;
        const char* answer;
        std::string asked;
        int closed;
    };
    // Rows without libraries come first, as the folders made for the third row stay for the
    // fourth. That last row shows that an argument skips the libraries question too.
    const Case cases[] = {
        {"close3D", false, "true", saveQuestion, 1},
        {"close3D(false)", false, "true", "", 1},
        {"beende3D", true, "false", librariesQuestion, 0},
        {"close3D(false)", true, "true", "", 1},
    };
    for (const Case& c : cases) {
        // Builds the folders once; the row after finds Cranes and reuses them.
        if (c.withLibraries && !root->findChild("Cranes")) {
            auto library = [&](NwObj* location, const char* name, bool needs3D) {
                auto info = std::make_unique<LibraryInfo>();
                info->setName(name);
                info->setRequires3D(needs3D);
                NwObjFolder* made = folder(location, name);
                made->setLibraryInfo(std::move(info));
                return made;
            };
            NwObjFolder* libraries = folder(root, "Libraries");
            // Of the four libraries two are named in the question. Plain does not need 3D, and
            // Inner does but lies inside another library. Cranes, directly below the root, is
            // named before Belts although the Libraries folder was made first.
            library(libraries, "Belts", true);
            library(libraries, "Plain", false);
            library(library(root, "Cranes", true), "Inner", true);
        }
        ViewsClosed engine;
        Vantrix3dAPI::install(&engine);
        console.output.clear();
        EXPECT_EQ(text(c.call), c.answer) << c.call;
        Vantrix3dAPI::install(nullptr);
        EXPECT_EQ(engine.closed, c.closed) << c.call;
        // Compares just the beginning, since more output may follow the question.
        EXPECT_EQ(console.output.substr(0, c.asked.size()), c.asked) << c.call;
        // An empty prefix matches any output, so a row that expects no question needs this
        // separate check.
        if (c.asked.empty()) {
            EXPECT_EQ(console.output, "") << c.call;
        }
    }
}

// A model shown in 3D only has no view but its 3D one: that stays open, whatever is asked.
TEST_F(ApplicationBuiltinsTest, AModelShownIn3DOnlyKeepsItsView) {
    KeywordTextFile settings;
    // Writes a settings file with the given lines between the header and the closing brace, then
    // reads it back as the settings block.
    auto readSettings = [&](const std::string& body) {
        settings.writeText(KeywordTextFile::header("18.0.2") + body + "\n}\n");
        PredestSettings::readPredestBlock(settings.read());
    };
    readSettings("\nUse3DOnly");
    ViewsClosed engine;
    Vantrix3dAPI::install(&engine);
    // Even close3D(12) answers false and not a type error, so the 3D-only setting is looked at
    // before the argument.
    for (const char* call : {"close3D", "close3D(false)", "beende3D(true)", "close3D(12)"})
        EXPECT_EQ(text(call), "false") << call;
    Vantrix3dAPI::install(nullptr);
    // Read again without the keyword, as the settings are shared by the whole program and outlive
    // the test.
    readSettings("");
    EXPECT_EQ(engine.closed, 0);
}

TEST_F(ApplicationBuiltinsTest, TheLanguageIsSetByItsNumber) {
    const int saved = StringTable::getLanguage();
    struct Case {
        const char* call;
        int language;
    };
    // The number 5 selects German just as 0 does. The calls run as plain statements, so the result
    // is read from the string table.
    for (const Case& c : {Case{"setUserInterfaceLanguage(0)", StringTable::german},
                          Case{"setUserInterfaceLanguage(5)", StringTable::german},
                          Case{"setUserInterfaceLanguage(1)", StringTable::english}}) {
        runSource(std::string(c.call) + "\n");
        EXPECT_EQ(StringTable::getLanguage(), c.language) << c.call;
    }
    StringTable::setLanguage(saved);
}

// An explicit void is refused like a number and is not taken as an argument left out. The missing
// file is never reported, since the types are checked first, and the model state must not have
// moved to loading.
TEST_F(ApplicationBuiltinsTest, ALoadWithAPathOrPasswordThatIsNoTextIsRefused) {
    Palete::setModelState(Palete::modelEmpty);
    struct Case {
        const char* arguments;
        int argument;
    } const cases[] = {
        {"12", 1},
        {"void", 1},
        {"\"missing.tolv\", 7", 2},
        {"\"missing.tolv\", void", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(std::string("loadModel(") + c.arguments + ")"),
                  "error: Incompatible types in loadModel, argument " + std::to_string(c.argument) +
                      ": string expected.")
            << c.arguments;
    }
    EXPECT_EQ(Palete::modelState(), Palete::modelEmpty);
}

// A model saved by a method into a folder of the test's own.
class MethodModelSaveTest : public ApplicationBuiltinsTest {
protected:
    void SetUp() override {
        ApplicationBuiltinsTest::SetUp();
        // Creates the palette just when none exists and remembers that, so TearDown does not
        // destroy one that others still use.
        ownPalette_ = !Palete::modelPalette();
        if (ownPalette_)
            Palete::createModelPalette();
        // Saving is refused in state 0, as RefusedSavesWriteNothing checks, so the tests need
        // another state to start from.
        Palete::setModelState(1);
    }
    void TearDown() override {
        // Gives the file made read-only by one test its rights back. In the other tests it does
        // not exist, and the error code keeps that from throwing.
        fs::permissions(folder_ / "locked.tolv", fs::perms::owner_all, fs::perm_options::add,
                        ignored_);
        if (ownPalette_)
            Palete::destroyModelPalette();
        ApplicationBuiltinsTest::TearDown();
    }

    // Further arguments go in with their leading comma, such as ", false, false", because the text
    // is placed straight before the closing parenthesis.
    std::string save(const fs::path& path, const std::string& more = "") {
        return text("saveModel(\"" + path.string() + "\"" + more + ")");
    }

    // Destroyed with the fixture, after TearDown, so the locked file is still there when its
    // rights are restored.
    const TempFolder folder_;
    std::error_code ignored_;
    bool ownPalette_ = false;
    ComputerAccessSwitch computerAccess;
};

TEST_F(MethodModelSaveTest, TheModelIsSavedAndAdoptedUnlessAskedNotTo) {
    const fs::path first = folder_ / "first.tolv";
    EXPECT_EQ(save(first), "true") << console.output;
    ASSERT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::file_size(first) > 0);
    EXPECT_EQ(ModelState::path(), first);
    const fs::path copy = folder_ / "copy.tolv";
    // With both further arguments false the copy is written but the model keeps the path of the
    // first save.
    EXPECT_EQ(save(copy, ", false, false"), "true");
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_EQ(ModelState::path(), first);
}

// A file already there is replaced whole, the old one kept as the backup.
TEST_F(MethodModelSaveTest, AnExistingFileIsReplacedWithABackup) {
    const fs::path target = folder_ / "model.tolv";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // save looks for the file.
    std::ofstream(target) << "old";
    EXPECT_EQ(save(target), "true");
    EXPECT_EQ(savedText(folder_ / "model.tolv.bak"), "old");
    EXPECT_NE(savedText(target), "old");
}

// Saving before the 3D view closes is the core's plain save: over the model's own file, with
// the question an older release's model asks, after which the model counts as this version's.
// A model without a file asks for one, which nobody gives without boxes; a model being closed
// is not saved. The view closes whatever the save answered.
TEST_F(MethodModelSaveTest, ClosingThe3DViewSavesFirstThroughTheCoresPlainSave) {
    const fs::path model = folder_ / "model.tolv";
    const std::int64_t older = 17000000;
    // Sets the older version now and puts the earlier one back on leaving the test, also after a
    // failed assertion.
    const ScopedSetting version(ModelState::setLoadVersion, older, ModelState::loadVersion());
    struct Case {
        const char* name;
        bool hasFile;
        int state;
        bool asked;
        bool saved;
    } const cases[] = {
        {"Saved", true, Palete::modelLoaded, true, true},
        {"NeverSaved", false, Palete::modelLoaded, true, false},
        {"Closing", true, Palete::modelUnloading, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // File and version are reset for each row, because a successful save replaces both and the
        // next row would start from its result.
        std::ofstream(model) << "old";
        ModelState::setLoadVersion(older);
        if (c.hasFile)
            ModelState::setPath(model, true);
        else
            ModelState::clearPath();
        Palete::setModelState(c.state);
        console.output.clear();
        ViewsClosed engine;
        Vantrix3dAPI::install(&engine);
        // The true asks for the save, and the answer is the save's result: false in two rows
        // although the view has closed.
        const std::string answer = text("close3D(true)");
        Vantrix3dAPI::install(nullptr);
        // Leaves the unloading state before the checks, so nothing after the call runs in it.
        Palete::setModelState(Palete::modelLoaded);
        EXPECT_EQ(answer, c.saved ? "true" : "false");
        EXPECT_EQ(engine.closed, 1);
        // Content still reading "old" shows that the save did not touch the file.
        EXPECT_EQ(savedText(model) != "old", c.saved);
        EXPECT_EQ(ModelState::loadVersion() == ModelState::currentFileVersion, c.saved);
        EXPECT_EQ(console.output.find("The model was created in Quandrel Korvant 13.0.") !=
                      std::string::npos,
                  c.asked)
            << console.output;
    }
}

TEST_F(MethodModelSaveTest, ArgumentsOfAnotherKindAreRefusedAndNothingIsWritten) {
    const std::string path = "\"" + (folder_ / "kinds.tolv").string() + "\"";
    struct Case {
        std::string arguments;
        int argument;
        // The last two rows have a valid path and fail on a later argument, so they show that all
        // arguments are checked before the file is written.
        const char* type;
    } const cases[] = {
        {"12", 1, "string"},
        {"void", 1, "string"},
        {path + ", 1", 2, "boolean"},
        {path + ", false, \"no\"", 3, "boolean"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text("saveModel(" + c.arguments + ")"),
                  "error: Incompatible types in saveModel, argument " + std::to_string(c.argument) +
                      ": " + c.type + " expected.")
            << c.arguments;
    }
    EXPECT_TRUE(fs::is_empty(folder_.path()));
    EXPECT_FALSE(ModelState::hasPath());
}

// Each refusal has its own cause: a colon in the name, a read-only file, a folder in the file's
// place and model state 0 all answer false, while prohibited computer access raises an error.
TEST_F(MethodModelSaveTest, RefusedSavesWriteNothing) {
    std::ofstream(folder_ / "locked.tolv") << "locked";
    fs::permissions(folder_ / "locked.tolv", fs::perms::owner_read);
    fs::create_directories(folder_ / "box.tolv");
    EXPECT_EQ(save(folder_ / "a:b.tolv"), "false");
    EXPECT_EQ(save(folder_ / "locked.tolv"), "false");
    EXPECT_EQ(savedText(folder_ / "locked.tolv"), "locked");
    EXPECT_EQ(save(folder_ / "box.tolv"), "false");
    Palete::setModelState(0);
    EXPECT_EQ(save(folder_ / "empty.tolv"), "false");
    // Back to a state that can be saved, so the next refusal can come from the prohibition alone.
    Palete::setModelState(1);
    Interpreter::setComputerAccessProhibited(true);
    EXPECT_EQ(save(folder_ / "refused.tolv"),
              "error: Error in 'saveModel':\n" + std::string(loadResourceStringUtf8(9811)));
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path()))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives entries in no fixed order, so they are sorted before comparing.
    // The exact list also shows that no refused save left a backup or partial file behind.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"box.tolv", "locked.tolv"}));
    EXPECT_FALSE(ModelState::hasPath());
}

} // namespace
