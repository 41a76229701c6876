// A source making parts straight into a drain takes the short way of a plain part for every
// part it makes while plain moves are on, and runs exactly as the general way does in every
// setting: the same trace, statistics, states and icons.
#include "KorvantCore/elements/SourceDrainPass.h"

#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Drain.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace {

class SourceDrainPassTest : public ModelTest {
public:
    void SetUp() override {
        ModelTest::SetUp();
        source = add<NwSource>("Source");
        drain = add<Drain>("Drain");
        connect(source, drain);
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(2);
    }

    static SingleCarrier& stationOf(Node* node) {
        return static_cast<SingleCarrier&>(*node->getCarrier());
    }

    // Runs the model to 60 s both ways, the queued controls between the events; the parts that
    // took the short way, all of them in the plain run.
    std::uint64_t shortWaysRunningBothWays() {
        const std::uint64_t before = SourceDrainPass::creations();
        runBothWays(60, [] { Interpreter::runPending(); });
        return SourceDrainPass::creations() - before;
    }

    // A method as the station's control that counts up the user attribute "count" of the
    // holder; the holder checks after the runs that it ran for every part.
    void countInControl(NwObj& holder, MatCarrier& station, MatCarrier::Control kind) {
        NwObjRequest createCount("createAttr");
        createCount.text("count").text("integer");
        ASSERT_TRUE(createCount.call(holder));
        TestMethod* counting = method(frame, "Counting");
        counting->core().setSource("?.count := ?.count + 1\n");
        PathVar control;
        control.assignObject(counting);
        station.setControl(kind, &control, true);
        counted = &holder;
    }

    NwSource* source = nullptr;
    Drain* drain = nullptr;
    NwObj* counted = nullptr;
};

TEST_F(SourceDrainPassTest, EveryPartMadeTakesTheShortWayOnlyWhilePlainMovesAreOn) {
    const std::uint64_t shortWays = shortWaysRunningBothWays();
    ASSERT_EQ(source->createdCount(), 30) << "a part every 2 s from 0 s, the last at 58 s";
    EXPECT_EQ(shortWays, 30u) << "none in the general run, every part in the plain one";
}

// Settings that change what a part does on its way; with each every part takes the short way
// and the run is the same both ways.
struct Setting {
    const char* name;
    std::function<void(SourceDrainPassTest&)> apply;
};

class SourceDrainSettingTest : public SourceDrainPassTest,
                               public testing::WithParamInterface<Setting> {};

TEST_P(SourceDrainSettingTest, EveryPartTakesTheShortWayAndRunsAsTheGeneralWay) {
    GetParam().apply(*this);
    const std::uint64_t shortWays = shortWaysRunningBothWays();
    const std::int32_t made = source->createdCount();
    ASSERT_GT(made, 0);
    EXPECT_EQ(shortWays, static_cast<std::uint64_t>(made));
    if (counted) {
        NwObjRequest count("count");
        ASSERT_TRUE(count.call(*counted));
        EXPECT_EQ(count.result().getInteger(), 2 * made) << "the control ran for every part";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SourceDrainSettingTest,
    testing::Values(
        Setting{"generationTable",
                [](SourceDrainPassTest& t) { t.source->setGenerationTableActive(true); }},
        Setting{"sourceEntranceControl",
                [](SourceDrainPassTest& t) {
                    t.countInControl(*t.source, t.stationOf(t.source), MatCarrier::Control::entry);
                }},
        Setting{"drainEntranceControl",
                [](SourceDrainPassTest& t) {
                    t.countInControl(*t.drain, t.stationOf(t.drain), MatCarrier::Control::entry);
                }},
        Setting{
            "drainTypeStatisticsOff",
            [](SourceDrainPassTest& t) {
                static_cast<PE_Drain*>(t.stationOf(t.drain).getElement())->toggleTypeStatistics();
            }},
        Setting{"drainProcessingTime",
                [](SourceDrainPassTest& t) { t.stationOf(t.drain).procTime().setConstant(1); }},
        Setting{"limitedNumber", [](SourceDrainPassTest& t) { t.source->setNumber(5); }},
        Setting{"randomInterval",
                [](SourceDrainPassTest& t) { EXPECT_EQ(t.source->interval().setNegExp(2), 0); }},
        Setting{"randomDrainTime",
                [](SourceDrainPassTest& t) {
                    EXPECT_EQ(t.stationOf(t.drain).procTime().setNegExp(1), 0);
                }},
        Setting{"sourceNotBlocking", [](SourceDrainPassTest& t) { t.source->setBlocking(false); }},
        Setting{"sourceStatisticsOff",
                [](SourceDrainPassTest& t) { t.stationOf(t.source).setStatistics(false, true); }},
        Setting{"drainStatisticsOff",
                [](SourceDrainPassTest& t) { t.stationOf(t.drain).setStatistics(false, true); }}),
    ParamName<&Setting::name>());

} // namespace
