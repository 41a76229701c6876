// "Manage Class Library": one manager at a time with its two pages, and the messages its
// buttons and its check box send to the core.
#include "KorvantUI/tooldialogs/CManageClassLibDialog.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/PropertyList.h"
#include "KorvantUI/tooldialogs/CManageClassLibPage.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/RecordingFacade.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Fixture for a dialog that exists once per process and outlives the call that opens it. That
// shared instance is why a test's leftovers must be cleared before the next test.
class CManageClassLibDialogTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        facade.installInLibrary();
    }
    // Closes a manager the test left open, since the next open would otherwise find it and return
    // null. No event loop runs here, so the deferred deletions are carried out by hand.
    void TearDown() override {
        if (CManageClassLibDialog* open = CManageClassLibDialog::getInstance())
            open->OnCancel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The codes of the library manager messages in the order sent, leaving out the other recorded
    // calls.
    std::vector<long long> messages() const {
        std::vector<long long> sent;
        for (const RecordingFacade::Call& call : facade.calls())
            if (call.operation == "SendLibraryManagerMessage")
                sent.push_back(call.code);
        return sent;
    }
    // Clicks a button by its control id. A failed ASSERT leaves only this helper, not the calling
    // test, and the id is printed to show which button was missing.
    static void click(CManageClassLibDialog& dialog, int id) {
        auto* button = qobject_cast<QAbstractButton*>(DialogTemplates::findControl(dialog, id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }

    RecordingFacade facade;
};

TEST_F(CManageClassLibDialogTest, OneManagerWithItsPagesAndTheLibrariesScanningFirst) {
    // The first argument picks the page: 1 opens at index 0, 2 at index 1, and 0 makes the manager
    // without showing it. The second one sets the check box.
    CManageClassLibDialog* dialog = CManageClassLibDialog::open(1, false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(CManageClassLibDialog::getInstance(), dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Manage Class Library");
    EXPECT_EQ(dialog->minimumSize(), QSize(400, 300));
    ASSERT_EQ(dialog->tabs().count(), 2);
    EXPECT_EQ(dialog->tabs().tabText(0), "Basic Objects");
    EXPECT_EQ(dialog->tabs().tabText(1), "Libraries");
    EXPECT_EQ(dialog->tabs().currentIndex(), 0);
    EXPECT_EQ(dialog->basicObjectsPage().propertyList().tree().headerItem()->text(0), "Object");
    EXPECT_EQ(dialog->librariesPage().propertyList().tree().headerItem()->text(0), "Library");
    EXPECT_EQ(dialog->librariesPage().propertyList().tree().headerItem()->text(1), "Version");
    EXPECT_TRUE(dialog->basicObjectsPage().isPropertyGridShown());
    // The libraries page starts with its scanning text in place of the grid; ShowPropertyGrid
    // below swaps the two.
    EXPECT_FALSE(dialog->librariesPage().isPropertyGridShown());
    auto* scanning = qobject_cast<QLabel*>(
        DialogTemplates::findControl(dialog->librariesPage(), CManageClassLibPage::scanningTextId));
    ASSERT_NE(scanning, nullptr);
    EXPECT_EQ(scanning->text(), "Scanning libraries...");
    // "Update All Libraries" waits for a newer version.
    auto* update = DialogTemplates::findControl(*dialog, CManageClassLibDialog::updateAllId);
    ASSERT_NE(update, nullptr);
    EXPECT_TRUE(update->isHidden());
    dialog->enableButtonUpdateAllLibraries(true);
    EXPECT_TRUE(update->isEnabled());

    dialog->librariesPage().ShowPropertyGrid();
    EXPECT_TRUE(dialog->librariesPage().isPropertyGridShown());
    EXPECT_TRUE(scanning->isHidden());

    // Open already: shown at its libraries, and no second one.
    EXPECT_EQ(CManageClassLibDialog::open(2, false), nullptr);
    // The null above means only that no new manager was made. The open one is still reached
    // through getInstance, and the call has moved it from page 0 to page 1.
    EXPECT_EQ(CManageClassLibDialog::getInstance(), dialog);
    EXPECT_EQ(dialog->tabs().currentIndex(), 1);
}

TEST_F(CManageClassLibDialogTest, TheButtonsSendTheirMessagesAndOkAppliesBeforeClosing) {
    CManageClassLibDialog* dialog = CManageClassLibDialog::open(1, true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->alwaysShowBox().isChecked());
    click(*dialog, CManageClassLibDialog::applyId);
    click(*dialog, CManageClassLibDialog::applyToNewModelsId);
    // The button starts out hidden, so it is enabled before it is clicked.
    dialog->enableButtonUpdateAllLibraries(true);
    click(*dialog, CManageClassLibDialog::updateAllId);
    // Updating turns to the libraries page; the dialog was opened at index 0.
    EXPECT_EQ(dialog->tabs().currentIndex(), 1);
    click(*dialog, CManageClassLibDialog::okId);
    // In click order: 1 from Apply, 2 from applying to new models, 4 from updating all, and 1
    // again because OK applies before it closes. The box kept its opening state, so no 5 follows.
    EXPECT_EQ(messages(), (std::vector<long long>{1, 2, 4, 1}));
    // The instance is given up on closing, before the deferred deletion has run, so a new manager
    // could be opened right away.
    EXPECT_EQ(CManageClassLibDialog::getInstance(), nullptr);
}

TEST_F(CManageClassLibDialogTest, ClosingTellsOfTheCheckBoxOnlyWhenItChangedAndKeepsTheSize) {
    // Two clicks bring the box back to its opening state and one click leaves it changed. The two
    // passes together must therefore send a single 5, from the second.
    for (int clicks : {2, 1}) {
        CManageClassLibDialog* dialog = CManageClassLibDialog::open(1, false);
        ASSERT_NE(dialog, nullptr);
        dialog->resize(640, 480);
        for (int i = 0; i < clicks; ++i)
            QTest::mouseClick(&dialog->alwaysShowBox(), Qt::LeftButton);
        click(*dialog, CManageClassLibDialog::cancelId);
        EXPECT_EQ(CManageClassLibDialog::getInstance(), nullptr);
        // Deletes the closed dialog before the next pass opens another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(messages(), std::vector<long long>{5});
    // Opened hidden with 0, this new instance still takes the size the last one had on closing, so
    // the size is kept outside the dialog.
    CManageClassLibDialog* again = CManageClassLibDialog::open(0, false);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(again->size(), QSize(640, 480));
}

} // namespace
