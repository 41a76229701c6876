// Two-lane tracks in running models: units 1 m long that drive by themselves at 2 m/s cross a
// lane of 10 m in 5 s, on lane A from the start point or on lane B from the end point, and
// the station serves first the lane whose waiting unit came first. The times are worked out by
// hand.
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/blocks/Sorter.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/transport/Vehicle.h"
#include "tests/KorvantCore/blocks/DrivingPart.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Times = std::vector<double>;

class TwoLaneTrackModelTest : public TimedRunTest {
protected:
    // Source (every 20 s) -> Place (10 s) -> Track (lanes of 10 m) -> Drain, driven on lane B
    // when the place's connector arrives at the track's end point and the drain's leaves its
    // start point.
    void build(bool onLaneB) {
        driving = DrivingPart::makeClass(root);
        NwSource* source = addSource("Source", 20);
        auto* place = add<Place>("Place");
        track = add<Nw2Way>("Track");
        drain = add<Drain>("Drain");
        static_cast<SingleCarrier*>(place->getCarrier())->procTime().setConstant(10);
        connect(source, place);
        NwArc* in = connect(place, track);
        NwArc* out = connect(track, drain);
        ASSERT_NE(in, nullptr);
        ASSERT_NE(out, nullptr);
        in->setEndFlag(NwArc::flipSucc, onLaneB);
        out->setEndFlag(NwArc::flipPred, onLaneB);
        setLaneLengths(10);
    }
    NwSource* addSource(const char* name, double interval) {
        auto* source = add<NwSource>(name);
        source->path().assignObject(driving);
        source->setNumber(-1);
        source->interval().setConstant(interval);
        return source;
    }
    void setLaneLengths(double length) { setLaneLengths(*track, length); }
    static void setLaneLengths(Nw2Way& of, double length) {
        auto& lanes = static_cast<TwinCarrier&>(*of.getCarrier());
        for (PE_PassiveLane* lane : {&lanes.laneA(), &lanes.laneB()})
            ASSERT_EQ(Request("Length")
                          .number(length, TransientObject::kindLength)
                          .assign(*lane)
                          .getErrorNumber(),
                      0u);
    }
    TwinCarrier& carrier() const { return static_cast<TwinCarrier&>(*track->getCarrier()); }
    // After each event: the times at which units left the drain.
    std::function<void()> watchDrain() {
        return [this] {
            ProdElement& deleting = *MatCarrier::carrierOf(drain)->getElement();
            while (Request("StatDeleted").call(deleting).getInteger() >
                   static_cast<std::int32_t>(deleted.size()))
                deleted.push_back(controller->now());
        };
    }
    template <class Block> Block* inCell(Network* cell, const char* name) {
        auto* block = new Block(nullptr, NwObj::modeDerive);
        block->setName(name, 4);
        EXPECT_TRUE(cell->insertChild(block, false)) << name;
        return block;
    }
    void findAgain() {
        track = dynamic_cast<Nw2Way*>(frame->findChild("Track"));
        drain = dynamic_cast<Drain*>(frame->findChild("Drain"));
        ASSERT_NE(track, nullptr);
        ASSERT_NE(drain, nullptr);
        ASSERT_NE(track->twinCarrier(), nullptr);
    }

    DrivingPart* driving = nullptr;
    Nw2Way* track = nullptr;
    Drain* drain = nullptr;
    Times deleted;
};

TEST_F(TwoLaneTrackModelTest, UnitsComingInAtTheStartPointDriveOnLaneA) {
    build(false);
    run(12);
    EXPECT_EQ(carrier().laneA().unitCount(), 1);
    EXPECT_EQ(carrier().laneB().unitCount(), 0);
    EXPECT_EQ(carrier().laneBUnitCount(), 0u);
    runOn(60, watchDrain());
    EXPECT_EQ(deleted, (Times{15, 35, 55}));
}

TEST_F(TwoLaneTrackModelTest, UnitsComingInAtTheEndPointDriveOnLaneBToTheStartPoint) {
    build(true);
    run(12);
    EXPECT_EQ(carrier().laneA().unitCount(), 0);
    EXPECT_EQ(carrier().laneB().unitCount(), 1);
    EXPECT_EQ(carrier().laneBUnitCount(), 1u);
    EXPECT_EQ(carrier().unitCount(), 1u);
    runOn(60, watchDrain());
    EXPECT_EQ(deleted, (Times{15, 35, 55}));
    EXPECT_EQ(carrier().laneBUnitCount(), 0u);
}

// Written while a unit drives on lane B, the model reads back, runs on as the run that was
// never interrupted, and is written again as it was read.
TEST_F(TwoLaneTrackModelTest, ATrackSavedWithAUnitOnLaneBRunsOnAfterReading) {
    build(true);
    run(12);
    ASSERT_EQ(carrier().laneB().unitCount(), 1);
    const std::string written = reload();
    EXPECT_NE(written.find("twin_carr {"), std::string::npos) << written;
    findAgain();
    EXPECT_EQ(reload(), written);
    findAgain();
    EXPECT_EQ(carrier().laneB().unitCount(), 1);
    EXPECT_EQ(carrier().laneBUnitCount(), 1u);
    runOn(40, watchDrain());
    EXPECT_EQ(deleted, (Times{15, 35}));
}

// Outside -> the entrance of a frame -> Inside, whose connector from the entrance arrives at
// its end point: lane A outside continues on lane B inside, which leaves at the start point to
// the drain. Each lane takes 5 s.
class TrackThroughEntranceTest : public TwoLaneTrackModelTest {
protected:
    void SetUp() override {
        TwoLaneTrackModelTest::SetUp();
        driving = DrivingPart::makeClass(root);
        NwSource* source = addSource("Source", 20);
        auto* place = add<Place>("Place");
        static_cast<SingleCarrier*>(place->getCarrier())->procTime().setConstant(10);
        outside = add<Nw2Way>("Outside");
        auto* cell = add<Network>("Cell");
        auto* entrance = inCell<Interface>(cell, "Entrance");
        track = inCell<Nw2Way>(cell, "Inside");
        drain = inCell<Drain>(cell, "Drain");
        connect(source, place);
        connect(place, outside);
        ASSERT_NE(connect(outside, entrance), nullptr);
        NwArc* inner = connect(entrance, track);
        NwArc* out = connect(track, drain);
        ASSERT_TRUE(inner && out);
        inner->setEndFlag(NwArc::flipSucc, true);
        out->setEndFlag(NwArc::flipPred, true);
        setLaneLengths(*outside, 10);
        setLaneLengths(*track, 10);
    }
    void findInCellAgain() {
        auto* cell = dynamic_cast<Network*>(frame->findChild("Cell"));
        ASSERT_NE(cell, nullptr);
        outside = dynamic_cast<Nw2Way*>(frame->findChild("Outside"));
        track = dynamic_cast<Nw2Way*>(cell->findChild("Inside"));
        drain = dynamic_cast<Drain*>(cell->findChild("Drain"));
        ASSERT_TRUE(outside && track && drain);
    }

    Nw2Way* outside = nullptr;
};

TEST_F(TrackThroughEntranceTest, ALaneContinuesThroughAFramesEntranceByTheInnerConnectorsFlips) {
    run(17);
    EXPECT_EQ(carrier().laneB().unitCount(), 1);
    EXPECT_EQ(carrier().laneA().unitCount(), 0);
    EXPECT_EQ(MatCarrier::carrierOf(outside)->unitCount(), 0u);
    runOn(65, watchDrain());
    EXPECT_EQ(deleted, (Times{20, 40, 60}));
}

// Saved while the unit drives on lane B inside the frame, the model reads back as it was
// written and runs on as the run never interrupted.
TEST_F(TrackThroughEntranceTest, SavedWithAUnitOnTheLaneInsideItRunsOnAfterReading) {
    run(17);
    const std::string written = reload();
    findInCellAgain();
    EXPECT_EQ(reload(), written);
    findInCellAgain();
    EXPECT_EQ(carrier().laneB().unitCount(), 1);
    runOn(65, watchDrain());
    EXPECT_EQ(deleted, (Times{20, 40, 60}));
}

// Source -> Place (10 s) -> Outside, on lane B, which leaves at its start point against the
// connector from a frame's exit; the exit comes from Inside's start point, so the unit drives
// on lane A of Inside, inside the frame, to the drain at its end point. Each lane takes 5 s.
class TrackBackThroughExitTest : public TwoLaneTrackModelTest {
protected:
    void SetUp() override {
        TwoLaneTrackModelTest::SetUp();
        driving = DrivingPart::makeClass(root);
        NwSource* source = addSource("Source", 20);
        auto* place = add<Place>("Place");
        static_cast<SingleCarrier*>(place->getCarrier())->procTime().setConstant(10);
        outside = add<Nw2Way>("Outside");
        auto* cell = add<Network>("Cell");
        track = inCell<Nw2Way>(cell, "Inside");
        auto* exit = inCell<Interface>(cell, "Exit");
        drain = inCell<Drain>(cell, "Drain");
        connect(source, place);
        NwArc* in = connect(place, outside);
        NwArc* inner = connect(track, exit);
        ASSERT_TRUE(in && inner);
        ASSERT_NE(connect(exit, outside), nullptr);
        ASSERT_NE(connect(track, drain), nullptr);
        in->setEndFlag(NwArc::flipSucc, true);
        inner->setEndFlag(NwArc::flipPred, true);
        setLaneLengths(*outside, 10);
        setLaneLengths(*track, 10);
    }

    Nw2Way* outside = nullptr;
};

TEST_F(TrackBackThroughExitTest, ALaneLeavingAgainstAnExitsConnectorContinuesByTheInnerFlips) {
    run(12);
    MatToken* unit = static_cast<TwinCarrier&>(*outside->getCarrier()).laneB().unitAt(0);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(&carrier().laneFor(unit, nullptr, true), &carrier().laneA());
    runOn(17);
    EXPECT_EQ(carrier().laneA().unitCount(), 1);
    EXPECT_EQ(carrier().laneB().unitCount(), 0);
    runOn(65, watchDrain());
    EXPECT_EQ(deleted, (Times{20, 40, 60}));
}

// Source -> Place (10 s) -> the entrance of a frame -> Inside, whose connector from the
// entrance arrives at its end point, so that the unit comes onto lane B; lane B's entrance is
// locked. With a depth above 1 each frame holds the next one, entrance leading to entrance, and
// Inside sits in the innermost. The place's second successor, Aside, a drain, comes after the
// entrance in its turns: the unit finished at 10 waits for lane B.
class PlaceThroughEntranceTest : public TwoLaneTrackModelTest {
protected:
    void SetUp() override {
        TwoLaneTrackModelTest::SetUp();
        driving = DrivingPart::makeClass(root);
        NwSource* source = addSource("Source", 1000);
        auto* place = add<Place>("Place");
        static_cast<SingleCarrier*>(place->getCarrier())->procTime().setConstant(10);
        auto* cell = add<Network>("Cell");
        auto* entrance = inCell<Interface>(cell, "Entrance");
        ASSERT_NE(connect(place, entrance), nullptr);
        outerEntrance = entrance;
        if (besideFirst) {
            ASSERT_NE(connect(entrance, inCell<Drain>(cell, "Beside")), nullptr);
        }
        for (int level = 1; level < depth; ++level) {
            cell = inCell<Network>(cell, "Cell");
            auto* next = inCell<Interface>(cell, "Entrance");
            ASSERT_NE(connect(entrance, next), nullptr);
            entrance = next;
        }
        track = inCell<Nw2Way>(cell, "Inside");
        drain = inCell<Drain>(cell, "Drain");
        aside = add<Drain>("Aside");
        connect(source, place);
        ASSERT_NE(connect(place, aside), nullptr);
        NwArc* inner = connect(entrance, track);
        NwArc* out = connect(track, drain);
        ASSERT_TRUE(inner && out);
        inner->setEndFlag(NwArc::flipSucc, true);
        out->setEndFlag(NwArc::flipPred, true);
        setLaneLengths(10);
        lockLaneB(true);
        placeElement = MatCarrier::carrierOf(place)->getElement();
    }
    void lockLaneB(bool locked) {
        ASSERT_EQ(
            Request("EntranceLocked").boolean(locked).assign(carrier().laneB()).getErrorNumber(),
            0u);
    }
    MatToken* waitingUnit() {
        run(15);
        EXPECT_EQ(placeElement->unitCount(), 1);
        return placeElement->unitAt(0);
    }
    static bool lists(const BlockingList* list, const MatToken* unit) {
        return list && list->contains(unit);
    }

    int depth = 1;
    // The outermost entrance's first exit leads to a drain beside the way to the track.
    bool besideFirst = false;
    Interface* outerEntrance = nullptr;
    Drain* aside = nullptr;
    ProdElement* placeElement = nullptr;
};

class PlaceThroughNestedEntrancesTest : public PlaceThroughEntranceTest,
                                        public testing::WithParamInterface<int> {
protected:
    PlaceThroughNestedEntrancesTest() { depth = GetParam(); }
};

TEST_P(PlaceThroughNestedEntrancesTest, TheUnitWaitsForLaneBAndDrivesOntoItWhenItOpens) {
    MatToken* unit = waitingUnit();
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(lists(carrier().laneB().blockingList(), unit));
    EXPECT_FALSE(lists(carrier().laneA().blockingList(), unit));
    lockLaneB(false);
    runOn(20);
    EXPECT_EQ(placeElement->unitCount(), 0);
    EXPECT_EQ(carrier().laneB().laneUnitCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Depths, PlaceThroughNestedEntrancesTest, testing::Values(1, 2, 3));

// The outermost entrance chooses among its exits, the first of which leads beside the track;
// the place's exit is locked, so the unit at it has chosen no way yet. The lane it would come
// onto is that of the way through the entrances that reaches the track, whatever the entrance
// would choose: lane B. Asking makes the entrance choose nothing.
class PlaceBeforeChoosingEntranceTest : public PlaceThroughEntranceTest,
                                        public testing::WithParamInterface<int> {
protected:
    PlaceBeforeChoosingEntranceTest() {
        depth = GetParam();
        besideFirst = true;
    }
    MatToken* unitAtLockedExit() {
        EXPECT_EQ(Request("ExitLocked")
                      .boolean(true)
                      .assign(*MatCarrier::carrierOf(placeElement->stationNode()))
                      .getErrorNumber(),
                  0u);
        return waitingUnit();
    }
    void expectLaneBAskedThrice(MatToken* unit) {
        for (int asked = 0; asked < 3; ++asked)
            EXPECT_EQ(&carrier().laneFor(unit, nullptr, true), &carrier().laneB()) << asked;
    }
};

TEST_P(PlaceBeforeChoosingEntranceTest, AskingLeavesTheEntrancesNextChoiceItsFirstExit) {
    MatToken* unit = unitAtLockedExit();
    ASSERT_NE(unit, nullptr);
    ASSERT_TRUE(outerEntrance->exitStrategy().accepted());
    expectLaneBAskedThrice(unit);
    EXPECT_TRUE(outerEntrance->exitStrategy().accepted());
    EXPECT_EQ(outerEntrance->chooseExitConnector(unit), outerEntrance->successors().at(0));
}

// A method moving the unit onto the track puts it on lane B, with the entrance's standing
// choice beside the track.
TEST_P(PlaceBeforeChoosingEntranceTest, AMethodMovesTheUnitOntoLaneB) {
    MatToken* unit = unitAtLockedExit();
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(outerEntrance->chooseExitConnector(unit), outerEntrance->successors().at(0));
    expectLaneBAskedThrice(unit);
    lockLaneB(false);
    EXPECT_EQ(runText("print " + placeElement->stationNode()->getPath().value() + ".Cont.move(" +
                      track->getPath().value() + ")"),
              (std::vector<std::string>{"true"}));
    EXPECT_EQ(carrier().laneB().laneUnitCount(), 1);
    EXPECT_EQ(carrier().laneA().laneUnitCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, PlaceBeforeChoosingEntranceTest, testing::Values(1, 2, 3));

// The track goes while the unit waits for it: the entrance leads nowhere, and the unit leaves
// by the place's other successor.
TEST_F(PlaceThroughEntranceTest, AUnitWaitingForATrackThatGoesLeavesByThePlacesOtherSuccessor) {
    ASSERT_NE(waitingUnit(), nullptr);
    track->deleteObject();
    runOn(30);
    EXPECT_EQ(placeElement->unitCount(), 0);
    EXPECT_EQ(Request("StatNumIn").call(*aside->getCarrier()).getInteger(), 1);
}

// Source -> Sorter -> Track, whose connector from the sorter arrives at its end point, so that
// units come onto lane B, whose entrance is locked: the sorter waits for lane B in its unit's
// stead, and lets the unit on when lane B opens.
TEST_F(TwoLaneTrackModelTest, ASorterWaitsForTheLaneItsUnitIsToComeOnto) {
    driving = DrivingPart::makeClass(root);
    auto* sorter = add<Sorter>("Sorter");
    track = add<Nw2Way>("Track");
    drain = add<Drain>("Drain");
    connect(addSource("Source", 1000), sorter);
    NwArc* in = connect(sorter, track);
    NwArc* out = connect(track, drain);
    ASSERT_TRUE(in && out);
    in->setEndFlag(NwArc::flipSucc, true);
    out->setEndFlag(NwArc::flipPred, true);
    setLaneLengths(10);
    ASSERT_EQ(Request("EntranceLocked").boolean(true).assign(carrier().laneB()).getErrorNumber(),
              0u);
    run(2);
    const BlockingList* waiting = carrier().laneB().blockingList();
    EXPECT_TRUE(waiting && waiting->contains(sorter));
    ASSERT_EQ(Request("EntranceLocked").boolean(false).assign(carrier().laneB()).getErrorNumber(),
              0u);
    runOn(4);
    EXPECT_EQ(carrier().laneB().laneUnitCount(), 1);
    EXPECT_EQ(MatCarrier::carrierOf(sorter)->unitCount(), 0u);
}

// The model of the test above, saved while the sorter waits for lane B, read as an older
// release wrote it: the sorter names the track's node, and the track lists it with the station,
// that is lane A, or nowhere. After reading it waits for lane B, and only there.
class OlderSorterWaitTest : public TwoLaneTrackModelTest,
                            public ::testing::WithParamInterface<bool> {};

TEST_P(OlderSorterWaitTest, TheSorterWaitsForItsUnitsLaneAfterReading) {
    const bool listedWithLaneA = GetParam();
    driving = DrivingPart::makeClass(root);
    auto* sorter = add<Sorter>("Sorter");
    track = add<Nw2Way>("Track");
    drain = add<Drain>("Drain");
    connect(addSource("Source", 1000), sorter);
    NwArc* in = connect(sorter, track);
    NwArc* out = connect(track, drain);
    ASSERT_TRUE(in && out);
    in->setEndFlag(NwArc::flipSucc, true);
    out->setEndFlag(NwArc::flipPred, true);
    setLaneLengths(10);
    ASSERT_EQ(Request("EntranceLocked").boolean(true).assign(carrier().laneB()).getErrorNumber(),
              0u);
    run(2);
    ASSERT_TRUE(carrier().laneB().blockingList()->contains(sorter));
    reload([&](std::string& text) {
        const std::size_t version = text.find("\nVersion: ") + 1;
        text.replace(version, text.find('\n', version) - version, "Version: 14.0.0.1");
        // The numbers under which the track's node, lane A and lane B are written.
        const std::size_t node = text.find("\nPtr ", text.find("\nNw2Way {")) + 5;
        const std::string track = text.substr(node, text.find('\n', node) - node);
        const std::size_t laneA = text.find("\nPtr ", text.find("\npe_passivelane {")) + 5;
        const std::size_t listed = text.find("\nblkListFwd {", laneA);
        const std::string entry = text.substr(listed, text.find("}\n", listed) + 1 - listed);
        text.erase(listed, entry.size());
        if (listedWithLaneA)
            text.insert(text.find('\n', laneA), entry);
        const std::size_t waits = text.find("\nblkListBy 1 ") + 13;
        text.replace(waits, text.find('\n', waits) - waits, track);
    });
    findAgain();
    sorter = dynamic_cast<Sorter*>(frame->findChild("Sorter"));
    ASSERT_NE(sorter, nullptr);
    const BlockingList* laneB = carrier().laneB().blockingList();
    const BlockingList* laneA = carrier().laneA().blockingList();
    EXPECT_TRUE(laneB && laneB->contains(sorter));
    EXPECT_FALSE(laneA && laneA->contains(sorter));
    ASSERT_EQ(Request("EntranceLocked").boolean(false).assign(carrier().laneB()).getErrorNumber(),
              0u);
    runOn(4);
    EXPECT_EQ(carrier().laneB().laneUnitCount(), 1);
    EXPECT_EQ(MatCarrier::carrierOf(sorter)->unitCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(ListedWithLaneAOrNowhere, OlderSorterWaitTest, ::testing::Bool());

// At the end of lane B the unit runs lane B's exit control, not the station's, which is lane
// A's; the control does not move it, so it stays.
TEST_F(TwoLaneTrackModelTest, AUnitAtTheEndOfLaneBRunsLaneBsExitControl) {
    build(true);
    NwObj* stationExit = methodInFrame("StationExit", "print \"lane A\"\n");
    NwObj* laneBExit = methodInFrame("LaneBExit", "print \"lane B\"\n");
    ASSERT_EQ(Request("ExitCtrl").object(stationExit).assign(carrier().laneA()).getErrorNumber(),
              0u);
    ASSERT_EQ(Request("ExitCtrl").object(laneBExit).assign(carrier().laneB()).getErrorNumber(), 0u);
    EXPECT_EQ(runWith(17, {}), (Lines{"lane B @15"}));
    EXPECT_EQ(carrier().laneB().unitCount(), 1);
}

// A track of capacity 1 holds a unit on lane A until 5 s; a unit finished at place A waits for
// lane A and one finished at place B for lane B. The place that frees up goes to the lane whose
// unit has waited longer, to lane A when both waited as long.
struct ServiceCase {
    double readyForLaneA;
    double readyForLaneB;
    bool laneBServed;
};

class TwoLaneTrackServiceTest : public TwoLaneTrackModelTest,
                                public ::testing::WithParamInterface<ServiceCase> {};

TEST_P(TwoLaneTrackServiceTest, TheLastPlaceGoesToTheLaneWaitingLonger) {
    const ServiceCase& given = GetParam();
    driving = DrivingPart::makeClass(root);
    track = add<Nw2Way>("Track");
    drain = add<Drain>("Drain");
    connect(addSource("First", 1000), track);
    Place* places[2] = {add<Place>("PlaceA"), add<Place>("PlaceB")};
    const double ready[2] = {given.readyForLaneA, given.readyForLaneB};
    for (int i = 0; i < 2; ++i) {
        static_cast<SingleCarrier*>(places[i]->getCarrier())->procTime().setConstant(ready[i]);
        connect(addSource(i == 0 ? "SourceA" : "SourceB", 1000), places[i]);
        NwArc* in = connect(places[i], track);
        ASSERT_NE(in, nullptr);
        in->setEndFlag(NwArc::flipSucc, i == 1);
    }
    connect(track, drain);
    setLaneLengths(10);
    std::uint32_t error = 0;
    ASSERT_TRUE(carrier().changeCapacity(1, true, error));
    // Blocked units register with the station, which keeps them with lane A: the unit for lane
    // B goes to lane B's list once it waits.
    bool moved = false;
    run(4.5, [&] {
        MatToken* forB = places[1]->getCarrier()
                             ? MatCarrier::carrierOf(places[1])->getElement()->unitAt(0)
                             : nullptr;
        if (moved || !forB || !forB->hasRegistrations())
            return;
        forB->clearBlockingEntries();
        forB->registerAtStation(controller, &carrier().laneB());
        moved = true;
    });
    ASSERT_TRUE(moved);
    ASSERT_EQ(carrier().laneA().unitCount(), 1);
    runOn(5.5);
    EXPECT_EQ(carrier().laneB().unitCount(), given.laneBServed ? 1 : 0);
    EXPECT_EQ(carrier().laneA().unitCount(), given.laneBServed ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(WaitingTimes, TwoLaneTrackServiceTest,
                         ::testing::Values(ServiceCase{1, 3, false}, ServiceCase{3, 1, true},
                                           ServiceCase{2, 2, false}));

// As above, but a sorter behind place B waits for lane B in its unit's stead, and no unit
// waits for lane A where readyForLaneA is 0. The sorter's wait counts from when it began, as a
// unit's does.
class TwoLaneTrackSorterServiceTest : public TwoLaneTrackServiceTest {};

TEST_P(TwoLaneTrackSorterServiceTest, TheLastPlaceGoesToTheLaneWaitingLonger) {
    const ServiceCase& given = GetParam();
    driving = DrivingPart::makeClass(root);
    track = add<Nw2Way>("Track");
    drain = add<Drain>("Drain");
    connect(addSource("First", 1000), track);
    if (given.readyForLaneA > 0) {
        auto* placeA = add<Place>("PlaceA");
        static_cast<SingleCarrier*>(placeA->getCarrier())
            ->procTime()
            .setConstant(given.readyForLaneA);
        connect(addSource("SourceA", 1000), placeA);
        connect(placeA, track);
    }
    auto* placeB = add<Place>("PlaceB");
    static_cast<SingleCarrier*>(placeB->getCarrier())->procTime().setConstant(given.readyForLaneB);
    auto* sorter = add<Sorter>("Sorter");
    connect(addSource("SourceB", 1000), placeB);
    connect(placeB, sorter);
    NwArc* in = connect(sorter, track);
    ASSERT_NE(in, nullptr);
    in->setEndFlag(NwArc::flipSucc, true);
    connect(track, drain);
    setLaneLengths(10);
    std::uint32_t error = 0;
    ASSERT_TRUE(carrier().changeCapacity(1, true, error));
    run(4.5);
    const BlockingList* waiting = carrier().laneB().blockingList();
    ASSERT_TRUE(waiting && waiting->contains(sorter));
    ASSERT_EQ(carrier().laneA().unitCount(), 1);
    runOn(5.5);
    EXPECT_EQ(carrier().laneB().unitCount(), given.laneBServed ? 1 : 0);
    EXPECT_EQ(carrier().laneA().unitCount(), given.laneBServed ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(WaitingTimes, TwoLaneTrackSorterServiceTest,
                         ::testing::Values(ServiceCase{3, 1, true}, ServiceCase{1, 3, false},
                                           ServiceCase{0, 1, true}));

// Source -> Place (10 s) -> Track, whose unit drives to the end of a lane at 15 s. There the
// lane's way out is Next, another two-lane track, on the same lane letter; its entrance for
// that lane is locked until 20 s. The drain joins the track at the other point, where it is a
// successor of the track but no way out of the lane.
class LaneWayOutLockedTest : public TwoLaneTrackModelTest,
                             public ::testing::WithParamInterface<Nw2Way::Lane> {
protected:
    void SetUp() override {
        TwoLaneTrackModelTest::SetUp();
        const bool onLaneB = GetParam() == Nw2Way::laneB;
        driving = DrivingPart::makeClass(root);
        NwSource* source = addSource("Source", 1000);
        auto* place = add<Place>("Place");
        static_cast<SingleCarrier*>(place->getCarrier())->procTime().setConstant(10);
        track = add<Nw2Way>("Track");
        next = add<Nw2Way>("Next");
        drain = add<Drain>("Drain");
        connect(source, place);
        NwArc* in = connect(place, track);
        // Lane B leaves at the start point, against Next's connector into the track.
        NwArc* onward = onLaneB ? connect(next, track) : connect(track, next);
        NwArc* aside = connect(track, drain);
        ASSERT_TRUE(in && onward && aside);
        in->setEndFlag(NwArc::flipSucc, onLaneB);
        aside->setEndFlag(NwArc::flipPred, !onLaneB);
        setLaneLengths(10);
        setLaneLengths(*next, 10);
        lockNextsEntrance(true);
    }
    PE_PassiveLane& lane(Nw2Way& of) const {
        auto& lanes = static_cast<TwinCarrier&>(*of.getCarrier());
        return GetParam() == Nw2Way::laneB ? lanes.laneB() : lanes.laneA();
    }
    void lockNextsEntrance(bool locked) {
        ASSERT_EQ(Request("EntranceLocked").boolean(locked).assign(lane(*next)).getErrorNumber(),
                  0u);
    }
    MatToken* stoppedUnit() {
        run(20);
        EXPECT_EQ(lane(*track).laneUnitCount(), 1);
        return lane(*track).exitUnitAt(0);
    }

    Nw2Way* next = nullptr;
};

TEST_P(LaneWayOutLockedTest, TheUnitWaitsAtTheLanesWayOutAndDrivesOnWhenItOpens) {
    MatToken* unit = stoppedUnit();
    ASSERT_NE(unit, nullptr);
    const BlockingList* waiting = lane(*next).blockingList();
    EXPECT_TRUE(waiting && waiting->contains(unit));
    lockNextsEntrance(false);
    runOn(30);
    EXPECT_EQ(lane(*track).laneUnitCount(), 0);
    EXPECT_EQ(lane(*next).laneUnitCount(), 1);
}

TEST_P(LaneWayOutLockedTest, TheUnitDoesNotWaitAtATrackSuccessorThatIsNoWayOutOfItsLane) {
    MatToken* unit = stoppedUnit();
    ASSERT_NE(unit, nullptr);
    const BlockingList* waiting = MatCarrier::carrierOf(drain)->blockingList();
    EXPECT_FALSE(waiting && waiting->contains(unit));
}

// While the unit waits at Next, a drain is joined where the lane leaves the track; then Next
// goes: the unit drives off onto the drain instead of waiting for the track that is gone.
TEST_P(LaneWayOutLockedTest, AUnitWaitingForATrackThatGoesTakesTheLanesOtherWayOut) {
    ASSERT_NE(stoppedUnit(), nullptr);
    auto* exit = add<Drain>("Exit");
    NwArc* toExit = connect(track, exit);
    ASSERT_NE(toExit, nullptr);
    toExit->setEndFlag(NwArc::flipPred, GetParam() == Nw2Way::laneB);
    runOn(25);
    ASSERT_EQ(lane(*track).laneUnitCount(), 1) << "the new way alone wakes nobody";
    next->deleteObject();
    runOn(40);
    EXPECT_EQ(lane(*track).laneUnitCount(), 0);
    EXPECT_EQ(Request("StatNumIn").call(*exit->getCarrier()).getInteger(), 1);
}

INSTANTIATE_TEST_SUITE_P(EitherLane, LaneWayOutLockedTest,
                         ::testing::Values(Nw2Way::laneA, Nw2Way::laneB));

// Turned backwards on lane A of Reverse, a vehicle with nowhere to go drives off the lane's
// start point onto its first way out there, Siding, on lane B; Yard, the track's first
// predecessor, makes units and takes none.
TEST_F(TwoLaneTrackModelTest, AVehicleReversingOffALaneTakesTheLanesWayOut) {
    auto* truck = new Vehicle(nullptr, NwObj::modeNewClass);
    truck->setName("Truck", 11);
    ASSERT_TRUE(root->adopt(truck, false));
    auto* yard = add<NwSource>("Yard");
    yard->path().assignObject(truck);
    yard->setNumber(1);
    track = add<Nw2Way>("Reverse");
    auto* siding = add<Nw2Way>("Siding");
    setLaneLengths(10);
    setLaneLengths(*siding, 10);
    connect(yard, track);
    NwArc* toSiding = connect(track, siding);
    ASSERT_NE(toSiding, nullptr);
    toSiding->setEndFlag(NwArc::flipPred, true);
    run(4);
    MatToken* vehicle = carrier().laneA().unitAt(0);
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(Request("Backwards").boolean(true).assign(*vehicle).getErrorNumber(), 0u);
    runOn(40);
    EXPECT_EQ(carrier().laneA().laneUnitCount(), 0);
    EXPECT_EQ(siding->twinCarrier()->laneB().laneUnitCount(), 1);
    EXPECT_EQ(console.output, "");
}

} // namespace
