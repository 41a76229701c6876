// The comment: its shown text and content with the conversion between plain and rich text, its
// members, its keyword text, what derived comments inherit, and its drawing and hits, which
// depend on whether the frame's window shows comments.
#include "KorvantCore/displays/Comment.h"

#include "KorvantCore/displays/DisplayStyle.h"
#include "KorvantCore/displays/RtfText.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/TransientObject.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/displays/AutoGraphicRecorder.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

constexpr DeviceContext::Color paper = 0xFFFFFF;
// Red sits in the lowest byte of a colour, so this is pure red. The drawing test relies on it: its
// box colour 0xFFFF00 has full blue and green and no red, which keeps letters and box apart.
constexpr DeviceContext::Color ink = 0x0000FF;

class CommentTest : public ModelTest {
protected:
    // The comment is placed at pixel (10, 10), and the hit and drawing tests count on that: they
    // probe (12, 12) and (11, 11), just inside its corner. Comments are switched on because hits
    // and drawing depend on the frame's flag.
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        comment = add<Comment>("Note");
        comment->setPosition(10, 10, false, true);
        showComments(true);
    }
    // Sets or clears the one option bit and writes the other network flags back as they were.
    void showComments(bool on) {
        frame->setNetworkFlags(on ? frame->networkFlags() | Comment::commentsShownOption
                                  : frame->networkFlags() & ~Comment::commentsShownOption);
    }
    // Assigns the text through the named member and returns the request's error, 0 when the value
    // was accepted. The expectation inside covers only that assign() took the request: a refused
    // value, such as an empty shown text, still passes it and shows in the returned code alone, so
    // callers must check that.
    static std::uint32_t write(NwObj& object, const char* member, const char* text) {
        NwObjRequest request(member);
        EXPECT_TRUE(request.text(text).assign(object)) << member;
        return request.error();
    }
    static std::uint32_t writeInteger(NwObj& object, const char* member, std::int32_t value) {
        NwObjRequest request(member);
        EXPECT_TRUE(request.integer(value).assign(object)) << member;
        return request.error();
    }
    static std::uint32_t writeBoolean(NwObj& object, const char* member, bool value) {
        NwObjRequest request(member);
        EXPECT_TRUE(request.boolean(value).assign(object)) << member;
        return request.error();
    }
    // A null string comes back as "", so a test using this can't tell a missing text from an empty
    // one.
    static std::string readText(NwObj& object, const char* member) {
        NwObjRequest request(member);
        EXPECT_TRUE(request.call(object)) << member;
        const char* text = request.result().getString();
        return text ? text : "";
    }

    // Set anew for each test. After reload() the tests look the comment up again by name instead
    // of using this pointer.
    Comment* comment = nullptr;
};

TEST_F(CommentTest, ANewCommentOwnsEverySettingAndShowsText) {
    EXPECT_EQ(comment->localFlags(), Comment::allLocal);
    EXPECT_EQ(comment->text(), u"Text");
    EXPECT_EQ(comment->backgroundColor(), Comment::defaultBackground);
    EXPECT_TRUE(comment->isRtf());
    // Built without a frame and never given a name, so this shows the name a comment has by
    // default.
    Comment fresh(nullptr, NwObj::modeDerive);
    EXPECT_STREQ(fresh.getName(), "Comment");
}

TEST_F(CommentTest, AnEmptyShownTextIsRefusedAndTheOldOneStays) {
    EXPECT_EQ(write(*comment, "Text", ""), Comment::emptyCommentMessage);
    EXPECT_EQ(comment->text(), u"Text");
    // The shown text answers to several member names: it is written here as "DisplayText" and read
    // back as "Anzeige", while the refused write above went through "Text".
    EXPECT_EQ(write(*comment, "DisplayText", "two\nlines"), 0u);
    EXPECT_EQ(readText(*comment, "Anzeige"), "two\nlines");
}

TEST_F(CommentTest, PrintingCutsTheTextWithAnEllipsisInsideTheBuffer) {
    ASSERT_EQ(write(*comment, "Text", "abcdefghij"), 0u);
    char buffer[8];
    // The filler leaves no zero byte in the buffer, so the string compared below ends only where
    // printOn2() has put a terminator.
    std::memset(buffer, 'x', sizeof buffer);
    comment->printOn2(buffer, sizeof buffer);
    // The size counts bytes and includes the terminator: four letters, three bytes for the
    // ellipsis in UTF-8 and the zero make exactly 8.
    EXPECT_STREQ(buffer, "abcd\u2026");
    ASSERT_EQ(write(*comment, "Text", "a\u00e4\u00e4\u00e4\u00e4"), 0u);
    comment->printOn2(buffer, sizeof buffer);
    // Each umlaut takes two bytes. One a, two umlauts, the ellipsis and the zero need 1 + 4 + 3 +
    // 1 = 9 bytes with a third byte pair counted in place of the spare one, so only what fits
    // whole is kept and the buffer is not filled to its end.
    EXPECT_STREQ(buffer, "a\u00e4\u2026") << "no character is split";
    char16_t wide[5];
    comment->printOn2(wide, 5);
    // The wide form counts char16_t units instead of bytes, so three letters, the ellipsis and the
    // terminator fill all 5.
    EXPECT_EQ(std::u16string(wide), u"a\u00e4\u00e4\u2026");
}

TEST_F(CommentTest, AnEmptyLineIsAsHighAsABlankAndTheBoxAddsFourPixels) {
    ASSERT_EQ(write(*comment, "Text", "a\n\nb"), 0u);
    const DeviceContext::Size line = DisplayStyle::measure(comment->font(), u" ");
    const std::optional<NwObj::Rect> boxed = comment->getIconRect(true);
    ASSERT_TRUE(boxed);
    // The text has three lines, the middle one empty. Each counts with the height of a blank, and
    // the box adds 4 pixels to the sum. A transparent comment has no box, which is why both
    // differences below are 4.
    EXPECT_EQ(boxed->bottom - boxed->top, 3 * line.height + 4);
    ASSERT_EQ(writeBoolean(*comment, "Transparent", true), 0u);
    const std::optional<NwObj::Rect> bare = comment->getIconRect(true);
    ASSERT_TRUE(bare);
    EXPECT_EQ(boxed->right - bare->right, 4);
    EXPECT_EQ(boxed->bottom - bare->bottom, 4);
}

TEST_F(CommentTest, SwitchingToRichTextAndBackKeepsThePlainText) {
    ASSERT_EQ(writeBoolean(*comment, "SaveAsRichedit", false), 0u);
    // Braces and the backslash are RTF syntax and the umlaut lies outside ASCII, so the text
    // survives the way to RTF and back only if all of them are escaped and read again. "Cont" and
    // "Inhalt" name the same content.
    ASSERT_EQ(write(*comment, "Cont", "first {line}\nsecond \\ \u00e4"), 0u);
    EXPECT_EQ(readText(*comment, "Inhalt"), "first {line}\nsecond \\ \u00e4");
    ASSERT_EQ(writeBoolean(*comment, "SaveAsRichedit", true), 0u);
    EXPECT_TRUE(RtfText::isRtf(comment->content())) << comment->content();
    EXPECT_EQ(comment->plainContent(), "first {line}\nsecond \\ \u00e4");
    ASSERT_EQ(writeBoolean(*comment, "SaveAsRichedit", false), 0u);
    EXPECT_EQ(comment->content(), "first {line}\nsecond \\ \u00e4");
}

TEST_F(CommentTest, RichTextLosesItsTablesAndControlWords) {
    const char* rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                      "{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Riched20;}"
                      "\\viewkind4\\uc1\\pard\\f0\\fs20 M\\'e4rz \\b bold\\b0\\par\n"
                      "\\tab 5 \\u8364?\\par\n}";
    EXPECT_EQ(RtfText::toPlainText(rtf), "M\u00e4rz bold\n\t5 \u20ac");
}

TEST(RtfTextTest, EscapesControlSymbolsAndBinaryDataReadAsTheDocumentWroteThem) {
    struct Case {
        const char* rtf;
        const char* text;
    };
    // For \bin the number tells how many bytes to pass over, counted after the blank that ends the
    // word. In the \bin4 case these are }{\} and only the next brace closes the picture's group,
    // so "after" is text again. In the \bin3 case x}y is skipped, which leaves a and b.
    const Case cases[] = {
        // Hexadecimal escapes are bytes of the Windows code page.
        {"{\\rtf1 \\'80 \\'93x\\'94 a\\'96b}", "\u20ac \u201cx\u201d a\u2013b"},
        // A minus without digits is text of its own.
        {"{\\rtf1 a\\par-x}", "a\n-x"},
        {"{\\rtf1 \\li-20 y}", "y"},
        // Only a group's first symbol marks it as skippable.
        {"{\\rtf1 {\\*\\unknown gone}kept \\* still}", "kept  still"},
        // Binary data is skipped whatever bytes it holds.
        {"{\\rtf1 {\\pict\\bin4 }{\\}}after}", "after"},
        {"{\\rtf1 a\\bin3 x}yb}", "ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RtfText::toPlainText(c.rtf), c.text) << c.rtf;
}

TEST_F(CommentTest, ADerivedCommentFollowsWhatItHasNotSetItself) {
    ASSERT_EQ(write(*comment, "Cont", "origin's"), 0u);
    auto* derived = static_cast<Comment*>(NwObj::cloneAndRepair(comment, NwObj::modeDerive));
    place(derived, "Derived");
    // The name is masked out because place() gives the derived comment one of its own. Everything
    // else must still be inherited at this point.
    EXPECT_EQ(derived->localFlags() & ~Comment::localName, 0);
    // Writing the colour makes it the derived comment's own, so the origin's later change to
    // 0x00FF00 passes it by while content, text and font still follow.
    ASSERT_EQ(writeInteger(*derived, "Color", static_cast<std::int32_t>(ink)), 0u);
    ASSERT_EQ(write(*comment, "Cont", "changed"), 0u);
    ASSERT_EQ(write(*comment, "Text", "new"), 0u);
    ASSERT_EQ(writeInteger(*comment, "Color", 0x00FF00), 0u);
    ASSERT_EQ(writeInteger(*comment, "Font", 3), 0u);
    EXPECT_EQ(derived->content(), "changed");
    // Compares addresses, not characters: an inherited content is read from the origin and is not
    // a copy.
    EXPECT_EQ(&derived->content(), &comment->content()) << "the origin's very text";
    EXPECT_EQ(derived->text(), u"new");
    // The "Font" member counts from one and font() from zero, so the 3 written to the origin reads
    // as 2 here.
    EXPECT_EQ(derived->font(), 2);
    EXPECT_EQ(derived->color(), ink);
    NwObjRequest appended("appendToContent");
    ASSERT_TRUE(appended.text(" more").call(*derived));
    EXPECT_EQ(derived->content(), "changed more");
    EXPECT_EQ(comment->content(), "changed") << "an inherited content is copied first";
}

TEST_F(CommentTest, OnlyAFrameWindowShowingCommentsHitsAndDrawsIt) {
    ASSERT_EQ(writeInteger(*comment, "Color", static_cast<std::int32_t>(ink)), 0u);
    ASSERT_EQ(writeInteger(*comment, "BackgroundColor", 0xFFFF00), 0u);
    EXPECT_EQ(comment->hitTest(12, 12), comment);
    DeviceContext shown(100, 60, paper);
    DrawRecord record;
    record.dc = &shown;
    record.frame = frame;
    comment->updateDisplay(record);
    EXPECT_EQ(shown.pixel(11, 11), 0xFFFF00u) << "the box";
    // The letters' pixels are mostly red, where the box is without.
    bool text = false;
    // Where a glyph's pixels fall depends on the font, so the whole area is searched for one that
    // is more than half ink. Such a pixel has red above 0x80 and green below it, even when
    // smoothing has mixed ink and box.
    for (int x = 10; x < 40; ++x)
        for (int y = 10; y < 30; ++y)
            text = text ||
                   ((shown.pixel(x, y) & 0xFF) > 0x80 && (shown.pixel(x, y) >> 8 & 0xFF) < 0x80);
    EXPECT_TRUE(text);
    showComments(false);
    EXPECT_EQ(comment->hitTest(12, 12), nullptr);
    DeviceContext hidden(100, 60, paper);
    record.dc = &hidden;
    comment->updateDisplay(record);
    EXPECT_EQ(hidden.pixel(11, 11), paper);
}

TEST_F(CommentTest, WithoutWindowsNoCommentWindowOpens) {
    NwObjRequest open("öffneKommentar");
    ASSERT_TRUE(open.call(*comment));
    // The member answers with a boolean instead of failing, so a script can see from the result
    // that no window came up.
    EXPECT_EQ(open.result().getKind(), TransientObject::kindBoolean);
    EXPECT_FALSE(open.result().getBoolean());
}

TEST_F(CommentTest, ANameMustBeAnIdentifier) {
    EXPECT_FALSE(comment->setName("not one", 0));
    EXPECT_STREQ(comment->getName(), "Note");
    EXPECT_TRUE(comment->setName("Memo", 0));
    EXPECT_EQ(frame->findChild("Memo"), comment);
}

TEST_F(CommentTest, TheKeywordTextReadsBackAsWritten) {
    ASSERT_EQ(write(*comment, "Text", "one\ntwo"), 0u);
    ASSERT_EQ(writeBoolean(*comment, "SaveAsRichedit", false), 0u);
    ASSERT_EQ(write(*comment, "Cont", "long text"), 0u);
    ASSERT_EQ(writeInteger(*comment, "Font", 2), 0u);
    ASSERT_EQ(writeInteger(*comment, "Color", 0x123456), 0u);
    ASSERT_EQ(writeBoolean(*comment, "Transparent", true), 0u);
    // reload() returns the model's text. Besides the single values checked below, a second
    // reload() must give the same text again, which also catches anything written but not read.
    const std::string first = reload();
    EXPECT_NE(first.find("Comment {"), std::string::npos) << first;
    auto* readBack = dynamic_cast<Comment*>(frame->findChild("Note"));
    ASSERT_NE(readBack, nullptr);
    EXPECT_EQ(readBack->text(), u"one\ntwo");
    EXPECT_EQ(readBack->content(), "long text");
    EXPECT_FALSE(readBack->isRtf());
    // One less than the 2 written, as the member counts from one.
    EXPECT_EQ(readBack->font(), 1);
    EXPECT_EQ(readBack->color(), 0x123456u);
    EXPECT_TRUE(readBack->isTransparent());
    EXPECT_EQ(reload(), first);
}

TEST_F(CommentTest, OlderKeywordsAreReadAndDropped) {
    // The function given to reload() changes the written text before it is read back, which lets
    // the test feed in keywords that are no longer written.
    const std::string text = reload([](std::string& model) {
        // The content a current file keeps as "rtftext" comes in the older forms.
        const std::string current = "rtftext \"\"\n";
        // The search starts at the comment's own block, so an equal line of an object written
        // earlier is not replaced.
        const std::size_t line = model.find(current, model.find("Comment {"));
        // A failed assertion here leaves only this lambda; the test itself goes on.
        ASSERT_NE(line, std::string::npos);
        // Three keywords come with values that are read past, and the old "text" holds RTF, which
        // is told from the content itself. The backslash is doubled in the file, as inside its
        // quoted strings.
        model.replace(line, current.size(),
                      "textmarks (1, 2) (3, 4)\ntabsize 4\nicn_coord (5, 6)\n"
                      "text \"{\\\\rtf1 old}\"\n");
    });
    auto* readBack = dynamic_cast<Comment*>(frame->findChild("Note"));
    ASSERT_NE(readBack, nullptr) << text;
    EXPECT_TRUE(readBack->isRtf()) << "the old text held RTF";
    EXPECT_EQ(readBack->plainContent(), "old") << readBack->content();
}

TEST_F(CommentTest, AChangedCommentAndTheCommentsFollowingItAreBuiltAgainIn3D) {
    auto* derived = static_cast<Comment*>(comment->cloneObject(NwObj::modeDerive));
    place(derived, "Copy");
    AutoGraphicRecorder view;
    // bind() returns the object under which the view records the rebuilds for this comment, so the
    // origin's and the heir's can be told apart later.
    GraphObject* shown = view.bind(*comment);
    GraphObject* heirShown = view.bind(*derived);
    struct Change {
        const char* member;
        std::function<std::uint32_t()> write;
    };
    // The writes are wrapped in functions so that each runs inside the loop, after the record was
    // cleared, and is counted by itself. The changed comment must be rebuilt exactly once, the one
    // derived from it at least once.
    const Change changes[] = {
        {"Text", [&] { return write(*comment, "Text", "Check the belt"); }},
        {"Color", [&] { return writeInteger(*comment, "Color", 0x00FF00); }},
        {"Transparent", [&] { return writeBoolean(*comment, "Transparent", true); }},
    };
    for (const Change& change : changes) {
        view.rebuilds.clear();
        EXPECT_EQ(change.write(), 0u) << change.member;
        EXPECT_EQ(view.rebuildsOf(shown).size(), 1u) << change.member;
        EXPECT_FALSE(view.rebuildsOf(heirShown).empty()) << change.member << ": the heir";
    }
}

} // namespace
