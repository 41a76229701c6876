// Two water lines whose drains share one fitter: the first drain fails at 10 s, the second at
// 15 s, each for 10 s of repair. Each drain's failure importer asks the broker for the fitter;
// a failure's repair time runs only while the drain holds it.
#include "KorvantCore/broker/ImpDisrupt.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/events/Failure.h"
#include "tests/KorvantCore/fluids/FluidModelFixture.h"
#include "tests/KorvantCore/fluids/RecordingLockoutZone.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace fluid_repair_crew_test {

struct RepairCase {
    const char* name;
    std::int32_t fitters;
    bool secondImports;
    std::vector<double> first;
    std::vector<double> second;
};

class FluidRepairModel : public FluidModelTest {
protected:
    void SetUp() override {
        FluidModelTest::SetUp();
        add<NwBroker>("Broker");
        fitter = add<NwExporter>("Fitter");
        fitter->exporter()->setServices({"Repair"});
        fitter->exporter()->setBrokerPath("Broker");
        const std::array<double, 2> starts = {10, 15};
        for (int i = 0; i < 2; ++i) {
            const std::string n = std::to_string(i + 1);
            NwFluidSource* line = addSource(("Src" + n).c_str(), "Water", 2);
            auto* through = add<NwPipe>(("P" + n).c_str());
            drains[i] = add<NwFluidDrain>(("Dr" + n).c_str());
            connect(line, through);
            connect(through, drains[i]);
            Failure& failure = drains[i]->failures().addDefaultFailure();
            failure.start().setConstant(starts[i]);
            failure.interval().setConstant(1000);
            failure.duration().setConstant(10);
            drains[i]->createImporters();
            drains[i]->setImporterSwitch(Node::failureImporterActive, true);
            ServiceAlternative need;
            need.addService("Repair", 1);
            importer(i).setServiceSets({need}, true);
            importer(i).setBrokerPath("Broker", true);
        }
    }

    ImpDisrupt& importer(int i) { return *drains[i]->importers()->failureImporter(); }

    // Runs to the end time, from a reset or, with `goOn`, on from where the model stands; the
    // times at which each drain was repaired, in this run and those it goes on from.
    std::array<std::vector<double>, 2> repairs(double end, bool goOn = false) {
        const auto watch = [&] {
            for (int i = 0; i < 2; ++i) {
                const bool failed = drains[i]->isFailed();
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

    // After a reload: the drains read; false when one is missing.
    bool findDrainsRead() {
        for (int i = 0; i < 2; ++i) {
            drains[i] = dynamic_cast<NwFluidDrain*>(
                frame->findChild(("Dr" + std::to_string(i + 1)).c_str()));
            if (!drains[i])
                return false;
        }
        return true;
    }

    NwExporter* fitter = nullptr;
    std::array<NwFluidDrain*, 2> drains = {};
    std::array<std::vector<double>, 2> repaired;
    std::array<bool, 2> failedBefore = {};
};

class FluidRepairCrewTest : public FluidRepairModel,
                            public testing::WithParamInterface<RepairCase> {};

TEST_P(FluidRepairCrewTest, TheRepairTimeRunsWhileTheDrainHoldsTheFitter) {
    const RepairCase& c = GetParam();
    ASSERT_EQ(fitter->exporter()->setCapacity(c.fitters), 0u);
    drains[1]->setImporterSwitch(Node::failureImporterActive, c.secondImports);
    const std::array<std::vector<double>, 2> times = repairs(100);
    EXPECT_EQ(times[0], c.first);
    EXPECT_EQ(times[1], c.second);
    EXPECT_EQ(importer(0).request(), nullptr) << "the fitter went back with the repair";
    EXPECT_EQ(importer(1).request(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FluidRepairCrewTest,
    testing::Values(RepairCase{"OneFitterServesTheDrainsInTurn", 1, true, {20}, {30}},
                    RepairCase{"TwoFittersRepairBothAtOnce", 2, true, {20}, {25}},
                    RepairCase{"ADrainThatImportsNothingIsRepairedAtOnce", 1, false, {20}, {25}}),
    ParamName<&RepairCase::name>());

// A zone that stops when a member's repair begins: the second drain's begins when the fitter
// comes to it at 20 s, or with its failure at 15 s when the drain imports nothing.
struct RepairZoneCase {
    const char* name;
    bool secondImports;
    double stopsAt;
};

class FluidRepairZoneTest : public FluidRepairModel,
                            public testing::WithParamInterface<RepairZoneCase> {};

TEST_P(FluidRepairZoneTest, TheZoneStopsWhenTheRepairBegins) {
    drains[1]->setImporterSwitch(Node::failureImporterActive, GetParam().secondImports);
    std::string log;
    RecordingLockoutZone zone("Z", 2, true, log);
    drains[1]->lockoutZones().add(zone);
    std::vector<double> entered;
    run(25, [&] {
        if (log.find("enter") != std::string::npos)
            entered.push_back(controller->absoluteTime());
        log.clear();
    });
    EXPECT_EQ(entered, (std::vector<double>{GetParam().stopsAt}));
    drains[1]->lockoutZones().remove(zone);
}

INSTANTIATE_TEST_SUITE_P(Cases, FluidRepairZoneTest,
                         testing::Values(RepairZoneCase{"WhenTheFitterComes", true, 20},
                                         RepairZoneCase{"WithTheFailureWithoutImporter", false,
                                                        15}),
                         ParamName<&RepairZoneCase::name>());

// The second drain has a second failure from 17 s for 12 s, which begins while the drain waits
// for the fitter: its repair waits for the fitter too, which comes at 20 s, so that the drain is
// repaired at 32 s. Saved at 16 s, while the first failure waits, the run goes on from the file
// alike.
TEST_F(FluidRepairModel, AFailureBegunWhileTheRepairWaitsWaitsForTheCrewAlsoAfterLoading) {
    Failure& later = drains[1]->failures().addDefaultFailure();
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
    ASSERT_TRUE(findDrainsRead());
    EXPECT_EQ(repairs(100, true), uninterrupted);
}

} // namespace fluid_repair_crew_test
