/*
 * Runs message templates through PlaceholderMessage and compares the finished text. The table
 * drives insert and finish step by step over one shared position; the last test adds the one-call
 * form, fill.
 */
#include "Korvant3D/shell/PlaceholderMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Filling {
    const char* message;
    // Fewer texts than placeholders leave the rest standing, surplus texts are dropped, and a null
    // text fills its placeholder with nothing.
    std::vector<const char*> texts;
    const char* expected;
};

class PlaceholderFilling : public ::testing::TestWithParam<Filling> {};

TEST_P(PlaceholderFilling, FillsThePlaceholdersInOrderAndKeepsPercentSigns) {
    const Filling& filling = GetParam();
    std::string message = filling.message;
    // Carries the progress between the calls: after "%x" is put in, "B" must land in the
    // template's second placeholder and not at the new '%'.
    int position = 0;
    for (const char* text : filling.texts)
        PlaceholderMessage::insert(message, position, text);
    PlaceholderMessage::finish(message, position);
    EXPECT_EQ(message, filling.expected);
    // finish leaves -1, the value that makes further calls do nothing.
    EXPECT_EQ(position, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PlaceholderFilling,
    ::testing::Values(
        Filling{"The object '%' has been copied.", {".F.A"}, "The object '.F.A' has been copied."},
        Filling{"'%' into '%'.", {"A", ".F"}, "'A' into '.F'."},
        // A text that holds a placeholder of its own is not filled again.
        Filling{"'%' and '%'", {"%x", "B"}, "'%x' and 'B'"},
        Filling{"100%% of '%'", {"A"}, "100% of 'A'"},
        Filling{"'%' is 50%% done", {"A"}, "'A' is 50% done"},
        Filling{"no placeholder", {"A"}, "no placeholder"},
        Filling{"ends in %", {"A"}, "ends in %"}, Filling{"'%' and '%'", {"A"}, "'A' and '%'"},
        Filling{"'%'", {nullptr}, "''"}));

TEST(PlaceholderMessage, ANegativePositionLeavesTheMessageAlone) {
    std::string message = "'%' 5%%";
    int position = -1;
    PlaceholderMessage::insert(message, position, "A");
    PlaceholderMessage::finish(message, position);
    EXPECT_EQ(message, "'%' 5%%");
    EXPECT_EQ(PlaceholderMessage::fill("'%' 5%%", {"A"}), "'A' 5%");
}

} // namespace
