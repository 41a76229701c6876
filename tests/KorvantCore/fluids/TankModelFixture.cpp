/*
 * Builds a fluid line around a tank, with the balance checks and sensor controls that tests use on
 * it. buildTankLine has to run before the ring or the level control is added, since both start
 * from the objects it stores in the fixture. The recorder, handed to a run, executes the queued
 * controls and collects what they print.
 */
#include "tests/KorvantCore/fluids/TankModelFixture.h"

#include "KorvantCore/methods/MethodCore.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

void TankTest::buildTankLine(double volume, double outflow, double inflow) {
    source = addSource("Src", "Water", inflow);
    pipe = add<NwPipe>("P1");
    tank = add<NwTank>("T");
    auto* second = add<NwPipe>("P2");
    drain = add<NwFluidDrain>("Dr");
    connect(source, pipe);
    connect(pipe, tank);
    connect(tank, second);
    connect(second, drain);
    ASSERT_EQ(write(*tank, "Volume", volume), 0u);
    ASSERT_EQ(write(*tank, "OutflowRate", outflow), 0u);
}

std::vector<NwFluidDrain*> TankTest::addRingRoundTheFirstPipe() {
    std::vector<NwPipe*> ring{pipe};
    std::vector<NwFluidDrain*> drains{drain};
    for (const char* name : {"B", "C"}) {
        ring.push_back(add<NwPipe>(name));
        drains.push_back(add<NwFluidDrain>((std::string("D") + name).c_str()));
        connect(ring.back(), drains.back());
    }
    connect(source, ring[1]);
    // The modulo closes the ring: with three pipes, i = 2 connects "C" to "P1".
    for (std::size_t i = 0; i < ring.size(); ++i)
        connect(ring[i], ring[(i + 1) % ring.size()]);
    return drains;
}

void TankTest::expectNothingLost(const std::vector<NwFluidDrain*>& drains, double at) {
    double draining = 0;
    double drained = 0;
    for (NwFluidDrain* each : drains) {
        draining += real(*each, "CurrentInFlowrate");
        drained += real(*each, "StatThroughput");
    }
    // Without a tank, its terms count as 0.
    const auto ofTank = [this](const char* member) { return tank ? real(*tank, member) : 0; };
    // In the default tank line at 5 s the rates give 2 + 1 = 1 + 2 and the amounts below 10 = 5 +
    // 5.
    EXPECT_DOUBLE_EQ(real(*source, "CurrentOutFlowrate") + ofTank("CurrentOutFlowrate"),
                     draining + ofTank("CurrentInFlowrate"))
        << "at " << at;
    EXPECT_DOUBLE_EQ(real(*source, "StatAmount"), drained + ofTank("CurrentAmount")) << "at " << at;
}

Method* TankTest::addMethod(const char* name, const char* source) {
    auto* method = add<Method>(name);
    method->core().setSource(source);
    return method;
}

std::int32_t TankTest::createSensor(NwTank& target, double position, NwObj& control, bool exceeded,
                                    bool underrun) {
    NwObjRequest request("createSensor");
    request.real(position).object(&control).boolean(exceeded).boolean(underrun);
    // ASSERT macros need a void function, so a failure here is recorded and the id is still
    // returned.
    EXPECT_TRUE(request.call(target));
    EXPECT_EQ(request.error(), 0u) << request.errorText();
    return request.result().getInteger();
}

void TankTest::addLevelControl() {
    Method* stop = addMethod("StopSrc", "Src.Stopped := true\nprint \"stop\"\n");
    Method* start = addMethod("StartSrc", "Src.Stopped := false\nprint \"start\"\n");
    // In the default line the level gains 1 l/s and reaches 8 of 10 l at 8 s; with the source
    // stopped it falls to 2 l at 14 s.
    createSensor(*tank, 0.8, *stop, true, false);
    createSensor(*tank, 0.2, *start, false, true);
}

std::function<void()> TankTest::recorder() {
    // The closure holds `this`, so it must not outlive the fixture; `calls` grows over successive
    // runs until cleared.
    return [this] {
        for (std::string& line : runQueuedCalls())
            calls.push_back(std::move(line));
    };
}
