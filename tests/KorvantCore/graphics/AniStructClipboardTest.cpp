#include "KorvantCore/graphics/AniStructClipboard.h"

#include "KorvantCore/graphics/TolvaneImage.h"
#include "tests/KorvantCore/frames/FrameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Points = std::vector<AniObject::Point>;

std::vector<std::uint8_t> words(std::initializer_list<std::uint16_t> values) {
    std::vector<std::uint8_t> block;
    for (std::uint16_t value : values) {
        block.push_back(static_cast<std::uint8_t>(value & 0xFF));
        block.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    return block;
}

class AniStructClipboardTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        plant = frame(root, "Plant");
        machine = node(plant, "Machine");
    }
    // Made once the core has started, which its name needs.
    static TolvaneImage sample() {
        TolvaneImage image;
        image.refX = 3;
        image.refY = 4;
        image.structures.emplace_back(Points{{1, 2}});
        image.structures.emplace_back(Points{{5, 6}, {7, 8}});
        return image;
    }
    Network* plant = nullptr;
    TestNode* machine = nullptr;
};

TEST_F(AniStructClipboardTest, TheBlockHoldsTheReferencePointThePointsAndAFramesLinks) {
    TolvaneImage image = sample();
    image.structures[1].setLink(machine, 2);
    // Another object's structures carry no link.
    EXPECT_EQ(AniStructClipboard::encode(image, *machine),
              words({3, 4, 1, 1, 2, 0, 2, 5, 6, 7, 8, 0, 0}));
    // "Machine", its zero byte, no padding as that makes eight bytes; then the index.
    std::vector<std::uint8_t> expected = words({3, 4, 1, 1, 2, 0, 2, 5, 6, 7, 8});
    for (char c : std::string("Machine"))
        expected.push_back(static_cast<std::uint8_t>(c));
    expected.push_back(0);
    const std::vector<std::uint8_t> tail = words({2, 0});
    expected.insert(expected.end(), tail.begin(), tail.end());
    const std::vector<std::uint8_t> block = AniStructClipboard::encode(image, *plant);
    EXPECT_EQ(block, expected);

    const std::optional<AniStructClipboard::Content> read = AniStructClipboard::decode(block);
    ASSERT_TRUE(read);
    const AniStructClipboard::Content content{
        {3, 4}, {{Points{{1, 2}}, "", -1}, {Points{{5, 6}, {7, 8}}, "Machine", 2}}};
    EXPECT_EQ(*read, content);
}

TEST_F(AniStructClipboardTest, APathOfOddLengthIsPaddedToTheNextWord) {
    TolvaneImage image = sample();
    TestNode* lift = node(plant, "Lift");
    image.structures[0].setLink(lift, 0);
    const std::vector<std::uint8_t> block = AniStructClipboard::encode(image, *plant);
    // Five words, "Lift", its zero byte and a padding byte, the index word, the next count.
    ASSERT_GE(block.size(), 20u);
    EXPECT_EQ(std::string(block.begin() + 10, block.begin() + 14), "Lift");
    EXPECT_EQ(block[14], 0);
    EXPECT_EQ(block[15], 0) << "padding";
    EXPECT_EQ(block[16] | block[17] << 8, 0) << "index 0";
    EXPECT_EQ(block[18], 2);
    const std::optional<AniStructClipboard::Content> read = AniStructClipboard::decode(block);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->structures.size(), 2u);
    EXPECT_EQ(read->structures[0].linkPath, "Lift");
    EXPECT_EQ(read->structures[1].points, (Points{{5, 6}, {7, 8}}));
}

TEST_F(AniStructClipboardTest, ABlockCutShortIsRefusedAndLongStructuresKeep256Points) {
    const TolvaneImage image = sample();
    std::vector<std::uint8_t> block = AniStructClipboard::encode(image, *machine);
    for (std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{9}, block.size() - 2})
        EXPECT_FALSE(AniStructClipboard::decode({block.data(), cut})) << cut;

    std::vector<std::uint8_t> long_ = words({0, 0, 300});
    for (int i = 0; i < 300; ++i) {
        const std::vector<std::uint8_t> point = words({static_cast<std::uint16_t>(i), 1});
        long_.insert(long_.end(), point.begin(), point.end());
    }
    const std::vector<std::uint8_t> end = words({0, 0});
    long_.insert(long_.end(), end.begin(), end.end());
    const std::optional<AniStructClipboard::Content> read = AniStructClipboard::decode(long_);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->structures.size(), 1u);
    EXPECT_EQ(read->structures[0].points.size(), AniObject::maxPoints);
    EXPECT_EQ(read->structures[0].points.back(), (AniObject::Point{255, 1}));
}

} // namespace
