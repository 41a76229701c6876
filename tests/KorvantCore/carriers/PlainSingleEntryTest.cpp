// Two parts going round a station of one place and a buffer, the seize/release circle: every
// move into either takes the short way in, and every setting that needs more than it sends the
// move the general way; both ways give the same events, statistics and console.
#include "KorvantCore/carriers/PlainSingleEntry.h"

#include "KorvantBase/Object.h"
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Point.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/blocks/ShortWays.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Hears whatever a unit tells its observers.
class Listener : public Object {
public:
    void NotifyObserver(std::uint64_t, SubjectMessage, const ZYQ_TableString*) override {
        ++messages;
    }
    int messages = 0;
};

class PlainSingleEntryTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        source = add<NwSource>("Source");
        station = add<Place>("Station");
        buffer = add<Buffer>("Buffer");
        connect(source, station);
        connect(station, buffer);
        connect(buffer, station);
        source->path().assignObject(part);
        source->setNumber(2);
        source->interval().setConstant(0);
        carrierOf(station).procTime().setConstant(1);
        std::uint32_t refusal = 0;
        ASSERT_TRUE(carrierOf(buffer).changeCapacity(2, true, refusal));
        carrierOf(buffer).procTime().setConstant(0);
    }

    static SingleCarrier& carrierOf(Node* node) {
        return static_cast<SingleCarrier&>(*node->getCarrier());
    }

    struct Outcome {
        std::vector<std::string> trace;
        std::vector<std::string> figures;
        std::vector<std::string> console;
        std::uint64_t shortEntries = 0;
        std::uint64_t plainEntries = 0;
    };

    // A run to the end with the short ways on or off: its trace, the stations' figures and the
    // entries taken the short way, and what the controls wrote. `watch` looks at the model
    // after every event.
    Outcome runWay(bool plainMoves, double end, const std::function<void()>& watch = {}) {
        const bool was = EventCtl::plainMovesEnabled();
        EventCtl::setPlainMovesEnabled(plainMoves);
        const std::uint64_t before = PlainSingleEntry::count();
        const std::uint64_t plainEntriesBefore = PlainSingleEntry::plainEntries();
        // A reset keeps the units of the run before: each run starts from an empty model, its
        // parts numbered from 1.
        frame->deleteMovables();
        renewPartClass();
        source->path().assignObject(madeClass ? madeClass() : part);
        if (clock)
            clock->path().assignObject(part);
        Outcome outcome;
        // The controls run between two events, as the batch host runs them.
        outcome.trace = run(end, [&] {
            for (std::string& line : runQueuedCalls())
                outcome.console.push_back(std::move(line));
            if (watch)
                watch();
        });
        outcome.shortEntries = PlainSingleEntry::count() - before;
        outcome.plainEntries = PlainSingleEntry::plainEntries() - plainEntriesBefore;
        outcome.figures = runText(figuresText);
        EventCtl::setPlainMovesEnabled(was);
        return outcome;
    }

    // Runs both ways; they must agree. The plain run's outcome.
    Outcome runBoth(double end, const std::function<void()>& watch = {}) {
        const Outcome general = runWay(false, end, watch);
        const Outcome plain = runWay(true, end, watch);
        EXPECT_EQ(general.shortEntries, 0u);
        EXPECT_EQ(general.plainEntries, 0u);
        EXPECT_EQ(plain.trace, general.trace);
        EXPECT_EQ(plain.figures, general.figures);
        EXPECT_EQ(plain.console, general.console);
        return plain;
    }

    // Every entry into the station and the buffer, as they count them.
    std::uint64_t entries() {
        const std::vector<std::string> counted =
            runText("print .Model.Station.StatNumIn + .Model.Buffer.StatNumIn");
        return counted.empty() ? 0 : std::stoull(counted.front());
    }

    // The entries into the station alone.
    std::uint64_t stationEntries() {
        const std::vector<std::string> counted = runText("print .Model.Station.StatNumIn");
        return counted.empty() ? 0 : std::stoull(counted.front());
    }

    static constexpr const char* figuresText =
        "print .Model.Station.StatNumIn, \" \", .Model.Station.StatNumOut, \" \", "
        ".Model.Station.StatWorkingCount, "
        "\" \", .Model.Station.StatWorkingTime, \" \", .Model.Station.StatBlockingCount, \" \", "
        ".Model.Station.StatBlockingTime, \" \", .Model.Station.StatWaitingCount, \" \", "
        ".Model.Station.StatFailCount\n"
        "print .Model.Buffer.StatNumIn, \" \", .Model.Buffer.StatNumOut, \" \", "
        ".Model.Buffer.StatMaxNumMU, \" \", "
        ".Model.Buffer.StatWorkingCount, \" \", .Model.Buffer.StatBlockingCount, \" \", "
        ".Model.Buffer.StatBlockingTime, \" \", .Model.Buffer.StatWaitingCount";

    // A second source that makes a part every half second straight into a drain, so that the
    // run has events while the circle's parts stand.
    void addClock() {
        clock = add<NwSource>("Clock");
        connect(clock, add<Drain>("ClockDrain"));
        clock->path().assignObject(part);
        clock->setNumber(-1);
        clock->interval().setConstant(0.5);
    }

    Listener listener;
    // Makes the class the source makes instead of the parts, anew for every run, when set.
    std::function<MatToken*()> madeClass;
    NwSource* source = nullptr;
    NwSource* clock = nullptr;
    Place* station = nullptr;
    Buffer* buffer = nullptr;
};

TEST_F(PlainSingleEntryTest, EveryMoveOfTheCircleTakesTheShortWayIn) {
    const Outcome plain = runBoth(50);
    // Two entries a cycle, a cycle a second, and the source's two.
    EXPECT_GE(entries(), 90u);
    EXPECT_EQ(plain.shortEntries, entries());
    // The station and the buffer book every entry the short way too.
    EXPECT_EQ(plain.plainEntries, entries());
}

// A transporter tells whoever follows its motion as it comes to rest: one going round enters
// the place and the buffer the general way, alike both ways, while parts take the short way in.
TEST_F(PlainSingleEntryTest, TransportersGoingRoundEnterTheGeneralWay) {
    // Each run numbers its transporters from 1, as its parts.
    Vehicle* transporterClass = nullptr;
    madeClass = [&]() -> MatToken* {
        if (transporterClass)
            transporterClass->destroyNow();
        transporterClass = new Vehicle(nullptr, NwObj::modeNewClass);
        transporterClass->setName("Transporter", 4);
        EXPECT_TRUE(NwObjFolder::rootFolder()->adopt(transporterClass, false));
        return transporterClass;
    };
    const Outcome transporters = runBoth(20);
    EXPECT_GE(stationEntries(), 10u) << "the transporters go round";
    EXPECT_GT(transporters.shortEntries, 0u);
    EXPECT_EQ(transporters.plainEntries, 0u);
    madeClass = nullptr;
    EXPECT_EQ(runBoth(20).plainEntries, entries());
}

TEST_F(PlainSingleEntryTest, AnObservedUnitGoesTheGeneralWay) {
    // The first part on the station is observed from then on; its moves are counted.
    MatToken* observed = nullptr;
    const ProdElement* lastElement = nullptr;
    std::uint64_t observedMoves = 0;
    const auto observeFirst = [&] {
        if (!observed) {
            observed = carrierOf(station).getElement()->unitAt(0);
            if (!observed)
                return;
            ZYQ_TableString finished("Finished");
            std::uint64_t entry = 0;
            ASSERT_EQ(observed->addObserver(entry, &listener, finished.getEntry()), observed);
            lastElement = observed->element();
        }
        if (observed->element() != lastElement)
            ++observedMoves;
        lastElement = observed->element();
    };
    const auto runObserved = [&](bool plainMoves) {
        observed = nullptr;
        observedMoves = 0;
        return runWay(plainMoves, 20, observeFirst);
    };
    const Outcome general = runObserved(false);
    const Outcome plain = runObserved(true);
    EXPECT_EQ(plain.trace, general.trace);
    EXPECT_EQ(plain.figures, general.figures);
    EXPECT_GE(observedMoves, 10u);
    EXPECT_EQ(plain.shortEntries, entries() - observedMoves);
}

// The plain entries and exits tell the elements apart by the kind their station noted as the
// element was set, the element given it later too.
TEST_F(PlainSingleEntryTest, AStationNotesTheKindOfTheElementItIsGiven) {
    using Kind = SingleCarrier::ElementKind;
    Drain* drain = add<Drain>("Drain");
    Drain* replaced = add<Drain>("Replaced");
    SingleCarrier& carrier = carrierOf(replaced);
    carrier.setElement(std::make_unique<PE_Point>(&carrier));
    const std::pair<Node*, Kind> cases[] = {{station, Kind::point},
                                            {buffer, Kind::buffer},
                                            {drain, Kind::drain},
                                            {source, Kind::source},
                                            {replaced, Kind::point}};
    for (const auto& [node, kind] : cases) {
        EXPECT_EQ(carrierOf(node).elementKind(), kind) << node->getName();
        EXPECT_EQ(carrierOf(node).holdsSourcePlace(), kind == Kind::source) << node->getName();
    }
}

// Settings that a plain move does not have: the station and its element book them, and the
// run is the same both ways; the entry still takes the short way in unless it says otherwise.
struct Setting {
    const char* name;
    void (*set)(SingleCarrier& station, SingleCarrier& buffer, Network& frame);
    // The station's entries it books the general way; all of them when -1.
    int generalPlaceEntries;
};

class PlainSingleEntrySettingTest : public PlainSingleEntryTest,
                                    public ::testing::WithParamInterface<Setting> {};

void setControl(SingleCarrier& station, Network& frame, MatCarrier::Control which,
                const char* body) {
    auto* control = new TestMethod("Control");
    frame.adopt(control, false);
    control->core().setSource(body);
    PathVar path;
    path.assignText("Control");
    station.setControl(which, &path, true);
}

const Setting settings[] = {
    {"EntranceControl",
     [](SingleCarrier& station, SingleCarrier&, Network& frame) {
         setControl(station, frame, MatCarrier::Control::entry, "print @.name\n");
     },
     -1},
    {"ExitControl",
     [](SingleCarrier& station, SingleCarrier&, Network& frame) {
         setControl(station, frame, MatCarrier::Control::exit, "@.move(Buffer)\n");
     },
     0},
    {"ObservedStation",
     [](SingleCarrier& station, SingleCarrier&, Network&) {
         static Listener listener;
         static ZYQ_TableString numIn("StatNumIn");
         std::uint64_t entry = 0;
         station.addObserver(entry, &listener, numIn.getEntry());
     },
     0},
    {"RecoveryTime",
     [](SingleCarrier& station, SingleCarrier&, Network&) {
         station.relaxTime().setConstant(0.25);
     },
     0},
    // The buffer's Unblock Control chooses what it takes: every move into it waits for it.
    {"BufferUnblockControl",
     [](SingleCarrier&, SingleCarrier& buffer, Network& frame) {
         setControl(buffer, frame, MatCarrier::Control::pull, "print ?.name\n");
     },
     0},
    {"BufferOfOnePlace",
     [](SingleCarrier&, SingleCarrier& buffer, Network&) {
         std::uint32_t refusal = 0;
         buffer.changeCapacity(1, true, refusal);
     },
     0},
    {"BufferWithDwellTime",
     [](SingleCarrier&, SingleCarrier& buffer, Network&) { buffer.procTime().setConstant(0.5); },
     0},
    // Only the first part finds the station not set up for its type.
    {"SetUpTime",
     [](SingleCarrier& station, SingleCarrier&, Network&) { station.prepTime().setConstant(0.5); },
     1},
    {"Failure",
     [](SingleCarrier& station, SingleCarrier&, Network&) {
         Failure& failure = station.failures().addDefaultFailure();
         failure.interval().setConstant(3.5);
         failure.duration().setConstant(1.25);
     },
     0},
};

TEST_P(PlainSingleEntrySettingTest, TheRunIsTheSameBothWays) {
    GetParam().set(carrierOf(station), carrierOf(buffer), *frame);
    const Outcome plain = runBoth(30);
    EXPECT_GT(entries(), 0u);
    EXPECT_EQ(plain.shortEntries, entries());
    const int general = GetParam().generalPlaceEntries;
    EXPECT_EQ(plain.plainEntries, entries() - (general < 0 ? stationEntries() : general));
}

INSTANTIATE_TEST_SUITE_P(Settings, PlainSingleEntrySettingTest, ::testing::ValuesIn(settings),
                         [](const ::testing::TestParamInfo<Setting>& info) {
                             return std::string(info.param.name);
                         });

// An entrance control is set in mid-run, as a method or a dialog sets it: from the next entry
// on the short way runs it too, and the run is the same both ways.
TEST_F(PlainSingleEntryTest, AnEntranceControlSetInMidRunRunsFromTheNextEntryOn) {
    const EventCtl* clock = carrierOf(station).eventController();
    bool set = false;
    const auto setOnce = [&] {
        if (set || clock->now() <= 10)
            return;
        set = true;
        setControl(carrierOf(station), *frame, MatCarrier::Control::entry, "print @.name\n");
    };
    const auto runSetting = [&](bool plainMoves) {
        PathVar none;
        carrierOf(station).setControl(MatCarrier::Control::entry, &none, true);
        set = false;
        return runWay(plainMoves, 30, setOnce);
    };
    const Outcome general = runSetting(false);
    const Outcome plain = runSetting(true);
    EXPECT_TRUE(set);
    EXPECT_FALSE(general.console.empty());
    EXPECT_EQ(plain.trace, general.trace);
    EXPECT_EQ(plain.figures, general.figures);
    EXPECT_EQ(plain.console, general.console);
    EXPECT_GT(plain.plainEntries, 0u);
}

// Hears of each entry into a station of one place and plans an early move for the unit that
// entered, as an observer's method may while the entry is booked.
class EarlyMovePlanner : public Object {
public:
    void NotifyObserver(std::uint64_t, SubjectMessage, const ZYQ_TableString*) override {
        MatToken* unit = place ? place->unitAt(0) : nullptr;
        if (!unit || unit->pendingEvent())
            return;
        unit->scheduleEvent(place->eventController(), 0.5, MatToken::moveStepEventType, place,
                            false);
        ++planned;
    }
    ProdElement* place = nullptr;
    int planned = 0;
};

TEST_F(PlainSingleEntryTest, AMovePlannedDuringTheEntryGivesWayToTheStationsOwn) {
    SingleCarrier& place = carrierOf(station);
    // It outlives the model, which tells its observers when it goes.
    static EarlyMovePlanner planner;
    planner.place = place.getElement();
    static ZYQ_TableString numIn("StatNumIn");
    std::uint64_t entry = 0;
    place.addObserver(entry, &planner, numIn.getEntry());
    const Outcome plain = runBoth(30);
    EXPECT_GT(planner.planned, 0);
    EXPECT_GT(plain.plainEntries, 0u);
    // The station's own 1 s replaces the planned 0.5 s: a part enters every second.
    EXPECT_EQ(stationEntries(), 30u);
    // The station tells it once more as it goes, its place already gone.
    planner.place = nullptr;
}

// The station is its own second successor: every other part it finishes goes back into it, the
// general way, as it leaves the station it enters.
TEST_F(PlainSingleEntryTest, APartGoingBackIntoItsStationTakesTheGeneralWay) {
    connect(station, station);
    const Outcome plain = runBoth(30);
    EXPECT_GT(stationEntries(), 20u);
    EXPECT_LT(plain.shortEntries, entries());
}

// A remembered-speed time is also a station's kept work time: a part that brings one into the
// station forgets it as it enters, and works the station's own second.
TEST_F(PlainSingleEntryTest, APartForgetsTheRememberedSpeedTimeItEntersWith) {
    const auto rememberInBuffer = [&] {
        const ProdElement& stock = *carrierOf(buffer).getElement();
        for (int i = 0; i < stock.unitCount(); ++i)
            if (MatToken* part = stock.unitAt(i))
                part->setRememberedSpeedTime(5);
    };
    const Outcome plain = runBoth(30, rememberInBuffer);
    EXPECT_GT(plain.plainEntries, 0u);
    EXPECT_EQ(stationEntries(), 30u);
    EXPECT_EQ(plain.figures, runWay(true, 30).figures);
}

TEST_F(PlainSingleEntryTest, WithTheShortWaysOffNoMoveTakesThem) {
    const Outcome general = runWay(false, 10);
    EXPECT_EQ(general.shortEntries, 0u);
    EXPECT_GT(entries(), 0u);
}

// The station's part leaves for the buffer and the part waiting there comes in at the same
// instant: the station books the end of the one's work and the begin of the other's in one step,
// and whatever reads or changes its record in between, at that instant or later, finds what the
// general way booked.
class StationTurnoverTest;

struct Turnover {
    const char* name;
    // Runs after every event of both runs from the first one after 5 s that leaves the station
    // empty and a part waiting for it, which is `first`.
    std::function<void(StationTurnoverTest&, bool first)> between;
    // Whether the plain run books the two states in one step in some cycles, the station's
    // and the buffer's.
    bool inOneStep = true;
    // The record written to a file after every event, what it held is compared.
    bool written = false;
    // A second source keeps the run going while the circle stands.
    bool clocked = false;
    // The members read after every event; unread, the records book what was held only when
    // the next unit leaves, which the figures at the end tell.
    bool read = true;
};

class StationTurnoverTest : public PlainSingleEntryTest,
                            public ::testing::WithParamInterface<Turnover> {
public:
    // What the station's statistics and state members tell now, and the buffer's, which the
    // part coming in fills at the instant its front part leaves for the station.
    std::vector<double> members() {
        std::vector<double> figures;
        for (const char* name :
             {"StatWorkingPortion", "StatWorkingCount", "StatWorkingTime", "StatWorkingMu",
              "StatWorkingDelta", "StatWaitingPortion", "StatWaitingCount", "StatWaitingTime",
              "StatWaitingMu", "StatWaitingDelta", "ResWaiting", "ResWorking"})
            figures.push_back(member(*station, name));
        for (const char* name :
             {"StatBlockingPortion", "StatBlockingCount", "StatBlockingTime", "StatBlockingMu",
              "StatWaitingPortion", "StatWaitingCount", "StatWaitingTime", "StatWaitingMu",
              "StatWaitingDelta", "StatBlockingDelta", "ResWaiting", "ResBlocked"})
            figures.push_back(member(*buffer, name));
        return figures;
    }
    static double member(Node& node, const char* name) {
        NwObjRequest read(name);
        EXPECT_TRUE(read.call(node)) << name;
        return read.result().getKind() == TransientObject::kindBoolean ? read.result().getBoolean()
                                                                       : read.result().getNumber();
    }
    // The station's and the buffer's keys as a file holds them.
    std::string written() {
        KeywordTextFile file;
        return file.write([&](ObjFileWriter& writer) {
            carrierOf(station).writeKeys(writer);
            carrierOf(buffer).writeKeys(writer);
        });
    }
    // Sets the station's boolean member.
    void assign(const char* member, bool on) {
        NwObjRequest assignment(member);
        assignment.boolean(on);
        EXPECT_TRUE(assignment.assign(*station)) << member;
    }
    // The member on for 3 s from the first time.
    static std::function<void(StationTurnoverTest&, bool)> forThreeSeconds(const char* member) {
        return [member](StationTurnoverTest& t, bool first) {
            t.switchForThreeSeconds(member, first);
        };
    }
    void switchForThreeSeconds(const char* member, bool first) {
        const double now = controller->absoluteTime();
        if (first) {
            switchedOnAt = now;
            assign(member, true);
        } else if (switchedOnAt >= 0 && now >= switchedOnAt + 3) {
            switchedOnAt = -1;
            assign(member, false);
        }
    }
    void switchEnergyOn(bool first) {
        if (first)
            carrierOf(station).setEnergy(true, true);
    }

    double switchedOnAt = -1;
};

TEST_P(StationTurnoverTest, TellsWhatTheGeneralWayTellsAfterEveryEvent) {
    const Turnover& turnover = GetParam();
    if (turnover.clocked)
        addClock();
    std::array<std::vector<std::vector<double>>, 2> figures;
    std::array<std::vector<std::string>, 2> files;
    bool acted = false;
    const auto watch = [&] {
        const bool plain = EventCtl::plainMovesEnabled();
        if (turnover.between) {
            const bool waitedFor = carrierOf(station).unitCount() == 0 &&
                                   carrierOf(buffer).unitCount() > 0 &&
                                   controller->absoluteTime() >= 5;
            if (waitedFor || acted) {
                turnover.between(*this, waitedFor && !acted);
                acted = true;
            }
        }
        if (turnover.written)
            files[plain].push_back(written());
        if (turnover.read)
            figures[plain].push_back(members());
    };
    // Each run starts with the station as built.
    const auto runFromStart = [&](bool plainMoves) {
        acted = false;
        switchedOnAt = -1;
        carrierOf(station).setEnergy(false, true);
        return runWay(plainMoves, 30, watch);
    };
    const std::uint64_t before = PlainSingleEntry::instantTurnovers();
    const std::uint64_t fillsBefore = PlainSingleEntry::instantFills();
    const Outcome general = runFromStart(false);
    const std::uint64_t afterGeneral = PlainSingleEntry::instantTurnovers();
    const std::uint64_t fillsAfterGeneral = PlainSingleEntry::instantFills();
    const Outcome plain = runFromStart(true);
    const std::uint64_t inOneStep = PlainSingleEntry::instantTurnovers() - afterGeneral;
    // The general way holds the station's block and wait too, until the next part enters in
    // an event of its own, unless the record is written in between; GeneralWayHoldTest compares
    // it with a station that books every state.
    EXPECT_EQ(afterGeneral > before, !turnover.written);
    EXPECT_EQ(fillsAfterGeneral, fillsBefore);
    // The buffer filled and left at one instant books its block and wait in one step too.
    const std::uint64_t fillsInOneStep = PlainSingleEntry::instantFills() - fillsAfterGeneral;
    EXPECT_EQ(fillsInOneStep > 0, turnover.inOneStep) << fillsInOneStep;
    EXPECT_EQ(plain.trace, general.trace);
    EXPECT_EQ(plain.figures, general.figures);
    ASSERT_EQ(figures[false].size() > 60u, turnover.read);
    EXPECT_EQ(figures[true], figures[false]);
    EXPECT_EQ(files[true], files[false]);
    EXPECT_GT(plain.plainEntries, 0u);
    EXPECT_EQ(inOneStep > 0, turnover.inOneStep) << inOneStep;
}

INSTANTIATE_TEST_SUITE_P(
    Readers, StationTurnoverTest,
    ::testing::Values(
        // Its members read at the instant tell what they would tell booked: nothing is booked
        // for them.
        Turnover{"membersRead", {}},
        // Writing books what was held.
        Turnover{"recordWritten", {}, false, true},
        // The part waiting is refused for 3 s while the run goes on: the members read then
        // book the wait held since the exit.
        Turnover{"entranceLocked", StationTurnoverTest::forThreeSeconds("EntranceLocked"), true,
                 false, true},
        // Unread, the buffer stays full for the 3 s: its block, held since it filled, lasts
        // until its front part leaves.
        Turnover{"entranceLockedUnread", StationTurnoverTest::forThreeSeconds("EntranceLocked"),
                 true, false, true, false},
        Turnover{"stopped", StationTurnoverTest::forThreeSeconds("Stopped"), true, false, true},
        Turnover{"failed", StationTurnoverTest::forThreeSeconds("Failed"), true, false, true},
        Turnover{"paused", StationTurnoverTest::forThreeSeconds("Pause"), true, false, true},
        Turnover{"unplanned", StationTurnoverTest::forThreeSeconds("Unplanned"), true, false, true},
        // Switched on, energy follows every state from then on.
        Turnover{"energySwitchedOn",
                 [](StationTurnoverTest& t, bool first) { t.switchEnergyOn(first); }, true, false,
                 true}),
    ParamName<&Turnover::name>());

// The general way holds the station's block as the work on its part ends and its wait as the
// part leaves for the one waiting to come in; an observed station books every state as it
// comes. The buffer, locked for 3 s, keeps the station's done part blocked in between: read
// after every event, or only at the end, both runs tell the same.
class GeneralWayHoldTest : public StationTurnoverTest {
protected:
    struct Figures {
        std::vector<std::string> trace;
        std::vector<std::string> finalFigures;
        std::vector<std::vector<double>> afterEvents;
    };

    Figures runGeneral(bool observed, bool read) {
        Listener stationListener;
        ZYQ_TableString numIn("StatNumIn");
        std::uint64_t entry = 0;
        if (observed)
            carrierOf(station).addObserver(entry, &stationListener, numIn.getEntry());
        double lockedAt = -1;
        Figures figures;
        const auto watch = [&] {
            const double now = controller->absoluteTime();
            if (lockedAt < 0 && now >= 5) {
                lockedAt = now;
                lockBuffer(true);
            } else if (lockedAt >= 0 && now >= lockedAt + 3) {
                lockBuffer(false);
            }
            if (read)
                figures.afterEvents.push_back(shares());
        };
        const Outcome outcome = runWay(false, 30, watch);
        figures.trace = outcome.trace;
        figures.finalFigures = runText(sharesText);
        if (observed)
            carrierOf(station).removeObserver(&stationListener, entry);
        return figures;
    }

    void lockBuffer(bool on) {
        NwObjRequest assignment("EntranceLocked");
        assignment.boolean(on);
        EXPECT_TRUE(assignment.assign(*buffer));
    }

    // The time-weighted shares, counts and times of the station's and the buffer's states.
    std::vector<double> shares() {
        std::vector<double> figures;
        for (Node* node : {static_cast<Node*>(station), static_cast<Node*>(buffer)})
            for (const char* name :
                 {"StatWorkingPortion", "StatWorkingCount", "StatWorkingTime", "StatWaitingPortion",
                  "StatWaitingCount", "StatWaitingTime", "StatBlockingPortion", "StatBlockingCount",
                  "StatBlockingTime"})
                figures.push_back(member(*node, name));
        return figures;
    }

    static constexpr const char* sharesText =
        "print .Model.Station.StatWorkingPortion, \" \", .Model.Station.StatWorkingCount, \" \", "
        ".Model.Station.StatWaitingPortion, \" \", .Model.Station.StatWaitingCount, \" \", "
        ".Model.Station.StatBlockingPortion, \" \", .Model.Station.StatBlockingCount\n"
        "print .Model.Buffer.StatWaitingPortion, \" \", .Model.Buffer.StatBlockingPortion, \" \", "
        ".Model.Buffer.StatBlockingCount";
};

TEST_F(GeneralWayHoldTest, HeldStatesTellWhatAnObservedStationBooks) {
    addClock();
    // The unobserved station books its turnovers in one step; once observed, never.
    std::array<Figures, 2> held;
    for (const bool read : {true, false}) {
        const std::uint64_t before = PlainSingleEntry::instantTurnovers();
        held[read] = runGeneral(false, read);
        EXPECT_GT(PlainSingleEntry::instantTurnovers() - before, 10u) << read;
    }
    for (const bool read : {true, false}) {
        SCOPED_TRACE(read ? "read after every event" : "read at the end");
        const std::uint64_t before = PlainSingleEntry::instantTurnovers();
        const Figures booked = runGeneral(true, read);
        EXPECT_EQ(PlainSingleEntry::instantTurnovers(), before);
        EXPECT_EQ(held[read].trace, booked.trace);
        EXPECT_EQ(held[read].finalFigures, booked.finalFigures);
        EXPECT_EQ(held[read].afterEvents, booked.afterEvents);
        EXPECT_EQ(booked.afterEvents.size() > 60u, read);
    }
}

// What follows the station's state besides its statistics record, changed between runs: the
// station books a turnover in one step only while the record alone follows its state, from the
// next run on after each change.
struct StateFollower {
    const char* name;
    void (*follow)(SingleCarrier& station);
    // Undoes `follow`; null where nothing does.
    void (*stopFollowing)(SingleCarrier& station);
};

class StateFollowerTest : public PlainSingleEntryTest,
                          public ::testing::WithParamInterface<StateFollower> {
protected:
    // The turnovers booked in one step in a run each way, which must agree.
    std::uint64_t turnoversInRuns() {
        const std::uint64_t before = PlainSingleEntry::instantTurnovers();
        runBoth(30);
        return PlainSingleEntry::instantTurnovers() - before;
    }
};

const StateFollower stateFollowers[] = {
    {"Observer",
     [](SingleCarrier& station) {
         static Listener listener;
         static ZYQ_TableString numIn("StatNumIn");
         std::uint64_t entry = 0;
         station.addObserver(entry, &listener, numIn.getEntry());
     },
     nullptr},
    {"Energy", [](SingleCarrier& station) { station.setEnergy(true, true); },
     [](SingleCarrier& station) { station.setEnergy(false, true); }},
    {"Failure",
     [](SingleCarrier& station) {
         Failure& failure = station.failures().addDefaultFailure();
         failure.interval().setConstant(3.5);
         failure.duration().setConstant(1.25);
     },
     [](SingleCarrier& station) { station.failures().removeFailure(0); }},
    // Without a record nothing is booked in one step.
    {"NoStatistics", [](SingleCarrier& station) { station.setStatistics(false, true); },
     [](SingleCarrier& station) { station.setStatistics(true, true); }},
};

TEST_P(StateFollowerTest, TurnoversAreBookedInOneStepOnlyWhileTheRecordAloneFollows) {
    EXPECT_GT(turnoversInRuns(), 0u);
    GetParam().follow(carrierOf(station));
    EXPECT_EQ(turnoversInRuns(), 0u);
    if (!GetParam().stopFollowing)
        return;
    GetParam().stopFollowing(carrierOf(station));
    EXPECT_GT(turnoversInRuns(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Followers, StateFollowerTest, ::testing::ValuesIn(stateFollowers),
                         ParamName<&StateFollower::name>());

} // namespace
