#include "install/InstallCommandLine.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    std::u16string line;
    bool silent;
    bool hasFolder;
    std::u16string folder;
    int servicePack;
    bool missingQuote;
};

std::string narrow(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

TEST(InstallCommandLineTest, SwitchesFolderAndNumberAreReadAsTheScanFindsThem) {
    const Case cases[] = {
        {u"/s 3", true, false, u"", 3, false},
        {u"3 /s", true, false, u"", 0, false},
        {u"/silent 4", true, false, u"", 4, false},
        // Every '/' is sought before any '-': a '-' switch in front of one is passed over.
        {u"-s /t \"/opt/q\" 1", false, true, u"/opt/q", 1, false},
        {u"/t \"/opt/my korvant\" 2", false, true, u"/opt/my korvant", 2, false},
        {u"/t /opt/korvant 5", false, true, u"/opt/korvant", 5, false},
        {u"/t   /opt/korvant /s 6", true, true, u"/opt/korvant", 6, false},
        {u"/t\"/opt/q\" 7", false, true, u"/opt/q", 7, false},
        {u"/tx /opt/korvant 8", false, false, u"", 8, false},
        {u"/target 8", false, false, u"", 8, false},
        {u"/x 9", false, false, u"", 9, false},
        {u"-s 10", true, false, u"", 10, false},
        {u"/t \"/opt/open 2", false, false, u"", 0, true},
        // Without a blank behind it the folder runs to the end of the line.
        {u"/t /opt/korvant", false, true, u"/opt/korvant", 0, false},
        {u"/s  +12x", true, false, u"", 12, false},
        {u"/s -", true, false, u"", 0, false},
        {u"", false, false, u"", 0, false},
    };
    for (const Case& c : cases) {
        const InstallCommandLine line(c.line);
        SCOPED_TRACE(narrow(c.line));
        EXPECT_EQ(line.silent(), c.silent);
        EXPECT_EQ(line.hasFolder(), c.hasFolder);
        EXPECT_EQ(line.folder(), c.folder);
        EXPECT_EQ(line.servicePack(), c.servicePack);
        EXPECT_EQ(line.missingQuote(), c.missingQuote);
    }
}

// The program's arguments make one line again, a folder with blanks in quotes.
TEST(InstallCommandLineTest, ArgumentsWithBlanksAreQuotedInTheLine) {
    const std::u16string line =
        InstallCommandLine::joined({u"/s", u"/t", u"/opt/my korvant", u"2"});
    EXPECT_EQ(line, u"/s /t \"/opt/my korvant\" 2");
    const InstallCommandLine read(line);
    EXPECT_TRUE(read.silent());
    EXPECT_EQ(read.folder(), u"/opt/my korvant");
    EXPECT_EQ(read.servicePack(), 2);
}

} // namespace
