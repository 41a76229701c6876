/*
 * Checks how the position, rotation and mirror attributes of a 3D object carry over to the core
 * object it is linked to. The fixture builds two parallel pairs, a station with its heir and a
 * core station with a clone derived from it, so that a value inherited in 3D can be compared with
 * one inherited in the core. A value goes across only while the 3D object is linked and the
 * attribute carries its connected flag. Further tests look up bound objects, from a part or from a
 * core object. Links are undone before the core objects are destroyed.
 */
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/GraphicOf.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/scene/AxisRotation.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "KorvantCore/objects/NwObjFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

namespace {

// The cast is not checked and the attribute is dereferenced at once, so the object must have a
// coordinate attribute in this slot.
Attribute_Coordinate& position(GraphObject& object) {
    return *static_cast<Attribute_Coordinate*>(object.attribute(GraphObject::positionAttribute));
}
Attribute_Rotation& rotation(GraphObject& object) {
    return *static_cast<Attribute_Rotation*>(object.attribute(GraphObject::rotationAttribute));
}
Attribute_Int& mirror(GraphObject& object) {
    return *static_cast<Attribute_Int*>(object.attribute(GraphObject::mirrorAttribute));
}

DCoordinate3d coordinatesOf(const NwObj& object) {
    return {object.coordinateX(), object.coordinateY(), object.coordinateZ()};
}

// A station made from scratch, its placement coupled with its core object, an icon class; its
// heir in 3D is bound to an object derived from that class.
class PlacementCoupling : public ::testing::Test {
protected:
    void SetUp() override {
        // Objects without an origin are created with 4, the heir with 0; it names the station as
        // its origin just as coreHeir is cloned from coreStation.
        root = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
        station = GraphObject::create<StationaryObject>(root, nullptr, 4);
        station->setName("Station");
        heir = GraphObject::create<StationaryObject>(root, station, 0);
        heir->setName("Heir");
        coreStation = new Network(nullptr, NwObj::modeDerive);
        coreHeir = coreStation->cloneObject(NwObj::modeDerive);
        station->linkCoreObject(coreStation, false);
        heir->linkCoreObject(coreHeir, false);
        coreStation->setCoordinates(0, 0, 0);
        coreHeir->setCoordinates(0, 0, 0);
    }
    void TearDown() override {
        // The links go first, then the 3D tree, then the core objects, with the derived one ahead
        // of its origin. Other objects the tests create under root are left to root's deletion.
        for (GraphObject* object : {station, heir})
            object->unbindCoreObject();
        root->deleteObject();
        coreHeir->destroyNow();
        coreStation->destroyNow();
    }
    const std::array<float, 4>& placementOf(const NwObj& object) const {
        // The cast is unchecked: only objects of the icon kind may be passed, so not the folder
        // used further down.
        return static_cast<const NwIcon&>(object).icons().matrix();
    }

    GraphObject* root = nullptr;
    GraphObject* station = nullptr;
    GraphObject* heir = nullptr;
    NwObj* coreStation = nullptr;
    NwObj* coreHeir = nullptr;
};

TEST_F(PlacementCoupling, AnOwnPositionIsSetInTheCoreAndAnInheritedOneInheritedThere) {
    ASSERT_TRUE(position(*station).hasFlag(Attribute::connected));
    ASSERT_TRUE(position(*heir).hasFlag(Attribute::connected));
    position(*station).set({2, 3, 0.5});
    EXPECT_EQ(coordinatesOf(*coreStation), (DCoordinate3d{2, 3, 0.5}));
    // The heir shares the value: its core object inherits its origin's position.
    EXPECT_FALSE(position(*heir).hasFlag(Attribute::owned));
    EXPECT_EQ(coordinatesOf(*coreHeir), (DCoordinate3d{2, 3, 0.5}));

    position(*heir).set({-1, 4, 0});
    EXPECT_EQ(coordinatesOf(*coreHeir), (DCoordinate3d{-1, 4, 0}));
    EXPECT_EQ(coordinatesOf(*coreStation), (DCoordinate3d{2, 3, 0.5}));
}

TEST_F(PlacementCoupling, WhereTheCoreCannotInheritThe3DObjectKeepsTheValueAsItsOwn) {
    // Bound to a class of its own, the heir's core object has nothing to inherit.
    auto* alone = new Network(nullptr, NwObj::modeDerive);
    // This replaces the heir's link to coreHeir, so that station and heir are still related in 3D
    // while their core objects are not.
    heir->linkCoreObject(alone, false);
    position(*station).set({5, 6, 7});
    EXPECT_TRUE(position(*heir).hasFlag(Attribute::owned));
    EXPECT_EQ(position(*heir).value(), (DCoordinate3d{5, 6, 7}));
    EXPECT_EQ(coordinatesOf(*alone), (DCoordinate3d{5, 6, 7}));
    // Its own now, the heir no longer follows the class.
    position(*station).set({1, 1, 1});
    EXPECT_EQ(position(*heir).value(), (DCoordinate3d{5, 6, 7}));
    // alone is destroyed here, so its link has to end first. TearDown then unbinds the heir once
    // more, which relies on unbinding being allowed for an object without a core object.
    heir->unbindCoreObject();
    alone->destroyNow();
}

TEST_F(PlacementCoupling, AnUncoupledOrUnboundPlacementLeavesTheCoreAlone) {
    position(*station).setConnected(false);
    position(*station).set({9, 9, 9});
    EXPECT_EQ(coordinatesOf(*coreStation), (DCoordinate3d{0, 0, 0}));

    GraphObject* unbound = GraphObject::create<StationaryObject>(root, nullptr, 4);
    // The connected flag is set although no core object is linked: coupling needs both, and here
    // the flag alone moves nothing.
    ASSERT_TRUE(position(*unbound).hasFlag(Attribute::connected));
    position(*unbound).set({4, 4, 4});
    EXPECT_EQ(coordinatesOf(*coreStation), (DCoordinate3d{0, 0, 0}));
    EXPECT_EQ(coordinatesOf(*coreHeir), (DCoordinate3d{0, 0, 0}));
}

TEST_F(PlacementCoupling, MirroringReachesTheCoreOnlyWhileTheRotationIsCoupled) {
    mirror(*station).setConnected(true);
    rotation(*station).setConnected(false);
    mirror(*station).set(1);
    EXPECT_EQ(placementOf(*coreStation), (std::array<float, 4>{1, 0, 0, 1}));

    rotation(*station).setConnected(true);
    // 3 contains bit 1, which negates the first matrix element; bit 2 leaves the matrix alone, as
    // the later value 2 shows by bringing back the identity.
    mirror(*station).set(1 | 2);
    EXPECT_EQ(placementOf(*coreStation), (std::array<float, 4>{-1, 0, 0, 1}));
    // The heir shares the value and inherits its class's placement.
    EXPECT_EQ(placementOf(*coreHeir), (std::array<float, 4>{-1, 0, 0, 1}));
    mirror(*station).set(2);
    EXPECT_EQ(placementOf(*coreStation), (std::array<float, 4>{1, 0, 0, 1}));
}

TEST_F(PlacementCoupling, AVerticalTurnTurnsTheIconAndAnyOtherUncouplesTheRotation) {
    rotation(*station).set(AxisRotation{{0, 0, -1}, std::numbers::pi / 2});
    // A quarter turn about the downward axis gives the cosine, 0, in element 0 and the sine, 1, in
    // element 2.
    const std::array<float, 4>& turned = placementOf(*coreStation);
    EXPECT_NEAR(turned[0], 0, 1e-6);
    EXPECT_NEAR(turned[2], 1, 1e-6);
    EXPECT_TRUE(rotation(*station).hasFlag(Attribute::connected));

    // This is a copy, not a reference as above: a reference would follow a change of the matrix
    // and equal it at every comparison.
    const std::array<float, 4> before = placementOf(*coreStation);
    rotation(*station).set(AxisRotation{{1, 0, 0}, 0.5});
    EXPECT_FALSE(rotation(*station).hasFlag(Attribute::connected));
    EXPECT_EQ(placementOf(*coreStation), before);
    // Uncoupled, a vertical turn stays in 3D.
    rotation(*station).set(AxisRotation{{0, 0, -1}, 0});
    EXPECT_EQ(placementOf(*coreStation), before);
}

TEST_F(PlacementCoupling, AnObjectWithoutIconKeepsItsRotationCoupledAndUntouched) {
    auto* folder = new NwObjFolder("Folder", true);
    GraphObject* shown = GraphObject::create<StationaryObject>(root, nullptr, 4);
    shown->linkCoreObject(folder, false);
    // The same turn uncouples a station that has an icon; a folder has no icon it could disagree
    // with, so the flag stays.
    rotation(*shown).set(AxisRotation{{1, 0, 0}, 0.5});
    EXPECT_TRUE(rotation(*shown).hasFlag(Attribute::connected));
    shown->unbindCoreObject();
    folder->destroyNow();
}

} // namespace

namespace {

// A 3D part stands for the nearest object up its parents that is bound, itself included.
TEST_F(PlacementCoupling, APartStandsForItsNearestBoundOwner) {
    GraphObject* part = GraphObject::create<StationaryObject>(station, nullptr, 4);
    GraphObject* inner = GraphObject::create<StationaryObject>(part, nullptr, 4);
    struct Case {
        const char* what;
        const GraphObject* from;
        const GraphObject* bound;
        const NwObj* core;
    };
    const Case cases[] = {
        {"a bound object", heir, heir, coreHeir},
        {"its part", part, station, coreStation},
        {"a part of the part", inner, station, coreStation},
        {"the unbound root", root, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The search starts at the object itself and climbs the parents: inner goes through part,
        // which is unbound, to station. root has no parent left to ask, so both answers are null.
        EXPECT_EQ(c.from->nearestBound(), c.bound);
        EXPECT_EQ(c.from->nearestCoreObject(), c.core);
    }
}

} // namespace

namespace {

// The 3D object of a core object is found when it is of the kind asked for or derived from it.
TEST_F(PlacementCoupling, TheCoreObjectsGraphicIsFoundByItsKind) {
    Network3D* frame = GraphObject::create<Network3D>(root, nullptr, 4);
    NwObj* coreFrame = new Network(nullptr, NwObj::modeDerive);
    frame->linkCoreObject(coreFrame, false);
    // Never linked, this one shows that a core object without a 3D object yields null, as a null
    // pointer does.
    NwObj* unbound = new Network(nullptr, NwObj::modeDerive);
    EXPECT_EQ(graphicOf(coreStation), station);
    EXPECT_EQ(graphicOf<StationaryObject>(coreStation), station);
    EXPECT_EQ(graphicOf<Network3D>(coreStation), nullptr) << "a station is no frame";
    EXPECT_EQ(graphicOf<StationaryObject>(coreFrame), frame) << "a frame is a stationary object";
    EXPECT_EQ(graphicOf<ExtrusionObject>(coreFrame), nullptr);
    EXPECT_EQ(graphicOf(unbound), nullptr);
    EXPECT_EQ(graphicOf<StationaryObject>(nullptr), nullptr);
    frame->unbindCoreObject();
    EXPECT_EQ(graphicOf(coreFrame), nullptr) << "no longer bound";
    unbound->destroyNow();
    coreFrame->destroyNow();
}

} // namespace
