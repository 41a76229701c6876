/*
 * Checks how the growable arrays behind the lists keep, move and release their slots, from
 * integers, doubles and bits to texts, objects and path values, and closes with class tests and
 * the error text. Elements lie between start() and end() inside the capacity, and indices count
 * from start(), so removing in front can move a boundary without moving the elements. Tests with
 * known numbers check contents, boundaries and capacity, while two random ones compare an array
 * with a std::deque that gets the same operations. The owning arrays are judged by live instances,
 * pointers or copied contents.
 */
#include "KorvantBase/FastHeap.h"
#include "KorvantCore/lists/BitVector.h"
#include "KorvantCore/lists/DoubleVector.h"
#include "KorvantCore/lists/ErrorString.h"
#include "KorvantCore/lists/IntegerExtendListVector.h"
#include "KorvantCore/lists/IntegerVector.h"
#include "KorvantCore/lists/ObjectVector.h"
#include "KorvantCore/lists/PathvarVector.h"
#include "KorvantCore/lists/StringVector.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/lists/ListsCore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <new>
#include <random>
#include <vector>

namespace {

// Counts the live instances, so that a test sees what the arrays delete and copy.
struct Tracked : Object {
    static int live;
    int tag;
    explicit Tracked(int t) : tag(t) { ++live; }
    Tracked(const Tracked& other) : Object(other), tag(other.tag) { ++live; }
    ~Tracked() override { --live; }
    Tracked* copy() const override { return new Tracked(*this); }
};
int Tracked::live = 0;

std::vector<std::int32_t> contents(const IntegerVector& v) {
    std::vector<std::int32_t> out;
    for (std::int32_t i = 0; i < v.count(); ++i)
        out.push_back(v.get(i));
    return out;
}

// The new capacity is the needed count plus a quarter of it in whole numbers: 4 needed gives 4 + 1
// = 5, 8 gives 8 + 2 = 10, 14 gives 14 + 3 = 17. Integers, doubles and objects must share the one
// sequence.
TEST(PrimitiveVector, AppendingOneByOneGrowsByAQuarter) {
    IntegerVector integers;
    DoubleVector doubles;
    ObjectVector objects;
    std::vector<std::int32_t> seen[3];
    for (std::int32_t i = 0; i < 17; ++i) {
        integers.setAt(i, i);
        doubles.setAt(i, i);
        objects.setAt(i, new Tracked(i));
        for (auto [k, capacity] :
             {std::pair{0, integers.capacity()}, std::pair{1, doubles.capacity()},
              std::pair{2, objects.capacity()}})
            if (seen[k].empty() || seen[k].back() != capacity)
                seen[k].push_back(capacity);
    }
    const std::vector<std::int32_t> expected = {1, 2, 3, 5, 7, 10, 13, 17};
    for (const auto& capacities : seen)
        EXPECT_EQ(capacities, expected);
}

// Growth is reckoned in 64 bits: near the largest count a quarter more stops at it, and a slot
// beyond it is refused as memory that cannot be had, before anything is allocated.
TEST(PrimitiveVector, GrowthNearTheLargestCountStopsAtIt) {
    constexpr std::int32_t largest = PrimitiveVector::largestCount;
    struct Case {
        std::int32_t slot;
        std::int32_t capacity;
        std::int32_t grown;
    };
    // Slot 9 needs 10 slots and gets 10 + 2 = 12, but slot 99 on a capacity of 10 gets exactly
    // 100, without spare. Slot 1,800,000,000 with a quarter more would pass the range of 32 bits,
    // so it ends at the largest count.
    for (const Case& c :
         {Case{0, 0, 1}, Case{9, 10, 12}, Case{99, 10, 100},
          Case{1'800'000'000, 1'500'000'000, largest}, Case{largest - 1, 1'200'000'000, largest}})
        EXPECT_EQ(PrimitiveVector::grownSlotCount(c.slot, c.capacity), c.grown) << c.slot;
    // Bits grow by whole words of 32: slot 40 needs 41 bits and gets 64, slot 100 gets 128.
    for (const Case& c : {Case{40, 32, 64}, Case{100, 32, 128},
                          Case{2'000'000'000, 1'900'000'000, BitVector::largestBitCount},
                          Case{BitVector::largestBitCount - 1, 32, BitVector::largestBitCount}})
        EXPECT_EQ(BitVector::grownBitCount(c.slot, c.capacity), c.grown) << c.slot;

    IntegerVector integers;
    EXPECT_THROW(integers.setAt(largest, 1), std::bad_alloc);
    BitVector bits;
    EXPECT_THROW(bits.setAt(BitVector::largestBitCount, true), std::bad_alloc);
    EXPECT_THROW(bits.setAt(largest, true), std::bad_alloc);
    EXPECT_EQ(integers.capacity(), 0);
    EXPECT_EQ(bits.capacity(), 32);
    EXPECT_TRUE(bits.isEmpty());
}

TEST(PrimitiveVector, WritingPastTheEndReclaimsFrontRoomBeforeGrowing) {
    IntegerVector v(10);
    for (std::int32_t i = 0; i < 10; ++i)
        v.setAt(i, i);
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(v.removeAt(0));
    // Six removals in front moved start to 6, so four elements lie in slots 6 to 9 and end is at
    // 10, the capacity. The next write finds no slot behind them, and sliding the elements to slot
    // 0 makes room without new storage.
    ASSERT_EQ(v.start(), 6);
    v.setAt(v.count(), 99); // one past the end, with end at capacity
    EXPECT_EQ(v.start(), 0);
    EXPECT_EQ(v.capacity(), 10) << "compacted, not reallocated";
    EXPECT_EQ(contents(v), (std::vector<std::int32_t>{6, 7, 8, 9, 99}));
}

TEST(PrimitiveVector, InsertAtNeverExtends) {
    IntegerVector v;
    v.setAt(0, 1);
    v.setAt(1, 2);
    // Two elements have places 0 and 1, so 2 is refused: insertion needs an existing element to go
    // in front of, and appending is left to setAt.
    EXPECT_FALSE(v.insertAt(2));
    EXPECT_FALSE(v.insertAt(-1));
    EXPECT_EQ(contents(v), (std::vector<std::int32_t>{1, 2}));
    v.setAt(2, 3); // setAt at the count appends
    EXPECT_EQ(contents(v), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(PrimitiveVector, RemovalMovesTheShorterSide) {
    struct Case {
        std::int32_t index;
        std::int32_t start;
        std::int32_t end;
    };
    // 10 elements at 0..9: element 0 advances start, 7 moves two forward, 3 three back.
    for (Case c : {Case{0, 1, 10}, Case{7, 0, 9}, Case{3, 1, 10}}) {
        IntegerVector v;
        for (std::int32_t i = 0; i < 10; ++i)
            v.setAt(i, i);
        // Start and end show which side moved: a shift of the elements in front raises start to 1,
        // a shift of those behind lowers end to 9. Nine elements remain either way.
        ASSERT_TRUE(v.removeAt(c.index));
        EXPECT_EQ(v.start(), c.start) << c.index;
        EXPECT_EQ(v.end(), c.end) << c.index;
        std::vector<std::int32_t> expected;
        for (std::int32_t i = 0; i < 10; ++i)
            if (i != c.index)
                expected.push_back(i);
        EXPECT_EQ(contents(v), expected) << c.index;
    }
}

TEST(PrimitiveVector, FrontInsertionReopensRoomAtTheFront) {
    IntegerVector v;
    v.setFrontInsertion(true);
    v.setAt(0, 1);
    // Each insertion opens a slot at the front; the loop after it gives the values, slot i getting
    // 40 - i. One element and 39 insertions make 40.
    for (std::int32_t value = 2; value <= 40; ++value)
        ASSERT_TRUE(v.insertAt(0));
    for (std::int32_t i = 0; i < v.count(); ++i)
        v.setAt(i, v.count() - i);
    EXPECT_EQ(v.count(), 40);
    EXPECT_EQ(v.get(0), 40);
    EXPECT_EQ(v.get(39), 1);
    EXPECT_GT(v.start(), 0) << "the free room sits in front";
}

TEST(PrimitiveVector, ClearingKeepsOrShortensTheCountByType) {
    IntegerVector integers;
    DoubleVector doubles;
    for (std::int32_t i = 0; i < 5; ++i) {
        integers.setAt(i, i + 1);
        doubles.setAt(i, i + 1);
    }
    integers.clearAt(4);
    doubles.clearAt(4);
    EXPECT_EQ(integers.count(), 5) << "an integer array never shortens by clearAt";
    EXPECT_EQ(doubles.count(), 4) << "the last double cleared shortens the array";
    // The range reaches past the end and is cut there. Because it covers the tail, the integer
    // array does get shorter, unlike with clearAt, and keeps slots 0 and 1.
    integers.clearRange(2, 10);
    EXPECT_EQ(contents(integers), (std::vector<std::int32_t>{1, 2}));
    integers.clearRange(5, 2); // behind the end: nothing
    EXPECT_EQ(integers.count(), 2);
}

TEST(PrimitiveVector, AGapBehindTheEndReadsAsZero) {
    IntegerVector v;
    v.setAt(0, 7);
    // Empties the array, though its storage held a 7 a moment ago. The write at 5 then opens a gap
    // over that slot, which has to be cleared or index 0 would read the old 7.
    v.clearRange(0, 1);
    v.setAt(5, 9);
    for (std::int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(v.get(i), 0) << i;
    EXPECT_EQ(v.get(5), 9);
    EXPECT_EQ(v.get(6), 0);
}

TEST(PrimitiveVector, ReserveGivesBackSpareSlots) {
    DoubleVector v;
    v.reserve(100);
    EXPECT_EQ(v.capacity(), 100);
    v.setAt(0, 1.5);
    // Asking for less than is in use shrinks the storage to the count, here 1, and does not drop
    // elements.
    v.reserve(0);
    EXPECT_EQ(v.capacity(), 1);
    EXPECT_EQ(v.get(0), 1.5);
}

// A reference model: a deque of values under random operations.
TEST(PrimitiveVector, RandomOperationsMatchADeque) {
    // A fixed seed makes std::mt19937 give the same sequence in each run, so a failure can be
    // repeated.
    std::mt19937 random(11);
    for (bool front : {false, true}) {
        IntegerVector v;
        v.setFrontInsertion(front);
        std::deque<std::int32_t> model;
        for (int step = 0; step < 4000; ++step) {
            std::int32_t n = static_cast<std::int32_t>(model.size());
            switch (random() % 4) {
            case 0:
                v.setAt(n, step);
                model.push_back(step);
                break;
            case 1: {
                std::int32_t i = n ? static_cast<std::int32_t>(random() % n) : 0;
                ASSERT_EQ(v.insertAt(i), n > 0);
                if (n) {
                    model.insert(model.begin() + i, 0);
                    v.setAt(i, -step);
                    model[i] = -step;
                }
                break;
            }
            case 2: {
                std::int32_t i = n ? static_cast<std::int32_t>(random() % n) : 0;
                ASSERT_EQ(v.removeAt(i), n > 0);
                if (n)
                    model.erase(model.begin() + i);
                break;
            }
            default:
                if (n && random() % 8 == 0) {
                    ASSERT_TRUE(v.insertAt(0));
                    model.push_front(0);
                }
                break;
            }
            ASSERT_EQ(v.count(), static_cast<std::int32_t>(model.size()));
        }
        for (std::int32_t i = 0; i < v.count(); ++i)
            ASSERT_EQ(v.get(i), model[i]) << i;
    }
}

TEST(BitVector, InsertingAtTheFrontOfAFullFirstWordPrependsAWord) {
    BitVector bits;
    bits.setAt(0, true);
    bits.setAt(1, false);
    bits.setAt(2, true);
    ASSERT_EQ(bits.start(), 0);
    std::int32_t end = bits.end();
    ASSERT_TRUE(bits.insertAt(0));
    // There is no room before bit 0, so a word of 32 is put in front: the old bits move from 0 to
    // 32, the new one takes 31, and end rises from 3 to 35.
    EXPECT_EQ(bits.start(), 31);
    EXPECT_EQ(bits.end(), end + 32);
    EXPECT_EQ(bits.count(), 4);
    EXPECT_FALSE(bits.get(0));
    EXPECT_TRUE(bits.get(1));
    EXPECT_FALSE(bits.get(2));
    EXPECT_TRUE(bits.get(3));
}

TEST(BitVector, AClearBitBehindTheEndMovesTheEnd) {
    BitVector bits;
    bits.setAt(40, false);
    EXPECT_EQ(bits.count(), 41);
    EXPECT_EQ(bits.capacity() % 32, 0);
    EXPECT_GE(bits.capacity(), 41);
}

TEST(BitVector, ShiftsAcrossWordsMatchAModel) {
    std::mt19937 random(5);
    BitVector bits;
    std::deque<bool> model;
    for (int step = 0; step < 5000; ++step) {
        std::int32_t n = static_cast<std::int32_t>(model.size());
        switch (random() % 5) {
        // Two of five steps append and the rest insert, remove or overwrite, so the array grows to
        // about 2000 bits in 5000 steps and the shifts cross many word borders.
        case 0:
        case 1: {
            bool value = random() % 2;
            bits.setAt(n, value);
            model.push_back(value);
            break;
        }
        case 2:
            if (n) {
                std::int32_t i = static_cast<std::int32_t>(random() % n);
                ASSERT_TRUE(bits.insertAt(i));
                model.insert(model.begin() + i, false);
            }
            break;
        case 3:
            if (n) {
                std::int32_t i = static_cast<std::int32_t>(random() % n);
                ASSERT_TRUE(bits.removeAt(i));
                model.erase(model.begin() + i);
            }
            break;
        default:
            if (n) {
                std::int32_t i = static_cast<std::int32_t>(random() % n);
                bool value = random() % 2;
                bits.setAt(i, value);
                model[i] = value;
            }
            break;
        }
        ASSERT_EQ(bits.count(), static_cast<std::int32_t>(model.size()));
    }
    for (std::int32_t i = 0; i < bits.count(); ++i)
        ASSERT_EQ(bits.get(i), model[i]) << i;
}

TEST(BitVector, TrimDropsClearTailsAndFreesOnlyLargeStorage) {
    for (std::int32_t bitsSet : {40, 200}) {
        BitVector bits;
        for (std::int32_t i = 0; i < bitsSet; ++i)
            bits.setAt(i, true);
        std::int32_t capacity = bits.capacity();
        for (std::int32_t i = 0; i < bitsSet; ++i)
            bits.clearAt(i);
        bits.trim();
        EXPECT_EQ(bits.start(), 0);
        EXPECT_EQ(bits.end(), 0);
        // Both arrays end up empty, but only storage of 129 bits or more is given back: the one
        // filled with 200 bits drops to 0, a smaller one keeps its capacity.
        EXPECT_EQ(bits.capacity(), capacity >= 129 ? 0 : capacity) << bitsSet;
    }
    BitVector bits;
    bits.setAt(3, true);
    bits.setAt(9, false);
    bits.trim();
    EXPECT_EQ(bits.count(), 4) << "one past the highest set bit";
}

TEST(BitVector, TruncateKeepsTheFirstBits) {
    BitVector bits;
    for (std::int32_t i = 0; i < 300; ++i)
        bits.setAt(i, i % 3 == 0);
    bits.truncate(10);
    EXPECT_EQ(bits.count(), 10);
    EXPECT_LE(bits.capacity(), 32);
    for (std::int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(bits.get(i), i % 3 == 0);
    // Bit 12 was set before the cut and shares the first word with the bits kept. Extending the
    // count to 16 takes it in again, so it has to be clear by then.
    bits.setAt(15, false);
    for (std::int32_t i = 10; i < 16; ++i)
        EXPECT_FALSE(bits.get(i)) << "no stale bit behind the old end: " << i;
}

TEST(StringVector, CopyDuplicatesTextsAndCopiesMarkedObjects) {
    StringVector texts;
    texts.setAt(0, BaseDLL::FastStrDup1("abc"));
    // An object pointer stored in a slot meant for texts. The slot itself does not tell the two
    // apart; the mark at the same index in the BitVector says which slots to copy as objects.
    texts.setAt(1, reinterpret_cast<char*>(
                       static_cast<Object*>(new ErrorString("7x", ErrorString::format))));
    texts.setAt(2, BaseDLL::FastStrDup1("def"));
    BitVector marks;
    marks.setAt(1, true);
    {
        StringVector copy(texts, &marks);
        EXPECT_STREQ(copy.get(0), "abc");
        EXPECT_NE(copy.get(0), texts.get(0));
        auto* error = reinterpret_cast<ErrorString*>(copy.get(1));
        EXPECT_STREQ(error->text(), "7x : ERROR FORMAT!");
        EXPECT_NE(static_cast<const void*>(error), static_cast<const void*>(texts.get(1)));
        // The object is deleted through Object and its slot detached, so the array holds no
        // pointer to a deleted object when the scope ends.
        delete reinterpret_cast<Object*>(copy.get(1));
        copy.detachAt(1);
    }
    delete reinterpret_cast<Object*>(texts.get(1));
    texts.detachAt(1);
    EXPECT_TRUE(texts.removeAt(0));
    EXPECT_EQ(texts.get(0), nullptr) << "the detached slot stays empty";
    EXPECT_STREQ(texts.get(1), "def");
}

TEST(ObjectVector, ReleasesCopiesAndReusesFreeSlots) {
    {
        ObjectVector objects(1);
        EXPECT_EQ(objects.putInFirstFree(new Tracked(1)), 0);
        EXPECT_EQ(objects.putInFirstFree(new Tracked(2)), 1);
        EXPECT_EQ(objects.putInFirstFree(new Tracked(3)), 2);
        // Deletes the object but keeps the slot, which is why the next one goes to index 1 and not
        // to the end.
        objects.clearAt(1);
        EXPECT_EQ(Tracked::live, 2);
        EXPECT_EQ(objects.putInFirstFree(new Tracked(4)), 1) << "the first free slot";
        ObjectVector* copy = objects.copy();
        EXPECT_EQ(Tracked::live, 6);
        EXPECT_EQ(static_cast<Tracked*>(copy->get(1))->tag, 4);
        delete copy;
        objects.clearAt(2);
        objects.clearAt(1);
        objects.trimTrailingNulls();
        EXPECT_EQ(objects.count(), 1);
        EXPECT_TRUE(objects.removeAt(0));
    }
    EXPECT_EQ(Tracked::live, 0);
}

TEST(ObjectVector, TrimTrailingNullsShrinksLargeStorage) {
    ObjectVector objects;
    for (std::int32_t i = 0; i < 40; ++i)
        objects.setAt(i, new Tracked(i));
    // Slots 3 to 39 are 37 in number; trimming then cuts the count and the storage to the three
    // objects left.
    objects.clearRange(3, 37);
    objects.trimTrailingNulls();
    EXPECT_EQ(objects.count(), 3);
    EXPECT_EQ(objects.capacity(), 3);
    objects.clear();
    EXPECT_EQ(Tracked::live, 0);
}

TEST(PathvarVector, OwnsAndCopiesPathValues) {
    startListsCore();
    PathvarVector paths;
    PathVar* path = PathVar::create();
    path->assignText(".Models.Frame");
    paths.setAt(2, path);
    paths.setAt(4, nullptr);
    EXPECT_EQ(paths.count(), 3) << "a null value does not extend the array";
    PathvarVector copy(paths);
    ASSERT_NE(copy.get(2), nullptr);
    // The copy has a path of its own, equal in value but at another address. The original pointer
    // is not used after removeAt below.
    EXPECT_NE(copy.get(2), path);
    EXPECT_TRUE(*copy.get(2) == *path);
    EXPECT_TRUE(paths.removeAt(2));
    EXPECT_EQ(paths.count(), 2);
}

TEST(ListClasses, RegisteredRecordsAreKindsOfTheirParents) {
    startListsCore();
    ErrorString error("x", ErrorString::value);
    EXPECT_TRUE(error.isKindOf(Object::Class()));
    BitVector bits;
    EXPECT_TRUE(bits.isKindOf(&PrimitiveVector::myXQHRuntimeClass));
    EXPECT_TRUE(bits.isKindOf(Object::Class()));
    // A sibling must not match: being a kind of something follows the line of parents, not the
    // common root.
    EXPECT_FALSE(bits.isKindOf(&IntegerVector::myXQHRuntimeClass));
    IntegerExtendListVector column(1, false);
    EXPECT_TRUE(column.isKindOf(&ExtendListVector::myXQHRuntimeClass));
    EXPECT_FALSE(column.isKindOf(&PrimitiveVector::myXQHRuntimeClass));
    EXPECT_FALSE(error.isKindOf(&ExtendListVector::myXQHRuntimeClass));
}

TEST(ErrorString, KeepsTheTextWithTheSuffixOfItsKind) {
    ErrorString error("12x", ErrorString::format);
    EXPECT_STREQ(error.text(), "12x : ERROR FORMAT!");
    EXPECT_EQ(error.memUsage(), 36u);
    EXPECT_STREQ(ErrorString("a", ErrorString::dataType).text(), "a : ERROR DATA TYPE!");
    EXPECT_STREQ(ErrorString(nullptr, ErrorString::value).text(), " : ERROR VALUE!");
    char buffer[8];
    // The fill of 'z' makes a missing terminator visible: eight bytes take seven characters, "12x
    // : E", and the closing zero.
    std::memset(buffer, 'z', sizeof buffer);
    error.printOn(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "12x : E");
    EXPECT_STREQ(error.text(), "12x : ERROR FORMAT!");
    ErrorString* copy = error.copy();
    EXPECT_STREQ(copy->text(), error.text());
    delete copy;
}

} // namespace
