#include "KorvantCore/carriers/MatCarrier.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/carriers/MatCarrChangeFunctor.h"
#include "KorvantCore/carriers/MatCarrierMembers.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/Piece.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/carriers/CarrierTestSupport.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Constant {
    explicit Constant(double seconds) { time.setConstant(seconds); }
    DistributedTime time;
};

// Construction

TEST_F(CarrierTest, NewCarrierHasItsDefaults) {
    const std::uint32_t nextSeed = ObjectSeed::seedCounter;
    TestStationCarrier& carrier = carrierOf(station("Machine"));
    EXPECT_EQ(carrier.flags(), 0x4962u);
    EXPECT_EQ(carrier.ownMask(), std::uint32_t{MatCarrier::allOwnBits});
    EXPECT_EQ(carrier.capacity(), -1);
    EXPECT_EQ(carrier.procTime().getValue(), 60);
    EXPECT_TRUE(carrier.procTime().ownsGenerator());
    EXPECT_EQ(carrier.prepTime().getValue(), 0);
    EXPECT_EQ(carrier.relaxTimeMode(), 1);
    EXPECT_EQ(carrier.resourceType(), 1);
    EXPECT_TRUE(carrier.active());
    EXPECT_TRUE(carrier.statisticsOn());
    EXPECT_EQ(carrier.seed(), nextSeed);
    EXPECT_EQ(ObjectSeed::seedCounter, nextSeed + 1);
}

TEST_F(CarrierTest, BareCarrierForReadingHasNoSeedAndNoSettingsOfItsOwn) {
    const std::uint32_t nextSeed = ObjectSeed::seedCounter;
    TestStationCarrier& carrier = carrierOf(station("Machine", NwObj::modeCopy));
    EXPECT_EQ(carrier.seed(), 0u);
    EXPECT_EQ(ObjectSeed::seedCounter, nextSeed);
    EXPECT_EQ(carrier.ownMask(), 0u);
    EXPECT_FALSE(carrier.statisticsOn());
    EXPECT_EQ(carrier.procTime().getValue(), 0);
}

TEST_F(CarrierTest, DerivedStationGetsItsOwnCarrierThatInheritsEverything) {
    TestNode* machine = station("Machine");
    TestStationCarrier& origin = carrierOf(machine);
    std::uint32_t error = 0;
    ASSERT_TRUE(origin.changeCapacity(4, true, error));
    const std::uint32_t nextSeed = ObjectSeed::seedCounter;

    TestNode* drill = derive(machine);
    auto* carrier = dynamic_cast<TestStationCarrier*>(drill->getCarrier());
    ASSERT_NE(carrier, nullptr);
    EXPECT_NE(carrier, &origin);
    EXPECT_EQ(&carrier->node(), drill);
    EXPECT_EQ(carrier->ownMask(), 0u);
    EXPECT_EQ(carrier->capacity(), 4);
    EXPECT_EQ(carrier->flags(), origin.flags());
    EXPECT_FALSE(carrier->procTime().ownsGenerator());
    EXPECT_EQ(carrier->procTime().getGenerator(), origin.procTime().getGenerator());
    EXPECT_EQ(carrier->seed(), nextSeed) << "a mode-0 copy of a station gets a new seed number";
    EXPECT_NE(carrier->seed(), origin.seed());
}

TEST_F(CarrierTest, IndependentCopyOwnsCopiesOfTimesAndControls) {
    TestNode* machine = station("Machine");
    TestStationCarrier& origin = carrierOf(machine);
    PathVar exitControl;
    exitControl.assignText("ExitMethod");
    origin.setControl(MatCarrier::Control::exit, &exitControl, true);

    auto* copy = static_cast<TestNode*>(machine->cloneObject(NwObj::modeNewClass));
    root->adopt(copy, false);
    TestStationCarrier& carrier = carrierOf(copy);
    EXPECT_EQ(carrier.ownMask(), std::uint32_t{MatCarrier::allOwnBits});
    EXPECT_TRUE(carrier.procTime().ownsGenerator());
    EXPECT_NE(carrier.procTime().getGenerator(), origin.procTime().getGenerator());
    EXPECT_EQ(carrier.procTime().getValue(), 60);
    ASSERT_NE(carrier.control(MatCarrier::Control::exit), nullptr);
    EXPECT_NE(carrier.control(MatCarrier::Control::exit),
              origin.control(MatCarrier::Control::exit));
    EXPECT_TRUE(*carrier.control(MatCarrier::Control::exit) == exitControl);
    EXPECT_EQ(carrier.seed(), origin.seed()) << "only mode 0 draws a new number";
}

// The memory count takes in what the carrier holds of its own: a derived station that shares
// its class's time distributions does not count them again.
TEST_F(CarrierTest, MemoryCountsWhatTheCarrierHoldsOfItsOwn) {
    TestNode* machine = station("Machine");
    TestStationCarrier& carrier = carrierOf(machine);
    TestStationCarrier& derived = carrierOf(derive(machine));
    std::size_t generators = 0;
    for (DistributedTime* time :
         {&carrier.procTime(), &carrier.prepTime(), &carrier.relaxTime(), &carrier.cycleTime()})
        generators += time->getGenerator()->memUsage();
    const std::size_t strategies = carrier.exitStrategy() ? carrier.exitStrategy()->memUsage() -
                                                                derived.exitStrategy()->memUsage()
                                                          : 0;
    const std::size_t start = carrier.memUsage();
    EXPECT_EQ(start - derived.memUsage(), generators + strategies);

    carrier.setSetUpAttributeName("Colour", true);
    EXPECT_EQ(carrier.memUsage(), start + 7) << "the name and its end";
    carrier.failures().addDefaultFailure();
    EXPECT_EQ(carrier.memUsage(), start + 7 + sizeof(Failure));
    carrier.setStatistics(false, true);
    EXPECT_EQ(carrier.memUsage(), start + 7 + sizeof(Failure) - sizeof(StationStatistics));
}

// The class is read anew, as from a library, so that its derived stations have not followed
// yet: each takes what it can; a capacity it cannot hold becomes its own, with a line in the
// merge report under one heading for the class.
TEST_F(CarrierTest, DerivedStationsFollowTheirOriginsChangesOrKeepWhatTheyCannotTake) {
    TestNode* machine = station("Machine");
    TestStationCarrier& origin = carrierOf(machine);
    std::vector<TestNode*> derived;
    for (const char* name : {"Drill", "Press", "Punch"}) {
        derived.push_back(derive(machine));
        derived.back()->setName(name, 4);
    }
    carrierOf(derived[1]).capacityLimit = 5;
    carrierOf(derived[2]).capacityLimit = 5;
    const std::int32_t capacity = origin.capacity();
    KeywordTextFile file;
    file.writeText(KeywordTextFile::header("18.0.0") +
                   "\ncapacity 7\njamable True\nprocTime 30 1 1 30\n");
    ObjFileReader& reader = file.read();
    while (*reader.peekKeyword())
        ASSERT_TRUE(origin.readKey(reader)) << reader.peekKeyword();
    MergeReport::reset();

    carrierOf(derived[0]).originChanged(origin, false);
    EXPECT_EQ(carrierOf(derived[0]).capacity(), capacity) << "nothing changed, nothing done";

    for (TestNode* node : derived)
        carrierOf(node).originChanged(origin, true);
    TestStationCarrier& drill = carrierOf(derived[0]);
    EXPECT_EQ(drill.capacity(), 7);
    EXPECT_FALSE(drill.owns(MatCarrier::ownCapacity));
    EXPECT_TRUE(drill.hasFlag(MatCarrier::jamable));
    EXPECT_EQ(drill.procTime().getValue(), 30);
    EXPECT_EQ(drill.procTimeChanges, std::vector<double>{60}) << "told with the old value";
    for (TestNode* node : {derived[1], derived[2]}) {
        EXPECT_EQ(carrierOf(node).capacity(), capacity);
        EXPECT_TRUE(carrierOf(node).owns(MatCarrier::ownCapacity));
        EXPECT_TRUE(carrierOf(node).hasFlag(MatCarrier::jamable)) << "the rest is taken";
    }
    const std::string& report = MergeReport::text();
    EXPECT_EQ(report.find("<H3><font color=#FF0000>Some attributes cannot be inherited:</font>"),
              report.rfind("<H3>"))
        << "one heading for the class:\n"
        << report;
    for (TestNode* node : {derived[1], derived[2]}) {
        const std::string path = node->getPath().value_or("");
        EXPECT_NE(report.find("Inheritance of 'Capacity' was deactivated in <A "
                              "href=\"opendialog:" +
                              path + "\">" + path + "</A><BR>\n"),
                  std::string::npos)
            << report;
    }
    EXPECT_EQ(report.find(derived[0]->getPath().value_or("")), std::string::npos);
    MergeReport::reset();
}

// A station lists the carrier's rows it offers, with the shift link's behind them; a station
// that is not active has no processing or set-up to offer.
TEST_F(CarrierTest, TheStationsMemberListHoldsTheRowsItOffers) {
    TestStationCarrier& carrier = carrierOf(station("Machine"));
    struct Row {
        const char* name;
        bool whileActive;
        bool whileInactive;
    };
    const Row rows[] = {
        {"ProcTime", true, false},
        {"SetupTime", true, false},
        {"SetupAttrName", true, false},
        {"RemainingSetupTime", true, false},
        {"Capacity", true, true},
        {"Accumulating", true, true},
        {"ExitLocked", true, true},
        {"PullCtrl", true, true},
        {"CycleTime", true, true},
        {"ShiftcalendarObject", true, true},
        {"EntranceCtrlBeforeActions", false, false},
    };
    for (bool active : {true, false}) {
        carrier.setActive(active);
        std::unique_ptr<MemberList> list = carrier.memberTable();
        for (const Row& row : rows)
            EXPECT_EQ(list->findByName(row.name) != nullptr,
                      active ? row.whileActive : row.whileInactive)
                << row.name << (active ? " while active" : " while not active");
    }
}

TEST_F(CarrierTest, CarrierOfAUnitInstanceTakesItsClassSeedNumber) {
    auto* unitClass = new Piece(nullptr, NwObj::modeDerive);
    root->adopt(unitClass, false);
    unitClass->setCarrier(
        std::make_unique<TestStationCarrier>(*unitClass, nullptr, NwObj::modeCopy));
    auto* unit = static_cast<Piece*>(unitClass->cloneObject(NwObj::modeDerive));
    root->adopt(unit, false);
    ASSERT_FALSE(unit->isClass());
    auto* carrier = static_cast<MatCarrier*>(unit->getCarrier());
    auto* classCarrier = static_cast<MatCarrier*>(unitClass->getCarrier());
    ASSERT_EQ(carrier->seed(), 0u) << "a unit's carrier keeps its class's number";

    const std::uint32_t nextSeed = ObjectSeed::seedCounter;
    carrier->assignObjectSeed();
    EXPECT_EQ(classCarrier->seed(), nextSeed) << "the class is given its number first";
    EXPECT_EQ(carrier->seed(), nextSeed);
    EXPECT_EQ(ObjectSeed::seedCounter, nextSeed + 1);

    TestStationCarrier& station = carrierOf(this->station("Machine", NwObj::modeCopy));
    station.assignObjectSeed();
    EXPECT_EQ(station.seed(), nextSeed + 1);
}

// Inheritance

TEST_F(CarrierTest, CapacityChangesAreValidated) {
    TestStationCarrier& carrier = carrierOf(station("Machine"));
    std::uint32_t error = 0;
    EXPECT_TRUE(carrier.changeCapacity(3, true, error));
    EXPECT_TRUE(carrier.changeCapacity(-1, true, error));
    EXPECT_EQ(carrier.capacity(), -1);
    EXPECT_EQ(error, 0u);

    carrier.setFlagSetting(MatCarrier::FlagSetting::accumulating, true, true);
    EXPECT_FALSE(carrier.changeCapacity(-2, true, error));
    EXPECT_EQ(error, CommonMessages::negativeValue);
    EXPECT_EQ(carrier.capacity(), -1);
    EXPECT_TRUE(carrier.owns(MatCarrier::ownCapacity));
}

TEST_F(CarrierTest, CapacityReachesInheritingCarriersAndIsRefusedByThem) {
    TestNode* machine = station("Machine");
    TestNode* drill = derive(machine);
    TestNode* ownDrill = derive(machine);
    TestNode* smallDrill = derive(drill);
    std::uint32_t error = 0;
    ASSERT_TRUE(carrierOf(ownDrill).changeCapacity(2, true, error));

    ASSERT_TRUE(carrierOf(machine).changeCapacity(5, true, error));
    EXPECT_EQ(carrierOf(drill).capacity(), 5);
    EXPECT_EQ(carrierOf(smallDrill).capacity(), 5);
    EXPECT_EQ(carrierOf(ownDrill).capacity(), 2);

    carrierOf(smallDrill).capacityLimit = 6;
    EXPECT_FALSE(carrierOf(machine).changeCapacity(7, true, error));
    EXPECT_EQ(error, 1u) << "the grand-derived carrier refused";
    EXPECT_EQ(carrierOf(machine).capacity(), 5);
    EXPECT_EQ(carrierOf(drill).capacity(), 5);

    // Back to inherited re-reads the origin's value.
    ASSERT_TRUE(carrierOf(ownDrill).changeCapacity(9, false, error));
    EXPECT_EQ(carrierOf(ownDrill).capacity(), 5);
    EXPECT_FALSE(carrierOf(ownDrill).owns(MatCarrier::ownCapacity));
}

TEST_F(CarrierTest, WithoutAnOriginCarrierAnInheritedSettingBecomesOwn) {
    TestStationCarrier& carrier = carrierOf(station("Machine"));
    std::uint32_t error = 0;
    ASSERT_TRUE(carrier.changeCapacity(3, false, error));
    EXPECT_EQ(carrier.capacity(), 3);
    EXPECT_TRUE(carrier.owns(MatCarrier::ownCapacity));
}

TEST_F(CarrierTest, FlagSettingsPropagateDepthFirstAndStopAtOwnValues) {
    TestNode* machine = station("Machine");
    TestNode* drill = derive(machine);
    TestNode* ownDrill = derive(machine);
    TestNode* smallDrill = derive(drill);
    using Setting = MatCarrier::FlagSetting;
    ASSERT_TRUE(carrierOf(ownDrill).setFlagSetting(Setting::exitLocked, false, true));

    ASSERT_TRUE(carrierOf(machine).setFlagSetting(Setting::exitLocked, true, true));
    EXPECT_TRUE(carrierOf(drill).flagSetting(Setting::exitLocked));
    EXPECT_TRUE(carrierOf(smallDrill).flagSetting(Setting::exitLocked));
    EXPECT_FALSE(carrierOf(ownDrill).flagSetting(Setting::exitLocked));
    EXPECT_FALSE(carrierOf(drill).owns(MatCarrier::ownExitLocked));

    // Both triggers before the entry share one own-bit.
    ASSERT_TRUE(carrierOf(drill).setFlagSetting(Setting::beforeActionsTrigger, true, true));
    EXPECT_TRUE(carrierOf(drill).owns(MatCarrier::ownEntryBegin));
    EXPECT_TRUE(carrierOf(smallDrill).hasFlag(MatCarrier::beforeAction));
    EXPECT_FALSE(carrierOf(machine).hasFlag(MatCarrier::beforeAction));
}

TEST_F(CarrierTest, InheritedControlsShareTheOriginsPathAndClearWithIt) {
    TestNode* machine = station("Machine");
    TestNode* drill = derive(machine);
    PathVar entry;
    entry.assignText("Entry");
    carrierOf(machine).setControl(MatCarrier::Control::entry, &entry, true);
    EXPECT_EQ(carrierOf(drill).control(MatCarrier::Control::entry),
              carrierOf(machine).control(MatCarrier::Control::entry));

    PathVar none;
    carrierOf(machine).setControl(MatCarrier::Control::entry, &none, true);
    EXPECT_EQ(carrierOf(machine).control(MatCarrier::Control::entry), nullptr);
    EXPECT_EQ(carrierOf(drill).control(MatCarrier::Control::entry), nullptr);
}

// Times

TEST_F(CarrierTest, NewProcessingTimeReachesInheritingCarriersAndStopsAtOwnTimes) {
    TestNode* machine = station("Machine");
    TestNode* drill = derive(machine);
    TestNode* ownDrill = derive(machine);
    TestNode* smallDrill = derive(drill);
    TestNode* belowOwn = derive(ownDrill);
    std::uint32_t error = 0;
    const auto& functor = MatCarrChangeFunctor::procTime;
    ASSERT_TRUE(functor.apply(carrierOf(ownDrill), Constant(7).time, true, error));
    EXPECT_EQ(carrierOf(belowOwn).procTimeChanges, (std::vector<double>{60}));
    carrierOf(belowOwn).procTimeChanges.clear();

    ASSERT_TRUE(functor.apply(carrierOf(machine), Constant(30).time, true, error));
    EXPECT_EQ(carrierOf(machine).procTime().getValue(), 30);
    EXPECT_EQ(carrierOf(drill).procTime().getValue(), 30);
    EXPECT_EQ(carrierOf(smallDrill).procTime().getValue(), 30);
    EXPECT_EQ(carrierOf(ownDrill).procTime().getValue(), 7);
    EXPECT_EQ(carrierOf(belowOwn).procTime().getValue(), 7);
    EXPECT_EQ(carrierOf(smallDrill).procTimeChanges, (std::vector<double>{60}));
    EXPECT_TRUE(carrierOf(belowOwn).procTimeChanges.empty());
}

TEST_F(CarrierTest, SameDistributionChangesNothingAndCallsNoHook) {
    TestStationCarrier& carrier = carrierOf(station("Machine"));
    DistributedTime uniform;
    ASSERT_EQ(uniform.setKindAndParameters(2, "5, 10"), 0);
    std::uint32_t error = 0;
    ASSERT_TRUE(MatCarrChangeFunctor::procTime.apply(carrier, uniform, true, error));
    const TimeGenerator* generator = carrier.procTime().getGenerator();
    carrier.procTimeChanges.clear();

    DistributedTime same;
    ASSERT_EQ(same.setKindAndParameters(2, "5, 10"), 0);
    ASSERT_TRUE(MatCarrChangeFunctor::procTime.apply(carrier, same, true, error));
    EXPECT_EQ(carrier.procTime().getGenerator(), generator);
    EXPECT_TRUE(carrier.procTimeChanges.empty());
}

TEST_F(CarrierTest, RefusedTimeChangeKeepsTheTime) {
    TestNode* machine = station("Machine");
    // The recovery time is refused for the carrier of a moving unit.
    auto* vehicle = new Piece(nullptr, NwObj::modeDerive);
    root->adopt(vehicle, false);
    vehicle->setCarrier(
        std::make_unique<TestStationCarrier>(*vehicle, nullptr, NwObj::modeNewClass));
    auto& carrier = static_cast<TestStationCarrier&>(*vehicle->getCarrier());
    std::uint32_t error = 0;
    EXPECT_FALSE(MatCarrChangeFunctor::relaxTime.apply(carrier, Constant(5).time, true, error));
    EXPECT_EQ(carrier.relaxTime().getValue(), 0);
    EXPECT_EQ(MatCarrChangeFunctor::relaxTime.failureMessage(), 8694u);
    EXPECT_TRUE(
        MatCarrChangeFunctor::relaxTime.apply(carrierOf(machine), Constant(5).time, true, error));
}

TEST_F(CarrierTest, ProcessingTimeForAUnit) {
    TestStationCarrier& carrier = carrierOf(station("Machine"));
    auto* unit = new Piece(nullptr, NwObj::modeDerive);
    root->adopt(unit, false);

    unit->setRemainingTime(0);
    EXPECT_EQ(carrier.procTimeFor(*unit), 0) << "a remaining time of 0 is used, not a draw";
    unit->setRemainingTime(-1);

    unit->setRememberedSpeedTime(12);
    EXPECT_EQ(carrier.procTimeFor(*unit), 12);
    EXPECT_EQ(unit->rememberedSpeedTime(), -1) << "used once";
    EXPECT_EQ(carrier.procTimeFor(*unit), 60);

    DistributedTime negative;
    ASSERT_EQ(negative.setKindAndParameters(2, "-20, -10"), 0);
    std::uint32_t error = 0;
    ASSERT_TRUE(MatCarrChangeFunctor::procTime.apply(carrier, negative, true, error));
    console.output.clear();
    EXPECT_EQ(carrier.procTimeFor(*unit), 0);
    EXPECT_EQ(carrier.procTime().getValue(), 0);
    EXPECT_NE(console.output.find("A time specified has become negative."), std::string::npos)
        << console.output;
}

TEST_F(CarrierTest, SetUpUnitReadsEmptyOnceTheUnitIsDeleted) {
    TestStationCarrier& carrier = carrierOf(station("Machine"));
    auto* unit = new Piece(nullptr, NwObj::modeDerive);
    root->adopt(unit, false);
    carrier.setSetUpUnit(unit);
    EXPECT_EQ(carrier.setUpUnit(), unit);
    unit->deleteObject();
    EXPECT_EQ(carrier.setUpUnit(), nullptr);
}

// States

TEST_F(CarrierTest, InterruptedWhenPausedFailedOrStopped) {
    TestStationCarrier& carrier = carrierOf(station("Machine"));
    EXPECT_FALSE(carrier.isInterrupted());
    carrier.shiftLink().setPause(true);
    EXPECT_TRUE(carrier.isInterrupted());
    carrier.shiftLink().setPause(false);
    carrier.setRunFlag(MatCarrier::anyFailed, true);
    EXPECT_TRUE(carrier.isInterrupted());
    carrier.setRunFlag(MatCarrier::anyFailed, false);
    carrier.setStopCount(1);
    EXPECT_TRUE(carrier.isInterrupted());
    carrier.setStopCount(0);
    carrier.setRunFlag(MatCarrier::poweringUpDown, true);
    EXPECT_FALSE(carrier.isInterrupted());
    EXPECT_TRUE(carrier.isHalted());
}

// Failures

TEST_F(CarrierTest, FailureProfilesAreCopiedWithTheCarrier) {
    TestNode* machine = station("Machine");
    TestStationCarrier& origin = carrierOf(machine);
    origin.failures().addNamedFailure("Breakdown");
    origin.failures().at(0).changeMode(Failure::modeAvailableTime);

    TestStationCarrier& derived = carrierOf(derive(machine));
    ASSERT_EQ(derived.failures().count(), 1);
    EXPECT_STREQ(derived.failures().at(0).name(), "Breakdown");
    EXPECT_EQ(derived.failures().at(0).ownFlags(), 0) << "a derived profile follows the origin's";
    EXPECT_EQ(derived.originFailureManager(), &origin.failures());
    std::vector<FailureManager*> managers;
    origin.collectDerivedManagers(managers);
    EXPECT_EQ(managers, std::vector<FailureManager*>{&derived.failures()});

    TestNode* copy = static_cast<TestNode*>(machine->cloneObject(NwObj::modeNewClass));
    root->adopt(copy, false);
    ASSERT_EQ(carrierOf(copy).failures().count(), 1);
    EXPECT_EQ(carrierOf(copy).failures().at(0).ownFlags(), Failure::ownAll);
    EXPECT_EQ(carrierOf(copy).failures().at(0).mode(), Failure::modeAvailableTime);

    EXPECT_EQ(carrierOf(station("Bare", NwObj::modeCopy)).failures().count(), 0);
}

TEST_F(CarrierTest, AStationsProfilesDrawFromItsSeedAndTakeLoadedFailureEvents) {
    TestNode* machine = station("Machine", NwObj::modeCopy);
    TestStationCarrier& carrier = carrierOf(machine);
    carrier.failures().addNamedFailure("Breakdown");
    carrier.failures().addNamedFailure("Jam");
    carrier.assignObjectSeed();
    for (std::int32_t k = 0; k < 2; ++k) {
        RandomStream expected;
        expected.seedFromNumbers(carrier.seed(), k, 0);
        EXPECT_EQ(carrier.failures().at(k).stream().packed(), expected.packed());
    }
    // A failure event read without its profile is addressed to the station's node.
    EventRecord* record = (new EventRecord)->init(10, eventFailureEnds, *machine, machine);
    FailureManager::assignFailureToLoadedEvent(*record);
    EXPECT_EQ(record->parameter.pointer, &carrier.failures().at(0));
    carrier.failures().at(0).forgetEvent();
    record->release();
}

TEST_F(CarrierTest, FailedStateInterruptsTheStation) {
    TestStationCarrier& carrier = carrierOf(station("Machine"));
    EXPECT_FALSE(carrier.failures().modesRestricted()) << "failures may count operating time";
    carrier.failures().beginFailedState(nullptr, nullptr);
    EXPECT_TRUE(carrier.hasFlag(MatCarrier::anyFailed));
    EXPECT_TRUE(carrier.isInterrupted());
    carrier.failures().endFailedState(nullptr, nullptr, false);
    EXPECT_FALSE(carrier.isInterrupted());
}

TEST_F(CarrierTest, SwitchingFailuresOffReachesTheFailureList) {
    TestNode* machine = station("Machine");
    TestNode* drill = derive(machine);
    ASSERT_TRUE(
        carrierOf(machine).setFlagSetting(MatCarrier::FlagSetting::failuresEnabled, false, true));
    EXPECT_FALSE(carrierOf(machine).failures().failureActive());
    EXPECT_FALSE(carrierOf(drill).hasFlag(MatCarrier::failureActive));
    EXPECT_FALSE(carrierOf(drill).failures().failureActive());
    ASSERT_TRUE(
        carrierOf(machine).setFlagSetting(MatCarrier::FlagSetting::failuresEnabled, true, true));
    EXPECT_TRUE(carrierOf(drill).failures().failureActive());
}

// Members

TEST_F(CarrierTest, StationMembersAnswerInBothLanguagesAndLeaveFailuresToTheirList) {
    struct Case {
        const char* name;
        std::int32_t id;
    };
    const Case cases[] = {
        {"Capacity", MatCarrierMember::capacity},
        {"Kapazität", MatCarrierMember::capacity},
        {"Kapazitaet", MatCarrierMember::capacity},
        {"ExitLocked", MatCarrierMember::exitLocked},
        {"StatWaitingPortion", MatCarrierMember::statWaitingPortion},
        {"StatStoerungsZeit", MatCarrierMember::statFailTime},
        {"waitingPercentage", MatCarrierMember::statWaitingPortion},
        {"StatBlockingExpMu", MatCarrierMember::statBlockingExpMu},
        {"FailureActive", 0},
        {"Failures", 0},
    };
    for (const Case& c : cases) {
        ZYQ_TableString name(c.name);
        const MemberRow* row = MatCarrier::members.find(name.getEntry());
        EXPECT_EQ(row ? row->id : 0, c.id) << c.name;
    }
    ZYQ_TableString capacity("Capacity");
    EXPECT_EQ(MatCarrier::members.memberKind(capacity.getEntry()), memberObservable);
}

// Set-up

TEST_F(CarrierTest, SetUpTimeIsDrawnOnlyWhenTheUnitNeedsASetUp) {
    TestStationCarrier& carrier = carrierOf(station("Machine"));
    auto* unit = new Piece(nullptr, NwObj::modeDerive);
    root->adopt(unit, false);
    unit->setName("Part", 4);
    std::uint32_t error = 0;

    EXPECT_EQ(carrier.setUpTimeFor(unit), 0) << "a set-up time of constant 0 needs none";
    ASSERT_TRUE(MatCarrChangeFunctor::prepTime.apply(carrier, Constant(5).time, true, error));
    EXPECT_EQ(carrier.setUpTimeFor(nullptr), 0);
    EXPECT_EQ(carrier.setUpTimeFor(unit), 5) << "set up for nothing yet";

    carrier.setSetUpType("Part");
    EXPECT_EQ(carrier.setUpTimeFor(unit), 0) << "already set up for the unit's name";

    carrier.setSetUpAttributeName("Colour", true);
    console.output.clear();
    EXPECT_EQ(carrier.setUpTimeFor(unit), 0);
    EXPECT_NE(console.output.find("Colour"), std::string::npos) << console.output;

    unit->insertAttribute(unit->newAttribute("Colour", FreeAttr::typeString), -1);
    TransientObject red;
    red.setString("red");
    ASSERT_TRUE(unit->findAttribute(ZYQ_TableString("Colour").getEntry())->setValue(red));
    EXPECT_EQ(carrier.setUpTimeFor(unit), 5) << "the attribute gives the type";

    ASSERT_TRUE(carrier.setFlagSetting(MatCarrier::FlagSetting::setUpForType, false, true));
    EXPECT_EQ(carrier.setUpTimeFor(unit), 0) << "the type changes without a set-up";
    EXPECT_EQ(carrier.setUpType(), "red");
}

TEST_F(CarrierTest, SetUpAttributeNameIsSharedWithDerivedStations) {
    TestNode* machine = station("Machine");
    TestNode* drill = derive(machine);
    carrierOf(machine).setSetUpAttributeName("Colour", true);
    EXPECT_STREQ(carrierOf(drill).setUpAttributeName(), "Colour");
    carrierOf(drill).setSetUpAttributeName("Size", true);
    carrierOf(machine).setSetUpAttributeName("Shape", true);
    EXPECT_STREQ(carrierOf(drill).setUpAttributeName(), "Size");
    carrierOf(drill).setSetUpAttributeName(nullptr, false);
    EXPECT_STREQ(carrierOf(drill).setUpAttributeName(), "Shape");
}

TEST_F(CarrierTest, SetUpAfterPartsAndEnergyFollowTheOriginUntilSetHere) {
    TestNode* machine = station("Machine");
    TestNode* drill = derive(machine);
    TestNode* smallDrill = derive(drill);
    carrierOf(machine).setSetUpAfterParts(5, true);
    carrierOf(machine).setEnergy(true, true);
    EXPECT_EQ(carrierOf(smallDrill).setUpAfterParts(), 5);
    EXPECT_TRUE(carrierOf(smallDrill).energyOn());

    carrierOf(drill).setSetUpAfterParts(2, true);
    carrierOf(machine).setSetUpAfterParts(7, true);
    carrierOf(machine).setEnergy(false, true);
    EXPECT_EQ(carrierOf(drill).setUpAfterParts(), 2);
    EXPECT_EQ(carrierOf(smallDrill).setUpAfterParts(), 2) << "follows its own origin";
    EXPECT_FALSE(carrierOf(smallDrill).energyOn());

    carrierOf(drill).setSetUpAfterParts(0, false);
    EXPECT_EQ(carrierOf(smallDrill).setUpAfterParts(), 7);
    EXPECT_FALSE(carrierOf(drill).owns(MatCarrier::ownNPartsSetUp));
}

// Locks

class CarrierLockTest : public CarrierTest {
protected:
    void SetUp() override {
        CarrierTest::SetUp();
        machine = station("Machine");
        unit = new Piece(nullptr, NwObj::modeDerive);
        root->adopt(unit, false);
        second = new Piece(nullptr, NwObj::modeDerive);
        root->adopt(second, false);
        controller = new EventCtl(0);
        root->adopt(controller, false);
        controller->init();
        while (executeNextCommand()) {
        }
        ASSERT_TRUE(controller->isInitialized());
    }
    bool hasMoveStep(MatToken* of) const {
        return of->pendingEvent() && of->pendingEvent()->type == MatToken::moveStepEventType;
    }

    TestNode* machine = nullptr;
    EventCtl* controller = nullptr;
    Piece* unit = nullptr;
    Piece* second = nullptr;
};

TEST_F(CarrierLockTest, UnlockingTheExitStartsTheUnitsStoppedThere) {
    TestStationCarrier& carrier = carrierOf(machine);
    TestStationCarrier& derived = carrierOf(derive(machine));
    ASSERT_TRUE(carrier.setFlagSetting(MatCarrier::FlagSetting::exitLocked, true, true));
    carrier.addBlockedUnit(unit);
    derived.addBlockedUnit(second);
    carrier.wakeBlockedUnits(*controller);
    EXPECT_FALSE(hasMoveStep(unit)) << "the exit is still locked";

    ASSERT_TRUE(carrier.setFlagSetting(MatCarrier::FlagSetting::exitLocked, false, true));
    EXPECT_TRUE(hasMoveStep(unit));
    EXPECT_TRUE(hasMoveStep(second)) << "the derived station unlocks too";
    EXPECT_TRUE(carrier.exitBlockedUnits().empty());
}

TEST_F(CarrierLockTest, UnlockingTheEntranceWakesTheFirstRegisteredUnit) {
    TestStationCarrier& carrier = carrierOf(machine);
    ASSERT_TRUE(carrier.setFlagSetting(MatCarrier::FlagSetting::entranceLocked, true, true));
    unit->registerWith(carrier, 0);
    EXPECT_FALSE(hasMoveStep(unit));
    ASSERT_TRUE(carrier.setFlagSetting(MatCarrier::FlagSetting::entranceLocked, false, true));
    ASSERT_TRUE(hasMoveStep(unit));
    EXPECT_EQ(unit->pendingEvent()->sender->getOLObject(), machine);
}

TEST_F(CarrierLockTest, InterruptedStationKeepsItsExitBlockingList) {
    TestStationCarrier& carrier = carrierOf(machine);
    carrier.addBlockedUnit(unit);
    carrier.setStopCount(1);
    carrier.wakeBlockedUnits(*controller);
    EXPECT_FALSE(hasMoveStep(unit));
    carrier.setStopCount(0);
    carrier.wakeBlockedUnits(*controller);
    EXPECT_TRUE(hasMoveStep(unit));
}

// Controls

TEST_F(CarrierTest, EntranceControlIsQueuedWithTheStationAsItsObject) {
    TestNode* machine = station("Machine");
    TestStationCarrier& carrier = carrierOf(machine);
    EXPECT_FALSE(carrier.callEntranceControl(nullptr));
    method(root, "Entry");
    PathVar entry;
    entry.assignText("Entry");
    carrier.setControl(MatCarrier::Control::entry, &entry, true);
    EXPECT_TRUE(carrier.callEntranceControl(nullptr));
    EXPECT_EQ(queuedCalls(), std::vector<std::string>{"Entry(Machine)"});

    PathVar missing;
    missing.assignText("NoSuchMethod");
    carrier.setControl(MatCarrier::Control::entry, &missing, true);
    console.output.clear();
    EXPECT_FALSE(carrier.callEntranceControl(nullptr));
    EXPECT_NE(console.output.find("entrance control"), std::string::npos) << console.output;
}

TEST_F(CarrierTest, ExitControlGetsTheUnitAndItsArgumentOnlyWhenItTakesOne) {
    TestNode* machine = station("Machine");
    TestStationCarrier& carrier = carrierOf(machine);
    auto* unit = new Piece(nullptr, NwObj::modeDerive);
    root->adopt(unit, false);
    EXPECT_FALSE(carrier.callExitControl(unit, nullptr)) << "no control";

    method(root, "Plain");
    method(root, "WithArgument", {FreeAttr::typeObject});
    PathVar plain;
    plain.assignText("Plain");
    PathVar withArgument;
    withArgument.assignText("WithArgument");
    struct Case {
        PathVar* control;
        TolvaneObject* argument;
        std::size_t arguments;
    };
    for (const Case& c : {Case{&plain, machine, 0}, Case{&withArgument, machine, 1},
                          Case{&withArgument, nullptr, 1}}) {
        carrier.setControl(MatCarrier::Control::exit, c.control, true);
        EXPECT_TRUE(carrier.callExitControl(unit, c.argument));
        ASSERT_EQ(Interpreter::pendingCount(), 1u);
        CallFrame* call = Interpreter::pendingAt(0);
        EXPECT_EQ(call->self(), machine);
        EXPECT_EQ(call->trigger(), unit);
        ASSERT_EQ(call->arguments().size(), c.arguments);
        if (c.arguments) {
            EXPECT_EQ(call->arguments()[0]->getObjectIfObject(), c.argument);
        }
        answerQueuedCalls(true);
    }

    // A move-step event addressed to the station runs the control without a unit.
    carrier.setControl(MatCarrier::Control::exit, &plain, true);
    EventCtl controller(0);
    EventRecord* record =
        (new EventRecord)->init(0, MatToken::moveStepEventType, *machine, nullptr);
    machine->onEvent(*record, controller);
    record->release();
    EXPECT_EQ(queuedCalls(), std::vector<std::string>{"Plain(Machine)"});
    EXPECT_EQ(Interpreter::pendingAt(0)->trigger(), nullptr);
}

} // namespace
