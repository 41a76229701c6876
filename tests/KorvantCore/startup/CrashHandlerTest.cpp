/*
 * Crash handling is checked in two ways: its naming and report functions are called directly, and
 * real faults are raised in forked child processes. A child's memory is lost with it, so the
 * parent judges it by how it ended, by what it wrote to the standard error, and by the report and
 * emergency copy in the state folder both share. That folder is set up before the fork, and a
 * child that needs a console installs it before the fault. Whether message boxes are on decides if
 * a fault also saves the model.
 */
#include "KorvantCore/startup/CrashHandler.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/ProductVersion.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/CoreStartUp.h"
#include "KorvantCore/startup/ModelState.h"
#include "platform/crash/FatalSignal.h"
#include "tests/KorvantCore/events/EventsCore.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/FileText.h"
#include "tests/support/ScopedSetting.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The console of a process that is about to die: its lines go to the standard error, which
// the death test reads.
class ConsoleToStandardError : public IFrameWindowViewers {
public:
    // Writing through stderr takes that stream's lock, which the test with the held lock relies on
    // to block the console.
    void WriteToOutputA(const char* text, bool lineEnd) override {
        std::fputs(text, stderr);
        if (lineEnd)
            std::fputc('\n', stderr);
    }
    // Wide text is converted to UTF-8 and takes the narrow route, so both kinds end up in the one
    // stream the parent matches.
    void WriteToOutput(const char16_t* text, bool lineEnd) override {
        WriteToOutputA(BaseDLL::ConvertToUtf8(text), lineEnd);
    }
};

// The crash report and the emergency copy lie in a state folder of the test's own.
class CrashHandlerTest : public BoxesOff {
protected:
    // The report's folder is made in the parent, so it is already there when a child faults. The
    // variable must be set first, because the path is derived from it.
    void SetUp() override {
        BoxesOff::SetUp();
        // The dying child is forked, so that it writes into this test's folder.
        GTEST_FLAG_SET(death_test_style, "fast");
        setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
        fs::create_directories(CoreStartUp::crashReportFile().parent_path());
    }
    void TearDown() override {
        unsetenv("XDG_STATE_HOME");
        BoxesOff::TearDown();
    }

    TempFolder folder;
};

TEST_F(CrashHandlerTest, ExceptionCodesAreNamedByTheTable) {
    struct Case {
        std::uint32_t code;
        const char* name;
    };
    // The last two codes, 0 and 0xC0000001, have no name of their own and show the fallback text.
    for (Case c : {Case{0xC0000005, "Access Violation"}, Case{0x80000002, "Datatype Misalignment"},
                   Case{0xC00000FD, "Stack Overflow"}, Case{0xC0000094, "Integer Divide by Zero"},
                   Case{0xC000008D, "Float denormal Operand"}, Case{0, "Unknown Exception"},
                   Case{0xC0000001, "Unknown Exception"}})
        EXPECT_STREQ(CrashHandler::exceptionName(c.code), c.name) << std::hex << c.code;
}

TEST_F(CrashHandlerTest, SignalsAreToldAsTheExceptionsTheReportNames) {
    struct Case {
        int signal;
        int reason;
        std::uint32_t code;
    };
    // The signal alone is not enough: SIGBUS, SIGILL and SIGFPE each map to several codes, and the
    // reason picks one. SIGFPE with FPE_INTDIV is an integer division by zero, with FPE_FLTDIV a
    // floating-point one.
    for (Case c : {Case{SIGSEGV, SEGV_MAPERR, FatalSignal::accessViolation},
                   Case{SIGBUS, BUS_ADRALN, FatalSignal::datatypeMisalignment},
                   Case{SIGBUS, BUS_ADRERR, FatalSignal::inPageError},
                   Case{SIGILL, ILL_ILLOPC, FatalSignal::illegalInstruction},
                   Case{SIGILL, ILL_PRVOPC, FatalSignal::privilegedInstruction},
                   Case{SIGFPE, FPE_INTDIV, FatalSignal::integerDivideByZero},
                   Case{SIGFPE, FPE_INTOVF, FatalSignal::integerOverflow},
                   Case{SIGFPE, FPE_FLTDIV, FatalSignal::floatDivideByZero},
                   Case{SIGFPE, FPE_FLTINV, FatalSignal::floatInvalidOperation}})
        EXPECT_EQ(FatalSignal::exceptionCodeOf(c.signal, c.reason, nullptr), c.code)
            << c.signal << " " << c.reason;
}

TEST_F(CrashHandlerTest, TheReportAndTheCrashLineInBothLanguages) {
    // The facts are filled by position: exception, simulation time, method line, address, call
    // stack and the note on the saved model. The report prints them in the same order under its
    // labels.
    CrashHandler::Facts facts{
        "Access Violation", "1:40.0000",        "Method:.Models.Frame.m in line 3",
        "step [0x1234]",    "  0: step+0x10\n", "The model will be saved as:\n\"x\""};
    // The stack brings its own line end, and the report adds another before the note, hence the
    // empty line between them.
    EXPECT_EQ(CrashHandler::composeReport(facts, false),
              "A runtime error occurred: Access Violation\nSimulation time: 1:40.0000\n"
              "Method:.Models.Frame.m in line 3\nAddress: step [0x1234]\nCall Stack:\n"
              "  0: step+0x10\n\nThe model will be saved as:\n\"x\"");
    std::string german = CrashHandler::composeReport(facts, true);
    // Only the labels are translated; the exception name stays as it was passed in.
    EXPECT_EQ(
        german.rfind("Ein Laufzeitfehler ist aufgetreten: Access Violation\nSimulationszeit: ", 0),
        0u);
    EXPECT_NE(german.find("\nAdresse: step [0x1234]\n"), std::string::npos);

    // Two fields of 5000 characters each go far beyond an ordinary report, and the composed text
    // must still be no longer than reportLimit.
    facts.stack.assign(5000, 's');
    facts.methodLine.assign(5000, 'm');
    EXPECT_LE(CrashHandler::composeReport(facts, false).size(), CrashHandler::reportLimit);

    // The address is cut at its bracket, so "step [0x1234]" becomes "step " and the blank stays in
    // front of the comma. An address without a bracket, as in the second call, is kept whole.
    EXPECT_EQ(CrashHandler::crashLine("Access Violation", "step [0x1234]", "12/17/26"),
              std::string("Access Violation: step , v") + ProductVersion::text + ", 12/17/26\n");
    EXPECT_EQ(CrashHandler::crashLine("Stack Overflow", "0x1234", "01/02/27"),
              std::string("Stack Overflow: 0x1234, v") + ProductVersion::text + ", 01/02/27\n");
}

TEST_F(CrashHandlerTest, NoEmergencyCopyWhileASaveRuns) {
    startEventsCore();
    // Saving needs a model palette, and one may already exist from an earlier test in the same
    // process.
    if (!Palete::modelPalette())
        Palete::createModelPalette();
    fs::path copy = CoreStartUp::emergencyCopyFile();
    // The flag belongs to the whole process; it starts as false here so that the last expectation
    // can be met only by the write below.
    ScopedSetting written(CrashHandler::setEmergencyCopyWritten, false,
                          CrashHandler::emergencyCopyWritten());
    {
        // The block lasts as long as this object. While it lives, the write is refused and leaves
        // no file; once the braces close, the same call succeeds.
        CrashHandler::CopyBlock saving;
        EXPECT_FALSE(CrashHandler::writeEmergencyCopy());
        EXPECT_FALSE(fs::exists(copy));
    }
    EXPECT_TRUE(CrashHandler::writeEmergencyCopy());
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_TRUE(CrashHandler::emergencyCopyWritten());
}

TEST_F(CrashHandlerTest, AFaultWithBoxesOffWritesTheReportAndAConsoleLineButNoCopy) {
    fs::path report = CoreStartUp::crashReportFile();
    fs::path copy = CoreStartUp::emergencyCopyFile();
    // The statement runs in the child, so the console and handler installed there never reach the
    // parent. The handler must let the process die of the original signal: a normal exit, whatever
    // its code, would not match.
    EXPECT_EXIT(
        {
            ConsoleToStandardError console;
            IFrameWindowViewers::install(&console);
            setConsoleVisible(true);
            CrashHandler::install();
            std::raise(SIGSEGV);
        },
        testing::KilledBySignal(SIGSEGV),
        "A runtime error occurred: Access Violation\nSimulation time: -\n");
    std::string text = fileText(report);
    EXPECT_EQ(text.rfind("A runtime error occurred: Access Violation\nSimulation time: -\n", 0), 0u)
        << text;
    // At least one numbered stack frame must follow the heading; an empty call stack fails here.
    EXPECT_NE(text.find("Call Stack:\n  0: "), std::string::npos) << text;
    EXPECT_EQ(text.find("The model will be saved as"), std::string::npos);
    // With boxes off the report has no note about saving, and no file may appear either.
    EXPECT_FALSE(fs::exists(copy));
}

// A fault while a lock is held, as a fault inside the allocator leaves the allocator's lock
// held: here another thread holds the standard error stream, which the console writes to. The
// handler writes its short report past the lock, and the copy of the process that would write
// the rest freezes on it; the failing process ends it after the time limit and ends itself.
TEST_F(CrashHandlerTest, AFaultWhileALockIsHeldStillEndsTheProcessWithItsShortReport) {
    fs::path report = CoreStartUp::crashReportFile();
    EXPECT_EXIT(
        {
            ConsoleToStandardError console;
            IFrameWindowViewers::install(&console);
            setConsoleVisible(true);
            CrashHandler::setChildTimeLimit(200);
            CrashHandler::install();
            std::promise<void> locked;
            std::thread holder([&locked] {
                // The lock belongs to the thread that takes it and is not given back, so a console
                // write from a different thread waits on it.
                flockfile(stderr);
                // Signalled only once the lock is held; the main thread waits for this before it
                // raises the fault, or the fault could come first and meet a free stream.
                locked.set_value();
                // The thread stays asleep with the lock until the process ends. It is detached
                // because joining it would wait forever.
                for (;;)
                    std::this_thread::sleep_for(std::chrono::hours(1));
            });
            holder.detach();
            locked.get_future().wait();
            std::raise(SIGSEGV);
        },
        testing::KilledBySignal(SIGSEGV),
        "^A runtime error occurred: Access Violation\nAddress: 0x");
    // The file starts like the short report on the standard error. There the address directly
    // follows the first line, where the full report has the simulation time.
    EXPECT_EQ(fileText(report).rfind("A runtime error occurred: Access Violation\n", 0), 0u);
}

// With boxes on, the copy of the process saves the model as the emergency copy that the next
// start offers; no box waits for an answer.
TEST_F(CrashHandlerTest, AFaultWithBoxesOnSavesTheEmergencyCopy) {
    startEventsCore();
    if (!Palete::modelPalette())
        Palete::createModelPalette();
    fs::path report = CoreStartUp::crashReportFile();
    fs::path copy = CoreStartUp::emergencyCopyFile();
    // Boxes are switched on inside the child, which leaves the parent's setting alone. The child
    // installs no console of its own, yet the report's first line must still reach the standard
    // error.
    EXPECT_EXIT(
        {
            CommandLineOptions::setNoMessageBox(false);
            CrashHandler::install();
            std::raise(SIGSEGV);
        },
        testing::KilledBySignal(SIGSEGV), "A runtime error occurred: Access Violation\n");
    EXPECT_TRUE(fs::exists(copy));
    // The report has to quote the very path the parent computed, so the user is pointed to the
    // file that exists.
    EXPECT_NE(fileText(report).find("The model will be saved as:\n\"" + copy.string() + "\""),
              std::string::npos)
        << fileText(report);
}

// The handler for failed allocations is called directly, so no memory has to be exhausted. The
// process must leave by a regular exit with the agreed code, not by a signal as after a fault, and
// the message must be out before that.
TEST_F(CrashHandlerTest, AnAllocationThatCannotBeServedEndsTheProcessWith99) {
    EXPECT_EXIT(
        {
            ConsoleToStandardError console;
            IFrameWindowViewers::install(&console);
            setConsoleVisible(true);
            CrashHandler::onOutOfMemory();
        },
        testing::ExitedWithCode(CrashHandler::outOfMemoryExit), "OUT OF MEMORY!");
}

} // namespace
