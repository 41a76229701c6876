// The viewer's command line: the port behind "-p", the language, the code page, chart files and
// the version box; everything else is ignored.
#include "gantt/GanttCommandLine.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace gantt {
namespace {

// One command line without the program's name, and the port expected from it.
struct PortCase {
    std::vector<std::string> arguments;
    unsigned short port;
};

TEST(GanttCommandLine, ThePortFollowsTheLetterDirectly) {
    // Three outcomes differ: without the option the port is 30100, with the option but no number
    // it is 0, and a number outside the range is held at 65535, negative ones included.
    const PortCase cases[] = {
        {{}, 30100},
        {{"-p30101"}, 30101},
        {{"-p65535"}, 65535},
        {{"-p65536"}, 65535},
        {{"-p-5"}, 65535},
        {{"-p99999999999999999999"}, 65535},
        {{"-p"}, 0},
        {{"-pabc"}, 0},
        {{"-p", "30101"}, 0}, // the value is not taken from the next argument
        {{"-r", "-p30102", "-x"}, 30102},
        {{"p30101"}, 30100}, // not an option
    };
    for (const PortCase& c : cases)
        EXPECT_EQ(GanttCommandLine::parse(c.arguments).port, c.port)
            << (c.arguments.empty() ? "" : c.arguments.front());
}

// The code expected from the command line, then the message column and library folder expected for
// that code.
struct LanguageCase {
    std::vector<std::string> arguments;
    int code;
    int column;
    const char* folder;
};

TEST(GanttCommandLine, TheLanguageCodeChoosesTheMessagesAndTheLibraryFolder) {
    // A code below 1 becomes 2, the default. An unlisted code such as 7 is kept, but shares column
    // 1 with the default and has no folder.
    const LanguageCase cases[] = {
        {{}, 2, 1, ""},
        {{"-l", "1"}, 1, 0, "Korvant/Languages/DEU/"},
        {{"-l", "0"}, 2, 1, ""},
        {{"-l", "-3"}, 2, 1, ""},
        {{"-l", "7"}, 7, 1, ""},
        {{"-l", "3"}, 3, 1, "Korvant/Languages/JPN/"},
        {{"-l", "4"}, 4, 1, "Korvant/Languages/CHS/"},
        {{"-l", "5"}, 5, 1, "Korvant/Languages/RUS/"},
        {{"-l", "9"}, 9, 1, "Korvant/Languages/HUN/"},
        {{"-l"}, 2, 1, ""},
        // Beyond int a code is held at the bound, not wrapped onto another language.
        {{"-l", "4294967297"}, INT_MAX, 1, ""},
        {{"-l", "99999999999"}, INT_MAX, 1, ""},
        {{"-l", "-99999999999"}, 2, 1, ""},
    };
    for (const LanguageCase& c : cases) {
        const GanttCommandLine line = GanttCommandLine::parse(c.arguments);
        EXPECT_EQ(line.languageCode, c.code);
        // The parsed code is passed on, so a code that had wrapped would show up here as the wrong
        // folder.
        const LanguageChoice choice = GanttCommandLine::languageOf(line.languageCode);
        EXPECT_EQ(choice.messageColumn, c.column) << c.code;
        EXPECT_EQ(choice.folder, c.folder) << c.code;
    }
}

struct CodePageCase {
    std::vector<std::string> arguments;
    unsigned codePage;
};

TEST(GanttCommandLine, TheCodePageOptionIsSpelledWithACapitalC) {
    // The capital C is what counts, as "-Cfoo" shows: it is taken as the same option and, with no
    // value behind it, sets the page back to 0.
    const CodePageCase cases[] = {
        {{"-CodePage", "1252"}, 1252},       {{"-CODEPAGE", "1252"}, 1252},
        {{"-codepage", "1252"}, 0},          {{"-CodePage", "x"}, 0},
        {{"-CodePage", "1252", "-Cfoo"}, 0}, {{"-CodePage"}, 0},
    };
    for (const CodePageCase& c : cases)
        EXPECT_EQ(GanttCommandLine::parse(c.arguments).codePage, c.codePage) << c.arguments.front();
}

TEST(GanttCommandLine, ChartFilesAndTheVersionBoxAreTakenInOrder) {
    // Whatever follows "-f" is a file name, even with a leading dash, so "-x.gnt" is not read as
    // an option.
    const GanttCommandLine line =
        GanttCommandLine::parse({"-r", "-f", "a.gnt", "-v", "-f", "-x.gnt", "-q"});
    EXPECT_EQ(line.chartFiles, (std::vector<std::string>{"a.gnt", "-x.gnt"}));
    EXPECT_TRUE(line.showVersion);
    EXPECT_TRUE(line.startedByLink);
    EXPECT_EQ(line.port, 30100);
    // Here "-rx" is used up as the file name and cannot mark a start by link.
    EXPECT_FALSE(GanttCommandLine::parse({"-f", "-rx"}).startedByLink);
    EXPECT_FALSE(GanttCommandLine::parse({"-f"}).showVersion);
    // A last "-f" with nothing behind it adds no file.
    EXPECT_TRUE(GanttCommandLine::parse({"-f"}).chartFiles.empty());
}

} // namespace
} // namespace gantt
