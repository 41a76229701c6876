#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/events/EventList.h"
#include "KorvantCore/events/EventRecord.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A single-place station that needs 10 s to set up for a new type and works 5 s on a unit.
class StationSetUpTest : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        node = station("Station");
        carrier().prepTime().setConstant(10);
        carrier().procTime().setConstant(5);
        carrier().setStatistics(true, true);
    }
    SingleCarrier& carrier() { return carrierOf(node); }
    double setUpEndsAt() const {
        EventRecord* end = carrierOf(node).setUpEndEvent();
        return end ? end->time : -1;
    }

    TestNode* node = nullptr;
};

TEST_F(StationSetUpTest, AUnitOfANewTypeWaitsForTheSetUpAndIsProcessedAfterIt) {
    Piece* unit = moveInAt(node, controller->now());
    EXPECT_TRUE(carrier().isSettingUp());
    EXPECT_EQ(setUpEndsAt(), 10);
    EXPECT_EQ(unit->pendingEvent(), nullptr) << "no processing during the set-up";
    EXPECT_TRUE(unit->hasFlag(MatToken::waiting));
    EXPECT_EQ(carrier().statistics()->period(StationStatistics::setUp).count, 1);

    ASSERT_TRUE(runUntil(10));
    EXPECT_FALSE(carrier().isSettingUp());
    EXPECT_EQ(carrier().setUpType(), std::optional<std::string>("Part"));
    EXPECT_EQ(carrier().setUpUnit(), nullptr) << "the set-up unit is released";
    ASSERT_NE(unit->pendingEvent(), nullptr);
    EXPECT_EQ(unit->pendingEvent()->time, 15) << "the processing follows the set-up";

    // The next unit of the type goes straight into processing.
    ASSERT_TRUE(runUntil(15));
    unit->deleteObject();
    ASSERT_EQ(placeOf(node).token(), nullptr);
    Piece* next = moveInAt(node, controller->now());
    EXPECT_FALSE(carrier().isSettingUp());
    ASSERT_NE(next->pendingEvent(), nullptr);
    EXPECT_EQ(next->pendingEvent()->time, 20);
    EXPECT_EQ(carrier().statistics()->period(StationStatistics::setUp).count, 1);
}

TEST_F(StationSetUpTest, ASetUpIsHeldThroughAPauseAndEndsLaterByThePause) {
    Piece* unit = moveInAt(node, controller->now());
    tickAt(4);
    ASSERT_TRUE(runUntil(4));
    Request("startPause").number(6, TransientObject::kindTime).call(*node);
    EXPECT_TRUE(carrier().isSettingUp());
    EXPECT_TRUE(carrier().hasFlag(MatCarrier::rememberedPrepEnd)) << "held, out of the list";
    EXPECT_EQ(pendingEventsOf(&carrier()), 1) << "only the pause's end";

    ASSERT_TRUE(runUntil(15.9));
    EXPECT_TRUE(carrier().isSettingUp()) << "6 s of the set-up were left at the pause";
    ASSERT_TRUE(runUntil(16));
    EXPECT_FALSE(carrier().isSettingUp());
    ASSERT_NE(unit->pendingEvent(), nullptr);
    EXPECT_EQ(unit->pendingEvent()->time, 21);
}

TEST_F(StationSetUpTest, ASetUpBegunDuringAPauseIsHeldFromItsStartWithItsFullTime) {
    Request("startPause").number(3, TransientObject::kindTime).call(*node);
    EXPECT_FALSE(carrier().startSetUp(controller, nullptr, std::string("Other"), false));
    EXPECT_TRUE(carrier().isSettingUp());
    EXPECT_TRUE(carrier().hasFlag(MatCarrier::rememberedPrepEnd));
    EXPECT_EQ(pendingEventsOf(&carrier()), 1) << "only the pause's end";
    ASSERT_TRUE(runUntil(3));
    EXPECT_EQ(setUpEndsAt(), 13) << "the whole 10 s after the pause";
    ASSERT_TRUE(runUntil(13));
    EXPECT_EQ(carrier().setUpType(), std::optional<std::string>("Other"));
}

TEST_F(StationSetUpTest, WithoutAutomaticSetUpTheUnitWaitsAndNoSetUpBegins) {
    ASSERT_TRUE(carrier().setFlagSetting(MatCarrier::FlagSetting::automaticSetUp, false, true));
    Piece* unit = moveInAt(node, controller->now());
    EXPECT_FALSE(carrier().isSettingUp());
    EXPECT_TRUE(unit->hasFlag(MatToken::waiting));
    EXPECT_EQ(unit->pendingEvent(), nullptr);

    // Started by hand, it ends with the unit going into processing.
    EXPECT_FALSE(carrier().startSetUp(controller, unit, std::nullopt, false));
    ASSERT_TRUE(runUntil(10));
    ASSERT_NE(unit->pendingEvent(), nullptr);
    EXPECT_EQ(unit->pendingEvent()->time, 15);
}

TEST_F(StationSetUpTest, ASetUpOfNoTimeIsDoneAtOnceAndAnswersSo) {
    carrier().prepTime().setConstant(0);
    ASSERT_TRUE(carrier().setFlagSetting(MatCarrier::FlagSetting::automaticSetUp, false, true));
    Piece* unit = moveInAt(node, controller->now());
    EXPECT_EQ(unit->pendingEvent()->time, 5) << "a set-up time of 0 needs no set-up";
    carrier().prepTime().setConstant(1e-7);
    EXPECT_TRUE(carrier().startSetUp(controller, nullptr, std::string("Other"), false));
    EXPECT_EQ(carrier().setUpType(), std::optional<std::string>("Other"));
    EXPECT_FALSE(carrier().isSettingUp());
}

TEST_F(StationSetUpTest, AStationThatSetsUpOnlyWhenEmptyServesItsWaitingUnitsAtTheEnd) {
    ASSERT_TRUE(carrier().setFlagSetting(MatCarrier::FlagSetting::setUpOnlyWhenEmpty, true, true));
    carrier().startSetUp(controller, nullptr, std::string("Part"), false);
    Piece* waiting = unitAt(station("Before"));
    EXPECT_FALSE(carrier().canTakeUnit(*waiting, nullptr, -1)) << "not during the set-up";
    waiting->registerAtStation(controller, node);
    ASSERT_TRUE(runUntil(9.9));
    EXPECT_EQ(placeOf(node).token(), nullptr);
    ASSERT_TRUE(runUntil(10));
    EXPECT_EQ(placeOf(node).token(), waiting);
    EXPECT_EQ(waiting->entryTime(), 10);
    ASSERT_NE(waiting->pendingEvent(), nullptr);
    EXPECT_EQ(waiting->pendingEvent()->time, 15) << "the station is set up for it";
}

// A station that sets up only when empty and is not set up for the unit that comes.
struct EmptyEntryCase {
    const char* name;
    bool automatic;
    double setUpTime;
    bool mayEnter;
    bool settingUp;
};

class EmptySetUpEntryTest : public StationSetUpTest,
                            public testing::WithParamInterface<EmptyEntryCase> {};

TEST_P(EmptySetUpEntryTest, TheStationSetsUpForTheUnitBeforeItEnters) {
    const EmptyEntryCase& c = GetParam();
    ASSERT_TRUE(carrier().setFlagSetting(MatCarrier::FlagSetting::setUpOnlyWhenEmpty, true, true));
    ASSERT_TRUE(
        carrier().setFlagSetting(MatCarrier::FlagSetting::automaticSetUp, c.automatic, true));
    carrier().prepTime().setConstant(c.setUpTime);
    Piece* coming = unitAt(station("Before"));
    EXPECT_EQ(carrier().canTakeUnit(*coming, nullptr, -1), c.mayEnter);
    EXPECT_EQ(carrier().isSettingUp(), c.settingUp);
    EXPECT_EQ(carrier().setUpUnit(), c.settingUp ? coming : nullptr);
    // A set-up that begins or is done takes the unit's type.
    EXPECT_EQ(carrier().setUpType(),
              c.mayEnter || c.settingUp ? std::optional<std::string>("Part") : std::nullopt);
    EXPECT_EQ(placeOf(node).token(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EmptySetUpEntryTest,
    testing::Values(EmptyEntryCase{"setsUpFirst", true, 10, false, true},
                    EmptyEntryCase{"waitsWithoutAutomaticSetUp", false, 10, false, false},
                    EmptyEntryCase{"entersAfterASetUpOfNoTime", true, 1e-7, true, false}),
    ParamName<&EmptyEntryCase::name>());

TEST_F(StationSetUpTest, AUnitRefusedForTheSetUpEntersWhenTheStationIsSetUp) {
    ASSERT_TRUE(carrier().setFlagSetting(MatCarrier::FlagSetting::setUpOnlyWhenEmpty, true, true));
    Piece* coming = unitAt(station("Before"));
    ASSERT_FALSE(carrier().canTakeUnit(*coming, nullptr, -1));
    coming->registerAtStation(controller, node);
    EXPECT_FALSE(carrier().canTakeUnit(*coming, nullptr, -1)) << "not during its set-up";
    ASSERT_TRUE(runUntil(9.9));
    EXPECT_EQ(placeOf(node).token(), nullptr) << "the station sets up empty";
    ASSERT_TRUE(runUntil(10));
    EXPECT_EQ(placeOf(node).token(), coming);
    EXPECT_EQ(coming->entryTime(), 10);
    ASSERT_NE(coming->pendingEvent(), nullptr);
    EXPECT_EQ(coming->pendingEvent()->time, 15) << "no second set-up";
}

TEST_F(StationSetUpTest, TheIconShowsTheSetUpAndThenTheWaitForWhatTheUnitsNeed) {
    for (const char* name : {"operational", "setup", "res_not_avail"}) {
        IconTable::Icon icon;
        icon.name.assign(name);
        node->addIcon(icon);
    }
    ASSERT_TRUE(node->showsStatusWithIcons());
    carrier().startSetUp(controller, nullptr, std::string("Other"), false);
    EXPECT_STREQ(node->icons().currentIcon().name.getText(), "setup");
    ASSERT_TRUE(runUntil(10));
    EXPECT_STREQ(node->icons().currentIcon().name.getText(), "res_not_avail");
}

// A station works only while its unit is in process: not while the unit waits for the set-up
// (0 s to 10 s), nor once it is done (15 s).
TEST_F(StationSetUpTest, TheStationWorksOnlyWhileItsUnitIsInProcess) {
    moveInAt(node, 0);
    EXPECT_FALSE(carrier().isWorking()) << "the unit waits for the set-up";
    ASSERT_TRUE(runUntil(10));
    EXPECT_TRUE(carrier().isWorking());
    ASSERT_TRUE(runUntil(15));
    EXPECT_FALSE(carrier().isWorking());
}

// A station that goes on after it stood goes on as a whole, whether or not it held a set-up:
// its time restarts and the units blocked at its exit move again. Here the unit, done at 5 s,
// waits at the locked exit; the station stands from 6 s, and the exit opens while it stands,
// which wakes nobody yet.
struct GoingOnCase {
    const char* name;
    const char* member;
    bool heldSetUp;
};

class GoingOnTest : public StationSetUpTest, public testing::WithParamInterface<GoingOnCase> {};

TEST_P(GoingOnTest, TheUnitsBlockedAtTheExitMoveAgain) {
    const GoingOnCase& c = GetParam();
    carrier().prepTime().setConstant(0);
    ASSERT_TRUE(carrier().setFlagSetting(MatCarrier::FlagSetting::exitLocked, true, true));
    Piece* unit = moveInAt(node, 0);
    ASSERT_TRUE(runUntil(5));
    ASSERT_EQ(carrier().exitBlockedUnits(), std::vector<MatToken*>{unit});
    tickAt(6);
    ASSERT_TRUE(runUntil(6));
    if (c.heldSetUp) {
        carrier().prepTime().setConstant(10);
        carrier().startSetUp(controller, nullptr, std::string("Other"), false);
    }
    ASSERT_EQ(Request(c.member).boolean(true).assign(*node).getErrorNumber(), 0u);
    ASSERT_TRUE(carrier().setFlagSetting(MatCarrier::FlagSetting::exitLocked, false, true));
    EXPECT_EQ(carrier().exitBlockedUnits().size(), 1u) << "nobody moves while the station stands";

    ASSERT_EQ(Request(c.member).boolean(false).assign(*node).getErrorNumber(), 0u);
    EXPECT_TRUE(carrier().exitBlockedUnits().empty());
    EXPECT_EQ(pendingEvent(unit), std::pair(std::int32_t(MatToken::moveStepEventType), 6.0));
    EXPECT_EQ(setUpEndsAt(), c.heldSetUp ? 16 : -1) << "a held set-up goes on with its 10 s";
}

INSTANTIATE_TEST_SUITE_P(Cases, GoingOnTest,
                         testing::Values(GoingOnCase{"afterAStop", "Stopped", false},
                                         GoingOnCase{"afterAFailure", "Failed", false},
                                         GoingOnCase{"afterAStopThatHeldASetUp", "Stopped", true}),
                         ParamName<&GoingOnCase::name>());

// The station sets up for its unit from 0 s; at 4 s the set-up has 6 s left.
class SetUpUnderWayTest : public StationSetUpTest {
protected:
    void SetUp() override {
        StationSetUpTest::SetUp();
        carrier().setEnergy(true, true);
        moveInAt(node, 0);
        ASSERT_TRUE(carrier().isSettingUp());
        tickAt(4);
        ASSERT_TRUE(runUntil(4));
    }
    void setEnergyState(const char* state) {
        ASSERT_EQ(Request("EnergyCurrentState").text(state).assign(*node).getErrorNumber(), 0u);
    }
    void runUntilAfterATick(double time) {
        tickAt(time);
        ASSERT_TRUE(runUntil(time));
    }
};

// A set-up held while the station stands stays held while the station goes on in standby or off,
// and goes on once the station is operational again. The station stands from 4 s; it goes on at
// 8 s in standby and is operational from 10 s.
class LowPowerSetUpTest : public SetUpUnderWayTest,
                          public testing::WithParamInterface<const char*> {};

TEST_P(LowPowerSetUpTest, ASetUpHeldInStandbyGoesOnOnlyOnceTheStationIsOperational) {
    setEnergyState("Standby");
    ASSERT_EQ(Request(GetParam()).boolean(true).assign(*node).getErrorNumber(), 0u);
    runUntilAfterATick(8);
    ASSERT_EQ(Request(GetParam()).boolean(false).assign(*node).getErrorNumber(), 0u);
    ASSERT_EQ(carrier().energyState(), StationEnergy::standby);
    EXPECT_TRUE(carrier().hasFlag(MatCarrier::rememberedPrepEnd)) << "still held in standby";
    EXPECT_EQ(pendingEventsOf(&carrier()), 0);

    runUntilAfterATick(10);
    setEnergyState("Operational");
    EXPECT_FALSE(carrier().hasFlag(MatCarrier::rememberedPrepEnd));
    EXPECT_EQ(setUpEndsAt(), 16);
}

INSTANTIATE_TEST_SUITE_P(Interruptions, LowPowerSetUpTest, testing::Values("Stopped", "Failed"));

// The same with a pause from 4 s to 8 s that the station spends and ends in standby. Setting up
// when the pause came, it is made operational again when the pause ends, at once with no
// transition time, and goes on with its set-up then.
TEST_F(LowPowerSetUpTest, ASetUpHeldByAPauseEndingInStandbyGoesOnOnceTheStationIsOperational) {
    carrier().energy()->setPauseState(StationEnergy::pauseEndState, StationEnergy::standby);
    Request("startPause").number(4, TransientObject::kindTime).call(*node);
    runUntilAfterATick(6);
    ASSERT_EQ(carrier().energyState(), StationEnergy::standby);
    EXPECT_TRUE(carrier().hasFlag(MatCarrier::rememberedPrepEnd)) << "held in standby";

    ASSERT_TRUE(runUntil(8));
    ASSERT_FALSE(carrier().shiftLink().inPause());
    EXPECT_EQ(carrier().energyState(), StationEnergy::settingUp);
    EXPECT_FALSE(carrier().hasFlag(MatCarrier::rememberedPrepEnd));
    EXPECT_EQ(setUpEndsAt(), 14);
}

// Resting in standby already when the pause came, the station stays there after it, and its
// set-up held, until it is made operational at 10 s.
TEST_F(LowPowerSetUpTest, ASetUpHeldInStandbyStaysHeldThroughAPauseEndingInStandby) {
    setEnergyState("Standby");
    carrier().energy()->setPauseState(StationEnergy::pauseEndState, StationEnergy::standby);
    Request("startPause").number(4, TransientObject::kindTime).call(*node);
    ASSERT_TRUE(runUntil(8));
    ASSERT_FALSE(carrier().shiftLink().inPause());
    ASSERT_EQ(carrier().energyState(), StationEnergy::standby);
    EXPECT_TRUE(carrier().hasFlag(MatCarrier::rememberedPrepEnd)) << "still held in standby";

    runUntilAfterATick(10);
    setEnergyState("Operational");
    EXPECT_FALSE(carrier().hasFlag(MatCarrier::rememberedPrepEnd));
    EXPECT_EQ(setUpEndsAt(), 16);
}

// A set-up held in standby is no set-up time: the station, sent to standby at 4 s and made
// operational at 8 s, waits meanwhile with its unit, also where a failure from 4 s to 6 s held
// the set-up first.
struct StandbyWaitCase {
    const char* name;
    const char* interruption; // null: none
    double waited;
};

class HeldSetUpStatisticsTest : public SetUpUnderWayTest,
                                public testing::WithParamInterface<StandbyWaitCase> {};

TEST_P(HeldSetUpStatisticsTest, TheStationWaitsWhileItsSetUpIsHeldInStandby) {
    const StandbyWaitCase& c = GetParam();
    setEnergyState("Standby");
    ASSERT_TRUE(carrier().hasFlag(MatCarrier::rememberedPrepEnd));
    if (c.interruption) {
        ASSERT_EQ(Request(c.interruption).boolean(true).assign(*node).getErrorNumber(), 0u);
        runUntilAfterATick(6);
        ASSERT_EQ(Request(c.interruption).boolean(false).assign(*node).getErrorNumber(), 0u);
    }
    runUntilAfterATick(8);
    setEnergyState("Operational");
    const StationStatistics closed = carrier().statistics()->closedAt(8);
    EXPECT_EQ(closed.period(StationStatistics::wait).time, c.waited);
    EXPECT_EQ(closed.period(StationStatistics::setUp).time, 4) << "from 0 s to 4 s";
    EXPECT_EQ(setUpEndsAt(), 14);
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldSetUpStatisticsTest,
                         testing::Values(StandbyWaitCase{"sentToStandby", nullptr, 4},
                                         StandbyWaitCase{"failedInStandby", "Failed", 2}),
                         ParamName<&StandbyWaitCase::name>());

// A held set-up end keeps the time the set-up has left: the station, setting up from 0 s, stands
// from 4 s with 6 s left, which it still has when it goes on at 7 s.
class HeldSetUpTimeTest : public SetUpUnderWayTest,
                          public testing::WithParamInterface<const char*> {};

TEST_P(HeldSetUpTimeTest, AHeldSetUpTellsTheTimeItHasLeft) {
    ASSERT_EQ(Request(GetParam()).boolean(true).assign(*node).getErrorNumber(), 0u);
    ASSERT_TRUE(carrier().hasFlag(MatCarrier::rememberedPrepEnd));
    runUntilAfterATick(7);
    EXPECT_EQ(Request("RemainingSetupTime").call(*node).getNumber(), 6);
    ASSERT_EQ(Request(GetParam()).boolean(false).assign(*node).getErrorNumber(), 0u);
    ASSERT_FALSE(carrier().hasFlag(MatCarrier::rememberedPrepEnd));
    EXPECT_EQ(Request("RemainingSetupTime").call(*node).getNumber(), 6);
}

INSTANTIATE_TEST_SUITE_P(Interruptions, HeldSetUpTimeTest, testing::Values("Stopped", "Failed"));

// A set-up begun without a unit, from 0 s, sets the station up in energy too, so that sending
// it to standby at 4 s holds the set-up until it is operational again at 8 s.
TEST_F(StationSetUpTest, ASetUpBegunWithoutAUnitIsHeldInStandby) {
    carrier().setEnergy(true, true);
    ASSERT_EQ(Request("setupFor").text("Other").call(*node).getErrorNumber(), 0u);
    ASSERT_TRUE(carrier().isSettingUp());
    EXPECT_EQ(carrier().energyState(), StationEnergy::settingUp);
    tickAt(4);
    ASSERT_TRUE(runUntil(4));
    ASSERT_EQ(Request("EnergyCurrentState").text("Standby").assign(*node).getErrorNumber(), 0u);
    EXPECT_TRUE(carrier().hasFlag(MatCarrier::rememberedPrepEnd)) << "held in standby";
    tickAt(8);
    ASSERT_TRUE(runUntil(8));
    ASSERT_EQ(Request("EnergyCurrentState").text("Operational").assign(*node).getErrorNumber(), 0u);
    EXPECT_EQ(setUpEndsAt(), 14);
}

} // namespace
