// The two-place carrier of a two-lane track: the capacity its lanes share, their paths and
// members, lane B's locks and exit block list, the lane a unit enters, and its block.
#include "KorvantCore/carriers/TwinCarrier.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/DrivingPart.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

// Each test builds its own small model of tracks, reaches the carrier behind a track, and then
// works at two levels: units are put straight onto a lane with acceptAt, while attributes are read
// and set by name through Request. The fixture holds no state of its own except the unit class, so
// tests do not depend on each other's order.
class TwinCarrierTest : public ModelTest {
protected:
    // The cast is unchecked and the carrier is dereferenced without a null test, so this may only
    // be given a track whose carrier exists and is a TwinCarrier.
    static TwinCarrier& carrierOf(Nw2Way* track) {
        return static_cast<TwinCarrier&>(*track->getCarrier());
    }
    // The class of the units is made on the first call and kept; every unit is derived from it, so
    // all units of one test share one class. The unit comes back placed nowhere: the caller puts
    // it on a lane, a place or into the frame.
    MatToken* newUnit() {
        if (!driving)
            driving = DrivingPart::makeClass(root);
        return static_cast<MatToken*>(driving->cloneObject(NwObj::modeDerive));
    }
    // ASSERT_TRUE leaves only this helper, not the test that called it. A refused capacity is
    // therefore reported as a failure with its error number, but the calling test goes on with the
    // old capacity.
    static void setCapacity(TwinCarrier& carrier, std::int32_t capacity) {
        std::uint32_t error = 0;
        ASSERT_TRUE(carrier.changeCapacity(capacity, true, error)) << error;
    }
    // A failed writeTo is recorded as a failure yet does not stop the test; the text is returned
    // either way, so the checks that follow still run and can show it.
    template <class Written> static std::string textOf(Written& object) {
        KeywordTextFile file;
        return file.write([&](ObjFileWriter& writer) { EXPECT_TRUE(object.writeTo(writer)); });
    }
    // The answer is fetched through the attribute's name, so the lookup of the name on a lane is
    // tested along with the counting behind it.
    static bool entranceFree(PE_PassiveLane& lane) {
        return Request("EntranceFree").call(lane).getBoolean();
    }

    // Null until newUnit first needs it. The test framework makes a new fixture object for each
    // test, so no class is carried over from one test to the next.
    DrivingPart* driving = nullptr;
};

// These are the starting values the other tests build on: a capacity of -1 means no limit, and
// lane A is the element the carrier hands out as its own.
TEST_F(TwinCarrierTest, ANewTrackHasTwoEmptyLanesOfItsOwnUnlimitedStation) {
    auto* track = add<Nw2Way>("Track");
    TwinCarrier& carrier = carrierOf(track);
    EXPECT_EQ(carrier.capacity(), -1);
    EXPECT_TRUE(carrier.owns(MatCarrier::ownCapacity));
    EXPECT_EQ(carrier.getElement(), &carrier.laneA());
    EXPECT_FALSE(carrier.laneA().isSecondLane());
    EXPECT_TRUE(carrier.laneB().isSecondLane());
    EXPECT_EQ(carrier.laneA().carrier(), &carrier);
    EXPECT_EQ(carrier.laneB().carrier(), &carrier);
    EXPECT_TRUE(carrier.laneBFlag(TwinCarrier::entryBeginB));
    EXPECT_TRUE(carrier.laneBFlag(TwinCarrier::exitBeginB));
    EXPECT_FALSE(carrier.laneBFlag(TwinCarrier::entryShutB));
    // Lane B's entrance lock is owned although it still has its default value. A derived track
    // starts without this ownership, which is what decides later whether it follows its class and
    // whether the setting is written to a file.
    EXPECT_TRUE(carrier.ownsLaneB(TwinCarrier::ownEntryShutB));
}

// The units of both lanes take the station's places, even on a lane that holds none.
struct CapacityCase {
    // The number of places both lanes share; -1 sets no limit.
    std::int32_t capacity;
    int onLaneA;
    int onLaneB;
    // The expected answers of EntranceFree for the two lanes. In every case listed they are equal,
    // because the places are shared and not divided between the lanes.
    bool laneAFree;
    bool laneBFree;
};

class TwinCarrierCapacityTest : public TwinCarrierTest,
                                public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(TwinCarrierCapacityTest, EntranceFreeCountsTheUnitsOfBothLanes) {
    const CapacityCase& given = GetParam();
    TwinCarrier& carrier = carrierOf(add<Nw2Way>("Track"));
    // The second argument of acceptAt grows towards the exit, so the lane is filled from the exit
    // backwards: the first unit goes to 2, a second would go to 1, a third to 0. A case with more
    // units than that would ask for a negative position.
    for (int i = 0; i < given.onLaneA; ++i)
        ASSERT_TRUE(carrier.laneA().acceptAt(*newUnit(), 2 - i));
    for (int i = 0; i < given.onLaneB; ++i)
        ASSERT_TRUE(carrier.laneB().acceptAt(*newUnit(), 2 - i));
    // The capacity is set after the units are placed, so no case may name a limit below its number
    // of units: changeCapacity would refuse it and the checks would run with the unlimited
    // default.
    setCapacity(carrier, given.capacity);
    EXPECT_EQ(entranceFree(carrier.laneA()), given.laneAFree);
    EXPECT_EQ(entranceFree(carrier.laneB()), given.laneBFree);
}

// With 2 places and 1 + 1 units the station is full. With 1 place and its unit on lane A, lane B
// is empty and still not free, which is the case a count per lane would get wrong. With 3 places
// one is left, and either lane may offer it.
INSTANTIATE_TEST_SUITE_P(Places, TwinCarrierCapacityTest,
                         ::testing::Values(CapacityCase{2, 1, 1, false, false},
                                           CapacityCase{1, 1, 0, false, false},
                                           CapacityCase{3, 1, 1, true, true},
                                           CapacityCase{-1, 1, 1, true, true}));

TEST_F(TwinCarrierTest, ACapacityBelowTheUnitsOfBothLanesIsRefused) {
    TwinCarrier& carrier = carrierOf(add<Nw2Way>("Track"));
    ASSERT_TRUE(carrier.laneA().acceptAt(*newUnit(), 2));
    ASSERT_TRUE(carrier.laneB().acceptAt(*newUnit(), 2));
    std::uint32_t error = 0;
    // Each lane holds one unit, so the new limit of 1 would fit either lane alone; only the sum of
    // 2 exceeds it. A refusal must give its reason in error and leave the old capacity of -1 in
    // force.
    EXPECT_FALSE(carrier.changeCapacity(1, true, error));
    EXPECT_EQ(error, PE_Line::capacityBelowUnitsMessage);
    EXPECT_EQ(carrier.capacity(), -1);
}

// One index runs over both lanes, and within a lane it starts at the unit nearest the exit. With
// two units on lane A, indices 0 and 1 are theirs and lane B begins at 2. An index past the last
// unit or below zero gives null.
TEST_F(TwinCarrierTest, TheStationsUnitsAreThoseOfLaneAThenThoseOfLaneB) {
    TwinCarrier& carrier = carrierOf(add<Nw2Way>("Track"));
    MatToken* nearExitA = newUnit();
    MatToken* nearEntranceA = newUnit();
    MatToken* onB = newUnit();
    ASSERT_TRUE(carrier.laneA().acceptAt(*nearExitA, 2));
    ASSERT_TRUE(carrier.laneA().acceptAt(*nearEntranceA, 1));
    ASSERT_TRUE(carrier.laneB().acceptAt(*onB, 2));
    EXPECT_EQ(carrier.unitShownAt(0), nearExitA);
    EXPECT_EQ(carrier.unitShownAt(1), nearEntranceA);
    EXPECT_EQ(carrier.unitShownAt(2), onB);
    EXPECT_EQ(carrier.unitShownAt(3), nullptr);
    EXPECT_EQ(carrier.unitShownAt(-1), nullptr);
}

TEST_F(TwinCarrierTest, AFinishedUnitFirstToLeaveEitherLaneMakesTheStationReady) {
    TwinCarrier& carrier = carrierOf(add<Nw2Way>("Track"));
    MatToken* onB = newUnit();
    ASSERT_TRUE(carrier.laneB().acceptAt(*onB, 2));
    EXPECT_FALSE(carrier.readyToRelease());
    // Until a finishing time is set the unit counts as unfinished, so the same unit in the same
    // position gives first false and then true.
    onB->setFinishedTime(0);
    EXPECT_TRUE(carrier.readyToRelease()) << "lane B's first unit has finished";
    MatToken* onA = newUnit();
    // Lane A is the carrier's own element, so a check that looked at it first and stopped there
    // would now answer false. One finished first unit on either lane is enough.
    ASSERT_TRUE(carrier.laneA().acceptAt(*onA, 2));
    EXPECT_TRUE(carrier.readyToRelease()) << "an unfinished unit on lane A changes nothing";
}

TEST_F(TwinCarrierTest, ALaneIsNamedByTheTrackAndItsLetter) {
    auto* track = add<Nw2Way>("Track");
    const std::string path = track->getPath().value_or("");
    // An absent path has become an empty string by now. Stopping here keeps the comparisons below
    // from being made against a bare ".A" and ".B".
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(carrierOf(track).laneA().getPath(), path + ".A");
    EXPECT_EQ(carrierOf(track).laneB().getPath(), path + ".B");
}

// Lane A's exit block list is the station's, lane B's the carrier's.
TEST_F(TwinCarrierTest, EachLaneListsItsOwnExitBlockList) {
    TwinCarrier& carrier = carrierOf(add<Nw2Way>("Track"));
    MatToken* onA = newUnit();
    MatToken* onB = newUnit();
    ASSERT_TRUE(carrier.laneA().acceptAt(*onA, 2));
    ASSERT_TRUE(carrier.laneB().acceptAt(*onB, 2));
    EXPECT_EQ(carrier.laneA().addToExitBlockList(*onA), 0);
    EXPECT_EQ(carrier.laneB().addToExitBlockList(*onB), 0);
    // Both lists are read from the same carrier through different methods, and each must hold its
    // own lane's unit and not the other's.
    EXPECT_EQ(carrier.exitBlockedUnits(), std::vector<MatToken*>{onA});
    EXPECT_EQ(carrier.laneBExitBlocked(), std::vector<MatToken*>{onB});
    for (auto [lane, unit] : {std::pair{&carrier.laneA(), onA}, std::pair{&carrier.laneB(), onB}}) {
        // The request is a named object because call returns a reference that the following lines
        // still read; a temporary request would already be gone by then.
        Request request("exitBlockList");
        const TransientObject& listed = request.call(*lane);
        // This has to stop the test on a wrong count, since the next line takes element 0 of the
        // raw block without any bounds check of its own.
        ASSERT_EQ(listed.elementCount(), 1) << lane->getPath().value_or("");
        EXPECT_EQ(static_cast<const PathVar*>(listed.elementBlock())[0].linkedObject(), unit)
            << lane->getPath().value_or("");
    }
}

TEST_F(TwinCarrierTest, OpeningLaneBsExitStartsEveryUnitOfItsList) {
    auto* track = add<Nw2Way>("Track");
    TwinCarrier& carrier = carrierOf(track);
    // The tests in which waiting units are to be started run the model first; those that only look
    // at the lists do without it.
    run(1);
    MatToken* first = newUnit();
    MatToken* second = newUnit();
    ASSERT_TRUE(carrier.laneB().acceptAt(*first, 2));
    ASSERT_TRUE(carrier.laneB().acceptAt(*second, 1));
    // The lock is set through lane B's attribute and must reach lane B alone. The units are then
    // listed by hand, as locking an exit does not by itself put anybody on the list.
    ASSERT_EQ(Request("ExitLocked").boolean(true).assign(carrier.laneB()).getErrorNumber(), 0u);
    EXPECT_TRUE(carrier.laneB().isExitLocked());
    EXPECT_FALSE(carrier.laneA().isExitLocked());
    carrier.laneB().addToExitBlockList(*first);
    carrier.laneB().addToExitBlockList(*second);
    ASSERT_EQ(Request("ExitLocked").boolean(false).assign(carrier.laneB()).getErrorNumber(), 0u);
    // Two units were listed, so an empty list shows that opening the exit deals with the whole
    // list and does not stop after the first unit.
    EXPECT_TRUE(carrier.laneBExitBlocked().empty());
    EXPECT_TRUE(carrier.ownsLaneB(TwinCarrier::ownExitShutB));
}

// An exit opened while the track stands starts nobody; the units waiting at either lane's exit
// start once the track goes on.
TEST_F(TwinCarrierTest, GoingOnAfterAStopStartsTheUnitsAtTheExitsOfBothLanes) {
    auto* track = add<Nw2Way>("Track");
    TwinCarrier& carrier = carrierOf(track);
    run(1);
    MatToken* onA = newUnit();
    MatToken* onB = newUnit();
    ASSERT_TRUE(carrier.laneA().acceptAt(*onA, 2));
    ASSERT_TRUE(carrier.laneB().acceptAt(*onB, 2));
    for (PE_PassiveLane* lane : {&carrier.laneA(), &carrier.laneB()})
        ASSERT_EQ(Request("ExitLocked").boolean(true).assign(*lane).getErrorNumber(), 0u);
    carrier.laneA().addToExitBlockList(*onA);
    carrier.laneB().addToExitBlockList(*onB);
    // The stop must come before the exits are opened. Opening lane B's exit on a running track
    // empties its list at once, and then nothing would be left for the end of the stop to start.
    ASSERT_EQ(Request("Stopped").boolean(true).assign(*track).getErrorNumber(), 0u);
    for (PE_PassiveLane* lane : {&carrier.laneA(), &carrier.laneB()})
        ASSERT_EQ(Request("ExitLocked").boolean(false).assign(*lane).getErrorNumber(), 0u);
    EXPECT_EQ(carrier.exitBlockedUnits(), std::vector<MatToken*>{onA}) << "the track stands";
    EXPECT_EQ(carrier.laneBExitBlocked(), std::vector<MatToken*>{onB}) << "the track stands";

    // Both exits are already open here, so no lock changes any more; ending the stop must by
    // itself look at the lists of both lanes.
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*track).getErrorNumber(), 0u);
    EXPECT_TRUE(carrier.exitBlockedUnits().empty());
    EXPECT_TRUE(carrier.laneBExitBlocked().empty());
}

TEST_F(TwinCarrierTest, TheStationsLocksAreSetOnBothLanesAndCannotBeRead) {
    auto* track = add<Nw2Way>("Track");
    TwinCarrier& carrier = carrierOf(track);
    Request reading("EntranceLocked");
    // Reading on the station gives an error object and not a boolean, so its kind is checked
    // before its text is read. The same attribute can be read on each lane, as shown further down.
    const TransientObject& read = reading.call(carrier);
    ASSERT_EQ(read.getKind(), TransientObject::kindError);
    EXPECT_STREQ(read.getErrorText(),
                 "The attribute 'EntranceLocked' can only be set, but not be read.");
    // One assignment to the station lands in two stores: the carrier's general flag, which is lane
    // A's lock, and the separate flag for lane B. Each lane's attribute then reads its own store.
    Request("EntranceLocked").boolean(true).assign(carrier);
    EXPECT_TRUE(carrier.hasFlag(MatCarrier::entranceLocked));
    EXPECT_TRUE(carrier.laneBFlag(TwinCarrier::entryShutB));
    EXPECT_TRUE(Request("EntranceLocked").call(carrier.laneA()).getBoolean());
    EXPECT_TRUE(Request("EntranceLocked").call(carrier.laneB()).getBoolean());
    // A locked lane takes no unit.
    auto* unit = static_cast<MatToken*>(newUnit());
    // A new unit is nowhere in the model, so it is given a place in the frame before the lane is
    // asked about it.
    frame->insertChild(unit, false);
    EXPECT_FALSE(carrier.laneB().canEnter(*unit));
}

TEST_F(TwinCarrierTest, ALaneBLockThatADerivedTrackOwnsDoesNotFollowItsClass) {
    auto* track = add<Nw2Way>("Track");
    auto* following = static_cast<Nw2Way*>(track->cloneObject(NwObj::modeDerive));
    place(following, "Following");
    auto* keeping = static_cast<Nw2Way*>(track->cloneObject(NwObj::modeDerive));
    place(keeping, "Keeping");
    // Both derived tracks start out inheriting the lock. Without this check the test could pass
    // because of an ownership that was there from the start, not because of the assignment below.
    ASSERT_FALSE(carrierOf(keeping).ownsLaneB(TwinCarrier::ownEntryShutB));
    // The value assigned is the one already inherited; the assignment alone makes the lock the
    // track's own. When the class then changes to locked, Following goes from false to true while
    // Keeping stays at false.
    Request("EntranceLocked").boolean(false).assign(carrierOf(keeping).laneB());
    Request("EntranceLocked").boolean(true).assign(carrierOf(track).laneB());
    EXPECT_TRUE(carrierOf(following).laneBFlag(TwinCarrier::entryShutB));
    EXPECT_FALSE(carrierOf(keeping).laneBFlag(TwinCarrier::entryShutB));
}

// The lane a unit enters: the lane it comes from, turned over by a connector whose ends are
// flipped differently; naming no connector, the first one that leaves where it drives.
struct LaneChoiceCase {
    bool fromLaneB;
    bool flipPred;
    bool flipSucc;
    // When false, laneFor gets a null connector and must find the way in from where the unit
    // stands.
    bool connectorGiven;
    bool entersLaneB;
};

// In all the cases listed the outcome follows one rule: each end flag that is set turns the lane
// over once, so two set flags cancel out and the unit stays on the lane it came from.
class TwinCarrierLaneChoiceTest : public TwinCarrierTest,
                                  public ::testing::WithParamInterface<LaneChoiceCase> {};

TEST_P(TwinCarrierLaneChoiceTest, TheFlipFlagsOfTheWayInChooseTheLane) {
    const LaneChoiceCase& given = GetParam();
    auto* first = add<Nw2Way>("First");
    auto* second = add<Nw2Way>("Second");
    NwArc* arc = connect(first, second);
    ASSERT_NE(arc, nullptr);
    // The flags are set once the connector exists and before laneFor is called, which works the
    // lane out from them. The flag for the predecessor end tells at which point of First the
    // connector leaves, the other at which point of Second it arrives.
    arc->setEndFlag(NwArc::flipPred, given.flipPred);
    arc->setEndFlag(NwArc::flipSucc, given.flipSucc);
    MatToken* unit = newUnit();
    TwinCarrier& from = carrierOf(first);
    ASSERT_TRUE((given.fromLaneB ? from.laneB() : from.laneA()).acceptAt(*unit, 2));
    const PE_PassiveLane& chosen =
        carrierOf(second).laneFor(unit, given.connectorGiven ? arc : nullptr, true);
    EXPECT_EQ(chosen.isSecondLane(), given.entersLaneB);
}

// Traced for the third case: the unit comes from lane B, the flags are false and true, the ends
// differ, so it is turned over and enters lane A. Without a connector given, the lane B cases all
// set flipPred, because only then does the connector leave First at the point where lane B drives
// out.
INSTANTIATE_TEST_SUITE_P(
    Ways, TwinCarrierLaneChoiceTest,
    ::testing::Values(LaneChoiceCase{false, false, false, true, false},
                      LaneChoiceCase{true, false, false, true, true},
                      LaneChoiceCase{true, false, true, true, false},
                      LaneChoiceCase{false, false, true, true, true},
                      LaneChoiceCase{false, true, true, true, false},
                      // Lane A leaves at the end point, lane B at the start point.
                      LaneChoiceCase{false, false, false, false, false},
                      LaneChoiceCase{false, false, true, false, true},
                      LaneChoiceCase{true, true, false, false, false},
                      LaneChoiceCase{true, true, true, false, true}));

TEST_F(TwinCarrierTest, AUnitFromAPlaceTakesTheLaneOfTheEndItArrivesAt) {
    auto* from = add<Place>("Place");
    auto* track = add<Nw2Way>("Track");
    NwArc* arc = connect(from, track);
    ASSERT_NE(arc, nullptr);
    MatToken* unit = newUnit();
    // The unit must really stand on the place, since laneFor is called with a null connector and
    // has only the unit's position to find the way in.
    ASSERT_TRUE(from->getCarrier() && MatCarrier::carrierOf(from)->getElement()->accept(*unit));
    EXPECT_FALSE(carrierOf(track).laneFor(unit, nullptr, true).isSecondLane());
    // A place has no second lane to come from, so this flag alone decides. The unit has not moved
    // between the two calls; the different answer shows that the flag is read anew each time.
    arc->setEndFlag(NwArc::flipSucc, true);
    EXPECT_TRUE(carrierOf(track).laneFor(unit, nullptr, true).isSecondLane());
}

// A unit announced over a connector waits in the list of the lane it will drive onto, so that
// lane B's waiting units are served by lane B.
TEST_F(TwinCarrierTest, AnArrivingUnitWaitsInTheListOfTheLaneItsConnectorLeadsTo) {
    // Each round builds a place and a track under names of their own, so that a list filled in the
    // first round cannot satisfy or spoil the checks of the second.
    for (bool flipped : {false, true}) {
        auto* from = add<Place>(flipped ? "FlippedPlace" : "Place");
        auto* track = add<Nw2Way>(flipped ? "FlippedTrack" : "Track");
        NwArc* arc = connect(from, track);
        ASSERT_NE(arc, nullptr);
        arc->setEndFlag(NwArc::flipSucc, flipped);
        MatToken* unit = newUnit();
        ASSERT_TRUE(MatCarrier::carrierOf(from)->getElement()->accept(*unit));
        TwinCarrier& carrier = carrierOf(track);
        PE_PassiveLane& waitsOn = flipped ? carrier.laneB() : carrier.laneA();
        PE_PassiveLane& other = flipped ? carrier.laneA() : carrier.laneB();
        // Announcing is repeatable: the second call also succeeds but must not add a second entry,
        // or the unit would be served twice.
        for (int announced = 0; announced < 2; ++announced)
            EXPECT_TRUE(track->registerArrivingUnit(nullptr, *unit, from, arc, false));
        // A lane may have no list at all, so the pointer is checked before it is used. For the
        // other lane a missing list is as good as one without the unit.
        ASSERT_NE(waitsOn.blockingList(), nullptr) << flipped;
        EXPECT_TRUE(waitsOn.blockingList()->contains(unit)) << flipped;
        EXPECT_EQ(waitsOn.blockingList()->count(), 1u) << "announced twice, listed once";
        EXPECT_TRUE(!other.blockingList() || !other.blockingList()->contains(unit)) << flipped;
    }
}

TEST_F(TwinCarrierTest, UnblockStartsAUnitWaitingForTheLaneAndNoOther) {
    auto* from = add<Place>("Place");
    auto* track = add<Nw2Way>("Track");
    NwArc* arc = connect(from, track);
    ASSERT_NE(arc, nullptr);
    arc->setEndFlag(NwArc::flipSucc, true);
    run(1);
    MatToken* waiting = newUnit();
    MatToken* idle = newUnit();
    ASSERT_TRUE(MatCarrier::carrierOf(from)->getElement()->accept(*waiting));
    ASSERT_TRUE(MatCarrier::carrierOf(add<Place>("Elsewhere"))->getElement()->accept(*idle));
    ASSERT_TRUE(track->registerArrivingUnit(nullptr, *waiting, from, arc, false));
    PE_PassiveLane& laneB = carrierOf(track).laneB();
    // Tells whether the unit's pending event was sent by lane B. A unit may have no pending event
    // and an event may have no sender, and both count as no. The sender is a link, so it is the
    // object behind it that is compared with the lane.
    auto sentByLane = [&](const MatToken* unit) {
        const EventRecord* pending = unit->pendingEvent();
        return pending && pending->sender && pending->sender->getOLObject() == &laneB;
    };
    // Having been announced must not already have produced such an event; otherwise the check
    // after unblock would prove nothing.
    ASSERT_FALSE(sentByLane(waiting));
    ASSERT_FALSE(sentByLane(idle));

    // A unit that waits nowhere is a valid argument: the call reports no error and does nothing.
    // Only an object of the wrong kind, such as the connector below, is answered with an error
    // number.
    EXPECT_EQ(Request("unblock").object(idle).call(laneB).getErrorNumber(), 0u);
    EXPECT_FALSE(sentByLane(idle)) << "a unit waiting nowhere is left alone";
    EXPECT_EQ(Request("unblock").object(waiting).call(laneB).getErrorNumber(), 0u);
    EXPECT_TRUE(sentByLane(waiting)) << "the waiting unit moves onto the lane";
    EXPECT_EQ(Request("unblock").object(arc).call(laneB).getErrorNumber(),
              PE_PassiveLane::invalidArgumentMessage)
        << "a connector is no node";
}

// A track that takes another's values takes them lane by lane: lane A's lock is the station's,
// lane B's the carrier's, and each lane has backward controls of its own.
TEST_F(TwinCarrierTest, ATrackTakingAnothersValuesTakesThoseOfEachLane) {
    auto* track = add<Nw2Way>("Track");
    auto* other = add<Nw2Way>("Other");
    TwinCarrier& theirs = carrierOf(other);
    // The three settings chosen live in three different stores, and each has a counterpart on the
    // other lane or the other end that is left alone. If copying mixed up two stores, one of the
    // checks for false below would fail.
    theirs.setLaneBFlag(TwinCarrier::exitShutB, true);
    ASSERT_EQ(Request("EntranceLocked").boolean(true).assign(theirs.laneA()).getErrorNumber(), 0u);
    ASSERT_EQ(Request("BwEntranceCtrlFront").boolean(true).assign(theirs.laneB()).getErrorNumber(),
              0u);
    // The table comes from the track that receives the values and has to stay alive during the
    // copying, which gets it by reference.
    std::unique_ptr<MemberList> listed = track->memberTable();
    track->copyMemberValuesFrom(other, *listed, true);
    TwinCarrier& mine = carrierOf(track);
    EXPECT_TRUE(mine.laneBFlag(TwinCarrier::exitShutB));
    EXPECT_FALSE(mine.laneBFlag(TwinCarrier::entryShutB));
    EXPECT_TRUE(mine.hasFlag(MatCarrier::entranceLocked));
    EXPECT_FALSE(mine.hasFlag(MatCarrier::exitLocked));
    EXPECT_TRUE(mine.laneB().hasLineFlag(PE_Line::bwEntryBegin));
    EXPECT_FALSE(mine.laneA().hasLineFlag(PE_Line::bwEntryBegin));
}

// A track given a more distant origin keeps, as its own, what the skipped origin set.
TEST_F(TwinCarrierTest, ALaneKeepsWhatASkippedOriginSet) {
    // The chain is Track, Middle, Lowest. Middle sets two values that Lowest merely inherits; when
    // Lowest then takes its values from Track, Middle drops out of between, and with it the source
    // of those values.
    auto* track = add<Nw2Way>("Track");
    auto* middle = static_cast<Nw2Way*>(track->cloneObject(NwObj::modeDerive));
    place(middle, "Middle");
    auto* lowest = static_cast<Nw2Way*>(middle->cloneObject(NwObj::modeDerive));
    place(lowest, "Lowest");
    ASSERT_EQ(
        Request("ExitLocked").boolean(true).assign(carrierOf(middle).laneB()).getErrorNumber(), 0u);
    ASSERT_EQ(
        Request("BwExitCtrlRear").boolean(false).assign(carrierOf(middle).laneA()).getErrorNumber(),
        0u);
    TwinCarrier& kept = carrierOf(lowest);
    // Lowest shows the value but does not own it. Both must hold beforehand, so that the ownership
    // found after the copying can only come from the copying.
    ASSERT_TRUE(kept.laneBFlag(TwinCarrier::exitShutB));
    ASSERT_FALSE(kept.ownsLaneB(TwinCarrier::ownExitShutB));
    std::unique_ptr<MemberList> listed = lowest->memberTable();
    lowest->copyMemberValuesFrom(track, *listed, false);
    EXPECT_TRUE(kept.laneBFlag(TwinCarrier::exitShutB));
    EXPECT_TRUE(kept.ownsLaneB(TwinCarrier::ownExitShutB));
    // The kept value is false here and true for lane B's lock. Keeping a setting thus depends on
    // whether the skipped origin set it, not on what it was set to.
    EXPECT_TRUE(kept.laneA().hasLineFlag(PE_Line::ownBwExitEnd));
    EXPECT_FALSE(kept.laneA().hasLineFlag(PE_Line::bwExitEnd));
    EXPECT_FALSE(kept.ownsLaneB(TwinCarrier::ownEntryShutB)) << "nothing set in between";
}

TEST_F(TwinCarrierTest, ATrackTakingAnothersPlaceTakesTheLinksToItsLanes) {
    auto* old = add<Nw2Way>("Old");
    auto* replacing = add<Nw2Way>("New");
    // The links are fetched before the exchange, because the test is about links others already
    // hold: the same link objects must lead to the new track's lanes and carrier afterwards, lane
    // A to lane A and lane B to lane B.
    ObjLink* toLaneA = carrierOf(old).laneA().getObjLink();
    ObjLink* toLaneB = carrierOf(old).laneB().getObjLink();
    ObjLink* toCarrier = carrierOf(old).getObjLink();
    replacing->stealObjLinksFrom(old);
    EXPECT_EQ(toLaneA->getOLObject(), &carrierOf(replacing).laneA());
    EXPECT_EQ(toLaneB->getOLObject(), &carrierOf(replacing).laneB());
    EXPECT_EQ(toCarrier->getOLObject(), &carrierOf(replacing));
    // Each link fetched with getObjLink above is let go once, after its last use.
    for (ObjLink* link : {toLaneA, toLaneB, toCarrier})
        link->forgetIt();
}

// At the end point After, a two-lane track, and a drain; Before joins the start point.
TEST_F(TwinCarrierTest, AUnitAnnouncedAtTheExitWaitsAtTheNeighboursItMayDriveOnto) {
    auto* track = add<Nw2Way>("Track");
    auto* before = add<Nw2Way>("Before");
    auto* after = add<Nw2Way>("After");
    auto* drain = add<Drain>("Drain");
    for (auto [from, to] :
         {std::pair<NwObj*, NwObj*>{before, track}, {track, after}, {track, drain}})
        ASSERT_NE(connect(from, to), nullptr);
    // Looks at both lanes, since it only matters here at which track the unit waits, not on which
    // lane. A lane without a list is passed over.
    auto waitsAt = [](Nw2Way* node, const MatToken* unit) {
        const TwinCarrier& carrier = carrierOf(node);
        for (PE_PassiveLane* lane : {&carrier.laneA(), &carrier.laneB()})
            if (const BlockingList* list = lane->blockingList(); list && list->contains(unit))
                return true;
        return false;
    };
    auto waitsAtDrain = [&](const MatToken* unit) {
        const BlockingList* list = MatCarrier::carrierOf(drain)->blockingList();
        return list && list->contains(unit);
    };
    MatToken* drivingOn = newUnit();
    ASSERT_TRUE(carrierOf(track).laneA().acceptAt(*drivingOn, 2));
    // The third argument says whether the unit drives on or reverses, the fourth which lane it is
    // on. Together they give the end it leaves at, and it is then listed at every neighbour there
    // that it may enter, here at two of them.
    EXPECT_TRUE(track->announceAtExit(nullptr, *drivingOn, true, Nw2Way::laneA));
    EXPECT_TRUE(waitsAt(after, drivingOn));
    EXPECT_TRUE(waitsAtDrain(drivingOn));
    EXPECT_FALSE(waitsAt(before, drivingOn)) << "Before joins the other end";
    // Lane B reversing leaves at the end point too, but drives against the drain's connector.
    MatToken* reversing = newUnit();
    ASSERT_TRUE(carrierOf(track).laneB().acceptAt(*reversing, 2));
    EXPECT_TRUE(track->announceAtExit(nullptr, *reversing, false, Nw2Way::laneB));
    EXPECT_TRUE(waitsAt(after, reversing));
    EXPECT_FALSE(waitsAtDrain(reversing));
    EXPECT_FALSE(waitsAt(before, reversing));
    // Driving on, lane B leaves at the start point: over Before's connector, against it.
    MatToken* back = newUnit();
    // The reversing unit still stands at 2 on this lane, so this one is placed behind it at 1.
    ASSERT_TRUE(carrierOf(track).laneB().acceptAt(*back, 1));
    EXPECT_TRUE(track->announceAtExit(nullptr, *back, true, Nw2Way::laneB));
    EXPECT_TRUE(waitsAt(before, back));
    EXPECT_FALSE(waitsAt(after, back));
}

// Inside a frame, a track reached from Outside through the frame's entrance: a unit reversing
// on its lane A back towards the entrance waits at Outside, on lane A.
TEST_F(TwinCarrierTest, AUnitAnnouncedBackThroughAnEntranceWaitsOnTheTrackBeforeIt) {
    auto* outside = add<Nw2Way>("Outside");
    auto* cell = add<Network>("Cell");
    auto* entrance = new Interface(nullptr, NwObj::modeDerive);
    entrance->setName("Entrance", 4);
    ASSERT_TRUE(cell->insertChild(entrance, false));
    auto* inside = new Nw2Way(nullptr, NwObj::modeDerive);
    inside->setName("Inside", 4);
    ASSERT_TRUE(cell->insertChild(inside, false));
    // The way in consists of two connectors with the entrance between them. The announcement has
    // to follow both backwards to get from Inside to Outside, and as neither has a flipped end,
    // the unit stays on lane A.
    ASSERT_NE(connect(outside, entrance), nullptr);
    ASSERT_NE(connect(entrance, inside), nullptr);
    MatToken* unit = newUnit();
    ASSERT_TRUE(carrierOf(inside).laneA().acceptAt(*unit, 1));
    EXPECT_TRUE(inside->announceAtExit(nullptr, *unit, false, Nw2Way::laneA));
    const BlockingList* waiting = carrierOf(outside).laneA().blockingList();
    EXPECT_TRUE(waiting && waiting->contains(unit));
}

// Lane B's own settings go into the carrier's block behind the station's keys and come back.
TEST_F(TwinCarrierTest, LaneBsOwnSettingsAreWrittenAndReadBack) {
    auto* track = add<Nw2Way>("Track");
    TwinCarrier& carrier = carrierOf(track);
    // One lock and one entrance control are changed from their defaults, so that what is read back
    // cannot be mistaken for the values a fresh track has anyway.
    carrier.setLaneBFlag(TwinCarrier::exitShutB, true);
    carrier.setLaneBFlag(TwinCarrier::entryEndB, true);
    const std::string written = textOf(carrier);
    // The line breaks around a key make the search match a whole line, value included. A setting
    // that still has its default, such as entryShutB False, is written as well, because a new
    // track owns it.
    for (const char* key : {"twin_carr {", "\nentryShutB False\n", "\nexitShutB True\n",
                            "\nentryEndB True\n", "\nexitControlOnceB False\n", "\nctrlEntryB "})
        EXPECT_NE(written.find(key), std::string::npos) << key << " in\n" << written;
    // Lane A's block and lane B's.
    const std::size_t firstLane = written.find("pe_passivelane {");
    ASSERT_NE(firstLane, std::string::npos) << written;
    EXPECT_NE(written.find("pe_passivelane {", firstLane + 1), std::string::npos) << written;
    const std::string text = reload();
    // The track is looked up again by name after the reload, and the earlier pointers are not used
    // any more. Comparing the text of the carrier read back with the first text also covers
    // settings not checked one by one.
    auto* read = dynamic_cast<Nw2Way*>(frame->findChild("Track"));
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->twinCarrier(), nullptr) << text;
    EXPECT_TRUE(read->twinCarrier()->laneBFlag(TwinCarrier::exitShutB));
    EXPECT_TRUE(read->twinCarrier()->laneBFlag(TwinCarrier::entryEndB));
    EXPECT_EQ(textOf(*read->twinCarrier()), written);
}

TEST_F(TwinCarrierTest, ADerivedTrackInheritingLaneBsSettingsWritesNoneOfThem) {
    auto* track = add<Nw2Way>("Track");
    auto* derived = static_cast<Nw2Way*>(track->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    const std::string written = textOf(carrierOf(derived));
    // The names are searched for without line breaks or values, so a key fails the test wherever
    // it turns up and whatever its value. Settings written here would come back as the derived
    // track's own and no longer follow its class.
    for (const char* key : {"entryShutB", "exitShutB", "entryBeginB", "entryEndB", "exitBeginB",
                            "exitEndB", "exitControlOnceB", "ctrlEntryB", "ctrlExitB", "ctrlPullB"})
        EXPECT_EQ(written.find(key), std::string::npos) << key << " in\n" << written;
}

} // namespace
