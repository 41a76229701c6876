// The grid carrier through the method language: its dimensions, places, units and searches.
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/elements/PE_Stack.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "tests/KorvantCore/carriers/GridTestSupport.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fixture for members reached by name: a Request collects the arguments, then call or assign sends
// it to the carrier, and the test compares the answer with what the carrier's own accessors
// report.
class ArrayCarrierMembersTest : public GridTest {
protected:
    // Only tells whether the name is listed. The table belongs to the unique_ptr and goes away on
    // return, so no row may be handed out from here.
    static bool lists(ArrayCarrier& carrier, const char* name) {
        std::unique_ptr<MemberList> list = carrier.memberTable();
        return list->findByName(name) != nullptr;
    }
    // Turns an answer into a place pointer for comparison. Anything but an access, an error
    // included, gives null, so a test that cares about the reason has to check the error number as
    // well.
    static const void* placeOf(const TransientObject& result) {
        return result.getKind() == TransientObject::kindAccess ? result.getPointer() : nullptr;
    }
    // A machine adopted straight into the models gets its controller by hand, after the adoption.
    Machine* machine() {
        auto* node = new Machine(nullptr, NwObj::modeDerive);
        models->adopt(node, false);
        node->setEventCtl(controller);
        return node;
    }
};

TEST_F(ArrayCarrierMembersTest, DimensionsAreReadWithTheirMarkAndWrittenThroughTheChecks) {
    TestNode* node = grid("Grid", 3, 2, 2);
    ArrayCarrier& carrier = gridOf(node);
    Request x("XDim");
    EXPECT_EQ(x.call(carrier).getInteger(), 3);
    EXPECT_EQ(Request("YDim").call(carrier).getInteger(), 2);
    EXPECT_EQ(Request("ZDim").call(carrier).getInteger(), 2);

    // With all three marks cleared, the next assignments show that a write sets the mark of its
    // own dimension only. XDim is written with its present value, so the mark is the one thing
    // that can change.
    carrier.setHoldsDimensions(false, false, false);
    EXPECT_EQ(Request("XDim").integer(3).assign(carrier).getErrorNumber(), 0u);
    EXPECT_TRUE(carrier.holdsXDim()) << "the same value only makes it the carrier's own";
    EXPECT_FALSE(carrier.holdsYDim());

    // The unit in column 3 blocks a width of 2 but not more rows, so the refusal below and the
    // successful YDim write after it start from the same occupied grid.
    putAt(node, 3, 1);
    // The request is a named variable because its answer is bound to a reference and read in later
    // statements. The temporaries elsewhere in this test are read within their own statement.
    Request narrowing("XDim");
    const TransientObject& refused = narrowing.integer(2).assign(carrier);
    EXPECT_EQ(std::string(refused.getErrorText()), "Cannot change dimension of " +
                                                       *node->getPath() +
                                                       " because of the location of the MUs.");
    EXPECT_EQ(carrier.xDim(), 3u);
    EXPECT_EQ(Request("YDim").integer(4).assign(carrier).getErrorNumber(), 0u);
    EXPECT_EQ(carrier.yDim(), 4u);
    EXPECT_TRUE(carrier.holdsYDim());
    // Zero is refused with the text for negative dimensions, so 1 is the smallest height that can
    // be assigned.
    EXPECT_EQ(std::string(Request("ZDim").integer(0).assign(carrier).getErrorText()),
              ArrayCarrier::negativeDimensionText);
}

TEST_F(ArrayCarrierMembersTest, AReadTellsWhetherTheDimensionFollowsTheOrigin) {
    TestNode* node = grid("Grid", 3, 2);
    // Only YDim is the carrier's own here. The reads below must therefore report ownership 0 for
    // XDim and 1 for YDim in the access they leave in the request.
    gridOf(node).setHoldsDimensions(false, true, false);
    Request x("XDim");
    x.call(gridOf(node));
    EXPECT_EQ(x.access().ownership, 0);
    Request y("YDim");
    y.call(gridOf(node));
    EXPECT_EQ(y.access().ownership, 1);
}

TEST_F(ArrayCarrierMembersTest, AMachineOffersNoStackHeight) {
    Machine* station = machine();
    auto& carrier = static_cast<ArrayCarrier&>(*station->getCarrier());
    EXPECT_FALSE(lists(carrier, "ZDim"));
    EXPECT_TRUE(lists(carrier, "XDim"));
    EXPECT_TRUE(lists(carrier, "findFreePlace"));
    // Leaving the member out of the list is not enough: a script can still name it, and the
    // assignment has to fail with its own text.
    EXPECT_EQ(std::string(Request("ZDim").integer(2).assign(carrier).getErrorText()),
              ArrayCarrier::notSupportedText);
    EXPECT_TRUE(lists(gridOf(grid("Grid", 2, 2)), "ZDim"));
    // The question goes to the station, not to its carrier, so names of carrier members count as
    // taken on the node as well.
    ZYQ_TableString name("XDim");
    EXPECT_FALSE(station->canAddUserAttribute(name.getEntry()))
        << "a user attribute may not take a member's name";
}

// One pair of arguments for PE with its outcome. Columns and rows count from 1 while index counts
// from 0, row by row; an error of 0 means success, and only then is index compared.
struct PlaceCase {
    std::int32_t x;
    std::int32_t y;
    std::uint32_t error;
    std::uint32_t index; // of the place answered when there is no error
};

class PlaceMemberTest : public ArrayCarrierMembersTest,
                        public testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceMemberTest, APlaceIsNamedByColumnAndRow) {
    const PlaceCase& c = GetParam();
    ArrayCarrier& carrier = gridOf(grid("Grid", 3, 2));
    Request request("PE");
    const TransientObject& result = request.integer(c.x).integer(c.y).call(carrier);
    EXPECT_EQ(result.getErrorNumber(), c.error);
    if (c.error == 0) {
        EXPECT_EQ(placeOf(result), carrier.placeAtIndex(c.index));
    }
}

// On the 3 × 2 grid the index is (y - 1) * 3 + (x - 1). Column 2 in row 2 gives 3 + 1 = 4, and
// column 4 in row 1 gives 3, the first place of row 2. Column 4 in row 2 and column 1 in row 3
// both give 6, past the last index 5, and are out of range. Zero and negative numbers get a
// different error.
INSTANTIATE_TEST_SUITE_P(
    Places, PlaceMemberTest,
    testing::Values(PlaceCase{1, 1, 0, 0}, PlaceCase{2, 2, 0, 4},
                    // x runs on into the next row; it is not compared with the width.
                    PlaceCase{4, 1, 0, 3}, PlaceCase{0, 1, ArrayCarrier::notPositiveMessage, 0},
                    PlaceCase{1, -1, ArrayCarrier::notPositiveMessage, 0},
                    PlaceCase{1, 3, ArrayCarrier::outOfRangeMessage, 0},
                    PlaceCase{4, 2, ArrayCarrier::outOfRangeMessage, 0}));

TEST_F(ArrayCarrierMembersTest, UnitsAreCountedInUnitOrder) {
    TestNode* node = grid("Grid", 2, 2, 2);
    ArrayCarrier& carrier = gridOf(node);
    // An empty grid answers with no object, both without a number and for unit 1.
    EXPECT_EQ(Request("Cont").call(carrier).getObjectIfObject(), nullptr);
    EXPECT_EQ(Request("MU").integer(1).call(carrier).getObjectIfObject(), nullptr);
    // Places are visited by rising index and a stack from its top down. Index 1 holds lower with
    // upper on it and index 2 holds last, so the numbers 1, 2 and 3 mean upper, lower and last.
    Piece* lower = putAt(node, 2, 1);
    Piece* upper = putAt(node, 2, 1);
    Piece* last = putAt(node, 1, 2);
    EXPECT_EQ(Request("Cont").call(carrier).getObjectIfObject(), upper) << "the first stack's top";
    EXPECT_EQ(Request("MU").call(carrier).getObjectIfObject(), upper);
    EXPECT_EQ(Request("MU").integer(2).call(carrier).getObjectIfObject(), lower);
    EXPECT_EQ(Request("MUPart").integer(3).call(carrier).getObjectIfObject(), last);
    EXPECT_EQ(Request("MU").integer(4).call(carrier).getObjectIfObject(), nullptr);
    EXPECT_EQ(Request("MU").integer(-1).call(carrier).getObjectIfObject(), last)
        << "the top of the highest occupied place";
    // Zero names no unit, and -1 is the only number here that counts from the end: -2 finds
    // nothing although three units are present.
    EXPECT_EQ(Request("MU").integer(0).call(carrier).getObjectIfObject(), nullptr);
    EXPECT_EQ(Request("MU").integer(-2).call(carrier).getObjectIfObject(), nullptr);
    EXPECT_EQ(Request("Cont", "Name").call(carrier).getErrorNumber(), 9174u)
        << "the contents answer no member behind them here";
}

TEST_F(ArrayCarrierMembersTest, AMachineHandsOutItsUnitsInTheOrderTheyBecomeReady) {
    Machine* station = machine();
    auto& carrier = static_cast<ArrayCarrier&>(*station->getCarrier());
    std::vector<Piece*> units;
    // The units go to places 0 to 3 with finishing times 30, 10, 20 and 10. Sorted by time and, on
    // a tie, by place, they come out as units 1, 3, 2 and 0.
    for (double finished : {30.0, 10.0, 20.0, 10.0}) {
        units.push_back(unitOf(part));
        ASSERT_TRUE(carrier.takeUnitIn(
            *units.back(), carrier.placeAtIndex(static_cast<std::uint32_t>(units.size() - 1)), -1,
            MatToken::transferByInsert));
        // Set after the unit has entered, because a unit inserted directly counts as finished at
        // once and the test needs its own times.
        units.back()->setFinishedTime(finished);
    }
    EXPECT_EQ(Request("Cont").call(carrier).getObjectIfObject(), units[1]);
    EXPECT_EQ(Request("MU").integer(2).call(carrier).getObjectIfObject(), units[3])
        << "equally ready units keep their order";
    EXPECT_EQ(Request("MU").integer(3).call(carrier).getObjectIfObject(), units[2]);
    EXPECT_EQ(Request("MU").integer(4).call(carrier).getObjectIfObject(), units[0]);
    EXPECT_EQ(Request("MU").integer(5).call(carrier).getObjectIfObject(), nullptr);
    // The number -1 ignores the ready order. It gives the unit on the highest occupied place,
    // place 3, and not units[0], which is ready last.
    EXPECT_EQ(Request("MU").integer(-1).call(carrier).getObjectIfObject(), units[3]);
}

TEST_F(ArrayCarrierMembersTest, SetDimAnswersWhetherTheGridChangedWithoutAnError) {
    TestNode* node = grid("Grid", 3, 3);
    ArrayCarrier& carrier = gridOf(node);
    Request growing("setDim");
    // A single argument sets both dimensions: 3 × 3 becomes 4 × 1, not 4 × 3.
    const TransientObject& grown = growing.integer(4).call(carrier);
    EXPECT_TRUE(grown.getBoolean());
    EXPECT_EQ(carrier.xDim(), 4u);
    EXPECT_EQ(carrier.yDim(), 1u) << "YDim is 1 when not given";
    putAt(node, 4, 1);
    Request narrowing("setzeDim");
    // A 2 × 2 grid would also have four places, but column 4 is occupied, so the change is
    // refused. Unlike an assignment to XDim, the refusal is a plain false without an error number,
    // and the caller has to look at the result.
    const TransientObject& refused = narrowing.integer(2).integer(2).call(carrier);
    EXPECT_EQ(refused.getErrorNumber(), 0u);
    EXPECT_FALSE(refused.getBoolean());
    EXPECT_EQ(carrier.xDim(), 4u);
}

TEST_F(ArrayCarrierMembersTest, FindPartNamesAUnitIgnoringCase) {
    TestNode* node = grid("Grid", 2, 2);
    // The unit in the first place has another name, so an answer that simply took the first unit
    // would fail.
    putAt(node, 1, 1)->setName("Wheel", 5);
    Piece* axle = putAt(node, 2, 1);
    axle->setName("Axle", 4);
    EXPECT_EQ(Request("findPart").text("AXLE").call(gridOf(node)).getObjectIfObject(), axle);
    EXPECT_EQ(Request("findeTeil").text("Hub").call(gridOf(node)).getObjectIfObject(), nullptr);
}

// One call of findFreePlace. A shorter list leaves out the trailing arguments, and index is signed
// so that -1 can stand for no place.
struct FreePlaceCase {
    std::vector<std::int32_t> arguments; // StartingAtEnd as 0 or 1, then XStart and YStart
    std::int64_t index;                  // of the place found, -1 for none
    std::uint32_t error;
};

class FreePlaceMemberTest : public ArrayCarrierMembersTest,
                            public testing::WithParamInterface<FreePlaceCase> {};

// A 3 × 3 grid whose places 0, 4 and 8 hold a unit each.
TEST_P(FreePlaceMemberTest, TheSearchStartsWhereTheArgumentsSay) {
    const FreePlaceCase& c = GetParam();
    TestNode* node = grid("Grid", 3, 3);
    for (auto [x, y] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 3}})
        putAt(node, x, y);
    ArrayCarrier& carrier = gridOf(node);
    Request request("findFreePlace");
    // The first value is passed as a boolean and the others as integers; an empty list sends no
    // arguments at all.
    for (std::size_t i = 0; i < c.arguments.size(); ++i)
        i == 0 ? request.boolean(c.arguments[i] != 0) : request.integer(c.arguments[i]);
    const TransientObject& result = request.call(carrier);
    EXPECT_EQ(result.getErrorNumber(), c.error);
    EXPECT_EQ(placeOf(result),
              c.index < 0 ? nullptr : carrier.placeAtIndex(static_cast<std::uint32_t>(c.index)));
}

// The search begins at the start place itself and does not wrap. From (2, 2), index 4, it finds 5
// going forward and 3 going backward; backward from (1, 1) only the occupied place 0 is left, so
// nothing is found. Without a start it begins at index 0, or at 8 from the end. Column 4 is an
// error here although PE accepts it, since the start column is compared with the width.
INSTANTIATE_TEST_SUITE_P(
    Starts, FreePlaceMemberTest,
    testing::Values(FreePlaceCase{{}, 1, 0}, FreePlaceCase{{0}, 1, 0}, FreePlaceCase{{1}, 7, 0},
                    FreePlaceCase{{0, 2, 2}, 5, 0}, FreePlaceCase{{1, 2, 2}, 3, 0},
                    FreePlaceCase{{0, 3}, 2, 0}, FreePlaceCase{{1, 1, 1}, -1, 0},
                    FreePlaceCase{{0, 4, 1}, -1, ArrayCarrier::outOfRangeMessage},
                    FreePlaceCase{{0, 0, 1}, -1, ArrayCarrier::outOfRangeMessage},
                    FreePlaceCase{{0, 1, 4}, -1, ArrayCarrier::outOfRangeMessage}));

TEST_F(ArrayCarrierMembersTest, AFullGridFindsNoFreePlaceFromAnyStart) {
    TestNode* node = grid("Grid", 2, 1);
    putAt(node, 1, 1);
    putAt(node, 2, 1);
    for (bool fromEnd : {false, true}) {
        Request request("findFreePlace");
        // Finding nothing is an ordinary answer with error number 0, unlike a start outside the
        // grid. Only XStart is given.
        const TransientObject& result = request.boolean(fromEnd).integer(1).call(gridOf(node));
        EXPECT_EQ(result.getErrorNumber(), 0u);
        EXPECT_EQ(placeOf(result), nullptr);
    }
}

TEST_F(ArrayCarrierMembersTest, APlaceAndItsUnitsWriteItsColumnAndRowIntoTwoVariables) {
    TestNode* node = grid("Grid", 3, 2);
    PE_Stack& place = *gridOf(node).placeAt(2, 2);
    Request request("getStoragePlace");
    // One integer and one real argument show that the numbers are written in the kind the variable
    // already has.
    request.integer(0).number(0);
    // The storage mark makes an argument count as a variable that can be written to. Without it
    // the call fails, as the last request of this test shows.
    request.argument(0).setStorage(1);
    request.argument(1).setStorage(1);
    EXPECT_EQ(request.call(place).getErrorNumber(), 0u);
    EXPECT_EQ(request.argument(0).getInteger(), 2);
    EXPECT_EQ(request.argument(1).getKind(), TransientObject::kindReal) << "a real stays real";
    EXPECT_EQ(request.argument(1).getNumber(), 2);

    Piece* unit = putAt(node, 3, 1);
    Request ofUnit("getStoragePlace");
    ofUnit.integer(0).integer(0);
    ofUnit.argument(0).setStorage(1);
    ofUnit.argument(1).setStorage(1);
    EXPECT_EQ(ofUnit.call(*unit).getErrorNumber(), 0u);
    EXPECT_EQ(ofUnit.argument(0).getInteger(), 3) << "a unit asks the place it stands on";
    EXPECT_EQ(ofUnit.argument(1).getInteger(), 1);

    Request plain("holeLagerPlatz");
    plain.integer(0).integer(0);
    EXPECT_EQ(plain.call(place).getErrorNumber(), 8189u) << "a value is no variable";
    EXPECT_EQ(Request("Cont", "Name").call(place).getErrorNumber(), 9174u);
}

} // namespace
