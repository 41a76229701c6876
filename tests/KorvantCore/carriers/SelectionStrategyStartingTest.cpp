// The starting flag of an exit strategy's iterator: set, written on its own line and read
// back when its keyword stands next.
#include "KorvantCore/carriers/CyclicIterator.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Named, so that the cases do not meet other tests' names in a unity batch.
namespace selection_starting_test {

// What one line must do: read is the answer of readStarting, starting the flag afterwards. For a
// line that is not read, starting is the value that a new iterator already has.
struct StartingCase {
    const char* name;
    const char* line;
    bool read;
    bool starting;
    // The keyword pending afterwards.
    const char* next;
};

// A lone "t" is enough for true, and another word such as "Yes" is consumed and gives false. With
// "Sel_current" pending nothing is consumed, so the flag keeps its initial true.
const StartingCase startingCases[] = {
    {"True", "Sel_starting True", true, true, "after"},
    {"LowerT", "Sel_starting t", true, true, "after"},
    {"False", "Sel_starting False", true, false, "after"},
    {"OtherWord", "Sel_starting Yes", true, false, "after"},
    {"OtherKeyword", "Sel_current 3", false, true, "Sel_current"},
};

class StartingReadTest : public testing::TestWithParam<StartingCase> {};

TEST_P(StartingReadTest, ReadsTheFlagOnlyAfterItsKeyword) {
    const StartingCase& given = GetParam();
    const std::vector<std::int32_t> entries(2, 7);
    CyclicIterator iterator(SelectionContainer{nullptr, &entries, nullptr});
    KeywordTextFile file;
    // The closing "after 1" gives the reader a next keyword: "after" is pending when the line was
    // consumed, the line's own keyword when it was left alone.
    file.writeText(KeywordTextFile::header("18.0.0") + "\n" + given.line + "\nafter 1\n");
    ObjFileReader& reader = file.read();
    EXPECT_EQ(iterator.readStarting(reader), given.read);
    EXPECT_EQ(iterator.starting(), given.starting);
    EXPECT_STREQ(reader.peekKeyword(), given.next);
}

INSTANTIATE_TEST_SUITE_P(Lines, StartingReadTest, testing::ValuesIn(startingCases),
                         ParamName<&StartingCase::name>());

TEST(SelectionStrategyStartingTest, TheFlagSetIsWrittenAndReadBack) {
    const std::vector<std::int32_t> entries(2, 7);
    CyclicIterator iterator(SelectionContainer{nullptr, &entries, nullptr});
    // A new iterator's flag is true, so false is the value whose return proves that it came from
    // the file.
    iterator.setStarting(false);
    KeywordTextFile file;
    const std::string text =
        file.write([&](ObjFileWriter& writer) { iterator.writeStarting(writer); });
    EXPECT_EQ(text, "\nSel_starting False\n");

    CyclicIterator back(SelectionContainer{nullptr, &entries, nullptr});
    // The written text begins with its own line break, so it follows the header directly, unlike
    // the lines of the cases above, which need one put before them.
    file.writeText(KeywordTextFile::header("18.0.0") + text + "\n");
    EXPECT_TRUE(back.readStarting(file.read()));
    EXPECT_FALSE(back.starting());
}

} // namespace selection_starting_test
