// Yes to the key watchdog's question after a long press ends the program with exit code 50 and
// leaves the emergency copy of the model, which the next start offers.
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/CoreStartUp.h"
#include "KorvantCore/startup/KeyWatchdog.h"
#include "KorvantCore/startup/WatcherThread.h"
#include "platform/ui/BreakKeys.h"
#include "tests/KorvantCore/events/EventsCore.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::atomic<int> ticks{0};

void countTick(std::uint32_t) {
    ++ticks;
}

BreakKeys::State allHeld() {
    return {true, false, false};
}

bool answerYes(const std::string& question) {
    std::fprintf(stderr, "asked: %s\n", question.c_str());
    return true;
}

// The copy lies in a state folder of the test's own; the dying child is forked, so that it
// writes there.
class KeyWatchdogExitTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        GTEST_FLAG_SET(death_test_style, "fast");
        setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
        fs::create_directories(CoreStartUp::emergencyCopyFile().parent_path());
    }
    void TearDown() override {
        unsetenv("XDG_STATE_HOME");
        BoxesOff::TearDown();
    }

    TempFolder folder;
};

TEST_F(KeyWatchdogExitTest, YesEndsTheProgramWithExitCode50AndAnEmergencyCopy) {
    fs::path copy = CoreStartUp::emergencyCopyFile();
    EXPECT_EXIT(
        {
            startEventsCore();
            if (!Palete::modelPalette())
                Palete::createModelPalette();
            Palete::setModelState(Palete::modelLoaded);
            WatcherThread::replaceNaps(&countTick);
            BreakKeys::replace(&allHeld);
            KeyWatchdog::setAsk(&answerYes);
            KeyWatchdog::start();
            // Far more ticks than a long press takes.
            while (ticks < 100000)
                std::this_thread::yield();
            std::exit(1);
        },
        testing::ExitedWithCode(KeyWatchdog::emergencyExitCode),
        "asked: Do you want to exit the program and save an emergency copy of your model\\?");
    EXPECT_TRUE(fs::exists(copy));
}

} // namespace
