#include "KorvantCore/infoflow/NwLockoutZone.h"

#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ObjectColumn.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/KeptInUse.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/BlockPool.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/fluids/FluidModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/QtTestSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

class LockoutZoneTest : public FluidModelTest {
protected:
    // The water line, a second source "Src2" with its own pipe and drain, and the zone "LZ"
    // with both sources as members.
    void buildZone() {
        buildWaterLine();
        second = addSource("Src2", "Water", 1);
        auto* secondPipe = add<NwPipe>("P2");
        secondDrain = add<NwFluidDrain>("Dr2");
        connect(second, secondPipe);
        connect(secondPipe, secondDrain);
        zone = add<NwLockoutZone>("LZ");
        for (const char* path : {".Model.Src", ".Model.Src2"})
            ASSERT_TRUE(addObject(path)) << path;
    }

    // `addObject` as a method calls it: its answer, or false with the error number.
    bool addObject(const char* path, std::uint32_t* error = nullptr) {
        NwObjRequest request("addObject");
        EXPECT_TRUE(request.text(path).call(*zone));
        if (error)
            *error = request.error();
        return request.error() == 0 && request.result().getBoolean();
    }

    // A failure of the source from `begin` for `duration` seconds.
    static void failAt(NwFluidSource& source, double begin, double duration) {
        Failure& failure = source.failures().addDefaultFailure();
        failure.interval().setConstant(begin);
        failure.duration().setConstant(duration);
    }

    // `Objects` written with an array of the paths; the error number it answers.
    std::uint32_t writeObjects(std::initializer_list<const char*> paths) {
        TransientObject array;
        array.setArray(TransientObject::kindPathVar, static_cast<std::int32_t>(paths.size()), 0,
                       false);
        auto* elements = static_cast<PathVar*>(array.elementBlock());
        for (const char* path : paths)
            (elements++)->assignText(path);
        NwObjRequest request("Objects");
        EXPECT_TRUE(request.value(array).assign(*zone));
        return request.error();
    }

    // The members' names as `Objects` reads them, "-" for a path that names nothing yet.
    std::vector<std::string> memberNames() {
        NwObjRequest request("Objects");
        EXPECT_TRUE(request.call(*zone));
        std::vector<std::string> names;
        const auto* objects = static_cast<const PathVar*>(request.result().elementBlock());
        for (std::int32_t i = 0; i < request.result().elementCount(); ++i) {
            const NwObj* object = objects[i].resolveObject(frame);
            names.push_back(object ? object->getName() : "-");
        }
        return names;
    }

    // A station joins the zone and is deleted at 35 s while the zone is stopped: by the
    // station's own failure from 30 s, or else by the user.
    void deleteAStationOfAStoppedZone(bool failed) {
        buildZone();
        auto* station = add<Place>("Station");
        Failure& failure =
            static_cast<MatCarrier*>(station->getCarrier())->failures().addDefaultFailure();
        failure.interval().setConstant(failed ? 30 : 1000);
        failure.duration().setConstant(100);
        ASSERT_TRUE(addObject(".Model.Station"));
        run(35);
        if (!failed) {
            EXPECT_EQ(writeBool(*zone, "Stopped", true), 0u);
        }
        ASSERT_EQ(zone->stopCount(), 1);
        station->deleteObject();
    }

    // The zone with a third member ".Model.Later", which names nothing, is stopped by the
    // failure of "Src2" and gives up the members that `Objects` no longer lists: the failing
    // member comes after the first member given up, so that its release resumes the zone after
    // that member went, whose path is freed (when `kept` is empty) or stays in the member that
    // `kept` names.
    void giveUpMembersOfAFailingZone(std::initializer_list<const char*> kept) {
        buildZone();
        ASSERT_TRUE(addObject(".Model.Later"));
        failAt(*second, 10, 100);
        run(20);
        ASSERT_TRUE(zone->isStopped());
        // The small blocks' pool full, a path freed goes back to the heap, where
        // AddressSanitizer sees any read of it.
        std::vector<void*> blocks(BlockPool::maxPooled);
        for (void*& block : blocks)
            block = allocBlock16();
        for (void* block : blocks)
            freeBlock16(block);
        EXPECT_EQ(writeObjects(kept), 0u);
        EXPECT_EQ(zone->memberCount(), kept.size());
        EXPECT_FALSE(zone->isStopped());
        EXPECT_FALSE(boolean(*source, "Stopped"));
        EXPECT_FALSE(boolean(*second, "Stopped"));
    }

    NwFluidSource* second = nullptr;
    NwFluidDrain* secondDrain = nullptr;
    NwLockoutZone* zone = nullptr;
};

TEST_F(LockoutZoneTest, AUsersStopHaltsEveryMemberAndIsCounted) {
    buildZone();
    run(30);
    EXPECT_EQ(writeBool(*zone, "Stopped", true), 0u);
    EXPECT_TRUE(boolean(*source, "Stopped"));
    EXPECT_TRUE(boolean(*second, "Stopped"));
    // A second stop by the user counts for nothing more.
    EXPECT_EQ(writeBool(*zone, "Stopped", true), 0u);
    EXPECT_EQ(zone->stopCount(), 1);
    runOn(40);
    EXPECT_EQ(writeBool(*zone, "Stopped", false), 0u);
    EXPECT_FALSE(boolean(*source, "Stopped"));
    EXPECT_FALSE(boolean(*zone, "Stopped"));
    runOn(100);
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 180);
    EXPECT_DOUBLE_EQ(real(*secondDrain, "StatThroughput"), 90);
    EXPECT_DOUBLE_EQ(real(*zone, "StatStoppedCount"), 1);
    EXPECT_DOUBLE_EQ(real(*zone, "StatStoppedTime"), 10);
    EXPECT_DOUBLE_EQ(real(*zone, "StatStoppedPortion"), 0.1);
}

TEST_F(LockoutZoneTest, OverlappingFailuresStopTheZoneOnce) {
    buildZone();
    failAt(*source, 30, 10);
    failAt(*second, 35, 15);
    std::vector<std::string> stopped;
    run(60, [&] {
        stopped.push_back(std::to_string(static_cast<int>(controller->absoluteTime())) + ":" +
                          (zone->isStopped() ? "1" : "0"));
    });
    EXPECT_TRUE(std::find(stopped.begin(), stopped.end(), "45:1") != stopped.end());
    EXPECT_DOUBLE_EQ(real(*zone, "StatStoppedCount"), 1);
    EXPECT_DOUBLE_EQ(real(*zone, "StatStoppedTime"), 20);
    EXPECT_FALSE(boolean(*zone, "Stopped"));
    // Src delivered until 30 and from 50, Src2 until 30 and from 50.
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 2 * 40);
    EXPECT_DOUBLE_EQ(real(*secondDrain, "StatThroughput"), 40);
}

TEST_F(LockoutZoneTest, AMemberStoppedByItsUserStaysStoppedWhenTheZoneIsDeactivated) {
    buildZone();
    run(10);
    EXPECT_EQ(writeBool(*source, "Stopped", true), 0u);
    EXPECT_EQ(writeBool(*zone, "Stopped", true), 0u);
    EXPECT_EQ(writeBool(*zone, "Active", false), 0u);
    EXPECT_TRUE(boolean(*source, "Stopped"));
    EXPECT_FALSE(boolean(*second, "Stopped"));
    EXPECT_TRUE(zone->handleMenuCommand(NwLockoutZone::activateCommand));
    EXPECT_TRUE(boolean(*second, "Stopped"));
}

TEST_F(LockoutZoneTest, AZoneSwitchedOffAndOnWithTwoRequestsHoldsItsMembersOnce) {
    buildZone();
    // The station's own user stops it too: the zone leaves that stop alone.
    auto* station = add<Place>("Station");
    auto& carrier = *static_cast<MatCarrier*>(station->getCarrier());
    ASSERT_TRUE(addObject(".Model.Station"));
    failAt(*second, 30, 20);
    run(35);
    EXPECT_EQ(writeBool(*station, "Stopped", true), 0u);
    EXPECT_EQ(writeBool(*zone, "Stopped", true), 0u);
    ASSERT_EQ(zone->stopCount(), 2);
    EXPECT_EQ(carrier.stopCount(), 2u);
    EXPECT_EQ(writeBool(*zone, "Active", false), 0u);
    EXPECT_FALSE(boolean(*source, "Stopped"));
    EXPECT_EQ(carrier.stopCount(), 1u) << "the user's stop stays";
    EXPECT_EQ(writeBool(*zone, "Active", true), 0u);
    EXPECT_TRUE(boolean(*source, "Stopped"));
    EXPECT_EQ(carrier.stopCount(), 2u);
    EXPECT_EQ(writeBool(*zone, "Stopped", false), 0u);
    runOn(55);
    EXPECT_FALSE(zone->isStopped());
    EXPECT_FALSE(boolean(*source, "Stopped")) << "no stop is left behind";
    EXPECT_EQ(carrier.stopCount(), 1u);
}

TEST_F(LockoutZoneTest, ADeletedZoneLetsGoTheMembersItHoldsStopped) {
    // Active or not, a zone stopped by its user holds its members; deleted, it lets them go.
    buildZone();
    auto* station = add<Place>("Station");
    auto& carrier = *static_cast<MatCarrier*>(station->getCarrier());
    auto* inactive = add<NwLockoutZone>("Off");
    EXPECT_EQ(writeBool(*inactive, "Active", false), 0u);
    ASSERT_TRUE(inactive->takeDrop({station}));
    run(10);
    for (NwLockoutZone* stopped : {zone, inactive})
        EXPECT_EQ(writeBool(*stopped, "Stopped", true), 0u);
    ASSERT_TRUE(boolean(*source, "Stopped"));
    ASSERT_EQ(carrier.stopCount(), 1u);
    zone->deleteObject();
    inactive->deleteObject();
    EXPECT_FALSE(boolean(*source, "Stopped"));
    EXPECT_FALSE(boolean(*second, "Stopped"));
    EXPECT_EQ(carrier.stopCount(), 0u);
}

TEST_F(LockoutZoneTest, AZoneActivatedAgainCountsTheFailuresInForceThen) {
    buildZone();
    failAt(*second, 30, 10);
    failAt(*source, 50, 20);
    // Src2's failure stops the zone and ends while the zone is inactive: activated again, the
    // zone stops nothing.
    run(35);
    EXPECT_EQ(writeBool(*zone, "Active", false), 0u);
    runOn(45);
    EXPECT_EQ(writeBool(*zone, "Active", true), 0u);
    EXPECT_EQ(zone->stopCount(), 0);
    EXPECT_FALSE(boolean(*source, "Stopped"));
    EXPECT_FALSE(boolean(*second, "Stopped"));
    EXPECT_DOUBLE_EQ(real(*zone, "StatStoppedTime"), 15);
    // Src's failure begins while the zone is inactive: activated again, the zone stops Src2.
    runOn(48);
    EXPECT_EQ(writeBool(*zone, "Active", false), 0u);
    runOn(58);
    EXPECT_EQ(writeBool(*zone, "Active", true), 0u);
    EXPECT_EQ(zone->stopCount(), 1);
    EXPECT_TRUE(boolean(*second, "Stopped"));
}

TEST_F(LockoutZoneTest, OnlyControllableObjectsAreAdded) {
    buildZone();
    auto* method = add<Method>("M");
    std::uint32_t error = 0;
    EXPECT_FALSE(addObject(".Model.M", &error));
    EXPECT_EQ(error, NwLockoutZone::invalidPathMessage);
    EXPECT_FALSE(addObject(".Model.Src", &error)) << "a path already listed";
    EXPECT_EQ(error, 0u);
    EXPECT_TRUE(addObject(".Model.Later", &error));
    EXPECT_EQ(zone->memberCount(), 3u);
    NwObjRequest objects("Objects");
    EXPECT_TRUE(objects.call(*zone));
    EXPECT_EQ(objects.result().getKind(), TransientObject::kindArray);
    EXPECT_EQ(objects.result().elementCount(), 3);
    // The zone next stops in the run when the source fails.
    failAt(*source, 3, 2);
    ConsoleRecorder console;
    run(4);
    const std::string message =
        ResMessage::loadUtf8With2(NwLockoutZone::missingMemberMessage, MsgArg::fromString("LZ"),
                                  MsgArg::fromString(".Model.Later"))
            .formatUtf8();
    EXPECT_NE(console.output.find(message), std::string::npos) << console.output;
    EXPECT_TRUE(boolean(*second, "Stopped"));
    (void)method;
}

TEST_F(LockoutZoneTest, MissingMembersAskOnceToStopTheRunAndTheOthersStillStop) {
    buildZone();
    ASSERT_EQ(writeObjects({".Model.Gone1", ".Model.Gone2", ".Model.Src", ".Model.Src2"}), 0u);
    failAt(*source, 3, 2);
    // The user sees the first missing member's question and stops the run; a second question
    // would be answered No and counted.
    ScreenPresumed screen;
    CommandLineOptions::setNoMessageBox(false);
    int asked = 0;
    whenBoxShows([&](QMessageBox& box) {
        ++asked;
        QTimer::singleShot(0, [&] {
            if (auto* next = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++asked;
                press(*next, "No");
            }
        });
        press(box, "Yes");
    });
    run(4);
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(zone->isStopped());
    EXPECT_TRUE(boolean(*second, "Stopped"));
}

TEST_F(LockoutZoneTest, TheMembersCommandSelectsTheMembersInTheirFrame) {
    buildZone();
    drain->setFlag(NwObj::flagSelected, true);
    EXPECT_TRUE(zone->handleMenuCommand(NwLockoutZone::showMembersCommand));
    EXPECT_TRUE(source->hasFlag(NwObj::flagSelected));
    EXPECT_TRUE(second->hasFlag(NwObj::flagSelected));
    EXPECT_FALSE(drain->hasFlag(NwObj::flagSelected));
    EXPECT_FALSE(zone->hasFlag(NwObj::flagSelected));
}

TEST_F(LockoutZoneTest, ThreeStopsAndTwoIntervalsReloadAsThreeStops) {
    buildZone();
    run(10);
    // Stops of 10 s at 10 and 30; the third, from 50, still runs at 55.
    for (double end : {20.0, 40.0}) {
        EXPECT_EQ(writeBool(*zone, "Stopped", true), 0u);
        runOn(end);
        EXPECT_EQ(writeBool(*zone, "Stopped", false), 0u);
        runOn(end + 10);
    }
    EXPECT_EQ(writeBool(*zone, "Stopped", true), 0u);
    runOn(55);
    const std::string first = reload();
    EXPECT_NE(first.find("LZStat"), std::string::npos) << first;
    EXPECT_EQ(reload(), first);
    zone = dynamic_cast<NwLockoutZone*>(frame->findChild("LZ"));
    ASSERT_TRUE(zone);
    EXPECT_DOUBLE_EQ(real(*zone, "StatStoppedCount"), 3);
    EXPECT_TRUE(boolean(*zone, "Stopped"));
    EXPECT_DOUBLE_EQ(real(*zone, "StatStoppedTime"), 25);
    // The intervals of 10 s before each stop, over the two that ended a stop.
    EXPECT_DOUBLE_EQ(real(*zone, "StatStoppedIntervalTime"), 30);
    EXPECT_DOUBLE_EQ(real(*zone, "StatStoppedIntervalMu"), 15);
}

TEST_F(LockoutZoneTest, AModelSavedWhileTwoMembersFailReloadsWithTwoRequests) {
    buildZone();
    failAt(*source, 30, 10);
    failAt(*second, 35, 15);
    run(37);
    EXPECT_EQ(zone->stopCount(), 2);
    reload();
    zone = dynamic_cast<NwLockoutZone*>(frame->findChild("LZ"));
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->stopCount(), 2);
    source = dynamic_cast<NwFluidSource*>(frame->findChild("Src"));
    drain = dynamic_cast<NwFluidDrain*>(frame->findChild("Dr"));
    runOn(60);
    EXPECT_FALSE(boolean(*zone, "Stopped"));
    EXPECT_DOUBLE_EQ(real(*drain, "StatThroughput"), 2 * 40);
}

TEST_F(LockoutZoneTest, AStationOfAStoppedZoneStaysStoppedWhenReloaded) {
    // The station counts the zone's stop after loading as before, its own user's stop besides.
    for (bool stoppedByItsUser : {false, true}) {
        SCOPED_TRACE(stoppedByItsUser ? "stopped by its user too" : "stopped by the zone");
        buildZone();
        add<Place>("Station");
        ASSERT_TRUE(addObject(".Model.Station"));
        run(10);
        auto* station = dynamic_cast<Place*>(frame->findChild("Station"));
        if (stoppedByItsUser) {
            EXPECT_EQ(writeBool(*station, "Stopped", true), 0u);
        }
        EXPECT_EQ(writeBool(*zone, "Stopped", true), 0u);
        const std::uint32_t stops = stoppedByItsUser ? 2 : 1;
        ASSERT_EQ(static_cast<MatCarrier*>(station->getCarrier())->stopCount(), stops);
        const std::string first = reload();
        EXPECT_EQ(reload(), first);
        zone = dynamic_cast<NwLockoutZone*>(frame->findChild("LZ"));
        station = dynamic_cast<Place*>(frame->findChild("Station"));
        ASSERT_TRUE(zone && station);
        auto& carrier = *static_cast<MatCarrier*>(station->getCarrier());
        EXPECT_TRUE(boolean(*zone, "Stopped"));
        EXPECT_EQ(carrier.stopCount(), stops);
        EXPECT_TRUE(boolean(*station, "Stopped"));
        EXPECT_EQ(writeBool(*zone, "Stopped", false), 0u);
        EXPECT_EQ(carrier.stopCount(), stops - 1);
        EXPECT_EQ(boolean(*station, "Stopped"), stoppedByItsUser);
        TearDown();
        SetUp();
    }
}

// Stations, frames and fluid objects list the zones they belong to; one that belongs to none
// lists none.
TEST_F(LockoutZoneTest, TheMembersListTheirZones) {
    buildZone();
    add<Place>("Station");
    add<Network>("Cell");
    for (const char* path : {".Model.Station", ".Model.Cell"})
        ASSERT_TRUE(addObject(path)) << path;
    const struct {
        const char* name;
        std::vector<std::string> zones;
    } cases[] = {{"Src", {"LZ"}}, {"Station", {"LZ"}}, {"Cell", {"LZ"}}, {"Dr", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* node = dynamic_cast<Node*>(frame->findChild(c.name));
        ASSERT_NE(node, nullptr);
        EXPECT_NE(node->memberTable()->findByName("AssignedLockoutZones"), nullptr);
        NwObjRequest request("ZugeordneteSchutzkreise");
        ASSERT_TRUE(request.call(*node));
        ASSERT_EQ(request.error(), 0u) << request.errorText();
        std::vector<std::string> zones;
        const auto* listed = static_cast<const PathVar*>(request.result().elementBlock());
        for (std::int32_t i = 0; i < request.result().elementCount(); ++i) {
            const NwObj* object = listed[i].resolveObject(frame);
            zones.push_back(object ? object->getName() : "-");
        }
        EXPECT_EQ(zones, c.zones);
    }
}

// A frame of a stopped zone, saved with a stop count that the file got wrong, counts after
// loading the zone's stop and its user's.
TEST_F(LockoutZoneTest, AFrameOfAStoppedZoneCountsItsStopsAnewWhenReloaded) {
    for (bool stoppedByItsUser : {false, true}) {
        SCOPED_TRACE(stoppedByItsUser ? "stopped by its user too" : "stopped by the zone");
        buildZone();
        add<Network>("Cell");
        ASSERT_TRUE(addObject(".Model.Cell"));
        run(10);
        auto* cell = dynamic_cast<Network*>(frame->findChild("Cell"));
        if (stoppedByItsUser) {
            EXPECT_EQ(writeBool(*cell, "Stopped", true), 0u);
        }
        EXPECT_EQ(writeBool(*zone, "Stopped", true), 0u);
        const std::uint32_t stops = stoppedByItsUser ? 2 : 1;
        ASSERT_EQ(cell->stopCount(), stops);
        reload([stops](std::string& text) {
            const std::string saved = "stopCount " + std::to_string(stops);
            const std::size_t at = text.find(saved, text.find("\"Cell\""));
            ASSERT_NE(at, std::string::npos) << text;
            text.replace(at, saved.size(), "stopCount 7");
        });
        zone = dynamic_cast<NwLockoutZone*>(frame->findChild("LZ"));
        cell = dynamic_cast<Network*>(frame->findChild("Cell"));
        ASSERT_TRUE(zone && cell);
        EXPECT_EQ(cell->stopCount(), stops);
        EXPECT_EQ(writeBool(*zone, "Stopped", false), 0u);
        EXPECT_EQ(cell->stopCount(), stops - 1);
        EXPECT_EQ(boolean(*cell, "Stopped"), stoppedByItsUser);
        TearDown();
        SetUp();
    }
}

TEST_F(LockoutZoneTest, AZoneSwitchedOffKeepsItsRequestsAsSavedWhenReloaded) {
    // The zone stands as it did when saved: a failure that began or ended while it was off
    // went unheard, and counts only once it is switched on again.
    struct Case {
        const char* name;
        double failureBegin;
        double switchedOff;
        std::int32_t requests;
        bool failedWhenOn;
    };
    for (const Case& c : {Case{"failure begins while off", 30, 20, 0, true},
                          Case{"failure ends while off", 20, 25, 1, false}}) {
        SCOPED_TRACE(c.name);
        buildZone();
        add<Method>("Going")->core().setSource("print \"resume\"\n");
        zone->setControl(false, "Going");
        failAt(*source, c.failureBegin, 15);
        run(c.switchedOff);
        EXPECT_EQ(writeBool(*zone, "Active", false), 0u);
        runOn(40);
        runQueuedCalls();
        ASSERT_EQ(zone->stopCount(), c.requests);
        const std::string first = reload();
        EXPECT_EQ(reload(), first);
        zone = dynamic_cast<NwLockoutZone*>(frame->findChild("LZ"));
        second = dynamic_cast<NwFluidSource*>(frame->findChild("Src2"));
        ASSERT_TRUE(zone && second);
        EXPECT_EQ(zone->stopCount(), c.requests);
        EXPECT_FALSE(boolean(*second, "Stopped"));
        EXPECT_EQ(runQueuedCalls(), std::vector<std::string>{}) << "no resume control at loading";
        // Switched on, the zone counts the failures in force then.
        EXPECT_EQ(writeBool(*zone, "Active", true), 0u);
        EXPECT_EQ(zone->stopCount(), c.failedWhenOn ? 1 : 0);
        EXPECT_EQ(boolean(*second, "Stopped"), c.failedWhenOn);
        TearDown();
        SetUp();
    }
}

TEST_F(LockoutZoneTest, AZoneSwitchedOffAndStoppedByItsUserLetsItsMembersGoAfterReloading) {
    // Stopped by its user while off, the zone holds its members; stopped first and switched off
    // after, it holds none. Reloaded, the zone lets go what it holds when the user's stop ends.
    struct Case {
        const char* name;
        bool stoppedWhileOff;
    };
    for (const Case& c :
         {Case{"stopped while off", true}, Case{"switched off when stopped", false}}) {
        SCOPED_TRACE(c.name);
        buildZone();
        add<Place>("Station");
        ASSERT_TRUE(addObject(".Model.Station"));
        run(10);
        for (const char* name : c.stoppedWhileOff ? std::vector{"Active", "Stopped"}
                                                  : std::vector{"Stopped", "Active"}) {
            EXPECT_EQ(writeBool(*zone, name, std::string(name) == "Stopped"), 0u) << name;
        }
        ASSERT_EQ(boolean(*second, "Stopped"), c.stoppedWhileOff);
        const std::string first = reload();
        EXPECT_EQ(first.find("holdsMembers") != std::string::npos, c.stoppedWhileOff);
        EXPECT_EQ(reload(), first);
        zone = dynamic_cast<NwLockoutZone*>(frame->findChild("LZ"));
        second = dynamic_cast<NwFluidSource*>(frame->findChild("Src2"));
        auto* station = dynamic_cast<Place*>(frame->findChild("Station"));
        ASSERT_TRUE(zone && second && station);
        EXPECT_TRUE(boolean(*zone, "Stopped"));
        EXPECT_EQ(boolean(*second, "Stopped"), c.stoppedWhileOff);
        EXPECT_EQ(boolean(*station, "Stopped"), c.stoppedWhileOff);
        EXPECT_EQ(writeBool(*zone, "Stopped", false), 0u);
        EXPECT_FALSE(boolean(*second, "Stopped"));
        EXPECT_FALSE(boolean(*station, "Stopped"));
        TearDown();
        SetUp();
    }
}

TEST_F(LockoutZoneTest, DamagedCountsInTheZonesTextReadOnlyWhatIsThere) {
    buildZone();
    run(10);
    EXPECT_EQ(writeBool(*zone, "Stopped", true), 0u);
    runOn(20);
    EXPECT_EQ(writeBool(*zone, "Stopped", false), 0u);
    reload([](std::string& text) {
        for (auto [from, to] : {std::pair{"resources 2", "resources 2000000000"},
                                std::pair{"statStopCount 1", "statStopCount -7"}}) {
            const std::size_t at = text.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            text.replace(at, std::string(from).size(), to);
        }
    });
    zone = dynamic_cast<NwLockoutZone*>(frame->findChild("LZ"));
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->memberCount(), 2u);
    EXPECT_DOUBLE_EQ(real(*zone, "StatStoppedCount"), 0);
}

TEST_F(LockoutZoneTest, TheStopAndResumeControlsRunWithTheZone) {
    buildZone();
    add<Method>("Halting")->core().setSource("print \"stop\"\n");
    add<Method>("Going")->core().setSource("print \"resume\"\n");
    zone->setControl(true, "Halting");
    zone->setControl(false, "Going");
    failAt(*source, 30, 10);
    std::vector<std::string> calls;
    run(45, [&] {
        for (std::string& line : runQueuedCalls())
            calls.push_back(std::move(line));
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"stop@30", "resume@40"}));
    std::uint64_t state[2] = {0, 0};
    zone->getControlsState(state);
    EXPECT_EQ(state[0] & (NwLockoutZone::stopControlInUse | NwLockoutZone::resumeControlInUse),
              NwLockoutZone::stopControlInUse | NwLockoutZone::resumeControlInUse);
}

TEST_F(LockoutZoneTest, AFailingStationStopsTheFluidMembersAndIsStoppedByTheirFailure) {
    buildZone();
    auto* station = add<Place>("Station");
    auto& carrier = *static_cast<MatCarrier*>(station->getCarrier());
    Failure& failure = carrier.failures().addDefaultFailure();
    failure.interval().setConstant(30);
    failure.duration().setConstant(10);
    failAt(*second, 60, 5);
    ASSERT_TRUE(addObject(".Model.Station"));
    run(35);
    EXPECT_TRUE(boolean(*source, "Stopped"));
    EXPECT_TRUE(zone->isStopped());
    runOn(45);
    EXPECT_FALSE(boolean(*source, "Stopped"));
    EXPECT_EQ(carrier.stopCount(), 0u);
    runOn(62);
    EXPECT_EQ(carrier.stopCount(), 1u);
    runOn(66);
    EXPECT_EQ(carrier.stopCount(), 0u);
    EXPECT_DOUBLE_EQ(real(*zone, "StatStoppedCount"), 2);
}

TEST_F(LockoutZoneTest, WritingObjectsReplacesTheMembersOfAStoppedZone) {
    buildZone();
    auto* station = add<Place>("Station");
    auto& carrier = *static_cast<MatCarrier*>(station->getCarrier());
    run(10);
    EXPECT_EQ(writeBool(*zone, "Stopped", true), 0u);
    EXPECT_EQ(writeObjects({".Model.Src2", ".Model.Station", ".Model.Src2", ".Model.Later"}), 0u);
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"Src2", "Station", "-"}));
    EXPECT_FALSE(boolean(*source, "Stopped")) << "a member no longer listed is resumed";
    EXPECT_TRUE(boolean(*second, "Stopped"));
    EXPECT_EQ(carrier.stopCount(), 1u) << "a new member of a stopped zone stops at once";
    EXPECT_EQ(writeBool(*zone, "Stopped", false), 0u);
    EXPECT_EQ(carrier.stopCount(), 0u);
    EXPECT_FALSE(boolean(*second, "Stopped"));
}

TEST_F(LockoutZoneTest, AnObjectListedTwiceByDifferentPathsIsCountedOnce) {
    // Src fails from 30 for 10 s; a second entry names it by another path. The zone stops Src
    // once, counts its failure once and runs again when the failure ends.
    struct Case {
        const char* name;
        std::function<void()> before;
        std::function<void()> whileFailed;
    };
    const std::vector<Case> cases = {
        {"Objects written while it fails", [] {},
         [&] {
             EXPECT_EQ(writeObjects({".Model.Src", "Src", ".Model.Src2"}), 0u);
         }},
        {"added by its name, the zone switched off and on", [&] { ASSERT_TRUE(addObject("Src")); },
         [&] {
             EXPECT_EQ(writeBool(*zone, "Active", false), 0u);
             EXPECT_EQ(writeBool(*zone, "Active", true), 0u);
         }},
        {"dropped, the model reloaded", [&] { ASSERT_TRUE(zone->takeDrop({source})); },
         [&] {
             reload();
             zone = dynamic_cast<NwLockoutZone*>(frame->findChild("LZ"));
             source = dynamic_cast<NwFluidSource*>(frame->findChild("Src"));
             second = dynamic_cast<NwFluidSource*>(frame->findChild("Src2"));
             ASSERT_TRUE(zone && source && second);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildZone();
        failAt(*source, 30, 10);
        c.before();
        run(35);
        c.whileFailed();
        EXPECT_EQ(zone->memberCount(), 3u);
        EXPECT_EQ(zone->stopCount(), 1);
        EXPECT_EQ(source->stopCount(), 1u);
        EXPECT_TRUE(boolean(*second, "Stopped"));
        runOn(45);
        EXPECT_FALSE(zone->isStopped());
        EXPECT_FALSE(boolean(*source, "Stopped"));
        EXPECT_FALSE(boolean(*second, "Stopped"));
        TearDown();
        SetUp();
    }
}

TEST_F(LockoutZoneTest, AnObjectsArrayEndsAtThePathOfAnObjectNoZoneControls) {
    buildZone();
    add<Method>("M");
    NwObjRequest objects("Objects");
    EXPECT_TRUE(objects.call(*zone));
    EXPECT_EQ(objects.ownership(), 1);
    EXPECT_EQ(writeObjects({".Model.Src2", ".Model.M", ".Model.Src"}),
              NwLockoutZone::invalidPathMessage);
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"Src2"}));
    // An array that holds no paths, and a value that is no array, keep the members.
    TransientObject numbers;
    const std::int32_t values[] = {1, 2};
    numbers.setScalarArray(TransientObject::kindInteger, sizeof(std::int32_t), values, 2);
    NwObjRequest integers("Objects");
    EXPECT_TRUE(integers.value(numbers).assign(*zone));
    EXPECT_EQ(integers.error(), NwLockoutZone::incompatibleMessage);
    NwObjRequest text("Objects");
    EXPECT_TRUE(text.text(".Model.Src").assign(*zone));
    EXPECT_NE(text.error(), 0u);
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"Src2"}));
    // A failed member becomes a stop request when it joins.
    Failure& failure = source->failures().addDefaultFailure();
    failure.interval().setConstant(3);
    failure.duration().setConstant(10);
    run(5);
    EXPECT_FALSE(zone->isStopped());
    EXPECT_EQ(writeObjects({".Model.Src2", ".Model.Src"}), 0u);
    EXPECT_EQ(zone->stopCount(), 1);
    EXPECT_TRUE(boolean(*second, "Stopped"));
}

TEST_F(LockoutZoneTest, AMemberReadAndWrittenByIndexIsThatMember) {
    buildZone();
    auto* station = add<Place>("Station");
    auto& carrier = *static_cast<MatCarrier*>(station->getCarrier());
    run(10);
    EXPECT_EQ(writeBool(*zone, "Stopped", true), 0u);
    EXPECT_EQ(runText("print .Model.LZ.Objects[2]"), (std::vector<std::string>{"*.Model.Src2"}));
    const std::vector<std::string> outside = runText("print .Model.LZ.Objects[3]");
    ASSERT_FALSE(outside.empty());
    EXPECT_EQ(outside.back(), "error: Index is out of range.");
    // The new member of the stopped zone stops at once; the old one goes on.
    EXPECT_EQ(runText(".Model.LZ.Objects[2] := \".Model.Station\""), std::vector<std::string>{});
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"Src", "Station"}));
    EXPECT_FALSE(boolean(*second, "Stopped"));
    EXPECT_EQ(carrier.stopCount(), 1u);
}

TEST_F(LockoutZoneTest, AMemberWrittenByIndexMustBeAnObjectTheZoneControls) {
    buildZone();
    add<Method>("M");
    add<Place>("Station");
    ASSERT_TRUE(addObject(".Model.Later"));
    const auto refusal = [](const char* path) {
        return std::string("error: ") +
               ResMessage::loadUtf8With1(NwLockoutZone::uncontrollableMessage,
                                         MsgArg::fromString(path))
                   .formatUtf8();
    };
    // A refused element changes no member, the one whose path names nothing yet included.
    struct Case {
        const char* assignment;
        const char* refused;
    };
    for (const Case& c : {Case{".Model.LZ.Objects[1] := \".Model.M\"", ".Model.M"},
                          Case{".Model.LZ.Objects[2] := \".Model.Nowhere\"", ".Model.Nowhere"},
                          Case{".Model.LZ.Objects[1] := .Model.Materials", ".Model.Materials"}}) {
        SCOPED_TRACE(c.assignment);
        const std::vector<std::string> lines = runText(c.assignment);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), refusal(c.refused));
        EXPECT_EQ(memberNames(), (std::vector<std::string>{"Src", "Src2", "-"}));
    }
    EXPECT_EQ(runText(".Model.LZ.Objects[1] := .Model.Station"), std::vector<std::string>{});
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"Station", "Src2", "-"}));
    EXPECT_EQ(runText("print .Model.Src2.Name"), std::vector<std::string>{"Src2"});
    // The path that names nothing yet is still a member: it is taken once it does.
    EXPECT_EQ(writeText(*source, "Name", "Later"), 0u);
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"Station", "Src2", "Later"}));
}

TEST_F(LockoutZoneTest, ADropOfAnObjectNoZoneControlsHintsNothingAndAddsTheOthers) {
    buildZone();
    auto* method = add<Method>("M");
    auto* station = add<Place>("Station");
    EXPECT_EQ(zone->dropHint({station, method}), "");
    EXPECT_EQ(zone->dropHint({}), "");
    EXPECT_TRUE(zone->takeDrop({method, station}));
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"Src", "Src2", "Station"}));
}

TEST_F(LockoutZoneTest, TheOutdatedListMembersHandTheMembersOverInAList) {
    buildZone();
    List& table = *add<NwList2D>("Members")->list();
    table.setColumnDataType(1, ldtObject);
    NwObjRequest get("getObjects");
    EXPECT_TRUE(get.list(&table).call(*zone));
    EXPECT_EQ(get.error(), 0u) << get.errorText();
    std::vector<std::string> listed;
    for (const PathVar& path : ObjectColumn::read(table))
        listed.push_back(path.resolveObject(frame)->getName());
    EXPECT_EQ(listed, (std::vector<std::string>{"Src", "Src2"}));
    MatCarrier::clearUnitTable(table);
    ObjectColumn::write(table, 1, [&](std::size_t) {
        PathVar path;
        path.assignObject(second);
        return path;
    });
    NwObjRequest set("setObjects");
    EXPECT_TRUE(set.list(&table).call(*zone));
    EXPECT_EQ(set.error(), 0u) << set.errorText();
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"Src2"}));
}

TEST_F(LockoutZoneTest, ADeletedFailedMemberTakesItsStopAlong) {
    deleteAStationOfAStoppedZone(true);
    EXPECT_FALSE(zone->isStopped());
    EXPECT_FALSE(boolean(*source, "Stopped"));
    runOn(60);
    EXPECT_FALSE(boolean(*second, "Stopped"));
    EXPECT_DOUBLE_EQ(real(*zone, "StatStoppedTime"), 5);
}

TEST_F(LockoutZoneTest, ADeletedMemberThatAPathNamesAsTheZoneResumesIsForgotten) {
    buildZone();
    // ".Model.Later" names nothing until the station, a member by its object, takes the name
    // while its failure stops the zone.
    ASSERT_TRUE(addObject(".Model.Later"));
    auto* station = add<Place>("Station");
    Failure& failure =
        static_cast<MatCarrier*>(station->getCarrier())->failures().addDefaultFailure();
    failure.interval().setConstant(30);
    failure.duration().setConstant(100);
    ASSERT_TRUE(zone->takeDrop({station}));
    ASSERT_EQ(zone->memberCount(), 4u);
    run(35);
    ASSERT_TRUE(zone->isStopped());
    ASSERT_EQ(writeText(*station, "Name", "Later"), 0u);
    station->deleteObject();
    EXPECT_FALSE(zone->isStopped());
    // The zone stops again and finds no object where the deleted one was.
    EXPECT_EQ(writeBool(*zone, "Stopped", true), 0u);
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"Src", "Src2", "-", "-"}));
    EXPECT_EQ(writeBool(*zone, "Stopped", false), 0u);
}

TEST_F(LockoutZoneTest, ADeletedMemberWithoutAStopLeavesTheUsersStop) {
    deleteAStationOfAStoppedZone(false);
    EXPECT_EQ(zone->stopCount(), 1);
    runOn(60);
    EXPECT_TRUE(boolean(*second, "Stopped"));
    EXPECT_EQ(writeBool(*zone, "Stopped", false), 0u);
    EXPECT_FALSE(boolean(*source, "Stopped"));
}

TEST_F(LockoutZoneTest, AllMembersGivenUpByAZoneAFailureStopsAreResumed) {
    giveUpMembersOfAFailingZone({});
}

TEST_F(LockoutZoneTest, MembersGivenUpByAZoneAFailureStopsAreResumedBesideOneThatStays) {
    giveUpMembersOfAFailingZone({".Model.Later"});
}

TEST_F(LockoutZoneTest, AMemberFoundAfterTheZoneStoppedKeepsItsOwnStopWhenTheZoneResumes) {
    buildZone();
    ASSERT_TRUE(addObject(".Model.Later"));
    run(10);
    EXPECT_EQ(writeBool(*zone, "Stopped", true), 0u);
    auto* station = add<Place>("Station");
    EXPECT_EQ(writeBool(*station, "Stopped", true), 0u);
    ASSERT_EQ(writeText(*station, "Name", "Later"), 0u);
    EXPECT_EQ(writeBool(*zone, "Stopped", false), 0u);
    EXPECT_TRUE(boolean(*station, "Stopped"));
    EXPECT_EQ(writeBool(*station, "Stopped", false), 0u);
    EXPECT_FALSE(boolean(*station, "Stopped"));
}

TEST_F(LockoutZoneTest, NoZoneStopsAClassInTheLibrary) {
    buildZone();
    auto* modelZone = zone;
    auto* zoneClass = namedBlock<NwLockoutZone>("ZoneClass");
    auto* stationClass = namedBlock<Place>("StationClass");
    for (NwObj* object : std::initializer_list<NwObj*>{zoneClass, stationClass}) {
        root->appendChild(object);
        object->setClass(true);
    }
    auto* station = add<Place>("Station");
    // A zone class stops none of its members, and a zone in the model no class it lists.
    for (auto [stopping, member, path] :
         {std::tuple{zoneClass, static_cast<Place*>(station), ".Model.Station"},
          std::tuple{modelZone, stationClass, ".StationClass"}}) {
        SCOPED_TRACE(path);
        zone = stopping;
        ASSERT_TRUE(addObject(path));
        EXPECT_EQ(writeBool(*zone, "Stopped", true), 0u);
        EXPECT_TRUE(zone->isStopped());
        EXPECT_FALSE(boolean(*member, "Stopped"));
        // Let go while the zone is stopped, it is not left stopped either.
        EXPECT_EQ(writeObjects({}), 0u);
        EXPECT_FALSE(boolean(*member, "Stopped"));
        EXPECT_EQ(writeBool(*zone, "Stopped", false), 0u);
    }
}

TEST_F(LockoutZoneTest, StatisticsBegunDuringARunReloadWithTheirBegin) {
    buildZone();
    run(100);
    controller->resetStatistics();
    // No stop yet: the statistics hold only their begin.
    reload();
    zone = dynamic_cast<NwLockoutZone*>(frame->findChild("LZ"));
    ASSERT_TRUE(zone);
    runOn(110);
    EXPECT_EQ(writeBool(*zone, "Stopped", true), 0u);
    runOn(120);
    EXPECT_EQ(writeBool(*zone, "Stopped", false), 0u);
    runOn(200);
    EXPECT_DOUBLE_EQ(real(*zone, "StatStoppedPortion"), 0.1);
    EXPECT_DOUBLE_EQ(real(*zone, "StatStoppedIntervalTime"), 90);
}

TEST_F(LockoutZoneTest, AnOlderModelListingAPathTwiceKeepsItOnce) {
    // Up to 14.0.2 a zone could list one path twice.
    for (auto [version, members] : {std::pair{"14.0.2", 2u}, std::pair{"14.0.3", 3u}}) {
        SCOPED_TRACE(version);
        buildZone();
        reload([version](std::string& text) {
            KeywordTextFile::setHeaderVersion(text, version);
            const std::string listed = "resources 2 \".Model.Src\" 8 \".Model.Src2\" e";
            const auto at = text.find(listed);
            ASSERT_NE(at, std::string::npos) << text;
            text.replace(at, listed.size(),
                         "resources 3 \".Model.Src\" 8 \".Model.Src2\" e \".Model.Src\" 8");
        });
        zone = dynamic_cast<NwLockoutZone*>(frame->findChild("LZ"));
        ASSERT_TRUE(zone);
        EXPECT_EQ(zone->memberCount(), members);
        TearDown();
        SetUp();
    }
}

TEST_F(LockoutZoneTest, AZoneInheritingTheListOfAnOlderModelKeepsTheRepeatedPathOnce) {
    buildZone();
    auto* derived = static_cast<NwLockoutZone*>(zone->cloneObject(NwObj::modeDerive));
    place(derived, "LZ2");
    ASSERT_EQ(derived->memberCount(), 2u);
    reload([](std::string& text) {
        KeywordTextFile::setHeaderVersion(text, "14.0.2");
        for (auto [listed, repeated] :
             {std::pair<std::string, std::string>{"resources 2 \".Model.Src\" 8 \".Model.Src2\" e",
                                                  "resources 3 \".Model.Src\" 8 \".Model.Src2\" "
                                                  "e \".Model.Src\" 8"},
              std::pair<std::string, std::string>{"inheritedResources 2 8 e",
                                                  "inheritedResources 3 8 e 8"}}) {
            const auto at = text.find(listed);
            ASSERT_NE(at, std::string::npos) << text;
            text.replace(at, listed.size(), repeated);
        }
    });
    zone = dynamic_cast<NwLockoutZone*>(frame->findChild("LZ"));
    derived = dynamic_cast<NwLockoutZone*>(frame->findChild("LZ2"));
    ASSERT_TRUE(zone && derived);
    EXPECT_EQ(zone->memberCount(), 2u);
    EXPECT_EQ(derived->memberCount(), 2u);
    const std::vector<std::string> names{"Src", "Src2"};
    EXPECT_EQ(memberNames(), names);
    zone = derived;
    EXPECT_EQ(memberNames(), names);
}

// Before 15.0 a file could give a member the number of an object that its path no longer names:
// read from such a file the member is the object its path names, which alone lists the zone; a
// newer file's number stands.
TEST_F(LockoutZoneTest, AnOlderModelRegistersAMemberWithTheObjectItsPathNames) {
    for (auto [version, pathWins] : {std::pair{"14.0.3", true}, std::pair{"15.0.0", false}}) {
        SCOPED_TRACE(version);
        buildZone();
        addSource("Src3", "Water", 1);
        reload([version](std::string& text) {
            KeywordTextFile::setHeaderVersion(text, version);
            const std::string listed = "\".Model.Src\" 8 \".Model.Src2\"";
            const auto at = text.find(listed);
            ASSERT_NE(at, std::string::npos) << text;
            text.replace(at, listed.size(), "\".Model.Src3\" 8 \".Model.Src2\"");
        });
        zone = dynamic_cast<NwLockoutZone*>(frame->findChild("LZ"));
        auto* named = dynamic_cast<Node*>(frame->findChild("Src3"));
        auto* numbered = dynamic_cast<Node*>(frame->findChild("Src"));
        ASSERT_TRUE(zone && named && numbered);
        EXPECT_EQ(named->lockoutZoneList()->empty(), !pathWins);
        EXPECT_EQ(numbered->lockoutZoneList()->empty(), pathWins);
        if (pathWins) {
            // The member named stops the zone with its failure.
            failAt(*static_cast<NwFluidSource*>(named), 10, 100);
            run(20);
            EXPECT_TRUE(zone->isStopped());
        }
        TearDown();
        SetUp();
    }
}

// A station deleted while in use stays until its use ends, but no longer joins a zone.
TEST_F(LockoutZoneTest, AStationDeletedWhileInUseJoinsNoZone) {
    buildZone();
    auto* station = add<Place>("Station");
    const KeptInUse use(*station);
    station->deleteObject();
    ASSERT_TRUE(station->hasFlag(NwObj::flagDeleted));
    zone->takeDrop({station});
    EXPECT_FALSE(addObject(".Model.Station"));
    EXPECT_EQ(zone->memberCount(), 2u);
    EXPECT_TRUE(station->lockoutZoneList()->empty());
}

} // namespace
