// Two water lines whose drains set up 10 s for the water and share one setter: each drain's
// set-up importer, or its processing importer where that has common resources, asks the broker
// for it, and a set-up runs only while its drain holds it.
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/ExpResource.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "tests/KorvantCore/fluids/FluidModelFixture.h"
#include "tests/KorvantCore/transport/TurnerPoolFixture.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace fluid_set_up_resources_test {

// The two lines, on a fluid model that has the broker "Broker" and whatever gives the service.
template <class Base> class TwoSettingUpDrainsOn : public Base {
protected:
    void addDrains(const char* service, bool commonResources = false) {
        for (int i = 0; i < 2; ++i) {
            const std::string n = std::to_string(i + 1);
            NwFluidSource* line = this->addSource(("Src" + n).c_str(), "Water", 2);
            auto* through = this->template add<NwPipe>(("P" + n).c_str());
            drains[i] = this->template add<NwFluidDrain>(("Dr" + n).c_str());
            this->connect(line, through);
            this->connect(through, drains[i]);
            ASSERT_EQ(this->write(*drains[i], "SetupTime", 10), 0u);
            drains[i]->createImporters();
            drains[i]->importers()->processingImporter()->setCommonResources(commonResources, true);
            // The processing importer's switch takes the set-up's along.
            drains[i]->setImporterSwitch(
                commonResources ? Node::importerActive : Node::setupImporterActive, true);
            ServiceAlternative need;
            need.addService(service, 1);
            importer(i).setServiceSets({need}, true);
            importer(i).setBrokerPath("Broker", true);
        }
    }

    ResImporter& importer(int i) { return *drains[i]->importers()->setUpImporter(); }

    std::array<NwFluidDrain*, 2> drains = {};
};

class FluidSetUpResourcesTest : public TwoSettingUpDrainsOn<FluidModelTest> {
protected:
    void SetUp() override {
        FluidModelTest::SetUp();
        add<NwBroker>("Broker");
        setter = add<NwExporter>("Setter");
        setter->exporter()->setServices({"Setting"});
        setter->exporter()->setBrokerPath("Broker");
        ASSERT_NO_FATAL_FAILURE(addDrains("Setting", commonResources()));
    }

    virtual bool commonResources() const { return false; }

    NwExporter* setter = nullptr;
};

// Each case with a set-up importer of the drain's own and with the processing importer's
// common resources.
class SetterOfEitherImporterTest : public FluidSetUpResourcesTest,
                                   public testing::WithParamInterface<bool> {
protected:
    bool commonResources() const override { return GetParam(); }
};

TEST_P(SetterOfEitherImporterTest, TheSecondDrainWaitsForTheSetterBeforeItSetsUp) {
    ASSERT_EQ(setter->exporter()->setCapacity(1), 0u);
    run(5);
    EXPECT_TRUE(boolean(*drains[0], "ResSetup"));
    EXPECT_FALSE(boolean(*drains[1], "ResSetup"));
    EXPECT_TRUE(drains[1]->awaitsSetUpResources());
    ASSERT_NE(importer(0).request(), nullptr);
    EXPECT_TRUE(importer(0).holdsExporters());
    ASSERT_NE(importer(1).request(), nullptr);
    EXPECT_FALSE(importer(1).holdsExporters());
    runOn(15);
    EXPECT_FALSE(boolean(*drains[0], "ResSetup"));
    EXPECT_DOUBLE_EQ(real(*drains[0], "CurrentInFlowrate"), 2);
    EXPECT_EQ(importer(0).request(), nullptr) << "the setter went back with the set-up";
    EXPECT_TRUE(boolean(*drains[1], "ResSetup"));
    EXPECT_TRUE(importer(1).holdsExporters());
    EXPECT_DOUBLE_EQ(real(*drains[1], "CurrentInFlowrate"), 0);
}

// The first drain's importer is switched off at 3 s while it holds the setter: the setter goes
// back when the set-up ends at 10 s, so that the second drain sets up from 10 to 20 s.
TEST_P(SetterOfEitherImporterTest, AnImporterSwitchedOffGivesTheSetterBackWhenTheSetUpEnds) {
    ASSERT_EQ(setter->exporter()->setCapacity(1), 0u);
    run(3);
    ASSERT_TRUE(importer(0).holdsExporters());
    drains[0]->setImporterSwitch(
        commonResources() ? Node::importerActive : Node::setupImporterActive, false);
    runOn(30);
    EXPECT_EQ(importer(0).request(), nullptr);
    EXPECT_DOUBLE_EQ(real(*drains[0], "StatThroughput"), 40);
    EXPECT_DOUBLE_EQ(real(*drains[1], "StatThroughput"), 20);
    EXPECT_EQ(importer(1).request(), nullptr);
}

struct ShareCase {
    const char* name;
    std::int32_t setters;
    bool secondImports;
    double secondThroughput;
};

class SetterShareTest : public FluidSetUpResourcesTest,
                        public testing::WithParamInterface<ShareCase> {};

TEST_P(SetterShareTest, EachDrainFlowsOnceItsSetUpWithTheSetterIsOver) {
    const ShareCase& c = GetParam();
    ASSERT_EQ(setter->exporter()->setCapacity(c.setters), 0u);
    drains[1]->setImporterSwitch(Node::setupImporterActive, c.secondImports);
    run(30);
    EXPECT_DOUBLE_EQ(real(*drains[0], "StatThroughput"), 40);
    EXPECT_DOUBLE_EQ(real(*drains[1], "StatThroughput"), c.secondThroughput);
    EXPECT_DOUBLE_EQ(real(*drains[1], "StatSetupTime"), 10);
    EXPECT_EQ(importer(0).request(), nullptr);
    EXPECT_EQ(importer(1).request(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetterShareTest,
                         testing::Values(ShareCase{"OneSetterSetsUpTheDrainsInTurn", 1, true, 20},
                                         ShareCase{"TwoSettersSetUpBothAtOnce", 2, true, 40},
                                         ShareCase{"ADrainThatImportsNothingSetsUpAtOnce", 1, false,
                                                   40}),
                         ParamName<&ShareCase::name>());

TEST_P(SetterOfEitherImporterTest, ASetUpWhoseSetterIsTakenBackStandsUntilItReturns) {
    ASSERT_EQ(setter->exporter()->setCapacity(1), 0u);
    run(4);
    ASSERT_TRUE(drains[0]->isSettingUp());
    // The setter goes to the drain that waited for it; six seconds of the first set-up are left.
    ASSERT_TRUE(importer(0).stopProcessing());
    runOn(5);
    EXPECT_FALSE(drains[0]->isSettingUp());
    EXPECT_TRUE(drains[1]->isSettingUp());
    EXPECT_TRUE(importer(1).holdsExporters());
    ASSERT_NE(importer(0).request(), nullptr) << "the first drain asks for the setter again";
    EXPECT_FALSE(importer(0).holdsExporters());
    runOn(15);
    EXPECT_TRUE(drains[0]->isSettingUp());
    EXPECT_DOUBLE_EQ(real(*drains[1], "CurrentInFlowrate"), 2);
    runOn(30);
    EXPECT_DOUBLE_EQ(real(*drains[0], "StatThroughput"), 20);
    EXPECT_DOUBLE_EQ(real(*drains[1], "StatThroughput"), 32);
    EXPECT_EQ(importer(0).request(), nullptr);
    EXPECT_EQ(importer(1).request(), nullptr);
}

TEST_P(SetterOfEitherImporterTest, ASetterTakenBackAsTheSetUpEndsLeavesItEnded) {
    ASSERT_EQ(setter->exporter()->setCapacity(1), 0u);
    run(10);
    ASSERT_TRUE(drains[0]->isSettingUp()) << "the set-up's end at 10 s is still to come";
    // Nothing is left of the set-up: it ends with its event, and the drain takes the water at
    // once instead of waiting for the setter to come back from the second drain.
    ASSERT_TRUE(importer(0).stopProcessing());
    runOn(30);
    EXPECT_DOUBLE_EQ(real(*drains[0], "StatSetupCount"), 1);
    EXPECT_DOUBLE_EQ(real(*drains[0], "StatThroughput"), 40);
    EXPECT_EQ(importer(0).request(), nullptr) << "the drain asks for no setter again";
    EXPECT_DOUBLE_EQ(real(*drains[1], "StatThroughput"), 20);
}

// The setter leaves as the first drain's set-up ends and comes back at 15 s: the drain, which
// asks for it no more, leaves it to the second one.
TEST_P(SetterOfEitherImporterTest, ASetterWithdrawnAsTheSetUpEndsGoesToTheDrainThatWaits) {
    ASSERT_EQ(setter->exporter()->setCapacity(1), 0u);
    run(10);
    ASSERT_TRUE(drains[0]->isSettingUp());
    setter->exporter()->setAvailableForMediation(false, true);
    runOn(15);
    EXPECT_DOUBLE_EQ(real(*drains[0], "CurrentInFlowrate"), 2);
    EXPECT_EQ(importer(0).request(), nullptr);
    setter->exporter()->setAvailableForMediation(true, true);
    runOn(30);
    EXPECT_DOUBLE_EQ(real(*drains[0], "StatSetupCount"), 1);
    EXPECT_DOUBLE_EQ(real(*drains[0], "StatThroughput"), 40);
    EXPECT_DOUBLE_EQ(real(*drains[1], "StatThroughput"), 10);
    EXPECT_EQ(importer(1).request(), nullptr);
}

// Saved at 5 s, while the second drain waits for the setter that the first holds until 10 s.
// A remaining set-up time read damaged is none, and the set-up's 10 s are drawn anew when the
// setter comes: the second drain sets up from 10 to 20 s and takes its water from then on.
class DamagedRemainingSetUpTimeTest : public FluidSetUpResourcesTest,
                                      public testing::WithParamInterface<const char*> {};

TEST_P(DamagedRemainingSetUpTimeTest, IsDrawnAnewWhenTheSetterComes) {
    ASSERT_EQ(setter->exporter()->setCapacity(1), 0u);
    run(5);
    ASSERT_TRUE(drains[1]->awaitsSetUpResources());
    bool edited = false;
    reload([&](std::string& text) {
        const std::size_t second = text.find("Name \"Dr2\"");
        edited = second != std::string::npos &&
                 replaceValue(text, text.substr(second, 10), "remainingPrepTime", GetParam());
    });
    EXPECT_TRUE(edited);
    auto* second = dynamic_cast<NwFluidDrain*>(frame->findChild("Dr2"));
    ASSERT_TRUE(second);
    runOn(40);
    EXPECT_DOUBLE_EQ(real(*second, "StatSetupTime"), 10);
    EXPECT_DOUBLE_EQ(real(*second, "StatThroughput"), 40);
}

INSTANTIATE_TEST_SUITE_P(Values, DamagedRemainingSetUpTimeTest,
                         testing::Values("inf", "-inf", "nan", "-3"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             const std::string value = info.param;
                             return value == "-inf" ? "MinusInf"
                                    : value == "-3" ? "Negative"
                                                    : value;
                         });

INSTANTIATE_TEST_SUITE_P(Importers, SetterOfEitherImporterTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "CommonResources" : "OwnSetUpImporter";
                         });

// The drains' setter is the worker "Turner" of a pool, whose efficiency paces the set-ups. The
// first drain's set-up stops at 4 s, and the turner goes to the second drain, which waited for
// it; at 10 s the turner's efficiency changes, while the second drain's set-up keeps the pace it
// began with. The first drain's set-up takes up what it had left, counted at the pace it ran
// with, at the pace of the turner when it comes back: at 100 percent and then 50, 6 s left
// take 12 s from 14 s; at 50 and then 100, 16 s left (8 s at full pace) take 8 s from 24 s.
struct TurnerPaceCase {
    const char* name;
    double efficiency;
    double efficiencyOnReturn;
    double firstFlowsAt;
};

class TurnerPaceTest : public TwoSettingUpDrainsOn<TurnerPoolTestOn<FluidModelTest>>,
                       public testing::WithParamInterface<TurnerPaceCase> {
protected:
    void SetUp() override {
        FluidModelTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(addBrokerAndTurnerPool());
        std::vector<WorkerCreationDataEntry> table = pool->creationTable();
        table.front().efficiency = GetParam().efficiency;
        pool->setCreationTable(table);
        ASSERT_NO_FATAL_FAILURE(addDrains("Turner"));
    }

    WorkerExporter& turner() const { return pool->assignedWorkers().at(0)->exporter(); }
};

TEST_P(TurnerPaceTest, ASetUpTakenUpAgainGoesOnAtThePaceOfTheReturningTurner) {
    const TurnerPaceCase& c = GetParam();
    double firstFlowsAt = -1;
    const auto watch = [&] {
        if (firstFlowsAt < 0 && real(*drains[0], "CurrentInFlowrate") > 0)
            firstFlowsAt = controller->absoluteTime();
    };
    run(4, watch);
    ASSERT_TRUE(drains[0]->isSettingUp());
    ASSERT_TRUE(importer(0).stopProcessing());
    runOn(10, watch);
    ASSERT_TRUE(drains[1]->isSettingUp());
    ASSERT_EQ(turner().setEfficiency(c.efficiencyOnReturn), 0u);
    runOn(60, watch);
    EXPECT_DOUBLE_EQ(firstFlowsAt, c.firstFlowsAt);
    EXPECT_EQ(importer(0).request(), nullptr) << "the turner went back with the set-up";
}

INSTANTIATE_TEST_SUITE_P(Turners, TurnerPaceTest,
                         testing::Values(TurnerPaceCase{"SamePace", 50, 50, 40},
                                         TurnerPaceCase{"Slower", 100, 50, 26},
                                         TurnerPaceCase{"Faster", 50, 100, 32}),
                         ParamName<&TurnerPaceCase::name>());

} // namespace fluid_set_up_resources_test
