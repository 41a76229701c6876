#include "Meshvert/parsers/vrml1/QvAtom.h"
#include "Meshvert/parsers/vrml1/QvHashTable.h"
#include "Meshvert/parsers/vrml1/QvPointerList.h"
#include "Meshvert/parsers/vrml1/QvText.h"

#include <gtest/gtest.h>

#include <string>

namespace meshvert {
namespace {

TEST(QvText, KeepsUpToThirtyCharactersInItsOwnBuffer) {
    QvText text;
    text.assign(std::string(30, 'a'));
    EXPECT_TRUE(text.usesInlineBuffer());
    text.assign(std::string(31, 'b'));
    EXPECT_FALSE(text.usesInlineBuffer());
    EXPECT_EQ(text.view(), std::string(31, 'b'));
    text.assign("short");
    EXPECT_TRUE(text.usesInlineBuffer());
    EXPECT_TRUE(text.equals("short"));
    EXPECT_TRUE(text.differs("shorter"));
}

TEST(QvText, AssignsPartOfItsOwnCharacters) {
    QvText text;
    text.assign("a text long enough for the heap buffer of its own");
    text.assign(text.view().substr(2, 4));
    EXPECT_EQ(text.view(), "text");
    QvText shortText;
    shortText.assign("abcdef");
    shortText.assign(shortText.view().substr(3));
    EXPECT_EQ(shortText.view(), "def");
}

TEST(QvText, AppendsAcrossTheInlineLimitAndClears) {
    QvText text;
    text.assign("0123456789");
    for (int i = 0; i < 5; ++i)
        text.append("0123456789");
    EXPECT_EQ(text.length(), 60u);
    EXPECT_EQ(text.view().substr(50), "0123456789");
    text.append(text.view());
    EXPECT_EQ(text.length(), 120u);
    text.clear();
    EXPECT_TRUE(text.usesInlineBuffer());
    EXPECT_TRUE(text.equals(""));
}

TEST(QvText, GrowsGeometricallyWhileAppendedInPieces) {
    // A reader appends a long string in pieces of 255 characters: growing to the exact size
    // each time would copy the whole text once per piece.
    const std::string piece(255, 'p');
    QvText text;
    int moves = 0;
    for (int i = 0; i < 4096; ++i) {
        const char* before = text.c_str();
        text.append(piece);
        moves += text.c_str() != before;
    }
    EXPECT_EQ(text.length(), 4096u * 255u);
    EXPECT_EQ(text.view().substr(text.length() - 255), piece);
    EXPECT_LE(moves, 24);
}

TEST(QvAtom, InternsEqualTextsToOneAtom) {
    EXPECT_EQ(QvAtom::intern("Separator"), QvAtom::intern(std::string("Separator")));
    EXPECT_FALSE(QvAtom::intern("separator") == QvAtom::intern("Separator"));
    EXPECT_EQ(QvAtom::intern("Separator").text(), QvAtom::intern("Separator").text());
    EXPECT_TRUE(QvAtom().isEmpty());
    EXPECT_EQ(QvAtom(), QvAtom::intern(""));
}

TEST(QvAtom, TrimsWhiteSpace) {
    EXPECT_EQ(QvAtom::internTrimmed("  LEFT "), QvAtom::intern("LEFT"));
    EXPECT_EQ(QvAtom::internTrimmed("\tRIGHT"), QvAtom::intern("RIGHT"));
    EXPECT_EQ(QvAtom::internTrimmed("A B  "), QvAtom::intern("A B"));
    EXPECT_EQ(QvAtom::internTrimmed("   "), QvAtom());
}

TEST(QvAtom, HashesWithShiftsThatWrapPastTwentyFour) {
    // Shifts 0, 5, 10, 15, 20, then 25 - 24 = 1.
    const std::uint32_t expected =
        (0x61u << 0) ^ (0x62u << 5) ^ (0x63u << 10) ^ (0x64u << 15) ^ (0x65u << 20) ^ (0x66u << 1);
    EXPECT_EQ(QvAtom::hashOf("abcdef"), expected);
    // A byte above 127 counts as a negative value widened to 32 bits.
    EXPECT_EQ(QvAtom::hashOf("\xff"), 0xffffffffu);
    EXPECT_EQ(QvAtom::hashOf(""), 0u);
}

TEST(QvHashTable, ReplacesTheValueOfAKeyAlreadyPresent) {
    QvHashTable<int> table(7);
    int one = 1;
    int two = 2;
    int three = 3;
    EXPECT_TRUE(table.insert(5, &one));
    EXPECT_TRUE(table.insert(12, &two)); // the same bucket as 5
    EXPECT_FALSE(table.insert(5, &three));
    EXPECT_EQ(table.find(5), &three);
    EXPECT_EQ(table.find(12), &two);
    EXPECT_EQ(table.find(19), nullptr);
    table.clear();
    EXPECT_EQ(table.find(12), nullptr);
}

TEST(QvPointerList, GrowsFromFourByDoubling) {
    QvPointerList<int> list;
    EXPECT_EQ(list.capacity(), 0);
    int values[9] = {};
    list.append(&values[0]);
    EXPECT_EQ(list.capacity(), 4);
    for (int i = 1; i < 5; ++i)
        list.append(&values[i]);
    EXPECT_EQ(list.capacity(), 8);
    for (int i = 5; i < 9; ++i)
        list.append(&values[i]);
    EXPECT_EQ(list.capacity(), 16);
    EXPECT_EQ(list.find(&values[3]), 3);
    list.removeAt(1);
    EXPECT_EQ(list.count(), 8);
    EXPECT_EQ(list[1], &values[2]);
    EXPECT_EQ(list.find(&values[1]), -1);
}

} // namespace
} // namespace meshvert
