// The input/output buffer element: a queue or a stack whose next unit leaves once it has spent
// the processing time there.
#include "KorvantCore/elements/PE_IOBuffer.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class IOBufferTest : public StationTest {
protected:
    TestNode* ioBuffer(std::int32_t capacity, double time = 5) {
        auto* node = new TestNode("IOBuffer");
        models->adopt(node, false);
        auto carrier = std::make_unique<SingleCarrier>(*node, nullptr, NwObj::modeNewClass);
        carrier->setElement(std::make_unique<PE_IOBuffer>(carrier.get(), NwObj::modeNewClass));
        std::uint32_t error = 0;
        EXPECT_TRUE(carrier->changeCapacity(capacity, true, error));
        carrier->procTime().setConstant(time);
        node->setCarrier(std::move(carrier));
        return node;
    }
    static PE_IOBuffer& elementOf(TestNode* node) {
        return static_cast<PE_IOBuffer&>(*carrierOf(node).getElement());
    }
    // The unit leaves for a station of its own once the run has reached the time.
    void leaveAt(MatToken* unit, double time) {
        tickAt(time);
        ASSERT_TRUE(runUntil(time));
        ASSERT_TRUE(unit->transferTo(controller, station("After"), nullptr, nullptr, -1, false,
                                     MatToken::transferByMove));
    }
};

using IOEvent = std::pair<std::int32_t, double>;
constexpr std::int32_t leaveEvent = MatToken::moveStepEventType;

TEST_F(IOBufferTest, NewElementIsAQueueOfItsOwnTypeForFourUnits) {
    PE_IOBuffer fresh(nullptr, NwObj::modeNewClass);
    EXPECT_TRUE(fresh.isQueue());
    EXPECT_TRUE(fresh.ownsType());
    EXPECT_EQ(fresh.slotCount(), 5) << "four units and the free slot of a queue";
    PE_IOBuffer shell(nullptr, NwObj::modeCopy);
    EXPECT_FALSE(shell.ownsType()) << "the reader's block says whose type it is";
}

TEST_F(IOBufferTest, QueueOfThreeHasFourSlotsAndRefusesAFourthUnit) {
    TestNode* node = ioBuffer(3);
    PE_IOBuffer& element = elementOf(node);
    EXPECT_EQ(element.slotCount(), 4);
    std::vector<Piece*> units;
    for (int i = 0; i < 3; ++i)
        units.push_back(unitAt(node));
    EXPECT_TRUE(element.isFull());
    EXPECT_TRUE(element.isBlocked());
    Piece* fourth = unitAt(station("Before", -1));
    EXPECT_FALSE(element.canEnter(*fourth));
    EXPECT_FALSE(element.canAccept(*fourth));
    EXPECT_EQ(element.slotCount(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(element.unitAt(i), units[static_cast<std::size_t>(i)]);
}

TEST_F(IOBufferTest, QueueReleasesInEntryOrderOncePastTheProcessingTime) {
    TestNode* node = ioBuffer(4);
    Piece* first = moveInAt(node, 10);
    Piece* second = moveInAt(node, 12);
    EXPECT_EQ(pendingEvent(first), (IOEvent{leaveEvent, 15}));
    EXPECT_EQ(pendingEvent(second), (IOEvent{0, -1})) << "only the next to leave moves";
    EXPECT_TRUE(second->hasFlag(MatToken::waiting));
    leaveAt(first, 15);
    EXPECT_EQ(pendingEvent(second), (IOEvent{leaveEvent, 17}));
}

TEST_F(IOBufferTest, StackCoversItsTopUnitWhichFollowsOnceTheNewOneLeaves) {
    TestNode* node = ioBuffer(4);
    PE_IOBuffer& element = elementOf(node);
    element.setType(false, true);
    Piece* first = moveInAt(node, 10);
    EXPECT_EQ(pendingEvent(first), (IOEvent{leaveEvent, 15}));
    Piece* second = moveInAt(node, 12);
    EXPECT_EQ(pendingEvent(first), (IOEvent{0, -1})) << "covered, it loses its move";
    EXPECT_EQ(pendingEvent(second), (IOEvent{leaveEvent, 17}));
    leaveAt(second, 17);
    EXPECT_EQ(pendingEvent(first), (IOEvent{leaveEvent, 17})) << "long past its time, at once";
}

TEST_F(IOBufferTest, SwitchingTheTypeKeepsTheLeavingOrder) {
    TestNode* node = ioBuffer(4);
    PE_IOBuffer& element = elementOf(node);
    Piece* a = unitAt(node);
    Piece* b = unitAt(node);
    Piece* c = unitAt(node);
    element.setType(false, true);
    EXPECT_FALSE(element.isQueue());
    EXPECT_EQ(Request("Cont").call(element).getObjectIfObject(), a);
    EXPECT_EQ(element.unitAt(0), c) << "a stack counts from the bottom";
    EXPECT_EQ(element.unitAt(2), a);
    element.setType(true, true);
    EXPECT_EQ(element.unitAt(0), a);
    EXPECT_EQ(element.unitAt(1), b);
    EXPECT_EQ(element.unitAt(2), c);
}

TEST_F(IOBufferTest, MembersGiveTheTypeAndTheFirstUnitAndRefuseWritesTheyDoNotTake) {
    TestNode* node = ioBuffer(4);
    PE_IOBuffer& element = elementOf(node);
    Piece* unit = unitAt(node);
    EXPECT_STREQ(Request("BufferType").call(element).getString(), "FIFO");
    EXPECT_EQ(Request("Cont").call(element).getObjectIfObject(), unit);
    // The type is written by its name, in any letter case, and becomes the element's own.
    element.setType(true, false);
    EXPECT_EQ(Request("BufferType").text("lifo").assign(element).getErrorNumber(), 0u);
    EXPECT_FALSE(element.isQueue());
    EXPECT_TRUE(element.ownsType());
    EXPECT_STREQ(Request("BufferType").call(element).getString(), "LIFO");
    // "Value is out of allowed range." for a text that names no type, and the type's number is
    // no text the member takes; the type stays.
    constexpr std::uint32_t outOfRange = 8634;
    constexpr std::uint32_t illegalAssignment = 8050;
    EXPECT_EQ(Request("BufferType").text("Stack").assign(element).getErrorNumber(), outOfRange);
    EXPECT_EQ(
        Request("BufferType").integer(PE_IOBuffer::queueType).assign(element).getErrorNumber(),
        illegalAssignment);
    EXPECT_FALSE(element.isQueue()) << "the type stays";
    EXPECT_EQ(Request("Cont").object(unit).assign(element).getErrorNumber(),
              PE_IOBuffer::unknownIdentifierMessage);
    EXPECT_EQ(Request("StatRelativeFullPortion").call(element).getNumber(), 0)
        << "gathered, without a controller no time has passed";
    carrierOf(node).setStatistics(false, true);
    EXPECT_EQ(Request("StatRelativeFullPortion").call(element).getErrorNumber(),
              PE_IOBuffer::statisticNotGatheredMessage);
    std::uint32_t error = 0;
    EXPECT_FALSE(carrierOf(node).changeCapacity(0, true, error));
    EXPECT_EQ(error, PE_IOBuffer::capacityBelowUnitsMessage);
}

// The keyword block

using IOBufferFileTest = IOBufferTest;

TEST_F(IOBufferFileTest, StackWritesReadsAndWritesAgainItsUnitsInOrder) {
    TestNode* node = ioBuffer(4);
    elementOf(node).setType(false, true);
    unitAt(node);
    unitAt(node);
    int classNumber = 0;
    const std::string first = write(node, classNumber);
    EXPECT_NE(first.find("bufferType 2"), std::string::npos) << first;
    EXPECT_NE(first.find("buffer 4 2"), std::string::npos) << first;
    TestNode* copy = read(first, classNumber);
    PE_IOBuffer& element = elementOf(copy);
    EXPECT_FALSE(element.isQueue());
    EXPECT_TRUE(element.ownsType());
    EXPECT_STREQ(Request("BufferType").call(element).getString(), "LIFO");
    ASSERT_EQ(element.unitCount(), 2);
    EXPECT_EQ(element.unitAt(1)->element(), &element);
    int copyClassNumber = 0;
    const std::string second = write(copy, copyClassNumber);
    int againClassNumber = 0;
    EXPECT_EQ(write(read(second, copyClassNumber), againClassNumber), second);
}

// A block read without its store gets a new element's empty queue; a damaged count fails the
// element and reads no unit.
struct StoreCase {
    const char* name;
    const char* from;
    const char* to;
    int inserted;
    int units;
};

class IOBufferStoreTest : public IOBufferFileTest, public testing::WithParamInterface<StoreCase> {};

TEST_P(IOBufferStoreTest, StoreComesFromTheBlockOrIsANewEmptyQueue) {
    TestNode* node = ioBuffer(4);
    for (int i = 0; i < GetParam().inserted; ++i)
        unitAt(node);
    int classNumber = 0;
    const std::string text = writeReplacing(node, classNumber, GetParam().from, GetParam().to);
    ASSERT_FALSE(text.empty()) << "the block does not hold " << GetParam().from;
    TestNode* copy = read(text, classNumber);
    PE_IOBuffer& element = elementOf(copy);
    EXPECT_EQ(element.unitCount(), GetParam().units);
    EXPECT_GT(element.slotCount(), element.unitCount());
    EXPECT_TRUE(element.canAccept(*unitAt(station("Before", -1))));
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, IOBufferStoreTest,
    testing::Values(StoreCase{"Intact", "buffer 4 1", "buffer 4 1", 1, 1},
                    StoreCase{"WithoutStore", "buffer 4 0", "dummy 4 0", 0, 0},
                    StoreCase{"CountAboveCapacity", "buffer 4 1", "buffer 0 1", 1, 0},
                    StoreCase{"NegativeCount", "buffer 4 1", "buffer 4 -1", 1, 0}),
    ParamName<&StoreCase::name>());

} // namespace
