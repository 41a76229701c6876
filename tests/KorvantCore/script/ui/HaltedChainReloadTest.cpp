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

#include <gtest/gtest.h>

#include <string>

namespace {

class HaltedChainReloadTest : public DebuggerTest {
protected:
    // The model and the interpreter's state written, the halted run ended, and both read into an
    // empty model as a model is opened with message boxes on.
    void saveAndOpen() {
        const std::string saved = file.write([&](ObjFileWriter& writer) {
            EXPECT_TRUE(root->writeTo(writer));
            Interpreter::writeState(writer);
        });
        Interpreter::endHaltedExecution();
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

} // namespace
