// Dismantling stations in running models: a unit taken apart into copies, each sent to its own
// successor.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/NwDismantle.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Dismantle.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/units/Goods.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Times = std::vector<double>;

class DismantleModelTest : public ModelTest {
protected:
    // Source → dismantling station → three successors; the second a drain or a place that
    // passes its units on to a drain.
    void build(bool secondIsPlace) {
        source = add<NwSource>("Source");
        station = add<NwDismantle>("Dismantle");
        connect(source, station);
        for (int i = 0; i < 3; ++i) {
            const std::string name = "Next" + std::to_string(i + 1);
            Node* next = i == 1 && secondIsPlace ? static_cast<Node*>(add<Place>(name.c_str()))
                                                 : add<Drain>(name.c_str());
            connect(station, next);
            successors[i] = next;
        }
        if (secondIsPlace) {
            static_cast<SingleCarrier*>(successors[1]->getCarrier())->procTime().setConstant(80);
            connect(successors[1], add<Drain>("After2"));
        }
        source->path().assignObject(part);
        source->setNumber(-1);
        static_cast<SingleCarrier*>(station->getCarrier())->procTime().setConstant(30);
    }

    ProdElement& elementOf(Node* node) {
        return *static_cast<SingleCarrier*>(node->getCarrier())->getElement();
    }

    // Runs to the end (from a reset, or on from where the model stands), noting when each
    // successor took a unit in.
    std::array<Times, 3> runNotingEntries(double end, bool fromReset = true) {
        std::array<Times, 3> entries;
        std::array<std::int32_t, 3> counts{};
        for (int i = 0; i < 3 && !fromReset; ++i)
            counts[i] = Request("StatNumIn").call(*successors[i]->getCarrier()).getInteger();
        const auto watch = [&] {
            for (int i = 0; i < 3; ++i) {
                const std::int32_t now =
                    Request("StatNumIn").call(*successors[i]->getCarrier()).getInteger();
                if (now != counts[i]) {
                    counts[i] = now;
                    entries[i].push_back(controller->now());
                }
            }
        };
        if (fromReset)
            run(end, watch);
        else
            runOn(end, watch);
        return entries;
    }

    NwSource* source = nullptr;
    NwDismantle* station = nullptr;
    std::array<Node*, 3> successors{};
};

TEST_F(DismantleModelTest, ACopyGoesToEverySuccessorButTheMainPartsOne) {
    build(false);
    EXPECT_EQ(station->dismantleMode(), NwDismantle::createParts);
    EXPECT_EQ(station->sequence(), NwDismantle::inTurn);
    const std::array<Times, 3> entries = runNotingEntries(200);
    for (const Times& times : entries)
        EXPECT_EQ(times, (Times{30, 90, 150}));
    EXPECT_EQ(log.deleted, (Times{30, 30, 30, 90, 90, 90, 150, 150, 150}));
}

TEST_F(DismantleModelTest, APartWaitingForItsSuccessorBooksItsBlockingTime) {
    build(true);
    const std::array<Times, 3> entries = runNotingEntries(115);
    EXPECT_EQ(entries[1], (Times{30, 110})) << "the copy made at 90 waits for the place";
    NwObjRequest blocking("statBlockingTimePerSuccessor");
    blocking.integer(2);
    ASSERT_TRUE(blocking.call(*station));
    EXPECT_DOUBLE_EQ(blocking.result().getNumber(), 20);
    NwObjRequest beyond("statBlockingTimePerSuccessor");
    beyond.integer(4);
    ASSERT_TRUE(beyond.call(*station));
    EXPECT_EQ(beyond.error(), PE_Dismantle::indexMessage);
}

// The copy made at 90 waits for the place; the station is stopped at 95, and at 120, the
// place free again, the copy is deleted where it waits: it was blocked for 5 s, which is what
// the station shows before and after, not the 25 s of the stop besides.
TEST_F(DismantleModelTest, APartTakenOutWhileTheStationIsStoppedBooksOnlyItsBlockedTime) {
    build(true);
    auto blockingTime = [&] {
        NwObjRequest blocking("statBlockingTimePerSuccessor");
        blocking.integer(2);
        EXPECT_TRUE(blocking.call(*station));
        return blocking.result().getNumber();
    };
    run(95);
    ProdElement& dismantling = elementOf(station);
    ASSERT_EQ(dismantling.unitCount(), 1);
    NwObjRequest stop("Stopped");
    stop.boolean(true);
    ASSERT_TRUE(stop.assign(*station));
    runOn(120);
    EXPECT_DOUBLE_EQ(blockingTime(), 5);
    MatToken* waiting = dismantling.unitAt(0);
    ASSERT_NE(waiting, nullptr);
    waiting->deleteObject();
    EXPECT_EQ(dismantling.unitCount(), 0);
    EXPECT_DOUBLE_EQ(blockingTime(), 5);
}

TEST_F(DismantleModelTest, ModelSavedWithAPartWaitingGoesOnAsTheUninterruptedRun) {
    build(true);
    const std::array<Times, 3> uninterrupted = runNotingEntries(300);
    runNotingEntries(100);
    const std::string during = reload();
    for (const char* held : {"PE_Dismantle {", "leavingTokens 1", "leavingStatistics 3"})
        EXPECT_NE(during.find(held), std::string::npos) << held << " in\n" << during;
    // A new station does not own its sequence; once read, a station without origin owns it.
    EXPECT_EQ(during.find("orderSequence"), std::string::npos);
    const std::string read = reload();
    EXPECT_NE(read.find("orderSequence 1"), std::string::npos);
    EXPECT_EQ(reload(), read) << "read and written again";
    station = static_cast<NwDismantle*>(frame->findChild("Dismantle"));
    ASSERT_NE(station, nullptr);
    for (int i = 0; i < 3; ++i)
        successors[i] =
            static_cast<Node*>(frame->findChild(("Next" + std::to_string(i + 1)).c_str()));
    const std::array<Times, 3> after = runNotingEntries(300, false);
    for (int i = 0; i < 3; ++i) {
        Times expected;
        std::copy_if(uninterrupted[i].begin(), uninterrupted[i].end(), std::back_inserter(expected),
                     [](double t) { return t > 100; });
        EXPECT_EQ(after[i], expected) << "successor " << i + 1;
    }
}

// A new-unit class given as an object is saved as a link to it and read back as that link.
TEST_F(DismantleModelTest, ANewUnitClassGivenAsAnObjectSurvivesSavingAndOpening) {
    build(false);
    PathVar unit;
    unit.assignObject(part);
    station->setNewUnit(unit);
    // Owned as a station read owns it, so that the first text holds it as well.
    ASSERT_EQ(station->setSequence(station->sequence()), std::nullopt);
    const std::string partPath = part->getPath().value_or("");
    const std::string first = reload();
    EXPECT_EQ(reload(), first);
    station = static_cast<NwDismantle*>(frame->findChild("Dismantle"));
    ASSERT_NE(station, nullptr);
    ASSERT_NE(station->newUnitClass(), nullptr) << first;
    EXPECT_EQ(station->newUnitClass(), PathVar::findObjectByPath(partPath.c_str()));
}

TEST_F(DismantleModelTest, ADismantleModeReadOutOfRangeTakesANewStationsMode) {
    build(false);
    station->setDismantleMode(NwDismantle::unloadParts);
    setConsoleFilter(consoleMessage);
    console.output.clear();
    reload([](std::string& text) {
        const std::size_t at = text.find("dismantlemode 1");
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, 15, "dismantlemode 7");
    });
    station = static_cast<NwDismantle*>(frame->findChild("Dismantle"));
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->dismantleMode(), NwDismantle::createParts);
    EXPECT_NE(console.output.find("dismantlemode 7 is out of range"), std::string::npos)
        << console.output;
}

TEST_F(DismantleModelTest, UnloadingSendsTheCarriedUnitsToTheOtherSuccessorsInTurn) {
    // A container class that carries three parts; each container made from it carries copies.
    auto* pallet = new Goods(nullptr, NwObj::modeDerive);
    pallet->setName("Pallet", 4);
    ASSERT_TRUE(root->adopt(pallet, false));
    std::string error;
    ASSERT_TRUE(static_cast<ArrayCarrier*>(pallet->getCarrier())->setXDim(3, error)) << error;
    for (int i = 0; i < 3; ++i) {
        auto* carried = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
        ASSERT_TRUE(pallet->insertUnit(*carried, nullptr, -1, MatToken::transferByInsert));
    }
    build(false);
    source->path().assignObject(pallet);
    station->setDismantleMode(NwDismantle::unloadParts);
    ASSERT_EQ(station->mainPartSuccessor(), 1);
    run(35);
    std::array<std::int32_t, 3> entered{};
    for (int i = 0; i < 3; ++i)
        entered[i] = Request("StatNumIn").call(*successors[i]->getCarrier()).getInteger();
    EXPECT_EQ(entered, (std::array<std::int32_t, 3>{1, 2, 1}))
        << "the container to the first, its parts to the second, third and second";
    EXPECT_EQ(log.deleted, (Times{30, 30, 30})) << "the parts leave the container at 30";
}

// The station stopped at 10 while it works on the unit made at 0, and resumed at 25: the
// unit's end of processing waits the 15 s it stood, also in a model saved meanwhile.
class DismantleStopTest : public DismantleModelTest, public testing::WithParamInterface<bool> {
protected:
    // The user's stop, as a method sets it.
    void setStopped(bool on) {
        NwObjRequest request("Stopped");
        request.boolean(on);
        ASSERT_TRUE(request.assign(*station));
        ASSERT_EQ(request.error(), 0u) << request.errorText();
    }
};

TEST_P(DismantleStopTest, TheEndOfProcessingWaitsWhileTheStationIsStopped) {
    const bool savedWhileStopped = GetParam();
    build(false);
    reset();
    runOn(10);
    setStopped(true);
    runOn(20);
    if (savedWhileStopped) {
        EXPECT_NE(reload().find("rememberedEv"), std::string::npos) << "the event held";
        // Once read, the station owns its sequence.
        const std::string text = reload();
        EXPECT_EQ(reload(), text) << "read and written again";
        station = static_cast<NwDismantle*>(frame->findChild("Dismantle"));
        ASSERT_NE(station, nullptr);
        for (int i = 0; i < 3; ++i)
            successors[i] =
                static_cast<Node*>(frame->findChild(("Next" + std::to_string(i + 1)).c_str()));
    }
    runOn(25);
    setStopped(false);
    const std::array<Times, 3> entries = runNotingEntries(100, false);
    for (const Times& times : entries)
        EXPECT_EQ(times, (Times{45, 90})) << "the next unit comes at 60";
}

INSTANTIATE_TEST_SUITE_P(Runs, DismantleStopTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "SavedWhileStopped" : "Uninterrupted");
                         });

// A station that follows its class's table takes the differing table of another station it
// takes values from as its own copy; one with a table of its own keeps it.
TEST_F(DismantleModelTest, TheTableOfAnotherStationIsCopiedOnlyOntoAFollowedTable) {
    auto numberIn = [](NwDismantle* station) {
        TransientObject cell;
        station->dismantleTable()->getCell(2, 1, cell);
        return cell.getKind() == TransientObject::kindInteger ? cell.getInteger() : 0;
    };
    auto setNumber = [](NwDismantle* station, std::int32_t number) {
        TransientObject cell;
        cell.setInteger(number);
        station->dismantleTable()->setCell(2, 1, cell, false);
    };
    auto* origin = add<NwDismantle>("Class");
    auto* follower = static_cast<NwDismantle*>(origin->cloneObject(NwObj::modeDerive));
    place(follower, "Follower");
    auto* other = add<NwDismantle>("Other");
    auto* own = add<NwDismantle>("Own");
    setNumber(other, 5);
    setNumber(own, 7);
    ASSERT_EQ(follower->dismantleTable(), origin->dismantleTable());
    for (NwDismantle* taking : {follower, own}) {
        std::unique_ptr<MemberList> rows = NwDismantle::members.collectVisibleMembers();
        taking->copyMemberValuesFrom(other, *rows, true);
        EXPECT_EQ(rows->findByName("DismantleList"), nullptr) << "handled by the station";
    }
    EXPECT_EQ(numberIn(follower), 5);
    EXPECT_NE(follower->dismantleTable(), other->dismantleTable()) << "a copy";
    EXPECT_EQ(numberIn(origin), 0) << "the class keeps its table";
    EXPECT_EQ(numberIn(own), 7);
}

TEST_F(DismantleModelTest, AnyMainPartSuccessorIsTaken) {
    build(false);
    NwObjRequest request("MainMU");
    request.integer(0);
    ASSERT_TRUE(request.assign(*station));
    EXPECT_EQ(request.error(), 0u);
    EXPECT_EQ(station->mainPartSuccessor(), 0);
}

// Source -> dismantling station -> the entrance of a frame, whose cyclic exit strategy shares
// the main parts out between two drains inside: the entrance learns of each part that left
// through it, so the next part goes to the other drain. Parts leave at 30, 90 and 150 s.
class DismantleThroughEntranceTest : public DismantleModelTest,
                                     public testing::WithParamInterface<bool> {};

TEST_P(DismantleThroughEntranceTest, TheEntranceRecordsEachPartAndChoosesAnewForTheNext) {
    source = add<NwSource>("Source");
    station = add<NwDismantle>("Dismantle");
    connect(source, station);
    const std::array<Drain*, 2> drains{namedBlock<Drain>("Left"), namedBlock<Drain>("Right")};
    addCyclicEntrance(station, {drains.begin(), drains.end()}, GetParam());
    source->path().assignObject(part);
    source->setNumber(-1);
    static_cast<SingleCarrier*>(station->getCarrier())->procTime().setConstant(30);
    run(200);
    const auto taken = [](Drain* drain) {
        return Request("StatNumIn").call(*drain->getCarrier()).getInteger();
    };
    EXPECT_EQ(taken(drains[0]), 2);
    EXPECT_EQ(taken(drains[1]), 1);
    EXPECT_EQ(log.deleted, (Times{30, 90, 150}));
}

// As above, with places inside that keep their parts: the third part, ready at 150 s, finds the
// blocking entrance free to choose and settles its way through it then, to "Left" again, which
// still holds the first, so it waits in the station for its way.
TEST_F(DismantleModelTest, APartReadyToLeaveSettlesItsWayThroughTheEntranceAhead) {
    source = add<NwSource>("Source");
    station = add<NwDismantle>("Dismantle");
    connect(source, station);
    const std::vector<Node*> places{namedBlock<Place>("Left"), namedBlock<Place>("Right")};
    for (Node* place : places)
        static_cast<SingleCarrier*>(place->getCarrier())->procTime().setConstant(1000);
    Interface* entrance = addCyclicEntrance(station, places, true);
    source->path().assignObject(part);
    source->setNumber(-1);
    static_cast<SingleCarrier*>(station->getCarrier())->procTime().setConstant(30);
    run(160);
    const MatToken* waiting = elementOf(station).unitAt(0);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->wayChosenThrough(), entrance);
    EXPECT_FALSE(entrance->exitStrategy().accepted()) << "its choice stands for the part";
    EXPECT_EQ(entrance->exitStrategy().currentArc(), entrance->successors().at(0));
}

INSTANTIATE_TEST_SUITE_P(Blocking, DismantleThroughEntranceTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Blocking" : "NotBlocking";
                         });

// A held set-up is no set-up time: the empty station sets up from 2 s, stands from 4 s to 6 s,
// switched off meanwhile, and keeps its set-up held until it is operational again at 8 s; from
// 6 s to 8 s it waits.
TEST_F(DismantleModelTest, AnEmptyStationWhoseSetUpIsHeldWhileSwitchedOffWaits) {
    connect(addSource("Clock", 1), add<Drain>("Drain"));
    station = add<NwDismantle>("Dismantle");
    MatCarrier& carrier = *MatCarrier::carrierOf(station);
    carrier.prepTime().setConstant(10);
    carrier.setStatistics(true, true);
    ASSERT_EQ(Request("EnergyActive").boolean(true).assign(*station).getErrorNumber(), 0u);
    const auto setStopped = [&](bool on) {
        ASSERT_EQ(Request("Stopped").boolean(on).assign(*station).getErrorNumber(), 0u);
    };
    const auto setEnergyState = [&](const char* state) {
        ASSERT_EQ(Request("EnergyCurrentState").text(state).assign(*station).getErrorNumber(), 0u);
    };
    run(2);
    ASSERT_FALSE(carrier.startSetUp(controller, nullptr, std::string("Other"), false));
    runOn(4);
    setStopped(true);
    setEnergyState("Off");
    runOn(6);
    setStopped(false);
    ASSERT_TRUE(carrier.hasFlag(MatCarrier::rememberedPrepEnd));
    runOn(8);
    setEnergyState("Operational");
    const StationStatistics closed = carrier.statistics()->closedAt(8);
    EXPECT_EQ(closed.period(StationStatistics::wait).time, 2 + 2) << "0 s to 2 s, 6 s to 8 s";
    EXPECT_EQ(closed.period(StationStatistics::setUp).time, 2) << "2 s to 4 s";
}

} // namespace
