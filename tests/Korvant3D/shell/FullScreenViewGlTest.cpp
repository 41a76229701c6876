// The full-screen display of a 3D view: Space in the view window shows the view in a borderless
// window over the whole screen, which takes the same input, and Escape or Space brings it back.
#include "Korvant3D/shell/FullScreenView.h"
#include "tests/Korvant3D/shell/ViewWindowFixture.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Sends keys and clicks through QTest to the view window or its full-screen window and checks the
// one OptView that both show. Starting the display resizes that view to the screen, and ending it
// gives back the old size. The full-screen widget is dropped by the view window at once but
// deleted by a posted event, so tests that end the display run deleteLeftWindows() afterwards.
class FullScreenViewTest : public ViewWindowTest {
protected:
    static void deleteLeftWindows() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(FullScreenViewTest, SpaceShowsTheViewOverTheWholeScreenAndEscapeBringsItBack) {
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    QTest::keyClick(&window, Qt::Key_Space);
    ASSERT_TRUE(view.isFullScreen());
    FullScreenView* full = window.fullScreenView();
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(full->isVisible());
    EXPECT_TRUE(full->isFullScreen());
    EXPECT_TRUE(full->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(full->windowTitle(), QString("Full Screen 3D"));
    EXPECT_EQ(full->view(), &view);
    EXPECT_EQ(view.width(), full->width());
    EXPECT_EQ(view.height(), full->height());
    // Needs a screen wider than the fixture's view, or the change of size could not be seen.
    EXPECT_GT(view.width(), side);

    QTest::keyClick(full, Qt::Key_Escape);
    EXPECT_FALSE(view.isFullScreen());
    // The window lets go of the pointer straight away, before the widget itself is deleted, so
    // full must not be used from here on.
    EXPECT_EQ(window.fullScreenView(), nullptr);
    deleteLeftWindows();
    EXPECT_EQ(view.width(), side);
    EXPECT_EQ(view.height(), side);
}

TEST_F(FullScreenViewTest, SpaceInTheFullScreenWindowEndsItToo) {
    CSrcView& window = openWindow(frame);
    QTest::keyClick(&window, Qt::Key_Space);
    ASSERT_NE(window.fullScreenView(), nullptr);
    QTest::keyClick(window.fullScreenView(), Qt::Key_Space);
    EXPECT_FALSE(window.view()->isFullScreen());
    EXPECT_EQ(window.fullScreenView(), nullptr);
    deleteLeftWindows();
}

// Under the planning projection Space has to leave both the view's state and the window untouched.
TEST_F(FullScreenViewTest, ThePlanningViewHasNoFullScreenDisplay) {
    CSrcView& window = openWindow(frame);
    window.view()->setProjection(OptView::planning);
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_FALSE(window.view()->isFullScreen());
    EXPECT_EQ(window.fullScreenView(), nullptr);
}

TEST_F(FullScreenViewTest, TheFullScreenWindowHandsItsInputToTheView) {
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    view.setFullScreen(true);
    FullScreenView* full = window.fullScreenView();
    ASSERT_NE(full, nullptr);
    const QPoint middle(full->width() / 2, full->height() / 2);
    QTest::mouseClick(full, Qt::LeftButton, Qt::NoModifier, middle);
    EXPECT_TRUE(view.isObjectSelected(station)) << "the box lies in the middle of the view";
    // A click in the empty corner clears the selection, which shows that the position is passed on
    // and not just the button.
    QTest::mouseClick(full, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_TRUE(view.selection().empty());
    QTest::keyClick(full, 'f');
    EXPECT_TRUE(view.statisticsShown());
    // Read just before the key, since Z lowers the eye by 0.1 from wherever it stands.
    const double height = view.eye().z;
    QTest::keyClick(full, Qt::Key_Z);
    EXPECT_NEAR(view.eye().z, height - 0.1, 1e-9);
    view.setFullScreen(false);
    deleteLeftWindows();
}

TEST_F(FullScreenViewTest, AWindowClosedDuringTheFullScreenDisplayTakesItsFullScreenWindowAlong) {
    CSrcView& window = openWindow(frame);
    window.view()->setFullScreen(true);
    // QPointer turns null when the widget is destroyed, so it can be tested after the window is
    // gone, where a plain pointer would dangle.
    QPointer<FullScreenView> full = window.fullScreenView();
    ASSERT_NE(full, nullptr);
    // Destroys the view window with the display still on. No posted deletions are run afterwards,
    // so the full-screen window has to be deleted directly.
    windows.clear();
    EXPECT_TRUE(full.isNull());
}

} // namespace
