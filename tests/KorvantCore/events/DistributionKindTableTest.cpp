/*
 * Checks the table that links each distribution kind to its English and German name, its keyword
 * number and a hidden flag. The row order matters because keyword numbers follow it, while lookups
 * go by name or by kind number. A hidden kind still has a name but can't be found by it.
 */
#include "KorvantCore/events/DistributionKindTable.h"

#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/util/StringTable.h"
#include "tests/support/ScopedSetting.h"

#include <gtest/gtest.h>

#include <string>

TEST(DistributionKindTable, RowsFollowTheKindChoiceAndOnlyTheMatrixIsHidden) {
    // The order is that of the choice, not of the numbers. The keyword is 266 plus the position,
    // so kind 12 at position 9 has 275, and inserting a row shifts those behind it.
    const int kinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 14, 15, 16, 17, 18, 19, 20, 13, 10, 11, 21};
    auto rows = DistributionKindTable::rows();
    ASSERT_EQ(rows.size(), std::size(kinds));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].kind, kinds[i]) << i;
        EXPECT_EQ(rows[i].nameKeyword, 266 + static_cast<int>(i)) << i;
        EXPECT_EQ(rows[i].hidden, rows[i].kind == 21) << i;
    }
    // Each kind has names of its own: no name finds two kinds.
    for (const auto& row : rows)
        for (const auto& other : rows)
            if (row.kind != other.kind) {
                EXPECT_STRNE(row.english, other.english);
                EXPECT_STRNE(row.english, other.german);
            }
    // The kinds that the library builds answer the keyword of their row.
    for (const auto& row : rows)
        if (TimeGenerator* generator = TimeGenerator::create(row.kind)) {
            EXPECT_EQ(generator->nameKeyword(), row.nameKeyword) << row.kind;
            delete generator;
        }
}

TEST(DistributionKindTable, FindsVisibleKindsByEitherNameWhateverTheLetterCase) {
    for (const auto& row : DistributionKindTable::rows()) {
        int expected = row.hidden ? 0 : row.kind;
        std::string upper = row.english;
        for (char& c : upper)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        EXPECT_EQ(DistributionKindTable::findByName(row.english), expected) << row.english;
        EXPECT_EQ(DistributionKindTable::findByName(row.german), expected) << row.german;
        EXPECT_EQ(DistributionKindTable::findByName(upper.c_str()), expected) << upper;
    }
    // A name must match in full: neither a shortened nor a lengthened one is found, and empty or
    // null text gives 0.
    EXPECT_EQ(DistributionKindTable::findByName("Norma"), 0);
    EXPECT_EQ(DistributionKindTable::findByName("Normals"), 0);
    EXPECT_EQ(DistributionKindTable::findByName(""), 0);
    EXPECT_EQ(DistributionKindTable::findByName(nullptr), 0);
}

TEST(DistributionKindTable, NamesFollowTheLanguageOfTheCoresTexts) {
    EXPECT_STREQ(DistributionKindTable::nameOf(12, StringTable::english), "Triangle");
    EXPECT_STREQ(DistributionKindTable::nameOf(12, StringTable::german), "Dreieck");
    EXPECT_STREQ(DistributionKindTable::nameOf(21, StringTable::english), "Matrix");
    EXPECT_EQ(DistributionKindTable::nameOf(0, StringTable::english), nullptr);
    EXPECT_EQ(DistributionKindTable::nameOf(22, StringTable::german), nullptr);
    {
        // Switches the language for this block and sets it back at the closing brace, as the last
        // check relies on English.
        ScopedSetting german(StringTable::setLanguage, StringTable::german,
                             StringTable::getLanguage());
        EXPECT_STREQ(DistributionKindTable::nameOf(2), "Gleich");
    }
    EXPECT_STREQ(DistributionKindTable::nameOf(2), "Uniform");
}
