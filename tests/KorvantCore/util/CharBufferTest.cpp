/*
 * Checks how a text buffer counts its length, grows under appended text, copes with null and with
 * its own text, and goes on working after its content was moved away. The expected capacities are
 * worked out from the length of the first text plus 24.
 */
#include "KorvantCore/util/CharBuffer.h"

#include <gtest/gtest.h>

#include <string>

TEST(CharBuffer, StartsWithTwentyFourBytesToSpare) {
    CharBuffer buffer("<td>");
    EXPECT_EQ(buffer.getLength(), 4u);
    EXPECT_EQ(buffer.getCapacity(), 28u);
    EXPECT_STREQ(buffer.terminate(), "<td>");

    CharBuffer none(nullptr);
    EXPECT_EQ(none.getLength(), 0u);
    EXPECT_EQ(none.getCapacity(), 24u);
}

TEST(CharBuffer, GrowsToTheAppendedLengthPlusTwiceTheCapacity) {
    struct Case {
        std::size_t appended;
        std::uint64_t capacity;
    };
    // "abc" has capacity 27: 23 more bytes fit, 24 reach the capacity.
    const Case cases[] = {{23, 27}, {24, 24 + 54}, {100, 100 + 54}};
    for (const Case& c : cases) {
        CharBuffer buffer("abc");
        std::string added(c.appended, 'z');
        buffer.append(added.c_str());
        EXPECT_EQ(buffer.getCapacity(), c.capacity) << c.appended;
        EXPECT_EQ(buffer.terminate(), "abc" + added);
        // Strictly less, because the terminating zero needs a byte beyond the length.
        EXPECT_LT(buffer.getLength(), buffer.getCapacity());
    }
}

TEST(CharBuffer, AppendItsOwnText) {
    CharBuffer buffer("0123456789");
    buffer.append(buffer.terminate());
    // The first append went from 10 to 20 characters within the capacity of 34. This one needs 40,
    // so the capacity becomes 20 + 2 * 34 = 88, and the old bytes must stay readable until they
    // are copied.
    buffer.append(buffer.terminate()); // grows under the text being appended
    EXPECT_EQ(buffer.getCapacity(), 20u + 2 * 34u);
    EXPECT_STREQ(buffer.terminate(), "0123456789012345678901234567890123456789");
    buffer.append(nullptr);
    EXPECT_EQ(buffer.getLength(), 40u);
}

TEST(CharBuffer, MovedFromBufferStaysUsable) {
    CharBuffer source("html");
    CharBuffer target(std::move(source));
    EXPECT_STREQ(target.terminate(), "html");
    EXPECT_EQ(source.getLength(), 0u);
    EXPECT_STREQ(source.terminate(), "");
    source.append("body");
    EXPECT_STREQ(source.terminate(), "body");
    target = std::move(source);
    EXPECT_STREQ(target.terminate(), "body");
}
