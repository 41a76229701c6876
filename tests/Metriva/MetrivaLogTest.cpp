/*
 * Checks which messages the logger lets through, how it shapes a line and where the line goes. The
 * threshold follows from the sinks, the debug mode and METRIVA_LOG_LEVEL together, and is settled
 * by installLogging, so the tests set the environment before they install. LogCapture stands in as
 * message sink, and one test reads a real log file instead.
 */
#include "LogCapture.h"
#include "TextUtilities.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>

namespace {

using namespace Metriva;

// Environment and logger state belong to the whole process. Both variables are therefore cleared
// before and after a test, and the logger is left without sinks.
class MetrivaLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("METRIVA_LOG_LEVEL");
        unsetenv("METRIVA_LOGFILE");
    }
    void TearDown() override {
        unsetenv("METRIVA_LOG_LEVEL");
        unsetenv("METRIVA_LOGFILE");
        uninstallLogging();
        installLogging(nullptr, nullptr, false);
    }
};

TEST_F(MetrivaLogTest, AMessageSinkAloneGetsWarningsAndErrors) {
    LogCapture log(false);
    logDebug("debug");
    logNote("note");
    logWarn("warn %d", 4);
    logError("error %s", "five");
    const std::vector<std::string> expected = {"warning: warn 4", "error: error five"};
    EXPECT_EQ(log.lines(), expected);
}

TEST_F(MetrivaLogTest, TheLevelNameMustMatchExactly) {
    setenv("METRIVA_LOG_LEVEL", "warn", 1);
    {
        // The block ends this capture before the next one is made, because its destructor would
        // take away whichever sink is installed then. Lower-case "warn" is not accepted, so debug
        // mode decides and gives 2.
        LogCapture log(true);
        EXPECT_EQ(logThreshold(), 2);
    }
    setenv("METRIVA_LOG_LEVEL", "TRACE", 1);
    LogCapture log(false);
    // An exact name wins over the debug mode, which is off here. Trace lines reach the sink
    // without a level prefix.
    EXPECT_EQ(logThreshold(), 1);
    logTrace("trace");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"trace"});
}

TEST_F(MetrivaLogTest, WithoutAnySinkNothingIsWritten) {
    setenv("METRIVA_LOG_LEVEL", "TRACE", 1);
    installLogging(nullptr, nullptr, true);
    // With no sink the threshold rises to 6, although both the level name and the debug mode ask
    // for more output.
    EXPECT_EQ(logThreshold(), 6);
}

TEST_F(MetrivaLogTest, LongMessagesAreCutToTheLine) {
    LogCapture log;
    logError("%s", std::string(3000, 'x').c_str());
    ASSERT_EQ(log.lines().size(), 1u);
    // The whole line is 2,047 characters; the stamp and its blank stand before what the
    // message sink gets.
    EXPECT_EQ(log.lines()[0].size(), 2047u - (localTimeStamp().size() + 1));
    EXPECT_EQ(log.lines()[0].substr(0, 8), "error: x");
}

TEST_F(MetrivaLogTest, TheErrnoMarkerAppendsItsText) {
    LogCapture log;
    // Set directly before the call, since other library calls in between could change errno. The
    // leading star is a marker and does not appear in the line.
    errno = ENOENT;
    logError("*Cannot open %s", "cache");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              std::string("error: Cannot open cache - (2) ") + std::strerror(ENOENT));
}

TEST_F(MetrivaLogTest, TheLogFileTakesWholeLinesUntilUninstalled) {
    const auto file = std::filesystem::path(::testing::TempDir()) / "metriva-log-test.log";
    // The path is the same in every run, so a file left by an earlier one must go first.
    std::filesystem::remove(file);
    setenv("METRIVA_LOGFILE", file.c_str(), 1);
    installLogging(nullptr, nullptr, false);
    EXPECT_EQ(logThreshold(), 2);
    // Passes because a log file alone lowers the threshold to 2, even with debug mode off.
    logDebug("%s", std::string(3000, 'y').c_str());
    uninstallLogging();
    logError("after closing");
    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line.size(), 2047u);
    EXPECT_TRUE(
        std::regex_match(line, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(Z|[+-]\d\d:\d\d) y+)")))
        << line.substr(0, 30);
    // No second line may follow: the error logged after uninstalling did not reach the file.
    EXPECT_FALSE(std::getline(in, line));
    std::filesystem::remove(file);
}

} // namespace
