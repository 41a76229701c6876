// Two machines share one setter: each sets up 5 s for the part it gets (the first at 0 s, the
// second at 2 s) and then works 10 s on it. Each machine's set-up importer, apart from its
// processing importer, asks the broker for the setter; a set-up runs only while the machine
// holds it.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/ExpResource.h"
#include "KorvantCore/broker/ExporterStatistics.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImpSetup.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/script/Interpreter.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace station_set_up_test {

class StationSetUpTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        add<NwBroker>("Broker");
        setter = add<NwExporter>("Setter");
        setter->exporter()->setServices({"Setting"});
        setter->exporter()->setBrokerPath("Broker");
        const std::array<double, 2> starts = {0, 2};
        for (int i = 0; i < 2; ++i) {
            const std::string n = std::to_string(i + 1);
            logs[i].controller = controller;
            parts[i] = new LoggedPart(logs[i]);
            parts[i]->setName(("Part" + n).c_str(), 4);
            ASSERT_TRUE(root->adopt(parts[i], false));
            auto* source = add<NwSource>(("S" + n).c_str());
            source->path().assignObject(parts[i]);
            source->start().setConstant(starts[i]);
            source->interval().setConstant(100);
            source->setNumber(1);
            machines[i] = add<Place>(("M" + n).c_str());
            auto& carrier = static_cast<SingleCarrier&>(*machines[i]->getCarrier());
            carrier.procTime().setConstant(10);
            carrier.prepTime().setConstant(5);
            auto* drain = add<Drain>(("D" + n).c_str());
            connect(source, machines[i]);
            connect(machines[i], drain);
            machines[i]->importers()->processingImporter()->setCommonResources(false, true);
            machines[i]->setImporterSwitch(Node::setupImporterActive, true);
            ServiceAlternative need;
            need.addService("Setting", 1);
            importer(i).setServiceSets({need}, true);
            importer(i).setBrokerPath("Broker", true);
        }
    }
    void TearDown() override {
        for (LoggedPart::Log& partLog : logs)
            partLog.controller = nullptr;
        ModelTest::TearDown();
    }

    ResImporter& importer(int machine) { return *machines[machine]->importers()->setUpImporter(); }
    void setControl(int machine, const char* member, const char* name, const char* source) {
        add<Method>(name)->core().setSource(source);
        ASSERT_EQ(
            Request("SetupImp", member).text(name).assign(*machines[machine]).getErrorNumber(), 0u);
    }

    NwExporter* setter = nullptr;
    std::array<Place*, 2> machines = {};
    std::array<LoggedPart::Log, 2> logs;
    std::array<LoggedPart*, 2> parts = {};
};

TEST_F(StationSetUpTest, TheMachinesHaveSetUpImportersOfTheirOwn) {
    for (Place* machine : machines) {
        ImporterCollection& importers = *machine->importers();
        ASSERT_NE(importers.setUpImporter(), nullptr);
        EXPECT_NE(importers.setUpImporter(), importers.processingImporter());
        EXPECT_EQ(importers.setUpImporter()->kind(), ResImporter::setupKind);
    }
}

struct SetUpCase {
    const char* name;
    std::int32_t setters;
    bool secondImports;
    double secondDeleted;
};

class SetterTest : public StationSetUpTest, public testing::WithParamInterface<SetUpCase> {};

TEST_P(SetterTest, TheSetUpRunsWhileTheMachineHoldsTheSetter) {
    const SetUpCase& c = GetParam();
    ASSERT_EQ(setter->exporter()->setCapacity(c.setters), 0u);
    machines[1]->setImporterSwitch(Node::setupImporterActive, c.secondImports);
    runWithQueuedMethods(100);
    EXPECT_EQ(logs[0].deleted, (std::vector<double>{15}));
    EXPECT_EQ(logs[1].deleted, (std::vector<double>{c.secondDeleted}));
    EXPECT_EQ(importer(0).request(), nullptr) << "the setter went back with the set-up";
    EXPECT_EQ(importer(1).request(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetterTest,
                         testing::Values(SetUpCase{"OneSetterSetsUpTheMachinesInTurn", 1, true, 20},
                                         SetUpCase{"TwoSettersSetUpBothAtOnce", 2, true, 17},
                                         SetUpCase{"AMachineThatImportsNothingSetsUpAtOnce", 1,
                                                   false, 17}),
                         ParamName<&SetUpCase::name>());

// The first machine's set-up importer is switched off at 3 s, while the machine holds the
// setter: the setter goes back when the set-up ends at 5 s, so that the second machine sets up
// from 5 s to 10 s and passes its part on at 20 s.
TEST_F(StationSetUpTest, ASetUpImporterSwitchedOffGivesTheSetterBackWhenTheSetUpEnds) {
    runWithQueuedMethods(3);
    ASSERT_TRUE(importer(0).holdsExporters());
    machines[0]->setImporterSwitch(Node::setupImporterActive, false);
    runWithQueuedMethods(100, true);
    EXPECT_EQ(logs[0].deleted, (std::vector<double>{15}));
    EXPECT_EQ(logs[1].deleted, (std::vector<double>{20}));
    EXPECT_EQ(importer(0).request(), nullptr);
}

// Switched off with the release control running, the set-up still waits until it releases.
TEST_F(StationSetUpTest, ASetUpImporterSwitchedOffStillLetsItsReleaseControlGiveTheSetterBack) {
    setControl(0, "ReleaseCtrl", "GiveBack",
               "param type: integer\nwait 4\n?.SetupImp.releaseExporters");
    runWithQueuedMethods(3);
    ASSERT_TRUE(importer(0).holdsExporters());
    machines[0]->setImporterSwitch(Node::setupImporterActive, false);
    runWithQueuedMethods(100, true);
    EXPECT_EQ(logs[0].deleted, (std::vector<double>{19}));
    EXPECT_EQ(logs[1].deleted, (std::vector<double>{24}));
    EXPECT_EQ(importer(0).request(), nullptr);
}

TEST_F(StationSetUpTest, TheSettersStatisticsCountItsSetUps) {
    setter->exporter()->setStatistics(true);
    runWithQueuedMethods(100);
    const ExporterStatistics& record = *setter->exporter()->statistics();
    const ExporterStatistics::UsageCounter& settingUp =
        record.counter(ExporterStatistics::setupWork);
    EXPECT_DOUBLE_EQ(settingUp.area, 10);
    EXPECT_EQ(settingUp.changes, 2);
    EXPECT_EQ(record.counter(ExporterStatistics::prodWork).area, 0);
    EXPECT_EQ(record.releasedUnits(), 2);
}

// The first machine's release control gives the setter back 4 s after the set-up time is over
// at 5 s. The set-up ends only then: the first part works from 9 s to 19 s, while the second
// machine has the setter from 9 s, sets up until 14 s and passes its part on at 24 s.
TEST_F(StationSetUpTest, TheReleaseControlKeepsTheSetterUntilItReleases) {
    setControl(0, "ReleaseCtrl", "GiveBack",
               "param type: integer\nwait 4\n?.SetupImp.releaseExporters");
    runWithQueuedMethods(100);
    EXPECT_EQ(logs[0].deleted, (std::vector<double>{19}));
    EXPECT_EQ(logs[1].deleted, (std::vector<double>{24}));
    EXPECT_FALSE(importer(0).hasFlag(ResImporter::releaseControlRunning));
}

// The set-up runs until its end falls due; the station books setting up until then and on until
// a booking finds it in another state. The release control is the first to book here: the first
// machine sets up from 0 s until it gives the setter back at 9 s and works from 9 s to 19 s.
TEST_F(StationSetUpTest, TheStationBooksItsSetUpUntilTheReleaseControlGivesTheSetterBack) {
    setControl(0, "ReleaseCtrl", "GiveBack",
               "param type: integer\nwait 4\n?.SetupImp.releaseExporters");
    runWithQueuedMethods(100);
    EXPECT_DOUBLE_EQ(Request("StatSetupTime").call(*machines[0]).getNumber(), 9);
    EXPECT_DOUBLE_EQ(Request("StatWorkingTime").call(*machines[0]).getNumber(), 10);
}

// Asking 3 s late, the first machine finds the setter taken by the second at 2 s.
TEST_F(StationSetUpTest, TheRequestControlDecidesWhenTheSetterIsAskedFor) {
    setControl(0, "RequestCtrl", "AskLater", "param type: integer\nwait 3\n?.SetupImp.import");
    runWithQueuedMethods(100);
    EXPECT_EQ(logs[1].deleted, (std::vector<double>{17}));
    EXPECT_EQ(logs[0].deleted, (std::vector<double>{22}));
    EXPECT_FALSE(importer(0).hasFlag(ResImporter::requestControlRunning));
}

// With common resources each machine's processing importer asks for the setter once: the one
// request serves the set-up and then the processing of the part, so the second machine gets the
// setter only when the first part leaves at 15 s.
class CommonSetUpTest : public StationSetUpTest {
protected:
    void SetUp() override {
        StationSetUpTest::SetUp();
        for (Place* machine : machines) {
            ImpPlace& processing = *machine->importers()->processingImporter();
            processing.setCommonResources(true, true);
            machine->setImporterSwitch(Node::importerActive, true);
            ServiceAlternative need;
            need.addService("Setting", 1);
            processing.setServiceSets({need}, true);
            processing.setBrokerPath("Broker", true);
        }
    }
    ImpPlace& processing(int machine) {
        return *machines[machine]->importers()->processingImporter();
    }
};

TEST_F(CommonSetUpTest, OneRequestServesTheSetUpAndThenTheProcessing) {
    setter->exporter()->setStatistics(true);
    runWithQueuedMethods(3);
    ASSERT_NE(processing(0).request(), nullptr);
    EXPECT_EQ(processing(0).mode(), ImpPlace::setUpMode) << "setting up";
    EXPECT_EQ(processing(0).usageKind(), ImpPlace::setUpMode);
    ASSERT_NE(processing(1).request(), nullptr);
    EXPECT_FALSE(processing(1).holdsExporters()) << "the second machine waits for the setter";
    EXPECT_FALSE(Request("Imp", "startSetup").call(*machines[1]).getBoolean())
        << "nothing granted, nothing starts";
    runWithQueuedMethods(10, true);
    ASSERT_NE(processing(0).request(), nullptr) << "the setter stays for the processing";
    EXPECT_EQ(processing(0).mode(), ImpPlace::processingMode);
    EXPECT_TRUE(processing(0).holdsExporters());
    runWithQueuedMethods(100, true);
    EXPECT_EQ(logs[0].deleted, (std::vector<double>{15}));
    EXPECT_EQ(logs[1].deleted, (std::vector<double>{30}));
    EXPECT_EQ(processing(0).request(), nullptr);
    EXPECT_EQ(processing(1).request(), nullptr);
    const ExporterStatistics& record = *setter->exporter()->statistics();
    EXPECT_DOUBLE_EQ(record.counter(ExporterStatistics::setupWork).area, 10);
    EXPECT_DOUBLE_EQ(record.counter(ExporterStatistics::prodWork).area, 20)
        << "the set-up's units go on working for the processing";
    EXPECT_EQ(record.releasedUnits(), 2);
}

// The first machine's processing importer is switched off at 3 s while it sets up with the
// setter: its request still goes on to serve the processing from the set-up's end at 5 s and
// gives the setter back when the part leaves at 15 s, to the second machine, which sets up then.
TEST_F(CommonSetUpTest, AnImporterSwitchedOffMidSetUpServesTheProcessingAndThenGivesTheSetterBack) {
    setter->exporter()->setStatistics(true);
    runWithQueuedMethods(3);
    ASSERT_TRUE(processing(0).holdsExporters());
    machines[0]->setImporterSwitch(Node::importerActive, false);
    runWithQueuedMethods(7, true);
    ASSERT_NE(processing(0).request(), nullptr);
    EXPECT_EQ(processing(0).mode(), ImpPlace::processingMode);
    runWithQueuedMethods(100, true);
    EXPECT_EQ(logs[0].deleted, (std::vector<double>{15}));
    EXPECT_EQ(logs[1].deleted, (std::vector<double>{30}));
    EXPECT_EQ(processing(0).request(), nullptr);
    const ExporterStatistics& record = *setter->exporter()->statistics();
    EXPECT_DOUBLE_EQ(record.counter(ExporterStatistics::setupWork).area, 10);
    EXPECT_DOUBLE_EQ(record.counter(ExporterStatistics::prodWork).area, 20);
}

// The first machine lets its setter be taken; the second asks with a higher priority at 2 s and
// takes it in the middle of the first machine's set-up, which stands with 3 s left.
struct TakenSetterCase {
    const char* name;
    bool common;
    bool releaseAll;
    double firstDeleted;
};

class TakenSetterTest : public CommonSetUpTest,
                        public testing::WithParamInterface<TakenSetterCase> {};

TEST_P(TakenSetterTest, TheSetUpStandsWhileItsSetterIsTaken) {
    const TakenSetterCase& c = GetParam();
    // Apart, the set-up importer takes the processing importer's services and broker, and the
    // processing asks for nothing.
    if (!c.common)
        for (int i = 0; i < 2; ++i) {
            processing(i).setCommonResources(false, true);
            ASSERT_EQ(processing(i).setServiceSets({}, true), 0u);
        }
    ResImporter& first = importer(0);
    ResImporter& second = importer(1);
    first.setInterruptible(true, true);
    first.setReleaseAll(c.releaseAll, true);
    second.setPriority(1, true);
    runWithQueuedMethods(4);
    auto& station = static_cast<SingleCarrier&>(*machines[0]->getCarrier());
    EXPECT_FALSE(station.isSetUpTimeRunning()) << "no set-up without the setter";
    EXPECT_DOUBLE_EQ(station.remainingSetUpTime(), 3);
    ASSERT_NE(first.request(), nullptr) << "it waits for the setter again";
    EXPECT_FALSE(first.holdsExporters());
    runWithQueuedMethods(100, true);
    EXPECT_EQ(logs[1].deleted, (std::vector<double>{17}));
    EXPECT_EQ(logs[0].deleted, (std::vector<double>{c.firstDeleted}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TakenSetterTest,
    testing::Values(TakenSetterCase{"SharedAndAllGoBack", true, true, 30},
                    TakenSetterCase{"SharedAndOnlyTheTakenOneGoes", true, false, 30},
                    TakenSetterCase{"OwnSetUpImporterAndAllGoBack", false, true, 20},
                    TakenSetterCase{"OwnSetUpImporterAndOnlyTheTakenOneGoes", false, false, 20}),
    ParamName<&TakenSetterCase::name>());

// Stopped at 3 s, the first machine's set-up gives the setter to the waiting second machine and
// goes on with its 2 s left once the second part has left at 18 s.
TEST_F(CommonSetUpTest, AStoppedSetUpGivesItsSetterBackAndWaitsForItWithTheTimeLeft) {
    runWithQueuedMethods(3);
    ASSERT_TRUE(processing(0).holdsExporters());
    EXPECT_EQ(Request("Imp", "stopProcessing").call(*machines[0]).getErrorNumber(), 0u);
    ASSERT_NE(processing(0).request(), nullptr) << "it asks for the setter anew";
    EXPECT_FALSE(processing(0).holdsExporters());
    EXPECT_TRUE(processing(1).holdsExporters()) << "the waiting machine has it at once";
    auto& station = static_cast<SingleCarrier&>(*machines[0]->getCarrier());
    EXPECT_DOUBLE_EQ(station.remainingSetUpTime(), 2);
    runWithQueuedMethods(100, true);
    EXPECT_EQ(logs[1].deleted, (std::vector<double>{18}));
    EXPECT_EQ(logs[0].deleted, (std::vector<double>{30}));
}

// The first machine's request control asks for the setter 3 s late: the second machine has had
// it since 2 s for its set-up and processing, so the first part is set up from 17 s.
TEST_F(CommonSetUpTest, TheRequestControlImportsForTheSetUp) {
    add<Method>("AskLater")->core().setSource("param type: integer\nwait 3\n?.Imp.import");
    ASSERT_EQ(Request("Imp", "RequestCtrl").text("AskLater").assign(*machines[0]).getErrorNumber(),
              0u);
    runWithQueuedMethods(4);
    ASSERT_NE(processing(0).request(), nullptr);
    EXPECT_EQ(processing(0).mode(), ImpPlace::setUpMode);
    EXPECT_FALSE(processing(0).hasFlag(ResImporter::requestControlRunning));
    runWithQueuedMethods(100, true);
    EXPECT_EQ(logs[1].deleted, (std::vector<double>{17}));
    EXPECT_EQ(logs[0].deleted, (std::vector<double>{32}));
}

TEST_F(CommonSetUpTest, AnImportOfSharedResourcesWithoutAPartIsRefused) {
    EXPECT_EQ(Request("Imp", "import").call(*machines[0]).getErrorNumber(),
              ImpPlace::noUnitMessage);
    EXPECT_EQ(processing(0).request(), nullptr);
}

// The first machine's set-up asks for no setter at all: the broker grants its request at once
// and counts it satisfied, though it holds nothing. The set-up begins with the grant, or when
// the receive control starts it; the part leaves at 15 s.
struct NothingAskedCase {
    const char* name;
    bool common;
    const char* receive;
};

class NothingAskedTest : public CommonSetUpTest,
                         public testing::WithParamInterface<NothingAskedCase> {};

TEST_P(NothingAskedTest, ASetUpThatAsksForNothingBeginsWithItsGrant) {
    const NothingAskedCase& c = GetParam();
    if (!c.common) {
        processing(0).setCommonResources(false, true);
        ASSERT_EQ(processing(0).setServiceSets({}, true), 0u);
    }
    ResImporter& serving = c.common ? processing(0) : importer(0);
    ServiceAlternative none;
    none.addService("Setting", 0);
    ASSERT_EQ(serving.setServiceSets({none}, true), 0u);
    if (c.receive) {
        add<Method>("Received")->core().setSource(c.receive);
        ASSERT_EQ(Request(c.common ? "Imp" : "SetupImp", "ReceiveCtrl")
                      .text("Received")
                      .assign(*machines[0])
                      .getErrorNumber(),
                  0u);
    }
    runWithQueuedMethods(1);
    ASSERT_NE(serving.request(), nullptr);
    EXPECT_FALSE(serving.holdsExporters());
    auto& station = static_cast<SingleCarrier&>(*machines[0]->getCarrier());
    EXPECT_TRUE(station.isSetUpTimeRunning());
    runWithQueuedMethods(100, true);
    EXPECT_EQ(logs[0].deleted, (std::vector<double>{15}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NothingAskedTest,
    testing::Values(NothingAskedCase{"OwnSetUpImporter", false, nullptr},
                    NothingAskedCase{"OwnSetUpImporterStartedByTheReceiveControl", false,
                                     "param type: integer, tbl: table\n?.SetupImp.startSetup"},
                    NothingAskedCase{"CommonResources", true, nullptr},
                    NothingAskedCase{"CommonResourcesStartedByTheReceiveControl", true,
                                     "param type: integer, tbl: table\n?.Imp.startSetup"}),
    ParamName<&NothingAskedCase::name>());

// The first machine sets up for every part, asking for no setter: the second part comes at
// 20 s, is set up until 25 s and leaves at 35 s. The first set-up's request, holding nothing,
// must not stay to keep the second waiting.
class TwoSetUpsAskingForNothingTest : public CommonSetUpTest,
                                      public testing::WithParamInterface<bool> {};

TEST_P(TwoSetUpsAskingForNothingTest, TheSecondSetUpBeginsWithTheSecondPart) {
    const bool common = GetParam();
    if (!common) {
        processing(0).setCommonResources(false, true);
        ASSERT_EQ(processing(0).setServiceSets({}, true), 0u);
    }
    ResImporter& serving = common ? processing(0) : importer(0);
    ServiceAlternative none;
    none.addService("Setting", 0);
    ASSERT_EQ(serving.setServiceSets({none}, true), 0u);
    static_cast<SingleCarrier&>(*machines[0]->getCarrier()).setSetUpAfterParts(1, true);
    auto* source = dynamic_cast<NwSource*>(frame->findChild("S1"));
    ASSERT_TRUE(source);
    source->interval().setConstant(20);
    source->setNumber(2);
    runWithQueuedMethods(100);
    EXPECT_EQ(logs[0].deleted, (std::vector<double>{15, 35}));
    EXPECT_EQ(serving.request(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoSetUpsAskingForNothingTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "CommonResources"
                                                           : "OwnSetUpImporter");
                         });

// At 7 s the first machine works on its part with the setter it kept from the set-up; the
// member "startSetup" sets the machine up anew all the same.
TEST_F(CommonSetUpTest, StartSetUpSetsUpWhileTheSharedSetterServesTheProcessing) {
    runWithQueuedMethods(7);
    ASSERT_EQ(processing(0).mode(), ImpPlace::processingMode);
    ASSERT_TRUE(processing(0).holdsExporters());
    EXPECT_TRUE(Request("Imp", "startSetup").call(*machines[0]).getBoolean());
    auto& station = static_cast<SingleCarrier&>(*machines[0]->getCarrier());
    EXPECT_TRUE(station.isSetUpTimeRunning());
    runWithQueuedMethods(100, true);
    EXPECT_EQ(logs[0].deleted, (std::vector<double>{15}));
    EXPECT_EQ(processing(0).request(), nullptr);
}

} // namespace station_set_up_test
