// The converter's array, bit vector, counted root and the configuration values built on them.
#include "Meshvert/frontend/BasicObject.h"
#include "Meshvert/frontend/BitVec.h"
#include "Meshvert/frontend/FieldValue.h"
#include "Meshvert/frontend/Vec.h"

#include <gtest/gtest.h>

#include <sstream>

namespace meshvert {
namespace {

// Pins the growth, indexing and ownership rules that the configuration values rest on, from plain
// arrays up to nested reference-counted lists. The cases share no state. bitsOf builds short bit
// vectors from lists of 0 and 1, so results can be compared in bit order, and Counted turns a
// destructor call into a number that a test can read. Capacities are compared exactly, so a
// changed growth rule fails here even when the contents stay right.
TEST(Vec, GrowsByHalfOrByWhatIsNeeded) {
    const int ten[10] = {};
    Vec<int> grown;
    grown.append(ten, 10);
    EXPECT_EQ(grown.capacity(), 10u);
    Vec<int> byOne = grown;
    // Ten elements fill the capacity of 10. One more needs 11, but growing by half gives 15, and
    // the larger wins.
    byOne.append(1);
    EXPECT_EQ(byOne.capacity(), 15u);
    Vec<int> byTwenty = grown;
    const int twenty[20] = {};
    // 10 + 20 = 30 is more than the 15 that growing by half would give.
    byTwenty.append(twenty, 20);
    EXPECT_EQ(byTwenty.capacity(), 30u);
    // Growing by half from 30 would give 45. A resize takes exactly the size asked for.
    byTwenty.resize(31);
    EXPECT_EQ(byTwenty.capacity(), 31u);
}

TEST(Vec, IndexesErasesAndFrees) {
    Vec<std::uint32_t> words;
    // Makes index 9 valid, so the size becomes 10 and the new elements are zero.
    words.ensureIndex(9);
    ASSERT_EQ(words.size(), 10u);
    for (const std::uint32_t word : words)
        EXPECT_EQ(word, 0u);

    const int five[5] = {1, 2, 3, 4, 5};
    Vec<int> numbers(five, 5);
    // Index 5 is one past the last element, so nothing is removed.
    EXPECT_FALSE(numbers.erase(5, 1));
    EXPECT_TRUE(numbers.erase(1, 2));
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers[1], 4);
    // A count of -1 removes everything from the index on: {1, 4, 5} becomes {1}.
    EXPECT_TRUE(numbers.erase(1, -1));
    EXPECT_EQ(numbers.size(), 1u);
    numbers.shrinkToFit();
    EXPECT_EQ(numbers.capacity(), 1u);
    // Clearing gives the storage back as well, not only the size.
    numbers.clear();
    EXPECT_EQ(numbers.capacity(), 0u);
    EXPECT_EQ(numbers.data(), nullptr);
}

// The first value of the list becomes bit 0.
BitVec bitsOf(std::initializer_list<int> bits) {
    BitVec vector;
    for (const int bit : bits)
        vector.append(bit != 0);
    return vector;
}

// Bits gained by growing must read as zero, whatever setAll, invert or a longer earlier length set
// before.
TEST(BitVec, GrowingNeverShowsOldBits) {
    BitVec bits(33);
    bits.setAll();
    bits.setBitCount(40);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(bits.test(i), i < 33) << i;
    bits.setBitCount(10);
    bits.setBitCount(40);
    for (int i = 10; i < 40; ++i)
        EXPECT_FALSE(bits.test(i)) << i;

    BitVec inverted(5);
    inverted.invert();
    inverted.setBitCount(40);
    int last = -1;
    ASSERT_TRUE(inverted.findLast(last));
    EXPECT_EQ(last, 4);
    // An index at or past the count, or below zero, reads as false.
    EXPECT_FALSE(inverted.test(40));
    EXPECT_FALSE(inverted.test(-1));
}

TEST(BitVec, FindsAndCompares) {
    BitVec bits(32);
    bits.set(31);
    int found = -1;
    ASSERT_TRUE(bits.findFirst(found));
    EXPECT_EQ(found, 31);
    BitVec five(32);
    five.set(5);
    ASSERT_TRUE(five.findLast(found));
    EXPECT_EQ(found, 5);
    EXPECT_FALSE(BitVec(8).findFirst(found));

    BitVec a(64), b(64);
    b.set(40);
    EXPECT_FALSE(a == b);
    a.set(40);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a.intersects(b));
    EXPECT_FALSE(a.intersects(BitVec(64)));
}

// The result has the longer length, and the shorter operand counts as zero above its end. So bit
// 50 is lost in the AND but stays in the OR and the XOR.
TEST(BitVec, OperandsOfDifferentLengths) {
    BitVec shortBits(32), longBits(64);
    shortBits.setAll();
    longBits.set(1);
    longBits.set(50);
    const BitVec both = shortBits & longBits;
    EXPECT_EQ(both.bitCount(), 64);
    EXPECT_TRUE(both.test(1));
    EXPECT_FALSE(both.test(0));
    EXPECT_FALSE(both.test(50));
    const BitVec either = shortBits | longBits;
    EXPECT_TRUE(either.test(0) && either.test(31) && either.test(50) && !either.test(49));
    const BitVec different = shortBits ^ longBits;
    EXPECT_TRUE(!different.test(1) && different.test(2) && different.test(50));
    shortBits ^= longBits;
    EXPECT_TRUE(shortBits == different);
    BitVec flipped = ~bitsOf({1, 0});
    EXPECT_TRUE(flipped == bitsOf({0, 1}));

    BitVec minus = bitsOf({1, 1, 1});
    // Clears the bits that are set in the operand. Its missing third bit counts as 0, so the last
    // bit stays.
    minus.subtract(bitsOf({0, 1}));
    EXPECT_TRUE(minus == bitsOf({1, 0, 1}));
    EXPECT_TRUE(bitsOf({1, 1}).subtracted(bitsOf({1})) == bitsOf({0, 1}));
}

TEST(BitVec, RemovesBitsAndPrints) {
    BitVec bits = bitsOf({1, 0, 1, 1, 0, 1});
    // Takes two bits out from position 3, and the bit after them moves down.
    EXPECT_TRUE(bits.removeBits(3, 2));
    EXPECT_TRUE(bits == bitsOf({1, 0, 1, 1}));
    EXPECT_FALSE(bits.removeBits(4, 1));
    // A count past the end is cut to what is there: bits 1 to 3 go and bit 0 stays.
    EXPECT_TRUE(bits.removeBits(1, 100));
    EXPECT_EQ(bits.bitCount(), 1);

    BitVec ten(10);
    ten.set(0);
    ten.set(9);
    std::ostringstream out;
    out << ten;
    // Bits print from bit 0 upwards in groups of eight.
    EXPECT_EQ(out.str(), "[ 10000000 01 ]");
    ten.flip(0);
    ten.reset(9);
    int found = -1;
    EXPECT_FALSE(ten.findFirst(found));
    // Flipping past the end grows the vector to 13 bits first, and bit 12 then turns from 0 to 1.
    ten.flip(12);
    EXPECT_EQ(ten.bitCount(), 13);
    EXPECT_TRUE(ten.findFirst(found));
    EXPECT_EQ(found, 12);
}

// Counts its destruction.
class Counted : public BasicObject {
public:
    explicit Counted(int& destroyed) : destroyed_(destroyed) {}
    ~Counted() override { ++destroyed_; }

private:
    // Written by the destructor, so the counter must outlive the object.
    int& destroyed_;
};

TEST(BasicObject, ReleaseDestroysAtZero) {
    int destroyed = 0;
    auto* held = new Counted(destroyed);
    EXPECT_EQ(held->addRef(), 1);
    EXPECT_EQ(held->addRef(), 2);
    EXPECT_TRUE(held->isShared());
    EXPECT_EQ(held->release(), 1);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(held->release(), 0);
    EXPECT_EQ(destroyed, 1);

    // Nobody took a reference: the first release destroys it.
    EXPECT_EQ((new Counted(destroyed))->release(), 0);
    EXPECT_EQ(destroyed, 2);

    // This object is on the stack, so it may only be given up with releaseKeep, which does not
    // delete it. With no reference taken, the count stays at 0.
    Counted kept(destroyed);
    EXPECT_EQ(kept.releaseKeep(), 0);
    EXPECT_EQ(kept.referenceCount(), 0);
}

TEST(FieldValue, ListsReleaseTheirElementsAndTextsOutliveValues) {
    auto* inner = new RCVec<FieldValue*>;
    auto* text = new RCText("kept");
    appendToList(*inner, new FieldValue(text));
    auto* outer = new RCVec<FieldValue*>;
    appendToList(*outer, new FieldValue(inner));
    appendToList(*outer, new FieldValue(2.5f));
    // The value in the inner list holds one reference and this is the second, so the text can be
    // read after the lists are gone.
    text->addRef();
    auto* value = new FieldValue(outer);
    value->addRef();
    RCVec<FieldValue*>* list = nullptr;
    value->getList(list);
    EXPECT_EQ(list, outer);
    EXPECT_EQ(text->referenceCount(), 2);
    // The last reference to the value goes, and the release runs down through the outer list, the
    // inner list and the text's value.
    value->release();
    // Only the reference taken here is left.
    EXPECT_EQ(text->referenceCount(), 1);
    EXPECT_STREQ(text->c_str(), "kept");
    text->release();

    FieldValue cleared(new RCVec<float>);
    // The type is reset along with the pointer, so no tag is left that promises a list.
    cleared.clear();
    EXPECT_EQ(cleared.type, FieldType::NoType);
    EXPECT_EQ(cleared.vecF, nullptr);
}

} // namespace
} // namespace meshvert
