/*
 * Saves the carrier of a station as text, reads that text into another node and checks that the
 * copy has the same grid, settings and units. write() gives the text and the number under which it
 * names the units' class; read() registers that number before reading, then relocates the carrier
 * and runs its two after-load phases in order. Several tests write the copy once more and compare
 * the texts, which catches a value lost on the way. The parameterized test and the last one feed
 * hand-written blocks with numbers out of range and look for the line reported on the console.
 */
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/elements/PE_Stack.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "KorvantCore/units/Goods.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class ArrayCarrierFileTest : public StationTest {
protected:
    // The node's carrier is replaced by a grid of its own before the dimensions are set. z is the
    // height to which units may be stacked on a place, not a further row of places.
    TestNode* grid(std::int64_t x, std::int64_t y, std::int64_t z) {
        auto* node = new TestNode("Grid");
        models->adopt(node, false);
        node->setCarrier(std::make_unique<ArrayCarrier>(*node, nullptr, NwObj::modeNewClass));
        std::string error;
        EXPECT_TRUE(gridOf(node).setDimensions(x, y, error));
        EXPECT_TRUE(gridOf(node).setZDim(z, error));
        return node;
    }
    // Unchecked cast: the node must have been given an ArrayCarrier already, as grid() and read()
    // do.
    static ArrayCarrier& gridOf(Node* node) {
        return static_cast<ArrayCarrier&>(*node->getCarrier());
    }
    // x and y count from 1, so (1, 1) is the place with index 0. A second call for the same place
    // stacks the new unit on the first, as far as z allows.
    Piece* putAt(Node* node, std::int32_t x, std::int32_t y) {
        Piece* unit = unitOf(part);
        EXPECT_TRUE(gridOf(node).takeUnitIn(*unit, gridOf(node).placeAt(x, y), -1,
                                            MatToken::transferByInsert));
        return unit;
    }
    // classNumber is set by every call, so it belongs to the text written last.
    std::string write(Node* node, int& classNumber) {
        return file.write([&](ObjFileWriter& writer) {
            EXPECT_TRUE(gridOf(node).writeTo(writer));
            classNumber = writer.objectNumber(part);
        });
    }
    // The carrier block read into a new node (a station, or a container unit), relocated and
    // through both after-load phases.
    // `known` are objects outside the block that its numbers name.
    Node* read(const std::string& text, int classNumber, Node* node = nullptr,
               const std::vector<std::pair<Object*, int>>& known = {}) {
        // The text goes into the file unchanged, so a block written by hand can be read the same
        // way as a saved one.
        file.write([&](ObjFileWriter& writer) { writer.writeRaw(text.data(), text.size()); });
        // The old entries go before the new ones are registered, and all of them are in place
        // before the reader meets their numbers.
        ObjFileReader::savedObjects().release();
        ObjFileReader::registerSavedObject(part, classNumber);
        for (auto [object, number] : known)
            ObjFileReader::registerSavedObject(object, number);
        if (!node) {
            // The name turns up in the console lines that the range test expects, as
            // '.Models.Copy'.
            node = new TestNode("Copy");
            models->adopt(node, false);
        }
        TolvaneObject* carrier = ReaderRegistries::readCarrier(file.read(), node);
        EXPECT_NE(carrier, nullptr);
        // After a failed read the node goes back without a new carrier; the EXPECT above has
        // already marked the test as failed.
        if (!carrier)
            return node;
        node->setCarrier(std::unique_ptr<TolvaneObject>(carrier));
        // The order matters: references are relocated first, then phase 0 runs, then phase 1.
        gridOf(node).relocateCarrier();
        gridOf(node).afterLoadCarrier(0);
        gridOf(node).afterLoadCarrier(1);
        return node;
    }
    // The search goes on one character after each find, so overlapping matches count as well.
    static std::size_t count(const std::string& text, const std::string& part) {
        std::size_t found = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + 1))
            ++found;
        return found;
    }

    KeywordTextFile file;
};

TEST_F(ArrayCarrierFileTest, AnEmptyGridWritesOnlyItsDimensions) {
    TestNode* node = grid(3, 2, 1);
    int classNumber = 0;
    const std::string text = write(node, classNumber);
    // A place entry starts with a brace on a new line, so none may appear while no place holds
    // anything.
    EXPECT_EQ(count(text, "\n{ "), 0u) << text;
    EXPECT_NE(text.find("\nchXDim\nchYDim\nchZDim\nPEs 3 2 1\n}\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("capacity"), std::string::npos) << "the capacity follows the grid";
    Node* copy = read(text, classNumber);
    ArrayCarrier& carrier = gridOf(copy);
    EXPECT_EQ(carrier.xDim(), 3u);
    EXPECT_EQ(carrier.yDim(), 2u);
    EXPECT_EQ(carrier.capacity(), 6);
    EXPECT_NE(carrier.getElement(), nullptr) << "the first block is there";
    // Place numbers run along x first, from 0: (3, 2) in a grid three wide is 1 * 3 + 2 = 5, the
    // last of its six places.
    EXPECT_EQ(carrier.existingPlaceAt(3, 2)->placeNumber(), 5u);
    EXPECT_EQ(write(copy, classNumber), text);
}

TEST_F(ArrayCarrierFileTest, TheStationsSettingsAreKeptWithTheGrid) {
    TestNode* node = grid(2, 1, 1);
    gridOf(node).procTime().setConstant(150);
    gridOf(node).setFlagSetting(MatCarrier::FlagSetting::exitLocked, true, true);
    int classNumber = 0;
    const std::string text = write(node, classNumber);
    Node* copy = read(text, classNumber);
    EXPECT_EQ(gridOf(copy).procTime().getValue(), 150);
    EXPECT_TRUE(gridOf(copy).hasFlag(MatCarrier::exitLocked));
    EXPECT_EQ(gridOf(copy).capacity(), 2);
    EXPECT_EQ(write(copy, classNumber), text);
}

TEST_F(ArrayCarrierFileTest, ASetUpAfterPartsStaysOffUnlessTheStationSetsUpOnlyWhenEmpty) {
    for (bool whenEmpty : {false, true}) {
        TestNode* node = grid(2, 1, 1);
        gridOf(node).setSetUpAfterParts(5, true);
        ASSERT_TRUE(gridOf(node).setFlagSetting(MatCarrier::FlagSetting::setUpOnlyWhenEmpty,
                                                whenEmpty, true));
        int classNumber = 0;
        Node* copy = read(write(node, classNumber), classNumber);
        // The count of 5 survives just in the second round, where the station sets up only when
        // empty. In both rounds the setting remains the station's own, even with the count at 0.
        EXPECT_EQ(gridOf(copy).setUpAfterParts(), whenEmpty ? 5 : 0) << whenEmpty;
        EXPECT_TRUE(gridOf(copy).owns(MatCarrier::ownNPartsSetUp));
    }
}

TEST_F(ArrayCarrierFileTest, UnitsSavedAtTheExitThatStandElsewhereNoLongerWaitThere) {
    TestNode* node = grid(2, 1, 1);
    Piece* here = putAt(node, 1, 1);
    Piece* away = unitAt(station("Away"));
    // The unit elsewhere comes first in the list, so dropping it must also move the remaining one
    // up.
    gridOf(node).addBlockedUnit(away);
    gridOf(node).addBlockedUnit(here);
    int classNumber = 0;
    int awayNumber = 0;
    const std::string text = file.write([&](ObjFileWriter& writer) {
        EXPECT_TRUE(gridOf(node).writeTo(writer));
        classNumber = writer.objectNumber(part);
        awayNumber = writer.objectNumber(away);
    });
    // The number of the distant unit is registered, so the reader can find it; it drops out
    // because it does not stand on this grid, not because it is unknown.
    Node* copy = read(text, classNumber, nullptr, {{away, awayNumber}});
    ASSERT_EQ(gridOf(copy).exitBlockedUnits().size(), 1u);
    EXPECT_EQ(gridOf(copy).exitBlockedUnits()[0], gridOf(copy).unitOnPlace(0));
}

TEST_F(ArrayCarrierFileTest, PlacesThatHoldUnitsAreWrittenWithTheirStacks) {
    TestNode* node = grid(2, 2, 2);
    Piece* bottom = putAt(node, 1, 1);
    Piece* top = putAt(node, 1, 1);
    putAt(node, 2, 2);
    // (2, 1) holds no unit, only a reservation, and is written for that: with (1, 1) and (2, 2)
    // this makes three entries, the last two being places 0 and 3.
    gridOf(node).placeAt(2, 1)->setWaitingToken(bottom);
    int classNumber = 0;
    const std::string first = write(node, classNumber);
    EXPECT_EQ(count(first, "\n{ "), 3u) << first;
    EXPECT_NE(first.find("\n{ 0\nPtr"), std::string::npos) << first;
    EXPECT_NE(first.find("\n{ 3\nPtr"), std::string::npos) << first;
    EXPECT_EQ(count(first, "\nfhm {"), 3u);

    Node* copy = read(first, classNumber);
    ArrayCarrier& carrier = gridOf(copy);
    EXPECT_EQ(carrier.unitCount(), 3u);
    PE_Stack& stack = *carrier.existingPlaceAt(1, 1);
    ASSERT_EQ(stack.height(), 2);
    // The copy has units of its own. Within the stack, levels count from 1 at the bottom, so the
    // top unit rests on unitAt(1) and has height 1.
    EXPECT_NE(stack.topUnit(), top);
    EXPECT_EQ(stack.topUnit()->stackBelow(), stack.unitAt(1));
    EXPECT_EQ(stack.unitAt(1)->location(), copy);
    EXPECT_DOUBLE_EQ(stack.topUnit()->stackZ(), 1);
    EXPECT_EQ(carrier.existingPlaceAt(2, 1)->waitingToken(), stack.unitAt(1))
        << "the reservation names the copy of the unit";
    // Places 0 and 1 are passed over, which leaves place 2, that is (1, 2), as the first free one.
    EXPECT_EQ(carrier.firstFreePlace(), carrier.existingPlaceAt(1, 2))
        << "masks rebuilt: (1, 1) is full, (2, 1) reserved";

    // The texts compared are those of the copy and of the copy's copy, not the first one;
    // classNumber is renewed by the write and must go with this text.
    const std::string second = write(copy, classNumber);
    Node* again = read(second, classNumber);
    EXPECT_EQ(write(again, classNumber), second);
}

TEST_F(ArrayCarrierFileTest, AMachineReadBackKnowsWhichOfItsUnitsAreInProcess) {
    auto machine = [&](const char* name) {
        auto* node = new Machine(nullptr, NwObj::modeDerive);
        node->setName(name, 4);
        models->adopt(node, false);
        node->setEventCtl(controller);
        return node;
    };
    Machine* original = machine("Machine");
    std::string error;
    ASSERT_TRUE(gridOf(original).setDimensions(2, 1, error)) << error;
    putAt(original, 1, 1);
    Piece* working = unitOf(part);
    // The time is set after the first unit was put in, which is finished at once, and before the
    // second moves in, so exactly one of the two is in process.
    gridOf(original).procTime().setConstant(100);
    working->setWaiting(false);
    ASSERT_TRUE(gridOf(original).takeUnitIn(*working, gridOf(original).placeAt(2, 1), -1,
                                            MatToken::transferByMove));
    ASSERT_TRUE(gridOf(original).isWorkingOnUnits());
    int classNumber = 0;
    const std::string text = write(original, classNumber);

    // The copy is a machine with an event controller like the original, not the plain node that
    // read() would make by itself.
    Node* copy = read(text, classNumber, machine("Copy"));
    ArrayCarrier& carrier = gridOf(copy);
    EXPECT_TRUE(carrier.isWorkingOnUnits()) << "the unit in process was read with its state";
    EXPECT_FALSE(carrier.isBlockedByUnits());
    // Changing the unit's finished time is enough to turn both answers: they follow from the units
    // on the grid. With both places taken and both units finished, the machine is blocked.
    carrier.placeAt(2, 1)->topUnit()->setFinishedTime(controller->now());
    EXPECT_FALSE(carrier.isWorkingOnUnits());
    EXPECT_TRUE(carrier.isBlockedByUnits()) << "both units finished, no place free";
}

// Numbers read from a file are checked before they size or index anything.
struct OutOfRangeCase {
    const char* name;
    const char* body;
    // The width expected after reading: 1 where the grid was dropped, otherwise the width from the
    // text, since a bad place or list costs just that entry.
    std::uint32_t xDim;
    // A fragment is enough, as it is searched for within the whole output.
    const char* console;
};

class ArrayCarrierRangeTest : public ArrayCarrierFileTest,
                              public testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(ArrayCarrierRangeTest, AnEntryOutOfRangeIsDroppedWithAConsoleLine) {
    // The case supplies the inside of the block; the frame around it is the one the reader is
    // called for.
    const std::string text = std::string("\narray_carr {\n") + GetParam().body + "\n}";
    // Number 1 stands for the unit class, and the 9 in some bodies is registered for nothing, so
    // no case can bring a unit onto the grid.
    Node* copy = read(text, 1);
    EXPECT_EQ(gridOf(copy).xDim(), GetParam().xDim);
    EXPECT_NE(console.output.find(GetParam().console), std::string::npos) << console.output;
    EXPECT_EQ(gridOf(copy).unitCount(), 0u);
}

// A 2 x 2 grid has places 0 to 3, so 4 is the first beyond it. Place numbers are read as
// hexadecimal: 50 is reported as 80, which is 5 * 16. That lies below 200 and is refused all the
// same, so fitting the grid is not sufficient. In the older form a place is given by x and y from
// 1, which rules out 0, 1.
INSTANTIATE_TEST_SUITE_P(
    Entries, ArrayCarrierRangeTest,
    testing::Values(
        OutOfRangeCase{"NegativeDimension", "PEs -3 2", 1,
                       "'.Models.Copy': The grid -3 x 2 x 1 is out of range and was dropped."},
        OutOfRangeCase{"ProductBeyondTheLimit", "PEs 100000 100000 1", 1,
                       "The grid 100000 x 100000 x 1 is out of range"},
        OutOfRangeCase{"HugeDimension", "PEs 99999999999999 0", 1, "The grid 99999999999999 x 0"},
        OutOfRangeCase{"PlaceBeyondTheGrid", "PEs 2 2\n{ 4\nPtr 9\n}", 2,
                       "The place 4 is out of range"},
        OutOfRangeCase{"SlotBeyondTheBlock", "PEs 200 1\n{ 50\nPtr 9\n}", 200,
                       "The place 80 is out of range"},
        OutOfRangeCase{"LongSetUpList", "setUpList 99999999999 1 2\nPEs 2 1", 2,
                       "The set-up list is out of range"},
        OutOfRangeCase{"OlderNegativeGrid", "ProdElements 4 -2 0", 1, "The grid 4 x -2"},
        OutOfRangeCase{"OlderPlaceAtRowZero", "ProdElements 3 3 1\n0 1 pe_point {\nPtr 9\n}", 3,
                       "The place at 0, 1 is out of range"}),
    ParamName<&OutOfRangeCase::name>());

TEST_F(ArrayCarrierFileTest, AnOlderGridTooLargeForAUnitIsCutAndReported) {
    auto* container = new Goods(nullptr, NwObj::modeCopy);
    container->setName("Box", 4);
    models->adopt(container, false);
    // The container itself is passed in, so the grid is read for a unit and its limit applies. The
    // second place, 5, 900, lies within the written grid but beyond the cut one.
    read("\narray_carr {\nProdElements 2000 1000 2\n1 1 pe_point {\nPtr 9\n}\n5 900 {\nPtr a\n}\n}",
         1, container);
    ArrayCarrier& carrier = gridOf(container);
    // The width is kept and y pays for the limit: 2000 x 1000 would be 2,000,000 places, and
    // 1,000,000 / 2000 leaves 500 rows.
    EXPECT_EQ(carrier.xDim(), 2000u);
    EXPECT_EQ(carrier.yDim(), 500u);
    EXPECT_EQ(carrier.capacity(), 1000000);
    EXPECT_TRUE(carrier.holdsYDim());
    EXPECT_NE(console.output.find("The capacity of '.Models.Box:0' was too great. The y-dimension "
                                  "has been reduced, and the places have been rearranged."),
              std::string::npos)
        << console.output;
    EXPECT_NE(carrier.existingPlaceAt(2000, 500), nullptr)
        << "the place beyond the cut went to the highest place";
}

} // namespace
