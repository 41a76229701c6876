#include "Meshvert/parsers/vrml2/FieldValueReaders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace meshvert {
namespace {

struct FloatCase {
    const char* text;
    std::vector<float> floats;
};

class FloatReading : public testing::TestWithParam<FloatCase> {};

TEST_P(FloatReading, ReadsEveryNumber) {
    std::vector<float> floats{9.0f};
    EXPECT_EQ(readFloats(GetParam().text, floats), static_cast<int>(GetParam().floats.size()));
    EXPECT_EQ(floats, GetParam().floats);
}

INSTANTIATE_TEST_SUITE_P(
    FieldValueReaders, FloatReading,
    testing::Values(FloatCase{"1 2 3 4 5 6 ", {1, 2, 3, 4, 5, 6}}, FloatCase{"1 2 3 ", {1, 2, 3}},
                    FloatCase{"1,2,3", {1, 2, 3}}, FloatCase{"1\t2\r\n3", {1, 2, 3}},
                    FloatCase{"1 #x 5\n 2 3", {1, 2, 3}}, FloatCase{"-3e2 .5", {-300, 0.5f}},
                    FloatCase{"abc 1", {0, 1}}, FloatCase{"", {}}));

TEST(FieldValueReaders, ReadsHugeFloatsAsInfinity) {
    std::vector<float> floats;
    ASSERT_EQ(readFloats("1e999 -1e999", floats), 2);
    EXPECT_EQ(floats[0], std::numeric_limits<float>::infinity());
    EXPECT_EQ(floats[1], -std::numeric_limits<float>::infinity());
}

TEST(FieldValueReaders, ReadsIntsAndClampsHugeOnes) {
    std::vector<int> ints{7};
    EXPECT_EQ(readInts("0 1 2 -1 ", ints), 4);
    EXPECT_EQ(ints, (std::vector<int>{0, 1, 2, -1}));
    EXPECT_EQ(readInts("99999999999999999999 -99999999999999999999 1.9", ints), 3);
    EXPECT_EQ(ints, (std::vector<int>{std::numeric_limits<int>::max(),
                                      std::numeric_limits<int>::min(), 1}));
}

struct PixelCase {
    const char* text;
    int components;
    std::vector<std::uint8_t> bytes;
};

class PixelReading : public testing::TestWithParam<PixelCase> {};

TEST_P(PixelReading, StoresBytesByComponentCount) {
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(readPixels(GetParam().text, bytes, 1, 1, GetParam().components), 1);
    EXPECT_EQ(bytes, GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(FieldValueReaders, PixelReading,
                         testing::Values(PixelCase{"0xFF ", 1, {255, 255, 255}},
                                         PixelCase{"255 ", 1, {255, 255, 255}},
                                         PixelCase{"0x80FF ", 2, {0x80, 0x80, 0x80, 0xFF}},
                                         PixelCase{"0xFF0080 ", 3, {255, 0, 0x80}},
                                         PixelCase{"0xFF000080 ", 4, {255, 0, 0, 128}},
                                         PixelCase{"010 ", 1, {10, 10, 10}}));

TEST(FieldValueReaders, StopsPixelsAtTheImagesSize) {
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(readPixels("1 2 3 4 5", bytes, 2, 1, 1), 2);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 1, 1, 2, 2, 2}));
}

TEST(FieldValueReaders, AHeaderOfALargePictureTakesRoomOnlyForThePixelsGiven) {
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(readPixels("7 8", bytes, 8192, 8192, 4), 2);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 0, 0, 7, 0, 0, 0, 8}));
}

TEST(FieldValueReaders, RefusesImpossibleImageSizes) {
    std::vector<std::uint8_t> bytes{1};
    EXPECT_EQ(readPixels("1", bytes, 0, 1, 1), 0);
    EXPECT_EQ(readPixels("1", bytes, 1, 1, 5), 0);
    EXPECT_EQ(readPixels("1", bytes, 100000, 100000, 4), 0);
    EXPECT_TRUE(bytes.empty());
}

TEST(FieldValueReaders, SplitsStringsUpToTheFirstGap) {
    std::vector<std::string> strings;
    EXPECT_EQ(splitStrings("\"a.png\" \"b.png\" ", strings), 1);
    EXPECT_EQ(strings, (std::vector<std::string>{"a.png"}));
    strings.clear();
    EXPECT_EQ(splitStrings("\"a\"\" b \"", strings), 2);
    EXPECT_EQ(strings, (std::vector<std::string>{"a", "b"}));
    strings.clear();
    EXPECT_EQ(splitStrings(" plain text ", strings), 1);
    EXPECT_EQ(strings, (std::vector<std::string>{"plain text"}));
}

TEST(FieldValueReaders, TakesTheFirstUrlOfAList) {
    EXPECT_EQ(firstUrl("\"a.wrl\" \"b.wrl\" "), "a.wrl");
    EXPECT_EQ(firstUrl("plain.wrl"), "plain.wrl");
    EXPECT_EQ(firstUrl("\"open.wrl"), "open.wrl");
    EXPECT_EQ(firstUrl("\"\" \"b.wrl\""), "");
}

TEST(FieldValueReaders, TrimsWhiteSpace) {
    for (auto [text, trimmed] : std::vector<std::pair<std::string, std::string>>{
             {"  a b\t\n", "a b"}, {"", ""}, {" \t ", ""}, {"x", "x"}}) {
        trimSpaces(text);
        EXPECT_EQ(text, trimmed);
    }
}

} // namespace
} // namespace meshvert
