// A frame that goes with a run under way: the lathe of the walking tests, its turner on the way
// or at work, a place with a failure, and a line of parts beside it. The frame lies in the root
// with a controller of its own, or in the model, or inside another frame that goes, or is a
// copy of a frame class, or the class that goes with its copy. The pool or the workplace may
// lie outside the frame. Deleted by a method of the frame while the run goes, or freed as a
// model is closed, the frame takes everything it holds and says nothing; what lies outside
// goes on.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/transport/NwFootPath.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "tests/KorvantCore/broker/DeletingObserver.h"
#include "tests/KorvantCore/transport/TurnerPoolFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace network_teardown_test {

enum class Home { ownController, nestedInOwn, parentController, nestedInFrame, copy, copiedClass };
// What lies outside the frame that goes: nothing, the broker, pool and lathe (the turner walks
// into the frame to the workplace), or the broker, lathe and workplace (it walks out of it).
enum class Layout { allInside, poolOutside, poolInside };
enum class Deletion { byMethod, byClosing };

struct TeardownCase {
    std::string name;
    Home home;
    Layout layout;
    Deletion deletion;
    // Walking along "Path" at 2.5 s, on "Last" at 5.5 s, working at 12 s.
    double at;
};

class NetworkTeardownTest : public TurnerPoolTest {
protected:
    // The turner's class and the connector class lie outside the frame, made beforehand.
    void SetUp() override {
        TurnerPoolTest::SetUp();
        boxesWereOff_ = CommandLineOptions::noMessageBox();
        CommandLineOptions::setNoMessageBox(true);
        ASSERT_NO_FATAL_FAILURE(addWorkerClass());
        connectorClass();
        liveBefore_ = NwObj::liveCount();
        model_ = frame;
        modelController_ = controller;
    }
    void TearDown() override {
        controller = modelController_;
        CommandLineOptions::setNoMessageBox(boxesWereOff_);
        TurnerPoolTest::TearDown();
    }

    void buildIn(Home home, Layout layout) {
        switch (home) {
        case Home::ownController:
        case Home::nestedInOwn: {
            doomed_ = cell_ = namedBlock<Network>("Plant");
            ASSERT_TRUE(root->adopt(doomed_, false));
            auto* own = new EventCtl(0);
            own->setClass(false);
            own->setName("EventController", 4);
            ASSERT_TRUE(doomed_->insertChild(own, false));
            controller = own;
            if (home == Home::nestedInOwn)
                cell_ = placeIn<Network>(doomed_, "Cell");
            break;
        }
        case Home::parentController:
            doomed_ = cell_ = add<Network>("Cell");
            break;
        case Home::nestedInFrame:
            doomed_ = add<Network>("Outer");
            cell_ = placeIn<Network>(doomed_, "Cell");
            break;
        case Home::copy:
        case Home::copiedClass:
            cell_ = namedBlock<Network>("CellClass");
            ASSERT_TRUE(root->adopt(cell_, false));
            break;
        }
        ASSERT_NO_FATAL_FAILURE(buildLathe(layout));
        running_ = doomed_;
        if (!doomed_) {
            running_ = static_cast<Network*>(NwObj::cloneAndRepair(cell_, NwObj::modeDerive));
            place(running_, "Cell");
            doomed_ = home == Home::copy ? running_ : cell_;
            pool = static_cast<NwWorkerPool*>(running_->findChild("Pool"));
        }
    }
    // The method of the frame that deletes it, by its path, after the seconds.
    Method* addRemovalAfter(double seconds) {
        auto* remove = placeIn<Method>(running_, "Remove");
        remove->core().setSource(
            ("wait " + std::to_string(seconds) + "\n" + *doomed_->getPath() + ".deleteObject\n")
                .c_str());
        return remove;
    }
    // From a reset to the end, the methods queued run as they come, as the pump runs them
    // between events; the run also ends when its controller goes.
    void runWithMethodsTo(double end) {
        reset();
        controller->setEnd(end);
        controller->requestStart(false);
        for (int steps = 0; steps < 100000; ++steps) {
            if (executeNextCommand())
                continue;
            if (Interpreter::executionPending())
                Interpreter::runPending();
            if (!EventCtl::active())
                return;
            eventStep();
        }
        ADD_FAILURE() << "the run does not come to an end";
    }
    // Every object in the frame that goes, nested ones too.
    std::vector<ObjLink*> linksToDoomed() {
        std::vector<ObjLink*> links;
        doomed_->visitWith([&](NwObj* object) {
            links.push_back(object->getObjLink());
            return true;
        });
        return links;
    }
    bool ownsController(Home home) const {
        return home == Home::ownController || home == Home::nestedInOwn;
    }

    template <class Block> Block* placeIn(Network* where, const char* name) {
        auto* block = namedBlock<Block>(name);
        block->setPosition(0, 0, false, true);
        EXPECT_TRUE(where->insertChild(block, false)) << name;
        return block;
    }
    // How `from` names `to`, which lies in its frame, the frame above or a frame inside: a copy
    // of the frame names its own objects so.
    static std::string nameFrom(const NwObj& from, const NwObj& to) {
        const NwObj* here = from.location();
        const NwObj* there = to.location();
        if (there == here)
            return to.getName();
        if (there == here->location())
            return std::string("~.") + to.getName();
        return std::string(there->getName()) + "." + to.getName();
    }
    static PathVar pathFrom(const NwObj& from, const NwObj& to) {
        PathVar path;
        path.assignText(nameFrom(from, to).c_str());
        return path;
    }
    // The turner walks 10 m along "Path" and 2 m along "Last" at 2 m/s to the workplace of
    // the lathe "P1", which gets a part at 0 s, works 10 s on it and fails every 7 s for 2 s.
    // "S2" feeds a part a second onto the 20 m line "L1" in the frame.
    void buildLathe(Layout layout) {
        Network* outside =
            layout == Layout::allInside ? cell_ : static_cast<Network*>(cell_->location());
        Network* poolFrame = layout == Layout::poolInside ? cell_ : outside;
        Network* workFrame = layout == Layout::poolOutside ? cell_ : outside;
        auto* broker = placeIn<NwBroker>(outside, "Broker");
        pool = placeIn<NwWorkerPool>(poolFrame, "Pool");
        ASSERT_EQ(pool->setBrokerPath(pathFrom(*pool, *broker)), 0u);
        WorkerCreationDataEntry turner;
        turner.templateWorker.assignText(".MUs.Worker");
        turner.addService("Turner");
        turner.speed = 2;
        pool->setCreationTable({turner});

        auto* source = placeIn<NwSource>(outside, "S1");
        source->path().assignObject(part);
        source->setNumber(3);
        source->interval().setConstant(30);
        auto* lathe = placeIn<Place>(outside, "P1");
        auto& carrier = static_cast<SingleCarrier&>(*lathe->getCarrier());
        carrier.procTime().setConstant(10);
        carrier.failures().setModesRestricted(false);
        Failure& failure = carrier.failures().addDefaultFailure();
        failure.interval().setConstant(7);
        failure.duration().setConstant(2);
        connect(source, lathe);
        connect(lathe, placeIn<Drain>(outside, "D1"));
        askForTurner(*lathe);
        lathe->importers()->processingImporter()->setBrokerPath(nameFrom(*lathe, *broker).c_str(),
                                                                true);

        auto* workplace = placeIn<NwWorkplace>(workFrame, "WP");
        ASSERT_EQ(workplace->assignToStation(pathFrom(*workplace, *lathe)), 0u);
        auto* path = placeIn<NwFootPath>(outside, "Path");
        ASSERT_EQ(path->setFootpathLength(10, true), 0u);
        auto* last = placeIn<NwFootPath>(workFrame, "Last");
        ASSERT_EQ(last->setFootpathLength(2, true), 0u);
        NwObj* from = pool;
        if (layout == Layout::poolInside) {
            from = placeIn<Interface>(cell_, "Door");
            ASSERT_NE(connect(pool, from), nullptr);
        }
        ASSERT_NE(connect(from, path), nullptr);
        NwObj* to = path;
        if (layout == Layout::poolOutside) {
            to = placeIn<Interface>(cell_, "Entrance");
            ASSERT_NE(connect(path, to), nullptr);
        }
        ASSERT_NE(connect(to, last), nullptr);
        ASSERT_NE(connect(last, workplace), nullptr);

        auto* line = placeIn<Line>(cell_, "L1");
        static_cast<PE_Line&>(*static_cast<SingleCarrier*>(line->getCarrier())->getElement())
            .setLength(20);
        auto* feeder = placeIn<NwSource>(cell_, "S2");
        feeder->path().assignObject(part);
        feeder->setNumber(-1);
        feeder->interval().setConstant(1);
        connect(feeder, line);
        connect(line, placeIn<Drain>(cell_, "D2"));
    }

    Network* model_ = nullptr;
    EventCtl* modelController_ = nullptr;
    // The frame that goes, the frame the lathe was built in, and the frame that runs.
    Network* doomed_ = nullptr;
    Network* cell_ = nullptr;
    Network* running_ = nullptr;
    std::int64_t liveBefore_ = 0;
    bool boxesWereOff_ = false;
};

class FrameDeletionTest : public NetworkTeardownTest,
                          public testing::WithParamInterface<TeardownCase> {};

TEST_P(FrameDeletionTest, TheFrameTakesAllItHoldsAndSaysNothing) {
    const TeardownCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(buildIn(c.home, c.layout));
    Method* remove = addRemovalAfter(c.at);
    const std::vector<ObjLink*> doomed = linksToDoomed();
    ConsoleRecorder console;
    if (c.deletion == Deletion::byMethod) {
        Interpreter::queueCall(remove->core(), remove);
        runWithMethodsTo(c.at + 40);
    } else {
        run(c.at);
        const int state = Palete::modelState();
        Palete::setModelState(Palete::modelUnloading);
        doomed_->destroyNow();
        Palete::setModelState(state);
        if (!ownsController(c.home))
            runOn(c.at + 40);
    }
    if (ownsController(c.home))
        controller = nullptr;

    EXPECT_EQ(console.output, "");
    for (ObjLink* link : doomed) {
        EXPECT_EQ(link->getOLObject(), nullptr);
        link->forgetIt();
    }
    if (c.layout == Layout::allInside && c.home != Home::copy) {
        EXPECT_EQ(NwObj::liveCount(), liveBefore_) << "objects left behind";
    }
    if (c.layout == Layout::poolOutside && c.home == Home::parentController &&
        c.deletion == Deletion::byMethod) {
        ASSERT_EQ(pool->assignedWorkers().size(), 1u);
        EXPECT_EQ(pool->assignedWorkers()[0]->stationNode(), pool) << "the turner walked home";
    }
}

std::vector<TeardownCase> teardownCases() {
    const std::pair<const char*, Home> homes[] = {{"Own", Home::ownController},
                                                  {"NestedInOwn", Home::nestedInOwn},
                                                  {"InModel", Home::parentController},
                                                  {"NestedInFrame", Home::nestedInFrame},
                                                  {"Copy", Home::copy},
                                                  {"CopiedClass", Home::copiedClass}};
    const std::pair<const char*, Layout> layouts[] = {{"", Layout::allInside},
                                                      {"PoolOutside", Layout::poolOutside},
                                                      {"PoolInside", Layout::poolInside}};
    const std::pair<const char*, Deletion> deletions[] = {{"ByMethod", Deletion::byMethod},
                                                          {"ByClosing", Deletion::byClosing}};
    const std::pair<const char*, double> times[] = {
        {"Walking", 2.5}, {"OnLast", 5.5}, {"Working", 12}};
    std::vector<TeardownCase> cases;
    for (const auto& [homeName, home] : homes)
        for (const auto& [layoutName, layout] : layouts) {
            // Without a frame around it, the frame with its own controller holds everything.
            const bool copied = home == Home::copy || home == Home::copiedClass;
            if ((home == Home::ownController || copied) && layout != Layout::allInside)
                continue;
            for (const auto& [deletionName, deletion] : deletions)
                for (const auto& [timeName, at] : times)
                    cases.push_back({std::string(homeName) + layoutName + timeName + deletionName,
                                     home, layout, deletion, at});
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameDeletionTest, testing::ValuesIn(teardownCases()),
                         ParamName<&TeardownCase::name>());

// The turner walks from the model into the frame "Cell" to its workplace, or works there, when
// the frame, the workplace or the footpath "Last" under it goes; an observer of the turner
// deletes it at the first notice. The deletion waits until the turner is no longer used: it
// goes, and the lathe waits for another.
struct ObservedTurnerCase {
    const char* name;
    const char* watched;
    const char* deleted;
    double at;
};

class ObservedTurnerTest : public NetworkTeardownTest,
                           public testing::WithParamInterface<ObservedTurnerCase> {};

TEST_P(ObservedTurnerTest, TheTurnerItsObserverDeletesGoesWhenNoLongerUsed) {
    const ObservedTurnerCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(buildIn(Home::parentController, Layout::poolOutside));
    run(c.at);
    NwWorker& turner = *pool->assignedWorkers().at(0);
    ObjLink* link = turner.getObjLink();
    DeletingObserver observer(controller, turner, {}, "delete");
    ASSERT_TRUE(observer.watch(turner, c.watched));
    NwObj* deleted = std::string(c.deleted) == "Cell" ? cell_ : cell_->findChild(c.deleted);
    ASSERT_NE(deleted, nullptr);
    deleted->deleteObject();

    EXPECT_EQ(observer.deletedAt, c.at);
    EXPECT_EQ(link->getOLObject(), nullptr);
    link->forgetIt();
    runOn(c.at + 40);
    EXPECT_EQ(pool->assignedWorkers().size(), 0u);
}

const ObservedTurnerCase observedTurnerCases[] = {
    {"AvailabilityWhileWalkingToTheFrame", "AvailableForMediation", "Cell", 2.5},
    {"AvailabilityWhileWalkingToTheWorkplace", "AvailableForMediation", "WP", 2.5},
    {"AvailabilityOnTheFootpathOfTheFrame", "AvailableForMediation", "Cell", 5.5},
    {"AvailabilityOnTheFootpathToTheWorkplace", "AvailableForMediation", "WP", 5.5},
    {"AvailabilityWorkingInTheFrame", "AvailableForMediation", "Cell", 12},
    {"AvailabilityWorkingAtTheWorkplace", "AvailableForMediation", "WP", 12},
    {"LocationOnTheFootpathOfTheFrame", "Location", "Cell", 5.5},
    {"LocationWorkingInTheFrame", "Location", "Cell", 12},
    {"LocationWorkingAtTheWorkplace", "Location", "WP", 12},
};

INSTANTIATE_TEST_SUITE_P(Cases, ObservedTurnerTest, testing::ValuesIn(observedTurnerCases),
                         ParamName<&ObservedTurnerCase::name>());

// The turner of the pool in the frame "Cell" walks to the workplace in the model, or works
// there, when the frame goes, deleted by a method or freed as the model closes; its observer,
// told as the turner goes with its pool, deletes the turner or the pool. Each goes once.
struct LeavingTurnerCase {
    const char* name;
    Deletion deletion;
    bool deletesPool;
    double at;
};

class LeavingTurnerTest : public NetworkTeardownTest,
                          public testing::WithParamInterface<LeavingTurnerCase> {};

TEST_P(LeavingTurnerTest, WhatTheTurnersObserverDeletesAsItGoesGoesOnce) {
    const LeavingTurnerCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(buildIn(Home::parentController, Layout::poolInside));
    run(c.at);
    NwWorker& turner = *pool->assignedWorkers().at(0);
    ObjLink* links[] = {turner.getObjLink(), pool->getObjLink()};
    DeletingObserver observer(controller, c.deletesPool ? static_cast<NwObj&>(*pool) : turner, {},
                              c.deletesPool ? "deleteObject" : "delete");
    ASSERT_TRUE(observer.watch(turner, "AvailableForMediation"));
    if (c.deletion == Deletion::byMethod) {
        cell_->deleteObject();
    } else {
        const int state = Palete::modelState();
        Palete::setModelState(Palete::modelUnloading);
        cell_->destroyNow();
        Palete::setModelState(state);
    }

    EXPECT_EQ(observer.deletedAt, c.at);
    for (ObjLink* link : links) {
        EXPECT_EQ(link->getOLObject(), nullptr);
        link->forgetIt();
    }
    runOn(c.at + 40);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeavingTurnerTest,
    testing::Values(LeavingTurnerCase{"Walking", Deletion::byMethod, false, 2.5},
                    LeavingTurnerCase{"Working", Deletion::byMethod, false, 12},
                    LeavingTurnerCase{"PoolWhileWalking", Deletion::byMethod, true, 2.5},
                    LeavingTurnerCase{"PoolWhileWorking", Deletion::byMethod, true, 12},
                    LeavingTurnerCase{"ClosingWhileWalking", Deletion::byClosing, false, 2.5},
                    LeavingTurnerCase{"ClosingWhileWorking", Deletion::byClosing, false, 12},
                    LeavingTurnerCase{"PoolClosingWhileWalking", Deletion::byClosing, true, 2.5},
                    LeavingTurnerCase{"PoolClosingWhileWorking", Deletion::byClosing, true, 12}),
    ParamName<&LeavingTurnerCase::name>());

} // namespace network_teardown_test
