// A source making parts straight into a drain runs exactly as before with the short ways of a
// plain part: the same trace and, after the run, the same model text with every statistic, in
// every setting; the short way is taken for every part made while plain moves are on.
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
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// The switch for plain moves, set for one scope and restored after it.
class PlainMovesSwitch {
public:
    explicit PlainMovesSwitch(bool on) : before_(EventCtl::plainMovesEnabled()) {
        EventCtl::setPlainMovesEnabled(on);
    }
    PlainMovesSwitch(const PlainMovesSwitch&) = delete;
    PlainMovesSwitch& operator=(const PlainMovesSwitch&) = delete;
    ~PlainMovesSwitch() { EventCtl::setPlainMovesEnabled(before_); }

private:
    bool before_;
};

struct Outcome {
    std::vector<std::string> trace;
    std::string text;
    std::int32_t made = 0;
    std::uint64_t shortWays = 0;
};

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

    SingleCarrier& stationOf(Node* node) {
        return static_cast<SingleCarrier&>(*node->getCarrier());
    }

    // A run to 60 s with plain moves on or off; the queued controls run between the events.
    Outcome runWith(bool plain) {
        const PlainMovesSwitch scope(plain);
        const std::uint64_t before = SourceDrainPass::creations();
        // Parts numbered from 1 again, and the class's statistics from nothing, in each run.
        renewPartClass();
        source->path().assignObject(part);
        if (beforeEachRun)
            beforeEachRun();
        Outcome outcome;
        outcome.trace = run(60, [] { Interpreter::runPending(); });
        outcome.made = source->createdCount();
        outcome.shortWays = SourceDrainPass::creations() - before;
        KeywordTextFile file;
        outcome.text =
            file.write([&](ObjFileWriter& writer) { EXPECT_TRUE(root->writeTo(writer)); });
        // Each run writes its trace into a file of its own.
        for (const std::string name : {"trace1.txt", "trace2.txt"})
            for (std::size_t at; (at = outcome.text.find(name)) != std::string::npos;)
                outcome.text.replace(at, name.size(), "trace.txt");
        return outcome;
    }

    // A user attribute "count" on the object, and a method that counts up it as the control.
    void countInControl(NwObj& holder, MatCarrier& station, MatCarrier::Control kind) {
        NwObjRequest createCount("createAttr");
        createCount.text("count").text("integer");
        ASSERT_TRUE(createCount.call(holder));
        TestMethod* counting = method(frame, "Counting");
        counting->core().setSource("?.count := ?.count + 1\n");
        PathVar control;
        control.assignObject(counting);
        station.setControl(kind, &control, true);
        // A user attribute keeps its value across a reset.
        beforeEachRun = [this, &holder] {
            const std::vector<std::string> lines =
                runText(".Model." + std::string(holder.getName()) + ".count := 0");
            EXPECT_TRUE(lines.empty()) << lines.back();
        };
    }

    NwSource* source = nullptr;
    Drain* drain = nullptr;
    std::function<void()> beforeEachRun;
};

TEST_F(SourceDrainPassTest, EveryPartMadeTakesTheShortWayAndTheRunStaysTheSame) {
    const Outcome general = runWith(false);
    const Outcome plain = runWith(true);
    EXPECT_EQ(general.shortWays, 0u);
    ASSERT_EQ(plain.made, 30) << "a part every 2 s from 0 s, the last at 58 s";
    EXPECT_EQ(plain.shortWays, static_cast<std::uint64_t>(plain.made));
    EXPECT_EQ(plain.trace, general.trace);
    EXPECT_EQ(plain.text, general.text);
}

// Settings that change what a part does on its way; with each the run is the same both ways.
struct Setting {
    const char* name;
    std::function<void(SourceDrainPassTest&)> apply;
};

class SourceDrainSettingTest : public SourceDrainPassTest,
                               public testing::WithParamInterface<Setting> {};

TEST_P(SourceDrainSettingTest, RunsTheSameWithTheShortWays) {
    GetParam().apply(*this);
    const Outcome general = runWith(false);
    const Outcome plain = runWith(true);
    ASSERT_GT(plain.made, 0);
    EXPECT_EQ(plain.shortWays, static_cast<std::uint64_t>(plain.made));
    EXPECT_EQ(plain.trace, general.trace);
    EXPECT_EQ(plain.text, general.text);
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
