// The first model that runs end to end: a source makes parts, a place holds each for its
// processing time, a drain deletes them.
#include "KorvantBase/Object.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/elements/PE_Drain.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/JoinedModelTest.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

class SourcePlaceDrainTest : public JoinedModelTest {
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
        placeTime = &static_cast<SingleCarrier*>(place->getCarrier())->procTime();
        this->place = place;
    }

    // Resets the model and runs it again from parts numbered from 1, as a fresh model would.
    std::vector<std::string> runAgain(double end) {
        renewPartClass();
        source->path().assignObject(part);
        log.created.clear();
        log.deleted.clear();
        return run(end);
    }

    NwSource* source = nullptr;
    Place* place = nullptr;
    DistributedTime* placeTime = nullptr;
};

using Times = std::vector<double>;

// The same model with its place in a frame, between the frame's entrance and exit: units pass
// the interfaces in no time, and the source is held back through them.
class FramedPlaceTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        auto* source = add<NwSource>("Source");
        auto* cell = add<Network>("Cell");
        auto* drain = add<Drain>("Drain");
        entrance = inside<Interface>(cell, "Entrance");
        auto* place = inside<Place>(cell, "Place");
        auto* exit = inside<Interface>(cell, "Exit");
        for (auto [from, to] : {std::pair<BaseNode*, BaseNode*>{source, entrance},
                                {entrance, place},
                                {place, exit},
                                {exit, drain}})
            ASSERT_NE(connect(from, to), nullptr);
        source->path().assignObject(part);
        source->setNumber(-1);
        static_cast<SingleCarrier*>(place->getCarrier())->procTime().setConstant(150);
    }

    template <class Block> Block* inside(Network* cell, const char* name) {
        auto* block = new Block(nullptr, NwObj::modeDerive);
        block->setName(name, 4);
        EXPECT_TRUE(cell->insertChild(block, false)) << name;
        return block;
    }

    Interface* entrance = nullptr;
};

TEST_F(FramedPlaceTest, UnitsPassTheFramesInterfacesInNoTime) {
    EXPECT_EQ(entrance->kind(), Interface::entrance);
    run(500);
    EXPECT_EQ(log.created, (std::vector<double>{0, 60, 150, 300, 450}));
    EXPECT_EQ(log.deleted, (std::vector<double>{150, 300, 450}));
}

// A place slower than the interval holds units back at the source.
struct HeldBackCase {
    bool blocking;
    Times created;
};

class HeldBackTest : public SourcePlaceDrainTest,
                     public testing::WithParamInterface<HeldBackCase> {};

TEST_P(HeldBackTest, BlockingDecidesWhetherMissedCreationsAreMadeUp) {
    source->setBlocking(GetParam().blocking);
    placeTime->setConstant(150);
    run(500);
    EXPECT_EQ(log.created, GetParam().created);
    EXPECT_EQ(log.deleted, (Times{150, 300, 450}));
    EXPECT_EQ(source->createdCount(), 5);
}

INSTANTIATE_TEST_SUITE_P(Blocking, HeldBackTest,
                         testing::Values(HeldBackCase{true, {0, 60, 150, 300, 450}},
                                         HeldBackCase{false, {0, 60, 180, 300, 480}}));

// With a place faster than the interval, the settings alone say how many units come.
struct LimitCase {
    const char* name;
    double stop;
    std::int32_t number;
    Times created;
};

class LimitTest : public SourcePlaceDrainTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(LimitTest, StopOrNumberEndsTheCreations) {
    source->stop().setConstant(GetParam().stop);
    source->setNumber(GetParam().number);
    placeTime->setConstant(30);
    run(1000);
    EXPECT_EQ(log.created, GetParam().created);
    EXPECT_EQ(log.deleted.size(), GetParam().created.size()) << "every unit reaches the drain";
    EXPECT_FALSE(source->isEventPending());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LimitTest,
    testing::Values(LimitCase{"NumberWithoutStop", 0, 3, {0, 60, 120}},
                    LimitCase{"StopWithNumber", 250, 3, {0, 60, 120, 180, 240}},
                    LimitCase{"StopWithoutLimit", 250, -1, {0, 60, 120, 180, 240}},
                    LimitCase{"StopOnTheDot", 240, -1, {0, 60, 120, 180}}),
    ParamName<&LimitCase::name>());

TEST_F(SourcePlaceDrainTest, RunAfterResetRepeatsTheFirst) {
    // Five units that have all left before the end: the model is empty again at the reset.
    source->setNumber(5);
    placeTime->setConstant(150);
    const std::vector<std::string> first = run(1000);
    ASSERT_EQ(log.deleted.size(), 5u);
    const Times created = log.created;
    EXPECT_EQ(runAgain(1000), first);
    EXPECT_EQ(log.created, created);
}

// A drain deletes each unit as it enters: its record books the pass as a working period of
// no length, which counts, between two waits; the full period of no length is dropped.
TEST_F(SourcePlaceDrainTest, ADrainCountsEachPassAsWorkingForNoTimeBetweenTwoWaits) {
    source->setNumber(5);
    placeTime->setConstant(150);
    run(1000);
    ASSERT_EQ(log.deleted.size(), 5u);
    auto* drain = static_cast<Drain*>(frame->findChild("Drain"));
    ASSERT_NE(drain, nullptr);
    const StationStatistics* record =
        static_cast<SingleCarrier*>(drain->getCarrier())->statistics();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->entries(), 5);
    EXPECT_EQ(record->exits(), 5);
    const StationStatistics::Period& work = record->period(StationStatistics::work);
    EXPECT_EQ(work.count, 5);
    EXPECT_EQ(work.time, 0);
    EXPECT_FALSE(record->isOpen(StationStatistics::work));
    const StationStatistics::Period& wait = record->period(StationStatistics::wait);
    EXPECT_EQ(wait.count, 6) << "the wait from the start and one after each pass";
    EXPECT_EQ(wait.begin, log.deleted.back());
    EXPECT_EQ(wait.time, log.deleted.back());
    EXPECT_EQ(record->period(StationStatistics::full).count, 0);
    EXPECT_FALSE(record->isOpen(StationStatistics::full));
    EXPECT_EQ(record->period(StationStatistics::empty).count, 6);
    EXPECT_EQ(record->openOperatingState(), StationStatistics::waiting);
}

// A place of one unit is full from each entry to the unit's exit.
TEST_F(SourcePlaceDrainTest, APlaceIsFullWhileItHoldsItsUnit) {
    source->setNumber(5);
    placeTime->setConstant(150);
    run(1000);
    ASSERT_EQ(log.deleted.size(), 5u);
    const StationStatistics* record =
        static_cast<SingleCarrier*>(place->getCarrier())->statistics();
    ASSERT_NE(record, nullptr);
    const StationStatistics::Period& full = record->period(StationStatistics::full);
    EXPECT_EQ(full.count, 5);
    EXPECT_EQ(full.time, 5 * 150);
    EXPECT_FALSE(record->isOpen(StationStatistics::full));
}

// The generation table's rows: name, class path and time of each unit made.
std::vector<std::string> rowsOf(const List& table) {
    std::vector<std::string> rows;
    TransientObject cell;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        std::string line;
        for (std::int32_t column = 1; column <= SourceBase::generationColumnCount; ++column) {
            table.getCell(column, row, cell);
            line += (column == 3 ? std::to_string(cell.getNumber()) : cell.getString()) +
                    std::string(column < 3 ? "|" : "");
        }
        rows.push_back(line);
    }
    return rows;
}

TEST_F(SourcePlaceDrainTest, TheGenerationTableRecordsEveryUnitMadeUntilTheReset) {
    placeTime->setConstant(150);
    ASSERT_EQ(Request("CreationTableActive").boolean(true).assign(*source).getErrorNumber(), 0u);
    Table* table = source->generationTable();
    ASSERT_NE(table, nullptr);
    TransientObject header;
    table->getCell(3, 0, header);
    EXPECT_STREQ(header.getString(), "Time of Generation");
    EXPECT_EQ(table->editMode(), 0) << "read-only for the user";
    run(400);
    ASSERT_EQ(log.created, (Times{0, 60, 150, 300}));
    table = source->generationTable();
    ASSERT_NE(table, nullptr) << "the reset before the run made it anew";
    const std::string path = part->getPath().value();
    const std::vector<std::string> expected = {
        "Part|" + path + "|" + std::to_string(0.0), "Part|" + path + "|" + std::to_string(60.0),
        "Part|" + path + "|" + std::to_string(150.0), "Part|" + path + "|" + std::to_string(300.0)};
    EXPECT_EQ(rowsOf(*table), expected);

    // The method fills a given table with the same layout and rows.
    auto* given = new Table(nullptr, List::copyMode);
    TransientObject filler;
    filler.setString("stale");
    given->setCell(1, 9, filler, false);
    EXPECT_EQ(Request("creationTable").list(given).call(*source).getErrorNumber(), 0u);
    EXPECT_EQ(rowsOf(*given), expected) << "earlier rows are gone";
    given->releaseFrom(nullptr);

    reset();
    ASSERT_NE(source->generationTable(), nullptr);
    EXPECT_EQ(source->generationTable()->lastUsedRow(), 0);
    ASSERT_EQ(Request("CreationTableActive").boolean(false).assign(*source).getErrorNumber(), 0u);
    EXPECT_EQ(source->generationTable(), nullptr);
    EXPECT_FALSE(Request("CreationTableActive").call(*source).getBoolean());
}

TEST_F(SourcePlaceDrainTest, PartsLeftByTheLastRunGoOnInTheNext) {
    placeTime->setConstant(150);
    run(1000);
    ASSERT_EQ(source->createdCount(), 8) << "one part at the place, one at the source";
    log.created.clear();
    log.deleted.clear();
    run(1000);
    // The part at the place leaves at once and the one at the source follows it.
    EXPECT_EQ(log.deleted, (Times{0, 150, 300, 450, 600, 750, 900}));
    EXPECT_EQ(log.created, (Times{0, 150, 300, 450, 600, 750, 900}));
}

TEST_F(SourcePlaceDrainTest, ResetDeletesThePartsLeftWhenTheControllerSaysSo) {
    placeTime->setConstant(150);
    controller->setFlag(EventCtl::flagDeleteUnitsOnReset, true);
    run(1000);
    const Times created = log.created;
    log.deleted.clear();
    reset();
    EXPECT_EQ(log.deleted.size(), 2u) << "the parts at the source and at the place";
    EXPECT_EQ(static_cast<SingleCarrier*>(source->getCarrier())->unitCount(), 0);
    log.created.clear();
    run(1000);
    EXPECT_EQ(log.created, created) << "the next run starts from an empty model";
}

// The reference run: the blocking model to one hour. Its whole trace is kept beside its SHA3-256
// fingerprint; a change of either is committed only with its reason.
TEST_F(SourcePlaceDrainTest, BlockingModelKeepsItsFingerprint) {
    placeTime->setConstant(150);
    const std::vector<std::string> trace = run(3600);
    // Checked by hand: parts made at 0, 60 and 150; the first leaves the place at 150, the
    // second follows it from the source at once, and the source makes up the time 120 then.
    const std::vector<std::string> opening = {
        "  Start          0.0000 .Model.EventController",
        "  Creation       0.0000 .Model.Source",
        "  Arrival        0.0000 .Part:1 (.Model.Source)",
        "  Creation       1:00.0000 .Model.Source",
        "  Arrival        1:00.0000 .Part:2 (.Model.Source)",
        "  Arrival        2:30.0000 .Part:1 (.Model.Place)",
        "  Arrival        2:30.0000 .Part:2 (.Model.Place)",
        "  Creation       2:30.0000 .Model.Source",
        "  Arrival        2:30.0000 .Part:3 (.Model.Source)",
        "  Arrival        5:00.0000 .Part:2 (.Model.Place)",
    };
    ASSERT_GT(trace.size(), opening.size());
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + opening.size()), opening);
    EXPECT_EQ(trace, fixtureLines("source-place-drain.trace"));
    EXPECT_EQ(fingerprint(trace) + "\n", fixtureText("source-place-drain.sha3"));
}

// The model saved and loaded into an empty model: before its run it reads back as it was
// written, and during its run it goes on to the trace of the run that was never interrupted.
TEST_F(SourcePlaceDrainTest, ModelSavedBeforeItsRunReadsBackAlikeAndRunsAlike) {
    placeTime->setConstant(150);
    reset();
    const std::string before = reload();
    EXPECT_EQ(reload(), before) << "read and written again";
    EXPECT_EQ(run(3600), fixtureLines("source-place-drain.trace"));
}

// A place may run its entrance control before its actions, and the file names that switch in
// place of the one for the front of the entrance: both must come back as they were set.
TEST_F(SourcePlaceDrainTest, TheEntranceControlSwitchesComeBackFromTheFile) {
    for (const bool front : {true, false}) {
        for (const bool beforeActions : {true, false}) {
            SCOPED_TRACE(std::string(front ? "front" : "not front") +
                         (beforeActions ? ", before actions" : ""));
            NwObj* station = frame->findChild("Place");
            ASSERT_NE(station, nullptr);
            for (auto [name, value] : {std::pair{"EntranceCtrlFront", front},
                                       std::pair{"EntranceCtrlBeforeActions", beforeActions}})
                ASSERT_EQ(Request(name).boolean(value).assign(*station).getErrorNumber(), 0u);
            reload();
            station = frame->findChild("Place");
            ASSERT_NE(station, nullptr);
            EXPECT_EQ(Request("EntranceCtrlFront").call(*station).getBoolean(), front);
            EXPECT_EQ(Request("EntranceCtrlBeforeActions").call(*station).getBoolean(),
                      beforeActions);
        }
    }
}

TEST_F(SourcePlaceDrainTest, ModelSavedDuringItsRunGoesOnAsTheUninterruptedRun) {
    placeTime->setConstant(150);
    std::vector<std::string> trace = run(500);
    const std::string during = reload();
    for (const char* held : {"token", "events {", "typeStatistics {", "matCarrierSelection {"})
        EXPECT_NE(during.find(held), std::string::npos) << held << " in\n" << during;
    EXPECT_EQ(reload(), during) << "read and written again";
    const std::vector<std::string> rest = runOn(3600);
    trace.insert(trace.end(), rest.begin(), rest.end());
    EXPECT_EQ(trace, fixtureLines("source-place-drain.trace"));
    EXPECT_EQ(fingerprint(trace) + "\n", fixtureText("source-place-drain.sha3"));

    // Every part made is deleted by the drain but the two at the source and the place.
    auto* drain = static_cast<Drain*>(frame->findChild("Drain"));
    ASSERT_NE(drain, nullptr);
    const auto made = std::count_if(trace.begin(), trace.end(), [](const std::string& line) {
        return line.find("Creation") != std::string::npos;
    });
    auto& place = *static_cast<SingleCarrier*>(drain->getCarrier())->getElement();
    EXPECT_EQ(Request("StatDeleted").call(place).getInteger(), made - 2);
}

TEST_F(SourcePlaceDrainTest, DrawnIntervalsRepeatWithTheirVariantAndDifferWithAnother) {
    ASSERT_EQ(source->interval().setNegExp(60), 0);
    // Twenty parts, all gone long before the end, so that every run starts from an empty model.
    source->setNumber(20);
    placeTime->setConstant(30);
    const std::string first = fingerprint(run(3600));
    ASSERT_EQ(log.deleted.size(), 20u);
    EXPECT_NE(log.created[1], 60) << "the interval is drawn";
    EXPECT_EQ(fingerprint(runAgain(3600)), first) << "the same seeds and variant";
    controller->setFlag(EventCtl::flagIncrementVariant, true);
    EXPECT_NE(fingerprint(runAgain(3600)), first) << "variant " << controller->randomVariant();
    EXPECT_EQ(controller->randomVariant(), 2);
}

// The controller's time base moves on after 65536 s; the life spans the drain books span it:
// parts made every minute up to 99900 s, each deleted 50 s later.
TEST_F(SourcePlaceDrainTest, LifeSpansStayRightWhenTheTimeBaseMovesOn) {
    source->interval().setConstant(60);
    placeTime->setConstant(50);
    run(100000);
    auto* drain = static_cast<Drain*>(frame->findChild("Drain"));
    ASSERT_NE(drain, nullptr);
    auto& place = *static_cast<SingleCarrier*>(drain->getCarrier())->getElement();
    EXPECT_EQ(Request("StatDeleted").call(place).getInteger(), 1666);
    EXPECT_DOUBLE_EQ(Request("StatAvgLifeSpan").call(place).getNumber(), 50);
}

// A drain deletes a part within its entry, before the part's move on from there would come;
// a processing time of the drain that the controller refuses still stops the run with the
// controller's message, the part deleted all the same.
TEST_F(SourcePlaceDrainTest, ADrainsRefusedProcessingTimeStopsTheRunWithItsMessage) {
    source->interval().setConstant(60);
    placeTime->setConstant(50);
    auto* drain = static_cast<Drain*>(frame->findChild("Drain"));
    ASSERT_NE(drain, nullptr);
    static_cast<SingleCarrier*>(drain->getCarrier())
        ->procTime()
        .setConstant(std::numeric_limits<double>::infinity());
    run(1000);
    EXPECT_FALSE(controller->isRunning());
    EXPECT_EQ(controller->absoluteTime(), 50) << "the first part reaches the drain";
    EXPECT_EQ(log.deleted, Times{50});
    EXPECT_NE(console.output.find("unrealistically great"), std::string::npos) << console.output;
}

} // namespace

namespace {

// A method as the place's exit control at the exit's end runs for every unit, "@" the unit and
// "?" the place, and moves the unit on itself.
TEST_F(SourcePlaceDrainTest, AMethodAsExitControlRunsOncePerUnitAndMovesItOn) {
    NwObjRequest createCount("createAttr");
    createCount.text("count").text("integer");
    ASSERT_TRUE(createCount.call(*place));
    TestMethod* leave = method(frame, "Leave");
    leave->core().setSource("?.count := ?.count + 1\n@.move(1)\n");
    auto& carrier = static_cast<SingleCarrier&>(*place->getCarrier());
    carrier.setFlagSetting(MatCarrier::FlagSetting::exitEndTrigger, true, true);
    PathVar control;
    control.assignObject(leave);
    carrier.setControl(MatCarrier::Control::exit, &control, true);
    placeTime->setConstant(40);

    // As the batch host's pump: the queued controls run between the events.
    run(500, [] { Interpreter::runPending(); });
    ASSERT_FALSE(log.deleted.empty()) << console.output;
    NwObjRequest count("count");
    ASSERT_TRUE(count.call(*place));
    EXPECT_EQ(count.result().getInteger(), static_cast<std::int32_t>(log.deleted.size()));
    EXPECT_EQ(log.deleted.front(), 40) << "the unit leaves when its time there is over";
}

} // namespace

namespace {

// Hears of a station's entries.
class EntryListener : public Object {
public:
    void NotifyObserver(std::uint64_t, SubjectMessage, const ZYQ_TableString*) override {}
};

// A station of one place is full from each entry to the unit's exit: the place for the unit's
// time there, the drain, which deletes each unit as it enters, never, whether nobody looks in
// between or the drain is observed. Both ways of moving agree.
struct FullPeriodCase {
    const char* name;
    const char* station;
    bool observed;
    std::int32_t count;
    double time;
};

class FullPeriodTest : public SourcePlaceDrainTest,
                       public ::testing::WithParamInterface<FullPeriodCase> {
protected:
    EntryListener listener;
};

TEST_P(FullPeriodTest, AStationIsFullFromEachEntryToTheUnitsExit) {
    const FullPeriodCase& c = GetParam();
    auto* node = static_cast<Node*>(frame->findChild(c.station));
    ASSERT_NE(node, nullptr);
    auto& station = static_cast<SingleCarrier&>(*node->getCarrier());
    static ZYQ_TableString numIn("StatNumIn");
    std::uint64_t entry = 0;
    if (c.observed)
        station.addObserver(entry, &listener, numIn.getEntry());
    source->setNumber(5);
    placeTime->setConstant(150);
    runBothWays(1000);
    const StationStatistics* record = station.statistics();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->entries(), 5);
    const StationStatistics::Period& full = record->period(StationStatistics::full);
    EXPECT_EQ(full.count, c.count);
    EXPECT_EQ(full.time, c.time);
    EXPECT_FALSE(record->isOpen(StationStatistics::full));
}

const FullPeriodCase fullPeriodCases[] = {
    {"Place", "Place", false, 5, 5 * 150},
    {"ObservedPlace", "Place", true, 5, 5 * 150},
    {"Drain", "Drain", false, 0, 0},
    {"ObservedDrain", "Drain", true, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Stations, FullPeriodTest, ::testing::ValuesIn(fullPeriodCases),
                         ParamName<&FullPeriodCase::name>());

} // namespace
