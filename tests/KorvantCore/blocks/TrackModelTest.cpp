// Tracks in running models: units that drive by themselves at 2 m/s cross a track of 10 m in
// 5 s, each unit counting once; the times are worked out by hand.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/NW_Store.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_PassiveLine.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/events/EventRecord.h"
#include "tests/KorvantCore/blocks/DrivingPart.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Times = std::vector<double>;

class TrackModelTest : public ModelTest {
protected:
    // Source (every 20 s) -> Place (10 s) -> Track (10 m) -> Drain.
    void build() {
        driving = DrivingPart::makeClass(root);
        auto* source = add<NwSource>("Source");
        auto* place = add<Place>("Place");
        track = add<NW_Way>("Track");
        drain = add<Drain>("Drain");
        source->path().assignObject(driving);
        source->setNumber(-1);
        source->interval().setConstant(20);
        static_cast<SingleCarrier*>(place->getCarrier())->procTime().setConstant(10);
        connect(source, place);
        connect(place, track);
        connect(track, drain);
        ASSERT_EQ(Request("Length")
                      .number(10, TransientObject::kindLength)
                      .assign(lineOf(track))
                      .getErrorNumber(),
                  0u);
    }
    static PE_PassiveLine& lineOf(NW_Way* of) {
        return static_cast<PE_PassiveLine&>(*MatCarrier::carrierOf(of)->getElement());
    }
    // After each event: the times at which units came onto the track and left the drain.
    std::function<void()> watchFlow() {
        return [this] {
            ProdElement& deleting = *MatCarrier::carrierOf(drain)->getElement();
            while (Request("StatDeleted").call(deleting).getInteger() >
                   static_cast<std::int32_t>(deleted.size()))
                deleted.push_back(controller->now());
            const std::int32_t entries =
                Request("StatNumIn").call(*MatCarrier::carrierOf(track)).getInteger();
            while (entries > static_cast<std::int32_t>(entered.size()))
                entered.push_back(controller->now());
        };
    }
    // The model objects again after a reload.
    void findAgain() {
        track = dynamic_cast<NW_Way*>(frame->findChild("Track"));
        drain = dynamic_cast<Drain*>(frame->findChild("Drain"));
        ASSERT_NE(track, nullptr);
        ASSERT_NE(drain, nullptr);
    }

    DrivingPart* driving = nullptr;
    NW_Way* track = nullptr;
    Drain* drain = nullptr;
    Times entered;
    Times deleted;
};

TEST_F(TrackModelTest, UnitsDriveAcrossTheTrackAtTheirOwnSpeed) {
    build();
    run(60, watchFlow());
    EXPECT_EQ(entered, (Times{10, 30, 50}));
    EXPECT_EQ(deleted, (Times{15, 35, 55}));
}

TEST_F(TrackModelTest, EveryUnitOnTheTrackCountsOnce) {
    build();
    run(12);
    PE_PassiveLine& line = lineOf(track);
    ASSERT_EQ(line.unitCountForCapacity(), 1);
    // A second unit of the class put at the entrance end.
    auto* second = static_cast<MatToken*>(driving->cloneObject(NwObj::modeDerive));
    ASSERT_TRUE(line.acceptAt(*second, 1));
    EXPECT_EQ(line.unitCountForCapacity(), 2);
}

TEST_F(TrackModelTest, TwoCoupledUnitsOfOneTrainCountOnce) {
    build();
    run(12);
    PE_PassiveLine& line = lineOf(track);
    auto* head = static_cast<DrivingPart*>(line.unitAt(0));
    auto* wagon = static_cast<DrivingPart*>(driving->cloneObject(NwObj::modeDerive));
    ASSERT_TRUE(line.acceptAt(*wagon, 1));
    EXPECT_EQ(line.unitCountForCapacity(), 2);
    head->couple(*wagon);
    EXPECT_EQ(line.unitCountForCapacity(), 1);
}

// Source (every 2 s) -> Track (10 m) -> Place (100 s): the second unit waits at the exit from 7
// on and those behind it drive up to it, until the eleventh, on at 20, stands at the entrance at
// 20.5. The statistics book the state the track answers after each event, blocked from then on.
TEST_F(TrackModelTest, TheStatisticsBookTheTrackFilledBehindAUnitWaitingAtItsExit) {
    driving = DrivingPart::makeClass(root);
    auto* source = add<NwSource>("Source");
    track = add<NW_Way>("Track");
    auto* place = add<Place>("Place");
    source->path().assignObject(driving);
    source->setNumber(-1);
    source->interval().setConstant(2);
    static_cast<SingleCarrier*>(place->getCarrier())->procTime().setConstant(100);
    connect(source, track);
    connect(track, place);
    connect(place, add<Drain>("Drain"));
    ASSERT_EQ(Request("Length")
                  .number(10, TransientObject::kindLength)
                  .assign(lineOf(track))
                  .getErrorNumber(),
              0u);
    const PE_PassiveLine& line = lineOf(track);
    // The time the track answers each state, the answer after an event holding until the next.
    struct StateTimes {
        double waiting = 0;
        double working = 0;
        double blocked = 0;
    } answered;
    struct State {
        bool waiting = false;
        bool working = false;
        bool blocked = false;
    } state;
    double since = 0;
    auto holdUntil = [&](double time) {
        const double spent = time - since;
        answered.waiting += state.waiting ? spent : 0;
        answered.working += state.working ? spent : 0;
        answered.blocked += state.blocked ? spent : 0;
        since = time;
    };
    run(100, [&] {
        holdUntil(controller->now());
        state = State{line.isWaiting(), line.isWorking(), line.isBlocked()};
    });
    holdUntil(100);
    EXPECT_DOUBLE_EQ(answered.blocked, 100 - 20.5);
    MatCarrier& station = *MatCarrier::carrierOf(track);
    EXPECT_DOUBLE_EQ(Request("StatBlockingTime").call(station).getNumber(), answered.blocked);
    EXPECT_DOUBLE_EQ(Request("StatWorkingTime").call(station).getNumber(), answered.working);
    EXPECT_DOUBLE_EQ(Request("StatWaitingTime").call(station).getNumber(), answered.waiting);
}

// A unit reaching its end position on the track frees the end behind it: driving forward the
// entrance, so the unit waiting to come on at the exit end, travelling backwards, waits on;
// turned round the exit end, and that unit starts onto the track.
TEST_F(TrackModelTest, AUnitDrivingBackwardsFreesTheExitEndForTheUnitWaitingThere) {
    build();
    run(1);
    PE_PassiveLine& line = lineOf(track);
    auto newUnit = [&] { return static_cast<MatToken*>(driving->cloneObject(NwObj::modeDerive)); };
    MatToken* ahead = newUnit();
    MatToken* turned = newUnit();
    ASSERT_TRUE(line.acceptAt(*ahead, 8));
    ASSERT_TRUE(line.acceptAt(*turned, 4));
    turned->setDirection(*controller, true);
    MatToken* waiting = newUnit();
    ASSERT_TRUE(lineOf(add<NW_Way>("Other")).acceptAt(*waiting, 2));
    waiting->setDirection(*controller, true);
    waiting->registerWith(*MatCarrier::carrierOf(track), controller->now());
    ASSERT_TRUE(line.backwardBlockingList() && line.backwardBlockingList()->contains(waiting));
    auto startedByTrack = [&] {
        const EventRecord* pending = waiting->pendingEvent();
        return pending && pending->sender && pending->sender->getOLObject() == &line;
    };
    line.afterUnitReachedEnd(controller, *ahead);
    EXPECT_FALSE(startedByTrack()) << "a unit driving forward frees the entrance";
    line.afterUnitReachedEnd(controller, *turned);
    EXPECT_TRUE(startedByTrack());
}

// A unit on one track waiting to come onto another, registered as a unit waiting at a station
// registers, leaves no trace of the wait behind whichever of the two tracks goes first: the
// holder taking the unit with it, or the track it waits for; so too once the model has been
// saved and read again with the unit waiting.
struct TeardownCase {
    const char* name;
    bool backwards;
    bool holderFirst;
    bool reloaded;
    // The text read names the unit in the track's list, but not the track in the unit's.
    bool unitsRecordDropped = false;
};

class TrackTeardownTest : public TrackModelTest,
                          public testing::WithParamInterface<TeardownCase> {};

TEST_P(TrackTeardownTest, AWaitEndsWithWhicheverTrackGoesFirst) {
    const TeardownCase& c = GetParam();
    build();
    run(1);
    auto* waiting = static_cast<MatToken*>(driving->cloneObject(NwObj::modeDerive));
    auto* holder = add<NW_Way>("Holder");
    ASSERT_TRUE(lineOf(holder).acceptAt(*waiting, 2));
    waiting->setDirection(*controller, c.backwards);
    waiting->registerWith(*MatCarrier::carrierOf(track), controller->now());
    if (c.reloaded) {
        reload([&](std::string& text) {
            if (!c.unitsRecordDropped)
                return;
            const std::size_t at = text.find("blkListBy ");
            ASSERT_NE(at, std::string::npos);
            text.erase(at, text.find('\n', at) + 1 - at);
        });
        findAgain();
        holder = dynamic_cast<NW_Way*>(frame->findChild("Holder"));
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(lineOf(holder).unitCount(), 1);
        waiting = lineOf(holder).unitAt(0);
    }
    PE_PassiveLine& line = lineOf(track);
    BlockingList* list = c.backwards ? line.backwardBlockingList() : line.blockingList();
    ASSERT_TRUE(list && list->contains(waiting));
    ASSERT_EQ(waiting->blockers().count(), 1u) << "the unit waits for the track";
    if (c.holderFirst) {
        holder->destroyNow();
        EXPECT_FALSE(list->contains(waiting));
    } else {
        track->destroyNow();
        track = nullptr;
        EXPECT_TRUE(waiting->blockers().empty());
        EXPECT_EQ(waiting->blockBegin(), -1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, TrackTeardownTest,
    testing::Values(TeardownCase{"BackwardHolderFirst", true, true, false},
                    TeardownCase{"BackwardWaitedForFirst", true, false, false},
                    TeardownCase{"ForwardHolderFirst", false, true, false},
                    TeardownCase{"ForwardWaitedForFirst", false, false, false},
                    TeardownCase{"ReadBackwardHolderFirst", true, true, true},
                    TeardownCase{"ReadBackwardWaitedForFirst", true, false, true},
                    TeardownCase{"ReadForwardHolderFirst", false, true, true},
                    TeardownCase{"ReadForwardWaitedForFirst", false, false, true},
                    TeardownCase{"ReadUnrecordedBackwardHolderFirst", true, true, true, true},
                    TeardownCase{"ReadUnrecordedForwardHolderFirst", false, true, true, true}),
    ParamName<&TeardownCase::name>());

// A text that names a unit in the list of a frame interface, a flow control or a store it
// waits for, while the unit's own record names nothing, is read as the unit waiting there; the
// unit leaving with its holder then takes itself out of the list.
class UnrecordedWaitTest;

struct UnrecordedWaitCase {
    const char* name;
    // Adds the block waited for, named "Blocker"; answers what the unit registers with.
    TolvaneObject* (*addBlocker)(UnrecordedWaitTest& test);
    // What the unit registers with, found again in the frame read.
    TolvaneObject* (*blockerIn)(Network& frame);
};

template <class Block> TolvaneObject* blockNamedBlocker(Network& frame) {
    return dynamic_cast<Block*>(frame.findChild("Blocker"));
}

TolvaneObject* storeCarrierIn(Network& frame) {
    auto* store = dynamic_cast<NW_Store*>(frame.findChild("Blocker"));
    return store ? MatCarrier::carrierOf(store) : nullptr;
}

class UnrecordedWaitTest : public TrackModelTest,
                           public testing::WithParamInterface<UnrecordedWaitCase> {
public:
    template <class Block> Block* addBlock(const char* name) { return add<Block>(name); }
};

TEST_P(UnrecordedWaitTest, AReadUnitWaitingInABlocksListRecordsItsWait) {
    const UnrecordedWaitCase& c = GetParam();
    build();
    run(1);
    TolvaneObject* blocker = c.addBlocker(*this);
    auto* waiting = static_cast<MatToken*>(driving->cloneObject(NwObj::modeDerive));
    auto* holder = add<NW_Way>("Holder");
    ASSERT_TRUE(lineOf(holder).acceptAt(*waiting, 2));
    waiting->registerWith(*blocker, controller->now());
    ASSERT_TRUE(blocker->blockingList()->contains(waiting));
    reload([](std::string& text) {
        const std::size_t at = text.find("blkListBy ");
        ASSERT_NE(at, std::string::npos);
        text.erase(at, text.find('\n', at) + 1 - at);
        ASSERT_EQ(text.find("blkListBy "), std::string::npos);
    });
    findAgain();
    holder = dynamic_cast<NW_Way*>(frame->findChild("Holder"));
    blocker = c.blockerIn(*frame);
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(blocker, nullptr);
    ASSERT_EQ(lineOf(holder).unitCount(), 1);
    waiting = lineOf(holder).unitAt(0);
    BlockingList* list = blocker->blockingList();
    ASSERT_TRUE(list->contains(waiting));
    ASSERT_EQ(waiting->blockers().count(), 1u) << "the unit records its wait";
    EXPECT_EQ(waiting->blockers().at(0), blocker);
    holder->destroyNow();
    EXPECT_FALSE(list->contains(waiting));
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, UnrecordedWaitTest,
    testing::Values(UnrecordedWaitCase{"Interface",
                                       [](UnrecordedWaitTest& test) -> TolvaneObject* {
                                           return test.addBlock<Interface>("Blocker");
                                       },
                                       blockNamedBlocker<Interface>},
                    UnrecordedWaitCase{"FlowCtrl",
                                       [](UnrecordedWaitTest& test) -> TolvaneObject* {
                                           return test.addBlock<FlowCtrl>("Blocker");
                                       },
                                       blockNamedBlocker<FlowCtrl>},
                    UnrecordedWaitCase{"Store",
                                       [](UnrecordedWaitTest& test) -> TolvaneObject* {
                                           return MatCarrier::carrierOf(
                                               test.addBlock<NW_Store>("Blocker"));
                                       },
                                       storeCarrierIn}),
    ParamName<&UnrecordedWaitCase::name>());

// Written while a unit drives on the track, the model reads back, runs on as the run that was
// never interrupted, and is written again as it was read.
TEST_F(TrackModelTest, ATrackSavedWithAUnitOnItRunsOnAfterReading) {
    build();
    run(12);
    ASSERT_EQ(lineOf(track).unitCount(), 1);
    const std::string written = reload();
    EXPECT_NE(written.find("NW_Way {"), std::string::npos) << written;
    EXPECT_NE(written.find("pe_passiveline {"), std::string::npos) << written;
    findAgain();
    EXPECT_EQ(reload(), written);
    findAgain();
    ASSERT_EQ(lineOf(track).unitCount(), 1);
    runOn(40, watchFlow());
    EXPECT_EQ(deleted, (Times{15, 35}));
}

} // namespace
