// The energy record of a station: what a stay in a state adds, and which setting each
// transition takes.
#include "KorvantCore/carriers/StationEnergy.h"

#include <gtest/gtest.h>

namespace {

using E = StationEnergy;

TEST(StationEnergy, AStayAddsItsTimeTimesItsPowerToItsStateAndTheTotal) {
    struct Case {
        const char* name;
        int state;
        double from;
        double to;
        double consumption;
    };
    // Times are in seconds and powers in kW, so the consumption is divided by 3600 to give kWh:
    // 180 s at 1 kW are 0.05.
    const Case cases[] = {
        {"an hour working at 1 kW", E::working, 0, 3600, 1},
        {"three minutes working", E::working, 100, 280, 0.05},
        {"two minutes operational at 0.5 kW", E::operational, 0, 120, 120 * 0.5 / 3600},
        {"standby at 0.1 kW", E::standby, 50, 86, 36 * 0.1 / 3600},
        {"off draws nothing", E::off, 0, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        E energy;
        // The restart opens the stay at from. The booking then closes it at to and opens one in
        // failed, so a case covers exactly one finished stay and the total equals its consumption.
        energy.restartStatistics(c.from, c.state);
        energy.book(c.state, E::failed, c.to);
        EXPECT_DOUBLE_EQ(energy.stayIn(c.state).time, c.to - c.from);
        EXPECT_DOUBLE_EQ(energy.stayIn(c.state).consumption, c.consumption);
        EXPECT_DOUBLE_EQ(energy.totalConsumption(), c.consumption);
        // A begin of -1 marks a state without a running stay.
        EXPECT_EQ(energy.stayIn(c.state).begin, -1) << "the stay has ended";
        EXPECT_EQ(energy.stayIn(E::failed).begin, c.to) << "the next one began";
    }
}

TEST(StationEnergy, BookingWithoutAChangeCountsUpToNowAndKeepsTheStayOpen) {
    E energy;
    energy.restartStatistics(0, E::working);
    // Equal states book the 1800 s so far and move the stay's begin to 1800. The next call adds
    // the other 1800 s; had the begin stayed at 0, the sum would be 5400 instead of 3600.
    energy.book(E::working, E::working, 1800);
    energy.book(E::working, E::operational, 3600);
    EXPECT_DOUBLE_EQ(energy.stayIn(E::working).time, 3600);
    EXPECT_DOUBLE_EQ(energy.stayIn(E::working).consumption, 1);
    // The portion is the state's share of the total, and working is the only state that consumed
    // here.
    EXPECT_DOUBLE_EQ(energy.consumptionPortion(E::working), 1);
    EXPECT_DOUBLE_EQ(energy.consumptionPortion(E::off), 0);
}

TEST(StationEnergy, APortionWithoutConsumptionIsZero) {
    E energy;
    energy.restartStatistics(0, E::off);
    // Off draws no power, so the total is 0 as well. The portion must then be a plain 0 and not
    // the result of dividing 0 by 0, which would compare unequal.
    energy.book(E::off, E::off, 100);
    EXPECT_EQ(energy.consumptionPortion(E::off), 0);
}

TEST(StationEnergy, EachTransitionTakesItsOwnSetting) {
    struct Case {
        int from;
        int to;
        E::Setting setting;
    };
    const Case cases[] = {
        {E::operational, E::standby, E::operationalToStandby},
        {E::operational, E::off, E::operationalToOff},
        {E::standby, E::off, E::standbyToOff},
        {E::standby, E::operational, E::standbyToOperational},
        {E::off, E::standby, E::offToStandby},
        {E::off, E::operational, E::offToOperational},
    };
    E energy;
    // The six settings get the different times 10 to 15, so a transition that takes a neighbour's
    // setting shows up.
    for (int i = 0; i < 6; ++i)
        energy.setSetting(cases[i].setting, 10 + i);
    for (const Case& c : cases)
        EXPECT_EQ(energy.transitionTime(c.from, c.to), energy.setting(c.setting))
            << c.from << " -> " << c.to;
    // A pair of states that has no setting of its own takes no time.
    EXPECT_EQ(energy.transitionTime(E::working, E::off), 0) << "no transition leaves working";
    EXPECT_EQ(energy.transitionTime(E::off, E::off), 0);
}

TEST(StationEnergy, TheDefaultsOfAStationAndAConveyorDiffer) {
    const E station;
    const E conveyor(true);
    const double stationPowers[] = {0, 0.1, 0.5, 1, 1, 0.5};
    const double conveyorPowers[] = {0, 0, 0, 0, 1, 0};
    // The setting's number is the index into both tables, so they need one power for each setting
    // from 0 up to failedPower, in the order of the enumeration.
    for (int i = 0; i <= E::failedPower; ++i) {
        EXPECT_EQ(station.setting(static_cast<E::Setting>(i)), stationPowers[i]) << i;
        EXPECT_EQ(conveyor.setting(static_cast<E::Setting>(i)), conveyorPowers[i]) << i;
    }
    // By default a station goes to standby in a pause and off in unplanned time, while a conveyor
    // stays operational in both.
    EXPECT_EQ(station.pauseState(E::pauseStartState), E::standby);
    EXPECT_EQ(conveyor.pauseState(E::pauseStartState), E::operational);
    EXPECT_EQ(station.pauseState(E::unplannedStartState), E::off);
    EXPECT_EQ(conveyor.pauseState(E::unplannedStartState), E::operational);
}

} // namespace
