// An OPC UA client object's dialog: the Attributes page shows the server name with its own
// state and the connection, the Statistics page the statistics flag and times; applying sets
// them, a derived object keeps following what it did not change, "Items" opens the groups table
// that Apply then takes over, and closing the dialog drops it.
#include "KorvantCore/comm/ui/NwOPC_UADialog.h"

#include "KorvantCore/comm/NwOPC_UA.h"
#include "KorvantCore/comm/OpcUaStackBinding.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantUI/objectdialogs/CNwOPCInterfaceDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwOPCInterfaceAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwOPC_UA_Statistics.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/comm/OpcUaStackDouble.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include <gtest/gtest.h>

#include <vector>

namespace {

class NwOPC_UADialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        OpcUaDouble_Reset();
        OpcUaStackBinding::setLibraryPath(OPCUA_STACK_DOUBLE);
        client = add<NwOPC_UA>("C");
        client->setServerName("opc.tcp://double:4840");
    }
    void TearDown() override {
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        client->deactivate();
        ModelTest::TearDown();
        OpcUaStackBinding::setLibraryPath("");
    }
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
    EXPECT_EQ(statistics->label(CNwOPC_UA_Statistics::longestReadId)->text(),
              QStringLiteral("0.0 ms"));
    page.serverName.SetEditField(u"opc.tcp://plant:4840");
    statistics->active.WriteChBox(false, true);
    ObjectDialogs::invoke(*client, NwOPC_UADialog::actionApply);
    EXPECT_STREQ(client->serverName().getText(), "opc.tcp://plant:4840");
    EXPECT_FALSE(client->statisticsActive());
    EXPECT_FALSE(client->isActive());
}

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
    ObjectDialogs::invoke(*client, NwOPC_UADialog::actionFill);
    EXPECT_TRUE(page.activeBox()->isChecked());
}

TEST_F(NwOPC_UADialogTest, TheItemsTableLivesUntilTheDialogClosesAndIsAppliedWithIt) {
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
    table->setCell(3, 1, interval, false);
    ObjectDialogs::invoke(*client, NwOPC_UADialog::actionApply);
    EXPECT_EQ(client->groups().at(0)->readInterval, 750);
    ObjectDialogs::invoke(*client, NwOPC_UADialog::actionClose);
    EXPECT_EQ(client->existingDialogGroupsTable(), nullptr);
}

} // namespace
