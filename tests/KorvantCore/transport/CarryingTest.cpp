// A turner carries parts from the lathe "P1" to the mill "P2". The source makes a part every
// 30 s, two in all; each station works 10 s on a part, and the mill hands it to a drain. The
// lathe's parts are carried away: its transport importer asks the broker for a "Turner",
// whom the pool "Pool" makes from a worker class of speed 2 m/s. The footpaths "A" (pool to
// the lathe's workplace "WP1") and "B" (on to the mill's workplace "WP2") are 10 m long each:
// 5 s to walk.
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/ImpTransport.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/broker/ServiceAlternative.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/broker/workerGPS.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/NwFootPath.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/blocks/LineModelFixture.h"
#include "tests/KorvantCore/broker/DeletingObserver.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/transport/TurnerPoolFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace carrying_test {

class CarryingTest : public TurnerPoolTest {
protected:
    void SetUp() override {
        TurnerPoolTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(addBrokerAndTurnerPool(2));
        auto* source = add<NwSource>("S1");
        source->path().assignObject(part);
        source->interval().setConstant(30);
        source->setNumber(2);
        lathe = add<Place>("P1");
        static_cast<SingleCarrier&>(*lathe->getCarrier()).procTime().setConstant(10);
        mill = add<Place>("P2");
        static_cast<SingleCarrier&>(*mill->getCarrier()).procTime().setConstant(10);
        auto* drain = add<Drain>("D1");
        connect(source, lathe);
        connect(mill, drain);
        ASSERT_NO_FATAL_FAILURE(askForCarrier(*lathe, *mill));

        latheWorkplace = addWorkplace("WP1", "P1");
        millWorkplace = addWorkplace("WP2", "P2");
        auto* toLathe = add<NwFootPath>("A");
        ASSERT_EQ(toLathe->setFootpathLength(10, true), 0u);
        toMill = add<NwFootPath>("B");
        ASSERT_EQ(toMill->setFootpathLength(10, true), 0u);
        ASSERT_NE(connect(pool, toLathe), nullptr);
        ASSERT_NE(connect(toLathe, latheWorkplace), nullptr);
        ASSERT_NE(connect(latheWorkplace, toMill), nullptr);
        ASSERT_NE(connect(toMill, millWorkplace), nullptr);
    }
    // Loading 2 s at the lathe, unloading 3 s at the mill.
    void setHandlingTimes() {
        ASSERT_EQ(Request("LoadingTime")
                      .number(2, TransientObject::kindTime)
                      .assign(*latheWorkplace)
                      .getErrorNumber(),
                  0u);
        ASSERT_EQ(Request("Abladezeit")
                      .number(3, TransientObject::kindTime)
                      .assign(*millWorkplace)
                      .getErrorNumber(),
                  0u);
    }
    NwWorkplace* addWorkplace(const char* name, const char* station) {
        auto* workplace = add<NwWorkplace>(name);
        PathVar path;
        path.assignText(station);
        EXPECT_EQ(workplace->assignToStation(path), 0u);
        return workplace;
    }
    // A fresh part class for the source, so that another run numbers its parts as the first;
    // after a reload the class of that name is the plain one read.
    void renewParts() {
        frame->deleteMovables();
        if (part) {
            renewPartClass();
        } else {
            if (NwObj* old = root->findChild("Part"))
                old->destroyNow();
            log = {controller, {}, {}};
            part = new LoggedPart(log);
            ASSERT_TRUE(root->adopt(part, false));
        }
        static_cast<NwSource*>(frame->findChild("S1"))->path().assignObject(part);
    }
    NwWorker& turner() const { return *pool->assignedWorkers().at(0); }
    double traveled() const {
        Request distance("StatTraveledDistance");
        return distance.call(turner()).numericValue();
    }
    std::uint32_t unitsIn(Node& station) const {
        return static_cast<MatCarrier&>(*station.getCarrier()).unitCount();
    }
    // Each run makes its turner anew, numbered on from the last.
    static std::vector<std::string> withoutWorkerNumbers(std::vector<std::string> trace) {
        const std::regex number(R"(Worker:\d+)");
        for (std::string& line : trace)
            line = std::regex_replace(line, number, "Worker");
        return trace;
    }
    // As the fixture's reload; the nodes are those read.
    std::string reloadModel(const std::function<void(std::string&)>& edit = {}) {
        const std::string text = reload(edit);
        pool = dynamic_cast<NwWorkerPool*>(frame->findChild("Pool"));
        lathe = dynamic_cast<Place*>(frame->findChild("P1"));
        mill = dynamic_cast<Place*>(frame->findChild("P2"));
        toMill = dynamic_cast<NwFootPath*>(frame->findChild("B"));
        EXPECT_NE(pool, nullptr);
        EXPECT_NE(mill, nullptr);
        EXPECT_NE(toMill, nullptr);
        return text;
    }

    Place* lathe = nullptr;
    Place* mill = nullptr;
    NwWorkplace* latheWorkplace = nullptr;
    NwWorkplace* millWorkplace = nullptr;
    NwFootPath* toMill = nullptr;
};

TEST_F(CarryingTest, TheTurnerCarriesEachPartFromTheLatheToTheMillAndWalksHome) {
    std::vector<double> intoMill;
    std::vector<double> home;
    bool wasHome = true;
    std::uint32_t inMill = 0;
    run(100, [&] {
        if (unitsIn(*mill) > inMill)
            intoMill.push_back(controller->absoluteTime());
        inMill = unitsIn(*mill);
        if (pool->assignedWorkers().empty())
            return;
        const bool atHome = turner().stationNode() == pool;
        if (atHome && !wasHome)
            home.push_back(controller->absoluteTime());
        wasHome = atHome;
    });
    // Ready at 10, fetched at 15 after the walk to the lathe, at the mill 5 s later.
    EXPECT_EQ(intoMill, (std::vector<double>{20, 50}));
    EXPECT_EQ(log.deleted, (std::vector<double>{30, 60}));
    EXPECT_EQ(home, (std::vector<double>{30, 60}));
    EXPECT_EQ(traveled(), 80);
    EXPECT_EQ(turner().carriedCount(), 0u);
    EXPECT_EQ(turner().exporter().deliveryService(), "");
}

// Ready at 10, the part waits at the lathe for the turner, who walks 5 s to fetch it.
TEST_F(CarryingTest, APartWaitingForTheTurnerIsTheUnitOfTheTransportImportersRequest) {
    run(12);
    const auto* waiting = static_cast<MatCarrier&>(*lathe->getCarrier()).unitsWaitingForWorkers();
    ASSERT_NE(waiting, nullptr);
    ASSERT_EQ(waiting->waiting.size(), 1u);
    const ImpTransport& transport = *lathe->importers()->transportImporter();
    const ServiceRequestList* request = transport.request();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->unit(), waiting->waiting.front());
    EXPECT_EQ(transport.usageKind(), 5);
    ASSERT_EQ(request->mediatedExporters().size(), 1u);
    EXPECT_EQ(&request->mediatedExporters().front()->exporter().owner(), &turner());
}

TEST_F(CarryingTest, WithoutATurnerThePartsRequestWaitsAtTheBroker) {
    pool->setCreationTable({});
    run(12);
    const ServiceRequestList* request = lathe->importers()->transportImporter()->request();
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(request->mediatedExporters().empty());
    const ResBroker& broker = *static_cast<NwBroker*>(frame->findChild("Broker"))->resBroker();
    ASSERT_EQ(broker.openRequests().size(), 1u);
    EXPECT_EQ(broker.openRequests().front(), request);
    EXPECT_EQ(unitsIn(*lathe), 1u) << "the part stays at the lathe";
}

TEST_F(CarryingTest, AtABusyMillTheTurnerWaitsWithThePartUntilTheMillTakesIt) {
    static_cast<SingleCarrier&>(*mill->getCarrier()).procTime().setConstant(40);
    std::vector<double> intoMill;
    std::vector<double> home;
    bool wasHome = true;
    std::uint32_t inMill = 0;
    run(120, [&] {
        if (unitsIn(*mill) > inMill)
            intoMill.push_back(controller->absoluteTime());
        inMill = unitsIn(*mill);
        if (pool->assignedWorkers().empty())
            return;
        const bool atHome = turner().stationNode() == pool;
        if (atHome && !wasHome)
            home.push_back(controller->absoluteTime());
        wasHome = atHome;
    });
    // The second part reaches the mill's workplace at 50 and waits there for the first to go.
    EXPECT_EQ(intoMill, (std::vector<double>{20, 60}));
    EXPECT_EQ(log.deleted, (std::vector<double>{60, 100}));
    EXPECT_EQ(home, (std::vector<double>{30, 70}));
    EXPECT_EQ(turner().carriedCount(), 0u);
}

TEST_F(CarryingTest, OnTheWayToTheMillTheTurnerCarriesThePartUnderItsService) {
    run(17.5);
    ASSERT_EQ(toMill->walkers().size(), 1u);
    EXPECT_EQ(toMill->walkers()[0], &turner());
    ASSERT_EQ(turner().carriedCount(), 1u);
    EXPECT_EQ(turner().carriedUnit(0)->resolveDestination(), mill);
    EXPECT_EQ(turner().exporter().deliveryService(), "Turner");
    EXPECT_EQ(unitsIn(*lathe), 0u);
    EXPECT_FALSE(turner().exporter().record()->hasGrants()) << "the job ended with the loading";
}

TEST_F(CarryingTest, SavedWhileCarryingTheRunGoesOnAsTheUninterruptedOne) {
    const std::vector<std::string> uninterrupted = run(100);
    ASSERT_EQ(log.deleted, (std::vector<double>{30, 60}));
    renewParts();
    std::vector<std::string> trace = run(17.5);
    const std::string during = reloadModel();
    EXPECT_EQ(reloadModel(), during) << "read and written again";
    ASSERT_EQ(pool->assignedWorkers().size(), 1u);
    ASSERT_EQ(toMill->walkers().size(), 1u);
    ASSERT_EQ(turner().carriedCount(), 1u);
    EXPECT_EQ(turner().carriedUnit(0)->resolveDestination(), mill);
    EXPECT_EQ(turner().exporter().deliveryService(), "Turner");
    const std::vector<std::string> rest = runOn(100);
    trace.insert(trace.end(), rest.begin(), rest.end());
    EXPECT_EQ(withoutWorkerNumbers(trace), withoutWorkerNumbers(uninterrupted));
    EXPECT_EQ(traveled(), 80);
}

// The turner's usage from 1 as its statistics count it, at 60, when the run falls still:
// carrying 15 to 20 and 45 to 50; on the way to a job 10 to 15 and 40 to 45 to the lathe, and 20
// to 30 and 50 to 60 home, where alone it takes jobs; waiting for an importer the rest.
class CarryingStatisticsTest : public CarryingTest {
protected:
    void switchOn() {
        run(1);
        ASSERT_EQ(Request("ExpStatOn").boolean(true).assign(turner()).getErrorNumber(), 0u);
    }
    void expectUsageAtTheEnd() {
        EXPECT_EQ(Request("StatServicesTransportingCount").call(turner()).getInteger(), 2);
        EXPECT_DOUBLE_EQ(Request("StatServicesTransportingTime").call(turner()).numericValue(), 10);
        EXPECT_DOUBLE_EQ(Request("StatServicesEnRouteToJobTime").call(turner()).numericValue(), 30)
            << "the walk to the mill is the carrying";
        EXPECT_DOUBLE_EQ(Request("StatServicesWaitingImpTime").call(turner()).numericValue(), 19)
            << "carrying is no waiting";
        EXPECT_EQ(controller->absoluteTime(), 60);
        EXPECT_DOUBLE_EQ(Request("StatServicesWaitingMUTime").call(turner()).numericValue(), 0);
    }
};

TEST_F(CarryingStatisticsTest, TheTurnerCountsItsCarryingAsTransportingUntilItHandsThePartOver) {
    ASSERT_NO_FATAL_FAILURE(switchOn());
    runOn(17.5);
    EXPECT_DOUBLE_EQ(Request("StatServicesTransportingTime").call(turner()).numericValue(), 2.5);
    runOn(100);
    expectUsageAtTheEnd();
}

TEST_F(CarryingStatisticsTest, SavedWhileCarryingTheStatisticsGoOnAsTheUninterruptedOnes) {
    ASSERT_NO_FATAL_FAILURE(switchOn());
    runOn(17.5);
    const std::string during = reloadModel();
    EXPECT_EQ(reloadModel(), during) << "read and written again";
    ASSERT_EQ(pool->assignedWorkers().size(), 1u);
    ASSERT_EQ(turner().carriedCount(), 1u);
    runOn(100);
    expectUsageAtTheEnd();
}

struct PartsBufferCase {
    const char* buffer;
    std::uint32_t stored;
    std::uint32_t carried;
};

class PartsBufferTest : public CarryingTest,
                        public ::testing::WithParamInterface<PartsBufferCase> {};

TEST_P(PartsBufferTest, InUnplannedTimeTheTurnerTakesItsPartHomeIntoThePartsBuffer) {
    const PartsBufferCase& each = GetParam();
    auto* store = add<Place>("Store");
    static_cast<SingleCarrier&>(*store->getCarrier()).procTime().setConstant(1000);
    ASSERT_EQ(Request("PartsBuffer").text(each.buffer).assign(*pool).getErrorNumber(), 0u);
    run(17.5);
    ASSERT_EQ(turner().carriedCount(), 1u);
    ASSERT_EQ(Request("Unplanned").boolean(true).assign(*pool).getErrorNumber(), 0u);
    double stored = -1;
    runOn(40, [&] {
        if (stored < 0 && unitsIn(*store) > 0)
            stored = controller->absoluteTime();
    });
    // 2.5 s back along the footpath to the lathe's workplace, 5 s on to the pool.
    EXPECT_EQ(turner().stationNode(), pool);
    EXPECT_EQ(traveled(), 30);
    EXPECT_EQ(unitsIn(*store), each.stored);
    EXPECT_EQ(turner().carriedCount(), each.carried);
    EXPECT_EQ(unitsIn(*mill), 0u);
    if (each.stored) {
        EXPECT_EQ(stored, 25);
    }
}

// A broker has no material carrier to keep parts in.
INSTANTIATE_TEST_SUITE_P(Buffers, PartsBufferTest,
                         ::testing::Values(PartsBufferCase{"Store", 1, 0},
                                           PartsBufferCase{"", 0, 1},
                                           PartsBufferCase{"Broker", 0, 1}));

TEST_F(CarryingTest, DeletingThePoolsUnitsDeletesThePartsItsTurnerBroughtHome) {
    run(17.5);
    ASSERT_EQ(Request("Unplanned").boolean(true).assign(*pool).getErrorNumber(), 0u);
    runOn(40);
    ASSERT_EQ(turner().stationNode(), pool);
    ASSERT_EQ(turner().carriedCount(), 1u) << "no parts buffer";
    pool->deleteMovables();
    ASSERT_EQ(pool->assignedWorkers().size(), 1u);
    EXPECT_EQ(turner().carriedCount(), 0u);
    EXPECT_EQ(log.deleted, (std::vector<double>{40}));
}

class CarryingTimesTest : public CarryingTest {
protected:
    void SetUp() override {
        CarryingTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(setHandlingTimes());
    }
    std::vector<double> timesIntoMill(double end) {
        std::vector<double> times;
        std::uint32_t inMill = 0;
        runOn(end, [&] {
            if (unitsIn(*mill) > inMill)
                times.push_back(controller->absoluteTime());
            inMill = unitsIn(*mill);
        });
        return times;
    }
};

TEST_F(CarryingTimesTest, TheTurnerLoadsAtTheLatheAndUnloadsAtTheMillForTheirTimes) {
    reset();
    // At the lathe 15 to 17, on the way 5 s, unloading 22 to 25.
    EXPECT_EQ(timesIntoMill(100), (std::vector<double>{25, 55}));
    EXPECT_EQ(log.deleted, (std::vector<double>{35, 65}));
    EXPECT_EQ(Request("UnloadingTime").call(*millWorkplace).numericValue(), 3);
    EXPECT_EQ(Request("Aufladezeit").call(*latheWorkplace).numericValue(), 2);
}

// Unloaded at 25, the part enters the mill: the turner walks home with nothing unloaded left.
TEST_F(CarryingTimesTest, ThePartTheMillTookIsNoLongerTheTurnersUnloadedOne) {
    run(26);
    ASSERT_EQ(unitsIn(*mill), 1u);
    ASSERT_EQ(turner().carriedCount(), 0u);
    EXPECT_FALSE(turner().unloadIsDone());
}

TEST_F(CarryingTimesTest, APauseWhileUnloadingTakesThePartHomeUntilThePauseEnds) {
    run(23.5);
    ASSERT_NE(turner().endOfTimeEvent(), nullptr) << "unloading";
    ASSERT_EQ(Request("Pause").boolean(true).assign(*pool).getErrorNumber(), 0u);
    EXPECT_EQ(turner().endOfTimeEvent(), nullptr);
    runOn(40);
    // Back along both footpaths, home at 33.5 with the part.
    EXPECT_EQ(turner().stationNode(), pool);
    EXPECT_EQ(turner().carriedCount(), 1u);
    EXPECT_EQ(unitsIn(*mill), 0u);
    ASSERT_EQ(Request("Pause").boolean(false).assign(*pool).getErrorNumber(), 0u);
    // To the mill's workplace again, 10 s, and the whole unloading time.
    EXPECT_EQ(timesIntoMill(60), (std::vector<double>{53}));
}

// The pause takes the transport job from the loading turner, which goes home with the part and
// takes it to the mill once the pause is over.
TEST_F(CarryingTimesTest, APauseWhileLoadingTakesTheJobAndThePartHomeUntilThePauseEnds) {
    run(16);
    ASSERT_TRUE(turner().exporter().record()->hasGrants());
    ASSERT_EQ(turner().carriedCount(), 1u) << "loading";
    ASSERT_EQ(Request("Pause").boolean(true).assign(*pool).getErrorNumber(), 0u);
    EXPECT_FALSE(turner().exporter().record()->hasGrants());
    EXPECT_EQ(turner().carriedCount(), 1u);
    runOn(40);
    EXPECT_EQ(turner().stationNode(), pool);
    EXPECT_EQ(turner().carriedCount(), 1u);
    ASSERT_EQ(Request("Pause").boolean(false).assign(*pool).getErrorNumber(), 0u);
    // To the mill's workplace, 10 s, and the whole unloading time.
    EXPECT_EQ(timesIntoMill(60), (std::vector<double>{53}));
}

TEST_F(CarryingTimesTest, APauseWhileUnloadingEndsTheCarryingAndItsEndStartsItAgain) {
    run(1);
    ASSERT_EQ(Request("ExpStatOn").boolean(true).assign(turner()).getErrorNumber(), 0u);
    runOn(23.5);
    ASSERT_EQ(Request("Pause").boolean(true).assign(*pool).getErrorNumber(), 0u);
    // Carrying from the end of the loading at 17.
    EXPECT_DOUBLE_EQ(Request("StatServicesTransportingTime").call(turner()).numericValue(), 6.5);
    const double waited = Request("StatServicesWaitingImpTime").call(turner()).numericValue();
    runOn(40);
    EXPECT_DOUBLE_EQ(Request("StatServicesWaitingImpTime").call(turner()).numericValue(), waited)
        << "a paused worker waits for no importer";
    ASSERT_EQ(Request("Pause").boolean(false).assign(*pool).getErrorNumber(), 0u);
    ASSERT_EQ(timesIntoMill(60), (std::vector<double>{53}));
    // Again from 40 to the end of the unloading at 53.
    EXPECT_EQ(Request("StatServicesTransportingCount").call(turner()).getInteger(), 2);
    EXPECT_DOUBLE_EQ(Request("StatServicesTransportingTime").call(turner()).numericValue(), 19.5);
}

// A failure of the turner, begun and ended by hand: at the lathe 15 to 17, on the way 5 s,
// unloading 22 to 25 when nothing fails.
class TurnerFailureTest : public CarryingTimesTest {
protected:
    FailureManager& failures() const { return turner().exporter().failures(); }
    void failUntil(double end) {
        failures().beginFailedState(controller, nullptr);
        runOn(end);
        failures().endFailedState(controller, nullptr, false);
    }
};

TEST_F(TurnerFailureTest, FailedWhileUnloadingTheTurnerKeepsThePartAndTheRestOfTheTime) {
    run(23.5);
    ASSERT_NE(turner().endOfTimeEvent(), nullptr) << "unloading";
    failures().beginFailedState(controller, nullptr);
    EXPECT_EQ(turner().endOfTimeEvent(), nullptr);
    EXPECT_DOUBLE_EQ(turner().remainingTime(), 1.5);
    EXPECT_FALSE(turner().exporter().isOperational());
    runOn(40);
    EXPECT_EQ(turner().stationNode(), millWorkplace) << "a failed worker stays where it is";
    EXPECT_EQ(turner().carriedCount(), 1u);
    EXPECT_EQ(unitsIn(*mill), 0u);
    failures().endFailedState(controller, nullptr, false);
    EXPECT_EQ(turner().remainingTime(), -1);
    EXPECT_EQ(timesIntoMill(45), (std::vector<double>{41.5}));
    EXPECT_EQ(turner().carriedCount(), 0u);
}

TEST_F(TurnerFailureTest, AFailureThatEndsInAPauseGoesOnWithTheRestOfTheTimeWhenThePauseEnds) {
    run(23.5);
    failures().beginFailedState(controller, nullptr);
    runOn(30);
    ASSERT_EQ(Request("Pause").boolean(true).assign(*pool).getErrorNumber(), 0u);
    runOn(35);
    failures().endFailedState(controller, nullptr, false);
    EXPECT_EQ(turner().endOfTimeEvent(), nullptr) << "paused";
    // The run falls still at 40, when the second part is done at the lathe.
    runOn(45);
    EXPECT_EQ(turner().stationNode(), millWorkplace) << "failed when the pause began";
    EXPECT_EQ(turner().carriedCount(), 1u);
    const double pauseEnd = controller->absoluteTime();
    ASSERT_EQ(Request("Pause").boolean(false).assign(*pool).getErrorNumber(), 0u);
    EXPECT_EQ(timesIntoMill(pauseEnd + 5), (std::vector<double>{pauseEnd + 1.5}));
}

// Failed while it loads the part at 16, the turner keeps its transport job; the pause that
// begins then takes the job as every pause does, and the turner goes home with the part. With
// its failure over at 35 and the pause at 40, it takes the part to the mill as a turner paused
// while loading does.
TEST_F(TurnerFailureTest, APauseTakesTheTransportJobFromTheFailedTurner) {
    run(16);
    failures().beginFailedState(controller, nullptr);
    ASSERT_TRUE(turner().exporter().record()->hasGrants()) << "a transport keeps its turner";
    ASSERT_EQ(Request("Pause").boolean(true).assign(*pool).getErrorNumber(), 0u);
    EXPECT_FALSE(turner().exporter().record()->hasGrants());
    EXPECT_FALSE(lathe->importers()->transportImporter()->holdsExporters());
    runOn(35);
    EXPECT_EQ(turner().stationNode(), pool);
    EXPECT_EQ(turner().carriedCount(), 1u);
    failures().endFailedState(controller, nullptr, false);
    runOn(40);
    ASSERT_EQ(Request("Pause").boolean(false).assign(*pool).getErrorNumber(), 0u);
    EXPECT_EQ(timesIntoMill(60), (std::vector<double>{53}));
}

TEST_F(TurnerFailureTest, TheFailedMemberFailsTheTurnerAndEndsItsFailure) {
    run(23.5);
    ASSERT_EQ(Request("Failed").boolean(true).assign(turner()).getErrorNumber(), 0u);
    EXPECT_TRUE(Request("Failed").call(turner()).getBoolean());
    EXPECT_DOUBLE_EQ(turner().remainingTime(), 1.5);
    runOn(30);
    ASSERT_EQ(Request("Failed").boolean(false).assign(turner()).getErrorNumber(), 0u);
    EXPECT_EQ(timesIntoMill(35), (std::vector<double>{31.5}));
    EXPECT_FALSE(turner().canAddUserAttribute(ZYQ_TableString("Failures").getEntry()));
}

TEST_F(TurnerFailureTest, TheTurnersStatisticsCountItsFailure) {
    run(1);
    ASSERT_EQ(Request("ExpStatOn").boolean(true).assign(turner()).getErrorNumber(), 0u);
    runOn(23.5);
    failUntil(30);
    EXPECT_EQ(Request("StatExporterFailedCount").call(turner()).getInteger(), 1);
    EXPECT_DOUBLE_EQ(Request("StatExporterFailedTime").call(turner()).numericValue(), 6.5);
}

TEST_F(TurnerFailureTest, FailedOnTheFootpathTheTurnerStandsUntilTheFailureEnds) {
    run(12);
    ASSERT_EQ(turner().location(), frame->findChild("A"));
    failUntil(22);
    runOn(23);
    // 4 m before the failure and 2 m since: the failed time is not walked.
    EXPECT_DOUBLE_EQ(traveled(), 6);
    // At the lathe's workplace at 25 instead of 15.
    EXPECT_EQ(timesIntoMill(40), (std::vector<double>{35}));
    runOn(100);
    EXPECT_EQ(traveled(), 80);
}

TEST_F(TurnerFailureTest, ACarryStepThatFallsDueWhileFailedIsDoneWhenTheFailureEnds) {
    run(16);
    ASSERT_EQ(turner().carriedCount(), 1u) << "loading";
    failures().beginFailedState(controller, nullptr);
    runOn(20);
    EXPECT_TRUE(turner().exporter().deliveryPending());
    EXPECT_EQ(turner().stationNode(), latheWorkplace);
    failures().endFailedState(controller, nullptr, false);
    EXPECT_FALSE(turner().exporter().deliveryPending());
    // On at 20: the second of the loading left at 16, 5 s to the mill's workplace and 3 s
    // unloading.
    EXPECT_EQ(timesIntoMill(40), (std::vector<double>{29}));
}

TEST_F(TurnerFailureTest, EveryTurnerFailsByTheFailureProfileOfItsWorkerClass) {
    Failure& failure = workerClass->exporter().failures().addDefaultFailure();
    failure.start().setConstant(23.5);
    failure.interval().setConstant(1000);
    failure.duration().setConstant(16.5);
    reset();
    EXPECT_EQ(timesIntoMill(45), (std::vector<double>{41.5}));
}

TEST_F(TurnerFailureTest, SavedWhileFailedTheRunGoesOnAsTheUninterruptedOne) {
    struct Case {
        double start;
        double duration;
        double savedAt;
        const char* kept;
    };
    const Case cases[] = {{23.5, 16.5, 30, "remainingTime"}, {16, 4, 18, "remDeliver"}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.kept);
        FailureManager& profiles = workerClass->exporter().failures();
        while (profiles.count() > 0)
            profiles.removeFailure(0);
        Failure& failure = profiles.addDefaultFailure();
        failure.start().setConstant(test.start);
        failure.interval().setConstant(1000);
        failure.duration().setConstant(test.duration);
        renewParts();
        const std::vector<std::string> uninterrupted = run(100);
        renewParts();
        std::vector<std::string> trace = run(test.savedAt);
        const std::string during = reloadModel();
        EXPECT_NE(during.find(test.kept), std::string::npos);
        EXPECT_EQ(reloadModel(), during) << "read and written again";
        ASSERT_EQ(pool->assignedWorkers().size(), 1u);
        EXPECT_TRUE(failures().inFailure());
        const std::vector<std::string> rest = runOn(100);
        trace.insert(trace.end(), rest.begin(), rest.end());
        EXPECT_EQ(withoutWorkerNumbers(trace), withoutWorkerNumbers(uninterrupted));
        // The class read, for the next case.
        workerClass = dynamic_cast<NwWorker*>(turner().origin());
        ASSERT_NE(workerClass, nullptr);
    }
}

TEST_F(CarryingTimesTest, SavedWhileLoadingOrUnloadingTheRunGoesOnAsTheUninterruptedOne) {
    const std::vector<std::string> uninterrupted = run(100);
    for (double savedAt : {16.0, 23.5}) {
        SCOPED_TRACE(savedAt);
        renewParts();
        std::vector<std::string> trace = run(savedAt);
        const std::string during = reloadModel();
        EXPECT_EQ(reloadModel(), during) << "read and written again";
        ASSERT_EQ(pool->assignedWorkers().size(), 1u);
        ASSERT_EQ(turner().carriedCount(), 1u);
        if (savedAt > 20) {
            EXPECT_NE(turner().endOfTimeEvent(), nullptr) << "unloading";
        }
        auto* workplace = dynamic_cast<NwWorkplace*>(frame->findChild("WP2"));
        ASSERT_NE(workplace, nullptr);
        EXPECT_EQ(Request("UnloadingTime").call(*workplace).numericValue(), 3);
        const std::vector<std::string> rest = runOn(100);
        trace.insert(trace.end(), rest.begin(), rest.end());
        EXPECT_EQ(withoutWorkerNumbers(trace), withoutWorkerNumbers(uninterrupted));
    }
}

TEST_F(CarryingTest, AWorkplaceSupportsTheServicesOfItsListOnce) {
    std::vector<TransientObject> names(4);
    names[0].setString("Turner");
    names[1].setString("Miller");
    names[2].setString("Turner");
    names[3].setString("");
    const TransientObject* values[] = {&names[0], &names[1], &names[2], &names[3]};
    TransientObject list;
    list.makeArrayOfKind(TransientObject::kindString, values, 4);
    ASSERT_EQ(Request("UnterstützteDienste").value(list).assign(*millWorkplace).getErrorNumber(),
              0u);
    EXPECT_EQ(millWorkplace->supportedServices().count(), 2);
    EXPECT_TRUE(millWorkplace->supportsService("Miller"));
    EXPECT_FALSE(millWorkplace->supportsService("Driller"));
    Request reading("SupportedServices");
    const TransientObject& read = reading.call(*millWorkplace);
    ASSERT_EQ(read.getKind(), TransientObject::kindArray);
    EXPECT_EQ(read.elementCount(), 2);
    EXPECT_NE(Request("SupportedServices").text("Turner").assign(*millWorkplace).getErrorNumber(),
              0u)
        << "a text is no list";
    EXPECT_EQ(millWorkplace->supportedServices().count(), 2);
    // The turner carries under "Turner", which the mill's workplace still supports.
    run(100);
    EXPECT_EQ(log.deleted, (std::vector<double>{30, 60}));
}

TEST_F(CarryingTest, TheOutdatedTableMembersReadAndReplaceTheServices) {
    millWorkplace->setSupportedServices(NameList{});
    Table table(nullptr, List::copyMode);
    Request("holeUnterstützteDienste").list(&table).call(*millWorkplace);
    EXPECT_EQ(table.lastUsedRow(), 0);
    const char* written[] = {"Driller", "", "Turner", "Driller"};
    for (std::int32_t row = 1; row <= 4; ++row) {
        TransientObject cell;
        cell.setString(written[row - 1]);
        table.setCell(1, row, cell, false);
    }
    Request setting("setSupportedServices");
    EXPECT_EQ(setting.list(&table).call(*millWorkplace).getErrorNumber(), 0u);
    ASSERT_EQ(millWorkplace->supportedServices().count(), 2);
    EXPECT_STREQ(millWorkplace->supportedServices().at(0).getText(), "Driller");
    EXPECT_STREQ(millWorkplace->supportedServices().at(1).getText(), "Turner");
    Table copy(nullptr, List::copyMode);
    Request("getSupportedServices").list(&copy).call(*millWorkplace);
    EXPECT_EQ(copy.lastUsedRow(), 2);
    Request refused("setSupportedServices");
    EXPECT_EQ(refused.object(mill).call(*millWorkplace).getErrorNumber(),
              NwWorkplace::notATableMessage);
    EXPECT_EQ(millWorkplace->supportedServices().count(), 2);
}

TEST_F(CarryingTest, APartBoundForNoStationStaysWithTheTurner) {
    ASSERT_EQ(Request("MUTarget").object(pool).assign(*lathe).getErrorNumber(), 0u);
    run(40);
    EXPECT_EQ(unitsIn(*mill), 0u);
    ASSERT_EQ(turner().carriedCount(), 1u);
    EXPECT_EQ(turner().stationNode(), latheWorkplace) << "it has nowhere to go";
}

// A part deleted by a method while the turner walks to it or unloads it: the turner's time at
// the part ends with it, the job is done and the turner walks home, to carry the second part,
// ready at 40, as it would have: fetched at 45, at the mill at 52, unloaded at 55.
struct DeletedPartCase {
    const char* name;
    double deletedAt;
    // The part that waits for the turner at the lathe, else the one it carries.
    bool waitingPart;
};

class DeletedPartTest : public CarryingTimesTest,
                        public testing::WithParamInterface<DeletedPartCase> {
protected:
    MatToken* partOfTheTurner() const {
        if (!GetParam().waitingPart)
            return turner().carriedCount() > 0 ? turner().carriedUnit(0) : nullptr;
        const auto* waiting =
            static_cast<MatCarrier&>(*lathe->getCarrier()).unitsWaitingForWorkers();
        return waiting && !waiting->waiting.empty() ? waiting->waiting.front() : nullptr;
    }
};

TEST_P(DeletedPartTest, TheTurnerEndsItsJobAndCarriesTheNextPart) {
    const DeletedPartCase& each = GetParam();
    run(each.deletedAt);
    MatToken* part = partOfTheTurner();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(Request("delete").call(*part).getErrorNumber(), 0u);
    EXPECT_EQ(turner().endOfTimeEvent(), nullptr) << "no time left at the deleted part";
    runOn(each.deletedAt + 2);
    EXPECT_FALSE(turner().unloadIsDone()) << "nothing was unloaded";
    EXPECT_EQ(timesIntoMill(100), (std::vector<double>{55}));
    EXPECT_EQ(log.deleted, (std::vector<double>{each.deletedAt, 65}));
    EXPECT_EQ(turner().stationNode(), pool);
    EXPECT_FALSE(turner().exporter().record()->hasGrants());
    EXPECT_EQ(turner().carriedCount(), 0u);
}

// On the way to the lathe 10 to 15; unloading at the mill 22 to 25.
INSTANTIATE_TEST_SUITE_P(Cases, DeletedPartTest,
                         testing::Values(DeletedPartCase{"WalkedTo", 12, true},
                                         DeletedPartCase{"Unloaded", 23.5, false}),
                         ParamName<&DeletedPartCase::name>());

// Observers of the turner's "AvailableForMediation" are the turner's: they hear of it when the
// turner takes a part in, when a part it holds is deleted, and when it becomes unavailable or
// available again.
class AvailabilityObserverTest : public CarryingTimesTest {
protected:
    // Registers the observer at the turner; false when it took no registration.
    bool watchTurner() { return observer.watch(turner()); }
    void TearDown() override {
        if (!pool->assignedWorkers().empty())
            turner().removeObserver(&observer, 0);
        CarryingTimesTest::TearDown();
    }

    AvailabilityListener observer{controller};
};

// At the lathe at 15 the turner takes the part in, which it loads until 17.
TEST_F(AvailabilityObserverTest, TheTurnerTellsThatItTookThePartIn) {
    run(12);
    ASSERT_TRUE(watchTurner());
    runOn(16);
    EXPECT_EQ(observer.told, (std::vector<double>{15}));
}

TEST_F(AvailabilityObserverTest, TheTurnerTellsThatItLetGoOfADeletedPart) {
    run(23.5);
    ASSERT_EQ(turner().carriedCount(), 1u);
    ASSERT_TRUE(watchTurner());
    EXPECT_EQ(Request("delete").call(*turner().carriedUnit(0)).getErrorNumber(), 0u);
    EXPECT_EQ(observer.told, (std::vector<double>{23.5}));
}

TEST_F(AvailabilityObserverTest, TheTurnerTellsThatAPauseMadeItUnavailableAndItsEndAvailable) {
    run(5);
    ASSERT_TRUE(watchTurner());
    EXPECT_EQ(Request("Available").boolean(false).assign(turner()).getErrorNumber(), 0u);
    EXPECT_EQ(observer.told.size(), 1u);
    EXPECT_EQ(Request("Available").boolean(true).assign(turner()).getErrorNumber(), 0u);
    EXPECT_EQ(observer.told.size(), 2u);
}

// Done at the mill at 25, the turner sets out home; its observer, told there of its new
// location, deletes it: it goes, the part is in the mill, and the next part waits for a turner.
TEST_F(CarryingTimesTest, WhatTheTurnersObserverDeletesAsItSetsOutHomeGoes) {
    run(22);
    NwWorker& walker = turner();
    ASSERT_FALSE(walker.exporter().walk().goingHome());
    ObjLink* link = walker.getObjLink();
    DeletingObserver observer(
        controller, walker, [&] { return walker.exporter().walk().goingHome(); }, "delete");
    ASSERT_TRUE(observer.watch(walker, "Location"));
    runOn(100);
    EXPECT_EQ(observer.deletedAt, 35);
    EXPECT_EQ(link->getOLObject(), nullptr);
    link->forgetIt();
    EXPECT_TRUE(pool->assignedWorkers().empty());
    EXPECT_EQ(log.deleted, (std::vector<double>{35}));
}

// Whatever may change whether the turner can be mediated is told to its observers, watched
// from a time on, after what is done then, up to a later time. The part is ready at the lathe
// at 10, where the turner takes it in at 15 and is loaded at 17, which ends the transport
// request; the turner hands the part over at the mill at 25 and is home again at 35.
enum class TurnerAction { none, sendToTheMill, takeJobsAnywhere, takeJobsInThePoolAgain };

struct AvailabilityNoticeCase {
    const char* name;
    double from;
    TurnerAction action;
    double until;
    std::vector<double> told;
};

class AvailabilityNoticeTest : public AvailabilityObserverTest,
                               public testing::WithParamInterface<AvailabilityNoticeCase> {
protected:
    void act(TurnerAction action) {
        switch (action) {
        case TurnerAction::none:
            return;
        case TurnerAction::sendToTheMill:
            EXPECT_TRUE(Request("goTo").object(millWorkplace).call(turner()).getBoolean());
            return;
        case TurnerAction::takeJobsAnywhere:
        case TurnerAction::takeJobsInThePoolAgain:
            EXPECT_EQ(Request("GetJobOrdersInPoolOnly")
                          .boolean(action == TurnerAction::takeJobsInThePoolAgain)
                          .assign(*pool)
                          .getErrorNumber(),
                      0u);
            return;
        }
    }
};

TEST_P(AvailabilityNoticeTest, TheTurnersObserversHearOfIt) {
    const AvailabilityNoticeCase& each = GetParam();
    run(each.from);
    ASSERT_TRUE(watchTurner());
    act(each.action);
    runOn(each.until);
    EXPECT_EQ(observer.told, each.told);
}

INSTANTIATE_TEST_SUITE_P(
    Points, AvailabilityNoticeTest,
    testing::Values(
        // Granted, the turner is told and walks to the lathe's workplace, which it is told too.
        AvailabilityNoticeCase{"Granted", 9, TurnerAction::none, 12, {10, 10}},
        AvailabilityNoticeCase{"SentToAWorkplace", 5, TurnerAction::sendToTheMill, 6, {5}},
        AvailabilityNoticeCase{"Released", 16, TurnerAction::none, 18, {17}},
        AvailabilityNoticeCase{"HandedOver", 24, TurnerAction::none, 26, {25}},
        AvailabilityNoticeCase{"BackHome", 30, TurnerAction::none, 38, {35}},
        AvailabilityNoticeCase{"JobsAnywhere", 5, TurnerAction::takeJobsAnywhere, 6, {5}},
        AvailabilityNoticeCase{
            "JobsStillInThePool", 5, TurnerAction::takeJobsInThePoolAgain, 6, {}}),
    ParamName<&AvailabilityNoticeCase::name>());

// While the turner unloads a part at the mill's workplace, 22 to 25, the mill's place is held
// for the part and is the turner's target element; the part enters it when the time is over.
class UnloadingTargetTest : public CarryingTimesTest {
protected:
    ProdElement* millPlace() const { return MatCarrier::carrierOf(mill)->getElement(); }
    void expectTheMillsPlaceHeldForThePart() const {
        ASSERT_EQ(turner().carriedCount(), 1u);
        EXPECT_EQ(turner().targetPE(), millPlace());
        EXPECT_EQ(millPlace()->waitingToken(), turner().carriedUnit(0));
    }
    void expectTheMillsPlaceFree() const {
        EXPECT_EQ(turner().targetPE(), nullptr);
        EXPECT_EQ(millPlace()->waitingToken(), nullptr);
    }
};

TEST_F(UnloadingTargetTest, TheMillsPlaceIsHeldForThePartUntilItEnters) {
    run(23.5);
    ASSERT_NO_FATAL_FAILURE(expectTheMillsPlaceHeldForThePart());
    EXPECT_EQ(unitsIn(*mill), 0u) << "the part enters when the unloading is over";
    EXPECT_EQ(timesIntoMill(26), (std::vector<double>{25}));
    expectTheMillsPlaceFree();
}

TEST_F(UnloadingTargetTest, SavedWhileUnloadingTheTurnerKeepsItsTargetElement) {
    run(23.5);
    const std::string during = reloadModel();
    EXPECT_NE(during.find("targetPE"), std::string::npos);
    EXPECT_EQ(reloadModel(), during) << "read and written again";
    ASSERT_EQ(pool->assignedWorkers().size(), 1u);
    ASSERT_NO_FATAL_FAILURE(expectTheMillsPlaceHeldForThePart());
    EXPECT_EQ(timesIntoMill(26), (std::vector<double>{25}));
    expectTheMillsPlaceFree();
}

// A pause sends the turner home with the part: the mill's place is let go. A failure only
// stops the time, which goes on from where it stopped: the place stays held.
TEST_F(UnloadingTargetTest, APauseLetsTheMillsPlaceGoAFailureKeepsIt) {
    run(23.5);
    auto& failures = turner().exporter().failures();
    failures.beginFailedState(controller, nullptr);
    ASSERT_EQ(turner().endOfTimeEvent(), nullptr) << "the failure stops the unloading";
    ASSERT_NO_FATAL_FAILURE(expectTheMillsPlaceHeldForThePart());
    failures.endFailedState(controller, nullptr, false);
    ASSERT_NE(turner().endOfTimeEvent(), nullptr) << "unloading again";
    ASSERT_EQ(Request("Pause").boolean(true).assign(*pool).getErrorNumber(), 0u);
    expectTheMillsPlaceFree();
}

TEST_F(UnloadingTargetTest, ADeletedPartLetsTheMillsPlaceGo) {
    run(23.5);
    ASSERT_EQ(Request("delete").call(*turner().carriedUnit(0)).getErrorNumber(), 0u);
    expectTheMillsPlaceFree();
}

TEST_F(UnloadingTargetTest, ADeletedTurnerLetsTheMillsPlaceGo) {
    run(23.5);
    ASSERT_NO_FATAL_FAILURE(expectTheMillsPlaceHeldForThePart());
    turner().destroyNow();
    EXPECT_TRUE(pool->assignedWorkers().empty());
    EXPECT_EQ(millPlace()->waitingToken(), nullptr);
}

// A method deletes the mill's workplace while the turner unloads there: the turner is put into
// its pool with the part, its unloading ends, and the mill's place is let go for other parts.
TEST_F(UnloadingTargetTest, AWorkplaceDeletedUnderTheUnloadingTurnerEndsTheUnloading) {
    run(23.5);
    ASSERT_NO_FATAL_FAILURE(expectTheMillsPlaceHeldForThePart());
    ASSERT_EQ(runText(".Model.WP2.deleteObject\n"), std::vector<std::string>{});
    millWorkplace = nullptr;
    EXPECT_EQ(turner().stationNode(), pool);
    EXPECT_TRUE(turner().exporter().walk().isAtHome());
    EXPECT_EQ(turner().carriedCount(), 1u);
    EXPECT_EQ(turner().endOfTimeEvent(), nullptr);
    EXPECT_FALSE(turner().unloadIsDone());
    expectTheMillsPlaceFree();
    runOn(30);
    EXPECT_EQ(turner().carriedCount(), 1u);
    EXPECT_EQ(unitsIn(*mill), 0u);
    expectTheMillsPlaceFree();
}

// The loading time, 2 s, and the unloading time, 3 s, are the turner's at an efficiency of 100
// percent; at 50 they take twice as long, at 200 half as long. The turner reaches the lathe's
// workplace at 15 and 45 and walks 5 s on to the mill's.
struct HandlingEfficiencyCase {
    const char* name;
    double efficiency;
    std::vector<double> offTheLathe;
    std::vector<double> intoMill;
};

class HandlingEfficiencyTest : public CarryingTimesTest,
                               public testing::WithParamInterface<HandlingEfficiencyCase> {
protected:
    void SetUp() override {
        CarryingTimesTest::SetUp();
        run(1);
        ASSERT_EQ(
            Request("Efficiency").number(GetParam().efficiency).assign(turner()).getErrorNumber(),
            0u);
    }
};

TEST_P(HandlingEfficiencyTest, TheLoadingTimeIsDividedByTheTurnersEfficiency) {
    std::vector<double> times;
    bool atTheLathe = false;
    runOn(100, [&] {
        if (atTheLathe && turner().stationNode() != latheWorkplace)
            times.push_back(controller->absoluteTime());
        atTheLathe = turner().stationNode() == latheWorkplace;
    });
    EXPECT_EQ(times, GetParam().offTheLathe);
}

TEST_P(HandlingEfficiencyTest, TheUnloadingTimeIsDividedByTheTurnersEfficiency) {
    EXPECT_EQ(timesIntoMill(100), GetParam().intoMill);
}

INSTANTIATE_TEST_SUITE_P(Efficiencies, HandlingEfficiencyTest,
                         testing::Values(HandlingEfficiencyCase{"Full", 100, {17, 47}, {25, 55}},
                                         HandlingEfficiencyCase{"Half", 50, {19, 49}, {30, 60}},
                                         HandlingEfficiencyCase{
                                             "Double", 200, {16, 46}, {22.5, 52.5}}),
                         ParamName<&HandlingEfficiencyCase::name>());

// The turner's efficiency from a file that is not a positive number would stall its handling
// (0) or end it at once (below 0): the value read is refused with a note, and the turner keeps
// the pool's 100.
TEST_F(CarryingTimesTest, AnEfficiencyReadThatIsNotPositiveIsRefused) {
    run(1);
    for (const char* value : {"0", "-50"}) {
        SCOPED_TRACE(value);
        ASSERT_EQ(Request("Efficiency").number(50).assign(turner()).getErrorNumber(), 0u);
        ConsoleRecorder console;
        reloadModel([&](std::string& text) {
            const std::size_t at = text.find("\nefficiency 50\n");
            ASSERT_NE(at, std::string::npos) << text;
            text.replace(at, 15, std::string("\nefficiency ") + value + "\n");
        });
        EXPECT_DOUBLE_EQ(turner().exporter().efficiency(), 100);
        EXPECT_NE(console.output.find("is not a positive number"), std::string::npos)
            << console.output;
    }
}

// The mill works 40 s on a part, so that the second part, brought to the mill's workplace at 52,
// finds the mill busy with the first until 65. The turner waits with the part for the mill and
// unloads it only then, 65 to 68.
class BusyMillTest : public UnloadingTargetTest {
protected:
    void SetUp() override {
        UnloadingTargetTest::SetUp();
        static_cast<SingleCarrier&>(*mill->getCarrier()).procTime().setConstant(40);
    }
    // At 60 the turner stands at the mill's workplace with the part, not yet unloading it.
    void expectTheTurnerWaitingForTheMill() const {
        EXPECT_EQ(turner().stationNode(), frame->findChild("WP2"));
        ASSERT_EQ(turner().carriedCount(), 1u);
        EXPECT_EQ(turner().endOfTimeEvent(), nullptr) << "not unloading";
        EXPECT_EQ(millPlace()->waitingToken(), nullptr) << "the mill's place is not held yet";
        EXPECT_EQ(unitsIn(*mill), 1u);
    }
    const BlockingList& waitingAtTheMill() const { return *millPlace()->blockingList(); }

public:
    void pause() { ASSERT_EQ(Request("Pause").boolean(true).assign(*pool).getErrorNumber(), 0u); }
    void endPause() {
        ASSERT_EQ(Request("Pause").boolean(false).assign(*pool).getErrorNumber(), 0u);
    }
    void fail() { turner().exporter().failures().beginFailedState(controller, nullptr); }
    void endFailure() { turner().exporter().failures().endFailedState(controller, nullptr, false); }
    void deletePart() {
        ASSERT_EQ(Request("delete").call(*turner().carriedUnit(0)).getErrorNumber(), 0u);
    }
    void deleteTurner() { turner().destroyNow(); }
    void deleteWorkplace() {
        millWorkplace->deleteObject();
        millWorkplace = nullptr;
    }
    void deletePool() {
        pool->deleteObject();
        pool = nullptr;
    }
    // The pool's workers; none once the pool has gone.
    std::vector<NwWorker*> workers() const {
        return pool ? pool->assignedWorkers() : std::vector<NwWorker*>{};
    }
};

TEST_F(BusyMillTest, TheUnloadingStartsWhenTheMillFreesAndThePartEntersWhenItIsOver) {
    reset();
    ASSERT_EQ(timesIntoMill(60), (std::vector<double>{25}));
    ASSERT_NO_FATAL_FAILURE(expectTheTurnerWaitingForTheMill());
    runOn(66);
    ASSERT_NE(turner().endOfTimeEvent(), nullptr) << "unloading";
    EXPECT_EQ(turner().endOfTimeEvent()->time, 68);
    ASSERT_NO_FATAL_FAILURE(expectTheMillsPlaceHeldForThePart());
    EXPECT_EQ(timesIntoMill(120), (std::vector<double>{68}));
    EXPECT_EQ(log.deleted, (std::vector<double>{65, 108}));
    EXPECT_EQ(turner().carriedCount(), 0u);
    EXPECT_EQ(turner().stationNode(), pool);
    EXPECT_TRUE(waitingAtTheMill().empty());
}

TEST_F(BusyMillTest, SavedWhileWaitingForTheMillTheRunGoesOnAsTheUninterruptedOne) {
    const std::vector<std::string> uninterrupted = run(120);
    ASSERT_EQ(log.deleted, (std::vector<double>{65, 108}));
    renewParts();
    std::vector<std::string> trace = run(60);
    const std::string during = reloadModel();
    EXPECT_EQ(reloadModel(), during) << "read and written again";
    ASSERT_EQ(pool->assignedWorkers().size(), 1u);
    ASSERT_NO_FATAL_FAILURE(expectTheTurnerWaitingForTheMill());
    const std::vector<std::string> rest = runOn(120);
    trace.insert(trace.end(), rest.begin(), rest.end());
    EXPECT_EQ(withoutWorkerNumbers(trace), withoutWorkerNumbers(uninterrupted));
}

// Whatever stops the waiting turner, the mill freeing at 65 finds nobody waiting for it, and
// the run falls still once nothing more is due. A pause takes the turner home with the part,
// back along both footpaths by 70; its end there sends the turner back, 10 s, to unload 80 to
// 83. A failure ended at 65 lets the turner unload 65 to 68. A deleted part or turner leaves
// nothing to hand over. The deleted workplace sends the turner home with the part at once, the
// mill then having no workplace to take it to; the deleted pool takes its turner along.
struct InterruptedWaitCase {
    const char* name;
    void (BusyMillTest::*interrupt)();
    void (BusyMillTest::*resume)();
    std::vector<double> intoMill;
};

class InterruptedWaitTest : public BusyMillTest,
                            public testing::WithParamInterface<InterruptedWaitCase> {};

TEST_P(InterruptedWaitTest, TheMillFreeingLaterWakesNobodyAndTheTurnerGoesOnAfterwards) {
    run(60);
    ASSERT_NO_FATAL_FAILURE(expectTheTurnerWaitingForTheMill());
    (this->*GetParam().interrupt)();
    EXPECT_TRUE(waitingAtTheMill().empty());
    runOn(80);
    EXPECT_EQ(unitsIn(*mill), 0u) << "the first part has gone at 65";
    for (NwWorker* worker : workers())
        EXPECT_EQ(worker->endOfTimeEvent(), nullptr) << "not unloading";
    if (GetParam().resume) {
        (this->*GetParam().resume)();
    }
    EXPECT_EQ(timesIntoMill(150), GetParam().intoMill);
    EXPECT_TRUE(waitingAtTheMill().empty());
    for (NwWorker* worker : workers())
        EXPECT_EQ(worker->stationNode(), pool);
}

INSTANTIATE_TEST_SUITE_P(
    Interruptions, InterruptedWaitTest,
    testing::Values(
        InterruptedWaitCase{"Pause", &BusyMillTest::pause, &BusyMillTest::endPause, {83}},
        InterruptedWaitCase{"Failure", &BusyMillTest::fail, &BusyMillTest::endFailure, {68}},
        InterruptedWaitCase{"DeletedPart", &BusyMillTest::deletePart, nullptr, {}},
        InterruptedWaitCase{"DeletedTurner", &BusyMillTest::deleteTurner, nullptr, {}},
        InterruptedWaitCase{"DeletedWorkplace", &BusyMillTest::deleteWorkplace, nullptr, {}},
        InterruptedWaitCase{"DeletedPool", &BusyMillTest::deletePool, nullptr, {}}),
    ParamName<&InterruptedWaitCase::name>());

} // namespace carrying_test

namespace carrying_test {

// The mill's workplace serves the belt "Belt" instead, 10 m at 1 m/s into the drain, where the
// lathe's parts go. The turner reaches the workplace at 22 and unloads until 25.
class BeltHandOverTest : public CarryingTimesTest {
protected:
    void SetUp() override {
        CarryingTimesTest::SetUp();
        belt = add<Line>("Belt");
        ASSERT_NO_FATAL_FAILURE(LineModelTest::setLength(belt, 10));
        connect(belt, static_cast<Node*>(frame->findChild("D1")));
        PathVar path;
        path.assignText("Belt");
        ASSERT_EQ(millWorkplace->assignToStation(path), 0u);
        ASSERT_EQ(Request("MUTarget").object(belt).assign(*lathe).getErrorNumber(), 0u);
    }
    MatToken* partOnTheBelt() const { return MatCarrier::carrierOf(belt)->getElement()->unitAt(0); }
    void reloadBelt() {
        reloadModel();
        belt = dynamic_cast<Line*>(frame->findChild("Belt"));
        millWorkplace = dynamic_cast<NwWorkplace*>(frame->findChild("WP2"));
        ASSERT_NE(belt, nullptr);
        ASSERT_NE(millWorkplace, nullptr);
    }
    // The part unloaded until 25 runs 10 s along the belt.
    void expectThePartOffTheBeltAt35() {
        runOn(26);
        ASSERT_EQ(unitsIn(*belt), 1u);
        EXPECT_FALSE(partOnTheBelt()->hasFlag(MatToken::userStopped));
        EXPECT_GT(partOnTheBelt()->currentSpeed(), 0);
        runOn(34.9);
        EXPECT_EQ(unitsIn(*belt), 1u);
        runOn(35.1);
        EXPECT_EQ(unitsIn(*belt), 0u);
    }
    // The part stands at the belt's entrance while the turner unloads it there.
    void expectThePartStandingOnTheBelt() const {
        ASSERT_EQ(unitsIn(*belt), 1u);
        const MatToken* part = partOnTheBelt();
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(part->hasFlag(MatToken::userStopped));
        EXPECT_EQ(part->currentSpeed(), 0);
        EXPECT_EQ(turner().carriedCount(), 0u);
        ASSERT_NE(turner().endOfTimeEvent(), nullptr) << "unloading";
        EXPECT_EQ(turner().stationNode(), millWorkplace);
    }

    Line* belt = nullptr;
};

TEST_F(BeltHandOverTest, ThePartGoesOntoTheBeltAtOnceAndStandsThereWhileItUnloads) {
    run(23.5);
    ASSERT_NO_FATAL_FAILURE(expectThePartStandingOnTheBelt());
    ASSERT_NO_FATAL_FAILURE(expectThePartOffTheBeltAt35());
    EXPECT_EQ(turner().endOfTimeEvent(), nullptr);
    runOn(100);
    EXPECT_EQ(log.deleted, (std::vector<double>{35, 65}));
    EXPECT_EQ(turner().stationNode(), pool);
}

TEST_F(BeltHandOverTest, SavedWhileThePartStandsOnTheBeltTheRunGoesOnAsBefore) {
    run(23.5);
    ASSERT_NO_FATAL_FAILURE(reloadBelt());
    ASSERT_EQ(pool->assignedWorkers().size(), 1u);
    ASSERT_NO_FATAL_FAILURE(expectThePartStandingOnTheBelt());
    ASSERT_NO_FATAL_FAILURE(expectThePartOffTheBeltAt35());
    EXPECT_EQ(turner().stationNode(), pool);
}

TEST_F(BeltHandOverTest, APartDeletedOnTheBeltWhileItUnloadsLetsTheTurnerGoHomeWhenTheTimeIsOver) {
    run(23.5);
    ASSERT_NO_FATAL_FAILURE(expectThePartStandingOnTheBelt());
    EXPECT_EQ(Request("delete").call(*partOnTheBelt()).getErrorNumber(), 0u);
    runOn(100);
    EXPECT_EQ(log.deleted, (std::vector<double>{23.5, 65}));
    EXPECT_EQ(turner().stationNode(), pool);
    EXPECT_EQ(turner().endOfTimeEvent(), nullptr);
}

// The turner that carries nothing any more goes home at once; the part's time runs out.
TEST_F(BeltHandOverTest, APauseWhileThePartStandsOnTheBeltLeavesItsUnloadingToRunOut) {
    run(23.5);
    ASSERT_NO_FATAL_FAILURE(expectThePartStandingOnTheBelt());
    ASSERT_EQ(Request("Pause").boolean(true).assign(*pool).getErrorNumber(), 0u);
    ASSERT_NO_FATAL_FAILURE(expectThePartOffTheBeltAt35());
    EXPECT_EQ(log.deleted, (std::vector<double>{35}));
}

// A turner that carries two parts: the source "S2" makes two, at 1 and 2, into the buffer
// "Buf", whose parts workers carry to the store "Store". The turner walks 5 s from the pool to
// the buffer's workplace "WP3" and 5 s on to the store's workplace, the mill's one; the store
// passes the parts on to the drain at once. Loading takes 2 s a part, unloading 3 s.
class TwoPartsTest : public CarryingTimesTest {
protected:
    void SetUp() override {
        CarryingTimesTest::SetUp();
        static_cast<NwSource*>(frame->findChild("S1"))->setNumber(0);
        ASSERT_EQ(Request("Capacity").number(2).assign(*workerClass).getErrorNumber(), 0u);
        auto* source = add<NwSource>("S2");
        source->path().assignObject(part);
        source->interval().setConstant(1);
        source->setNumber(2);
        buffer = add<Buffer>("Buf");
        static_cast<SingleCarrier&>(*buffer->getCarrier()).procTime().setConstant(0);
        connect(source, buffer);
        store = add<Place>("Store");
        static_cast<SingleCarrier&>(*store->getCarrier()).procTime().setConstant(0);
        connect(store, static_cast<Node*>(frame->findChild("D1")));
        PathVar path;
        path.assignText("Store");
        ASSERT_EQ(millWorkplace->assignToStation(path), 0u);
        ASSERT_NO_FATAL_FAILURE(askForCarrier(*buffer, *store));
        bufferWorkplace = addWorkplace("WP3", "Buf");
        ASSERT_EQ(Request("LoadingTime")
                      .number(2, TransientObject::kindTime)
                      .assign(*bufferWorkplace)
                      .getErrorNumber(),
                  0u);
        auto* toBuffer = add<NwFootPath>("C");
        ASSERT_EQ(toBuffer->setFootpathLength(10, true), 0u);
        auto* toStore = add<NwFootPath>("D");
        ASSERT_EQ(toStore->setFootpathLength(10, true), 0u);
        ASSERT_NE(connect(pool, toBuffer), nullptr);
        ASSERT_NE(connect(toBuffer, bufferWorkplace), nullptr);
        ASSERT_NE(connect(bufferWorkplace, toStore), nullptr);
        ASSERT_NE(connect(toStore, millWorkplace), nullptr);
    }
    // When the turner's load grew.
    void watch(double end) {
        std::uint32_t carried = 0;
        runOn(end, [&] {
            if (pool->assignedWorkers().empty())
                return;
            if (turner().carriedCount() > carried)
                loaded.push_back(controller->absoluteTime());
            carried = turner().carriedCount();
        });
    }

    Buffer* buffer = nullptr;
    Place* store = nullptr;
    NwWorkplace* bufferWorkplace = nullptr;
    std::vector<double> loaded;
};

// Both parts wait in the buffer when the turner arrives at 5: it takes one in, loads it until
// 7, takes the other in and loads it until 9, walks on with both and unloads them one after
// the other, 14 to 17 and 17 to 20.
TEST_F(TwoPartsTest, TheTurnerLoadsAndUnloadsThePartsOneAtATime) {
    reset();
    ASSERT_NO_FATAL_FAILURE(watch(100));
    EXPECT_EQ(loaded, (std::vector<double>{5, 7}));
    EXPECT_EQ(log.deleted, (std::vector<double>{17, 20}));
    EXPECT_EQ(turner().carriedCount(), 0u);
    EXPECT_EQ(turner().stationNode(), pool);
    EXPECT_EQ(traveled(), 40) << "one walk to the buffer and one to the store, and back";
}

// The loading of each part is the turner's time at that part, an event of its own with the
// part as its sender, and the carry step follows it: the second part comes in at 7, and the
// turner leaves at 9.
TEST_F(TwoPartsTest, EachPartLoadedEndsByAnEventOfItsOwnFollowedByTheCarryStep) {
    const std::regex blanks(R"(\s+)");
    std::vector<std::string> handling;
    for (const std::string& line : run(9.5)) {
        const std::string plain = std::regex_replace(line, blanks, " ");
        if (plain.find(" Cooperation ") == 0 || plain.find(" Worker ") == 0)
            handling.push_back(plain);
    }
    EXPECT_EQ(handling, (std::vector<std::string>{" Cooperation 7.0000 .MUs.Worker:1 (.Part:1)",
                                                  " Worker 7.0000 .MUs.Worker:1",
                                                  " Cooperation 9.0000 .MUs.Worker:1 (.Part:2)",
                                                  " Worker 9.0000 .MUs.Worker:1"}));
}

// Not full, the turner carries what it loaded once no further part waits.
TEST_F(TwoPartsTest, WithOnePartWaitingTheTurnerCarriesItAlone) {
    static_cast<NwSource*>(frame->findChild("S2"))->setNumber(1);
    reset();
    ASSERT_NO_FATAL_FAILURE(watch(100));
    EXPECT_EQ(loaded, (std::vector<double>{5}));
    EXPECT_EQ(log.deleted, (std::vector<double>{15}));
}

// Bound for the lathe, the second part stays with the turner when the first enters the store:
// the turner takes it on to the lathe's workplace, which unloads at once.
TEST_F(TwoPartsTest, APartBoundElsewhereIsCarriedOnWhenThePartsForHereHaveGone) {
    static_cast<SingleCarrier&>(*lathe->getCarrier()).procTime().setConstant(1000);
    reset();
    ASSERT_NO_FATAL_FAILURE(watch(9.5));
    ASSERT_EQ(turner().carriedCount(), 2u);
    turner().carriedUnit(1)->setDestination(lathe);
    ASSERT_NO_FATAL_FAILURE(watch(100));
    EXPECT_EQ(log.deleted, (std::vector<double>{17}));
    EXPECT_EQ(unitsIn(*lathe), 1u) << "the second part went to the lathe";
    EXPECT_EQ(turner().carriedCount(), 0u);
}

// "goToPool" and "goTo" send a turner that serves no job, has no time at a part running, no
// unloaded part still to hand over, is available and has a route; one that carries a part
// takes it along. Each case runs up to a time, brings the turner into its state there, calls
// the method then and looks where the turner is later. The part is ready at the lathe at 10;
// the turner walks to it 10 to 15, loads it 15 to 17 under the transport job, carries it 17 to
// 22, unloads it at the mill 22 to 25 and is home again at 35.
enum class TurnerState { asItIs, failed, unavailable, withdrawn, millLocked };
enum class Sending { home, toTheMill };

struct SendingCase {
    const char* name;
    double from;
    TurnerState state;
    double at;
    Sending method;
    bool sent;
    double until;
    // Where the turner is then, and how many parts it carries.
    const char* endsIn;
    std::uint32_t carried;
};

class SendingTest : public CarryingTimesTest, public testing::WithParamInterface<SendingCase> {
protected:
    void enter(TurnerState state) {
        switch (state) {
        case TurnerState::asItIs:
            return;
        case TurnerState::failed:
            turner().exporter().failures().beginFailedState(controller, nullptr);
            return;
        case TurnerState::unavailable:
            ASSERT_EQ(Request("Available").boolean(false).assign(turner()).getErrorNumber(), 0u);
            return;
        case TurnerState::withdrawn:
            // As a calendar's switch withdraws it while it passes the pool.
            turner().exporter().withdrawForShift();
            return;
        case TurnerState::millLocked:
            ASSERT_EQ(Request("EntranceLocked").boolean(true).assign(*mill).getErrorNumber(), 0u);
            return;
        }
    }
    static bool send(Sending method, NwWorker& worker, NwObj& mill) {
        if (method == Sending::home)
            return Request("goToPool").call(worker).getBoolean();
        return Request("goTo").object(&mill).call(worker).getBoolean();
    }
};

TEST_P(SendingTest, TheTurnerGoesWhereItIsSentWhenItMay) {
    const SendingCase& each = GetParam();
    run(each.from);
    ASSERT_NO_FATAL_FAILURE(enter(each.state));
    if (each.at > each.from)
        runOn(each.at);
    if (each.state == TurnerState::millLocked) {
        ASSERT_TRUE(turner().unloadIsDone()) << "the mill did not take the unloaded part";
    }
    EXPECT_EQ(send(each.method, turner(), *millWorkplace), each.sent);
    runOn(each.until);
    ASSERT_NE(turner().location(), nullptr);
    EXPECT_STREQ(turner().location()->getName(), each.endsIn);
    EXPECT_EQ(turner().carriedCount(), each.carried);
}

INSTANTIATE_TEST_SUITE_P(
    States, SendingTest,
    testing::Values(
        SendingCase{"IdleAtHome", 5, TurnerState::asItIs, 5, Sending::home, false, 9, "Pool", 0},
        SendingCase{"IdleAtHomeToTheMill", 5, TurnerState::asItIs, 5, Sending::toTheMill, true, 16,
                    "WP2", 0},
        SendingCase{"WalkingToTheJob", 12, TurnerState::asItIs, 12, Sending::home, false, 16, "WP1",
                    1},
        SendingCase{"WalkingToTheJobToTheMill", 12, TurnerState::asItIs, 12, Sending::toTheMill,
                    false, 16, "WP1", 1},
        SendingCase{"LoadingForTheJob", 16, TurnerState::asItIs, 16, Sending::home, false, 16.5,
                    "WP1", 1},
        SendingCase{"LoadingForTheJobToTheMill", 16, TurnerState::asItIs, 16, Sending::toTheMill,
                    false, 16.5, "WP1", 1},
        SendingCase{"CarryingThePart", 19, TurnerState::asItIs, 19, Sending::home, true, 30, "Pool",
                    1},
        SendingCase{"CarryingThePartToTheMill", 19, TurnerState::asItIs, 19, Sending::toTheMill,
                    true, 30, "B", 0},
        SendingCase{"Unloading", 23.5, TurnerState::asItIs, 23.5, Sending::home, false, 24, "WP2",
                    1},
        SendingCase{"UnloadingToTheMill", 23.5, TurnerState::asItIs, 23.5, Sending::toTheMill,
                    false, 24, "WP2", 1},
        SendingCase{"UnloadedForALockedMill", 23.5, TurnerState::millLocked, 26, Sending::home,
                    false, 27, "WP2", 1},
        SendingCase{"UnloadedForALockedMillToTheMill", 23.5, TurnerState::millLocked, 26,
                    Sending::toTheMill, false, 27, "WP2", 1},
        SendingCase{"WalkingHome", 28, TurnerState::asItIs, 28, Sending::home, true, 36, "Pool", 0},
        SendingCase{"WalkingHomeToTheMill", 28, TurnerState::asItIs, 28, Sending::toTheMill, true,
                    36, "WP2", 0},
        SendingCase{"Failed", 5, TurnerState::failed, 5, Sending::home, false, 9, "Pool", 0},
        SendingCase{"FailedToTheMill", 5, TurnerState::failed, 5, Sending::toTheMill, false, 9,
                    "Pool", 0},
        SendingCase{"Unavailable", 5, TurnerState::unavailable, 5, Sending::home, false, 9, "Pool",
                    0},
        SendingCase{"UnavailableToTheMill", 5, TurnerState::unavailable, 5, Sending::toTheMill,
                    false, 9, "Pool", 0},
        SendingCase{"WithdrawnToTheMill", 5, TurnerState::withdrawn, 5, Sending::toTheMill, false,
                    9, "Pool", 0}),
    ParamName<&SendingCase::name>());

// Sent home at 19 with the part it has carried since 17, the turner no longer transports it.
TEST_F(CarryingTimesTest, ATurnerSentHomeWithItsPartStopsTransportingIt) {
    run(1);
    ASSERT_EQ(Request("ExpStatOn").boolean(true).assign(turner()).getErrorNumber(), 0u);
    runOn(19);
    ASSERT_TRUE(Request("goToPool").call(turner()).getBoolean());
    runOn(30);
    ASSERT_EQ(turner().carriedCount(), 1u);
    EXPECT_DOUBLE_EQ(Request("StatServicesTransportingTime").call(turner()).numericValue(), 2);
}

// Taking jobs anywhere and sent by a method at 19, reserving the mill's workplace or not, the
// turner carrying its part there since 17 walks on with it: still carrying, not on the way to a
// job. Counted from 1 to 38: waiting for an importer 1 to 10 and 25 on, 22 s; on the way to the
// lathe for the job 10 to 15; at the lathe for the part, loading, 15 to 17; carrying 17 to 19 and,
// sent on, 19 to 25 in two periods, unloading included; walking home without a job 25 to 35, its
// share of the 37 s counted as any other.
struct SentCarrierCase {
    const char* name;
    bool reserved;
};

class SentCarrierTest : public CarryingTimesTest,
                        public testing::WithParamInterface<SentCarrierCase> {};

TEST_P(SentCarrierTest, ATurnerSentOnWithItsPartGoesOnTransportingIt) {
    pool->setGetJobOrdersInPoolOnly(false);
    run(1);
    ASSERT_EQ(Request("ExpStatOn").boolean(true).assign(turner()).getErrorNumber(), 0u);
    runOn(19);
    ASSERT_EQ(turner().carriedCount(), 1u);
    ASSERT_NO_FATAL_FAILURE(sendTo(turner(), *millWorkplace, GetParam().reserved));
    runOn(38);
    ASSERT_EQ(log.deleted, (std::vector<double>{35})) << "the part unloaded at 25";
    ASSERT_TRUE(turner().exporter().walk().isAtHome());
    const auto value = [&](const char* name) {
        return Request(name).call(turner()).numericValue();
    };
    EXPECT_DOUBLE_EQ(value("StatServicesTransportingTime"), 8);
    EXPECT_EQ(value("StatServicesTransportingCount"), 2);
    EXPECT_DOUBLE_EQ(value("StatServicesTransportingPortion"), 8.0 / 37);
    EXPECT_DOUBLE_EQ(value("StatServicesEnRouteToJobTime"), 5);
    EXPECT_EQ(value("StatServicesEnRouteToJobCount"), 1);
    EXPECT_DOUBLE_EQ(value("StatServicesWaitingMUTime"), 2);
    EXPECT_DOUBLE_EQ(value("StatServicesWaitingImpTime"), 22);
    EXPECT_DOUBLE_EQ(value("StatServicesEnRouteIdleTime"), 10);
    EXPECT_EQ(value("StatServicesEnRouteIdleCount"), 1);
    EXPECT_DOUBLE_EQ(value("StatServicesEnRouteIdlePortion"), 10.0 / 37);
}

INSTANTIATE_TEST_SUITE_P(Cases, SentCarrierTest,
                         testing::Values(SentCarrierCase{"reserving", true},
                                         SentCarrierCase{"notReserving", false}),
                         ParamName<&SentCarrierCase::name>());

// The parts go to the drain: it deletes each part as the turner hands it over, at once on
// arrival or at the end of a 3 s unloading.
struct DrainCase {
    const char* name;
    bool unloads;
    std::vector<double> deleted;
};

class DrainDeliveryTest : public CarryingTest, public ::testing::WithParamInterface<DrainCase> {};

TEST_P(DrainDeliveryTest, TheDrainDeletesEachPartTheTurnerHandsOverAndTheTurnerWalksHome) {
    auto* drain = static_cast<Node*>(frame->findChild("D1"));
    ASSERT_EQ(Request("MUTarget").object(drain).assign(*lathe).getErrorNumber(), 0u);
    PathVar path;
    path.assignText("D1");
    ASSERT_EQ(millWorkplace->assignToStation(path), 0u);
    if (GetParam().unloads) {
        ASSERT_EQ(Request("UnloadingTime")
                      .number(3, TransientObject::kindTime)
                      .assign(*millWorkplace)
                      .getErrorNumber(),
                  0u);
    }
    run(100);
    EXPECT_EQ(log.deleted, GetParam().deleted);
    EXPECT_EQ(unitsIn(*mill), 0u);
    EXPECT_EQ(turner().carriedCount(), 0u);
    EXPECT_EQ(turner().stationNode(), pool);
    EXPECT_EQ(turner().exporter().deliveryService(), "");
}

INSTANTIATE_TEST_SUITE_P(Handovers, DrainDeliveryTest,
                         ::testing::Values(DrainCase{"AtOnce", false, {20, 50}},
                                           DrainCase{"AfterUnloading", true, {23, 53}}),
                         ParamName<&DrainCase::name>());

// Two turners: the one walking to the lathe at 12 goes, and the other takes its job at once:
// 5 s to the lathe, 2 s loading, 5 s on to the mill, 3 s unloading.
enum class Going { deleted, readWithoutPool };

struct GoingCase {
    const char* name;
    Going way;
};

// The carrying model with two turners in the pool.
class TwoTurnersTest : public CarryingTimesTest {
protected:
    void SetUp() override {
        CarryingTimesTest::SetUp();
        WorkerCreationDataEntry turners = pool->creationTable().front();
        turners.amountOfWorkers = 2;
        pool->setCreationTable({turners});
    }
};

class TurnerGoneTest : public TwoTurnersTest, public ::testing::WithParamInterface<GoingCase> {
protected:
    NwFootPath& toLathe() const { return *static_cast<NwFootPath*>(frame->findChild("A")); }
    // The saved model without the walker's pool: neither the walker's link to it nor the
    // pool's entry for the walker.
    static void unlinkWalkerFromPool(std::string& text) {
        const std::size_t walker = text.find("NwWorker {\nPtr ", text.find("NwFootPath {"));
        ASSERT_NE(walker, std::string::npos);
        const std::size_t numberAt = text.find("Ptr ", walker) + 4;
        const std::string number = text.substr(numberAt, text.find('\n', numberAt) - numberAt);
        const std::size_t link = text.find("myWorkerPool ", walker);
        ASSERT_NE(link, std::string::npos);
        text.erase(link, text.find('\n', link) + 1 - link);
        const std::size_t list = text.find("assignedWorkers 2 ");
        ASSERT_NE(list, std::string::npos);
        const std::size_t end = text.find('\n', list);
        std::istringstream numbers(text.substr(list + 18, end - list - 18));
        std::string kept = "assignedWorkers 1";
        for (std::string each; numbers >> each;)
            if (each != number)
                kept += " " + each;
        text.replace(list, end - list, kept);
    }
};

TEST_P(TurnerGoneTest, TheOtherTurnerTakesTheJobOfTheTurnerThatWent) {
    run(12);
    ASSERT_EQ(toLathe().walkers().size(), 1u);
    ConsoleRecorder console;
    if (GetParam().way == Going::deleted) {
        toLathe().walkers().front()->deleteObject();
    } else {
        reloadModel(unlinkWalkerFromPool);
        EXPECT_NE(console.output.find("belongs to no worker pool and is deleted"),
                  std::string::npos);
    }
    ASSERT_EQ(pool->assignedWorkers().size(), 1u);
    EXPECT_TRUE(toLathe().walkers().empty());
    const ResBroker& broker = *static_cast<NwBroker*>(frame->findChild("Broker"))->resBroker();
    EXPECT_EQ(broker.exporters().size(), 1u);
    EXPECT_TRUE(broker.openRequests().empty()) << "granted to the other turner";
    EXPECT_EQ(static_cast<NwWorkplace*>(frame->findChild("WP1"))->assignedWorker(), &turner());
    EXPECT_EQ(timesIntoMill(100), (std::vector<double>{27, 55}));
}

INSTANTIATE_TEST_SUITE_P(Ways, TurnerGoneTest,
                         ::testing::Values(GoingCase{"Deleted", Going::deleted},
                                           GoingCase{"ReadWithoutPool", Going::readWithoutPool}),
                         ParamName<&GoingCase::name>());

// Two turners: the one granted the lathe's part fails or pauses at 12 on its way to the lathe,
// or at 18 on its way to the mill with the part, its job over with the loading. A transport keeps
// its failed turner, which stands until its failure ends at 22; a paused turner gives its job
// back and walks home, and the other turner takes the job at once: 5 s to the lathe, 2 s
// loading, 5 s on to the mill, 3 s unloading. Carrying, the turner keeps the part either way.
struct OutOfWorkCase {
    const char* name;
    bool paused;
    double at;
    bool otherTakesTheJob;
    std::vector<double> intoMill;
};

class TurnerOutOfWorkTest : public TwoTurnersTest,
                            public ::testing::WithParamInterface<OutOfWorkCase> {
protected:
    NwWorker* granted() const {
        const ServiceRequestList* request = lathe->importers()->transportImporter()->request();
        if (!request || request->mediatedExporters().empty())
            return nullptr;
        return static_cast<NwWorker*>(&request->mediatedExporters().front()->exporter().owner());
    }
};

TEST_P(TurnerOutOfWorkTest, TheOtherTurnerTakesTheJobOfAPausedOne) {
    const OutOfWorkCase& c = GetParam();
    run(c.at);
    ASSERT_EQ(pool->assignedWorkers().size(), 2u);
    NwFootPath& way = c.at < 15 ? *static_cast<NwFootPath*>(frame->findChild("A")) : *toMill;
    ASSERT_EQ(way.walkers().size(), 1u);
    NwWorker& out = *way.walkers().front();
    NwWorker& other = *pool->assignedWorkers().at(&out == &turner() ? 1 : 0);
    NwWorker* job = granted();
    if (c.paused)
        ASSERT_EQ(Request("Pause").boolean(true).assign(out).getErrorNumber(), 0u);
    else
        out.exporter().failures().beginFailedState(controller, nullptr);
    EXPECT_EQ(granted(), c.otherTakesTheJob ? &other : job);
    runOn(c.at + 1);
    EXPECT_EQ(other.exporter().walk().isAtHome(), !c.otherTakesTheJob);
    EXPECT_EQ(out.exporter().walk().goingHome(), c.paused);
    runOn(22);
    if (!c.paused)
        out.exporter().failures().endFailedState(controller, nullptr, false);
    // The second part is ready at 40.
    EXPECT_EQ(timesIntoMill(38), c.intoMill);
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnerOutOfWorkTest,
                         ::testing::Values(OutOfWorkCase{"FailedOnTheWay", false, 12, false, {35}},
                                           OutOfWorkCase{"PausedOnTheWay", true, 12, true, {27}},
                                           OutOfWorkCase{"FailedCarrying", false, 18, false, {29}},
                                           OutOfWorkCase{"PausedCarrying", true, 18, false, {}}),
                         ParamName<&OutOfWorkCase::name>());

// The worker class has no route: it is sent nowhere.
TEST_F(CarryingTest, AWorkerWithoutRouteIsSentNowhere) {
    run(5);
    ASSERT_EQ(workerClass->exporter().walk().routeSize(), 0u);
    EXPECT_FALSE(Request("goToPool").call(*workerClass).getBoolean());
    EXPECT_FALSE(Request("goTo").object(millWorkplace).call(*workerClass).getBoolean());
    EXPECT_EQ(workerClass->exporter().walk().routeSize(), 0u);
}

} // namespace carrying_test
