/*
 * Checks that a started timer runs its work once from the event loop, and that stopping or
 * destroying it first prevents the run. The Qt timer behind it is looked up by name among the
 * application's children.
 */
#include "platform/ui/UiTimer.h"

#include "platform/ui/UiApplication.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Null if no such child exists, which the tests use to see that a timer is not yet made or already
// gone.
QTimer* timerNamed(const char* name) {
    return QCoreApplication::instance()->findChild<QTimer*>(name);
}

TEST(UiTimer, RunsItsWorkOnceInTheEventLoop) {
    ASSERT_TRUE(UiApplication::ensure());
    QEventLoop loop;
    int runs = 0;
    UiTimer timer("once", [&] {
        ++runs;
        loop.quit();
    });
    ASSERT_TRUE(timer.start(0));
    loop.exec();
    // Gives a repeating zero timer the chance to fire again, so that the count of 1 means
    // something.
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1) << "a single shot";
}

TEST(UiTimer, IsNamedAmongTheApplicationsChildrenUntilItGoes) {
    ASSERT_TRUE(UiApplication::ensure());
    {
        UiTimer timer("named", [] {});
        EXPECT_EQ(timerNamed("named"), nullptr) << "nothing before it starts";
        // A minute is far longer than the test, so the timer is still pending when it is checked.
        ASSERT_TRUE(timer.start(60000));
        ASSERT_NE(timerNamed("named"), nullptr);
        EXPECT_TRUE(timerNamed("named")->isActive());
        // Stopping keeps the Qt timer as a child, only inactive; it goes with the UiTimer at the
        // end of the scope.
        timer.stop();
        EXPECT_FALSE(timerNamed("named")->isActive());
    }
    EXPECT_EQ(timerNamed("named"), nullptr);
}

TEST(UiTimer, AStoppedOrAGoneTimerRunsNothing) {
    ASSERT_TRUE(UiApplication::ensure());
    int runs = 0;
    UiTimer stopped("stopped", [&] { ++runs; });
    ASSERT_TRUE(stopped.start(0));
    stopped.stop();
    {
        // Destroyed while still due, so its work must not run from the loop below.
        UiTimer gone("gone", [&] { ++runs; });
        ASSERT_TRUE(gone.start(0));
    }
    // A later timer of the same loop runs, so the earlier ones had their turn.
    QEventLoop loop;
    UiTimer last("last", [&] { loop.quit(); });
    ASSERT_TRUE(last.start(0));
    loop.exec();
    EXPECT_EQ(runs, 0);
}

} // namespace
