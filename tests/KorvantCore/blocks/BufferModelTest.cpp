// A buffer between a source and a slow place: units cross it in its dwell time, close up or
// stand as a whole while the place is busy, and hold the source back while it is full.
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Buffer.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

using Times = std::vector<double>;

// The times at which units entered a station, seen after every event.
class EntryLog {
public:
    explicit EntryLog(Node& station) : station_(station) {}

    void look() {
        ProdElement* element = MatCarrier::carrierOf(&station_)->getElement();
        for (int i = 0; i < element->unitCount(); ++i) {
            MatToken* unit = element->unitAt(i);
            if (seen_.insert({unit, unit->entryTime()}).second)
                times_.push_back(unit->entryTime());
        }
    }
    Times times() const {
        Times sorted = times_;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }

private:
    Node& station_;
    std::set<std::pair<const MatToken*, double>> seen_;
    Times times_;
};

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

} // namespace
