// A running fluid model with tanks: the line "Src" (water) → "P1" → tank "T" → "P2" → "Dr",
// methods of the frame as sensor controls, and the controls' calls recorded as they run.
#pragma once

#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/methods/Method.h"
#include "tests/KorvantCore/fluids/FluidModelFixture.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using Calls = std::vector<std::string>;

class TankTest : public FluidModelTest {
protected:
    // The tank of the volume and outflow rate, fed at the inflow rate.
    void buildTankLine(double volume = 10, double outflow = 1, double inflow = 2);
    // The source also feeds "B" of the ring "P1" → "B" → "C" → "P1", and "B" and "C" each feed
    // their own drain, "DB" and "DC". The drains, "Dr" first.
    std::vector<NwFluidDrain*> addRingRoundTheFirstPipe();
    // What the source and the tank, if any, let out is what the drains and the tank take in, and
    // all the source gave is drained or held; `at` names the time in a failure.
    void expectNothingLost(const std::vector<NwFluidDrain*>& drains, double at);
    // A method of the frame with the source text.
    Method* addMethod(const char* name, const char* source);
    // createSensor(position, control, exceeded, underrun) on the tank; the id it answers.
    static std::int32_t createSensor(NwTank& target, double position, NwObj& control, bool exceeded,
                                     bool underrun);
    // The level control: 0.8 rising stops the source, 0.2 falling starts it again.
    void addLevelControl();
    // After each event the queued controls run, as the interpreter runs them between steps;
    // their printed lines go to `calls` with the time.
    std::function<void()> recorder();

    NwTank* tank = nullptr;
    Calls calls;
};
