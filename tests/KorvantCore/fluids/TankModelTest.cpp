#include "KorvantCore/api/FillingInformation.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/fluids/FluidFilling.h"
#include "KorvantCore/fluids/FluidSensor.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/DeviceContext.h"
#include "tests/KorvantCore/fluids/FirstChangeAction.h"
#include "tests/KorvantCore/fluids/TankModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST_F(TankTest, TheLevelControlStopsAndStartsTheSourceAtItsSensors) {
    buildTankLine();
    addLevelControl();
    run(5, recorder());
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 5);
    runOn(11, recorder());
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 5);
    runOn(17, recorder());
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 5);
    runOn(26, recorder());
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 26);
    EXPECT_DOUBLE_EQ(real(*source, "StatAmount"), 28);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 2);
    EXPECT_DOUBLE_EQ(real(*tank, "StatThroughput"), 26);
    runOn(27, recorder());
    EXPECT_EQ(calls, (Calls{"stop@8", "start@14", "stop@20", "start@26"}));
}

// The trace names each sensor event by the tank that receives it and the sensor that sends it,
// each by its path; an id of several digits is written whole.
TEST_F(TankTest, TheTraceNamesTheTankAndTheSensorOfEachSensorEvent) {
    buildTankLine();
    addLevelControl();
    FluidSensor* first = tank->sensors().findId(1);
    ASSERT_NE(first, nullptr);
    first->setIdEverywhere(1234567);
    const std::vector<std::string> trace = run(15, recorder());
    const auto naming = [&](const std::string& sender) {
        return std::count_if(trace.begin(), trace.end(), [&](const std::string& line) {
            return line.find(" .Model.T (" + sender + ")") != std::string::npos;
        });
    };
    EXPECT_EQ(naming(".Model.T.sensorID(1234567)"), 1);
    EXPECT_EQ(naming(".Model.T.sensorID(2)"), 1);
}

TEST_F(TankTest, TheLevelControlSavedAtElevenGoesOnAsBefore) {
    buildTankLine();
    addLevelControl();
    run(11, recorder());
    const std::string first = reload();
    EXPECT_NE(first.find("Sensorlist"), std::string::npos) << first;
    EXPECT_NE(first.find("lastT"), std::string::npos) << first;
    EXPECT_EQ(reload(), first);
    tank = dynamic_cast<NwTank*>(frame->findChild("T"));
    auto* src = dynamic_cast<NwFluidSource*>(frame->findChild("Src"));
    auto* dr = dynamic_cast<NwFluidDrain*>(frame->findChild("Dr"));
    ASSERT_TRUE(tank && src && dr);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 5);
    EXPECT_EQ(real(*tank, "NumSensors"), 2);
    runOn(26, recorder());
    EXPECT_DOUBLE_EQ(real(*dr, "StatThroughput"), 26);
    EXPECT_DOUBLE_EQ(real(*src, "StatAmount"), 28);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 2);
    runOn(27, recorder());
    EXPECT_EQ(calls, (Calls{"stop@8", "start@14", "stop@20", "start@26"}));
}

TEST_F(TankTest, ATankWithoutSensorsIsFullAfterTenSeconds) {
    buildTankLine();
    run(9.5);
    EXPECT_FALSE(boolean(*tank, "Full"));
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentFillLevel"), 0.95);
    EXPECT_EQ(text(*tank, "CurrentMaterial"), "Water");
    std::vector<double> fullAt;
    runOn(10.5, [&] {
        if (fullAt.empty() && tank->isFull())
            fullAt.push_back(controller->absoluteTime());
    });
    EXPECT_EQ(fullAt, std::vector<double>{10});
    // The full tank passes on what its outflow takes and refuses the rest of the supply.
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 1);
    EXPECT_DOUBLE_EQ(real(*source, "CurrentOutFlowrate"), 0);
}

TEST_F(TankTest, The3DViewSeesTheTanksLevelAndTheFlowingPipeFull) {
    buildTankLine();
    std::vector<FillingInformation> filling{{1, 1}};
    for (const NwObj* idle : {static_cast<const NwObj*>(tank), static_cast<const NwObj*>(pipe)}) {
        EXPECT_TRUE(FluidFilling::canShow(idle));
        FluidFilling::collect(idle, filling);
        EXPECT_TRUE(filling.empty()) << "nothing before the run";
    }
    run(9.5);
    FluidFilling::collect(tank, filling);
    ASSERT_EQ(filling.size(), 1u);
    EXPECT_DOUBLE_EQ(filling[0].fraction, 0.95);
    EXPECT_EQ(filling[0].colour, 255u) << "the water's colour";
    FluidFilling::collect(pipe, filling);
    EXPECT_EQ(filling, (std::vector<FillingInformation>{{1, pipe->fillColor()}}));
    for (const NwObj* other :
         {static_cast<const NwObj*>(source), static_cast<const NwObj*>(drain)}) {
        EXPECT_FALSE(FluidFilling::canShow(other));
        FluidFilling::collect(other, filling);
        EXPECT_TRUE(filling.empty());
    }
}

// The tank feeds each pipe of the ring "P2" → "B" → "C" → "P2", and each pipe its own drain:
// what the tank lets out comes back round the ring to a pipe passing it on, and is drained all
// the same. What ran in is what ran out and what the tank holds.
TEST_F(TankTest, WhatATankLetsOutIntoAPipeRingIsAllDrained) {
    buildTankLine(100, 0.5, 2);
    std::vector<NwPipe*> ring{static_cast<NwPipe*>(frame->findChild("P2"))};
    std::vector<NwFluidDrain*> drains{drain};
    for (const char* name : {"B", "C"}) {
        ring.push_back(add<NwPipe>(name));
        drains.push_back(add<NwFluidDrain>((std::string("D") + name).c_str()));
        connect(tank, ring.back());
        connect(ring.back(), drains.back());
    }
    for (std::size_t i = 0; i < ring.size(); ++i)
        connect(ring[i], ring[(i + 1) % ring.size()]);
    run(10);
    double drained = 0;
    double draining = 0;
    for (NwFluidDrain* each : drains) {
        drained += real(*each, "StatThroughput");
        draining += real(*each, "CurrentInFlowrate");
    }
    EXPECT_DOUBLE_EQ(draining, real(*tank, "CurrentOutFlowrate"));
    EXPECT_DOUBLE_EQ(real(*source, "StatAmount"), drained + real(*tank, "CurrentAmount"));
}

// The source feeds "P1" and "B" of the ring "P1" → "B" → "C" → "P1"; "P1" fills the tank, the
// others drain. The tank's share of 3.75 l/s includes what comes back round the ring, more than the
// 3 l/s it lets out: once full it is left out, instead of taking that share on and on at the same
// moment, and it never holds more than its volume.
TEST_F(TankTest, AFullTankFedFromAPipeRingIsLeftOutByItsWholeShare) {
    buildTankLine(4, 3, 3);
    addRingRoundTheFirstPipe();
    const auto tankShare = [&] {
        double share = 0;
        for (const FluidSupplier::TargetRate& entry : source->flowRateAtTarget())
            if (entry.target == tank)
                share += entry.rate;
        return share;
    };
    run(1);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentInFlowrate"), 3.75);
    EXPECT_DOUBLE_EQ(tankShare(), 3.75);
    // Full at 5 1/3 s, empty again 1 1/3 s later.
    runOn(6);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentInFlowrate"), 0);
    EXPECT_DOUBLE_EQ(tankShare(), 0);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 2);
    runOn(19.5);
    EXPECT_LE(real(*tank, "CurrentAmount"), 4);
}

// Left out, the tank no longer takes what comes round the ring to "P1": that share goes on to
// the drains, and all the source gives, full or not, is drained or held.
TEST_F(TankTest, AFullTankLeftOutOfAPipeRingLeavesNoneOfTheSourcesFlowBehind) {
    buildTankLine(4, 3, 3);
    const std::vector<NwFluidDrain*> drains = addRingRoundTheFirstPipe();
    // Full at 5 1/3 s and left out until empty at 6 2/3 s, full again at 12 s.
    for (const double end : {5.0, 6.0, 10.0, 12.5}) {
        if (end == 5.0)
            run(end);
        else
            runOn(end);
        expectNothingLost(drains, end);
    }
}

// Closed, "C" passes nothing round the ring: "P1" is fed by the source alone and shares what it
// carries between the tank and "B", and all the source gives is drained or held.
TEST_F(TankTest, ClosingAPipeOfTheRingLeavesNoneOfTheSourcesFlowBehind) {
    buildTankLine(40, 3, 3);
    const std::vector<NwFluidDrain*> drains = addRingRoundTheFirstPipe();
    run(2);
    ASSERT_EQ(writeBool(*static_cast<NwPipe*>(frame->findChild("C")), "PipeOpened", false), 0u);
    for (const double end : {2.0, 3.0, 5.0, 9.0}) {
        if (end > 2)
            runOn(end);
        expectNothingLost(drains, end);
    }
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentInFlowrate"), real(*pipe, "CurrentFlowrate") / 2);
}

// An observer of a target told while a supplier's flow is passed on to it, and the member.
struct WatchedTarget {
    const char* label;
    // The source feeds it through the tank line, else through the water line.
    bool tankLine;
    const char* object;
    const char* member;
};

class TankObserverTest : public TankTest, public testing::WithParamInterface<WatchedTarget> {};

// The observer sets the source's rate when first told: the new rate runs from then on, and none
// of the source's flow is lost or made twice.
TEST_P(TankObserverTest, AnObserverThatSetsTheSourcesRateWhileTheFlowIsPassedOnLosesNothing) {
    if (GetParam().tankLine)
        buildTankLine();
    else
        buildWaterLine();
    FirstChangeAction setter([this] { EXPECT_EQ(write(*source, "OutflowRate", 1), 0u); });
    ZYQ_TableString member(GetParam().member);
    std::uint64_t entry = 0;
    auto* watched = dynamic_cast<NwObj*>(frame->findChild(GetParam().object));
    ASSERT_NE(watched, nullptr);
    // Watched from the start of the run, when the source's flow is first passed on.
    reset();
    ASSERT_EQ(watched->addObserver(entry, &setter, member.getEntry()), watched);
    for (const double end : {1.0, 5.0, 20.0}) {
        runOn(end);
        expectNothingLost({drain}, end);
    }
    EXPECT_DOUBLE_EQ(real(*source, "CurrentOutFlowrate"), 1);
    EXPECT_DOUBLE_EQ(real(*pipe, "CurrentFlowrate"), 1);
    watched->removeObserver(&setter, entry);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, TankObserverTest,
    testing::Values(WatchedTarget{"SourceOutflow", false, "Src", "CurrentOutFlowrate"},
                    WatchedTarget{"DrainWorking", false, "Dr", "ResWorking"},
                    WatchedTarget{"DrainInflow", false, "Dr", "CurrentInFlowrate"},
                    WatchedTarget{"TankMaterial", true, "T", "CurrentMaterial"}),
    ParamName<&WatchedTarget::label>());

TEST_F(TankTest, AnEmptyTankWhoseSuccessorsWouldTakeMoreThanItsInflowDeliversNothing) {
    ConsoleRecorder console;
    buildTankLine(10, 3);
    run(2);
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 0);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 4);
    const std::string warning =
        ResMessage::loadUtf8With1(NwTank::emptyTankMessage,
                                  MsgArg::fromString(tank->getPath().value_or("").c_str()))
            .formatUtf8();
    EXPECT_NE(console.output.find(warning), std::string::npos) << console.output;
}

TEST_F(TankTest, AFullTankTakesAnOfferItsOutflowPassesOn) {
    ConsoleRecorder console;
    buildTankLine(10, 3);
    auto* other = addSource("Src2", "Water", 1);
    std::vector<std::pair<double, double>> answers;
    run(5.5, [&] {
        if (!answers.empty() || !tank->isFull() || tank->outflowRate() != 3)
            return;
        for (double rate : {1.0, 1.5}) {
            double sum = 0;
            other->flowRateAtTarget().clear();
            tank->offerInflow(*other, rate, sum);
            answers.emplace_back(rate, sum);
        }
        other->flowRateAtTarget().clear();
    });
    EXPECT_EQ(answers, (std::vector<std::pair<double, double>>{{1.0, 1.0}, {1.5, 0.0}}));
    const std::string warning =
        ResMessage::loadUtf8With1(NwTank::fullTankMessage,
                                  MsgArg::fromString(tank->getPath().value_or("").c_str()))
            .formatUtf8();
    EXPECT_NE(console.output.find(warning), std::string::npos) << console.output;
}

// A tank of volume 0 fed 2 l/s counts as full, never as empty, whether its outflow of 2 passes
// the supply on or its outflow of 1 cannot take the supply and the tank stands still.
struct VolumeZeroCase {
    const char* name;
    double outflow;
    double passed;
};

class TankVolumeZeroTest : public TankTest, public testing::WithParamInterface<VolumeZeroCase> {};

TEST_P(TankVolumeZeroTest, ATankOfVolumeZeroCountsAsFull) {
    const VolumeZeroCase& c = GetParam();
    ConsoleRecorder console;
    buildTankLine(0, c.outflow);
    run(3);
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), c.passed);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentFillLevel"), 1);
    EXPECT_TRUE(boolean(*tank, "Full"));
    EXPECT_FALSE(boolean(*tank, "Empty"));
}

INSTANTIATE_TEST_SUITE_P(Outflows, TankVolumeZeroTest,
                         testing::Values(VolumeZeroCase{"PassingTheSupplyOn", 2, 2},
                                         VolumeZeroCase{"StandingStill", 1, 0}),
                         ParamName<&VolumeZeroCase::name>());

// A tank of volume 0 passing 2 l/s from the source to the drain; from 3 s to 5 s the flow is held
// at one place of the line.
struct PassThroughHoldCase {
    const char* name;
    const char* object;
    const char* member;
};

class TankPassThroughTest : public TankTest,
                            public testing::WithParamInterface<PassThroughHoldCase> {};

TEST_P(TankPassThroughTest, ATankOfVolumeZeroPassesTheFlowOnAgainWhenItGoesOn) {
    const PassThroughHoldCase& c = GetParam();
    buildTankLine(0, 2);
    NwObj* held = frame->findChild(c.object);
    ASSERT_TRUE(held);
    run(3);
    ASSERT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 2);
    ASSERT_EQ(writeBool(*held, c.member, true), 0u);
    runOn(5);
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 0);
    ASSERT_EQ(writeBool(*held, c.member, false), 0u);
    runOn(7);
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 2);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 10);
    EXPECT_TRUE(boolean(*tank, "Full"));
}

INSTANTIATE_TEST_SUITE_P(Holds, TankPassThroughTest,
                         testing::Values(PassThroughHoldCase{"SourceStopped", "Src", "Stopped"},
                                         PassThroughHoldCase{"DrainLocked", "Dr", "EntranceLocked"},
                                         PassThroughHoldCase{"TankExitLocked", "T", "ExitLocked"},
                                         PassThroughHoldCase{"TankStopped", "T", "Stopped"}),
                         ParamName<&PassThroughHoldCase::name>());

// A tank of volume 0 whose outflow rate differs from the source's 2 l/s cannot pass the supply
// on: less is refused as by a full tank, more is not delivered as by an empty one. When the
// source goes on again the tank takes it once and refuses it again, instead of taking it back
// and refusing it without end at one moment.
struct PassThroughMismatchCase {
    const char* name;
    double outflow;
};

class TankPassThroughMismatchTest : public TankTest,
                                    public testing::WithParamInterface<PassThroughMismatchCase> {};

TEST_P(TankPassThroughMismatchTest, ATankOfVolumeZeroRefusesASupplyItCannotPassOnEachTimeItComes) {
    ConsoleRecorder console;
    buildTankLine(0, GetParam().outflow);
    run(3);
    EXPECT_DOUBLE_EQ(real(*source, "CurrentOutFlowrate"), 0);
    ASSERT_EQ(writeBool(*source, "Stopped", true), 0u);
    runOn(5);
    ASSERT_EQ(writeBool(*source, "Stopped", false), 0u);
    runOn(7);
    EXPECT_DOUBLE_EQ(real(*source, "CurrentOutFlowrate"), 0);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 0);
}

INSTANTIATE_TEST_SUITE_P(Outflows, TankPassThroughMismatchTest,
                         testing::Values(PassThroughMismatchCase{"Less", 1},
                                         PassThroughMismatchCase{"More", 3}),
                         ParamName<&PassThroughMismatchCase::name>());

// The source goes on first and the held drain a moment later, at the same time: the tank of
// volume 0 that the drain refused as the source went on passes the flow on once the drain opens.
TEST_F(TankTest, ATankOfVolumeZeroPassesTheFlowOnWhenItsSuccessorOpensAtTheMomentItWasRefused) {
    buildTankLine(0, 2);
    NwObj* dr = frame->findChild("Dr");
    ASSERT_TRUE(dr);
    run(3);
    ASSERT_EQ(writeBool(*source, "Stopped", true), 0u);
    ASSERT_EQ(writeBool(*dr, "EntranceLocked", true), 0u);
    runOn(5);
    ASSERT_EQ(writeBool(*source, "Stopped", false), 0u);
    ASSERT_EQ(writeBool(*dr, "EntranceLocked", false), 0u);
    runOn(7);
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 2);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 10);
}

// The tank (volume 10, outflow 1) is full at 10 s and refuses the source's 2 l/s. Then its
// content and its outflow rate are set, and the source is stopped and goes on, offering again. A
// tank within 1e-6 of full, or full with an outflow short of the supply by less than 1e-6, would
// take the offer itself; the source leaves it out with a warning, as its outflow cannot take the
// supply. A full tank whose outflow takes the supply gets it, and so does one with a sensor at
// its top that has not fired yet.
struct FullTargetCase {
    const char* name;
    double content;
    double outflow;
    double supplied;
    bool sensorAtTop;
};

class TankFullTargetTest : public TankTest, public testing::WithParamInterface<FullTargetCase> {};

TEST_P(TankFullTargetTest, TheSourceLeavesOutATankItsOfferWouldOverfill) {
    const FullTargetCase& c = GetParam();
    buildTankLine(10, 1, 2);
    std::optional<ConsoleRecorder> console;
    bool offered = false;
    run(10.5, [&] {
        if (offered || !tank->isFull())
            return;
        offered = true;
        NwObjRequest content("setCurrentContent");
        content.real(c.content);
        ASSERT_TRUE(content.call(*tank));
        ASSERT_EQ(content.error(), 0u) << content.errorText();
        ASSERT_EQ(write(*tank, "OutflowRate", c.outflow), 0u);
        if (c.sensorAtTop)
            createSensor(*tank, 1, *addMethod("AtTop", "print \"top\"\n"), true, false);
        console.emplace();
        ASSERT_EQ(writeBool(*source, "Stopped", true), 0u);
        ASSERT_EQ(writeBool(*source, "Stopped", false), 0u);
        EXPECT_DOUBLE_EQ(real(*source, "CurrentOutFlowrate"), c.supplied);
        EXPECT_DOUBLE_EQ(real(*tank, "CurrentInFlowrate"), c.supplied);
        EXPECT_DOUBLE_EQ(real(*pipe, "CurrentFlowrate"), c.supplied);
        const std::string warning =
            ResMessage::loadUtf8With1(NwTank::fullTankMessage,
                                      MsgArg::fromString(tank->getPath().value_or("").c_str()))
                .formatUtf8();
        EXPECT_EQ(console->output.find(warning) != std::string::npos, c.supplied == 0)
            << console->output;
        // A tank left out loses the source's route to it, in the source and in the pipe.
        for (SourceTransferList* routes : {&source->sourceTransfers(), &pipe->sourceTransfers()}) {
            const SourceTransfer* own = routes->find(source);
            ASSERT_TRUE(own);
            EXPECT_EQ(own->routed, c.supplied > 0 ? 1 : 0);
        }
    });
    EXPECT_TRUE(offered);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, TankFullTargetTest,
    testing::Values(
        FullTargetCase{"WithinAMillionthOfFull", 9.999995, 1, 0, false},
        FullTargetCase{"FullWithAnOutflowShortByLessThanAMillionth", 10, 1.9999995, 0, false},
        FullTargetCase{"FullWithAnOutflowThatTakesTheSupply", 10, 2, 2, false},
        FullTargetCase{"WithinAMillionthOfFullBelowAnUnfiredSensor", 9.999995, 1, 2, true}),
    ParamName<&FullTargetCase::name>());

// "Src" → "P" feeds the open drain and the tank "F" of 4 l, 1 l/s each. Once "F" is full it is set
// within a millionth of full and the source offers again: it leaves "F" out, and the pipe, still
// feeding the drain, gives it all that the source delivers from then on.
TEST_F(TankTest, APipeGivesTheOtherTargetsTheShareOfAFullTankLeftOut) {
    buildWaterLine();
    tank = add<NwTank>("F");
    ASSERT_EQ(write(*tank, "Volume", 4), 0u);
    connect(pipe, tank);
    bool offered = false;
    run(10, [&] {
        const double delivered = real(*source, "CurrentOutFlowrate");
        EXPECT_NEAR(real(*pipe, "CurrentFlowrate"), delivered, 1e-9) << "at " << controller->now();
        EXPECT_NEAR(real(*drain, "CurrentInFlowrate") + real(*tank, "CurrentInFlowrate"), delivered,
                    1e-9)
            << "at " << controller->now();
        if (offered || !tank->isFull())
            return;
        offered = true;
        NwObjRequest content("setCurrentContent");
        content.real(4 * 0.9999995);
        ASSERT_TRUE(content.call(*tank));
        ASSERT_EQ(content.error(), 0u) << content.errorText();
        const ConsoleRecorder console;
        ASSERT_EQ(writeBool(*source, "Stopped", true), 0u);
        ASSERT_EQ(writeBool(*source, "Stopped", false), 0u);
        EXPECT_DOUBLE_EQ(real(*tank, "CurrentInFlowrate"), 0);
    });
    EXPECT_TRUE(offered);
    EXPECT_DOUBLE_EQ(real(*source, "CurrentOutFlowrate"), 2);
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 2);
}

// "Src" (3 l/s) → "P1" feeds the tank "T" (10 l, passing its content on through "P2" to "Dr"),
// the tank "F" (4 l, without successor) and the drain "Open", 1 l/s each. At 1 s both tanks are
// set within a millionth of full, "T" passes 1.2 l/s on, and the source offers again. It leaves
// "F" out, which raises the shares of the others to 1.5 l/s: more than "T" passes on, so "T" is
// left out too and "Open" takes all 3 l/s. Each target's entry in the source's table is what it
// receives.
TEST_F(TankTest, ATankLeftOutRaisesTheSharesTheOtherTanksAreCheckedWith) {
    buildTankLine(10, 1, 3);
    auto* full = add<NwTank>("F");
    ASSERT_EQ(write(*full, "Volume", 4), 0u);
    connect(pipe, full);
    auto* open = add<NwFluidDrain>("Open");
    connect(pipe, open);
    bool offered = false;
    run(2, [&] {
        if (offered || controller->now() < 1)
            return;
        offered = true;
        for (auto [target, volume] : {std::pair{tank, 10.0}, std::pair{full, 4.0}}) {
            NwObjRequest content("setCurrentContent");
            content.real(volume * 0.9999995);
            ASSERT_TRUE(content.call(*target));
            ASSERT_EQ(content.error(), 0u) << content.errorText();
        }
        ASSERT_EQ(write(*tank, "OutflowRate", 1.2), 0u);
        const ConsoleRecorder console;
        ASSERT_EQ(writeBool(*source, "Stopped", true), 0u);
        ASSERT_EQ(writeBool(*source, "Stopped", false), 0u);
        EXPECT_DOUBLE_EQ(real(*tank, "CurrentInFlowrate"), 0);
        EXPECT_DOUBLE_EQ(real(*full, "CurrentInFlowrate"), 0);
        EXPECT_DOUBLE_EQ(real(*open, "CurrentInFlowrate"), 3);
        for (const FluidSupplier::TargetRate& entry : source->flowRateAtTarget())
            EXPECT_DOUBLE_EQ(entry.rate, real(*entry.target, "CurrentInFlowrate"))
                << entry.target->getName();
    });
    EXPECT_TRUE(offered);
}

// "Src" (2 l/s) reaches the tank "F" (4 l, without successor) first through the closed pipe
// "Shut", then through "P", which also feeds the drain: the flow runs only through "P". At 1 s
// "F" is set within a millionth of full and the source offers again. It leaves "F" out along the
// way its flow takes, so the drain gets all 2 l/s and "F" nothing.
TEST_F(TankTest, ATankLeftOutLosesTheRouteItsSupplyRunsOn) {
    source = addSource("Src", "Water", 2);
    auto* shut = add<NwPipe>("Shut");
    pipe = add<NwPipe>("P");
    tank = add<NwTank>("F");
    drain = add<NwFluidDrain>("Dr");
    ASSERT_EQ(write(*tank, "Volume", 4), 0u);
    ASSERT_EQ(writeBool(*shut, "PipeOpened", false), 0u);
    connect(source, shut);
    connect(source, pipe);
    connect(shut, tank);
    connect(pipe, tank);
    connect(pipe, drain);
    bool offered = false;
    run(2, [&] {
        if (offered || controller->now() < 1)
            return;
        offered = true;
        NwObjRequest content("setCurrentContent");
        content.real(4 * 0.9999995);
        ASSERT_TRUE(content.call(*tank));
        ASSERT_EQ(content.error(), 0u) << content.errorText();
        const ConsoleRecorder console;
        ASSERT_EQ(writeBool(*source, "Stopped", true), 0u);
        ASSERT_EQ(writeBool(*source, "Stopped", false), 0u);
        EXPECT_DOUBLE_EQ(real(*tank, "CurrentInFlowrate"), 0);
        EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 2);
        EXPECT_DOUBLE_EQ(real(*source, "CurrentOutFlowrate"), 2);
        const SourceTransfer* own = pipe->sourceTransfers().find(source);
        ASSERT_TRUE(own);
        EXPECT_EQ(own->routed, 1);
    });
    EXPECT_TRUE(offered);
}

// "Src" (2 l/s) → "P" feeds the tank "T" (4 l, passing 1 l/s on through "Out" to "Dr") along the
// pipes "A" and "B", and the drain "Open". At 1 s "T" is set within a millionth of full and the
// source offers again: the two ways would bring "T" 4/3 l/s, more than it passes on, so the source
// leaves one of them out, and "T" takes 1 l/s along the other and "Open" the rest.
TEST_F(TankTest, ATankReachedAlongTwoWaysIsCheckedWithAllThatTheyBringIt) {
    source = addSource("Src", "Water", 2);
    pipe = add<NwPipe>("P");
    auto* first = add<NwPipe>("A");
    auto* second = add<NwPipe>("B");
    tank = add<NwTank>("T");
    auto* out = add<NwPipe>("Out");
    drain = add<NwFluidDrain>("Dr");
    auto* open = add<NwFluidDrain>("Open");
    ASSERT_EQ(write(*tank, "Volume", 4), 0u);
    ASSERT_EQ(write(*tank, "OutflowRate", 1), 0u);
    connect(source, pipe);
    connect(pipe, first);
    connect(pipe, second);
    connect(pipe, open);
    connect(first, tank);
    connect(second, tank);
    connect(tank, out);
    connect(out, drain);
    bool offered = false;
    run(2, [&] {
        if (offered || controller->now() < 1)
            return;
        offered = true;
        NwObjRequest content("setCurrentContent");
        content.real(4 * 0.9999995);
        ASSERT_TRUE(content.call(*tank));
        ASSERT_EQ(content.error(), 0u) << content.errorText();
        const ConsoleRecorder console;
        ASSERT_EQ(writeBool(*source, "Stopped", true), 0u);
        ASSERT_EQ(writeBool(*source, "Stopped", false), 0u);
        EXPECT_DOUBLE_EQ(real(*tank, "CurrentInFlowrate"), 1);
        EXPECT_DOUBLE_EQ(real(*open, "CurrentInFlowrate"), 1);
        EXPECT_DOUBLE_EQ(real(*source, "CurrentOutFlowrate"), 2);
    });
    EXPECT_TRUE(offered);
}

// The tank, empty, passes the source's 2 l/s on through "P2".
TEST_F(TankTest, ATankPassingItsSupplyOnLeavesOutAFullTankItsOfferWouldOverfill) {
    buildTankLine(10, 2, 2);
    auto* way = dynamic_cast<NwPipe*>(frame->findChild("P2"));
    ASSERT_TRUE(way);
    expectFullTankLeftOut(*tank, *way, 5, 4);
}

// "Src" → "P1" → tank "T" → "P2" → tank "Z" of volume 0 → "P3" → "Dr", at 2 l/s. "T" is stopped
// from 3 s to 5 s: "Z" stands idle meanwhile and reads full, and still takes the flow that "T"
// offers it again when it goes on.
TEST_F(TankTest, ATankOffersItsOutflowToAnIdleTankOfVolumeZero) {
    source = addSource("Src", "Water", 2);
    pipe = add<NwPipe>("P1");
    tank = add<NwTank>("T");
    auto* second = add<NwPipe>("P2");
    auto* passing = add<NwTank>("Z");
    auto* third = add<NwPipe>("P3");
    drain = add<NwFluidDrain>("Dr");
    connect(source, pipe);
    connect(pipe, tank);
    connect(tank, second);
    connect(second, passing);
    connect(passing, third);
    connect(third, drain);
    ASSERT_EQ(write(*tank, "OutflowRate", 2), 0u);
    ASSERT_EQ(write(*passing, "Volume", 0), 0u);
    ASSERT_EQ(write(*passing, "OutflowRate", 2), 0u);
    run(3);
    ASSERT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 2);
    ASSERT_EQ(writeBool(*tank, "Stopped", true), 0u);
    runOn(5);
    ASSERT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 0);
    ASSERT_TRUE(boolean(*passing, "Full"));
    ASSERT_EQ(writeBool(*tank, "Stopped", false), 0u);
    runOn(7);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentOutFlowrate"), 2);
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 2);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 10);
}

TEST_F(TankTest, ADamagedVolumeOrRateInTheModelFileLeavesWhatANewTankHas) {
    buildTankLine(10, 2, 2);
    reload([](std::string& text) {
        const std::size_t block = text.find("NwTank {");
        for (const auto& [written, damaged] :
             {std::pair{"volume 10", "volume nan"}, std::pair{"flowRate 2", "flowRate inf"}}) {
            const std::size_t at = text.find(written, block);
            ASSERT_NE(at, std::string::npos) << text;
            text.replace(at, std::string_view(written).size(), damaged);
        }
    });
    tank = dynamic_cast<NwTank*>(frame->findChild("T"));
    ASSERT_TRUE(tank);
    EXPECT_DOUBLE_EQ(real(*tank, "Volume"), 1);
    EXPECT_DOUBLE_EQ(real(*tank, "OutflowRate"), 1);
    // The tank of 1 l passes 1 l/s on.
    run(10);
    EXPECT_DOUBLE_EQ(real(*frame->findChild("Dr"), "StatThroughput"), 10);
}

TEST_F(TankTest, AVolumeBelowTheAmountIsRefusedAndKeepsTheTank) {
    buildTankLine();
    run(6);
    EXPECT_EQ(write(*tank, "Volume", 5), NwTank::volumeTooSmallMessage);
    EXPECT_DOUBLE_EQ(real(*tank, "Volume"), 10);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 6);
    EXPECT_EQ(write(*tank, "OutflowRate", -1), CommonMessages::outOfRange);
    EXPECT_DOUBLE_EQ(real(*tank, "OutflowRate"), 1);
    runOn(9);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 9);
}

TEST_F(TankTest, AClassVolumeRefusedForADerivedTankNamesTheDerivedTank) {
    auto* origin = namedBlock<NwTank>("TC");
    root->adopt(origin, false);
    ASSERT_EQ(write(*origin, "Volume", 20), 0u);
    ASSERT_EQ(write(*origin, "OutflowRate", 0), 0u);
    tank = static_cast<NwTank*>(origin->cloneObject(NwObj::modeDerive));
    place(tank, "T");
    source = addSource("Src", "Water", 2);
    pipe = add<NwPipe>("P1");
    connect(source, pipe);
    connect(pipe, tank);
    run(5);
    ASSERT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 10);
    NwObjRequest request("Volume");
    ASSERT_TRUE(request.real(5).assign(*origin));
    EXPECT_EQ(request.error(), NwTank::volumeTooSmallMessage);
    const std::string named = "'" + tank->getPath().value_or("") + "'";
    EXPECT_NE(request.errorText().find(named), std::string::npos) << request.errorText();
    EXPECT_DOUBLE_EQ(real(*tank, "Volume"), 20);
}

TEST_F(TankTest, ALowerVolumeWhileFillingMakesTheTankFullAtItsNewTop) {
    buildTankLine(10, 0, 1);
    run(5);
    ASSERT_EQ(write(*tank, "Volume", 6), 0u);
    runOn(5.5);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 5.5);
    EXPECT_FALSE(boolean(*tank, "Full"));
    runOn(12);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 6);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentFillLevel"), 1);
    EXPECT_TRUE(boolean(*tank, "Full"));
    EXPECT_DOUBLE_EQ(real(*source, "CurrentOutFlowrate"), 0);
    EXPECT_DOUBLE_EQ(real(*source, "StatAmount"), 6);
}

// Volumes below the tolerance of an amount, and one just above it.
class TinyTankTest : public TankTest, public testing::WithParamInterface<double> {};

TEST_P(TinyTankTest, FillsToItsTopAndStaysFull) {
    const double volume = GetParam();
    buildTankLine(volume, 0, 1);
    const std::vector<std::string> trace = run(0.01);
    EXPECT_TRUE(boolean(*tank, "Full"));
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), volume);
    // What the source gave is in the tank, and the full tank asks for nothing more.
    EXPECT_DOUBLE_EQ(real(*source, "StatAmount"), volume);
    EXPECT_DOUBLE_EQ(real(*source, "CurrentOutFlowrate"), 0);
    EXPECT_LT(trace.size(), 20u);
}

INSTANTIATE_TEST_SUITE_P(Volumes, TinyTankTest, testing::Values(1e-7, 1e-12, 1.5e-6));

TEST_F(TankTest, ARaisedVolumeEndsTheFullStateOfAFullTank) {
    buildTankLine(10, 1, 2);
    ASSERT_EQ(writeBool(*tank, "ExitLocked", true), 0u);
    run(7);
    ASSERT_TRUE(boolean(*tank, "Full"));
    ASSERT_EQ(write(*tank, "Volume", 20), 0u);
    runOn(9);
    EXPECT_FALSE(boolean(*tank, "Full"));
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 14);
    EXPECT_DOUBLE_EQ(real(*tank, "StatFullTime"), 2);
    // Full again from 12 s.
    runOn(20);
    EXPECT_DOUBLE_EQ(real(*tank, "StatFullTime"), 10);
    EXPECT_EQ(real(*tank, "StatFullCount"), 2);
}

TEST_F(TankTest, AVolumeLoweredToTheAmountOfAStillTankBooksItFull) {
    buildTankLine(10, 1, 2);
    ASSERT_EQ(writeBool(*tank, "ExitLocked", true), 0u);
    run(3);
    ASSERT_EQ(writeBool(*source, "Stopped", true), 0u);
    runOn(4);
    ASSERT_EQ(write(*tank, "Volume", 6), 0u);
    runOn(9);
    EXPECT_TRUE(boolean(*tank, "Full"));
    EXPECT_DOUBLE_EQ(real(*tank, "StatFullTime"), 5);
    EXPECT_EQ(real(*tank, "StatFullCount"), 1);
    // Its outflow ends the full state.
    ASSERT_EQ(writeBool(*tank, "ExitLocked", false), 0u);
    runOn(10);
    EXPECT_FALSE(boolean(*tank, "Full"));
    EXPECT_DOUBLE_EQ(real(*tank, "StatFullTime"), 5);
}

TEST_F(TankTest, ANewOutflowRateDuringARunTakesEffectAtOnce) {
    buildTankLine(10, 1, 2);
    run(3);
    ASSERT_EQ(write(*tank, "OutflowRate", 2), 0u);
    runOn(8);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 3);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 13);
}

TEST_F(TankTest, ALockedExitHoldsTheOutflowOfAFillingTank) {
    buildTankLine(10, 1, 2);
    run(3);
    ASSERT_EQ(writeBool(*tank, "ExitLocked", true), 0u);
    runOn(5);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentOutFlowrate"), 0);
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 0);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 7);
    ASSERT_EQ(writeBool(*tank, "ExitLocked", false), 0u);
    runOn(6);
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 1);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 8);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 4);
}

struct ContentCase {
    const char* name;
    std::vector<const char*> arguments;
    std::int32_t refusedArgument;
};

TEST_F(TankTest, SetCurrentContentRefusesWhatItCannotFill) {
    buildTankLine();
    reset();
    const ContentCase cases[] = {
        {"an amount without material in an empty tank", {}, 2},
        {"a material without table", {"Water"}, 3},
        {"a material the table lacks", {"Oil", ".Model.Materials"}, 2},
    };
    for (const ContentCase& each : cases) {
        SCOPED_TRACE(each.name);
        NwObjRequest request("setCurrentContent");
        request.real(5);
        for (const char* argument : each.arguments)
            request.text(argument);
        ASSERT_TRUE(request.call(*tank));
        EXPECT_NE(request.error(), 0u);
        EXPECT_NE(request.errorText().find(std::to_string(each.refusedArgument)), std::string::npos)
            << request.errorText();
        EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 0);
    }
}

TEST_F(TankTest, SetCurrentContentZeroEmptiesTheTankAndAsksForDelivery) {
    buildTankLine(10, 1);
    run(4);
    ASSERT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 4);
    NwObjRequest request("setCurrentContent");
    request.real(0);
    ASSERT_TRUE(request.call(*tank));
    EXPECT_EQ(request.error(), 0u) << request.errorText();
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 0);
    runOn(6);
    // Refilled at 1 l/s since the emptying.
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 2);
    EXPECT_DOUBLE_EQ(real(*source, "CurrentOutFlowrate"), 2);
}

TEST_F(TankTest, SetCurrentContentFillsAnEmptyTankWithAMaterialOfTheTable) {
    auto* alone = add<NwTank>("Alone");
    reset();
    NwObjRequest request("setCurrentContent");
    request.real(0.5).text("Water").text(".Model.Materials");
    ASSERT_TRUE(request.call(*alone));
    EXPECT_EQ(request.error(), 0u) << request.errorText();
    EXPECT_DOUBLE_EQ(real(*alone, "CurrentAmount"), 0.5);
    EXPECT_DOUBLE_EQ(real(*alone, "CurrentFillLevel"), 0.5);
    EXPECT_EQ(text(*alone, "CurrentMaterial"), "Water");
    EXPECT_EQ(alone->materialColor(), 255u);
}

TEST_F(TankTest, ASetUpHeldByAStopIsSavedWithTheModel) {
    buildTankLine();
    ASSERT_EQ(write(*tank, "SetupTime", 10), 0u);
    run(4);
    ASSERT_EQ(writeBool(*tank, "Stopped", true), 0u);
    runOn(6);
    const std::string first = reload();
    EXPECT_NE(first.find("rememberedPrepEnd"), std::string::npos) << first;
    EXPECT_EQ(reload(), first);
    tank = dynamic_cast<NwTank*>(frame->findChild("T"));
    ASSERT_TRUE(tank);
    ASSERT_EQ(writeBool(*tank, "Stopped", false), 0u);
    // The six seconds left at the stop run from 6 on.
    runOn(11.5);
    EXPECT_TRUE(boolean(*tank, "ResSetup"));
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentInFlowrate"), 0);
    runOn(12.5);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentInFlowrate"), 2);
}

TEST_F(TankTest, AResetDropsASetUpHeldByAStop) {
    buildTankLine();
    ASSERT_EQ(write(*tank, "SetupTime", 10), 0u);
    run(4);
    ASSERT_EQ(writeBool(*tank, "Stopped", true), 0u);
    // The reset ends the stop and the held set-up; the next run sets up anew.
    run(5);
    EXPECT_FALSE(boolean(*tank, "Stopped"));
    EXPECT_TRUE(boolean(*tank, "ResSetup"));
    runOn(10.5);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentInFlowrate"), 2);
}

TEST_F(TankTest, AStopDuringASetUpHoldsWhatIsLeftOfIt) {
    buildTankLine();
    ASSERT_EQ(write(*tank, "SetupTime", 10), 0u);
    run(4);
    ASSERT_TRUE(boolean(*tank, "ResSetup"));
    ASSERT_EQ(writeBool(*tank, "Stopped", true), 0u);
    runOn(8);
    ASSERT_EQ(writeBool(*tank, "Stopped", false), 0u);
    // Six seconds of the set-up were left at the stop.
    runOn(13.5);
    EXPECT_TRUE(boolean(*tank, "ResSetup"));
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentInFlowrate"), 0);
    runOn(14.5);
    EXPECT_FALSE(boolean(*tank, "ResSetup"));
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentInFlowrate"), 2);
}

struct AnimationCase {
    const char* name;
    std::vector<AniObject::Point> first;
    std::vector<AniObject::Point> second;
    bool animated;
    bool stepped;
};

TEST_F(TankTest, TheLevelDrawingStepsByThePixelsOfTheIconsFirstTwoLines) {
    const AnimationCase cases[] = {
        {"lines 40 pixels apart", {{0, 40}, {40, 40}}, {{40, 0}, {40, 40}}, true, true},
        {"lines on one row", {{0, 20}, {10, 20}}, {{40, 20}, {40, 30}}, true, false},
        {"icon animation off", {{0, 40}, {40, 40}}, {{40, 0}, {40, 40}}, false, false},
    };
    for (const AnimationCase& each : cases) {
        SCOPED_TRACE(each.name);
        buildTankLine();
        IconTable::Icon icon;
        icon.name.assign("Levels");
        icon.setBitmap(IconBitmap::create(40, 40));
        icon.structures.emplace_back(each.first);
        icon.structures.emplace_back(each.second);
        tank->addIcon(icon);
        ASSERT_TRUE(tank->setIcon(tank->icons().count() - 1));
        Palete::setAnimationSwitches(true, each.animated);
        std::size_t steps = 0;
        run(5, [&] { steps += tank->animationStepPending() ? 1 : 0; });
        Palete::setAnimationSwitches(true, true);
        EXPECT_EQ(steps > 0, each.stepped);
        // The level goes on as without drawing.
        EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 5);
        for (const char* name : {"Src", "P1", "T", "P2", "Dr"})
            frame->findChild(name)->deleteObject();
    }
}

TEST_F(TankTest, TheRelativeOccupationIsTheMeanFillFraction) {
    buildTankLine();
    run(8);
    // Rising by 1 l/s in 10 l: the mean of t / 10 over 8 s.
    EXPECT_NEAR(real(*tank, "StatRelativeOccupation"), 0.4, 1e-9);
    ASSERT_EQ(writeBool(*tank, "Stopped", true), 0u);
    runOn(12);
    // The stop is left out: the level stood at 8 l in it.
    EXPECT_NEAR(real(*tank, "StatRelativeOccupation"), 0.4, 1e-9);
}

// A tank of 10 l fed at the inflow, read at 30 s with the statistics started at the start time.
struct StatisticsStartCase {
    const char* name;
    double outflow;
    double inflow;
    double start;
    double fullPortion;
    double emptyPortion;
    double occupation;
};

class TankStatisticsStartTest : public TankTest,
                                public testing::WithParamInterface<StatisticsStartCase> {};

TEST_P(TankStatisticsStartTest, TheLevelStatesAndTheOccupationCountFromTheStatisticsStart) {
    const StatisticsStartCase& c = GetParam();
    buildTankLine(10, c.outflow, c.inflow);
    controller->setStartStat(c.start);
    run(30);
    EXPECT_NEAR(real(*tank, "StatFullPortion"), c.fullPortion, 1e-9);
    EXPECT_NEAR(real(*tank, "StatEmptyPortion"), c.emptyPortion, 1e-9);
    EXPECT_NEAR(real(*tank, "StatRelativeOccupation"), c.occupation, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TankStatisticsStartTest,
    testing::Values(
        // Full and still from 5 s.
        StatisticsStartCase{"FullAndStillSinceBeforeTheStart", 0, 2, 20, 1, 0, 1},
        // Nothing comes: empty from the run's start.
        StatisticsStartCase{"EmptyFromTheRunsStart", 1, 0, 0, 0, 1, 0},
        StatisticsStartCase{"EmptySinceBeforeTheStart", 1, 0, 20, 0, 1, 0},
        // Filled at 1 l/s: 4 l at the start, full at 10 s; the mean of 4 to 10 l over 6 s, then
        // full for 20 s.
        StatisticsStartCase{"FillingAtTheStart", 0, 1, 4, 20.0 / 26, 0, (6 * 0.7 + 20) / 26}),
    ParamName<&StatisticsStartCase::name>());

// The statistics start at 5 s while the line flows; the source is stopped at `stopAt` (never
// when negative) and the object read at `end`.
struct FlowingAtStatisticsStartCase {
    const char* name;
    bool tankLine;
    const char* object;
    double stopAt;
    double end;
    double workingTime;
    double waitingTime;
    double drainMaxRate;
};

class FlowingAtStatisticsStartTest
    : public TankTest,
      public testing::WithParamInterface<FlowingAtStatisticsStartCase> {};

TEST_P(FlowingAtStatisticsStartTest, AnObjectFlowingOutAtTheStartWorksOnUntilItsFlowStops) {
    const FlowingAtStatisticsStartCase& c = GetParam();
    if (c.tankLine)
        buildTankLine();
    else
        buildWaterLine();
    controller->setStartStat(5);
    if (c.stopAt >= 0) {
        run(c.stopAt);
        ASSERT_EQ(writeBool(*source, "Stopped", true), 0u);
        runOn(c.end);
    } else {
        run(c.end);
    }
    NwObj& object = *frame->findChild(c.object);
    EXPECT_DOUBLE_EQ(real(object, "StatWorkingTime"), c.workingTime);
    EXPECT_DOUBLE_EQ(real(object, "StatWaitingTime"), c.waitingTime);
    EXPECT_DOUBLE_EQ(real(*drain, "StatMaxFlowrate"), c.drainMaxRate);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FlowingAtStatisticsStartTest,
    testing::Values(
        // The tank line: 2 l/s into a 10 l tank that lets 1 l/s out, full at 10 s.
        FlowingAtStatisticsStartCase{"TankFlowingOn", true, "T", -1, 30, 25, 0, 1},
        // The water line: 2 l/s through one pipe into the drain.
        FlowingAtStatisticsStartCase{"PipeFlowingOn", false, "P", -1, 30, 25, 0, 2},
        FlowingAtStatisticsStartCase{"PipeStopped", false, "P", 20, 30, 15, 10, 2}),
    ParamName<&FlowingAtStatisticsStartCase::name>());

TEST_F(TankTest, TheLevelIsDrawnIntoTheIconInTheColourOfTheMaterial) {
    buildTankLine();
    constexpr DeviceContext::Color grey = 0x808080;
    std::shared_ptr<IconBitmap> picture = IconBitmap::create(40, 40);
    picture->fill(grey);
    IconTable::Icon icon;
    icon.name.assign("Levels");
    icon.setBitmap(std::move(picture));
    // Filled upward from the bottom line between the two.
    icon.structures.emplace_back(std::vector<AniObject::Point>{{0, 39}, {0, 0}});
    icon.structures.emplace_back(std::vector<AniObject::Point>{{39, 0}, {39, 39}});
    tank->addIcon(icon);
    ASSERT_TRUE(tank->setIcon(tank->icons().count() - 1));
    run(5);
    ASSERT_DOUBLE_EQ(real(*tank, "CurrentFillLevel"), 0.5);
    const std::int32_t x = tank->positionX();
    const std::int32_t y = tank->positionY();
    DeviceContext dc(x + 60, y + 60, 0xffffff);
    DrawRecord record;
    record.dc = &dc;
    record.frame = frame;
    // No names: the icon and the level only.
    record.viewFlags = 0;
    tank->updateDisplay(record);
    EXPECT_EQ(dc.pixel(x + 20, y + 30), 255u) << "the lower half holds water";
    EXPECT_EQ(dc.pixel(x + 20, y + 10), grey) << "the upper half shows the icon";
    // Outside a frame window only the icon is drawn.
    DeviceContext plain(x + 60, y + 60, 0xffffff);
    record.dc = &plain;
    record.frame = nullptr;
    tank->updateDisplay(record);
    EXPECT_EQ(plain.pixel(x + 20, y + 30), grey);
}

TEST_F(TankTest, ConnectorsMeetTheTankAtTheMiddleOfItsTopAndBottom) {
    buildTankLine();
    const std::optional<NwObj::Rect> box = tank->getIconRect(true);
    ASSERT_TRUE(box);
    const std::int32_t middle = (box->left + box->right) / 2;
    std::int32_t checked = 0;
    for (NwArc* arc : {tank->predecessorArcFrom(pipe),
                       tank->successorArcTo(static_cast<BaseNode*>(frame->findChild("P2")))}) {
        ASSERT_TRUE(arc);
        const NwObj::Pair point = tank->connectorPoint(*arc);
        EXPECT_EQ(point.first, middle);
        EXPECT_EQ(point.second, arc->drawSuccNode() == tank ? box->top : box->bottom);
        ++checked;
    }
    EXPECT_EQ(checked, 2);
}

// A free end is looked for where connectors meet the tank: the entrance at the top, the exit at
// the bottom, each found by the frame near that point only.
TEST_F(TankTest, TheFreeEndsOfATankLieWhereItsConnectorsMeetIt) {
    buildTankLine();
    const std::optional<NwObj::Rect> box = tank->getIconRect(true);
    ASSERT_TRUE(box);
    const std::int32_t middle = (box->left + box->right) / 2;
    EXPECT_EQ(tank->endPosition(1), (NwObj::Pair{middle, box->top}));
    EXPECT_EQ(tank->endPosition(2), (NwObj::Pair{middle, box->bottom}));
    EXPECT_EQ(frame->nodeWithConnectorEndNear({middle + 3, box->top - 2}, 1, nullptr), tank);
    EXPECT_EQ(frame->nodeWithConnectorEndNear({middle, box->bottom + 1}, 2, nullptr), tank);
    if (box->bottom - box->top > 24) {
        EXPECT_NE(frame->nodeWithConnectorEndNear({middle, box->bottom}, 1, nullptr), tank)
            << "the entrance is not at the bottom";
    }
}

TEST_F(TankTest, ATankPassesItsOutflowToATankBehindIt) {
    buildTankLine();
    auto* second = add<NwTank>("T2");
    auto* between = add<NwPipe>("P3");
    auto* last = add<NwPipe>("P4");
    ASSERT_EQ(write(*second, "Volume", 10), 0u);
    ASSERT_EQ(write(*second, "OutflowRate", 0.5), 0u);
    // T → P2 → Dr becomes T → P2 → T2 → P4 → Dr, through P3 for the new pipe.
    frame->findChild("P2")->deleteObject();
    connect(tank, between);
    connect(between, second);
    connect(second, last);
    connect(last, drain);
    run(5);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 5);
    EXPECT_DOUBLE_EQ(real(*second, "CurrentAmount"), 2.5);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 2.5);
    runOn(15);
    // T was full at 10 and refused the source's surplus; since then it drains into T2.
    EXPECT_FALSE(boolean(*tank, "Full"));
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 5);
    EXPECT_DOUBLE_EQ(real(*second, "CurrentAmount"), 7.5);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 7.5);
}

// The tank line passing 2 l/s through its empty tank, until the source's flow is taken back at
// 5 s: a boolean member becomes true, a real one 0.
struct SupplyEndCase {
    const char* name;
    const char* member;
    bool isBoolean;
};

class TankSupplyEndTest : public TankTest, public testing::WithParamInterface<SupplyEndCase> {};

TEST_P(TankSupplyEndTest, AnEmptyTankPassingItsSupplyOnStopsWithIt) {
    const SupplyEndCase& c = GetParam();
    buildTankLine(10, 2, 2);
    run(5);
    ASSERT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 2);
    ASSERT_EQ(c.isBoolean ? writeBool(*source, c.member, true) : write(*source, c.member, 0), 0u);
    runOn(10);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentOutFlowrate"), 0);
    EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 0);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 10);
    EXPECT_DOUBLE_EQ(real(*source, "StatAmount"), 10);
}

INSTANTIATE_TEST_SUITE_P(Ends, TankSupplyEndTest,
                         testing::Values(SupplyEndCase{"SourceStopped", "Stopped", true},
                                         SupplyEndCase{"SourceExitLocked", "ExitLocked", true},
                                         SupplyEndCase{"NoOutflowRate", "OutflowRate", false}),
                         ParamName<&SupplyEndCase::name>());

// Failures by operating time in the tank line (100 l, 1 l/s out, 2 l/s in): the object fails
// after each 3 s of its operating time, for 2 s, and during its first failure, at 4 s, the
// interval becomes 7 s. The failure's end at 5 s draws the next interval afresh, so the next
// failure comes after 7 s more of work, at 12 s.
struct FailingObject {
    const char* name;
    // In the line: the source 0, the drain 1.
    std::size_t position;
};

class TankLineFailureTest : public TankTest, public testing::WithParamInterface<FailingObject> {
protected:
    NwFluidObj& failingObject() const {
        NwFluidObj* const line[] = {source, drain};
        return *line[GetParam().position];
    }
};

TEST_P(TankLineFailureTest, TheNextFailureComesAfterTheIntervalDrawnAtTheEndOfTheLast) {
    buildTankLine(100, 1, 2);
    NwFluidObj& failing = failingObject();
    failByOperatingTime(failing, 3, 2);
    const auto watch = watchFailuresOf(failing);
    run(4, watch);
    EXPECT_EQ(failureBegins, (std::vector<double>{3}));
    ASSERT_EQ(writeFailureInterval(failing, 7), 0u);
    runOn(13, watch);
    EXPECT_EQ(failureBegins, (std::vector<double>{3, 12}));
    EXPECT_EQ(failureEnds, (std::vector<double>{5}));
}

INSTANTIATE_TEST_SUITE_P(Objects, TankLineFailureTest,
                         testing::Values(FailingObject{"Source", 0}, FailingObject{"Drain", 1}),
                         ParamName<&FailingObject::name>());

// The same for the tank, which does not answer that it works: its failure's end at 5 s draws
// the 7 s afresh but starts no clock, and the tank's outflow, held from 6 s to 7 s by its locked
// exit, starts it again, so that the next failure comes at 14 s.
TEST_F(TankTest, ATanksNextFailureComesAfterTheIntervalDrawnAtTheEndOfTheLast) {
    buildTankLine(100, 1, 2);
    failByOperatingTime(*tank, 3, 2);
    const auto watch = watchFailuresOf(*tank);
    run(4, watch);
    ASSERT_EQ(writeFailureInterval(*tank, 7), 0u);
    runOn(6, watch);
    ASSERT_EQ(writeBool(*tank, "ExitLocked", true), 0u);
    runOn(7, watch);
    ASSERT_EQ(writeBool(*tank, "ExitLocked", false), 0u);
    runOn(15, watch);
    EXPECT_EQ(failureBegins, (std::vector<double>{3, 14}));
    EXPECT_EQ(failureEnds, (std::vector<double>{5}));
}

// Saved at 5 s, while the source's 2 l/s pass through the empty tank. The rate the source
// delivers to the tank, read damaged, still marks the tank as fed: once the source stops, the
// tank stops passing fluid on.
TEST_F(TankTest, ATankFedAtADamagedRateInTheModelFileStopsWithItsSource) {
    for (const char* damaged : {"inf", "-inf", "nan", "-3"}) {
        SCOPED_TRACE(damaged);
        buildTankLine(10, 2, 2);
        run(5);
        bool edited = false;
        reload([&](std::string& text) {
            const std::size_t table = text.find("flowRateAtTarge ", text.find("NwFluidSource {"));
            if (table == std::string::npos)
                return;
            const std::size_t rate = text.find(' ', text.find(' ', table + 16) + 1) + 1;
            text.replace(rate, text.find_first_of(" \n", rate) - rate, damaged);
            edited = true;
        });
        EXPECT_TRUE(edited);
        source = dynamic_cast<NwFluidSource*>(frame->findChild("Src"));
        tank = dynamic_cast<NwTank*>(frame->findChild("T"));
        drain = dynamic_cast<NwFluidDrain*>(frame->findChild("Dr"));
        ASSERT_TRUE(source && tank && drain);
        ASSERT_EQ(writeBool(*source, "Stopped", true), 0u);
        runOn(10);
        EXPECT_DOUBLE_EQ(real(*tank, "CurrentOutFlowrate"), 0);
        EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 0);
        EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 10);
        for (const char* name : {"Src", "P1", "T", "P2", "Dr"})
            frame->findChild(name)->deleteObject();
    }
}

TEST_F(TankTest, ADamagedContentOrStatisticInTheModelFileIsReadAsNone) {
    for (const char* keyword : {"curAmount", "filllevel", "throughput", "relOccu"}) {
        for (const char* damaged : {"inf", "-inf", "nan", "-3"}) {
            SCOPED_TRACE(std::string(keyword) + " " + damaged);
            buildTankLine(10, 1, 2);
            run(4);
            // Nothing stored yet: the tank's content and outflow count from the start.
            bool edited = false;
            reload([&](std::string& text) {
                edited = replaceValue(text, "NwTank {", keyword, damaged);
            });
            EXPECT_TRUE(edited);
            tank = dynamic_cast<NwTank*>(frame->findChild("T"));
            ASSERT_TRUE(tank);
            runOn(8);
            EXPECT_DOUBLE_EQ(real(*tank, "CurrentAmount"), 8);
            EXPECT_DOUBLE_EQ(real(*tank, "StatThroughput"), 8);
            EXPECT_DOUBLE_EQ(real(*tank, "StatRelativeOccupation"), 0.4);
            for (const char* name : {"Src", "P1", "T", "P2", "Dr"})
                frame->findChild(name)->deleteObject();
        }
    }
}

TEST_F(TankTest, ADamagedUpdateTimeInTheModelFileKeepsTheContentAndItsEventsFinite) {
    for (const char* damaged : {"inf", "-inf", "nan", "-3"}) {
        SCOPED_TRACE(damaged);
        buildTankLine();
        addLevelControl();
        run(11, recorder());
        bool edited = false;
        reload(
            [&](std::string& text) { edited = replaceValue(text, "NwTank {", "lastT", damaged); });
        EXPECT_TRUE(edited);
        tank = dynamic_cast<NwTank*>(frame->findChild("T"));
        ASSERT_TRUE(tank);
        calls.clear();
        runOn(30, recorder());
        // The content is brought up to date from another moment, but the level control goes on.
        const double amount = real(*tank, "CurrentAmount");
        EXPECT_TRUE(amount >= 0 && amount <= 10) << amount;
        EXPECT_TRUE(std::isfinite(real(*frame->findChild("Dr"), "StatThroughput")));
        EXPECT_TRUE(std::ranges::any_of(
            calls, [](const std::string& call) { return call.starts_with("start"); }));
        for (const char* name : {"Src", "P1", "T", "P2", "Dr", "StopSrc", "StartSrc"})
            frame->findChild(name)->deleteObject();
    }
}

// The statistics start at 2 s; saved at 4 s, their start is read damaged in a tank or a pipe.
TEST_F(TankTest, ADamagedStatisticsStartInTheModelFileIsReadAsTheStartOfTheRun) {
    const std::pair<const char*, const char*> objects[] = {{"NwTank {", "T"}, {"NwPipe {", "P1"}};
    for (const auto& [block, object] : objects) {
        for (const char* damaged : {"inf", "-inf", "nan", "-3"}) {
            SCOPED_TRACE(std::string(object) + " " + damaged);
            buildTankLine(10, 1, 2);
            controller->setStartStat(2);
            run(4);
            bool edited = false;
            reload(
                [&](std::string& text) { edited = replaceValue(text, block, "start", damaged); });
            EXPECT_TRUE(edited);
            NwObj* read = frame->findChild(object);
            ASSERT_TRUE(read);
            runOn(8);
            EXPECT_DOUBLE_EQ(real(*read, "StatisticsStartRes"), 0);
            for (const char* name : {"Src", "P1", "T", "P2", "Dr"})
                frame->findChild(name)->deleteObject();
        }
    }
}

// The class factory: an empty tank for a model file's block, a complete one by class name.
TEST_F(TankTest, TheFactoryMakesAnEmptyTankToReadAndANewTankByName) {
    EXPECT_EQ(NwTank::factory.creator, &NwTank::create);
    EXPECT_STREQ(NwTank::factory.keyword, "NwTank");
    EXPECT_STREQ(NwTank::factory.className, "NwTank");
    EXPECT_EQ(ClassFactory::find("NwTank"), &NwTank::create);
    EXPECT_EQ(ClassFactory::findInternalClass("NwTank"), &NwTank::create);
    struct Case {
        int mode;
        std::uint32_t flags;
        bool icon;
    };
    const Case cases[] = {{NwObj::modeCopy, 0, false},
                          {NwObj::modeNewClass, NwTank::volumeLocal | NwTank::flowRateLocal, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        NwObj* made = NwTank::create(c.mode);
        auto* madeTank = dynamic_cast<NwTank*>(made);
        ASSERT_TRUE(madeTank);
        EXPECT_EQ(madeTank->tankFlags() & (NwTank::volumeLocal | NwTank::flowRateLocal), c.flags);
        EXPECT_EQ(madeTank->icons().count() > 0, c.icon);
        delete made;
    }
}

} // namespace
