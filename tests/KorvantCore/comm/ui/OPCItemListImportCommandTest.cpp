// "Import Items..." of an OPC DA interface: the symbol list chosen in the file dialog goes into
// the item table with the prefix and method of the import dialog; cancelling either dialog
// imports nothing.
#include "KorvantCore/comm/ui/OPCItemListImportCommand.h"

#include "KorvantCore/comm/OPCItemTable.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantUI/objectdialogs/COPCImportDialog.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using Import = COPCImportDialog;

// The command under test blocks in two modal dialogs, one after the other, so their answers are
// queued on timers before it is called. SetUp prepares an empty item table and a symbol list with
// one input and one output.
class OPCItemListImportCommandTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        CommandLineOptions::setNoMessageBox(false);
        TableColumnSpec(&items, OPCItemTable::groupColumns).apply();
        // The file's base name matters: the import names the group "Press" after it.
        list = (folder / "Press.sdf").string();
        // The stream is a temporary and closes at the end of the statement, so the list is
        // completely on disk before a dialog offers it.
        std::ofstream(list) << "\"Start\",\"E 1.0\",\"BOOL\"\n\"Motor\",\"A 4.0\",\"BOOL\"\n";
    }

    // Answers the file dialog with the list (cancels it when `chooseFile` is false), then the
    // import dialog with the prefix and OK or Cancel.
    void whenDialogsShow(bool chooseFile, int importButton = Import::okId) {
        // A timer of 0 ms fires once the file dialog's own event loop runs, not before. The
        // arguments are captured by value because this method has returned by then.
        QTimer::singleShot(0, [=, this] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(files, nullptr) << "no file dialog shows";
            // Kept so that the test can check the file filters after the dialog is gone.
            offered = files->nameFilters();
            if (!chooseFile) {
                files->reject();
                return;
            }
            // Queued before the file dialog is accepted, so that it fires in the loop of the
            // import dialog that opens next. On cancel it is left out, since no second dialog is
            // expected.
            QTimer::singleShot(0, [=] {
                auto* import = dynamic_cast<Import*>(CBaseDialog::lastModalDialog());
                ASSERT_NE(import, nullptr) << "no import dialog shows";
                import->edit(Import::connectionId).setText(QStringLiteral("PLC1:"));
                import->edit(Import::callbackId).setText(QStringLiteral("Handler"));
                import->button(importButton)->click();
            });
            files->selectFile(QString::fromStdString(list));
            // accept() is protected in QFileDialog, but as a slot it can be called by name.
            QMetaObject::invokeMethod(files, "accept");
        });
    }

    TempFolder folder;
    std::string list;
    QStringList offered;
    Table items{nullptr, List::copyMode};
};

TEST_F(OPCItemListImportCommandTest, TheChosenListGoesIntoTheItemTableWithTheGivenPrefix) {
    whenDialogsShow(true);
    ASSERT_TRUE(OPCItemListImportCommand::run(items));
    EXPECT_EQ(offered, (QStringList{"System Data Format (*.sdf)", "All Files (*.*)"}));
    const std::int32_t row = OPCItemTable::findGroupRow(items, "Press");
    ASSERT_EQ(row, 1);
    List& group = *OPCItemTable::groupTableAt(items, row);
    // One row for each symbol of the list, in the order of the file: "Start" is row 1, "Motor" row
    // 2.
    ASSERT_EQ(group.lastUsedRow(), 2);
    TransientObject cell;
    group.getCell(OPCItemTable::itemIdColumn, 2, cell);
    ASSERT_EQ(cell.getKind(), TransientObject::kindString);
    // The blank in "A 4.0" is dropped and the prefix put in front, giving "PLC1:A4.0".
    EXPECT_STREQ(cell.getString(), "PLC1:A4.0");
    group.getCell(OPCItemTable::controlColumn, 2, cell);
    EXPECT_EQ(cell.getKind(), TransientObject::kindPathVar) << "an output calls the method";
}

TEST_F(OPCItemListImportCommandTest, CancellingEitherDialogImportsNothing) {
    whenDialogsShow(false);
    EXPECT_FALSE(OPCItemListImportCommand::run(items));
    EXPECT_EQ(items.lastUsedRow(), 0);
    // This time the file is accepted and the import dialog cancelled. The same table is used again
    // and has to be still empty.
    whenDialogsShow(true, Import::cancelId);
    EXPECT_FALSE(OPCItemListImportCommand::run(items));
    EXPECT_EQ(items.lastUsedRow(), 0);
}

} // namespace
