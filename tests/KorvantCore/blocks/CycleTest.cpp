// A cycle couples three places between a source and a drain: their units move on together.
#include "KorvantCore/events/EventCtl.h"
#include "tests/KorvantCore/blocks/CycleFixture.h"
#include "tests/KorvantCore/blocks/ShortWays.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Times = std::vector<double>;

struct LineCase {
    const char* name;
    std::array<double, 3> times;
    bool coupled;
    Times deleted;
};

class CycleLineTest : public CycleTest, public testing::WithParamInterface<LineCase> {};

TEST_P(CycleLineTest, UnitsLeaveTheSectionAtTheRhythmOfItsSlowestStation) {
    setTimes(GetParam().times);
    cycle->setActive(GetParam().coupled);
    run(160);
    EXPECT_EQ(log.deleted, GetParam().deleted);
}

// Coupled, the fast stations at the end wait for the slow first one: every unit moves on only
// when all have finished, so the first leaves 30 s later than through free stations.
INSTANTIATE_TEST_SUITE_P(
    Sections, CycleLineTest,
    testing::Values(LineCase{"SlowestLastCoupled", {10, 20, 30}, true, {60, 90, 120, 150}},
                    LineCase{"SlowestFirstCoupled", {30, 20, 10}, true, {90, 120, 150}},
                    LineCase{"SlowestFirstFree", {30, 20, 10}, false, {60, 90, 120, 150}}),
    ParamName<&LineCase::name>());

// Switched on in mid-run, the cycle moves the units of its stations from the next entry on,
// whichever way the moves go.
TEST_F(CycleTest, ACycleSwitchedOnInMidRunCouplesItsStationsBothWays) {
    setTimes({30, 20, 10});
    const auto startFree = [&] {
        cycle->setActive(false);
        reset();
    };
    const auto switchOn = [&] {
        if (!cycle->isActive() && controller->now() > 35)
            cycle->setActive(true);
    };
    runBothWays(160, switchOn, startFree);
    EXPECT_TRUE(cycle->isActive());
}

TEST_F(CycleTest, AllUnitsOfTheSectionMoveAtTheSameMoment) {
    setTimes({30, 20, 10});
    cycle->setActive(true);
    run(75);
    // Moved together at 60: the units made at 0 and 30 sit on the last and middle places, the
    // one made at 60 on the first; each has been on its place since then.
    ASSERT_NE(unitOn(0), nullptr);
    ASSERT_NE(unitOn(1), nullptr);
    ASSERT_NE(unitOn(2), nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(unitOn(i)->entryTime(), 60) << i;
    EXPECT_EQ(cycle->readyTime(), 60);
    EXPECT_FALSE(cycle->isEmpty());
}

TEST_F(CycleTest, WithoutEmptyStepsTheSectionWaitsForAUnitInFront) {
    setTimes({10, 20, 30});
    cycle->setEmptyCycleAllowed(false, true);
    cycle->setActive(true);
    // Two units, 100 s apart: the first waits finished on the first place until the second
    // comes and, waiting in front, makes it move on; the second enters, and both wait for a
    // third that never comes.
    source->setNumber(2);
    source->interval().setConstant(100);
    run(500);
    EXPECT_TRUE(log.deleted.empty());
    ASSERT_NE(unitOn(1), nullptr);
    ASSERT_NE(unitOn(0), nullptr);
    EXPECT_EQ(unitOn(1)->entryTime(), 100);
    EXPECT_EQ(unitOn(0)->entryTime(), 100);
    EXPECT_EQ(unitOn(2), nullptr);
}

TEST_F(CycleTest, SwitchingTheCycleOnAndOffLinksAndReleasesItsStations) {
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(carrierOf(i).cycle(), nullptr);
    cycle->setActive(true);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(carrierOf(i).cycle(), cycle) << i;
        EXPECT_TRUE(cycle->holdsStation(*places[i])) << i;
    }
    EXPECT_FALSE(cycle->holdsStation(*source));
    cycle->setActive(false);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(carrierOf(i).cycle(), nullptr) << i;
    EXPECT_FALSE(cycle->holdsStation(*places[1]));
}

TEST_F(CycleTest, ResetDropsTheLinkOfAStationTheCycleNoLongerLists) {
    cycle->setActive(true);
    auto* other = add<Place>("Other");
    auto& stray = static_cast<SingleCarrier&>(*other->getCarrier());
    stray.setCycle(cycle);
    reset();
    EXPECT_EQ(stray.cycle(), nullptr);
    EXPECT_EQ(carrierOf(1).cycle(), cycle);
}

TEST_F(CycleTest, DeletingAStationInsideTheSectionSwitchesTheCycleOff) {
    cycle->setActive(true);
    places[1]->deleteObject();
    EXPECT_FALSE(cycle->isActive());
    EXPECT_EQ(carrierOf(0).cycle(), nullptr);
    EXPECT_EQ(carrierOf(2).cycle(), nullptr);
}

TEST_F(CycleTest, DeletingTheLastStationLeavesTheCycleWithoutIt) {
    cycle->setActive(true);
    places[2]->deleteObject();
    EXPECT_TRUE(cycle->isActive()) << "it binds its stations again once the path names one";
    EXPECT_EQ(cycle->lastObject(), nullptr);
    EXPECT_EQ(carrierOf(0).cycle(), nullptr);
    EXPECT_EQ(carrierOf(1).cycle(), nullptr);
    auto* replacement = add<Place>("Last");
    connect(places[1], replacement);
    reset();
    EXPECT_EQ(cycle->lastObject(), replacement);
    EXPECT_EQ(carrierOf(1).cycle(), cycle);
}

TEST_F(CycleTest, DeletedCycleLeavesNoLinkBehind) {
    cycle->setActive(true);
    cycle->deleteObject();
    cycle = nullptr;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(carrierOf(i).cycle(), nullptr) << i;
}

// A unit coming between two steps of a section that is not empty enters the free first place at
// once, which then holds the section's next step until it has finished; or, when the cycle
// admits on its steps only, it enters with the next step.
struct EntryCase {
    const char* name;
    bool onStepsOnly;
    double secondEntered;
    int firstAt;
    double firstEntered;
};

class CycleEntryTest : public CycleTest, public testing::WithParamInterface<EntryCase> {};

TEST_P(CycleEntryTest, SecondUnitEntersTheFreeFirstPlaceWhenTheCycleLetsIt) {
    setTimes({10, 10, 10});
    source->interval().setConstant(15);
    cycle->setEntranceOnlyOnCycle(GetParam().onStepsOnly, true);
    cycle->setActive(true);
    // The first unit moved to the middle place at 10 and has finished there at 20; the second
    // comes at 15.
    run(22);
    ASSERT_NE(unitOn(0), nullptr);
    EXPECT_EQ(unitOn(0)->entryTime(), GetParam().secondEntered);
    MatToken* first = unitOn(GetParam().firstAt);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->entryTime(), GetParam().firstEntered);
}

INSTANTIATE_TEST_SUITE_P(Rules, CycleEntryTest,
                         testing::Values(EntryCase{"WheneverFree", false, 15, 1, 10},
                                         EntryCase{"OnStepsOnly", true, 20, 2, 20}),
                         ParamName<&EntryCase::name>());

// Coupled, the section runs alike whichever way the plain moves take. A cycle moves its units on
// together, so no station of it takes a unit the short way: of the entries, only the drain's
// behind it do.
TEST_F(CycleTest, ASectionRunsAlikeWithPlainMovesAndTheGeneralWay) {
    setTimes({10, 20, 30});
    cycle->setActive(true);
    const ShortWays taken = proveShortWays(610);
    // Each run deletes a unit every 30 s from 60 s on, at the rhythm of the slowest station.
    Times eachRun;
    for (double t = 60; t <= 600; t += 30)
        eachRun.push_back(t);
    Times bothRuns = eachRun;
    bothRuns.insert(bothRuns.end(), eachRun.begin(), eachRun.end());
    EXPECT_EQ(log.deletedBefore(610), bothRuns);
    EXPECT_EQ(taken.singleEntries, eachRun.size());
    EXPECT_GT(taken.madeOnPlace, 0u);
}

TEST_F(CycleTest, TheCycleAloneDecidesWhetherItsFirstPlaceTakesAUnitWhileItHoldsNone) {
    reset();
    auto* waiting = static_cast<MatToken*>(part->cloneObject(0));
    auto* reserved = static_cast<MatToken*>(part->cloneObject(0));
    auto* held = static_cast<MatToken*>(part->cloneObject(0));
    ProdElement& place = *carrierOf(0).getElement();
    place.setWaitingToken(reserved);
    EXPECT_FALSE(places[0]->canAcceptUnit(*waiting, nullptr, -1)) << "the place is reserved";
    cycle->setActive(true);
    EXPECT_TRUE(places[0]->canAcceptUnit(*waiting, nullptr, -1)) << "an empty cycle lets it in";

    place.setWaitingToken(nullptr);
    ASSERT_TRUE(places[0]->insertUnit(*held, nullptr, -1, MatToken::transferByInsert));
    EXPECT_FALSE(cycle->isEmpty());
    EXPECT_FALSE(places[0]->canAcceptUnit(*waiting, nullptr, -1)) << "the first place holds a unit";
    held->deleteObject();
    EXPECT_TRUE(cycle->isEmpty());
    reserved->destroyNow();
    waiting->destroyNow();
}

// A model saved while its cycle runs, at a step or between two, goes on from the file as the
// run not interrupted does: every unit leaves the section at the same moment.
class CycleReloadTest : public CycleTest, public testing::WithParamInterface<double> {
protected:
    // The times at which the drain deletes a unit from now until the end.
    Times deletionsUntil(double end) {
        auto* drain = static_cast<Drain*>(frame->findChild("Drain"));
        ProdElement* place = static_cast<SingleCarrier*>(drain->getCarrier())->getElement();
        auto deleted = [&] { return Request("StatDeleted").call(*place).getInteger(); };
        Times times;
        std::int32_t count = deleted();
        runOn(end, [&] {
            if (const std::int32_t now = deleted(); now != count) {
                count = now;
                times.push_back(controller->now());
            }
        });
        return times;
    }
};

TEST_P(CycleReloadTest, ASavedRunGoesOnAsTheRunNotInterrupted) {
    // Both runs start from an empty model.
    controller->setFlag(EventCtl::flagDeleteUnitsOnReset, true);
    setTimes({30, 20, 10});
    cycle->setActive(true);
    run(GetParam());
    const Times uninterrupted = deletionsUntil(160);
    // Units leave at 90, 120 and 150, every 30 s at the rhythm of the slowest station; a run
    // ends before the events of its end.
    Times handWorked;
    for (double t : {90.0, 120.0, 150.0})
        if (t >= GetParam())
            handWorked.push_back(t);
    EXPECT_EQ(uninterrupted, handWorked);

    run(GetParam());
    const std::string written = reload();
    EXPECT_EQ(written.find("readyTime") != std::string::npos, GetParam() == 60.0000005);
    EXPECT_EQ(reload(), written) << "read and written again";
    EXPECT_EQ(deletionsUntil(160), uninterrupted) << written;
}

// Just after the step at 60 the model is saved at its moment.
INSTANTIATE_TEST_SUITE_P(SavedAt, CycleReloadTest,
                         testing::Values(45.0, 60.0, 60.0000005, 75.0, 90.0, 100.0));

} // namespace
