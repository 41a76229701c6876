// The style model of extended report pages: the CSS that colours, fonts, borders, images and
// the body write.
#include "KorvantCore/reports/CssSetup.h"

#include "KorvantCore/reports/HtmlTextBuffer.h"

#include <gtest/gtest.h>

namespace {

template <class Style> std::string css(const Style& style) {
    HtmlTextBuffer buffer;
    style.appendCss(buffer);
    return buffer.text();
}

TEST(CssSetup, ColoursWriteTheirNameOrHexadecimalDigits) {
    const struct {
        std::int32_t value;
        const char* text;
    } cases[] = {{0x00A5FF, "orange"},
                 {0x123456, "#563412"},
                 {0, "black"},
                 {0xFFFFFF, "white"},
                 {-1, "#ffffff"}};
    for (const auto& c : cases)
        EXPECT_EQ(CssColor(c.value).text(), c.text) << c.value;
    const CssColor unset(-1);
    const CssColor copy(unset);
    EXPECT_EQ(copy.text(), "");
    EXPECT_EQ(css(CssColorStyle("background", 0xFF)), "background-color: red;\n");
    EXPECT_EQ(css(CssColorStyle("", 0xFF)), "color: red;\n");
    EXPECT_EQ(css(CssColorStyle("", -1)), "");
}

TEST(CssSetup, FontsWriteFamiliesSizeWeightAndStyle) {
    EXPECT_EQ(css(CssFontStyle({"Calibri", "Arial Unicode"}, -15, 0, -1)),
              "font-family: Calibri, 'Arial Unicode', sans-serif;\nfont-size: 15px;\n");
    EXPECT_EQ(css(CssFontStyle({"Arial", "sans-serif"}, 3, 0, 1)),
              "font-family: Arial, sans-serif;\nfont-size: medium;\nfont-style: italic;\n");
    const struct {
        std::int32_t weight;
        std::int32_t written;
    } weights[] = {{449, 400}, {450, 500}, {20, 100}, {2000, 900}, {0, 0}};
    for (const auto& c : weights)
        EXPECT_EQ(CssFontStyle::cssWeight(c.weight), c.written) << c.weight;
    EXPECT_EQ(css(CssFontStyle({}, 0, 449, 0)), "font-weight: 400;\nfont-style: normal;\n");
}

TEST(CssSetup, BordersWriteTheShortFormOrTheirSetParts) {
    using B = CssBorderStyle;
    const struct {
        CssBorderStyle border;
        const char* text;
    } cases[] = {
        {B(B::whole, 2, B::solid, 0xFF), "border: 2px solid red;\n"},
        {B(B::whole, 2, B::hidden, 0xFF), "border: none;\n"},
        {B(B::left, 8, B::solid, 0xFF), "border-left: 8px solid red;\n"},
        {B(B::top, 0, B::none, -1), "border-top-style: none;\n"},
        {B(B::noSide, 2, B::solid, 0xFF), ""},
        {B(B::whole, 3, B::dashed, -1), "border-style: none;\nborder-width: 3px;\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(css(c.border), c.text) << c.text;
}

TEST(CssSetup, OnlyDataUrlsBecomeBackgroundImages) {
    EXPECT_EQ(css(CssImageStyle("picture.png")), "");
    EXPECT_EQ(css(CssImageStyle("https://example.com/a.png")), "");
    EXPECT_EQ(css(CssImageStyle("DATA:image/png;base64,AAAA")),
              "background-image: url('DATA:image/png;base64,AAAA');\n");
    EXPECT_EQ(css(CssImageStyle("data:x');} body{color:red")), "");
}

TEST(CssSetup, AnEmptyBodyWritesOnlyThePositionAndTheDefaultSetupItsHeadings) {
    EXPECT_EQ(css(CssBody()),
              "body {\nbackground-position: left top;\nbackground-repeat:   repeat;\n}\n");
    const std::string setup = css(CssSetup::createDefaultReportStyle());
    EXPECT_TRUE(setup.starts_with("body {\ncolor: black;\nbackground-color: white;\n"));
    EXPECT_NE(setup.find("h1 {\ncolor: #147391;\nfont-family: Calibri, Tahoma, Arial, "
                         "'Arial Unicode', 'Segoe UI Symbol', sans-serif;\nfont-size: 21px;\n"
                         "font-style: italic;\nborder: 2px solid #2882a0;\n}\n"),
              std::string::npos)
        << setup;
    EXPECT_NE(setup.find("h6 {\n"), std::string::npos);
}

} // namespace
