/*
 * Checks that a bit field made of 32-bit words finds its bits across words, ignores bits past its
 * end and knows when it is full.
 */
#include "platform/jt/JtBitField.h"

#include <gtest/gtest.h>

namespace {

TEST(JtBitField, BitsCountAcrossWordsAndBitsPastTheFieldAreClear) {
    JtBitField<2> field;
    EXPECT_TRUE(field.none());
    field.set(0);
    field.set(33);
    field.set(64); // past the field: dropped
    EXPECT_TRUE(field.test(0));
    EXPECT_TRUE(field.test(33));
    EXPECT_FALSE(field.test(32));
    EXPECT_FALSE(field.test(64));
    EXPECT_EQ(field.word(0), 1u);
    // Bit 33 is bit 1 of the second word, which gives 2.
    EXPECT_EQ(field.word(1), 2u);
    field.clear(0);
    EXPECT_EQ(field.word(0), 0u);
    EXPECT_FALSE(field.isAllSet());
    EXPECT_TRUE(JtBitField<2>::allSet().isAllSet());
    EXPECT_EQ(JtBitField<1>(0xFFFFFFFFu), JtBitField<1>::allSet());
}

} // namespace
