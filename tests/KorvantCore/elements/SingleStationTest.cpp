/*
 * Follows units through stations of one place: who may enter, who waits, and when a waiting unit
 * is started again. A refused unit goes into the blocking list of the station's carrier and has no
 * event of its own until the place admits again, either when a unit leaves or through the place's
 * unblock event. Recovery time, cycle time and reservations each delay or refuse that admission.
 * The tests set up units and events, run to a chosen moment and then compare the place, the list
 * and the pending events. The last ones cover the members that give access to units and places.
 */
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/elements/VirtualProdElement.h"
#include "KorvantCore/events/EventList.h"
#include "KorvantCore/events/EventRecord.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

namespace {

using StationFlowTest = StationTest;

// An element of three places that counts, for a place view, the number of the place asked.
class ShelfElement : public ProdElement {
public:
    using ProdElement::ProdElement;
    // Past the third place there is no view, and that null is what makes a request for place 4
    // come back void.
    VirtualProdElement* placeEnumerator(int index) override {
        return index <= 3 ? new VirtualProdElement(*this, index) : nullptr;
    }
    // A place view sets the hint around its question to the element, so unitCount answers with the
    // number of the place asked. A view of place 2 reports 2, which shows that the views do not
    // share one place.
    void setPlaceHint(int index) override { hint = index; }
    void clearPlaceHint() override { hint = 0; }
    int unitCount() const override { return hint; }

    int hint = 0;
};

// Admission of waiting units

TEST_F(StationFlowTest, UnitWaitingAtAFullStationIsStartedFirstWhenItsUnitLeaves) {
    TestNode* from = station("From", -1);
    TestNode* full = station("Full");
    TestNode* next = station("Next");
    Piece* waiting = unitAt(from);
    Piece* leaving = unitAt(full);

    // The step at 0 finds the station full, so the unit ends up in the blocking list and loses its
    // event.
    waiting->scheduleEvent(controller, 0, MatToken::moveStepEventType, full, false);
    ASSERT_TRUE(runUntil(0));
    const BlockingList* list = carrierOf(full).blockingList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1u);
    EXPECT_EQ(list->at(0), waiting);
    EXPECT_EQ(pendingEventsOf(waiting), 0);

    // Something else is due at 5 before the unit leaves.
    tickAt(5);
    leaving->scheduleEvent(controller, 5, MatToken::moveStepEventType, next, false);
    // Searches the list for the leaving unit's step, to be sure that it is pending before the run
    // is taken on by hand.
    EventRecord* leave = nullptr;
    controller->eventList().forEachEvent([&](const EventRecord& record) {
        if (record.receiver->getOLObject() == leaving)
            leave = const_cast<EventRecord*>(&record);
    });
    ASSERT_NE(leave, nullptr);
    // Handle the tick, then the leaving unit's step.
    controller->step();
    // Stepping singly stops right after the unit has left. Running to 5 would also handle the
    // waiting unit's new event, and its place at the front could no longer be seen.
    controller->step();
    EXPECT_EQ(leaving->element(), &placeOf(next));
    EXPECT_EQ(pendingReceivers().front(), waiting) << "in front of the events of its time";
    EXPECT_EQ(controller->eventList().firstEvent()->time, 5);

    ASSERT_TRUE(runUntil(5));
    EXPECT_EQ(waiting->element(), &placeOf(full));
    EXPECT_EQ(placeOf(full).token(), waiting);
    // The entry goes when the unit has entered, and its old station is free as well.
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(placeOf(from).token(), nullptr);
}

TEST_F(StationFlowTest, PendingUnblockStaysForALaterRequestAndGivesWayToAnEarlierOne) {
    TestNode* node = station("Station");
    Piece* waiting = unitAt(station("Before"));
    waiting->registerAtStation(controller, node);
    PE_Point& place = placeOf(node);

    place.scheduleEndOfTime(10, controller);
    EventRecord* first = place.unblockEvent();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->time, 10);
    // Requests for the same time and for a later one leave the pending event alone: it is still
    // the same record, due at 10.
    place.scheduleEndOfTime(10, controller);
    place.scheduleEndOfTime(20, controller);
    EXPECT_EQ(place.unblockEvent(), first);
    EXPECT_EQ(pendingEventsOf(&place), 1);

    // 4 lies before 10, so the pending event gives way, and the count stays at one. The event is
    // fetched anew, since the pointer taken earlier need not be valid any more.
    place.scheduleEndOfTime(4, controller);
    ASSERT_NE(place.unblockEvent(), nullptr);
    EXPECT_EQ(place.unblockEvent()->time, 4);
    EXPECT_EQ(pendingEventsOf(&place), 1);
}

TEST_F(StationFlowTest, UnitThatCanNeverEnterDoesNotHoldTheClock) {
    // The place is reserved for a unit that never comes: the two waiting units are started in
    // turn and refused each time.
    TestNode* node = station("Reserved");
    Piece* first = unitAt(station("First"));
    Piece* second = unitAt(station("Second"));
    Piece* expected = unitOf(part);
    placeOf(node).setWaitingToken(expected);
    first->registerAtStation(controller, node);
    second->registerAtStation(controller, node);

    // Gives the run a moment beyond 0 to reach. If each refusal started the next waiting unit
    // without delay, the two would take turns at 0 and the clock would not get to 50.
    tickAt(50);
    placeOf(node).tryPassOn(controller, true);
    ASSERT_TRUE(runUntil(50, 200)) << "the run stays at one instant";
    EXPECT_EQ(controller->now(), 50);
    EXPECT_EQ(placeOf(node).token(), nullptr);
    // Both units were refused, but they have to stay listed, or a later change could not start
    // them.
    EXPECT_EQ(carrierOf(node).blockingList()->count(), 2u);

    // The next change admits again: the reservation goes and the first waiting unit enters.
    placeOf(node).setWaitingToken(nullptr);
    // The place is asked to admit again after the reservation has gone. In the opposite order the
    // units would be refused once more.
    placeOf(node).tryPassOn(controller, true);
    ASSERT_TRUE(runUntil(50, 200));
    EXPECT_NE(placeOf(node).token(), nullptr);
}

// A second zero-delay retry at one instant waits for a unit to enter or leave the place in
// between: the count of movements since the first decides.
TEST_F(StationFlowTest, ARetryAtTheSameInstantFollowsOnlyAMovement) {
    TestNode* node = station("Reserved");
    Piece* first = unitAt(station("First"));
    Piece* second = unitAt(station("Second"));
    Piece* third = unitAt(station("Third"));
    PE_Point& place = placeOf(node);
    place.setWaitingToken(unitOf(part));
    first->registerAtStation(controller, node);
    second->registerAtStation(controller, node);
    third->registerAtStation(controller, node);
    tickAt(50);
    ASSERT_TRUE(runUntil(50));

    place.tryPassOn(controller, true);
    ASSERT_NE(place.unblockEvent(), nullptr) << "the first retry at the instant";
    ASSERT_TRUE(runUntil(50, 200));
    // The run has used up the first retry, so an unblock event found after the next call could
    // only be a new one.
    EXPECT_EQ(place.unblockEvent(), nullptr);

    place.tryPassOn(controller, true);
    EXPECT_EQ(place.unblockEvent(), nullptr) << "nothing moved since the first";

    // Counts a movement by hand. The place is reserved, so none of the waiting units could enter
    // and cause one.
    place.countMovement();
    place.tryPassOn(controller, true);
    ASSERT_NE(place.unblockEvent(), nullptr) << "a unit moved in between";
    // The retry is due at the current instant, with no delay added.
    EXPECT_EQ(place.unblockEvent()->time, 50);
    EXPECT_TRUE(runUntil(50, 200));
}

TEST_F(StationFlowTest, UnitRegisteringTwiceIsEnteredOnceAndLeavesNoStaleEntry) {
    TestNode* node = station("Station");
    Piece* waiting = unitAt(station("Before"));
    waiting->registerAtStation(controller, node);
    waiting->registerAtStation(controller, node);
    ASSERT_EQ(carrierOf(node).blockingList()->count(), 1u);

    // The unit clears its entries from its own side, and the station's list has to lose them too.
    // A second entry would be left behind here.
    waiting->clearBlockingEntries();
    EXPECT_TRUE(carrierOf(node).blockingList()->empty());
}

// Recovery and cycle times

TEST_F(StationFlowTest, RecoveryTimeKeepsWaitingUnitsOutUntilTheUnblockEvent) {
    TestNode* node = station("Station");
    SingleCarrier& carrier = carrierOf(node);
    carrier.relaxTime().setConstant(10);
    carrier.setRelaxTimeMode(3, true);
    Piece* leaving = unitAt(node);
    Piece* waiting = unitAt(station("Before"));
    // Registered before the place becomes free, so just the recovery time can keep the unit out.
    waiting->registerAtStation(controller, node);

    leaving->scheduleEvent(controller, 5, MatToken::moveStepEventType, station("After"), false);
    ASSERT_TRUE(runUntil(5));
    EXPECT_EQ(placeOf(node).token(), nullptr);
    EXPECT_EQ(pendingEventsOf(waiting), 0) << "no entry while the recovery time runs";
    ASSERT_NE(placeOf(node).unblockEvent(), nullptr);
    // The unit leaves at 5 and the recovery takes 10, so the place opens at 15. The waiting unit
    // needs no event of its own until then.
    EXPECT_EQ(placeOf(node).unblockEvent()->time, 15);

    // Looked at just before 15, so an entry that comes too early is noticed as well.
    ASSERT_TRUE(runUntil(14.9));
    EXPECT_EQ(placeOf(node).token(), nullptr);
    ASSERT_TRUE(runUntil(15));
    EXPECT_EQ(placeOf(node).token(), waiting);
    EXPECT_EQ(waiting->entryTime(), 15);
}

struct CycleCase {
    const char* name;
    double waitFrom; // the unit asks to enter at this time
    double leaveAt;  // the station's own unit leaves then; -1 when the station is empty
    double entersAt;
};

class CycleTimeTest : public StationTest, public testing::WithParamInterface<CycleCase> {};

// With a cycle of 10, a place freed at 13 admits the unit waiting since 2 at 20. A place free
// since 3 admits the unit that comes at 13 also at 20, for the multiple at 10 passed before it
// came. A unit that comes exactly at 20 enters at once and does not wait for 30.
TEST_P(CycleTimeTest, AdmissionWaitsForTheNextMultipleOfTheCycleTime) {
    const CycleCase& c = GetParam();
    TestNode* node = station("Station");
    carrierOf(node).cycleTime().setConstant(10);
    Piece* own = c.leaveAt >= 0 ? unitAt(node) : nullptr;
    Piece* coming = unitAt(station("Before"));
    if (own)
        own->scheduleEvent(controller, c.leaveAt, MatToken::moveStepEventType, station("After"),
                           false);
    coming->scheduleEvent(controller, c.waitFrom, MatToken::moveStepEventType, node, false);

    // Half a second earlier the unit must still be outside, which rules out an entry at the moment
    // the place became free.
    ASSERT_TRUE(runUntil(c.entersAt - 0.5));
    EXPECT_NE(placeOf(node).token(), coming);
    ASSERT_TRUE(runUntil(c.entersAt));
    EXPECT_EQ(placeOf(node).token(), coming);
    EXPECT_EQ(coming->entryTime(), c.entersAt);
}

INSTANTIATE_TEST_SUITE_P(Cases, CycleTimeTest,
                         testing::Values(CycleCase{"freedWhileWaiting", 2, 13, 20},
                                         CycleCase{"freeBeforeTheUnitCame", 13, 3, 20},
                                         CycleCase{"emptyStationOnAMultiple", 20, -1, 20}),
                         ParamName<&CycleCase::name>());

// Places

TEST_F(StationFlowTest, ReservedPlaceRefusesOthersAndTakesItsUnitOnce) {
    TestNode* node = station("Station");
    PE_Point& place = placeOf(node);
    Piece* reservedFor = unitAt(station("A"));
    Piece* other = unitAt(station("B"));
    ASSERT_EQ(Request("reservedFor").object(reservedFor).assign(place).getErrorNumber(), 0u);
    EXPECT_EQ(Request("reservedFor").call(place).getObjectIfObject(), reservedFor);

    EXPECT_FALSE(place.canEnter(*other));
    EXPECT_FALSE(place.canAccept(*other));
    // The carrier has to give the same refusal as its place, since units are taken in through it.
    EXPECT_FALSE(carrierOf(node).canTakeUnit(*other, nullptr, -1));
    EXPECT_TRUE(place.canEnter(*reservedFor));
    EXPECT_TRUE(place.canAccept(*reservedFor));

    ASSERT_TRUE(carrierOf(node).takeUnitIn(*reservedFor, nullptr, -1, MatToken::transferByMove));
    EXPECT_EQ(place.token(), reservedFor);
    // The reservation is used up by the entry of its unit, so it holds for one entry.
    EXPECT_EQ(place.waitingToken(), nullptr);
    // A station is not a unit. The request is refused with an error and must not leave a
    // reservation behind.
    EXPECT_EQ(Request("reservedFor").object(node).assign(place).getErrorNumber(), 8799u);
    EXPECT_EQ(place.waitingToken(), nullptr);
}

TEST_F(StationFlowTest, DirectInsertionLeavesAtOnceNormalEntryWaitsForItsProcessingTime) {
    TestNode* inserted = station("Inserted");
    TestNode* entered = station("Entered");
    tickAt(7);
    ASSERT_TRUE(runUntil(7));
    // Put in directly at 7, the unit counts as finished at 7 and has no processing time to wait
    // for.
    Piece* direct = unitAt(inserted);
    EXPECT_EQ(direct->finishedTime(), 7);

    Piece* normal = unitAt(station("Before"));
    // A normal transfer starts the processing at 7, so the unit is unfinished and its next step is
    // due at 7 + 60 = 67.
    ASSERT_TRUE(normal->transferTo(controller, entered, nullptr, nullptr, -1, false,
                                   MatToken::transferByMove));
    EXPECT_EQ(normal->finishedTime(), -1);
    ASSERT_NE(normal->pendingEvent(), nullptr);
    EXPECT_EQ(normal->pendingEvent()->time, 67) << "the processing time of 60 s";
}

TEST_F(StationFlowTest, StationMembersGiveTheUnitsAndRefuseANonPositivePlace) {
    TestNode* node = station("Station");
    Piece* unit = unitAt(node);
    SingleCarrier& carrier = carrierOf(node);
    EXPECT_EQ(Request("MU").call(carrier).getObjectIfObject(), unit);
    // Without a number the request means the first unit. A number beyond the units gives no
    // object, whereas place 0 is an error, because places count from 1.
    EXPECT_EQ(Request("MU").integer(1).call(carrier).getObjectIfObject(), unit);
    EXPECT_EQ(Request("MU").integer(2).call(carrier).getObjectIfObject(), nullptr);
    EXPECT_EQ(Request("MUPart").call(carrier).getObjectIfObject(), unit);
    EXPECT_EQ(Request("PE").integer(0).call(carrier).getErrorNumber(), 8631u);
    EXPECT_EQ(Request("NumMU").call(*node).getInteger(), 1);
    EXPECT_TRUE(Request("Full").call(*node).getBoolean());
    EXPECT_EQ(Request("Cont").call(*node).getObjectIfObject(), unit);
}

TEST_F(StationFlowTest, EachPlaceViewIsItsOwnAndAnswersDeletedOnceItsElementIsGone) {
    TestNode* node = station("Shelf");
    SingleCarrier& carrier = carrierOf(node);
    // Replaces the carrier's element with the shelf, so that the requests below have several
    // places to ask for.
    carrier.setElement(std::make_unique<ShelfElement>(&carrier));
    // Each request is a named object that outlives the reference to its result, because both
    // results are read further down.
    Request second("PE");
    Request third("PE");
    const TransientObject& secondView = second.integer(2).call(carrier);
    const TransientObject& thirdView = third.integer(3).call(carrier);
    ASSERT_EQ(secondView.getKind(), TransientObject::kindAccess);
    ASSERT_EQ(thirdView.getKind(), TransientObject::kindAccess);
    auto* placeTwo = static_cast<TolvaneObject*>(secondView.getPointer());
    auto* placeThree = static_cast<TolvaneObject*>(thirdView.getPointer());
    EXPECT_NE(placeTwo, placeThree);
    EXPECT_EQ(Request("NumMUParts").call(*placeTwo).getInteger(), 2);
    EXPECT_EQ(Request("NumMUParts").call(*placeThree).getInteger(), 3);
    EXPECT_EQ(Request("PE").integer(4).call(carrier).getKind(), TransientObject::kindVoid);

    // The shelf is gone after this, while the two views are still in use. A view has to notice the
    // loss and answer with an error instead of asking the old element.
    carrier.setElement(std::make_unique<PE_Point>(&carrier));
    EXPECT_EQ(Request("NumMUParts").call(*placeTwo).getErrorNumber(), 8046u);
    EXPECT_EQ(Request("PE").integer(1).call(carrier).getKind(), TransientObject::kindVoid);
}

} // namespace
