// Objects copied into a frame shown in 3D appear there at once: each copy with its 3D object in
// the frame's, at the copy's place, what a copied frame holds and the connectors between copies
// too.
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "tests/Korvant3D/shell/EngineModelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class InsertedCopies3DTest : public EngineModelTest {
protected:
    void SetUp() override {
        EngineModelTest::SetUp();
        NwObjFolder* models = folder(root, "Models");
        plant = frame(models, "Plant");
        source = station(plant, "Source", {4, -5, 0.5});
        target = station(plant, "Target", {11, -5, 0});
        arc = new NwArc(nullptr, NwObj::modeDerive);
        arc->setEnds(source, target);
        arc->attachToNodes();
        ASSERT_TRUE(plant->insertChild(arc, false));
        cell = frame(models, "Cell");
        inCell = station(cell, "Inside", {2, -3, 0});
        hall = frame(models, "Hall");
        ASSERT_TRUE(VantrixAPI::Start3d(nullptr, false, true, false));
    }
    void TearDown() override {
        VantrixAPI::Close3d(false);
        EngineModelTest::TearDown();
    }

    static Network* frame(NwObj* location, const char* name) {
        auto* made = new Network(nullptr, NwObj::modeDerive);
        made->setName(name, 4);
        EXPECT_TRUE(location->adopt(made, false));
        return made;
    }
    static Place* station(Network* frame, const char* name, DCoordinate3d place) {
        auto* made = new Place(nullptr, NwObj::modeDerive);
        made->setName(name, 4);
        EXPECT_TRUE(frame->insertChild(made, false));
        made->setCoordinates(place.x, place.y, place.z);
        return made;
    }
    GraphObject* shown(const NwObj* object) const {
        return VantrixAPI::Vantrix()->inqGraphObject(const_cast<NwObj*>(object));
    }
    DCoordinate3d placeIn3D(const NwObj* object) const {
        DCoordinate3d placed;
        facade->getCoord(shown(object), placed);
        return placed;
    }

    Network* plant = nullptr;
    Place* source = nullptr;
    Place* target = nullptr;
    NwArc* arc = nullptr;
    Network* cell = nullptr;
    Place* inCell = nullptr;
    Network* hall = nullptr;
};

// Pasted without an offset, the copies keep their places in space: each stands in the other
// frame's 3D object at its original's coordinates, its 2D position following from them; the
// connector joins the copies of its ends.
TEST_F(InsertedCopies3DTest, CopiesPastedIntoAFrameShownIn3DStandThereAtTheirOriginalsPlaces) {
    ASSERT_NE(shown(hall), nullptr);
    ASSERT_NE(shown(source), nullptr);
    const std::vector<NwObj*>* inserted = hall->insertObjects({source, target, arc}, false, false);
    ASSERT_NE(inserted, nullptr);
    ASSERT_EQ(inserted->size(), 3u);
    for (const Place* original : {source, target}) {
        const NwObj* copy = nullptr;
        for (const NwObj* candidate : *inserted)
            if (candidate->isKindOf(Place::Class()) &&
                candidate->coordinateX() == original->coordinateX())
                copy = candidate;
        ASSERT_NE(copy, nullptr) << original->getName();
        GraphObject* copy3D = shown(copy);
        ASSERT_NE(copy3D, nullptr) << original->getName();
        EXPECT_NE(copy3D, shown(original));
        EXPECT_TRUE(copy3D->isKindOf(StationaryObject::myClass));
        EXPECT_EQ(copy3D->parent(), shown(hall));
        EXPECT_EQ(copy3D->coreObject(), copy);
        EXPECT_EQ(placeIn3D(copy), placeIn3D(original)) << original->getName();
        const auto [x, y] = hall->pixelsOf(original->coordinateX(), original->coordinateY());
        EXPECT_EQ(copy->positionX(), std::lround(x)) << original->getName();
        EXPECT_EQ(copy->positionY(), std::lround(y)) << original->getName();
    }
    const NwObj* connector = inserted->back();
    ASSERT_TRUE(connector->isKindOf(NwArc::Class()));
    GraphObject* connector3D = shown(connector);
    ASSERT_NE(connector3D, nullptr);
    EXPECT_TRUE(connector3D->isKindOf(Connector3D::myClass));
    EXPECT_EQ(connector3D->parent(), shown(hall));
    EXPECT_EQ(shown(arc)->parent(), shown(plant)) << "the original's stays where it was";
}

// With an offset the copy moves in 2D and its place in space moves along: by the offset's
// pixels at the frame's scale, up in space where the frame runs down.
TEST_F(InsertedCopies3DTest, ACopyPastedWithAnOffsetStandsIn3DWhereItsNewPositionLies) {
    // Its place in space follows its 2D position first, as after a move in the frame.
    source->setPosition(200, 300, false, true);
    const NwObj::Pair offset{40, 20};
    const std::vector<NwObj*>* inserted = plant->insertObjects({source}, false, false, offset);
    ASSERT_NE(inserted, nullptr);
    ASSERT_EQ(inserted->size(), 1u);
    const NwObj* copy = inserted->front();
    ASSERT_NE(shown(copy), nullptr);
    const double scale = plant->scaleFactor();
    const DCoordinate3d placed = placeIn3D(copy);
    EXPECT_DOUBLE_EQ(placed.x, source->coordinateX() + offset.first * scale);
    EXPECT_DOUBLE_EQ(placed.y, source->coordinateY() - offset.second * scale);
    EXPECT_DOUBLE_EQ(placed.z, source->coordinateZ());
    EXPECT_DOUBLE_EQ(placeIn3D(source).x, source->coordinateX()) << "the original stays";
}

// A copied frame comes with its own 3D object, and what it holds with theirs inside it.
TEST_F(InsertedCopies3DTest, ACopiedFrameAndWhatItHoldsAppearIn3DInsideTheTarget) {
    const std::vector<NwObj*>* inserted = hall->insertObjects({cell}, false, false);
    ASSERT_NE(inserted, nullptr);
    ASSERT_EQ(inserted->size(), 1u);
    auto* cellCopy = static_cast<Network*>(inserted->front());
    GraphObject* cell3D = shown(cellCopy);
    ASSERT_NE(cell3D, nullptr);
    EXPECT_TRUE(cell3D->isKindOf(Network3D::myClass));
    EXPECT_EQ(cell3D->parent(), shown(hall));
    ASSERT_EQ(cellCopy->childCount(), 1);
    const NwObj* inside = cellCopy->childAt(0);
    GraphObject* inside3D = shown(inside);
    ASSERT_NE(inside3D, nullptr);
    EXPECT_NE(inside3D, shown(inCell));
    EXPECT_EQ(inside3D->parent(), cell3D);
    EXPECT_EQ(inside3D->coreObject(), inside);
    EXPECT_EQ(placeIn3D(inside), placeIn3D(inCell));
}

} // namespace
