// The Dorhaven interface object against a recording client: its keyword block, its members,
// the login and the kept logins, the lists, the path resolution, the retrieval into a table
// and the report upload; and the start of the file-management client.
#include "KorvantCore/links/NwDorhaven.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/dataio/ListXmlFile.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/links/DorhavenFileClient.h"
#include "KorvantCore/links/DorhavenLink.h"
#include "KorvantCore/links/DorhavenLoginPrompt.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/reports/NwHtmlReportEX.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/util/Progress.h"
#include "KorvantCore/util/SecretText.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/links/RecordingDorhavenClient.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/ScopedEnvironmentVariable.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// Reads one cell as the core sees it; a cell without text gives an empty string instead of a null
// pointer.
std::string cellText(List& table, std::int32_t column, std::int32_t row) {
    TransientObject value;
    List::CellText cell;
    cell.column = column;
    cell.row = row;
    table.getCellText(cell, false, value);
    return cell.text ? cell.text : "";
}

// Gives each test an object "D" with a server and the user "anna", and puts a recording client, a
// scripted prompt and a file client script where the real ones would be. The tests then compare
// the calls these recorded, in order, with what the method language printed.
class NwDorhavenTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        CommandLineOptions::setNoMessageBox(true);
        fileClient.forgetStarts();
        DorhavenLink::useClient(&client);
        // The kept logins belong to the link as a whole, not to an object. Without the reset, a
        // login from one test could answer for the next, and the prompt would not be asked.
        DorhavenLink::objectLogin().reset();
        DorhavenLink::actionLogin().reset();
        DorhavenLoginPrompt::install(&prompt);
        link = add<NwDorhaven>("D");
        link->setText(NwDorhaven::serverUrl, "https://pdm.example/dorv");
        link->setText(NwDorhaven::userName, "anna");
    }
    void TearDown() override {
        // The base goes first, while client and prompt are still installed. Both are members of
        // the fixture, so the pointers to them must be cleared before it is destroyed.
        ModelTest::TearDown();
        DorhavenFileClient::stop();
        DorhavenLoginPrompt::install(nullptr);
        DorhavenLink::useClient(nullptr);
        CommandLineOptions::setNoMessageBox(false);
    }
    Lines starts() const { return fileClient.starts(); }
    // Logs the object in through the method language; true when it answered true.
    bool login() {
        // A successful login prints two lines: the link's own message and then the printed result.
        return runText("print .Model.D.login(\"anna\", \"secret\")") ==
               (Lines{DorhavenLink::loggedIn, "true"});
    }

    ComputerAccessSwitch computerAccess;
    FileClientScript fileClient;
    RecordingDorhavenClient client;
    AnsweringPrompt prompt;
    NwDorhaven* link = nullptr;
};

TEST_F(NwDorhavenTest, TheKeywordBlockKeepsEveryFieldAndReadsBackTheSame) {
    runText(".Model.D.BRDWServerURL := \"https://pdm.example/brdwc\"\n"
            ".Model.D.ApplicationInterfaceType := \"Plant\"\n"
            ".Model.D.ApplicationInterface := \"Line 1\"\n.Model.D.Sync := \"Daily\"\n"
            ".Model.D.DatasetPrefix := \"SIM\"\n.Model.D.TargetFolder := \"Results\"\n"
            ".Model.D.Directory := \"data\"\n.Model.D.StyleSheet := \"plant.xsl\"\n"
            ".Model.D.RetrieveJTFiles := true\n.Model.D.DataTable := \"Imported\"\n"
            ".Model.D.Report := \".Model.Summary\"\n.Model.D.setPassword(\"secret\")");
    // The paths are set after the script because assigning an interface or a sync by name clears
    // its path.
    link->setText(NwDorhaven::interfacePath, "/ai/A1");
    link->setText(NwDorhaven::syncPath, "/sync/S1");
    link->setText(NwDorhaven::targetFolderPath, "/folders/F77");
    const std::string first = reload();
    // The line break before and the space after make the match exact: "ai" is not found in
    // "aiType", nor "Url" in "BrdwUrl".
    for (const char* keyword :
         {"Url", "BrdwUrl", "User", "Pwd", "aiType", "ai", "AiPth", "sync", "SyncPth", "dsPre",
          "itemID", "RepFldPth", "Dir", "Xsl", "Table", "Report"})
        EXPECT_NE(first.find(std::string("\n") + keyword + " "), std::string::npos) << keyword;
    EXPECT_NE(first.find("RetJT True"), std::string::npos) << first;
    // Fetched anew from the frame, so the checks below look at the object that was read back and
    // not at the one the fields were set on.
    link = dynamic_cast<NwDorhaven*>(frame->findChild("D"));
    ASSERT_NE(link, nullptr) << first;
    EXPECT_EQ(link->text(NwDorhaven::serverUrl), "https://pdm.example/dorv");
    EXPECT_EQ(link->text(NwDorhaven::webClientUrl), "https://pdm.example/brdwc");
    EXPECT_EQ(link->text(NwDorhaven::interfaceName), "Line 1");
    EXPECT_EQ(link->text(NwDorhaven::syncPath), "/sync/S1");
    EXPECT_EQ(link->text(NwDorhaven::targetFolderPath), "/folders/F77");
    EXPECT_EQ(link->directory(), u"data");
    EXPECT_EQ(link->styleSheet(), u"plant.xsl");
    EXPECT_EQ(link->dataTable().getPath().value_or(""), "Imported");
    EXPECT_TRUE(link->retrievesJtFiles());
    EXPECT_EQ(link->plainPassword().view(), "secret");
    EXPECT_EQ(first.find("secret"), std::string::npos) << "the password is stored enciphered";
    // Writing the object that was read must give the same block again, so a field lost or altered
    // in reading shows up here, the enciphered password included.
    EXPECT_EQ(reload(), first);
}

// Each name clears only its own path: a new interface leaves the path of the sync alone until the
// sync is named as well.
TEST_F(NwDorhavenTest, NamingTheInterfaceOrTheSyncByAMemberClearsItsPath) {
    link->setText(NwDorhaven::interfacePath, "/ai/A1");
    link->setText(NwDorhaven::syncPath, "/sync/S1");
    runText(".Model.D.ApplicationInterface := \"Line 2\"");
    EXPECT_EQ(link->text(NwDorhaven::interfacePath), "");
    EXPECT_EQ(link->text(NwDorhaven::syncPath), "/sync/S1");
    runText(".Model.D.Sync := \"Weekly\"");
    EXPECT_EQ(link->text(NwDorhaven::syncPath), "");
    EXPECT_EQ(runText("print .Model.D.ApplicationInterface, .Model.D.Sync"), Lines{"Line 2Weekly"});
}

TEST_F(NwDorhavenTest, TheMethodsOfTheSystemNeedALogin) {
    for (const char* call : {"var t: table\n.Model.D.queryApplicationInterfaces(t)",
                             "var t: table\n.Model.D.querySyncs(1, t)", ".Model.D.retrieveData",
                             ".Model.D.exportReport"}) {
        const Lines lines = runText(call);
        ASSERT_FALSE(lines.empty()) << call;
        EXPECT_NE(lines.back().find("The object 'D' is not logged into Dorhaven."),
                  std::string::npos)
            << call << ": " << lines.back();
    }
    // The refusal comes before the client is called at all, so nothing may have been recorded.
    EXPECT_TRUE(client.calls.empty());
}

// The arguments win over the object's own user name: "bert" reaches the client although the object
// holds "anna", while the server still comes from the object's field.
TEST_F(NwDorhavenTest, ALoginWithArgumentsUsesTheServerAndStartsTheFileClientOnce) {
    EXPECT_EQ(runText("print .Model.D.login(\"bert\", \"secret\")"),
              (Lines{DorhavenLink::loggedIn, "true"}));
    EXPECT_TRUE(link->isLoggedIn());
    EXPECT_EQ(client.calls, Lines{"login https://pdm.example/dorv bert secret"});
    const Lines again = runText(".Model.D.login");
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.back(), "error: You are already logged in.");
    runText(".Model.D.logout");
    EXPECT_FALSE(link->isLoggedIn());
    EXPECT_EQ(client.calls.back(), "logout");
    // A second login within the pause starts no second file client.
    EXPECT_TRUE(login());
    EXPECT_FALSE(DorhavenFileClient::waitForStart()) << "the start process has ended";
    EXPECT_EQ(starts(), Lines{"-start"});
}

TEST_F(NwDorhavenTest, AFailedLoginFailsTheCallWithTheClientsText) {
    const Lines lines = runText(".Model.D.login(\"anna\", \"wrong\")");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "error: Wrong password");
    EXPECT_FALSE(link->isLoggedIn());
    // The file client is started only for a login that succeeded, so a refused one must leave no
    // start behind.
    EXPECT_TRUE(starts().empty());
}

// Here the password is right, but the login as a whole still fails, and the object must not count
// as logged in.
TEST_F(NwDorhavenTest, WithoutTheFileClientsFolderTheLoginFails) {
    ScopedEnvironmentVariable unset("ZARN_HOME", nullptr);
    const Lines lines = runText(".Model.D.login(\"anna\", \"secret\")");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), std::string("error: ") + DorhavenFileClient::homeMissing);
    EXPECT_FALSE(link->isLoggedIn());
}

TEST_F(NwDorhavenTest, AProhibitedComputerRefusesTheLogin) {
    ComputerAccessSwitch prohibited(true);
    const Lines lines = runText(".Model.D.login(\"anna\", \"secret\")");
    ASSERT_FALSE(lines.empty());
    // A search that may only begin at position 0 tests for the prefix; the rest of the text is
    // left open.
    EXPECT_EQ(lines.back().rfind("error: ", 0), 0u);
    EXPECT_TRUE(client.calls.empty());
}

TEST_F(NwDorhavenTest, TheDialogsLoginIsKeptForTheNextObjectOfTheUser) {
    prompt.answer = "secret";
    // Without a name and a password the login has to find them itself. The object has no stored
    // password and no login is kept yet, so the prompt is asked, and it records the user it was
    // asked for.
    EXPECT_TRUE(link->login(std::nullopt, std::nullopt, nullptr));
    EXPECT_EQ(prompt.asked, Lines{"anna"});
    // Ends the login of this object only; the kept one survives and serves the second object,
    // which has the same user name.
    link->logout(nullptr);
    auto* other = add<NwDorhaven>("E");
    other->setText(NwDorhaven::userName, "anna");
    EXPECT_TRUE(other->login(std::nullopt, std::nullopt, nullptr));
    EXPECT_EQ(prompt.asked.size(), 1u) << "the kept login is used";
    // Another user is asked again; a cancel ends the login.
    auto* third = add<NwDorhaven>("F");
    third->setText(NwDorhaven::userName, "carl");
    // An empty answer stands for a cancelled dialog.
    prompt.answer.clear();
    EXPECT_FALSE(third->login(std::nullopt, std::nullopt, nullptr));
    EXPECT_EQ(prompt.asked.back(), "carl");
    EXPECT_FALSE(third->isLoggedIn());
}

TEST_F(NwDorhavenTest, AStoredPasswordLogsInWithoutAskingUnlessAWebClientIsSet) {
    link->setPassword("secret");
    EXPECT_TRUE(link->login(std::nullopt, std::nullopt, nullptr));
    EXPECT_TRUE(prompt.asked.empty());
    link->logout(nullptr);
    link->setText(NwDorhaven::webClientUrl, "https://pdm.example/brdwc");
    // With a web client set, neither the stored password nor the login made just before is used:
    // the prompt is asked. No answer was given to it, so the login ends as cancelled.
    EXPECT_FALSE(link->login(std::nullopt, std::nullopt, nullptr));
    EXPECT_EQ(prompt.asked, Lines{"anna"});
}

TEST_F(NwDorhavenTest, TheListsFillTheTableWithNameDescriptionAndDate) {
    client.interfaces = {{"A1", "Line 1", "press shop", 45000.5}, {"A2", "Line 2", "", 45001}};
    client.syncs = {{"S1", "Daily", "every day", 45002}};
    link->setText(NwDorhaven::interfaceType, "Plant");
    ASSERT_TRUE(login());
    EXPECT_EQ(runText("var t: table\nt.create\nt[1, 5] := \"old\"\n"
                      ".Model.D.queryApplicationInterfaces(t)\n"
                      "print t.YDim, t[1, 1], t[2, 1], t[1, 2], t[1, 5]\n"
                      ".Model.D.querySyncs(2.0, t)\nprint t.YDim, t[1, 1], t[2, 1]"),
              (Lines{"2Line 1press shopLine 2", "1Dailyevery day"}));
    // The first recorded call is the login, so the queries start at index 1.
    EXPECT_EQ(client.calls[1], "interfaces Plant");
    // The script passes 2.0 for the second interface; the client, which counts from 0, receives 1.
    EXPECT_EQ(client.calls[2], "syncs 1") << "the interface number counts from 1";
}

TEST_F(NwDorhavenTest, ADirectoryThatStartsWithAnExpressionTakesItsStringResult) {
    TempFolder data;
    // The text between the percent signs is evaluated, here a quoted string holding the folder,
    // and the rest is appended: the folder followed by "/in".
    link->setDirectory(u"%\"" + data.path().u16string() + u"\"%/in");
    const std::optional<std::string> resolved = link->resolvePath(link->directory(), nullptr);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(*resolved, data.path().string() + "/in");
    ModelState::setPath(data.path() / "model.tolv", true);
    // A relative directory is taken from the folder of the model file, which is why the model gets
    // a path first. That path is state of the whole program and is cleared again right after.
    EXPECT_EQ(link->resolvePath(u"sub", nullptr), (data.path() / "sub").string());
    ModelState::clearPath();
    // The expression gives a number instead of a string, so the directory cannot be resolved and
    // the retrieval fails with the expression named.
    link->setDirectory(u"%17%rest");
    ASSERT_TRUE(login());
    const Lines lines = runText(".Model.D.retrieveData(1)");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "error: Cannot resolve %17%.");
    // A path of 301 characters is refused with an empty result instead of being cut.
    const std::u16string tooLong = u"/" + std::u16string(300, u'x');
    EXPECT_FALSE(link->resolvePath(tooLong, nullptr));
}

TEST_F(NwDorhavenTest, RetrievingFindsTheLastNamedSyncAndReadsTheXmlFileIntoTheDataTable) {
    TempFolder data;
    client.interfaces = {{"A1", "Line 1", "", 0}, {"A9", "Line 1", "", 0}};
    client.syncs = {{"S1", "Daily", "", 0}, {"S2", "Weekly", "", 0}};
    // What the system delivers: a table written as the core writes one.
    List* source = add<NwList2D>("Source")->list();
    TransientObject cell;
    cell.setString("P1");
    source->setCell(1, 1, cell, false);
    cell.setString("P2");
    source->setCell(1, 2, cell, false);
    TransientObject outcome;
    ASSERT_TRUE(
        ListXmlFile::writeFile(*source, (data.path() / "source.xml").string(), outcome, false));
    // The client hands out this text as its own delivery, so the import is tested with a file in
    // the format the core itself writes.
    client.xml = TempFolder::read(data.path() / "source.xml");
    List* imported = add<NwList2D>("Imported")->list();
    runText(".Model.D.Directory := \"" + data.path().string() +
            "\"\n"
            ".Model.D.ApplicationInterface := \"Line 1\"\n.Model.D.Sync := \"Weekly\"\n"
            ".Model.D.RetrieveJTFiles := true\n.Model.D.DataTable := \"Imported\"");
    ASSERT_TRUE(login());
    // Drops the login from the record, so that the list compared below holds the retrieval alone.
    client.calls.clear();
    // The number 0 leaves the choice of the sync to the names. The second argument names the file,
    // so "plant" becomes "plant.xml" in the directory, and the call answers with its full path.
    EXPECT_EQ(runText("print .Model.D.retrieveData(0, \"plant\")"),
              Lines{(data.path() / "plant.xml").string()});
    // The order matters: the sync is found through its interface, its data is retrieved, the JT
    // files follow because they were asked for, and the XML file comes last. The type after
    // "interfaces" is empty because none was set.
    EXPECT_EQ(client.calls,
              (Lines{"interfaces ", "syncs of A9", "retrieve S2 into " + data.path().string(), "jt",
                     "xml " + (data.path() / "plant.xml").string() + " "}));
    EXPECT_EQ(cellText(*imported, 1, 1), "P1");
    EXPECT_EQ(cellText(*imported, 1, 2), "P2");
    // A data table that names nothing fails after the client wrote the file.
    runText(".Model.D.DataTable := \"Nothing\"");
    const Lines lines = runText(".Model.D.retrieveData(0, \"plant\")");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "error: D: The table 'Nothing' does not exist.");
}

TEST_F(NwDorhavenTest, AStyleSheetErrorNamesTheClientsText) {
    TempFolder data;
    client.styleSheetError = "bad template";
    link->setDirectory(data.path().u16string());
    // This style sheet is never created; the failure is the one the client was told to report.
    link->setStyleSheet((data.path() / "plant.xsl").u16string());
    ASSERT_TRUE(login());
    const Lines lines = runText(".Model.D.retrieveData(3)");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "error: Error processing style sheet: bad template");
    // A sync number is passed on counted from 0, so 3 becomes 2. The retrieval follows the login
    // directly, which shows that a number needs no search by name.
    EXPECT_EQ(client.calls[1], "retrieve number 2 into " + data.path().string());
}

// No name, no path and no number leave nothing to search with, and the call fails with the fixed
// text instead of taking some sync.
TEST_F(NwDorhavenTest, WithoutNamesOrNumberNoSyncIsFound) {
    ASSERT_TRUE(login());
    const Lines lines = runText(".Model.D.retrieveData");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), std::string("error: ") + NwDorhaven::notFound);
}

// The two escaped bytes are the UTF-8 form of one letter outside ASCII. Only the file name falls
// back to "Report.htm"; the report's own name is handed to the client unchanged.
TEST_F(NwDorhavenTest, AReportWithANonAsciiNameIsUploadedAsReportHtm) {
    auto* report = add<NwHtmlReportEX>("Bericht_\xC3\xBC");
    ASSERT_NE(report, nullptr);
    link->setText(NwDorhaven::datasetPrefix, "SIM");
    link->setText(NwDorhaven::targetFolder, "Results");
    ASSERT_TRUE(login());
    EXPECT_TRUE(runText(".Model.D.exportReport(.Model.Bericht_\xC3\xBC)").empty());
    ASSERT_EQ(client.uploaded.size(), 1u);
    EXPECT_EQ(client.calls.back(), "upload Report.htm as Bericht_\xC3\xBC SIM into F77");
    // The client recorded the path during the upload, so the test can still look for the file
    // afterwards.
    EXPECT_FALSE(fs::exists(client.uploaded[0])) << "the file is deleted after the upload";
}

// Two different failures: an object that exists but is no report, and a path that leads to no
// object.
TEST_F(NwDorhavenTest, OnlyReportsAreExported) {
    ASSERT_TRUE(login());
    const Lines lines = runText(".Model.D.exportReport(.Model.D)");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), std::string("error: ") + NwDorhaven::notAReport);
    const Lines missing = runText(".Model.D.Report := \".Model.Nothing\"\n.Model.D.exportReport");
    ASSERT_FALSE(missing.empty());
    EXPECT_NE(missing.back().find("does not exist"), std::string::npos) << missing.back();
}

// The original is logged in before it is copied, so a copy that took over the login would be
// caught in each of the three modes.
TEST_F(NwDorhavenTest, ACopyKeepsTheFieldsButNotTheLogin) {
    link->setPassword("secret");
    link->setDirectory(u"data");
    ASSERT_TRUE(link->login(std::nullopt, std::nullopt, nullptr));
    for (int mode : {NwObj::modeNewClass, NwObj::modeDuplicate, NwObj::modeDerive}) {
        std::unique_ptr<NwObj> copy(link->cloneObject(mode));
        auto* copied = static_cast<NwDorhaven*>(copy.get());
        EXPECT_EQ(copied->text(NwDorhaven::userName), "anna") << mode;
        EXPECT_EQ(copied->directory(), u"data") << mode;
        // Compares the enciphered forms, so the password has to be carried over as it is stored.
        EXPECT_EQ(copied->lockedPassword(), link->lockedPassword()) << mode;
        EXPECT_FALSE(copied->isLoggedIn()) << mode;
    }
    client.calls.clear();
}

TEST_F(NwDorhavenTest, TheClientsProgressMovesTheBarByItsLowByte) {
    ASSERT_EQ(client.progress, &DorhavenLink::pdmProgressCallback) << "handed over at loading";
    // The position is shared by the whole program, so it is noted here and put back at the end.
    const int before = getProgressPosition();
    const struct {
        std::int32_t value;
        int position;
    } cases[] = {{0x42, 0x42}, {0x1742, 0x42}, {0x7F0C8, 0xC8}, {-1, 0xFF}, {0x100, 0}};
    for (const auto& c : cases) {
        client.progress(c.value);
        EXPECT_EQ(getProgressPosition(), c.position) << c.value;
    }
    setProgressPercent(static_cast<std::uint8_t>(before));
}

TEST_F(NwDorhavenTest, WithoutAClientLibraryTheLoginSaysWhy) {
    // Takes the recording client away, so that the login has to load a library, and the empty
    // folder makes that fail.
    DorhavenLink::useClient(nullptr);
    TempFolder empty;
    DorhavenLink::setLibraryFolder(empty.path());
    EXPECT_FALSE(link->login(std::string("anna"), std::string("secret"), nullptr));
    // Set back here because the folder outlasts the test and the tear-down does not touch it.
    DorhavenLink::setLibraryFolder({});
    // The console must show both texts, the failed loading and the message that the client was not
    // started; the reason after the colon is left open.
    EXPECT_NE(console.output.find("Loading Dorhaven.dll failed: "), std::string::npos)
        << console.output;
    EXPECT_NE(console.output.find(DorhavenLink::clientNotStarted), std::string::npos);
    EXPECT_FALSE(link->isLoggedIn());
}

} // namespace
