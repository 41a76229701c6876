#include "Meshvert/parsers/vrml2/FieldValueText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace meshvert {
namespace {

struct Reported {
    std::vector<std::string> messages;
    FieldValueText value{[this](std::string_view m) { messages.emplace_back(m); }};
};

TEST(FieldValueText, StartsLargeAndEmpty) {
    FieldValueText value;
    EXPECT_EQ(value.capacity(), 128000u);
    EXPECT_TRUE(value.text().empty());
}

TEST(FieldValueText, DoublesForALargeValueAndFallsBackAfterIt) {
    FieldValueText value;
    value.assign(std::string(1400000, '1'));
    EXPECT_EQ(value.capacity(), 2u * 1400001u);
    value.assign("1");
    EXPECT_EQ(value.capacity(), 128000u);
    EXPECT_EQ(value.text(), "1");
}

TEST(FieldValueText, KeepsItsMemoryForAModeratelyLargerValue) {
    FieldValueText value;
    value.assign(std::string(200000, '1'));
    const std::size_t grown = value.capacity();
    value.assign("1");
    EXPECT_EQ(value.capacity(), grown);
}

TEST(FieldValueText, CollectsBracketedElements) {
    Reported r;
    r.value.openMultiValue();
    EXPECT_EQ(r.value.text(), "Invalid_Data");
    r.value.addElement("1 0 0");
    r.value.addElement("0,1,0");
    r.value.closeMultiValue();
    EXPECT_EQ(r.value.text(), "1 0 0 0,1,0 ");
    EXPECT_TRUE(r.messages.empty());
}

TEST(FieldValueText, DeliversABracketLessElementWithAMessage) {
    Reported r;
    r.value.addElement("2.5");
    EXPECT_EQ(r.value.text(), "2.5 ");
    EXPECT_EQ(r.messages,
              std::vector<std::string>{"addNumericType called before creating VrmlMType"});
    r.value.addElement("3");
    EXPECT_EQ(r.value.text(), "3 ");
}

TEST(FieldValueText, ReportsMisplacedBrackets) {
    Reported r;
    r.value.closeMultiValue();
    r.value.openMultiValue();
    r.value.addElement("1");
    r.value.openMultiValue();
    EXPECT_EQ(r.value.text(), "Invalid_Data");
    EXPECT_EQ(r.messages, (std::vector<std::string>{"Found ] before [ in MFField.",
                                                    "More than one '[' in MFField"}));
}

TEST(FieldValueText, TakesStringsWithoutQuotesAndEscapes) {
    FieldValueText value;
    value.setStringValue("\"a \\\"b\\\\ c\"");
    EXPECT_EQ(value.text(), "a \"b\\ c");
    value.setStringValue("\"\"");
    EXPECT_EQ(value.text(), "");
}

TEST(FieldValueText, TakesNumbersWithCommasAsBlanksAndBooleansAsDigits) {
    FieldValueText value;
    value.setNumberValue("1,2,3");
    EXPECT_EQ(value.text(), "1 2 3");
    value.setNumberValue("");
    EXPECT_EQ(value.text(), "1 2 3");
    value.setBoolValue(true);
    EXPECT_EQ(value.text(), "1");
    value.setBoolValue(false);
    EXPECT_EQ(value.text(), "0");
}

TEST(FieldValueText, CollectsTheImagesPixels) {
    Reported r;
    EXPECT_FALSE(r.value.beginImageValue("2,1,3 "));
    EXPECT_EQ(r.value.imageWidth(), 2);
    EXPECT_EQ(r.value.imageHeight(), 1);
    EXPECT_EQ(r.value.imageComponents(), 3);
    EXPECT_FALSE(r.value.addPixel("0xFF0000"));
    EXPECT_TRUE(r.value.addPixel("255"));
    EXPECT_EQ(r.value.text(), "0xFF0000 255 ");
    EXPECT_FALSE(r.value.bracketOpen());
    EXPECT_TRUE(r.messages.empty());
}

TEST(FieldValueText, CompletesAnImageOfNothingAtItsHeader) {
    FieldValueText value;
    EXPECT_TRUE(value.beginImageValue("0 0 0 "));
    EXPECT_EQ(value.text(), "0,0,0");
}

TEST(FieldValueText, ReportsIllegalHeadersAndEndsAnImageOfNoPixelsAtOnce) {
    Reported r;
    EXPECT_FALSE(r.value.beginImageValue("0 5 9 "));
    EXPECT_TRUE(r.value.addPixel("1"));
    EXPECT_EQ(r.messages, (std::vector<std::string>{"Illegal values in SFImage field",
                                                    "Too many values in SFImage field"}));
}

TEST(FieldValueText, SizesAHugeImageWithoutReservingIt) {
    Reported r;
    EXPECT_FALSE(r.value.beginImageValue("2000000000 2000000000 4 "));
    EXPECT_LT(r.value.capacity(), 1u << 25);
    EXPECT_FALSE(r.value.addPixel("1"));
}

} // namespace
} // namespace meshvert
