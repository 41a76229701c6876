/*
 * Drives the console functions and the log class they write through, comparing the bytes of a real
 * log file with the text a recorder takes in place of the output window. A text has to pass the
 * filter first; it then goes to the log, if one is open, and to the window, if it is visible. The
 * tests of ConsoleLog itself go round filter and opening and look at failing writes. Filter and
 * open log outlive a test, so the fixture resets them in its TearDown.
 */
#include "KorvantCore/util/Console.h"

#include "KorvantCore/util/ConsoleLog.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class Console : public BoxesOff {
protected:
    void TearDown() override {
        // Closed while folder and logFile still exist, since members are destroyed only after
        // TearDown.
        closeConsoleLog();
        BoxesOff::TearDown();
    }

    // The log's text after its mark and start line, which reads "y-m-d h:m:s: Application
    // started!" with the numbers of this day.
    std::string logLines() const {
        std::string bytes = TempFolder::read(logFile);
        const std::string started = ": Application started!\r\n";
        std::size_t end = bytes.find(started);
        if (bytes.rfind("\xEF\xBB\xBF", 0) != 0 || end == std::string::npos)
            return "no start line in: " + bytes;
        // The three bytes skipped are the UTF-8 mark checked above. Only the shape of the time is
        // tested, two dashes and two colons among digits and spaces, because its value changes
        // with each run.
        std::string stamp = bytes.substr(3, end - 3);
        if (stamp.find_first_not_of("0123456789-: ") != std::string::npos ||
            std::count(stamp.begin(), stamp.end(), '-') != 2 ||
            std::count(stamp.begin(), stamp.end(), ':') != 2)
            return "bad start line in: " + bytes;
        return bytes.substr(end + started.size());
    }

    TempFolder folder;
    // Declared after folder, from which its initial value is built.
    std::filesystem::path logFile = folder / "console.log";
};

TEST_F(Console, StartsWithAllButDebug) {
    EXPECT_EQ(getConsoleFilter(), 0x70u);
}

TEST_F(Console, LinesReachTheLogAndTheWindow) {
    EXPECT_TRUE(openConsoleLog(logFile.u16string().c_str()));
    ASSERT_TRUE(isConsoleLogOpen());
    consoleWriteLine("one", consolePrint);
    consoleWrite("two ", consoleInfo);
    // A line end inside a text is converted too: the log gets "\r\n" for it, the window "\n". The
    // line starts right after "two ", which was written without an end.
    consoleWriteLineW(u"drei\nvier", consoleMessage);
    consoleWriteW(u"fünf", consoleMessage);
    // A null text writes nothing, not even its line end, so both outputs stop at "fünf".
    consoleWriteLine(nullptr, consolePrint);
    EXPECT_EQ(logLines(), "one\r\ntwo drei\r\nvier\r\nf\xC3\xBCnf");
    EXPECT_EQ(console.output, "one\ntwo drei\nvier\nfünf");
}

TEST_F(Console, DebugLinesFollowTheFilter) {
    openConsoleLog(logFile.u16string().c_str());
    consoleWriteLine("hidden", consoleDebug);
    setConsoleFilter(getConsoleFilter() | consoleDebug);
    consoleWriteLine("shown", consoleDebug);
    setConsoleFilter(consoleDebug);
    // One matching bit is enough: with only debug let through, a text marked print and debug
    // passes while print alone is dropped.
    consoleWriteLine("print or debug", consolePrint | consoleDebug);
    consoleWriteLine("print alone", consolePrint);
    EXPECT_EQ(logLines(), "shown\r\nprint or debug\r\n");
    EXPECT_EQ(console.output, "shown\nprint or debug\n");
}

TEST_F(Console, HiddenWindowGetsNothing) {
    openConsoleLog(logFile.u16string().c_str());
    // The recorder stays installed, so it is the visibility alone that keeps the text from it.
    setConsoleVisible(false);
    consoleWriteLine("log only", consoleInfo);
    EXPECT_EQ(logLines(), "log only\r\n");
    EXPECT_EQ(console.output, "");
}

TEST_F(Console, ReopeningStartsAFreshFile) {
    openConsoleLog(logFile.u16string().c_str());
    consoleWriteLine("old", consolePrint);
    // As the method language clears the log: closed, then opened again with the stored path.
    closeConsoleLog();
    consoleWriteLine("between", consolePrint);
    // The stored path survives the close and can be handed back here. Opening empties the file, so
    // "old" is gone, and "between" was written while no log was open.
    openConsoleLog(getConsoleLogPath());
    consoleWriteLine("new", consolePrint);
    EXPECT_EQ(logLines(), "new\r\n");
    EXPECT_TRUE(flushConsoleLog());
}

TEST_F(Console, LogThatCannotBeOpenedGivesAnErrorAndNoLog) {
    std::filesystem::path missing = folder / "missing" / "console.log";
    EXPECT_FALSE(openConsoleLog(missing.u16string().c_str()));
    EXPECT_FALSE(isConsoleLogOpen());
    EXPECT_FALSE(flushConsoleLog());
    EXPECT_EQ(std::u16string(getConsoleLogPath()), missing.u16string());
    // Ends the test here if nothing was reported, as the next check reads the first element.
    ASSERT_FALSE(console.lines().empty());
    EXPECT_EQ(console.lines()[0],
              "Cannot open the file \"" + missing.string() + "\": No such file or directory");
}

TEST(ConsoleLogStartLine, HasNoZeroPadding) {
    std::tm time{};
    // std::tm counts years from 1900 and months from 0, so month 2 is printed as 3.
    time.tm_year = 2025 - 1900;
    time.tm_mon = 2;
    time.tm_mday = 5;
    time.tm_hour = 9;
    time.tm_min = 7;
    time.tm_sec = 3;
    EXPECT_EQ(ConsoleLog::startLine(time), "2025-3-5 9:7:3: Application started!\r\n");
}

// A failed write is reported once and the file is tried again with the next line.

TEST(ConsoleLog, FailedWritesAreReportedOnceAndRetriedWithTheNextLine) {
    TempFolder folder;
    std::filesystem::path later = folder / "later";
    std::filesystem::path file = later / "console.log";
    ConsoleRecorder console;
    ConsoleLog log(file.u16string());
    EXPECT_FALSE(log.write("one", true));
    EXPECT_FALSE(log.write(u"two", true));
    std::string report = "Writing to the log file \"" + file.string() +
                         "\" failed: No such file or directory. Logging goes on with the next "
                         "line.";
    EXPECT_EQ(console.lines(), std::vector<std::string>{report});

    // With the folder in place the same log object succeeds. The mark goes in front of the first
    // text that gets through, "one" and "two" are not written later, and the success adds no
    // second report.
    std::filesystem::create_directory(later);
    EXPECT_TRUE(log.write("three", true));
    EXPECT_TRUE(log.write(u"four", false));
    EXPECT_EQ(TempFolder::read(file), "\xEF\xBB\xBFthree\r\nfour");
    EXPECT_EQ(console.lines().size(), 1u);
}

TEST(ConsoleLog, FullDiskIsReportedOnce) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    ConsoleRecorder console;
    // The device can be opened but has no room for data. As each call must return false, a write
    // has to bring its bytes out before it returns instead of leaving them in a buffer.
    ConsoleLog log(u"/dev/full");
    for (const char* line : {"a", "b", "c"})
        EXPECT_FALSE(log.write(line, true));
    EXPECT_EQ(console.lines(),
              std::vector<std::string>{"Writing to the log file \"/dev/full\" failed: No space "
                                       "left on device. Logging goes on with the next line."});
}

TEST(ConsoleLog, WithoutAWindowTheReportGoesToTheErrorStream) {
    TempFolder folder;
    std::filesystem::path file = folder / "missing" / "console.log";
    // No recorder is created here, so no window is installed. The capture has to begin before the
    // first write, which is the one that reports.
    ConsoleLog log(file.u16string());
    testing::internal::CaptureStderr();
    log.write("one", true);
    log.write("two", true);
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "Writing to the log file \"" + file.string() +
                          "\" failed: No such file or directory. Logging goes on with the next "
                          "line.\n");
}

} // namespace
