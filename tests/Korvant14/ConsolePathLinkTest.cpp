// The object path a console line names where it was clicked.
#include "Korvant14/ConsolePathLink.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct LinkCase {
    const char* line;
    int column;
    // Empty where the click hits no path; a link whose number is 0 names no line.
    std::optional<ConsolePathLink::Link> link;
};

TEST(ConsolePathLink, APathEndsAtItsLineOrItsEnd) {
    using Link = ConsolePathLink::Link;
    const LinkCase cases[] = {
        {".Models.Frame.Method(12)", 3, Link{".Models.Frame.Method", 12}},
        {"Error in .Models.Frame.Method line 12: x", 10, Link{".Models.Frame.Method", 12}},
        {"Error in .Models.Frame.Method: x", 10, Link{".Models.Frame.Method", 0}},
        {"at .Models.Frame:3 now", 5, Link{".Models.Frame:3", 0}},
        {"at .Models.Frame", 15, Link{".Models.Frame", 0}},
        {"\".Models.Frame\" is missing", 2, Link{".Models.Frame", 0}},
        {"two .A.B and .C.D", 14, Link{".C.D", 0}},
        {".5 units", 1, std::nullopt},
        {"no path here", 3, std::nullopt},
        {"Error in .Models.Frame.Method line 12: x", 4, std::nullopt},
        {"at .Models.Frame", 3, std::nullopt}, // on the full stop itself
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ConsolePathLink::at(QString::fromUtf8(c.line), c.column), c.link);
    }
}

} // namespace
