/*
 * Builds small models of sources, pipes and drains, runs them to a given time and compares rates,
 * amounts and state times with values worked out by hand. Most tests start from a line "Src" to
 * "P" to "Dr" that carries water at 2 l/s, and read the objects through their members as a script
 * would. run starts anew at time 0, while runOn continues to an absolute time, so changes made
 * between the two act on a running flow. Other tests edit the saved text during reload and look
 * the objects up again by name, since the model is then read anew. The rest covers lamps, zones,
 * observers and the materials table.
 */
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/fluids/FluidStatusLamps.h"
#include "KorvantCore/fluids/MaterialsTable.h"
#include "KorvantCore/fluids/NwMixer.h"
#include "KorvantCore/fluids/NwTank.h"
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/events/WearAndJam.h"
#include "tests/KorvantCore/fluids/FirstChangeAction.h"
#include "tests/KorvantCore/fluids/FluidModelFixture.h"
#include "tests/KorvantCore/fluids/RecordingLockoutZone.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>

namespace {

using FluidFlowTest = FluidModelTest;

// The times are absolute: 10 s at 2 l/s give 20 l, and continuing to 100 s gives 200 l, not 220.
// The totals include the flow that is still running.
TEST_F(FluidFlowTest, AWaterLineDrainsTheSourcesRate) {
    buildWaterLine();
    run(10);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 20);
    EXPECT_DOUBLE_EQ(real(*pipe, "CurrentFlowrate"), 2);
    EXPECT_EQ(text(*pipe, "CurrentMaterial"), "Water");
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 2);
    runOn(100);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 200);
    EXPECT_DOUBLE_EQ(real(*source, "StatAmount"), 200);
    EXPECT_DOUBLE_EQ(real(*source, "CurrentOutFlowrate"), 2);
    EXPECT_TRUE(boolean(*source, "ResWorking"));
    EXPECT_DOUBLE_EQ(real(*drain, "StatMaxFlowrate"), 2);
}

TEST_F(FluidFlowTest, AWaterLineSavedMidRunGoesOnAsBefore) {
    buildWaterLine();
    run(25);
    const std::string first = reload();
    // The keyword is saved without its final t, and the next check makes sure the longer spelling
    // is absent. The spelling belongs to the file format, so changing it would leave saved models
    // with a keyword the reader does not expect.
    EXPECT_NE(first.find("flowRateAtTarge 1"), std::string::npos) << first;
    EXPECT_EQ(first.find("flowRateAtTarget"), std::string::npos);
    // Saving the loaded model once more gives the same text, so nothing is lost or altered by one
    // round of saving and loading.
    EXPECT_EQ(reload(), first);
    // The fixture's pointers belong to the model before the reload, so the objects are found again
    // by name.
    auto* src = dynamic_cast<NwFluidSource*>(frame->findChild("Src"));
    auto* p = dynamic_cast<NwPipe*>(frame->findChild("P"));
    auto* dr = dynamic_cast<NwFluidDrain*>(frame->findChild("Dr"));
    ASSERT_TRUE(src && p && dr);
    runOn(100);
    EXPECT_DOUBLE_EQ(real(*dr, "StatThroughput"), 200);
    EXPECT_DOUBLE_EQ(real(*src, "StatAmount"), 200);
    EXPECT_DOUBLE_EQ(real(*p, "CurrentFlowrate"), 2);
    EXPECT_EQ(text(*p, "CurrentMaterial"), "Water");
}

TEST_F(FluidFlowTest, ALockedDrainMakesTheSourceWait) {
    buildWaterLine();
    run(30);
    // The lock holds from 30 to 40 s. Water flows for the other 90 s of 100, which gives 180 l at
    // the drain and at the source.
    ASSERT_EQ(writeBool(*drain, "EntranceLocked", true), 0u);
    runOn(35);
    EXPECT_TRUE(boolean(*source, "ResWaiting"));
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 0);
    EXPECT_DOUBLE_EQ(real(*pipe, "CurrentFlowrate"), 0);
    runOn(40);
    ASSERT_EQ(writeBool(*drain, "EntranceLocked", false), 0u);
    runOn(100);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 180);
    EXPECT_DOUBLE_EQ(real(*source, "StatAmount"), 180);
}

TEST_F(FluidFlowTest, StoppingTheSourceTwiceStopsItOnce) {
    buildWaterLine();
    run(50);
    ASSERT_EQ(writeBool(*source, "Stopped", true), 0u);
    runOn(51);
    // The second write finds the source already stopped and must neither count nor restart the
    // stop. One stop from 50 to 55 s remains: 5 s stopped, and 95 s of flow at 2 l/s, or 190 l.
    ASSERT_EQ(writeBool(*source, "Stopped", true), 0u);
    EXPECT_EQ(source->stopCount(), 1u);
    runOn(55);
    ASSERT_EQ(writeBool(*source, "Stopped", false), 0u);
    EXPECT_FALSE(boolean(*source, "Stopped"));
    runOn(100);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 190);
    EXPECT_DOUBLE_EQ(real(*source, "StatStoppedCount"), 1);
    EXPECT_DOUBLE_EQ(real(*source, "StatStoppedTime"), 5);
}

TEST_F(FluidFlowTest, APipeSetsUpBeforeItTakesWater) {
    buildWaterLine();
    // The set-up takes the first 10 s, during which the drain receives nothing. The remaining 90 s
    // at 2 l/s give 180 l.
    ASSERT_EQ(write(*pipe, "SetupTime", 10), 0u);
    run(5);
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 0);
    runOn(100);
    EXPECT_DOUBLE_EQ(real(*pipe, "StatSetupTime"), 10);
    EXPECT_DOUBLE_EQ(real(*pipe, "StatSetupCount"), 1);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 180);
}

TEST_F(FluidFlowTest, APipeSplitsItsFlowOverTwoDrains) {
    buildWaterLine();
    auto* second = add<NwFluidDrain>("Dr2");
    connect(pipe, second);
    run(10);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 10);
    EXPECT_DOUBLE_EQ(real(*second, "StatThroughput"), 10);
    EXPECT_DOUBLE_EQ(real(*source, "CurrentOutFlowrate"), 2);
    // The source's targets hold the shares they get, not the full answers.
    ASSERT_EQ(source->flowRateAtTarget().size(), 2u);
    for (const NwFluidObj::TargetRate& entry : source->flowRateAtTarget())
        EXPECT_DOUBLE_EQ(entry.rate, 1);
}

// Unlike a pipe, which divides its flow among its successors, a source gives its full rate to each
// pipe: 2 l/s twice make 4 l/s, and 40 l in 10 s.
TEST_F(FluidFlowTest, TwoPipesFromOneSourceEachCarryTheFullRate) {
    buildWaterLine();
    auto* second = add<NwPipe>("P2");
    auto* other = add<NwFluidDrain>("Dr2");
    connect(source, second);
    connect(second, other);
    run(10);
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 2);
    EXPECT_DOUBLE_EQ(real(*other, "CurrentInFlowrate"), 2);
    EXPECT_DOUBLE_EQ(real(*source, "CurrentOutFlowrate"), 4);
    EXPECT_DOUBLE_EQ(real(*source, "StatAmount"), 40);
}

// One write to the pipe's rate: the message number the write must answer, 0 when it is taken, and
// the rate that reaches the drain afterwards.
struct PipeRateCase {
    double rate;
    std::uint32_t error;
    double drained;
};

TEST_F(FluidFlowTest, APipesOwnOutflowRateReplacesTheSources) {
    buildWaterLine();
    // The order matters. A rate of -1 means that the pipe has none of its own and passes the
    // source's 2 l/s on. The refused -0.5 leaves that -1 in place, so 2 l/s still arrive.
    const PipeRateCase cases[] = {{1.5, 0, 1.5}, {-1, 0, 2}, {-0.5, 8634, 2}};
    for (const PipeRateCase& each : cases) {
        SCOPED_TRACE(each.rate);
        EXPECT_EQ(write(*pipe, "OutflowRate", each.rate), each.error);
        // Each run starts from time 0, so the throughput is that of 10 s at the case's own rate
        // and nothing adds up over the cases.
        run(10);
        EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), each.drained);
        EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 10 * each.drained);
    }
}

TEST_F(FluidFlowTest, AChangedPipeRateTakesEffectInTheRun) {
    buildWaterLine();
    run(10);
    // The change takes hold without a reset: 10 s at 2 l/s and 10 s at 0.5 l/s make 25 l.
    ASSERT_EQ(write(*pipe, "OutflowRate", 0.5), 0u);
    runOn(20);
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 0.5);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 25);
    EXPECT_DOUBLE_EQ(real(*pipe, "CurrentFlowrate"), 0.5);
}

TEST_F(FluidFlowTest, ADrainHoldingWaterRefusesOil) {
    addMaterial("Oil", 0.9, 1000);
    buildWaterLine();
    auto* oil = addSource("OilSrc", "Oil", 1);
    auto* second = add<NwPipe>("P2");
    connect(oil, second);
    // Both lines end in the same drain, which can hold one material at a time. The water keeps
    // flowing at its full rate and the oil source delivers nothing, with a message in the console.
    connect(second, drain);
    ConsoleRecorder console;
    run(10);
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 2);
    EXPECT_STREQ(drain->currentMaterial().getText(), "Water");
    EXPECT_DOUBLE_EQ(real(*oil, "CurrentOutFlowrate"), 0);
    // The message is compared with the text loaded from the resources, so the test does not depend
    // on its wording.
    EXPECT_NE(console.output.find(loadResourceStringUtf8(NwFluidObj::singleMaterialMessage)),
              std::string::npos)
        << console.output;
}

TEST_F(FluidFlowTest, ASourceWhoseMaterialIsMissingNeverStarts) {
    // "Milk" has no row in the materials table. The source reports this when the run starts and
    // delivers nothing, instead of sending out a material without data.
    source = addSource("Src", "Milk", 2);
    pipe = add<NwPipe>("P");
    drain = add<NwFluidDrain>("Dr");
    connect(source, pipe);
    connect(pipe, drain);
    ConsoleRecorder console;
    run(10);
    EXPECT_DOUBLE_EQ(real(*source, "CurrentOutFlowrate"), 0);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 0);
    EXPECT_NE(console.output.find(loadResourceStringUtf8(MaterialsTable::materialMissingMessage)),
              std::string::npos)
        << console.output;
}

TEST_F(FluidFlowTest, ThroughputPerHourLeavesThePauseOut) {
    // Water flows from 0 to 5 s and from 10 to 20 s: 15 s at two thirds of a litre per second make
    // 10 l. Per hour that is 10 / 15 * 3600 = 2400; with the pause counted it would be 1800. The
    // daily figure is 24 times the hourly one.
    source = addSource("Src", "Water", 2.0 / 3.0);
    pipe = add<NwPipe>("P");
    drain = add<NwFluidDrain>("Dr");
    connect(source, pipe);
    connect(pipe, drain);
    run(5);
    drain->shiftLink().beginPause(controller, 5);
    runOn(10);
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 0);
    drain->shiftLink().endPause(controller, false);
    runOn(20);
    EXPECT_NEAR(real(*drain, "StatThroughput"), 10, 1e-9);
    EXPECT_NEAR(real(*drain, "StatThroughputPerHour"), 2400, 1e-6);
    EXPECT_NEAR(real(*drain, "StatThroughputPerDay"), 57600, 1e-5);
    EXPECT_DOUBLE_EQ(real(*drain, "StatPausingTime"), 5);
    EXPECT_DOUBLE_EQ(real(*drain, "StatPausingCount"), 1);
}

// The drain's wear counts its available time: held by a pause from 50 to 80, with 50 s left,
// and by a jam from 60 to 100 that lasts past the pause, it goes on only when the jam ends.
TEST_F(FluidFlowTest, AFailureByAvailableTimeWaitsForTheFailureThatOutlastsAPause) {
    drain = add<NwFluidDrain>("Dr");
    Failure& wear = addWearAndJam(drain->failures());
    run(50);
    drain->shiftLink().beginPause(controller, 30);
    runOn(80);
    // The pause ends while the jam still holds the drain, so the wear's remaining 50 s must not
    // start to run yet.
    drain->shiftLink().endPause(controller, false);
    EXPECT_TRUE(drain->isFailed()) << "jammed";
    runOn(120);
    // The 50 s go on at 100 and the wear is due at 150, which is 30 s away at 120. Had they gone
    // on at the pause's end at 80, it would be due at 130, 10 s away.
    EXPECT_DOUBLE_EQ(wear.beginDueIn(*controller), 30);
}

// The same wear, held by a stop from 50 to 130, with 50 s left, and by a jam from 60 to 100
// that ends while the drain is still stopped: it goes on only when the stop ends.
TEST_F(FluidFlowTest, AFailureByAvailableTimeWaitsForTheStopThatOutlastsAFailure) {
    drain = add<NwFluidDrain>("Dr");
    Failure& wear = addWearAndJam(drain->failures());
    run(50);
    drain->stop();
    runOn(120);
    EXPECT_FALSE(drain->isFailed()) << "the jam is over";
    // At 120 the jam has been over for 20 s, yet no begin is scheduled: the end of one hindrance
    // must check for the others before the count goes on.
    EXPECT_FALSE(wear.beginPending()) << "held by the stop";
    runOn(130);
    drain->resume();
    // Nothing has been used up during the stop, so all 50 s are still to come from 130 on.
    EXPECT_DOUBLE_EQ(wear.beginDueIn(*controller), 50);
}

TEST_F(FluidFlowTest, TheTypeStatisticsShowTheOneMaterialDrained) {
    buildWaterLine();
    run(10);
    // At the start of the flow a drain has no former material to close the books on, so no entry
    // with an empty name may appear.
    EXPECT_EQ(drain->materialAmounts().count(""), 0u) << "nothing is booked under no name";
    auto* table = add<NwList2D>("Types");
    NwObjRequest request("typeStatistics");
    ASSERT_TRUE(request.list(table->list()).call(*drain));
    ASSERT_EQ(request.error(), 0u) << request.errorText();
    List& types = *table->list();
    ASSERT_EQ(types.lastUsedRow(), 1);
    TransientObject cell;
    // getCell takes the column first and then the row: column 1 holds the material's name and
    // column 2 its amount, 10 s at 2 l/s.
    types.getCell(1, 1, cell);
    EXPECT_STREQ(cell.getString(), "Water");
    types.getCell(2, 1, cell);
    EXPECT_DOUBLE_EQ(cell.getNumber(), 20);
}

// A write that must be refused, with the message number expected. For a boolean member the value
// stands for true when it is not 0.
struct RefusedWrite {
    const char* object;
    const char* member;
    double value;
    std::uint32_t error;
};

TEST_F(FluidFlowTest, MembersRefuseWhatTheObjectCannotTake) {
    buildWaterLine();
    // The pipe is not tested with -1 here because for a pipe that is a valid rate; the source
    // refuses it.
    const RefusedWrite cases[] = {
        {"Src", "EntranceLocked", 1, NwFluidObj::entranceLockMessage},
        {"Dr", "ExitLocked", 1, NwFluidObj::exitLockMessage},
        {"Src", "RandomSeed", 0, 9039},
        {"Dr", "RandomSeed", 0, 9039},
        {"Src", "OutflowRate", -1, CommonMessages::outOfRange},
        {"Src", "OutflowRate", std::nan(""), CommonMessages::outOfRange},
        {"Src", "OutflowRate", std::numeric_limits<double>::infinity(), CommonMessages::outOfRange},
        {"P", "OutflowRate", std::numeric_limits<double>::infinity(), CommonMessages::outOfRange},
    };
    for (const RefusedWrite& each : cases) {
        SCOPED_TRACE(std::string(each.object) + "." + each.member);
        NwObj& object = *frame->findChild(each.object);
        NwObjRequest request(each.member);
        // The lock members take a boolean argument and the others a number, and the member's name
        // decides which is sent.
        if (std::string(each.member).ends_with("Locked"))
            request.boolean(each.value != 0);
        else
            request.real(each.value);
        // assign answers true even for a refused value, since the object knows the member and has
        // handled the write. The refusal shows in the error number alone.
        EXPECT_TRUE(request.assign(object));
        EXPECT_EQ(request.error(), each.error);
    }
    // A refusal must change nothing: the locks stay open, the source keeps 2 and the pipe keeps
    // -1, which means no rate of its own.
    EXPECT_FALSE(boolean(*source, "EntranceLocked"));
    EXPECT_FALSE(boolean(*drain, "ExitLocked"));
    EXPECT_DOUBLE_EQ(real(*source, "OutflowRate"), 2);
    EXPECT_DOUBLE_EQ(real(*pipe, "OutflowRate"), -1);
}

// One write of a seed. The last value is what the member reads afterwards, which for a refused
// write is the seed held before.
struct SeedCase {
    double value;
    std::uint32_t error;
    std::int32_t kept;
};

TEST_F(FluidFlowTest, ASeedNumberMustBeGivenOutAndARealOneIsCutToItsWholePart) {
    buildWaterLine();
    // The cases build on one another: 7.9 is cut to 7, and the three refused values leave that 7.
    // NaN fails every comparison, and 1e30 does not fit an integer, where C++ leaves the
    // conversion undefined, so the range has to be checked on the real number before it is cut.
    const SeedCase cases[] = {{5, 0, 5},
                              {7.9, 0, 7},
                              {0, ObjectSeed::seedOutOfRangeMessage, 7},
                              {std::nan(""), ObjectSeed::seedOutOfRangeMessage, 7},
                              {1e30, ObjectSeed::seedOutOfRangeMessage, 7}};
    for (NwObj* object : {static_cast<NwObj*>(pipe), static_cast<NwObj*>(source)})
        for (const SeedCase& each : cases) {
            EXPECT_EQ(write(*object, "RandomSeed", each.value), each.error)
                << object->getName() << " " << each.value;
            EXPECT_EQ(real(*object, "RandomSeed"), each.kept)
                << object->getName() << " " << each.value;
        }
}

// A tank's and a mixer's settings refuse a value given them directly as a method's write of it is
// refused, with the same message, and keep what they held: a value that is not a finite number
// with 8634, a negative one with the setting's own message.
TEST_F(FluidFlowTest, TankAndMixerSettersRefuseWhatAMethodsWriteIsRefused) {
    NwTank& tank = *add<NwTank>("T");
    NwMixer& mixer = *add<NwMixer>("M");
    // One setting seen from both sides: the member a method writes, and the setter and getter
    // called directly. The functions refer to the local tank and mixer, which outlive the table.
    struct Setting {
        NwObj& object;
        const char* member;
        std::function<std::uint32_t(double)> set;
        std::function<double()> held;
        std::uint32_t negativeMessage;
    };
    const Setting settings[] = {
        {tank, "Volume", [&](double v) { return tank.setVolume(v); }, [&] { return tank.volume(); },
         NwTank::volumeTooSmallMessage},
        {tank, "OutflowRate", [&](double v) { return tank.setOutflowRate(v); },
         [&] { return tank.flowRate(); }, CommonMessages::outOfRange},
        {mixer, "Volume", [&](double v) { return mixer.setVolume(v); },
         [&] { return mixer.volume(); }, NwMixer::zeroVolumeMessage},
        {mixer, "OutflowRate", [&](double v) { return mixer.setOutflowRate(v); },
         [&] { return mixer.flowRate(); }, CommonMessages::outOfRange},
        {mixer, "ProductAmount", [&](double v) { return mixer.setProductAmount(v); },
         [&] { return mixer.productAmount(); }, CommonMessages::outOfRange},
    };
    for (const Setting& setting : settings)
        for (double value : {std::nan(""), std::numeric_limits<double>::infinity(), -2.0}) {
            SCOPED_TRACE(std::string(setting.object.getName()) + "." + setting.member + " " +
                         std::to_string(value));
            // NaN and infinity share one message for all settings. The finite -2 gets the
            // setting's own, such as the volume message for a volume.
            const std::uint32_t message =
                std::isfinite(value) ? setting.negativeMessage : CommonMessages::outOfRange;
            const double before = setting.held();
            EXPECT_EQ(write(setting.object, setting.member, value), message);
            // The value is compared after each way of writing, so a setter that stores first and
            // refuses afterwards would be noticed.
            EXPECT_EQ(setting.held(), before);
            EXPECT_EQ(setting.set(value), message);
            EXPECT_EQ(setting.held(), before);
        }
}

TEST_F(FluidFlowTest, TheContentsOfAnEmptyDrainAreOneEmptyName) {
    buildWaterLine();
    NwObjRequest request("contentsList");
    ASSERT_TRUE(request.call(*drain));
    ASSERT_EQ(request.error(), 0u) << request.errorText();
    const TransientObject& value = request.result();
    ASSERT_EQ(value.getKind(), TransientObject::kindArray);
    // A drain that has received nothing answers an array of one element and not an empty array, so
    // a script may read the first element without asking for the size.
    ASSERT_EQ(value.elementCount(), 1);
    // The element may be a null pointer or an empty text; both count as the empty name.
    const char* name = static_cast<char* const*>(value.elementBlock())[0];
    EXPECT_STREQ(name ? name : "", "");
}

TEST_F(FluidFlowTest, AColourCellHoldingARealIsCutToItsWholePart) {
    // The colour is given as 255.7 and is read as 255, while the density keeps its fraction.
    addMaterial("Milk", 1.03, 255.7);
    source = addSource("Src", "milk", 1);
    PathVar path;
    path.assignText(".Model.Materials");
    MaterialsTable::Material found;
    // The name is asked for as "milk" although the table holds "Milk", so the lookup does not
    // depend on upper and lower case.
    ASSERT_TRUE(MaterialsTable::lookUp(*source, &path, "milk", found));
    EXPECT_EQ(found.color, 255u);
    EXPECT_DOUBLE_EQ(found.density, 1.03);
}

// An observer of the pipe that changes the source's rate while the pipe passes the source's
// flow on: the pipe and the drain carry the new rate, as when the rate is set between events.
TEST_F(FluidFlowTest, AnObserverOfThePipeThatSetsTheSourcesRateMeanwhileLeavesTheNewRate) {
    buildWaterLine();
    // The write changes the very rate that is being observed, and the observer is told again. The
    // action runs once, so it does not call itself over and over.
    FirstChangeAction setter([this] { EXPECT_EQ(write(*source, "OutflowRate", 1), 0u); });
    std::uint64_t entry = 0;
    ZYQ_TableString member("CurrentFlowrate");
    ASSERT_EQ(pipe->addObserver(entry, &setter, member.getEntry()), pipe);
    run(10);
    EXPECT_DOUBLE_EQ(real(*pipe, "CurrentFlowrate"), 1);
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 1);
    // Equal amounts on both sides show that no flow at the old rate was booked at one end and
    // missed at the other.
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), real(*source, "StatAmount"));
    // The observer is a local object, so it has to leave the pipe before the test ends and the
    // observer is destroyed.
    pipe->removeObserver(&setter, entry);
}

// An observer of the pipe's material finds it passed on to the drain; one that sets the
// source's rate meanwhile leaves the pipe and the drain carrying the new rate.
TEST_F(FluidFlowTest, AnObserverOfThePipesMaterialSeesTheFlowPassedOn) {
    buildWaterLine();
    // The starting text differs from an empty name, so an observer that was not called can be told
    // from a drain that held nothing.
    std::string drainHolds = "not told";
    FirstChangeAction reader([&] { drainHolds = drain->currentMaterial().getText(); });
    FirstChangeAction setter([this] { EXPECT_EQ(write(*source, "OutflowRate", 1), 0u); });
    ZYQ_TableString member("CurrentMaterial");
    std::uint64_t readerEntry = 0;
    std::uint64_t setterEntry = 0;
    ASSERT_EQ(pipe->addObserver(readerEntry, &reader, member.getEntry()), pipe);
    ASSERT_EQ(pipe->addObserver(setterEntry, &setter, member.getEntry()), pipe);
    run(10);
    // When the pipe announces its material, the drain must already have it. Announcing before
    // passing the flow on would leave an empty name here.
    EXPECT_EQ(drainHolds, "Water");
    EXPECT_DOUBLE_EQ(real(*pipe, "CurrentFlowrate"), 1);
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 1);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), real(*source, "StatAmount"));
    pipe->removeObserver(&setter, setterEntry);
    pipe->removeObserver(&reader, readerEntry);
}

// "Src" → "P" → forty drains: what the source and the pipe keep between offers to find the
// drains' shares counts in their memory, beside the tables of the flow.
TEST_F(FluidFlowTest, TheMemoryOfASupplierAndAPipeHoldsWhatTheyKeepBetweenOffers) {
    constexpr std::size_t drains = 40;
    source = addSource("Src", "Water", 2);
    pipe = add<NwPipe>("P");
    connect(source, pipe);
    for (std::size_t i = 0; i < drains; ++i)
        connect(pipe, add<NwFluidDrain>(("D" + std::to_string(i)).c_str()));
    // Both sizes are taken before the run, since the tables come into being with the first offers.
    // What is compared is the growth, not the size of the objects.
    const std::size_t sourceBefore = source->memUsage();
    const std::size_t pipeBefore = pipe->memUsage();
    run(1);
    ASSERT_EQ(source->flowRateAtTarget().size(), drains);
    // The source: its table of targets, the shares of the same size, and a tally of at least
    // twice as many slots, each of a target and what it takes.
    constexpr std::size_t entry = sizeof(FluidSupplier::TargetRate);
    // These are lower bounds, as containers may reserve more than they use. On a 64-bit platform
    // the tally alone has 80 slots of 16 bytes, or 1280 bytes.
    EXPECT_GE(source->memUsage() - sourceBefore,
              2 * drains * entry + 2 * drains * (sizeof(void*) + sizeof(double)));
    // The pipe: a route counter and a gathered successor per drain.
    EXPECT_GE(pipe->memUsage() - pipeBefore, drains * (sizeof(std::int32_t) + sizeof(BaseNode*)));
}

TEST_F(FluidFlowTest, ANewRateTakesBackWhatTheOldOneGaveThroughEachPipe) {
    buildWaterLine();
    auto* second = add<NwPipe>("P2");
    auto* other = add<NwFluidDrain>("Dr2");
    connect(source, second);
    connect(second, other);
    run(10);
    // The old 2 l/s have to be withdrawn through both pipes before 1 l/s is given; otherwise 3 l/s
    // would remain. Each drain gets 20 l in the first 10 s and 10 l in the next, and the source
    // has given 60 l in all.
    ASSERT_EQ(write(*source, "OutflowRate", 1), 0u);
    runOn(20);
    for (NwPipe* each : {pipe, second})
        EXPECT_DOUBLE_EQ(real(*each, "CurrentFlowrate"), 1) << each->getName();
    for (NwFluidDrain* each : {drain, other}) {
        EXPECT_DOUBLE_EQ(real(*each, "CurrentInFlowrate"), 1) << each->getName();
        EXPECT_DOUBLE_EQ(real(*each, "StatThroughput"), 30) << each->getName();
    }
    EXPECT_DOUBLE_EQ(real(*source, "StatAmount"), 60) << "the amount at the old rate stays";
}

// "Src" feeds each pipe of the ring "A" → "B" → "C" → "A", and each pipe its own drain: the routes
// of the source's flow lead round the ring. Its commit and its withdrawal pass round the ring once
// instead of round and round.
TEST_F(FluidFlowTest, APipeRingPassesTheFlowRoundOnce) {
    source = addSource("Src", "Water", 2);
    std::vector<NwPipe*> ring;
    std::vector<NwFluidDrain*> drains;
    for (const char* name : {"A", "B", "C"}) {
        ring.push_back(add<NwPipe>(name));
        drains.push_back(add<NwFluidDrain>((std::string("D") + name).c_str()));
        connect(source, ring.back());
    }
    for (std::size_t i = 0; i < ring.size(); ++i) {
        // The index wraps round, so the last pipe leads back to the first and closes the ring.
        // Each pipe then has two successors, the next pipe and its own drain.
        connect(ring[i], ring[(i + 1) % ring.size()]);
        connect(ring[i], drains[i]);
    }
    run(10);
    for (NwFluidDrain* each : drains)
        EXPECT_GT(real(*each, "CurrentInFlowrate"), 0) << each->getName();
    // The rates are read right after the write without running on, so the withdrawal has to be
    // complete when the write returns.
    ASSERT_EQ(writeBool(*source, "Stopped", true), 0u);
    EXPECT_DOUBLE_EQ(real(*source, "CurrentOutFlowrate"), 0);
    // The withdrawal takes back what the commit gave, round the ring as it went.
    for (std::size_t i = 0; i < ring.size(); ++i) {
        EXPECT_DOUBLE_EQ(real(*ring[i], "CurrentFlowrate"), 0) << ring[i]->getName();
        EXPECT_DOUBLE_EQ(real(*drains[i], "CurrentInFlowrate"), 0) << drains[i]->getName();
    }
    // Starting and stopping a second time shows that the first round left nothing behind. Three
    // pipes at 2 l/s each make the 6 l/s expected of the source.
    ASSERT_EQ(writeBool(*source, "Stopped", false), 0u);
    runOn(20);
    EXPECT_DOUBLE_EQ(real(*source, "CurrentOutFlowrate"), 6) << "each pipe takes the full rate";
    ASSERT_EQ(writeBool(*source, "Stopped", true), 0u);
    for (std::size_t i = 0; i < ring.size(); ++i) {
        EXPECT_DOUBLE_EQ(real(*ring[i], "CurrentFlowrate"), 0) << ring[i]->getName();
        EXPECT_DOUBLE_EQ(real(*drains[i], "CurrentInFlowrate"), 0) << drains[i]->getName();
    }
}

// The same ring: all the source delivers reaches the drains, the share that comes back round to
// a pipe included, and the withdrawal takes all of it back.
TEST_F(FluidFlowTest, APipeRingDeliversAllItIsGiven) {
    source = addSource("Src", "Water", 2);
    std::vector<NwPipe*> ring;
    std::vector<NwFluidDrain*> drains;
    for (const char* name : {"A", "B", "C"}) {
        ring.push_back(add<NwPipe>(name));
        drains.push_back(add<NwFluidDrain>((std::string("D") + name).c_str()));
        connect(source, ring.back());
    }
    for (std::size_t i = 0; i < ring.size(); ++i) {
        connect(ring[i], ring[(i + 1) % ring.size()]);
        connect(ring[i], drains[i]);
    }
    run(10);
    // The sums are compared and not the single drains, as the way the flow splits round the ring
    // is not what counts here. No share may be dropped where the ring closes.
    double received = 0;
    double throughput = 0;
    for (NwFluidDrain* each : drains) {
        received += real(*each, "CurrentInFlowrate");
        throughput += real(*each, "StatThroughput");
    }
    EXPECT_DOUBLE_EQ(received, real(*source, "CurrentOutFlowrate"));
    EXPECT_DOUBLE_EQ(throughput, real(*source, "StatAmount"));
    // A share that was added on its way round but not withdrawn would stay behind as a rate above
    // 0 at some drain.
    ASSERT_EQ(writeBool(*source, "Stopped", true), 0u);
    for (NwFluidDrain* each : drains)
        EXPECT_DOUBLE_EQ(real(*each, "CurrentInFlowrate"), 0) << each->getName();
}

TEST_F(FluidFlowTest, ADrainConnectedDuringARunSharesThePipesFlow) {
    buildWaterLine();
    run(10);
    auto* second = add<NwFluidDrain>("Dr2");
    // Connecting during the run makes the pipe divide its flow anew. The first drain has 20 l from
    // 10 s alone and 10 l from 10 s at half the rate; the second has the 10 l since its
    // connection.
    connect(pipe, second);
    runOn(20);
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 1);
    EXPECT_DOUBLE_EQ(real(*second, "CurrentInFlowrate"), 1);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 30);
    EXPECT_DOUBLE_EQ(real(*second, "StatThroughput"), 10);
}

TEST_F(FluidFlowTest, ADerivedDrainFollowsItsClassesLockUntilItSetsItsOwn) {
    buildWaterLine();
    auto* derived = static_cast<NwFluidDrain*>(drain->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    // The derived drain has no lock value of its own yet, so the lock of the drain it was derived
    // from shows through.
    ASSERT_EQ(writeBool(*drain, "EntranceLocked", true), 0u);
    EXPECT_TRUE(derived->isEntranceLocked());
    ASSERT_EQ(writeBool(*derived, "EntranceLocked", false), 0u);
    // The original is unlocked and locked again, so that a new change reaches the derived drain
    // after it has set its own value. That value must not be overwritten.
    ASSERT_EQ(writeBool(*drain, "EntranceLocked", false), 0u);
    ASSERT_EQ(writeBool(*drain, "EntranceLocked", true), 0u);
    EXPECT_FALSE(derived->isEntranceLocked()) << "its own value holds";
}

// Damaged counts in saved flow tables: the line holds one entry whatever the count says.
struct DamagedCount {
    const char* written;
    const char* damaged;
};

TEST_F(FluidFlowTest, DamagedFlowTableCountsSizeNothing) {
    buildWaterLine();
    run(25);
    // The search texts end with a blank, so the count 1 is matched as a whole number and not as
    // the beginning of a longer one. A count of 2000000000 must not be taken as the size of a
    // table to reserve.
    const DamagedCount cases[] = {
        {"flowRateAtTarge 1 ", "flowRateAtTarge 2000000000 "},
        {"sourceTransferVector 1 ", "sourceTransferVector 2000000000 "},
    };
    for (const DamagedCount& each : cases) {
        SCOPED_TRACE(each.damaged);
        bool edited = false;
        reload([&](std::string& text) {
            const std::size_t at = text.find(each.written);
            edited = at != std::string::npos;
            if (edited)
                text.replace(at, std::string_view(each.written).size(), each.damaged);
        });
        // The flag makes sure the text was in fact damaged; without it a renamed keyword would let
        // the test pass on an unchanged model.
        EXPECT_TRUE(edited);
        auto* read = dynamic_cast<NwFluidSource*>(frame->findChild("Src"));
        ASSERT_NE(read, nullptr);
        // The one entry the line holds is read, and the keywords after it are read as such.
        EXPECT_EQ(read->flowRateAtTarget().size(), 1u);
        EXPECT_EQ(read->sourceTransfers().size(), 1u);
    }
    // The model read from the damaged text goes on from 25 s and still reaches 200 l at 100 s.
    runOn(100);
    EXPECT_DOUBLE_EQ(real(*frame->findChild("Dr"), "StatThroughput"), 200);
}

TEST_F(FluidFlowTest, ADamagedRateInTheModelFileLeavesTheRateANewObjectHas) {
    for (const char* damaged : {"inf", "-inf", "nan", "-3"}) {
        SCOPED_TRACE(damaged);
        buildWaterLine();
        // The pipe gets the rate 2 as well, so both blocks contain the same "flowRate 2" to
        // replace.
        ASSERT_EQ(write(*pipe, "OutflowRate", 2), 0u);
        bool edited = false;
        reload([&](std::string& text) {
            for (const char* written : {"NwFluidSource {", "NwPipe {"}) {
                const std::size_t block = text.find(written);
                // The search starts at the object's block, because other objects have the same
                // keyword.
                const std::size_t at = text.find("flowRate 2", block);
                edited = block != std::string::npos && at != std::string::npos;
                if (edited)
                    text.replace(at + 9, 1, damaged);
            }
        });
        EXPECT_TRUE(edited);
        NwObj* read = frame->findChild("Src");
        NwObj* way = frame->findChild("P");
        ASSERT_TRUE(read && way);
        // Each object falls back to its own default: the source to 1, and the pipe to -1, no rate
        // of its own. The line then carries 1 l/s, which gives 10 l in 10 s.
        EXPECT_DOUBLE_EQ(real(*read, "OutflowRate"), 1);
        EXPECT_DOUBLE_EQ(real(*way, "OutflowRate"), -1);
        run(10);
        EXPECT_DOUBLE_EQ(real(*frame->findChild("Dr"), "StatThroughput"), 10);
        // The objects are deleted so that the next pass can build the line again under the same
        // names.
        for (const char* name : {"Src", "P", "Dr"})
            frame->findChild(name)->deleteObject();
    }
}

// The first two fields find the value to damage in the saved text, by the object's block and the
// keyword in it. The next two name the object and the member read after loading.
struct DamagedStatistic {
    const char* block;
    const char* keyword;
    const char* object;
    const char* member;
    // None stored: the drain and the source count only the 50 l of the running flow.
    double read;
};

TEST_F(FluidFlowTest, ADamagedStatisticOrFlowInTheModelFileIsReadAsNone) {
    // The running flow gives 2 l/s for 25 s, or 50 l, on top of what is stored. A damaged amount
    // therefore still reads 50, while a damaged rate or maximum reads 0.
    const DamagedStatistic cases[] = {
        {"NwFluidDrain {", "maxFlowRate", "Dr", "StatMaxFlowrate", 0},
        {"NwFluidDrain {", "curAmount", "Dr", "StatThroughput", 50},
        // The running flow counts from the start of the run.
        {"NwFluidDrain {", "lastTransferBegin", "Dr", "StatThroughput", 50},
        {"NwFluidSource {", "curAmount", "Src", "StatAmount", 50},
        {"NwPipe {", "curFlowRate", "P", "CurrentFlowrate", 0},
        {"NwFluidSource {", "curOutFlowRate", "Src", "CurrentOutFlowrate", 0},
        {"NwFluidDrain {", "curInFlowRate", "Dr", "CurrentInFlowrate", 0},
    };
    for (const DamagedStatistic& each : cases) {
        // Besides the values that are not finite, -3 is tried: it is a proper number, but no
        // amount, rate or time here can be negative.
        for (const char* damaged : {"inf", "-inf", "nan", "-3"}) {
            SCOPED_TRACE(std::string(each.block) + each.keyword + " " + damaged);
            buildWaterLine();
            run(25);
            bool edited = false;
            reload([&](std::string& text) {
                edited = replaceValue(text, each.block, each.keyword, damaged);
            });
            EXPECT_TRUE(edited);
            NwObj* read = frame->findChild(each.object);
            ASSERT_TRUE(read);
            EXPECT_DOUBLE_EQ(real(*read, each.member), each.read);
            for (const char* name : {"Src", "P", "Dr"})
                frame->findChild(name)->deleteObject();
        }
    }
}

// Saved at 25 s, 50 l into the run; the time the inflow began is read as later than that.
TEST_F(FluidFlowTest, ADrainsInflowBeginLaterThanNowInTheModelFileCountsAsTheStartOfTheRun) {
    buildWaterLine();
    run(25);
    bool edited = false;
    reload([&](std::string& text) {
        edited = replaceValue(text, "NwFluidDrain {", "lastTransferBegin", "1000");
    });
    EXPECT_TRUE(edited);
    NwObj* read = frame->findChild("Dr");
    ASSERT_TRUE(read);
    // Taken as written, the begin at 1000 s would give (25 - 1000) * 2, a negative amount. Counted
    // from 0 it gives 50 l.
    EXPECT_DOUBLE_EQ(real(*read, "StatThroughput"), 50);
    runOn(30);
    // The stop books what has run in so far.
    ASSERT_EQ(writeBool(*frame->findChild("Src"), "Stopped", true), 0u);
    runOn(35);
    // The source stops at 30 s, so 60 l are booked and the 5 s after it add nothing.
    EXPECT_DOUBLE_EQ(real(*read, "StatThroughput"), 60);
}

TEST_F(FluidFlowTest, ADamagedCommittedRateInTheModelFileIsTakenFromTheRunningFlow) {
    for (const char* damaged : {"inf", "-inf", "nan", "-3"}) {
        SCOPED_TRACE(damaged);
        buildWaterLine();
        run(10);
        bool edited = false;
        reload([&](std::string& text) {
            // The committed rate is what a stop takes back from the pipe and the drain. Read as 0
            // it would leave their 2 l/s standing, so it has to be worked out from the flow that
            // was loaded.
            edited = replaceValue(text, "NwFluidSource {", "committedRate", damaged);
        });
        EXPECT_TRUE(edited);
        NwObj* read = frame->findChild("Src");
        ASSERT_TRUE(read);
        // The stop takes back the 2 l/s that the flow gave.
        ASSERT_EQ(writeBool(*read, "Stopped", true), 0u);
        runOn(12);
        // The comparison is exact, as a withdrawal of the right rate leaves 0 and no small
        // remainder.
        EXPECT_EQ(real(*frame->findChild("Dr"), "CurrentInFlowrate"), 0);
        EXPECT_EQ(real(*frame->findChild("P"), "CurrentFlowrate"), 0);
        for (const char* name : {"Src", "P", "Dr"})
            frame->findChild(name)->deleteObject();
    }
}

TEST_F(FluidFlowTest, ADamagedThroughputOfAMaterialInTheModelFileIsReadAsNone) {
    for (const char* damaged : {"inf", "-inf", "nan", "-3"}) {
        SCOPED_TRACE(damaged);
        buildWaterLine();
        run(10);
        // The stop books the 20 l drained so far under the material.
        ASSERT_EQ(writeBool(*source, "Stopped", true), 0u);
        runOn(12);
        ASSERT_EQ(drain->materialAmounts().count("Water"), 1u);
        bool edited = false;
        reload([&](std::string& text) {
            edited = replaceValue(text, "NwFluidDrain {", "throughput", damaged);
        });
        EXPECT_TRUE(edited);
        auto* read = dynamic_cast<NwFluidDrain*>(frame->findChild("Dr"));
        ASSERT_TRUE(read);
        // The damaged amount is dropped but the material keeps its entry, now with 0, so the name
        // is still listed.
        ASSERT_EQ(read->materialAmounts().count("Water"), 1u);
        EXPECT_EQ(read->materialAmounts().at("Water"), 0);
        for (const char* name : {"Src", "P", "Dr"})
            frame->findChild(name)->deleteObject();
    }
}

TEST_F(FluidFlowTest, AFailedDrainTakesNothingUntilItsFailureEnds) {
    buildWaterLine();
    run(20);
    // The failure lasts from 20 to 30 s. The other 90 s count as working and give 180 l, and 10 s
    // of 100 make the portion 0.1.
    drain->failures().beginFailedState(controller, nullptr);
    runOn(30);
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 0);
    EXPECT_FALSE(boolean(*drain, "ResWaiting")) << "a failed drain neither waits nor works";
    drain->failures().endFailedState(controller, nullptr, false);
    runOn(100);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 180);
    EXPECT_DOUBLE_EQ(real(*drain, "StatFailTime"), 10);
    EXPECT_DOUBLE_EQ(real(*drain, "StatFailCount"), 1);
    EXPECT_NEAR(real(*drain, "StatFailPortion"), 0.1, 1e-12);
    EXPECT_DOUBLE_EQ(real(*drain, "StatWorkingTime"), 90);
}

TEST_F(FluidFlowTest, ADrainSetsUpForItsFirstMaterial) {
    buildWaterLine();
    // The set-up for the first material takes 10 s before any water flows in, which leaves 90 s at
    // 2 l/s.
    ASSERT_EQ(write(*drain, "SetupTime", 10), 0u);
    run(5);
    EXPECT_TRUE(boolean(*drain, "ResSetup"));
    EXPECT_TRUE(boolean(*drain, "Setup")) << "the older name answers too";
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 0);
    runOn(100);
    EXPECT_FALSE(boolean(*drain, "ResSetup"));
    EXPECT_DOUBLE_EQ(real(*drain, "StatSetupTime"), 10);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 180);
}

TEST_F(FluidFlowTest, ADrainOfferedItsMaterialAgainDuringItsSetUpTakesItOnlyAfterwards) {
    buildWaterLine();
    ASSERT_EQ(write(*drain, "SetupTime", 10), 0u);
    run(5);
    // The source stopped and going on offers again while the drain sets up.
    ASSERT_EQ(writeBool(*source, "Stopped", true), 0u);
    // The repeated offer must neither let water in early nor start the set-up over. Restarted at 5
    // s, it would end at 15 and show more than 10 s of set-up and less than 180 l.
    ASSERT_EQ(writeBool(*source, "Stopped", false), 0u);
    runOn(8);
    EXPECT_TRUE(boolean(*drain, "ResSetup"));
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 0);
    runOn(100);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 180);
    EXPECT_DOUBLE_EQ(real(*drain, "StatSetupTime"), 10);
    EXPECT_DOUBLE_EQ(real(*drain, "StatWorkingTime"), 90);
    EXPECT_DOUBLE_EQ(real(*drain, "StatWaitingTime"), 0);
}

TEST_F(FluidFlowTest, ADrainThatHeldOneMaterialSetsUpForTheNext) {
    addMaterial("Oil", 0.8, 100);
    buildWaterLine();
    ASSERT_EQ(write(*drain, "SetupTime", 10), 0u);
    run(20);
    ASSERT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 2);
    // The drain set up for water from 0 to 10 s. The change at 20 s starts a second set-up that
    // lasts until 30, so nothing flows at 25 s and oil flows at 31 s. Two set-ups of 10 s are
    // counted.
    ASSERT_EQ(writeText(*source, "Material", "Oil"), 0u);
    runOn(25);
    EXPECT_TRUE(boolean(*drain, "ResSetup"));
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 0);
    runOn(31);
    EXPECT_FALSE(boolean(*drain, "ResSetup"));
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 2);
    EXPECT_STREQ(drain->currentMaterial().getText(), "Oil");
    EXPECT_DOUBLE_EQ(real(*drain, "StatSetupCount"), 2);
    EXPECT_DOUBLE_EQ(real(*drain, "StatSetupTime"), 20);
}

TEST_F(FluidFlowTest, ARescaledSetUpRunsWhatIsLeftAsANewInterval) {
    buildWaterLine();
    ASSERT_EQ(write(*drain, "SetupTime", 10), 0u);
    run(4);
    ASSERT_TRUE(drain->isSettingUp());
    // Six seconds are left; resources twice as fast need three.
    drain->rescaleSetup(0.5);
    // The rest is booked as a set-up of its own, hence a count of 2 although the drain was set up
    // once. It ends at 4 + 3 = 7 s, and 93 s of flow at 2 l/s make 186 l.
    EXPECT_TRUE(drain->isSettingUp());
    EXPECT_DOUBLE_EQ(real(*drain, "StatSetupCount"), 2);
    runOn(100);
    EXPECT_DOUBLE_EQ(real(*drain, "StatSetupTime"), 7);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 186);
}

TEST_F(FluidFlowTest, AModelSavedDuringAPipeSetUpFinishesItAfterLoading) {
    buildWaterLine();
    ASSERT_EQ(write(*pipe, "SetupTime", 10), 0u);
    run(5);
    const std::string first = reload();
    // The pending end of the set-up is part of the saved model. Without it the loaded pipe would
    // stay in its set-up and pass nothing on.
    EXPECT_NE(first.find("nextPrepEndEv"), std::string::npos) << first;
    EXPECT_EQ(reload(), first);
    runOn(100);
    EXPECT_DOUBLE_EQ(real(*frame->findChild("Dr"), "StatThroughput"), 180);
    // The 5 s before the save and the 5 s after loading add up to the full set-up time.
    EXPECT_DOUBLE_EQ(real(*frame->findChild("P"), "StatSetupTime"), 10);
}

TEST_F(FluidFlowTest, AFailingDrainAsksItsZonesTheLastRegisteredFirst) {
    buildWaterLine();
    std::string log;
    // The zones write each call into the shared log, which is cleared before each step. They are
    // declared before the drain is destroyed and outlive it, so its last calls still find them.
    RecordingLockoutZone first("A", 1, true, log);
    RecordingLockoutZone repair("B", 2, true, log);
    RecordingLockoutZone inactive("C", 1, false, log);
    RecordingLockoutZone last("D", 1, true, log);
    for (RecordingLockoutZone* zone : {&first, &repair, &inactive, &last})
        drain->lockoutZones().add(*zone);
    run(10);
    EXPECT_EQ(log, "D leave Dr;B leave Dr;A leave Dr;") << "a reset releases the drain";
    log.clear();
    drain->failures().beginFailedState(controller, nullptr);
    // Without a failure importer the repair begins with the failure: the zone that stops at
    // a repair's begin is asked as well.
    EXPECT_EQ(log, "B enter Dr;D enter Dr;A enter Dr;");
    log.clear();
    drain->failures().endFailedState(controller, nullptr, false);
    // The inactive zone "C" appears neither on entering nor on leaving.
    EXPECT_EQ(log, "D leave Dr;B leave Dr;A leave Dr;");
    log.clear();
    // A zone taken off the list beforehand is not told of the drain's removal. The others are, the
    // inactive one included, and here in the order of their registration.
    drain->lockoutZones().remove(repair);
    drain->destroyNow();
    // The fixture's pointer is cleared because the drain no longer exists.
    drain = nullptr;
    EXPECT_EQ(log, "A remove Dr;C remove Dr;D remove Dr;");
}

TEST_F(FluidFlowTest, SetControlsMarkTheControlsInUse) {
    buildWaterLine();
    std::uint64_t state[2] = {};
    drain->getControlsState(state);
    // The flags are in the first of the two words. Naming a control for the entrance sets the
    // entrance's flag and must leave the exit's alone.
    EXPECT_EQ(state[0] & (NwFluidObj::entranceControlInUse | NwFluidObj::exitControlInUse), 0u);
    ASSERT_EQ(writeText(*drain, "EntranceCtrl", ".Model.Clock"), 0u);
    drain->getControlsState(state);
    EXPECT_NE(state[0] & NwFluidObj::entranceControlInUse, 0u);
    EXPECT_EQ(state[0] & NwFluidObj::exitControlInUse, 0u);
}

// The colour a lamp of 6 pixels shows at its place, the places from 5 on moved back by 3.
DeviceContext::Color lampAt(const NwFluidObj& object, int place) {
    DeviceContext image(60, 10, 0xFFFFFF);
    FluidStatusLamps::draw(image, {0, 0}, 6, 3, object);
    return image.pixel(6 * place + 3 - (place >= 5 ? 3 : 0), 3);
}

// Red is in the lowest byte and blue in the third, so pure red is 0x0000FF. This is the opposite
// order to a colour written as RRGGBB.
constexpr DeviceContext::Color lampRgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return red | (green << 8) | (blue << 16);
}

TEST_F(FluidFlowTest, TheLampsShowTheStatesOfSourceAndDrain) {
    constexpr DeviceContext::Color none = 0xFFFFFF;
    buildWaterLine();
    run(10);
    EXPECT_EQ(lampAt(*drain, 0), lampRgb(140, 255, 0)) << "flowing in";
    EXPECT_EQ(lampAt(*drain, 3), lampRgb(0, 245, 0)) << "working";
    EXPECT_EQ(lampAt(*drain, 5), none);
    EXPECT_EQ(lampAt(*source, 6), lampRgb(0, 160, 192)) << "flowing out";
    // The lock ends the inflow at once, so the drain's first lamp and the source's outflow lamp go
    // out without running on.
    ASSERT_EQ(writeBool(*drain, "EntranceLocked", true), 0u);
    EXPECT_EQ(lampAt(*drain, 0), none);
    EXPECT_EQ(lampAt(*drain, 5), lampRgb(0, 245, 255)) << "entrance locked";
    EXPECT_EQ(lampAt(*source, 6), none);
    drain->failures().beginFailedState(controller, nullptr);
    // The first place is used by several states: it showed the inflow before and shows the failure
    // now, and for the source it shows the stop.
    EXPECT_EQ(lampAt(*drain, 0), lampRgb(255, 0, 0)) << "failed";
    ASSERT_EQ(writeBool(*source, "Stopped", true), 0u);
    EXPECT_EQ(lampAt(*source, 0), lampRgb(255, 155, 170)) << "stopped";
}

TEST_F(FluidFlowTest, AConnectorFromAFramesEntranceMadeInARunLetsTheSupplierFlowIn) {
    // The frame "Cell" and what is in it are built by hand, since the pipe and the drain have to
    // lie inside the cell, behind its entrance, while the source stays outside.
    auto* cell = new Network(nullptr, NwObj::modeDerive);
    cell->setName("Cell", 4);
    ASSERT_TRUE(frame->insertChild(cell, false));
    auto* entrance = new Interface(nullptr, NwObj::modeDerive);
    entrance->setName("In", 4);
    ASSERT_TRUE(cell->insertChild(entrance, false));
    source = addSource("Src", "Water", 2);
    pipe = new NwPipe(nullptr, NwObj::modeDerive);
    pipe->setName("P", 4);
    ASSERT_TRUE(cell->insertChild(pipe, false));
    drain = new NwFluidDrain(nullptr, NwObj::modeDerive);
    drain->setName("Dr", 4);
    ASSERT_TRUE(cell->insertChild(drain, false));
    ASSERT_NE(connect(source, entrance), nullptr);
    ASSERT_NE(connect(pipe, drain), nullptr);
    run(10);
    EXPECT_DOUBLE_EQ(real(*source, "CurrentOutFlowrate"), 0) << "nothing behind the entrance";
    // The new connector opens a way for a source that found none at the start. It has to be
    // offered the way during the run: from 10 to 20 s the drain receives 20 l.
    NwArc* inside = connect(entrance, pipe);
    ASSERT_NE(inside, nullptr);
    runOn(20);
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 2);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 20);
    // Destroying the connector closes the way again, and the drain keeps its 20 l while the rates
    // go back to 0.
    inside->destroyNow();
    runOn(30);
    EXPECT_DOUBLE_EQ(real(*drain, "CurrentInFlowrate"), 0);
    EXPECT_DOUBLE_EQ(real(*source, "CurrentOutFlowrate"), 0);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 20);
}

// Row 0 holds the titles of the columns. A title that is not a text is answered as an empty
// string.
std::string columnName(const List& table, std::int32_t column) {
    TransientObject name;
    table.getCell(column, 0, name);
    return name.getKind() == TransientObject::kindString ? name.getString() : "";
}

TEST_F(FluidFlowTest, ATableDroppedOnASourceBecomesItsFormattedMaterialsTable) {
    source = addSource("Src", "Water", 2);
    auto* dropped = add<NwList2D>("Mats");
    ASSERT_TRUE(source->takeDrop({dropped}));
    char path[64] = {};
    source->materialsTable()->copyPathText(path, sizeof path);
    EXPECT_STREQ(path, "Mats");
    const List& table = *dropped->list();
    EXPECT_EQ(table.cellFormatType(1, 1), ldtString);
    EXPECT_EQ(table.cellFormatType(2, 1), ldtReal);
    EXPECT_EQ(table.cellFormatType(3, 1), ldtInteger);
    EXPECT_EQ(table.cellFormatType(16, 1), ldtReal);
    EXPECT_EQ(columnName(table, 2), "Density [g/cm³]");
    // The columns checked here and below fit ingredient groups of three that begin at column 6:
    // the fourth group starts at 6 + 3 * 3 = 15, and 14 and 17 are the last columns of the third
    // and fourth.
    EXPECT_EQ(columnName(table, 15), "Ingredient 4");
    // The ingredient groups alternate in colour.
    for (auto [column, colour] : {std::pair{6, 0xACE0EFu}, std::pair{9, 0xD0EDF6u},
                                  std::pair{14, 0xACE0EFu}, std::pair{17, 0xD0EDF6u}}) {
        CellFormat shown;
        table.format()->getColumnFormat(shown, column, false);
        EXPECT_EQ(shown.fieldColour, colour) << column;
    }
    // A drop is refused when it holds more than one object or something other than a table, and
    // the hint for such a drop is empty.
    EXPECT_FALSE(source->takeDrop({dropped, materials})) << "one table only";
    EXPECT_FALSE(source->takeDrop({pipe = add<NwPipe>("P")}));
    EXPECT_EQ(source->dropHint({dropped}),
              std::string(loadResourceStringUtf8(MaterialsTable::setsTableHint)));
    EXPECT_EQ(source->dropHint({dropped, materials}), "");
}

TEST_F(FluidFlowTest, ATableHoldingOtherDataIsNotReformattedWithoutConsent) {
    source = addSource("Src", "Water", 2);
    auto* dropped = add<NwList2D>("Notes");
    TransientObject cell;
    cell.setString("kept");
    // Column 2 would become a column of real numbers in a materials table, which a text cannot
    // survive.
    dropped->list()->setCell(2, 1, cell, false);
    // The drop is taken even though the table is not reformatted; the format and the text in the
    // cell stay as they were.
    ASSERT_TRUE(source->takeDrop({dropped}));
    EXPECT_EQ(dropped->list()->cellFormatType(2, 1), ldtString) << "without boxes the answer is No";
    dropped->list()->getCell(2, 1, cell);
    EXPECT_STREQ(cell.getString(), "kept");
}

TEST_F(FluidFlowTest, ANewModelLinksTheSourcesTableToTheFirstTableBesideIt) {
    source = addSource("Src", "Water", 2);
    // The path names no object in the model, so the link found after the notification cannot have
    // come from it.
    source->setMaterialsTable("Elsewhere");
    source->notifyAttributeObservers(NwObj::newModelBuilt);
    EXPECT_EQ(source->materialsTable()->linkedObject(), materials);
    EXPECT_EQ(columnName(*materials->list(), 1), "Material");
    EXPECT_EQ(columnName(*materials->list(), 3), "Color");
}

TEST_F(FluidFlowTest, CopyingMemberValuesTakesTheSetUpTimeAndTheMaterialsTable) {
    buildWaterLine();
    ASSERT_EQ(write(*pipe, "SetupTime", 10), 0u);
    // The pipe and the drain get different times, so a value copied from the wrong object would be
    // noticed.
    ASSERT_EQ(write(*drain, "SetupTime", 4), 0u);
    auto* otherPipe = add<NwPipe>("P2");
    auto* otherDrain = add<NwFluidDrain>("Dr2");
    auto* otherSource = add<NwFluidSource>("Src2");
    for (auto [to, from] :
         {std::pair<NwObj*, NwObj*>{otherPipe, pipe}, {otherDrain, drain}, {otherSource, source}}) {
        // The list of members comes from the object that receives the values and is owned here
        // until the copy is done.
        std::unique_ptr<MemberList> list = to->memberTable();
        to->copyMemberValuesFrom(from, *list, true);
    }
    EXPECT_DOUBLE_EQ(real(*otherPipe, "SetupTime"), 10);
    EXPECT_DOUBLE_EQ(real(*otherDrain, "SetupTime"), 4);
    char path[64] = {};
    otherSource->materialsTable()->copyPathText(path, sizeof path);
    // The table is copied as its path, so the new source refers to the same table and has no copy
    // of it.
    EXPECT_STREQ(path, ".Model.Materials");
}

TEST_F(FluidFlowTest, APipeCarryingAMaterialIsDrawnInItsColour) {
    buildWaterLine();
    // The colour is read before the run, while the pipe is empty, to compare it with the one after
    // the flow has ended.
    const std::uint32_t curveColour = pipe->fillColor();
    run(10);
    EXPECT_EQ(pipe->fillColor(), 255u) << "the colour of water in the materials table";
    ASSERT_EQ(writeBool(*drain, "EntranceLocked", true), 0u);
    // The lock stops the flow within the write, and an empty pipe goes back to its own colour at
    // once.
    EXPECT_EQ(pipe->fillColor(), curveColour);
}

TEST_F(FluidFlowTest, AFailureWithAPauseInsideCountsEachOnce) {
    buildWaterLine();
    // The reset puts the model at time 0, so the failure covers the whole time up to 100 s.
    reset();
    drain->failures().beginFailedState(controller, nullptr);
    runOn(20);
    drain->shiftLink().beginPause(controller, 30);
    runOn(50);
    drain->shiftLink().endPause(controller, false);
    runOn(100);
    drain->failures().endFailedState(controller, nullptr, false);
    // The pause from 20 to 50 s is taken out of the failure: 100 - 30 leaves 70 s, so no second is
    // counted twice. The failure goes on after the pause without being counted again.
    EXPECT_DOUBLE_EQ(real(*drain, "StatFailTime"), 70);
    EXPECT_DOUBLE_EQ(real(*drain, "StatPausingTime"), 30);
    EXPECT_DOUBLE_EQ(real(*drain, "StatFailCount"), 1);
    EXPECT_DOUBLE_EQ(real(*drain, "StatPausingCount"), 1);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 0);
}

} // namespace
