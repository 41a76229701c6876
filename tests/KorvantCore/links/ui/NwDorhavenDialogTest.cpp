// A Dorhaven interface object's dialog: its pages show and apply the object's fields, the
// browse buttons choose an interface or a sync from the system's lists (logged in and out
// around it) and a directory, and without a web client the target folder is a plain text.
#include "KorvantCore/links/ui/NwDorhavenDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/links/DorhavenLink.h"
#include "KorvantCore/links/DorhavenLoginPrompt.h"
#include "KorvantCore/links/DorhavenSettings.h"
#include "KorvantCore/links/NwDorhaven.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantUI/objectdialogs/CNwDorhavenDialog.h"
#include "KorvantUI/objectdialogs/COpenModelFromDorvDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwDorhavenData.h"
#include "KorvantUI/objectdialogs/pages/CNwDorhavenExport.h"
#include "KorvantUI/objectdialogs/pages/CNwDorhavenImport.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/links/RecordingDorhavenClient.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/TempFolder.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Every test gets one link, D, with a user, a server address and a password, and a recording
// client in place of a real connection. The client keeps each call as a line of text, so a test
// can compare exactly what the dialog asked for and in which order. The client, the prompt and the
// choosers are installed process-wide, which is why TearDown has to put them back.
class NwDorhavenDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Objects handed to deleteLater stay alive until this event is delivered, and these tests
        // run no event loop of their own, so it is delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CommandLineOptions::setNoMessageBox(true);
        DorhavenLink::useClient(&client);
        DorhavenLoginPrompt::install(&prompt);
        // Tests replace single choosers with lambdas that capture their local variables by
        // reference. The copy taken here lets TearDown drop those lambdas before a later test
        // could call one.
        saved = NwDorhavenDialog::choosers();
        link = add<NwDorhaven>("D");
        link->setText(NwDorhaven::userName, "anna");
        link->setText(NwDorhaven::serverUrl, "https://pdm.example/dorv");
        link->setPassword("secret");
    }
    void TearDown() override {
        // The dialog is closed and its deferred deletions are carried out while the client, the
        // prompt and the link still exist. The model is torn down last.
        ObjectDialogs::close(*link);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        NwDorhavenDialog::choosers() = saved;
        DorhavenLoginPrompt::install(nullptr);
        DorhavenLink::useClient(nullptr);
        ModelTest::TearDown();
    }
    // Set the link's fields before calling this, as the fill at the end copies them into the
    // controls. A test that changes a field later won't see it on the pages without another fill.
    // The checks are EXPECT because gtest's ASSERT can't be used in a function that returns a
    // value.
    CNwDorhavenDialog& openDialog() {
        EXPECT_TRUE(link->openDialog(false));
        auto* dialog = dynamic_cast<CNwDorhavenDialog*>(ObjectDialogs::dialogOf(*link));
        EXPECT_NE(dialog, nullptr);
        // The list's type is spelled out because the three pointers have different classes and no
        // common type would be deduced. Creating all pages here lets a test use a page's controls
        // without first showing it.
        for (CBasePropertyPage* page : std::initializer_list<CBasePropertyPage*>{
                 dialog->GetDorhavenDataPage(), dialog->GetDorhavenImportPage(),
                 dialog->GetDorhavenExportPage()})
            EXPECT_TRUE(page->createPage());
        // The fill comes after the pages are created, so that it reaches the controls of all
        // three.
        ObjectDialogs::invoke(*link, ObjectDialogs::actionFill);
        return *dialog;
    }

    ComputerAccessSwitch computerAccess;
    FileClientScript fileClient;
    RecordingDorhavenClient client;
    NwDorhavenDialog::Choosers saved;
    AnsweringPrompt prompt;
    NwDorhaven* link = nullptr;
};

TEST_F(NwDorhavenDialogTest, ThePagesShowTheFieldsAndApplyReadsThemBack) {
    // The three bytes are the UTF-8 byte-order mark. The hex escape ends at the L, which is no hex
    // digit; a name starting with A to F would be swallowed by it.
    link->setText(NwDorhaven::interfaceName, "\xEF\xBB\xBFLine 1");
    link->setDirectory(u"data");
    link->setRetrievesJtFiles(true);
    CNwDorhavenDialog& dialog = openDialog();
    CNwDorhavenData& data = *dialog.GetDorhavenDataPage();
    CNwDorhavenImport& import = *dialog.GetDorhavenImportPage();
    EXPECT_EQ(data.serverUrl.text(), QStringLiteral("https://pdm.example/dorv"));
    EXPECT_EQ(data.password.text(), QStringLiteral("secret"));
    EXPECT_EQ(import.applicationInterface.text(), QStringLiteral("Line 1"))
        << "a byte-order mark is not shown";
    EXPECT_TRUE(import.retrieveJt()->isChecked());

    TempFolder model;
    // The model's path decides how the directory is stored: with the model in the temporary
    // folder, its subfolder "In" becomes just "In". The path is global state, so it is cleared
    // again right after Apply.
    ModelState::setPath(model.path() / "m.tolv", true);
    data.userName.setText(QStringLiteral("bert"));
    data.password.clear();
    import.directory.setText(QString::fromStdString((model.path() / "In").string()));
    import.retrieveJt()->setChecked(false);
    ObjectDialogs::invoke(*link, ObjectDialogs::dialogApply);
    ModelState::clearPath();
    EXPECT_EQ(link->text(NwDorhaven::userName), "bert");
    EXPECT_EQ(link->lockedPassword(), "") << "an empty password clears it";
    EXPECT_EQ(link->directory(), u"In") << "kept relative to the model's folder";
    EXPECT_FALSE(link->retrievesJtFiles());
}

TEST_F(NwDorhavenDialogTest, ChoosingAnInterfaceFillsItsFieldsAndClearsTheSync) {
    client.interfaces = {{"A1", "Line 1", "", 0}, {"A2", "Line 2", "", 0}};
    // The sync is set beforehand so that its removal can be seen, as a sync chosen for one
    // interface doesn't carry over to another.
    link->setText(NwDorhaven::syncName, "Daily");
    CNwDorhavenDialog& dialog = openDialog();
    std::vector<bool> offered;
    NwDorhavenDialog::choosers().record = [&](const DorhavenAPI::ObjectList& list, bool syncs) {
        offered.push_back(syncs);
        return std::optional<std::size_t>(list.size() - 1);
    };
    dialog.GetDorhavenImportPage()->applicationInterface.OnBrowse();
    EXPECT_EQ(offered, std::vector<bool>{false});
    EXPECT_EQ(link->text(NwDorhaven::interfaceName), "Line 2");
    EXPECT_EQ(link->text(NwDorhaven::interfacePath), "/A2");
    EXPECT_EQ(link->text(NwDorhaven::syncName), "");
    EXPECT_EQ(dialog.GetDorhavenImportPage()->applicationInterface.text(),
              QStringLiteral("Line 2"));
    // The whole list is compared, so a second login, a further listing or a missing logout fails
    // the test too. The space after "interfaces" belongs to the recorded text.
    EXPECT_EQ(client.calls,
              (Lines{"login https://pdm.example/dorv anna secret", "interfaces ", "logout"}));
    EXPECT_FALSE(link->isLoggedIn());
}

TEST_F(NwDorhavenDialogTest, ChoosingASyncListsTheSyncsOfTheInterfaceOfThePath) {
    client.syncs = {{"S1", "Daily", "", 0}, {"S2", "Weekly", "", 0}};
    // Only the path is set, not the interface's name, so the id in the expected call, A7, can only
    // come from the path without its slash.
    link->setText(NwDorhaven::interfacePath, "/A7");
    CNwDorhavenDialog& dialog = openDialog();
    // If interfaces were offered instead, nothing would be chosen and the sync's name would not
    // become "Daily".
    NwDorhavenDialog::choosers().record = [](const DorhavenAPI::ObjectList&, bool syncs) {
        return syncs ? std::optional<std::size_t>(0) : std::nullopt;
    };
    dialog.GetDorhavenImportPage()->sync.OnBrowse();
    EXPECT_EQ(link->text(NwDorhaven::syncName), "Daily");
    EXPECT_EQ(link->text(NwDorhaven::syncPath), "/S1");
    // Entry 0 is the login, as in the interface test, so the listing is entry 1.
    EXPECT_EQ(client.calls[1], "syncs of A7");
}

TEST_F(NwDorhavenDialogTest, TheDirectoryPickerStartsAtTheResolvedDirectory) {
    TempFolder data;
    CNwDorhavenDialog& dialog = openDialog();
    CNwDorhavenImport& import = *dialog.GetDorhavenImportPage();
    import.directory.setText(QString::fromStdString(data.path().string()));
    QString title;
    QString start;
    // The directory was typed into the page and never applied to the link, so a start at that
    // folder shows that browsing reads the control's current text.
    NwDorhavenDialog::choosers().folder = [&](const QString& shownTitle, const QString& from) {
        title = shownTitle;
        start = from;
        return QStringLiteral("/chosen");
    };
    import.directory.OnBrowse();
    EXPECT_EQ(title.toStdString(), NwDorhavenDialog::directoryTitle);
    EXPECT_EQ(start.toStdString(), data.path().string());
    EXPECT_EQ(import.directory.text(), QStringLiteral("/chosen"));
    EXPECT_TRUE(client.calls.empty()) << "browsing needs no login";
}

TEST_F(NwDorhavenDialogTest, WithoutAWebClientTheTargetFolderIsAPlainText) {
    link->setText(NwDorhaven::targetFolderPath, "/folders/F1");
    link->setText(NwDorhaven::targetFolder, "Results");
    CNwDorhavenExport& page = *openDialog().GetDorhavenExportPage();
    // The path was set before the dialog opened and is empty afterwards: without a web client,
    // opening drops the stored path but keeps the name "Results", which the text field shows.
    EXPECT_EQ(link->text(NwDorhaven::targetFolderPath), "");
    // isHidden tells whether the widget itself was hidden. isVisible would also be false while a
    // parent, such as a page not in front, isn't shown.
    EXPECT_FALSE(page.targetFolder.isHidden());
    EXPECT_TRUE(page.targetFolderChoice.isHidden());
    EXPECT_EQ(page.targetFolder.text(), QStringLiteral("Results"));
}

TEST_F(NwDorhavenDialogTest, WithAWebClientTheInterfaceAndTheTargetFolderAreChosenThere) {
    // This address is what separates this test from the plain text one: with it set, both browse
    // buttons go through the web client.
    link->setText(NwDorhaven::webClientUrl, "https://pdm.example/brdwc");
    link->setText(NwDorhaven::interfaceType, "Plant");
    link->setText(NwDorhaven::interfacePath, "/lines/A1");
    prompt.answer = "secret";
    client.webChoice = "A9";
    CNwDorhavenDialog& dialog = openDialog();
    dialog.GetDorhavenImportPage()->applicationInterface.OnBrowse();
    EXPECT_EQ(link->text(NwDorhaven::interfaceName), "Item A9");
    // The stored path "/lines/A1" is split into the folder "/lines" and the id A1. The choice A9
    // replaces only the id, so the folder stays.
    EXPECT_EQ(link->text(NwDorhaven::interfacePath), "/lines/A9");
    // The call is searched for instead of comparing the whole list, so the calls around it may
    // change without breaking this test.
    EXPECT_NE(
        std::find(client.calls.begin(), client.calls.end(), "choose 2 Plant in /lines from A1"),
        client.calls.end());
    // The same open dialog is used for a second choice. No folder path was stored before, so the
    // result is just "/F3".
    client.webChoice = "F3";
    CNwDorhavenExport& exportPage = *dialog.GetDorhavenExportPage();
    EXPECT_FALSE(exportPage.targetFolderChoice.isHidden());
    exportPage.targetFolderChoice.OnBrowse();
    EXPECT_EQ(link->text(NwDorhaven::targetFolder), "Item F3");
    EXPECT_EQ(link->text(NwDorhaven::targetFolderPath), "/F3");
    EXPECT_EQ(exportPage.targetFolderChoice.text(), QStringLiteral("Item F3"));
}

TEST_F(NwDorhavenDialogTest, TheOpenModelChoicesListTheModelsAnew) {
    client.models = {{"M1", "Plant", "", 0}, {"M2", "Store", "", 0}};
    COpenModelFromDorvDialog dialog;
    // The old entry shows that the list is replaced and not added to.
    dialog.names = {"old"};
    dialog.onlyOwn = true;
    // The user's own models are those of the user the model actions log in as.
    ASSERT_FALSE(DorhavenSettings::store(DorhavenSettings::userValue, "anna"));
    // The user's name still reaches the listing after this, so it is read from what was stored and
    // not from a value held in memory. The second call keeps the settings read here from staying
    // loaded for later tests.
    DorhavenSettings::forget();
    // The dialog is never opened; its choice is passed to the same entry point with the dialog as
    // the object, and the names are written into its member.
    VantrixAPI::Vantrix()->DorhavenAttribute(&dialog, COpenModelFromDorvDialog::choiceOnlyOwn);
    DorhavenSettings::forget();
    EXPECT_EQ(dialog.names, (Lines{"Plant", "Store"}));
    EXPECT_EQ(client.calls, Lines{"models anna"});
}

} // namespace
