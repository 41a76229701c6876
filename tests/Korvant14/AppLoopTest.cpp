// The program's loop, turned by hand with stand-ins for the simulation pump and the idle pass:
// when it calls them, when it would wait, and which events give them work again.
#include "Korvant14/AppLoop.h"

#include "platform/ui/UiApplication.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

class AppLoopTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        // What earlier tests left waiting is not this loop's.
        QCoreApplication::processEvents();
        loop = std::make_unique<AppLoop>(
            AppLoop::Work{[this] { return ++simulations <= simulationAnswersTrue; },
                          [this](int pass) {
                              idlePasses.push_back(pass);
                              return pass < idleMorePasses;
                          },
                          {}},
            // The pace timer never ticks by itself here.
            [this] { return pace; });
    }

    // Turns until the loop would wait.
    void turnUntilWaiting() {
        while (loop->turn()) {
        }
    }

    void post(QEvent* event) { QCoreApplication::postEvent(&receiver, event); }

    int simulations = 0;
    int simulationAnswersTrue = 5;
    std::vector<int> idlePasses;
    int idleMorePasses = 0;
    QObject receiver;
    std::chrono::milliseconds pace = std::chrono::hours(1);
    std::unique_ptr<AppLoop> loop;
};

TEST_F(AppLoopTest, TheSimulationRunsWhileItHasMoreThenTheLoopWaits) {
    turnUntilWaiting();
    EXPECT_EQ(simulations, 6);
    EXPECT_EQ(idlePasses, std::vector<int>{0});
    EXPECT_FALSE(loop->simulationPending());
    EXPECT_FALSE(loop->idlePending());
}

TEST_F(AppLoopTest, APostedEventRunsBothAgain) {
    turnUntilWaiting();
    post(new QEvent(QEvent::User));
    turnUntilWaiting();
    EXPECT_EQ(simulations, 7);
    EXPECT_EQ(idlePasses, (std::vector<int>{0, 0}));
}

TEST_F(AppLoopTest, ATimerTickRunsTheSimulationAndTheIdlePassOnce) {
    turnUntilWaiting();
    post(new QTimerEvent(1));
    turnUntilWaiting();
    post(new QTimerEvent(1));
    turnUntilWaiting();
    EXPECT_EQ(simulations, 8);
    // The second tick finds the idle work started by a timer already.
    EXPECT_EQ(idlePasses, (std::vector<int>{0, 0}));
}

TEST_F(AppLoopTest, ATimerTickWhileTheIdleWorkIsPendingStartsNoSecondChain) {
    idleMorePasses = 3;
    ASSERT_TRUE(loop->turn());
    post(new QTimerEvent(1));
    turnUntilWaiting();
    EXPECT_EQ(idlePasses, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(simulations, 6);
}

TEST_F(AppLoopTest, InsideAModalLoopThePaceKeepsTheSimulationGoing) {
    loop->pace();
    EXPECT_EQ(simulations, 0);
    QEventLoop modal;
    QTimer::singleShot(0, &modal, [&] {
        loop->pace();
        loop->pace();
        modal.quit();
    });
    modal.exec();
    EXPECT_EQ(simulations, 2);
}

// A changed pace takes over at the timer's next tick; 0 stops the timer until a pace is set.
TEST_F(AppLoopTest, ThePaceTimerFollowsAChangedInterval) {
    using std::chrono::milliseconds;
    ASSERT_TRUE(loop->turn());
    EXPECT_EQ(loop->paceInterval(), std::chrono::hours(1));
    pace = milliseconds(25);
    loop->pace();
    EXPECT_EQ(loop->paceInterval(), milliseconds(25));
    pace = milliseconds(0);
    loop->pace();
    EXPECT_EQ(loop->paceInterval(), milliseconds(0));
    ASSERT_TRUE(loop->turn());
    EXPECT_EQ(loop->paceInterval(), milliseconds(0)) << "no pace timer";
    pace = milliseconds(30);
    ASSERT_TRUE(loop->turn());
    EXPECT_EQ(loop->paceInterval(), milliseconds(30));
}

} // namespace
