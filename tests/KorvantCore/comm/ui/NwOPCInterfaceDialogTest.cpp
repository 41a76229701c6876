// An OPC DA client object's dialog: it opens on the attributes page with the server name and
// the connection, Apply with Active set reports the failed connect and leaves the box cleared,
// and "Import Items..." brings the chosen symbol list into the item table and the object.
#include "KorvantCore/comm/ui/NwOPCInterfaceDialog.h"

#include "KorvantCore/comm/NwOPCInterface.h"
#include "KorvantCore/comm/OPCItemTable.h"
#include "KorvantCore/comm/OPCItemTypes.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantUI/objectdialogs/CNwOPCInterfaceDialog.h"
#include "KorvantUI/objectdialogs/COPCImportDialog.h"
#include "KorvantUI/objectdialogs/pages/CNwOPCInterfaceAttr.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using Import = COPCImportDialog;

class NwOPCInterfaceDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        client = add<NwOPCInterface>("C");
        client->setServerName(u"Vendor.OPC.1");
        list = (folder / "Press.sdf").string();
        std::ofstream(list) << "\"Start\",\"E 1.0\",\"BOOL\"\n\"Motor\",\"A 4.0\",\"BOOL\"\n";
    }
    void TearDown() override {
        ObjectDialogs::close(*client);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    CNwOPCInterfaceDialog& open() {
        EXPECT_TRUE(client->openDialog(false));
        auto* dialog = dynamic_cast<CNwOPCInterfaceDialog*>(ObjectDialogs::dialogOf(*client));
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->attributesPage() && dialog->attributesPage()->isCreated());
        return *dialog;
    }
    // Answers the file dialog with the list, then the import dialog with the prefix and OK.
    void whenImportDialogsShow() {
        QTimer::singleShot(0, [this] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(files, nullptr) << "no file dialog shows";
            QTimer::singleShot(0, [] {
                auto* import = dynamic_cast<Import*>(CBaseDialog::lastModalDialog());
                ASSERT_NE(import, nullptr) << "no import dialog shows";
                import->edit(Import::connectionId).setText(QStringLiteral("PLC1:"));
                import->edit(Import::callbackId).setText(QStringLiteral("Handler"));
                import->button(Import::okId)->click();
            });
            files->selectFile(QString::fromStdString(list));
            QMetaObject::invokeMethod(files, "accept");
        });
    }

    NwOPCInterface* client = nullptr;
    TempFolder folder;
    std::string list;
};

TEST_F(NwOPCInterfaceDialogTest, TheDialogOpensWithTheServerNameAndTheConnection) {
    CNwOPCInterfaceAttr& page = *open().attributesPage();
    EXPECT_EQ(page.serverName.GetEditFieldUtf8(), "Vendor.OPC.1");
    EXPECT_TRUE(page.serverName.GetChangeFlag());
    ASSERT_NE(page.activeBox(), nullptr);
    EXPECT_FALSE(page.activeBox()->isChecked());
    page.serverName.SetEditField(u"Other.OPC.2");
    page.activeBox()->setChecked(true);
    CommandLineOptions::setNoMessageBox(true);
    ObjectDialogs::invoke(*client, NwOPCInterfaceDialog::actionApply);
    EXPECT_EQ(client->serverName(), u"Other.OPC.2");
    EXPECT_FALSE(client->isConnected());
    EXPECT_FALSE(page.activeBox()->isChecked()) << "the failed connect shows in the box";
    EXPECT_EQ(client->lastError(), "COM is not available on this system.");
}

TEST_F(NwOPCInterfaceDialogTest, ImportItemsReachesTheItemTableAndTheObject) {
    CommandLineOptions::setNoMessageBox(false);
    open();
    whenImportDialogsShow();
    ObjectDialogs::invoke(*client, NwOPCInterfaceDialog::actionImportItems);
    ASSERT_TRUE(client->hasEditingTable());
    Table& table = client->editingTable();
    const std::int32_t row = OPCItemTable::findGroupRow(table, "Press");
    ASSERT_EQ(row, 1);
    EXPECT_EQ(OPCItemTable::groupTableAt(table, row)->lastUsedRow(), 2);
    ASSERT_EQ(client->groups().size(), 1u);
    const OPCGroup& group = client->groups()[0];
    EXPECT_EQ(group.name, "Press");
    ASSERT_EQ(group.items.size(), 2u);
    EXPECT_EQ(group.items[1].itemId, u"PLC1:A4.0");
    EXPECT_EQ(group.items[1].alias, "Motor");
    EXPECT_EQ(group.items[1].dataType, OPCItemTypes::boolean);
    EXPECT_EQ(group.items[1].changedValueControl.getPath().value_or(""), "Handler");
    ObjectDialogs::invoke(*client, NwOPCInterfaceDialog::actionClose);
    EXPECT_FALSE(client->hasEditingTable());
}

} // namespace
