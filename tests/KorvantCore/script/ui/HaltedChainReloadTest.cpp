// A model saved while a method stands halted in the debugger: opened again, the method halts
// where it stood once the run goes on, and the user continues it from there.
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/script/ui/DebuggerFixture.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/QtTestSupport.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <string>

namespace {

class HaltedChainReloadTest : public DebuggerTest {
protected:
    // The model and the interpreter's state written, the halted run ended, and both read into an
    // empty model as a model is opened with message boxes on.
    void saveAndOpen() {
        save();
        open();
    }

    // The model and the interpreter's state written as they stand.
    void save() {
        saved = file.write([&](ObjFileWriter& writer) {
            EXPECT_TRUE(root->writeTo(writer));
            Interpreter::writeState(writer);
        });
    }

    // The run saved ended, and the file read into an empty model.
    void open() {
        // The run ends, and with it whatever stood aside below the halted method.
        Interpreter::endHaltedExecution();
        Debugger::terminateAll(true);
        while (executeNextCommand()) {
        }
        log.controller = nullptr;
        NwObjFolder::setRootFolder(nullptr);
        root->destroyNow();
        root = dynamic_cast<NwObjFolder*>(file.readObjectGroup());
        PathVar::relocatePending();
        ASSERT_NE(root, nullptr) << saved;
        NwObjFolder::setRootFolder(root);
        frame = dynamic_cast<Network*>(root->findChild("Model"));
        ASSERT_NE(frame, nullptr);
        controller = dynamic_cast<EventCtl*>(frame->findChild("EventController"));
        Interpreter::readState(file.reader(), false);
        CommandLineOptions::setNoMessageBox(false);
        Interpreter::finishStateLoad();
        CommandLineOptions::setNoMessageBox(true);
    }

    KeywordTextFile file;
    std::string saved;
};

TEST_F(HaltedChainReloadTest, AMethodSavedWhileHaltedHaltsThereAgain) {
    TestMethod* m = methodInFrame("m", "var i: integer\n"
                                       "i := 6\n"
                                       "print i * 7\n"
                                       "print \"end\"\n");
    addBreakpoint(*m, 3, false);
    EXPECT_EQ(runQueued({m}), Lines{});
    ASSERT_EQ(Interpreter::halt(), Interpreter::Halt::halted);

    saveAndOpen();
    EXPECT_EQ(Interpreter::liveChains(), 1);
    console.output.clear();
    Interpreter::runPending();
    EXPECT_EQ(console.lines(), Lines{}) << "halted before line 3 runs";
    ASSERT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    EXPECT_EQ(DebuggerDialogs::window()->markedLine(), 3);
    EXPECT_EQ(command(Debugger::commandContinue), (Lines{"42", "end"}));
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// A method halted in the debugger that a call queued on its level set aside, saved while the
// call stood halted at its own breakpoint or had ended a run slice: opened again, the call goes
// on as it stood, and once it has ended the method halts again where it stood, as one saved
// plainly halted does.
TEST_F(HaltedChainReloadTest, AMethodSavedWhileSetAsideHaltsThereAgainOnceTheCallAboveHasEnded) {
    struct Case {
        const char* name;
        const char* method;
        const char* queued;
        std::string queuedSource;
        // The line of the call's breakpoint; 0 for none.
        std::int32_t breakpoint;
        Lines beforeSave;
        Lines afterOpen;
        // Each Continue until the method is shown halted again.
        std::vector<Lines> continues;
    };
    const Case cases[] = {
        {"the call halted at its breakpoint",
         "m1",
         "halting",
         "print \"h1\"\nprint \"h2\"\n",
         2,
         {"h1"},
         {},
         {{"h2"}}},
        {"the call ended a run slice",
         "m2",
         "yielding",
         "print \"y1\"\nupdateGUI\nprint \"y2\"\n",
         0,
         {"y1"},
         {"y2"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMethod* m = methodInFrame(c.method, "var i: integer\n"
                                                "i := 6\n"
                                                "print i * 7\n"
                                                "print \"end\"\n");
        TestMethod* queued = methodInFrame(c.queued, c.queuedSource);
        addBreakpoint(*m, 3, false);
        if (c.breakpoint)
            addBreakpoint(*queued, c.breakpoint, false);
        ASSERT_EQ(runQueued({m}), Lines{});
        Interpreter::queueCall(queued->core(), queued);
        console.output.clear();
        Interpreter::runPending();
        ASSERT_EQ(console.lines(), c.beforeSave);

        saveAndOpen();
        EXPECT_EQ(Interpreter::liveChains(), 2);
        console.output.clear();
        Interpreter::runPending();
        EXPECT_EQ(console.lines(), c.afterOpen);
        for (const Lines& lines : c.continues)
            EXPECT_EQ(command(Debugger::commandContinue), lines);
        ASSERT_EQ(Interpreter::halt(), Interpreter::Halt::halted) << "halted before line 3 runs";
        EXPECT_EQ(DebuggerDialogs::window()->markedLine(), 3);
        EXPECT_EQ(rows(WatchPageKind::variables), (Rows{{u"i", u"6"}}));
        EXPECT_EQ(command(Debugger::commandContinue), (Lines{"42", "end"}));
        EXPECT_EQ(Interpreter::liveChains(), 0);
    }
}

// A method halted at its error that a call queued on its level set aside, saved after the user
// went on from that halt while the call stood halted at its own breakpoint: opened again, the call
// goes on, and once it has ended the method ends its chain as it would have in the saved run,
// without halting at its error again or telling it once more.
TEST_F(HaltedChainReloadTest, AMethodLetGoFromItsErrorWhileSetAsideEndsItsChainOnceOpened) {
    CommandLineOptions::setNoMessageBox(false);
    TestMethod* m = methodInFrame("m", "print \"m1\"\nprint nowhere\nprint \"m2\"\n");
    TestMethod* halting = methodInFrame("halting", "print \"h1\"\nupdateGUI\nprint \"h2\"\n");
    addBreakpoint(*halting, 3, false);
    ASSERT_EQ(runQueued({m}),
              (Lines{"m1", "Error in method '.Model.m' in line 2: Unknown identifier nowhere"}));
    ASSERT_EQ(Interpreter::halt(), Interpreter::Halt::byError);
    Interpreter::queueCall(halting->core(), halting);
    EXPECT_EQ(runQueued({}), Lines{"h1"});
    EXPECT_EQ(command(Debugger::commandContinue), Lines{}) << "the call halts at its breakpoint";
    ASSERT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    ASSERT_EQ(DebuggerDialogs::window()->shownPath(), u".Model.halting");

    saveAndOpen();
    CommandLineOptions::setNoMessageBox(false);
    EXPECT_EQ(Interpreter::liveChains(), 2);
    EXPECT_EQ(runQueued({}), Lines{});
    ASSERT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    EXPECT_EQ(DebuggerDialogs::window()->markedLine(), 3);
    EXPECT_EQ(command(Debugger::commandContinue), Lines{"h2"});
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    EXPECT_FALSE(VantrixAPI::Vantrix()->IsDebuggerOpen());
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// A model saved while a text run at once waits in its message box above a method halted in the
// debugger keeps none of the chains, the text's nor the halted method's: opened again, nothing
// halts and nothing runs on.
TEST_F(HaltedChainReloadTest, AMethodHaltedBelowATextRunAtOnceIsNotSavedWithTheModel) {
    TestMethod* m = methodInFrame("m", "print \"m1\"\nprint \"m2\"\n");
    addBreakpoint(*m, 2, false);
    ASSERT_EQ(runQueued({m}), Lines{"m1"});
    ASSERT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    CommandLineOptions::setNoMessageBox(false);
    ScreenPresumed screen;
    whenBoxShows([this](QMessageBox& box) {
        save();
        press(box, "OK");
    });
    console.output.clear();
    TransientObject::recycle(Interpreter::executeText("messageBox(\"asked\")\nprint \"t\"\n"));
    ASSERT_EQ(console.lines(), Lines{"t"});
    EXPECT_EQ(saved.find("ContextStack"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("\nRunning"), std::string::npos) << saved;

    open();
    EXPECT_EQ(Interpreter::liveChains(), 0);
    EXPECT_FALSE(Interpreter::executionPending());
    EXPECT_EQ(runQueued({}), Lines{});
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    EXPECT_FALSE(VantrixAPI::Vantrix()->IsDebuggerOpen());
}

} // namespace
