/*
 * Deletes units and stations and then checks what the places, carriers, reservations and frames
 * around them still hold. The tests set up units through the shared fixture, confirm the starting
 * state with ASSERT lines, delete, and compare. Deleted units are followed through the live token
 * count or through what others still point to, since their own pointers are dead by then.
 */
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/events/EventList.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/Network.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

namespace {

using StationDeletionTest = StationTest;

TEST_F(StationDeletionTest, UnitDeletedOnItsPlaceFreesItForTheUnitWaiting) {
    TestNode* from = station("From", -1);
    TestNode* full = station("Full");
    Piece* waiting = unitAt(from);
    Piece* held = unitAt(full);
    // The step at time 0 finds the place taken, so the unit lands on the blocking list. Without
    // that entry, the later deletion would have nobody to wake.
    waiting->scheduleEvent(controller, 0, MatToken::moveStepEventType, full, false);
    ASSERT_TRUE(runUntil(0));
    ASSERT_EQ(carrierOf(full).blockingList()->count(), 1u);

    held->deleteObject();
    // These checks have to come before the next run, as the waiting unit takes the place during
    // it.
    EXPECT_EQ(placeOf(full).token(), nullptr);
    EXPECT_EQ(carrierOf(full).unitCount(), 0u);
    EXPECT_EQ(Request("NumMU").call(*full).getInteger(), 0);
    EXPECT_EQ(Request("MU").call(*full).getObjectIfObject(), nullptr);
    // Deletion lets the waiting unit in through a scheduled event, not directly, so the place
    // stays empty until the run below.
    ASSERT_EQ(pendingEventsOf(waiting), 1) << "the freed place lets the waiting unit in";
    ASSERT_TRUE(runUntil(0));
    EXPECT_EQ(placeOf(full).token(), waiting);
    EXPECT_EQ(waiting->location(), full);
}

TEST_F(StationDeletionTest, DeleteMovablesDeletesTheUnitOnThePlace) {
    TestNode* node = station("Station");
    unitAt(node);
    // Taken after the unit exists and compared as a difference, so tokens that were already alive
    // do not matter.
    const std::int64_t live = MatToken::liveCount();

    EXPECT_EQ(Request("deleteMovables").call(*node).getErrorNumber(), 0u);
    EXPECT_EQ(MatToken::liveCount(), live - 1);
    EXPECT_EQ(placeOf(node).token(), nullptr);
    EXPECT_EQ(carrierOf(node).unitCount(), 0u);
    EXPECT_EQ(Request("deleteMovables").call(*node).getErrorNumber(), 0u) << "empty: nothing";
    EXPECT_EQ(MatToken::liveCount(), live - 1);
}

TEST_F(StationDeletionTest, UnitIsMarkedWithItsStationAndGoesWhenTheStationGoes) {
    TestNode* node = station("Station");
    Piece* unit = unitAt(node);
    const std::int64_t live = MatToken::liveCount();

    // A method works on the station: the deletion stops after the marks.
    node->raiseBusyCount();
    // With the busy count raised, station and unit are only flagged, so both pointers can still be
    // read below.
    node->deleteObject();
    EXPECT_TRUE(node->hasFlag(NwObj::flagDeleted));
    EXPECT_TRUE(unit->hasFlag(NwObj::flagDeleted));
    EXPECT_EQ(MatToken::liveCount(), live);
    node->lowerBusyCount();
    // The unit is destroyed here, so from now on only the count is looked at.
    node->finishDelete();
    EXPECT_EQ(MatToken::liveCount(), live - 1);
}

TEST_F(StationDeletionTest, PlaceReservedForAUnitThatIsDeletedIsReservedForNoneAnyMore) {
    TestNode* node = station("Station");
    Piece* reserved = unitAt(station("Elsewhere"));
    Piece* other = unitAt(station("Other"));
    ASSERT_EQ(Request("reservedFor").object(reserved).assign(*node).getErrorNumber(), 0u);
    ASSERT_FALSE(placeOf(node).canEnter(*other));

    // The unit stands at another station, so clearing the reservation cannot depend on it being on
    // this place.
    reserved->deleteObject();
    EXPECT_EQ(Request("reservedFor").call(*node).getObjectIfObject(), nullptr);
    EXPECT_TRUE(placeOf(node).canEnter(*other));
    EXPECT_TRUE(placeOf(node).canAccept(*other));
}

// A drain takes a unit off its place before it deletes it: the station holds it no more.
TEST_F(StationDeletionTest, UnitDeletedAtAStationOffItsPlacesLeavesTheUnitOnThePlace) {
    TestNode* node = station("Station");
    Piece* held = unitAt(node);
    Piece* gone = unitOf(part);
    units->release(gone);
    // The location names the station while its place holds another unit. Clearing the place by
    // location alone would drop the wrong one.
    gone->setLocation(node);
    const std::int64_t live = MatToken::liveCount();

    gone->deleteObject();
    EXPECT_EQ(MatToken::liveCount(), live - 1);
    EXPECT_EQ(placeOf(node).token(), held);
    EXPECT_EQ(carrierOf(node).unitCount(), 1u);
    EXPECT_EQ(held->location(), node);
}

TEST_F(StationDeletionTest, UnitDeletedInAFrameLeavesItsChildren) {
    auto* frame = new Network(nullptr, NwObj::modeDerive);
    ASSERT_TRUE(models->adopt(frame, false));
    auto* unit = static_cast<Piece*>(part->cloneObject(NwObj::modeDerive));
    unit->resetLinks();
    ASSERT_TRUE(frame->insertChild(unit, false));
    ASSERT_EQ(frame->childCount(), 1);

    unit->deleteObject();
    EXPECT_EQ(frame->childCount(), 0);
    // The name comes from the part that was cloned, because the unit itself is already deleted.
    EXPECT_EQ(frame->findChild(part->getName()), nullptr);
}

} // namespace
