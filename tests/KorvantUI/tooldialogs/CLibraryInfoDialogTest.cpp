// "Library Information": the library's fields as the core gives them, read back on OK, and the
// lock of the library changed at once through the core.
#include "KorvantUI/tooldialogs/CLibraryInfoDialog.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/RecordingFacade.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

// Fixture with a recording facade installed in place of the core, so the lock requests the dialog
// sends while it is open can be read back after it closes. The facade is a member, so each test
// begins with an empty record.
class CLibraryInfoDialogTest : public testing::Test {
protected:
    void SetUp() override {
        // A widget needs a running application object, so this comes first. A failed ASSERT in
        // SetUp makes gtest skip the test body.
        ASSERT_TRUE(UiApplication::ensure());
        facade.installInLibrary();
    }
    // Picks the lock requests out of all recorded calls, in the order sent: 1 stands for locking
    // and 0 for unlocking.
    std::vector<long long> locks() const {
        std::vector<long long> sent;
        for (const RecordingFacade::Call& call : facade.calls())
            if (call.operation == "LockLibrary")
                sent.push_back(call.code);
        return sent;
    }
    // Runs the dialog with the steps done once it shows.
    static int run(CLibraryInfoDialog& dialog, std::function<void()> steps) {
        // The timer is queued before DoModal blocks and fires once the dialog's own event loop
        // turns. The steps must therefore end the dialog themselves, or DoModal would not return.
        QTimer::singleShot(0, std::move(steps));
        return dialog.DoModal();
    }

    RecordingFacade facade;
};

TEST_F(CLibraryInfoDialogTest, TheFieldsShowAsGivenAndOkReadsThemBack) {
    CLibraryInfoDialog dialog(nullptr);
    dialog.name = "Belts";
    dialog.version = "1.0";
    dialog.description = "Conveyor belts";
    dialog.alternativePaths = ".Old.Belts\n.Older.Belts";
    dialog.requires3D = true;
    dialog.prohibitAccess = false;
    dialog.existingLibrary = true;
    const int result = run(dialog, [&] {
        EXPECT_EQ(dialog.nameField().text(), "Belts");
        EXPECT_EQ(dialog.descriptionField().toPlainText(), "Conveyor belts");
        EXPECT_EQ(dialog.alternativePathsField().toPlainText(), ".Old.Belts\n.Older.Belts");
        EXPECT_TRUE(dialog.nameField().isEnabled());
        EXPECT_FALSE(dialog.lockBox().isChecked());
        dialog.versionField().selectAll();
        // Keystrokes pass through the field's input handling as a user's would, and the selection
        // makes them replace "1.0". Nine numbers are typed and eight come back, so the last ".9"
        // is lost.
        QTest::keyClicks(&dialog.versionField(), "1.2.3.4.5.6.7.8.9");
        dialog.descriptionField().setPlainText("Belts and rollers");
        dialog.alternativePathsField().setPlainText(".Old.Belts");
        dialog.OnOK();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.version, "1.2.3.4.5.6.7.8");
    // Changes are told field by field: the name was shown but left alone, while the description
    // was replaced.
    EXPECT_FALSE(dialog.hasNameChanged());
    EXPECT_TRUE(dialog.hasDescriptionChanged());
    EXPECT_EQ(dialog.description, "Belts and rollers");
    // The pointer is set because the paths were on show; the next test has them hidden and gets
    // null.
    ASSERT_NE(dialog.getAltPaths(), nullptr);
    EXPECT_STREQ(dialog.getAltPaths(), ".Old.Belts");
    EXPECT_TRUE(dialog.requires3D);
    EXPECT_FALSE(dialog.prohibitAccess);
}

TEST_F(CLibraryInfoDialogTest, HiddenPathsAndAReadOnlyLibraryTakeNothing) {
    CLibraryInfoDialog dialog(nullptr);
    dialog.name = "Belts";
    dialog.hideAlternativePaths = true;
    dialog.readOnly = true;
    run(dialog, [&] {
        // The label and the field are separate controls, so both have to be hidden.
        EXPECT_TRUE(DialogTemplates::findControl(dialog, CLibraryInfoDialog::alternativePathsId)
                        ->isHidden());
        EXPECT_TRUE(
            DialogTemplates::findControl(dialog, CLibraryInfoDialog::alternativePathsLabelId)
                ->isHidden());
        EXPECT_FALSE(dialog.nameField().isEnabled());
        EXPECT_FALSE(dialog.versionField().isEnabled());
        EXPECT_FALSE(dialog.lockBox().isEnabled());
        EXPECT_FALSE(DialogTemplates::findControl(dialog, CLibraryInfoDialog::okId)->isEnabled());
        EXPECT_EQ(dialog.windowTitle(), "Library Information (Read Only)");
        // OK is disabled for a read-only library, which leaves Cancel as the way out.
        dialog.OnCancel();
    });
    // Null, not an empty string, so hidden paths can be told from paths the user emptied.
    EXPECT_EQ(dialog.getAltPaths(), nullptr);
}

TEST_F(CLibraryInfoDialogTest, AStandardLockComesOffWithAWarningAndCancelKeepsTheChange) {
    ScreenPresumed seen;
    CLibraryInfoDialog dialog(nullptr);
    dialog.locked = true;
    dialog.lockedWithoutPassword = true;
    // Both warnings are copied out while their boxes are open and compared after the dialog has
    // closed.
    QString unlockWarning;
    QString keptWarning;
    const int result = run(dialog, [&] {
        EXPECT_FALSE(dialog.nameField().isEnabled());
        // The handler has to be set before the click, because the click does not return until the
        // warning box is closed.
        whenBoxShows([&](QMessageBox& box) {
            unlockWarning = box.text();
            box.accept();
        });
        // No password is asked for.
        dialog.lockBox().click();
        // The unlocking works at once: the fields open up while the dialog is still showing, with
        // no OK needed.
        EXPECT_TRUE(dialog.nameField().isEnabled());
        EXPECT_TRUE(dialog.lockChanged);
        // Cancel cannot take back a lock already sent to the core, so it brings up a second
        // warning, which needs a handler of its own.
        whenBoxShows([&](QMessageBox& box) {
            keptWarning = box.text();
            box.accept();
        });
        dialog.OnCancel();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(unlockWarning.startsWith("You unlocked the library."))
        << unlockWarning.toStdString();
    EXPECT_TRUE(keptWarning.startsWith("You locked or unlocked the library."))
        << keptWarning.toStdString();
    // One request in all, the unlocking. Cancel sends no 1 to lock the library again.
    EXPECT_EQ(locks(), std::vector<long long>{0});
    EXPECT_EQ(facade.lockPasswords, std::vector<std::string>{""});
}

TEST_F(CLibraryInfoDialogTest, LockingAsksThePasswordAndCancelLeavesTheBoxAsItWas) {
    ScreenPresumed seen;
    CLibraryInfoDialog dialog(nullptr);
    run(dialog, [&] {
        // An empty optional plays the user cancelling the password prompt: the box goes back to
        // unchecked and nothing is sent.
        whenPasswordAsked(std::nullopt);
        dialog.lockBox().click();
        EXPECT_FALSE(dialog.lockBox().isChecked());
        EXPECT_TRUE(locks().empty());
        whenPasswordAsked("secret");
        dialog.lockBox().click();
        EXPECT_TRUE(dialog.lockBox().isChecked());
        // Locking disables the fields at once, the reverse of the unlocking above.
        EXPECT_FALSE(dialog.nameField().isEnabled());
        dialog.OnOK();
    });
    // OK does not send the lock a second time; the one request came from the click.
    EXPECT_EQ(locks(), std::vector<long long>{1});
    EXPECT_EQ(facade.lockPasswords, std::vector<std::string>{"secret"});
    EXPECT_TRUE(dialog.lockChanged);
}

} // namespace
