// The root element of a page as a browser hands it out, with one element left out by its id.
#include "KorvantUI/framework/HtmlRootText.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string utf8(const std::u16string& text) {
    return QString::fromStdU16String(text).toStdString();
}

TEST(HtmlRootText, TheRootElementIsTheHtmlElementWithoutWhatStandsAroundIt) {
    struct Case {
        const char16_t* page;
        const char* root;
    };
    const Case cases[] = {
        {u"<!DOCTYPE html>\n<html lang=\"en\"><body><p>x</p></body></html>\n",
         "<html lang=\"en\"><body><p>x</p></body></html>"},
        {u"<!-- <html>not this</html> --><HTML><p>y</p></HTML>", "<HTML><p>y</p></HTML>"},
        {u"<html><p>cut off", "<html><p>cut off"},
        {u"<p>no root</p>", "<html><p>no root</p></html>"},
        {u"", "<html></html>"},
        {u"<html><script>if (a <html) b();</script></html> after",
         "<html><script>if (a <html) b();</script></html>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8(HtmlRootText::of(c.page)), c.root) << utf8(c.page);
}

TEST(HtmlRootText, TheFirstElementOfTheIdIsLeftOutWithAllItHolds) {
    struct Case {
        const char16_t* page;
        const char16_t* id;
        const char* root;
    };
    const Case cases[] = {
        {u"<html><body><form id=\"buttons\"><button>b</button></form><p>x</p></body></html>",
         u"buttons", "<html><body><p>x</p></body></html>"},
        // Nested elements of the same name end where their own end tags say.
        {u"<html><div id='a'><div>in</div><div>in</div></div><div>out</div></html>", u"a",
         "<html><div>out</div></html>"},
        {u"<html><img src=\"x.png\" ID=pic><p>x</p></html>", u"pic", "<html><p>x</p></html>"},
        {u"<html><span id=\"s\"/><p>x</p></html>", u"s", "<html><p>x</p></html>"},
        {u"<html><p title=\"id=x\">keep</p><p id=\"x\">go</p></html>", u"x",
         "<html><p title=\"id=x\">keep</p></html>"},
        {u"<html><p id=\"x\">one</p><p id=\"x\">two</p></html>", u"x",
         "<html><p id=\"x\">two</p></html>"},
        {u"<html><p id=\"X\">case</p></html>", u"x", "<html><p id=\"X\">case</p></html>"},
        // Without its end tag an element ends where an element around it ends.
        {u"<html><body><p id=\"x\">open<div>rest</body></html>", u"x",
         "<html><body></body></html>"},
        {u"<html><style id=\"css\">p > b { }</style><p>x</p></html>", u"css",
         "<html><p>x</p></html>"},
        {u"<html><p>x</p></html>", u"", "<html><p>x</p></html>"},
        {u"<html><p>x</p></html>", u"missing", "<html><p>x</p></html>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8(HtmlRootText::of(c.page, c.id)), c.root) << utf8(c.page);
}

} // namespace
