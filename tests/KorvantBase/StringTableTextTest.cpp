// Texts found by number in a table sorted from its lines.
#include "KorvantBase/StringTableText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FindCase {
    std::uint32_t number;
    const char16_t* text; // null: none
};

TEST(StringTableText, ASortedTableFindsEachNumberAndTheFirstOfEqualOnes) {
    const std::vector<StringTableText::Entry> table =
        StringTableText::sorted("# texts\n"
                                "30\tthirty\n"
                                "10\tten\n"
                                "20\tfirst twenty\n"
                                "bad line\n"
                                "20\tsecond twenty\n");
    // Six lines give four entries: the "#" line and the line without a tab are dropped.
    ASSERT_EQ(table.size(), 4u);
    // The two entries for 20 must keep their order from the text, so that the first is found. The
    // missing numbers lie below, between and above the entries.
    const std::vector<FindCase> cases = {
        {10, u"ten"}, {20, u"first twenty"}, {30, u"thirty"},
        {5, nullptr}, {25, nullptr},         {31, nullptr},
    };
    for (const FindCase& c : cases) {
        const std::u16string* found = StringTableText::find(table, c.number);
        if (!c.text) {
            EXPECT_EQ(found, nullptr) << c.number;
            continue;
        }
        // Ends the test before a null result would be dereferenced below.
        ASSERT_NE(found, nullptr) << c.number;
        EXPECT_EQ(*found, c.text) << c.number;
    }
}

} // namespace
