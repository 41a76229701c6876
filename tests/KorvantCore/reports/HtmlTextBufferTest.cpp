// The HTML text buffer's escaping, links into the model and captions.
#include "KorvantCore/reports/HtmlTextBuffer.h"

#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace html_text_buffer_test {

class HtmlTextBufferTest : public ObjectModelTest {
protected:
    void TearDown() override {
        HtmlTextBuffer::setLinksEnabled(false);
        ObjectModelTest::TearDown();
    }
};

TEST_F(HtmlTextBufferTest, EscapingKeepsReferencesAndEscapesTheRest) {
    struct Case {
        const char* text;
        const char* escaped;
    };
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
    HtmlTextBuffer linked;
    linked.appendObjectLink(root, "");
    std::string path = root->getPath().value_or("");
    EXPECT_EQ(linked.text(), "<a href=\"opendialog:" + path + "\" target=\"_self\" title=\"" +
                                 path + "\">" + path + "</a>");
}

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
    html.appendHexColor(0x0080ffu);
    EXPECT_EQ(html.text(), "#ff8000");
}

} // namespace html_text_buffer_test
