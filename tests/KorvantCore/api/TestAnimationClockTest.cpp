// The core's test-animation mode: started and stopped once however often asked, and each step
// handed to the installed 3D engine, or to none.
#include "KorvantCore/api/TestAnimationClock.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Records the seconds of each step in order, so a test sees both how many steps arrived and their
// lengths.
class SteppedEngine : public Vantrix3dAPI {
public:
    void advanceTestAnimation(double seconds) override { steps.push_back(seconds); }
    std::vector<double> steps;
};

class TestAnimationClockTest : public testing::Test {
protected:
    void SetUp() override {
        if (!QCoreApplication::instance()) {
            // QCoreApplication keeps references to argc and argv for its whole life, so they are
            // static rather than local to SetUp.
            static int argc = 1;
            static char name[] = "TestAnimationClockTest";
            static char* argv[] = {name, nullptr};
            application = std::make_unique<QCoreApplication>(argc, argv);
        }
    }
    // A test's engine is local to its body, so the pointer to it must not stay installed for the
    // next test. The clock is stopped while the application member still exists.
    void TearDown() override {
        TestAnimationClock::stop();
        Vantrix3dAPI::install(nullptr);
    }
    std::unique_ptr<QCoreApplication> application;
};

// Starts are not counted: two of them are ended by a single stop, and a further stop does no harm.
TEST_F(TestAnimationClockTest, TheModeRunsFromStartToStop) {
    EXPECT_FALSE(TestAnimationClock::running());
    VantrixAPI::startTestAnimation();
    VantrixAPI::startTestAnimation();
    EXPECT_TRUE(TestAnimationClock::running());
    VantrixAPI::stopTestAnimation();
    EXPECT_FALSE(TestAnimationClock::running());
    VantrixAPI::stopTestAnimation();
    EXPECT_FALSE(TestAnimationClock::running());
}

TEST_F(TestAnimationClockTest, AStepMovesTheInstalledEnginesAnimationsOn) {
    // Without an engine there is nothing to move.
    TestAnimationClock::step(0.04);
    // The step taken before this engine was installed is not kept for it: the record below holds
    // 0.04 once, then 0.5, each passed on unchanged.
    SteppedEngine engine;
    Vantrix3dAPI::install(&engine);
    TestAnimationClock::step(0.04);
    TestAnimationClock::step(0.5);
    EXPECT_EQ(engine.steps, (std::vector<double>{0.04, 0.5}));
}

} // namespace
