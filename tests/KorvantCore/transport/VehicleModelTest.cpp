// Vehicles in running models: a source makes a transporter that drives over a track by itself,
// carries a part made onto it and stops exactly at a target; the times are worked out by hand.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_PassiveLine.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Times = std::vector<double>;

class VehicleModelTest : public ModelTest {
protected:
    // Source -> track "T" (20 m) -> place "Unload" (5 s) -> drain; the drain "Parts" beside.
    void build() {
        transporter = new Vehicle(nullptr, NwObj::modeNewClass);
        transporter->setName("Transporter", 11);
        root->adopt(transporter, false);
        auto* source = add<NwSource>("Source");
        track = add<NW_Way>("T");
        unload = add<Place>("Unload");
        drain = add<Drain>("Drain");
        parts = add<Drain>("Parts");
        source->path().assignObject(transporter);
        source->setNumber(1);
        static_cast<SingleCarrier*>(unload->getCarrier())->procTime().setConstant(5);
        connect(source, track);
        connect(track, unload);
        connect(unload, drain);
        ASSERT_EQ(Request("Length")
                      .number(20, TransientObject::kindLength)
                      .assign(*MatCarrier::carrierOf(track)->getElement())
                      .getErrorNumber(),
                  0u);
    }
    // The method of the text as the station's entrance control.
    void entranceControl(NwObj* station, const char* name, const char* source) {
        TestMethod* control = method(frame, name);
        control->core().setSource(source);
        PathVar path;
        path.assignObject(control);
        MatCarrier::carrierOf(station)->setControl(MatCarrier::Control::entry, &path, true);
    }
    // The model objects again after a reload.
    void findAgain() {
        track = dynamic_cast<NW_Way*>(frame->findChild("T"));
        drain = dynamic_cast<Drain*>(frame->findChild("Drain"));
        parts = dynamic_cast<Drain*>(frame->findChild("Parts"));
        unload = dynamic_cast<Place*>(frame->findChild("Unload"));
        transporter = dynamic_cast<Vehicle*>(root->findChild("Transporter"));
        ASSERT_NE(track, nullptr);
        ASSERT_NE(drain, nullptr);
        ASSERT_NE(parts, nullptr);
        ASSERT_NE(transporter, nullptr);
    }
    static std::int32_t deletedBy(Drain* of) {
        return Request("StatDeleted").call(*MatCarrier::carrierOf(of)->getElement()).getInteger();
    }
    // After each event, with the queued controls run: when the drains deleted, where the
    // vehicle's front stood and how far it had travelled.
    std::function<void()> watch() {
        return [this] {
            Interpreter::runPending();
            while (deletedBy(drain) > static_cast<std::int32_t>(vehiclesDeleted.size()))
                vehiclesDeleted.push_back(controller->now());
            while (deletedBy(parts) > static_cast<std::int32_t>(partsDeleted.size()))
                partsDeleted.push_back(controller->now());
            if (unloaded.empty() &&
                Request("StatNumIn").call(*MatCarrier::carrierOf(unload)).getInteger() > 0)
                unloaded.push_back(controller->now());
            if (Vehicle* vehicle = live())
                traveled = vehicle->traveledDistance();
        };
    }
    Vehicle* live() const { return static_cast<Vehicle*>(transporter->findInstance(1)); }

    Vehicle* transporter = nullptr;
    NW_Way* track = nullptr;
    Place* unload = nullptr;
    Drain* drain = nullptr;
    Drain* parts = nullptr;
    Times vehiclesDeleted;
    Times partsDeleted;
    // When the vehicle, its front at the end of the track, came into Unload.
    Times unloaded;
    double traveled = 0;
};

TEST_F(VehicleModelTest, ATransporterDrivesOverTheTrackCarryingThePartMadeOntoIt) {
    build();
    entranceControl(track, "Load", ".Part.create(@)\n");
    entranceControl(unload, "Unload", "@.MU.move(.Model.Parts)\n");
    run(40, watch());
    EXPECT_EQ(partsDeleted, Times{20}) << console.output;
    EXPECT_EQ(vehiclesDeleted, Times{25});
    EXPECT_EQ(unloaded, Times{20});
    EXPECT_DOUBLE_EQ(traveled, 20);
}

TEST_F(VehicleModelTest, ATransporterSavedOnItsWayGoesOnAtTheSameTimes) {
    build();
    entranceControl(track, "Load", ".Part.create(@)\n");
    entranceControl(unload, "Unload", "@.MU.move(.Model.Parts)\n");
    run(10, watch());
    ASSERT_TRUE(partsDeleted.empty());
    reload();
    findAgain();
    runOn(40, watch());
    EXPECT_EQ(partsDeleted, Times{20}) << console.output;
    EXPECT_EQ(vehiclesDeleted, Times{25});
    EXPECT_EQ(unloaded, Times{20});
    EXPECT_DOUBLE_EQ(traveled, 20);
}

} // namespace
