/*
 * Checks which exceptions write to the log stream: one built with the Reported tag does so in its
 * constructor, one from makeStdException does not.
 */
#include "platform/jt/JtStdException.h"

#include "platform/jt/JtLogStreamMgr.h"
#include "tests/platform/jt/ScopedLogStream.h"

#include <gtest/gtest.h>

TEST(JtStdException, AReportIsWrittenToTheLogStreamWhenBuilt) {
    // The capture must exist before the report, because the text is written during construction.
    const ScopedLogStream log;
    const Jt::StdException report(Jt::StdException::Reported{}, "OpenGL", "Error: 7\n", 40);
    EXPECT_EQ(log.text(), "OpenGL (code 40): Error: 7\n");
    EXPECT_EQ(report.function(), "OpenGL");
    EXPECT_EQ(report.condition(), "Error: 7\n");
    EXPECT_EQ(report.code(), 40);
}

TEST(JtStdException, AReportWithoutANewlineEndsItsLineAndABrokenConditionWritesNothing) {
    const ScopedLogStream log;
    const Jt::StdException report(Jt::StdException::Reported{}, "Driver", "lost", 3);
    const Jt::StdException condition = Jt::makeStdException("f", "x > 0", 5);
    EXPECT_EQ(log.text(), "Driver (code 3): lost\n");
}

TEST(JtStdException, WithoutALogStreamAReportIsOnlyBuilt) {
    std::ostream* previous = Jt::LogStreamMgr::s_pOStream;
    Jt::LogStreamMgr::s_pOStream = nullptr;
    const Jt::StdException report(Jt::StdException::Reported{}, "OpenGL", "text", 40);
    // The stream pointer is shared by the whole program, so it is put back before the check.
    Jt::LogStreamMgr::s_pOStream = previous;
    EXPECT_EQ(report.code(), 40);
}
