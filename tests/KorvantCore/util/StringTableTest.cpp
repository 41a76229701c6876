/*
 * Checks the numbered texts of StringTable: the two built-in tables, the choice of language, and
 * the parser that reads a table. The built-in tables are parsed directly to compare their numbers,
 * while the wording is read through the resource string loaders, which follow the current
 * language. That language is shared by the whole process, so a test that changes it holds a
 * LanguageGuard.
 */
#include "KorvantCore/util/StringTable.h"

#include "KorvantCore/util/ResMessage.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// Returns the numbers in table order, without sorting them, so callers can check the order too. A
// faulty line fails the calling test through EXPECT; ASSERT could not be used in a function that
// returns a value.
std::vector<std::uint32_t> numbersOf(int language) {
    std::vector<std::string> faults;
    std::vector<std::uint32_t> numbers;
    for (const auto& entry : StringTable::parse(StringTable::builtInTable(language), &faults))
        numbers.push_back(entry.number);
    EXPECT_EQ(faults, std::vector<std::string>{}) << "language " << language;
    return numbers;
}

class LanguageGuard {
public:
    // Runs even when an ASSERT leaves the test early. It sets English, not the language found
    // before, because the wording tests expect English.
    ~LanguageGuard() { StringTable::setLanguage(StringTable::english); }
};

TEST(StringTable, BuiltInTablesAreSortedUniqueAndFromEightThousandUp) {
    for (int language : {StringTable::english, StringTable::german}) {
        std::vector<std::uint32_t> numbers = numbersOf(language);
        // Has to stop the test here, since front() on an empty vector is undefined.
        ASSERT_FALSE(numbers.empty());
        EXPECT_GE(numbers.front(), 8000u);
        // Strictly smaller means sorted and free of duplicates at once. With that, the check of
        // the first number covers the whole table.
        for (std::size_t i = 1; i < numbers.size(); ++i)
            EXPECT_LT(numbers[i - 1], numbers[i]) << "language " << language << " at " << i;
    }
}

TEST(StringTable, EveryTextIsInBothLanguages) {
    // Compares whole vectors, so a number missing from one table fails here.
    EXPECT_EQ(numbersOf(StringTable::english), numbersOf(StringTable::german));
}

struct QuotedText {
    std::uint32_t number;
    const char* english;
};

// Names the case in test listings.
void PrintTo(const QuotedText& c, std::ostream* out) {
    *out << c.number;
}

class QuotedTexts : public testing::TestWithParam<QuotedText> {};

TEST_P(QuotedTexts, KeepTheirWording) {
    EXPECT_STREQ(loadResourceStringUtf8(GetParam().number), GetParam().english);
}

// The text number becomes the test name, so each number may be listed only once: GoogleTest needs
// unique names.
INSTANTIATE_TEST_SUITE_P(
    Core, QuotedTexts,
    testing::Values(QuotedText{8369, "Cannot open the file \"%\": %"},
                    QuotedText{8602, "%\nDo you want to stop the simulation?"},
                    QuotedText{8378, "Formatting the method '%' will overwrite the existing source "
                                     "code.\nWould you like to format the method anyway?"},
                    QuotedText{8333, "Illegal identifier \"%\"."},
                    QuotedText{8282,
                               "The identifier \"%\" is a Korscript keyword or function and is "
                               "therefore not allowed as a name."},
                    QuotedText{8861, "No model loaded"}, QuotedText{9174, "Unknown identifier %"},
                    QuotedText{8572, "The maximum number of call-chains was exceeded."},
                    QuotedText{8040, "Wrong number of parameters in %: % passed, % expected."}),
    [](const auto& info) { return std::to_string(info.param.number); });

TEST(StringTable, GermanIsChosenByItsCode) {
    LanguageGuard guard;
    // setLanguage returns the language that was set before, which the next switch below relies on
    // as well.
    EXPECT_EQ(StringTable::setLanguage(StringTable::german), StringTable::english);
    EXPECT_STREQ(loadResourceStringUtf8(8861), "Kein Modell geladen");
    EXPECT_STREQ(loadResourceStringUtf8(8369), "Die Datei \"%\" kann nicht geöffnet werden: %");
    // Any other code is English.
    EXPECT_EQ(StringTable::setLanguage(24), StringTable::german);
    EXPECT_EQ(StringTable::getLanguage(), StringTable::english);
    EXPECT_STREQ(loadResourceStringUtf8(8861), "No model loaded");
}

TEST(StringTable, MissingNumberGivesAVisiblePlaceholder) {
    // The lookup itself gives null; the loaders turn that into a readable text with the number in
    // it.
    EXPECT_EQ(StringTable::find(7999), nullptr);
    EXPECT_STREQ(loadResourceStringUtf8(7999), "[missing text 7999]");
    EXPECT_EQ(std::u16string(loadResourceStringW(65535)), u"[missing text 65535]");
}

TEST(StringTable, ParseReadsEscapesAndNamesFaultyLines) {
    std::vector<std::string> faults;
    auto entries = StringTable::parse("# comment\r\n"
                                      "8001\ta\\nb\\tc\\\\d\r\n"
                                      "\n"
                                      "8002\t\xC3\xA4 %\n"
                                      "8003 no tab\n"
                                      "8004\tbad \\q escape\n"
                                      "x8005\tnot a number\n"
                                      "8006\t\xC3 cut\n"
                                      "8007\t",
                                      &faults);
    // The indexing below needs all three entries.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].number, 8001u);
    EXPECT_EQ(entries[0].text, u"a\nb\tc\\d");
    EXPECT_EQ(entries[1].text, u"ä %");
    EXPECT_EQ(entries[2].number, 8007u);
    EXPECT_EQ(entries[2].text, u"");
    EXPECT_EQ(faults,
              (std::vector<std::string>{"line 5: 8003 no tab", "line 6: 8004\tbad \\q escape",
                                        "line 7: x8005\tnot a number", "line 8: 8006\t\xC3 cut"}));
}

} // namespace
