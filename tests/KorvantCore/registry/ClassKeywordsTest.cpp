#include "KorvantCore/registry/ClassKeywords.h"

#include "KorvantCore/util/StringTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The default name a keyword text gives a fresh object.
struct NameCase {
    const char* text;
    const char* name;
};

class DisplayFormTest : public testing::TestWithParam<NameCase> {};

TEST_P(DisplayFormTest, KeywordTextBecomesAnIdentifierLikeName) {
    EXPECT_EQ(ClassKeywords::displayForm(GetParam().text), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DisplayFormTest,
    testing::Values(NameCase{"two words (remark)", "two_words"},
                    NameCase{"two  words(remark)", "two_words"},
                    NameCase{"tab\tand\nline", "tab_and_line"}, NameCase{" leading", "_leading"},
                    NameCase{"trailing  ", "trailing"}, NameCase{"(all remark)", ""},
                    NameCase{"abcdefghij abcdefghij abcdefghij abcdefghij abcdefghij",
                             "abcdefghij_abcdefghij_abcdefghij_abcdefghij_abc"},
                    NameCase{"abcdefghij abcdefghij abcdefghij abcdefghij ab  cd",
                             "abcdefghij_abcdefghij_abcdefghij_abcdefghij_ab_"}));

TEST(ClassKeywordsTest, TextsFollowTheLanguageWhileTheEnglishAndGermanOnesStay) {
    const int saved = StringTable::getLanguage();
    StringTable::setLanguage(StringTable::german);
    EXPECT_STREQ(ClassKeywords::text(ClassKeywords::modelsFolder), "Modelle");
    EXPECT_STREQ(ClassKeywords::englishText(ClassKeywords::modelsFolder), "Models");
    EXPECT_EQ(ClassKeywords::displayName(ClassKeywords::placeName), "Einzelstation");
    StringTable::setLanguage(StringTable::english);
    EXPECT_EQ(ClassKeywords::displayName(ClassKeywords::frameName), "Frame");
    EXPECT_STREQ(ClassKeywords::germanText(ClassKeywords::modelsFolder), "Modelle");
    EXPECT_EQ(ClassKeywords::displayName(533), "Mobile_Units");
    // Numbers between the used ones have no text.
    EXPECT_STREQ(ClassKeywords::text(529), "");
    EXPECT_STREQ(ClassKeywords::englishText(435), "");
    EXPECT_STREQ(ClassKeywords::germanText(435), "");
    StringTable::setLanguage(saved);
}

} // namespace
