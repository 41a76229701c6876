// The format dialog's check of the format string typed for a data type.
#include "KorvantCore/tableedit/FormatStringCheck.h"

#include "KorvantCore/lists/ListDataType.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FormatStringCheck, EachTypeTakesOnlyTheFormatsItsNumbersOrTextsCanHave) {
    struct Case {
        std::uint8_t type;
        const char* text;
        std::uint32_t message;
        const char* stored;
    };
    const Case cases[] = {
        {ldtReal, "10.10", FormatStringCheck::notLongEnoughMessage, ""},
        {ldtReal, "10.*", 0, "10.*"},
        {ldtReal, "-15.2", 0, "-15.2"},
        {ldtReal, "15.002", 0, "15.002"},
        {ldtReal, "12.", FormatStringCheck::decimalsMissingMessage, ""},
        {ldtReal, "12.-", FormatStringCheck::decimalsMissingMessage, ""},
        {ldtReal, "-.2", FormatStringCheck::formatErrorMessage, ""},
        {ldtReal, "12.3-", FormatStringCheck::formatErrorMessage, ""},
        {ldtReal, "12a", FormatStringCheck::invalidCharacterMessage, ""},
        {ldtReal, "99999999999999999999999.9", 0, "99999999999999999999999.9"},
        {ldtMoney, "8.9", FormatStringCheck::notLongEnoughMessage, ""},
        {ldtLength, "8", 0, "8"},
        {ldtInteger, "COLOR", 0, "COLOR"},
        {ldtInteger, "-6", 0, "-6"},
        {ldtInteger, "col", FormatStringCheck::formatErrorMessage, ""},
        {ldtInteger, "6.2", FormatStringCheck::invalidCharacterMessage, ""},
        {ldtString, "AU", 0, "AU"},
        {ldtString, "A1", FormatStringCheck::formatErrorMessage, ""},
        {ldtString, "Ab", FormatStringCheck::invalidCharacterMessage, ""},
        {ldtString, "yes;no 1", 0, "yes;no 1"},
        {ldtReal, "", 0, ""},
        {ldtBoolean, "anything", 0, ""},
    };
    for (const Case& test : cases) {
        const FormatStringCheck::Result result = FormatStringCheck::check(test.type, test.text);
        EXPECT_EQ(result.message, test.message) << int(test.type) << " " << test.text;
        EXPECT_EQ(result.formatString, test.stored) << int(test.type) << " " << test.text;
    }
}

TEST(FormatStringCheck, TheTypesKeepTheirFormatCharactersAndDefaults) {
    EXPECT_EQ(FormatStringCheck::defaultFormat(ldtReal), "-15.2");
    EXPECT_EQ(FormatStringCheck::defaultFormat(ldtMoney), "-15.2");
    EXPECT_EQ(FormatStringCheck::formatCharacters(ldtString), "AUXLCIN");
    EXPECT_TRUE(FormatStringCheck::formatCharacters(ldtDate).empty());
}

} // namespace
