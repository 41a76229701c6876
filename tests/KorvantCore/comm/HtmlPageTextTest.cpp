// The head of the core's pages, percent encoding and decoding of URL texts, and the object a
// URL's path names.
#include "KorvantCore/comm/HtmlPageText.h"

#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HtmlPageText, TheHeadKeepsBrowsersFromCaching) {
    std::string page = "x";
    HtmlPageText::appendHtmlHead(page);
    EXPECT_EQ(page, "x<HTML>\n<HEAD>\n<TITLE>Quandrel Korvant</TITLE>\n"
                    "<META HTTP-EQUIV=\"Expires\" CONTENT=\"0\">\n"
                    "<META http-equiv=\"Pragma\" CONTENT=\"no-cache\">\n"
                    "<META http-equiv=\"MSThemeCompatible\" content=\"Yes\">\n"
                    "</HEAD>\n");
}

TEST(HtmlPageText, EncodingEscapesControlsReservedCharactersAndHighBytesWhenAsked) {
    struct Case {
        std::string text;
        bool blankSet;
        bool highBytes;
        std::string encoded;
    };
    const Case cases[] = {
        {"a b/c", true, false, "a%20b/c"},
        {"a b/c", false, false, "a b%2fc"},
        {"\xc3\xa4", true, true, "%c3%a4"},
        {"\xc3\xa4", true, false, "\xc3\xa4"},
        {"x|y%z\x7f\n", true, false, "x%7cy%25z%7f%0a"},
        {";\\#?:*!$&=+,@{}^~[]`<>", true, false,
         "%3b%5c%23%3f%3a%2a%21%24%26%3d%2b%2c%40%7b%7d%5e%7e%5b%5d%60%3c%3e"},
        {"plain.Path_1-2", true, true, "plain.Path_1-2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HtmlPageText::percentEncode(c.text, c.blankSet, c.highBytes), c.encoded)
            << c.text;
}

TEST(HtmlPageText, DecodingReadsEscapesAsTheCLibraryReadsTwoHexadecimalDigits) {
    struct Case {
        std::string text;
        std::string decoded;
    };
    const Case cases[] = {
        {"x%41y", "xAy"},
        // No valid escape: the text stays as it is.
        {"100%%", "100%%"},
        {"50%", "50%"},
        {"5%25%%", "5%%"},
        {"%4G", std::string("\x04", 1)},
        {"%41%", "A"},
        {"%41%zq", "Azq"},
        {"a%7Cb", "a|b"},
        {"%20", " "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HtmlPageText::percentDecode(c.text), c.decoded) << c.text;
}

TEST(HtmlPageText, EncodedTextsDecodeToThemselves) {
    const std::string text = "Model.Frame|a b/c%\xc3\xa4;\x01";
    for (bool blankSet : {false, true})
        EXPECT_EQ(HtmlPageText::percentDecode(HtmlPageText::percentEncode(text, blankSet, true)),
                  text);
}

class UrlPathTest : public ObjectModelTest {};

TEST_F(UrlPathTest, DotsWrittenAsEscapesNameTheSameObject) {
    NwObjFolder* models = folder(root, "Models");
    NwObj* frame = folder(models, "Frame");
    EXPECT_EQ(HtmlPageText::findObjectByUrlPath(".Models.Frame"), frame);
    EXPECT_EQ(HtmlPageText::findObjectByUrlPath("%2EModels%2EFrame"), frame);
    EXPECT_EQ(HtmlPageText::findObjectByUrlPath(".Models.Nothing"), nullptr);
}

} // namespace
