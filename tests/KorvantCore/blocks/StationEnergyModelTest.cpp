// A place with energy switched on in a running model: a part every 100 s is worked on for 60 s,
// so that the place draws its working power for 60 s of each 100 and its operational power for
// the rest, with the default power inputs of 1 kW and 0.5 kW.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/PlainSingleEntry.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/methods/Formula.h"
#include "KorvantCore/registry/MemberList.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace station_energy_model_test {

// Writes each transition time given, in seconds, to the station.
void setTransitionTimes(NwObj& station,
                        std::initializer_list<std::pair<std::string, double>> times) {
    for (const auto& [member, time] : times)
        ASSERT_EQ(Request(member.c_str())
                      .number(time, TransientObject::kindTime)
                      .assign(station)
                      .getErrorNumber(),
                  0u);
}

class StationEnergyModelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        source = add<NwSource>("Source");
        auto* place = add<Place>("Place");
        auto* drain = add<Drain>("Drain");
        connect(source, place);
        connect(place, drain);
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(100);
        static_cast<SingleCarrier*>(place->getCarrier())->procTime().setConstant(60);
        ASSERT_EQ(Request("EnergyActive").boolean(true).assign(*place).getErrorNumber(), 0u);
    }

    NwObj* place() { return frame->findChild("Place"); }
    NwSource* source = nullptr;
    double number(const char* member) { return Request(member).call(*place()).getNumber(); }

    std::uint32_t assignError(const char* member, const char* text) {
        return Request(member).text(text).assign(*place()).getErrorNumber();
    }

    // The figures at 300 s: working 0-60, 100-160 and 200-260 at the working power (kW).
    void expectFiguresAt300(double workingPower = 1) {
        struct Figure {
            const char* member;
            double value;
        };
        const double working = 180 * workingPower / 3600;
        const double operational = 120 * 0.5 / 3600;
        const Figure figures[] = {
            {"StatEnergyWorkingTime", 180},
            {"StatEnergyOperationalTime", 120},
            {"StatEnergyWorkingConsumption", working},
            {"StatEnergyOperationalConsumption", operational},
            {"StatEnergieGesamtVerbrauch", working + operational},
            {"StatEnergyWorkingConsumptionPortion", working / (working + operational)},
            {"StatEnergyOffTime", 0},
            {"StatEnergyOffConsumptionPortion", 0},
        };
        for (const Figure& figure : figures)
            EXPECT_NEAR(number(figure.member), figure.value, 1e-12) << figure.member;
    }
};

TEST_F(StationEnergyModelTest, ThePlaceDrawsItsWorkingPowerWhileItWorks) {
    run(30);
    EXPECT_DOUBLE_EQ(number("PowerInput"), 1);
    runOn(80);
    EXPECT_DOUBLE_EQ(number("Leistungsaufnahme"), 0.5);
    runOn(300);
    expectFiguresAt300();
}

TEST_F(StationEnergyModelTest, TheModelSavedDuringItsRunGoesOnAsTheUninterruptedRun) {
    const std::vector<std::string> uninterrupted = run(300);
    // Parts numbered from 1 again, as in a fresh model.
    renewPartClass();
    source->path().assignObject(part);
    std::vector<std::string> trace = run(130);
    const std::string during = reload();
    EXPECT_NE(during.find("energy {"), std::string::npos) << during;
    EXPECT_EQ(reload(), during) << "read and written again";
    const std::vector<std::string> rest = runOn(300);
    trace.insert(trace.end(), rest.begin(), rest.end());
    EXPECT_EQ(trace, uninterrupted);
    expectFiguresAt300();
}

TEST_F(StationEnergyModelTest, SettingsGivenAsFormulasAreWrittenAndReadBackAsTheirTexts) {
    ASSERT_EQ(assignError("PowerInputWorking", "2 * 1.5"), 0u);
    ASSERT_EQ(assignError("TransitionTimeOffToOperational", "4 + 6"), 0u);
    const std::vector<std::string> uninterrupted = run(300);
    expectFiguresAt300(3);
    renewPartClass();
    source->path().assignObject(part);
    std::vector<std::string> trace = run(130);
    const std::string during = reload();
    EXPECT_NE(during.find("workingConsumption \"2 * 1.5\""), std::string::npos) << during;
    EXPECT_NE(during.find("offToReady \"4 + 6\""), std::string::npos) << during;
    EXPECT_EQ(reload(), during) << "read and written again";
    EXPECT_STREQ(Request("PowerInputWorking").call(*place()).getString(), "2 * 1.5");
    const std::vector<std::string> rest = runOn(300);
    trace.insert(trace.end(), rest.begin(), rest.end());
    EXPECT_EQ(trace, uninterrupted);
    expectFiguresAt300(3);
}

TEST_F(StationEnergyModelTest, AFormulaPowerInputHoldsTheResultItGaveWhenTheStayBegan) {
    // 1 kW at 0 s, 2 kW at 100 s, 3 kW at 200 s; evaluated at each stay's end it would be
    // 1.6, 2.6 and 3.6 kW.
    ASSERT_EQ(assignError("PowerInputWorking", "1 + EventController.SimTime / 100"), 0u);
    run(130);
    EXPECT_DOUBLE_EQ(number("PowerInput"), 2);
    runOn(300);
    EXPECT_NEAR(number("StatEnergyWorkingConsumption"), 60 * (1 + 2 + 3) / 3600.0, 1e-12);
}

TEST_F(StationEnergyModelTest, ASettingTakesANumberOrAFormulaAndRefusesAnythingElse) {
    struct Case {
        const char* member;
        const char* text; // null: a boolean
        std::uint32_t error;
        const char* readBack; // null: the number 0.5
    };
    const Case cases[] = {
        {"PowerInputOperational", "0.25 * 2", 0, "0.25 * 2"},
        {"PowerInputOperational", "0.25 *", Formula::syntaxErrorMessage, nullptr},
        {"PowerInputOperational", "", Formula::syntaxErrorMessage, nullptr},
        {"PowerInputOperational", nullptr, 8048, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "true");
        ASSERT_EQ(Request(c.member).number(0.5).assign(*place()).getErrorNumber(), 0u);
        Request write(c.member);
        if (c.text)
            write.text(c.text);
        else
            write.boolean(true);
        EXPECT_EQ(write.assign(*place()).getErrorNumber(), c.error);
        Request read(c.member);
        const TransientObject& value = read.call(*place());
        if (c.readBack)
            EXPECT_STREQ(value.getString(), c.readBack);
        else
            EXPECT_DOUBLE_EQ(value.getNumber(), 0.5);
    }
}

// A conveyor line taking the place's settings takes its energy settings without standby.
TEST_F(StationEnergyModelTest, ALineTakingThePlacesSettingsHasNoStandby) {
    auto* line = add<Line>("Line");
    StationEnergy& from = *MatCarrier::carrierOf(place())->energy();
    from.setSetting(StationEnergy::workingPower, 4);
    ASSERT_EQ(from.pauseState(StationEnergy::pauseStartState), StationEnergy::standby);
    ASSERT_GT(from.setting(StationEnergy::standbyPower), 0);
    std::unique_ptr<MemberList> rows = MatCarrier::members.collectVisibleMembers();
    line->copyMemberValuesFrom(place(), *rows, true);
    const StationEnergy* copied = MatCarrier::carrierOf(line)->energy();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->setting(StationEnergy::workingPower), 4);
    EXPECT_EQ(copied->setting(StationEnergy::standbyPower), 0);
    EXPECT_EQ(copied->setting(StationEnergy::setUpPower), 0);
    EXPECT_EQ(copied->setting(StationEnergy::operationalToStandby), 0);
    EXPECT_EQ(copied->pauseState(StationEnergy::pauseStartState), StationEnergy::operational);
    EXPECT_EQ(copied->pauseState(StationEnergy::unplannedStartState), StationEnergy::off)
        << "a state other than standby stays";
}

TEST_F(StationEnergyModelTest, SwitchedOffThePlaceDrawsNothingAndHasNoEnergyFigures) {
    ASSERT_EQ(Request("EnergyActive").boolean(false).assign(*place()).getErrorNumber(), 0u);
    run(100);
    EXPECT_DOUBLE_EQ(number("PowerInput"), 0);
    EXPECT_FALSE(
        TransientObject::isNumberKind(Request("StatEnergyWorkingTime").call(*place()).getKind()));
}

TEST_F(StationEnergyModelTest, OnlyStationsWithEnergySettingsOfferTheEnergyMembers) {
    const std::pair<const char*, bool> stations[] = {
        {"Place", true}, {"Source", false}, {"Drain", false}};
    for (const auto& [name, offered] : stations) {
        SCOPED_TRACE(name);
        NwObj* station = frame->findChild(name);
        std::unique_ptr<MemberList> list = MatCarrier::carrierOf(station)->memberTable();
        for (const char* member : {"EnergyActive", "PowerInput"})
            EXPECT_EQ(list->findByName(member) != nullptr, offered) << member;
        // Without the members the station takes no energy record.
        Request("EnergyActive").boolean(true).assign(*station);
        EXPECT_EQ(MatCarrier::carrierOf(station)->energyOn(), offered);
    }
}

TEST_F(StationEnergyModelTest, ASettingOfTheClassReachesTheDerivedStationsThatFollowIt) {
    auto* placeClass = new Place(nullptr, NwObj::modeDerive);
    placeClass->setName("PlaceClass", 4);
    ASSERT_TRUE(root->adopt(placeClass, false));
    ASSERT_EQ(Request("EnergyActive").boolean(true).assign(*placeClass).getErrorNumber(), 0u);
    NwObj* follows = placeClass->cloneObject(NwObj::modeDerive);
    ModelTest::place(follows, "Follows");
    NwObj* ownValues = placeClass->cloneObject(NwObj::modeDerive);
    ModelTest::place(ownValues, "OwnValues");
    NwObj* grandchild = follows->cloneObject(NwObj::modeDerive);
    ModelTest::place(grandchild, "Grandchild");
    Request("PowerInputWorking").number(3).assign(*ownValues);
    Request("EnergyPausePowerUpEarly").boolean(true).assign(*ownValues);

    Request("PowerInputWorking").number(2).assign(*placeClass);
    Request("EnergyPausePowerUpEarly").boolean(false).assign(*placeClass);
    Request("TransitionTimeOffToOperational")
        .number(30, TransientObject::kindTime)
        .assign(*placeClass);
    struct Expected {
        NwObj* station;
        double working;
        bool early;
        std::int32_t ownership;
    };
    const Expected expected[] = {
        {follows, 2, false, 0}, {grandchild, 2, false, 0}, {ownValues, 3, true, 1}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.station->getName());
        ASSERT_TRUE(MatCarrier::carrierOf(e.station)->energyOn());
        Request working("PowerInputWorking");
        EXPECT_DOUBLE_EQ(working.call(*e.station).getNumber(), e.working);
        EXPECT_EQ(working.access().ownership, e.ownership);
        EXPECT_EQ(Request("EnergyPausePowerUpEarly").call(*e.station).getBoolean(), e.early);
        EXPECT_DOUBLE_EQ(Request("TransitionTimeOffToOperational").call(*e.station).getNumber(),
                         30);
    }
}

TEST_F(StationEnergyModelTest, ADerivedStationFollowsTheFormulaOfItsClassUntilItHasItsOwn) {
    auto* placeClass = new Place(nullptr, NwObj::modeDerive);
    placeClass->setName("PlaceClass", 4);
    ASSERT_TRUE(root->adopt(placeClass, false));
    ASSERT_EQ(Request("EnergyActive").boolean(true).assign(*placeClass).getErrorNumber(), 0u);
    NwObj* follows = placeClass->cloneObject(NwObj::modeDerive);
    ModelTest::place(follows, "Follows");
    ASSERT_EQ(Request("PowerInputWorking").text("2 + 1").assign(*placeClass).getErrorNumber(), 0u);
    Request inherited("PowerInputWorking");
    EXPECT_STREQ(inherited.call(*follows).getString(), "2 + 1");
    EXPECT_EQ(inherited.access().ownership, 0);

    ASSERT_EQ(Request("PowerInputWorking").text("4 * 1").assign(*follows).getErrorNumber(), 0u);
    ASSERT_EQ(Request("PowerInputWorking").number(5).assign(*placeClass).getErrorNumber(), 0u);
    Request own("PowerInputWorking");
    EXPECT_STREQ(own.call(*follows).getString(), "4 * 1") << "its own formula stays";
    EXPECT_EQ(own.access().ownership, 1);
}

// A pause or unplanned time starts in operational, standby or off and ends in one of them or
// goes back to the state before.
TEST_F(StationEnergyModelTest, ThePauseStatesAreReadAndWrittenAsTheEntriesOfTheirLists) {
    struct Case {
        const char* member;
        const char* before;
        const char* written; // null: an integer
        std::uint32_t error;
        const char* after;
    };
    const Case cases[] = {
        {"EnergyPauseStartState", "Standby", "Off", 0, "Off"},
        {"EnergieUngeplantstartzustand", "Off", "Operational", 0, "Operational"},
        {"EnergyPauseStartState", "Off", "Failed", 8634, "Off"},
        {"EnergyUnplannedStartState", "Operational", "PreviousState", 8634, "Operational"},
        // Not a text: refused by the member's type.
        {"EnergyUnplannedStartState", "Operational", nullptr, 8050, "Operational"},
        {"EnergyPauseEndState", "PreviousState", "Off", 0, "Off"},
        {"EnergieUngeplantendezustand", "PreviousState", "Standby", 0, "Standby"},
        {"EnergyPauseEndState", "Off", "PreviousState", 0, "PreviousState"},
        {"EnergyUnplannedEndState", "Standby", "Failed", 8634, "Standby"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        Request before(c.member);
        EXPECT_STREQ(before.call(*place()).getString(), c.before);
        Request write(c.member);
        if (c.written)
            write.text(c.written);
        else
            write.integer(3);
        EXPECT_EQ(write.assign(*place()).getErrorNumber(), c.error);
        Request after(c.member);
        EXPECT_STREQ(after.call(*place()).getString(), c.after);
    }
}

// A conveyor has no standby: its lists of pause states do not offer it, and it has no
// setting of standby or of setting up.
TEST_F(StationEnergyModelTest, AConveyorsPauseStatesOfferNoStandby) {
    auto* line = add<Line>("Conveyor");
    ASSERT_EQ(Request("EnergyActive").boolean(true).assign(*line).getErrorNumber(), 0u);
    for (const char* member : {"EnergyPauseStartState", "EnergyPauseEndState"}) {
        SCOPED_TRACE(member);
        EXPECT_EQ(Request(member).text("Standby").assign(*line).getErrorNumber(), 8634u);
        EXPECT_EQ(Request(member).text("Off").assign(*line).getErrorNumber(), 0u);
        EXPECT_STREQ(Request(member).call(*line).getString(), "Off");
    }
    // Nor has it the settings of standby and of setting up.
    for (const char* member :
         {"PowerInputStandby", "PowerInputSettingUp", "TransitionTimeOffToStandby",
          "TransitionTimeOperationalToStandby"}) {
        SCOPED_TRACE(member);
        EXPECT_EQ(Request(member).call(*line).getErrorNumber(), 8785u);
        EXPECT_EQ(Request(member).number(2).assign(*line).getErrorNumber(), 8785u);
    }
    EXPECT_EQ(Request("PowerInputWorking").number(2).assign(*line).getErrorNumber(), 0u);
}

// The same place powers down for a pause: off is 10 s from operational, operational 20 s from
// off, the pause starts off and ends operational, and the place powers up early.
class StationPauseEnergyTest : public StationEnergyModelTest {
protected:
    void SetUp() override {
        StationEnergyModelTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(
            setTransitionTimes(*place(), {{"TransitionTimeOperationalToOff", 10.0},
                                          {"TransitionTimeOffToOperational", 20.0}}));
        StationEnergy& energy = *carrier().energy();
        energy.setPauseState(StationEnergy::pauseStartState, StationEnergy::off);
        energy.setPauseState(StationEnergy::pauseEndState, StationEnergy::operational);
    }

    // Parts come every 100 s and take 60 s: at 1065 the place is idle, and a pause of 100 s
    // powers it off and up again before the pause ends.
    void expectLongPause() {
        run(1065);
        startPause(100);
        struct Moment {
            double time;
            int operatingState;
            int energyState;
        };
        const Moment longPause[] = {
            {1070, 8, StationEnergy::off},         // powering down, drawing as operational
            {1100, 7, StationEnergy::off},         // paused and off
            {1150, 8, StationEnergy::operational}, // powering up 20 s before the end
            {1170, 4, StationEnergy::working},     // the part made at 1100 entered at 1165
        };
        for (const Moment& moment : longPause) {
            runOn(moment.time);
            SCOPED_TRACE(moment.time);
            EXPECT_EQ(carrier().computeState(true), moment.operatingState);
            EXPECT_EQ(carrier().energyState(), moment.energyState);
        }
        EXPECT_DOUBLE_EQ(carrier().lastIn(), 1165);
        EXPECT_DOUBLE_EQ(number("StatEnergyOffTime"), 70) << "off from 1075 to 1145";
    }

    SingleCarrier& carrier() {
        return static_cast<SingleCarrier&>(*MatCarrier::carrierOf(place()));
    }
    void startPause(double duration) {
        ASSERT_EQ(Request("startPause")
                      .number(duration, TransientObject::kindTime)
                      .call(*place())
                      .getErrorNumber(),
                  0u);
    }
};

TEST_F(StationPauseEnergyTest, ALongPausePowersDownAndUpEarlyAShortOneKeepsThePlaceOperational) {
    expectLongPause();

    // The part made at 1200 entered at 1225 and is worked on until 1285.
    runOn(1265);
    ASSERT_EQ(carrier().energyState(), StationEnergy::working);
    startPause(25);
    EXPECT_EQ(carrier().energyState(), StationEnergy::operational) << "at once";
    EXPECT_FALSE(carrier().isPoweringUpDown()) << "25 s is no time to go off and come back";
    runOn(1289);
    EXPECT_EQ(carrier().energyState(), StationEnergy::operational);
    runOn(1291);
    EXPECT_EQ(carrier().energyState(), StationEnergy::working) << "the work goes on";
    EXPECT_DOUBLE_EQ(number("StatEnergyOffTime"), 70);
}

TEST_F(StationPauseEnergyTest, TransitionTimesGivenAsFormulasAreEvaluatedWhenTheyAreTaken) {
    ASSERT_EQ(assignError("TransitionTimeOperationalToOff", "5 + 5"), 0u);
    ASSERT_EQ(assignError("TransitionTimeOffToOperational", "4 * 5"), 0u);
    expectLongPause();
}

// The same place at a pause of 20 s without early power-up; standby is also 10 s from
// operational, operational 5 s from standby and standby 5 s from off. When the pause ends, the
// place powers up from the state it rested in to the pause's end state, or to operational when
// it worked before the pause.
struct PauseEndCase {
    const char* name;
    double begin; // idle at 1065; at 1030 working on the part made at 1000, with 30 s to go
    std::uint8_t startState;
    std::uint8_t endState;
    std::uint8_t poweringTo; // the energy state while it powers up after the pause
    double working;          // from when it works in its working energy state
    double made;             // the part watched: made at 1000 when working, else at 1100
    double left;             // when that part has left the place
};

class StationPauseEndTest : public StationPauseEnergyTest,
                            public testing::WithParamInterface<PauseEndCase> {
protected:
    void SetUp() override {
        StationPauseEnergyTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(
            setTransitionTimes(*place(), {{"TransitionTimeOperationalToStandby", 10.0},
                                          {"TransitionTimeStandbyToOperational", 5.0},
                                          {"TransitionTimeOffToStandby", 5.0}}));
        StationEnergy& energy = *carrier().energy();
        energy.setPauseState(StationEnergy::pauseStartState, GetParam().startState);
        energy.setPauseState(StationEnergy::pauseEndState, GetParam().endState);
        energy.setPowerUpEarly(StationEnergy::pausePowerUpEarly, false);
    }
};

TEST_P(StationPauseEndTest, ThePlacePowersUpWhenThePauseEnds) {
    const PauseEndCase& c = GetParam();
    run(c.begin);
    startPause(20);
    runOn(c.begin + 19);
    ASSERT_EQ(carrier().computeState(true), 7);
    ASSERT_EQ(carrier().energyState(), c.startState) << "rested through the pause";
    double left = -1;
    const auto runTo = [&](double end) {
        runOn(end, [&] {
            if (left < 0 && controller->absoluteTime() > c.made && carrier().unitCount() == 0)
                left = controller->absoluteTime();
        });
    };
    runTo(c.begin + 21);
    EXPECT_EQ(carrier().computeState(true), 8) << "powering up";
    EXPECT_EQ(carrier().energyState(), c.poweringTo);
    runTo(c.working + 1);
    EXPECT_EQ(carrier().computeState(true), 4);
    EXPECT_EQ(carrier().energyState(), StationEnergy::working);
    runTo(1300);
    EXPECT_DOUBLE_EQ(left, c.left);
}

// Idle, the place powers up to operational in 20 s, or to standby in 5 s and then for the part
// made at 1100 in 5 s more, and works on that part from 1105. Working, it is operational at
// 1055; the part's last 30 s of work went on from 1050, as the pause's end let it go on.
INSTANTIATE_TEST_SUITE_P(
    EndStates, StationPauseEndTest,
    testing::Values(
        PauseEndCase{"OffToOperational", 1065, StationEnergy::off, StationEnergy::operational,
                     StationEnergy::operational, 1105, 1100, 1165},
        PauseEndCase{"OffToStandby", 1065, StationEnergy::off, StationEnergy::standby,
                     StationEnergy::standby, 1105, 1100, 1165},
        PauseEndCase{"WorkingInStandbyTillTheEnd", 1030, StationEnergy::standby,
                     StationEnergy::standby, StationEnergy::operational, 1055, 1000, 1080},
        PauseEndCase{"WorkingBackToThePreviousState", 1030, StationEnergy::standby,
                     StationEnergy::previous, StationEnergy::operational, 1055, 1000, 1080}),
    ParamName<&PauseEndCase::name>());

// The same place resting in standby or powering down when a part comes: standby is 10 s from
// operational and operational 5 s from standby. The part's work waits for the transition and
// takes its whole 60 s after it.
struct PowerUpCase {
    const char* name;
    bool plainMoves;
};

class StationPowerUpTest : public StationEnergyModelTest,
                           public testing::WithParamInterface<PowerUpCase> {
protected:
    void SetUp() override {
        StationEnergyModelTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(
            setTransitionTimes(*place(), {{"TransitionTimeOperationalToStandby", 10.0},
                                          {"TransitionTimeStandbyToOperational", 5.0}}));
        wasPlain = EventCtl::plainMovesEnabled();
        EventCtl::setPlainMovesEnabled(GetParam().plainMoves);
    }
    void TearDown() override {
        EventCtl::setPlainMovesEnabled(wasPlain);
        StationEnergyModelTest::TearDown();
    }
    MatCarrier& carrier() { return *MatCarrier::carrierOf(place()); }
    // Runs on to the time and notes when the place lets the part made at 200 go.
    void runTo(double end) {
        runOn(end, [&] {
            if (left < 0 && controller->absoluteTime() > 200 && carrier().unitCount() == 0)
                left = controller->absoluteTime();
        });
    }

    bool wasPlain = false;
    double left = -1;
};

TEST_P(StationPowerUpTest, APartEnteringInStandbyPowersThePlaceUpBeforeItIsWorkedOn) {
    run(170);
    ASSERT_EQ(assignError("EnergyCurrentState", "Standby"), 0u);
    const std::uint64_t plainBefore = PlainSingleEntry::plainEntries();
    runTo(202);
    if (GetParam().plainMoves) {
        EXPECT_GT(PlainSingleEntry::plainEntries(), plainBefore) << "the entry took the short way";
    }
    EXPECT_EQ(carrier().computeState(true), 8) << "powering up";
    EXPECT_EQ(carrier().energyState(), StationEnergy::operational);
    runTo(206);
    EXPECT_EQ(carrier().computeState(true), 4);
    EXPECT_EQ(carrier().energyState(), StationEnergy::working);
    runTo(300);
    EXPECT_DOUBLE_EQ(left, 265) << "worked on from 205";
    EXPECT_DOUBLE_EQ(number("StatEnergyStandbyTime"), 30);
    EXPECT_DOUBLE_EQ(Request("StatPoweringUpDownTime").call(*place()).getNumber(), 5);
}

TEST_P(StationPowerUpTest, APartEnteringWhileThePlacePowersDownIsWorkedOnOnceTheTransitionEnds) {
    run(195);
    ASSERT_EQ(assignError("EnergyTargetState", "Standby"), 0u);
    ASSERT_TRUE(carrier().isPoweringUpDown());
    runTo(300);
    EXPECT_DOUBLE_EQ(left, 265);
}

INSTANTIATE_TEST_SUITE_P(BothWays, StationPowerUpTest,
                         testing::Values(PowerUpCase{"GeneralWay", false},
                                         PowerUpCase{"ShortWays", true}),
                         ParamName<&PowerUpCase::name>());

// A place resting in standby, or a belt resting off, when the part made at 100 comes: the
// station powers up for it in 5 s (going back down would take 10 s), then works on the part, or
// carries it along its 10 m, for 10 s.
struct PoweringEndCase {
    const char* name;
    bool belt;
    // Sent back to rest at 102 and made operational at once at 104, while it powers up.
    bool madeOperationalAtOnce;
    double left; // when the part has left the station
};

template <class Case>
class PoweringStationTest : public ModelTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        auto* source = add<NwSource>("Source");
        NwObj* station = nullptr;
        if (this->GetParam().belt) {
            station = add<Line>("Station");
            ASSERT_EQ(Request("Length")
                          .number(10, TransientObject::kindLength)
                          .assign(*carrier().getElement())
                          .getErrorNumber(),
                      0u);
        } else {
            station = add<Place>("Station");
            static_cast<SingleCarrier&>(carrier()).procTime().setConstant(10);
        }
        auto* drain = add<Drain>("Drain");
        connect(source, station);
        connect(station, drain);
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(100);
        ASSERT_EQ(Request("EnergyActive").boolean(true).assign(*station).getErrorNumber(), 0u);
        const std::string rest = restingState();
        ASSERT_NO_FATAL_FAILURE(
            setTransitionTimes(*station, {{"TransitionTimeOperationalTo" + rest, 10.0},
                                          {"TransitionTime" + rest + "ToOperational", 5.0}}));
    }

    // A conveyor has no standby.
    const char* restingState() const { return this->GetParam().belt ? "Off" : "Standby"; }
    NwObj* station() { return frame->findChild("Station"); }
    MatCarrier& carrier() { return *MatCarrier::carrierOf(station()); }
    void write(const char* member, const char* state) {
        ASSERT_EQ(Request(member).text(state).assign(*station()).getErrorNumber(), 0u) << member;
    }
    // Runs on to the time and notes when the station lets the part made at 100 go.
    void runTo(double end) {
        runOn(end, [&] {
            if (left < 0 && controller->absoluteTime() > 100 && carrier().unitCount() == 0)
                left = controller->absoluteTime();
        });
    }

    double left = -1;
};

using StationPoweringEndTest = PoweringStationTest<PoweringEndCase>;

TEST_P(StationPoweringEndTest, APartComingWhileTheStationRestsLeavesOnceTheStationWorksAgain) {
    run(50);
    write("EnergyCurrentState", restingState());
    runTo(102);
    ASSERT_TRUE(carrier().isPoweringUpDown()) << "powering up for the part";
    if (GetParam().madeOperationalAtOnce) {
        write("EnergyTargetState", restingState());
        runTo(104);
        write("EnergyCurrentState", "Operational");
        ASSERT_FALSE(carrier().isPoweringUpDown());
    }
    runTo(300);
    EXPECT_DOUBLE_EQ(left, GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Stations, StationPoweringEndTest,
                         testing::Values(PoweringEndCase{"BeltPoweredUp", true, false, 115},
                                         PoweringEndCase{"PlaceAtOnce", false, true, 114},
                                         PoweringEndCase{"BeltAtOnce", true, true, 114}),
                         ParamName<&PoweringEndCase::name>());

// The transition cut short at 102 in other ways than by writing the energy state; where the
// station is held meanwhile, it is held until 150.
enum class Cut { energyOff, failure, stop, pause };

struct PoweringCutCase {
    const char* name;
    bool belt;
    Cut cut;
    double left; // when the part has left the station
};

class StationPoweringCutTest : public PoweringStationTest<PoweringCutCase> {
protected:
    void call(const char* method) {
        ASSERT_EQ(Request(method).call(*station()).getErrorNumber(), 0u) << method;
    }
    void assign(const char* member, bool value) {
        ASSERT_EQ(Request(member).boolean(value).assign(*station()).getErrorNumber(), 0u) << member;
    }
    void cutShort() {
        switch (GetParam().cut) {
        case Cut::energyOff:
            return assign("EnergyActive", false);
        case Cut::failure:
            return call("startFailure");
        case Cut::stop:
            return assign("Stopped", true);
        case Cut::pause:
            return call("startPause");
        }
    }
    void endHold() {
        switch (GetParam().cut) {
        case Cut::energyOff:
            return;
        case Cut::failure:
            return call("endFailure");
        case Cut::stop:
            return assign("Stopped", false);
        case Cut::pause:
            return call("endPause");
        }
    }
};

TEST_P(StationPoweringCutTest, APartComingWhileTheStationRestsLeavesOnceTheStationWorksAgain) {
    run(50);
    write("EnergyCurrentState", restingState());
    runTo(102);
    ASSERT_TRUE(carrier().isPoweringUpDown()) << "powering up for the part";
    cutShort();
    runTo(150);
    endHold();
    runTo(300);
    EXPECT_DOUBLE_EQ(left, GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(
    Stations, StationPoweringCutTest,
    testing::Values(PoweringCutCase{"PlaceEnergyOff", false, Cut::energyOff, 112},
                    PoweringCutCase{"BeltEnergyOff", true, Cut::energyOff, 112},
                    PoweringCutCase{"PlaceFailure", false, Cut::failure, 160},
                    PoweringCutCase{"BeltFailure", true, Cut::failure, 160},
                    PoweringCutCase{"PlaceStop", false, Cut::stop, 160},
                    PoweringCutCase{"BeltStop", true, Cut::stop, 160},
                    PoweringCutCase{"PlacePause", false, Cut::pause, 160},
                    PoweringCutCase{"BeltPause", true, Cut::pause, 160}),
    ParamName<&PoweringCutCase::name>());

// The part made at 0 waits for a set-up of 20 s; sent to standby at 5, the place holds the
// set-up with 15 s to go, and without its energy settings from 10 on it is operational again.
TEST_F(StationEnergyModelTest, ASetUpHeldInStandbyGoesOnOnceTheEnergySettingsAreSwitchedOff) {
    MatCarrier& carrier = *MatCarrier::carrierOf(place());
    carrier.prepTime().setConstant(20);
    run(5);
    ASSERT_EQ(assignError("EnergyCurrentState", "Standby"), 0u);
    runOn(10);
    ASSERT_EQ(Request("EnergyActive").boolean(false).assign(*place()).getErrorNumber(), 0u);
    double left = -1;
    runOn(300, [&] {
        if (left < 0 && carrier.unitCount() == 0)
            left = controller->absoluteTime();
    });
    EXPECT_DOUBLE_EQ(left, 85) << "set up until 25, worked on for 60 s";
}

// A place, or a machine, sets up for 10 s for the part that enters at 0 and works on it for
// 60 s; it is stopped from 4 s to 6 s, resting meanwhile when the case says so. A station that
// goes on operational goes on with its set-up at once; one that rests keeps its set-up held
// until it is made operational at 30 s.
struct HeldSetUpCase {
    const char* name;
    bool machine;
    const char* restingState; // null: the station stays operational
    double left;              // when the part has left the station
};

class HeldSetUpTest : public ModelTest, public testing::WithParamInterface<HeldSetUpCase> {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        auto* source = add<NwSource>("Source");
        station = GetParam().machine ? static_cast<NwObj*>(add<Machine>("Station"))
                                     : static_cast<NwObj*>(add<Place>("Station"));
        auto* drain = add<Drain>("Drain");
        connect(source, station);
        connect(station, drain);
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(100);
        carrier().procTime().setConstant(60);
        carrier().prepTime().setConstant(10);
        ASSERT_EQ(Request("EnergyActive").boolean(true).assign(*station).getErrorNumber(), 0u);
    }
    MatCarrier& carrier() { return *MatCarrier::carrierOf(station); }
    void write(const char* member, const char* state) {
        ASSERT_EQ(Request(member).text(state).assign(*station).getErrorNumber(), 0u) << state;
    }
    void setStopped(bool on) {
        ASSERT_EQ(Request("Stopped").boolean(on).assign(*station).getErrorNumber(), 0u);
    }
    // Runs on to the time and notes when the station lets the part go.
    void runTo(double end) {
        runOn(end, [&] {
            if (left < 0 && controller->absoluteTime() > 0 && carrier().unitCount() == 0)
                left = controller->absoluteTime();
        });
    }

    NwObj* station = nullptr;
    double left = -1;
};

TEST_P(HeldSetUpTest, ASetUpHeldByAStopWaitsForTheStationToBeOperational) {
    const HeldSetUpCase& c = GetParam();
    run(4);
    ASSERT_TRUE(carrier().isSettingUp());
    ASSERT_NO_FATAL_FAILURE(setStopped(true));
    if (c.restingState) {
        ASSERT_NO_FATAL_FAILURE(write("EnergyCurrentState", c.restingState));
    }
    runTo(6);
    ASSERT_NO_FATAL_FAILURE(setStopped(false));
    runTo(30);
    if (c.restingState) {
        EXPECT_TRUE(carrier().isSettingUp());
        EXPECT_TRUE(carrier().hasFlag(MatCarrier::rememberedPrepEnd)) << "held while resting";
        ASSERT_NO_FATAL_FAILURE(write("EnergyCurrentState", "Operational"));
    }
    runTo(150);
    EXPECT_DOUBLE_EQ(left, c.left);
}

INSTANTIATE_TEST_SUITE_P(States, HeldSetUpTest,
                         testing::Values(HeldSetUpCase{"Operational", false, nullptr, 72},
                                         HeldSetUpCase{"Standby", false, "Standby", 96},
                                         HeldSetUpCase{"Off", false, "Off", 96},
                                         HeldSetUpCase{"MachineOperational", true, nullptr, 72},
                                         HeldSetUpCase{"MachineStandby", true, "Standby", 96}),
                         ParamName<&HeldSetUpCase::name>());

// The place fails after each 30 s of its working time, for 5 s; it works on the part from 0 s.
// It is stopped from 10 s to 20 s, resting meanwhile when the case says so. Going on operational
// it fails at 40 s; going on resting it starts none of its failures, and only made operational
// at 30 s does it go on with the 20 s left, failing at 50 s.
struct RestingFailureCase {
    const char* name;
    const char* restingState; // null: the place stays operational
    double fails;
};

class RestingFailureTest : public StationEnergyModelTest,
                           public testing::WithParamInterface<RestingFailureCase> {};

TEST_P(RestingFailureTest, AStationGoingOnAfterAStopInStandbyOrOffStartsNoFailure) {
    const RestingFailureCase& c = GetParam();
    MatCarrier& carrier = *MatCarrier::carrierOf(place());
    Failure& failure = carrier.failures().addDefaultFailure();
    failure.changeMode(Failure::modeOperatingTime);
    failure.interval().setConstant(30);
    failure.duration().setConstant(5);
    double fails = -1;
    const auto watch = [&] {
        if (fails < 0 && carrier.hasFlag(MatCarrier::anyFailed))
            fails = controller->absoluteTime();
    };
    run(10, watch);
    ASSERT_EQ(Request("Stopped").boolean(true).assign(*place()).getErrorNumber(), 0u);
    if (c.restingState) {
        ASSERT_EQ(assignError("EnergyCurrentState", c.restingState), 0u);
    }
    runOn(20, watch);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*place()).getErrorNumber(), 0u);
    runOn(30, watch);
    if (c.restingState) {
        ASSERT_EQ(assignError("EnergyCurrentState", "Operational"), 0u);
    }
    runOn(60, watch);
    EXPECT_EQ(fails, c.fails);
}

INSTANTIATE_TEST_SUITE_P(States, RestingFailureTest,
                         testing::Values(RestingFailureCase{"Operational", nullptr, 40},
                                         RestingFailureCase{"Standby", "Standby", 50},
                                         RestingFailureCase{"Off", "Off", 50}),
                         ParamName<&RestingFailureCase::name>());

} // namespace station_energy_model_test
