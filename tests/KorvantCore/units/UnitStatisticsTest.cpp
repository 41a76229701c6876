/*
 * Checks the time records of units: when a record is made, which state and station category a span
 * of time is booked to, and how records are reset, copied, added and turned into table rows. A
 * booking takes the span from the record's last time to the given time and moves the last time on.
 * The event controllers here stand at 0, so the tests put starts and creation times in the past
 * with negative numbers. A unit's record is made on demand, and a unit that is deleted passes its
 * times on to its class. The later tests sum a class with its derived class and their units.
 */
#include "KorvantCore/units/UnitStatistics.h"

#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/units/StatParams.h"
#include "tests/KorvantCore/carriers/CarrierTestSupport.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using UnitStatisticsTest = UnitTest;

// A station node whose carrier is of the category, with an element that answers as it does.
class StationOfCategory : public TestNode {
public:
    // Links carrier and element in both directions, because a unit reaches its station through the
    // element while the carrier needs to know its element too. The category given here is the one
    // the unit's time is booked to.
    explicit StationOfCategory(int category) : TestNode("Station") {
        setCarrier(std::make_unique<TestStationCarrier>(*this, nullptr, modeNewClass));
        carrier().setResourceType(static_cast<std::uint8_t>(category), true);
        element.setCarrier(&carrier());
        carrier().element = &element;
    }

    // The cast holds because the constructor has set a carrier of this type.
    TestStationCarrier& carrier() const { return static_cast<TestStationCarrier&>(*getCarrier()); }

    TestElement element;
};

TEST_F(UnitStatisticsTest, UnitCreatedAndDeletedAtOnceBooksNothing) {
    auto* controller = new EventCtl(0);
    units->adopt(controller, false);
    Piece* part = pieceClass("Part");
    // A value other than 0 shows that deleting the unit adds to the class's life time and does not
    // overwrite it: 7 plus a life of 0 stays 7.
    part->statistics()->lifeTime = 7;
    Piece* unit = unitOf(part);
    unit->deleteObject();
    const UnitStatistics& sums = *part->statistics();
    // The deletion is counted even though the unit lived for no time at all.
    EXPECT_EQ(sums.noOfDestructions, 1);
    EXPECT_EQ(sums.lifeTime, 7);
    // Categories are numbered from 1, so the loop includes the count itself.
    for (int category = 1; category <= UnitStatistics::categoryCount; ++category) {
        const UnitStatistics::Times& t = sums.of(category);
        EXPECT_EQ(t.wait + t.work + t.fault + t.stopped + t.pause + t.setUp, 0);
    }
    EXPECT_EQ(sums.coverage, 0);
}

// A deferred record is made once, with the start it was deferred from, and goes with the
// statistics; switched on again, the unit defers a fresh one.
TEST_F(UnitStatisticsTest, ADeferredRecordIsMadeFromItsStartAndGoesWhenStatisticsGoOff) {
    Piece* unit = unitOf(pieceClass("Part"));
    // Switches nothing off: the unit keeps statistics from 4.5 on, but the record is not made
    // until someone asks for it.
    unit->deferStatistics(4.5);
    ASSERT_TRUE(unit->statisticsOn());
    // This getter only looks, while statistics() makes a deferred record. Calling the latter here
    // would spoil the check.
    EXPECT_EQ(unit->madeStatistics(), nullptr);
    EXPECT_EQ(unit->statisticsStart(), 4.5);
    UnitStatistics* made = unit->statistics();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->start, 4.5);
    EXPECT_EQ(unit->madeStatistics(), made);
    EXPECT_EQ(unit->statisticsStart(), 4.5);
    EXPECT_EQ(unit->statistics(), made) << "made once";

    // Switching off discards the record, so the pointer held in made must not be followed after
    // this.
    unit->toggleStatistics();
    EXPECT_FALSE(unit->statisticsOn());
    EXPECT_EQ(unit->madeStatistics(), nullptr);
    EXPECT_EQ(unit->statistics(), nullptr);
    EXPECT_EQ(unit->statisticsStart(), 0);

    unit->toggleStatistics();
    EXPECT_TRUE(unit->statisticsOn());
    EXPECT_EQ(unit->madeStatistics(), nullptr) << "deferred again";
    ASSERT_NE(unit->statistics(), nullptr);
    // The new deferral does not remember the old start of 4.5. The unit has no controller to take
    // a time from, and the start is 0.
    EXPECT_EQ(unit->statistics()->start, 0);
    unit->deleteObject();
}

// A made record books at any time. A deferred one books once the time has moved on from its
// start or when the unit was made before it; asked at its start at the unit's creation, its
// times, coverage and life time would stay 0, and it is neither booked nor made.
TEST_F(UnitStatisticsTest, ARecordBooksUnlessDeferredFromTheUnitsCreationAndAskedThen) {
    auto* controller = new EventCtl(0);
    units->adopt(controller, false);
    Piece* part = pieceClass("Part");
    struct Case {
        const char* name;
        double start; // -1: statistics off
        bool made;
        double creation;
        double now;
        bool books;
    };
    // For a deferred record it is enough that now is later than the start or that the creation is
    // earlier. With start 3, creation 0 and now 3 no time has passed since the start, yet the unit
    // is older than it and books; with all three at 0 it does not.
    const Case cases[] = {
        {"off", -1, false, 0, 0, false},
        {"off, later", -1, false, 0, 3, false},
        {"deferred, asked at its start at the creation", 0, false, 0, 0, false},
        {"deferred, asked later", 0, false, 0, 3, true},
        {"deferred, the unit made before its start", 0, false, -5, 0, true},
        {"deferred from later than the creation", 3, false, 0, 3, true},
        {"made, asked at its start at the creation", 0, true, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Piece* unit = unitOf(part);
        unit->setCreationTime(c.creation);
        if (c.start < 0) {
            // Toggling flips the state, so a unit that is already off must be left alone.
            if (unit->statisticsOn())
                unit->toggleStatistics();
        } else {
            unit->deferStatistics(c.start);
        }
        // Called for its side effect: it turns the deferred record into a made one.
        if (c.made)
            unit->statistics();
        EXPECT_EQ(unit->booksStatisticsAt(c.now), c.books);
        // The controller stands at 0.
        if (c.now == 0) {
            const UnitStatistics* booked = unit->bookStatisticsUpTo(*controller);
            EXPECT_EQ(booked != nullptr, c.books);
            // Where nothing is booked both sides are null, so asking has not made a record on the
            // way. Where something is booked, the record returned is the one the unit keeps.
            EXPECT_EQ(unit->madeStatistics(), booked) << "made to book only";
        }
        unit->deleteObject();
    }
}

TEST_F(UnitStatisticsTest, UnitWithoutControllerAddsNothingToItsClass) {
    // No controller is adopted in this test, so there is no time to book up to and even the
    // deletion goes uncounted. With a controller, a unit deleted at once does count.
    Piece* part = pieceClass("Part");
    unitOf(part)->deleteObject();
    EXPECT_EQ(part->statistics()->noOfDestructions, 0);
}

// Only a unit that keeps statistics books its life at its class when it goes.
TEST_F(UnitStatisticsTest, UnitWithoutStatisticsAddsNothingToItsClassBesideOneWithThem) {
    auto* controller = new EventCtl(0);
    units->adopt(controller, false);
    Piece* part = pieceClass("Part");
    Piece* without = unitOf(part);
    // Turns off this one unit; the class and the unit made after it keep theirs.
    without->toggleStatistics();
    ASSERT_FALSE(without->statisticsOn());
    Piece* with = unitOf(part);
    without->deleteObject();
    EXPECT_EQ(part->statistics()->noOfDestructions, 0);
    with->deleteObject();
    EXPECT_EQ(part->statistics()->noOfDestructions, 1);
}

TEST_F(UnitStatisticsTest, FailureBookedBeforeLastClearsTheFailureTimes) {
    UnitStatistics record;
    // Each booking starts where the one before it ended, whatever its category: 10 to 14 gives
    // production 4, 14 to 16 gives storage 2, and 16 to 20 gives transport 4.
    record.last = 10;
    record.bookFault(14, UnitStatistics::production);
    record.bookFault(16, UnitStatistics::storage);
    record.bookWork(20, UnitStatistics::transport);
    EXPECT_EQ(record.of(UnitStatistics::production).fault, 4);
    EXPECT_EQ(record.of(UnitStatistics::storage).fault, 2);
    // Time 12 lies before the last booking at 20, so there is no span to add. The failure times of
    // all categories are cleared, not just those of transport, and the last time goes back to 12.
    record.bookFault(12, UnitStatistics::transport);
    EXPECT_EQ(record.last, 12);
    for (int category = 1; category <= UnitStatistics::categoryCount; ++category) {
        EXPECT_EQ(record.of(category).fault, 0);
    }
    EXPECT_EQ(record.of(UnitStatistics::transport).work, 4) << "only failure times go";
}

TEST_F(UnitStatisticsTest, SetUpTakesWaitingWorkingAndStoppedTimeAndNoPauseOrFailure) {
    struct Case {
        // Pointers to members let one loop body run each booking method against the state it would
        // normally fill.
        void (UnitStatistics::*book)(double, int);
        double UnitStatistics::Times::*plain;
        double setUp;
    };
    const std::array cases = {
        Case{&UnitStatistics::bookWait, &UnitStatistics::Times::wait, 5},
        Case{&UnitStatistics::bookWork, &UnitStatistics::Times::work, 5},
        Case{&UnitStatistics::bookStopped, &UnitStatistics::Times::stopped, 5},
        Case{&UnitStatistics::bookPause, &UnitStatistics::Times::pause, 0},
        Case{&UnitStatistics::bookFault, &UnitStatistics::Times::fault, 0},
    };
    for (const Case& c : cases) {
        UnitStatistics record;
        // Marks the category as being set up. While the mark stands, waiting, working and stopped
        // time in it goes to set-up.
        record.beginSetUp(UnitStatistics::production);
        (record.*c.book)(5, UnitStatistics::production);
        EXPECT_EQ(record.of(UnitStatistics::production).setUp, c.setUp);
        // Nothing reaches the plain state in any of the cases. For pause and failure the set-up
        // time stays 0 as well, so those 5 are booked nowhere, though the last time still moves on
        // to 5.
        EXPECT_EQ(record.of(UnitStatistics::production).*c.plain, 0);
        EXPECT_EQ(record.last, 5);
        // Ending the set-up first books the span since the last booking as set-up, here 8 - 5 = 3.
        // Waiting comes to 5 + 3 = 8, a pause to 0 + 3 = 3.
        record.endSetUp(8, UnitStatistics::production);
        EXPECT_EQ(record.of(UnitStatistics::production).setUp, c.setUp + 3);
        EXPECT_EQ(record.setUpCount(UnitStatistics::production), 0);
        (record.*c.book)(9, UnitStatistics::production);
        // With the mark gone, the span from 8 to 9 goes to the plain state again.
        EXPECT_EQ(record.of(UnitStatistics::production).*c.plain, 1);
    }
}

TEST_F(UnitStatisticsTest, ResetsKeepTheSetUpMarkOnlyForStatistics) {
    UnitStatistics record;
    record.beginSetUp(UnitStatistics::transport);
    // into() gives a reference to write through and makes the category if needed; of() only reads.
    record.into(UnitStatistics::transport, &UnitStatistics::Times::wait) = 3;
    record.noOfDestructions = 2;
    // True keeps the set-up mark: a unit in the middle of a set-up goes on with it after its
    // statistics are cleared. Times and counts go either way, and start and last both move to the
    // given time.
    record.reset(50, true);
    EXPECT_EQ(record.setUpCount(UnitStatistics::transport), 1);
    EXPECT_EQ(record.of(UnitStatistics::transport).wait, 0);
    EXPECT_EQ(record.noOfDestructions, 0);
    EXPECT_EQ(record.start, 50);
    EXPECT_EQ(record.last, 50);
    record.reset(60, false);
    EXPECT_EQ(record.setUpCount(UnitStatistics::transport), 0);
}

TEST_F(UnitStatisticsTest, UnitBooksByItsElementsStation) {
    auto* controller = new EventCtl(0);
    units->adopt(controller, false);
    Piece* unit = unitOf(pieceClass("Part"));
    UnitStatistics& record = *unit->statistics();
    // Without an element the time is transport, waiting as the unit waits.
    record.start = record.last = -4;
    record.bookUpTo(*unit, *controller);
    EXPECT_EQ(record.of(UnitStatistics::transport).wait, 4);
    auto* station = new StationOfCategory(UnitStatistics::storage);
    models->adopt(station, false);
    // The failure is set at the carrier and at the element, so that both give the same answer
    // about the station.
    station->carrier().setRunFlag(MatCarrier::anyFailed, true);
    station->element.failed = true;
    unit->setElement(&station->element);
    // Only the last time is moved; the start stays at -4. The next booking therefore adds 2.
    record.last = -2;
    EXPECT_EQ(record.bookUpTo(*unit, *controller), 0);
    EXPECT_EQ(record.of(UnitStatistics::storage).fault, 2);
    // Coverage is the time from the start to now, 0 - (-4) = 4. It is not the sum of the booked
    // spans, which would be 4 + 2 = 6 after the change to the last time.
    EXPECT_EQ(record.coverage, 4);
    // The element is part of the station, so the unit is detached from it before the model is
    // taken down.
    unit->setElement(nullptr);
}

// At a station the unit's time follows the station: a pause outweighs a failure, a failure
// a stop, and at a station that runs the unit waits or works as it does itself. A unit that
// blocks a station waits, and one that a worker is busy with works, whatever the station does.
TEST_F(UnitStatisticsTest, UnitAtAStationBooksTheStationsInterruptionFirst) {
    struct Case {
        const char* name;
        bool paused;
        bool failed;
        bool stopped;
        bool waiting;
        double UnitStatistics::Times::*booked;
        // The two defaults let the rows that involve neither blocking nor a worker leave these
        // fields out.
        bool blocking = false;
        bool heldByWorker = false;
    };
    // The last four rows set the unit's own situation against the station's. Blocking gives
    // waiting even at a paused station. A worker's event turns a waiting unit into a working one
    // at a running station, but at a paused one the pause is booked.
    const std::array cases = {
        Case{"running, unit working", false, false, false, false, &UnitStatistics::Times::work},
        Case{"running, unit waiting", false, false, false, true, &UnitStatistics::Times::wait},
        Case{"paused, failed, stopped", true, true, true, true, &UnitStatistics::Times::pause},
        Case{"failed and stopped", false, true, true, false, &UnitStatistics::Times::fault},
        Case{"stopped", false, false, true, true, &UnitStatistics::Times::stopped},
        Case{"running, unit working, blocking", false, false, false, false,
             &UnitStatistics::Times::wait, true},
        Case{"paused, unit working, blocking", true, false, false, false,
             &UnitStatistics::Times::wait, true},
        Case{"running, unit waiting, a worker busy with it", false, false, false, true,
             &UnitStatistics::Times::work, false, true},
        Case{"paused, the worker's event held", true, false, false, true,
             &UnitStatistics::Times::pause, false, true},
    };
    const std::array all = {&UnitStatistics::Times::wait,  &UnitStatistics::Times::work,
                            &UnitStatistics::Times::fault, &UnitStatistics::Times::stopped,
                            &UnitStatistics::Times::pause, &UnitStatistics::Times::setUp};
    auto* controller = new EventCtl(0);
    units->adopt(controller, false);
    Piece* part = pieceClass("Part");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new station for each row, so that flags and counts from the row before have no effect.
        auto* station = new StationOfCategory(UnitStatistics::storage);
        models->adopt(station, false);
        station->carrier().shiftLink().setPause(c.paused);
        station->carrier().setRunFlag(MatCarrier::anyFailed, c.failed);
        station->carrier().setStopCount(c.stopped ? 1 : 0);
        station->element.failed = c.failed;
        Piece* unit = unitOf(part);
        unit->setElement(&station->element);
        unit->setWaiting(c.waiting);
        // An entry in the list is what makes the unit a blocking one; the class serves as that
        // entry only because it is at hand.
        if (c.blocking)
            unit->blockers().append(part);
        // Scheduled for 5 while the controller stands at 0, so the event is still pending when the
        // time is booked.
        if (c.heldByWorker)
            unit->scheduleEvent(controller, 5, MatToken::workerEventType, nullptr, false);
        UnitStatistics& record = *unit->statistics();
        record.start = record.last = -3;
        record.bookUpTo(*unit, *controller);
        // Goes through all six states: the span of 3 must be in the expected one and nowhere else,
        // so a booking made twice or to the wrong state shows up.
        for (double UnitStatistics::Times::*state : all)
            EXPECT_EQ(record.of(UnitStatistics::storage).*state, state == c.booked ? 3 : 0);
        EXPECT_EQ(record.of(UnitStatistics::production).*c.booked, 0);
        EXPECT_EQ(record.last, 0);
        unit->setElement(nullptr);
        unit->deleteObject();
    }
}

TEST_F(UnitStatisticsTest, AddingRecordsSumsStateTimesCoverageAndDeletions) {
    UnitStatistics sums;
    sums.lifeTime = 1;
    UnitStatistics other;
    other.start = 3;
    other.last = 4;
    other.lifeTime = 5;
    other.coverage = 6;
    other.noOfDestructions = 2;
    other.beginSetUp(UnitStatistics::production);
    other.into(UnitStatistics::storage, &UnitStatistics::Times::pause) = 7;
    other.into(UnitStatistics::transport, &UnitStatistics::Times::setUp) = 8;
    // Added twice to show that the values build up: coverage 6 + 6 = 12, deletions 2 + 2 = 4, the
    // pause 7 + 7 = 14 and the set-up 8 + 8 = 16.
    sums.add(other);
    sums.add(other);
    EXPECT_EQ(sums.start, 0);
    EXPECT_EQ(sums.last, 0);
    // Life time is left out of the sum, as are start, last and the set-up marks. Code that needs
    // the total life time has to add it separately.
    EXPECT_EQ(sums.lifeTime, 1);
    EXPECT_EQ(sums.coverage, 12);
    EXPECT_EQ(sums.noOfDestructions, 4);
    EXPECT_EQ(sums.setUpCount(UnitStatistics::production), 0);
    EXPECT_EQ(sums.of(UnitStatistics::storage).pause, 14);
    EXPECT_EQ(sums.of(UnitStatistics::transport).setUp, 16);
}

TEST_F(UnitStatisticsTest, CopiesAndAssignmentsCarryTheTimesOfEveryCategory) {
    UnitStatistics booked;
    booked.start = 2;
    // The span runs from the last time, which is still 0, and not from the start of 2, so 5 is
    // booked.
    booked.bookWork(5, UnitStatistics::production);
    booked.beginSetUp(UnitStatistics::storage);
    EXPECT_EQ(booked.of(UnitStatistics::transport).work, 0) << "a category never booked reads 0";
    UnitStatistics copy(booked);
    // Brings the original to 5 + 4 = 9. A copy that shared its storage would show 9 too.
    booked.bookWork(9, UnitStatistics::production);
    EXPECT_EQ(copy.of(UnitStatistics::production).work, 5) << "the copy has times of its own";
    EXPECT_EQ(copy.setUpCount(UnitStatistics::storage), 1);
    EXPECT_EQ(copy.start, 2);
    UnitStatistics assigned;
    // Times in categories and states that the source has not booked, so that the assignment has
    // something to remove.
    assigned.into(UnitStatistics::transport, &UnitStatistics::Times::wait) = 3;
    assigned.into(UnitStatistics::production, &UnitStatistics::Times::pause) = 4;
    assigned = copy;
    EXPECT_EQ(assigned.of(UnitStatistics::transport).wait, 0) << "times the source lacks go";
    EXPECT_EQ(assigned.of(UnitStatistics::production).pause, 0);
    EXPECT_EQ(assigned.of(UnitStatistics::production).work, 5);
    EXPECT_EQ(assigned.setUpCount(UnitStatistics::storage), 1);
    const UnitStatistics& same = assigned;
    // Assigning a record to itself must not release its times before copying them.
    assigned = same;
    EXPECT_EQ(assigned.of(UnitStatistics::production).work, 5);
    // The assignment also took over the last time of 5. Time 1 is earlier, so this clears failure
    // times and books none.
    assigned.bookFault(1, UnitStatistics::transport);
    EXPECT_EQ(assigned.of(UnitStatistics::transport).fault, 0);
    EXPECT_EQ(assigned.of(UnitStatistics::production).work, 5) << "only failure times go";
}

// Categories come and go in any order: each keeps its own times, in a record and in its copies.
TEST_F(UnitStatisticsTest, CategoriesDroppedAndMadeAgainKeepTheirTimesApart) {
    UnitStatistics record;
    record.into(UnitStatistics::transport, &UnitStatistics::Times::wait) = 1;
    record.into(UnitStatistics::production, &UnitStatistics::Times::work) = 2;
    record.into(UnitStatistics::storage, &UnitStatistics::Times::pause) = 3;
    // The first category made goes, the others stay; the next one made takes the free place.
    record.beginSetUp(UnitStatistics::production);
    record.beginSetUp(UnitStatistics::storage);
    record.reset(10, true);
    EXPECT_EQ(record.of(UnitStatistics::transport).wait, 0);
    // Transport comes back in another state than before. Its old wait of 1 must not turn up again
    // along with it.
    record.into(UnitStatistics::transport, &UnitStatistics::Times::stopped) = 4;
    record.into(UnitStatistics::production, &UnitStatistics::Times::work) = 5;
    record.into(UnitStatistics::storage, &UnitStatistics::Times::pause) = 6;

    UnitStatistics copy(record);
    UnitStatistics assigned;
    // A failure time that the source does not have; it must be gone after the assignment.
    assigned.into(UnitStatistics::storage, &UnitStatistics::Times::fault) = 7;
    assigned = record;
    // Changes the source after both copies were taken, so that storage shared by mistake would
    // show 8, 9 and 10 in place of 4, 5 and 6.
    record.into(UnitStatistics::transport, &UnitStatistics::Times::stopped) = 8;
    record.into(UnitStatistics::production, &UnitStatistics::Times::work) = 9;
    record.into(UnitStatistics::storage, &UnitStatistics::Times::pause) = 10;
    for (const UnitStatistics* times : {&copy, &assigned}) {
        EXPECT_EQ(times->of(UnitStatistics::transport).stopped, 4);
        EXPECT_EQ(times->of(UnitStatistics::transport).wait, 0);
        EXPECT_EQ(times->of(UnitStatistics::production).work, 5);
        EXPECT_EQ(times->setUpCount(UnitStatistics::production), 1);
        EXPECT_EQ(times->of(UnitStatistics::storage).pause, 6);
        EXPECT_EQ(times->of(UnitStatistics::storage).fault, 0);
    }
    EXPECT_EQ(record.of(UnitStatistics::transport).stopped, 8);
    EXPECT_EQ(record.of(UnitStatistics::production).work, 9);
    EXPECT_EQ(record.of(UnitStatistics::storage).pause, 10);
    // False drops the marks too, so nothing keeps a category and each of them reads 0.
    record.reset(20, false);
    for (const int category :
         {UnitStatistics::production, UnitStatistics::transport, UnitStatistics::storage}) {
        EXPECT_EQ(record.of(category).work + record.of(category).stopped +
                      record.of(category).pause + record.setUpCount(category),
                  0);
    }
}

// A record of one category takes over a record of several, and the other way round: no
// category keeps times the source lacks, and a category booked later starts from 0.
TEST_F(UnitStatisticsTest, OneCategoryAndSeveralReplaceEachOther) {
    UnitStatistics one;
    one.into(UnitStatistics::storage, &UnitStatistics::Times::wait) = 1;
    UnitStatistics several;
    several.into(UnitStatistics::production, &UnitStatistics::Times::work) = 2;
    several.into(UnitStatistics::transport, &UnitStatistics::Times::pause) = 3;
    // From two categories to one: production and transport must go, and storage arrives with its
    // wait of 1.
    several = one;
    // Brings production back after it was dropped. Its work must read 0, not the 2 from before the
    // assignment.
    several.into(UnitStatistics::production, &UnitStatistics::Times::fault) = 4;
    EXPECT_EQ(several.of(UnitStatistics::storage).wait, 1);
    EXPECT_EQ(several.of(UnitStatistics::production).work, 0);
    EXPECT_EQ(several.of(UnitStatistics::production).fault, 4);
    EXPECT_EQ(several.of(UnitStatistics::transport).pause, 0);
    // The other direction, from one category to two. The write to the source that follows must not
    // reach this record.
    one = several;
    several.into(UnitStatistics::storage, &UnitStatistics::Times::wait) = 5;
    EXPECT_EQ(one.of(UnitStatistics::storage).wait, 1);
    EXPECT_EQ(one.of(UnitStatistics::production).fault, 4);
    // An empty record as the source clears the target, and the category made next starts without
    // anything left over.
    one = UnitStatistics{};
    one.into(UnitStatistics::transport, &UnitStatistics::Times::stopped) = 6;
    for (const int category : {UnitStatistics::production, UnitStatistics::storage})
        EXPECT_EQ(one.of(category).wait + one.of(category).fault, 0) << category;
    EXPECT_EQ(one.of(UnitStatistics::transport).stopped, 6);
}

// Work, waiting and failures of the first category lie inside the record; a state booked after
// them, kept or not, keeps them beside it, in the record, in its copy and in the sums it is added
// to.
TEST_F(UnitStatisticsTest, AnyStateBookedAfterTheKeptOnesKeepsThemInTheirCategory) {
    using Times = UnitStatistics::Times;
    // The order matters: the first three are the states kept inside the record, and the loops
    // below rely on their index being less than 3.
    const std::array<double Times::*, 6> states = {&Times::work,    &Times::wait,  &Times::fault,
                                                   &Times::stopped, &Times::pause, &Times::setUp};
    for (std::size_t later = 0; later < states.size(); ++later) {
        UnitStatistics record;
        // Gives work 1, wait 2 and failure 3, so a mix-up between them would show in the values.
        for (std::size_t kept = 0; kept < 3; ++kept)
            record.into(UnitStatistics::storage, states[kept]) = static_cast<double>(kept + 1);
        // Adds to the value that is there. With later at 1 the wait becomes 2 + 10 = 12; with
        // later at 3 stopped becomes 10 and the first three keep 1, 2 and 3.
        record.into(UnitStatistics::storage, states[later]) += 10;
        UnitStatistics sums;
        sums.add(record);
        UnitStatistics copy(record);
        for (const UnitStatistics* booked : {&record, &sums, &copy}) {
            const Times times = booked->of(UnitStatistics::storage);
            for (std::size_t state = 0; state < states.size(); ++state)
                EXPECT_EQ(times.*states[state],
                          (state < 3 ? state + 1.0 : 0.0) + (state == later ? 10 : 0))
                    << "state " << state << " after state " << later;
            for (const int other : {UnitStatistics::production, UnitStatistics::transport})
                for (double Times::*state : states)
                    EXPECT_EQ(booked->of(other).*state, 0) << "after state " << later;
        }
    }
}

// Every move of a unit books into its record: the record lies in one cache line, for new units
// and for those made in the place of deleted ones.
TEST_F(UnitStatisticsTest, RecordsLieInOneCacheLine) {
    Piece* part = pieceClass("Part");
    // This local array hides the fixture's folder of the same name for the rest of the test.
    std::array<Piece*, 4> units{};
    for (Piece*& unit : units)
        unit = unitOf(part);
    units[1]->deleteObject();
    // Made right after a deletion, so that the record may come to lie in storage used before; the
    // alignment has to hold there as well.
    units[1] = unitOf(part);
    for (Piece* unit : units) {
        const UnitStatistics* record = unit->statistics();
        ASSERT_NE(record, nullptr);
        // The address must be a multiple of 64, the line size assumed here. A record that began
        // elsewhere could reach over into the next line.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(record) % 64, 0u);
    }
    for (Piece* unit : units)
        unit->deleteObject();
}

TEST_F(UnitStatisticsTest, SwitchingAtAClassReachesUnitsThatFollowIt) {
    Piece* part = pieceClass("Part");
    Piece* follows = unitOf(part);
    Piece* owns = unitOf(part);
    // The flag makes the switch the unit's own, so the class's toggle passes it by.
    owns->setFlag(MatToken::ownStatistics, true);
    part->toggleStatistics();
    EXPECT_EQ(part->statistics(), nullptr);
    EXPECT_EQ(follows->statistics(), nullptr);
    EXPECT_NE(owns->statistics(), nullptr);
    // The follower comes back on together with its class, with a new record whose start is 0 as
    // there is no controller.
    part->toggleStatistics();
    ASSERT_NE(follows->statistics(), nullptr);
    EXPECT_EQ(follows->statistics()->start, 0);
}

// A class, a class derived from it and a unit of each, statistics up to now at 0.
class UnitStatisticsRowsTest : public UnitStatisticsTest {
protected:
    // Sets up numbers that can be traced through the rows. The class has work 15 and pause 5,
    // together its coverage of 20; the derived class adds a life time of 4 and one deletion. The
    // order counts: the controller comes first, so that the units made later have a time to book
    // up to.
    void SetUp() override {
        UnitStatisticsTest::SetUp();
        units->adopt(new EventCtl(0), false);
        part = pieceClass("Part");
        UnitStatistics& own = *part->statistics();
        own.start = 1;
        own.lifeTime = 6;
        own.noOfDestructions = 2;
        own.coverage = 20;
        own.into(UnitStatistics::production, &UnitStatistics::Times::work) = 15;
        own.into(UnitStatistics::storage, &UnitStatistics::Times::pause) = 5;
        // Derived after the class got its numbers. The totals in the tests show that they are not
        // carried over: 2 + 1 deletions make 3, not 5.
        subPart = static_cast<Piece*>(part->cloneObject(NwObj::modeDeriveClass));
        models->adopt(subPart, false);
        subPart->statistics()->lifeTime = 4;
        subPart->statistics()->noOfDestructions = 1;
        // Made at 0 and never moved on, so it adds one to the number of units and nothing to the
        // times.
        unitOf(subPart);
        unit = unitOf(part);
        unit->setCreationTime(-10);
        unit->setFlag(MatToken::waiting, true);
        // Puts the record 10 into the past. The unit has no element and waits, so booking up to 0
        // adds 10 to transport waiting.
        unit->statistics()->start = unit->statistics()->last = -10;
        List::prepareStatisticsTable(&table, 2);
    }
    // Takes the column first and then the row. A cell may hold an integer or a floating-point
    // number, and both come back as double so that the tests can compare them alike.
    double number(std::int32_t column, std::int32_t row) const {
        TransientObject value;
        table.getCell(column, row, value);
        return value.getKind() == TransientObject::kindInteger ? value.getInteger()
                                                               : value.getNumber();
    }
    // Tells an empty cell from one that shows 0, which number() is not meant to do.
    bool isVoid(std::int32_t column, std::int32_t row) const {
        TransientObject value;
        table.getCell(column, row, value);
        return value.getKind() == TransientObject::kindVoid;
    }

    Piece* part = nullptr;
    Piece* subPart = nullptr;
    Piece* unit = nullptr;
    Table table{nullptr, List::copyMode};
};

// The product table shows the row's columns 80 lower.
TEST_F(UnitStatisticsRowsTest, AClassRowSumsItsDerivativesAndTheirClassesLifeTimes) {
    ASSERT_TRUE(part->statisticsRows(table, 1));
    EXPECT_EQ(number(22, 1), 2) << "a unit of the class and one of its derived class";
    EXPECT_EQ(number(23, 1), 3);
    // Total life time over deletions: (6 + 4) / (2 + 1). The 10 that the living unit has reached
    // so far is not in it.
    EXPECT_NEAR(number(24, 1), 10.0 / 3, 1e-9) << "the derived class's life time counts";
    EXPECT_EQ(number(3, 1), 1);
    // Shares of the coverage 20 + 10 in percent.
    EXPECT_NEAR(number(4, 1), 50, 1e-9) << "production working";
    EXPECT_NEAR(number(12, 1), 100.0 / 3, 1e-9) << "transport waiting";
    EXPECT_NEAR(number(21, 1), 50.0 / 3, 1e-9) << "storage paused";
    EXPECT_EQ(number(9, 1), 0) << "production paused";
}

TEST_F(UnitStatisticsRowsTest, AnInstanceRowHasItsLifeTimeAndPathButNoCounts) {
    ASSERT_TRUE(unit->statisticsRows(table, 2));
    // For a single unit this is its age, 0 - (-10), and not a mean over deletions.
    EXPECT_EQ(number(24, 2), 10);
    EXPECT_EQ(number(3, 2), -10);
    EXPECT_NEAR(number(12, 2), 100, 1e-9);
    EXPECT_EQ(number(4, 2), 0);
    // Counts of units and deletions make sense for a class only, so these cells stay empty and do
    // not show 0.
    EXPECT_TRUE(isVoid(22, 2));
    EXPECT_TRUE(isVoid(23, 2));
    TransientObject path;
    table.getCell(1, 2, path);
    ASSERT_EQ(path.getKind(), TransientObject::kindString);
    EXPECT_EQ(std::string(path.getString()), unit->getPath().value_or(""));
}

TEST_F(UnitStatisticsRowsTest, AClassWithoutDeletionsShowsItsWholeLifeTimeAndNoRecordNoRow) {
    Piece* bolt = pieceClass("Bolt");
    // A life time without a deletion has no number to divide by, and the row shows the 7 as it is.
    bolt->statistics()->lifeTime = 7;
    ASSERT_TRUE(bolt->statisticsRows(table, 3));
    EXPECT_EQ(number(24, 3), 7);
    EXPECT_EQ(number(4, 3), 0) << "no coverage, no share";
    bolt->toggleStatistics();
    ASSERT_EQ(bolt->statistics(), nullptr);
    // Without a record the row reports false and the sums are empty, so callers can tell "no
    // statistics" from sums of 0.
    EXPECT_FALSE(bolt->statisticsRows(table, 4));
    EXPECT_FALSE(bolt->statisticsSums().has_value());
}

TEST_F(UnitStatisticsRowsTest, SumsAddTheCategoriesAndTheStatesAcrossThem) {
    // The same times are summed in two ways, by category and by state. Each way comes to 30: 15 +
    // 10 + 5 by category and 10 + 15 + 5 by state.
    const std::optional<MatToken::StatisticsSums> sums = part->statisticsSums();
    ASSERT_TRUE(sums.has_value());
    EXPECT_EQ(sums->destructions, 3);
    EXPECT_EQ(sums->production, 15);
    EXPECT_EQ(sums->transport, 10);
    EXPECT_EQ(sums->storage, 5);
    EXPECT_EQ(sums->wait, 10);
    EXPECT_EQ(sums->work, 15);
    EXPECT_EQ(sums->pause, 5);
    EXPECT_EQ(sums->fault + sums->setUp, 0);
}

TEST(StatParamsTest, MeanDeviationAndExtremes) {
    // With no values the results are 0, so callers need no check for an empty set before they ask.
    StatParams none;
    EXPECT_EQ(none.mean(), 0);
    EXPECT_EQ(none.standardDeviation(), 0);
    EXPECT_EQ(none.minimum(), 0);
    StatParams values;
    for (double v : {2.0, 4.0, 9.0})
        values.add(v);
    EXPECT_EQ(values.mean(), 5);
    // The deviations from 5 are -3, -1 and 4, with squares that sum to 26. Divided by one less
    // than the number of values this is 13, the sample variance.
    EXPECT_NEAR(values.standardDeviation(), std::sqrt(13.0), 1e-12);
    EXPECT_EQ(values.minimum(), 2);
    // The argument is the number of values needed before a maximum is given. Three values meet the
    // 2 asked for here; the single value below does not and gives 0.
    EXPECT_EQ(values.maximum(2), 9);
    StatParams one;
    one.add(3);
    EXPECT_EQ(one.maximum(2), 0) << "cycle times need two values";
}

} // namespace
