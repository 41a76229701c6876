// Locks of the windows around modal work: a lock inside a modal state keeps the windows it
// disabled, so that its end enables exactly those.
#include "KorvantCore/startup/ui/WindowLocks.h"

#include "platform/ui/UiApplication.h"

#include <QDialog>
#include <QMainWindow>

#include <gtest/gtest.h>

namespace {

class WindowLocksTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        main.show();
        dialog.show();
        tool.show();
    }

    QMainWindow main;
    QDialog dialog;
    QWidget tool; // neither main window nor dialog: never locked
};

TEST_F(WindowLocksTest, AFirstLockRecordsNothingAndItsEndEnablesEveryWindow) {
    EXPECT_EQ(WindowLocks::lock(&main), 0);
    EXPECT_FALSE(main.isEnabled());
    EXPECT_FALSE(dialog.isEnabled());
    EXPECT_TRUE(tool.isEnabled());
    WindowLocks::unlock(0, nullptr);
    EXPECT_TRUE(main.isEnabled());
    EXPECT_TRUE(dialog.isEnabled());
}

TEST_F(WindowLocksTest, ALockInsideAModalStateEnablesOnlyWhatItDisabled) {
    ASSERT_EQ(WindowLocks::lock(&main), 0);
    QDialog modal;
    modal.show(); // the modal dialog, shown while the others are locked
    int level = WindowLocks::lock(&main);
    EXPECT_EQ(level, 1);
    EXPECT_FALSE(modal.isEnabled());
    WindowLocks::unlock(level, nullptr);
    EXPECT_TRUE(modal.isEnabled());
    EXPECT_FALSE(main.isEnabled()) << "the outer lock still holds";
    EXPECT_FALSE(dialog.isEnabled());
    WindowLocks::unlock(0, nullptr);
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(WindowLocksTest, AClosingWindowThatALockRecordedEnablesNothing) {
    ASSERT_EQ(WindowLocks::lock(&main), 0);
    QDialog modal;
    modal.show();
    int outer = WindowLocks::lock(&main);
    ASSERT_EQ(outer, 1);
    QDialog inner;
    inner.show();
    int level = WindowLocks::lock(&main);
    ASSERT_EQ(level, 2);
    // The recorded modal dialog closes while the inner lock ends: the outer lock takes over
    // the inner one's windows instead of enabling them.
    WindowLocks::unlock(level, &modal);
    EXPECT_FALSE(inner.isEnabled());
    WindowLocks::unlock(outer, nullptr);
    EXPECT_TRUE(inner.isEnabled());
    WindowLocks::unlock(0, nullptr);
}

} // namespace
