// A method that saves the model it runs in: the file keeps the method's call as it stands, and
// a model saved "as halted" halts the method in the debugger when it is opened again.
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/HaltPoints.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "tests/KorvantCore/events/EventsCore.h"
#include "tests/KorvantCore/startup/ModelFileAccess.h"
#include "tests/KorvantCore/startup/ModelOpenFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class MethodSavesModelTest : public ModelOpenTest {
protected:
    void TearDown() override {
        CommandLineOptions::setNoMessageBox(true);
        HaltPoints::clear();
        Interpreter::terminateAll();
        Interpreter::runPending();
        ModelOpenTest::TearDown();
    }

    // A loaded model whose method "m" in the frame "Frame" has the source, run as a queued call.
    void runInModel(const std::string& source) {
        auto* frame = new Network(nullptr, NwObj::modeDerive);
        frame->setName("Frame", 4);
        ASSERT_TRUE(root()->adopt(frame, false));
        auto* method = new NamedMethod("m");
        ASSERT_TRUE(frame->insertChild(method, false));
        method->core().setSource(source.c_str());
        ASSERT_FALSE(method->core().hasSyntaxError());
        Palete::setModelState(Palete::modelLoaded);
        // The file keeps the model shut away from the computer, so that opening it asks
        // nothing; the method itself may save.
        PredestSettings::setProhibitAccess(true);
        Interpreter::setComputerAccessProhibited(false);
        Interpreter::queueCall(method->core(), method);
        Interpreter::runPending();
    }

    // The model of the file opened after the one open is closed, with message boxes on as
    // for a user, so that a chain saved halted may halt again.
    void reopen(const fs::path& path) {
        Interpreter::terminateAll();
        Interpreter::runPending();
        closeModel();
        CommandLineOptions::setNoMessageBox(false);
        ASSERT_TRUE(ModelOpen::loadModel(path, nullptr, nullptr, true));
        CommandLineOptions::setNoMessageBox(true);
    }

    static std::string interpreterBlock(const fs::path& path) {
        const std::string text = coreDataText(path);
        const std::size_t start = text.find("\nInterpreter {");
        return start == std::string::npos
                   ? ""
                   : text.substr(start, text.find("\nExpressions", start) - start);
    }
};

TEST_F(MethodSavesModelTest, AModelSavedAsHaltedHaltsTheSavingMethodWhenOpened) {
    const fs::path running = folder / "running.tolv";
    const fs::path halted = folder / "halted.tolv";
    runInModel("saveModel(\"" + running.string() + "\", false, false)\n" + "saveModel(\"" +
               halted.string() + "\", true, false)\n" + "print \"saved\"\n");
    EXPECT_EQ(console.output, "saved\n");
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none) << "halted only while saving";

    const std::string runningBlock = interpreterBlock(running);
    const std::string haltedBlock = interpreterBlock(halted);
    EXPECT_NE(runningBlock.find("\nContextStack {\nCallChain"), std::string::npos) << runningBlock;
    EXPECT_NE(haltedBlock.find("\nContextStack {\nCallChain"), std::string::npos) << haltedBlock;
    EXPECT_NE(runningBlock.find("\nRunning"), std::string::npos) << runningBlock;
    EXPECT_EQ(haltedBlock.find("\nRunning"), std::string::npos) << haltedBlock;

    reopen(running);
    EXPECT_TRUE(Interpreter::executionPending());
    EXPECT_TRUE(HaltPoints::listEmpty()) << "the method runs on";
    reopen(halted);
    EXPECT_TRUE(Interpreter::executionPending());
    EXPECT_FALSE(HaltPoints::listEmpty()) << "the method halts once it runs";
}

// The file keeps the saving call answered: a model opened from it goes on behind the call with
// the answer true, as the method that saved it did.
TEST_F(MethodSavesModelTest, TheSavingCallAnswersTrueInTheModelOpenedFromTheFile) {
    const fs::path running = folder / "running.tolv";
    runInModel("var saved : boolean := saveModel(\"" + running.string() +
               "\", false, false)\nprint saved\nprint \"on\"\n");
    EXPECT_EQ(console.output, "true\non\n");

    reopen(running);
    console.output.clear();
    Interpreter::runPending();
    EXPECT_EQ(console.output, "true\non\n");
}

} // namespace
