// The models the suite and the benchmarks build run alike whether a plain move of a unit from
// station to station takes its lean pass or the general way: the same trace, and the same
// statistics, states and icons of every station and unit at the end.
#include "KorvantBase/Object.h"
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/ShiftManager.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelDump.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/blocks/ShortWays.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Named, so that the cases do not meet other tests' names in a unity batch.
namespace move_ways_model_test {

class MoveWaysModelTest;

// Notes what it is told of the members it watches, apart by the way moves take.
class WayRecordingObserver : public Object {
public:
    void NotifyObserver(std::uint64_t token, SubjectMessage, const ZYQ_TableString*) override {
        if (inRunsOnly && !EventCtl::active())
            return;
        heard[EventCtl::plainMovesEnabled()].push_back(names.at(token));
    }
    bool watch(TolvaneObject& subject, const char* member) {
        ZYQ_TableString name(member);
        std::uint64_t entry = 0;
        if (!subject.addObserver(entry, this, name.getEntry()))
            return false;
        names[entry] = member;
        return true;
    }

    std::map<std::uint64_t, std::string> names;
    // Deaf to what the resets between the runs tell, such as a station's states.
    bool inRunsOnly = false;
    // By whether plain moves could take their short ways.
    std::map<bool, std::vector<std::string>> heard;
};

struct Case {
    const char* label;
    void (MoveWaysModelTest::*build)();
    double end;
    // What shows that the model did what it is for, after the runs; none for some.
    void (MoveWaysModelTest::*figure)(const ShortWays& taken) = nullptr;
};

class MoveWaysModelTest : public ModelTest, public testing::WithParamInterface<Case> {
public:
    MatCarrier& carrierOf(const char* station) {
        return *MatCarrier::carrierOf(frame->findChild(station));
    }
    // The station pauses from 300 s to 500 s and is stopped from 1000 s to 1100 s.
    void pauseAndStopAt(MatCarrier& station) {
        onEvent = [this, &station] {
            const double now = controller->absoluteTime();
            ShiftManager& shift = station.shiftLink();
            if (now >= 300 && now < 500 && !shift.inPause())
                shift.beginPause(controller, -1);
            else if (now >= 500 && shift.inPause())
                shift.endPause(controller, true);
            if (now >= 1000 && now < 1100 && station.stopCount() == 0)
                station.stop(controller);
            else if (now >= 1100 && station.stopCount() > 0)
                station.resume(controller);
        };
    }
    static SingleCarrier& single(NwObj* station) {
        return static_cast<SingleCarrier&>(*MatCarrier::carrierOf(station));
    }
    static ArrayCarrier& grid(Machine* machine, std::int32_t places) {
        auto& carrier = static_cast<ArrayCarrier&>(*MatCarrier::carrierOf(machine));
        std::string error;
        EXPECT_TRUE(carrier.setDimensions(places, 1, error)) << error;
        return carrier;
    }

    // The source makes a part a minute; the place holds each 150 s, so the source waits.
    void sourcePlaceDrain() { addSourcePlaceDrain("Place", -1, 150); }
    // Twenty parts in a machine of 21 places that is its own successor, each held for a time
    // drawn from [0, 40] s.
    void holdOnAGrid() { addHoldOnAGrid(21); }
    // The machine a grid of places.
    void holdOnAGridOfRows() { addHoldOnAGrid(7, 3); }
    // The machine chooses its successor at random, from itself alone.
    void holdOnAGridChoosingAtRandom() {
        addHoldOnAGrid(21);
        carrierOf("Station").exitStrategy()->setKind(MatCarrierSelection::random);
    }
    // After each part the machine takes no part for 1 s.
    void holdOnAGridWithRecoveryTime() {
        addHoldOnAGrid(21);
        carrierOf("Station").relaxTime().setConstant(1);
    }
    // One part alone moves between the places of the machine: as it finishes, no other part
    // is in work there.
    void onePartOnAGrid() {
        addHoldOnAGrid(2);
        static_cast<NwSource*>(frame->findChild("Source"))->setNumber(1);
    }
    // Parts come each 30 s into a machine of four places of 10 s, which hands each to a gate of
    // 50 s when the gate is free and else back to itself: parts stand on the grid together, and
    // a part going back may be the only one there in work.
    void gridPassingPartsToAGateWhenFree() {
        auto* machine = add<Machine>("Grid");
        auto* gate = add<Place>("Gate");
        connect(addSource("Source", 30), machine);
        connect(machine, gate);
        connect(machine, machine);
        connect(gate, add<Drain>("Drain"));
        ArrayCarrier& places = grid(machine, 4);
        places.procTime().setConstant(10);
        places.exitStrategy()->setKind(MatCarrierSelection::linear);
        places.exitStrategy()->setBlocking(false);
        single(gate).procTime().setConstant(50);
    }
    // The machine fails every 300 s for 30 s.
    void holdOnAGridThatFails() {
        addHoldOnAGrid(21);
        Failure& failure = carrierOf("Station").failures().addDefaultFailure();
        failure.interval().setConstant(300);
        failure.duration().setConstant(30);
    }
    // The machine pauses from 300 s to 500 s and is stopped from 1000 s to 1100 s; a second
    // flow keeps events coming meanwhile.
    void holdOnAGridThatPauses() {
        addHoldOnAGrid(21);
        connect(addSource("Clock", 7), add<Drain>("Sink"));
        pauseAndStopAt(carrierOf("Station"));
    }
    // The machine keeps no statistics.
    void holdOnAGridWithoutStatistics() {
        addHoldOnAGrid(21);
        carrierOf("Station").setStatistics(false, true);
    }
    // A method runs for every part that enters the machine, and one at its exit.
    void holdOnAGridWithControls() {
        addHoldOnAGrid(21);
        NwObjRequest createCount("createAttr");
        createCount.text("count").text("integer");
        ASSERT_TRUE(createCount.call(*frame->findChild("Station")));
        method(frame, "Count")->core().setSource("?.count := ?.count + 1\n");
        PathVar control;
        control.assignText("Count");
        carrierOf("Station").setControl(MatCarrier::Control::entry, &control, true);
    }
    // A method counts the parts that enter the place.
    void placeWithEntranceControl() {
        Place* place = addSourcePlaceDrain("Place", -1, 50);
        NwObjRequest createCount("createAttr");
        createCount.text("count").text("integer");
        ASSERT_TRUE(createCount.call(*place));
        method(frame, "Count")->core().setSource("?.count := ?.count + 1\n");
        PathVar control;
        control.assignText("Count");
        single(place).setControl(MatCarrier::Control::entry, &control, true);
    }
    // After each part the place takes no part for 20 s.
    void placeWithRecoveryTime() {
        single(addSourcePlaceDrain("Place", -1, 30)).relaxTime().setConstant(20);
    }
    // The place keeps no statistics.
    void placeWithoutStatistics() {
        single(addSourcePlaceDrain("Place", -1, 50)).setStatistics(false, true);
    }
    // A place hands its parts in turn to two places of 100 s, which hand them to the drain.
    void placesSharingTheParts() {
        auto* first = add<Place>("First");
        auto* left = add<Place>("Left");
        auto* right = add<Place>("Right");
        auto* drain = add<Drain>("Drain");
        connect(addSource("Source", 30), first);
        for (Place* next : {left, right}) {
            connect(first, next);
            connect(next, drain);
            single(next).procTime().setConstant(100);
        }
        single(first).procTime().setConstant(10);
    }
    // Parts wait 30 s in a buffer of five places before a place of 40 s takes each.
    void bufferWithDwellTime() {
        auto* buffer = add<Buffer>("Buffer");
        auto* station = add<Place>("Station");
        connect(addSource("Source", 20), buffer);
        connect(buffer, station);
        connect(station, add<Drain>("Drain"));
        std::uint32_t refusal = 0;
        EXPECT_TRUE(single(buffer).changeCapacity(5, true, refusal)) << refusal;
        single(buffer).procTime().setConstant(30);
        single(station).procTime().setConstant(40);
    }
    // Parts come each 15 s into a buffer of two places and 20 s, whose front part leaves for a
    // place of 1 s as it reaches the exit, while the part behind it is still in the entrance
    // place.
    void bufferLeftWhileEntered() {
        auto* buffer = add<Buffer>("Buffer");
        auto* station = add<Place>("Station");
        connect(addSource("Source", 15), buffer);
        connect(buffer, station);
        connect(station, add<Drain>("Drain"));
        std::uint32_t refusal = 0;
        EXPECT_TRUE(single(buffer).changeCapacity(2, true, refusal)) << refusal;
        single(buffer).procTime().setConstant(20);
        single(station).procTime().setConstant(1);
    }
    // Parts come each 10 s into a full buffer of three places and 30 s before a place of 25 s:
    // the buffer stands packed for the instant its front part reaches the exit, and the part
    // behind it often still closes up to it as the front one leaves.
    void bufferLeftWhileClosingUp() {
        auto* buffer = add<Buffer>("Buffer");
        auto* station = add<Place>("Station");
        connect(addSource("Source", 10), buffer);
        connect(buffer, station);
        connect(station, add<Drain>("Drain"));
        std::uint32_t refusal = 0;
        EXPECT_TRUE(single(buffer).changeCapacity(3, true, refusal)) << refusal;
        single(buffer).procTime().setConstant(30);
        single(station).procTime().setConstant(25);
    }
    // Parts come at drawn intervals of 15 s on average into an accumulating buffer of four
    // places and 40 s before a place of 14 s, and between the events, at most once in 100 s,
    // the front part is deleted while the part behind it still closes up: that part becomes
    // the front one, and its move to the exit is planned in place of its close-up.
    void bufferFrontDeletedWhileClosingUp() {
        auto* buffer = add<Buffer>("Buffer");
        auto* station = add<Place>("Station");
        NwSource* source = addSource("Source", 15);
        ASSERT_EQ(source->interval().setNegExp(15), 0);
        connect(source, buffer);
        connect(buffer, station);
        connect(station, add<Drain>("Drain"));
        std::uint32_t refusal = 0;
        EXPECT_TRUE(single(buffer).changeCapacity(4, true, refusal)) << refusal;
        single(buffer).procTime().setConstant(40);
        single(station).procTime().setConstant(14);
        ASSERT_EQ(Request("Accumulating").boolean(true).assign(*buffer).getErrorNumber(), 0u);
        ProdElement& parts = *single(buffer).getElement();
        onEvent = [this, &parts, due = 0.0, last = 0.0]() mutable {
            const double now = controller->absoluteTime();
            // Each way's run starts from 0.
            if (now < last)
                due = 0;
            last = now;
            MatToken* behind = parts.unitAt(1);
            if (now < due || parts.unitCount() < 3 || !behind->pendingEvent())
                return;
            due = now + 100;
            ++deletedFronts[EventCtl::plainMovesEnabled()];
            parts.unitAt(0)->deleteObject();
            // The new front part goes on to the exit.
            const EventRecord* planned = parts.unitAt(0)->pendingEvent();
            EXPECT_TRUE(planned && planned->type == MatToken::moveStepEventType) << now;
        };
    }
    // Front parts were deleted in both runs, and the place after the buffer went on taking
    // parts.
    void frontPartsDeleted(const ShortWays&) {
        EXPECT_GE(deletedFronts[false], 5);
        EXPECT_EQ(deletedFronts[true], deletedFronts[false]);
        EXPECT_GE(carrierOf("Station").statistics()->entries(), 20);
    }
    // Two parts share a place, held 1 s, and wait for it in a buffer.
    void seizeRelease() { addCircleThroughBuffer(2, 0, 1); }
    // The same, the place's states observed in the runs: a part's end of work there is booked
    // for the observers, though the part moves on at the same instant.
    void observedSeizeRelease() {
        seizeRelease();
        observer.inRunsOnly = true;
        for (const char* member : {"ResWaiting", "ResWorking", "ResBlocked"})
            ASSERT_TRUE(observer.watch(carrierOf("Station"), member)) << member;
    }
    // The same, the place's energy switched on and following its states.
    void seizeReleaseWithEnergy() {
        seizeRelease();
        carrierOf("Station").setEnergy(true, true);
    }
    // The same, the place failing every 100 s for 10 s.
    void seizeReleaseThatFails() {
        seizeRelease();
        Failure& failure = carrierOf("Station").failures().addDefaultFailure();
        failure.interval().setConstant(100);
        failure.duration().setConstant(10);
    }
    // Twenty parts queue in the buffer for the place.
    void bufferQueue() { addCircleThroughBuffer(20, 0, 1); }
    // A part a second straight into the drain.
    void createDestroy() { connect(addSource("Source", 1), add<Drain>("Drain")); }
    // A machine of ten places fills with parts done after 1 ms that wait for a gate of 1 s.
    void blockedGrid() {
        auto* machine = add<Machine>("Grid");
        auto* gate = add<Place>("Gate");
        connect(addSource("Source", 0), machine);
        connect(machine, gate);
        connect(gate, add<Drain>("Drain"));
        grid(machine, 10).procTime().setConstant(0.001);
        single(gate).procTime().setConstant(1);
    }
    // A part a second onto a line of 10 m whose place at the end takes one each 2 s.
    void lineQueue() { addLineBeforeAPlace(10, 2); }
    // Parts at negative-exponential intervals through two places with drawn times.
    void drawnTimes() {
        auto* made = addSource("Source", 60);
        ASSERT_EQ(made->interval().setNegExp(60), 0);
        auto* first = add<Place>("First");
        auto* second = add<Place>("Second");
        connect(made, first);
        connect(first, second);
        connect(second, add<Drain>("Drain"));
        ASSERT_EQ(single(first).procTime().setNegExp(50), 0);
        ASSERT_EQ(single(second).procTime().setKindAndParameters(2, "10, 70"), 0);
    }
    // A machine of two places fails after 150 s of its units' work, for 20 s.
    void failureByOperatingTime() {
        auto* machine = add<Machine>("Machine");
        connect(addSource("Source", 10), machine);
        connect(machine, add<Drain>("Drain"));
        ArrayCarrier& carrier = grid(machine, 2);
        carrier.procTime().setConstant(100);
        Failure& failure = carrier.failures().addDefaultFailure();
        failure.changeMode(Failure::modeOperatingTime);
        failure.interval().setConstant(150);
        failure.duration().setConstant(20);
    }
    // A place fails every 500 s of simulation time for 50 s while parts pass.
    void failureBySimulationTime() {
        Place* place = addSourcePlaceDrain("Place", -1, 40);
        Failure& failure = single(place).failures().addDefaultFailure();
        failure.interval().setConstant(500);
        failure.duration().setConstant(50);
    }
    // Parts of the types A and B, from two sources, at a place that sets up for each change of
    // type for 5 s and keeps each part 10 s for a recovery time of 3 s.
    void setUpForType() {
        auto* place = add<Place>("Place");
        connect(addSource("SourceA", 100), place);
        auto* partB = new LoggedPart(log);
        ASSERT_TRUE(root->adopt(partB, false));
        partB->setName("B", 4);
        NwSource* sourceB = addSource("SourceB", 100);
        sourceB->path().assignObject(partB);
        sourceB->start().setConstant(50);
        connect(sourceB, place);
        connect(place, add<Drain>("Drain"));
        SingleCarrier& carrier = single(place);
        carrier.procTime().setConstant(10);
        carrier.prepTime().setConstant(5);
        carrier.relaxTime().setConstant(3);
        ASSERT_TRUE(carrier.setFlagSetting(MatCarrier::FlagSetting::automaticSetUp, true, true));
        ASSERT_TRUE(carrier.setFlagSetting(MatCarrier::FlagSetting::setUpForType, true, true));
    }
    // A place of 50 s fed each minute pauses from 300 s to 500 s and is stopped from 1000 s to
    // 1100 s; a second flow keeps events coming meanwhile.
    void pauseAndStop() {
        Place* place = addSourcePlaceDrain("Place", -1, 50);
        connect(addSource("Clock", 7), add<Drain>("Sink"));
        pauseAndStopAt(single(place));
    }
    // A place whose exit control at the exit's end counts the parts and moves each on itself.
    void exitControl() {
        Place* place = addSourcePlaceDrain("Place", -1, 30);
        NwObjRequest createCount("createAttr");
        createCount.text("count").text("integer");
        ASSERT_TRUE(createCount.call(*place));
        TestMethod* leave = method(frame, "Leave");
        leave->core().setSource("?.count := ?.count + 1\n@.move(1)\n");
        SingleCarrier& carrier = single(place);
        carrier.setFlagSetting(MatCarrier::FlagSetting::exitEndTrigger, true, true);
        PathVar control;
        control.assignObject(leave);
        carrier.setControl(MatCarrier::Control::exit, &control, true);
    }

    // A place of 1 s feeds the parts made each second onto an accumulating line of 10 m, whose
    // place at the end takes one each 3 s.
    void lineBetweenPlaces() {
        auto* feeder = add<Place>("Feeder");
        auto* line = add<Line>("Line");
        auto* station = add<Place>("Station");
        connect(addSource("Source", 1), feeder);
        connect(feeder, line);
        connect(line, station);
        connect(station, add<Drain>("Drain"));
        single(feeder).procTime().setConstant(1);
        single(station).procTime().setConstant(3);
        static_cast<PE_Line&>(*single(line).getElement()).setLength(10);
        ASSERT_EQ(Request("Accumulating").boolean(true).assign(*line).getErrorNumber(), 0u);
    }
    // The parts queued on the line while the station worked on at its pace.
    void partsQueuedOnTheLine(const ShortWays&) {
        EXPECT_GE(carrierOf("Line").statistics()->maxContents(), 5);
        EXPECT_GE(carrierOf("Station").statistics()->entries(), 190);
    }
    // The machine fails after each 400 s of its parts' work, for 30 s.
    void holdOnAGridThatFailsByOperatingTime() {
        addHoldOnAGrid(21);
        Failure& failure = carrierOf("Station").failures().addDefaultFailure();
        failure.changeMode(Failure::modeOperatingTime);
        failure.interval().setConstant(400);
        failure.duration().setConstant(30);
    }
    // One part alone moves between the places of the machine, which fails after each 100 s of
    // its work, for 10 s: at each move the machine stops working for no time.
    void onePartOnAGridThatFailsByOperatingTime() {
        addHoldOnAGrid(2);
        static_cast<NwSource*>(frame->findChild("Source"))->setNumber(1);
        Failure& failure = carrierOf("Station").failures().addDefaultFailure();
        failure.changeMode(Failure::modeOperatingTime);
        failure.interval().setConstant(100);
        failure.duration().setConstant(10);
    }
    // The parts moved on the short way between the places of the grid.
    void movedOnTheGrid(const ShortWays& taken) { EXPECT_GT(taken.gridMoves, 0u); }
    // Parts stood together on the grid, the gate took them in turn, and the parts moved on the
    // short way between the places.
    void passedToTheGateAndMovedOnTheGrid(const ShortWays& taken) {
        EXPECT_GE(carrierOf("Grid").statistics()->maxContents(), 2);
        EXPECT_GE(carrierOf("Gate").statistics()->entries(), 15);
        EXPECT_GT(taken.gridMoves, 0u);
    }
    // The machine failed, and its parts moved on the short way between the failures.
    void failedAndMovedOnTheGrid(const ShortWays& taken) {
        EXPECT_GT(carrierOf("Station").statistics()->period(StationStatistics::fault).count, 0);
        EXPECT_GT(taken.gridMoves, 0u);
    }
    // The exit control of the place "Chooser" sends each part to the place "Left" when that
    // is empty, else to "Right"; both take 30 s a part, parts come each 20 s.
    void successorChosenByAMethod() {
        auto* chooser = add<Place>("Chooser");
        auto* drain = add<Drain>("Drain");
        connect(addSource("Source", 20), chooser);
        for (const char* name : {"Left", "Right"}) {
            auto* next = add<Place>(name);
            connect(chooser, next);
            connect(next, drain);
            single(next).procTime().setConstant(30);
        }
        single(chooser).procTime().setConstant(10);
        TestMethod* choose = method(frame, "Choose");
        choose->core().setSource(
            "if Left.Empty then\n  @.move(Left)\nelse\n  @.move(Right)\nend\n");
        SingleCarrier& carrier = single(chooser);
        carrier.setFlagSetting(MatCarrier::FlagSetting::exitEndTrigger, true, true);
        PathVar control;
        control.assignObject(choose);
        carrier.setControl(MatCarrier::Control::exit, &control, true);
    }
    // The two places took the parts in turn.
    void partsTakenInTurn(const ShortWays&) {
        const std::int32_t left = carrierOf("Left").statistics()->entries();
        const std::int32_t right = carrierOf("Right").statistics()->entries();
        EXPECT_GE(left, 10);
        EXPECT_LE(std::abs(left - right), 1) << left << " / " << right;
    }

    // Observers of a place's members; both ways must tell them the same.
    void observedPlace() {
        Place* place = addSourcePlaceDrain("Place", -1, 50);
        for (const char* member : {"NumMU", "Occupied", "StatNumIn", "StatNumOut"})
            ASSERT_TRUE(observer.watch(single(place), member)) << member;
    }

    // What the model does to itself after each event, in both runs alike.
    std::function<void()> onEvent;
    // The front parts bufferFrontDeletedWhileClosingUp deleted, by whether plain moves could
    // take their short ways.
    std::map<bool, int> deletedFronts;
    // It outlives the model, which tells it when it goes.
    WayRecordingObserver observer;
};

TEST_P(MoveWaysModelTest, RunsAlikeWithPlainMovesAndTheGeneralWay) {
    (this->*GetParam().build)();
    // As the batch host's pump: the queued controls run between the events.
    const ShortWays taken = proveShortWays(GetParam().end, [this] {
        Interpreter::runPending();
        if (onEvent)
            onEvent();
    });
    // A model whose plain moves all took the general way would prove nothing of the short
    // ways.
    EXPECT_GT(taken.total(), 0u);
    if (GetParam().figure)
        (this->*GetParam().figure)(taken);
    EXPECT_EQ(observer.heard[true], observer.heard[false]);
    if (!observer.names.empty()) {
        EXPECT_GT(observer.heard[false].size(), 20u) << "the observers heard nearly nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Models, MoveWaysModelTest,
    testing::Values(
        Case{"SourcePlaceDrain", &MoveWaysModelTest::sourcePlaceDrain, 3600},
        Case{"HoldOnAGrid", &MoveWaysModelTest::holdOnAGrid, 2000},
        Case{"HoldOnAGridOfRows", &MoveWaysModelTest::holdOnAGridOfRows, 2000},
        Case{"HoldOnAGridChoosingAtRandom", &MoveWaysModelTest::holdOnAGridChoosingAtRandom, 2000},
        Case{"HoldOnAGridWithRecoveryTime", &MoveWaysModelTest::holdOnAGridWithRecoveryTime, 2000},
        Case{"HoldOnAGridThatFails", &MoveWaysModelTest::holdOnAGridThatFails, 2000},
        Case{"HoldOnAGridThatPauses", &MoveWaysModelTest::holdOnAGridThatPauses, 1500},
        Case{"HoldOnAGridWithoutStatistics", &MoveWaysModelTest::holdOnAGridWithoutStatistics,
             2000},
        Case{"HoldOnAGridWithControls", &MoveWaysModelTest::holdOnAGridWithControls, 2000},
        Case{"OnePartOnAGrid", &MoveWaysModelTest::onePartOnAGrid, 2000,
             &MoveWaysModelTest::movedOnTheGrid},
        Case{"GridPassingPartsToAGateWhenFree", &MoveWaysModelTest::gridPassingPartsToAGateWhenFree,
             3000, &MoveWaysModelTest::passedToTheGateAndMovedOnTheGrid},
        Case{"PlaceWithEntranceControl", &MoveWaysModelTest::placeWithEntranceControl, 3600},
        Case{"PlaceWithRecoveryTime", &MoveWaysModelTest::placeWithRecoveryTime, 3600},
        Case{"PlaceWithoutStatistics", &MoveWaysModelTest::placeWithoutStatistics, 3600},
        Case{"PlacesSharingTheParts", &MoveWaysModelTest::placesSharingTheParts, 3600},
        Case{"BufferWithDwellTime", &MoveWaysModelTest::bufferWithDwellTime, 3600},
        Case{"ObservedPlace", &MoveWaysModelTest::observedPlace, 3600},
        Case{"SeizeRelease", &MoveWaysModelTest::seizeRelease, 600},
        Case{"ObservedSeizeRelease", &MoveWaysModelTest::observedSeizeRelease, 600},
        Case{"SeizeReleaseWithEnergy", &MoveWaysModelTest::seizeReleaseWithEnergy, 600},
        Case{"SeizeReleaseThatFails", &MoveWaysModelTest::seizeReleaseThatFails, 600},
        Case{"BufferQueue", &MoveWaysModelTest::bufferQueue, 600},
        Case{"BufferLeftWhileEntered", &MoveWaysModelTest::bufferLeftWhileEntered, 600},
        Case{"BufferLeftWhileClosingUp", &MoveWaysModelTest::bufferLeftWhileClosingUp, 1200},
        Case{"BufferFrontDeletedWhileClosingUp",
             &MoveWaysModelTest::bufferFrontDeletedWhileClosingUp, 2400,
             &MoveWaysModelTest::frontPartsDeleted},
        Case{"CreateDestroy", &MoveWaysModelTest::createDestroy, 600},
        Case{"BlockedGrid", &MoveWaysModelTest::blockedGrid, 100},
        Case{"LineQueue", &MoveWaysModelTest::lineQueue, 600},
        Case{"DrawnTimes", &MoveWaysModelTest::drawnTimes, 7200},
        Case{"FailureByOperatingTime", &MoveWaysModelTest::failureByOperatingTime, 2000},
        Case{"FailureBySimulationTime", &MoveWaysModelTest::failureBySimulationTime, 3000},
        Case{"SetUpForType", &MoveWaysModelTest::setUpForType, 2000},
        Case{"PauseAndStop", &MoveWaysModelTest::pauseAndStop, 1500},
        Case{"ExitControl", &MoveWaysModelTest::exitControl, 600},
        Case{"LineBetweenPlaces", &MoveWaysModelTest::lineBetweenPlaces, 600,
             &MoveWaysModelTest::partsQueuedOnTheLine},
        Case{"HoldOnAGridThatFailsByOperatingTime",
             &MoveWaysModelTest::holdOnAGridThatFailsByOperatingTime, 2000,
             &MoveWaysModelTest::failedAndMovedOnTheGrid},
        Case{"OnePartOnAGridThatFailsByOperatingTime",
             &MoveWaysModelTest::onePartOnAGridThatFailsByOperatingTime, 2000,
             &MoveWaysModelTest::failedAndMovedOnTheGrid},
        Case{"SuccessorChosenByAMethod", &MoveWaysModelTest::successorChosenByAMethod, 1200,
             &MoveWaysModelTest::partsTakenInTurn}),
    ParamName<&Case::label>());

class UnitNumberingTest : public ModelTest {};

// The units a run makes are named from 1 in its trace, those made before keep their numbers,
// and paths of other objects stay as they are.
TEST_F(UnitNumberingTest, UnitsMadeInARunAreNumberedFromOne) {
    addSourcePlaceDrain("Place", -1, 30);
    run(600);
    const std::int32_t next = part->nextInstanceNumber();
    ASSERT_GT(next, 3);
    const UnitNumbering numbering(*root);
    const std::string first = std::to_string(next);
    const std::string third = std::to_string(next + 2);
    const struct {
        std::string text;
        std::string inRun;
    } cases[] = {
        {".Part:" + first, ".Part:1"},
        {"  Arrival        1:00.0000 .Part:" + third + " (.Part:" + first + ")",
         "  Arrival        1:00.0000 .Part:3 (.Part:1)"},
        {".Part:2 at .Model.Place", ".Part:2 at .Model.Place"},
        {".Model.Part:" + first, ".Model.Part:" + first},
        {".Parts:" + third, ".Parts:" + third},
        {".Part:", ".Part:"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numbering.inRun(c.text), c.inRun) << c.text;
}

// The first difference names its line and shows it both ways, also where one side ends.
TEST(ModelDumpTest, TheFirstDifferenceShowsTheLineOfBothWays) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(ModelDump::firstDifference(Lines{"a", "b"}, Lines{"a", "b"}), std::nullopt);
    EXPECT_EQ(ModelDump::firstDifference(Lines{"a", "b", "c"}, Lines{"a", "x", "c"}),
              "line 2 of 3 / 3\n  general way: b\n  plain moves: x");
    EXPECT_EQ(ModelDump::firstDifference(Lines{"a"}, Lines{"a", "y"}),
              "line 2 of 1 / 2\n  general way: (no line)\n  plain moves: y");
}

} // namespace move_ways_model_test
