// Format, attribute and cursor members of tables called from methods, with the texts of their
// refusals.
#include "tests/KorvantCore/script/ListRunFixture.h"

#include <gtest/gtest.h>

namespace {

using ListFormatRunTest = ListRunTest;

// A method body and the text expected from it, either the returned value or the refusal after
// "error: ".
struct FormatProgram {
    const char* body;
    const char* result;
};

// The cases share one set of objects that is not reset between them, so their order counts: a
// format set by one stays for the next, and the copy that leaves T with a single column comes
// last. The cursor case packs both coordinates into one number, 2 * 10 + 3 = 23, so that swapped
// coordinates would show. An alignment set by its English name has to be recognised by its German
// one.
TEST_F(ListFormatRunTest, FormatMembersOfTablesFromMethods) {
    const FormatProgram cases[] = {
        {"T.setColumnWidth(2, 3, 40)\nreturn T.getColumnWidth(3)", "40"},
        {"T.FontSize := 3\nreturn T.FontSize", "3"},
        {"T.Alignment := \"right\"\nif T.isAlignment(\"Rechts\") then\nreturn 1\nend\nreturn 0",
         "1"},
        {"T.setFontColorRow(2, 2)\nreturn T.getFontColorRow(2)", "255"},
        {"T.setBackgroundColorCells({1, 1}..{2, 2}, 9)\nreturn T.getBackgroundColorCell(2, 1)",
         "9"},
        {"T.setCursor(2, 3)\nreturn T.CursorX * 10 + T.CursorY", "23"},
        {"return T.getColumnYDim(0)",
         "error: 'getColumnYDim': The parameter 1 has to be greater than zero."},
        {"return T.commonFormat", "error: List element in commonFormat is not of the type list."},
        {"T.copyFormatTo(L)\nreturn 1",
         "error: Error in 'copyFormatTo':\n'.L' is not a valid table."},
        // The copy brings the one-column list's single column along.
        {"L.copyFormatTo(T)\nreturn T.MaxXDim", "1"},
    };
    for (const FormatProgram& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(result(c.body), c.result);
    }
}

} // namespace
