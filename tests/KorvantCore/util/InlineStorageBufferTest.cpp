/*
 * Runs one set of tests over both the narrow and the wide buffer, which keep up to 512 units
 * inside the object and move to the heap beyond that. The tests follow a buffer through appending,
 * growing, assigning and moving, and check capacity, place and content after each step. Exact
 * capacities are expected, so a change of growth policy shows here.
 */
#include "KorvantCore/util/InlineStorageBuffer.h"

#include "KorvantCore/util/SmallBuffer.h"
#include "KorvantCore/util/WideBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

template <typename Buffer> class InlineStorageBufferTest : public testing::Test {
protected:
    using Unit = std::remove_reference_t<decltype(*std::declval<Buffer&>().getData())>;
    using Text = std::basic_string<Unit>;

    // count units cycling through the letters.
    static Text letters(std::size_t count) {
        // Neighbouring units differ, so a copy that is shifted or cut short does not compare
        // equal.
        Text text;
        for (std::size_t i = 0; i < count; ++i)
            text.push_back(static_cast<Unit>('a' + i % 26));
        return text;
    }
    // Reads through terminate, so each comparison also makes the buffer find room for its
    // terminator.
    static Text content(Buffer& buffer) { return Text(buffer.terminate(), buffer.getLength()); }
};

using Buffers = testing::Types<SmallBuffer, WideBuffer>;
TYPED_TEST_SUITE(InlineStorageBufferTest, Buffers);

} // namespace

TYPED_TEST(InlineStorageBufferTest, FreshBufferUsesItsInlineArea) {
    TypeParam buffer;
    EXPECT_TRUE(buffer.isInline());
    EXPECT_EQ(buffer.getLength(), 0u);
    EXPECT_EQ(buffer.getCapacity(), 512u);
    buffer.freeUnlessInline();
    EXPECT_TRUE(buffer.isInline());
}

// With the terminator, 511 units fill the 512 places exactly. One more unit doubles the capacity
// to 1024 during the append itself, before anything asks for the terminator.
TYPED_TEST(InlineStorageBufferTest, FiveHundredElevenUnitsFitInPlace) {
    TypeParam buffer;
    auto text = this->letters(511);
    buffer.append(text.c_str());
    EXPECT_TRUE(buffer.isInline());
    EXPECT_EQ(this->content(buffer), text);
    EXPECT_TRUE(buffer.isInline());

    // The 512th unit leaves no room for the terminator.
    buffer.append(typename TestFixture::Unit('!'));
    EXPECT_FALSE(buffer.isInline());
    EXPECT_EQ(buffer.getCapacity(), 1024u);
    EXPECT_EQ(this->content(buffer), text + typename TestFixture::Unit('!'));
}

// Appending a text grows the capacity by that text's length, 512 + 600 = 1112, rather than
// doubling it. The ten units already held inline must be carried over.
TYPED_TEST(InlineStorageBufferTest, SixHundredUnitsMoveToTheHeapIntact) {
    TypeParam buffer;
    auto head = this->letters(10);
    auto tail = this->letters(600);
    buffer.append(head.c_str());
    buffer.append(tail.c_str());
    EXPECT_FALSE(buffer.isInline());
    EXPECT_EQ(buffer.getCapacity(), 512u + 600u);
    EXPECT_EQ(this->content(buffer), head + tail);
}

// Unit by unit, capacity doubles whenever the terminator's place would be lost, so 2000 units pass
// through 512 and 1024 and end in 2048.
TYPED_TEST(InlineStorageBufferTest, SingleUnitsDoubleTheCapacity) {
    TypeParam buffer;
    auto text = this->letters(2000);
    std::vector<std::uint32_t> capacities;
    for (auto unit : text) {
        buffer.append(unit);
        if (capacities.empty() || capacities.back() != buffer.getCapacity())
            capacities.push_back(buffer.getCapacity());
    }
    EXPECT_EQ(capacities, (std::vector<std::uint32_t>{512, 1024, 2048}));
    EXPECT_EQ(this->content(buffer), text);
}

TYPED_TEST(InlineStorageBufferTest, GrowAndDoubleKeepTheContent) {
    TypeParam buffer;
    auto text = this->letters(100);
    buffer.append(text.c_str());
    // Growing adds to the capacity even when there is room left: 512 + 8 = 520, which doubling
    // then makes 1040.
    buffer.grow(8);
    EXPECT_FALSE(buffer.isInline());
    EXPECT_EQ(buffer.getCapacity(), 520u);
    buffer.doubleCapacity();
    EXPECT_EQ(buffer.getCapacity(), 1040u);
    EXPECT_EQ(this->content(buffer), text);
}

TYPED_TEST(InlineStorageBufferTest, ReserveGivesAHeapBlockOfThatSize) {
    TypeParam buffer;
    buffer.reserve(700);
    EXPECT_FALSE(buffer.isInline());
    EXPECT_EQ(buffer.getCapacity(), 700u);
    // Exactly fills the reserved block, 699 units and the terminator, so no new block may be
    // taken.
    auto text = this->letters(699);
    buffer.assign(text.c_str());
    EXPECT_EQ(buffer.getCapacity(), 700u);
    EXPECT_EQ(this->content(buffer), text);
}

TYPED_TEST(InlineStorageBufferTest, Assign) {
    TypeParam buffer;
    auto shortText = this->letters(20);
    buffer.assign(shortText.c_str());
    EXPECT_TRUE(buffer.isInline());
    EXPECT_EQ(this->content(buffer), shortText);

    // Assigning allocates just what is needed, 600 units and the terminator.
    auto longText = this->letters(600);
    buffer.assign(longText.c_str());
    EXPECT_EQ(buffer.getCapacity(), 601u);
    EXPECT_EQ(this->content(buffer), longText);

    // Part of its own text.
    buffer.assign(buffer.getData() + 590);
    EXPECT_EQ(this->content(buffer), longText.substr(590));

    buffer.assign(nullptr);
    EXPECT_EQ(buffer.getLength(), 0u);
}

// A reserved block may be smaller than the inline area; 300 units and a terminator must then
// replace the 100 places.
TYPED_TEST(InlineStorageBufferTest, AssignIntoASmallReservedBlock) {
    TypeParam buffer;
    buffer.reserve(100);
    auto text = this->letters(300);
    buffer.assign(text.c_str());
    EXPECT_GT(buffer.getCapacity(), 300u);
    EXPECT_EQ(this->content(buffer), text);
}

TYPED_TEST(InlineStorageBufferTest, AppendItsOwnContentWhileGrowing) {
    TypeParam buffer;
    auto text = this->letters(400);
    buffer.append(text.c_str());
    // The source points into the inline area while 800 units force a move to the heap, so the old
    // units must stay readable until they are copied.
    buffer.append(buffer.getData(), buffer.getLength());
    EXPECT_EQ(this->content(buffer), text + text);
}

// Inline units have to be copied, as they live inside the object, while a heap block changes hands
// and keeps its address. The emptied source must return to its inline area, or both buffers would
// own the same block. Reading the sources after the move is intended.
TYPED_TEST(InlineStorageBufferTest, MoveKeepsTheContent) {
    auto shortText = this->letters(30);
    TypeParam inlineSource;
    inlineSource.append(shortText.c_str());
    TypeParam fromInline(std::move(inlineSource));
    EXPECT_TRUE(fromInline.isInline());
    EXPECT_EQ(this->content(fromInline), shortText);
    EXPECT_EQ(inlineSource.getLength(), 0u);

    auto longText = this->letters(900);
    TypeParam heapSource;
    heapSource.append(longText.c_str());
    auto* block = heapSource.getData();
    TypeParam fromHeap(std::move(heapSource));
    EXPECT_EQ(fromHeap.getData(), block);
    EXPECT_TRUE(heapSource.isInline());

    fromInline = std::move(fromHeap);
    EXPECT_EQ(this->content(fromInline), longText);
    EXPECT_TRUE(fromHeap.isInline());
}

TEST(WideBuffer, FromAWideText) {
    std::u16string text511(511, u'w');
    WideBuffer fits(text511.c_str());
    EXPECT_TRUE(fits.isInline());
    EXPECT_EQ(fits.getCapacity(), 512u);
    EXPECT_EQ(std::u16string(fits.getData()), text511);

    // Construction allocates exactly, 512 units and the terminator, unlike the doubling of single
    // appends.
    std::u16string text512(512, u'\u00FC');
    WideBuffer onHeap(text512.c_str());
    EXPECT_FALSE(onHeap.isInline());
    EXPECT_EQ(onHeap.getCapacity(), 513u);
    EXPECT_EQ(onHeap.getLength(), 512u);
    EXPECT_EQ(std::u16string(onHeap.getData()), text512);

    WideBuffer none(nullptr);
    EXPECT_EQ(none.getLength(), 0u);
    EXPECT_TRUE(none.isInline());
}
