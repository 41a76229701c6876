/*
 * Checks the grid of places on which a station or container carries its units: numbering, search
 * for free places, stacks, validated dimension changes and their inheritance. The tests make a
 * node with grid(), put units on it with putAt() and read places back as indices through
 * indexOf(), where ~0u stands for no place. Coordinates count from 1 and indices from 0, and an
 * index runs along a row before it goes on to the next. The later tests derive nodes from an
 * origin and then change the origin, so the order of deriving, holding an axis and changing
 * decides the result.
 */
#include "KorvantCore/carriers/ArrayCarrier.h"

#include "KorvantCore/elements/PE_Stack.h"
#include "KorvantCore/units/Goods.h"
#include "tests/KorvantCore/carriers/GridTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class ArrayCarrierTest : public GridTest {};

TEST_F(ArrayCarrierTest, PlacesAreNumberedInRowsAndByBlock) {
    TestNode* node = grid("Grid", 3, 2);
    ArrayCarrier& carrier = gridOf(node);
    // The index is (y - 1) * columns + (x - 1): (1, 2) in a grid 3 wide gives 1 * 3 + 0 = 3.
    EXPECT_EQ(indexOf(carrier.placeAt(1, 2)), 3u);
    EXPECT_EQ(indexOf(carrier.placeAt(3, 1)), 2u);
    // An x beyond the columns is not refused by itself: (4, 1) gives 0 * 3 + 3 = 3, the index of
    // (1, 2).
    EXPECT_EQ(carrier.placeAt(4, 1), carrier.placeAt(1, 2)) << "x runs on into the next row";
    // Row 3 would start at index 6, one past the last index 5 of this 3 x 2 grid. Coordinate 0
    // lies before the first column, so it gives no place either.
    EXPECT_EQ(carrier.placeAt(1, 3), nullptr);
    EXPECT_EQ(carrier.placeAt(0, 1), nullptr);
    std::int32_t x = 0;
    std::int32_t y = 0;
    carrier.placeCoordinates(*carrier.placeAt(2, 2), x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(2, 2));

    TestNode* large = grid("Large", 100, 100);
    // Index 65 is 1 * 64 + 1 with 64 places in a block, while the place number is 1 * 256 + 1 =
    // 257. The two numberings differ from the second block on, so a place number must go through
    // placeIndex() before it is used as an index.
    PE_Stack* place = gridOf(large).placeAtIndex(65);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->placeNumber(), 257u) << "block 1, slot 1";
    EXPECT_EQ(ArrayCarrier::placeIndex(*place), 65u);
    // This must be asked before placeAt(), which makes the block of the place it is asked for;
    // existingPlaceAt() makes none.
    EXPECT_EQ(gridOf(large).existingPlaceAt(100, 100), nullptr) << "a block is made on first touch";
    EXPECT_NE(gridOf(large).placeAt(100, 100), nullptr);
    // The capacity follows from the dimensions, not from the blocks made so far.
    EXPECT_EQ(gridOf(large).capacity(), 10000);
}

// A move reads one line of each place it touches: the places lie side by side, each starting a
// cache line, also across blocks, and a place of its own starts one too.
TEST_F(ArrayCarrierTest, EveryPlaceFillsOneCacheLineOfItsOwn) {
    // 130 places reach into a third block: 0 to 63, 64 to 127, and 128 and 129.
    TestNode* node = grid("Grid", 130, 1);
    ArrayCarrier& carrier = gridOf(node);
    for (std::uint32_t index = 0; index < 130; ++index) {
        const auto address = reinterpret_cast<std::uintptr_t>(carrier.placeAtIndex(index));
        EXPECT_EQ(address % 64, 0u) << "place " << index;
        // The first place of a block has no neighbour before it in the same block, so places 0, 64
        // and 128 are checked for their alignment but not for their distance.
        if (index % ArrayCarrier::placesPerBlock != 0) {
            EXPECT_EQ(address - reinterpret_cast<std::uintptr_t>(carrier.placeAtIndex(index - 1)),
                      64u)
                << "place " << index;
        }
    }
    // This place is made outside a carrier, so its alignment cannot come from the storage of a
    // block.
    auto own = std::make_unique<PE_Stack>();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(own.get()) % 64, 0u);
}

TEST_F(ArrayCarrierTest, TheFirstFreePlaceIsTheLowestWithRoom) {
    TestNode* node = grid("Grid", 2, 2, 2);
    ArrayCarrier& carrier = gridOf(node);
    // 2 columns * 2 rows * 2 units in a stack.
    EXPECT_EQ(carrier.capacity(), 8);
    putAt(node, 1, 1);
    EXPECT_EQ(indexOf(carrier.firstFreePlace()), 0u) << "the stack has room for one more";
    putAt(node, 1, 1);
    EXPECT_EQ(indexOf(carrier.firstFreePlace()), 1u);
    EXPECT_EQ(carrier.unitCount(), 2u);
    // Both searches begin with the given index itself, so a place with room there is the answer at
    // once.
    EXPECT_EQ(indexOf(carrier.freePlaceDownFrom(3)), 3u);
    EXPECT_EQ(indexOf(carrier.freePlaceUpFrom(2)), 2u);
}

// Asked after every change, as each unit going in asks: the place found before stays the answer
// only while no change moves the first free place.
TEST_F(ArrayCarrierTest, TheFirstFreePlaceFollowsEveryPlaceThatFillsOrEmpties) {
    // One change of the grid and the answer expected after it. x is a column counted from 1,
    // firstFree an index counted from 0, so column 2 is index 1.
    struct Step {
        const char* change;
        bool fills;
        std::int32_t x;
        std::uint32_t firstFree;
    };
    // The steps build on each other, so their order counts. The occupied columns after them are
    // {1}, {1,3}, {3}, {1,3}, {1,2,3}, {1,3}, {1}, {1,2} and {2}; the lowest column missing from
    // each set, less 1, is the expected index.
    const Step steps[] = {
        {"the first free place fills", true, 1, 1},
        {"a place after it fills", true, 3, 1},
        {"the place before it empties", false, 1, 0},
        {"the first free place fills again", true, 1, 1},
        {"the first free place fills, the next one is full", true, 2, 3},
        {"a place before it empties", false, 2, 1},
        {"a place after it empties", false, 3, 1},
        {"the first free place fills, the next one is free", true, 2, 2},
        {"the lowest place empties", false, 1, 0},
    };
    TestNode* node = grid("Grid", 4, 1);
    ArrayCarrier& carrier = gridOf(node);
    // Asked once on the empty grid, so that an answer has already been given when the first step
    // fills that very place.
    ASSERT_EQ(indexOf(carrier.firstFreePlace()), 0u);
    // Five entries let the columns 1 to 4 serve as indices directly.
    std::vector<Piece*> units(5, nullptr);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        if (step.fills) {
            units[step.x] = putAt(node, step.x, 1);
        } else {
            // Destroying the unit is what empties its place. The pointer dangles afterwards and is
            // cleared before a later step fills the column again.
            units[step.x]->destroyNow();
            units[step.x] = nullptr;
        }
        EXPECT_EQ(indexOf(carrier.firstFreePlace()), step.firstFree);
    }
}

TEST_F(ArrayCarrierTest, ReservedPlacesArePassedOver) {
    TestNode* node = grid("Grid", 3, 1);
    ArrayCarrier& carrier = gridOf(node);
    // This unit stands on no place of the grid; it serves as the one the places are kept for.
    Piece* other = unitOf(part);
    // A place with a waiting token is not free for the search, although no unit stands on it.
    carrier.placeAt(1, 1)->setWaitingToken(other);
    EXPECT_EQ(indexOf(carrier.firstFreePlace()), 1u);
    // Clearing the token must bring the search back to index 0, below the place it found last.
    carrier.placeAt(1, 1)->setWaitingToken(nullptr);
    EXPECT_EQ(indexOf(carrier.firstFreePlace()), 0u) << "the place passed over is free again";
    // With columns 1 and 3 reserved, index 1 is the one place left. The search down from the
    // reserved index 2 therefore steps on to it.
    carrier.placeAt(1, 1)->setWaitingToken(other);
    carrier.placeAt(3, 1)->setWaitingToken(other);
    EXPECT_EQ(indexOf(carrier.freePlaceDownFrom(2)), 1u);
    putAt(node, 2, 1);
    EXPECT_EQ(carrier.firstFreePlace(), nullptr)
        << "every other place is full: none, although the station has room";
    // One unit stands on three places. Reserved places do not count as units, so a unit count
    // below the capacity does not promise a free place.
    EXPECT_LT(carrier.unitCount(), static_cast<std::uint32_t>(carrier.capacity()));
}

TEST_F(ArrayCarrierTest, ASearchCrossesBlocksThroughTheMasks) {
    // The 130 units fill two blocks of 64 places and the first two places of a third, so the
    // search up has to pass two full blocks before it finds index 130.
    TestNode* node = grid("Grid", 200, 1);
    ArrayCarrier& carrier = gridOf(node);
    for (std::int32_t x = 1; x <= 130; ++x)
        putAt(node, x, 1);
    EXPECT_EQ(indexOf(carrier.firstFreePlace()), 130u);
    EXPECT_EQ(carrier.lastOccupiedPlace(), 129u);
    EXPECT_EQ(indexOf(carrier.freePlaceDownFrom(129)), ~0u) << "every place below is full";
    // Place 199 lies in the fourth block, 192 to 255, which no unit has reached; the search still
    // finds it.
    EXPECT_EQ(indexOf(carrier.freePlaceDownFrom(199)), 199u);
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
    // The extent reaches to the farthest occupied column and row, not to the 200 columns the grid
    // has.
    carrier.occupiedExtent(columns, rows);
    EXPECT_EQ(columns, 130u);
    EXPECT_EQ(rows, 1u);
}

// Validated changes of a dimension: units keep their places or the change is refused.
TEST_F(ArrayCarrierTest, NarrowingIsRefusedWhileUnitsStandInTheColumnsThatGo) {
    TestNode* node = grid("Grid", 3, 3);
    ArrayCarrier& carrier = gridOf(node);
    Piece* right = putAt(node, 3, 1);
    std::string error;
    // Two columns would take away column 3, where the unit stands. The text names the carrier by
    // the path of its node.
    EXPECT_FALSE(carrier.setXDim(2, error));
    EXPECT_EQ(error, "Cannot change dimension of .Models.Grid because of the location of the MUs.");
    EXPECT_EQ(carrier.xDim(), 3u);
    right->destroyNow();
    EXPECT_EQ(carrier.unitCount(), 0u) << "a deleted unit frees its place";

    // At 3 columns these units have the indices 3 and 6, at 2 columns 2 and 4. The change has to
    // carry them over to new indices so that their coordinates stay, and this is why the places
    // are compared as (column, row).
    putAt(node, 1, 2);
    putAt(node, 1, 3);
    ASSERT_TRUE(carrier.setXDim(2, error)) << error;
    EXPECT_EQ(carrier.capacity(), 6);
    EXPECT_EQ(unitPlaces(carrier), (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}}));
    // The narrower grid must answer the search anew; (1, 1) is empty in it.
    EXPECT_EQ(indexOf(carrier.firstFreePlace()), 0u);
    EXPECT_FALSE(carrier.setYDim(2, error)) << "a unit stands in row 3";
    // More rows leave the indices alone, as these depend on the number of columns.
    EXPECT_TRUE(carrier.setYDim(4, error));
    EXPECT_EQ(unitPlaces(carrier), (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}}));
}

TEST_F(ArrayCarrierTest, RefusalsNameTheirReason) {
    TestNode* node = grid("Grid", 2, 2);
    ArrayCarrier& carrier = gridOf(node);
    // A pointer to the setter lets the same checks run for the three axes.
    struct Case {
        bool (ArrayCarrier::*set)(std::int64_t, std::string&);
        std::int64_t value;
        const char* error;
    };
    // On the 2 x 2 grid, 5000001 columns would make 10000002 places, just over the limit of
    // 10000000. 1LL << 40 does not fit in 32 bits, so it must be checked before it is narrowed.
    // The height refuses even 0, which columns and rows accept.
    const Case cases[] = {
        {&ArrayCarrier::setXDim, -1, ArrayCarrier::negativeDimensionText},
        {&ArrayCarrier::setYDim, -3, ArrayCarrier::negativeDimensionText},
        {&ArrayCarrier::setZDim, 0, ArrayCarrier::negativeDimensionText},
        {&ArrayCarrier::setXDim, 5000001, ArrayCarrier::tooManyPlacesText},
        {&ArrayCarrier::setYDim, 1LL << 40, ArrayCarrier::tooManyPlacesText},
    };
    for (const Case& c : cases) {
        std::string error;
        // The inner parentheses are needed, since a call binds tighter than .* does.
        EXPECT_FALSE((carrier.*c.set)(c.value, error)) << c.value;
        EXPECT_EQ(error, c.error) << c.value;
        EXPECT_EQ(carrier.capacity(), 4) << "nothing changed";
    }
    std::string error;
    // 5000000 * 2 meets the limit exactly, and the limit itself is still allowed.
    EXPECT_TRUE(carrier.setXDim(5000000, error)) << "10000000 places are allowed here";
}

TEST_F(ArrayCarrierTest, AZeroDimensionEmptiesTheGridButKeepsOnePlace) {
    TestNode* node = grid("Grid", 3, 3);
    ArrayCarrier& carrier = gridOf(node);
    std::string error;
    // A zero on one axis makes the other zero too: the 5 rows asked for are not kept.
    ASSERT_TRUE(carrier.setDimensions(0, 5, error));
    EXPECT_EQ(carrier.xDim(), 0u);
    EXPECT_EQ(carrier.yDim(), 0u);
    EXPECT_EQ(carrier.capacity(), 0);
    // One place stays made, but the search does not offer it while the capacity is 0. Code that
    // loops over placeCount() and code that relies on capacity() thus see different numbers here.
    EXPECT_EQ(carrier.placeCount(), 1u);
    EXPECT_EQ(carrier.firstFreePlace(), nullptr);
    // Setting one axis of the empty grid raises the other from 0 to 1, which gives 4 * 1 places.
    ASSERT_TRUE(carrier.setXDim(4, error));
    EXPECT_EQ(carrier.xDim(), 4u);
    EXPECT_EQ(carrier.yDim(), 1u);
    EXPECT_EQ(carrier.capacity(), 4);
}

TEST_F(ArrayCarrierTest, AContainerCarriesUnitsOnAGridOfItsOwnWithinTheUnitLimit) {
    auto* container = new Goods(nullptr, NwObj::modeDerive);
    models->adopt(container, false);
    ArrayCarrier& carrier = gridOf(container);
    EXPECT_EQ(carrier.capacity(), 1);
    EXPECT_FALSE(carrier.active()) << "its units wait";
    EXPECT_EQ(carrier.resourceType(), Goods::transportResource);
    std::string error;
    // 1001 rows of one column are accepted, but 1001 * 1000 = 1001000 places are too many for a
    // container. The station below takes the same size, so the limit depends on what carries the
    // grid.
    ASSERT_TRUE(carrier.setYDim(1001, error));
    EXPECT_FALSE(carrier.setXDim(1000, error));
    EXPECT_EQ(error, "The maximum number of places has been exceeded.");
    EXPECT_EQ(carrier.xDim(), 1u);
    TestNode* station = grid("Store", 1, 1001);
    EXPECT_TRUE(gridOf(station).setXDim(1000, error)) << "a station may have more places";

    // The derived container must have a carrier object of its own with the template's dimensions;
    // sharing one would mix the units of the two.
    auto* copy = static_cast<Goods*>(container->cloneObject(NwObj::modeDerive));
    models->adopt(copy, false);
    EXPECT_NE(copy->getCarrier(), container->getCarrier());
    EXPECT_EQ(gridOf(copy).yDim(), 1001u) << "a copy gets the copy of its template's carrier";
}

// Setting one axis of an empty grid makes the other 1: the size alone must keep to the limit.
TEST_F(ArrayCarrierTest, AnAxisSetOnAnEmptyGridKeepsToThePlaceLimit) {
    // The first size is one beyond the limit. The second would become 3 if it were cut to 32 bits
    // before the check, and would then wrongly pass.
    const std::int64_t sizes[] = {ArrayCarrier::placeLimit + 1, (std::int64_t{1} << 32) + 3};
    for (const std::int64_t size : sizes) {
        SCOPED_TRACE(size);
        TestNode* node = grid("Empty", 0, 0);
        std::string error;
        EXPECT_FALSE(gridOf(node).setXDim(size, error));
        EXPECT_EQ(error, ArrayCarrier::tooManyPlacesText);
        EXPECT_FALSE(gridOf(node).setYDim(size, error));
        EXPECT_EQ(gridOf(node).xDim(), 0u);
        EXPECT_EQ(gridOf(node).yDim(), 0u);
    }
}

// Stacks: the carrier's z dimension limits them.
TEST_F(ArrayCarrierTest, UnitsStackOnAPlaceUpToTheHeight) {
    // One place, three units high, with units of the heights 0.5, 2 and 1 put on from the bottom
    // up.
    TestNode* node = grid("Grid", 1, 1, 3);
    ArrayCarrier& carrier = gridOf(node);
    PE_Stack& place = *carrier.placeAt(1, 1);
    Piece* first = putAt(node, 1, 1, 0.5);
    Piece* second = putAt(node, 1, 1, 2);
    Piece* third = putAt(node, 1, 1, 1);
    // unitAt() counts from the top: 0 is the unit put on last, 2 the one on the floor, and 3 is
    // beyond the stack.
    EXPECT_EQ(place.unitAt(0), third);
    EXPECT_EQ(place.unitAt(2), first);
    EXPECT_EQ(place.unitAt(3), nullptr);
    // A unit's z is the sum of the heights below it, 0.5 + 2 = 2.5. With the top unit's own height
    // of 1 the stack reaches 3.5.
    EXPECT_DOUBLE_EQ(third->stackZ(), 2.5);
    EXPECT_DOUBLE_EQ(place.stackHeight(), 3.5);
    EXPECT_TRUE(place.isFull());
    EXPECT_EQ(carrier.firstFreePlace(), nullptr);
    Piece* fourth = unitOf(part);
    // The full grid refuses the unit both when no place is named and when the full place is named.
    EXPECT_FALSE(carrier.canTakeUnit(*fourth, nullptr, -1));
    EXPECT_FALSE(carrier.takeUnitIn(*fourth, &place, -1, MatToken::transferByInsert));

    // Taking out the middle unit of height 2 lowers the top one from 2.5 to 0.5 and moves the
    // bottom unit up to position 1 from the top.
    second->destroyNow();
    EXPECT_DOUBLE_EQ(third->stackZ(), 0.5) << "the top comes down by the middle unit's height";
    EXPECT_EQ(place.height(), 2);
    EXPECT_EQ(place.unitAt(1), first);
    EXPECT_EQ(&place, carrier.firstFreePlace()) << "the place has room again";
    third->destroyNow();
    EXPECT_DOUBLE_EQ(place.stackHeight(), 0.5);
    EXPECT_DOUBLE_EQ(first->stackZ(), 0);
}

// Each unit knows its neighbours in the stack; one taken out joins them, and a unit lying
// alone on the floor again has none.
TEST_F(ArrayCarrierTest, AStackKeepsItsNeighboursLinkedAsUnitsComeAndGo) {
    // Five units high, so that the place never fills and the links alone are tested.
    TestNode* node = grid("Grid", 1, 1, 5);
    PE_Stack& place = *gridOf(node).placeAt(1, 1);
    Piece* first = putAt(node, 1, 1, 0.5);
    EXPECT_EQ(first->stackBelow(), nullptr);
    EXPECT_EQ(first->stackAbove(), nullptr);
    Piece* second = putAt(node, 1, 1, 2);
    Piece* third = putAt(node, 1, 1, 1);
    EXPECT_EQ(first->stackAbove(), second);
    EXPECT_EQ(second->stackBelow(), first);
    EXPECT_EQ(second->stackAbove(), third);
    EXPECT_EQ(third->stackBelow(), second);
    EXPECT_EQ(third->stackAbove(), nullptr);

    // The height with content counts for the units above: the second moves from 0.5 to 1.5, and
    // the third to 1.5 + 2 = 3.5.
    first->setHeightWithContent(1.5);
    EXPECT_DOUBLE_EQ(second->stackZ(), 1.5) << "the units above lie on the height with content";
    EXPECT_DOUBLE_EQ(third->stackZ(), 3.5);

    // With the middle unit gone its two neighbours must point at each other, and the third lies
    // directly on the first, at 1.5.
    second->destroyNow();
    EXPECT_EQ(first->stackAbove(), third);
    EXPECT_EQ(third->stackBelow(), first);
    EXPECT_DOUBLE_EQ(third->stackZ(), 1.5);
    third->destroyNow();
    EXPECT_EQ(first->stackAbove(), nullptr);
    EXPECT_EQ(first->stackBelow(), nullptr);
    EXPECT_DOUBLE_EQ(first->stackZ(), 0);

    // A stack that has shrunk to a single unit must link the next one as it did at the start.
    Piece* again = putAt(node, 1, 1, 1);
    EXPECT_EQ(again->stackBelow(), first);
    EXPECT_EQ(first->stackAbove(), again);
    EXPECT_EQ(place.unitAt(0), again);
}

// Taking off a unit that lies on another place, or on none, leaves the stack as it was.
TEST_F(ArrayCarrierTest, AStackTakesOffOnlyAUnitItHolds) {
    TestNode* node = grid("Grid", 2, 1, 3);
    ArrayCarrier& carrier = gridOf(node);
    PE_Stack& place = *carrier.placeAt(1, 1);
    Piece* first = putAt(node, 1, 1, 1);
    Piece* second = putAt(node, 1, 1, 1);
    // This one lies on the second place, the loose one below on none.
    Piece* elsewhere = putAt(node, 2, 1, 1);
    Piece* loose = unitOf(part);
    for (Piece* unit : {elsewhere, loose}) {
        // Called on the place directly, without the carrier, so the place itself must see that the
        // unit is not in its stack. Height, top, links and z are compared, since a wrong removal
        // could upset any of them.
        place.takeOffStack(*unit);
        EXPECT_EQ(place.height(), 2);
        EXPECT_EQ(place.topUnit(), second);
        EXPECT_EQ(second->stackBelow(), first);
        EXPECT_DOUBLE_EQ(second->stackZ(), 1);
    }
    // The other place still holds its unit: the call on the wrong place did not take it off there
    // either.
    EXPECT_EQ(carrier.placeAt(2, 1)->topUnit(), elsewhere);
}

TEST_F(ArrayCarrierTest, TheStackHeightCannotDropBelowTheTallestStack) {
    TestNode* node = grid("Grid", 2, 1, 3);
    ArrayCarrier& carrier = gridOf(node);
    putAt(node, 2, 1);
    putAt(node, 2, 1);
    std::string error;
    // Two units lie on the second place, so a height of 1 has no room for one of them, while 2
    // just fits.
    EXPECT_FALSE(carrier.setZDim(1, error));
    EXPECT_EQ(error, "Cannot change dimension of .Models.Grid because of the location of the MUs.");
    ASSERT_TRUE(carrier.setZDim(2, error));
    EXPECT_EQ(carrier.capacity(), 4);
    // Lowering the height from 3 to 2 fills the second place without a unit moving. The search
    // must notice this, and from index 1 up it finds nothing.
    EXPECT_EQ(indexOf(carrier.firstFreePlace()), 0u) << "place 2 is full now";
    EXPECT_EQ(indexOf(carrier.freePlaceUpFrom(1)), ~0u);
}

// Inheritance of the dimensions along the derivation of the station nodes.
class ArrayInheritanceTest : public ArrayCarrierTest {
protected:
    void SetUp() override {
        ArrayCarrierTest::SetUp();
        origin = grid("Origin", 3, 3);
        // Both are derived while the origin has 3 x 3 places, and so start with its dimensions.
        following = derive(origin, "Following");
        holding = derive(origin, "Holding");
        std::string error;
        // The value is the one the carrier has already, yet setting it makes the columns its own.
        // From here on it differs from the following carrier in this alone.
        ASSERT_TRUE(gridOf(holding).setXDim(3, error));
    }
    // Clones the node with its carrier and names the clone before models adopts it. The name
    // matters to the tests: a refusal carries the path of the carrier's node, such as
    // .Models.Following.
    TestNode* derive(TestNode* from, const char* name) {
        auto* node = static_cast<TestNode*>(from->cloneObject(NwObj::modeDerive));
        node->setName(name, 4);
        models->adopt(node, false);
        return node;
    }

    TestNode* origin = nullptr;
    // Holds neither axis, so changes of the origin's columns and rows reach it.
    TestNode* following = nullptr;
    // Holds its columns, while its rows follow the origin until a test sets them.
    TestNode* holding = nullptr;
};

TEST_F(ArrayInheritanceTest, AChangeReachesDerivedCarriersThatFollowIt) {
    EXPECT_FALSE(gridOf(following).holdsXDim());
    std::string error;
    // The following grid becomes 5 x 3 and so has 15 places.
    ASSERT_TRUE(gridOf(origin).setXDim(5, error));
    EXPECT_EQ(gridOf(following).xDim(), 5u);
    EXPECT_EQ(gridOf(following).capacity(), 15);
    EXPECT_EQ(gridOf(holding).xDim(), 3u) << "it holds its own";
    // With this the carrier holds both axes, so the later change of the origin to 2 x 2 leaves its
    // 4 rows alone.
    ASSERT_TRUE(gridOf(holding).setYDim(4, error));
    ASSERT_TRUE(gridOf(origin).setDimensions(2, 2, error));
    EXPECT_EQ(gridOf(following).yDim(), 2u);
    EXPECT_EQ(gridOf(holding).yDim(), 4u);
}

TEST_F(ArrayInheritanceTest, ADerivedCarrierWhoseUnitsStandInTheWayRefusesTheChange) {
    // The origin itself is empty, so the refusal can come from the derived carrier alone, and its
    // path is the one in the text.
    putAt(following, 3, 1);
    std::string error;
    EXPECT_FALSE(gridOf(origin).setXDim(2, error));
    EXPECT_EQ(error,
              "Cannot change dimension of .Models.Following because of the location of the MUs.");
    // The derived carriers are asked before the origin changes; otherwise origin and derived would
    // be left with different columns after a refusal.
    EXPECT_EQ(gridOf(origin).xDim(), 3u);
}

// A derived carrier that holds its rows does not follow a change of both dimensions, so its
// columns can differ from its origin's while they still follow them. A later change of the
// columns, even to the value they have, reaches it through its origin: it is asked first.
TEST_F(ArrayInheritanceTest, EveryCarrierAChangeReachesIsAskedFirst) {
    const struct {
        const char* name;
        // Puts a carrier named Mid between the two, so that the question has to travel over two
        // levels of derivation.
        bool throughDerived;
    } cases[] = {{"Rows", false}, {"RowsOfMid", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        TestNode* top = grid("Top", 3, 3);
        TestNode* rows = derive(c.throughDerived ? derive(top, "Mid") : top, c.name);
        // Setting 3 rows again makes them the carrier's own without changing its size.
        ASSERT_TRUE(gridOf(rows).setYDim(3, error)) << error;
        // The top goes to 2 columns, but a carrier that holds its rows is passed by: it stays at 3
        // columns, although it does not hold them.
        ASSERT_TRUE(gridOf(top).setDimensions(2, 3, error)) << error;
        ASSERT_EQ(gridOf(rows).xDim(), 3u);
        ASSERT_FALSE(gridOf(rows).holdsXDim());
        Piece* unit = putAt(rows, 3, 1);
        // The top has 2 columns already, so nothing changes for it, but the derived grid would go
        // from 3 to 2 and lose the column of the unit. A shortcut for an unchanged value would
        // miss this.
        EXPECT_FALSE(gridOf(top).setXDim(2, error));
        EXPECT_EQ(error, std::string("Cannot change dimension of .Models.") + c.name +
                             " because of the location of the MUs.");
        EXPECT_EQ(gridOf(rows).xDim(), 3u);
        // Index 2 is (3, 1) while the grid has 3 columns.
        EXPECT_EQ(gridOf(rows).unitOnPlace(2), unit) << "the unit keeps its place";
        EXPECT_EQ(gridOf(rows).unitCount(), 1u);
    }
}

// A derived grid that holds its other axis larger than its origin's is reached by a change of
// the axis it follows: the change is refused if that grid would go beyond the place limit.
TEST_F(ArrayInheritanceTest, AChangeIsRefusedIfAGridItReachesWouldExceedThePlaceLimit) {
    using Set = bool (ArrayCarrier::*)(std::int64_t, std::string&);
    using Size = std::uint32_t (ArrayCarrier::*)() const;
    // A case pairs the axis the derived grid follows with the one it holds, as setters and
    // getters, so one loop covers columns and rows.
    const struct {
        const char* name;
        Set followed;
        Size followedSize;
        Set held;
        Size heldSize;
        bool throughDerived;
    } cases[] = {
        {"Rows", &ArrayCarrier::setXDim, &ArrayCarrier::xDim, &ArrayCarrier::setYDim,
         &ArrayCarrier::yDim, false},
        {"Columns", &ArrayCarrier::setYDim, &ArrayCarrier::yDim, &ArrayCarrier::setXDim,
         &ArrayCarrier::xDim, false},
        {"RowsOfMid", &ArrayCarrier::setXDim, &ArrayCarrier::xDim, &ArrayCarrier::setYDim,
         &ArrayCarrier::yDim, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        TestNode* top = grid("Top", 3, 3);
        // The followed axis goes to 1 first, since 1 * 10000000 places just meet the limit. With 3
        // the derived grid could not take the held axis that long.
        ASSERT_TRUE((gridOf(top).*c.followed)(1, error)) << error;
        TestNode* derived = derive(c.throughDerived ? derive(top, "Mid") : top, c.name);
        ASSERT_TRUE((gridOf(derived).*c.held)(ArrayCarrier::placeLimit, error)) << error;
        // The top alone would have 1000 * 3 = 3000 places, which is allowed; the derived grid
        // would have 1000 * 10000000.
        EXPECT_FALSE((gridOf(top).*c.followed)(1000, error)) << "1000 x 1e7 places";
        EXPECT_EQ(error, ArrayCarrier::tooManyPlacesText);
        // The top and the derived grid keep their size of 1, so no part of the refused change was
        // applied.
        EXPECT_EQ((gridOf(top).*c.followedSize)(), 1u);
        EXPECT_EQ((gridOf(derived).*c.followedSize)(), 1u);
        EXPECT_EQ((gridOf(derived).*c.heldSize)(), ArrayCarrier::placeLimit);
        EXPECT_EQ(gridOf(derived).capacity(), ArrayCarrier::placeLimit);
    }
}

TEST_F(ArrayInheritanceTest, InheritingKeepsUnitsThatStandWhereTheOriginHasNoPlace) {
    Piece* unit = putAt(following, 3, 3);
    auto& smaller = static_cast<ArrayCarrier&>(*origin->getCarrier());
    // The origin's grid changes without passing it on, as a new origin would bring it.
    smaller.resize(2, 2);
    // Inheriting does not refuse as a setter does. The unit at (3, 3) has no place in a 2 x 2
    // grid, so the carrier keeps 3 x 3 and holds both axes from then on.
    gridOf(following).inheritFrom(smaller);
    EXPECT_EQ(gridOf(following).xDim(), 3u);
    EXPECT_EQ(gridOf(following).yDim(), 3u);
    EXPECT_TRUE(gridOf(following).holdsXDim()) << "the dimension becomes the carrier's own";
    EXPECT_TRUE(gridOf(following).holdsYDim());
    // (3, 3) is index 2 * 3 + 2 = 8, so the unit was not moved.
    EXPECT_EQ(gridOf(following).unitOnPlace(8), unit) << "the unit is still there";
    EXPECT_EQ(gridOf(following).unitCount(), 1u);

    // Derived from the 2 x 2 origin and enlarged first, so that inheriting has something to
    // change.
    TestNode* empty = derive(origin, "Empty");
    gridOf(empty).resize(3, 3);
    gridOf(empty).inheritFrom(smaller);
    EXPECT_EQ(gridOf(empty).capacity(), 4) << "without units in the way it follows";
    EXPECT_FALSE(gridOf(empty).holdsXDim());
}

TEST_F(ArrayInheritanceTest, ADerivedStationCopiesTheStacksOfItsOrigin) {
    std::string error;
    ASSERT_TRUE(gridOf(origin).setZDim(2, error));
    putAt(origin, 2, 2, 0.5);
    Piece* top = putAt(origin, 2, 2, 0.5);
    // Derived after the units were put on, so that the clone has a stack to copy.
    TestNode* copy = derive(origin, "Copy");
    ArrayCarrier& carrier = gridOf(copy);
    EXPECT_EQ(carrier.unitCount(), 2u);
    // existingPlaceAt() makes no block, so a place found here was made by copying.
    PE_Stack* place = carrier.existingPlaceAt(2, 2);
    ASSERT_NE(place, nullptr);
    ASSERT_EQ(place->height(), 2);
    // The units are copied as well: the top one is another object and its location is the new
    // station, not the origin.
    EXPECT_NE(place->topUnit(), top);
    EXPECT_EQ(place->topUnit()->location(), copy);
    EXPECT_DOUBLE_EQ(place->stackHeight(), 1);
    EXPECT_EQ(indexOf(carrier.firstFreePlace()), 0u);
}

} // namespace
