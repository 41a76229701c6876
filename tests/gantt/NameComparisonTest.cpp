// Names of resources, orders and parts compare with letter case folded up to U+07FF.
#include "gantt/NameComparison.h"

#include <gtest/gtest.h>

namespace gantt {
namespace {

struct NameCase {
    const char* a;
    const char* b;
    int result;
};

TEST(NameComparison, LetterCaseIsFoldedUpToTwoByteCharacters) {
    const NameCase cases[] = {
        {"Müller", "MÜLLER", 0},
        {"abc", "ABC", 0},
        {"", "", 0},
        {"a", "b", 'a' - 'b'},
        {"abc", "ab", 'c'}, // the longer name is later
        {"ab", "abc", -'c'},
        {"\xC3\x80", "\xC3\xA0", 0},             // U+00C0 folds to U+00E0
        {"\xC4\xB0", "i", 0},                    // U+0130 folds to 'i'
        {"\xD0\x90", "\xD0\xB0", 0},             // U+0410 folds to U+0430
        {"\xCD\xBF", "\xCF\xB3", 0x37F - 0x3F3}, // U+037F came after Unicode 6: not folded
        {"\xC3", "", 0},                         // a sequence cut short ends the name
        {"x\xE2\x82", "x", 0},
        // Three-byte characters compare exactly: U+1E00 and U+1E01 differ.
        {"\xE1\xB8\x80", "\xE1\xB8\x81", -1},
        // The same last twelve bits, different lead bytes: U+1E00 and U+2E00.
        {"\xE1\xB8\x80", "\xE2\xB8\x80", 0x1E00 - 0x2E00},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(compareNames(c.a, c.b), c.result) << c.a << " / " << c.b;
}

} // namespace
} // namespace gantt
