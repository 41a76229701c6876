// A turner's observer deletes the turner, its pool, its workplace, its footpath or the frame
// "Cell" that holds them all, in the middle of one of the turner's steps: as the turner is
// beamed home from a carrying job or from a job its failure cost it, as an idle turner is sent
// out of its workplace for another, as its failure begins or ends on its way or in the waiting
// line, and as it walks home. What goes goes once; the run goes on, runs anew from a reset, is
// saved and read, and the model closes, with nothing on the console and no object left.
//
// In "Cell": the pool "Pool" of the broker "Broker" makes its turners of 2 m/s at every start.
// The source "S1" makes one part, at 0 s unless told, for the lathe "P1", which works 10 s on
// it. The lathe asks for a turner to work at its workplace "WP", or, carrying, for one to carry
// the part to the mill "P2" with its workplace "WP2", which works 10 s on it too. The footpath
// "Path", 10 m long, leads from the pool to "WP" where the turners walk; without it they are
// beamed.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/broker/workerGPS.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/transport/NwFootPath.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "tests/KorvantCore/broker/DeletingObserver.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/transport/TurnerPoolFixture.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace observer_routes_test {

enum class Target { worker, pool, workplace, footpath, frame };

// The moment the observer is told of, each a step of the turner.
enum class Route {
    // Carrying, beamed: done at the mill at 10 s, the turner is beamed home.
    jobDoneBeamed,
    // Failed at work, beamed at 5 s, or along the footpath at 7 s: it gives its job back and
    // leaves for home, where it takes jobs only.
    repairedLaterBeamed,
    repairedLaterOnFootpath,
    // Beamed, idle at the workplace from 1 s: another turner sent there at 7 s, without or with
    // reserving it, or granted the lathe's part at 10 s, sends it home.
    sentOutByNewcomer,
    sentOutByReservation,
    sentOutForAJob,
    // Beamed, idle at the workplace from 1 s: another turner sent there at 7 s arrives along
    // the footpath laid meanwhile at 12 s and sends it home along the footpath, where it is at
    // 17 s.
    sentOutByWalker,
    // On its way to work at 2.5 s, its failure begins, or ends at 4 s.
    failsWalking,
    repairedWalking,
    // In the waiting line of the workplace that the granted turner keeps busy from 5 s to 15 s,
    // from 6 s on: at 10 s its failure begins, or ends, or its pool lets it take jobs anywhere.
    failsWaiting,
    repairedWaiting,
    toldWaiting,
    // Done at 15 s, it sets out home; on its way home at 17.5 s its failure begins, or ends, or
    // its pool lets it take jobs anywhere.
    setsOutHome,
    failsGoingHome,
    repairedGoingHome,
    toldGoingHome,
};

struct RouteCase {
    std::string name;
    Route route;
    Target target;
};

class ObserverRoutesTest : public TurnerPoolTest, public testing::WithParamInterface<RouteCase> {
protected:
    void SetUp() override {
        TurnerPoolTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(addWorkerClass());
        connectorClass();
        cell = add<Network>("Cell");
        auto* broker = inCell<NwBroker>("Broker");
        pool = inCell<NwWorkerPool>("Pool");
        PathVar brokerPath;
        brokerPath.assignText(broker->getName());
        ASSERT_EQ(pool->setBrokerPath(brokerPath), 0u);
        makeTurners(1);
        source = inCell<NwSource>("S1");
        source->path().assignObject(part);
        source->setNumber(1);
        lathe = inCell<Place>("P1");
        static_cast<SingleCarrier&>(*lathe->getCarrier()).procTime().setConstant(10);
        drain = inCell<Drain>("D1");
        ASSERT_NO_FATAL_FAILURE(join(source, lathe));
        workplace = addWorkplace("WP", "P1");
        footpath = inCell<NwFootPath>("Path");
        ASSERT_EQ(footpath->setFootpathLength(10, true), 0u);
    }

    template <class Block> Block* inCell(const char* name) {
        auto* block = namedBlock<Block>(name);
        block->setPosition(0, 0, false, true);
        EXPECT_TRUE(cell->insertChild(block, false)) << name;
        return block;
    }
    NwWorkplace* addWorkplace(const char* name, const char* station) {
        auto* made = inCell<NwWorkplace>(name);
        PathVar path;
        path.assignText(station);
        EXPECT_EQ(made->assignToStation(path), 0u);
        return made;
    }
    void join(NwObj* from, NwObj* to) { ASSERT_NE(connect(from, to), nullptr); }
    void makeTurners(std::int32_t count) {
        WorkerCreationDataEntry turners;
        turners.templateWorker.assignText(".MUs.Worker");
        turners.addService("Turner");
        turners.speed = 2;
        turners.amountOfWorkers = count;
        pool->setCreationTable({turners});
    }
    void joinByFootpath() {
        ASSERT_NO_FATAL_FAILURE(join(pool, footpath));
        ASSERT_NO_FATAL_FAILURE(join(footpath, workplace));
    }
    // The lathe's turner works at its workplace.
    void processAtTheLathe() {
        ASSERT_NO_FATAL_FAILURE(join(lathe, drain));
        askForTurner(*lathe);
    }
    // A turner carries the lathe's part to the mill.
    void carryToTheMill() {
        auto* mill = inCell<Place>("P2");
        static_cast<SingleCarrier&>(*mill->getCarrier()).procTime().setConstant(10);
        ASSERT_NO_FATAL_FAILURE(join(mill, drain));
        millWorkplace = addWorkplace("WP2", "P2");
        ASSERT_NO_FATAL_FAILURE(askForCarrier(*lathe, *mill));
    }
    NwWorker* granted() const {
        const ServiceRequestList* request = lathe->importers()->processingImporter()->request();
        if (!request || request->mediatedExporters().empty())
            return nullptr;
        return static_cast<NwWorker*>(&request->mediatedExporters().front()->exporter().owner());
    }
    NwWorker* otherThan(const NwWorker* worker) const {
        for (NwWorker* each : pool->assignedWorkers())
            if (each != worker)
                return each;
        return nullptr;
    }
    static void fail(NwWorker& worker, EventCtl* at) {
        worker.exporter().failures().beginFailedState(at, nullptr);
    }
    static void repair(NwWorker& worker, EventCtl* at) {
        worker.exporter().failures().endFailedState(at, nullptr, false);
    }

    // Builds the model of the route and runs it up to the moment before the observer is told;
    // the turner that is watched.
    NwWorker* stage(Route route) {
        switch (route) {
        case Route::jobDoneBeamed:
            carryToTheMill();
            run(5);
            return &turner();
        case Route::repairedLaterBeamed:
            processAtTheLathe();
            run(5);
            return &turner();
        case Route::repairedLaterOnFootpath:
            processAtTheLathe();
            joinByFootpath();
            run(7);
            return &turner();
        case Route::sentOutByNewcomer:
        case Route::sentOutByReservation:
        case Route::sentOutForAJob:
        case Route::sentOutByWalker: {
            processAtTheLathe();
            makeTurners(2);
            source->start().setConstant(route == Route::sentOutForAJob ? 10 : 200);
            run(1);
            NwWorker& first = *pool->assignedWorkers().at(0);
            sendTo(first, *workplace,
                   route != Route::sentOutByNewcomer && route != Route::sentOutByWalker);
            // Laid after the first turner was beamed in, the footpath takes the newcomer only.
            if (route == Route::sentOutByWalker)
                joinByFootpath();
            runOn(route == Route::sentOutForAJob ? 5 : 7);
            return &first;
        }
        case Route::failsWalking:
        case Route::repairedWalking:
            processAtTheLathe();
            joinByFootpath();
            run(2.5);
            if (route == Route::repairedWalking) {
                fail(turner(), controller);
                runOn(4);
            }
            return &turner();
        case Route::failsWaiting:
        case Route::repairedWaiting:
        case Route::toldWaiting: {
            processAtTheLathe();
            joinByFootpath();
            makeTurners(2);
            run(1);
            NwWorker* waiting = otherThan(granted());
            sendTo(*waiting, *workplace, false);
            runOn(route == Route::repairedWaiting ? 8 : 10);
            if (route == Route::repairedWaiting) {
                fail(*waiting, controller);
                runOn(10);
            }
            EXPECT_TRUE(waiting->hasFlag(MatToken::waiting));
            return waiting;
        }
        case Route::setsOutHome:
            processAtTheLathe();
            joinByFootpath();
            run(12);
            return &turner();
        case Route::failsGoingHome:
        case Route::repairedGoingHome:
        case Route::toldGoingHome:
            processAtTheLathe();
            joinByFootpath();
            run(route == Route::repairedGoingHome ? 16 : 17.5);
            if (route == Route::repairedGoingHome) {
                fail(turner(), controller);
                runOn(17.5);
            }
            EXPECT_TRUE(turner().exporter().walk().goingHome());
            return &turner();
        }
        return nullptr;
    }
    // What the observer hears of, and when it acts.
    const char* watchedMember(Route route) const {
        switch (route) {
        case Route::jobDoneBeamed:
        case Route::repairedLaterBeamed:
        case Route::sentOutByNewcomer:
        case Route::sentOutByReservation:
        case Route::sentOutForAJob:
        case Route::sentOutByWalker:
            return "Location";
        case Route::failsWalking:
        case Route::repairedWalking:
        case Route::failsWaiting:
        case Route::repairedWaiting:
        case Route::failsGoingHome:
        case Route::repairedGoingHome:
            return "Failed";
        default:
            return "AvailableForMediation";
        }
    }
    std::function<bool()> when(Route route, const NwWorker& watched) const {
        switch (route) {
        case Route::jobDoneBeamed:
        case Route::repairedLaterBeamed:
        case Route::sentOutByNewcomer:
        case Route::sentOutByReservation:
        case Route::sentOutForAJob:
        case Route::sentOutByWalker:
            return [this, &watched] { return watched.stationNode() == pool; };
        case Route::repairedLaterOnFootpath:
        case Route::setsOutHome:
            return [&watched] { return watched.exporter().walk().goingHome(); };
        default:
            return {};
        }
    }
    // Sets the step off: the turner's failure, another turner, the pool, or the run.
    void trigger(Route route, NwWorker& watched) {
        switch (route) {
        case Route::repairedLaterBeamed:
        case Route::repairedLaterOnFootpath:
        case Route::failsWalking:
        case Route::failsWaiting:
        case Route::failsGoingHome:
            fail(watched, controller);
            break;
        case Route::repairedWalking:
        case Route::repairedWaiting:
        case Route::repairedGoingHome:
            repair(watched, controller);
            break;
        case Route::sentOutByNewcomer:
        case Route::sentOutByReservation:
            sendTo(*otherThan(&watched), *workplace, route == Route::sentOutByReservation);
            break;
        case Route::sentOutByWalker:
            sendTo(*otherThan(&watched), *workplace, false);
            runOn(30);
            break;
        case Route::toldWaiting:
        case Route::toldGoingHome:
            pool->setGetJobOrdersInPoolOnly(false);
            break;
        default:
            runOn(30);
        }
    }
    NwObj& targetOf(Target target, NwWorker& watched) const {
        switch (target) {
        case Target::worker:
            return watched;
        case Target::pool:
            return *pool;
        case Target::workplace:
            return millWorkplace ? *millWorkplace : *workplace;
        case Target::footpath:
            return *footpath;
        case Target::frame:
            break;
        }
        return *cell;
    }
    // The frame, the pool or the turner going take the turner; the turner goes on without the
    // workplace or the footpath.
    static bool takesTheTurner(Target target) {
        return target == Target::worker || target == Target::pool || target == Target::frame;
    }
    void forgetGone(Target target) {
        if (target == Target::frame)
            cell = nullptr;
        if (target == Target::frame || target == Target::pool)
            pool = nullptr;
        if (target == Target::frame || target == Target::workplace)
            workplace = millWorkplace = nullptr;
        if (target == Target::frame || target == Target::footpath)
            footpath = nullptr;
    }
    // The run goes on, runs anew from a reset, and the model is saved and read; the test's end
    // closes it.
    void goOnResetAndSave() {
        runOn(60);
        run(60);
        reset();
        reload();
    }

    NwWorker& turner() const { return *pool->assignedWorkers().at(0); }

    Network* cell = nullptr;
    NwSource* source = nullptr;
    Place* lathe = nullptr;
    Drain* drain = nullptr;
    NwWorkplace* workplace = nullptr;
    NwWorkplace* millWorkplace = nullptr;
    NwFootPath* footpath = nullptr;
};

TEST_P(ObserverRoutesTest, WhatTheTurnersObserverDeletesInTheStepGoesOnceAndTheRunGoesOn) {
    const RouteCase& c = GetParam();
    NwWorker* watched = stage(c.route);
    ASSERT_NE(watched, nullptr);
    ASSERT_FALSE(HasFailure());
    const double now = controller->absoluteTime();
    ObjLink* turnerLink = watched->getObjLink();
    NwObj& doomed = targetOf(c.target, *watched);
    ObjLink* doomedLink = doomed.getObjLink();
    {
        DeletingObserver observer(controller, doomed, when(c.route, *watched),
                                  c.target == Target::worker ? "delete" : "deleteObject");
        ASSERT_TRUE(observer.watch(*watched, watchedMember(c.route)));
        trigger(c.route, *watched);
        ASSERT_TRUE(observer.deletedAt.has_value()) << "the observer was not told";
        EXPECT_EQ(*observer.deletedAt, c.route == Route::jobDoneBeamed     ? 10
                                       : c.route == Route::sentOutForAJob  ? 10
                                       : c.route == Route::setsOutHome     ? 15
                                       : c.route == Route::sentOutByWalker ? 17
                                                                           : now);
    }
    EXPECT_EQ(doomedLink->getOLObject(), nullptr);
    EXPECT_EQ(turnerLink->getOLObject() == nullptr, takesTheTurner(c.target));
    doomedLink->forgetIt();
    turnerLink->forgetIt();
    forgetGone(c.target);
    goOnResetAndSave();
    // Without the mill's workplace, the part of the new run has nowhere to be carried.
    const std::vector<std::string> noCarryTarget = {
        "You did not enter a valid destination/MU target for the carrying operation of the MU "
        "'Part'.",
        "Do you want to stop the simulation?"};
    if (c.route == Route::jobDoneBeamed && c.target == Target::workplace) {
        EXPECT_EQ(console.lines(), noCarryTarget);
    } else {
        EXPECT_EQ(console.output, "");
    }
}

std::vector<RouteCase> routeCases() {
    const std::pair<const char*, Route> routes[] = {
        {"JobDoneBeamed", Route::jobDoneBeamed},
        {"RepairedLaterBeamed", Route::repairedLaterBeamed},
        {"RepairedLaterOnFootpath", Route::repairedLaterOnFootpath},
        {"SentOutByNewcomer", Route::sentOutByNewcomer},
        {"SentOutByReservation", Route::sentOutByReservation},
        {"SentOutForAJob", Route::sentOutForAJob},
        {"SentOutByWalker", Route::sentOutByWalker},
        {"FailsWalking", Route::failsWalking},
        {"RepairedWalking", Route::repairedWalking},
        {"FailsWaiting", Route::failsWaiting},
        {"RepairedWaiting", Route::repairedWaiting},
        {"ToldWaiting", Route::toldWaiting},
        {"SetsOutHome", Route::setsOutHome},
        {"FailsGoingHome", Route::failsGoingHome},
        {"RepairedGoingHome", Route::repairedGoingHome},
        {"ToldGoingHome", Route::toldGoingHome},
    };
    const std::pair<const char*, Target> targets[] = {{"Turner", Target::worker},
                                                      {"Pool", Target::pool},
                                                      {"Workplace", Target::workplace},
                                                      {"Footpath", Target::footpath},
                                                      {"Frame", Target::frame}};
    std::vector<RouteCase> cases;
    for (const auto& [routeName, route] : routes) {
        // A beamed turner has no footpath.
        const bool beamed = route == Route::jobDoneBeamed || route == Route::repairedLaterBeamed ||
                            route == Route::sentOutByNewcomer ||
                            route == Route::sentOutByReservation || route == Route::sentOutForAJob;
        for (const auto& [targetName, target] : targets)
            if (!(beamed && target == Target::footpath))
                cases.push_back({std::string(routeName) + targetName, route, target});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Routes, ObserverRoutesTest, testing::ValuesIn(routeCases()),
                         ParamName<&RouteCase::name>());

} // namespace observer_routes_test
