// A model with the turner pool of the transport tests, a Sankey diagram "Sankey" in the frame,
// and a workplace "WP" at the place "P1" that the source's parts pass: the pool's turner walks
// freely to the workplace and back, its walks reaching the diagrams that observe it.
#pragma once

#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/displays/NwSankey.h"
#include "KorvantCore/displays/SankeyObserverSets.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/transport/RouteNetwork.h"
#include "tests/KorvantCore/transport/TurnerPoolFixture.h"
#include "tests/KorvantCore/transport/Walking3dDouble.h"

#include <gtest/gtest.h>

class SankeyModelTest : public TurnerPoolTest {
protected:
    void SetUp() override {
        TurnerPoolTest::SetUp();
        // Every diagram of the tests before took its sets with it.
        ASSERT_EQ(SankeyObserverSets::shared().size(), 1u);
        ASSERT_NO_FATAL_FAILURE(addBrokerAndTurnerPool(2));
        NwSource* source = addSource("S1", 30, 1);
        lathe = add<Place>("P1");
        static_cast<SingleCarrier&>(*lathe->getCarrier()).procTime().setConstant(10);
        auto* drain = add<Drain>("D1");
        connect(source, lathe);
        connect(lathe, drain);
        askForTurner(*lathe);
        workplace = add<NwWorkplace>("WP");
        PathVar station;
        station.assignText("P1");
        ASSERT_EQ(workplace->assignToStation(station), 0u);
        pool->setTravelMode(NwWorkerPool::freeMovement);
        engine.frame = frame;
        engine.place(pool, 0, 0);
        engine.place(workplace, 20, 0);
        sankey = addSankey("Sankey");
    }
    // A diagram placed in the frame as one taken from the library is: no class.
    NwSankey* addSankey(const char* name) {
        auto* diagram = add<NwSankey>(name);
        diagram->setClass(false);
        return diagram;
    }
    void TearDown() override {
        Vantrix3dAPI::install(nullptr);
        RouteNetwork::shared().invalidate();
        TurnerPoolTest::TearDown();
    }
    // `Objects` written with the paths as texts; the error number.
    std::uint32_t observe(NwSankey& diagram, const std::vector<const char*>& paths) {
        TransientObject pathArray;
        pathArray.setArray(TransientObject::kindPathVar, static_cast<std::int32_t>(paths.size()), 0,
                           false);
        auto* elements = static_cast<PathVar*>(pathArray.elementBlock());
        for (const char* path : paths)
            (elements++)->assignText(path);
        return Request("Objects").value(pathArray).assign(diagram).getErrorNumber();
    }

    Place* lathe = nullptr;
    NwWorkplace* workplace = nullptr;
    NwSankey* sankey = nullptr;
    Walking3dDouble engine;
};
