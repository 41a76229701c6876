// The lathe of the walking tests with its pool in a frame of its own. A source makes a part
// every 30 s, three in all, for the place "P1", which works 10 s on each and asks the broker
// for a "Turner"; the turner walks 10 m at 2 m/s along the footpath "Path" between its pool and
// the place's workplace "WP". The pool lies in the frame "Home" inside the model, whose
// interface "Door" the footpath starts at; "Home" may be an instance of a frame class, and the
// broker and the workplace may lie in frames beside it, "Office" and "Shop" (whose interface
// "Entrance" the footpath ends at). Wherever they lie, the run is that of the flat model.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/broker/workerGPS.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/transport/NwFootPath.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/transport/TurnerPoolFixture.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <vector>

namespace nested_worker_pool_test {

enum class PoolHome { model, frame, frameOfAClass, frameBesideBrokerAndWorkplace };

struct NestedPoolCase {
    const char* name;
    PoolHome home;
};

class NestedPoolTest : public TurnerPoolTest, public testing::WithParamInterface<NestedPoolCase> {
protected:
    void SetUp() override {
        TurnerPoolTest::SetUp();
        const PoolHome home = GetParam().home;
        const bool beside = home == PoolHome::frameBesideBrokerAndWorkplace;
        Network* office = beside ? add<Network>("Office") : nullptr;
        Network* shop = beside ? add<Network>("Shop") : nullptr;
        Network* homeFrame = nullptr;
        if (home == PoolHome::frameOfAClass) {
            homeFrame = namedBlock<Network>("HomeClass");
            ASSERT_TRUE(root->adopt(homeFrame, false));
        } else if (home != PoolHome::model) {
            homeFrame = add<Network>("Home");
        }
        placeIn<NwBroker>(office, "Broker");
        workerClass = new NwWorker(nullptr, NwObj::modeDerive);
        workerClass->setName("Worker", 4);
        ASSERT_TRUE(folder(root, "MUs")->adopt(workerClass, false));
        pool = placeIn<NwWorkerPool>(homeFrame, "Pool");
        PathVar broker;
        broker.assignText(office ? "~.Office.Broker" : homeFrame ? "~.Broker" : "Broker");
        ASSERT_EQ(pool->setBrokerPath(broker), 0u);
        WorkerCreationDataEntry turner;
        turner.templateWorker.assignText(".MUs.Worker");
        turner.addService("Turner");
        turner.speed = 2;
        pool->setCreationTable({turner});

        auto* source = add<NwSource>("S1");
        source->path().assignObject(part);
        source->interval().setConstant(30);
        source->setNumber(3);
        lathe = add<Place>("P1");
        static_cast<SingleCarrier&>(*lathe->getCarrier()).procTime().setConstant(10);
        connect(source, lathe);
        connect(lathe, add<Drain>("D1"));
        askForTurner(*lathe);
        lathe->importers()->processingImporter()->setBrokerPath(office ? "Office.Broker" : "Broker",
                                                                true);

        workplace = placeIn<NwWorkplace>(shop, "WP");
        PathVar station;
        station.assignText(shop ? "~.P1" : "P1");
        ASSERT_EQ(workplace->assignToStation(station), 0u);
        ASSERT_EQ(workplace->station(), lathe);
        footpath = add<NwFootPath>("Path");
        ASSERT_EQ(footpath->setFootpathLength(10, true), 0u);
        ASSERT_NO_FATAL_FAILURE(joinPoolToFootpath(homeFrame));
        if (shop) {
            auto* entrance = placeIn<Interface>(shop, "Entrance");
            ASSERT_NE(connect(footpath, entrance), nullptr);
            ASSERT_NE(connect(entrance, workplace), nullptr);
        } else {
            ASSERT_NE(connect(footpath, workplace), nullptr);
        }
    }
    // A fresh block of the class, named and placed in the frame given, else in the model.
    template <class Block> Block* placeIn(Network* where, const char* name) {
        if (!where)
            return add<Block>(name);
        auto* block = namedBlock<Block>(name);
        block->setPosition(0, 0, false, true);
        EXPECT_TRUE(where->insertChild(block, false)) << name;
        return block;
    }
    // Through the door of the pool's frame; the pool run is that of the instance of a class.
    void joinPoolToFootpath(Network* homeFrame) {
        if (!homeFrame) {
            ASSERT_NE(connect(pool, footpath), nullptr);
            return;
        }
        ASSERT_NE(connect(pool, placeIn<Interface>(homeFrame, "Door")), nullptr);
        if (homeFrame->location() != frame) {
            homeFrame = static_cast<Network*>(NwObj::cloneAndRepair(homeFrame, NwObj::modeDerive));
            place(homeFrame, "Home");
            pool = dynamic_cast<NwWorkerPool*>(homeFrame->findChild("Pool"));
            ASSERT_NE(pool, nullptr);
        }
        ASSERT_NE(connect(homeFrame->findChild("Door"), footpath), nullptr);
    }
    NwWorker& turner() const { return *pool->assignedWorkers().at(0); }
    double traveled() const {
        return Request("StatTraveledDistance").call(turner()).numericValue();
    }
    // Runs on to 100 s; when the turner came home.
    std::vector<double> homeComings() {
        std::vector<double> home;
        bool wasHome = turner().stationNode() == pool;
        runOn(100, [&] {
            const bool atHome = turner().stationNode() == pool;
            if (atHome && !wasHome)
                home.push_back(controller->absoluteTime());
            wasHome = atHome;
        });
        return home;
    }
    // The nodes read from the text written at 2.5 s.
    void reloadModel() {
        reload();
        auto* homeFrame = dynamic_cast<Network*>(frame->findChild("Home"));
        pool = dynamic_cast<NwWorkerPool*>(homeFrame ? homeFrame->findChild("Pool")
                                                     : frame->findChild("Pool"));
        footpath = dynamic_cast<NwFootPath*>(frame->findChild("Path"));
        ASSERT_NE(pool, nullptr);
        ASSERT_NE(footpath, nullptr);
    }

    Place* lathe = nullptr;
    NwWorkplace* workplace = nullptr;
    NwFootPath* footpath = nullptr;
};

// At the start the pool makes its turner at home, from where it walks 5 s to the lathe for each
// part, works 10 s and walks home 5 s.
TEST_P(NestedPoolTest, TheTurnerStartsAtHomeInThePoolAndWalksFromThere) {
    reset();
    runOn(0.5);
    ASSERT_EQ(pool->assignedWorkers().size(), 1u);
    EXPECT_EQ(turner().exporter().pool(), pool);
    ASSERT_GE(turner().exporter().walk().routeSize(), 2u);
    EXPECT_EQ(turner().exporter().walk().routeNode(0), pool) << "its walk starts at home";
    EXPECT_EQ(turner().location(), footpath);
    EXPECT_EQ(homeComings(), (std::vector<double>{20, 50, 80}));
    EXPECT_EQ(log.deleted, (std::vector<double>{15, 45, 75}));
    EXPECT_EQ(traveled(), 60);
    reset();
    EXPECT_TRUE(pool->assignedWorkers().empty()) << "the reset deletes the pool's workers";
}

TEST_P(NestedPoolTest, SavedWhileWalkingTheTurnerWalksOnAndHome) {
    run(2.5);
    ASSERT_NO_FATAL_FAILURE(reloadModel());
    ASSERT_EQ(pool->assignedWorkers().size(), 1u);
    EXPECT_EQ(turner().location(), footpath);
    EXPECT_EQ(traveled(), 5) << "half way";
    EXPECT_EQ(turner().exporter().walk().fractional(), 5);
    EXPECT_EQ(homeComings(), (std::vector<double>{20, 50, 80}));
    EXPECT_EQ(traveled(), 60);
}

INSTANTIATE_TEST_SUITE_P(Homes, NestedPoolTest,
                         testing::Values(NestedPoolCase{"InTheModel", PoolHome::model},
                                         NestedPoolCase{"InAFrame", PoolHome::frame},
                                         NestedPoolCase{"InAFrameOfAClass",
                                                        PoolHome::frameOfAClass},
                                         NestedPoolCase{"InAFrameBesideBrokerAndWorkplace",
                                                        PoolHome::frameBesideBrokerAndWorkplace}),
                         ParamName<&NestedPoolCase::name>());

} // namespace nested_worker_pool_test
