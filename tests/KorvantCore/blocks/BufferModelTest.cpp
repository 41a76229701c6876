// A buffer between a source and a slow place: units cross it in its dwell time, close up or
// stand as a whole while the place is busy, and hold the source back while it is full.
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Buffer.h"
#include "tests/KorvantCore/blocks/EntryLog.h"
#include "tests/KorvantCore/blocks/JoinedModelTest.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Times = std::vector<double>;

class BufferModelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        source = add<NwSource>("Source");
        buffer = add<Buffer>("Buffer");
        place = add<Place>("Place");
        auto* drain = add<Drain>("Drain");
        connect(source, buffer);
        connect(buffer, place);
        connect(place, drain);
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(12);
        carrierOf(buffer).procTime().setConstant(40);
        carrierOf(place).procTime().setConstant(100);
    }

    static SingleCarrier& carrierOf(Node* node) {
        return static_cast<SingleCarrier&>(*node->getCarrier());
    }

    // Runs to the end and records when units entered the buffer and the place.
    void runWatched(double end) {
        EntryLog intoBuffer(*buffer);
        EntryLog intoPlace(*place);
        run(end, [&] {
            intoBuffer.look();
            intoPlace.look();
        });
        bufferEntries = intoBuffer.times();
        placeEntries = intoPlace.times();
    }

    NwSource* source = nullptr;
    Buffer* buffer = nullptr;
    Place* place = nullptr;
    Times bufferEntries;
    Times placeEntries;
};

TEST_F(BufferModelTest, FreshBufferHoldsFourUnitsAndAccumulates) {
    SingleCarrier& carrier = carrierOf(buffer);
    ASSERT_TRUE(carrier.getElement()->isKindOf(PE_Buffer::Class()));
    EXPECT_EQ(carrier.capacity(), 4);
    EXPECT_EQ(carrier.resourceType(), 2);
    EXPECT_TRUE(carrier.hasFlag(MatCarrier::jamable));
    EXPECT_EQ(static_cast<PE_Buffer*>(carrier.getElement())->realCapacity(), 4);
}

// Worked out by hand: the place takes a unit every 100 s from 40 on; the buffer fills up with
// the units of 0 to 48, and the unit made at 60 waits in the source until 140.
TEST_F(BufferModelTest, AccumulatingBufferFillsUpAndHoldsTheSourceBack) {
    runWatched(400);
    EXPECT_EQ(bufferEntries, (Times{0, 12, 24, 36, 48, 140, 240, 340}));
    EXPECT_EQ(placeEntries, (Times{40, 140, 240, 340}));
    EXPECT_EQ(log.deleted, (Times{140, 240, 340}));
    EXPECT_EQ(log.created, (Times{0, 12, 24, 36, 48, 60, 140, 240, 340}));
}

// The buffer is full (four units) from 36 to 40 and from 48 on, the exit to the place and the
// next entry coming at the same times: 356 of 400 s.
TEST_F(BufferModelTest, TheFullPortionCountsTheTimesTheBufferHoldsItsCapacity) {
    Request("ResStatOn").boolean(true).assign(*buffer);
    runWatched(400);
    ProdElement& element = *carrierOf(buffer).getElement();
    EXPECT_DOUBLE_EQ(Request("StatRelativeFullPortion").call(element).getNumber(), 356.0 / 400.0);
    Request("ResStatOn").boolean(false).assign(*buffer);
    EXPECT_EQ(Request("StatRelativeFullPortion").call(element).getErrorNumber(), 8749u);
}

// Standing as a whole, the rear unit of 48 has gone only 4 of its first 10 s at 52, when the
// front unit stands; it goes on at 140, and the entrance is free 6 s later. So again from 146 to
// 152 (4 s left at 244) and from 244 to 252 (2 s left at 342).
TEST_F(BufferModelTest, BufferThatStandsAsAWholeOpensItsEntranceLater) {
    ASSERT_TRUE(
        carrierOf(buffer).setFlagSetting(MatCarrier::FlagSetting::accumulating, false, true));
    runWatched(400);
    EXPECT_EQ(bufferEntries, (Times{0, 12, 24, 36, 48, 146, 244, 342}));
    EXPECT_EQ(placeEntries, (Times{40, 140, 240, 340}));
    EXPECT_EQ(log.deleted, (Times{140, 240, 340}));
}

// The gaps of the units, from the exit, by the movement account brought up to now (as the
// numbering of the places brings it).
static Times gapsIn(PE_Buffer& element) {
    Times gaps;
    if (element.unitCount() > 0)
        element.placeOf(*element.unitAt(0));
    for (int k = 0; k < element.unitCount(); ++k)
        gaps.push_back(element.gapOf(*element.unitAt(k)));
    return gaps;
}

// Standing as a whole from 52 to 140, the units keep the 12 s between them that the source's
// interval gave; so does the buffer when the front unit has gone. Only the unit the source held
// back since 60 enters at 146 as soon as the rear unit leaves the entrance place, one place
// length (10 s) behind it. Full, the units standing with more than a place length between them,
// the buffer counts as working, not blocked: they are not packed.
TEST_F(BufferModelTest, BufferThatStandsAsAWholeKeepsTheGapsOfTheEntries) {
    ASSERT_TRUE(
        carrierOf(buffer).setFlagSetting(MatCarrier::FlagSetting::accumulating, false, true));
    auto& element = static_cast<PE_Buffer&>(*carrierOf(buffer).getElement());
    run(100);
    EXPECT_EQ(gapsIn(element), (Times{0, 12, 12, 12}));
    EXPECT_TRUE(element.isFull());
    EXPECT_TRUE(element.isWorking());
    EXPECT_FALSE(element.isBlocked());
    runOn(141);
    EXPECT_EQ(gapsIn(element), (Times{11, 12, 12}));
    runOn(147);
    EXPECT_EQ(gapsIn(element), (Times{5, 12, 12, 10}));
}

// The buffer inside a frame derived from a class frame that connects entrance, buffer and exit:
// the source feeds the frame's entrance, its exit feeds the place.
class FramedBufferModelTest : public JoinedModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        auto* cell = new Network(nullptr, NwObj::modeDerive);
        cell->setName("BufferCell", 4);
        ASSERT_TRUE(root->adopt(cell, false));
        auto* entrance = inFrame<Interface>(cell, "Entrance");
        auto* classBuffer = inFrame<Buffer>(cell, "Buffer");
        auto* exit = inFrame<Interface>(cell, "Exit");
        ASSERT_NE(connect(entrance, classBuffer), nullptr);
        ASSERT_NE(connect(classBuffer, exit), nullptr);
        carrierOf(classBuffer).procTime().setConstant(40);

        auto* instance = static_cast<Network*>(NwObj::cloneAndRepair(cell, NwObj::modeDerive));
        place(instance, "Cell");
        buffer = static_cast<Node*>(instance->findChild("Buffer"));
        ASSERT_NE(buffer, nullptr);
        ASSERT_EQ(buffer->origin(), classBuffer);
        auto* source = add<NwSource>("Source");
        auto* place = add<Place>("Place");
        auto* drain = add<Drain>("Drain");
        ASSERT_NE(connect(source, instance->findChild("Entrance")), nullptr);
        ASSERT_NE(connect(instance->findChild("Exit"), place), nullptr);
        ASSERT_NE(connect(place, drain), nullptr);
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(12);
        carrierOf(place).procTime().setConstant(100);
    }

    template <class Block> static Block* inFrame(Network* cell, const char* name) {
        auto* block = new Block(nullptr, NwObj::modeDerive);
        block->setName(name, 4);
        EXPECT_TRUE(cell->insertChild(block, false)) << name;
        return block;
    }
    static SingleCarrier& carrierOf(Node* node) {
        return static_cast<SingleCarrier&>(*node->getCarrier());
    }
    // The units held by the station of that name in the frame.
    static int unitsAt(NwObj* location, const char* name) {
        auto* frame = dynamic_cast<Network*>(location);
        auto* node = dynamic_cast<Node*>(frame ? frame->findChild(name) : nullptr);
        EXPECT_NE(node, nullptr) << name;
        return node ? MatCarrier::carrierOf(node)->unitCount() : -1;
    }

    Node* buffer = nullptr;
};

TEST_F(FramedBufferModelTest, BufferInADerivedFrameKeepsTheTimesOfTheConnectedModel) {
    EntryLog intoBuffer(*buffer);
    const std::vector<std::string> trace = run(400, [&] { intoBuffer.look(); });
    EXPECT_EQ(intoBuffer.times(), (Times{0, 12, 24, 36, 48, 140, 240, 340}));
    EXPECT_EQ(log.deleted, (Times{140, 240, 340}));
    EXPECT_EQ(log.created, (Times{0, 12, 24, 36, 48, 60, 140, 240, 340}));
    EXPECT_EQ(trace, fixtureLines("framed-buffer.trace"));
    EXPECT_EQ(fingerprint(trace) + "\n", fixtureText("framed-buffer.sha3"));
}

// Written before the run and at 100 s and read into an empty model, the model writes the same
// text again, and runs on as the run that was never interrupted.
TEST_F(FramedBufferModelTest, ModelSavedBeforeAndDuringItsRunReadsBackAlikeAndRunsOnAlike) {
    reset();
    const std::string before = reload();
    EXPECT_EQ(reload(), before) << "read and written again";

    std::vector<std::string> trace = run(100);
    EXPECT_EQ(unitsAt(frame->findChild("Cell"), "Buffer"), 4);
    EXPECT_EQ(unitsAt(frame, "Source"), 1);
    EXPECT_EQ(unitsAt(frame, "Place"), 1);
    const std::string during = reload();
    for (const char* held : {"pe_buffer", "size 4", "events {"})
        EXPECT_NE(during.find(held), std::string::npos) << held << " in\n" << during;
    EXPECT_EQ(reload(), during) << "read and written again";
    const std::vector<std::string> rest = runOn(400);
    trace.insert(trace.end(), rest.begin(), rest.end());
    EXPECT_EQ(trace, fixtureLines("framed-buffer.trace"));
    EXPECT_EQ(fingerprint(trace) + "\n", fixtureText("framed-buffer.sha3"));
    // The parts that left the place at 140, 240 and 340 s.
    auto* drain = dynamic_cast<Node*>(frame->findChild("Drain"));
    ASSERT_NE(drain, nullptr);
    ProdElement& deleting = *MatCarrier::carrierOf(drain)->getElement();
    EXPECT_EQ(Request("StatDeleted").call(deleting).getInteger(), 3);
}

} // namespace
