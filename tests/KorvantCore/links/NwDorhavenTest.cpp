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
#include "KorvantCore/util/SecretText.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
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

// A client that answers from its lists and records what the core asked of it.
class RecordingDorhavenClient : public DorhavenAPI {
public:
    Result login(const std::string& server, const std::string& user, const std::string& password,
                 const char*) override {
        calls.push_back("login " + server + " " + user + " " + password);
        return password == "secret" ? Result() : Result("Wrong password");
    }
    Result logout() override {
        calls.push_back("logout");
        return {};
    }
    Result listApplicationInterfaces(const std::string& type, ObjectList& out) override {
        calls.push_back("interfaces " + type);
        out = interfaces;
        return {};
    }
    Result listSyncsByIndex(int index, ObjectList& out) override {
        calls.push_back("syncs " + std::to_string(index));
        out = syncs;
        return {};
    }
    Result listSyncsByUid(const std::string& uid, ObjectList& out) override {
        calls.push_back("syncs of " + uid);
        out = syncs;
        return {};
    }
    Result retrieveBySyncUid(const std::string& uid, const std::string& directory) override {
        calls.push_back("retrieve " + uid + " into " + directory);
        return {};
    }
    Result retrieveBySyncIndex(int index, const std::string& directory) override {
        calls.push_back("retrieve number " + std::to_string(index) + " into " + directory);
        return {};
    }
    Result fetchJtFiles() override {
        calls.push_back("jt");
        return {};
    }
    Result writeXml(const std::string& xmlPath, const std::string& styleSheet) override {
        calls.push_back("xml " + xmlPath + " " + styleSheet);
        if (!styleSheetError.empty())
            return styleSheetError;
        std::ofstream(xmlPath) << xml;
        return {};
    }
    Result uploadFiles(const std::vector<std::string>& files, const std::u16string& caption,
                       const std::string& prefix, const std::string& folder) override {
        std::string call = "upload";
        for (const std::string& file : files) {
            call += " " + fs::path(file).filename().string();
            call += fs::exists(file) ? "" : "(missing)";
        }
        calls.push_back(call + " as " + BaseDLL::toUtf8String(caption) + " " + prefix + " into " +
                        folder);
        uploaded = files;
        return {};
    }
    std::string findFolder(const std::string& name) override {
        calls.push_back("folder " + name);
        return name == "Results" ? "F77" : "";
    }

    Lines calls;
    ObjectList interfaces;
    ObjectList syncs;
    std::string xml;
    std::string styleSheetError;
    std::vector<std::string> uploaded;
};

// The login dialog's stand-in: answers with the password, or cancels without one.
class AnsweringPrompt : public DorhavenLoginPrompt {
public:
    bool ask(std::string& user, SecretText& password) override {
        asked.push_back(user);
        if (answer.empty())
            return false;
        password = SecretText(answer);
        return true;
    }
    std::string answer;
    Lines asked;
};

std::string cellText(List& table, std::int32_t column, std::int32_t row) {
    TransientObject value;
    List::CellText cell;
    cell.column = column;
    cell.row = row;
    table.getCellText(cell, false, value);
    return cell.text ? cell.text : "";
}

class NwDorhavenTest : public ModelTest {
protected:
    // The file-management client is a script that notes each start in a file; the folder
    // outlives the tests, as a client stopped at the end of one may still run.
    static void SetUpTestSuite() {
        zarnHome = std::make_unique<TempFolder>();
        fs::create_directories(zarnHome->path() / "bin");
        TempFolder::write(tool(), "#!/bin/sh\n[ \"$1\" = -start ] && echo \"$1\" >> \"$(dirname "
                                  "\"$0\")/starts\"\nexit 0\n");
        fs::permissions(tool(), fs::perms::owner_all);
    }
    static void TearDownTestSuite() { zarnHome.reset(); }
    static fs::path tool() { return zarnHome->path() / "bin" / "zarnstat"; }

    void SetUp() override {
        ModelTest::SetUp();
        CommandLineOptions::setNoMessageBox(true);
        std::error_code ignored;
        fs::remove(zarnHome->path() / "bin" / "starts", ignored);
        DorhavenLink::useClient(&client);
        DorhavenLink::objectLogin().reset();
        DorhavenLink::actionLogin().reset();
        DorhavenLoginPrompt::install(&prompt);
        link = add<NwDorhaven>("D");
        link->setText(NwDorhaven::serverUrl, "https://pdm.example/dorv");
        link->setText(NwDorhaven::userName, "anna");
    }
    void TearDown() override {
        ModelTest::TearDown();
        DorhavenFileClient::stop();
        DorhavenLoginPrompt::install(nullptr);
        DorhavenLink::useClient(nullptr);
        CommandLineOptions::setNoMessageBox(false);
    }
    Lines starts() const {
        std::ifstream file(zarnHome->path() / "bin" / "starts");
        Lines lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }
    // Logs the object in through the method language; true when it answered true.
    bool login() {
        return runText("print .Model.D.login(\"anna\", \"secret\")") ==
               (Lines{DorhavenLink::loggedIn, "true"});
    }

    static inline std::unique_ptr<TempFolder> zarnHome;
    ComputerAccessSwitch computerAccess;
    ScopedEnvironmentVariable zarnVariable{"ZARN_HOME", zarnHome->path().c_str()};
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
    link->setText(NwDorhaven::interfacePath, "/ai/A1");
    link->setText(NwDorhaven::syncPath, "/sync/S1");
    link->setText(NwDorhaven::targetFolderPath, "/folders/F77");
    const std::string first = reload();
    for (const char* keyword :
         {"Url", "BrdwUrl", "User", "Pwd", "aiType", "ai", "AiPth", "sync", "SyncPth", "dsPre",
          "itemID", "RepFldPth", "Dir", "Xsl", "Table", "Report"})
        EXPECT_NE(first.find(std::string("\n") + keyword + " "), std::string::npos) << keyword;
    EXPECT_NE(first.find("RetJT True"), std::string::npos) << first;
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
    EXPECT_EQ(reload(), first);
}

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
    EXPECT_TRUE(client.calls.empty());
}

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
    EXPECT_TRUE(starts().empty());
}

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
    EXPECT_EQ(lines.back().rfind("error: ", 0), 0u);
    EXPECT_TRUE(client.calls.empty());
}

TEST_F(NwDorhavenTest, TheDialogsLoginIsKeptForTheNextObjectOfTheUser) {
    prompt.answer = "secret";
    EXPECT_TRUE(link->login(std::nullopt, std::nullopt, nullptr));
    EXPECT_EQ(prompt.asked, Lines{"anna"});
    link->logout(nullptr);
    auto* other = add<NwDorhaven>("E");
    other->setText(NwDorhaven::userName, "anna");
    EXPECT_TRUE(other->login(std::nullopt, std::nullopt, nullptr));
    EXPECT_EQ(prompt.asked.size(), 1u) << "the kept login is used";
    // Another user is asked again; a cancel ends the login.
    auto* third = add<NwDorhaven>("F");
    third->setText(NwDorhaven::userName, "carl");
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
    EXPECT_EQ(client.calls[1], "interfaces Plant");
    EXPECT_EQ(client.calls[2], "syncs 1") << "the interface number counts from 1";
}

TEST_F(NwDorhavenTest, ADirectoryThatStartsWithAnExpressionTakesItsStringResult) {
    TempFolder data;
    link->setDirectory(u"%\"" + data.path().u16string() + u"\"%/in");
    const std::optional<std::string> resolved = link->resolvePath(link->directory(), nullptr);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(*resolved, data.path().string() + "/in");
    ModelState::setPath(data.path() / "model.tolv", true);
    EXPECT_EQ(link->resolvePath(u"sub", nullptr), (data.path() / "sub").string());
    ModelState::clearPath();
    link->setDirectory(u"%17%rest");
    ASSERT_TRUE(login());
    const Lines lines = runText(".Model.D.retrieveData(1)");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "error: Cannot resolve %17%.");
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
    client.xml = TempFolder::read(data.path() / "source.xml");
    List* imported = add<NwList2D>("Imported")->list();
    runText(".Model.D.Directory := \"" + data.path().string() +
            "\"\n"
            ".Model.D.ApplicationInterface := \"Line 1\"\n.Model.D.Sync := \"Weekly\"\n"
            ".Model.D.RetrieveJTFiles := true\n.Model.D.DataTable := \"Imported\"");
    ASSERT_TRUE(login());
    client.calls.clear();
    EXPECT_EQ(runText("print .Model.D.retrieveData(0, \"plant\")"),
              Lines{(data.path() / "plant.xml").string()});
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
    link->setStyleSheet((data.path() / "plant.xsl").u16string());
    ASSERT_TRUE(login());
    const Lines lines = runText(".Model.D.retrieveData(3)");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "error: Error processing style sheet: bad template");
    EXPECT_EQ(client.calls[1], "retrieve number 2 into " + data.path().string());
}

TEST_F(NwDorhavenTest, WithoutNamesOrNumberNoSyncIsFound) {
    ASSERT_TRUE(login());
    const Lines lines = runText(".Model.D.retrieveData");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), std::string("error: ") + NwDorhaven::notFound);
}

TEST_F(NwDorhavenTest, AReportWithANonAsciiNameIsUploadedAsReportHtm) {
    auto* report = add<NwHtmlReportEX>("Bericht_\xC3\xBC");
    ASSERT_NE(report, nullptr);
    link->setText(NwDorhaven::datasetPrefix, "SIM");
    link->setText(NwDorhaven::targetFolder, "Results");
    ASSERT_TRUE(login());
    EXPECT_TRUE(runText(".Model.D.exportReport(.Model.Bericht_\xC3\xBC)").empty());
    ASSERT_EQ(client.uploaded.size(), 1u);
    EXPECT_EQ(client.calls.back(), "upload Report.htm as Bericht_\xC3\xBC SIM into F77");
    EXPECT_FALSE(fs::exists(client.uploaded[0])) << "the file is deleted after the upload";
}

TEST_F(NwDorhavenTest, OnlyReportsAreExported) {
    ASSERT_TRUE(login());
    const Lines lines = runText(".Model.D.exportReport(.Model.D)");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), std::string("error: ") + NwDorhaven::notAReport);
    const Lines missing = runText(".Model.D.Report := \".Model.Nothing\"\n.Model.D.exportReport");
    ASSERT_FALSE(missing.empty());
    EXPECT_NE(missing.back().find("does not exist"), std::string::npos) << missing.back();
}

TEST_F(NwDorhavenTest, ACopyKeepsTheFieldsButNotTheLogin) {
    link->setPassword("secret");
    link->setDirectory(u"data");
    ASSERT_TRUE(link->login(std::nullopt, std::nullopt, nullptr));
    for (int mode : {NwObj::modeNewClass, NwObj::modeDuplicate, NwObj::modeDerive}) {
        std::unique_ptr<NwObj> copy(link->cloneObject(mode));
        auto* copied = static_cast<NwDorhaven*>(copy.get());
        EXPECT_EQ(copied->text(NwDorhaven::userName), "anna") << mode;
        EXPECT_EQ(copied->directory(), u"data") << mode;
        EXPECT_EQ(copied->lockedPassword(), link->lockedPassword()) << mode;
        EXPECT_FALSE(copied->isLoggedIn()) << mode;
    }
    client.calls.clear();
}

TEST_F(NwDorhavenTest, WithoutAClientLibraryTheLoginSaysWhy) {
    DorhavenLink::useClient(nullptr);
    TempFolder empty;
    DorhavenLink::setLibraryFolder(empty.path());
    EXPECT_FALSE(link->login(std::string("anna"), std::string("secret"), nullptr));
    DorhavenLink::setLibraryFolder({});
    EXPECT_NE(console.output.find("Loading Dorhaven.dll failed: "), std::string::npos)
        << console.output;
    EXPECT_NE(console.output.find(DorhavenLink::clientNotStarted), std::string::npos);
    EXPECT_FALSE(link->isLoggedIn());
}

} // namespace
