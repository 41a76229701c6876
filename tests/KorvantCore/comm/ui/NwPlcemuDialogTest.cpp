// A PLC emulator coupling's dialog: the page shows the instance name, the remote runtime
// manager and the interval, the check box the connection; applying stores what was typed and
// connects or disconnects by the check box.
#include "KorvantCore/comm/ui/NwPlcemuDialog.h"

#include "KorvantCore/comm/NwPlcemu.h"
#include "KorvantCore/comm/PlcemuCouplings.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantUI/objectdialogs/CNwPlcemuDialog.h"
#include "KorvantUI/objectdialogs/pages/CPlcemuAttribute.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/comm/PlcemuDouble.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Each test gets a coupling named "P" with no instance name and works on it through the dialog,
// the configuration table or the value table. Settings go from page to object with actionApply and
// from object to page with actionFill.
class NwPlcemuDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        plcemu = add<NwPlcemu>("P");
    }
    // The dialog goes first, with its queued deletions, then the connection, and the model last,
    // since both depend on the object in it.
    void TearDown() override {
        ObjectDialogs::close(*plcemu);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        plcemu->deactivate();
        ModelTest::TearDown();
    }
    CNwPlcemuDialog& open() {
        EXPECT_TRUE(plcemu->openDialog(false));
        auto* dialog = dynamic_cast<CNwPlcemuDialog*>(ObjectDialogs::dialogOf(*plcemu));
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->GetAttributePage() && dialog->GetAttributePage()->isCreated());
        return *dialog;
    }

    NwPlcemu* plcemu = nullptr;
};

TEST_F(NwPlcemuDialogTest, ThePageShowsTheSettingsAndTheCheckBoxNeedsAnInstanceName) {
    plcemu->setRemote(NwPlcemu::parseRemote("10.0.0.1:5000"));
    plcemu->setInterval(100);
    CNwPlcemuDialog& dialog = open();
    CPlcemuAttribute& page = *dialog.GetAttributePage();
    EXPECT_EQ(page.instanceName()->text(), QString());
    EXPECT_EQ(page.remote()->text(), QStringLiteral("10.0.0.1:5000"));
    EXPECT_EQ(page.interval()->text(), QStringLiteral("100"));
    EXPECT_FALSE(dialog.activeButton()->isChecked());
    // Without an instance name there is nothing to connect to, so the box is disabled and not
    // merely clear.
    EXPECT_FALSE(dialog.activeButton()->isEnabled());
    plcemu->setInstanceName(u"PLC1");
    // The name was set on the object behind the open page, so the dialog has to be filled again
    // before the box can follow it.
    ObjectDialogs::invoke(*plcemu, NwPlcemuDialog::actionFill);
    EXPECT_TRUE(dialog.activeButton()->isEnabled());
}

TEST_F(NwPlcemuDialogTest, ApplyingStoresWhatWasTypedAndFollowsTheCheckBox) {
    CNwPlcemuDialog& dialog = open();
    CPlcemuAttribute& page = *dialog.GetAttributePage();
    // Longer than the object keeps: of the 90 characters typed, the first 79 are stored.
    page.instanceName()->setText(QString(90, QLatin1Char('n')));
    page.remote()->setText(QStringLiteral("192.168.0.10:50000"));
    page.interval()->setText(QStringLiteral("250"));
    // setChecked also works on a disabled button, so this step does not depend on typing a name
    // having enabled the box.
    dialog.activeButton()->setChecked(true);
    ObjectDialogs::invoke(*plcemu, NwPlcemuDialog::actionApply);
    EXPECT_EQ(plcemu->instanceName(), std::u16string(79, u'n'));
    EXPECT_EQ(NwPlcemu::formatRemote(plcemu->remote()), "192.168.0.10:50000");
    EXPECT_EQ(plcemu->interval(), 250u);
    // No such instance is registered: the connection fails and the object stays inactive.
    EXPECT_FALSE(plcemu->isConnected());
    // A failed connection must not leave the coupling in the list of active ones either.
    EXPECT_TRUE(PlcemuCouplings::active().empty());
}

TEST_F(NwPlcemuDialogTest, AnItemsTableChangedInItsEditorIsAppliedAsTheConfiguration) {
    open();
    // The command creates the items table, which the object then keeps. It starts empty, and its
    // rows count from 1, so a last used row of 0 means no groups.
    ObjectDialogs::invoke(*plcemu, CPlcemuAttribute::openItems);
    ASSERT_TRUE(plcemu->hasItemsTable());
    Table& table = plcemu->itemsTable(false);
    EXPECT_EQ(table.lastUsedRow(), 0);
    // As the editor leaves a new group with one item.
    TransientObject cell;
    // A group is one row of the outer table: a list variable holding the nested table of items in
    // column 1 and the direction in column 2. The holder is handed to the cell as an owned object
    // below, and the test does not delete it.
    ListVar* holder = ListVar::withNewList(ldtTable, "G");
    auto& nested = static_cast<Table&>(*holder->list());
    nested.setName("G");
    nested.setDimensions(4, 10);
    for (std::int32_t c = 1; c <= 4; ++c)
        nested.setColumnDataType(c, ldtString);
    cell.setString("DB.Speed");
    nested.setCell(1, 1, cell, false);
    cell.setString("speed");
    nested.setCell(3, 1, cell, false);
    // The mark goes on the nested table, as an edit made there would leave it. After applying,
    // itemsTableModified() has to answer false again.
    nested.setOwnershipFlag(List::modifiedInEditorFlag, true);
    cell.setOwnedObject(TransientObject::kindListVar, holder, true);
    table.setCell(1, 1, cell, false);
    cell.setString("PLC Out");
    table.setCell(2, 1, cell, false);
    ObjectDialogs::invoke(*plcemu, NwPlcemuDialog::actionApply);
    ASSERT_EQ(plcemu->groups().size(), 1u);
    EXPECT_EQ(std::string(plcemu->groups()[0]->name.getText()), "G");
    // "PLC Out" in column 2 is stored as direction 0.
    EXPECT_EQ(plcemu->groups()[0]->direction, 0);
    EXPECT_FALSE(plcemu->itemsTableModified());
    ObjectDialogs::invoke(*plcemu, ObjectDialogs::actionClose);
    // The table lives as long as the dialog, while the groups applied from it stay with the
    // object.
    EXPECT_FALSE(plcemu->hasItemsTable());
}

// The text of a cell, "" for none.
std::string cellText(const List& list, std::int32_t column, std::int32_t row) {
    TransientObject cell;
    list.getCell(column, row, cell);
    // A cell of another kind, such as a number, also gives "". Comparing with "true" or "false"
    // therefore checks the kind of the cell too.
    return cell.getKind() == TransientObject::kindString ? cell.getString() : "";
}

// Events run until the condition holds, for at most two seconds.
template <class Condition> bool eventually(Condition condition) {
    // Forty rounds of 50 ms make the two seconds. The condition is tested before each round, so
    // one that already holds costs no waiting.
    for (int round = 0; round < 40 && !condition(); ++round) {
        // A loop of its own lets the application's timers fire during the wait, which the refresh
        // of the value table depends on.
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return condition();
}

// Runs a coupling against the emulator double: one tag is configured through setItems, the
// connection is made, and the value table is opened in an editor. A changed value has to reach the
// table by the timer, and the timer has to stop once the editor is gone.
TEST_F(NwPlcemuDialogTest, TheValueTableIsRefreshedWhileAnEditorShowsIt) {
    std::string failure;
    PlcemuDoubleState* emulator = plcemuDoubleState(failure);
    ASSERT_NE(emulator, nullptr) << failure;
    *emulator = PlcemuDoubleState{};
    PlcemuDoubleState::Instance& plc = emulator->add(7, u"PLC1");
    plc.state = PlcemuApi::stateRunning;
    plc.tags = {PlcemuDoubleState::tag(u"Flag", 3, 2, 8, 3)};
    plc.values[u"Flag"] = 1;
    plcemu->setInstanceName(u"PLC1");
    std::unique_ptr<Table> table(Table::createEmpty());
    // The coupling has no groups yet, so this call is there for the table's layout. The group is
    // then written into row 1, and setItems takes the result back.
    plcemu->getItems(*table, false);
    ListVar* holder = ListVar::withNewList(ldtTable, "O");
    auto& nested = static_cast<Table&>(*holder->list());
    nested.setName("O");
    nested.setDimensions(4, 10);
    for (std::int32_t c = 1; c <= 4; ++c)
        nested.setColumnDataType(c, ldtString);
    TransientObject cell;
    cell.setString("Flag");
    nested.setCell(1, 1, cell, false);
    cell.setString("flag");
    nested.setCell(3, 1, cell, false);
    cell.setOwnedObject(TransientObject::kindListVar, holder, true);
    table->setCell(1, 1, cell, false);
    cell.setString("PLC Out");
    table->setCell(2, 1, cell, false);
    TransientObject result;
    ASSERT_EQ(plcemu->setItems(*table, result), 1);
    // Has to succeed before the value table is opened, because the exchange further down works on
    // the connected instance.
    ASSERT_TRUE(plcemu->activate(nullptr));

    // Table windows show only with message boxes on and a main window to hold them.
    const bool boxesOff = CommandLineOptions::noMessageBox();
    CommandLineOptions::setNoMessageBox(false);
    DialogIF::Initialize(VantrixAPI::Vantrix());
    EditorShell shell;
    DialogIF::setShellServices(&shell);
    // Destroyed before the shell, which is declared above it, so the editors close while their
    // main window still exists. The message box setting goes back to what it was before this test.
    struct Restore {
        bool boxesOff;
        ~Restore() {
            ListEditor::closeAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            DialogIF::setShellServices(nullptr);
            CommandLineOptions::setNoMessageBox(boxesOff);
        }
    } restore{boxesOff};
    plcemu->dialogCommand(NwPlcemu::showValuesCommand);
    Table* values = plcemu->valueTableIfAny();
    ASSERT_NE(values, nullptr);
    ASSERT_NE(ListEditor::findForList(values), nullptr);
    // The timer is a child of the application and is found by its object name, so renaming it
    // makes this lookup return null.
    auto* timer = QCoreApplication::instance()->findChild<QTimer*>("plcemuValueViewTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    values->getCell(1, 1, cell);
    // The refresh has to write into this same nested list. If it put a new list into the cell, the
    // reference polled below would no longer show the change.
    List& group = *cell.getList();
    EXPECT_EQ(cellText(group, 2, 1), "true");
    plc.values[u"Flag"] = 0;
    // The exchange brings the double's new value into the coupling at once. The table gets it
    // later, at the timer's next turn, hence the wait.
    plcemu->groups()[0]->exchange(*plcemu->instance());
    EXPECT_TRUE(eventually([&] { return cellText(group, 2, 1) == "false"; }));

    // Nobody stops the timer directly: it has to notice by itself that no editor shows the table
    // any more.
    ListEditor::discard(ListEditor::findForList(values));
    EXPECT_TRUE(eventually([&] { return !timer->isActive(); }));
}

} // namespace
