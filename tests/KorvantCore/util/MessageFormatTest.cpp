/*
 * Checks how arguments replace the % placeholders of a message text, in UTF-8 and in wide
 * characters. Each table case runs through both fill and fillWide, so one expected string covers
 * both overloads of fillInArguments. Arguments are passed as pointers to slots of a ring that is
 * reused in turn, so slots and results stay valid only until enough further arguments have been
 * made. The last two tests use results too long for the area they start in.
 */
#include "KorvantCore/util/MessageFormat.h"

#include "KorvantBase/TextConversion.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Arguments = std::vector<MsgArg>;

// arguments is a function, not a list, so that the slots are taken when the case runs. Lists built
// along with the table could lose their slots to later cases.
struct FormatCase {
    const char* name;
    const char* text;
    std::vector<MsgArg> (*arguments)();
    const char* expected;
};

// Names the case in test listings.
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

Arguments none() {
    return {};
}

Arguments abc() {
    return {MsgArg::fromString("a"), MsgArg::fromString("b"), MsgArg::fromString("c")};
}

Arguments abcd() {
    return {MsgArg::fromString("a"), MsgArg::fromString("b"), MsgArg::fromString("c"),
            MsgArg::fromString("d")};
}

Arguments oneAndTwoAndAHalf() {
    return {MsgArg::fromInt(1), MsgArg::fromDouble(2.5)};
}

Arguments numbers() {
    return {MsgArg::fromDouble(1e20), MsgArg::fromUnsigned(4000000000u), MsgArg::fromInt(-7),
            MsgArg::fromBool(true)};
}

// If inserted text were scanned again, the "%2" would turn into "x"; the expected result is "%2
// x".
Arguments placeholderAsText() {
    return {MsgArg::fromString("%2"), MsgArg::fromString("x")};
}

// Null texts fill in as empty ones and still use up their placeholder, hence the adjoining commas
// in the expected text.
Arguments texts() {
    return {MsgArg::fromWideString(u"Änderung"), MsgArg::fromString(nullptr),
            MsgArg::fromWideString(nullptr), MsgArg::fromString("\xC3\xBC")};
}

// Fills a text of at most 1023 bytes, as a message's text area holds it.
std::string fill(const char* text, Arguments arguments) {
    // Unused entries stay null, and a placeholder without an argument is left as it is: "% % % %"
    // with three arguments gives "a b c %". More than four arguments would overrun the array.
    MsgArgSlot* slots[4] = {};
    for (std::size_t i = 0; i < arguments.size(); ++i)
        slots[i] = arguments[i].getSlot();
    // The result may point into this local area, so it is copied into the returned string before
    // the area goes away.
    char area[1024];
    std::strcpy(area, text);
    return fillInArguments(slots, area, sizeof area);
}

std::u16string fillWide(const char* text, Arguments arguments) {
    MsgArgSlot* slots[4] = {};
    for (std::size_t i = 0; i < arguments.size(); ++i)
        slots[i] = arguments[i].getSlot();
    char16_t area[512];
    std::u16string wide = BaseDLL::ConvertToUnicode(text);
    std::memcpy(area, wide.c_str(), (wide.size() + 1) * sizeof(char16_t));
    // The size counts char16_t units here, not bytes; sizeof area would claim twice the room.
    return fillInArguments(slots, area, 512);
}

class Placeholders : public testing::TestWithParam<FormatCase> {};

TEST_P(Placeholders, FillInUtf8) {
    EXPECT_EQ(fill(GetParam().text, GetParam().arguments()), GetParam().expected);
}

TEST_P(Placeholders, FillInWide) {
    EXPECT_EQ(BaseDLL::ConvertToUtf8(fillWide(GetParam().text, GetParam().arguments()).c_str()),
              std::string(GetParam().expected));
}

// A plain % takes the argument after the last one used, so "%2 then %" gives b, then c. An
// argument named a second time stays as text: "%1 %1 %" gives "a %1 b". In "%5 %" the 5 names no
// slot, so the % counts as plain and the digit remains: "a5 b".
INSTANTIATE_TEST_SUITE_P(
    Cases, Placeholders,
    testing::Values(FormatCase{"InOrder", "% then % then %", abc, "a then b then c"},
                    FormatCase{"DoubledPercent", "100%% sure %", abc, "100% sure a"},
                    FormatCase{"DoubledPercentBeforeDigit", "%%1 %", abc, "%1 a"},
                    FormatCase{"GivenThenRunning", "%2 then %", abc, "b then c"},
                    FormatCase{"GivenFourth", "%4-%1", abcd, "d-a"},
                    FormatCase{"UsedOnce", "%1 %1 %", abc, "a %1 b"},
                    FormatCase{"MissingArgumentStays", "% % % %", abc, "a b c %"},
                    FormatCase{"NoArguments", "% and %3", none, "% and %3"},
                    FormatCase{"DigitOutOfRange", "%5 %", abc, "a5 b"},
                    FormatCase{"IntAndDouble", "% and %", oneAndTwoAndAHalf, "1 and 2.5"},
                    FormatCase{"NumberKinds", "%|%|%|%", numbers, "1e+20|4000000000|-7|true"},
                    FormatCase{"InsertedTextIsNotScanned", "% %", placeholderAsText, "%2 x"},
                    FormatCase{"TextKinds", "%,%,%,%", texts, "Änderung,,,\xC3\xBC"},
                    FormatCase{"PercentAtTheEnd", "50%", none, "50%"}),
    ParamName<&FormatCase::name>());

// The result needs 19 bytes with its terminator and the area has 8, so the returned pointer must
// differ from area.
TEST(MessageFormat, TextThatOutgrowsItsAreaMovesToAnArgumentSlot) {
    MsgArgSlot* slots[4] = {MsgArg::fromString("0123456789").getSlot(),
                            MsgArg::fromString("tail").getSlot()};
    char area[8] = "ab % %";
    const char* text = fillInArguments(slots, area, sizeof area);
    EXPECT_NE(text, area);
    EXPECT_STREQ(text, "ab 0123456789 tail");
    // It lives in a slot of the ring until 24 further slots have been taken.
    for (int i = 0; i < MsgArg::ringSize - 1; ++i)
        MsgArg::fromInt(i);
    EXPECT_STREQ(text, "ab 0123456789 tail");
}

// 600 characters and two brackets exceed the 512 units of the area.
TEST(MessageFormat, WideTextGrowsToo) {
    std::u16string longArgument(600, u'x');
    MsgArgSlot* slots[4] = {MsgArg::fromWideString(longArgument.c_str()).getSlot()};
    char16_t area[512] = u"<%>";
    std::u16string text = fillInArguments(slots, area, 512);
    EXPECT_EQ(text, u"<" + longArgument + u">");
}

} // namespace
