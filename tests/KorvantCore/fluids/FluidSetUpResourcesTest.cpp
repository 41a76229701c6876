// Two water lines whose drains set up 10 s for the water and share one setter: each drain's
// set-up importer asks the broker for it, and a set-up runs only while its drain holds it.
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/ExpResource.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "tests/KorvantCore/fluids/FluidModelFixture.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace fluid_set_up_resources_test {

class FluidSetUpResourcesTest : public FluidModelTest {
protected:
    void SetUp() override {
        FluidModelTest::SetUp();
        add<NwBroker>("Broker");
        setter = add<NwExporter>("Setter");
        setter->exporter()->setServices({"Setting"});
        setter->exporter()->setBrokerPath("Broker");
        for (int i = 0; i < 2; ++i) {
            const std::string n = std::to_string(i + 1);
            NwFluidSource* line = addSource(("Src" + n).c_str(), "Water", 2);
            auto* through = add<NwPipe>(("P" + n).c_str());
            drains[i] = add<NwFluidDrain>(("Dr" + n).c_str());
            connect(line, through);
            connect(through, drains[i]);
            ASSERT_EQ(write(*drains[i], "SetupTime", 10), 0u);
            drains[i]->createImporters();
            drains[i]->importers()->processingImporter()->setCommonResources(false, true);
            drains[i]->setImporterSwitch(Node::setupImporterActive, true);
            ServiceAlternative need;
            need.addService("Setting", 1);
            importer(i).setServiceSets({need}, true);
            importer(i).setBrokerPath("Broker", true);
        }
    }

    ResImporter& importer(int i) { return *drains[i]->importers()->setUpImporter(); }

    NwExporter* setter = nullptr;
    std::array<NwFluidDrain*, 2> drains = {};
};

TEST_F(FluidSetUpResourcesTest, TheSecondDrainWaitsForTheSetterBeforeItSetsUp) {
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

TEST_F(FluidSetUpResourcesTest, ASetUpWhoseSetterIsTakenBackStandsUntilItReturns) {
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

} // namespace fluid_set_up_resources_test
