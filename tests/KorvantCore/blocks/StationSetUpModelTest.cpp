// Stations with a set-up time take up their parts again once the set-up is over: every part
// that waited for it starts, and the station goes on working. Each model runs alike with plain
// moves and the general way.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/ExpResource.h"
#include "KorvantCore/broker/ExporterStatistics.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/events/Failure.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace station_set_up_model_test {

class StationSetUpModelTest;

struct Case {
    const char* label;
    void (StationSetUpModelTest::*build)();
    double end;
    // What a user reads after the run: the station's set-up and working times, and the least
    // number of parts it has passed on.
    double setUpTime;
    double workingTime;
    std::int64_t partsDoneAtLeast;
};

class StationSetUpModelTest : public ModelTest, public testing::WithParamInterface<Case> {
public:
    // Four parts hold on a grid of five places that is its own successor; the grid sets up for
    // 5 s before its first part.
    void holdWithASetUp() {
        Machine* station = addHoldOnAGrid(5);
        source()->setNumber(4);
        auto& grid = static_cast<ArrayCarrier&>(*MatCarrier::carrierOf(station));
        ASSERT_EQ(grid.procTime().setKindAndParameters(2, "0, 8"), 0);
        grid.prepTime().setConstant(5);
    }

    // A single place works 1 s on each part of a source without end and sets up for 2 s
    // before its first part and after every third.
    void placeWithASetUpAfterThreeParts() {
        Place* station = addSourcePlaceDrain("Station", -1, 1);
        source()->interval().setConstant(0);
        MatCarrier& carrier = *MatCarrier::carrierOf(station);
        carrier.prepTime().setConstant(2);
        carrier.setSetUpAfterParts(3, true);
        carrier.setSetUpAfterPartsMode(true);
    }
    // The hold with its set-up, and a failure of 2 s every 2 s that falls into the set-up:
    // failed from 2 s to 4 s, from 6 s to 8 s and so on, 2 s after each failure's end.
    void holdWithASetUpAndAFailure() {
        holdWithASetUp();
        Failure& failure =
            MatCarrier::carrierOf(frame->findChild("Station"))->failures().addDefaultFailure();
        failure.interval().setConstant(2);
        failure.duration().setConstant(2);
    }

    NwSource* source() { return static_cast<NwSource*>(frame->findChild("Source")); }

    double figure(const char* member) {
        return Request(member).call(*frame->findChild("Station")).getNumber();
    }
    std::int32_t partsDone() {
        return Request("StatNumOut").call(*frame->findChild("Station")).getInteger();
    }
};

TEST_P(StationSetUpModelTest, TakesUpItsPartsAfterTheSetUp) {
    (this->*GetParam().build)();
    runBothWays(GetParam().end);
    EXPECT_DOUBLE_EQ(figure("StatSetupTime"), GetParam().setUpTime);
    EXPECT_DOUBLE_EQ(figure("StatWorkingTime"), GetParam().workingTime);
    EXPECT_GE(partsDone(), GetParam().partsDoneAtLeast) << "the parts go on";
}

// A failure holds the grid's set-up with the time it has left: set up from 0 s to 2 s, 3 s
// left; failed to 4 s; set up to 6 s, 1 s left; failed to 8 s; set up to 9 s, 5 s in all. From
// 9 s on the parts are at work whenever the grid has not failed: the 23 failures from 10 s to
// 100 s take 46 s of the 91 s, which leaves 45 s.
INSTANTIATE_TEST_SUITE_P(
    Stations, StationSetUpModelTest,
    testing::Values(Case{"GridWhosePartsWaitForItsFirstSetUp",
                         &StationSetUpModelTest::holdWithASetUp, 100, 5, 95, 40},
                    Case{"PlaceWithASetUpAfterEveryThirdPart",
                         &StationSetUpModelTest::placeWithASetUpAfterThreeParts, 100, 40, 60, 59},
                    Case{"GridWhoseSetUpAFailureHolds",
                         &StationSetUpModelTest::holdWithASetUpAndAFailure, 100, 5, 45, 10}),
    ParamName<&Case::label>());

// Two parts of each of two types hold on the grid, which sets up on every change of type: the
// parts wait in line, each set-up's end starts those at its front that it is for, and the next
// set-up is for the first part left.
TEST_F(StationSetUpModelTest, AGridSetsUpForEachChangeOfPartTypeAndGoesOn) {
    holdWithASetUp();
    source()->setNumber(2);
    auto* other = new LoggedPart(log);
    other->setName("Other", 4);
    ASSERT_TRUE(root->adopt(other, false));
    NwSource* second = addSource("SecondSource", 0, 2);
    second->path().assignObject(other);
    connect(second, frame->findChild("Station"));
    runBothWays(100);
    // A part of the other type is always in line at a set-up's end: the set-ups follow each
    // other, and a station that sets up does not count as working.
    EXPECT_DOUBLE_EQ(figure("StatSetupTime"), 100);
    EXPECT_DOUBLE_EQ(figure("StatWorkingTime"), 0);
    EXPECT_GE(partsDone(), 10) << "each set-up's end starts the parts it is for";
}

// A grid of three places and a single place beside it share one setter through a broker: each
// sets up 5 s for a part of another type than the last, with the setter, and then works 2 s on
// the part. Parts of the types "A" and "B" come to the grid, parts "P" to the place, each from
// a source of its own, and leave to one drain.
class GridSetterTest : public ModelTest {
protected:
    enum Type { a, b, p };

    void SetUp() override {
        ModelTest::SetUp();
        add<NwBroker>("Broker");
        setter = add<NwExporter>("Setter");
        ASSERT_EQ(setter->exporter()->setServices({"Setting"}), 0u);
        ASSERT_EQ(setter->exporter()->setBrokerPath("Broker"), 0u);
        auto* drain = add<Drain>("Drain");
        grid = add<Machine>("Station");
        std::string error;
        ASSERT_TRUE(gridCarrier().setDimensions(3, 1, error)) << error;
        other = add<Place>("Other");
        for (Node* station : {static_cast<Node*>(grid), static_cast<Node*>(other)}) {
            MatCarrier& carrier = *MatCarrier::carrierOf(station);
            carrier.procTime().setConstant(2);
            carrier.prepTime().setConstant(5);
            connect(station, drain);
            ASSERT_NE(station->importers(), nullptr);
            station->importers()->processingImporter()->setCommonResources(false, true);
            station->setImporterSwitch(Node::setupImporterActive, true);
            ResImporter& importer = *station->importers()->setUpImporter();
            ServiceAlternative need;
            need.addService("Setting", 1);
            importer.setServiceSets({need}, true);
            importer.setBrokerPath("Broker", true);
        }
        const char* names[] = {"A", "B", "P"};
        for (int type = a; type <= p; ++type) {
            logs[type].controller = controller;
            parts[type] = new LoggedPart(logs[type]);
            parts[type]->setName(names[type], 4);
            ASSERT_TRUE(root->adopt(parts[type], false));
        }
    }
    void TearDown() override {
        for (LoggedPart::Log& partLog : logs)
            partLog.controller = nullptr;
        ModelTest::TearDown();
    }

    ArrayCarrier& gridCarrier() { return static_cast<ArrayCarrier&>(*MatCarrier::carrierOf(grid)); }
    // Parts of the type into the station: the first at `start`, then every `interval` seconds.
    void feed(Type type, Node* station, double start, std::int32_t number, double interval = 100) {
        const std::string name =
            std::string("Source") + parts[type]->getName() + std::to_string(++sources);
        NwSource* source = addSource(name.c_str(), interval, number);
        source->path().assignObject(parts[type]);
        source->start().setConstant(start);
        connect(source, station);
    }

    // The model runs twice (runBothWays), and each run deletes its parts at the same times.
    static std::vector<double> inBothRuns(std::vector<double> times) {
        std::vector<double> both = times;
        both.insert(both.end(), times.begin(), times.end());
        return both;
    }

    // One worker through the broker for the processing at both stations; the place then needs
    // no set-up.
    void addWorker() {
        worker = add<NwExporter>("Worker");
        ASSERT_EQ(worker->exporter()->setServices({"Working"}), 0u);
        ASSERT_EQ(worker->exporter()->setBrokerPath("Broker"), 0u);
        MatCarrier::carrierOf(other)->prepTime().setConstant(0);
        for (Node* station : {static_cast<Node*>(grid), static_cast<Node*>(other)}) {
            station->setImporterSwitch(Node::importerActive, true);
            ImpPlace& processing = *station->importers()->processingImporter();
            ServiceAlternative need;
            need.addService("Working", 1);
            processing.setServiceSets({need}, true);
            processing.setBrokerPath("Broker", true);
        }
    }

    NwExporter* setter = nullptr;
    NwExporter* worker = nullptr;
    Machine* grid = nullptr;
    Place* other = nullptr;
    std::array<LoggedPart::Log, 3> logs;
    std::array<LoggedPart*, 3> parts = {};
    int sources = 0;
};

// A1 comes to the grid at 0 s and is set up for with the setter until 5 s, while the place's
// P, there at 1 s, waits for it; B1 comes at 2 s and waits in line. At 5 s the setter goes to
// the place (set up until 10 s, P out at 12 s) and A1 works until 7 s; B1 waits for the setter.
// A2 comes at 6 s, when the grid is set up for A, and waits in line behind B1: the setter comes
// back at 10 s, B1 is set up for until 15 s and works until 17 s, then A2 is set up for until
// 20 s and leaves at 22 s.
TEST_F(GridSetterTest, APartOfTheTypeSetUpForWaitsBehindThePartsInLine) {
    feed(a, grid, 0, 2, 6);
    feed(b, grid, 2, 1);
    feed(p, other, 1, 1);
    runBothWays(40);
    EXPECT_EQ(logs[a].deleted, inBothRuns({7, 22}));
    EXPECT_EQ(logs[b].deleted, inBothRuns({17}));
    EXPECT_EQ(logs[p].deleted, inBothRuns({12}));
}

// The grid waits while a part on it waits for the setter, even while another part is in work.
// A1 is set up for from 0 s to 5 s and works until 7 s; P, at the place from 1 s, has the setter
// from 5 s to 10 s. B1 comes at 6 s and waits for the setter until 10 s, is set up for until
// 15 s and works until 17 s. So the grid works from 5 s to 6 s and from 15 s to 17 s, sets up
// for 10 s, and waits from 6 s to 10 s, the last second of A1's work among it.
TEST_F(GridSetterTest, TheGridWaitsWhileAPartWaitsForTheSetterThoughAnotherWorks) {
    feed(a, grid, 0, 1);
    feed(b, grid, 6, 1);
    feed(p, other, 1, 1);
    runBothWays(40);
    EXPECT_EQ(logs[a].deleted, inBothRuns({7}));
    EXPECT_EQ(logs[b].deleted, inBothRuns({17}));
    EXPECT_EQ(logs[p].deleted, inBothRuns({12}));
    const auto figure = [this](const char* name) {
        return Request(name).call(*grid).numericValue();
    };
    EXPECT_DOUBLE_EQ(figure("StatWorkingTime"), 3);
    EXPECT_DOUBLE_EQ(figure("StatWaitingTime"), 4);
    EXPECT_DOUBLE_EQ(figure("StatSetupTime"), 10);
    EXPECT_DOUBLE_EQ(figure("StatWorkingPortion"), 3.0 / 17);
    EXPECT_DOUBLE_EQ(figure("StatWaitingPortion"), 4.0 / 17);
}

// The grid sets up anew after every part it has worked on. A1, set up for from 0 s to 5 s,
// leaves at 7 s, and the grid sets up again for A with the setter, until 12 s. B1 comes at 8 s
// and waits in line; P comes to the place at 9 s and waits for the setter. At 12 s B1 needs a
// set-up of its own: the grid keeps the setter for it until 17 s, and B1 leaves at 19 s. Only
// then does the setter go to the place, which sets up until 22 s; P leaves at 24 s. The grid's
// set-up after B1 waits for the setter until 22 s and lasts until 27 s: the setter has set up
// five times, 25 s in all.
TEST_F(GridSetterTest, TheSetterStaysForTheSetUpThatFollowsAtOnce) {
    gridCarrier().setSetUpAfterParts(1, true);
    gridCarrier().setSetUpAfterPartsMode(true);
    feed(a, grid, 0, 1);
    feed(b, grid, 8, 1);
    feed(p, other, 9, 1);
    setter->exporter()->setStatistics(true);
    runBothWays(30);
    EXPECT_EQ(logs[a].deleted, inBothRuns({7}));
    EXPECT_EQ(logs[b].deleted, inBothRuns({19}));
    EXPECT_EQ(logs[p].deleted, inBothRuns({24}));
    const ExporterStatistics::UsageCounter& settingUp =
        setter->exporter()->statistics()->counter(ExporterStatistics::setupWork);
    EXPECT_DOUBLE_EQ(settingUp.area, 25);
    EXPECT_EQ(settingUp.changes, 5) << "the set-up that keeps the setter counts as one of its own";
}

// The grid sets up anew after every second part, once the last part it holds has left. A1 is
// set up for from 0 s to 5 s and works until 7 s; A2, there at 6 s, works until 8 s. A1 leaves at
// 7 s while A2 is still on the grid, so the set-up waits for A2 to leave at 8 s and lasts until
// 13 s; A3, there at 12 s, waits for it and leaves at 15 s.
TEST_F(GridSetterTest, TheSetUpAfterTheCountedPartsWaitsUntilTheLastPartHasLeft) {
    gridCarrier().setSetUpAfterParts(2, true);
    gridCarrier().setSetUpAfterPartsMode(true);
    feed(a, grid, 0, 3, 6);
    runBothWays(30);
    EXPECT_EQ(logs[a].deleted, inBothRuns({7, 8, 15}));
}

// The grid and the place share one worker for their processing as well: the grid works 4 s on
// a part with it, the place, which needs no set-up, 2 s. A1 is set up for from 0 s to 5 s and
// works with the worker from 5 s to 9 s. P comes to the place at 6 s and waits for the worker.
// B1 comes to the grid at 7 s and is set up for with the setter from 7 s to 12 s; its set-up
// asks for the setter alone, so the worker stays with A1. A1 is done at 9 s, while the set-up
// runs: the grid keeps the worker, and B1 works with it from 12 s to 16 s. Only then does the
// worker go to the place: P leaves at 18 s.
TEST_F(GridSetterTest, ASetUpLeavesTheWorkersOfThePartsInProcess) {
    addWorker();
    gridCarrier().procTime().setConstant(4);
    feed(a, grid, 0, 1);
    feed(p, other, 6, 1);
    feed(b, grid, 7, 1);
    runBothWays(30);
    EXPECT_EQ(logs[a].deleted, inBothRuns({9}));
    EXPECT_EQ(logs[b].deleted, inBothRuns({16}));
    EXPECT_EQ(logs[p].deleted, inBothRuns({18}));
}

// The parts that a set-up's end takes up wait for the worker together. The worker is at the
// place with P from 3 s to 7 s; A1 and A2, there at 0 s and 1 s, are set up for until 5 s and
// then both wait for it, and both work with it from 7 s to 9 s.
TEST_F(GridSetterTest, ThePartsTakenUpAfterTheSetUpWaitForTheWorkerTogether) {
    addWorker();
    MatCarrier::carrierOf(other)->procTime().setConstant(4);
    feed(a, grid, 0, 2, 1);
    feed(p, other, 3, 1);
    runBothWays(30);
    EXPECT_EQ(logs[a].deleted, inBothRuns({9, 9}));
    EXPECT_EQ(logs[p].deleted, inBothRuns({7}));
}

// The worker stays with the grid while another of its parts still works. A1 is set up for from
// 0 s to 5 s and works with the worker from 5 s to 9 s; A2, there at 6 s, works with it from 6 s
// to 10 s. P comes to the place at 7 s and waits: the worker goes to it only when A2 is done,
// and P leaves at 12 s.
TEST_F(GridSetterTest, TheWorkerStaysWhileAnotherPartStillWorks) {
    addWorker();
    gridCarrier().procTime().setConstant(4);
    feed(a, grid, 0, 2, 6);
    feed(p, other, 7, 1);
    runBothWays(30);
    EXPECT_EQ(logs[a].deleted, inBothRuns({9, 10}));
    EXPECT_EQ(logs[p].deleted, inBothRuns({12}));
}

// A part deleted while it waits in the grid's line for a set-up leaves the line. A1 is set up
// for from 0 s to 5 s and stays at the front of the line until then; B1, there at 2 s, waits
// behind it and is deleted at 3 s. A1 leaves at 7 s, and no set-up follows for B1.
TEST_F(GridSetterTest, APartDeletedInLineForASetUpLeavesTheLine) {
    feed(a, grid, 0, 1);
    feed(b, grid, 2, 1);
    run(3);
    ASSERT_EQ(gridCarrier().setUpList().count(), 2u);
    EXPECT_EQ(Request("delete").call(*gridCarrier().setUpList().at(1)).getErrorNumber(), 0u);
    EXPECT_EQ(gridCarrier().setUpList().count(), 1u) << "the line keeps no deleted part";
    runOn(30);
    EXPECT_EQ(logs[a].deleted, (std::vector<double>{7}));
    EXPECT_EQ(gridCarrier().unitCount(), 0u);
    EXPECT_FALSE(gridCarrier().isSettingUp());
}

// The grid's parts stand while the worker is taken from them. A1 is set up for until 5 s and
// works with the worker from 5 s; A2 works with it from 6 s. P comes to the place at 7 s and
// waits for the worker. At 8 s the grid's processing is stopped: the worker goes to P until 10 s,
// and A1 with 1 s left and A2 with 2 s left wait for it; they leave at 11 s and 12 s.
TEST_F(GridSetterTest, ThePartsStandWhileTheWorkerIsTakenFromThem) {
    addWorker();
    gridCarrier().procTime().setConstant(4);
    feed(a, grid, 0, 2, 6);
    feed(p, other, 7, 1);
    run(8);
    EXPECT_EQ(Request("Imp", "stopProcessing").call(*grid).getErrorNumber(), 0u);
    runOn(30);
    EXPECT_EQ(logs[a].deleted, (std::vector<double>{11, 12}));
    EXPECT_EQ(logs[p].deleted, (std::vector<double>{10}));
}

// The grid's parts stand as well when a request of a higher priority takes the worker from
// them. As above, A1 works with the worker from 5 s and A2 from 6 s; P, whose request comes
// first, takes the worker at 7 s and has it until 9 s. A1 with 2 s left and A2 with 3 s left
// wait for it and leave at 11 s and 12 s.
TEST_F(GridSetterTest, ThePartsStandWhileARequestOfAHigherPriorityHasTheWorker) {
    addWorker();
    gridCarrier().procTime().setConstant(4);
    grid->importers()->processingImporter()->setInterruptible(true, true);
    other->importers()->processingImporter()->setPriority(1, true);
    feed(a, grid, 0, 2, 6);
    feed(p, other, 7, 1);
    runBothWays(30);
    EXPECT_EQ(logs[a].deleted, inBothRuns({11, 12}));
    EXPECT_EQ(logs[p].deleted, inBothRuns({9}));
}

// A grid whose exit is locked gives the worker back once its parts are done, though none of
// them can leave until the exit opens. One after the other: A1 works with the worker
// from 5 s to 9 s and A2 from 6 s to 10 s; P, at the place from 7 s, has the worker from 10 s
// and leaves at 12 s. Together: P1 has the worker from 3 s to 7 s while A1 and A2 are set up
// for; both work with it from 7 s to 9 s, and P2, there at 10 s, has it at once and leaves at
// 14 s.
struct LockedExitCase {
    const char* name;
    double gridTime;
    double placeTime;
    double partInterval;
    double placeStart;
    std::int32_t placeParts;
    std::vector<double> placeDeleted;
};

class LockedExitTest : public GridSetterTest, public testing::WithParamInterface<LockedExitCase> {};

TEST_P(LockedExitTest, AGridWhoseExitIsLockedGivesTheWorkerBackWhenItsPartsAreDone) {
    const LockedExitCase& given = GetParam();
    addWorker();
    gridCarrier().procTime().setConstant(given.gridTime);
    MatCarrier::carrierOf(other)->procTime().setConstant(given.placeTime);
    gridCarrier().setFlagSetting(MatCarrier::FlagSetting::exitLocked, true, true);
    feed(a, grid, 0, 2, given.partInterval);
    feed(p, other, given.placeStart, given.placeParts, 7);
    run(20);
    EXPECT_EQ(logs[p].deleted, given.placeDeleted);
    EXPECT_TRUE(logs[a].deleted.empty());
    EXPECT_EQ(Request("ExitLocked").boolean(false).assign(*grid).getErrorNumber(), 0u);
    runOn(30);
    EXPECT_EQ(logs[a].deleted.size(), 2u) << "the parts leave once the exit opens";
}

INSTANTIATE_TEST_SUITE_P(Parts, LockedExitTest,
                         testing::Values(LockedExitCase{"OneAfterTheOther", 4, 2, 6, 7, 1, {12}},
                                         LockedExitCase{"Together", 2, 4, 1, 3, 2, {7, 14}}),
                         ParamName<&LockedExitCase::name>());

// A station that sets up after every part, with its processing importer switched on, while the
// other station holds the setter. A1 comes at 0 s, is set up for with the setter until 5 s and
// leaves at 7 s. The other station's part comes at 6 s and has the setter from 6 s to 11 s, so
// the set-up after A1 asks for it and waits. A2 comes at 8 s: the waiting set-up is for its
// type, so A2 waits with it and is the part it is for. The set-up runs from 11 s to 16 s and A2
// leaves at 18 s; the other part leaves at 13 s.
struct WaitingSetUpCase {
    const char* name;
    bool gridSetsUp;
};

class WaitingSetUpTest : public GridSetterTest,
                         public testing::WithParamInterface<WaitingSetUpCase> {};

TEST_P(WaitingSetUpTest, APartThatComesWhileTheSetUpWaitsForItsSetterWaitsToo) {
    Node* station = GetParam().gridSetsUp ? static_cast<Node*>(grid) : other;
    Node* taker = GetParam().gridSetsUp ? static_cast<Node*>(other) : grid;
    MatCarrier& carrier = *MatCarrier::carrierOf(station);
    carrier.setSetUpAfterParts(1, true);
    carrier.setSetUpAfterPartsMode(true);
    station->setImporterSwitch(Node::importerActive, true);
    feed(a, station, 0, 2, 8);
    feed(p, taker, 6, 1);
    runBothWays(30);
    EXPECT_EQ(logs[a].deleted, inBothRuns({7, 18}));
    EXPECT_EQ(logs[p].deleted, inBothRuns({13}));
}

INSTANTIATE_TEST_SUITE_P(Stations, WaitingSetUpTest,
                         testing::Values(WaitingSetUpCase{"Place", false},
                                         WaitingSetUpCase{"Grid", true}),
                         ParamName<&WaitingSetUpCase::name>());

} // namespace station_set_up_model_test
