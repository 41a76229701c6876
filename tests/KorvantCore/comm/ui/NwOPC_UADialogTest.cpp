// An OPC UA client object's dialog: the Attributes page shows the server name with its own
// state and the connection, the Statistics page the statistics flag and times; applying sets
// them, a derived object keeps following what it did not change, "Items" opens the groups table
// that Apply then takes over, and closing the dialog drops it.
#include "KorvantCore/comm/ui/NwOPC_UADialog.h"

#include "KorvantCore/comm/NwOPC_UA.h"
#include "KorvantCore/comm/OPCUAItemVisTable.h"
#include "KorvantCore/comm/OpcUaStackBinding.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantUI/objectdialogs/CNwOPCInterfaceDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwOPCInterfaceAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwOPC_UA_Statistics.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/comm/OpcUaStackDouble.h"
#include "tests/KorvantCore/tableedit/TableEditorFixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the client against a double of the OPC UA stack, so connecting and reading work without a
// server. `opened` collects the objects whose dialogs TearDown has to close.
class NwOPC_UADialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The double's state outlives a single test; without the reset, nodes and log entries of
        // an earlier test would still be there.
        OpcUaDouble_Reset();
        // Has to be set before anything activates the client, so that the double is the library
        // that gets loaded.
        OpcUaStackBinding::setLibraryPath(OPCUA_STACK_DOUBLE);
        client = add<NwOPC_UA>("C");
        client->setServerName("opc.tcp://double:4840");
    }
    // Dialogs and their pending deletions go first, then the connection, then the model. The
    // library path is changed last, when no client is using the double any more.
    void TearDown() override {
        // A test may have closed its dialog itself through the close action, so this also runs for
        // objects whose dialog is already gone.
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        client->deactivate();
        ModelTest::TearDown();
        OpcUaStackBinding::setLibraryPath("");
    }
    // Remembers the object as soon as openDialog() returns, before the dialog is checked, so that
    // TearDown closes it even when a later expectation fails.
    CNwOPCInterfaceDialog& open(NwOPC_UA& object) {
        EXPECT_TRUE(object.openDialog(false));
        opened.push_back(&object);
        auto* dialog = dynamic_cast<CNwOPCInterfaceDialog*>(ObjectDialogs::dialogOf(object));
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->attributesPage() && dialog->attributesPage()->isCreated());
        return *dialog;
    }

    NwOPC_UA* client = nullptr;
    std::vector<NwObj*> opened;
};

// Changes one setting on each of two pages and expects a single Apply to store both.
TEST_F(NwOPC_UADialogTest, ThePagesShowTheSettingsAndApplyWhatWasChanged) {
    CNwOPCInterfaceDialog& dialog = open(*client);
    CNwOPCInterfaceAttr& page = *dialog.attributesPage();
    EXPECT_EQ(page.serverName.GetEditFieldUtf8(), "opc.tcp://double:4840");
    EXPECT_TRUE(page.serverName.GetChangeFlag());
    ASSERT_NE(page.activeBox(), nullptr);
    EXPECT_FALSE(page.activeBox()->isChecked());
    CNwOPC_UA_Statistics* statistics = dialog.statisticsPage();
    ASSERT_TRUE(statistics && statistics->isCreated());
    EXPECT_TRUE(statistics->active.GetCheckBox());
    // Nothing has been read yet, so the longest read time shows as zero.
    EXPECT_EQ(statistics->label(CNwOPC_UA_Statistics::longestReadId)->text(),
              QStringLiteral("0.0 ms"));
    page.serverName.SetEditField(u"opc.tcp://plant:4840");
    statistics->active.WriteChBox(false, true);
    ObjectDialogs::invoke(*client, NwOPC_UADialog::actionApply);
    EXPECT_STREQ(client->serverName().getText(), "opc.tcp://plant:4840");
    EXPECT_FALSE(client->statisticsActive());
    // The box for the connection was left unchecked, so applying a new server name must not
    // connect.
    EXPECT_FALSE(client->isActive());
}

// The page shows the inherited name as text, and Apply must not turn that text into a name of the
// object's own. The proof is that a later change of the origin still arrives.
TEST_F(NwOPC_UADialogTest, ADerivedObjectAppliedUnchangedKeepsFollowingItsOrigin) {
    auto* derived = static_cast<NwOPC_UA*>(client->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    CNwOPCInterfaceAttr& page = *open(*derived).attributesPage();
    EXPECT_FALSE(page.serverName.GetChangeFlag());
    ObjectDialogs::invoke(*derived, NwOPC_UADialog::actionApply);
    EXPECT_FALSE(derived->ownsServerName());
    client->setServerName("opc.tcp://later:4840");
    client->propagateToDerivatives();
    EXPECT_STREQ(derived->serverName().getText(), "opc.tcp://later:4840");
}

TEST_F(NwOPC_UADialogTest, CheckingActiveConnectsOnApply) {
    CNwOPCInterfaceAttr& page = *open(*client).attributesPage();
    page.activeBox()->setChecked(true);
    ObjectDialogs::invoke(*client, NwOPC_UADialog::actionApply);
    EXPECT_TRUE(client->isActive());
    // Fills the page from the object again, so the check mark now stands for the connection itself
    // and not just for the click made above.
    ObjectDialogs::invoke(*client, NwOPC_UADialog::actionFill);
    EXPECT_TRUE(page.activeBox()->isChecked());
}

TEST_F(NwOPC_UADialogTest, TheItemsTableLivesUntilTheDialogClosesAndIsAppliedWithIt) {
    // The group is there before the items table is asked for, so it has a row 1 to edit.
    auto& group = *client->groups().emplace_back(std::make_unique<OpcUaItemGroup>(client));
    group.name.assign("Line1");
    open(*client);
    ObjectDialogs::invoke(*client, NwOPC_UADialog::actionItems);
    Table* table = client->existingDialogGroupsTable();
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(table->name(), "Items");
    EXPECT_EQ(table->editMode(), List::editableEditMode);
    TransientObject interval;
    interval.setInteger(750);
    // Column 3 of row 1 is the first group's read interval. The edit stays in the table until
    // Apply carries the 750 into the group.
    table->setCell(3, 1, interval, false);
    ObjectDialogs::invoke(*client, NwOPC_UADialog::actionApply);
    EXPECT_EQ(client->groups().at(0)->readInterval, 750);
    // Closing drops the table, so the pointer fetched above must not be used from here on.
    ObjectDialogs::invoke(*client, NwOPC_UADialog::actionClose);
    EXPECT_EQ(client->existingDialogGroupsTable(), nullptr);
}

// The value view: a table per group whose open editor refreshes the values' texts.
class OpcUaValueViewTest : public NwOPC_UADialogTest {
protected:
    // The nodes and groups are set up before the client is activated. The list windows are
    // replaced afterwards, with the previous ones kept for TearDown.
    void SetUp() override {
        NwOPC_UADialogTest::SetUp();
        // Zero-initialised, so the Boolean node holds false; the refresh test relies on this when
        // it expects the text "false".
        OpcUa_Variant running{};
        running.builtInType = OpcUaType_Boolean;
        OpcUaDouble_SetNode(2, 1, "Run", running, OpcUa_Good);
        OpcUa_Variant level{};
        level.builtInType = OpcUaType_Double;
        level.value.doubleValue = 2.5;
        OpcUaDouble_SetNode(2, 1, "Level", level, OpcUa_Good);
        OpcUaItemGroup& read = group("Read", 0);
        add(read, "Run", "Run");
        add(read, "Level", "Level");
        group("Empty", 0);
        client->activate();
        EXPECT_TRUE(client->isActive());
        previousWindows = ListEditorWindows::installed();
        TableMetrics::install(nullptr);
        ListEditorWindows::install(&windows);
    }
    // Editors are closed while the recording windows are still installed, and before the base
    // class deactivates the client, which drops the value view the editors show.
    void TearDown() override {
        ListEditor::closeAll();
        ListEditorWindows::install(previousWindows);
        NwOPC_UADialogTest::TearDown();
    }
    // Editors open only where boxes may show.
    static ListEditor* openEditor(List& list) {
        // Boxes are allowed just for the opening and switched off again at once, so that a later
        // message cannot stop the test in a modal box.
        CommandLineOptions::setNoMessageBox(false);
        ListEditor* editor = ListEditor::open(list);
        CommandLineOptions::setNoMessageBox(true);
        return editor;
    }
    // The groups are held through unique_ptr, so the returned reference stays valid when further
    // groups are added.
    OpcUaItemGroup& group(const char* name, std::int32_t read) {
        auto& made = *client->groups().emplace_back(std::make_unique<OpcUaItemGroup>(client));
        made.name.assign(name);
        made.namespaceIndex = 2;
        made.readInterval = read;
        return made;
    }
    static void add(OpcUaItemGroup& group, const char* alias, const char* identifier) {
        OpcUaItem& item = group.items.emplace_back();
        item.alias.assign(alias);
        item.identifier = identifier;
    }
    // Rows follow the order in which the groups were made: 1 is "Read", 2 is "Empty". The value
    // view must be open; the result is null when the cell holds no table of this type.
    OPCUAItemVisTable* groupTable(int row) {
        TransientObject cell;
        client->valueView()->getCell(1, row, cell);
        return dynamic_cast<OPCUAItemVisTable*>(cell.getList());
    }
    static std::string text(const List& table, int column, int row) {
        TransientObject cell;
        table.getCell(column, row, cell);
        return cell.getKind() == TransientObject::kindString ? cell.getString() : "<none>";
    }

    RecordingListWindows windows;
    ListEditorWindows* previousWindows = nullptr;
};

// Opens the view through the dialog's action and checks it before any refresh: the aliases are
// already there, the value column is still empty text.
TEST_F(OpcUaValueViewTest, TheViewHasAReadOnlyTableOfAliasesPerGroup) {
    open(*client);
    CommandLineOptions::setNoMessageBox(false);
    ObjectDialogs::invoke(*client, NwOPC_UADialog::actionShowValues);
    CommandLineOptions::setNoMessageBox(true);
    ASSERT_NE(client->valueView(), nullptr);
    EXPECT_STREQ(client->valueView()->name(), "Items");
    OPCUAItemVisTable* read = groupTable(1);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(text(*read, 1, 1), "Run");
    EXPECT_EQ(text(*read, 1, 2), "Level");
    EXPECT_EQ(text(*read, 2, 2), "") << "no value shown yet";
    EXPECT_EQ(read->editMode(), List::readOnlyEditMode);
    ASSERT_NE(groupTable(2), nullptr);
}

// Follows the shared refresh list through opening, closing, reopening and disconnecting. The
// editor of the empty group stays open for the whole first part, so it is seen not to keep the
// timer alive.
TEST_F(OpcUaValueViewTest, OnlyOpenTablesWithItemsKeepTheRefreshTimerRunning) {
    client->openValueView();
    ASSERT_NE(openEditor(*groupTable(2)), nullptr);
    ListEditor* editor = openEditor(*groupTable(1));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(OPCUAItemVisTable::refreshListSize(), 1u) << "a group without items stays out";
    EXPECT_TRUE(OPCUAItemVisTable::refreshTimerRunning());
    editor->close();
    // The close may leave its deletion queued, so it is delivered before the refresh list is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OPCUAItemVisTable::refreshListSize(), 0u);
    EXPECT_FALSE(OPCUAItemVisTable::refreshTimerRunning());
    ASSERT_NE(openEditor(*groupTable(1)), nullptr);
    EXPECT_TRUE(OPCUAItemVisTable::refreshTimerRunning()) << "opening again starts it again";
    // Disconnecting with editors still open must drop the view and stop the timer, or the timer
    // would go on refreshing tables that are gone.
    client->deactivate();
    EXPECT_EQ(client->valueView(), nullptr);
    EXPECT_FALSE(OPCUAItemVisTable::refreshTimerRunning());
}

TEST_F(OpcUaValueViewTest, ARefreshReadsAGroupWithoutReadsAndColoursBooleans) {
    client->openValueView();
    OPCUAItemVisTable& table = *groupTable(1);
    // Empties the log after activation, so the read found below can only come from the refresh.
    OpcUaDouble_ClearLog();
    // The node changes from 2.5 to 0.1 after the client was activated, so the text "0.1" shows
    // that the refresh fetched a new value.
    OpcUa_Variant level{};
    level.builtInType = OpcUaType_Double;
    level.value.doubleValue = 0.1;
    OpcUaDouble_SetNode(2, 1, "Level", level, OpcUa_Good);
    // Called directly, without an open editor or the timer, which keeps the test free of waiting.
    table.refresh();
    EXPECT_NE(std::string(OpcUaDouble_Log()).find("Read maxAge=150 timestamps=3"),
              std::string::npos);
    EXPECT_EQ(text(table, 2, 1), "false");
    EXPECT_EQ(text(table, 2, 2), "0.1");
    // Column 2 of row 1 is the value of "Run", which is false and so must carry the colour for
    // false.
    EXPECT_EQ(table.format()->getAttribute(2, 1, FormatChange::cellFieldColour, false),
              OPCUAItemVisTable::falseColour);
}

} // namespace
