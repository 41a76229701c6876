// The shell, the environment, the processors and the daylight-saving rule as methods reach
// them, and the computer-access check before a command runs or the environment changes.
#include "KorvantBase/PhysDate.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/ProductVersion.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/environment/SystemName.h"
#include "platform/process/ProcessScheduling.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class SystemBuiltinsTest : public ScriptRunTest {
protected:
    void TearDown() override {
        unsetenv(variable);
        BaseDLL::setCodePage(savedCodePage_);
        ScriptRunTest::TearDown();
    }

    static constexpr const char* variable = "KORVANT_SYSTEM_BUILTIN_TEST";
    std::uint32_t savedCodePage_ = BaseDLL::getCodePage();
    ComputerAccessSwitch computerAccess;
};

TEST_F(SystemBuiltinsTest, ACommandLineAnswersItsExitCode) {
    struct Case {
        const char* command;
        std::int32_t code;
    };
    for (const Case& c : {Case{"exit 3", 3}, Case{"true", 0}, Case{"kill -KILL $$", 137},
                          Case{"korvant-no-such-command 2>/dev/null", 127}}) {
        RunOutcome outcome =
            runSource(std::string("-> integer\nreturn system(\"") + c.command + "\")\n");
        ASSERT_NE(outcome.result, nullptr) << c.command << ": " << outcome.error;
        EXPECT_EQ(outcome.result->getInteger(), c.code) << c.command;
    }
}

TEST_F(SystemBuiltinsTest, TheEnvironmentIsSetAndRead) {
    RunOutcome outcome = runSource(std::string("-> string\nif setenv(\"") + variable +
                                   "\", \"a b\") and getenv(\"KORVANT_UNSET_VARIABLE\") = \"\" "
                                   "then\n\treturn getenv(\"" +
                                   variable + "\")\nend\nreturn \"-\"\n");
    ASSERT_NE(outcome.result, nullptr) << outcome.error;
    EXPECT_STREQ(outcome.result->getString(), "a b");
    EXPECT_STREQ(std::getenv(variable), "a b");
}

// With the setting on, neither a command runs nor the environment changes.
TEST_F(SystemBuiltinsTest, TheSettingRefusesCommandsAndEnvironmentChanges) {
    const TempFolder folder;
    const fs::path marker = folder / "refused";
    Interpreter::setComputerAccessProhibited(true);
    const std::string reason = loadResourceStringUtf8(9811);
    struct Case {
        std::string call;
        const char* function;
        const char* result;
    };
    const Case cases[] = {
        {"system(\"touch " + marker.string() + "\")", "system", "integer"},
        {std::string("setenv(\"") + variable + "\", \"x\")", "setenv", "boolean"},
    };
    for (const Case& c : cases) {
        RunOutcome outcome = runSource(std::string("-> ") + c.result + "\nreturn " + c.call + "\n");
        EXPECT_EQ(outcome.result, nullptr);
        EXPECT_EQ(outcome.error, std::string("Error in '") + c.function + "':\n" + reason);
    }
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_EQ(std::getenv(variable), nullptr);
}

// The command line is split into words, double quotes keeping a blank inside one, and no shell
// sees it: "$HOME" reaches the program as it stands.
TEST_F(SystemBuiltinsTest, AStartedProgramAnswersItsProcessNumber) {
    const TempFolder base;
    const fs::path folder = base / "korvant started";
    fs::create_directories(folder);
    const fs::path first = folder / "a b";
    const fs::path literal = folder / "$HOME";
    const fs::path second = folder / "refused";
    RunOutcome started = runSource("-> integer\nreturn startExtProc(\"touch \\\"" + first.string() +
                                   "\\\" \\\"" + literal.string() + "\\\"\", false, true)\n");
    ASSERT_NE(started.result, nullptr) << started.error;
    EXPECT_GT(started.result->getInteger(), 0);
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(literal));
    EXPECT_FALSE(fs::exists(folder / "a"));

    RunOutcome missing =
        runSource("-> integer\nreturn startExtProc(\"korvant-no-such-program\")\n");
    ASSERT_NE(missing.result, nullptr) << missing.error;
    EXPECT_EQ(missing.result->getInteger(), 0);

    Interpreter::setComputerAccessProhibited(true);
    RunOutcome refused = runSource("-> integer\nreturn startExtProc(\"touch \\\"" +
                                   second.string() + "\\\"\", true, true)\n");
    EXPECT_EQ(refused.result, nullptr);
    EXPECT_EQ(refused.error,
              std::string("Error in 'startExtProc':\n") + loadResourceStringUtf8(9811));
    EXPECT_FALSE(fs::exists(second));
}

TEST_F(SystemBuiltinsTest, AProgramIsStartedOnlyWithACommandTextAndBooleanSwitches) {
    struct Case {
        const char* arguments;
        int argument;
        const char* type;
    } const cases[] = {
        {"12", 1, "string"},
        {"void, true", 1, "string"},
        {"\"korvant-no-such-program\", 1", 2, "boolean"},
        {"\"korvant-no-such-program\", true, \"yes\"", 3, "boolean"},
    };
    for (const Case& c : cases) {
        RunOutcome outcome =
            runSource(std::string("-> integer\nreturn startExtProc(") + c.arguments + ")\n");
        EXPECT_EQ(outcome.error, "Incompatible types in startExtProc, argument " +
                                     std::to_string(c.argument) + ": " + c.type + " expected.")
            << c.arguments;
    }
}

// Only stopping, with nothing playing, can succeed: this system plays no wave or MIDI files.
TEST_F(SystemBuiltinsTest, SoundsAreNotSupportedButStoppingIs) {
    const std::string unsupported = loadResourceStringUtf8(8785);
    struct Case {
        const char* call;
        bool supported;
    };
    const Case cases[] = {
        {"playSound(\"ding.wav\", false)", false},
        {"playMIDI(\"tune.mid\")", false},
        {"playSound(\"\", true)", true},
        {"playMIDI(\"\")", true},
    };
    for (const Case& c : cases) {
        RunOutcome outcome = runSource(std::string("-> boolean\nreturn ") + c.call + "\n");
        if (c.supported) {
            ASSERT_NE(outcome.result, nullptr) << c.call << ": " << outcome.error;
            EXPECT_TRUE(outcome.result->getBoolean()) << c.call;
        } else {
            EXPECT_EQ(outcome.result, nullptr) << c.call;
            EXPECT_EQ(outcome.error, unsupported) << c.call;
        }
    }
}

TEST_F(SystemBuiltinsTest, AMethodAsksWhetherItMayReachTheComputer) {
    for (bool prohibited : {false, true}) {
        Interpreter::setComputerAccessProhibited(prohibited);
        RunOutcome outcome = runSource(
            "-> boolean\nreturn isComputerAccessPermitted and istComputerZugriffZugelassen\n");
        ASSERT_NE(outcome.result, nullptr) << outcome.error;
        EXPECT_EQ(outcome.result->getBoolean(), !prohibited);
    }
}

TEST_F(SystemBuiltinsTest, AnAffinityMaskOfDigitsChoosesTheProcessors) {
    // The run may have been given only some processors (taskset, a container's set): the mask
    // names the lowest one the process has, and the starting set comes back at the end.
    const std::vector<bool> before = ProcessScheduling::affinity();
    ASSERT_FALSE(before.empty());
    const std::size_t lowest =
        static_cast<std::size_t>(std::find(before.begin(), before.end(), true) - before.begin());
    const std::string outOfRange = loadResourceStringUtf8(8634);
    for (const char* mask : {"2", "00", "1x"}) {
        RunOutcome refused = runSource(std::string("setProcessAffinityMask(\"") + mask + "\")\n");
        EXPECT_EQ(refused.error, outOfRange) << mask;
    }
    EXPECT_EQ(ProcessScheduling::affinity(), before);

    const std::string justLowest = "1" + std::string(lowest, '0');
    RunOutcome one = runSource("setProcessAffinityMask(\"" + justLowest + "\")\n");
    EXPECT_TRUE(one.error.empty()) << one.error;
    std::vector<bool> onlyLowest(lowest + 1);
    onlyLowest[lowest] = true;
    EXPECT_EQ(ProcessScheduling::affinity(), onlyLowest);

    // Every processor: at least those the process started with.
    RunOutcome every = runSource("setProcessAffinityMask(\"\")\n");
    EXPECT_TRUE(every.error.empty()) << every.error;
    const std::vector<bool> all = ProcessScheduling::affinity();
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(!before[i] || (i < all.size() && all[i])) << "processor " << i;
    EXPECT_EQ(ProcessScheduling::setAffinity(before), "");
}

TEST_F(SystemBuiltinsTest, TheDaylightRuleTakesEightNumbersOrSwitchesOff) {
    PhysDate::DayLightRule saved{};
    PhysDate::getDayLight(saved);
    bool wasOn = PhysDate::isDayLightSaving();

    RunOutcome seven = runSource("setDayLightSavingTime(\"3,-1,0,2,10,-1,0\")\n");
    EXPECT_EQ(seven.error, loadResourceStringUtf8(8294));

    RunOutcome eight = runSource("setDayLightSavingTime(\"3,-1,0,2,10,-1,0,3\")\n");
    EXPECT_TRUE(eight.error.empty()) << eight.error;
    PhysDate::DayLightRule rule{};
    PhysDate::getDayLight(rule);
    EXPECT_TRUE(PhysDate::isDayLightSaving());
    EXPECT_EQ(rule, (PhysDate::DayLightRule{3, -1, 0, 2, 10, -1, 0, 3}));

    RunOutcome off = runSource("setDayLightSavingTime(\"\")\n");
    EXPECT_TRUE(off.error.empty()) << off.error;
    EXPECT_FALSE(PhysDate::isDayLightSaving());
    PhysDate::setDayLight(wasOn, saved);
}

TEST_F(SystemBuiltinsTest, ABelowNormalPriorityIsSetAndTakenBack) {
    RunOutcome below = runSource("setProcessPriorityToBelowNormal(true)\n");
    EXPECT_TRUE(below.error.empty()) << below.error;
    EXPECT_TRUE(ProcessScheduling::belowNormalPriority());
    // Raising the priority again needs a right an ordinary user lacks.
    runSource("setProcessPriorityToBelowNormal(false)\n");
}

// The answer is always the code page before the call; a refused one leaves it in force.
TEST_F(SystemBuiltinsTest, TheCodePageIsReadAndSetByNumber) {
    struct Case {
        std::uint32_t before;
        const char* call;
        std::string answer;
        std::uint32_t after;
    };
    const Case cases[] = {
        {1252, "setCodePage", "1252", 1252},
        {1252, "setCodePage(65001)", "1252", 65001},
        {65001, "setCodePage(0)", "65001", 0},
        {0, "setCodePage(1252.9)", "0", 1252},
        {1252, "setCodePage(99999)", "Invalid code page '99999'.", 1252},
        {1252, "setCodePage(-1)", std::string(loadResourceStringUtf8(8634)), 1252},
        {1252, "setCodePage(\"1252\")",
         "Incompatible types in setCodePage, argument 1: integer expected.", 1252},
    };
    for (const Case& c : cases) {
        BaseDLL::setCodePage(c.before);
        RunOutcome outcome = runSource(std::string("-> integer\nreturn ") + c.call + "\n");
        std::string answer =
            outcome.result ? std::to_string(outcome.result->getInteger()) : outcome.error;
        EXPECT_EQ(answer, c.answer) << c.call;
        EXPECT_EQ(BaseDLL::getCodePage(), c.after) << c.call;
    }
}

TEST_F(SystemBuiltinsTest, TheSystemAndTheBuildAreNamed) {
    RunOutcome name = runSource("-> string\nreturn sysInfo\n");
    ASSERT_NE(name.result, nullptr) << name.error;
    EXPECT_EQ(name.result->getString(), SystemName::describe());
    EXPECT_EQ(std::string(name.result->getString()).rfind("Linux ", 0), 0u)
        << name.result->getString();
    RunOutcome build = runSource("-> integer\nreturn __getBuildNumber\n");
    ASSERT_NE(build.result, nullptr) << build.error;
    EXPECT_EQ(build.result->getInteger(), ProductVersion::build);
}

} // namespace
