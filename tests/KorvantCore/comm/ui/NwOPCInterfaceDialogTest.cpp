// An OPC DA client object's dialog: it opens in the OPC DA form with host and server name, the
// connection and the object's traffic; Apply takes the names back, own or inherited, and with
// Active set reports the failed connect and leaves the box cleared; "..." says why no server
// can be found; "Show Item Values" opens the live value table; and "Import Items..." brings the
// chosen symbol list into the item table and the object.
#include "KorvantCore/comm/ui/NwOPCInterfaceDialog.h"

#include "KorvantCore/comm/NwOPCInterface.h"
#include "KorvantCore/comm/OPCItemTable.h"
#include "KorvantCore/comm/OPCItemTypes.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantUI/objectdialogs/CNwOPCInterfaceDialog.h"
#include "KorvantUI/objectdialogs/COPCImportDialog.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwOPCInterfaceAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwOPCInterfaceIOStatistics.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/tableedit/TableEditorFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/TempFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using Import = COPCImportDialog;

// Gives each test a client "C" with a server name of its own and a symbol list on disk. Tests that
// derive an object store it in `derived`, so that TearDown closes its dialog too.
class NwOPCInterfaceDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        client = add<NwOPCInterface>("C");
        client->setServerName(u"Vendor.OPC.1");
        // The file's stem matters: the import test expects a group called "Press" with one item
        // per line of this list.
        list = (folder / "Press.sdf").string();
        std::ofstream(list) << "\"Start\",\"E 1.0\",\"BOOL\"\n\"Motor\",\"A 4.0\",\"BOOL\"\n";
    }
    // The order counts: the list editors go first, then the dialogs, then whatever Qt still has
    // queued for deletion, and only after that the model the dialogs were opened on.
    void TearDown() override {
        ListEditor::closeAll();
        for (NwOPCInterface* object : {client, derived})
            if (object)
                ObjectDialogs::close(*object);
        // No event loop runs between tests, so deletions requested with deleteLater() would stay
        // pending unless they are delivered here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
        // Several tests switch message boxes off; the setting is global and would otherwise carry
        // over into the next test.
        CommandLineOptions::setNoMessageBox(false);
    }
    // Uses EXPECT rather than ASSERT because gtest's fatal assertions need a function returning
    // void. The pages must already be created, since the tests read their controls straight after
    // opening.
    CNwOPCInterfaceDialog& open(NwOPCInterface& object) {
        EXPECT_TRUE(object.openDialog(false));
        auto* dialog = dynamic_cast<CNwOPCInterfaceDialog*>(ObjectDialogs::dialogOf(object));
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->attributesPage() && dialog->attributesPage()->isCreated());
        return *dialog;
    }
    CNwOPCInterfaceDialog& open() { return open(*client); }
    // Answers the file dialog with the list, then the import dialog with the prefix and OK.
    void whenImportDialogsShow() {
        // Has to be called before the import action, which blocks in modal dialogs. The zero timer
        // cannot fire until the file dialog's own event loop runs, and by then that dialog is the
        // active modal widget.
        QTimer::singleShot(0, [this] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(files, nullptr) << "no file dialog shows";
            // Queued before the file dialog is accepted, so it is waiting when the import dialog
            // starts its loop. A failed ASSERT in here leaves only this lambda, not the test.
            QTimer::singleShot(0, [] {
                auto* import = dynamic_cast<Import*>(CBaseDialog::lastModalDialog());
                ASSERT_NE(import, nullptr) << "no import dialog shows";
                import->edit(Import::connectionId).setText(QStringLiteral("PLC1:"));
                import->edit(Import::callbackId).setText(QStringLiteral("Handler"));
                import->button(Import::okId)->click();
            });
            files->selectFile(QString::fromStdString(list));
            // Invoked by name because QFileDialog::accept() is protected.
            QMetaObject::invokeMethod(files, "accept");
        });
    }

    NwOPCInterface* client = nullptr;
    NwOPCInterface* derived = nullptr;
    TempFolder folder;
    std::string list;
};

// Follows one Apply with a failing connect: the new name must be stored in the object even so,
// while the box returns to the object's real state.
TEST_F(NwOPCInterfaceDialogTest, TheDialogOpensWithTheServerNameAndTheConnection) {
    CNwOPCInterfaceAttr& page = *open().attributesPage();
    EXPECT_EQ(page.serverName.GetEditFieldUtf8(), "Vendor.OPC.1");
    // The flag marks a name as the object's own; SetUp gave the client its name directly, so it
    // inherits nothing.
    EXPECT_TRUE(page.serverName.GetChangeFlag());
    ASSERT_NE(page.activeBox(), nullptr);
    EXPECT_FALSE(page.activeBox()->isChecked());
    page.serverName.SetEditField(u"Other.OPC.2");
    page.activeBox()->setChecked(true);
    // Set before Apply because the connect is bound to fail here, and a modal box would wait for
    // an answer that no one gives.
    CommandLineOptions::setNoMessageBox(true);
    ObjectDialogs::invoke(*client, NwOPCInterfaceDialog::actionApply);
    EXPECT_EQ(client->serverName(), u"Other.OPC.2");
    EXPECT_FALSE(client->isConnected());
    EXPECT_FALSE(page.activeBox()->isChecked()) << "the failed connect shows in the box";
    EXPECT_EQ(client->lastError(), "COM is not available on this system.");
}

// Pins the order of the pages as well as their number, and that the host field and the browse
// button are visible in this form of the dialog.
TEST_F(NwOPCInterfaceDialogTest, TheDialogHasTheOpcDaPagesAndFields) {
    client->setHostName(u"plant-pc");
    CNwOPCInterfaceDialog& dialog = open();
    EXPECT_TRUE(dialog.classicOpc);
    ASSERT_EQ(dialog.GetPageCount(), 3);
    EXPECT_EQ(dialog.GetPage(0), dialog.attributesPage());
    EXPECT_EQ(dialog.GetPage(1), dialog.ioStatisticsPage());
    EXPECT_EQ(dialog.GetPage(2), dialog.GetCustomAttrPage());
    EXPECT_EQ(dialog.statisticsPage(), nullptr) << "no OPC UA statistics";
    CNwOPCInterfaceAttr& page = *dialog.attributesPage();
    EXPECT_FALSE(page.hostName.isHidden());
    EXPECT_FALSE(page.browseServersButton()->isHidden());
    EXPECT_EQ(page.hostName.GetEditFieldUtf8(), "plant-pc");
    EXPECT_TRUE(page.hostName.GetChangeFlag());
}

// Runs inheritance both ways: the derived object first shows both names as inherited, then takes
// over just the host name, and later changes of the origin must reach only the server name.
TEST_F(NwOPCInterfaceDialogTest, ApplyTakesOwnAndInheritedNamesBack) {
    client->setHostName(u"plant-pc");
    derived = static_cast<NwOPCInterface*>(client->cloneObject(NwObj::modeDerive));
    place(derived, "D");
    CNwOPCInterfaceAttr& page = *open(*derived).attributesPage();
    EXPECT_EQ(page.hostName.GetEditFieldUtf8(), "plant-pc");
    EXPECT_FALSE(page.hostName.GetChangeFlag()) << "inherited";
    EXPECT_FALSE(page.serverName.GetChangeFlag()) << "inherited";
    // The flag turns the field from inherited to own. The server name's flag stays clear, so Apply
    // must leave that name inherited although its text is in the page too.
    page.hostName.SetChangeFlag(true);
    page.hostName.SetEditField(u"line-pc");
    ObjectDialogs::invoke(*derived, NwOPCInterfaceDialog::actionApply);
    EXPECT_EQ(derived->hostName(), u"line-pc");
    EXPECT_EQ(derived->serverName(), u"Vendor.OPC.1");
    // An exact comparison, so a server name wrongly marked as own would fail here even though its
    // text is still the same.
    EXPECT_EQ(derived->ownMarks(), NwOPCInterface::ownHostName);
    client->setServerName(u"Vendor.OPC.2");
    client->setHostName(u"other-pc");
    // Setting the names on the origin is followed by this explicit step, which carries them to the
    // derived object; "Vendor.OPC.2" arrives, "other-pc" does not.
    client->propagateToDerivatives();
    EXPECT_EQ(derived->serverName(), u"Vendor.OPC.2") << "the inherited name follows";
    EXPECT_EQ(derived->hostName(), u"line-pc") << "the own name stays";
}

TEST_F(NwOPCInterfaceDialogTest, BrowsingForServersSaysWhyNoneCanBeFound) {
    CNwOPCInterfaceAttr& page = *open().attributesPage();
    // A leftover entry shows that a failed search empties the list instead of leaving old servers
    // to choose from.
    page.serverList()->addItem(QStringLiteral("stale"));
    CommandLineOptions::setNoMessageBox(true);
    // Must exist before the click, as the failure text is looked for in what it has recorded.
    ConsoleRecorder console;
    page.browseServersButton()->click();
    EXPECT_NE(console.output.find("Finding the OPC servers failed:\n"
                                  "COM is not available on this system."),
              std::string::npos)
        << console.output;
    EXPECT_EQ(page.serverList()->count(), 0) << "no list is made up";
    // With nothing to choose from, the list stays hidden and the edit field keeps its place and
    // its text.
    EXPECT_TRUE(page.serverList()->isHidden());
    EXPECT_FALSE(page.serverName.isHidden());
    EXPECT_EQ(page.serverName.GetEditFieldUtf8(), "Vendor.OPC.1");
}

TEST_F(NwOPCInterfaceDialogTest, TheStatisticsPageShowsTheObjectsTraffic) {
    using Statistics = CNwOPCInterfaceIOStatistics;
    constexpr std::int64_t second = OPCTraffic::ticksPerSecond;
    // The counts come first, then the times in ticks: 3/2 of a second must show as "1.5" and 1/8
    // as "0.125". The seven values all differ, so two swapped fields cannot go unnoticed.
    client->traffic() = {7, 3, 5, second * 3 / 2, second / 4, 2 * second, second / 8};
    Statistics* page = open().ioStatisticsPage();
    ASSERT_TRUE(page && page->isCreated());
    const std::vector<std::pair<int, const char*>> shown = {
        {Statistics::valueChangesId, "7"},
        {Statistics::readsId, "3"},
        {Statistics::writesId, "5"},
        {Statistics::singleReadTimeId, "1.5"},
        {Statistics::singleWriteTimeId, "0.25"},
        {Statistics::multipleWriteTimeId, "2"},
        {Statistics::multipleReadTimeId, "0.125"}};
    for (const auto& [id, text] : shown) {
        ASSERT_NE(page->value(id), nullptr) << id;
        EXPECT_EQ(page->value(id)->text().toStdString(), text) << id;
    }
}

TEST_F(NwOPCInterfaceDialogTest, ShowItemValuesOpensTheLiveValueTable) {
    OPCGroup& group = client->groups().emplace_back();
    group.name = "Line1";
    OPCItem& item = group.items.emplace_back();
    item.itemId = u"PLC1:E 1.0";
    item.dataType = OPCItemTypes::boolean;
    RecordingListWindows windows;
    // The installed windows are global, so the previous ones are kept and put back at the end;
    // `windows` is a local that must not stay installed once the test returns.
    ListEditorWindows* previous = ListEditorWindows::installed();
    TableMetrics::install(nullptr);
    ListEditorWindows::install(&windows);
    // Editors open only where boxes may show.
    CommandLineOptions::setNoMessageBox(false);
    open();
    ObjectDialogs::invoke(*client, NwOPCInterfaceDialog::actionShowValues);
    ASSERT_TRUE(client->hasLiveValueTable());
    Table& live = client->liveValueTable();
    EXPECT_NE(ListEditor::findForList(&live), nullptr);
    EXPECT_EQ(windows.places.size(), 1u);
    // The client's single group stands in row 1, the first row of the table.
    EXPECT_EQ(OPCItemTable::findGroupRow(live, "Line1"), 1);
    EXPECT_FALSE(client->hasEditingTable()) << "the values are not the table being edited";
    // Closes the editor while the recording windows it was opened with are still installed and
    // alive.
    ListEditor::closeAll();
    ListEditorWindows::install(previous);
}

// Takes the import from the file dialog to the object: the same two symbols must arrive both in
// the table being edited and in the client's groups.
TEST_F(NwOPCInterfaceDialogTest, ImportItemsReachesTheItemTableAndTheObject) {
    CommandLineOptions::setNoMessageBox(false);
    open();
    // The answers are queued first, because the next call does not return until both dialogs have
    // been dealt with.
    whenImportDialogsShow();
    ObjectDialogs::invoke(*client, NwOPCInterfaceDialog::actionImportItems);
    ASSERT_TRUE(client->hasEditingTable());
    Table& table = client->editingTable();
    const std::int32_t row = OPCItemTable::findGroupRow(table, "Press");
    ASSERT_EQ(row, 1);
    // Two lines in the list make two used rows in the group's own table.
    EXPECT_EQ(OPCItemTable::groupTableAt(table, row)->lastUsedRow(), 2);
    ASSERT_EQ(client->groups().size(), 1u);
    const OPCGroup& group = client->groups()[0];
    EXPECT_EQ(group.name, "Press");
    ASSERT_EQ(group.items.size(), 2u);
    // "A 4.0" from the file loses its blank and gains the prefix typed into the import dialog,
    // giving "PLC1:A4.0".
    EXPECT_EQ(group.items[1].itemId, u"PLC1:A4.0");
    EXPECT_EQ(group.items[1].alias, "Motor");
    EXPECT_EQ(group.items[1].dataType, OPCItemTypes::boolean);
    EXPECT_EQ(group.items[1].changedValueControl.getPath().value_or(""), "Handler");
    // The table being edited belongs to the dialog session, so closing drops it, while the groups
    // checked above were already in the object.
    ObjectDialogs::invoke(*client, NwOPCInterfaceDialog::actionClose);
    EXPECT_FALSE(client->hasEditingTable());
}

} // namespace
