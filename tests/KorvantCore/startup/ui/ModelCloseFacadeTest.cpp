// The facade asks as a model's close does when the program is to end, and hands the model file to
// the desktop's mail program.
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/ModelState.h"
#include "tests/KorvantCore/startup/ModelCloseFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// The program's end asks as a close does, with the close kind true.
TEST_F(ModelCloseTest, TheRootsOnCloseMethodDecidesWhetherTheProgramEnds) {
    // The method belongs to the model's root, so it decides: CanExit answers false and leaves it
    // queued.
    methodWithSource("onclosemodel", "param ending: boolean\nprint \"root \", ending");
    EXPECT_FALSE(VantrixAPI::CanExit());
    // Only this call runs the queued method, so its output can't be looked for any earlier. The
    // printed true is the argument it was given.
    Interpreter::runPending();
    EXPECT_NE(console.output.find("root true"), std::string::npos) << console.output;
}

TEST_F(ModelCloseTest, WithoutBoxesTheProgramEndsAndLibraryMethodsHearItEnds) {
    // This method sits in a folder below the root, so it is told of the end but can't hold it up.
    // Its output is there without runPending.
    TestMethod* library = method(folder(root, "Library"), "onclosemodel", {});
    library->core().setSource("param ending: boolean\nprint \"library \", ending");
    EXPECT_TRUE(VantrixAPI::CanExit());
    EXPECT_NE(console.output.find("Would you like to save your model?"), std::string::npos);
    EXPECT_NE(console.output.find("library true"), std::string::npos) << console.output;
    EXPECT_EQ(Palete::modelState(), Palete::modelLoaded) << "the host ends the program";

    // The state changes before the second call, and the output is cleared so that the question
    // asked above can't be taken for a new one.
    Palete::setModelState(Palete::modelEmpty);
    console.output.clear();
    EXPECT_TRUE(VantrixAPI::CanExit());
    EXPECT_TRUE(console.output.empty()) << "no model: nothing to ask";
}

// A mail program on the search path that records what it was given and answers its code.
class MailProgram {
public:
    explicit MailProgram(int exitCode) : savedPath_(std::getenv("PATH")) {
        const std::filesystem::path script = folder_ / "xdg-email";
        // The script writes each argument on a line of its own into "args" beside itself. The
        // temporary stream closes at the end of the statement, so the script is complete on disk
        // before anything can run it.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\n"
                              << "exit " << exitCode << "\n";
        // The search along PATH passes over a file that can't be executed.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // Appending an empty name and taking the parent yields the folder itself without a
        // trailing slash. It goes in front of the old path, so this script is found before an
        // installed program of that name.
        setenv("PATH", ((folder_ / "").parent_path().string() + ":" + savedPath_).c_str(), 1);
    }
    // A copy would put PATH back a second time when it goes, perhaps while the other object still
    // needs its script found.
    MailProgram(const MailProgram&) = delete;
    MailProgram& operator=(const MailProgram&) = delete;
    ~MailProgram() { setenv("PATH", savedPath_.c_str(), 1); }

    std::string arguments() const { return TempFolder::read(folder_ / "args"); }

private:
    TempFolder folder_;
    std::string savedPath_;
};

TEST_F(ModelCloseTest, TheModelFileGoesToTheMailProgramAsAnAttachment) {
    TempFolder models;
    const std::filesystem::path model = models / "line one.tolv";
    std::ofstream(model) << "model";
    ModelState::setPath(model, true);
    {
        MailProgram mail(0);
        EXPECT_TRUE(VantrixAPI::Vantrix()->SendModelAsEMail());
        // The subject is the bare file name, the attachment the full path. Were the name split at
        // its space, "line" and "one.tolv" would stand on separate lines.
        EXPECT_EQ(mail.arguments(), "--subject\nline one.tolv\n--attach\n" + model.string() + "\n")
            << "each argument whole, spaces and all";
    }
    {
        // The first mail program is gone by now and PATH restored, so the code 3 in the message
        // can only come from this one.
        MailProgram mail(3);
        EXPECT_FALSE(VantrixAPI::Vantrix()->SendModelAsEMail());
        EXPECT_NE(console.output.find("MAPISendMail: Cannot send file (3)"), std::string::npos);
    }
    // The path stays set while its file is gone, so the call meets a path that leads nowhere.
    std::filesystem::remove(model);
    EXPECT_FALSE(VantrixAPI::Vantrix()->SendModelAsEMail()) << "no file: nothing sent";
    ModelState::clearPath();
}
