// What an attribute list's window shows for the values its cells read.
#include "KorvantCore/attributes/AttributeCellText.h"

#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the text a cell shows for a value: prints of arrays are cut at a limit, strings are shown
// whole, and a void value gives an empty text. The output string is reused between calls and
// starts as "stale", so each result must replace what was there before.
class AttributeCellTextTest : public ModelTest {};

TEST_F(AttributeCellTextTest, PrintedValuesAreCutAtTheLimitTextsNever) {
    const std::string word(30, 'x');
    std::vector<const char*> words(8, word.c_str());
    TransientObject array;
    array.setStringArray(words.data(), static_cast<std::int32_t>(words.size()));
    std::string full;
    array.printOn(full);
    // Guards the case itself: if the array printed within the limit, cutting it would change
    // nothing and the comparison below would prove nothing.
    ASSERT_GT(full.size(), AttributeCellText::printedLimit);
    std::string shown = "stale";
    AttributeCellText::show(array, shown);
    EXPECT_EQ(shown, full.substr(0, AttributeCellText::printedLimit));

    const std::string longText(300, 'y');
    TransientObject text;
    text.setString(longText.c_str());
    AttributeCellText::show(text, shown);
    EXPECT_EQ(shown, longText);
}

TEST_F(AttributeCellTextTest, VoidShowsNothingNumbersAndObjectsTheirPlainText) {
    Place* place = add<Place>("P1");
    TransientObject value;
    std::string shown = "stale";
    AttributeCellText::show(value, shown);
    EXPECT_EQ(shown, "");
    value.setInteger(42);
    AttributeCellText::show(value, shown);
    EXPECT_EQ(shown, "42");
    value.setObject(place);
    AttributeCellText::show(value, shown);
    EXPECT_EQ(shown, place->getPath().value_or("?"));
}

} // namespace
