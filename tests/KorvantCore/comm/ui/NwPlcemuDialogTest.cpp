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
#include "KorvantUI/objectdialogs/CNwPlcemuDialog.h"
#include "KorvantUI/objectdialogs/pages/CPlcemuAttribute.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class NwPlcemuDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        plcemu = add<NwPlcemu>("P");
    }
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
    EXPECT_FALSE(dialog.activeButton()->isEnabled());
    plcemu->setInstanceName(u"PLC1");
    ObjectDialogs::invoke(*plcemu, NwPlcemuDialog::actionFill);
    EXPECT_TRUE(dialog.activeButton()->isEnabled());
}

TEST_F(NwPlcemuDialogTest, ApplyingStoresWhatWasTypedAndFollowsTheCheckBox) {
    CNwPlcemuDialog& dialog = open();
    CPlcemuAttribute& page = *dialog.GetAttributePage();
    page.instanceName()->setText(QString(90, QLatin1Char('n')));
    page.remote()->setText(QStringLiteral("192.168.0.10:50000"));
    page.interval()->setText(QStringLiteral("250"));
    dialog.activeButton()->setChecked(true);
    ObjectDialogs::invoke(*plcemu, NwPlcemuDialog::actionApply);
    EXPECT_EQ(plcemu->instanceName(), std::u16string(79, u'n'));
    EXPECT_EQ(NwPlcemu::formatRemote(plcemu->remote()), "192.168.0.10:50000");
    EXPECT_EQ(plcemu->interval(), 250u);
    // No such instance is registered: the connection fails and the object stays inactive.
    EXPECT_FALSE(plcemu->isConnected());
    EXPECT_TRUE(PlcemuCouplings::active().empty());
}

TEST_F(NwPlcemuDialogTest, AnItemsTableChangedInItsEditorIsAppliedAsTheConfiguration) {
    open();
    ObjectDialogs::invoke(*plcemu, CPlcemuAttribute::openItems);
    ASSERT_TRUE(plcemu->hasItemsTable());
    Table& table = plcemu->itemsTable(false);
    EXPECT_EQ(table.lastUsedRow(), 0);
    // As the editor leaves a new group with one item.
    TransientObject cell;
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
    nested.setOwnershipFlag(List::modifiedInEditorFlag, true);
    cell.setOwnedObject(TransientObject::kindListVar, holder, true);
    table.setCell(1, 1, cell, false);
    cell.setString("PLC Out");
    table.setCell(2, 1, cell, false);
    ObjectDialogs::invoke(*plcemu, NwPlcemuDialog::actionApply);
    ASSERT_EQ(plcemu->groups().size(), 1u);
    EXPECT_EQ(std::string(plcemu->groups()[0]->name.getText()), "G");
    EXPECT_EQ(plcemu->groups()[0]->direction, 0);
    EXPECT_FALSE(plcemu->itemsTableModified());
    ObjectDialogs::invoke(*plcemu, ObjectDialogs::actionClose);
    EXPECT_FALSE(plcemu->hasItemsTable());
}

} // namespace
