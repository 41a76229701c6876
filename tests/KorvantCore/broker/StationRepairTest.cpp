// Two machines share one fitter: the first fails at 10 s, the second at 15 s, each for 10 s of
// repair. Each machine's failure importer asks the broker for the fitter; a failure's repair
// time runs only while the machine holds it.
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/ExpResource.h"
#include "KorvantCore/broker/ExporterStatistics.h"
#include "KorvantCore/broker/ImpDisrupt.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/infoflow/NwLockoutZone.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/script/Interpreter.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace station_repair_test {

class StationRepairTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        add<NwBroker>("Broker");
        fitter = add<NwExporter>("Fitter");
        fitter->exporter()->setServices({"Repair"});
        fitter->exporter()->setBrokerPath("Broker");
        const std::array<double, 2> starts = {10, 15};
        for (int i = 0; i < 2; ++i) {
            machines[i] = add<Place>(("M" + std::to_string(i + 1)).c_str());
            FailureManager& failures = carrier(i).failures();
            Failure& failure = failures.addDefaultFailure();
            failure.start().setConstant(starts[i]);
            failure.interval().setConstant(1000);
            failure.duration().setConstant(10);
            machines[i]->setImporterSwitch(Node::failureImporterActive, true);
            ServiceAlternative need;
            need.addService("Repair", 1);
            importer(i).setServiceSets({need}, true);
            importer(i).setBrokerPath("Broker", true);
        }
    }

    SingleCarrier& carrier(int machine) {
        return static_cast<SingleCarrier&>(*machines[machine]->getCarrier());
    }
    ImpDisrupt& importer(int machine) { return *machines[machine]->importers()->failureImporter(); }
    // After a reload: the machines read; false when one is missing.
    bool findMachinesRead() {
        for (int i = 0; i < 2; ++i) {
            machines[i] =
                dynamic_cast<Place*>(frame->findChild(("M" + std::to_string(i + 1)).c_str()));
            if (!machines[i])
                return false;
        }
        return true;
    }
    // Runs to the end time, running the queued method calls after every event; the times at
    // which each machine was repaired.
    std::array<std::vector<double>, 2> repairs(double end, bool goOn = false) {
        const auto watch = [this] {
            if (Interpreter::executionPending())
                Interpreter::runPending();
            for (int i = 0; i < 2; ++i) {
                const bool failed = carrier(i).hasFlag(MatCarrier::anyFailed);
                if (failedBefore[i] && !failed)
                    repaired[i].push_back(controller->absoluteTime());
                failedBefore[i] = failed;
            }
        };
        if (goOn)
            runOn(end, watch);
        else
            run(end, watch);
        return repaired;
    }
    void setControl(int machine, const char* member, const char* name, const char* source) {
        add<Method>(name)->core().setSource(source);
        ASSERT_EQ(Request("FailImp", member).text(name).assign(*machines[machine]).getErrorNumber(),
                  0u);
    }

    NwExporter* fitter = nullptr;
    std::array<Place*, 2> machines = {};
    std::array<bool, 2> failedBefore = {};
    std::array<std::vector<double>, 2> repaired;
};

struct RepairCase {
    const char* name;
    std::int32_t fitters;
    bool secondImports;
    std::vector<double> first;
    std::vector<double> second;
};

class RepairCrewTest : public StationRepairTest, public testing::WithParamInterface<RepairCase> {};

TEST_P(RepairCrewTest, TheRepairTimeRunsWhileTheMachineHoldsTheFitter) {
    const RepairCase& c = GetParam();
    ASSERT_EQ(fitter->exporter()->setCapacity(c.fitters), 0u);
    machines[1]->setImporterSwitch(Node::failureImporterActive, c.secondImports);
    const std::array<std::vector<double>, 2> times = repairs(100);
    EXPECT_EQ(times[0], c.first);
    EXPECT_EQ(times[1], c.second);
    EXPECT_EQ(importer(0).request(), nullptr) << "the fitter went back with the repair";
    EXPECT_EQ(importer(1).request(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepairCrewTest,
    testing::Values(RepairCase{"OneFitterServesTheMachinesInTurn", 1, true, {20}, {30}},
                    RepairCase{"TwoFittersRepairBothAtOnce", 2, true, {20}, {25}},
                    RepairCase{"AMachineThatImportsNothingIsRepairedAtOnce", 1, false, {20}, {25}}),
    ParamName<&RepairCase::name>());

// The first machine lets its fitter be taken; the second, failing at 15 s, asks with a higher
// priority and takes it: the first repair stands with 5 s left until the second is done at 25 s.
class TakenFitterTest : public StationRepairTest, public testing::WithParamInterface<bool> {};

TEST_P(TakenFitterTest, TheRepairStandsWhileItsFitterIsTaken) {
    importer(0).setInterruptible(true, true);
    importer(0).setReleaseAll(GetParam(), true);
    importer(1).setPriority(1, true);
    const std::array<std::vector<double>, 2> times = repairs(100);
    EXPECT_EQ(times[1], (std::vector<double>{25}));
    EXPECT_EQ(times[0], (std::vector<double>{30}));
}

INSTANTIATE_TEST_SUITE_P(Cases, TakenFitterTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "AllGoBack" : "OnlyTheTakenOneGoes");
                         });

TEST_F(StationRepairTest, TheRequestControlDecidesWhenTheFitterIsAskedFor) {
    setControl(0, "RequestCtrl", "AskLater", "param type: integer\nwait 3\n?.FailImp.import");
    const std::array<std::vector<double>, 2> times = repairs(100);
    EXPECT_EQ(times[0], (std::vector<double>{23}));
    EXPECT_EQ(times[1], (std::vector<double>{33}));
    EXPECT_FALSE(importer(0).hasFlag(ResImporter::requestControlRunning));
}

TEST_F(StationRepairTest, TheReleaseControlKeepsTheFitterUntilItReleases) {
    setControl(0, "ReleaseCtrl", "GiveBack",
               "param type: integer\nwait 4\n?.FailImp.releaseExporters");
    const std::array<std::vector<double>, 2> times = repairs(100);
    EXPECT_EQ(times[0], (std::vector<double>{20}));
    EXPECT_EQ(times[1], (std::vector<double>{34}));
    EXPECT_FALSE(importer(0).hasFlag(ResImporter::releaseControlRunning));
}

TEST_F(StationRepairTest, TheFittersStatisticsCountItsRepairs) {
    fitter->exporter()->setStatistics(true);
    repairs(100);
    const ExporterStatistics& record = *fitter->exporter()->statistics();
    const ExporterStatistics::UsageCounter& repairing =
        record.counter(ExporterStatistics::disruptWork);
    EXPECT_DOUBLE_EQ(repairing.area, 20);
    EXPECT_EQ(repairing.changes, 2);
    EXPECT_FALSE(repairing.accrues());
    EXPECT_EQ(record.counter(ExporterStatistics::muWait).area, 0);
    EXPECT_EQ(record.mediatedUnits(), 2);
}

// The second machine waits for the fitter from 15 s to 20 s, inside its failure, so that wait
// counts as failed time; once the fitter came, the machine waits for nothing. The first machine
// got the fitter at once and waited not at all.
TEST_F(StationRepairTest, AWaitForTheFitterEndsWhenTheFitterComes) {
    repairs(100);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(carrier(i).statistics());
        EXPECT_FALSE(carrier(i).statistics()->isOpen(StationStatistics::waitRes));
        EXPECT_FALSE(carrier(i).statistics()->isOpen(StationStatistics::waitExp));
        for (const char* member : {"StatWaitingResTime", "StatWaitingExpTime"})
            EXPECT_EQ(Request(member).call(*machines[i]).numericValue(), 0) << member;
    }
    EXPECT_DOUBLE_EQ(Request("StatFailTime").call(*machines[1]).numericValue(), 15);
}

// Stopped at 16 s, the first machine gives the fitter to the waiting second one and waits with
// the 4 s of repair it has left.
TEST_F(StationRepairTest, AStoppedRepairWaitsWithTheTimeItHasLeft) {
    repairs(16);
    ASSERT_NE(importer(0).request(), nullptr);
    EXPECT_EQ(runText(machines[0]->getPath().value() + ".FailImp.stopProcessing"),
              std::vector<std::string>{});
    EXPECT_EQ(importer(0).request()->mediatedExporters().size(), 0u);
    const std::array<std::vector<double>, 2> times = repairs(100, true);
    EXPECT_EQ(times[1], (std::vector<double>{26}));
    EXPECT_EQ(times[0], (std::vector<double>{30}));
}

// The second machine's failure is ended by hand at 16 s while it waits for the fitter: it asks
// for it no more, and the fitter is free when the first machine gives it back.
TEST_F(StationRepairTest, AFailureEndedWhileItsRepairWaitsNoLongerAsksForTheFitter) {
    repairs(16);
    ASSERT_NE(importer(1).request(), nullptr);
    EXPECT_EQ(runText(machines[1]->getPath().value() + ".Failed := false"),
              std::vector<std::string>{});
    EXPECT_FALSE(carrier(1).hasFlag(MatCarrier::anyFailed));
    EXPECT_EQ(importer(1).request(), nullptr);
    repairs(100, true);
    EXPECT_EQ(repaired[0], (std::vector<double>{20}));
    EXPECT_EQ(importer(1).request(), nullptr);
    EXPECT_EQ(fitter->exporter()->record()->mediatedCapacity(), 0) << "nobody holds the fitter";
}

// At 16 s the first machine is under repair and the second waits for the fitter. Switching
// the failures of either machine off then ends its failure all the same: each is repaired as
// before, and the fitter goes back.
class SwitchedOffRepairTest : public StationRepairTest, public testing::WithParamInterface<int> {};

TEST_P(SwitchedOffRepairTest, AFailureUnderWayWhenTheFailuresAreSwitchedOffIsRepaired) {
    repairs(16);
    ASSERT_NE(importer(1).request(), nullptr);
    EXPECT_EQ(runText(machines[GetParam()]->getPath().value() + ".FailureActive := false"),
              std::vector<std::string>{});
    const std::array<std::vector<double>, 2> times = repairs(100, true);
    EXPECT_EQ(times[0], (std::vector<double>{20}));
    EXPECT_EQ(times[1], (std::vector<double>{30}));
    EXPECT_EQ(importer(GetParam()).request(), nullptr);
    EXPECT_EQ(fitter->exporter()->record()->mediatedCapacity(), 0) << "nobody holds the fitter";
}

INSTANTIATE_TEST_SUITE_P(Machines, SwitchedOffRepairTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "UnderRepair"
                                                                : "WaitingForTheFitter");
                         });

// The broker goes at 16 s, while the first machine is under repair and the second waits for
// the fitter: the first is repaired as it would be; the second, whose request went with the
// broker, keeps waiting until its failure is ended by hand.
TEST_F(StationRepairTest, ARepairWaitingWhenItsBrokerGoesWaitsUntilTheFailureIsEnded) {
    repairs(16);
    NwObj* broker = frame->findChild("Broker");
    ASSERT_NE(broker, nullptr);
    broker->deleteObject();
    EXPECT_EQ(importer(1).request(), nullptr);
    repairs(100, true);
    EXPECT_EQ(repaired[0], (std::vector<double>{20}));
    EXPECT_TRUE(carrier(1).hasFlag(MatCarrier::anyFailed));
    EXPECT_EQ(runText(machines[1]->getPath().value() + ".Failed := false"),
              std::vector<std::string>{});
    EXPECT_FALSE(carrier(1).hasFlag(MatCarrier::anyFailed));
    EXPECT_EQ(importer(1).request(), nullptr);
}

// A lockout zone around one machine: in stop mode 1 its failure stops the zone, in stop mode 2
// the begin of its repair, once the fitter has come.
class RepairZoneTest : public StationRepairTest {
protected:
    NwLockoutZone& zoneAround(int machine, std::int32_t mode) {
        auto* zone = add<NwLockoutZone>("LZ");
        EXPECT_TRUE(zone->setStopMode(mode));
        Request request("addObject");
        EXPECT_TRUE(
            request.text(machines[machine]->getPath().value().c_str()).call(*zone).getBoolean());
        return *zone;
    }
};

struct ZoneModeCase {
    const char* name;
    std::int32_t mode;
    bool stoppedWhileWaiting;
    double stoppedTime;
};

class RepairZoneModeTest : public RepairZoneTest,
                           public testing::WithParamInterface<ZoneModeCase> {};

// The second machine fails at 15 s and gets the fitter at 20 s, when the first is repaired;
// it is repaired at 30 s.
TEST_P(RepairZoneModeTest, TheZoneStopsAtTheFailureOrAtTheRepair) {
    const ZoneModeCase& c = GetParam();
    NwLockoutZone& zone = zoneAround(1, c.mode);
    repairs(17);
    EXPECT_EQ(zone.isStopped(), c.stoppedWhileWaiting);
    repairs(25, true);
    EXPECT_TRUE(zone.isStopped());
    repairs(100, true);
    EXPECT_EQ(repaired[1], (std::vector<double>{30}));
    EXPECT_EQ(zone.stopCount(), 0);
    const NwLockoutZone::Statistics record = zone.statisticsNow();
    EXPECT_EQ(record.stopCount, 1);
    EXPECT_DOUBLE_EQ(record.timeSum, c.stoppedTime);
}

INSTANTIATE_TEST_SUITE_P(Modes, RepairZoneModeTest,
                         testing::Values(ZoneModeCase{"AtTheFailure", 1, true, 15},
                                         ZoneModeCase{"AtTheRepair", 2, false, 10}),
                         ParamName<&ZoneModeCase::name>());

// The first machine's repair begins at 10 s, is stopped at 16 s and goes on at 26 s: the zone
// stops once for the failure and goes on when it ends at 30 s.
TEST_F(RepairZoneTest, ARepairThatGoesOnAgainStopsTheZoneOnce) {
    NwLockoutZone& zone = zoneAround(0, 2);
    repairs(16);
    EXPECT_TRUE(zone.isStopped());
    EXPECT_EQ(runText(machines[0]->getPath().value() + ".FailImp.stopProcessing"),
              std::vector<std::string>{});
    repairs(100, true);
    EXPECT_EQ(repaired[0], (std::vector<double>{30}));
    EXPECT_EQ(zone.stopCount(), 0);
    EXPECT_FALSE(zone.isStopped());
}

// Saved at 17 s, while the first machine is repaired and the second waits for the fitter: the
// zone that stops at a repair holds one request after loading, not one for each failed machine,
// and goes on when both repairs are done.
TEST_F(RepairZoneTest, AZoneSavedDuringOneRepairOfTwoFailuresHoldsOneRequest) {
    NwLockoutZone& zone = zoneAround(0, 2);
    Request second("addObject");
    EXPECT_TRUE(second.text(machines[1]->getPath().value().c_str()).call(zone).getBoolean());
    repairs(17);
    EXPECT_EQ(zone.stopCount(), 1);
    reload();
    ASSERT_TRUE(findMachinesRead());
    auto* loaded = dynamic_cast<NwLockoutZone*>(frame->findChild("LZ"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->stopCount(), 1);
    repairs(100, true);
    EXPECT_EQ(repaired[1], (std::vector<double>{30}));
    EXPECT_EQ(loaded->stopCount(), 0);
    EXPECT_FALSE(loaded->isStopped());
}

// The first machine's request control leaves its failure waiting; at 11 s the fitter is engaged
// for it, with a request that knows no controller. The member "startProcessing" gives it the
// machine's controller and the repair runs from 11 s.
TEST_F(StationRepairTest, AnEngagedRepairStartsWithTheMachinesController) {
    setControl(0, "RequestCtrl", "Leave", "param type: integer\n");
    repairs(11);
    ASSERT_EQ(importer(0).request(), nullptr);
    ResBroker& broker = *fitter->exporter()->broker();
    ASSERT_TRUE(broker.engage(importer(0), {{fitter->exporter(), ZYQ_TableString("Repair"), 1}}));
    ASSERT_NE(importer(0).request(), nullptr);
    EXPECT_EQ(importer(0).request()->controller(), nullptr);
    EXPECT_TRUE(Request("FailImp", "startProcessing").call(*machines[0]).getBoolean());
    EXPECT_EQ(importer(0).request()->controller(), controller);
    const std::array<std::vector<double>, 2> times = repairs(100, true);
    EXPECT_EQ(times[0], (std::vector<double>{21}));
    EXPECT_EQ(times[1], (std::vector<double>{31}));
}

// Engaged at 11 s for the first machine, whose request control left its failure waiting, the
// fitter begins the repair at once, though the request knows no controller: done at 21 s.
TEST_F(StationRepairTest, AnEngagedRepairBeginsByItself) {
    setControl(0, "RequestCtrl", "Leave", "param type: integer\n");
    repairs(11);
    ResBroker& broker = *fitter->exporter()->broker();
    ASSERT_TRUE(broker.engage(importer(0), {{fitter->exporter(), ZYQ_TableString("Repair"), 1}}));
    EXPECT_EQ(importer(0).request()->controller(), nullptr);
    const std::array<std::vector<double>, 2> times = repairs(100, true);
    EXPECT_EQ(times[0], (std::vector<double>{21}));
    EXPECT_EQ(times[1], (std::vector<double>{31}));
}

// Engaged at 11 s for the first machine, the fitter begins the repair by itself; the member
// "startProcessing" begins it a second time. The fitter's repair time is booked once: 10 s for
// each machine.
TEST_F(StationRepairTest, ARepairBegunASecondTimeBooksTheFittersRepairOnce) {
    fitter->exporter()->setStatistics(true);
    setControl(0, "RequestCtrl", "Leave", "param type: integer\n");
    repairs(11);
    ResBroker& broker = *fitter->exporter()->broker();
    ASSERT_TRUE(broker.engage(importer(0), {{fitter->exporter(), ZYQ_TableString("Repair"), 1}}));
    EXPECT_TRUE(Request("FailImp", "startProcessing").call(*machines[0]).getBoolean());
    const std::array<std::vector<double>, 2> times = repairs(100, true);
    EXPECT_EQ(times[0], (std::vector<double>{21}));
    const ExporterStatistics::UsageCounter& repairing =
        fitter->exporter()->statistics()->counter(ExporterStatistics::disruptWork);
    EXPECT_DOUBLE_EQ(repairing.area, 20);
    EXPECT_EQ(repairing.changes, 2);
    EXPECT_FALSE(repairing.accrues());
}

// The second machine has a second failure from 17 s for 12 s, which begins while the machine
// waits for the fitter: its repair waits for the fitter too, which comes at 20 s, so that the
// machine is repaired at 32 s. Saved at 16 s, while the first failure waits, the run goes on
// from the file alike.
TEST_F(StationRepairTest, AFailureBegunWhileTheRepairWaitsWaitsForTheCrewAlsoAfterLoading) {
    Failure& later = carrier(1).failures().addDefaultFailure();
    later.start().setConstant(17);
    later.interval().setConstant(1000);
    later.duration().setConstant(12);
    const std::array<std::vector<double>, 2> uninterrupted = repairs(100);
    EXPECT_EQ(uninterrupted[1], (std::vector<double>{32}));

    repaired = {};
    failedBefore = {};
    repairs(16);
    const std::string during = reload();
    EXPECT_EQ(reload(), during) << "read and written again";
    ASSERT_TRUE(findMachinesRead());
    EXPECT_EQ(repairs(100, true), uninterrupted);
}

// The first machine's request control asks for the fitter 3 s after the failure began, at 13 s;
// the failure is ended by hand at 11 s. The late request asks for nothing: the fitter repairs
// the second machine from 15 s, and the model saved at 14 s holds no repair waiting for its
// crew, read and written again alike.
TEST_F(StationRepairTest, ARequestControlAskingAfterItsFailureEndedLeavesTheFitterFree) {
    setControl(0, "RequestCtrl", "AskLater", "param type: integer\nwait 3\n?.FailImp.import");
    repairs(11);
    EXPECT_EQ(runText(machines[0]->getPath().value() + ".Failed := false"),
              std::vector<std::string>{});
    repairs(14, true);
    EXPECT_EQ(importer(0).request(), nullptr);
    EXPECT_FALSE(carrier(0).repairWaitsForResources());
    const std::string saved = reload();
    EXPECT_EQ(saved.find("repairWaiting"), std::string::npos) << saved;
    EXPECT_EQ(reload(), saved) << "read and written again";
    ASSERT_TRUE(findMachinesRead());
    repairs(100, true);
    EXPECT_EQ(repaired[1], (std::vector<double>{25}));
}

} // namespace station_repair_test
