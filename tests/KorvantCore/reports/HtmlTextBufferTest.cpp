// The HTML text buffer's escaping, links into the model and captions.
#include "KorvantCore/reports/HtmlTextBuffer.h"

#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace html_text_buffer_test {

class HtmlTextBufferTest : public ObjectModelTest {
protected:
    void TearDown() override {
        // The switch is static and therefore shared by all buffers, so a test that turned links on
        // would change what later tests in the same process write.
        HtmlTextBuffer::setLinksEnabled(false);
        ObjectModelTest::TearDown();
    }
};

TEST_F(HtmlTextBufferTest, EscapingKeepsReferencesAndEscapesTheRest) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // An ampersand stays when it begins something shaped like a reference with a closing
    // semicolon, even the malformed "&#12ab;" and "&#;". "&#65 " has no semicolon and "&frac12;"
    // is not accepted either, so their ampersands are escaped. UTF-8 bytes pass unchanged. The
    // literal with \x9F is split because the following "e" would otherwise be read as another
    // hexadecimal digit.
    for (const Case& c : {Case{"a<b & c>\"d\"", "a&lt;b &amp; c&gt;&quot;d&quot;"},
                          Case{"&amp; &#x26; &#12ab; &#;", "&amp; &#x26; &#12ab; &#;"},
                          Case{"&#65 R&D &frac12;", "&amp;#65 R&amp;D &amp;frac12;"},
                          Case{"&nbsp; &Auml; it's", "&nbsp; &Auml; it's"},
                          Case{"Gr\xC3\xBC\xC3\x9F"
                               "e",
                               "Gr\xC3\xBC\xC3\x9F"
                               "e"}}) {
        SCOPED_TRACE(c.text);
        HtmlTextBuffer html;
        html.appendEscaped(c.text);
        EXPECT_EQ(html.text(), c.escaped);
    }
}

TEST_F(HtmlTextBufferTest, AnEmptyCaptionWritesNothing) {
    HtmlTextBuffer html;
    // Not even the line breaks around the caption element are written, so callers can pass an
    // empty caption without testing it first.
    html.appendFigureCaption("");
    EXPECT_TRUE(html.empty());
    html.appendFigureCaption("a & b");
    EXPECT_EQ(html.text(), "\n<figcaption>a &amp; b</figcaption>\n");
}

TEST_F(HtmlTextBufferTest, ObjectLinksOpenTheDialogOnlyWhileLinksAreOn) {
    HtmlTextBuffer plain;
    plain.appendObjectLink(root, "<r>");
    EXPECT_EQ(plain.text(), "&lt;r&gt;") << "the text from the model is escaped";
    HtmlTextBuffer nothing;
    nothing.appendObjectLink(nullptr, "");
    EXPECT_TRUE(nothing.empty());
    HtmlTextBuffer::setLinksEnabled(true);
    // With links on and no text given, the object's path serves as target, tooltip and visible
    // text alike.
    HtmlTextBuffer linked;
    linked.appendObjectLink(root, "");
    std::string path = root->getPath().value_or("");
    EXPECT_EQ(linked.text(), "<a href=\"opendialog:" + path + "\" target=\"_self\" title=\"" +
                                 path + "\">" + path + "</a>");
}

// Percent encoding comes first for the ampersand: it becomes %26 even where it begins something
// like a reference, because an HTML reader would otherwise decode it and the link would name a
// different path.
TEST_F(HtmlTextBufferTest, ALinkTargetIsPercentEncodedAndEscaped) {
    struct Case {
        const char* path;
        const char* target;
    };
    const Case cases[] = {
        {".Models.A b\"><script>", ".Models.A%20b%22%3e%3cscript%3e"},
        // What reads as a character reference would link to another path.
        {".Models.a&lt;b", ".Models.a%26lt;b"},
        {".Models.a&b", ".Models.a%26b"},
    };
    for (const Case& c : cases) {
        HtmlTextBuffer html;
        html.appendDialogLinkStart(c.path, false);
        EXPECT_EQ(html.text(),
                  std::string("<a href=\"opendialog:") + c.target + "\" target=\"_self\">");
    }
}

TEST_F(HtmlTextBufferTest, ColoursAreRedGreenBlueInHexadecimal) {
    HtmlTextBuffer html;
    // The lowest byte is red: 0x0080ff holds red ff, green 80 and blue 00, and they are written in
    // that order.
    html.appendHexColor(0x0080ffu);
    EXPECT_EQ(html.text(), "#ff8000");
}

} // namespace html_text_buffer_test

namespace html_text_buffer_test {

TEST_F(HtmlTextBufferTest, DescriptionTextGetsBackslashesBeforeItsMarks) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // A dot is escaped only after a single digit that starts a word and is followed by a space, so
    // "12." and "x3." stay as they are. Hyphens are taken in pairs from the left with one
    // backslash for each pair: "---" is a pair and a remaining hyphen with its own backslash,
    // while a lone hyphen between spaces stays.
    for (const Case& c : {Case{"1. a", "1\\. a"}, Case{"x 3. b", "x 3\\. b"},
                          Case{"x3. b", "x3. b"}, Case{"12. item", "12. item"}, Case{"4.5", "4.5"},
                          Case{"a - b", "a - b"}, Case{"--", "\\--"}, Case{"---", "\\--\\-"},
                          Case{"----", "\\--\\--"}, Case{"#*<>[\\]", "\\#\\*\\<\\>\\[\\\\\\]"}}) {
        SCOPED_TRACE(c.text);
        HtmlTextBuffer html;
        // 7 is the length of "kept # ", so the mark in front of the position must come through
        // without a backslash.
        html.append("kept # ").append(c.text).escapeDescriptionFrom(7);
        EXPECT_EQ(html.text(), std::string("kept # ") + c.escaped);
    }
    HtmlTextBuffer first;
    EXPECT_EQ(first.append("1. a").escapeDescriptionFrom(0).text(), "1\\. a")
        << "the first byte of the buffer starts an item";
}

TEST_F(HtmlTextBufferTest, EscapingFromAPositionReplacesEveryAmpersand) {
    HtmlTextBuffer html;
    // Position 3 is just behind the opening tag. Unlike appendEscaped, escapeFrom keeps no
    // references: the ampersand of one already written is escaped a second time.
    html.append("<b>").append("&amp; \"x\" <y>").escapeFrom(3);
    EXPECT_EQ(html.text(), "<b>&amp;amp; &quot;x&quot; &lt;y&gt;");
    // A position past the end is allowed and changes nothing.
    EXPECT_EQ(html.escapeFrom(1000).text(), "<b>&amp;amp; &quot;x&quot; &lt;y&gt;");
}

TEST_F(HtmlTextBufferTest, ColoursClassesAndSvgImages) {
    HtmlTextBuffer html;
    // Red is again the lowest byte: 0x9BF0FF gives 255, 240 and 155. An empty class name writes
    // nothing, and a written attribute ends with a space so that the next one can follow directly.
    html.appendRgb(0x9BF0FF).append(" ").appendClassAttribute("").appendClassAttribute("a\"b");
    EXPECT_EQ(html.text(), "rgb(255, 240, 155) class=\"a&quot;b\" ");

    HtmlTextBuffer svg;
    // The size comes from the width and height attributes of the SVG text, while the text itself
    // goes into the buffer in Base64.
    const HtmlTextBuffer::Size size =
        svg.appendSvgDataUrl("<svg width=\"120\" height=\"45\">a</svg>");
    EXPECT_EQ(svg.text(), "data:image/svg+xml;base64,"
                          "PHN2ZyB3aWR0aD0iMTIwIiBoZWlnaHQ9IjQ1Ij5hPC9zdmc+");
    EXPECT_EQ(size.width, 120);
    EXPECT_EQ(size.height, 45);
    HtmlTextBuffer none;
    EXPECT_EQ(none.appendSvgDataUrl("").width, 0);
    EXPECT_TRUE(none.empty());
    // Each dimension is read by itself: a width too large for an int counts as 0, and the height
    // after it is still found.
    const HtmlTextBuffer::Size huge =
        none.appendSvgDataUrl("<svg width=\"99999999999999999999\" height=\"7\">");
    EXPECT_EQ(huge.width, 0);
    EXPECT_EQ(huge.height, 7);
}

TEST_F(HtmlTextBufferTest, SizeAttributesFollowTheModeAndTheUnits) {
    using ImageSize = HtmlTextBuffer::ImageSize;
    struct Case {
        ImageSize size;
        int maxWidth;
        const char* written;
    };
    // The written piece begins with the quote that closes the attribute before it and leaves its
    // own last attribute open, so the caller has to supply the final quote. Mode 1 writes a
    // percentage capped by the maximum width, mode 2 plain attributes and mode 0 a style in
    // millimetres. A missing dimension is left out, and with both missing nothing is written.
    const Case cases[] = {
        {{1, "100%", "100%"}, 300, "\" style=\"width: 100%; max-width: 300px;"},
        {{2, "40", "20"}, 300, "\" width=\"40\" height=\"20"},
        {{2, "40", "20", true}, 300, "\" style=\"width: 40;height: 20mm;"},
        {{0, "40", std::nullopt}, 300, "\" style=\"width: 40mm;"},
        {{2, std::nullopt, "20"}, 300, "\" height=\"20"},
        {{0, std::nullopt, "20"}, 300, "\" style=\"height: 20mm;"},
        {{0, std::nullopt, std::nullopt}, 300, ""},
    };
    for (const Case& c : cases) {
        HtmlTextBuffer html;
        html.appendSizeAttributes(c.size, c.maxWidth);
        EXPECT_EQ(html.text(), c.written);
    }
}

TEST_F(HtmlTextBufferTest, ImageSizeArgumentsGiveTheModeAndTheTextsOrAMessage) {
    struct Case {
        std::vector<std::string> arguments;
        std::uint32_t message;
        const char* caption;
        int mode;
        const char* width;
        const char* height;
    };
    // The image is 200 by 101 and the fallback mode is 7. "50%" gives 100 and 50, the half of 101
    // being cut off. A first argument that is no size is the caption. "40" needs a second
    // argument, and "*" there leaves the height open, whereas a caption followed by "*" means full
    // width in mode 1.
    const Case cases[] = {
        {{"50%"}, 0, "", 2, "100", "50"},
        {{"Plan", "*"}, 0, "Plan", 1, "100%", "100%"},
        {{"Plan"}, 0, "Plan", 7, nullptr, nullptr},
        {{"Plan", "x"}, HtmlTextBuffer::invalidArgumentMessage, "Plan", 7, nullptr, nullptr},
        {{"40"}, HtmlTextBuffer::invalidArgumentMessage, "", 7, nullptr, nullptr},
        {{"40", "*"}, 0, "", 7, "40", nullptr},
        {{"*", "*"}, HtmlTextBuffer::tooManyParametersMessage, "", 7, nullptr, nullptr},
        {{"40", "5%"}, HtmlTextBuffer::invalidArgumentMessage, "", 7, nullptr, nullptr},
        {{"1", "2", "3"}, HtmlTextBuffer::tooManyParametersMessage, "", 7, nullptr, nullptr},
        {{"99999999999999999999%"},
         HtmlTextBuffer::invalidArgumentMessage,
         "",
         7,
         nullptr,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const HtmlTextBuffer::ImageArguments parsed =
            HtmlTextBuffer::parseImageSizeArguments(c.arguments, {200, 101}, 7);
        EXPECT_EQ(parsed.message, c.message);
        EXPECT_EQ(parsed.caption, c.caption);
        // After an error only the message and the caption are specified; the size is not compared.
        if (c.message != 0)
            continue;
        EXPECT_EQ(parsed.size.mode, c.mode);
        EXPECT_EQ(parsed.size.width, c.width ? std::optional<std::string>(c.width) : std::nullopt);
        EXPECT_EQ(parsed.size.height,
                  c.height ? std::optional<std::string>(c.height) : std::nullopt);
    }
}

} // namespace html_text_buffer_test
