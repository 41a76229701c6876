// The Dorhaven interface object's dialog: its pages send their buttons' and browse buttons'
// actions, the interface and sync fields take no typing, the password shows masked.
#include "KorvantUI/objectdialogs/CNwDorhavenDialog.h"

#include "KorvantBase/OLObject.h"
#include "KorvantUI/objectdialogs/pages/CNwDorhavenData.h"
#include "KorvantUI/objectdialogs/pages/CNwDorhavenExport.h"
#include "KorvantUI/objectdialogs/pages/CNwDorhavenImport.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Calls = std::vector<RecordingFacade::Call>;

// Drives the Dorhaven dialog with a recording facade in place of the core, so a test sees which
// action codes the dialog would send. SetUp builds the dialog, fetches its three pages and creates
// them, then empties the record; a test works a control and compares the recorded calls with
// sent(). The pages are plain pointers obtained from the dialog, so they are used only while it
// exists.
class CNwDorhavenDialogTest : public testing::Test {
protected:
    void SetUp() override {
        facade.installInLibrary();
        dialog = std::make_unique<CNwDorhavenDialog>(link.getObjLink());
        ASSERT_EQ(dialog->CreateDlg(), 1);
        dialog->show();
        data = dialog->GetDorhavenDataPage();
        import = dialog->GetDorhavenImportPage();
        exportPage = dialog->GetDorhavenExportPage();
        ASSERT_TRUE(data && import && exportPage);
        for (CBasePropertyPage* page :
             std::initializer_list<CBasePropertyPage*>{data, import, exportPage})
            ASSERT_TRUE(page->createPage());
        // Calls recorded while the dialog and its pages were built would otherwise count in the
        // first comparison of a test.
        facade.clearCalls();
    }
    // A whole list with exactly one call, so comparing with it also fails when an action goes out
    // twice or another call comes with it.
    Calls sent(int action) const { return {{"InvokeAttribute", dialog->getObjLink(), action}}; }

    RecordingFacade facade;
    OLObject link;
    // Members are destroyed in reverse order, so the dialog goes before the link and the facade it
    // was built on.
    std::unique_ptr<CNwDorhavenDialog> dialog;
    CNwDorhavenData* data = nullptr;
    CNwDorhavenImport* import = nullptr;
    CNwDorhavenExport* exportPage = nullptr;
};

TEST_F(CNwDorhavenDialogTest, ThePagesAreTheConnectionImportAndExportAndTheUserDefined) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Dorhaven"));
    EXPECT_EQ(data->windowTitle(), QStringLiteral("Connection"));
    EXPECT_EQ(import->windowTitle(), QStringLiteral("Import"));
    EXPECT_EQ(exportPage->windowTitle(), QStringLiteral("Export"));
}

TEST_F(CNwDorhavenDialogTest, EachBrowseButtonSendsItsActionAndNothingElse) {
    struct Case {
        CBrowseButton* field;
        int action;
    };
    // Codes 1 and 6 are missing here because they belong to the start buttons of the import and
    // export pages, tested below.
    for (const Case& c : {Case{&import->applicationInterface, 2}, Case{&import->sync, 3},
                          Case{&import->directory, 4}, Case{&import->styleSheet, 5},
                          Case{&exportPage->targetFolderChoice, 7}}) {
        facade.clearCalls();
        c.field->OnBrowse();
        EXPECT_EQ(facade.calls(), sent(c.action)) << c.action;
    }
}

TEST_F(CNwDorhavenDialogTest, ABrowseMessageOfAnotherFieldSendsNothing) {
    // An id that is not one of the page's browse fields still returns 1, so the return value does
    // not tell whether an action was sent; only the empty record does.
    EXPECT_EQ(import->OnBrowseClicked(0, CNwDorhavenImport::tableId), 1);
    EXPECT_EQ(import->OnBrowseClicked(0, CNwDorhavenExport::targetFolderChoiceId), 1);
    EXPECT_EQ(exportPage->OnBrowseClicked(0, CNwDorhavenImport::directoryId), 1);
    EXPECT_TRUE(facade.calls().empty());
}

TEST_F(CNwDorhavenDialogTest, ImportAndExportSendTheirActions) {
    for (const auto& [page, id, action] :
         {std::tuple<CBasePropertyPage*, int, int>{import, CNwDorhavenImport::importId, 1},
          std::tuple<CBasePropertyPage*, int, int>{exportPage, CNwDorhavenExport::exportId, 6}}) {
        facade.clearCalls();
        QAbstractButton* start = page->button(id);
        ASSERT_NE(start, nullptr) << action;
        QTest::mouseClick(start, Qt::LeftButton);
        EXPECT_EQ(facade.calls(), sent(action)) << action;
    }
}

TEST_F(CNwDorhavenDialogTest, TheInterfaceAndTheSyncCannotBeTypedInto) {
    for (CBrowseButton* field : {&import->applicationInterface, &import->sync}) {
        field->setText(QStringLiteral("Line 1"));
        field->setFocus();
        QTest::keyClicks(field, "xyz");
        EXPECT_EQ(field->text(), QStringLiteral("Line 1"));
        EXPECT_TRUE(field->isReadOnly());
    }
    // The counter-check: the same kind of key events do change the directory field.
    QTest::keyClicks(&import->directory, "data");
    EXPECT_EQ(import->directory.text(), QStringLiteral("data"));
}

TEST_F(CNwDorhavenDialogTest, ThePasswordShowsMaskingCharactersOnly) {
    data->password.setText(QStringLiteral("secret"));
    EXPECT_EQ(data->password.echoMode(), QLineEdit::Password);
    // displayText gives what the field draws, whereas text() would return the password itself.
    EXPECT_NE(data->password.displayText(), QStringLiteral("secret"));
}

} // namespace
