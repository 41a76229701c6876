/*
 * Tests a string whose copies share one reference-counted text block. Copying, assigning and
 * sharing raise the count of the block taken and lower that of the block given up, while changing
 * a text leaves other holders of the old block as they were. A null string has no block and
 * differs from an empty one, though both read as "". Several tests pass a string its own text,
 * which must stay readable until the result is built.
 */
#include "KorvantCore/util/ZYQ_String.h"

#include <gtest/gtest.h>

#include <string>

TEST(ZYQ_String, NullStringReadsAsEmpty) {
    ZYQ_String none;
    ZYQ_String fromNull(nullptr);
    for (const ZYQ_String* s : {&none, &fromNull}) {
        EXPECT_TRUE(s->isNull());
        EXPECT_STREQ(s->getText(), "");
        EXPECT_EQ(s->getLength(), 0);
        EXPECT_EQ(s->getRefCount(), 0);
        // Without a block there is nothing to count. A block takes the text length plus five
        // bytes: 5 for "" and 12 for "Station".
        EXPECT_EQ(s->memUsage(), 0u);
    }
    ZYQ_String empty("");
    EXPECT_FALSE(empty.isNull());
    EXPECT_EQ(empty.memUsage(), 5u);
}

TEST(ZYQ_String, CopiesShareOneBlock) {
    ZYQ_String original("Station");
    EXPECT_EQ(original.getRefCount(), 1);
    EXPECT_EQ(original.memUsage(), 12u);
    {
        ZYQ_String copy(original);
        ZYQ_String assigned;
        assigned = original;
        // Both sides are char pointers, so this compares addresses and proves that the block is
        // shared, not merely equal in text.
        EXPECT_EQ(copy.getText(), original.getText());
        EXPECT_EQ(assigned.getText(), original.getText());
        EXPECT_EQ(original.getRefCount(), 3);
    }
    EXPECT_EQ(original.getRefCount(), 1);

    ZYQ_String moved(std::move(original));
    // Moving hands over the block without raising its count, and leaves the source as a null
    // string.
    EXPECT_TRUE(original.isNull());
    EXPECT_STREQ(moved.getText(), "Station");
    EXPECT_EQ(moved.getRefCount(), 1);
}

TEST(ZYQ_String, AssigningToItselfKeepsTheText) {
    ZYQ_String text("Puffer");
    ZYQ_String& alias = text;
    text = alias;
    // The string is the only holder of its block. Giving up the old reference before taking the
    // new one would free the text being shared.
    text.share(alias);
    EXPECT_STREQ(text.getText(), "Puffer");
    EXPECT_EQ(text.getRefCount(), 1);
    text = std::move(alias);
    EXPECT_STREQ(text.getText(), "Puffer");
    EXPECT_EQ(text.getRefCount(), 1);
}

TEST(ZYQ_String, ShareAndAssignDropTheOldReference) {
    ZYQ_String a("first");
    ZYQ_String b(a);
    ZYQ_String c("second");
    // The block of a falls from two holders to one, and that of c rises to two.
    b.share(c);
    EXPECT_EQ(a.getRefCount(), 1);
    EXPECT_EQ(c.getRefCount(), 2);
    b.share(c); // the same block again: nothing changes
    EXPECT_EQ(c.getRefCount(), 2);

    b.assign("third");
    EXPECT_EQ(c.getRefCount(), 1);
    EXPECT_STREQ(b.getText(), "third");
    b.assign(nullptr);
    EXPECT_TRUE(b.isNull());
}

TEST(ZYQ_String, AssignFromItsOwnText) {
    ZYQ_String text("Drain.Exit");
    // Six characters, "Drain.", are skipped. The argument points into the block that the
    // assignment replaces, so the text has to be copied before that block is freed.
    text.assign(text.getText() + 6);
    EXPECT_STREQ(text.getText(), "Exit");
}

TEST(ZYQ_String, AppendToASharedBlockLeavesTheOtherHolderAlone) {
    ZYQ_String a("Station");
    ZYQ_String b(a);
    // The block has two holders, so b gets a block of its own with the longer text, and each
    // string ends as the sole holder of its block.
    b.append("1");
    EXPECT_STREQ(a.getText(), "Station");
    EXPECT_STREQ(b.getText(), "Station1");
    EXPECT_EQ(a.getRefCount(), 1);
    EXPECT_EQ(b.getRefCount(), 1);
}

TEST(ZYQ_String, AppendCases) {
    ZYQ_String text("Line");
    text.append(nullptr);
    EXPECT_STREQ(text.getText(), "Line");
    text.append("");
    EXPECT_STREQ(text.getText(), "Line");
    text.append(std::string(1000, 'x').c_str());
    EXPECT_EQ(text.getLength(), 1004);

    ZYQ_String fromNull;
    // Appending an empty text to a null string makes it an empty string, no longer null.
    fromNull.append("");
    EXPECT_FALSE(fromNull.isNull());
    fromNull.append("ab");
    EXPECT_STREQ(fromNull.getText(), "ab");

    // The block grows under the text being appended.
    fromNull.append(fromNull.getText());
    EXPECT_STREQ(fromNull.getText(), "abab");
    // The offset 3 in "abab" leads to the last "b", which gives "ababb".
    fromNull.append(fromNull.getText() + 3);
    EXPECT_STREQ(fromNull.getText(), "ababb");
}

TEST(ZYQ_String, FormatCutsBeyond32767Bytes) {
    ZYQ_String text("old");
    text.format("%s %d %.2f", "Machine", 42, 1.5);
    EXPECT_STREQ(text.getText(), "Machine 42 1.50");

    std::string longText(40000, 'k');
    text.format("%s", longText.c_str());
    // Longer output is cut without an error, so a caller notices it only by the length.
    EXPECT_EQ(text.getLength(), 32767);

    // Arguments may come from the string itself.
    text.assign("x");
    text.format("%s%s", text.getText(), text.getText());
    EXPECT_STREQ(text.getText(), "xx");
}

TEST(ZYQ_String, Find) {
    struct Case {
        const char* text;
        char character;
        int from;
        int expected;
    };
    // A negative start counts as 0, and a start at or behind the end finds nothing: in "a.b.c" the
    // last index is 4, so searching for 'c' from 5 gives -1. A null string is searched like an
    // empty one.
    const Case cases[] = {
        {nullptr, 'a', 0, -1}, {"a.b.c", '.', 0, 1},  {"a.b.c", '.', 2, 3},
        {"a.b.c", '.', 4, -1}, {"a.b.c", 'c', 5, -1}, {"a.b.c", 'a', 9, -1},
        {"a.b.c", 'x', 0, -1}, {"a.b.c", 'a', -3, 0}, {"", 'a', 0, -1},
    };
    for (const Case& c : cases) {
        ZYQ_String text(c.text);
        EXPECT_EQ(text.find(c.character, c.from), c.expected)
            << (c.text ? c.text : "null") << " " << c.character << " " << c.from;
    }
}

TEST(ZYQ_String, Mid) {
    struct Case {
        int start;
        int count;
        const char* expected; // null: the null string
    };
    // A count of -1 means the rest, and too large a count is cut at the end. A negative start
    // moves to 0 without shortening the count, so -2 and 3 give "Kor", not "K". A count of 0 or a
    // start from 7 on gives the null string, not an empty one.
    const Case cases[] = {
        {3, 2, "va"},    {3, -1, "vant"},  {3, 100, "vant"}, {0, 7, "Korvant"}, {6, 1, "t"},
        {7, 1, nullptr}, {10, 2, nullptr}, {0, 0, nullptr},  {-2, 3, "Kor"},
    };
    ZYQ_String text("Korvant");
    for (const Case& c : cases) {
        ZYQ_String part = text.mid(c.start, c.count);
        if (c.expected) {
            EXPECT_STREQ(part.getText(), c.expected) << c.start << " " << c.count;
            // Even a part that covers the whole text has its own block.
            EXPECT_EQ(part.getRefCount(), 1);
        } else {
            EXPECT_TRUE(part.isNull()) << c.start << " " << c.count;
        }
    }
    EXPECT_TRUE(ZYQ_String().mid(0, 3).isNull());
}

TEST(ZYQ_String, ConcatenationMakesANewBlock) {
    ZYQ_String name("Frame");
    ZYQ_String dotted = name + ".";
    EXPECT_STREQ(dotted.getText(), "Frame.");
    EXPECT_EQ(dotted.getRefCount(), 1);
    EXPECT_STREQ(name.getText(), "Frame");
    EXPECT_EQ(name.getRefCount(), 1);

    ZYQ_String path = dotted + "Machine";
    EXPECT_STREQ(path.getText(), "Frame.Machine");

    // The sum of two null strings is an empty string, so a concatenation result can't be
    // recognized by isNull.
    ZYQ_String fromNulls = ZYQ_String() + nullptr;
    EXPECT_FALSE(fromNulls.isNull());
    EXPECT_STREQ(fromNulls.getText(), "");
    EXPECT_STREQ((name + nullptr).getText(), "Frame");
}

TEST(ZYQ_String, TheEmptyStringIsSharedAndEmpty) {
    const ZYQ_String& empty = ZYQ_String::theEmptyString();
    EXPECT_FALSE(empty.isNull());
    EXPECT_STREQ(empty.getText(), "");
    EXPECT_EQ(&empty, &ZYQ_String::theEmptyString());
    // Other holders may exist in the process, so the test checks the change in the count and not a
    // fixed number.
    std::int32_t before = empty.getRefCount();
    {
        ZYQ_String holder(empty);
        EXPECT_EQ(empty.getRefCount(), before + 1);
    }
    EXPECT_EQ(empty.getRefCount(), before);
}

TEST(ZYQ_String, WideToUtf8) {
    struct Case {
        const char16_t* text;
        int length;
        const char* expected; // null: the null string
    };
    // A length of -1 reads up to the terminator; otherwise it counts UTF-16 units. Length 1
    // therefore cuts the pair for U+1F600 in half, and a lone surrogate becomes U+FFFD, the bytes
    // EF BF BD. The literals are split before "b" because a hex escape would take that letter as
    // another digit.
    const Case cases[] = {
        {u"Förderband", -1, "F\xC3\xB6rderband"},
        {u"\u20AC 5", -1, "\xE2\x82\xAC 5"},
        {u"\U0001F600", -1, "\xF0\x9F\x98\x80"},
        {u"a\xD800"
         u"b",
         -1,
         "a\xEF\xBF\xBD"
         "b"},
        {u"\xDC00", -1, "\xEF\xBF\xBD"},
        {u"abcdef", 3, "abc"},
        {u"\U0001F600", 1, "\xEF\xBF\xBD"},
        {u"", -1, ""},
        {u"abc", 0, nullptr},
        {nullptr, -1, nullptr},
    };
    for (const Case& c : cases) {
        // The earlier text shows that a null result really replaces what the string held.
        ZYQ_String out("previous");
        wideToUtf8String(out, c.text, c.length);
        if (c.expected) {
            EXPECT_FALSE(out.isNull());
            EXPECT_STREQ(out.getText(), c.expected);
            EXPECT_EQ(out.getRefCount(), 1);
        } else {
            EXPECT_TRUE(out.isNull());
        }
    }
}
