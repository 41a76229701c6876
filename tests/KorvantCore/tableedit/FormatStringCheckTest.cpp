// The format dialog's check of the format string typed for a data type.
#include "KorvantCore/tableedit/FormatStringCheck.h"

#include "KorvantCore/lists/ListDataType.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

namespace {

// Each row feeds one typed text to check() for one data type and compares both halves of the
// result: the message, 0 when the text is accepted, and the string to store. A refused text stores
// an empty string, but so do an accepted empty text and the Boolean row, so only the message tells
// a refusal.
TEST(FormatStringCheck, EachTypeTakesOnlyTheFormatsItsNumbersOrTextsCanHave) {
    struct Case {
        std::uint8_t type;
        const char* text;
        std::uint32_t message;
        const char* stored;
    };
    // The digits after the point must give a smaller number than those before it: 10.10 and 8.9
    // are refused, while 15.002 passes because 2 is below 15. The row with 23 nines holds a number
    // too large for a 64-bit integer and must still pass unchanged.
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
        // The cast matters for the failure text, since a std::uint8_t would be streamed as a
        // character instead of a number.
        EXPECT_EQ(result.message, test.message) << int(test.type) << " " << test.text;
        EXPECT_EQ(result.formatString, test.stored) << int(test.type) << " " << test.text;
    }
}

TEST(FormatStringCheck, OneTextIsAFormatOfSomeTypesAndRefusedByTheOthers) {
    struct Case {
        const char* text;
        std::uint32_t real, money, length, weight, speed, acceleration, integer, string;
    };
    constexpr std::uint32_t ok = 0;
    constexpr std::uint32_t shape = FormatStringCheck::formatErrorMessage;
    constexpr std::uint32_t character = FormatStringCheck::invalidCharacterMessage;
    // The types that allow a decimal point agree in each row. Integer differs twice: it refuses
    // the point in "-12.4" as a character, yet takes "Color", which the others refuse.
    const Case cases[] = {
        {"-12.4", ok, ok, ok, ok, ok, ok, character, shape},
        {"9.*", ok, ok, ok, ok, ok, ok, character, shape},
        {"-7", ok, ok, ok, ok, ok, ok, ok, shape},
        {"Color", character, character, character, character, character, character, ok, character},
        {"XL", character, character, character, character, character, character, character, ok},
    };
    for (const Case& c : cases) {
        const std::pair<std::uint8_t, std::uint32_t> expected[] = {
            {ldtReal, c.real},       {ldtMoney, c.money},   {ldtLength, c.length},
            {ldtWeight, c.weight},   {ldtSpeed, c.speed},   {ldtAcceleration, c.acceleration},
            {ldtInteger, c.integer}, {ldtString, c.string},
        };
        for (auto [type, message] : expected) {
            const FormatStringCheck::Result result = FormatStringCheck::check(type, c.text);
            EXPECT_EQ(result.message, message) << int(type) << " " << c.text;
            // Message and string must agree: a refusal returns no text to store, an acceptance
            // returns the typed text unaltered.
            EXPECT_EQ(result.formatString, message ? "" : c.text) << int(type) << " " << c.text;
        }
    }
}

TEST(FormatStringCheck, ATypeWithoutFormatsStoresNoneWhateverIsTyped) {
    // The texts include "-15.2" and "AU", which Real and String accept, so the empty result must
    // come from the type and not from a bad text.
    for (std::uint8_t type : {ldtBoolean, ldtTime, ldtDate, ldtDateTime, ldtObject, ldtPath})
        for (const char* text : {"", "-15.2", "AU", "x"}) {
            const FormatStringCheck::Result result = FormatStringCheck::check(type, text);
            EXPECT_EQ(result.message, 0u) << int(type) << " " << text;
            EXPECT_EQ(result.formatString, "") << int(type) << " " << text;
        }
}

TEST(FormatStringCheck, TheDefaultATypeChangeBringsPassesThatTypesCheck) {
    // The loop counts through the type codes, so types without formats are covered too. For
    // Boolean check() stores nothing, so the comparison holds only if its default is empty as
    // well.
    for (std::uint8_t type = ldtNone; type <= ldtAcceleration; ++type) {
        const std::string_view initial = FormatStringCheck::defaultFormat(type);
        const FormatStringCheck::Result result = FormatStringCheck::check(type, initial);
        EXPECT_EQ(result.message, 0u) << int(type);
        EXPECT_EQ(result.formatString, initial) << int(type);
    }
}

} // namespace
