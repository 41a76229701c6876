// The model actions on Dorhaven against a recording client: the login they share, adding,
// checking in and out, opening a model of the system; the state file beside the model, read
// after the model and carried along by Save As.
#include "KorvantCore/links/DorhavenModelActions.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/links/DorhavenActionPrompt.h"
#include "KorvantCore/links/DorhavenFileClient.h"
#include "KorvantCore/links/DorhavenLink.h"
#include "KorvantCore/links/DorhavenModelState.h"
#include "KorvantCore/links/DorhavenSettings.h"
#include "KorvantCore/links/DorhavenStatus.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/LockText.h"
#include "tests/KorvantCore/links/RecordingDorhavenClient.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/startup/SampleModelFile.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/ScopedEnvironmentVariable.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;
using Action = DorhavenLink::Action;

// The login dialog and the model choice of the actions: answers from its lists, in turn.
class AnsweringActionPrompt : public DorhavenActionPrompt {
public:
    bool askLogin(Login& login) override {
        asked.push_back(login.user + "@" + login.server);
        if (passwords.empty())
            return false;
        login.user = user.empty() ? login.user : user;
        login.password = SecretText(passwords.front());
        login.passwordChanged = true;
        passwords.erase(passwords.begin());
        return true;
    }
    int chooseModel(const std::vector<std::string>& names, bool& ownModels) override {
        offered = names;
        ownModels = chooseOwn;
        return choice;
    }

    Lines passwords;
    std::string user;
    Lines asked;
    Lines offered;
    bool chooseOwn = false;
    int choice = -1;
};

// Answers the boxes that show next with the buttons, in turn; their texts go to `shown`.
void answerBoxes(std::vector<QString> buttons, Lines& shown) {
    if (buttons.empty())
        return;
    whenBoxShows([buttons, &shown](QMessageBox& box) mutable {
        shown.push_back(box.text().toStdString());
        const QString button = buttons.front();
        buttons.erase(buttons.begin());
        answerBoxes(buttons, shown);
        press(box, button);
    });
}

// The console of the tests, which also keeps the status texts shown.
class StatusRecorder : public ConsoleRecorder {
public:
    void SetStatusText(const char16_t* text) override {
        texts.push_back(BaseDLL::toUtf8String(text));
    }
    Lines texts;
};

bool isReadOnly(const fs::path& file) {
    return (fs::status(file).permissions() & fs::perms::owner_write) == fs::perms::none;
}

std::string stateText(const DorhavenModelState& state) {
    return std::to_string(state.kind) + " " + state.user + " " + state.server + " " + state.file +
           " " + state.uid + " " + state.revision;
}

class DorhavenModelActionsTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        startObjectModel();
        if (!Palete::modelPalette())
            Palete::createModelPalette();
        Palete::clearModel();
        savedFolder = fs::current_path();
        savedSettings = PredestSettings::inEffect();
        fileClient.forgetStarts();
        DorhavenLink::useClient(&client);
        DorhavenLink::actionLogin().reset();
        DorhavenActionPrompt::install(&prompt);
        DorhavenModelState::clear();
        for (const auto& [name, value] :
             {std::pair{DorhavenSettings::userValue, "anna"},
              std::pair{DorhavenSettings::serverValue, "https://pdm.example/dorv"},
              std::pair{DorhavenSettings::webClientValue, ""},
              std::pair{DorhavenSettings::folderValue, "Results"}})
            ASSERT_FALSE(DorhavenSettings::store(name, value));
        ASSERT_FALSE(DorhavenSettings::storeOwnModels(false));
        DorhavenSettings::forget();
        model = folder / "plant.tolv";
    }
    void TearDown() override {
        fs::current_path(savedFolder);
        for (const fs::path& file : {model, folder / "copy.tolv"}) {
            std::error_code ignored;
            fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ignored);
        }
        DorhavenModelState::clear();
        DorhavenFileClient::stop();
        DorhavenActionPrompt::install(nullptr);
        DorhavenLink::useClient(nullptr);
        DorhavenSettings::forget();
        closeModel();
        PredestSettings::applyModelSettings(savedSettings);
        BoxesOff::TearDown();
    }
    // A model with a folder "Models", saved, then closed.
    void saveSample(const fs::path& path) { ASSERT_TRUE(SampleModelFile::save(path, true)); }
    static void closeModel() { SampleModelFile::closeModel(); }
    // The sample model open under its file.
    void openSample() {
        ASSERT_NO_FATAL_FAILURE(saveSample(model));
        ASSERT_TRUE(ModelOpen::loadModel(model));
    }
    void rememberPassword(const char* password) {
        DorhavenLink::actionLogin() =
            DorhavenLink::KeptLogin{"anna", encryptToLockText(password).value_or("")};
    }
    // The model added and left checked in.
    void addSample() {
        ASSERT_NO_FATAL_FAILURE(openSample());
        rememberPassword("secret");
        DorhavenModelActions::runDorhavenAction(Action::addModel);
        ASSERT_EQ(DorhavenLink::state(), DorhavenModelState::checkedIn) << console.output;
        client.calls.clear();
    }
    DorhavenModelState stateFile(const fs::path& of) const {
        DorhavenModelState read;
        EXPECT_FALSE(DorhavenModelState::read(of, read));
        return read;
    }

    ComputerAccessSwitch computerAccess;
    TempFolder folder;
    // The user's home folder of the tests that need one.
    TempFolder home;
    fs::path savedFolder;
    PredestSettings savedSettings;
    FileClientScript fileClient;
    RecordingDorhavenClient client;
    AnsweringActionPrompt prompt;
    fs::path model;
};

TEST(DorhavenModelStateTest, TheStateFileReadsBackWhatWasWritten) {
    TempFolder folder;
    const fs::path model = folder / "line.tolv";
    DorhavenModelState state;
    state.kind = DorhavenModelState::checkedOut;
    state.user = "anna";
    state.server = "https://pdm.example/dorv";
    state.file = "line.tolv";
    state.uid = "M7";
    state.revision = "C";
    ASSERT_FALSE(state.write(model));
    EXPECT_EQ(TempFolder::read(folder / "line.tolvdorv"),
              "DorhavenState 2\r\nUser anna\r\nServer https://pdm.example/dorv\r\nFile "
              "line.tolv\r\nUID M7\r\nRev C");
    DorhavenModelState read;
    ASSERT_FALSE(DorhavenModelState::read(model, read));
    EXPECT_EQ(stateText(read), stateText(state));
}

TEST(DorhavenModelStateTest, AStateFileIsReadByItsKeywordsInOrder) {
    TempFolder folder;
    const fs::path model = folder / "line.tolv";
    struct Case {
        const char* text;
        const char* read; // null: corrupt
    } cases[] = {
        {"DorhavenState 1\r\nUser u\r\nServer s\r\nFile f\r\nUID M\r\nRev A", "1 u s f M A"},
        {"\xEF\xBB\xBF  DorhavenState 0\nUser \nServer s\nFile f\nUID \nRev ", "0  s f  "},
        {"DorhavenState 1\r\nUser u\r\nServer s\r\nFile f\r\nUID M\r\nRev 123456789",
         "1 u s f M 1234567"},
        {"DorhavenState 3\r\nUser u\r\nServer s\r\nFile f\r\nUID M\r\nRev A", nullptr},
        {"DorhavenState 1\r\nServer s\r\nUser u\r\nFile f\r\nUID M\r\nRev A", nullptr},
        {"DorhavenState 1\r\nUser u", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        TempFolder::write(folder / "line.tolvdorv", c.text);
        DorhavenModelState read;
        read.kind = DorhavenModelState::checkedOut;
        const std::optional<std::string> error = DorhavenModelState::read(model, read);
        if (c.read) {
            EXPECT_FALSE(error) << c.text << ": " << error.value_or("");
            EXPECT_EQ(stateText(read), c.read) << c.text;
        } else {
            EXPECT_EQ(error.value_or(""),
                      "The file \"" + (folder / "line.tolvdorv").string() + "\" is corrupt.")
                << c.text;
            EXPECT_EQ(read.kind, DorhavenModelState::notFromSystem) << c.text;
        }
    }
    fs::remove(folder / "line.tolvdorv");
    DorhavenModelState untouched;
    untouched.kind = DorhavenModelState::checkedIn;
    EXPECT_FALSE(DorhavenModelState::read(model, untouched)) << "a missing file is no error";
    EXPECT_EQ(untouched.kind, DorhavenModelState::checkedIn);
}

TEST_F(DorhavenModelActionsTest, AddingAndDecliningTheCheckOutLeavesTheFileReadOnlyInState1) {
    ASSERT_NO_FATAL_FAILURE(openSample());
    prompt.passwords = {"secret"};
    DorhavenModelActions::runDorhavenAction(Action::addModel);
    EXPECT_EQ(prompt.asked, Lines{"anna@https://pdm.example/dorv"});
    EXPECT_EQ(client.calls, (Lines{"login https://pdm.example/dorv anna secret", "folder Results",
                                   "add plant.tolv into F77", "logout"}));
    EXPECT_NE(console.output.find(DorhavenModelActions::addedQuestion), std::string::npos);
    EXPECT_EQ(DorhavenLink::state(), DorhavenModelState::checkedIn);
    EXPECT_TRUE(isReadOnly(model));
    EXPECT_EQ(stateText(stateFile(model)), "1 anna https://pdm.example/dorv plant.tolv M1 ");
    EXPECT_EQ(fileClient.starts(), Lines{"-start"});
    // The password typed is remembered: the next action asks nothing.
    client.calls.clear();
    DorhavenModelActions::runDorhavenAction(Action::cancelCheckOut);
    EXPECT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(client.calls, (Lines{"login https://pdm.example/dorv anna secret",
                                   "cancel check-out M1", "logout"}));
}

TEST_F(DorhavenModelActionsTest, AWrongPasswordIsAskedAgainAndACancelEndsTheAction) {
    ASSERT_NO_FATAL_FAILURE(openSample());
    rememberPassword("stale");
    prompt.passwords = {"wrong"};
    DorhavenModelActions::runDorhavenAction(Action::addModel);
    EXPECT_EQ(client.calls, (Lines{"login https://pdm.example/dorv anna stale",
                                   "login https://pdm.example/dorv anna wrong"}))
        << "the remembered password, then the one typed; the second question is cancelled";
    EXPECT_EQ(prompt.asked.size(), 2u);
    EXPECT_FALSE(DorhavenLink::actionLogin()) << "a failed login forgets the password";
    EXPECT_EQ(DorhavenLink::state(), DorhavenModelState::notFromSystem);
    EXPECT_FALSE(fs::exists(DorhavenModelState::stateFileOf(model)));
    EXPECT_NE(console.output.find("Wrong password"), std::string::npos) << console.output;
}

TEST_F(DorhavenModelActionsTest, AChangedUserIsWrittenBackToTheSettings) {
    ASSERT_NO_FATAL_FAILURE(openSample());
    prompt.passwords = {"secret"};
    prompt.user = "bert";
    DorhavenModelActions::runDorhavenAction(Action::addModel);
    EXPECT_EQ(client.calls.front(), "login https://pdm.example/dorv bert secret");
    DorhavenSettings::forget();
    EXPECT_EQ(DorhavenSettings::current().user, "bert");
    EXPECT_EQ(stateFile(model).user, "bert");
}

TEST_F(DorhavenModelActionsTest, CancellingTheCheckOutAndCheckingInOfAModelNotFromTheSystem) {
    ASSERT_NO_FATAL_FAILURE(openSample());
    rememberPassword("secret");
    DorhavenModelActions::runDorhavenAction(Action::cancelCheckOut);
    EXPECT_NE(console.output.find(DorhavenModelActions::notFromSystem), std::string::npos);
    EXPECT_EQ(client.calls, (Lines{"login https://pdm.example/dorv anna secret", "logout"}));
    EXPECT_FALSE(isReadOnly(model));
}

TEST_F(DorhavenModelActionsTest, TheQuestionsOfCheckInAndCheckOutEndTheActionOnNo) {
    ASSERT_NO_FATAL_FAILURE(addSample());
    for (Action action : {Action::checkIn, Action::checkOut})
        DorhavenModelActions::runDorhavenAction(action);
    EXPECT_TRUE(client.calls.empty()) << "the boxes answer no without a screen";
    EXPECT_NE(console.output.find(DorhavenLink::checkInQuestion), std::string::npos);
    EXPECT_EQ(DorhavenLink::state(), DorhavenModelState::checkedIn);
}

TEST_F(DorhavenModelActionsTest, CancellingTheCheckOutMakesTheFileReadOnlyAgain) {
    ASSERT_NO_FATAL_FAILURE(addSample());
    DorhavenModelState::current().kind = DorhavenModelState::checkedOut;
    fs::permissions(model, fs::perms::owner_write, fs::perm_options::add);
    DorhavenModelActions::runDorhavenAction(Action::cancelCheckOut);
    EXPECT_EQ(client.calls, (Lines{"login https://pdm.example/dorv anna secret",
                                   "cancel check-out M1", "logout"}));
    EXPECT_TRUE(isReadOnly(model));
    EXPECT_EQ(stateFile(model).kind, DorhavenModelState::checkedIn);
}

TEST_F(DorhavenModelActionsTest, CheckingOutAndInMovesTheStateAndTheFilesWriteMark) {
    ASSERT_NO_FATAL_FAILURE(addSample());
    CommandLineOptions::setNoMessageBox(false);
    client.latestRevision = "C";
    Lines shown;
    answerBoxes({"Yes", "No"}, shown);
    DorhavenModelActions::runDorhavenAction(Action::checkOut);
    EXPECT_EQ(shown,
              (Lines{DorhavenLink::checkOutQuestion, DorhavenModelActions::newerRevisionQuestion}));
    EXPECT_EQ(client.calls, (Lines{"login https://pdm.example/dorv anna secret",
                                   "check out plant.tolv M1", "logout"}));
    EXPECT_FALSE(isReadOnly(model));
    EXPECT_EQ(stateText(stateFile(model)), "2 anna https://pdm.example/dorv plant.tolv M1 C");
    EXPECT_EQ(DorhavenLink::state(), DorhavenModelState::checkedOut);

    client.calls.clear();
    shown.clear();
    answerBoxes({"Yes"}, shown);
    DorhavenModelActions::runDorhavenAction(Action::checkIn);
    EXPECT_EQ(shown, Lines{DorhavenLink::checkInQuestion});
    EXPECT_EQ(client.calls, (Lines{"login https://pdm.example/dorv anna secret",
                                   "check in plant.tolv M1", "logout"}));
    EXPECT_TRUE(isReadOnly(model));
    EXPECT_EQ(stateFile(model).kind, DorhavenModelState::checkedIn);
    CommandLineOptions::setNoMessageBox(true);
}

TEST_F(DorhavenModelActionsTest, TheStatusBarTellsWhatTheActionDoesUntilItEnds) {
    ASSERT_NO_FATAL_FAILURE(openSample());
    rememberPassword("secret");
    {
        StatusRecorder shell;
        DorhavenModelActions::runDorhavenAction(Action::addModel);
        EXPECT_EQ(shell.texts, (Lines{DorhavenStatus::transferring, ""}));
        EXPECT_EQ(client.calls.size(), 4u) << shell.output;
    }
    IFrameWindowViewers::install(&console);
}

TEST_F(DorhavenModelActionsTest, SaveAsCarriesTheStateFileToTheNewName) {
    ASSERT_NO_FATAL_FAILURE(addSample());
    const fs::path copy = folder / "copy.tolv";
    ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::given, copy));
    EXPECT_FALSE(fs::exists(DorhavenModelState::stateFileOf(model)));
    EXPECT_EQ(stateFile(copy).uid, "M1");
    EXPECT_FALSE(isReadOnly(model));
    EXPECT_TRUE(isReadOnly(copy));
}

TEST_F(DorhavenModelActionsTest, ReadingACheckedInModelUpdatesItToTheLatestRevision) {
    ASSERT_NO_FATAL_FAILURE(saveSample(model));
    DorhavenModelState state;
    state.kind = DorhavenModelState::checkedIn;
    state.user = "anna";
    state.server = "https://pdm.example/other";
    state.file = "plant.tolv";
    state.uid = "M7";
    state.revision = "A";
    ASSERT_FALSE(state.write(model));
    rememberPassword("secret");
    client.latestRevision = "B";
    ASSERT_TRUE(ModelOpen::loadModel(model));
    EXPECT_EQ(client.calls, (Lines{"login https://pdm.example/other anna secret",
                                   "update plant.tolv M7 A", "logout"}))
        << "the state file's server replaces the settings'";
    EXPECT_NE(console.output.find(DorhavenModelActions::updated), std::string::npos);
    EXPECT_EQ(stateFile(model).revision, "B");
    EXPECT_TRUE(isReadOnly(model));
    EXPECT_EQ(DorhavenLink::state(), DorhavenModelState::checkedIn);
}

TEST_F(DorhavenModelActionsTest, AnUpdateThatFailsIsShownAndTheModelIsNotFromTheSystem) {
    ASSERT_NO_FATAL_FAILURE(saveSample(model));
    DorhavenModelState state;
    state.kind = DorhavenModelState::checkedIn;
    state.file = "plant.tolv";
    state.uid = "M7";
    state.revision = "A";
    ASSERT_FALSE(state.write(model));
    // Without a remembered password no connection is made.
    ASSERT_TRUE(ModelOpen::loadModel(model));
    EXPECT_NE(console.output.find(DorhavenModelActions::noConnection), std::string::npos);
    EXPECT_TRUE(client.calls.empty());
    closeModel();
    rememberPassword("secret");
    client.updateError = "Revision locked";
    ASSERT_TRUE(ModelOpen::loadModel(model));
    EXPECT_NE(console.output.find("Revision locked"), std::string::npos);
    EXPECT_EQ(client.calls.back(), "logout");
    EXPECT_EQ(DorhavenLink::state(), DorhavenModelState::notFromSystem);
}

TEST_F(DorhavenModelActionsTest, AStateFileWithState3IsCorruptAndTheModelNotFromTheSystem) {
    ASSERT_NO_FATAL_FAILURE(saveSample(model));
    TempFolder::write(DorhavenModelState::stateFileOf(model),
                      "DorhavenState 3\r\nUser anna\r\nServer s\r\nFile plant.tolv\r\nUID "
                      "M7\r\nRev A");
    ASSERT_TRUE(ModelOpen::loadModel(model));
    EXPECT_NE(console.output.find("plant.tolvdorv\" is corrupt."), std::string::npos)
        << console.output;
    EXPECT_EQ(DorhavenLink::state(), DorhavenModelState::notFromSystem);
    EXPECT_TRUE(client.calls.empty());
}

TEST_F(DorhavenModelActionsTest, OpeningDownloadsTheChosenModelIntoTheDocumentsFolder) {
    const ScopedEnvironmentVariable homeVariable("HOME", home.path().c_str());
    const ScopedEnvironmentVariable settings("XDG_CONFIG_HOME", home.path().c_str());
    ASSERT_NO_FATAL_FAILURE(saveSample(folder / "stored.tolv"));
    client.download = folder / "stored.tolv";
    client.models = {{"M5", "Line", "", 0}, {"M7", "Stored", "", 0}};
    rememberPassword("secret");
    prompt.choice = 1;
    prompt.chooseOwn = true;
    DorhavenModelActions::runDorhavenAction(Action::openModel);
    EXPECT_EQ(prompt.offered, (Lines{"Line", "Stored"}));
    EXPECT_EQ(client.calls, (Lines{"login https://pdm.example/dorv anna secret", "models of all",
                                   "download number 1", "logout"}));
    const fs::path opened = home.path() / "Documents" / "Korvant Models" / "stored.tolv";
    EXPECT_EQ(ModelState::path(), opened);
    EXPECT_EQ(DorhavenLink::state(), DorhavenModelState::checkedIn);
    EXPECT_TRUE(isReadOnly(opened));
    EXPECT_EQ(stateText(stateFile(opened)), "1 anna https://pdm.example/dorv stored.tolv M7 B");
    DorhavenSettings::forget();
    EXPECT_TRUE(DorhavenSettings::current().ownModels) << "the changed choice is stored";
    fs::permissions(opened, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(DorhavenModelActionsTest, ADownloadThatCannotWriteNamesTheFolder) {
    const ScopedEnvironmentVariable homeVariable("HOME", home.path().c_str());
    const ScopedEnvironmentVariable settings("XDG_CONFIG_HOME", home.path().c_str());
    client.downloadError = DorhavenModelActions::writeFailedCode;
    client.models = {{"M5", "Line", "", 0}};
    rememberPassword("secret");
    prompt.choice = 0;
    DorhavenModelActions::runDorhavenAction(Action::openModel);
    const fs::path target = home.path() / "Documents" / "Korvant Models";
    EXPECT_TRUE(fs::is_directory(target)) << "a missing folder is made";
    EXPECT_NE(console.output.find("Cannot write the file \"" + target.string() + "\"."),
              std::string::npos)
        << console.output;
    EXPECT_NE(console.output.find(DorhavenModelActions::copyFailed), std::string::npos);
    EXPECT_EQ(client.calls.back(), "logout");
}

} // namespace
