// The application as methods steer it: its end, its windows, the hidden main window, the 3D
// view, the settings of resets and prints, the log file, the OPC server and the pace of a run.
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/PrintOptions.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/View3DBinding.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/MainWindowState.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/SimulationPump.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/api/EngineFileMissing.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs one-line methods through `runSource` and compares their text or error with what is
// expected. The settings these methods change are static and outlive a test, so each test must
// leave them as the next one expects them.
class ApplicationControlBuiltinsTest : public ScriptRunTest {
protected:
    // The shells and engines of the tests are locals of the test body and are gone by now, so
    // showing the window again reaches no recorder. The base class is torn down last.
    void TearDown() override {
        Palete::setModelState(savedState_);
        ModelState::clearPath();
        SimulationPump::setPaceInterval(SimulationPump::defaultPaceInterval);
        EventCtl::showResetText(true);
        PrintOptions::setRecursive(false);
        MainWindowState::hide(false, false);
        ScriptRunTest::TearDown();
    }

    // Gives the printed value of an expression, or "error: " and the message, so a failed run
    // shows up in the comparison itself: `hideBBL(true)` gives "true", a wrong argument type gives
    // "error: Incompatible types ...".
    std::string text(const std::string& expression) {
        RunOutcome outcome = runSource("-> any\nreturn " + expression + "\n");
        if (!outcome.result)
            return "error: " + outcome.error;
        char printed[300];
        outcome.result->printOn(printed, sizeof printed);
        return printed;
    }
    // Runs the source for its effect and drops any result; an empty string means it ran without an
    // error.
    std::string statement(const std::string& source) { return runSource(source + "\n").error; }
    static std::string notSupported() { return loadResourceStringUtf8(8785); }

    // Read while the fixture is constructed, before the test body can change the state, so
    // `TearDown` can put it back.
    int savedState_ = Palete::modelState();
};

// Stands in for the main program for as long as it lives and records the requests in the order
// they arrive. The destructor installs null rather than an earlier shell, so two of them must not
// overlap.
class ShellRecorder : public IFrameWindowViewers {
public:
    ShellRecorder() { install(this); }
    ~ShellRecorder() override { install(nullptr); }
    void RequestClose() override { calls.push_back("close"); }
    void CloseAllWindows() override { calls.push_back("windows"); }
    bool HideMainWindow(bool hide, bool withIcon) override {
        calls.push_back(std::string(hide ? "hide" : "show") + (withIcon ? "+icon" : ""));
        // False only when hiding with an icon while `iconAnswer` is false; showing, or hiding
        // without an icon, succeeds either way.
        return iconAnswer || !withIcon || !hide;
    }
    std::vector<std::string> calls;
    bool iconAnswer = true;
};

// The model is left empty without its file, so the main window closes without asking.
TEST_F(ApplicationControlBuiltinsTest, EndingTheApplicationEmptiesTheModelAndClosesTheWindow) {
    ShellRecorder shell;
    // A loaded state and a path are set first, so that the empty state and the missing path below
    // can only come from the call.
    Palete::setModelState(Palete::modelLoaded);
    ModelState::setPath("/models/line.tolv", true);
    EXPECT_EQ(statement("exitApplication"), "");
    EXPECT_EQ(Palete::modelState(), Palete::modelEmpty);
    EXPECT_FALSE(ModelState::hasPath());
    EXPECT_EQ(shell.calls, std::vector<std::string>{"close"});
    // The second name asks for the close again although the model is already empty by now.
    EXPECT_EQ(statement("beendeTolvane"), "");
    EXPECT_EQ(shell.calls.size(), 2U);
}

class WindowsClosed : public Vantrix3dAPI {
public:
    void closeAllWindows() override { ++closed; }
    int closed = 0;
};

TEST_F(ApplicationControlBuiltinsTest, ClosingAllWindowsReachesTheMainProgramAndThe3DViews) {
    ShellRecorder shell;
    // Runs before the engine is installed, so the shell hears of both calls but the engine counts
    // only the second.
    EXPECT_EQ(statement("closeAllWindows"), "");
    WindowsClosed engine;
    Vantrix3dAPI::install(&engine);
    EXPECT_EQ(statement("schliesseAlleFenster(true)"), "");
    // The engine is a local, so it is uninstalled before it goes out of scope.
    Vantrix3dAPI::install(nullptr);
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"windows", "windows"}));
    EXPECT_EQ(engine.closed, 1);
}

// The answer is true unless the icon asked for could not be added.
TEST_F(ApplicationControlBuiltinsTest, TheMainWindowIsHiddenWithItsIconOrShown) {
    {
        ShellRecorder shell;
        // With one argument the icon is asked for, which the shell records as "hide+icon".
        EXPECT_EQ(text("hideBBL(true)"), "true");
        EXPECT_TRUE(MainWindowState::hidden());
        EXPECT_TRUE(MainWindowState::iconShown());
        EXPECT_EQ(text("hideBBL(false)"), "true");
        EXPECT_FALSE(MainWindowState::hidden());
        // A true second argument leaves the icon out: the shell records a plain "hide", and the
        // icon of the earlier call no longer counts as shown.
        EXPECT_EQ(text("hideLockBBL(true, true)"), "true");
        EXPECT_FALSE(MainWindowState::iconShown());
        shell.iconAnswer = false;
        // A false second argument asks for the icon as the short form does. The icon fails here,
        // so the answer is false, yet the window is hidden all the same.
        EXPECT_EQ(text("hideBBL(true, false)"), "false");
        EXPECT_TRUE(MainWindowState::hidden());
        EXPECT_FALSE(MainWindowState::iconShown());
        EXPECT_EQ(shell.calls,
                  (std::vector<std::string>{"hide+icon", "show+icon", "hide", "hide+icon"}));
    }
    // The recorder's block has ended, so no shell is installed from here on.
    EXPECT_EQ(text("hideBBL(true, true)"), "true") << "no main program";
    EXPECT_EQ(text("hideBBL(true)"), "false") << "no icon without a main program";
    EXPECT_EQ(text("hideBBL(\"yes\")"),
              "error: Incompatible types in hideBBL, argument 1: boolean expected.");
    EXPECT_EQ(text("hideBBL(true, 2)"),
              "error: Incompatible types in hideBBL, argument 2: boolean expected.");
}

class ViewsOpened : public Vantrix3dAPI {
public:
    bool initializeModel(NwObj*, bool&) override { return initializes; }
    void openModelViews() override { ++opened; }
    bool initializes = true;
    int opened = 0;
};

// The model's 3D side starts first; an engine that refuses the model opens no views.
TEST_F(ApplicationControlBuiltinsTest, TheThreeDViewOpensOnlyWithAnEngine) {
    EngineFileMissing noEngine;
    EXPECT_EQ(statement("open3D"), notSupported());
    ViewsOpened engine;
    Vantrix3dAPI::install(&engine);
    // A refusal is silent: the statement ends without an error, and only the count shows that no
    // views were opened.
    engine.initializes = false;
    EXPECT_EQ(statement("open3D"), "");
    EXPECT_EQ(engine.opened, 0);
    engine.initializes = true;
    EXPECT_EQ(statement("starte3D"), "");
    EXPECT_EQ(View3DBinding::bound(), &engine);
    // The binding still points at the local engine, so it is released before the engine is
    // uninstalled and destroyed.
    View3DBinding::unbind();
    Vantrix3dAPI::install(nullptr);
    EXPECT_EQ(engine.opened, 1);
}

// Each answers the setting before and sets it.
TEST_F(ApplicationControlBuiltinsTest, TheResetTextAndRecursivePrintingAreSwitched) {
    // Relies on the text being shown at the start, which `TearDown` restores after each test.
    EXPECT_EQ(text("ResetInitBox(false)"), "true");
    EXPECT_FALSE(EventCtl::resetTextShown());
    EXPECT_EQ(text("ResetInitBox(true)"), "false");
    EXPECT_TRUE(EventCtl::resetTextShown());
    EXPECT_EQ(text("setPrinterRecursivePrint(true)"), "false");
    EXPECT_TRUE(PrintOptions::recursive());
    EXPECT_EQ(text("setPrinterRecursivePrint(false)"), "true");
    EXPECT_FALSE(PrintOptions::recursive());
}

// The open log starts anew with its first line alone; without an open log nothing is made.
TEST_F(ApplicationControlBuiltinsTest, AnOpenLogFileStartsAnew) {
    TempFolder folder;
    const std::filesystem::path log = folder.path() / "console.log";
    openConsoleLog(log.u16string().c_str());
    ASSERT_TRUE(isConsoleLogOpen());
    consoleWriteLine("before the clearing", consolePrint);
    EXPECT_EQ(statement("clearLogFile"), "");
    consoleWriteLine("after", consolePrint);
    // The file is read while the log is still open, so buffered lines must be written out first.
    flushConsoleLog();
    std::stringstream content;
    content << std::ifstream(log).rdbuf();
    closeConsoleLog();
    EXPECT_EQ(content.str().find("before the clearing"), std::string::npos);
    EXPECT_NE(content.str().find("Application started!"), std::string::npos);
    EXPECT_NE(content.str().find("after"), std::string::npos);

    // With the log closed and its file removed, a clearing that created a file would be noticed.
    std::filesystem::remove(log);
    EXPECT_EQ(statement("clearLogFile"), "");
    EXPECT_FALSE(std::filesystem::exists(log));
}

TEST_F(ApplicationControlBuiltinsTest, ThereIsNoOpcServerToStart) {
    EXPECT_EQ(statement("startItemhost"), notSupported());
}

TEST_F(ApplicationControlBuiltinsTest, ThePaceIsSetFromPassesASecond) {
    // The expected interval for -1 is twice this setting, so it is read here rather than written
    // as a number.
    const std::int32_t refresh = PredestSettings::inEffect().animationInterval;
    struct Case {
        const char* rate;
        std::uint32_t interval;
    };
    // The interval is 1000 divided by the rate, without its fraction: 3 gives 333, 50 gives 20. It
    // does not fall below 10 for a positive rate, so 1000 gives 10 and not 1. The smallest rate
    // that counts is 0.001, giving 1000000; 0.0009 gives 0 just as 0 does.
    const Case cases[] = {
        {"-1", static_cast<std::uint32_t>(2 * refresh)},
        {"0", 0},
        {"0.0009", 0},
        {"0.001", 1000000},
        {"3", 333},
        {"50", 20},
        {"1000", 10},
    };
    for (const Case& c : cases) {
        // No case expects 77, and twice a whole number is never odd, so a call that left the
        // interval alone would fail.
        SimulationPump::setPaceInterval(77);
        EXPECT_EQ(statement(std::string("SimulationPaceMaker(") + c.rate + ")"), "") << c.rate;
        EXPECT_EQ(SimulationPump::paceInterval(), c.interval) << c.rate;
    }
}

} // namespace
