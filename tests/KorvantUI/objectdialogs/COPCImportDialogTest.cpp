// The settings of an item list import: both texts start empty, OK hands them over as UTF-8,
// Cancel leaves the caller's texts alone whatever was typed.
#include "KorvantUI/objectdialogs/COPCImportDialog.h"

#include "KorvantUI/objectdialogs/pages/CNwOPCInterfaceAttr.h"
#include "platform/ui/UiApplication.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

using Import = COPCImportDialog;

class COPCImportDialogTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(UiApplication::ensure()); }
};

// While the import's dialog runs: checks that it starts empty, types both texts and ends it
// with the button.
void typeAndEnd(const QString& connection, const QString& callback, int buttonId) {
    QTimer::singleShot(0, [=] {
        auto* dialog = dynamic_cast<Import*>(CBaseDialog::lastModalDialog());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("OPC Import Settings"));
        EXPECT_TRUE(dialog->edit(Import::connectionId).text().isEmpty());
        EXPECT_TRUE(dialog->edit(Import::callbackId).text().isEmpty());
        // insert, as QTest types ASCII keys only
        dialog->edit(Import::connectionId).insert(connection);
        dialog->edit(Import::callbackId).insert(callback);
        QTest::mouseClick(dialog->button(buttonId), Qt::LeftButton);
    });
}

TEST_F(COPCImportDialogTest, OkHandsBothTextsOverAsUtf8) {
    std::string connection = "old prefix";
    std::string callback = "old method";
    typeAndEnd(QStringLiteral("PLC1:"), QStringLiteral("*.Größe"), Import::okId);
    EXPECT_TRUE(CNwOPCInterfaceAttr::importClassicItems(connection, callback));
    EXPECT_EQ(connection, "PLC1:");
    EXPECT_EQ(callback, "*.Gr\xC3\xB6\xC3\x9F"
                        "e");
}

TEST_F(COPCImportDialogTest, CancelLeavesTheTextsUnchangedEvenAfterTyping) {
    std::string connection = "old prefix";
    std::string callback = "old method";
    typeAndEnd(QStringLiteral("PLC1:"), QStringLiteral("*.onChange"), Import::cancelId);
    EXPECT_FALSE(CNwOPCInterfaceAttr::importClassicItems(connection, callback));
    EXPECT_EQ(connection, "old prefix");
    EXPECT_EQ(callback, "old method");
}

TEST_F(COPCImportDialogTest, OkWithEmptyFieldsGivesEmptyTexts) {
    Import dialog;
    QTimer::singleShot(0, [&] { QTest::mouseClick(dialog.button(Import::okId), Qt::LeftButton); });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_TRUE(dialog.connection().empty());
    EXPECT_TRUE(dialog.callback().empty());
}

} // namespace
