// A source making parts straight into a drain takes the short ways of a plain part, onto the
// source's place and from there into the drain, for every part while plain moves are on, and
// runs exactly as the general way does in every setting: the same trace, statistics, states
// and icons. Settings that a plain move cannot see send the move the general way.
#include "KorvantCore/elements/SourceDrainPass.h"

#include "KorvantBase/Object.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/RandomTimeHolder.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/carriers/PlainSingleEntry.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/elements/PE_Drain.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/units/DrainTypeStatistics.h"
#include "KorvantCore/units/PlainMove.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Watches one member of one subject until the subject first tells it of the member.
class LeavingObserver : public Object {
public:
    void NotifyObserver(std::uint64_t token, SubjectMessage, const ZYQ_TableString*) override {
        if (TolvaneObject* watched = std::exchange(subject_, nullptr))
            watched->removeObserver(this, token);
    }
    void watch(TolvaneObject& subject, const char* member) {
        ZYQ_TableString name(member);
        std::uint64_t entry = 0;
        subject_ = subject.addObserver(entry, this, name.getEntry());
        ASSERT_EQ(subject_, &subject);
    }

private:
    TolvaneObject* subject_ = nullptr;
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

    static SingleCarrier& stationOf(Node* node) {
        return static_cast<SingleCarrier&>(*node->getCarrier());
    }

    struct ShortWays {
        std::uint64_t creations = 0;
        std::uint64_t moves = 0;
        // The drain's entries booked in one pass.
        std::uint64_t plainEntries = 0;
        // The drain's bookings of a part's entry and exit in one step.
        std::uint64_t instantWorks = 0;
        // The source's bookings of a part's entry and exit in one step.
        std::uint64_t instantExits = 0;
        // Of the drain's one-step bookings, those that booked the part's removal too.
        std::uint64_t removalsInPass = 0;
        // Of the source's, those that booked the part's removal too.
        std::uint64_t removalsInExit = 0;
    };
    // Runs the model to 60 s both ways, the queued controls between the events; the parts that
    // took the short ways, which only the plain run takes.
    ShortWays shortWaysRunningBothWays() {
        return shortWaysRunningBothWays(60, [] { Interpreter::runPending(); });
    }
    ShortWays shortWaysRunningBothWays(double end, const std::function<void()>& watch,
                                       const std::function<void()>& start = {}) {
        const ShortWays before{SourceDrainPass::creations(),     PlainMove::singleMoves(),
                               PlainSingleEntry::plainEntries(), PlainSingleEntry::instantPasses(),
                               SourceDrainPass::instantExits(),  PlainSingleEntry::removalsInPass(),
                               SourceDrainPass::removalsInExit()};
        runBothWays(end, watch, start);
        return {SourceDrainPass::creations() - before.creations,
                PlainMove::singleMoves() - before.moves,
                PlainSingleEntry::plainEntries() - before.plainEntries,
                PlainSingleEntry::instantPasses() - before.instantWorks,
                SourceDrainPass::instantExits() - before.instantExits,
                PlainSingleEntry::removalsInPass() - before.removalsInPass,
                SourceDrainPass::removalsInExit() - before.removalsInExit};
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

    // What the source's statistics and state members tell now.
    std::vector<double> members() {
        return membersOf(*source,
                         {"StatWaitingPortion", "StatWaitingCount", "StatWaitingTime",
                          "StatWaitingMu", "StatWaitingDelta", "StatBlockingPortion",
                          "StatBlockingCount", "StatBlockingTime", "StatBlockingMu",
                          "StatBlockingDelta", "ResWaiting", "ResBlocked", "StatEmptyCount",
                          "StatEmptyTime", "StatNumIn", "StatNumOut", "StatMaxNumMU"});
    }
    // What the drain's tell now: it waits, and works on each part for no time.
    std::vector<double> drainMembers() {
        return membersOf(*drain, {"StatWaitingCount", "StatWaitingTime", "StatWorkingCount",
                                  "StatWorkingTime", "StatEmptyCount", "StatEmptyTime", "StatNumIn",
                                  "StatNumOut", "StatMaxNumMU", "ResWaiting", "ResWorking"});
    }
    std::vector<double> membersOf(NwObj& node, std::initializer_list<const char*> names) {
        std::vector<double> figures;
        for (const char* name : names) {
            NwObjRequest read(name);
            EXPECT_TRUE(read.call(node)) << name;
            figures.push_back(read.result().getKind() == TransientObject::kindBoolean
                                  ? read.result().getBoolean()
                                  : read.result().getNumber());
        }
        return figures;
    }

    // A second drain after the source, which sends its parts to each in turn.
    void addSecondDrain() { connect(source, add<Drain>("Second")); }
    // The class of the parts the source makes.
    MatToken& partClass() { return *part; }

    // Watches the member of the subject, and stops watching at once.
    void watchAndLeave(TolvaneObject& subject, const char* member) {
        ASSERT_EQ(observer.watch(subject, member), &subject);
        subject.removeObserver(&observer, 0);
    }

    NwSource* source = nullptr;
    Drain* drain = nullptr;
    NwObj* counted = nullptr;
    // It outlives the model, which tells it when it goes.
    RecordingObserver observer;
    // Stops watching as the first notice comes.
    LeavingObserver leaving;
};

TEST_F(SourceDrainPassTest, EveryPartTakesTheShortWaysOnlyWhilePlainMovesAreOn) {
    const ShortWays taken = shortWaysRunningBothWays();
    ASSERT_EQ(source->createdCount(), 30) << "a part every 2 s from 0 s, the last at 58 s";
    // None in the general run, every part in the plain one.
    EXPECT_EQ(taken.creations, 30u);
    EXPECT_EQ(taken.moves, 30u);
    EXPECT_EQ(taken.plainEntries, 30u);
    EXPECT_EQ(taken.instantWorks, 30u);
    EXPECT_EQ(taken.instantExits, 30u);
    EXPECT_EQ(taken.removalsInExit, 30u);
}

// Only parts take the short way onto the source's place: a transporter tells its motion to its
// own rules (its battery) as it comes to rest there, and runs the general way, alike both ways.
TEST_F(SourceDrainPassTest, TransportersMadeTakeTheGeneralWayOntoThePlace) {
    auto* transporterClass = new Vehicle(nullptr, NwObj::modeNewClass);
    transporterClass->setName("Transporter", 4);
    ASSERT_TRUE(NwObjFolder::rootFolder()->adopt(transporterClass, false));
    source->path().assignObject(transporterClass);
    const ShortWays taken = shortWaysRunningBothWays();
    ASSERT_GT(source->createdCount(), 0);
    EXPECT_EQ(taken.creations, 0u);
}

// The station notes the class of the place it takes: a source's station given a plain place
// puts its parts on it the general way, alike both ways, and the short way again once it holds
// a source's place anew.
TEST_F(SourceDrainPassTest, OnlyASourcesPlaceTakesMadePartsTheShortWay) {
    SingleCarrier& station = stationOf(source);
    std::unique_ptr<ProdElement> sourcePlace =
        station.getElement()->cloneElement(station, NwObj::modeDuplicate);
    SingleCarrier& placeStation = stationOf(add<Place>("Place"));
    station.setElement(placeStation.getElement()->cloneElement(station, NwObj::modeDuplicate));
    const ShortWays onPlainPlace = shortWaysRunningBothWays();
    ASSERT_GT(source->createdCount(), 0);
    EXPECT_EQ(onPlainPlace.creations, 0u);
    station.setElement(std::move(sourcePlace));
    EXPECT_EQ(shortWaysRunningBothWays().creations, 30u);
}

// From the sixth part on, the source's entrance control looks each new part up by its number
// at its class, which numbered and deleted parts before without a lookup: every part is found
// as itself, by its own name, and the part before it, which the drain deleted, is found no more.
TEST_F(SourceDrainPassTest, EachPartIsFoundByItsNumberOnceLookupsBegin) {
    for (const char* name : {"seen", "looked", "found", "gone"}) {
        NwObjRequest create("createAttr");
        create.text(name).text("integer");
        ASSERT_TRUE(create.call(*source)) << name;
    }
    const std::string unitClass = part->getPath().value_or("");
    TestMethod* lookUp = method(frame, "LookUp");
    const std::string body = "?.seen := ?.seen + 1\n"
                             "if ?.seen > 5 then\n"
                             "\t?.looked := ?.looked + 1\n"
                             "\tif " +
                             unitClass +
                             ".num(@.GetNo) = @ then\n"
                             "\t\tif @.Name = \"Part\" then\n"
                             "\t\t\t?.found := ?.found + 1\n"
                             "\t\tend\n"
                             "\tend\n"
                             "\tif " +
                             unitClass +
                             ".num(@.GetNo - 1) = void then\n"
                             "\t\t?.gone := ?.gone + 1\n"
                             "\tend\n"
                             "end\n";
    lookUp->core().setSource(body.c_str());
    PathVar control;
    control.assignObject(lookUp);
    stationOf(source).setControl(MatCarrier::Control::entry, &control, true);

    shortWaysRunningBothWays();
    auto figure = [this](const char* name) {
        NwObjRequest read(name);
        EXPECT_TRUE(read.call(*source)) << name;
        return read.result().getInteger();
    };
    const std::int64_t looked = figure("looked");
    EXPECT_GE(looked, 25) << "both runs look parts up";
    EXPECT_EQ(figure("found"), looked);
    EXPECT_EQ(figure("gone"), looked);
}

// Settings that change what a part does on its way; with each every part takes the short way
// and the run is the same both ways.
struct Setting {
    const char* name;
    std::function<void(SourceDrainPassTest&)> apply;
    // Whether the part's move into the drain may still take the short way.
    bool plainMove = true;
    // The parts made that still wait for the drain at the end.
    std::uint64_t waitingAtEnd = 0;
};

class SourceDrainSettingTest : public SourceDrainPassTest,
                               public testing::WithParamInterface<Setting> {};

TEST_P(SourceDrainSettingTest, RunsAsTheGeneralWay) {
    GetParam().apply(*this);
    const ShortWays taken = shortWaysRunningBothWays();
    const auto made = static_cast<std::uint64_t>(source->createdCount());
    ASSERT_GT(made, 0u);
    EXPECT_EQ(taken.creations, made);
    EXPECT_EQ(taken.moves, GetParam().plainMove ? made - GetParam().waitingAtEnd : 0u);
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
        // The drain would delete a part as it enters, but its time never ends: the first part
        // stays and plans its move step, which ends the run.
        Setting{"drainTimeWithoutEnd",
                [](SourceDrainPassTest& t) {
                    t.stationOf(t.drain).procTime().setConstant(
                        std::numeric_limits<double>::infinity());
                }},
        // A set-up after every third part begins as the part leaves, between the bookings of
        // its entry and its exit.
        Setting{"drainSetUpAfterParts",
                [](SourceDrainPassTest& t) {
                    SingleCarrier& station = t.stationOf(t.drain);
                    station.setSetUpAfterParts(3, true);
                    station.setSetUpAfterPartsMode(true);
                    station.prepTime().setConstant(1);
                }},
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
                [](SourceDrainPassTest& t) { t.stationOf(t.drain).setStatistics(false, true); }},
        // A failing drain asks for the time its parts have left, and refuses them while it is
        // failed.
        Setting{"drainFailing",
                [](SourceDrainPassTest& t) {
                    Failure& failure = t.stationOf(t.drain).failures().addDefaultFailure();
                    failure.interval().setConstant(7);
                    failure.duration().setConstant(3);
                },
                true, 1},
        Setting{"drainObserved",
                [](SourceDrainPassTest& t) {
                    ASSERT_NE(t.observer.watch(t.stationOf(t.drain), "StatNumIn"), nullptr);
                }},
        Setting{"twoDrainsInTurnNotBlocking",
                [](SourceDrainPassTest& t) {
                    t.addSecondDrain();
                    t.stationOf(t.source).exitStrategy()->setBlocking(false);
                }},
        // The move's way: a strategy that draws or chooses ahead.
        Setting{"twoDrainsInTurnBlocking", [](SourceDrainPassTest& t) { t.addSecondDrain(); },
                false},
        Setting{"sourceRandomExitStrategy",
                [](SourceDrainPassTest& t) {
                    t.stationOf(t.source).exitStrategy()->setKind(MatCarrierSelection::random);
                },
                false},
        // An entrance that times its opening is asked once, as the general way asks it.
        Setting{"drainRecoveryTime",
                [](SourceDrainPassTest& t) { t.stationOf(t.drain).relaxTime().setConstant(0.5); }},
        // The drain takes a part every 3 s, from 0 s to 57 s, each pulled in the short way
        // after it waited; the part made at 57 s still waits at the end.
        Setting{"drainRecoveryTimeLongerThanTheInterval",
                [](SourceDrainPassTest& t) { t.stationOf(t.drain).relaxTime().setConstant(3); },
                true, 1}),
    ParamName<&Setting::name>());

// The source's place is blocked by each part from its making until it leaves, mostly at the
// same instant in the part's next event. What the station's statistics members tell after
// every event, and its record once written to a file there, is the same both ways, whether
// the part leaves at once or stays.
struct SourceState {
    const char* name;
    std::function<void(SourceDrainPassTest&)> apply;
    // Whether the plain run books some parts' entry and exit at the source in one step, and
    // whether it books every part's so; whether each so booked has its removal booked with it.
    bool someInOneStep = true;
    bool everyInOneStep = true;
    bool removalsWithExits = true;
};

class SourceStateTest : public SourceDrainPassTest,
                        public testing::WithParamInterface<SourceState> {
public:
    // The source's figures that `read` reads after every event of both runs, the general
    // run's first.
    std::array<std::vector<std::vector<double>>, 2>
    figuresAfterEveryEvent(const std::function<std::vector<double>()>& read) {
        std::array<std::vector<std::vector<double>>, 2> runs;
        int run = -1;
        taken = shortWaysRunningBothWays(
            20,
            [&] {
                Interpreter::runPending();
                runs[run].push_back(read());
            },
            [&] {
                reset();
                ++run;
            });
        return runs;
    }

    // The record's full period, read as any reader reads it: a state held is booked first.
    std::vector<double> fullPeriod() {
        const StationStatistics& record = *stationOf(source).statistics();
        const StationStatistics::Period& full = record.period(StationStatistics::full);
        return {static_cast<double>(full.count), full.begin, full.time, full.squares};
    }

    // The source's station written to a file, and its record then.
    std::vector<double> writtenRecord() {
        SingleCarrier& station = stationOf(source);
        KeywordTextFile file;
        file.write([&](ObjFileWriter& writer) { station.writeKeys(writer); });
        std::vector<double> figures;
        for (StationStatistics::Kind kind : {StationStatistics::wait, StationStatistics::block}) {
            const StationStatistics::Period& period = station.statistics()->period(kind);
            figures.insert(figures.end(), {static_cast<double>(period.count), period.begin,
                                           period.time, period.squares});
        }
        return figures;
    }

    ShortWays taken;
};

TEST_P(SourceStateTest, TellsWhatTheGeneralWayTellsAfterEveryEvent) {
    GetParam().apply(*this);
    const auto runs = figuresAfterEveryEvent([&] { return members(); });
    ASSERT_GT(runs[0].size(), 20u);
    EXPECT_EQ(runs[0], runs[1]);
    const auto made = static_cast<std::uint64_t>(source->createdCount());
    EXPECT_EQ(taken.instantExits > 0, GetParam().someInOneStep);
    EXPECT_EQ(taken.instantExits == made, GetParam().everyInOneStep) << taken.instantExits;
    EXPECT_EQ(taken.removalsInExit, GetParam().removalsWithExits ? taken.instantExits : 0u);
}

// A record written between the part's making and its exit is the record booked so far: the
// writing books what was held, and the exit then books its own change.
TEST_P(SourceStateTest, WritesWhatTheGeneralWayWritesAfterEveryEvent) {
    GetParam().apply(*this);
    const auto runs = figuresAfterEveryEvent([&] { return writtenRecord(); });
    ASSERT_GT(runs[0].size(), 20u);
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(taken.instantExits, 0u);
}

// Each part made fills the place: its entry opens the full period that its exit ends, and
// what the record tells of it after every event is the same both ways.
TEST_P(SourceStateTest, FillsThePlaceAsTheGeneralWayFillsIt) {
    GetParam().apply(*this);
    const auto runs = figuresAfterEveryEvent([&] { return fullPeriod(); });
    ASSERT_GT(runs[0].size(), 20u);
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(taken.instantExits, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    States, SourceStateTest,
    testing::Values(
        SourceState{"partsLeaveAtOnce", [](SourceDrainPassTest&) {}},
        // The drain takes a part every 3 s: from the second on, parts wait at the source.
        SourceState{"drainSlowerThanTheSource",
                    [](SourceDrainPassTest& t) { t.stationOf(t.drain).relaxTime().setConstant(3); },
                    true, false},
        // While the drain is failed, the part made waits.
        SourceState{"drainFailing",
                    [](SourceDrainPassTest& t) {
                        Failure& failure = t.stationOf(t.drain).failures().addDefaultFailure();
                        failure.interval().setConstant(5);
                        failure.duration().setConstant(3);
                    },
                    true, false},
        // Whoever observes the place hears of its contents: the part's removal is booked the
        // whole way, its exit in one step.
        SourceState{"sourcePlaceObserved",
                    [](SourceDrainPassTest& t) {
                        ASSERT_NE(t.observer.watch(*t.stationOf(t.source).getElement(), "Cont"),
                                  nullptr);
                    },
                    true, true, false},
        // Once the observers left, nobody hears: every part's exit is booked in one step.
        SourceState{"sourcePlaceObservedOnce",
                    [](SourceDrainPassTest& t) {
                        t.watchAndLeave(*t.stationOf(t.source).getElement(), "Cont");
                    }},
        SourceState{
            "sourceObservedOnce",
            [](SourceDrainPassTest& t) { t.watchAndLeave(t.stationOf(t.source), "ResBlocked"); }},
        // The observer leaves as it is told, in the first run, where no part takes a short way.
        SourceState{
            "sourceObserverLeavingWhenTold",
            [](SourceDrainPassTest& t) { t.leaving.watch(t.stationOf(t.source), "ResBlocked"); }},
        // Observers hear of every state; the entrance control runs between the two events.
        SourceState{"sourceObserved",
                    [](SourceDrainPassTest& t) {
                        ASSERT_NE(t.observer.watch(t.stationOf(t.source), "ResBlocked"), nullptr);
                    },
                    false, false},
        SourceState{"sourceEntranceControl",
                    [](SourceDrainPassTest& t) {
                        t.countInControl(*t.source, t.stationOf(t.source),
                                         MatCarrier::Control::entry);
                    },
                    false, false}),
    ParamName<&SourceState::name>());

// The drain books each part's entry and exit at one instant, mostly in one step: what its
// statistics and state members and its full periods tell after every event is the same both
// ways, whether it does or a setting sends the exit the whole way.
struct DrainState {
    const char* name;
    std::function<void(SourceDrainPassTest&)> apply;
    // Whether the plain run books the work on every part the drain deleted in one step.
    bool everyInOneStep = true;
};

class DrainStateTest : public SourceDrainPassTest,
                       public testing::WithParamInterface<DrainState> {};

TEST_P(DrainStateTest, TellsWhatTheGeneralWayTellsAfterEveryEvent) {
    GetParam().apply(*this);
    std::array<std::vector<std::vector<double>>, 2> runs;
    int run = -1;
    const ShortWays taken = shortWaysRunningBothWays(
        20,
        [&] {
            Interpreter::runPending();
            // A part that leaves at once opens no full period; one that stays opens one.
            std::vector<double> figures = drainMembers();
            const StationStatistics& record = *stationOf(drain).statistics();
            figures.push_back(record.period(StationStatistics::full).count);
            figures.push_back(record.period(StationStatistics::full).time);
            figures.push_back(record.isOpen(StationStatistics::full));
            runs[run].push_back(figures);
        },
        [&] {
            reset();
            ++run;
        });
    ASSERT_GT(runs[0].size(), 20u);
    EXPECT_EQ(runs[0], runs[1]);
    NwObjRequest deleted("StatNumOut");
    ASSERT_TRUE(deleted.call(*drain));
    ASSERT_GT(deleted.result().getInteger(), 5);
    EXPECT_EQ(taken.instantWorks == static_cast<std::uint64_t>(deleted.result().getInteger()),
              GetParam().everyInOneStep)
        << taken.instantWorks;
    // Each part so booked has its removal booked with it.
    EXPECT_EQ(taken.removalsInPass, taken.instantWorks);
}

INSTANTIATE_TEST_SUITE_P(
    States, DrainStateTest,
    testing::Values(
        DrainState{"partsPassAtOnce", [](SourceDrainPassTest&) {}},
        DrainState{"drainRecoveryTime",
                   [](SourceDrainPassTest& t) { t.stationOf(t.drain).relaxTime().setConstant(3); }},
        // The part's exit begins the set-up after every third part.
        DrainState{"drainSetUpAfterParts",
                   [](SourceDrainPassTest& t) {
                       SingleCarrier& station = t.stationOf(t.drain);
                       station.setSetUpAfterParts(3, true);
                       station.setSetUpAfterPartsMode(true);
                       station.prepTime().setConstant(1);
                   },
                   false},
        DrainState{"drainFailing",
                   [](SourceDrainPassTest& t) {
                       Failure& failure = t.stationOf(t.drain).failures().addDefaultFailure();
                       failure.interval().setConstant(5);
                       failure.duration().setConstant(3);
                   },
                   false},
        DrainState{"drainObserved",
                   [](SourceDrainPassTest& t) {
                       ASSERT_NE(t.observer.watch(t.stationOf(t.drain), "ResWorking"), nullptr);
                   },
                   false},
        DrainState{
            "drainObservedOnce",
            [](SourceDrainPassTest& t) { t.watchAndLeave(t.stationOf(t.drain), "ResWorking"); }},
        DrainState{
            "drainObserverLeavingWhenTold",
            [](SourceDrainPassTest& t) { t.leaving.watch(t.stationOf(t.drain), "ResWorking"); }},
        // Its processing importer switched on, though there is none, the drain books each
        // part the whole way.
        DrainState{
            "drainImporterSwitchedOn",
            [](SourceDrainPassTest& t) { t.drain->setImporterSwitch(Node::importerActive, true); },
            false},
        // The entrance control runs as each part comes, before the drain deletes it.
        DrainState{"drainEntranceControl",
                   [](SourceDrainPassTest& t) {
                       t.countInControl(*t.drain, t.stationOf(t.drain), MatCarrier::Control::entry);
                   },
                   false}),
    ParamName<&DrainState::name>());

// A failing drain's record, written after every event, is the same both ways, whichever
// clock its failure counts: the second way starts from the model the first run left and reset,
// the first from a fresh one.
struct DrainFailure {
    const char* name;
    Failure::Mode mode;
    // The drain's processing time, which a failure by operating time counts.
    double processing;
};

class DrainFailureRecordTest : public SourceDrainPassTest,
                               public testing::WithParamInterface<DrainFailure> {};

TEST_P(DrainFailureRecordTest, WritesWhatTheGeneralWayWritesAfterEveryEvent) {
    SingleCarrier& station = stationOf(drain);
    station.procTime().setConstant(GetParam().processing);
    Failure& failure = station.failures().addDefaultFailure();
    failure.changeMode(GetParam().mode);
    failure.interval().setConstant(5);
    failure.duration().setConstant(3);
    std::array<std::vector<std::string>, 2> runs;
    int run = -1;
    int failed = 0;
    runBothWays(
        20,
        [&] {
            KeywordTextFile file;
            runs[run].push_back(
                file.write([&](ObjFileWriter& writer) { station.writeKeys(writer); }));
            failed += failure.inFailure();
        },
        [&] {
            reset();
            ++run;
        });
    EXPECT_GT(failed, 0) << "the drain fails in the runs";
    ASSERT_GT(runs[0].size(), 20u);
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (std::size_t event = 0; event < runs[0].size(); ++event)
        ASSERT_EQ(runs[0][event], runs[1][event]) << "after event " << event;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DrainFailureRecordTest,
    testing::Values(DrainFailure{"bySimulationTime", Failure::modeSimulationTime, 0},
                    DrainFailure{"byOperatingTime", Failure::modeOperatingTime, 1}),
    ParamName<&DrainFailure::name>());

// Without statistics the drain's station holds no work as a part enters, though nobody hears
// of the entry: each part enters plainly and leaves the whole way, and the station's record,
// written after every event, is the same both ways.
TEST_F(SourceDrainPassTest, DrainWithoutStatisticsLetsEachPartGoTheWholeWay) {
    SingleCarrier& station = stationOf(drain);
    station.setStatistics(false, true);
    std::array<std::vector<std::string>, 2> runs;
    int run = -1;
    const ShortWays taken = shortWaysRunningBothWays(
        20,
        [&] {
            KeywordTextFile file;
            runs[run].push_back(
                file.write([&](ObjFileWriter& writer) { station.writeKeys(writer); }));
        },
        [&] {
            reset();
            ++run;
        });
    ASSERT_GT(runs[0].size(), 20u);
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(taken.plainEntries, 10u) << "a part every 2 s up to 18 s";
    EXPECT_EQ(taken.removalsInPass, 0u);
}

// The source and the drain show their states with icons: after every event each shows the
// icon the general way shows, the drain "operational" once a part has passed, while the parts
// still pass both stations the short ways.
TEST_F(SourceDrainPassTest, IconsShowWhatTheGeneralWayShowsAfterEveryEvent) {
    for (Node* node : std::initializer_list<Node*>{source, drain}) {
        for (const char* name : {"operational", "working", "waiting", "res_not_avail"}) {
            IconTable::Icon icon;
            icon.name.assign(name);
            node->addIcon(icon);
        }
        ASSERT_TRUE(node->showsStatusWithIcons());
    }
    std::array<std::vector<std::string>, 2> runs;
    int run = -1;
    const ShortWays taken = shortWaysRunningBothWays(
        20,
        [&] {
            Interpreter::runPending();
            runs[run].push_back(std::string(source->icons().currentIcon().name.getText()) + " " +
                                drain->icons().currentIcon().name.getText());
        },
        [&] {
            reset();
            // Each way starts from the icons a station shows before its first unit.
            for (Node* node : std::initializer_list<Node*>{source, drain})
                stationOf(node).setIcon(MatCarrier::operationalIcon);
            ++run;
        });
    ASSERT_GT(runs[0].size(), 10u);
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(runs[0].back(), "operational operational");
    EXPECT_GT(taken.removalsInPass, 5u);
    EXPECT_EQ(taken.removalsInExit, taken.removalsInPass);
}

// Two sources make parts of two classes into the drain, both at the same instant every 6 s;
// the drain books each under its name and among all units. Its type statistics, written after
// every event, the first when a method reads them as a pass has just been booked, the second
// since a statistics reset at such an instant, are the same both ways.
TEST_F(SourceDrainPassTest, TypeStatisticsOfSeveralClassesAreTheGeneralWays) {
    auto* other = new LoggedPart(log);
    other->setName("Other", 4);
    ASSERT_TRUE(root->adopt(other, false));
    NwSource* second = add<NwSource>("SecondSource");
    connect(second, drain);
    second->path().assignObject(other);
    second->setNumber(-1);
    second->interval().setConstant(3);
    const DrainTypeStatistics* record =
        static_cast<PE_Drain*>(stationOf(drain).getElement())->typeStatistics();
    ASSERT_NE(record, nullptr);
    for (const bool resetting : {false, true}) {
        std::array<std::vector<std::string>, 2> runs;
        int run = -1;
        int resets = 0;
        const ShortWays taken = shortWaysRunningBothWays(
            20,
            [&] {
                Interpreter::runPending();
                if (resetting && controller->absoluteTime() == 12 && resets <= run) {
                    ++resets;
                    controller->resetStatistics();
                }
                KeywordTextFile file;
                runs[run].push_back(
                    file.write([&](ObjFileWriter& writer) { record->writeTo(writer); }));
            },
            [&] {
                reset();
                ++run;
            });
        EXPECT_EQ(resets, resetting ? 2 : 0);
        ASSERT_GT(runs[0].size(), 20u);
        ASSERT_EQ(runs[0].size(), runs[1].size());
        for (std::size_t event = 0; event < runs[0].size(); ++event)
            ASSERT_EQ(runs[0][event], runs[1][event]) << "after event " << event;
        EXPECT_GT(taken.removalsInPass, 10u) << "the parts pass the short way";
        // Each name and all units.
        EXPECT_EQ(record->entries().size(), 3u);
    }
}

// The source's statistics switched off, or started anew, while a part made waits for its
// first move step, in which the drain, which takes a part every 3 s, refuses it from the
// second part on: the run goes on as the general way's.
TEST_F(SourceDrainPassTest, StatisticsSwitchedWhileAPartWaitsForItsFirstStep) {
    stationOf(drain).relaxTime().setConstant(3);
    SingleCarrier& station = stationOf(source);
    int started = 0;
    bool startedInThisRun = false;
    runBothWays(
        10,
        [&] {
            if (station.unitCount() == 1 && controller->absoluteTime() > 0 && !startedInThisRun) {
                startedInThisRun = true;
                ++started;
                station.resetStatistics(*controller);
            }
        },
        [&] {
            startedInThisRun = false;
            reset();
        });
    EXPECT_EQ(started, 2) << "once each way";
    int switchedOff = 0;
    runBothWays(
        10,
        [&] {
            if (station.unitCount() == 1 && controller->absoluteTime() > 0 &&
                station.statisticsOn()) {
                ++switchedOff;
                station.setStatistics(false, true);
            }
        },
        [&] {
            station.setStatistics(true, true);
            reset();
        });
    EXPECT_EQ(switchedOff, 2) << "once each way";
}

// The source stopped, failed, paused or in unplanned time by a method while a part made waits
// for its first move step, and running again 3 s later, while a second source keeps the run going:
// what its members tell after every event is the same both ways.
class SourceInterruptedTest : public SourceDrainPassTest,
                              public testing::WithParamInterface<const char*> {};

TEST_P(SourceInterruptedTest, WhileAPartWaitsForItsFirstStep) {
    NwSource* clock = add<NwSource>("Clock");
    connect(clock, add<Drain>("ClockDrain"));
    clock->path().assignObject(part);
    clock->setNumber(-1);
    clock->interval().setConstant(1);
    const SingleCarrier& station = stationOf(source);
    auto interrupt = [&](bool on) {
        NwObjRequest interruption(GetParam());
        interruption.boolean(on);
        EXPECT_TRUE(interruption.assign(*source));
    };
    std::array<std::vector<std::vector<double>>, 2> runs;
    int run = -1;
    double interruptedAt = -1;
    bool interrupted = false;
    runBothWays(
        12,
        [&] {
            const double now = controller->absoluteTime();
            if (interruptedAt < 0 && now > 0 && station.unitCount() == 1) {
                interruptedAt = now;
                interrupted = true;
                interrupt(true);
            } else if (interrupted && now >= interruptedAt + 3) {
                interrupted = false;
                interrupt(false);
            }
            runs[run].push_back(members());
        },
        [&] {
            interruptedAt = -1;
            interrupted = false;
            reset();
            ++run;
        });
    ASSERT_GT(runs[0].size(), 20u);
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_FALSE(interrupted);
}

INSTANTIATE_TEST_SUITE_P(Interruptions, SourceInterruptedTest,
                         testing::Values("Stopped", "Failed", "Pause", "Unplanned"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// The text without the keys that count the runs so far: the second run numbers its parts and
// its trace on.
std::string withoutRunCounts(const std::string& text) {
    std::istringstream lines(text);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        const std::string key = line.substr(0, line.find(' '));
        if (key != "No" && key != "lastInstNo" && key != "noOfDestructions" && key != "traceFile")
            kept += line + '\n';
    }
    return kept;
}

// The run stopped between a part's making and its first move step: the model written then,
// read back and written again, gives the same text, and the same both ways; it runs on as
// the run that was never stopped.
TEST_F(SourceDrainPassTest, SavedBetweenAPartsMakingAndItsFirstStepReadsBackAlike) {
    std::array<std::string, 2> written;
    const bool wasEnabled = EventCtl::plainMovesEnabled();
    for (const bool plain : {false, true}) {
        EventCtl::setPlainMovesEnabled(plain);
        auto station = [&]() -> SingleCarrier& {
            return stationOf(static_cast<Node*>(frame->findChild("Source")));
        };
        run(20, [&] {
            if (controller->absoluteTime() >= 10 && station().unitCount() == 1)
                controller->stop();
        });
        ASSERT_EQ(controller->absoluteTime(), 10);
        ASSERT_EQ(station().unitCount(), 1) << "between the two";
        written[plain] = reload();
        EXPECT_EQ(reload(), written[plain]) << "read and written again";
        runOn(20);
        const StationStatistics record = station().statistics()->closedAt(20);
        EXPECT_EQ(record.period(StationStatistics::wait).time, 20) << plain;
        EXPECT_EQ(record.period(StationStatistics::block).count, 0) << plain;
    }
    EventCtl::setPlainMovesEnabled(wasEnabled);
    EXPECT_EQ(withoutRunCounts(written[true]), withoutRunCounts(written[false]));
}

// A part made onto the source's place starts its run as a reset leaves a unit, by the short
// way's own reset as by the general way's: a second reset at that moment, with the finished
// time that the place then gives it, changes none of the unit's bytes.
struct MadePart {
    const char* name;
    std::function<void(SourceDrainPassTest&)> apply;
    // What else of the unit the reset sets, beside its bytes.
    std::function<double(const MatToken&)> figure = [](const MatToken&) { return 0.0; };
};

// The time last drawn by the part's random-time attribute "t".
double drawnTime(const MatToken& unit) {
    const FreeAttr* attribute = unit.findAttribute(ZYQ_TableString("t").getEntry());
    return attribute ? attribute->randomTime()->value() : -1;
}

class MadePartResetTest : public SourceDrainPassTest,
                          public testing::WithParamInterface<MadePart> {};

TEST_P(MadePartResetTest, APartMadeIsLeftAsAResetLeavesIt) {
    GetParam().apply(*this);
    int compared = 0;
    const ShortWays taken = [&] {
        const std::uint64_t before = SourceDrainPass::creations();
        runBothWays(10, [&] {
            MatToken* made = stationOf(source).getElement()->unitAt(0);
            if (!made)
                return;
            std::array<unsigned char, sizeof(MatToken)> started;
            std::memcpy(started.data(), static_cast<const void*>(made), sizeof(MatToken));
            const double figure = GetParam().figure(*made);
            made->MatToken::simReset(*controller);
            made->setFinishedTime(controller->absoluteTime());
            EXPECT_EQ(std::memcmp(started.data(), static_cast<const void*>(made), sizeof(MatToken)),
                      0);
            EXPECT_EQ(GetParam().figure(*made), figure);
            ++compared;
        });
        return ShortWays{SourceDrainPass::creations() - before};
    }();
    EXPECT_GT(taken.creations, 0u);
    EXPECT_EQ(compared, 2 * static_cast<int>(taken.creations)) << "each part, both ways";
}

INSTANTIATE_TEST_SUITE_P(
    Parts, MadePartResetTest,
    testing::Values(MadePart{"plain", [](SourceDrainPassTest&) {}},
                    MadePart{"withoutStatistics",
                             [](SourceDrainPassTest& t) {
                                 ASSERT_TRUE(t.partClass().statisticsOn());
                                 t.partClass().toggleStatistics();
                             }},
                    // Its node resets the time the class's attribute drew: the whole reset.
                    MadePart{"withADrawnAttribute",
                             [](SourceDrainPassTest& t) {
                                 NwObjRequest create("createAttr");
                                 create.text("t").text("randtime");
                                 ASSERT_TRUE(create.call(t.partClass()));
                                 NwObjRequest exponential("t");
                                 ASSERT_TRUE(exponential.rest("setParam")
                                                 .text("Exponential")
                                                 .real(10)
                                                 .call(t.partClass()));
                                 NwObjRequest roll("t");
                                 ASSERT_TRUE(roll.rest("rollDice").call(t.partClass()));
                                 ASSERT_NE(drawnTime(t.partClass()), 0);
                             },
                             drawnTime}),
    ParamName<&MadePart::name>());

// The number that the stream of the part's random-time attribute "t" gives next.
double nextNumberDrawn(const MatToken& unit) {
    const FreeAttr* attribute = unit.findAttribute(ZYQ_TableString("t").getEntry());
    if (!attribute)
        return -1;
    RandomStream stream = attribute->randomTime()->stream();
    return stream.nextUniform();
}

// A copy of the class's attribute comes with a stream not seeded yet, which only its node's
// reset seeds for the run: the whole reset.
INSTANTIATE_TEST_SUITE_P(AttributeStreams, MadePartResetTest,
                         testing::Values(MadePart{"withAnUnseededStream",
                                                  [](SourceDrainPassTest& t) {
                                                      NwObjRequest create("createAttr");
                                                      create.text("t").text("randtime");
                                                      ASSERT_TRUE(create.call(t.partClass()));
                                                  },
                                                  nextNumberDrawn}),
                         ParamName<&MadePart::name>());

} // namespace
